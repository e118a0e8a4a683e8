#include "WTestRegistry.h"
#include "WModalAnswer.h"

#include "PellixGuiApp.h"
#include "WAccessibilityManager.h"
#include "WClipboardConnector.h"
#include "WClipboardManager.h"
#include "WFunctionalGroup.h"
#include "WDrawableStack.h"
#include "WEnvironment.h"
#include "WEnvironmentBuilderToolbox.h"
#include "WGrid.h"
#include "WGridCell.h"
#include "WSelectionManager.h"
#include "WStage.h"
#include "WStageFrame.h"
#include "WSwitchDetails.h"
#include "WUndoManager.h"
#include "WUserEventManager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>
#include <memory>

// The environment building and grid actions of the user event manager on a
// real environment: a 3 x 2 grid in a stack on a stage, reached as a user
// reaches it (the selected stack, the builder's tool box, the stage's menu).
class tst_EnvironmentBuildingActions : public QObject
{
    Q_OBJECT

    WUserEventManager* m_events = nullptr;
    std::unique_ptr<WEnvironment> m_environment;
    WStage* m_stage = nullptr;
    QPointer<WDrawableStack> m_stack;
    QPointer<WGrid> m_grid;

    QUndoStack* undoStack() const { return m_environment->undoStack(); }
    void highlight(int row, int column)
    {
        if (auto* f = qobject_cast<WFrame*>(m_grid->cellAt(row, column)))
            f->setHighlighted(true);
    }
    void selectStack()
    {
        WSelectionManager::mgr()->setSelected(m_stack.data());
        QCOMPARE(WSelectionManager::mgr()->selection().size(), 1);
    }
    // "columns x rows, distinct cells" of the grid the stack shows: the
    // structure commands put a changed copy in the grid's place.
    QString shape() const
    {
        auto* grid = m_stack ? qobject_cast<WGrid*>(m_stack->currentDrawable()) : nullptr;
        if (!grid)
            return QStringLiteral("no grid");
        return QStringLiteral("%1x%2,%3").arg(grid->columns()).arg(grid->rows()).arg(grid->gridCells().size());
    }
    // Runs the action, then closes the next modal dialog it opens (when
    // accept, by accepting it) and reports that dialog's class.
    static QString closeNextDialog(const std::function<void()>& action, bool accept = false)
    {
        QString shown;
        const WModalAnswer<QDialog> answer([&shown, accept](QDialog& dialog) {
            shown = QString::fromLatin1(dialog.metaObject()->className());
            accept ? dialog.accept() : dialog.reject();
        });
        action();
        QCoreApplication::processEvents();
        return shown;
    }

private slots:
    void init();
    void cleanup();

    void gridStructureIsOneUndoStep_data();
    void gridStructureIsOneUndoStep();
    void withoutSelectionOrCursorGridNothingHappens();
    void toolboxButtonsReachTheActions_data();
    void toolboxButtonsReachTheActions();
    void deleteObjectsAsksFirst();
    void dialogsOpenForTheSelection();
    void toolboxEditsTheSelectedGrid();
    void stageMenuReachesTheStageDialog();
    void cancelledCreatorPlacesNothing();
    void switchSettingsReachTheAccessibilityManager();
    void theDuplicateActionCopiesTheSelection();
};

void tst_EnvironmentBuildingActions::init()
{
    if (!PellixGuiApp::exists())
        QSKIP("Needs the GUI application object.");
    m_events = WUserEventManager::mgr();
    QVERIFY(m_events);
    QVERIFY(WUndoManager::mgr());
    QVERIFY(WSelectionManager::mgr());
    // Environments are built in design mode, with the mouse selecting objects.
    PellixGuiApp::app().setApplicationMode(PellixGuiApp::DesignMode);
    m_events->setInteractMode(WUserEventManager::ArrowMode);

    m_environment = std::make_unique<WEnvironment>(false);
    m_environment->resize(1000, 700);
    m_stage = m_environment->addStageWidget(WBorderLayout::South);
    QVERIFY(m_stage);
    m_environment->show();
    m_stack = new WDrawableStack(m_stage->stageFrame());
    m_stack->setGeometry(QRect(10, 10, 300, 100));
    m_stage->stageFrame()->addChildContainer(m_stack);
    WGridCell model;
    m_grid = new WGrid(nullptr, 3, 2, 100, 50, &model);
    m_stack->addDrawable(m_grid);
    QCoreApplication::processEvents();
    WUndoManager::mgr()->setCurrentUndoStack(undoStack());
    undoStack()->clear();
    QCOMPARE(shape(), QStringLiteral("3x2,6"));
}

