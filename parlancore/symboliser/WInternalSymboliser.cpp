#include "WInternalSymboliser.h"
#include "WRuleWords.h"

#include "WServiceRegistry.h"

#include <QColor>
#include <algorithm>
#include <QCoreApplication>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QReadWriteLock>

#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCAlt.h"
#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlLink.h"
#include "WGenericCmlNodePtr.h"
#include "WCmlSymbol.h"
#include "WConceptListImpl.h"
#include "WFixedExpressions.h"
#include "WStringTable.h"
#include "WAbstractWebServiceStatLogger.h"
#include "WAbstractWordlistStore.h"
#include "WPooledTokenizer.h"
#include "WTokenizer.h"
#include "WWordlistEntry.h"
#include "WWordlistInfo.h"
#include "WXeldaApplicationContext.h"
#include "parlancore.h"

WXeldaApplicationContext* WInternalSymboliser::m_s_pxctx = nullptr;

namespace {

// The most words a noun phrase of the symbol databases has is 7; a run is
// looked up over at most this many.
const int kMaxNounPhraseWords = 16;

// A unit of several words (idiom, noun phrase, wordlist phrase) with its
// concepts and its strings: look-up text, (part of speech,) surface, tags.
struct Unit
{
    WConceptList concepts;
    QStringList strings;
};

QString& serverBase()
{
    static QString base = QStringLiteral("http://symbols.parlance.invalid/");
    return base;
}

QReadWriteLock& serverBaseLock()
{
    static QReadWriteLock lock;
    return lock;
}

bool isPunctuation(QChar c)
{
    return c.isPunct();
}

// The morph-only rule: concepts that apply only to an inflected form go when
// the look-up text is the surface text.
void applyMorphOnlyRule(WConceptList& concepts, const QString& lookup, const QString& surface)
{
    if (lookup != surface)
        return;
    concepts.removeIf([](const WConcept& c) { return c.morphOnly(); });
}

QString wordWithPunctuation(const WTokenizedWord& word)
{
    return word.leadingPunctuation + word.text + word.trailingPunctuation;
}

// A generated database's code of a picture (third digit 1) whose word only
// heads the name of a noun phrase's picture (role digits 03): "cesta" for
// the dog basket.
bool isPhraseHeadCode(QStringView code)
{
    return code.size() == 17 && code.at(2) == QLatin1Char('1') && code.at(3) == QLatin1Char('0')
        && code.at(4) == QLatin1Char('3');
}

// The content classes of concept codes: nouns (30, 31, 35, 39), verbs
// (20 to 23), adjectives and adverbs (40 to 43); -1 for any other code.
int contentClassOfCode(QStringView code)
{
    if (code.size() < 2)
        return -1;
    const QChar a = code.at(0), b = code.at(1);
    if (a == QLatin1Char('2') && b >= QLatin1Char('0') && b <= QLatin1Char('3'))
        return 2;
    if (a == QLatin1Char('3') && (b == QLatin1Char('0') || b == QLatin1Char('1') || b == QLatin1Char('5') || b == QLatin1Char('9')))
        return 3;
    if (a == QLatin1Char('4') && b >= QLatin1Char('0') && b <= QLatin1Char('3'))
        return 4;
    return -1;
}

// Whether a word whose chosen reading finds no concept should stay without
// one rather than take a concept of another reading in another content
// class. Measured over whole development treebanks, such a concept was of
// the wrong class more often than of the right one in these languages; in
// the others (Swedish, Danish, Norwegian, Italian, Finnish, Czech, Dutch,
// Greek, Polish) the analysis's later readings often mend its choice, and they keep
// the other reading's concept.
bool trustsChosenClass(WCml::Language language)
{
    switch (int(language)) {
    case 1: case 2: case 3: case 4: case 19: case 22: // English
    case 6:  // French
    case 10: // Spanish
    case 15: // Portuguese
    case 18: // Hungarian
        return true;
    default:
        return false;
    }
}

// The one content class a filter's prefixes admit, or -1 when they admit
// none or several (or every class, "*").
int contentClassOf(const QStringList& prefixes)
{
    int found = -1;
    for (const QString& p : prefixes) {
        if (p == QLatin1String("*"))
            return -1;
        const int cls = contentClassOfCode(p);
        if (cls < 0)
            continue;
        if (found >= 0 && found != cls)
            return -1;
        found = cls;
    }
    return found;
}

WCmlCMap* plainWord(const QString& text)
{
    auto* map = new WCmlCMap;
    map->setText(text);
    return map;
}

// Puts a word's (or span's) alternatives into the sentence: a plain word map
// when there are none (counted as a symbol miss when statistics are kept),
// the one alternative's content in place, or a list of all of them. The
// alternatives were made for this call alone, so their content is moved,
// not copied.
void placeAlternatives(WCmlContentElementList& elements, QList<WCmlCAlt>& alternatives,
                       const WTokenizedWord& word, WCml::Language language)
{
    if (alternatives.isEmpty()) {
        elements.append(plainWord(wordWithPunctuation(word)));
        if (WAbstractWebServiceStatLogger* logger = WAbstractWebServiceStatLogger::instance())
            logger->logSymbolMiss(word.text, WCml::languageString(language), 0);
    } else if (alternatives.size() == 1) {
        WCmlContentElementList& content = alternatives.first().elements();
        while (!content.isEmpty())
            elements.append(content.takeFirst());
    } else {
        auto* list = new WCmlAltList;
        for (WCmlCAlt& alternative : alternatives) {
            auto* moved = new WCmlCAlt;
            moved->setWeight(alternative.weight());
            moved->setPreferred(alternative.preferred());
            WCmlContentElementList& content = alternative.elements();
            while (!content.isEmpty())
                moved->elements().append(content.takeFirst());
            list->alternatives().appendPointer(moved);
        }
        elements.append(list);
    }
}

// Releases a pooled tokenizer when the request ends, whatever the road.
class TokenizerLease
{
public:
    TokenizerLease(WInternalSymboliser* owner, WTokenizer* tokenizer,
                   void (WInternalSymboliser::*release)(WTokenizer*))
        : m_owner(owner), m_tokenizer(tokenizer), m_release(release)
    {
    }
    ~TokenizerLease()
    {
        if (m_tokenizer)
            (m_owner->*m_release)(m_tokenizer);
    }
    TokenizerLease(const TokenizerLease&) = delete;
    TokenizerLease& operator=(const TokenizerLease&) = delete;

private:
    WInternalSymboliser* m_owner;
    WTokenizer* m_tokenizer;
    void (WInternalSymboliser::*m_release)(WTokenizer*);
};

} // namespace

// ------------------------------------------------------------ construction

WInternalSymboliser::WInternalSymboliser()
    : QObject(nullptr), WAbstractSymboliser(), m_context(new WXeldaApplicationContext)
{
    // Each symboliser makes its tokenizers over its own kit context, so a
    // second symboliser (or one outliving another) never uses a context that
    // is gone.
    m_pool = std::make_unique<WObjectPool<WTokenizer>>([this] { return createTokenizer(); },
                                                       &WInternalSymboliser::deleteTokenizer, -1);
    m_s_pxctx = m_context.get();
}

WInternalSymboliser::~WInternalSymboliser()
{
    m_pool.reset();
    if (m_s_pxctx == m_context.get())
        m_s_pxctx = nullptr;
    m_context.reset();
}

