/*
 * Deletes a drawable after saving it as XML, and undoes this by reading the XML back into the same
 * container. Both steps find their objects by identifier and do nothing when the container is
 * gone.
 */
#include "nsCmdContainer_WCmdDelete.h"

#include "WDrawable.h"
#include "WDrawableServices.h"
#include "WFrame.h"

namespace nsCmdContainer {

WCmdDelete::WCmdDelete(WDrawable* drawable, QUndoCommand* parent) : WUndoCommand(parent)
{
    if (!drawable)
        return;
    m_drawable = drawable->guid();
    if (WDrawable* container = drawable->parentDrawable())
        m_parent = container->guid();
}

WCmdDelete::~WCmdDelete() = default;

void WCmdDelete::redo()
{
    // A drawable outside any container could not be put back: it stays.
    WDrawable* drawable = drawableById(m_drawable);
    if (!drawable || !drawableById(m_parent))
        return;
    // Saved while the drawable is still whole; its links are likewise taken before the delete.
    m_xml = drawableXml(drawable);
    WDrawableServices::current().deselect(drawable);
    m_links.take(drawable);
    delete drawable;
    if (auto* frame = qobject_cast<WFrame*>(drawableById(m_parent)))
        frame->tidyContainerList();
}

void WCmdDelete::undo()
{
    WDrawable* container = drawableById(m_parent);
    // The copy carries the saved identifier, so nothing is restored while a drawable with that
    // identifier exists.
    if (m_xml.isEmpty() || !container || drawableById(m_drawable))
        return;
    WDrawable* restored = drawableFromXml(m_xml, container);
    if (!restored)
        return;
    if (auto* frame = qobject_cast<WFrame*>(container))
        frame->addChildContainer(restored);
    // The links lead to the restored drawable, which must exist by now.
    m_links.putBack();
    WDrawableServices::current().setSelected(restored, false, false);
}

} // namespace nsCmdContainer
