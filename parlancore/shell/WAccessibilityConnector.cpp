/*
 * Keeps the switch access and "allowaccess" actions in step with the managers behind them.
 * connectInterface() makes the connections, remembers the toggle's shortcut and sets the starting
 * access state. After that, data runs both ways: the user's click goes to the user event manager,
 * while signals from the managers set the check marks. The action is looked up again in each slot,
 * and a slot that does not find it does nothing.
 */
#include "WAccessibilityConnector.h"

#include "PellixGuiApp.h"
#include "WAccessibilityManager.h"
#include "WAction.h"
#include "WMainWindowManager.h"
#include "WUserEventManager.h"

#include <QDebug>

namespace nsConnectors {

WAccessibilityConnector::WAccessibilityConnector() = default;
WAccessibilityConnector::~WAccessibilityConnector() = default;

void WAccessibilityConnector::connectInterface()
{
    if (PellixGuiApp::exists())
        connect(&PellixGuiApp::app(),
                qOverload<PellixGuiApp::ApplicationMode, PellixGuiApp::ApplicationMode>(
                    &PellixGuiApp::applicationModeChanged),
                this, &WAccessibilityConnector::applicationModeChanged);
    listen(WAccessibilityManager::mgr(), "accessibilityModeChanged()", "accessibilityModeChanged()");
    if (WAction* toggle = findAction(QStringLiteral("toggleSwitchAccess"))) {
        // The two signals differ on purpose: triggered comes from activating the action and not
        // from setChecked(), so a mode reported by the manager is not sent back as a request.
        // toggled comes from both, so the text follows every change.
        connect(toggle, &QAction::triggered, this, &WAccessibilityConnector::changeAccessibilityMode);
        connect(toggle, &QAction::toggled, this, &WAccessibilityConnector::changeMenuItemText);
        // Must be read before applicationModeChanged() runs, which clears the shortcut outside use
        // mode and restores it from this copy.
        m_savedShortcut = toggle->shortcut();
    }
    WUserEventManager* events = WUserEventManager::mgr();
    bindAction(QStringLiteral("showSwitchOptions"), events, "configureSwitchOptions()");
    bindAction(QStringLiteral("allowaccess"), events, "toggleAllowAccess()");
    // The signal below reports only later changes, so the present value is fetched once.
    if (events)
        setAccess(events->hasAllUserAccess());
    listen(events, "allowAccessChanged(bool)", "setAccess(bool)");
    listen(WMainWindowManager::mgr(), "environmentActivated(WEnvironment*)", "updateActions(WEnvironment*)");
}

void WAccessibilityConnector::updateActions(WEnvironment* activated)
{
    setActionsEnabled({QStringLiteral("toggleSwitchAccess")}, documentRule(activated));
}

void WAccessibilityConnector::applicationModeChanged()
{
    WAction* toggle = findAction(QStringLiteral("toggleSwitchAccess"));
    if (!toggle || !PellixGuiApp::exists())
        return;
    const bool use = PellixGuiApp::app().useMode();
    toggle->setEnabled(use);
    // Outside use mode the key sequence is taken away as well, and it returns with use mode.
    toggle->setShortcut(use ? m_savedShortcut : QKeySequence());
}

void WAccessibilityConnector::accessibilityModeChanged()
{
    WAccessibilityManager* accessibility = WAccessibilityManager::mgr();
    WAction* toggle = findAction(QStringLiteral("toggleSwitchAccess"));
    if (!toggle || !accessibility)
        return;
    // The property is read by name; if the manager has none, the variant is invalid and the check
    // mark stays as it is.
    const QVariant mode = accessibility->property("accessibilityMode");
    // Only mode 1 checks the action; 0 or 2, for instance, unchecks it.
    if (mode.isValid())
        toggle->setChecked(mode.toInt() == 1);
}

void WAccessibilityConnector::changeAccessibilityMode()
{
    // sender() is null when the slot is called directly rather than through a signal, and then
    // nothing happens.
    auto* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    WUserEventManager* events = WUserEventManager::mgr();
    // A checkable action has already changed its state when triggered arrives, so this is the
    // state the user asked for.
    const bool on = action->isChecked();
    if (!events || !QMetaObject::invokeMethod(events, "setSwitchAccess", Q_ARG(bool, on))) {
        // Nothing can scan yet: switch access stays off.
        qWarning().noquote() << "WAccessibilityConnector: switch access cannot be changed here";
        // A refused request to switch on is undone here. setChecked(false) emits toggled, which
        // puts the text back to "Switch is off", but not triggered, so this slot is not entered
        // again.
        if (on)
            action->setChecked(false);
    }
}

void WAccessibilityConnector::changeMenuItemText(bool on)
{
    WAction* toggle = findAction(QStringLiteral("toggleSwitchAccess"));
    if (!toggle)
        return;
    const QString text = on ? tr("Switch is on") : tr("Switch is off");
    toggle->setText(text);
    toggle->setToolTip(text);
}

void WAccessibilityConnector::setAccess(bool access)
{
    // The check mark is the reverse of the access state: with access true the action is unchecked,
    // with false it is checked.
    if (WAction* allow = findAction(QStringLiteral("allowaccess")))
        allow->setChecked(!access);
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WAccessibilityConnector.cpp"