const QUuid& WInternalSymboliser::customWordlistUuid()
{
    static const QUuid uuid(QStringLiteral("{a4286468-90ee-474c-b778-e4aaf9979ab2}"));
    return uuid;
}

QString WInternalSymboliser::pluralQualifierPath()
{
    return QStringLiteral("qualifiers\\ppavix\\p\\plural.emf");
}

bool WInternalSymboliser::initialize()
{
    return m_context->init();
}

void WInternalSymboliser::uninitialize()
{
}

// ------------------------------------------------------------ tokenizer pool

WTokenizer* WInternalSymboliser::newTokenizer()
{
    if (!m_s_pxctx)
        return nullptr;
    auto* tokenizer = new WPooledTokenizer(*m_s_pxctx);
    // A tokenizer whose kit service did not open would fail every request
    // that later draws it from the pool: never pool it.
    if (!tokenizer->init()) {
        delete tokenizer;
        return nullptr;
    }
    return tokenizer;
}

WTokenizer* WInternalSymboliser::createTokenizer()
{
    auto* tokenizer = new WPooledTokenizer(*m_context);
    if (!tokenizer->init()) {
        delete tokenizer;
        return nullptr;
    }
    return tokenizer;
}

WAbstractWordlistStore* WInternalSymboliser::wordlistStore() const
{
    return WServiceRegistry::get<WAbstractWordlistStore>();
}

void WInternalSymboliser::deleteTokenizer(WTokenizer* tokenizer)
{
    delete tokenizer;
}

WTokenizer* WInternalSymboliser::acquireTokenizer()
{
    return m_pool->acquire();
}

void WInternalSymboliser::releaseTokenizer(WTokenizer* tokenizer)
{
    m_pool->release(tokenizer);
}

int WInternalSymboliser::tokenizerCount() const
{
    return m_pool->size();
}

// ------------------------------------------------------------ text to CML

bool WInternalSymboliser::textToCML(const WSymboliserCredentials& credentials,
                                    const WSymboliserParseOptions& parseOptions,
                                    const WSymboliserWordlistOptions& wordlistOptions,
                                    const QString& text, WCml& cml, QString& error)
{
    WTokenizer* tokenizer = acquireTokenizer();
    if (!tokenizer) {
        error = QStringLiteral("Unable to obtain tokenizer instance");
        return false;
    }
    TokenizerLease lease(this, tokenizer, &WInternalSymboliser::releaseTokenizer);

    // Wordlists are consulted context by context; within one context the
    // last named comes first.
    WSymboliserWordlistOptions options(wordlistOptions);
    options.wordlists().clear();
    QMap<int, QList<QUuid>> byContext;
    if (!wordlistOptions.wordlists().isEmpty()) {
        WAbstractWordlistStore* store = wordlistStore();
        for (const QUuid& uuid : wordlistOptions.wordlists()) {
            WWordlistInfo info;
            if (!store) {
                error = tr("No wordlist store is available.");
                continue;
            }
            if (store->getWordlistInfo(credentials, uuid, info, error))
                byContext[int(info.context())].prepend(uuid);
        }
    }
    static const int order[] = {WWordlistInfo::Evanescent, WWordlistInfo::User,
                                WWordlistInfo::Temp,       WWordlistInfo::Topic,
                                WWordlistInfo::ThirdParty, WWordlistInfo::Lexical,
                                WWordlistInfo::Other};
    for (int context : order)
        options.wordlists() += byContext.value(context);

    // Romanian goes through its own analyser too: tokenized as English its
    // words were looked up in the English database and reached neither the
    // Romanian database nor the Romanian rules.
    const WCml::Language language = parseOptions.language();

    bool ok;
    if (parseOptions.requiresLanguageDetection())
        ok = tokenizer->tokenizeAndDetectLanguage(text, parseOptions.collapseWhitespace(),
                                                  parseOptions.fallbackLanguage(),
                                                  parseOptions.englishDialect());
    else
        ok = tokenizer->tokenize(text, parseOptions.collapseWhitespace(), language);

    WTokenizationResult result;
    // A tokenizer that reports success but hands over no result is a
    // failure too: the caller must not get an empty document as success.
    if (!ok || !tokenizer->tokenizationResult(result)) {
        error = tr("Tokenization failed: ") + tokenizer->lastError();
        return false;
    }

    for (WTokenizedParagraph& paragraph : result.paragraphs)
        for (auto it = paragraph.sentences.begin(); it != paragraph.sentences.end(); ++it)
            dealSentence(parseOptions.language(), it, text);

    return tokenizedTextToCML(cml, result, credentials, options,
                              parseOptions.generateBlankAlternatives(),
                              parseOptions.allowRecursiveAltlists());
}

void WInternalSymboliser::dealSentence(WCml::Language language, SentenceIterator sentence,
                                       const QString& text)
{
    switch (int(language)) {
    case 1: case 2: case 3: case 4: case 19: case 22:
        dealSentenceIteratorEnglish(sentence, text);
        break;
    case 5: dealSentenceIteratorFinnish(sentence, text); break;
    case 6: dealSentenceIteratorFrench(sentence, text); break;
    case 7: dealSentenceIteratorGerman(sentence, text); break;
    case 8: dealSentenceIteratorGreek(sentence, text); break;
    case 9: dealSentenceIteratorItalian(sentence, text); break;
    case 10: dealSentenceIteratorSpanish(sentence, text); break;
    case 11: dealSentenceIteratorSwedish(sentence, text); break;
    case 12: dealSentenceIteratorDanish(sentence, text); break;
    case 13: dealSentenceIteratorDutch(sentence, text); break;
    case 14: case 28: dealSentenceIteratorNorwegian(sentence, text, language); break;
    case 15: dealSentenceIteratorPortuguese(sentence, text); break;
    case 16: dealSentenceIteratorCzech(sentence, text); break;
    case 17: dealSentenceIteratorPolish(sentence, text); break;
    case 18: dealSentenceIteratorHungarian(sentence, text); break;
    case 20: settleRomanceReadings(sentence, WCml::Romanian); break;
    default: break;
    }
}

void WInternalSymboliser::fixEverySense(SentenceIterator sentence, const QString& text,
                                        SenseFix fix) const
{
    for (WTokenizedWord& word : sentence->words)
        for (WTokenizedMorpheme& morpheme : word.morphemes)
            for (WTokenizedSense& sense : morpheme.senses)
                (this->*fix)(sense, morpheme.text, text, QString(), false);
}

// ------------------------------------------------------------ assembly

