#pragma once

namespace Xelda {

// One noun-phrase match: the first and last token index it covers.
class PatternMatch
{
public:
    PatternMatch(int first = 0, int last = -1) : m_first(first), m_last(last) {}
    int GetFirstIndex() const { return m_first; }
    int GetLastIndex() const { return m_last; }
    bool InRange(int token) const { return token >= m_first && token <= m_last; }

private:
    int m_first;
    int m_last;
};

} // namespace Xelda
