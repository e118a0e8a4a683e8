/*
 * Rearranges a candidate group by dealing its pairs into two lists in one pass and joining the
 * lists again.
 */
#include "WCandidateOrder.h"

// With prefix "53", the codes 10, 53, 20 become 20, 10, 53.
void WCandidateOrder::afterMarkerFirst(CandidateList& group, const QString& prefix)
{
    CandidateList moved, rest;
    bool seen = false;
    for (const auto& pair : std::as_const(group)) {
        const bool marker = pair.second.conceptCode().startsWith(prefix);
        if (seen && !marker)
            moved.append(pair);
        else
            rest.append(pair);
        seen = seen || marker;
    }
    group = moved + rest;
}

void WCandidateOrder::toFrontWhenMet(CandidateList& group, const QStringList& codes)
{
    CandidateList front, rest;
    for (const auto& pair : std::as_const(group)) {
        // Prepending reverses the pairs that match: x, A, y, B becomes B, A, x, y when A and B are
        // listed.
        if (codes.contains(pair.second.conceptCode()))
            front.prepend(pair);
        else
            rest.append(pair);
    }
    group = front + rest;
}
