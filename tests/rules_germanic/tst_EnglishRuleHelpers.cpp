/*
 * Checks the English helpers of WGermanicSymboliser that edit their argument in place: two reduce
 * a nationality word to its country or to an empty string, and one prunes a tag list.
 */
#include "WTestRegistry.h"

#include <QTest>

#include "WGermanicFixture.h"

// The English members that no other test reaches: the nationality helpers
// and the tag pruning.
class tst_EnglishRuleHelpers : public QObject
{
    Q_OBJECT

private slots:
    void nationalities_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("person");
        QTest::addColumn<QString>("adjective");
        QTest::newRow("Spaniard") << "Spaniard" << "Spain" << "";
        QTest::newRow("Spanish") << "Spanish" << "" << "Spain";
        QTest::newRow("American") << "AMERICAN" << "America" << "America";
        QTest::newRow("Icelandic") << "icelandic" << "" << "Iceland";
        QTest::newRow("Icelander") << "Icelander" << "Iceland" << "";
        QTest::newRow("not a nationality") << "table" << "" << "";
        QTest::newRow("empty") << "" << "" << "";
    }
    void nationalities()
    {
        QFETCH(QString, word);
        QFETCH(QString, person);
        QFETCH(QString, adjective);
        // Each helper overwrites the string it is given, so each gets its own copy of word:
        // "Icelander" must become "Iceland" as a person and empty as an adjective.
        QString p = word;
        WGermanicSymboliser::containsOverseasPersonEnglish(p);
        QCOMPARE(p, person);
        QString a = word;
        WGermanicSymboliser::containsOverseasAdjectiveEnglish(a);
        QCOMPARE(a, adjective);
    }

    void tagPruning()
    {
        WGermanicSymboliser s;
        QStringList tags{"Pl", "Masc", "PastTense"};
        // The list is pruned in place: Masc goes, while Pl and PastTense stay in their order.
        s.clearUnusedTagsEnglish(tags);
        QCOMPARE(tags, (QStringList{"Pl", "PastTense"}));
    }
};

PARLANCE_TEST(tst_EnglishRuleHelpers)
#include "tst_EnglishRuleHelpers.moc"
