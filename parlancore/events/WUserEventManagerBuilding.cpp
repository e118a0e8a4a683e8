/*
 * Creates and edits grids, trays and their cells, changes grid structure, deletes, prints and
 * applies switch settings. An action usually finds its target in the selection, or for row and
 * column work in the text at the cursor, and then opens a dialog or sends an undo command through
 * doAction. Commands that belong together are bracketed by macroBegin and macroEnd. Drawables made
 * in a creator dialog are turned into XML and placed by a clipboard paste. Printing from
 * continuous view is spread over several calls joined by the printLater and continuousLater
 * signals.
 */
#include "WUserEventManager.h"
#include "WUserEventManagerInternals.h"

#include "PellixGuiApp.h"
#include "WAbstractEnvironmentDialogs.h"
#include "WAbstractEnvironmentFiles.h"
#include "WAccessibilityManager.h"
#include "WCallStackGuard.h"
#include "WClipboardManager.h"
#include "WCmdAddColLeft.h"
#include "WCmdAddColRight.h"
#include "WCmdAddRowAbove.h"
#include "WCmdAddRowBelow.h"
#include "WCmdClearFrameGraphic.h"
#include "WCmdCreateSimpleGridLink.h"
#include "WCmdCreateSimpleTrayLink.h"
#include "WCmdDeleteCol.h"
#include "WCmdDeleteRow.h"
#include "WCmdExpandToFitGrid.h"
#include "WCmdMergeCells.h"
#include "WCmdNewGrid.h"
#include "WCmdNewTray.h"
#include "WCmdRemoveCellGraphic.h"
#include "WCmdSplitCells.h"
#include "WCmdTidyGrid.h"
#include "WCursorManager.h"
#include "WCursorPosition.h"
#include "WDesktop.h"
#include "WDirectoryProvider.h"
#include "WDocumentRange.h"
#include "WDocumentSynchroniser.h"
#include "WDrawableEnvironments.h"
#include "WDrawableServices.h"
#include "WDrawableStack.h"
#include "WGrid.h"
#include "WGridCell.h"
#include "WInterfaceManager.h"
#include "WMainWindowManager.h"
#include "WParagraph.h"
#include "WPasteWidget.h"
#include "WPicword.h"
#include "WPrintManager.h"
#include "WResourceCache.h"
#include "WSelectionManager.h"
#include "WSettingsAndDefaults.h"
#include "WSpeechManager.h"
#include "WSpeller.h"
#include "WSubdocument.h"
#include "WSwitchDetails.h"
#include "WText.h"
#include "WTray.h"
#include "WTrayCell.h"

#include <algorithm>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QThread>

// The user event manager's building actions: grids, trays and frames,
// grid structure, printing and switch settings.

using namespace eventactions;

namespace eventactions {

// Entries whose drawable has been destroyed are skipped, so callers get no null pointers. The
// pointers returned are raw and no longer guarded, so the list should be used at once and not kept
// across anything that may delete drawables.
QList<WDrawable*> selectedDrawables()
{
    QList<WDrawable*> out;
    if (WSelectionManager* selection = WSelectionManager::mgr())
        for (const QPointer<WDrawable>& d : selection->selection())
            if (d)
                out.append(d.data());
    return out;
}

WDrawable* firstSelected()
{
    const QList<WDrawable*> selection = selectedDrawables();
    return selection.isEmpty() ? nullptr : selection.first();
}

// The current drawable of the first selected drawable, when that is a stack
// holding one of the class asked for.
template <typename T>
T* firstSelectedStackHolding()
{
    // Only the first selected drawable is considered: a matching stack further along the selection
    // is not found. An empty selection gives null, which qobject_cast passes through.
    auto* stack = qobject_cast<WDrawableStack*>(firstSelected());
    return stack ? qobject_cast<T*>(stack->currentDrawable()) : nullptr;
}

template <typename T>
T* enclosing(WDrawable* drawable)
{
    // The walk starts at the drawable itself, so a grid counts as its own enclosing grid, and the
    // nearest match wins over outer ones. A null start returns null.
    for (WDrawable* d = drawable; d; d = d->parentDrawable())
        if (auto* t = qobject_cast<T*>(d))
            return t;
    return nullptr;
}

// The text the cursor stands in, as the place the walk up starts from.
WDrawable* drawableAtCursor()
{
    WCursorManager* cursor = WCursorManager::mgr();
    if (!cursor || !cursor->cursorPosition().isValid())
        return nullptr;
    return cursor->cursorPosition().text();
}

void sendAction(WUserEventManager* events, QUndoCommand* command)
{
    // The command is handed on with the signal and neither kept nor deleted here.
    // newGridInContainer and newFrameInContainer look at the stack right after this call, so they
    // depend on the command having run by the time emit returns; a queued connection would break
    // them.
    emit events->doAction(command);
}

// The preview size of a new drawable: its own proportions fitted into the
// small paste square.
QSize fittedPasteSize(const QSize& size)
{
    // A size with a zero or negative side has no proportions to keep and gets the whole square.
    // Otherwise the longer side fills the square: were it 64 by 64, a drawable of 200 by 100 would
    // become 64 by 32.
    const QSize square = WPasteWidget::pixelSize(nsClipboard::Small);
    if (size.isEmpty())
        return square;
    return size.scaled(square, Qt::KeepAspectRatio);
}

} // namespace eventactions

