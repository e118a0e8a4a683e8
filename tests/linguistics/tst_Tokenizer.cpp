/*
 * Checks the tokenizer from raw text to the nested result of paragraphs, sentences, words,
 * morphemes and senses, and also its language detection, error handling and tag tables. One
 * context and one tokenizer, opened in initTestCase, serve nearly all tests, so a test that
 * changes shared settings has to put them back. The usual path is to call tokenize, fetch the
 * result with tokenizationResult and compare its texts and offsets. A few tests go below that and
 * drive the sentence cutter, the reading parser or the kit's service directly.
 */
#include "WTestRegistry.h"
#include "WTestTokenizer.h"
#include "WXeldaApplicationContext.h"
#include "XeldaLangProbabilityList.h"
#include "XeldaReqLanguageIdentification.h"
#include "XeldaSensesList.h"
#include "XeldaService.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

using Spans = QList<QPair<int, int>>;

namespace {

// "paragraph:offset:text" of every sentence, for compact comparisons.
QStringList sentenceList(const WTokenizationResult& r)
{
    QStringList out;
    for (int p = 0; p < r.paragraphs.size(); ++p) {
        // The sentence offset counts from the start of its paragraph, not of the text: in "ab
        // cd.\nef." the second paragraph gives "1:0:ef." although its text begins at 7. The
        // sentence text is filled in last, so percent signs in it are not taken for place markers.
        for (const WTokenizedSentence& s : r.paragraphs.at(p).sentences)
            out.append(QStringLiteral("%1:%2:%3").arg(p).arg(s.offset).arg(s.text));
    }
    return out;
}

QStringList wordTexts(const WTokenizedSentence& s)
{
    QStringList out;
    for (const WTokenizedWord& w : s.words)
        out.append(w.text);
    return out;
}

// Returns the first match in reading order, or null. The text must include touching punctuation,
// as in "houses.", and the pointer leads into r, so r must stay alive and unchanged while it is
// used.
const WTokenizedWord* findWord(const WTokenizationResult& r, const QString& text)
{
    for (const WTokenizedParagraph& p : r.paragraphs)
        for (const WTokenizedSentence& s : p.sentences)
            for (const WTokenizedWord& w : s.words)
                if (w.text == text)
                    return &w;
    return nullptr;
}

} // namespace

class tst_Tokenizer : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs initTestCase first, and if it fails the other tests are not run, so they can
    // rely on m_tokenizer being open. A slot with a partner ending in _data runs once for each row
    // of that partner.
    void initTestCase();
    void crlfGivesParagraphs();
    void paragraphDelimiter_data();
    void paragraphDelimiter();
    void sentencesCutAtTabs_data();
    void sentencesCutAtTabs();
    void sentencesFromSpans_data();
    void sentencesFromSpans();
    void senseTextsBecomeMorphemes();
    void unknownTokenIsGuessed();
    void blankWords_data();
    void blankWords();
    void englishAnalysis_data();
    void englishAnalysis();
    void touchingTokensJoin_data();
    void touchingTokensJoin();
    void nounPhrasesAndIdioms();
    void languageIdentification_data();
    void languageIdentification();
    void thresholdIsStrict();
    void languagesWithoutData_data();
    void languagesWithoutData();
    void languagesWithTaggerModel_data();
    void languagesWithTaggerModel();
    void missingDataIsAnError();
    void resultOnlyAfterSuccess();
    void turkishInput();
    void tagTables_data();
    void tagTables();

private:
    // Declared before the tokenizer, so it is destroyed after the tokenizer that is built on it.
    WXeldaApplicationContext m_context;
    std::unique_ptr<WTestTokenizer> m_tokenizer;
};

void tst_Tokenizer::initTestCase()
{
    QVERIFY(m_context.init());
    m_tokenizer = std::make_unique<WTestTokenizer>(m_context);
    QVERIFY2(m_tokenizer->init(), qPrintable(m_tokenizer->lastError()));
}

void tst_Tokenizer::crlfGivesParagraphs()
{
    QVERIFY(m_tokenizer->tokenize(QStringLiteral("a\r\nb"), true, WCml::English_UK));
    WTokenizationResult r;
    QVERIFY(m_tokenizer->tokenizationResult(r));
    // The carriage return is dropped from the stored text, and offsets count in that text: "b" is
    // at 2, although it stood at 3 in the input.
    QCOMPARE(r.text, QStringLiteral("a\nb"));
    QCOMPARE(r.paragraphs.size(), 2);
    QCOMPARE(r.paragraphs[0].offset, 0);
    QCOMPARE(r.paragraphs[1].offset, 2);
    QCOMPARE(r.paragraphs[1].text, QStringLiteral("b"));
}

