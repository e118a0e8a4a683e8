#include "WCmlParser.h"

#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlGarbageDump.h"
#include "WCmlNode.h"

#include <utility>

// Paragraphs put in place of others: a Return, a join, a range deleted, a
// paste into a paragraph and the undo of any of them.

namespace {
// The document's own sentences a replacement puts in place of the
// stand-ins of its fresh paragraphs: while it runs, each is in the
// paragraph that goes and in the one that comes.
struct OwnSentences
{
    struct Place
    {
        WCmlCP *going = nullptr;
        WCmlCP *coming = nullptr;
        int at = -1;
        int comingAt = -1;
        WCmlCS *own = nullptr;
        WCmlCS *standIn = nullptr;
    };
    QList<Place> places;
    int lead = 0;
    int tail = 0;

    // The stand-ins go back, for fresh paragraphs deleted unused.
    void undo()
    {
        for (const Place &place : std::as_const(places)) {
            place.coming->sentences().takePointerAt(place.comingAt);
            place.coming->sentences().insertPointer(place.comingAt, place.standIn);
            place.own->setParentNode(place.going);
        }
        places.clear();
    }
    // The paragraphs that go hold the stand-ins; the sentences are the
    // fresh paragraphs' alone.
    void settle()
    {
        for (const Place &place : std::as_const(places)) {
            place.going->sentences().takePointerAt(place.at);
            place.going->sentences().insertPointer(place.at, place.standIn);
            place.own->setParentNode(place.coming);
        }
    }
};

OwnSentences takeOwnSentences(WCmlBodyElementList &body, int first, int count, const QList<WCmlBodyElement *> &fresh,
                              int keptSentences, bool keepOwnSentences, int lead, int tail)
{
    OwnSentences taken;
    if ((lead <= 0 && tail <= 0) || count < 1 || fresh.isEmpty())
        return taken;
    auto *goingFirst = dynamic_cast<WCmlCP *>(body.at(first));
    auto *goingLast = dynamic_cast<WCmlCP *>(body.at(first + count - 1));
    auto *comingFirst = dynamic_cast<WCmlCP *>(fresh.first());
    auto *comingLast = dynamic_cast<WCmlCP *>(fresh.last());
    lead = qMax(0, lead);
    tail = qMax(0, tail);
    // Only sentences the document holds under identifiers, at places the
    // fresh paragraphs have, and a lead among those kept as they were.
    bool fits = goingFirst && goingLast && comingFirst && comingLast && lead <= keptSentences
                && (tail == 0 || keepOwnSentences) && lead <= goingFirst->sentences().size()
                && lead <= comingFirst->sentences().size() && tail <= goingLast->sentences().size()
                && tail <= comingLast->sentences().size()
                && (goingFirst != goingLast || lead + tail <= goingFirst->sentences().size())
                && (comingFirst != comingLast || lead + tail <= comingFirst->sentences().size());
    for (int s = 0; fits && s < lead; ++s)
        fits = !goingFirst->sentences().pointerAt(s)->nodeUuid().isNull();
    for (int s = 0; fits && s < tail; ++s)
        fits = !goingLast->sentences().pointerAt(goingLast->sentences().size() - 1 - s)->nodeUuid().isNull();
    const auto place = [&](WCmlCP *going, int at, WCmlCP *coming, int comingAt) {
        OwnSentences::Place p{going, coming, at, comingAt, going->sentences().pointerAt(at), nullptr};
        p.standIn = coming->sentences().takePointerAt(comingAt);
        if (fits) {
            coming->sentences().insertPointer(comingAt, p.own);
            taken.places.append(p);
        } else {
            // The sentence copied into the place after all.
            const WCmlNode::CopyWithoutHashes bare;
            coming->sentences().insertPointer(comingAt, new WCmlCS(*p.own));
            delete p.standIn;
        }
    };
    if (!goingFirst || !goingLast || !comingFirst || !comingLast)
        return taken;
    for (int s = 0; s < lead && s < goingFirst->sentences().size() && s < comingFirst->sentences().size(); ++s)
        place(goingFirst, s, comingFirst, s);
    for (int s = 1; s <= tail && s <= goingLast->sentences().size() && s <= comingLast->sentences().size(); ++s)
        place(goingLast, goingLast->sentences().size() - s, comingLast, comingLast->sentences().size() - s);
    if (fits) {
        taken.lead = lead;
        taken.tail = tail;
    }
    return taken;
}
} // namespace

