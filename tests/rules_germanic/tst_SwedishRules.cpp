/*
 * Drives the Swedish methods of WGermanicSymboliser with hand-built readings, words and codes, and
 * compares the outcome, flattened to a string or list, with a literal expectation. Most tests are
 * tables: Qt runs the method once per row of its _data partner, so column names and types there
 * must match the QFETCH calls. Sentence tests go in through pass() and are read back with
 * senses(); post-filter tests build words with G::word and read them back with G::summary. A fresh
 * symboliser is made on every run, so concepts or known codes set up for one row do not leak into
 * the next. Changing either flattened format means rewriting many expected strings.
 */
#include "WTestRegistry.h"

#include <QTest>

#include "WCmlAltList.h"
#include "WCmlCS.h"
#include "WCmlSymbol.h"
#include "WGermanicFixture.h"
#include "WSymboliserQualifierOptions.h"

// The Swedish rules on hand-made readings and words: the sentence pass
// (collocations, clitics, compounds), the sense fix, the look-up rewrite,
// the re-ranking, the qualifier rule, the word post-filter with the
// singular/plural copy, and the homograph choice over alternatives.


class tst_SwedishRules : public QObject
{
    Q_OBJECT

private:
    using F = WTokenFixture;
    using G = WGermanicFixture;

    // Flattens a word to text/root/part of speech/tags, with commas between tags and a space
    // between senses. An empty field still leaves its slash, so a sense with no root reads
    // "s//CLIT/PAST". A morpheme without senses adds nothing, and two senses of one morpheme look
    // the same as two morphemes with equal text, so the string cannot tell those apart.
    static QString senses(const WTokenizedWord& w)
    {
        QStringList out;
        for (const WTokenizedMorpheme& m : w.morphemes)
            for (const WTokenizedSense& s : m.senses)
                out << m.text + QLatin1Char('/') + s.rootForm + QLatin1Char('/') + s.partOfSpeech
                        + QLatin1Char('/') + s.morphoTags.join(QLatin1Char(','));
        return out.join(QLatin1Char(' '));
    }
    // Runs the Swedish sentence pass on one sentence. dealSentence takes an iterator into a list,
    // so the sentence is copied into a list of one, which also means it has no neighbours during
    // the pass.
    static void pass(WGermanicSymboliser& s, WTokenizedSentence& sentence)
    {
        QList<WTokenizedSentence> list{sentence};
        s.dealSentence(WCml::Swedish, list.begin(), QString());
        // The pass works on the copy inside the list; without this assignment the caller would
        // compare its untouched input.
        sentence = list.first();
    }

private slots:
    void collocationBecomesItsWords()
    {
        WGermanicSymboliser s;
        // One word whose root joins its parts with an underscore and whose tag marks it as a
        // collocation. The pass should replace it with two words, so two words in become three
        // out. The new words have their own text as root, the part of speech ANY and no tags.
        WTokenizedWord w = F::word("i dag", "i_dag", "ADV", {"<COLLOCATION>"});
        // Set so that the last check has something to detect: the stop must not reappear on "dag",
        // the last of the new words.
        w.trailingPunctuation = QStringLiteral(".");
        WTokenizedSentence sentence = G::sentence({F::word("Vi", "vi", "PRON"), w});
        pass(s, sentence);
        QCOMPARE(sentence.words.size(), 3);
        QCOMPARE(senses(sentence.words.at(1)), QStringLiteral("i/i/ANY/"));
        QCOMPARE(senses(sentence.words.at(2)), QStringLiteral("dag/dag/ANY/"));
        QVERIFY(sentence.words.at(2).trailingPunctuation.isEmpty());
    }

