#include "WCmlParser.h"

#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlCAlt.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlGarbageDump.h"
#include "WCmlHR.h"
#include "WCmlHead.h"
#include "WCmlLink.h"
#include "WCmlNodeIdsSeen.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <optional>
#include <typeinfo>
#include <utility>

#include <QVarLengthArray>

WCmlParser::const_iterator &WCmlParser::const_iterator::operator++()
{
    if (m_parser)
        m_parser->incrementIndex(m_index, 1);
    return *this;
}

WCmlParser::const_iterator WCmlParser::const_iterator::childBegin() const
{
    return m_parser ? const_iterator(m_parser->begin(m_index)) : const_iterator();
}

WCmlParser::const_iterator WCmlParser::const_iterator::childEnd() const
{
    return m_parser ? const_iterator(m_parser->end(m_index)) : const_iterator();
}

WCmlParser::iterator WCmlParser::iterator::childBegin() const
{
    return m_parser ? m_parser->begin(m_index) : iterator();
}

WCmlParser::iterator WCmlParser::iterator::childEnd() const
{
    return m_parser ? m_parser->end(m_index) : iterator();
}

WCmlParser::WCmlParser(QObject *parent)
    : QObject(parent), m_document(new WCml)
{
    m_document->regenIds(false);
    rebuildNodeInfo();
}

WCmlParser::WCmlParser(const WCml &cml, QObject *parent)
    : QObject(parent), m_document(new WCml(cml))
{
    m_document->regenIds(false);
    rebuildNodeInfo();
}

WCmlParser::~WCmlParser()
{
    const WCmlGarbageDump::Scope freeReplacedNodes;
    const QSet<WCmlParserIndex *> live = m_liveIndexes;
    for (WCmlParserIndex *index : live)
        index->setParser(nullptr);
    m_liveIndexes.clear();
    m_indexesByNode.clear();
    qDeleteAll(m_kept);
    cmlDeleteLater(m_document);
    cmlDeleteLater(m_oldDocument);
}

WCmlParser::CmlElementType WCmlParser::classify(const WCmlNode *node)
{
    if (!node) return NoType;
    if (dynamic_cast<const WCmlCMap *>(node)) return WordType;
    if (dynamic_cast<const WCmlCAlt *>(node)) return AlternativeType;
    if (dynamic_cast<const WCmlAltList *>(node)) return AltListType;
    if (dynamic_cast<const WCmlCS *>(node)) return SentenceType;
    if (dynamic_cast<const WCmlCP *>(node)) return ParagraphType;
    if (dynamic_cast<const WCml *>(node)) return CmlType;
    if (dynamic_cast<const WCmlHR *>(node)) return RuleType;
    if (dynamic_cast<const WCmlLink *>(node)) return LinkType;
    return NoType;
}

WCmlParser::Entry::Entry(const Entry &other) : node(other.node), m_type(other.m_type)
{
    copySteps(other);
}

WCmlParser::Entry::Entry(Entry &&other) noexcept : node(other.node), m_type(other.m_type)
{
    takeSteps(other);
}

WCmlParser::Entry &WCmlParser::Entry::operator=(const Entry &other)
{
    if (this == &other)
        return *this;
    node = other.node;
    m_type = other.m_type;
    release();
    copySteps(other);
    return *this;
}

WCmlParser::Entry &WCmlParser::Entry::operator=(Entry &&other) noexcept
{
    if (this == &other)
        return *this;
    node = other.node;
    m_type = other.m_type;
    release();
    takeSteps(other);
    return *this;
}

WCmlParser::Entry::~Entry()
{
    release();
}

void WCmlParser::Entry::release()
{
    if (isLong())
        delete[] longSteps();
    m_depth = 0;
}

void WCmlParser::Entry::copySteps(const Entry &other)
{
    m_depth = other.m_depth;
    if (isLong()) {
        int *steps = new int[m_depth];
        std::copy(other.longSteps(), other.longSteps() + m_depth, steps);
        setLongSteps(steps);
    } else {
        // All of the room: a paragraph's entry keeps its count of moves there.
        std::copy(other.m_inline, other.m_inline + kInlineSteps, m_inline);
    }
}

void WCmlParser::Entry::takeSteps(Entry &other)
{
    m_depth = other.m_depth;
    if (other.isLong())
        setLongSteps(other.longSteps());
    else
        std::copy(other.m_inline, other.m_inline + kInlineSteps, m_inline);
    other.m_depth = 0;
}

void WCmlParser::Entry::setPath(const QList<int> &path)
{
    // 48 bytes with its key in the table.
    static_assert(sizeof(Entry) == 32);
    release();
    // (No reader nests that deep; a longer path is cut, never overrun.)
    m_depth = quint16(qMin<qsizetype>(path.size(), 0xFFFF));
    if (isLong())
        setLongSteps(new int[m_depth]);
    std::copy(path.cbegin(), path.cbegin() + m_depth, steps());
}

const WCmlNode *WCmlParser::Entry::paragraph() const
{
    // The node's path leads through its ancestors, one step each.
    const WCmlNode *at = m_depth > 1 ? node : nullptr;
    for (int up = m_depth - 1; at && up > 0; --up)
        at = at->parentNode();
    return at;
}

WCmlParser::NodeInfo WCmlParser::infoOf(const Entry &entry) const
{
    NodeInfo info;
    info.type = entry.type();
    info.node = entry.node;
    // The paragraphs' parent is the document (their own parent node is its
    // body, which no path names); the nodes inside them have theirs.
    if (entry.depth() == 1)
        info.parentId = WExplicitUuid(m_document ? m_document->nodeUuid() : QUuid());
    else if (entry.depth() > 1 && entry.node && entry.node->parentNode())
        info.parentId = WExplicitUuid(entry.node->parentNode()->nodeUuid());
    info.path = entry.path();
    if (const WCmlNode *paragraph = entry.paragraph())
        info.paragraphId = paragraph->nodeUuid();
    return info;
}

