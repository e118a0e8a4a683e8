#include "WTestRegistry.h"

#include <QTest>

#include "WCml.h"
#include "WShippedSymbolisation.h"
#include "WSymboliserQualifierOptions.h"

// Czech, Greek, Finnish, Polish and Hungarian sentences through the kit and
// each language's shipped symbol database, as the programs symbolise them:
// each row shows a rule family's effect on the CML or on a symbol's
// qualifier pictures (the word-class filter, the readings the kit gives and
// the rules keep, the qualifiers with their options on and off).
class tst_OtherShippedText : public QObject
{
    Q_OBJECT

private:
    WShippedSymbolisation m_shipped;

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_shipped.open(&error), qPrintable(error));
    }

    void ruleEffects_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("qualifiers");  // the qualifier options on (all) or off (all)

        const int hu = WCml::Hungarian;
        const QString daily = QString::fromUtf8("A napi munka nehéz.");
        const QString debate = QString::fromUtf8("A parlamenti vita hosszú volt.");
        const QString dogs = QString::fromUtf8("A kutyák futnak a parkban.");
        // Word-class filter: "napi" (daily) is an adjective made from the
        // noun "nap"; it no longer stands for the day, and a noun keeps its
        // noun concept before the verb one, "volt" its verb.
        QTest::newRow("hu: a derived adjective takes no root noun") << hu << daily << "napi" << "code"
                                                                    << "" << true;
        QTest::newRow("hu: a noun's noun concept") << hu << daily << "munka" << "class" << "30" << true;
        QTest::newRow("hu: volt is the verb") << hu << debate << "volt" << "class" << "20" << true;
        QTest::newRow("hu: volt's lemma") << hu << debate << "volt" << "base" << "van" << true;
        QTest::newRow("hu: the article") << hu << dogs << "A" << "class" << "10" << true;
        // The kit's readings reach the CML in its spelling: plural, case.
        QTest::newRow("hu: plural noun") << hu << dogs << "kutyák" << "tag" << "Pl" << true;
        QTest::newRow("hu: plural noun's lemma") << hu << dogs << "kutyák" << "base" << "kutya" << true;
        QTest::newRow("hu: past verb") << hu << debate << "volt" << "tag" << "Past" << true;
        // Hungarian draws no qualifier of its own, and the stored plural
        // marker is cleared for its rules to decide.
        QTest::newRow("hu: no plural picture") << hu << dogs << "kutyák" << "topright" << "" << true;

        const int pl = WCml::Polish;
        const QString ran = QString::fromUtf8("Psy biegały po parku.");
        const QString read = QString::fromUtf8("Wczoraj czytałem książkę.");
        QTest::newRow("pl: plural noun") << pl << ran << "Psy" << "base" << "pies" << true;
        QTest::newRow("pl: past verb") << pl << ran << QString::fromUtf8("biegały") << "tag" << "Past" << true;
        QTest::newRow("pl: first person") << pl << read << QString::fromUtf8("czytałem") << "tag" << "1P"
                                          << true;
        // Qualifiers: these languages draw their pictures whatever the
        // qualifier options say (only the Italian plural reads them).
        const QString past = "qualifiers\\ppavix\\p\\past tense.emf";
        const QString plural = "qualifiers\\ppavix\\p\\plural.emf";
        QTest::newRow("pl: past picture") << pl << read << QString::fromUtf8("czytałem") << "top" << past
                                          << true;
        QTest::newRow("pl: past picture, options off") << pl << read << QString::fromUtf8("czytałem")
                                                       << "top" << past << false;
        QTest::newRow("pl: plural picture") << pl << ran << "Psy" << "topright" << plural << true;
        QTest::newRow("pl: plural picture, options off") << pl << ran << "Psy" << "topright" << plural
                                                         << false;

        const int fi = WCml::Finnish;
        const QString dogsRan = QString::fromUtf8("Koirat juoksivat puistossa.");
        QTest::newRow("fi: plural noun") << fi << dogsRan << "Koirat" << "tag" << "PL" << true;
        QTest::newRow("fi: past verb") << fi << dogsRan << "juoksivat" << "tag" << "PAST" << true;
        QTest::newRow("fi: verb lemma") << fi << dogsRan << "juoksivat" << "base" << "juosta" << true;
        QTest::newRow("fi: past picture") << fi << dogsRan << "juoksivat" << "top" << past << true;
        QTest::newRow("fi: past picture, options off") << fi << dogsRan << "juoksivat" << "top" << past
                                                       << false;
        QTest::newRow("fi: plural picture") << fi << dogsRan << "Koirat" << "topright" << plural << true;
        QTest::newRow("fi: plural picture, options off") << fi << dogsRan << "Koirat" << "topright" << plural
                                                         << false;

        const int el = WCml::Greek;
        const QString book = QString::fromUtf8("Χθες διάβασα ένα βιβλίο.");
        QTest::newRow("el: article") << el << book << QString::fromUtf8("ένα") << "class" << "10" << true;
        QTest::newRow("el: unseen noun reaches its concept") << el << book << QString::fromUtf8("βιβλίο")
                                                             << "class" << "30" << true;

        const int cs = WCml::Czech;
        QTest::newRow("cs: preposition") << cs << QString::fromUtf8("Psi běželi do parku.") << "do" << "class"
                                         << "70" << true;
        QTest::newRow("cs: adverb") << cs << QString::fromUtf8("Včera jsem četl knihu.")
                                    << QString::fromUtf8("Včera") << "class" << "40" << true;
    }
    void ruleEffects()
    {
        QFETCH(int, language);
        QFETCH(QString, text);
        QFETCH(QString, word);
        QFETCH(QString, check);
        QFETCH(QString, value);
        QFETCH(bool, qualifiers);
        const auto lang = WCml::Language(language);
        if (!WShippedSymbolisation::hasDatabase(lang))
            QSKIP("The language's symbol database is not generated in this build.");
        const WSymboliserQualifierOptions options(qualifiers, qualifiers, qualifiers, qualifiers, qualifiers,
                                                  qualifiers);
        const QString failure = m_shipped.check(lang, text, word, check, value, options);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
};

PARLANCE_TEST(tst_OtherShippedText)
#include "tst_OtherShippedText.moc"
