#pragma once
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVarLengthArray>

#include <atomic>
#include <memory>
#include <mutex>

#include "WAbstractSymboliser.h"
#include "WCml.h"
#include "WCmlChildObjectList.h"
#include "WConcept.h"
#include "WObjectPool.h"
#include "WSymboliserCredentials.h"
#include "WSymboliserParseOptions.h"
#include "WSymboliserQualifierOptions.h"
#include "WSymboliserRenderOptions.h"
#include "WSymbolQualifier.h"
#include "WSymboliserWordlistOptions.h"
#include "WTokenizationResult.h"

class WFixedExpressions;
class WCmlAltList;
class WCmlCAlt;
class WCmlCC;
class WCmlCMap;
class WCmlCS;
class WCmlContentElement;
class WCmlContentElementList;
class WCmlSymbol;
class WAbstractWordlistStore;
class WTokenizer;
class WXeldaApplicationContext;

// The in-process symboliser: text becomes CML (paragraphs, sentences, words
// with concept codes and alternatives) through the linguistic kit, the
// request's wordlists and a concept store; concept codes become symbols.
// Where concepts come from is left to the subclasses (conceptsFromWord and
// cmlCCToSymbol).
//
// Every interface operation may run on many threads at once: each call takes
// its own tokenizer from the pool and works on its own data. The per-language
// active tag sets are filled once, safely, on first use.
class WInternalSymboliser : public QObject, public WAbstractSymboliser, public WSymbolQualifier
{
    Q_OBJECT
public:
    // One candidate of one morpheme: the sense that produced the concept.
    using Candidate = QPair<WTokenizedSense, WConcept>;
    using CandidateList = QList<Candidate>;
    using CandidateLists = QList<CandidateList>;
    using SentenceIterator = QList<WTokenizedSentence>::iterator;

    // The wordlist uuid under which the request's own custom entries go.
    static const QUuid& customWordlistUuid();
    // Plural qualifier picture that the language rules set and reset.
    static QString pluralQualifierPath();

    // Bounds that keep one hostile request from exhausting the process: the
    // number of alternatives built from the combinations of one word's
    // candidates, and the number of look-ups one noun phrase may cost.
    static constexpr int kMaxWordCombinations = 64;
    static constexpr int kMaxNounPhraseLookups = 256;
    // Largest HTML page, in characters, that the HTML entry points read.
    static constexpr int kMaxHtmlChars = 5 * 1024 * 1024;

    WInternalSymboliser();
    ~WInternalSymboliser() override;

    // WAbstractSymboliser
    bool initialize() override;
    void uninitialize() override;
    bool textToCML(const WSymboliserCredentials& credentials,
                   const WSymboliserParseOptions& parseOptions,
                   const WSymboliserWordlistOptions& wordlistOptions, const QString& text,
                   WCml& cml, QString& error) override;
    bool conceptToSymbol(const WSymboliserCredentials& credentials,
                         const WSymboliserRenderOptions& renderOptions,
                         WAbstractSymboliser::ImagePathFormat pathFormat,
                         const WSymboliserWordlistOptions& wordlistOptions,
                         const WCmlChildObjectList<WCmlCC>& concepts,
                         QList<WCmlChildObjectList<WCmlSymbol>>& symbols, QString& error) override;
    bool htmlToSimpleXHTML(const WSymboliserCredentials& credentials, const QString& html,
                           const QUrl& baseUrl, QString& xhtml, QString& error) override;
    bool htmlToSimpleXHTML(const WSymboliserCredentials& credentials, const QUrl& url,
                           QString& xhtml, QString& error) override;
    bool htmlToCML(const WSymboliserCredentials& credentials,
                   const WSymboliserParseOptions& parseOptions,
                   const WSymboliserWordlistOptions& wordlistOptions, const QString& html,
                   const QUrl& baseUrl, WCml& cml, QString& error) override;
    bool htmlToCML(const WSymboliserCredentials& credentials,
                   const WSymboliserParseOptions& parseOptions,
                   const WSymboliserWordlistOptions& wordlistOptions, const QUrl& url, WCml& cml,
                   QString& error) override;
    bool cmlToXHTML(const WSymboliserCredentials& credentials,
                    const WSymboliserRenderOptions& renderOptions,
                    const WSymboliserWordlistOptions& wordlistOptions, const WCml& cml,
                    WAbstractSymboliser::XHTMLOutputFormat format, QString& xhtml,
                    QString& error) override;
    bool testXelda(const WSymboliserCredentials& credentials,
                   const WSymboliserParseOptions& parseOptions, const QString& text,
                   QString& dump, QString& error) override;