// Starts a paste that lets the user place a newly made drawable. The paste is given XML and a
// preview picture, not the drawable itself, so the object must be fully set up before this call.
void WUserEventManager::insertNewDrawable(WDrawable* pDrawable, const QSize& size, int flags)
{
    WClipboardManager* clipboard = WClipboardManager::mgr();
    if (!pDrawable || !clipboard || size.isEmpty())
        return;
    QPixmap pixmap(size);
    pDrawable->drawToPixmap(pixmap, true);
    // Override cursors form a stack in Qt, so this one must be matched by exactly one restore. An
    // early return added between the two would leave the wait cursor showing.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QString xml = WClipboardManager::drawablesToXml({QPointer<WDrawable>(pDrawable)});
    // The stages take part in the placing: their capture zones get ready.
    if (WMainWindowManager* windows = WMainWindowManager::mgr())
        windows->setAddStageMode();
    QGuiApplication::restoreOverrideCursor();
    // Comes last, as it needs both the XML and the picture, and the stages should already be in
    // add mode when placing begins.
    clipboard->beginPaste(xml, pixmap, nsClipboard::KeepSize, flags, true);
}

void WUserEventManager::createGrid()
{
    WAbstractEnvironmentDialogs* dialogs = WAbstractEnvironmentDialogs::current();
    if (!dialogs)
        return;
    // The dialog reports its result through the callback, which captures this and so must not run
    // once the manager is gone. The cast turns away both a null result and anything that cannot
    // lie in a stack.
    dialogs->create(WAbstractEnvironmentDialogs::GridCreator, dialogParent(), [this](WDrawable* made) {
        if (qobject_cast<WAbstractStackable*>(made))
            insertNewDrawable(made, WPasteWidget::pixelSize(nsClipboard::Small), 1);
    });
}

void WUserEventManager::createTray()
{
    WAbstractEnvironmentDialogs* dialogs = WAbstractEnvironmentDialogs::current();
    if (!dialogs)
        return;
    dialogs->create(WAbstractEnvironmentDialogs::TrayCreator, dialogParent(), [this](WDrawable* made) {
        if (qobject_cast<WAbstractStackable*>(made))
            insertNewDrawable(made, WPasteWidget::pixelSize(nsClipboard::Small), 1);
    });
}

void WUserEventManager::createTrayButton()
{
    WAbstractEnvironmentDialogs* dialogs = WAbstractEnvironmentDialogs::current();
    if (!dialogs)
        return;
    // Buttons and text boxes keep their own proportions in the preview through fittedPasteSize,
    // where grids and trays get the plain square. They also pass 0 as flags instead of 1 and need
    // not be stackable.
    dialogs->create(WAbstractEnvironmentDialogs::ButtonCreator, dialogParent(), [this](WDrawable* made) {
        if (made)
            insertNewDrawable(made, fittedPasteSize(made->geometry().size()), 0);
    });
}

void WUserEventManager::createTrayTextBox()
{
    WAbstractEnvironmentDialogs* dialogs = WAbstractEnvironmentDialogs::current();
    if (!dialogs)
        return;
    dialogs->create(WAbstractEnvironmentDialogs::TextBoxCreator, dialogParent(), [this](WDrawable* made) {
        if (made)
            insertNewDrawable(made, fittedPasteSize(made->geometry().size()), 0);
    });
}

void WUserEventManager::editGrid()
{
    WAbstractEnvironmentDialogs* dialogs = WAbstractEnvironmentDialogs::current();
    WDrawableStack* stack = nullptr;
    // The assignment inside the condition leaves stack null when no selected drawable is a stack.
    // The search ends at the first stack, even if that one shows something other than a grid, and
    // then nothing is edited.
    for (WDrawable* d : selectedDrawables())
        if ((stack = qobject_cast<WDrawableStack*>(d)))
            break;
    auto* grid = stack ? qobject_cast<WGrid*>(stack->currentDrawable()) : nullptr;
    if (!dialogs || !grid)
        return;
    // The drawing grid would show through the preview while it is open.
    setDrawGrid(false);
    dialogs->editGrid(grid);
    setDrawGrid(true);
}