void WCmlParser::updateNodeInfo(const WCmlNode *node, QList<int> &path,
                                const QList<const WCmlNode *> *removedParagraphs, int *tookOver,
                                int skippedChildren)
{
    if (!m_goneLater.isEmpty())
        sweepGoneEntries();
    const QUuid id = node->nodeUuid();
    if (!id.isNull()) {
        Entry &entry = m_nodeInfo[id];
        if (removedParagraphs && entry.node && entry.node->nodeUuid() == id) {
            const WCmlNode *holder = entry.depth() == 1 ? entry.node : entry.paragraph();
            if (holder && removedParagraphs->contains(holder))
                ++*tookOver;
        }
        entry.setType(classify(node));
        entry.node = const_cast<WCmlNode *>(node);
        entry.setPath(path);
        markPlaced(entry);
    }
    if (path.size() == 1 && !m_unwalked.isEmpty())
        m_unwalked.remove(node);
    // Walked whole, a paragraph's nodes have their sentences' places.
    if (path.size() == 1 && skippedChildren <= 0 && !m_shiftedSentences.isEmpty())
        m_shiftedSentences.remove(node);
    const QList<const WCmlNode *> children = node->childNodes();
    const int from = qMax(0, skippedChildren);
    if (children.size() <= from)
        return;
    path.append(from);
    for (int i = from; i < children.size(); ++i) {
        updateNodeInfo(children.at(i), path, removedParagraphs, tookOver);
        ++path.last();
    }
    path.removeLast();
}

void WCmlParser::rebuildNodeInfo()
{
    m_goneLater.clear();
    m_goneIds.clear();
    m_nodeInfo.clear();
    m_unwalked.clear();
    m_unwalkedIds.clear();
    m_unsettled = false;
    m_shiftedSentences.clear();
    m_shiftsBefore = shiftCount();
    m_paragraphShifts.clear();
    if (!m_document)
        return;
    QList<int> path;
    updateNodeInfo(m_document, path);
}

namespace {
// Three parts of a random identifier, each as good as a hash of it.
inline std::array<quint32, 3> idBits(const QUuid &id)
{
    return {id.data1, quint32(id.data4[4]) << 24 | quint32(id.data4[5]) << 16 | quint32(id.data4[6]) << 8 | id.data4[7],
            quint32(id.data2) << 16 | quint32(id.data4[2]) << 8 | id.data4[3]};
}

// A filter of about 16 bits for each identifier: one identifier in a few
// hundred asked for and not held walks what is left.
QList<quint64> idFilter(const QList<QUuid> &ids)
{
    qsizetype words = 1;
    while (words * 4 < ids.size())
        words *= 2;
    QList<quint64> filter(words, 0);
    const quint32 mask = quint32(words * 64 - 1);
    for (const QUuid &id : ids)
        for (const quint32 bit : idBits(id))
            filter[(bit & mask) / 64] |= quint64(1) << (bit & 63);
    return filter;
}

// Whether a filter idFilter made may hold the identifier (a filter of no
// words holds none).
bool filterHolds(const QList<quint64> &filter, const QUuid &id)
{
    if (filter.isEmpty())
        return false;
    const quint32 mask = quint32(filter.size() * 64 - 1);
    for (const quint32 bit : idBits(id))
        if (!(filter.at((bit & mask) / 64) & (quint64(1) << (bit & 63))))
            return false;
    return true;
}
} // namespace

void WCmlParser::leaveGoneEntriesForLater(QList<GoneNode> &&gone)
{
    sweepGoneEntries();
    if (gone.isEmpty())
        return;
    QList<QUuid> ids;
    ids.reserve(gone.size());
    for (const GoneNode &node : std::as_const(gone))
        ids.append(node.id);
    m_goneIds = idFilter(ids);
    m_goneLater = std::move(gone);
    if (!m_sweepPosted) {
        m_sweepPosted = true;
        QMetaObject::invokeMethod(this, [this] { sweepGoneEntries(); }, Qt::QueuedConnection);
    }
}

bool WCmlParser::isGoneLater(const QUuid &id) const
{
    if (m_goneLater.isEmpty() || !filterHolds(m_goneIds, id))
        return false;
    // The filter holds it: one identifier in a few thousand asked for is
    // held by it and is none of them. The list is read through (its
    // identifiers lie side by side) rather than swept: a sweep looks each
    // of them up in the table of every node, a few milliseconds for a
    // range over pages, inside the edit that left them.
    for (const GoneNode &node : std::as_const(m_goneLater))
        if (node.id == id)
            return true;
    return false;
}

void WCmlParser::sweepGoneEntries() const
{
    m_sweepPosted = false;
    if (m_goneLater.isEmpty())
        return;
    const QList<GoneNode> gone = std::exchange(m_goneLater, {});
    m_goneIds.clear();
    for (const GoneNode &node : gone) {
        const auto it = m_nodeInfo.find(node.id);
        if (it != m_nodeInfo.end() && it->node == node.node)
            m_nodeInfo.erase(it);
    }
}

void WCmlParser::rebuildNodeInfoLater()
{
    m_goneLater.clear();
    m_goneIds.clear();
    m_nodeInfo.clear();
    m_unwalked.clear();
    m_unwalkedIds.clear();
    m_unsettled = false;
    m_shiftedSentences.clear();
    m_shiftsBefore = shiftCount();
    m_paragraphShifts.clear();
    if (!m_document)
        return;
    const QUuid root = m_document->nodeUuid();
    Entry info;
    info.setType(classify(m_document));
    info.node = m_document;
    if (!root.isNull())
        m_nodeInfo.insert(root, info);
    // The paragraphs' own entries, as a walk makes them.
    const WCmlBodyElementList &body = m_document->body().elements();
    m_nodeInfo.reserve(body.size() + 1);
    for (int i = 0; i < body.size(); ++i) {
        const WCmlBodyElement *paragraph = body.at(i);
        const QUuid id = paragraph->nodeUuid();
        if (!id.isNull()) {
            Entry &entry = m_nodeInfo[id];
            entry.setType(classify(paragraph));
            entry.node = const_cast<WCmlBodyElement *>(paragraph);
            entry.setPath({i});
            markPlaced(entry);
        }
        m_unwalked.insert(paragraph);
    }
}

bool WCmlParser::mayBeUnwalked(const QUuid &id) const
{
    if (m_unwalked.isEmpty())
        return false;
    return m_unwalkedIds.isEmpty() || filterHolds(m_unwalkedIds, id);
}

