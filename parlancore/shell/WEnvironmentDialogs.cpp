/*
 * Runs the environment building dialogs one at a time, each as a local object that lives only for
 * its modal exec(). The edit and choose methods return without a dialog when there is nothing to
 * work on, and otherwise leave the changes to the dialog itself. Only create takes a result back,
 * a new drawable, which it passes to the caller's place function.
 */
#include "WEnvironmentDialogs.h"

#include "QtColorPicker.h"

#include "WButtonCreatorDialog.h"
#include "WGrid.h"
#include "WGridCellScanAdapter.h"
#include "WGridConfigurationDialog.h"
#include "WGridCreatorDialog.h"
#include "WSidePanelSelectorDialog.h"
#include "WStage.h"
#include "WStagePropertiesDialog.h"
#include "WSwitchOnSelectionDialog.h"
#include "WSwitchOptionsDialog.h"
#include "WSwitchSoundDialog.h"
#include "WTextBoxCreatorDialog.h"
#include "WTray.h"
#include "WTrayCell.h"
#include "WTrayCellConfigurationDialog.h"
#include "WTrayConfigurationDialog.h"
#include "WTrayCreatorDialog.h"

#include <QPointer>

#include <memory>

WEnvironmentDialogs::WEnvironmentDialogs() = default;
WEnvironmentDialogs::~WEnvironmentDialogs() = default;

void WEnvironmentDialogs::create(Creator creator, QWidget* parent, const std::function<void(WDrawable*)>& place)
{
    // What the dialog made is handed on while the dialog lives. Placing it
    // puts a copy where the user lets it go, so the made drawable itself is
    // freed here unless placing adopted it.
    auto run = [&place](auto& dialog) {
        // The result of exec() is not looked at: what counts is what newDrawable returns, and
        // place is called with that even when it is null.
        dialog.exec();
        // Guarded by QPointer because place may delete the drawable; the pointer then reads null
        // and the check below does not delete it twice.
        QPointer<WDrawable> made = dialog.newDrawable();
        if (place)
            place(made);
        if (made && !made->parent())
            delete made.data();
    };
    // Each case has a scope of its own, so only the chosen dialog is built, and it is destroyed
    // after run has placed or freed the drawable. A value outside the four does nothing.
    switch (creator) {
    case GridCreator: {
        WGridCreatorDialog dialog(parent);
        run(dialog);
        break;
    }
    case TrayCreator: {
        WTrayCreatorDialog dialog(parent);
        run(dialog);
        break;
    }
    case ButtonCreator: {
        WButtonCreatorDialog dialog(parent);
        run(dialog);
        break;
    }
    case TextBoxCreator: {
        WTextBoxCreatorDialog dialog(parent);
        run(dialog);
        break;
    }
    }
}

void WEnvironmentDialogs::editGrid(WGrid* grid)
{
    if (!grid)
        return;
    WGridConfigurationDialog dialog(grid);
    dialog.exec();
}

void WEnvironmentDialogs::editTray(WTray* tray, QWidget* parent)
{
    if (!tray)
        return;
    WTrayConfigurationDialog dialog(tray, parent);
    dialog.exec();
}

void WEnvironmentDialogs::editTrayCell(WTrayCell* cell, QWidget* parent)
{
    if (!cell)
        return;
    WTrayCellConfigurationDialog dialog(cell, parent);
    dialog.exec();
}

void WEnvironmentDialogs::editStage(WStage* stage)
{
    if (!stage)
        return;
    WStagePropertiesDialog dialog(stage);
    dialog.exec();
}

void WEnvironmentDialogs::chooseSidePanels(WEnvironment* environment, QWidget* parent)
{
    if (!environment)
        return;
    WSidePanelSelectorDialog dialog(parent, environment);
    dialog.exec();
}

void WEnvironmentDialogs::editSwitchOptions(QWidget* parent)
{
    WSwitchOptionsDialog dialog(parent);
    dialog.exec();
}

void WEnvironmentDialogs::editSwitchOnSelection(const QList<WGridCell*>& cells, QWidget* parent)
{
    if (cells.isEmpty())
        return;
    WSwitchOnSelectionDialog dialog(parent);
    // Reset comes before the cells are handed over, so that it cannot clear them again.
    dialog.reset();
    dialog.setCells(cells);
    dialog.exec();
}

void WEnvironmentDialogs::editSwitchSound(const QList<WGridCell*>& cells, QWidget* parent)
{
    QList<WScannableCell*> scannable;
    // Cells without a scan adapter are left out. Of three cells with one adapter among them, the
    // dialog gets that one; with none, no dialog opens.
    for (WGridCell* cell : cells) {
        if (WGridCellScanAdapter* adapter = WGridCellScanAdapter::of(cell))
            scannable.append(adapter);
    }
    if (scannable.isEmpty())
        return;
    // An entry the dialog refuses keeps it open: it ends accepted or rejected.
    WSwitchSoundDialog dialog(parent);
    dialog.reset();
    dialog.setCells(scannable);
    dialog.exec();
}
