/*
 * Sends real double-clicks to a stage and reads the outcome from the stack's contents, the links
 * between cells and the undo history. init builds an environment with one stack and a 2 by 2 grid;
 * a test then sets the modes, may press Ctrl, and clicks the centre of a cell. The grid test and
 * the tray test share one data table and check the links three times: after the click, after undo
 * and after redo. The modes and the held modifiers live in program-wide objects, so cleanup resets
 * them before the next row runs.
 */
#include "WTestRegistry.h"

#include "PellixGuiApp.h"
#include "WAbstractEnvironmentFiles.h"
#include "WDrawableStack.h"
#include "WEnvironment.h"
#include "WGrid.h"
#include "WGridCell.h"
#include "WCommandBox.h"
#include "WInputManager.h"
#include "WMainWindowManager.h"
#include "WProgramWindowFixture.h"
#include "WServiceRegistry.h"
#include "WStage.h"
#include "WStageFrame.h"
#include "WTray.h"
#include "WTrayButton.h"
#include "WTrayCell.h"
#include "WUserEventManager.h"

#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QUndoStack>
#include <memory>

// A designer holding Ctrl double-clicks a grid cell of a stage: the user
// event manager puts a new grid into the cell's stack, linked from the
// cell and leading back from its first cell, as one undo step, and goes on
// in text mode. A tray cell gets a new tray the same way, which leads back
// through one button. Without Ctrl, or while the environment is in use,
// nothing is made.
class tst_NewGridFromACell : public QObject
{
    Q_OBJECT

    WProgramWindowFixture m_fixture;
    WEnvironment* m_environment = nullptr;
    WStage* m_stage = nullptr;
    // A QPointer turns null when its object is destroyed, so neither this nor m_grid can dangle if
    // the window or an undo step deletes the widgets.
    QPointer<WDrawableStack> m_stack;
    QPointer<WGrid> m_grid;

private slots:
    void init()
    {
        if (!m_fixture.setUp(QSize(1200, 900)))
            QSKIP("Needs the GUI application object.");
        m_environment = m_fixture.openEnvironment(false);
        QVERIFY(m_environment);
        m_stage = m_environment->addStageWidget(WBorderLayout::South);
        QVERIFY(m_stage);
        QCoreApplication::processEvents();
        m_stack = new WDrawableStack(m_stage->stageFrame());
        m_stack->setGeometry(QRect(20, 10, 300, 120));
        m_stage->stageFrame()->addChildContainer(m_stack);
        WGridCell model;
        m_grid = new WGrid(nullptr, 2, 2, 100, 50, &model);
        m_stack->addDrawable(m_grid);
        QCoreApplication::processEvents();
    }
    void cleanup()
    {
        // The tests send a press of Ctrl and no release. Without this the key could still count as
        // held in the row "designing, no Ctrl", which expects nothing to be made.
        if (WInputManager::mgr())
            WInputManager::mgr()->clearModifiers();
        m_fixture.tearDown();
        if (PellixGuiApp::exists())
            PellixGuiApp::app().setApplicationMode(PellixGuiApp::UseMode);
        if (WUserEventManager::mgr())
            WUserEventManager::mgr()->setInteractMode(WUserEventManager::TextMode);
    }

    // Starting from the row where both conditions hold, the other two rows switch off one
    // condition at a time, so a failure shows which of the two was ignored.
    void ctrlDoubleClick_data()
    {
        QTest::addColumn<bool>("designing");
        QTest::addColumn<bool>("ctrl");
        QTest::addColumn<bool>("made");
        QTest::newRow("designing, Ctrl") << true << true << true;
        QTest::newRow("designing, no Ctrl") << true << false << false;
        QTest::newRow("in use, Ctrl") << false << true << false;
    }
    void ctrlDoubleClick()
    {
        QFETCH(bool, designing);
        QFETCH(bool, ctrl);
        QFETCH(bool, made);
        PellixGuiApp::app().setApplicationMode(designing ? PellixGuiApp::DesignMode : PellixGuiApp::UseMode);
        WUserEventManager* events = WUserEventManager::mgr();
        // The check for TextMode further down proves a change because the test starts in another
        // mode here; cleanup leaves the manager in TextMode.
        events->setInteractMode(WUserEventManager::ArrowMode);
        QUndoStack* history = m_environment->undoStack();
        QVERIFY(history);
        // Setting up the stack and grid may have left steps of its own, so the tests compare
        // against this count and not against zero.
        const int steps = history->count();
        if (ctrl) {
            // Ctrl is given twice: to the input manager as a key press, and to the mouse event as
            // its modifier. That way both places where the state of the key can be read agree.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
            WInputManager::mgr()->processInput(&press);
        }
        // The arguments are row and column, so this is the first cell of the second row. The click
        // is sent to the stage, which means the point has to be in the stage's coordinates.
        const QPoint at = m_grid->cellAt(1, 0)->widgetBounds().center();
        QTest::mouseDClick(m_stage, Qt::LeftButton, ctrl ? Qt::ControlModifier : Qt::NoModifier, at);

        const QList<QPointer<WAbstractStackable>> held = m_stack->stackables();
        QCOMPARE(held.size(), made ? 2 : 1);
        QCOMPARE(held.first().data(), m_grid.data());
        if (!made) {
            QCOMPARE(history->count(), steps);
            return;
        }
        // The new grid is expected after the old one in the stack: the first entry was just
        // compared with m_grid.
        auto* added = qobject_cast<WGrid*>(held.last().data());
        QVERIFY(added);
        QVERIFY(added != m_grid);
        QCOMPARE(events->interactMode(), WUserEventManager::TextMode);
        QCOMPARE(history->count(), steps + 1);
        // The ids are taken before any undo because they outlast the objects. Redo may build the
        // second grid anew, but it has to come back under the same id or the link from the cell
        // would lead nowhere.
        const QUuid first = QUuid(m_grid->stackableId());
        const QUuid second = QUuid(added->stackableId());
        // Looks the grids up in the stack on every call and does not use m_grid or added, which
        // may be gone after an undo. With linked false it expects one grid and a null link target.
        auto checkLinks = [&](bool linked) {
            const QList<QPointer<WAbstractStackable>> now = m_stack->stackables();
            QCOMPARE(now.size(), linked ? 2 : 1);
            auto* from = qobject_cast<WGrid*>(now.first().data());
            QVERIFY(from);
            QCOMPARE(QUuid(from->stackableId()), first);
            QCOMPARE(WProgramWindowFixture::linkTarget(from->cellAt(1, 0)), linked ? second : QUuid());
            // Counts the cells row by row: 1 gives row 0, column 1 and 3 gives row 1, column 1.
            // Number 2 is left out, being row 1, column 0, the cell that was clicked.
            for (int cell : {0, 1, 3})
                QCOMPARE(WProgramWindowFixture::linkTarget(from->cellAt(cell / 2, cell % 2)), QUuid());
            if (linked) {
                auto* to = qobject_cast<WGrid*>(now.last().data());
                QVERIFY(to);
                QCOMPARE(WProgramWindowFixture::linkTarget(to->cellAt(0, 0)), first);
            }
        };
        checkLinks(true);
        history->undo();
        checkLinks(false);
        history->redo();
        checkLinks(true);
    }

