/*
 * Runs short real sentences through the whole path from text to CML and checks the traces each
 * language's rules leave there. One fixture is created for the class, opens the linguistic kit and
 * receives a small set of concepts; all rows then share it. Before a sentence is parsed, its row's
 * rule words are put into the WRuleWords table, which is cleared again after the row. The
 * resulting CML is flattened into one string per word, so that codes, tags and the order of
 * alternatives can be compared at once. A second test skips the parsing and checks which qualifier
 * pictures such readings receive.
 */
#include "WTestRegistry.h"

#include <QTest>

#include "WCml.h"
#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlCAlt.h"
#include "WCmlCP.h"
#include "WRuleWords.h"
#include "WRulesFixture.h"
#include "WSymboliserCredentials.h"
#include "WSymboliserParseOptions.h"
#include "WSymboliserWordlistOptions.h"

// Real sentences of Czech, Greek, Polish, Finnish and Hungarian through the
// linguistic kit and a small symbol table of each language (the fixture's
// own concepts, keyed by the lemmas the kit gives): each rule family of the
// language shows its effect on the CML.
class tst_RulesOnRealText : public QObject
{
    Q_OBJECT

private:
    // Owned by this class: created in initTestCase() and deleted in cleanupTestCase(). The helpers
    // below use it without a check, so they may run only between those two calls.
    WRulesFixture* m_symboliser = nullptr;

