/*
 * Sets one row's height on a table looked up by guid at each call. Redo and undo both go through
 * apply, which checks the row index again because the table may have changed.
 */
#include "WCmdResizeRow.h"

#include "WTable.h"

namespace nsCmdContainer {

WCmdResizeRow::WCmdResizeRow(WTable* table, int row, int newHeight)
    : m_index(row), m_old(newHeight), m_new(newHeight)
{
    if (table) {
        m_table = table->guid();
        // Without a valid row, m_old keeps newHeight.
        if (row >= 0 && row < table->rowHeights().size())
            m_old = int(table->rowHeights().at(row));
    }
    setCanMerge(true);
}

WCmdResizeRow::~WCmdResizeRow() = default;

void WCmdResizeRow::apply(int size) const
{
    auto* table = qobject_cast<WTable*>(drawableById(m_table));
    if (table && m_index >= 0 && m_index < table->rowHeights().size())
        table->resizeRow(m_index, size);
}

void WCmdResizeRow::redo() { apply(m_new); }

void WCmdResizeRow::undo() { apply(m_old); }

bool WCmdResizeRow::mergeWith(const QUndoCommand* other)
{
    auto* o = dynamic_cast<const WCmdResizeRow*>(other);
    if (!o || o->m_table != m_table || o->m_index != m_index)
        return false;
    // Taking the later height alone keeps the first m_old: 20 to 24, then 24 to 30, undoes to 20.
    m_new = o->m_new;
    return true;
}

} // namespace nsCmdContainer
