#pragma once
#include <QList>
#include <Qt>

#include <functional>

class QDialog;
class QDockWidget;
class QMainWindow;
class QPoint;
class QWidget;
class WAbstractStackable;
class WCommandBox;

// The side panels, their tabbed docks and the editor of cell actions,
// whose classes live in the layers above the interface manager. The layer
// that owns them provides the one implementation in the service registry
// at start-up; the interface manager makes each through it, and makes
// nothing (and says why) while none is provided. A test may provide its
// own.
class WAbstractInterfacePanels
{
public:
    enum Panel { Speller, SymbolChooser, GraphicBrowser, GridViewer };

    virtual ~WAbstractInterfacePanels();

    // The provided implementation, or null.
    static WAbstractInterfacePanels* current();

    // A new panel ready for use, parented to the window. The speller is a
    // dock of its own (a QDockWidget); the others go into a tabbed dock.
    virtual QWidget* createPanel(Panel panel, QMainWindow* window) = 0;
    // A new, empty tabbed dock of that orientation, parented to the window.
    virtual QDockWidget* createTabbedDock(QMainWindow* window, Qt::Orientation orientation) = 0;
    virtual void addToTabbedDock(QDockWidget* dock, QWidget* panel) = 0;
    // The rest of a tabbed dock's life, done by the docks the layer above
    // makes; nothing by default. A panel taken out of its dock (a dock left
    // empty goes); every panel of one dock moved into another (the emptied
    // dock goes); a panel's tab brought to the front.
    virtual void removeFromTabbedDock(QDockWidget* dock, QWidget* panel);
    virtual void mergeTabbedDocks(QDockWidget* from, QDockWidget* into);
    virtual void bringToFront(QDockWidget* dock, QWidget* panel);
    // The user's request to undock a panel from the dock reaches undock,
    // for as long as context lives.
    virtual void onUndockRequest(QDockWidget* dock, QObject* context, std::function<void(QWidget*)> undock);
    // The picture browser looks first in that folder.
    virtual void setBrowserStartFolder(QWidget* browser, const QString& folder) = 0;

    // The editor of cell actions, parented to the window; its edits leave
    // it as undo commands through its doAction(QUndoCommand*) signal.
    virtual QDialog* createCommandBoxEditor(QWidget* parent) = 0;
    virtual void setCommandBoxTargets(QDialog* editor, const QList<WCommandBox*>& boxes) = 0;

    // The grid or tray the grid viewer lists at a global point, or null.
    virtual WAbstractStackable* gridViewerStackableAt(QWidget* viewer, const QPoint& globalPos) const = 0;
};
