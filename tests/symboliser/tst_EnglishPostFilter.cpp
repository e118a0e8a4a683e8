/*
 * Checks which concept codes and tags survive the post-filter of an English sentence. A table row
 * describes the sentence as plain structs, build() turns it into a tree of CML words, and
 * summary() flattens the filtered tree into strings for comparison. The word rule runs twice per
 * row, once called directly and once through postFilterSentence(), on two separate trees so that
 * changes made by the first call can't reach the second. Two further tests cover the choice of
 * language and words nested in alternatives.
 */
#include "WTestRegistry.h"

#include <QTest>

#include <functional>

#include "WCmlAltList.h"
#include "WCmlCAlt.h"
#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WFixtureSymboliser.h"

// The English word post-filter: which words of a finished sentence lose
// their concept codes or have their tags changed, called directly and
// through the post-filter walk of an English sentence.
namespace {

// One concept code as plain data, so that a row can sit in a QTest column; build() copies the
// fields into a WCmlCC.
struct TestCC
{
    QString code;
    QString pos;
    QStringList tags;
    QString base;
    // Says just whether the code has a wordlist source. build() makes up a new QUuid for it, so no
    // row can depend on a particular wordlist.
    bool fromWordlist = false;
};

// A word may have no codes at all; it then becomes a WCmlCMap with text and an empty concept list.
struct TestWord
{
    QString text;
    QList<TestCC> codes;
};

using TestSentence = QList<TestWord>;

} // namespace

// QTest columns carry their values in a QVariant, which needs the type to be declared as a
// meta-type. The macro has to stand at global scope, so it comes after the unnamed namespace is
// closed and before the first addColumn<TestSentence>.
Q_DECLARE_METATYPE(TestSentence)

class tst_EnglishPostFilter : public QObject
{
    Q_OBJECT

private:
    // The defaults give an untagged noun with no base word and no wordlist, so a row spells out
    // little more than what its case turns on.
    static TestCC cc(const QString& code, const QString& pos = "NOUN",
                     const QStringList& tags = QStringList(), const QString& base = QString(),
                     bool fromWordlist = false)
    {
        return TestCC{code, pos, tags, base, fromWordlist};
    }
    static TestWord w(const QString& text, const QList<TestCC>& codes = {})
    {
        return TestWord{text, codes};
    }
    // Appends one element per word, in order and without clearing first. With an empty sentence
    // passed in, the index of a word in the row is also its index in sentence.elements(), and
    // wordRule() relies on that for its target.
    static void build(const TestSentence& words, WCmlCS& sentence)
    {
        for (const TestWord& word : words) {
            auto* map = new WCmlCMap;
            map->setText(word.text);
            for (const TestCC& t : word.codes) {
                WCmlCC c;
                c.setConceptCode(t.code);
                c.setPos(t.pos);
                c.setTags(t.tags);
                c.setBaseWord(t.base);
                // The codes are marked as UK English whatever language a test later passes to the
                // filter, so in everyEnglishVariant() the language argument is the single thing
                // that differs between rows.
                c.setLanguage(WCml::English_UK);
                if (t.fromWordlist)
                    c.setWordlistSource(QUuid::createUuid());
                map->concepts().append(c);
            }
            sentence.elements().append(map);
        }
    }
    // One entry per word: its codes, each with its tags in brackets.
    static QStringList summary(const WCmlContentElementList& list)
    {
        // A word with two codes gives "A[x,y] B". A word stripped of its codes still gives an
        // entry, an empty string, so the positions in the result match those in the sentence.
        QStringList out;
        for (int i = 0; i < list.size(); ++i) {
            auto* map = dynamic_cast<const WCmlCMap*>(list.at(i));
            // An element that is not a word shows as "#". No row expects that, so such an element
            // makes the comparison fail instead of being passed over.
            if (!map) {
                out << "#";
                continue;
            }
            QStringList codes;
            for (int c = 0; c < map->concepts().size(); ++c) {
                const WCmlCC& code = map->concepts().at(c);
                // A code that is still in the list but has become empty shows as "()", which tells
                // it apart from a word whose list of codes is empty.
                QString s = code.conceptCode().isEmpty() ? QString("()") : code.conceptCode();
                if (!code.tags().isEmpty())
                    s += "[" + code.tags().join(',') + "]";
                codes << s;
            }
            out << codes.join(' ');
        }
        return out;
    }

