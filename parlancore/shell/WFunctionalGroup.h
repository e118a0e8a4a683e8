#pragma once
#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;
class WFunctionContainerWidget;
class WInterfaceConnector;

// Ties one interface definition to the connector that gives its actions
// their meaning. Made with the group name, the connector and the main
// window: loads "<name>.xml" from the interface folder into a hidden
// container of the main window, offers the container's actions to the
// tool-bar customisation, hands the connector the window and the container,
// adopts it and lets it connect. A file that cannot be loaded leaves an
// empty container; the program goes on.
class WFunctionalGroup : public QObject
{
    Q_OBJECT
public:
    WFunctionalGroup(const QString& name, WInterfaceConnector* connector, QMainWindow* mainWindow);
    // The same with the definition read from that folder instead of the
    // program's interface folder.
    WFunctionalGroup(const QString& name, WInterfaceConnector* connector, QMainWindow* mainWindow,
                     const QString& interfaceFolder);
    ~WFunctionalGroup() override;

    QString name() const { return m_name; }
    // Defined with the connector's class: a guarded pointer to one converts
    // only where its type is complete.
    WInterfaceConnector* connector() const;
    WFunctionContainerWidget* functionContainer() const { return m_container; }

    // The container's action of that name; null without a container or
    // such an action.
    QAction* findAction(const QString& name) const;
    void addToMenu(QMenu* menu) const;
    void addToToolBar(QToolBar* toolBar) const;

private:
    void build(WInterfaceConnector* connector, QMainWindow* mainWindow, const QString& path);

    QPointer<WInterfaceConnector> m_connector;
    WFunctionContainerWidget* m_container = nullptr;
    QString m_name;
};
