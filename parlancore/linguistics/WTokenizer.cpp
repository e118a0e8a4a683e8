/*
 * Turns a text into paragraphs, sentences, words, morphemes and senses with the help of the Xelda
 * kit. init must succeed before any request. tokenize then finds the sentences, splits them at
 * tabs, analyses each one, marks idioms and, where white space is kept, adds blank words. These
 * steps all edit the shared m_result in place, so their order matters, and callers can fetch it
 * only after the last one. Kit requests pass through executeRequest, which records the error text
 * and hands over ownership of the answer.
 */
#include "WTokenizer.h"

#include "ClixApplicationContext.h"
#include "WXeldaApplicationContext.h"
#include "XeldaDictionaryLookupResult.h"
#include "XeldaErrorResult.h"
#include "XeldaException.h"
#include "XeldaLangProbabilityList.h"
#include "XeldaReqDictionaryLookup.h"
#include "XeldaReqDisambiguation.h"
#include "XeldaReqLanguageIdentification.h"
#include "XeldaReqMorphoAnalysis.h"
#include "XeldaReqTextExtraction.h"
#include "XeldaReqTokenization.h"
#include "XeldaService.h"
#include "XeldaTextExtractionResult.h"

#include <QHash>
#include <QMutexLocker>
#include <algorithm>
#include <memory>

// In percent, and compared with a strict greater-than in detectLanguage: 75 still gives the
// fallback, 76 is accepted.
const int WTokenizer::LANG_PROBABILITY_THRESHOLD = 75;

namespace {

const char* const kCandidates =
    "English French German Greek Finnish Swedish Italian Spanish Danish Dutch NorwegianBokmal Portuguese Czech "
    "Polish Hungarian Turkish";

// Languages analysed by disambiguation alone and kept out of idiom look-up.
bool isNordic(WCml::Language l)
{
    // These languages get no text extraction in tokenizeSentences. Since that is the source of the
    // noun phrase matches, their words keep nounPhrase at -1.
    return l == WCml::Danish || l == WCml::Finnish || l == WCml::Swedish || l == WCml::Norwegian
        || l == WCml::Norwegian_NN;
}

bool isEnglish(WCml::Language l)
{
    // Covers every dialect the tag tables treat alike, which is why those methods test this before
    // their switch.
    return l == WCml::English_AU || l == WCml::English_UK || l == WCml::English_US || l == WCml::English_GENERIC
        || l == WCml::English_NZ || l == WCml::English_CA;
}

// Everything but the offset keeps its default, so lexeme is -1 and the word can never be taken for
// a kit token.
WTokenizedWord emptyWord(int offset)
{
    WTokenizedWord w;
    w.offset = offset;
    return w;
}

// The tag tables are asked for on every request: each table's text is split
// once per thread (a few dozen tables; no lock to wait for).
QStringList split(const char* list)
{
    // The key is the address, not the characters. Pass string literals only: a buffer that is
    // reused or freed could bring back the words of an earlier text.
    thread_local QHash<const char*, QStringList> made;
    auto it = made.constFind(list);
    if (it == made.constEnd())
        it = made.insert(list, QString::fromLatin1(list).split(QLatin1Char(' '), Qt::SkipEmptyParts));
    return *it;
}

} // namespace

// Only picks up the kit context and its mutex. No service is opened here, and executeRequest
// refuses to work until init has opened one.
WTokenizer::WTokenizer(WXeldaApplicationContext& context, QObject* parent)
    : QObject(parent), m_kitContext(context.kitContext()), m_kitMutex(context.mutex())
{
}

WTokenizer::~WTokenizer()
{
    delete m_service;
}

// Opens an in-process kit service while holding the kit mutex, and can be called again to replace
// the service. On failure it returns false with the reason in m_lastError, and a service opened
// earlier stays in use.
bool WTokenizer::init()
{
    QMutexLocker lock(m_kitMutex);
    try {
        if (m_kitContext)
            Clix::ApplicationContext::setCurrent(m_kitContext);
        QString error;
        Xelda::Service* service = Xelda::Service::NewService(Xelda::Service::InProcess, "", 1234, &error);
        // A service can be created and still not be connected, so both are tested. Deleting a null
        // pointer does nothing, which lets one branch serve both cases.
        if (!service || !service->IsConnected()) {
            delete service;
            m_lastError = error;
            return false;
        }
        // The old service goes only now that the new one is known to be connected.
        delete m_service;
        m_service = service;
    } catch (const Xelda::Exception& e) {
        m_lastError = e.GetMessage();
        return false;
    }
    return true;
}

// Hands out a copy of the last analysis. After a failed tokenize, or before the first one, it
// returns false and leaves the caller's object untouched.
bool WTokenizer::tokenizationResult(WTokenizationResult& result) const
{
    if (!m_resultValid)
        return false;
    result = m_result;
    return true;
}

// A failed detection request is not an error here: detectLanguage answers DISABLED, and tokenize
// then only segments the text into words without analysing them.
bool WTokenizer::tokenizeAndDetectLanguage(const QString& text, bool collapseWhitespace,
                                           WCml::Language fallbackLanguage, WCml::Language englishDialect)
{
    const WCml::Language language =
        detectLanguage(text, fallbackLanguage, englishDialect, LANG_PROBABILITY_THRESHOLD);
    return tokenize(text, collapseWhitespace, language);
}

