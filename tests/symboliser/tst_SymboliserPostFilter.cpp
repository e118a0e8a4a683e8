/*
 * Builds small CML sentences by hand, lets the symboliser filter, edit or walk them, and compares
 * the outcome in a compact text form. The helpers word(), alternative() and altlist() nest into
 * one another to make the input, and texts() turns the resulting element list back into a string
 * such as "[a*|b*] c". The edit and navigation tests name a word by a path of indices that goes
 * down through alternative lists and links. Each test function makes its own symboliser and
 * sentence, so no state passes from one data row to the next.
 */
#include "WTestRegistry.h"

#include <QTest>

#include "WCmlAltList.h"
#include "WCmlBR.h"
#include "WCmlCAlt.h"
#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlLink.h"
#include "WFixtureSymboliser.h"

// The post-filter walk over a finished sentence, its edit primitives and
// navigation, and the singular removal tests.
class tst_SymboliserPostFilter : public QObject
{
    Q_OBJECT

private:
    // Makes a word on the heap; no test deletes it, each hands it on to an element list. Without a
    // code the word gets no concept at all, so tags, pos and language then have no effect. That is
    // how the tests get a bare word that texts() shows without a star.
    static WCmlCMap* word(const QString& text, const QString& code = QString(),
                          const QStringList& tags = QStringList(), const QString& pos = "NOUN",
                          WCml::Language language = WCml::English_UK)
    {
        auto* map = new WCmlCMap;
        map->setText(text);
        if (!code.isEmpty()) {
            WCmlCC cc;
            cc.setConceptCode(code);
            cc.setTags(tags);
            cc.setPos(pos);
            cc.setLanguage(language);
            map->concepts().append(cc);
        }
        return map;
    }
    static WCmlCAlt alternative(QList<WCmlContentElement*> elements, int weight)
    {
        WCmlCAlt alt;
        alt.setWeight(weight);
        for (WCmlContentElement* e : elements)
            alt.elements().append(e);
        return alt;
    }
    // Weights follow the position: the first alternative gets 0, the next 1 and so on. The first
    // one given is therefore the one with the lowest weight, which adjacentWords() counts on as
    // the preferred one.
    static WCmlAltList* altlist(QList<QList<WCmlContentElement*>> alternatives)
    {
        auto* list = new WCmlAltList;
        int w = 0;
        for (const auto& a : alternatives)
            list->alternatives().append(alternative(a, w++));
        return list;
    }
    // Renders a list recursively: alternatives as "[a|b]", the content of a link as "<a b>", a
    // word as its text with "*" behind it when it has at least one concept, and anything else,
    // such as a line break, as "#". The star lets a comparison tell a word that lost its concepts
    // from one that kept them.
    static QString texts(const WCmlContentElementList& list)
    {
        QStringList out;
        for (int i = 0; i < list.size(); ++i) {
            if (auto* al = dynamic_cast<WCmlAltList*>(list.at(i))) {
                QStringList alts;
                for (int a = 0; a < al->alternatives().size(); ++a)
                    alts << texts(al->alternatives().at(a).elements());
                out << "[" + alts.join("|") + "]";
            } else if (auto* link = dynamic_cast<WCmlLink*>(list.at(i))) {
                out << "<" + texts(link->elements()) + ">";
            } else if (auto* map = dynamic_cast<WCmlCMap*>(list.at(i))) {
                out << map->text() + (map->concepts().isEmpty() ? "" : "*");
            } else {
                out << "#";
            }
        }
        return out.join(" ");
    }
    // The two codes differ in their second digit alone, 30... against 31..., and the tests offer
    // them as the singular and the plural of one word.
    static const QString sg;
    static const QString pl;

private slots:
    // QTest runs this function first and then the test of the same name once for each row. The
    // tags column belongs to the singular reading; the plural reading carries "Pl" in all rows.
    void singularReadingGoesWhenThePluralIsOffered_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QString>("expected");
        QTest::newRow("English plural reading") << int(WCml::English_UK) << QStringList{"Pl"}
                                                << "sheep*";
        QTest::newRow("English number-ambiguous") << int(WCml::English_UK) << QStringList{"Pl", "Sg"}
                                                  << "[sheep*|sheep*]";
        // The same "Pl" that removes the singular in the first row has no effect once "bpass"
        // stands beside it.
        QTest::newRow("bpass exempts") << int(WCml::English_UK) << QStringList{"Pl", "bpass"}
                                       << "[sheep*|sheep*]";
        // No tags are needed here, whereas an English singular code without a plural tag stays.
        QTest::newRow("German always") << int(WCml::German) << QStringList{} << "sheep*";
        QTest::newRow("Turkish never") << int(WCml::Turkish) << QStringList{"Pl"}
                                       << "[sheep*|sheep*]";
    }
    // [singular | plural] with a plural-tagged singular code: the singular
    // alternative disappears and the list dissolves into the plural word.
    void singularReadingGoesWhenThePluralIsOffered()
    {
        QFETCH(int, language);
        QFETCH(QStringList, tags);
        QFETCH(QString, expected);
        WFixtureSymboliser s;
        WCmlCS cs;
        cs.elements().append(altlist({{word("sheep", sg, tags)}, {word("sheep", pl, {"Pl"})}}));
        s.postFilterSentence(WCml::Language(language), cs);
        QCOMPARE(texts(cs.elements()), expected);
        // Both words read "sheep", so the rendered text cannot tell which of them was left. The
        // concept code can, and the cast to a word shows that the alternative list itself is gone.
        if (expected == "sheep*") {
            auto* map = dynamic_cast<WCmlCMap*>(cs.elements().at(0));
            QCOMPARE(map->concepts().at(0).conceptCode(), pl);
        }
    }

    // The same singular code offered in two alternatives: the tags of its
    // last reading decide whether the singular readings go.
    void repeatedSingularIsJudgedByItsLastReading_data()
    {
        QTest::addColumn<QStringList>("firstTags");
        QTest::addColumn<QStringList>("lastTags");
        QTest::addColumn<QString>("expected");
        // Both singular alternatives go, although the first is tagged "Sg"; one plural is left and
        // the list dissolves into it. With the tags swapped, in the next row, all three
        // alternatives stay.
        QTest::newRow("last plural-tagged") << QStringList{"Sg"} << QStringList{"Pl"} << "sheep*";
        QTest::newRow("last singular-tagged") << QStringList{"Pl"} << QStringList{"Sg"}
                                              << "[sheep*|sheep*|sheep*]";
    }
    void repeatedSingularIsJudgedByItsLastReading()
    {
        QFETCH(QStringList, firstTags);
        QFETCH(QStringList, lastTags);
        QFETCH(QString, expected);
        WFixtureSymboliser s;
        WCmlCS cs;
        // The plural stands between the two singular readings, so the result cannot come from
        // looking at neighbouring alternatives alone.
        cs.elements().append(altlist({{word("sheep", sg, firstTags)},
                                      {word("sheep", pl, {"Pl"})},
                                      {word("sheep", sg, lastTags)}}));
        s.postFilterSentence(WCml::English_UK, cs);
        QCOMPARE(texts(cs.elements()), expected);
    }

    // Puts the question to shouldRemoveSingular() directly, without a sentence: do these tags, in
    // this language, let the singular reading go?
    void singularRemovalByLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<bool>("expected");
        const int en = WCml::English_UK;
        QTest::newRow("en empty") << en << QStringList{} << false;
        QTest::newRow("en NOUN Pl") << en << QStringList{"NOUN", "Pl"} << true;
        // A singular tag next to the plural one marks the form as ambiguous, and the answer turns
        // to no. The Czech, Italian, Greek and Danish pairs below show the same with their own
        // tags.
        QTest::newRow("en Pl Sg") << en << QStringList{"Pl", "Sg"} << false;
        // Tags are compared with their case: "pl" does not count as "Pl" in English.
        QTest::newRow("en lower case") << en << QStringList{"pl"} << false;
        QTest::newRow("en CA") << int(WCml::English_CA) << QStringList{"Pl"} << true;
        // German and Hungarian answer yes even with an empty tag list, where English answers no.
        QTest::newRow("de empty") << int(WCml::German) << QStringList{} << true;
        QTest::newRow("hu empty") << int(WCml::Hungarian) << QStringList{} << true;
        QTest::newRow("cz InPl") << int(WCml::Czech) << QStringList{"InPl"} << true;
        QTest::newRow("cz InPl InSg") << int(WCml::Czech) << QStringList{"InPl", "InSg"} << false;
        // Whole tags are compared, not their joined text: "PL3" counts, while the separate tags
        // "PL" and "3" do not.
        QTest::newRow("fi PL3") << int(WCml::Finnish) << QStringList{"PL3"} << true;
        QTest::newRow("fi PL 3") << int(WCml::Finnish) << QStringList{"PL", "3"} << false;
        QTest::newRow("sw PL SG/PL") << int(WCml::Swedish) << QStringList{"PL", "SG/PL"} << false;
        QTest::newRow("no PL") << int(WCml::Norwegian) << QStringList{"PL"} << true;
        // The two Norwegian language values are told apart: the same tag gives yes for Norwegian
        // and no for Norwegian_NN.
        QTest::newRow("nn PL") << int(WCml::Norwegian_NN) << QStringList{"PL"} << false;
        QTest::newRow("fr PL") << int(WCml::French) << QStringList{"PL"} << true;
        QTest::newRow("it Pl SP") << int(WCml::Italian) << QStringList{"Pl", "SP"} << false;
        QTest::newRow("gk Pl") << int(WCml::Greek) << QStringList{"Pl"} << true;
        QTest::newRow("gk PlSg") << int(WCml::Greek) << QStringList{"Pl", "PlSg"} << false;
        // Danish tags come from the kit in mixed case, like its plural tags.
        QTest::newRow("da Pl") << int(WCml::Danish) << QStringList{"Pl"} << true;
        QTest::newRow("da Pl Sg") << int(WCml::Danish) << QStringList{"Pl", "Sg"} << false;
        QTest::newRow("ro Pl") << int(WCml::Romanian) << QStringList{"Pl"} << true;
        // With no real language there is no rule to apply, so even a plural tag leaves the
        // singular in place.
        QTest::newRow("unknown") << int(WCml::UNKNOWN) << QStringList{"Pl"} << false;
        QTest::newRow("disabled") << int(WCml::DISABLED) << QStringList{"Pl"} << false;
    }
    void singularRemovalByLanguage()
    {
        QFETCH(int, language);
        QFETCH(QStringList, tags);
        QFETCH(bool, expected);
        WFixtureSymboliser s;
        QCOMPARE(s.shouldRemoveSingular(tags, WCml::Language(language)), expected);
    }

    // The walk has no first element to start from here; it must return without reading one and
    // without adding any.
    void emptySentenceEndsAtOnce()
    {
        WFixtureSymboliser s;
        WCmlCS cs;
        s.postFilterSentence(WCml::English_UK, cs);
        QCOMPARE(cs.elements().size(), 0);
    }

    void idiomTagsKeepOnlyActiveOnes()
    {
        WFixtureSymboliser s;
        WCmlCS cs;
        cs.elements().append(word("kicked", "20000000000000001", {"PastTense", "Masc", "Pl"}, "IDIOM"));
        // Turkish has no active set: its idiom tags are kept.
        cs.elements().append(word("x", "20000000000000002", {"Masc"}, "IDIOM", WCml::Turkish));
        // The sentence is filtered as English, yet the second word keeps "Masc", which the first
        // one loses. The language of the concept decides, not the one passed for the sentence. The
        // tags that stay keep their order.
        s.postFilterSentence(WCml::English_UK, cs);
        auto* first = dynamic_cast<WCmlCMap*>(cs.elements().at(0));
        QCOMPARE(first->concepts().at(0).tags(), (QStringList{"PastTense", "Pl"}));
        auto* second = dynamic_cast<WCmlCMap*>(cs.elements().at(1));
        QCOMPARE(second->concepts().at(0).tags(), QStringList{"Masc"});
    }

    void insertWrapsAWordOfTheSentence()
    {
        WFixtureSymboliser s;
        WCmlCS cs;
        cs.elements().append(word("a", sg));
        cs.elements().append(word("b"));
        // Copying the word takes its concept along, which is why "a2" shows a star below. The word
        // named third is made empty and shows none.
        WCmlCMap copy(*dynamic_cast<WCmlCMap*>(cs.elements().at(0)));
        copy.setText("a2");
        // The path {0} names a word directly in the sentence, which has no alternatives yet. The
        // word is replaced by a list holding the old word and the new one, so the sentence still
        // has two elements.
        s.insertCMap(cs.elements(), {0}, &copy);
        QCOMPARE(cs.elements().size(), 2);
        QCOMPARE(texts(cs.elements()), QString("[a*|a2*] b"));
        auto* list = dynamic_cast<WCmlAltList*>(cs.elements().at(0));
        QCOMPARE(list->alternatives().at(1).weight(), 1);
        // A word alone in an alternative gets a sibling alternative.
        WCmlCMap third;
        third.setText("a3");
        // The path reads: element 0 of the sentence, alternative 1 of that list, word 0 in it. No
        // second list is nested inside; the existing one grows by an alternative with the next
        // weight, 2.
        s.insertCMap(cs.elements(), {0, 1, 0}, &third);
        QCOMPARE(texts(cs.elements()), QString("[a*|a2*|a3] b"));
        // The pointer was fetched before the second insertion, so this also depends on the list
        // being extended in place rather than replaced.
        QCOMPARE(list->alternatives().at(2).weight(), 2);
    }

    // The rows start from "[a*|b*] c*". What removal means depends on where the word stands:
    // inside an alternative the alternative goes, directly in the sentence the word stays and
    // loses its concepts.
    void removeDissolvesTheLastAlternative_data()
    {
        QTest::addColumn<QList<int>>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("word of the sentence") << QList<int>{1} << "[a*|b*] c";
        // Taking away "a" leaves a single alternative, and a list of one is replaced by its
        // content, the plain word "b".
        QTest::newRow("one of two alternatives") << QList<int>{0, 0, 0} << "b* c*";
        QTest::newRow("path to nothing") << QList<int>{0, 5, 0} << "[a*|b*] c*";
        QTest::newRow("negative index") << QList<int>{-1} << "[a*|b*] c*";
        // Two indices stop at an alternative, which is not a word, so nothing changes, just as for
        // an index out of range.
        QTest::newRow("path ends on an alternative") << QList<int>{0, 1} << "[a*|b*] c*";
    }
    void removeDissolvesTheLastAlternative()
    {
        QFETCH(QList<int>, path);
        QFETCH(QString, expected);
        WFixtureSymboliser s;
        WCmlCS cs;
        cs.elements().append(altlist({{word("a", sg)}, {word("b", pl)}}));
        cs.elements().append(word("c", sg));
        s.removeCMap(cs.elements(), path);
        QCOMPARE(texts(cs.elements()), expected);
    }

    // Removing the last alternative must not lose the written text. The word moves up into the
    // sentence without its concepts, so the result is "a" and not "a*" or nothing.
    void removingTheOnlyAlternativeLeavesABareWord()
    {
        WFixtureSymboliser s;
        WCmlCS cs;
        cs.elements().append(altlist({{word("a", sg)}}));
        s.removeCMap(cs.elements(), {0, 0, 0});
        QCOMPARE(texts(cs.elements()), QString("a"));
    }

    // A step in an alternative list takes two indices, the alternative and the word, while a link
    // takes one. So "z" is {1, 1, 1} and "l1" is {2, 1}.
    void adjacentWords_data()
    {
        QTest::addColumn<QList<int>>("start");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("expected");
        // Sentence: w0 [x | y z] <l0 l1> w3 # w5
        QTest::newRow("first, backwards") << QList<int>{0} << -1 << "";
        // Entering the list from the left lands on the first word of the alternative with weight
        // 0, not on "y".
        QTest::newRow("into preferred alternative") << QList<int>{0} << 1 << "x";
        QTest::newRow("out of an alternative") << QList<int>{1, 0, 0} << -1 << "w0";
        // Leaving an alternative goes on behind the whole list and straight down into the link
        // that follows.
        QTest::newRow("from the list's last word") << QList<int>{1, 1, 1} << 1 << "l0";
        QTest::newRow("out of a link") << QList<int>{2, 1} << 1 << "w3";
        // Going backwards, a link is entered at its end, so the neighbour of "w3" is "l1" and not
        // "l0".
        QTest::newRow("into a link backwards") << QList<int>{3} << -1 << "l1";
        // The search does not skip over a line break: "w5" stands behind it, but the result is
        // none.
        QTest::newRow("line break hides words") << QList<int>{3} << 1 << "";
        QTest::newRow("last, forwards") << QList<int>{5} << 1 << "";
    }
    void adjacentWords()
    {
        QFETCH(QList<int>, start);
        QFETCH(int, direction);
        QFETCH(QString, expected);
        WFixtureSymboliser s;
        WCmlCS cs;
        cs.elements().append(word("w0"));
        cs.elements().append(altlist({{word("x")}, {word("y"), word("z")}}));
        auto* link = new WCmlLink;
        link->elements().append(word("l0"));
        link->elements().append(word("l1"));
        cs.elements().append(link);
        cs.elements().append(word("w3"));
        cs.elements().append(new WCmlBR);
        cs.elements().append(word("w5"));
        WCmlCMap* found = nullptr;
        QList<int> foundPath;
        s.adjacentSentenceCMap(start, cs.elements(), &found, foundPath, direction);
        QCOMPARE(found ? found->text() : QString(), expected);
        // A word that is found must come with a path leading back to the very same object, since
        // pointers are compared and not texts. When there is none, the path has to stay empty.
        if (found)
            QCOMPARE(s.elementFromIndex(cs.elements(), foundPath), static_cast<WCmlContentElement*>(found));
        else
            QVERIFY(foundPath.isEmpty());
    }

    // The sentence is "w0 [x | y]". Each path breaks off at a different place, and the answer has
    // to be null instead of an access outside a list.
    void pathsOutsideTheirListsResolveToNothing_data()
    {
        QTest::addColumn<QList<int>>("path");
        QTest::newRow("empty") << QList<int>{};
        QTest::newRow("past the end") << QList<int>{3};
        QTest::newRow("negative") << QList<int>{-1};
        QTest::newRow("below a word") << QList<int>{0, 0};
        QTest::newRow("bad alternative") << QList<int>{1, 2, 0};
        // An alternative is not itself a content element, so a path has to go one index further to
        // name anything.
        QTest::newRow("alternative only") << QList<int>{1, 0};
        QTest::newRow("past an alternative's end") << QList<int>{1, 0, 1};
    }
    void pathsOutsideTheirListsResolveToNothing()
    {
        QFETCH(QList<int>, path);
        WFixtureSymboliser s;
        WCmlCS cs;
        cs.elements().append(word("w0"));
        cs.elements().append(altlist({{word("x")}, {word("y")}}));
        QVERIFY(!s.elementFromIndex(cs.elements(), path));
    }
};

// Static members that are neither inline nor constexpr need their definition outside the class.
const QString tst_SymboliserPostFilter::sg = QStringLiteral("30000000000000042");
const QString tst_SymboliserPostFilter::pl = QStringLiteral("31000000000000042");

PARLANCE_TEST(tst_SymboliserPostFilter)
#include "tst_SymboliserPostFilter.moc"