void WCmlParser::walkParagraph(int position) const
{
    if (!m_document || position < 0 || position >= m_document->body().elements().size())
        return;
    const WCmlBodyElement *paragraph = m_document->body().elements().at(position);
    if (!m_unwalked.contains(paragraph))
        return;
    QList<int> path{position};
    const_cast<WCmlParser *>(this)->updateNodeInfo(paragraph, path);
    m_unwalked.remove(paragraph);
    if (m_unwalked.isEmpty())
        m_unwalkedIds.clear();
}

void WCmlParser::walkAll() const
{
    if (m_unwalked.isEmpty())
        return;
    for (int i = 0; m_document && i < m_document->body().elements().size() && !m_unwalked.isEmpty(); ++i)
        walkParagraph(i);
    m_unwalked.clear();
    m_unwalkedIds.clear();
}

const WCmlParser::Entry *WCmlParser::findInfo(const QUuid &id, bool walk) const
{
    if (isGoneLater(id))
        sweepGoneEntries();
    auto it = m_nodeInfo.constFind(id);
    if (it != m_nodeInfo.constEnd()) {
        if (it->depth() != 1 || it->shiftsSeen() == shiftCount())
            return &*it;
        // A paragraph that moves took in: its place of now, kept in the
        // entry itself (a look-up that detached a table shared with the
        // previous one would leave the entries found before it behind).
        settleParagraph(const_cast<Entry &>(*it));
        return &*it;
    }
    if (!walk || !mayBeUnwalked(id))
        return nullptr;
    for (int i = 0; m_document && i < m_document->body().elements().size() && !m_unwalked.isEmpty(); ++i) {
        if (!m_unwalked.contains(m_document->body().elements().at(i)))
            continue;
        walkParagraph(i);
        it = m_nodeInfo.constFind(id);
        if (it != m_nodeInfo.constEnd())
            return &*it;
    }
    return nullptr;
}

void WCmlParser::placeOf(const Entry &entry, int &paragraph, int &sentence) const
{
    paragraph = entry.depth() > 0 ? entry.step(0) : -1;
    sentence = entry.depth() > 1 ? entry.step(1) : -1;
    const bool shifted = entry.depth() > 2 && !m_shiftedSentences.isEmpty();
    if (entry.depth() < 2 || !(m_unsettled || shifted))
        return;
    // The node's path leads through its ancestors, one step each: its
    // sentence is the one at the second step, its paragraph at the first.
    const WCmlNode *inSentence = nullptr;
    const WCmlNode *at = entry.node;
    for (int up = entry.depth() - 1; at && up > 0; --up) {
        if (up == 1)
            inSentence = at;
        at = at->parentNode();
    }
    if (!at)
        return;
    if (m_unsettled) {
        const Entry *holder = findInfo(at->nodeUuid(), false);
        if (holder && holder->hasPath())
            paragraph = holder->step(0);
    }
    if (shifted && inSentence && m_shiftedSentences.contains(at)) {
        const auto holder = m_nodeInfo.constFind(inSentence->nodeUuid());
        if (holder != m_nodeInfo.constEnd() && holder->node == inSentence && holder->depth() > 1)
            sentence = holder->step(1);
    }
}

WCmlParser::Entry WCmlParser::currentEntry(const QUuid &id, bool walk) const
{
    const Entry *it = findInfo(id, walk);
    if (!it)
        return Entry();
    int paragraph = -1;
    int sentence = -1;
    placeOf(*it, paragraph, sentence);
    const bool paragraphMoved = it->depth() > 0 && paragraph != it->step(0);
    const bool sentenceMoved = it->depth() > 1 && sentence != it->step(1);
    if (!paragraphMoved && !sentenceMoved)
        return *it;
    Entry info = *it;
    info.setStep(0, paragraph);
    if (info.depth() > 1)
        info.setStep(1, sentence);
    return info;
}

bool WCmlParser::holdsNodeAt(const QUuid &id, const QList<int> &path) const
{
    return holdsNodeAt(id, path.constData(), path.size());
}

bool WCmlParser::holdsNodeAt(const QUuid &id, const int *path, qsizetype size) const
{
    const Entry *it = id.isNull() ? nullptr : findInfo(id);
    if (!it || !it->node || it->depth() != size)
        return false;
    for (int i = it->depth() - 1; i > 1; --i)
        if (it->step(i) != path[i])
            return false;
    if (size == 0)
        return true;
    // A node inside a paragraph takes its paragraph's place from that
    // paragraph's entry while paragraphs moved, and its sentence's from
    // that sentence's entry where sentences moved (see currentEntry).
    int paragraph = -1;
    int sentence = -1;
    placeOf(*it, paragraph, sentence);
    return paragraph == path[0] && (size < 2 || sentence == path[1]);
}

void WCmlParser::settlePaths()
{
    sweepGoneEntries();
    if (!m_unsettled && m_shiftedSentences.isEmpty() && m_paragraphShifts.isEmpty())
        return;
    // The paragraphs' own entries first: the nodes inside them take their
    // first steps from those.
    settleParagraphs();
    // Only the first steps of the nodes inside paragraphs change, and those
    // are taken from the paragraphs' and sentences' own entries, whose
    // second steps stay.
    for (auto it = m_nodeInfo.begin(); it != m_nodeInfo.end(); ++it) {
        if (it->depth() < 2)
            continue;
        int paragraph = -1;
        int sentence = -1;
        placeOf(*it, paragraph, sentence);
        it->setStep(0, paragraph);
        it->setStep(1, sentence);
    }
    m_unsettled = false;
    m_shiftedSentences.clear();
}

void WCmlParser::refresh(const QUuid &id)
{
    const Entry info = currentEntry(id);
    if (!info.node)
        return;
    QList<int> path = info.path();
    updateNodeInfo(info.node, path);
}

void WCmlParser::forgetSubtree(const WCmlNode *node)
{
    sweepGoneEntries();
    if (!node)
        return;
    const QUuid id = node->nodeUuid();
    const auto it = m_nodeInfo.find(id);
    if (it != m_nodeInfo.end() && it->node == node)
        m_nodeInfo.erase(it);
    m_unwalked.remove(node);
    for (const WCmlNode *child : node->childNodes())
        forgetSubtree(child);
}

const WCmlNode *WCmlParser::element(const WCmlParserIndex &index) const
{
    const Entry *info = findInfo(index.nodeId());
    return info ? info->node : nullptr;
}

