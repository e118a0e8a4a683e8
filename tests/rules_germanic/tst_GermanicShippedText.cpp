#include "WTestRegistry.h"

#include <QTest>

#include "WCml.h"
#include "WShippedSymbolisation.h"
#include "WSymboliserQualifierOptions.h"

// Danish, Dutch, Norwegian, Swedish and English sentences through the kit and
// each language's shipped symbol database, as the programs symbolise them:
// the kit's readings in the spelling the rules read reach the CML, and the
// qualifiers draw plural and tense pictures from them, with the qualifier
// options on and off.
class tst_GermanicShippedText : public QObject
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
        QTest::addColumn<bool>("qualifiers");

        // The qualifier pictures; Danish and English draw them only with
        // the qualifier options on.
        const QString plural = "qualifiers\\ppavix\\p\\plural.emf";
        const QString past = "qualifiers\\ppavix\\p\\past tense.emf";

        const int da = WCml::Danish;
        const QString daRan = QString::fromUtf8("Hundene løb hurtigt.");
        QTest::newRow("da: plural noun's lemma") << da << daRan << "Hundene" << "base" << "hund" << true;
        QTest::newRow("da: plural and definite") << da << daRan << "Hundene" << "tag" << "DEF" << true;
        QTest::newRow("da: past verb") << da << daRan << QString::fromUtf8("løb") << "tag" << "PAST" << true;
        QTest::newRow("da: plural picture") << da << daRan << "Hundene" << "topright" << plural << true;
        QTest::newRow("da: plural picture, options off") << da << daRan << "Hundene" << "topright" << ""
                                                         << false;
        QTest::newRow("da: past picture") << da << daRan << QString::fromUtf8("løb") << "top" << past << true;
        QTest::newRow("da: personal pronoun") << da << QString::fromUtf8("Jeg har spist æblet.") << "Jeg"
                                              << "class" << "50" << true;

        const int nl = WCml::Dutch;
        const QString nlRan = QString::fromUtf8("De honden liepen snel.");
        QTest::newRow("nl: plural noun's lemma") << nl << nlRan << "honden" << "base" << "hond" << true;
        QTest::newRow("nl: main verb tag") << nl << nlRan << "liepen" << "pos" << "VVFIN" << true;
        QTest::newRow("nl: auxiliary tag") << nl << QString::fromUtf8("Ik heb de appel gegeten.") << "heb"
                                           << "pos" << "VAFIN" << true;
        QTest::newRow("nl: plural picture") << nl << nlRan << "honden" << "topright" << plural << true;
        QTest::newRow("nl: past picture") << nl << nlRan << "liepen" << "top" << past << true;

        const int no = WCml::Norwegian;
        const QString noRan = QString::fromUtf8("Hundene løp fort.");
        QTest::newRow("no: plural noun's lemma") << no << noRan << "Hundene" << "base" << "hund" << true;
        QTest::newRow("no: plural, upper-case spelling") << no << noRan << "Hundene" << "tag" << "PL" << true;
        QTest::newRow("no: plural picture") << no << noRan << "Hundene" << "topright" << plural << true;

        const int sv = WCml::Swedish;
        const QString svRan = QString::fromUtf8("Hundarna sprang snabbt.");
        QTest::newRow("sv: plural noun's lemma") << sv << svRan << "Hundarna" << "base" << "hund" << true;
        QTest::newRow("sv: past verb") << sv << svRan << "sprang" << "tag" << "PAST" << true;
        QTest::newRow("sv: supine") << sv << QString::fromUtf8("Jag har ätit äpplet.") << QString::fromUtf8("ätit")
                                    << "tag" << "SUPINE" << true;
        QTest::newRow("sv: plural picture") << sv << svRan << "Hundarna" << "topright" << plural << true;
        QTest::newRow("sv: past picture") << sv << svRan << "sprang" << "top" << past << true;

        const int en = WCml::English_UK;
        const QString enRan = QStringLiteral("The dogs ran quickly.");
        QTest::newRow("en: plural noun's lemma") << en << enRan << "dogs" << "base" << "dog" << true;
        QTest::newRow("en: past verb's lemma") << en << enRan << "ran" << "base" << "run" << true;
        QTest::newRow("en: plural picture") << en << enRan << "dogs" << "topright" << plural << true;
        QTest::newRow("en: plural picture, options off") << en << enRan << "dogs" << "topright" << ""
                                                         << false;
        QTest::newRow("en: past picture") << en << enRan << "ran" << "top" << past << true;
        QTest::newRow("en: past picture, options off") << en << enRan << "ran" << "top" << "" << false;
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

    // The tagger's choice between a function word and a content word of the
    // same spelling, and between a noun and a verb after an article, a
    // possessive or a preposition. Code "" is a word left without a picture
    // because only its wrong reading has a concept in the database.
    void readingChoice_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("value");

        const int da = WCml::Danish;
        // ("i hvert fald", in any case, is a fixed expression: no picture)
        QTest::newRow("da: noun after a quantifier") << da << QString::fromUtf8("Han læste hvert svar.")
                                                     << "svar" << "class" << "30";
        QTest::newRow("da: no verb after an article") << da << QString::fromUtf8("Hun fik et arbejde i byen.")
                                                      << "arbejde" << "code" << "";
        QTest::newRow("da: verb after a modal stays") << da << QString::fromUtf8("De vil arbejde i byen.")
                                                      << "arbejde" << "class" << "20";
        QTest::newRow("da: conjunction, not the imperative") << da << QString::fromUtf8("Jeg tror, men han kom.")
                                                             << "men" << "pos" << "CC";
        QTest::newRow("da: preposition at the end is no preposition")
            << da << QString::fromUtf8("Han tog hunden med.") << "med" << "code" << "";
        QTest::newRow("da: preposition before its noun stays")
            << da << QString::fromUtf8("Hun gik med hunden.") << "med" << "class" << "70";
        // A word read as a function word is not shown as a content word of
        // the same spelling; an adverb keeps its adjective.
        QTest::newRow("da: conjunction, not boats") << da << QString::fromUtf8("Både han og hun kom.") << "Både"
                                                    << "code" << "";
        QTest::newRow("da: adverb, not a noun") << da << QString::fromUtf8("Hun gik hjem.") << "hjem" << "code"
                                                << "";
        QTest::newRow("da: adverb, not a hero") << da << QString::fromUtf8("Det er helt fint.") << "helt"
                                                << "class" << "40";
        QTest::newRow("da: adverb keeps its adjective") << da << QString::fromUtf8("Han taler roligt.")
                                                        << "roligt" << "class" << "40";
        // German: a word's concepts of its tag's class come first ("war" is
        // a form of the verb "sein", not its possessive).
        const int de = WCml::German;
        QTest::newRow("de: war is the verb") << de << QString::fromUtf8("Er war sehr müde.") << "war" << "class"
                                             << "20";
        QTest::newRow("de: sein before a noun stays the possessive")
            << de << QString::fromUtf8("Er hat sein Buch.") << "sein" << "class" << "10";
        // "få" is the verb "get", not the sheep of the same spelling.
        QTest::newRow("da: får is get") << da << QString::fromUtf8("Han får en bil.") << QString::fromUtf8("får")
                                        << "class" << "20";

        const int no = WCml::Norwegian;
        const QString noKick = QString::fromUtf8("Jeg tror det var et spark, men han kom.");
        QTest::newRow("no: pronoun, not the noun") << no << noKick << "Jeg" << "class" << "50";
        QTest::newRow("no: article, not the verb") << no << noKick << "et" << "class" << "10";
        QTest::newRow("no: no verb after the article") << no << noKick << "spark" << "code" << "";
        QTest::newRow("no: conjunction, not the imperative") << no << noKick << "men" << "pos" << "CC";
        QTest::newRow("no: no verb after a preposition") << no << QString::fromUtf8("Han gikk i arbeid.")
                                                         << "arbeid" << "code" << "";
        QTest::newRow("no: verb after a modal stays") << no << QString::fromUtf8("De vil arbeide.") << "arbeide"
                                                      << "class" << "20";
        QTest::newRow("no: noun after an article stays") << no << QString::fromUtf8("Han er en mann.") << "mann"
                                                         << "class" << "30";
        // Homograph rows whose senses our database does not split leave the
        // word's own concepts: "tre" keeps the number, "Mannen" a concept the
        // database holds (not the person sense it lacks).
        // A word read as an adverb is not shown as a verb of the same spelling.
        QTest::newRow("no: adverb, not a participle") << no << QString::fromUtf8("Han er fortsatt syk.")
                                                      << "fortsatt" << "code" << "";
        QTest::newRow("no: adverb, not pour") << no << QString::fromUtf8("Jeg vil heller bli hjemme.") << "heller"
                                              << "code" << "";
        QTest::newRow("no: tre keeps the number") << no << QString::fromUtf8("Hun har tre barn.") << "tre"
                                                  << "class" << "35";
        QTest::newRow("sv: Mannen keeps a held concept")
            << int(WCml::Swedish) << QString::fromUtf8("Mannen läser en bok.") << "Mannen" << "known" << "";

        const int sv = WCml::Swedish;
        const QString svWork = QString::fromUtf8("Jag vill att man går till sitt arbete.");
        QTest::newRow("sv: jag is the pronoun") << sv << svWork << "Jag" << "class" << "50";
        QTest::newRow("sv: man as pronoun has no noun picture") << sv << svWork << "man" << "code" << "";
        QTest::newRow("sv: possessive, not sitta") << sv << svWork << "sitt" << "code" << "";
        QTest::newRow("sv: man after an adjective is the noun")
            << sv << QString::fromUtf8("Han är en gammal man.") << "man" << "class" << "30";
        QTest::newRow("sv: no verb after an article") << sv << QString::fromUtf8("Det är en fråga om tid.")
                                                      << QString::fromUtf8("fråga") << "code" << "";
        QTest::newRow("sv: verb after a modal stays") << sv << QString::fromUtf8("Jag vill fråga dig.")
                                                      << QString::fromUtf8("fråga") << "class" << "20";

        const int nl = WCml::Dutch;
        // The tagger first reads "haar" as the noun (hair) and marks a noun
        // phrase; the possessive it becomes must keep its word and picture
        // beside the pictured noun, not vanish into the noun's unit.
        QTest::newRow("nl: possessive before a noun") << nl << QString::fromUtf8("Zij deed haar werk.") << "haar"
                                                      << "pos" << "POSDET";
        QTest::newRow("nl: possessive before another pictured noun")
            << nl << QString::fromUtf8("Zij zag haar hond.") << "haar" << "pos" << "POSDET";
        QTest::newRow("nl: the noun after the possessive keeps its picture")
            << nl << QString::fromUtf8("Zij zag haar hond.") << "hond" << "class" << "30";
        QTest::newRow("nl: zijn before a noun is no verb")
            << nl << QString::fromUtf8("Hij kreeg de vraag van zijn baas.") << "zijn" << "class" << "51";
        QTest::newRow("nl: no verb after an article")
            << nl << QString::fromUtf8("Hij kreeg de vraag van zijn baas.") << "vraag" << "code" << "";
        QTest::newRow("nl: zijn before an adjective stays the verb")
            << nl << QString::fromUtf8("Ze zijn oud.") << "zijn" << "class" << "20";

        const int en = WCml::English_UK;
        // the noun "request" shares the verb's picture in its own class: the
        // noun's concept, never the verb's, after the article
        QTest::newRow("en: no verb after an article") << en << QStringLiteral("She found a request on the desk.")
                                                      << "request" << "class" << "30";
        QTest::newRow("en: verb after a pronoun stays") << en << QStringLiteral("I request a room.") << "request"
                                                        << "class" << "20";
        QTest::newRow("en: -ing form after the article stays")
            << en << QStringLiteral("Read the remaining text.") << "remaining" << "pos" << "VPROG";
    }
    void readingChoice()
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

PARLANCE_TEST(tst_GermanicShippedText)
#include "tst_GermanicShippedText.moc"
