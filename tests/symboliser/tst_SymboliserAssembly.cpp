/*
 * Hand-made token sequences go through a fixture symboliser, and the CML that comes out is checked
 * for its words, spans, weights and concepts. A test first adds its concepts to its own fixture,
 * since these are what the lookups find, and then usually calls assemble() and reads the result
 * through sentence(). Some tests call alternativesForWord() instead, to see the readings of one
 * word before they are placed in a sentence. Flattening is also checked on a hand-built sentence,
 * with no tokens or concepts. No fixture is shared, so the tests can run in any order.
 */
#include "WTestRegistry.h"

#include <QTest>

#include "WCml.h"
#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCAlt.h"
#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WFixtureSymboliser.h"
#include "WTokenFixture.h"

// Sentence assembly: a tokenized text becomes CML with words, units
// (noun phrases, idioms) and alternatives.
class tst_SymboliserAssembly : public QObject
{
    Q_OBJECT

private:
    using F = WTokenFixture;

    // The returned reference points into cml, so cml must stay alive while it is used. Body
    // element p must be a paragraph and s one of its sentences, because the cast result is used
    // directly. The defaults pick the first sentence of the first paragraph.
    static const WCmlContentElementList& sentence(const WCml& cml, int p = 0, int s = 0)
    {
        auto* cp = dynamic_cast<const WCmlCP*>(cml.body().elements().at(p));
        return cp->sentences().at(s).elements();
    }
    // Tells whether a list of alternatives holds another such list. The outer call passes inside
    // as false, so a list found there only has its alternatives searched; the inner call passes
    // true, so the first list met there ends the search. The recursion therefore goes no deeper
    // than one level.
    static bool hasNestedAltlist(const WCmlContentElementList& list, bool inside)
    {
        for (int i = 0; i < list.size(); ++i) {
            auto* al = dynamic_cast<const WCmlAltList*>(list.at(i));
            if (!al)
                continue;
            if (inside)
                return true;
            for (int a = 0; a < al->alternatives().size(); ++a)
                if (hasNestedAltlist(al->alternatives().at(a).elements(), true))
                    return true;
        }
        return false;
    }
    // Pads n with zeros to 15 digits behind the lead, so code(30, 1) is "30" followed by
    // "000000000000001", 17 characters in total. The lead is the part that decides which word
    // class a concept passes for, while n only keeps codes with the same lead apart.
    static QString code(int lead, int n)
    {
        return QString::number(lead) + QString::number(n).rightJustified(15, '0');
    }
    // Runs the whole assembly step with default credentials and wordlist options. The result r is
    // taken by value, so the caller's copy stays as it was. With blanks set, readings without a
    // concept are added; with recursive set, lists within lists are left as they are.
    WCml assemble(WFixtureSymboliser& s, WTokenizationResult r, bool blanks = false,
                  bool recursive = false)
    {
        WCml cml;
        s.tokenizedTextToCML(cml, r, WSymboliserCredentials(), WSymboliserWordlistOptions(),
                             blanks, recursive);
        return cml;
    }

private slots:
    // A single candidate needs no list of alternatives: the sentence element is the WCmlCMap
    // itself, which is why the cast goes straight to that type. The concept also takes over the
    // class, root and tags of the token.
    void wordWithOneConceptIsPlacedInline()
    {
        WFixtureSymboliser s;
        s.addConcept("cat", code(30, 1));
        WCml cml = assemble(s, F::result({F::word("Cat", "cat", "NOUN", {"Sg"})}));
        const WCmlContentElementList& els = sentence(cml);
        QCOMPARE(els.size(), 1);
        auto* map = dynamic_cast<WCmlCMap*>(els.at(0));
        QVERIFY(map);
        QCOMPARE(map->text(), QString("Cat"));
        QCOMPARE(map->concepts().size(), 1);
        const WCmlCC& cc = map->concepts().at(0);
        QCOMPARE(cc.conceptCode(), code(30, 1));
        QCOMPARE(cc.pos(), QString("NOUN"));
        QCOMPARE(cc.baseWord(), QString("cat"));
        QCOMPARE(cc.tags(), QStringList{"Sg"});
        QCOMPARE(cc.language(), WCml::English_UK);
        auto* cp = dynamic_cast<const WCmlCP*>(cml.body().elements().at(0));
        QCOMPARE(cp->language(), WCml::English_UK);
    }

