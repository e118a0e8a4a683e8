/*
 * Checks the Czech rules from the sense fix to the qualifiers, mostly through tables: a _data
 * function lists inputs with expected results, and the slot of the same name runs each row on a
 * new WRulesFixture. Qt Test calls init before and cleanup after each row, so a row starts with
 * the same words in WRuleWords, which lives outside the fixture. Senses and concept codes are
 * written as compact strings and tags are compared in order, so a changed tag order fails a row
 * just as a changed tag does.
 */
#include "WTestRegistry.h"

#include <QTest>

#include "WRuleWords.h"
#include "WRulesFixture.h"
#include "WSymboliserQualifierOptions.h"
#include "WTokenizedSentence.h"

// The Czech rules: the sentence pass and its fix of a sense, the candidate
// reordering, the post-filter chain with its person check, the duplicate
// decision and the qualifiers.
class tst_CzechRules : public QObject
{
    Q_OBJECT

private:
    using W = WRulesFixture::Word;
    static constexpr WCml::Language kCzech = WCml::Czech;

private slots:
    void init()
    {
        // Rows further down repeat these words as input or as expected roots, such as "jíst" for
        // the row with "Jedí" and "naši" for the possessive rows. Change a word here and the
        // matching rows must change with it.
        WRuleWords::setTable({{"ISYM_CZE_TOBE", "být"},
                              {"ISYM_CZE_LIKE", "rád"},
                              {"ISYM_CZE_POSS2P_Sg1", "tvůj"},
                              {"ISYM_CZE_JEDI", "jedí"},
                              {"ISYM_CZE_JIST", "jíst"},
                              {"ISYM_CZE_TECI", "téci"},
                              {"ISYM_CZE_TECT", "téct"},
                              {"ISYM_CZE_POSS1P_Pl1", "naši"},
                              {"ISYM_CZE_POSS2P_Pl1", "vaši"}});
    }
    // Drops the words after each row, so they do not stay behind for the next user of WRuleWords.
    void cleanup() { WRuleWords::clearTable(); }