bool WCmlParser::replaceParagraphs(int first, int count, const QList<WCmlBodyElement *> &fresh, int keptSentences,
                                   bool keepOwnSentences, int ownLead, int ownTail)
{
    const WCmlGarbageDump::Scope freeReplacedNodes;
    sweepGoneEntries();
    if (!m_document || m_merging || first < 0 || count < 0 || first + count > m_document->body().elements().size()
        || (count == 0 && fresh.isEmpty())) {
        qDeleteAll(fresh);
        return false;
    }
    for (WCmlBodyElement *element : fresh)
        element->regenIds(false);
    OwnSentences own = takeOwnSentences(m_document->body().elements(), first, count, fresh, keptSentences,
                                        keepOwnSentences, ownLead, ownTail);
    try {
        replacingParagraphs(first, count, fresh);
    } catch (...) {
        own.undo();
        qDeleteAll(fresh);
        throw;
    }
    m_merging = true;
    m_generator.clear();
    m_scope.clear();
    m_scopeIds.clear();
    WCmlBodyElementList &body = m_document->body().elements();
    const WExplicitUuid root(m_document->nodeUuid());
    const QList<int> rootPath = m_nodeInfo.value(root.uuid()).path();
    // The first paragraph that comes begins with as many sentences of the
    // first that goes, the same nodes at the same paths (the caller's word,
    // which the regions that follow the change take too): their trackers
    // have nothing to learn, and only the others' are visited.
    const int kept = count > 0 && !fresh.isEmpty() ? qMax(0, keptSentences) : 0;
    for (int i = first; i < first + count; ++i)
        walkParagraph(i);
    // The sentences kept stay the document's own nodes: the first fresh
    // paragraph takes them from the paragraph that goes, which takes the
    // fresh copies of them in their place (the same words, for whoever
    // keeps it). Their entries name the nodes they named, at the paths
    // they had, and nothing of them is walked or looked up.
    const int swapped = kept > 0 ? keepSentencesLive(body.at(first), fresh.first(), kept) : 0;
    // Those sentences' nodes take their places from the sentences' entries
    // in the paragraph that comes as they did in the one that goes.
    if (swapped > 0 && m_shiftedSentences.contains(body.at(first)))
        m_shiftedSentences.insert(fresh.first());
    for (int i = first; i < first + count && !m_shiftedSentences.isEmpty(); ++i)
        m_shiftedSentences.remove(body.at(i));
    // So do the sentences that move whole, unchanged, to another place of
    // the fresh paragraphs (a Return's second half, the second paragraph
    // of a join): only their own entries take their new places, and the
    // nodes inside them take theirs from there.
    QSet<const WCmlNode *> leftOut;
    if (const auto *cp = swapped > 0 ? dynamic_cast<const WCmlCP *>(body.at(first)) : nullptr)
        for (int s = 0; s < swapped; ++s)
            leftOut.insert(cp->sentences().pointerAt(s));
    QSet<const WCmlNode *> movedLive;
    // The document's own sentences the fresh paragraphs took stay as they
    // are: the lead among those kept, the tail moved whole.
    for (const OwnSentences::Place &place : std::as_const(own.places)) {
        leftOut.insert(place.own);
        if (place.going != body.at(first) || place.at >= swapped)
            movedLive.insert(place.own);
    }
    if (keepOwnSentences)
        moveSentencesLive(body.pointers().mid(first, count), fresh, swapped, leftOut, movedLive);
    // The nodes that go, for their trackers. Their nodes are deleted only
    // once this is over, so their entries are told from those of the nodes
    // that come with the same identifiers by the node they name.
    QList<GoneNode> gone;
    for (int i = first; i < first + count; ++i)
        collectNodes(body.at(i), i, i == first ? kept : 0, gone, leftOut);
    // The paragraphs kept for the caller (keepParagraphs) are handed over
    // as they were, not deleted; any other replacement copies them first.
    QList<const WCmlNode *> removedParagraphs;
    for (int i = first; i < first + count; ++i)
        removedParagraphs.append(body.at(i));
    const bool handOver = m_keeping && first == m_keepFirst && count == m_keepCount;
    if (!handOver)
        copyKeptParagraphs();
    m_keeping = false;
    own.settle();
    if (handOver)
        m_keptStandIns = {own.lead, own.tail};
    for (int i = first + count - 1; i >= first; --i) {
        if (handOver)
            m_kept.prepend(body.takeAt(i));
        else
            cmlDeleteLater(body.takeAt(i));
        m_removedRecords.append(ChangeRecord{root, rootPath, i});
    }
    for (int k = 0; k < fresh.size(); ++k) {
        body.insert(first + k, fresh.at(k));
        m_insertedRecords.append(ChangeRecord{root, rootPath, first + k});
    }
    // The fresh paragraphs are walked; the ones after them only move:
    // their entries take the move in when they are next read (see
    // m_paragraphShifts), and the nodes inside them take their paragraph's
    // new place from there (see NodeInfo). Each node that comes in place of
    // one that went (the same identifier) takes its entry over and is
    // counted.
    if (fresh.size() != count)
        m_paragraphShifts.append(ParagraphShift{first + count, int(fresh.size()) - count});
    int tookOver = 0;
    for (int k = 0; k < fresh.size(); ++k) {
        QList<int> path = rootPath;
        path.append(first + k);
        if (movedLive.isEmpty()) {
            updateNodeInfo(fresh.at(k), path, &removedParagraphs, &tookOver, k == 0 ? swapped : 0);
            continue;
        }
        const QList<const WCmlNode *> sentences = fresh.at(k)->childNodes();
        updateNodeInfo(fresh.at(k), path, &removedParagraphs, &tookOver, int(sentences.size()));
        bool moved = false;
        path.append(0);
        for (int s = k == 0 ? swapped : 0; s < sentences.size(); ++s) {
            path.last() = s;
            if (movedLive.contains(sentences.at(s))) {
                const auto own = m_nodeInfo.find(sentences.at(s)->nodeUuid());
                if (own != m_nodeInfo.end() && own->node == sentences.at(s)) {
                    own->setPath(path);
                    moved = true;
                    continue;
                }
            }
            updateNodeInfo(sentences.at(s), path, &removedParagraphs, &tookOver);
        }
        if (moved) {
            m_shiftedSentences.insert(fresh.at(k));
            m_unsettled = true;
        }
    }
    // A node that went with no node coming under its identifier leaves the
    // table; where it was is kept for its trackers. (A node that came in
    // its place took its entry over: one look-up each instead of a copy,
    // a removal and an insertion. When every one did, none is looked for.)
    // Only a tracked node's old entry is read again (by its trackers, as
    // the signals go out): a range of whole paragraphs takes out thousands
    // of nodes no index follows, whose entries simply go.
    m_previousNodeInfo.clear();
    QList<QUuid> removed;
    // Of many nodes gone (a range over pages), the entries of those no
    // index tracks go at the next turn (see m_goneLater), but where a node
    // that came took the entry over: the identifiers of those that came
    // (all but the sentences the document kept) tell which.
    constexpr qsizetype kManyGone = 256;
    const bool later = gone.size() >= kManyGone && tookOver < gone.size();
    QSet<QUuid> came;
    if (later && tookOver > 0) {
        QList<GoneNode> coming;
        for (const WCmlBodyElement *element : fresh)
            collectNodes(element, 0, 0, coming, leftOut);
        for (const GoneNode &node : std::as_const(coming))
            came.insert(node.id);
    }
    QList<GoneNode> goneLater;
    for (const GoneNode &node : std::as_const(gone)) {
        if (tookOver == gone.size())
            break;
        // Its trackers are told where it was as the signals go out, but
        // for those no one hears that from: they let it go now. (One that
        // came under its identifier took its entry and trackers over.)
        const bool tracked = m_indexesByNode.contains(node.id);
        if (later && !came.contains(node.id)) {
            if (!tracked || forgetQuietTrackers(node.id)) {
                goneLater.append(node);
                continue;
            }
        } else if (later && !tracked) {
            continue;
        }
        const auto it = m_nodeInfo.find(node.id);
        if (it == m_nodeInfo.end() || it->node != node.node)
            continue;
        if (!tracked || (!later && forgetQuietTrackers(node.id))) {
            m_nodeInfo.erase(it);
            continue;
        }
        Entry entry = std::move(*it);
        m_nodeInfo.erase(it);
        if (entry.hasPath())
            entry.setStep(0, node.paragraph);
        if (entry.depth() > 2 && node.sentence >= 0)
            entry.setStep(1, node.sentence);
        m_previousNodeInfo.insert(node.id, std::move(entry));
        removed.append(node.id);
    }
    if (later)
        leaveGoneEntriesForLater(std::move(goneLater));
    // Sentences the paragraph put in place of its own one took over whole
    // at other places move like the paragraphs after a change.
    const bool sentencesMoved = fresh.size() == count && !movedLive.isEmpty();
    if ((fresh.size() != count || sentencesMoved) && m_indexWatchers <= 0) {
        // Paragraphs moved: an index whose node stays looks its path up
        // when it is next read (moveCount), as those after the change do,
        // and none hears of its moves; only those whose nodes went are
        // told (a Return early in a long paragraph moves most of its
        // words to the new one).
        m_scopeIds = std::move(removed);
    } else {
        for (const GoneNode &node : std::as_const(gone))
            if (node.scoped)
                m_scopeIds.append(node.id);
        for (int k = 0; k < fresh.size(); ++k)
            collectScopedIds(fresh.at(k), k == 0 ? kept : 0, m_scopeIds);
    }
    if (fresh.size() != count) {
        // Reading an entry takes in at most a few dozen moves: past that
        // every paragraph's entry takes them in at once.
        constexpr qsizetype kShiftsKept = 64;
        if (m_paragraphShifts.size() >= kShiftsKept)
            settleParagraphs();
        m_unsettled = true;
        ++m_moves;
    } else if (sentencesMoved && m_indexWatchers <= 0) {
        ++m_moves;
    }
    // Known as this change while its signals go out (emitSignals counts it).
    m_replacement = ParagraphReplacement{m_changes + 1, first, count, int(fresh.size()), kept, own.tail};
    m_replacing = true;
    emitSignals();
    m_replacing = false;
    m_scopeIds.clear();
    m_merging = false;
    return true;
}

