/*
 * Keeps the editable contents of a main window's tool bars: which registered actions a bar shows,
 * what it showed at first, and how this is saved to XML and rebuilt. Actions must be registered
 * before bars are recorded or filled, since filling drops unregistered ones. A known bar has two
 * parallel lists: m_current, where a null pointer stands for a separator, and m_placed, with the
 * real QAction objects. Resets, deletions and restores all change a bar through setToolBarActions,
 * which keeps the two in step, while destroyed signals clear out pointers to actions and bars
 * deleted elsewhere.
 */
#include "QtFullToolBarManager.h"

#include "WToolBar.h"
#include "WToolBarLayout.h"

#include <QAction>
#include <QDebug>
#include <QDomDocument>
#include <QMainWindow>
#include <QToolBar>

namespace {
// Compared as text with the class name in the action's meta-object, so the match is exact: a
// subclass with its own Q_OBJECT reports another name and counts as a plain action.
const char* const widgetActionClass = "WToolBarWidgetAction";

// Only a missing attribute yields the fallback. Text that is not a number gives 0, as toInt()
// does: iconWidth="abc" reads as 0, not as 24.
int toolBarNumber(const QDomElement& e, const QString& name, int absent)
{
    if (!e.hasAttribute(name))
        return absent;
    return e.attribute(name).toInt();
}
} // namespace

QtFullToolBarManager::QtFullToolBarManager(QObject* parent) : QObject(parent) {}

QtFullToolBarManager::~QtFullToolBarManager() = default;

void QtFullToolBarManager::setMainWindow(QMainWindow* mainWindow)
{
    m_mainWindow = mainWindow;
}

QMainWindow* QtFullToolBarManager::mainWindow() const
{
    return static_cast<QMainWindow*>(m_mainWindow.data());
}

// When destroyed is emitted the QToolBar part is already gone, so the captured pointer serves only
// as a key to look up. Passing this as context ends the connection if the manager goes first.
void QtFullToolBarManager::watchToolBar(QToolBar* toolBar)
{
    connect(toolBar, &QObject::destroyed, this, [this, toolBar] { forgetToolBar(toolBar); });
}

void QtFullToolBarManager::addAction(QAction* action, const QString& category)
{
    // An action stays in the category it was first added under; adding it again under another one
    // does nothing.
    if (!action || action->isSeparator() || m_registered.contains(action))
        return;
    m_registered.insert(action);
    if (qstrcmp(action->metaObject()->className(), widgetActionClass) == 0)
        m_widgetActions.insert(action, nullptr);
    m_categories[category].append(action);
    // Actions belong to their groups: one that goes is forgotten. Only its
    // QObject part is left by then: the pointer kept from now is what goes,
    // the dying object is not cast back to an action.
    connect(action, &QObject::destroyed, this, [this, action] {
        // Null entries stay where they are, so separators survive the loss of a neighbour: [A,
        // null, B] becomes [null, B] when A goes.
        m_registered.remove(action);
        m_widgetActions.remove(action);
        for (auto& list : m_categories)
            list.removeAll(action);
        for (auto& list : m_current)
            list.removeAll(action);
        for (auto& list : m_placed)
            list.removeAll(action);
        for (auto& list : m_defaults)
            list.removeAll(action);
    });
}

void QtFullToolBarManager::addCategory(const QString& category)
{
    // A category met again keeps its list: its actions are registered and
    // would not be added a second time.
    if (!m_categories.contains(category))
        m_categories.insert(category, QList<QAction*>());
}

QStringList QtFullToolBarManager::categoryNames() const
{
    return m_categories.keys();
}

// An unknown category gives an empty list and, as value() is used, is not created by asking.
QList<QAction*> QtFullToolBarManager::categoryActions(const QString& category) const
{
    return m_categories.value(category);
}

bool QtFullToolBarManager::isWidgetAction(QAction* action) const
{
    return m_widgetActions.contains(action);
}

QToolBar* QtFullToolBarManager::toolBarOfWidgetAction(QAction* action) const
{
    return m_widgetActions.value(action, nullptr);
}