void tst_EnvironmentBuildingActions::cleanup()
{
    if (WSelectionManager* selection = WSelectionManager::mgr())
        selection->deselect();
    if (WUndoManager* undo = WUndoManager::mgr())
        undo->setCurrentUndoStack(nullptr);
    m_environment.reset();
    if (PellixGuiApp::exists())
        PellixGuiApp::app().setApplicationMode(PellixGuiApp::UseMode);
    if (m_events)
        m_events->setInteractMode(WUserEventManager::TextMode);
}

void tst_EnvironmentBuildingActions::gridStructureIsOneUndoStep_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<QString>("after");
    // The highlighted cells are (0,0) and (1,1).
    QTest::newRow("row below") << QByteArray("addGridRowBelow") << "3x3,9";
    QTest::newRow("row above") << QByteArray("addGridRowAbove") << "3x3,9";
    QTest::newRow("column left") << QByteArray("addGridColumnLeft") << "4x2,8";
    QTest::newRow("column right") << QByteArray("addGridColumnRight") << "4x2,8";
    QTest::newRow("delete row") << QByteArray("deleteGridRow") << "3x1,3";
    QTest::newRow("delete column") << QByteArray("deleteGridColumn") << "2x2,4";
    QTest::newRow("merge") << QByteArray("mergeGridCells") << "3x2,3";
    QTest::newRow("merge, short name") << QByteArray("merge") << "3x2,3";
}

void tst_EnvironmentBuildingActions::gridStructureIsOneUndoStep()
{
    QFETCH(QByteArray, slot);
    QFETCH(QString, after);
    selectStack();
    highlight(0, 0);
    highlight(1, 1);
    QVERIFY(QMetaObject::invokeMethod(m_events, slot.constData(), Qt::DirectConnection));
    QCOMPARE(shape(), after);
    QCOMPARE(undoStack()->count(), 1);
    undoStack()->undo();
    QCOMPARE(shape(), QStringLiteral("3x2,6"));
}

void tst_EnvironmentBuildingActions::withoutSelectionOrCursorGridNothingHappens()
{
    highlight(0, 0);
    highlight(1, 1);
    // Merging never takes the grid at the cursor, and there is no cursor.
    for (const char* slot : {"mergeGridCells", "splitGridCells", "addGridRowBelow", "tidyGridCells"})
        QVERIFY(QMetaObject::invokeMethod(m_events, slot, Qt::DirectConnection));
    QCOMPARE(shape(), QStringLiteral("3x2,6"));
    QCOMPARE(undoStack()->count(), 0);
}

void tst_EnvironmentBuildingActions::toolboxButtonsReachTheActions_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("after");
    QTest::newRow("merge") << "mergeCellsButton" << "3x2,3";
    // Tidying and expanding a regular grid keep its cells; each still leaves
    // exactly one undo step.
    QTest::newRow("tidy") << "tidyButton" << "3x2,6";
    QTest::newRow("expand to fit") << "expandToFitButton" << "3x2,6";
}

void tst_EnvironmentBuildingActions::toolboxButtonsReachTheActions()
{
    QFETCH(QString, button);
    QFETCH(QString, after);
    WEnvironmentBuilderToolbox toolbox;
    auto* b = toolbox.findChild<QToolButton*>(button);
    QVERIFY(b);
    b->setEnabled(true);
    selectStack();
    highlight(0, 0);
    highlight(1, 1);
    b->click();
    QCOMPARE(shape(), after);
    QCOMPARE(undoStack()->count(), 1);
    undoStack()->undo();
    QCOMPARE(shape(), QStringLiteral("3x2,6"));
}

