/*
 * Builds grids of nine cells named a to i and compares scan orders, selections, sizes and saved
 * forms with short expected values. makeGrid gives each cell its own name as text, and a cell
 * without text is not scanned, so clearing a text takes its letter out of the expected order.
 * Tests that call makeGrid create a WFakeTextEngine first, as the cells' fake subdocuments are
 * written to right away. Row and column sizes are tested inside a stack, with which a grid has to
 * share its room, while most other tests use a loose grid.
 */
#include "WTestRegistry.h"
#include "WGridFixture.h"

#include "WCommandBox.h"
#include "WDrawableStack.h"
#include "WGrid.h"
#include "WGridCell.h"
#include "WHorzGridLine.h"
#include "WXmlSerializer.h"

#include <QTest>

namespace {
// A 3 x 3 grid of cells named a..i whose text is their name.
std::unique_ptr<WGrid> makeGrid(QObject* parent = nullptr)
{
    WGridCell cell(QRect(0, 0, 100, 50), nullptr, true);
    auto grid = std::unique_ptr<WGrid>(new WGrid(parent, 3, 3, 100, 50, &cell));
    char name = 'a';
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            // Both casts are used without a check: the cells must be grid cells and their texts
            // must come from the fake engine, or this would go through a null pointer.
            auto* gc = qobject_cast<WGridCell*>(grid->cellAt(r, c));
            gc->setObjectName(QString(QChar(name++)));
            qobject_cast<WFakeSubdocument*>(gc->subdocument())->text = gc->objectName();
        }
    }
    return grid;
}

QString names(const QList<WGridCell*>& cells)
{
    QString s;
    for (WGridCell* c : cells)
        s += c->objectName();
    return s;
}

// A bar separates the groups, so an empty group would show as two bars in a row or a bar at an
// end.
QString names(const QList<QList<WGridCell*>>& groups)
{
    QStringList s;
    for (const QList<WGridCell*>& g : groups)
        s << names(g);
    return s.join('|');
}

// A scanner made by the environments' builder: it keeps the scan order
// of its grid's mode.
class WOrderScanner : public QObject
{
public:
    // Filled once, when the scanner is built. It does not follow later changes, so an up-to-date
    // order proves that a new scanner was made.
    QString order;
};
} // namespace

// Grids: the scan orders of their cells, room made in their stack when
// rows and columns come and go, the scanner kept up to date, saved form.
class tst_WGrid : public QObject
{
    Q_OBJECT
private slots:
    // merges: blocks "c1 r1 c2 r2" merged; empty: cells whose text is
    // taken away (so they are not scannable).
    void scanOrders_data()
    {
        QTest::addColumn<QStringList>("merges");
        QTest::addColumn<QString>("empty");
        QTest::addColumn<QString>("horizontal");
        QTest::addColumn<QString>("vertical");
        QTest::addColumn<QString>("rowCol");
        QTest::addColumn<QString>("colRow");
        QTest::newRow("plain") << QStringList{} << "" << "abcdefghi" << "adgbehcfi" << "abc|def|ghi"
                               << "adg|beh|cfi";
        // The merge swallows b, and a must be scanned once although it lies in two columns. It
        // counts for the first, which leaves only e and h in the second group of colRow.
        QTest::newRow("merged across the first two columns of the first row")
            << QStringList{"0 0 1 0"} << "" << "acdefghi" << "adgehcfi" << "ac|def|ghi" << "adg|eh|cfi";
        QTest::newRow("merged across two rows") << QStringList{"0 0 0 1"} << "" << "abcefghi" << "agbehcfi"
                                                << "abc|ef|ghi" << "ag|beh|cfi";
        // A row without scannable cells gives no group at all, so rowCol has two groups and not an
        // empty one in the middle.
        QTest::newRow("a row with nothing to scan") << QStringList{} << "def" << "abcghi" << "agbhci" << "abc|ghi"
                                                    << "ag|bh|ci";
        QTest::newRow("nothing to scan") << QStringList{} << "abcdefghi" << "" << "" << "" << "";
    }
    void scanOrders()
    {
        QFETCH(QStringList, merges);
        QFETCH(QString, empty);
        WFakeTextEngine engine;
        auto grid = makeGrid();
        for (const QString& m : merges) {
            const QStringList n = m.split(' ');
            grid->mergeCells(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt());
        }
        // Each name is a single letter, so contains() tests whether it is listed. An empty name
        // would be found in any string, so this needs all cells to be named.
        for (WGridCell* c : grid->gridCells()) {
            if (empty.contains(c->objectName()))
                qobject_cast<WFakeSubdocument*>(c->subdocument())->text.clear();
        }
        QList<WGridCell*> cells;
        grid->scanHorizontal(cells);
        QTEST(names(cells), "horizontal");
        // The list still holds the horizontal order. Each scan has to clear what it is given, or
        // the letters would appear twice; the groups below are reused in the same way.
        grid->scanVertical(cells);
        QTEST(names(cells), "vertical");
        QList<QList<WGridCell*>> groups;
        grid->scanRowCol(groups);
        QTEST(names(groups), "rowCol");
        grid->scanColRow(groups);
        QTEST(names(groups), "colRow");
    }