void WCmlParser::settleParagraph(Entry &entry) const
{
    const quint32 now = shiftCount();
    if (entry.depth() != 1 || entry.shiftsSeen() == now)
        return;
    int place = entry.step(0);
    const quint32 seen = entry.shiftsSeen();
    if (seen >= m_shiftsBefore && seen < now) {
        for (qsizetype i = seen - m_shiftsBefore; i < m_paragraphShifts.size(); ++i)
            if (place >= m_paragraphShifts.at(i).from)
                place += m_paragraphShifts.at(i).by;
    }
    // The place is the paragraph's in the body: an entry that did not see
    // the moves it missed (none should) finds it there.
    if (m_document && m_document->hasBody()) {
        const WCmlBodyElementList &body = m_document->body().elements();
        const auto holds = [&](int at) {
            return at >= 0 && at < body.size() && static_cast<const WCmlNode *>(body.at(at)) == entry.node;
        };
        for (int at = 0; !holds(place) && at < body.size(); ++at)
            if (holds(at))
                place = at;
    }
    entry.setStep(0, place);
    entry.setShiftsSeen(now);
}

void WCmlParser::settleParagraphs()
{
    if (m_paragraphShifts.isEmpty())
        return;
    if (m_document && m_document->hasBody()) {
        const WCmlBodyElementList &body = m_document->body().elements();
        const quint32 now = shiftCount();
        for (int i = 0; i < body.size(); ++i) {
            const QUuid id = body.at(i)->nodeUuid();
            if (id.isNull())
                continue;
            const auto it = m_nodeInfo.find(id);
            if (it == m_nodeInfo.end() || it->node != static_cast<const WCmlNode *>(body.at(i)) || it->depth() != 1)
                continue;
            it->setStep(0, i);
            it->setShiftsSeen(now);
        }
    }
    // (An entry of no paragraph of the body is none of the table's.)
    m_shiftsBefore = shiftCount();
    m_paragraphShifts.clear();
}

