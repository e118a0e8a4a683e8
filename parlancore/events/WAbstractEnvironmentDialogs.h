#pragma once
#include <functional>

class QWidget;
class WDrawable;
class WEnvironment;
class WGrid;
class WStage;
class WTray;
class WTrayCell;

// The creator and configuration dialogs of environment building, which
// live in the environments layer above the user event manager. The
// environments layer provides the one implementation in the service
// registry; a test may provide its own. Every dialog runs modally.
class WAbstractEnvironmentDialogs
{
public:
    enum Creator { GridCreator, TrayCreator, ButtonCreator, TextBoxCreator };

    virtual ~WAbstractEnvironmentDialogs();

    // The provided implementation, or null.
    static WAbstractEnvironmentDialogs* current();

    // Runs the creator; while it is still open, hands place what it made
    // (null when it made nothing), so the caller can copy it before the
    // dialog and its drawable go.
    virtual void create(Creator creator, QWidget* parent, const std::function<void(WDrawable*)>& place) = 0;
    // The configuration dialogs of an existing grid (no parent), tray and
    // tray cell.
    virtual void editGrid(WGrid* grid) = 0;
    virtual void editTray(WTray* tray, QWidget* parent) = 0;
    virtual void editTrayCell(WTrayCell* cell, QWidget* parent) = 0;
    virtual void editStage(WStage* stage) = 0;
    virtual void chooseSidePanels(WEnvironment* environment, QWidget* parent) = 0;
};