bool WTokenizer::tokenize(const QString& text, bool collapseWhitespace, WCml::Language language)
{
    // Cleared first, so each early return below leaves the result marked as unusable even though
    // m_result may be half filled.
    m_resultValid = false;
    m_result.paragraphs.clear();
    QString normalised = text;
    // All offsets in the result count in this normalised text, not in the caller's: in "a\r\nb"
    // the b stands at 2, not at 3.
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_language = language;
    m_result.language = language;
    m_result.text = normalised;

    // Sentence limits must be final before the words are made, because word offsets are relative
    // to their sentence.
    if (!detectBoundaries() || !splitSentencesAtTabs())
        return false;
    // With a known language the words get the kit's readings. Otherwise segmentSentences only cuts
    // the words, and each gets a guessed reading.
    if (language != WCml::UNKNOWN && language != WCml::DISABLED) {
        if (!tokenizeSentences())
            return false;
    } else if (!segmentSentences()) {
        return false;
    }
    // The return value is not used: when a look-up fails, the tokenization still succeeds and the
    // words simply carry fewer idiom marks. m_lastError may then be set although tokenize returns
    // true.
    recogniseIdioms();
    // Blank words come after the idioms, because recogniseIdioms looks at the direct left
    // neighbour of a word to see whether a noun phrase is being split. A blank in between would
    // hide that phrase.
    if (!collapseWhitespace) {
        insertBlankWords();
        fillEmptyTokens();
    }
    m_resultValid = true;
    return true;
}

// Runs one request and checks the kind of answer. On success the caller owns result and must
// delete it; on every failure result is null and m_lastError says why. The type check is what
// permits the callers' static_cast to the concrete result class.
bool WTokenizer::executeRequest(Xelda::Request& request, Xelda::Result*& result, int expectedType)
{
    result = nullptr;
    if (!m_service) {
        m_lastError = tr("The linguistic kit service is not open.");
        return false;
    }
    Xelda::Result* answer = nullptr;
    try {
        m_service->SetRequest(&request);
        answer = m_service->ExecuteRequest();
    } catch (const Xelda::Exception& e) {
        m_lastError = e.GetMessage();
        return false;
    }
    if (!answer) {
        m_lastError = tr("Xelda returned an unexpected output format.");
        return false;
    }
    // Tested before the expected type, so the kit's own message is kept instead of the general one
    // about the format.
    if (answer->Type() == Xelda::Result::ErrorType) {
        m_lastError = static_cast<Xelda::ErrorResult*>(answer)->GetMessage();
        delete answer;
        return false;
    }
    if (answer->Type() != expectedType) {
        m_lastError = tr("Xelda returned an unexpected output format.");
        delete answer;
        return false;
    }
    result = answer;
    return true;
}

// Only Turkish is converted. The language is read from m_result, so tokenize sets it before the
// first boundary request. Offsets the kit reports for the converted text are later applied to the
// original text.
QString WTokenizer::createInputData(const QString& text) const
{
    return m_result.language == WCml::Turkish ? transformTurkishInput(text) : text;
}

// Asks the kit for the likeliest of the candidate languages. There are two kinds of negative
// answer: DISABLED when the request itself failed, and the fallback when it worked but was not
// certain enough.
WCml::Language WTokenizer::detectLanguage(const QString& text, WCml::Language fallback, WCml::Language englishDialect,
                                          int threshold)
{
    Xelda::ReqLanguageIdentification request(Xelda::InputDataFixString(createInputData(text)), "-", 1, kCandidates);
    Xelda::Result* result = nullptr;
    if (!executeRequest(request, result, Xelda::Result::LangProbabilityListType))
        return WCml::DISABLED;
    std::unique_ptr<Xelda::LangProbabilityList> list(static_cast<Xelda::LangProbabilityList*>(result));
    list->MoveInPercentage(int(text.length()));
    const int top = int(list->GetLangProbability(0));
    const int kitLanguage = list->GetMostProbableLanguage();
    // A kit language of 0 is refused whatever its percentage. With threshold 0, as in
    // detectBoundaries, any result of at least one percent is enough.
    if (top > threshold && kitLanguage != 0)
        return WCml::languageFromXelda(kitLanguage, englishDialect);
    return fallback;
}

// Asks the kit for sentence spans and leaves the cutting to cutSentences. A disabled language is
// guessed for this purpose only: the guess stays in the local variable, and m_language and
// m_result.language do not change.
bool WTokenizer::detectBoundaries()
{
    WCml::Language language = m_language;
    if (language == WCml::DISABLED)
        language = detectLanguage(m_result.text, WCml::English_GENERIC, WCml::English_GENERIC, 0);

    const QString& text = m_result.text;
    // Start and length pairs within m_result.text. The list stays empty when no language is known,
    // and then each paragraph becomes one sentence.
    QList<QPair<int, int>> spans;
    if (language != WCml::UNKNOWN && language != WCml::DISABLED) {
        // The lexemes of this request are taken as sentences; segmentSentences sends the same
        // request type with another last argument and takes the lexemes as words.
        Xelda::ReqTokenization request(Xelda::InputDataFixString(createInputData(text)),
                                       WCml::languageToXelda(language), 4);
        Xelda::Result* result = nullptr;
        if (!executeRequest(request, result, Xelda::Result::LexemeListType))
            return false;
        std::unique_ptr<Xelda::LexemeList> list(static_cast<Xelda::LexemeList*>(result));
        for (int i = 0; i < list->Length(); ++i) {
            int start = 0, length = 0;
            list->GetLexeme(i, nullptr, &start, &length);
            spans.append({start, length});
        }
    }

    cutSentences(spans);
    return true;
}

