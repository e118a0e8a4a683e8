/*
 * Gives the wordlist options their value behaviour: copying, comparison and a binary stream form.
 * Copy construction and assignment both go through assignFrom, so a new field is added there, in
 * operator== and in both stream operators.
 */
#include "WSymboliserWordlistOptions.h"

#include <QDataStream>

WSymboliserWordlistOptions::WSymboliserWordlistOptions(const QList<QUuid>& wordlists,
                                                       const QList<WWordlistEntry>& customEntries)
    : QObject(nullptr), m_wordlists(wordlists), m_customEntries(customEntries)
{
}

// The QObject base starts afresh: a copy has no parent and takes over no signal connections.
WSymboliserWordlistOptions::WSymboliserWordlistOptions(const WSymboliserWordlistOptions& other)
    : QObject(nullptr)
{
    assignFrom(other);
}

WSymboliserWordlistOptions& WSymboliserWordlistOptions::operator=(const WSymboliserWordlistOptions& other)
{
    if (this != &other)
        assignFrom(other);
    return *this;
}

WSymboliserWordlistOptions::~WSymboliserWordlistOptions() = default;

void WSymboliserWordlistOptions::assignFrom(const WSymboliserWordlistOptions& other)
{
    m_wordlists = other.m_wordlists;
    m_customEntries = other.m_customEntries;
}

bool WSymboliserWordlistOptions::operator==(const WSymboliserWordlistOptions& other) const
{
    // List comparison is by position, so the same wordlists in another order count as different
    // options.
    return m_wordlists == other.m_wordlists && m_customEntries == other.m_customEntries;
}

// The layout is a quint32 count with that many ids, then a quint32 count with that many entries.
// operator>> depends on this order.
QDataStream& operator<<(QDataStream& stream, const WSymboliserWordlistOptions& options)
{
    stream << quint32(options.m_wordlists.size());
    for (const QUuid& id : options.m_wordlists)
        stream << id;
    stream << quint32(options.m_customEntries.size());
    for (const WWordlistEntry& entry : options.m_customEntries)
        stream << entry;
    return stream;
}

QDataStream& operator>>(QDataStream& stream, WSymboliserWordlistOptions& options)
{
    options.m_wordlists.clear();
    options.m_customEntries.clear();
    quint32 count = 0;
    stream >> count;
    // The count may promise more than the stream holds, so the loop also ends on a bad status or
    // at the end of the data: a count of 1000 followed by two ids gives two ids.
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        QUuid id;
        stream >> id;
        if (stream.status() != QDataStream::Ok)
            break;
        options.m_wordlists.append(id);
        if (stream.atEnd())
            break;
    }
    count = 0;
    stream >> count;
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        WWordlistEntry entry;
        stream >> entry;
        if (stream.status() != QDataStream::Ok)
            break;
        options.m_customEntries.append(entry);
        if (stream.atEnd())
            break;
    }
    return stream;
}

// The meta-object code of this class, compiled with it.
#include "moc_WSymboliserWordlistOptions.cpp"
