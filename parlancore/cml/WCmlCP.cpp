/*
 * Keeps a paragraph as a child list of sentences plus a language and a size. Only the language and
 * the size go into its own comparison and hash data; the sentences are handed out through
 * getChildNodes(). XML and streams carry all three.
 */
#include "WCmlCP.h"

#include "WCmlStreamReader.h"
#include "WCmlStreamWriter.h"

#include <QStringList>

#include "WCmlStream.h"
#include "WHashGenerator.h"

const char *WCmlCP::sClassName = "WCmlCP";

WCmlCP::WCmlCP()
    : m_sentences(this)
{
}

WCmlCP::WCmlCP(const WCmlCP &other)
    : WCmlCP()
{
    *this = other;
}

WCmlCP &WCmlCP::operator=(const WCmlCP &other)
{
    if (this == &other)
        return *this;
    m_sentences = other.m_sentences;
    m_size = other.m_size;
    m_language = other.m_language;
    copyNode(other);
    return *this;
}

bool WCmlCP::operator==(const WCmlCP &other) const
{
    return m_size == other.m_size && compareId(&other) && m_sentences == other.m_sentences;
}

bool WCmlCP::operator==(const WCmlBodyElement &other) const
{
    const WCmlCP *cp = dynamic_cast<const WCmlCP *>(&other);
    return cp && *this == *cp;
}

// The language is part of saveHashData(), as is the size, so the cached hash has to go.
void WCmlCP::setLanguage(WCml::Language language)
{
    m_language = language;
    clearNodeHash();
}

void WCmlCP::setSize(int size)
{
    m_size = size;
    clearNodeHash();
}

// The caller owns the copy. Out-of-range arguments are clamped: of five sentences, first 3 and
// count 4 give end 5 and copy the last two; first -2 and count 3 start at 0 and copy three; first
// 9 copies none.
WCmlCP *WCmlCP::copyOfSentences(int first, int count) const
{
    // Has to be a named object: it lasts to the end of the function and so covers copyNode() and
    // every append, where a temporary would end with its own line.
    const CopyWithoutHashes bare;
    auto *copy = new WCmlCP;
    copy->m_size = m_size;
    copy->m_language = m_language;
    copy->copyNode(*this);
    const int end = qMin(m_sentences.size(), qMax(0, first) + qMax(0, count));
    for (int i = qMax(0, first); i < end; ++i)
        copy->m_sentences.append(m_sentences.at(i));
    return copy;
}

QString WCmlCP::text() const
{
    // The sentences' texts joined by single spaces, gathered in one string
    // (a paste into a long paragraph sends its whole text to be symbolised).
    QString out;
    // A flag, not a test for an empty `out`: after an empty first sentence the space is still due,
    // so "" and "b" give " b".
    bool first = true;
    for (const WCmlCS *cs : m_sentences) {
        if (!first)
            out += QLatin1Char(' ');
        first = false;
        cs->elements().appendText(out);
    }
    // As a join of nothing but empty texts, no text at all.
    return out.isEmpty() ? QString() : out;
}

bool WCmlCP::toXml(QDomElement &element) const
{
    element.setAttribute(QStringLiteral("size"), QString::number(m_size));
    element.setAttribute(QStringLiteral("language"), WCml::languageString(m_language));
    QDomDocument doc = element.ownerDocument();
    for (const WCmlCS *cs : m_sentences) {
        QDomElement child = doc.createElement(QStringLiteral("cs"));
        cs->toXml(child);
        element.appendChild(child);
    }
    return true;
}

// A size that is missing or no number becomes 0, and a missing language UNKNOWN. Sentences are
// appended, so this expects a newly made paragraph.
bool WCmlCP::fromXml(const QDomElement &element)
{
    bool ok = false;
    const int size = element.attribute(QStringLiteral("size")).toInt(&ok);
    setSize(ok ? size : 0);
    setLanguage(element.hasAttribute(QStringLiteral("language"))
                    ? WCml::stringToLanguage(element.attribute(QStringLiteral("language")))
                    : WCml::UNKNOWN);
    for (QDomElement child = element.firstChildElement(QStringLiteral("cs")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("cs"))) {
        WCmlCS *cs = new WCmlCS;
        cs->fromXml(child);
        m_sentences.appendPointer(cs);
    }
    return true;
}

bool WCmlCP::localCompare(const WCmlNode *other, bool) const
{
    const WCmlCP *cp = dynamic_cast<const WCmlCP *>(other);
    return cp && cp->m_language == m_language && cp->m_size == m_size;
}

// The pointers still belong to the paragraph and hold only as long as its sentences do.
void WCmlCP::getChildNodes(WCmlNodeListConstReference &children) const
{
    children.clear();
    for (const WCmlCS *cs : m_sentences)
        children.append(cs);
}

void WCmlCP::saveHashData(WHashGenerator &generator, bool, bool) const
{
    generator.addInt(int(m_language));
    generator.addInt(m_size);
}

void WCmlCP::regenChildIds(bool force)
{
    for (WCmlCS *cs : m_sentences)
        cs->regenIds(force);
}

namespace {
// The sentences come first, then the language and the size; readForm() relies on this order.
template <class S>
S &writeForm(S &stream, const WCmlCP &cp)
{
    stream << cp.sentences();
    WCmlStream::writeRaw(stream, qint32(cp.language()));
    stream << qint32(cp.size());
    return stream;
}
} // namespace

QDataStream &operator<<(QDataStream &stream, const WCmlCP &cp)
{
    return writeForm(stream, cp);
}

WCmlStreamWriter &operator<<(WCmlStreamWriter &stream, const WCmlCP &cp)
{
    return writeForm(stream, cp);
}

namespace {
template <class S>
S &readForm(S &stream, WCmlCP &cp)
{
    stream >> cp.sentences();
    const qint32 language = WCmlStream::readRaw(stream);
    qint32 size = 0;
    stream >> size;
    // Checked before the cast to the enum. The sentences are already in the paragraph by now,
    // while its language and size stay as they were when the value is refused.
    if (!WCml::isLanguage(language)) {
        WCmlStream::markCorrupt(stream);
        return stream;
    }
    cp.setLanguage(WCml::Language(language));
    cp.setSize(size);
    return stream;
}
} // namespace

QDataStream &operator>>(QDataStream &stream, WCmlCP &cp)
{
    return readForm(stream, cp);
}

WCmlStreamReader &operator>>(WCmlStreamReader &stream, WCmlCP &cp)
{
    return readForm(stream, cp);
}