    // Called back by the concept stores while they build a symbol.
    void qualifySymbol(WCmlSymbol& symbol, const WCmlCC& cc, WCml::Language language,
                       const WSymboliserQualifierOptions& options) override;

    // Replaces every alternatives list of the document by its flattened form.
    static void flattenCml(WCml& cml);
    static void flattenSentenceCml(WCmlCS& sentence);

    // Symbol picture addresses. The server's base address ends in "/".
    static QString symbolServerBase();
    static void setSymbolServerBase(const QString& base);
    void updateSymbolPaths(const WSymboliserCredentials& credentials,
                           const WSymboliserRenderOptions& renderOptions, WCmlSymbol& symbol,
                           WAbstractSymboliser::ImagePathFormat format) const;
    QString updatedSymbolPath(const QString& path, const WSymboliserCredentials& credentials,
                              const WSymboliserRenderOptions& renderOptions,
                              WAbstractSymboliser::ImagePathFormat format, int size) const;

    // Number of tokenizers made so far (every one is kept for reuse).
    int tokenizerCount() const;

    // Text helpers of the word rules: the trailing run of . , ! ? : ; split off.
    QString extractPunctuation(QString text, QString& punctuation) const;
    QString removePunctuation(QString text) const;

protected:
    // Virtual operations of the pipeline, in this order.
    virtual bool tokenizedTextToCML(WCml& cml, WTokenizationResult& result,
                                    const WSymboliserCredentials& credentials,
                                    const WSymboliserWordlistOptions& wordlistOptions,
                                    bool generateBlankAlternatives, bool allowRecursiveAltlists);
    virtual WConceptList parseNounPhrase(QList<WTokenizedWord*>& words, QStringList& strings,
                                         WCml::Language language);
    virtual QList<WCmlCAlt> alternativesForWord(const WTokenizedWord& word,
                                                const QStringList& sentencePos,
                                                const QList<QStringList>& sentenceTags,
                                                int wordIndex, WCml::Language language,
                                                const WSymboliserCredentials& credentials,
                                                const WSymboliserWordlistOptions& wordlistOptions,
                                                bool generateBlankAlternatives);
    // (qualifySymbol is public: the concept stores call it.)
    virtual void postFilterSentence(WCml::Language language, WCmlCS& sentence);
    virtual WConceptList conceptsFromWord(const QString& word, WCml::Language language) = 0;
    // The language's fixed expressions whose words show no picture; none by
    // default.
    virtual const WFixedExpressions* fixedExpressions(WCml::Language language);
    // For each word of a sentence, whether a fixed expression leaves it
    // without a picture (empty when the language has none).
    QList<bool> wordsWithoutPicture(const QList<WTokenizedWord>& words, const QStringList& sentencePos,
                                    const QList<QStringList>& sentenceTags, WCml::Language language);
    // Marks the verb of each English unit of the analyser that is named by
    // its verb alone but holds a noun or adjective ("take responsibility",
    // "pay attention", "are ready"): it means what that word says, so the
    // unit is read word by word and its verb shows no picture.
    static void markLightVerbUnits(const QList<WTokenizedWord>& words, const QStringList& sentencePos,
                                   QList<bool>& withoutPicture);
    // The concepts conceptsFromWord gives, in its order, as pointers valid
    // until the holder is used again or destroyed. By default they point
    // into the holder's own copy; a subclass whose concepts outlive the
    // request hands out its own without copying them.
    struct ConceptsFound
    {
        WConceptList owned;
        QVarLengthArray<const WConcept*, 16> refs;
    };
    virtual void conceptsOfWord(const QString& word, WCml::Language language, ConceptsFound& found);
    static bool isEnglish(WCml::Language language);
    // The concepts of an English word the analyser does not know, by the
    // forms it may be made from ("sprayed": spray); none found leaves the
    // holder as it was.
    void englishUnknownWord(const QString& word, ConceptsFound& found);

