/*
 * Keeps an id with a list of image areas and converts the pair to and from XML and binary streams.
 * XML nests one imagearea element per area, while the stream form hands the whole list to the
 * list's own operators. Equality takes in the id, the areas and the node id, whereas localCompare
 * looks at the id alone.
 */
#include "WCmlImagemap.h"

#include "WCmlStreamReader.h"
#include "WCmlStreamWriter.h"

const char *WCmlImagemap::sClassName = "WCmlImagemap";

WCmlImagemap::WCmlImagemap()
    : m_imageareas(this)
{
}

// Delegating to the default constructor ties the list to this map before the assignment fills it
// with the other's areas.
WCmlImagemap::WCmlImagemap(const WCmlImagemap &other)
    : WCmlImagemap()
{
    *this = other;
}

WCmlImagemap &WCmlImagemap::operator=(const WCmlImagemap &other)
{
    if (this == &other)
        return *this;
    m_id = other.m_id;
    m_imageareas = other.m_imageareas;
    copyNode(other);
    return *this;
}

bool WCmlImagemap::operator==(const WCmlImagemap &other) const
{
    return m_id == other.m_id && m_imageareas == other.m_imageareas && compareId(&other);
}

void WCmlImagemap::setId(const QString &value)
{
    m_id = value;
    clearNodeHash();
}

bool WCmlImagemap::toXml(QDomElement &element) const
{
    element.setAttribute(QStringLiteral("id"), m_id);
    // QDom elements are created through a document, so the one that owns the parent is fetched
    // first.
    QDomDocument doc = element.ownerDocument();
    for (const WCmlImagearea *area : m_imageareas) {
        QDomElement child = doc.createElement(QStringLiteral("imagearea"));
        area->toXml(child);
        element.appendChild(child);
    }
    return true;
}

bool WCmlImagemap::fromXml(const QDomElement &element)
{
    setId(element.attribute(QStringLiteral("id")));
    // Visits direct children named imagearea in document order; elements with other names are
    // skipped.
    for (QDomElement child = element.firstChildElement(QStringLiteral("imagearea")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("imagearea"))) {
        WCmlImagearea *area = new WCmlImagearea;
        area->fromXml(child);
        m_imageareas.appendPointer(area);
    }
    return true;
}

bool WCmlImagemap::localCompare(const WCmlNode *other, bool) const
{
    const WCmlImagemap *map = dynamic_cast<const WCmlImagemap *>(other);
    return map && map->m_id == m_id;
}

void WCmlImagemap::regenChildIds(bool force)
{
    for (WCmlImagearea *area : m_imageareas)
        area->regenIds(force);
}

namespace {
template <class S>
S &writeForm(S &stream, const WCmlImagemap &map)
{
    return stream << map.id() << map.imageareas();
}
} // namespace

QDataStream &operator<<(QDataStream &stream, const WCmlImagemap &map)
{
    return writeForm(stream, map);
}

WCmlStreamWriter &operator<<(WCmlStreamWriter &stream, const WCmlImagemap &map)
{
    return writeForm(stream, map);
}

namespace {
template <class S>
S &readForm(S &stream, WCmlImagemap &map)
{
    QString id;
    stream >> id >> map.imageareas();
    // Setting the id last clears the cached hashes after the areas have been read into the list in
    // place.
    map.setId(id);
    return stream;
}
} // namespace

QDataStream &operator>>(QDataStream &stream, WCmlImagemap &map)
{
    return readForm(stream, map);
}

WCmlStreamReader &operator>>(WCmlStreamReader &stream, WCmlImagemap &map)
{
    return readForm(stream, map);
}
