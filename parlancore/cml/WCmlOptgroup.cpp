/*
 * Copies, compares and hashes a labelled group of options and carries it to and from XML and
 * binary streams. Both kinds of reader end in setLabel, so a label read in drops the cached node
 * hash. Equality comes in two strengths: operator== also asks compareId, while localCompare and
 * compareHashData look at content alone. Writing XML, hashing and renewing ids pass on to the
 * options in list order.
 */
#include "WCmlOptgroup.h"

#include "WCmlStreamReader.h"
#include "WCmlStreamWriter.h"

#include "WHashGenerator.h"

const char *WCmlOptgroup::sClassName = "WCmlOptgroup";

WCmlOptgroup::WCmlOptgroup()
    : m_items(this)
{
}

// Delegates to the default constructor so that m_items is built for this group, not for the one
// copied; the assignment then fills it.
WCmlOptgroup::WCmlOptgroup(const WCmlOptgroup &other)
    : WCmlOptgroup()
{
    *this = other;
}

WCmlOptgroup &WCmlOptgroup::operator=(const WCmlOptgroup &other)
{
    if (this == &other)
        return *this;
    m_label = other.m_label;
    m_items = other.m_items;
    copyNode(other);
    return *this;
}

bool WCmlOptgroup::operator==(const WCmlOptgroup &other) const
{
    return compareId(&other) && m_label == other.m_label && m_items == other.m_items;
}

bool WCmlOptgroup::operator==(const WCmlControlElement &other) const
{
    // A control element of another type fails the cast and compares unequal.
    const WCmlOptgroup *typed = dynamic_cast<const WCmlOptgroup *>(&other);
    return typed && *this == *typed;
}

void WCmlOptgroup::setLabel(const QString &label)
{
    m_label = label;
    clearNodeHash();
}

bool WCmlOptgroup::toXml(QDomElement &element) const
{
    element.setAttribute(QStringLiteral("label"), m_label);
    QDomDocument doc = element.ownerDocument();
    for (const WCmlOptitem *item : m_items) {
        QDomElement child = doc.createElement(QStringLiteral("optitem"));
        item->toXml(child);
        element.appendChild(child);
    }
    return true;
}

bool WCmlOptgroup::fromXml(const QDomElement &element)
{
    setLabel(element.attribute(QStringLiteral("label")));
    for (QDomElement child = element.firstChildElement(QStringLiteral("optitem")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("optitem"))) {
        WCmlOptitem *item = new WCmlOptitem;
        item->fromXml(child);
        m_items.appendPointer(item);
    }
    return true;
}

bool WCmlOptgroup::localCompare(const WCmlNode *other, bool) const
{
    // A null other gives a null cast too, hence false. The options are left to compareHashData.
    const WCmlOptgroup *group = dynamic_cast<const WCmlOptgroup *>(other);
    return group && group->m_label == m_label;
}

bool WCmlOptgroup::compareHashData(const WCmlNode *other, bool ignorePreferred) const
{
    if (!localCompare(other, ignorePreferred))
        return false;
    // localCompare has already proved the type, so static_cast is enough.
    const WCmlOptgroup *group = static_cast<const WCmlOptgroup *>(other);
    if (group->m_items.size() != m_items.size())
        return false;
    // Options are matched by position: with different options A and B, the lists A, B and B, A
    // differ although their sizes agree.
    for (int i = 0; i < m_items.size(); ++i) {
        if (!m_items.at(i).localCompare(group->m_items.pointerAt(i), ignorePreferred))
            return false;
    }
    return true;
}

void WCmlOptgroup::saveHashData(WHashGenerator &generator, bool ignorePreferred, bool exactText) const
{
    generator.addString(m_label);
    for (const WCmlOptitem *item : m_items)
        item->saveHashData(generator, ignorePreferred, exactText);
}

void WCmlOptgroup::regenChildIds(bool force)
{
    for (WCmlOptitem *item : m_items)
        item->regenIds(force);
}

namespace {
template <class S>
S &writeForm(S &stream, const WCmlOptgroup &group)
{
    // The options go before the label; readForm relies on this order for both kinds of stream.
    return stream << group.items() << group.label();
}
} // namespace

QDataStream &operator<<(QDataStream &stream, const WCmlOptgroup &group)
{
    return writeForm(stream, group);
}

WCmlStreamWriter &operator<<(WCmlStreamWriter &stream, const WCmlOptgroup &group)
{
    return writeForm(stream, group);
}

namespace {
template <class S>
S &readForm(S &stream, WCmlOptgroup &group)
{
    QString label;
    // The options are read in place, but the label goes through a local so that setLabel can clear
    // the node hash.
    stream >> group.items() >> label;
    group.setLabel(label);
    return stream;
}
} // namespace

QDataStream &operator>>(QDataStream &stream, WCmlOptgroup &group)
{
    return readForm(stream, group);
}

WCmlStreamReader &operator>>(WCmlStreamReader &stream, WCmlOptgroup &group)
{
    return readForm(stream, group);
}
