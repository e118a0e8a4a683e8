/*
 * Holds a word's text, its bold and italic flags and a child list of concept codes, and carries
 * them through comparison, hashing, XML and streams. The concept codes' data goes into the word
 * map's own hash, which is why a changed concept code clears its parent's hash as well. Both
 * readers fill the concept list first and call setText() after it, so the cached hash is dropped
 * once the new content is in place.
 */
#include "WCmlCMap.h"

#include "WCmlStreamReader.h"
#include "WCmlStreamWriter.h"

#include <cmath>

#include "WHashGenerator.h"
#include "WRuntimeFunctions.h"

const char *WCmlCMap::sClassName = "WCmlCMap";

namespace {
// Takes "1" or "true" in any letter case; a missing attribute reads as an empty string and so as
// false.
bool readFlag(const QDomElement &element, const char *name)
{
    const QString value = element.attribute(QString::fromLatin1(name));
    return value == QLatin1String("1") || value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}
} // namespace

WCmlCMap::WCmlCMap()
    : m_concepts(this)
{
}

// The default constructor runs first, so the list is built with this word map as its owner before
// the assignment fills it.
WCmlCMap::WCmlCMap(const WCmlCMap &other)
    : WCmlCMap()
{
    *this = other;
}

WCmlCMap &WCmlCMap::operator=(const WCmlCMap &other)
{
    if (this == &other)
        return *this;
    m_text = other.m_text;
    m_bold = other.m_bold;
    m_italic = other.m_italic;
    m_concepts = other.m_concepts;
    copyNode(other);
    return *this;
}

// Asks compareId() too, which localCompare() and compareHashData() leave out. The list comes last,
// as the longest comparison.
bool WCmlCMap::operator==(const WCmlCMap &other) const
{
    return m_bold == other.m_bold && m_italic == other.m_italic && m_text == other.m_text && compareId(&other)
        && m_concepts == other.m_concepts;
}

bool WCmlCMap::operator==(const WCmlContentElement &other) const
{
    const WCmlCMap *typed = dynamic_cast<const WCmlCMap *>(&other);
    // Both sides are now typed as WCmlCMap, which picks the other overload; without the cast this
    // one would call itself.
    return typed && *this == *typed;
}

// The text and both flags are part of saveHashData(), so each of these setters drops the cached
// hash.
void WCmlCMap::setText(const QString &text) { m_text = text; clearNodeHash(); }
void WCmlCMap::setBold(bool value) { m_bold = value; clearNodeHash(); }
void WCmlCMap::setItalic(bool value) { m_italic = value; clearNodeHash(); }

void WCmlCMap::setConcepts(const WCmlChildObjectList<WCmlCC> &concepts)
{
    m_concepts = concepts;
    clearNodeHash();
}

bool WCmlCMap::toXml(QDomElement &element) const
{
    if (m_bold)
        element.setAttribute(QStringLiteral("strong"), QStringLiteral("true"));
    if (m_italic)
        element.setAttribute(QStringLiteral("emphasis"), QStringLiteral("true"));
    QDomDocument doc = element.ownerDocument();
    for (const WCmlCC *cc : m_concepts) {
        QDomElement child = doc.createElement(QStringLiteral("cc"));
        cc->toXml(child);
        element.appendChild(child);
    }
    QDomElement text = doc.createElement(QStringLiteral("text"));
    // Space alone would be dropped as layout when read back.
    if (!m_text.isEmpty() && m_text.trimmed().isEmpty())
        text.appendChild(doc.createCDATASection(m_text));
    else
        text.appendChild(doc.createTextNode(m_text));
    element.appendChild(text);
    return true;
}

// Concept codes are appended to those already in the list, so this expects a newly made word map.
bool WCmlCMap::fromXml(const QDomElement &element)
{
    setBold(readFlag(element, "strong"));
    setItalic(readFlag(element, "emphasis"));
    for (QDomElement child = element.firstChildElement(QStringLiteral("cc")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("cc"))) {
        WCmlCC *cc = new WCmlCC;
        cc->fromXml(child);
        m_concepts.appendPointer(cc);
    }
    // text() gathers the text of all nested elements. The "cc" elements toXml() writes hold
    // attributes only, so just the word comes back.
    setText(element.text());
    return true;
}

// Covers the word map's own fields; the concept codes are left to compareHashData().
bool WCmlCMap::localCompare(const WCmlNode *other, bool) const
{
    const WCmlCMap *cmap = dynamic_cast<const WCmlCMap *>(other);
    return cmap && cmap->m_text == m_text && cmap->m_bold == m_bold && cmap->m_italic == m_italic;
}

bool WCmlCMap::compareHashData(const WCmlNode *other, bool ignorePreferred) const
{
    if (!localCompare(other, ignorePreferred))
        return false;
    // localCompare() has already proved the type, so the static cast holds. The size check that
    // follows keeps pointerAt(i) in range.
    const WCmlCMap *cmap = static_cast<const WCmlCMap *>(other);
    if (cmap->m_concepts.size() != m_concepts.size())
        return false;
    for (int i = 0; i < m_concepts.size(); ++i) {
        if (!m_concepts.at(i).localCompare(cmap->m_concepts.pointerAt(i), ignorePreferred))
            return false;
    }
    return true;
}

// Each concept counts as much as five characters, and the logarithm flattens long texts. Four
// characters with two concepts give log(10 + 4 + 1), about 2.71; without concepts log(5), about
// 1.61. The 1 added makes an empty word map weigh 0 instead of taking log(0).
float WCmlCMap::nodeWeight() const
{
    return float(std::log(5.0 * m_concepts.size() + m_text.size() + 1.0));
}

void WCmlCMap::saveHashData(WHashGenerator &generator, bool ignorePreferred, bool exactText) const
{
    generator.addString(exactText ? m_text : stripPunctuation(m_text));
    generator.addInt(m_bold ? 1 : 0);
    generator.addInt(m_italic ? 1 : 0);
    for (const WCmlCC *cc : m_concepts)
        cc->saveHashData(generator, ignorePreferred, exactText);
}

// Goes one level down only, as a concept code's own regenChildIds() does nothing.
void WCmlCMap::regenChildIds(bool force)
{
    for (WCmlCC *cc : m_concepts)
        cc->regenIds(force);
}

namespace {
template <class S>
S &writeForm(S &stream, const WCmlCMap &cmap)
{
    stream << cmap.text() << cmap.bold() << cmap.italic() << cmap.concepts();
    return stream;
}
} // namespace

QDataStream &operator<<(QDataStream &stream, const WCmlCMap &cmap)
{
    return writeForm(stream, cmap);
}

WCmlStreamWriter &operator<<(WCmlStreamWriter &stream, const WCmlCMap &cmap)
{
    return writeForm(stream, cmap);
}

namespace {
template <class S>
S &readForm(S &stream, WCmlCMap &cmap)
{
    QString text;
    bool bold = false;
    bool italic = false;
    // The concepts are read straight into the word map's list, the rest into locals. The setters
    // have to follow, so that the hash is cleared after the list has changed.
    stream >> text >> bold >> italic >> cmap.concepts();
    cmap.setText(text);
    cmap.setBold(bold);
    cmap.setItalic(italic);
    return stream;
}
} // namespace

QDataStream &operator>>(QDataStream &stream, WCmlCMap &cmap)
{
    return readForm(stream, cmap);
}

WCmlStreamReader &operator>>(WCmlStreamReader &stream, WCmlCMap &cmap)
{
    return readForm(stream, cmap);
}