// Divides the text into paragraphs at the delimiter, then lays the kit's spans over them as
// sentences. A span that crosses a delimiter is cut into one piece per paragraph, so no sentence
// reaches into two paragraphs.
void WTokenizer::cutSentences(const QList<QPair<int, int>>& spans)
{
    const QString& text = m_result.text;
    m_result.paragraphs.clear();
    QString delimiter = m_paragraphDelimiter;
    // Without a set delimiter, a single line break ends a paragraph. If the text has blank lines
    // and a span runs over a line break, the lines are taken as wrapped and only "\n\n" separates:
    // "One\ntwo.\n\nThree." with a span over "One\ntwo." gives paragraphs at 0 and 10.
    if (delimiter.isEmpty()) {
        delimiter = QStringLiteral("\n");
        if (text.contains(QStringLiteral("\n\n"))) {
            for (const auto& s : spans) {
                if (text.mid(s.first, s.second).contains(QLatin1Char('\n'))) {
                    delimiter = QStringLiteral("\n\n");
                    break;
                }
            }
        }
    }

    // Paragraphs and where each delimiter begins.
    QList<int> cuts;
    // The search goes on behind each hit, so delimiters never overlap: "\n\n\n" holds one "\n\n",
    // and the third break opens the next paragraph.
    for (qsizetype at = text.indexOf(delimiter); at >= 0; at = text.indexOf(delimiter, at + delimiter.size()))
        cuts.append(int(at));
    const int dlen = int(delimiter.size());
    // With n cuts there are n + 1 paragraphs. Number p starts behind cut p - 1 and ends at cut p,
    // or at the end of the text for the last one.
    auto paraStart = [&](int p) { return p == 0 ? 0 : cuts.at(p - 1) + dlen; };
    auto paraEnd = [&](int p) { return p < cuts.size() ? cuts.at(p) : int(text.size()); };
    auto paragraphOf = [&](int pos) {
        // Finds the first cut at or after the position, so a position right at a delimiter still
        // belongs to the paragraph before it. With a cut at 8, an exclusive sentence end of 8
        // gives paragraph 0, and 9 gives paragraph 1.
        return int(std::lower_bound(cuts.cbegin(), cuts.cend(), pos) - cuts.cbegin());
    };
    // Runs up to and including cuts.size() to catch the text behind the last delimiter. An empty
    // text therefore still gives one empty paragraph.
    for (int p = 0; p <= cuts.size(); ++p) {
        WTokenizedParagraph paragraph;
        paragraph.offset = paraStart(p);
        paragraph.text = text.mid(paraStart(p), paraEnd(p) - paraStart(p));
        m_result.paragraphs.append(paragraph);
    }

    if (spans.isEmpty()) {
        for (WTokenizedParagraph& paragraph : m_result.paragraphs) {
            WTokenizedSentence sentence;
            sentence.text = paragraph.text;
            sentence.offset = 0;
            paragraph.sentences.append(sentence);
        }
        return;
    }

    int previousEnd = -1;
    for (int k = 0; k < spans.size(); ++k) {
        const int ownStart = spans.at(k).first;
        const int ownEnd = ownStart + spans.at(k).second;
        // A span that touches or overlaps the previous one starts where that
        // one ended, so no character is lost between them.
        int start = (k > 0 && ownStart < previousEnd) ? previousEnd : ownStart;
        int end = ownEnd;
        // The last span is stretched to the end of the text, so characters the kit left out there
        // still belong to a sentence.
        if (k == spans.size() - 1 && end < text.size())
            end = int(text.size());
        start = qBound(0, start, int(text.size()));
        // Start is the lower bound here, so a span lying wholly inside the previous one gets
        // length zero and not a negative length.
        end = qBound(start, end, int(text.size()));
        previousEnd = ownEnd;

        const int first = paragraphOf(start);
        const int last = paragraphOf(end);
        // The first sentence of a paragraph reaches back to the paragraph's start, so leading
        // white space is part of its text.
        if (m_result.paragraphs.at(first).sentences.isEmpty())
            start = paraStart(first);
        bool firstPiece = true;
        for (int p = first; p <= last && p < m_result.paragraphs.size(); ++p) {
            WTokenizedParagraph& paragraph = m_result.paragraphs[p];
            int pieceStart = std::max(start, paraStart(p));
            int pieceEnd = std::min(end, paraEnd(p));
            // A piece with the same offset as the last sentence would cover that text a second
            // time. It is moved behind that sentence instead and takes what is left of the
            // paragraph, trimmed of white space at both ends.
            if (!paragraph.sentences.isEmpty() && pieceStart - paraStart(p) == paragraph.sentences.constLast().offset) {
                const WTokenizedSentence& lastSentence = paragraph.sentences.constLast();
                pieceStart = paraStart(p) + lastSentence.offset + int(lastSentence.text.size());
                pieceEnd = paraEnd(p);
                while (pieceStart < pieceEnd && text.at(pieceStart).isSpace())
                    ++pieceStart;
                while (pieceEnd > pieceStart && text.at(pieceEnd - 1).isSpace())
                    --pieceEnd;
            }
            // The first piece is kept even when empty, so each span leaves at least one sentence.
            // Later pieces need text, which means an empty paragraph inside a span can end up with
            // no sentence at all.
            if (pieceEnd - pieceStart > 0 || firstPiece) {
                WTokenizedSentence sentence;
                sentence.text = text.mid(pieceStart, std::max(0, pieceEnd - pieceStart));
                sentence.offset = pieceStart - paraStart(p);
                paragraph.sentences.append(sentence);
            }
            firstPiece = false;
        }
    }
}

// Ends a sentence after each tab, so the kit never joins words across one. The tab stays with the
// left part, and a tab that is the last character splits nothing.
bool WTokenizer::splitSentencesAtTabs()
{
    for (WTokenizedParagraph& paragraph : m_result.paragraphs) {
        for (int s = 0; s < paragraph.sentences.size(); ++s) {
            WTokenizedSentence& sentence = paragraph.sentences[s];
            const qsizetype tab = sentence.text.indexOf(QLatin1Char('\t'));
            if (tab < 0 || tab + 1 >= sentence.text.size())
                continue;
            // The remainder is visited next by the loop, which handles several tabs: "a\tb\tc"
            // becomes "a\t" at 0, "b\t" at 2 and "c" at 4.
            WTokenizedSentence rest;
            rest.text = sentence.text.mid(tab + 1);
            rest.offset = sentence.offset + int(tab) + 1;
            sentence.text.truncate(tab + 1);
            // Must come last: the insertion can move the list's elements, after which the sentence
            // reference is no longer valid.
            paragraph.sentences.insert(s + 1, rest);
        }
    }
    return true;
}

