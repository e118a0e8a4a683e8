/*
 * Declares a content element with no fields of its own, so reading and writing XML succeed without
 * touching the element.
 */
#ifndef WCMLBR_H
#define WCMLBR_H

#include "WCmlContentElement.h"

// A line break inside a sentence. It carries no data.
class WCmlBR : public WCmlContentElement
{
public:
    static const char *sClassName;

    WCmlBR() = default;
    // Passes the source to the base class explicitly, as a hand-written copy constructor would
    // otherwise default-construct the base.
    WCmlBR(const WCmlBR &other) : WCmlContentElement(other) {}

    bool operator==(const WCmlContentElement &other) const override;
    bool fromXml(const QDomElement &) override { return true; }
    QString text() const override { return QString(); }
    virtual WCmlBR &operator=(const WCmlBR &other);
    virtual bool operator==(const WCmlBR &other) const { return compareId(&other); }

    bool toXml(QDomElement &) const override { return true; }
    // Two line breaks match by type alone; ids are left to operator==.
    bool localCompare(const WCmlNode *other, bool) const override
    {
        return dynamic_cast<const WCmlBR *>(other) != nullptr;
    }
    const char *className() const override { return sClassName; }

protected:
    void regenChildIds(bool) override {}
};

#endif
