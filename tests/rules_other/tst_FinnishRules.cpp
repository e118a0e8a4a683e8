/*
 * Drives the Finnish rule methods of WRulesFixture with small hand-made senses, words and
 * candidate lists, and compares what comes back as plain text. Most checks are tables: a slot
 * ending in _data fills the rows, and the slot of the same name runs once per row on a new
 * fixture. The rule words live outside the fixture, so init() must load them before a row runs and
 * cleanup() takes them away again. Methods that edit their argument in place are checked through
 * that argument as well as through their return value.
 */
#include "WTestRegistry.h"

#include <QTest>

#include "WRuleWords.h"
#include "WRulesFixture.h"
#include "WSymboliserQualifierOptions.h"
#include "WTokenizedSentence.h"

// The Finnish rules: reading order, the two fixes of a sense and the split
// of unknown compounds in the sentence pass, the candidate reordering, the
// post-filter with its person agreement, the duplicate and the qualifiers.
class tst_FinnishRules : public QObject
{
    Q_OBJECT

private:
    using W = WRulesFixture::Word;
    static constexpr WCml::Language kFinnish = WCml::Finnish;

    // Reads "root|class|tags" with the tags separated by commas. The first two fields must be
    // present, as at() does not accept a missing index, while value(2) turns a missing third field
    // into an empty string. SkipEmptyParts then gives an empty tag list, where a plain split would
    // give a list with one empty tag.
    static WTokenizedSense parse(const QString& spec)
    {
        const QStringList f = spec.split('|');
        return WRulesFixture::sense(f.at(0), f.at(1), f.value(2).split(',', Qt::SkipEmptyParts));
    }
    // Runs the sentence pass over one word of the given morphemes (each a
    // text and its senses) and spells every morpheme as "text: sense; sense".
    static QStringList pass(WRulesFixture& s, const QList<QPair<QString, QStringList>>& morphemes)
    {
        // The word takes the text of its first morpheme. With an empty morpheme list value(0)
        // gives a default pair, so the text is empty and nothing is read out of range.
        WTokenizedWord word;
        for (const auto& m : morphemes) {
            WTokenizedMorpheme morpheme;
            morpheme.text = m.first;
            for (const QString& spec : m.second)
                morpheme.senses << parse(spec);
            word.morphemes << morpheme;
        }
        word.text = morphemes.value(0).first;
        // The pass takes an iterator, so the sentence has to sit in a list. The parentheses create
        // one default sentence, which sentences[0] needs.
        QList<WTokenizedSentence> sentences(1);
        sentences[0].words << word;
        s.dealSentenceIteratorFinnish(sentences.begin(), word.text);
        QStringList out;
        // Reads the result from the sentence, which is what the pass was given, and not from the
        // local word. The number of morphemes can differ from the input: one compound may come
        // back as two or three. as_const keeps the range loop from detaching the list.
        for (const WTokenizedMorpheme& m : std::as_const(sentences[0].words[0].morphemes)) {
            QStringList senses;
            for (const WTokenizedSense& sense : m.senses)
                senses << WRulesFixture::spelled(sense);
            out << m.text + ": " + senses.join("; ");
        }
        return out;
    }

private slots:
    // Qt Test calls this before each data row, not once per table. Some expected roots below are
    // entries here: tänne is corrected to tässä and tuonne to siellä, although tuonne itself is
    // not entered.
    void init()
    {
        WRuleWords::setTable({{"ISYM_FIN_3PPERSSG", "hän"},
                              {"ISYM_FIN_1PPERSPL", "me"},
                              {"ISYM_FIN_TASSA", "tässä"},
                              {"ISYM_FIN_TANNE", "tänne"},
                              {"ISYM_FIN_SIELLA", "siellä"},
                              {"ISYM_FIN_TEST1S", "minä"},
                              {"ISYM_FIN_PITAA", "pitää"},
                              {"ISYM_FIN_HANEN", "hänen"}});
    }
    // Runs after each row, also after a failed one, so the Finnish words do not stay behind for
    // another test class that uses the same table.
    void cleanup() { WRuleWords::clearTable(); }