    // Concepts of a word class the tagger rules out do not pass.
    void conceptsAreFilteredByPartOfSpeech()
    {
        WFixtureSymboliser s;
        s.addConcept("light", code(20, 1));
        s.addConcept("light", code(30, 2));
        s.addConcept("light", code(40, 3));
        WCml cml = assemble(s, F::result({F::word("light", "light", "ADJ")}));
        auto* map = dynamic_cast<WCmlCMap*>(sentence(cml).at(0));
        QVERIFY(map);
        // Of the leads 20, 30 and 40 only 40 passes for ADJ. That leaves one candidate, so the
        // word is placed inline and the cast to WCmlCMap above succeeds.
        QCOMPARE(map->concepts().size(), 1);
        QCOMPARE(map->concepts().at(0).conceptCode(), code(40, 3));
    }

    // No concept is added here, so the lookup finds nothing and the word keeps its text with an
    // empty concept list. The trailing "." becomes part of the word's own text, while the blank
    // token stays a separate element with empty text; hence two elements.
    void wordFoundNowhereIsAPlainWord()
    {
        WFixtureSymboliser s;
        WCml cml = assemble(s, F::result({F::word("zork", {F::sense("zork", "NOUN")}, "."), F::blank()}));
        const WCmlContentElementList& els = sentence(cml);
        QCOMPARE(els.size(), 2);
        auto* map = dynamic_cast<WCmlCMap*>(els.at(0));
        QVERIFY(map);
        QCOMPARE(map->text(), QString("zork."));
        QVERIFY(map->concepts().isEmpty());
        auto* blank = dynamic_cast<WCmlCMap*>(els.at(1));
        QVERIFY(blank);
        QVERIFY(blank->text().isEmpty());
    }

    // Two morphemes with 2 and 3 candidates: six alternatives, the first
    // morpheme changing fastest.
    void combinationsOfMorphemes()
    {
        WFixtureSymboliser s;
        s.addConcept("a", code(30, 1));
        s.addConcept("a", code(30, 2));
        s.addConcept("b", code(35, 1));
        s.addConcept("b", code(35, 2));
        s.addConcept("b", code(35, 3));
        // One word of two morphemes gives maps with two concepts each, one per morpheme in their
        // order, and not two separate sentence elements.
        WTokenizedWord w;
        w.text = "ab";
        WTokenizedMorpheme ma, mb;
        ma.text = "a";
        ma.senses << F::sense("a", "NOUN");
        mb.text = "b";
        mb.senses << F::sense("b", "NOUN");
        w.morphemes << ma << mb;
        const QList<WCmlCAlt> alts = s.alternativesForWord(w, {"NOUN"}, {{}}, 0, WCml::English_UK,
                                                           WSymboliserCredentials(),
                                                           WSymboliserWordlistOptions(), false);
        QCOMPARE(alts.size(), 6);
        for (int k = 0; k < 6; ++k) {
            // Weights follow the order in which the combinations are made, so the weight equals
            // the index, 0 to 5.
            QCOMPARE(alts.at(k).weight(), k);
            auto* map = dynamic_cast<WCmlCMap*>(alts.at(k).elements().at(0));
            QCOMPARE(map->concepts().size(), 2);
            // The remainder k % 2 selects the candidate of "a" and the quotient k / 2 that of "b".
            // For k = 3 this gives the second "a" and the second "b"; for k = 5, the second "a"
            // and the third "b".
            QCOMPARE(map->concepts().at(0).conceptCode(), code(30, 1 + k % 2));
            QCOMPARE(map->concepts().at(1).conceptCode(), code(35, 1 + k / 2));
        }
    }

