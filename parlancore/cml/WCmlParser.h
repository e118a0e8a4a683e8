#ifndef WCMLPARSER_H
#define WCMLPARSER_H

#include <functional>
#include <memory>
#include <QDomDocument>
#include <QDomElement>
#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QObject>
#include <QSet>
#include <QUuid>

#include <cstring>

#include "WCml.h"
#include "WCmlParserIndex.h"
#include "WCmlSharedValues.h"
#include "WExplicitUuid.h"
#include "WTreeDiffGenerator.h"

class WCmlBodyElement;
class WCmlCMap;
class WCmlCP;
class WCmlNode;

// Holds one CML document and lets the rest of the system address its nodes
// through parser indexes. New CML (a whole document, one paragraph or one
// sentence) is merged in place through a tree difference, so that nodes
// that did not change keep their identity and a user's chosen alternative
// survives; tracked indexes are told what happened to their nodes.
class WCmlParser : public QObject
{
    Q_OBJECT
public:
    enum CmlElementType {
        NoType = 0,
        CmlType = 1,
        ParagraphType = 2,
        RuleType = 3,
        SentenceType = 4,
        WordType = 5,
        AltListType = 6,
        AlternativeType = 7,
        LinkType = 8
    };

    // A node's entry in the parser's table. A replacement of paragraphs
    // moves only the paragraphs' own entries: the first step of the path of
    // a node inside a paragraph is its paragraph's place when the node was
    // last walked, and nodeInfoFor() gives it as it is now. Sentences moved
    // along in their paragraph (words pasted before them) likewise move
    // only their own entries, and a node inside one takes its sentence's
    // place from that entry.
    class NodeInfo
    {
    public:
        CmlElementType type = NoType;
        WCmlNode *node = nullptr;
        WExplicitUuid parentId;
        QList<int> path;
        // The paragraph (or rule) the node lies in; null for the document
        // and for the paragraphs themselves.
        QUuid paragraphId;
    };

    class ChangeRecord
    {
    public:
        WExplicitUuid nodeId;
        QList<int> path;
        int position = -1;
    };

    class TextInsertPosition
    {
    public:
        WCmlCMap *cmap = nullptr;
        int offset = 0;
        WCmlParserIndex index;
    };

    class const_iterator
    {
    public:
        const_iterator() = default;
        const_iterator(const WCmlParser *parser, const WCmlParserIndex &index) : m_parser(parser), m_index(index) {}
        const WCmlParserIndex &operator*() const { return m_index; }
        const WCmlParserIndex *operator->() const { return &m_index; }
        const_iterator &operator++();
        bool operator==(const const_iterator &other) const
        {
            return m_parser == other.m_parser && m_index == other.m_index;
        }
        bool operator!=(const const_iterator &other) const { return !(*this == other); }
        const_iterator childBegin() const;
        const_iterator childEnd() const;

    protected:
        const WCmlParser *m_parser = nullptr;
        WCmlParserIndex m_index;
    };

    class iterator : public const_iterator
    {
    public:
        iterator() = default;
        iterator(const WCmlParser *parser, const WCmlParserIndex &index) : const_iterator(parser, index) {}
        iterator &operator++()
        {
            const_iterator::operator++();
            return *this;
        }
        iterator childBegin() const;
        iterator childEnd() const;
    };

    explicit WCmlParser(QObject *parent = nullptr);
    WCmlParser(const WCml &cml, QObject *parent = nullptr);
    ~WCmlParser() override;

    const WCml &cml() const { return *m_document; }
    bool hasDocument() const { return m_document != nullptr; }

