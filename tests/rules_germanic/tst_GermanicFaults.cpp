#include "WTestRegistry.h"

#include <QTest>
#include <QtConcurrent>

#include "WCmlAltList.h"
#include "WCmlCS.h"
#include "WGermanicFixture.h"

// Faults the Germanic rules must not have:
// - a rule whose word comes from the string table must not apply when the
//   table lacks the word (the empty word would match every empty root or
//   text, and a word of punctuation only);
// - readings, morphemes, candidates, concept codes and neighbours that are
//   missing are no match, never a crash;
// - the active tag sets are filled once, whatever the number of threads
//   asking at the same time.
class tst_GermanicFaults : public QObject
{
    Q_OBJECT

private:
    using F = WTokenFixture;
    using G = WGermanicFixture;

    static void pass(WGermanicSymboliser& s, WCml::Language language, WTokenizedSentence& sentence)
    {
        QList<WTokenizedSentence> list{sentence};
        s.dealSentence(language, list.begin(), QString());
        sentence = list.first();
    }

private slots:
    void missingWordsNeverMatch_data()
    {
        QTest::addColumn<bool>("withTable");
        QTest::newRow("no string table") << false;
        QTest::newRow("table without the words") << true;
    }
    void missingWordsNeverMatch()
    {
        QFETCH(bool, withTable);
        std::unique_ptr<WRuleWordsFixture> table;
        if (withTable)
            table = std::make_unique<WRuleWordsFixture>(
                QList<QPair<QString, QString>>{{"ISYM_OTHER", "x"}});
        WGermanicSymboliser s;

        // Dutch: an empty root is not the word of a missing key.
        WTokenizedSense dutch = F::sense("", "ADV");
        s.fixTokenizedSenseDutchAdvance(dutch, "", QString(), QString(), false);
        QCOMPARE(dutch.partOfSpeech, QStringLiteral("ADV"));

        // Norwegian: a lone verb reading with an empty root gains no nouns.
        WTokenizedSentence sentence = G::sentence({F::word("", "", "V")});
        pass(s, WCml::Norwegian, sentence);
        QCOMPARE(sentence.words.at(0).morphemes.at(0).senses.size(), 1);

        // Norwegian sense fixes keyed on words: an empty text changes nothing.
        WTokenizedSense norwegian = F::sense("", "N", {"SG"});
        s.fixTokenizedSenseNorwegian(norwegian, "", QString(), QString(), false);
        QCOMPARE(norwegian.partOfSpeech, QStringLiteral("N"));
        QVERIFY(!s.fixTokenizedSenseNorwegianAdvance(norwegian, "", QString(), QString(), false));

        // Swedish: an empty text is not "några".
        WTokenizedSense swedish = F::sense("x", "PRON");
        s.fixTokenizedSenseSwedish(swedish, "", QString(), QString(), false);
        QCOMPARE(swedish.rootForm, QStringLiteral("x"));

        // Words made of punctuation only, or empty, keep their codes where
        // the rules compare texts with the words of missing keys.
        const QString torre = QStringLiteral("23900200070100000");
        for (const QString& text : {QString(), QStringLiteral("."), QStringLiteral("!")}) {
            WCmlCS no;
            no.elements().append(G::word(text, {G::cc(torre, "V", {}, "")}));
            s.postFilterSentence(WCml::Norwegian, no);
            QCOMPARE(G::summary(no.elements()), text + ":" + torre + "[]");

            WCmlCS sw;
            sw.elements().append(G::word(text, {G::cc("30570300130000000", "N", {}, "")}));
            s.postFilterSentence(WCml::Swedish, sw);
            QCOMPARE(G::summary(sw.elements()), text + ":30570300130000000[]");
        }
    }

    void presentWordsApply()
    {
        // The same rules with the words in the table do apply.
        WRuleWordsFixture table({{"ISYM_DU_INSTANTCOFFEE", "oploskoffie"},
                                 {"ISYM_NOR_TORKE", "tørke"},
                                 {"ISYM_SWE_NNAGRA", "några"},
                                 {"ISYM_SWE_NTANG", "tång"},
                                 {"ISYM_SWE_NTANGER", "tänger"}});
        WGermanicSymboliser s;
        WTokenizedSense dutch = F::sense("oploskoffie", "ADV");
        s.fixTokenizedSenseDutchAdvance(dutch, "oploskoffie", QString(), QString(), false);
        QCOMPARE(dutch.partOfSpeech, QStringLiteral("NOUN"));

        WTokenizedSentence sentence = G::sentence({F::word("tørke", "tørke", "V")});
        pass(s, WCml::Norwegian, sentence);
        QCOMPARE(sentence.words.at(0).morphemes.at(0).senses.size(), 3);

        WTokenizedSense swedish = F::sense("någon", "PRON");
        s.fixTokenizedSenseSwedish(swedish, "Några", QString(), QString(), false);
        QCOMPARE(swedish.rootForm, QStringLiteral("några"));

        WCmlCS sw;
        sw.elements().append(G::word("tänger", {G::cc("30000000000000001", "N", {}, "tång")}));
        s.postFilterSentence(WCml::Swedish, sw);
        QCOMPARE(G::summary(sw.elements()), QStringLiteral("tänger:30570300130000000[]"));
    }

