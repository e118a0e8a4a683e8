/*
 * Fills a context menu when Qt polishes it, and finds the interface actions its entries stand for.
 * Subclasses supply the entries through buildMenu(), taking actions from interfaceAction(), which
 * searches the groups of the main windows, or making their own with newAction(). The target is
 * held by a guarded pointer, so it may be gone while the menu still exists.
 */
#include "WAbstractDrawableContextMenu.h"

#include "WAction.h"
#include "WDrawable.h"
#include "WFunctionalGroup.h"
#include "WInterfaceConnector.h"
#include "WMainWindowManager.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>

WAbstractDrawableContextMenu::WAbstractDrawableContextMenu(WDrawable* target, QWidget* parent)
    : QMenu(parent), m_target(target)
{
}

WAbstractDrawableContextMenu::~WAbstractDrawableContextMenu() = default;

WDrawable* WAbstractDrawableContextMenu::targetDrawable() const
{
    return m_target;
}

QObject* WAbstractDrawableContextMenu::targetObject() const
{
    return m_target.data();
}

bool WAbstractDrawableContextMenu::event(QEvent* event)
{
    // Polish arrives before the first showing, when the subclass is fully constructed; the
    // constructor could not call the pure virtual buildMenu(). The size is adjusted afterwards
    // because the entries have only just been added.
    if (event->type() == QEvent::Polish) {
        buildMenu();
        adjustSize();
    }
    return QMenu::event(event);
}

WFunctionalGroup* WAbstractDrawableContextMenu::functionalGroup(const QString& name)
{
    // The groups are children of the main window that loaded them.
    QList<QWidget*> windows;
    if (WMainWindowManager* manager = WMainWindowManager::mgr()) {
        if (manager->mainWindow())
            windows.append(manager->mainWindow());
    }
    // The manager's main window is already first in the list, so its group wins when another
    // window has one of the same name.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(w) && !windows.contains(w))
            windows.append(w);
    }
    for (QWidget* window : std::as_const(windows)) {
        const auto groups = window->findChildren<WFunctionalGroup*>(QString(), Qt::FindDirectChildrenOnly);
        for (WFunctionalGroup* group : groups) {
            if (group->name() == name)
                return group;
        }
    }
    return nullptr;
}

QAction* WAbstractDrawableContextMenu::interfaceAction(const QString& group, const QString& action)
{
    WFunctionalGroup* g = functionalGroup(group);
    return g ? g->findAction(action) : nullptr;
}

QAction* WAbstractDrawableContextMenu::newAction(const QString& iconFile, const QString& text)
{
    return new WAction(iconFile, text, this, true, true);
}

// The meta-object code of this class, compiled with it.
#include "moc_WAbstractDrawableContextMenu.cpp"
