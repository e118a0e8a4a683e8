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
};

PARLANCE_TEST(tst_GermanicShippedText)
#include "tst_GermanicShippedText.moc"
