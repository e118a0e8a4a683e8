/*
 * Reads whole tables into a model and tests searching, editing and writing back in one batch. The
 * server and one connection last for the whole class, while the database is rebuilt before each
 * test function and each data row, so no test sees another's changes. A test loads a model, calls
 * select(), edits it and calls submitAll(). The outcome is then read through m_server, which shows
 * what has reached the server and not what the model holds in memory.
 */
#include "WTestRegistry.h"

#include "WPrivateMariaDb.h"
#include "WSqlConnectionSettings.h"
#include "WSqlTableModel.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QTest>

using service_test::PrivateMariaDb;

namespace {

// Used to add the connection and again to remove it, so both must name the same one.
const char* const kModelConnection = "tablemodel";

// Collects one column as text in row order. A NULL cell becomes an empty string, so NULL has to be
// checked through data() itself.
QStringList tableColumn(WSqlTableModel& model, int column)
{
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row)
        values.append(model.data(model.index(row, column)).toString());
    return values;
}

// Keeps the order in which the hits were returned, since that order is part of what the match
// tests check.
QList<int> hitRows(const QModelIndexList& hits)
{
    QList<int> rows;
    for (const QModelIndex& hit : hits)
        rows.append(hit.row());
    return rows;
}

} // namespace

// The in-memory table model against a private MariaDB server: reading a
// table whole, exact look-ups through its value indexes, and writing edits
// back in one batch.
class tst_SqlTableModel : public QObject
{
    Q_OBJECT
    PrivateMariaDb m_server;
    // An empty handle until initTestCase fills it. Each model gets it through load(), and it has
    // to be emptied before the connection can be removed.
    QSqlDatabase m_db;

    void seed()
    {
        // Dropping the database first also restarts the key counters. In 'pet\\0junk' C++ passes
        // on a backslash and a zero, which the server turns into a zero byte, so the cell holds
        // bytes after the text "pet". The unique words let a later test provoke a failing update.
        QVERIFY2(m_server.exec(QStringList{
                     QStringLiteral("DROP DATABASE IF EXISTS modeltest"), QStringLiteral("CREATE DATABASE modeltest"),
                     QStringLiteral("USE modeltest"),
                     // The key is not the first column.
                     QStringLiteral("CREATE TABLE words (word VARCHAR(40) UNIQUE, symid INT AUTO_INCREMENT PRIMARY KEY, "
                                    "f12 INT, note VARBINARY(20))"),
                     QStringLiteral("INSERT INTO words (word, symid, f12, note) VALUES ('dog', 1, 0, 'pet\\0junk'), "
                                    "('Cat', 2, 0, NULL), ('run', 3, 0, NULL), ('runs', 4, 1, NULL)"),
                     QStringLiteral("CREATE TABLE senses (word VARCHAR(40), symid INT AUTO_INCREMENT PRIMARY KEY)"),
                     QStringLiteral("INSERT INTO senses VALUES ('run', 1), ('walk', 2), ('RUN', 3), ('run', 4)"),
                     // No primary key: the first column is the key, and one row's key is 0.
                     QStringLiteral("CREATE TABLE notes (id INT, text VARCHAR(40))"),
                     QStringLiteral("INSERT INTO notes VALUES (0, 'zero'), (1, 'one')")}),
                 qPrintable(m_server.error()));
    }