// With no delimiter set, the text itself decides what ends a paragraph. In the first row each line
// ends with a full stop, so each break cuts and the blank line becomes an empty paragraph. In the
// second row "One two" runs on to the next line, so that single break stays inside the paragraph.
// A delimiter of one's own is removed from the paragraphs it separates.
void tst_Tokenizer::paragraphDelimiter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<QStringList>("paragraphs");
    QTest::newRow("sentences on their own lines: cut at every line break")
        << QStringLiteral("One two.\n\nThree four.\nFive six.") << QString()
        << QStringList{"One two.", "", "Three four.", "Five six."};
    QTest::newRow("wrapped sentences: cut at blank lines only")
        << QStringLiteral("One two\nthree four.\n\nFive six.") << QString()
        << QStringList{"One two\nthree four.", "Five six."};
    QTest::newRow("own delimiter") << QStringLiteral("Dogs bark.#Cats sleep.") << QStringLiteral("#")
                                   << QStringList{"Dogs bark.", "Cats sleep."};
}

void tst_Tokenizer::paragraphDelimiter()
{
    QFETCH(QString, text);
    QFETCH(QString, delimiter);
    QFETCH(QStringList, paragraphs);
    m_tokenizer->setParagraphDelimiter(delimiter);
    const bool ok = m_tokenizer->tokenize(text, true, WCml::English_UK);
    // The delimiter stays set on the shared tokenizer, so it is reset before the first check that
    // could leave this method. The outcome is held in ok until then.
    m_tokenizer->setParagraphDelimiter(QString());
    QVERIFY2(ok, qPrintable(m_tokenizer->lastError()));
    WTokenizationResult r;
    QVERIFY(m_tokenizer->tokenizationResult(r));
    QStringList got;
    for (const WTokenizedParagraph& p : r.paragraphs)
        got.append(p.text);
    QCOMPARE(got, paragraphs);
    // Every paragraph's offset points at its text.
    for (const WTokenizedParagraph& p : r.paragraphs)
        QCOMPARE(r.text.mid(p.offset, p.text.size()), p.text);
}

void tst_Tokenizer::sentencesCutAtTabs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("sentences");
    // The tab stays at the end of the sentence it closes. "x\t" takes positions 0 and 1, so "y\t"
    // begins at 2 and "z" at 4.
    QTest::newRow("two tabs") << QStringLiteral("x\ty\tz") << QStringList{"0:0:x\t", "0:2:y\t", "0:4:z"};
    // A tab at the very end opens no empty sentence after it.
    QTest::newRow("ending in a tab") << QStringLiteral("x\t") << QStringList{"0:0:x\t"};
}

void tst_Tokenizer::sentencesCutAtTabs()
{
    QFETCH(QString, text);
    QFETCH(QStringList, sentences);
    QVERIFY(m_tokenizer->tokenize(text, true, WCml::UNKNOWN));
    WTokenizationResult r;
    QVERIFY(m_tokenizer->tokenizationResult(r));
    QCOMPARE(sentenceList(r), sentences);
}

void tst_Tokenizer::sentencesFromSpans_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Spans>("spans");
    QTest::addColumn<QStringList>("sentences");
    // A span is a start and a length in the whole text. {0, 9} covers "Hi there." and {10, 8}
    // covers "Bye now."; the space at 9 lies in neither and is left out of both sentences.
    QTest::newRow("spans apart") << QStringLiteral("Hi there. Bye now.") << Spans{{0, 9}, {10, 8}}
                                 << QStringList{"0:0:Hi there.", "0:10:Bye now."};
    // Touching spans keep every character of the second one.
    QTest::newRow("touching spans") << QStringLiteral("Hi.Yo.") << Spans{{0, 3}, {3, 3}}
                                    << QStringList{"0:0:Hi.", "0:3:Yo."};
    // The first span takes positions 0 to 4. The second, 3 to 6, loses what is already taken and
    // keeps only "ef" from 5 on.
    QTest::newRow("overlapping spans") << QStringLiteral("abc def") << Spans{{0, 5}, {3, 4}}
                                       << QStringList{"0:0:abc d", "0:5:ef"};
    // The second span begins where the paragraph's last (empty) sentence
    // does: it takes the rest of the paragraph, and later spans still count.
    QTest::newRow("rest of paragraph, later spans kept")
        << QStringLiteral("ab cd.\nef.") << Spans{{0, 0}, {0, 6}, {7, 3}}
        << QStringList{"0:0:", "0:0:ab cd.", "1:0:ef."};
    // The second span covers only the "T" at 5, but the last sentence is stretched to the end of
    // its paragraph, so no text is lost.
    QTest::newRow("last span reaches the end") << QStringLiteral("One. Two") << Spans{{0, 4}, {5, 1}}
                                               << QStringList{"0:0:One.", "0:5:Two"};
    // The first span covers 15 characters, the line break at 5 among them, so it is split where
    // the paragraph ends. The second paragraph starts at 6, which turns the span start 16 into the
    // sentence offset 10.
    QTest::newRow("span over two paragraphs") << QStringLiteral("Title\nBody one. More.") << Spans{{0, 15}, {16, 5}}
                                              << QStringList{"0:0:Title", "1:0:Body one.", "1:10:More."};
}

