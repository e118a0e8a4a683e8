/*
 * Carries out an edit script on the document the parser holds, step by step in the generator's
 * order. applyDeltas lends the document and its node table to a scratch parser; the four step
 * methods look their target up there by identifier, change the tree and refresh the target's
 * entry, so that a later step sees what an earlier one did. Insertions and moves share
 * insertIntoContainer, which puts in copies and leaves the compared nodes where they are. The
 * change records gather in the lending parser, and the table has to come back before the scratch
 * parser is destroyed.
 */
#include "WCmlParser.h"

#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCAlt.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlGarbageDump.h"
#include "WCmlHR.h"
#include "WCmlLink.h"

#include <utility>

// The steps of a comparison's script applied to the held document: each
// insertion, deletion, move and update goes into the node it names, and
// leaves a record of what changed for the trackers (emitSignals).

void WCmlParser::applyDeltas()
{
    // Runs while the table is still in this parser: from the moves below until giveBack is
    // destroyed, m_nodeInfo is lent out.
    sweepGoneEntries();
    WCmlParser scratch;
    // The document the scratch parser began with is freed before its pointer is overwritten, or it
    // would leak.
    delete scratch.m_document;
    scratch.m_document = m_document;
    // The scratch parser works on this parser's own table (a copy would
    // cost the whole document at every keystroke); it comes back below
    // also when a step throws.
    scratch.m_nodeInfo = std::move(m_nodeInfo);
    scratch.m_unsettled = m_unsettled;
    scratch.m_shiftedSentences = std::move(m_shiftedSentences);
    m_shiftedSentences.clear();
    scratch.m_paragraphShifts = std::move(m_paragraphShifts);
    m_paragraphShifts.clear();
    // The shift list means nothing without this base: an entry's count of shifts seen, less the
    // base, is the place in the list to read on from. With a base of 10, an entry that has seen 12
    // goes on at place 2, so both travel together.
    scratch.m_shiftsBefore = m_shiftsBefore;
    // The paragraphs not walked yet stay as they are (a merge walks what
    // it changes first); the scratch parser walks them into the table it
    // holds when asked for one of their nodes.
    scratch.m_unwalked = std::move(m_unwalked);
    scratch.m_unwalkedIds = std::move(m_unwalkedIds);
    m_unwalked.clear();
    m_unwalkedIds.clear();
    // Declared after scratch and so destroyed before it, while the members it moves back are still
    // there.
    struct GiveBack
    {
        WCmlParser &from;
        WCmlParser &to;
        ~GiveBack()
        {
            to.m_nodeInfo = std::move(from.m_nodeInfo);
            to.m_unsettled = from.m_unsettled;
            to.m_shiftedSentences = std::move(from.m_shiftedSentences);
            from.m_shiftedSentences.clear();
            to.m_paragraphShifts = std::move(from.m_paragraphShifts);
            from.m_paragraphShifts.clear();
            to.m_shiftsBefore = from.m_shiftsBefore;
            to.m_unwalked = std::move(from.m_unwalked);
            to.m_unwalkedIds = std::move(from.m_unwalkedIds);
            from.m_nodeInfo.clear();
            from.m_unwalked.clear();
            from.m_unwalkedIds.clear();
            // Until here both parsers point at the same document; letting go of it leaves this
            // parser as its one holder when scratch is destroyed.
            from.m_document = nullptr;
        }
    } giveBack{scratch, *this};
    // Positions count in the tree as the earlier steps left it, so the order matters: with
    // children A B C, a deletion at 1 leaves A C, and an insertion at 1 after it lands between
    // those two.
    for (const WTreeDiffGenerator::Delta &delta : m_generator.deltas()) {
        switch (delta.type) {
        case WTreeDiffGenerator::Delta::Insertion:
            applyInsertion(scratch, delta.oldParent, delta.newNode, delta.newParent, delta.newPosition);
            break;
        case WTreeDiffGenerator::Delta::Deletion:
            applyDelete(scratch, delta.oldNode, delta.oldParent, delta.oldPosition);
            break;
        case WTreeDiffGenerator::Delta::Update:
            applyUpdate(scratch, delta.oldNode, delta.newNode);
            break;
        case WTreeDiffGenerator::Delta::Move:
            applyMove(scratch, delta.oldNode, delta.oldParent, delta.newParent, delta.newNode, delta.oldPosition,
                      delta.newPosition);
            break;
        default:
            break;
        }
    }
}

