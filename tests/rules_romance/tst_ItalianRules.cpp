/*
 * Tests the Italian rules of the symboliser on four levels: correcting one reading, ordering the
 * concept candidates of a word, looking up a noun phrase, and passing over a whole sentence. Where
 * a slot has a partner ending in _data, Qt Test runs it once per row that the partner adds. These
 * table-driven slots share one symboliser, which initTestCase must have filled first. The two
 * slots without a table build their own, so that the shared rule words and concepts don't affect
 * their results.
 */
#include "WTestRegistry.h"

#include <QTest>

#include "WRomanceSymboliser.h"

// The Italian sentence pass and its fix of a sense, on hand-made readings.
namespace {

// Sets just the three fields that the checks here read or vary; the rest of the reading keeps its
// defaults.
WTokenizedSense itSense(const QString& root, const QString& pos, const QStringList& tags = {})
{
    WTokenizedSense s;
    s.rootForm = root;
    s.partOfSpeech = pos;
    s.morphoTags = tags;
    return s;
}

} // namespace

class tst_ItalianRules : public QObject
{
    Q_OBJECT

private:
    // Shared by the table-driven slots, so a concept added in one of them would still be known in
    // the rows and slots that run later.
    WRomanceSymboliser m_symboliser;

private slots:
    // Qt Test calls this once, before the other slots. Later rows depend on which words are added
    // here: "casona" is traced back to "casa", and "mangiar" + "lo" counts as known because both
    // roots are in the list.
    void initTestCase()
    {
        m_symboliser.useOwnRuleWords(true);
        // The two spellings differ only in the accent. The "grave spelling" row needs both: one to
        // recognise the root, the other to replace it.
        m_symboliser.setRuleWord("ISYM_ITI_PERCHGRAVE", QString::fromUtf8("perchè"));
        m_symboliser.setRuleWord("ISYM_ITI_PERCHACUTE", QString::fromUtf8("perché"));
        // One code for five words is enough, because the checks on this symboliser compare roots,
        // tags and the codes of hand-made candidates, not this code.
        for (const char* w : {"casa", "donna", "mangiare", "lo", "libro"})
            m_symboliser.addConcept(w, "30000000000000001", WCml::Italian);
    }

