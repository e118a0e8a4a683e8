/*
 * Sets a stackable's notes through apply, which redo calls with the new text and undo with the
 * text read at construction.
 */
#include "WCmdSetStackableNotes.h"

#include "WAbstractStackable.h"

namespace nsCmdContainer {

WCmdSetStackableNotes::WCmdSetStackableNotes(WAbstractStackable* stackable, const QString& value) : m_new(value)
{
    if (!stackable)
        return;
    m_stackable = stackable->guid();
    m_old = stackable->notes();
}

WCmdSetStackableNotes::~WCmdSetStackableNotes() = default;

void WCmdSetStackableNotes::apply(const QString& value) const
{
    // A command built on a null stackable has no id to look up.
    if (m_stackable.isNull())
        return;
    if (auto* s = qobject_cast<WAbstractStackable*>(drawableById(m_stackable)))
        s->setNotes(value);
}

void WCmdSetStackableNotes::redo() { apply(m_new); }

void WCmdSetStackableNotes::undo() { apply(m_old); }

} // namespace nsCmdContainer
