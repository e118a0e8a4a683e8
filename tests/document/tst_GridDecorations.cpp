/*
 * Checks the selection frames that decorate() makes for stacks showing a grid or a tray, and for a
 * single tray cell. A typical test builds the drawables, casts the frame to the expected class,
 * then clicks, drags or places it again and looks at its controls. Frame coordinates start one
 * realMargin() outside the decorated drawable, so a point x of the stack is expected at m + x.
 * What the frames ask about their surroundings is answered by WModeServices and, for the home
 * marker, by WHomeEnvironments, which both have to exist before the frame is made.
 */
#include "WTestRegistry.h"
#include "WGridFixture.h"

#include "WCommandBox.h"
#include "WCommandBoxHotspot.h"
#include "WDrawableEnvironments.h"
#include "WHomeGridIndicator.h"
#include "WServiceRegistry.h"
#include "WDrawableStack.h"
#include "WGrid.h"
#include "WGridCell.h"
#include "WGridDecorations.h"
#include "WHorzGridLine.h"
#include "WScanOrderIndicator.h"
#include "WTableResizeCommand.h"
#include "WTray.h"
#include "WTrayCellDecorations.h"
#include "WTrayDecorations.h"
#include "WTrayTextBox.h"
#include "WVertGridLine.h"

#include <QCoreApplication>
#include <QTest>
#include <QUndoStack>

namespace {
// A page holding a stack of 300 x 100 that shows a grid of three columns
// (widths given) and two rows.
struct WStackedGrid {
    // Declared before the page, so the services are registered first and withdrawn last, after the
    // page has been destroyed.
    WModeServices services;
    WDrawable page;
    WDrawableStack* stack = nullptr;
    WGrid* grid = nullptr;
    explicit WStackedGrid(const QList<double>& widths = {100, 100, 100})
    {
        // Makes ownedByEnvironment() answer true for any object, the stack included.
        services.environment = true;
        stack = new WDrawableStack(&page);
        stack->setGeometry(0, 0, 300, 100);
        // A pattern for the grid, gone when this constructor returns. Tests reach the grid's own
        // cells through cellAt().
        WGridCell cell;
        grid = new WGrid(nullptr, 3, 2, widths, {50, 50}, &cell);
        stack->addDrawable(grid);
    }
};
// Environments as far as the home marker asks them: one home stackable.
class WHomeEnvironments : public WDrawableEnvironments
{
public:
    // Registered for the lifetime of the object, so a test has to keep it alive as long as a frame
    // may ask for the home.
    WHomeEnvironments() { WServiceRegistry::provide<WDrawableEnvironments>(this); }
    ~WHomeEnvironments() override { WServiceRegistry::withdraw<WDrawableEnvironments>(this); }
    QObject* owner(const QObject*) const override { return nullptr; }
    bool isEnvironment(const QObject*) const override { return false; }
    bool trackMouse(QObject*, const QPoint&) override { return false; }
    bool childWidgetMouseRelease(QObject*, Qt::MouseButton, const QPoint&) override { return false; }
    QWidget* currentEnvironmentWidget() const override { return nullptr; }
    WDrawable* containerAt(const QPoint&, const QString&, const QString&) override { return nullptr; }
    void registerStack(WDrawableStack*) override {}
    QColor scanIndicatorColor(const QObject*) const override { return QColor(); }
    // Compares addresses and never reads through home. The first check keeps a null stackable from
    // matching while no home is set.
    bool isHomeStackable(const QObject* stackable) const override { return stackable && stackable == home; }
    const QObject* home = nullptr;
};
} // namespace

