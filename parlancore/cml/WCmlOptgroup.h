/*
 * Pairs a label with a list of options as one control element of the CML node tree. Comparison is
 * split in two: localCompare covers the label alone, and compareHashData adds the options. Callers
 * can change the options directly through the non-const items(), whereas a new label goes through
 * setLabel, which also clears the node hash.
 */
#ifndef WCMLOPTGROUP_H
#define WCMLOPTGROUP_H

#include "WCmlChildObjectList.h"
#include "WCmlControlElement.h"
#include "WCmlOptitem.h"

class cml__optgroup;

// A labelled group of options of a selection list.
class WCmlOptgroup : public WCmlControlElement
{
public:
    static const char *sClassName;

    WCmlOptgroup();
    WCmlOptgroup(const WCmlOptgroup &other);

    // Lets a group be compared through its base type; it forwards to the typed overload once the
    // cast succeeds.
    bool operator==(const WCmlControlElement &other) const override;
    bool fromXml(const QDomElement &element) override;
    virtual WCmlOptgroup &operator=(const WCmlOptgroup &other);
    virtual bool operator==(const WCmlOptgroup &other) const;

    QString label() const { return m_label; }
    void setLabel(const QString &label);
    const WCmlChildObjectList<WCmlOptitem> &items() const { return m_items; }
    WCmlChildObjectList<WCmlOptitem> &items() { return m_items; }
    void setItems(const WCmlChildObjectList<WCmlOptitem> &items) { m_items = items; }

    bool toXml(QDomElement &element) const override;
    bool toGSoap(cml__optgroup *target) const;
    bool fromGSoap(const cml__optgroup *source);

    bool localCompare(const WCmlNode *other, bool ignorePreferred) const override;
    bool compareHashData(const WCmlNode *other, bool ignorePreferred) const override;
    void saveHashData(WHashGenerator &generator, bool ignorePreferred, bool exactText) const override;
    const char *className() const override { return sClassName; }

protected:
    void regenChildIds(bool force) override;

private:
    friend QDataStream &operator>>(QDataStream &stream, WCmlOptgroup &group);

    // Constructed with this group as its argument, so a copied group first builds its own list and
    // then assigns the options.
    WCmlChildObjectList<WCmlOptitem> m_items;
    QString m_label;
};

QDataStream &operator<<(QDataStream &stream, const WCmlOptgroup &group);
QDataStream &operator>>(QDataStream &stream, WCmlOptgroup &group);

#endif
