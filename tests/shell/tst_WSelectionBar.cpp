/*
 * Checks how a bar sizes and places the tool buttons handed to it. The tests build a fixture, give
 * the bar a size and, where it matters, a layout kind, and call updateContents, which sets the
 * buttons' minimum sizes and puts them in the layout. They then read back sizes, grid cells or
 * counts. The fixture owns the buttons throughout, so taking one out of the bar does not delete
 * it.
 */
#include "WTestRegistry.h"

#include "WSelectionBar.h"
#include "WToolButton.h"

#include <QGridLayout>
#include <QTest>

#include <memory>
#include <vector>

namespace {
struct BarFixture {
    explicit BarFixture(int n)
    {
        for (int i = 0; i < n; ++i) {
            buttons.push_back(std::make_unique<WToolButton>());
            bar.addButton(buttons.back().get());
        }
    }
    // Members are destroyed in reverse order, so the buttons go before the bar. Once laid out they
    // are children of the bar; a bar destroyed first would delete them and leave the unique_ptrs
    // to delete them again.
    WSelectionBar bar;
    std::vector<std::unique_ptr<WToolButton>> buttons;
};
} // namespace

// Sizing and placing a bar's tool buttons so that they fill it.
class tst_WSelectionBar : public QObject
{
    Q_OBJECT
private slots:
    void buttonSizes_data()
    {
        QTest::addColumn<int>("type"); // 1 row, 2 column, 3 grid by columns, 5 grid by rows
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QSize>("bar");
        QTest::addColumn<QSize>("button");
        // The sizes agree with a margin of 5 at each edge and gaps of 10: three buttons in 100 get
        // (100 - 10 - 20) / 3 = 23, and the height is 50 - 10 = 40.
        QTest::newRow("row of three") << 1 << 0 << 3 << QSize(100, 50) << QSize(23, 40);
        QTest::newRow("column of four") << 2 << 0 << 4 << QSize(100, 200) << QSize(90, 40);
        QTest::newRow("grid of two columns") << 3 << 2 << 4 << QSize(500, 100) << QSize(240, 40);
        QTest::newRow("fewer buttons than columns widen") << 3 << 4 << 2 << QSize(500, 100) << QSize(240, 90);
        QTest::newRow("grid of two rows") << 5 << 2 << 3 << QSize(300, 100) << QSize(140, 40);
        // Margins and gaps alone would take 40 of the 20 available, so the size stops at zero
        // instead of going negative.
        QTest::newRow("too small stays at nothing") << 1 << 0 << 4 << QSize(20, 5) << QSize(0, 0);
    }
    void buttonSizes()
    {
        QFETCH(int, type);
        QFETCH(int, limit);
        QFETCH(int, buttons);
        QFETCH(QSize, bar);
        QFETCH(QSize, button);
        BarFixture f(buttons);
        f.bar.setWidth(bar.width());
        f.bar.setHeight(bar.height());
        if (type == 2)
            f.bar.setLayOut(WSelectionBar::VerticalLayOut);
        else if (type == 3)
            f.bar.setGridLayOutMaxCol(limit);
        else if (type == 5)
            f.bar.setGridLayOutMaxRow(limit);
        f.bar.updateContents();
        for (const auto& b : f.buttons)
            QCOMPARE(b->minimumSize(), button);
    }

    void gridPlacesRowByRowOrColumnByColumn()
    {
        BarFixture f(4);
        f.bar.setWidth(500);
        f.bar.setHeight(100);
        f.bar.setGridLayOutMaxCol(2);
        f.bar.updateContents();
        auto* grid = qobject_cast<QGridLayout*>(f.bar.layout());
        QVERIFY(grid);
        QCOMPARE(grid->itemAtPosition(0, 1)->widget(), f.buttons[1].get());
        QCOMPARE(grid->itemAtPosition(1, 0)->widget(), f.buttons[2].get());
        f.bar.setGridLayOutMaxRow(2);
        // The setter has laid the buttons out again without updateContents, so the layout is
        // fetched anew. With a row limit the buttons run down the columns: button 1 goes to row 1,
        // column 0.
        grid = qobject_cast<QGridLayout*>(f.bar.layout());
        QCOMPARE(grid->itemAtPosition(1, 0)->widget(), f.buttons[1].get());
        QCOMPARE(grid->itemAtPosition(0, 1)->widget(), f.buttons[2].get());
        // No maximum means one.
        f.bar.setGridLayOutMaxCol(0);
        QCOMPARE(f.bar.gridLayOutMaxCol(), 1);
        QCOMPARE(f.bar.gridLayOutMaxRow(), 0);
    }

    void buttonsComeAndGo()
    {
        BarFixture f(3);
        QLayout* before = f.bar.layout();
        WSelectionBar empty;
        QLayout* emptyLayout = empty.layout();
        empty.updateContents();
        QCOMPARE(empty.layout(), emptyLayout);
        QVERIFY(!f.bar.removeButton(3));
        QVERIFY(!f.bar.removeButton(-1));
        // Removal hands the pointer back, and later buttons move down one: button 2 is now found
        // at index 1.
        QCOMPARE(f.bar.removeButton(1), f.buttons[1].get());
        QCOMPARE(f.bar.totalButton(), 2);
        QCOMPARE(f.bar.button(1), f.buttons[2].get());
        QVERIFY(!f.bar.button(2));
        // A button deleted elsewhere is dropped when the bar lays out.
        f.buttons[2].reset();
        f.bar.setWidth(100);
        f.bar.setHeight(40);
        f.bar.updateContents();
        QCOMPARE(f.bar.totalButton(), 1);
        QVERIFY(f.bar.layout() != before);
        f.bar.setTextScaling(true);
        QVERIFY(f.buttons[0]->textScaling());
        f.bar.clear();
        QCOMPARE(f.bar.totalButton(), 0);
    }
};

PARLANCE_TEST(tst_WSelectionBar)
#include "tst_WSelectionBar.moc"
