/*
 * Compares an old and a new tree of WCmlNode objects and labels their nodes as updated, moved,
 * deleted or inserted. Registration flattens each tree into a record list where a node is known by
 * its number and 0 means no node. Matching passes then link records of the two sides through
 * matchId, marking passes turn these links into events, and further passes refine the events. Both
 * trees must be registered before matching, and matching must be finished before marking, because
 * a node without a partner is read as deleted or inserted.
 */
#include "WTreeDiffNodeManager.h"

#include <QMap>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <queue>
#include <vector>

#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlNode.h"
#include "WUnstableDocumentException.h"

typedef WTreeDiffNodeManager::AtomicInfo Info;

WTreeDiffNodeManager::WTreeDiffNodeManager(bool flag)
    : QObject(nullptr), m_flag(flag)
{
    // Slot 0 of each list is a dummy: real numbers start at 1, so 0 can stand for no parent, no
    // sibling or no match, and reading record 0 stays inside the list.
    m_oldNodes.append(nullptr);
    m_newNodes.append(nullptr);
    m_oldRecords.append(Info());
    m_newRecords.append(Info());
    m_oldWords.append(0);
    m_newWords.append(0);
}

WTreeDiffNodeManager::~WTreeDiffNodeManager() = default;

// Common exit when an assumption breaks, such as a number out of range or paired subtrees of
// different shape. Links made before the throw are not undone.
void WTreeDiffNodeManager::fail() const
{
    throw WUnstableDocumentException(WUnstableDocumentException::InconsistentMergeTrees);
}

namespace {
// Lets a fragment be numbered like a whole document, since registerSubtree tells paragraphs,
// sentences and words apart by depth alone. With a WCmlCS root at depth 2, its children get depth
// 3 and count as words.
int rootDepth(const WCmlNode *root)
{
    if (dynamic_cast<const WCmlCP *>(root))
        return 1;
    if (dynamic_cast<const WCmlCS *>(root))
        return 2;
    return 0;
}
} // namespace

// The records keep node pointers and addresses of hashes, so the tree must stay alive and
// unchanged for as long as the records are used.
void WTreeDiffNodeManager::registerSourceDocument(const WCmlNode *root)
{
    // Cuts back to the dummy slot and, with the count at 0 again, makes the first registered node
    // number 1, in line with its list index.
    m_oldNodes.resize(1);
    m_oldRecords = { Info() };
    m_oldWords = { 0 };
    m_oldIds.clear();
    m_oldCount = 0;
    m_oldRootNode = root;
    if (!root)
        return;
    // Counting starts at 1 so that 0 can mean "has no such number", which candidateBefore tests
    // for.
    int w = 1, s = 1, p = 1;
    registerSubtree(root, true, rootDepth(root), w, s, p);
    // One table for the hash alone plus one for each of the three nearest ancestor levels. The
    // root has the highest number, so the count is also the number to start from.
    m_candidates = QVector<QHash<CandidateKey, QList<int>>>(4);
    computeCandidateIndexTables(m_oldCount);
}

// The new side gets no id map and no candidate tables, because lookups go from a new node to old
// ones.
void WTreeDiffNodeManager::registerResultDocument(const WCmlNode *root)
{
    m_newNodes.resize(1);
    m_newRecords = { Info() };
    m_newWords = { 0 };
    m_newCount = 0;
    m_newRootNode = root;
    if (!root)
        return;
    int w = 1, s = 1, p = 1;
    registerSubtree(root, false, rootDepth(root), w, s, p);
}

// Numbers the subtree in post-order and returns the number of its top node. A root with two leaves
// gives the leaves 1 and 2 and the root 3, so a child's number is below its parent's and the
// root's number equals the node count.
int WTreeDiffNodeManager::registerSubtree(const WCmlNode *node, bool isOld, int depth, int &wordCounter,
                                          int &sentenceCounter, int &paragraphCounter)
{
    Info info;
    info.weight = 1.0f + node->nodeWeight();
    // Stores the address, not a copy; nodeHashEqual and subtreeHashEqual compare through it later.
    info.nodeHash = &node->nodeHash(m_flag);
    info.identifier = node->nodeUuid();
    info.hasUuid = !info.identifier.isNull();
    info.depth = depth;
    // The counters run through the whole document instead of restarting under each parent. Below
    // word 5 the counter already stands at 6, so its descendants carry 6; both trees are numbered
    // this way, which keeps distances between them comparable.
    if (depth == 1)
        info.paragraphNumber = paragraphCounter++;
    else if (depth == 2)
        info.sentenceNumber = sentenceCounter++;
    else if (depth == 3)
        info.wordNumber = wordCounter++;
    else if (depth >= 4)
        info.wordNumber = wordCounter;

    QList<int> children;
    // The recursion appends to the same record list and may reallocate it, so this node's data
    // stays in a local and no reference into the list is held across the loop.
    for (const WCmlNode *child : node->childNodes()) {
        const int number = registerSubtree(child, isOld, depth + 1, wordCounter, sentenceCounter, paragraphCounter);
        children.append(number);
        // A weight covers the whole subtree: a parent whose nodeWeight is 0 with two children of
        // weight 1 ends up at 3.
        info.weight += records(isOld).at(number).weight;
    }
    info.subtreeHash = &node->subtreeHash(m_flag);
    int &count = isOld ? m_oldCount : m_newCount;
    // Taken only after all children are done and just before this node is appended, which keeps
    // number and list index equal.
    const int number = ++count;
    info.number = number;

    if (depth == 3) {
        QVector<int> &words = isOld ? m_oldWords : m_newWords;
        if (words.size() <= info.wordNumber)
            words.resize(info.wordNumber + 1);
        words[info.wordNumber] = number;
    }
    if (isOld && info.hasUuid)
        m_oldIds.insert(WExplicitUuid(info.identifier), number);

    QList<Info> &list = records(isOld);
    // The children are linked now because their parent had no number while they were registered.
    // Positions count from 1.
    for (int k = 0; k < children.size(); ++k) {
        Info &child = list[children.at(k)];
        child.parent = number;
        child.position = k + 1;
        child.nextSibling = k + 1 < children.size() ? children.at(k + 1) : 0;
    }
    info.firstChild = children.isEmpty() ? 0 : children.first();
    list.append(info);
    (isOld ? m_oldNodes : m_newNodes).append(node);
    return number;
}