void tst_Tokenizer::sentencesFromSpans()
{
    QFETCH(QString, text);
    QFETCH(Spans, spans);
    QFETCH(QStringList, sentences);
    // Sets up the text without running the analysis, so that the cutter works on exactly the spans
    // of the row.
    m_tokenizer->prepare(text, WCml::English_UK);
    m_tokenizer->cutSentences(spans);
    QCOMPARE(sentenceList(m_tokenizer->result()), sentences);
}

void tst_Tokenizer::senseTextsBecomeMorphemes()
{
    m_tokenizer->prepare(QStringLiteral("ab"), WCml::Italian);
    WTokenizedSentence sentence;
    sentence.text = QStringLiteral("ab");
    Xelda::SensesList first;
    // A reading is written as root and tags joined by plus signs, with a bar between the parts of
    // a word. The last tag, TAG, becomes the part of speech of the main morpheme, which keeps X
    // and Y as features. The part after the bar becomes a second morpheme with root "b" and
    // feature Z.
    first.AppendToken(QStringLiteral("ab"), 0, 2, {QStringLiteral("a+X+Y|b+Z+TAG")});
    Xelda::SensesList second;
    second.AppendToken(QStringLiteral("ab"), 0, 2,
                       {QStringLiteral("a+X+Y|b+Z+TAG"), QStringLiteral("v++Pres+VINF_CLIT")});
    m_tokenizer->appendTokens(sentence, first, &first, &second, nullptr);

    QCOMPARE(sentence.words.size(), 1);
    const WTokenizedWord& w = sentence.words[0];
    QCOMPARE(w.lexeme, 0);
    QCOMPARE(w.offset, 0);
    QCOMPARE(w.morphemes.size(), 2);
    const WTokenizedMorpheme& main = w.morphemes[0];
    // The same reading from both lists is kept once.
    QCOMPARE(main.senses.size(), 2);
    QCOMPARE(main.senses[0].rootForm, QStringLiteral("a"));
    QCOMPARE(main.senses[0].partOfSpeech, QStringLiteral("TAG"));
    QCOMPARE(main.senses[0].morphoTags, (QStringList{"X", "Y"}));
    QCOMPARE(main.senses[1].partOfSpeech, QStringLiteral("VINF"));
    QCOMPARE(main.senses[1].morphoTags, (QStringList{"", "Pres"}));
    const WTokenizedMorpheme& clitic = w.morphemes[1];
    // The second morpheme carries the text of the whole token, since the reading does not tell
    // which letters belong to it.
    QCOMPARE(clitic.text, QStringLiteral("ab"));
    QCOMPARE(clitic.senses.size(), 1);
    QCOMPARE(clitic.senses[0].rootForm, QStringLiteral("b"));
    QCOMPARE(clitic.senses[0].partOfSpeech, QStringLiteral("CLIT"));
    QCOMPARE(clitic.senses[0].morphoTags, QStringList{"Z"});
}

void tst_Tokenizer::unknownTokenIsGuessed()
{
    // However long the token, its guessed reading holds all of it.
    const QString longWord = QString(300, QLatin1Char('q')) + QStringLiteral("zx");
    for (const QString& word : {QStringLiteral("Zqxvw"), longWord}) {
        QVERIFY(m_tokenizer->tokenize(word, true, WCml::English_UK));
        WTokenizationResult r;
        QVERIFY(m_tokenizer->tokenizationResult(r));
        const WTokenizedWord* w = findWord(r, word);
        QVERIFY(w);
        QVERIFY(w->firstSense());
        // The root of a guessed word is the word as written, with its capital letter, and UNKNOWN
        // is its only feature. Other tests use that feature to tell a guess from a real reading.
        QCOMPARE(w->firstSense()->rootForm, word);
        QCOMPARE(w->firstSense()->partOfSpeech, QStringLiteral("guessed"));
        QCOMPARE(w->firstSense()->morphoTags, QStringList{"UNKNOWN"});
    }
}

