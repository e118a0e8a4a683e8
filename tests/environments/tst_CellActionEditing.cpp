/*
 * Drives the editor of cell actions through its buttons and methods and compares lists of action
 * names. The editor works on copies of the cells: targets() gives the copies, which rowsOf() and
 * namesIn() read, while the boxes made by boxOf() stay as they were. Accepting the dialog writes
 * the copies back through the registered services, so a test that does so needs a
 * WActionEditServices alive beforehand. Each test owns its boxes and declares them before the
 * editor or dialog, so they outlive it.
 */
#include "WTestRegistry.h"
#include "WEnvironmentTestSupport.h"
#include "WGridFixture.h"

#include "WCommandBox.h"
#include "WCommandBoxEditorWidget.h"
#include "WCommandRegistry.h"
#include "WEditCellActionsDialog.h"
#include "WUserCommandSelectorWidget.h"

#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

#include <memory>

namespace {
// Opens macros on the same stack that action() pushes to, so the commands pushed between
// macroBegin() and macroEnd() become one undo step.
class WActionEditServices : public WStageTestServices
{
public:
    void macroBegin(const QString& text) override { undoStack.beginMacro(text); }
    void macroEnd() override { undoStack.endMacro(); }
};

// A cell's command box holding logged actions by name.
std::unique_ptr<WCommandBox> boxOf(const QStringList& names)
{
    auto box = std::make_unique<WCommandBox>(nullptr);
    // Position -1 adds at the end, so the box keeps the order of `names`.
    for (const QString& n : names)
        box->addCommand(new WLogCommand(n, false), -1);
    return box;
}

// A command that isn't a WLogCommand gives an empty name instead of being left out, so the result
// has one entry for each command and a stray one shows up in the comparison.
QStringList namesIn(const WCommandBox& box)
{
    QStringList out;
    for (const auto& c : box.listCommands())
        out << (qobject_cast<WLogCommand*>(c.data()) ? qobject_cast<WLogCommand*>(c.data())->name : QString());
    return out;
}

// Names the rows by way of the first copy, since a row isn't always the index of its command:
// several cells list only what they share. If the first copy holds p and c and only c is shared,
// row 0 leads to index 1. At least one target must be set.
QStringList rowsOf(const WCommandBoxEditorWidget& editor)
{
    QStringList out;
    const QList<QPointer<WCommandBox>>& boxes = editor.targets();
    for (int r = 0; r < editor.listWidget()->count(); ++r) {
        const int p = editor.getIndexFromListRow(r, boxes.first());
        out << qobject_cast<WLogCommand*>(boxes.first()->listCommands().at(p).data())->name;
    }
    return out;
}

void selectRows(WCommandBoxEditorWidget& editor, const QList<int>& rows)
{
    // Selecting an item can add to what is already selected, so the old selection has to go first.
    editor.listWidget()->clearSelection();
    for (int r : rows)
        editor.listWidget()->item(r)->setSelected(true);
}
} // namespace