    void cliticMergesIntoItsHost()
    {
        WGermanicSymboliser s;
        WTokenizedWord w = F::word("kastade", "kasta", "V", {"PAST"});
        // The clitic is a second morpheme of the same word, not a word of its own. Its root is
        // what gets joined to the host's, kasta + s = kastas, and its PAST tag is added to the one
        // the host already has.
        WTokenizedMorpheme clitic;
        clitic.text = QStringLiteral("s");
        clitic.senses << F::sense("s", "CLIT", {"PAST"});
        w.morphemes << clitic;
        WTokenizedSentence sentence = G::sentence({w});
        pass(s, sentence);
        // Merged into the root once (the clitic's root is empty at the
        // second turn), its tense tag appended at each of the word's two
        // turns, and no sense fix for either morpheme.
        QCOMPARE(senses(sentence.words.at(0)),
                 QStringLiteral("kastade/kastas/V/PAST,PAST,PAST s//CLIT/PAST"));
    }

    void compoundSplit_data()
    {
        // The text is the same in all rows; what varies is the underscored root and which words
        // exist as concepts. After a split, both halves keep the full text "kaffekoppen" and gain
        // the tag cw. DEF stays on the last part alone, while SG is kept by both.
        QTest::addColumn<QStringList>("known");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QString>("expected");
        QTest::newRow("both parts known") << QStringList{"kaffe", "kopp"} << "kaffe_kopp"
                                          << QStringList{"SG", "DEF"}
                                          << "kaffekoppen/kaffe/N/SG,cw kaffekoppen/kopp/N/SG,DEF,cw";
        // The joined form is a concept itself, and that wins over splitting even though both parts
        // are known too. No cw tag is added.
        QTest::newRow("whole word known") << QStringList{"kaffekopp", "kaffe", "kopp"}
                                          << "kaffe_kopp" << QStringList{"SG"}
                                          << "kaffekoppen/kaffekopp/N/SG";
        // "dags" is not a concept but "dag" is, so the part is accepted without its s. The next
        // row does the same with a final e: "skole" is found as "skola".
        QTest::newRow("joining s dropped") << QStringList{"dag", "bok"} << "dags_bok"
                                           << QStringList{"SG"}
                                           << "kaffekoppen/dag/N/SG,cw kaffekoppen/bok/N/SG,cw";
        QTest::newRow("e becomes a") << QStringList{"skola", "bok"} << "skole_bok"
                                     << QStringList{"SG"}
                                     << "kaffekoppen/skola/N/SG,cw kaffekoppen/bok/N/SG,cw";
        // One unknown part is enough to keep the word whole, although "bok" is known.
        QTest::newRow("unknown part ending in a") << QStringList{"bok"} << "sista_bok"
                                                  << QStringList{"SG"}
                                                  << "kaffekoppen/sistabok/N/SG";
        // Four pieces give three parts: the last one takes all that remains, "c_d", with its
        // underscore still inside, while the matching concept is spelled "cd".
        QTest::newRow("three parts") << QStringList{"a", "b", "cd"} << "a_b_c_d"
                                     << QStringList{"SG"}
                                     << "kaffekoppen/a/N/SG,cw kaffekoppen/b/N/SG,cw kaffekoppen/c_d/N/SG,cw";
    }
    // The kit's sentence mark is "PUNCT": a compound before it is split, the
    // mark staying last.
    void compoundBeforeAMark_data()
    {
        QTest::addColumn<QString>("pos");
        QTest::addColumn<QString>("expected");
        QTest::newRow("kit's spelling") << "PUNCT" << "kaffekoppen/kaffe/N/SG,cw kaffekoppen/kopp/N/SG,DEF,cw ././PUNCT/";
        QTest::newRow("sentence mark") << "SENT" << "kaffekoppen/kaffe/N/SG,cw kaffekoppen/kopp/N/SG,DEF,cw ././SENT/";
    }
    void compoundBeforeAMark()
    {
        QFETCH(QString, pos);
        QFETCH(QString, expected);
        WGermanicSymboliser s;
        // Both parts have to be concepts, or the compound would stay whole as in compoundSplit and
        // the row would say nothing about the mark.
        s.addConcept(QStringLiteral("kaffe"), QStringLiteral("30000000000000001"), WCml::Swedish);
        s.addConcept(QStringLiteral("kopp"), QStringLiteral("30000000000000002"), WCml::Swedish);
        WTokenizedWord w = F::word("kaffekoppen", "kaffe_kopp", "N", {"SG", "DEF"});
        // The mark sits inside the same word, after the compound, so the compound is not the
        // word's last morpheme when the pass reaches it.
        WTokenizedMorpheme mark;
        mark.text = QStringLiteral(".");
        mark.senses << F::sense(".", pos, {});
        w.morphemes << mark;
        WTokenizedSentence sentence = G::sentence({w});
        pass(s, sentence);
        QCOMPARE(senses(sentence.words.at(0)), expected);
    }

