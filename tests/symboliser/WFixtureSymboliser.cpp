/*
 * Answers concept look-ups from a hash keyed by word and language, which the test fills
 * beforehand, and logs each word asked. Only the log is guarded by the mutex, so concepts should
 * be added before look-ups start on another thread. The wordlist store reaches the symboliser
 * through the service registry.
 */
#include "WFixtureSymboliser.h"
#include "WServiceRegistry.h"

#include <QMutexLocker>

void WFixtureSymboliser::addConcept(const QString& word, const QString& code,
                                    WCml::Language language, bool morphOnly)
{
    // The first use of a key creates an empty list, so the size passed below numbers a word's
    // concepts 0, 1, 2 in the order added.
    WConceptList& list = m_concepts[qMakePair(word, int(language))];
    list.append(WConcept(word, code, int(list.size()), WConcept::SymbolMap(), language, morphOnly,
                         QUuid(), QUuid()));
}

QStringList WFixtureSymboliser::lookups() const
{
    QMutexLocker lock(&m_mutex);
    return m_lookups;
}

void WFixtureSymboliser::clearLookups()
{
    QMutexLocker lock(&m_mutex);
    m_lookups.clear();
}

WConceptList WFixtureSymboliser::conceptsFromWord(const QString& word, WCml::Language language)
{
    {
        QMutexLocker lock(&m_mutex);
        m_lookups << word;
    }
    return m_concepts.value(qMakePair(word, int(language)));
}

WCmlSymbol WFixtureSymboliser::cmlCCToSymbol(WCml::Language language, const WCmlCC& cc,
                                             WConcept::Symset symset,
                                             const WSymboliserQualifierOptions& options)
{
    WCmlSymbol symbol;
    if (cc.conceptCode().isEmpty())
        return symbol;
    symbol.setSymset(symset);
    // A code of 123 gives the main symbol 2\sym\123.emf.
    symbol.setMain(QStringLiteral("2\\sym\\") + cc.conceptCode() + QStringLiteral(".emf"));
    qualifySymbol(symbol, cc, language, options);
    return symbol;
}

void WFixtureSymboliser::setStore(WAbstractWordlistStore* store)
{
    // This has to come before the assignment, because m_store is the record of which store was
    // registered.
    WServiceRegistry::withdraw<WAbstractWordlistStore>(m_store);
    m_store = store;
    WServiceRegistry::provide<WAbstractWordlistStore>(m_store);
}

WFixtureSymboliser::~WFixtureSymboliser()
{
    WServiceRegistry::withdraw<WAbstractWordlistStore>(m_store);
}
