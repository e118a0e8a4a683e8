/*
 * Supplies the answers an implementation gives when it does not override the optional questions:
 * null, false or no action. The exception is markUnsaved, which does its work through the
 * implementation's own windowOf.
 */
#include "WAbstractEnvironmentFiles.h"

#include <QMdiSubWindow>

#include "WServiceRegistry.h"

WAbstractEnvironmentFiles::~WAbstractEnvironmentFiles() = default;

WAbstractEnvironmentFiles* WAbstractEnvironmentFiles::current()
{
    return WServiceRegistry::get<WAbstractEnvironmentFiles>();
}

QWidget* WAbstractEnvironmentFiles::environmentWidget(WEnvironment*) const
{
    return nullptr;
}

WDesktopWidget* WAbstractEnvironmentFiles::documentWidget(WEnvironment*) const
{
    return nullptr;
}

void WAbstractEnvironmentFiles::lookUpSymbolsAgain(WEnvironment*) {}

WDrawableWidget* WAbstractEnvironmentFiles::stageWidgetAt(WEnvironment*, const QPoint&) const
{
    return nullptr;
}

QUndoCommand* WAbstractEnvironmentFiles::createLink(WCommandBox*, WAbstractStackable*) const
{
    return nullptr;
}

void WAbstractEnvironmentFiles::markUnsaved(WEnvironment* environment)
{
    // An environment without a window is passed over. The flag shows in a title only where that
    // title holds Qt's "[*]" placeholder.
    if (QMdiSubWindow* window = windowOf(environment))
        window->setWindowModified(true);
}

bool WAbstractEnvironmentFiles::listsAnyStack(WEnvironment*) const
{
    return false;
}
