/*
 * Drives the two stage edit modes by sending mouse positions and releases straight to a
 * WEnvironment, then checks the stages present, the mode left behind and the undo stack. Each test
 * sets up the services, then a registered window manager, then the environment, and makes the
 * environment current before it sets a mode. Tracking the mouse over an edge puts up a marker
 * reached through a static call, and the release that follows turns the marked position into a
 * stage.
 */
#include "WTestRegistry.h"
#include "WEnvironmentTestSupport.h"

#include "WEnvironment.h"
#include "WMainWindowManager.h"
#include "WServiceRegistry.h"
#include "WStage.h"
#include "WStageMarker.h"

#include <QMainWindow>
#include <QTest>
#include <QUndoStack>

#include <memory>

namespace {
// A main window manager in the service registry for the length of a test.
struct Windows {
    // The manager is built on the address of window, so window must stay declared first: members
    // are constructed in declaration order and destroyed in reverse. The destructor body runs
    // before either member goes, so the manager is withdrawn while it is still alive.
    Windows() : manager(&window, nullptr) { WServiceRegistry::provide<WMainWindowManager>(&manager); }
    ~Windows() { WServiceRegistry::withdraw<WMainWindowManager>(&manager); }
    QMainWindow window;
    WMainWindowManager manager;
};
} // namespace

// Adding and removing stages with the mouse in the stage edit modes.
class tst_StageEditing : public QObject
{
    Q_OBJECT
private slots:
    void addStageWithTheMouse_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("position");
        // The environment is 1000 by 700, so (500, 690) lies 10 pixels above the bottom and midway
        // between the sides, which selects South. Center in the last row stands for no stage at
        // all.
        QTest::newRow("bottom edge") << QPoint(500, 690) << int(WBorderLayout::South);
        QTest::newRow("left edge") << QPoint(10, 350) << int(WBorderLayout::West);
        QTest::newRow("top edge") << QPoint(500, 8) << int(WBorderLayout::North);
        QTest::newRow("middle: none") << QPoint(500, 350) << int(WBorderLayout::Center);
    }
    void addStageWithTheMouse()
    {
        QFETCH(QPoint, at);
        QFETCH(int, position);
        WStageTestServices services;
        Windows windows;
        auto e = std::make_unique<WEnvironment>(false);
        e->resize(1000, 700);
        e->show();
        QCoreApplication::processEvents();
        e->setCurrent();
        windows.manager.setEditMode(WMainWindowManager::AddStage);
        QCOMPARE(windows.manager.editMode(), WMainWindowManager::AddStage);
        // Tracking and releasing both take global coordinates, while the rows give points inside
        // the environment.
        const QPoint global = e->mapToGlobal(at);
        QVERIFY(e->trackMouse(global));
        WStageMarker* marker = WEnvironment::stageMarker();
        QCOMPARE(marker != nullptr, position != int(WBorderLayout::Center));
        if (marker)
            QCOMPARE(int(marker->position()), position);
        // A release with no marker shown is not the environment's.
        QCOMPARE(e->childWidgetMouseRelease(Qt::LeftButton, global), marker != nullptr);
        // With no marker the release is refused and changes nothing: no stage appears and AddStage
        // stays on. A successful add ends the mode, so one click adds one stage.
        if (position == int(WBorderLayout::Center)) {
            QVERIFY(e->stagePositions().isEmpty());
            QCOMPARE(windows.manager.editMode(), WMainWindowManager::AddStage);
            return;
        }
        QCOMPARE(e->stagePositions(), QList<WBorderLayout::Position>{WBorderLayout::Position(position)});
        QCOMPARE(windows.manager.editMode(), WMainWindowManager::NoEdit);
        // An undoable step.
        e->undoStack()->undo();
        QVERIFY(e->stagePositions().isEmpty());
    }

    void removeStageWithTheMouse()
    {
        WStageTestServices services;
        Windows windows;
        auto e = std::make_unique<WEnvironment>(false);
        e->resize(1000, 700);
        WStage* south = e->addStageWidget(WBorderLayout::South);
        e->show();
        QCoreApplication::processEvents();
        e->setCurrent();
        windows.manager.setEditMode(WMainWindowManager::RemoveStage);
        // The point comes from the stage's own rectangle, so it hits the stage whatever height the
        // layout gave it. Events are processed earlier so that this layout has taken place.
        const QPoint global = south->mapToGlobal(south->rect().center());
        QVERIFY(e->childWidgetMouseRelease(Qt::LeftButton, global));
        QVERIFY(e->stagePositions().isEmpty());
        QCOMPARE(windows.manager.editMode(), WMainWindowManager::NoEdit);
        e->undoStack()->undo();
        // The restored stage is looked up by its position; the pointer south is not used again
        // after the removal.
        QVERIFY(e->stage(WBorderLayout::South));
    }

    void rightButtonLeavesTheMode()
    {
        WStageTestServices services;
        Windows windows;
        auto e = std::make_unique<WEnvironment>(false);
        e->resize(1000, 700);
        e->show();
        e->setCurrent();
        windows.manager.setEditMode(WMainWindowManager::AddStage);
        // A left release near this edge is what adds a South stage in the first test. Here the
        // button alone decides: the release is taken, but it only ends the mode.
        QVERIFY(e->childWidgetMouseRelease(Qt::RightButton, e->mapToGlobal(QPoint(500, 690))));
        QCOMPARE(windows.manager.editMode(), WMainWindowManager::NoEdit);
        // The mode is already NoEdit, so the same release is no longer the environment's to
        // handle.
        QVERIFY(!e->childWidgetMouseRelease(Qt::RightButton, e->mapToGlobal(QPoint(500, 690))));
    }
};

PARLANCE_TEST(tst_StageEditing)
#include "tst_StageEditing.moc"