// Puts a copy of node among the container's children. It returns false, with the container
// unchanged, when either one is not of the class that type calls for. The position is passed on as
// it comes, so it must be a place the list has at that moment.
bool WCmlParser::insertIntoContainer(WCmlNode *container, CmlElementType type, const WCmlNode *node, int position,
                                     const QUuid &newId)
{
    switch (type) {
    // The type is the container's, not the node's: here the container is the whole document and
    // the node one of its body elements.
    case CmlType: {
        const WCmlBodyElement *element = dynamic_cast<const WCmlBodyElement *>(node);
        WCml *doc = dynamic_cast<WCml *>(container);
        if (!element || !doc)
            return false;
        WCmlBodyElement *copy = cmlCopyBodyElement(*element);
        if (!copy)
            return false;
        // A null id leaves the copy with the identifier that copying gave it; a move passes one,
        // an insertion does not.
        if (!newId.isNull())
            copy->setNodeUuid(newId);
        doc->body().elements().insert(position, copy);
        return true;
    }
    case ParagraphType: {
        const WCmlCS *cs = dynamic_cast<const WCmlCS *>(node);
        WCmlCP *cp = dynamic_cast<WCmlCP *>(container);
        if (!cs || !cp)
            return false;
        WCmlCS *copy = new WCmlCS(*cs);
        if (!newId.isNull())
            copy->setNodeUuid(newId);
        cp->sentences().insertPointer(position, copy);
        return true;
    }
    case SentenceType:
    case AlternativeType:
    case LinkType: {
        const WCmlContentElement *element = dynamic_cast<const WCmlContentElement *>(node);
        // Stays null when the container is none of the three classes that hold content elements,
        // and the test below then refuses.
        WCmlContentElementList *list = nullptr;
        if (WCmlCS *cs = dynamic_cast<WCmlCS *>(container))
            list = &cs->elements();
        else if (WCmlCAlt *alt = dynamic_cast<WCmlCAlt *>(container))
            list = &alt->elements();
        else if (WCmlLink *link = dynamic_cast<WCmlLink *>(container))
            list = &link->elements();
        if (!element || !list)
            return false;
        WCmlContentElement *copy = cmlCopyContentElement(*element);
        if (!copy)
            return false;
        if (!newId.isNull())
            copy->setNodeUuid(newId);
        list->insert(position, copy);
        return true;
    }
    case AltListType: {
        const WCmlCAlt *alt = dynamic_cast<const WCmlCAlt *>(node);
        WCmlAltList *list = dynamic_cast<WCmlAltList *>(container);
        if (!alt || !list)
            return false;
        WCmlCAlt *copy = new WCmlCAlt(*alt);
        if (!newId.isNull())
            copy->setNodeUuid(newId);
        list->alternatives().insertPointer(position, copy);
        return true;
    }
    default:
        return false;
    }
}

// Looks up the parent's entry by identifier and lets its type choose the child list. When the
// container is not found or refuses the node, the method leaves before the record and the refresh.
void WCmlParser::applyInsertion(WCmlParser &scratch, const WCmlNode *oldParent, const WCmlNode *newNode,
                                const WCmlNode *, int position)
{
    if (!oldParent || !newNode)
        return;
    const QUuid id = oldParent->nodeUuid();
    // Taken by value, so the record below carries the parent's path from before the refresh. A
    // sentence put at 2 in the paragraph with path 3 is recorded as path 3, position 2.
    const NodeInfo info = scratch.currentInfo(id);
    const WCmlParserIndex target(&scratch, WExplicitUuid(id), info.path, true);
    WCmlNode *container = scratch.element(target);
    if (!container || !insertIntoContainer(container, info.type, newNode, position, QUuid()))
        return;
    ChangeRecord record;
    record.nodeId = WExplicitUuid(id);
    record.path = info.path;
    record.position = position;
    m_insertedRecords.append(record);
    // The next step reads its target from this same table, so the entry is brought up to date
    // before this one ends.
    scratch.refresh(id);
}

