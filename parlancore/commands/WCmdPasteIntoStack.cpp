/*
 * Makes a drawable from the saved XML afresh at each call and hands it on if it is stackable.
 */
#include "WCmdPasteIntoStack.h"

#include "WAbstractStackable.h"
#include "WDrawableStack.h"

namespace nsCmdContainer {

WCmdPasteIntoStack::WCmdPasteIntoStack(WDrawableStack* stack, const QString& xml)
    : WCmdCreateInStack(stack), m_xml(xml)
{
    if (stack)
        setIndex(stack->countDrawables());
}

WCmdPasteIntoStack::~WCmdPasteIntoStack() = default;

WDrawable* WCmdPasteIntoStack::createDrawable()
{
    WDrawable* read = drawableFromXml(m_xml, nullptr);
    if (qobject_cast<WAbstractStackable*>(read))
        return read;
    // The XML gave another kind of drawable or null, and deleting null does nothing.
    delete read;
    return nullptr;
}

} // namespace nsCmdContainer
