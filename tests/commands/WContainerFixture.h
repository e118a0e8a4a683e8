#pragma once
// What the container command tests share: the editor tests' stand-in
// managers with their undo stack, in a program whose stacks belong to an
// environment (so grids and trays register with their stack), the grid
// tests' stand-in text engine, and the saved form of drawables.
#include "WEditorFixture.h"
#include "WGridFixture.h"

class WDrawableStack;
class WGrid;

class WContainerServices : public WEditorServices
{
public:
    bool ownedByEnvironment(const QObject*) const override { return true; }
};

namespace WContainerTest {
// A grid of columns x rows cells of 100 x 50 in a stack of the same size;
// its cells' texts are "a", "b", ... row by row.
WGrid* gridInStack(WDrawableStack& stack, int columns, int rows);
// The saved form of one drawable, as the commands keep it.
QString xmlOf(const WDrawable* drawable);
}
