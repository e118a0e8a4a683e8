#pragma once
#include <QObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QAction;
class QMainWindow;
class WAction;
class WEnvironment;
class WFunctionContainerWidget;

// Gives the named actions of one functional group their meaning: binds
// them to the managers that carry them out and mirrors the managers' state
// back onto them (enabled, checked, icon, text). Connectors never edit
// documents, and they look their actions up by name on every update, so an
// interface may offer any subset of a connector's actions.
class WInterfaceConnector : public QObject
{
    Q_OBJECT
public:
    WInterfaceConnector();
    explicit WInterfaceConnector(QObject* parent);
    ~WInterfaceConnector() override;

    QMainWindow* application() const { return m_application; }
    WFunctionContainerWidget* container() const { return m_container; }

    // Called once by the functional group, after the main window and the
    // container have been set.
    virtual void connectInterface() = 0;

protected:
    friend class WFunctionalGroup;
    void setApplication(QMainWindow* application) { m_application = application; }
    void setContainer(WFunctionContainerWidget* container) { m_container = container; }

    // The action of that name in the container; null (with the container's
    // warning) when the interface does not offer it.
    WAction* findAction(const QString& name) const;

    // Connects the action's triggered signal (or, for a slot that takes a
    // bool, its toggled signal) to the receiver's slot of that normalised
    // signature, such as "saveDocument()". The slot is looked up in the
    // receiver's own class, so managers that gain a slot later are bound
    // without a change here. False, with a warning, when the action, the
    // receiver or the slot is missing: the action then does nothing.
    bool bindAction(const QString& actionName, QObject* receiver, const char* slotSignature,
                    Qt::ConnectionType type = Qt::AutoConnection);

    // Connects a manager's signal to a slot of this connector, both given
    // as normalised signatures; false, with a warning, when the manager or
    // the signal is missing (the connector then never hears of it).
    bool listen(QObject* sender, const char* signalSignature, const char* slotSignature,
                Qt::ConnectionType type = Qt::AutoConnection);

    // The document rule: enabled exactly while an environment is current.
    // The main window manager reports each newly active environment (null
    // when none is left); connectors apply the rule to that report.
    static bool documentRule(const WEnvironment* activated) { return activated != nullptr; }
    // Connects any object's signal to another object's slot, both given as
    // normalised signatures (for example a manager's signal straight to an
    // action's "setEnabled(bool)"); false, with a warning, when either end
    // is missing.
    bool forward(QObject* sender, const char* signalSignature, QObject* receiver, const char* slotSignature,
                 Qt::ConnectionType type = Qt::AutoConnection);
    // The design rule: each action of the list that the interface offers is
    // enabled and disabled by the interface manager's enableDesignInterface.
    void followDesignRule(const QStringList& names);
    // Binds each (action name, slot signature) pair to the user event
    // manager, in order.
    void bindToUserEvents(const QList<QPair<const char*, const char*>>& bindings);
    // The current environment as the main window manager knows it.
    static WEnvironment* currentEnvironment();
    // Enables every action of the list that the interface offers.
    void setActionsEnabled(const QStringList& names, bool enabled) const;

private:
    QMainWindow* m_application = nullptr;
    WFunctionContainerWidget* m_container = nullptr;
};