// Sends each sentence to the kit by itself, so the offsets that come back are relative to the
// sentence. Which requests are made depends on the language, but all branches end in appendTokens.
// The first failing request ends the whole run, and tokenize then leaves the result invalid.
bool WTokenizer::tokenizeSentences()
{
    const WCml::Language language = m_result.language;
    const int kit = WCml::languageToXelda(language);
    for (WTokenizedParagraph& paragraph : m_result.paragraphs) {
        for (WTokenizedSentence& sentence : paragraph.sentences) {
            const Xelda::InputDataFixString input(createInputData(sentence.text));
            Xelda::Result* firstResult = nullptr;
            Xelda::Result* secondResult = nullptr;
            if (language == WCml::Turkish) {
                Xelda::ReqMorphoAnalysis request(input, kit, 1, 6, 1);
                if (!executeRequest(request, firstResult, Xelda::Result::SensesListType))
                    return false;
                // Takes over the answer from executeRequest, so it is freed on every way out of
                // the branch.
                std::unique_ptr<Xelda::Result> keep(firstResult);
                const auto* list = static_cast<Xelda::SensesList*>(firstResult);
                appendTokens(sentence, *list, list, nullptr, nullptr);
            } else if (isNordic(language)) {
                Xelda::ReqDisambiguation disambiguation(input, kit, "-", 2, 9, 3);
                if (!executeRequest(disambiguation, firstResult, Xelda::Result::SensesListType))
                    return false;
                std::unique_ptr<Xelda::Result> keepFirst(firstResult);
                // The second request only adds further readings. They come behind those of the
                // disambiguation, whose first reading must stay in front as the tagger's choice.
                Xelda::ReqMorphoAnalysis analysis(input, kit, 2, 9, 1);
                if (!executeRequest(analysis, secondResult, Xelda::Result::SensesListType))
                    return false;
                std::unique_ptr<Xelda::Result> keepSecond(secondResult);
                const auto* first = static_cast<Xelda::SensesList*>(firstResult);
                appendTokens(sentence, *first, first, static_cast<Xelda::SensesList*>(secondResult), nullptr);
            } else {
                Xelda::ReqTextExtraction extraction(input, kit, "-", 2, 7, 1, 1, "Max");
                if (!executeRequest(extraction, firstResult, Xelda::Result::TextExtractionType))
                    return false;
                std::unique_ptr<Xelda::Result> keepFirst(firstResult);
                Xelda::ReqMorphoAnalysis analysis(input, kit, 2, 7, 1);
                if (!executeRequest(analysis, secondResult, Xelda::Result::SensesListType))
                    return false;
                std::unique_ptr<Xelda::Result> keepSecond(secondResult);
                const auto* extracted = static_cast<Xelda::TextExtractionResult*>(firstResult);
                // The matches refer to tokens by index, so they fit only the token list of this
                // same extraction result, which is the one passed along with them.
                const QList<Xelda::PatternMatch> matches = extracted->GetPatternMatches();
                appendTokens(sentence, extracted->GetSensesList(), &extracted->GetSensesList(),
                             static_cast<Xelda::SensesList*>(secondResult), &matches);
            }
        }
    }
    return true;
}

// Cuts sentences into words when the language is unknown or disabled. A detected language, or
// British English if none is certain, serves only to choose the kit's segmentation rules;
// m_result.language keeps its value.
bool WTokenizer::segmentSentences()
{
    WCml::Language language =
        detectLanguage(m_result.text, WCml::UNKNOWN, WCml::English_GENERIC, LANG_PROBABILITY_THRESHOLD);
    if (language == WCml::UNKNOWN || language == WCml::DISABLED)
        language = WCml::English_UK;
    const int kit = WCml::languageToXelda(language);

    for (WTokenizedParagraph& paragraph : m_result.paragraphs) {
        for (WTokenizedSentence& sentence : paragraph.sentences) {
            const Xelda::InputDataFixString input(createInputData(sentence.text));
            Xelda::Result* result = nullptr;
            if (isNordic(language)) {
                Xelda::ReqMorphoAnalysis request(input, kit, 2, 8, 1);
                if (!executeRequest(request, result, Xelda::Result::SensesListType))
                    return false;
                std::unique_ptr<Xelda::Result> keep(result);
                const auto* senses = static_cast<Xelda::SensesList*>(result);
                // Copies only text and position out of the senses, since this path gives no
                // readings. appendTokens then receives no sense list and adds a guessed reading to
                // each token.
                Xelda::LexemeList tokens;
                for (int i = 0; i < senses->Length(); ++i) {
                    QString text;
                    int start = 0, length = 0;
                    senses->GetLexeme(i, &text, &start, &length);
                    tokens.Append(text, start, length);
                }
                appendTokens(sentence, tokens, nullptr, nullptr, nullptr);
            } else {
                Xelda::ReqTokenization request(input, kit, 2);
                if (!executeRequest(request, result, Xelda::Result::LexemeListType))
                    return false;
                std::unique_ptr<Xelda::Result> keep(result);
                appendTokens(sentence, *static_cast<Xelda::LexemeList*>(result), nullptr, nullptr, nullptr);
            }
        }
    }
    return true;
}