void tst_EnvironmentBuildingActions::deleteObjectsAsksFirst()
{
    selectStack();
    {
        const WModalAnswer<QMessageBox> cancel(pressButton(QMessageBox::Cancel));
        m_events->deleteObjects();
    }
    QVERIFY(m_stack);
    QCOMPARE(undoStack()->count(), 0);

    WEnvironmentBuilderToolbox toolbox;
    auto* b = toolbox.findChild<QToolButton*>(QStringLiteral("deleteGridButton"));
    QVERIFY(b);
    b->setEnabled(true);
    // Ok hands the selection to the clipboard manager's delete, which takes
    // the drawables out of the selection before it deletes them.
    QVERIFY(WSelectionManager::mgr()->hasSelection());
    {
        const WModalAnswer<QMessageBox> ok(pressButton(QMessageBox::Ok));
        b->click();
        QCoreApplication::processEvents();
    }
    QVERIFY(!WSelectionManager::mgr()->hasSelection());
    // The stack's only grid takes the stack with it, as one undo step; undo
    // brings back the stack showing the same grid.
    QVERIFY(!m_stack);
    QCOMPARE(undoStack()->count(), 1);
    undoStack()->undo();
    m_stack = m_stage->stageFrame()->findChild<WDrawableStack*>();
    QVERIFY(m_stack);
    QCOMPARE(shape(), QStringLiteral("3x2,6"));

    // Nothing selected: nothing is asked.
    WSelectionManager::mgr()->deselect();
    QCOMPARE(closeNextDialog([this] { m_events->deleteObjects(); }), QString());
}

void tst_EnvironmentBuildingActions::dialogsOpenForTheSelection()
{
    QCOMPARE(closeNextDialog([this] { m_events->editGrid(); }), QString());
    selectStack();
    QCOMPARE(closeNextDialog([this] { m_events->editGrid(); }), QStringLiteral("WGridConfigurationDialog"));
    QVERIFY(m_events->drawGrid());
    // A grid is neither a tray nor a tray cell.
    QCOMPARE(closeNextDialog([this] { m_events->editTray(); }), QString());
    QCOMPARE(closeNextDialog([this] { m_events->editTrayCell(); }), QString());
}

// The toolbox's Edit Grid works on the selected stack's grid, with no text
// cursor anywhere; with nothing selected it opens nothing.
void tst_EnvironmentBuildingActions::toolboxEditsTheSelectedGrid()
{
    WEnvironmentBuilderToolbox toolbox;
    auto* b = toolbox.findChild<QToolButton*>(QStringLiteral("editGridButton"));
    QVERIFY(b);
    b->setEnabled(true);
    QCOMPARE(closeNextDialog([b] { b->click(); }), QString());
    selectStack();
    QCOMPARE(toolbox.currentStackable(), static_cast<WAbstractStackable*>(m_grid.data()));
    QCOMPARE(closeNextDialog([b] { b->click(); }), QStringLiteral("WGridConfigurationDialog"));
    QCOMPARE(undoStack()->count(), 0);
}

void tst_EnvironmentBuildingActions::stageMenuReachesTheStageDialog()
{
    QString shown = closeNextDialog([this] {
        QVERIFY(QMetaObject::invokeMethod(m_events, "showStagePropertiesDialog", Qt::DirectConnection,
                                          Q_ARG(WStage*, m_stage)));
    });
    QCOMPARE(shown, QStringLiteral("WStagePropertiesDialog"));
}

void tst_EnvironmentBuildingActions::cancelledCreatorPlacesNothing()
{
    WClipboardManager* clipboard = WClipboardManager::mgr();
    QVERIFY(clipboard);
    WEnvironmentBuilderToolbox toolbox;
    auto* b = toolbox.findChild<QToolButton*>(QStringLiteral("newStandardGridButton"));
    QVERIFY(b);
    b->setEnabled(true);
    QCOMPARE(closeNextDialog([b] { b->click(); }), QStringLiteral("WGridCreatorDialog"));
    QVERIFY(!clipboard->pasteActive());
    QCOMPARE(undoStack()->count(), 0);
}

