/*
 * Makes two actions an exclusive on/off pair for speech. A triggered action passes through the
 * signal mapper as 1 or 0 to setSpeechOnOffFromInteger(), which hands it to the user event
 * manager; speechOnOffChanged() from the manager leads to updateActions(), which sets the check
 * marks. If either action is absent, nothing is connected.
 */
#include "WSpeechOnOffConnector.h"

#include "WAction.h"
#include "WMainWindowManager.h"
#include "WUserEventManager.h"

#include <QActionGroup>
#include <QSignalMapper>

namespace nsConnectors {

WSpeechOnOffConnector::WSpeechOnOffConnector() : m_mapper(new QSignalMapper(this)) {}

WSpeechOnOffConnector::~WSpeechOnOffConnector() = default;

void WSpeechOnOffConnector::connectInterface()
{
    WAction* on = findAction(QStringLiteral("speechon"));
    WAction* off = findAction(QStringLiteral("speechoff"));
    if (!on || !off)
        return;
    connect(on, &QAction::triggered, m_mapper, qOverload<>(&QSignalMapper::map));
    connect(off, &QAction::triggered, m_mapper, qOverload<>(&QSignalMapper::map));
    // The mapping gives each action its number: a click on speechon arrives as 1, the value
    // updateActions() tests for, and one on speechoff as 0.
    m_mapper->setMapping(on, 1);
    m_mapper->setMapping(off, 0);
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    group->addAction(on);
    group->addAction(off);
    connect(m_mapper, &QSignalMapper::mappedInt, this, &WSpeechOnOffConnector::setSpeechOnOffFromInteger);
    WUserEventManager* events = WUserEventManager::mgr();
    if (events)
        setSpeechOnOffFromInteger(events->speechOnOff());
    listen(events, "speechOnOffChanged()", "updateActions()");
}

void WSpeechOnOffConnector::setSpeechOnOffFromInteger(int value)
{
    if (WUserEventManager* events = WUserEventManager::mgr())
        events->setSpeechOnOff(value);
}

void WSpeechOnOffConnector::updateActions()
{
    WAction* on = findAction(QStringLiteral("speechon"));
    WAction* off = findAction(QStringLiteral("speechoff"));
    const WUserEventManager* events = WUserEventManager::mgr();
    if (!on || !off || !events)
        return;
    const WMainWindowManager* windows = WMainWindowManager::mgr();
    // With no current environment the result is false even if speechOnOff() is 1, so speechoff
    // shows as checked.
    const bool speaking = windows && windows->currentEnvironment() && events->speechOnOff() == 1;
    // setChecked() does not emit triggered(), so this update cannot run back through the mapper
    // and change the speech state.
    on->setChecked(speaking);
    off->setChecked(!speaking);
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WSpeechOnOffConnector.cpp"
