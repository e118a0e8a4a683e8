/*
 * Declares the content element that holds several readings at once and answers with a single one
 * where one text is needed. The readings sit in a child list that belongs to the element, and a
 * reading may itself contain such elements, which is why a flattened form is offered.
 */
#ifndef WCMLALTLIST_H
#define WCMLALTLIST_H

#include "WCmlCAlt.h"
#include "WCmlChildObjectList.h"
#include "WCmlContentElement.h"

// Only pointers to this type appear below, so the declaration is enough.
class cml__altlist;

// Several readings of one span of a sentence, one of which is preferred.
class WCmlAltList : public WCmlContentElement
{
public:
    static const char *sClassName;

    WCmlAltList();
    WCmlAltList(const WCmlAltList &other);

    bool operator==(const WCmlContentElement &other) const override;
    bool fromXml(const QDomElement &element) override;
    // The text of the preferred alternative; empty when there is none.
    QString text() const override;
    virtual WCmlAltList &operator=(const WCmlAltList &other);
    virtual bool operator==(const WCmlAltList &other) const;

    const WCmlChildObjectList<WCmlCAlt> &alternatives() const { return m_alternatives; }
    WCmlChildObjectList<WCmlCAlt> &alternatives() { return m_alternatives; }
    void setAlternatives(const WCmlChildObjectList<WCmlCAlt> &alternatives) { m_alternatives = alternatives; }

    // Gives -1 when no reading can be chosen, as for an empty list. An unflagged list still yields
    // the reading of smallest weight.
    int preferredAlternativeIndex() const;
    // Null when the list has no preferred alternative.
    const WCmlCAlt *preferredAlternative() const;
    // Points at the reading inside this list, so edits through it change the element itself.
    WCmlCAlt *preferredAlternative();

    // Returns a separate list whose readings contain no nested lists, sorted and weighted 0, 1, 2
    // and so on.
    WCmlAltList flattenedAlternatives() const;
    // One inner list per reading, in list order, with one hash for each element of that reading.
    QList<QList<unsigned int>> alternativeHashes() const;

    bool toXml(QDomElement &element) const override;
    bool toGSoap(cml__altlist *target) const;
    bool fromGSoap(const cml__altlist *source);

    bool localCompare(const WCmlNode *other, bool ignorePreferred) const override;
    void getChildNodes(WCmlNodeListConstReference &children) const override;
    const char *className() const override { return sClassName; }

protected:
    void regenChildIds(bool force) override;

private:
    WCmlChildObjectList<WCmlCAlt> m_alternatives;
};

QDataStream &operator<<(QDataStream &stream, const WCmlAltList &list);
QDataStream &operator>>(QDataStream &stream, WCmlAltList &list);

#endif
