/*
 * Checks the Dutch rules in the order a word meets them in the tests: the pass over a tokenized
 * sentence, with particles, compounds and later morphemes, then two separate fixes of a single
 * sense, the order of candidate codes, the pictures on a symbol, the filter over a finished
 * sentence, and the lookup of a noun phrase. Table-driven tests come as a _data slot and a slot of
 * the same name that runs once per row. Each run has its own symboliser, and concepts must be
 * added to it before the rule is called, as several results depend on whether a word is known.
 */
#include "WTestRegistry.h"

#include <QTest>

#include "WCmlCS.h"
#include "WCmlSymbol.h"
#include "WGermanicFixture.h"
#include "WSymboliserQualifierOptions.h"

// The Dutch rules on hand-made readings and words, in the kit's Dutch
// spelling ("Sg", "Pl", "Verb", "PastTense", "PastPerf", "Dim").
class tst_DutchRules : public QObject
{
    Q_OBJECT

private:
    using F = WTokenFixture;
    using G = WGermanicFixture;

    // Collects the roots alone, in morpheme and sense order. A reading whose root was emptied
    // still adds an empty string, so the result also shows that the reading was kept.
    static QStringList roots(const WTokenizedWord& w)
    {
        QStringList out;
        for (const WTokenizedMorpheme& m : w.morphemes)
            for (const WTokenizedSense& s : m.senses)
                out << s.rootForm;
        return out;
    }
    static void pass(WGermanicSymboliser& s, WTokenizedSentence& sentence)
    {
        // The rule works on an iterator into a list, so the sentence goes in as a list of one and
        // the changed copy is taken back from it.
        QList<WTokenizedSentence> list{sentence};
        s.dealSentence(WCml::Dutch, list.begin(), QString());
        sentence = list.first();
    }

private slots:
    void particleJoinsItsVerb_data()
    {
        QTest::addColumn<QString>("last");
        QTest::addColumn<QStringList>("verbRoots");
        QTest::addColumn<QStringList>("lastRoots");
        // The particle is recognised although the closing mark is part of the word, and the mark
        // is not carried over: "aan." and "komen" give "aankomen". Once the verb has it, the
        // particle's own readings lose their roots, so it is not looked up a second time under
        // that root.
        QTest::newRow("aan at the end") << "aan." << QStringList{"aankomen", "aankom"}
                                        << QStringList{"", ""};
        // The particle keeps its capital when it is joined: "Op!" and "komen" give "Opkomen".
        QTest::newRow("Op! at the end") << "Op!" << QStringList{"Opkomen", "Opkom"}
                                        << QStringList{"", ""};
        // A last word that is no particle leaves both the verb and itself as they were, closing
        // mark included.
        QTest::newRow("no particle") << "morgen." << QStringList{"komen", "kom"}
                                     << QStringList{"morgen.", "morgen."};
    }
    void particleJoinsItsVerb()
    {
        QFETCH(QString, last);
        QFETCH(QStringList, verbRoots);
        QFETCH(QStringList, lastRoots);
        WGermanicSymboliser s;
        // The verb form and the last word each have two readings. That lets the test see that the
        // noun reading of "kom" is left alone, and that both readings of a used particle are
        // emptied.
        WTokenizedSentence sentence = G::sentence(
            {F::word("Ik", "ik", "PERS"),
             F::word("kom", {F::sense("komen", "VVFIN", {"Verb"}), F::sense("kom", "NOUN", {"Sg"})}),
             F::word(last, {F::sense(last, "PREP"), F::sense(last, "ADV")})});
        pass(s, sentence);
        // The verb reading comes first and carries the particle; the noun
        // reading does not.
        QCOMPARE(roots(sentence.words.at(1)).first(), verbRoots.first());
        QCOMPARE(roots(sentence.words.at(1)).last(), QStringLiteral("kom"));
        QCOMPARE(roots(sentence.words.at(2)), lastRoots);
    }

