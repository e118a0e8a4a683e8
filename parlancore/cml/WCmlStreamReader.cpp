/*
 * Decodes strings, byte arrays, ids, URLs and sizes from a block of memory by moving one position
 * forward. Strings and byte arrays start with a length in bytes, checked against what is left
 * before anything is allocated or copied. Short data moves the position to the end, so later reads
 * find nothing more. No operator here looks at the status before it reads, so a caller must check
 * it afterwards.
 */
#include "WCmlStreamReader.h"

#include <QSize>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <QtEndian>
#include <cstring>

// A negative size counts as none, which keeps m_size - m_position from starting below zero.
WCmlStreamReader::WCmlStreamReader(const char *data, qsizetype size)
    : m_data(data)
    , m_size(size < 0 ? 0 : size)
{
}

void WCmlStreamReader::setStatus(QDataStream::Status status)
{
    if (m_status == QDataStream::Ok)
        m_status = status;
}

int WCmlStreamReader::readRawData(char *target, int length)
{
    if (length <= 0)
        return 0;
    // Cut to what is left; the status stays as it was, so the caller must compare the count
    // returned.
    const qsizetype n = qMin<qsizetype>(length, m_size - m_position);
    std::memcpy(target, m_data + m_position, size_t(n));
    m_position += n;
    return int(n);
}

WCmlStreamReader &WCmlStreamReader::operator>>(QString &value)
{
    const quint32 bytes = take32();
    // Tested before the parity check below, which this odd marker for a null string would fail.
    if (bytes == 0xffffffffu) {
        value = QString();
        return *this;
    }
    if (bytes == 0) {
        // What Qt's stream gives too, a short length included: empty, not null.
        value = QString(QLatin1String(""));
        return *this;
    }
    // Each UTF-16 unit takes two bytes, so an odd length is corrupt; the position stays just after
    // it.
    if (bytes & 1) {
        value.clear();
        setStatus(QDataStream::ReadCorruptData);
        return *this;
    }
    if (m_size - m_position < qsizetype(bytes)) {
        m_position = m_size;
        value.clear();
        setStatus(QDataStream::ReadPastEnd);
        return *this;
    }
    // Made at its exact size (a resize would allocate room to grow).
    const qsizetype length = qsizetype(bytes / 2);
    QString text(length, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    const auto *in = reinterpret_cast<const unsigned char *>(m_data + m_position);
    // Most texts are a word or a file name: swapped in place rather than
    // through the library's bulk swap.
    if (length <= 8) {
        // High byte first: 00 41 becomes 0x0041, the letter A.
        for (qsizetype i = 0; i < length; ++i)
            out[i] = char16_t(in[2 * i] << 8 | in[2 * i + 1]);
    } else {
        qFromBigEndian<char16_t>(in, length, out);
    }
    value = std::move(text);
    m_position += bytes;
    return *this;
}

WCmlStreamReader &WCmlStreamReader::operator>>(QByteArray &value)
{
    value.clear();
    const quint32 length = take32();
    // A null array; a length of 0 goes on and gives an empty one.
    if (length == 0xffffffffu)
        return *this;
    if (m_size - m_position < qsizetype(length)) {
        m_position = m_size;
        setStatus(QDataStream::ReadPastEnd);
        return *this;
    }
    value = QByteArray(m_data + m_position, qsizetype(length));
    m_position += length;
    return *this;
}

WCmlStreamReader &WCmlStreamReader::operator>>(QUuid &value)
{
    if (m_size - m_position < 16) {
        // Qt's stream leaves the id as it was.
        m_position = m_size;
        setStatus(QDataStream::ReadPastEnd);
        return *this;
    }
    value = QUuid::fromRfc4122(QByteArrayView(m_data + m_position, 16));
    m_position += 16;
    return *this;
}

WCmlStreamReader &WCmlStreamReader::operator>>(QUrl &value)
{
    QByteArray encoded;
    *this >> encoded;
    // After a failed read the text is empty, so the old URL is replaced, unlike the id above.
    value.setUrl(QString::fromLatin1(encoded));
    return *this;
}

WCmlStreamReader &WCmlStreamReader::operator>>(QSize &value)
{
    qint32 width = 0;
    // Zero stands in for a missing part: if only four bytes holding 5 are left, the size is 5 by
    // 0.
    qint32 height = 0;
    *this >> width >> height;
    value = QSize(width, height);
    return *this;
}
