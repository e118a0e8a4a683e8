#include "WTestRegistry.h"
#include "WEnvironmentTestSupport.h"

#include "WCmdAddStage.h"
#include "WCmdDeleteStage.h"
#include "WCmdResizeStage.h"
#include "WDrawableStack.h"
#include "WEnvironment.h"
#include "WStackStore.h"
#include "WStage.h"
#include "WStageFrame.h"

#include <QTest>
#include <QUndoStack>

#include <memory>

namespace {
std::unique_ptr<WEnvironment> shown()
{
    auto e = std::make_unique<WEnvironment>(false);
    e->resize(1000, 700);
    e->show();
    QCoreApplication::processEvents();
    return e;
}
} // namespace

// Stages added, deleted and resized as undoable steps.
class tst_StageCommands : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { WTestStackable::registerClass(); }

    void addAndUndo()
    {
        WStageTestServices services;
        auto e = shown();
        QUndoStack stack;
        stack.push(new nsCmdContainer::WCmdAddStage(e.get(), WBorderLayout::East));
        QVERIFY(e->stage(WBorderLayout::East));
        stack.undo();
        QVERIFY(!e->stage(WBorderLayout::East));
        stack.redo();
        QVERIFY(e->stage(WBorderLayout::East));
    }

    // What was put on an added stage survives undoing and redoing the add.
    void addUndoRedoBringsBackWhatWasOnTheStage()
    {
        WStageTestServices services;
        auto e = shown();
        QUndoStack undo;
        auto* add = new nsCmdContainer::WCmdAddStage(e.get(), WBorderLayout::West);
        QCOMPARE(add->className(), QStringLiteral("nsCmdContainer::WCmdAddStage"));
        QCOMPARE(add->id(), -1);
        undo.push(add);
        WStage* west = e->stage(WBorderLayout::West);
        QVERIFY(west);
        west->resizeTo(0.3, true);
        auto* stack = new WDrawableStack(west->stageFrame());
        stack->setGeometry(QRect(10, 100, 80, 200));
        west->stageFrame()->addChildContainer(stack);
        auto* grid = new WTestStackable(nullptr);
        grid->setDisplayName(QStringLiteral("places"));
        stack->addDrawable(grid);
        const QUuid frameId = west->stageFrame()->guid();
        undo.undo();
        QVERIFY(!e->stage(WBorderLayout::West));
        undo.redo();
        WStage* back = e->stage(WBorderLayout::West);
        QVERIFY(back);
        QCOMPARE(back->percentSize(), 0.3);
        QCOMPARE(back->stageFrame()->guid(), frameId);
        QCOMPARE(back->stageFrame()->childContainers().size(), 1);
        QVERIFY(e->stackStore().findStackableByName(QStringLiteral("places")));
    }

    void aStageThatDoesNotFitIsNotAddedNorRemovedOnUndo()
    {
        WStageTestServices services;
        auto e = shown();
        WStage* south = e->addStageWidget(WBorderLayout::South);
        auto* s = new WTestStackable(south->stageFrame());
        s->setGeometry(QRect(0, -2000, 50, 4000));
        south->stageFrame()->addChildContainer(s);
        south->resizeTo(0.75, true);
        QUndoStack stack;
        auto* add = new nsCmdContainer::WCmdAddStage(e.get(), WBorderLayout::North);
        stack.push(add);
        QVERIFY(!add->added());
        QVERIFY(!e->stage(WBorderLayout::North));
        stack.undo();
        QCOMPARE(e->stage(WBorderLayout::South), south);
    }

    void deleteAndUndoBringsTheContentBack()
    {
        WStageTestServices services;
        auto e = shown();
        WStage* west = e->addStageWidget(WBorderLayout::West);
        west->resizeTo(0.3, true);
        auto* stack = new WDrawableStack(west->stageFrame());
        stack->setGeometry(QRect(10, 100, 80, 200));
        west->stageFrame()->addChildContainer(stack);
        auto* grid = new WTestStackable(nullptr);
        grid->setDisplayName(QStringLiteral("people"));
        stack->addDrawable(grid);
        QUndoStack undo;
        undo.push(new nsCmdContainer::WCmdDeleteStage(e.get(), WBorderLayout::West));
        QVERIFY(!e->stage(WBorderLayout::West));
        QCOMPARE(e->stackStore().rowCount(), 0);
        undo.undo();
        WStage* back = e->stage(WBorderLayout::West);
        QVERIFY(back);
        QCOMPARE(back->percentSize(), 0.3);
        QCOMPARE(back->stageFrame()->childContainers().size(), 1);
        QVERIFY(e->stackStore().findStackableByName(QStringLiteral("people")));
    }

    void resizeAndUndo()
    {
        WStageTestServices services;
        auto e = shown();
        WStage* south = e->addStageWidget(WBorderLayout::South);
        QUndoStack undo;
        undo.push(new nsCmdContainer::WCmdResizeStage(e.get(), WBorderLayout::South, 0.5));
        QCOMPARE(south->percentSize(), 0.5);
        undo.undo();
        QCOMPARE(south->percentSize(), 0.35);
    }

    void removeModeReleaseIsOneStep()
    {
        WStageTestServices services;
        auto e = shown();
        WStage* south = e->addStageWidget(WBorderLayout::South);
        south->resizeTo(0.4, true);
        // What a release on the stage in remove-stage mode sends.
        auto* step = new QUndoCommand(QStringLiteral("Delete stage"));
        new nsCmdContainer::WCmdResizeStage(e.get(), WBorderLayout::South, south->percentSize(), step);
        new nsCmdContainer::WCmdDeleteStage(e.get(), WBorderLayout::South, step);
        e->undoStack()->push(step);
        QVERIFY(!e->stage(WBorderLayout::South));
        e->undoStack()->undo();
        QVERIFY(e->stage(WBorderLayout::South));
        QCOMPARE(e->stage(WBorderLayout::South)->percentSize(), 0.4);
    }
};

PARLANCE_TEST(tst_StageCommands)
#include "tst_StageCommands.moc"
