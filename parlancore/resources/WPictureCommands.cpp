/*
 * Splits a QPicture's recorded byte stream into command records and joins them back into a
 * picture. parse() fills the version numbers, the bounding rectangle and the records, and build()
 * writes from those same members, so records can be changed between the two calls. Parameters stay
 * raw bytes here; build() works out their lengths, the record count and the checksum afresh.
 */
#include "WPictureCommands.h"

#include <QDataStream>
#include <QPicture>

namespace {

const char kPicCommandsTag[4] = {'Q', 'P', 'I', 'C'};

} // namespace

bool WPictureCommands::parse(const QPicture& picture)
{
    records.clear();
    const QByteArray data(picture.data(), qsizetype(picture.size()));
    // The least size is the 10 byte header (tag, checksum, two version numbers), a command with
    // its length byte, a 16 byte rectangle and a 4 byte count: 32 bytes.
    if (data.size() < 10 + 2 + 16 + 4 || memcmp(data.constData(), kPicCommandsTag, 4) != 0)
        return false;
    QDataStream in(data);
    in.skipRawData(6);
    in >> m_major >> m_minor;
    in.setVersion(streamVersion());
    quint8 command = 0, length = 0;
    in >> command >> length;
    if (command != Begin)
        return false;
    qint32 l = 0, t = 0, w = 0, h = 0;
    if (m_major >= 4)
        in >> l >> t >> w >> h;
    m_boundingRect = QRect(l, t, w, h);
    quint32 count = 0;
    in >> count;
    if (in.status() != QDataStream::Ok)
        return false;
    while (!in.atEnd()) {
        Record record;
        quint8 tiny = 0;
        quint32 size = 0;
        in >> record.command >> tiny;
        size = tiny;
        if (tiny == 255)
            in >> size;
        // Bounding the size by that of the whole data keeps a corrupt length from causing a huge
        // allocation below.
        if (in.status() != QDataStream::Ok || size > quint32(data.size()))
            return false;
        record.parameters.resize(qsizetype(size));
        if (in.readRawData(record.parameters.data(), int(size)) != int(size))
            return false;
        records.append(record);
        if (record.command == End)
            break;
    }
    return true;
}

QPicture WPictureCommands::build() const
{
    QByteArray data;
    {
        QDataStream out(&data, QIODevice::WriteOnly);
        out.writeRawData(kPicCommandsTag, 4);
        out << quint16(0) << m_major << m_minor;
        out << quint8(Begin) << quint8(sizeof(qint32));
        if (m_major >= 4)
            out << qint32(m_boundingRect.left()) << qint32(m_boundingRect.top()) << qint32(m_boundingRect.width())
                << qint32(m_boundingRect.height());
        out << quint32(records.size());
        for (const Record& record : records) {
            out << record.command;
            // A length up to 254 fits the single byte; 255 marks a 32-bit length that follows, so
            // 300 is written as 255, then 300.
            if (record.parameters.size() < 255) {
                out << quint8(record.parameters.size());
            } else {
                out << quint8(255) << quint32(record.parameters.size());
            }
            out.writeRawData(record.parameters.constData(), int(record.parameters.size()));
        }
    }
    // The checksum covers all bytes after itself, so it is filled in last, high byte first.
    const quint16 checksum = qChecksum(QByteArrayView(data.constData() + 6, data.size() - 6));
    data[4] = char(checksum >> 8);
    data[5] = char(checksum & 0xFF);
    QPicture picture;
    picture.setData(data.constData(), uint(data.size()));
    return picture;
}
