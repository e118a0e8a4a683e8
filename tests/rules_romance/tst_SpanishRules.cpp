/*
 * Drives the Spanish members of WRomanceSymboliser one stage at a time: the fix of a single sense,
 * the pass over a tokenized sentence, the order of candidates, the filter on concept maps and the
 * pictures drawn on a symbol. Tags link the stages: "impersonal", "invquestion", "nopronounq" and
 * "notenseq" are added by one rule and acted on by another, so renaming one means changing both
 * sides. The data-driven checks share a symboliser whose rule words and one concept are loaded
 * first; the two checks on absent data build their own.
 */
#include "WTestRegistry.h"

#include <QTest>

#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlSymbol.h"
#include "WRomanceSymboliser.h"
#include "WSymboliserQualifierOptions.h"

// The Spanish rule members called directly: the sentence pass and its fix of
// a sense, the candidate rule, the active tags and the qualifiers.
namespace {

// Sets just the three fields the rules under test are checked on; whatever else a sense holds
// keeps its default.
WTokenizedSense esSense(const QString& root, const QString& pos, const QStringList& tags = {})
{
    WTokenizedSense s;
    s.rootForm = root;
    s.partOfSpeech = pos;
    s.morphoTags = tags;
    return s;
}

// One concept of a test word, copied field by field into a WCmlCC by postFilter; base becomes the
// base word, which tells estar, haber and gustar apart from other verbs.
struct EsCC
{
    QString code;
    QString pos;
    QString base;
    QStringList tags;
};
// A word of a test sentence. An empty codes list is allowed and gives a map without concepts,
// shown as "-" in the expected summary.
struct EsWord
{
    QString text;
    QList<EsCC> codes;
};
using EsSentence = QList<EsWord>;

} // namespace

// QtTest stores row values in QVariant-like form by meta type, so a list of own structs needs this
// declaration before addColumn and QFETCH can use it. It has to stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(EsSentence)

class tst_SpanishRules : public QObject
{
    Q_OBJECT

private:
    WRomanceSymboliser m_symboliser;

private slots:
    void initTestCase()
    {
        m_symboliser.useOwnRuleWords(true);
        m_symboliser.setRuleWord("ISYM_ES_HACIA", QString::fromUtf8("hacía"));
        m_symboliser.setRuleWord("ISYM_ES_HARA", QString::fromUtf8("hará"));
        m_symboliser.setRuleWord("ISYM_ES_EL", QString::fromUtf8("él"));
        m_symboliser.setRuleWord("ISYM_ES_NEVARA", QString::fromUtf8("nevará"));
        // The only joined question word made known here. The row "known adverb joined" relies on
        // it, and "unknown adverb tagged" relies on "¿cuando" not being added.
        m_symboliser.addConcept(QString::fromUtf8("¿dónde"), "53000000000000001", WCml::Spanish);
    }

