/*
 * Reorders items by editing their ranks: values[s] is the rank of item s, and the ranks are
 * expected to be 0 to size - 1 without repeats. Each operation keeps that property, and returns
 * false with the list unchanged when s is out of range or the item is already at that end.
 */
#include "CF12Order.h"

namespace {

// Trades ranks with the item holding target: {2, 0, 1} with s = 2 and target 2 becomes {1, 0, 2}.
bool swapWithValue(QList<int>& values, int s, int target)
{
    const int index = values.indexOf(target);
    if (index < 0)
        return false;
    values[index] = values[s];
    values[s] = target;
    return true;
}

} // namespace

bool CF12Order::OneMore(QList<int>& values, int s)
{
    if (s < 0 || s >= values.size() || values[s] == values.size() - 1)
        return false;
    return swapWithValue(values, s, values[s] + 1);
}

bool CF12Order::OneFewer(QList<int>& values, int s)
{
    if (s < 0 || s >= values.size() || values[s] == 0)
        return false;
    return swapWithValue(values, s, values[s] - 1);
}

bool CF12Order::MakeFirst(QList<int>& values, int s)
{
    if (s < 0 || s >= values.size() || values[s] == 0)
        return false;
    // Ranks below the old one move up to free 0: {2, 0, 1} with s = 0 becomes {0, 1, 2}.
    const int a = values[s];
    for (int& v : values)
        if (v < a)
            ++v;
    values[s] = 0;
    return true;
}

bool CF12Order::MakeLast(QList<int>& values, int s)
{
    const int last = int(values.size()) - 1;
    if (s < 0 || s >= values.size() || values[s] == last)
        return false;
    // The mirror case closes the gap from above: {2, 0, 1} with s = 1 becomes {1, 2, 0}.
    const int a = values[s];
    for (int& v : values)
        if (v > a)
            --v;
    values[s] = last;
    return true;
}
