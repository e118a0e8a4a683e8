/*
 * Checks the Danish rules stage by stage: the pass over a tokenized sentence, the fix of a single
 * sense, the order of candidate codes, the pictures set on a symbol, and the filter over a
 * finished sentence of words. Where a test has a _data slot, that slot fills a table and Qt Test
 * runs the slot of the same name once per row. Each run builds its own symboliser and adds just
 * the concepts it needs before calling a rule. Results are turned into strings or string lists, so
 * the comparisons cover order as well as content.
 */
#include "WTestRegistry.h"

#include <QTest>

#include "WCmlCS.h"
#include "WCmlSymbol.h"
#include "WGermanicFixture.h"
#include "WSymboliserQualifierOptions.h"



// The Danish rules on hand-made readings and words, in the kit's Danish
// spelling ("Sg"/"Pl", "DEF", "ACC", "PAST").
class tst_DanishRules : public QObject
{
    Q_OBJECT

private:
    using F = WTokenFixture;
    using G = WGermanicFixture;

    // Writes each sense as root/part of speech/tags, in morpheme order. An empty field keeps its
    // slash, so "s/N/" is a sense without tags, and a word that was split shows up as several
    // entries.
    static QString senses(const WTokenizedWord& w)
    {
        QStringList out;
        for (const WTokenizedMorpheme& m : w.morphemes)
            for (const WTokenizedSense& s : m.senses)
                out << s.rootForm + QLatin1Char('/') + s.partOfSpeech + QLatin1Char('/')
                        + s.morphoTags.join(QLatin1Char(','));
        return out.join(QLatin1Char(' '));
    }
    static void pass(WGermanicSymboliser& s, WTokenizedSentence& sentence)
    {
        // dealSentence() takes an iterator into a list of sentences, so the sentence is copied
        // into a list of one and the changed copy is brought back afterwards.
        QList<WTokenizedSentence> list{sentence};
        s.dealSentence(WCml::Danish, list.begin(), QString());
        sentence = list.first();
    }

private slots:
    void compoundSplit_data()
    {
        QTest::addColumn<QStringList>("known");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("expected");
        // The "#" in the root marks the joint. A concept for the joined word "fodbold" is enough
        // to keep the word in one piece, and the root keeps its mark.
        QTest::newRow("whole word known") << QStringList{"fodbold"} << "fod#bold"
                                          << "fod#bold/N/Sg,DEF";
        // With a concept for each part the word becomes two morphemes. The last part takes the
        // word's own tags (Sg, DEF), the first gets a plain Sg, and both are marked "cw".
        QTest::newRow("parts known") << QStringList{"fod", "bold"} << "fod#bold"
                                     << "fod/N/Sg,cw bold/N/Sg,DEF,cw";
        // The C++ literal holds one backslash before the joining "s". Here the part is found with
        // that letter, as "bolds"; in the next row it is found without it, as "bold". The readings
        // are the same in both rows, and the root keeps the backslash.
        QTest::newRow("part with its joining letter") << QStringList{"fod", "bolds"} << "fod#bold\\s"
                                                      << "fod/N/Sg,cw bold\\s/N/Sg,DEF,cw";
        QTest::newRow("part by its shorter form") << QStringList{"fod", "bold"} << "fod#bold\\s"
                                                  << "fod/N/Sg,cw bold\\s/N/Sg,DEF,cw";
        // A split needs both parts: "bold" has no concept here, so the word stays whole with its
        // tags unchanged.
        QTest::newRow("one part unknown") << QStringList{"fod"} << "fod#bold"
                                          << "fod#bold/N/Sg,DEF";
    }
    void compoundSplit()
    {
        QFETCH(QStringList, known);
        QFETCH(QString, root);
        QFETCH(QString, expected);
        WGermanicSymboliser s;
        for (const QString& k : known)
            s.addConcept(k, QStringLiteral("30000000000000001"), WCml::Danish);
        // Text and tags are the same for each row, so the outcome depends on the root's marks and
        // on the known concepts alone.
        WTokenizedSentence sentence = G::sentence({F::word("fodbolden", root, "N", {"Sg", "DEF"})});
        pass(s, sentence);
        QCOMPARE(senses(sentence.words.at(0)), expected);
    }

