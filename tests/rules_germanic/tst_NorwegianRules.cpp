/*
 * Feeds hand-made words through the Norwegian steps of WGermanicSymboliser and compares what comes
 * out: first tokenized readings, then candidate codes and qualifiers, last whole symbol sentences.
 * Qt Test runs each checking slot once per row of the slot with the same name plus _data, and
 * fetches the columns by name, so a column and its QFETCH must agree in name and type. Each run
 * builds its own symboliser, so concepts or known codes set for one row do not carry over to the
 * next. Results are flattened to short strings, which makes the order of readings, tags and codes
 * part of what is checked.
 */
#include "WTestRegistry.h"

#include <QTest>

#include "WCmlAltList.h"
#include "WCmlCS.h"
#include "WCmlSymbol.h"
#include "WGermanicFixture.h"
#include "WSymboliserQualifierOptions.h"

// The Norwegian rules (both written norms) on hand-made readings and words.
class tst_NorwegianRules : public QObject
{
    Q_OBJECT

private:
    using F = WTokenFixture;
    using G = WGermanicFixture;

    // Flattens a word to text:root/pos/tags, with ";" between the senses of a morpheme and a space
    // between morphemes. Empty parts still show: a sense without tags ends in "/", as in "i/NUM/",
    // and one with an emptied root starts with "/", as in "/V/IMP".
    static QString senses(const WTokenizedWord& w)
    {
        QStringList out;
        for (const WTokenizedMorpheme& m : w.morphemes) {
            QStringList ss;
            for (const WTokenizedSense& s : m.senses)
                ss << s.rootForm + QLatin1Char('/') + s.partOfSpeech + QLatin1Char('/')
                        + s.morphoTags.join(QLatin1Char(','));
            out << m.text + QLatin1Char(':') + ss.join(QLatin1Char(';'));
        }
        return out.join(QLatin1Char(' '));
    }
    // Runs the sentence pass on one sentence and writes the result back into the argument.
    static void pass(WGermanicSymboliser& s, WTokenizedSentence& sentence,
                     WCml::Language language = WCml::Norwegian)
    {
        // dealSentence takes an iterator into a list, so the sentence goes into a list of one. The
        // list holds a copy; without the assignment after the call the caller would compare its
        // untouched input.
        QList<WTokenizedSentence> list{sentence};
        s.dealSentence(language, list.begin(), QString());
        sentence = list.first();
    }

private slots:
    // The readings the pass adds go through the sense fix like the others,
    // which keeps only the tags of the active set.
    void sentencePass_data()
    {
        QTest::addColumn<QStringList>("known");
        QTest::addColumn<WTokenizedWord>("word");
        QTest::addColumn<QString>("expected");
        // The added readings come after the original one, proper name first and noun second, and
        // the comparison holds them to that order.
        QTest::newRow("per gains a name and a noun")
            << QStringList{} << F::word("per", "per", "PREP")
            << "per:per/PREP/;per/PROP/;per/N/SG";
        // The new reading depends on the word having a single reading: here PREP alone gains NUM,
        // while the next row starts with PREP and ADV and stays at two.
        QTest::newRow("i gains the roman number")
            << QStringList{} << F::word("i", "i", "PREP") << "i:i/PREP/;i/NUM/";
        QTest::newRow("i with two readings gains nothing")
            << QStringList{} << F::word("i", {F::sense("i", "PREP"), F::sense("i", "ADV")})
            << "i:i/PREP/;i/ADV/";
        // With both parts known, the root fot#ball becomes two morphemes that each keep the full
        // text "fotballen". The last part carries the word's own SG and DEF, the first shows SG
        // without DEF, and both get the mark cw.
        QTest::newRow("compound split")
            << QStringList{"fot", "ball"} << F::word("fotballen", "fot#ball", "N", {"SG", "DEF"})
            << "fotballen:fot/N/SG,cw fotballen:ball/N/SG,DEF,cw";
        // Here the joined form is the known concept, so no split takes place. Two readings go in
        // and one comes out: the first, still with its "#" in the root, and without MASC.
        QTest::newRow("compound known whole keeps one pruned reading")
            << QStringList{"fotball"}
            << F::word("fotballen", {F::sense("fot#ball", "N", {"SG", "DEF", "MASC"}),
                                     F::sense("fotball", "N", {"SG"})})
            << "fotballen:fot#ball/N/SG,DEF";
        // Only "dag" and "bok" are registered, so "dags" has no concept of its own. The part is
        // found once its final s is gone, and the root that comes out is "dag".
        QTest::newRow("part ending in s tried without it")
            << QStringList{"dag", "bok"} << F::word("dagsbok", "dags#bok", "N", {"SG"})
            << "dagsbok:dag/N/SG,cw dagsbok:bok/N/SG,cw";
        // A known last part is not enough: "bok" is registered, yet the word stays one morpheme,
        // with the "#" still in its root and no cw mark.
        QTest::newRow("part ending in a stops the split")
            << QStringList{"bok"} << F::word("sistabok", "sista#bok", "N", {"SG"})
            << "sistabok:sista#bok/N/SG";
        // The noun takes IMP, which only the verb reading had, and gains DEF and SG while MASC
        // goes. The verb reading is not removed but left with an empty root, so code that walks
        // the senses must expect such entries.
        QTest::newRow("formen merges the word's readings")
            << QStringList{}
            << F::word("formen", {F::sense("form", "N", {"MASC"}), F::sense("forme", "V", {"IMP"})})
            << "formen:form/N/DEF,SG,IMP;/V/IMP";
    }
    void sentencePass()
    {
        QFETCH(QStringList, known);
        QFETCH(WTokenizedWord, word);
        QFETCH(QString, expected);
        WGermanicSymboliser s;
        // All known words share one code, so a row can depend on whether a part is known but not
        // on which code it has.
        for (const QString& k : known)
            s.addConcept(k, QStringLiteral("30000000000000001"), WCml::Norwegian);
        WTokenizedSentence sentence = G::sentence({word});
        pass(s, sentence);
        QCOMPARE(senses(sentence.words.at(0)), expected);
    }

