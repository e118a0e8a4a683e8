/*
 * Sets the interface through which a body compares, reads and prints its elements without knowing
 * their class.
 */
#ifndef WCMLBODYELEMENT_H
#define WCMLBODYELEMENT_H

#include <QString>

#include "WCmlNode.h"

// Base of the elements of a document body: paragraphs and horizontal rules.
class WCmlBodyElement : public WCmlNode
{
public:
    virtual bool operator==(const WCmlBodyElement &other) const = 0;
    virtual bool fromXml(const QDomElement &element) = 0;
    virtual QString text() const = 0;

    bool operator!=(const WCmlBodyElement &other) const { return !(*this == other); }

protected:
    // Construction, copying and assignment are protected, so that code holding only a base
    // reference cannot assign or copy just the base part of an element.
    WCmlBodyElement() = default;
    WCmlBodyElement(const WCmlBodyElement &other) : WCmlNode(other) {}
    WCmlBodyElement &operator=(const WCmlBodyElement &other)
    {
        WCmlNode::operator=(other);
        return *this;
    }
};

#endif
