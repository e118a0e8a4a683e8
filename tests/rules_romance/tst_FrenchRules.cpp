/*
 * Checks the French rules by feeding them small hand-written inputs and comparing what comes back
 * as plain strings. Each _data slot fills a table and Qt Test then runs the slot of the same name
 * once per row, so a new case is a new row. Post-filter sentences are written with w() and cc(),
 * turned into concept maps by build() and read back by summary(). One symboliser, prepared in
 * initTestCase(), is shared by the slots that need the usual rule words. Slots that need a clean
 * look-up log, no rule words or a limited set of known codes create their own.
 */
#include "WTestRegistry.h"

#include <QTest>

#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlSymbol.h"
#include "WRomanceSymboliser.h"
#include "WSymboliserQualifierOptions.h"

// The French rule members called directly on hand-made readings and
// sentences: the sentence pass and its fix of a sense, the candidate and
// noun-phrase rules, every group of the post-filter and the qualifiers.
namespace {

// Holds what build() copies into one WCmlCC. The members are filled by position in cc(), so
// changing their order here means changing the braces there.
struct FrCC
{
    QString code;
    QString pos;
    QStringList tags;
    QString base;
};

// A word with no codes and a word with one code whose string is empty are different inputs: the
// first gives a map with an empty concept list, the second a map with one cleared reading. Rules
// react differently to the two, so rows must choose deliberately.
struct FrWord
{
    QString text;
    QList<FrCC> codes;
};

using FrSentence = QList<FrWord>;

// The base word comes before the tags in the parameters but after them in FrCC, so the initialiser
// swaps the two. A row without tags can then stop at the base word.
FrCC cc(const QString& code, const QString& pos, const QString& base = QString(),
        const QStringList& tags = QStringList())
{
    return FrCC{code, pos, tags, base};
}

FrWord w(const QString& text, const QList<FrCC>& codes = {})
{
    return FrWord{text, codes};
}

// Sets just the three fields the rows vary; everything else in the sense keeps its default.
WTokenizedSense sense(const QString& root, const QString& pos, const QStringList& tags = {})
{
    WTokenizedSense s;
    s.rootForm = root;
    s.partOfSpeech = pos;
    s.morphoTags = tags;
    return s;
}

WTokenizedMorpheme morpheme(const QString& text, const QList<WTokenizedSense>& senses)
{
    WTokenizedMorpheme m;
    m.text = text;
    m.senses = senses;
    return m;
}

// The text is given separately from the morphemes, so the caller must make it match their joined
// texts. The noun phrase number is left at its default and is set afterwards by the tests that
// need it.
WTokenizedWord tokenWord(const QString& text, const QList<WTokenizedMorpheme>& morphemes)
{
    WTokenizedWord word;
    word.text = text;
    word.morphemes = morphemes;
    return word;
}

// Frequently used codes.
const QString kName = "20800100740000000";   // appeler: to be called
const QString kCall = "20800100750000000";   // appeler: to call
// The three auxiliary codes differ only in their second digit. The post-filter rows show the
// choice between them: the ones starting 20 and 22 are accepted before a participle when the word
// is not tagged Fut, and the one starting 21 is accepted when it is.
const QString kAuxPast = "20310010290100000";
const QString kAuxPast2 = "22310010290100000";
const QString kAuxFuture = "21310010290100000";
// Main-verb codes, the counterpart of the auxiliary ones above. A form of être or avoir is
// accepted with one set or the other depending on the words that follow it.
const QString kEtreMain = "20230011120000000";
const QString kEtreMain2 = "22230011120000000";
const QString kAvoirMain = "20230020270000000";
// These two differ only in their first digit. The rows for ce accept the first before sont and
// reject the second before another word.
const QString kCeDem = "10010030130000000";
const QString kCePron = "50010030130000000";

} // namespace

// Lets a whole sentence be a column of a test table and be read back with QFETCH. It has to stand
// outside the unnamed namespace, at global scope, and ahead of the first use in the class below.
Q_DECLARE_METATYPE(FrSentence)

class tst_FrenchRules : public QObject
{
    Q_OBJECT

private:
    // Shared by several slots and not reset between them, so its look-up log keeps growing. A test
    // that inspects the log or changes the known codes must use a symboliser of its own.
    WRomanceSymboliser m_symboliser;

