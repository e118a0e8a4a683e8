/*
 * Gives the base writer a new WTykStore with 14 empty fields.
 */
#include "WTykResourceWriter.h"

#include "WTykStore.h"

WTykStore* WTykResourceWriter::newLine() const
{
    return new WTykStore;
}

#include "moc_WTykResourceWriter.cpp"