// Turns the kit's tokens into words and appends them to the sentence. The first list supplies the
// leading readings, the second adds others, and matches supplies the noun phrases; all three may
// be null. Tokens without a gap between them become one word with several morphemes.
void WTokenizer::appendTokens(WTokenizedSentence& sentence, const Xelda::LexemeList& tokens,
                              const Xelda::SensesList* first, const Xelda::SensesList* second,
                              const QList<Xelda::PatternMatch>* matches)
{
    const bool turkish = m_result.language == WCml::Turkish;
    // Noun phrases whose tokens can be found and whose text has no double
    // space; judged once for the sentence, not once for each token.
    QList<bool> usableMatches;
    if (matches) {
        usableMatches.reserve(matches->size());
        for (const Xelda::PatternMatch& m : *matches) {
            int firstStart = 0, lastStart = 0, lastLength = 0;
            const bool found = tokens.GetLexeme(m.GetFirstIndex(), nullptr, &firstStart, nullptr)
                               && tokens.GetLexeme(m.GetLastIndex(), nullptr, &lastStart, &lastLength);
            usableMatches.append(found
                                 && !containsDoublespace(
                                     sentence.text.mid(firstStart, lastStart + lastLength - firstStart)));
        }
    }
    int previousStart = 0;
    int previousLength = 0;
    sentence.words.reserve(sentence.words.size() + tokens.Length());
    for (int i = 0; i < tokens.Length(); ++i) {
        QString kitText;
        int start = 0, length = 0;
        tokens.GetLexeme(i, &kitText, &start, &length);
        // True when a token touches or overlaps the one before. Tokens at 0 with length 2 and at 2
        // with length 3 meet at 2, so they form one word. An overlap is the number of characters
        // already taken: after 0 to 5, a token starting at 3 has an overlap of 2.
        const bool joins = i > 0 && previousStart + previousLength >= start;
        const int overlap = joins ? previousStart + previousLength - start : 0;

        // Sense texts of the token; a token the kit could not read gets one
        // guessed reading made of its own text, however long that is.
        QStringList senses;
        if (first)
            senses = first->sensesAt(i);
        // Decided before the second list is added: if only that list knows the token, the guessed
        // reading still comes first and the other readings follow it.
        bool guessed = senses.empty();
        if (second)
            senses += second->sensesAt(i);

        // Cut from the sentence and not taken from kitText, because the kit may have been given a
        // converted text.
        QString surface = sentence.text.mid(start, length);
        WTokenizedWord word;
        if (joins && !sentence.words.isEmpty()) {
            // The word is taken off the list and appended again below. It keeps the lexeme and
            // offset of its first token, so later tokens of a joined word cannot be found by their
            // own number.
            word = sentence.words.takeLast();
            surface = surface.mid(std::min<qsizetype>(overlap, surface.size()));
        } else {
            word.lexeme = i;
            word.offset = start;
        }
        word.text += surface;
        WTokenizedMorpheme main;
        main.text = surface;
        main.senses.reserve(senses.size() + (guessed ? 1 : 0));
        QList<WTokenizedMorpheme> extras;

        for (qsizetype j = 0; j < usableMatches.size(); ++j) {
            // If matches overlap, the last one containing the token wins. Without matches the list
            // of flags is empty, so the null pointer is never used.
            if (usableMatches.at(j) && matches->at(j).InRange(i))
                word.nounPhrase = int(j);
        }

        // Keeps the first of several equal readings, so a repeat from the second list cannot
        // disturb the order.
        auto addSense = [](WTokenizedMorpheme& morpheme, const WTokenizedSense& sense) {
            for (const WTokenizedSense& s : morpheme.senses) {
                if (s.sameReading(sense))
                    return;
            }
            morpheme.senses.append(sense);
        };

        if (guessed) {
            WTokenizedSense sense;
            sense.rootForm = kitText;
            // Turkish readings have no tagger tag, so the mark for a guess goes among the feature
            // tags there and into partOfSpeech elsewhere.
            if (turkish) {
                sense.morphoTags = {QStringLiteral("UNKNOWN"), QStringLiteral("guessed")};
            } else {
                sense.partOfSpeech = QStringLiteral("guessed");
                sense.morphoTags = {QStringLiteral("UNKNOWN")};
            }
            addSense(main, sense);
        }
        for (const QString& senseText : std::as_const(senses)) {
            const QList<WTokenizedSense> parts = parsedSenseText(senseText, turkish);
            for (int n = 0; n < parts.size(); ++n) {
                const WTokenizedSense& sense = parts.at(n);
                if (n == 0) {
                    addSense(main, sense);
                } else {
                    // Part n of a reading belongs to extra morpheme n - 1, which is made on first
                    // need and shared by all readings with that many parts. The kit gives no
                    // separate spelling for the parts, so each extra repeats the token's text.
                    while (extras.size() < n) {
                        WTokenizedMorpheme extra;
                        extra.text = main.text;
                        extras.append(extra);
                    }
                    addSense(extras[n - 1], sense);
                }
            }
        }
        // The main morpheme goes before the extras, since firstSense looks only at the first
        // morpheme of a word.
        word.morphemes.append(std::move(main));
        for (WTokenizedMorpheme& extra : extras)
            word.morphemes.append(std::move(extra));
        sentence.words.append(std::move(word));
        // The token's full extent is kept, not the shortened surface, because the next comparison
        // is made in the kit's positions.
        previousStart = start;
        previousLength = length;
    }
}

// Splits a kit reading into lemma, features and tag, one sense per part. For example,
// "dar+Inf=lo+Acc+VERBINF_CLIT" gives lemma dar with feature Inf and tag VERBINF, then lemma lo
// with feature Acc and tag CLIT.
QList<WTokenizedSense> WTokenizer::parsedSenseText(const QString& senseText, bool turkish)
{
    // A text repeats its words, so each sense text is read once.
    const QString key = turkish ? senseText + QStringLiteral("\x01T") : senseText;
    const auto it = m_parsedSenses.constFind(key);
    if (it != m_parsedSenses.constEnd())
        return *it;

    QStringList fields = senseText.split(QLatin1Char('+'));
    QString partOfSpeech;
    // Outside Turkish the last field is the tag of the whole reading. It must be taken off before
    // the parts are separated, or it would end up among the features of the last part.
    if (!turkish) {
        partOfSpeech = fields.takeLast();
        partOfSpeech.remove(QStringLiteral("_CLIT"));
    }
    QString rest = fields.join(QLatin1Char('+'));
    // Both characters separate parts, so one is turned into the other before splitting.
    rest.replace(QLatin1Char('|'), QLatin1Char('='));
    const QStringList pieces = rest.split(QLatin1Char('='));
    QList<WTokenizedSense> parts;
    parts.reserve(pieces.size());
    for (int n = 0; n < pieces.size(); ++n) {
        QStringList partFields = pieces.at(n).split(QLatin1Char('+'));
        WTokenizedSense sense;
        sense.rootForm = partFields.takeFirst();
        sense.morphoTags = partFields;
        sense.partOfSpeech = n == 0 ? partOfSpeech : QStringLiteral("CLIT");
        parts.append(sense);
    }
    // Bounds the memory in long sessions. Dropping all entries costs only a repeated parse, since
    // each can be rebuilt from its key text.
    if (m_parsedSenses.size() >= 50000)
        m_parsedSenses.clear();
    m_parsedSenses.insert(key, parts);
    return parts;
}

