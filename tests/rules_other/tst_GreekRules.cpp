/*
 * Checks the Greek rule methods on hand-made senses, candidate lists and short sentences, mostly
 * as tables with one new fixture per row. The checks follow a word through the rules: its sense is
 * corrected, its candidates are put in order, the post-filter judges it beside its neighbours, and
 * a duplicate or picture qualifiers may follow. Tags link these steps, since Nogen is added by the
 * sense fix and later steers the duplicate. A last check asks for the active tags of three
 * languages from several threads at once.
 */
#include "WTestRegistry.h"

#include <QTest>
#include <QtConcurrent>

#include "WRuleWords.h"
#include "WRulesFixture.h"
#include "WSymboliserQualifierOptions.h"

// The Greek rules: the fix of a sense with its pronoun forms, the candidate
// reordering, the post-filter with the verb person check, the duplicate
// decision, the qualifiers and the active tags.
class tst_GreekRules : public QObject
{
    Q_OBJECT

private:
    using W = WRulesFixture::Word;
    static constexpr WCml::Language kGreek = WCml::Greek;

private slots:
    // Loaded before each row. Inflected forms and their roots are separate entries: πεις is one
    // and λέω, the root that the first sense row expects for it, is another. πίνω is entered
    // twice, under two keys.
    void init()
    {
        WRuleWords::setTable({{"ISYM_GRE_TELL", "λέω"},
                              {"ISYM_GRE_TELL_2P_S", "πεις"},
                              {"ISYM_GRE_LIKE", "αρέσω"},
                              {"ISYM_GRE_COUNTRY1", "χώρα"},
                              {"ISYM_GRE_COUNTRY2", "χώρες"},
                              {"ISYM_GRE_CITY1", "πόλη"},
                              {"ISYM_GRE_CITY2", "πόλεις"},
                              {"ISYM_GRE_IDRINK_1", "πίνω"},
                              {"ISYM_GRE_IDRINK_3", "πίνουμε"},
                              {"ISYM_GRE_DRINK", "πίνω"},
                              {"ISYM_GRE_PERS3P", "αυτός"},
                              {"ISYM_GRE_PERS3P_1", "αυτού"},
                              {"ISYM_GRE_PERSPOSS3P_2_2", "της"},
                              {"ISYM_GRE_PERSPOSS3P_2_3", "τις"},
                              {"ISYM_GRE_PERS1S", "εγώ"},
                              {"ISYM_GRE_PERS1P_1", "μας"},
                              {"ISYM_GRE_PERS1P", "εμείς"},
                              {"ISYM_GRE_PERS3S_3_1", "αυτόν"},
                              {"ISYM_GRE_PERS3O", "του"},
                              {"ISYM_GRE_MORE", "πιο"},
                              {"ISYM_GRE_FUT", "θα"},
                              {"ISYM_GRE_HAVE", "έχω"}});
    }
    void cleanup() { WRuleWords::clearTable(); }

