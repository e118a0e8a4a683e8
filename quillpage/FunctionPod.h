#pragma once
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class QMainWindow;
class WFunctionalGroup;
class WInterfaceConnector;

// Creates the named functional groups, each the actions of one interface
// definition bound to one connector, which menus, tool bars and interface
// files refer to by name.
class FunctionPod : public QObject
{
    Q_OBJECT
public:
    FunctionPod();
    ~FunctionPod() override;

    // The groups belong to the window they are made for and go with it; with
    // no window named, to the workspace's main window.
    void createFunctionalGroups(QMainWindow* window = nullptr);
    // Creates the group and registers it under the name, replacing (not
    // deleting) a group registered earlier under it.
    static WFunctionalGroup* loadFunctionalGroup(const QString& name, WInterfaceConnector* connector,
                                                 QMainWindow* window = nullptr);
    // The group registered under the name, or null.
    static WFunctionalGroup* registeredGroup(const QString& name);
    static QStringList registeredNames();

private:
    static QHash<QString, QPointer<WFunctionalGroup>>& groups();
};