bool WInternalSymboliser::tokenizedTextToCML(WCml& cml, WTokenizationResult& result,
                                             const WSymboliserCredentials& credentials,
                                             const WSymboliserWordlistOptions& options,
                                             bool generateBlankAlternatives,
                                             bool allowRecursiveAltlists)
{
    const WCml::Language language = result.language;
    const QStringList verbTags = WTokenizer::verbTags(language);
    const bool wordlistsInUse =
        !options.wordlists().isEmpty() || !options.customEntries().isEmpty();

    // The body is replaced; the head stays as it was.
    WCmlBodyElementList& body = cml.body().elements();
    body.clear();
    for (const WTokenizedParagraph& paragraph : std::as_const(result.paragraphs)) {
        auto* cp = new WCmlCP;
        cp->setLanguage(language);
        for (const WTokenizedSentence& source : paragraph.sentences) {
            WTokenizedSentence sentence(source);
            QList<WTokenizedWord>& words = sentence.words;
            words.detach();
            const int n = int(words.size());

            // Per-word parts of speech and tag lists.
            QStringList sentencePos;
            QList<QStringList> sentenceTags;
            for (const WTokenizedWord& w : std::as_const(words)) {
                const WTokenizedSense* s = w.firstSense();
                sentencePos << (s ? s->partOfSpeech : QString());
                sentenceTags << (s ? s->morphoTags : QStringList());
            }

            // Words that a fixed expression of the language leaves without
            // a picture ("going" of the future "going to").
            const QList<bool> withoutPicture = wordsWithoutPicture(words, sentencePos, sentenceTags, language);
            // An idiom or noun phrase with such a word is read word by word
            // ("tengo que": no having).
            for (int i = 0; i < withoutPicture.size(); ++i) {
                if (!withoutPicture.at(i))
                    continue;
                const int idiom = words.at(i).idiom, phrase = words.at(i).nounPhrase;
                for (WTokenizedWord& w : words) {
                    if (idiom >= 0 && w.idiom == idiom)
                        w.idiom = -1;
                    if (phrase >= 0 && w.nounPhrase == phrase)
                        w.nounPhrase = -1;
                }
            }

            QHash<int, Unit> idioms, nounPhrases, wordlistPhrases;

            // Idioms.
            for (int i = 0; i < n; ++i) {
                const int idiom = words.at(i).idiom;
                if (idiom < 0 || idioms.contains(idiom))
                    continue;
                QString lookup = words.at(i).idiomText;
                QStringList roots, surfaces, tags;
                for (const WTokenizedWord& w : std::as_const(words)) {
                    if (w.idiom != idiom)
                        continue;
                    surfaces << w.text;
                    for (const WTokenizedMorpheme& m : w.morphemes)
                        if (!m.senses.isEmpty())
                            roots << m.senses.first().rootForm;
                    const WTokenizedSense* first = w.firstSense();
                    if (first && verbTags.contains(first->partOfSpeech))
                        for (const WTokenizedMorpheme& m : w.morphemes)
                            if (!m.senses.isEmpty())
                                for (const QString& t : m.senses.first().morphoTags)
                                    if (!tags.contains(t))
                                        tags << t;
                }
                if (lookup.isEmpty())
                    lookup = roots.join(QLatin1Char(' '));
                Unit unit;
                unit.concepts = conceptsFromWord(lookup, language);
                unit.strings << lookup << surfaces.join(QLatin1Char(' ')) << tags;
                idioms.insert(idiom, unit);
            }

            // Noun phrases: the longest run first; a phrase whose rule finds
            // nothing is tried again from its next word. A rule looks up every
            // beginning of the run, so a run is given no more words than any
            // phrase of the symbol databases has: a sentence of a thousand
            // nouns would otherwise cost the cube of its length (a minute a
            // request), and a longer look-up never finds anything.
            for (int i = 0; i < n; ++i) {
                const int phrase = words.at(i).nounPhrase;
                if (phrase < 0 || nounPhrases.contains(phrase))
                    continue;
                QList<WTokenizedWord*> members;
                int end = i;
                while (end < n && words.at(end).nounPhrase == phrase)
                    ++end;
                for (int j = i; j < end && j < i + kMaxNounPhraseWords; ++j)
                    members << &words[j];
                QStringList strings;
                WConceptList concepts = parseNounPhrase(members, strings, language);
                if (concepts.isEmpty()) {
                    words[i].nounPhrase = -1;
                } else {
                    nounPhrases.insert(phrase, Unit{concepts, strings});
                    // Past the words the rule was given, as past the words
                    // of the phrase it found: words of their own again.
                    for (int j = i + kMaxNounPhraseWords; j < end; ++j)
                        words[j].nounPhrase = -1;
                }
            }

            // Wordlist phrases of two to four words.
            if (wordlistsInUse) {
                int nextPhrase = 0;
                auto dissolve = [&words](int WTokenizedWord::*member, int value) {
                    for (WTokenizedWord& w : words)
                        if (w.*member == value)
                            w.*member = -1;
                };
                auto clearShared = [&](const WTokenizedWord& a, const WTokenizedWord& b) {
                    if (a.nounPhrase >= 0 && a.nounPhrase == b.nounPhrase)
                        dissolve(&WTokenizedWord::nounPhrase, a.nounPhrase);
                    if (a.idiom >= 0 && a.idiom == b.idiom)
                        dissolve(&WTokenizedWord::idiom, a.idiom);
                };
                for (int i = 0; i < n; ++i) {
                    if (words.at(i).wordlistPhrase != -1)
                        continue;
                    for (int length = 4; length >= 2; --length) {
                        if (i + length > n)
                            continue;
                        QStringList lookupParts, surfaceParts;
                        bool blank = false;
                        for (int k = i; k < i + length; ++k) {
                            if (words.at(k).text.isEmpty()) {
                                blank = true;
                                break;
                            }
                            lookupParts << words.at(k).text.toLower();
                            surfaceParts << wordWithPunctuation(words.at(k));
                        }
                        if (blank)
                            continue;
                        const QString lookup = lookupParts.join(QLatin1Char(' '));
                        WConceptList concepts = wordlistLookup(credentials, lookup, options);
                        if (concepts.isEmpty())
                            continue;
                        const int index = nextPhrase++;
                        Unit unit;
                        unit.concepts = concepts;
                        unit.strings << lookup << surfaceParts.join(QLatin1Char(' '));
                        wordlistPhrases.insert(index, unit);
                        for (int k = i; k < i + length; ++k)
                            words[k].wordlistPhrase = index;
                        if (i > 0)
                            clearShared(words.at(i - 1), words.at(i));
                        // Also when a single word follows: a noun phrase left
                        // reaching into the phrase would show its words twice.
                        if (i + length < n)
                            clearShared(words.at(i + length - 1), words.at(i + length));
                        const WTokenizedWord& first = words.at(i);
                        const WTokenizedWord& last = words.at(i + length - 1);
                        const bool sameIdiom = first.idiom >= 0 && first.idiom == last.idiom;
                        const bool samePhrase =
                            first.nounPhrase >= 0 && first.nounPhrase == last.nounPhrase;
                        if (!sameIdiom && !samePhrase)
                            for (int k = i; k < i + length; ++k) {
                                words[k].nounPhrase = -1;
                                words[k].idiom = -1;
                            }
                        break;
                    }
                }
            }

            // Words and unit spans.
            auto* cs = new WCmlCS;
            WCmlContentElementList& elements = cs->elements();

            int i = 0;
            while (i < n) {
                const WTokenizedWord& word = words.at(i);
                WConceptList unitConcepts;
                QString lookup, surface, unitPos;
                QStringList unitTags;
                if (word.wordlistPhrase >= 0 && wordlistPhrases.contains(word.wordlistPhrase)) {
                    const Unit& u = wordlistPhrases[word.wordlistPhrase];
                    lookup = u.strings.value(0);
                    surface = u.strings.value(1);
                    unitPos = QStringLiteral("WLPHRASE");
                    unitTags.clear();
                    WConceptList c = u.concepts;
                    applyMorphOnlyRule(c, lookup, surface);
                    unitConcepts += c;
                }
                if (word.idiom >= 0 && idioms.contains(word.idiom)) {
                    const Unit& u = idioms[word.idiom];
                    lookup = u.strings.value(0);
                    surface = u.strings.value(1);
                    unitPos = QStringLiteral("IDIOM");
                    unitTags = u.strings.mid(2);
                    WConceptList c = u.concepts;
                    applyMorphOnlyRule(c, lookup, surface);
                    unitConcepts += c;
                }
                if (word.nounPhrase >= 0 && nounPhrases.contains(word.nounPhrase)) {
                    const Unit& u = nounPhrases[word.nounPhrase];
                    lookup = u.strings.value(0);
                    unitPos = u.strings.value(1);
                    surface = u.strings.value(2);
                    unitTags = u.strings.mid(3);
                    WConceptList c = WConceptListImpl::disambiguated_conceptlist(
                        u.concepts, unitPos, unitTags, QStringList(), QList<QStringList>(), -1);
                    applyMorphOnlyRule(c, lookup, surface);
                    unitConcepts += c;
                }

                if (unitConcepts.isEmpty()) {
                    // A word of a fixed expression keeps its wordlist
                    // entries but none of its readings' concepts.
                    WTokenizedWord bare;
                    if (withoutPicture.value(i)) {
                        bare = word;
                        for (WTokenizedMorpheme& m : bare.morphemes)
                            m.senses.clear();
                    }
                    QList<WCmlCAlt> own =
                        alternativesForWord(withoutPicture.value(i) ? bare : word, sentencePos, sentenceTags, i,
                                            language, credentials, options, generateBlankAlternatives);
                    placeAlternatives(elements, own, word, language);
                    ++i;
                    continue;
                }

                // A span: the unit's concepts, maybe a blank, then the words
                // one by one.
                QList<WCmlCAlt> alternatives;
                for (const WConcept& cpt : std::as_const(unitConcepts)) {
                    WCmlCC cc;
                    cc.setConceptCode(cpt.conceptCode());
                    cc.setPos(cpt.wordlistSource().isNull() ? unitPos
                                                                : QStringLiteral("WLPHRASE"));
                    cc.setTags(unitTags);
                    cc.setBaseWord(cpt.word());
                    cc.setLanguage(language);
                    cc.setWordlistSource(cpt.wordlistSource());
                    cc.setWordlistEntry(cpt.wordlistEntry());
                    WCmlCMap* map = plainWord(surface);
                    map->concepts().append(cc);
                    WCmlCAlt alternative;
                    alternative.setWeight(int(alternatives.size()));
                    alternative.elements().append(map);
                    alternatives << alternative;
                }
                if (generateBlankAlternatives) {
                    WCmlCAlt blank;
                    blank.setWeight(1000);
                    blank.elements().append(plainWord(surface));
                    alternatives << blank;
                }
                WCmlCAlt byWord;
                byWord.setWeight(int(alternatives.size()));
                const WTokenizedWord first = word;
                auto shares = [&first](const WTokenizedWord& w) {
                    return (first.nounPhrase >= 0 && w.nounPhrase == first.nounPhrase)
                        || (first.idiom >= 0 && w.idiom == first.idiom)
                        || (first.wordlistPhrase >= 0 && w.wordlistPhrase == first.wordlistPhrase);
                };
                int j = i;
                do {
                    const WTokenizedWord& member = words.at(j);
                    QList<WCmlCAlt> own =
                        alternativesForWord(member, sentencePos, sentenceTags, j, language,
                                            credentials, options, generateBlankAlternatives);
                    placeAlternatives(byWord.elements(), own, member, language);
                    ++j;
                } while (j < n && shares(words.at(j)));
                alternatives << byWord;
                placeAlternatives(elements, alternatives, word, language);
                i = j;
            }
            postFilterSentence(language, *cs);
            cp->sentences().appendPointer(cs);
        }
        body.append(cp);
    }
    if (!allowRecursiveAltlists)
        flattenCml(cml);
    return true;
}