// Editing the actions of one or several cells and writing them back.
class tst_CellActionEditing : public QObject
{
    Q_OBJECT
private slots:
    void reorderingOneCell()
    {
        auto cell = boxOf({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        WCommandBoxEditorWidget editor({cell.get()});
        QCOMPARE(rowsOf(editor), QStringList({"a", "b", "c"}));
        selectRows(editor, {0});
        QVERIFY(!editor.upButton()->isEnabled());
        QVERIFY(editor.downButton()->isEnabled());
        selectRows(editor, {1});
        editor.upButton()->click();
        QCOMPARE(rowsOf(editor), QStringList({"b", "a", "c"}));
        // The selection goes along with the moved action: b was in row 1 and is still selected in
        // row 0, so a second click would act on b again.
        QCOMPARE(editor.listWidget()->selectedItems().size(), 1);
        QCOMPARE(editor.listWidget()->row(editor.listWidget()->selectedItems().first()), 0);
        // Down with the last row selected does nothing.
        selectRows(editor, {1, 2});
        QVERIFY(!editor.downButton()->isEnabled());
        // Called directly, because a click on a disabled button does nothing and would never reach
        // the method.
        editor.moveCommandDown();
        QCOMPARE(rowsOf(editor), QStringList({"b", "a", "c"}));
        // Two rows move as a block: b, a, c becomes c, b, a, with b still ahead of a.
        selectRows(editor, {0, 1});
        editor.downButton()->click();
        QCOMPARE(rowsOf(editor), QStringList({"c", "b", "a"}));
        // The real cell is untouched.
        QCOMPARE(namesIn(*cell), QStringList({"a", "b", "c"}));
    }

    void commonActionsOfSeveralCells()
    {
        auto first = boxOf({QStringLiteral("a"), QStringLiteral("b")});
        auto second = boxOf({QStringLiteral("b"), QStringLiteral("a")});
        WCommandBoxEditorWidget editor({first.get(), second.get()});
        QCOMPARE(rowsOf(editor), QStringList({"a", "b"}));
        // The cells hold the same actions in different orders. With both as targets, row 0 can't
        // be moved either way, but it can be deleted.
        selectRows(editor, {0});
        QVERIFY(!editor.upButton()->isEnabled());
        QVERIFY(!editor.downButton()->isEnabled());
        QVERIFY(editor.deleteButton()->isEnabled());
        // One selected row stands for two commands, one in each cell.
        QCOMPARE(editor.getMultipleSelectedCommand().size(), 2);
        editor.deleteButton()->click();
        QCOMPARE(namesIn(*editor.targets().at(0)), QStringList({"b"}));
        QCOMPARE(namesIn(*editor.targets().at(1)), QStringList({"b"}));
    }

    void repeatedActionsPairUp()
    {
        auto first = boxOf({QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("x")});
        auto second = boxOf({QStringLiteral("a"), QStringLiteral("y")});
        WCommandBoxEditorWidget editor({first.get(), second.get()});
        // Repeats are matched one to one: the first cell has a twice and the second has it once,
        // so a single pair is left and gives a single row.
        QCOMPARE(rowsOf(editor), QStringList({"a"}));
        // Cells without a common action list nothing; an added one is common.
        auto p = boxOf({QStringLiteral("p")});
        auto q = boxOf({QStringLiteral("q")});
        editor.setTargets({p.get(), q.get()});
        QCOMPARE(editor.listWidget()->count(), 0);
        // The prototype lives on the test's stack; adding it puts a c at the end of both cells.
        WLogCommand prototype(QStringLiteral("c"), false);
        editor.addCommand(&prototype);
        QCOMPARE(rowsOf(editor), QStringList({"c"}));
        QCOMPARE(namesIn(*editor.targets().at(0)), QStringList({"p", "c"}));
        QCOMPARE(namesIn(*editor.targets().at(1)), QStringList({"q", "c"}));
    }

    void removingTwoRows()
    {
        auto cell = boxOf({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
        WCommandBoxEditorWidget editor({cell.get()});
        // Selected from the bottom up, and not next to each other. Once b is gone, d moves from
        // row 3 to row 2, so a removal that went by old row numbers from the top would miss it.
        editor.listWidget()->item(3)->setSelected(true);
        editor.listWidget()->item(1)->setSelected(true);
        editor.removeCommand();
        QCOMPARE(rowsOf(editor), QStringList({"a", "c"}));
    }

    // OK rewrites every cell from its own copy: an action only one cell had
    // stays there, and one undo step restores both cells.
    void okIsOneUndoStep()
    {
        // Made before the dialog, so that the commands of accept() arrive on this stack.
        WActionEditServices services;
        auto first = boxOf({QStringLiteral("a"), QStringLiteral("only")});
        auto second = boxOf({QStringLiteral("a"), QStringLiteral("b")});
        WEditCellActionsDialog dialog;
        dialog.setTargets({first.get(), second.get()});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* editor = qobject_cast<WCommandBoxEditorWidget*>(dialog.commandBoxEditorWidget());
        QVERIFY(editor);
        QCOMPARE(rowsOf(*editor), QStringList({"a"}));
        WLogCommand prototype(QStringLiteral("z"), false);
        // Emitting the dialog's signal stands in for a choice in the selector. The new z comes
        // after a, so row 0 is still a when it is removed.
        emit dialog.addCommand(&prototype);
        selectRows(*editor, {0});
        editor->removeCommand();
        // Both the addition and the removal have touched only the copies so far.
        QCOMPARE(namesIn(*first), QStringList({"a", "only"}));
        dialog.accept();
        QCOMPARE(namesIn(*first), QStringList({"only", "z"}));
        QCOMPARE(namesIn(*second), QStringList({"b", "z"}));
        // Two cells were rewritten, yet the stack counts one step, and a single undo() brings both
        // back.
        QCOMPARE(services.undoStack.count(), 1);
        QCOMPARE(services.undoStack.undoText(), QStringLiteral("change cell actions"));
        services.undoStack.undo();
        QCOMPARE(namesIn(*first), QStringList({"a", "only"}));
        QCOMPARE(namesIn(*second), QStringList({"a", "b"}));
        services.undoStack.redo();
        QCOMPARE(namesIn(*second), QStringList({"b", "z"}));
    }

    void selectorOffersTheRegistry()
    {
        // The registry is shared by the whole process and may already hold other commands. The
        // test therefore asks for at least one row and looks up its own command's place with
        // indexOf().
        auto* offered = new WLogCommand(QStringLiteral("offered"), false);
        WCommandRegistry::instance().addAvailableCommand(QStringLiteral("Logging"), offered, true);
        auto cell = boxOf({});
        WEditCellActionsDialog dialog;
        dialog.setTargets({cell.get()});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* selector = qobject_cast<WUserCommandSelectorWidget*>(dialog.commandSelectorWidget());
        QVERIFY(selector);
        QVERIFY(selector->shortlistWidget()->count() >= 1);
        // The shortlist's first row is current and chosen.
        QVERIFY(selector->getSelectedCommand());
        QVERIFY(selector->addCommandButton()->isEnabled());
        selector->swapCommandViewButton()->click();
        QCOMPARE(selector->swapCommandViewButton()->text(), QStringLiteral("Return to &shortlist..."));
        QVERIFY(!selector->addCommandButton()->isEnabled());
        // Goes back to the shortlist, since the row chosen next is a row of that list.
        selector->swapCommandViewButton()->click();
        // The rows of the shortlist widget follow commandShortlist(), so an index there serves as
        // a row number.
        const int row = int(WCommandRegistry::instance().commandShortlist().indexOf(offered));
        selector->shortlistWidget()->setCurrentRow(row);
        selector->addCommandButton()->click();
        auto* editor = qobject_cast<WCommandBoxEditorWidget*>(dialog.commandBoxEditorWidget());
        QCOMPARE(rowsOf(*editor), QStringList({"offered"}));
        // Called directly in place of moving the mouse over the row; the browser then describes
        // that row's command.
        selector->listItemEntered(selector->shortlistWidget()->item(row));
        QCOMPARE(dialog.descriptionBrowser()->toPlainText(), offered->commandDescription());
    }
};

PARLANCE_TEST(tst_CellActionEditing)
#include "tst_CellActionEditing.moc"