    virtual WCmlSymbol cmlCCToSymbol(WCml::Language language, const WCmlCC& cc,
                                     WConcept::Symset symset,
                                     const WSymboliserQualifierOptions& options) = 0;
    virtual WConceptList wordlistLookup(const WSymboliserCredentials& credentials,
                                        const QString& text,
                                        const WSymboliserWordlistOptions& wordlistOptions);
    virtual QList<WCmlSymbol> symbolsFromWordlist(const WSymboliserCredentials& credentials,
                                                  const WCmlCC& cc,
                                                  const WSymboliserWordlistOptions& wordlistOptions);
    virtual WConceptList parseNounPhraseOther(QList<WTokenizedWord*>& words, QStringList& strings,
                                              WCml::Language language, bool lastOccurrence);

    // Per-language rule operations (virtual).
    virtual void qualifySymbolCzech(WCmlSymbol& symbol, const WCmlCC& cc,
                                    const WSymboliserQualifierOptions& options);
    virtual bool fixTokenizedSenseCzech(WTokenizedSense& sense, QString morphemeText,
                                        QString inputText, QString particle, bool flag) const;
    virtual void qualifySymbolDanish(WCmlSymbol& symbol, const WCmlCC& cc,
                                     const WSymboliserQualifierOptions& options);
    virtual bool fixTokenizedSenseDanish(WTokenizedSense& sense, QString morphemeText,
                                         QString inputText, QString particle, bool flag) const;
    virtual void qualifySymbolDutch(WCmlSymbol& symbol, const WCmlCC& cc,
                                    const WSymboliserQualifierOptions& options);
    virtual bool fixTokenizedSenseDutch(WTokenizedSense& sense, QString morphemeText,
                                        QString inputText, QString particle, bool flag) const;
    virtual bool fixTokenizedSenseDutchAdvance(WTokenizedSense& sense, QString morphemeText,
                                               QString inputText, QString particle,
                                               bool flag) const;
    virtual WConceptList parseNounPhraseDutch(QList<WTokenizedWord*>& words, QStringList& strings,
                                              WCml::Language language, bool flag);
    virtual void qualifySymbolEnglish(WCmlSymbol& symbol, const WCmlCC& cc,
                                      const WSymboliserQualifierOptions& options);
    virtual bool fixTokenizedSenseEnglish(WTokenizedSense& sense, QString morphemeText,
                                          QString inputText, QString particle, bool flag) const;
    virtual WConceptList parseNounPhraseEnglish(QList<WTokenizedWord*>& words,
                                                QStringList& strings, WCml::Language language);
    virtual void qualifySymbolFinnish(WCmlSymbol& symbol, const WCmlCC& cc,
                                      const WSymboliserQualifierOptions& options);
    virtual bool fixTokenizedSenseFinnish(WTokenizedSense& sense, QString morphemeText,
                                          QString inputText, QString particle, bool flag) const;
    virtual bool fixTokenizedSenseFinnishAdvance(WTokenizedSense& sense, QString morphemeText,
                                                 QString inputText, QString particle,
                                                 bool flag) const;
    virtual void qualifySymbolFrench(WCmlSymbol& symbol, const WCmlCC& cc,
                                     const WSymboliserQualifierOptions& options);
    virtual bool fixTokenizedSenseFrench(WTokenizedSense& sense, QString morphemeText,
                                         QString inputText, QString particle, bool flag) const;
    virtual WConceptList parseNounPhraseFrench(QList<WTokenizedWord*>& words, QStringList& strings,
                                               WCml::Language language);
    virtual void qualifySymbolGerman(WCmlSymbol& symbol, const WCmlCC& cc,
                                     const WSymboliserQualifierOptions& options);
    virtual bool fixTokenizedSenseGerman(WTokenizedSense& sense, QString morphemeText,
                                         QString inputText, QString particle, bool flag) const;
    virtual void qualifySymbolGreek(WCmlSymbol& symbol, const WCmlCC& cc,
                                    const WSymboliserQualifierOptions& options);
    virtual bool fixTokenizedSenseGreek(WTokenizedSense& sense, QString morphemeText,
                                        QString inputText, QString particle, bool flag) const;
    virtual void qualifySymbolHungarian(WCmlSymbol& symbol, const WCmlCC& cc,
                                        const WSymboliserQualifierOptions& options);
    virtual bool fixTokenizedSenseHungarian(WTokenizedSense& sense, QString morphemeText,
                                            QString inputText, QString particle, bool flag) const;
    virtual void qualifySymbolItalian(WCmlSymbol& symbol, const WCmlCC& cc,
                                      const WSymboliserQualifierOptions& options);
    virtual bool fixTokenizedSenseItalian(WTokenizedSense& sense, QString morphemeText,
                                          QString inputText, QString particle, bool flag) const;
    virtual void qualifySymbolNorwegian(WCmlSymbol& symbol, const WCmlCC& cc,
                                        const WSymboliserQualifierOptions& options);
    virtual bool fixTokenizedSenseNorwegian(WTokenizedSense& sense, QString morphemeText,
                                            QString inputText, QString particle, bool flag) const;
    virtual bool fixTokenizedSenseNorwegianAdvance(WTokenizedSense& sense, QString morphemeText,
                                                   QString inputText, QString particle,
                                                   bool flag) const;
    virtual void qualifySymbolPolish(WCmlSymbol& symbol, const WCmlCC& cc,
                                     const WSymboliserQualifierOptions& options);
    virtual bool fixTokenizedSensePolish(WTokenizedSense& sense, QString morphemeText,
                                         QString inputText, QString particle, bool flag) const;
    virtual void qualifySymbolPortuguese(WCmlSymbol& symbol, const WCmlCC& cc,
                                         const WSymboliserQualifierOptions& options);
    virtual WConceptList parseNounPhrasePortuguese(QList<WTokenizedWord*>& words,
                                                   QStringList& strings, WCml::Language language,
                                                   bool flag);
    virtual bool fixTokenizedSensePortuguese(WTokenizedSense& sense, QString morphemeText,
                                             QString inputText, QString particle, bool flag) const;
    virtual void qualifySymbolSpanish(WCmlSymbol& symbol, const WCmlCC& cc,
                                      const WSymboliserQualifierOptions& options);
    virtual bool fixTokenizedSenseSpanish(WTokenizedSense& sense, QString morphemeText,
                                          QString inputText, QString particle, bool flag) const;
    virtual void qualifySymbolSwedish(WCmlSymbol& symbol, const WCmlCC& cc,
                                      const WSymboliserQualifierOptions& options);
    virtual bool fixTokenizedSenseSwedish(WTokenizedSense& sense, QString morphemeText,
                                          QString inputText, QString particle, bool flag) const;
    virtual void qualifySymbolRomanian(WCmlSymbol& symbol, const WCmlCC& cc,
                                       const WSymboliserQualifierOptions& options);

