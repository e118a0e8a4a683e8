#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// Writes small zip archives by hand, entry by entry and stored without
// compression, so that tests can make archives no well-behaved writer
// would: climbing names, absolute names, links, lying sizes.
class WZipFixture
{
public:
    struct Entry {
        QByteArray name;
        QByteArray data;
        bool link = false;          // a Unix symbolic link (data is its target)
        bool utf8Flag = true;       // general purpose bit 11
        qint64 declaredSize = -1;   // the size written in the headers, when not the data's
    };

    static QByteArray archive(const QList<Entry>& entries);
    static quint32 crc32(const QByteArray& data);
};