// Without collapsing, each further space yields an empty word. In "a  b" the space at 1 separates,
// the empty word stands at 2, and "b" follows at 3. Collapsing drops the empty word but leaves "b"
// at 3, because offsets still refer to the text as given. A trailing space gives an empty word at
// 4, the length of "a b ".
void tst_Tokenizer::blankWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("collapse");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QList<int>>("offsets");
    QTest::newRow("kept") << QStringLiteral("a  b") << false << QStringList{"a", "", "b"} << QList<int>{0, 2, 3};
    QTest::newRow("collapsed") << QStringLiteral("a  b") << true << QStringList{"a", "b"} << QList<int>{0, 3};
    QTest::newRow("trailing space") << QStringLiteral("a b ") << false << QStringList{"a", "b", ""}
                                    << QList<int>{0, 2, 4};
}

void tst_Tokenizer::blankWords()
{
    QFETCH(QString, text);
    QFETCH(bool, collapse);
    QFETCH(QStringList, words);
    QFETCH(QList<int>, offsets);
    QVERIFY(m_tokenizer->tokenize(text, collapse, WCml::English_UK));
    WTokenizationResult r;
    QVERIFY(m_tokenizer->tokenizationResult(r));
    QCOMPARE(r.paragraphs.size(), 1);
    QCOMPARE(r.paragraphs[0].sentences.size(), 1);
    const WTokenizedSentence& s = r.paragraphs[0].sentences[0];
    QCOMPARE(wordTexts(s), words);
    QList<int> gotOffsets;
    for (const WTokenizedWord& w : s.words) {
        gotOffsets.append(w.offset);
        if (w.text.isEmpty()) {
            // An empty word stands for no token, so it has no morphemes and its lexeme is -1. Code
            // that walks over the words must allow for both.
            QVERIFY(w.morphemes.isEmpty());
            QCOMPARE(w.lexeme, -1);
        }
    }
    QCOMPARE(gotOffsets, offsets);
}

// The word is looked up as it stands in the sentence, so the last one carries its full stop, while
// lemma and tag belong to the word itself. An empty feature means that the row does not check the
// features.
void tst_Tokenizer::englishAnalysis_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("lemma");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("feature");
    const QString children = QStringLiteral("The children were running to the houses.");
    QTest::newRow("plural noun") << children << "children" << "child" << "NOUN" << "Pl";
    QTest::newRow("progressive verb") << children << "running" << "run" << "VPROG" << "";
    QTest::newRow("past of be") << children << "were" << "be" << "VBPAST" << "PastTense";
    QTest::newRow("noun before full stop") << children << "houses." << "house" << "NOUN" << "Pl";
    QTest::newRow("subject pronoun") << QStringLiteral("I saw him.") << "I" << "I" << "PRONPERS" << "Nom";
    QTest::newRow("object pronoun") << QStringLiteral("I saw him.") << "him." << "him" << "PRONPERS" << "Obl";
    QTest::newRow("past tense") << QStringLiteral("I saw him.") << "saw" << "see" << "VPAST" << "PastTense";
    QTest::newRow("comparative") << QStringLiteral("This is bigger.") << "bigger." << "big" << "ADJCMP" << "Comp";
    QTest::newRow("third person") << QStringLiteral("She runs fast.") << "runs" << "run" << "VPRES3" << "";
}

void tst_Tokenizer::englishAnalysis()
{
    QFETCH(QString, text);
    QFETCH(QString, word);
    QFETCH(QString, lemma);
    QFETCH(QString, tag);
    QFETCH(QString, feature);
    QVERIFY2(m_tokenizer->tokenize(text, true, WCml::English_UK), qPrintable(m_tokenizer->lastError()));
    WTokenizationResult r;
    QVERIFY(m_tokenizer->tokenizationResult(r));
    QCOMPARE(r.language, WCml::English_UK);
    const WTokenizedWord* w = findWord(r, word);
    // The pointer must be checked before firstSense is called on it; on failure the message names
    // the word that was not found.
    QVERIFY2(w, qPrintable(word));
    const WTokenizedSense* s = w->firstSense();
    QVERIFY(s);
    QCOMPARE(s->rootForm, lemma);
    QCOMPARE(s->partOfSpeech, tag);
    if (!feature.isEmpty())
        QVERIFY2(s->morphoTags.contains(feature), qPrintable(s->morphoTags.join(QLatin1Char(','))));
}