    static const QString sawCode, questionCode, exclaimCode, beCode, beCode2, beOther, willCode,
        haveTense, haveTense2, other, other2, verb;

private slots:
    void wordRule_data()
    {
        // "words" is the sentence, "target" the index of the word given to the direct call and
        // "result" what that call must return. "after" is the summary of the whole sentence once
        // the walk is done, with one string per word.
        QTest::addColumn<TestSentence>("words");
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("after");

        const QString o = other, o2 = other2;
        // QStringList{""} stands for one word without codes. An empty list would mean a sentence
        // without words and would not match.
        QTest::newRow("no concept")
            << TestSentence{w("dog")} << 0 << 0 << QStringList{""};
        QTest::newRow("sawn with the code")
            << TestSentence{w("sawn", {cc(sawCode, "VPAP")})} << 0 << 1 << QStringList{""};
        // The capital S shows that the spelling in the text need not be in lower case for the code
        // to be dropped.
        QTest::newRow("Sawed with the code")
            << TestSentence{w("Sawed", {cc(sawCode, "VPAST")})} << 0 << 1 << QStringList{""};
        // The same verb form with a different code stays, so the word alone is not enough to have
        // it stripped.
        QTest::newRow("sawed with another code")
            << TestSentence{w("sawed", {cc(o, "VPAST")})} << 0 << 0 << QStringList{o};

        // End marks on a word.
        QTest::newRow("question code on a word with ?")
            << TestSentence{w("what?", {cc(questionCode, "PRON")})} << 0 << 0 << QStringList{""};
        // The result is 0 and yet the word ends up without codes. A result of 0 therefore doesn't
        // promise an unchanged word, and "after" has to be worked out separately from "result".
        QTest::newRow("exclamation code on a word with !")
            << TestSentence{w("Stop!", {cc(exclaimCode, "INTERJ")})} << 0 << 0 << QStringList{""};
        // The last word of a question keeps its own reading.
        QTest::newRow("own single code with ?")
            << TestSentence{w("it?", {cc(o, "PRONPERS")})} << 0 << 0 << QStringList{o};
        QTest::newRow("own single code with !")
            << TestSentence{w("dog!", {cc(o)})} << 0 << 0 << QStringList{o};
        QTest::newRow("wordlist code with ? stays")
            << TestSentence{w("dog?", {cc(o, "WLWORD", {}, "dog", true)})} << 0 << 0
            << QStringList{o};
        // The question code is dropped from "what?" but kept here, where the mark is the whole
        // text and the code is its proper reading.
        QTest::newRow("lone ? untouched")
            << TestSentence{w("?", {cc(questionCode, "PUNCT")})} << 0 << 0
            << QStringList{questionCode};
        // Two codes on a word with an end mark come down to the first one, so the order in which a
        // row lists its codes matters.
        QTest::newRow("two codes with ! keep the first")
            << TestSentence{w("dog!", {cc(o), cc(o2)})} << 0 << 0 << QStringList{o};

        // Contractions.
        QTest::newRow("'m with two codes keeps the first")
            << TestSentence{w("I'm", {cc(o, "PRONPERS"), cc(o2, "VBPRES")})} << 0 << 0
            << QStringList{o};
        QTest::newRow("typographic apostrophe")
            << TestSentence{w(QString::fromUtf8("I\u2019m"), {cc(o, "PRONPERS"), cc(o2, "VBPRES")})}
            << 0 << 0 << QStringList{o};
        QTest::newRow("'M in capitals")
            << TestSentence{w("I'M", {cc(o, "PRONPERS"), cc(o2, "VBPRES")})} << 0 << 0
            << QStringList{o};
        // Here 'd leaves both codes, while "John'd" in the next row loses its second. The first
        // code is a PRONPERS in one and a PROP in the other.
        QTest::newRow("'d after a pronoun keeps both")
            << TestSentence{w("I'd", {cc(o, "PRONPERS"), cc(o2, "VHPAST")})} << 0 << 0
            << QStringList{o + " " + o2};
        QTest::newRow("'d after a noun keeps the first")
            << TestSentence{w("John'd", {cc(o, "PROP"), cc(o2, "VHPAST")})} << 0 << 0
            << QStringList{o};
        // With 's, a single code goes if it has no wordlist source. The next row has the same text
        // with a wordlist code, and there the code stays.
        QTest::newRow("'s with one code from no wordlist")
            << TestSentence{w("he's", {cc(o, "PRONPERS")})} << 0 << 0 << QStringList{""};
        QTest::newRow("'s with one wordlist code")
            << TestSentence{w("he's", {cc(o, "WLWORD", {}, "he's", true)})} << 0 << 0
            << QStringList{o};
        QTest::newRow("'re with one code")
            << TestSentence{w("they're", {cc(o, "PRONPERS")})} << 0 << 0 << QStringList{""};
        // Had 't been handled like 's and 're, this single code from no wordlist would be dropped;
        // it has to stay.
        QTest::newRow("'t is no contraction here")
            << TestSentence{w("can't", {cc(o, "VAUX")})} << 0 << 0 << QStringList{o};

        // Codes and tags of the first reading.
        QTest::newRow("39 code in the plural")
            << TestSentence{w("people", {cc("39000000000000001", "NOUN", {"Pl"})})} << 0 << 1
            << QStringList{""};
        // The code is the one from the row above. With Sg in place of Pl the result turns from 1
        // to 0 and both code and tag are kept.
        QTest::newRow("39 code in the singular")
            << TestSentence{w("person", {cc("39000000000000001", "NOUN", {"Sg"})})} << 0 << 0
            << QStringList{"39000000000000001[Sg]"};
        QTest::newRow("be in the present")
            << TestSentence{w("is", {cc(beCode, "VBPRES3", {"3P"}, "be")})} << 0 << 1
            << QStringList{""};
        // A single tag is taken out and the word is kept: [PastTense,3P] becomes [3P] and the
        // result stays 0.
        QTest::newRow("be in the past loses its past tense")
            << TestSentence{w("was", {cc(beCode2, "VBPAST", {"PastTense", "3P"}, "be")})} << 0
            << 0 << QStringList{beCode2 + "[3P]"};
        // For this code the person and number decide: 1P with Sg is stripped, while the next two
        // rows, with 2P and with Pl, keep code and tag.
        QTest::newRow("be of the other code, singular")
            << TestSentence{w("am", {cc(beOther, "VBPRES", {"1P", "Sg"}, "be")})} << 0 << 1
            << QStringList{""};
        QTest::newRow("be of the other code, second person")
            << TestSentence{w("are", {cc(beOther, "VBPRES", {"2P"}, "be")})} << 0 << 0
            << QStringList{beOther + "[2P]"};
        QTest::newRow("be of the other code, plural")
            << TestSentence{w("are", {cc(beOther, "VBPRES", {"Pl"}, "be")})} << 0 << 0
            << QStringList{beOther + "[Pl]"};
        QTest::newRow("future code gets isFut")
            << TestSentence{w("will", {cc(willCode, "VAUX", {"Pres"}, "will")})} << 0 << 0
            << QStringList{willCode + "[Pres,isFut]"};
        // The tag is appended without a look at those already there, so [isFut] becomes
        // [isFut,isFut]. Walking the same sentence twice would therefore add the tag twice.
        QTest::newRow("isFut added even when present")
            << TestSentence{w("will", {cc(willCode, "VAUX", {"isFut"}, "will")})} << 0 << 0
            << QStringList{willCode + "[isFut,isFut]"};

        // An auxiliary "have" before a verb.
        QTest::newRow("had eaten")
            << TestSentence{w("had", {cc(o, "VHPAST", {"PastTense"}, "have")}),
                            w("eaten", {cc(verb, "VPAP", {"PastPerf", "PastTense"}, "eat")})}
            << 0 << 1 << QStringList{"", verb};
        // The auxiliary is stripped and the verb loses PastPerf, but its Verb tag stays. In "had
        // eaten" the verb loses both PastPerf and PastTense.
        QTest::newRow("has a verb tagged Verb")
            << TestSentence{w("has", {cc(o, "VHPRES3", {}, "have")}),
                            w("gone", {cc(verb, "VERB", {"Verb", "PastPerf"}, "go")})}
            << 0 << 1 << QStringList{"", verb + "[Verb]"};
        // With a tense code the auxiliary is kept and the result is 0. It loses its own PastTense,
        // and the verb still loses PastPerf, so the neighbour changes although nothing is
        // stripped.
        QTest::newRow("had of a tense code")
            << TestSentence{w("had", {cc(haveTense, "VHPAST", {"PastTense"}, "have")}),
                            w("eaten", {cc(verb, "VPAP", {"PastPerf"}, "eat")})}
            << 0 << 0 << QStringList{haveTense, verb};
        QTest::newRow("have of the other tense code")
            << TestSentence{w("have", {cc(haveTense2, "VHPRES", {"1P"}, "have")}),
                            w("eaten", {cc(verb, "VPAP", {"PastPerf"}, "eat")})}
            << 0 << 0 << QStringList{haveTense2 + "[1P]", verb};
        // The negated form is not taken for the auxiliary: both words keep their codes and tags,
        // even though a past participle follows.
        QTest::newRow("hadn't eaten")
            << TestSentence{w("hadn't", {cc(o, "VHPAST", {"PastTense"}, "have")}),
                            w("eaten", {cc(verb, "VPAP", {"PastPerf"}, "eat")})}
            << 0 << 0 << QStringList{o + "[PastTense]", verb + "[PastPerf]"};
        QTest::newRow("had before a noun")
            << TestSentence{w("had", {cc(o, "VHPAST", {"PastTense"}, "have")}),
                            w("tea", {cc(o2, "NOUN", {"Sg"}, "tea")})}
            << 0 << 0 << QStringList{o + "[PastTense]", o2 + "[Sg]"};
        // No word follows the target, so there is nothing to look ahead to and the sentence must
        // come through unchanged.
        QTest::newRow("had at the end")
            << TestSentence{w("had", {cc(o, "VHPAST", {"PastTense"}, "have")})} << 0 << 0
            << QStringList{o + "[PastTense]"};
        // A word follows but its concept list is empty, so there is no first reading that could
        // make it a verb.
        QTest::newRow("had before a word without concept")
            << TestSentence{w("had", {cc(o, "VHPAST", {"PastTense"}, "have")}), w("zqx")} << 0
            << 0 << QStringList{o + "[PastTense]", ""};
    }

