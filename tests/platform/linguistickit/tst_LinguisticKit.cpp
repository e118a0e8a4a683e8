/*
 * Runs the linguistic kit's languages, tag tables, Apertium analysers and sessions on short texts
 * and a long prose file, and compares what comes back with written-out expectations or with a
 * second way of computing the same answer. One application context and one English tag table are
 * made before the other tests run; tests of whole languages borrow a language from that context by
 * number, while tests of the Apertium engine load an analyser of their own. The spelled() helpers
 * flatten results to text so they can be compared as strings. Much of the rest checks kept
 * results: a text asked for again, in a batch, from several threads or on a used session must come
 * out as it does from a plain run.
 */
#include "ClixApplicationContext.h"
#include "WKitApertiumAnalyser.h"
#include "WKitCompoundReadings.h"
#include "WKitLanguage.h"
#include "WKitLanguageStore.h"
#include "WKitTagMap.h"
#include "WTestRegistry.h"
#include "XeldaDictionaryLookupResult.h"
#include "XeldaErrorResult.h"
#include "XeldaFileError.h"
#include "XeldaReqDictionaryLookup.h"
#include "XeldaReqDisambiguation.h"
#include "XeldaReqMorphoAnalysis.h"
#include "XeldaReqTokenization.h"
#include "XeldaSensesList.h"
#include "XeldaService.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {
// Serves twice: as the -topdir the application context is started with, and as the folder the
// English tag table is loaded from directly.
const QString kData = QStringLiteral(PARLANCE_SOURCE_DIR "/platform/linguistickit/data");
// Where the system installs Apertium's language pairs. Tests that load an analyser themselves
// build its path from here and fail, rather than skip, when the pair is not installed.
const QString kApertium = QStringLiteral("/usr/share/apertium/");

// Everything a token carries, in one line, for comparing analyses.
QString spelled(const QList<WKitToken>& tokens)
{
    // The multiword fields are part of the line, so two analyses that agree in text, place and
    // senses but group the words differently still compare as different.
    QStringList out;
    for (const WKitToken& t : tokens)
        out << QStringLiteral("%1@%2+%3 [%4] {%5} %6 %7")
                   .arg(t.text)
                   .arg(t.offset)
                   .arg(t.length)
                   .arg(t.senses.join(QLatin1Char(' ')), t.chosen.join(QLatin1Char(' ')))
                   .arg(t.multiword)
                   .arg(t.multiwordForm);
    return out.join(QLatin1Char('\n'));
}

QString spelled(const QList<WKitApertiumAnalyser::Unit>& units)
{
    QString out;
    for (const auto& u : units) {
        out += QLatin1Char('{') + u.blankBefore + QLatin1Char('}') + u.surface;
        // A unit without readings gets no slash at all, which keeps it apart from one with an
        // empty reading. Blanks at the end of a stream come as such a unit with an empty surface
        // too, as in "{\n};".
        if (!u.readings.isEmpty())
            out += QLatin1Char('/') + u.readings.join(QLatin1Char('/'));
        out += QLatin1Char(';');
    }
    return out;
}
// One request of a session, written "kind language text": M (every
// reading), D (the chosen readings), S (sentence spans) or T (tokens).
std::unique_ptr<Xelda::Request> requestFor(const QString& step)
{
    // The third section runs to the end of the step, so the blanks inside the text survive: "D 2
    // The dog runs." gives kind "D", language 2 and the text "The dog runs.".
    const QString kind = step.section(QLatin1Char(' '), 0, 0);
    const int language = step.section(QLatin1Char(' '), 1, 1).toInt();
    const Xelda::InputDataFixString text(step.section(QLatin1Char(' '), 2));
    if (kind == QLatin1String("M"))
        return std::make_unique<Xelda::ReqMorphoAnalysis>(text, language, 2, 2, 1);
    if (kind == QLatin1String("D"))
        return std::make_unique<Xelda::ReqDisambiguation>(text, language, "", 2, 2, 2);
    // Kinds other than M and D end up here, and whatever is not S asks for tokens, so a mistyped
    // kind in a row gives a token request and no failure of its own.
    return std::make_unique<Xelda::ReqTokenization>(text, language, kind == QLatin1String("S") ? 4 : 2);
}

// A result as one text: every lexeme with its place, and its senses.
QString spelled(Xelda::Service& service, const QString& step)
{
    // The session is given a bare pointer, so the request is held here until its result has been
    // read. The result comes back owned by the caller.
    const std::unique_ptr<Xelda::Request> request = requestFor(step);
    service.SetRequest(request.get());
    const std::unique_ptr<Xelda::Result> result(service.ExecuteRequest());
    // An error has no lexemes, so it must be told apart before the casts below. The "error" at the
    // start is what aSessionAnswersEachRequestAfresh looks for to reject a step that failed.
    if (result->Type() == int(Xelda::Result::ErrorType))
        return QStringLiteral("error ") + static_cast<Xelda::ErrorResult*>(result.get())->GetMessage();
    // The cast is not checked at run time: it holds because requestFor makes just those kinds of
    // request whose answers are lists of lexemes. The senses are read only when the type says the
    // list has them; a token or sentence answer is written with empty brackets.
    const auto* lexemes = static_cast<const Xelda::LexemeList*>(result.get());
    const auto* senses = result->Type() == int(Xelda::Result::SensesListType)
                             ? static_cast<const Xelda::SensesList*>(result.get())
                             : nullptr;
    QStringList out;
    // Lexemes and senses share one index, so the senses at i belong to the lexeme at i.
    for (int i = 0; i < lexemes->Length(); ++i) {
        QString text;
        int start = 0;
        int length = 0;
        lexemes->GetLexeme(i, &text, &start, &length);
        out << QStringLiteral("%1@%2+%3 [%4]")
                   .arg(text)
                   .arg(start)
                   .arg(length)
                   .arg(senses ? senses->sensesAt(i).join(QLatin1Char(' ')) : QString());
    }
    return out.join(QLatin1Char('\n'));
}
} // namespace

// Qt Test runs the private slots in the order they are declared, initTestCase before the rest, and
// pairs a test with the slot of the same name ending in _data. A renamed test therefore needs its
// _data slot renamed with it, or it runs without its rows.
class tst_LinguisticKit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void englishReadings_data();
    void englishReadings();
    void sentenceSpans_data();
    void sentenceSpans();
    void tokensKeepOffsets_data();
    void tokensKeepOffsets();
    void serviceErrors();
    void otherLanguagesAnalyse_data();
    void otherLanguagesAnalyse();
    void numbersKeepTheirDigits_data();
    void numbersKeepTheirDigits();
    void hungarianReadingsOfAnotherClass_data();
    void hungarianReadingsOfAnotherClass();
    void taggerPicksInContext_data();
    void taggerPicksInContext();
    void analysisOnManyThreads();
    void enginesMadeForCallsAtOnceGo();
    void streamUnits_data();
    void streamUnits();
    void idiomsMatchInAnyCase_data();
    void idiomsMatchInAnyCase();
    void formStreamsMatchWholeRuns_data();
    void formStreamsMatchWholeRuns();
    void formStreamsOfRealProse();
    void runOnCheckAgreesWithTheWalk_data();
    void runOnCheckAgreesWithTheWalk();
    void unknownWordsTaggedAlike_data();
    void unknownWordsTaggedAlike();
    void structuredTaggingMatchesTagger_data();
    void structuredTaggingMatchesTagger();
    void batchTaggedAsAlone();
    void aSessionAnswersEachRequestAfresh_data();
    void keptSenseTextsFollowTheSurface_data();
    void keptSenseTextsFollowTheSurface();
    void aSessionAnswersEachRequestAfresh();

private:
    // Owns the languages that the tests borrow through bare pointers, so it has to live as long as
    // the test object. Made in initTestCase.
    std::unique_ptr<Clix::ApplicationContext> m_context;
    // The English tag table on its own, without an analyser. englishReadings tests it directly,
    // and taggerPicksInContext uses it to turn an Apertium reading into the sense text it expects.
    WKitTagMap m_english;
};

