/*
 * Sends clicks on the two wrap actions to the user event manager and marks the action that fits
 * the wrap reported for the paragraph at the cursor. The index in the name table serves as mapper
 * value, request value and reported value. Clicks and style reports share one slot for the marks,
 * while activating an environment sets only the enabled state.
 */
#include "WTextWrapConnector.h"

#include "WAction.h"
#include "WCursorManager.h"
#include "WCursorStyleMonitor.h"
#include "WMainWindowManager.h"
#include "WUserEventManager.h"
#include <QDebug>
#include <QSignalMapper>

namespace nsConnectors {

namespace {
// The position is the wrap value: 0 for wrapLeft and 1 for wrapRight. The loops and the range
// check use the literal 2, so a further name needs those changed as well.
const char* const TextWrapConnectorNames[] = {"wrapLeft", "wrapRight"};
} // namespace

WTextWrapConnector::WTextWrapConnector() : m_mapper(new QSignalMapper(this)) {}
WTextWrapConnector::~WTextWrapConnector() = default;

void WTextWrapConnector::connectInterface()
{
    for (int i = 0; i < 2; ++i) {
        WAction* action = findAction(QString::fromLatin1(TextWrapConnectorNames[i]));
        if (!action)
            continue;
        connect(action, &QAction::triggered, m_mapper, qOverload<>(&QSignalMapper::map));
        m_mapper->setMapping(action, i);
    }
    if (WAction* first = findAction(QString::fromLatin1(TextWrapConnectorNames[0])))
        first->setChecked(true);
    connect(m_mapper, &QSignalMapper::mappedInt, this, &WTextWrapConnector::setWrapTypeFromInteger);
    if (WCursorManager* cursors = WCursorManager::mgr())
        connect(cursors->styleMonitor(), &WCursorStyleMonitor::paragraphWordWrapChanged, this,
                [this](int value) { updateActionsOnStyleChange(value); });
    listen(WMainWindowManager::mgr(), "environmentActivated(WEnvironment*)", "updateActions(WEnvironment*)");
}


void WTextWrapConnector::setWrapTypeFromInteger(int value)
{
    if (WUserEventManager* events = WUserEventManager::mgr())
        QMetaObject::invokeMethod(events, "setWrap", Q_ARG(int, value));
    // Both marks are set at once from the requested value, without waiting for the style monitor;
    // a later report goes through the same slot and can correct them.
    updateActionsOnStyleChange(value);
}

void WTextWrapConnector::updateActionsOnStyleChange(int value)
{
    WAction* actions[2] = {};
    for (int i = 0; i < 2; ++i)
        if (!(actions[i] = findAction(QString::fromLatin1(TextWrapConnectorNames[i]))))
            return;
    // With two actions only 0 and 1 are valid; a 2 is logged and the marks stay unchanged.
    if (value < 0 || value >= 2) {
        qDebug("Unknown wrap type reported");
        return;
    }
    for (int i = 0; i < 2; ++i)
        actions[i]->setChecked(i == value);
}

void WTextWrapConnector::updateActions(WEnvironment* activated)
{
    for (const char* name : TextWrapConnectorNames)
        if (WAction* action = findAction(QString::fromLatin1(name)))
            action->setEnabled(documentRule(activated));
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WTextWrapConnector.cpp"