    void setCml(const WCml &cml, bool ignorePreferred = false, int paragraph = -1, int sentence = -1);
    // As setCml, taking `cml` over instead of copying it first (a document
    // made only to be merged in).
    void takeCml(std::unique_ptr<WCml> cml, bool ignorePreferred = false, int paragraph = -1, int sentence = -1);
    void takeCmlFromParser(WCmlParser &other, bool ignorePreferred = false, int paragraph = -1, int sentence = -1);
    virtual void clear();
    // Puts `fresh` (taken over) in place of the `count` paragraphs from
    // `first`, without comparing the rest of the document: a paragraph
    // split, joined or put back costs the paragraphs it changes. The nodes
    // of `fresh` keep their identifiers, so a word moved to another
    // paragraph stays the node it was; trackers learn which paragraphs went
    // and came and where every node after them is now. False, with `fresh`
    // deleted and nothing changed, when there are no such paragraphs.
    // `keptSentences`: the caller's word that the first of `fresh` begins
    // with as many sentences of the first paragraph replaced, unchanged
    // (see ParagraphReplacement). `keepOwnSentences`: the caller holds on
    // to no node of `fresh` once it is handed over, so a sentence of it
    // equal to one of the paragraphs that go (its identifier and its words)
    // may stay out, in that one's place, and the document keep its own (a
    // Return's second half, the second paragraph of a join): only that
    // sentence's entry moves, not one for each of its words.
    // `ownLead`, `ownTail`: the first of `fresh` holds empty stand-ins in
    // place of the first `ownLead` sentences of the first paragraph that
    // goes (no more than `keptSentences`), and the last of `fresh` in place
    // of the last `ownTail` of the last one (with `keepOwnSentences`); the
    // document's own sentences take those places, so the caller copies only
    // the sentences it changes. The paragraphs that go are left with the
    // stand-ins there (see keptStandIns). Where they cannot take them, the
    // stand-ins become copies of the sentences.
    bool replaceParagraphs(int first, int count, const QList<WCmlBodyElement *> &fresh, int keptSentences = 0,
                           bool keepOwnSentences = false, int ownLead = 0, int ownTail = 0);
    // Changes the paragraph at `paragraph` where it is: `edit` works on the
    // document's own paragraph and gives back the nodes it took out of it
    // (deleted here). Only the sentences from `fromSentence` on may have
    // changed: their nodes are walked again (new ones get identifiers), the
    // nodes taken out leave the table, and the change goes out as a merge
    // limited to that paragraph (mergedParagraph()), so that words pasted
    // into a long paragraph cost what they add, not the paragraph. The edit
    // changes sentence `fromSentence` and may put new sentences right after
    // it; the sentences that followed it stay as they are, after those (see
    // lastParagraphEdit). False, with nothing changed and `edit` not called,
    // when there is no such paragraph or a change is under way.
    bool editParagraph(int paragraph, int fromSentence, const std::function<QList<WCmlNode *>(WCmlCP &)> &edit);
    // Keeps the `count` paragraphs from `first` as they are now, for the
    // caller, until the next change: a replacement of exactly those
    // paragraphs hands them over instead of deleting them, any other change
    // copies them before it changes anything. takeKeptParagraphs() gives
    // them (copies of them as they are, when nothing changed since) and
    // ends the keeping; the caller owns them. An undo step keeps the
    // paragraphs a Return or a join replaces so, without copying a long
    // paragraph while the key waits.
    void keepParagraphs(int first, int count);
    QList<WCmlBodyElement *> takeKeptParagraphs();
    // How many of the first sentences of the first paragraph kept, and of
    // the last sentences of the last one, are empty stand-ins for the
    // sentences the replacement took on (see replaceParagraphs); read
    // before takeKeptParagraphs().
    QPair<int, int> keptStandIns() const { return m_keptStandIns; }