void QtFullToolBarManager::addToolBarActions(QToolBar* toolBar)
{
    // A second call must not get through: it would replace the defaults with whatever the bar
    // shows by then.
    if (!toolBar || m_current.contains(toolBar))
        return;
    QList<QAction*> plain;
    QList<QAction*> placed;
    const QList<QAction*> present = toolBar->actions();
    // A bar showing A, a separator and B gives plain [A, null, B] and placed [A, separator, B].
    // Holders are noted only for widget actions already registered, so addAction has to come
    // first.
    for (QAction* action : present) {
        if (m_widgetActions.contains(action))
            m_widgetActions[action] = toolBar;
        placed.append(action);
        plain.append(action->isSeparator() ? nullptr : action);
    }
    m_defaults.insert(toolBar, plain);
    m_current.insert(toolBar, plain);
    m_placed.insert(toolBar, placed);
    watchToolBar(toolBar);
}

bool QtFullToolBarManager::isDefaultToolBar(QToolBar* toolBar) const
{
    return m_defaults.contains(toolBar);
}

QMap<QToolBar*, QList<QAction*>> QtFullToolBarManager::defaultToolBars() const
{
    return m_defaults;
}

QList<QToolBar*> QtFullToolBarManager::toolBars() const
{
    return m_current.keys();
}

// Null entries are separators. An unknown bar and an empty one both give an empty list.
QList<QAction*> QtFullToolBarManager::toolBarActions(QToolBar* toolBar) const
{
    return m_current.value(toolBar);
}

QToolBar* QtFullToolBarManager::createCustomToolBar(const QString& title)
{
    if (!m_mainWindow)
        return nullptr;
    QMainWindow* window = mainWindow();
    auto* toolBar = new WToolBar(title, window);
    QSet<QString> taken;
    for (auto it = m_current.constBegin(); it != m_current.constEnd(); ++it)
        taken.insert(it.key()->objectName());
    // Takes the lowest free number among the known bars: with _Custom_Toolbar_1 and
    // _Custom_Toolbar_3 in use, the new bar becomes _Custom_Toolbar_2.
    int n = 1;
    while (taken.contains(QStringLiteral("_Custom_Toolbar_%1").arg(n)))
        ++n;
    toolBar->setObjectName(QStringLiteral("_Custom_Toolbar_%1").arg(n));
    window->addToolBar(Qt::TopToolBarArea, toolBar);
    m_customToolBars.append(toolBar);
    // The empty entries make the bar known; without them setToolBarActions would ignore it.
    m_current.insert(toolBar, {});
    m_placed.insert(toolBar, {});
    watchToolBar(toolBar);
    return toolBar;
}

// Uses the pointer as a key only and never dereferences it, because it also runs while the bar is
// being destroyed. Calling it twice for one bar is harmless, as the second call finds nothing to
// remove.
void QtFullToolBarManager::forgetToolBar(QToolBar* toolBar)
{
    m_current.remove(toolBar);
    m_placed.remove(toolBar);
    m_defaults.remove(toolBar);
    m_customToolBars.removeAll(toolBar);
    for (auto it = m_widgetActions.begin(); it != m_widgetActions.end(); ++it)
        if (it.value() == toolBar)
            it.value() = nullptr;
}

void QtFullToolBarManager::deleteCustomToolBar(QToolBar* toolBar)
{
    if (!toolBar || !m_current.contains(toolBar) || m_defaults.contains(toolBar))
        return;
    // Must come before forgetToolBar, since setToolBarActions ignores a bar that has no entry in
    // m_current. It takes the actions off the bar and deletes the separators; the actions
    // themselves live on.
    setToolBarActions(toolBar, {});
    forgetToolBar(toolBar);
    // Emits destroyed, which calls forgetToolBar once more to no effect. The caller's pointer is
    // dangling from here on.
    delete toolBar;
}