// The selection frames of stacks showing grids and trays: dividers that
// resize columns and rows, the controls of the cells' command boxes, cell
// selection by clicking, and the scan order numbers of trays.
class tst_GridDecorations : public QObject
{
    Q_OBJECT
private slots:
    void dividersSitOnTheInnerBoundaries()
    {
        WStackedGrid s;
        // The caller owns the frame. Declared after the grid fixture, it is destroyed before the
        // stack it decorates.
        std::unique_ptr<WDecorations> d(s.stack->decorate());
        auto* frame = qobject_cast<WGridDecorations*>(d.get());
        QVERIFY(frame);
        const int m = frame->realMargin();
        // Three columns have two inner boundaries and two rows have one; the outer edges get no
        // divider. A divider is 20 thick and centred on its boundary: the one at x = 100 covers m
        // + 90 to m + 109, both included, and runs along the full height of 100.
        QCOMPARE(frame->columnLines().size(), 2);
        QCOMPARE(frame->rowLines().size(), 1);
        QCOMPARE(frame->columnLines().at(0)->geometry(), QRect(QPoint(m + 90, m), QPoint(m + 109, m + 99)));
        QCOMPARE(frame->rowLines().at(0)->geometry(), QRect(QPoint(m, m + 40), QPoint(m + 299, m + 59)));
    }

    void draggingADividerStopsAtTheNeighboursMinimum()
    {
        WStackedGrid s({100, 50, 150});
        std::unique_ptr<WDecorations> d(s.stack->decorate());
        auto* frame = qobject_cast<WTableDecorations*>(d.get());
        const int m = frame->realMargin();
        // Five to the right of the boundary at 100, still within the divider, which reaches 9
        // beyond it.
        const QPoint press(m + 100 + 5, m + 20);
        QVERIFY(frame->clicked(press, Qt::LeftButton, {}));
        QCOMPARE(frame->draggedColumn(), 0);
        // Moving by 40 would leave the second column 10 wide. It stops at 20, so the first column
        // gets 130 instead of 140 and the two still add up to 150.
        frame->dragged(press + QPoint(40, 0), press, Qt::LeftButton, {});
        QCOMPARE(s.grid->colWidths().value(0), 130.0);
        QCOMPARE(s.grid->colWidths().value(1), 20.0);
    }

    void aDividerDragIsUndoneAtOnce()
    {
        WStackedGrid s;
        QUndoStack undo;
        // Pushing a command on the undo stack also runs it. The second command for the same column
        // merges with the first, so the count stays 1 and a single undo goes back to 100, not to
        // the 110 in between.
        undo.push(new WTableResizeCommand(s.grid, WTableResizeCommand::Column, 0, 110));
        undo.push(new WTableResizeCommand(s.grid, WTableResizeCommand::Column, 0, 130));
        QCOMPARE(undo.count(), 1);
        QCOMPARE(s.grid->colWidths().value(0), 130.0);
        undo.undo();
        QCOMPARE(s.grid->colWidths().value(0), 100.0);
        QCOMPARE(s.grid->colWidths().value(1), 100.0);
    }

    void cellsGetTheControlsOfTheirActions()
    {
        WStackedGrid s;
        // Added before decorate(), so the new frame finds the command when it makes its controls.
        qobject_cast<WGridCell*>(s.grid->cellAt(0, 0))
            ->commandBox()
            ->addCommand(new WLogCommand("send", false, WLogCommand::SendSpecial));
        std::unique_ptr<WDecorations> d(s.stack->decorate());
        auto* frame = qobject_cast<WGridDecorations*>(d.get());
        const int m = frame->realMargin();
        // One hotspot for each of the 3 x 2 cells.
        QCOMPARE(frame->hotspots().size(), 6);
        // Six link anchors and one send indicator.
        QCOMPARE(frame->indicators().size(), 7);
        // The cell starts at m in the frame, and the hotspot lies another m inside it, as a square
        // with side m.
        QCOMPARE(frame->hotspots().first()->geometry(), QRect(2 * m, 2 * m, m, m));
        // The send indicator at the top right, the anchor 1.5 m to its left.
        const QRect send = frame->indicators().at(0)->geometry();
        // The first cell ends at m + 99 in the frame, and the indicator stays m short of that.
        QCOMPARE(send.right(), m + 99 - m);
        QCOMPARE(frame->indicators().at(1)->geometry().left(), send.left() - int(1.5 * m));
    }