WCmlNode *WCmlParser::element(const WCmlParserIndex &index)
{
    const Entry *info = findInfo(index.nodeId());
    return info ? info->node : nullptr;
}

WCmlParser::CmlElementType WCmlParser::typeOf(const WCmlParserIndex &index) const
{
    const Entry *info = findInfo(index.nodeId());
    return info ? info->type() : NoType;
}

int WCmlParser::childCount(const WCmlParserIndex &index) const
{
    const WCmlNode *node = element(index);
    return node ? int(node->childNodes().size()) : 0;
}

WCmlParserIndex WCmlParser::rootIndex() const
{
    return WCmlParserIndex(this, WExplicitUuid(m_document ? m_document->nodeUuid() : QUuid()), QList<int>(), true);
}

WCmlParserIndex WCmlParser::indexFor(const WCmlParserIndex &index) const
{
    return WCmlParserIndex(this, WExplicitUuid(index.nodeId()), index.numericalIndex(), true);
}

WCmlParserIndex WCmlParser::indexForNodeId(const QUuid &id) const
{
    const Entry info = currentEntry(id);
    if (info.type() == NoType)
        return WCmlParserIndex();
    return WCmlParserIndex(this, WExplicitUuid(id), info.path(), true);
}

WCmlParserIndex WCmlParser::indexOfPath(const QList<int> &path) const
{
    if (!m_document)
        return WCmlParserIndex();
    QUuid id = m_document->nodeUuid();
    for (int step : path) {
        const Entry *it = findInfo(id);
        if (!it || !it->node)
            return WCmlParserIndex();
        // The document's children are its paragraphs, taken straight from
        // its body: listing them all for each word looked up would make a
        // word's cost grow with the document.
        if (it->node == m_document && m_document->hasBody()) {
            const auto &paragraphs = m_document->body().elements();
            if (step < 0 || step >= paragraphs.size())
                return WCmlParserIndex();
            id = paragraphs.at(step)->nodeUuid();
            walkParagraph(step);
            continue;
        }
        // So are a paragraph's sentences and a sentence's elements: a list
        // of them made for each word linked cost more than the look-up.
        if (typeid(*it->node) == typeid(WCmlCP)) {
            const auto &sentences = static_cast<const WCmlCP *>(it->node)->sentences();
            if (step < 0 || step >= sentences.size())
                return WCmlParserIndex();
            id = sentences.at(step).nodeUuid();
            continue;
        }
        if (typeid(*it->node) == typeid(WCmlCS)) {
            const WCmlContentElementList &elements = static_cast<const WCmlCS *>(it->node)->elements();
            if (step < 0 || step >= elements.size())
                return WCmlParserIndex();
            id = elements.at(step)->nodeUuid();
            continue;
        }
        const QList<const WCmlNode *> children = it->node->childNodes();
        if (step < 0 || step >= children.size())
            return WCmlParserIndex();
        id = children.at(step)->nodeUuid();
    }
    return WCmlParserIndex(this, WExplicitUuid(id), path, true);
}

void WCmlParser::incrementIndex(WCmlParserIndex &index, int n) const
{
    const Entry *found = findInfo(index.nodeId());
    const Entry info = found ? *found : Entry();
    const Entry *holder = info.node ? findInfo(infoOf(info).parentId.uuid()) : nullptr;
    const WCmlNode *parentNode = holder ? holder->node : nullptr;
    if (!info.node || !parentNode || !info.hasPath()) {
        index = WCmlParserIndex();
        return;
    }
    const QList<const WCmlNode *> siblings = parentNode->childNodes();
    const int target = info.step(info.depth() - 1) + n;
    if (target < 0 || target >= siblings.size()) {
        index = WCmlParserIndex();
        return;
    }
    QList<int> path = index.numericalIndex();
    if (path.isEmpty()) {
        index = WCmlParserIndex();
        return;
    }
    path.last() = target;
    index = WCmlParserIndex(this, WExplicitUuid(siblings.at(target)->nodeUuid()), path, true);
}

void WCmlParser::decrementIndex(WCmlParserIndex &index, int n) const
{
    incrementIndex(index, -n);
}

WCmlParserIndex WCmlParser::preferredAlternativeIndex(const WCmlParserIndex &index) const
{
    if (typeOf(index) != AltListType)
        return WCmlParserIndex();
    const WCmlAltList *list = dynamic_cast<const WCmlAltList *>(element(index));
    const int preferred = list ? list->preferredAlternativeIndex() : -1;
    if (preferred < 0)
        return WCmlParserIndex();
    return index.getChild(preferred);
}

QList<WCmlParser::TextInsertPosition> WCmlParser::textInsertionPositionsFor(const WCmlParserIndex &word, int offset)
{
    QList<TextInsertPosition> result;
    WCmlCMap *cmap = dynamic_cast<WCmlCMap *>(element(word));
    if (!cmap)
        return result;
    const WCmlParserIndex parent = word.getParent();
    if (typeOf(parent) != AlternativeType) {
        TextInsertPosition position;
        position.cmap = cmap;
        position.offset = offset;
        position.index = word;
        result.append(position);
        return result;
    }
    // The offset within the alternative's whole text.
    const WCmlCAlt *alt = dynamic_cast<const WCmlCAlt *>(element(parent));
    int total = offset;
    if (alt) {
        for (const WCmlContentElement *sibling : alt->elements()) {
            if (sibling == cmap)
                break;
            if (const WCmlCMap *w = dynamic_cast<const WCmlCMap *>(sibling))
                total += int(w->text().size()) + 1;
        }
    }
    const WCmlParserIndex list = parent.getParent();
    const int alternatives = childCount(list);
    for (int a = 0; a < alternatives; ++a) {
        const WCmlParserIndex altIndex = list.getChild(a);
        const int children = childCount(altIndex);
        int remaining = total;
        for (int c = 0; c < children; ++c) {
            const WCmlParserIndex childIndex = altIndex.getChild(c);
            WCmlCMap *w = dynamic_cast<WCmlCMap *>(element(childIndex));
            if (!w)
                continue;
            if (w->text().size() >= remaining) {
                TextInsertPosition position;
                position.cmap = w;
                position.offset = remaining;
                position.index = childIndex;
                result.append(position);
                break;
            }
            remaining -= int(w->text().size()) + 1;
        }
    }
    return result;
}

