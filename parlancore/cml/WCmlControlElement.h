#ifndef WCMLCONTROLELEMENT_H
#define WCMLCONTROLELEMENT_H

#include "WCmlNode.h"

// Base of the elements of a form control: option groups and option items.
class WCmlControlElement : public WCmlNode
{
public:
    virtual bool operator==(const WCmlControlElement &other) const = 0;
    virtual bool fromXml(const QDomElement &element) = 0;

    bool operator!=(const WCmlControlElement &other) const { return !(*this == other); }

protected:
    WCmlControlElement() = default;
    WCmlControlElement(const WCmlControlElement &other) : WCmlNode(other) {}
    WCmlControlElement &operator=(const WCmlControlElement &other)
    {
        WCmlNode::operator=(other);
        return *this;
    }
};

#endif
