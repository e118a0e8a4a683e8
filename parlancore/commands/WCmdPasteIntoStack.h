#pragma once
#include "WCmdCreateInStack.h"

namespace nsCmdContainer {

// A grid or tray pasted into a stack, at the place that was the stack's end
// when the command was built. XML that holds no grid or tray makes nothing.
class WCmdPasteIntoStack : public WCmdCreateInStack
{
public:
    WCmdPasteIntoStack(WDrawableStack* stack, const QString& xml);
    ~WCmdPasteIntoStack() override;

    QString className() const override { return QStringLiteral("nsCmdContainer::WCmdPasteIntoStack"); }

protected:
    WDrawable* createDrawable() override;

private:
    QString m_xml;
};

} // namespace nsCmdContainer
