/*
 * Checks which concept-code prefixes the part-of-speech tables allow for a tag, its features and
 * its place in the sentence, and then how the list filter applies them. The rows of tables_data()
 * feed tables(), which calls conceptPos once per row and compares the prefixes as sets. Two more
 * slots cover a feature list shorter than the tag list and the filtering of a list in mixed
 * languages. An expected "*" stands for no filtering, while an empty list lets nothing through.
 */
#include "WTestRegistry.h"

#include <QTest>

#include "WConceptListImpl.h"

// The part-of-speech concept filters: which concept-code prefixes one sense
// lets through, per language, and the filter over a list of concepts.
class tst_ConceptFilters : public QObject
{
    Q_OBJECT

private:
    // Brings both sides of a comparison to one form, so neither the order in which a table adds
    // its prefixes nor a prefix added twice can fail a row.
    static QStringList sorted(QStringList l)
    {
        l.sort();
        l.removeDuplicates();
        return l;
    }
    // Only the code and the language vary between these concepts, so a different verdict from the
    // filter can come from nothing else.
    static WConcept cpt(const QString& code, WCml::Language language)
    {
        return WConcept(QStringLiteral("w"), code, 0, WConcept::SymbolMap(), language, false,
                        QUuid(), QUuid());
    }

private slots:
    // Values are streamed in the order of the columns and must have exactly the column's type,
    // which is why languages are passed as int and not as the enum.
    void tables_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QStringList>("features");
        QTest::addColumn<QStringList>("sentenceTags");
        QTest::addColumn<int>("wordIndex");
        QTest::addColumn<QStringList>("expected");

        const QStringList none;
        // The complete pronoun group, appended to the expectation wherever a table opens all ten
        // prefixes at once.
        const QStringList pronouns{"50", "51", "52", "53", "54", "55", "56", "57", "58", "59"};
        const int en = WCml::English_UK;

