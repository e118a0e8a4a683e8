/*
 * Keeps a concept code's values in a reference-counted record that equal concept codes can share,
 * with the language beside it in the node. Reads go through values(), which gives empty values for
 * a null record; the setters of single values go through ownValues(), which splits off a record
 * before writing, and then clear the hash here and in the parent. Equality, hashing, XML and the
 * streams cover the same six values and the language, so a field added to one has to be added to
 * the others.
 */
#include "WCmlCC.h"

#include "WCmlStreamReader.h"
#include "WCmlStreamWriter.h"

#include "WCmlStream.h"
#include "WHashGenerator.h"

const char *WCmlCC::sClassName = "WCmlCC";

WCmlCC::WCmlCC(const WCmlCC &other)
    : WCmlNode()
{
    *this = other;
}

// Copies only the pointer to the record, so no text is duplicated; both sides then share it until
// one of them is changed through ownValues().
WCmlCC &WCmlCC::operator=(const WCmlCC &other)
{
    if (this == &other)
        return *this;
    m_values = other.m_values;
    m_language = other.m_language;
    copyNode(other);
    return *this;
}

// The reference count in the base class stays out of it: records held by different numbers of
// concept codes can still be equal.
bool WCmlCC::Values::operator==(const Values &other) const
{
    return conceptCode == other.conceptCode && pos == other.pos && tags == other.tags && baseWord == other.baseWord
        && wordlistSource == other.wordlistSource && wordlistEntry == other.wordlistEntry;
}

const WCmlCC::Values &WCmlCC::values() const
{
    // (Never held by a pointer: its count stays as it is.)
    static const Values none;
    return m_values ? *m_values : none;
}

// QExplicitlySharedDataPointer does not split on write by itself, so every write to a single value
// has to come through here. With three concept codes on one record, a setPos() on one leaves the
// old record to the other two and writes to a copy held once.
WCmlCC::Values &WCmlCC::ownValues()
{
    if (!m_values)
        m_values = new Values;
    else
        m_values.detach();
    return *m_values;
}

// The caller must make sure the values are equal: the assertion is gone in release builds, and no
// hash is cleared here. A null record counts as one with every value empty.
void WCmlCC::shareValuesRecord(const QExplicitlySharedDataPointer<Values> &record)
{
    // Equal values give equal hashes: the cached ones stay good.
    Q_ASSERT(values() == (record ? *record : Values()));
    m_values = record;
}

// Unlike shareValuesRecord(), the values may differ here, so the hash goes. The language is not in
// the record and has to be set separately.
void WCmlCC::setValuesRecord(const QExplicitlySharedDataPointer<Values> &record)
{
    m_values = record;
    clearNodeHash();
}

// Concept codes on one record are told equal by the pointer alone, without comparing texts. Going
// through values() makes a null record equal to one whose values are all empty.
bool WCmlCC::sameFields(const WCmlCC &other) const
{
    return m_language == other.m_language && (m_values == other.m_values || values() == other.values());
}

bool WCmlCC::operator==(const WCmlCC &other) const
{
    return sameFields(other);
}

// Setting a value, even to what it already was, splits a shared record and clears the hashes. To
// change several fields, setFields() does so once.
void WCmlCC::setConceptCode(const QString &value) { ownValues().conceptCode = value; clearNodeHash(); }
void WCmlCC::setPos(const QString &value) { ownValues().pos = value; clearNodeHash(); }
void WCmlCC::setTags(const QStringList &value) { ownValues().tags = value; clearNodeHash(); }
void WCmlCC::setBaseWord(const QString &value) { ownValues().baseWord = value; clearNodeHash(); }
void WCmlCC::setWordlistSource(const QUuid &value) { ownValues().wordlistSource = value; clearNodeHash(); }
void WCmlCC::setWordlistEntry(const QUuid &value) { ownValues().wordlistEntry = value; clearNodeHash(); }
void WCmlCC::setLanguage(WCml::Language value) { m_language = value; clearNodeHash(); }

void WCmlCC::setFields(QString conceptCode, QString pos, QStringList tags, QString baseWord, WCml::Language language,
                       const QUuid &wordlistSource, const QUuid &wordlistEntry)
{
    // A record of its own from the start: the old one's values all go.
    if (!m_values || m_values->ref.loadRelaxed() != 1)
        m_values = new Values;
    Values &v = *m_values;
    v.conceptCode = std::move(conceptCode);
    v.pos = std::move(pos);
    v.tags = std::move(tags);
    v.baseWord = std::move(baseWord);
    v.wordlistSource = wordlistSource;
    v.wordlistEntry = wordlistEntry;
    m_language = language;
    clearNodeHash();
}

void WCmlCC::clearNodeHash()
{
    WCmlNode::clearNodeHash();
    // A concept code outside a word map has no parent, and the clearing ends here.
    if (WCmlNode *parent = parentNode())
        parent->clearNodeHash();
}

// Matches the filter against the start of the code: "1?3" fits "12345" but not "12", since "?"
// needs a character to stand on. An empty filter fits every code.
bool WCmlCC::isFiltered(const QString &filter) const
{
    const QString &code = values().conceptCode;
    // Also keeps code.at(i) in range in the loop below.
    if (filter.size() > code.size())
        return false;
    for (int i = 0; i < filter.size(); ++i) {
        if (filter.at(i) != QLatin1Char('?') && filter.at(i) != code.at(i))
            return false;
    }
    return true;
}