void QtFullToolBarManager::setToolBarActions(QToolBar* toolBar, const QList<QAction*>& actions)
{
    if (!toolBar || !m_current.contains(toolBar) || m_current.value(toolBar) == actions)
        return;
    QList<QAction*> wanted;
    QHash<QToolBar*, QList<QAction*>> taken;
    // Filters the request: nulls are kept however often they occur, unregistered actions are
    // dropped, and a repeated action counts only at its first place. With X unregistered, [A,
    // null, A, X, null] becomes [A, null, null].
    for (QAction* action : actions) {
        if (!action) {
            wanted.append(nullptr);
            continue;
        }
        if (!m_registered.contains(action) || wanted.contains(action))
            continue;
        wanted.append(action);
        QToolBar* holder = m_widgetActions.value(action, nullptr);
        if (holder && holder != toolBar)
            taken[holder].append(action);
    }
    // A widget can sit on one tool bar only: take it from its holder.
    for (auto it = taken.constBegin(); it != taken.constEnd(); ++it) {
        QList<QAction*>& current = m_current[it.key()];
        QList<QAction*>& placed = m_placed[it.key()];
        for (QAction* action : it.value()) {
            if (!current.contains(action))
                continue;
            current.removeAll(action);
            placed.removeAll(action);
            it.key()->removeAction(action);
            m_widgetActions[action] = nullptr;
        }
    }
    // The bar is emptied and filled anew even if a single action changed, so its separators are
    // new objects after each change. m_placed is needed here because m_current has only nulls for
    // them.
    const QList<QAction*> oldPlaced = m_placed.value(toolBar);
    for (QAction* action : oldPlaced) {
        if (m_widgetActions.value(action, nullptr) == toolBar)
            m_widgetActions[action] = nullptr;
        toolBar->removeAction(action);
        // Separators have no other use once off the bar, including those it had when it was
        // recorded. The second test spares a registered action that was turned into a separator
        // after addAction took it.
        if (action->isSeparator() && !m_registered.contains(action))
            delete action;
    }
    QList<QAction*> placed;
    for (QAction* action : std::as_const(wanted)) {
        if (!action) {
            placed.append(toolBar->addSeparator());
        } else {
            toolBar->addAction(action);
            placed.append(action);
        }
    }
    // Stores the filtered list, not the one passed in. If something was dropped, the same request
    // made again therefore differs from m_current and rebuilds the bar.
    m_current.insert(toolBar, wanted);
    m_placed.insert(toolBar, placed);
}

// The default list holds whatever the bar showed when recorded, registered or not, but
// setToolBarActions puts back only the registered actions.
void QtFullToolBarManager::resetToolBar(QToolBar* toolBar)
{
    if (m_defaults.contains(toolBar))
        setToolBarActions(toolBar, m_defaults.value(toolBar));
}

void QtFullToolBarManager::resetAllToolBars()
{
    const QList<QToolBar*> defaults = m_defaults.keys();
    for (QToolBar* toolBar : defaults)
        setToolBarActions(toolBar, m_defaults.value(toolBar));
    // Iterates over a copy, because deleteCustomToolBar removes each bar from m_customToolBars
    // through forgetToolBar.
    const QList<QToolBar*> custom = m_customToolBars;
    for (QToolBar* toolBar : custom)
        deleteCustomToolBar(toolBar);
}

// Works out rows and positions from where the bars lie in the window at this moment. Bars that are
// not a WToolBar are left out.
void QtFullToolBarManager::fillToolBarLayout(WToolBarLayout& layout) const
{
    if (!m_mainWindow)
        return;
    QMap<int, QList<WToolBar*>> byArea;
    for (auto it = m_current.constBegin(); it != m_current.constEnd(); ++it) {
        auto* toolBar = qobject_cast<WToolBar*>(it.key());
        if (!toolBar)
            continue;
        const int area = int(mainWindow()->toolBarArea(toolBar));
        // 0 is Qt::NoToolBarArea: the window has no place for this bar, so it gets none in the
        // layout.
        if (area != 0)
            byArea[area].append(toolBar);
    }
    for (auto it = byArea.begin(); it != byArea.end(); ++it) {
        const bool vertical = it.key() == Qt::LeftToolBarArea || it.key() == Qt::RightToolBarArea;
        // Rows across the area, tool bars along each row.
        const auto across = [vertical](const QToolBar* t) { return vertical ? t->x() : t->y(); };
        const auto along = [vertical](const QToolBar* t) { return vertical ? t->y() : t->x(); };
        QList<WToolBar*> bars = it.value();
        // The grouping below compares a bar only with the one before it, so bars of one row must
        // be adjacent and already in order along it.
        std::sort(bars.begin(), bars.end(), [&](const QToolBar* a, const QToolBar* b) {
            return across(a) != across(b) ? across(a) < across(b) : along(a) < along(b);
        });
        int row = -1;
        int lastAcross = 0;
        // A new row starts whenever the coordinate across the area changes. In the top area, bars
        // at (0,0), (80,0) and (0,30) get rows 0, 0 and 1. The test on row makes the first bar
        // open row 0 whatever its coordinate.
        for (WToolBar* toolBar : std::as_const(bars)) {
            if (row < 0 || across(toolBar) != lastAcross) {
                ++row;
                lastAcross = across(toolBar);
            }
            layout.appendToolBar(it.key(), row, toolBar);
        }
    }
}

