#include "WTestRegistry.h"
#include "WContainerFixture.h"

#include "WCmdAddUserCommandToCell.h"
#include "WCmdChangeAngle.h"
#include "WCmdChangeGeometry.h"
#include "WCmdChangeGraphicPoints.h"
#include "WCmdChangeWrapableGeometry.h"
#include "WCmdClearCommandsFromCell.h"
#include "WCmdDeleteFromStack.h"
#include "WCmdDeleteUserCommandFromCell.h"
#include "WCmdNewGrid.h"
#include "WCmdPasteIntoStack.h"
#include "WCommandBox.h"
#include "WDrawableFactory.h"
#include "WDrawableStack.h"
#include "WFrame.h"
#include "WGrid.h"
#include "WLine.h"
#include "WRectangle.h"
#include "nsCmdContainer_WCmdDelete.h"
#include "nsCmdContainer_WCmdPaste.h"

#include <QTest>
#include <memory>

namespace {
// Joins the names in list order with nothing between them, so one-letter names give a string such
// as "abc" that shows both content and order. Entries that are gone or are not a WLogCommand add
// nothing.
QString boxNames(const WCommandBox& box)
{
    QString out;
    for (const auto& c : box.listCommands())
        if (auto* log = qobject_cast<WLogCommand*>(c.data()))
            out += log->name;
    return out;
}

// Gives null when no drawable is known by the identifier, which the tests use to check that one is
// gone. Look the drawable up again after each undo or redo: a pointer from before may no longer
// hold.
WDrawable* byId(const QUuid& id) { return WDrawableFactory::instance().getDrawableByGUID(id).data(); }
} // namespace

// Geometry, creation in stacks and the cell actions of command boxes:
// drags of one drawable merge into one step, created drawables come back
// with their identifier, and undo restores the exact former state.
class tst_ContainerCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<WFakeTextEngine> m_engine;
    std::unique_ptr<WContainerServices> m_services;

