/*
 * Sends short Swedish, Danish, Norwegian and Dutch sentences through one shared symboliser and
 * compares the concept codes, grammar tags and qualifier positions that come out. Each test calls
 * symbolise() to flatten the resulting CML into Word entries, picks one with find(), and reduces
 * it with codes() or corners() to something that can be compared. The concept table is filled in
 * initTestCase(), which Qt Test runs before the tests, and the Nynorsk row adds its own entries
 * later. Expected codes therefore depend on both the table and the rules: some pass through
 * unchanged, others are replaced or dropped.
 */
#include "WTestRegistry.h"

#include <QTest>

#include "WCml.h"
#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlCAlt.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlSymbol.h"
#include "WGermanicFixture.h"
#include "WSymboliserQualifierOptions.h"

// Real text through the linguistic kit and each language's rules, over a
// small concept table of the test's own (the words of the sentences, with
// made-up codes of the right word classes): the readings the kit gives, in
// its spelling, reach the rules and change the CML.
class tst_GermanicRealText : public QObject
{
    Q_OBJECT

private:
    using G = WGermanicFixture;

    struct Word
    {
        QString text;
        QList<WCmlCC> first;  // the first concept code of every alternative
        WCmlCC cc;            // of the preferred alternative
        // False both for a word without a concept and for a default Word, which is what find()
        // returns when nothing matches. cc then holds just its default value, so a test that
        // expects a tag to be absent should check this first.
        bool hasConcept = false;
    };

    // Walks body, sentences and elements in text order and copies what the tests need, so no
    // returned Word points into the local cml. A failed conversion yields an empty list; the error
    // text is not passed on, and the failure shows up later as a word that find() cannot supply.
    static QList<Word> symbolise(WGermanicSymboliser& s, WCml::Language language, const QString& text)
    {
        WSymboliserParseOptions options;
        options.setLanguage(language);
        WCml cml;
        QString error;
        if (!s.textToCML(WSymboliserCredentials(), options, WSymboliserWordlistOptions(), text, cml,
                         error))
            return {};
        QList<Word> out;
        for (int p = 0; p < cml.body().elements().size(); ++p) {
            auto* cp = dynamic_cast<const WCmlCP*>(cml.body().elements().at(p));
            if (!cp)
                continue;
            for (int i = 0; i < cp->sentences().size(); ++i) {
                const WCmlContentElementList& els = cp->sentences().at(i).elements();
                for (int e = 0; e < els.size(); ++e) {
                    Word w;
                    const WCmlCMap* preferred = nullptr;
                    // An element is either a list of alternative readings or a single map. For a
                    // list, the first code of each alternative is collected in order, repeats
                    // included. An alternative without a concept adds nothing, so w.first can be
                    // shorter than the list of alternatives.
                    if (auto* al = dynamic_cast<const WCmlAltList*>(els.at(e))) {
                        for (int a = 0; a < al->alternatives().size(); ++a) {
                            const WCmlContentElementList& alt = al->alternatives().at(a).elements();
                            // Looks just at the first element of an alternative. The size test
                            // must come before at(0), which needs a valid index, and the cast
                            // gives null for an element that is not a concept map.
                            auto* m = alt.size() ? dynamic_cast<const WCmlCMap*>(alt.at(0)) : nullptr;
                            if (m && !m->concepts().isEmpty())
                                w.first << m->concepts().at(0);
                        }
                        const WCmlCAlt* pref = al->preferredAlternative();
                        if (pref && pref->elements().size())
                            preferred = dynamic_cast<const WCmlCMap*>(pref->elements().at(0));
                    } else {
                        // A single map is its own preferred reading, so w.first gets at most one
                        // code here. Other element types leave the pointer null and are dropped
                        // below.
                        preferred = dynamic_cast<const WCmlCMap*>(els.at(e));
                        if (preferred && !preferred->concepts().isEmpty())
                            w.first << preferred->concepts().at(0);
                    }
                    // Without a preferred map there is no text to find the word by, so the element
                    // is left out even if its alternatives had codes.
                    if (!preferred || preferred->text().trimmed().isEmpty())
                        continue;
                    w.text = preferred->text();
                    // A word without a concept is still added to the list, with its text.
                    w.hasConcept = !preferred->concepts().isEmpty();
                    if (w.hasConcept)
                        w.cc = preferred->concepts().at(0);
                    out << w;
                }
            }
        }
        return out;
    }
    // Returns the first word with this exact spelling, capitals included: "Huset" at the start of
    // a sentence is not found as "huset". A word that occurs twice gives its first occurrence, and
    // no match gives an empty Word.
    static Word find(const QList<Word>& words, const QString& text)
    {
        for (const Word& w : words) {
            QString t = w.text;
            // Strips trailing punctuation from a copy, so a text of "lagen." matches "lagen". The
            // empty test guards back(), because a text of punctuation alone is chopped down to
            // nothing.
            while (!t.isEmpty() && t.back().isPunct())
                t.chop(1);
            if (t == text)
                return w;
        }
        return Word();
    }
    static QStringList codes(const Word& w)
    {
        QStringList out;
        for (const WCmlCC& c : w.first)
            out << c.conceptCode();
        return out;
    }
    // The qualifier positions a concept code's symbol gets.
    static QString corners(WGermanicSymboliser& s, const WCmlCC& cc, WCml::Language language,
                           const WSymboliserQualifierOptions& options)
    {
        // A new symbol for each call, so no corner can be left over from an earlier word.
        WCmlSymbol symbol;
        s.qualifySymbol(symbol, cc, language, options);
        QStringList got;
        if (!symbol.topright().isEmpty())
            got << "tr";
        if (!symbol.bottomright().isEmpty())
            got << "br";
        if (!symbol.fullright().isEmpty())
            got << "fr";
        if (!symbol.top().isEmpty())
            got << "top";
        // The order is fixed as tr, br, fr, top, whatever order the qualifier filled them in.
        // Plural plus definite gives "tr br"; no corner gives an empty string, which compares
        // equal to QString().
        return got.join(' ');
    }
    static const WSymboliserQualifierOptions& on()
    {
        static const WSymboliserQualifierOptions options(true, true, true, true, true, true);
        return options;
    }
    static const WSymboliserQualifierOptions& off()
    {
        static const WSymboliserQualifierOptions options(false, false, false, false, false, false);
        return options;
    }