// Files the old node under its subtree hash, and again under that hash combined with its parent,
// grandparent and great-grandparent. For node 4 with parent 7 and root 9, the keys are (0, h), (7,
// h) and (9, h). Parents are filed before children and siblings from left to right, so each list
// starts out in document order.
void WTreeDiffNodeManager::computeCandidateIndexTables(int oldNode)
{
    if (oldNode <= 0)
        return;
    const quint32 h = m_oldRecords.at(oldNode).subtreeHash->value();
    m_candidates[0][CandidateKey(0, h)].append(oldNode);
    int ancestor = oldNode;
    for (int i = 1; i <= 3; ++i) {
        ancestor = m_oldRecords.at(ancestor).parent;
        // Near the root there are fewer than three ancestors, and an entry under 0 would stand for
        // no real node.
        if (!ancestor)
            break;
        m_candidates[i][CandidateKey(ancestor, h)].append(oldNode);
    }
    for (int c = m_oldRecords.at(oldNode).firstChild; c; c = m_oldRecords.at(c).nextSibling)
        computeCandidateIndexTables(c);
}

// Number 0 is rejected as well, so callers must rule out "no node" before asking.
bool WTreeDiffNodeManager::v0Assigned(int oldNode) const
{
    if (oldNode < 1 || oldNode > m_oldCount)
        fail();
    return m_oldRecords.at(oldNode).matchId != 0;
}

bool WTreeDiffNodeManager::v1Assigned(int newNode) const
{
    if (newNode < 1 || newNode > m_newCount)
        fail();
    return m_newRecords.at(newNode).matchId != 0;
}

bool WTreeDiffNodeManager::nodeHashEqual(int oldNode, int newNode) const
{
    return *m_oldRecords.at(oldNode).nodeHash == *m_newRecords.at(newNode).nodeHash;
}

bool WTreeDiffNodeManager::subtreeHashEqual(int oldNode, int newNode) const
{
    return *m_oldRecords.at(oldNode).subtreeHash == *m_newRecords.at(newNode).subtreeHash;
}

// Sets both directions together, since later passes follow the link from either side. It checks
// nothing; the callers make sure that both nodes are free.
void WTreeDiffNodeManager::match(int oldNode, int newNode)
{
    m_oldRecords[oldNode].matchId = newNode;
    m_newRecords[newNode].matchId = oldNode;
    ++m_oldMatched;
    ++m_newMatched;
}

// Quietly does nothing if either node is taken or the node hashes differ, so callers may offer
// pairs that turn out not to fit and must read matchId to learn the result.
void WTreeDiffNodeManager::nodeAssign(int oldNode, int newNode)
{
    if (v0Assigned(oldNode) || v1Assigned(newNode))
        return;
    if (nodeHashEqual(oldNode, newNode))
        match(oldNode, newNode);
}

// Pairs two free nodes even when their content differs and records that difference as an update on
// both sides. MatchById uses it because an equal id outweighs changed content.
void WTreeDiffNodeManager::forceNodeAssign(int oldNode, int newNode)
{
    if (v0Assigned(oldNode) || v1Assigned(newNode))
        return;
    match(oldNode, newNode);
    if (!nodeHashEqual(oldNode, newNode)) {
        m_oldRecords[oldNode].event = Info::UPDATE_OLD;
        m_newRecords[newNode].event = Info::UPDATE_NEW;
    }
}

// Walks two subtrees in step and offers each pair of nodes to nodeAssign. Pairs that are already
// taken are passed over, but their children are still visited.
void WTreeDiffNodeManager::recursiveAssign(int oldNode, int newNode)
{
    if (!oldNode || !newNode)
        return;
    nodeAssign(oldNode, newNode);
    int o = m_oldRecords.at(oldNode).firstChild;
    int n = m_newRecords.at(newNode).firstChild;
    while (o && n) {
        recursiveAssign(o, n);
        o = m_oldRecords.at(o).nextSibling;
        n = m_newRecords.at(n).nextSibling;
    }
    // One side has children left over, so the subtrees differ in shape even though the caller took
    // them for equal.
    if (o || n)
        fail();
}

// Climbs from a matched pair and links the nodes above it, level - 1 steps at most: level 3 covers
// parent and grandparent. It stops at the first pair that is taken or differs, so no link is made
// above a gap.
void WTreeDiffNodeManager::forceParentsAssign(int oldNode, int newNode, int level)
{
    for (int i = 0; i < level - 1; ++i) {
        oldNode = m_oldRecords.at(oldNode).parent;
        newNode = m_newRecords.at(newNode).parent;
        if (!oldNode || !newNode)
            return;
        if (v0Assigned(oldNode) || v1Assigned(newNode))
            return;
        if (!nodeHashEqual(oldNode, newNode))
            return;
        nodeAssign(oldNode, newNode);
    }
}

// Goes through the new tree from the top and pairs nodes that carry the same uuid as an old one.
// Nodes without a uuid are skipped, but their children are still searched.
void WTreeDiffNodeManager::MatchById(int newNode)
{
    if (newNode <= 0)
        return;
    const Info &info = m_newRecords.at(newNode);
    if (info.hasUuid) {
        const auto it = m_oldIds.constFind(WExplicitUuid(m_newNodes.at(newNode)->nodeUuid()));
        if (it != m_oldIds.constEnd())
            forceNodeAssign(it.value(), newNode);
    }
    for (int c = m_newRecords.at(newNode).firstChild; c; c = m_newRecords.at(c).nextSibling)
        MatchById(c);
}

