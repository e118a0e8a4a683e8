#pragma once
#include <QHash>
#include <QMutex>
#include <QPair>
#include <QStringList>

#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlCS.h"
#include "WCmlSymbol.h"
#include "WInternalSymboliser.h"
#include "WTokenizationResult.h"

// A symboliser over an in-memory concept table (a small symbol database for
// the tests), with the members of the Czech, Greek, Polish, Finnish and
// Hungarian rules opened up, and builders of senses, sentences of concept
// maps and candidate lists.
class WRulesFixture : public WInternalSymboliser
{
public:
    // One concept code of a test word: "code|pos|base|tag,tag".
    struct Word
    {
        QString text;
        QStringList codes;
    };

    void addConcept(const QString& word, const QString& code, WCml::Language language);

    using WInternalSymboliser::activeTagsForCzech;
    using WInternalSymboliser::activeTagsForFinnish;
    using WInternalSymboliser::activeTagsForGreek;
    using WInternalSymboliser::activeTagsForHungarian;
    using WInternalSymboliser::activeTagsForPolish;
    using WInternalSymboliser::checkLastPronounCzech;
    using WInternalSymboliser::checkLastPronounGreek;
    using WInternalSymboliser::clearUnusedTagsCzech;
    using WInternalSymboliser::clearUnusedTagsGreek;
    using WInternalSymboliser::clearUnusedTagsHungarian;
    using WInternalSymboliser::clearUnusedTagsPolish;
    using WInternalSymboliser::cmapModified;
    using WInternalSymboliser::dealSentenceIteratorCzech;
    using WInternalSymboliser::dealSentenceIteratorFinnish;
    using WInternalSymboliser::dealSentenceIteratorGreek;
    using WInternalSymboliser::dealSentenceIteratorHungarian;
    using WInternalSymboliser::dealSentenceIteratorPolish;
    using WInternalSymboliser::duplicateCMap;
    using WInternalSymboliser::fixTokenizedSenseCzech;
    using WInternalSymboliser::fixTokenizedSenseFinnish;
    using WInternalSymboliser::fixTokenizedSenseFinnishAdvance;
    using WInternalSymboliser::fixTokenizedSenseGreek;
    using WInternalSymboliser::fixTokenizedSensePolish;
    using WInternalSymboliser::modifyCCListCzech;
    using WInternalSymboliser::modifyCCListFinnish;
    using WInternalSymboliser::modifyCCListGreek;
    using WInternalSymboliser::modifyCCListPolish;
    using WInternalSymboliser::modifyTestForStarsHungarian;
    using WInternalSymboliser::postFilterSentence;
    using WInternalSymboliser::qualifySymbolCzech;
    using WInternalSymboliser::qualifySymbolFinnish;
    using WInternalSymboliser::qualifySymbolGreek;
    using WInternalSymboliser::qualifySymbolHungarian;
    using WInternalSymboliser::qualifySymbolPolish;

    static WTokenizedSense sense(const QString& root, const QString& pos,
                                 const QStringList& tags = QStringList());
    // "root|pos|tag,tag" in the same spelling as the concept codes.
    static QString spelled(const WTokenizedSense& sense);
    static WCmlCC cc(const QString& spec, WCml::Language language);
    static void build(const QList<Word>& words, WCml::Language language, WCmlCS& sentence);
    // One entry per element: its codes, each "code[tags]", or "#" for a
    // non-word.
    static QStringList summary(const WCmlContentElementList& list);
    // One morpheme's candidates from concept codes, with their senses'
    // roots and parts of speech when given.
    static CandidateLists candidates(const QStringList& codes, const QStringList& roots = QStringList(),
                                     const QStringList& pos = QStringList());
    static QStringList codesOf(const CandidateLists& lists, int morpheme = 0);
    // The nine picture parts of a symbol, "" where empty.
    static QStringList parts(const WCmlSymbol& symbol);

protected:
    WConceptList conceptsFromWord(const QString& word, WCml::Language language) override;
    WCmlSymbol cmlCCToSymbol(WCml::Language language, const WCmlCC& cc, WConcept::Symset symset,
                             const WSymboliserQualifierOptions& options) override;

private:
    QHash<QPair<QString, int>, WConceptList> m_concepts;
    QMutex m_mutex;
};

using WRulesWords = QList<WRulesFixture::Word>;
Q_DECLARE_METATYPE(WRulesWords)

// One call of a language's post-filter rule on a word of a built sentence:
// its result, whether it asked for the word's removal, and the sentence's
// concept codes afterwards.
struct WRulesVerdict
{
    int result = -1;
    bool dropped = false;
    QStringList after;
};
WRulesVerdict runPostFilterRule(WRulesFixture& symboliser, WCml::Language language, const WRulesWords& words,
                                int target);
// The duplicate decision for a one-word sentence after a rule result code:
// whether a copy was asked for, and the word's and the copy's first tags.
struct WRulesDuplicate
{
    bool added = false;
    QStringList wordTags;
    QStringList copyTags;
    QString copyCode;
};
WRulesDuplicate runDuplicate(WRulesFixture& symboliser, WCml::Language language, const WRulesFixture::Word& word,
                             int code);