        // English: the tag rewrites of wh-words depend on the position.
        QTest::newRow("en WADV first") << en << "WADV" << none << QStringList{"WADV", "NOUN"} << 0
                                       << QStringList{"53"};
        // Same tag and features as the row above, but at index 3 instead of 0: 10 and 11 replace
        // 53.
        QTest::newRow("en WADV later") << en << "WADV" << none << QStringList{"NOUN", "NOUN", "NOUN", "WADV"} << 3
                                       << QStringList{"10", "11"};
        // An index of -1 with an empty sentence means that no context is known. It must not be
        // taken for the first position, so the result is that of a later word.
        QTest::newRow("en WADV no context") << en << "WADV" << none << none << -1
                                            << QStringList{"10", "11"};
        // A question word ("what", "who": WPRON with its question feature)
        // opening a question keeps the question-word concepts; after the
        // start of a sentence, or alone, it is read as an adverb.
        QTest::newRow("en WPRON Wh opening a question") << en << "WPRON" << QStringList{"Wh"}
                                                         << QStringList{"WPRON|Wh", "VBPRES3", "DET", "NOUN"} << 0
                                                         << QStringList{"53"};
        QTest::newRow("en WPRON Wh later in a sentence") << en << "WPRON" << QStringList{"Wh"}
                                                          << QStringList{"PRONPERS", "VPAST", "WPRON|Wh", "VPAST"}
                                                          << 2 << QStringList{"40", "41", "42"};
        QTest::newRow("en WPRON Wh alone") << en << "WPRON" << QStringList{"Wh"} << QStringList{"WPRON|Wh"} << 0
                                           << QStringList{"40", "41", "42"};
        // Punctuation does not count as the rest of a question, so this sentence of two entries
        // gives the same prefixes as the word alone.
        QTest::newRow("en WPRON Wh before punctuation only") << en << "WPRON" << QStringList{"Wh"}
                                                              << QStringList{"WPRON|Wh", "PUNCT"} << 0
                                                              << QStringList{"40", "41", "42"};
        // The word is not first here and still keeps 53. It takes the "Wh" feature, not the tag
        // alone, to switch to the adverb prefixes.
        QTest::newRow("en WPRON without its question feature") << en << "WPRON" << none
                                                                << QStringList{"PRONPERS", "WPRON"} << 1
                                                                << QStringList{"53"};
        // The tag of the next word matters here: a verb right after INFTO empties the list, so
        // that no concept passes.
        QTest::newRow("en INFTO before verb") << en << "INFTO" << none << QStringList{"INFTO", "VBPRES"} << 0
                                              << QStringList{};
        // There is no next entry to look at, so the look-ahead has to stop at the end of the
        // sentence, and 10 remains.
        QTest::newRow("en INFTO last") << en << "INFTO" << none << QStringList{"NOUN", "INFTO"} << 1
                                       << QStringList{"10"};
        // The following verb is tagged VPRES here and VBPRES in the INFTO row; both count as
        // verbs. With DET in that place, as in the next row, 70 comes through.
        QTest::newRow("en PREP before verb") << en << "PREP" << none << QStringList{"PREP", "VPRES"} << 0
                                             << QStringList{};
        QTest::newRow("en PREP") << en << "PREP" << none << QStringList{"PREP", "DET"} << 0
                                 << QStringList{"70"};
        QTest::newRow("en VBPRES Pres") << en << "VBPRES" << QStringList{"Pres"} << none << -1
                                        << QStringList{"20"};
        QTest::newRow("en VBPAST") << en << "VBPAST" << none << none << -1 << QStringList{"20", "22"};
        QTest::newRow("en VHPAST") << en << "VHPAST" << none << none << -1 << QStringList{"20", "22"};
        QTest::newRow("en VAUX") << en << "VAUX" << none << none << -1
                                 << QStringList{"20", "21", "22", "23"};
        // This row and the next two show the number features at work: 30 and 35 come each time, 39
        // needs "Sg", and 31 comes with "Pl" or when no number is given.
        QTest::newRow("en NOUN Sg Pl") << en << "NOUN" << QStringList{"Sg", "Pl"} << none << -1
                                       << QStringList{"30", "31", "35", "39"};
        QTest::newRow("en NOUN Sg") << en << "NOUN" << QStringList{"Sg"} << none << -1
                                    << QStringList{"30", "35", "39"};
        QTest::newRow("en NOUN plain") << en << "NOUN" << none << none << -1
                                       << QStringList{"30", "31", "35"};
        // "Ord" outweighs "Sg": the row above, with "Sg" alone, lets three prefixes through, while
        // this one lets none.
        QTest::newRow("en NOUN Ord") << en << "NOUN" << QStringList{"Ord", "Sg"} << none << -1
                                     << QStringList{};
        // The tag by itself opens nothing; a feature has to pick the prefix, as "Punct" does with
        // 13 and "Nom" with 50 in the next two rows.
        QTest::newRow("en PRONPERS no case") << en << "PRONPERS" << none << none << -1 << QStringList{};
        QTest::newRow("en PRONPERS Punct") << en << "PRONPERS" << QStringList{"Punct"} << none << -1
                                           << QStringList{"13"};
        QTest::newRow("en PRONPERS Nom") << en << "PRONPERS" << QStringList{"Nom"} << none << -1
                                         << QStringList{"50"};
        QTest::newRow("en SYMB") << en << "SYMB" << none << none << -1 << QStringList{"13"};
        QTest::newRow("en ADJ VProg") << en << "ADJ" << QStringList{"VProg"} << none << -1
                                      << QStringList{"40", "41", "42", "20"};
        QTest::newRow("en ADVCMP") << en << "ADVCMP" << none << none << -1 << QStringList{"41"};
        // A tag without an English rule gives an empty list and not "*". The list filter test
        // below relies on this when it expects the English concepts to go under "V".
        QTest::newRow("en unknown V") << en << "V" << none << none << -1 << QStringList{};
        QTest::newRow("en US uses English") << int(WCml::English_US) << "ITJ" << none << none << -1
                                            << QStringList{"80"};

