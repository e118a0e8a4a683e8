/*
 * Wraps a uri and an access key around a list of content elements that the link owns. The link's
 * own hash data and localCompare cover just the two values; the elements are offered through
 * getChildNodes, so that the recursive walks in WCmlNode take them up as nodes of their own. XML
 * and stream conversion leave the elements to the list's own code.
 */
#include "WCmlLink.h"

#include "WCmlStreamReader.h"
#include "WCmlStreamWriter.h"

#include "WCmlStream.h"
#include "WHashGenerator.h"

const char *WCmlLink::sClassName = "WCmlLink";

WCmlLink::WCmlLink()
    : m_elements(new WCmlContentElementList(this))
{
}

// The delegated constructor allocates a list for this link, so the copy shares no list object with
// the other and the destructor deletes its own.
WCmlLink::WCmlLink(const WCmlLink &other)
    : WCmlLink()
{
    *this = other;
}

WCmlLink::~WCmlLink()
{
    delete m_elements;
}

WCmlLink &WCmlLink::operator=(const WCmlLink &other)
{
    if (this == &other)
        return *this;
    m_uri = other.m_uri;
    m_accessKey = other.m_accessKey;
    *m_elements = *other.m_elements;
    copyNode(other);
    return *this;
}

// The elements are compared last, after the cheap tests of uri, key and id.
bool WCmlLink::operator==(const WCmlLink &other) const
{
    return m_uri == other.m_uri && m_accessKey == other.m_accessKey && compareId(&other)
        && *m_elements == *other.m_elements;
}

bool WCmlLink::operator==(const WCmlContentElement &other) const
{
    const WCmlLink *typed = dynamic_cast<const WCmlLink *>(&other);
    return typed && *this == *typed;
}

// A uri of a and an element text of b give {link: a b}.
QString WCmlLink::text() const
{
    return QStringLiteral("{link: ") + m_uri.toString() + QLatin1Char(' ') + m_elements->text() + QLatin1Char('}');
}

void WCmlLink::setUri(const QUrl &value) { m_uri = value; clearNodeHash(); }
void WCmlLink::setAccessKey(const QString &value) { m_accessKey = value; clearNodeHash(); }

bool WCmlLink::toXml(QDomElement &element) const
{
    element.setAttribute(QStringLiteral("uri"), m_uri.toString());
    if (!m_accessKey.isEmpty())
        element.setAttribute(QStringLiteral("accesskey"), m_accessKey);
    return m_elements->toXml(element);
}

bool WCmlLink::fromXml(const QDomElement &element)
{
    setAccessKey(element.attribute(QStringLiteral("accesskey")));
    setUri(QUrl(element.attribute(QStringLiteral("uri"))));
    return m_elements->fromXml(element);
}

bool WCmlLink::localCompare(const WCmlNode *other, bool) const
{
    const WCmlLink *link = dynamic_cast<const WCmlLink *>(other);
    return link && link->m_uri == m_uri && link->m_accessKey == m_accessKey;
}

void WCmlLink::getChildNodes(WCmlNodeListConstReference &children) const
{
    // Clearing first lets a caller reuse its list. The order of the elements is also the order in
    // which WCmlNode hashes them.
    children.clear();
    for (const WCmlContentElement *element : *m_elements)
        children.append(element);
}

// Leaving the elements out keeps the node hash unchanged when one of them changes; the subtree
// hash carries that change.
void WCmlLink::saveHashData(WHashGenerator &generator, bool, bool) const
{
    generator.addString(m_uri.toString());
    generator.addString(m_accessKey);
}

void WCmlLink::regenChildIds(bool force)
{
    for (WCmlContentElement *element : *m_elements)
        element->regenIds(force);
}

namespace {
template <class S>
S &writeForm(S &stream, const WCmlLink &link)
{
    return stream << link.uri() << link.elements() << link.accessKey();
}
} // namespace

QDataStream &operator<<(QDataStream &stream, const WCmlLink &link)
{
    return writeForm(stream, link);
}

WCmlStreamWriter &operator<<(WCmlStreamWriter &stream, const WCmlLink &link)
{
    return writeForm(stream, link);
}

namespace {
template <class S>
S &readForm(S &stream, WCmlLink &link)
{
    QUrl uri;
    QString accessKey;
    // The elements sit between uri and access key, as in writeForm, and are read straight into the
    // link's list.
    stream >> uri >> link.elements() >> accessKey;
    link.setUri(uri);
    link.setAccessKey(accessKey);
    return stream;
}
} // namespace

QDataStream &operator>>(QDataStream &stream, WCmlLink &link)
{
    return readForm(stream, link);
}

WCmlStreamReader &operator>>(WCmlStreamReader &stream, WCmlLink &link)
{
    return readForm(stream, link);
}