WCmlParser::iterator WCmlParser::begin(const WCmlParserIndex &index) const
{
    return iterator(this, index.getChild(0));
}

WCmlParser::iterator WCmlParser::end(const WCmlParserIndex &index) const
{
    return iterator(this, index.getChild(childCount(index)));
}

void WCmlParser::setCml(const WCml &cml, bool ignorePreferred, int paragraph, int sentence)
{
    const WCmlGarbageDump::Scope freeReplacedNodes;
    setTaggedCml(cml, ignorePreferred, paragraph, sentence);
}

void WCmlParser::setTaggedCml(const WCml &cml, bool ignorePreferred, int paragraph, int sentence)
{
    mergeDocument(new WCml(cml), ignorePreferred, paragraph, sentence);
}

void WCmlParser::takeCml(std::unique_ptr<WCml> cml, bool ignorePreferred, int paragraph, int sentence)
{
    if (!cml)
        return;
    const WCmlGarbageDump::Scope freeReplacedNodes;
    mergeDocument(cml.release(), ignorePreferred, paragraph, sentence);
}

void WCmlParser::takeCmlFromParser(WCmlParser &other, bool ignorePreferred, int paragraph, int sentence)
{
    sweepGoneEntries();
    other.sweepGoneEntries();
    const WCmlGarbageDump::Scope freeReplacedNodes;
    if (!other.m_document || &other == this)
        return;
    WCml *taken = other.m_document;
    other.m_document = nullptr;
    other.m_nodeInfo.clear();
    other.m_unwalked.clear();
    other.m_unwalkedIds.clear();
    other.m_shiftedSentences.clear();
    other.m_shiftsBefore = other.shiftCount();
    other.m_paragraphShifts.clear();
    if (m_loading && paragraph < 0 && m_document) {
        copyKeptParagraphs();
        // A load keeps nothing of the document it replaces, so the new one
        // is taken as it is instead of through a tree difference (which
        // would copy and compare every node of a long text).
        takeWhole(taken);
        return;
    }
    mergeDocument(taken, ignorePreferred, paragraph, sentence);
}

void WCmlParser::takeWhole(WCml *taken)
{
    sweepGoneEntries();
    m_merging = true;
    m_generator.clear();
    // The trackers of the document that goes learn of all its nodes.
    walkAll();
    settlePaths();
    m_previousNodeInfo = m_nodeInfo;
    const WExplicitUuid root(m_document->nodeUuid());
    const QList<int> rootPath = m_nodeInfo.value(root.uuid()).path();
    for (int i = int(m_document->body().elements().size()) - 1; i >= 0; --i)
        m_removedRecords.append(ChangeRecord{root, rootPath, i});
    taken->setNodeUuid(root.uuid());
    taken->clearNodeHash();
    QList<QUuid> ids;
    {
        const WCmlNodeIdsSeen seen(ids);
        taken->regenIds(false);
    }
    cmlDeleteLater(m_document);
    m_document = taken;
    rebuildNodeInfoLater();
    // Every identifier regenIds passed: those inside the paragraphs and
    // a few more (the filter may only answer "maybe" too often).
    if (!m_unwalked.isEmpty())
        m_unwalkedIds = idFilter(ids);
    for (int i = 0; i < m_document->body().elements().size(); ++i)
        m_insertedRecords.append(ChangeRecord{root, rootPath, i});
    emitSignals(true);
    m_merging = false;
}

void WCmlParser::replacingParagraphs(int first, int count, const QList<WCmlBodyElement *> &fresh)
{
    Q_UNUSED(first);
    Q_UNUSED(count);
    Q_UNUSED(fresh);
}

namespace {
void collectIds(const WCmlNode *node, QList<QUuid> &ids);
} // namespace

bool WCmlParser::editParagraph(int paragraph, int fromSentence,
                               const std::function<QList<WCmlNode *>(WCmlCP &)> &edit)
{
    sweepGoneEntries();
    const WCmlGarbageDump::Scope freeTakenNodes;
    if (!m_document || m_merging || !edit || paragraph < 0 || paragraph >= m_document->body().elements().size())
        return false;
    auto *cp = dynamic_cast<WCmlCP *>(m_document->body().elements().at(paragraph));
    if (!cp)
        return false;
    // The entries the edit makes stale are known before it starts.
    walkParagraph(paragraph);
    copyKeptParagraphs();
    const int sentencesBefore = cp->sentences().size();
    const QList<WCmlNode *> taken = edit(*cp);
    m_merging = true;
    m_generator.clear();
    m_scope = {paragraph};
    m_scopeIds.clear();
    // The nodes taken out, and where they were, for their trackers; the
    // table still holds them as they were.
    QList<QUuid> gone;
    for (const WCmlNode *node : taken)
        if (node)
            collectIds(node, gone);
    m_previousNodeInfo.clear();
    for (const QUuid &id : std::as_const(gone))
        m_previousNodeInfo.insert(id, currentEntry(id));
    for (const QUuid &id : std::as_const(gone))
        m_nodeInfo.remove(id);
    for (WCmlNode *node : taken)
        cmlDeleteLater(node);
    // The sentences the edit changed are walked again: their nodes may have
    // come, moved to another sentence or moved along in theirs. Those
    // before them and the rest of the document stay as they are; those
    // after them are the nodes they were, as many sentences on as were
    // added: only the sentences' own entries take their new places (the
    // nodes inside them take theirs from there, see NodeInfo), and their
    // trackers are not visited (a paste early in a long paragraph would
    // visit every word after it). They look their paths up when next read
    // (moveCount), unless an index hears of every move (indexChanged).
    m_scopeIds = gone;
    const int added = cp->sentences().size() - sentencesBefore;
    const int changedEnd = added >= 0 ? qMax(0, fromSentence) + added + 1 : int(cp->sentences().size());
    const bool visitShifted = m_indexWatchers > 0;
    QList<int> path = m_nodeInfo.value(m_document->nodeUuid()).path();
    path.append(paragraph);
    path.append(0);
    for (int s = qMax(0, fromSentence); s < cp->sentences().size(); ++s) {
        WCmlCS *sentence = cp->sentences().pointerAt(s);
        const bool changed = s < changedEnd;
        // Unmoved (nothing added), a later sentence is as it was.
        if (!changed && added == 0)
            break;
        if (changed)
            sentence->regenIds(false);
        path.last() = s;
        const auto own = changed ? m_nodeInfo.end() : m_nodeInfo.find(sentence->nodeUuid());
        if (own != m_nodeInfo.end() && own->node == sentence) {
            own->setPath(path);
            m_shiftedSentences.insert(cp);
        } else {
            updateNodeInfo(sentence, path);
        }
        if (changed || visitShifted)
            collectIds(sentence, m_scopeIds);
    }
    if (added > 0 && !visitShifted && changedEnd < cp->sentences().size())
        ++m_moves;
    // Known as this change while its signals go out (emitSignals counts it).
    m_paragraphEdit = added >= 0 ? ParagraphEdit{m_changes + 1, paragraph, qMax(0, fromSentence), added}
                                 : ParagraphEdit();
    emitSignals();
    m_scope.clear();
    m_scopeIds.clear();
    m_merging = false;
    return true;
}

