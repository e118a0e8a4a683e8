/*
 * Either direction runs the base geometry change first and then notifies the paragraph around the
 * drawable, so the paragraph works with the geometry just set.
 */
#include "WCmdChangeWrapableGeometry.h"

#include "WDrawable.h"
#include "WParagraph.h"

namespace nsCmdContainer {

WCmdChangeWrapableGeometry::WCmdChangeWrapableGeometry(WDrawable* drawable, const QRect& newGeometry)
    : WCmdChangeGeometry(drawable, newGeometry)
{
    // The base took the id of its own class; this class merges under its own.
    setCanMerge(true);
}

WCmdChangeWrapableGeometry::~WCmdChangeWrapableGeometry() = default;

void WCmdChangeWrapableGeometry::rewrap(WDrawable* drawable)
{
    // Stops at the nearest enclosing paragraph; a null drawable, or one outside any paragraph, is
    // left alone.
    for (QObject* o = drawable ? drawable->parent() : nullptr; o; o = o->parent())
        if (auto* paragraph = qobject_cast<WParagraph*>(o)) {
            paragraph->wrapableMoved();
            return;
        }
}

void WCmdChangeWrapableGeometry::redo()
{
    WCmdChangeGeometry::redo();
    rewrap(drawableById(drawableId()));
}

void WCmdChangeWrapableGeometry::undo()
{
    WCmdChangeGeometry::undo();
    rewrap(drawableById(drawableId()));
}

} // namespace nsCmdContainer
