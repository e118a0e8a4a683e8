/*
 * Checks the rule helpers of the symboliser one at a time on hand-made tokens, without tokenizing
 * real text. Concepts put in with addConcept() stand for the database, and lookups() records the
 * phrases that were asked for, so a test can check the search itself as well as its result. The
 * noun-phrase parsers take pointers to words and may change those words, besides filling a string
 * list with a description of the match. Most tests use a fresh fixture per row, which keeps the
 * recorded look-ups apart.
 */
#include "WTestRegistry.h"

#include <QTest>
#include <QtConcurrent>

#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlContentElementList.h"
#include "WFixtureSymboliser.h"
#include "WTokenFixture.h"

// The language-independent rule helpers and the noun-phrase rules.
class tst_SymboliserRules : public QObject
{
    Q_OBJECT

private:
    using F = WTokenFixture;
    // The pointers lead into the caller's list, so that list must outlive them and must not grow
    // or shrink while they are in use. Changes made through them show up in the list, which the
    // Polish test below reads back.
    static QList<WTokenizedWord*> pointers(QList<WTokenizedWord>& words)
    {
        QList<WTokenizedWord*> out;
        for (WTokenizedWord& w : words)
            out << &w;
        return out;
    }

private slots:
    // The word column matters for the English rows with a contraction; the other languages get an
    // empty written form.
    void lookupRewrites_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("expected");
        QTest::newRow("German marks") << int(WCml::German) << "haus#tür" << "" << "haustür";
        QTest::newRow("German marks 2") << int(WCml::German) << "auto_bahn~" << "" << "autobahn";
        QTest::newRow("Dutch hyphen") << int(WCml::Dutch) << "kinder-" << "" << "kinder";
        // A hyphen is cut at the end of a Dutch text only; inside it belongs to the word.
        QTest::newRow("Dutch inner hyphen") << int(WCml::Dutch) << "a-b" << "" << "a-b";
        QTest::newRow("Italian underscore") << int(WCml::Italian) << "a_b" << "" << "a b";
        // The underscore becomes a space here, whereas the German row above drops it: "auto_bahn~"
        // gives "autobahn".
        QTest::newRow("Spanish") << int(WCml::Spanish) << "a_b#~" << "" << "a b";
        QTest::newRow("English underscore") << int(WCml::English_UK) << "ice_cream" << "ice" << "ice cream";
        // The text to look up is the root "have", but the written word is negated. The rewrite
        // takes the negated form instead, in lower case, so that it does not find the concept of
        // the plain verb.
        QTest::newRow("English n't") << int(WCml::English_UK) << "have" << "Haven't" << "haven't";
        QTest::newRow("English cannot") << int(WCml::English_UK) << "can" << "Cannot" << "cannot";
    }
    void lookupRewrites()
    {
        QFETCH(int, language);
        QFETCH(QString, text);
        QFETCH(QString, word);
        QFETCH(QString, expected);
        WFixtureSymboliser s;
        WTokenizedWord w;
        w.text = word;
        // The helpers change the text in place. Any language without a case of its own ends up in
        // the English helper, so a row for a further language needs its case here too.
        switch (language) {
        case WCml::German: s.modifyTestForStarsGerman(text, w); break;
        case WCml::Dutch: s.modifyTestForStarsDutch(text, w); break;
        case WCml::Italian: s.modifyTestForStarsItalian(text, w); break;
        case WCml::Spanish: s.modifyTestForStarsSpanish(text, w); break;
        default: s.modifyTestForStarsEnglish(text, w); break;
        }
        QCOMPARE(text, expected);
    }

    void trailingPunctuation_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("rest");
        QTest::addColumn<QString>("punctuation");
        QTest::newRow("question and exclamation") << "word?!" << "word" << "?!";
        // A text of nothing but punctuation is used up completely: the rest is empty and the marks
        // are all handed out.
        QTest::newRow("only stops") << "..." << "" << "...";
        QTest::newRow("inner stop") << "e.g" << "e.g" << "";
        QTest::newRow("leading mark") << "?why" << "?why" << "";
        QTest::newRow("empty") << "" << "" << "";
    }
    void trailingPunctuation()
    {
        QFETCH(QString, text);
        QFETCH(QString, rest);
        QFETCH(QString, punctuation);
        WFixtureSymboliser s;
        // The old content shows whether the output is really overwritten. If the marks were
        // appended, "word?!" would give "stale?!", and "e.g" would leave "stale" standing.
        QString got = "stale";
        QCOMPARE(s.extractPunctuation(text, got), rest);
        QCOMPARE(got, punctuation);
        QCOMPARE(s.removePunctuation(text), rest);
    }

    void englishNounPhraseUsesRootsOfPlurals()
    {
        WFixtureSymboliser s;
        s.addConcept("hot dog", "30000000000000009");
        QList<WTokenizedWord> words{F::word("hot", "hot", "NOUN", {"Sg"}),
                                    F::word("dogs", "dog", "NOUN", {"Pl"})};
        // The look-up uses the roots, "hot" and "dog", which is why the concept "hot dog" is found
        // for the written "hot dogs".
        QList<WTokenizedWord*> ptrs = pointers(words);
        QStringList strings;
        const WConceptList got = s.parseNounPhraseEnglish(ptrs, strings, WCml::English_UK);
        QCOMPARE(got.size(), 1);
        // The strings come out in a fixed order: the phrase that was looked up, the part of
        // speech, the phrase as written, then the tags of the words one after another.
        QCOMPARE(strings, (QStringList{"hot dog", "NOUN", "hot dogs", "Sg", "Pl"}));
    }

    void englishNounPhraseCutsPunctuationMorphemes()
    {
        WFixtureSymboliser s;
        s.addConcept("green tea", "30000000000000009");
        WTokenizedWord green = F::word("green", "green", "NOUN");
        WTokenizedWord tea;
        tea.text = "(tea";
        // One written word with two morphemes. The one tagged "Punct" is left out of the look-up,
        // giving "green tea", while the written form keeps the bracket: "green (tea".
        WTokenizedMorpheme paren, teaM;
        paren.text = "(";
        paren.senses << F::sense("(", "NOUN", {"Punct"});
        teaM.text = "tea";
        teaM.senses << F::sense("tea", "NOUN");
        tea.morphemes << paren << teaM;
        QList<WTokenizedWord> words{green, tea};
        QList<WTokenizedWord*> ptrs = pointers(words);
        QStringList strings;
        QCOMPARE(s.parseNounPhraseEnglish(ptrs, strings, WCml::English_UK).size(), 1);
        QCOMPARE(strings.mid(0, 3), (QStringList{"green tea", "NOUN", "green (tea"}));
    }

    void singleWordPhraseIsNotLookedUp()
    {
        WFixtureSymboliser s;
        QList<WTokenizedWord> words{F::word("dog", "dog", "NOUN")};
        QList<WTokenizedWord*> ptrs = pointers(words);
        QStringList strings;
        // Both parsers give up before any look-up when there is a single word, and they leave the
        // string list as it was.
        QVERIFY(s.parseNounPhraseEnglish(ptrs, strings, WCml::English_UK).isEmpty());
        QVERIFY(s.parseNounPhraseOther(ptrs, strings, WCml::German, false).isEmpty());
        QVERIFY(s.lookups().isEmpty());
        QVERIFY(strings.isEmpty());
    }

    // The longest run first; a language with plural tags looks the words up
    // by their root forms.
    void genericNounPhraseShortensTheRun()
    {
        WFixtureSymboliser s;
        s.addConcept("rot haus", "30000000000000001", WCml::Polish);
        QList<WTokenizedWord> words{F::word("Rotes", "rot", "NOUN"), F::word("Haus", "haus", "NOUN"),
                                    F::word("Dach", "dach", "NOUN")};
        // The three words begin as one noun phrase with the number 0; the parser may shorten it.
        for (WTokenizedWord& w : words)
            w.nounPhrase = 0;
        QList<WTokenizedWord*> ptrs = pointers(words);
        QStringList strings{"kept"};
        const WConceptList got = s.parseNounPhraseOther(ptrs, strings, WCml::Polish, true);
        QCOMPARE(got.size(), 1);
        // The full run of three roots is tried first. It finds nothing, the last word is dropped,
        // and "rot haus" matches, which ends the search.
        QCOMPARE(s.lookups(), (QStringList{"rot haus dach", "rot haus"}));
        // Earlier content of the string list is pushed aside, not cleared: "kept" is still in
        // there, but the first entry is now the empty one and the third is the written phrase.
        QCOMPARE(strings.value(0), QString());
        QCOMPARE(strings.value(2), QString("Rotes Haus"));
        QVERIFY(strings.contains("kept"));
        // The word that fell out of the run is marked as belonging to no phrase (-1), while the
        // words of the match keep their number.
        QCOMPARE(words.at(2).nounPhrase, -1);
        QCOMPARE(words.at(0).nounPhrase, 0);
    }

    // A phrase of many ambiguous words stops after a bounded number of
    // look-ups instead of trying every combination.
    void genericNounPhraseSearchIsBounded()
    {
        WFixtureSymboliser s;
        QList<WTokenizedWord> words;
        // Twelve words with four different roots each give 4^12, more than 16 million,
        // combinations for the full run alone.
        for (int i = 0; i < 12; ++i) {
            QList<WTokenizedSense> senses;
            for (int k = 0; k < 4; ++k)
                senses << F::sense(QString("r%1x%2").arg(i).arg(k), "NOUN", {"Sg"});
            words << F::word(QString("w%1").arg(i), senses);
        }
        QList<WTokenizedWord*> ptrs = pointers(words);
        QStringList strings;
        QVERIFY(s.parseNounPhraseOther(ptrs, strings, WCml::Czech, true).isEmpty());
        // There are 11 run lengths, from twelve words down to two, and the limit holds for each of
        // them.
        QVERIFY(s.lookups().size() <= 11 * WInternalSymboliser::kMaxNounPhraseLookups);
    }

    // Many threads asking for the active tags at once all get the same,
    // complete set.
    void activeTagsFillOnceUnderConcurrency()
    {
        for (int round = 0; round < 20; ++round) {
            WFixtureSymboliser s;
            QList<int> jobs(64);
            // Up to 64 jobs run side by side, so failures are counted in an atomic and compared
            // once blockingMap() has returned.
            QAtomicInt wrong;
            QtConcurrent::blockingMap(jobs, [&](int&) {
                const QSet<QString>& tags = s.activeTagsForLanguage(WCml::English_US);
                // A set seen while it was still being filled would be short of the seven tags.
                if (tags.size() != 7 || !tags.contains("PastPerf"))
                    wrong.ref();
            });
            QCOMPARE(wrong.loadRelaxed(), 0);
        }
        WFixtureSymboliser s;
        QVERIFY(s.activeTagsForLanguage(WCml::German).isEmpty());
        QVERIFY(s.activeTagsForLanguage(WCml::Turkish).isEmpty());
    }

    void duplicationByRuleCode_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<bool>("inserted");
        QTest::addColumn<QStringList>("copyTags");
        // The first "3P" alone is changed to "3PN"; the second stays as it is.
        QTest::newRow("Italian 3P") << int(WCml::Italian) << 2 << QStringList{"x", "3P", "3P"} << true
                                    << QStringList{"x", "3PN", "3P"};
        QTest::newRow("Italian other code") << int(WCml::Italian) << 3 << QStringList{"3P"} << false
                                            << QStringList{"3P"};
        QTest::newRow("Polish no 3P") << int(WCml::Polish) << 2 << QStringList{"1P"} << false
                                      << QStringList{"1P"};
        // Finnish works differently from Italian: no "3" is left in the copy, and a single "3N"
        // stands at the end.
        QTest::newRow("Finnish") << int(WCml::Finnish) << 2 << QStringList{"3", "Pl", "3"} << true
                                 << QStringList{"Pl", "3N"};
        QTest::newRow("English never") << int(WCml::English_UK) << 2 << QStringList{"3P"} << false
                                       << QStringList{"3P"};
        QTest::newRow("Turkish never") << int(WCml::Turkish) << 2 << QStringList{"3P"} << false
                                       << QStringList{"3P"};
    }
    void duplicationByRuleCode()
    {
        QFETCH(int, language);
        QFETCH(int, code);
        QFETCH(QStringList, tags);
        QFETCH(bool, inserted);
        QFETCH(QStringList, copyTags);
        WFixtureSymboliser s;
        WCmlCMap word;
        WCmlCC cc;
        cc.setConceptCode("20000000000000001");
        cc.setTags(tags);
        word.concepts().append(cc);
        WCmlCMap copy(word);
        // The list starts empty and is not examined afterwards. The return value tells whether a
        // rule applied.
        WCmlContentElementList list(nullptr);
        QCOMPARE(s.duplicateCMap({0}, list, &word, &copy, WCml::Language(language), code), inserted);
        QCOMPARE(copy.concepts().at(0).tags(), copyTags);
        // The rule changes the tags of the copy; the original must keep its own, or both readings
        // would say the same.
        QCOMPARE(word.concepts().at(0).tags(), tags);
    }

    // A word without concept codes is no match for any duplication rule.
    void duplicationOfAWordWithoutConcepts()
    {
        WFixtureSymboliser s;
        WCmlCMap word, copy;
        WCmlContentElementList list(nullptr);
        // With no concept there is no first one to read tags from, so the rules have to check for
        // that before they look.
        for (int lang : {int(WCml::Italian), int(WCml::Spanish), int(WCml::Polish), int(WCml::Finnish)})
            QVERIFY(!s.duplicateCMap({0}, list, &word, &copy, WCml::Language(lang), 2));
    }
};

PARLANCE_TEST(tst_SymboliserRules)
#include "tst_SymboliserRules.moc"