    // The rule on the target word, and the whole sentence after the
    // English post-filter walk: a result of 1 strips the word's codes.
    void wordRule()
    {
        QFETCH(TestSentence, words);
        QFETCH(int, target);
        QFETCH(int, result);
        QFETCH(QStringList, after);

        WFixtureSymboliser s;
        {
            // A tree of its own for the direct call, which gets the elements and the word by
            // access that may change them. The walk below starts from a newly built sentence.
            WCmlCS direct;
            build(words, direct);
            auto* word = dynamic_cast<WCmlCMap*>(direct.elements().at(target));
            // Starts as null and must still be null after the call, in every row.
            WCmlCMap* verdict = nullptr;
            int state = 0;
            QCOMPARE(s.cmapModifiedEnglish(QList<int>{target}, direct.elements(), word, &verdict,
                                           &state),
                     result);
            QVERIFY(!verdict);
        }
        // The walk covers the whole sentence and not just the target, which is why "after" also
        // has entries for the words that follow it.
        WCmlCS walked;
        build(words, walked);
        s.postFilterSentence(WCml::English_UK, walked);
        QCOMPARE(summary(walked.elements()), after);
    }

    // Every English variant uses the rule; other languages do not.
    void everyEnglishVariant_data()
    {
        // The enum travels as an int, which QTest can store without a meta-type declaration, and
        // is cast back for the call.
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("stripped");
        for (WCml::Language l : {WCml::English_AU, WCml::English_UK, WCml::English_US,
                                 WCml::English_GENERIC, WCml::English_NZ, WCml::English_CA})
            QTest::newRow(qPrintable(WCml::languageString(l))) << int(l) << true;
        // The counter-example: word, code and part of speech are the same as in the English rows,
        // but the code has to stay.
        QTest::newRow("Turkish") << int(WCml::Turkish) << false;
    }
    void everyEnglishVariant()
    {
        QFETCH(int, language);
        QFETCH(bool, stripped);
        WFixtureSymboliser s;
        WCmlCS sentence;
        build({w("sawn", {cc(sawCode, "VPAP")})}, sentence);
        s.postFilterSentence(WCml::Language(language), sentence);
        // The list has one entry in both cases, as the word itself is never removed. A null
        // QString equals an empty one, so QString() matches the entry of a stripped word.
        QCOMPARE(summary(sentence.elements()), QStringList{stripped ? QString() : sawCode});
    }

