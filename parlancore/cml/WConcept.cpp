/*
 * Holds a word with its concept code, weight, language and symbols, the latter looked up by symbol
 * set and then by position. Ordering and equality use the word and weight alone, so concepts with
 * different codes can compare equal. Symbol set names are converted through Qt's enum meta-data,
 * without a table kept by hand.
 */
#include "WConcept.h"

#include <QMetaEnum>

WConcept::WConcept(const QString &word, const QString &conceptCode, int weight,
                   const SymbolMap &symbols, WCml::Language language, bool morphOnly,
                   const QUuid &wordlistSource, const QUuid &wordlistEntry)
    : m_weight(weight),
      m_language(language),
      m_morphOnly(morphOnly),
      m_conceptCode(conceptCode),
      m_word(word),
      m_symbols(symbols),
      m_wordlistSource(wordlistSource),
      m_wordlistEntry(wordlistEntry)
{
}

// Copies through the assignment, so a new member has to be added there to be copied at all.
WConcept::WConcept(const WConcept &other)
{
    WConcept::operator=(other);
}

WConcept &WConcept::operator=(const WConcept &other)
{
    if (this == &other)
        return *this;
    m_conceptCode = other.m_conceptCode;
    m_word = other.m_word;
    m_symbols = other.m_symbols;
    m_weight = other.m_weight;
    m_language = other.m_language;
    m_morphOnly = other.m_morphOnly;
    m_wordlistSource = other.m_wordlistSource;
    m_wordlistEntry = other.m_wordlistEntry;
    return *this;
}

// Orders by word first, then the lower weight: "cat" with 1 comes before "cat" with 2, and both
// before "dog".
bool WConcept::operator<(const WConcept &other) const
{
    if (m_word != other.m_word)
        return m_word < other.m_word;
    return m_weight < other.m_weight;
}

bool WConcept::operator>(const WConcept &other) const
{
    if (m_word != other.m_word)
        return other.m_word < m_word;
    return m_weight > other.m_weight;
}

bool WConcept::operator==(const WConcept &other) const
{
    return m_word == other.m_word && m_weight == other.m_weight;
}

QString WConcept::symbol(Symset symset, SymbolPosition position) const
{
    const auto set = m_symbols.constFind(symset);
    if (set == m_symbols.constEnd())
        return QString();
    // A position the set lacks gives a default value, just as an unknown set does above.
    return set->value(position);
}

QList<WConcept::Symset> WConcept::symsets() const
{
    return m_symbols.keys();
}

WConcept::Symset WConcept::symsetFromString(const QString &text)
{
    // Every name symsetToString produces must read back as its own set;
    // anything else is a user set.
    const QString lower = text.toLower();
    const QMetaEnum meta = QMetaEnum::fromType<Symset>();
    for (int i = 0; i < meta.keyCount(); ++i) {
        // Both sides are lower-cased, so case does not matter.
        if (lower == QString::fromLatin1(meta.key(i)).toLower())
            return Symset(meta.value(i));
    }
    return User;
}

QString WConcept::symsetToString(Symset symset)
{
    const char *key = QMetaEnum::fromType<Symset>().valueToKey(int(symset));
    // A number that is no enum value has no key and gives an empty name, which reads back as User.
    return key ? QString::fromLatin1(key).toLower() : QString();
}

// The meta-object code of this class, compiled with it.
#include "moc_WConcept.cpp"