// Looks up each sentence in the kit's idiom dictionary and marks the words inside each idiom
// found. Turkish and the Nordic languages are skipped and count as success. Idiom numbers start
// again at 0 in each sentence.
bool WTokenizer::recogniseIdioms()
{
    const WCml::Language language = m_result.language;
    if (language == WCml::Turkish || isNordic(language))
        return true;
    const int kit = WCml::languageToXelda(language);
    for (WTokenizedParagraph& paragraph : m_result.paragraphs) {
        for (WTokenizedSentence& sentence : paragraph.sentences) {
            const QString text = language == WCml::Greek ? sentence.text.toLower() : sentence.text;
            Xelda::ReqDictionaryLookup request(Xelda::InputDataFixString(createInputData(text)), kit, kit, "-", 2, 7,
                                               1, 1, 1, 2, "idioms");
            Xelda::Result* result = nullptr;
            if (!executeRequest(request, result, Xelda::Result::DictionaryLookupType))
                return false;
            std::unique_ptr<Xelda::DictionaryLookupResult> lookup(static_cast<Xelda::DictionaryLookupResult*>(result));

            struct Found
            {
                QString text;
                QString canonical;
                int start;
                int end;
            };
            QList<Found> found;
            for (const Xelda::DictionaryEntry& entry : lookup->GetEntries()) {
                const QString& spelling = entry.headword;
                // The headword carries its place in the sentence as "[start-end]", with both ends
                // included: "[3-17]" covers 15 characters. Entries without such a range are
                // skipped.
                const qsizetype open = spelling.indexOf(QLatin1Char('['));
                const qsizetype close = spelling.lastIndexOf(QLatin1Char(']'));
                if (open < 0 || close <= open)
                    continue;
                const QString range = spelling.mid(open + 1, close - open - 1);
                // The first and the last dash are used, so a range such as "3-8-17" is read as
                // running from 3 to 17.
                const qsizetype firstDash = range.indexOf(QLatin1Char('-'));
                const qsizetype lastDash = range.lastIndexOf(QLatin1Char('-'));
                if (firstDash < 0)
                    continue;
                bool okStart = false, okEnd = false;
                const int start = range.left(firstDash).trimmed().toInt(&okStart);
                const int end = range.mid(lastDash + 1).trimmed().toInt(&okEnd);
                if (!okStart || !okEnd || start < 0 || end < start)
                    continue;
                if (containsDoublespace(sentence.text.mid(start, end - start + 1)))
                    continue;
                QString canonical;
                // The canonical form lies four lists deep and any level may be empty, so each is
                // tested before the next is opened. The placeholder text counts as no canonical
                // form.
                if (!entry.syntacticSenses.isEmpty() && !entry.syntacticSenses.first().isEmpty()
                    && !entry.syntacticSenses.first().first().isEmpty()
                    && !entry.syntacticSenses.first().first().first().isEmpty()) {
                    const QString t = entry.syntacticSenses.first().first().first().first();
                    if (!t.isEmpty() && t != QLatin1String("<source term>"))
                        canonical = t;
                }
                bool seen = false;
                for (const Found& f : found)
                    seen = seen || (f.text == spelling && f.canonical == canonical && f.start == start && f.end == end);
                if (!seen)
                    found.append({spelling, canonical, start, end});
            }
            // The position in this order becomes the idiom number. It also settles conflicts: the
            // idiom that starts first, or the shorter of two with the same start, claims its words
            // first.
            std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
                return a.start != b.start ? a.start < b.start : a.end < b.end;
            });

            const Xelda::SensesList& lookupTokens = lookup->GetTokens();
            for (int idiom = 0; idiom < found.size(); ++idiom) {
                const Found& f = found.at(idiom);
                bool stop = false;
                for (int t = 0; t < lookupTokens.Length() && !stop; ++t) {
                    int start = 0, length = 0;
                    lookupTokens.GetLexeme(t, nullptr, &start, &length);
                    // Only tokens lying wholly inside the idiom count; start + length - 1 is the
                    // token's last character, to match the inclusive end.
                    if (start < f.start || start + length - 1 > f.end)
                        continue;
                    QList<WTokenizedWord>& words = sentence.words;
                    for (int w = 0; w < words.size(); ++w) {
                        // Words are found by token number, which relies on the look-up dividing
                        // the sentence into the same tokens as the earlier analysis.
                        if (words.at(w).lexeme != t)
                            continue;
                        // The word already belongs to an earlier idiom, so this one ends here.
                        // Words it marked before this point keep their mark.
                        if (words.at(w).idiom != -1) {
                            stop = true;
                            break;
                        }
                        // An idiom word leaves its noun phrase. If the phrase goes on to the
                        // right, that part becomes a phrase of its own and all later numbers move
                        // up by one: 0 0 0 1 with the second word taken becomes 0, -1, 1, 2.
                        const int before = w > 0 ? words.at(w - 1).nounPhrase : -1;
                        words[w].idiom = idiom;
                        if (!f.canonical.isEmpty())
                            words[w].idiomText = f.canonical;
                        words[w].nounPhrase = -1;
                        bool raised = false;
                        for (int v = w + 1; v < words.size(); ++v) {
                            int& np = words[v].nounPhrase;
                            if (raised) {
                                if (np != -1)
                                    ++np;
                            } else if (before != -1 && np == before) {
                                ++np;
                                raised = true;
                            }
                        }
                        break;
                    }
                }
            }
        }
    }
    return true;
}

