/*
 * Stores a list of descriptions as a 32-bit count followed by the elements, and reads it back into
 * a cleared list.
 */
#include "WWordlistInfoList.h"

WWordlistInfoList::WWordlistInfoList() = default;

WWordlistInfoList::WWordlistInfoList(const QList<WWordlistInfo>& other)
    : QList<WWordlistInfo>(other)
{
}

WWordlistInfoList::WWordlistInfoList(const WWordlistInfoList& other)
    : QList<WWordlistInfo>(other)
{
}

WWordlistInfoList::~WWordlistInfoList() = default;

WWordlistInfoList& WWordlistInfoList::operator=(const WWordlistInfoList& other)
{
    QList<WWordlistInfo>::operator=(other);
    return *this;
}

QDataStream& operator<<(QDataStream& stream, const WWordlistInfoList& list)
{
    stream << quint32(list.size());
    for (const WWordlistInfo& info : list)
        stream << info;
    return stream;
}

QDataStream& operator>>(QDataStream& stream, WWordlistInfoList& list)
{
    list.clear();
    quint32 count = 0;
    stream >> count;
    // The count comes from the stream, so the status is tested as well; an element whose reading
    // failed is not appended.
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        WWordlistInfo info;
        stream >> info;
        if (stream.status() != QDataStream::Ok)
            break;
        list.append(info);
        // With a count of 5 but data for 2, the list keeps those 2.
        if (stream.atEnd())
            break;
    }
    return stream;
}