    // Each row gives the text of the morpheme, the sense before the fixes and the sense after
    // them. Rows where both senses are equal guard against a fix that reaches too far.
    void senseFixes_data()
    {
        QTest::addColumn<QString>("morpheme");
        QTest::addColumn<QString>("sense");
        QTest::addColumn<QString>("expected");
        // Two changes in one row: the hyphen turns into the # that marks a compound boundary, and
        // both capitals are lowered.
        QTest::newRow("hyphen becomes a boundary") << "Sini-Valkoinen" << "Sini-Valkoinen|A|SG"
                                                   << "sini#valkoinen|A|SG";
        // The opposite direction: here the boundary is removed from yli#huomenna, and the class
        // changes from ADV to N.
        QTest::newRow("day after tomorrow") << "ylihuomenna" << "yli#huomenna|ADV|" << "ylihuomenna|N|";
        // The text decides despite its capitals: the root minä gives way to the form minun, while
        // the class and GEN stay.
        QTest::newRow("minun in capitals") << "MINUN" << "minä|PRON|GEN" << "minun|PRON|GEN";
        // The kO tag is used up by the fix: it moves into the root, the class becomes PRON and no
        // tag is left. The next row has no kO and stays an adverb.
        QTest::newRow("paljonko") << "paljonko" << "Paljon|ADV|kO" << "paljonko|PRON|";
        QTest::newRow("paljon without kO") << "paljon" << "paljon|ADV|" << "paljon|ADV|";
        QTest::newRow("third person pronoun") << "Hän" << "hän|PRON|SG" << "hän|PRON|SG";
        QTest::newRow("here") << "tänne" << "tänne|ADV|" << "tässä|ADV|";
        QTest::newRow("over there") << "tuonne" << "tuonne|ADV|" << "siellä|ADV|";
        QTest::newRow("blonde is a noun") << "blondi" << "blondi|A|SG" << "blondi|N|SG";
        // Only ELA is taken out; ESS, the other tag of the same sense, has to survive.
        QTest::newRow("jonain loses elative") << "jonain" << "joka|PRON|ELA,ESS" << "joka|PRON|ESS";
    }
    void senseFixes()
    {
        QFETCH(QString, morpheme);
        QFETCH(QString, sense);
        QFETCH(QString, expected);
        WRulesFixture s;
        WTokenizedSense one = parse(sense);
        // Both fixes work on the same sense one after the other, so the expected text is their
        // joint result. Both return false even in rows where the sense changes, so the return
        // value does not report a change.
        QCOMPARE(s.fixTokenizedSenseFinnishAdvance(one, morpheme, QString(), QString(), false), false);
        QCOMPARE(s.fixTokenizedSenseFinnish(one, morpheme, QString(), QString(), false), false);
        QCOMPARE(WRulesFixture::spelled(one), expected);
    }

    // The known roots are entered as concepts before the pass runs. The root column is a whole
    // sense for parse(), with # between the parts of the compound.
    void compoundSplit_data()
    {
        QTest::addColumn<QStringList>("known");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QStringList>("expected");
        // Both parts are known, so one morpheme becomes two with the same text. The tags are
        // shared out: INE goes to koira, which also gains cw, and PL stays with talo, the last
        // part.
        QTest::newRow("two known parts") << QStringList{"koira", "talo"} << "koira#talo|N|PL,INE"
                                         << QStringList{"koiratalot: koira|N|INE,cw", "koiratalot: talo|N|PL"};
        // Both parts are known here too, but so is koiratalo, the root without its #. The whole
        // word wins and the sense keeps its boundary.
        QTest::newRow("whole word known") << QStringList{"koira", "talo", "koiratalo"} << "koira#talo|N|PL"
                                          << QStringList{"koiratalot: koira#talo|N|PL"};
        // koiran is not among the known roots but koira is, so the part is found after dropping
        // its final n. The new morpheme carries the shorter root that was found.
        QTest::newRow("part found without its n") << QStringList{"koira", "talo"} << "koiran#talo|N|"
                                                  << QStringList{"koiratalot: koira|N|cw", "koiratalot: talo|N|"};
        QTest::newRow("unknown part") << QStringList{"koira"} << "koira#xyz|N|" << QStringList{"koiratalot: koira#xyz|N|"};
        // Four parts give three morphemes: a and b are split off and the rest stays together as
        // c#d, where cd is the known root. cw goes to the first morpheme only, PL to the last, and
        // the middle one has no tags.
        QTest::newRow("three parts") << QStringList{"a", "b", "cd"} << "a#b#c#d|N|PL"
                                     << QStringList{"koiratalot: a|N|cw", "koiratalot: b|N|", "koiratalot: c#d|N|PL"};
        // Neither b nor c is known alone, but bc is, so the last two parts form one morpheme. Its
        // root is written without the boundary.
        QTest::newRow("three parts, last two joined") << QStringList{"a", "bc"} << "a#b#c|N|"
                                                      << QStringList{"koiratalot: a|N|cw", "koiratalot: bc|N|"};
        // Both parts are known, so it is the class NUM that prevents the split.
        QTest::newRow("number never split") << QStringList{"kaksi", "sata"} << "kaksi#sata|NUM|"
                                            << QStringList{"koiratalot: kaksi#sata|NUM|"};
    }
    void compoundSplit()
    {
        QFETCH(QStringList, known);
        QFETCH(QString, root);
        QFETCH(QStringList, expected);
        WRulesFixture s;
        // The same code serves for each root, since the expected text shows roots, classes and
        // tags but no codes. What matters here is whether a root is found.
        for (const QString& k : known)
            s.addConcept(k, "30000000000000001", kFinnish);
        // The morpheme text is koiratalot in each row, even for roots such as a#b#c, so these rows
        // vary only the root and the known concepts.
        QCOMPARE(pass(s, {{"koiratalot", {root}}}), expected);
    }

