/*
 * Builds a zip archive in memory: local headers with their data go straight to the output while
 * the matching central directory is gathered in a second buffer, which is appended at the end and
 * followed by the closing record. Names and sizes are written unchecked, as the entry gives them.
 */
#include "WZipFixture.h"

#include <QDataStream>
#include <QIODevice>

quint32 WZipFixture::crc32(const QByteArray& data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char c : data) {
        crc ^= quint8(c);
        // Handles one bit per step, lowest first. 0u - (crc & 1u) is all ones or zero, so the
        // constant is mixed in only when the bit is set. Empty data gives 0.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray WZipFixture::archive(const QList<Entry>& entries)
{
    QByteArray out;
    QByteArray central;
    QDataStream body(&out, QIODevice::WriteOnly);
    // QDataStream is big-endian by default, while zip fields are little-endian.
    body.setByteOrder(QDataStream::LittleEndian);
    QDataStream dir(&central, QIODevice::WriteOnly);
    dir.setByteOrder(QDataStream::LittleEndian);
    for (const Entry& e : entries) {
        // Taken before the local header is written, because the directory must point at its start.
        // A first entry with a 1-byte name and 3 bytes of data puts the second at 30 + 1 + 3 = 34.
        const quint32 offset = quint32(out.size());
        const quint32 crc = crc32(e.data);
        // Only the size fields change; the checksum and the bytes written still come from the real
        // data.
        const quint32 size = e.declaredSize >= 0 ? quint32(e.declaredSize) : quint32(e.data.size());
        const quint16 flags = e.utf8Flag ? 0x0800 : 0;
        body << quint32(0x04034b50) << quint16(20) << flags << quint16(0) << quint16(0) << quint16(0x21)
             << crc << size << size << quint16(e.name.size()) << quint16(0);
        // writeRawData adds no length prefix, which the << operator would.
        body.writeRawData(e.name.constData(), int(e.name.size()));
        body.writeRawData(e.data.constData(), int(e.data.size()));
        // The Unix file mode goes into the upper 16 bits: octal 0120777 marks a symbolic link,
        // 0100644 an ordinary file.
        const quint32 external = e.link ? (quint32(0120777) << 16) : (quint32(0100644) << 16);
        dir << quint32(0x02014b50) << quint16(0x0314) << quint16(20) << flags << quint16(0) << quint16(0)
            << quint16(0x21) << crc << size << size << quint16(e.name.size()) << quint16(0) << quint16(0)
            << quint16(0) << quint16(0) << external << offset;
        dir.writeRawData(e.name.constData(), int(e.name.size()));
    }
    const quint32 dirOffset = quint32(out.size());
    body.writeRawData(central.constData(), int(central.size()));
    body << quint32(0x06054b50) << quint16(0) << quint16(0) << quint16(entries.size()) << quint16(entries.size())
         << quint32(central.size()) << dirOffset << quint16(0);
    return out;
}