    // Every word of the CML: "text=code[tags]" of its preferred reading,
    // "text" alone without a concept, and "/code[tags]" for each further
    // alternative.
    static QStringList words(const WCml& cml)
    {
        QStringList out;
        // Spells only the first concept of a map; further concepts in the same map do not show. A
        // map whose concept was dropped comes out as its bare text, such as "jsem.".
        auto spell = [](const WCmlCMap* map) {
            QString s = map->text().trimmed();
            if (!map->concepts().isEmpty()) {
                const WCmlCC& cc = map->concepts().at(0);
                s += QLatin1Char('=') + cc.conceptCode() + QLatin1Char('[') + cc.tags().join(QLatin1Char(','))
                    + QLatin1Char(']');
            }
            return s;
        };
        for (int p = 0; p < cml.body().elements().size(); ++p) {
            auto* cp = dynamic_cast<const WCmlCP*>(cml.body().elements().at(p));
            // The body may hold elements of other kinds; the cast gives null for them and they are
            // passed over.
            if (!cp)
                continue;
            for (int s = 0; s < cp->sentences().size(); ++s) {
                const WCmlContentElementList& els = cp->sentences().at(s).elements();
                for (int i = 0; i < els.size(); ++i) {
                    if (auto* map = dynamic_cast<const WCmlCMap*>(els.at(i))) {
                        out << spell(map);
                    } else if (auto* al = dynamic_cast<const WCmlAltList*>(els.at(i))) {
                        QString s;
                        for (int a = 0; a < al->alternatives().size(); ++a) {
                            const WCmlCAlt& alt = al->alternatives().at(a);
                            for (int e = 0; e < alt.elements().size(); ++e) {
                                if (auto* m = dynamic_cast<const WCmlCMap*>(alt.elements().at(e))) {
                                    const QString one = spell(m);
                                    // The first alternative keeps its text and later ones are cut
                                    // after the "=", giving "Czyta.=A[..]/B[..]". If a later one
                                    // has no concept, indexOf returns -1, the cut starts at 0 and
                                    // its whole text follows the slash.
                                    s += a == 0 ? one : QLatin1Char('/') + one.mid(one.indexOf(QLatin1Char('=')) + 1);
                                }
                            }
                        }
                        out << s;
                    }
                }
            }
        }
        return out;
    }
    QStringList symbolise(const QString& text, WCml::Language language)
    {
        WSymboliserParseOptions options;
        options.setLanguage(language);
        WCml cml;
        QString error;
        // A failed parse is returned as a one-element list. The caller's comparison then fails and
        // displays the error text, with no separate check needed.
        if (!m_symboliser->textToCML(WSymboliserCredentials(), options, WSymboliserWordlistOptions(), text, cml,
                                     error))
            return {QStringLiteral("error: ") + error};
        return words(cml);
    }
    // The qualifier pictures of a concept code, as a symbol gets them.
    QStringList pictures(const QString& spec, WCml::Language language)
    {
        WCmlSymbol symbol;
        // Default options are used, and the concept is built straight from its spelling, without
        // the kit.
        m_symboliser->qualifySymbol(symbol, WRulesFixture::cc(spec, language), language,
                                    WSymboliserQualifierOptions());
        QStringList out;
        // Empty slots are left out and each path is cut to its file name, so
        // "qualifiers\ppavix\p\plural.emf" becomes "plural.emf". The order of the slots survives
        // but their positions do not.
        for (const QString& p : WRulesFixture::parts(symbol)) {
            if (!p.isEmpty())
                out << p.mid(p.lastIndexOf(QLatin1Char('\\')) + 1);
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        m_symboliser = new WRulesFixture;
        // Everything here depends on the kit. When this check fails, Qt Test runs none of the test
        // functions.
        QVERIFY2(m_symboliser->initialize(), "The linguistic kit could not be opened.");
        // Expected results refer to these codes, so changing one means changing its rows. A word
        // may be listed more than once: "velký" has its 53 code ahead of its 40 code, so the row
        // that expects 40 first proves a reordering and not just the order of entry.
        const struct
        {
            WCml::Language language;
            const char* word;
            const char* code;
        } concepts[] = {
            // Czech
            {WCml::Czech, "muž", "30010000100000001"},
            {WCml::Czech, "koupit", "20010000100000001"},
            {WCml::Czech, "auto", "30010000100000002"},
            {WCml::Czech, "dělat", "20010000100000002"},
            {WCml::Czech, "být", "20230011120000000"},
            {WCml::Czech, "ten", "50900100080000000"},
            {WCml::Czech, "ten", "53000000000000009"},
            {WCml::Czech, "dům", "30010000100000003"},
            {WCml::Czech, "pes", "30010000100000004"},
            {WCml::Czech, "dítě", "30010000100000005"},
            {WCml::Czech, "jíst", "20010000100000003"},
            {WCml::Czech, "velký", "53000000000000008"},
            {WCml::Czech, "velký", "40010000100000001"},
            {WCml::Czech, "já", "50010020010000000"},
            // Greek
            {WCml::Greek, "σκύλος", "30080000100000001"},
            {WCml::Greek, "τρέχω", "20080000100000001"},
            {WCml::Greek, "ο", "10080000100000001"},
            {WCml::Greek, "σπίτι", "30080000100000002"},
            {WCml::Greek, "μεγάλος", "40080000100000001"},
            {WCml::Greek, "είμαι", "20080000100000002"},
            {WCml::Greek, "εγώ", "50080000100000001"},
            {WCml::Greek, "θα", "23230100000000000"},
            {WCml::Greek, "έτρεχε", "20080000100000003"},
            {WCml::Greek, "χώρα", "30080000100000004"},
            // Polish
            {WCml::Polish, "pies", "30170000100000001"},
            {WCml::Polish, "biegać", "20170000100000001"},
            {WCml::Polish, "kot", "30170000100000002"},
            {WCml::Polish, "czytać", "20170000100000002"},
            {WCml::Polish, "być", "21310010290100000"},
            {WCml::Polish, "książka", "30170000100000003"},
            {WCml::Polish, "on", "50170000100000001"},
            {WCml::Polish, "las", "30170000100000004"},
            // Finnish
            {WCml::Finnish, "koira", "30050000100000001"},
            {WCml::Finnish, "talo", "30050000100000002"},
            {WCml::Finnish, "juosta", "20050000100000001"},
            {WCml::Finnish, "minä", "50050000100000001"},
            {WCml::Finnish, "olla", "20050000100000002"},
            // Hungarian
            {WCml::Hungarian, "a", "10180000100000001"},
            {WCml::Hungarian, "kutya", "30180000100000001"},
        };
        // The words are plain char literals with accented, Greek and Polish letters, so they must
        // be decoded as UTF-8 to equal the lemmas.
        for (const auto& c : concepts)
            m_symboliser->addConcept(QString::fromUtf8(c.word), c.code, c.language);
    }
    void cleanupTestCase() { delete m_symboliser; }
    // Runs after every row, so the rule words of one language are gone before the next row sets
    // its own. The concepts stay for the whole class.
    void cleanup() { WRuleWords::clearTable(); }

    // Each row: a language, its rule words, a text, and the words of the
    // CML. The row names say which rule family shows.
    void rulesShowInTheCml_data()
    {
        // The language travels as an int and is cast back in the test. Full stops belong to the
        // last word's text in the expected strings, as in "jedí.".
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("ruleWords");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        // Each entry is written as key=word and is split into a table entry by the test.
        const QStringList czech{"ISYM_CZE_TOBE=být", "ISYM_CZE_JEDI=jedí", "ISYM_CZE_JIST=jíst"};
        // The verb has no person tag because the noun before it shows who acts. "Děti" keeps three
        // alternatives with one code that differ only in case and gender.
        QTest::newRow("Czech sentence pass: jedí is a form of jíst; person shown by the noun")
            << int(WCml::Czech) << czech << "Děti jedí."
            << QStringList{"Děti=30010000100000005[Noun,Acc,Fem,Pl]/30010000100000005[Noun,Nom,Neut,Pl]"
                           "/30010000100000005[Noun,Voc,Neut,Pl]",
                           "jedí.=20010000100000003[Verb,PresInd,Pl]"};
        // Both readings of "velký" appear under both codes. The two with the adjective code 40
        // come first and the two with 53 follow.
        QTest::newRow("Czech lookup: a later adjective prefers its own class")
            << int(WCml::Czech) << czech << "Muž velký."
            << QStringList{"Muž=30010000100000001[Noun,Nom,Masc,Sg]",
                           "velký.=40010000100000001[Nom,Masc,Sg]/40010000100000001[Acc,Masc,Sg]"
                           "/53000000000000008[Nom,Masc,Sg]/53000000000000008[Acc,Masc,Sg]"};
        // Compared with "Dělal." in the next row, the participle has lost Past, PastPart and the
        // person. "jsem." is bare although "být" has a concept in the table.
        QTest::newRow("Czech post-filter: participle loses its past, auxiliary of another concept dropped")
            << int(WCml::Czech) << czech << "Dělal jsem."
            << QStringList{"Dělal=20010000100000002[Verb,Masc,Sg]", "jsem."};
        // With no auxiliary the participle keeps its past tags and is offered twice; the copies
        // differ only in 3P against 3PN.
        QTest::newRow("Czech duplicate: a bare participle read with and without a person")
            << int(WCml::Czech) << czech << "Dělal."
            << QStringList{"Dělal.=20010000100000002[Verb,Masc,Sg,Past,PastPart,3P]"
                           "/20010000100000002[Verb,Masc,Sg,Past,PastPart,3PN]"};
        // The four readings of the pronoun keep P1, while the verb is expected without a person
        // tag.
        QTest::newRow("Greek post-filter: the subject before the verb takes its person")
            << int(WCml::Greek) << QStringList{} << "Εγώ τρέχω."
            << QStringList{"Εγώ=50080000100000001[Pron,Nom,Sg,P1]/50080000100000001[Pron,Nom,Masc,Sg,P1]"
                           "/50080000100000001[Pron,Nom,Fem,Sg,P1]/50080000100000001[Pron,Nom,Sg]",
                           "τρέχω.=20080000100000001[Verb,Imperf,Sg,Pres,guessed]"};
        // The Greek tags put the letter first: the neutral third person is PN3 here, where Czech
        // and Polish have 3PN.
        QTest::newRow("Greek duplicate: a third-person verb also read as neutral")
            << int(WCml::Greek) << QStringList{} << "Τρέχει."
            << QStringList{"Τρέχει.=20080000100000001[Verb,Imperf,Sg,P3,Pres]"
                           "/20080000100000001[Verb,Imperf,Sg,PN3,Pres]"};
        // The particle is recognised by the word in the table. Its verb has neither a past nor an
        // imperfective tag left, yet it is still doubled into P3 and PN3. "έτρεχε" has a concept
        // of its own, with a code other than that of "τρέχω".
        QTest::newRow("Greek future particle: its verb loses past and imperfective")
            << int(WCml::Greek) << QStringList{"ISYM_GRE_FUT=θα"} << "Θα έτρεχε."
            << QStringList{"Θα=23230100000000000[Verb]", "έτρεχε.=20080000100000003[Verb,Sg,P3,guessed]"
                           "/20080000100000003[Verb,Sg,PN3,guessed]"};
        // The table holds the form in small letters and the text is in capitals, so the match must
        // not depend on case.
        QTest::newRow("Greek sentence pass: a form of the string table")
            << int(WCml::Greek) << QStringList{"ISYM_GRE_COUNTRY1=χώρα", "ISYM_GRE_COUNTRY2=χώρες"} << "ΧΏΡΕΣ."
            << QStringList{"ΧΏΡΕΣ.=30080000100000004[Noun,Pl]"};
        const QStringList polish{"ISYM_POL_TOBE=być"};
        // The whole chain in one sentence: "będzie" is left without a future or person tag, and
        // the infinitive after it keeps only Verb.
        QTest::newRow("Polish post-filter: compound future")
            << int(WCml::Polish) << polish << "Kot będzie czytać."
            << QStringList{"Kot=30170000100000002[Noun,Sg,Nom]", "będzie=21310010290100000[Verb,Sg]",
                           "czytać.=20170000100000002[Verb]"};
        QTest::newRow("Polish duplicate: a third-person verb read with and without a person")
            << int(WCml::Polish) << polish << "Czyta."
            << QStringList{"Czyta.=20170000100000002[Verb,3P,Sg]/20170000100000002[Verb,3PN,Sg]"};
        // "W" has no concept in the table and stays plain text. Two readings of "lesie" are given
        // the same tags by the fix and are not merged, so the same entry is expected twice.
        QTest::newRow("Polish sense fix: lesie is the forest, singular")
            << int(WCml::Polish) << polish << "W lesie."
            << QStringList{"W", "lesie.=30170000100000004[Noun,Sg]/30170000100000004[Noun,Sg]"};
        // The possessive ending is the tag 3; the copy has 3N instead, with number and case
        // unchanged.
        QTest::newRow("Finnish duplicate: a possessive noun read as personal and as neutral")
            << int(WCml::Finnish) << QStringList{} << "Talossaan."
            << QStringList{"Talossaan.=30050000100000002[SG,INE,3]/30050000100000002[SG,INE,3N]"};
        // The verb is left without a person tag since "minä" before it shows the person. The
        // pronoun's other reading, an essive noun form, stays first.
        QTest::newRow("Finnish person agreement: the pronoun takes the verb's person")
            << int(WCml::Finnish) << QStringList{"ISYM_FIN_TEST1S=minä"} << "Minä juoksen."
            << QStringList{"Minä=50050000100000001[SG,ESS]/50050000100000001[PERS,SG,NOM]",
                           "juoksen.=20050000100000001[SG,PRES]"};
        // The expected string shows the code of "koira" with the tag cw. A concept for "talo" in
        // the same map would not be visible, since only the first one is spelled.
        QTest::newRow("Finnish sentence pass: an unknown compound split into known parts")
            << int(WCml::Finnish) << QStringList{} << "Koiratalo."
            << QStringList{"Koiratalo.=30050000100000001[SG,NOM,cw]"};
        // The word-class filter: the article's concept stands for the
        // article reading of "A" only, not for its noun readings (the letter
        // "a", a name), which once offered it twice more.
        QTest::newRow("Hungarian: the class filter keeps a concept for its own class")
            << int(WCml::Hungarian) << QStringList{} << "A kutya."
            << QStringList{"A=10180000100000001[Art]", "kutya.=30180000100000001[Noun,Nom]"};
    }
    void rulesShowInTheCml()
    {
        QFETCH(int, language);
        QFETCH(QStringList, ruleWords);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QHash<QString, QString> table;
        // Splits at the first "=" only: "ISYM_CZE_TOBE=být" gives the key ISYM_CZE_TOBE and the
        // word "být", and a further "=" would stay in the word.
        for (const QString& w : ruleWords)
            table.insert(w.section('=', 0, 0), w.section('=', 1));
        // Must come before the sentence is parsed, because the rules look their words up while it
        // runs. A row without rule words sets an empty table.
        WRuleWords::setTable(table);
        const QStringList got = symbolise(text, WCml::Language(language));
        // QCOMPARE reports only the first difference between two lists. Printing the full result
        // shows the other words too, in the form the rows are written in.
        if (got != expected)
            qWarning() << got;
        QCOMPARE(got, expected);
    }

    // The codes and tags are typed in and mostly repeat readings expected above: the Czech
    // participle is the first alternative of "Dělal.", the Greek verb the second of "Τρέχει.".
    void qualifiersOfRealReadings_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("cc");
        QTest::addColumn<QStringList>("expected");
        // The tense picture comes before the person, following the order of the slots. Czech shows
        // 3P as "person.emf", while the Polish row below shows it as "it 1.emf".
        QTest::newRow("Czech participle") << int(WCml::Czech) << "20010000100000002|VERB_PAP||Verb,Masc,Sg,Past,PastPart,3P"
                                          << QStringList{"past tense.emf", "person.emf"};
        QTest::newRow("Czech plural noun") << int(WCml::Czech) << "30010000100000005|NOUN||Noun,Acc,Fem,Pl"
                                           << QStringList{"plural.emf"};
        // Greek gives its neutral PN3 the picture "it 1.emf", the one Polish uses for plain 3P, so
        // the pictures cannot be carried over from one language to another.
        QTest::newRow("Greek neutral third person") << int(WCml::Greek) << "20080000100000001|VIND||Verb,Imperf,Sg,PN3,Pres"
                                                    << QStringList{"it 1.emf"};
        QTest::newRow("Polish future") << int(WCml::Polish) << "21310010290100000|VAUX||Verb,Fut,3P,Sg"
                                       << QStringList{"future.emf", "it 1.emf"};
        // One noun gets two pictures, one for the case INE and one for the possessive 3.
        QTest::newRow("Finnish possessive in a house") << int(WCml::Finnish) << "30050000100000002|N||SG,INE,3"
                                                       << QStringList{"ine_fi_in.emf", "posessive.emf"};
        // The tag Pl brings a plural picture for a Czech noun, but the list must be empty for a
        // Hungarian one.
        QTest::newRow("Hungarian has none") << int(WCml::Hungarian) << "30180000100000001|NOUN||Pl"
                                            << QStringList{};
    }
    void qualifiersOfRealReadings()
    {
        QFETCH(int, language);
        QFETCH(QString, cc);
        QFETCH(QStringList, expected);
        QCOMPARE(pictures(cc, WCml::Language(language)), expected);
    }
};

PARLANCE_TEST(tst_RulesOnRealText)
#include "tst_RulesOnRealText.moc"