    // The process's wordlist store (WServiceRegistry's), fetched afresh for
    // every request; null without one.
    WAbstractWordlistStore* wordlistStore() const;

    // Non-virtual noun-phrase rules.
    WConceptList parseNounPhraseItalian(QList<WTokenizedWord*>& words, QStringList& strings,
                                        WCml::Language language, bool flag);
    WConceptList parseNounPhraseSpanish(QList<WTokenizedWord*>& words, QStringList& strings,
                                        WCml::Language language, bool flag);

    // The generic noun-phrase search.
    bool checkLists(const QList<QStringList>& lists, const QString& prefix, WConceptList& result,
                    WCml::Language language);
    bool checkFunc(const QString& text, WConceptList& result, WCml::Language language);

    // Tokenizer pool.
    WTokenizer* acquireTokenizer();
    void releaseTokenizer(WTokenizer* tokenizer);
    static WTokenizer* newTokenizer();
    static void deleteTokenizer(WTokenizer* tokenizer);

    // The sentence pass of a language.
    void dealSentence(WCml::Language language, SentenceIterator sentence, const QString& text);

    // Post-filter walk and its helpers; a path addresses one content element
    // of a sentence through alternatives lists and links.
    void postFilterElementList(WCml::Language language, const QList<int>& path,
                               WCmlContentElementList& list, int* state,
                               const QStringList& codesToRemove);
    int cmapModified(const QList<int>& path, WCmlContentElementList& list, WCmlCMap* word,
                     WCmlCMap** verdict, WCml::Language language, int* state);
    bool duplicateCMap(const QList<int>& path, WCmlContentElementList& list, WCmlCMap* word,
                       WCmlCMap* copy, WCml::Language language, int code);
    void insertCMap(WCmlContentElementList& list, const QList<int>& path, WCmlCMap* word);
    void removeCMap(WCmlContentElementList& list, const QList<int>& path);
    WCmlContentElement* elementFromIndex(WCmlContentElementList& list,
                                         const QList<int>& path) const;
    WCmlContentElement* getParentContentElement(WCmlContentElementList& list,
                                                const QList<int>& path) const;
    WCmlContentElementList* containerListForContentElement(WCmlContentElementList& list,
                                                           const QList<int>& path) const;
    void adjacentSentenceCMap(const QList<int>& start, WCmlContentElementList& list,
                              WCmlCMap** found, QList<int>& foundPath, int direction) const;
    const QSet<QString>& activeTagsForLanguage(WCml::Language language) const;
    bool shouldRemoveSingular(const QStringList& tags, WCml::Language language) const;

