#include "WCmlGarbageDump.h"

#include <QAtomicPointer>
#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <vector>

#include "WCmlNode.h"

namespace {
QAtomicPointer<WCmlGarbageDump> sCurrentDump;
thread_local int sScopeDepth = 0;
thread_local std::vector<WCmlNode *> sHeld;
}

WCmlGarbageDump::Scope::Scope()
{
    ++sScopeDepth;
}

WCmlGarbageDump::Scope::~Scope()
{
    if (--sScopeDepth > 0)
        return;
    // A node's destructor never hands over more, but stay safe if one does.
    while (!sHeld.empty()) {
        std::vector<WCmlNode *> nodes;
        nodes.swap(sHeld);
        for (WCmlNode *node : nodes)
            delete node;
    }
}

WCmlGarbageDump::WCmlGarbageDump(QObject *parent)
    : QObject(parent), m_timer(new QTimer(this))
{
    m_timer->setInterval(0);
    connect(m_timer, &QTimer::timeout, this, &WCmlGarbageDump::deleteSingleItem);
    sCurrentDump.storeRelease(this);
}

WCmlGarbageDump::~WCmlGarbageDump()
{
    sCurrentDump.testAndSetOrdered(this, nullptr);
    expunge();
}

WCmlGarbageDump *WCmlGarbageDump::dump()
{
    WCmlGarbageDump *current = sCurrentDump.loadAcquire();
    if (current)
        return current;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return nullptr;
    // Without an application-owned dump, one that lives with the application.
    WCmlGarbageDump *created = new WCmlGarbageDump;
    created->moveToThread(app->thread());
    created->setParent(app);
    return created;
}

void WCmlGarbageDump::add(WCmlNode *node)
{
    if (!node || m_pending.contains(node))
        return;
    m_pending.insert(node);
    if (!m_timer->isActive())
        m_timer->start();
}

void WCmlGarbageDump::expunge()
{
    const QSet<WCmlNode *> pending = m_pending;
    m_pending.clear();
    for (WCmlNode *node : pending)
        delete node;
    m_timer->stop();
}

void WCmlGarbageDump::deleteSingleItem()
{
    if (m_pending.isEmpty()) {
        m_timer->stop();
        return;
    }
    auto it = m_pending.begin();
    WCmlNode *node = *it;
    m_pending.erase(it);
    delete node;
}

void cmlDeleteLater(WCmlNode *node)
{
    if (!node)
        return;
    QCoreApplication *app = QCoreApplication::instance();
    QThread *thread = QThread::currentThread();
    if (app && thread == app->thread() && (thread->loopLevel() > 0 || sScopeDepth == 0)) {
        if (WCmlGarbageDump *dump = WCmlGarbageDump::dump()) {
            // No limit on pending nodes: deleting a node at once here could
            // free what a caller up the stack still uses.
            dump->add(node);
            return;
        }
    }
    if (sScopeDepth > 0) {
        if (std::find(sHeld.cbegin(), sHeld.cend(), node) == sHeld.cend())
            sHeld.push_back(node);
        return;
    }
    delete node;
}

// The meta-object code of this class, compiled with it.
#include "moc_WCmlGarbageDump.cpp"
