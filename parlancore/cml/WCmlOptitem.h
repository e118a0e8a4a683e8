/*
 * Holds one choice: a value, a label and whether it is selected. It has no nodes below it to look
 * after, so it overrides localCompare and saveHashData but leaves compareHashData to its base.
 * Each of the three setters also clears the node hash, so changes from outside cannot leave an
 * outdated one behind.
 */
#ifndef WCMLOPTITEM_H
#define WCMLOPTITEM_H

#include "WCmlControlElement.h"

class cml__optitem;

// An option of a selection list.
class WCmlOptitem : public WCmlControlElement
{
public:
    static const char *sClassName;

    WCmlOptitem() = default;
    WCmlOptitem(const WCmlOptitem &other);

    bool operator==(const WCmlControlElement &other) const override;
    bool fromXml(const QDomElement &element) override;
    virtual WCmlOptitem &operator=(const WCmlOptitem &other);
    virtual bool operator==(const WCmlOptitem &other) const;

    QString value() const { return m_value; }
    void setValue(const QString &value);
    QString label() const { return m_label; }
    void setLabel(const QString &label);
    bool selected() const { return m_selected; }
    void setSelected(bool selected);

    bool toXml(QDomElement &element) const override;
    bool toGSoap(cml__optitem *target) const;
    bool fromGSoap(const cml__optitem *source);

    bool localCompare(const WCmlNode *other, bool ignorePreferred) const override;
    void saveHashData(WHashGenerator &generator, bool ignorePreferred, bool exactText) const override;
    const char *className() const override { return sClassName; }

protected:
    // Empty because an option holds no child nodes whose ids could need renewal.
    void regenChildIds(bool) override {}

private:
    QString m_value;
    QString m_label;
    // Off by default, so toXml leaves the attribute out until something selects the option.
    bool m_selected = false;
};

QDataStream &operator<<(QDataStream &stream, const WCmlOptitem &item);
QDataStream &operator>>(QDataStream &stream, WCmlOptitem &item);

#endif
