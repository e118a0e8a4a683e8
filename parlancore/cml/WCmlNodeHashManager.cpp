#include "WCmlNodeHashManager.h"

#include <QAtomicPointer>

namespace {
QAtomicPointer<WCmlNodeHashManager> sCurrent;
}

WCmlNodeHashManager::WCmlNodeHashManager(QObject *parent)
    : QObject(parent)
{
    sCurrent.storeRelease(this);
}

WCmlNodeHashManager::~WCmlNodeHashManager()
{
    sCurrent.testAndSetOrdered(this, nullptr);
}

WCmlNodeHashManager *WCmlNodeHashManager::mgr()
{
    WCmlNodeHashManager *current = sCurrent.loadAcquire();
    if (current)
        return current;
    // No application object made one (tools, tests): a process-wide manager
    // that lives until the process ends.
    static WCmlNodeHashManager *fallback = new WCmlNodeHashManager;
    sCurrent.testAndSetOrdered(nullptr, fallback);
    return sCurrent.loadAcquire();
}

void WCmlNodeHashManager::hashNode(const WCmlNode *node, bool ignorePreferred, WHash<WCmlNode> &target)
{
    nodeCollection(ignorePreferred).hashObject(target, node);
}

void WCmlNodeHashManager::hashSubtree(const QList<unsigned int> *values, WHash<QList<unsigned int>> &target)
{
    m_subtrees.hashObject(target, values);
}