    void senseFix_data()
    {
        QTest::addColumn<QString>("morpheme");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("pos");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QString>("expected");
        // Only the root changes: "nedělat" becomes "dělat", while Neg stays among the tags to
        // carry the negation.
        QTest::newRow("negative verb loses ne") << "nedělám" << "nedělat" << "VERB_PRI"
                                                << QStringList{"Verb", "Neg"} << "dělat|VERB_PRI|Verb,Neg";
        // The morpheme starts with "ne" but the root does not. The prefix is looked for in the
        // root, so "jíst" stays whole.
        QTest::newRow("negative verb without ne goes on") << "nejí" << "jíst" << "VERB_PRI"
                                                          << QStringList{"Verb", "Neg"} << "jíst|VERB_PRI|Verb,Neg";
        // The prefix is found whatever its case, and the rest of the root keeps its spelling:
        // "NEJvětší" gives "větší".
        QTest::newRow("superlative in capitals") << "NEJVĚTŠÍ" << "NEJvětší" << "ADJ" << QStringList{"Sup"}
                                                 << "větší|ADJ|Sup";
        // The root "nejít" begins with both "ne" and "nej". With Neg on a verb only two letters
        // may go, which gives "jít"; cutting three would leave "ít".
        QTest::newRow("negative verb never takes the superlative rule")
            << "nejde" << "nejít" << "VERB_PRI" << QStringList{"Verb", "Neg", "Sup"} << "jít|VERB_PRI|Verb,Neg,Sup";
        // The three tags In1P, Poss and Sg give way to In2P alone. The root equals the table's
        // ISYM_CZE_POSS2P_Sg1 entry.
        QTest::newRow("second-person possessive") << "tvůj" << "tvůj" << "ADJ" << QStringList{"In1P", "Poss", "Sg"}
                                                  << "tvůj|ADJ|In2P";
        // Here the root takes over the morpheme's spelling, so "rád" becomes "nerad" instead of
        // losing anything.
        QTest::newRow("negated like") << "nerad" << "rád" << "ADJ" << QStringList{"Neg"} << "nerad|ADJ|Neg";
        // Root and tags are both replaced: "jet" turns into "jíst", and Sg gives way to PresInd,
        // 3P and Pl. The capital in "Jedí" must not prevent the match with "jedí".
        QTest::newRow("jedí is eating") << "Jedí" << "jet" << "VERB_PRI" << QStringList{"Verb", "Sg"}
                                        << "jíst|VERB_PRI|Verb,PresInd,3P,Pl";
        QTest::newRow("flowing") << "teče" << "téct" << "VERB_PRI" << QStringList{"Verb"}
                                 << "téct|VERB_PRI|Verb";
        // The given root "x" plays no part in the expected one. The form "téct" leads to the root
        // "téci", changes the part of speech from VERB_INF to VERB_PRI and adds PresInd.
        QTest::newRow("téct form") << "téct" << "x" << "VERB_INF" << QStringList{"Verb"}
                                   << "téci|VERB_PRI|Verb,PresInd";
        // Prop is added behind the existing tags, and only for the noun; the guessed adjective in
        // the next row keeps its tags as they are.
        QTest::newRow("guessed noun is a name") << "Novák" << "novák" << "NOUN" << QStringList{"guessed"}
                                                << "novák|NOUN|guessed,Prop";
        QTest::newRow("guessed adjective is not") << "modrý" << "modrý" << "ADJ" << QStringList{"guessed"}
                                                  << "modrý|ADJ|guessed";
    }
    void senseFix()
    {
        QFETCH(QString, morpheme);
        QFETCH(QString, root);
        QFETCH(QString, pos);
        QFETCH(QStringList, tags);
        QFETCH(QString, expected);
        WRulesFixture s;
        WTokenizedSense sense = WRulesFixture::sense(root, pos, tags);
        // The sense is edited in place. The call returns false for each row, including those where
        // the sense changes, so its result does not tell whether anything was fixed.
        QCOMPARE(s.fixTokenizedSenseCzech(sense, morpheme, QString(), QString(), false), false);
        QCOMPARE(WRulesFixture::spelled(sense), expected);
    }

