#pragma once
#include "WAbstractEnvironmentDialogs.h"

// The environment building dialogs for the user event manager: the grid,
// tray, button and text box creators, the grid, tray and tray cell
// configuration dialogs, the stage properties, the side panel selector and
// the switch access dialogs. It lives in the shell because the switch
// dialogs are the shell's kind of dialog.
class WEnvironmentDialogs : public WAbstractEnvironmentDialogs
{
public:
    WEnvironmentDialogs();
    ~WEnvironmentDialogs() override;

    void create(Creator creator, QWidget* parent, const std::function<void(WDrawable*)>& place) override;
    void editGrid(WGrid* grid) override;
    void editTray(WTray* tray, QWidget* parent) override;
    void editTrayCell(WTrayCell* cell, QWidget* parent) override;
    void editStage(WStage* stage) override;
    void chooseSidePanels(WEnvironment* environment, QWidget* parent) override;
    void editSwitchOptions(QWidget* parent) override;
    void editSwitchOnSelection(const QList<WGridCell*>& cells, QWidget* parent) override;
    void editSwitchSound(const QList<WGridCell*>& cells, QWidget* parent) override;
};