    // Inside alternatives the walk strips the reading of the word only.
    void strippedInsideAlternatives()
    {
        WFixtureSymboliser s;
        WCmlCS sentence;
        // The tree is a sentence with one list of two alternatives, each holding the word "sawn",
        // once with sawCode and once with another code.
        auto* list = new WCmlAltList;
        for (const QString& code : {sawCode, other}) {
            auto* map = new WCmlCMap;
            map->setText("sawn");
            WCmlCC c;
            c.setConceptCode(code);
            c.setPos("VPAP");
            map->concepts().append(c);
            WCmlCAlt alt;
            // The size is read before the append, so the weights are 0 and 1.
            alt.setWeight(list->alternatives().size());
            alt.elements().append(map);
            list->alternatives().append(alt);
        }
        sentence.elements().append(list);
        s.postFilterSentence(WCml::English_UK, sentence);
        QStringList codes;
        // A std::function and not auto, because the lambda has to call itself by name to go down
        // into nested alternatives. It gathers codes at whatever depth they are, so the check
        // doesn't depend on the shape of the tree after the walk.
        std::function<void(const WCmlContentElementList&)> collect =
            [&](const WCmlContentElementList& els) {
                for (int i = 0; i < els.size(); ++i) {
                    if (auto* map = dynamic_cast<const WCmlCMap*>(els.at(i))) {
                        for (int c = 0; c < map->concepts().size(); ++c)
                            codes << map->concepts().at(c).conceptCode();
                    } else if (auto* al = dynamic_cast<const WCmlAltList*>(els.at(i))) {
                        for (int a = 0; a < al->alternatives().size(); ++a)
                            collect(al->alternatives().at(a).elements());
                    }
                }
            };
        collect(sentence.elements());
        // Tests just whether the codes are present; how many alternatives or words are left is not
        // fixed here.
        QVERIFY(!codes.contains(sawCode));
        QVERIFY(codes.contains(other));
    }
};

// The digits are part of what is tested: "sawed" loses this code but keeps the one in "other".
// Changing a value here means working through the rows that use it again.
const QString tst_EnglishPostFilter::sawCode = "22230011480100000";
const QString tst_EnglishPostFilter::questionCode = "13800011470000000";
const QString tst_EnglishPostFilter::exclaimCode = "13820500640000000";
const QString tst_EnglishPostFilter::beCode = "20310010290100000";
const QString tst_EnglishPostFilter::beCode2 = "22310010290100000";
const QString tst_EnglishPostFilter::beOther = "20230020820000000";
const QString tst_EnglishPostFilter::willCode = "21310010290100000";
const QString tst_EnglishPostFilter::haveTense = "20310010290000000";
const QString tst_EnglishPostFilter::haveTense2 = "22310010290000000";
const QString tst_EnglishPostFilter::other = "30000000000000042";
const QString tst_EnglishPostFilter::other2 = "20000000000000043";
const QString tst_EnglishPostFilter::verb = "20000000000000077";

// The class with Q_OBJECT is defined in a .cpp, so the moc output has to be included below, after
// the class, or its meta-object would be missing at link time.
PARLANCE_TEST(tst_EnglishPostFilter)
#include "tst_EnglishPostFilter.moc"
