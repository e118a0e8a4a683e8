/*
 * Checks how WCsvTable turns CSV text into cells that are read by row number and column name. The
 * cell and refusal cases live in data tables: a slot ending in _data fills rows, and Qt Test runs
 * its namesake once for each row. Each run makes its own table and calls parse() or load() before
 * it asks for rows, cells or the error text. A failed read has to return false and leave a message
 * in errorString().
 */
#include "WTestRegistry.h"
#include <QTest>

#include "WCsvTable.h"

class tst_WCsvTable : public QObject
{
    Q_OBJECT
private slots:
    void parsesCells_data();
    void parsesCells();
    void refusesBrokenTables_data();
    void refusesBrokenTables();
    void reportsLinesOfRows();
    void missingFileIsAnError();
};

void tst_WCsvTable::parsesCells_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("expected");

    // Rows count from 0 without the header, so row 1 here is the line "2,cat", and the expected
    // row count is 2 although the text has three lines.
    QTest::newRow("plain") << "id,name\n1,dog\n2,cat\n" << 2 << 1 << "name" << "cat";
    QTest::newRow("quoted comma") << "id,name,cat\n55,\"bake_,_to\",Food\n" << 1 << 0 << "name" << "bake_,_to";
    QTest::newRow("quoted field keeps the next column") << "id,name,cat\n55,\"bake_,_to\",Food\n" << 1 << 0 << "cat" << "Food";
    QTest::newRow("doubled quote") << "id,name\n1,\"say \"\"hi\"\"\"\n" << 1 << 0 << "name" << "say \"hi\"";
    QTest::newRow("newline inside quotes") << "id,name\n1,\"two\nlines\"\n2,x\n" << 2 << 0 << "name" << "two\nlines";
    QTest::newRow("CRLF line ends") << "id,name\r\n1,dog\r\n" << 1 << 0 << "name" << "dog";
    QTest::newRow("no final newline") << "id,name\n1,dog" << 1 << 0 << "name" << "dog";
    QTest::newRow("blank lines skipped") << "id,name\n\n1,dog\n\n" << 1 << 0 << "name" << "dog";
    // No separator is passed to parse(), so the table itself has to settle on the semicolon here
    // and on the comma in the cases above.
    QTest::newRow("BOM and semicolons") << QString(QChar(0xFEFF)) + "symbol-id;symbol-fi\r\n3;yläpuolella\r\n"
                                        << 1 << 0 << "symbol-fi" << QString::fromUtf8("yläpuolella");
    QTest::newRow("BOM does not stick to the first column") << QString(QChar(0xFEFF)) + "symbol-id;x\n7;y\n"
                                                            << 1 << 0 << "symbol-id" << "7";
    QTest::newRow("comma inside a semicolon table") << "a;b\n1;x, y\n" << 1 << 0 << "b" << "x, y";
    QTest::newRow("short row gives empty cell") << "a,b,c\n1,2\n" << 1 << 0 << "c" << "";
    QTest::newRow("unknown column gives empty cell") << "a,b\n1,2\n" << 1 << 0 << "zz" << "";
    QTest::newRow("row out of range gives empty cell") << "a,b\n1,2\n" << 1 << 5 << "a" << "";
}

void tst_WCsvTable::parsesCells()
{
    QFETCH(QString, text);
    QFETCH(int, rows);
    QFETCH(int, row);
    QFETCH(QString, column);
    QFETCH(QString, expected);

    WCsvTable table;
    QVERIFY2(table.parse(text), qPrintable(table.errorString()));
    QCOMPARE(table.rowCount(), rows);
    QCOMPARE(table.cell(row, column), expected);
}

void tst_WCsvTable::refusesBrokenTables_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("errorPart");

    QTest::newRow("empty") << "" << "no header";
    QTest::newRow("unclosed quote") << "a,b\n1,\"open\n2,3\n" << "not closed";
    QTest::newRow("duplicate column") << "a,b,a\n1,2,3\n" << "twice";
}

void tst_WCsvTable::refusesBrokenTables()
{
    QFETCH(QString, text);
    QFETCH(QString, errorPart);

    WCsvTable table;
    QVERIFY(!table.parse(text));
    QVERIFY2(table.errorString().contains(errorPart), qPrintable(table.errorString()));
}

void tst_WCsvTable::reportsLinesOfRows()
{
    WCsvTable table;
    QVERIFY(table.parse(QStringLiteral("a,b\n1,\"x\ny\"\n\n2,z\n")));
    QCOMPARE(table.rowCount(), 2);
    QCOMPARE(table.lineOfRow(0), 2);
    QCOMPARE(table.lineOfRow(1), 5);
}

void tst_WCsvTable::missingFileIsAnError()
{
    WCsvTable table;
    QVERIFY(!table.load(QStringLiteral("/nonexistent/table.csv")));
    QVERIFY(table.errorString().contains(QStringLiteral("/nonexistent/table.csv")));
}

PARLANCE_TEST(tst_WCsvTable)
#include "tst_WCsvTable.moc"