    // A word of many ambiguous parts cannot multiply its alternatives
    // without bound.
    void combinationsAreBounded()
    {
        // Eight morphemes with four candidates each would give 4 to the power of 8, or 65536,
        // combinations if nothing stopped them.
        WFixtureSymboliser s;
        WTokenizedWord w;
        w.text = "abcdefgh";
        for (int m = 0; m < 8; ++m) {
            // The roots run from "a" to "h". Codes use m * 10 + c with c below 10, so no two
            // concepts share a code; the last one has the number 73.
            const QString root = QString(QChar('a' + m));
            for (int c = 0; c < 4; ++c)
                s.addConcept(root, code(30, m * 10 + c));
            WTokenizedMorpheme morpheme;
            morpheme.text = root;
            morpheme.senses << F::sense(root, "NOUN");
            w.morphemes << morpheme;
        }
        const QList<WCmlCAlt> alts = s.alternativesForWord(w, {"NOUN"}, {{}}, 0, WCml::English_UK,
                                                           WSymboliserCredentials(),
                                                           WSymboliserWordlistOptions(), false);
        QCOMPARE(alts.size(), WInternalSymboliser::kMaxWordCombinations);
        // Weights count up from 0, so a list cut at the limit ends with the limit less one. A
        // different last weight would mean that the cut left gaps or changed the order.
        QCOMPARE(alts.last().weight(), WInternalSymboliser::kMaxWordCombinations - 1);
    }

    // Qt Test calls this slot before the test of the same name and then runs that test once per
    // row. An unknown word already has a reading without a concept, so asking for blanks adds no
    // second one and its weights stay {0}. A known word gains one at 1000, far behind its ordinary
    // readings.
    void blankAlternativeWhenAsked_data()
    {
        QTest::addColumn<bool>("known");
        QTest::addColumn<bool>("blanks");
        QTest::addColumn<QList<int>>("weights");
        QTest::newRow("unknown word") << false << false << QList<int>{0};
        QTest::newRow("unknown word, blanks asked") << false << true << QList<int>{0};
        QTest::newRow("known word") << true << false << QList<int>{0};
        QTest::newRow("known word, blanks asked") << true << true << QList<int>{0, 1000};
    }
    void blankAlternativeWhenAsked()
    {
        QFETCH(bool, known);
        QFETCH(bool, blanks);
        QFETCH(QList<int>, weights);
        WFixtureSymboliser s;
        if (known)
            s.addConcept("dog", code(30, 7));
        const QList<WCmlCAlt> alts =
            s.alternativesForWord(F::word("dog", "dog", "NOUN"), {"NOUN"}, {{}}, 0,
                                  WCml::English_UK, WSymboliserCredentials(),
                                  WSymboliserWordlistOptions(), blanks);
        QList<int> got;
        for (const WCmlCAlt& a : alts)
            got << a.weight();
        QCOMPARE(got, weights);
        auto* last = dynamic_cast<WCmlCMap*>(alts.last().elements().at(0));
        QCOMPARE(last->text(), QString("dog"));
        // Blank means without a concept, not without text: the text is "dog" in all four rows.
        // Only a known word without blanks ends in a reading that has a concept; with blanks, the
        // last reading is the added one of weight 1000.
        QCOMPARE(last->concepts().isEmpty(), !known || blanks);
    }

