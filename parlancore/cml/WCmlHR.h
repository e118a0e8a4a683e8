/*
 * Implements an element with nothing to store: reading and writing XML leave everything untouched
 * and report success, its text is a fixed row of dashes, and equality rests on compareId.
 */
#ifndef WCMLHR_H
#define WCMLHR_H

#include "WCmlBodyElement.h"

// A horizontal rule between paragraphs. It carries no data.
class WCmlHR : public WCmlBodyElement
{
public:
    static const char *sClassName;

    WCmlHR() = default;
    WCmlHR(const WCmlHR &other) : WCmlBodyElement(other) {}

    bool operator==(const WCmlBodyElement &other) const override;
    bool fromXml(const QDomElement &) override { return true; }
    QString text() const override { return QStringLiteral("-----"); }
    virtual WCmlHR &operator=(const WCmlHR &other);
    virtual bool operator==(const WCmlHR &other) const { return compareId(&other); }

    bool toXml(QDomElement &) const override { return true; }
    // The type alone decides the match; a null pointer fails the cast and gives false.
    bool localCompare(const WCmlNode *other, bool) const override
    {
        return dynamic_cast<const WCmlHR *>(other) != nullptr;
    }
    const char *className() const override { return sClassName; }

protected:
    void regenChildIds(bool) override {}
};

#endif
