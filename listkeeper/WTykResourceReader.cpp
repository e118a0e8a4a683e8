/*
 * Hands each line unchanged to WWordlistEntry::fromTykString and returns its entry.
 */
#include "WTykResourceReader.h"

WWordlistEntry WTykResourceReader::parseLine(const QString& line) const
{
    return WWordlistEntry::fromTykString(line, false);
}

#include "moc_WTykResourceReader.cpp"