        // Swedish: number features in the kit's capitals.
        const int sw = WCml::Swedish;
        // What counts is the feature of the next word, not its tag: V with SUPINE after this word
        // removes 20, while V with PRES in the next row leaves all four prefixes.
        QTest::newRow("sw V before supine") << sw << "V" << none << QStringList{"V", "V|SUPINE"} << 0
                                            << QStringList{"21", "22", "23"};
        QTest::newRow("sw V before V") << sw << "V" << none << QStringList{"V", "V|PRES"} << 0
                                    << QStringList{"20", "21", "22", "23"};
        QTest::newRow("sw NUM SG") << sw << "NUM" << QStringList{"SG"} << none << -1
                                   << QStringList{"40", "41", "42", "43", "30", "35", "39"};
        QTest::newRow("sw N SG PL") << sw << "N" << QStringList{"SG", "PL"} << none << -1
                                    << QStringList{"30", "35", "39", "31"};
        // Even a language with a table can leave a tag unfiltered.
        QTest::newRow("sw ANY") << sw << "ANY" << none << none << -1 << QStringList{"*"};
        QTest::newRow("sw cw") << sw << "XYZ" << QStringList{"cw"} << none << -1
                               << QStringList{"20", "30", "31", "35", "39", "40", "41", "42"};

        const int no = WCml::Norwegian;
        QTest::newRow("no INTERJ") << no << "INTERJ" << none << none << -1 << QStringList{"80", "30"};
        QTest::newRow("no DET PL") << no << "DET" << QStringList{"PL"} << none << -1
                                   << QStringList{"53", "11", "12", "10"};
        // Both Norwegian codes must lead to the same table, so the expectation repeats that of the
        // INTERJ row above.
        QTest::newRow("nn uses Norwegian") << int(WCml::Norwegian_NN) << "INTERJ" << none << none << -1
                                           << QStringList{"80", "30"};

        const int da = WCml::Danish;
        QTest::newRow("da V") << da << "V" << none << none << -1 << QStringList{"20", "21", "23"};
        // PCP2 adds 40 to the prefixes of the plain V row and takes none away.
        QTest::newRow("da V PCP2") << da << "V" << QStringList{"PCP2"} << none << -1
                                   << QStringList{"40", "20", "21", "23"};
        QTest::newRow("da U") << da << "U" << none << none << -1 << QStringList{"40", "50", "80"};

        const int du = WCml::Dutch;
        // The feature decides what joins 40: "Verb" brings 20 to 23, and "Sg" in the next row
        // brings 30, 35 and 39.
        QTest::newRow("du ADJA Verb") << du << "ADJA" << QStringList{"Verb"} << none << -1
                                      << QStringList{"40", "20", "21", "22", "23"};
        QTest::newRow("du ADJA Sg") << du << "ADJA" << QStringList{"Sg"} << none << -1
                                    << QStringList{"40", "30", "35", "39"};

        const int fi = WCml::Finnish;
        QTest::newRow("fi NUM SG") << fi << "NUM" << QStringList{"SG"} << none << -1
                                   << QStringList{"40", "30", "35", "39"};
        // The + binds tighter than <<, so the two lists are joined first and reach the row as one
        // column value.
        QTest::newRow("fi SUB") << fi << "SUB" << none << none << -1
                                << QStringList{"10", "11", "40"} + pronouns;
        QTest::newRow("fi PSP") << fi << "PSP" << none << none << -1 << QStringList{"10", "11", "70"};

        const int gk = WCml::Greek;
        QTest::newRow("gk ADJ") << gk << "ADJ" << none << none << -1 << QStringList{"40", "41", "42", "70"};
        QTest::newRow("gk ADV") << gk << "ADV" << none << none << -1
                                << QStringList{"40", "41", "42", "70"} + pronouns;
        QTest::newRow("gk NOUN Sg") << gk << "NOUN" << QStringList{"Sg"} << none << -1
                                    << QStringList{"30", "35", "39", "80"};

        const int it = WCml::Italian;
        // The two verb tags share 20 and 21, but this one opens 40 as well.
        QTest::newRow("it VPPSG") << it << "VPPSG" << none << none << -1 << QStringList{"20", "21", "40"};
        QTest::newRow("it VPRPL") << it << "VPRPL" << none << none << -1 << QStringList{"20", "21"};
        QTest::newRow("it QUANT") << it << "QUANT" << none << none << -1
                                  << QStringList{"30", "31", "35", "39", "40", "41", "42"};
        QTest::newRow("it CONNADV") << it << "CONNADV" << none << none << -1
                                    << QStringList{"40", "41", "42", "10", "11"} + pronouns;
        QTest::newRow("it CONNCHI") << it << "CONNCHI" << none << none << -1 << pronouns;