bool WInternalSymboliser::isEnglish(WCml::Language language)
{
    switch (int(language)) {
    case 1: case 2: case 3: case 4: case 19: case 22:
        return true;
    default:
        return false;
    }
}

void WInternalSymboliser::englishUnknownWord(const QString& word, ConceptsFound& found)
{
    // The forms an inflected or derived word may come from, each with the
    // classes it may then be read in: a past form or participle a verb or
    // adjective, an -ing form also a noun, a plural a noun or a verb, a
    // word as it is (a capitalised one in lower case) any content class.
    struct Form {
        QString text;
        QList<int> classes;
    };
    QList<Form> forms;
    const auto add = [&forms](const QString& text, std::initializer_list<int> classes) {
        if (text.size() >= 3)
            forms.append({text, classes});
    };
    const QString w = word.toLower();
    add(w, {2, 3, 4});
    const auto stems = [&](const QString& suffix, std::initializer_list<int> classes) {
        if (!w.endsWith(suffix) || w.size() <= suffix.size() + 2)
            return;
        const QString stem = w.left(w.size() - suffix.size());
        add(stem, classes);
        add(stem + QLatin1Char('e'), classes);
        if (stem.size() >= 3 && stem.back() == stem.at(stem.size() - 2))
            add(stem.left(stem.size() - 1), classes); // "stopped", "running"
        if (suffix.startsWith(QLatin1Char('i')) == false && stem.endsWith(QLatin1Char('i')))
            add(stem.left(stem.size() - 1) + QLatin1Char('y'), classes); // "carried"
    };
    stems(QStringLiteral("ed"), {2, 4});
    stems(QStringLiteral("ing"), {2, 3, 4});
    stems(QStringLiteral("es"), {3, 2});
    stems(QStringLiteral("s"), {3, 2});
    for (const Form& form : std::as_const(forms)) {
        ConceptsFound candidates;
        conceptsOfWord(form.text, WCml::English_UK, candidates);
        QVarLengthArray<const WConcept*, 16> kept;
        for (const WConcept* c : std::as_const(candidates.refs))
            if (form.classes.contains(contentClassOfCode(c->conceptCode())))
                kept.append(c);
        if (kept.isEmpty())
            continue;
        found.owned = candidates.owned;
        // The pointers may point into the holder's own copy, which moved.
        if (!found.owned.isEmpty()) {
            found.refs.clear();
            for (const WConcept& c : std::as_const(found.owned))
                if (form.classes.contains(contentClassOfCode(c.conceptCode())))
                    found.refs.append(&c);
        } else {
            found.refs = kept;
        }
        return;
    }
}

const WFixedExpressions* WInternalSymboliser::fixedExpressions(WCml::Language)
{
    return nullptr;
}

QList<bool> WInternalSymboliser::wordsWithoutPicture(const QList<WTokenizedWord>& words,
                                                     const QStringList& sentencePos,
                                                     const QList<QStringList>& sentenceTags,
                                                     WCml::Language language)
{
    const WFixedExpressions* table = fixedExpressions(language);
    if (!table || table->isEmpty()) {
        QList<bool> none;
        if (isEnglish(language))
            markLightVerbUnits(words, sentencePos, none);
        return none;
    }
    QList<WFixedExpressions::Word> sentence;
    sentence.reserve(words.size());
    for (int i = 0; i < words.size(); ++i) {
        const WTokenizedWord& w = words.at(i);
        WFixedExpressions::Word view;
        view.surface = w.text.toLower();
        while (!view.surface.isEmpty() && isPunctuation(view.surface.front()))
            view.surface.remove(0, 1);
        while (!view.surface.isEmpty() && isPunctuation(view.surface.back()))
            view.surface.chop(1);
        for (const WTokenizedMorpheme& m : w.morphemes) {
            if (m.senses.isEmpty())
                continue;
            QString lemma = m.senses.first().rootForm.toLower();
            lemma.remove(QLatin1Char('*'));
            removeKitMarks(lemma);
            view.lemmas.append(lemma);
        }
        if (const WTokenizedSense* s = w.firstSense())
            view.tag = s->partOfSpeech;
        sentence.append(view);
    }
    // A word's class only where an expression asks for one.
    QList<bool> out = table->wordsWithoutPicture(sentence, [&](qsizetype i) {
        const WTokenizedSense* s = words.at(i).firstSense();
        return s ? contentClassOf(WConceptListImpl::conceptPos(s->partOfSpeech, s->morphoTags, sentencePos,
                                                               sentenceTags, int(i), language))
                 : -1;
    });
    if (isEnglish(language))
        markLightVerbUnits(words, sentencePos, out);
    return out;
}