void tst_Tokenizer::touchingTokensJoin_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("morphemes");
    QTest::addColumn<QStringList>("lemmas");
    // Tokens with no space between them form one word, and each token remains as a morpheme with a
    // lemma of its own. "can't" is a single word made of "ca" and "n't", whose lemmas are "can"
    // and "not".
    QTest::newRow("full stop") << QStringLiteral("A dog.") << "dog." << QStringList{"dog", "."}
                               << QStringList{"dog", "."};
    QTest::newRow("negation") << QStringLiteral("I can't go.") << "can't" << QStringList{"ca", "n't"}
                              << QStringList{"can", "not"};
    // The tagger may read 's as a verb or a genitive; only the pronoun's
    // restored lemma is fixed.
    QTest::newRow("clitic verb") << QStringLiteral("He's tall.") << "He's" << QStringList{"He", "'s"}
                                 << QStringList{"he", ""};
}

void tst_Tokenizer::touchingTokensJoin()
{
    QFETCH(QString, text);
    QFETCH(QString, word);
    QFETCH(QStringList, morphemes);
    QFETCH(QStringList, lemmas);
    QVERIFY(m_tokenizer->tokenize(text, true, WCml::English_UK));
    WTokenizationResult r;
    QVERIFY(m_tokenizer->tokenizationResult(r));
    const WTokenizedWord* w = findWord(r, word);
    QVERIFY2(w, qPrintable(wordTexts(r.paragraphs[0].sentences[0]).join(QLatin1Char('|'))));
    QStringList texts, roots;
    for (const WTokenizedMorpheme& m : w->morphemes) {
        texts.append(m.text);
        // A morpheme without senses adds an empty root, so roots and morphemes keep the same
        // positions.
        roots.append(m.senses.isEmpty() ? QString() : m.senses[0].rootForm);
    }
    QCOMPARE(texts, morphemes);
    // Has to hold before the loop, which uses one index for both lists. An empty expected lemma
    // leaves that position unchecked.
    QCOMPARE(roots.size(), lemmas.size());
    for (int i = 0; i < lemmas.size(); ++i) {
        if (!lemmas.at(i).isEmpty())
            QCOMPARE(roots.at(i), lemmas.at(i));
    }
}

void tst_Tokenizer::nounPhrasesAndIdioms()
{
    QVERIFY(m_tokenizer->tokenize(QStringLiteral("The big dog ate ice cream in front of the old house."), true,
                                  WCml::English_UK));
    WTokenizationResult r;
    QVERIFY(m_tokenizer->tokenizationResult(r));
    const WTokenizedSentence& s = r.paragraphs[0].sentences[0];
    // Maps the text of each word to a pointer into the result, so r must outlive the map. Looking
    // up a missing text would insert a null pointer, so the keys used below must be exact words of
    // this sentence, as in "house.". "The" and "the" are separate keys.
    QHash<QString, const WTokenizedWord*> w;
    for (const WTokenizedWord& word : s.words)
        w.insert(word.text, &word);
    // Words of one noun phrase share a number and -1 means none. The article stays outside: "big"
    // and "dog" form one phrase, "old" and "house." another.
    QCOMPARE(w["The"]->nounPhrase, -1);
    QVERIFY(w["big"]->nounPhrase >= 0);
    QCOMPARE(w["dog"]->nounPhrase, w["big"]->nounPhrase);
    QCOMPARE(w["old"]->nounPhrase, w["house."]->nounPhrase);
    QVERIFY(w["old"]->nounPhrase != w["big"]->nounPhrase);
    // The idiom list's "ice cream" and the analyser's multiword "in front of".
    QCOMPARE(w["ice"]->idiom, 0);
    QCOMPARE(w["cream"]->idiom, 0);
    QCOMPARE(w["ice"]->idiomText, QStringLiteral("ice cream"));
    QCOMPARE(w["ice"]->nounPhrase, -1);
    QCOMPARE(w["cream"]->nounPhrase, -1);
    for (const char* t : {"in", "front", "of"}) {
        QCOMPARE(w[QString::fromLatin1(t)]->idiom, 1);
        QCOMPARE(w[QString::fromLatin1(t)]->idiomText, QStringLiteral("in front of"));
    }
    QCOMPARE(w["dog"]->idiom, -1);
}