    void scannerFollowsTheLayout()
    {
        WFakeTextEngine engine;
        // The builder refers to both of these locals, so changing mode later changes what the next
        // call returns.
        int built = 0;
        QString mode = "horizontal";
        WGrid::setScannerBuilder([&](WGrid* g) -> QObject* {
            ++built;
            if (mode.isEmpty())
                return nullptr;
            auto* s = new WOrderScanner;
            QList<WGridCell*> cells;
            g->scanHorizontal(cells);
            s->order = names(cells);
            return s;
        });
        auto grid = makeGrid();
        // The constructor builds the scanner, and only once for the whole grid. The cells get
        // their names and texts afterwards, so the order of this first scanner is not worth
        // comparing.
        QCOMPARE(built, 1);
        // A QPointer turns null when its object is destroyed, which is how the test sees that the
        // old scanner is deleted and not just replaced.
        QPointer<QObject> first = grid->currentScanner();
        QVERIFY(first);
        // A merge rebuilds it, and the old one goes.
        grid->mergeCells(0, 0, 1, 0);
        QVERIFY(!first);
        // WOrderScanner has no Q_OBJECT macro, so qobject_cast cannot be used on it.
        QCOMPARE(static_cast<WOrderScanner*>(grid->currentScanner())->order, QString("acdefghi"));
        // A mode without scanning keeps the scanner it has.
        mode.clear();
        QObject* kept = grid->currentScanner();
        grid->createSwitchScanner();
        QCOMPARE(grid->currentScanner(), kept);
        // The builder is static and refers to locals of this test, so it must be removed before
        // they go; a grid made later would call it.
        WGrid::setScannerBuilder(nullptr);
    }

    void containerAspects()
    {
        WDrawableStack stack;
        WGridCell cell;
        // Two columns and three rows. The heights of 10.6 count as 10 each in the grid's own
        // height, which makes it 30.
        auto* grid = new WGrid(&stack, 2, 3, {50.0, 50.0}, {10.6, 10.6, 10.6}, &cell);
        // The aspect is the present size divided by the size after the change: 30 / 40 for one
        // more row of the same height, on either side.
        QCOMPARE(grid->getContainerAspectRow(1, true), 0.75);
        QCOMPARE(grid->getContainerAspectRow(1, false), 0.75);
        // The 19 agrees with 30 less the full 10.6, which is 19.4, cut to a whole number.
        QCOMPARE(grid->getContainerAspectDeleteRow(0), 30.0 / 19.0);
        QCOMPARE(grid->getContainerAspectCol(0, true), 100.0 / 150.0);
        QCOMPARE(grid->getContainerAspectDeleteCol(1), 2.0);
        // A grid outside a stack has no container to share room with, so each aspect is 1.
        WGrid loose(nullptr, 2, 3, {50.0, 50.0}, {10.6, 10.6, 10.6}, &cell);
        QCOMPARE(loose.getContainerAspectRow(1, true), 1.0);
        QCOMPARE(loose.getContainerAspectDeleteCol(1), 1.0);
    }

