/*
 * Holds one reading: its elements, its weight and whether it is the preferred one. The weight and
 * the flag enter the node hash, so their setters clear the stored hash. XML and stream reading go
 * through those setters for the same reason. Local comparison and hashing look at the same two
 * values, and both can be told to ignore the flag.
 */
#include "WCmlCAlt.h"

#include "WCmlStreamReader.h"
#include "WCmlStreamWriter.h"

#include "WHashGenerator.h"

const char *WCmlCAlt::sClassName = "WCmlCAlt";

WCmlCAlt::WCmlCAlt()
    : m_elements(new WCmlContentElementList(this))
{
}

// The delegated constructor creates the element list that the assignment then fills.
WCmlCAlt::WCmlCAlt(const WCmlCAlt &other)
    : WCmlCAlt()
{
    *this = other;
}

WCmlCAlt::~WCmlCAlt()
{
    delete m_elements;
}

WCmlCAlt &WCmlCAlt::operator=(const WCmlCAlt &other)
{
    if (this == &other)
        return *this;
    m_preferred = other.m_preferred;
    m_weight = other.m_weight;
    *m_elements = *other.m_elements;
    copyNode(other);
    return *this;
}

bool WCmlCAlt::operator==(const WCmlCAlt &other) const
{
    return m_preferred == other.m_preferred && m_weight == other.m_weight && compareId(&other)
        && *m_elements == *other.m_elements;
}

// saveHashData() feeds this flag into the hash, so a hash computed earlier no longer fits.
void WCmlCAlt::setPreferred(bool value)
{
    m_preferred = value;
    clearNodeHash();
}

void WCmlCAlt::setWeight(int value)
{
    m_weight = value;
    clearNodeHash();
}

// Gives one hash per element in order, not one for the whole reading, so readings can be compared
// position by position.
QList<unsigned int> WCmlCAlt::alternativeHash() const
{
    QList<unsigned int> hashes;
    for (const WCmlContentElement *element : *m_elements)
        hashes.append(element->computeHash(true, WGenericHash::DJB, true, false));
    return hashes;
}

namespace {
// Accepts "1" or "true" in whatever case; a missing attribute yields an empty string and so reads
// as false.
bool readAltFlag(const QDomElement &element, const char *name)
{
    const QString value = element.attribute(QString::fromLatin1(name));
    return value == QLatin1String("1") || value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}
} // namespace

bool WCmlCAlt::toXml(QDomElement &element) const
{
    // The weight is written even when it is 0, whereas the flags appear only when set, because a
    // missing flag reads back as false.
    element.setAttribute(QStringLiteral("priority"), QString::number(m_weight));
    if (m_preferred)
        element.setAttribute(QStringLiteral("preferred"), QStringLiteral("true"));
    // A reading the user gave a word (a retext) is kept when the text is
    // symbolised again; the mark has to survive saving and undo snapshots.
    if (isProtected())
        element.setAttribute(QStringLiteral("protected"), QStringLiteral("true"));
    return m_elements->toXml(element);
}

bool WCmlCAlt::fromXml(const QDomElement &element)
{
    setPreferred(readAltFlag(element, "preferred"));
    setProtected(readAltFlag(element, "protected"));
    bool ok = false;
    const int weight = element.attribute(QStringLiteral("priority")).toInt(&ok);
    // A missing or non-numeric priority becomes 0, the smallest weight among the non-negative
    // ones.
    setWeight(ok ? weight : 0);
    return m_elements->fromXml(element);
}

// The weight must match in either mode; ignorePreferred lifts only the comparison of the flag.
bool WCmlCAlt::localCompare(const WCmlNode *other, bool ignorePreferred) const
{
    const WCmlCAlt *alt = dynamic_cast<const WCmlCAlt *>(other);
    return alt && alt->m_weight == m_weight && (ignorePreferred || alt->m_preferred == m_preferred);
}

void WCmlCAlt::getChildNodes(WCmlNodeListConstReference &children) const
{
    children.clear();
    for (const WCmlContentElement *element : *m_elements)
        children.append(element);
}

void WCmlCAlt::saveHashData(WHashGenerator &generator, bool ignorePreferred, bool) const
{
    generator.addInt(m_weight);
    // An ignored flag is added as 0 and not left out: weight 2 with the flag set adds 2 and 1, or
    // 2 and 0 when it is ignored, the same as for an unflagged reading.
    generator.addInt(m_preferred && !ignorePreferred ? 1 : 0);
}

void WCmlCAlt::regenChildIds(bool force)
{
    for (WCmlContentElement *element : *m_elements)
        element->regenIds(force);
}

namespace {
template <class S>
S &writeForm(S &stream, const WCmlCAlt &alt)
{
    // The reader takes the fields in this same order. The cast fixes the weight at 32 bits in the
    // stream.
    stream << alt.preferred() << qint32(alt.weight()) << alt.elements();
    return stream;
}
} // namespace

QDataStream &operator<<(QDataStream &stream, const WCmlCAlt &alt)
{
    return writeForm(stream, alt);
}

WCmlStreamWriter &operator<<(WCmlStreamWriter &stream, const WCmlCAlt &alt)
{
    return writeForm(stream, alt);
}

namespace {
template <class S>
S &readForm(S &stream, WCmlCAlt &alt)
{
    // The values go into locals first because they must pass through the setters, which also clear
    // the stored hash once the elements have been read.
    bool preferred = false;
    qint32 weight = 0;
    stream >> preferred >> weight >> alt.elements();
    alt.setPreferred(preferred);
    alt.setWeight(weight);
    return stream;
}
} // namespace

QDataStream &operator>>(QDataStream &stream, WCmlCAlt &alt)
{
    return readForm(stream, alt);
}

WCmlStreamReader &operator>>(WCmlStreamReader &stream, WCmlCAlt &alt)
{
    return readForm(stream, alt);
}