    void ctrlDoubleClickOnATrayCell_data() { ctrlDoubleClick_data(); }
    void ctrlDoubleClickOnATrayCell()
    {
        QFETCH(bool, designing);
        QFETCH(bool, ctrl);
        QFETCH(bool, made);
        // This stack starts at x 340, while the one from init ends at 20 + 300 = 320, so the click
        // on the tray cell cannot land on the grid.
        auto* stack = new WDrawableStack(m_stage->stageFrame());
        stack->setGeometry(QRect(340, 10, 300, 120));
        m_stage->stageFrame()->addChildContainer(stack);
        auto* home = new WTray(nullptr);
        stack->addDrawable(home);
        auto* cell = new WTrayCell(home);
        cell->setGeometry(QRect(20, 30, 80, 60));
        home->addChildContainer(cell);
        // Lets queued events run before the cell's bounds are read for the click.
        QCoreApplication::processEvents();

        PellixGuiApp::app().setApplicationMode(designing ? PellixGuiApp::DesignMode : PellixGuiApp::UseMode);
        WUserEventManager::mgr()->setInteractMode(WUserEventManager::ArrowMode);
        QUndoStack* history = m_environment->undoStack();
        QVERIFY(history);
        const int steps = history->count();
        if (ctrl) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
            WInputManager::mgr()->processInput(&press);
        }
        const QPoint at = cell->widgetBounds().center();
        QTest::mouseDClick(m_stage, Qt::LeftButton, ctrl ? Qt::ControlModifier : Qt::NoModifier, at);

        QCOMPARE(stack->stackables().size(), made ? 2 : 1);
        QCOMPARE(stack->stackables().first().data(), home);
        if (!made) {
            QCOMPARE(history->count(), steps);
            QCOMPARE(WProgramWindowFixture::linkTarget(cell), QUuid());
            return;
        }
        QCOMPARE(history->count(), steps + 1);
        // From here on the trays are known by id; home and cell are not used again, since undo may
        // replace them.
        const QUuid homeId = QUuid(home->stackableId());
        const QUuid second = QUuid(stack->stackables().last()->stackableId());
        QVERIFY(second != homeId);
        auto checkLinks = [&](bool linked) {
            const QList<QPointer<WAbstractStackable>> now = stack->stackables();
            QCOMPARE(now.size(), linked ? 2 : 1);
            QCOMPARE(QUuid(now.first()->stackableId()), homeId);
            // Undo and redo put back saved copies of the trays: the cell is
            // found again in the home tray each time.
            auto* from = qobject_cast<WTray*>(now.first().data());
            QVERIFY(from);
            const QList<WTrayCell*> cells = from->findChildren<WTrayCell*>();
            QVERIFY(!cells.isEmpty());
            QCOMPARE(WProgramWindowFixture::linkTarget(cells.first()), linked ? second : QUuid());
            // After an undo the home tray is the sole entry, so last() would return it again and
            // not a second tray.
            if (!linked)
                return;
            auto* to = qobject_cast<WTray*>(now.last().data());
            QVERIFY(to);
            QCOMPARE(QUuid(to->stackableId()), second);
            // The new tray may hold buttons without a link, but one that has a link must lead
            // home, and there must be just one such button. Two buttons with the targets null and
            // homeId add 0 + 1 and pass.
            int back = 0;
            for (WTrayButton* b : to->findChildren<WTrayButton*>()) {
                const QUuid target = WProgramWindowFixture::linkTarget(b);
                QVERIFY2(target.isNull() || target == homeId, "a button of the new tray leads elsewhere");
                back += target == homeId;
            }
            QCOMPARE(back, 1);
        };
        checkLinks(true);
        history->undo();
        checkLinks(false);
        history->redo();
        checkLinks(true);
    }
};

// The class has Q_OBJECT and is defined in a source file, so its moc output has to be included
// after it, as the next line does.
PARLANCE_TEST(tst_NewGridFromACell)
#include "tst_NewGridFromACell.moc"
