/*
 * Puts a made or rebuilt stackable into its stack and selects the stack. The finalizeCreation here
 * replaces the base's wiring altogether.
 */
#include "WCmdCreateInStack.h"

#include "WDrawableServices.h"
#include "WDrawableStack.h"

#include <QPointer>

namespace nsCmdContainer {

WCmdCreateInStack::WCmdCreateInStack(WDrawableStack* stack) : WCmdCreate(stack) { setSelect(false); }

WCmdCreateInStack::~WCmdCreateInStack() = default;

WDrawableStack* WCmdCreateInStack::stack() const { return qobject_cast<WDrawableStack*>(container()); }

void WCmdCreateInStack::deleteDrawable(WDrawable* drawable)
{
    // The guard turns null if the holder has already destroyed the stackable, so the last delete
    // then does nothing; otherwise it frees the drawable.
    QPointer<WDrawable> guard(drawable);
    auto* stackable = qobject_cast<WAbstractStackable*>(drawable);
    if (auto* holder = stackable ? qobject_cast<WDrawableStack*>(stackable->parent()) : nullptr)
        holder->deleteDrawable(stackable);
    delete guard.data();
}

void WCmdCreateInStack::finalizeCreation(WDrawable* drawable)
{
    WDrawableStack* s = stack();
    auto* stackable = qobject_cast<WAbstractStackable*>(drawable);
    // A drawable that cannot go into a stack is deleted, not left without a place.
    if (!s || !stackable) {
        delete drawable;
        return;
    }
    s->insertDrawable(stackable, m_index);
    WDrawableServices::current().setSelected(s, false, true);
}

} // namespace nsCmdContainer
