#include "WCmlNodeHashManager.h"

#include <QAtomicPointer>

namespace {
QAtomicPointer<WCmlNodeHashManager> sCurrentManager;
}

WCmlNodeHashManager::WCmlNodeHashManager(QObject *parent)
    : QObject(parent)
{
    sCurrentManager.storeRelease(this);
}

WCmlNodeHashManager::~WCmlNodeHashManager()
{
    sCurrentManager.testAndSetOrdered(this, nullptr);
}

WCmlNodeHashManager *WCmlNodeHashManager::mgr()
{
    WCmlNodeHashManager *current = sCurrentManager.loadAcquire();
    if (current)
        return current;
    // No application object made one (tools, tests): a process-wide manager
    // that lives until the process ends.
    static WCmlNodeHashManager *fallback = new WCmlNodeHashManager;
    sCurrentManager.testAndSetOrdered(nullptr, fallback);
    return sCurrentManager.loadAcquire();
}

void WCmlNodeHashManager::hashNode(const WCmlNode *node, bool ignorePreferred, WHash<WCmlNode> &target)
{
    nodeCollection(ignorePreferred).hashObject(target, node);
}

void WCmlNodeHashManager::hashSubtree(const QList<unsigned int> *values, WHash<QList<unsigned int>> &target)
{
    m_subtrees.hashObject(target, values);
}

// The meta-object code of this class, compiled with it.
#include "moc_WCmlNodeHashManager.cpp"
