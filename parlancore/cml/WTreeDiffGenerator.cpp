/*
 * Turns the matching of two trees into an ordered list of deltas. diff() has a node manager
 * number, match and mark the nodes, then walks the old tree for deletions, the new one for
 * insertions and moves, and the old one again for updates; a last walk over the new tree fills the
 * identity map. The walks follow firstChild and nextSibling by node number, with 0 for no node.
 * They share the manager's events and matches, and the manager lives only as long as the call,
 * while deltas and map stay until cleared or released.
 */
#include "WTreeDiffGenerator.h"

#include "WRuntimeFunctions.h"
#include "WUnstableDocumentException.h"

#include <memory>
#include <utility>

typedef WTreeDiffNodeManager::AtomicInfo Info;

WTreeDiffGenerator::WTreeDiffGenerator()
    : QObject(nullptr)
{
}

void WTreeDiffGenerator::clear()
{
    // Let go of the room too: a whole document's script is long.
    m_deltas = QList<Delta>();
    m_identityMap.clear();
    m_oldEvents.clear();
    m_newEvents.clear();
}

// The exchanges leave the members empty at once, so the generator can take a new comparison while
// the old tables wait to be freed.
void WTreeDiffGenerator::releaseLater()
{
    struct Tables
    {
        QList<Delta> deltas;
        QHash<WExplicitUuid, WExplicitUuid> identityMap;
        QHash<WExplicitUuid, Info::NodeEvent_t> oldEvents;
        QHash<WExplicitUuid, Info::NodeEvent_t> newEvents;
    };
    // The tables of a whole document's comparison take a while to free and
    // nothing waits for them.
    releaseAtNextTurn(std::make_shared<Tables>(Tables{std::exchange(m_deltas, {}), std::exchange(m_identityMap, {}),
                                                      std::exchange(m_oldEvents, {}), std::exchange(m_newEvents, {})}));
}

void WTreeDiffGenerator::diff(const WCmlNode *oldRoot, const WCmlNode *newRoot, bool flag)
{
    // With either root missing, nothing is appended and earlier deltas stay.
    if (!oldRoot || !newRoot)
        return;
    WTreeDiffNodeManager manager(flag);
    manager.registerSourceDocument(oldRoot);
    manager.registerResultDocument(newRoot);
    const int o = manager.oldRoot();
    const int n = manager.newRoot();
    manager.MatchById(n);
    manager.staticMatch();
    manager.FullBottomUp(n);
    manager.topdownMatch(o, n);
    manager.Optimize(o);
    manager.MarkOldTree(o);
    manager.MarkNewTree(n);
    // Children kept under the same parent in another order are moves;
    // without this step the merge would leave them in their old order.
    manager.ComputeWeakMove(o);
    manager.DetectUpdate(o);
    manager.markChildless(o, o);
    manager.contigify();

    // The walks read events, matches and positions, so the manager's passes must be finished by
    // now. The deltas hold plain pointers to the nodes and are of use only while both trees live.
    // If a walk throws, the deltas appended so far remain.
    constructDeleteScript(&manager, o, false);
    constructInsertScript(&manager, n, false);
    constructUpdateScript(&manager, o);
    createXRef(manager, n);
}

QUuid WTreeDiffGenerator::oldNodeFor(const QUuid &newId) const
{
    return m_identityMap.value(WExplicitUuid(newId)).uuid();
}

Info::NodeEvent_t WTreeDiffGenerator::oldEvent(const QUuid &id) const
{
    return m_oldEvents.value(WExplicitUuid(id), Info::NodeEvent_t(7));
}

Info::NodeEvent_t WTreeDiffGenerator::newEvent(const QUuid &id) const
{
    return m_newEvents.value(WExplicitUuid(id), Info::NodeEvent_t(7));
}

void WTreeDiffGenerator::constructDeleteScript(const WTreeDiffNodeManager *manager, int oldNode, bool suppressed)
{
    if (oldNode <= 0)
        return;
    const Info &info = manager->oldInfo(oldNode);
    // Siblings are linked forwards only, so they are gathered first to be walked backwards.
    // Removing a later sibling leaves the earlier positions valid: with 0 and 2 to go, taking 2
    // first keeps 0 right, whereas taking 0 first would shift 2 to 1.
    QList<int> children;
    for (int c = info.firstChild; c; c = manager->oldInfo(c).nextSibling)
        children.append(c);
    for (int i = int(children.size()) - 1; i >= 0; --i)
        constructDeleteScript(manager, children.at(i), info.event == Info::DELETED);
    // A moved node can get a Deletion here as well as a Move from constructInsertScript. Direct
    // children of a deleted node get none, as the parent's deletion covers them.
    if ((info.event == Info::DELETED || info.event == Info::STRONGMOVE || info.event == Info::WEAKMOVE) && !suppressed) {
        Delta delta;
        delta.type = Delta::Deletion;
        delta.oldNode = manager->oldNode(oldNode);
        delta.oldParent = manager->oldNode(info.parent);
        // The manager counts positions from 1, the deltas from 0: its first child, position 1,
        // becomes 0.
        delta.oldPosition = info.position - 1;
        m_deltas.append(delta);
    }
}

