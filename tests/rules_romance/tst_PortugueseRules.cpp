/*
 * Calls the Portuguese rules one at a time on readings built in memory, and checks what each
 * changes in the sense, candidate list, word or sentence it is given. The sense, candidate and
 * "durante" tests share one symboliser, whose rule words are set before the first row runs and
 * stay set. The missing-word and noun-phrase tests build their own, because they depend on what
 * has not been set or looked up. The tables hold both rows where a rule must act and near
 * neighbours where it must leave the reading alone, so loosening a rule shows up as well as
 * breaking it.
 */
#include "WTestRegistry.h"

#include <QTest>

#include "WRomanceSymboliser.h"

// The Portuguese sentence pass and its fix of a sense, on hand-made readings.
namespace {

// Sets only the three fields that the tests compare afterwards; everything else in the sense keeps
// its default. Tags may be left out, as for the plain "de" conjunction in the noun-phrase test.
WTokenizedSense ptSense(const QString& root, const QString& pos, const QStringList& tags = {})
{
    WTokenizedSense s;
    s.rootForm = root;
    s.partOfSpeech = pos;
    s.morphoTags = tags;
    return s;
}

} // namespace

class tst_PortugueseRules : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so a rule word set in one test function is still set in
    // the ones that run after it.
    WRomanceSymboliser m_symboliser;