// Pairs words with the same running number and equal subtree hash, then their parents and
// grandparents. It finds text that kept its place; once a word has been inserted, the words behind
// it are shifted by one and are left to the other passes unless they happen to be equal.
void WTreeDiffNodeManager::staticMatch()
{
    for (int i = 1; i < m_oldWords.size() && i < m_newWords.size(); ++i) {
        const int o = m_oldWords.at(i);
        const int n = m_newWords.at(i);
        if (!o || !n)
            break;
        if (!v0Assigned(o) && subtreeHashEqual(o, n)) {
            recursiveAssign(o, n);
            forceParentsAssign(o, n, 3);
        }
    }
}

// Derives a match for a parent from its children, which are handled first. Each matched child
// votes with its weight for the parent of its old partner, and the old parent with the largest sum
// is offered to nodeAssign.
int WTreeDiffNodeManager::FullBottomUp(int newNode)
{
    if (newNode <= 0)
        return 0;
    QMap<int, float> scores;
    for (int c = m_newRecords.at(newNode).firstChild; c; c = m_newRecords.at(c).nextSibling) {
        FullBottomUp(c);
        const int m = m_newRecords.at(c).matchId;
        if (m) {
            const int p = m_oldRecords.at(m).parent;
            if (p)
                scores[p] += m_newRecords.at(c).weight;
        }
    }
    if (!v1Assigned(newNode) && !scores.isEmpty()) {
        int best = 0;
        float bestWeight = -1.0f;
        for (auto it = scores.constBegin(); it != scores.constEnd(); ++it) {
            // QMap yields the keys in ascending order and the margin of 0.001 lets a later key win
            // a near tie: with old parents 4 and 9 both at 3.0, 9 is taken.
            if (it.value() > bestWeight - 0.001f) {
                best = it.key();
                bestWeight = it.value();
            }
        }
        // If the winner is taken or has another node hash, the new node stays unmatched; the
        // runner-up is not tried.
        if (best)
            nodeAssign(best, newNode);
    }
    return m_newRecords.at(newNode).matchId;
}

// Tells whether old node c1 suits new node x better than c2, taking the closest running number
// first. For new word 10, old word 12 (distance 2) comes before old word 7 (distance 3).
bool WTreeDiffNodeManager::candidateBefore(int x, int c1, int c2) const
{
    const Info &a = m_oldRecords.at(c1);
    const Info &b = m_oldRecords.at(c2);
    const Info &nx = m_newRecords.at(x);
    // Word numbers are compared only between nodes of equal depth, as descendants of a word carry
    // word numbers too.
    if (a.wordNumber && b.wordNumber && a.depth == nx.depth && b.depth == nx.depth && nx.wordNumber)
        return std::abs(a.wordNumber - nx.wordNumber) < std::abs(b.wordNumber - nx.wordNumber);
    if (a.sentenceNumber && b.sentenceNumber && nx.sentenceNumber)
        return std::abs(a.sentenceNumber - nx.sentenceNumber) < std::abs(b.sentenceNumber - nx.sentenceNumber);
    if (a.paragraphNumber && b.paragraphNumber && nx.paragraphNumber)
        return std::abs(a.paragraphNumber - nx.paragraphNumber) < std::abs(b.paragraphNumber - nx.paragraphNumber);

    // Without usable running numbers, climb on all three sides at once until both candidates share
    // a parent. a1, a2 and ax then hold the nodes directly below the level reached.
    int pa = a.parent, pb = b.parent, px = nx.parent;
    int a1 = c1, a2 = c2, ax = x;
    while (pb && px && pa != pb) {
        a1 = pa;
        a2 = pb;
        ax = px;
        pa = m_oldRecords.at(pa).parent;
        pb = m_oldRecords.at(pb).parent;
        px = m_newRecords.at(px).parent;
        if (!pa)
            break;
    }
    // Under the common ancestor, the branch whose position is nearer to that of x's branch wins.
    if (pa && pb && px && pa == pb) {
        const int d1 = std::abs(m_newRecords.at(ax).position - m_oldRecords.at(a1).position);
        const int d2 = std::abs(m_newRecords.at(ax).position - m_oldRecords.at(a2).position);
        if (d1 != d2)
            return d1 < d2;
    }
    // The lower number decides last, so two different candidates do not compare as equal here.
    return c1 < c2;
}

void WTreeDiffNodeManager::sortCandidates(int x, QList<int> &list) const
{
    // Stable: candidates that the rules cannot tell apart keep their order.
    std::stable_sort(list.begin(), list.end(), [this, x](int c1, int c2) { return candidateBefore(x, c1, c2); });
}