WConceptList WInternalSymboliser::parseNounPhrase(QList<WTokenizedWord*>& words,
                                                  QStringList& strings, WCml::Language language)
{
    switch (int(language)) {
    case 6: return parseNounPhraseFrench(words, strings, language);
    case 9: return parseNounPhraseItalian(words, strings, language, false);
    case 10: return parseNounPhraseSpanish(words, strings, language, false);
    case 13: return parseNounPhraseDutch(words, strings, language, false);
    case 15: return parseNounPhrasePortuguese(words, strings, language, false);
    case 7: case 8: return parseNounPhraseOther(words, strings, language, false);
    case 16: case 17: case 18: return parseNounPhraseOther(words, strings, language, true);
    default: return parseNounPhraseEnglish(words, strings, language);
    }
}

namespace {

// The flattened form of a list none of whose alternatives holds another
// list, made by moving the alternatives' content rather than copying it
// twice: the alternatives in the order of their weights (equal weights in
// their order), weighted 0, 1, 2 ..., each keeping its preferred mark.
WCmlAltList* flattenedByMoving(WCmlAltList& list)
{
    const QList<WCmlCAlt*>& alternatives = list.alternatives().pointers();
    QVarLengthArray<WCmlCAlt*, 16> order(alternatives.cbegin(), alternatives.cend());
    std::stable_sort(order.begin(), order.end(),
                     [](const WCmlCAlt* a, const WCmlCAlt* b) { return a->weight() < b->weight(); });
    auto* flat = new WCmlAltList;
    int weight = 0;
    for (WCmlCAlt* alternative : order) {
        auto* moved = new WCmlCAlt;
        moved->setPreferred(alternative->preferred());
        moved->setWeight(weight++);
        WCmlContentElementList& content = alternative->elements();
        while (!content.isEmpty())
            moved->elements().append(content.takeFirst());
        flat->alternatives().appendPointer(moved);
    }
    return flat;
}

bool holdsNestedList(const WCmlAltList& list)
{
    for (const WCmlCAlt* alternative : list.alternatives()) {
        for (const WCmlContentElement* e : alternative->elements()) {
            if (dynamic_cast<const WCmlAltList*>(e))
                return true;
        }
    }
    return false;
}

} // namespace

void WInternalSymboliser::flattenSentenceCml(WCmlCS& sentence)
{
    WCmlContentElementList& elements = sentence.elements();
    for (int i = 0; i < elements.size(); ++i) {
        auto* list = dynamic_cast<WCmlAltList*>(elements.at(i));
        if (!list)
            continue;
        auto* flat = holdsNestedList(*list) ? new WCmlAltList(list->flattenedAlternatives()) : flattenedByMoving(*list);
        delete elements.takeAt(i);
        elements.insert(i, flat);
    }
}

void WInternalSymboliser::flattenCml(WCml& cml)
{
    WCmlBodyElementList& elements = cml.body().elements();
    for (int p = 0; p < elements.size(); ++p) {
        auto* cp = dynamic_cast<WCmlCP*>(elements.at(p));
        if (!cp)
            continue;
        for (int s = 0; s < cp->sentences().size(); ++s)
            flattenSentenceCml(cp->sentences()[s]);
    }
}

// ------------------------------------------------------------ alternatives

