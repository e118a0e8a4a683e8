/*
 * Pins the numbers and spellings of the directory and file identifiers and the conversion between
 * them in both directions. Each data slot supplies rows to the test slot of the same base name,
 * which Qt Test runs once per row. A number outside the range turns into an empty name, and a text
 * that is not a known name turns into -1. The tests share no state, so they can run in any order.
 */
#include "WTestRegistry.h"
#include "WDir.h"
#include "WFile.h"

#include <QTest>

class tst_DirectoryIdentifiers : public QObject
{
    Q_OBJECT
private slots:
    void directoryNames_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("name");
        QTest::newRow("marker") << 0 << "StartMarker";
        QTest::newRow("first") << 1 << "CommonProgramFiles";
        QTest::newRow("sdb") << 8 << "ProgramSDB";
        QTest::newRow("resources") << 25 << "PelResources";
        QTest::newRow("temp") << 38 << "UserTemp";
        QTest::newRow("last") << 45 << "LexicalWordlists";
        QTest::newRow("end") << 46 << "EndMarker";
        // The valid numbers end at 46, so 47 and -1 sit just outside. Both give an empty name, and
        // the test then skips the way back, because an empty name yields -1 and not 47.
        QTest::newRow("beyond") << 47 << "";
        QTest::newRow("negative") << -1 << "";
    }
    void directoryNames()
    {
        QFETCH(int, value);
        QFETCH(QString, name);
        QCOMPARE(WDir::stringFromDirectoryIdentifier(static_cast<WDir::DirectoryIdentifier>(value)), name);
        if (!name.isEmpty())
            QCOMPARE(int(WDir::directoryIdentifierFromString(name)), value);
    }

    void directoryLookupIsExact_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("exact") << "UserTemp" << 38;
        QTest::newRow("lower case") << "usertemp" << -1;
        // The class qualifier is accepted, while letter case and a leading space are not forgiven.
        QTest::newRow("qualified") << "WDir::UserTemp" << 38;
        QTest::newRow("padded") << " UserTemp" << -1;
        QTest::newRow("empty") << "" << -1;
        // This is a valid file identifier, so the row proves that the two sets of names stay
        // apart.
        QTest::newRow("file name") << "ManualFile" << -1;
    }
    void directoryLookupIsExact()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(int(WDir::directoryIdentifierFromString(text)), value);
    }

    void everyDirectoryRoundTrips()
    {
        // Relies on the identifiers being consecutive: a gap in the numbering would show up as an
        // empty name.
        for (int i = WDir::StartMarker; i <= WDir::EndMarker; ++i) {
            const auto id = static_cast<WDir::DirectoryIdentifier>(i);
            const QString name = WDir::stringFromDirectoryIdentifier(id);
            QVERIFY2(!name.isEmpty(), qPrintable(QString::number(i)));
            QCOMPARE(int(WDir::directoryIdentifierFromString(name)), i);
        }
        QCOMPARE(int(WDir::EndMarker), 46);
    }

    void fileNames_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("name");
        QTest::newRow("user config") << 1 << "UserConfigFile";
        QTest::newRow("log") << 5 << "LogFile";
        QTest::newRow("manual") << 7 << "ManualFile";
        QTest::newRow("end") << 8 << "EndMarker";
        QTest::newRow("beyond") << 9 << "";
    }
    void fileNames()
    {
        QFETCH(int, value);
        QFETCH(QString, name);
        QCOMPARE(WFile::stringFromFileIdentifier(static_cast<WFile::FileIdentifier>(value)), name);
        if (!name.isEmpty())
            QCOMPARE(int(WFile::fileIdentifierFromString(name)), value);
    }

    void fileLookupFailures()
    {
        QCOMPARE(int(WFile::fileIdentifierFromString("manualfile")), -1);
        QCOMPARE(int(WFile::fileIdentifierFromString("UserTemp")), -1);
        QCOMPARE(int(WFile::fileIdentifierFromString("WFile::LogFile")), 5);
    }
};

PARLANCE_TEST(tst_DirectoryIdentifiers)
#include "tst_DirectoryIdentifiers.moc"
