/*
 * Builds one group of actions from its definition file and wires it to a connector. Both
 * constructors end in build(), which loads the container, registers it with the tool bar manager
 * and then starts the connector; the lookup and fill methods afterwards just pass through to the
 * container.
 */
#include "WFunctionalGroup.h"

#include "WAction.h"
#include "WFunctionContainerWidget.h"
#include "WInterfaceConnector.h"
#include "WToolBarManager.h"

#include <QMainWindow>

WFunctionalGroup::WFunctionalGroup(const QString& name, WInterfaceConnector* connector, QMainWindow* mainWindow)
    : WFunctionalGroup(name, connector, mainWindow, WFunctionContainerWidget::interfaceFolder())
{
}

WFunctionalGroup::WFunctionalGroup(const QString& name, WInterfaceConnector* connector, QMainWindow* mainWindow,
                                   const QString& interfaceFolder)
    : QObject(mainWindow), m_connector(connector), m_name(name)
{
    QString folder = interfaceFolder;
    // "/ui" and "grid" give "/ui/grid.xml". An empty folder stays empty, because a slash added to
    // it would point at the root of the file system.
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    build(connector, mainWindow, folder + name + QStringLiteral(".xml"));
}

void WFunctionalGroup::build(WInterfaceConnector* connector, QMainWindow* mainWindow, const QString& path)
{
    m_container = new WFunctionContainerWidget(mainWindow);
    m_container->load(path);
    if (WToolBarManager* toolBars = WToolBarManager::mgr())
        toolBars->addFunctionContainer(m_container);
    if (!connector)
        return;
    // The window and container must be set before connectInterface(), which looks its actions up
    // in that container.
    connector->setApplication(mainWindow);
    connector->setContainer(m_container);
    connector->setParent(this);
    connector->connectInterface();
}

WFunctionalGroup::~WFunctionalGroup()
{
    // The guarded pointer is null if the connector has already been destroyed, and deleting null
    // does nothing.
    delete m_connector.data();
}

QAction* WFunctionalGroup::findAction(const QString& name) const
{
    return m_container ? m_container->findAction(name) : nullptr;
}

void WFunctionalGroup::addToMenu(QMenu* menu) const
{
    if (m_container)
        m_container->addToMenu(menu);
}

void WFunctionalGroup::addToToolBar(QToolBar* toolBar) const
{
    if (m_container)
        m_container->addToToolBar(toolBar);
}

WInterfaceConnector* WFunctionalGroup::connector() const
{
    return m_connector;
}

// The meta-object code of this class, compiled with it.
#include "moc_WFunctionalGroup.cpp"
