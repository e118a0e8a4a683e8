/*
 * Lets code that knows only WAbstractInterfacePanels make side panels, group them in tabbed docks
 * and open the cell-action editor. It declares no data of its own: the docks, panels and editors
 * it works on are passed in or returned. Start-up provides one instance as a service and deletes
 * it when the user event manager goes.
 */
#pragma once
#include "WAbstractInterfacePanels.h"

// The program's side panels, tabbed docks and cell-action editor, made for
// the interface manager below them.
class WInterfacePanels : public WAbstractInterfacePanels
{
public:
    QWidget* createPanel(Panel panel, QMainWindow* window) override;
    QDockWidget* createTabbedDock(QMainWindow* window, Qt::Orientation orientation) override;
    void addToTabbedDock(QDockWidget* dock, QWidget* panel) override;
    void removeFromTabbedDock(QDockWidget* dock, QWidget* panel) override;
    void mergeTabbedDocks(QDockWidget* from, QDockWidget* into) override;
    void bringToFront(QDockWidget* dock, QWidget* panel) override;
    void onUndockRequest(QDockWidget* dock, QObject* context, std::function<void(QWidget*)> undock) override;
    void setBrowserStartFolder(QWidget* browser, const QString& folder) override;
    QDialog* createCommandBoxEditor(QWidget* parent) override;
    void setCommandBoxTargets(QDialog* editor, const QList<WCommandBox*>& boxes) override;
    WAbstractStackable* gridViewerStackableAt(QWidget* viewer, const QPoint& globalPos) const override;
};