    // Every change of the document counts one: a merge, a replacement of
    // paragraphs, a document taken or assigned.
    quint64 changeCount() const { return m_changes; }
    // The paragraphs the last change put in place of others, when that
    // change was a replacement: `count` paragraphs from `first` went and
    // `added` came in their place; the rest of the document is as it was,
    // moved. Invalid (change 0) when the last change was anything else, so
    // a view that followed every change before it can follow it by the
    // paragraphs it names.
    struct ParagraphReplacement
    {
        quint64 change = 0; // its changeCount()
        int first = -1;
        int count = 0;
        int added = 0;
        // The first paragraph put in begins with this many sentences of
        // the first one that went, unchanged: the same words, their nodes'
        // identifiers at the same paths (a Return's first half before the
        // sentence split, a joined paragraph before the sentence joined
        // into).
        int keptSentences = 0;
        // The last paragraph put in ends with this many sentences of the
        // last one that went, the same nodes moved whole (the document's
        // own sentences a Return, a join or their undo left out, see
        // replaceParagraphs' `ownTail`).
        int keptTail = 0;
        bool isValid() const { return change != 0; }
    };
    ParagraphReplacement lastReplacement() const
    {
        return m_replacement.change == m_changes ? m_replacement : ParagraphReplacement();
    }
    // The sentence the last change was limited to, when that change was a
    // merge inside one sentence of a paragraph (typing in a word): every
    // node outside that sentence is the node it was, at the path it had,
    // and the paragraph has as many sentences as before. Invalid (change 0)
    // when the last change was anything else.
    struct SentenceMerge
    {
        quint64 change = 0; // its changeCount()
        int paragraph = -1;
        int sentence = -1;
        bool isValid() const { return change != 0; }
    };
    SentenceMerge lastSentenceMerge() const
    {
        return m_sentenceMerge.change == m_changes ? m_sentenceMerge : SentenceMerge();
    }
    // The sentences the last change was limited to, when that change was
    // a paragraph edited in place (editParagraph): the paragraph's
    // sentences before `sentence` are the nodes they were; sentences
    // `sentence` to `sentence + added` hold what that sentence held and
    // what came; the ones after them are those that followed it before,
    // `added` places on, with the same nodes. Invalid (change 0) when the
    // last change was anything else.
    struct ParagraphEdit
    {
        quint64 change = 0; // its changeCount()
        int paragraph = -1;
        int sentence = -1;
        int added = 0;
        bool isValid() const { return change != 0; }
    };
    ParagraphEdit lastParagraphEdit() const
    {
        return m_paragraphEdit.change == m_changes ? m_paragraphEdit : ParagraphEdit();
    }
    // Counts the replacements that moved the paragraphs after them: a
    // tracked index whose count is behind finds its path again.
    quint64 moveCount() const { return m_moves; }
    // While mergeComplete() (or another signal a subclass sends as a round,
    // see SendingRound) is being sent, the number of that sending (each
    // one its own, whichever parser sends it); 0 otherwise. What every view
    // works out alike from the document while it follows one change can be
    // worked out once.
    quint64 completionRound() const { return m_completionRound; }

    const WCmlNode *element(const WCmlParserIndex &index) const;
    virtual WCmlNode *element(const WCmlParserIndex &index);
    CmlElementType typeOf(const WCmlParserIndex &index) const;
    int childCount(const WCmlParserIndex &index) const;
    bool hasChildren(const WCmlParserIndex &index) const { return childCount(index) > 0; }
    WCmlParserIndex rootIndex() const;
    WCmlParserIndex indexFor(const WCmlParserIndex &index) const;
    WCmlParserIndex indexForNodeId(const QUuid &id) const;
    // The tracked index of the node a path of child positions leads to from
    // the root (an invalid index when it leads nowhere). The path is walked
    // over the nodes; only its end gets an index, since every tracked index
    // made and dropped on the way costs the tracking tables a look-up.
    WCmlParserIndex indexOfPath(const QList<int> &path) const;
    void incrementIndex(WCmlParserIndex &index, int n) const;
    void decrementIndex(WCmlParserIndex &index, int n) const;
    WCmlParserIndex preferredAlternativeIndex(const WCmlParserIndex &index) const;
    QList<TextInsertPosition> textInsertionPositionsFor(const WCmlParserIndex &word, int offset);

    iterator begin() const { return begin(rootIndex()); }
    iterator end() const { return end(rootIndex()); }
    const_iterator constBegin() const { return begin(rootIndex()); }
    const_iterator constEnd() const { return end(rootIndex()); }
    iterator begin(const WCmlParserIndex &index) const;
    iterator end(const WCmlParserIndex &index) const;
    const_iterator constBegin(const WCmlParserIndex &index) const { return begin(index); }
    const_iterator constEnd(const WCmlParserIndex &index) const { return end(index); }

    bool toXml(QDomDocument &document) const;
    virtual bool toXml(QDomElement &element) const;
    bool fromXml(const QDomDocument &document);
    virtual bool fromXml(const QDomElement &element);
    virtual bool fromParser(const WCmlParser &other, bool assign);

