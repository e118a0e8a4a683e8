/*
 * Fills the context menu of a stack whose current drawable is a grid. buildMenu() mixes shared
 * interface actions with items made for this menu, and adds the cell items only when cells are
 * selected. Most cell items are connected straight to the user event manager, while editing the
 * actions goes through showActionEditor(), which looks the grid up again when triggered.
 */
#include "WGridStackContextMenu.h"

#include "WCommandBox.h"
#include "WDrawableStack.h"
#include "WInterfaceManager.h"
#include "WFunctionalGroup.h"
#include "WInterfaceConnector.h"
#include "WGrid.h"
#include "WGridCell.h"
#include "WUndoManager.h"
#include "WUserEventManager.h"

#include <QAction>

namespace {
// Keeps the selected drawables that really are grid cells, in their order. A null grid gives an
// empty list, which buildMenu() treats like a grid without a selection.
QList<WGridCell*> gridMenuSelectedCells(const WGrid* grid)
{
    QList<WGridCell*> cells;
    if (!grid)
        return cells;
    for (WDrawable* d : grid->selectedCells()) {
        if (auto* cell = qobject_cast<WGridCell*>(d))
            cells.append(cell);
    }
    return cells;
}
} // namespace

WGridStackContextMenu::WGridStackContextMenu(QWidget* parent, WDrawableStack* stack)
    : WAbstractStackContextMenu(parent, stack)
{
}

WGridStackContextMenu::~WGridStackContextMenu() = default;

QString WGridStackContextMenu::stackTypeName() const
{
    return tr("grid");
}

// The untranslated counterpart of stackTypeName(), whose text can change with the user's language.
QString WGridStackContextMenu::stackTypeKey() const
{
    return QStringLiteral("grid");
}

WGrid* WGridStackContextMenu::grid() const
{
    WDrawableStack* stack = targetStack();
    // Null both without a stack and when the stack currently shows something other than a grid.
    return stack ? qobject_cast<WGrid*>(stack->currentDrawable()) : nullptr;
}

void WGridStackContextMenu::buildMenu()
{
    if (QAction* appearance = interfaceAction(QStringLiteral("stackableappearance"), QStringLiteral("gridappearance")))
        addAction(appearance);
    if (WFunctionalGroup* stackGroup = functionalGroup(QStringLiteral("stack")))
        stackGroup->addToMenu(this);

    WUserEventManager* events = WUserEventManager::mgr();
    const QList<WGridCell*> cells = gridMenuSelectedCells(grid());
    if (!cells.isEmpty()) {
        addSeparator();
        const bool several = cells.size() > 1;
        QAction* editActions = createEditCellActionsAction(several);
        connect(editActions, &QAction::triggered, this, &WGridStackContextMenu::showActionEditor);
        addAction(editActions);
        // The wording follows the number of cells with a picture, not the number selected: three
        // selected cells of which one has a picture give the singular text, and none with a
        // picture leaves the item out.
        int withPicture = 0;
        for (WGridCell* cell : cells)
            withPicture += cell->cellGraphic() ? 1 : 0;
        if (withPicture > 0) {
            QAction* remove = newAction(QStringLiteral("deletegraphic"),
                                        withPicture > 1 ? tr("Remove graphics from these cells")
                                                        : tr("Remove the graphic from this cell"));
            if (events)
                connect(remove, &QAction::triggered, events, &WUserEventManager::removeCellGraphics);
            addAction(remove);
        }
        addSeparator();
        QAction* scan = createEditSwitchOnSelectionActionAction(several);
        if (events)
            connect(scan, &QAction::triggered, events, &WUserEventManager::showSwitchOnSelectionActionDlg);
        addAction(scan);
        // The sound item is offered for exactly one selected cell; the items above also accept
        // several and get their wording from the same flag.
        if (!several) {
            QAction* sound = newAction(QStringLiteral("editGridCellSwitchSoundActions"),
                                       tr("Edit auditory scan sound for the selected cell ..."));
            if (events)
                connect(sound, &QAction::triggered, events, &WUserEventManager::showSwitchSoundActionDlg);
            addAction(sound);
        }
    }
    // Added even if nothing precedes it, since QMenu by default does not show leading or doubled
    // separators.
    addSeparator();
    addAction(createSetHomeAction());
    if (grid()) {
        // The separator is added only once a delete action exists, so the menu does not end in an
        // empty section.
        if (QAction* remove = createDeleteAction()) {
            addSeparator();
            addAction(remove);
        }
    }
}

void WGridStackContextMenu::showActionEditor()
{
    // One editor serves the whole program; it outlives the menu.
    if (WGrid* shown = grid())
        if (WInterfaceManager* interface = WInterfaceManager::mgr())
            interface->showCommandBoxEditorDialog(*shown);
}

// The meta-object code of this class, compiled with it.
#include "moc_WGridStackContextMenu.cpp"
