#pragma once
#include <QList>
#include <functional>

class QWidget;
class WDrawable;
class WEnvironment;
class WGrid;
class WGridCell;
class WStage;
class WTray;
class WTrayCell;

// The creator and configuration dialogs of environment building and the
// switch access dialogs, which live in the layers above the user event
// manager. The shell provides the one implementation in the service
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

    // Switch access: the program's switch settings; what scanning does after
    // one of the cells was selected; what the cells announce while scanned.
    // The cells' dialogs write into the cells, outside the undo history.
    // Nothing happens by default.
    virtual void editSwitchOptions(QWidget* parent);
    virtual void editSwitchOnSelection(const QList<WGridCell*>& cells, QWidget* parent);
    virtual void editSwitchSound(const QList<WGridCell*>& cells, QWidget* parent);
};
