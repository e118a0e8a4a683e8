#ifndef WCMLCONTENTELEMENT_H
#define WCMLCONTENTELEMENT_H

#include <QString>

#include "WCmlNode.h"

// Base of the elements of sentences, alternatives and links: word maps,
// alternative lists, images, links, line breaks and controls.
class WCmlContentElement : public WCmlNode
{
public:
    virtual bool operator==(const WCmlContentElement &other) const = 0;
    virtual bool fromXml(const QDomElement &element) = 0;
    virtual QString text() const = 0;

    bool operator!=(const WCmlContentElement &other) const { return !(*this == other); }

protected:
    WCmlContentElement() = default;
    WCmlContentElement(const WCmlContentElement &other) : WCmlNode(other) {}
    WCmlContentElement &operator=(const WCmlContentElement &other)
    {
        WCmlNode::operator=(other);
        return *this;
    }
};

#endif
