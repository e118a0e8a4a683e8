/*
 * Answers a symboliser's look-ups from tables that a test fills by hand, and logs each word asked
 * for so that the test can check what was looked up.
 */
#include "WRomanceSymboliser.h"

#include <QMutexLocker>

void WRomanceSymboliser::addConcept(const QString& word, const QString& code,
                                    WCml::Language language)
{
    WConceptList& list = m_concepts[qMakePair(word, int(language))];
    // The third argument is the list size before the append, so concepts added for one word and
    // language are numbered 0, 1, 2.
    list.append(WConcept(word, code, int(list.size()), WConcept::SymbolMap(), language, false,
                         QUuid(), QUuid()));
}

void WRomanceSymboliser::setRuleWord(const QString& key, const QString& word)
{
    m_words.insert(key, word);
}

QStringList WRomanceSymboliser::lookups() const
{
    QMutexLocker lock(&m_mutex);
    return m_lookups;
}

WConceptList WRomanceSymboliser::conceptsFromWord(const QString& word, WCml::Language language)
{
    QMutexLocker lock(&m_mutex);
    // Logged before the table is consulted, so a word that finds nothing is recorded too.
    m_lookups << word;
    return m_concepts.value(qMakePair(word, int(language)));
}

WCmlSymbol WRomanceSymboliser::cmlCCToSymbol(WCml::Language language, const WCmlCC& cc,
                                             WConcept::Symset symset,
                                             const WSymboliserQualifierOptions& options)
{
    WCmlSymbol symbol;
    symbol.setSymset(symset);
    symbol.setMain(cc.conceptCode());
    qualifySymbol(symbol, cc, language, options);
    return symbol;
}

QString WRomanceSymboliser::ruleWord(const QString& key) const
{
    return m_ownWords ? m_words.value(key) : WInternalSymboliser::ruleWord(key);
}

void WRomanceSymboliser::setKnownCodes(const QStringList& codes)
{
    // The flag is separate from the list so that an empty list means no code is held, not every
    // code.
    m_someCodesKnown = true;
    m_knownCodes = codes;
}

bool WRomanceSymboliser::conceptCodeKnown(const QString& code, WCml::Language)
{
    return !m_someCodesKnown || m_knownCodes.contains(code);
}
