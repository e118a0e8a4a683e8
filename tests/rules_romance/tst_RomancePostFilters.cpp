/*
 * Runs each table row through the same steps: build turns the row into a sentence, the filter of
 * the language works on the target word, and summary flattens the sentence into strings to
 * compare. The filters edit the sentence in place and may touch neighbours of the target, so the
 * return code, the verdict pointer and the whole sentence are checked separately. The code
 * returned is then passed to the language's duplicate function, which has to agree with it. Every
 * row has its own symboliser and sentence, so nothing carries over between rows. A short table at
 * the end covers the extra reading of "gelado".
 */
#include "WTestRegistry.h"

#include <QTest>

#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WRomanceSymboliser.h"

// The Italian and Portuguese post-filters called directly on small
// sentences: each row gives the words with their concept codes, the word
// filtered, the result, whether the word's reading is taken out, and the
// first concept code (with its tags) of every word afterwards.
namespace {

// An aggregate, so that rows can write it as a brace list: the order of the fields is the order of
// the values in every row. The language is not part of it because build sets it for the whole
// sentence.
struct RpCC
{
    QString code;
    QString pos;
    QString base;
    QStringList tags;
};
// The codes are in order, and the first is the one summary prints. Several codes describe the
// parts of one written word, such as a verb and its attached pronouns in "darglielo". The list may
// be empty.
struct RpWord
{
    QString text;
    QList<RpCC> codes;
};
using RpSentence = QList<RpWord>;

} // namespace

// A column type of a test table must be known to Qt's meta-type system. The macro has to stand at
// global scope, after the anonymous namespace is closed and before the first column uses the type.
Q_DECLARE_METATYPE(RpSentence)

class tst_RomancePostFilters : public QObject
{
    Q_OBJECT

private:
    // The sentence as first codes with their tags ("-" for a word without
    // codes, "()" for an emptied code), then "#n" for the number of codes
    // of the filtered word.
    static QStringList summary(const WCmlCS& sentence, int target)
    {
        QStringList out;
        for (int i = 0; i < sentence.elements().size(); ++i) {
            // The cast is used without a test because build puts nothing but WCmlCMap elements
            // into the sentence.
            auto* m = dynamic_cast<const WCmlCMap*>(sentence.elements().at(i));
            if (m->concepts().isEmpty()) {
                out << "-";
                continue;
            }
            // Later codes are not printed; a change among them shows only through the count at the
            // end, and only for the target word.
            const WCmlCC& c = m->concepts().at(0);
            QString s = c.conceptCode().isEmpty() ? QString("()") : c.conceptCode();
            // Tags keep their order, so a row also fixes the order in which the filter leaves
            // them. Without tags there are no brackets: "()[Prep]" is an emptied code that kept
            // its tag, "()" one that has none.
            if (!c.tags().isEmpty())
                s += "[" + c.tags().join(',') + "]";
            out << s;
        }
        // Tells a removed code from an ignored one: "vistolo" goes in with two codes and ends with
        // "#1", "andarci" keeps both and ends with "#2".
        out << "#" + QString::number(dynamic_cast<const WCmlCMap*>(sentence.elements().at(target))
                                         ->concepts().size());
        return out;
    }

    static void build(WCmlCS& sentence, const RpSentence& words, WCml::Language language)
    {
        // Words and codes are appended in the order of the row, which matters because the target
        // is an index into the words and the rules look at the word before or after it.
        for (const RpWord& word : words) {
            auto* map = new WCmlCMap;
            map->setText(word.text);
            for (const RpCC& c : word.codes) {
                WCmlCC cc;
                cc.setConceptCode(c.code);
                cc.setPos(c.pos);
                cc.setBaseWord(c.base);
                cc.setTags(c.tags);
                // Each code gets the language of the filter under test, whatever the row says
                // about the word.
                cc.setLanguage(language);
                map->concepts().append(cc);
            }
            sentence.elements().append(map);
        }
    }

