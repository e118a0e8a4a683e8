#include "WTestRegistry.h"
#include "WQuillpageWindowFixture.h"
#include "WModalAnswer.h"

#include "FunctionPod.h"
#include "PellixGuiApp.h"
#include "Quillpage.h"
#include "WAbstractEnvironmentFiles.h"
#include "WBorderLayout.h"
#include "WClipboardManager.h"
#include "WCursorKeeper.h"
#include "WDesktopWidget.h"
#include "WDir.h"
#include "WDirectoryProvider.h"
#include "WCommandBox.h"
#include "WCommandRegistry.h"
#include "WDrawableUserCommand.h"
#include "WCommandBoxHotspot.h"
#include "WDrawableContextMenus.h"
#include "WDrawableStack.h"
#include "WEnvironmentFiles.h"
#include "WSubdocument.h"
#include "WEditCellActionsDialog.h"
#include "WAbstractCommandBoxEditor.h"
#include "WEnvironment.h"
#include "WFunctionalGroup.h"
#include "WGrid.h"
#include "WGridCell.h"
#include "WGridLayoutWidget.h"
#include "WFrame.h"
#include "WMainWindowManager.h"
#include "WPasteWidget.h"
#include "WSelectionManager.h"
#include "WStage.h"
#include "WStageFrame.h"
#include "WStageMarker.h"
#include "WTray.h"
#include "WTrayCell.h"
#include "WTrayGraphic.h"
#include "WUndoManager.h"
#include "WUserEventManager.h"
#include "parlancore.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <functional>
#include <memory>

namespace environmentMenus {
// The menu entry of that name anywhere under the menu.
QAction* findEntry(const QList<QAction*>& entries, const QString& name)
{
    for (QAction* entry : entries) {
        if (entry->objectName() == name)
            return entry;
        if (QMenu* sub = entry->menu())
            if (QAction* found = findEntry(sub->actions(), name))
                return found;
    }
    return nullptr;
}
} // namespace environmentMenus
using namespace environmentMenus;

// The word processor's main window as the program builds it, designing a
// real environment: each environment-building action is reached through
// the window's menus (or, for a stack's own actions, through the stack's
// menu under a right click), triggered as the user would, and changes the
// environment, opens its dialog, or is not offered where it cannot act.
class tst_EnvironmentMenusInTheWindow : public QObject, protected WQuillpageWindowFixture
{
    Q_OBJECT

    QPointer<WEnvironment> m_environment;
    QPointer<WEnvironment> m_writing;

    // The entry of the main window's menus; the functional group's own
    // action, as every menu shares it.
    QAction* menuEntry(const QString& group, const QString& name) const
    {
        QAction* entry = findEntry(m_window->menuBar()->actions(), name);
        return entry && entry == groupAction(group, name) ? entry : nullptr;
    }
    // Chooses the menu entry as a user would: only when it is offered.
    bool choose(const QString& group, const QString& name) const
    {
        QAction* entry = menuEntry(group, name);
        if (!entry || !entry->isEnabled())
            return false;
        entry->trigger();
        return true;
    }

    WStage* stage() const { return m_environment ? m_environment->stage(WBorderLayout::South) : nullptr; }
    QList<WDrawableStack*> stacks() const
    {
        QList<WDrawableStack*> out;
        if (WStage* s = stage())
            for (const QPointer<WDrawable>& d : s->stageFrame()->childContainers())
                if (auto* stack = qobject_cast<WDrawableStack*>(d.data()))
                    out << stack;
        return out;
    }
    template <typename T>
    T* shown(int index = 0) const
    {
        const QList<WDrawableStack*> all = stacks();
        return index < all.size() ? qobject_cast<T*>(all.at(index)->currentDrawable()) : nullptr;
    }
    QUndoStack* undoStack() const { return m_environment ? m_environment->undoStack() : nullptr; }

    // Places what the creator dialog made where the user lets go of it: the
    // point of the stage, in the stage's own coordinates.
    static bool dropPaste(QWidget* over, const QPoint& at)
    {
        WClipboardManager* clipboard = WClipboardManager::mgr();
        if (!clipboard || !clipboard->pasteActive())
            return false;
        QPointer<WPasteWidget> paste = clipboard->pasteWidget();
        const QPoint global = over->mapToGlobal(at);
        clipboard->trackPaste(paste->parentWidget()->mapFromGlobal(global));
        QTest::mouseRelease(paste, Qt::LeftButton, Qt::NoModifier, paste->mapFromGlobal(global));
        return QTest::qWaitFor([&] { return !clipboard->pasteActive() || !paste || !paste->isVisible(); }, 5000);
    }

    // Builds through the menu: the creator dialog is accepted as it comes
    // and what it made is let go at the point of the widget.
    QStringList create(const QString& group, const QString& name, QWidget* over, const QPoint& at,
                       const std::function<void(QWidget&)>& answer = acceptTheDialog)
    {
        bool offered = false;
        const QStringList dialogs = answerModals([&] { offered = choose(group, name); }, answer);
        if (!offered)
            return {QStringLiteral("not offered")};
        QCoreApplication::processEvents();
        if (!dropPaste(over, at))
            return dialogs + QStringList{QStringLiteral("nothing to place")};
        QCoreApplication::processEvents();
        return dialogs;
    }

    // A "columns x rows, distinct cells" summary of the grid the first stack
    // shows.
    QString shape() const
    {
        auto* grid = shown<WGrid>();
        if (!grid)
            return QStringLiteral("no grid");
        return QStringLiteral("%1x%2,%3").arg(grid->columns()).arg(grid->rows()).arg(grid->gridCells().size());
    }

    void select(WDrawable* drawable)
    {
        WSelectionManager* selection = WSelectionManager::mgr();
        selection->deselect();
        if (drawable)
            selection->setSelected(drawable);
        QCoreApplication::processEvents();
    }