    // A concept meant only for inflected forms goes when the word is its own
    // root form.
    void morphOnlyConcepts_data()
    {
        // Both concepts are stored under the root "cat", and expected is the number that survives.
        // "Cat" counts as the root form too, so a capital at the start of a sentence must not let
        // the second concept through.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("root form as written") << "cat" << 1;
        QTest::newRow("root form capitalised") << "Cat" << 1;
        QTest::newRow("inflected form") << "cats" << 2;
    }
    void morphOnlyConcepts()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        WFixtureSymboliser s;
        s.addConcept("cat", code(30, 1));
        // The last argument marks this concept as meant for inflected forms only. For "cat" it is
        // dropped and one alternative remains; for "cats" both stay.
        s.addConcept("cat", code(31, 1), WCml::English_UK, true);
        const QList<WCmlCAlt> alts = s.alternativesForWord(
            F::word(text, "cat", "NOUN"), {"NOUN"}, {{}}, 0, WCml::English_UK,
            WSymboliserCredentials(), WSymboliserWordlistOptions(), false);
        QCOMPARE(alts.size(), expected);
    }

    // Covers the span built from a phrase found as a whole: its first alternative is the phrase as
    // one unit, the second the same words read one by one. The verb lies outside the phrase and
    // stays an element of its own, so the sentence has two elements.
    void nounPhraseBecomesOneSpan()
    {
        WFixtureSymboliser s;
        s.addConcept("hot dog", code(30, 9));
        s.addConcept("hot", code(40, 1));
        s.addConcept("dog", code(30, 1));
        WTokenizedWord hot = F::word("hot", "hot", "NOUN", {"Sg"});
        WTokenizedWord dogs = F::word("dogs", "dog", "NOUN", {"Pl"});
        // Words with the same phrase index belong to one phrase. The index is set on these two
        // words only, which keeps "run" out of the span.
        hot.nounPhrase = dogs.nounPhrase = 0;
        WCml cml = assemble(s, F::result({hot, dogs, F::word("run", "run", "VPRES", {"Pres"})}));
        const WCmlContentElementList& els = sentence(cml);
        QCOMPARE(els.size(), 2);
        auto* span = dynamic_cast<WCmlAltList*>(els.at(0));
        QVERIFY(span);
        QCOMPARE(span->alternatives().size(), 2);
        const WCmlCAlt& unit = span->alternatives().at(0);
        auto* map = dynamic_cast<WCmlCMap*>(unit.elements().at(0));
        // The text keeps the words as written, "hot dogs", while the lookup and the base word use
        // the root of the last word, "hot dog". The tags of both words are joined in word order,
        // giving Sg and then Pl.
        QCOMPARE(map->text(), QString("hot dogs"));
        QCOMPARE(map->concepts().at(0).conceptCode(), code(30, 9));
        QCOMPARE(map->concepts().at(0).pos(), QString("NOUN"));
        QCOMPARE(map->concepts().at(0).baseWord(), QString("hot dog"));
        QCOMPARE(map->concepts().at(0).tags(), (QStringList{"Sg", "Pl"}));
        // The word-by-word reading holds both words.
        QCOMPARE(span->alternatives().at(1).elements().size(), 2);
        QCOMPARE(span->alternatives().at(1).weight(), 1);
        QCOMPARE(span->preferredAlternativeIndex(), 0);
    }

    // A phrase whose whole finds nothing is asked again without its first
    // word.
    void nounPhraseIsRetriedWithTheRemainder()
    {
        WFixtureSymboliser s;
        s.addConcept("ice cream", code(30, 5));
        WTokenizedWord big = F::word("big", "big", "NOUN");
        WTokenizedWord ice = F::word("ice", "ice", "NOUN");
        WTokenizedWord cream = F::word("cream", "cream", "NOUN");
        big.nounPhrase = ice.nounPhrase = cream.nounPhrase = 0;
        WCml cml = assemble(s, F::result({big, ice, cream}));
        // The fixture records its lookups in the order they were made. The search starts with the
        // full phrase, then tries "big ice" with the last word dropped, and then "ice cream" with
        // the first one dropped.
        const QStringList asked = s.lookups();
        // This check has to come first: indexOf() gives -1 for a missing entry, and the order
        // check on the next line could pass against -1.
        QVERIFY(asked.indexOf("big ice cream") >= 0);
        QVERIFY(asked.indexOf("big ice") > asked.indexOf("big ice cream"));
        QVERIFY(asked.indexOf("ice cream") > asked.indexOf("big ice"));
        const WCmlContentElementList& els = sentence(cml);
        // "big" is left over as an element of its own, and the span for "ice cream" follows it at
        // index 1.
        QCOMPARE(els.size(), 2);
        auto* span = dynamic_cast<WCmlAltList*>(els.at(1));
        QVERIFY(span);
        auto* map = dynamic_cast<WCmlCMap*>(span->alternatives().at(0).elements().at(0));
        QCOMPARE(map->text(), QString("ice cream"));
    }

    // The roots kick, the and bucket are joined with spaces to form the lookup text. The map still
    // shows the words as written, and its class is IDIOM instead of the class of one of the words.
    void idiomWithoutDictionaryFormIsLookedUpByRoots()
    {
        WFixtureSymboliser s;
        s.addConcept("kick the bucket", code(20, 3));
        WTokenizedWord kicked = F::word("kicked", "kick", "VPAST", {"PastTense"});
        WTokenizedWord the = F::word("the", "the", "DET");
        WTokenizedWord bucket = F::word("bucket", "bucket", "NOUN", {"Sg"});
        kicked.idiom = the.idiom = bucket.idiom = 0;
        WCml cml = assemble(s, F::result({kicked, the, bucket}));
        QVERIFY(s.lookups().contains("kick the bucket"));
        auto* span = dynamic_cast<WCmlAltList*>(sentence(cml).at(0));
        QVERIFY(span);
        auto* map = dynamic_cast<WCmlCMap*>(span->alternatives().at(0).elements().at(0));
        QCOMPARE(map->text(), QString("kicked the bucket"));
        QCOMPARE(map->concepts().at(0).pos(), QString("IDIOM"));
        // Only the verb's features go with the idiom.
        QCOMPARE(map->concepts().at(0).tags(), QStringList{"PastTense"});
    }

    // With blanks asked, a span holds three alternatives: the phrase as a unit, the reading
    // without a concept, and the word-by-word reading, in that order.
    void spanGetsBlankAlternativeOfWeight1000()
    {
        WFixtureSymboliser s;
        s.addConcept("hot dog", code(30, 9));
        WTokenizedWord hot = F::word("hot", "hot", "NOUN");
        WTokenizedWord dog = F::word("dog", "dog", "NOUN");
        hot.nounPhrase = dog.nounPhrase = 0;
        // Nested lists allowed: the alternatives stay as assembly made them.
        WCml cml = assemble(s, F::result({hot, dog}), true, true);
        auto* span = dynamic_cast<WCmlAltList*>(sentence(cml).at(0));
        QVERIFY(span);
        QCOMPARE(span->alternatives().size(), 3);
        // The weights are not in rising order here: 1000 stands before the 2 of the word-by-word
        // reading. Flattening would sort them and number them 0, 1, 2, so the 1000 could no longer
        // be seen.
        QCOMPARE(span->alternatives().at(1).weight(), 1000);
        QCOMPARE(span->alternatives().at(2).weight(), 2);
    }

    void nestedAlternativesAreFlattenedUnlessAllowed_data()
    {
        QTest::addColumn<bool>("recursive");
        QTest::newRow("flattened") << false;
        QTest::newRow("nested allowed") << true;
    }
    // The two concepts of "dog" make that word ambiguous, so within the word-by-word reading of
    // the phrase it becomes a list of its own. That inner list remains only when recursive is set,
    // so the expected answer is the flag itself.
    void nestedAlternativesAreFlattenedUnlessAllowed()
    {
        QFETCH(bool, recursive);
        WFixtureSymboliser s;
        s.addConcept("hot dog", code(30, 9));
        s.addConcept("dog", code(30, 1));
        s.addConcept("dog", code(31, 1));
        WTokenizedWord hot = F::word("hot", "hot", "NOUN");
        WTokenizedWord dog = F::word("dog", "dog", "NOUN");
        hot.nounPhrase = dog.nounPhrase = 0;
        WCml cml = assemble(s, F::result({hot, dog}), false, recursive);
        QCOMPARE(hasNestedAltlist(sentence(cml), false), recursive);
    }

    // A sentence's list without nested lists is put in order in place; it
    // must come out as the general flattening makes it: by weight, equal
    // weights in their order, weighted 0, 1, 2 ..., preferred marks kept,
    // every reading's words kept.
    void flatListsComeOutAsTheGeneralFlattening_data()
    {
        QTest::addColumn<QList<int>>("weights");
        QTest::addColumn<QList<bool>>("preferred");
        QTest::newRow("in order") << QList<int>{0, 1, 2} << QList<bool>{true, false, false};
        // Sorting 7, 1, 1000, 0 takes the readings in the order 3, 1, 0, 2 and numbers them 0 to
        // 3. The preferred mark stays with reading 1 and does not go to whichever reading comes
        // first.
        QTest::newRow("out of order") << QList<int>{7, 1, 1000, 0} << QList<bool>{false, true, false, false};
        // The readings come out in the order 4, 1, 3, 0, 2: the two of weight 1 and the two of
        // weight 2 keep their relative order, which an unstable sort would not ensure. The marks
        // of readings 2 and 3 end up at places 4 and 2.
        QTest::newRow("equal weights keep their order") << QList<int>{2, 1, 2, 1, 0}
                                                        << QList<bool>{false, false, true, true, false};
        // A list with one reading remains a list; its weight alone changes, from 4 to 0.
        QTest::newRow("one reading") << QList<int>{4} << QList<bool>{true};
    }
    void flatListsComeOutAsTheGeneralFlattening()
    {
        QFETCH(QList<int>, weights);
        QFETCH(QList<bool>, preferred);
        WCmlCS cs;
        auto* list = new WCmlAltList;
        for (int i = 0; i < weights.size(); ++i) {
            auto* alternative = new WCmlCAlt;
            alternative->setWeight(weights.at(i));
            alternative->setPreferred(preferred.at(i));
            // readings of one and of two words
            for (int w = 0; w <= i % 2; ++w) {
                auto* map = new WCmlCMap;
                // The text names the reading and the word, such as "w1.0" and "w1.1", so a lost,
                // swapped or misplaced word shows up when the texts are compared.
                map->setText(QStringLiteral("w%1.%2").arg(i).arg(w));
                alternative->elements().append(map);
            }
            list->alternatives().appendPointer(alternative);
        }
        // Must be taken before flattenSentenceCml() runs, because that call reorders and renumbers
        // the list itself.
        const WCmlAltList expected = list->flattenedAlternatives();
        cs.elements().append(list);
        WInternalSymboliser::flattenSentenceCml(cs);
        QCOMPARE(cs.elements().size(), 1);
        auto* flat = dynamic_cast<const WCmlAltList*>(cs.elements().at(0));
        QVERIFY(flat);
        // Sizes are compared first because a failed QCOMPARE leaves the test, so the loop below
        // cannot index past the end of the shorter list.
        QCOMPARE(flat->alternatives().size(), expected.alternatives().size());
        for (int a = 0; a < expected.alternatives().size(); ++a) {
            const WCmlCAlt& got = flat->alternatives().at(a);
            const WCmlCAlt& want = expected.alternatives().at(a);
            QCOMPARE(got.weight(), want.weight());
            QCOMPARE(got.preferred(), want.preferred());
            QCOMPARE(got.elements().size(), want.elements().size());
            QCOMPARE(got.text(), want.text());
        }
    }

    // Equal sentences and paragraphs must not be merged: two identical paragraphs of two identical
    // sentences come out as two by two.
    void everyParagraphAndSentenceIsKept()
    {
        WFixtureSymboliser s;
        WTokenizationResult r = F::result({F::word("a", "a", "DET")});
        // The sentence is doubled before the paragraph is copied, so the copy has two sentences as
        // well. In the other order the second paragraph would have only one.
        r.paragraphs.first().sentences << r.paragraphs.first().sentences.first();
        r.paragraphs << r.paragraphs.first();
        WCml cml = assemble(s, r);
        QCOMPARE(cml.body().elements().size(), 2);
        for (int p = 0; p < 2; ++p)
            QCOMPARE(dynamic_cast<const WCmlCP*>(cml.body().elements().at(p))->sentences().size(), 2);
    }
};

// The class with Q_OBJECT is defined in a source file and not in a header, so the moc output is
// included at the end, after the full class definition.
PARLANCE_TEST(tst_SymboliserAssembly)
#include "tst_SymboliserAssembly.moc"
