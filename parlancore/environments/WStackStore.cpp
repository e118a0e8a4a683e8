#include "WStackStore.h"

#include "WDrawableStack.h"
#include "WEnvironment.h"
#include "WMainWindowManager.h"

#include <QApplication>
#include <QMessageBox>

WStackStore::WStackStore(QObject* parent) : WEnvironmentGridModel(parent)
{
    connect(this, &QAbstractItemModel::rowsInserted, this, &WStackStore::checkRowsInserted);
}

WStackStore::~WStackStore() = default;

void WStackStore::registerGridLink(const WStackableId& target, QObject* linkCommand)
{
    if (!linkCommand)
        return;
    m_links.insert(target, linkCommand);
}

void WStackStore::unregisterGridLink(const WStackableId& target, QObject* linkCommand)
{
    auto it = m_links.find(target);
    while (it != m_links.end() && it.key() == target) {
        if (it.value().data() == linkCommand)
            it = m_links.erase(it);
        else
            ++it;
    }
}

QList<QPointer<QObject>> WStackStore::getLinksTo(const WStackableId& target) const
{
    QList<QPointer<QObject>> links;
    for (auto it = m_links.constFind(target); it != m_links.constEnd() && it.key() == target; ++it) {
        if (it.value())
            links.append(it.value());
    }
    return links;
}

bool WStackStore::validateStackableName(const QString& name, const WAbstractStackable* stackable, bool quiet) const
{
    if (name.isEmpty() || (stackable && name == stackable->displayName()) || !findStackableByName(name))
        return true;
    if (!quiet) {
        QWidget* parent = WMainWindowManager::mgr() ? WMainWindowManager::mgr()->mainWindow() : nullptr;
        QMessageBox box(QMessageBox::Critical, QApplication::applicationName(),
                        tr("The name you have chosen for this object is already in use. Please use another name. "),
                        QMessageBox::NoButton, parent);
        box.addButton(tr("&Cancel"), QMessageBox::RejectRole);
        box.exec();
    }
    return false;
}

void WStackStore::cleanLinkRegistry()
{
    const QList<WStackableId> targets = m_links.uniqueKeys();
    for (const WStackableId& target : targets) {
        if (findStackableById(target))
            continue;
        const QList<QPointer<QObject>> links = m_links.values(target);
        for (const QPointer<QObject>& link : links) {
            if (!link)
                continue;
            WDrawable* holder = nullptr;
            for (QObject* p = link->parent(); p; p = p->parent()) {
                if ((holder = qobject_cast<WAbstractStackable*>(p)))
                    break;
            }
            delete link.data();
            if (holder)
                holder->damage();
        }
        m_links.remove(target);
    }
}

void WStackStore::handleStackableRemoved(WStackableId id, int index)
{
    WEnvironmentGridModel::handleStackableRemoved(id, index);
    cleanLinkRegistry();
    emit signalStackableDestroyed();
}

void WStackStore::stackDestroyed()
{
    WEnvironmentGridModel::stackDestroyed();
    cleanLinkRegistry();
    emit signalStackDestroyed();
}

void WStackStore::checkRowsInserted(const QModelIndex& parentIndex, int startIndex, int)
{
    WStackableId id;
    if (!parentIndex.isValid()) {
        if (WDrawableStack* stack = stackAtRow(startIndex)) {
            const QList<QPointer<WAbstractStackable>> list = stack->stackables();
            if (!list.isEmpty() && list.first())
                id = list.first()->stackableId();
        }
    } else {
        id = stackableIdFromIndex(index(startIndex, 0, parentIndex));
    }
    if (!id.isNull())
        emit newStackable(id);
}

void WStackStore::resetStacks()
{
    WEnvironment* environment = qobject_cast<WEnvironment*>(QObject::parent());
    WAbstractStackable* home =
        environment && environment->hasHomeStackable() ? findStackableById(environment->homeStackableId()) : nullptr;
    for (const QPointer<WDrawableStack>& stack : listStacks()) {
        if (!stack)
            continue;
        if (home && stack->getDrawableById(home->stackableId())) {
            stack->setCurrentDrawable(home, true);
            continue;
        }
        const QList<QPointer<WAbstractStackable>> list = stack->stackables();
        if (!list.isEmpty() && list.first())
            stack->setCurrentDrawable(list.first(), true);
    }
}

// The meta-object code of this class, compiled with it.
#include "moc_WStackStore.cpp"
