/*
 * Builds small frame tables whose cells carry letters, edits them and reads the outcome back as
 * text. makeTable names the cells, run turns one script step into one call on the table, and
 * layoutOf and cut reduce the result to strings and whole numbers that a data row can state. The
 * editing test joins these helpers; the other tests mostly set up one situation and check it
 * directly. Steps that work on a current cell need a highlighted cell or a text cursor first, and
 * a WModeServices object kept alive in the test decides which of the two counts.
 */
#include "WTestRegistry.h"
#include "WGridFixture.h"

#include "WDocumentFrame.h"
#include "WFrameTable.h"
#include "WXmlSerializer.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// A table of columns x rows cells of 100 x 50, the cells named a, b, c...
// row by row.
std::unique_ptr<WFrameTable> makeTable(int columns, int rows)
{
    // The offset 7, 9 does not reach the cells, because the table moves its template to the
    // origin. The template ends with this function while the table is handed on, so the cells have
    // to be copies of it.
    WDocumentFrame cell;
    cell.setGeometry(QRect(7, 9, 100, 50));
    auto table = std::make_unique<WFrameTable>(nullptr, columns, rows, 100, 50, &cell);
    char name = 'a';
    // The letters follow the rows, so with 3 columns the cell at row 1, column 2 gets 'a' + 1 * 3
    // + 2 = 'f'. The expected layouts below rely on this order.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            table->cellAt(r, c)->setObjectName(QString(QChar(name++)));
    return table;
}

// Row by row: each position's cell name, "+" for a cell made since, "."
// for none.
QString layoutOf(const WFrameTable& t)
{
    // A merged cell is found at each position it covers, so its letter repeats: a 3 x 3 table with
    // its first four cells merged reads "aac/aaf/ghi". A cell without a name counts as new, so a
    // test must not leave original cells unnamed.
    QStringList lines;
    for (int r = 0; r < t.rows(); ++r) {
        QString line;
        for (int c = 0; c < t.columns(); ++c) {
            WDrawable* d = t.cellAt(r, c);
            line += !d ? QString(".") : d->objectName().isEmpty() ? QString("+") : d->objectName();
        }
        lines << line;
    }
    return lines.join('/');
}

// Cuts the fraction off instead of rounding, so 66.9 becomes 66. Expected widths and heights are
// therefore compared in whole units, and a difference behind the decimal point goes unnoticed.
QList<int> cut(const QList<double>& sizes)
{
    QList<int> out;
    for (double s : sizes)
        out << int(s);
    return out;
}

// Runs one step of a script; a delete leaves "ok" or "refused" in results.
void run(WFrameTable& t, const QString& step, QStringList& results)
{
    // A step is an operation followed by numbers. A number left out reads as 0, since value()
    // gives an empty string past the end and toInt() turns that into 0. The step itself needs at
    // least one word, as first() is taken without a check.
    const QStringList w = step.split(' ', Qt::SkipEmptyParts);
    auto n = [&](int i) { return w.value(i).toInt(); };
    const QString& op = w.first();
    if (op == "merge") {
        // The order is column, row, column, row, so "merge 0 0 0 1" joins the first two cells of
        // the first column, a and d in a table of 3 columns.
        t.mergeCells(n(1), n(2), n(3), n(4));
    } else if (op == "select") {
        // The script gives the column first but cellAt wants the row first, hence the swapped
        // indexes: "select 1 0" picks b. Highlighting makes this the current cell for the
        // rowAbove, colRight and split steps that follow.
        qobject_cast<WFrame*>(t.cellAt(n(2), n(1)))->setHighlighted(true);
    } else if (op == "insertRow") {
        // The second number becomes a bool, 0 for false and anything else for true. In each data
        // row the new row or column ends up at the given index, whichever of the two is passed.
        t.insertRow(n(1), n(2), nullptr);
    } else if (op == "insertCol") {
        t.insertColumn(n(1), n(2), nullptr);
    } else if (op == "deleteRow" || op == "deleteCol") {
        // The results keep the order of the deletes, so a script with two of them expects two
        // entries.
        const bool ok = op == "deleteRow" ? t.deleteRow(n(1)) : t.deleteColumn(n(1));
        results << (ok ? "ok" : "refused");
    } else if (op == "rowAbove") {
        t.insertRowAbove();
    } else if (op == "rowBelow") {
        t.insertRowBelow();
    } else if (op == "colLeft") {
        t.insertColLeft();
    } else if (op == "colRight") {
        t.insertColRight();
    } else if (op == "split") {
        t.splitCells();
    } else {
        // QFAIL returns from this helper only; the loop in editing() would still go on to the next
        // step, with the failure already recorded.
        QFAIL(qPrintable("unknown step " + op));
    }
}
} // namespace

