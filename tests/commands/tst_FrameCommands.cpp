/*
 * Checks that commands changing a frame's look, a tray's background picture or a grid's name and
 * notes can be undone and redone. A test pushes a command on the services' undo stack, which
 * carries it out at once, then steps back and forward and compares what the target reports or its
 * whole saved XML. The appearance test is driven by a table whose rows hold a function that builds
 * the command and one that reads the changed property as text, so one body serves eight
 * properties. The text engine and services are made anew for each table row, and the stack is
 * emptied before either is released.
 */
#include "WTestRegistry.h"
#include "WContainerFixture.h"

#include "WCmdClearFrameGraphic.h"
#include "WCmdSetFrameBgColor.h"
#include "WCmdSetFrameBorderColor.h"
#include "WCmdSetFrameBorderWidth.h"
#include "WCmdSetFrameCornerRadius.h"
#include "WCmdSetFrameGraphic.h"
#include "WCmdSetFrameInternalSpace.h"
#include "WCmdSetFrameLineColor.h"
#include "WCmdSetFrameLineThickness.h"
#include "WCmdSetGridCellLinkColor.h"
#include "WCmdSetStackableName.h"
#include "WCmdSetStackableNotes.h"
#include "WDrawableStack.h"
#include "WGraphic.h"
#include "WGrid.h"
#include "WGridCell.h"
#include "WTray.h"

#include <QTest>
#include <functional>
#include <memory>


namespace {
using MakeFrameCommand = std::function<QUndoCommand*(WGridCell*)>;
using ReadFrame = std::function<QString(WGridCell*)>;
} // namespace
// Test table columns accept only types known to Qt's meta-type system, and the macro specialises a
// Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(MakeFrameCommand)
Q_DECLARE_METATYPE(ReadFrame)

// The appearance of frames and the names and notes of grids and trays:
// undo gives back exactly what the frame had (its whole saved form), redo
// the new value, and a frame that is gone is left alone.
class tst_FrameCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<WFakeTextEngine> m_engine;
    // Declared after the engine, so the services are also destroyed before it when the members go,
    // the same order as in cleanup().
    std::unique_ptr<WContainerServices> m_services;

    using Make = MakeFrameCommand;
    using Read = ReadFrame;

