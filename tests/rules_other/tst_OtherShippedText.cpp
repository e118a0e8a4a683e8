#include "WTestRegistry.h"

#include <QTest>

#include "WCml.h"
#include "WShippedSymbolisation.h"
#include "WSymboliserQualifierOptions.h"

// Czech, Greek, Finnish, Polish and Hungarian sentences through the kit and
// each language's shipped symbol database, as the programs symbolise them:
// each row shows a rule family's effect on the CML or on a symbol's
// qualifier pictures (the word-class filter, the readings the kit gives and
// the rules keep, the qualifiers with their options on and off).
class tst_OtherShippedText : public QObject
{
    Q_OBJECT

private:
    WShippedSymbolisation m_shipped;

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_shipped.open(&error), qPrintable(error));
    }

    void ruleEffects_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("qualifiers");  // the qualifier options on (all) or off (all)

        const int hu = WCml::Hungarian;
        const QString daily = QString::fromUtf8("A napi munka nehéz.");
        const QString debate = QString::fromUtf8("A parlamenti vita hosszú volt.");
        const QString dogs = QString::fromUtf8("A kutyák futnak a parkban.");
        // Word-class filter: "napi" (daily) is an adjective made from the
        // noun "nap"; it no longer stands for the day, and a noun keeps its
        // noun concept before the verb one, "volt" its verb.
        QTest::newRow("hu: a derived adjective takes no root noun") << hu << daily << "napi" << "code"
                                                                    << "" << true;
        QTest::newRow("hu: a noun's noun concept") << hu << daily << "munka" << "class" << "30" << true;
        QTest::newRow("hu: volt is the verb") << hu << debate << "volt" << "class" << "20" << true;
        QTest::newRow("hu: volt's lemma") << hu << debate << "volt" << "base" << "van" << true;
        QTest::newRow("hu: the article") << hu << dogs << "A" << "class" << "10" << true;
        // The kit's readings reach the CML in its spelling: plural, case.
        QTest::newRow("hu: plural noun") << hu << dogs << "kutyák" << "tag" << "Pl" << true;
        QTest::newRow("hu: plural noun's lemma") << hu << dogs << "kutyák" << "base" << "kutya" << true;
        QTest::newRow("hu: past verb") << hu << debate << "volt" << "tag" << "Past" << true;
        // Hungarian draws no qualifier of its own, and the stored plural
        // marker is cleared for its rules to decide.
        QTest::newRow("hu: no plural picture") << hu << dogs << "kutyák" << "topright" << "" << true;

        const int pl = WCml::Polish;
        const QString ran = QString::fromUtf8("Psy biegały po parku.");
        const QString read = QString::fromUtf8("Wczoraj czytałem książkę.");
        QTest::newRow("pl: plural noun") << pl << ran << "Psy" << "base" << "pies" << true;
        QTest::newRow("pl: past verb") << pl << ran << QString::fromUtf8("biegały") << "tag" << "Past" << true;
        QTest::newRow("pl: first person") << pl << read << QString::fromUtf8("czytałem") << "tag" << "1P"
                                          << true;
        // Qualifiers: these languages draw their pictures whatever the
        // qualifier options say (only the Italian plural reads them).
        const QString past = "qualifiers\\ppavix\\p\\past tense.emf";
        const QString plural = "qualifiers\\ppavix\\p\\plural.emf";
        QTest::newRow("pl: past picture") << pl << read << QString::fromUtf8("czytałem") << "top" << past
                                          << true;
        QTest::newRow("pl: past picture, options off") << pl << read << QString::fromUtf8("czytałem")
                                                       << "top" << past << false;
        QTest::newRow("pl: plural picture") << pl << ran << "Psy" << "topright" << plural << true;
        QTest::newRow("pl: plural picture, options off") << pl << ran << "Psy" << "topright" << plural
                                                         << false;

        const int fi = WCml::Finnish;
        const QString dogsRan = QString::fromUtf8("Koirat juoksivat puistossa.");
        QTest::newRow("fi: plural noun") << fi << dogsRan << "Koirat" << "tag" << "PL" << true;
        QTest::newRow("fi: past verb") << fi << dogsRan << "juoksivat" << "tag" << "PAST" << true;
        QTest::newRow("fi: verb lemma") << fi << dogsRan << "juoksivat" << "base" << "juosta" << true;
        QTest::newRow("fi: past picture") << fi << dogsRan << "juoksivat" << "top" << past << true;
        QTest::newRow("fi: past picture, options off") << fi << dogsRan << "juoksivat" << "top" << past
                                                       << false;
        QTest::newRow("fi: plural picture") << fi << dogsRan << "Koirat" << "topright" << plural << true;
        QTest::newRow("fi: plural picture, options off") << fi << dogsRan << "Koirat" << "topright" << plural
                                                         << false;

        const int el = WCml::Greek;
        const QString book = QString::fromUtf8("Χθες διάβασα ένα βιβλίο.");
        QTest::newRow("el: article") << el << book << QString::fromUtf8("ένα") << "class" << "10" << true;
        QTest::newRow("el: unseen noun reaches its concept") << el << book << QString::fromUtf8("βιβλίο")
                                                             << "class" << "30" << true;

        const int cs = WCml::Czech;
        QTest::newRow("cs: preposition") << cs << QString::fromUtf8("Psi běželi do parku.") << "do" << "class"
                                         << "70" << true;
        QTest::newRow("cs: adverb") << cs << QString::fromUtf8("Včera jsem četl knihu.")
                                    << QString::fromUtf8("Včera") << "class" << "40" << true;
    }
    void ruleEffects()
    {
        QFETCH(int, language);
        QFETCH(QString, text);
        QFETCH(QString, word);
        QFETCH(QString, check);
        QFETCH(QString, value);
        QFETCH(bool, qualifiers);
        const auto lang = WCml::Language(language);
        if (!WShippedSymbolisation::hasDatabase(lang))
            QSKIP("The language's symbol database is not generated in this build.");
        const WSymboliserQualifierOptions options(qualifiers, qualifiers, qualifiers, qualifiers, qualifiers,
                                                  qualifiers);
        const QString failure = m_shipped.check(lang, text, word, check, value, options);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    // One row per rule family a language's rules run, on short sentences
    // through the kit and the shipped database: the family changes or keeps
    // the word's concept and tags as it should.
    void ruleFamilies_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("value");
        const QString past = "qualifiers\\ppavix\\p\\past tense.emf";
        const QString plural = "qualifiers\\ppavix\\p\\plural.emf";
        auto u = [](const char* s) { return QString::fromUtf8(s); };

        const int cs = WCml::Czech;
        // Active tags: the superlative survives the tag filter, with the
        // lemma of the plain adjective.
        QTest::newRow("cs: superlative kept") << cs << u("To je nejvyšší dům.") << u("nejvyšší") << "tag" << "Sup";
        QTest::newRow("cs: superlative's plain lemma") << cs << u("To je nejvyšší dům.") << u("nejvyšší") << "base"
                                                       << u("vysoký");
        // The reflexive clitic becomes the reflexive concept.
        QTest::newRow("cs: se is the reflexive") << cs << u("Dívka se směje.") << "se" << "code"
                                                 << "51900100410000000";
        // Qualifiers: a plural noun draws the plural picture, a singular one
        // none; a past participle of a verb draws the past.
        QTest::newRow("cs: plural noun, plural picture") << cs << u("Muži čtou knihy.") << "Muži" << "topright"
                                                         << plural;
        QTest::newRow("cs: singular noun, no plural picture") << cs << u("Muž nečte knihu.") << u("Muž")
                                                              << "topright" << "";
        QTest::newRow("cs: past participle, past picture") << cs << u("Včera byl doma.") << "byl" << "top" << past;
        QTest::newRow("cs: plural personal pronoun") << cs << u("My spíme doma.") << "My" << "tag" << "Pl";
        // The to-be rule keeps only the concept of the verb's tense, named by
        // fixed codes: the database must give "být" the same code, or the
        // verb is dropped (present "je" fell to the pronoun "them", and "byl"
        // was left with a negative reading seen once in training).
        QTest::newRow("cs: affirmative byl is not negative") << cs << u("Včera byl doma.") << "byl" << "notag"
                                                             << "Neg";
        // Demonstratives keep only a concept of their own number: the
        // lemma "tento" stands for "this" and "these", and each case
        // reading of the plural "tyto" keeps "these" (the reading left
        // after the first was dropped used to stand unchecked, so "tyto"
        // showed "this").
        QTest::newRow("cs: demonstrative keeps its own number") << cs << u("Tento dům je velký.") << u("Tento")
                                                                << "code" << "10900100080000000";
        QTest::newRow("cs: feminine demonstrative keeps its own number") << cs << u("Ta kniha je dobrá.") << u("Ta")
                                                                         << "code" << "10900100080000000";
        QTest::newRow("cs: plural demonstrative is these") << cs << u("Tyto domy jsou velké.") << u("Tyto")
                                                           << "code" << "10900100070000000";
        QTest::newRow("cs: plural demonstrative before a feminine noun") << cs << u("Tyto knihy jsou dobré.")
                                                                         << u("Tyto") << "code"
                                                                         << "10900100070000000";
        // Possessives carry their possessor's person ("In1P" ...), not a
        // person of their own (which held "tvůj" and "její" to the
        // personal pronoun's concept), and keep the concept of their
        // possessor: our, his, her, their.
        QTest::newRow("cs: my") << cs << u("Můj dům je velký.") << u("Můj") << "code" << "51010020040000000";
        QTest::newRow("cs: my, possessor's person") << cs << u("Můj dům je velký.") << u("Můj") << "tag" << "In1P";
        QTest::newRow("cs: my, no person of its own") << cs << u("Můj dům je velký.") << u("Můj") << "notag" << "1P";
        QTest::newRow("cs: our") << cs << u("Náš dům je velký.") << u("Náš") << "code" << "51010030040000000";
        QTest::newRow("cs: our, inflected") << cs << u("To je kniha naší rodiny.") << u("naší") << "code"
                                            << "51010030040000000";
        QTest::newRow("cs: his") << cs << u("Jeho kniha je dobrá.") << u("Jeho") << "code" << "51010020100000000";
        QTest::newRow("cs: her") << cs << u("Její dům je velký.") << u("Její") << "code" << "51010020120000000";
        QTest::newRow("cs: their") << cs << u("Jejich dům je velký.") << u("Jejich") << "code" << "51010030100000000";
        // Personal pronoun forms keep the concept of their person, gender
        // and number: "ji" is her, "jim" them, "něj" him.
        QTest::newRow("cs: ji is she") << cs << u("Vidím ji.") << u("ji") << "code" << "50010020110000000";
        QTest::newRow("cs: jim is they") << cs << u("Dala jim knihu.") << u("jim") << "code" << "50010030130000000";
        QTest::newRow("cs: něj is he") << cs << u("Bez něj nepůjdu.") << u("něj") << "code" << "50010020090000000";
        // The to-be word keeps only the concept of its tense: the future
        // "will", the conditional "would" (they were shown as "be").
        QTest::newRow("cs: future bude is will") << cs << u("Zítra bude doma.") << u("bude") << "code"
                                                 << "21310010290100000";
        QTest::newRow("cs: conditional by is would") << cs << u("Rád bych četl knihu.") << u("bych") << "code"
                                                     << "23230100000000000";
        // Both numbers: "byla" (she was / they were, neuter) is read as
        // plural, with a singular reading beside it.
        QTest::newRow("cs: both numbers, plural reading") << cs << u("Kniha byla dobrá.") << u("byla") << "tag"
                                                          << "Pl";
        QTest::newRow("cs: both numbers, singular beside it") << cs << u("Kniha byla dobrá.") << u("byla")
                                                              << "alttag" << "Sg";
        QTest::newRow("cs: present je is the verb to be") << cs << u("Pes je velký.") << "je" << "base" << u("být");

        const int pl = WCml::Polish;
        // The duplicate decision: a third-person verb gets a no-person copy.
        QTest::newRow("pl: third person's no-person copy") << pl << u("Pies nie śpi.") << u("śpi") << "alttag"
                                                           << "3PN";
        // The person check: a subject before the verb takes its person.
        QTest::newRow("pl: person dropped after a noun subject") << pl << u("Mój dom jest duży.") << "jest"
                                                                 << "notag" << "3P";
        QTest::newRow("pl: person dropped after a pronoun subject") << pl << u("Ona czyta książki.") << "czyta"
                                                                    << "notag" << "3P";
        QTest::newRow("pl: person kept without a subject") << pl << u("To jest najlepszy dom.") << "jest" << "tag"
                                                           << "3P";
        // The compound future keeps only "will" (it used to keep "be" only
        // while another reading of the word was dropped before it).
        QTest::newRow("pl: compound future is will") << pl << u("Jutro będzie czytać książkę.") << u("będzie")
                                                     << "code" << "21310010290100000";
        QTest::newRow("pl: conditional kept") << pl << u("Czytałabym książkę.") << u("Czytałabym") << "tag"
                                              << "Cond";
        QTest::newRow("pl: conditional's lemma") << pl << u("Czytałabym książkę.") << u("Czytałabym") << "base"
                                                 << u("czytać");

        const int el = WCml::Greek;
        // The person check: "I" before the verb takes its first person; with
        // no subject the verb keeps it.
        QTest::newRow("el: first person dropped after εγώ") << el << u("Εγώ διαβάζω.") << u("διαβάζω") << "notag"
                                                            << "P1";
        QTest::newRow("el: first person kept without a subject") << el << u("Δεν διαβάζω.") << u("διαβάζω")
                                                                 << "tag" << "P1";
        // The duplicate decision: the third person's no-person copy.
        QTest::newRow("el: third person's no-person copy") << el << u("Ο σκύλος μου τρέχει.") << u("τρέχει")
                                                           << "alttag" << "PN3";
        QTest::newRow("el: possessive reading of μου") << el << u("Ο σκύλος μου τρέχει.") << u("μου") << "alttag"
                                                       << "Poss";
        QTest::newRow("el: comparative kept") << el << u("Αυτό είναι το μεγαλύτερο σπίτι.") << u("μεγαλύτερο")
                                              << "tag" << "Comp";
        QTest::newRow("el: comparative's plain lemma") << el << u("Αυτό είναι το μεγαλύτερο σπίτι.")
                                                       << u("μεγαλύτερο") << "base" << u("μεγάλος");
        QTest::newRow("el: plural article") << el << u("Τα σκυλιά τρέχουν στο πάρκο.") << u("Τα") << "tag" << "Pl";

        const int fi = WCml::Finnish;
        // The Finnish tables read the kit's own spellings.
        QTest::newRow("fi: superlative kept") << fi << u("Paras talo on tämä.") << "Paras" << "tag" << "SUP";
        QTest::newRow("fi: superlative's lemma") << fi << u("Paras talo on tämä.") << "Paras" << "base" << u("hyvä");
        QTest::newRow("fi: possessive suffix") << fi << u("Koirani juoksee.") << "Koirani" << "tag" << "1SG";
        // "minun" shows the possessor already: the suffix's picture goes
        QTest::newRow("fi: possessive suffix after minun") << fi << u("Minun koirani juoksee.") << "koirani"
                                                           << "notag" << "1SG";
        QTest::newRow("fi: third person of olla") << fi << u("Talo on suuri.") << "on" << "tag" << "SG3";
        QTest::newRow("fi: olla's lemma") << fi << u("Talo on suuri.") << "on" << "base" << "olla";
        // "olla" after a personal adessive is "have" ("minulla on", I have).
        QTest::newRow("fi: minulla on is have") << fi << u("Minulla on koira.") << "on" << "code"
                                                << "20230020270000000";
        QTest::newRow("fi: coordinator") << fi << u("Kalle ja Liisa juoksivat.") << "ja" << "class" << "10";
        QTest::newRow("fi: plural past verb") << fi << u("Kalle ja Liisa juoksivat.") << "juoksivat" << "tag"
                                              << "PL3";

        const int hu = WCml::Hungarian;
        QTest::newRow("hu: negation") << hu << u("Nem olvasok könyvet.") << "Nem" << "class" << "40";
        QTest::newRow("hu: adjective") << hu << u("A ház nagy.") << "nagy" << "class" << "40";
        QTest::newRow("hu: plural noun, no picture") << hu << u("A fiúk olvasnak.") << u("fiúk") << "topright" << "";
    }
    void ruleFamilies()
    {
        QFETCH(int, language);
        QFETCH(QString, text);
        QFETCH(QString, word);
        QFETCH(QString, check);
        QFETCH(QString, value);
        const auto lang = WCml::Language(language);
        if (!WShippedSymbolisation::hasDatabase(lang))
            QSKIP("The language's symbol database is not generated in this build.");
        const WSymboliserQualifierOptions options(true, true, true, true, true, true);
        const QString failure = m_shipped.check(lang, text, word, check, value, options);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
};

PARLANCE_TEST(tst_OtherShippedText)
#include "tst_OtherShippedText.moc"