    bool isMerging() const { return m_merging; }
    // While a merge reports itself (mergeComplete): the one paragraph it
    // was limited to, -1 when it took in the whole document.
    int mergedParagraph() const { return m_merging && !m_scope.isEmpty() ? m_scope.first() : -1; }
    // The sentence of that paragraph it was limited to, -1 when it took in
    // the whole paragraph or more.
    int mergedSentence() const { return m_merging && m_scope.size() > 1 ? m_scope.at(1) : -1; }

    // What the parser records for a node identifier (type 0 and no node
    // when it does not know it).
    NodeInfo nodeInfoFor(const QUuid &id) const { return currentInfo(id); }
    // Whether the node is in the document at this path now: one look in
    // the node table, where a walk up its parents (WCmlParserIndex::isValid)
    // takes one for each of them and copies each path.
    bool holdsNodeAt(const QUuid &id, const QList<int> &path) const;
    // The same for a path held elsewhere than in a list (`size` steps).
    bool holdsNodeAt(const QUuid &id, const int *path, qsizetype size) const;
    // How many paragraphs of a loaded document the table holds no entries
    // for yet (see m_unwalked): a change inside one paragraph walks that
    // one, not the others.
    int paragraphsNotWalked() const { return int(m_unwalked.size()); }

    static CmlElementType classify(const WCmlNode *node);

signals:
    void mergeComplete();

protected:
    // The document itself, for a subclass that changes what a node says
    // without changing the nodes (their places stay as they are).
    WCml *editableCml() { return m_document; }

    // While one is open, the signals sent are one round (completionRound
    // answers its number): the views that follow them work out what they
    // all work out alike from the document once. A round opened inside
    // another is a round of its own until it closes.
    class SendingRound
    {
    public:
        explicit SendingRound(WCmlParser &parser);
        ~SendingRound();
        SendingRound(const SendingRound &) = delete;
        SendingRound &operator=(const SendingRound &) = delete;

    private:
        WCmlParser &m_parser;
        const quint64 m_outer;
    };

    bool isLoading() const { return m_loading; }
    void setLoadingFlag(bool loading) { m_loading = loading; }
    WTreeDiffGenerator &generator() { return m_generator; }

    void setTaggedCml(const WCml &cml, bool ignorePreferred, int paragraph, int sentence);
    virtual void applyUpdate(WCmlParser &scratch, const WCmlNode *oldNode, const WCmlNode *newNode);
    virtual void applyMove(WCmlParser &scratch, const WCmlNode *oldNode, const WCmlNode *oldParent,
                           const WCmlNode *newParentCounterpart, const WCmlNode *newNode, int oldPosition,
                           int newPosition);
    virtual void applyInsertion(WCmlParser &scratch, const WCmlNode *oldParent, const WCmlNode *newNode,
                                const WCmlNode *newParent, int position);
    virtual void applyDelete(WCmlParser &scratch, const WCmlNode *oldNode, const WCmlNode *oldParent, int position);
    virtual void mergeCml(const WCmlNode *oldRoot, const WCmlNode *newRoot, bool ignorePreferred);
    // Before paragraphs are replaced, with the document as it still is; a
    // throw refuses the change.
    virtual void replacingParagraphs(int first, int count, const QList<WCmlBodyElement *> &fresh);
    // Gives the words of CML about to come in (a whole document, a
    // paragraph's symbolisation) the strings this document holds for equal
    // values already (WCmlSharedValues).
    void shareValues(WCmlNode &root) { m_sharedValues.share(root); }
    // Whether the whole document `incoming` merged in may be taken as it
    // is, as a load takes one, without a comparison: one side has nothing
    // a merge would keep (no word with text: a new document, or a long one
    // cleared). The table of a long text's nodes, its copies and hashes,
    // made for a comparison with nothing, came to several times the text,
    // and the nodes of a long text cleared so went one paragraph at a
    // time, each walking the rest again.
    virtual bool takesWholeDocument(const WCml &incoming) const;
    // No word with text nor anything but words in its paragraphs.
    static bool holdsNoWords(const WCml &document);
    // Told, with the document held still in place, that `taken` is about
    // to take its place so.
    virtual void takingWholeDocument(const WCml &taken);

private:
    friend class WCmlParserIndex;

