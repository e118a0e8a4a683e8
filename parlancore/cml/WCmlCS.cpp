#include "WCmlCS.h"

#include "WCmlStreamReader.h"
#include "WCmlStreamWriter.h"

const char *WCmlCS::sClassName = "WCmlCS";

WCmlCS::WCmlCS()
    : m_elements(new WCmlContentElementList(this))
{
}

WCmlCS::WCmlCS(const WCmlCS &other)
    : WCmlCS()
{
    *this = other;
}

WCmlCS::~WCmlCS()
{
    delete m_elements;
}

quint64 WCmlCS::wideHash() const
{
    if (!wideHashKept()) {
        m_wideHash = computeWideHash(true, true);
        markWideHashKept();
    }
    return m_wideHash;
}

const QString &WCmlCS::keptText() const
{
    if (!m_text)
        m_text = std::make_unique<QString>();
    if (!textKept()) {
        m_text->clear();
        m_elements->appendText(*m_text);
        markTextKept();
    }
    return *m_text;
}

WCmlCS &WCmlCS::operator=(const WCmlCS &other)
{
    if (this == &other)
        return *this;
    *m_elements = *other.m_elements;
    copyNode(other);
    // A copy holds the same data, so the hash kept of the other holds for
    // it too: the sentences an edit copies are not hashed again to be
    // told from the answers kept (copying without hashes as well, as the
    // one number costs nothing to carry).
    if (other.wideHashKept()) {
        m_wideHash = other.m_wideHash;
        markWideHashKept();
    }
    return *this;
}

bool WCmlCS::operator==(const WCmlCS &other) const
{
    return compareId(&other) && *m_elements == *other.m_elements;
}

bool WCmlCS::toXml(QDomElement &element) const
{
    return m_elements->toXml(element);
}

bool WCmlCS::fromXml(const QDomElement &element)
{
    return m_elements->fromXml(element);
}

bool WCmlCS::localCompare(const WCmlNode *other, bool) const
{
    return dynamic_cast<const WCmlCS *>(other) != nullptr;
}

void WCmlCS::getChildNodes(WCmlNodeListConstReference &children) const
{
    children.clear();
    for (const WCmlContentElement *element : *m_elements)
        children.append(element);
}

void WCmlCS::regenChildIds(bool force)
{
    for (WCmlContentElement *element : *m_elements)
        element->regenIds(force);
}

namespace {
template <class S>
S &writeForm(S &stream, const WCmlCS &cs)
{
    return stream << cs.elements();
}
} // namespace

QDataStream &operator<<(QDataStream &stream, const WCmlCS &cs)
{
    return writeForm(stream, cs);
}

WCmlStreamWriter &operator<<(WCmlStreamWriter &stream, const WCmlCS &cs)
{
    return writeForm(stream, cs);
}

namespace {
template <class S>
S &readForm(S &stream, WCmlCS &cs)
{
    return stream >> cs.elements();
}
} // namespace

QDataStream &operator>>(QDataStream &stream, WCmlCS &cs)
{
    return readForm(stream, cs);
}

WCmlStreamReader &operator>>(WCmlStreamReader &stream, WCmlCS &cs)
{
    return readForm(stream, cs);
}