    // The root "Aanraken" already starts with the particle, in another case than the word "aan" at
    // the end. The particle must not be added twice, and since it was not used it keeps its own
    // root.
    void particleAlreadyInTheVerb()
    {
        WGermanicSymboliser s;
        WTokenizedSentence sentence =
            G::sentence({F::word("Ik", "ik", "PERS"), F::word("raak", "Aanraken", "VVFIN", {"Verb"}),
                         F::word("aan", "aan", "PREP")});
        pass(s, sentence);
        QCOMPARE(roots(sentence.words.at(1)), QStringList{"Aanraken"});
        QCOMPARE(roots(sentence.words.at(2)), QStringList{"aan"});
    }

    void compoundRule_data()
    {
        QTest::addColumn<QStringList>("known");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QString>("expected");
        // The root holds the first part and the tag "#band" names the second. Joined they give
        // "fietsband", and as that has a concept the word stays one morpheme with the joined root.
        QTest::newRow("whole word known") << QStringList{"fietsband"} << QStringList{"#band", "Sg"}
                                          << "fietsband";
        // The joined word is unknown but each part has a concept, so the word is split. The
        // inflection goes with the last part: "Pl" appears on "band" and not on "fiets", while
        // both carry the "#band" mark and "cw".
        QTest::newRow("parts known") << QStringList{"fiets", "band"} << QStringList{"#band", "Pl"}
                                     << "fiets[#band,cw] band[#band,Pl,cw]";
        // No concept for "band" and none for "fietsband": neither joining nor splitting applies,
        // and the root stays "fiets".
        QTest::newRow("a part unknown") << QStringList{"fiets"} << QStringList{"#band"} << "fiets";
        // Nothing but a hyphen follows the "#", so there is no second part to join or to look up.
        QTest::newRow("bare hyphen mark") << QStringList{"fiets"} << QStringList{"#-"} << "fiets";
    }
    void compoundRule()
    {
        QFETCH(QStringList, known);
        QFETCH(QStringList, tags);
        QFETCH(QString, expected);
        WGermanicSymboliser s;
        for (const QString& k : known)
            s.addConcept(k, QStringLiteral("30000000000000001"), WCml::Dutch);
        // The text is the plural "fietsbanden" in each row, while the known concepts are singular
        // forms, so matches have to come from the root and the mark.
        WTokenizedSentence sentence = G::sentence({F::word("fietsbanden", "fiets", "NOUN", tags)});
        pass(s, sentence);
        QStringList got;
        for (const WTokenizedMorpheme& m : sentence.words.at(0).morphemes) {
            const WTokenizedSense& sense = m.senses.first();
            // Tags are printed just for parts marked "cw". A word that was not split therefore
            // shows as a bare root, which keeps the two outcomes easy to tell apart.
            got << sense.rootForm
                    + (sense.morphoTags.contains("cw") ? '[' + sense.morphoTags.join(',') + ']'
                                                        : QString());
        }
        QCOMPARE(got.join(' '), expected);
    }