void tst_EnvironmentBuildingActions::switchSettingsReachTheAccessibilityManager()
{
    WAccessibilityManager* access = WAccessibilityManager::mgr();
    QVERIFY(access);
    QSignalSpy modes(access, &WAccessibilityManager::scanModeChanged);
    WSwitchDetails details;
    details.scanRate = 1.5;
    details.singleSwitch = true;
    details.auditoryScanOn = true;
    details.scanMode = WAccessibilityManager::RowColScan;
    details.selectKey = Qt::Key_F2;
    details.scanKey = Qt::Key_F3;
    details.scanIndicatorColor = Qt::red;
    details.audioScanBusyColor = Qt::blue;
    m_events->setSwitchSettings(details);
    if (access->timerInterval() >= 0)
        QCOMPARE(access->timerInterval(), 1500);
    QVERIFY(access->singleSwitch());
    QVERIFY(access->auditoryScan());
    QCOMPARE(access->scanMode(), WAccessibilityManager::RowColScan);
    QCOMPARE(modes.size(), 1);
    QCOMPARE(access->selectKey(), int(Qt::Key_F2));
    QCOMPARE(access->scanKey(), int(Qt::Key_F3));
    QCOMPARE(access->scanIndicatorColor(), QColor(Qt::red));
    QCOMPARE(access->audioScanBusyColor(), QColor(Qt::blue));
}

// The program's Edit > Duplicate (Ctrl+D), as its interface file defines
// it, on the grid a stage shows: the copy is a grid of its size in a stack
// of its own beside it on the stage (in the original's stack it lay hidden
// under the original, cut to the stack's size), selected, one undo step
// that Ctrl+Z takes back.
void tst_EnvironmentBuildingActions::theDuplicateActionCopiesTheSelection()
{
    QMainWindow window;
    WFunctionalGroup group(QStringLiteral("clipboard"), new nsConnectors::WClipboardConnector, &window,
                           QStringLiteral(PARLANCE_SOURCE_DIR "/quillpage/data/ui/English_UK"));
    QAction* duplicate = group.findAction(QStringLiteral("clipboardDuplicate"));
    QVERIFY(duplicate);
    QCOMPARE(duplicate->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));
    QVERIFY(duplicate->isEnabled());
    WStageFrame* frame = m_stage->stageFrame();
    const auto stacks = [frame] { return frame->findChildren<WDrawableStack*>(); };
    const QRect place = m_stack->geometry();
    QCOMPARE(stacks().size(), 1);
    selectStack();
    duplicate->trigger();
    QCOMPARE(stacks().size(), 2);
    WDrawableStack* copy = stacks().first() == m_stack ? stacks().last() : stacks().first();
    QCOMPARE(copy->parentDrawable(), static_cast<WDrawable*>(frame));
    QCOMPARE(copy->geometry().size(), place.size());
    QVERIFY(copy->geometry().topLeft() != place.topLeft());
    auto* grid = qobject_cast<WGrid*>(copy->currentDrawable());
    QVERIFY(grid && grid != m_grid);
    QCOMPARE(grid->columns(), 3);
    QCOMPARE(grid->rows(), 2);
    QCOMPARE(m_stack->geometry(), place);
    QVERIFY(WSelectionManager::mgr()->isSelected(copy));
    QCOMPARE(undoStack()->count(), 1);
    undoStack()->undo();
    QTRY_COMPARE(stacks().size(), 1);
    QCOMPARE(m_stack->geometry(), place);
    // Nothing selected: nothing to copy, no step.
    WSelectionManager::mgr()->deselect();
    undoStack()->clear();
    duplicate->trigger();
    QCOMPARE(stacks().size(), 1);
    QCOMPARE(undoStack()->count(), 0);
}

PARLANCE_TEST(tst_EnvironmentBuildingActions)
#include "tst_EnvironmentBuildingActions.moc"
