/*
 * Sets one column's width on a table looked up by guid at each call. Redo and undo share apply,
 * which does nothing if the table or column is gone.
 */
#include "WCmdResizeColumn.h"

#include "WTable.h"

namespace nsCmdContainer {

WCmdResizeColumn::WCmdResizeColumn(WTable* table, int column, int newWidth)
    : m_index(column), m_old(newWidth), m_new(newWidth)
{
    if (table) {
        m_table = table->guid();
        // For a column out of range m_old stays equal to newWidth.
        if (column >= 0 && column < table->colWidths().size())
            m_old = int(table->colWidths().at(column));
    }
    setCanMerge(true);
}

WCmdResizeColumn::~WCmdResizeColumn() = default;

void WCmdResizeColumn::apply(int size) const
{
    auto* table = qobject_cast<WTable*>(drawableById(m_table));
    if (table && m_index >= 0 && m_index < table->colWidths().size())
        table->resizeColumn(m_index, size);
}

void WCmdResizeColumn::redo() { apply(m_new); }

void WCmdResizeColumn::undo() { apply(m_old); }

bool WCmdResizeColumn::mergeWith(const QUndoCommand* other)
{
    auto* o = dynamic_cast<const WCmdResizeColumn*>(other);
    if (!o || o->m_table != m_table || o->m_index != m_index)
        return false;
    // m_old stays: 100 to 110 merged with 110 to 125 undoes to 100.
    m_new = o->m_new;
    return true;
}

} // namespace nsCmdContainer
