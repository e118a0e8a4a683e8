#pragma once
#include "WCmdCreateInStack.h"

namespace nsCmdContainer {

// A new grid at the end of a stack, modelled on the stack's own.
class WCmdNewGrid : public WCmdCreateInStack
{
public:
    explicit WCmdNewGrid(WDrawableStack* stack) : WCmdCreateInStack(stack) {}
    ~WCmdNewGrid() override;

    QString className() const override { return QStringLiteral("nsCmdContainer::WCmdNewGrid"); }

protected:
    WDrawable* createDrawable() override;
};

} // namespace nsCmdContainer