private slots:
    // Qt Test calls this before each table row, not once per function, so counts and indexes on
    // the stack start from zero in each row.
    void init()
    {
        m_engine = std::make_unique<WFakeTextEngine>();
        m_services = std::make_unique<WContainerServices>();
    }
    void cleanup()
    {
        // Deletes the commands while the services and the engine still exist. The frames a test
        // made as locals are already gone by now, so commands must be destructible without their
        // target.
        m_services->stack.clear();
        m_services.reset();
        m_engine.reset();
    }

    // Runs before init(), so there are no services or cell yet; that is why a row holds functions
    // that are given the cell later instead of a finished command.
    void appearanceUndoesExactly_data()
    {
        QTest::addColumn<Make>("make");
        QTest::addColumn<Read>("read");
        QTest::addColumn<QString>("changed");
        // HexArgb puts alpha first, although QColor takes it last: QColor(1, 2, 3, 4) reads as
        // "#04010203". Plain name() would drop the alpha and hide a loss of it.
        auto colour = [](QColor c) { return c.name(QColor::HexArgb); };
        // The frame's colours start translucent, so undo must keep alpha.
        QTest::newRow("border colour")
            << Make([](WGridCell* f) { return new nsCmdContainer::WCmdSetFrameBorderColor(f, QColor(1, 2, 3, 4)); })
            << Read([=](WGridCell* f) { return colour(f->borderColor()); }) << "#04010203";
        // Without a fourth argument the colour is opaque, so alpha goes from the cell's 90 to 255
        // and the text starts with "ff".
        QTest::newRow("line colour")
            << Make([](WGridCell* f) { return new nsCmdContainer::WCmdSetFrameLineColor(f, QColor(5, 6, 7)); })
            << Read([=](WGridCell* f) { return colour(f->lineColor()); }) << "#ff050607";
        QTest::newRow("background colour")
            << Make([](WGridCell* f) { return new nsCmdContainer::WCmdSetFrameBgColor(f, QColor(8, 9, 10, 11)); })
            << Read([=](WGridCell* f) { return colour(f->bgColor()); }) << "#0b08090a";
        QTest::newRow("link colour")
            << Make([](WGridCell* f) { return new nsCmdContainer::WCmdSetGridCellLinkColor(f, QColor(12, 13, 14)); })
            << Read([=](WGridCell* f) { return colour(f->linkedBgColor()); }) << "#ff0c0d0e";
        // Numbers are read as text too, so that they share the "changed" column with the colours.
        QTest::newRow("border width")
            << Make([](WGridCell* f) { return new nsCmdContainer::WCmdSetFrameBorderWidth(f, 9); })
            << Read([](WGridCell* f) { return QString::number(f->borderWidth()); }) << "9";
        QTest::newRow("line thickness")
            << Make([](WGridCell* f) { return new nsCmdContainer::WCmdSetFrameLineThickness(f, 7); })
            << Read([](WGridCell* f) { return QString::number(f->lineThickness()); }) << "7";
        // Zero is a value like the others: it must arrive as 0 and not be taken for "no radius
        // given".
        QTest::newRow("corner radius")
            << Make([](WGridCell* f) { return new nsCmdContainer::WCmdSetFrameCornerRadius(f, 0); })
            << Read([](WGridCell* f) { return QString::number(f->cornerRadius()); }) << "0";
        QTest::newRow("internal space")
            << Make([](WGridCell* f) { return new nsCmdContainer::WCmdSetFrameInternalSpace(f, 11); })
            << Read([](WGridCell* f) { return QString::number(f->internalSpace()); }) << "11";
    }
    void appearanceUndoesExactly()
    {
        QFETCH(Make, make);
        QFETCH(Read, read);
        QFETCH(QString, changed);
        auto cell = std::make_unique<WGridCell>(QRect(0, 0, 100, 50), nullptr, true);
        cell->setBorderColor(QColor(200, 100, 50, 128));
        cell->setLineColor(QColor(20, 30, 40, 90));
        cell->setBgColor(QColor(250, 240, 230, 17));
        cell->setLinkedBgColor(QColor(1, 200, 3, 33));
        // Taken before the push, because pushing already applies the change.
        const QString before = WContainerTest::xmlOf(cell.get());
        m_services->stack.push(make(cell.get()));
        QCOMPARE(read(cell.get()), changed);
        m_services->stack.undo();
        // Comparing the whole saved form also catches a command that restores its own property but
        // disturbs another one.
        QCOMPARE(WContainerTest::xmlOf(cell.get()), before);
        m_services->stack.redo();
        QCOMPARE(read(cell.get()), changed);

        // Once the frame is gone, neither direction reaches anything: not
        // another cell of the same colours.
        auto other = std::make_unique<WGridCell>(QRect(0, 0, 100, 50), nullptr, true);
        // Made while the first cell is still alive, so the two cannot share an address, and given
        // the same rectangle and colours, so a command that searched for a similar frame would be
        // caught.
        other->setBorderColor(QColor(200, 100, 50, 128));
        other->setLineColor(QColor(20, 30, 40, 90));
        other->setBgColor(QColor(250, 240, 230, 17));
        other->setLinkedBgColor(QColor(1, 200, 3, 33));
        const QString untouched = WContainerTest::xmlOf(other.get());
        // The command is still on the stack, at index 1, when its target is destroyed.
        cell.reset();
        m_services->stack.undo();
        QCOMPARE(m_services->stack.index(), 0);
        QCOMPARE(WContainerTest::xmlOf(other.get()), untouched);
        m_services->stack.redo();
        // The index going from 1 to 0 and back to 1 shows that the step without a target stays on
        // the stack; had the undo dropped it, the redo would have found nothing and left 0.
        QCOMPARE(m_services->stack.index(), 1);
        QCOMPARE(WContainerTest::xmlOf(other.get()), untouched);
    }

    // The background picture of a tray, set and cleared.
    void trayBackground_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("clear");
        // A null string stands for no picture. QCOMPARE finds null and empty strings equal, so the
        // body does not tell the two apart.
        QTest::newRow("set over none") << QString() << false;
        QTest::newRow("set over another") << "/pictures/old.png" << false;
        QTest::newRow("clear") << "/pictures/old.png" << true;
        QTest::newRow("clear when none") << QString() << true;
    }
    void trayBackground()
    {
        QFETCH(QString, before);
        QFETCH(bool, clear);
        WTray tray;
        // Set directly and not through a command, so the starting picture is no step and a single
        // undo must lead back to it.
        tray.setBackgroundGraphic(before);
        WGraphic picture;
        picture.setFilename(QStringLiteral("/pictures/new.png"));
        if (clear)
            m_services->stack.push(new nsCmdContainer::WCmdClearFrameGraphic(&tray));
        else
            m_services->stack.push(new nsCmdContainer::WCmdSetFrameGraphic(&picture, &tray));
        QCOMPARE(tray.backgroundGraphic(), clear ? QString() : QStringLiteral("/pictures/new.png"));
        m_services->stack.undo();
        QCOMPARE(tray.backgroundGraphic(), before);
        m_services->stack.redo();
        QCOMPARE(tray.backgroundGraphic(), clear ? QString() : QStringLiteral("/pictures/new.png"));
    }

    // A frame that is not a tray has no background picture to change.
    void backgroundOfAFrameThatIsNoTray()
    {
        WGridCell cell(QRect(0, 0, 100, 50), nullptr, true);
        const QString before = WContainerTest::xmlOf(&cell);
        WGraphic picture;
        picture.setFilename(QStringLiteral("/pictures/new.png"));
        // Both commands are given a plain cell where the other test gives a tray; they have to
        // notice this themselves, as the caller does not check.
        m_services->stack.push(new nsCmdContainer::WCmdSetFrameGraphic(&picture, &cell));
        m_services->stack.push(new nsCmdContainer::WCmdClearFrameGraphic(&cell));
        QCOMPARE(WContainerTest::xmlOf(&cell), before);
        m_services->stack.undo();
        m_services->stack.undo();
        QCOMPARE(WContainerTest::xmlOf(&cell), before);
    }

    void stackableNameAndNotes_data()
    {
        QTest::addColumn<bool>("notes");
        QTest::addColumn<QString>("value");
        QTest::newRow("new name") << false << "Animals";
        // "Food" is the name the body gives the grid beforehand, so this row changes nothing
        // visible.
        QTest::newRow("the same name") << false << "Food";
        QTest::newRow("new notes") << true << "for lunch";
        QTest::newRow("empty notes") << true << "";
    }
    // One body serves both commands; "notes" picks the command as well as the property that is
    // read back.
    void stackableNameAndNotes()
    {
        QFETCH(bool, notes);
        QFETCH(QString, value);
        WDrawableStack stack;
        WGrid* grid = WContainerTest::gridInStack(stack, 2, 2);
        // Name and notes both get a known value, so the checks after the undo also show that the
        // property not aimed at stayed as it was.
        grid->setDisplayName(QStringLiteral("Food"));
        grid->setNotes(QStringLiteral("old notes"));
        if (notes)
            m_services->stack.push(new nsCmdContainer::WCmdSetStackableNotes(grid, value));
        else
            m_services->stack.push(new nsCmdContainer::WCmdSetStackableName(grid, value));
        // Even a change to the value it has is a step of its own.
        QCOMPARE(m_services->stack.count(), 1);
        QCOMPARE(notes ? grid->notes() : grid->displayName(), value);
        m_services->stack.undo();
        QCOMPARE(grid->displayName(), QStringLiteral("Food"));
        QCOMPARE(grid->notes(), QStringLiteral("old notes"));
        m_services->stack.redo();
        QCOMPARE(notes ? grid->notes() : grid->displayName(), value);
    }

    // The commands here are locals that are not pushed on the stack, so their methods are called
    // directly.
    void commandsNameTheirClass()
    {
        WGridCell cell(QRect(0, 0, 100, 50), nullptr, true);
        nsCmdContainer::WCmdSetFrameCornerRadius radius(&cell, 3);
        QCOMPARE(radius.className(), QStringLiteral("nsCmdContainer::WCmdSetFrameCornerRadius"));
        // QUndoStack does not try to merge commands whose id is -1, so two radius changes in a row
        // stay two steps.
        QCOMPARE(radius.id(), -1);
        nsCmdContainer::WCmdSetStackableNotes notes(nullptr, QStringLiteral("x"));
        QCOMPARE(notes.className(), QStringLiteral("nsCmdContainer::WCmdSetStackableNotes"));
        // Without a target the steps do nothing.
        notes.redo();
        // Nothing is compared after these calls; the check is that both return with a null target.
        notes.undo();
    }
};

PARLANCE_TEST(tst_FrameCommands)
#include "tst_FrameCommands.moc"
