#include "WTestRegistry.h"

#include <QFileInfo>
#include <QTest>

#include "WKitStemDictionary.h"

// Lemmas of words a tagger model never saw, from a spelling dictionary's
// stems: a stem is taken only where its shape suits the chosen class, and a
// stem reached by dropping a negating or superlative prefix only for a verb.
class tst_StemDictionary : public QObject
{
    Q_OBJECT

private slots:
    void chooseLemma_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("upos");
        QTest::addColumn<QStringList>("stems");
        QTest::addColumn<QString>("lemma");  // empty: the guess stays
        QTest::addColumn<bool>("negated");

        const auto row = [](const char* name, const char* form, const char* upos, QStringList stems,
                            const char* lemma, bool negated) {
            QTest::newRow(name) << QString::fromUtf8(form) << QString::fromLatin1(upos) << stems
                                << QString::fromUtf8(lemma) << negated;
        };
        const auto u = [](const char* s) { return QString::fromUtf8(s); };
        row("noun case form", "kůži", "NOUN", {u("kůže")}, "kůže", false);
        row("noun, capitalised at the start", "Kůži", "NOUN", {u("kůže")}, "kůže", false);
        row("verb past form", "dali", "VERB", {u("dát")}, "dát", false);
        row("verb infinitive in -ci", "mohli", "VERB", {u("moci"), u("moc")}, "moci", false);
        row("adjective", "dobrého", "ADJ", {u("dobrý")}, "dobrý", false);
        // "menší" is smaller and to diminish: the adjective takes the one
        // shaped as an adjective, the verb the infinitive.
        row("adjective among a verb's stems", "menší", "ADJ", {u("menší"), u("menšit")}, "menší", false);
        row("verb among an adjective's stems", "menší", "VERB", {u("menší"), u("menšit")}, "menšit", false);
        row("no stem of the verb's shape", "mám", "VERB", {u("mám"), u("máma")}, "", false);
        row("a noun is no adjective", "dobrého", "NOUN", {u("dobrý")}, "", false);
        row("a name keeps its capital", "Prahy", "PROPN", {u("prahy"), u("Praha")}, "Praha", false);
        row("a common noun is no name", "prahy", "NOUN", {u("Praha"), u("práh")}, "práh", false);
        row("negated verb", "nedělal", "VERB", {u("dělat")}, "dělat", true);
        row("verb starting with ne of its own", "nesl", "VERB", {u("nést")}, "nést", false);
        // "nemalý" is not small, "nejlepší" the best: the plain stem would
        // show the opposite or another degree.
        row("negated adjective", "nemalým", "ADJ", {u("malý")}, "", false);
        row("superlative", "nejlepší", "ADJ", {u("lepší")}, "", false);
        row("no stems", "xyzzy", "NOUN", QStringList(), "", false);
        row("an empty stem", "kůži", "NOUN", {QString(), u("kůže")}, "kůže", false);
    }
    void chooseLemma()
    {
        QFETCH(QString, form);
        QFETCH(QString, upos);
        QFETCH(QStringList, stems);
        QFETCH(QString, lemma);
        QFETCH(bool, negated);
        QString got = QStringLiteral("unchanged");
        bool gotNegated = true;
        const bool chosen = WKitStemDictionary::chooseLemma(form, upos, stems, &got, &gotNegated);
        QCOMPARE(chosen, !lemma.isEmpty());
        if (chosen)
            QCOMPARE(got, lemma);
        else
            QCOMPARE(got, QStringLiteral("unchanged"));
        QCOMPARE(gotNegated, negated);
    }

    // Adverbs and function words keep the tagger's guess whatever the stems
    // ("rychle", quickly, is no form of the adjective's picture).
    void onlyContentClassesAsk()
    {
        WKitStemDictionary none;
        QString lemma;
        bool negated = true;
        QVERIFY(!none.lemmaFor(QStringLiteral("rychle"), QStringLiteral("ADV"), &lemma, &negated));
        QVERIFY(!negated);
        QVERIFY(none.stems(QStringLiteral("rychle")).isEmpty());
    }

    // The installed Czech dictionary, read once and answered from the cache
    // alike; a dictionary that is not installed leaves every guess.
    void installedDictionary()
    {
        const QString dic = QStringLiteral("/usr/share/hunspell/cs_CZ");
        if (!QFileInfo::exists(dic + ".dic"))
            QSKIP("hunspell-cs is not installed");
        WKitStemDictionary stems;
        stems.setDictionary(dic);
        QVERIFY(stems.stems(QString::fromUtf8("kůži")).contains(QString::fromUtf8("kůže")));
        QCOMPARE(stems.stems(QString::fromUtf8("kůži")), stems.stems(QString::fromUtf8("kůži")));
        QString lemma;
        bool negated = false;
        QVERIFY(stems.lemmaFor(QString::fromUtf8("půdě"), QStringLiteral("NOUN"), &lemma, &negated));
        QCOMPARE(lemma, QString::fromUtf8("půda"));
        QVERIFY(stems.lemmaFor(QString::fromUtf8("neudělali"), QStringLiteral("VERB"), &lemma, &negated));
        QCOMPARE(lemma, QString::fromUtf8("udělat"));
        QVERIFY(negated);
        QVERIFY(stems.stems(QStringLiteral("qqqxzz")).isEmpty());

        WKitStemDictionary missing;
        missing.setDictionary(QStringLiteral("/nonexistent/cs_CZ"));
        QVERIFY(missing.stems(QString::fromUtf8("kůži")).isEmpty());
        QVERIFY(!missing.lemmaFor(QString::fromUtf8("kůži"), QStringLiteral("NOUN"), &lemma, &negated));
    }
};

PARLANCE_TEST(tst_StemDictionary)
#include "tst_StemDictionary.moc"
