/*
 * Turns clicks on the three alignment actions into paragraph alignment requests and shows the
 * alignment at the cursor as check marks. A signal mapper gives each action its index in the name
 * table, and that index is also the value sent to the user event manager and expected from the
 * style monitor. Activating an environment changes only whether the actions are enabled.
 */
#include "WTextAlignConnector.h"

#include "WAction.h"
#include "WCursorManager.h"
#include "WCursorStyleMonitor.h"
#include "WMainWindowManager.h"
#include "WUserEventManager.h"
#include <QDebug>
#include <QSignalMapper>

namespace nsConnectors {

namespace {
// The order is the mapping: 0 is left, 1 centre and 2 right, in clicks and in style reports alike.
// Reordering the names would change what each action asks for.
const char* const TextAlignConnectorNames[] = {"alignLeft", "alignCentre", "alignRight"};
} // namespace

WTextAlignConnector::WTextAlignConnector() : m_mapper(new QSignalMapper(this)) {}
WTextAlignConnector::~WTextAlignConnector() = default;

void WTextAlignConnector::connectInterface()
{
    for (int i = 0; i < 3; ++i) {
        WAction* action = findAction(QString::fromLatin1(TextAlignConnectorNames[i]));
        if (!action)
            continue;
        // map() finds the clicked action through sender(), so it has to be reached by the signal;
        // the checked flag of triggered is dropped.
        connect(action, &QAction::triggered, m_mapper, qOverload<>(&QSignalMapper::map));
        m_mapper->setMapping(action, i);
    }
    // Left is marked until the style monitor reports a paragraph. setChecked does not emit
    // triggered, so this sends no alignment request.
    if (WAction* first = findAction(QString::fromLatin1(TextAlignConnectorNames[0])))
        first->setChecked(true);
    connect(m_mapper, &QSignalMapper::mappedInt, this, &WTextAlignConnector::setAlignTypeFromInteger);
    if (WCursorManager* cursors = WCursorManager::mgr())
        connect(cursors->styleMonitor(), &WCursorStyleMonitor::paragraphAlignmentChanged, this,
                [this](int value) { updateActionsOnStyleChange(value); });
    listen(WMainWindowManager::mgr(), "environmentActivated(WEnvironment*)", "updateActions(WEnvironment*)");
}


void WTextAlignConnector::setAlignTypeFromInteger(int value)
{
    if (WUserEventManager* events = WUserEventManager::mgr())
        QMetaObject::invokeMethod(events, "setParagraphAlign", Q_ARG(int, value));
    // The clicked action keeps the mark its click gave it; the others lose
    // theirs at once, before the style at the cursor is reported again.
    for (int i = 0; i < 3; ++i)
        if (i != value)
            if (WAction* action = findAction(QString::fromLatin1(TextAlignConnectorNames[i])))
                action->setChecked(false);
}

void WTextAlignConnector::updateActionsOnStyleChange(int value)
{
    WAction* actions[3] = {};
    // All three actions are looked up before any mark changes; if one is missing, the marks stay
    // as they are.
    for (int i = 0; i < 3; ++i)
        if (!(actions[i] = findAction(QString::fromLatin1(TextAlignConnectorNames[i]))))
            return;
    // A value such as 3 is logged and the previous marks are kept, rather than leaving no
    // alignment marked.
    if (value < 0 || value >= 3) {
        qDebug("Unknown align type reported");
        return;
    }
    for (int i = 0; i < 3; ++i)
        actions[i]->setChecked(i == value);
}

void WTextAlignConnector::updateActions(WEnvironment* activated)
{
    for (const char* name : TextAlignConnectorNames)
        if (WAction* action = findAction(QString::fromLatin1(name)))
            action->setEnabled(documentRule(activated));
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WTextAlignConnector.cpp"