    // Words of two morphemes: a clitic hands its gender or degree to the
    // word, and the word's senses skip the fix; a morpheme without senses
    // leaves the clitic rules out instead of reading what is not there.
    void cliticPass_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("clitic");
        QTest::addColumn<QString>("expected");
        // Masc goes, and the clitic's Fem and Pl are added behind what is left. The word's own Sg
        // stays, so the result holds both Sg and Pl.
        QTest::newRow("feminine clitic") << "byl|VERB_PAP|Masc,Sg" << "|CLIT|Fem,Pl" << "byl|VERB_PAP|Sg,Fem,Pl";
        // The word comes without Sup, yet its root loses "nej" once the clitic brings the tag. Sup
        // is expected twice, so a change that removes duplicates would fail this row.
        QTest::newRow("superlative clitic, twice") << "nejlépe|ADV|" << "|CLIT|Sup" << "lépe|ADV|Sup,Sup";
        QTest::newRow("comparative clitic") << "lépe|ADV|" << "|CLIT|Comp" << "lépe|ADV|Comp,Comp";
        // An empty clitic spec gives a second morpheme with no senses. The word's own Sup still
        // has to bring "nejvíc" down to "víc".
        QTest::newRow("clitic without senses") << "nejvíc|ADV|Sup" << "" << "víc|ADV|Sup";
    }
    void cliticPass()
    {
        QFETCH(QString, first);
        QFETCH(QString, clitic);
        QFETCH(QString, expected);
        auto sense = [](const QString& spec) {
            // The fields are read with at(), so a spec here needs both bars even without tags, as
            // in "lépe|ADV|".
            const QStringList f = spec.split('|');
            return WRulesFixture::sense(f.at(0), f.at(1), f.at(2).split(',', Qt::SkipEmptyParts));
        };
        WTokenizedWord word;
        word.text = "slovo";
        WTokenizedMorpheme m0, m1;
        m0.text = "slovo";
        m0.senses << sense(first);
        m1.text = "s";
        if (!clitic.isEmpty())
            m1.senses << sense(clitic);
        word.morphemes << m0 << m1;
        // The pass takes an iterator into a list of sentences, so the word is wrapped in a list of
        // one, and the outcome is read back from that same list.
        QList<WTokenizedSentence> sentences(1);
        sentences[0].words << word;
        WRulesFixture s;
        s.dealSentenceIteratorCzech(sentences.begin(), "slovo");
        QCOMPARE(WRulesFixture::spelled(sentences[0].words[0].morphemes[0].senses[0]), expected);
        // The clitic hands over its tags but remains in the word as a morpheme of its own.
        QCOMPARE(sentences[0].words[0].morphemes.size(), 2);
    }

    void reorder_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("pos");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("expected");
        // The index of a row picks one of these entries: 1 is the adjective, 3 the empty tag, and
        // 7 lies past the end.
        const QStringList sentence{"NOUN", "ADJ", "ADV", ""};
        // For an adjective that is not the first word, the codes beginning with 53 move behind the
        // others. Both groups keep their inner order: 50 before 51, 53a before 53b.
        QTest::newRow("later adjective") << 1 << sentence << QStringList{"53a", "50", "53b", "51"}
                                         << QStringList{"50", "51", "53a", "53b"};
        // A plain split into two groups would give 50, 51, 53. The expected order has 51 ahead of
        // 50, so the exact moves of the rule matter and not only which code ends up last.
        QTest::newRow("later adjective, one before") << 1 << sentence << QStringList{"50", "53", "51"}
                                                     << QStringList{"51", "50", "53"};
        // For an adverb in first place the move goes the other way, and for one code only: 53a
        // jumps ahead of 11, while 53b stays behind it.
        QTest::newRow("first adverb") << 0 << QStringList{"ADV"} << QStringList{"11", "53a", "53b"}
                                      << QStringList{"53a", "11", "53b"};
        QTest::newRow("noun untouched") << 0 << sentence << QStringList{"50", "53"} << QStringList{"50", "53"};
        QTest::newRow("empty tag untouched") << 3 << sentence << QStringList{"53", "50"}
                                             << QStringList{"53", "50"};
        QTest::newRow("position past the list") << 7 << sentence << QStringList{"53", "50"}
                                                << QStringList{"53", "50"};
    }
    void reorder()
    {
        QFETCH(int, index);
        QFETCH(QStringList, pos);
        QFETCH(QStringList, codes);
        QFETCH(QStringList, expected);
        WRulesFixture s;
        // The codes all go under morpheme 0, which is also the one codesOf reads by default. The
        // rule reorders this list in place.
        auto lists = WRulesFixture::candidates(codes);
        s.modifyCCListCzech(lists, pos, index);
        QCOMPARE(WRulesFixture::codesOf(lists), expected);
    }

    // In these rows a dropped word comes with result 1 and keeps its code in the summary. Result 1
    // without a drop means that the code was rewritten. Result 0 does not mean untouched: the "se"
    // row gets a new code and still returns 0.
    void postFilter_data()
    {
        QTest::addColumn<WRulesWords>("words");
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("dropped");
        QTest::addColumn<QStringList>("after");
        // A word without concepts appears as an empty string in the summary, not as a missing
        // entry.
        QTest::newRow("no concept") << WRulesWords{W{"pes", {}}} << 0 << 0 << false << QStringList{""};
        QTest::newRow("both numbers") << WRulesWords{W{"lidé", {"51010030040000000|NOUN||SgPl,InPl,In1P,Poss"}}}
                                      << 0 << 2 << false << QStringList{"51010030040000000[SgPl,InPl,In1P,Poss]"};
        QTest::newRow("our with its code") << WRulesWords{W{"naši", {"51010030040000000|ADJ||InPl,In1P,Poss"}}}
                                           << 0 << 0 << false << QStringList{"51010030040000000[InPl,In1P,Poss]"};
        // Only the second digit differs from the row before, 50 instead of 51 at the start, and
        // that is enough to have the word dropped.
        QTest::newRow("our with another code") << WRulesWords{W{"naši", {"50010030040000000|ADJ||InPl,In1P,Poss"}}}
                                               << 0 << 1 << true << QStringList{"50010030040000000[InPl,In1P,Poss]"};
        // The text "Naši!" has to match "naši" in spite of the capital and the exclamation mark.
        // The code changes from 51010020040000000 to 51010030040000000, while the InSg tag stays.
        QTest::newRow("my read as ours by its text")
            << WRulesWords{W{"Naši!", {"51010020040000000|ADJ||InSg,In1P,Poss"}}} << 0 << 1 << false
            << QStringList{"51010030040000000[InSg,In1P,Poss]"};
        QTest::newRow("my with another code is dropped")
            << WRulesWords{W{"můj", {"51010020990000000|ADJ||InSg,In1P,Poss"}}} << 0 << 1 << true
            << QStringList{"51010020990000000[InSg,In1P,Poss]"};
        // The Pl tag turns the 020 inside the code into 030, so 50010020130000000 becomes
        // 50010030130000000. The tags are left alone.
        QTest::newRow("plural pronoun form") << WRulesWords{W{"oni", {"50010020130000000|PRON_NOM||Pl"}}} << 0 << 1
                                             << false << QStringList{"50010030130000000[Pl]"};
        QTest::newRow("feminine concept") << WRulesWords{W{"kamarádka", {"30010700000000001|NOUN||Fem,Sg"}}} << 0
                                          << 1 << false << QStringList{"30010720000000001[Fem,Sg]"};
        QTest::newRow("row a keeps its code") << WRulesWords{W{"ty", {"50010020060000000|PRON_NOM||2P,Sg,Nom"}}}
                                              << 0 << 0 << false << QStringList{"50010020060000000[2P,Sg,Nom]"};
        // The three "ty" rows belong together. With 2P, Sg and Nom the code 50010020060000000
        // stays and 50010020230000000 is dropped; without Nom the second code passes too, as no
        // row of the check applies.
        QTest::newRow("row a drops another") << WRulesWords{W{"ty", {"50010020230000000|PRON_NOM||2P,Sg,Nom"}}}
                                             << 0 << 1 << true << QStringList{"50010020230000000[2P,Sg,Nom]"};
        QTest::newRow("row a without a case") << WRulesWords{W{"ty", {"50010020230000000|PRON_NOM||2P,Sg"}}} << 0
                                              << 0 << false << QStringList{"50010020230000000[2P,Sg]"};
        // A neuter plural pronoun is held to the plural row only: it keeps
        // its plural concept instead of losing every concept.
        QTest::newRow("neuter plural keeps its plural concept")
            << WRulesWords{W{"ona", {"50010030130000000|PRON_NOM||Neut,3P,Pl,Nom"}}} << 0 << 0 << false
            << QStringList{"50010030130000000[Neut,3P,Pl,Nom]"};
        QTest::newRow("neuter plural with a singular concept")
            << WRulesWords{W{"ona", {"50020020230000000|PRON_NOM||Neut,3P,Pl,Nom"}}} << 0 << 1 << true
            << QStringList{"50020020230000000[Neut,3P,Pl,Nom]"};
        // So is a masculine plural ("oni", they): the masculine rows name
        // singular concepts only.
        QTest::newRow("masculine plural keeps its plural concept")
            << WRulesWords{W{"oni", {"50010030130000000|PRON_NOM||Masc,3P,Pl,Nom"}}} << 0 << 0 << false
            << QStringList{"50010030130000000[Masc,3P,Pl,Nom]"};
        QTest::newRow("masculine-neuter plural keeps its plural concept")
            << WRulesWords{W{"jim", {"50010030130000000|PRON_DAT||MascNeut,3P,Pl,Dat"}}} << 0 << 0 << false
            << QStringList{"50010030130000000[MascNeut,3P,Pl,Dat]"};
        // This code passes for "oni" with Pl above. With Sg in its place the word is dropped, so
        // the number tag decides which codes are accepted.
        QTest::newRow("masculine singular with a plural concept")
            << WRulesWords{W{"on", {"50010030130000000|PRON_NOM||Masc,3P,Sg,Nom"}}} << 0 << 1 << true
            << QStringList{"50010030130000000[Masc,3P,Sg,Nom]"};
        QTest::newRow("neuter singular") << WRulesWords{W{"ono", {"50010020130000000|PRON_NOM||Neut,3P,Sg,Nom"}}}
                                         << 0 << 0 << false << QStringList{"50010020130000000[Neut,3P,Sg,Nom]"};
        QTest::newRow("je as accusative") << WRulesWords{W{"JE", {"50010020060000000|PRON_ACC||3P,MFN"}}} << 0 << 1
                                          << true << QStringList{"50010020060000000[3P,MFN]"};
        QTest::newRow("demonstrative singular") << WRulesWords{W{"tento", {"50900100080000000|ADJ|Tento|Dem,Sg"}}}
                                                << 0 << 0 << false << QStringList{"50900100080000000[Dem,Sg]"};
        // One digit separates the two demonstrative codes: 50900100080000000 is kept for Sg,
        // 50900100070000000 is dropped. The capital in the base word "Tento" above makes no
        // difference.
        QTest::newRow("demonstrative with a plural code")
            << WRulesWords{W{"tento", {"50900100070000000|ADJ|tento|Dem,Sg"}}} << 0 << 1 << true
            << QStringList{"50900100070000000[Dem,Sg]"};
        // The same tags get a pronoun dropped in the "row a" group. As a NOUN the word keeps its
        // code, because the person check is for pronouns.
        QTest::newRow("noun is not checked") << WRulesWords{W{"pes", {"30010020230000000|NOUN||2P,Sg,Nom"}}} << 0
                                             << 0 << false << QStringList{"30010020230000000[2P,Sg,Nom]"};
        QTest::newRow("se is the reflexive") << WRulesWords{W{"se", {"52000000000000000|PRON_ACC||Refl"}}} << 0 << 0
                                             << false << QStringList{"51900100410000000[Refl]"};
        // The word carries two codes. The clitic's Sg moves to the first one and the clitic's own
        // entry disappears, which leaves one code in the summary.
        QTest::newRow("sis joins its clitic")
            << WRulesWords{W{"sis", {"52000000000000000|PRON_DAT||Refl,2P", "20000000000000000|CLIT||Sg"}}} << 0
            << 0 << false << QStringList{"51900100410000000[Refl,2P,Sg]"};
        // The following "jsem" has the base word "být", so "dělal" loses PastPart and Past but
        // keeps Sg. Only the target word is edited; "jsem" keeps its tags.
        QTest::newRow("verb before to-be loses its past")
            << WRulesWords{W{"dělal", {"20000000000000001|VERB_PAP|dělat|Verb,PastPart,Past,Sg"}},
                           W{"jsem", {"20230011120000000|VERB_PRI|být|Verb,1P,Sg"}}}
            << 0 << 2 << false
            << QStringList{"20000000000000001[Verb,Sg]", "20230011120000000[Verb,1P,Sg]"};
        // With no form of "být" after it the participle keeps PastPart and receives 3P as its last
        // tag.
        QTest::newRow("bare participle gets third person")
            << WRulesWords{W{"dělal", {"20000000000000001|VERB_PAP|dělat|Verb,PastPart"}}} << 0 << 2 << false
            << QStringList{"20000000000000001[Verb,PastPart,3P]"};
        QTest::newRow("to-be with its own code") << WRulesWords{W{"je", {"20230011120000000|VERB_PRI|být|Verb,3P"}}}
                                                 << 0 << 2 << false << QStringList{"20230011120000000[Verb,3P]"};
        QTest::newRow("to-be with another code")
            << WRulesWords{W{"je", {"20230011129999999|VERB_PRI|být|Verb,3P"}}} << 0 << 1 << true
            << QStringList{"20230011129999999[Verb,3P]"};
        QTest::newRow("future to-be before an infinitive")
            << WRulesWords{W{"bude", {"21310010290100000|VERB_PRI|být|Verb,FutInd"}},
                           W{"dělat", {"20000000000000001|VERB_INF|dělat|Verb"}}}
            << 0 << 2 << false << QStringList{"21310010290100000[Verb,FutInd]", "20000000000000001[Verb]"};
        // The code that is right for "je" is wrong here: with FutInd and an infinitive after it,
        // "bude" has to carry 21310010290100000, as in the row before.
        QTest::newRow("future to-be of another code")
            << WRulesWords{W{"bude", {"20230011120000000|VERB_PRI|být|Verb,FutInd"}},
                           W{"dělat", {"20000000000000001|VERB_INF|dělat|Verb"}}}
            << 0 << 1 << true << QStringList{"20230011120000000[Verb,FutInd]", "20000000000000001[Verb]"};
        // The target is the second word. The Refl word in front takes 3P away from the verb, while
        // Sg stays.
        QTest::newRow("verb after se loses its persons")
            << WRulesWords{W{"se", {"51900100410000000|PRON_ACC|se|Refl,1P"}},
                           W{"myje", {"20000000000000001|VERB_PRI|mýt|Verb,3P,Sg"}}}
            << 1 << 2 << false << QStringList{"51900100410000000[Refl,1P]", "20000000000000001[Verb,Sg]"};
        QTest::newRow("verb after a noun loses its person")
            << WRulesWords{W{"pes", {"30000000000000001|NOUN|pes|Noun,Sg"}},
                           W{"běží", {"20000000000000001|VERB_PRI|běžet|Verb,3P,Sg"}}}
            << 1 << 2 << false << QStringList{"30000000000000001[Noun,Sg]", "20000000000000001[Verb,Sg]"};
        // Differs from the row before in the noun's tags only. The 1P on the noun does not agree
        // with the verb's 3P, so the verb's person has to stay visible.
        QTest::newRow("verb after a first-person noun keeps it")
            << WRulesWords{W{"pes", {"30000000000000001|NOUN|pes|Noun,1P"}},
                           W{"běží", {"20000000000000001|VERB_PRI|běžet|Verb,3P,Sg"}}}
            << 1 << 2 << false << QStringList{"30000000000000001[Noun,1P]", "20000000000000001[Verb,3P,Sg]"};
    }
    void postFilter()
    {
        QFETCH(WRulesWords, words);
        QFETCH(int, target);
        QFETCH(int, result);
        QFETCH(bool, dropped);
        QFETCH(QStringList, after);
        WRulesFixture s;
        const WRulesVerdict v = runPostFilterRule(s, kCzech, words, target);
        QCOMPARE(v.result, result);
        QCOMPARE(v.dropped, dropped);
        QCOMPARE(v.after, after);
    }

    // Without the to-be word in the string table no to-be rule applies.
    void postFilterWithoutToBe()
    {
        // Replaces the words init has just set. The code 20230011129999999 gets a form of "být"
        // dropped in the table above; here it must come through with result 2.
        WRuleWords::setTable({});
        WRulesFixture s;
        const WRulesVerdict v = runPostFilterRule(
            s, kCzech, WRulesWords{W{"je", {"20230011129999999|VERB_PRI||Verb,3P,Sg"}}}, 0);
        QCOMPARE(v.result, 2);
        QVERIFY(!v.dropped);
    }

    // The results tell three outcomes apart: 1 when the person tag is taken off the verb, 2 when a
    // third person stays, and 0 when the verb has no person at all.
    void checkLastPronoun_data()
    {
        QTest::addColumn<QStringList>("previous");
        QTest::addColumn<QStringList>("verb");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("first person singular") << QStringList{"1P", "Sg"} << QStringList{"1P", "Sg", "Verb"} << 1
                                               << QStringList{"Sg", "Verb"};
        QTest::newRow("second person plural") << QStringList{"2P", "Pl"} << QStringList{"Verb", "2P", "Pl"} << 1
                                              << QStringList{"Verb", "Pl"};
        QTest::newRow("third after a name") << QStringList{"Prop"} << QStringList{"3P", "Sg"} << 1
                                            << QStringList{"Sg"};
        // An adverb cannot stand for the subject, so 3P stays. After a name, as in the row before,
        // the same tags lose it.
        QTest::newRow("third singular alone") << QStringList{"Adv"} << QStringList{"3P", "Sg"} << 2
                                              << QStringList{"3P", "Sg"};
        QTest::newRow("third plural after a pronoun") << QStringList{"Pron", "Pl"} << QStringList{"3P", "Pl"} << 1
                                                      << QStringList{"Pl"};
        QTest::newRow("no person") << QStringList{"Noun"} << QStringList{"Verb"} << 0 << QStringList{"Verb"};
    }
    void checkLastPronoun()
    {
        QFETCH(QStringList, previous);
        QFETCH(QStringList, verb);
        QFETCH(int, result);
        QFETCH(QStringList, after);
        WRulesFixture s;
        WCmlCMap map;
        WCmlCC cc;
        cc.setConceptCode("20000000000000001");
        cc.setTags(verb);
        map.concepts().append(cc);
        // The rule edits the concept inside the map, so the tags are read back from there and not
        // from cc.
        QCOMPARE(s.checkLastPronounCzech(&map, previous), result);
        QCOMPARE(map.concepts().at(0).tags(), after);
    }

    void duplicate_data()
    {
        QTest::addColumn<QString>("tags");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("added");
        QTest::addColumn<QString>("wordTags");
        QTest::addColumn<QString>("copyTags");
        // One word with both numbers becomes two: the word takes Pl and the copy Sg, each at the
        // place where SgPl stood.
        QTest::newRow("both numbers") << "Noun,SgPl,Gen" << 0 << true << "Noun,Pl,Gen" << "Noun,Sg,Gen";
        // The word loses its separate Sg, while the copy just has SgPl replaced and so ends up
        // with Sg twice.
        QTest::newRow("both numbers and a singular") << "Sg,SgPl" << 0 << true << "Pl" << "Sg,Sg";
        QTest::newRow("plural first") << "PlSg" << 2 << true << "Pl" << "Sg";
        // A third person is duplicated for code 2 but not for code 0. The copy's tags are still
        // filled in, because runDuplicate copies the word before it asks.
        QTest::newRow("third person, code 0") << "3P" << 0 << false << "3P" << "3P";
        QTest::newRow("third person") << "Verb,3P,Sg" << 2 << true << "Verb,3P,Sg" << "Verb,3PN,Sg";
        QTest::newRow("second person plural") << "Verb,2P,Pl" << 2 << true << "Verb,2P,Pl" << "Verb,2P,Sg";
        // One change per copy: 3P becomes 3PN, and the 2P, Pl pair that would otherwise turn into
        // 2P, Sg stays as it is.
        QTest::newRow("third wins over second") << "3P,2P,Pl" << 2 << true << "3P,2P,Pl" << "3PN,2P,Pl";
    }
    void duplicate()
    {
        QFETCH(QString, tags);
        QFETCH(int, code);
        QFETCH(bool, added);
        QFETCH(QString, wordTags);
        QFETCH(QString, copyTags);
        WRulesFixture s;
        const WRulesDuplicate d = runDuplicate(s, kCzech, W{"slovo", {"20000000000000001|VERB_PRI||" + tags}}, code);
        QCOMPARE(d.added, added);
        QCOMPARE(d.wordTags.join(','), wordTags);
        QCOMPARE(d.copyTags.join(','), copyTags);
        // A word without concepts must be refused even with code 2, which does add a copy in rows
        // above.
        QVERIFY(!runDuplicate(s, kCzech, W{"slovo", {}}, 2).added);
    }

    void qualifiers_data()
    {
        QTest::addColumn<QString>("cc");
        QTest::addColumn<QStringList>("parts");
        // Expected lists go by position, in the order WRulesFixture::parts returns: top left, top,
        // top right, full left, full right, bottom left, bottom right. The plural picture
        // therefore belongs in the third place.
        const QString plural = "qualifiers\\ppavix\\p\\plural.emf";
        const QString er = "qualifiers\\ppavix\\e\\er.emf";
        QTest::newRow("plural noun") << "30000000000000001|NOUN||Pl"
                                     << QStringList{"", "", plural, "", "", "", ""};
        // Differs from the row before in the code only: one that begins with 31 gets no plural
        // picture, one that begins with 30 does.
        QTest::newRow("plural concept") << "31000000000000001|NOUN||Pl" << QStringList{"", "", "", "", "", "", ""};
        QTest::newRow("plural adjective") << "40000000000000001|ADJ||Pl" << QStringList{"", "", "", "", "", "", ""};
        QTest::newRow("NUM_NOM is not a noun here") << "30000000000000001|NUM_NOM||Pl"
                                                    << QStringList{"", "", "", "", "", "", ""};
        QTest::newRow("comparative wins") << "40000000000000001|ADJ||Sup,Comp" << QStringList{"", "", "", "", er, "", ""};
        // The same picture as for the comparative, but top right instead of full right. The 2P and
        // Pl tags add nothing of their own.
        QTest::newRow("imperative") << "20000000000000001|VERB_IMP||Imp,2P,Pl"
                                    << QStringList{"", "", er, "", "", "", ""};
        // The order of the tags decides: 1P comes after 3P, so the first-person picture is the one
        // that remains.
        QTest::newRow("later person wins") << "20000000000000001|VERB_PRI||3P,1P"
                                           << QStringList{"", "", "", "qualifiers\\ppavix\\i\\i.emf", "", "", ""};
        // Negation and past tense use different places, top left and top, so both pictures are
        // shown together.
        QTest::newRow("negative past") << "20000000000000001|VERB_PAP||Neg,Past"
                                       << QStringList{"qualifiers\\ppavix\\n\\negative.emf",
                                                      "qualifiers\\ppavix\\p\\past tense.emf", "", "", "", "", ""};
        QTest::newRow("future") << "20000000000000001|VERB_PRI|dělat|FutInd"
                                << QStringList{"", "qualifiers\\ppavix\\f\\future.emf", "", "", "", "", ""};
        // The base word "Být" counts as "být" despite its capital, and the future picture is left
        // out for it.
        QTest::newRow("future of to-be") << "20000000000000001|VERB_PRI|Být|FutInd"
                                         << QStringList{"", "", "", "", "", "", ""};
        // Pronouns get no person picture, as the next row shows, but the code 51900100410000000 is
        // an exception and shows "you" for 2P.
        QTest::newRow("reflexive concept") << "51900100410000000|PRON_ACC||Refl,2P,Sg"
                                           << QStringList{"", "", "", "qualifiers\\ppavix\\y\\you.emf", "", "", ""};
        QTest::newRow("pronoun has no person") << "50000000000000001|PRON_NOM||3P"
                                               << QStringList{"", "", "", "", "", "", ""};
    }
    void qualifiers()
    {
        QFETCH(QString, cc);
        QFETCH(QStringList, parts);
        WRulesFixture s;
        // The same parts are expected with the three options on and off, so the Czech qualifiers
        // must not depend on them. Each pass needs a new symbol, or pictures from the first could
        // hide missing ones in the second.
        for (bool on : {true, false}) {
            WCmlSymbol symbol;
            WSymboliserQualifierOptions options;
            options.setShowPlurals(on);
            options.setShowPronouns(on);
            options.setShowTenses(on);
            s.qualifySymbolCzech(symbol, WRulesFixture::cc(cc, kCzech), options);
            QCOMPARE(WRulesFixture::parts(symbol), parts);
        }
    }

    void activeTags()
    {
        WRulesFixture s;
        // A tag added to or taken from the Czech set has to be matched by a new number here.
        QCOMPARE(s.activeTagsForCzech().size(), 33);
        QStringList tags{"Pl", "Sg", "Refl", "Loc", "Dem"};
        s.clearUnusedTagsCzech(tags);
        // Sg and Loc are not active tags and go; the others keep their order.
        QCOMPARE(tags, (QStringList{"Pl", "Refl", "Dem"}));
    }
};

// The class is defined in a .cpp file, so its moc output is included at the very end, after the
// full class definition that it needs.
PARLANCE_TEST(tst_CzechRules)
#include "tst_CzechRules.moc"