QList<WCmlCAlt> WInternalSymboliser::alternativesForWord(
    const WTokenizedWord& word, const QStringList& sentencePos,
    const QList<QStringList>& sentenceTags, int wordIndex, WCml::Language language,
    const WSymboliserCredentials& credentials, const WSymboliserWordlistOptions& options,
    bool generateBlankAlternatives)
{
    const bool wordlistsInUse =
        !options.wordlists().isEmpty() || !options.customEntries().isEmpty();
    const QString surfaceText = wordWithPunctuation(word);

    // The word as written, lower case, without the punctuation around it.
    QString surfaceForm = word.text.toLower();
    while (!surfaceForm.isEmpty() && isPunctuation(surfaceForm.front()))
        surfaceForm.remove(0, 1);
    while (!surfaceForm.isEmpty() && isPunctuation(surfaceForm.back()))
        surfaceForm.chop(1);
    if (surfaceForm.isEmpty())
        surfaceForm = word.text;

    CandidateLists lists;
    lists.reserve(word.morphemes.size());
    // Per list: the class of the morpheme's chosen reading when that reading
    // found no concept (else -1), and the list as the lookup left it.
    struct Crossing {
        int chosenClass = -1;
        QString modifierRoot; // the chosen Finnish adjective's or adverb's, when it found nothing
        QString firstCode;
        qsizetype size = 0;
    };
    QVarLengthArray<Crossing, 4> crossings;
    ConceptsFound ofLookup;
    for (const WTokenizedMorpheme& morpheme : word.morphemes) {
        CandidateList candidates;
        // The content class the analysis chose for the morpheme (its first
        // reading), when the filter gives it one: a noun without a concept
        // of its own does not take a verb's picture from another reading,
        // nor a verb a thing's ("sign" of a number is no signing, "montre"
        // the verb no watch).
        // Its allowed prefixes also filter the first reading's concepts of
        // this language, so they are worked out once.
        const QStringList firstAllowed = morpheme.senses.isEmpty()
            ? QStringList()
            : WConceptListImpl::conceptPos(morpheme.senses.first().partOfSpeech, morpheme.senses.first().morphoTags,
                                           sentencePos, sentenceTags, wordIndex, language);
        const int readClass = morpheme.senses.isEmpty() ? -1 : contentClassOf(firstAllowed);
        const int chosenClass = trustsChosenClass(language) ? readClass : -1;
        bool firstReading = true;
        Crossing crossing;
        for (const WTokenizedSense& sense : morpheme.senses) {
            const QString rootLower = sense.rootForm.toLower();
            QString lookup = language == WCml::Turkish ? sense.rootForm : rootLower;
            lookup.remove(QLatin1Char('*'));
            switch (int(language)) {
            case 1: case 2: case 3: case 4: case 19: case 22:
                modifyTestForStarsEnglish(lookup, word); break;
            case 5: modifyTestForStarsFinnish(lookup, word); break;
            case 6: modifyTestForStarsFrench(lookup, word); break;
            case 7: modifyTestForStarsGerman(lookup, word); break;
            case 8: modifyTestForStarsGreek(lookup, word); break;
            case 9: modifyTestForStarsItalian(lookup, word); break;
            case 10: modifyTestForStarsSpanish(lookup, word); break;
            case 11: modifyTestForStarsSwedish(lookup, word); break;
            case 12: modifyTestForStarsDanish(lookup, word); break;
            case 13: modifyTestForStarsDutch(lookup, word); break;
            case 14: case 28: modifyTestForStarsNorwegian(lookup, word); break;
            case 15: modifyTestForStarsPortuguese(lookup, word); break;
            case 16: modifyTestForStarsCzech(lookup, word); break;
            case 17: modifyTestForStarsPolish(lookup, word); break;
            case 18: modifyTestForStarsHungarian(lookup, word); break;
            default: break;
            }
            // The concepts are copied once, into the candidates: a concept
            // is dear to copy.
            conceptsOfWord(lookup, language, ofLookup);
            QVarLengthArray<const WConcept*, 16>& concepts = ofLookup.refs;
            WConceptListImpl::disambiguate(concepts, sense.partOfSpeech, sense.morphoTags, sentencePos,
                                           sentenceTags, wordIndex, firstReading ? &firstAllowed : nullptr,
                                           language);
            if (rootLower == surfaceForm)
                concepts.removeIf([](const WConcept* c) { return c->morphOnly(); });
            // A word the English analyser does not know ("sprayed",
            // "Pakistani") is looked up by the forms it may be made from.
            if (concepts.isEmpty() && isEnglish(language) && sense.partOfSpeech == QLatin1String("guessed"))
                englishUnknownWord(lookup, ofLookup);
            if (firstReading && concepts.isEmpty()) {
                // The English tagger's commonest slips are kept to their
                // other reading: a plural noun that is a verb's third person
                // ("the dog runs") and a sentence's first word that is an
                // imperative ("Look at the dog!").
                const bool englishSlip = isEnglish(language) && chosenClass == 3
                    && (wordIndex == 0 || sense.morphoTags.contains(QLatin1String("Pl")));
                crossing.chosenClass = englishSlip ? -1 : chosenClass;
                // (Finnish: the analyser offers many lemmas of one form)
                if (readClass == 4 && language == WCml::Finnish)
                    crossing.modifierRoot = rootLower;
            }
            firstReading = false;
            // Growing the list copies every candidate in it.
            const qsizetype needed = candidates.size() + concepts.size();
            if (needed > candidates.capacity())
                candidates.reserve(std::max(needed, 2 * candidates.capacity()));
            for (const WConcept* cpt : std::as_const(concepts))
                candidates.emplaceBack(sense, *cpt);
        }
        if (!candidates.isEmpty()) {
            crossing.firstCode = candidates.first().second.conceptCode();
            crossing.size = candidates.size();
            lists.append(candidates);
            crossings.append(crossing);
        }
    }
    switch (int(language)) {
    case 1: case 2: case 3: case 4: case 19: case 22:
        modifyCCListEnglish(lists, sentencePos, wordIndex); break;
    case 5: modifyCCListFinnish(lists, sentencePos, wordIndex); break;
    case 6: modifyCCListFrench(lists, sentencePos, wordIndex); break;
    case 7: modifyCCListGerman(lists, sentencePos, wordIndex); break;
    case 8: modifyCCListGreek(lists, sentencePos, wordIndex); break;
    case 9: modifyCCListItalian(lists, sentencePos, wordIndex); break;
    case 10: modifyCCListSpanish(lists, sentencePos, wordIndex); break;
    case 11: modifyCCListSwedish(lists, sentencePos, wordIndex); break;
    case 12: modifyCCListDanish(lists, sentencePos, wordIndex); break;
    case 13: modifyCCListDutch(lists, sentencePos, wordIndex); break;
    case 14: case 28: modifyCCListNorwegian(lists, sentencePos, wordIndex); break;
    case 15: modifyCCListPortuguese(lists, sentencePos, wordIndex); break;
    case 16: modifyCCListCzech(lists, sentencePos, wordIndex); break;
    case 17: modifyCCListPolish(lists, sentencePos, wordIndex); break;
    default: break;
    }
    // A morpheme whose chosen reading found nothing keeps no concept of
    // another content class across the verbs' border, unless a language
    // rule reordered its candidates (it chose the other reading on purpose).
    if (lists.size() == crossings.size()) {
        for (qsizetype l = 0; l < lists.size(); ++l) {
            const Crossing& c = crossings.at(l);
            CandidateList& list = lists[l];
            if (list.size() != c.size || list.first().second.conceptCode() != c.firstCode)
                continue;
            if (c.chosenClass >= 0)
                list.removeIf([chosen = c.chosenClass](const Candidate& candidate) {
                    const int cls = contentClassOfCode(candidate.second.conceptCode());
                    // a noun read as an adjective (or the other way) mostly
                    // keeps its meaning: "an animal centre"; and a word read
                    // as an adjective or adverb is too often a participle or
                    // a noun the analysis misread to be held to that reading
                    return cls >= 0 && cls != chosen && (cls == 2 || chosen == 2) && chosen != 4;
                });
            // A Finnish adjective or adverb without a concept takes no
            // noun's or verb's of another word spelt like it ("juuri", just,
            // is no "juuria"; "silloin", then, no bridge).
            if (!c.modifierRoot.isEmpty())
                list.removeIf([&c](const Candidate& candidate) {
                    const int cls = contentClassOfCode(candidate.second.conceptCode());
                    return (cls == 2 || cls == 3) && candidate.first.rootForm.toLower() != c.modifierRoot;
                });
        }
    }
    // A word that only heads the names of noun phrases' pictures shows none
    // of them: "tiempo" is no bedtime. Behind a picture of its own they stay
    // its alternatives ("cesta": the basket, then the dog basket).
    for (CandidateList& list : lists) {
        if (std::all_of(list.cbegin(), list.cend(),
                        [](const Candidate& c) { return isPhraseHeadCode(c.second.conceptCode()); }))
            list.clear();
    }
    // A rule that empties a list leaves that morpheme without a concept
    // rather than the whole word.
    lists.removeIf([](const CandidateList& l) { return l.isEmpty(); });

    // Wordlist alternatives first; the analysed combinations follow them.
    // Everything is built in place: an alternative is a tree, and copying
    // it was the dearest step of this function.
    const WConceptList found =
        wordlistsInUse ? wordlistLookup(credentials, word.text, options) : WConceptList();
    qsizetype product = lists.isEmpty() ? 0 : 1;
    for (const CandidateList& l : std::as_const(lists))
        product = std::min<qsizetype>(product * l.size(), kMaxWordCombinations);
    // Room for everything at once: growing the list would copy every
    // alternative already made.
    QList<WCmlCAlt> alternatives;
    alternatives.reserve(found.size() + product + 1);
    for (const WConcept& cpt : found) {
        WCmlCC cc;
        cc.setConceptCode(cpt.conceptCode());
        cc.setPos(QStringLiteral("WLWORD"));
        cc.setBaseWord(surfaceForm);
        cc.setLanguage(language == WCml::Romanian ? WCml::Romanian : WCml::DISABLED);
        cc.setWordlistSource(cpt.wordlistSource());
        cc.setWordlistEntry(cpt.wordlistEntry());
        WCmlCMap* map = plainWord(surfaceText);
        map->concepts().append(cc);
        WCmlCAlt& alternative = alternatives.emplaceBack();
        alternative.setWeight(cpt.weight());
        alternative.elements().append(map);
    }
    const int shift = int(alternatives.size());

    if (!lists.isEmpty()) {
        // Odometer over the lists, the first varying fastest; bounded so that
        // a word of many ambiguous parts cannot produce millions.
        QList<int> odometer(lists.size(), 0);
        int made = 0;
        while (made < kMaxWordCombinations) {
            WCmlCMap* map = plainWord(surfaceText);
            for (int l = 0; l < lists.size(); ++l) {
                const Candidate& pair = lists.at(l).at(odometer.at(l));
                WCmlCC cc;
                cc.setConceptCode(pair.second.conceptCode());
                cc.setPos(pair.first.partOfSpeech);
                cc.setTags(pair.first.morphoTags);
                cc.setBaseWord(pair.first.rootForm);
                cc.setLanguage(language);
                map->concepts().append(cc);
            }
            WCmlCAlt& alternative = alternatives.emplaceBack();
            alternative.setWeight(made + shift);
            alternative.elements().append(map);
            ++made;
            int l = 0;
            while (l < lists.size()) {
                if (++odometer[l] < lists.at(l).size())
                    break;
                odometer[l] = 0;
                ++l;
            }
            if (l == lists.size())
                break;
        }
    }

    if (alternatives.isEmpty() || generateBlankAlternatives) {
        const int weight = alternatives.isEmpty() ? 0 : 1000;
        WCmlCAlt& blank = alternatives.emplaceBack();
        blank.setWeight(weight);
        blank.elements().append(plainWord(surfaceText));
    }
    return alternatives;
}