void tst_Tokenizer::languageIdentification_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<WCml::Language>("expected");
    QTest::newRow("English") << QStringLiteral("The weather was lovely yesterday, so we walked along the river and "
                                               "had lunch in a small village near the old church.")
                             << WCml::English_US;
    QTest::newRow("French") << QStringLiteral("Hier il faisait beau, alors nous avons marché le long de la rivière "
                                              "et nous avons déjeuné dans un petit village près de la vieille église.")
                            << WCml::French;
    QTest::newRow("Spanish") << QStringLiteral("Ayer hizo buen tiempo, así que caminamos por la orilla del río y "
                                               "comimos en un pequeño pueblo cerca de la vieja iglesia.")
                             << WCml::Spanish;
    QTest::newRow("Swedish") << QStringLiteral("Igår var vädret vackert, så vi promenerade längs floden och åt "
                                               "lunch i en liten by nära den gamla kyrkan.")
                             << WCml::Swedish;
    QTest::newRow("Dutch") << QStringLiteral("Gisteren was het mooi weer, dus we wandelden langs de rivier en "
                                             "aten in een klein dorp bij de oude kerk.")
                           << WCml::Dutch;
    // Too short to decide on, so the fallback language passed by the test is expected.
    QTest::newRow("three letters") << QStringLiteral("abc") << WCml::German;
}

void tst_Tokenizer::languageIdentification()
{
    QFETCH(QString, text);
    QFETCH(WCml::Language, expected);
    // German is the fallback, and English_US is the dialect reported when English is recognised.
    // None of the full sentences expects German, so a wrong fall back to it would show up.
    QVERIFY(m_tokenizer->tokenizeAndDetectLanguage(text, true, WCml::German, WCml::English_US));
    WTokenizationResult r;
    QVERIFY(m_tokenizer->tokenizationResult(r));
    QCOMPARE(r.language, expected);
}

void tst_Tokenizer::thresholdIsStrict()
{
    // The top probability must be above the threshold, not equal to it.
    const QString text = QStringLiteral("The children were running to the houses near the river bank.");
    // Runs the identification directly on the kit to learn the real top score for this text, so
    // that the test does not depend on a fixed figure. The request is handed over by pointer and
    // must live until ExecuteRequest has returned.
    Xelda::ReqLanguageIdentification request(Xelda::InputDataFixString(text), "-", 1,
                                             "English French German Greek Finnish Swedish Italian Spanish Danish "
                                             "Dutch NorwegianBokmal Portuguese Czech Polish Hungarian Turkish");
    QString error;
    std::unique_ptr<Xelda::Service> service(Xelda::Service::NewService(0, "", 1234, &error));
    QVERIFY(service);
    service->SetRequest(&request);
    std::unique_ptr<Xelda::Result> result(service->ExecuteRequest());
    // The result comes back as the base type, so the type has to be checked before the cast below.
    QCOMPARE(result->Type(), int(Xelda::Result::LangProbabilityListType));
    auto* list = static_cast<Xelda::LangProbabilityList*>(result.get());
    // Turns the scores into percentages, the scale of the threshold, and so must come before the
    // score is read.
    list->MoveInPercentage(int(text.size()));
    const int top = int(list->GetLangProbability(0));
    // Keeps top - 1 from falling below zero in the last check.
    QVERIFY(top > 0);
    // With a top score of, say, 90, a threshold of 90 gives the fallback Greek and 89 gives
    // English. Greek is a useful fallback because this English text would hardly be taken for it.
    QCOMPARE(m_tokenizer->detectLanguage(text, WCml::Greek, WCml::English_UK, top), WCml::Greek);
    QCOMPARE(m_tokenizer->detectLanguage(text, WCml::Greek, WCml::English_UK, top - 1), WCml::English_UK);
}

void tst_Tokenizer::languagesWithoutData_data()
{
    QTest::addColumn<WCml::Language>("language");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("words");
    // The number counts the words of the first sentence only. The full stop joins "koşuyor" and
    // adds no word of its own.
    QTest::newRow("Turkish") << WCml::Turkish << QStringLiteral("Köpek koşuyor. Kedi uyuyor.") << 2;
}