void tst_LinguisticKit::initTestCase()
{
    // argv points into this array, so it needs a name and must outlive the constructor call; a
    // temporary would leave the pointer dangling. The 3 passed below is the number of entries in
    // argv.
    const QByteArray dir = kData.toLocal8Bit();
    const char* argv[] = {"kit", "-topdir", dir.constData()};
    m_context = std::make_unique<Clix::ApplicationContext>("parlancore", "1.0", 3, argv, 1, 0);
    // Only a pointer is made current; ownership stays with m_context, which must not be reset
    // while tests still run.
    Clix::ApplicationContext::setCurrent(m_context.get());
    QString error;
    QVERIFY2(m_english.load(kData + QStringLiteral("/eng.tags"), &error), qPrintable(error));
}

void tst_LinguisticKit::englishReadings_data()
{
    // A row gives a reading in Apertium's notation, the word as written and the sense text the
    // table should make of them: the lemma, then the features, with the class tag last.
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QString>("surface");
    QTest::addColumn<QString>("sense");
    QTest::newRow("plural noun") << "child<n><pl>" << "children" << "child+Pl+NOUN";
    QTest::newRow("gerund") << "run<vblex><ger>" << "running" << "run+Verb+VProg+VPROG";
    QTest::newRow("past participle") << "eat<vblex><pp>" << "eaten" << "eat+Verb+PastPerf+VPAP";
    QTest::newRow("be, third person") << "be<vbser><pri><p3><sg>" << "is" << "be+Pres+3P+Sg+VBPRES3";
    QTest::newRow("have, past") << "have<vbhaver><past>" << "had" << "have+PastTense+VHPAST";
    QTest::newRow("subject I") << "prpers<prn><subj><p1><mf><sg>" << "I" << "I+Nom+1P+Sg+PRONPERS";
    QTest::newRow("object pronoun") << "prpers<prn><obj><p3><f><sg>" << "her" << "her+Obl+3P+Fem+Sg+PRONPERS";
    QTest::newRow("superlative") << "big<adj><sint><sup>" << "biggest" << "big+Sup+ADJSUP";
    QTest::newRow("negation") << "not<adv>" << "n't" << "not+not+NOT";
    QTest::newRow("proper noun") << "London<np><top><sg>" << "London" << "London+Sg+PROP";
    // The star marks a word the analyser does not know. It gives an empty sense, not a sense with
    // the starred form as its lemma.
    QTest::newRow("unknown word") << "*blorf" << "blorf" << "";
    // The parts are joined by "|", and the first part's tag, VAUX, moves behind them. The second
    // part has its own tag straight after its lemma: "not+NOT+not" here, against "not+not+NOT"
    // when the word stands alone above.
    QTest::newRow("joined reading") << "can<vaux><pres>+not<adv>" << "cannot" << "can+Pres|not+NOT+not+VAUX";
    // Since "|" separates the parts of a joined sense, one inside a lemma may not survive; "=" is
    // replaced in the same way. The surface "x" shows that an ordinary lemma comes from the
    // reading and not from the word as written.
    QTest::newRow("separators in a lemma") << "a|b=c<n><sg>" << "x" << "a_b_c+Sg+NOUN";
}

void tst_LinguisticKit::englishReadings()
{
    QFETCH(QString, reading);
    QFETCH(QString, surface);
    QFETCH(QString, sense);
    QCOMPARE(m_english.senseText(reading, surface), sense);
}

void tst_LinguisticKit::sentenceSpans_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("sentences");
    QTest::newRow("two sentences") << "The dog ran. It was fast!" << QStringList{"The dog ran.", "It was fast!"};
    // The stop after a title does not end the sentence, although a capital letter follows it just
    // as it would at a real sentence start.
    QTest::newRow("title abbreviation") << "Mr. Smith came home. He slept."
                                        << QStringList{"Mr. Smith came home.", "He slept."};
    QTest::newRow("initials") << "The U.S. is big. Yes." << QStringList{"The U.S. is big.", "Yes."};
    // A closing quote after the stop belongs to the sentence it closes, so the next span begins at
    // "She".
    QTest::newRow("quote after the stop") << "He said \"go.\" She went." << QStringList{"He said \"go.\"", "She went."};
    // A single line break neither ends a sentence nor is turned into a space: spans are places in
    // the original text. A blank line, in the next row, does end one, even without a full stop
    // before it.
    QTest::newRow("wrapped line") << "One two\nthree. Four." << QStringList{"One two\nthree.", "Four."};
    QTest::newRow("blank line") << "Heading\n\nBody text" << QStringList{"Heading", "Body text"};
    // Blanks around a sentence lie outside its span, and a missing end mark does not lose the
    // sentence.
    QTest::newRow("no end mark") << "  just words  " << QStringList{"just words"};
    QTest::newRow("empty") << "" << QStringList{};
}

void tst_LinguisticKit::sentenceSpans()
{
    QFETCH(QString, text);
    QFETCH(QStringList, sentences);
    QString error;
    const WKitLanguage* english = m_context->languages().language(2, &error);
    QVERIFY2(english, qPrintable(error));
    QStringList got;
    // A span is a start and a length, not a start and an end: "The dog ran. It was fast!" gives
    // (0, 12) and (13, 12).
    for (const auto& span : english->sentenceSpans(text))
        got.append(text.mid(span.first, span.second));
    QCOMPARE(got, sentences);
}

void tst_LinguisticKit::tokensKeepOffsets_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("text");
    // Many of these signs, such as ^ $ / < > [ ] { } @ and the backslash, have a meaning in
    // Apertium's stream format. They must come back as plain text, without the escapes needed on
    // the way through.
    QTest::newRow("English punctuation") << 2 << QStringLiteral("Hi, (you) — 45% [x] {y} a/b ^c$ <d> @e #f \\g.");
    QTest::newRow("English multiword") << 2 << QStringLiteral("He sat in front of the house, didn't he?");
    // Offsets count QString's characters, not UTF-8 bytes. The comma after "Straße" is at 6;
    // counted in bytes it would be at 7, because the ß takes two.
    QTest::newRow("German plain") << 3 << QStringLiteral("Straße, 3.5 Äpfel – don't!");
    QTest::newRow("Finnish") << 16 << QStringLiteral("Koira juoksi nopeasti talojen ohi.");
}

void tst_LinguisticKit::tokensKeepOffsets()
{
    // Every token's text is the text at its offset, whatever the analyser
    // escaped, joined or split on the way.
    QFETCH(int, language);
    QFETCH(QString, text);
    QString error;
    const WKitLanguage* lang = m_context->languages().language(language, &error);
    QVERIFY2(lang, qPrintable(error));
    const QList<WKitToken> tokens = lang->tokens(text, true, true);
    QVERIFY(!tokens.isEmpty());
    int previousEnd = 0;
    QString visible;
    for (const WKitToken& t : tokens) {
        QCOMPARE(text.mid(t.offset, t.length), t.text);
        // Tokens may leave a gap, where the blanks are, but may neither overlap nor come out of
        // order.
        QVERIFY(t.offset >= previousEnd);
        previousEnd = t.offset + t.length;
        visible += t.text;
    }
    // Joined together, the tokens must give the text without its blanks, so a dropped or doubled
    // character shows even where the offsets look right. A token with a blank inside would fail
    // too: "in front of" has to come as separate words here.
    QString expected = text;
    expected.remove(QRegularExpression(QStringLiteral("\\s")));
    QCOMPARE(visible, expected);
}

