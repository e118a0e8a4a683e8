/*
 * Moves or resizes one drawable by writing a whole rectangle: the new one on redo, the old one on
 * undo. The drawable is kept by id and looked up at each step, so a step that finds none does
 * nothing.
 */
#include "WCmdChangeGeometry.h"

#include "WDrawable.h"
#include "WDrawableServices.h"

namespace nsCmdContainer {

WCmdChangeGeometry::WCmdChangeGeometry(WDrawable* drawable, const QRect& newGeometry) : m_new(newGeometry)
{
    if (drawable) {
        m_drawable = drawable->guid();
        m_old = drawable->geometry();
        m_resize = m_old.size() != m_new.size();
    }
    setCanMerge(true);
}

WCmdChangeGeometry::~WCmdChangeGeometry() = default;

WDrawable* WCmdChangeGeometry::apply(const QRect& geometry) const
{
    WDrawable* d = drawableById(m_drawable);
    if (!d)
        return nullptr;
    WDrawableServices::current().setSelected(d, false, false);
    d->setGeometry(geometry);
    return d;
}

void WCmdChangeGeometry::redo() { apply(m_new); }

void WCmdChangeGeometry::undo() { apply(m_old); }

bool WCmdChangeGeometry::mergeWith(const QUndoCommand* other)
{
    auto* o = dynamic_cast<const WCmdChangeGeometry*>(other);
    if (!o || o->m_drawable != m_drawable || o->m_resize != m_resize)
        return false;
    // m_old stays, so a move from x 0 to 10 merged with one from 10 to 25 is undone from 25 to 0.
    m_new = o->m_new;
    return true;
}

} // namespace nsCmdContainer