    // A node's entry as the table holds it: the node, its kind and its path
    // in place (the table has an entry for every word and sentence of the
    // document, and paths are a few steps deep; only a longer one takes
    // room of its own). Its parent and its paragraph are the node's own
    // (infoOf), not copies of their identifiers: 48 bytes with its key in
    // the table instead of 88.
    class Entry
    {
    public:
        Entry() = default;
        Entry(const Entry &other);
        Entry(Entry &&other) noexcept;
        Entry &operator=(const Entry &other);
        Entry &operator=(Entry &&other) noexcept;
        ~Entry();

        WCmlNode *node = nullptr;

        CmlElementType type() const { return CmlElementType(m_type); }
        void setType(CmlElementType type) { m_type = quint8(type); }
        int depth() const { return m_depth; }
        bool hasPath() const { return m_depth > 0; }
        int step(int i) const { return steps()[i]; }
        void setStep(int i, int value) { steps()[i] = value; }
        QList<int> path() const { return QList<int>(steps(), steps() + m_depth); }
        void setPath(const QList<int> &path);
        // The paragraph (or rule) the node lies in, its ancestor at the
        // path's first step; null for the document and the paragraphs.
        const WCmlNode *paragraph() const;
        // A paragraph's own entry (a path of one step): how many of the
        // parser's moves of paragraphs its place has taken in (see
        // m_paragraphShifts). Held in the room its path leaves.
        quint32 shiftsSeen() const { return quint32(m_inline[1]); }
        void setShiftsSeen(quint32 shifts) { m_inline[1] = int(shifts); }

    private:
        static constexpr int kInlineSteps = 5;
        bool isLong() const { return m_depth > kInlineSteps; }
        // A longer path's steps are held apart, their address in the first
        // bytes of the inline ones (which start at an 8-byte boundary).
        int *longSteps() const
        {
            int *steps;
            std::memcpy(&steps, m_inline, sizeof steps);
            return steps;
        }
        void setLongSteps(int *steps) { std::memcpy(m_inline, &steps, sizeof steps); }
        const int *steps() const { return isLong() ? longSteps() : m_inline; }
        int *steps() { return isLong() ? longSteps() : m_inline; }
        void release();
        void copySteps(const Entry &other);
        // Takes over the other's steps and leaves it with none.
        void takeSteps(Entry &other);

        int m_inline[kInlineSteps] = {};
        quint16 m_depth = 0;
        quint8 m_type = NoType;
    };
    // The entry as the rest of the system sees it, with its parent's and
    // its paragraph's identifiers.
    NodeInfo infoOf(const Entry &entry) const;

    // A node a replacement takes out: the node, its identifier, the
    // paragraph it was in and whether its trackers are visited (those of
    // the sentences kept as they were are not).
    struct GoneNode
    {
        const WCmlNode *node = nullptr;
        QUuid id;
        int paragraph = -1;
        // The place of its sentence, the one it lies in or is (-1 for a
        // paragraph).
        int sentence = -1;
        bool scoped = true;
    };
    // The node (a paragraph) and those under it; the first `keptChildren`
    // of its children (a paragraph's sentences kept) and theirs not
    // scoped, the children in `leftOut` and theirs not taken at all.
    static void collectNodes(const WCmlNode *node, int paragraph, int keptChildren, QList<GoneNode> &nodes,
                             const QSet<const WCmlNode *> &leftOut, bool scoped = true, int sentence = -1);
    // Puts each sentence of the paragraphs `going` that one of `coming`
    // (after the first `kept` of the first, live already) holds a copy of,
    // equal to it, in that copy's place, and the copy in its own; adds the
    // copies so put out to `copies` (which names those not to take again)
    // and the sentences put in to `live`.
    static void moveSentencesLive(const QList<WCmlBodyElement *> &going, const QList<WCmlBodyElement *> &coming,
                                  int kept, QSet<const WCmlNode *> &copies, QSet<const WCmlNode *> &live);
    // Puts the first of the `kept` sentences of `going` that are the
    // same nodes as those of `coming` (a copy of them) in `coming`'s
    // place, and the copies in theirs; how many it swapped.
    static int keepSentencesLive(WCmlBodyElement *going, WCmlBodyElement *coming, int kept);
    // The identifiers of the node and those under it but its first
    // `keptChildren` children's.
    static void collectScopedIds(const WCmlNode *node, int keptChildren, QList<QUuid> &ids);

