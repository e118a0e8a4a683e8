/*
 * Pins the conversions between WCml::Language values and their text, kit and soap codes. Most
 * checks run from tables of plain ints cast to the enum inside the test, so a row can also hold a
 * number with no enumerator. Input that is not recognised must come out as UNKNOWN (21) or a fixed
 * fallback code. The last two tests cover the way back, where several languages may share one
 * code.
 */
#include "WTestRegistry.h"
#include <QTest>

#include "WCml.h"

class tst_WCmlLanguage : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test finds a data slot by the test's name plus _data, so rename both together or QFETCH
    // finds no rows.
    void stringForms_data();
    void stringForms();
    void stringToLanguage_data();
    void stringToLanguage();
    void kitAndSoapCodes_data();
    void kitAndSoapCodes();
    void englishComesBackAsCallersVariant();
    void everyEnumeratorRoundTripsThroughItsString();
};

void tst_WCmlLanguage::stringForms_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("text");
    QTest::newRow("disabled") << -1 << "DISABLED";
    QTest::newRow("all") << 0 << "ALL";
    QTest::newRow("uk") << 2 << "English_UK";
    QTest::newRow("nynorsk") << 28 << "Norwegian_NN";
    QTest::newRow("turkish") << 23 << "Turkish";
    QTest::newRow("gap value") << 25 << "UNKNOWN";
    QTest::newRow("below range") << -7 << "UNKNOWN";
    QTest::newRow("above range") << 29 << "UNKNOWN";
}

void tst_WCmlLanguage::stringForms()
{
    QFETCH(int, language);
    QFETCH(QString, text);
    QCOMPARE(WCml::languageString(WCml::Language(language)), text);
}

void tst_WCmlLanguage::stringToLanguage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("language");
    QTest::newRow("nynorsk") << "Norwegian_NN" << 28;
    QTest::newRow("all") << "ALL" << 0;
    // The lookup is exact: "English_UK" in lower case falls back to 21, just like garbage.
    QTest::newRow("case matters") << "english_uk" << 21;
    QTest::newRow("unknown") << "UNKNOWN" << 21;
    QTest::newRow("empty") << "" << 21;
    QTest::newRow("garbage") << "Klingon" << 21;
}

void tst_WCmlLanguage::stringToLanguage()
{
    QFETCH(QString, text);
    QFETCH(int, language);
    QCOMPARE(int(WCml::stringToLanguage(text)), language);
}

void tst_WCmlLanguage::kitAndSoapCodes_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("kit");
    QTest::addColumn<int>("soap");
    // Kit code 0 also stands for the gap value 26 below; the soap codes, 24 and 1, still tell the
    // two apart.
    QTest::newRow("disabled") << -1 << 0 << 24;
    QTest::newRow("english au") << 1 << 2 << 5;
    QTest::newRow("swedish") << 11 << 34 << 23;
    QTest::newRow("norwegian") << 14 << 40 << 17;
    // Shares kit code 40 with Norwegian; soap keeps them apart as 18 and 17.
    QTest::newRow("nynorsk") << 28 << 40 << 18;
    QTest::newRow("turkish has no soap value") << 23 << 35 << 1;
    QTest::newRow("gap value") << 26 << 0 << 1;
}

void tst_WCmlLanguage::kitAndSoapCodes()
{
    QFETCH(int, language);
    QFETCH(int, kit);
    QFETCH(int, soap);
    QCOMPARE(WCml::languageToXelda(WCml::Language(language)), kit);
    QCOMPARE(WCml::languageToGSoapValue(WCml::Language(language)), soap);
}

void tst_WCmlLanguage::englishComesBackAsCallersVariant()
{
    // Code 2 does not fix the variant, so the second argument decides: Australian English goes out
    // as 2, yet reads back as English_US here.
    QCOMPARE(WCml::languageFromXelda(2, WCml::English_US), WCml::English_US);
    QCOMPARE(WCml::languageFromXelda(41), WCml::Norwegian_NN);
    QCOMPARE(WCml::languageFromXelda(40), WCml::Norwegian);
    QCOMPARE(WCml::languageFromXelda(999), WCml::UNKNOWN);
    QCOMPARE(WCml::languageFromGSoapValue(1), WCml::UNKNOWN);
    QCOMPARE(WCml::languageFromGSoapValue(99), WCml::UNKNOWN);
    QCOMPARE(WCml::languageFromGSoapValue(24), WCml::DISABLED);
}

void tst_WCmlLanguage::everyEnumeratorRoundTripsThroughItsString()
{
    // Extend this list by hand with the enum. A gap value such as 25 would fail, since its text
    // "UNKNOWN" reads back as 21.
    const QList<int> values = { -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
                                16, 17, 18, 19, 20, 21, 22, 23, 28 };
    for (int v : values) {
        const WCml::Language l = WCml::Language(v);
        QCOMPARE(int(WCml::stringToLanguage(WCml::languageString(l))), v);
        // Turkish goes out as soap code 1, which reads back as UNKNOWN.
        if (l != WCml::Turkish)
            QCOMPARE(int(WCml::languageFromGSoapValue(WCml::languageToGSoapValue(l))), v);
    }
}

PARLANCE_TEST(tst_WCmlLanguage)
#include "tst_WCmlLanguage.moc"
