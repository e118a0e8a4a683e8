/*
 * Opens the context menu of a stack showing a 3 by 2 grid and compares its entries with the
 * highlighted cells and the interface groups loaded. init builds a fresh window and environment
 * for each test, and cleanup takes them down again. A test loads its groups and highlights its
 * cells before it makes the menu. The menu gets its entries when it is polished, so tests call
 * gridMenuEntries first even where they ignore the list it returns.
 */
#include "WTestRegistry.h"
#include "WModalAnswer.h"

#include "PellixGuiApp.h"
#include "WDrawableStack.h"
#include "WEnvironment.h"
#include "WFunctionalGroup.h"
#include "WInterfaceConnector.h"
#include "WGrid.h"
#include "WGridCell.h"
#include "WGridStackContextMenu.h"
#include "WStage.h"
#include "WStageFrame.h"
#include "WSwitchOnSelectionDialog.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {
const QString gridMenuUiFolder = QStringLiteral(PARLANCE_TEST_SOURCE_DIR "/ui");

// The entries as names: an interface action by its action name, a menu's
// own entry by its text, "|" for a separator.
QStringList gridMenuEntries(QMenu& menu)
{
    // These menus are never shown, and showing is what normally polishes a widget. Without this
    // call the list would be read before the entries are there. On a menu already polished it does
    // nothing.
    menu.ensurePolished();
    QStringList names;
    for (QAction* a : menu.actions()) {
        if (a->isSeparator())
            names << QStringLiteral("|");
        else
            names << (a->objectName().isEmpty() ? a->text() : a->objectName());
    }
    return names;
}
} // namespace

// The context menu of a stack that shows a grid, on a real environment, with
// the interface's groups loaded from interface files.
class tst_GridStackContextMenu : public QObject
{
    Q_OBJECT

    std::unique_ptr<QMainWindow> m_window;
    std::unique_ptr<WEnvironment> m_environment;
    // Set by init and valid only until cleanup deletes the environment.
    WStage* m_stage = nullptr;
    QPointer<WDrawableStack> m_stack;
    QPointer<WGrid> m_grid;

    // Needs m_window to exist. The groups must not outlive it: missingGroupsLeaveTheirEntriesOut
    // runs after a test that loaded three and expects none to be left.
    void loadGroups(const QStringList& names)
    {
        for (const QString& name : names)
            new WFunctionalGroup(name, nullptr, m_window.get(), gridMenuUiFolder);
    }
    // Highlighting is what the menu takes as selection. A position that holds no frame is passed
    // over silently.
    void highlight(int row, int column)
    {
        if (auto* f = qobject_cast<WFrame*>(m_grid->cellAt(row, column)))
            f->setHighlighted(true);
    }

private slots:
    void init();
    void cleanup();

    void entriesFollowTheSelectedCells_data();
    void entriesFollowTheSelectedCells();
    void missingGroupsLeaveTheirEntriesOut();
    void homeEntryMakesTheGridHome();
    void deleteEntryRunsTheInterfaceDelete();
    void scanBehaviourEntryOpensTheDialogForTheCells();
    void stacksOfferTheMenuWhileDesigning();
};