    // Owned by the test object: created in initTestCase(), deleted in cleanupTestCase(), and
    // shared by the tests in between, so concepts added by one test stay for the next.
    WGermanicSymboliser* m_symboliser = nullptr;

private slots:
    void initTestCase()
    {
        m_symboliser = new WGermanicSymboliser;
        // The kit ships with the build: failing to open it is a fault.
        QVERIFY2(m_symboliser->initialize(), "The linguistic kit could not be opened.");
        // Reached only if the kit opened, because QVERIFY2 returns from the function on failure
        // and Qt Test then runs none of the test functions.
        WGermanicSymboliser& s = *m_symboliser;
        const WCml::Language sw = WCml::Swedish, da = WCml::Danish, no = WCml::Norwegian,
                             nl = WCml::Dutch;
        s.addConcept("vi", "50000000000000001", sw);
        s.addConcept("följa", "20000000000000001", sw);
        // Four entries under one headword give "lagen" several alternatives to work on. None of
        // these codes is among those the test expects, so a table code that came through unchanged
        // would fail it.
        for (const char* code : {"30000000000000011", "30000000000000012", "30000000000000013",
                                 "30000000000000014"})
            s.addConcept("lag", code, sw);
        s.addConcept("jag", "50000000000000002", sw);
        s.addConcept("ha", "20000000000000002", sw);
        s.addConcept("bil", "30000000000000021", sw);
        s.addConcept("stor", "40000000000000001", sw);
        s.addConcept("hus", "30000000000000031", sw);
        // The headword includes the superscript digit. This is the Swedish entry with the code
        // that the test expects for "var".
        s.addConcept("vara¹", "20230020820000000", sw);

        s.addConcept("jeg", "50000000000000002", da);
        s.addConcept("have", "20000000000000002", da);
        s.addConcept("bil", "30000000000000021", da);
        s.addConcept("han", "50000000000000003", da);
        s.addConcept("komme", "20000000000000003", da);
        s.addConcept("og", "10000000000000001", da);
        s.addConcept("spise", "20000000000000004", da);

        s.addConcept("vi", "50000000000000001", no);
        s.addConcept("skulle", "21310010290100000", no);
        s.addConcept("se", "20000000000000005", no);
        s.addConcept("bil", "30000000000000021", no);

        s.addConcept("ik", "50000000000000002", nl);
        s.addConcept("aankomen", "20000000000000006", nl);
        s.addConcept("komen", "20000000000000007", nl);
        s.addConcept("morgen", "30000000000000041", nl);
        s.addConcept("wij", "50000000000000001", nl);
        // Two codes for one headword, so that the Dutch test can see the second one go while the
        // first is kept.
        s.addConcept("zullen", "21310010290100000", nl);
        s.addConcept("zullen", "23230100000000000", nl);
        s.addConcept("niet", "40000000000000009", nl);
        s.addConcept("fiets", "30000000000000051", nl);
    }
    void cleanupTestCase()
    {
        delete m_symboliser;
    }

