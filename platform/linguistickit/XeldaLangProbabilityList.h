#pragma once

#include "XeldaResult.h"

#include <QList>
#include <QPair>

namespace Xelda {

// Languages a text may be in, most probable first, with their scores.
class LangProbabilityList : public Result
{
public:
    int Type() const override { return LangProbabilityListType; }
    void Append(int language, double score) { m_entries.append({language, score}); }
    int Length() const { return int(m_entries.size()); }
    // Turns the scores into percentages; a short text earns less trust.
    void MoveInPercentage(int textLength);
    double GetLangProbability(int index) const { return index >= 0 && index < m_entries.size() ? m_entries.at(index).second : 0.0; }
    // The kit's 0 when the list is empty.
    int GetMostProbableLanguage() const { return m_entries.isEmpty() ? 0 : m_entries.constFirst().first; }

private:
    QList<QPair<int, double>> m_entries;
};

} // namespace Xelda