    // Names the table and leaves reading it to the caller's select(), so that tests can check
    // failures. The parent owns the model.
    WSqlTableModel* load(const QString& table, QObject* parent)
    {
        auto* model = new WSqlTableModel(nullptr, parent, m_db);
        model->setTable(table);
        return model;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_server.start(), qPrintable(m_server.error()));
        // The connection below opens with modeltest as its database, which must therefore exist
        // before the first init() has seeded it.
        QVERIFY2(m_server.exec(QStringLiteral("CREATE DATABASE IF NOT EXISTS modeltest")), qPrintable(m_server.error()));
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QLatin1String(kModelConnection));
        WSqlConnectionSettings::configure(m_db, m_server.socket(), QStringLiteral("root"), QString(),
                                          QStringLiteral("modeltest"));
        QVERIFY2(m_db.open(), qPrintable(m_db.lastError().text()));
    }

    // Qt runs this before each test function and each data row. If seeding fails, the test that
    // follows is skipped.
    void init() { seed(); }

    void cleanupTestCase()
    {
        m_db.close();
        // The member would otherwise still refer to the connection while it is being removed.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QLatin1String(kModelConnection));
        m_server.stop();
    }

    void selectReadsTheWholeTable()
    {
        // Owns the models made in this test and deletes them on leaving, also when a failed check
        // returns early.
        QObject owner;
        WSqlTableModel* model = load(QStringLiteral("words"), &owner);
        QVERIFY2(model->select(), qPrintable(model->lastError()));
        QCOMPARE(model->rowCount(), 4);
        QCOMPARE(model->columnCount(), 4);
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("symid"));
        // Row headers count from 0, so the third row is headed 2.
        QCOMPARE(model->headerData(2, Qt::Vertical).toInt(), 2);
        QCOMPARE(model->fieldIndex(QStringLiteral("f12")), 2);
        // Field names are case-sensitive, and an unknown one gives -1.
        QCOMPARE(model->fieldIndex(QStringLiteral("F12")), -1);
        QCOMPARE(tableColumn(*model, 0), (QStringList{"dog", "Cat", "run", "runs"}));
        // A NULL cell is absent; bytes are text up to their first zero byte.
        QVERIFY(!model->data(model->index(1, 3)).isValid());
        QCOMPARE(model->data(model->index(0, 3)).toString(), QStringLiteral("pet"));
        // Roles that the model does not serve give an invalid value, not the cell's text.
        QVERIFY(!model->data(model->index(0, 0), Qt::ToolTipRole).isValid());
        // The primary key, not the first column, is the key: not editable.
        QCOMPARE(model->flags(model->index(0, 1)), Qt::ItemFlags(Qt::ItemIsEnabled));
        QCOMPARE(model->flags(model->index(0, 0)), Qt::ItemFlags(Qt::ItemIsEnabled | Qt::ItemIsEditable));
        // The flags are advice to views; setData() has to refuse the key by itself and leave it
        // unchanged.
        QVERIFY(!model->setData(model->index(0, 1), 99));
        QCOMPARE(model->data(model->index(0, 1)).toInt(), 1);

        // Without a primary key the first column is the key.
        WSqlTableModel* notes = load(QStringLiteral("notes"), &owner);
        QVERIFY(notes->select());
        QCOMPARE(notes->flags(notes->index(0, 0)), Qt::ItemFlags(Qt::ItemIsEnabled));
        // Searching the key column for 1 finds the second row, because the first has the key 0.
        QCOMPARE(hitRows(notes->match(notes->index(0, 0), Qt::EditRole, 1, -1, Qt::MatchExactly)), QList<int>{1});
    }

    void selectFailures_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("missing table") << "nosuchtable";
        // The notes table is counted afterwards, to show that the second half of this text was not
        // carried out.
        QTest::newRow("not an identifier") << "words; DROP TABLE notes";
        QTest::newRow("empty name") << "";
    }
    void selectFailures()
    {
        QFETCH(QString, table);
        QObject owner;
        WSqlTableModel* model = load(QStringLiteral("words"), &owner);
        // Starts from a successful read, so that the empty model below shows that a failed
        // select() clears the earlier rows and columns.
        QVERIFY(model->select());
        model->setTable(table);
        QVERIFY(!model->select());
        QVERIFY(!model->lastError().isEmpty());
        QCOMPARE(model->rowCount(), 0);
        QCOMPARE(model->columnCount(), 0);
        // value(0) gives an empty entry when there is no result, so a lost table fails the
        // comparison instead of reading past the end.
        QCOMPARE(m_server.rows(QStringLiteral("SELECT COUNT(*) FROM modeltest.notes")).value(0).value(0), QStringLiteral("2"));
    }

    void matchThroughIndexes_data()
    {
        QTest::addColumn<int>("startRow");
        QTest::addColumn<int>("startColumn");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("hits");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QList<int>>("rows");
        const int exact = Qt::MatchExactly;
        const int wrap = Qt::MatchExactly | Qt::MatchWrap;
        // senses: run(1), walk(2), RUN(3), run(4); equal values come back
        // last read first.
        QTest::newRow("every hit, case-insensitive") << 0 << 0 << QVariant("Run") << -1 << exact << QList<int>{3, 2, 0};
        // The index lists row 3 first, so a limit of one gives row 3 and not row 0.
        QTest::newRow("one hit is the last in table order") << 0 << 0 << QVariant("run") << 1 << exact << QList<int>{3};
        // The one hit is row 1, which lies before the start row 2, and without wrapping it is
        // lost.
        QTest::newRow("a leading hit before the start is dropped") << 2 << 0 << QVariant("walk") << -1 << exact << QList<int>{};
        QTest::newRow("wrapping puts it last") << 2 << 0 << QVariant("walk") << -1 << wrap << QList<int>{1};
        // The hits are 3, 2, 0. Row 0 is before the start row 1, but dropping stops at the first
        // hit that is not, which is row 3, so row 0 stays.
        QTest::newRow("only leading hits are dropped") << 1 << 0 << QVariant("run") << -1 << exact << QList<int>{3, 2, 0};
        // Row 3 is not before the start, so nothing moves to the end; 3, 2, 0 is then cut to two
        // hits.
        QTest::newRow("cut after wrapping") << 3 << 0 << QVariant("run") << 2 << wrap << QList<int>{3, 2};
        QTest::newRow("fixed string is exact") << 0 << 0 << QVariant("walk") << -1 << int(Qt::MatchFixedString) << QList<int>{1};
        QTest::newRow("no such value") << 0 << 0 << QVariant("swim") << -1 << exact << QList<int>{};
        // The value is compared with the key, not the row number: key 3 is in row 2.
        QTest::newRow("key column") << 0 << 1 << QVariant(3) << -1 << exact << QList<int>{2};
        // A key given as text finds the same row as the number would.
        QTest::newRow("key as text") << 0 << 1 << QVariant("4") << -1 << exact << QList<int>{3};
        // Only the spelling RUN in row 2 fits; the index treats run and RUN as equal and could not
        // tell them apart.
        QTest::newRow("case-sensitive scans") << 0 << 0 << QVariant("RUN") << -1 << int(Qt::MatchCaseSensitive) << QList<int>{2};
        QTest::newRow("starts-with scans") << 0 << 0 << QVariant("wa") << -1 << int(Qt::MatchStartsWith) << QList<int>{1};
        // A scan returns rows in table order, 0, 2, 3, while the index gives the last read first.
        // It ignores case, since RUN is among the hits.
        QTest::newRow("contains scans") << 0 << 0 << QVariant("u") << -1 << int(Qt::MatchContains) << QList<int>{0, 2, 3};
    }
    void matchThroughIndexes()
    {
        QFETCH(int, startRow);
        QFETCH(int, startColumn);
        QFETCH(QVariant, value);
        QFETCH(int, hits);
        QFETCH(int, flags);
        QFETCH(QList<int>, rows);
        QObject owner;
        WSqlTableModel* model = load(QStringLiteral("senses"), &owner);
        QVERIFY(model->select());
        // The start index does two things: its row is where the search begins and its column is
        // the one searched.
        const QModelIndexList found = model->match(model->index(startRow, startColumn), Qt::EditRole, value, hits,
                                                   Qt::MatchFlags(flags));
        QCOMPARE(hitRows(found), rows);
        for (const QModelIndex& hit : found)
            QCOMPARE(hit.column(), startColumn);
        // A role without data must give no hits, even for a value that is in the table.
        QVERIFY(model->match(model->index(0, 0), Qt::ToolTipRole, value, -1, Qt::MatchExactly).isEmpty());
    }

    void rangesOfInsertAndRemove_data()
    {
        QTest::addColumn<bool>("insert");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("ok");
        // The table has four rows, so 4 is a valid place to insert and appends, while 5 would
        // leave a gap.
        QTest::newRow("insert at end") << true << 4 << 1 << true;
        QTest::newRow("insert past end") << true << 5 << 1 << false;
        QTest::newRow("insert before start") << true << -1 << 1 << false;
        QTest::newRow("insert none") << true << 0 << 0 << false;
        QTest::newRow("remove last") << false << 3 << 1 << true;
        // Rows 3 and 4 are asked for and row 3 is the last, so the call is refused as a whole and
        // does not remove row 3.
        QTest::newRow("remove past end") << false << 3 << 2 << false;
        QTest::newRow("remove before start") << false << -1 << 1 << false;
        QTest::newRow("remove none") << false << 0 << 0 << false;
    }
    void rangesOfInsertAndRemove()
    {
        QFETCH(bool, insert);
        QFETCH(int, row);
        QFETCH(int, count);
        QFETCH(bool, ok);
        QObject owner;
        WSqlTableModel* model = load(QStringLiteral("senses"), &owner);
        QVERIFY(model->select());
        QCOMPARE(insert ? model->insertRows(row, count) : model->removeRows(row, count), ok);
        QCOMPARE(model->lastError(), ok ? QString() : QStringLiteral("invalid rows"));
        // A refused call must leave the four rows as they were; otherwise the count changes by
        // exactly the number asked for.
        QCOMPARE(model->rowCount(), ok ? (insert ? 4 + count : 4 - count) : 4);
    }

    void editsAreIndexedAndWrittenBack()
    {
        QObject owner;
        WSqlTableModel* model = load(QStringLiteral("words"), &owner);
        QVERIFY(model->select());
        // Stays usable through the whole test, because rows are inserted and removed below row 0.
        const QModelIndex start = model->index(0, 0);

        // An edit moves the row in the index at once.
        QVERIFY(model->setData(model->index(1, 0), QStringLiteral("Kitten")));
        // The old value must be gone from the index, or the row would be found under both words.
        QVERIFY(model->match(start, Qt::EditRole, QStringLiteral("cat"), -1, Qt::MatchExactly).isEmpty());
        QCOMPARE(hitRows(model->match(start, Qt::EditRole, QStringLiteral("kitten"), -1, Qt::MatchExactly)), QList<int>{1});
        // An invalid value makes the cell NULL.
        QVERIFY(model->setData(model->index(0, 2), QVariant()));
        // An invalid value is how the model shows NULL; the written row is checked for it at the
        // end.
        QVERIFY(!model->data(model->index(0, 2)).isValid());

        // A new row is found only once stored, under the key the server gives.
        QVERIFY(model->insertRows(1, 1));
        QVERIFY(model->setData(model->index(1, 0), QStringLiteral("bird")));
        // The key cell is left alone, as the server assigns it when the row is stored.
        QVERIFY(model->setData(model->index(1, 2), 7));
        QVERIFY(model->match(start, Qt::EditRole, QStringLiteral("bird"), -1, Qt::MatchExactly).isEmpty());
        // Rows after the new one keep their pending edits.
        QCOMPARE(model->data(model->index(2, 0)).toString(), QStringLiteral("Kitten"));

        // Removing a stored row deletes it.
        QCOMPARE(model->data(model->index(4, 0)).toString(), QStringLiteral("runs"));
        // "runs" was read as row 3 and moved to row 4 when the new row went in at 1.
        QVERIFY(model->removeRows(4, 1));
        QVERIFY(model->match(start, Qt::EditRole, QStringLiteral("runs"), -1, Qt::MatchExactly).isEmpty());

        // Created after the edits, so it counts the signals of submitAll() and not those of
        // setData().
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        QVERIFY2(model->submitAll(), qPrintable(model->lastError()));
        QCOMPARE(changed.count(), 1); // the new row's key
        const int birdKey = model->data(model->index(1, 1)).toInt();
        // The seeded keys end at 4. The exact next number is left to the server, so the test asks
        // just for a larger one.
        QVERIFY(birdKey > 4);
        QCOMPARE(hitRows(model->match(start, Qt::EditRole, QStringLiteral("BIRD"), -1, Qt::MatchExactly)), QList<int>{1});
        // The new key has to be in the key column's index too, not merely shown in the cell.
        QCOMPARE(hitRows(model->match(model->index(0, 1), Qt::EditRole, birdKey, -1, Qt::MatchExactly)), QList<int>{1});

        // IFNULL turns NULL into a visible word, which tells it apart from an empty text. The
        // update, the insert and the delete all show here, and key 4 is gone.
        QCOMPARE(m_server.rows(QStringLiteral("SELECT word, symid, IFNULL(f12, 'NULL') FROM modeltest.words ORDER BY symid")),
                 (QList<QStringList>{{"dog", "1", "NULL"},
                                     {"Kitten", "2", "0"},
                                     {"run", "3", "0"},
                                     {"bird", QString::number(birdKey), "7"}}));
        // Nothing is left to write.
        QVERIFY(model->submitAll());
    }

    void removingAnUnsubmittedRowOnlyCancelsItsInsert()
    {
        // In "notes" a stored row has the key 0, the key an unsubmitted row
        // reads as: deleting "it" would delete that row.
        QObject owner;
        WSqlTableModel* model = load(QStringLiteral("notes"), &owner);
        QVERIFY(model->select());
        // The table has two rows, so inserting at 2 appends the draft after them.
        QVERIFY(model->insertRows(2, 1));
        QVERIFY(model->setData(model->index(2, 1), QStringLiteral("draft")));
        QVERIFY(model->removeRows(2, 1));
        // The insert and the removal cancel out, so the submit succeeds with both stored rows
        // still in place.
        QVERIFY(model->submitAll());
        QCOMPARE(m_server.rows(QStringLiteral("SELECT id, text FROM modeltest.notes ORDER BY id")),
                 (QList<QStringList>{{"0", "zero"}, {"1", "one"}}));
    }

    void aFailedStatementIsDroppedAndTheRestStayPending()
    {
        QObject owner;
        WSqlTableModel* model = load(QStringLiteral("words"), &owner);
        QVERIFY(model->select());
        // "dog" may not become "run" (the words are unique); "Cat" may become "cow".
        QVERIFY(model->setData(model->index(0, 0), QStringLiteral("run")));
        QVERIFY(model->setData(model->index(1, 0), QStringLiteral("cow")));
        QVERIFY(!model->submitAll());
        QVERIFY(model->lastError().contains(QLatin1String("Duplicate"), Qt::CaseInsensitive));
        // The batch stops at the failing statement, so the second edit has not reached the server
        // yet.
        QCOMPARE(m_server.rows(QStringLiteral("SELECT word FROM modeltest.words WHERE symid = 2")).value(0).value(0),
                 QStringLiteral("Cat"));
        // Succeeds because the failed update is no longer in the batch. If it were kept, it would
        // fail again and block the change to "cow" for good.
        QVERIFY2(model->submitAll(), qPrintable(model->lastError()));
        QVERIFY(model->lastError().isEmpty());
        // The first row keeps "dog" and the second becomes "cow"; the error text has been cleared
        // as well.
        QCOMPARE(m_server.rows(QStringLiteral("SELECT word FROM modeltest.words ORDER BY symid")),
                 (QList<QStringList>{{"dog"}, {"cow"}, {"run"}, {"runs"}}));
    }

    void selectDropsPendingEdits()
    {
        QObject owner;
        WSqlTableModel* model = load(QStringLiteral("senses"), &owner);
        QVERIFY(model->select());
        // One pending change of each kind: an update, an insert and a delete. After the insert at
        // 0 there are five rows, so row 4 is the stored row with key 4.
        QVERIFY(model->setData(model->index(1, 0), QStringLiteral("stroll")));
        QVERIFY(model->insertRows(0, 1));
        QVERIFY(model->removeRows(4, 1));
        QVERIFY(model->select());
        QCOMPARE(tableColumn(*model, 0), (QStringList{"run", "walk", "RUN", "run"}));
        // Must succeed with nothing to write. A change that outlived the select() would show in
        // the table read next.
        QVERIFY(model->submitAll());
        QCOMPARE(m_server.rows(QStringLiteral("SELECT word FROM modeltest.senses ORDER BY symid")),
                 (QList<QStringList>{{"run"}, {"walk"}, {"RUN"}, {"run"}}));
    }
};

PARLANCE_TEST(tst_SqlTableModel)
#include "tst_SqlTableModel.moc"