    void swedishHomographByInflectedForm()
    {
        // "lagen" is the team, the layer or the law: each alternative gets
        // the next code the form allows, the fourth none.
        const QList<Word> words = symbolise(*m_symboliser, WCml::Swedish, "Vi följer lagen.");
        const Word lagen = find(words, "lagen");
        // The comparison covers order and length: exactly three codes, in the order of the
        // alternatives.
        QCOMPARE(codes(lagen), (QStringList{"33010200140000000", "30010200130000000",
                                            "30840500020000000"}));
    }

    void swedishNumberAndComparison()
    {
        const QList<Word> words =
            symbolise(*m_symboliser, WCml::Swedish, "Jag har två bilar. Huset var större.");
        const Word bilar = find(words, "bilar");
        QVERIFY(bilar.cc.tags().contains("PL"));
        QCOMPARE(corners(*m_symboliser, bilar.cc, WCml::Swedish, on()), QStringLiteral("tr"));
        // The same word with the options off shows nothing, so the Swedish plural corner depends
        // on them.
        QCOMPARE(corners(*m_symboliser, bilar.cc, WCml::Swedish, off()), QString());
        const Word huset = find(words, "Huset");
        QVERIFY(huset.cc.tags().contains("DEF"));
        QCOMPARE(corners(*m_symboliser, huset.cc, WCml::Swedish, on()), QStringLiteral("br"));
        const Word storre = find(words, "större");
        QVERIFY(storre.cc.tags().contains("<CMP>"));
        QCOMPARE(corners(*m_symboliser, storre.cc, WCml::Swedish, on()), QStringLiteral("fr"));
        QCOMPARE(corners(*m_symboliser, storre.cc, WCml::Swedish, off()), QString());
        // "var" as a form of "vara" other than the three past forms keeps
        // only the codes of the verb itself.
        const Word var = find(words, "var");
        QVERIFY(var.hasConcept);
        QCOMPARE(var.cc.conceptCode(), QStringLiteral("20230020820000000"));
    }

    void danishPluralAndTense()
    {
        const QList<Word> words =
            symbolise(*m_symboliser, WCml::Danish, "Jeg har to biler. Han kom og spiste.");
        const Word biler = find(words, "biler");
        // The kit's Danish plural, which the qualifier reads.
        QVERIFY(biler.cc.tags().contains("Pl"));
        QCOMPARE(corners(*m_symboliser, biler.cc, WCml::Danish, on()), QStringLiteral("tr"));
        QCOMPARE(corners(*m_symboliser, biler.cc, WCml::Danish, off()), QString());
        // After a conjunction the verb shows no past tense; after its
        // subject it does.
        const Word spiste = find(words, "spiste");
        // Guards the two checks that follow: they expect something to be absent, which a word that
        // was not found could also satisfy.
        QVERIFY(spiste.hasConcept);
        QVERIFY(!spiste.cc.tags().contains("PAST"));
        QCOMPARE(corners(*m_symboliser, spiste.cc, WCml::Danish, on()), QString());
        const Word kom = find(words, "kom");
        QVERIFY(kom.cc.tags().contains("PAST"));
        // Expected even with the options off, unlike the plural of "biler" above, which then
        // disappears.
        QCOMPARE(corners(*m_symboliser, kom.cc, WCml::Danish, off()), QStringLiteral("top"));
    }

