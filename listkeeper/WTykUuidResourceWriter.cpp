/*
 * Uses lines with a 15th field, index 14, and fills it from the entry's UUID.
 */
#include "WTykUuidResourceWriter.h"

#include "WTykUuidStore.h"

WTykStore* WTykUuidResourceWriter::newLine() const
{
    return new WTykUuidStore;
}

void WTykUuidResourceWriter::finishLine(const WWordlistEntry& entry, WTykStore& line) const
{
    line.setField(14, entry.uuid().toString(QUuid::WithoutBraces));
}

#include "moc_WTykUuidResourceWriter.cpp"