    void cliticMerge_data()
    {
        // headText is the word as written and head its root; the two differ when the written form
        // already contains the clitic.
        QTest::addColumn<QString>("headText");
        QTest::addColumn<QString>("head");
        QTest::addColumn<QString>("headPos");
        QTest::addColumn<QString>("clitic");
        QTest::addColumn<QStringList>("cliticTags");
        QTest::addColumn<QString>("expected");
        // The head is built without tags, so the PRET in the result can only come from the clitic:
        // the merge joins the roots, keeps the head's part of speech and takes over the clitic's
        // tags.
        QTest::newRow("reflexive verb") << "kasteseg" << "kaste" << "V" << "seg" << QStringList{"PRET"}
                                        << "kasteseg/V/PRET";
        // glass + stue gives three s in a row. The written text has all three, so the plain
        // joining "glassstue" stands.
        QTest::newRow("double letter kept when written") << "glassstue" << "glass" << "N" << "stue"
                                                         << QStringList{"SG"} << "glassstue/N/SG";
        // The written text "glastue" does not hold the plain joining "glassstue", so one s is
        // dropped and the root becomes "glasstue". It is built from the two roots and not copied
        // from the text, which has one s less.
        QTest::newRow("double letter dropped") << "glastue" << "glass" << "N" << "stue"
                                               << QStringList{"SG"} << "glasstue/N/SG";
    }
    void cliticMerge()
    {
        QFETCH(QString, headText);
        QFETCH(QString, head);
        QFETCH(QString, headPos);
        QFETCH(QString, clitic);
        QFETCH(QStringList, cliticTags);
        QFETCH(QString, expected);
        WGermanicSymboliser s;
        WTokenizedWord w = F::word(headText, head, headPos);
        WTokenizedMorpheme m;
        m.text = clitic;
        m.senses << F::sense(clitic, "CLIT", cliticTags);
        // The clitic must follow the head as a morpheme of its own, with part of speech CLIT; this
        // is the input shape that the merge works on.
        w.morphemes << m;
        WTokenizedSentence sentence = G::sentence({w});
        pass(s, sentence);
        const WTokenizedSense& first = sentence.words.at(0).morphemes.at(0).senses.at(0);
        QCOMPARE(first.rootForm + '/' + first.partOfSpeech + '/' + first.morphoTags.join(','),
                 expected);
        // The absorbed clitic keeps its morpheme and its sense, and only the root is emptied.
        // Positions in the morpheme list therefore stay as they were.
        QVERIFY(sentence.words.at(0).morphemes.at(1).senses.at(0).rootForm.isEmpty());
    }

