/*
 * Checks a table that keeps column widths and row heights beside a map from positions to cells, in
 * which one cell may fill several positions. Resizing, merging and saving are judged by the
 * widths, the number of cells and the cells' rectangles. Mind the argument order when adding
 * tests: setTableListCols() takes the column first, cellAt() the row first.
 */
#include "WTestRegistry.h"
#include "WTestDrawables.h"

#include "WTable.h"
#include "WXmlSerializer.h"

#include <QTest>

namespace {
// A table whose highlighted positions are given.
class WMarkedTable : public WTable
{
public:
    using WTable::WTable;
    QSet<QPair<int, int>> marked;
    bool isHighlightedAt(int c, int r) const override { return marked.contains({c, r}); }
};

// Fills every position of a table with its own cell.
void fill(WTable& t)
{
    for (int c = 0; c < t.columns(); ++c)
        for (int r = 0; r < t.rows(); ++r)
            t.setTableListCols(c, r, new WTestBox(&t));
    t.repositionCells();
}

QString widths(const WTable& t)
{
    QStringList w;
    // number() prints six significant digits, so a tiny floating-point error in a width does not
    // spoil the comparison.
    for (double d : t.colWidths())
        w << QString::number(d);
    return w.join(' ');
}
} // namespace

// The table model: sizes, placing, merging, fitting to a new size, saving.
class tst_WTable : public QObject
{
    Q_OBJECT
private slots:
    void sizedConstructor()
    {
        WTable t(nullptr, 3, 2, 100, 50);
        // Three columns of 100 make 300 and two rows of 50 make 100. The positions exist at once
        // but hold no cells.
        QCOMPARE(t.oldWidth(), 300);
        QCOMPARE(t.oldHeight(), 100);
        QCOMPARE(t.cellAt(1, 2), nullptr);
        QCOMPARE(t.listCells().size(), 0);
    }

    void fitting_data()
    {
        QTest::addColumn<QList<int>>("highlightedColumns");
        QTest::addColumn<QSize>("newSize");
        QTest::addColumn<QString>("expected");
        // Widths 100 100 200, height 100.
        QTest::newRow("band of columns 1 and 2") << QList<int>({1, 2}) << QSize(460, 100) << "100 120 240";
        QTest::newRow("no band: all grow") << QList<int>() << QSize(480, 100) << "120 120 240";
        // The height changes too, so the highlighted band is not favoured and each column grows by
        // 480 / 400 = 1.2.
        QTest::newRow("both directions scale") << QList<int>({1, 2}) << QSize(480, 200) << "120 120 240";
    }
    void fitting()
    {
        QFETCH(QList<int>, highlightedColumns);
        QFETCH(QSize, newSize);
        QFETCH(QString, expected);
        WMarkedTable t(nullptr, 3, 2, QList<double>({100, 100, 200}), QList<double>({50, 50}));
        // 400 is the sum of the widths, so the starting size scales nothing.
        t.setGeometry(0, 0, 400, 100);
        fill(t);
        for (int c : highlightedColumns)
            for (int r = 0; r < 2; ++r)
                t.marked.insert({c, r});
        // With a band and a change of width alone, the highlighted columns share the extra space
        // in proportion to their widths: 60 is split 100 to 200, giving 20 and 40, and column 0
        // stays at 100.
        t.setSize(newSize);
        QCOMPARE(widths(t), expected);
        QCOMPARE(t.oldWidth(), newSize.width());
    }

    void resizeColumnKeepsTheTotal()
    {
        WTable t(nullptr, 2, 1, 100, 50);
        t.setGeometry(0, 0, 200, 50);
        // The right-hand neighbour gives up what the column gains: 100 + 50 and 100 - 50.
        t.resizeColumn(0, 150);
        QCOMPARE(widths(t), QString("150 50"));
        t.resizeColumn(1, 10); // the last column has no neighbour: nothing
        QCOMPARE(widths(t), QString("150 50"));
    }

    void spanningCellIsPlacedOnce()
    {
        WTable t(nullptr, 3, 2, QList<double>({40, 60, 80}), QList<double>({30, 20}));
        auto* wide = new WTestBox(&t);
        t.setTableListCols(1, 0, wide);
        t.setTableListCols(2, 0, wide);
        t.repositionCells();
        QCOMPARE(wide->geometry(), QRect(40, 0, 140, 30));
        int c0, r0, w, h;
        // Asked at the second position of the spanning cell, it still reports the first one,
        // column 1 and row 0, and the full width of 60 + 80.
        t.dealWithDrawableAt(2, 0, c0, r0, w, h);
        QCOMPARE(QList<int>({c0, r0, w, h}), QList<int>({1, 0, 140, 30}));
        QVERIFY(!t.noWiderCellsOnColumn(1));
        QVERIFY(!t.noTallerCellsOnRow(1)); // two empty positions count as the same
    }

    void mergeLeavesNoDeletedCell()
    {
        WTable t(nullptr, 3, 3, 10, 10);
        t.setGeometry(0, 0, 30, 30);
        fill(t);
        const QList<WDrawable*> before = t.listCells();
        t.mergeCells(0, 0, 1, 1);
        // Four cells become one, so three disappear; a cell is listed once however many positions
        // it fills. Only the size of the earlier list is used, since its pointers may no longer be
        // valid.
        QCOMPARE(t.listCells().size(), before.size() - 3);
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r)
                QVERIFY(t.cellAt(r, c)); // no dangling entry
        QCOMPARE(t.cellAt(0, 0)->geometry(), QRect(0, 0, 20, 20));
    }

    void savesDimensionsAndRebuildsTheMap()
    {
        WTable t(nullptr, 3, 2, QList<double>({40, 60, 80}), QList<double>({30, 20}));
        // Matches the sums 40 + 60 + 80 and 30 + 20, so the saved dimensions are the ones given
        // above.
        t.setGeometry(0, 0, 180, 50);
        fill(t);
        WXmlSerializer s;
        t.serialize(s);
        const QString xml = s.toString();
        QCOMPARE(xml.count("<columnDim"), 3);
        QCOMPARE(xml.count("<rowDim"), 2);
        WDrawable holder;
        QList<QPointer<WDrawable>> list;
        WXmlSerializer::deserializeDrawables(xml, list, &holder);
        auto* copy = qobject_cast<WTable*>(list.value(0).data());
        QVERIFY(copy);
        QCOMPARE(copy->columns(), 3);
        QCOMPARE(copy->rows(), 2);
        QCOMPARE(widths(*copy), QString("40 60 80"));
        QCOMPARE(copy->listCells().size(), 6);
        // Column 2 starts at 40 + 60 = 100 and row 1 at 30.
        QCOMPARE(copy->cellAt(1, 2)->geometry(), QRect(100, 30, 80, 20));
    }
};

PARLANCE_TEST(tst_WTable)
#include "tst_WTable.moc"