        const int sp = WCml::Spanish;
        QTest::newRow("sp CLIT") << sp << "CLIT" << none << none << -1 << QStringList{"*"};
        QTest::newRow("sp COMO") << sp << "COMO" << none << none << -1
                                 << QStringList{"40", "41", "42", "10", "11"} + pronouns;

        const int fr = WCml::French;
        QTest::newRow("fr MISC") << fr << "MISC" << none << none << -1 << QStringList{"*"};
        QTest::newRow("fr PC") << fr << "PC" << none << none << -1
                               << QStringList{"40", "41", "42", "43"} + pronouns;
        QTest::newRow("fr VERB_P3SG") << fr << "VERB_P3SG" << none << none << -1
                                      << QStringList{"20", "21", "22"};
        QTest::newRow("fr NOUN_SG SG") << fr << "NOUN_SG" << QStringList{"SG"} << none << -1
                                       << QStringList{"30", "35", "39", "80"};

        const int po = WCml::Portuguese;
        QTest::newRow("po VERBF") << po << "VERBF" << none << none << -1 << QStringList{"20", "21", "23"};
        // The expectation names 53 twice, once by itself and once among the pronouns. Its twelve
        // entries shrink to eleven in sorted(), so the overlap does no harm.
        QTest::newRow("po PRON Interrog") << po << "PRON" << QStringList{"Interrog"} << none << -1
                                          << QStringList{"53", "11"} + pronouns;

        const int cz = WCml::Czech;
        // These three rows pass an index without any sentence tags, so position alone decides: 11
        // is added at index 2 but not at 0 or -1.
        QTest::newRow("cz ADV first") << cz << "ADV" << none << none << 0 << QStringList{"53", "40"};
        QTest::newRow("cz ADV third") << cz << "ADV" << none << none << 2 << QStringList{"53", "11", "40"};
        QTest::newRow("cz ADV no context") << cz << "ADV" << none << none << -1 << QStringList{"53", "40"};
        QTest::newRow("cz PREP") << cz << "PREP" << none << none << -1 << QStringList{"70", "40"};

        const int pl = WCml::Polish;
        // This row and the next differ in both feature and index. At index 0 without features the
        // list holds 53, 10 and 11; with "Pl" at index 1 those three give way to 12.
        QTest::newRow("pl PRTCL first") << pl << "PRTCL" << none << none << 0
                                        << QStringList{"80", "53", "40", "41", "42", "25", "10", "11"};
        QTest::newRow("pl PRTCL Pl") << pl << "PRTCL" << QStringList{"Pl"} << none << 1
                                     << QStringList{"80", "40", "41", "42", "25", "12"};

        // Hungarian: the class Hunspell's reading ends in decides; a
        // pronominal word reaches pronouns too, and an unnamed class keeps all.
        const int hu = WCml::Hungarian;
        QTest::newRow("hu ADJ") << hu << "ADJ" << none << none << -1 << QStringList{"40", "41", "42", "43"};
        QTest::newRow("hu ADJ Pron") << hu << "ADJ" << QStringList{"Pron"} << none << -1
                                     << QStringList{"40", "41", "42", "43"} + pronouns;
        QTest::newRow("hu NOUN") << hu << "NOUN" << none << none << -1 << QStringList{"31", "30", "35"};
        QTest::newRow("hu VERB") << hu << "VERB" << QStringList{"Sg", "3P"} << none << 1
                                 << QStringList{"20", "21", "22", "23"};
        QTest::newRow("hu CONJ keeps adverbs") << hu << "CONJ" << none << none << -1
                                               << QStringList{"10", "11", "40", "53"};
        QTest::newRow("hu ART") << hu << "ART" << QStringList{"Art"} << none << 0
                                << QStringList{"10", "11", "40", "41", "42", "51"};
        QTest::newRow("hu POSTP") << hu << "POSTP" << none << none << -1 << QStringList{"70", "40"};
        // Unlike English, where a tag without a rule blocks all concepts, Hungarian falls back to
        // "*" for such a class.
        QTest::newRow("hu unnamed class") << hu << "NOUN_REF_SG_3" << none << none << -1 << QStringList{"*"};