    void clicksSelectCells()
    {
        WStackedGrid s;
        std::unique_ptr<WDecorations> d(s.stack->decorate());
        auto* frame = qobject_cast<WGridDecorations*>(d.get());
        const int m = frame->realMargin();
        auto cell = [&](int r, int c) { return qobject_cast<WGridCell*>(s.grid->cellAt(r, c)); };
        // In grid coordinates this is (50, 30), in the cell at row 0, column 0. The second point,
        // (250, 80), is in row 1, column 2.
        const QPoint first(m + 50, m + 30);
        const QPoint second(m + 250, m + 80);
        // The click that made the frame selects nothing.
        QVERIFY(!frame->clicked(first, Qt::LeftButton, {}));
        QVERIFY(!cell(0, 0)->isHighlighted());
        // The frame ignores clicks until pending events have run. Without this call the same click
        // would still select nothing.
        QCoreApplication::processEvents();
        QVERIFY(frame->clicked(first, Qt::LeftButton, {}));
        QVERIFY(cell(0, 0)->isHighlighted());
        // With Ctrl a click toggles one cell and leaves the others: the first adds the second
        // cell, the next takes it away again and the first cell remains.
        QVERIFY(frame->clicked(second, Qt::LeftButton, WDrawable::CtrlPressed));
        QCOMPARE(s.grid->selectedCells().size(), 2);
        QVERIFY(frame->clicked(second, Qt::LeftButton, WDrawable::CtrlPressed));
        QCOMPARE(s.grid->selectedCells().size(), 1);
        // A plain click on a selected cell leaves none selected.
        QVERIFY(frame->clicked(first, Qt::LeftButton, {}));
        QVERIFY(s.grid->selectedCells().isEmpty());
    }

    void trayShowsScanNumbersWhileTheyAreSet()
    {
        WModeServices services;
        services.environment = true;
        WDrawable page;
        auto* stack = new WDrawableStack(&page);
        stack->setGeometry(0, 0, 300, 100);
        auto* tray = new WTray;
        for (int i = 0; i < 3; ++i) {
            auto* cell = new WTrayTextBox;
            // The cells start at 10, 100 and 190, so the third covers 190 to 269 across and 10 to
            // 89 down.
            cell->setGeometry(10 + 90 * i, 10, 80, 80);
            tray->addChildContainer(cell);
        }
        stack->addDrawable(tray);
        std::unique_ptr<WDecorations> d(stack->decorate());
        auto* frame = qobject_cast<WTrayDecorations*>(d.get());
        QVERIFY(frame);
        QVERIFY(frame->scanOrderIndicators().isEmpty());
        tray->setUserDefScanOrderMode(true);
        // Changing the mode on the tray is not enough for the test; the frame is told to follow
        // its drawable again before the numbers are counted.
        frame->lockToDrawable();
        QCOMPARE(frame->scanOrderIndicators().size(), 3);
        const int m = frame->realMargin();
        // The corner lies 0.7 * 12 = 8.4 inside that of the third cell. Cut to whole numbers,
        // 260.6 and 80.6 give m + 260 and m + 80.
        QCOMPARE(frame->scanOrderIndicators().at(2)->geometry().bottomRight(),
                 QPoint(m + int(269 - 0.7 * 12), m + int(89 - 0.7 * 12)));
        // A click on the third cell gives it the first place.
        QVERIFY(frame->clicked(QPoint(m + 200, m + 50), Qt::LeftButton, {}));
        // Places count from 1, so 1 is the first in the scan order.
        QCOMPARE(tray->scanOrderOf(qobject_cast<WGridCell*>(tray->childContainers().at(2).data())), 1);
        tray->setUserDefScanOrderMode(false);
        frame->lockToDrawable();
        QVERIFY(frame->scanOrderIndicators().isEmpty());
    }

