/*
 * Runs the Hungarian rule hooks on small hand-built input and checks what comes back. Senses,
 * concepts and symbol pictures must return as they went in, while the lookup text loses four marks
 * and the list of unused tags is emptied. Slots ending in _data fill rows that the slot of the
 * same name fetches by column name. Each test makes its own WRulesFixture, so none depends on
 * another having run.
 */
#include "WTestRegistry.h"

#include <QTest>

#include "WRulesFixture.h"
#include "WSymboliserQualifierOptions.h"
#include "WTokenizedSentence.h"

// Hungarian has the rule members of every language and no rule of its own:
// senses, concept maps and symbols leave its members as they came.
class tst_HungarianRules : public QObject
{
    Q_OBJECT

private:
    using W = WRulesFixture::Word;

private slots:
    void sentencePassChangesNothing()
    {
        WTokenizedWord word;
        word.text = "házakban";
        WTokenizedMorpheme a, b;
        a.text = "ház";
        a.senses << WRulesFixture::sense("ház", "NOUN", {"Pl", "Ine"})
                 << WRulesFixture::sense("ház", "VERB", {"guessed"});
        b.text = "akban";
        b.senses << WRulesFixture::sense("", "CLIT", {"Pl"});
        word.morphemes << a << b;
        QList<WTokenizedSentence> sentences(1);
        sentences[0].words << word << word;
        // Copied before the pass, because sentences.begin() detaches the list and the hook may
        // then write to it while this copy keeps the old senses.
        const QList<WTokenizedSentence> before = sentences;
        WRulesFixture s;
        s.dealSentenceIteratorHungarian(sentences.begin(), "házakban házakban");
        QCOMPARE(sentences[0].words.size(), 2);
        for (int w = 0; w < 2; ++w) {
            QCOMPARE(sentences[0].words[w].morphemes.size(), 2);
            for (int m = 0; m < 2; ++m) {
                const auto& got = sentences[0].words[w].morphemes[m].senses;
                const auto& was = before[0].words[w].morphemes[m].senses;
                // QCOMPARE leaves the test on a mismatch, so equal sizes are settled before got[i]
                // and was[i] are indexed together.
                QCOMPARE(got.size(), was.size());
                for (int i = 0; i < got.size(); ++i)
                    QCOMPARE(WRulesFixture::spelled(got[i]), WRulesFixture::spelled(was[i]));
            }
        }
    }

    void lookupTextLosesKitMarks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("compound mark") << "a#b" << "ab";
        QTest::newRow("every mark") << "h_á~z\\a#k" << "házak";
        QTest::newRow("only marks") << "_~\\#" << "";
        QTest::newRow("star and capitals stay") << "Ház*" << "Ház*";
    }
    void lookupTextLosesKitMarks()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        WRulesFixture s;
        // The hook edits text in place. The default-made word carries no data, so the outcome
        // rests on the text alone.
        s.modifyTestForStarsHungarian(text, WTokenizedWord());
        QCOMPARE(text, expected);
    }

    void postFilterAndDuplicateChangeNothing_data()
    {
        QTest::addColumn<QString>("tags");
        QTest::addColumn<int>("code");
        QTest::newRow("third person verb") << "Verb,3P,Sg" << 2;
        QTest::newRow("both numbers") << "SgPl" << 0;
        QTest::newRow("feminine") << "Fem" << 1;
    }
    void postFilterAndDuplicateChangeNothing()
    {
        QFETCH(QString, tags);
        QFETCH(int, code);
        WRulesFixture s;
        const WRulesWords words{W{"fut", {"20180000100000001|VERB||" + tags}}, W{"a", {"10180000100000001|ART||Art"}}};
        for (int target : {0, 1}) {
            const WRulesVerdict v = runPostFilterRule(s, WCml::Hungarian, words, target);
            QCOMPARE(v.result, 0);
            QVERIFY(!v.dropped);
            // Both words are compared whichever one is the target, so a change to the neighbour
            // fails too. With the tag Fem the first entry reads 20180000100000001[Fem].
            QCOMPARE(v.after, (QStringList{"20180000100000001[" + QString(tags) + "]", "10180000100000001[Art]"}));
        }
        const WRulesDuplicate d = runDuplicate(s, WCml::Hungarian, words.first(), code);
        QVERIFY(!d.added);
        // Joining with commas rebuilds the row's string, so a lost, added or reordered tag shows
        // up.
        QCOMPARE(d.wordTags.join(','), tags);
    }

    void symbolsKeepTheirPictures()
    {
        WRulesFixture s;
        WCmlSymbol symbol;
        symbol.setTopright("tr");
        symbol.setTopleft("tl");
        symbol.setFullleft("fl");
        const QStringList before = WRulesFixture::parts(symbol);
        for (const char* spec : {"30180000100000001|NOUN||Pl", "20180000100000001|VERB||3P,Past,Neg"}) {
            s.qualifySymbolHungarian(symbol, WRulesFixture::cc(spec, WCml::Hungarian), WSymboliserQualifierOptions());
            // The same symbol goes through both specs and is held against one snapshot, so a
            // change made by the noun or the verb is caught.
            QCOMPARE(WRulesFixture::parts(symbol), before);
        }
        QStringList tags{"Pl", "Sg"};
        s.clearUnusedTagsHungarian(tags);
        QVERIFY(tags.isEmpty());
    }
};

PARLANCE_TEST(tst_HungarianRules)
#include "tst_HungarianRules.moc"