    // Surface form, root and part of speech decide together, which is why several rows come in
    // pairs that differ in one of them. The expected tags are an exact list: a new tag goes to the
    // end and the others keep their order.
    void fixSense_data()
    {
        QTest::addColumn<QString>("surface");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("pos");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QString>("newRoot");
        QTest::addColumn<QString>("newPos");
        QTest::addColumn<QStringList>("newTags");
        const QStringList pres{"3P", "Sg", "PInd"};
        // The capital in "Hace" does not prevent the match. "impersonal" is appended and 3P stays,
        // unlike with the weather verbs below.
        QTest::newRow("hace") << "Hace" << "hacer" << "VERBFIN" << pres << "hacer" << "VERBFIN"
                              << QStringList{"3P", "Sg", "PInd", "impersonal"};
        // The tag is already there, so fixing the same sense again must not add it a second time.
        QTest::newRow("hace twice") << "hace" << "hacer" << "VERBFIN"
                                    << QStringList{"3P", "impersonal"} << "hacer" << "VERBFIN"
                                    << QStringList{"3P", "impersonal"};
        QTest::newRow(QString::fromUtf8("hacía").toUtf8()) << QString::fromUtf8("hacía") << "hacer"
            << "VERBFIN" << QStringList{"IInd"} << "hacer" << "VERBFIN"
            << QStringList{"IInd", "impersonal"};
        // Same root as "hace", but this surface form is not one of the impersonal ones, so nothing
        // changes.
        QTest::newRow("hacemos") << "hacemos" << "hacer" << "VERBFIN" << QStringList{"1P"}
                                 << "hacer" << "VERBFIN" << QStringList{"1P"};
        QTest::newRow("la as ella") << "la" << QString::fromUtf8("él") << "PRON" << QStringList{}
                                    << "ella" << "PRON" << QStringList{};
        // MF is what turns the root into "la"; the next row has the same surface, root and part of
        // speech without MF and keeps its root.
        QTest::newRow("le MF") << "le" << QString::fromUtf8("él") << "PRONCLIT"
                               << QStringList{"3P", "MF"} << "la" << "PRONCLIT"
                               << QStringList{"3P", "MF"};
        QTest::newRow("le without MF") << "le" << QString::fromUtf8("él") << "PRONCLIT"
                                       << QStringList{"3P", "Sg"} << QString::fromUtf8("él")
                                       << "PRONCLIT" << QStringList{"3P", "Sg"};
        // The part of speech separates this row from the next: as PRON "los" becomes its own root,
        // as DETPL it keeps "el".
        QTest::newRow("los pronoun") << "los" << "el" << "PRON" << QStringList{} << "los" << "PRON"
                                     << QStringList{};
        QTest::newRow("los article") << "los" << "el" << "DETPL" << QStringList{} << "el"
                                     << "DETPL" << QStringList{};
        // Root and part of speech are both replaced, while the verb tags 3P, Sg and PInd stay on
        // what is now an ADV.
        QTest::newRow("hay") << "Hay" << "haber" << "HAB" << pres << "hay" << "ADV" << pres;
        // Weather verbs lose their person: 3P, Sg, PInd becomes Sg, PInd, impersonal. In the next
        // row 2P goes in the same way, but Imp must survive.
        QTest::newRow("llueve") << "llueve" << "llover" << "VERBFIN" << pres << "llover"
                                << "VERBFIN" << QStringList{"Sg", "PInd", "impersonal"};
        QTest::newRow("nieva keeps Imp") << "nieva" << "nevar" << "VERBIMP"
                                         << QStringList{"2P", "Imp"} << "nevar" << "VERBIMP"
                                         << QStringList{"Imp", "impersonal"};
    }
    // The sense is edited in place through the reference. The return value is false for each row,
    // also where root or tags changed, so it cannot be read as a sign of a change.
    void fixSense()
    {
        QFETCH(QString, surface);
        QFETCH(QString, root);
        QFETCH(QString, pos);
        QFETCH(QStringList, tags);
        QFETCH(QString, newRoot);
        QFETCH(QString, newPos);
        QFETCH(QStringList, newTags);
        WTokenizedSense s = esSense(root, pos, tags);
        QVERIFY(!m_symboliser.fixTokenizedSenseSpanish(s, surface, "", "", false));
        QCOMPARE(s.rootForm, newRoot);
        QCOMPARE(s.partOfSpeech, newPos);
        QCOMPARE(s.morphoTags, newTags);
    }

    // Without the rule word of él, only "la" with an empty root would change;
    // a missing word applies to nothing.
    void missingRuleWord()
    {
        WRomanceSymboliser bare;
        bare.useOwnRuleWords(true);
        // The empty root is the critical input: if an unset rule word were compared as an empty
        // string, it would match here and "la" would get the root "ella", as in the row "la as
        // ella".
        WTokenizedSense s = esSense("", "PRON");
        bare.fixTokenizedSenseSpanish(s, "la", "", "", false);
        QCOMPARE(s.rootForm, QString());
    }