    // Shared by both tables and called before their first row, since Qt Test needs the columns
    // first. "result" is the filter's return code and "dropped" says whether the verdict pointer
    // is null afterwards. The two are independent: code 1 occurs both with and without a drop.
    static void columns()
    {
        QTest::addColumn<RpSentence>("words");
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("dropped");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QStringList>("known");  // "*": every code is held
    }

private slots:
    void italian_data()
    {
        columns();
        // Marks a symboliser without any limit on its codes. An empty list means the opposite,
        // that no code is held.
        const QStringList all{"*"};
        // Codes shared by many rows. The auxiliary rows accept past, future and present in their
        // places, and use v as a code that is none of them.
        const QString v = "20000000000000002";
        const QString n = "30000000000000001";
        const QString past = "20310010290100000";
        const QString future = "21310010290100000";
        const QString present = "20900011030000000";
        const RpCC nounCC{n, "NSG", "gatto", {"Noun", "Sg"}};
        // A word without codes must come back with 0 and not be dropped; the test function then
        // skips the duplicate check, which needs a first code.
        QTest::newRow("no codes") << RpSentence{{"x", {}}} << 0 << 0 << false << QStringList{"-", "#0"} << all;
        // 1. molto
        QTest::newRow("molto before an adjective, other code")
            << RpSentence{{"molto", {{"40000000000000003", "ADV", "molto", {}}}},
                          {"bello", {{"41000000000000004", "ADJSG", "bello", {"Sg"}}}}}
            << 0 << 1 << true << QStringList{"40000000000000003", "41000000000000004[Sg]", "#1"} << all;
        // The same two words as in the row before, now with the one adverb code the rule accepts:
        // 0 and kept, instead of 1 and dropped.
        QTest::newRow("molto before an adjective, its adverb code")
            << RpSentence{{"molto", {{"41320100410100000", "ADV", "molto", {}}}},
                          {"bello", {{"41000000000000004", "ADJSG", "bello", {"Sg"}}}}}
            << 0 << 0 << false << QStringList{"41320100410100000", "41000000000000004[Sg]", "#1"} << all;
        // Before a noun another code is accepted, the one for a quantity.
        QTest::newRow("molto before a noun, quantity code")
            << RpSentence{{"molto", {{"40320100000000000", "QUANTSG", "molto", {}}}}, {"pane", {nounCC}}}
            << 0 << 0 << false << QStringList{"40320100000000000", n + "[Noun,Sg]", "#1"} << all;
        // Repeats the first "molto" row with an empty database. The wrong code is kept, because
        // dropping it would leave the word with nothing when the right code does not exist.
        QTest::newRow("molto before an adjective, codes not in the database")
            << RpSentence{{"molto", {{"40000000000000003", "ADV", "molto", {}}}},
                          {"bello", {{"41000000000000004", "ADJSG", "bello", {"Sg"}}}}}
            << 0 << 0 << false << QStringList{"40000000000000003", "41000000000000004[Sg]", "#1"}
            << QStringList{};
        // 2. attached pronouns
        QTest::newRow("verb with two attached pronouns")
            << RpSentence{{"darglielo", {{v, "VINF", "dare", {"VInf", "Verb"}},
                                         {"50010020090000000", "CLIT", "gli", {"3P", "Masc", "Sg"}},
                                         {"50000000000000005", "CLIT", "lo", {"Acc"}}}}}
            << 0 << 1 << false << QStringList{v + "[VInf,Verb]", "#3"} << all;
        // The reading is tagged masculine, but its code differs from the one accepted in the row
        // before, so the whole reading is dropped. Both codes stay in the word; only the verdict
        // tells.
        QTest::newRow("attached pronoun of the wrong gender")
            << RpSentence{{"darglielo", {{v, "VINF", "dare", {"VInf", "Verb"}},
                                         {"50010020110000000", "CLIT", "gli", {"3P", "Masc", "Sg"}}}}}
            << 0 << 1 << true << QStringList{v + "[VInf,Verb]", "#2"} << all;
        // For "ci" the code decides: this one is kept, and the code in the next row gets the
        // reading dropped, with the same tags and the same verb.
        QTest::newRow("attached ci with a place code")
            << RpSentence{{"andarci", {{v, "VINF", "andare", {"VInf", "Verb"}},
                                       {"40300100610000000", "CLIT", "ci", {"Acc"}}}}}
            << 0 << 1 << false << QStringList{v + "[VInf,Verb]", "#2"} << all;
        QTest::newRow("attached ci with another code")
            << RpSentence{{"andarci", {{v, "VINF", "andare", {"VInf", "Verb"}},
                                       {"50000000000000006", "CLIT", "ci", {"Acc"}}}}}
            << 0 << 1 << true << QStringList{v + "[VInf,Verb]", "#2"} << all;
        // The only attached-pronoun row that shortens the word: with "PastPart" on the verb the
        // clitic's code is removed and the count falls from 2 to 1.
        QTest::newRow("a participle keeps its first code only")
            << RpSentence{{"vistolo", {{v, "VPPSG", "vedere", {"PastPart", "Verb"}},
                                       {"50000000000000005", "CLIT", "lo", {"Acc"}}}}}
            << 0 << 1 << false << QStringList{v + "[PastPart,Verb]", "#1"} << all;
        // 3. elided articles
        QTest::newRow("dell' with its code")
            << RpSentence{{"dell'acqua", {{"70900100260000000", "PREPARTSG", "di", {}},
                                          {n, "NSG", "acqua", {"Noun"}}}}}
            << 0 << 0 << false << QStringList{"70900100260000000", "#2"} << all;
        // The first code must be the fused article's own; the plain preposition is dropped
        // although the noun behind it is the same.
        QTest::newRow("dell' with another code")
            << RpSentence{{"dell'acqua", {{"70300100000000000", "PREP", "di", {}},
                                          {n, "NSG", "acqua", {"Noun"}}}}}
            << 0 << 1 << true << QStringList{"70300100000000000", "#2"} << all;
        // 4. pronouns
        QTest::newRow("gli as the article's pronoun")
            << RpSentence{{"gli", {{"10010020100000000", "CLIT", "gli", {}}}}}
            << 0 << 1 << true << QStringList{"10010020100000000", "#1"} << all;
        // The tags say "Fem" while the code is the one accepted for a masculine pronoun elsewhere
        // in this table, so the reading is dropped.
        QTest::newRow("feminine third person with a masculine code")
            << RpSentence{{"lei", {{"50010020090000000", "PRONSG", "lei", {"Fem", "3P", "Sg"}}}}}
            << 0 << 1 << true << QStringList{"50010020090000000[Fem,3P,Sg]", "#1"} << all;
        // The word before carries "Art", which makes only the possessive meaning acceptable. The
        // part of speech already says possessive, so it is the code that gets the reading dropped.
        QTest::newRow("loro after an article must be the possessive")
            << RpSentence{{"la", {{"10000000000000007", "DETSG", "il", {"Art", "Def"}}}},
                          {"loro", {{"50010030090000000", "POSSSG", "loro", {}}}}}
            << 1 << 1 << true << QStringList{"10000000000000007[Art,Def]", "50010030090000000", "#1"} << all;
        // With index 0 there is no word before to look at, and the reading is left alone with 0.
        QTest::newRow("loro first in the sentence without Poss")
            << RpSentence{{"loro", {{"50010030100000000", "PRONPL", "loro", {}}}}}
            << 0 << 0 << false << QStringList{"50010030100000000", "#1"} << all;
        // 5. trimming
        QTest::newRow("a compound keeps its first and last nouns")
            << RpSentence{{"capostazione", {{n, "NSG", "capo", {"Noun"}},
                                            {"70000000000000008", "PREP", "di", {}},
                                            {"30000000000000009", "NSG", "stazione", {"Noun"}}}}}
            << 0 << 0 << false << QStringList{n + "[Noun]", "#2"} << all;
        // 6. feminine persons
        QTest::newRow("feminine concept")
            << RpSentence{{"bambina", {{"3001070" + QString(10, '5'), "NSG", "bambino", {"Fem"}}}}}
            << 0 << 1 << false << QStringList{"3001072" + QString(10, '5') + "[Fem]", "#1"} << all;
        // 7. verbs: auxiliaries
        QTest::newRow("avere before a verb, past code: tenses go")
            << RpSentence{{"ha", {{past, "VAUXF", "avere", {"PresInd", "Perf", "3P", "Sg"}}}},
                          {"mangiato", {{v, "VPPSG", "mangiare", {"PastPart"}}}}}
            << 0 << 2 << false << QStringList{past + "[PresInd,3P,Sg]", v + "[PastPart]", "#1"} << all;
        // Compare the row above, where the past code is accepted and "Perf" goes while "PresInd"
        // stays. Here the code is another one, so the reading is dropped and its tags are not
        // touched.
        QTest::newRow("avere before a verb, other code")
            << RpSentence{{"ha", {{v, "VAUXF", "avere", {"PresInd", "3P", "Sg"}}}},
                          {"mangiato", {{v, "VPPSG", "mangiare", {"PastPart"}}}}}
            << 0 << 1 << true << QStringList{v + "[PresInd,3P,Sg]", v + "[PastPart]", "#1"} << all;
        // Before a noun the verb is no auxiliary, and the accepted code is the one for present
        // possession instead of the past one.
        QTest::newRow("avere before a noun, present code")
            << RpSentence{{"ha", {{present, "VF", "avere", {"PresInd", "3P", "Sg"}}}}, {"gatto", {nounCC}}}
            << 0 << 2 << false << QStringList{present + "[PresInd,3P,Sg]", n + "[Noun,Sg]", "#1"} << all;
        QTest::newRow("avere before a noun, other code")
            << RpSentence{{"ha", {{v, "VF", "avere", {"PresInd", "3P", "Sg"}}}}, {"gatto", {nounCC}}}
            << 0 << 1 << true << QStringList{v + "[PresInd,3P,Sg]", n + "[Noun,Sg]", "#1"} << all;
        // The same reading as in the row before, but with no codes in the database it is kept and
        // passes on to the person check, which returns 2 because no subject stands before it.
        QTest::newRow("avere before a noun, codes not in the database")
            << RpSentence{{"ha", {{v, "VF", "avere", {"PresInd", "3P", "Sg"}}}}, {"gatto", {nounCC}}}
            << 0 << 2 << false << QStringList{v + "[PresInd,3P,Sg]", n + "[Noun,Sg]", "#1"} << QStringList{};
        // The base word is compared with its case: "Avere" does not match, so a code that is
        // dropped for "avere" is kept here.
        QTest::newRow("Avere in capitals is no auxiliary")
            << RpSentence{{"Ha", {{v, "VF", "Avere", {"PresInd", "3P", "Sg"}}}}, {"gatto", {nounCC}}}
            << 0 << 2 << false << QStringList{v + "[PresInd,3P,Sg]", n + "[Noun,Sg]", "#1"} << all;
        // Both tense tags go, "ImpInd" and "Perf", leaving person and number. The future row after
        // it loses "FutInd" in the same way.
        QTest::newRow("essere imperfect with the past code")
            << RpSentence{{"era", {{past, "VF", "essere", {"ImpInd", "Perf", "3P", "Sg"}}}}}
            << 0 << 2 << false << QStringList{past + "[3P,Sg]", "#1"} << all;
        QTest::newRow("essere future with the future code")
            << RpSentence{{"sarà", {{future, "VF", "essere", {"FutInd", "3P", "Sg"}}}}}
            << 0 << 2 << false << QStringList{future + "[3P,Sg]", "#1"} << all;
        // Unlike "Avere", the capitalised "Venire" is still recognised, and its present tense with
        // a code that is not accepted is dropped.
        QTest::newRow("venire before a verb, present with another code")
            << RpSentence{{"viene", {{v, "VF", "Venire", {"PresInd", "3P", "Sg"}}}},
                          {"detto", {{v, "VPPSG", "dire", {"PastPart"}}}}}
            << 0 << 1 << true << QStringList{v + "[PresInd,3P,Sg]", v + "[PastPart]", "#1"} << all;
        // 7. verbs: the person check
        QTest::newRow("third person after its subject pronoun")
            << RpSentence{{"lui", {{"50010020090000000", "PRONSG", "lui", {"Nom", "3P", "Sg", "Masc"}}}},
                          {"mangia", {{v, "VF", "mangiare", {"PresInd", "3P", "Sg"}}}}}
            << 1 << 1 << false << QStringList{"50010020090000000[Nom,3P,Sg,Masc]", v + "[PresInd,Sg]", "#1"} << all;
        // "che" has the third-person tags of a subject but does not count as one, so the verb
        // keeps "3P" and the result is 2.
        QTest::newRow("third person after che")
            << RpSentence{{"che", {{"10000000000000010", "PRONREL", "che", {"3P", "Sg", "Pron"}}}},
                          {"mangia", {{v, "VF", "mangiare", {"PresInd", "3P", "Sg"}}}}}
            << 1 << 2 << false << QStringList{"10000000000000010[3P,Sg,Pron]", v + "[PresInd,3P,Sg]", "#1"} << all;
        // The first person is matched just like the third: "1P" goes, number and tense stay, and
        // the result is 1 without a drop.
        QTest::newRow("first person after io")
            << RpSentence{{"io", {{"50010020000000000", "PRONSG", "io", {"Nom", "1P", "Sg"}}}},
                          {"mangio", {{v, "VF", "mangiare", {"1P", "Sg", "PresInd"}}}}}
            << 1 << 1 << false << QStringList{"50010020000000000[Nom,1P,Sg]", v + "[Sg,PresInd]", "#1"} << all;
        // Person and number agree, but the word before is tagged "Acc" and not "Nom". It is an
        // object, so the verb keeps its person.
        QTest::newRow("first person after an object pronoun")
            << RpSentence{{"mi", {{"50000000000000011", "CLIT", "mi", {"Acc", "1P", "Sg"}}}},
                          {"lavo", {{v, "VF", "lavare", {"1P", "Sg", "PresInd"}}}}}
            << 1 << 2 << false << QStringList{"50000000000000011[Acc,1P,Sg]", v + "[1P,Sg,PresInd]", "#1"} << all;
        // "3P" is listed twice on the verb and both copies have to go; removing only the first
        // match would leave one behind.
        QTest::newRow("subjunctive loses every person")
            << RpSentence{{"lui", {{"50010020090000000", "PRONSG", "lui", {"Nom", "3P"}}}},
                          {"mangi", {{v, "VF", "mangiare", {"PresSubj", "3P", "3P", "Sg"}}}}}
            << 1 << 1 << false << QStringList{"50010020090000000[Nom,3P]", v + "[PresSubj,Sg]", "#1"} << all;
        // A name has no person tag at all and still counts as a third-person subject.
        QTest::newRow("third person after a name")
            << RpSentence{{"Marco", {{n, "PROP", "Marco", {"Prop"}}}},
                          {"mangia", {{v, "VF", "mangiare", {"3P", "Sg"}}}}}
            << 1 << 1 << false << QStringList{n + "[Prop]", v + "[Sg]", "#1"} << all;
        // Tagged "3P" and "Sg" like a subject, but also "Acc", so nothing is removed.
        QTest::newRow("third person after an object pronoun")
            << RpSentence{{"lo", {{"50000000000000005", "CLIT", "lo", {"3P", "Sg", "Acc"}}}},
                          {"mangia", {{v, "VF", "mangiare", {"3P", "Sg"}}}}}
            << 1 << 2 << false << QStringList{"50000000000000005[3P,Sg,Acc]", v + "[3P,Sg]", "#1"} << all;
        // Noun and verb agree in the plural, so the noun is taken as the subject and "3P" goes.
        QTest::newRow("plural after a plural noun")
            << RpSentence{{"gatti", {{n, "NPL", "gatto", {"Noun", "Pl"}}}},
                          {"mangiano", {{v, "VF", "mangiare", {"3P", "Pl"}}}}}
            << 1 << 1 << false << QStringList{n + "[Noun,Pl]", v + "[Pl]", "#1"} << all;
        // Nothing stands before the verb, so there is no subject to carry the person: "3P" stays
        // and the result is 2.
        QTest::newRow("verb opening the sentence")
            << RpSentence{{"mangia", {{v, "VF", "mangiare", {"3P", "Sg"}}}}}
            << 0 << 2 << false << QStringList{v + "[3P,Sg]", "#1"} << all;
    }
    void italian()
    {
        QFETCH(RpSentence, words);
        QFETCH(int, target);
        QFETCH(int, result);
        QFETCH(bool, dropped);
        QFETCH(QStringList, after);
        QFETCH(QStringList, known);
        WRomanceSymboliser s;
        // Own rule words are switched on and none is set, so the Italian rows have to pass without
        // any.
        s.useOwnRuleWords(true);
        // Set only when the row limits the codes; an empty list is a limit too, and differs from
        // "*".
        if (known != QStringList{"*"})
            s.setKnownCodes(known);
        WCmlCS sentence;
        build(sentence, words, WCml::Italian);
        auto* map = dynamic_cast<WCmlCMap*>(sentence.elements().at(target));
        // Starts as null, so a row that expects the reading to be kept also proves that the filter
        // set the pointer.
        WCmlCMap* verdict = nullptr;
        // An arbitrary start value. The filter gets its address but must hand it back unchanged,
        // which is checked below.
        int state = 5;
        const int got = s.cmapModifiedItalian({target}, sentence.elements(), map, &verdict, &state);
        QCOMPARE(got, result);
        QCOMPARE(verdict == nullptr, dropped);
        QCOMPARE(state, 5);
        // Taken after the call, so it shows the edits made to the target and to its neighbours.
        QCOMPARE(summary(sentence, target), after);
        // The third-person duplicate follows code 2 only with "3P".
        if (!map->concepts().isEmpty()) {
            // The copy is made after filtering, so it has the tags the filter left. For example
            // "mangia" after "che" returns 2 with "3P" and must be duplicated, "lavo" after "mi"
            // returns 2 with "1P" and must not, and "mangia" after "lui" returns 1 and must not.
            WCmlCMap copy(*map);
            QCOMPARE(s.duplicateCMapItalian({target}, sentence.elements(), map, &copy, got),
                     got == 2 && map->concepts().at(0).tags().contains("3P"));
        }
    }