    // Where a drawable's centre lies in the widget that shows it.
    static QPoint centreOf(const WDrawable* d)
    {
        const QSize own = d->contentsSize();
        return d->widgetMatrix().map(QPointF(own.width() / 2.0, own.height() / 2.0)).toPoint();
    }
    // A mouse event at a point of the screen, sent to the widget of the
    // environment under it, as the mouse sends it.
    void mouse(QEvent::Type type, const QPoint& global, Qt::MouseButton button, Qt::MouseButtons buttons) const
    {
        QWidget* target = m_environment->childAt(m_environment->mapFromGlobal(global));
        if (!target)
            target = m_environment;
        QMouseEvent event(type, QPointF(target->mapFromGlobal(global)), QPointF(global), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    // A left click at a point of the environment (its own coordinates).
    void clickAt(const QPoint& at) const
    {
        const QPoint global = m_environment->mapToGlobal(at);
        mouse(QEvent::MouseMove, global, Qt::NoButton, Qt::NoButton);
        mouse(QEvent::MouseButtonPress, global, Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, global, Qt::LeftButton, Qt::NoButton);
        QCoreApplication::processEvents();
    }
    // Opens the menu of the drawable as a right click on it does, and
    // hands it to use, which must close it (a menu is modal while it is
    // open). False when no menu came up.
    static bool withMenuOf(const WDrawable* d, const std::function<void(QMenu&)>& use)
    {
        QWidget* widget = d->parentWidget();
        if (!widget)
            return false;
        bool came = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || came)
                return;
            came = true;
            use(*menu);
            if (menu->isVisible())
                menu->close();
        });
        poll.start(10);
        const QPoint at = centreOf(d);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &event);
        poll.stop();
        return came;
    }
    // Chooses the menu's entry of that name as the user would: only when
    // it is there and offered. What it opened is answered.
    static void chooseInMenu(QMenu& menu, const QString& name, bool* offered)
    {
        QAction* entry = findEntry(menu.actions(), name);
        *offered = entry && entry->isEnabled();
        if (!*offered)
            return;
        menu.setActiveAction(entry);
        QTest::keyClick(&menu, Qt::Key_Return);
    }


    // Selects the first stack, then drags with the left button held from
    // the centre of one cell of its grid to the centre of another, as the
    // user selects cells.
    void dragAcross(int row1, int column1, int row2, int column2)
    {
        WDrawableStack* stack = stacks().value(0);
        QVERIFY(stack);
        select(stack);
        QVERIFY(WSelectionManager::mgr()->isSelected(stack));
        auto* grid = qobject_cast<WGrid*>(stack->currentDrawable());
        QVERIFY(grid);
        const WDrawable* from = grid->cellAt(row1, column1);
        const WDrawable* to = grid->cellAt(row2, column2);
        QVERIFY(from && to && stack->parentWidget());
        const auto global = [stack](const WDrawable* cell) {
            return stack->parentWidget()->mapToGlobal(centreOf(cell));
        };
        mouse(QEvent::MouseMove, global(from), Qt::NoButton, Qt::NoButton);
        mouse(QEvent::MouseButtonPress, global(from), Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseMove, (global(from) + global(to)) / 2, Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseMove, global(to), Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, global(to), Qt::LeftButton, Qt::NoButton);
        QCoreApplication::processEvents();
    }
    // The selected cells of the shown grid as "row,column" of their first
    // position, in row order.
    QStringList selectedCells() const
    {
        QStringList out;
        auto* grid = shown<WGrid>();
        if (!grid)
            return out;
        for (int r = 0; r < grid->rows(); ++r)
            for (int c = 0; c < grid->columns(); ++c) {
                auto* cell = qobject_cast<WFrame*>(grid->cellAt(r, c));
                const QString at = QStringLiteral("%1,%2").arg(r).arg(c);
                if (cell && cell->isHighlighted() && !out.contains(at)
                    && !(r > 0 && grid->cellAt(r - 1, c) == cell) && !(c > 0 && grid->cellAt(r, c - 1) == cell))
                    out << at;
            }
        return out;
    }
    // Selects the first stack and, in its grid, the cells of the rectangle
    // between the two corner cells, by dragging across them.
    void selectCells(int row1, int column1, int row2, int column2)
    {
        dragAcross(row1, column1, row2, column2);
        auto* grid = shown<WGrid>();
        QVERIFY(grid);
        QVERIFY(!grid->selectedCells().isEmpty());
    }

    // An empty south stage, nothing selected, nothing to undo.
    void emptyTheStage()
    {
        WSelectionManager::mgr()->deselect();
        if (WStage* s = stage())
            s->stageFrame()->deleteChildContainers();
        if (undoStack())
            undoStack()->clear();
        QCoreApplication::processEvents();
    }

    // A grid of three columns and two rows made through the menu.
    void gridOnTheStage()
    {
        const auto threeByTwo = [](QWidget& modal) {
            if (auto* layout = modal.findChild<WGridLayoutWidget*>()) {
                layout->setColumnCount(3);
                layout->setRowCount(2);
            }
            acceptTheDialog(modal);
        };
        QCOMPARE(create(QStringLiteral("grid"), QStringLiteral("newGrid"), stage(), QPoint(60, 40), threeByTwo),
                 QStringList{QStringLiteral("WGridCreatorDialog")});
        QCOMPARE(stacks().size(), 1);
        QVERIFY(shown<WGrid>());
        QCOMPARE(shape(), QStringLiteral("3x2,6"));
        undoStack()->clear();
    }