    // Makes one map per word in the same order, so a row's target index is also the index in the
    // sentence's element list.
    static void build(const FrSentence& words, WCmlCS& sentence)
    {
        for (const FrWord& word : words) {
            auto* map = new WCmlCMap;
            map->setText(word.text);
            for (const FrCC& t : word.codes) {
                WCmlCC c;
                c.setConceptCode(t.code);
                c.setPos(t.pos);
                c.setTags(t.tags);
                c.setBaseWord(t.base);
                // The rows carry no language of their own; every reading is marked French here.
                c.setLanguage(WCml::French);
                map->concepts().append(c);
            }
            sentence.elements().append(map);
        }
    }
    // One entry per word: its codes ("()" for an empty one), each with its
    // tags in brackets when it has any.
    static QStringList summary(const WCmlContentElementList& list)
    {
        QStringList out;
        for (int i = 0; i < list.size(); ++i) {
            auto* map = dynamic_cast<const WCmlCMap*>(list.at(i));
            // An element that is not a concept map is shown as a marker instead of being skipped,
            // so the entries stay aligned with the word positions and the comparison fails
            // visibly.
            if (!map) {
                out << "#";
                continue;
            }
            QStringList codes;
            for (int c = 0; c < map->concepts().size(); ++c) {
                const WCmlCC& code = map->concepts().at(c);
                // A cleared code is still a member of the list and must show up in the text. A
                // removed code leaves nothing behind, and a word with no codes at all gives an
                // empty string, so the rows can tell clearing from removal.
                QString s = code.conceptCode().isEmpty() ? QString("()") : code.conceptCode();
                if (!code.tags().isEmpty())
                    s += "[" + code.tags().join(',') + "]";
                codes << s;
            }
            out << codes.join(' ');
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        // Must be on before the rows run, otherwise the words set below are ignored and the
        // installed table is asked instead.
        m_symboliser.useOwnRuleWords(true);
        // The post-filter rows use être and à as base words. The fixSense rows use garçon, ça and
        // leçon as roots and celles-là as a surface form, so those rows depend on these entries.
        m_symboliser.setRuleWord("ISYM_FR_ETRE", QString::fromUtf8("être"));
        m_symboliser.setRuleWord("ISYM_FR_A_GRAV", QString::fromUtf8("à"));
        m_symboliser.setRuleWord("ISYM_FR_GARCON", QString::fromUtf8("garçon"));
        m_symboliser.setRuleWord("ISYM_FR_CA", QString::fromUtf8("ça"));
        m_symboliser.setRuleWord("ISYM_FR_LECON", QString::fromUtf8("leçon"));
        m_symboliser.setRuleWord("ISYM_FR_CELLESLA", QString::fromUtf8("celles-là"));
        m_symboliser.setRuleWord("ISYM_FR_CEUXLA", QString::fromUtf8("ceux-là"));
        // The one noun the shared symboliser knows. The elided article rows rely on chat being
        // found and zorglub not being found.
        m_symboliser.addConcept("chat", "30000000000000001", WCml::French);
    }

    // ------------------------------------------------------ sentence pass

    void fixSense_data()
    {
        QTest::addColumn<QString>("surface");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("pos");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QString>("newRoot");
        QTest::addColumn<QString>("newPos");

        // Columns run from the input (surface form, root, part of speech, tags) to the expected
        // root and part of speech. An empty expected root means that the reading loses its root,
        // as happens to a word typed without its diacritic.
        const QStringList none;
        QTest::newRow("garcon without its cedilla")
            << "garcon" << QString::fromUtf8("garçon") << "NOUN_SG" << none << "" << "NOUN_SG";
        // The counterpart of the row above: root and tag are the same, and only the surface
        // differs. With the cedilla typed, the root must survive.
        QTest::newRow("garçon typed right") << QString::fromUtf8("garçon")
            << QString::fromUtf8("garçon") << "NOUN_SG" << none << QString::fromUtf8("garçon")
            << "NOUN_SG";
        QTest::newRow("ca") << "ca" << QString::fromUtf8("ça") << "PRON" << none << "" << "PRON";
        // The surface starts with a capital while the root does not, so the check for a missing
        // cedilla has to ignore case.
        QTest::newRow("lecon") << "Lecon" << QString::fromUtf8("leçon") << "NOUN_SG" << none << ""
                               << "NOUN_SG";
        QTest::newRow("du") << "du" << "du" << "DET_SG" << none << "de" << "DET_SG";
        // The analyser may give des the root un or de. Both rows must end at de, the same root
        // that du receives.
        QTest::newRow("des as un") << "des" << "un" << "DET_PL" << none << "de" << "DET_PL";
        QTest::newRow("des as de") << "des" << "de" << "DET_PL" << none << "de" << "DET_PL";
        // For rien, chaque and quelque the root stays and only the part of speech changes, whether
        // it was PRON or DET_SG before.
        QTest::newRow("rien") << "rien" << "rien" << "PRON" << none << "rien" << "ADV";
        QTest::newRow("chaque") << "chaque" << "chaque" << "DET_SG" << none << "chaque" << "ADV";
        QTest::newRow("quelque") << "quelque" << "quelque" << "DET_SG" << none << "quelque"
                                 << "ADV";
        // A clitic le is turned into a determiner. With the tag PL the root becomes les and the
        // part of speech DET_PL; without it the root stays le and the part of speech becomes
        // DET_SG.
        QTest::newRow("clitic le plural") << "les" << "le" << "CLIT" << QStringList{"PL"} << "les"
                                          << "DET_PL";
        QTest::newRow("clitic le singular") << "le" << "le" << "CLIT" << QStringList{"SG"} << "le"
                                            << "DET_SG";
        // A reading that is already a determiner gets the plural root but keeps its part of
        // speech, so DET_SG stays even beside PL. Only the clitic reading is given a new one.
        QTest::newRow("determiner le plural") << "les" << "le" << "DET_SG" << QStringList{"PL"}
                                              << "les" << "DET_SG";
        // The tag is compared with its exact spelling. Pl does not count as plural, so the surface
        // les still ends with the singular root and DET_SG.
        QTest::newRow("kit plural spelling only") << "les" << "le" << "CLIT"
                                                  << QStringList{"Pl"} << "le" << "DET_SG";
        // The root il is split by gender and number: Fem with PL gives elles, Fem alone elle, PL
        // alone ils, and neither leaves il. The combined case has to be tested before the single
        // ones, or elles would come out as elle or ils.
        QTest::newRow("il feminine plural") << "elles" << "il" << "PRON"
                                            << QStringList{"Fem", "PL"} << "elles" << "PRON";
        QTest::newRow("il feminine") << "elle" << "il" << "PRON" << QStringList{"Fem"} << "elle"
                                     << "PRON";
        QTest::newRow("il plural") << "ils" << "il" << "PRON" << QStringList{"PL"} << "ils"
                                   << "PRON";
        QTest::newRow("il") << "il" << "il" << "PRON" << none << "il" << "PRON";
        // The inflected form replaces the root ce, but in lower case: Cette gives cette.
        QTest::newRow("Cette keeps its form") << "Cette" << "ce" << "DET_SG" << none << "cette"
                                              << "DET_SG";
        // For the compound demonstratives the surface form takes the place of the root celui-ci or
        // celui-là, so number and gender are not lost.
        QTest::newRow("ceux-ci") << "ceux-ci" << "celui-ci" << "PRON" << none << "ceux-ci"
                                 << "PRON";
        QTest::newRow(QString::fromUtf8("celles-là").toUtf8())
            << QString::fromUtf8("celles-là") << "celui-là" << "PRON" << none
            << QString::fromUtf8("celles-là") << "PRON";
        QTest::newRow("other word") << "maison" << "maison" << "NOUN_SG" << none << "maison"
                                    << "NOUN_SG";
    }
    void fixSense()
    {
        QFETCH(QString, surface);
        QFETCH(QString, root);
        QFETCH(QString, pos);
        QFETCH(QStringList, tags);
        QFETCH(QString, newRoot);
        QFETCH(QString, newPos);
        WTokenizedSense s = sense(root, pos, tags);
        // The sense is rewritten in place. The return value is false in every row, including those
        // that change the root, so a caller cannot use it to learn whether something was altered.
        QVERIFY(!m_symboliser.fixTokenizedSenseFrench(s, surface, "whole text", "", false));
        QCOMPARE(s.rootForm, newRoot);
        QCOMPARE(s.partOfSpeech, newPos);
        // The tags are compared with the input column: the fix reads them to choose a form but
        // must hand them on unchanged.
        QCOMPARE(s.morphoTags, tags);
    }

    // With the rule words missing, the words typed without a diacritic are
    // left alone, and an empty surface is not taken for a missing word.
    void fixSenseWithoutRuleWords()
    {
        // Own rule words are switched on and none is set, so every key gives the empty word.
        WRomanceSymboliser bare;
        bare.useOwnRuleWords(true);
        WTokenizedSense garcon = sense(QString::fromUtf8("garçon"), "NOUN_SG");
        bare.fixTokenizedSenseFrench(garcon, "garcon", "", "", false);
        QCOMPARE(garcon.rootForm, QString::fromUtf8("garçon"));
        // Here the surface and the unset rule word are both empty, so a bare comparison would find
        // them equal and clear the root. The root x has to survive.
        WTokenizedSense empty = sense("x", "NOUN_SG");
        bare.fixTokenizedSenseFrench(empty, "", "", "", false);
        QCOMPARE(empty.rootForm, QString("x"));
    }

    // The article before a noun that has no concept loses its root, so that it is not shown
    // without its noun. The emptied column says whether that is expected; before and after hold
    // punctuation attached to the same word.
    void elidedArticle_data()
    {
        QTest::addColumn<QString>("article");
        QTest::addColumn<QString>("articleRoot");
        QTest::addColumn<QString>("nounRoot");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("emptied");
        // The article depends on the noun's look-up alone: chat is in the shared table, zorglub is
        // not.
        QTest::newRow("known noun") << "l'" << "le" << "chat" << "" << "" << false;
        QTest::newRow("unknown noun") << "l'" << "le" << "zorglub" << "" << "" << true;
        QTest::newRow("capital L") << "L'" << "le" << "zorglub" << "" << "" << true;
        // The surface may be L' with a capital, but the root must be exactly le for the emptying
        // to apply. The clitic reading of this row is still expected to become DET_SG, so the
        // later fix accepts the capital root.
        QTest::newRow("capital root does not count") << "l'" << "Le" << "zorglub" << "" << "" << false;
        // Punctuation split off as morphemes of the word leaves it a word of
        // an article and its noun: the article alone is never shown for it.
        QTest::newRow("unknown noun, closing bracket") << "l'" << "le" << "zorglub" << "" << ")" << true;
        QTest::newRow("unknown noun, quotes around") << "l'" << "le" << "zorglub" << "«" << "»," << true;
        QTest::newRow("known noun, full stop") << "l'" << "le" << "chat" << "" << "." << false;
    }
    void elidedArticle()
    {
        QFETCH(QString, article);
        QFETCH(QString, articleRoot);
        QFETCH(QString, nounRoot);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(bool, emptied);
        QList<WTokenizedMorpheme> morphemes;
        if (!before.isEmpty())
            morphemes << morpheme(before, {sense(before, "PUNCT", {"Punct"})});
        // Index of the article: 0 when nothing precedes it, 1 after an opening quote. The noun is
        // at the next index, and the checks below count from here.
        const int at = morphemes.size();
        // The article gets two readings, a determiner and a clitic. Both must be emptied or both
        // kept, which the loop further down checks.
        morphemes << morpheme(article, {sense(articleRoot, "DET_SG", {"SG"}), sense(articleRoot, "CLIT", {"SG"})})
                  << morpheme(nounRoot, {sense(nounRoot, "NOUN_SG")});
        if (!after.isEmpty())
            morphemes << morpheme(after, {sense(after, "PUNCT", {"Punct"})});
        // The rule takes an iterator into the sentence list and edits what it points at, so the
        // result is read from the same list after the call.
        QList<WTokenizedSentence> sentences(1);
        sentences[0].words << tokenWord(before + article + nounRoot + after, morphemes);
        m_symboliser.dealSentenceIteratorFrench(sentences.begin(), "text");
        const WTokenizedWord& word = sentences.at(0).words.at(0);
        // The article is emptied, not removed. The number of morphemes has to stay the same, or
        // the indexes used below would point at other morphemes.
        QCOMPARE(word.morphemes.size(), morphemes.size());
        for (const WTokenizedSense& s : word.morphemes.at(at).senses)
            QCOMPARE(s.rootForm.isEmpty(), emptied);
        QCOMPARE(word.morphemes.at(at + 1).senses.at(0).rootForm, nounRoot);
        // Every reading of the article went through the fix, after the
        // emptying: an emptied clitic is no longer "le" and stays a clitic.
        QCOMPARE(word.morphemes.at(at).senses.at(1).partOfSpeech,
                 emptied ? QString("CLIT") : QString("DET_SG"));
        if (!after.isEmpty())
            QCOMPARE(word.morphemes.last().senses.at(0).rootForm, after);
    }

    void activeTags()
    {
        const QSet<QString>& tags = m_symboliser.activeTagsForFrench();
        QCOMPARE(tags.size(), 24);
        // Comparing addresses shows that a second call returns the same set and does not build a
        // new one.
        QCOMPARE(&m_symboliser.activeTagsForFrench(), &tags);
        // Pl and zz are not in the active set and are taken out; the three remaining tags keep
        // their order. As elsewhere, PL and Pl are different tags.
        QStringList list{"PL", "Pl", "Quest", "zz", "SG"};
        m_symboliser.clearUnusedTagsFrench(list);
        QCOMPARE(list, (QStringList{"PL", "Quest", "SG"}));
    }

    // ------------------------------------------------------ concept lookup

    void lookupTextCleaner()
    {
        // Underscore, tilde, backslash and hash are removed, while the star and the capital F
        // stay. The word argument is a default one because the text alone decides this result.
        QString text = "a_b~c\\d#e*F";
        m_symboliser.modifyTestForStarsFrench(text, WTokenizedWord());
        QCOMPARE(text, QString("abcde*F"));
    }

    // Each row gives the parts of speech of the whole sentence, the position of the word under
    // test and three parallel lists that describe its candidates. Entry i of words, codes and
    // roots makes candidate i, so the three lists must have equal length.
    void candidateRule_data()
    {
        QTest::addColumn<QStringList>("sentencePos");
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("roots");
        QTest::addColumn<QStringList>("expected");  // code[tags] in the order after

        // Ten words, so index 1 is the second and index 8 the last but one. Those two positions
        // give a relative pronoun qui or quoi the tag apossq; the rows at index 0 and 3 get
        // apossnq.
        QStringList ten;
        for (int i = 0; i < 10; ++i)
            ten << "NOUN_SG";
        QStringList relAt1 = ten, relAt3 = ten, relAt8 = ten, pronAt1 = ten;
        relAt1[1] = "RELPRO";
        relAt3[3] = "RELPRO";
        relAt8[8] = "RELPRO";
        pronAt1[1] = "PRON";
        QTest::newRow("qui second word") << relAt1 << 1 << QStringList{"qui"}
                                         << QStringList{"50000000000000001"} << QStringList{"qui"}
                                         << QStringList{"50000000000000001[apossq]"};
        QTest::newRow("qui inside") << relAt3 << 3 << QStringList{"qui"}
                                    << QStringList{"50000000000000001"} << QStringList{"qui"}
                                    << QStringList{"50000000000000001[apossnq]"};
        QTest::newRow("quoi before the last") << relAt8 << 8 << QStringList{"quoi"}
                                              << QStringList{"50000000000000001"}
                                              << QStringList{"quoi"}
                                              << QStringList{"50000000000000001[apossq]"};
        // The two rows from here are the limits of the tagging: que is not one of the words
        // concerned, and qui counts only when its part of speech is RELPRO.
        QTest::newRow("other word untouched") << relAt1 << 1 << QStringList{"que"}
                                              << QStringList{"50000000000000001"}
                                              << QStringList{"que"}
                                              << QStringList{"50000000000000001"};
        QTest::newRow("not a relative pronoun") << pronAt1 << 1 << QStringList{"qui"}
                                                << QStringList{"50000000000000001"}
                                                << QStringList{"qui"}
                                                << QStringList{"50000000000000001"};
        QStringList connAt0 = ten, connAt2 = ten;
        connAt0[0] = "CONN";
        connAt2[2] = "CONN";
        // Two of the four codes start with 53, one in the middle and one at the end, so that the
        // rows show both that these move to the front and in which order they arrive there.
        const QStringList four{"10000000000000001", "53000000000000002", "20000000000000003",
                               "53000000000000004"};
        // Each code of class 53 is moved to the front in turn, so the last one found ends up
        // first. From 10, 53(2), 20, 53(4) the first move gives 53(2), 10, 20, 53(4) and the
        // second 53(4), 53(2), 10, 20.
        QTest::newRow("class 53 first at the start")
            << connAt0 << 0 << QStringList{"a", "b", "c", "d"} << four
            << QStringList{"x", "x", "x", "x"}
            << QStringList{"53000000000000004", "53000000000000002", "10000000000000001",
                           "20000000000000003"};
        // A candidate whose root is quel is not moved even though its code starts with 53, so only
        // the fourth candidate goes to the front. The others keep their relative order.
        QTest::newRow("quel stays") << connAt0 << 0 << QStringList{"a", "b", "c", "d"} << four
                                    << QStringList{"x", "quel", "x", "x"}
                                    << QStringList{"53000000000000004", "10000000000000001",
                                                   "53000000000000002", "20000000000000003"};
        QTest::newRow("inside the sentence") << connAt2 << 2 << QStringList{"a", "b", "c", "d"}
                                             << four << QStringList{"x", "x", "x", "x"} << four;
        QStringList relAt0 = ten;
        relAt0[0] = "RELPRO";
        // The first candidate has the word qui but the root x, so the tagging must go by the
        // concept's word, not by the root. The second is moved ahead of it and gets no tag, as its
        // word is b.
        QTest::newRow("relative pronoun first: both rules")
            << relAt0 << 0 << QStringList{"qui", "b"}
            << QStringList{"20000000000000001", "53000000000000002"} << QStringList{"x", "x"}
            << QStringList{"53000000000000002", "20000000000000001[apossnq]"};
    }
    void candidateRule()
    {
        QFETCH(QStringList, sentencePos);
        QFETCH(int, index);
        QFETCH(QStringList, words);
        QFETCH(QStringList, codes);
        QFETCH(QStringList, roots);
        QFETCH(QStringList, expected);
        // One candidate list stands for the one word under test. The rule reorders this list and
        // changes the tags of its senses in place.
        WInternalSymboliser::CandidateLists lists(1);
        for (int i = 0; i < words.size(); ++i)
            lists[0] << WInternalSymboliser::Candidate(
                sense(roots.at(i), sentencePos.at(index)),
                WConcept(words.at(i), codes.at(i), 0, WConcept::SymbolMap(), WCml::French, false,
                         QUuid(), QUuid()));
        m_symboliser.modifyCCListFrench(lists, sentencePos, index);
        QStringList got;
        // Codes are read from the concept and tags from the sense of each pair, in list order, so
        // one string list checks both the tagging and the reordering.
        for (const auto& pair : lists.at(0)) {
            QString s = pair.second.conceptCode();
            if (!pair.first.morphoTags.isEmpty())
                s += "[" + pair.first.morphoTags.join(',') + "]";
            got << s;
        }
        QCOMPARE(got, expected);
    }

    void nounPhrase()
    {
        // A symboliser of its own, because the blocks below read its look-up log. The log is not
        // cleared between them, so the check that nothing was looked up has to stay in the first
        // block.
        WRomanceSymboliser s;
        s.addConcept("chats noirs", "31000000000000009", WCml::French);
        s.addConcept("pomme de terre", "30000000000000010", WCml::French);
        s.addConcept("avion", "30000000000000011", WCml::French);

        // One word: no look-up at all.
        {
            WTokenizedWord one = tokenWord("chat", {morpheme("chat", {sense("chat", "NOUN_SG")})});
            QList<WTokenizedWord*> words{&one};
            QStringList out;
            QVERIFY(s.parseNounPhraseFrench(words, out, WCml::French).isEmpty());
            QVERIFY(out.isEmpty());
            QVERIFY(s.lookups().isEmpty());
        }
        // A plural article and a plural noun: the article's "le" is dropped
        // from the look-up, the noun's PL is not carried into the tags.
        {
            WTokenizedWord les = tokenWord("les", {morpheme("les", {sense("le", "DET_PL", {"PL"})})});
            WTokenizedWord chats = tokenWord(
                "chats", {morpheme("chats", {sense("chats noirs", "NOUN_PL", {"Masc", "PL"})})});
            // A common phrase number marks the two words as belonging together. The value 3 itself
            // carries no weight here; the next phrase uses 1.
            les.nounPhrase = chats.nounPhrase = 3;
            QList<WTokenizedWord*> words{&les, &chats};
            QStringList out;
            const WConceptList found = s.parseNounPhraseFrench(words, out, WCml::French);
            QCOMPARE(found.size(), 1);
            // The output holds the text looked up, the part of speech, the surface text and then
            // the tags. The single PL comes from the article and Masc from the noun.
            QCOMPARE(out, (QStringList{"chats noirs", "NOUN_PL", "les chats", "PL", "Masc"}));
        }
        // Four words of which the first three are known: the fourth leaves
        // the phrase, the longer try costs one look-up more.
        {
            WTokenizedWord pomme = tokenWord("pomme", {morpheme("pomme", {sense("pomme", "NOUN_SG", {"SG"})})});
            WTokenizedWord de = tokenWord("de", {morpheme("de", {sense("de", "PREP_DE")})});
            WTokenizedWord terre = tokenWord("terre", {morpheme("terre", {sense("terre", "NOUN_SG", {"SG"})})});
            WTokenizedWord cuite = tokenWord("cuite", {morpheme("cuite", {sense("cuit", "ADJ_SG", {"SG"})})});
            pomme.nounPhrase = de.nounPhrase = terre.nounPhrase = cuite.nounPhrase = 1;
            QList<WTokenizedWord*> words{&pomme, &de, &terre, &cuite};
            // The list already holds an entry, to show where the results go: the three texts are
            // put in front of it and the tags after it. SG is added once although both pomme and
            // terre carry it.
            QStringList out{"kept"};
            QCOMPARE(s.parseNounPhraseFrench(words, out, WCml::French).size(), 1);
            QCOMPARE(out, (QStringList{"pomme de terre", "NOUN_SG", "pomme de terre", "kept", "SG"}));
            QCOMPARE(pomme.nounPhrase, 1);
            QCOMPARE(terre.nounPhrase, 1);
            // The word that did not fit is cut loose with -1, while the words of the match keep
            // the phrase number they came with.
            QCOMPARE(cuite.nounPhrase, -1);
            // The look-up is built from roots, so cuite appears as cuit. Its presence in the log
            // proves that the four-word phrase was tried before the shorter one was accepted.
            QVERIFY(s.lookups().contains("pomme de terre cuit"));
        }
        // A phrase opening with DET_SG reports NOUN_INV.
        {
            WTokenizedWord un = tokenWord("un", {morpheme("un", {sense("un", "DET_SG", {"SG"})})});
            WTokenizedWord avion = tokenWord("avion", {morpheme("avion", {sense("avion", "NOUN_SG", {"SG"})})});
            // Added only now, since avion alone is already in the table. Unlike le in the plural
            // block, un is kept in the look-up, so the full phrase needs its own entry.
            s.addConcept("un avion", "30000000000000012", WCml::French);
            QList<WTokenizedWord*> words{&un, &avion};
            QStringList out;
            QCOMPARE(s.parseNounPhraseFrench(words, out, WCml::French).size(), 1);
            QCOMPARE(out.value(1), QString("NOUN_INV"));
        }
        // The elided article is not part of the look-up.
        {
            // The root is x, yet the expected look-up contains avion. For a word with an elided
            // article the text after the apostrophe is used, not the root. Nothing matches, so the
            // log is the evidence.
            WTokenizedWord lavion = tokenWord("L'avion", {morpheme("L'avion", {sense("x", "PREP")})});
            WTokenizedWord nu = tokenWord("zz", {morpheme("zz", {sense("zz", "PREP")})});
            QList<WTokenizedWord*> words{&lavion, &nu};
            QStringList out;
            QVERIFY(s.parseNounPhraseFrench(words, out, WCml::French).isEmpty());
            QVERIFY(s.lookups().contains("avion zz"));
        }
    }

    // ------------------------------------------------------ post-filter

    void postFilter_data()
    {
        // The target is the position of the word handed to the filter, and after describes the
        // whole sentence afterwards. A result of 1 rejects the map without editing it, so such a
        // row still lists the rejected code. A result of 0 keeps the map, possibly with changed
        // codes or tags.
        QTest::addColumn<FrSentence>("words");
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("after");

        // Neutral codes for rows in which the code itself does not matter, only the part of
        // speech, base word or tags that go with it.
        const QString n = "30000000000000001";
        const QString v = "20000000000000002";
        const QString a = QString::fromUtf8("à");
        const QString etre = QString::fromUtf8("être");
        QTest::newRow("no codes") << FrSentence{w("x")} << 0 << 0 << QStringList{""};

        // 1. en before a present participle.
        QTest::newRow("en before a present participle")
            << FrSentence{w("en", {cc("70000000000000001", "PREP", "en")}),
                          w("mangeant", {cc(v, "VERB_PRP", "manger")})}
            << 0 << 1 << QStringList{"70000000000000001", v};
        // One code of en is exempt: it is the reading wanted before a present participle, so the
        // map stays. Any other code in the same place, as in the row above, is rejected.
        QTest::newRow("en of gerund kept")
            << FrSentence{w("en", {cc("70310010330000000", "PREP", "en")}),
                          w("mangeant", {cc(v, "VERB_PRP", "manger")})}
            << 0 << 0 << QStringList{"70310010330000000", v};
        // A reflexive pronoun between en and the participle is looked past, so en se levant is
        // treated like en mangeant.
        QTest::newRow("en se participle")
            << FrSentence{w("en", {cc("70000000000000001", "PREP", "en")}),
                          w("se", {cc("52000000000000003", "PC", "se")}),
                          w("levant", {cc(v, "VERB_PRP", "lever")})}
            << 0 << 1 << QStringList{"70000000000000001", "52000000000000003", v};
        // The participle may also be a later reading of the word se itself. The search therefore
        // goes through all readings of that word, not just the first.
        QTest::newRow("en se: second reading of se")
            << FrSentence{w("en", {cc("70000000000000001", "PREP", "en")}),
                          w("se", {cc("52000000000000003", "PC", "se"), cc(v, "VERB_PRP", "x")})}
            << 0 << 1 << QStringList{"70000000000000001", "52000000000000003 " + v};
        QTest::newRow("en before a noun")
            << FrSentence{w("en", {cc("70000000000000001", "PREP", "en")}),
                          w("France", {cc(n, "PROP", "France")})}
            << 0 << 0 << QStringList{"70000000000000001", n};

        // 2, 3, 4. Question words after a preposition.
        QTest::newRow("à before a question word")
            << FrSentence{w(a, {cc("70000000000000004", "PREP_A", a)}),
                          w("qui", {cc("50000000000000005", "RELPRO", "qui", {"apossnq"})})}
            << 0 << 0 << QStringList{"()", "50000000000000005[apossnq]"};
        // The pair is handled in two calls. With à as the target its code is cleared; with qui as
        // the target the pronoun gets a code that covers both words. Each call edits only its own
        // word, which is why à still has its code in this row.
        QTest::newRow("qui after à")
            << FrSentence{w(a, {cc("70000000000000004", "PREP_A", a)}),
                          w("qui", {cc("50000000000000005", "RELPRO", "qui", {"apossnq"})})}
            << 1 << 0 << QStringList{"70000000000000004", "52800100640000000[apossnq]"};
        // The tag set by the candidate rule picks the replacement: apossq gives the code starting
        // 53, apossnq the one starting 52. The tag itself is left on the reading.
        QTest::newRow("qui after à, question")
            << FrSentence{w(a, {cc("70000000000000004", "PREP_A", a)}),
                          w("qui", {cc("50000000000000005", "RELPRO", "qui", {"apossq"})})}
            << 1 << 0 << QStringList{"70000000000000004", "53800100640000000[apossq]"};
        QTest::newRow("de before quoi")
            << FrSentence{w("de", {cc("70000000000000006", "PREP_DE", "de")}),
                          w("quoi", {cc("50000000000000007", "RELPRO", "quoi", {"apossq"})})}
            << 0 << 0 << QStringList{"()", "50000000000000007[apossq]"};
        // For quoi after de the two tags again choose between two codes, 53900400780000000 for
        // apossq and 11900400780000000 for apossnq.
        QTest::newRow("quoi after de")
            << FrSentence{w("de", {cc("70000000000000006", "PREP_DE", "de")}),
                          w("quoi", {cc("50000000000000007", "RELPRO", "quoi", {"apossq"})})}
            << 1 << 0 << QStringList{"70000000000000006", "53900400780000000[apossq]"};
        QTest::newRow("quoi after de, not a question")
            << FrSentence{w("de", {cc("70000000000000006", "PREP_DE", "de")}),
                          w("quoi", {cc("50000000000000007", "RELPRO", "quoi", {"apossnq"})})}
            << 1 << 0 << QStringList{"70000000000000006", "11900400780000000[apossnq]"};
        QTest::newRow("qui after pour")
            << FrSentence{w("pour", {cc("70000000000000008", "PREP", "pour")}),
                          w("qui", {cc("50000000000000005", "RELPRO", "qui", {"apossnq"})})}
            << 1 << 0 << QStringList{"70000000000000008", "50010050090000000[apossnq]"};

        // 5. The inverted subject pronoun.
        QTest::newRow("inverted pronoun")
            << FrSentence{w("vient-il", {cc(v, "VERB_P3SG", "venir"), cc("50000000000000009", "PRON", "il", {"P3"})})}
            << 0 << 0 << QStringList{v + " 50000000000000009[P3,Quest]"};
        // The pronoun may be a clitic as well as a subject pronoun. The tag Quest is added after
        // any tags already there, which later gives the symbol its question mark.
        QTest::newRow("clitic after a verb")
            << FrSentence{w("dis-le", {cc(v, "VERB_P1P2", "dire"), cc("52000000000000010", "PC", "le")})}
            << 0 << 0 << QStringList{v + " 52000000000000010[Quest]"};
        // A pronoun alone in its map has no verb before it in the same word, so there is no
        // inversion to mark.
        QTest::newRow("one code never")
            << FrSentence{w("il", {cc("50000000000000009", "PRON", "il")})} << 0 << 0
            << QStringList{"50000000000000009"};

        // 6. est-ce que after an interrogative.
        QTest::newRow("est-ce que after lequel")
            << FrSentence{w("lequel", {cc("53000000000000011", "RELPRO", "lequel")}),
                          w("est-ce que", {cc("53000000000000012", "CONJQUE", "est-ce que", {"Estceque"})})}
            << 1 << 1 << QStringList{"53000000000000011", "53000000000000012[Estceque]"};
        // An adverb counts as an interrogative through its tag AdvInt; lequel in the row above
        // counts through its base word and the part of speech RELPRO. Either one makes the
        // following est-ce que superfluous.
        QTest::newRow("est-ce que after an interrogative adverb")
            << FrSentence{w("quand", {cc("53000000000000013", "CONN", "quand", {"AdvInt"})}),
                          w("est-ce que", {cc("53000000000000012", "CONJQUE", "est-ce que", {"Estceque"})})}
            << 1 << 1 << QStringList{"53000000000000013[AdvInt]", "53000000000000012[Estceque]"};
        // The same word and code as two rows above, but tagged PRON. The part of speech is needed
        // as well as the word, so est-ce que is kept.
        QTest::newRow("est-ce que after lequel of another part of speech")
            << FrSentence{w("lequel", {cc("53000000000000011", "PRON", "lequel")}),
                          w("est-ce que", {cc("53000000000000012", "CONJQUE", "est-ce que", {"Estceque"})})}
            << 1 << 0 << QStringList{"53000000000000011", "53000000000000012[Estceque]"};

        // 7. appeler after its subject.
        QTest::newRow("appelle after il: name reading dropped")
            << FrSentence{w("il", {cc("50000000000000009", "PRON", "il", {"P3"})}),
                          w("appelle", {cc(kName, "VERB_P3SG", "appeler", {"P3", "SG"})})}
            << 1 << 1 << QStringList{"50000000000000009[P3]", kName + "[P3,SG]"};
        // With a subject that still has a code, the calling reading is the right one. The row
        // above shows the other half of the choice, where the name reading is rejected.
        QTest::newRow("appelle after il: calling reading kept")
            << FrSentence{w("il", {cc("50000000000000009", "PRON", "il", {"P3"})}),
                          w("appelle", {cc(kCall, "VERB_P3SG", "appeler", {"P3", "SG"})})}
            << 1 << 0 << QStringList{"50000000000000009[P3]", kCall + "[P3,SG]"};
        // A cleared code on the subject reverses the choice: now kCall is rejected. The state of
        // the pronoun decides, so the order in which words are filtered matters to this rule.
        QTest::newRow("appelle after an emptied il: only the name")
            << FrSentence{w("il", {cc("", "PRON", "il", {"P3"})}),
                          w("appelle", {cc(kCall, "VERB_P3SG", "appeler", {"P3", "SG"})})}
            << 1 << 1 << QStringList{"()[P3]", kCall + "[P3,SG]"};
        // The word directly before the verb is ne, so the rule has to step back one further to
        // find nous. Its code is empty and its person and number agree with the verb, hence the
        // calling reading is rejected.
        QTest::newRow("nous ne appelons: subject before ne")
            << FrSentence{w("nous", {cc("", "PRON_P1P2", "nous", {"P1", "PL"})}),
                          w("ne", {cc("", "NEG", "ne")}),
                          w("appelons", {cc(kCall, "VERB_P1P2", "appeler", {"P1", "PL"})})}
            << 2 << 1 << QStringList{"()[P1,PL]", "()", kCall + "[P1,PL]"};
        // Number does not agree here, PL against SG, yet the name reading is still rejected after
        // the pronoun.
        QTest::newRow("nous with a singular verb: pronoun line")
            << FrSentence{w("nous", {cc("50000000000000014", "PRON_P1P2", "nous", {"P1", "PL"})}),
                          w("appelle", {cc(kName, "VERB_P1P2", "appeler", {"P1", "SG"})})}
            << 1 << 1 << QStringList{"50000000000000014[P1,PL]", kName + "[P1,SG]"};
        // The auxiliary before the participle decides: after avoir the name reading is rejected,
        // after être, in the next row, the calling reading.
        QTest::newRow("appelé after avoir")
            << FrSentence{w("a", {cc(kAvoirMain, "VAUX_P3SG", "avoir")}),
                          w("appelé", {cc(kName, "PAP_SG", "appeler")})}
            << 1 << 1 << QStringList{kAvoirMain, kName};
        QTest::newRow("appelé after être")
            << FrSentence{w("est", {cc(kEtreMain, "VAUX_P3SG", etre)}),
                          w("appelé", {cc(kCall, "PAP_SG", "appeler")})}
            << 1 << 1 << QStringList{kEtreMain, kCall};

        // 8. A pronoun repeating the subject's person.
        QTest::newRow("reflexive after a noun: emptied")
            << FrSentence{w("Pierre", {cc(n, "NOUN_SG", "Pierre")}),
                          w("se", {cc("52000000000000003", "PC", "se", {"P3", "Refl"})})}
            << 1 << 0 << QStringList{n, "()[P3,Refl]"};
        // With two readings the first is taken out of the list. With one, as in the row above, the
        // code is cleared instead, so the word keeps an entry. In both cases the result is 0,
        // because the map itself stays.
        QTest::newRow("reflexive after a noun: first code removed")
            << FrSentence{w("Pierre", {cc(n, "NOUN_SG", "Pierre")}),
                          w("se", {cc("52000000000000003", "PC", "se", {"P3", "Refl"}),
                                   cc("52000000000000015", "PC", "se", {"P3", "Refl"})})}
            << 1 << 0 << QStringList{n, "52000000000000015[P3,Refl]"};
        // After a noun only a reflexive pronoun is taken as repeating the subject. The next row
        // has the same le after il, where sharing the third person is enough to clear it.
        QTest::newRow("non-reflexive after a noun: kept")
            << FrSentence{w("Pierre", {cc(n, "NOUN_SG", "Pierre")}),
                          w("le", {cc("52000000000000010", "PC", "le", {"P3"})})}
            << 1 << 0 << QStringList{n, "52000000000000010[P3]"};
        QTest::newRow("non-reflexive after a third-person pronoun: emptied")
            << FrSentence{w("il", {cc("50000000000000009", "PRON", "il", {"P3"})}),
                          w("le", {cc("52000000000000010", "PC", "le", {"P3"})})}
            << 1 << 0 << QStringList{"50000000000000009[P3]", "()[P3]"};
        QTest::newRow("me after je")
            << FrSentence{w("je", {cc("50000000000000016", "PRON_P1P2", "je", {"P1"})}),
                          w("me", {cc("52000000000000017", "PC", "me", {"P1"})})}
            << 1 << 0 << QStringList{"50000000000000016[P1]", "()[P1]"};
        // The person tags differ, P2 against P1, so me is a real object here and keeps its code.
        // In the row above both are P1.
        QTest::newRow("me after tu")
            << FrSentence{w("tu", {cc("50000000000000018", "PRON_P1P2", "tu", {"P2"})}),
                          w("me", {cc("52000000000000017", "PC", "me", {"P1"})})}
            << 1 << 0 << QStringList{"50000000000000018[P2]", "52000000000000017[P1]"};
        // Neither of these two rows has a reading to compare with. The text decides: after est-ce
        // que the pronoun is kept, after another word without codes it is cleared.
        QTest::newRow("after est-ce que without codes")
            << FrSentence{w("est-ce que"), w("me", {cc("52000000000000017", "PC", "me", {"P1"})})}
            << 1 << 0 << QStringList{"", "52000000000000017[P1]"};
        QTest::newRow("after another word without codes")
            << FrSentence{w("zz"), w("me", {cc("52000000000000017", "PC", "me", {"P1"})})}
            << 1 << 0 << QStringList{"", "()[P1]"};

        // 9. Pronoun and appeler in one map.
        QTest::newRow("empty pronoun and name kept")
            << FrSentence{w("m'appelle", {cc("", "PC", "me"), cc(kName, "VERB_P1P2", "appeler")})}
            << 0 << 0 << QStringList{"() " + kName};
        // The same choice as for appeler after a separate subject, but with pronoun and verb in
        // one map: a pronoun that still has its code rules out the name reading, an empty one
        // allows it.
        QTest::newRow("pronoun and name dropped")
            << FrSentence{w("m'appelle", {cc("52000000000000017", "PC", "me"), cc(kName, "VERB_P1P2", "appeler")})}
            << 0 << 1 << QStringList{"52000000000000017 " + kName};

        // 10. Auxiliaries.
        QTest::newRow("avoir before a participle keeps the auxiliary")
            << FrSentence{w("a", {cc(kAuxPast, "VAUX_P3SG", "avoir", {"P3", "SG"})}),
                          w("mangé", {cc(v, "PAP_SG", "manger")})}
            << 0 << 0 << QStringList{kAuxPast, v};
        // Before a participle avoir is an auxiliary, so the main-verb code is rejected. The row
        // above shows the accepted code losing its tags P3 and SG.
        QTest::newRow("avoir before a participle drops the main verb")
            << FrSentence{w("a", {cc(kAvoirMain, "VAUX_P3SG", "avoir")}),
                          w("mangé", {cc(v, "PAP_SG", "manger")})}
            << 0 << 1 << QStringList{kAvoirMain, v};
        // Cond is the exception to the clearing of tags: the conditional has a qualifier of its
        // own, and the tag is needed to draw it.
        QTest::newRow("conditional auxiliary keeps its tags")
            << FrSentence{w("aurait", {cc(kAuxPast2, "VAUX_P3SG", "avoir", {"Cond"})}),
                          w("mangé", {cc(v, "PAP_SG", "manger")})}
            << 0 << 0 << QStringList{kAuxPast2 + "[Cond]", v};
        QTest::newRow("future auxiliary")
            << FrSentence{w("aura", {cc(kAuxFuture, "VAUX_P3SG", "avoir", {"Fut"})}),
                          w("mangé", {cc(v, "PAP_SG", "manger")})}
            << 0 << 0 << QStringList{kAuxFuture, v};
        // The tag Fut asks for the future code, so the past one is rejected. As the map is
        // rejected and not edited, its tag is still there in the result.
        QTest::newRow("future auxiliary, past code")
            << FrSentence{w("aura", {cc(kAuxPast, "VAUX_P3SG", "avoir", {"Fut"})}),
                          w("mangé", {cc(v, "PAP_SG", "manger")})}
            << 0 << 1 << QStringList{kAuxPast + "[Fut]", v};
        // A pronoun between the auxiliary and the participle is looked past, so a lui dit is
        // judged like a dit.
        QTest::newRow("avoir, pronoun, participle")
            << FrSentence{w("a", {cc(kAuxPast, "VAUX_P3SG", "avoir")}),
                          w("lui", {cc("52000000000000019", "PRON", "lui")}),
                          w("dit", {cc(v, "PAP_SG", "dire")})}
            << 0 << 0 << QStringList{kAuxPast, "52000000000000019", v};
        // With no participle after it avoir is the main verb, and the choice of codes turns round:
        // this row keeps the main verb and the next rejects the auxiliary.
        QTest::newRow("avoir before a noun keeps the main verb")
            << FrSentence{w("a", {cc(kAvoirMain, "VAUX_P3SG", "avoir")}),
                          w("faim", {cc(n, "NOUN_SG", "faim")})}
            << 0 << 0 << QStringList{kAvoirMain, n};
        QTest::newRow("avoir before a noun drops the auxiliary")
            << FrSentence{w("a", {cc(kAuxPast, "VAUX_P3SG", "avoir")}),
                          w("faim", {cc(n, "NOUN_SG", "faim")})}
            << 0 << 1 << QStringList{kAuxPast, n};
        QTest::newRow("être at the end: main verb kept")
            << FrSentence{w("est", {cc(kEtreMain2, "VAUX_P3SG", etre)})} << 0 << 0
            << QStringList{kEtreMain2};
        // At the end of the sentence être can only be the main verb, so its auxiliary code is
        // rejected. The next row shows that avoir in the same place is left alone.
        QTest::newRow("être at the end: auxiliary dropped")
            << FrSentence{w("est", {cc(kAuxPast, "VAUX_P3SG", etre)})} << 0 << 1
            << QStringList{kAuxPast};
        QTest::newRow("avoir at the end keeps all")
            << FrSentence{w("a", {cc(kAuxPast, "VAUX_P3SG", "avoir")})} << 0 << 0
            << QStringList{kAuxPast};
        // The adverb pas is stepped over to reach the participle, so the main-verb code is
        // rejected just as in a mangé.
        QTest::newRow("n'a pas mangé")
            << FrSentence{w("il", {cc("50000000000000009", "PRON", "il", {"P3"})}),
                          w("n'a", {cc(kAvoirMain, "VAUX_P3SG", "avoir")}),
                          w("pas", {cc("40000000000000020", "ADV", "pas")}),
                          w("mangé", {cc(v, "PAP_SG", "manger")})}
            << 1 << 1 << QStringList{"50000000000000009[P3]", kAvoirMain, "40000000000000020", v};
        // Here pas is tagged as a noun and is not stepped over. It is then the word after avoir,
        // and before a noun the main-verb code is the one kept.
        QTest::newRow("ne a pas that is no adverb")
            << FrSentence{w("ne", {cc("", "NEG", "ne")}),
                          w("a", {cc(kAvoirMain, "VAUX_P3SG", "avoir")}),
                          w("pas", {cc(n, "NOUN_SG", "pas")}),
                          w("mangé", {cc(v, "PAP_SG", "manger")})}
            << 1 << 0 << QStringList{"()", kAvoirMain, n, v};

        // 11. An inverted auxiliary and pronoun in one map.
        QTest::newRow("a-t-il mangé")
            << FrSentence{w("a-t-il", {cc(kAuxPast, "VAUX_P3SG", "avoir", {"P3"}),
                                       cc("50000000000000009", "PRON", "il", {"P3"})}),
                          w("mangé", {cc(v, "VERB_P3SG", "manger")})}
            << 0 << 0 << QStringList{kAuxPast + " 50000000000000009[P3,Quest]", v};

        // 12. ce before sont.
        QTest::newRow("ce before sont keeps the demonstrative")
            << FrSentence{w("ce", {cc(kCeDem, "PRON", "ce")}), w("sont", {cc(v, "VAUX_P3PL", etre)})}
            << 0 << 0 << QStringList{kCeDem, v};
        // Before sont only the demonstrative code passes; this row has the same word and part of
        // speech with another code.
        QTest::newRow("ce before sont drops another reading")
            << FrSentence{w("ce", {cc("50000000000000021", "PRON", "ce")}), w("sont", {cc(v, "VAUX_P3PL", etre)})}
            << 0 << 1 << QStringList{"50000000000000021", v};
        // Before a word other than sont the test is on a different code: kCePron is rejected. With
        // no following word, as in the last row, neither test applies.
        QTest::newRow("ce before another word drops the demonstrative")
            << FrSentence{w("ce", {cc(kCePron, "PRON", "ce")}), w("livre", {cc(n, "NOUN_SG", "livre")})}
            << 0 << 1 << QStringList{kCePron, n};
        QTest::newRow("ce at the end keeps all")
            << FrSentence{w("ce", {cc(kCePron, "PRON", "ce")})} << 0 << 0 << QStringList{kCePron};
    }
    void postFilter()
    {
        QFETCH(FrSentence, words);
        QFETCH(int, target);
        QFETCH(int, result);
        QFETCH(QStringList, after);
        WCmlCS sentence;
        build(words, sentence);
        auto* map = dynamic_cast<WCmlCMap*>(sentence.elements().at(target));
        // Stops the row here if the target is not a concept map, before the pointer is handed to
        // the filter.
        QVERIFY(map);
        // Starts as an address that no map can have, so the check below proves that the filter
        // wrote the verdict in both cases: null on rejection, the map itself otherwise. The
        // address is only compared and must not be read through.
        WCmlCMap* verdict = reinterpret_cast<WCmlCMap*>(0x1);
        // An arbitrary value that has to come back unchanged, which shows that the French filter
        // leaves the state alone.
        int state = 7;
        const int got = m_symboliser.cmapModifiedFrench({target}, sentence.elements(), map,
                                                        &verdict, &state);
        QCOMPARE(got, result);
        QCOMPARE(verdict, result == 1 ? nullptr : map);
        QCOMPARE(state, 7);
        // The whole sentence is compared, not just the target, so a rule that edits a neighbouring
        // word by mistake fails the row.
        QCOMPARE(summary(sentence.elements()), after);
        // The French rules treat no map as a duplicate of itself, whatever the filter answered
        // before.
        QVERIFY(!m_symboliser.duplicateCMapFrench({target}, sentence.elements(), map, map, got));
    }

    // Without the rule words (no string table), a word whose base word is
    // empty is taken for neither être nor à.
    void postFilterWithoutRuleWords()
    {
        WRomanceSymboliser bare;
        bare.useOwnRuleWords(true);
        WCmlCS sentence;
        // The base word and the unset rule word for être are both empty. If they were taken as
        // equal, the auxiliary code with no participle after it would be rejected and the result
        // would be 1.
        build({w("", {cc(kAuxPast, "VAUX_P3SG", "")}), w("y", {cc("52000000000000022", "PC", "y")})},
              sentence);
        auto* map = dynamic_cast<WCmlCMap*>(sentence.elements().at(0));
        WCmlCMap* verdict = nullptr;
        // The state pointer may be null, as here and in the next test.
        QCOMPARE(bare.cmapModifiedFrench({0}, sentence.elements(), map, &verdict, nullptr), 0);
        QCOMPARE(summary(sentence.elements()), (QStringList{kAuxPast, "52000000000000022"}));
    }

    // Rules that keep or set fixed concept codes leave a word alone when the
    // database holds none of those codes: "est" at the end of a sentence is
    // not stripped to its noun reading (East), "été" after "a" keeps its
    // verb reading (not summer).
    void fixedCodesAbsentFromTheDatabase_data()
    {
        QTest::addColumn<FrSentence>("words");
        QTest::addColumn<int>("target");
        // An empty list in this column means that the database holds none of the codes, not that
        // there is no limit.
        QTest::addColumn<QStringList>("known");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("after");
        const QString v = "20000000000000002";
        const QString n = "30000000000000001";
        const QString etre = QString::fromUtf8("être");
        const QStringList none;
        QTest::newRow("être at the end")
            << FrSentence{w("est", {cc(v, "VAUX_P3SG", etre, {"P3"})})} << 0 << none << 0
            << QStringList{v + "[P3]"};
        // The same word as in the row above. As soon as one of the main-verb codes is held, the
        // rule applies again and rejects the reading, which is not that code.
        QTest::newRow("être at the end, main codes held")
            << FrSentence{w("est", {cc(v, "VAUX_P3SG", etre, {"P3"})})} << 0
            << QStringList{kEtreMain} << 1 << QStringList{v + "[P3]"};
        // Both words share an ordinary verb code. With the auxiliary codes absent neither word is
        // touched, and the tags, which are cleared when the rule applies, also stay.
        QTest::newRow("avoir before a participle")
            << FrSentence{w("a", {cc(v, "VAUX_P3SG", "avoir", {"P3"})}),
                          w(QString::fromUtf8("été"), {cc(v, "PAP_INV", etre, {"<PaPrt>"})})}
            << 0 << none << 0 << QStringList{v + "[P3]", v + "[<PaPrt>]"};
        QTest::newRow("avoir before a noun")
            << FrSentence{w("a", {cc(v, "VAUX_P3SG", "avoir")}), w("faim", {cc(n, "NOUN_SG", "faim")})}
            << 0 << none << 0 << QStringList{v, n};
        QTest::newRow("ce before sont")
            << FrSentence{w("ce", {cc("50000000000000021", "PRON", "ce")}), w("sont", {cc(v, "VAUX_P3PL", etre)})}
            << 0 << none << 0 << QStringList{"50000000000000021", v};
        // In the post-filter rows this reading is replaced by 53900400780000000. That code is not
        // held here, so the original one must remain.
        QTest::newRow("quoi after de")
            << FrSentence{w("de", {cc("70000000000000006", "PREP_DE", "de")}),
                          w("quoi", {cc("50000000000000007", "RELPRO", "quoi", {"apossq"})})}
            << 1 << none << 0 << QStringList{"70000000000000006", "50000000000000007[apossq]"};
        QTest::newRow("appelle after il")
            << FrSentence{w("il", {cc("50000000000000009", "PRON", "il", {"P3"})}),
                          w("appelle", {cc(kCall, "VERB_P3SG", "appeler", {"P3", "SG"})})}
            << 1 << none << 0 << QStringList{"50000000000000009[P3]", kCall + "[P3,SG]"};
    }
    void fixedCodesAbsentFromTheDatabase()
    {
        QFETCH(FrSentence, words);
        QFETCH(int, target);
        QFETCH(QStringList, known);
        QFETCH(int, result);
        QFETCH(QStringList, after);
        // Created for each row, because a limit on the known codes cannot be lifted again once it
        // is set.
        WRomanceSymboliser s;
        s.useOwnRuleWords(true);
        s.setRuleWord("ISYM_FR_ETRE", QString::fromUtf8("être"));
        s.setKnownCodes(known);
        WCmlCS sentence;
        build(words, sentence);
        auto* map = dynamic_cast<WCmlCMap*>(sentence.elements().at(target));
        WCmlCMap* verdict = nullptr;
        QCOMPARE(s.cmapModifiedFrench({target}, sentence.elements(), map, &verdict, nullptr), result);
        QCOMPARE(summary(sentence.elements()), after);
    }

    // ------------------------------------------------------ qualifiers

    void qualifiers_data()
    {
        // Each row gives one reading and the picture expected in two places on the symbol. The
        // plural and the question mark use topright, the tenses use top, and an empty string means
        // that nothing is placed there.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("pos");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QString>("topright");
        QTest::addColumn<QString>("top");
        // These paths are compared character for character, including the backslashes, so they
        // must change together with the strings the rule uses.
        const QString plural = "qualifiers\\ppavix\\p\\plural.emf";
        const QString question = "graphics\\pellix pavix\\q\\question.emf";
        const QString past = "qualifiers\\ppavix\\p\\past tense.emf";
        const QString future = "qualifiers\\ppavix\\f\\future.emf";
        const QString cond = "qualifiers\\ppavix\\c\\condtional qualifier.emf";
        QTest::newRow("plural noun") << "30000000000000001" << "NOUN_PL" << QStringList{"PL"}
                                     << plural << "";
        // A noun code starting with 31 gets no plural mark even though the reading is tagged PL,
        // while the same reading with 30 does.
        QTest::newRow("plural twin code") << "31000000000000001" << "NOUN_PL" << QStringList{"PL"}
                                          << "" << "";
        QTest::newRow("other spelling") << "30000000000000001" << "NOUN_PL" << QStringList{"Pl"}
                                        << "" << "";
        // Numbers take the plural mark like nouns, but a plural adjective, in the next row, does
        // not.
        QTest::newRow("number") << "30000000000000001" << "NUM" << QStringList{"PL"} << plural
                                << "";
        QTest::newRow("plural adjective") << "40000000000000001" << "ADJ_PL" << QStringList{"PL"}
                                          << "" << "";
        // Plural and question share one corner of the symbol, so only one can be shown and the
        // question mark takes precedence.
        QTest::newRow("question wins") << "30000000000000001" << "NOUN_PL"
                                       << QStringList{"PL", "Quest"} << question << "";
        QTest::newRow("passé simple") << "20000000000000001" << "VERB_P3SG"
                                      << QStringList{"PasS"} << "" << past;
        QTest::newRow("participle") << "20000000000000001" << "PAP_SG" << QStringList{"<PaPrt>"}
                                    << "" << past;
        // The tense marks also share one place. This row and the next fix the order: the
        // conditional beats the future, and the future beats the past.
        QTest::newRow("future over past") << "20000000000000001" << "VERB_P3SG"
                                          << QStringList{"IndI", "Fut"} << "" << future;
        QTest::newRow("conditional over future") << "20000000000000001" << "VERB_P3SG"
                                                 << QStringList{"Fut", "Cond"} << "" << cond;
        // A tense tag on a noun has no effect; the part of speech is checked as well as the tag.
        QTest::newRow("noun tagged future") << "30000000000000001" << "NOUN_SG"
                                            << QStringList{"Fut"} << "" << "";
    }
    void qualifiers()
    {
        QFETCH(QString, code);
        QFETCH(QString, pos);
        QFETCH(QStringList, tags);
        QFETCH(QString, topright);
        QFETCH(QString, top);
        WCmlCC c;
        c.setConceptCode(code);
        c.setPos(pos);
        c.setTags(tags);
        // The expected pictures are the same with the options off and on, so the French qualifiers
        // do not depend on them. Each pass starts with a fresh symbol, so a mark from the first
        // cannot hide a missing one in the second.
        for (bool on : {false, true}) {
            WSymboliserQualifierOptions options;
            options.setShowPlurals(on);
            options.setShowTenses(on);
            WCmlSymbol symbol;
            m_symboliser.qualifySymbolFrench(symbol, c, options);
            QCOMPARE(symbol.topright(), topright);
            QCOMPARE(symbol.top(), top);
        }
    }
};

// The test class with its Q_OBJECT macro is declared in a .cpp file, so the code that Qt's moc
// generates for it has to be included here, after the class.
PARLANCE_TEST(tst_FrenchRules)
#include "tst_FrenchRules.moc"