    // Sentence passes.
    void dealSentenceIteratorEnglish(SentenceIterator sentence, const QString& text);
    void dealSentenceIteratorFinnish(SentenceIterator sentence, const QString& text);
    void dealSentenceIteratorFrench(SentenceIterator sentence, const QString& text);
    void dealSentenceIteratorGerman(SentenceIterator sentence, const QString& text);
    void dealSentenceIteratorGreek(SentenceIterator sentence, const QString& text);
    void dealSentenceIteratorItalian(SentenceIterator sentence, const QString& text);
    void dealSentenceIteratorSpanish(SentenceIterator sentence, const QString& text);
    void dealSentenceIteratorSwedish(SentenceIterator sentence, const QString& text);
    void dealSentenceIteratorDanish(SentenceIterator sentence, const QString& text);
    void dealSentenceIteratorDutch(SentenceIterator sentence, const QString& text);
    void dealSentenceIteratorNorwegian(SentenceIterator sentence, const QString& text,
                                       WCml::Language language);
    void dealSentenceIteratorPortuguese(SentenceIterator sentence, const QString& text);
    void dealSentenceIteratorCzech(SentenceIterator sentence, const QString& text);
    void dealSentenceIteratorPolish(SentenceIterator sentence, const QString& text);
    void dealSentenceIteratorHungarian(SentenceIterator sentence, const QString& text);

    // Look-up text rewrites.
    void modifyTestForStarsEnglish(QString& text, const WTokenizedWord& word) const;
    void modifyTestForStarsFinnish(QString& text, const WTokenizedWord& word) const;
    void modifyTestForStarsFrench(QString& text, const WTokenizedWord& word) const;
    void modifyTestForStarsGerman(QString& text, const WTokenizedWord& word) const;
    void modifyTestForStarsGreek(QString& text, const WTokenizedWord& word) const;
    void modifyTestForStarsItalian(QString& text, const WTokenizedWord& word) const;
    void modifyTestForStarsSpanish(QString& text, const WTokenizedWord& word) const;
    void modifyTestForStarsSwedish(QString& text, const WTokenizedWord& word) const;
    void modifyTestForStarsDanish(QString& text, const WTokenizedWord& word) const;
    void modifyTestForStarsDutch(QString& text, const WTokenizedWord& word) const;
    void modifyTestForStarsNorwegian(QString& text, const WTokenizedWord& word) const;
    void modifyTestForStarsPortuguese(QString& text, const WTokenizedWord& word) const;
    void modifyTestForStarsCzech(QString& text, const WTokenizedWord& word) const;
    void modifyTestForStarsPolish(QString& text, const WTokenizedWord& word) const;
    void modifyTestForStarsHungarian(QString& text, const WTokenizedWord& word) const;

    // Candidate re-ranking.
    void modifyCCListEnglish(CandidateLists& lists, const QStringList& pos, int index);
    void modifyCCListFinnish(CandidateLists& lists, const QStringList& pos, int index);
    void modifyCCListFrench(CandidateLists& lists, const QStringList& pos, int index);
    void modifyCCListGerman(CandidateLists& lists, const QStringList& pos, int index);
    void modifyCCListGreek(CandidateLists& lists, const QStringList& pos, int index);
    void modifyCCListItalian(CandidateLists& lists, const QStringList& pos, int index);
    void modifyCCListSpanish(CandidateLists& lists, const QStringList& pos, int index);
    void modifyCCListSwedish(CandidateLists& lists, const QStringList& pos, int index);
    void modifyCCListDanish(CandidateLists& lists, const QStringList& pos, int index);
    void modifyCCListDutch(CandidateLists& lists, const QStringList& pos, int index);
    void modifyCCListNorwegian(CandidateLists& lists, const QStringList& pos, int index);
    void modifyCCListPortuguese(CandidateLists& lists, const QStringList& pos, int index);
    void modifyCCListCzech(CandidateLists& lists, const QStringList& pos, int index);
    void modifyCCListPolish(CandidateLists& lists, const QStringList& pos, int index);

