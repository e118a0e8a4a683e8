#pragma once

#include <QHash>
#include <QList>
#include <map>
#include <vector>

class FSTProcessor;
class Node;

// Whether the analyser, starting afresh at one of the given characters of a
// piece of text, could still be inside one unit after the piece and a space
// or a line break: then what it makes of the piece depends on what follows
// (a multiword unit such as "in order to").
//
// The analyser's own walk carries every output it could still write, and
// copying those at each character made the check cost half as much as the
// analysis itself. Whether a walk is alive depends only on the transducer's
// nodes it has reached, so the check keeps just those sets, each set and
// each step between sets worked out once: the steps through common letters
// are found in the kept ones. The transducer is stepped as the analyser
// steps it, an upper-case letter matching its lower-case form too.
//
// One check per analyser; used by one call at a time, like its analyser.
class WKitRunOnCheck
{
public:
    // fst is ready for analysis and outlives the check.
    explicit WKitRunOnCheck(const FSTProcessor& fst);

    bool runsOn(const QList<uint>& chars, const std::vector<qsizetype>& starts);

    // The same question through the analyser's own walk: what the check must
    // answer (tests).
    static bool walkedRunsOn(const FSTProcessor& fst, const QList<uint>& chars, const std::vector<qsizetype>& starts);

private:
    // Beyond this many sets (some 2 MB; a text of 25,000 new words makes
    // about as many), all are let go and found again as needed.
    static constexpr size_t kMostSets = 8192;
    static constexpr int kNone = 0;   // the empty set: no walk alive
    static constexpr int kStart = 1;  // where the analyser starts afresh

    int next(int set, uint c);
    int setOf(std::vector<const Node*>& nodes);
    void restart();

    const Node* m_root;
    std::vector<std::vector<const Node*>> m_sets;
    std::map<std::vector<const Node*>, int> m_ids;
    QHash<quint64, int> m_steps;  // (set, character) to set
};