    void senseFixes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("pos");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QString>("expected");
        // The comparative takes its written form as root, mye becoming mer, and loses COMP
        // together with NEU. The superlative flest and the object pronouns below follow the same
        // pattern.
        QTest::newRow("mye comparative") << "mer" << "mye" << "ADJ" << QStringList{"COMP", "NEU"}
                                         << "mer/ADJ/";
        QTest::newRow("flere superlative") << "flest" << "flere" << "ADJ" << QStringList{"SUP"}
                                           << "flest/ADJ/";
        QTest::newRow("jeg object") << "meg" << "jeg" << "PRON" << QStringList{"ACC"} << "meg/PRON/";
        QTest::newRow("hun object") << "henne" << "hun" << "PRON" << QStringList{"FEM", "ACC"}
                                    << "henne/PRON/";
        // The mark <pcp2> turns the adjective into a verb and is itself removed, while PL stays.
        // The tag coverage test lists this mark as one the Norwegian tag tables do not produce, so
        // the reading has to be made by hand here.
        QTest::newRow("participle adjective") << "lukkede" << "lukke" << "ADJ"
                                              << QStringList{"<pcp2>", "PL"} << "lukke/V/PL";
        // The noun reading of "ide" is replaced by the name, with a lower-case root and a full new
        // set of tags. NOM survives here although the "bilen" row loses it, so these tags do not
        // go through the usual pruning.
        QTest::newRow("ida") << "Ida" << "ide" << "N" << QStringList{"MASC"}
                             << "ida/N/FEM,SG,DEF,NOM";
        // An empty root strikes out the reading. PL is gone but MASC is still there, so a struck
        // reading is not pruned down to the active tags either.
        QTest::newRow("mann read as plural") << "mann" << "mann" << "N" << QStringList{"PL", "MASC"}
                                             << "/N/MASC";
        QTest::newRow("klorte") << "klorte" << "klore" << "ADJ" << QStringList{} << "klore/V/PRET";
        // No special case applies to this word, so it shows the plain pruning: MASC and NOM go, SG
        // and DEF stay in their order.
        QTest::newRow("other tags pruned") << "bilen" << "bil" << "N"
                                           << QStringList{"MASC", "SG", "DEF", "NOM"} << "bil/N/SG,DEF";
    }
    void senseFixes()
    {
        QFETCH(QString, text);
        QFETCH(QString, root);
        QFETCH(QString, pos);
        QFETCH(QStringList, tags);
        QFETCH(QString, expected);
        WGermanicSymboliser s;
        WTokenizedSense sense = F::sense(root, pos, tags);
        // The result is false for every row, although the sense is rewritten, so the return value
        // does not tell whether anything changed.
        QVERIFY(!s.fixTokenizedSenseNorwegian(sense, text, QString(), QString(), false));
        QCOMPARE(sense.rootForm + '/' + sense.partOfSpeech + '/' + sense.morphoTags.join(','),
                 expected);
    }

    void advanceFix_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("root");
        // The expected return value, which is separate from any change to the sense: "talls" gives
        // true with its sense untouched, "arbeidere" gives false with a new root.
        QTest::addColumn<bool>("merge");
        QTest::addColumn<QString>("expected");
        QTest::newRow("joint marks") << "fotball" << "fot_ball" << true << "fot#ball/N/SG";
        // The starting SG is replaced and not added to: the ending of the written form decides,
        // and the result is DEF,PL.
        QTest::newRow("formene") << "formene" << "form" << true << "form/N/DEF,PL";
        QTest::newRow("talls") << "talls" << "tall" << true << "tall/N/SG";
        QTest::newRow("arbeidere") << "arbeidere" << "arbeidere" << false << "arbeid/N/SG";
        QTest::newRow("nothing") << "hus" << "hus" << false << "hus/N/SG";
    }
    void advanceFix()
    {
        QFETCH(QString, text);
        QFETCH(QString, root);
        QFETCH(bool, merge);
        QFETCH(QString, expected);
        WGermanicSymboliser s;
        // Every row starts as a noun with SG, so any other tag in the expected text was set by the
        // call.
        WTokenizedSense sense = F::sense(root, "N", {"SG"});
        QCOMPARE(s.fixTokenizedSenseNorwegianAdvance(sense, text, QString(), QString(), false), merge);
        QCOMPARE(sense.rootForm + '/' + sense.partOfSpeech + '/' + sense.morphoTags.join(','),
                 expected);
    }

    void lookupRewrite()
    {
        WGermanicSymboliser s;
        // The joint mark goes, also when a backslash stands before it (the C++ literal holds one
        // backslash), and so do the brackets, while the digit inside them stays: bil(1) becomes
        // bil1.
        for (const auto& [in, out] : QList<QPair<QString, QString>>{{"fot#ball", "fotball"},
                                                                    {"blomster\\#felt", "blomsterfelt"},
                                                                    {"bil(1)", "bil1"}}) {
            // The call edits its argument in place and the pair is const, so it works on a copy.
            QString text = in;
            s.modifyTestForStarsNorwegian(text, WTokenizedWord());
            QCOMPARE(text, out);
        }
    }

    void reranking_data()
    {
        QTest::addColumn<QStringList>("pos");
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("expected");
        const QString a = "30000000000000001", b = "30000000000000002";
        // One code is moved to the end, and the other two keep their order among themselves.
        QTest::newRow("noun: the rare code last")
            << QStringList{"N"} << 0 << QStringList{"30120710050000000", a, b}
            << QStringList{a, b, "30120710050000000"};
        // The two moved codes also get a fixed order: 209... comes out before 239... although it
        // went in after it.
        QTest::newRow("verb first: modal codes first")
            << QStringList{"V"} << 0 << QStringList{a, "23900200070100000", "20900200060000000"}
            << QStringList{"20900200060000000", "23900200070100000", a};
        // The index picks the word's entry in the list of parts of speech, here 1 for DET. The 11
        // code moves to the front, and the 10 and 53 codes follow in their old order.
        QTest::newRow("later determiner")
            << QStringList{"N", "DET"} << 1
            << QStringList{"10000000000000001", "53000000000000001", "11000000000000001"}
            << QStringList{"11000000000000001", "10000000000000001", "53000000000000001"};
        // Index -1 leaves the list alone: the code that the first row moves to the end stays in
        // front, although the part of speech is N again.
        QTest::newRow("negative index") << QStringList{"N"} << -1 << QStringList{"30120710050000000", a}
                                        << QStringList{"30120710050000000", a};
    }
    void reranking()
    {
        QFETCH(QStringList, pos);
        QFETCH(int, index);
        QFETCH(QStringList, codes);
        QFETCH(QStringList, expected);
        WGermanicSymboliser s;
        WInternalSymboliser::CandidateLists lists{G::group(codes)};
        s.modifyCCListNorwegian(lists, pos, index);
        QCOMPARE(G::codes(lists.first()), expected);
    }

    void qualifiers_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("pos");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QString>("expected");
        // The expected text names the filled places of the symbol: tr, br and top for those
        // corners and sides, and fr with the name of its picture.
        QTest::newRow("plural definite noun") << "30120010240000000" << "N" << QStringList{"PL", "DEF"}
                                              << "tr br";
        // Same code as the row above with GEN added: the bottom right place is now empty and only
        // the top right one is filled.
        QTest::newRow("genitive") << "30120010240000000" << "N" << QStringList{"PL", "DEF", "GEN"}
                                  << "tr";
        QTest::newRow("3032001 codes") << "30320010310000000" << "N" << QStringList{"PL"} << "";
        // Two comparison tags still give one picture, "er", even with SUP listed first.
        QTest::newRow("both comparisons") << "40000000000000001" << "ADJ" << QStringList{"SUP", "COMP"}
                                          << "fr:er";
        QTest::newRow("participle") << "20000000000000001" << "V" << QStringList{"PCP2"} << "top";
        QTest::newRow("past of a noun") << "30000000000000001" << "N" << QStringList{"PRET"} << "";
    }
    void qualifiers()
    {
        QFETCH(QString, code);
        QFETCH(QString, pos);
        QFETCH(QStringList, tags);
        QFETCH(QString, expected);
        WGermanicSymboliser s;
        WCmlSymbol symbol;
        // Every option off: the Norwegian pictures do not read them.
        WSymboliserQualifierOptions options(false, false, false, false, false, false);
        s.qualifySymbolNorwegian(symbol, G::cc(code, pos, tags), options);
        QStringList got;
        if (!symbol.topright().isEmpty())
            got << "tr";
        if (!symbol.bottomright().isEmpty())
            got << "br";
        // Reduces the picture path to its bare name: the part after the last backslash, then up to
        // the first dot, so dir\er.ext gives "er".
        if (!symbol.fullright().isEmpty())
            got << "fr:" + symbol.fullright().section('\\', -1).section('.', 0, 0);
        if (!symbol.top().isEmpty())
            got << "top";
        QCOMPARE(got.join(' '), expected);
    }

    void postFilterWalk_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<WCmlCC>>("codes");
        QTest::addColumn<QString>("expected");
        using L = QList<WCmlCC>;
        // The code is right for the word, so it stays, and only the number changes from PL to SG.
        // The next row has a code that does not fit, and the "-" shows a word left without a
        // symbol.
        QTest::newRow("tre as a tree is singular")
            << QStringList{"tre"} << L{G::cc("30120010240000000", "N", {"PL"}, "tre")}
            << "tre:30120010240000000[SG]";
        QTest::newRow("tre with a foreign code")
            << QStringList{"tre"} << L{G::cc("30999999999999999", "N", {}, "tre")} << "tre:-";
        QTest::newRow("jeg after en")
            << QStringList{"En", "jeg"}
            << L{G::cc("10000000000000001", "DET"), G::cc("50000000000000001", "PRON", {}, "jeg")}
            << "En:10000000000000001[] jeg:-";
        // The same sheet code stays under "arks", losing only PL, and is dropped under "arket" in
        // the next row: the written form decides, not the code alone.
        QTest::newRow("arks keeps the genitive")
            << QStringList{"arks"} << L{G::cc("30890010270000000", "N", {"PL", "GEN"}, "ark")}
            << "arks:30890010270000000[GEN]";
        QTest::newRow("arket with the sheet code")
            << QStringList{"arket"} << L{G::cc("30890010270000000", "N", {}, "ark")} << "arket:-";
        QTest::newRow("revet of rive") << QStringList{"revet"}
                                       << L{G::cc("20000000000000001", "V", {}, "rive")} << "revet:-";
        // The second digit of the code goes from 1 to 0, 31010710710000000 to 30010710710000000,
        // and PL goes with it, so code and tags keep agreeing on the number.
        QTest::newRow("fyr: person code made singular")
            << QStringList{"fyr"} << L{G::cc("31010710710000000", "N", {"PL"}, "fyr")}
            << "fyr:30010710710000000[]";
        QTest::newRow("tanget keeps its seaweed")
            << QStringList{"tanget"} << L{G::cc("30120400150000000", "N", {"PL", "DEF"}, "tang")}
            << "tanget:30120400150000000[DEF]";
        QTest::newRow("tanget with another code")
            << QStringList{"tanget"} << L{G::cc("30000000000000001", "N", {}, "tang")} << "tanget:-";
        // Matches the "arket" row above except for the full stop, which is ignored for the lookup
        // but still present in the word's text afterwards.
        QTest::newRow("punctuation cut for the homographs")
            << QStringList{"arket."} << L{G::cc("30890010270000000", "N", {}, "ark")} << "arket.:-";
        // "vil" and "ville" come with the same code, tags and root; only the written form differs.
        // Before a verb "vil" keeps its symbol without PRET, and "ville" loses the symbol.
        QTest::newRow("vil before a verb")
            << QStringList{"vil", "se"}
            << L{G::cc("21310010290100000", "V", {"PRET"}, "ville"), G::cc("20000000000000001", "V")}
            << "vil:21310010290100000[] se:20000000000000001[]";
        QTest::newRow("ville before a verb")
            << QStringList{"ville", "se"}
            << L{G::cc("21310010290100000", "V", {"PRET"}, "ville"), G::cc("20000000000000001", "V")}
            << "ville:- se:20000000000000001[]";
        // Without a following verb the symbol of "ville" stays, but PRET is still removed.
        QTest::newRow("ville last in the sentence")
            << QStringList{"ville"} << L{G::cc("21310010290100000", "V", {"PRET"}, "ville")}
            << "ville:21310010290100000[]";
        // The word is doubled into two alternatives, shown in braces, with SG/PL replaced by SG in
        // one and PL in the other; DEF goes to both.
        QTest::newRow("singular and plural at once")
            << QStringList{"hus"} << L{G::cc("30000000000000007", "N", {"SG/PL", "DEF"})}
            << "{hus:30000000000000007[SG,DEF]|hus:30000000000000007[PL,DEF]}";
        // A code with 1 as its second digit is plural already, so there is nothing to choose
        // between and the SG/PL tag stays as it is.
        QTest::newRow("singular and plural with a plural code")
            << QStringList{"hus"} << L{G::cc("31000000000000007", "N", {"SG/PL", "DEF"})}
            << "hus:31000000000000007[SG/PL,DEF]";
    }
    void postFilterWalk()
    {
        QFETCH(QStringList, texts);
        QFETCH(QList<WCmlCC>, codes);
        QFETCH(QString, expected);
        // Both written norms must give the same result. The sentence is filtered in place, so it
        // is built anew for each language.
        for (WCml::Language language : {WCml::Norwegian, WCml::Norwegian_NN}) {
            WGermanicSymboliser s;
            WCmlCS sentence;
            for (int i = 0; i < texts.size(); ++i)
                sentence.elements().append(G::word(texts.at(i), {codes.at(i)}));
            s.postFilterSentence(language, sentence);
            QCOMPARE(G::summary(sentence.elements()), expected);
        }
    }

    // The homograph rows that keep a word only under some sense codes act
    // only where the database holds one of those codes; the rows that need
    // no code (a form of another word) act always.
    void homographRowsNeedTheirCodes_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<WCmlCC>>("codes");
        QTest::addColumn<QStringList>("known");
        QTest::addColumn<QString>("expected");
        using L = QList<WCmlCC>;
        // None of the codes on these words is among the codes set as known, so a changed result
        // comes from the known set and not from the word's own code.
        const WCmlCC arket = G::cc("30000000000000001", "N", {"DEF"}, "ark");
        QTest::newRow("arket, no sense held") << QStringList{"arket"} << L{arket} << QStringList{}
                                              << "arket:30000000000000001[DEF]";
        QTest::newRow("arket, its sense held") << QStringList{"arket"} << L{arket}
                                               << QStringList{"30820300230000000"} << "arket:-";
        const WCmlCC tre = G::cc("30000000000000002", "N", {}, "tre");
        QTest::newRow("tre, no sense held") << QStringList{"tre"} << L{tre} << QStringList{}
                                            << "tre:30000000000000002[]";
        // The held code is for the number while the word here is a noun: any of the word's listed
        // senses is enough to make the row act.
        QTest::newRow("tre, the number held") << QStringList{"tre"} << L{tre}
                                              << QStringList{"40320010670000000"} << "tre:-";
        const WCmlCC dommen = G::cc("30000000000000003", "N", {"DEF"}, "dom");
        QTest::newRow("dommen, no sense held") << QStringList{"dommen"} << L{dommen} << QStringList{}
                                               << "dommen:30000000000000003[DEF]";
        const WCmlCC tanget = G::cc("30000000000000004", "N", {"DEF"}, "tang");
        QTest::newRow("tanget, no sense held") << QStringList{"tanget"} << L{tanget} << QStringList{}
                                               << "tanget:30000000000000004[DEF]";
        QTest::newRow("tanget, the seaweed held") << QStringList{"tanget"} << L{tanget}
                                                  << QStringList{"30120400150000000"} << "tanget:-";
        const WCmlCC fyren = G::cc("30000000000000005", "N", {"DEF"}, "fyr");
        QTest::newRow("fyren, no sense held") << QStringList{"fyren"} << L{fyren} << QStringList{}
                                              << "fyren:30000000000000005[DEF]";
        // Reuses the symbol built for "fyren": the root is the same, and the new text is what
        // leads to another homograph row.
        QTest::newRow("fyret, the lighthouse held") << QStringList{"fyret"} << L{fyren}
                                                    << QStringList{"30500010400000000"} << "fyret:-";
        const WCmlCC ville = G::cc("20000000000000006", "V", {"PRET"}, "ville");
        const WCmlCC se = G::cc("20000000000000001", "V");
        // Even where the word is kept, PRET disappears. Dropping the tense does not depend on the
        // held codes; dropping the symbol does.
        QTest::newRow("ville before a verb, would not held")
            << QStringList{"ville", "se"} << L{ville, se} << QStringList{}
            << "ville:20000000000000006[] se:20000000000000001[]";
        QTest::newRow("ville before a verb, would held")
            << QStringList{"ville", "se"} << L{ville, se} << QStringList{"23230100000000000"}
            << "ville:- se:20000000000000001[]";
        // With nothing held this word is still dropped, since being a form of "rive" is reason
        // enough.
        QTest::newRow("revet of rive needs no code")
            << QStringList{"revet"} << L{G::cc("20000000000000001", "V", {}, "rive")} << QStringList{}
            << "revet:-";
    }
    void homographRowsNeedTheirCodes()
    {
        QFETCH(QStringList, texts);
        QFETCH(QList<WCmlCC>, codes);
        QFETCH(QStringList, known);
        QFETCH(QString, expected);
        WGermanicSymboliser s;
        // An empty list is not the same as no call: postFilterWalk does not set known codes, and
        // there "tre" with an unlisted code is dropped, while here with an empty list it stays.
        s.setKnownCodes(known);
        WCmlCS sentence;
        for (int i = 0; i < texts.size(); ++i)
            sentence.elements().append(G::word(texts.at(i), {codes.at(i)}));
        s.postFilterSentence(WCml::Norwegian, sentence);
        QCOMPARE(G::summary(sentence.elements()), expected);
    }

    void activeTags()
    {
        WGermanicSymboliser s;
        QStringList tags{"SG", "MASC", "DEF", "cw", "PRET", "NOM"};
        s.clearUnusedTagsNorwegian(tags);
        // Tags are removed in place and the rest keep their order. The compound mark cw has to be
        // in the active set, or the parts of a split word would lose it in the sense fix.
        QCOMPARE(tags, (QStringList{"SG", "DEF", "cw", "PRET"}));
        // Fixes the size of the whole set, so adding or removing an active tag also means changing
        // this number.
        QCOMPARE(s.activeTagsForNorwegian().size(), 14);
    }
};

// The class is defined in a .cpp file, so its moc output has to be included below it; without that
// the Q_OBJECT members have no definition and the program does not link.
PARLANCE_TEST(tst_NorwegianRules)
#include "tst_NorwegianRules.moc"