    void norwegianModalAndDefinite_data()
    {
        // The column type has to match the type named in QFETCH, so the language travels as an int
        // and is cast back in the test.
        QTest::addColumn<int>("language");
        QTest::newRow("Bokmål") << int(WCml::Norwegian);
        QTest::newRow("Nynorsk") << int(WCml::Norwegian_NN);
    }
    void norwegianModalAndDefinite()
    {
        QFETCH(int, language);
        const auto l = WCml::Language(language);
        // Both norms reach the kit as Bokmål; the concept table is Bokmål's.
        if (l == WCml::Norwegian_NN) {
            // Repeats the four Norwegian entries of initTestCase() with the same codes under the
            // Nynorsk language value, so both rows can share the expectations below.
            m_symboliser->addConcept("vi", "50000000000000001", l);
            m_symboliser->addConcept("skulle", "21310010290100000", l);
            m_symboliser->addConcept("se", "20000000000000005", l);
            m_symboliser->addConcept("bil", "30000000000000021", l);
        }
        const QList<Word> words = symbolise(*m_symboliser, l, "Vi skulle se bilene.");
        const Word skulle = find(words, "skulle");
        QVERIFY(skulle.hasConcept);
        QVERIFY(!skulle.cc.tags().contains("PRET"));
        // As Norwegian corners ignore the options, the empty result here is not an effect of
        // off().
        QCOMPARE(corners(*m_symboliser, skulle.cc, l, off()), QString());
        const Word bilene = find(words, "bilene");
        QVERIFY(bilene.cc.tags().contains("PL"));
        QVERIFY(bilene.cc.tags().contains("DEF"));
        // Norwegian pictures do not read the options.
        QCOMPARE(corners(*m_symboliser, bilene.cc, l, off()), QStringLiteral("tr br"));
    }

    void dutchParticleAndAuxiliary()
    {
        const QList<Word> words = symbolise(*m_symboliser, WCml::Dutch,
                                            "Ik kom morgen aan. Wij zullen komen. Wij komen niet.");
        // The sentence-final particle joins the verb, whose concept is then
        // that of "aankomen"; the particle itself has no reading left.
        const Word kom = find(words, "kom");
        // The table gives "komen" the code ending in 7 and "aankomen" the one ending in 6, so a
        // verb left unjoined would show up as 7.
        QCOMPARE(kom.cc.conceptCode(), QStringLiteral("20000000000000006"));
        // Holds whether the particle stays in the list without a concept or is no longer there,
        // since find() then returns an empty Word.
        QVERIFY(!find(words, "aan").hasConcept);
        // "zullen" before a verb keeps only its future code, in every
        // reading the kit gives it.
        const Word zullen = find(words, "zullen");
        QStringList kept = codes(zullen);
        QVERIFY(!kept.isEmpty());
        // Several readings may carry the same code, so repeats are collapsed before comparing. A
        // surviving 23230100000000000 would remain as a second item and fail the check.
        kept.removeDuplicates();
        QCOMPARE(kept, QStringList{"21310010290100000"});
        // "niet" carries the kit's negation, which the qualifier shows.
        const Word niet = find(words, "niet");
        QVERIFY(niet.cc.tags().contains("not"));
        // Negation uses the same corner as the Swedish comparative but is expected with the
        // options off, where the comparative disappears.
        QCOMPARE(corners(*m_symboliser, niet.cc, WCml::Dutch, off()), QStringLiteral("fr"));
    }

    void dutchPluralOfTheKit()
    {
        const QList<Word> words = symbolise(*m_symboliser, WCml::Dutch, "De fietsen.");
        const Word fietsen = find(words, "fietsen");
        // The expected spelling is "Pl", as in the Danish test; the Swedish and Norwegian tests
        // look for "PL".
        QVERIFY(fietsen.cc.tags().contains("Pl"));
        QCOMPARE(corners(*m_symboliser, fietsen.cc, WCml::Dutch, on()), QStringLiteral("tr"));
        QCOMPARE(corners(*m_symboliser, fietsen.cc, WCml::Dutch, off()), QString());
    }
};

// The .moc include has to follow the class, because a Q_OBJECT class defined in a .cpp file needs
// its generated meta-object code compiled into the same file.
PARLANCE_TEST(tst_GermanicRealText)
#include "tst_GermanicRealText.moc"