void WInternalSymboliser::conceptsOfWord(const QString& word, WCml::Language language, ConceptsFound& found)
{
    found.refs.clear();
    found.owned = conceptsFromWord(word, language);
    for (const WConcept& cpt : std::as_const(found.owned))
        found.refs.append(&cpt);
}

WConceptList WInternalSymboliser::wordlistLookup(const WSymboliserCredentials& credentials,
                                                 const QString& text,
                                                 const WSymboliserWordlistOptions& options)
{
    // Punctuation around the text goes, except an opening inverted
    // question mark.
    QString form = text;
    while (!form.isEmpty() && isPunctuation(form.front()) && form.front() != QChar(0x00BF))
        form.remove(0, 1);
    while (!form.isEmpty() && isPunctuation(form.back()))
        form.chop(1);
    if (form.isEmpty())
        form = text;
    form = form.toLower();

    QList<QPair<WWordlistEntry, QUuid>> pairs;
    QList<WWordlistEntry> custom;
    for (const WWordlistEntry& entry : options.customEntries())
        if (entry.word().toLower() == form)
            custom << entry;
    std::sort(custom.begin(), custom.end());
    for (const WWordlistEntry& entry : std::as_const(custom))
        pairs << qMakePair(entry, customWordlistUuid());

    if (!options.wordlists().isEmpty()) {
        if (WAbstractWordlistStore* store = wordlistStore()) {
            for (const QUuid& uuid : options.wordlists()) {
                QList<WWordlistEntry> entries;
                QString error;
                if (!store->getWordlistEntries(credentials, uuid, form, false, entries, error))
                    continue;
                std::sort(entries.begin(), entries.end());
                for (const WWordlistEntry& entry : std::as_const(entries))
                    pairs << qMakePair(entry, uuid);
            }
        }
    }

    WConceptList concepts;
    for (int i = 0; i < pairs.size(); ++i) {
        const WWordlistEntry& entry = pairs.at(i).first;
        concepts.append(WConcept(entry.word(), entry.conceptcode(), i, WConcept::SymbolMap(),
                                 WCml::DISABLED, false, pairs.at(i).second, entry.uuid()));
    }
    return concepts;
}

// ------------------------------------------------------------ symbols

bool WInternalSymboliser::conceptToSymbol(const WSymboliserCredentials& credentials,
                                          const WSymboliserRenderOptions& renderOptions,
                                          WAbstractSymboliser::ImagePathFormat pathFormat,
                                          const WSymboliserWordlistOptions& wordlistOptions,
                                          const WCmlChildObjectList<WCmlCC>& concepts,
                                          QList<WCmlChildObjectList<WCmlSymbol>>& symbols, QString&)
{
    const QStringList filters = renderOptions.conceptFilter();
    const int firstNew = int(symbols.size());
    for (int index = 0; index < concepts.size(); ++index) {
        const WCmlCC cc(concepts.at(index));
        WCmlChildObjectList<WCmlSymbol> list;
        bool filtered = false;
        if (cc.wordlistSource().isNull())
            for (const QString& filter : filters)
                if (cc.isFiltered(filter)) {
                    filtered = true;
                    break;
                }
        if (!filtered) {
            if (cc.wordlistSource().isNull()) {
                list.append(cmlCCToSymbol(cc.language(), cc, renderOptions.symset(),
                                          renderOptions.qualifierOptions()));
            } else {
                const QList<WCmlSymbol> stored = symbolsFromWordlist(credentials, cc, wordlistOptions);
                for (int i = 0; i < stored.size(); ++i) {
                    WCmlSymbol symbol(stored.at(i));
                    // Only the entry's first symbol is qualified; the others
                    // stay as stored.
                    if (i == 0)
                        qualifySymbol(symbol, cc, cc.language(), renderOptions.qualifierOptions());
                    list.append(symbol);
                }
            }
        }
        symbols << list;
    }
    if (pathFormat == WAbstractSymboliser::ImagePathFormat(0))
        for (int i = firstNew; i < symbols.size(); ++i)
            for (int k = 0; k < symbols[i].size(); ++k)
                updateSymbolPaths(credentials, renderOptions, symbols[i][k], pathFormat);
    return true;
}

void WInternalSymboliser::qualifySymbol(WCmlSymbol& symbol, const WCmlCC& cc,
                                        WCml::Language language,
                                        const WSymboliserQualifierOptions& options)
{
    if (symbol.topright().contains(pluralQualifierPath()) && cc.wordlistSource().isNull()
        && language != WCml::Romanian)
        symbol.setTopright(QString());
    switch (int(language)) {
    case 1: case 2: case 3: case 4: case 19: case 22:
        qualifySymbolEnglish(symbol, cc, options); break;
    case 5: qualifySymbolFinnish(symbol, cc, options); break;
    case 6: qualifySymbolFrench(symbol, cc, options); break;
    case 7: qualifySymbolGerman(symbol, cc, options); break;
    case 8: qualifySymbolGreek(symbol, cc, options); break;
    case 9: qualifySymbolItalian(symbol, cc, options); break;
    case 10: qualifySymbolSpanish(symbol, cc, options); break;
    case 11: qualifySymbolSwedish(symbol, cc, options); break;
    case 12: qualifySymbolDanish(symbol, cc, options); break;
    case 13: qualifySymbolDutch(symbol, cc, options); break;
    case 14: case 28: qualifySymbolNorwegian(symbol, cc, options); break;
    case 15: qualifySymbolPortuguese(symbol, cc, options); break;
    case 16: qualifySymbolCzech(symbol, cc, options); break;
    case 17: qualifySymbolPolish(symbol, cc, options); break;
    case 18: qualifySymbolHungarian(symbol, cc, options); break;
    case 20: qualifySymbolRomanian(symbol, cc, options); break;
    default: break;
    }
}