    void aNewRowMakesRoomInTheStack()
    {
        WFakeTextEngine engine;
        WModeServices services;
        WDrawableStack stack;
        stack.setGeometry(QRect(0, 0, 300, 150));
        WGridCell cell(QRect(0, 0, 100, 50), nullptr, true);
        auto* grid = new WGrid(&stack, 3, 3, 100, 50, &cell);
        // The factor is 150 / 200 = 0.75, so each old row of 50 becomes 37.5, rounded to 38. The
        // new row gets 150 - 3 * 38 = 36, which keeps the sum exact.
        grid->insertRow(1, true, nullptr);
        // The old rows give up a quarter each; the new one takes the rest.
        QCOMPARE(grid->rowHeights(), QList<double>({38, 36, 38, 38}));
        QCOMPARE(grid->geometry(), QRect(0, 0, 300, 150));
        // Deleting the new row gives its room back, and the three rows return to 50 without a
        // rounding error left behind.
        QVERIFY(grid->deleteRow(1));
        QCOMPARE(grid->rowHeights(), QList<double>({50, 50, 50}));
    }

    void selectionStoredAndRestored()
    {
        WFakeTextEngine engine;
        auto grid = makeGrid();
        grid->highlightCells(0, 0, 1, 0);
        grid->storeSelectedCells();
        grid->clearCellSelection();
        // Another cell is selected in between, so restoring has to drop i as well as bring back a
        // and b.
        grid->highlightCells(2, 2, 2, 2);
        grid->restoreSelectedCells();
        QStringList selected;
        for (WDrawable* d : grid->selectedCells())
            selected << d->objectName();
        QCOMPARE(selected, QStringList({"a", "b"}));
    }

    void defaultsReachEveryCellsText()
    {
        WFakeTextEngine engine;
        auto grid = makeGrid();
        // The flags are told apart only by their position, so an exchanged pair would compile. The
        // checks below pin down the tone, the line colour, seePlurals as false and seeDims as
        // true.
        grid->updateDefaultsForDocs(false, true, false, true, 3, QColor(1, 2, 3), false, true, false);
        for (WGridCell* c : grid->gridCells()) {
            WAbstractSubdocument* t = c->subdocument();
            QCOMPARE(t->seePlurals(), false);
            QCOMPARE(t->skinTone(), 3);
            QCOMPARE(t->symbolLineColour(), QColor(1, 2, 3));
            QCOMPARE(t->seeDims(), true);
            QVERIFY(!t->acceptTabs());
        }
    }

    void tabWithoutTextToGoToLeavesTheCursor()
    {
        WFakeTextEngine engine;
        WModeServices services;
        auto grid = makeGrid();
        // The cursor stands in the last cell, so there is none after it to go to.
        auto* last = qobject_cast<WGridCell*>(grid->cellAt(2, 2));
        services.cursorAt = last->subdocument();
        // A clickedChar of -1 means that no text was given the cursor; the step must not wrap
        // round to a.
        grid->focusNextCell();
        for (WGridCell* c : grid->gridCells())
            QCOMPARE(qobject_cast<WFakeSubdocument*>(c->subdocument())->clickedChar, -1);
        // A grid without any cells must take the call too, without looking for a first cell.
        WGrid empty;
        empty.focusNextCell();
    }

