/*
 * Sets a column or row to its new size on redo and back to its old one on undo. Both go through
 * apply, which looks the table up afresh and does nothing when it is gone, so no table pointer is
 * kept.
 */
#include "WTableResizeCommand.h"

#include "WDrawableFactory.h"
#include "WTable.h"

WTableResizeCommand::WTableResizeCommand(WTable* table, Direction direction, int index, int size,
                                         QUndoCommand* parent)
    : QUndoCommand(parent), m_direction(direction), m_index(index), m_newSize(size)
{
    if (table) {
        m_table = table->guid();
        const QList<double>& sizes = direction == Column ? table->colWidths() : table->rowHeights();
        m_oldSize = int(sizes.value(index));
    }
    setText(direction == Column ? QObject::tr("resize column") : QObject::tr("resize row"));
}

void WTableResizeCommand::apply(int size)
{
    auto* table = qobject_cast<WTable*>(WDrawableFactory::instance().getDrawableByGUID(m_table).data());
    if (!table)
        return;
    if (m_direction == Column)
        table->resizeColumn(m_index, size);
    else
        table->resizeRow(m_index, size);
}

void WTableResizeCommand::redo() { apply(m_newSize); }

void WTableResizeCommand::undo() { apply(m_oldSize); }

bool WTableResizeCommand::mergeWith(const QUndoCommand* other)
{
    auto* o = dynamic_cast<const WTableResizeCommand*>(other);
    if (!o || o->m_table != m_table || o->m_direction != m_direction || o->m_index != m_index)
        return false;
    // The target size moves on while the old size stays: a resize from 80 to 90 followed by one to
    // 100 becomes a single step from 80 to 100.
    m_newSize = o->m_newSize;
    return true;
}