// Also true for a single white space at the very start, but not for one at the end: " ab" and "a
// b" count, "a b" and "ab " do not.
bool WTokenizer::containsDoublespace(const QString& text)
{
    if (!text.isEmpty() && text.at(0).isSpace())
        return true;
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text.at(i).isSpace() && text.at(i - 1).isSpace())
            return true;
    }
    return false;
}

// Adds a blank word for white space beyond the single separator that normally stands between
// words, so that it survives in the result. It relies on the words being in order of offset.
void WTokenizer::insertBlankWords()
{
    if (m_result.paragraphs.isEmpty()) {
        WTokenizedParagraph paragraph;
        paragraph.text = m_result.text;
        paragraph.offset = 0;
        m_result.paragraphs.append(paragraph);
    }
    for (WTokenizedParagraph& paragraph : m_result.paragraphs) {
        if (paragraph.sentences.isEmpty()) {
            WTokenizedSentence sentence;
            sentence.offset = paragraph.offset;
            sentence.words.append(emptyWord(paragraph.offset));
            paragraph.sentences.append(sentence);
            continue;
        }
        for (int s = 0; s < paragraph.sentences.size(); ++s) {
            WTokenizedSentence& sentence = paragraph.sentences[s];
            const QString& text = sentence.text;
            for (int c = 0; c < text.size(); ++c) {
                // The first white space after a visible character is the normal separator and gets
                // no word: "a   b" gives two blanks, while a leading space gives one.
                if (!text.at(c).isSpace() || (c > 0 && !text.at(c - 1).isSpace()))
                    continue;
                int at = 0;
                // Stops at the first word that starts after c. Blanks inserted earlier have
                // smaller offsets and are passed over, so a run stays in order.
                while (at < sentence.words.size() && sentence.words.at(at).offset <= c)
                    ++at;
                if (at < sentence.words.size())
                    sentence.words.insert(at, emptyWord(c));
                else
                    sentence.words.append(emptyWord(int(text.size()) - 1));
            }
            // White space between this sentence and the next one.
            const int limit = s + 1 < paragraph.sentences.size() ? paragraph.sentences.at(s + 1).offset
                                                                 : int(paragraph.text.size());
            // Starts one character behind the sentence's end, again leaving out the normal
            // separator. With a sentence at 0 of length 5 and the next at 8, positions 6 and 7
            // give blanks.
            for (int p = sentence.offset + int(text.size()) + 1; p < paragraph.text.size() && p < limit; ++p) {
                if (!paragraph.text.at(p).isSpace())
                    break;
                sentence.words.append(emptyWord(p - sentence.offset));
            }
        }
        // A space at the paragraph's end separates nothing, yet the loops above skip it as a
        // separator. For "a " this adds the only blank.
        if (!paragraph.text.isEmpty() && paragraph.text.back().isSpace()) {
            WTokenizedSentence& last = paragraph.sentences.last();
            last.words.append(emptyWord(int(last.text.size())));
        }
    }
}

// Guarantees that each paragraph has a sentence and each sentence a word, so readers can take the
// first one without asking. tokenize calls it only when white space is kept; otherwise empty
// sentences are possible.
void WTokenizer::fillEmptyTokens()
{
    for (WTokenizedParagraph& paragraph : m_result.paragraphs) {
        if (paragraph.sentences.isEmpty())
            paragraph.sentences.append(WTokenizedSentence());
        for (WTokenizedSentence& sentence : paragraph.sentences) {
            if (sentence.words.isEmpty())
                sentence.words.append(WTokenizedWord());
        }
    }
}

// Rewrites Turkish letters in plain ones, with a capital marking each letter that lost something:
// "Kış" is lowered to "kış", stripped to "kis" and returned as "kIS". Such letters keep their
// count, which lets the kit's offsets fit the original text.
QString WTokenizer::transformTurkishInput(const QString& text)
{
    const QString lower = text.toLower();
    QString decomposed = lower.normalized(QString::NormalizationForm_KD);
    // The dotless i has no decomposition, so removing the marks would not change it; it needs its
    // own replacement.
    decomposed.replace(QChar(0x0131), QLatin1Char('i'));
    QString out;
    out.reserve(decomposed.size());
    for (QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            out += c;
    }
    const qsizetype n = std::min(out.size(), lower.size());
    for (qsizetype i = 0; i < n; ++i) {
        // Must compare with the lowered text and not the input, or ordinary capitals would be
        // marked as changed letters.
        if (out.at(i) != lower.at(i))
            out[i] = out.at(i).toUpper();
    }
    return out;
}

// An empty list means that the language has no entry here, not that it has no verbs. The same
// holds for the other tag tables; Turkish is in none of them.
QStringList WTokenizer::verbTags(WCml::Language language)
{
    if (isEnglish(language))
        return split("VPAP VPAST VPRES VPRES3 VPROG");
    switch (language) {
    case WCml::Greek:
        return split("VIMP VIND VINF VPP FUT");
    case WCml::Italian:
        return split("VAUXGER VAUXIMP VAUXINF VAUXPPPL VAUXPPSG VAUXPRPL VAUXPRSG VF VGER VIMP VINF VPPPL VPPSG "
                     "VPRPL VPRSG VAUXF");
    default:
        return {};
    }
}

