#pragma once
#include <QStringList>

#include "WInternalSymboliser.h"

// Reorderings of one candidate group that several languages' re-ranking
// rules share. Pairs only change places inside the group.
class WCandidateOrder
{
public:
    using CandidateList = WInternalSymboliser::CandidateList;

    // Once a pair whose code begins with the prefix has been passed, every
    // later pair whose code does not begin with it moves to the front, in
    // their order: the moved pairs, then the others in their old order.
    static void afterMarkerFirst(CandidateList& group, const QString& prefix);
    // Walking the group front to back, each pair whose code is one of the
    // codes is moved to the front when it is met (so of two such pairs the
    // later one ends first).
    static void toFrontWhenMet(CandidateList& group, const QStringList& codes);
};