void WCmlParser::collectNodes(const WCmlNode *node, int paragraph, int keptChildren, QList<GoneNode> &nodes,
                              const QSet<const WCmlNode *> &leftOut, bool scoped, int sentence)
{
    // The children of each depth are read into one list kept for that
    // depth: a range of a few pages takes thousands of nodes, and a list
    // made for each node's children cost more than the walk itself.
    QList<WCmlNodeListConstReference> lists;
    const auto collect = [&](const auto &self, const WCmlNode *at, int depth, int kept, bool inScope,
                             int inSentence) -> void {
        if (!at->nodeUuid().isNull())
            nodes.append(GoneNode{at, at->nodeUuid(), paragraph, inSentence, inScope});
        if (lists.size() <= depth)
            lists.resize(depth + 1);
        at->getChildNodes(lists[depth]);
        // A paragraph's children are its sentences; the nodes under them
        // are in the sentence they are in. (The list is read by place: the
        // walk below its children fills the lists of the depths below.)
        for (qsizetype i = 0; i < lists.at(depth).size(); ++i) {
            const WCmlNode *child = lists.at(depth).at(i);
            if (inSentence < 0 && !leftOut.isEmpty() && leftOut.contains(child))
                continue;
            self(self, child, depth + 1, 0, inScope && i >= kept, inSentence >= 0 ? inSentence : int(i));
        }
    };
    collect(collect, node, 0, keptChildren, scoped, sentence);
}