// Frame tables: rows and columns inserted, deleted, merged and split
// around their cells, the table keeping its total size.
class tst_WFrameTable : public QObject
{
    Q_OBJECT
private slots:
    void builtFromATemplate()
    {
        WDocumentFrame cell;
        cell.setGeometry(QRect(7, 9, 100, 50));
        cell.setBgColor(QColor(1, 2, 3));
        WFrameTable t(nullptr, 3, 2, 100, 50, &cell);
        // The caller's template was moved to the origin.
        QCOMPARE(cell.geometry().topLeft(), QPoint(0, 0));
        QCOMPARE(t.geometry(), QRect(0, 0, 300, 100));
        // Row 1, column 2 is the last cell of 3 columns and 2 rows, so it lies at 2 * 100, 1 * 50.
        auto* last = qobject_cast<WDocumentFrame*>(t.cellAt(1, 2));
        QVERIFY(last);
        QCOMPARE(last->geometry(), QRect(200, 50, 100, 50));
        QCOMPARE(last->bgColor(), QColor(1, 2, 3));
        // Cell positions are points with the column as x and the row as y, the reverse of the
        // argument order of cellAt.
        QCOMPARE(last->topLeftCell(), QPoint(2, 1));
        QVERIFY(!last->selectable());
        QCOMPARE(t.listCells().size(), 6);
    }

    // Fractions are dropped, not rounded: the widths 60.7 and 40.0 give a table 100 wide whose
    // second column starts at 60, and the heights 30.0 and 20.5 give 50 with a last row of 20.
    void builtFromSizeLists()
    {
        WDocumentFrame cell;
        WFrameTable t(nullptr, 2, 2, {60.7, 40.0}, {30.0, 20.5}, &cell);
        QCOMPARE(t.geometry(), QRect(0, 0, 100, 50));
        auto* f = qobject_cast<WDocumentFrame*>(t.cellAt(1, 1));
        QCOMPARE(f->geometry(), QRect(60, 30, 40, 20));
        QCOMPARE(f->sizingType(), WDocumentFrame::ScaleFit);
    }