    // Active tag sets and tag pruning.
    const QSet<QString>& activeTagsForEnglish() const;
    const QSet<QString>& activeTagsForFinnish() const;
    const QSet<QString>& activeTagsForFrench() const;
    const QSet<QString>& activeTagsForGerman() const;
    const QSet<QString>& activeTagsForGreek() const;
    const QSet<QString>& activeTagsForItalian() const;
    const QSet<QString>& activeTagsForSpanish() const;
    const QSet<QString>& activeTagsForSwedish() const;
    const QSet<QString>& activeTagsForDanish() const;
    const QSet<QString>& activeTagsForDutch() const;
    const QSet<QString>& activeTagsForNorwegian() const;
    const QSet<QString>& activeTagsForPortuguese() const;
    const QSet<QString>& activeTagsForCzech() const;
    const QSet<QString>& activeTagsForPolish() const;
    const QSet<QString>& activeTagsForHungarian() const;
    void clearUnusedTagsEnglish(QStringList& tags) const;
    void clearUnusedTagsGerman(QStringList& tags) const;
    void clearUnusedTagsDanish(QStringList& tags) const;
    void clearUnusedTagsDutch(QStringList& tags) const;
    void clearUnusedTagsNorwegian(QStringList& tags) const;
    void clearUnusedTagsSwedish(QStringList& tags) const;

    // Steps of the Germanic rules that several of their members share.
    bool splitCompoundSwedish(WTokenizedWord& word);
    int chooseHomographSwedish(const QList<int>& path, WCmlContentElementList& list,
                               WCmlCMap* word, WCmlCMap** verdict, int* state);
    bool splitCompoundDanish(WTokenizedWord& word);
    void compoundRuleDutch(WTokenizedWord& word, bool& handled);
    bool splitCompoundNorwegian(WTokenizedWord& word, WCml::Language language);
    // The country of a nationality word (lower-cased first), or the empty
    // text: "spaniard" gives "Spain" as a person, "spanish" as an adjective.
    static void containsOverseasPersonEnglish(QString& text);
    static void containsOverseasAdjectiveEnglish(QString& text);

    // Helpers of the Czech, Greek, Polish, Finnish and Hungarian rules.
    void clearUnusedTagsCzech(QStringList& tags) const;
    void clearUnusedTagsGreek(QStringList& tags) const;
    void clearUnusedTagsPolish(QStringList& tags) const;
    void clearUnusedTagsFinnish(QStringList& tags) const;
    void clearUnusedTagsHungarian(QStringList& tags) const;
    bool dealWithPluralPronounsCzech(WCmlCMap* word);
    bool dealWithBambinaCzech(WCmlCMap* word);
    int checkLastPronounCzech(WCmlCMap* word, QStringList previousTags);
    int checkLastPronounGreek(WCmlCMap* word, QStringList previousTags);
    int checkLastPronounPolish(WCmlCMap* word, WCmlCMap* previous);
    int checkLastPronounFinnish(WCmlCMap* previous, WCmlCMap* word);
    bool splitCompoundFinnish(WTokenizedWord& word);

    // Word post-filters.
    int cmapModifiedEnglish(const QList<int>& path, WCmlContentElementList& list, WCmlCMap* word,
                            WCmlCMap** verdict, int* state);
    int cmapModifiedFinnish(const QList<int>& path, WCmlContentElementList& list, WCmlCMap* word,
                            WCmlCMap** verdict, int* state);
    int cmapModifiedFrench(const QList<int>& path, WCmlContentElementList& list, WCmlCMap* word,
                           WCmlCMap** verdict, int* state);
    int cmapModifiedGerman(const QList<int>& path, WCmlContentElementList& list, WCmlCMap* word,
                           WCmlCMap** verdict, int* state);
    int cmapModifiedGreek(const QList<int>& path, WCmlContentElementList& list, WCmlCMap* word,
                          WCmlCMap** verdict, int* state);
    int cmapModifiedItalian(const QList<int>& path, WCmlContentElementList& list, WCmlCMap* word,
                            WCmlCMap** verdict, int* state);
    int cmapModifiedSpanish(const QList<int>& path, WCmlContentElementList& list, WCmlCMap* word,
                            WCmlCMap** verdict, int* state);
    int cmapModifiedSwedish(const QList<int>& path, WCmlContentElementList& list, WCmlCMap* word,
                            WCmlCMap** verdict, int* state);
    int cmapModifiedDanish(const QList<int>& path, WCmlContentElementList& list, WCmlCMap* word,
                           WCmlCMap** verdict, int* state);
    int cmapModifiedDutch(const QList<int>& path, WCmlContentElementList& list, WCmlCMap* word,
                          WCmlCMap** verdict, int* state);
    int cmapModifiedNorwegian(const QList<int>& path, WCmlContentElementList& list,
                              WCmlCMap* word, WCmlCMap** verdict, int* state);
    int cmapModifiedPortuguese(const QList<int>& path, WCmlContentElementList& list,
                               WCmlCMap* word, WCmlCMap** verdict, int* state);
    int cmapModifiedCzech(const QList<int>& path, WCmlContentElementList& list, WCmlCMap* word,
                          WCmlCMap** verdict, int* state);
    int cmapModifiedPolish(const QList<int>& path, WCmlContentElementList& list, WCmlCMap* word,
                           WCmlCMap** verdict, int* state);
    int cmapModifiedHungarian(const QList<int>& path, WCmlContentElementList& list,
                              WCmlCMap* word, WCmlCMap** verdict, int* state);
    int cmapModifiedRomanian(const QList<int>& path, WCmlContentElementList& list, WCmlCMap* word,
                             WCmlCMap** verdict, int* state);