void WUserEventManager::editTray()
{
    WAbstractEnvironmentDialogs* dialogs = WAbstractEnvironmentDialogs::current();
    WDrawableStack* stack = nullptr;
    // As in editGrid, the first selected stack alone decides; a tray in a later stack is not
    // looked for.
    for (WDrawable* d : selectedDrawables())
        if ((stack = qobject_cast<WDrawableStack*>(d)))
            break;
    auto* tray = stack ? qobject_cast<WTray*>(stack->currentDrawable()) : nullptr;
    if (dialogs && tray)
        dialogs->editTray(tray, dialogParent());
}

void WUserEventManager::editTrayCell()
{
    WAbstractEnvironmentDialogs* dialogs = WAbstractEnvironmentDialogs::current();
    if (!dialogs)
        return;
    for (WDrawable* d : selectedDrawables())
        if (auto* cell = qobject_cast<WTrayCell*>(d)) {
            // Only the first tray cell in the selection is edited, and returning at once means the
            // list is not used again after the dialog.
            dialogs->editTrayCell(cell, dialogParent());
            return;
        }
}

void WUserEventManager::chooseSidePanels()
{
    WAbstractEnvironmentDialogs* dialogs = WAbstractEnvironmentDialogs::current();
    WMainWindowManager* windows = WMainWindowManager::mgr();
    WEnvironment* environment = windows ? windows->currentEnvironment() : nullptr;
    WAbstractEnvironmentFiles* files = WAbstractEnvironmentFiles::current();
    // A document-only environment is refused. Without a files service that question cannot be
    // asked, and the dialog opens.
    if (!dialogs || !environment || (files && files->isDocumentOnly(environment)))
        return;
    dialogs->chooseSidePanels(environment, dialogParent());
}

void WUserEventManager::showStagePropertiesDialog(WStage* pTargetStage)
{
    // The stage is only handed on: this layer never looks inside one.
    WAbstractEnvironmentDialogs* dialogs = WAbstractEnvironmentDialogs::current();
    if (dialogs && pTargetStage)
        dialogs->editStage(pTargetStage);
}

void WUserEventManager::setUserDefScanOrder()
{
    // Exactly one drawable must be selected, so that the toggle below cannot act on the first of
    // several while the others stay as they are.
    const QList<WDrawable*> selection = selectedDrawables();
    if (selection.size() != 1)
        return;
    if (WTray* tray = firstSelectedStackHolding<WTray>())
        tray->setUserDefScanOrderMode(!tray->userDefScanOrderMode());
}

void WUserEventManager::clearBackgroundGraphic()
{
    // The tray may be selected itself or be the one shown by the first selected stack; the direct
    // case is tried first.
    WDrawable* first = firstSelected();
    WTray* tray = qobject_cast<WTray*>(first);
    if (!tray)
        tray = firstSelectedStackHolding<WTray>();
    // A tray without a background has nothing to clear: no empty undo step.
    if (tray && !tray->backgroundGraphic().isEmpty())
        sendAction(this, new nsCmdContainer::WCmdClearFrameGraphic(tray));
}

void WUserEventManager::deleteObjects()
{
    WSelectionManager* selection = WSelectionManager::mgr();
    WClipboardManager* clipboard = WClipboardManager::mgr();
    if (!selection || !clipboard || !selection->hasSelection())
        return;
    // Cancel is the default button, so pressing Enter without reading does not delete anything.
    const auto answer = QMessageBox::question(dialogParent(), QCoreApplication::applicationName(),
                                              tr("Are you sure you want to delete the selected object(s)?"),
                                              QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer == QMessageBox::Ok)
        clipboard->deleteDrawables();
}

// Finds the grid that a structure command acts on. Any selection overrides the cursor: if its
// first drawable is not a stack showing a grid, the result is null, even with the cursor inside a
// grid.
WGrid* WUserEventManager::targetGrid(bool selectionOnly) const
{
    WSelectionManager* selection = WSelectionManager::mgr();
    if (selection && selection->hasSelection())
        return firstSelectedStackHolding<WGrid>();
    // With nothing selected, the walk goes up from the cursor's text to the nearest grid. An
    // invalid cursor gives a null start and so a null result.
    return selectionOnly ? nullptr : enclosing<WGrid>(drawableAtCursor());
}

