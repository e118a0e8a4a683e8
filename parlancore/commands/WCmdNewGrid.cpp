/*
 * Asks the stack for an extra grid, or gives null when there is no stack.
 */
#include "WCmdNewGrid.h"

#include "WDrawableStack.h"

namespace nsCmdContainer {

WCmdNewGrid::~WCmdNewGrid() = default;

WDrawable* WCmdNewGrid::createDrawable()
{
    WDrawableStack* s = stack();
    return s ? s->makeExtraGrid() : nullptr;
}

} // namespace nsCmdContainer
