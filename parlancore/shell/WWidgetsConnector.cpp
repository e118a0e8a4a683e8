/*
 * Ties the show actions to the interface manager's panels in both directions: a toggled action
 * sends a display request, and a reported status sets the action's check mark. A table drives this
 * wiring, so each row is handled alike. Separately, changes of application mode hide the grid
 * viewer or set it from the remembered visibility.
 */
#include "WWidgetsConnector.h"

#include "PellixGuiApp.h"
#include "WAction.h"
#include "WInterfaceManager.h"
#include "WMainWindowManager.h"
#include "WUserEventManager.h"
#include <QWidget>

namespace nsConnectors {

namespace {
struct WidgetPanel
{
    const char* action;
    const char* panel;
    const char* request;
    const char* status;
};
// The names in a row can't be derived from one another: showGraphicsBrowser goes with the property
// graphicBrowser, without the s.
const WidgetPanel widgetPanels[] = {
    {"showSymbolChooser", "symbolChooser", "symbolChooserDisplayRequest(bool)", "symbolChooserDisplayStatusChanged(bool)"},
    {"showGraphicsBrowser", "graphicBrowser", "graphicBrowserDisplayRequest(bool)",
     "graphicBrowserDisplayStatusChanged(bool)"},
    {"showGridViewer", "gridViewer", "gridViewerDisplayRequest(bool)", "gridViewerDisplayStatusChanged(bool)"},
};

// The interface manager's panel of that name, as its property holds it.
QWidget* panelObject(const char* name)
{
    QObject* interface = WInterfaceManager::mgr();
    return interface ? interface->property(name).value<QWidget*>() : nullptr;
}

bool panelDisplayed(const char* name)
{
    const QWidget* panel = panelObject(name);
    return panel && panel->isVisible();
}
} // namespace

WWidgetsConnector::WWidgetsConnector()
{
    // Gives a switch to design mode something to restore even if no switch away from it came
    // first.
    m_gridViewerShown = panelDisplayed("gridViewer");
}
WWidgetsConnector::~WWidgetsConnector() = default;

void WWidgetsConnector::connectInterface()
{
    QObject* interface = WInterfaceManager::mgr();
    for (const WidgetPanel& panel : widgetPanels) {
        WAction* action = findAction(QString::fromLatin1(panel.action));
        if (!action)
            continue;
        forward(action, "toggled(bool)", interface, panel.request);
        forward(interface, panel.status, action, "setChecked(bool)");
        // The forwards carry only later signals, so a panel that already exists sets the action's
        // starting state here.
        if (panelObject(panel.panel))
            action->setChecked(panelDisplayed(panel.panel));
    }
    // The slot takes no arguments, so the two modes the signal carries are dropped and the slot
    // asks the application for its present mode.
    if (findAction(QStringLiteral("showGridViewer")) && PellixGuiApp::exists())
        connect(&PellixGuiApp::app(),
                qOverload<PellixGuiApp::ApplicationMode, PellixGuiApp::ApplicationMode>(
                    &PellixGuiApp::applicationModeChanged),
                this, &WWidgetsConnector::applicationModeChanged);
    bindToUserEvents({{"thumbnailSize", "showThumbnailSizeDialog()"}});
}


void WWidgetsConnector::applicationModeChanged()
{
    QWidget* viewer = panelObject("gridViewer");
    if (!viewer || !PellixGuiApp::exists())
        return;
    if (PellixGuiApp::app().designMode()) {
        viewer->setVisible(m_gridViewerShown);
    } else {
        // Read before hiding, since afterwards isVisible() would give false and the viewer's state
        // would be lost.
        m_gridViewerShown = viewer->isVisible();
        viewer->setVisible(false);
    }
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WWidgetsConnector.cpp"