    // The kit hands a mark that ends the word on as its last morpheme: the
    // compound is split all the same, the mark staying last; another second
    // morpheme keeps the word whole.
    void compoundBeforeAMark_data()
    {
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("pos");
        QTest::addColumn<QString>("expected");
        QTest::newRow("full stop") << "." << "PUNCT" << "fod/N/Sg,cw bold/N/Sg,DEF,cw ./PUNCT/";
        QTest::newRow("comma") << "," << "PUNCT" << "fod/N/Sg,cw bold/N/Sg,DEF,cw ,/PUNCT/";
        QTest::newRow("not a mark") << "s" << "N" << "fod#bold/N/Sg,DEF s/N/";
    }
    void compoundBeforeAMark()
    {
        QFETCH(QString, second);
        QFETCH(QString, pos);
        QFETCH(QString, expected);
        WGermanicSymboliser s;
        // Both parts are known in each row, so the second morpheme alone decides whether the word
        // is split.
        s.addConcept(QStringLiteral("fod"), QStringLiteral("30000000000000001"), WCml::Danish);
        s.addConcept(QStringLiteral("bold"), QStringLiteral("30000000000000002"), WCml::Danish);
        WTokenizedWord w = F::word("fodbolden", "fod#bold", "N", {"Sg", "DEF"});
        WTokenizedMorpheme mark;
        mark.text = second;
        mark.senses << F::sense(second, pos, {});
        w.morphemes << mark;
        WTokenizedSentence sentence = G::sentence({w});
        pass(s, sentence);
        QCOMPARE(senses(sentence.words.at(0)), expected);
    }

    // The clitic is folded into the noun before it: the root becomes the full text "bils" and the
    // noun gains plural tags. The clitic's morpheme is not removed but stays behind with an empty
    // root, so the number of morphemes is still two. The comparison is exact, so the repeated "Pl"
    // and the order of the tags count too.
    void cliticMerge()
    {
        WGermanicSymboliser s;
        WTokenizedWord w = F::word("bils", "bil", "N", {"Sg"});
        WTokenizedMorpheme clitic;
        clitic.text = QStringLiteral("s");
        clitic.senses << F::sense("s", "CLIT", {"Pl"});
        w.morphemes << clitic;
        WTokenizedSentence sentence = G::sentence({w});
        pass(s, sentence);
        QCOMPARE(senses(sentence.words.at(0)), QStringLiteral("bils/N/Sg,Pl,Pl /CLIT/Pl"));
    }

