/*
 * Holds two trees as numbered records, so parent, child, sibling and match links are plain ints
 * rather than pointers. The two register methods take the trees in, and the matching and marking
 * passes then work on node numbers, so both trees have to be registered first. Helpers that serve
 * either side take an isOld flag, and records() turns that flag into the right list. The outcome
 * is read back through the info and node accessors.
 */
#ifndef WTREEDIFFNODEMANAGER_H
#define WTREEDIFFNODEMANAGER_H

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QUuid>
#include <QVector>

#include "WExplicitUuid.h"
#include "WHash.h"

class WCmlNode;

// Pairs the nodes of an old CML tree with those of a new one and marks each
// node with what happened to it (kept, deleted, inserted, moved, updated).
// Change detection after XyDiff (Cobena, Abiteboul, Marian): identifiers
// first, then words at equal word numbers, bottom-up propagation, top-down
// matching of the heaviest subtrees, lazy-down matching of unique labels,
// then event marking. One manager serves one comparison.
class WTreeDiffNodeManager : public QObject
{
    Q_OBJECT
public:
    // A fresh record has number -1, no event, and 0 in its parent, child, sibling and match links.
    // No destructor frees the two hash pointers and copies of a record share them, so what they
    // point at must outlive every copy.
    class AtomicInfo
    {
    public:
        // These are separate values, not bit flags: 3 is STRONGMOVE, not DELETED together with
        // INSERTED. A record has room for one event, so a later mark replaces an earlier one.
        enum NodeEvent_t { NOP = 0, DELETED = 1, INSERTED = 2, STRONGMOVE = 3, WEAKMOVE = 4,
                           UPDATE_OLD = 5, UPDATE_NEW = 6 };

        int number = -1;
        int position = -1;
        int parent = 0;
        int depth = 0;
        int firstChild = 0;
        int nextSibling = 0;
        int wordNumber = 0;
        int sentenceNumber = 0;
        int paragraphNumber = 0;
        NodeEvent_t event = NOP;
        int matchId = 0;
        float weight = -995000.0f;
        const WHash<QList<unsigned int>> *subtreeHash = nullptr;
        const WHash<WCmlNode> *nodeHash = nullptr;
        bool hasUuid = false;
        QUuid identifier;
    };

    struct wSequence
    {
        int data;
        float weight;
    };

    explicit WTreeDiffNodeManager(bool flag = false);
    ~WTreeDiffNodeManager() override;

    void registerSourceDocument(const WCmlNode *root);
    void registerResultDocument(const WCmlNode *root);

    bool v0Assigned(int oldNode) const;
    bool v1Assigned(int newNode) const;
    void nodeAssign(int oldNode, int newNode);
    void forceNodeAssign(int oldNode, int newNode);
    void recursiveAssign(int oldNode, int newNode);
    void forceParentsAssign(int oldNode, int newNode, int level);

    void MatchById(int newNode);
    void staticMatch();
    int FullBottomUp(int newNode);
    void topdownMatch(int oldRoot, int newRoot);
    void Optimize(int oldNode);
    void MarkOldTree(int oldNode);
    void MarkNewTree(int newNode);
    void DetectUpdate(int oldNode);
    void markChildless(int oldNode, int root);
    void contigify();
    void ComputeWeakMove(int oldNode);

    QString print() const;
    int resultNumberOfNodes() const { return m_newCount; }
    int sourceNumberOfNodes() const { return m_oldCount; }

    // Read by the edit-script builder.
    int oldRoot() const { return m_oldCount; }
    // The root's number is the node count itself. For a tree of 5 nodes it is 5, so newInfo(5) and
    // newNode(5) need lists of at least six entries, index 0 included.
    int newRoot() const { return m_newCount; }
    // The reference points into the record list, so don't hold it across a change to that list.
    const AtomicInfo &oldInfo(int number) const { return m_oldRecords.at(number); }
    const AtomicInfo &newInfo(int number) const { return m_newRecords.at(number); }
    const WCmlNode *oldNode(int number) const { return m_oldNodes.at(number); }
    const WCmlNode *newNode(int number) const { return m_newNodes.at(number); }

private:
    typedef QPair<int, quint32> CandidateKey;

    // The three counters go by reference, so a count made in one call carries on into the next.
    // The depth goes by value and stays the caller's own.
    int registerSubtree(const WCmlNode *node, bool isOld, int depth, int &wordCounter, int &sentenceCounter,
                        int &paragraphCounter);
    void computeCandidateIndexTables(int oldNode);
    int getBestCandidate(int newNode, unsigned long hashValue, bool noForcing);
    bool candidateBefore(int x, int c1, int c2) const;
    void sortCandidates(int x, QList<int> &list) const;
    int distanceFromNearestPotentialMatch(int newNode);
    // Both lists come by non-const reference and may come back changed, so a caller that still
    // needs the originals must copy them first.
    void lcss(QList<wSequence> &first, QList<wSequence> &second);
    void easy_css(QList<wSequence> &first, QList<wSequence> &second);
    void printNode(QString &out, int number, bool isOld, int indent) const;
    void recursiveSetState(int number, bool isOld, AtomicInfo::NodeEvent_t state);
    bool recursiveIsModified(int number, bool isOld) const;
    void recursiveClearMatchId(int number, bool isOld);
    void setV0StrongMove(int oldNode);
    void match(int oldNode, int newNode);
    bool nodeHashEqual(int oldNode, int newNode) const;
    bool subtreeHashEqual(int oldNode, int newNode) const;
    // Control never comes back from here, so a caller needs no return value after it.
    [[noreturn]] void fail() const;

    QList<AtomicInfo> &records(bool isOld) { return isOld ? m_oldRecords : m_newRecords; }
    const QList<AtomicInfo> &records(bool isOld) const { return isOld ? m_oldRecords : m_newRecords; }

    int m_oldCount = 0;
    int m_newCount = 0;
    int m_oldMatched = 0;
    int m_newMatched = 0;
    QVector<const WCmlNode *> m_oldNodes;
    QVector<const WCmlNode *> m_newNodes;
    QList<AtomicInfo> m_oldRecords;
    QList<AtomicInfo> m_newRecords;
    QVector<QHash<CandidateKey, QList<int>>> m_candidates;
    QVector<int> m_oldWords;
    QVector<int> m_newWords;
    const WCmlNode *m_oldRootNode = nullptr;
    const WCmlNode *m_newRootNode = nullptr;
    // A hash filled by insert() keeps one number per identifier, so duplicates in the old tree
    // can't all be found through it.
    QHash<WExplicitUuid, int> m_oldIds;
    bool m_flag;
};

#endif
