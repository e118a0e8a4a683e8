/*
 * Splits the identifier off a line and parses the rest as .tyk text.
 */
#include "WTykUuidResourceReader.h"

#include <QUuid>

WWordlistEntry WTykUuidResourceReader::parseLine(const QString& line) const
{
    const int last = int(line.lastIndexOf(QLatin1Char('|')));
    const int previous = last > 0 ? int(line.lastIndexOf(QLatin1Char('|'), last - 1)) : -1;
    QUuid id;
    // For "cat|c1|ID|" the identifier is "ID" and "cat|c1|" is parsed; with fewer than two bars it
    // stays null.
    if (previous >= 0)
        id = QUuid(QLatin1Char('{') + line.mid(previous + 1, last - previous - 1) + QLatin1Char('}'));
    WWordlistEntry entry = WWordlistEntry::fromTykString(line.left(previous + 1), false);
    entry.setUuid(id);
    return entry;
}

#include "moc_WTykUuidResourceReader.cpp"