// Writes one toolBar element per known bar under toolBars, with its actions as children in order.
// restoreState reads the same names back, so the two must change together.
void QtFullToolBarManager::serializeState(QDomDocument& document, QDomElement& parent) const
{
    QDomElement bars = document.createElement(QStringLiteral("toolBars"));
    parent.appendChild(bars);
    WToolBarLayout layout;
    fillToolBarLayout(layout);
    // Default bars come first, then the rest.
    QList<QToolBar*> ordered = m_defaults.keys();
    for (auto it = m_current.constBegin(); it != m_current.constEnd(); ++it)
        if (!m_defaults.contains(it.key()))
            ordered.append(it.key());
    for (QToolBar* toolBar : std::as_const(ordered)) {
        QDomElement e = document.createElement(QStringLiteral("toolBar"));
        QString name = toolBar->objectName();
        if (name.isEmpty()) {
            name = toolBar->windowTitle();
            qWarning("QtToolBarManager::serializeState(): 'objectName' not set for WToolBar %p '%s', using "
                     "'windowTitle' instead",
                     static_cast<void*>(toolBar), toolBar->windowTitle().toLocal8Bit().constData());
        }
        int area = 0;
        int row = 0;
        int position = 0;
        // A bar missing from the layout is written with zeros, whatever the failed search may have
        // left in the variables.
        if (!layout.findToolBar(qobject_cast<WToolBar*>(toolBar), area, row, position))
            area = row = position = 0;
        e.setAttribute(QStringLiteral("name"), name);
        // Every tool bar keeps its title, so that a default tool bar read
        // back (as a custom one) is still called what it was.
        e.setAttribute(QStringLiteral("title"), toolBar->windowTitle());
        e.setAttribute(QStringLiteral("area"), area);
        e.setAttribute(QStringLiteral("iconWidth"), toolBar->iconSize().width());
        e.setAttribute(QStringLiteral("iconHeight"), toolBar->iconSize().height());
        e.setAttribute(QStringLiteral("row"), row);
        e.setAttribute(QStringLiteral("position"), position);
        // Taken from m_current, so a null entry becomes an action element marked isSeparator="y"
        // without a name, which is how restoreState tells the two apart.
        const QList<QAction*> actions = m_current.value(toolBar);
        for (QAction* action : actions) {
            QDomElement a = document.createElement(QStringLiteral("action"));
            if (!action) {
                a.setAttribute(QStringLiteral("isSeparator"), QStringLiteral("y"));
            } else {
                QString actionName = action->objectName();
                if (actionName.isEmpty()) {
                    actionName = action->text();
                    qWarning("QtToolBarManager::serializeState(): 'objectName' not set for QAction %p '%s', using "
                             "'text' instead",
                             static_cast<void*>(action), action->text().toLocal8Bit().constData());
                }
                a.setAttribute(QStringLiteral("name"), actionName);
            }
            e.appendChild(a);
        }
        bars.appendChild(e);
    }
}

