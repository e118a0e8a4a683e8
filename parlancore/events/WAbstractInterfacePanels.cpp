/*
 * Fetches the panels' implementation from the service registry and gives the optional dock
 * operations empty bodies. With the default onUndockRequest the callback is dropped, so it never
 * runs.
 */
#include "WAbstractInterfacePanels.h"

#include "WServiceRegistry.h"

WAbstractInterfacePanels::~WAbstractInterfacePanels() = default;

WAbstractInterfacePanels* WAbstractInterfacePanels::current()
{
    return WServiceRegistry::get<WAbstractInterfacePanels>();
}

void WAbstractInterfacePanels::removeFromTabbedDock(QDockWidget*, QWidget*) {}

void WAbstractInterfacePanels::mergeTabbedDocks(QDockWidget*, QDockWidget*) {}

void WAbstractInterfacePanels::bringToFront(QDockWidget*, QWidget*) {}

void WAbstractInterfacePanels::onUndockRequest(QDockWidget*, QObject*, std::function<void(QWidget*)>) {}