// Finds a free old node whose subtree hash has the given value, or returns 0. It first tries the
// nearest candidate in the whole document, then looks for one below the partner of an ancestor of
// newNode. Without noForcing, a hit may also link the nodes in between.
int WTreeDiffNodeManager::getBestCandidate(int newNode, unsigned long hashValue, bool noForcing)
{
    const quint32 h = quint32(hashValue);
    auto level0 = m_candidates.isEmpty() ? nullptr : &m_candidates[0];
    if (!level0)
        return 0;
    auto it = level0->find(CandidateKey(0, h));
    if (it == level0->end())
        return 0;
    const int depth = m_newRecords.at(newNode).depth;
    // The document-wide shortcut is limited to paragraphs, sentences and words, and to the case
    // where all candidates lie on the same depth, because running numbers are comparable only
    // then.
    if (depth >= 1 && depth <= 3) {
        bool sameDepth = true;
        for (int c : std::as_const(it.value())) {
            if (m_oldRecords.at(c).depth != depth) {
                sameDepth = false;
                break;
            }
        }
        if (sameDepth && !it.value().isEmpty()) {
            // Sorts the list inside the table itself. The order depends on newNode, so it has to
            // be sorted again for each lookup.
            sortCandidates(newNode, it.value());
            const int first = it.value().first();
            if (!v0Assigned(first))
                return first;
        }
    }
    const double rootWeight = m_newRecords.at(m_newCount).weight;
    const double ratio = rootWeight != 0.0 ? m_newRecords.at(newNode).weight / rootWeight : 0.0;
    // Heavier subtrees may search further up. With 100 nodes and a tenth of the total weight, 5 *
    // ln(100) * 0.1 is about 2.3, which gives 3 + 2 = 5 levels.
    const int maxLevel = 3 + int(5.0 * std::log(double(m_newCount)) * ratio);
    if (maxLevel < 1)
        return 0;
    int ancestor = newNode;
    for (int level = 1; level <= maxLevel; ++level) {
        ancestor = m_newRecords.at(ancestor).parent;
        if (!ancestor)
            return 0;
        // An unmatched ancestor gives no place to look in the old tree, so the search goes on one
        // level higher.
        const int m = m_newRecords.at(ancestor).matchId;
        if (!m)
            continue;
        int found = 0;
        if (level <= 3) {
            // Up to level 3 the tables answer directly: old nodes with this hash whose ancestor at
            // the same level is m.
            auto lit = m_candidates[level].find(CandidateKey(m, h));
            if (lit == m_candidates[level].end())
                continue;
            if (lit.value().size() > 1)
                sortCandidates(newNode, lit.value());
            for (int c : std::as_const(lit.value())) {
                if (!v0Assigned(c)) {
                    found = c;
                    break;
                }
            }
        } else {
            // Higher levels have no table, so each node with this hash is climbed by the same
            // number of steps and accepted if it arrives at the partner of ancestor.
            const QList<int> list = m_candidates[0].value(CandidateKey(0, h));
            for (int c : list) {
                if (v0Assigned(c))
                    continue;
                int up = c;
                for (int i = 0; i < level && up; ++i)
                    up = m_oldRecords.at(up).parent;
                if (up && m_oldRecords.at(up).matchId == ancestor) {
                    found = c;
                    break;
                }
            }
        }
        if (!found)
            continue;
        // Links the level - 1 pairs between the found node and the matched ancestor. At level 1
        // the parent itself is the matched ancestor and nothing lies between.
        if (level >= 2 && !noForcing)
            forceParentsAssign(found, newNode, level);
        return found;
    }
    return 0;
}

// Estimates how far a new node lies from its likely partner, which topdownMatch uses as a
// priority. It passes noForcing as true so that the estimate creates no matches.
int WTreeDiffNodeManager::distanceFromNearestPotentialMatch(int newNode)
{
    const int b = getBestCandidate(newNode, m_newRecords.at(newNode).subtreeHash->value(), true);
    int d = std::abs(m_oldRecords.at(b).position - m_newRecords.at(newNode).position);
    int c = m_newRecords.at(newNode).parent;
    int a = m_oldRecords.at(b).parent;
    if (c != a) {
        int e = 2;
        while (c && a) {
            // Offsets higher up cost more: 20 per position for the parent, 30 for the grandparent
            // and so on. A node shifted by 1 whose parent is shifted by 2 reaches 1 + 2 * 2 * 10 =
            // 41 at this step.
            d += e * std::abs(m_newRecords.at(c).position - m_oldRecords.at(a).position) * 10;
            ++e;
            c = m_newRecords.at(c).parent;
            a = m_oldRecords.at(a).parent;
            if (c == a)
                break;
        }
    }
    return d;
}

// Matches from the root downwards, with heavy subtrees first so that large equal blocks are
// claimed before small fragments can take parts of them. A node without a candidate is opened and
// its children are queued instead.
void WTreeDiffNodeManager::topdownMatch(int oldRoot, int newRoot)
{
    if (oldRoot <= 0 || newRoot <= 0)
        return;
    struct Entry
    {
        bool matched;
        float weight;
        int depth;
        int distance;
        int number;
    };
    auto lower = [](const Entry &a, const Entry &b) {
        // True when a comes out after b.
        if (a.matched != b.matched)
            return !a.matched;
        if (a.weight != b.weight)
            return a.weight < b.weight;
        // Deeper entries carry the placeholder distance 0, so distances count only when both
        // entries have a computed one.
        if (a.depth <= 3 && b.depth <= 3 && a.distance != b.distance)
            return a.distance > b.distance;
        return a.number > b.number;
    };
    std::priority_queue<Entry, std::vector<Entry>, decltype(lower)> queue(lower);
    auto push = [&](int n) {
        const Info &info = m_newRecords.at(n);
        // The entry is a snapshot: matches made while it waits in the queue do not change its
        // priority.
        Entry e { info.matchId != 0, info.weight, info.depth, 0, n };
        if (info.depth <= 3)
            e.distance = distanceFromNearestPotentialMatch(n);
        queue.push(e);
    };
    auto pushChildren = [&](int n) {
        for (int c = m_newRecords.at(n).firstChild; c; c = m_newRecords.at(c).nextSibling)
            push(c);
    };
    push(newRoot);
    while (!queue.empty()) {
        const int x = queue.top().number;
        queue.pop();
        // Asks the record again instead of using the queued flag, because an earlier
        // recursiveAssign may have matched x in the meantime.
        if (!v1Assigned(x)) {
            if (x == newRoot) {
                // The two roots belong together by definition, so they are linked without
                // comparing hashes and without an update event.
                if (!v0Assigned(oldRoot))
                    match(oldRoot, newRoot);
                pushChildren(x);
                continue;
            }
            const int c = getBestCandidate(x, m_newRecords.at(x).subtreeHash->value(), false);
            // This settles the whole subtree, so its children are not queued. The candidate was
            // found by hash value alone; if its shape differs after all, recursiveAssign throws.
            if (c)
                recursiveAssign(c, x);
            else
                pushChildren(x);
        } else {
            pushChildren(x);
        }
    }
}

