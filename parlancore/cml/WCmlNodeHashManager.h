#ifndef WCMLNODEHASHMANAGER_H
#define WCMLNODEHASHMANAGER_H

#include <QList>
#include <QObject>

#include "WHash.h"
#include "WHashCollection.h"

class WCmlNode;

// The process's registry of CML node hashes: node hashes of both variants
// and subtree value lists. The application object creates and owns one;
// code that runs without an application object gets a process-wide one.
class WCmlNodeHashManager : public QObject
{
    Q_OBJECT
public:
    explicit WCmlNodeHashManager(QObject *parent = nullptr);
    ~WCmlNodeHashManager() override;

    static WCmlNodeHashManager *mgr();

    void hashNode(const WCmlNode *node, bool ignorePreferred, WHash<WCmlNode> &target);
    void hashSubtree(const QList<unsigned int> *values, WHash<QList<unsigned int>> &target);

    WHashCollection<WCmlNode> &nodeCollection(bool ignorePreferred)
    {
        return ignorePreferred ? m_nodesIgnoringPreference : m_nodes;
    }
    WHashCollection<QList<unsigned int>> &subtreeCollection() { return m_subtrees; }

private:
    WHashCollection<WCmlNode> m_nodes { false };
    WHashCollection<WCmlNode> m_nodesIgnoringPreference { true };
    WHashCollection<QList<unsigned int>> m_subtrees { false };
};

#endif
