/*
 * Builds drawables from stored XML on every redo and deletes them again on undo, so no drawable is
 * kept alive between the two. Before building anything, redo records how the stage shows its
 * frame; the record is kept if the paste makes the stage fit its band again, and undo then
 * restores it.
 */
#include "WStageFramePasteCommand.h"

#include "WAbstractStackable.h"
#include "WDrawableStack.h"
#include "WStage.h"
#include "WStageFrame.h"
#include "WXmlSerializer.h"

#include <QCoreApplication>

WStageFramePasteCommand::WStageFramePasteCommand(const QString& xml, WStageFrame* frame, const QRect& geometry,
                                                 QUndoCommand* parent, bool inNewStack)
    : QUndoCommand(parent), m_xml(xml), m_frame(frame), m_geometry(geometry), m_inNewStack(inNewStack)
{
    setText(QCoreApplication::translate("WStageFramePasteCommand", "Paste"));
}

WStageFramePasteCommand::~WStageFramePasteCommand() = default;

void WStageFramePasteCommand::redo()
{
    // Pointers and fit from an earlier run are dropped first, since each redo makes new objects.
    m_pasted.clear();
    m_fitBefore.reset();
    if (!m_frame)
        return;
    // Taken before anything is built, so the places list holds just the children that were there
    // already.
    Fit before;
    for (const QPointer<WDrawable>& d : m_frame->childContainers())
        if (d)
            before.places.append({d, d->geometry()});
    if (const WStage* stage = m_frame->stage()) {
        before.contents = stage->contentsSize();
        before.scaleMode = int(stage->scaleMode());
    }
    before.frame = m_frame->geometry();
    before.band = m_frame->getCurrentEffectiveRect();
    QList<QPointer<WDrawable>> made;
    WXmlSerializer::deserializeDrawables(m_xml, made, m_frame);
    bool first = true;
    for (const QPointer<WDrawable>& d : std::as_const(made)) {
        if (!d)
            continue;
        // The given rectangle goes to the first drawable that was really made. Null entries are
        // skipped without using up that turn, and later drawables keep the geometry from their
        // XML.
        if (first && m_geometry.isValid())
            d->setGeometry(m_geometry);
        auto* stackable = first && m_inNewStack ? qobject_cast<WAbstractStackable*>(d.data()) : nullptr;
        first = false;
        if (stackable) {
            auto* stack = new WDrawableStack(m_frame);
            stack->setGeometry(stackable->geometry());
            m_frame->addChildContainer(stack);
            stack->addDrawable(stackable);
            // The stack is recorded in place of the stackable, so undo deletes the stack.
            m_pasted.append(stack);
            continue;
        }
        m_frame->addChildContainer(d);
        m_pasted.append(d);
    }
    // Checked after all drawables are added, so that one fit covers the whole paste.
    if (m_frame->keepStackablesInView())
        m_fitBefore = before;
    m_frame->damage();
}

void WStageFramePasteCommand::undo()
{
    for (const QPointer<WDrawable>& d : std::as_const(m_pasted))
        delete d.data();
    m_pasted.clear();
    if (!m_frame)
        return;
    // Needed even without a stored fit, because the band may still include what was just deleted.
    m_frame->recalculateEffectiveRect();
    if (m_fitBefore) {
        // The stage shows its frame as it did before the paste.
        for (const auto& place : std::as_const(m_fitBefore->places))
            if (place.first)
                place.first->setGeometry(place.second);
        if (WStage* stage = m_frame->stage()) {
            stage->setScaleMode(WDrawable::ScaleMode(m_fitBefore->scaleMode));
            stage->setContentsSize(m_fitBefore->contents);
        }
        m_frame->setGeometry(m_fitBefore->frame);
        // Set after the other steps, so the recorded band replaces the one recalculated above.
        m_frame->setEffectiveRect(m_fitBefore->band);
        m_fitBefore.reset();
    }
    m_frame->damage();
}
