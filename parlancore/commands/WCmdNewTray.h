#pragma once
#include "WCmdCreateInStack.h"

namespace nsCmdContainer {

// A new tray at the end of a stack, modelled on the stack's own.
class WCmdNewTray : public WCmdCreateInStack
{
public:
    explicit WCmdNewTray(WDrawableStack* stack) : WCmdCreateInStack(stack) {}
    ~WCmdNewTray() override;

    QString className() const override { return QStringLiteral("nsCmdContainer::WCmdNewTray"); }

protected:
    WDrawable* createDrawable() override;
};

} // namespace nsCmdContainer
