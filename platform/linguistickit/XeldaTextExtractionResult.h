#pragma once

#include "XeldaPatternMatch.h"
#include "XeldaSensesList.h"

#include <QList>

namespace Xelda {

// Disambiguated readings of a text and the pattern matches over them.
class TextExtractionResult : public Result
{
public:
    int Type() const override { return TextExtractionType; }
    const SensesList& GetSensesList() const { return m_senses; }
    SensesList& sensesList() { return m_senses; }
    const QList<PatternMatch>& GetPatternMatches() const { return m_matches; }
    void AppendMatch(const PatternMatch& m) { m_matches.append(m); }

private:
    SensesList m_senses;
    QList<PatternMatch> m_matches;
};

} // namespace Xelda