    void laterMorphemes()
    {
        WGermanicSymboliser s;
        // The parts are known but "fietsband" is not, so the marked word below takes the splitting
        // path.
        s.addConcept(QStringLiteral("fiets"), QStringLiteral("30000000000000001"), WCml::Dutch);
        s.addConcept(QStringLiteral("band"), QStringLiteral("30000000000000002"), WCml::Dutch);
        // A hyphenated word whose parts the kit reads: both keep them.
        WTokenizedWord hyphenated = F::word("ex-koning", "ex", "ADJA");
        WTokenizedMorpheme koning;
        koning.text = QStringLiteral("koning");
        koning.senses << F::sense("koning", "NOUN", {"Sg"});
        hyphenated.morphemes << koning;
        // A marked compound: its own parts replace what followed it.
        WTokenizedWord marked = F::word("fietsband", "fiets", "NOUN", {"#band"});
        marked.morphemes << koning;
        // A word opened by an apostrophe: joined into one reading.
        WTokenizedWord quoted = F::word("'man", "'", "PUNCT");
        // The morpheme's text is set to the mark alone, so that this text and that of the next
        // morpheme, "man", together make up the word.
        quoted.morphemes[0].text = QStringLiteral("'");
        WTokenizedMorpheme man;
        man.text = QStringLiteral("man");
        man.senses << F::sense("man", "NOUN", {"Sg"});
        quoted.morphemes << man;
        WTokenizedSentence sentence = G::sentence({hyphenated, marked, quoted});
        pass(s, sentence);
        QCOMPARE(roots(sentence.words.at(0)), (QStringList{"ex", "koning"}));
        // "koning" is gone from the marked word. An empty root stands between the two parts, so
        // code that walks the morphemes has to cope with a reading without a root.
        QCOMPARE(roots(sentence.words.at(1)), (QStringList{"fiets", "", "band"}));
        // The joined root sits on the first morpheme, and the second stays in place with its root
        // emptied.
        QCOMPARE(roots(sentence.words.at(2)), (QStringList{"'man", ""}));
    }

