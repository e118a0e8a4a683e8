/*
 * Sets a stackable's display name through apply, which redo calls with the new name and undo with
 * the one read at construction.
 */
#include "WCmdSetStackableName.h"

#include "WAbstractStackable.h"

namespace nsCmdContainer {

WCmdSetStackableName::WCmdSetStackableName(WAbstractStackable* stackable, const QString& value) : m_new(value)
{
    if (!stackable)
        return;
    m_stackable = stackable->guid();
    m_old = stackable->displayName();
}

WCmdSetStackableName::~WCmdSetStackableName() = default;

void WCmdSetStackableName::apply(const QString& value) const
{
    // The id stays null when the command was built without a stackable.
    if (m_stackable.isNull())
        return;
    if (auto* s = qobject_cast<WAbstractStackable*>(drawableById(m_stackable)))
        s->setDisplayName(value);
}

void WCmdSetStackableName::redo() { apply(m_new); }

void WCmdSetStackableName::undo() { apply(m_old); }

} // namespace nsCmdContainer
