/*
 * Checks the Polish language rules one at a time, each on hand-written input. The data functions
 * spell words, tags and expected results as short strings; the matching test turns them into
 * objects through WRulesFixture, calls a single rule and compares the spelled outcome. The rules
 * look up localised words in a table reached through static calls on WRuleWords, so that table is
 * state shared by all the tests here. It is filled before each run and cleared afterwards, and two
 * tests replace it with an empty one to show what happens when words are missing.
 */
#include "WTestRegistry.h"

#include <QTest>

#include "WRuleWords.h"
#include "WRulesFixture.h"
#include "WSymboliserQualifierOptions.h"
#include "WTokenizedSentence.h"

// The Polish rules: the fix of a sense, the candidate reordering, the
// post-filter with the compound future and the person check, the duplicate
// and the qualifiers.
class tst_PolishRules : public QObject
{
    Q_OBJECT

private:
    using W = WRulesFixture::Word;
    static constexpr WCml::Language kPolish = WCml::Polish;

private slots:
    // Qt Test calls this before every data row, not once per class. A test that empties the table
    // in its body therefore cannot affect the row or function that follows.
    void init()
    {
        // Only some fixes depend on these words. The rows for "lesie", "ten" and "sam" expect a
        // change although none of those words is listed here.
        WRuleWords::setTable({{"ISYM_POL_TOBE", "być"},
                              {"ISYM_POL_SOL", "sól"},
                              {"ISYM_POL_WASH", "myć"},
                              {"ISYM_POL_ELES1", "słoń"},
                              {"ISYM_POL_ELEP1", "słonie"},
                              {"ISYM_POL_ELEROOT", "słoń"},
                              {"ISYM_POL_SMELLFUTPART_1", "pachnieć"},
                              {"ISYM_POL_SMELL1PSPA_2", "pachniałem"},
                              {"ISYM_POL_SMELLFUTPART_3", "pachniało"}});
    }
    // The table belongs to no test object, so without this call the Polish words would stay set
    // after the test ends.
    void cleanup() { WRuleWords::clearTable(); }

    // A sense is spelled as lemma, word class and comma-separated tags, parted by bars. Both bars
    // must be present even when there are no tags, because the test reads three fields by
    // position.
    void senseFix_data()
    {
        QTest::addColumn<QString>("morpheme");
        QTest::addColumn<QString>("sense");
        QTest::addColumn<QString>("expected");
        // The tag right after "Sup" is the positive form and becomes the lemma: "Sup,dobry" turns
        // "najlepszy" into "dobry". The tags themselves stay as they were.
        QTest::newRow("superlative names its positive") << "najlepszy" << "najlepszy|ADJ|Sup,dobry"
                                                        << "dobry|ADJ|Sup,dobry";
        // With "Sup" in last place no tag follows to take a lemma from. The sense must come back
        // untouched, its capitals included.
        QTest::newRow("superlative as the last tag") << "najlepszy" << "NAJlepszy|ADJ|Sg,Sup"
                                                     << "NAJlepszy|ADJ|Sg,Sup";
        // The capital in "Lesie" does not prevent the match. The old tags are replaced as a whole,
        // so Loc, Pl and M3 all disappear and the reading becomes singular.
        QTest::newRow("lesie") << "Lesie" << "lesie|NOUN|Loc,Pl,M3" << "las|NOUN|Noun,Sg";
        QTest::newRow("ten plural") << "ci" << "ten|ADJ|Pl" << "tych|ADJ|Pl";
        // Differs from the row above only in the case of the tag: "Pl" triggers the change of
        // lemma, "pl" does not.
        QTest::newRow("ten with lower-case pl") << "ci" << "ten|ADJ|pl" << "ten|ADJ|pl";
        // Lemma and word class both change here, from the verb "solić" to the noun "sól", while
        // the tag Sg is carried over.
        QTest::newRow("salt") << "soli" << "solić|VFIN|Sg" << "sól|NOUN|Sg";
        QTest::newRow("sam") << "sam" << "sam|ADJ|Sg" << "sam|ADV|Sg";
        // "Xx" gives way to "Letter" and the other tag is kept, so the sense still has two tags.
        QTest::newRow("one letter") << "a" << "a|CONJ|Sg,Xx" << "a|CONJ|Sg,Letter";
        // The lemma was already right. What the fix does here is reduce the tags to Pl alone,
        // dropping Noun and Nom.
        QTest::newRow("elephants") << "słonie" << "słoń|NOUN|Noun,Pl,Nom" << "słoń|NOUN|Pl";
        // The existing tag stays in front and the new ones follow it: Sg becomes Sg,1P,Verb,Past.
        QTest::newRow("verb form table") << "pachniałem" << "pachnieć|VFIN|Sg" << "pachnieć|VFIN|Sg,1P,Verb,Past";
        // Starts with no tags at all and ends with two. The word class also moves from VPRT to
        // VFIN.
        QTest::newRow("participle form") << "pachniało" << "pachnieć|VPRT|" << "pachnieć|VFIN|Verb,PartFut";
        // The control row: a word that no fix concerns must keep its lemma, class and tags.
        QTest::newRow("no row") << "dom" << "dom|NOUN|Noun,Sg" << "dom|NOUN|Noun,Sg";
    }
    void senseFix()
    {
        QFETCH(QString, morpheme);
        QFETCH(QString, sense);
        QFETCH(QString, expected);
        const QStringList f = sense.split('|');
        // Skipping empty parts matters for "pachnieć|VPRT|": a plain split of its last field would
        // give one empty tag instead of none.
        WTokenizedSense s = WRulesFixture::sense(f.at(0), f.at(1), f.at(2).split(',', Qt::SkipEmptyParts));
        WRulesFixture symboliser;
        // The rule returns false for every row, including those where it changes the sense. The
        // return value therefore says nothing about a change; the result is read from s, which is
        // modified in place.
        QCOMPARE(symboliser.fixTokenizedSensePolish(s, morpheme, QString(), QString(), false), false);
        QCOMPARE(WRulesFixture::spelled(s), expected);
    }

