/*
 * Holds named actions read from an interface file and deals them out to menus and tool bars.
 * load() fills the container through WUiXmlSerializer, findAction() picks out one action, and
 * addToToolBar() and addToMenu() share one template walk that differs only in its filter. The
 * targets receive the same WAction objects, not copies, so a change of state shows wherever an
 * action was added.
 */
#include "WFunctionContainerWidget.h"

#include "WAction.h"
#include "WDirectoryProvider.h"
#include "WUiXmlSerializer.h"
#include "parlancore.h"

#include <QDebug>
#include <QMenu>

WFunctionContainerWidget::WFunctionContainerWidget(QWidget* parent) : QToolBar(parent)
{
    // Qt shows a child widget together with its parent unless it was hidden explicitly, so this
    // keeps the holder out of sight when its window appears.
    hide();
}

WFunctionContainerWidget::WFunctionContainerWidget(const QString& fileName, QWidget* parent) : QToolBar(parent)
{
    hide();
    load(interfaceFolder() + fileName);
}

WFunctionContainerWidget::~WFunctionContainerWidget() = default;

QString WFunctionContainerWidget::interfaceFolder()
{
    if (parlancore::pcl && parlancore::pcl->hasDirectoryProvider())
        return parlancore::pcl->directoryProvider()->path(WDir::ProgramUI);
    return QString();
}

WAction* WFunctionContainerWidget::findAction(const QString& name) const
{
    const QList<QAction*> all = actions();
    for (QAction* action : all) {
        // Separators and plain QActions fail this cast and are passed over.
        auto* named = qobject_cast<WAction*>(action);
        if (named && named->actionName() == name)
            return named;
    }
    qWarning().noquote() << "WFunctionContainerWidget: Could not find action" << QStringLiteral("\"%1\"").arg(name);
    return nullptr;
}

namespace {
// The walk shared by tool bars and menus: wanted tells which actions go in.
template <class Target, class Wanted>
void addContainerActions(const QList<QAction*>& actions, Target* target, Wanted wanted)
{
    // A separator is only remembered here and written just before the next wanted action. With A,
    // separator, unwanted X, separator, B the target gets A, separator, B.
    bool pendingSeparator = false;
    for (QAction* action : actions) {
        if (action->isSeparator()) {
            pendingSeparator = true;
            continue;
        }
        auto* named = qobject_cast<WAction*>(action);
        if (!named || !wanted(named))
            continue;
        if (pendingSeparator) {
            target->addSeparator();
            pendingSeparator = false;
        }
        target->addAction(named);
    }
}
} // namespace

void WFunctionContainerWidget::addToToolBar(QToolBar* toolBar) const
{
    if (toolBar)
        addContainerActions(actions(), toolBar, [](const WAction* a) { return a->toolBarAction(); });
}

void WFunctionContainerWidget::addToMenu(QMenu* menu) const
{
    if (menu)
        addContainerActions(actions(), menu, [](const WAction* a) { return a->menuAction(); });
}

bool WFunctionContainerWidget::load(const QString& path)
{
    WUiXmlSerializer serializer;
    QString name;
    // The name goes into a local first, so a failed read leaves the container's title and actions
    // as they were.
    if (!serializer.loadFile(path, name)) {
        qWarning().noquote() << QStringLiteral("WFunctionContainerWidget: Could not load ") + path;
        return false;
    }
    setContainerName(name);
    serializer.loadActions(this);
    return true;
}

bool WFunctionContainerWidget::save(const QString& path) const
{
    WUiXmlSerializer serializer;
    serializer.beginSave(QStringLiteral("Parlancore_ui"), QStringLiteral("1.0"));
    if (!serializer.addContainer(containerName(), const_cast<WFunctionContainerWidget*>(this)))
        return false;
    return serializer.saveFile(path);
}

// The meta-object code of this class, compiled with it.
#include "moc_WFunctionContainerWidget.cpp"