// Under a matched pair, links remaining free children whose class name occurs exactly once among
// the free children on both sides. Parents are handled before children, so a link made here lets
// the next level be compared too.
void WTreeDiffNodeManager::Optimize(int oldNode)
{
    if (oldNode <= 0)
        return;
    const int y = m_oldRecords.at(oldNode).matchId;
    if (y) {
        QHash<QByteArray, int> oldByClass, newByClass;
        QSet<QByteArray> ambiguous;
        for (int c = m_oldRecords.at(oldNode).firstChild; c; c = m_oldRecords.at(c).nextSibling) {
            if (v0Assigned(c))
                continue;
            const QByteArray name(m_oldNodes.at(c)->className());
            // With two free children of one class there is no telling which belongs to the
            // partner, so that class is left out.
            if (oldByClass.contains(name))
                ambiguous.insert(name);
            oldByClass.insert(name, c);
        }
        QSet<QByteArray> ambiguousNew;
        for (int c = m_newRecords.at(y).firstChild; c; c = m_newRecords.at(c).nextSibling) {
            if (v1Assigned(c))
                continue;
            const QByteArray name(m_newNodes.at(c)->className());
            if (newByClass.contains(name))
                ambiguousNew.insert(name);
            newByClass.insert(name, c);
        }
        for (auto it = oldByClass.constBegin(); it != oldByClass.constEnd(); ++it) {
            if (ambiguous.contains(it.key()) || ambiguousNew.contains(it.key()))
                continue;
            const auto n = newByClass.constFind(it.key());
            // nodeAssign still requires equal node hashes; a matching class name alone makes no
            // link.
            if (n != newByClass.constEnd())
                nodeAssign(it.value(), n.value());
        }
    }
    for (int c = m_oldRecords.at(oldNode).firstChild; c; c = m_oldRecords.at(c).nextSibling)
        Optimize(c);
}

// Sets the event on a whole subtree of one side; the partners on the other side are not touched.
void WTreeDiffNodeManager::recursiveSetState(int number, bool isOld, Info::NodeEvent_t state)
{
    if (number <= 0)
        return;
    Info &info = records(isOld)[number];
    // A move inside a deleted subtree is kept, and being the local state from here on, it is also
    // passed to the node's descendants. Siblings still receive DELETED.
    if (state == Info::DELETED && (info.event == Info::STRONGMOVE || info.event == Info::WEAKMOVE))
        state = info.event;
    info.event = state;
    for (int c = info.firstChild; c; c = records(isOld).at(c).nextSibling)
        recursiveSetState(c, isOld, state);
}

// True if the node or a node below it carries an event other than NOP. Number 0 counts as
// unmodified.
bool WTreeDiffNodeManager::recursiveIsModified(int number, bool isOld) const
{
    if (number <= 0)
        return false;
    const Info &info = records(isOld).at(number);
    if (info.event != Info::NOP)
        return true;
    for (int c = info.firstChild; c; c = records(isOld).at(c).nextSibling) {
        if (recursiveIsModified(c, isOld))
            return true;
    }
    return false;
}

// Clears one direction of the links only, so setV0StrongMove calls it for both trees.
void WTreeDiffNodeManager::recursiveClearMatchId(int number, bool isOld)
{
    if (number <= 0)
        return;
    records(isOld)[number].matchId = 0;
    for (int c = records(isOld).at(number).firstChild; c; c = records(isOld).at(c).nextSibling)
        recursiveClearMatchId(c, isOld);
}

// Handles an old node whose partner sits under another parent. It needs the events of the
// descendants, which is why MarkOldTree visits children first.
void WTreeDiffNodeManager::setV0StrongMove(int oldNode)
{
    const int m = m_oldRecords.at(oldNode).matchId;
    // A subtree that was moved and also changed inside is shown as a deletion plus an insertion,
    // and the links are dropped so that the two halves no longer refer to each other.
    if (recursiveIsModified(oldNode, true)) {
        recursiveSetState(oldNode, true, Info::DELETED);
        recursiveSetState(m, false, Info::INSERTED);
        recursiveClearMatchId(oldNode, true);
        recursiveClearMatchId(m, false);
    } else {
        // Only the old side is marked here; MarkNewTree sets the event on the partner.
        m_oldRecords[oldNode].event = Info::STRONGMOVE;
    }
}

// Turns matches into events for the old tree. A matched node counts as moved when its parent has
// no partner or when that partner is not the parent of the node's own match.
void WTreeDiffNodeManager::MarkOldTree(int oldNode)
{
    if (oldNode <= 0)
        return;
    for (int c = m_oldRecords.at(oldNode).firstChild; c; c = m_oldRecords.at(c).nextSibling)
        MarkOldTree(c);
    const Info &info = m_oldRecords.at(oldNode);
    if (info.matchId) {
        if (info.parent) {
            const int parentMatch = m_oldRecords.at(info.parent).matchId;
            if (!parentMatch || parentMatch != m_newRecords.at(info.matchId).parent)
                setV0StrongMove(oldNode);
        }
    } else if (!m_oldNodes.at(oldNode)->isProtected()) {
        // Unmatched protected nodes do not get here and keep the event they had.
        m_oldRecords[oldNode].event = Info::DELETED;
    }
}

// Counterpart of MarkOldTree for the new tree. A pair dropped by setV0StrongMove has no matchId
// any more and so ends up as INSERTED here.
void WTreeDiffNodeManager::MarkNewTree(int newNode)
{
    if (newNode <= 0)
        return;
    for (int c = m_newRecords.at(newNode).firstChild; c; c = m_newRecords.at(c).nextSibling)
        MarkNewTree(c);
    Info &info = m_newRecords[newNode];
    if (info.matchId) {
        if (info.parent) {
            const int parentMatch = m_newRecords.at(info.parent).matchId;
            if (!parentMatch || parentMatch != m_oldRecords.at(info.matchId).parent)
                info.event = Info::STRONGMOVE;
        }
    } else {
        info.event = Info::INSERTED;
    }
}

namespace {
// Compares the exact class name, so a derived class that reports a different name does not count,
// unlike with the dynamic_cast in printNode.
bool isWordMap(const WCmlNode *node)
{
    return std::strcmp(node->className(), "WCmlCMap") == 0;
}
} // namespace

