#ifndef WTREEDIFFGENERATOR_H
#define WTREEDIFFGENERATOR_H

#include <QHash>
#include <QList>
#include <QObject>
#include <QUuid>

#include "WExplicitUuid.h"
#include "WTreeDiffNodeManager.h"

class WCmlNode;

// Compares an old and a new CML tree and keeps the edit script that turns
// the old one into the new one: all deletions (bottom-up, later siblings
// first), then insertions and moves in document order of the new tree, then
// updates. Also maps each new node's identifier to the old one it matched.
class WTreeDiffGenerator : public QObject
{
    Q_OBJECT
public:
    class Delta
    {
    public:
        enum Type { Insertion = 0, Deletion = 1, Update = 2, Move = 3 };

        int type = Insertion;
        const WCmlNode *oldNode = nullptr;
        const WCmlNode *newNode = nullptr;
        const WCmlNode *oldParent = nullptr;
        const WCmlNode *newParent = nullptr;
        int oldPosition = 0;
        int newPosition = 0;

        int kind() const { return type; }
    };

    WTreeDiffGenerator();

    // Appends to the script; callers wanting a fresh one clear first.
    // Throws WUnstableDocumentException when the matching is inconsistent.
    void diff(const WCmlNode *oldRoot, const WCmlNode *newRoot, bool flag);
    const QList<Delta> &deltas() const { return m_deltas; }
    QUuid oldNodeFor(const QUuid &newId) const;
    WTreeDiffNodeManager::AtomicInfo::NodeEvent_t oldEvent(const QUuid &id) const;
    WTreeDiffNodeManager::AtomicInfo::NodeEvent_t newEvent(const QUuid &id) const;
    void clear();
    // Empties the script and tables as clear() does, but frees them in a
    // turn of the event loop of their own: after a comparison of a whole
    // document they hold an entry for every node, and freeing them takes
    // tens of milliseconds that would otherwise fall on the next merge, a
    // keystroke's.
    void releaseLater();

private:
    void constructDeleteScript(const WTreeDiffNodeManager *manager, int oldNode, bool suppressed);
    void constructInsertScript(const WTreeDiffNodeManager *manager, int newNode, bool suppressed);
    void constructUpdateScript(const WTreeDiffNodeManager *manager, int oldNode);
    void createXRef(const WTreeDiffNodeManager &manager, int newNode);
    void cacheStates(const WTreeDiffNodeManager &manager, int node, bool isOld);

    QList<Delta> m_deltas;
    QHash<WExplicitUuid, WExplicitUuid> m_identityMap;
    QHash<WExplicitUuid, WTreeDiffNodeManager::AtomicInfo::NodeEvent_t> m_oldEvents;
    QHash<WExplicitUuid, WTreeDiffNodeManager::AtomicInfo::NodeEvent_t> m_newEvents;
};

#endif