template <typename Command>
void WUserEventManager::gridAction(bool selectionOnly, bool macro)
{
    // The grid is resolved before the command is created, so with no target neither a command nor
    // an empty macro comes about.
    WGrid* grid = targetGrid(selectionOnly);
    if (!grid)
        return;
    // What is pushed between the two macro calls becomes one undo step. Begin and end test the
    // same flag and must stay paired.
    if (macro)
        WDrawableServices::current().macroBegin(QString());
    sendAction(this, new Command(grid));
    if (macro)
        WDrawableServices::current().macroEnd();
}

// Row and column commands pass false for selectionOnly, so they also work from the cursor when
// nothing is selected.
void WUserEventManager::addGridColumnLeft() { gridAction<nsCmdContainer::WCmdAddColLeft>(false, false); }
void WUserEventManager::addGridColumnRight() { gridAction<nsCmdContainer::WCmdAddColRight>(false, false); }
void WUserEventManager::deleteGridColumn() { gridAction<nsCmdContainer::WCmdDeleteCol>(false, false); }
void WUserEventManager::addGridRowAbove() { gridAction<nsCmdContainer::WCmdAddRowAbove>(false, false); }
void WUserEventManager::addGridRowBelow() { gridAction<nsCmdContainer::WCmdAddRowBelow>(false, false); }
void WUserEventManager::deleteGridRow() { gridAction<nsCmdContainer::WCmdDeleteRow>(false, false); }
// Expanding and tidying run inside a macro, unlike the row and column commands.
void WUserEventManager::expandToFitGridCells() { gridAction<nsCmdContainer::WCmdExpandToFitGrid>(false, true); }
void WUserEventManager::tidyGridCells() { gridAction<nsCmdContainer::WCmdTidyGrid>(false, true); }
// Merging and splitting pass true, so a cursor standing in a grid is not enough: the grid's stack
// must come first in the selection.
void WUserEventManager::mergeGridCells() { gridAction<nsCmdContainer::WCmdMergeCells>(true, false); }
void WUserEventManager::splitGridCells() { gridAction<nsCmdContainer::WCmdSplitCells>(true, false); }

void WUserEventManager::removeCellGraphics()
{
    QList<WGridCell*> cells;
    for (WDrawable* d : selectedDrawables()) {
        // A stack gives the selected cells of the grid it shows; one showing a tray gives nothing,
        // since tray cells are picked up when they are selected themselves.
        if (auto* stack = qobject_cast<WDrawableStack*>(d)) {
            if (auto* grid = qobject_cast<WGrid*>(stack->currentDrawable()))
                for (WDrawable* c : grid->selectedCells())
                    if (auto* cell = qobject_cast<WGridCell*>(c))
                        cells.append(cell);
        } else if (auto* cell = qobject_cast<WTrayCell*>(d)) {
            cells.append(cell);
        }
    }
    // Cells without a picture are left alone: they would only add undo
    // steps that change nothing.
    cells.removeIf([](const WGridCell* cell) { return !cell->cellGraphic(); });
    if (cells.isEmpty())
        return;
    // A single command is an undo step already. With three cells, the macro lets one undo bring
    // back all three pictures.
    const bool macro = cells.size() > 1;
    if (macro)
        WDrawableServices::current().macroBegin(tr("remove cell graphics"));
    for (WGridCell* cell : std::as_const(cells))
        sendAction(this, new nsCmdContainer::WCmdRemoveCellGraphic(cell));
    if (macro)
        WDrawableServices::current().macroEnd();
}

// Adds a grid to a stack in one of two ways. When a cell sent the signal, the grid goes into the
// stack around that cell and the cell is linked to it; otherwise it goes into the first selected
// stack without a link.
void WUserEventManager::newGridInContainer()
{
    auto* cell = qobject_cast<WGridCell*>(sender());
    if (WDrawableStack* stack = cell ? enclosing<WDrawableStack>(cell) : nullptr) {
        // The new grid and the cell's link to it are one step.
        WDrawableServices::current().macroBegin(QString());
        sendAction(this, new nsCmdContainer::WCmdNewGrid(stack));
        // Read only after the command has run: the new grid is taken to be the last stackable. If
        // the last one is not a grid, no link is made, but the macro is still closed.
        const QList<QPointer<WAbstractStackable>> held = stack->stackables();
        if (auto* grid = held.isEmpty() ? nullptr : qobject_cast<WGrid*>(held.last().data()))
            sendAction(this, new nsCmdContainer::WCmdCreateSimpleGridLink(cell, grid));
        WDrawableServices::current().macroEnd();
        setInteractMode(TextMode);
        return;
    }
    for (WDrawable* d : selectedDrawables())
        if (auto* target = qobject_cast<WDrawableStack*>(d)) {
            sendAction(this, new nsCmdContainer::WCmdNewGrid(target));
            const QList<QPointer<WAbstractStackable>> held = target->stackables();
            // Text mode is entered only if a grid really is last in the stack, whereas the cell's
            // branch above switches to it regardless.
            if (!held.isEmpty() && qobject_cast<WGrid*>(held.last().data()))
                setInteractMode(TextMode);
            return;
        }
}

