/*
 * Declares a node made of one text field and two child lists, with conversions to and from XML and
 * cml__head. The lists can be read through the const getters, changed in place through the
 * non-const ones, or replaced by setters that assign into the member list. Ids and comparison
 * build on WCmlNode, which reaches this class through localCompare, className and regenChildIds.
 */
#ifndef WCMLHEAD_H
#define WCMLHEAD_H

#include <QString>

#include "WCmlChildObjectList.h"
#include "WCmlForm.h"
#include "WCmlImagemap.h"

class cml__head;

// The document head: title, forms and image maps. Not part of the node tree
// that hashing and the parser walk.
class WCmlHead : public WCmlNode
{
public:
    static const char *sClassName;

    WCmlHead();
    WCmlHead(const WCmlHead &other);

    virtual WCmlHead &operator=(const WCmlHead &other);
    virtual bool operator==(const WCmlHead &other) const;
    // Negates operator==, which is virtual, so an override of that decides here too.
    bool operator!=(const WCmlHead &other) const { return !(*this == other); }

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    const WCmlChildObjectList<WCmlForm> &forms() const { return m_forms; }
    WCmlChildObjectList<WCmlForm> &forms() { return m_forms; }
    void setForms(const WCmlChildObjectList<WCmlForm> &forms) { m_forms = forms; }
    const WCmlChildObjectList<WCmlImagemap> &imagemaps() const { return m_imagemaps; }
    WCmlChildObjectList<WCmlImagemap> &imagemaps() { return m_imagemaps; }
    void setImagemaps(const WCmlChildObjectList<WCmlImagemap> &maps) { m_imagemaps = maps; }
    bool isEmpty() const;

    bool toXml(QDomElement &element) const override;
    bool fromXml(const QDomElement &element);
    bool toGSoap(cml__head *target) const;
    bool fromGSoap(const cml__head *source);

    bool localCompare(const WCmlNode *other, bool ignorePreferred) const override;
    const char *className() const override { return sClassName; }

protected:
    void regenChildIds(bool force) override;

private:
    QString m_title;
    WCmlChildObjectList<WCmlForm> m_forms;
    WCmlChildObjectList<WCmlImagemap> m_imagemaps;
};

#endif