    void portuguese_data()
    {
        columns();
        const QStringList all{"*"};
        const QString v = "20000000000000002";
        const QString n = "30000000000000001";
        // The rows show how these codes depend on what follows "ter": mainCode is rewritten to
        // have before an article, and terDe is the code accepted before "de".
        const QString mainCode = "20230011120000000";
        const QString have = "20230020270000000";
        const QString terDe = "20800040290100000";
        const QString past = "20310010290100000";
        const QString future = "21310010290100000";
        // The participle used as the second word of the auxiliary rows; "PastPart" on it is what
        // the added "notenseq" tag is seen next to.
        const RpCC ptc{v, "VPP", "comer", {"PastPart"}};
        QTest::newRow("no codes") << RpSentence{{"x", {}}} << 0 << 0 << false << QStringList{"-", "#0"} << all;
        // Only the seventh digit changes, 3001070 to 3001072. The ten fives after it fill the code
        // to 17 digits and must be carried over as they are.
        QTest::newRow("feminine concept")
            << RpSentence{{"menina", {{"3001070" + QString(10, '5'), "NSG", "menino", {"Fem"}}}}}
            << 0 << 1 << false << QStringList{"3001072" + QString(10, '5') + "[Fem]", "#1"} << all;
        // Word rules
        QTest::newRow("ter before an article: possession")
            << RpSentence{{"tem", {{mainCode, "VERBF", "ter", {"PresInd", "3P", "Sg"}}}},
                          {"um", {{"10000000000000003", "DETSG", "um", {"Art"}}}}}
            << 0 << 2 << false << QStringList{have + "[PresInd,3P,Sg]", "10000000000000003[Art]", "#1"} << all;
        // The other code is "be" in our databases: possession never turns
        // into it.
        QTest::newRow("ter before an article: possession stays")
            << RpSentence{{"tem", {{have, "VERBF", "ter", {"PresInd", "3P", "Sg"}}}},
                          {"um", {{"10000000000000003", "DETSG", "um", {"Art"}}}}}
            << 0 << 2 << false << QStringList{have + "[PresInd,3P,Sg]", "10000000000000003[Art]", "#1"} << all;
        // The base word "Ter" does not match the lower-case "ter", so mainCode is not rewritten.
        QTest::newRow("Ter in capitals before an article")
            << RpSentence{{"Tem", {{mainCode, "VERBF", "Ter", {"3P", "Sg"}}}},
                          {"um", {{"10000000000000003", "DETSG", "um", {"Art"}}}}}
            << 0 << 2 << false << QStringList{mainCode + "[3P,Sg]", "10000000000000003[Art]", "#1"} << all;
        // The target is "de", and the verb before it is written "TER", which is recognised here
        // although the article rule compares case. The code is emptied but the entry and its
        // "Prep" tag stay, so the count is still 1.
        QTest::newRow("de after TER carries no concept")
            << RpSentence{{"tenho", {{terDe, "VERBF", "TER", {"1P", "Sg"}}}},
                          {"de", {{"70000000000000004", "PREP", "de", {"Prep"}}}}}
            << 1 << 0 << false << QStringList{terDe + "[1P,Sg]", "()[Prep]", "#1"} << all;
        // The base word itself contains the hyphen and the clitic, meaning the word was not split,
        // and its code is emptied. The next row has the same kind of text with the base "falar"
        // and must keep its code.
        QTest::newRow("hyphenated clitic read as one word")
            << RpSentence{{"lava-se", {{v, "VERBF", "lava-se", {}}}}}
            << 0 << 0 << false << QStringList{"()", "#1"} << all;
        // Found on real text: the kit splits "fala-se" into the verb and
        // the clitic; when only the verb has a concept it stays.
        QTest::newRow("verb with a hyphenated clitic keeps its code")
            << RpSentence{{"fala-se", {{v, "VERBF", "falar", {"PresInd", "3P", "Sg"}}}}}
            << 0 << 2 << false << QStringList{v + "[PresInd,3P,Sg]", "#1"} << all;
        // "-me" follows the hyphen here, but more letters come after it. The clitic has to end the
        // word, so the noun keeps its code.
        QTest::newRow("a hyphenated noun beginning with me keeps its code")
            << RpSentence{{"pós-menopausa", {{n, "NSG", "pós-menopausa", {"Noun"}}}}}
            << 0 << 0 << false << QStringList{n + "[Noun]", "#1"} << all;
        // The comma after the clitic must not hide it: "lava-se," is treated like "lava-se".
        QTest::newRow("clitic before punctuation")
            << RpSentence{{"lava-se,", {{v, "VERBF", "lava-se", {}}}}}
            << 0 << 0 << false << QStringList{"()", "#1"} << all;
        // The "-o" in the middle of a compound is no clitic either, because another hyphen
        // follows.
        QTest::newRow("todo-o-terreno keeps its code")
            << RpSentence{{"todo-o-terreno", {{n, "NSG", "todo-o-terreno", {"Noun"}}}}}
            << 0 << 0 << false << QStringList{n + "[Noun]", "#1"} << all;
        // The verb is plural and the code of "se" does not fit it, so the reading is dropped; both
        // codes stay in the word.
        QTest::newRow("-se of the wrong number")
            << RpSentence{{"lavam-se", {{v, "VERBF", "lavar", {"3P", "Pl"}},
                                        {"50010020090000000", "CLIT", "se", {}}}}}
            << 0 << 1 << true << QStringList{v + "[3P,Pl]", "#2"} << all;
        // Depends on the rule word for "não" that the test function sets; the word before the
        // target is compared with it.
        QTest::newRow("se after the word for not")
            << RpSentence{{"não", {{"40000000000000005", "NEG", "não", {}}}},
                          {"se", {{"10900100120000000", "CLIT", "se", {}}}}}
            << 1 << 1 << true << QStringList{"40000000000000005", "10900100120000000", "#1"} << all;
        // The verb is the target, yet the "de" after it is emptied as well, so the two words
        // together give one meaning.
        QTest::newRow("ter before de: the verb of duty")
            << RpSentence{{"tenho", {{terDe, "VERBF", "ter", {"1P", "Sg"}}}},
                          {"de", {{"70000000000000004", "PREP", "de", {"Prep"}}}}}
            << 0 << 2 << false << QStringList{terDe + "[1P,Sg]", "()[Prep]", "#1"} << all;
        // "de" is emptied even though the verb's reading is dropped for its code: the edit to the
        // neighbour happens whatever the verdict is.
        QTest::newRow("ter before de with another code")
            << RpSentence{{"tenho", {{mainCode, "VERBF", "ter", {"1P", "Sg"}}}},
                          {"de", {{"70000000000000004", "PREP", "de", {"Prep"}}}}}
            << 0 << 1 << true << QStringList{mainCode + "[1P,Sg]", "()[Prep]", "#1"} << all;
        // The article's code is removed and only the preposition is left, so the count falls from
        // 2 to 1.
        QTest::newRow("do loses its article")
            << RpSentence{{"do", {{"70000000000000004", "PREP", "de", {}},
                                  {"10000000000000006", "DETSG", "o", {"Art"}}}}}
            << 0 << 0 << false << QStringList{"70000000000000004", "#1"} << all;
        // Two changes in one call: the first code is replaced by the fixed one for this
        // preposition, and the article behind it is removed.
        QTest::newRow("ao: the preposition's code, then the article goes")
            << RpSentence{{"ao", {{"70000000000000007", "PREP", "a", {}},
                                  {"10000000000000006", "DETSG", "o", {"Art"}}}}}
            << 0 << 0 << false << QStringList{"70300100680000000", "#1"} << all;
        // The article's code is emptied because of the word after it, a possessive. Its tag stays.
        QTest::newRow("article before a pronoun concept")
            << RpSentence{{"o", {{"10000000000000006", "DETSG", "o", {"Art"}}}},
                          {"meu", {{"51000000000000008", "POSSSG", "meu", {}}}}}
            << 0 << 0 << false << QStringList{"()[Art]", "51000000000000008", "#1"} << all;
        // Auxiliaries
        QTest::newRow("estar present with another code")
            << RpSentence{{"está", {{v, "VERBF", "estar", {"PresInd", "3P", "Sg"}}}},
                          {"comendo", {{v, "GER", "comer", {}}}}}
            << 0 << 1 << true << QStringList{v + "[PresInd,3P,Sg]", v, "#1"} << all;
        // Like the row before, but with no codes in the database: the code that was dropped there
        // is kept, and the result is 2 instead of 1.
        QTest::newRow("estar present, codes not in the database")
            << RpSentence{{"está", {{v, "VERBF", "estar", {"PresInd", "3P", "Sg"}}}},
                          {"comendo", {{v, "GER", "comer", {}}}}}
            << 0 << 2 << false << QStringList{v + "[PresInd,3P,Sg]", v, "#1"} << QStringList{};
        // With the accepted past code the tag "notenseq" is added to the auxiliary and also to the
        // participle after it.
        QTest::newRow("ter as tense auxiliary marks both")
            << RpSentence{{"tem", {{past, "AUXHAV", "ter", {"PresInd", "3P", "Sg"}}}}, {"comido", {ptc}}}
            << 0 << 2 << false
            << QStringList{past + "[PresInd,3P,Sg,notenseq]", v + "[PastPart,notenseq]", "#1"} << all;
        // In the conditional the auxiliary keeps its tags as they are, and only the participle is
        // marked.
        QTest::newRow("ter conditional marks the participle only")
            << RpSentence{{"teria", {{past, "AUXHAV", "ter", {"Cond", "3P", "Sg"}}}}, {"comido", {ptc}}}
            << 0 << 2 << false << QStringList{past + "[Cond,3P,Sg]", v + "[PastPart,notenseq]", "#1"} << all;
        // With no participle after it the present of "ter" means possession, and only that code is
        // accepted; the next row has another code and is dropped.
        QTest::newRow("ter present alone, possession code")
            << RpSentence{{"tem", {{have, "VERBF", "ter", {"PresInd"}}}}}
            << 0 << 2 << false << QStringList{have + "[PresInd]", "#1"} << all;
        QTest::newRow("ter present alone, another code")
            << RpSentence{{"tem", {{v, "VERBF", "ter", {"PresInd"}}}}}
            << 0 << 1 << true << QStringList{v + "[PresInd]", "#1"} << all;
        // The accepted future code gets "notenseq" on the verb itself. With the past code, in the
        // next row, the reading is dropped and no tag is added.
        QTest::newRow("ser future alone, future code")
            << RpSentence{{"será", {{future, "AUXBE", "ser", {"FutInd"}}}}}
            << 0 << 2 << false << QStringList{future + "[FutInd,notenseq]", "#1"} << all;
        QTest::newRow("ser future alone, past code")
            << RpSentence{{"será", {{past, "AUXBE", "ser", {"FutInd"}}}}}
            << 0 << 1 << true << QStringList{past + "[FutInd]", "#1"} << all;
        // Here the participle is the target and the filter marks the word before it, leaving the
        // target unchanged with result 0.
        QTest::newRow("participle after estar in the past marks the auxiliary")
            << RpSentence{{"estava", {{past, "VERBF", "estar", {"ImpInd"}}}}, {"comido", {ptc}}}
            << 1 << 0 << false << QStringList{past + "[ImpInd,notenseq]", v + "[PastPart]", "#1"} << all;
        // "Estar" with a capital escapes the rule that drops this code for "estar" in the present.
        QTest::newRow("Estar in capitals is no auxiliary")
            << RpSentence{{"Está", {{v, "VERBF", "Estar", {"PresInd"}}}}}
            << 0 << 2 << false << QStringList{v + "[PresInd]", "#1"} << all;
        // Person agreement
        QTest::newRow("first person after eu")
            << RpSentence{{"eu", {{"50000000000000009", "PRONSG", "eu", {"1P", "Sg", "Pron"}}}},
                          {"como", {{v, "VERBF", "comer", {"1P", "Sg", "PresInd"}}}}}
            << 1 << 1 << false << QStringList{"50000000000000009[1P,Sg,Pron]", v + "[Sg,PresInd]", "#1"} << all;
        // A noun has no person tag but counts as a third-person subject when the number agrees, so
        // "3P" goes.
        QTest::newRow("third person after a noun")
            << RpSentence{{"gato", {{n, "NSG", "gato", {"Noun", "Sg"}}}},
                          {"come", {{v, "VERBF", "comer", {"3P", "Sg"}}}}}
            << 1 << 1 << false << QStringList{n + "[Noun,Sg]", v + "[Sg]", "#1"} << all;
        // An adverb is never taken as the subject, so the verb keeps its person and the result is
        // 2.
        QTest::newRow("third person after an adverb")
            << RpSentence{{"hoje", {{"40000000000000010", "ADV", "hoje", {}}}},
                          {"come", {{v, "VERBF", "comer", {"3P", "Sg"}}}}}
            << 1 << 2 << false << QStringList{"40000000000000010", v + "[3P,Sg]", "#1"} << all;
        // The word before is a pronoun, but of the second person, so it does not agree with "3P"
        // and the tag stays.
        QTest::newRow("third person after a second-person pronoun")
            << RpSentence{{"tu", {{"50000000000000011", "PRONSG", "tu", {"Pron", "2P"}}}},
                          {"come", {{v, "VERBF", "comer", {"3P", "Sg"}}}}}
            << 1 << 2 << false << QStringList{"50000000000000011[Pron,2P]", v + "[3P,Sg]", "#1"} << all;
        // "SP" on the verb fits either number, so the plural pronoun agrees and "3P" is removed.
        QTest::newRow("either number after a plural pronoun")
            << RpSentence{{"eles", {{"50000000000000012", "PRONPL", "eles", {"3P", "Pl"}}}},
                          {"comeram", {{v, "VERBF", "comer", {"3P", "SP"}}}}}
            << 1 << 1 << false << QStringList{"50000000000000012[3P,Pl]", v + "[SP]", "#1"} << all;
        // The "3P" on a noun must not start the person check: the result is 0 and the tag stays,
        // so the duplicate function must refuse it too.
        QTest::newRow("a noun reaching the verb rule")
            << RpSentence{{"gatos", {{n, "NPL", "gato", {"Noun", "Pl", "3P"}}}}}
            << 0 << 0 << false << QStringList{n + "[Noun,Pl,3P]", "#1"} << all;
    }
    void portuguese()
    {
        QFETCH(RpSentence, words);
        QFETCH(int, target);
        QFETCH(int, result);
        QFETCH(bool, dropped);
        QFETCH(QStringList, after);
        QFETCH(QStringList, known);
        WRomanceSymboliser s;
        s.useOwnRuleWords(true);
        // Needed by the row with "se" after "não"; the rows are given no other rule word.
        s.setRuleWord("ISYM_PT_NAO", QString::fromUtf8("não"));
        if (known != QStringList{"*"})
            s.setKnownCodes(known);
        WCmlCS sentence;
        build(sentence, words, WCml::Portuguese);
        auto* map = dynamic_cast<WCmlCMap*>(sentence.elements().at(target));
        // Null at the start, as in the Italian test, so "kept" has to be stated by the filter.
        WCmlCMap* verdict = nullptr;
        int state = 5;
        const int got = s.cmapModifiedPortuguese({target}, sentence.elements(), map, &verdict, &state);
        QCOMPARE(got, result);
        QCOMPARE(verdict == nullptr, dropped);
        QCOMPARE(state, 5);
        QCOMPARE(summary(sentence, target), after);
        if (!map->concepts().isEmpty()) {
            WCmlCMap copy(*map);
            // The same condition as for Italian: code 2 and a "3P" that is still there after
            // filtering. None of the rows uses "gelado", for which the Portuguese function answers
            // true without that condition.
            QCOMPARE(s.duplicateCMapPortuguese({target}, sentence.elements(), map, &copy, got),
                     got == 2 && map->concepts().at(0).tags().contains("3P"));
        }
    }