    // The first four columns are the input, the last three the reading expected afterwards. Names
    // and types must agree with the QFETCH lines in fixSense, and each row must stream its values
    // in this order.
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
        // The root has a capital while the rule word has none, so case must not matter. Here the
        // tags are replaced by "Conj"; in the next row, already spelt with the acute, only the
        // part of speech changes and "x" stays.
        QTest::newRow("grave spelling") << QString::fromUtf8("perchè") << QString::fromUtf8("Perchè")
            << "ADV" << QStringList{"x"} << QString::fromUtf8("perché") << "CONNADV" << QStringList{"Conj"};
        QTest::newRow("acute spelling") << QString::fromUtf8("perché") << QString::fromUtf8("perché")
            << "ADV" << QStringList{"x"} << QString::fromUtf8("perché") << "CONNADV" << QStringList{"x"};
        // The new root comes from the surface, not from the lemma: "Gattini" is lower-cased and
        // made singular, giving "gattino" instead of "gatto". "Dim" and "Masc" go, "Pl" stays.
        QTest::newRow("diminutive") << "Gattini" << "gatto" << "NPL" << QStringList{"Dim", "Pl", "Masc"}
                                    << "gattino" << "NPL" << QStringList{"Pl"};
        // The input carries no number tag, yet "Pl" is expected, so the number has to come from
        // the form or the part of speech.
        QTest::newRow("patatine") << "patatine" << "patata" << "NPL" << QStringList{"Dim"} << "patatina"
                                  << "NPL" << QStringList{"Pl"};
        // Four asterisks replace the root, while part of speech and tags survive. Not having been
        // added in initTestCase isn't enough for this: "re" below wasn't added either and keeps
        // its root.
        QTest::newRow("no symbol") << "diti" << "dito" << "NPL" << QStringList{"Pl"} << "****" << "NPL"
                                   << QStringList{"Pl"};
        // The surface differs from the lemma "re", so it becomes the root and "Fem" is dropped. In
        // the next row both are "re" and nothing changes, not even the gender tag.
        QTest::newRow("feminine person") << "regina" << "re" << "NSG" << QStringList{"Fem", "Sg", "Noun"}
                                         << "regina" << "NSG" << QStringList{"Sg", "Noun"};
        QTest::newRow("masculine person") << "re" << "re" << "NSG" << QStringList{"Masc", "Sg"} << "re"
                                          << "NSG" << QStringList{"Masc", "Sg"};
        // A guess that can be read as a noun plural is rebuilt in full: "vichinghe" gives the
        // singular "vichingo", "guessed" becomes NPL, and "UNKNOWN" gives way to "Noun" and "Pl".
        QTest::newRow("guessed noun") << "vichinghe" << "vichinghe" << "guessed" << QStringList{"UNKNOWN"}
                                      << "vichingo" << "NPL" << QStringList{"Noun", "Pl"};
        // Without such a noun only the root is blanked out. The next row has the same word as a
        // proper name, marked as guessed in its tags, and there the root must survive.
        QTest::newRow("guessed word") << "blorpo" << "blorpo" << "guessed" << QStringList{"UNKNOWN"}
                                      << "****" << "guessed" << QStringList{"UNKNOWN"};
        QTest::newRow("guessed name") << "Blorpo" << "Blorpo" << "PROP" << QStringList{"guessed"}
                                      << "Blorpo" << "PROP" << QStringList{"guessed"};
        // "corse" is moved from the lemma "corso" to "corsa" only as a noun; the participle in the
        // next row keeps "correre".
        QTest::newRow("corsa noun") << "corse" << "corso" << "NPL" << none << "corsa" << "NPL" << none;
        QTest::newRow("corsa verb") << "corsa" << "correre" << "VPPSG" << none << "correre" << "VPPSG"
                                    << none;
        // "casona" is reduced to the known "casa", and its tags become "Aug" and "Sg". "donnone"
        // below already has the lemma "donna", so it gains no "Aug".
        QTest::newRow("augmentative") << "casona" << "casona" << "NSG" << QStringList{"Fem"} << "casa"
                                      << "NSG" << QStringList{"Aug", "Sg"};
        QTest::newRow("known -one word") << "donnone" << "donna" << "NSG" << QStringList{"Sg"} << "donna"
                                         << "NSG" << QStringList{"Sg"};
        // the kit gives the subject "loro" the lemma of the singular
        QTest::newRow("loro of lui") << "Loro" << "lui" << "PRONPL" << QStringList{"3P", "Pl"} << "loro"
                                     << "PRONPL" << QStringList{"3P", "Pl"};
        // Same lemma as in the row above, but the surface is "lui", so the surface decides.
        QTest::newRow("lui stays") << "lui" << "lui" << "PRONSG" << QStringList{"3P", "Sg"} << "lui"
                                   << "PRONSG" << QStringList{"3P", "Sg"};
        // Ends in -one like an augmentative, but too little is left before the ending, so it stays
        // whole.
        QTest::newRow("short -one word") << "bone" << "bone" << "NSG" << none << "bone" << "NSG" << none;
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
        WTokenizedSense s = itSense(root, pos, tags);
        // The reading is changed in place. The result is false in each row, also in those where
        // the reading changes, so it doesn't tell whether anything was corrected.
        QVERIFY(!m_symboliser.fixTokenizedSenseItalian(s, surface, "", "", false));
        QCOMPARE(s.rootForm, newRoot);
        QCOMPARE(s.partOfSpeech, newPos);
        QCOMPARE(s.morphoTags, newTags);
    }

    // With the key words missing, a reading whose root is empty is not taken
    // for "perché".
    void missingRuleWords()
    {
        // A fresh instance, since m_symboliser already has its rule words from initTestCase.
        WRomanceSymboliser bare;
        bare.useOwnRuleWords(true);
        WTokenizedSense s = itSense("", "ADV", {"x"});
        bare.fixTokenizedSenseItalian(s, "", "", "", false);
        // Had the rule for "perché" applied, the reading would now be CONNADV with the tag "Conj",
        // as in the "grave spelling" row.
        QCOMPARE(s.partOfSpeech, QString("ADV"));
        QCOMPARE(s.morphoTags, QStringList{"x"});
    }

    // Entry i of codes and of senseTags describes candidate i, so both lists need the same length.
    // The expected list holds the same codes in another order: the rule moves candidates and drops
    // none.
    void candidateRule_data()
    {
        QTest::addColumn<QStringList>("sentencePos");
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("senseTags");
        QTest::addColumn<QStringList>("expected");
        // The last digit of each code is its place in the input, so an expected list can be read
        // as an order.
        const QStringList four{"53000000000000001", "10000000000000002", "53000000000000003",
                               "30000000000000004"};
        const QStringList noTags{"", "", "", ""};
        // Inside the sentence the code beginning with 10 comes to the front and the others keep
        // their order: 2, 1, 3, 4.
        QTest::newRow("question word inside") << QStringList{"NSG", "CONNADV"} << 1 << four << noTags
                                              << QStringList{"10000000000000002", "53000000000000001",
                                                             "53000000000000003", "30000000000000004"};
        // At the start of the sentence the codes beginning with 53 lead instead, the later one
        // first: 3, 1, 2, 4. A stable sort would give 1, 3, 2, 4 and fail.
        QTest::newRow("question word first") << QStringList{"CONNCHI", "VF"} << 0 << four << noTags
                                             << QStringList{"53000000000000003", "53000000000000001",
                                                            "10000000000000002", "30000000000000004"};
        QTest::newRow("adverb: a noun reading first") << QStringList{"VF", "ADV"} << 1 << four << noTags
                                                      << QStringList{"30000000000000004", "53000000000000001",
                                                                     "10000000000000002", "53000000000000003"};
        // Both third-person readings pass the first-person one and keep their order among
        // themselves. The next row has no word before the verb, so the order stays as it was.
        QTest::newRow("verb after a noun: third person first")
            << QStringList{"NSG", "VF"} << 1
            << QStringList{"20000000000000001", "20000000000000002", "20000000000000003"}
            << QStringList{"1P", "3P", "3P+Pl"}
            << QStringList{"20000000000000002", "20000000000000003", "20000000000000001"};
        QTest::newRow("verb first in the sentence") << QStringList{"VF"} << 0
            << QStringList{"20000000000000001", "20000000000000002"} << QStringList{"1P", "3P"}
            << QStringList{"20000000000000001", "20000000000000002"};
    }
    void candidateRule()
    {
        QFETCH(QStringList, sentencePos);
        QFETCH(int, index);
        QFETCH(QStringList, codes);
        QFETCH(QStringList, senseTags);
        QFETCH(QStringList, expected);
        // One inner list holds the candidates of the word at index. They share its part of speech
        // and differ in code and tags.
        WInternalSymboliser::CandidateLists lists(1);
        // "3P+Pl" becomes two tags. SkipEmptyParts turns an empty entry into no tags at all, not
        // into one empty tag.
        for (int i = 0; i < codes.size(); ++i)
            lists[0] << WInternalSymboliser::Candidate(
                itSense("x", sentencePos.at(index), senseTags.at(i).split('+', Qt::SkipEmptyParts)),
                WConcept("x", codes.at(i), 0, WConcept::SymbolMap(), WCml::Italian, false, QUuid(),
                         QUuid()));
        m_symboliser.modifyCCListItalian(lists, sentencePos, index);
        QStringList got;
        for (const auto& pair : lists.at(0))
            got << pair.second.conceptCode();
        QCOMPARE(got, expected);
    }

    void nounPhrase()
    {
        // A separate instance, so that the phrase below is its only added concept and lookups()
        // holds only what this slot caused.
        WRomanceSymboliser s;
        s.addConcept("ferro da stiro", "30000000000000030", WCml::Italian);
        // Makes a word of one morpheme with the same text, carrying the given readings and marked
        // as part of a noun phrase.
        auto word = [](const QString& text, const QList<WTokenizedSense>& senses) {
            WTokenizedWord w;
            w.text = text;
            WTokenizedMorpheme m;
            m.text = text;
            m.senses = senses;
            w.morphemes << m;
            w.nounPhrase = 2;
            return w;
        };
        WTokenizedWord lo = word("lo", {itSense("lo", "DETSG", {"Sg"})});
        WTokenizedWord ferro = word("ferro", {itSense("ferro", "NSG", {"Masc", "Sg"})});
        WTokenizedWord da = word("da", {itSense("da", "PREP")});
        // Two readings, noun and verb: the verb reading must not keep the phrase from being found.
        WTokenizedWord stiro = word("stiro", {itSense("stiro", "NSG", {"Sg"}), itSense("stirare", "VF", {"1P"})});
        WTokenizedWord nuovo = word("nuovi", {itSense("nuovo", "ADJPL", {"Pl"})});
        // The list holds pointers to the local words, and the call writes through them:
        // nuovo.nounPhrase goes from 2 to -1 when the adjective is left out.
        QList<WTokenizedWord*> words{&lo, &ferro, &da, &stiro, &nuovo};
        QStringList out;
        QCOMPARE(s.parseNounPhraseItalian(words, out, WCml::Italian, false).size(), 1);
        // The article leaves the look-up, the adjective the phrase; the
        // singular head noun makes the phrase singular.
        QCOMPARE(out, (QStringList{"", "NSG", "lo ferro da stiro", "Sg", "Masc", "Sg", "Sg"}));
        QCOMPARE(nuovo.nounPhrase, -1);
        // The longer phrase was tried too, built from the root "nuovo" and not from the text
        // "nuovi".
        QVERIFY(s.lookups().contains("ferro da stiro nuovo"));
        // One word: nothing.
        QList<WTokenizedWord*> one{&ferro};
        // out still holds the seven strings of the first call; without clearing it, the last check
        // would say nothing about this one.
        out.clear();
        QVERIFY(s.parseNounPhraseItalian(one, out, WCml::Italian, false).isEmpty());
        QVERIFY(out.isEmpty());
    }

    // An article form right before a word read only as a finite verb is the
    // object pronoun ("Le vedo."): it keeps no article reading and shows no
    // concept. Before a word that may also be a noun, an adjective or a
    // participle ("Le porte", "La porta", "Le prime") it stays the article.
    void articleOrObjectPronoun_data()
    {
        // The next word's readings, in the order the kit gives them.
        QTest::addColumn<QStringList>("next");
        QTest::addColumn<bool>("article");
        QTest::newRow("only a finite verb") << QStringList{"VF"} << false;
        QTest::newRow("finite verb or imperative") << QStringList{"VF", "VIMP"} << false;
        // The finite verb comes first here and second in the next row, so the order of the
        // readings must not matter: one noun reading is enough to keep the article.
        QTest::newRow("finite verb or noun") << QStringList{"VF", "NPL"} << true;
        QTest::newRow("noun or finite verb") << QStringList{"NPL", "VF"} << true;
        QTest::newRow("finite verb or adjective") << QStringList{"VF", "ADJ"} << true;
        // The participle's tag also begins with V, so the first letter alone can't separate it
        // from a finite verb.
        QTest::newRow("finite verb or participle") << QStringList{"VF", "VPPPL"} << true;
        QTest::newRow("only a noun") << QStringList{"NPL"} << true;
    }
    void articleOrObjectPronoun()
    {
        QFETCH(QStringList, next);
        QFETCH(bool, article);
        QList<WTokenizedSentence> sentences(1);
        WTokenizedWord le;
        WTokenizedMorpheme form;
        form.text = QStringLiteral("le");
        form.senses << itSense("il", "DETPL", {"Art", "Def", "Fem", "Pl"});
        le.morphemes << form;
        WTokenizedWord following;
        WTokenizedMorpheme word;
        word.text = QStringLiteral("porte");
        // Tags beginning with V get the verb's root, the others the noun's. The checks look only
        // at the word before.
        for (const QString& pos : next)
            word.senses << itSense(pos.startsWith(QLatin1Char('V')) ? "portare" : "porta", pos);
        following.morphemes << word;
        sentences[0].words << le << following;
        m_symboliser.dealSentenceIteratorItalian(sentences.begin(), "");
        const QList<WTokenizedSense>& senses = sentences.at(0).words.at(0).morphemes.at(0).senses;
        // One reading is left in both cases: the article is turned into a CLIT reading with an
        // empty root, not removed.
        QCOMPARE(senses.size(), 1);
        QCOMPARE(senses.at(0).partOfSpeech, article ? QStringLiteral("DETPL") : QStringLiteral("CLIT"));
        QCOMPARE(senses.at(0).rootForm, article ? QStringLiteral("il") : QString());
        if (!article)
            QVERIFY(!senses.at(0).morphoTags.contains(QStringLiteral("Art")));
    }

    // Each row is a single word cut into morphemes; texts, roots and poses run in parallel.
    void sentencePass_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("roots");
        QTest::addColumn<QStringList>("poses");
        QTest::addColumn<QStringList>("after");  // the first root of each morpheme
        QTest::newRow("known compound") << QStringList{"mangiar", "lo"} << QStringList{"mangiare", "lo"}
                                        << QStringList{"VINF", "CLIT"} << QStringList{"mangiare", "lo"};
        // "lo" is known, yet it loses its root as well: one unknown part blanks the whole
        // compound.
        QTest::newRow("unknown part blanks the word") << QStringList{"blorp", "lo"}
                                                      << QStringList{"blorp", "lo"}
                                                      << QStringList{"VINF", "CLIT"}
                                                      << QStringList{"", ""};
        // "si" wasn't added in initTestCase, but it must not count as an unknown part.
        QTest::newRow("si counts as known") << QStringList{"si", "lo"} << QStringList{"si", "lo"}
                                            << QStringList{"CLIT", "CLIT"} << QStringList{"si", "lo"};
        // Only the elided part loses its root here; "libro" before it is kept.
        QTest::newRow("elided article") << QStringList{"libro", "dell'"} << QStringList{"libro", "di"}
                                        << QStringList{"NSG", "PREP"} << QStringList{"libro", ""};
        // "lo" is a known word, so the blank comes from the PREPARTSG reading before it and not
        // from a failed look-up.
        QTest::newRow("articulated preposition blanks the last") << QStringList{"libro", "del"}
                                                                 << QStringList{"libro", "lo"}
                                                                 << QStringList{"PREPARTSG", "DETSG"}
                                                                 << QStringList{"libro", ""};
        // The same unknown "blorp" as above keeps its root when it stands alone.
        QTest::newRow("one morpheme is not looked up") << QStringList{"blorp"} << QStringList{"blorp"}
                                                       << QStringList{"NSG"} << QStringList{"blorp"};
        // The full stop has no concept, but it must not blank the word before it.
        QTest::newRow("trailing punctuation") << QStringList{"casa", "."} << QStringList{"casa", "."}
                                              << QStringList{"NSG", "PUNCT"}
                                              << QStringList{"casa", "."};
        QTest::newRow("morpheme without reading") << QStringList{"casa", "x"} << QStringList{"casa", ""}
                                                  << QStringList{"NSG", ""} << QStringList{"casa", ""};
    }
    void sentencePass()
    {
        QFETCH(QStringList, texts);
        QFETCH(QStringList, roots);
        QFETCH(QStringList, poses);
        QFETCH(QStringList, after);
        QList<WTokenizedSentence> sentences(1);
        WTokenizedWord word;
        for (int i = 0; i < texts.size(); ++i) {
            WTokenizedMorpheme m;
            m.text = texts.at(i);
            // An empty part of speech stands for a morpheme without any reading.
            if (!poses.at(i).isEmpty())
                m.senses << itSense(roots.at(i), poses.at(i));
            word.morphemes << m;
        }
        sentences[0].words << word;
        m_symboliser.dealSentenceIteratorItalian(sentences.begin(), "");
        QStringList got;
        // A morpheme without readings and one whose root was blanked both give an empty string, so
        // the expected lists don't tell them apart.
        for (const WTokenizedMorpheme& m : sentences.at(0).words.at(0).morphemes)
            got << (m.senses.isEmpty() ? QString() : m.senses.at(0).rootForm);
        QCOMPARE(got, after);
    }
};

// The .moc file is included after the class because Q_OBJECT is used in a .cpp file; without it
// the class's meta-object code would be missing when linking.
PARLANCE_TEST(tst_ItalianRules)
#include "tst_ItalianRules.moc"