int WCmlParser::keepSentencesLive(WCmlBodyElement *going, WCmlBodyElement *coming, int kept)
{
    auto *was = dynamic_cast<WCmlCP *>(going);
    auto *now = dynamic_cast<WCmlCP *>(coming);
    if (!was || !now)
        return 0;
    WCmlChildObjectList<WCmlCS> &live = was->sentences();
    WCmlChildObjectList<WCmlCS> &copies = now->sentences();
    const int n = qMin(kept, qMin(live.size(), copies.size()));
    int s = 0;
    // Only a sentence that is its copy's node by identifier and size: any
    // other is left to the walk, as a sentence changed would be.
    while (s < n && !live.pointerAt(s)->nodeUuid().isNull()
           && live.pointerAt(s)->nodeUuid() == copies.pointerAt(s)->nodeUuid()
           && live.pointerAt(s)->elements().size() == copies.pointerAt(s)->elements().size())
        ++s;
    for (int i = 0; i < s; ++i) {
        WCmlCS *original = live.takePointerAt(i);
        WCmlCS *copy = copies.takePointerAt(i);
        live.insertPointer(i, copy);
        copies.insertPointer(i, original);
    }
    return s;
}

void WCmlParser::moveSentencesLive(const QList<WCmlBodyElement *> &going, const QList<WCmlBodyElement *> &coming,
                                   int kept, QSet<const WCmlNode *> &copies, QSet<const WCmlNode *> &live)
{
    struct Place
    {
        WCmlCP *paragraph = nullptr;
        int sentence = -1;
    };
    QHash<QUuid, Place> originals;
    for (WCmlBodyElement *element : going)
        if (auto *cp = dynamic_cast<WCmlCP *>(element))
            for (int s = 0; s < cp->sentences().size(); ++s) {
                const WCmlCS *sentence = cp->sentences().pointerAt(s);
                if (!sentence->nodeUuid().isNull() && !copies.contains(sentence))
                    originals.insert(sentence->nodeUuid(), Place{cp, s});
            }
    if (originals.isEmpty())
        return;
    for (int k = 0; k < coming.size(); ++k) {
        auto *now = dynamic_cast<WCmlCP *>(coming.at(k));
        for (int s = k == 0 ? kept : 0; now && s < now->sentences().size(); ++s) {
            WCmlCS *copy = now->sentences().pointerAt(s);
            const auto it = copy->nodeUuid().isNull() ? originals.end() : originals.find(copy->nodeUuid());
            if (it == originals.end())
                continue;
            WCmlCS *original = it->paragraph->sentences().pointerAt(it->sentence);
            // Only a sentence equal to its copy, word for word: one the
            // change made anew under the same identifier is walked.
            if (*original == *copy) {
                it->paragraph->sentences().takePointerAt(it->sentence);
                it->paragraph->sentences().insertPointer(it->sentence, copy);
                now->sentences().takePointerAt(s);
                now->sentences().insertPointer(s, original);
                copies.insert(copy);
                live.insert(original);
            }
            originals.erase(it);
        }
    }
}