private slots:
    // QtTest calls this before each data row too, so no row sees the steps or log entries of
    // another.
    void init()
    {
        m_engine = std::make_unique<WFakeTextEngine>();
        m_services = std::make_unique<WContainerServices>();
        // The log is reached through a static function and is not tied to a test object, so it has
        // to be emptied here for commandBox to find only its own runs in it.
        WLogCommand::log().clear();
    }
    void cleanup()
    {
        // The commands go first, while the services and the engine still exist; the rest is then
        // taken down in the reverse of the order in init.
        m_services->stack.clear();
        m_services.reset();
        m_engine.reset();
    }

    // Each step is "m x y" (move to), "r w h" (resize to) or "a degrees";
    // the number of undo steps that result.
    void dragsMerge_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("undoSteps");
        QTest::newRow("three moves") << QStringList{"m 20 20", "m 30 30", "m 40 45"} << 1;
        QTest::newRow("resize then move") << QStringList{"r 50 60", "m 40 45"} << 2;
        // Four pushes give three steps: only the two resizes are neighbours of one kind. The last
        // move does not reach back over them to join the first.
        QTest::newRow("move, resize, resize, move") << QStringList{"m 1 1", "r 70 70", "r 80 80", "m 5 5"} << 3;
        QTest::newRow("rotations") << QStringList{"a 10", "a 20", "a 45"} << 1;
        QTest::newRow("move and rotation") << QStringList{"m 3 3", "a 20"} << 2;
    }
    void dragsMerge()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, undoSteps);
        WRectangle shape;
        shape.setGeometry(QRect(10, 10, 40, 30));
        shape.setAngle(5);
        const QString before = WContainerTest::xmlOf(&shape);
        for (const QString& step : steps) {
            const QStringList w = step.split(' ');
            // Starting from the present geometry changes one aspect only: a move keeps the size
            // and a resize keeps the top left corner. From (10, 10, 40, 30), "r 50 60" gives (10,
            // 10, 50, 60), and "m 40 45" then gives (40, 45, 50, 60).
            QRect g = shape.geometry();
            if (w.at(0) == "m")
                g.moveTo(w.at(1).toInt(), w.at(2).toInt());
            else if (w.at(0) == "r")
                g.setSize(QSize(w.at(1).toInt(), w.at(2).toInt()));
            // An angle step leaves g unused and pushes the other command class, which is why "m 3
            // 3" followed by "a 20" stays two steps.
            if (w.at(0) == "a")
                m_services->stack.push(new nsCmdContainer::WCmdChangeAngle(&shape, w.at(1).toDouble()));
            else
                m_services->stack.push(new nsCmdContainer::WCmdChangeGeometry(&shape, g));
        }
        const QString after = WContainerTest::xmlOf(&shape);
        QCOMPARE(m_services->stack.count(), undoSteps);
        // Undoing everything must reach the state before the first push. A merged step that
        // remembered only the state before its last drag would stop short of it.
        while (m_services->stack.canUndo())
            m_services->stack.undo();
        QCOMPARE(WContainerTest::xmlOf(&shape), before);
        while (m_services->stack.canRedo())
            m_services->stack.redo();
        QCOMPARE(WContainerTest::xmlOf(&shape), after);
    }

    // A wrapable change merges only with the wrapable change before it.
    void wrapableGeometryHasItsOwnMergeId()
    {
        WRectangle shape;
        shape.setGeometry(QRect(0, 0, 10, 10));
        m_services->stack.push(new nsCmdContainer::WCmdChangeGeometry(&shape, QRect(1, 1, 10, 10)));
        m_services->stack.push(new nsCmdContainer::WCmdChangeWrapableGeometry(&shape, QRect(2, 2, 10, 10)));
        m_services->stack.push(new nsCmdContainer::WCmdChangeWrapableGeometry(&shape, QRect(3, 3, 10, 10)));
        QCOMPARE(m_services->stack.count(), 2);
        // One undo takes back both wrapable changes, so the shape returns to where the plain
        // change left it, (1, 1), and not to (2, 2) in between.
        m_services->stack.undo();
        QCOMPARE(shape.geometry(), QRect(1, 1, 10, 10));
        m_services->stack.undo();
        QCOMPARE(shape.geometry(), QRect(0, 0, 10, 10));
    }

    // Points and the closed state of a shape, over a merged run of changes
    // that closes it and opens it again.
    void graphicPoints_data()
    {
        // One push is made for each entry, and the last entry is the closed state expected at the
        // end.
        QTest::addColumn<QList<bool>>("closedSteps");
        QTest::newRow("points only") << QList<bool>{false, false};
        QTest::newRow("closed once") << QList<bool>{true, true};
        QTest::newRow("closed and opened") << QList<bool>{true, false};
    }
    void graphicPoints()
    {
        QFETCH(QList<bool>, closedSteps);
        WLine line;
        line.setGeometry(QRect(0, 0, 100, 100));
        line.setGraphicPoints({QPoint(0, 0), QPoint(50, 50), QPoint(90, 10)});
        line.setClosed(false);
        const QString before = WContainerTest::xmlOf(&line);
        // Raised by 5 before each use, so the middle point goes from 50 to 65 and then to 70. In
        // the row "closed and opened" the line is open before and after, and only this point tells
        // the two states apart.
        int x = 60;
        for (bool closed : closedSteps)
            m_services->stack.push(new nsCmdContainer::WCmdChangeGraphicPoints(
                &line, {QPoint(0, 0), QPoint(x += 5, 50), QPoint(90, 10)}, closed));
        QCOMPARE(m_services->stack.count(), 1);
        QCOMPARE(line.isClosed(), closedSteps.last());
        const QString after = WContainerTest::xmlOf(&line);
        m_services->stack.undo();
        QCOMPARE(WContainerTest::xmlOf(&line), before);
        m_services->stack.redo();
        QCOMPARE(WContainerTest::xmlOf(&line), after);
    }

    void aGoneDrawableIsLeftAlone()
    {
        auto shape = std::make_unique<WRectangle>();
        m_services->stack.push(new nsCmdContainer::WCmdChangeGeometry(shape.get(), QRect(1, 2, 3, 4)));
        m_services->stack.push(new nsCmdContainer::WCmdChangeAngle(shape.get(), 30));
        // Another shape of the same kind stays as it is.
        WRectangle other;
        other.setGeometry(QRect(50, 60, 70, 80));
        const QString before = WContainerTest::xmlOf(&other);
        // The shape goes while both of its steps are still on the stack, so undo and redo have to
        // cope without it.
        shape.reset();
        m_services->stack.undo();
        m_services->stack.undo();
        QCOMPARE(m_services->stack.index(), 0);
        QCOMPARE(WContainerTest::xmlOf(&other), before);
        m_services->stack.redo();
        m_services->stack.redo();
        // Getting back to 2 shows that both commands are still there: QUndoStack drops a command
        // that marks itself obsolete, and the index could then not get this far.
        QCOMPARE(m_services->stack.index(), 2);
        QCOMPARE(WContainerTest::xmlOf(&other), before);
    }

    // Pasting into a frame and deleting from it: undo and redo give the
    // frame back exactly, and the drawable keeps its identifier.
    void pasteAndDeleteInAFrame()
    {
        WFrame frame;
        frame.setGeometry(0, 0, 400, 300);
        WRectangle model;
        model.setGeometry(5, 5, 40, 30);
        const QString empty = WContainerTest::xmlOf(&frame);
        // The stack owns the command once it is pushed. The pointer may still be asked for
        // createdId because the paste is never in an undone state when the delete is pushed, which
        // would destroy it.
        auto* paste = new nsCmdContainer::WCmdPaste(WContainerTest::xmlOf(&model), &frame, QPoint(70, 80));
        m_services->stack.push(paste);
        WDrawable* pasted = byId(paste->createdId());
        QVERIFY(pasted);
        QCOMPARE(pasted->parentDrawable(), &frame);
        // The place comes from the point given to the command, the size from the XML: the model at
        // (5, 5) arrives at (70, 80), still 40 by 30.
        QCOMPARE(pasted->geometry(), QRect(70, 80, 40, 30));
        const QString withShape = WContainerTest::xmlOf(&frame);
        QVERIFY(withShape != empty);

        m_services->stack.push(new nsCmdContainer::WCmdDelete(pasted));
        QVERIFY(!byId(paste->createdId()));
        QCOMPARE(WContainerTest::xmlOf(&frame), empty);
        m_services->stack.undo();
        QVERIFY(byId(paste->createdId()));
        QCOMPARE(WContainerTest::xmlOf(&frame), withShape);
        m_services->stack.redo();
        QCOMPARE(WContainerTest::xmlOf(&frame), empty);
        // Both steps run back to the empty frame and forward again, so this time the delete is
        // redone on what the redone paste put there.
        m_services->stack.undo();
        m_services->stack.undo();
        QCOMPARE(WContainerTest::xmlOf(&frame), empty);
        m_services->stack.redo();
        m_services->stack.redo();
        QCOMPARE(WContainerTest::xmlOf(&frame), empty);
        m_services->stack.undo();
        QCOMPARE(WContainerTest::xmlOf(&frame), withShape);
    }

    // A drawable in no container could not be put back, so it is not
    // deleted; a container gone since leaves the command doing nothing.
    void deleteNeedsAContainer()
    {
        auto loose = std::make_unique<WRectangle>();
        const QUuid id = loose->guid();
        m_services->stack.push(new nsCmdContainer::WCmdDelete(loose.get()));
        // The rectangle is still owned by the unique_ptr above; had the command destroyed it, that
        // pointer would be left dangling.
        QCOMPARE(byId(id), loose.get());
        auto frame = std::make_unique<WFrame>();
        auto* inside = new WRectangle(frame.get());
        const QUuid insideId = inside->guid();
        m_services->stack.push(new nsCmdContainer::WCmdDelete(inside));
        QVERIFY(!byId(insideId));
        // With the frame gone, undoing the delete has nowhere to put the rectangle, and its
        // identifier must stay unknown.
        frame.reset();
        m_services->stack.undo();
        QVERIFY(!byId(insideId));
        m_services->stack.undo();
    }

    // Deleting what a stack shows: one of several grids goes alone and comes
    // back at its old place, shown again; the only grid takes the stack
    // with it, and undo brings the stack back holding the grid.
    void deleteFromStack_data()
    {
        QTest::addColumn<int>("grids");
        QTest::addColumn<int>("shown");
        QTest::newRow("first of three") << 3 << 0;
        QTest::newRow("middle of three") << 3 << 1;
        QTest::newRow("last of two") << 2 << 1;
        QTest::newRow("the only one") << 1 << 0;
    }
    void deleteFromStack()
    {
        QFETCH(int, grids);
        QFETCH(int, shown);
        WFrame stage;
        // Made on the heap inside a frame because the command may delete it along with its only
        // grid, and undo then needs a container to put it back into. In that case this pointer is
        // dead after the push, so later checks go by stackId.
        auto* stack = new WDrawableStack(&stage);
        const QUuid stackId = stack->guid();
        QList<QUuid> ids;
        for (int i = 0; i < grids; ++i) {
            WGrid* grid = WContainerTest::gridInStack(*stack, 2, 1);
            grid->setDisplayName(QStringLiteral("grid %1").arg(i));
            ids << grid->guid();
        }
        auto* target = qobject_cast<WGrid*>(byId(ids.at(shown)));
        // The command is given only the stack, so the current drawable decides which grid it
        // deletes.
        stack->setCurrentDrawable(target);
        QCOMPARE(stack->currentDrawable(), target);
        const QString saved = WContainerTest::xmlOf(target);

        m_services->stack.push(new nsCmdContainer::WCmdDeleteFromStack(stack));
        QVERIFY(!byId(ids.at(shown)));
        if (grids == 1) {
            QVERIFY(!byId(stackId));
        } else {
            QCOMPARE(byId(stackId), stack);
            QCOMPARE(stack->countDrawables(), grids - 1);
        }

        m_services->stack.undo();
        // Found by identifier, since in the row "the only one" the stack was itself deleted and
        // the earlier pointer cannot be used.
        auto* back = qobject_cast<WDrawableStack*>(byId(stackId));
        QVERIFY(back);
        QCOMPARE(back->countDrawables(), grids);
        auto* restored = qobject_cast<WGrid*>(byId(ids.at(shown)));
        QVERIFY(restored);
        QCOMPARE(back->drawableIndexAt(restored), shown);
        QCOMPARE(back->currentDrawable(), restored);
        QCOMPARE(WContainerTest::xmlOf(restored), saved);

        m_services->stack.redo();
        QVERIFY(!byId(ids.at(shown)));
        // Emptied here while the stage still exists; the clear in cleanup comes only after this
        // function's locals are destroyed.
        m_services->stack.clear();
    }

    // A new grid goes at the end of the stack; undo removes it and redo
    // brings back the same grid, with what was done to it in between.
    void newGridComesBackWithItsIdentifier()
    {
        WDrawableStack stack;
        WGrid* first = WContainerTest::gridInStack(stack, 2, 2);
        first->setDisplayName(QStringLiteral("model"));
        auto* command = new nsCmdContainer::WCmdNewGrid(&stack);
        m_services->stack.push(command);
        QCOMPARE(stack.countDrawables(), 2);
        auto* made = qobject_cast<WGrid*>(byId(command->createdId()));
        QVERIFY(made);
        QCOMPARE(stack.drawableIndexAt(made), 1);
        // Written directly, not through a command, so undo has to save the grid as it is at that
        // moment. Saving it only at creation would lose the notes on redo.
        made->setNotes(QStringLiteral("written in the new grid"));
        const QString saved = WContainerTest::xmlOf(made);
        m_services->stack.undo();
        QCOMPARE(stack.countDrawables(), 1);
        QVERIFY(!byId(command->createdId()));
        m_services->stack.redo();
        made = qobject_cast<WGrid*>(byId(command->createdId()));
        QVERIFY(made);
        QCOMPARE(stack.drawableIndexAt(made), 1);
        QCOMPARE(WContainerTest::xmlOf(made), saved);
    }

    // A paste goes where the end of the stack was when it was built; XML
    // without a grid or tray makes nothing.
    void pasteIntoStack_data()
    {
        QTest::addColumn<bool>("grid");
        QTest::newRow("a grid") << true;
        QTest::newRow("no stackable") << false;
    }
    void pasteIntoStack()
    {
        QFETCH(bool, grid);
        WDrawableStack stack;
        WGrid* source = WContainerTest::gridInStack(stack, 1, 1);
        source->setDisplayName(QStringLiteral("pasted"));
        WRectangle shape;
        QString xml = WContainerTest::xmlOf(grid ? static_cast<WDrawable*>(source) : &shape);
        // The source leaves once its XML is taken, and one other grid takes its place, so the end
        // of the stack is 1 when the command is built. The grid added after that makes the end 2,
        // yet the paste must go in at 1, between the two.
        stack.deleteDrawable(source);
        WContainerTest::gridInStack(stack, 1, 1);
        auto* command = new nsCmdContainer::WCmdPasteIntoStack(&stack, xml);
        WContainerTest::gridInStack(stack, 2, 1);
        m_services->stack.push(command);
        QCOMPARE(stack.countDrawables(), grid ? 3 : 2);
        // Without a stackable in the XML nothing was added, so there is no pasted grid to look at.
        if (!grid)
            return;
        auto* pasted = qobject_cast<WGrid*>(stack.stackables().value(1).data());
        QVERIFY(pasted);
        QCOMPARE(pasted->displayName(), QStringLiteral("pasted"));
        m_services->stack.undo();
        QCOMPARE(stack.countDrawables(), 2);
        m_services->stack.redo();
        QCOMPARE(qobject_cast<WGrid*>(stack.stackables().value(1).data())->displayName(), QStringLiteral("pasted"));
    }

    // Adding, deleting and clearing the cell actions of a command box.
    void commandBox_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("after");
        QTest::newRow("add") << "add" << "abcz";
        QTest::newRow("delete first") << "delete 0" << "bc";
        QTest::newRow("delete middle") << "delete 1" << "ac";
        QTest::newRow("delete last") << "delete 2" << "ab";
        QTest::newRow("clear") << "clear" << "";
    }
    void commandBox()
    {
        QFETCH(QString, operation);
        QFETCH(QString, after);
        WCommandBox box;
        for (const char* n : {"a", "b", "c"})
            box.addCommand(new WLogCommand(QString::fromLatin1(n), false));
        QUndoCommand* command = nullptr;
        WLogCommand added(QStringLiteral("z"), false);
        // The number after the space is an index into "abc": "delete 1" takes out "b" and leaves
        // "ac".
        if (operation == "add")
            command = new nsCmdContainer::WCmdAddUserCommandToCell(&box, &added);
        else if (operation == "clear")
            command = new nsCmdContainer::WCmdClearCommandsFromCell(&box);
        else
            command = new nsCmdContainer::WCmdDeleteUserCommandFromCell(
                box.listCommands().at(operation.section(' ', 1).toInt()).data());
        m_services->stack.push(command);
        QCOMPARE(boxNames(box), after);
        m_services->stack.undo();
        // The order counts as well as the content: a deleted "b" must return to the middle, not to
        // the end as "acb".
        QCOMPARE(boxNames(box), QStringLiteral("abc"));
        m_services->stack.redo();
        QCOMPARE(boxNames(box), after);
        m_services->stack.undo();
        // Run after the last undo, to show that the restored commands still work, each once and in
        // box order.
        box.execute();
        QCOMPARE(WLogCommand::log().join(QString()), QStringLiteral("abc"));
    }

    // A command that is in no box deletes nothing.
    void deletingALooseCommand()
    {
        WLogCommand loose(QStringLiteral("x"), false);
        m_services->stack.push(new nsCmdContainer::WCmdDeleteUserCommandFromCell(&loose));
        m_services->stack.undo();
        // Reading the name after push and undo checks that the command, a local of this function,
        // was left untouched.
        QCOMPARE(loose.name, QStringLiteral("x"));
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here as well, after the class.
PARLANCE_TEST(tst_ContainerCommands)
#include "tst_ContainerCommands.moc"
