/*
 * Makes a drawable on the first redo, then switches between a live object and its XML: undo saves
 * and deletes it, later redos rebuild it. Both redo paths end in finalizeCreation, which wires the
 * drawable into its parent. Container and drawable are held by guid, because the objects may be
 * replaced between steps.
 */
#include "WCmdCreate.h"

#include "WAbstractSubdocument.h"
#include "WDocumentFrame.h"
#include "WDrawableServices.h"
#include "WFrame.h"

namespace nsCmdContainer {

WCmdCreate::WCmdCreate(WDrawable* container)
{
    if (container)
        m_container = container->guid();
}

WCmdCreate::~WCmdCreate() = default;

WDrawable* WCmdCreate::container() const { return drawableById(m_container); }

void WCmdCreate::redo()
{
    // Only undo fills m_saved. m_created is not set again here, so the rebuilt drawable must carry
    // its old guid for the next undo to find it.
    if (!m_saved.isEmpty()) {
        WDrawable* container = this->container();
        if (!container)
            return;
        if (WDrawable* rebuilt = drawableFromXml(m_saved, container))
            finalizeCreation(rebuilt);
        return;
    }
    if (WDrawable* made = createDrawable()) {
        m_created = made->guid();
        finalizeCreation(made);
    }
}

void WCmdCreate::undo()
{
    WDrawable* created = drawableById(m_created);
    if (!created)
        return;
    // Saved afresh at each undo and before the delete, so later edits are in the copy.
    m_saved = drawableXml(created);
    WDrawableServices::current().deselect(created);
    deleteDrawable(created);
    if (auto* frame = qobject_cast<WFrame*>(container()))
        frame->tidyContainerList();
}

void WCmdCreate::deleteDrawable(WDrawable* drawable) { delete drawable; }

void WCmdCreate::finalizeCreation(WDrawable* drawable)
{
    if (!drawable)
        return;
    if (WDrawable* parent = drawable->parentDrawable()) {
        auto* documentFrame = qobject_cast<WDocumentFrame*>(parent);
        if (WAbstractSubdocument* text = documentFrame ? documentFrame->subdocument() : nullptr)
            QObject::connect(drawable, &WDrawable::geometryChanged, text, &WAbstractSubdocument::rewrapAroundBlocks,
                             Qt::UniqueConnection);
        if (auto* frame = qobject_cast<WFrame*>(parent))
            frame->addChildContainer(drawable);
    }
    if (m_select)
        WDrawableServices::current().setSelected(drawable, false, true);
}

} // namespace nsCmdContainer
