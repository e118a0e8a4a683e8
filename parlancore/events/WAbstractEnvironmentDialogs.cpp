/*
 * Finds the dialogs' implementation in the service registry on each call, keeping no pointer here,
 * and gives the three switch access dialogs empty bodies so implementations may leave them out.
 */
#include "WAbstractEnvironmentDialogs.h"

#include "WServiceRegistry.h"

WAbstractEnvironmentDialogs::~WAbstractEnvironmentDialogs() = default;

WAbstractEnvironmentDialogs* WAbstractEnvironmentDialogs::current()
{
    return WServiceRegistry::get<WAbstractEnvironmentDialogs>();
}

void WAbstractEnvironmentDialogs::editSwitchOptions(QWidget*) {}
void WAbstractEnvironmentDialogs::editSwitchOnSelection(const QList<WGridCell*>&, QWidget*) {}
void WAbstractEnvironmentDialogs::editSwitchSound(const QList<WGridCell*>&, QWidget*) {}
