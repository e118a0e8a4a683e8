/*
 * Stores a picture's source, size, alternative text and image map name, and supplies what the node
 * base needs to hash and compare it. XML leaves out optional values that are empty or unusable,
 * while the binary form writes the four fields in a fixed order. Loading from either goes through
 * the setters, which drop the cached hashes here and the subtree hashes of the nodes above.
 */
#include "WCmlImg.h"

#include "WCmlStreamReader.h"
#include "WCmlStreamWriter.h"

#include "WHashGenerator.h"

const char *WCmlImg::sClassName = "WCmlImg";

WCmlImg::WCmlImg(const WCmlImg &other)
    : WCmlContentElement()
{
    *this = other;
}

WCmlImg &WCmlImg::operator=(const WCmlImg &other)
{
    if (this == &other)
        return *this;
    m_src = other.m_src;
    m_size = other.m_size;
    m_alt = other.m_alt;
    m_imagemap = other.m_imagemap;
    copyNode(other);
    return *this;
}

// saveHashData feeds these same four fields to the hash, so a new field belongs in both places.
bool WCmlImg::sameFields(const WCmlImg &other) const
{
    return m_src == other.m_src && m_alt == other.m_alt && m_size == other.m_size && m_imagemap == other.m_imagemap;
}

bool WCmlImg::operator==(const WCmlImg &other) const
{
    return sameFields(other) && compareId(&other);
}

// Reached through a WCmlContentElement reference, as in WCmlNode::compare; an element of another
// class fails the cast and is unequal.
bool WCmlImg::operator==(const WCmlContentElement &other) const
{
    const WCmlImg *typed = dynamic_cast<const WCmlImg *>(&other);
    return typed && *this == *typed;
}

// An alt text of cat gives {image: cat}; the source and size do not appear.
QString WCmlImg::text() const
{
    return QStringLiteral("{image: ") + m_alt + QLatin1Char('}');
}

void WCmlImg::setSrc(const QUrl &value) { m_src = value; clearNodeHash(); }
void WCmlImg::setSize(const QSize &value) { m_size = value; clearNodeHash(); }
void WCmlImg::setAlt(const QString &value) { m_alt = value; clearNodeHash(); }
void WCmlImg::setImagemap(const QString &value) { m_imagemap = value; clearNodeHash(); }

bool WCmlImg::toXml(QDomElement &element) const
{
    element.setAttribute(QStringLiteral("src"), m_src.toString());
    if (!m_alt.isEmpty())
        element.setAttribute(QStringLiteral("alt"), m_alt);
    // A default QSize is -1 by -1, so an unset size writes neither attribute. A size of 40 by 0
    // also drops both.
    if (m_size.width() > 0 && m_size.height() > 0) {
        element.setAttribute(QStringLiteral("width"), m_size.width());
        element.setAttribute(QStringLiteral("height"), m_size.height());
    }
    if (!m_imagemap.isEmpty())
        element.setAttribute(QStringLiteral("imagemap"), m_imagemap);
    return true;
}

bool WCmlImg::fromXml(const QDomElement &element)
{
    setSrc(QUrl(element.attribute(QStringLiteral("src"))));
    setAlt(element.attribute(QStringLiteral("alt")));
    setImagemap(element.attribute(QStringLiteral("imagemap")));
    bool okW = false, okH = false;
    const int w = element.attribute(QStringLiteral("width")).toInt(&okW);
    const int h = element.attribute(QStringLiteral("height")).toInt(&okH);
    // Both numbers must parse. With width 40 and no height, toInt fails for the height and the
    // size stays as it was.
    if (okW && okH)
        setSize(QSize(w, h));
    return true;
}

bool WCmlImg::localCompare(const WCmlNode *other, bool) const
{
    const WCmlImg *img = dynamic_cast<const WCmlImg *>(other);
    return img && sameFields(*img);
}

// The raw size goes in, so an unset one adds -1 twice. WCmlNode adds the class name before it
// calls this.
void WCmlImg::saveHashData(WHashGenerator &generator, bool, bool) const
{
    generator.addString(m_src.toString());
    generator.addInt(m_size.width());
    generator.addInt(m_size.height());
    generator.addString(m_alt);
    generator.addString(m_imagemap);
}

namespace {
template <class S>
S &writeForm(S &stream, const WCmlImg &img)
{
    return stream << img.src() << img.size() << img.alt() << img.imagemap();
}
} // namespace

QDataStream &operator<<(QDataStream &stream, const WCmlImg &img)
{
    return writeForm(stream, img);
}

WCmlStreamWriter &operator<<(WCmlStreamWriter &stream, const WCmlImg &img)
{
    return writeForm(stream, img);
}

namespace {
template <class S>
S &readForm(S &stream, WCmlImg &img)
{
    QUrl src;
    QSize size;
    QString alt, imagemap;
    stream >> src >> size >> alt >> imagemap;
    img.setSrc(src);
    img.setSize(size);
    img.setAlt(alt);
    img.setImagemap(imagemap);
    return stream;
}
} // namespace

QDataStream &operator>>(QDataStream &stream, WCmlImg &img)
{
    return readForm(stream, img);
}

WCmlStreamReader &operator>>(WCmlStreamReader &stream, WCmlImg &img)
{
    return readForm(stream, img);
}