    void missingPartsAreNoMatch_data()
    {
        QTest::addColumn<int>("language");
        for (WCml::Language l : {WCml::Danish, WCml::Dutch, WCml::Norwegian, WCml::Norwegian_NN,
                                 WCml::Swedish, WCml::English_UK})
            QTest::newRow(qPrintable(WCml::languageString(l))) << int(l);
    }
    void missingPartsAreNoMatch()
    {
        QFETCH(int, language);
        const auto l = WCml::Language(language);
        WGermanicSymboliser s;

        // Words without morphemes, morphemes without readings, a clitic
        // morpheme without readings, an empty sentence.
        WTokenizedWord bare = F::word("x", {});
        WTokenizedWord second = F::word("y", "y", "V");
        second.morphemes << WTokenizedMorpheme();
        WTokenizedWord third = F::word("z", {});
        WTokenizedMorpheme clitic;
        clitic.senses << F::sense("s", "CLIT");
        third.morphemes << clitic;
        WTokenizedSentence sentence =
            G::sentence({F::blank(), bare, second, third, F::word("aan", {})});
        pass(s, l, sentence);
        WTokenizedSentence empty;
        pass(s, l, empty);
        QCOMPARE(sentence.words.size(), 5);

        // Re-ranking with no groups, empty groups and indexes outside the
        // sentence.
        WInternalSymboliser::CandidateLists none;
        WInternalSymboliser::CandidateLists emptyGroups{{}, {}};
        for (int index : {-1, 0, 1, 5}) {
            for (WInternalSymboliser::CandidateLists* lists : {&none, &emptyGroups}) {
                switch (l) {
                case WCml::Danish: s.modifyCCListDanish(*lists, {"ENDET"}, index); break;
                case WCml::Dutch: s.modifyCCListDutch(*lists, {"WPRO"}, index); break;
                case WCml::Swedish: s.modifyCCListSwedish(*lists, {"N"}, index); break;
                case WCml::English_UK: break;
                default: s.modifyCCListNorwegian(*lists, {"N"}, index); break;
                }
            }
        }
        QCOMPARE(emptyGroups.size(), 2);

        // Words without concept codes, and neighbours without them.
        WCmlCS cml;
        cml.elements().append(G::word("ville", {}));
        cml.elements().append(G::word("vil", {G::cc("21310010290100000", "V", {"PAST", "PRET"}, "ville")}));
        cml.elements().append(G::word("skulle", {G::cc("23230100000000001", "V", {}, "skulle")}));
        cml.elements().append(G::word("se", {}));
        s.postFilterSentence(l, cml);
        QCOMPARE(cml.elements().size(), 4);
        QVERIFY(G::summary(cml.elements()).startsWith(QStringLiteral("ville:- vil:21310010290100000")));
    }

    void activeTagSetsFillOnce_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("Danish") << int(WCml::Danish)
                                << QStringList{"Pl", "DEF", "GEN", "SUP", "KOMP", "PAST", "PCP2"};
        QTest::newRow("Dutch") << int(WCml::Dutch)
                               << QStringList{"not", "Pl", "PastTense", "PastPerf", "Sup", "Comp",
                                              "Dim", "Past", "PastPart"};
        QTest::newRow("Norwegian") << int(WCml::Norwegian)
                                   << QStringList{"<pcp1>", "<pcp2>", "PCP1", "PCP2", "PL", "SG",
                                                  "DEF", "cw", "PRET", "SUP", "COMP", "GEN", "IMP",
                                                  "SG/PL"};
        QTest::newRow("Swedish") << int(WCml::Swedish)
                                 << QStringList{"PL", "SG", "SG/PL", "DEF", "<SUP>", "<CMP>", "PAST",
                                                "PCP2", "<PCP2>", "SUPINE"};
    }
    void activeTagSetsFillOnce()
    {
        QFETCH(int, language);
        QFETCH(QStringList, expected);
        const QSet<QString> want(expected.cbegin(), expected.cend());
        for (int round = 0; round < 20; ++round) {
            WGermanicSymboliser s;
            const auto l = WCml::Language(language);
            QList<int> work(16);
            // Every thread must see the whole set, at the one address.
            const QList<QPair<const void*, bool>> seen = QtConcurrent::blockingMapped(
                work, [&s, &want, l](int) {
                    const QSet<QString>& tags = s.activeTagsForLanguage(l);
                    return qMakePair(static_cast<const void*>(&tags), tags == want);
                });
            for (const auto& one : seen) {
                QVERIFY(one.second);
                QCOMPARE(one.first, seen.first().first);
            }
        }
    }
};

PARLANCE_TEST(tst_GermanicFaults)
#include "tst_GermanicFaults.moc"
