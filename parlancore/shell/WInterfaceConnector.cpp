/*
 * Gives connectors their tools for joining actions, signals and slots by name at run time.
 * bindAction() joins an action to a receiver, listen() brings a signal to the connector itself,
 * and forward() joins two other objects. Each looks both ends up in the meta-objects, and a
 * missing object or method gives a warning and false instead of stopping the program. The
 * container must be set before actions can be found.
 */
#include "WInterfaceConnector.h"
#include "WInterfaceManager.h"
#include "WMainWindowManager.h"
#include "WUserEventManager.h"

#include "WAction.h"
#include "WFunctionContainerWidget.h"

#include <QDebug>
#include <QMetaMethod>

WInterfaceConnector::WInterfaceConnector() : QObject(nullptr) {}

WInterfaceConnector::WInterfaceConnector(QObject* parent) : QObject(parent) {}

WInterfaceConnector::~WInterfaceConnector() = default;

WAction* WInterfaceConnector::findAction(const QString& name) const
{
    if (!m_container) {
        qWarning().noquote() << "WFunctionContainerWidget: Could not find action" << QStringLiteral("\"%1\"").arg(name);
        return nullptr;
    }
    return m_container->findAction(name);
}

// Joins the action to the slot through whichever action signal fits the slot's parameters. A
// renamed slot still compiles and shows up only as the warning here.
bool WInterfaceConnector::bindAction(const QString& actionName, QObject* receiver, const char* slotSignature,
                                     Qt::ConnectionType type)
{
    WAction* action = findAction(actionName);
    if (!action)
        return false;
    if (!receiver) {
        qWarning().noquote() << metaObject()->className() << ": no receiver for action" << actionName;
        return false;
    }
    // Meta-object lookup compares signatures as exact text, so spacing and const references are
    // normalised first: "f( const QString & )" becomes "f(QString)".
    const QByteArray normalised = QMetaObject::normalizedSignature(slotSignature);
    const int index = receiver->metaObject()->indexOfMethod(normalised.constData());
    if (index < 0) {
        qWarning().noquote() << metaObject()->className() << ": action" << actionName << "left unbound,"
                             << receiver->metaObject()->className() << "has no slot" << normalised;
        return false;
    }
    const QMetaMethod slot = receiver->metaObject()->method(index);
    const QMetaObject* actions = action->metaObject();
    // A slot with one bool gets toggled(bool), which also fires when code changes the check mark.
    // A slot without parameters, such as "createGrid()", gets triggered(), which setChecked() does
    // not send. Other parameter lists are refused.
    const bool takesBool = slot.parameterCount() == 1 && slot.parameterType(0) == QMetaType::Bool;
    const char* signal = takesBool ? "toggled(bool)" : (slot.parameterCount() == 0 ? "triggered()" : nullptr);
    if (!signal) {
        qWarning().noquote() << metaObject()->className() << ": slot" << normalised << "cannot take action"
                             << actionName;
        return false;
    }
    const QMetaMethod sent = actions->method(actions->indexOfSignal(signal));
    return bool(QObject::connect(action, sent, receiver, slot, type));
}

bool WInterfaceConnector::listen(QObject* sender, const char* signalSignature, const char* slotSignature,
                                 Qt::ConnectionType type)
{
    const QByteArray signal = QMetaObject::normalizedSignature(signalSignature);
    const QByteArray slot = QMetaObject::normalizedSignature(slotSignature);
    if (!sender) {
        qWarning().noquote() << metaObject()->className() << ": nobody to send" << signal;
        return false;
    }
    const int signalIndex = sender->metaObject()->indexOfSignal(signal.constData());
    // metaObject() is virtual, so slots declared in a derived connector are found from this base
    // class, provided they are known to the meta-object system.
    const int slotIndex = metaObject()->indexOfMethod(slot.constData());
    if (signalIndex < 0 || slotIndex < 0) {
        qWarning().noquote() << metaObject()->className() << ":" << sender->metaObject()->className()
                             << "cannot report" << signal << "to" << slot;
        return false;
    }
    return bool(QObject::connect(sender, sender->metaObject()->method(signalIndex), this,
                                 metaObject()->method(slotIndex), type));
}

// Works like listen() but with a receiver of the caller's choice; followDesignRule() uses it to
// reach an action's own setEnabled(bool).
bool WInterfaceConnector::forward(QObject* sender, const char* signalSignature, QObject* receiver,
                                  const char* slotSignature, Qt::ConnectionType type)
{
    const QByteArray signal = QMetaObject::normalizedSignature(signalSignature);
    const QByteArray slot = QMetaObject::normalizedSignature(slotSignature);
    if (!sender || !receiver) {
        qWarning().noquote() << metaObject()->className() << ": nobody to connect" << signal << "to" << slot;
        return false;
    }
    const int signalIndex = sender->metaObject()->indexOfSignal(signal.constData());
    const int slotIndex = receiver->metaObject()->indexOfMethod(slot.constData());
    if (signalIndex < 0 || slotIndex < 0) {
        qWarning().noquote() << metaObject()->className() << ":" << sender->metaObject()->className()
                             << "cannot pass" << signal << "to" << receiver->metaObject()->className() << slot;
        return false;
    }
    return bool(QObject::connect(sender, sender->metaObject()->method(signalIndex), receiver,
                                 receiver->metaObject()->method(slotIndex), type));
}

// Connects the signal directly to each action. setActionsEnabled() writes the same enabled state,
// so the later of the two decides.
void WInterfaceConnector::followDesignRule(const QStringList& names)
{
    QObject* interface = WInterfaceManager::mgr();
    for (const QString& name : names)
        if (WAction* action = m_container ? m_container->findAction(name) : nullptr)
            forward(interface, "enableDesignInterface(bool)", action, "setEnabled(bool)");
}

void WInterfaceConnector::bindToUserEvents(const QList<QPair<const char*, const char*>>& bindings)
{
    WUserEventManager* events = WUserEventManager::mgr();
    // The results are not collected: a binding that fails has logged its own warning, and the
    // remaining ones are still tried.
    for (const auto& [name, slot] : bindings)
        bindAction(QString::fromLatin1(name), events, slot);
}

// Null when there is no window manager, so callers must be ready for that.
WEnvironment* WInterfaceConnector::currentEnvironment()
{
    const WMainWindowManager* windows = WMainWindowManager::mgr();
    return windows ? windows->currentEnvironment() : nullptr;
}

// A name without an action is skipped after findAction() has warned, and the other names still
// take effect.
void WInterfaceConnector::setActionsEnabled(const QStringList& names, bool enabled) const
{
    for (const QString& name : names)
        if (WAction* action = findAction(name))
            action->setEnabled(enabled);
}

// The meta-object code of this class, compiled with it.
#include "moc_WInterfaceConnector.cpp"