QList<WCmlSymbol> WInternalSymboliser::symbolsFromWordlist(
    const WSymboliserCredentials& credentials, const WCmlCC& cc,
    const WSymboliserWordlistOptions& options)
{
    QList<WCmlSymbol> symbols;
    if (cc.wordlistSource() == customWordlistUuid()) {
        const QString entryId = cc.wordlistEntry().toString();
        for (const WWordlistEntry& entry : options.customEntries())
            if (entry.uuid().toString() == entryId) {
                const WCmlChildObjectList<WCmlSymbol> stored = entry.symbols();
                for (int i = 0; i < stored.size(); ++i)
                    symbols << stored.at(i);
                break;
            }
        return symbols;
    }
    if (!options.wordlists().contains(cc.wordlistSource()))
        return symbols;
    WAbstractWordlistStore* store = wordlistStore();
    if (!store)
        return symbols;
    WWordlistEntry entry;
    QString error;
    if (store->getWordlistEntry(credentials, cc.wordlistSource(), cc.wordlistEntry(), false, entry,
                                error)) {
        const WCmlChildObjectList<WCmlSymbol> stored = entry.symbols();
        for (int i = 0; i < stored.size(); ++i)
            symbols << stored.at(i);
    }
    return symbols;
}

QString WInternalSymboliser::symbolServerBase()
{
    QReadLocker lock(&serverBaseLock());
    return serverBase();
}

void WInternalSymboliser::setSymbolServerBase(const QString& base)
{
    QWriteLocker lock(&serverBaseLock());
    serverBase() = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
}

void WInternalSymboliser::updateSymbolPaths(const WSymboliserCredentials& credentials,
                                            const WSymboliserRenderOptions& renderOptions,
                                            WCmlSymbol& symbol,
                                            WAbstractSymboliser::ImagePathFormat format) const
{
    const int size = renderOptions.baseSize();
    const int half = size / 2;
    const bool hasTop = !symbol.top().isEmpty();
    const int mainSize = hasTop ? int(size * 0.8) : size;
    auto path = [&](const QString& p, int s) {
        return updatedSymbolPath(p, credentials, renderOptions, format, s);
    };
    symbol.setMain(path(symbol.main(), mainSize));
    if (hasTop)
        symbol.setTop(path(symbol.top(), size));
    if (!symbol.bottomleft().isEmpty() || !symbol.topleft().isEmpty()) {
        symbol.setTopleft(path(symbol.topleft(), half));
        symbol.setBottomleft(path(symbol.bottomleft(), half));
    }
    if (!symbol.bottomright().isEmpty() || !symbol.topright().isEmpty()) {
        symbol.setTopright(path(symbol.topright(), half));
        symbol.setBottomright(path(symbol.bottomright(), half));
    }
    if (!symbol.fullleft().isEmpty())
        symbol.setFullleft(path(symbol.fullleft(), size));
    if (!symbol.fullright().isEmpty())
        symbol.setFullright(path(symbol.fullright(), size));
    if (!symbol.extra().isEmpty())
        symbol.setExtra(path(symbol.extra(), size));
}

QString WInternalSymboliser::updatedSymbolPath(const QString& original,
                                               const WSymboliserCredentials& credentials,
                                               const WSymboliserRenderOptions& renderOptions,
                                               WAbstractSymboliser::ImagePathFormat, int size) const
{
    if (original.contains(QLatin1String("http://")))
        return original;
    QString path = original;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.startsWith(QLatin1String("2/")))
        path.remove(0, 2);
    if (path.endsWith(QLatin1String(".emf")))
        path = path.left(path.size() - 4) + QLatin1String(".svg");

    // A picture path comes from stored data: it must stay a relative path
    // below the account's pictures, so a parent step, an absolute path or
    // another scheme gives the blank picture instead.
    const QStringList segments = path.split(QLatin1Char('/'));
    bool unsafe = path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char(':'));
    for (const QString& segment : segments)
        if (segment == QLatin1String(".."))
            unsafe = true;
    if (path.isEmpty() || unsafe)
        path = QStringLiteral("blank");
    path += QLatin1String(".sym");

    QString colour;
    if (renderOptions.coloredSymbols()) {
        colour = QStringLiteral("col");
    } else {
        const QColor c(renderOptions.lineColor());
        colour = c.isValid() ? c.name().mid(1) : QStringLiteral("000000");
    }

    QStringList encoded;
    for (const QString& segment : path.split(QLatin1Char('/')))
        encoded << QString::fromLatin1(QUrl::toPercentEncoding(segment));
    const QString account =
        QString::fromLatin1(QUrl::toPercentEncoding(credentials.account()));
    return symbolServerBase() + account + QLatin1Char('/') + colour + QLatin1Char('/')
        + QString::number(size) + QLatin1Char('/') + encoded.join(QLatin1Char('/'));
}

bool WInternalSymboliser::testXelda(const WSymboliserCredentials&,
                                    const WSymboliserParseOptions& parseOptions,
                                    const QString& text, QString& dump, QString& error)
{
    WTokenizer* tokenizer = acquireTokenizer();
    if (!tokenizer) {
        error = QStringLiteral("Unable to obtain tokenizer instance");
        return false;
    }
    TokenizerLease lease(this, tokenizer, &WInternalSymboliser::releaseTokenizer);
    bool ok;
    if (parseOptions.requiresLanguageDetection())
        ok = tokenizer->tokenizeAndDetectLanguage(text, parseOptions.collapseWhitespace(),
                                                  parseOptions.fallbackLanguage(),
                                                  parseOptions.englishDialect());
    else
        ok = tokenizer->tokenize(text, parseOptions.collapseWhitespace(), parseOptions.language());
    WTokenizationResult result;
    if (!ok || !tokenizer->tokenizationResult(result)) {
        error = tr("Tokenization failed: ") + tokenizer->lastError();
        return false;
    }
    QStringList lines;
    lines << QStringLiteral("Detected Language: ") + WCml::languageString(result.language);
    lines << QString();
    int p = 0;
    for (const WTokenizedParagraph& paragraph : std::as_const(result.paragraphs)) {
        ++p;
        int s = 0;
        for (const WTokenizedSentence& sentence : paragraph.sentences) {
            ++s;
            lines << QStringLiteral("Paragraph %1, Sentence %2").arg(p).arg(s) << QString();
            for (const WTokenizedWord& word : sentence.words) {
                lines << QStringLiteral("  Word: ") + word.text;
                if (word.nounPhrase >= 0)
                    lines << QStringLiteral("  =Noun-Phrase: ") + QString::number(word.nounPhrase);
                if (word.idiom >= 0) {
                    lines << QStringLiteral("  =Idiom: ") + QString::number(word.idiom);
                    if (!word.idiomText.isEmpty())
                        lines << QStringLiteral("  =Idiom-Text: ") + word.idiomText;
                }
                if (!word.leadingPunctuation.isEmpty())
                    lines << QStringLiteral("  Leading Punctuation: ") + word.leadingPunctuation;
                if (!word.trailingPunctuation.isEmpty())
                    lines << QStringLiteral("  Trailing Punctuation: ") + word.trailingPunctuation;
                int m = 0;
                for (const WTokenizedMorpheme& morpheme : word.morphemes) {
                    lines << QStringLiteral("    Morpheme: ") + QString::number(++m);
                    lines << QStringLiteral("      Text: ") + morpheme.text;
                    int k = 0;
                    for (const WTokenizedSense& sense : morpheme.senses) {
                        lines << QStringLiteral("      Sense ") + QString::number(++k);
                        lines << QStringLiteral("        Root Form: ") + sense.rootForm;
                        lines << QStringLiteral("        Part of speech: ") + sense.partOfSpeech;
                        lines << QStringLiteral("        Morpho Tags: ")
                                + sense.morphoTags.join(QLatin1Char('+'));
                    }
                }
                lines << QString();
            }
            lines << QString();
        }
    }
    dump = lines.join(QLatin1Char('\n'));
    return true;
}

// The meta-object code of this class, compiled with it.
#include "moc_WInternalSymboliser.cpp"
