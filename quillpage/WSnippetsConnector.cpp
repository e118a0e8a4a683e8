/*
 * Connects the "export" and "exportOptions" actions of the container to the main window's slots,
 * and does nothing when the window or the container is missing.
 */
#include "WSnippetsConnector.h"

#include "WAction.h"
#include "WCallStackGuard.h"
#include "WFunctionContainerWidget.h"

#include <QMainWindow>

namespace nsConnectors {

WSnippetsConnector::WSnippetsConnector() = default;
WSnippetsConnector::~WSnippetsConnector() = default;

void WSnippetsConnector::connectInterface()
{
    W_CALLSTACK("nsConnectors::WSnippetsConnector::connectInterface");
    QMainWindow* window = application();
    if (!window || !container())
        return;
    // SLOT() only stores text, so a slot the window lacks shows up as a failed connection at run
    // time, not while compiling.
    const std::pair<const char*, const char*> bindings[] = {{"export", SLOT(doExport())},
                                                            {"exportOptions", SLOT(showExportOptions())}};
    for (const auto& [name, slot] : bindings) {
        QAction* action = container()->findAction(QLatin1String(name));
        if (action)
            connect(action, SIGNAL(triggered()), window, slot);
    }
}

} // namespace nsConnectors

#include "moc_WSnippetsConnector.cpp"