    void mergeDocument(WCml *newDocument, bool ignorePreferred, int paragraph, int sentence);
    // Puts `taken` in place of the document held without comparing them,
    // as a load does: trackers learn that every paragraph went and the new
    // ones came, and the nodes inside them are walked when first asked for.
    void takeWhole(WCml *taken);
    void applyDeltas();
    // Enters the node and those under it in the table at `path`. With
    // `removedParagraphs`, counts in `tookOver` the nodes whose entry was
    // one of a node of those paragraphs. The node's first
    // `skippedChildren` children and theirs are left as the table has them.
    void updateNodeInfo(const WCmlNode *node, QList<int> &path,
                        const QList<const WCmlNode *> *removedParagraphs = nullptr, int *tookOver = nullptr,
                        int skippedChildren = 0);
    // The table's entry with the paragraph's place of now in its path.
    NodeInfo currentInfo(const QUuid &id) const { return infoOf(currentEntry(id)); }
    // With `walk` false, a node the table does not hold is taken to be in
    // no paragraph left unwalked either: the caller knows its paragraph
    // was walked (a node of the part a change was limited to).
    Entry currentEntry(const QUuid &id, bool walk = true) const;
    // The first two steps of the entry's path as they are now: its
    // paragraph's place from that paragraph's entry while paragraphs moved,
    // its sentence's from that sentence's entry where sentences moved (-1
    // for a step the path does not have).
    void placeOf(const Entry &entry, int &paragraph, int &sentence) const;
    // Every entry's path as it is now (before the table is copied whole).
    void settlePaths();
    // Paragraphs a replacement moved: those from `from` on, as they were
    // numbered then, moved by `by`.
    struct ParagraphShift
    {
        int from = 0;
        int by = 0;
    };
    // The moves of paragraphs made since every paragraph's entry last took
    // them in: a paragraph's entry holds its place as of the moves it has
    // seen and takes the later ones in when it is read (settleParagraph),
    // so a replacement does not visit the entry of every paragraph after
    // it. m_shiftsBefore counts the moves before the first of them.
    QList<ParagraphShift> m_paragraphShifts;
    quint32 m_shiftsBefore = 0;
    quint32 shiftCount() const { return m_shiftsBefore + quint32(m_paragraphShifts.size()); }
    // A paragraph's entry with its place of now (any other entry is left
    // as it is).
    void settleParagraph(Entry &entry) const;
    // Every paragraph's entry brought up to now, and the moves forgotten.
    void settleParagraphs();
    // An entry just given its path: a paragraph's has seen every move so far.
    void markPlaced(Entry &entry) const
    {
        if (entry.depth() == 1)
            entry.setShiftsSeen(shiftCount());
    }
    void rebuildNodeInfo();
    // The table as a load leaves it: the document's and its paragraphs'
    // own entries, the nodes inside each paragraph walked when one of them
    // is first asked for (see m_unwalked).
    void rebuildNodeInfoLater();
    // The table's entry of a node, walking the paragraphs not yet walked
    // (in order, until one holds it) when it may be in one, and `walk`;
    // null when the document has no such node.
    const Entry *findInfo(const QUuid &id, bool walk = true) const;
    void walkParagraph(int position) const;
    void walkAll() const;
    bool mayBeUnwalked(const QUuid &id) const;
    void refresh(const QUuid &id);
    void forgetSubtree(const WCmlNode *node);
    // childrenOnce: the records are whole paragraphs of a document taken
    // as it is, and the paragraphs after them are brought up to date in one
    // pass at the end instead of once for each record.
    void emitSignals(bool childrenOnce = false);
    void fixIndex(WCmlParserIndex *index, const QList<int> &path);
    void fixIndices(const QUuid &id, const QList<int> &path);
    void fixFollowingChildren(const ChangeRecord &record);
    QList<WCmlParserIndex *> trackedIndexesOf(const QUuid &id) const;
    // The live node of the part being merged (the document without one).
    WCmlNode *scopeNode() const;
    bool stillTracked(WCmlParserIndex *index, const QUuid &id) const;
    // The trackers of a node that went which no one hears removed() from
    // let it and this parser go at once, told nothing (the words of a
    // range over pages, by the thousand, in every region that showed
    // them): true when none is left to tell.
    bool forgetQuietTrackers(const QUuid &id);
    // Brings every index tracking the record's node up to date and, while it
    // is still tracked, tells it of the change through notify.
    void notifyTrackers(const ChangeRecord &record,
                        const std::function<void(WCmlParserIndex *, const WCmlParserIndex &)> &notify);
    bool insertIntoContainer(WCmlNode *container, CmlElementType type, const WCmlNode *node, int position,
                             const QUuid &newId);