    // Scripts on a table of 100 x 50 cells named row by row.
    void editing_data()
    {
        // Each row states the table, the steps, and then the layout, the cut sizes and the outcome
        // of the deletes. In a layout the letter of a cell swallowed by a merge is gone, and the
        // letter of the merged cell stands in its place.
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<QList<int>>("heights");
        QTest::addColumn<QStringList>("results");
        const QList<int> w3{100, 100, 100};
        const QList<int> h3{50, 50, 50};
        // The table may not grow, so a new row starts with no height: 50 + 0 + 50 + 50 is still
        // 150.
        QTest::newRow("row inserted between rows") << 3 << 3 << QStringList{"insertRow 1 1"} << "abc/+++/def/ghi"
                                                   << w3 << QList<int>{50, 0, 50, 50} << QStringList{};
        QTest::newRow("row inserted above the first") << 3 << 3 << QStringList{"insertRow 0 1"}
                                                      << "+++/abc/def/ghi" << w3 << QList<int>{0, 50, 50, 50}
                                                      << QStringList{};
        // Index 3 equals the number of rows, one past the last, and appends.
        QTest::newRow("row inserted below the last") << 3 << 3 << QStringList{"insertRow 3 0"}
                                                     << "abc/def/ghi/+++" << w3 << QList<int>{50, 50, 50, 0}
                                                     << QStringList{};
        // After the merge a covers rows 0 and 1, and the new row falls between them. So a
        // stretches to three rows and only the other two columns get new cells.
        QTest::newRow("a merged cell over the new row covers it")
            << 3 << 3 << QStringList{"merge 0 0 0 1", "insertRow 1 0"} << "abc/a++/aef/ghi" << w3
            << QList<int>{50, 0, 50, 50} << QStringList{};
        QTest::newRow("column inserted between columns") << 3 << 2 << QStringList{"insertCol 2 0"} << "ab+c/de+f"
                                                         << QList<int>{100, 100, 0, 100} << QList<int>{50, 50}
                                                         << QStringList{};
        // Deleting frees 50, shared by three rows as 17, 17 and 16, so that 67 + 67 + 66 is 200
        // again.
        QTest::newRow("row deleted, its height spread from the top")
            << 3 << 4 << QStringList{"deleteRow 1"} << "abc/ghi/jkl" << w3 << QList<int>{67, 67, 66}
            << QStringList{"ok"};
        QTest::newRow("column deleted") << 3 << 3 << QStringList{"deleteCol 0"} << "bc/ef/hi"
                                        << QList<int>{150, 150} << h3 << QStringList{"ok"};
        // Both deletes are tried because a crosses both rows; either one would cut through it. A
        // refusal must leave layout and sizes as they were.
        QTest::newRow("a row crossed by a merged cell stays")
            << 3 << 3 << QStringList{"merge 0 0 0 1", "deleteRow 1", "deleteRow 0"} << "abc/aef/ghi" << w3 << h3
            << QStringList{"refused", "refused"};
        // A table keeps at least one row and one column, so this delete and the one in the next
        // row are refused.
        QTest::newRow("the last row stays") << 3 << 1 << QStringList{"deleteRow 0"} << "abc" << w3
                                            << QList<int>{50} << QStringList{"refused"};
        QTest::newRow("the last column stays") << 1 << 2 << QStringList{"deleteCol 0"} << "a/b"
                                               << QList<int>{100} << QList<int>{50, 50} << QStringList{"refused"};
        QTest::newRow("merged block") << 3 << 3 << QStringList{"merge 0 0 1 1"} << "aac/aaf/ghi" << w3 << h3
                                      << QStringList{};
        // The new column goes right of the whole merged cell, at index 2, and not at index 1,
        // which would lie inside it.
        QTest::newRow("column right of a merged cell")
            << 3 << 3 << QStringList{"merge 0 0 1 0", "select 0 0", "colRight"} << "aa+c/de+f/gh+i"
            << QList<int>{100, 100, 0, 100} << h3 << QStringList{};
        // The merge joins c and e, giving "ab/cd/cf". Above means above the top row of the merged
        // cell, so the new row gets index 1.
        QTest::newRow("row above a merged cell")
            << 2 << 3 << QStringList{"merge 0 1 0 2", "select 0 1", "rowAbove"} << "ab/++/cd/cf"
            << QList<int>{100, 100} << QList<int>{50, 0, 50, 50} << QStringList{};
        QTest::newRow("row below the current cell") << 2 << 2 << QStringList{"select 1 0", "rowBelow"}
                                                    << "ab/++/cd" << QList<int>{100, 100}
                                                    << QList<int>{50, 0, 50} << QStringList{};
        QTest::newRow("column left of the current cell") << 2 << 2 << QStringList{"select 1 1", "colLeft"}
                                                         << "a+b/c+d" << QList<int>{100, 0, 100}
                                                         << QList<int>{50, 50} << QStringList{};
        // The merged cell shrinks back to its top left position and keeps its name; the three
        // positions it gives up get new cells instead of the old b, d and e.
        QTest::newRow("split a merged cell") << 3 << 3 << QStringList{"merge 0 0 1 1", "select 0 0", "split"}
                                             << "a+c/++f/ghi" << w3 << h3 << QStringList{};
        QTest::newRow("split a single cell does nothing") << 2 << 2 << QStringList{"select 0 0", "split"}
                                                          << "ab/cd" << QList<int>{100, 100}
                                                          << QList<int>{50, 50} << QStringList{};
    }
    void editing()
    {
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(QStringList, script);
        // Left as constructed it stands for object mode, in which the highlighted cell is the
        // current one. The select steps depend on that.
        WModeServices services;
        auto t = makeTable(columns, rows);
        const QSize total = t->size();
        QStringList results;
        for (const QString& step : script)
            run(*t, step, results);
        QTEST(layoutOf(*t), "layout");
        QTEST(cut(t->colWidths()), "widths");
        QTEST(cut(t->rowHeights()), "heights");
        QTEST(results, "results");
        // Every cell lies where its positions are, and the table kept its size.
        QCOMPARE(t->size(), total);
        // A merged cell is listed once but has two different corners, and both must lead back to
        // it. After "merge 0 0 1 1" the positions 0, 0 and 1, 1 both have to give a.
        for (WDrawable* d : t->listCells()) {
            auto* f = qobject_cast<WDocumentFrame*>(d);
            QVERIFY(f);
            QCOMPARE(t->cellAt(f->topLeftCell().y(), f->topLeftCell().x()), d);
            QCOMPARE(t->cellAt(f->bottomRightCell().y(), f->bottomRightCell().x()), d);
        }
    }

