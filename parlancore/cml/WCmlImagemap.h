/*
 * Declares a node that pairs a text id with a list of area nodes, the list being constructed with
 * a pointer to this map. The text id is separate from the node id kept by WCmlNode: setId changes
 * the former, regenIds the latter. Loading fills the member list in place.
 */
#ifndef WCMLIMAGEMAP_H
#define WCMLIMAGEMAP_H

#include "WCmlChildObjectList.h"
#include "WCmlImagearea.h"

class cml__imagemap;

// A named set of clickable areas kept in the document head.
class WCmlImagemap : public WCmlNode
{
public:
    static const char *sClassName;

    WCmlImagemap();
    WCmlImagemap(const WCmlImagemap &other);

    virtual WCmlImagemap &operator=(const WCmlImagemap &other);
    virtual bool operator==(const WCmlImagemap &other) const;
    bool operator!=(const WCmlImagemap &other) const { return !(*this == other); }

    QString id() const { return m_id; }
    void setId(const QString &value);
    const WCmlChildObjectList<WCmlImagearea> &imageareas() const { return m_imageareas; }
    WCmlChildObjectList<WCmlImagearea> &imageareas() { return m_imageareas; }
    void setImageareas(const WCmlChildObjectList<WCmlImagearea> &areas) { m_imageareas = areas; }

    bool toXml(QDomElement &element) const override;
    bool fromXml(const QDomElement &element);
    bool toGSoap(cml__imagemap *target) const;
    bool fromGSoap(const cml__imagemap *source);

    bool localCompare(const WCmlNode *other, bool ignorePreferred) const override;
    const char *className() const override { return sClassName; }

protected:
    // regenIds calls this after handling the map's own node id, and the definition passes force on
    // to the areas.
    void regenChildIds(bool force) override;

private:
    friend QDataStream &operator>>(QDataStream &stream, WCmlImagemap &map);

    QString m_id;
    WCmlChildObjectList<WCmlImagearea> m_imageareas;
};

QDataStream &operator<<(QDataStream &stream, const WCmlImagemap &map);
QDataStream &operator>>(QDataStream &stream, WCmlImagemap &map);

#endif