void tst_GridStackContextMenu::init()
{
    if (!PellixGuiApp::exists())
        QSKIP("Needs the GUI application object.");
    // Stacks offer their context menu only in design mode; cleanup goes back to use mode.
    PellixGuiApp::app().setApplicationMode(PellixGuiApp::DesignMode);
    m_window = std::make_unique<QMainWindow>();
    m_environment = std::make_unique<WEnvironment>(false);
    m_environment->resize(1000, 700);
    m_stage = m_environment->addStageWidget(WBorderLayout::South);
    QVERIFY(m_stage);
    m_environment->show();
    WGridCell model;
    // The environment's first stack, whose grid is its home: the grid the
    // menus are asked about is not.
    auto* first = new WDrawableStack(m_stage->stageFrame());
    // Starts at x 400, clear of the tested stack, which spans 10 to 310.
    first->setGeometry(QRect(400, 10, 100, 100));
    m_stage->stageFrame()->addChildContainer(first);
    auto* home = new WGrid(nullptr, 1, 1, 100, 50, &model);
    first->addDrawable(home);
    m_stack = new WDrawableStack(m_stage->stageFrame());
    // Just the size of the grid below: 3 columns of 100 make 300, 2 rows of 50 make 100.
    m_stack->setGeometry(QRect(10, 10, 300, 100));
    m_stage->stageFrame()->addChildContainer(m_stack);
    // Columns come before rows here, while cellAt takes the row first, so the last cell is
    // cellAt(1, 2).
    m_grid = new WGrid(nullptr, 3, 2, 100, 50, &model);
    m_stack->addDrawable(m_grid);
    QCoreApplication::processEvents();
    // Guards what the tests build on: were the tested grid already home, its menu would offer
    // other text for that entry.
    QCOMPARE(m_environment->homeStackableId(), home->stackableId().uuid());
}

void tst_GridStackContextMenu::cleanup()
{
    // The environment goes while the window still exists, the reverse of the order in which init
    // made them.
    m_environment.reset();
    m_window.reset();
    if (PellixGuiApp::exists())
        PellixGuiApp::app().setApplicationMode(PellixGuiApp::UseMode);
}

void tst_GridStackContextMenu::entriesFollowTheSelectedCells_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("cellEntries");
    const QString scanOne = QStringLiteral("Edit scan behaviour for cell ...");
    const QString scanMany = QStringLiteral("Edit scan behaviour for cells ...");
    const QString sound = QStringLiteral("Edit auditory scan sound for the selected cell ...");
    // Empty means the leading separator is missing as well, so the menu has just its 7 fixed
    // entries; one cell makes 12, two cells make 11.
    QTest::newRow("no cell") << 0 << QStringList();
    QTest::newRow("one cell") << 1
                              << QStringList{"|", "Edit actions for selected cell ...", "|", scanOne, sound};
    // The sound dialog edits one cell at a time.
    QTest::newRow("two cells") << 2 << QStringList{"|", "Edit actions for selected cells ...", "|", scanMany};
}

void tst_GridStackContextMenu::entriesFollowTheSelectedCells()
{
    QFETCH(int, selected);
    QFETCH(QStringList, cellEntries);
    loadGroups({"stackableappearance", "stack", "clipboard"});
    if (selected > 0)
        highlight(0, 0);
    // The second cell lies in another row and column than the first.
    if (selected > 1)
        highlight(1, 2);
    WGridStackContextMenu menu(m_stage, m_stack);
    QStringList expected{"gridappearance", "addGrid", "addFrame"};
    expected << cellEntries;
    expected << QStringLiteral("|") << QStringLiteral("Set this grid to be \"Home\"") << QStringLiteral("|")
             << QStringLiteral("Delete this grid");
    QCOMPARE(gridMenuEntries(menu), expected);
    // Built once: a second polish adds nothing.
    QCOMPARE(gridMenuEntries(menu), expected);
}

void tst_GridStackContextMenu::missingGroupsLeaveTheirEntriesOut()
{
    WGridStackContextMenu menu(m_stage, m_stack);
    // Without groups the three leading entries, the delete entry and its separator are gone. The
    // home entry is the menu's own and stays, with the separator before it still listed.
    QCOMPARE(gridMenuEntries(menu), (QStringList{"|", "Set this grid to be \"Home\""}));
}

void tst_GridStackContextMenu::homeEntryMakesTheGridHome()
{
    QVERIFY(m_environment->homeStackableId() != m_grid->stackableId().uuid());
    {
        WGridStackContextMenu menu(m_stage, m_stack);
        gridMenuEntries(menu);
        // Looks up by object name, which for this entry equals its text.
        QAction* home = menu.findChild<QAction*>(QStringLiteral("Set this grid to be \"Home\""));
        QVERIFY(home);
        QVERIFY(home->isEnabled());
        QVERIFY(!home->isChecked());
        home->trigger();
    }
    QCOMPARE(m_environment->homeStackableId(), m_grid->stackableId().uuid());
    WGridStackContextMenu again(m_stage, m_stack);
    gridMenuEntries(again);
    // With no clipboard group loaded there is no delete entry, so the home entry comes last. Once
    // the grid is home the entry is checked and disabled, so it cannot be triggered again.
    QAction* home = again.actions().constLast();
    QCOMPARE(home->text(), QStringLiteral("This grid is \"Home\""));
    QVERIFY(home->isChecked());
    QVERIFY(!home->isEnabled());
}

