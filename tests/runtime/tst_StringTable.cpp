/*
 * Checks how a folder of string files is read: the tests write small files into a temporary
 * folder, build a WStringTable on it and look words up through the subscript operator or value().
 * The cases cover splitting lines into entries, merging files that share a base name, and lookups
 * that find nothing.
 */
#include "WTestRegistry.h"
#include "WStringTable.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
void writeTableFile(const QString& path, const QByteArray& bytes)
{
    // f closes when the helper returns, so the bytes are on disk before the test builds its table.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
}

class tst_StringTable : public QObject
{
    Q_OBJECT
private slots:
    void linesBecomeEntries_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // The first equals sign splits the line, so KEY=a=b gives the key KEY and the word a=b.
        QTest::newRow("further = in value") << "KEY" << "a=b";
        QTest::newRow("blanks kept in key") << " SPACED " << " v ";
        QTest::newRow("later wins") << "DUP" << "second";
        QTest::newRow("empty value") << "EMPTY" << "";
        QTest::newRow("utf-8") << "ISYM_FR_GARCON" << QString::fromUtf8("garçon");
        QTest::newRow("crlf line") << "WIN" << "dows";
        QTest::newRow("missing key") << "NOPE" << "";
    }
    void linesBecomeEntries()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QTemporaryDir dir;
        // The line with an empty key and the one without an equals sign add nothing, and both DUP
        // lines share one entry, which leaves the six counted below.
        writeTableFile(dir.path() + "/ustrings.txt",
                  "KEY=a=b\n=ignored\nno equals sign\n SPACED = v \nDUP=first\nDUP=second\nEMPTY=\n"
                  "ISYM_FR_GARCON=gar\xc3\xa7on\nWIN=dows\r\n");
        WStringTable table(dir.path());
        QCOMPARE(table["ustrings"].value(key), value);
        QCOMPARE(table.value("ustrings", key), value);
        QVERIFY(!table["ustrings"].contains(""));
        QCOMPARE(table["ustrings"].size(), 6);
    }

    void filesOfOneBaseNameShareATable()
    {
        QTemporaryDir dir;
        writeTableFile(dir.path() + "/ustrings.bak", "A=old\nB=b\n");
        writeTableFile(dir.path() + "/ustrings.txt", "A=new\nC=c\n");
        writeTableFile(dir.path() + "/plain", "X=1\n");
        writeTableFile(dir.path() + "/two.dots.txt", "Y=2\n");
        // A folder must not become a table, even with a fitting name.
        QDir(dir.path()).mkdir("sub.txt");
        WStringTable table(dir.path());
        const auto u = table["ustrings"];
        QCOMPARE(u.value("A"), QString("new")); // "ustrings.txt" is listed after "ustrings.bak"
        QCOMPARE(u.value("B"), QString("b"));
        QCOMPARE(u.value("C"), QString("c"));
        QCOMPARE(table["plain"].value("X"), QString("1"));
        // Only the last suffix is cut: two.dots.txt becomes two.dots.
        QCOMPARE(table["two.dots"].value("Y"), QString("2"));
        QVERIFY(!table.tableNames().contains("sub"));
    }

    void missingTablesAndDirectories()
    {
        WStringTable none("/no/such/folder");
        QVERIFY(none.tableNames().isEmpty());
        QCOMPARE(none.value("ustrings", "ISYM_FR_ETRE"), QString());
        QVERIFY(none["ustrings"].isEmpty());
        QCOMPARE(none.tableNames(), QStringList({"ustrings"})); // asking adds the empty table
    }
};

PARLANCE_TEST(tst_StringTable)
#include "tst_StringTable.moc"