// Takes the child at the given position out of the held parent. The position alone decides which
// node goes; the old node of the delta is not looked at.
void WCmlParser::applyDelete(WCmlParser &scratch, const WCmlNode *, const WCmlNode *oldParent, int position)
{
    if (!oldParent)
        return;
    const QUuid id = oldParent->nodeUuid();
    const NodeInfo info = scratch.currentInfo(id);
    const WCmlParserIndex target(&scratch, WExplicitUuid(id), info.path, true);
    WCmlNode *container = scratch.element(target);
    WCmlNode *removed = nullptr;
    if (container && position >= 0) {
        switch (info.type) {
        case CmlType: {
            // The static casts here rest on the table: an entry's type must agree with the class
            // of the node it names.
            WCmlBodyElementList &list = static_cast<WCml *>(container)->body().elements();
            // With the test for negative positions above, a list of three gives up places 0 to 2;
            // at 3 nothing is taken.
            if (position < list.size())
                removed = list.takeAt(position);
            break;
        }
        case ParagraphType: {
            WCmlChildObjectList<WCmlCS> &list = static_cast<WCmlCP *>(container)->sentences();
            if (position < list.size())
                removed = list.takePointerAt(position);
            break;
        }
        case SentenceType:
        case AlternativeType:
        case LinkType: {
            WCmlContentElementList *list = nullptr;
            if (info.type == SentenceType)
                list = &static_cast<WCmlCS *>(container)->elements();
            else if (info.type == AlternativeType)
                list = &static_cast<WCmlCAlt *>(container)->elements();
            else
                list = &static_cast<WCmlLink *>(container)->elements();
            if (position < list->size())
                removed = list->takeAt(position);
            break;
        }
        case AltListType: {
            WCmlChildObjectList<WCmlCAlt> &list = static_cast<WCmlAltList *>(container)->alternatives();
            if (position < list.size())
                removed = list.takePointerAt(position);
            break;
        }
        default:
            break;
        }
    }
    if (removed) {
        // Done while the subtree is still whole, since the table's entries name its nodes by
        // pointer and would outlast them.
        scratch.forgetSubtree(removed);
        removed->setParentNode(nullptr);
        // Deferred in every case: a slot or an index of this event may
        // still reach the node.
        cmlDeleteLater(removed);
    }
    ChangeRecord record;
    record.nodeId = WExplicitUuid(id);
    record.path = info.path;
    record.position = position;
    m_removedRecords.append(record);
    scratch.refresh(id);
}

// Does the arriving half of a move: a copy goes in under the new parent, and the old parent and
// position are not used. The node at the old place is not taken out here.
void WCmlParser::applyMove(WCmlParser &scratch, const WCmlNode *oldNode, const WCmlNode *,
                           const WCmlNode *newParentCounterpart, const WCmlNode *newNode, int, int newPosition)
{
    if (!newParentCounterpart || !newNode)
        return;
    const QUuid id = newParentCounterpart->nodeUuid();
    const NodeInfo info = scratch.currentInfo(id);
    const WCmlParserIndex target(&scratch, WExplicitUuid(id), info.path, true);
    WCmlNode *container = scratch.element(target);
    if (!container)
        return;
    const WCmlNode *source = newNode;
    // Equal hashes mean equal content, so the copy can be made from the held document's node;
    // otherwise the content comes from the new one.
    if (oldNode && oldNode->subtreeHash(true) == newNode->subtreeHash(true))
        source = oldNode;
    // The copy takes the new node's identifier whichever of the two nodes it was made from.
    if (!insertIntoContainer(container, info.type, source, newPosition, newNode->nodeUuid()))
        return;
    ChangeRecord record;
    record.nodeId = WExplicitUuid(id);
    record.path = info.path;
    record.position = newPosition;
    m_insertedRecords.append(record);
    scratch.refresh(id);
}

namespace {
// Assigns source to target as class C when both are of that class or derived from it; otherwise it
// returns false and leaves the target alone.
template <class C>
bool assignAs(WCmlNode *target, const WCmlNode *source)
{
    C *t = dynamic_cast<C *>(target);
    const C *s = dynamic_cast<const C *>(source);
    if (!t || !s)
        return false;
    *t = *s;
    return true;
}
} // namespace

// Overwrites the held node in place with the new node's content, so that pointers to the node
// itself stay good while its children are replaced.
void WCmlParser::applyUpdate(WCmlParser &scratch, const WCmlNode *oldNode, const WCmlNode *newNode)
{
    if (!oldNode || !newNode)
        return;
    const QUuid id = oldNode->nodeUuid();
    const NodeInfo info = scratch.currentInfo(id);
    const WCmlParserIndex target(&scratch, WExplicitUuid(id), info.path, true);
    WCmlNode *held = scratch.element(target);
    if (!held)
        return;
    // The children of a container are replaced by copies; forget the old
    // ones first so that no later step finds a freed node.
    for (const WCmlNode *child : held->childNodes())
        scratch.forgetSubtree(child);
    // The chain stops at the first class both nodes share, so at most one assignment runs.
    const bool copied = assignAs<WCml>(held, newNode) || assignAs<WCmlCP>(held, newNode)
        || assignAs<WCmlHR>(held, newNode) || assignAs<WCmlCS>(held, newNode) || assignAs<WCmlCMap>(held, newNode)
        || assignAs<WCmlAltList>(held, newNode) || assignAs<WCmlCAlt>(held, newNode)
        || assignAs<WCmlLink>(held, newNode);
    Q_UNUSED(copied);
    // A hash worked out for the old content no longer fits, and a later comparison would be misled
    // by it.
    held->clearNodeHash();
    // The assignment may bring the new node's identifier along; the table and the trackers know
    // this node by the old one.
    held->setNodeUuid(id);
    scratch.refresh(id);
    ChangeRecord record;
    record.nodeId = WExplicitUuid(id);
    record.path = info.path;
    // The node itself changed, not one of its children, so there is no child position to give.
    record.position = -1;
    m_modifiedRecords.append(record);
}
