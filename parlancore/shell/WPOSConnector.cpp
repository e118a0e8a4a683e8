/*
 * Binds the three part-of-speech actions to their user event slots and enables or disables them
 * together when an environment is activated.
 */
#include "WPOSConnector.h"

#include "WAction.h"
#include "WMainWindowManager.h"
#include "WUserEventManager.h"

namespace nsConnectors {

WPOSConnector::WPOSConnector() = default;
WPOSConnector::~WPOSConnector() = default;

void WPOSConnector::connectInterface()
{
    bindToUserEvents({
        {"nouns", "showNouns()"},
        {"verbs", "showVerbs()"},
        {"removemarks", "clearPOSMarks()"},
    });
    // The slot is named as text, so renaming updateActions() means changing this string too.
    listen(WMainWindowManager::mgr(), "environmentActivated(WEnvironment*)", "updateActions(WEnvironment*)");
}

void WPOSConnector::updateActions(WEnvironment* activated)
{
    // documentRule() is asked once, so the three actions cannot differ.
    setActionsEnabled({QStringLiteral("nouns"), QStringLiteral("verbs"), QStringLiteral("removemarks")}, documentRule(activated));
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WPOSConnector.cpp"