void tst_LinguisticKit::serviceErrors()
{
    QString error;
    std::unique_ptr<Xelda::Service> service(Xelda::Service::NewService(0, "", 1234, &error));
    QVERIFY(service && service->IsConnected());
    // A session without a request throws instead of returning an error result, so a caller needs
    // to be ready for both ways of failing.
    QVERIFY_THROWS_EXCEPTION(Xelda::Exception, service->ExecuteRequest());

    // A language without data is reported through a result of the error type, and the session
    // stays usable: the same one takes the next request below.
    Xelda::ReqTokenization unknown(Xelda::InputDataFixString(QStringLiteral("x")), 99, 2);
    service->SetRequest(&unknown);
    std::unique_ptr<Xelda::Result> result(service->ExecuteRequest());
    QCOMPARE(result->Type(), int(Xelda::Result::ErrorType));
    QCOMPARE(static_cast<Xelda::ErrorResult*>(result.get())->GetMessage(),
             QStringLiteral("The linguistic kit has no data for language 99."));

    // A lookup, in contrast to the unknown language above, fails by an exception of its own type,
    // FileError.
    Xelda::ReqDictionaryLookup lookup(Xelda::InputDataFixString(QStringLiteral("x")), 2, 2, "-", 2, 7, 1, 1, 1, 2,
                                      "proverbs");
    service->SetRequest(&lookup);
    QVERIFY_THROWS_EXCEPTION(Xelda::FileError, service->ExecuteRequest());

    // No session is made for this kind of service: the pointer is null and the reason is in the
    // error text. Callers have to test the pointer before using it.
    std::unique_ptr<Xelda::Service> remote(Xelda::Service::NewService(1, "host", 1234, &error));
    QVERIFY(!remote);
    QVERIFY(!error.isEmpty());
}

void tst_LinguisticKit::otherLanguagesAnalyse_data()
{
    // A row names a word as it is spelled in the text, and the lemma and class tag of the first
    // reading chosen for it. The language numbers are the kit's own, and the same ones recur in
    // the tests below.
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("lemma");
    QTest::addColumn<QString>("tag");
    QTest::newRow("Spanish") << 4 << QStringLiteral("Los perros corren.") << "perros" << "perro" << "NOUNPL";
    QTest::newRow("French") << 1 << QStringLiteral("Les chiens courent.") << "chiens" << "chien" << "NOUN_PL";
    // A multiword unit the tag table names stays one token with its reading;
    // "pourquoi", which the analyser knows only as a noun, is the question word.
    QTest::newRow("French est-ce que") << 1 << QStringLiteral("Est-ce que tu viens ?") << "Est-ce que"
                                       << "est-ce que" << "CONJQUE";
    // The elided surface "est-ce qu'" leads to the full lemma "est-ce que", so both spellings of
    // the unit are found under one entry.
    QTest::newRow("French est-ce qu' inside") << 1 << QStringLiteral("Comment est-ce qu'il va ?")
                                              << "est-ce qu'" << "est-ce que" << "CONJQUE";
    QTest::newRow("French qu'est-ce que") << 1 << QStringLiteral("Qu'est-ce que tu veux ?") << "Qu'est-ce que"
                                          << "qu'est-ce que" << "RELPRO";
    QTest::newRow("French pourquoi") << 1 << QStringLiteral("Pourquoi pars-tu ?") << "Pourquoi" << "pourquoi"
                                     << "CONN";
    QTest::newRow("Italian") << 6 << QStringLiteral("I cani corrono.") << "cani" << "cane" << "NPL";
    QTest::newRow("Portuguese") << 7 << QStringLiteral("Os cães correm.") << "cães" << "cão" << "NPL";
    QTest::newRow("Danish") << 13 << QStringLiteral("Hundene løber.") << "Hundene" << "hund" << "N";
    QTest::newRow("Norwegian") << 40 << QStringLiteral("Hundene løper.") << "Hundene" << "hund" << "N";
    QTest::newRow("Swedish") << 34 << QStringLiteral("Hundarna springer.") << "Hundarna" << "hund" << "N";
    QTest::newRow("Dutch") << 5 << QStringLiteral("De honden lopen.") << "honden" << "hond" << "NOUN";
    QTest::newRow("Polish") << 28 << QStringLiteral("Psy biegają.") << "Psy" << "pies" << "NOUN";
    QTest::newRow("Finnish") << 16 << QStringLiteral("Koirat juoksevat.") << "Koirat" << "koira" << "N";
    // The lemma of a Finnish compound keeps its parts apart with "#", so "koira" and "talo" can
    // still be told apart within it.
    QTest::newRow("Finnish compound") << 16 << QStringLiteral("Koiratalossa.") << "Koiratalossa" << "koira#talo" << "N";
    QTest::newRow("Czech") << 12 << QStringLiteral("Muž koupil auto.") << "koupil" << "koupit" << "VERB_PAP";
    QTest::newRow("Greek") << 18 << QStringLiteral("Το σπίτι είναι μεγάλο.") << "σπίτι" << "σπίτι" << "NOUN";
    // The German lemma is expected in lower case although the noun is written with a capital.
    QTest::newRow("German") << 3 << QStringLiteral("Der Mann kauft ein Auto.") << "Auto" << "auto" << "NOUN";
    // the Scandinavian infinitive after its marker, and "da" before its
    // clause's verb (then) or its subject (when)
    QTest::newRow("Norwegian infinitive after the marker") << 40 << QStringLiteral("Jeg prøvde å si noe.") << "si"
                                                           << "si" << "V";
    QTest::newRow("Norwegian infinitive, not the noun") << 40 << QStringLiteral("Det er vanskelig å si.") << "si"
                                                       << "si" << "V";
    QTest::newRow("Norwegian infinitive, not the adjective")
        << 40 << QString::fromUtf8("Vi må prøve å sikre landet.") << "sikre" << "sikre" << "V";
    QTest::newRow("Norwegian infinitive, not the faith") << 40 << QString::fromUtf8("Han har lyst til å tro på det.")
                                                         << "tro" << "tro" << "V";
    // This row and the next begin with the same word, and only what follows it differs: "kom"
    // makes "Da" an adverb, "han" makes it a conjunction.
    QTest::newRow("Norwegian da before the verb") << 40 << QStringLiteral("Da kom han hjem.") << "Da" << "da"
                                                  << "ADV";
    QTest::newRow("Norwegian da before the subject") << 40 << QStringLiteral("Da han kom hjem, sov hun.") << "Da"
                                                     << "da" << "CS";
    QTest::newRow("Danish da before the verb") << 13 << QStringLiteral("Da kom hun hjem.") << "Da" << "da" << "ADV";
    QTest::newRow("Swedish då before the verb") << 34 << QString::fromUtf8("Då kom han hem.")
                                                << QString::fromUtf8("Då") << QString::fromUtf8("då") << "ADV";
    QTest::newRow("Hungarian") << 20 << QStringLiteral("A kutyák futnak.") << "kutyák" << "kutya" << "NOUN";
    QTest::newRow("Hungarian article") << 20 << QStringLiteral("A kutyák futnak.") << "A" << "a" << "ART";
}

void tst_LinguisticKit::otherLanguagesAnalyse()
{
    QFETCH(int, language);
    QFETCH(QString, text);
    QFETCH(QString, word);
    QFETCH(QString, lemma);
    QFETCH(QString, tag);
    QString error;
    const WKitLanguage* lang = m_context->languages().language(language, &error);
    QVERIFY2(lang, qPrintable(error));
    // Only the first token spelled like the word is checked. If the analyser joins the word to a
    // neighbour or splits it, no token matches and the test ends in "word not found", not in a
    // wrong lemma.
    for (const WKitToken& t : lang->tokens(text, true, true)) {
        if (t.text != word)
            continue;
        // Has to come before first(), which may not be called on an empty list. The message lists
        // the readings there were to choose from.
        QVERIFY2(!t.chosen.isEmpty(), qPrintable(t.senses.join(QLatin1Char(' '))));
        QCOMPARE(WKitLanguage::firstLemma(t.chosen.first()), lemma);
        QCOMPARE(WKitLanguage::firstTag(t.chosen.first()), tag);
        return;
    }
    QFAIL("word not found");
}

