#pragma once
#include "WCmdCreate.h"

class WDrawableStack;

namespace nsCmdContainer {

// The base of the commands that make a grid or tray in a stack: the new
// stackable goes into the stack at a place (the end unless a member says
// otherwise) and the stack, not the stackable, is selected.
class WCmdCreateInStack : public WCmdCreate
{
public:
    explicit WCmdCreateInStack(WDrawableStack* stack);
    ~WCmdCreateInStack() override;

protected:
    void deleteDrawable(WDrawable* drawable) override;
    void finalizeCreation(WDrawable* drawable) override;
    WDrawableStack* stack() const;
    void setIndex(int index) { m_index = index; }

private:
    int m_index = -1;
};

} // namespace nsCmdContainer