void tst_GridStackContextMenu::deleteEntryRunsTheInterfaceDelete()
{
    loadGroups({"clipboard"});
    QAction* interfaceDelete = WAbstractDrawableContextMenu::interfaceAction("clipboard", "deleteDrawables");
    QVERIFY(interfaceDelete);
    // Watches the interface's action, not the menu's entry, to show that triggering the entry
    // passes on to it exactly once.
    QSignalSpy deletes(interfaceDelete, &QAction::triggered);
    WGridStackContextMenu menu(m_stage, m_stack);
    gridMenuEntries(menu);
    QAction* remove = menu.actions().constLast();
    QCOMPARE(remove->text(), QStringLiteral("Delete this grid"));
    QCOMPARE(remove->shortcut(), QKeySequence(Qt::Key_Delete));
    remove->trigger();
    QCOMPARE(deletes.size(), 1);
}

void tst_GridStackContextMenu::scanBehaviourEntryOpensTheDialogForTheCells()
{
    highlight(0, 1);
    highlight(1, 1);
    WGridStackContextMenu menu(m_stage, m_stack);
    gridMenuEntries(menu);
    QAction* scan = nullptr;
    for (QAction* a : menu.actions())
        if (a->text() == QStringLiteral("Edit scan behaviour for cells ..."))
            scan = a;
    QVERIFY(scan);
    QList<WGridCell*> edited;
    // Has to be in place before the trigger, because it answers the dialog that opens then. It
    // notes the cells the dialog was given, picks the "end" choice and accepts.
    const WModalAnswer<WSwitchOnSelectionDialog> answering([&edited](WSwitchOnSelectionDialog& dialog) {
        edited = dialog.cells();
        dialog.findChild<QAbstractButton*>(QStringLiteral("indicatorEndCellRadioButton"))->click();
        dialog.accept();
    });
    scan->trigger();
    QCoreApplication::processEvents();
    auto* a = qobject_cast<WGridCell*>(m_grid->cellAt(0, 1));
    auto* b = qobject_cast<WGridCell*>(m_grid->cellAt(1, 1));
    // Order counts in this comparison: the cell of row 0 comes before that of row 1.
    QCOMPARE(edited, (QList<WGridCell*>{a, b}));
    QCOMPARE(a->getActionAfterSelect(), WGridCell::MoveToEnd);
    QCOMPARE(b->getActionAfterSelect(), WGridCell::MoveToEnd);
    // A cell that was not highlighted keeps its behaviour, so the dialog changed only those it was
    // given.
    QCOMPARE(qobject_cast<WGridCell*>(m_grid->cellAt(0, 0))->getActionAfterSelect(), WGridCell::MoveToNext);
}

void tst_GridStackContextMenu::stacksOfferTheMenuWhileDesigning()
{
    // The caller owns the returned menu, hence the unique_ptr.
    std::unique_ptr<QMenu> menu(m_stack->contextMenu());
    QVERIFY(qobject_cast<WGridStackContextMenu*>(menu.get()));
    QCOMPARE(menu->property("targetDrawable").value<QObject*>(), m_stack.data());
    PellixGuiApp::app().setApplicationMode(PellixGuiApp::UseMode);
    // In use mode the same stack returns null instead of an empty menu.
    std::unique_ptr<QMenu> none(m_stack->contextMenu());
    QVERIFY(!none);
}

PARLANCE_TEST(tst_GridStackContextMenu)
#include "tst_GridStackContextMenu.moc"