// The tray counterpart of newGridInContainer, with the same choice between the sending cell and
// the selection. It does not change the interact mode.
void WUserEventManager::newFrameInContainer()
{
    auto* cell = qobject_cast<WGridCell*>(sender());
    if (WDrawableStack* stack = cell ? enclosing<WDrawableStack>(cell) : nullptr) {
        WDrawableServices::current().macroBegin(QString());
        sendAction(this, new nsCmdContainer::WCmdNewTray(stack));
        // As with grids, the new tray is expected at the end of the list, so the link depends on
        // the command having been carried out already.
        const QList<QPointer<WAbstractStackable>> held = stack->stackables();
        if (auto* tray = held.isEmpty() ? nullptr : qobject_cast<WTray*>(held.last().data()))
            sendAction(this, new nsCmdContainer::WCmdCreateSimpleTrayLink(cell, tray));
        WDrawableServices::current().macroEnd();
        if (WSelectionManager* selection = WSelectionManager::mgr())
            selection->deselect(nullptr);
        return;
    }
    for (WDrawable* d : selectedDrawables())
        if (auto* target = qobject_cast<WDrawableStack*>(d)) {
            sendAction(this, new nsCmdContainer::WCmdNewTray(target));
            return;
        }
}

void WUserEventManager::printViaDialog()
{
    WPrintManager* printing = WPrintManager::mgr();
    // The desktop is tested before the dialog is shown, so the user is not asked for print options
    // when there is nothing to print.
    if (printing && WPrintManager::currentDesktop() && printing->showPrintDialog())
        print(false);
}

void WUserEventManager::printDirect()
{
    WPrintManager* printing = WPrintManager::mgr();
    if (!printing || !WPrintManager::currentDesktop())
        return;
    // Takes the place of the dialog in printViaDialog: the device is set up without asking, and it
    // must be ready before print runs.
    printing->setupPrintDevice();
    print(false);
}

// Prints the current desktop. The back argument says whether the view should return to continuous
// afterwards, so it is true only for a print that had to leave that view; both direct callers here
// pass false.
void WUserEventManager::print(bool back)
{
    WPrintManager* printing = WPrintManager::mgr();
    WDesktop* desktop = WPrintManager::currentDesktop();
    if (!printing || !desktop)
        return;
    // Mode 2 is left for mode 0 and nothing is printed in this call. The true sent with printLater
    // is meant as back: a print called with it finds mode 0, prints, and emits continuousLater.
    if (desktop->viewMode() == 2) {
        // Continuous view has no pages: lay them out, print once that is done.
        desktop->setViewMode(0);
        emit printLater(true);
        return;
    }
    printing->printDocument();
    if (back)
        emit continuousLater();
}

void WUserEventManager::backToContinuous()
{
    // Undoes the switch to mode 0 made by print. The desktop is looked up again, as it may have
    // changed or gone since printing began.
    if (WDesktop* desktop = WPrintManager::currentDesktop())
        desktop->setViewMode(2);
}

// Applies a set of details to the accessibility manager without turning scanning on or off;
// setAndStartUpSwitchSettings does that as a separate step.
void WUserEventManager::setSwitchSettings(const WSwitchDetails& details)
{
    WAccessibilityManager* access = WAccessibilityManager::mgr();
    if (!access)
        return;
    // The cast drops any fraction: 1.5 gives 1500, and 0.0125 gives 12. Interval, auditory scan
    // and single switch are set before the scan mode, so they are in place when the mode is
    // announced.
    access->setTimerInterval(int(details.scanRate * 1000));
    access->setAuditoryScan(details.auditoryScanOn);
    access->setSingleSwitch(details.singleSwitch);
    // Announces the mode to the scanners.
    access->setScanMode(WAccessibilityManager::ScanMode(details.scanMode));
    access->setKeys(details.selectKey, details.scanKey);
    access->setColors(details.scanIndicatorColor, details.audioScanBusyColor);
}