    void currentCellOfAMergedBlock()
    {
        WModeServices services;
        auto t = makeTable(5, 5);
        // The block covers columns 1 to 3 and rows 2 to 4.
        t->mergeCells(1, 2, 3, 4);
        qobject_cast<WFrame*>(t->cellAt(2, 1))->setHighlighted(true);
        // The value -2 is neither a position nor the -1 that stands for no current cell, so a
        // value left unwritten would show.
        int row = -2, column = -2;
        t->getCurrentRowCol(&row, &column);
        // For a merged block the reported row is its bottom one and the reported column its left
        // one.
        QCOMPARE(row, 4);
        QCOMPARE(column, 1);
        QVERIFY(t->canSplit());
        // The new row lands at index 2, above the top of the block, although the current row was
        // reported as 4. In the same way the new column below goes right of column 3, the block's
        // far edge, and not right of the reported column 1.
        t->insertRowAbove();
        QCOMPARE(layoutOf(*t).section('/', 2, 2), QString("+++++"));
        t->insertColRight();
        QCOMPARE(layoutOf(*t).section('/', 0, 0), QString("abcd+e"));
    }

    void currentCellFollowsTheTextCursorInTextMode()
    {
        // The engine is declared before the table, so it is destroyed after it and is still there
        // while the cells and their texts go.
        WFakeTextEngine engine;
        WModeServices services;
        auto t = makeTable(3, 3);
        auto* cell = qobject_cast<WDocumentFrame*>(t->cellAt(2, 1));
        cell->createSubdocument(true);
        // The highlighted cell and the cell with the text cursor differ, so the result shows which
        // of the two was used.
        qobject_cast<WFrame*>(t->cellAt(0, 0))->setHighlighted(true);
        services.cursorAt = cell->subdocument();
        services.interact = 1;
        int row, column;
        t->getCurrentRowCol(&row, &column);
        QCOMPARE(QPoint(column, row), QPoint(1, 2));
        // In object mode the selection counts.
        services.interact = 0;
        t->getCurrentRowCol(&row, &column);
        QCOMPARE(QPoint(column, row), QPoint(0, 0));
        // Without either there is none, and nothing is inserted.
        t->clearCellSelection();
        // Both values are written even when there is no current cell, so callers can test for -1
        // without setting them beforehand.
        t->getCurrentRowCol(&row, &column);
        QCOMPARE(QPoint(column, row), QPoint(-1, -1));
        t->insertRowBelow();
        QVERIFY(!t->deleteCurrentRow());
        QCOMPARE(t->rows(), 3);
    }

    void newCellsGetTextThatTakesNoTabs()
    {
        WFakeTextEngine engine;
        WModeServices services;
        auto t = makeTable(2, 2);
        t->insertRow(1, true, nullptr);
        // The inserted row has index 1, so this is a cell made by the table and not one of the
        // four that makeTable named.
        auto* made = qobject_cast<WDocumentFrame*>(t->cellAt(1, 0));
        QVERIFY(made->subdocument());
        QVERIFY(!made->subdocument()->acceptTabs());
        // The highlight is set on the cell itself, yet the table has to report it, and just once.
        // A new cell that was not connected to its table would give a count of 0, one connected
        // twice a count of 2.
        QSignalSpy selection(t.get(), &WTable::cellSelectionChanged);
        made->setHighlighted(true);
        QCOMPARE(selection.count(), 1);
    }

