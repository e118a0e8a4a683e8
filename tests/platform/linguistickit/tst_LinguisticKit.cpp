#include "ClixApplicationContext.h"
#include "WKitLanguage.h"
#include "WKitLanguageStore.h"
#include "WKitTagMap.h"
#include "WTestRegistry.h"
#include "XeldaDictionaryLookupResult.h"
#include "XeldaErrorResult.h"
#include "XeldaFileError.h"
#include "XeldaReqDictionaryLookup.h"
#include "XeldaReqMorphoAnalysis.h"
#include "XeldaReqTokenization.h"
#include "XeldaService.h"

#include <QRegularExpression>
#include <QTest>
#include <memory>

namespace {
const QString kData = QStringLiteral(PARLANCE_SOURCE_DIR "/platform/linguistickit/data");
}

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

private:
    std::unique_ptr<Clix::ApplicationContext> m_context;
    WKitTagMap m_english;
};

void tst_LinguisticKit::initTestCase()
{
    const QByteArray dir = kData.toLocal8Bit();
    const char* argv[] = {"kit", "-topdir", dir.constData()};
    m_context = std::make_unique<Clix::ApplicationContext>("parlancore", "1.0", 3, argv, 1, 0);
    Clix::ApplicationContext::setCurrent(m_context.get());
    QString error;
    QVERIFY2(m_english.load(kData + QStringLiteral("/eng.tags"), &error), qPrintable(error));
}

void tst_LinguisticKit::englishReadings_data()
{
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QString>("surface");
    QTest::addColumn<QString>("sense");
    QTest::newRow("plural noun") << "child<n><pl>" << "children" << "child+Pl+NOUN";
    QTest::newRow("gerund") << "run<vblex><ger>" << "running" << "run+VPROG";
    QTest::newRow("past participle") << "eat<vblex><pp>" << "eaten" << "eat+PastPerf+VPAP";
    QTest::newRow("be, third person") << "be<vbser><pri><p3><sg>" << "is" << "be+3P+Sg+VBPRES3";
    QTest::newRow("have, past") << "have<vbhaver><past>" << "had" << "have+PastTense+VHPAST";
    QTest::newRow("subject I") << "prpers<prn><subj><p1><mf><sg>" << "I" << "I+Nom+1P+Sg+PRONPERS";
    QTest::newRow("object pronoun") << "prpers<prn><obj><p3><f><sg>" << "her" << "her+Obl+3P+Fem+Sg+PRONPERS";
    QTest::newRow("superlative") << "big<adj><sint><sup>" << "biggest" << "big+Sup+ADJSUP";
    QTest::newRow("negation") << "not<adv>" << "n't" << "not+not+NOT";
    QTest::newRow("proper noun") << "London<np><top><sg>" << "London" << "London+Sg+PROP";
    QTest::newRow("unknown word") << "*blorf" << "blorf" << "";
    QTest::newRow("joined reading") << "can<vaux><pres>+not<adv>" << "cannot" << "can|not+NOT+not+VAUX";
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
    QTest::newRow("title abbreviation") << "Mr. Smith came home. He slept."
                                        << QStringList{"Mr. Smith came home.", "He slept."};
    QTest::newRow("initials") << "The U.S. is big. Yes." << QStringList{"The U.S. is big.", "Yes."};
    QTest::newRow("quote after the stop") << "He said \"go.\" She went." << QStringList{"He said \"go.\"", "She went."};
    QTest::newRow("wrapped line") << "One two\nthree. Four." << QStringList{"One two\nthree.", "Four."};
    QTest::newRow("blank line") << "Heading\n\nBody text" << QStringList{"Heading", "Body text"};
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
    for (const auto& span : english->sentenceSpans(text))
        got.append(text.mid(span.first, span.second));
    QCOMPARE(got, sentences);
}