    // "gelado" also offers the ice cream, whatever the code asked; the word
    // in capitals does not.
    void portugueseGelado_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("added");
        // Codes 0 and 2 are both tried, and the reading has no "3P", so the person rule cannot be
        // what adds the second meaning.
        QTest::newRow("gelado, code 0") << "gelado" << 0 << true;
        QTest::newRow("gelado, code 2") << "gelado" << 2 << true;
        QTest::newRow("Gelado") << "Gelado" << 0 << false;
    }
    void portugueseGelado()
    {
        QFETCH(QString, text);
        QFETCH(int, code);
        QFETCH(bool, added);
        WRomanceSymboliser s;
        WCmlCS sentence;
        // The base word is "gelado" in every row and only the text varies, so the row with the
        // capital shows that the text is what gets compared, case included.
        build(sentence, {{text, {{"40360100050000000", "ADJSG", "gelado", {"Sg"}}}}}, WCml::Portuguese);
        auto* map = dynamic_cast<WCmlCMap*>(sentence.elements().at(0));
        // The duplicate function writes the second meaning into this copy, so it starts out equal
        // to the word in the sentence.
        WCmlCMap copy(*map);
        QCOMPARE(s.duplicateCMapPortuguese({0}, sentence.elements(), map, &copy, code), added);
        // The copy has the noun's code in place of the adjective's and keeps the tag "Sg". The
        // original must still have its own code, otherwise the first meaning would be lost instead
        // of joined by a second.
        if (added) {
            QCOMPARE(copy.concepts().at(0).conceptCode(), QString("30400400270000000"));
            QCOMPARE(copy.concepts().at(0).tags(), QStringList{"Sg"});
            QCOMPARE(map->concepts().at(0).conceptCode(), QString("40360100050000000"));
        }
    }
};

// As the class is declared in this source file, its moc output is included after it.
PARLANCE_TEST(tst_RomancePostFilters)
#include "tst_RomancePostFilters.moc"