void WCmlParser::collectScopedIds(const WCmlNode *node, int keptChildren, QList<QUuid> &ids)
{
    if (!node->nodeUuid().isNull())
        ids.append(node->nodeUuid());
    const QList<const WCmlNode *> children = node->childNodes();
    for (int i = qMax(0, keptChildren); i < children.size(); ++i)
        collectScopedIds(children.at(i), 0, ids);
}

void WCmlParser::keepParagraphs(int first, int count)
{
    qDeleteAll(std::exchange(m_kept, {}));
    m_keptStandIns = {0, 0};
    m_keeping = m_document && first >= 0 && count > 0 && first + count <= m_document->body().elements().size();
    m_keepFirst = m_keeping ? first : -1;
    m_keepCount = m_keeping ? count : 0;
}

void WCmlParser::copyKeptParagraphs()
{
    if (!m_keeping)
        return;
    m_keeping = false;
    // Kept aside, compared with nothing: without the hashes.
    const WCmlNode::CopyWithoutHashes bare;
    const WCmlBodyElementList &body = m_document->body().elements();
    for (int i = m_keepFirst; i < m_keepFirst + m_keepCount; ++i)
        m_kept.append(cmlCopyBodyElement(*body.at(i)));
}

QList<WCmlBodyElement *> WCmlParser::takeKeptParagraphs()
{
    copyKeptParagraphs();
    m_keepFirst = -1;
    m_keepCount = 0;
    m_keptStandIns = {0, 0};
    return std::exchange(m_kept, {});
}

bool WCmlParser::holdsNoWords(const WCml &document)
{
    for (const WCmlBodyElement *element : document.body().elements()) {
        const auto *cp = dynamic_cast<const WCmlCP *>(element);
        if (!cp)
            return false;
        for (const WCmlCS *sentence : cp->sentences())
            for (const WCmlContentElement *e : sentence->elements()) {
                const auto *word = dynamic_cast<const WCmlCMap *>(e);
                if (!word || !word->text().isEmpty() || !word->childNodes().isEmpty())
                    return false;
            }
    }
    return true;
}

bool WCmlParser::takesWholeDocument(const WCml &incoming) const
{
    return m_document && (holdsNoWords(*m_document) || holdsNoWords(incoming));
}

void WCmlParser::takingWholeDocument(const WCml &taken)
{
    Q_UNUSED(taken);
}
