#ifndef WCMLSTREAMREADER_H
#define WCMLSTREAMREADER_H

#include <QByteArray>
#include <QDataStream>

#include "WCmlChildObjectList.h"

class QSize;
class QString;
class QUrl;
class QUuid;
class WCml;
class WCmlAltList;
class WCmlBodyElementList;
class WCmlCAlt;
class WCmlCC;
class WCmlCMap;
class WCmlCP;
class WCmlCS;
class WCmlContentElementList;
class WCmlControl;
class WCmlControlElementList;
class WCmlForm;
class WCmlImagearea;
class WCmlImagemap;
class WCmlImg;
class WCmlLink;
class WCmlOptgroup;
class WCmlOptitem;
class WCmlSymbol;

// Reads the data-stream form of CML straight from bytes in memory: the
// values Qt's data stream reads at the bridge's pinned version, big-endian,
// with the same results for short and damaged data (a short value reads as
// zero or empty and marks the stream ReadPastEnd; reading goes on after a
// failure; the first failure is the one kept). Qt's own stream goes through
// its device for every value, which costs more than the value; a document
// read here costs a fraction of that.
class WCmlStreamReader
{
public:
    // Reads size bytes at data, which must outlive the reader.
    WCmlStreamReader(const char *data, qsizetype size);

    QDataStream::Status status() const { return m_status; }
    // Keeps the first failure, as Qt's stream does.
    void setStatus(QDataStream::Status status);
    bool atEnd() const { return m_position >= m_size; }
    // Bytes read so far.
    qsizetype position() const { return m_position; }

    // Copies up to length bytes; returns how many there were.
    int readRawData(char *target, int length);
    // A 32-bit value in little-endian order, as the raw values of the stream
    // form are read: short data is used up and reads as 0.
    qint32 readRaw32()
    {
        if (Q_UNLIKELY(m_size - m_position < 4)) {
            m_position = m_size;
            setStatus(QDataStream::ReadPastEnd);
            return 0;
        }
        const auto *p = reinterpret_cast<const unsigned char *>(m_data + m_position);
        m_position += 4;
        return qint32(quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24);
    }

    WCmlStreamReader &operator>>(bool &value)
    {
        qint8 byte = 0;
        *this >> byte;
        value = byte != 0;
        return *this;
    }
    WCmlStreamReader &operator>>(qint8 &value)
    {
        if (Q_LIKELY(m_position < m_size)) {
            value = qint8(m_data[m_position++]);
        } else {
            value = 0;
            setStatus(QDataStream::ReadPastEnd);
        }
        return *this;
    }
    WCmlStreamReader &operator>>(qint32 &value)
    {
        value = qint32(take32());
        return *this;
    }
    WCmlStreamReader &operator>>(quint32 &value)
    {
        value = take32();
        return *this;
    }
    WCmlStreamReader &operator>>(QString &value);
    WCmlStreamReader &operator>>(QByteArray &value);
    WCmlStreamReader &operator>>(QUuid &value);
    WCmlStreamReader &operator>>(QUrl &value);
    WCmlStreamReader &operator>>(QSize &value);

private:
    quint32 take32()
    {
        if (Q_UNLIKELY(m_size - m_position < 4)) {
            m_position = m_size;
            setStatus(QDataStream::ReadPastEnd);
            return 0;
        }
        const auto *p = reinterpret_cast<const unsigned char *>(m_data + m_position);
        m_position += 4;
        return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
    }

    const char *m_data;
    qsizetype m_size;
    qsizetype m_position = 0;
    QDataStream::Status m_status = QDataStream::Ok;
};

// Every element of the CML stream form read directly (the same code as the
// element's reader from Qt's stream).
WCmlStreamReader &operator>>(WCmlStreamReader &stream, WCml &value);
WCmlStreamReader &operator>>(WCmlStreamReader &stream, WCmlAltList &value);
WCmlStreamReader &operator>>(WCmlStreamReader &stream, WCmlBodyElementList &value);
WCmlStreamReader &operator>>(WCmlStreamReader &stream, WCmlCAlt &value);
WCmlStreamReader &operator>>(WCmlStreamReader &stream, WCmlCC &value);
WCmlStreamReader &operator>>(WCmlStreamReader &stream, WCmlCMap &value);
WCmlStreamReader &operator>>(WCmlStreamReader &stream, WCmlCP &value);
WCmlStreamReader &operator>>(WCmlStreamReader &stream, WCmlCS &value);
WCmlStreamReader &operator>>(WCmlStreamReader &stream, WCmlContentElementList &value);
WCmlStreamReader &operator>>(WCmlStreamReader &stream, WCmlControl &value);
WCmlStreamReader &operator>>(WCmlStreamReader &stream, WCmlControlElementList &value);
WCmlStreamReader &operator>>(WCmlStreamReader &stream, WCmlForm &value);
WCmlStreamReader &operator>>(WCmlStreamReader &stream, WCmlImagearea &value);
WCmlStreamReader &operator>>(WCmlStreamReader &stream, WCmlImagemap &value);
WCmlStreamReader &operator>>(WCmlStreamReader &stream, WCmlImg &value);
WCmlStreamReader &operator>>(WCmlStreamReader &stream, WCmlLink &value);
WCmlStreamReader &operator>>(WCmlStreamReader &stream, WCmlOptgroup &value);
WCmlStreamReader &operator>>(WCmlStreamReader &stream, WCmlOptitem &value);
WCmlStreamReader &operator>>(WCmlStreamReader &stream, WCmlSymbol &value);

// A value-form list: quint32 count, then each element; the reader stops at
// the end of the data whatever count was announced.
template <class T>
WCmlStreamReader &operator>>(WCmlStreamReader &stream, WCmlChildObjectList<T> &list)
{
    list.clear();
    quint32 count = 0;
    stream >> count;
    for (quint32 i = 0; i < count; ++i) {
        if (stream.status() != QDataStream::Ok || stream.atEnd())
            break;
        T *item = new T;
        stream >> *item;
        if (stream.status() != QDataStream::Ok) {
            delete item;
            break;
        }
        list.appendPointer(item);
    }
    return stream;
}

#endif