// Turns a deleted word and an inserted word at the same place under matched parents into one
// update. It reads DELETED and INSERTED, so both trees must have been marked before.
void WTreeDiffNodeManager::DetectUpdate(int oldNode)
{
    if (oldNode <= 0)
        return;
    const int q = m_oldRecords.at(oldNode).matchId;
    if (q) {
        auto pair = [this](int o, int n) {
            m_oldRecords[o].event = Info::UPDATE_OLD;
            m_oldRecords[o].matchId = n;
            m_newRecords[n].event = Info::UPDATE_NEW;
            m_newRecords[n].matchId = o;
        };
        int o = m_oldRecords.at(oldNode).firstChild;
        int n = m_newRecords.at(q).firstChild;
        // Walks the children of both parents in step. For old a, b, x and new a, c, x with b
        // deleted and c inserted, a passes as unchanged, b and c become an update, and x passes
        // again.
        while (o && n) {
            const Info::NodeEvent_t eo = m_oldRecords.at(o).event;
            const Info::NodeEvent_t en = m_newRecords.at(n).event;
            if (eo == Info::DELETED && en == Info::INSERTED && !m_oldRecords.at(o).firstChild
                && !m_newRecords.at(n).firstChild && isWordMap(m_oldNodes.at(o)) && isWordMap(m_newNodes.at(n))) {
                pair(o, n);
            } else if (!((eo == Info::NOP && en == Info::NOP) || (eo == Info::UPDATE_OLD && en == Info::UPDATE_NEW))) {
                // Any other combination means that the two lists are no longer aligned, so pairing
                // by place would join unrelated words.
                break;
            }
            o = m_oldRecords.at(o).nextSibling;
            n = m_newRecords.at(n).nextSibling;
        }
        // The last children get a second chance when the walk above stopped early. With old x, y,
        // b and new y, c, where x and b are deleted and c is inserted, the walk ends at x, but b
        // and c are still paired because y before them is unchanged.
        int lastO = m_oldRecords.at(oldNode).firstChild;
        int lastN = m_newRecords.at(q).firstChild;
        if (lastO && lastN) {
            int prevO = 0, prevN = 0;
            while (m_oldRecords.at(lastO).nextSibling) {
                prevO = lastO;
                lastO = m_oldRecords.at(lastO).nextSibling;
            }
            while (m_newRecords.at(lastN).nextSibling) {
                prevN = lastN;
                lastN = m_newRecords.at(lastN).nextSibling;
            }
            // A last child without a predecessor is treated as if an unchanged one stood before
            // it.
            const Info::NodeEvent_t po = prevO ? m_oldRecords.at(prevO).event : Info::NOP;
            const Info::NodeEvent_t pn = prevN ? m_newRecords.at(prevN).event : Info::NOP;
            if (m_oldRecords.at(lastO).event == Info::DELETED && m_newRecords.at(lastN).event == Info::INSERTED
                && isWordMap(m_oldNodes.at(lastO)) && isWordMap(m_newNodes.at(lastN))
                && ((po == Info::NOP && pn == Info::NOP) || (po == Info::UPDATE_OLD && pn == Info::UPDATE_NEW)))
                pair(lastO, lastN);
        }
    }
    for (int c = m_oldRecords.at(oldNode).firstChild; c; c = m_oldRecords.at(c).nextSibling)
        DetectUpdate(c);
}

// Deletes an unchanged old node whose children are all deleted, so that no empty shell remains.
// The node passed as root is exempt, and so are nodes that had no children to begin with.
void WTreeDiffNodeManager::markChildless(int oldNode, int root)
{
    if (oldNode <= 0)
        return;
    bool allDeleted = true;
    bool hasChildren = false;
    for (int c = m_oldRecords.at(oldNode).firstChild; c; c = m_oldRecords.at(c).nextSibling) {
        hasChildren = true;
        // The event is read before descending, so a child that this pass deletes itself does not
        // count towards its parent.
        if (m_oldRecords.at(c).event != Info::DELETED)
            allDeleted = false;
        markChildless(c, root);
    }
    Info &info = m_oldRecords[oldNode];
    if (oldNode != root && hasChildren && allDeleted && info.event == Info::NOP) {
        info.event = Info::DELETED;
        // The partner can no longer be shown as unchanged, so it becomes an insertion and the link
        // is removed on both sides.
        if (info.matchId) {
            Info &partner = m_newRecords[info.matchId];
            partner.matchId = 0;
            partner.event = Info::INSERTED;
            info.matchId = 0;
        }
    }
}

// Joins scattered changes into one block per tree by also marking the unchanged words between the
// first and the last changed one. With old words 2 and 5 of six deleted, words 3 and 4 become
// DELETED and their partners INSERTED.
void WTreeDiffNodeManager::contigify()
{
    for (;;) {
        QSet<int> oldFront, oldBack, newFront, newBack;
        const int oldSize = int(m_oldWords.size());
        const int newSize = int(m_newWords.size());
        // These start values form an empty range, so a tree without changed words collects nothing
        // below.
        int f0 = 0, l0 = -1, f1 = 0, l1 = -1;
        for (int i = 1; i < oldSize; ++i) {
            const int w = m_oldWords.at(i);
            if (recursiveIsModified(w, true)) {
                f0 = i;
                break;
            }
            oldFront.insert(w);
        }
        for (int i = oldSize - 1; i >= 1; --i) {
            const int w = m_oldWords.at(i);
            if (recursiveIsModified(w, true)) {
                l0 = i;
                break;
            }
            // The scan from the back has met the unchanged start, so there is no changed word left
            // to find.
            if (oldFront.contains(w))
                break;
            oldBack.insert(w);
        }
        for (int i = 1; i < newSize; ++i) {
            const int w = m_newWords.at(i);
            // The unchanged start of the new text also ends at a word whose partner lies in the
            // unchanged end of the old text; otherwise start and end would cross over.
            if (recursiveIsModified(w, false) || oldBack.contains(m_newRecords.at(w).matchId)) {
                f1 = i;
                break;
            }
            newFront.insert(w);
        }
        for (int i = newSize - 1; i >= 1; --i) {
            const int w = m_newWords.at(i);
            if (newFront.contains(w))
                break;
            if (recursiveIsModified(w, false) || oldFront.contains(m_newRecords.at(w).matchId)) {
                l1 = i;
                break;
            }
            newBack.insert(w);
        }
        QList<int> collectedOld, collectedNew;
        // With a single changed word both ends are equal and nothing lies between them.
        if (f0 != l0 && f0 <= l0) {
            for (int i = f0; i <= l0 && i < oldSize; ++i) {
                const int w = m_oldWords.at(i);
                if (w > 0 && m_oldRecords.at(w).event == Info::NOP)
                    collectedOld.append(w);
            }
        }
        if (f1 != l1 && f1 <= l1) {
            for (int i = f1; i <= l1 && i < newSize; ++i) {
                const int w = m_newWords.at(i);
                if (w > 0 && m_newRecords.at(w).event == Info::NOP)
                    collectedNew.append(w);
            }
        }
        for (int w : std::as_const(collectedOld)) {
            recursiveSetState(w, true, Info::DELETED);
            recursiveSetState(m_oldRecords.at(w).matchId, false, Info::INSERTED);
        }
        for (int w : std::as_const(collectedNew)) {
            // The loop above may have marked this word already as the partner of an old one.
            if (m_newRecords.at(w).event != Info::NOP)
                continue;
            recursiveSetState(w, false, Info::INSERTED);
            recursiveSetState(m_newRecords.at(w).matchId, true, Info::DELETED);
        }
        // Marking partners can widen the range in the other tree, hence the repetition. It ends
        // because each further round has turned at least one NOP word into a change and nothing
        // here sets an event back to NOP.
        if (collectedOld.isEmpty() && collectedNew.isEmpty())
            return;
    }
}