    // Two outcomes are possible for the word behind the mark. If the mark and the word together
    // are a known concept, the root becomes the joined form; otherwise the root stays and
    // "invquestion" records the mark for the qualifiers. In both cases the mark's own Punct tag
    // moves over to the word.
    void invertedQuestionMark_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("pos");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QStringList>("tags");
        QTest::newRow("known adverb joined") << QString::fromUtf8("dónde") << "ADVINT"
                                             << QString::fromUtf8("¿dónde")
                                             << QStringList{"Punct"};
        QTest::newRow("unknown adverb tagged") << "cuando" << "ADVINT" << "cuando"
                                               << QStringList{"Punct", "invquestion"};
        // The word's own tag comes first, then the one taken from the mark, then the new one: Sg,
        // Punct, invquestion.
        QTest::newRow("noun tagged") << "perro" << "NOUNSG" << "perro"
                                     << QStringList{"Sg", "Punct", "invquestion"};
    }
    // Builds one word of two morphemes, the mark and the rest, as "¿dónde" would be split. After
    // the pass both morphemes are still there, but the mark's root is empty, so it no longer
    // stands for anything by itself.
    void invertedQuestionMark()
    {
        QFETCH(QString, word);
        QFETCH(QString, pos);
        QFETCH(QString, root);
        QFETCH(QStringList, tags);
        QList<WTokenizedSentence> sentences(1);
        WTokenizedWord w;
        w.text = QString::fromUtf8("¿") + word;
        WTokenizedMorpheme mark;
        mark.text = QString::fromUtf8("¿");
        mark.senses << esSense(QString::fromUtf8("¿"), "PUNCT", {"Punct"});
        WTokenizedMorpheme rest;
        rest.text = word;
        // Only the noun row starts with a tag, which shows that existing tags are kept in front of
        // the added ones.
        rest.senses << esSense(word, pos, pos == "NOUNSG" ? QStringList{"Sg"} : QStringList{});
        w.morphemes << mark << rest;
        sentences[0].words << w;
        m_symboliser.dealSentenceIteratorSpanish(sentences.begin(), "");
        const WTokenizedWord& after = sentences.at(0).words.at(0);
        QCOMPARE(after.morphemes.size(), 2);
        QCOMPARE(after.morphemes.at(0).senses.at(0).rootForm, QString());
        QCOMPARE(after.morphemes.at(1).senses.at(0).rootForm, root);
        QCOMPARE(after.morphemes.at(1).senses.at(0).morphoTags, tags);
    }

    // The impersonal concept always starts in second place. It may move to the front only when the
    // tag is VERBFIN and its sense carries "impersonal"; each of the last two rows takes away one
    // of these conditions and expects the old order.
    void candidateRule_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QStringList>("secondTags");
        QTest::addColumn<QString>("first");
        const QString impersonal = "20230011120000000";
        const QString ordinary = "20000000000000001";
        QTest::newRow("impersonal first") << "VERBFIN" << QStringList{"impersonal"} << impersonal;
        QTest::newRow("other tag") << "VERBINF" << QStringList{"impersonal"} << ordinary;
        QTest::newRow("not impersonal") << "VERBFIN" << QStringList{} << ordinary;
    }
    void candidateRule()
    {
        QFETCH(QString, tag);
        QFETCH(QStringList, secondTags);
        QFETCH(QString, first);
        // Makes concepts that differ in their code alone, so the order can be read from the code
        // afterwards.
        auto hacer = [](const QString& code) {
            return WConcept("hacer", code, 0, WConcept::SymbolMap(), WCml::Spanish, false, QUuid(),
                            QUuid());
        };
        WInternalSymboliser::CandidateLists lists(1);
        lists[0] << WInternalSymboliser::Candidate(esSense("hacer", tag), hacer("20000000000000001"))
                 << WInternalSymboliser::Candidate(esSense("hacer", tag, secondTags),
                                                   hacer("20230011120000000"));
        // The row's tag sits behind "ADV" in the list. A rule that looked at the first entry only
        // would never see VERBFIN and would fail the first row.
        m_symboliser.modifyCCListSpanish(lists, {"ADV", tag}, 1);
        QCOMPARE(lists.at(0).at(0).second.conceptCode(), first);
        // The rule reorders and must not discard: the ordinary concept remains as second choice.
        QCOMPARE(lists.at(0).size(), 2);
    }

    void lookupTextCleaner()
    {
        QString text = "a_b#~c\\";
        m_symboliser.modifyTestForStarsSpanish(text, WTokenizedWord());
        QCOMPARE(text, QString("a bc"));
    }

    void activeTags()
    {
        // Pins the size of the list, so adding or removing an active tag means changing this
        // number too.
        QCOMPARE(m_symboliser.activeTagsForSpanish().size(), 38);
        // Matching is case-sensitive: "Pl" is an active tag and "PL" is not. The list is shortened
        // in place and keeps its order.
        QStringList tags{"Pl", "PL", "invquestion", "x"};
        m_symboliser.clearUnusedTagsSpanish(tags);
        QCOMPARE(tags, (QStringList{"Pl", "invquestion"}));
    }

    // Each row filters the word at index target and then looks at the whole sentence, because a
    // rule may also change a neighbour. The result alone does not say what happened: "feminine
    // concept" returns 1 with a new code, "los article dropped" returns 1 with the concept
    // unchanged and still in the list.
    void postFilter_data()
    {
        QTest::addColumn<EsSentence>("words");
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("after");  // first code[tags] of each word, "-" none
        const QString v = "20000000000000002";
        const QString n = "30000000000000001";
        QTest::newRow("no codes") << EsSentence{{"x", {}}} << 0 << 0 << QStringList{"-"};
        // Ten fives follow the seven leading digits to make a 17-digit code. The tag Fem changes
        // the seventh digit from 0 to 2, and the rest must stay the same.
        QTest::newRow("feminine concept") << EsSentence{{"niña", {{"3001070" + QString(10, '5'), "NOUNSG", "niño", {"Fem"}}}}}
                                          << 0 << 1 << QStringList{"3001072" + QString(10, '5') + "[Fem]"};
        // The person stays, but "nopronounq" is added; in the qualifier row "1P without pronoun"
        // that tag keeps the person from being drawn.
        QTest::newRow("vamos") << EsSentence{{"vamos", {{v, "VERBIMP", "ir", {"1P", "Pl"}}}}} << 0 << 2
                               << QStringList{v + "[1P,Pl,nopronounq]"};
        // The preposition gets 1 only because an infinitive follows. The next row has it as the
        // last word, where there is no neighbour to look at, and gets 0.
        QTest::newRow("a before an infinitive") << EsSentence{{"a", {{"70000000000000003", "PREP", "a", {}}}},
                                                              {"comer", {{v, "VERBINF", "comer", {"Inf"}}}}}
                                                << 0 << 1 << QStringList{"70000000000000003", v + "[Inf]"};
        QTest::newRow("a at the end") << EsSentence{{"a", {{"70000000000000003", "PREP", "a", {}}}}} << 0 << 0
                                      << QStringList{"70000000000000003"};
        QTest::newRow("gustar") << EsSentence{{"gusta", {{v, "VERBFIN", "gustar", {"3P", "Sg", "PInd"}}}}} << 0 << 2
                                << QStringList{v + "[Sg,PInd]"};
        QTest::newRow("los article dropped") << EsSentence{{"LOS", {{"10010020130000000", "DETPL", "el", {}}}}}
                                             << 0 << 1 << QStringList{"10010020130000000"};
        // Contrast with the haber rows: neither word gains "notenseq", so both keep their tense.
        QTest::newRow("estar present, other code, before a participle")
            << EsSentence{{"está", {{v, "AUX", "estar", {"PInd", "3P", "Sg"}}}},
                          {"cansado", {{v, "PAPSG", "cansar", {"PastPart"}}}}}
            << 0 << 1 << QStringList{v + "[PInd,3P,Sg]", v + "[PastPart]"};
        // Filtering the auxiliary also writes to the next word: "notenseq" goes on both "ha" and
        // "comido", although only index 0 was passed.
        QTest::newRow("haber auxiliary, participle gains notenseq")
            << EsSentence{{"ha", {{"20310010290100000", "HAB", "haber", {"PInd", "3P", "Sg"}}}},
                          {"comido", {{v, "PAPSG", "comer", {"PastPart"}}}}}
            << 0 << 2 << QStringList{"20310010290100000[PInd,3P,Sg,notenseq]", v + "[PastPart,notenseq]"};
        // Cond is exempt: "habría" does not get "notenseq" and can still show its tense, while the
        // participle gets it as before.
        QTest::newRow("haber conditional keeps its tense")
            << EsSentence{{"habría", {{"20310010290100000", "HAB", "haber", {"Cond", "3P", "Sg"}}}},
                          {"comido", {{v, "PAPSG", "comer", {"PastPart"}}}}}
            << 0 << 2 << QStringList{"20310010290100000[Cond,3P,Sg]", v + "[PastPart,notenseq]"};
        QTest::newRow("haber at the end dropped")
            << EsSentence{{"ha", {{"20310010290100000", "HAB", "haber", {"PInd", "3P", "Sg"}}}}} << 0 << 1
            << QStringList{"20310010290100000[PInd,3P,Sg]"};
        // A noun follows instead of a participle: "hubo" loses 3P and gains "notenseq", and the
        // noun is left alone.
        QTest::newRow("hubo before a noun")
            << EsSentence{{"hubo", {{"20310010290100000", "HAB", "haber", {"Perf", "3P", "Sg"}}}},
                          {"fiesta", {{n, "NOUNSG", "fiesta", {"Sg", "Noun"}}}}}
            << 0 << 2 << QStringList{"20310010290100000[Perf,Sg,notenseq]", n + "[Sg,Noun]"};
        // Person and number of "me" agree with "yo", so it is tagged reflexive and its code is
        // emptied. The concept itself remains, hence "()" and not "-".
        QTest::newRow("me after yo: reflexive, emptied")
            << EsSentence{{"yo", {{"50000000000000004", "PRON", "yo", {"1P", "Sg", "Nom"}}}},
                          {"me", {{"52000000000000005", "PRONCLIT", "me", {"1P", "Sg"}}}}}
            << 1 << 0 << QStringList{"50000000000000004[1P,Sg,Nom]", "()[1P,Sg,reflexive]"};
        // Two readings go in, and afterwards the second one, ending in 7, is in first place. The
        // tags do not change, since Ref is already among them.
        QTest::newRow("se after a noun, reflexive")
            << EsSentence{{"Juan", {{n, "NOUNSG", "Juan", {"Sg"}}}},
                          {"se", {{"52000000000000006", "SE", "se", {"3P", "Ref"}}, {"52000000000000007", "SE", "se", {"3P", "Ref"}}}}}
            << 1 << 0 << QStringList{n + "[Sg]", "52000000000000007[3P,Ref]"};
        QTest::newRow("le after a noun, not reflexive")
            << EsSentence{{"Juan", {{n, "NOUNSG", "Juan", {"Sg"}}}},
                          {"le", {{"52000000000000008", "PRONCLIT", "le", {"3P"}}}}}
            << 1 << 0 << QStringList{n + "[Sg]", "52000000000000008[3P]"};
        // The noun already names who acts, so 3P is removed and number and tense stay.
        QTest::newRow("verb after a noun loses its person")
            << EsSentence{{"niños", {{n, "NOUNPL", "niño", {"Pl", "Noun"}}}},
                          {"comen", {{v, "VERBFIN", "comer", {"3P", "Pl", "PInd"}}}}}
            << 1 << 0 << QStringList{n + "[Pl,Noun]", v + "[Pl,PInd]"};
        // "yo" and the verb agree in person and number, so 1P goes. In the next row the pronoun is
        // plural and the verb singular; they do not agree, and the verb keeps its person.
        QTest::newRow("verb after a first-person pronoun")
            << EsSentence{{"yo", {{"50000000000000004", "PRON", "yo", {"1P", "Sg"}}}},
                          {"como", {{v, "VERBFIN", "comer", {"1P", "Sg", "PInd"}}}}}
            << 1 << 1 << QStringList{"50000000000000004[1P,Sg]", v + "[Sg,PInd]"};
        QTest::newRow("verb after a plural first person")
            << EsSentence{{"nosotros", {{"50000000000000009", "PRON", "nosotros", {"1P", "Pl"}}}},
                          {"como", {{v, "VERBFIN", "comer", {"1P", "Sg", "PInd"}}}}}
            << 1 << 0 << QStringList{"50000000000000009[1P,Pl]", v + "[1P,Sg,PInd]"};
        // An adverb is no subject, so 3P stays and the result is 2, the combination for which a
        // duplicate is made. The next row gets the same with no word before the verb.
        QTest::newRow("third person after an adverb: it reading")
            << EsSentence{{"hoy", {{"40000000000000010", "ADV", "hoy", {}}}},
                          {"llega", {{v, "VERBFIN", "llegar", {"3P", "Sg", "PInd"}}}}}
            << 1 << 2 << QStringList{"40000000000000010", v + "[3P,Sg,PInd]"};
        QTest::newRow("verb opening the sentence") << EsSentence{{"come", {{v, "VERBFIN", "comer", {"3P", "Sg"}}}}}
                                                   << 0 << 2 << QStringList{v + "[3P,Sg]"};
        // The code is exchanged for a fixed one while the tag Acc stays, and the result is still
        // 0: a change of code need not show in the return value.
        QTest::newRow("yo as object") << EsSentence{{"me", {{"50000000000000011", "PRONCLIT", "yo", {"Acc"}}}}}
                                      << 0 << 0 << QStringList{"10010020040000000[Acc]"};
    }
    void postFilter()
    {
        QFETCH(EsSentence, words);
        QFETCH(int, target);
        QFETCH(int, result);
        QFETCH(QStringList, after);
        WCmlCS sentence;
        for (const EsWord& word : words) {
            auto* map = new WCmlCMap;
            map->setText(word.text);
            for (const EsCC& c : word.codes) {
                WCmlCC cc;
                cc.setConceptCode(c.code);
                cc.setPos(c.pos);
                cc.setBaseWord(c.base);
                cc.setTags(c.tags);
                cc.setLanguage(WCml::Spanish);
                map->concepts().append(cc);
            }
            sentence.elements().append(map);
        }
        auto* map = dynamic_cast<WCmlCMap*>(sentence.elements().at(target));
        WCmlCMap* verdict = nullptr;
        // An arbitrary number; the filter has to leave it alone whatever the result.
        int state = 5;
        const int got = m_symboliser.cmapModifiedSpanish({target}, sentence.elements(), map,
                                                         &verdict, &state);
        QCOMPARE(got, result);
        QCOMPARE(state, 5);
        // Puts the sentence into one string per word, made of the first concept's code and its
        // tags in brackets, so a single comparison covers both the target and its neighbours.
        QStringList summary;
        for (int i = 0; i < sentence.elements().size(); ++i) {
            auto* m = dynamic_cast<const WCmlCMap*>(sentence.elements().at(i));
            if (m->concepts().isEmpty()) {
                summary << "-";
                continue;
            }
            const WCmlCC& c = m->concepts().at(0);
            // An emptied code is written as "()" to keep it distinct from a word that has no
            // concepts at all.
            QString s = c.conceptCode().isEmpty() ? QString("()") : c.conceptCode();
            if (!c.tags().isEmpty())
                s += "[" + c.tags().join(',') + "]";
            summary << s;
        }
        QCOMPARE(summary, after);
        // The third-person duplicate follows code 2 only with "3P".
        WCmlCMap copy(*map);
        // For "hoy llega" the result is 2 and 3P is left, so a duplicate is due; for "gusta" the
        // result is also 2, but 3P was removed and none is made. The test of got comes first on
        // purpose of order: "no codes" returns 0, so at(0) is not called on its empty list.
        QCOMPARE(m_symboliser.duplicateCMapSpanish({target}, sentence.elements(), map, &copy, got),
                 got == 2 && map->concepts().at(0).tags().contains("3P"));
    }

    // Without the fixed auxiliary codes in the database, estar and haber
    // keep their readings.
    void auxiliaryCodesAbsent()
    {
        // A separate instance, because emptying the known codes on the shared one would carry over
        // into the slots that run later.
        WRomanceSymboliser s;
        s.useOwnRuleWords(true);
        s.setKnownCodes({});
        WCmlCS sentence;
        auto* est = new WCmlCMap;
        est->setText("está");
        WCmlCC cc;
        cc.setConceptCode("20000000000000002");
        cc.setPos("AUX");
        cc.setBaseWord("estar");
        cc.setTags({"PInd", "3P", "Sg"});
        est->concepts().append(cc);
        sentence.elements().append(est);
        WCmlCMap* verdict = nullptr;
        // With no codes known, "está" is treated like the verb in "verb opening the sentence":
        // result 2, and the verdict points to the very map that was passed in.
        QCOMPARE(s.cmapModifiedSpanish({0}, sentence.elements(), est, &verdict, nullptr), 2);
        QCOMPARE(verdict, est);
    }

    // Each symbol starts empty, so "" means that nothing was drawn in that place. Several tags can
    // compete for one place, and the rows fix which of them wins.
    void qualifiers_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("pos");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QStringList>("parts");  // top-left, top, top-right, full-left, full-right, bottom-right
        const QString they = "qualifiers\\ppavix\\t\\they.emf";
        const QString we = "qualifiers\\ppavix\\w\\we.emf";
        const QString it = "qualifiers\\ppavix\\i\\it 1.emf";
        const QString past = "qualifiers\\ppavix\\p\\past tense.emf";
        const QString cond = "qualifiers\\ppavix\\c\\condtional qualifier.emf";
        const QString plural = "qualifiers\\ppavix\\p\\plural.emf";
        const QString inv = "graphics\\espana\\esp ppavix\\inverted question.emf";
        QTest::newRow("they, present") << "20000000000000001" << "VERBFIN"
                                       << QStringList{"3P", "Pl", "PInd"}
                                       << QStringList{"", "", "", they, "", ""};
        // 1P and Sg would call for a person picture, but "nopronounq" holds it back.
        QTest::newRow("1P without pronoun") << "20000000000000001" << "VERBFIN"
                                            << QStringList{"1P", "Sg", "nopronounq"}
                                            << QStringList{"", "", "", "", "", ""};
        QTest::newRow("we") << "20000000000000001" << "VERBFIN" << QStringList{"1P", "Pl"}
                            << QStringList{"", "", "", we, "", ""};
        // The imperative goes to the top right, and 2P draws nothing on the left.
        QTest::newRow("imperative 2P") << "20000000000000001" << "VERBIMP"
                                       << QStringList{"2P", "Imp"}
                                       << QStringList{"", "", "qualifiers\\ppavix\\e\\er.emf", "",
                                                      "", ""};
        // Fut and Cond both belong at the top; the conditional wins. With "notenseq" added, as in
        // the next row, neither is drawn.
        QTest::newRow("future then conditional") << "20000000000000001" << "VERBFIN"
                                                 << QStringList{"Fut", "Cond"}
                                                 << QStringList{"", cond, "", "", "", ""};
        QTest::newRow("no tense") << "20000000000000001" << "VERBFIN"
                                  << QStringList{"Fut", "Cond", "notenseq"}
                                  << QStringList{"", "", "", "", "", ""};
        // 3PN takes the left place from 3P, so "it" is drawn. The imperfect IInd gets the same
        // past picture as Perf further down.
        QTest::newRow("it over person") << "20000000000000001" << "VERBFIN"
                                        << QStringList{"3PN", "3P", "IInd"}
                                        << QStringList{"", past, "", it, "", ""};
        // Same tags as the next row; only the code differs, beginning with 31 instead of 30, and
        // that suppresses the plural picture.
        QTest::newRow("plural twin") << "31000000000000001" << "NOUNPL"
                                     << QStringList{"Pl", "Noun"}
                                     << QStringList{"", "", "", "", "", ""};
        QTest::newRow("plural noun") << "30000000000000001" << "NOUNPL"
                                     << QStringList{"Pl", "Noun"}
                                     << QStringList{"", "", plural, "", "", ""};
        // Dim and Aum compete for the bottom right and Aum wins, whereas Sup has a place of its
        // own on the right.
        QTest::newRow("augmentative last") << "30000000000000001" << "NOUNSG"
                                           << QStringList{"Dim", "Aum", "Sup"}
                                           << QStringList{"", "", "", "",
                                                          "qualifiers\\ppavix\\e\\est.emf",
                                                          "graphics\\pellix pavix\\b\\big.emf"};
        QTest::newRow("question verb") << "20000000000000001" << "VERBFIN"
                                       << QStringList{"invquestion", "Perf"}
                                       << QStringList{inv, past, "", "", "", ""};
    }
    void qualifiers()
    {
        QFETCH(QString, code);
        QFETCH(QString, pos);
        QFETCH(QStringList, tags);
        QFETCH(QStringList, parts);
        WCmlCC c;
        c.setConceptCode(code);
        c.setPos(pos);
        c.setTags(tags);
        // The expected parts are the same with all options off and all on, so no row may depend on
        // them. The symbol is created inside the loop to keep the first pass from hiding a missing
        // picture in the second.
        for (bool on : {false, true}) {
            WSymboliserQualifierOptions options(on, on, on, on, on, on);
            WCmlSymbol symbol;
            m_symboliser.qualifySymbolSpanish(symbol, c, options);
            QCOMPARE((QStringList{symbol.topleft(), symbol.top(), symbol.topright(),
                                  symbol.fullleft(), symbol.fullright(), symbol.bottomright()}),
                     parts);
        }
    }
};

PARLANCE_TEST(tst_SpanishRules)
#include "tst_SpanishRules.moc"