void WTreeDiffGenerator::constructInsertScript(const WTreeDiffNodeManager *manager, int newNode, bool suppressed)
{
    if (newNode <= 0)
        return;
    const Info &info = manager->newInfo(newNode);
    // The old node matched to the new parent, or 0 when there is no parent or it has no match.
    const int parentMatch = info.parent ? manager->newInfo(info.parent).matchId : 0;
    if (info.event == Info::INSERTED && !suppressed) {
        Delta delta;
        delta.type = Delta::Insertion;
        delta.newNode = manager->newNode(newNode);
        delta.newParent = manager->newNode(info.parent);
        delta.oldParent = manager->oldNode(parentMatch);
        delta.newPosition = info.position - 1;
        m_deltas.append(delta);
    } else if (info.event == Info::STRONGMOVE || info.event == Info::WEAKMOVE) {
        const int m = info.matchId;
        // Both ends of a move must carry the same event. This is checked even for suppressed
        // nodes, so a mismatch deep in an inserted subtree still throws.
        if (m <= 0 || manager->oldInfo(m).event != info.event)
            throw WUnstableDocumentException(WUnstableDocumentException::InconsistentMergeTrees);
        if (!suppressed) {
            const Info &old = manager->oldInfo(m);
            Delta delta;
            delta.type = Delta::Move;
            delta.oldNode = manager->oldNode(m);
            delta.newNode = manager->newNode(newNode);
            delta.oldParent = manager->oldNode(old.parent);
            // Here newParent is a node of the old tree, the new parent's match; in an Insertion it
            // is a node of the new tree.
            delta.newParent = manager->oldNode(parentMatch);
            delta.oldPosition = old.position - 1;
            delta.newPosition = info.position - 1;
            m_deltas.append(delta);
        }
    }
    // Once set, the flag holds all the way down: what lies below an inserted or moved node travels
    // with it and gets no Insertion or Move of its own. A parent's delta comes before those of its
    // descendants.
    const bool carried = suppressed || info.event == Info::INSERTED || info.event == Info::STRONGMOVE
        || info.event == Info::WEAKMOVE;
    for (int c = info.firstChild; c; c = manager->newInfo(c).nextSibling)
        constructInsertScript(manager, c, carried);
}

void WTreeDiffGenerator::constructUpdateScript(const WTreeDiffNodeManager *manager, int oldNode)
{
    if (oldNode <= 0)
        return;
    const Info &info = manager->oldInfo(oldNode);
    if (info.event == Info::UPDATE_OLD) {
        const int m = info.matchId;
        // An update is marked on both sides, so the matched new node must carry the counterpart
        // event.
        if (m <= 0 || manager->newInfo(m).event != Info::UPDATE_NEW)
            throw WUnstableDocumentException(WUnstableDocumentException::InconsistentMergeTrees);
        bool insideInsertion = false;
        // Climbs to the root looking for an inserted ancestor. An Insertion points at the new
        // subtree, which already holds the new content, so an update inside it is left out. Moved
        // ancestors don't count: a node below them still gets its Update.
        for (int a = manager->newInfo(m).parent; a; a = manager->newInfo(a).parent) {
            if (manager->newInfo(a).event == Info::INSERTED) {
                insideInsertion = true;
                break;
            }
        }
        if (!insideInsertion) {
            const Info &counterpart = manager->newInfo(m);
            Delta delta;
            delta.type = Delta::Update;
            delta.oldNode = manager->oldNode(oldNode);
            delta.newNode = manager->newNode(m);
            delta.oldParent = manager->oldNode(info.parent);
            delta.newParent = manager->newNode(counterpart.parent);
            delta.oldPosition = info.position - 1;
            delta.newPosition = counterpart.position - 1;
            m_deltas.append(delta);
        }
    }
    for (int c = info.firstChild; c; c = manager->oldInfo(c).nextSibling)
        constructUpdateScript(manager, c);
}

void WTreeDiffGenerator::createXRef(const WTreeDiffNodeManager &manager, int newNode)
{
    if (newNode <= 0)
        return;
    const Info &info = manager.newInfo(newNode);
    // Nodes without a match get no entry, but the walk goes on below them, since a child can be
    // matched when its parent is not.
    if (info.matchId > 0)
        m_identityMap.insert(WExplicitUuid(info.identifier), WExplicitUuid(manager.oldInfo(info.matchId).identifier));
    for (int c = info.firstChild; c; c = manager.newInfo(c).nextSibling)
        createXRef(manager, c);
}

void WTreeDiffGenerator::cacheStates(const WTreeDiffNodeManager &manager, int node, bool isOld)
{
    if (node <= 0)
        return;
    const Info &info = isOld ? manager.oldInfo(node) : manager.newInfo(node);
    (isOld ? m_oldEvents : m_newEvents).insert(WExplicitUuid(info.identifier), info.event);
    for (int c = info.firstChild; c; c = (isOld ? manager.oldInfo(c) : manager.newInfo(c)).nextSibling)
        cacheStates(manager, c, isOld);
}

// The meta-object code of this class, compiled with it.
#include "moc_WTreeDiffGenerator.cpp"
