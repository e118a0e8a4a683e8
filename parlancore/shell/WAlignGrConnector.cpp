/*
 * Keeps three alignment actions in step with the document, one checked at a time. A triggered
 * action goes through the signal mapper as its index, reaches the user event manager as that
 * number and is checked at once. Reports from the style monitor end in the same checking method,
 * while the activated environment decides through documentRule() whether the actions are enabled.
 */
#include "WAlignGrConnector.h"

#include "WAction.h"
#include "WCursorManager.h"
#include "WCursorStyleMonitor.h"
#include "WMainWindowManager.h"
#include "WUserEventManager.h"
#include <QDebug>
#include <QSignalMapper>

namespace nsConnectors {

namespace {
// The position is the alignment value itself, 0 left, 1 centre and 2 right. Mapping, event and
// check marks all use it, so the order must not change.
const char* const AlignGrConnectorNames[] = {"alignGrLeft", "alignGrCentre", "alignGrRight"};
} // namespace

WAlignGrConnector::WAlignGrConnector() : m_mapper(new QSignalMapper(this)) {}
WAlignGrConnector::~WAlignGrConnector() = default;

void WAlignGrConnector::connectInterface()
{
    for (int i = 0; i < 3; ++i) {
        WAction* action = findAction(QString::fromLatin1(AlignGrConnectorNames[i]));
        if (!action)
            continue;
        connect(action, &QAction::triggered, m_mapper, qOverload<>(&QSignalMapper::map));
        m_mapper->setMapping(action, i);
    }
    if (WAction* first = findAction(QString::fromLatin1(AlignGrConnectorNames[0])))
        first->setChecked(true);
    connect(m_mapper, &QSignalMapper::mappedInt, this, &WAlignGrConnector::setAlignGrFromInteger);
    if (WCursorManager* cursors = WCursorManager::mgr())
        connect(cursors->styleMonitor(), &WCursorStyleMonitor::paragraphAlignGrChanged, this,
                [this](int value) { updateActionsOnStyleChange(value); });
    listen(WMainWindowManager::mgr(), "environmentActivated(WEnvironment*)", "updateActions(WEnvironment*)");
}


void WAlignGrConnector::setAlignGrFromInteger(int value)
{
    if (WUserEventManager* events = WUserEventManager::mgr())
        QMetaObject::invokeMethod(events, "setAlignGr", Q_ARG(int, value));
    // Sets the check marks without waiting for the style monitor. setChecked() does not emit
    // triggered, so the command is not sent a second time.
    updateActionsOnStyleChange(value);
}

void WAlignGrConnector::updateActionsOnStyleChange(int value)
{
    WAction* actions[3] = {};
    // All three are looked up before one is changed, so a missing action leaves the check marks as
    // they were.
    for (int i = 0; i < 3; ++i)
        if (!(actions[i] = findAction(QString::fromLatin1(AlignGrConnectorNames[i]))))
            return;
    if (value < 0 || value >= 3) {
        qDebug("Unknown graphic alignment reported");
        return;
    }
    for (int i = 0; i < 3; ++i)
        actions[i]->setChecked(i == value);
}

void WAlignGrConnector::updateActions(WEnvironment* activated)
{
    for (const char* name : AlignGrConnectorNames)
        if (WAction* action = findAction(QString::fromLatin1(name)))
            action->setEnabled(documentRule(activated));
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WAlignGrConnector.cpp"
