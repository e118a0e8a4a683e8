/*
 * Runs data-driven checks of rule sources and sample sentences against the shipped symbol
 * databases. The column helpers set up the tables whose rows the two test slots fetch by name and
 * type, so both sides must change together. Each check returns a failure text, and empty means
 * passed.
 */
#include "WFixedCodesTest.h"

#include <QTest>

#include "WCml.h"
#include "WSymboliserQualifierOptions.h"

WFixedCodesTest::WFixedCodesTest(const QString& ruleFolder)
    : m_ruleFolder(ruleFolder)
{
}

void WFixedCodesTest::namedCodeColumns()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("source");
}

void WFixedCodesTest::ruleColumns()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("check");
    QTest::addColumn<QString>("value");
}

void WFixedCodesTest::initTestCase()
{
    // Qt Test calls this before the other slots and runs none of them if it fails, so they can
    // rely on m_shipped being open.
    QString error;
    QVERIFY2(m_shipped.open(&error), qPrintable(error));
}

void WFixedCodesTest::everyNamedCodeIsAConceptOrListed()
{
    QFETCH(int, language);
    QFETCH(QString, source);
    const auto lang = WCml::Language(language);
    if (!WShippedSymbolisation::hasDatabase(lang))
        QSKIP("The language's symbol database is not generated in this build.");
    // Only the tag's first word is passed on: "Spanish verbs" gives "Spanish", and a tag with no
    // space is used whole.
    const QString failure = m_shipped.checkNamedCodes(
        lang, QString::fromLatin1(QTest::currentDataTag()).section(QLatin1Char(' '), 0, 0),
        QStringLiteral(PARLANCE_SOURCE_DIR "/parlancore/") + m_ruleFolder + QLatin1Char('/') + source,
        absentCodes());
    // This has to precede QVERIFY2, which returns from the slot on failure.
    if (!failure.isEmpty())
        qWarning("%s", qPrintable(failure)); // in full: a failure message is cut short
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void WFixedCodesTest::rulesThatNowFire()
{
    QFETCH(int, language);
    QFETCH(QString, text);
    QFETCH(QString, word);
    QFETCH(QString, check);
    QFETCH(QString, value);
    const auto lang = WCml::Language(language);
    // QSKIP ends just the current row; rows for other languages still run.
    if (!WShippedSymbolisation::hasDatabase(lang))
        QSKIP("The language's symbol database is not generated in this build.");
    const QString failure = m_shipped.check(lang, text, word, check, value, WSymboliserQualifierOptions());
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

#include "moc_WFixedCodesTest.cpp"
