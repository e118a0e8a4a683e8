/*
 * Checks a few Finnish, Czech and Polish sense fixes against the string table on disk instead of
 * words written into the test. The table is loaded once for the class and stays unchanged while
 * the rows run. Each row then builds a sense, passes it to the fix of its language and compares
 * the changed sense.
 */
#include "WTestRegistry.h"

#include <QTest>

#include "WRuleWords.h"
#include "WRulesFixture.h"
#include "WStringTable.h"
#include "WTokenizedSentence.h"

// Finnish, Czech and Polish sense fixes that compare texts with localised
// words fire with the string table the build installs beside the programs,
// read the way the application reads it.
class tst_ShippedOtherWords : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The build directory is a macro joined to the path at compile time, so the test reads the
        // files of its own build tree.
        WStringTable table(QStringLiteral(PARLANCE_BINARY_DIR "/bin/str"));
        const auto words = table["ustrings"];
        // Stops here when there are no words. The fixes would otherwise match nothing, and every
        // row would fail without pointing to the cause.
        QVERIFY2(!words.isEmpty(), "the string table is not installed");
        WRuleWords::setTable(words);
    }
    void cleanupTestCase() { WRuleWords::clearTable(); }

    void senseFixes_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("morpheme");
        QTest::addColumn<QString>("sense");
        QTest::addColumn<QString>("expected");
        // The empty field after the last bar means no tags; only the lemma changes.
        QTest::newRow("Finnish tänne is here") << int(WCml::Finnish) << QString::fromUtf8("tänne")
                                              << QString::fromUtf8("tänne|ADV|") << QString::fromUtf8("tässä|ADV|");
        QTest::newRow("Finnish tuonne is there") << int(WCml::Finnish) << "tuonne" << "tuonne|ADV|"
                                                << QString::fromUtf8("siellä|ADV|");
        // The capital in "Jedí" is no obstacle. The lemma moves from "jet" to "jíst", and Verb is
        // extended by PresInd, 3P and Pl.
        QTest::newRow("Czech jedí is a form of jíst")
            << int(WCml::Czech) << QString::fromUtf8("Jedí") << "jet|VERB_PRI|Verb"
            << QString::fromUtf8("jíst|VERB_PRI|Verb,PresInd,3P,Pl");
        QTest::newRow("Polish salt") << int(WCml::Polish) << QString::fromUtf8("sól") << "solić|VFIN|Sg"
                                     << QString::fromUtf8("sól|NOUN|Sg");
        // The sense arrives with the inflected form as its lemma. It gets the base form "słoń",
        // and Pl replaces Ins.
        QTest::newRow("Polish elephants") << int(WCml::Polish) << QString::fromUtf8("słoniami")
                                          << QString::fromUtf8("słoniami|NOUN|Ins")
                                          << QString::fromUtf8("słoń|NOUN|Pl");
    }
    void senseFixes()
    {
        QFETCH(int, language);
        QFETCH(QString, morpheme);
        QFETCH(QString, sense);
        QFETCH(QString, expected);
        const QStringList f = sense.split('|');
        WTokenizedSense s = WRulesFixture::sense(f.at(0), f.at(1), f.at(2).split(',', Qt::SkipEmptyParts));
        WRulesFixture symboliser;
        switch (WCml::Language(language)) {
        case WCml::Finnish:
            // Finnish has two steps that work on the same sense, this one first. The row checks
            // their joint result, not which of them made the change.
            symboliser.fixTokenizedSenseFinnishAdvance(s, morpheme, QString(), QString(), false);
            symboliser.fixTokenizedSenseFinnish(s, morpheme, QString(), QString(), false);
            break;
        case WCml::Czech:
            symboliser.fixTokenizedSenseCzech(s, morpheme, QString(), QString(), false);
            break;
        // Polish is the default branch, so a row for a further language needs its own case or it
        // would run through the Polish fix.
        default:
            symboliser.fixTokenizedSensePolish(s, morpheme, QString(), QString(), false);
            break;
        }
        QCOMPARE(WRulesFixture::spelled(s), expected);
    }
};

PARLANCE_TEST(tst_ShippedOtherWords)
#include "tst_ShippedOtherWords.moc"
