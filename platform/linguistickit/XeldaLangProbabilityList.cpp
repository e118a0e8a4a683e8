#include "XeldaLangProbabilityList.h"

#include <algorithm>

namespace Xelda {

void LangProbabilityList::MoveInPercentage(int textLength)
{
    // Scores are closeness values (higher is better). The candidates share
    // the certainty: one clear winner gets 100, close rivals split it.
    double total = 0;
    for (const auto& e : m_entries)
        total += e.second;
    if (total <= 0)
        return;
    const double trust = std::min(1.0, double(std::max(textLength, 0)) / 20.0);
    for (auto& e : m_entries)
        e.second = 100.0 * e.second / total * trust;
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const QPair<int, double>& a, const QPair<int, double>& b) { return a.second > b.second; });
}

} // namespace Xelda
