/*
 * Keeps the two symbolisation source actions and the stored symbolisation choice in step. Clicks,
 * the starting value and the manager's symbolisationModeChanged signal all pass through
 * setSymbolisationChoice, which sets both marks and then stores the choice if it differs.
 */
#include "WSymbolisationSourceConnector.h"

#include "WAction.h"
#include "WMainWindowManager.h"
#include "WSettingsAndDefaults.h"
#include "WUserEventManager.h"
#include <QSignalMapper>

namespace nsConnectors {

WSymbolisationSourceConnector::WSymbolisationSourceConnector() = default;
WSymbolisationSourceConnector::~WSymbolisationSourceConnector() = default;

void WSymbolisationSourceConnector::connectInterface()
{
    m_mapper = new QSignalMapper(this);
    for (auto [name, value] : {std::pair{"fullsymbolisation", 1}, std::pair{"wordlistonly", 0}})
        if (WAction* action = findAction(QString::fromLatin1(name))) {
            connect(action, &QAction::triggered, m_mapper, qOverload<>(&QSignalMapper::map));
            m_mapper->setMapping(action, value);
        }
    connect(m_mapper, &QSignalMapper::mappedInt, this, &WSymbolisationSourceConnector::setSymbolisationChoice);
    WUserEventManager* events = WUserEventManager::mgr();
    if (!events)
        return;
    // The value comes from the settings themselves, so this call only sets the marks and writes
    // nothing.
    setSymbolisationChoice(events->settings().symbolisationChoice());
    listen(events, "symbolisationModeChanged(int)", "setSymbolisationChoice(int)");
}

void WSymbolisationSourceConnector::setSymbolisationChoice(int choice)
{
    if (WAction* full = findAction(QStringLiteral("fullsymbolisation")))
        full->setChecked(choice == 1);
    if (WAction* lists = findAction(QStringLiteral("wordlistonly")))
        lists->setChecked(choice == 0);
    // Writing only a different value lets a signal that repeats the stored choice end here. Values
    // are not limited to 0 and 1: a 2 would ask for both marks to be cleared and still be stored.
    WUserEventManager* events = WUserEventManager::mgr();
    if (events && events->settings().symbolisationChoice() != choice)
        events->settings().setSymbolisationChoice(choice);
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WSymbolisationSourceConnector.cpp"