    void firstSenseFix_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("pos");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QString>("expected");
        // The mark is used up: "maan" and "#dag" become the root "maandag", and "#dag" disappears
        // from the tags while "Pl" stays. The result is in lower case although the text starts
        // with a capital.
        QTest::newRow("maandagen") << "Maandagen" << "maan" << "NOUN" << QStringList{"#dag", "Pl"}
                                   << "maandag/NOUN/Pl";
        // A reading tagged CLIT comes back untouched, where the verb reading in the next row is
        // rewritten completely: root, part of speech and tags.
        QTest::newRow("contactlens as a clitic") << "Contactlens" << "x" << "CLIT" << QStringList{}
                                                 << "x/CLIT/";
        QTest::newRow("contactlens") << "contactlens" << "x" << "VVFIN" << QStringList{"Verb"}
                                     << "contactlens/NOUN/Noun,Sg";
        // An infinitive reading with a plural tag becomes a singular noun. The tag is replaced and
        // not added to, as the expected text has "Sg" alone.
        QTest::newRow("onderkomen") << "onderkomen" << "onderkomen" << "VVINF" << QStringList{"Pl"}
                                    << "onderkomen/NOUN/Sg";
        // The text is in two pieces, "logt uit", and does not contain the root as one word. The
        // part of speech goes from VVINF to VVFIN, and the tag list stays empty.
        QTest::newRow("verb by root") << "logt uit" << "uitloggen" << "VVINF" << QStringList{}
                                      << "uitloggen/VVFIN/";
    }
    void firstSenseFix()
    {
        QFETCH(QString, text);
        QFETCH(QString, root);
        QFETCH(QString, pos);
        QFETCH(QStringList, tags);
        QFETCH(QString, expected);
        WGermanicSymboliser s;
        WTokenizedSense sense = F::sense(root, pos, tags);
        // The sense is passed by reference and changed in place, so the comparison below reads the
        // result from the same object.
        s.fixTokenizedSenseDutchAdvance(sense, text, QString(), QString(), false);
        QCOMPARE(sense.rootForm + '/' + sense.partOfSpeech + '/' + sense.morphoTags.join(','),
                 expected);
    }

    void secondSenseFix_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("pos");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QStringList>("known");
        QTest::addColumn<QString>("expected");
        // The "Verb" tag contradicts the NOUN reading. The sense becomes a finite verb and gets
        // "Ind" and "Pres" after the tag it had.
        QTest::newRow("babysitten") << "babysitten" << "babysitten" << "NOUN" << QStringList{"Verb"}
                                    << QStringList{} << "babysitten/VVFIN/Verb,Ind,Pres";
        // "houten" has no concept, so the ending "en" is taken off and the sense becomes the noun
        // "hout". The next row differs only in that "houten" is known, and there the adjective is
        // kept. The fix must therefore look the root up before it shortens it.
        QTest::newRow("material adjective") << "houten" << "houten" << "ADJA" << QStringList{}
                                            << QStringList{} << "hout/NOUN/";
        QTest::newRow("adjective with a symbol") << "houten" << "houten" << "ADJA" << QStringList{}
                                                 << QStringList{"houten"} << "houten/ADJA/";
        // "een" ends in "en" as "houten" does and has no concept either, yet it stays: without the
        // ending a single letter would be left.
        QTest::newRow("short root") << "open" << "een" << "ADJA" << QStringList{} << QStringList{}
                                    << "een/ADJA/";
        // The verb reading is replaced by a plural noun. Its old tags are dropped as a whole, so
        // neither "Verb" nor "Sg" is left beside "Noun" and "Pl".
        QTest::newRow("pies") << "pies" << "piesen" << "VVFIN" << QStringList{"Verb", "Sg"}
                              << QStringList{} << "pie/NOUN/Noun,Pl";
    }
    void secondSenseFix()
    {
        QFETCH(QString, text);
        QFETCH(QString, root);
        QFETCH(QString, pos);
        QFETCH(QStringList, tags);
        QFETCH(QStringList, known);
        QFETCH(QString, expected);
        WGermanicSymboliser s;
        for (const QString& k : known)
            s.addConcept(k, QStringLiteral("40000000000000001"), WCml::Dutch);
        WTokenizedSense sense = F::sense(root, pos, tags);
        // The call returns false for rewritten and for unchanged senses alike, so callers cannot
        // use it to detect a change.
        QVERIFY(!s.fixTokenizedSenseDutch(sense, text, QString(), QString(), false));
        QCOMPARE(sense.rootForm + '/' + sense.partOfSpeech + '/' + sense.morphoTags.join(','),
                 expected);
    }

    void reranking_data()
    {
        QTest::addColumn<QStringList>("pos");
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("expected");
        // The starting order, with codes beginning with 53 in second and fourth place. The run
        // below builds its group from the same five codes; the two lists must stay equal, or the
        // row that expects no change would fail.
        const QStringList codes{"10000000000000001", "53000000000000001", "20000000000000001",
                                "53000000000000002", "21000000000000001"};
        // For a question word further on in the sentence, the code right after each 53 code moves
        // to the front: 20... follows the first and 21... the second. The other three follow in
        // their old order.
        QTest::newRow("question word later")
            << QStringList{"N", "N", "N", "WPRO"} << 3
            << QStringList{"20000000000000001", "21000000000000001", "10000000000000001",
                           "53000000000000001", "53000000000000002"};
        // As the first word, it gets the first 53 code in front. The second 53 code stays where it
        // was, after 20....
        QTest::newRow("question word first")
            << QStringList{"WPRO"} << 0
            << QStringList{"53000000000000001", "10000000000000001", "20000000000000001",
                           "53000000000000002", "21000000000000001"};
        // Any other part of speech tried here leaves the order alone, which ties the two moves
        // above to WPRO.
        QTest::newRow("other word") << QStringList{"NOUN"} << 0 << codes;
    }
    void reranking()
    {
        QFETCH(QStringList, pos);
        QFETCH(int, index);
        QFETCH(QStringList, expected);
        WGermanicSymboliser s;
        WInternalSymboliser::CandidateLists lists{
            G::group({"10000000000000001", "53000000000000001", "20000000000000001",
                      "53000000000000002", "21000000000000001"})};
        s.modifyCCListDutch(lists, pos, index);
        QCOMPARE(G::codes(lists.first()), expected);
    }

    void qualifiers_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("pos");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plural noun") << "30000000000000001" << "NOUN" << QStringList{"Pl"} << "fiets"
                                     << "tr";
        // Same code and tags as the row above, but the base form has two words. The space in "rode
        // fiets" is what sets a phrase apart, and it gets no plural picture.
        QTest::newRow("plural phrase") << "30000000000000001" << "NOUN" << QStringList{"Pl"}
                                       << "rode fiets" << "";
        // For a code starting with 22 the past tense alone sets no picture. The next row has the
        // same code and also "PastTense", but as a participle with "PastPart" it does get one on
        // top.
        QTest::newRow("past of a class-22 verb") << "22000000000000001" << "VVFIN"
                                                 << QStringList{"PastTense"} << "" << "";
        QTest::newRow("participle of a class-22 verb") << "22000000000000001" << "VVPP"
                                                       << QStringList{"PastTense", "PastPart"} << ""
                                                       << "top";
        // Both tags want the full right side, which holds one picture. The superlative ends up
        // there, although the negative tag stands first; the row below shows the negative picture
        // when nothing replaces it.
        QTest::newRow("negative replaced by superlative") << "40000000000000001" << "ADJA"
                                                          << QStringList{"neg=not", "Sup"} << ""
                                                          << "fr:est";
        QTest::newRow("negative") << "40000000000000001" << "PTKNEG" << QStringList{"neg=not"} << ""
                                  << "fr:negative";
        QTest::newRow("diminutive") << "30000000000000001" << "NOUN" << QStringList{"Dim"} << ""
                                    << "br";
    }
    void qualifiers()
    {
        QFETCH(QString, code);
        QFETCH(QString, pos);
        QFETCH(QStringList, tags);
        QFETCH(QString, base);
        QFETCH(QString, expected);
        WGermanicSymboliser s;
        WCmlSymbol symbol;
        // The options are built with their defaults, and the plural noun row still gets its
        // picture, so plurals are on unless they are switched off.
        s.qualifySymbolDutch(symbol, G::cc(code, pos, tags, base), WSymboliserQualifierOptions());
        QStringList got;
        if (!symbol.topright().isEmpty())
            got << "tr";
        if (!symbol.bottomright().isEmpty())
            got << "br";
        // Keeps the file name without folder and extension: the part after the last backslash, cut
        // at the first dot.
        if (!symbol.fullright().isEmpty())
            got << "fr:" + symbol.fullright().section('\\', -1).section('.', 0, 0);
        if (!symbol.top().isEmpty())
            got << "top";
        QCOMPARE(got.join(' '), expected);
    }

    // The counterpart of the plural noun row above: same code, tags and base form, but the first
    // option is false, and the corner stays empty.
    void plurals()
    {
        WGermanicSymboliser s;
        WCmlSymbol symbol;
        s.qualifySymbolDutch(symbol, G::cc("30000000000000001", "NOUN", {"Pl"}, "fiets"),
                             WSymboliserQualifierOptions(false));
        QVERIFY(symbol.topright().isEmpty());
    }

    void postFilterWalk_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<WCmlCC>>("codes");
        QTest::addColumn<QString>("expected");
        using L = QList<WCmlCC>;
        // The word is matched without regard to case: "ONZE" in capitals with this code keeps it,
        // and "onze" with another code in the next row loses it. The word itself stays in the
        // sentence.
        QTest::newRow("ONZE with its own code") << QStringList{"ONZE"}
                                                << L{G::cc("51010030040000000", "POSDET")}
                                                << "ONZE:51010030040000000[]";
        QTest::newRow("onze with another code") << QStringList{"onze"}
                                                << L{G::cc("51000000000000009", "POSDET")} << "onze:-";
        // A form of "hebben" gives up its code when a verb follows, so the pair shows one symbol,
        // that of "gelopen". In the next row the same word and code stand alone and the code
        // stays, so what follows decides. The form is recognised by its base, as the text is
        // "heb".
        QTest::newRow("hebben before a verb")
            << QStringList{"heb", "gelopen"}
            << L{G::cc("20000000000000001", "VAFIN", {}, "hebben"), G::cc("20000000000000002", "VVPP", {"Verb"})}
            << "heb:- gelopen:20000000000000002[Verb]";
        QTest::newRow("hebben last") << QStringList{"heb"}
                                     << L{G::cc("20000000000000001", "VAFIN", {}, "hebben")}
                                     << "heb:20000000000000001[]";
        // The same code is kept with the "Past" tag and removed without it, in the next row. The
        // tag, not the verb that follows, makes the difference, as "gaan" comes after both forms.
        QTest::newRow("zullen in the past keeps its code")
            << QStringList{"zou", "gaan"}
            << L{G::cc("23230100000000000", "VAFIN", {"Past"}, "zullen"), G::cc("20000000000000002", "VVINF")}
            << "zou:23230100000000000[Past] gaan:20000000000000002[]";
        QTest::newRow("zullen future with the past code")
            << QStringList{"zal", "gaan"}
            << L{G::cc("23230100000000000", "VAFIN", {}, "zullen"), G::cc("20000000000000002", "VVINF")}
            << "zal:- gaan:20000000000000002[]";
    }
    void postFilterWalk()
    {
        QFETCH(QStringList, texts);
        QFETCH(QList<WCmlCC>, codes);
        QFETCH(QString, expected);
        WGermanicSymboliser s;
        WCmlCS sentence;
        // Text and code are paired by position, and each word gets exactly one code, so a result
        // of ":-" means that this code was removed.
        for (int i = 0; i < texts.size(); ++i)
            sentence.elements().append(G::word(texts.at(i), {codes.at(i)}));
        s.postFilterSentence(WCml::Dutch, sentence);
        QCOMPARE(G::summary(sentence.elements()), expected);
    }

    void nounPhraseJoinsCompoundMarks()
    {
        WGermanicSymboliser s;
        // The concept holds the joined noun, while the word below has the root "fiets" and the
        // mark "#band". The phrase can be found only if the rule joins the two before the lookup.
        s.addConcept(QStringLiteral("rode fietsband"), QStringLiteral("30000000000000001"), WCml::Dutch);
        QList<WTokenizedWord> words{F::word("rode", "rood", "ADJA", {"Sg"}),
                                    F::word("fietsband", "fiets", "NOUN", {"#band", "Sg"})};
        // The generic rule reads the adjective by its text when its root
        // does not give the phrase; the noun by its joined root.
        words[0].morphemes[0].senses[0].rootForm = QStringLiteral("rode");
        // The rule gets pointers to the sentence's own words, so a root joined for the lookup
        // could leak into them. The last check of this test guards against that.
        QList<WTokenizedWord*> pointers{&words[0], &words[1]};
        QStringList strings;
        const WConceptList found = s.parseNounPhraseDutch(pointers, strings, WCml::Dutch, false);
        QCOMPARE(found.size(), 1);
        // Finding one concept does not show which spelling led to it, so the recorded lookups are
        // checked for the full phrase too.
        QVERIFY(s.lookups().contains(QStringLiteral("rode fietsband")));
        // The sentence's own readings keep their roots.
        QCOMPARE(words[1].morphemes[0].senses[0].rootForm, QStringLiteral("fiets"));
    }

    void activeTags()
    {
        WGermanicSymboliser s;
        QStringList tags{"Pl", "Sg", "Dim", "Masc", "not"};
        s.clearUnusedTagsDutch(tags);
        // Sg and Masc are dropped and the rest keep their order. "not" is among the tags that have
        // to survive.
        QCOMPARE(tags, (QStringList{"Pl", "Dim", "not"}));
    }
};

// The moc output is included after the class because a class with Q_OBJECT in a source file has no
// header for moc to work from.
PARLANCE_TEST(tst_DutchRules)
#include "tst_DutchRules.moc"
