#include "WToolBarManager.h"
#include "WServiceRegistry.h"

#include "PellixGuiApp.h"

#include <QAction>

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

// The meta-object code of this class, compiled with it.
#include "moc_WToolBarManager.cpp"
