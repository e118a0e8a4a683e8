#pragma once

#include <QDataStream>
#include <QList>
#include <QtEndian>

// Enumeration values travel in the library's data streams as the four bytes
// of the 32-bit value in little-endian order, whatever the stream's own byte
// order. These helpers write and read that form.
class WRawStreamValue
{
public:
    static void write(QDataStream& stream, qint32 value)
    {
        char bytes[4];
        qToLittleEndian<qint32>(value, bytes);
        stream.writeRawData(bytes, 4);
    }

    // False (and the stream marked as read past its end) when fewer than four
    // bytes remain; the value is then left unchanged.
    static bool read(QDataStream& stream, qint32& value)
    {
        if (stream.status() != QDataStream::Ok)
            return false;
        char bytes[4];
        if (stream.readRawData(bytes, 4) != 4) {
            stream.setStatus(QDataStream::ReadPastEnd);
            return false;
        }
        value = qFromLittleEndian<qint32>(bytes);
        return true;
    }

    // Reads one field in its own stream form; on a stream that has run out
    // the field keeps its value.
    template <class T>
    static bool readField(QDataStream& stream, T& field)
    {
        if (stream.status() != QDataStream::Ok)
            return false;
        T value = field;
        stream >> value;
        if (stream.status() != QDataStream::Ok)
            return false;
        field = value;
        return true;
    }

    // A list, read element by element: its declared count is not reserved
    // up front, as Qt's own reading does, where a damaged or hostile count of
    // a few billion asked for tens of gigabytes before the first element.
    template <class T>
    static bool readField(QDataStream& stream, QList<T>& field)
    {
        if (stream.status() != QDataStream::Ok)
            return false;
        quint32 count = 0;
        stream >> count;
        QList<T> value;
        for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
            T item;
            stream >> item;
            if (stream.status() == QDataStream::Ok)
                value.append(std::move(item));
        }
        if (stream.status() != QDataStream::Ok)
            return false;
        field = std::move(value);
        return true;
    }

private:
    WRawStreamValue() = delete;
};