        // Languages without a table let everything through.
        for (int lang : {int(WCml::German), int(WCml::Romanian),
                         int(WCml::Turkish), int(WCml::UNKNOWN), int(WCml::ALL), int(WCml::DISABLED)})
            QTest::newRow(qPrintable(QStringLiteral("unfiltered %1").arg(lang)))
                << lang << "NOUN" << QStringList{"Ord"} << none << -1 << QStringList{"*"};
    }

    // Runs once for each row, turning the compact sentence entries into the two parallel lists
    // that conceptPos expects, one of tags and one of features.
    void tables()
    {
        QFETCH(int, language);
        QFETCH(QString, tag);
        QFETCH(QStringList, features);
        QFETCH(QStringList, sentenceTags);
        QFETCH(int, wordIndex);
        QFETCH(QStringList, expected);
        // A sentence entry "TAG|F1|F2" gives that word's tag and features.
        QList<QStringList> sentenceFeatures;
        // The loop edits the fetched copy in place: "WPRON|Wh" leaves "WPRON" in sentenceTags and
        // adds {"Wh"} to sentenceFeatures. A bare "DET" adds an empty list, so both lists stay
        // aligned by word index.
        for (QString& entry : sentenceTags) {
            QStringList parts = entry.split('|');
            entry = parts.takeFirst();
            sentenceFeatures << parts;
        }
        const QStringList got = WConceptListImpl::conceptPos(tag, features, sentenceTags,
                                                             sentenceFeatures, wordIndex,
                                                             WCml::Language(language));
        QCOMPARE(sorted(got), sorted(expected));
    }

    // A shorter feature list than tag list must not read past its end.
    void lookAheadWithShortFeatures()
    {
        // The next word has a tag but no feature entry at all. It must count as a V without
        // SUPINE, which gives the same four prefixes as the "sw V before V" row.
        const QStringList got = WConceptListImpl::conceptPos_SW(
            "V", {}, QStringList{"V", "V"}, QList<QStringList>{}, 0);
        QCOMPARE(sorted(got), sorted({"20", "21", "22", "23"}));
    }

    void filterKeepsOrderAndJudgesEachConceptByItsLanguage()
    {
        WConceptList list;
        list << cpt("30000000000000001", WCml::English_UK)
             << cpt("20000000000000001", WCml::Swedish)
             << cpt("30000000000000001", WCml::English_UK)
             << cpt("3", WCml::English_UK)
             << cpt("99000000000000000", WCml::German);
        // English has no rule for "V": the English concepts go; the Swedish
        // verb and the German concept stay.
        WConceptList got = WConceptListImpl::disambiguated_conceptlist(list, "V", {}, {}, {}, -1);
        // The survivors stood at positions 1 and 4 of the input and keep that order. The German
        // code starts with 99, which no row above expects, and passes because German has no table.
        QCOMPARE(got.size(), 2);
        QCOMPARE(got.at(0).language(), WCml::Swedish);
        QCOMPARE(got.at(1).language(), WCml::German);

        // The same list under a noun tag: positions 0, 2 and 4 stay, while the Swedish code
        // starting with 20 now goes. The two equal English codes show that the filter does not
        // merge duplicates.
        got = WConceptListImpl::disambiguated_conceptlist(list, "NOUN", {"Sg"}, {}, {}, -1);
        // Both copies of the English noun pass in their places; the code
        // shorter than two characters passes nowhere but under "*".
        QCOMPARE(got.size(), 3);
        QCOMPARE(got.at(0).conceptCode(), QString("30000000000000001"));
        QCOMPARE(got.at(1).conceptCode(), QString("30000000000000001"));
        QCOMPARE(got.at(2).language(), WCml::German);

        // An empty list must come back empty, even for a tag that has a rule.
        QVERIFY(WConceptListImpl::disambiguated_conceptlist(WConceptList(), "NOUN", {}, {}, {}, -1)
                    .isEmpty());
    }
};

// The .moc include below is needed because the Q_OBJECT class is defined in a .cpp and not in a
// header.
PARLANCE_TEST(tst_ConceptFilters)
#include "tst_ConceptFilters.moc"
