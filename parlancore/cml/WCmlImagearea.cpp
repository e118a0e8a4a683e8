/*
 * Holds the data of a clickable area and moves it between memory, XML and two kinds of binary
 * stream. The setters store a value and then drop the cached hashes; fromXml and the stream
 * readers go through them, so a loaded area keeps no hash of its former content. Assignment writes
 * the fields directly and leaves the hashes to copyNode.
 */
#include "WCmlImagearea.h"

#include "WCmlStreamReader.h"
#include "WCmlStreamWriter.h"

#include "WCmlStream.h"

const char *WCmlImagearea::sClassName = "WCmlImagearea";

namespace {
// Indexed by the Areashape values, so the order here must follow the enum: 2 is Circle.
const char *const kShapeNames[] = { "Default", "Rect", "Circle", "Poly" };
}

// The base starts out empty, and the assignment copies both the fields and the node data. Inside a
// constructor the virtual operator= resolves to this class's own version.
WCmlImagearea::WCmlImagearea(const WCmlImagearea &other)
    : WCmlNode()
{
    *this = other;
}

WCmlImagearea &WCmlImagearea::operator=(const WCmlImagearea &other)
{
    if (this == &other)
        return *this;
    m_shape = other.m_shape;
    m_coords = other.m_coords;
    m_accesskey = other.m_accesskey;
    m_alt = other.m_alt;
    m_uri = other.m_uri;
    copyNode(other);
    return *this;
}

// Leaves the node id out, so that localCompare can test content alone while operator== adds
// compareId.
bool WCmlImagearea::sameFields(const WCmlImagearea &other) const
{
    return m_shape == other.m_shape && m_coords == other.m_coords && m_accesskey == other.m_accesskey
        && m_alt == other.m_alt && m_uri == other.m_uri;
}

bool WCmlImagearea::operator==(const WCmlImagearea &other) const
{
    return sameFields(other) && compareId(&other);
}

void WCmlImagearea::setShape(Areashape value) { m_shape = value; clearNodeHash(); }
void WCmlImagearea::setCoords(const QString &value) { m_coords = value; clearNodeHash(); }
void WCmlImagearea::setAccesskey(const QString &value) { m_accesskey = value; clearNodeHash(); }
void WCmlImagearea::setAlt(const QString &value) { m_alt = value; clearNodeHash(); }
void WCmlImagearea::setUri(const QUrl &value) { m_uri = value; clearNodeHash(); }

// Takes an int so that a value outside the enum is still handled: 2 gives Circle, while 0, 7 and
// -1 give Default.
QString WCmlImagearea::areashapeToString(int shape)
{
    return QString::fromLatin1(shape >= 1 && shape <= 3 ? kShapeNames[shape] : kShapeNames[0]);
}

// Ignores case, so rect and RECT both give Rect (1). Text that matches no name falls back to
// Default.
WCmlImagearea::Areashape WCmlImagearea::areashapeFromString(const QString &text)
{
    const QString upper = text.toUpper();
    for (int i = 0; i <= 3; ++i) {
        if (upper == QString::fromLatin1(kShapeNames[i]).toUpper())
            return Areashape(i);
    }
    return Default;
}

bool WCmlImagearea::toXml(QDomElement &element) const
{
    element.setAttribute(QStringLiteral("shape"), areashapeToString(m_shape));
    element.setAttribute(QStringLiteral("coords"), m_coords);
    element.setAttribute(QStringLiteral("uri"), m_uri.toString());
    // Empty alt and accesskey are left out; fromXml reads a missing attribute as an empty string,
    // so the value survives the round trip.
    if (!m_alt.isEmpty())
        element.setAttribute(QStringLiteral("alt"), m_alt);
    if (!m_accesskey.isEmpty())
        element.setAttribute(QStringLiteral("accesskey"), m_accesskey);
    return true;
}

bool WCmlImagearea::fromXml(const QDomElement &element)
{
    setAccesskey(element.attribute(QStringLiteral("accesskey")));
    setAlt(element.attribute(QStringLiteral("alt")));
    setUri(QUrl(element.attribute(QStringLiteral("uri"))));
    setCoords(element.attribute(QStringLiteral("coords")));
    setShape(areashapeFromString(element.attribute(QStringLiteral("shape"))));
    return true;
}

bool WCmlImagearea::localCompare(const WCmlNode *other, bool) const
{
    const WCmlImagearea *area = dynamic_cast<const WCmlImagearea *>(other);
    return area && sameFields(*area);
}

namespace {
template <class S>
S &writeForm(S &stream, const WCmlImagearea &area)
{
    // The shape goes first as a 32-bit integer, and readForm has to take the fields in this same
    // order.
    WCmlStream::writeRaw(stream, qint32(area.shape()));
    return stream << area.coords() << area.accesskey() << area.alt() << area.uri();
}
} // namespace

QDataStream &operator<<(QDataStream &stream, const WCmlImagearea &area)
{
    return writeForm(stream, area);
}

WCmlStreamWriter &operator<<(WCmlStreamWriter &stream, const WCmlImagearea &area)
{
    return writeForm(stream, area);
}

namespace {
template <class S>
S &readForm(S &stream, WCmlImagearea &area)
{
    const qint32 shape = WCmlStream::readRaw(stream);
    QString coords, accesskey, alt;
    QUrl uri;
    stream >> coords >> accesskey >> alt >> uri;
    area.setShape(WCmlImagearea::areashapeFromGSoap(shape));
    area.setCoords(coords);
    area.setAccesskey(accesskey);
    area.setAlt(alt);
    area.setUri(uri);
    return stream;
}
} // namespace

QDataStream &operator>>(QDataStream &stream, WCmlImagearea &area)
{
    return readForm(stream, area);
}

WCmlStreamReader &operator>>(WCmlStreamReader &stream, WCmlImagearea &area)
{
    return readForm(stream, area);
}