// A Hungarian word offers readings of another class than its chosen one only
// where they are the word itself: "például" (for example) is an adverb, not
// the essive of "példa", whose picture would show a thing for it; "este"
// is the evening and in the evening alike.
void tst_LinguisticKit::hungarianReadingsOfAnotherClass_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("lemma");     // of some reading of the word
    QTest::addColumn<QString>("tag");
    // True where a reading with this lemma and tag must be among the word's senses, false where it
    // must be missing.
    QTest::addColumn<bool>("offered");
    const auto row = [](const char* name, const char* text, const char* word, const char* lemma, const char* tag,
                        bool offered) {
        QTest::newRow(name) << QString::fromUtf8(text) << QString::fromUtf8(word) << QString::fromUtf8(lemma)
                            << QString::fromLatin1(tag) << offered;
    };
    // This row and the next use one sentence to test both sides: the noun "példa" must be gone
    // from "Például", while the adverb must still be there. A change that drops too many readings
    // fails the second.
    row("adverb, not a case of a noun", "Például ma moziba megyünk.", "Például", "példa", "NOUN", false);
    row("adverb, its own reading", "Például ma moziba megyünk.", "Például", "például", "ADV", true);
    row("adverb, not a case of a numeral", "Egyre jobban esik.", "Egyre", "egy", "NUM", false);
    row("homograph noun beside the adverb", "Ma este moziba megyünk.", "este", "este", "NOUN", true);
    row("homograph adverb beside the noun", "Ma este moziba megyünk.", "este", "este", "ADV", true);
    row("a verb keeps its noun homograph", "Tegnap beteg volt.", "volt", "volt", "NOUN", true);
}

void tst_LinguisticKit::hungarianReadingsOfAnotherClass()
{
    QFETCH(QString, text);
    QFETCH(QString, word);
    QFETCH(QString, lemma);
    QFETCH(QString, tag);
    QFETCH(bool, offered);
    QString error;
    const WKitLanguage* lang = m_context->languages().language(20, &error);
    QVERIFY2(lang, qPrintable(error));
    for (const WKitToken& t : lang->tokens(text, true, true)) {
        if (t.text != word)
            continue;
        bool found = false;
        // Lemma and tag must match in the same reading. The search goes through the senses offered
        // for the word, not just the chosen ones, since an unwanted reading would do its harm
        // there as well.
        for (const QString& s : t.senses)
            found = found || (WKitLanguage::firstLemma(s) == lemma && WKitLanguage::firstTag(s) == tag);
        // Compares for equality, so it fails both when a wanted reading is missing and when an
        // unwanted one turns up. A word that is not found at all fails below, and so cannot pass
        // as "not offered".
        QVERIFY2(found == offered, qPrintable(t.senses.join(QLatin1Char(' '))));
        return;
    }
    QFAIL("word not found");
}

// A word written with digits is its own lemma in every analyser: Hunspell's
// Hungarian reads "2000" as a compound ending in "0" (so the year showed the
// picture of zero), and "1999" as one ending in "9".
void tst_LinguisticKit::numbersKeepTheirDigits_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("word");
    QTest::newRow("Hungarian round number") << 20 << QStringLiteral("A 2000 szép év volt.") << "2000";
    QTest::newRow("Hungarian year") << 20 << QStringLiteral("Az 1999 nehéz év volt.") << "1999";
    // The word is its own lemma here as well, case ending included: "2000-ben" is expected and not
    // "2000".
    QTest::newRow("Hungarian with a case ending") << 20 << QStringLiteral("Itt voltam 2000-ben.") << "2000-ben";
    QTest::newRow("Finnish") << 16 << QStringLiteral("Näin 1999 koiraa.") << "1999";
    QTest::newRow("German") << 3 << QStringLiteral("Er kaufte 2000 Bücher.") << "2000";
}

void tst_LinguisticKit::numbersKeepTheirDigits()
{
    QFETCH(int, language);
    QFETCH(QString, text);
    QFETCH(QString, word);
    QString error;
    const WKitLanguage* lang = m_context->languages().language(language, &error);
    QVERIFY2(lang, qPrintable(error));
    // Collects the tokens for the failure message: if "2000-ben" were split, the message would
    // show the pieces it was split into.
    QStringList seen;
    for (const WKitToken& t : lang->tokens(text, true, true)) {
        seen << t.text;
        if (t.text != word)
            continue;
        QVERIFY2(!t.chosen.isEmpty(), qPrintable(t.senses.join(QLatin1Char(' '))));
        QCOMPARE(WKitLanguage::firstLemma(t.chosen.first()), word);
        return;
    }
    QFAIL(qPrintable(QStringLiteral("word not found among: ") + seen.join(QLatin1Char('|'))));
}

void tst_LinguisticKit::taggerPicksInContext_data()
{
    // The reading Apertium's own tagger picks (apertium-tagger -g over
    // lt-proc's output) for a word whose first reading is another one.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("reading");
    // The expectation is agreement with Apertium's tagger, not good grammar. It reads "slang" as
    // the past tense of "sling" in this sentence, so the kit must do so too.
    QTest::newRow("past tense over noun") << "This document is a collection of slang terms." << "slang"
                                          << "sling<vblex><past>";
    QTest::newRow("fourth reading") << "They saw her duck under the table." << "saw" << "see<vblex><past>";
    QTest::newRow("preposition over adverb") << "They saw her duck under the table." << "under" << "under<pr>";
    QTest::newRow("after a multiword unit") << "In order to win, you must play." << "must" << "must<vaux><inf>";
    QTest::newRow("after joined readings") << "I can't find the keys, so we cannot leave." << "so" << "so<cnjadv>";
}

void tst_LinguisticKit::taggerPicksInContext()
{
    QFETCH(QString, text);
    QFETCH(QString, word);
    QFETCH(QString, reading);
    QString error;
    const WKitLanguage* lang = m_context->languages().language(2, &error);
    QVERIFY2(lang, qPrintable(error));
    // The rows give Apertium readings, and the table turns them into the sense text that tokens
    // carry. A change to the English tag table moves both sides together.
    const QString expected = m_english.senseText(reading, word);
    // A token without a chosen reading yields an empty string from value(0) below, which would
    // equal an empty expectation and let the test pass for nothing.
    QVERIFY(!expected.isEmpty());
    auto chosenFor = [&](const QList<WKitToken>& tokens) {
        for (const WKitToken& t : tokens) {
            if (t.text == word)
                return t.chosen.value(0);
        }
        return QStringLiteral("(no token)");
    };
    // Twice on its own (the second time the tagger's words are known), and
    // in one tagger run with sentences before and after it.
    QCOMPARE(chosenFor(lang->tokens(text, true, true)), expected);
    QCOMPARE(chosenFor(lang->tokens(text, true, true)), expected);
    // The sentence under test stands in the middle, so words before and after it go through the
    // same tagger run and must not sway its reading.
    const QStringList texts{QStringLiteral("The dog barked."), text, QStringLiteral("It rained.")};
    const QList<QList<WKitToken>> all = lang->tokensOfAll(texts, true);
    QCOMPARE(all.size(), 3);
    QCOMPARE(chosenFor(all.at(1)), expected);
}

void tst_LinguisticKit::analysisOnManyThreads()
{
    // Threads analysing at once each get what one thread alone gets.
    QString error;
    const WKitLanguage* lang = m_context->languages().language(2, &error);
    QVERIFY2(lang, qPrintable(error));
    const QStringList texts{
        QStringLiteral("This document is a collection of slang terms used by various subcultures."),
        QStringLiteral("They saw her duck under the table."),
        QStringLiteral("In order to win, you must play; I can't find the keys, so we cannot leave."),
        QStringLiteral("The farmer's wife didn't like the noisy trains at all, did she?"),
        QStringLiteral("Hackers tend to use quotes as balanced delimiters like parentheses.")};
    // Worked out on this thread before the others start, and only read afterwards, so the threads
    // can share it without a lock.
    QStringList alone;
    for (const QString& t : texts)
        alone << spelled(lang->tokens(t, true, true));
    // The threads only count differences; the verdict is given on the test's own thread once they
    // have been joined.
    std::atomic<int> differing{0};
    std::vector<std::thread> threads;
    for (int n = 0; n < 8; ++n) {
        threads.emplace_back([&, n] {
            for (int round = 0; round < 25; ++round) {
                // Each thread starts at a text of its own offset, so different texts are analysed
                // at the same moment: thread 3 in round 4 takes text (3 + 4) % 5 = 2.
                const int i = (n + round) % int(texts.size());
                if (spelled(lang->tokens(texts.at(i), true, true)) != alone.at(i))
                    ++differing;
            }
        });
    }
    // Must come before the function returns or the count is read: the threads hold references to
    // the locals here, and destroying a std::thread that is still joinable ends the program.
    for (std::thread& t : threads)
        t.join();
    QCOMPARE(differing.load(), 0);
}