private slots:
    // Qt Test runs this once, before the first data row. The rows for "usuários" and "atrás" carry
    // exactly these two words as their surface.
    void initTestCase()
    {
        m_symboliser.useOwnRuleWords(true);
        m_symboliser.setRuleWord("ISYM_PT_USUARIOS", QString::fromUtf8("usuários"));
        m_symboliser.setRuleWord("ISYM_PT_ATRAS", QString::fromUtf8("atrás"));
    }

    // The first four columns are the surface and the reading that goes in, the last three the
    // reading expected back. Rows come in groups with the same surface but another part of speech
    // or lemma, because the outcome depends on the combination and not on the surface alone.
    void fixSense_data()
    {
        QTest::addColumn<QString>("surface");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("pos");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QString>("newRoot");
        QTest::addColumn<QString>("newPos");
        QTest::addColumn<QStringList>("newTags");
        const QStringList none;
        // The underscore that joins a lemma of several words becomes a space, and capitals are
        // lowered: "Nova_York" gives "nova york".
        QTest::newRow("joined lemma") << "Nova York" << "Nova_York" << "NPROP" << none << "nova york"
                                      << "NPROP" << none;
        // The lemma loses its full stop and the reading its "Abbr" tag; "Sg" has to survive.
        QTest::newRow("mar.") << "nos" << "mar." << "NSG" << QStringList{"Abbr", "Sg"} << "mar" << "NSG"
                              << QStringList{"Sg"};
        // Only "Pl" is taken out, "Fem" stays. The surface has a capital here, so the match must
        // not depend on case.
        QTest::newRow("vezes") << "Vezes" << "vez" << "NPL" << QStringList{"Fem", "Pl"} << "vez" << "NPL"
                               << QStringList{"Fem"};
        // The same loss of "Pl" for an accented word. newRow takes a plain character pointer,
        // hence the conversion of the row name to UTF-8 bytes.
        QTest::newRow(QString::fromUtf8("usuários").toUtf8()) << QString::fromUtf8("usuários")
            << QString::fromUtf8("usuário") << "NPL" << QStringList{"Pl"} << QString::fromUtf8("usuário")
            << "NPL" << QStringList{};
        // The plural demonstrative takes its surface as lemma and keeps "Pl"; the singular row
        // after it must come back unchanged.
        QTest::newRow("estes") << "estes" << "este" << "DEMPL" << QStringList{"Pl"} << "estes" << "DEMPL"
                               << QStringList{"Pl"};
        QTest::newRow("este singular") << "este" << "este" << "DEMSG" << QStringList{"Sg"} << "este"
                                       << "DEMSG" << QStringList{"Sg"};
        // As a conjunction "do que" turns into a determiner and loses "Comp". As a clitic, in the
        // next row, it keeps its part of speech but loses both lemma and tags.
        QTest::newRow("do que") << "do que" << "do que" << "CONJ" << QStringList{"Comp"} << "do que"
                                << "DETSG" << QStringList{};
        QTest::newRow("do que clitic") << "do que" << "do que" << "CLIT" << QStringList{"Comp"} << ""
                                       << "CLIT" << QStringList{};
        // One surface, three outcomes: the preposition "em" gets the lemma "no", the clitic gets
        // an empty lemma, and the pronoun is left as it is.
        QTest::newRow("nos of em") << "nos" << "em" << "PREP" << none << "no" << "PREP" << none;
        QTest::newRow("nos clitic") << "nos" << "nos" << "CLIT" << none << "" << "CLIT" << none;
        QTest::newRow("nos pronoun") << "nos" << "nos" << "PRON" << none << "nos" << "PRON" << none;
        // Only the clitic reading of "pela" is emptied; the preposition and the verb "pelar" keep
        // their lemmas.
        QTest::newRow("pela preposition") << "pela" << "por" << "PREP" << none << "por" << "PREP" << none;
        QTest::newRow("pela verb") << "pela" << "pelar" << "VERBF" << none << "pelar" << "VERBF" << none;
        QTest::newRow("pela clitic") << "pela" << "ela" << "CLIT" << none << "" << "CLIT" << none;
        // The noun reading becomes an adjective, and its tags are replaced rather than extended:
        // "Sg" is gone and only "Adj" is left.
        QTest::newRow("sede") << "sede" << "sede" << "NSG" << QStringList{"Sg"} << "sede" << "ADJ"
                              << QStringList{"Adj"};
        // "debaixo" changes its part of speech to preposition, while "depois" and "atrás" stay
        // adverbs and merely gain the tag "Prep".
        QTest::newRow("debaixo") << "debaixo" << "debaixo" << "ADV" << none << "debaixo" << "PREP" << none;
        QTest::newRow("depois") << "depois" << "depois" << "ADV" << none << "depois" << "ADV"
                                << QStringList{"Prep"};
        QTest::newRow(QString::fromUtf8("atrás").toUtf8()) << QString::fromUtf8("atrás")
            << QString::fromUtf8("atrás") << "ADV" << none << QString::fromUtf8("atrás") << "ADV"
            << QStringList{"Prep"};
        // Both rows have the same reading, lemma "ele" as a clitic. It keeps its lemma when the
        // surface is a verb with "-lo" attached, and loses it when the surface is the bare "o".
        QTest::newRow("clitic -lo kept") << "comê-lo" << "ele" << "CLIT" << none << "ele" << "CLIT" << none;
        QTest::newRow("clitic o emptied") << "o" << "ele" << "CLIT" << none << "" << "CLIT" << none;
        QTest::newRow("mim") << "mim" << "eu" << "PRON" << none << "me" << "PRON" << none;
        // "dela" has two readings that are treated in opposite ways: the one of "de" takes the
        // whole surface as its lemma, and the one of "ela", in the last row, is emptied.
        QTest::newRow("dela of de") << "dela" << "de" << "PREP" << none << "dela" << "PREP" << none;
        // the kit lemmatises every form of the third-person pronoun as "ele"
        QTest::newRow("ela") << "Ela" << "ele" << "PRONSG" << QStringList{"Fem", "Sg"} << "ela" << "PRONSG"
                             << QStringList{"Fem", "Sg"};
        QTest::newRow("eles") << "eles" << "ele" << "PRONPL" << QStringList{"Pl"} << "eles" << "PRONPL"
                              << QStringList{"Pl"};
        QTest::newRow("ele stays") << "ele" << "ele" << "PRONSG" << QStringList{"Sg"} << "ele" << "PRONSG"
                                   << QStringList{"Sg"};
        QTest::newRow("dela of ela") << "dela" << "ela" << "PRON" << none << "" << "PRON" << none;
    }
    void fixSense()
    {
        QFETCH(QString, surface);
        QFETCH(QString, root);
        QFETCH(QString, pos);
        QFETCH(QStringList, tags);
        QFETCH(QString, newRoot);
        QFETCH(QString, newPos);
        QFETCH(QStringList, newTags);
        WTokenizedSense s = ptSense(root, pos, tags);
        // The rule edits the sense in place and must answer false for every row, even where it
        // changed something, so the return value says nothing about a change. The comparisons
        // below read the edited sense.
        QVERIFY(!m_symboliser.fixTokenizedSensePortuguese(s, surface, "", "", false));
        QCOMPARE(s.rootForm, newRoot);
        QCOMPARE(s.partOfSpeech, newPos);
        QCOMPARE(s.morphoTags, newTags);
    }

    // A missing rule word matches nothing, not even an empty text.
    void missingRuleWords()
    {
        // Own rule words are switched on but none is set, so every rule word this symboliser is
        // asked for is missing.
        WRomanceSymboliser bare;
        bare.useOwnRuleWords(true);
        // The same part of speech and tag as the "usuários" row, where a match removes "Pl". With
        // an empty surface, an unset word treated as empty text would match and "Pl" would be
        // lost.
        WTokenizedSense s = ptSense("x", "NPL", {"Pl"});
        bare.fixTokenizedSensePortuguese(s, "", "", "", false);
        QCOMPARE(s.morphoTags, QStringList{"Pl"});
    }

    // Codes, roots and tags are parallel lists with one entry per candidate, so they must have the
    // same length within a row. The expected list holds the same codes in their new order.
    void candidateRule_data()
    {
        QTest::addColumn<QStringList>("sentencePos");
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("roots");     // also the concept words
        QTest::addColumn<QStringList>("senseTags");  // one entry per pair, "+"-joined
        QTest::addColumn<QStringList>("expected");
        const QString nos = QString::fromUtf8("nós");
        // Only one candidate moves: the first code beginning with 53 goes to the front, and the
        // other one stays last.
        QTest::newRow("first adverb") << QStringList{"ADV", "VERBF"} << 0
                                      << QStringList{"10000000000000001", "53000000000000002", "53000000000000003"}
                                      << QStringList{"a", "b", "c"} << QStringList{"", "", ""}
                                      << QStringList{"53000000000000002", "10000000000000001", "53000000000000003"};
        // The same kind of candidates, but the adverb is the second word of the sentence, so the
        // order must stay.
        QTest::newRow("adverb later") << QStringList{"NSG", "ADV"} << 1
                                      << QStringList{"10000000000000001", "53000000000000002"}
                                      << QStringList{"a", "b"} << QStringList{"", ""}
                                      << QStringList{"10000000000000001", "53000000000000002"};
        // The pronoun overtakes the noun only when an auxiliary follows. The next two rows keep
        // the order, one because an ordinary verb follows, the other because no word does and the
        // rule may not read past the end.
        QTest::newRow(QString::fromUtf8("nós before an auxiliary").toUtf8())
            << QStringList{"NPL", "AUXHAV"} << 0
            << QStringList{"30000000000000001", "50000000000000002"} << QStringList{"no", nos}
            << QStringList{"", ""} << QStringList{"50000000000000002", "30000000000000001"};
        QTest::newRow(QString::fromUtf8("nós before a verb").toUtf8())
            << QStringList{"NPL", "VERBF"} << 0
            << QStringList{"30000000000000001", "50000000000000002"} << QStringList{"no", nos}
            << QStringList{"", ""} << QStringList{"30000000000000001", "50000000000000002"};
        QTest::newRow(QString::fromUtf8("nós last").toUtf8())
            << QStringList{"VERBF", "NPL"} << 1
            << QStringList{"30000000000000001", "50000000000000002"} << QStringList{"no", nos}
            << QStringList{"", ""} << QStringList{"30000000000000001", "50000000000000002"};
        // Candidates tagged "Impv" go behind the others, and both groups keep their inner order:
        // 1, 2, 3, 4 becomes 2, 4, 1, 3. The third carries a second tag, so "Impv" must be found
        // among several.
        QTest::newRow("imperatives last") << QStringList{"VERBF"} << 0
                                          << QStringList{"20000000000000001", "20000000000000002",
                                                         "20000000000000003", "20000000000000004"}
                                          << QStringList{"a", "b", "c", "d"}
                                          << QStringList{"Impv", "", "Impv+Sg", ""}
                                          << QStringList{"20000000000000002", "20000000000000004",
                                                         "20000000000000001", "20000000000000003"};
        // The quantity code moves to the front for the singular part of speech; the plural row has
        // the same codes and must keep its order.
        QTest::newRow("quantity") << QStringList{"QUANTSG"} << 0
                                  << QStringList{"40000000000000001", "10900100000000000"}
                                  << QStringList{"a", "b"} << QStringList{"", ""}
                                  << QStringList{"10900100000000000", "40000000000000001"};
        QTest::newRow("plural quantity") << QStringList{"QUANTPL"} << 0
                                         << QStringList{"40000000000000001", "10900100000000000"}
                                         << QStringList{"a", "b"} << QStringList{"", ""}
                                         << QStringList{"40000000000000001", "10900100000000000"};
    }
    void candidateRule()
    {
        QFETCH(QStringList, sentencePos);
        QFETCH(int, index);
        QFETCH(QStringList, codes);
        QFETCH(QStringList, roots);
        QFETCH(QStringList, senseTags);
        QFETCH(QStringList, expected);
        // Stays set on the shared symboliser for the later tests. Qt Test runs the slots in the
        // order they are declared, so the sense rows have already run without it.
        m_symboliser.setRuleWord("ISYM_PT_NOS", QString::fromUtf8("nós"));
        // One list, for the word under test only. The index therefore counts in sentencePos, not
        // here: in the rows with index 1 the candidates are still in list 0.
        WInternalSymboliser::CandidateLists lists(1);
        // The candidate whose root is "nós" is made a pronoun, and the others take the part of
        // speech of the word at the index. Skipping empty parts turns "" into no tags instead of
        // one empty tag.
        for (int i = 0; i < codes.size(); ++i)
            lists[0] << WInternalSymboliser::Candidate(
                ptSense(roots.at(i), roots.at(i) == QString::fromUtf8("nós") ? "PRON" : sentencePos.at(index),
                        senseTags.at(i).split('+', Qt::SkipEmptyParts)),
                WConcept(roots.at(i), codes.at(i), 0, WConcept::SymbolMap(), WCml::Portuguese, false,
                         QUuid(), QUuid()));
        m_symboliser.modifyCCListPortuguese(lists, sentencePos, index);
        QStringList got;
        for (const auto& pair : lists.at(0))
            got << pair.second.conceptCode();
        // Comparing whole lists also catches a candidate that was lost or doubled, not just a
        // wrong order.
        QCOMPARE(got, expected);
    }

    void nounPhrase()
    {
        // A symboliser of its own, so that its record of lookups starts empty for the one-word
        // case and the only phrases it knows are those added here.
        WRomanceSymboliser s;
        s.addConcept("casa branca", "30000000000000020", WCml::Portuguese);
        // Builds a word of one morpheme with the given readings. The phrase number 4 differs from
        // -1, so a word that stayed in the phrase can be told from one that was taken out.
        auto word = [](const QString& text, const QList<WTokenizedSense>& senses) {
            WTokenizedWord w;
            w.text = text;
            WTokenizedMorpheme m;
            m.text = text;
            m.senses = senses;
            w.morphemes << m;
            w.nounPhrase = 4;
            return w;
        };
        // One word: nothing looked up.
        {
            WTokenizedWord one = word("casa", {ptSense("casa", "NSG", {"Sg"})});
            QList<WTokenizedWord*> words{&one};
            QStringList out;
            QVERIFY(s.parseNounPhrasePortuguese(words, out, WCml::Portuguese, false).isEmpty());
            QVERIFY(s.lookups().isEmpty());
        }
        // Three words, the first two known: the third leaves the phrase; a
        // singular head noun and a plural adjective make the phrase singular.
        {
            WTokenizedWord casa = word("casa", {ptSense("casa", "NSG", {"Fem", "Sg"})});
            // The known phrase is "casa branca", so the match has to come from the second reading;
            // the first one gives "casa branco".
            WTokenizedWord branca = word("branca", {ptSense("branco", "ADJSG", {"Fem", "Sg"}),
                                                     ptSense("branca", "ADJSG", {"Fem", "Sg"})});
            WTokenizedWord grande = word("grandes", {ptSense("grande", "ADJPL", {"Pl"})});
            QList<WTokenizedWord*> words{&casa, &branca, &grande};
            QStringList out;
            QCOMPARE(s.parseNounPhrasePortuguese(words, out, WCml::Portuguese, false).size(), 1);
            QCOMPARE(out, (QStringList{"", "ANY", "casa branca", "Fem", "Sg", "Fem", "Sg"}));
            QCOMPARE(grande.nounPhrase, -1);
            QCOMPARE(branca.nounPhrase, 4);
            // The full phrase has to be tried before the last word is given up, and with the first
            // reading's lemma.
            QVERIFY(s.lookups().contains("casa branco grande"));
        }
        // A head noun read singular first and plural second, no adjective:
        // its first "Sg" becomes "SgPl".
        {
            // Added to the same symboliser, next to "casa branca".
            s.addConcept(QString::fromUtf8("lápis azul"), "30000000000000021", WCml::Portuguese);
            WTokenizedWord lapis = word(QString::fromUtf8("lápis"),
                                        {ptSense(QString::fromUtf8("lápis"), "NSG", {"Sg", "Masc"}),
                                         ptSense(QString::fromUtf8("lápis"), "NPL", {"Pl", "Masc"})});
            WTokenizedWord de = word("de", {ptSense("de", "CONJ")});
            WTokenizedWord azul = word("azul", {ptSense("azul", "NSG", {"Sg"})});
            QList<WTokenizedWord*> words{&lapis, &de, &azul};
            QStringList out;
            // The concept is found although it was stored with one space and the phrase text below
            // has two. The tags of "azul" follow those of the head noun, and the "Pl" of its
            // second reading survives only inside "SgPl".
            QCOMPARE(s.parseNounPhrasePortuguese(words, out, WCml::Portuguese, false).size(), 1);
            // "de" takes no part but leaves its space.
            QCOMPARE(out, (QStringList{"", "ANY", QString::fromUtf8("lápis  azul"), "SgPl", "Masc", "Sg"}));
        }
    }

    // The last column is the number of readings expected on the first morpheme. A reading is added
    // only to a word with one morpheme and one reading: 1 becomes 2, while 2 stays 2 and a word of
    // two morphemes stays at 1.
    void durante_data()
    {
        QTest::addColumn<int>("morphemes");
        QTest::addColumn<int>("senses");
        QTest::addColumn<int>("after");
        QTest::newRow("one reading") << 1 << 1 << 2;
        QTest::newRow("two readings") << 1 << 2 << 2;
        QTest::newRow("two morphemes") << 2 << 1 << 1;
    }
    void durante()
    {
        QFETCH(int, morphemes);
        QFETCH(int, senses);
        QFETCH(int, after);
        QList<WTokenizedSentence> sentences(1);
        WTokenizedWord word;
        for (int m = 0; m < morphemes; ++m) {
            WTokenizedMorpheme morpheme;
            morpheme.text = "durante";
            for (int s = 0; s < senses; ++s)
                morpheme.senses << ptSense("durante", "PREP", {"x"});
            word.morphemes << morpheme;
        }
        sentences[0].words << word;
        // The pass takes an iterator and changes the sentence behind it, so the result is read
        // from the list only after the call.
        m_symboliser.dealSentenceIteratorPortuguese(sentences.begin(), "");
        const WTokenizedMorpheme& first = sentences.at(0).words.at(0).morphemes.at(0);
        QCOMPARE(first.senses.size(), after);
        QCOMPARE(first.senses.at(0).partOfSpeech, QString("PREP"));
        // True only for the row that expects an addition (2 > 1). The new reading must come last,
        // behind the untouched preposition, with tags of its own instead of a copy of "x".
        if (after > senses) {
            QCOMPARE(first.senses.last().partOfSpeech, QString("ADJ"));
            QCOMPARE(first.senses.last().rootForm, QString("durante"));
            QCOMPARE(first.senses.last().morphoTags, QStringList{"Adj"});
        }
    }
};

// The class is declared in a source file, so the moc output has to be included after it.
PARLANCE_TEST(tst_PortugueseRules)
#include "tst_PortugueseRules.moc"