    WTreeDiffGenerator m_generator;
    QHash<QUuid, Entry> m_previousNodeInfo;
    mutable QHash<QUuid, Entry> m_nodeInfo;
    WCmlSharedValues m_sharedValues;
    // After a load, the paragraphs whose inner nodes are not in the table
    // yet: a long document opens without an entry for each of its hundred
    // thousand words, and a paragraph is walked when a node of it is first
    // asked for or a change reaches it. m_unwalkedIds is a filter of the
    // identifiers they hold (a bit set by three parts of each random
    // identifier), so that asking for a node the document does not hold
    // (an index of a word gone) walks nothing.
    mutable QSet<const WCmlNode *> m_unwalked;
    mutable QList<quint64> m_unwalkedIds;
    // The nodes a replacement of many took out that no index tracks: their
    // entries stay in the table (a look-up each in a table of every word
    // of the document, thousands for a range of a few pages) until the next
    // turn of the event loop, or until a use of the table that could meet
    // them: a look-up of one of their identifiers (m_goneIds, a filter like
    // m_unwalkedIds, tells most others at once), or any change or walk of
    // the table. Only their identifiers and addresses are read then: the
    // nodes may be gone.
    mutable QList<GoneNode> m_goneLater;
    mutable QList<quint64> m_goneIds;
    mutable bool m_sweepPosted = false;
    void leaveGoneEntriesForLater(QList<GoneNode> &&gone);
    bool isGoneLater(const QUuid &id) const;
    void sweepGoneEntries() const;
    WCml *m_document = nullptr;
    WCml *m_oldDocument = nullptr;
    bool m_merging = false;
    bool m_loading = false;
    QSet<WCmlParserIndex *> m_liveIndexes;
    QMultiHash<QUuid, WCmlParserIndex *> m_indexesByNode;
    QList<ChangeRecord> m_removedRecords;
    QList<ChangeRecord> m_insertedRecords;
    QList<ChangeRecord> m_modifiedRecords;
    // The part of the document a merge is limited to (paragraph, then
    // sentence; empty for the whole document), and the identifiers of its
    // nodes before and after the merge.
    QList<int> m_scope;
    QList<QUuid> m_scopeIds;
    quint64 m_changes = 0;
    ParagraphReplacement m_replacement;
    SentenceMerge m_sentenceMerge;
    ParagraphEdit m_paragraphEdit;
    quint64 m_moves = 0;
    quint64 m_completionRound = 0;
    // Entries whose path's first step may be behind (see NodeInfo).
    bool m_unsettled = false;
    // The paragraphs whose sentences moved along since their nodes were
    // last walked: the second step of the path of a node inside one of
    // their sentences may be behind, the sentence's own entry never is.
    QSet<const WCmlNode *> m_shiftedSentences;
    // While paragraphs are replaced: only the indexes of the nodes that
    // went or came are visited (m_scopeIds), the others find their paths
    // when asked, unless an index is watched for every change of its path.
    bool m_replacing = false;
    int m_indexWatchers = 0;
    // What keepParagraphs() keeps, once the change came (or was copied).
    void copyKeptParagraphs();
    QList<WCmlBodyElement *> m_kept;
    QPair<int, int> m_keptStandIns{0, 0};
    int m_keepFirst = -1;
    int m_keepCount = 0;
    bool m_keeping = false;
};

#endif
