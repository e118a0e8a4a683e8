#include "WAbstractLauncherWidget.h"

#include "WCustomInterfaceInfo.h"
#include "WInterfaceManager.h"

WAbstractLauncherWidget::WAbstractLauncherWidget(QWidget* parent) : QWidget(parent)
{
    // The interface manager keeps the launcher once it can; until then the
    // launcher is simply not known to it.
    if (WInterfaceManager* interface = WInterfaceManager::mgr())
        if (interface->metaObject()->indexOfMethod("setProgramLauncher(QWidget*)") >= 0)
            QMetaObject::invokeMethod(interface, "setProgramLauncher", Q_ARG(QWidget*, this));
}

WAbstractLauncherWidget::~WAbstractLauncherWidget() = default;

// The meta-object code of this class, compiled with it.
#include "moc_WAbstractLauncherWidget.cpp"