// Contains at least the tags of nounTags for each language. French, Italian, Spanish, Dutch,
// Portuguese and Czech add others, such as adjectives; keep the two tables in step when changing
// one.
QStringList WTokenizer::nounPhraseTags(WCml::Language language)
{
    if (isEnglish(language))
        return split("NOUN MEAS MONEY CARD PROP");
    switch (language) {
    case WCml::Finnish: return split("N NUM ABBR Q");
    case WCml::French: return split("NOUN_INV NUM NOUN_PL NOUN_SG ADJ_SG ADJ_PL ADJ_INV DET_SG DET_PL PROP");
    case WCml::Greek: return split("NOUN ADJ ABBR ANY DIG ORD PROP");
    case WCml::Italian:
        return split("PROP NPL ADJPL ADJSG PREP CONJ NUM NSG QUANTPL QUANTSG QUANT ORDSG ORDPL DETSG DETPL VPPPL VPPSG "
                     "VIMP VINF");
    case WCml::Spanish:
        return split("PROP NOUNPL NOUNSG NUM NOUN ADJSG ADJPL ADJ ADV VERBIMP VERBFIN VERBINF VERBPRP PAPSG "
                     "PAPPL DETSG DETPL CLIT");
    case WCml::Swedish: return split("N NUM ABBR PROP INFMARK");
    case WCml::Danish: return split("EGEN NOUN N NUM");
    case WCml::Dutch: return split("CMPDPART DIG NOUN ORD CARD ADJA ADJD ADV CON PUNCT VVFIN VVINF VVPP");
    case WCml::Norwegian:
    case WCml::Norwegian_NN: return split("N NUM PROP");
    case WCml::Portuguese:
        return split("NPL NSG NPROP DIG NOUN QUANTPL QUANTSG ADJ ADJSG ADJPL ADV PREP VERBF VPP DETSG DETPL INF");
    case WCml::Czech:
        return split("NOUN NUM_ACC NUM_DAT NUM_DIG NUM_INS NUM_LOC NUM_NOM NUM_ROM NUM_VOC NUM_GEN PROP ADJ PREP");
    case WCml::Polish: return split("NOUN NUM ORD TIME ADJ ADV");
    default: return {};
    }
}

QStringList WTokenizer::nounTags(WCml::Language language)
{
    if (isEnglish(language))
        return split("NOUN MEAS MONEY CARD PROP");
    switch (language) {
    case WCml::Finnish: return split("N NUM ABBR Q");
    case WCml::French: return split("NOUN_INV NUM NOUN_PL NOUN_SG");
    case WCml::Greek: return split("NOUN ADJ ABBR ANY DIG ORD PROP");
    case WCml::Italian: return split("PROP NPL NSG QUANTPL QUANTSG QUANT");
    case WCml::Spanish: return split("PROP NOUNPL NOUNSG NUM NOUN");
    case WCml::Swedish: return split("N NUM ABBR PROP INFMARK");
    case WCml::Danish: return split("EGEN NOUN N NUM");
    case WCml::Dutch: return split("CMPDPART DIG NOUN ORD CARD ADJA PUNCT");
    case WCml::Norwegian:
    case WCml::Norwegian_NN: return split("N NUM PROP");
    case WCml::Portuguese: return split("NPL NSG NPROP DIG NOUN QUANTPL QUANTSG");
    case WCml::Czech:
        return split("NOUN NUM_ACC NUM_DAT NUM_DIG NUM_INS NUM_LOC NUM_NOM NUM_ROM NUM_VOC NUM_GEN PROP");
    case WCml::Polish: return split("NOUN NUM ORD TIME ADJ ADV");
    default: return {};
    }
}

// Differs from nounTags for Polish alone, where the adjective and adverb tags are left out.
QStringList WTokenizer::nounOnlyTags(WCml::Language language)
{
    if (language == WCml::Polish)
        return split("NOUN NUM ORD TIME");
    return nounTags(language);
}

// Adverbs are included, and some tags are also in nounTags, such as NUM for Finnish and ADJ for
// Greek. A tag found here therefore does not rule out a noun.
QStringList WTokenizer::adjectiveTags(WCml::Language language)
{
    if (isEnglish(language))
        return split("QUANT QUANTADV QUANTCMP QUANTSUP ADV ADJPRON ADJ PREDET NOT ORD ADJSUP ADJCMP");
    switch (language) {
    case WCml::Finnish: return split("A AD-A ADV NUM");
    case WCml::French: return split("ADJ_INV ADJ_PL ADJ_SG ADV");
    case WCml::Greek: return split("ADJ ANY");
    case WCml::Italian: return split("QUANT QUANTPL QUANTSG ADV ADJSG ADJPL CONNADV ORDPL ORDSG PREDET");
    case WCml::Spanish:
        return split("ADVINT ADVNEG ADVREL ADV ADJ ADJSG ADJPL CONADV DETQUANT DETQUANTPL DETQUANTSG QUE COMO");
    case WCml::Swedish: return split("A ADV NUM");
    case WCml::Danish: return split("A ADV NUM");
    case WCml::Dutch: return split("ADJA ADJD ADV CWADV PADJ PTKA PTKNEG");
    case WCml::Norwegian:
    case WCml::Norwegian_NN: return split("ADJ ADV NUM");
    case WCml::Portuguese: return split("ADJ ADJPL ADJSG ADV ADVCOMP NEG QUANTPL QUANTSG");
    case WCml::Czech: return split("ADJ ADV PTCL NUM_NOM");
    case WCml::Polish: return split("ADJ ADV PRTCL");
    default: return {};
    }
}

// The spelling differs in case between the languages, so a comparison with these tags has to
// respect case.
QStringList WTokenizer::pluralTags(WCml::Language language)
{
    if (isEnglish(language))
        return split("Pl");
    switch (language) {
    case WCml::Greek:
    case WCml::Italian:
    case WCml::Spanish:
    case WCml::Danish:
    case WCml::Dutch:
    case WCml::Portuguese:
    case WCml::Czech:
    case WCml::Polish:
        return split("Pl");
    case WCml::Finnish:
    case WCml::Swedish:
    case WCml::Norwegian:
    case WCml::Norwegian_NN:
        return split("PL");
    case WCml::French:
        return split("PL SG");
    default:
        return {};
    }
}

// The meta-object code of this class, compiled with it.
#include "moc_WTokenizer.cpp"
