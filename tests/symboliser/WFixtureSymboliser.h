#pragma once
#include <QHash>
#include <QList>
#include <QPair>
#include <QStringList>

#include "WCmlCC.h"
#include "WCmlSymbol.h"
#include "WInternalSymboliser.h"

// A symboliser over an in-memory concept table, for tests of the pipeline
// without the symbol databases. Its protected steps are opened up.
class WFixtureSymboliser : public WInternalSymboliser
{
public:
    // Adds a concept for a look-up text in one language.
    void addConcept(const QString& word, const QString& code,
                    WCml::Language language = WCml::English_UK, bool morphOnly = false);
    // Words asked of conceptsFromWord, in order.
    QStringList lookups() const;
    void clearLookups();
    // Provides the store to the registry, where the symboliser finds its
    // wordlists, until another one is set or the fixture goes.
    void setStore(WAbstractWordlistStore* store);
    ~WFixtureSymboliser() override;

    using WInternalSymboliser::activeTagsForLanguage;
    using WInternalSymboliser::adjacentSentenceCMap;
    using WInternalSymboliser::alternativesForWord;
    using WInternalSymboliser::checkLists;
    using WInternalSymboliser::cmapModifiedEnglish;
    using WInternalSymboliser::containerListForContentElement;
    using WInternalSymboliser::duplicateCMap;
    using WInternalSymboliser::elementFromIndex;
    using WInternalSymboliser::insertCMap;
    using WInternalSymboliser::modifyTestForStarsDutch;
    using WInternalSymboliser::modifyTestForStarsEnglish;
    using WInternalSymboliser::modifyTestForStarsGerman;
    using WInternalSymboliser::modifyTestForStarsItalian;
    using WInternalSymboliser::modifyTestForStarsSpanish;
    using WInternalSymboliser::parseNounPhrase;
    using WInternalSymboliser::parseNounPhraseEnglish;
    using WInternalSymboliser::parseNounPhraseOther;
    using WInternalSymboliser::postFilterSentence;
    using WInternalSymboliser::removeCMap;
    using WInternalSymboliser::shouldRemoveSingular;
    using WInternalSymboliser::symbolsFromWordlist;
    using WInternalSymboliser::tokenizedTextToCML;
    using WInternalSymboliser::wordlistLookup;

protected:
    WConceptList conceptsFromWord(const QString& word, WCml::Language language) override;
    WCmlSymbol cmlCCToSymbol(WCml::Language language, const WCmlCC& cc, WConcept::Symset symset,
                             const WSymboliserQualifierOptions& options) override;

private:
    QHash<QPair<QString, int>, WConceptList> m_concepts;
    mutable QMutex m_mutex;
    QStringList m_lookups;
    WAbstractWordlistStore* m_store = nullptr;
};