    // Word duplication.
    bool duplicateCMapEnglish(const QList<int>& path, WCmlContentElementList& list,
                              WCmlCMap* word, WCmlCMap* copy, int code);
    bool duplicateCMapFinnish(const QList<int>& path, WCmlContentElementList& list,
                              WCmlCMap* word, WCmlCMap* copy, int code);
    bool duplicateCMapFrench(const QList<int>& path, WCmlContentElementList& list, WCmlCMap* word,
                             WCmlCMap* copy, int code);
    bool duplicateCMapGerman(const QList<int>& path, WCmlContentElementList& list, WCmlCMap* word,
                             WCmlCMap* copy, int code);
    bool duplicateCMapGreek(const QList<int>& path, WCmlContentElementList& list, WCmlCMap* word,
                            WCmlCMap* copy, int code);
    bool duplicateCMapItalian(const QList<int>& path, WCmlContentElementList& list,
                              WCmlCMap* word, WCmlCMap* copy, int code);
    bool duplicateCMapSpanish(const QList<int>& path, WCmlContentElementList& list,
                              WCmlCMap* word, WCmlCMap* copy, int code);
    bool duplicateCMapSwedish(const QList<int>& path, WCmlContentElementList& list,
                              WCmlCMap* word, WCmlCMap* copy, int code);
    bool duplicateCMapDanish(const QList<int>& path, WCmlContentElementList& list, WCmlCMap* word,
                             WCmlCMap* copy, int code);
    bool duplicateCMapDutch(const QList<int>& path, WCmlContentElementList& list, WCmlCMap* word,
                            WCmlCMap* copy, int code);
    bool duplicateCMapNorwegian(const QList<int>& path, WCmlContentElementList& list,
                                WCmlCMap* word, WCmlCMap* copy, int code);
    bool duplicateCMapPortuguese(const QList<int>& path, WCmlContentElementList& list,
                                 WCmlCMap* word, WCmlCMap* copy, int code);
    bool duplicateCMapCzech(const QList<int>& path, WCmlContentElementList& list, WCmlCMap* word,
                            WCmlCMap* copy, int code);
    bool duplicateCMapPolish(const QList<int>& path, WCmlContentElementList& list, WCmlCMap* word,
                             WCmlCMap* copy, int code);
    bool duplicateCMapHungarian(const QList<int>& path, WCmlContentElementList& list,
                                WCmlCMap* word, WCmlCMap* copy, int code);
    bool duplicateCMapRomanian(const QList<int>& path, WCmlContentElementList& list,
                               WCmlCMap* word, WCmlCMap* copy, int code);

