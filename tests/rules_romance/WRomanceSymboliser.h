#pragma once
#include <QHash>
#include <QMutex>
#include <QPair>
#include <QStringList>

#include "WCmlCC.h"
#include "WCmlSymbol.h"
#include "WInternalSymboliser.h"

// A symboliser over an in-memory concept table and rule-word table, for
// tests of the Romance rule members without the symbol databases or the
// installed string table. Its protected members are opened up.
class WRomanceSymboliser : public WInternalSymboliser
{
public:
    void addConcept(const QString& word, const QString& code, WCml::Language language);
    // Rule words: with useTable, only the words set here exist (a key not set
    // gives the empty word); without it, the installed table answers.
    void setRuleWord(const QString& key, const QString& word);
    void useOwnRuleWords(bool own) { m_ownWords = own; }
    QStringList lookups() const;
    // With a list set, only these concept codes count as held by the
    // database; without one, every code does.
    void setKnownCodes(const QStringList& codes);

    using WInternalSymboliser::activeTagsForFrench;
    using WInternalSymboliser::adjacentSentenceCMap;
    using WInternalSymboliser::clearUnusedTagsFrench;
    using WInternalSymboliser::cmapModifiedFrench;
    using WInternalSymboliser::dealSentenceIteratorFrench;
    using WInternalSymboliser::duplicateCMapFrench;
    using WInternalSymboliser::fixTokenizedSenseFrench;
    using WInternalSymboliser::modifyCCListFrench;
    using WInternalSymboliser::modifyTestForStarsFrench;
    using WInternalSymboliser::parseNounPhraseFrench;
    using WInternalSymboliser::postFilterSentence;
    using WInternalSymboliser::qualifySymbolFrench;
    using WInternalSymboliser::ruleWord;
    using WInternalSymboliser::modifyCCListItalian;
    using WInternalSymboliser::parseNounPhraseItalian;
    using WInternalSymboliser::modifyCCListPortuguese;
    using WInternalSymboliser::parseNounPhrasePortuguese;
    using WInternalSymboliser::dealSentenceIteratorPortuguese;
    using WInternalSymboliser::fixTokenizedSensePortuguese;
    using WInternalSymboliser::dealSentenceIteratorItalian;
    using WInternalSymboliser::fixTokenizedSenseItalian;
    using WInternalSymboliser::qualifySymbolItalian;
    using WInternalSymboliser::qualifySymbolPortuguese;
    using WInternalSymboliser::cmapModifiedRomanian;
    using WInternalSymboliser::duplicateCMapRomanian;
    using WInternalSymboliser::qualifySymbolRomanian;
    using WInternalSymboliser::activeTagsForSpanish;
    using WInternalSymboliser::cmapModifiedSpanish;
    using WInternalSymboliser::duplicateCMapSpanish;
    using WInternalSymboliser::clearUnusedTagsSpanish;
    using WInternalSymboliser::dealSentenceIteratorSpanish;
    using WInternalSymboliser::fixTokenizedSenseSpanish;
    using WInternalSymboliser::modifyCCListSpanish;
    using WInternalSymboliser::modifyTestForStarsSpanish;
    using WInternalSymboliser::qualifySymbolSpanish;

protected:
    WConceptList conceptsFromWord(const QString& word, WCml::Language language) override;
    WCmlSymbol cmlCCToSymbol(WCml::Language language, const WCmlCC& cc, WConcept::Symset symset,
                             const WSymboliserQualifierOptions& options) override;
    QString ruleWord(const QString& key) const override;
    bool conceptCodeKnown(const QString& code, WCml::Language language) override;

private:
    QHash<QPair<QString, int>, WConceptList> m_concepts;
    QHash<QString, QString> m_words;
    bool m_ownWords = false;
    bool m_someCodesKnown = false;
    QStringList m_knownCodes;
    mutable QMutex m_mutex;
    QStringList m_lookups;
};