void tst_Tokenizer::languagesWithTaggerModel_data()
{
    // German, Czech and Greek have the kit's own tagger model: every word
    // gets a real reading (lemma, word class, features), never the
    // tokenizer's unknown one.
    QTest::addColumn<WCml::Language>("language");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("roots");
    QTest::addColumn<QStringList>("tags");
    // The expected lists cover the first sentence only; the second is there to show that the text
    // is cut in two. The full stop after "Auto" joins that word, so there are five entries, not
    // six.
    QTest::newRow("German") << WCml::German << QStringLiteral("Der Mann kauft ein Auto. Die Katze schläft.")
                            << QStringList{"der", "mann", "kaufen", "ein", "auto"}
                            << QStringList{"ART", "NOUN", "VFIN", "ART", "NOUN"};
    QTest::newRow("Czech") << WCml::Czech << QStringLiteral("Muž koupil auto. Kočka spí.")
                           << QStringList{"muž", "koupit", "auto"} << QStringList{"NOUN", "VERB_PAP", "NOUN"};
    QTest::newRow("Greek") << WCml::Greek << QStringLiteral("Το σπίτι είναι μεγάλο. Η γάτα κοιμάται.")
                           << QStringList{"ο", "σπίτι", "είμαι", "μεγάλος"}
                           << QStringList{"ART", "NOUN", "VIND", "ADJ"};
}

void tst_Tokenizer::languagesWithTaggerModel()
{
    QFETCH(WCml::Language, language);
    QFETCH(QString, text);
    QFETCH(QStringList, roots);
    QFETCH(QStringList, tags);
    QVERIFY2(m_tokenizer->tokenize(text, true, language), qPrintable(m_tokenizer->lastError()));
    WTokenizationResult r;
    QVERIFY(m_tokenizer->tokenizationResult(r));
    QCOMPARE(r.paragraphs.size(), 1);
    QCOMPARE(r.paragraphs[0].sentences.size(), 2);
    const WTokenizedSentence& s = r.paragraphs[0].sentences[0];
    QCOMPARE(s.words.size(), roots.size());
    QStringList gotRoots, gotTags;
    for (const WTokenizedWord& w : s.words) {
        const WTokenizedSense* sense = w.firstSense();
        QVERIFY(sense);
        QVERIFY(!sense->morphoTags.contains(QStringLiteral("UNKNOWN")));
        // Roots are compared in lower case, so the expected lemmas must be written that way, as in
        // "mann" for "Mann".
        gotRoots << sense->rootForm.toLower();
        gotTags << sense->partOfSpeech;
    }
    QCOMPARE(gotRoots, roots);
    QCOMPARE(gotTags, tags);
}

// Such a language is still cut into sentences and words, and tokenize reports success. The word
// checked has a reading marked UNKNOWN, and no word belongs to an idiom.
void tst_Tokenizer::languagesWithoutData()
{
    QFETCH(WCml::Language, language);
    QFETCH(QString, text);
    QFETCH(int, words);
    QVERIFY2(m_tokenizer->tokenize(text, true, language), qPrintable(m_tokenizer->lastError()));
    WTokenizationResult r;
    QVERIFY(m_tokenizer->tokenizationResult(r));
    QCOMPARE(r.paragraphs.size(), 1);
    QCOMPARE(r.paragraphs[0].sentences.size(), 2);
    const WTokenizedSentence& s = r.paragraphs[0].sentences[0];
    QCOMPARE(s.words.size(), words);
    const WTokenizedSense* sense = s.words[0].firstSense();
    QVERIFY(sense);
    QVERIFY(sense->morphoTags.contains(QStringLiteral("UNKNOWN")));
    for (const WTokenizedWord& w : s.words)
        QCOMPARE(w.idiom, -1);
}

void tst_Tokenizer::missingDataIsAnError()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile table(dir.filePath(QStringLiteral("languages.txt")));
    QVERIFY(table.open(QIODevice::WriteOnly));
    // Names two files that do not exist in the temporary folder. The tag file is copied in below,
    // so the failure comes from the missing model files and not from the tags.
    table.write("2\teng\tapertium\tmissing/eng.automorf.bin\tmissing/eng.prob\n");
    table.close();
    QVERIFY(QFile::copy(QStringLiteral(PARLANCE_SOURCE_DIR "/platform/linguistickit/data/eng.tags"),
                        dir.filePath(QStringLiteral("eng.tags"))));

    // The data folder is a static setting shared by all contexts, so it must be set before the
    // context is initialised. From here until it is reset, outcomes are only stored in variables,
    // because a failing check would leave the method with the wrong folder in place.
    WXeldaApplicationContext::setDataDirectory(dir.path());
    WXeldaApplicationContext context;
    const bool contextOk = context.init();
    WTestTokenizer tokenizer(context);
    // Opening succeeds in spite of the missing files; the error appears only when a text in that
    // language is tokenized.
    const bool opened = tokenizer.init();
    const bool tokenized = tokenizer.tokenize(QStringLiteral("The dog runs."), true, WCml::English_UK);
    WTokenizationResult r;
    const bool hasResult = tokenizer.tokenizationResult(r);
    // Copied now, because the French request below sets a new error.
    const QString error = tokenizer.lastError();
    // French has no entry at all in this table.
    const bool french = tokenizer.tokenize(QStringLiteral("Le chien court."), true, WCml::French);
    const QString frenchError = tokenizer.lastError();
    WXeldaApplicationContext::setDataDirectory(QString());
    // Give the shared tokenizer's kit context back to new services.
    QVERIFY(m_tokenizer->init());

    QVERIFY(contextOk);
    QVERIFY(opened);
    QVERIFY(!tokenized);
    QVERIFY(!hasResult);
    QVERIFY2(error.contains(QStringLiteral("cannot be loaded")) && error.contains(QStringLiteral("eng.automorf.bin")),
             qPrintable(error));
    QVERIFY(!french);
    QCOMPARE(frenchError, QStringLiteral("The linguistic kit has no data for language 1."));
}