void WCmlParser::clear()
{
    setCml(WCml(), false, -1, -1);
}

void WCmlParser::mergeDocument(WCml *newDocument, bool ignorePreferred, int paragraph, int sentence)
{
    copyKeptParagraphs();
    // A whole document put in (read in, or made from a long text) holds a
    // string for every word's text and reading; the copies the merge keeps
    // share equal ones.
    if (paragraph < 0)
        shareValues(*newDocument);
    // Into a new document a whole one goes as a load puts it, and so does
    // a new one in place of a whole document: there is nothing to keep, and
    // a comparison with nothing would copy, hash and enter in the table
    // every node of a long text. (Loading and the choices of an answer
    // read in take their own way.)
    if (paragraph < 0 && !ignorePreferred && !m_loading && m_document && takesWholeDocument(*newDocument)) {
        takingWholeDocument(*newDocument);
        takeWhole(newDocument);
        return;
    }
    m_merging = true;
    m_generator.clear();

    // A scope that does not exist on both sides (or a sentence of a rule)
    // widens to the paragraph, then to the whole document.
    const WCmlBodyElementList &newElements = newDocument->body().elements();
    if (paragraph >= 0 && (paragraph >= newElements.size() || paragraph >= m_document->body().elements().size()))
        paragraph = -1;
    // The side compared against is a copy of what the merge looks at (the
    // held document changes as the merge goes): of one sentence or one
    // paragraph for a merge inside it, so that a keystroke copies neither
    // a long document nor a long paragraph.
    const WCmlCP *liveCp =
        paragraph >= 0 ? dynamic_cast<const WCmlCP *>(m_document->body().elements().at(paragraph)) : nullptr;
    const WCmlCP *newCp = paragraph >= 0 ? dynamic_cast<const WCmlCP *>(newElements.at(paragraph)) : nullptr;
    if (sentence >= 0
        && !(liveCp && newCp && sentence < liveCp->sentences().size() && sentence < newCp->sentences().size()))
        sentence = -1;
    WCmlNode *oldPart = nullptr;
    if (liveCp && sentence >= 0)
        oldPart = new WCmlCS(liveCp->sentences().at(sentence));
    else if (liveCp)
        oldPart = cmlCopyBodyElement(*liveCp);
    else
        m_oldDocument = new WCml(*m_document);
    const WCmlNode *oldRoot = m_oldDocument;
    const WCmlNode *newRoot = newDocument;
    m_scope.clear();
    if (paragraph >= 0) {
        oldRoot = oldPart ? oldPart : m_oldDocument->body().elements().at(paragraph);
        newRoot = newElements.at(paragraph);
        m_scope = {paragraph};
        if (oldPart && sentence >= 0) {
            newRoot = newCp->sentences().pointerAt(sentence);
            m_scope.append(sentence);
        }
    }
    // Only the part compared takes identifiers where it has none: the rest
    // of a working copy is empty stand-ins, one for each other paragraph.
    if (m_scope.isEmpty())
        newDocument->regenIds(false);
    else
        const_cast<WCmlNode *>(newRoot)->regenIds(false);

    // What the merge looks at and changes is in the table before it starts.
    if (m_scope.isEmpty())
        walkAll();
    else
        walkParagraph(m_scope.first());
    try {
        mergeCml(oldRoot, newRoot, ignorePreferred);
    } catch (...) {
        // The held document is untouched: the script is complete before any
        // step runs. Leave the parser as it was.
        m_generator.clear();
        m_removedRecords.clear();
        m_insertedRecords.clear();
        m_modifiedRecords.clear();
        m_merging = false;
        m_scope.clear();
        delete newDocument;
        cmlDeleteLater(oldPart);
        cmlDeleteLater(m_oldDocument);
        m_oldDocument = nullptr;
        throw;
    }
    // The head (title, forms, image maps) is outside the compared tree; a
    // whole-document merge takes it over, or loading would lose it.
    if (paragraph < 0 && !(m_document->head() == newDocument->head()))
        m_document->setHead(newDocument->head());
    // Known as this change while its signals go out (emitSignals counts it);
    // the scope is still a sentence only when the merge stayed inside it.
    if (m_scope.size() == 2)
        m_sentenceMerge = SentenceMerge{m_changes + 1, m_scope.at(0), m_scope.at(1)};
    emitSignals();
    // The script and the matching of old nodes to new are of no use once
    // told: kept, they held an entry for every node of the last document
    // compared, and steps pointing at nodes deleted below. A whole
    // document's are freed in a turn of their own, not inside the next key.
    if (m_scope.isEmpty())
        m_generator.releaseLater();
    else
        m_generator.clear();

    cmlDeleteLater(oldPart);
    cmlDeleteLater(m_oldDocument);
    m_oldDocument = nullptr;
    m_merging = false;
    m_scope.clear();
    m_scopeIds.clear();
    cmlDeleteLater(newDocument);
}

WCmlNode *WCmlParser::scopeNode() const
{
    if (m_scope.isEmpty() || !m_document)
        return m_document;
    const WCmlBodyElementList &body = m_document->body().elements();
    if (m_scope.first() < 0 || m_scope.first() >= body.size())
        return nullptr;
    WCmlNode *node = body.at(m_scope.first());
    if (m_scope.size() > 1) {
        auto *cp = dynamic_cast<WCmlCP *>(node);
        if (!cp || m_scope.at(1) < 0 || m_scope.at(1) >= cp->sentences().size())
            return nullptr;
        node = cp->sentences().pointerAt(m_scope.at(1));
    }
    return node;
}