    void trayCellControls()
    {
        WModeServices services;
        // Here the tray stands alone without a stack, and the cell itself is decorated, so m is
        // measured from the cell and not from the tray.
        WTray tray;
        tray.setGeometry(0, 0, 300, 200);
        auto* cell = new WTrayTextBox;
        cell->setGeometry(10, 10, 120, 60);
        tray.addChildContainer(cell);
        std::unique_ptr<WDecorations> d(cell->decorate());
        auto* frame = qobject_cast<WTrayCellDecorations*>(d.get());
        QVERIFY(frame);
        const int m = frame->realMargin();
        QVERIFY(frame->hotspot());
        QCOMPARE(frame->cellControls().size(), 1);
        // The cell's right edge is at m + 120 in the frame, so the control starts two margins to
        // the left of it, and one margin below the cell's top.
        QCOMPARE(frame->cellControls().first()->geometry().topLeft(), QPoint(120 - m, 2 * m));
        // A cell too small for the hotspot gets neither it nor controls over it.
        cell->setGeometry(10, 10, 20, 20);
        // The frame is kept and placed again, which has to remove controls it already had.
        frame->lockToDrawable();
        QVERIFY(!frame->hotspot());
        QVERIFY(frame->cellControls().isEmpty());
    }
    // The home grid or tray of an environment carries the home marker in
    // its selection frame, in its bottom-right corner; another home takes
    // it away at the next placement.
    void homeMarkerFollowsTheHomeStackable_data()
    {
        QTest::addColumn<bool>("tray");
        QTest::newRow("grid") << false;
        QTest::newRow("tray") << true;
    }
    void homeMarkerFollowsTheHomeStackable()
    {
        QFETCH(bool, tray);
        WModeServices services;
        services.environment = true;
        // Declared before the page and the frame, so it still answers while those are destroyed.
        WHomeEnvironments environments;
        WDrawable page;
        auto* stack = new WDrawableStack(&page);
        stack->setGeometry(0, 0, 300, 100);
        WDrawable* stackable = nullptr;
        if (tray) {
            stackable = new WTray;
        } else {
            WGridCell cell;
            stackable = new WGrid(nullptr, 3, 2, QList<double>{100, 100, 100}, QList<double>{50, 50}, &cell);
        }
        stack->addDrawable(qobject_cast<WAbstractStackable*>(stackable));
        std::unique_ptr<WDecorations> d(stack->decorate());
        // Asks the frame anew on each call, since placing the controls can create or remove the
        // marker and a kept pointer could dangle. Grid and tray frames share no common accessor
        // here, hence the two casts.
        const auto marker = [&]() -> WHomeGridIndicator* {
            if (auto* g = qobject_cast<WGridDecorations*>(d.get()))
                return g->homeIndicator();
            if (auto* t = qobject_cast<WTrayDecorations*>(d.get()))
                return t->homeIndicator();
            return nullptr;
        };
        // No home is set yet, so the first placement must not make a marker.
        d->positionControls();
        QVERIFY(!marker());

        environments.home = stackable;
        d->positionControls();
        QVERIFY(marker());
        QVERIFY(marker()->visible());
        const int m = d->realMargin();
        // The stackable's rectangle moved into frame coordinates. With 300 x 100 at the origin its
        // right edge is m + 299, and the marker, 3 m wide and high, ends m before that, at 299.
        const QRect h = stackable->geometry().normalized().translated(m, m);
        QCOMPARE(marker()->geometry().size(), QSize(3 * m, 3 * m));
        QCOMPARE(marker()->geometry().bottomRight(), QPoint(h.right() - m, h.bottom() - m));

        // Never shown in the stack; it serves as a different address, so the decorated stackable
        // stops being the home.
        WDrawable other;
        environments.home = &other;
        d->positionControls();
        QVERIFY(!marker());
    }
};

PARLANCE_TEST(tst_GridDecorations)
#include "tst_GridDecorations.moc"