    void clicksOnlyInObjectMode()
    {
        WModeServices services;
        services.interact = 1;
        WGridCell cell;
        WGrid grid(nullptr, 1, 1, 10, 10, &cell);
        QVERIFY(!grid.clicked(QPoint(1, 1), Qt::LeftButton, {}));
    }

    void savedFormRoundTrips()
    {
        WFakeTextEngine engine;
        auto grid = makeGrid();
        grid->setDisplayName("Home");
        // The merge joins e, f, h and i, so six cells are saved.
        grid->mergeCells(1, 1, 2, 2);
        auto* a = qobject_cast<WGridCell*>(grid->cellAt(0, 0));
        // The command and the action after selecting belong to the cell, so this checks that cells
        // save more than their position and text.
        a->commandBox()->addCommand(new WLogCommand("go", false, WLogCommand::GotoSpecial));
        a->setActionAfterSelect(WGridCell::MoveToStart);
        const QString first = WGridTestXml::save(*grid);
        // The original is gone before loading, so what comes back can only stem from the saved
        // text.
        grid.reset();
        bool ok = false;
        std::unique_ptr<WDrawable> back(WGridTestXml::load(first, &ok));
        QVERIFY(ok);
        auto* loaded = qobject_cast<WGrid*>(back.get());
        QVERIFY(loaded);
        QCOMPARE(loaded->displayName(), QString("Home"));
        QCOMPARE(loaded->listCells().size(), 6);
        auto* la = qobject_cast<WGridCell*>(loaded->cellAt(0, 0));
        QVERIFY(la->hasGotoCommand());
        QCOMPARE(la->getActionAfterSelect(), WGridCell::MoveToStart);
        QCOMPARE(qobject_cast<WFakeSubdocument*>(la->subdocument())->text, QString("a"));
        QCOMPARE(WGridTestXml::save(*loaded), first);
    }

    void copyIsAWholeGrid()
    {
        WFakeTextEngine engine;
        auto grid = makeGrid();
        // a now covers d as well, which leaves eight cells. The copy must keep this span, so its
        // first two rows share one cell.
        grid->mergeCells(0, 0, 0, 1);
        WGrid copy;
        copy.assignFrom(grid.get());
        QCOMPARE(copy.rows(), 3);
        QCOMPARE(copy.listCells().size(), 8);
        QCOMPARE(copy.cellAt(0, 0), copy.cellAt(1, 0));
        // The cells must be the copy's own; sharing them would let a change in one grid show up in
        // the other.
        QVERIFY(copy.cellAt(0, 0) != grid->cellAt(0, 0));
        QVERIFY(qobject_cast<WGridCell*>(copy.cellAt(0, 0))->commandBox());
    }

    void horizontalGridLine()
    {
        WHorzGridLine line(nullptr, QColor(0, 255, 0, 0));
        line.setLineHeight(20);
        line.setLineWidth(300);
        QCOMPARE(line.mouseCursor(QPoint()).shape(), Qt::SplitVCursor);
        // The line shows a cursor for moving it but does not take the click itself.
        QVERIFY(!line.clicked(QPoint(), Qt::LeftButton, {}));
        const QString xml = WGridTestXml::save(line);
        bool ok = false;
        std::unique_ptr<WDrawable> back(WGridTestXml::load(xml, &ok));
        QVERIFY(ok);
        QCOMPARE(qobject_cast<WHorzGridLine*>(back.get())->lineWidth(), 300);
        QCOMPARE(qobject_cast<WHorzGridLine*>(back.get())->lineHeight(), 20);
        QString noHeight = xml;
        // Removes the whole height element. Loading must still succeed, so the height may be
        // absent from a saved line.
        noHeight.remove(QRegularExpression("<Height>[^<]*</Height>"));
        // Resetting deletes the first loaded line before back takes over the new one.
        back.reset(WGridTestXml::load(noHeight, &ok));
        QVERIFY(ok);
    }
};

PARLANCE_TEST(tst_WGrid)
#include "tst_WGrid.moc"