void tst_LinguisticKit::enginesMadeForCallsAtOnceGo()
{
    // Calls running at once each borrow an engine of their own; once calls
    // stop for a while the analyser keeps one (the others held some 11 MB
    // each for as long as the process ran), and it analyses as before.
    WKitApertiumAnalyser a;
    QString error;
    QVERIFY2(a.load(kApertium + QStringLiteral("apertium-eng-spa/eng-spa.automorf.bin"), QString(), &error),
             qPrintable(error));
    // Loading makes one engine, the same number the analyser must come back to at the end.
    QCOMPARE(a.enginesHeld(), 1);
    const QStringList texts{
        QStringLiteral("This document is a collection of slang terms used by various subcultures of computer "
                       "hackers, though some technical material is included for background and flavour."),
        QStringLiteral("They saw her duck under the table while the farmer's wife counted the noisy trains."),
        QStringLiteral("In order to win, you must play; I can't find the keys, so we cannot leave just yet.")};
    QStringList alone;
    for (const QString& t : texts)
        alone << spelled(a.analyse(t, false, nullptr));
    std::atomic<int> ready{0};
    std::atomic<int> differing{0};
    std::vector<std::thread> threads;
    for (int n = 0; n < 4; ++n) {
        threads.emplace_back([&, n] {
            // Each thread reports in and then waits for the other three. Without this a fast
            // thread could be done before the next had started, the calls would not overlap, and
            // no second engine would be needed.
            ++ready;
            while (ready.load() < 4)
                std::this_thread::yield();
            for (int round = 0; round < 200; ++round) {
                const int i = (n + round) % int(texts.size());
                if (spelled(a.analyse(texts.at(i), false, nullptr)) != alone.at(i))
                    ++differing;
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    QCOMPARE(differing.load(), 0);
    // (The engines go from this thread's event loop, not run yet.)
    QVERIFY(a.enginesHeld() > 1);
    // The macro runs this thread's event loop while it waits, which is what lets the spare engines
    // go; a plain sleep would leave them held until the timeout.
    QTRY_COMPARE_WITH_TIMEOUT(a.enginesHeld(), 1, 10000);
    // Asked once more of the single engine that is left, against the answers from before the
    // threads ran.
    for (int i = 0; i < int(texts.size()); ++i)
        QCOMPARE(spelled(a.analyse(texts.at(i), false, nullptr)), alone.at(i));
}

void tst_LinguisticKit::streamUnits_data()
{
    QTest::addColumn<QString>("stream");
    QTest::addColumn<QString>("units");
    // The line break after the last unit has no unit to stand before, so it comes as a unit of its
    // own with an empty surface.
    QTest::newRow("units and blanks") << "^a/b<n>/c<v>$ ^d/*d$\n" << "{}a/b<n>/c<v>;{ }d/*d;{\n};";
    // An escaped slash belongs to the surface and does not start a reading: the surface is "a/b"
    // with one reading, "x$y<n>". The expected text shows the characters once the backslashes are
    // gone.
    QTest::newRow("escapes in a unit") << "^a\\/b/x\\$y<n>$" << "{}a/b/x$y<n>;";
    // The brackets around a format block are dropped and what they hold becomes the blank before
    // the unit. The escaped caret at the end is an ordinary character, so it does not open a unit.
    QTest::newRow("format block and escaped blank") << "[<p>]^a/b$\\^" << "{<p>}a/b;{^};";
    // When the stream breaks off inside a reading, that reading is dropped and the surface kept.
    QTest::newRow("unfinished unit") << "^abc/def" << "{}abc;";
    QTest::newRow("unfinished surface") << "x ^abc" << "{x }abc;";
    QTest::newRow("backslash at the end") << "x\\" << "{x\\};";
    // The null is put in as a QChar, since a C string would end at it. It is dropped, and "a" and
    // "b" close up into one blank.
    QTest::newRow("null character") << QStringLiteral("a") + QChar(0) + QStringLiteral("b^c/d$") << "{ab}c/d;";
    QTest::newRow("empty") << "" << "";
    // The same unit comes twice with different blanks before it. What is kept for a unit must not
    // include its blank, or the second would repeat the "x" of the first.
    QTest::newRow("a unit again, other blanks") << "x^a/b<n>$ ^a/b<n>$y" << "{x}a/b<n>;{ }a/b<n>;{y};";
    // Once a unit is open, a second caret is an ordinary character of it and does not start
    // another unit.
    QTest::newRow("a caret inside a unit") << "^a^b/c$" << "{}a^b/c;";
    QTest::newRow("an empty unit") << "^$^x/y$" << "{};{}x/y;";
}

void tst_LinguisticKit::streamUnits()
{
    QFETCH(QString, stream);
    QFETCH(QString, units);
    QCOMPARE(spelled(WKitApertiumAnalyser::parseStream(stream)), units);
    // Read again, the units come from what the first reading kept.
    QCOMPARE(spelled(WKitApertiumAnalyser::parseStream(stream)), units);
}

void tst_LinguisticKit::idiomsMatchInAnyCase_data()
{
    // The idiom list is lower case; a text matches it whatever its case,
    // through surfaces and through lemmas ("Kicked" is "kick"). The
    // analyser's own multiword units come first, then the list's matches.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("idioms");
    // The phrase is listed twice for one place, once from the analyser and once from the idiom
    // list. The numbers are the first and the last character, both counted in: "ice cream" covers
    // 7 to 15.
    QTest::newRow("lower case") << "We ate ice cream." << "ice cream [7-15]=ice cream;ice cream [7-15]=ice cream";
    // The order is part of the comparison, and the list's own matches do not follow the text: here
    // "Ice Cream" at 17 comes before "Of COURSE" at 0.
    QTest::newRow("capitals") << "Of COURSE we ate Ice Cream."
                              << "Of COURSE [0-8]=of course;Ice Cream [17-25]=ice cream;"
                                 "Ice Cream [17-25]=ice cream;Of COURSE [0-8]=of course";
    // Listed just once: this phrase comes from the idiom list alone. The form is the list's entry,
    // while the spelling keeps the words as written.
    QTest::newRow("through the lemma") << "He Kicked the bucket." << "Kicked the bucket [3-19]=kick the bucket";
    QTest::newRow("letters beyond ASCII") << "ÉTÉ, of Course." << "of Course [5-13]=of course;of Course [5-13]=of course";
    QTest::newRow("none") << "The weather is fine." << "";
}

void tst_LinguisticKit::idiomsMatchInAnyCase()
{
    QFETCH(QString, text);
    QFETCH(QString, idioms);
    QString error;
    const WKitLanguage* english = m_context->languages().language(2, &error);
    QVERIFY2(english, qPrintable(error));
    QStringList found;
    for (const WKitLanguage::Idiom& idiom : english->idioms(text, english->tokens(text, true, true)))
        found << idiom.spelling + QLatin1Char('=') + idiom.form;
    QCOMPARE(found.join(QLatin1Char(';')), idioms);
}

void tst_LinguisticKit::formStreamsMatchWholeRuns_data()
{
    // Texts whose pieces between spaces the analyser could read differently
    // in context: multiword units, case, punctuation against them, odd
    // spacing, escapes and characters it drops or passes over.
    QTest::addColumn<QString>("analyser");
    QTest::addColumn<QString>("text");
    const QString eng = QStringLiteral("apertium-eng-spa/eng-spa.automorf.bin");
    const QString spa = QStringLiteral("apertium-eng-spa/spa-eng.automorf.bin");
    QTest::newRow("multiword unit") << eng << "We left in order to win.";
    QTest::newRow("multiword unit, capitals") << eng << "In Order To win, IN ORDER TO win.";
    // The pieces begin a unit that is never finished, so they must fall back to their separate
    // readings, at the comma as well as at the end of the text.
    QTest::newRow("multiword unit cut short") << eng << "in order, in order";
    QTest::newRow("multiword unit at the end") << eng << "as well as";
    QTest::newRow("multiword unit, punctuation") << eng << "(in order to) \"as well as\" at the same time.";
    QTest::newRow("multiword unit, many spaces") << eng << "  at  the   same time  ";
    QTest::newRow("line break and tab inside") << eng << "in\norder to\tbe as well\nas it was";
    QTest::newRow("abbreviations") << eng << "e.g. this, i.e. that; etc. and so on...";
    QTest::newRow("contractions and possessives") << eng << "I can't find the farmer's keys, didn't you?";
    QTest::newRow("units the analyser spaces apart") << eng << "it's I'm he's's 's dog (it's) Here's one's, I'm.";
    QTest::newRow("spaced-apart units, then multiword units") << eng << "it's in order to win, 's as well as it's";
    QTest::newRow("unknown words and numbers") << eng << "xyzzy 42 foo-bar 3.14 qwrtp's";
    QTest::newRow("stream characters") << eng << "a^b $c /d <e> [f] {g} @h \\i";
    QTest::newRow("accents and symbols") << eng << QStringLiteral("na\u00efve caf\u00e9 \U0001F600 smile");
    QTest::newRow("soft hyphen") << eng << QStringLiteral("in or\u00adder to win");
    QTest::newRow("null character") << eng << QStringLiteral("in") + QChar(0) + QStringLiteral(" order to");
    // A single piece far longer than a real word, with a multiword unit straight after it.
    QTest::newRow("long piece") << eng << QString(300, QLatin1Char('a')) + QStringLiteral(" in order to");
    QTest::newRow("only spaces") << eng << "   ";
    QTest::newRow("empty") << eng << "";
    QTest::newRow("Spanish multiword units") << spa << "Lo hizo a pesar de todo, sin embargo a menudo.";
}

void tst_LinguisticKit::formStreamsMatchWholeRuns()
{
    QFETCH(QString, analyser);
    QFETCH(QString, text);
    WKitApertiumAnalyser a;
    QString error;
    QVERIFY2(a.load(kApertium + analyser, QString(), &error), qPrintable(error));
    // With true the analyser reads the whole text in one run, and that is the measure. With false
    // the stream is put together from the kept forms of the pieces between spaces.
    const QString whole = a.stream(text, true);
    // Twice: the kept forms are made the first time and used the second.
    QCOMPARE(a.stream(text, false), whole);
    QCOMPARE(a.stream(text, false), whole);
    // The same pieces after other text, with forms already kept.
    const QString before = QStringLiteral("It was in order. ");
    // The added sentence ends in "in order.", a start of "in order to" that is cut short, so the
    // kept forms are used in surroundings other than those they were made in.
    QCOMPARE(a.stream(before + text, false), a.stream(before + text, true));
}

void tst_LinguisticKit::formStreamsOfRealProse()
{
    // Every paragraph of the benchmark's prose, through the kept forms,
    // gives what one run over it gives.
    QFile file(QStringLiteral(PARLANCE_SOURCE_DIR "/data/texts/jargon-file.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList paragraphs =
        QString::fromUtf8(file.readAll()).split(QRegularExpression(QStringLiteral("\\n\\s*\\n")));
    // Guards against an empty pass: a shortened file, or one that no longer splits at its blank
    // lines, would leave the loop little or nothing to compare.
    QVERIFY(paragraphs.size() > 1000);
    // One analyser serves the whole file, so forms kept from early paragraphs are put to use in
    // later ones, where a wrongly kept one would show.
    WKitApertiumAnalyser a;
    QString error;
    QVERIFY2(a.load(kApertium + QStringLiteral("apertium-eng-spa/eng-spa.automorf.bin"), QString(), &error),
             qPrintable(error));
    int differing = 0;
    QString first;
    for (const QString& p : paragraphs) {
        // As they stand (line breaks inside) and as the word processor sends them.
        for (const QString& text : {p, p.simplified()}) {
            if (a.stream(text, false) != a.stream(text, true)) {
                if (!differing++)
                    first = text;
            }
        }
    }
    QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 differ, first: %2").arg(differing).arg(first)));
}

namespace {
QStringList proseParagraphs()
{
    // A file that cannot be opened gives an empty list and no failure here, so callers check how
    // much they got before relying on it. Paragraphs are split at blank lines and keep their
    // single line breaks.
    QFile file(QStringLiteral(PARLANCE_SOURCE_DIR "/data/texts/jargon-file.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QRegularExpression(QStringLiteral("\\n\\s*\\n")));
}
} // namespace

void tst_LinguisticKit::runOnCheckAgreesWithTheWalk_data()
{
    // Whether a unit could run on past a piece decides whether the piece's
    // kept stream stands for it; the check keeps only the transducer's nodes
    // a walk reaches, and must answer as the analyser's own walk does, from
    // every character of every piece: prose, multiword starts in any case,
    // letters whose lower-case form the transducer knows and symbols it does
    // not. The pieces that must run on show the check is not merely "no".
    QTest::addColumn<QString>("analyser");
    QTest::addColumn<QStringList>("texts");  // none: the benchmark's prose
    // Pieces that must be found to run on. Two ways that both said "no" throughout would agree
    // with each other and prove nothing.
    QTest::addColumn<QStringList>("runOn");
    const QString eng = QStringLiteral("apertium-eng-spa/eng-spa.automorf.bin");
    QTest::newRow("English prose") << eng << QStringList() << QStringList{"in", "as", "at"};
    QTest::newRow("English, case and odd characters")
        << eng
        << QStringList{"In Order To IN ORDER TO iN oRDER", "(in order) \"As well\" at-the same",
                       QStringLiteral("\u00c9T\u00c9 na\u00efve CAF\u00c9 \u0130n \U0001F600 in\u00adorder"),
                       "a^b $c /d <e> [f] {g} @h \\i 3.14 42nd e.g. I'M IT'S"}
        << QStringList{"In", "IN", "iN", "As"};
    QTest::newRow("Spanish") << "apertium-eng-spa/spa-eng.automorf.bin"
                             << QStringList{"Lo hizo A PESAR de todo, sin Embargo a menudo."}
                             << QStringList{"A", "sin"};
}

void tst_LinguisticKit::runOnCheckAgreesWithTheWalk()
{
    QFETCH(QString, analyser);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, runOn);
    if (texts.isEmpty())
        texts = proseParagraphs();
    WKitApertiumAnalyser a;
    QString error;
    QVERIFY2(a.load(kApertium + analyser, QString(), &error), qPrintable(error));
    QSet<QString> pieces;
    for (const QString& text : std::as_const(texts)) {
        for (const QString& piece : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
            // Adds every ending of the piece: "order" gives "order", "rder", "der", "er" and "r".
            // The cut is made between UTF-16 units, so a character made of two of them, like the
            // smiley in the rows, also yields its lone second half.
            for (qsizetype k = 0; k < piece.size(); ++k)
                pieces.insert(piece.mid(k));
        }
    }
    QVERIFY(pieces.size() > 10);
    int differing = 0;
    QString first;
    for (const QString& piece : std::as_const(pieces)) {
        // The count goes up only when the two answers differ, because && skips the rest otherwise.
        // The first such piece is kept for the message, first in the set's order and not in the
        // text's.
        if (a.runsOn(piece, false) != a.runsOn(piece, true) && !differing++)
            first = piece;
    }
    QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 differ, first: %2").arg(differing).arg(first)));
    for (const QString& piece : std::as_const(runOn))
        QVERIFY2(a.runsOn(piece, false), qPrintable(piece));
}

void tst_LinguisticKit::structuredTaggingMatchesTagger_data()
{
    QTest::addColumn<QString>("analyser");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QStringList>("texts");  // none: the benchmark's prose
    QTest::newRow("English prose") << "apertium-eng-spa/eng-spa.automorf.bin" << "apertium-eng-spa/eng-spa.prob"
                                   << QStringList();
    QTest::newRow("English, made-up words")
        << "apertium-eng-spa/eng-spa.automorf.bin" << "apertium-eng-spa/eng-spa.prob"
        << QStringList{"The frobnicator grokked the kludgy foobar quickly and the zorbled wibbles",
                       "Blorf. Wug wugs the wugging wug; snarf it", "\u00ad\u00ad", "x", "42 17 ."};
    QTest::newRow("Spanish") << "apertium-eng-spa/spa-eng.automorf.bin" << "apertium-eng-spa/spa-eng.prob"
                             << QStringList{"Los perros corren por el parque zorblado y el gato duerme",
                                            "No sé si vendrá mañana, pero el frobnicador ya llegó."};
    QTest::newRow("French") << "apertium-fr-es/fr-es.automorf.bin" << "apertium-fr-es/fr-es.prob"
                            << QStringList{"Les chiens courent dans le parc et le chat dort sur le blorf",
                                           "Il a dit qu'il viendrait demain, mais le frobnicateur est là."};
    QTest::newRow("Swedish") << "apertium-swe-nor/swe-nob.automorf.bin" << "apertium-swe-nor/swe-nor.prob"
                             << QStringList{"Hundarna springer i parken och katten sover på blorfen",
                                            "Han har sagt att han kommer i morgon."};
}

void tst_LinguisticKit::structuredTaggingMatchesTagger()
{
    // The tagger's choice worked out from the kept words gives, call by
    // call, the text the tagger itself writes: for single paragraphs, and
    // for runs of several where an earlier unknown word or a set of tags
    // the model never saw changes how a later one is read.
    QFETCH(QString, analyser);
    QFETCH(QString, model);
    QFETCH(QStringList, texts);
    if (texts.isEmpty()) {
        for (const QString& p : proseParagraphs())
            texts << p.simplified();
        QVERIFY(texts.size() > 1000);
    }
    WKitApertiumAnalyser a;
    QString error;
    QVERIFY2(a.load(kApertium + analyser, kApertium + model, &error), qPrintable(error));
    QStringList runs = texts;
    // Joins each full group of four texts into one run. Of five texts the first four are joined
    // and the fifth is only tagged alone; lists shorter than four are joined as a whole below.
    for (qsizetype i = 0; i + 4 <= texts.size(); i += 4)
        runs << texts.mid(i, 4).join(QLatin1Char(' '));
    if (texts.size() < 4)
        runs << texts.join(QLatin1Char(' '));
    int differing = 0;
    int unknown = 0;
    QString first;
    for (const QString& text : std::as_const(runs)) {
        // Both ways of tagging start from this one stream, so a difference between them comes from
        // the tagging and not from the analysis.
        const QString stream = WKitCompoundReadings::withoutParts(a.stream(text, false));
        // Each way twice, one after the other: neither may leave the model
        // changed for the next call.
        const QString structured = a.tagged(stream, true);
        const QString written = a.tagged(stream, false);
        // And the chosen units, made without text where they can be, are
        // what the tagger's text reads as.
        QList<WKitApertiumAnalyser::Unit> chosen;
        a.analyse(text, true, &chosen);
        // With the two calls above, the ways alternate: structured, written, structured, written.
        // Had either changed the model, the second pair would no longer match the text written
        // first.
        if (structured != written || a.tagged(stream, true) != written || a.tagged(stream, false) != written
            || spelled(chosen) != spelled(WKitApertiumAnalyser::parseStream(written))) {
            if (!differing++)
                first = text + QStringLiteral("\n") + structured + QStringLiteral("\n") + written;
        }
        // The analyser marks an unknown word's reading with a star after the slash. This counts
        // the runs that contain one, not the words.
        unknown += written.contains(QLatin1String("/*")) ? 1 : 0;
        // Two empty answers would agree, so a text that starts with a letter must give some
        // output. The row of soft hyphens and the one of numbers do not start with a letter and
        // are left out of this check.
        if (!text.isEmpty() && text.at(0).isLetter())
            QVERIFY2(!written.isEmpty(), qPrintable(text));
    }
    QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 differ, first:\n%2").arg(differing).arg(first)));
    // Each row has to contain at least one word its analyser does not know, or the handling of
    // unknown words was never put to the test.
    QVERIFY(unknown > 0);
}

void tst_LinguisticKit::batchTaggedAsAlone()
{
    // A paragraph sent with others is tagged as it is when sent alone, so
    // a document read at once and a paragraph edited later agree.
    const QStringList paragraphs = proseParagraphs();
    QVERIFY(paragraphs.size() > 200);
    QStringList texts;
    for (int i = 0; i < 200; ++i)
        texts << paragraphs.at(i).simplified();
    // Texts without words still take their place in the batch. If one were left out of the result,
    // the answers after it would belong to the wrong texts.
    texts << QString() << QStringLiteral("blorf") << QStringLiteral("   ");
    // Texts whose units are put together from those of their pieces: the
    // blanks between and around them, units the analyser spaces apart, and
    // stretches read in one run among them (multiword units, a text ending
    // in one, characters the check cannot judge).
    texts << QStringLiteral("  at  the   same time  ") << QStringLiteral("in\norder to\tbe as well\nas it was")
          << QStringLiteral("it's I'm he's's 's dog (it's) Here's one's, I'm.")
          << QStringLiteral("We left in order to win, as well as") << QStringLiteral("a^b $c /d <e> [f] {g} @h \\i")
          << QStringLiteral("in or\u00adder to win, e.g. this; i.e. that... 3.14 xyzzy's")
          << QStringLiteral("(in order to) \"as well as\" at the same time.");
    WKitApertiumAnalyser a;
    QString error;
    QVERIFY2(a.load(kApertium + QStringLiteral("apertium-eng-spa/eng-spa.automorf.bin"),
                    kApertium + QStringLiteral("apertium-eng-spa/eng-spa.prob"), &error),
             qPrintable(error));
    QList<QList<WKitApertiumAnalyser::Unit>> chosen;
    const QList<QList<WKitApertiumAnalyser::Unit>> all = a.analyseBatch(texts, true, &chosen);
    // The result has one entry for each text, in the order given, which is what lets entry i be
    // compared with text i below.
    QCOMPARE(all.size(), texts.size());
    QCOMPARE(chosen.size(), texts.size());
    int differing = 0;
    QString first;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        QList<WKitApertiumAnalyser::Unit> alone;
        // Asked after the batch and of the same analyser, so the text sent alone may draw on forms
        // the batch has kept. The order follows a document read first and edited later.
        const QList<WKitApertiumAnalyser::Unit> units = a.analyse(texts.at(i), true, &alone);
        QCOMPARE(spelled(all.at(i)), spelled(units));
        if (spelled(chosen.at(i)) != spelled(alone)) {
            if (!differing++)
                first = QStringLiteral("%1: %2\n%3").arg(i).arg(spelled(chosen.at(i)), spelled(alone));
        }
    }
    QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 differ, first %2").arg(differing).arg(first)));
}

void tst_LinguisticKit::keptSenseTextsFollowTheSurface_data()
{
    // The table keeps each reading's sense text; where a lemma rule reads
    // the word as written, the same reading of another word is not given
    // the text kept for the first.
    QTest::addColumn<QStringList>("asked"); // reading, surface, reading, surface...
    QTest::newRow("a pronoun the analyser abstracts")
        << QStringList{"prpers<prn><obj><p3><mf><pl>", "them", "prpers<prn><obj><p3><mf><pl>", "'em"};
    // Three surfaces under one reading, so a text kept for "i" and handed out again for "I" or
    // "me" would be noticed.
    QTest::newRow("the first person, in either case")
        << QStringList{"prpers<prn><subj><p1><mf><sg>", "i", "prpers<prn><subj><p1><mf><sg>", "I",
                       "prpers<prn><subj><p1><mf><sg>", "me"};
    QTest::newRow("numbers") << QStringList{"1<num>", "12", "1<num>", "7", "1<num><sg>", "40"};
    // The counterpart to the rows above: no lemma rule looks at the surface here, so the kept text
    // may serve each spelling.
    QTest::newRow("a lemma without rules")
        << QStringList{"dog<n><sg>", "dog", "dog<n><sg>", "Dog", "dog<n><sg>", "DOGS"};
}

void tst_LinguisticKit::keptSenseTextsFollowTheSurface()
{
    QFETCH(QStringList, asked);
    // This table answers the pairs one after the other and gathers kept texts as it goes, so the
    // order of the pairs in a row matters.
    WKitTagMap warm;
    QString error;
    QVERIFY2(warm.load(kData + QStringLiteral("/eng.tags"), &error), qPrintable(error));
    for (qsizetype i = 0; i + 1 < asked.size(); i += 2) {
        // Loaded anew for each pair, so its answer cannot come from an earlier one. The test
        // states no sense texts of its own; it only demands that the two tables agree.
        WKitTagMap cold;
        QVERIFY2(cold.load(kData + QStringLiteral("/eng.tags"), &error), qPrintable(error));
        QCOMPARE(warm.senseText(asked.at(i), asked.at(i + 1)), cold.senseText(asked.at(i), asked.at(i + 1)));
    }
}

void tst_LinguisticKit::aSessionAnswersEachRequestAfresh_data()
{
    // A session keeps its last analysis, and the sentences of the last text
    // whose boundaries it was asked for (analysed together on first use):
    // each later request gets what it would get from a new session, never
    // what was kept for another language, text or kind of request.
    QTest::addColumn<QStringList>("steps");
    // Each step is a request in the form requestFor reads, and the steps of a row go to one
    // session in this order. Here the text stays the same while the language and the kind of
    // request change around it.
    QTest::newRow("the same text in another language")
        << QStringList{"D 2 Die Kinder spielen im Garten.", "D 3 Die Kinder spielen im Garten.",
                       "M 2 Die Kinder spielen im Garten.", "M 3 Die Kinder spielen im Garten."};
    QTest::newRow("every reading, then the chosen ones")
        << QStringList{"M 2 They can fish in the well.", "D 2 They can fish in the well."};
    QTest::newRow("the chosen readings, then every one")
        << QStringList{"D 2 They can fish in the well.", "M 2 They can fish in the well."};
    // Returns to the first text after another has taken its place, so both a stale answer for the
    // cat and a mixed-up one for the dog would show.
    QTest::newRow("a text, then another")
        << QStringList{"D 2 The dog runs home.", "D 2 The cat sleeps here.", "D 2 The dog runs home."};
    // The sentences are split as German and then one of them is asked for in English, so a kept
    // sentence must be matched by its language as well as by its text.
    QTest::newRow("sentences found in one language, analysed in another")
        << QStringList{"S 3 Der Hund läuft. Die Katze schläft.", "D 2 Der Hund läuft.", "D 3 Der Hund läuft.",
                       "D 2 Die Katze schläft."};
    // The last step asks for a sentence of the first text after the second has been split, when it
    // is no longer among the sentences of the last text.
    QTest::newRow("the sentences of a second text")
        << QStringList{"S 2 The dog runs. It is fast.", "S 2 A cat sat. It was old.", "D 2 The dog runs.",
                       "D 2 It was old.", "D 2 It is fast."};
    // "The dog ran." was not among the sentences that were split and must be analysed anew, while
    // "It is fast." after it is unchanged.
    QTest::newRow("a sentence changed after its text was split")
        << QStringList{"S 2 The dog runs. It is fast.", "D 2 The dog runs.", "D 2 The dog ran.",
                       "D 2 It is fast."};
    QTest::newRow("tokens between analyses")
        << QStringList{"D 2 Time flies like an arrow.", "T 3 Time flies like an arrow.",
                       "D 3 Time flies like an arrow."};
}

void tst_LinguisticKit::aSessionAnswersEachRequestAfresh()
{
    QFETCH(QStringList, steps);
    QString error;
    // Lives through the whole row, so what it keeps from one step is there in the next; the
    // session it is measured against is made anew for each step.
    std::unique_ptr<Xelda::Service> session(Xelda::Service::NewService(0, "", 0, &error));
    QVERIFY2(session, qPrintable(error));
    for (const QString& step : std::as_const(steps)) {
        std::unique_ptr<Xelda::Service> fresh(Xelda::Service::NewService(0, "", 0, &error));
        const QString expected = spelled(*fresh, step);
        // Without this check a step that failed in both sessions with the same message would count
        // as agreement.
        QVERIFY2(!expected.startsWith(QLatin1String("error")), qPrintable(step + QStringLiteral(": ") + expected));
        QCOMPARE(spelled(*session, step), expected);
    }
}

// The class has Q_OBJECT and is declared in a .cpp file, so the output of moc has to be included
// here for it to link. The members defined after this point are declared in the class above and
// run in the place they have there.
PARLANCE_TEST(tst_LinguisticKit)
#include "tst_LinguisticKit.moc"

void tst_LinguisticKit::unknownWordsTaggedAlike_data()
{
    // Paragraphs of the benchmark's prose with words the analyser does not
    // know, whose readings the tagger picks from the classes an unknown word
    // may take; and some made-up words.
    QTest::addColumn<int>("paragraph");
    // Used only where the paragraph is -1; the other rows leave it empty and take their text from
    // the prose file by number. Inserting paragraphs into that file would change which text these
    // rows test.
    QTest::addColumn<QString>("text");
    QTest::newRow("prose 4") << 4 << QString();
    QTest::newRow("prose 5") << 5 << QString();
    QTest::newRow("prose 8") << 8 << QString();
    QTest::newRow("prose 13") << 13 << QString();
    QTest::newRow("made-up words") << -1 << "The frobnicator grokked the kludgy foobar quickly.";
}

void tst_LinguisticKit::unknownWordsTaggedAlike()
{
    // The same text gets the same readings however often it is tagged and
    // whatever the same analyser tagged before it.
    QFETCH(int, paragraph);
    QFETCH(QString, text);
    QFile file(QStringLiteral(PARLANCE_SOURCE_DIR "/data/texts/jargon-file.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList paragraphs =
        QString::fromUtf8(file.readAll()).split(QRegularExpression(QStringLiteral("\\n\\s*\\n")));
    // The row's empty text is replaced in the local copy. Line breaks become single spaces, as
    // they do for the other texts below.
    if (paragraph >= 0)
        text = paragraphs.at(paragraph).simplified();
    WKitApertiumAnalyser a;
    QString error;
    QVERIFY2(a.load(kApertium + QStringLiteral("apertium-eng-spa/eng-spa.automorf.bin"),
                    kApertium + QStringLiteral("apertium-eng-spa/eng-spa.prob"), &error),
             qPrintable(error));
    auto tagged = [&](const QString& t) {
        QList<WKitApertiumAnalyser::Unit> chosen;
        a.analyse(t, true, &chosen);
        return spelled(chosen);
    };
    // Taken from an analyser that has tagged nothing yet, so it is the measure for the later
    // answers.
    const QString first = tagged(text);
    QVERIFY(!first.isEmpty());
    QStringList others;
    // Paragraphs 0 to 3 are not among the ones the rows test, so the text under test does not go
    // through again in between.
    for (int i = 0; i < 4; ++i)
        others << paragraphs.at(i).simplified();
    // The readings are thrown away; the calls are made only for what they might leave behind in
    // the analyser.
    for (const QString& other : others)
        tagged(other);
    QCOMPARE(tagged(text), first);
    // And once more after the same texts went through in one tagger run.
    QList<QList<WKitApertiumAnalyser::Unit>> chosen;
    // The result with all readings is not needed. The chosen ones come back as one list for each
    // text, hence the four checked below.
    a.analyseBatch(others, true, &chosen);
    QCOMPARE(chosen.size(), 4);
    QCOMPARE(tagged(text), first);
}