namespace {
void collectIds(const WCmlNode *node, QList<QUuid> &ids)
{
    if (!node->nodeUuid().isNull())
        ids.append(node->nodeUuid());
    for (const WCmlNode *child : node->childNodes())
        collectIds(child, ids);
}
} // namespace

void WCmlParser::mergeCml(const WCmlNode *oldRoot, const WCmlNode *newRoot, bool ignorePreferred)
{
    sweepGoneEntries();
    // A merge inside one paragraph or sentence leaves every node outside it
    // where it was: only the nodes of that part are looked at again, so a
    // keystroke in a long document costs what its paragraph costs.
    const WCmlNode *region = m_scope.isEmpty() ? nullptr : scopeNode();
    if (!region) {
        m_scope.clear();
        walkAll();
        settlePaths();
        m_previousNodeInfo = m_nodeInfo;
        m_generator.diff(oldRoot, newRoot, ignorePreferred);
        {
            // The nodes the script copies in leave the hashes of their
            // originals behind: they would be dropped below with the rest,
            // and made meanwhile they are a node's worth of memory for each
            // word put in, among the nodes that stay.
            const WCmlNode::CopyWithoutHashes lean;
            applyDeltas();
        }
        m_document->regenIds(false);
        rebuildNodeInfo();
        // The comparison hashed every node; kept, those hashes would take
        // as much memory as a good part of the text. A later comparison of
        // the whole document (rare: a document read in) works them out again.
        m_document->dropHashes();
        return;
    }
    QList<QUuid> before;
    collectIds(region, before);
    m_previousNodeInfo.clear();
    for (const QUuid &id : std::as_const(before))
        m_previousNodeInfo.insert(id, currentEntry(id));
    m_generator.diff(oldRoot, newRoot, ignorePreferred);
    applyDeltas();
    WCmlNode *now = scopeNode();
    for (const QUuid &id : std::as_const(before))
        m_nodeInfo.remove(id);
    m_scopeIds = before;
    if (!now) {
        // The part is gone (it cannot be after a merge inside it): fall
        // back on the whole document.
        m_scope.clear();
        m_document->regenIds(false);
        rebuildNodeInfo();
        return;
    }
    now->regenIds(false);
    QList<int> path = m_scope;
    updateNodeInfo(now, path);
    collectIds(now, m_scopeIds);
}

QList<WCmlParserIndex *> WCmlParser::trackedIndexesOf(const QUuid &id) const
{
    return m_indexesByNode.values(id);
}

bool WCmlParser::stillTracked(WCmlParserIndex *index, const QUuid &id) const
{
    return m_liveIndexes.contains(index) && m_indexesByNode.contains(id, index);
}

bool WCmlParser::forgetQuietTrackers(const QUuid &id)
{
    QVarLengthArray<WCmlParserIndex *, 4> quiet;
    bool heard = false;
    for (auto it = m_indexesByNode.constFind(id); it != m_indexesByNode.constEnd() && it.key() == id; ++it) {
        if (it.value()->m_removedListeners > 0)
            heard = true;
        else
            quiet.append(it.value());
    }
    // Where all go, their entries go in one removal.
    if (!heard)
        m_indexesByNode.remove(id);
    for (WCmlParserIndex *index : quiet) {
        if (!heard)
            index->m_inByNode = false;
        index->clear();
    }
    return !heard;
}

void WCmlParser::fixIndex(WCmlParserIndex *index, const QList<int> &path)
{
    // The path the index last held: a watched index hears of every change.
    if (index->m_path == path) {
        index->m_moves = m_moves;
        return;
    }
    index->updateIndex(path);
    emit index->indexChanged();
}

void WCmlParser::fixIndices(const QUuid &id, const QList<int> &path)
{
    for (WCmlParserIndex *index : trackedIndexesOf(id)) {
        if (stillTracked(index, id))
            fixIndex(index, path);
    }
}

void WCmlParser::fixFollowingChildren(const ChangeRecord &record)
{
    const Entry *container = findInfo(record.nodeId.uuid());
    if (!container || !container->node)
        return;
    const QList<const WCmlNode *> children = container->node->childNodes();
    // Only a tracked node's path is made (the paragraphs after a change
    // are a long document's thousands, few of them tracked).
    for (int position = qMax(0, record.position); position < children.size(); ++position) {
        const QUuid id = children.at(position)->nodeUuid();
        if (!m_indexesByNode.contains(id))
            continue;
        QList<int> path = record.path;
        path.append(position);
        fixIndices(id, path);
    }
}

void WCmlParser::notifyTrackers(
    const ChangeRecord &record,
    const std::function<void(WCmlParserIndex *, const WCmlParserIndex &)> &notify)
{
    const QUuid id = record.nodeId.uuid();
    const WCmlParserIndex aux(this, record.nodeId, record.path, false);
    for (WCmlParserIndex *index : trackedIndexesOf(id)) {
        if (!stillTracked(index, id))
            continue;
        fixIndex(index, record.path);
        if (stillTracked(index, id))
            notify(index, aux);
    }
}

