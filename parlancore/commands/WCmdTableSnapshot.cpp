/*
 * Swaps whole tables as XML. Table and stack are looked up by id at each step, because replacing
 * the table would leave a stored pointer behind. An empty m_after marks the first redo, the one
 * time a subclass's change runs.
 */
#include "WCmdTableSnapshot.h"

#include "WDrawableStack.h"
#include "WTable.h"

namespace nsCmdContainer {

WCmdTableSnapshot::WCmdTableSnapshot(WTable* table)
{
    if (!table)
        return;
    m_table = table->guid();
    if (auto* stack = qobject_cast<WDrawableStack*>(table->parent())) {
        m_stack = stack->guid();
        // Read once at construction; both copies go back to this index.
        m_index = stack->drawableIndexAt(table);
    }
}

WCmdTableSnapshot::~WCmdTableSnapshot() = default;

void WCmdTableSnapshot::redo()
{
    auto* table = qobject_cast<WTable*>(drawableById(m_table));
    if (!table || !acceptsTable(table))
        return;
    if (m_after.isEmpty()) {
        if (m_stack.isNull()) {
            // QUndoStack discards a command that is obsolete after its redo.
            setObsolete(true);
            return;
        }
        m_before = drawableXml(table);
        change(table);
        m_after = drawableXml(table);
        return;
    }
    replaceTable(m_after);
}

void WCmdTableSnapshot::undo()
{
    // An empty m_before means no change was made, so nothing is put back.
    if (m_before.isEmpty() || !qobject_cast<WTable*>(drawableById(m_table)))
        return;
    replaceTable(m_before);
}

void WCmdTableSnapshot::replaceTable(const QString& xml) const
{
    auto* stack = qobject_cast<WDrawableStack*>(drawableById(m_stack));
    auto* table = qobject_cast<WTable*>(drawableById(m_table));
    if (stack && table)
        replaceInStack(stack, table, xml, m_index);
}

} // namespace nsCmdContainer
