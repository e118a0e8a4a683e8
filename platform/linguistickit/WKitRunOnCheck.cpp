/*
 * Decides whether a walk begun at one of several offsets is still alive after the text and one
 * more blank, by treating the transducer as a deterministic automaton built on demand. runsOn()
 * drives next(), which follows the transitions of a node set, closes the result over empty input
 * and lets setOf() number it. The sets, their ids and the known steps share that numbering, so
 * they are filled and dropped together. walkedRunsOn() uses none of them and steps copies of the
 * analyser's own State instead.
 */
#include "WKitRunOnCheck.h"

#include "WKitPrivateAccess.h"

#include <lttoolbox/fst_processor.h>
#include <lttoolbox/node.h>
#include <lttoolbox/state.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <unordered_set>

namespace {

// The transducer's nodes and where the analyser starts.
struct RootTag
{
    using type = Node FSTProcessor::*;
    friend type memberOf(RootTag);
};
struct StartTag
{
    using type = State FSTProcessor::*;
    friend type memberOf(StartTag);
};
struct TransitionsTag
{
    using type = std::map<int, Dest> Node::*;
    friend type memberOf(TransitionsTag);
};
struct DestSizeTag
{
    using type = int Dest::*;
    friend type memberOf(DestSizeTag);
};
struct DestNodesTag
{
    using type = Node** Dest::*;
    friend type memberOf(DestNodesTag);
};
// Each instantiation defines the memberOf() that its tag only declares; the tag passed as argument
// is what lets the call find it.
template struct WKitPrivateAccess<RootTag, &FSTProcessor::root>;
template struct WKitPrivateAccess<StartTag, &FSTProcessor::initial_state>;
template struct WKitPrivateAccess<TransitionsTag, &Node::transitions>;
template struct WKitPrivateAccess<DestSizeTag, &Dest::size>;
template struct WKitPrivateAccess<DestNodesTag, &Dest::dest>;

// Adds the nodes a node reaches on the input symbol.
void follow(const Node* node, int symbol, std::vector<const Node*>& into)
{
    const std::map<int, Dest>& transitions = node->*memberOf(TransitionsTag());
    const auto it = transitions.find(symbol);
    if (it == transitions.cend())
        return;
    const Dest& dest = it->second;
    Node** const nodes = dest.*memberOf(DestNodesTag());
    for (int i = 0, n = dest.*memberOf(DestSizeTag()); i < n; ++i)
        into.push_back(nodes[i]);
}

// The nodes and all they reach reading no input, in order, each once.
void closeOver(std::vector<const Node*>& nodes)
{
    std::unordered_set<const Node*> seen(nodes.cbegin(), nodes.cend());
    std::vector<const Node*> reached;
    // Walked by index because nodes grows inside the loop: nodes added here are expanded in their
    // turn, and push_back may move the storage.
    for (size_t i = 0; i < nodes.size(); ++i) {
        reached.clear();
        follow(nodes[i], 0, reached);
        for (const Node* r : reached) {
            if (seen.insert(r).second)
                nodes.push_back(r);
        }
    }
    // The vector serves as a key in m_ids, so equal sets need one order. Duplicates can come in
    // from the caller, as when a letter's two cases lead to the same node.
    std::sort(nodes.begin(), nodes.end());
    nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
}

} // namespace

WKitRunOnCheck::WKitRunOnCheck(const FSTProcessor& fst) : m_root(&(fst.*memberOf(RootTag())))
{
    restart();
}

void WKitRunOnCheck::restart()
{
    // Ids are indexes into m_sets, so a step kept from before would point at the wrong set. The
    // empty set must go in first and the start set second to match kNone and kStart.
    m_sets.clear();
    m_ids.clear();
    m_steps.clear();
    m_sets.emplace_back();  // kNone
    m_ids.emplace(std::vector<const Node*>(), kNone);
    std::vector<const Node*> start{m_root};
    closeOver(start);
    m_ids.emplace(start, kStart);
    m_sets.push_back(std::move(start));
}

// Expects nodes as closeOver() leaves them; a new set is moved out of the argument, so the caller
// must not read it afterwards.
int WKitRunOnCheck::setOf(std::vector<const Node*>& nodes)
{
    const auto found = m_ids.find(nodes);
    if (found != m_ids.cend())
        return found->second;
    const int id = int(m_sets.size());
    m_ids.emplace(nodes, id);
    m_sets.push_back(std::move(nodes));
    return id;
}

int WKitRunOnCheck::next(int set, uint c)
{
    if (set == kNone)
        return kNone;
    // The set goes in the upper 32 bits, the character in the lower: set 1 with 'a' (97) gives
    // 0x100000061.
    const quint64 key = (quint64(uint(set)) << 32) | c;
    const auto known = m_steps.constFind(key);
    if (known != m_steps.cend())
        return *known;
    // As the analyser steps: the character, and for an upper-case letter
    // its lower-case form as well; then all that reading nothing reaches.
    const UChar32 lower = u_isupper(UChar32(c)) ? u_tolower(UChar32(c)) : UChar32(c);
    std::vector<const Node*> reached;
    for (const Node* node : m_sets[size_t(set)]) {
        follow(node, int(c), reached);
        if (lower != UChar32(c))
            follow(node, int(lower), reached);
    }
    closeOver(reached);
    // An empty result finds kNone, so dead ends are remembered as well.
    const int id = setOf(reached);
    m_steps.insert(key, id);
    return id;
}

bool WKitRunOnCheck::runsOn(const QList<uint>& chars, const std::vector<qsizetype>& starts)
{
    // Let go between calls only, so no set in use is lost.
    if (m_sets.size() > kMostSets)
        restart();
    for (const qsizetype from : starts) {
        int set = kStart;
        for (qsizetype k = from; k < chars.size() && set != kNone; ++k)
            set = next(set, chars.at(k));
        if (set == kNone)
            continue;
        // Both blanks are tried from the same set. An offset equal to the text's length skips the
        // loop and tests the start set itself.
        if (next(set, uint(' ')) != kNone || next(set, uint('\n')) != kNone)
            return true;
    }
    return false;
}

bool WKitRunOnCheck::walkedRunsOn(const FSTProcessor& fst, const QList<uint>& chars,
                                  const std::vector<qsizetype>& starts)
{
    const State& initial = fst.*memberOf(StartTag());
    for (const qsizetype from : starts) {
        State state = initial;
        for (qsizetype k = from; k < chars.size() && state.size() > 0; ++k)
            state.step_case(UChar32(chars.at(k)), false);
        if (state.size() == 0)
            continue;
        for (const UChar32 next : {UChar32(' '), UChar32('\n')}) {
            // Stepping changes the state, so each blank needs its own copy.
            State after = state;
            after.step_case(next, false);
            if (after.size() > 0)
                return true;
        }
    }
    return false;
}
