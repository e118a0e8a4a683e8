#pragma once
#include <QList>

// The moves of the order dialog over the choice numbers of one word's
// entries (0 to n - 1 without gaps): the picture shown when the word is
// typed is 0, the one reached with n presses of F12 is n. Each move works
// on the entry at index s and returns whether anything changed.
class CF12Order
{
public:
    static bool OneMore(QList<int>& values, int s);
    static bool OneFewer(QList<int>& values, int s);
    static bool MakeFirst(QList<int>& values, int s);
    static bool MakeLast(QList<int>& values, int s);

private:
    CF12Order() = delete;
};
