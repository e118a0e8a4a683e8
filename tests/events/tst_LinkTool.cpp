#include "WTestRegistry.h"

#include "PellixGuiApp.h"
#include "WAbstractEnvironmentFiles.h"
#include "WCommandBox.h"
#include "WDesktopWidget.h"
#include "WDrawableStack.h"
#include "WEnvironment.h"
#include "WGrid.h"
#include "WGridCell.h"
#include "WAbstractInterfacePanels.h"
#include "WInterfaceManager.h"
#include "WLinkCreatorWidget.h"
#include "WMainWindowManager.h"
#include "WProgramWindowFixture.h"
#include "WSelectionManager.h"
#include "WServiceRegistry.h"
#include "WStage.h"
#include "WStageFrame.h"
#include "WUndoManager.h"
#include "WUserEventManager.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>
#include <memory>

namespace {
// Takes a global point and works out the widget's own, so callers can mix points from the stage,
// the document and the viewer. The event is delivered directly and not queued, so its effects can
// be checked as soon as this returns.
void sendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, const QPoint& global)
{
    // A drag holds the button down; after the release none is held.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(widget->mapFromGlobal(global)), QPointF(global), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A grid viewer that lists one stackable over its whole area.
class WViewerListing : public WAbstractInterfacePanels
{
public:
    // The answer for whatever widget and point is asked about; null stands for a place where
    // nothing is listed.
    WAbstractStackable* listed = nullptr;
    // Mutable because the query that counts itself is const.
    mutable int asked = 0;

    QWidget* createPanel(Panel, QMainWindow*) override { return nullptr; }
    QDockWidget* createTabbedDock(QMainWindow*, Qt::Orientation) override { return nullptr; }
    void addToTabbedDock(QDockWidget*, QWidget*) override {}
    void setBrowserStartFolder(QWidget*, const QString&) override {}
    QDialog* createCommandBoxEditor(QWidget*) override { return nullptr; }
    void setCommandBoxTargets(QDialog*, const QList<WCommandBox*>&) override {}
    WAbstractStackable* gridViewerStackableAt(QWidget*, const QPoint&) const override
    {
        ++asked;
        return listed;
    }
};
} // namespace

// The link tool over the program's main window and a real environment:
// a press on a grid cell of a stage starts the link, a drag to another
// grid or tray and the release there makes the cell's link to it, one undo
// step; the tool then ends.
class tst_LinkTool : public QObject
{
    Q_OBJECT

    WProgramWindowFixture m_fixture;
    QMainWindow* m_window = nullptr;
    WMainWindowManager* m_manager = nullptr;
    WEnvironment* m_environment = nullptr;
    WStage* m_stage = nullptr;
    // Each pointer turns null by itself when its grid is destroyed, so cleanup need not reset
    // them.
    QPointer<WGrid> m_grids[2];