void tst_LinguisticKit::tokensKeepOffsets_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("text");
    QTest::newRow("English punctuation") << 2 << QStringLiteral("Hi, (you) — 45% [x] {y} a/b ^c$ <d> @e #f \\g.");
    QTest::newRow("English multiword") << 2 << QStringLiteral("He sat in front of the house, didn't he?");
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
        QVERIFY(t.offset >= previousEnd);
        previousEnd = t.offset + t.length;
        visible += t.text;
    }
    QString expected = text;
    expected.remove(QRegularExpression(QStringLiteral("\\s")));
    QCOMPARE(visible, expected);
}

void tst_LinguisticKit::serviceErrors()
{
    QString error;
    std::unique_ptr<Xelda::Service> service(Xelda::Service::NewService(0, "", 1234, &error));
    QVERIFY(service && service->IsConnected());
    QVERIFY_THROWS_EXCEPTION(Xelda::Exception, service->ExecuteRequest());

    Xelda::ReqTokenization unknown(Xelda::InputDataFixString(QStringLiteral("x")), 99, 2);
    service->SetRequest(&unknown);
    std::unique_ptr<Xelda::Result> result(service->ExecuteRequest());
    QCOMPARE(result->Type(), int(Xelda::Result::ErrorType));
    QCOMPARE(static_cast<Xelda::ErrorResult*>(result.get())->GetMessage(),
             QStringLiteral("The linguistic kit has no data for language 99."));

    Xelda::ReqDictionaryLookup lookup(Xelda::InputDataFixString(QStringLiteral("x")), 2, 2, "-", 2, 7, 1, 1, 1, 2,
                                      "proverbs");
    service->SetRequest(&lookup);
    QVERIFY_THROWS_EXCEPTION(Xelda::FileError, service->ExecuteRequest());

    std::unique_ptr<Xelda::Service> remote(Xelda::Service::NewService(1, "host", 1234, &error));
    QVERIFY(!remote);
    QVERIFY(!error.isEmpty());
}

void tst_LinguisticKit::otherLanguagesAnalyse_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("lemma");
    QTest::addColumn<QString>("tag");
    QTest::newRow("Spanish") << 4 << QStringLiteral("Los perros corren.") << "perros" << "perro" << "NOUNPL";
    QTest::newRow("French") << 1 << QStringLiteral("Les chiens courent.") << "chiens" << "chien" << "NOUN_PL";
    QTest::newRow("Italian") << 6 << QStringLiteral("I cani corrono.") << "cani" << "cane" << "NPL";
    QTest::newRow("Portuguese") << 7 << QStringLiteral("Os cães correm.") << "cães" << "cão" << "NPL";
    QTest::newRow("Danish") << 13 << QStringLiteral("Hundene løber.") << "Hundene" << "hund" << "N";
    QTest::newRow("Norwegian") << 40 << QStringLiteral("Hundene løper.") << "Hundene" << "hund" << "N";
    QTest::newRow("Swedish") << 34 << QStringLiteral("Hundarna springer.") << "Hundarna" << "hund" << "N";
    QTest::newRow("Dutch") << 5 << QStringLiteral("De honden lopen.") << "honden" << "hond" << "NOUN";
    QTest::newRow("Polish") << 28 << QStringLiteral("Psy biegają.") << "Psy" << "pies" << "NOUN";
    QTest::newRow("Finnish") << 16 << QStringLiteral("Koirat juoksevat.") << "Koirat" << "koira" << "N";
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
    for (const WKitToken& t : lang->tokens(text, true, true)) {
        if (t.text != word)
            continue;
        QVERIFY2(!t.chosen.isEmpty(), qPrintable(t.senses.join(QLatin1Char(' '))));
        QCOMPARE(WKitLanguage::firstLemma(t.chosen.first()), lemma);
        QCOMPARE(WKitLanguage::firstTag(t.chosen.first()), tag);
        return;
    }
    QFAIL("word not found");
}

PARLANCE_TEST(tst_LinguisticKit)
#include "tst_LinguisticKit.moc"