    // Each row holds the morpheme text, the sense before and the sense after. Depending on the
    // word, a fix replaces the root, the class, the tags or several of them, so all three are
    // spelled out.
    void senseFix_data()
    {
        QTest::addColumn<QString>("morpheme");
        QTest::addColumn<QString>("sense");
        QTest::addColumn<QString>("expected");
        // Everything is replaced, including the tag guessed. Σ is the capital of both σ and the
        // final ς, so the match between ΠΕΙΣ and πεις has to hold across that difference as well.
        QTest::newRow("form of tell") << "ΠΕΙΣ" << "πω|VERB|Sg,guessed" << "λέω|VIND|P2,Sg,Perf";
        // Only P3 is removed; the number and the tense stay on the verb.
        QTest::newRow("like loses its person") << "αρέσει" << "αρέσω|VIND|P3,Sg,Pres" << "αρέσω|VIND|Sg,Pres";
        // A guessed noun that no word rule catches becomes ANY and keeps its root and the tag. The
        // first row was guessed too, but there the known form decides.
        QTest::newRow("guessed is any") << "ξχψ" << "ξχψ|NOUN|guessed" << "ξχψ|ANY|guessed";
        // Pl occurs twice on purpose: both have to go, so removing just the first match would
        // fail.
        QTest::newRow("cardinal loses its plural") << "τρία" << "τρία|CARD|Pl,Gen,Pl" << "τρία|CARD|Gen";
        // The old tags are thrown away, not extended: Pl,Acc,Fem becomes Noun,Pl. For the form
        // χώρα in the next row only Noun is left.
        QTest::newRow("second country form") << "χώρες" << "χώρα|NOUN|Pl,Acc,Fem" << "χώρα|NOUN|Noun,Pl";
        QTest::newRow("first country form") << "χώρα" << "χώρα|NOUN|Sg,Nom" << "χώρα|NOUN|Noun";
        // Unlike the country rows, this one keeps its tags. The root and the class are corrected,
        // from πόλις and ADJ to πόλη and NOUN.
        QTest::newRow("city keeps its tags") << "πόλεις" << "πόλις|ADJ|Pl" << "πόλη|NOUN|Pl";
        // The form sets the tags: πίνω gives person and number, while πίνουμε in the next row gets
        // only Verb,Pres. The old tag x disappears in both.
        QTest::newRow("drink, first form") << "πίνω" << "πίνω|VIND|x" << "πίνω|VIND|Verb,Pres,P1,Sg";
        QTest::newRow("drink, third form") << "πίνουμε" << "πίνω|VIND|x" << "πίνω|VIND|Verb,Pres";
        QTest::newRow("row 17 pronoun") << "αυτού" << "αυτός|PRON|Gen" << "αυτός|PRON|Gen";
        // An article is turned into a pronoun: τις changes the root to της and the class to PERS,
        // and Pl is kept.
        QTest::newRow("row 5 possessive") << "τις" << "ο|ART|Pl" << "της|PERS|Pl";
        QTest::newRow("first plural genitive") << "μας" << "εγώ|PRONPERS|P1,Pl,Gen" << "μας|PRONPERS|P1,Pl,Gen";
        // The root becomes αυτόν and Nogen is added behind the existing tags. The post-filter and
        // duplicate tables below show what this tag leads to.
        QTest::newRow("masculine plural gets Nogen") << "αυτούς" << "εγώ|PRONPERS|P3,Pl,Masc"
                                                     << "αυτόν|PRONPERS|P3,Pl,Masc,Nogen";
        QTest::newRow("first singular unchanged") << "εγώ" << "εγώ|PRONPERS|P1,Sg" << "εγώ|PRONPERS|P1,Sg";
    }
    void senseFix()
    {
        QFETCH(QString, morpheme);
        QFETCH(QString, sense);
        QFETCH(QString, expected);
        // All three fields are read with at(), so each sense needs both bars even when it has no
        // tags.
        const QStringList f = sense.split('|');
        WTokenizedSense s = WRulesFixture::sense(f.at(0), f.at(1), f.at(2).split(',', Qt::SkipEmptyParts));
        WRulesFixture symboliser;
        // The method returns false for changed and unchanged senses alike; the change is visible
        // only in s.
        QCOMPARE(symboliser.fixTokenizedSenseGreek(s, morpheme, QString(), QString(), false), false);
        QCOMPARE(WRulesFixture::spelled(s), expected);
    }

