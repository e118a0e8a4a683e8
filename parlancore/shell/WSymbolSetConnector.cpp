/*
 * Ties the PVX and VOV actions to the symbol set kept in the user event manager's settings. A
 * click goes through a signal mapper to setSymbolSet, which asks the manager for the change;
 * updateSymbolStatus then reads the set back from the settings and marks the matching action. The
 * same refresh runs when the settings report a new set, the desktop is created or an environment
 * is activated.
 */
#include "WSymbolSetConnector.h"

#include "WAction.h"
#include "WMainWindowManager.h"
#include "WSettingsAndDefaults.h"
#include "WUserEventManager.h"
#include <QSignalMapper>

namespace nsConnectors {

WSymbolSetConnector::WSymbolSetConnector() = default;
WSymbolSetConnector::~WSymbolSetConnector() = default;

void WSymbolSetConnector::connectInterface()
{
    WAction* pvx = findAction(QStringLiteral("PVX"));
    WAction* vov = findAction(QStringLiteral("VOV"));
    m_mapper = new QSignalMapper(this);
    // The values 0 and 4 are the set numbers updateSymbolStatus compares with, so both places must
    // change together.
    for (auto [action, value] : {std::pair{pvx, 0}, std::pair{vov, 4}})
        if (action) {
            connect(action, &QAction::triggered, m_mapper, qOverload<>(&QSignalMapper::map));
            m_mapper->setMapping(action, value);
        }
    connect(m_mapper, &QSignalMapper::mappedInt, this, &WSymbolSetConnector::setSymbolSet);
    WUserEventManager* events = WUserEventManager::mgr();
    if (!events)
        return;
    setSymbolSet(int(events->settings().symbolSet()));
    // Queued, so the refresh waits for the event loop instead of running inside the code that
    // emits desktopCreated.
    listen(events, "desktopCreated()", "updateSymbolStatus()", Qt::QueuedConnection);
    connect(&events->settings(), &WSettingsAndDefaults::symbolSetChanged, this, &WSymbolSetConnector::updateSymbolStatus);
    listen(WMainWindowManager::mgr(), "environmentActivated(WEnvironment*)", "updateSymbolStatus()");
}

void WSymbolSetConnector::setSymbolSet(int set)
{
    if (WUserEventManager* events = WUserEventManager::mgr())
        QMetaObject::invokeMethod(events, "changeCurrentSymbolSet", Q_ARG(int, set));
    updateSymbolStatus();
}

void WSymbolSetConnector::updateSymbolStatus()
{
    WUserEventManager* events = WUserEventManager::mgr();
    if (!events)
        return;
    const int set = int(events->settings().symbolSet());
    if (WAction* pvx = findAction(QStringLiteral("PVX")))
        pvx->setChecked(set == 0);
    if (WAction* vov = findAction(QStringLiteral("VOV"))) {
        // Stays false if the call by name fails, which hides VOV. A return value needs a direct
        // call, not a queued one.
        bool available = false;
        QMetaObject::invokeMethod(events, "isVOVAvailable", Q_RETURN_ARG(bool, available));
        vov->setVisible(available);
        vov->setChecked(set == 4);
    }
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WSymbolSetConnector.cpp"
