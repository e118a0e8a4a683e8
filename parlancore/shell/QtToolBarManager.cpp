#include "QtToolBarManager.h"

#include "QtFullToolBarManager.h"
#include "WMainWindowManager.h"
#include "WToolBarManager.h"

#include <QMainWindow>
#include <QToolBar>

QtToolBarManager::QtToolBarManager(QObject* parent) : QObject(parent), m_full(new QtFullToolBarManager(this)) {}

QtToolBarManager::~QtToolBarManager() = default;

void QtToolBarManager::addAction(QAction* action, const QString& category)
{
    m_full->addAction(action, category);
}

void QtToolBarManager::addCategory(const QString& category)
{
    m_full->addCategory(category);
}

QList<QToolBar*> QtToolBarManager::toolBars() const
{
    return m_full->toolBars();
}

void QtToolBarManager::syncFrom(const WToolBarManager& service, QMainWindow* window)
{
    // New tool bars go into the window named, else into the one already
    // known, else into the program's main window.
    if (window)
        m_full->setMainWindow(window);
    else if (!m_full->mainWindow())
        if (WMainWindowManager* windows = WMainWindowManager::mgr())
            m_full->setMainWindow(windows->mainWindow());
    // Called again before every showing of the configurator; categories
    // already known keep their lists.
    const QStringList categories = service.categories();
    for (const QString& category : categories) {
        m_full->addCategory(category);
        const QList<QAction*> actions = service.categoryActions(category);
        for (QAction* action : actions)
            m_full->addAction(action, category);
    }
    const QList<QToolBar*> toolBars = service.toolBars();
    for (QToolBar* toolBar : toolBars)
        m_full->addToolBarActions(toolBar);
}

// The meta-object code of this class, compiled with it.
#include "moc_QtToolBarManager.cpp"