// Finds children that stayed under the same parent but changed their order. Old children are
// numbered 1, 2, 3 and the new ones are written with these numbers; for old A, B, C and new C, A,
// B of equal weight that is 3, 1, 2, so C falls out of the common order and becomes a WEAKMOVE.
void WTreeDiffNodeManager::ComputeWeakMove(int oldNode)
{
    if (oldNode <= 0)
        return;
    for (int c = m_oldRecords.at(oldNode).firstChild; c; c = m_oldRecords.at(c).nextSibling)
        ComputeWeakMove(c);
    const int m = m_oldRecords.at(oldNode).matchId;
    if (!m || !m_oldRecords.at(oldNode).firstChild)
        return;
    // The first entry of each sequence is padding, because both matchers start at index 1; its
    // weight is not read.
    QList<wSequence> s0 { { -1, 999000.0f } };
    QHash<int, int> indexOfOldChild;
    int k = 1;
    for (int c = m_oldRecords.at(oldNode).firstChild; c; c = m_oldRecords.at(c).nextSibling) {
        indexOfOldChild.insert(c, int(s0.size()));
        if (m_oldRecords.at(c).event != Info::NOP)
            s0.append({ 0, 998000.0f });
        else
            s0.append({ k++, m_oldRecords.at(c).weight });
    }
    // Dropping the zero entries makes each remaining data value equal to its index in this list,
    // which easy_css relies on.
    QList<wSequence> s0p { { -1, 997000.0f } };
    for (int i = 1; i < s0.size(); ++i) {
        if (s0.at(i).data != 0)
            s0p.append(s0.at(i));
    }
    QList<wSequence> s1 { { -1, 996000.0f } };
    for (int c = m_newRecords.at(m).firstChild; c; c = m_newRecords.at(c).nextSibling) {
        if (m_newRecords.at(c).event != Info::NOP)
            continue;
        const int partner = m_newRecords.at(c).matchId;
        // 0 marks a new child whose partner is not among these old children.
        const int data = indexOfOldChild.contains(partner) ? s0.at(indexOfOldChild.value(partner)).data : 0;
        s1.append({ data, m_newRecords.at(c).weight });
    }
    // lcss finds the cheapest result but needs a table of both lengths multiplied, so lists of 100
    // entries or more, padding included, take the simpler linear pass.
    if (s0p.size() >= 100)
        easy_css(s0p, s1);
    else
        lcss(s0p, s1);
    // Skips the same children as the numbering above did, so k stays in step with s0p. The
    // matchers signal a dropped entry by setting its data to 0.
    k = 1;
    for (int c = m_oldRecords.at(oldNode).firstChild; c; c = m_oldRecords.at(c).nextSibling) {
        if (m_oldRecords.at(c).event != Info::NOP)
            continue;
        if (k < s0p.size() && s0p.at(k).data == 0) {
            m_oldRecords[c].event = Info::WEAKMOVE;
            if (const int partner = m_oldRecords.at(c).matchId)
                m_newRecords[partner].event = Info::WEAKMOVE;
        }
        ++k;
    }
}