    void senseFix_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QString>("expected");
        // Forms of one pronoun share a root, here "jeg", and the fix gives each form a root of its
        // own so that it can be told apart. The root changes while the part of speech stays PRON.
        QTest::newRow("min") << "min" << "jeg" << QStringList{"<poss>"} << "min/PRON";
        QTest::newRow("mig") << "mig" << "jeg" << QStringList{"ACC"} << "mig/PRON";
        QTest::newRow("hans") << "hans" << "han" << QStringList{"GEN"} << "hans/PRON";
        QTest::newRow("de") << "de" << "den" << QStringList{"Pl"} << "de/PRON";
        // With GEN and Pl both present the genitive form "dens" is the result, not the plural "de"
        // of the row above.
        QTest::newRow("dens with plural too") << "dens" << "den" << QStringList{"GEN", "Pl"}
                                              << "dens/PRON";
        // No tag is needed here, and the new root is in lower case although the text is "Hvis".
        QTest::newRow("hvis") << "Hvis" << "hvem" << QStringList{} << "hvis/PRON";
        // For the article it is the part of speech that changes, from PRON to ENDET; the root
        // keeps its capital.
        QTest::newRow("article") << "En" << "En" << QStringList{} << "En/ENDET";
        // Tags are compared with their case: "PL" does not count as "Pl", so the root stays "den".
        QTest::newRow("old spelling of plural is not read") << "de" << "den" << QStringList{"PL"}
                                                           << "den/PRON";
    }
    void senseFix()
    {
        QFETCH(QString, text);
        QFETCH(QString, root);
        QFETCH(QStringList, tags);
        QFETCH(QString, expected);
        WGermanicSymboliser s;
        WTokenizedSense sense = F::sense(root, "PRON", tags);
        // The sense is changed in place. The call returns false even for rows where it rewrote the
        // sense, so the return value does not tell whether something changed.
        QVERIFY(!s.fixTokenizedSenseDanish(sense, text, QString(), QString(), false));
        QCOMPARE(sense.rootForm + '/' + sense.partOfSpeech, expected);
    }

    void reranking_data()
    {
        QTest::addColumn<QStringList>("pos");
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QList<QStringList>>("tags");
        QTest::addColumn<QStringList>("expected");
        const QString p31 = "31000000000000001", s30 = "30000000000000001";
        // The index points at the noun, and the ENDET before it is what brings the singular
        // reading to the front. The next row has the same codes and tags after a PRON and keeps
        // their order.
        QTest::newRow("singular after the article")
            << QStringList{"ENDET", "N"} << 1 << QStringList{p31, s30}
            << QList<QStringList>{{"Pl"}, {"Sg"}} << QStringList{s30, p31};
        QTest::newRow("after another word nothing moves")
            << QStringList{"PRON", "N"} << 1 << QStringList{p31, s30}
            << QList<QStringList>{{"Pl"}, {"Sg"}} << QStringList{p31, s30};
        // The first code starting with 53 moves to the front and the rest keep their order: the
        // second 53 code stays behind the 10 code.
        QTest::newRow("first pronoun: question word first")
            << QStringList{"PRON"} << 0
            << QStringList{"10000000000000001", "53000000000000001", "53000000000000002"}
            << QList<QStringList>{} << QStringList{"53000000000000001", "10000000000000001", "53000000000000002"};
        // For a pronoun that is not the first word, the code right after each 53 code moves ahead.
        // Here 20... follows the first and 21... the second, so these two lead, in that order, and
        // 10..., 53...1 and 53...2 follow in their old order.
        QTest::newRow("later pronoun: what follows the question word first")
            << QStringList{"V", "PRON"} << 1
            << QStringList{"10000000000000001", "53000000000000001", "20000000000000001",
                           "53000000000000002", "21000000000000001"}
            << QList<QStringList>{}
            << QStringList{"20000000000000001", "21000000000000001", "10000000000000001",
                           "53000000000000001", "53000000000000002"};
    }
    void reranking()
    {
        QFETCH(QStringList, pos);
        QFETCH(int, index);
        QFETCH(QStringList, codes);
        QFETCH(QList<QStringList>, tags);
        QFETCH(QStringList, expected);
        WGermanicSymboliser s;
        // The rule takes a list of groups, one for each morpheme. The word here has a single
        // group, so first() is the one to compare.
        WInternalSymboliser::CandidateLists lists{G::group(codes, tags)};
        s.modifyCCListDanish(lists, pos, index);
        QCOMPARE(G::codes(lists.first()), expected);
    }

    void qualifiers_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("pos");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<bool>("plurals");
        QTest::addColumn<QString>("expected");
        // In the expected text "tr" and "br" stand for the top right and bottom right corners: the
        // plural fills the first and the definite form the second.
        QTest::newRow("plural definite noun") << "30000000000000001" << "N" << QStringList{"Pl", "DEF"}
                                              << true << "tr br";
        QTest::newRow("plurals off clears an earlier picture")
            << "30000000000000001" << "N" << QStringList{"Pl"} << false << "";
        // DEF alone would not explain the empty result: the added GEN is what holds the definite
        // picture back.
        QTest::newRow("genitive has no definite picture")
            << "30000000000000001" << "N" << QStringList{"DEF", "GEN"} << true << "";
        QTest::newRow("past verb whatever the tense option")
            << "20000000000000001" << "V" << QStringList{"PAST"} << false << "top";
        // The superlative tag comes first in the list, yet the picture is "er", so the order of
        // the tags does not decide between the two.
        QTest::newRow("comparative wins") << "40000000000000001" << "A" << QStringList{"SUP", "KOMP"}
                                          << true << "fr:er";
    }
    void qualifiers()
    {
        QFETCH(QString, code);
        QFETCH(QString, pos);
        QFETCH(QStringList, tags);
        QFETCH(bool, plurals);
        QFETCH(QString, expected);
        WGermanicSymboliser s;
        WCmlSymbol symbol;
        // Each row starts with a picture in this corner. A row without "tr" in its expected text
        // therefore also proves that the rule clears what was there, not merely that it adds
        // nothing.
        symbol.setTopright(QStringLiteral("earlier.emf"));
        WSymboliserQualifierOptions options(plurals, false, true, false, false, false);
        s.qualifySymbolDanish(symbol, G::cc(code, pos, tags), options);
        QStringList got;
        if (!symbol.topright().isEmpty())
            got << "tr";
        if (!symbol.bottomright().isEmpty())
            got << "br";
        // The first section() takes what follows the last backslash and the second cuts at the
        // first dot, so a path ending in "\er.emf" gives "er". The test thus does not depend on
        // the folder or the file type.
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
        // The verb and its tag are the same in the first three rows. Only the word before it
        // changes: PAST survives after a personal pronoun and after a noun, and is taken away
        // after a conjunction.
        QTest::newRow("past kept after a personal pronoun")
            << QStringList{"han", "spiste"}
            << L{G::cc("50000000000000001", "PRON", {"<pers>"}), G::cc("20000000000000001", "V", {"PAST"})}
            << "han:50000000000000001[<pers>] spiste:20000000000000001[PAST]";
        QTest::newRow("past dropped after a conjunction")
            << QStringList{"og", "spiste"}
            << L{G::cc("10000000000000001", "CC"), G::cc("20000000000000001", "V", {"PAST"})}
            << "og:10000000000000001[] spiste:20000000000000001[]";
        QTest::newRow("past kept after a noun")
            << QStringList{"manden", "spiste"}
            << L{G::cc("30000000000000001", "N"), G::cc("20000000000000001", "V", {"PAST"})}
            << "manden:30000000000000001[] spiste:20000000000000001[PAST]";
        // The base form is "ville" in these three rows, so the text has to tell "vil" from
        // "ville". The code that "vil" keeps before a verb is removed from "ville" in the last of
        // them. A result of "vil:-" means the word is still there but has lost its concept code.
        QTest::newRow("vil before a verb, future code kept")
            << QStringList{"vil", "se"}
            << L{G::cc("21310010290100000", "V", {}, "ville"), G::cc("20000000000000001", "V")}
            << "vil:21310010290100000[] se:20000000000000001[]";
        QTest::newRow("vil before a verb, other code stripped")
            << QStringList{"vil", "se"}
            << L{G::cc("20000000000000002", "V", {}, "ville"), G::cc("20000000000000001", "V")}
            << "vil:- se:20000000000000001[]";
        QTest::newRow("ville before a verb keeps only its own code")
            << QStringList{"ville", "se"}
            << L{G::cc("21310010290100000", "V", {}, "ville"), G::cc("20000000000000001", "V")}
            << "ville:- se:20000000000000001[]";
        // The plural tag changes the code itself: the seventh digit goes from 2 to 3. The tag
        // stays on the word.
        QTest::newRow("plural pronoun code")
            << QStringList{"nogle"} << L{G::cc("50010020130000000", "PRON", {"x-pl"})}
            << "nogle:50010030130000000[x-pl]";
        // Here the tenth digit goes from 8 to 7, and the kit's "Pl" is the tag that triggers it,
        // where the row above has "x-pl".
        QTest::newRow("plural determiner code, kit plural")
            << QStringList{"disse"} << L{G::cc("10900100080000000", "PRON", {"Pl"})}
            << "disse:10900100070000000[Pl]";
    }
    void postFilterWalk()
    {
        QFETCH(QStringList, texts);
        QFETCH(QList<WCmlCC>, codes);
        QFETCH(QString, expected);
        WGermanicSymboliser s;
        WCmlCS sentence;
        // Text i gets code i, so a row needs at least as many codes as texts.
        for (int i = 0; i < texts.size(); ++i)
            sentence.elements().append(G::word(texts.at(i), {codes.at(i)}));
        s.postFilterSentence(WCml::Danish, sentence);
        QCOMPARE(G::summary(sentence.elements()), expected);
    }

    void nounPhraseUsesRootsOfKitPlurals()
    {
        // Danish phrases go through the English rule with the Danish tags:
        // a plural in the kit's spelling is looked up by its root.
        WGermanicSymboliser s;
        // The concept is stored under the singular roots while the words read "røde biler", so a
        // match has to come from the roots and not from the text.
        s.addConcept(QStringLiteral("rød bil"), QStringLiteral("30000000000000001"), WCml::Danish);
        QList<WTokenizedWord> words{F::word("røde", "rød", "N", {"Pl"}),
                                    F::word("biler", "bil", "N", {"Pl"})};
        // These pointers lead into the list above, so it must not grow or shrink while they are in
        // use.
        QList<WTokenizedWord*> pointers{&words[0], &words[1]};
        QStringList strings;
        const WConceptList found = s.parseNounPhrase(pointers, strings, WCml::Danish);
        QCOMPARE(found.size(), 1);
        // The first three strings are the phrase as looked up, its part of speech and the phrase
        // as written. Later entries are left out of the comparison.
        QCOMPARE(strings.mid(0, 3), (QStringList{"rød bil", "N", "røde biler"}));
    }

    void activeTags()
    {
        WGermanicSymboliser s;
        QStringList tags{"Pl", "Sg", "DEF", "NOM", "PAST"};
        s.clearUnusedTagsDanish(tags);
        // The list is filtered in place: Sg and NOM go, and the others keep their order.
        QCOMPARE(tags, (QStringList{"Pl", "DEF", "PAST"}));
    }
};

// The class with Q_OBJECT is declared in a source file, so the moc output has to be included here,
// after the class, for its meta-object to be compiled.
PARLANCE_TEST(tst_DanishRules)
#include "tst_DanishRules.moc"