    void selection()
    {
        auto t = makeTable(3, 3);
        // This joins a and b. The highlighted area then covers four positions but three cells, as
        // a fills two of them and must be listed once.
        t->mergeCells(0, 0, 1, 0);
        t->highlightCells(0, 0, 1, 1);
        QStringList names;
        for (WDrawable* d : t->selectedCells())
            names << d->objectName();
        QCOMPARE(names, QStringList({"a", "d", "e"}));
        // One merged cell among the selected ones is enough for a split to be possible.
        QVERIFY(t->canSplit());
        t->clearCellSelection();
        QVERIFY(t->selectedCells().isEmpty());
        QVERIFY(!t->canSplit());
    }

    void innerAreaOfCells()
    {
        // With a height of 50 the inner area is only 5 high, from 15 to 20. All points keep y at
        // 17, so that x alone decides: 50 lies between 15 and 70, while 79 does not.
        auto t = makeTable(2, 1);
        // Cells of 100 x 50: the inner area runs from 15 to 30 inside the
        // far edges.
        QVERIFY(t->isInSubDoc(QPoint(50, 17)));
        // 20 inside the right edge of the first cell, 10 inside the second's left.
        QVERIFY(!t->isInSubDoc(QPoint(79, 17)));
        QVERIFY(!t->isInSubDoc(QPoint(110, 17)));
    }

    void clicksOnlyInObjectMode()
    {
        WModeServices services;
        auto t = makeTable(1, 1);
        QVERIFY(t->clicked(QPoint(5, 5), Qt::LeftButton, {}));
        QVERIFY(!t->clicked(QPoint(5, 5), Qt::NoButton, {}));
        // The same left click that was taken in object mode must now be left alone.
        services.interact = 1;
        QVERIFY(!t->clicked(QPoint(5, 5), Qt::LeftButton, {}));
    }

    void savedFormRoundTrips()
    {
        WFakeTextEngine engine;
        auto t = makeTable(3, 2);
        // The merge swallows c, e and f, so three cells remain: a, b and d.
        t->mergeCells(1, 0, 2, 1);
        const QString first = WGridTestXml::save(*t);
        t.reset();
        bool ok = false;
        // The loaded drawable belongs to the caller; the unique_ptr deletes it at the end of the
        // test.
        std::unique_ptr<WDrawable> back(WGridTestXml::load(first, &ok));
        QVERIFY(ok);
        auto* loaded = qobject_cast<WFrameTable*>(back.get());
        QVERIFY(loaded);
        QCOMPARE(loaded->cellAt(1, 2), loaded->cellAt(0, 1));
        QCOMPARE(loaded->listCells().size(), 3);
        // Saving the loaded table again compares everything the saved form holds, beyond the few
        // properties checked above.
        QCOMPARE(WGridTestXml::save(*loaded), first);
    }

    // A merge in a table that lies in no stack is put back in place.
    void mergeOfATableOutsideAStackIsUndoneInPlace()
    {
        WDrawable page;
        WDocumentFrame cell;
        auto* t = new WFrameTable(&page, 3, 3, 100, 50, &cell);
        // Two records are taken before the merge: the saved form to compare with at the end, and
        // the layout state to restore from.
        const QString before = WGridTestXml::save(*t);
        const QString state = t->layoutState();
        const QUuid id = t->guid();
        t->highlightCells(0, 0, 1, 1);
        // Without arguments the merge takes the selected cells, here a block of 2 x 2, so 9 - 4 +
        // 1 = 6 cells are left.
        t->mergeCells();
        QCOMPARE(t->listCells().size(), 6);
        // Restoring works on the same table object: the pointer t stays valid, and parent and id
        // must not change, or whoever holds on to the table would lose it.
        QVERIFY(t->restoreLayoutState(state));
        QCOMPARE(t->parentDrawable(), &page);
        QCOMPARE(t->guid(), id);
        QCOMPARE(t->listCells().size(), 9);
        QCOMPARE(WGridTestXml::save(*t), before);
        // A state of another kind of drawable is refused.
        WDocumentFrame other;
        // The refusal has to come before any cell is touched, which is why the count is checked
        // again afterwards.
        QVERIFY(!t->restoreLayoutState(WGridTestXml::save(other)));
        QCOMPARE(t->listCells().size(), 9);
    }
};

PARLANCE_TEST(tst_WFrameTable)
#include "tst_WFrameTable.moc"