// Object names are tried on all actions before any text is, matching serializeState, which writes
// the text only when the object name is empty. If several actions share a name, whichever the set
// yields first is taken.
QAction* QtFullToolBarManager::findRegisteredAction(const QString& name) const
{
    for (QAction* action : m_registered)
        if (action->objectName() == name)
            return action;
    qWarning("QtToolBarManager::restoreState(): cannot find a QAction named '%s', trying to match using 'text' "
             "instead.",
             name.toLocal8Bit().constData());
    for (QAction* action : m_registered)
        if (action->text() == name)
            return action;
    qWarning("QtToolBarManager::restoreState(): cannot find a QAction with matching 'text' (looking for '%s').",
             name.toLocal8Bit().constData());
    return nullptr;
}

// Replaces all known bars with new ones built from the XML. The checks that return false at the
// start leave the present bars alone; once the old ones are deleted there is no way back to them.
bool QtFullToolBarManager::restoreState(const QDomDocument& document, const QDomElement& element)
{
    if (document.isNull() || element.isNull())
        return false;
    const QDomElement bars = element.firstChildElement(QStringLiteral("toolBars"));
    // Without a window for the new tool bars the present ones stay.
    if (bars.isNull() || !m_mainWindow)
        return false;

    // Default bars go too, which is why deleteCustomToolBar, which refuses them, is not used. This
    // empties m_defaults as well, so bars read back count as custom. Pointers to the old bars held
    // elsewhere become invalid.
    const QList<QToolBar*> old = m_current.keys();
    for (QToolBar* toolBar : old) {
        // Take the tool bar's own separators with it, not the actions.
        setToolBarActions(toolBar, {});
        forgetToolBar(toolBar);
        delete toolBar;
    }

    WToolBarLayout layout;
    const QDomNodeList elements = bars.elementsByTagName(QStringLiteral("toolBar"));
    for (int i = 0; i < elements.size(); ++i) {
        const QDomElement e = elements.at(i).toElement();
        const int area = toolBarNumber(e, QStringLiteral("area"), Qt::TopToolBarArea);
        const int iconWidth = toolBarNumber(e, QStringLiteral("iconWidth"), 24);
        const int iconHeight = toolBarNumber(e, QStringLiteral("iconHeight"), 24);
        const int row = toolBarNumber(e, QStringLiteral("row"), 0);
        const int position = toolBarNumber(e, QStringLiteral("position"), 0);
        QList<QAction*> actions;
        const QDomNodeList actionElements = e.elementsByTagName(QStringLiteral("action"));
        for (int j = 0; j < actionElements.size(); ++j) {
            const QDomElement a = actionElements.at(j).toElement();
            const QString name = a.attribute(QStringLiteral("name"));
            // An action that cannot be found is left out with a warning and the rest of the bar is
            // still built. An element with neither a name nor the separator mark is skipped.
            if (!name.isEmpty()) {
                if (QAction* action = findRegisteredAction(name))
                    actions.append(action);
            } else if (a.attribute(QStringLiteral("isSeparator")) == QLatin1String("y")) {
                actions.append(nullptr);
            }
        }
        // The cast holds because createCustomToolBar makes a WToolBar; a null result stays null.
        auto* toolBar = static_cast<WToolBar*>(createCustomToolBar(e.attribute(QStringLiteral("title"))));
        if (!toolBar)
            return false;
        toolBar->setIconSize(QSize(iconWidth, iconHeight));
        // Replaces the generated _Custom_Toolbar_ name with the saved one, so that the next save
        // writes the bar under the same name.
        toolBar->setObjectName(e.attribute(QStringLiteral("name")));
        layout.insertToolBar(area, row, position, toolBar);
        setToolBarActions(toolBar, actions);
    }

    layout.normalize();
    const QList<int> areas = layout.areasUsed();
    // createCustomToolBar put every bar in the top area; they move to their places only now, since
    // the elements may come in any order and the layout has to be complete first. The last
    // argument is true only for the first bar of a row after row 0: rows of two bars and one bar
    // give false, false, true.
    for (int area : areas)
        for (int row = 0; row < layout.countRows(area); ++row)
            for (int position = 0; position < layout.countBars(area, row); ++position)
                if (WToolBar* toolBar = layout.toolBarAt(area, row, position))
                    toolBar->moveToToolBarArea(Qt::ToolBarArea(area), row > 0 && position == 0);
    return true;
}

#include "moc_QtFullToolBarManager.cpp"