    // Singular removal tests.
    bool shouldRemoveSingularEnglish(const QStringList& tags) const;
    bool shouldRemoveSingularFinnish(const QStringList& tags) const;
    bool shouldRemoveSingularFrench(const QStringList& tags) const;
    bool shouldRemoveSingularGreek(const QStringList& tags) const;
    bool shouldRemoveSingularItalian(const QStringList& tags) const;
    bool shouldRemoveSingularSpanish(const QStringList& tags) const;
    bool shouldRemoveSingularSwedish(const QStringList& tags) const;
    bool shouldRemoveSingularDanish(const QStringList& tags) const;
    bool shouldRemoveSingularDutch(const QStringList& tags) const;
    bool shouldRemoveSingularNorwegian(const QStringList& tags) const;
    bool shouldRemoveSingularPortuguese(const QStringList& tags) const;
    bool shouldRemoveSingularCzech(const QStringList& tags) const;
    bool shouldRemoveSingularPolish(const QStringList& tags) const;
    bool shouldRemoveSingularHungarian(const QStringList& tags) const;
    bool shouldRemoveSingularRomanian(const QStringList& tags) const;

    // Helpers shared by the language rules.
    using SenseFix = bool (WInternalSymboliser::*)(WTokenizedSense&, QString, QString, QString,
                                                   bool) const;
    // Hands every sense of every morpheme of the sentence to the sense fix
    // (through its virtual slot) with the morpheme's text, the input text,
    // an empty particle and false.
    void fixEverySense(SentenceIterator sentence, const QString& text, SenseFix fix) const;
    // Removes the kit's compound and joining marks: "_", "~", "\" and "#".
    static void removeKitMarks(QString& text);
    // Shared form of the "3P" duplication of several languages.
    static bool duplicateThirdPersonPlural(WCmlCMap* word, WCmlCMap* copy, int code);
    // True when the list holds one of the tags and none of the excluded.
    static bool hasTagWithout(const QStringList& tags, std::initializer_list<const char*> wanted,
                              std::initializer_list<const char*> excluded);

    // Members of the Romance rule sets that the other families lack.
    void clearUnusedTagsFrench(QStringList& tags) const;
    void clearUnusedTagsSpanish(QStringList& tags) const;
    void clearUnusedTagsItalian(QStringList& tags) const;
    void clearUnusedTagsPortuguese(QStringList& tags) const;
    // Keeps, in order, the tags that the active set holds.
    static void keepActiveTags(QStringList& tags, const QSet<QString>& active);
    // Moves a word tagged "Fem" to the feminine twin of its person concept;
    // true when the first concept code was replaced.
    static bool feminineConcept(WCmlCMap* word);
    // The kit tags (and, ending in "*", tag beginnings) that the rules of a
    // Romance language compare with.
    static QStringList romanceRuleTags(WCml::Language language);
    // Drops the readings the words around a word rule out before look-up:
    // verb readings of a noun after a determiner, finite verb readings of a
    // noun after a preposition, content readings of another lemma when the
    // kit's tagger read the word as a function word, and the attached
    // pronoun of a verb the database lacks.
    void settleRomanceReadings(SentenceIterator sentence, WCml::Language language);
    // The word a rule compares with, by its key in the string table
    // "ustrings" ("ISYM_FR_ETRE"); empty when the table lacks the key. Read
    // from the application's string table, or, without an application
    // object, from the "str" folder beside the program.
    virtual QString ruleWord(const QString& key) const;
    // True when the language's concepts include one with this code (the
    // language rules keep or set some fixed codes only where they exist).
    // Without a way to tell, every code counts as known.
    virtual bool conceptCodeKnown(const QString& code, WCml::Language language);
    // Whether the database holds any of these fixed codes: a rule that keeps
    // only such codes acts where it does, or it would strip every reading.
    bool anyConceptCodeKnown(std::initializer_list<const char*> codes, WCml::Language language);

    // The kit context of the most recently constructed symboliser.
    static WXeldaApplicationContext* m_s_pxctx;

private:
    // One active tag set, filled once on first use whatever the number of
    // threads asking.
    struct TagSet
    {
        mutable std::once_flag once;
        mutable QSet<QString> tags;
    };
    const QSet<QString>& fillOnce(const TagSet& set,
                                  std::initializer_list<const char*> tags) const;

    WTokenizer* createTokenizer();

    std::unique_ptr<WXeldaApplicationContext> m_context;
    std::unique_ptr<WObjectPool<WTokenizer>> m_pool;

    TagSet m_tagsEnglish, m_tagsItalian, m_tagsCzech, m_tagsDanish, m_tagsDutch,
        m_tagsNorwegian, m_tagsSwedish, m_tagsFinnish, m_tagsFrench, m_tagsPolish,
        m_tagsPortuguese, m_tagsSpanish, m_tagsGerman, m_tagsHungarian, m_tagsGreek;
    const QSet<QString> m_noTags;
};