void WCmlParser::emitSignals(bool childrenOnce)
{
    // A record's following children are those of the document as it is
    // now: after a whole document was taken, walking them for each of its
    // paragraphs would cost the square of their number.
    // The records of paragraphs put in place of others are all the body's:
    // the children after the first of them are fixed once, when every
    // record's trackers have heard of it (a range of many paragraphs walked
    // every later paragraph of the document once for each it removed).
    std::optional<ChangeRecord> followOnce;
    // An index no one watches for its path looks it up when it is next
    // read after paragraphs moved (moveCount); a replacement that moved
    // none left every paragraph after it where it was. Neither has the
    // paragraphs after the change visited, a look-up in the trackers'
    // table for each.
    const bool followLater = m_replacing && m_indexWatchers <= 0;
    const auto followChildren = [this, childrenOnce, followLater, &followOnce](const ChangeRecord &record) {
        if (childrenOnce || followLater)
            return;
        if (!m_replacing) {
            fixFollowingChildren(record);
            return;
        }
        if (!followOnce)
            followOnce = record;
        else if (followOnce->nodeId.uuid() != record.nodeId.uuid())
            fixFollowingChildren(record);
        else
            followOnce->position = qMin(followOnce->position, record.position);
    };
    for (const ChangeRecord &record : std::as_const(m_removedRecords)) {
        notifyTrackers(record, [&record](WCmlParserIndex *index, const WCmlParserIndex &aux) {
            index->onChildRemoved(aux, record.position);
        });
        followChildren(record);
    }
    for (const ChangeRecord &record : std::as_const(m_insertedRecords)) {
        notifyTrackers(record, [&record](WCmlParserIndex *index, const WCmlParserIndex &aux) {
            index->onChildInserted(aux, record.position);
        });
        followChildren(record);
    }
    if (followOnce)
        fixFollowingChildren(*followOnce);
    if (childrenOnce && m_document) {
        const WExplicitUuid root(m_document->nodeUuid());
        fixFollowingChildren(ChangeRecord{root, m_nodeInfo.value(root.uuid()).path(), 0});
    }
    for (const ChangeRecord &record : std::as_const(m_modifiedRecords)) {
        notifyTrackers(record, [](WCmlParserIndex *index, const WCmlParserIndex &aux) {
            index->onElementModified(aux);
        });
    }
    // Every pair present now is visited once if it is still present when its
    // turn comes; slots may create or destroy indexes meanwhile. After a
    // merge inside one part only the indexes of that part's nodes (before
    // and after) can have moved or lost their node.
    QList<QPair<QUuid, WCmlParserIndex *>> pairs;
    // The part's nodes are in the table, before and after the change (it
    // walked the paragraphs it reached): one it does not hold went. Looked
    // for in the paragraphs not walked yet, each node that went (its
    // identifier still in their filter) walked the rest of a loaded
    // document into the table, an entry for each of its words, at the
    // first symbols to come.
    const bool partWalked = !m_scope.isEmpty() || (m_replacing && m_indexWatchers <= 0);
    if (partWalked) {
        QSet<QUuid> seen;
        for (const QUuid &id : std::as_const(m_scopeIds)) {
            if (seen.contains(id))
                continue;
            seen.insert(id);
            for (auto it = m_indexesByNode.constFind(id); it != m_indexesByNode.constEnd() && it.key() == id; ++it)
                pairs.append(qMakePair(id, it.value()));
        }
    } else {
        for (auto it = m_indexesByNode.constBegin(); it != m_indexesByNode.constEnd(); ++it)
            pairs.append(qMakePair(it.key(), it.value()));
    }
    for (const auto &pair : std::as_const(pairs)) {
        if (!stillTracked(pair.second, pair.first))
            continue;
        // The path alone: the parent's and paragraph's identifiers an info
        // adds cost a look-up each for every node of a long paragraph.
        const Entry entry = currentEntry(pair.first, !partWalked);
        if (entry.type() != NoType) {
            fixIndex(pair.second, entry.path());
            continue;
        }
        // (Only the kind and the path of an entry that went are read: its
        // node may be gone.)
        const auto previous = m_previousNodeInfo.constFind(pair.first);
        if (previous != m_previousNodeInfo.constEnd() && previous->type() != NoType) {
            // An index that did not look its path up since paragraphs
            // moved learns where its node was.
            const QList<int> path = previous->path();
            pair.second->updateIndex(path);
            const WCmlParserIndex aux(this, WExplicitUuid(pair.first), path, false);
            pair.second->onIndexRemoved(aux);
        }
    }
    m_modifiedRecords.clear();
    m_insertedRecords.clear();
    m_removedRecords.clear();
    // After a change of the whole document this is the old table of every
    // node: kept, it would hold a second table as large as the live one.
    m_previousNodeInfo.clear();
    ++m_changes;
    // A change made while the views follow this one sends its own round;
    // this one is current again once it is sent.
    const SendingRound round(*this);
    emit mergeComplete();
}

WCmlParser::SendingRound::SendingRound(WCmlParser &parser) : m_parser(parser), m_outer(parser.m_completionRound)
{
    // Counted for the whole program, not per parser: what views keep from
    // one round is known by its number, and a document opened after
    // another closed may get its parser at the old one's address and make
    // the same changes in the same order.
    static std::atomic<quint64> rounds{0};
    m_parser.m_completionRound = ++rounds;
}

WCmlParser::SendingRound::~SendingRound()
{
    m_parser.m_completionRound = m_outer;
}

bool WCmlParser::toXml(QDomDocument &document) const
{
    QDomDocument doc(QStringLiteral("cmldocument"));
    QDomElement root = doc.createElement(QStringLiteral("cmldocument"));
    doc.appendChild(root);
    const bool result = toXml(root);
    document = doc;
    return result;
}

bool WCmlParser::toXml(QDomElement &element) const
{
    if (!m_document)
        return false;
    QDomDocument doc = element.ownerDocument();
    QDomElement cml = doc.createElement(QStringLiteral("cml"));
    const bool result = m_document->toXml(cml);
    if (result)
        element.appendChild(cml);
    return result;
}

bool WCmlParser::fromXml(const QDomDocument &document)
{
    const QDomElement root = document.firstChildElement(QStringLiteral("cmldocument"));
    if (root.isNull())
        return false;
    return fromXml(root);
}

bool WCmlParser::fromXml(const QDomElement &element)
{
    const QDomElement cmlElement = element.firstChildElement(QStringLiteral("cml"));
    if (cmlElement.isNull())
        return false;
    WCml cml;
    if (!cml.fromXml(cmlElement))
        return false; // a rejected document must not replace the held one
    m_loading = true;
    setCml(cml, false, -1, -1);
    m_loading = false;
    return true;
}

bool WCmlParser::fromParser(const WCmlParser &other, bool assign)
{
    const WCmlGarbageDump::Scope freeReplacedNodes;
    if (!other.m_document || !m_document)
        return false;
    if (assign) {
        copyKeptParagraphs();
        *m_document = *other.m_document;
        m_document->regenIds(false);
        rebuildNodeInfo();
        ++m_changes;
    } else {
        m_loading = true;
        setCml(*other.m_document, false, -1, -1);
        m_loading = false;
    }
    return true;
}

// The meta-object code of this class, compiled with it.
#include "moc_WCmlParser.cpp"
