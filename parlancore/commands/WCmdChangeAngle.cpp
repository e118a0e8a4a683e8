/*
 * Turns a drawable to a new angle and back, finding it by guid, and does nothing when it is gone.
 */
#include "WCmdChangeAngle.h"

#include "WDrawable.h"
#include "WDrawableServices.h"

namespace nsCmdContainer {

WCmdChangeAngle::WCmdChangeAngle(WDrawable* drawable, double newAngle) : m_new(newAngle)
{
    if (drawable) {
        m_drawable = drawable->guid();
        m_old = drawable->angle();
    }
    setCanMerge(true);
}

WCmdChangeAngle::~WCmdChangeAngle() = default;

void WCmdChangeAngle::redo()
{
    if (WDrawable* d = drawableById(m_drawable)) {
        WDrawableServices::current().setSelected(d, false, false);
        d->setAngle(m_new);
    }
}

void WCmdChangeAngle::undo()
{
    if (WDrawable* d = drawableById(m_drawable))
        d->setAngle(m_old);
}

bool WCmdChangeAngle::mergeWith(const QUndoCommand* other)
{
    auto* o = dynamic_cast<const WCmdChangeAngle*>(other);
    if (!o || o->m_drawable != m_drawable)
        return false;
    // m_old is left alone: a turn from 0 to 10 merged with one from 10 to 25 undoes straight to 0.
    m_new = o->m_new;
    return true;
}

} // namespace nsCmdContainer
