/*
 * Holds 14 strings, empty at first; other indexes are ignored when set and read as empty.
 */
#include "WTykStore.h"

WTykStore::WTykStore()
{
    for (int i = 0; i < 14; ++i)
        m_fields << QString();
}

void WTykStore::setField(int index, const QString& text)
{
    if (index >= 0 && index < m_fields.size())
        m_fields[index] = text;
}

QString WTykStore::field(int index) const
{
    return m_fields.value(index);
}
