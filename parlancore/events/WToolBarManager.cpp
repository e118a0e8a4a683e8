#include "WToolBarManager.h"
#include "WServiceRegistry.h"

#include "PellixGuiApp.h"
#include "WMainWindowManager.h"

#include <QAction>
#include <QToolBar>

WToolBarManager* WToolBarManager::mgr()
{
    return WServiceRegistry::get<WToolBarManager>();
}

WToolBarManager::WToolBarManager(QObject* parent) : QObject(parent) {}

WToolBarManager::~WToolBarManager() = default;

void WToolBarManager::addUndoActions(QAction* undo, QAction* redo)
{
    const QString category = tr("Undo");
    QList<QAction*> actions;
    if (undo)
        actions.append(undo);
    if (redo)
        actions.append(redo);
    for (auto& entry : m_categories) {
        if (entry.first == category) {
            for (QAction* action : std::as_const(actions))
                if (!entry.second.contains(action))
                    entry.second.append(action);
            return;
        }
    }
    m_categories.append({category, actions});
}

void WToolBarManager::addFunctionContainer(QToolBar* container)
{
    if (!container || container->windowTitle().isEmpty())
        return;
    const QString category = container->windowTitle();
    QList<QAction*>* list = nullptr;
    for (auto& entry : m_categories)
        if (entry.first == category)
            list = &entry.second;
    if (!list) {
        m_categories.append({category, {}});
        list = &m_categories.last().second;
    }
    const QList<QAction*> actions = container->actions();
    for (QAction* action : actions) {
        if (action->isSeparator() || list->contains(action))
            continue;
        list->append(action);
        // Containers go with their main window: forget their actions then.
        connect(action, &QObject::destroyed, this, [this](QObject* gone) {
            for (auto& entry : m_categories)
                entry.second.removeAll(static_cast<QAction*>(gone));
        });
    }
}

void WToolBarManager::addToolbar(QToolBar* toolBar)
{
    if (!toolBar || m_toolBars.contains(toolBar))
        return;
    m_toolBars.append(toolBar);
    emit toolBarsChanged();
}

QList<QToolBar*> WToolBarManager::toolBars() const
{
    QList<QToolBar*> alive;
    for (const QPointer<QToolBar>& toolBar : m_toolBars)
        if (toolBar)
            alive.append(toolBar);
    return alive;
}

QToolBar* WToolBarManager::findToolBarByName(const QString& name, Qt::CaseSensitivity cs) const
{
    const QList<QToolBar*> all = toolBars();
    for (QToolBar* toolBar : all)
        if (toolBar->objectName().compare(name, cs) == 0)
            return toolBar;
    return nullptr;
}

void WToolBarManager::toggleToolBarVisible(QWidget* widget)
{
    auto* toolBar = qobject_cast<QToolBar*>(widget);
    if (!toolBar)
        return;
    toolBar->setVisible(toolBar->isHidden());
}

void WToolBarManager::setToolBarsMovable(bool movable)
{
    const QList<QToolBar*> all = toolBars();
    for (QToolBar* toolBar : all) {
        toolBar->setMovable(movable);
        toolBar->update();
    }
}

QStringList WToolBarManager::categories() const
{
    QStringList names;
    for (const auto& entry : m_categories)
        names.append(entry.first);
    return names;
}

QList<QAction*> WToolBarManager::categoryActions(const QString& category) const
{
    for (const auto& entry : m_categories)
        if (entry.first == category)
            return entry.second;
    return {};
}

namespace {
WToolBarManager::ConfiguratorOpener& configuratorOpener()
{
    static WToolBarManager::ConfiguratorOpener opener;
    return opener;
}
} // namespace

void WToolBarManager::setConfiguratorOpener(ConfiguratorOpener opener)
{
    configuratorOpener() = std::move(opener);
}

void WToolBarManager::showConfigurator(QWidget* parent)
{
    if (!configuratorOpener())
        return;
    if (!parent)
        if (WMainWindowManager* windows = WMainWindowManager::mgr())
            parent = windows->mainWindow();
    configuratorOpener()(*this, parent);
}

// The meta-object code of this class, compiled with it.
#include "moc_WToolBarManager.cpp"