private slots:
    void initTestCase()
    {
        makeSharedFolder();
        if (QTest::currentTestFailed())
            return;
        openWindow();
        QTRY_VERIFY(WEnvironment::current());
        m_writing = WEnvironment::current();
        // Room for stages on every side.
        m_window->resize(1400, 950);
        m_window->show();
        // Designing needs full access.
        if (!events()->hasAllUserAccess()) {
            QAction* allow = groupAction(QStringLiteral("accessibility"), QStringLiteral("allowaccess"));
            QVERIFY(allow && allow->isEnabled());
            allow->trigger();
        }
        QVERIFY(events()->hasAllUserAccess());
        m_environment = WMainWindowManager::mgr()->createNew(false, true, {int(WBorderLayout::South)});
        QVERIFY(m_environment);
        QTRY_COMPARE(WEnvironment::current(), m_environment.data());
        QVERIFY(stage());
        QAction* design = groupAction(QStringLiteral("design"), QStringLiteral("designMode"));
        QVERIFY(design);
        QTRY_VERIFY(design->isEnabled());
        design->trigger();
        QTRY_VERIFY(PellixGuiApp::app().designMode());
        // The menus are those of designing now.
        QTRY_VERIFY(menuEntry(QStringLiteral("grid"), QStringLiteral("newGrid")));
    }
    void init()
    {
        QVERIFY(m_environment);
        QVERIFY(PellixGuiApp::app().designMode());
        QCOMPARE(WEnvironment::current(), m_environment.data());
        events()->setInteractMode(WUserEventManager::ArrowMode);
        emptyTheStage();
    }
    void cleanup()
    {
        // A failed step leaves no mode behind for the next.
        if (WClipboardManager* clipboard = WClipboardManager::mgr())
            clipboard->abortPaste();
        WMainWindowManager::mgr()->clearEditMode();
    }
    void cleanupTestCase()
    {
        // PARLANCE_ENVIRONMENT_MENUS_SCREENSHOT names a file for a picture
        // of the designing window with a grid and a tray on the stage.
        const QString picture = qEnvironmentVariable("PARLANCE_ENVIRONMENT_MENUS_SCREENSHOT");
        if (!picture.isEmpty() && m_environment && stage()) {
            emptyTheStage();
            gridOnTheStage();
            create(QStringLiteral("frame"), QStringLiteral("newFrame"), stage(), QPoint(stage()->width() / 2, 40));
            select(stacks().value(0));
            QCoreApplication::processEvents();
            m_window->grab().save(picture);
        }
        if (WSelectionManager* selection = WSelectionManager::mgr())
            selection->deselect();
        closeWindow();
    }

    // A grid and a tray are made through their creator dialogs and land on
    // the stage where they are let go; one undo step takes each away. What
    // lands is a copy: the drawable the dialog made does not outlive it.
    void gridsAndTraysFromTheMenu_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("made");
        QTest::newRow("grid") << "grid" << "newGrid" << "WGridCreatorDialog" << "WGrid";
        QTest::newRow("tray") << "frame" << "newFrame" << "WTrayCreatorDialog" << "WTray";
    }
    void gridsAndTraysFromTheMenu()
    {
        QFETCH(QString, group);
        QFETCH(QString, name);
        QFETCH(QString, dialog);
        QFETCH(QString, made);
        QList<QPointer<QObject>> previews;
        const auto keepPreviews = [&](QWidget& modal) {
            for (QObject* child : modal.findChildren<QObject*>())
                if (QString::fromLatin1(child->metaObject()->className()) == made)
                    previews << child;
            acceptTheDialog(modal);
        };
        QCOMPARE(create(group, name, stage(), QPoint(60, 40), keepPreviews), QStringList{dialog});
        QVERIFY(!previews.isEmpty());
        for (const QPointer<QObject>& preview : previews)
            QVERIFY(!preview);
        QCOMPARE(stacks().size(), 1);
        QVERIFY(stacks().first()->currentDrawable());
        QCOMPARE(QString::fromLatin1(stacks().first()->currentDrawable()->metaObject()->className()), made);
        // Placing ends the stages' readiness to take it.
        QCOMPARE(WMainWindowManager::mgr()->editMode(), WMainWindowManager::NoEdit);
        QVERIFY(!WClipboardManager::mgr()->pasteActive());
        QCOMPARE(undoStack()->count(), 1);
        undoStack()->undo();
        QCOMPARE(stacks().size(), 0);
    }

    // What a creator made follows the mouse wherever it goes over the
    // environment (the stage, the document, an edge with no stage), shows
    // no stage markers on the way, and lands on the stage where it is let
    // go. The mouse moves as the user moves it: over the widgets the
    // preview is not under.
    void thePreviewFollowsTheMouse_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("name");
        QTest::newRow("grid") << "grid" << "newGrid";
        QTest::newRow("tray") << "frame" << "newFrame";
    }
    void thePreviewFollowsTheMouse()
    {
        QFETCH(QString, group);
        QFETCH(QString, name);
        bool offered = false;
        answerModals([&] { offered = choose(group, name); }, acceptTheDialog);
        QVERIFY(offered);
        QCoreApplication::processEvents();
        WClipboardManager* clipboard = WClipboardManager::mgr();
        QVERIFY(clipboard->pasteActive());
        QPointer<WPasteWidget> paste = clipboard->pasteWidget();
        QVERIFY(paste && paste->parentWidget());
        const auto centre = [&] { return paste->parentWidget()->mapToGlobal(paste->geometry().center()); };
        WDesktopWidget* document = m_environment->documentWidget();
        QVERIFY(document);
        // Over the document, near the left and top edges (where a stage
        // could be added), and over the stage.
        const QList<QPoint> path{document->mapToGlobal(QPoint(document->width() / 2, document->height() / 2)),
                                 m_environment->mapToGlobal(QPoint(12, m_environment->height() / 2)),
                                 m_environment->mapToGlobal(QPoint(m_environment->width() / 2, 12)),
                                 stage()->mapToGlobal(QPoint(stage()->width() / 3, stage()->height() / 2))};
        for (const QPoint& global : path) {
            mouse(QEvent::MouseMove, global, Qt::NoButton, Qt::NoButton);
            QVERIFY2((centre() - global).manhattanLength() <= 2,
                     qPrintable(QStringLiteral("preview at %1,%2 for the mouse at %3,%4")
                                    .arg(centre().x()).arg(centre().y()).arg(global.x()).arg(global.y())));
            QVERIFY(!WEnvironment::stageMarker());
        }
        // Let go where it is: on the stage.
        QTest::mouseRelease(paste, Qt::LeftButton, Qt::NoModifier, paste->mapFromGlobal(path.last()));
        QVERIFY(QTest::qWaitFor([&] { return !clipboard->pasteActive(); }, 5000));
        QCOMPARE(stacks().size(), 1);
        QCOMPARE(m_environment->stagePositions(), QList<WBorderLayout::Position>{WBorderLayout::South});
        QCOMPARE(WMainWindowManager::mgr()->editMode(), WMainWindowManager::NoEdit);
        QCOMPARE(undoStack()->count(), 1);
    }

    // Escape while a new grid follows the mouse puts it away: nothing is
    // placed, and the stages are no longer ready to take it.
    void escapePutsThePreviewAway()
    {
        bool offered = false;
        answerModals([&] { offered = choose(QStringLiteral("grid"), QStringLiteral("newGrid")); }, acceptTheDialog);
        QVERIFY(offered);
        QCoreApplication::processEvents();
        QVERIFY(WClipboardManager::mgr()->pasteActive());
        QTest::keyClick(m_environment, Qt::Key_Escape);
        QVERIFY(!WClipboardManager::mgr()->pasteActive());
        QCOMPARE(WMainWindowManager::mgr()->editMode(), WMainWindowManager::NoEdit);
        QCOMPARE(stacks().size(), 0);
        QCOMPARE(undoStack()->count(), 0);
    }

    // Buttons and text boxes go into a tray: let go over the tray, the tray
    // holds one more cell of that kind, shown and within the tray; one undo
    // step takes it away.
    void buttonsAndTextBoxesIntoATray_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("made");
        QTest::newRow("button") << "newButton" << "WButtonCreatorDialog" << "WTrayButton";
        QTest::newRow("text box") << "newTextBox" << "WTextBoxCreatorDialog" << "WTrayTextBox";
    }
    void buttonsAndTextBoxesIntoATray()
    {
        QFETCH(QString, name);
        QFETCH(QString, dialog);
        QFETCH(QString, made);
        QCOMPARE(create(QStringLiteral("frame"), QStringLiteral("newFrame"), stage(), QPoint(80, 50)),
                 QStringList{QStringLiteral("WTrayCreatorDialog")});
        WTray* tray = shown<WTray>();
        QVERIFY(tray);
        undoStack()->clear();
        const int before = int(tray->childContainers().size());
        QCOMPARE(create(QStringLiteral("frame"), name, tray->parentWidget(), centreOf(tray)), QStringList{dialog});
        QCOMPARE(int(tray->childContainers().size()), before + 1);
        WDrawable* cell = tray->childContainers().last();
        QCOMPARE(QString::fromLatin1(cell->metaObject()->className()), made);
        // The user sees the new cell, and it lies within the tray.
        QVERIFY(cell->visible());
        QVERIFY2(QRect(QPoint(), tray->geometry().size()).contains(cell->geometry()),
                 qPrintable(QStringLiteral("cell %1,%2 %3x%4 in a %5x%6 tray")
                                .arg(cell->geometry().x()).arg(cell->geometry().y())
                                .arg(cell->geometry().width()).arg(cell->geometry().height())
                                .arg(tray->geometry().width()).arg(tray->geometry().height())));
        QCOMPARE(undoStack()->count(), 1);
        undoStack()->undo();
        QCOMPARE(int(tray->childContainers().size()), before);
    }

    // Adding and removing stages: the action puts the window in its edit
    // mode, which its mark shows, and the next click on the environment
    // adds the stage at that edge or removes the stage under it.
    void stagesFromTheMenu_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QList<int>>("after");
        const int south = int(WBorderLayout::South);
        QTest::newRow("new stage at the top") << "newStage" << "top" << QList<int>{south, int(WBorderLayout::North)};
        QTest::newRow("new stage at the left") << "newStage" << "left" << QList<int>{south, int(WBorderLayout::West)};
        QTest::newRow("delete the stage") << "deleteStage" << "stage" << QList<int>{};
    }
    void stagesFromTheMenu()
    {
        QFETCH(QString, name);
        QFETCH(QString, where);
        QFETCH(QList<int>, after);
        const auto positions = [this] {
            QList<int> out;
            for (WBorderLayout::Position p : m_environment->stagePositions())
                out << int(p);
            std::sort(out.begin(), out.end());
            return out;
        };
        std::sort(after.begin(), after.end());
        QCOMPARE(positions(), QList<int>{int(WBorderLayout::South)});
        QAction* add = menuEntry(QStringLiteral("stage"), QStringLiteral("newStage"));
        QAction* remove = menuEntry(QStringLiteral("stage"), QStringLiteral("deleteStage"));
        QVERIFY(add && remove);
        QVERIFY(!add->isChecked() && !remove->isChecked());
        QVERIFY(choose(QStringLiteral("stage"), name));
        QCOMPARE(add->isChecked(), name == QLatin1String("newStage"));
        QCOMPARE(remove->isChecked(), name == QLatin1String("deleteStage"));
        const QRect all = m_environment->rect();
        QPoint at;
        if (where == QLatin1String("top"))
            at = QPoint(all.center().x(), 6);
        else if (where == QLatin1String("left"))
            at = QPoint(6, all.center().y() - 60);
        else
            at = m_environment->mapFromGlobal(stage()->mapToGlobal(stage()->rect().center()));
        clickAt(at);
        QCOMPARE(positions(), after);
        // The mode ends with the click, and the marks with it.
        QCOMPARE(WMainWindowManager::mgr()->editMode(), WMainWindowManager::NoEdit);
        QVERIFY(!add->isChecked() && !remove->isChecked());
        QCOMPARE(undoStack()->count(), 1);
        undoStack()->undo();
        QCOMPARE(positions(), QList<int>{int(WBorderLayout::South)});
    }

    // The grid's structure through the Grids menu, on the selected grid
    // with the cells the user dragged across: the entry is offered, the grid
    // changes as its name says, and one undo step brings the grid back.
    void gridStructureFromTheMenu_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("after");
        // The cells dragged across are those of the first two columns and
        // rows.
        QTest::newRow("row above") << "gridRows" << "addRowAbove" << "3x3,9";
        QTest::newRow("row below") << "gridRows" << "addRowBelow" << "3x3,9";
        QTest::newRow("delete row") << "gridRows" << "deleteRow" << "3x1,3";
        QTest::newRow("column left") << "gridColumns" << "addColumnLeft" << "4x2,8";
        QTest::newRow("column right") << "gridColumns" << "addColumnRight" << "4x2,8";
        QTest::newRow("delete column") << "gridColumns" << "deleteColumn" << "2x2,4";
        QTest::newRow("merge") << "cells" << "mergeCells" << "3x2,3";
        QTest::newRow("tidy") << "cells" << "tidyCells" << "3x2,6";
        QTest::newRow("expand to fit") << "cells" << "expandToFit" << "3x2,6";
    }
    void gridStructureFromTheMenu()
    {
        QFETCH(QString, group);
        QFETCH(QString, name);
        QFETCH(QString, after);
        gridOnTheStage();
        QCOMPARE(shape(), QStringLiteral("3x2,6"));
        selectCells(0, 0, 1, 1);
        QAction* entry = menuEntry(group, name);
        QVERIFY(entry);
        QVERIFY(entry->isEnabled());
        QVERIFY(choose(group, name));
        QCOMPARE(shape(), after);
        QCOMPARE(undoStack()->count(), 1);
        undoStack()->undo();
        QCOMPARE(shape(), QStringLiteral("3x2,6"));
    }

    // A drag with the left button across the selected grid selects the
    // cells of the rectangle between the cell where it began and the one
    // where it ended, whichever way it went; a press and release on one
    // cell selects that cell alone.
    void dragSelectsTheCellsBetween_data()
    {
        QTest::addColumn<QList<int>>("corners");
        QTest::addColumn<QStringList>("selected");
        QTest::newRow("down and right") << QList<int>{0, 0, 1, 1} << QStringList{"0,0", "0,1", "1,0", "1,1"};
        QTest::newRow("up and left") << QList<int>{1, 2, 0, 1} << QStringList{"0,1", "0,2", "1,1", "1,2"};
        QTest::newRow("along a row") << QList<int>{1, 0, 1, 2} << QStringList{"1,0", "1,1", "1,2"};
        QTest::newRow("down a column") << QList<int>{0, 2, 1, 2} << QStringList{"0,2", "1,2"};
        QTest::newRow("one cell") << QList<int>{1, 1, 1, 1} << QStringList{"1,1"};
    }
    void dragSelectsTheCellsBetween()
    {
        QFETCH(QList<int>, corners);
        QFETCH(QStringList, selected);
        gridOnTheStage();
        dragAcross(corners.at(0), corners.at(1), corners.at(2), corners.at(3));
        QCOMPARE(selectedCells(), selected);
        // The stack stays selected and was not moved by the drag.
        QVERIFY(WSelectionManager::mgr()->isSelected(stacks().value(0)));
        QCOMPARE(undoStack()->count(), 0);
    }

    // In text mode a click in a cell puts the text cursor there, and what is
    // typed goes into that cell (one word per key, as in the document),
    // never into the document; a click in another cell moves on to it.
    void typingGoesIntoTheClickedCell()
    {
        gridOnTheStage();
        events()->setInteractMode(WUserEventManager::TextMode);
        // The keys go where the window's focus is, as the user's do.
        QApplication::setActiveWindow(m_window.get());
        auto* grid = shown<WGrid>();
        QVERIFY(grid);
        WSubdocument* writing = WEnvironmentFiles::ensureTextBody(m_environment);
        QVERIFY(writing);
        const QString document = writing->getAllText();
        const auto cellText = [&](int row, int column) {
            auto* cell = qobject_cast<WGridCell*>(grid->cellAt(row, column));
            WSubdocument* text = cell ? cell->findChild<WSubdocument*>() : nullptr;
            return text ? text->getAllText().trimmed() : QStringLiteral("<no text region>");
        };
        const auto typeInto = [&](int row, int column, const QString& typed) {
            WDrawable* cell = grid->cellAt(row, column);
            QVERIFY(cell && grid->parentWidget());
            clickAt(m_environment->mapFromGlobal(grid->parentWidget()->mapToGlobal(centreOf(cell))));
            QWidget* focused = QApplication::focusWidget();
            QVERIFY2(focused, "no widget takes the keys");
            QTest::keyClicks(focused, typed);
            QCoreApplication::processEvents();
        };
        typeInto(0, 0, QStringLiteral("I "));
        typeInto(0, 1, QStringLiteral("like "));
        QCOMPARE(cellText(0, 0), QStringLiteral("I"));
        QCOMPARE(cellText(0, 1), QStringLiteral("like"));
        QCOMPARE(cellText(1, 0), QString());
        QCOMPARE(writing->getAllText(), document);
        // Typing in a cell is an edit of the environment, undone as one.
        QVERIFY(undoStack()->count() > 0);
        while (undoStack()->canUndo())
            undoStack()->undo();
        QCOMPARE(cellText(0, 0), QString());
    }

    // Leaving design with the environment changed asks to save it first:
    // never saved, to save it or to use it without saving; saved before,
    // also to save a copy beside it ("Copy of", or "Copy (2) of" when that
    // is taken). Whatever the answer it counts as unchanged after. The text
    // cursor the designer left in a cell goes back to the writing document,
    // where the cells' actions write in use.
    void leavingDesign_data()
    {
        QTest::addColumn<QStringList>("inFolder");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("copy");
        const QString unsaved = QStringLiteral("This environment has unsaved changes.");
        QTest::newRow("never saved") << QStringList() << "&Use without saving"
                                     << "You should save this environment before running it for the first time."
                                     << QString();
        QTest::newRow("saved, a copy") << QStringList{QStringLiteral("env.qpe")} << "Save a &copy" << unsaved
                                       << "Copy of env.qpe";
        QTest::newRow("saved, a second copy")
            << QStringList{QStringLiteral("env.qpe"), QStringLiteral("Copy of env.qpe")} << "Save a &copy" << unsaved
            << "Copy (2) of env.qpe";
    }
    void leavingDesign()
    {
        QFETCH(QStringList, inFolder);
        QFETCH(QString, answer);
        QFETCH(QString, question);
        QFETCH(QString, copy);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        WAbstractEnvironmentFiles* files = WAbstractEnvironmentFiles::current();
        QVERIFY(files);
        gridOnTheStage();
        const auto forget = qScopeGuard([&] {
            files->setEnvironmentFilename(m_environment, QString());
            PellixGuiApp::app().setApplicationMode(PellixGuiApp::DesignMode);
            QCoreApplication::processEvents();
        });
        for (int i = 0; i < inFolder.size(); ++i) {
            const QString file = folder.filePath(inFolder.at(i));
            if (i == 0)
                QVERIFY(WMainWindowManager::mgr()->saveEnvironment(file, m_environment));
            else
                QVERIFY(QFile(file).open(QIODevice::WriteOnly));
        }
        events()->setInteractMode(WUserEventManager::TextMode);
        QApplication::setActiveWindow(m_window.get());
        auto* grid = shown<WGrid>();
        auto* cell = qobject_cast<WGridCell*>(grid->cellAt(1, 0));
        QVERIFY(cell && grid->parentWidget());
        WSubdocument* writing = WEnvironmentFiles::ensureTextBody(m_environment);
        WSubdocument* cellText = cell->findChild<WSubdocument*>();
        QVERIFY(writing && cellText);
        clickAt(m_environment->mapFromGlobal(grid->parentWidget()->mapToGlobal(centreOf(cell))));
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);
        QTest::keyClicks(focused, QStringLiteral("cats"));
        QCoreApplication::processEvents();
        QCOMPARE(cellText->getAllText().trimmed(), QStringLiteral("cats"));
        QVERIFY(m_environment->isWindowModified());
        const QString before = writing->getAllText().trimmed();
        QVERIFY(!before.contains(QStringLiteral("cats")));

        QString asked;
        const bool came = runAnswering<QMessageBox>(
            [] { PellixGuiApp::app().setApplicationMode(PellixGuiApp::UseMode); }, pressButton(answer, &asked));
        QVERIFY(came);
        QVERIFY2(asked.startsWith(question), qPrintable(asked));
        QVERIFY(!m_environment->isWindowModified());
        if (!copy.isEmpty())
            QTRY_VERIFY(QFileInfo(folder.filePath(copy)).size() > 0);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), inFolder.size() + (copy.isEmpty() ? 0 : 1));

        QCoreApplication::processEvents();
        QCOMPARE(WCursorKeeper::current()->cursorSubdocument(), writing);
    }

    // What the cells entries are offered for: merging needs more than one
    // selected cell, splitting a selected merged cell; with no grid
    // selected and the cursor in no grid none of them acts.
    void cellEntriesFollowTheSelection()
    {
        gridOnTheStage();
        const auto offered = [this] {
            QStringList out;
            for (const char* name : {"mergeCells", "splitCells", "tidyCells", "expandToFit"}) {
                QAction* entry = menuEntry(QStringLiteral("cells"), QString::fromLatin1(name));
                if (entry && entry->isEnabled())
                    out << QString::fromLatin1(name);
            }
            return out;
        };
        select(nullptr);
        QCOMPARE(offered(), QStringList());
        select(stacks().first());
        QCOMPARE(offered(), (QStringList{QStringLiteral("tidyCells"), QStringLiteral("expandToFit")}));
        selectCells(0, 0, 1, 1);
        QCOMPARE(offered(), (QStringList{QStringLiteral("mergeCells"), QStringLiteral("tidyCells"),
                                         QStringLiteral("expandToFit")}));
        QVERIFY(choose(QStringLiteral("cells"), QStringLiteral("mergeCells")));
        QCOMPARE(shape(), QStringLiteral("3x2,3"));
        // The merged cell, selected, can be split again.
        selectCells(0, 0, 1, 1);
        QVERIFY(offered().contains(QStringLiteral("splitCells")));
        QVERIFY(choose(QStringLiteral("cells"), QStringLiteral("splitCells")));
        QCOMPARE(shape(), QStringLiteral("3x2,6"));
        QCOMPARE(undoStack()->count(), 2);
    }

    // The stack's own menu, under a right click on the selected stack, adds
    // a grid or a tray to the stack; it shows the new one; one undo step
    // takes it away.
    void stackMenuAddsToTheStack_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("made");
        QTest::newRow("grid") << "addGrid" << "WGrid";
        QTest::newRow("tray") << "addFrame" << "WTray";
    }
    void stackMenuAddsToTheStack()
    {
        QFETCH(QString, name);
        QFETCH(QString, made);
        gridOnTheStage();
        WDrawableStack* stack = stacks().first();
        select(stack);
        bool offered = false;
        QString menuClass;
        QVERIFY(withMenuOf(stack, [&](QMenu& menu) {
            menuClass = QString::fromLatin1(menu.metaObject()->className());
            // The entry is the group's own action.
            QCOMPARE(findEntry(menu.actions(), name), groupAction(QStringLiteral("stack"), name));
            chooseInMenu(menu, name, &offered);
        }));
        QCOMPARE(menuClass, QStringLiteral("WGridStackContextMenu"));
        QVERIFY(offered);
        QCOMPARE(stack->countDrawables(), 2);
        QVERIFY(stack->currentDrawable());
        QCOMPARE(QString::fromLatin1(stack->currentDrawable()->metaObject()->className()), made);
        QCOMPARE(undoStack()->count(), 1);
        undoStack()->undo();
        QCOMPARE(stack->countDrawables(), 1);
    }

    // The appearance of what is selected first, and only that, is offered;
    // choosing it opens its dialog on it, which changes nothing when
    // cancelled.
    void appearanceFollowsTheSelection_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("grid's stack") << "grid" << "gridappearance" << "WGridConfigurationDialog";
        QTest::newRow("tray's stack") << "tray" << "trayappearance" << "WTrayConfigurationDialog";
        QTest::newRow("tray's button") << "button" << "traycontentappearance" << "WTrayCellConfigurationDialog";
        QTest::newRow("nothing") << "nothing" << "" << "";
    }
    void appearanceFollowsTheSelection()
    {
        QFETCH(QString, selected);
        QFETCH(QString, offered);
        QFETCH(QString, dialog);
        WDrawable* target = nullptr;
        if (selected == QLatin1String("grid")) {
            gridOnTheStage();
            target = stacks().first();
        } else if (selected != QLatin1String("nothing")) {
            QCOMPARE(create(QStringLiteral("frame"), QStringLiteral("newFrame"), stage(), QPoint(80, 50)),
                     QStringList{QStringLiteral("WTrayCreatorDialog")});
            WTray* tray = shown<WTray>();
            QVERIFY(tray);
            target = stacks().first();
            if (selected == QLatin1String("button")) {
                QCOMPARE(create(QStringLiteral("frame"), QStringLiteral("newButton"), tray->parentWidget(),
                                centreOf(tray)),
                         QStringList{QStringLiteral("WButtonCreatorDialog")});
                target = tray->childContainers().value(0);
                QVERIFY(qobject_cast<WTrayCell*>(target));
            }
            undoStack()->clear();
        }
        select(target);
        QStringList enabled;
        for (const char* name : {"gridappearance", "trayappearance", "traycontentappearance"}) {
            QAction* action = groupAction(QStringLiteral("stackableappearance"), QString::fromLatin1(name));
            QVERIFY(action);
            if (action->isEnabled())
                enabled << QString::fromLatin1(name);
        }
        QCOMPARE(enabled, offered.isEmpty() ? QStringList() : QStringList{offered});
        if (!target)
            return;
        // Reached through the selected drawable's own menu: a stack's under
        // a right click on it; a tray cell's as the program builds it for
        // a right click on the cell (within a stack the right click here
        // reaches the stack's menu).
        bool chosen = false;
        QStringList opened;
        if (qobject_cast<WTrayCell*>(target)) {
            std::unique_ptr<QMenu> menu(WDrawableContextMenus::menuFor(target, target->parentWidget()));
            QVERIFY(menu);
            QCOMPARE(QString::fromLatin1(menu->metaObject()->className()), QStringLiteral("WTrayCellContextMenu"));
            menu->popup(target->parentWidget()->mapToGlobal(centreOf(target)));
            QTRY_VERIFY(menu->isVisible());
            opened = answerModals([&] { chooseInMenu(*menu, offered, &chosen); }, rejectTheDialog);
        } else {
            QVERIFY(withMenuOf(target, [&](QMenu& menu) {
                opened = answerModals([&] { chooseInMenu(menu, offered, &chosen); }, rejectTheDialog);
            }));
        }
        QVERIFY(chosen);
        QCOMPARE(opened, QStringList{dialog});
        QCOMPARE(undoStack()->count(), 0);
    }

    // A right click on a grid's cell, over its text: in object mode the
    // menu of the grid's stack, which edits the cell's actions; in text
    // mode the text's menu.
    void rightClickOnAGridCell_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("menuClass");
        QTest::addColumn<bool>("cellActions");
        QTest::newRow("object mode") << int(WUserEventManager::ArrowMode) << "WGridStackContextMenu" << true;
        QTest::newRow("text mode") << int(WUserEventManager::TextMode) << "WSubdocumentContextMenu" << false;
    }
    void rightClickOnAGridCell()
    {
        QFETCH(int, mode);
        QFETCH(QString, menuClass);
        QFETCH(bool, cellActions);
        gridOnTheStage();
        auto* cell = qobject_cast<WGridCell*>(shown<WGrid>()->cellAt(1, 1));
        QVERIFY(cell && cell->subdocument());
        events()->setInteractMode(WUserEventManager::InteractMode(mode));
        if (mode == WUserEventManager::ArrowMode) {
            // The designer selects the grid, then the cell.
            select(stacks().first());
            QCoreApplication::processEvents();
            clickAt(m_environment->mapFromGlobal(cell->parentWidget()->mapToGlobal(centreOf(cell))));
            QCOMPARE(shown<WGrid>()->selectedCells(), (QList<WDrawable*>{cell}));
        }
        QString opened;
        bool editActions = false;
        QVERIFY(withMenuOf(cell, [&](QMenu& menu) {
            opened = QString::fromLatin1(menu.metaObject()->className());
            for (QAction* entry : menu.actions())
                editActions = editActions || entry->text().startsWith(QStringLiteral("Edit actions for selected cell"));
        }));
        QCOMPARE(opened, menuClass);
        QCOMPARE(editActions, cellActions);
    }

    // Clicks as the designer makes them: the first on a cell selects the
    // grid's stack, the next selects that cell alone, one on another cell
    // moves the selection there, and one more on it clears it again.
    void clicksSelectTheGridThenACell()
    {
        gridOnTheStage();
        auto* grid = shown<WGrid>();
        events()->setInteractMode(WUserEventManager::ArrowMode);
        select(nullptr);
        const auto clickCell = [&](int row, int column) {
            WDrawable* cell = grid->cellAt(row, column);
            clickAt(m_environment->mapFromGlobal(grid->parentWidget()->mapToGlobal(centreOf(cell))));
            // The cells of a newly selected grid take clicks once the
            // click that selected it is over.
            QCoreApplication::processEvents();
        };
        clickCell(0, 0);
        QVERIFY(WSelectionManager::mgr()->isSelected(stacks().first()));
        QCOMPARE(selectedCells(), QStringList());
        clickCell(0, 1);
        QCOMPARE(selectedCells(), QStringList{QStringLiteral("0,1")});
        QVERIFY(WSelectionManager::mgr()->isSelected(stacks().first()));
        clickCell(1, 0);
        QCOMPARE(selectedCells(), QStringList{QStringLiteral("1,0")});
        clickCell(1, 0);
        QCOMPARE(selectedCells(), QStringList());
        QVERIFY(WSelectionManager::mgr()->isSelected(stacks().first()));
    }

    // The cell-action editor offers each action once: the program's
    // window adds no second set of prototypes to those of the start-up.
    void eachCellActionIsOfferedOnce()
    {
        QStringList shortlist;
        for (const auto& command : WCommandRegistry::instance().commandShortlist())
            if (command)
                shortlist << QString::fromLatin1(command->metaObject()->className());
        QVERIFY(!shortlist.isEmpty());
        QCOMPARE(QSet<QString>(shortlist.begin(), shortlist.end()).size(), shortlist.size());
        int prototypes = 0;
        for (const QString& category : WCommandRegistry::instance().commandCategories())
            prototypes += WCommandRegistry::instance().commandsInCategory(category).size();
        // Two size actions are offered under two categories each.
        QCOMPARE(prototypes, 100);
    }

    // A click on the action square of a cell of the selected grid selects
    // that cell alone and opens the cell-action editor for it.
    void theActionSquareOfACellOpensItsActions()
    {
        gridOnTheStage();
        auto* grid = shown<WGrid>();
        events()->setInteractMode(WUserEventManager::ArrowMode);
        select(stacks().first());
        QCoreApplication::processEvents();
        auto* cell = qobject_cast<WGridCell*>(grid->cellAt(1, 0));
        QVERIFY(cell && cell->commandBox());
        WCommandBoxHotspot* square = nullptr;
        QTRY_VERIFY([&] {
            for (WCommandBoxHotspot* h : m_window->findChildren<WCommandBoxHotspot*>())
                if (h->commandBox() == cell->commandBox())
                    square = h;
            return square && square->parentWidget();
        }());
        clickAt(m_environment->mapFromGlobal(square->parentWidget()->mapToGlobal(centreOf(square))));
        QCOMPARE(grid->selectedCells(), (QList<WDrawable*>{cell}));
        QDialog* editor = nullptr;
        QTRY_VERIFY([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->inherits("WEditCellActionsDialog") && w->isVisible())
                    editor = qobject_cast<QDialog*>(w);
            return editor != nullptr;
        }());
        editor->reject();
        QCOMPARE(undoStack()->count(), 0);
    }

    // The designer's way to a cell's actions, twice: a click selects the
    // cell, a right click opens the grid's menu, whose "Edit actions for
    // selected cell" opens the editor for it; an action added there is the
    // cell's once more, as one undo step. The menu takes the right
    // button's release, and the next click still selects the cell under it.
    void cellActionsEditedFromTheMenuOfOneCellThenAnother()
    {
        gridOnTheStage();
        auto* grid = shown<WGrid>();
        events()->setInteractMode(WUserEventManager::ArrowMode);
        select(stacks().first());
        const auto pointOf = [&](const WDrawable* cell) {
            return m_environment->mapFromGlobal(grid->parentWidget()->mapToGlobal(centreOf(cell)));
        };
        const auto actionsOf = [](const WGridCell* cell) {
            QStringList names;
            for (const auto& action : cell->commandBox()->listCommands())
                if (action)
                    names << QString::fromLatin1(action->metaObject()->className());
            return names;
        };
        nsUserCommand::WDrawableUserCommand* speak =
            WCommandRegistry::instance().findCommandByShortlistName(QStringLiteral("Speak sentence"));
        QVERIFY(speak);
        const QString speakName = QString::fromLatin1(speak->metaObject()->className());
        const QList<QPair<int, int>> edited{{0, 1}, {1, 2}};
        for (const auto& [row, column] : edited) {
            auto* cell = qobject_cast<WGridCell*>(grid->cellAt(row, column));
            QVERIFY(cell && cell->commandBox());
            clickAt(pointOf(cell));
            QCOMPARE(selectedCells(), QStringList{QStringLiteral("%1,%2").arg(row).arg(column)});
            // The right button goes down on the cell; its menu opens and
            // takes the release.
            mouse(QEvent::MouseButtonPress, m_environment->mapToGlobal(pointOf(cell)), Qt::RightButton,
                  Qt::RightButton);
            bool offered = false;
            QVERIFY(withMenuOf(cell, [&](QMenu& menu) {
                for (QAction* entry : menu.actions()) {
                    if (entry->text().startsWith(QStringLiteral("Edit actions for selected cell")) && entry->isEnabled()) {
                        offered = true;
                        menu.setActiveAction(entry);
                        QTest::keyClick(&menu, Qt::Key_Return);
                        return;
                    }
                }
            }));
            QVERIFY(offered);
            WEditCellActionsDialog* editor = nullptr;
            QTRY_VERIFY([&] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* d = qobject_cast<WEditCellActionsDialog*>(w); d && d->isVisible())
                        editor = d;
                return editor != nullptr;
            }());
            QCOMPARE(editor->targets(), QList<QPointer<WCommandBox>>{cell->commandBox()});
            QVERIFY(editor->commandBoxEditorWidget());
            const QStringList before = actionsOf(cell);
            const int steps = undoStack()->count();
            editor->commandBoxEditorWidget()->addCommand(speak);
            editor->accept();
            QCOMPARE(actionsOf(cell), before + QStringList{speakName});
            QCOMPARE(undoStack()->count(), steps + 1);
            undoStack()->undo();
            QCOMPARE(actionsOf(cell), before);
            undoStack()->redo();
        }
    }

    // A right click on a cell of a tray opens the cell's own menu, not
    // the menu of the stack that holds the tray.
    void rightClickOnATrayCellOpensItsMenu()
    {
        QCOMPARE(create(QStringLiteral("frame"), QStringLiteral("newFrame"), stage(), QPoint(80, 50)),
                 QStringList{QStringLiteral("WTrayCreatorDialog")});
        WTray* tray = shown<WTray>();
        QVERIFY(tray);
        QCOMPARE(create(QStringLiteral("frame"), QStringLiteral("newButton"), tray->parentWidget(), centreOf(tray)),
                 QStringList{QStringLiteral("WButtonCreatorDialog")});
        auto* button = qobject_cast<WTrayCell*>(tray->childContainers().value(0));
        QVERIFY(button);
        QString opened;
        QVERIFY(withMenuOf(button, [&](QMenu& menu) { opened = QString::fromLatin1(menu.metaObject()->className()); }));
        QCOMPARE(opened, QStringLiteral("WTrayCellContextMenu"));
    }

    // A tray's own scan order: offered in the Trays menu while the tray's
    // stack is selected; choosing it turns the tray's own order on and off,
    // and the entry's mark follows.
    void trayScanOrderFromTheMenu()
    {
        QCOMPARE(create(QStringLiteral("frame"), QStringLiteral("newFrame"), stage(), QPoint(80, 50)),
                 QStringList{QStringLiteral("WTrayCreatorDialog")});
        WTray* tray = shown<WTray>();
        QVERIFY(tray);
        QAction* order = menuEntry(QStringLiteral("frame"), QStringLiteral("frameStackableScanOrder"));
        QVERIFY(order);
        select(nullptr);
        QVERIFY(!order->isEnabled());
        select(stacks().first());
        QVERIFY(order->isEnabled());
        QVERIFY(!tray->userDefScanOrderMode());
        QVERIFY(choose(QStringLiteral("frame"), QStringLiteral("frameStackableScanOrder")));
        QVERIFY(tray->userDefScanOrderMode());
        QVERIFY(order->isChecked());
        QVERIFY(choose(QStringLiteral("frame"), QStringLiteral("frameStackableScanOrder")));
        QVERIFY(!tray->userDefScanOrderMode());
        QVERIFY(!order->isChecked());
    }
};

PARLANCE_TEST(tst_EnvironmentMenusInTheWindow)
#include "tst_EnvironmentMenusInTheWindow.moc"
