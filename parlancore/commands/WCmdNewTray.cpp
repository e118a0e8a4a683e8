/*
 * Asks the stack for an extra tray, or gives null when there is no stack.
 */
#include "WCmdNewTray.h"

#include "WDrawableStack.h"

namespace nsCmdContainer {

WCmdNewTray::~WCmdNewTray() = default;

WDrawable* WCmdNewTray::createDrawable()
{
    WDrawableStack* s = stack();
    return s ? s->makeExtraTray() : nullptr;
}

} // namespace nsCmdContainer