    void compoundSplit()
    {
        QFETCH(QStringList, known);
        QFETCH(QString, root);
        QFETCH(QStringList, tags);
        QFETCH(QString, expected);
        WGermanicSymboliser s;
        // Every concept gets the same code, because what matters here is whether a word is known;
        // the expected strings hold no codes.
        for (const QString& k : known)
            s.addConcept(k, QStringLiteral("30000000000000001"), WCml::Swedish);
        WTokenizedSentence sentence = G::sentence({F::word("kaffekoppen", root, "N", tags)});
        pass(s, sentence);
        // A word left whole has its root rewritten only at look-up; its
        // reading went through the sense fix, which keeps its tags.
        QString got = senses(sentence.words.at(0));
        // Joins the two roots that stay whole in this table so that the expected column can be
        // written without underscores. Split rows contain neither string and are unaffected. A new
        // row with another root left whole needs its own replacement here.
        got.replace(QStringLiteral("sista_bok"), QStringLiteral("sistabok"))
            .replace(QStringLiteral("kaffe_kopp"), QStringLiteral("kaffekopp"));
        QCOMPARE(got, expected);
    }

    void senseFix_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("pos");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QString>("expected");
        // As a noun "bor" loses its root but keeps its tags; the next row shows the same text and
        // root left alone as a verb.
        QTest::newRow("bor as a noun") << "bor" << "bo" << "N" << QStringList{"SG"} << "/N/SG";
        QTest::newRow("bor as a verb") << "bor" << "bo" << "V" << QStringList{} << "bo/V/";
        QTest::newRow("i without tags") << "i" << "i" << "ADV" << QStringList{} << "i/N/";
        // The participle tag is used up by the change from A to VA, while PL stays.
        QTest::newRow("participle adjective") << "stängda" << "stänga" << "A"
                                              << QStringList{"<PCP2>", "PL"} << "stänga/VA/PL";
        // The root is replaced by the text in lower case: "Inget" gives "inget", not "ingen".
        QTest::newRow("inget") << "Inget" << "ingen" << "PRON" << QStringList{} << "inget/PRON/";
        // GEN goes once the root is changed to "de", but PL stays. The "jag" row below likewise
        // drops ACC, whereas the two "mycket" rows keep their comparison tag although the root
        // becomes the text.
        QTest::newRow("den GEN and PL") << "deras" << "den" << "PRON" << QStringList{"GEN", "PL"}
                                        << "de/PRON/PL";
        QTest::newRow("jag ACC") << "mig" << "jag" << "PRON" << QStringList{"ACC"} << "mig/PRON/";
        QTest::newRow("mycket CMP") << "mer" << "mycket" << "ADV" << QStringList{"<CMP>"}
                                    << "mer/ADV/<CMP>";
        QTest::newRow("mycket SUP") << "mest" << "mycket" << "ADV" << QStringList{"<SUP>"}
                                    << "mest/ADV/<SUP>";
        QTest::newRow("e of vara") << "e" << "vara" << "V" << QStringList{} << "/V/";
        // Both SG and DEF give way to a single PL; the root stays "bo".
        QTest::newRow("bon") << "bon" << "bo" << "N" << QStringList{"SG", "DEF"} << "bo/N/PL";
        QTest::newRow("number loses PL") << "två" << "två" << "NUM" << QStringList{"PL"}
                                         << "två/NUM/";
        // A root beginning with a star is replaced by the word's text.
        QTest::newRow("starred root") << "dom" << "*den" << "PRON" << QStringList{"PL"}
                                      << "dom/PRON/PL";
        // NEU is not among the active Swedish tags and is removed; activeTags() checks the same
        // pruning directly.
        QTest::newRow("tags pruned") << "hus" << "hus" << "N" << QStringList{"SG", "NEU", "DEF"}
                                     << "hus/N/SG,DEF";
        // An empty root ends the fix before the pruning: NEU survives here, although the row above
        // loses it.
        QTest::newRow("empty root untouched") << "x" << "" << "N" << QStringList{"NEU"} << "/N/NEU";
    }
    void senseFix()
    {
        QFETCH(QString, text);
        QFETCH(QString, root);
        QFETCH(QString, pos);
        QFETCH(QStringList, tags);
        QFETCH(QString, expected);
        WGermanicSymboliser s;
        WTokenizedSense sense = F::sense(root, pos, tags);
        // The sense is changed in place. The return value has to be false in every row, those with
        // a changed sense included, so it cannot be read as "something was changed".
        QVERIFY(!s.fixTokenizedSenseSwedish(sense, text, QString(), QString(), false));
        QCOMPARE(sense.rootForm + '/' + sense.partOfSpeech + '/' + sense.morphoTags.join(','),
                 expected);
    }

    void lookupRewrite_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Joining "tull" and "lag" would give three l's in a row; one is dropped along with the
        // underscore, leaving "tullag". "bil_dörr" has no such meeting and loses just the
        // underscore.
        QTest::newRow("three letters meet") << "tull_lag" << "tullag";
        QTest::newRow("plain joint") << "bil_dörr" << "bildörr";
        QTest::newRow("marks") << "*sol~sken" << "solsken";
        // With no letter after the second l the text is left entirely alone, underscore included.
        QTest::newRow("nothing after the meeting letter") << "tull_l" << "tull_l";
    }
    void lookupRewrite()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        WGermanicSymboliser s;
        // The text is rewritten through a reference. An empty word is enough as the second
        // argument, since these rows depend on the text alone.
        s.modifyTestForStarsSwedish(text, WTokenizedWord());
        QCOMPARE(text, expected);
    }

    void reranking_data()
    {
        // A row gives the parts of speech of the whole sentence, the index of the word being
        // ranked and its candidate codes. Reranking changes the order but neither adds nor drops a
        // code.
        QTest::addColumn<QStringList>("pos");
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("expected");
        const QString be = "20900200060000000", can = "23900200070100000";
        // The noun code ends up first, then the two modal codes, then the ordinary verb code. The
        // modal codes come out in the reverse of their input order: be, can becomes can, be.
        QTest::newRow("verb first: modal codes then nouns first")
            << QStringList{"V", "N"} << 0 << QStringList{"20000000000000001", be, "30000000000000001", can}
            << QStringList{"30000000000000001", can, be, "20000000000000001"};
        QTest::newRow("pronoun first: question word first")
            << QStringList{"PRON", "V"} << 0 << QStringList{"50000000000000001", "53000000000000001"}
            << QStringList{"53000000000000001", "50000000000000001"};
        // The dish code is moved back when it leads the list. The next row has it in second place
        // already, and there the order must not change.
        QTest::newRow("noun first, dish code first goes last")
            << QStringList{"N"} << 0
            << QStringList{"30840501050000000", "30000000000000001", "30840501050000000"}
            << QStringList{"30000000000000001", "30840501050000000", "30840501050000000"};
        QTest::newRow("noun first, dish code later stays")
            << QStringList{"N"} << 0 << QStringList{"30000000000000001", "30840501050000000"}
            << QStringList{"30000000000000001", "30840501050000000"};
        // With the adjective as the last word, the noun code overtakes the adjective code. In the
        // next row a noun follows the adjective and the same two codes keep their order.
        QTest::newRow("predicative adjective") << QStringList{"N", "V", "A"} << 2
                                               << QStringList{"40000000000000001", "30000000000000001"}
                                               << QStringList{"30000000000000001", "40000000000000001"};
        QTest::newRow("adjective inside the sentence") << QStringList{"N", "A", "N"} << 1
                                                       << QStringList{"40000000000000001", "30000000000000001"}
                                                       << QStringList{"40000000000000001", "30000000000000001"};
        // Index 3 lies beyond the single part of speech, so the candidates must come back
        // untouched rather than the list being read out of range.
        QTest::newRow("index outside the list") << QStringList{"A"} << 3
                                                << QStringList{"40000000000000001", "30000000000000001"}
                                                << QStringList{"40000000000000001", "30000000000000001"};
    }
    void reranking()
    {
        QFETCH(QStringList, pos);
        QFETCH(int, index);
        QFETCH(QStringList, codes);
        QFETCH(QStringList, expected);
        WGermanicSymboliser s;
        WInternalSymboliser::CandidateLists lists{G::group(codes)};
        s.modifyCCListSwedish(lists, pos, index);
        QCOMPARE(G::codes(lists.first()), expected);
    }

    void qualifiers_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("pos");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("expected");
        // The expected string names the slot of the symbol and the picture in it: tr for topright,
        // br for bottomright, fr for fullright, top for top. An empty string means that none of
        // these four is set.
        QTest::newRow("plural definite noun") << "30000000000000001" << "N" << QStringList{"PL", "DEF"}
                                              << true << "tr:plural br:the_rev";
        QTest::newRow("options off") << "30000000000000001" << "N" << QStringList{"PL", "DEF"}
                                     << false << "";
        // A code beginning with 31 gets no plural mark for its PL tag, in contrast to the 30 code
        // in the first row.
        QTest::newRow("plural code") << "31000000000000001" << "N" << QStringList{"PL"} << true << "";
        // Two comparison tags yield one mark, not two.
        QTest::newRow("both comparisons") << "40000000000000001" << "A"
                                          << QStringList{"<SUP>", "<CMP>"} << true << "fr:er";
        QTest::newRow("supine") << "20000000000000001" << "V" << QStringList{"SUPINE"} << true
                                << "top:past tense";
        // The PAST tag has no effect on a noun code.
        QTest::newRow("past of a noun") << "30000000000000001" << "N" << QStringList{"PAST"} << true
                                        << "";
    }
    void qualifiers()
    {
        QFETCH(QString, code);
        QFETCH(QString, pos);
        QFETCH(QStringList, tags);
        QFETCH(bool, on);
        QFETCH(QString, expected);
        WGermanicSymboliser s;
        WCmlSymbol symbol;
        // All six options are switched together, so a row cannot show which option governs which
        // mark.
        WSymboliserQualifierOptions options(on, on, on, on, on, on);
        s.qualifySymbolSwedish(symbol, G::cc(code, pos, tags), options);
        QStringList got;
        // Reduces a path to the bare picture name: the part after the last backslash, cut at its
        // first dot, so dir\plural.ext gives "plural".
        auto name = [](const QString& path) {
            return path.section(QLatin1Char('\\'), -1).section(QLatin1Char('.'), 0, 0);
        };
        if (!symbol.topright().isEmpty())
            got << "tr:" + name(symbol.topright());
        if (!symbol.bottomright().isEmpty())
            got << "br:" + name(symbol.bottomright());
        if (!symbol.fullright().isEmpty())
            got << "fr:" + name(symbol.fullright());
        if (!symbol.top().isEmpty())
            got << "top:" + name(symbol.top());
        QCOMPARE(got.join(' '), expected);
    }

    void postFilterWalk_data()
    {
        // Texts and codes are parallel lists, with one code for each word. In the expected strings
        // a word reads text:code[tags], a dash stands for a word left without a code, and braces
        // with bars enclose alternatives.
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<WCmlCC>>("codes");
        QTest::addColumn<QString>("expected");
        using L = QList<WCmlCC>;
        QTest::newRow("e of vara dropped")
            << QStringList{"e"} << L{G::cc("20900200060000000", "V")} << "e:-";
        QTest::newRow("past dropped before a verb; skulle kept only as its own code")
            << QStringList{"skulle", "gå"}
            << L{G::cc("21310010290100000", "V", {"PAST"}, "skulle"), G::cc("20000000000000001", "V")}
            << "skulle:- gå:20000000000000001[]";
        // After "ett" the noun is made singular in both places: the code's leading 31 becomes 30,
        // and PL is replaced by SG, which ends up in front of DEF.
        QTest::newRow("singular after ett")
            << QStringList{"ett", "hus"}
            << L{G::cc("10000000000000001", "DET"), G::cc("31000000000000007", "N", {"DEF", "PL"})}
            << "ett:10000000000000001[] hus:30000000000000007[SG,DEF]";
        // In this direction the tag alone changes; the code keeps its leading 30.
        QTest::newRow("plural after mina")
            << QStringList{"mina", "bilar"}
            << L{G::cc("51000000000000001", "PRON"), G::cc("30000000000000007", "N", {"SG"})}
            << "mina:51000000000000001[] bilar:30000000000000007[PL]";
        // The combined tag splits the word into two alternatives, singular first, both with the
        // same code and both keeping DEF.
        QTest::newRow("singular and plural at once, 30 code")
            << QStringList{"hus"} << L{G::cc("30000000000000007", "N", {"SG/PL", "DEF"})}
            << "{hus:30000000000000007[SG,DEF]|hus:30000000000000007[PL,DEF]}";
        // Here the singular copy needs a different code, 30 instead of 31, and also gets the extra
        // tag bpass; the plural copy keeps 31.
        QTest::newRow("singular and plural at once, 31 code")
            << QStringList{"hus"} << L{G::cc("31000000000000007", "N", {"SG/PL"})}
            << "{hus:30000000000000007[bpass,SG]|hus:31000000000000007[PL]}";
        QTest::newRow("varade gets the past code")
            << QStringList{"varade"} << L{G::cc("20230020820000000", "V", {}, "vara")}
            << "varade:20310010330000000[]";
        QTest::newRow("another vara form with an unknown code")
            << QStringList{"är"} << L{G::cc("20000000000000009", "V", {}, "vara")} << "är:-";
        // Both words are resolved independently to the same code, and their PL tag stays.
        QTest::newRow("lagar standing alone")
            << QStringList{"lagar", "lagar"}
            << L{G::cc("30000000000000001", "N", {"PL"}, "lag"), G::cc("30000000000000001", "N", {"PL"}, "lag")}
            << "lagar:30840500020000000[PL] lagar:30840500020000000[PL]";
        // The comparison with the homograph rows respects case, so "Lagen" keeps its code where
        // "lagen" would be changed.
        QTest::newRow("capital letter matches no row")
            << QStringList{"Lagen"} << L{G::cc("30000000000000001", "N", {"PL"}, "lag")}
            << "Lagen:30000000000000001[PL]";
        // The stop is ignored for matching but remains in the text. The word takes the first code
        // of the "lagen" row, and that sense turns PL into SG.
        QTest::newRow("full stop split off")
            << QStringList{"lagen."} << L{G::cc("30000000000000001", "N", {"PL"}, "lag")}
            << "lagen.:33010200140000000[SG]";
        QTest::newRow("val after ett")
            << QStringList{"ett", "val"}
            << L{G::cc("10000000000000001", "DET"), G::cc("30100250050000000", "N", {}, "val")}
            << "ett:10000000000000001[] val:-";
        QTest::newRow("val at the start, plural")
            << QStringList{"val"} << L{G::cc("30100250050000000", "N", {"PL"}, "val")} << "val:-";
    }
    void postFilterWalk()
    {
        QFETCH(QStringList, texts);
        QFETCH(QList<WCmlCC>, codes);
        QFETCH(QString, expected);
        WGermanicSymboliser s;
        WCmlCS sentence;
        // Pairs word i with code i, so a row needs at least as many codes as texts; at() does not
        // tolerate an index out of range.
        for (int i = 0; i < texts.size(); ++i)
            sentence.elements().append(G::word(texts.at(i), {codes.at(i)}));
        s.postFilterSentence(WCml::Swedish, sentence);
        QCOMPARE(G::summary(sentence.elements()), expected);
    }

    void homographsCountAlternatives()
    {
        // "lagen" offered four ways: the codes of its row in order, the
        // number tags changed as the row says, the fourth alternative gone.
        WGermanicSymboliser s;
        WCmlCS sentence;
        QList<QList<WCmlCMap*>> alts;
        // The loop number becomes the last digit, giving the four alternatives distinct codes. All
        // start with both SG and PL, so the result shows the row overwriting the tags: SG,SG for
        // the first and PL,PL for the second.
        for (int i = 0; i < 4; ++i)
            alts << QList<WCmlCMap*>{G::word("lagen", {G::cc("3000000000000000" + QString::number(i), "N",
                                                             {"SG", "PL"}, "lag")})};
        sentence.elements().append(G::alternatives(alts));
        // This word has no number tag, and the choice must not add one: its code changes but its
        // brackets stay empty.
        sentence.elements().append(G::word("lagar", {G::cc("30000000000000009", "N", {}, "lag")}));
        s.postFilterSentence(WCml::Swedish, sentence);
        QCOMPARE(G::summary(sentence.elements()),
                 QStringLiteral("{lagen:33010200140000000[SG,SG]|lagen:30010200130000000[PL,PL]|"
                                "lagen:30840500020000000[SG,SG]} lagar:30840500020000000[]"));
    }

    // The homograph choice offers only the senses the database holds; a
    // row none of whose senses it holds leaves the word as it is.
    void homographsOfferHeldSenses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<WCmlCC>>("code");
        QTest::addColumn<QStringList>("known");
        QTest::addColumn<QString>("expected");
        const WCmlCC lag = G::cc("30000000000000001", "N", {"PL"}, "lag");
        QTest::newRow("lagen, no sense held") << "lagen" << QList<WCmlCC>{lag} << QStringList{} << "lagen:30000000000000001[PL]";
        // Of the three codes in the "lagen" row just the last is held, so the first two are passed
        // over. With one sense left the result is a plain word, not a set of alternatives.
        QTest::newRow("lagen, one sense held") << "lagen" << QList<WCmlCC>{lag} << QStringList{"30840500020000000"}
                                               << "lagen:30840500020000000[SG]";
        QTest::newRow("lagar, no sense held") << "lagar" << QList<WCmlCC>{lag} << QStringList{} << "lagar:30000000000000001[PL]";
        QTest::newRow("filer, its sense held") << "filer" << QList<WCmlCC>{G::cc("30000000000000002", "N", {"PL"}, "fil")}
                                               << QStringList{"30800400470000000"}
                                               << "filer:30800400470000000[PL]";
        const WCmlCC varade = G::cc("20230011120000000", "V", {}, "vara");
        // With the replacement code not held, the word keeps the code it came with; the next row
        // holds it and the change goes through.
        QTest::newRow("varade, last not held") << "varade" << QList<WCmlCC>{varade} << QStringList{}
                                               << "varade:20230011120000000[]";
        QTest::newRow("varade, last held") << "varade" << QList<WCmlCC>{varade} << QStringList{"20310010330000000"}
                                           << "varade:20310010330000000[]";
    }
    void homographsOfferHeldSenses()
    {
        QFETCH(QString, text);
        QFETCH(QList<WCmlCC>, code);
        QFETCH(QStringList, known);
        QFETCH(QString, expected);
        WGermanicSymboliser s;
        // An empty list still counts as a restriction: nothing is held, so nothing is offered.
        // postFilterWalk does not call this at all, and there "lagen." does take a code from its
        // row.
        s.setKnownCodes(known);
        WCmlCS sentence;
        sentence.elements().append(G::word(text, code));
        s.postFilterSentence(WCml::Swedish, sentence);
        QCOMPARE(G::summary(sentence.elements()), expected);
    }

    void activeTags()
    {
        WGermanicSymboliser s;
        // "Pl" is removed although "PL" is an active tag, so the comparison respects case. The
        // remaining tags keep their order.
        QStringList tags{"SG", "NEU", "DEF", "<SUP>", "Pl"};
        s.clearUnusedTagsSwedish(tags);
        QCOMPARE(tags, (QStringList{"SG", "DEF", "<SUP>"}));
        // Adding or removing an active tag means updating this count.
        QCOMPARE(s.activeTagsForSwedish().size(), 10);
    }
};

// The class with Q_OBJECT is defined in a source file, so the moc output has to be included below
// it for the build to link.
PARLANCE_TEST(tst_SwedishRules)
#include "tst_SwedishRules.moc"