bool WCmlCC::toXml(QDomElement &element) const
{
    const Values &v = values();
    element.setAttribute(QStringLiteral("code"), v.conceptCode);
    element.setAttribute(QStringLiteral("pos"), v.pos);
    element.setAttribute(QStringLiteral("base"), v.baseWord);
    if (!v.tags.isEmpty())
        element.setAttribute(QStringLiteral("tags"), v.tags.join(QLatin1Char('+')));
    element.setAttribute(QStringLiteral("language"), WCml::languageString(m_language));
    // A null id is left out; fromXml() gets null back from the missing attribute.
    if (const QUuid source = wordlistSource(); !source.isNull())
        element.setAttribute(QStringLiteral("wordlistsource"), source.toString());
    if (const QUuid entry = wordlistEntry(); !entry.isNull())
        element.setAttribute(QStringLiteral("wordlistentry"), entry.toString());
    return true;
}

bool WCmlCC::fromXml(const QDomElement &element)
{
    setConceptCode(element.attribute(QStringLiteral("code")));
    setPos(element.attribute(QStringLiteral("pos")));
    setBaseWord(element.attribute(QStringLiteral("base")));
    const QString tags = element.attribute(QStringLiteral("tags"));
    // Splitting an empty string would give a list of one empty tag, not an empty list.
    setTags(tags.isEmpty() ? QStringList() : tags.split(QLatin1Char('+')));
    setLanguage(WCml::stringToLanguage(element.attribute(QStringLiteral("language"))));
    setWordlistSource(QUuid(element.attribute(QStringLiteral("wordlistsource"))));
    setWordlistEntry(QUuid(element.attribute(QStringLiteral("wordlistentry"))));
    return true;
}

// A null pointer or a node of another class fails the cast and compares unequal.
bool WCmlCC::localCompare(const WCmlNode *other, bool) const
{
    const WCmlCC *cc = dynamic_cast<const WCmlCC *>(other);
    return cc && sameFields(*cc);
}

void WCmlCC::saveHashData(WHashGenerator &generator, bool, bool) const
{
    const Values &v = values();
    generator.addString(v.conceptCode);
    generator.addString(v.pos);
    // The count marks where the tags end and the base word begins.
    generator.addInt(int(v.tags.size()));
    for (const QString &tag : v.tags)
        generator.addString(tag);
    generator.addString(v.baseWord);
    generator.addInt(int(m_language));
    generator.addUuid(v.wordlistSource);
    generator.addUuid(v.wordlistEntry);
}

size_t qHash(const WCmlCC &cc, size_t)
{
    // The fields equality compares, with Qt's own string hashes (a symbol
    // look-up hashes a concept for every word shown). The seed stays fixed,
    // so tables keyed on concepts keep one order from run to run.
    return qHashMulti(0, cc.conceptCode(), cc.pos(), cc.tags(), cc.baseWord(), int(cc.language()),
                      cc.wordlistSource(), cc.wordlistEntry());
}

namespace {
// One template for both kinds of stream keeps their field order the same; readForm() has to follow
// it step by step.
template <class S>
S &writeForm(S &stream, const WCmlCC &cc)
{
    stream << cc.conceptCode() << cc.pos();
    // Walked as the node's own list: a loop over the returned copy would
    // copy every tag first.
    const QStringList tags = cc.tags();
    stream << quint32(tags.size());
    for (const QString &tag : tags)
        stream << tag;
    stream << cc.baseWord();
    WCmlStream::writeRaw(stream, qint32(cc.language()));
    stream << cc.wordlistSource() << cc.wordlistEntry();
    return stream;
}
} // namespace

QDataStream &operator<<(QDataStream &stream, const WCmlCC &cc)
{
    return writeForm(stream, cc);
}

WCmlStreamWriter &operator<<(WCmlStreamWriter &stream, const WCmlCC &cc)
{
    return writeForm(stream, cc);
}

namespace {
// Reads into locals and changes the concept code only at the end, so a language value that is
// refused leaves it as it was.
template <class S>
S &readForm(S &stream, WCmlCC &cc)
{
    QString code, pos, base;
    QStringList tags;
    QUuid source, entry;
    stream >> code >> pos;
    // Read the tag list ourselves: a damaged count must not make us reserve
    // memory for it.
    quint32 count = 0;
    stream >> count;
    // With a count of 4,000,000,000 and two tags left in the data, two are added and the loop
    // stops at the end of the stream.
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok && !stream.atEnd(); ++i) {
        QString tag;
        stream >> tag;
        if (stream.status() == QDataStream::Ok)
            tags << tag;
    }
    stream >> base;
    const qint32 language = WCmlStream::readRaw(stream);
    stream >> source >> entry;
    if (!WCml::isLanguage(language)) {
        WCmlStream::markCorrupt(stream);
        return stream;
    }
    cc.setFields(std::move(code), std::move(pos), std::move(tags), std::move(base), WCml::Language(language), source,
                 entry);
    return stream;
}
} // namespace

QDataStream &operator>>(QDataStream &stream, WCmlCC &cc)
{
    return readForm(stream, cc);
}

WCmlStreamReader &operator>>(WCmlStreamReader &stream, WCmlCC &cc)
{
    return readForm(stream, cc);
}