    // Goes through the stage to global coordinates, because the events are sent to another widget,
    // the one that covers the window. The layout must have settled before this is called.
    QPoint cellCentre(int grid, int row, int column) const
    {
        WDrawable* cell = m_grids[grid]->cellAt(row, column);
        return m_stage->mapToGlobal(cell->widgetBounds().center());
    }
    // Relies on the grids holding WGridCell objects, as init builds them from such a model; the
    // cast is not checked.
    WCommandBox* boxOf(int grid, int row, int column) const
    {
        return qobject_cast<WGridCell*>(m_grids[grid]->cellAt(row, column))->commandBox();
    }
    // Gives a null id for a box without a link, which the tests compare with QUuid().
    static QUuid linkOf(WCommandBox* box) { return WProgramWindowFixture::linkOf(box); }

private slots:
    void init()
    {
        if (!m_fixture.setUp(QSize(1200, 900)))
            QSKIP("Needs the GUI application object.");
        m_window = m_fixture.window();
        m_manager = m_fixture.manager();
        PellixGuiApp::app().setApplicationMode(PellixGuiApp::DesignMode);
        // Designing with the arrow, where grids and cells can be selected.
        WUserEventManager::mgr()->setInteractMode(WUserEventManager::ArrowMode);
        // Smaller than the workspace, so that there is room beside it.
        m_environment = m_fixture.openEnvironment(false, QRect(0, 0, 900, 700));
        QVERIFY(m_environment);
        m_stage = m_environment->addStageWidget(WBorderLayout::South);
        QVERIFY(m_stage);
        // Lets pending layout and show events run, so that the stage frame has its geometry before
        // the stacks are placed in it.
        QCoreApplication::processEvents();
        WStageFrame* frame = m_stage->stageFrame();
        WGridCell model;
        for (int i = 0; i < 2; ++i) {
            auto* stack = new WDrawableStack(frame);
            // The stacks start at x 20 and x 420 and are 300 wide, which leaves a gap of 100
            // between them, so a point in one grid cannot fall on the other.
            stack->setGeometry(QRect(20 + i * 400, 10, 300, 120));
            frame->addChildContainer(stack);
            m_grids[i] = new WGrid(nullptr, 2, 2, 100, 50, &model);
            stack->addDrawable(m_grids[i]);
            // Links are compared by this id. With a null one, a link to the grid would look the
            // same as no link.
            QVERIFY(!m_grids[i]->stackableId().isNull());
        }
        // The centres of the cells are mapped to global points in the tests, so the new stacks and
        // grids have to be laid out by now.
        QCoreApplication::processEvents();
        QCOMPARE(WEnvironment::current(), m_environment);
    }
    void cleanup()
    {
        // Still active after a test that expects no link, or after one that stopped at a failed
        // check. It is ended while the window it covers still exists.
        if (WInterfaceManager::mgr() && WInterfaceManager::mgr()->linkToolActive())
            WInterfaceManager::mgr()->endLinkTool();
        // Comes before tearDown, while the selected drawables are still there.
        if (WSelectionManager::mgr())
            WSelectionManager::mgr()->deselect(nullptr);
        m_fixture.tearDown();
        m_window = nullptr;
        m_manager = nullptr;
        if (PellixGuiApp::exists())
            PellixGuiApp::app().setApplicationMode(PellixGuiApp::UseMode);
        if (WUserEventManager::mgr())
            WUserEventManager::mgr()->setInteractMode(WUserEventManager::TextMode);
        // Deletions asked for with deleteLater wait for an event loop to pick them up, and none
        // runs between tests. Sending them here keeps leftovers out of the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void drawALink_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // True when the press alone gives the creator a start point, whatever the release does
        // later.
        QTest::addColumn<bool>("started");
        QTest::addColumn<bool>("linked");
        // Whether the tool is active after the last event of the row. A finished link ends it,
        // while a release that links nothing leaves it on for another try.
        QTest::addColumn<bool>("stillInUse");
        QTest::newRow("a cell to another grid") << "cell" << "other grid" << true << true << false;
        QTest::newRow("a cell to another grid's far cell") << "cell" << "other grid, far cell" << true << true
                                                           << false;
        QTest::newRow("a cell to its own grid") << "cell" << "own grid" << true << false << true;
        QTest::newRow("a drag of 20 pixels") << "cell" << "20 pixels on" << true << false << true;
        QTest::newRow("a cell that links already") << "linked cell" << "other grid" << false << false << true;
        QTest::newRow("the document") << "document" << "other grid" << false << false << true;
        // The one row where the tool ends without a link: the press outside the environment
        // already gives it up.
        QTest::newRow("beside the environment") << "beside" << "other grid" << false << false << false;
    }
    void drawALink()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, started);
        QFETCH(bool, linked);
        QFETCH(bool, stillInUse);
        WInterfaceManager* interface = WInterfaceManager::mgr();
        WAbstractEnvironmentFiles* files = WAbstractEnvironmentFiles::current();
        WCommandBox* source = boxOf(0, 0, 0);
        // Stays null except in the row with a linked cell, so the check for an unchanged link
        // works for all rows that must not link.
        QUuid before;
        if (from == QLatin1String("linked cell")) {
            // Linked to the first grid itself: a cell leads to one place.
            std::unique_ptr<QUndoCommand> link(files->createLink(source, m_grids[0]));
            QVERIFY(link);
            // Run directly and not pushed on the undo stack, so preparing the link adds no step.
            // The command is deleted at the end of this block, but the link it made stays in the
            // box.
            link->redo();
            before = linkOf(source);
            QCOMPARE(before, QUuid(m_grids[0]->stackableId()));
        }
        // The environment covers 900 by 700 from the corner of the workspace, so the point 1050,
        // 800 lies outside it in both directions.
        const QPoint start = from == QLatin1String("document")
                                 ? m_environment->documentWidget()->mapToGlobal(QPoint(20, 20))
                             : from == QLatin1String("beside") ? m_manager->mdiArea()->mapToGlobal(QPoint(1050, 800))
                                                               : cellCentre(0, 0, 0);
        // The own grid row ends on a different cell than it starts from. In the short drag 15
        // across and 5 down add up to the 20 pixels of the name.
        const QPoint end = to == QLatin1String("own grid")          ? cellCentre(0, 1, 1)
                           : to == QLatin1String("20 pixels on")    ? start + QPoint(15, 5)
                           : to == QLatin1String("other grid, far cell") ? cellCentre(1, 1, 1)
                                                                          : cellCentre(1, 0, 0);
        QUndoStack* history = m_environment->undoStack();
        QVERIFY(history);
        const int steps = history->count();

        // Set up before the tool begins, so the last entry is the tool's latest report of its
        // state.
        QSignalSpy inUse(interface, &WInterfaceManager::linkToolInUse);
        interface->beginLinkTool();
        // Guarded because the widget goes away once the tool has ended.
        QPointer<WLinkCreatorWidget> creator = interface->linkCreator();
        QVERIFY(creator);
        // Covering the whole window, it can take a press or release over the workspace, a stage or
        // a side panel alike.
        QCOMPARE(creator->geometry(), m_window->rect());
        sendMouse(creator, QEvent::MouseButtonPress, Qt::LeftButton, start);
        QCOMPARE(!creator->startPoint().isNull(), started);
        // The tool has ended with the press, so there is no drag to send and the row finishes
        // here.
        if (from == QLatin1String("beside")) {
            QVERIFY(!interface->linkToolActive());
            QCOMPARE(inUse.last().at(0).toBool(), false);
            QCOMPARE(linkOf(source), QUuid());
            return;
        }
        if (started) {
            // The link starts at the cell's centre, whatever point of it
            // was pressed.
            QCOMPARE(creator->mapToGlobal(creator->startPoint()), cellCentre(0, 0, 0));
            QCOMPARE(creator->sourceDrawable(), m_grids[0]->cellAt(0, 0));
        }
        // Sent even if the press started nothing, which shows that a drag without a start makes no
        // link.
        sendMouse(creator, QEvent::MouseMove, Qt::LeftButton, end);
        sendMouse(creator, QEvent::MouseButtonRelease, Qt::LeftButton, end);

        QCOMPARE(interface->linkToolActive(), stillInUse);
        if (linked) {
            // The link names the grid and not the cell under the release, so the far cell row
            // expects the same id.
            QCOMPARE(linkOf(source), QUuid(m_grids[1]->stackableId()));
            QCOMPARE(history->count(), steps + 1);
            QCOMPARE(inUse.last().at(0).toBool(), false);
            // The cell is what the designer sees selected afterwards, or the
            // nearest thing around it that can be.
            const QList<QPointer<WDrawable>> selected = WSelectionManager::mgr()->selection();
            QCOMPARE(selected.size(), 1);
            WDrawable* holder = selected.first();
            bool around = false;
            // Climbs from the pressed cell through its parents until it meets the selected
            // drawable, and fails if the top is reached first.
            for (WDrawable* d = m_grids[0]->cellAt(0, 0); d && !around; d = d->parentDrawable())
                around = d == holder;
            QVERIFY(around);
            // A single undo must take the link away completely and a single redo bring the same
            // target back, so the drag is one step for the user.
            history->undo();
            QCOMPARE(linkOf(source), QUuid());
            history->redo();
            QCOMPARE(linkOf(source), QUuid(m_grids[1]->stackableId()));
        } else {
            // For the cell that was linked beforehand this is the old target, which the attempt
            // must not replace.
            QCOMPARE(linkOf(source), before);
            QCOMPARE(history->count(), steps);
        }
        // No other cell got a link.
        for (int grid = 0; grid < 2; ++grid)
            for (int cell = 0; cell < 4; ++cell)
                if (grid || cell)
                    QCOMPARE(linkOf(boxOf(grid, cell / 2, cell % 2)), QUuid());
    }

    // A release over the grid viewer, away from the stages, links to the
    // grid the viewer lists there; a viewer listing nothing or the cell's
    // own grid, or a release beside the viewer, links nothing and leaves
    // the tool in use.
    void dropOnTheGridViewer_data()
    {
        QTest::addColumn<QString>("listing");
        QTest::addColumn<bool>("onViewer");
        QTest::addColumn<bool>("linked");
        QTest::newRow("a listed grid") << "other grid" << true << true;
        QTest::newRow("nothing listed") << "nothing" << true << false;
        QTest::newRow("the cell's own grid listed") << "own grid" << true << false;
        QTest::newRow("beside the viewer") << "other grid" << false << false;
    }
    void dropOnTheGridViewer()
    {
        QFETCH(QString, listing);
        QFETCH(bool, onViewer);
        QFETCH(bool, linked);
        WInterfaceManager* interface = WInterfaceManager::mgr();
        WAbstractInterfacePanels* program = WAbstractInterfacePanels::current();
        WViewerListing panels;
        panels.listed = listing == QLatin1String("other grid") ? m_grids[1].data()
                        : listing == QLatin1String("own grid") ? m_grids[0].data()
                                                               : nullptr;
        WServiceRegistry::provide<WAbstractInterfacePanels>(&panels);
        auto* viewer = new QWidget(m_window);
        // Placed at x 1000 in a window 1200 wide, beyond the 900 that the environment takes up.
        // The window is its parent and deletes it.
        viewer->setGeometry(1000, 100, 150, 300);
        viewer->show();
        QPointer<QWidget> previous = interface->gridViewer();
        interface->setGridViewer(viewer);
        auto restore = qScopeGuard([&] {
            interface->setGridViewer(previous);
            WServiceRegistry::withdraw<WAbstractInterfacePanels>(&panels);
            if (program)
                WServiceRegistry::provide<WAbstractInterfacePanels>(program);
        });
        WCommandBox* source = boxOf(0, 0, 0);
        QUndoStack* history = m_environment->undoStack();
        const int steps = history->count();

        interface->beginLinkTool();
        QPointer<WLinkCreatorWidget> creator = interface->linkCreator();
        QVERIFY(creator);
        // The viewer is 150 by 300, so 75, 150 is its middle, and 75, 400 lies 100 below its lower
        // edge.
        const QPoint end = viewer->mapToGlobal(onViewer ? QPoint(75, 150) : QPoint(75, 400));
        sendMouse(creator, QEvent::MouseButtonPress, Qt::LeftButton, cellCentre(0, 0, 0));
        QVERIFY(!creator->startPoint().isNull());
        sendMouse(creator, QEvent::MouseMove, Qt::LeftButton, end);
        sendMouse(creator, QEvent::MouseButtonRelease, Qt::LeftButton, end);

        // Asks for more than zero and not for a fixed number, so it does not matter how often the
        // drag queries the viewer. Beside the viewer it must not be asked at all.
        QCOMPARE(panels.asked > 0, onViewer);
        QCOMPARE(interface->linkToolActive(), !linked);
        QCOMPARE(linkOf(source), linked ? QUuid(m_grids[1]->stackableId()) : QUuid());
        // A drop that links nothing must not leave an empty step in the history.
        QCOMPARE(history->count(), steps + (linked ? 1 : 0));
        if (linked) {
            history->undo();
            QCOMPARE(linkOf(source), QUuid());
            history->redo();
            QCOMPARE(linkOf(source), QUuid(m_grids[1]->stackableId()));
        }
    }

    // Escape and the right button give the tool up; a new start works.
    void abortAndStartAgain()
    {
        WInterfaceManager* interface = WInterfaceManager::mgr();
        interface->beginLinkTool();
        QPointer<WLinkCreatorWidget> creator = interface->linkCreator();
        QVERIFY(creator);
        // Starts a link first, so that Escape has to break off a drag that is under way.
        sendMouse(creator, QEvent::MouseButtonPress, Qt::LeftButton, cellCentre(0, 0, 0));
        QTest::keyClick(creator, Qt::Key_Escape);
        QVERIFY(!interface->linkToolActive());
        // The tool is already inactive here, but its widget is only due for deletion. The posted
        // deletion has to be sent before the pointer can turn null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(creator.isNull());

        interface->beginLinkTool();
        creator = interface->linkCreator();
        QVERIFY(creator);
        // The release alone is sent, without a press before it, and must be enough to end the
        // tool.
        sendMouse(creator, QEvent::MouseButtonRelease, Qt::RightButton, cellCentre(0, 0, 0));
        QVERIFY(!interface->linkToolActive());
        // Neither way of giving up may leave a link on the cell that was pressed.
        QCOMPARE(linkOf(boxOf(0, 0, 0)), QUuid());
    }
};

PARLANCE_TEST(tst_LinkTool)
#include "tst_LinkTool.moc"