void tst_Tokenizer::resultOnlyAfterSuccess()
{
    WXeldaApplicationContext context;
    QVERIFY(context.init());
    WTestTokenizer fresh(context);
    WTokenizationResult r;
    // A marker, to show that a refused request for the result leaves the caller's object
    // untouched.
    r.text = QStringLiteral("kept");
    QVERIFY(!fresh.tokenizationResult(r));
    QCOMPARE(r.text, QStringLiteral("kept"));
    // A request without an open service fails with a message, not a crash.
    QVERIFY(!fresh.tokenize(QStringLiteral("The dog."), true, WCml::English_UK));
    QVERIFY(!fresh.lastError().isEmpty());
    QVERIFY(!fresh.tokenizationResult(r));
    // This test initialised another context, so the shared tokenizer is opened again for the tests
    // that follow.
    QVERIFY(m_tokenizer->init());
}

void tst_Tokenizer::turkishInput()
{
    // Both cases of ş become S and the dotless ı becomes I, while plain letters such as the K of
    // "Kedi" are lowered. In these outputs a capital therefore marks a Turkish letter, and the
    // length of the text does not change.
    QCOMPARE(WTokenizer::transformTurkishInput(QStringLiteral("Şık ışık")), QStringLiteral("SIk ISIk"));
    QCOMPARE(WTokenizer::transformTurkishInput(QStringLiteral("Kedi")), QStringLiteral("kedi"));
}

// The lists are fetched while the rows are built, and the test only compares them. Order counts as
// well as content, and a language without tags for a class gives an empty list, as German does for
// nouns.
void tst_Tokenizer::tagTables_data()
{
    QTest::addColumn<QStringList>("got");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("English verbs") << WTokenizer::verbTags(WCml::English_NZ)
                                   << QStringList{"VPAP", "VPAST", "VPRES", "VPRES3", "VPROG"};
    QTest::newRow("German has none") << WTokenizer::nounTags(WCml::German) << QStringList{};
    QTest::newRow("Polish nouns only") << WTokenizer::nounOnlyTags(WCml::Polish)
                                       << QStringList{"NOUN", "NUM", "ORD", "TIME"};
    // Holds the tags of the row above followed by ADJ and ADV, so a caller who wants nouns alone
    // has to use nounOnlyTags.
    QTest::newRow("Polish nouns") << WTokenizer::nounTags(WCml::Polish)
                                  << QStringList{"NOUN", "NUM", "ORD", "TIME", "ADJ", "ADV"};
    QTest::newRow("French plurals") << WTokenizer::pluralTags(WCml::French) << QStringList{"PL", "SG"};
    QTest::newRow("Nynorsk plurals") << WTokenizer::pluralTags(WCml::Norwegian_NN) << QStringList{"PL"};
    QTest::newRow("Romanian plurals") << WTokenizer::pluralTags(WCml::Romanian) << QStringList{};
    QTest::newRow("Dutch adjectives") << WTokenizer::adjectiveTags(WCml::Dutch)
                                      << QStringList{"ADJA", "ADJD", "ADV", "CWADV", "PADJ", "PTKA", "PTKNEG"};
}

void tst_Tokenizer::tagTables()
{
    QFETCH(QStringList, got);
    QFETCH(QStringList, expected);
    QCOMPARE(got, expected);
}

PARLANCE_TEST(tst_Tokenizer)
#include "tst_Tokenizer.moc"