    void readingOrder()
    {
        WRulesFixture s;
        // No concept is added, and the compound comes out whole. What changes is the order: the
        // sense without a boundary moves ahead of ilta#ilta, and both keep their tags.
        QCOMPARE(pass(s, {{"iltaan", {"ilta#ilta|N|", "x|N|ABL,3"}}}),
                 QStringList{"iltaan: x|N|ABL,3; ilta#ilta|N|"});
        // A morpheme without senses is passed over.
        QCOMPARE(pass(s, {{"", {}}}), QStringList{": "});
    }

    // index is the position of the word in the tag list and pos its tag there. Roots pair with
    // codes by position and are left empty where only the codes matter.
    void reorder_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("pos");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("roots");
        QTest::addColumn<QStringList>("expected");
        // For a pronoun that is not the first word, codes starting with 53 go to the end: 53a, 20,
        // 53b, 40 becomes 20, 40, 53a, 53b.
        QTest::newRow("later pronoun") << 2 << "PRON" << QStringList{"53a", "20", "53b", "40"} << QStringList{}
                                       << QStringList{"20", "40", "53a", "53b"};
        // 20 stood behind the 53 code and 40 before it, yet 20 ends up first. Simply moving 53 to
        // the end would give 40, 20, 53 and fail this row.
        QTest::newRow("one before") << 2 << "PRON" << QStringList{"40", "53", "20"} << QStringList{}
                                    << QStringList{"20", "40", "53"};
        // At the first word the direction turns round, and only the first 53 code moves to the
        // front. 53b keeps its place at the end.
        QTest::newRow("first pronoun") << 0 << "PRON" << QStringList{"20", "53a", "40", "53b"} << QStringList{}
                                       << QStringList{"53a", "20", "40", "53b"};
        // The candidate with the root kuin, code 10, is moved ahead of kuu, and the other two keep
        // their order. The next row shows that Kuu with a capital does not trigger this.
        QTest::newRow("kuu read as kuin") << 1 << "N" << QStringList{"30", "31", "10"}
                                          << QStringList{"kuu", "x", "kuin"} << QStringList{"10", "30", "31"};
        QTest::newRow("Kuu in capitals") << 1 << "N" << QStringList{"30", "10"} << QStringList{"Kuu", "kuin"}
                                         << QStringList{"30", "10"};
        QTest::newRow("NUM is no noun here") << 1 << "NUM" << QStringList{"30", "10"} << QStringList{"kuu", "kuin"}
                                             << QStringList{"30", "10"};
    }
    void reorder()
    {
        QFETCH(int, index);
        QFETCH(QString, pos);
        QFETCH(QStringList, codes);
        QFETCH(QStringList, roots);
        QFETCH(QStringList, expected);
        WRulesFixture s;
        auto lists = WRulesFixture::candidates(codes, roots);
        // The neighbours are nouns by default and only the tag at index is replaced, so index must
        // lie between 0 and 2.
        QStringList tags{"N", "N", "N"};
        tags[index] = pos;
        s.modifyCCListFinnish(lists, tags, index);
        QCOMPARE(WRulesFixture::codesOf(lists), expected);
    }

    // Words are written as code|class|root|tags, and target is the index of the word being judged.
    // The after column has one text per word with the tags in brackets, so a change to a neighbour
    // shows too. A dropped word is still listed there. Result and dropped are separate checks
    // because result 1 occurs with both values of dropped.
    void postFilter_data()
    {
        QTest::addColumn<WRulesWords>("words");
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("dropped");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("olla before a participle")
            << WRulesWords{W{"on", {"20000000000000009|V|olla|PAST"}}, W{"syönyt", {"20000000000000001|PCP2|syödä|"}}}
            << 0 << 1 << true << QStringList{"20000000000000009[PAST]", "20000000000000001[]"};
        // This code of olla is kept before the participle, where the row above drops another one.
        // It loses PAST but keeps SG3.
        QTest::newRow("olla of a kept code")
            << WRulesWords{W{"on", {"20310010290100000|V|olla|PAST,SG3"}}, W{"syönyt", {"20000000000000001|PCP2|syödä|"}}}
            << 0 << 0 << false << QStringList{"20310010290100000[SG3]", "20000000000000001[]"};
        // PERS makes the difference: after minulla, with ADE and PERS, olla is dropped, while
        // after pöydällä, with ADE alone, it stays.
        QTest::newRow("olla next to a personal adessive")
            << WRulesWords{W{"minulla", {"50000000000000001|PRON|minä|ADE,PERS"}}, W{"on", {"20000000000000009|V|olla|"}}}
            << 1 << 1 << true << QStringList{"50000000000000001[ADE,PERS]", "20000000000000009[]"};
        QTest::newRow("olla next to a plain adessive")
            << WRulesWords{W{"pöydällä", {"30000000000000001|N|pöytä|ADE"}}, W{"on", {"20000000000000009|V|olla|"}}}
            << 1 << 0 << false << QStringList{"30000000000000001[ADE]", "20000000000000009[]"};
        QTest::newRow("pitää before a noun")
            << WRulesWords{W{"pitää", {"20800040290100000|V|pitää|"}}, W{"koira", {"30000000000000001|N|koira|"}}}
            << 0 << 1 << true << QStringList{"20800040290100000[]", "30000000000000001[]"};
        // After minun the verb loses SG1 and the result is 1, but the word is not dropped. Alone,
        // in the next row, it keeps SG1 and the result is 0.
        QTest::newRow("verb after minun") << WRulesWords{W{"minun", {"50000000000000001|PRON|minun|GEN"}},
                                                         W{"syön", {"20000000000000001|V|syödä|SG1"}}}
                                          << 1 << 1 << false
                                          << QStringList{"50000000000000001[GEN]", "20000000000000001[]"};
        QTest::newRow("verb alone") << WRulesWords{W{"syön", {"20000000000000001|V|syödä|SG1"}}} << 0 << 0 << false
                                    << QStringList{"20000000000000001[SG1]"};
        // The plural comes from the word before: he has PL, so the tags 3,SG of talonsa become
        // 3,3PL. Without an owner, as in the next row, 3 stays as it is; the result is 2 either
        // way.
        QTest::newRow("noun of a plural owner") << WRulesWords{W{"heidän", {"50000000000000001|PRON|he|PL"}},
                                                               W{"talonsa", {"30000000000000001|N|talo|3,SG"}}}
                                                << 1 << 2 << false
                                                << QStringList{"50000000000000001[PL]", "30000000000000001[3,3PL]"};
        QTest::newRow("noun first") << WRulesWords{W{"talonsa", {"30000000000000001|N|talo|3"}}} << 0 << 2 << false
                                    << QStringList{"30000000000000001[3]"};
        // With a comma inside the text and two candidates, both entries remain but lose their
        // codes. A comma at the end, as in the next row, leaves the codes alone.
        QTest::newRow("inner comma, two codes")
            << WRulesWords{W{"a,b", {"30000000000000001|N|a|", "30000000000000002|N|b|"}}} << 0 << 0 << false
            << QStringList{"[] []"};
        QTest::newRow("comma at the end") << WRulesWords{W{"ab,", {"30000000000000001|N|a|", "30000000000000002|N|b|"}}}
                                          << 0 << 0 << false
                                          << QStringList{"30000000000000001[] 30000000000000002[]"};
    }
    void postFilter()
    {
        QFETCH(WRulesWords, words);
        QFETCH(int, target);
        QFETCH(int, result);
        QFETCH(bool, dropped);
        QFETCH(QStringList, after);
        WRulesFixture s;
        const WRulesVerdict v = runPostFilterRule(s, kFinnish, words, target);
        QCOMPARE(v.result, result);
        QCOMPARE(v.dropped, dropped);
        QCOMPARE(v.after, after);
    }

    void duplicate()
    {
        WRulesFixture s;
        // Code 2 is also what the post-filter rows return for a noun with the tag 3. Two such tags
        // go in, and the copy has one 3N and no plain 3, while the word itself keeps its three
        // tags unchanged.
        const WRulesDuplicate d = runDuplicate(s, kFinnish, W{"talonsa", {"30000000000000001|N||3,PL,3"}}, 2);
        QVERIFY(d.added);
        QCOMPARE(d.copyTags, (QStringList{"PL", "3N"}));
        QCOMPARE(d.wordTags, (QStringList{"3", "PL", "3"}));
        for (int code : {0, 1})
            QVERIFY(!runDuplicate(s, kFinnish, W{"talonsa", {"30000000000000001|N||3"}}, code).added);
    }

    // The whole list is compared, so the position of a picture counts. In these rows the first
    // place holds the case, the second the tense, the third plural, question or imperative, and
    // the fourth the owner or person.
    void qualifiers_data()
    {
        QTest::addColumn<QString>("cc");
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("plural noun") << "30000000000000001|N||PL"
                                     << QStringList{"", "", "qualifiers\\ppavix\\p\\plural.emf", "", "", "", ""};
        // Plural and question share the third place, so only one can show, and kO wins over PL.
        QTest::newRow("question replaces plural") << "30000000000000001|N||PL,kO"
                                                  << QStringList{"", "", "graphics\\pellix pavix\\q\\question.emf", "",
                                                                 "", "", ""};
        QTest::newRow("elative after inessive") << "30000000000000001|N||INE,ELA"
                                                << QStringList{"qualifiers\\ppavix\\finnish\\ela_fi_away.emf", "", "",
                                                               "", "", "", ""};
        QTest::newRow("verb has no case") << "20000000000000001|V||INE" << QStringList{"", "", "", "", "", "", ""};
        // PL works twice here: it adds the plural picture and also makes the owner of tag 3 a
        // plural one, their.
        QTest::newRow("their") << "30000000000000001|N||3,PL"
                               << QStringList{"", "", "qualifiers\\ppavix\\p\\plural.emf",
                                              "graphics\\pellix pavix\\t\\their.emf", "", "", ""};
        QTest::newRow("my wins over third") << "30000000000000001|N||3,1SG"
                                            << QStringList{"", "", "", "graphics\\pellix pavix\\m\\my.emf", "", "", ""};
        QTest::newRow("comitative") << "30000000000000001|N||CMT"
                                    << QStringList{"", "", "", "graphics\\pellix pavix\\i\\its.emf", "", "", ""};
        // SG2 leaves the fourth place empty beside an imperative, whereas SG1 with PAST below does
        // bring its person picture.
        QTest::newRow("imperative") << "20000000000000001|V||IMPV,SG2"
                                    << QStringList{"", "", "qualifiers\\ppavix\\e\\er.emf", "", "", "", ""};
        QTest::newRow("past first person") << "20000000000000001|V||PAST,SG1"
                                           << QStringList{"", "qualifiers\\ppavix\\p\\past tense.emf", "",
                                                          "qualifiers\\ppavix\\i\\i.emf", "", "", ""};
    }
    void qualifiers()
    {
        QFETCH(QString, cc);
        QFETCH(QStringList, parts);
        WRulesFixture s;
        WCmlSymbol symbol;
        // Plurals, tenses and pronouns are all switched off, yet the rows still expect their
        // pictures. This pins down that the Finnish qualifiers appear regardless of these three
        // options.
        WSymboliserQualifierOptions off;
        off.setShowPlurals(false);
        off.setShowTenses(false);
        off.setShowPronouns(false);
        s.qualifySymbolFinnish(symbol, WRulesFixture::cc(cc, kFinnish), off);
        QCOMPARE(WRulesFixture::parts(symbol), parts);
    }

    // Hungarian is checked here as well; for both languages the set of active tags has to be
    // empty.
    void activeTagsStayEmpty()
    {
        WRulesFixture s;
        QVERIFY(s.activeTagsForFinnish().isEmpty());
        QVERIFY(s.activeTagsForHungarian().isEmpty());
    }
};

// The moc include below has to follow the class, because the generated code needs its full
// definition and the class is declared in a .cpp file.
PARLANCE_TEST(tst_FinnishRules)
#include "tst_FinnishRules.moc"