// Finds the common order that drops the least weight from both lists and sets data to 0 for what
// is dropped. For 1, 2, 3 against 3, 1, 2 with weights of 1, dropping 3 on both sides costs 2,
// while keeping 3 and dropping 1 and 2 would cost 4.
void WTreeDiffNodeManager::lcss(QList<wSequence> &first, QList<wSequence> &second)
{
    const int n1 = int(first.size());
    const int n2 = int(second.size());
    if (n1 == 0 || n2 == 0)
        return;
    enum Dir { A, B, C };
    std::vector<float> cost(size_t(n1) * size_t(n2), 0.0f);
    std::vector<char> dir(size_t(n1) * size_t(n2), A);
    auto at = [n1](int j, int i) { return size_t(j) * size_t(n1) + size_t(i); };
    // Along the edges one list is empty, so the whole other list has to be dropped.
    for (int i = 1; i < n1; ++i) {
        cost[at(0, i)] = cost[at(0, i - 1)] + first.at(i).weight;
        dir[at(0, i)] = A;
    }
    for (int j = 1; j < n2; ++j) {
        cost[at(j, 0)] = cost[at(j - 1, 0)] + second.at(j).weight;
        dir[at(j, 0)] = B;
    }
    for (int j = 1; j < n2; ++j) {
        for (int i = 1; i < n1; ++i) {
            const float a = cost[at(j, i - 1)] + first.at(i).weight;
            const float b = cost[at(j - 1, i)] + second.at(j).weight;
            if (first.at(i).data != second.at(j).data) {
                if (a < b) { cost[at(j, i)] = a; dir[at(j, i)] = A; }
                else { cost[at(j, i)] = b; dir[at(j, i)] = B; }
            } else {
                // Equal entries may be kept at no cost, so the diagonal value is taken over
                // without adding weight.
                const float c = cost[at(j - 1, i - 1)];
                if (a <= b && a <= c) { cost[at(j, i)] = a; dir[at(j, i)] = A; }
                else if (a <= b) { cost[at(j, i)] = c; dir[at(j, i)] = C; }
                else if (c >= b) { cost[at(j, i)] = b; dir[at(j, i)] = B; }
                else { cost[at(j, i)] = c; dir[at(j, i)] = C; }
            }
        }
    }
    // Traces the choices back from the far corner: A drops an entry of first, B one of second, and
    // a diagonal step keeps both.
    int i = n1 - 1, j = n2 - 1;
    while (i > 0 || j > 0) {
        const char d = dir[at(j, i)];
        if (d == A && i > 0) {
            first[i].data = 0;
            --i;
        } else if (d == B && j > 0) {
            second[j].data = 0;
            --j;
        } else if (i > 0 && j > 0) {
            --i;
            --j;
        } else if (i > 0) {
            first[i].data = 0;
            --i;
        } else {
            second[j].data = 0;
            --j;
        }
    }
}

// Greedy replacement for lcss that holds on to the current entry of first and drops whatever in
// second does not fit. For 1, 2, 3 against 2, 3, 1 it drops 2 and 3, where lcss with equal weights
// would drop only 1.
void WTreeDiffNodeManager::easy_css(QList<wSequence> &first, QList<wSequence> &second)
{
    int i = 1, j = 1;
    while (j < second.size() && i < first.size()) {
        if (first.at(i).data == 0) {
            ++i;
        } else if (second.at(j).data == 0) {
            ++j;
        } else if (first.at(i).data == second.at(j).data) {
            ++i;
            ++j;
        } else {
            // The data value serves as an index into first, which is valid only while entry d of
            // first was created with data d.
            const int d = second.at(j).data;
            if (d < 0 || d >= first.size())
                fail();
            first[d].data = 0;
            second[j].data = 0;
            ++j;
        }
    }
}

namespace {
// There is no default label, so compilers that check switches over enums can report a newly added
// event. Values outside the enum give "?".
const char *eventName(Info::NodeEvent_t event)
{
    switch (event) {
    case Info::NOP: return "NOP";
    case Info::DELETED: return "DELETED";
    case Info::INSERTED: return "INSERTED";
    case Info::STRONGMOVE: return "STRONGMOVE";
    case Info::WEAKMOVE: return "WEAKMOVE";
    case Info::UPDATE_OLD: return "UPDATE_OLD";
    case Info::UPDATE_NEW: return "UPDATE_NEW";
    }
    return "?";
}
} // namespace

// Writes one record as labelled lines and then its children, each level indented by one more
// space.
void WTreeDiffNodeManager::printNode(QString &out, int number, bool isOld, int indent) const
{
    if (number <= 0)
        return;
    const Info &info = records(isOld).at(number);
    const WCmlNode *node = (isOld ? m_oldNodes : m_newNodes).at(number);
    const QString pad(indent, QLatin1Char(' '));
    QString type = QString::fromLatin1(node->className());
    if (const WCmlCMap *cmap = dynamic_cast<const WCmlCMap *>(node))
        type += QStringLiteral("(") + cmap->text() + QStringLiteral(")");
    out += pad + QStringLiteral("Type: ") + type + QLatin1Char('\n');
    out += pad + QStringLiteral("ID: ") + QString::number(info.number) + QLatin1Char('\n');
    out += pad + QStringLiteral("Hash: ") + QString::number(info.nodeHash ? info.nodeHash->value() : 0) + QLatin1Char('\n');
    out += pad + QStringLiteral("Subtree Hash: ") + QString::number(info.subtreeHash ? info.subtreeHash->value() : 0) + QLatin1Char('\n');
    out += pad + QStringLiteral("Parent: ") + QString::number(info.parent) + QLatin1Char('\n');
    out += pad + QStringLiteral("Position: ") + QString::number(info.position) + QLatin1Char('\n');
    out += pad + QStringLiteral("Depth: ") + QString::number(info.depth) + QLatin1Char('\n');
    out += pad + QStringLiteral("PE Num: ") + QString::number(info.wordNumber) + QLatin1Char('\n');
    out += pad + QStringLiteral("S Num: ") + QString::number(info.sentenceNumber) + QLatin1Char('\n');
    out += pad + QStringLiteral("P Num: ") + QString::number(info.paragraphNumber) + QLatin1Char('\n');
    out += pad + QStringLiteral("Mapped To: ") + QString::number(info.matchId) + QLatin1Char('\n');
    out += pad + QStringLiteral("Weight: ") + QString::number(info.weight, 'g', 6) + QLatin1Char('\n');
    out += pad + QStringLiteral("Next Sibling: ") + QString::number(info.nextSibling) + QLatin1Char('\n');
    out += pad + QStringLiteral("Uuid: ") + info.identifier.toString() + QLatin1Char('\n');
    out += pad + QStringLiteral("Event: ") + QString::fromLatin1(eventName(info.event)) + QLatin1Char('\n');
    for (int c = info.firstChild; c; c = records(isOld).at(c).nextSibling)
        printNode(out, c, isOld, indent + 1);
}

QString WTreeDiffNodeManager::print() const
{
    QString out = QStringLiteral("S:\n");
    // The count is the root's number; for an empty document it is 0 and only the heading is
    // written.
    printNode(out, m_oldCount, true, 0);
    out += QStringLiteral("\nD:\n");
    printNode(out, m_newCount, false, 0);
    return out;
}

// The meta-object code of this class, compiled with it.
#include "moc_WTreeDiffNodeManager.cpp"