    // A key the string table lacks gives an empty word, which matches no
    // text: an empty morpheme does not become "salt".
    void missingWordsMatchNothing()
    {
        // Replaces the table that init() has just loaded. A null QString compares equal to an
        // empty one, so the null morpheme below would match a missing word if the rule compared
        // the two directly. "soli" is the text that the salt row does turn into "sól" when the
        // word is present.
        WRuleWords::setTable({});
        WRulesFixture symboliser;
        for (const QString& morpheme : {QString(), QStringLiteral("soli")}) {
            WTokenizedSense s = WRulesFixture::sense("solić", "VFIN", {"Sg"});
            symboliser.fixTokenizedSensePolish(s, morpheme, QString(), QString(), false);
            QCOMPARE(WRulesFixture::spelled(s), QString("solić|VFIN|Sg"));
        }
    }

    // Every row starts from the same candidates X, 53a, Y, 53b, Z, which reorder() builds. A row
    // sets the position of the word in its sentence and that word's class.
    void reorder_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("pos");
        QTest::addColumn<QStringList>("expected");
        const QStringList codes{"X", "53a", "Y", "53b", "Z"};
        Q_UNUSED(codes);
        // Past the first word, both candidates starting with 53 go to the end and keep their
        // order: X, 53a, Y, 53b, Z becomes Y, Z, X, 53a, 53b, with X moved behind Z as well.
        QTest::newRow("inside the sentence") << 2 << "PRON" << QStringList{"Y", "Z", "X", "53a", "53b"};
        // For the first word only 53a moves, to the front. 53b keeps its place between Y and Z.
        QTest::newRow("opening the sentence") << 0 << "CONJ" << QStringList{"53a", "X", "Y", "53b", "Z"};
        QTest::newRow("noun") << 2 << "NOUN" << QStringList{"X", "53a", "Y", "53b", "Z"};
        QTest::newRow("lower-case adv") << 2 << "adv" << QStringList{"X", "53a", "Y", "53b", "Z"};
    }
    void reorder()
    {
        QFETCH(int, index);
        QFETCH(QString, pos);
        QFETCH(QStringList, expected);
        WRulesFixture s;
        auto lists = WRulesFixture::candidates({"X", "53a", "Y", "53b", "Z"});
        // The sentence has three words, so a row's index must lie between 0 and 2. The words
        // around the tested one are always nouns.
        QStringList tags{"NOUN", "NOUN", "NOUN"};
        tags[index] = pos;
        s.modifyCCListPolish(lists, tags, index);
        QCOMPARE(WRulesFixture::codesOf(lists), expected);
    }

    // Each row gives the words of a sentence, the index of the word under test, the returned
    // number, whether its concept was dropped, and the codes with tags of all words afterwards.
    // The number alone does not tell a drop: 1 occurs both with and without one, so the two are
    // compared separately.
    void postFilter_data()
    {
        QTest::addColumn<WRulesWords>("words");
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("dropped");
        QTest::addColumn<QStringList>("after");
        // A concept is spelled as code, word class, lemma and tags. The prefix ends in a bar so
        // that a row only has to append its tags.
        const QString verb = "20000000000000001|VFIN|czytać|";
        // Nothing stands before the verb that could show its person, so 3P stays.
        QTest::newRow("first word verb") << WRulesWords{W{"czyta", {verb + "Verb,3P,Sg"}}} << 0 << 2 << false
                                         << QStringList{"20000000000000001[Verb,3P,Sg]"};
        // The rule works on "będę" but also edits the word after it. "będę" loses Fut, and
        // "czytać" loses PartFut, Past and 3P, which leaves just Verb.
        QTest::newRow("future to-be of its code")
            << WRulesWords{W{"będę", {"21310010290100000|VAUX|być|Verb,Fut,1P,Sg"}},
                           W{"czytać", {"20000000000000001|VINF|czytać|Verb,PartFut,Past,3P"}}}
            << 0 << 2 << false
            << QStringList{"21310010290100000[Verb,1P,Sg]", "20000000000000001[Verb]"};
        // The code differs from the one above in its second digit, 0 instead of 1. That is enough
        // for the concept to be dropped. The tags listed afterwards are unchanged, because a
        // dropped concept still appears in the list.
        QTest::newRow("future to-be of another code")
            << WRulesWords{W{"będę", {"20310010290100000|VAUX|być|Verb,Fut"}},
                           W{"czytać", {"20000000000000001|VINF|czytać|Verb"}}}
            << 0 << 1 << true << QStringList{"20310010290100000[Verb,Fut]", "20000000000000001[Verb]"};
        // Here the participle is the word under test and looks back at "będę". It loses PartFut,
        // Past and 1P but keeps its number, Sg.
        QTest::newRow("participle after to-be")
            << WRulesWords{W{"będę", {"20310010290100000|VAUX|być|Verb"}},
                           W{"czytał", {verb + "Verb,PartFut,Past,1P,Sg"}}}
            << 1 << 0 << false << QStringList{"20310010290100000[Verb]", "20000000000000001[Verb,Sg]"};
        // The same participle without a form of "być" before it cannot be a compound future, so
        // its concept goes.
        QTest::newRow("participle alone is dropped") << WRulesWords{W{"czytał", {verb + "Verb,PartFut"}}} << 0 << 1
                                                     << true << QStringList{"20000000000000001[Verb,PartFut]"};
        // The pronoun already shows the first person, so 1P is taken off the verb and only Sg
        // remains. The capital in "Ja" makes no difference.
        QTest::newRow("ja before a first-person verb")
            << WRulesWords{W{"Ja", {"50000000000000001|PRON|ja|Pron,1P,Sg"}}, W{"czytam", {verb + "1P,Sg"}}} << 1
            << 1 << false << QStringList{"50000000000000001[Pron,1P,Sg]", "20000000000000001[Sg]"};
        // "czytamy" is plural and does not agree with "ja", so the verb keeps 1P and must show the
        // person itself.
        QTest::newRow("ja before a plural verb")
            << WRulesWords{W{"ja", {"50000000000000001|PRON|ja|Pron"}}, W{"czytamy", {verb + "1P,Pl"}}} << 1 << 0
            << false << QStringList{"50000000000000001[Pron]", "20000000000000001[1P,Pl]"};
        // A noun counts as a third-person subject: 3P is removed from the verb just as 1P is after
        // "ja".
        QTest::newRow("noun before a third-person verb")
            << WRulesWords{W{"kot", {"30000000000000001|NOUN|kot|Noun,Sg"}}, W{"czyta", {verb + "3P,Sg"}}} << 1 << 1
            << false << QStringList{"30000000000000001[Noun,Sg]", "20000000000000001[Sg]"};
        // The word before the verb is first person and the verb third, so it is not taken as the
        // subject and 3P stays.
        QTest::newRow("first-person pronoun before a third-person verb")
            << WRulesWords{W{"mnie", {"50000000000000001|PRON|ja|Pron,1P"}}, W{"czyta", {verb + "3P,Sg"}}} << 1 << 2
            << false << QStringList{"50000000000000001[Pron,1P]", "20000000000000001[3P,Sg]"};
        // The text "Ty" with the lemma "ten" is a wrong reading and is dropped. The next row has
        // the same text with the lemma "ty", which is kept.
        QTest::newRow("ty read as ten") << WRulesWords{W{"Ty", {"50000000000000002|DET|ten|Pl"}}} << 0 << 1 << true
                                        << QStringList{"50000000000000002[Pl]"};
        QTest::newRow("ty as itself") << WRulesWords{W{"Ty", {"50000000000000002|PRON|ty|2P"}}} << 0 << 0 << false
                                      << QStringList{"50000000000000002[2P]"};
    }
    void postFilter()
    {
        QFETCH(WRulesWords, words);
        QFETCH(int, target);
        QFETCH(int, result);
        QFETCH(bool, dropped);
        QFETCH(QStringList, after);
        WRulesFixture s;
        const WRulesVerdict v = runPostFilterRule(s, kPolish, words, target);
        QCOMPARE(v.result, result);
        QCOMPARE(v.dropped, dropped);
        QCOMPARE(v.after, after);
    }

    // Without the to-be word the compound future cannot be recognised: a
    // verb tagged "PartFut" keeps its concept instead of being dropped.
    void partFutWithoutToBe()
    {
        // The input is that of the row "participle alone is dropped". Only the empty table
        // differs, and it changes the result from 1 to 2.
        WRuleWords::setTable({});
        WRulesFixture s;
        const WRulesVerdict v =
            runPostFilterRule(s, kPolish, WRulesWords{W{"czytał", {"20000000000000001|VFIN|czytać|Verb,PartFut"}}}, 0);
        QCOMPARE(v.result, 2);
        QVERIFY(!v.dropped);
    }

    // The copy is the second reading offered beside the original. Where none is added, copyTags is
    // expected to equal the tags passed in.
    void duplicate_data()
    {
        QTest::addColumn<QString>("tags");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("added");
        QTest::addColumn<QString>("copyTags");
        // Only the first 3P is rewritten: Sg,3P,3P becomes Sg,3PN,3P.
        QTest::newRow("third person") << "Sg,3P,3P" << 2 << true << "Sg,3PN,3P";
        // The tag 3P alone is not enough; with code 0 no copy is made.
        QTest::newRow("code 0") << "Sg,3P" << 0 << false << "Sg,3P";
        QTest::newRow("no third person") << "Sg,1P" << 2 << false << "Sg,1P";
    }
    void duplicate()
    {
        QFETCH(QString, tags);
        QFETCH(int, code);
        QFETCH(bool, added);
        QFETCH(QString, copyTags);
        WRulesFixture s;
        const WRulesDuplicate d = runDuplicate(s, kPolish, W{"czyta", {"20000000000000001|VFIN||" + tags}}, code);
        QCOMPARE(d.added, added);
        QCOMPARE(d.copyTags.join(','), copyTags);
    }

    // A symbol has seven picture slots, and the position in the list matters. In these rows slot 0
    // holds the conditional, 1 the tense, 2 the plural, 3 the person and 4 the comparison; the
    // last two stay empty.
    void qualifiers_data()
    {
        QTest::addColumn<QString>("cc");
        QTest::addColumn<QStringList>("parts");
        const QString plural = "qualifiers\\ppavix\\p\\plural.emf";
        QTest::newRow("plural noun") << "30000000000000001|NOUN||Pl" << QStringList{"", "", plural, "", "", "", ""};
        // Same class and tag as the row above, but the code begins with 31 instead of 30, and no
        // plural picture is added.
        QTest::newRow("plural concept") << "31000000000000001|NOUN||Pl" << QStringList{"", "", "", "", "", "", ""};
        QTest::newRow("plural adjective") << "40000000000000001|ADJ||Pl" << QStringList{"", "", "", "", "", "", ""};
        QTest::newRow("third person") << "20000000000000001|VFIN||3P,Sg"
                                      << QStringList{"", "", "", "qualifiers\\ppavix\\i\\it 1.emf", "", "", ""};
        // 3PN is the tag the duplicate rule writes. It gets a picture of its own, which is how the
        // two readings of one verb come to look different.
        QTest::newRow("third person duplicate") << "20000000000000001|VFIN||3PN,Sg"
                                                << QStringList{"", "", "", "qualifiers\\ppavix\\p\\person.emf", "", "", ""};
        // Every person, singular and plural, shows its own pronoun.
        const auto person = [](const char* picture) {
            return QStringList{"", "", "", QString::fromLatin1(picture), "", "", ""};
        };
        QTest::newRow("first person") << "20000000000000001|VFIN||1P,Sg" << person("qualifiers\\ppavix\\i\\i.emf");
        QTest::newRow("first person plural") << "20000000000000001|VFIN||1P,Pl"
                                             << person("qualifiers\\ppavix\\w\\we.emf");
        QTest::newRow("second person") << "20000000000000001|VFIN||2P,Sg"
                                       << person("qualifiers\\ppavix\\y\\you.emf");
        QTest::newRow("second person plural") << "20000000000000001|VFIN||2P,Pl"
                                              << person("qualifiers\\ppavix\\y\\you plural.emf");
        QTest::newRow("third person plural") << "20000000000000001|VFIN||3P,Pl"
                                             << person("qualifiers\\ppavix\\i\\it plural.emf");
        QTest::newRow("third person duplicate plural") << "20000000000000001|VFIN||3PN,Pl"
                                                       << person("qualifiers\\ppavix\\t\\they.emf");
        // Both tenses share slot 1. When a concept carries both tags, the past picture is the one
        // that remains.
        QTest::newRow("future and past") << "20000000000000001|VFIN||Fut,Past"
                                         << QStringList{"", "qualifiers\\ppavix\\p\\past tense.emf", "", "", "", "", ""};
        QTest::newRow("conditional") << "20000000000000001|VFIN||Cond"
                                     << QStringList{"graphics\\pellix pavix 04\\symbols b\\would.emf", "", "", "", "", "",
                                                    ""};
        // Comp takes the comparison slot even though Sup comes first in the tags.
        QTest::newRow("comparative wins") << "40000000000000001|ADJ||Sup,Comp"
                                          << QStringList{"", "", "", "", "qualifiers\\ppavix\\e\\er.emf", "", ""};
        // Person and tense tags have an effect only on verbs; a pronoun with 1P and Fut gets no
        // picture.
        QTest::newRow("no verb, no person") << "50000000000000001|PRON||1P,Fut" << QStringList{"", "", "", "", "", "", ""};
    }
    void qualifiers()
    {
        QFETCH(QString, cc);
        QFETCH(QStringList, parts);
        WRulesFixture s;
        // Both passes expect the same parts, so the Polish rule is held to ignoring the switches
        // for plurals, tenses and pronouns.
        for (bool on : {true, false}) {
            // A new symbol for each pass, so pictures set in the first cannot make the second
            // succeed.
            WCmlSymbol symbol;
            WSymboliserQualifierOptions options;
            options.setShowPlurals(on);
            options.setShowTenses(on);
            options.setShowPronouns(on);
            s.qualifySymbolPolish(symbol, WRulesFixture::cc(cc, kPolish), options);
            QCOMPARE(WRulesFixture::parts(symbol), parts);
        }
    }

    void activeTags()
    {
        WRulesFixture s;
        // The number pins the size of the tag list, so adding or removing an active Polish tag
        // means changing it here too.
        QCOMPARE(s.activeTagsForPolish().size(), 18);
        QStringList tags{"Noun", "Sg", "M3", "Nom", "Letter"};
        // Filters the list in place. M3 and Nom are not active and go; the remaining tags keep
        // their order.
        s.clearUnusedTagsPolish(tags);
        QCOMPARE(tags, (QStringList{"Noun", "Sg", "Letter"}));
    }
};

PARLANCE_TEST(tst_PolishRules)
#include "tst_PolishRules.moc"
