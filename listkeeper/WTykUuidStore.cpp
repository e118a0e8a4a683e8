/*
 * Keeps the identifier apart; indexes up to 13 go to the base class.
 */
#include "WTykUuidStore.h"

void WTykUuidStore::setField(int index, const QString& text)
{
    if (index > 13)
        m_identifier = text;
    else
        WTykStore::setField(index, text);
}

QString WTykUuidStore::field(int index) const
{
    return index > 13 ? m_identifier : WTykStore::field(index);
}
