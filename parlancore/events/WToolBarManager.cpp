/*
 * Keeps named categories of actions and a list of registered tool bars, and turns the bars' layout
 * into XML and back. Actions enter the categories through the undo pair or through function
 * containers. Restoring a layout looks saved action names up there first, then in the tool bars
 * themselves, so categories and bars have to be filled before a layout is read. Bars are held
 * through guarded pointers, and the methods that walk them go through toolBars(), which skips
 * those already destroyed. The last part opens the configurator, either through an installed
 * callback or as a dialog kept for reuse.
 */
#include "WToolBarManager.h"
#include "WServiceRegistry.h"

#include "PellixGuiApp.h"
#include "WMainWindowManager.h"

#include "WActionDialogs.h"

#include <QAction>
#include <QDialog>
#include <QDomDocument>
#include <QMainWindow>
#include <QToolBar>

WToolBarManager* WToolBarManager::mgr()
{
    return WServiceRegistry::get<WToolBarManager>();
}

WToolBarManager::WToolBarManager(QObject* parent) : QObject(parent) {}

WToolBarManager::~WToolBarManager() = default;

// A repeated call adds to the existing category only the actions it lacks. Null arguments are
// dropped, yet the category is created even if both are null.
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
    // The category is appended before the pointer into m_categories is taken, because a later
    // append could move the entries and leave the pointer dangling.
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
        // Only the QObject part of the action is left by then: the pointer
        // kept from now is what goes, the dying object is not cast back.
        connect(action, &QObject::destroyed, this, [this, action] {
            // An action may have been offered by several containers, so it is removed from every
            // category. Each offer makes its own connection, and a later run simply finds nothing
            // left to remove.
            for (auto& entry : m_categories)
                entry.second.removeAll(action);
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

// Destroyed bars stay in m_toolBars as null entries and are filtered out here, so callers can use
// the returned pointers without a null check.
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
    // isHidden() tells whether the bar itself was hidden. isVisible() would also be false for a
    // shown bar in a window that is not on screen, and the toggle would then show it again instead
    // of hiding it.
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


// ---------------------------------------------------------------- state

namespace {
const QString toolBarsElement = QStringLiteral("toolBars");
const QString toolBarElement = QStringLiteral("toolBar");
const QString actionElement = QStringLiteral("action");

QString areaName(Qt::ToolBarArea area)
{
    switch (area) {
    case Qt::LeftToolBarArea: return QStringLiteral("left");
    case Qt::RightToolBarArea: return QStringLiteral("right");
    case Qt::BottomToolBarArea: return QStringLiteral("bottom");
    default: return QStringLiteral("top");
    }
}

// Reverses areaName(). A missing or unknown name gives the top area, matching the default there.
Qt::ToolBarArea areaOf(const QString& name)
{
    if (name == QLatin1String("left"))
        return Qt::LeftToolBarArea;
    if (name == QLatin1String("right"))
        return Qt::RightToolBarArea;
    if (name == QLatin1String("bottom"))
        return Qt::BottomToolBarArea;
    return Qt::TopToolBarArea;
}
} // namespace

QAction* WToolBarManager::findActionByName(const QString& name) const
{
    // Without this check an empty name would match the first action that has no object name.
    if (name.isEmpty())
        return nullptr;
    for (const auto& entry : m_categories)
        for (QAction* action : entry.second)
            if (action && action->objectName() == name)
                return action;
    // Actions a tool bar made itself stay its children when they leave it.
    for (QToolBar* toolBar : toolBars()) {
        for (QAction* action : toolBar->actions())
            if (action->objectName() == name)
                return action;
        if (auto* own = toolBar->findChild<QAction*>(name, Qt::FindDirectChildrenOnly))
            return own;
    }
    return nullptr;
}

// QDomElement is a handle to a shared node, so appending to the by-value parent still changes the
// caller's tree.
void WToolBarManager::serializeToolBarState(QDomDocument& document, QDomElement parent) const
{
    QDomElement bars = document.createElement(toolBarsElement);
    parent.appendChild(bars);
    for (QToolBar* toolBar : toolBars()) {
        QDomElement bar = document.createElement(toolBarElement);
        bar.setAttribute(QStringLiteral("name"), toolBar->objectName());
        bar.setAttribute(QStringLiteral("visible"), toolBar->isHidden() ? QStringLiteral("no") : QStringLiteral("yes"));
        // The area is written only for a bar whose direct parent is a main window; when it is
        // absent, restoring leaves the bar where it is.
        if (auto* window = qobject_cast<QMainWindow*>(toolBar->parentWidget()))
            bar.setAttribute(QStringLiteral("area"), areaName(window->toolBarArea(toolBar)));
        for (QAction* action : toolBar->actions()) {
            QDomElement entry = document.createElement(actionElement);
            if (!action->isSeparator())
                entry.setAttribute(QStringLiteral("name"), action->objectName());
            bar.appendChild(entry);
        }
        bars.appendChild(bar);
    }
}

bool WToolBarManager::deserializeToolBarState(const QDomDocument& document, const QDomElement& parent)
{
    Q_UNUSED(document);
    QDomElement bars = parent.tagName() == toolBarsElement ? parent : parent.firstChildElement(toolBarsElement);
    if (bars.isNull()) {
        emit toolBarsChanged();
        return false;
    }
    for (QDomElement bar = bars.firstChildElement(toolBarElement); !bar.isNull();
         bar = bar.nextSiblingElement(toolBarElement)) {
        QToolBar* toolBar = findToolBarByName(bar.attribute(QStringLiteral("name")));
        // Saved bars that are not registered now are skipped, and registered bars the state does
        // not mention keep their present layout.
        if (!toolBar)
            continue;
        // The actions are collected first: clearing the tool bar must not
        // lose one it is about to get back.
        QList<QAction*> actions;
        bool separator = false;
        for (QDomElement entry = bar.firstChildElement(actionElement); !entry.isNull();
             entry = entry.nextSiblingElement(actionElement)) {
            const QString name = entry.attribute(QStringLiteral("name"));
            if (name.isEmpty()) {
                // Null marks a separator's place. Entries "Undo", unnamed, "Redo" become undo,
                // null, redo; if "Redo" is not found, the list is just undo, null.
                actions.append(nullptr);
                separator = true;
            } else if (QAction* action = findActionByName(name)) {
                actions.append(action);
            }
        }
        // An element without action children leaves the bar's actions alone. One with children
        // replaces them, even if none of the names was found.
        if (!actions.isEmpty() || !bar.firstChildElement(actionElement).isNull() || separator) {
            toolBar->clear();
            for (QAction* action : std::as_const(actions)) {
                if (action)
                    toolBar->addAction(action);
                else
                    toolBar->addSeparator();
            }
        }
        if (auto* window = qobject_cast<QMainWindow*>(toolBar->parentWidget()))
            if (bar.hasAttribute(QStringLiteral("area")))
                window->addToolBar(areaOf(bar.attribute(QStringLiteral("area"))), toolBar);
        // Only the exact value "no" hides the bar; a missing attribute shows it.
        toolBar->setVisible(bar.attribute(QStringLiteral("visible")) != QLatin1String("no"));
    }
    emit toolBarsChanged();
    return true;
}

// ---------------------------------------------------------------- configurator

QDialog* WToolBarManager::configurator() const
{
    // Set only by the dialog path of showConfigurator(), so this stays null for whatever an
    // installed opener shows. It also turns null by itself when the dialog is destroyed.
    return m_configurator;
}

namespace {
WToolBarManager::ConfiguratorOpener& configuratorOpener()
{
    // Built on the first call, so an opener can be installed before any manager exists. It is
    // shared by the whole program.
    static WToolBarManager::ConfiguratorOpener opener;
    return opener;
}
} // namespace

void WToolBarManager::setConfiguratorOpener(ConfiguratorOpener opener)
{
    // Passing an empty function removes the opener, and showConfigurator() falls back to the
    // provided dialog.
    configuratorOpener() = std::move(opener);
}

WToolBarManager::ConfiguratorOpener WToolBarManager::installedConfiguratorOpener()
{
    return configuratorOpener();
}

bool WToolBarManager::showConfigurator(QWidget* parent)
{
    if (configuratorOpener()) {
        if (!parent)
            parent = WMainWindowManager::currentMainWindow();
        configuratorOpener()(*this, parent);
        return true;
    }
    // The dialog is made and connected once, then reused; connecting on every call would deliver
    // its signals several times.
    if (!m_configurator) {
        QDialog* dialog = WActionDialogs::make(QStringLiteral("configurator"), parent);
        if (!dialog)
            return false;
        connect(dialog, &QDialog::finished, this, &WToolBarManager::lockToolBars);
        // The dialog is known here only as a QDialog, so the signal is looked up by its signature
        // at run time and connected only if the actual class has it.
        if (dialog->metaObject()->indexOfSignal("changesApplied()") >= 0)
            connect(dialog, SIGNAL(changesApplied()), this, SIGNAL(toolBarsChanged()));
        m_configurator = dialog;
    }
    // Needed on every showing, since finishing the dialog locks the bars again.
    setToolBarsMovable(true);
    m_configurator->show();
    m_configurator->raise();
    return true;
}

void WToolBarManager::hideConfigurator()
{
    if (m_configurator)
        m_configurator->hide();
}

void WToolBarManager::destroyConfigurator()
{
    if (!m_configurator)
        return;
    m_configurator->hide();
    // Deletes at once, so this must not be called from one of the dialog's own handlers. The
    // guarded pointer then becomes null, and the next showConfigurator() without an opener makes a
    // new dialog.
    delete m_configurator.data();
}

// The meta-object code of this class, compiled with it.
#include "moc_WToolBarManager.cpp"