    // codes, roots and senses belong together by position. Roots and senses stay empty in rows
    // that depend only on the codes.
    void reorder_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("pos");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("roots");
        QTest::addColumn<QStringList>("senses");
        QTest::addColumn<QStringList>("expected");
        // The codes 20 and 30, which follow a 53 code, move ahead of 10, and the 53 codes end up
        // last in their old order.
        QTest::newRow("later pronoun") << 1 << "PRON" << QStringList{"10", "53", "20", "53b", "30"} << QStringList{}
                                       << QStringList{} << QStringList{"20", "30", "10", "53", "53b"};
        // At the first word the 53 codes go to the front instead, and their order is reversed: 53a
        // comes first in the input but second in the result.
        QTest::newRow("first adverb") << 0 << "ADV" << QStringList{"10", "53a", "20", "53b"} << QStringList{}
                                      << QStringList{} << QStringList{"53b", "53a", "10", "20"};
        // Both candidates with the root του fall behind άλλο and keep their order, so 50, 51, 52
        // becomes 51, 50, 52.
        QTest::newRow("pronoun root last") << 0 << "NOUN" << QStringList{"50", "51", "52"}
                                           << QStringList{"του", "άλλο", "του"} << QStringList{}
                                           << QStringList{"51", "50", "52"};
        // The two PERS readings move to the front as a group. Within the group, and among the
        // rest, the old order holds: 52, 54, then 50, 51.
        QTest::newRow("personal reading first") << 1 << "PRON" << QStringList{"50", "51", "52", "54"}
                                                << QStringList{} << QStringList{"PRON", "ADV", "PERS", "PERS"}
                                                << QStringList{"52", "54", "50", "51"};
        // An empty candidate list must pass through, even with the tag PRON on the first word.
        QTest::newRow("empty") << 0 << "PRON" << QStringList{} << QStringList{} << QStringList{} << QStringList{};
    }
    void reorder()
    {
        QFETCH(int, index);
        QFETCH(QString, pos);
        QFETCH(QStringList, codes);
        QFETCH(QStringList, roots);
        QFETCH(QStringList, senses);
        QFETCH(QStringList, expected);
        WRulesFixture s;
        auto lists = WRulesFixture::candidates(codes, roots, senses);
        // There are only two words, so index can be 0 or 1, and the other word is a noun.
        QStringList tags{"NOUN", "NOUN"};
        tags[index] = pos;
        s.modifyCCListGreek(lists, tags, index);
        QCOMPARE(WRulesFixture::codesOf(lists), expected);
    }

    // target is the index of the judged word, while the after column covers all words, because a
    // rule may also change the word that follows.
    void postFilter_data()
    {
        QTest::addColumn<WRulesWords>("words");
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("dropped");
        QTest::addColumn<QStringList>("after");
        // A word without candidates is neither dropped nor changed, and its entry in the after
        // column is an empty text.
        QTest::newRow("no concept") << WRulesWords{W{"και", {}}} << 0 << 0 << false << QStringList{""};
        // The same word πιο in the same place is kept or dropped by its code alone: this one stays
        // with result 0, while the code in the next row is dropped with result 1.
        QTest::newRow("more first keeps its code") << WRulesWords{W{"πιο", {"41320100410100000|ADV|πιο|"}}} << 0 << 0
                                                   << false << QStringList{"41320100410100000[]"};
        QTest::newRow("more first, other code") << WRulesWords{W{"πιο", {"42320100410200000|ADV|πιο|"}}} << 0 << 1
                                                << true << QStringList{"42320100410200000[]"};
        QTest::newRow("verb first") << WRulesWords{W{"τρέχει", {"20000000000000001|VIND|τρέχω|P3,Sg"}}} << 0 << 2
                                    << false << QStringList{"20000000000000001[P3,Sg]"};
        // The particle is judged, but the verb behind it changes: Past and Imperf are removed and
        // P3,Sg stay. In the next row θα has another code, so it is dropped and the verb keeps
        // Past.
        QTest::newRow("future particle before a past verb")
            << WRulesWords{W{"θα", {"23230100000000000|FUT|θα|"}},
                           W{"έτρεχε", {"20000000000000001|VIND|τρέχω|P3,Sg,Past,Imperf"}}}
            << 0 << 2 << false << QStringList{"23230100000000000[]", "20000000000000001[P3,Sg]"};
        QTest::newRow("future particle of the wrong code")
            << WRulesWords{W{"θα", {"21310010290100000|FUT|θα|"}},
                           W{"έτρεχε", {"20000000000000001|VIND|τρέχω|P3,Sg,Past"}}}
            << 0 << 1 << true << QStringList{"21310010290100000[]", "20000000000000001[P3,Sg,Past]"};
        // The root is written Έχω with a capital and the table has έχω, so this row also requires
        // the comparison to ignore case.
        QTest::newRow("auxiliary before a verb")
            << WRulesWords{W{"έχω", {"20000000000000009|VIND|Έχω|P1,Sg"}},
                           W{"φάει", {"20000000000000001|VPP|τρώω|"}}}
            << 0 << 1 << true << QStringList{"20000000000000009[P1,Sg]", "20000000000000001[]"};
        // After a noun the verb loses P3 and the result is 1 without a drop. The same verb as
        // first word, in an earlier row, keeps P3 and gives 2.
        QTest::newRow("verb after a noun") << WRulesWords{W{"σκύλος", {"30000000000000001|NOUN|σκύλος|Noun,Sg"}},
                                                          W{"τρέχει", {"20000000000000001|VIND|τρέχω|P3,Sg"}}}
                                           << 1 << 1 << false
                                           << QStringList{"30000000000000001[Noun,Sg]", "20000000000000001[Sg]"};
        // Result 2 leaves the tags alone, Nogen included. The duplicate table uses the same code 2
        // for a word with this tag.
        QTest::newRow("pronoun with Nogen") << WRulesWords{W{"αυτούς", {"50000000000000001|PRONPERS|αυτόν|P3,Nogen"}}}
                                            << 0 << 2 << false << QStringList{"50000000000000001[P3,Nogen]"};
    }
    void postFilter()
    {
        QFETCH(WRulesWords, words);
        QFETCH(int, target);
        QFETCH(int, result);
        QFETCH(bool, dropped);
        QFETCH(QStringList, after);
        WRulesFixture s;
        const WRulesVerdict v = runPostFilterRule(s, kGreek, words, target);
        QCOMPARE(v.result, result);
        QCOMPARE(v.dropped, dropped);
        QCOMPARE(v.after, after);
    }

    // Calls the person check directly with the tags of the word before. In these rows 1 means that
    // person and number fit and the person tag was removed, 0 that the person fits but the number
    // differs, and 2 that the word before does not count as the subject. The verb is unchanged for
    // 0 and 2.
    void personCheck_data()
    {
        QTest::addColumn<QStringList>("previous");
        QTest::addColumn<QStringList>("verb");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("first person") << QStringList{"Pron", "P1", "Sg"} << QStringList{"P1", "Sg", "Pres"} << 1
                                      << QStringList{"Sg", "Pres"};
        QTest::newRow("numbers differ") << QStringList{"P1", "Pl"} << QStringList{"P1", "Sg"} << 0
                                        << QStringList{"P1", "Sg"};
        // The noun has no person tag and fits a verb in P3. With P1 on the noun, as in the next
        // row, it no longer does.
        QTest::newRow("noun subject") << QStringList{"Noun", "Sg"} << QStringList{"P3", "Sg"} << 1
                                      << QStringList{"Sg"};
        QTest::newRow("noun in the first person") << QStringList{"Noun", "P1"} << QStringList{"P3", "Sg"} << 2
                                                  << QStringList{"P3", "Sg"};
        QTest::newRow("adverb before") << QStringList{"Adv"} << QStringList{"P3", "Sg"} << 2 << QStringList{"P3", "Sg"};
        QTest::newRow("name is no plural subject") << QStringList{"Prop", "Pl"} << QStringList{"P3", "Pl"} << 2
                                                   << QStringList{"P3", "Pl"};
        // A noun without a number does not conflict with SgPl, and that tag stays on the verb.
        QTest::newRow("both numbers") << QStringList{"Noun"} << QStringList{"P3", "SgPl"} << 1 << QStringList{"SgPl"};
        // Only the first P3 is removed. The second one stays behind, unlike the Pl of a cardinal
        // in the sense fix, where both go.
        QTest::newRow("first P3 only") << QStringList{"Noun"} << QStringList{"P3", "Sg", "P3"} << 1
                                       << QStringList{"Sg", "P3"};
    }
    void personCheck()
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
        // The check edits the concept inside the map, so the tags are read back from the map and
        // not from the local cc.
        QCOMPARE(s.checkLastPronounGreek(&map, previous), result);
        QCOMPARE(map.concepts().at(0).tags(), after);
    }

    // When nothing is added, copyCode and copyTags are expected to equal the code and tags that
    // went in.
    void duplicate_data()
    {
        QTest::addColumn<QString>("tags");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("added");
        QTest::addColumn<QString>("copyCode");
        QTest::addColumn<QString>("copyTags");
        // Nogen decides before the third person does: the copy gets a new code and loses Nogen,
        // but its P3 stays. Without Nogen, in the next row, the code stays and P3 becomes PN3.
        QTest::newRow("Nogen") << "P3,Nogen,Pl" << 2 << true << "50010020130000000" << "P3,Pl";
        QTest::newRow("third person") << "P3,Sg" << 2 << true << "50000000000000001" << "PN3,Sg";
        QTest::newRow("code 0") << "P3,Nogen" << 0 << false << "50000000000000001" << "P3,Nogen";
        QTest::newRow("code 1") << "P3" << 1 << false << "50000000000000001" << "P3";
    }
    void duplicate()
    {
        QFETCH(QString, tags);
        QFETCH(int, code);
        QFETCH(bool, added);
        QFETCH(QString, copyCode);
        QFETCH(QString, copyTags);
        WRulesFixture s;
        // The two bars leave the root empty, so the rows differ only in tags and code. The word
        // must keep its own tags even when the copy has changed ones.
        const WRulesDuplicate d = runDuplicate(s, kGreek, W{"αυτούς", {"50000000000000001|PRONPERS||" + tags}}, code);
        QCOMPARE(d.added, added);
        QCOMPARE(d.copyCode, copyCode);
        QCOMPARE(d.copyTags.join(','), copyTags);
        QCOMPARE(d.wordTags.join(','), tags);
    }

    void qualifiers_data()
    {
        QTest::addColumn<QString>("cc");
        QTest::addColumn<QStringList>("parts");
        // The plural picture depends on the code as well as the class: the noun with 30 in front
        // gets it, the one with 31 in the next row does not.
        QTest::newRow("plural noun") << "30000000000000001|NOUN||Pl"
                                     << QStringList{"", "", "qualifiers\\ppavix\\p\\plural.emf", "", "", "", ""};
        QTest::newRow("plural concept") << "31000000000000001|NOUN||Pl" << QStringList{"", "", "", "", "", "", ""};
        QTest::newRow("plural adjective") << "40000000000000001|ADJ||Pl" << QStringList{"", "", "", "", "", "", ""};
        QTest::newRow("imperative") << "20000000000000001|VIMP||Imp,P2,Sg"
                                    << QStringList{"", "", "qualifiers\\ppavix\\e\\er.emf", "", "", "", ""};
        // Pl on a verb shows in the person picture, they, and not as a plural picture, so the
        // third place stays empty.
        QTest::newRow("they in the past") << "20000000000000001|VIND||P3,Pl,Past"
                                          << QStringList{"", "qualifiers\\ppavix\\p\\past tense.emf", "",
                                                         "qualifiers\\ppavix\\t\\they.emf", "", "", ""};
        // The same kind of tags on a pronoun bring no picture, as person and tense count only for
        // verbs here.
        QTest::newRow("no verb") << "50000000000000001|PRON||P1,Past" << QStringList{"", "", "", "", "", "", ""};
    }
    void qualifiers()
    {
        QFETCH(QString, cc);
        QFETCH(QStringList, parts);
        WRulesFixture s;
        WCmlSymbol symbol;
        s.qualifySymbolGreek(symbol, WRulesFixture::cc(cc, kGreek), WSymboliserQualifierOptions());
        QCOMPARE(WRulesFixture::parts(symbol), parts);
    }

    // Every thread that asks first sees the whole set.
    void activeTagsOnManyThreads()
    {
        // Each round asks a new fixture, which repeats the first request twenty times. How many of
        // the eight tasks really overlap depends on the thread pool of the machine.
        for (int round = 0; round < 20; ++round) {
            WRulesFixture s;
            // The eight zeros only set the number of calls; the lambda ignores its argument.
            // Capturing s by reference works because blockingMapped returns only after all calls
            // have finished, while s still exists.
            const QList<int> sizes = QtConcurrent::blockingMapped(QList<int>(8, 0), [&s](int) {
                return int(s.activeTagsForGreek().size() + s.activeTagsForCzech().size()
                           + s.activeTagsForPolish().size());
            });
            // The expected sum is 77, from Greek, Czech and Polish together. A thread that saw a
            // partly filled set would report less.
            for (int size : sizes)
                QCOMPARE(size, 26 + 33 + 18);
        }
        WRulesFixture s;
        QStringList tags{"Pl", "Acc", "Gen"};
        // Edits the list in place: Acc is taken out, and Pl and Gen keep their order.
        s.clearUnusedTagsGreek(tags);
        QCOMPARE(tags, (QStringList{"Pl", "Gen"}));
    }
};

PARLANCE_TEST(tst_GreekRules)
#include "tst_GreekRules.moc"
