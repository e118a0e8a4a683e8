/*
 * Removes a stack's current grid or tray by one of two routes. A stackable that is alone goes with
 * its stack through the base command; any other is kept as XML with its index and links, then
 * deleted. m_lastItem records the route redo took, so that undo takes the same one back.
 */
#include "WCmdDeleteFromStack.h"

#include "WAbstractStackable.h"
#include "WDrawableStack.h"

namespace nsCmdContainer {

WCmdDeleteFromStack::WCmdDeleteFromStack(WDrawableStack* stack, QUndoCommand* parent) : WCmdDelete(stack, parent)
{
    if (!stack)
        return;
    m_stack = stack->guid();
    if (WAbstractStackable* current = stack->currentDrawable()) {
        m_current = current->guid();
        m_index = stack->drawableIndexAt(current);
        m_lastItem = stack->countDrawables() == 1;
    }
}

WCmdDeleteFromStack::~WCmdDeleteFromStack() = default;

void WCmdDeleteFromStack::redo()
{
    auto* stackable = qobject_cast<WAbstractStackable*>(drawableById(m_current));
    auto* stack = stackable ? qobject_cast<WDrawableStack*>(stackable->parentDrawable()) : nullptr;
    if (!stack)
        return;
    // Counted again at each redo, as the stack may have changed since construction.
    if (stack->countDrawables() == 1) {
        m_lastItem = true;
        WCmdDelete::redo();
        return;
    }
    m_lastItem = false;
    m_stackableXml = drawableXml(stackable);
    m_index = stack->drawableIndexAt(stackable);
    // XML, index and links are all taken while the stackable is still in the stack.
    m_links.take(stackable);
    stack->deleteDrawable(stackable);
}

void WCmdDeleteFromStack::undo()
{
    if (m_lastItem) {
        WCmdDelete::undo();
        return;
    }
    auto* stack = qobject_cast<WDrawableStack*>(drawableById(m_stack));
    // A live drawable with this guid means nothing is missing, and a copy would double its
    // identifier.
    if (!stack || m_stackableXml.isEmpty() || drawableById(m_current))
        return;
    // Read inside the stack, so that the links its cells hold register with
    // the environment.
    WDrawable* copy = drawableFromXml(m_stackableXml, stack);
    auto* stackable = qobject_cast<WAbstractStackable*>(copy);
    if (!stackable) {
        delete copy;
        return;
    }
    stack->insertDrawable(stackable, m_index);
    stack->setCurrentDrawable(stackable);
    m_links.putBack();
}

} // namespace nsCmdContainer
