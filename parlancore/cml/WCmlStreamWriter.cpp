/*
 * Appends values to a byte array through a cursor and a limit that point into the array's own
 * data. The operators take their space from room(), which calls grow() when too little is left.
 * While writing is under way the array may be longer than its content, so its size is right only
 * after finish(), which the destructor also runs.
 */
#include "WCmlStreamWriter.h"

#include <QSize>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <QtEndian>
#include <cstring>

WCmlStreamWriter::WCmlStreamWriter(QByteArray *target)
    : m_target(target)
{
}

WCmlStreamWriter::~WCmlStreamWriter()
{
    finish();
}

void WCmlStreamWriter::finish()
{
    if (!m_cursor)
        return;
    m_target->resize(m_cursor - m_target->constData());
    m_cursor = nullptr;
    m_limit = nullptr;
}

void WCmlStreamWriter::grow(qsizetype n)
{
    // Without a cursor the array's present size counts as used, so earlier content is kept and
    // appended to. A 4-byte value into an empty array gives 256 bytes; with 256 used, the next one
    // gives 512.
    const qsizetype used = m_cursor ? qsizetype(m_cursor - m_target->constData()) : m_target->size();
    // Doubling: a document of any size costs a few copies of itself.
    const qsizetype size = qMax(used + n, qMax<qsizetype>(256, 2 * used));
    m_target->resize(size);
    // The resize may move the data, so both pointers are taken afresh from the offset.
    char *base = m_target->data();
    m_cursor = base + used;
    m_limit = base + size;
}

int WCmlStreamWriter::writeRawData(const char *data, int length)
{
    if (length <= 0)
        return 0;
    std::memcpy(room(length), data, size_t(length));
    return length;
}

WCmlStreamWriter &WCmlStreamWriter::operator<<(const QString &value)
{
    // Null is a length of 0xffffffff with no data, empty is a length of 0, so the two stay
    // distinct.
    if (value.isNull()) {
        put32(0xffffffffu);
        return *this;
    }
    const qsizetype length = value.size();
    // The length counts bytes: "abc" writes 6, then six bytes.
    put32(quint32(length * 2));
    char *p = room(length * 2);
    const char16_t *text = reinterpret_cast<const char16_t *>(value.utf16());
    // Most texts are a word or a file name: swapped in place rather than
    // through the library's bulk swap.
    if (length <= 8) {
        for (qsizetype i = 0; i < length; ++i) {
            p[2 * i] = char(text[i] >> 8);
            p[2 * i + 1] = char(text[i]);
        }
    } else {
        qToBigEndian<char16_t>(text, length, p);
    }
    return *this;
}

WCmlStreamWriter &WCmlStreamWriter::operator<<(const QByteArray &value)
{
    if (value.isNull()) {
        put32(0xffffffffu);
        return *this;
    }
    put32(quint32(value.size()));
    if (!value.isEmpty())
        std::memcpy(room(value.size()), value.constData(), size_t(value.size()));
    return *this;
}

WCmlStreamWriter &WCmlStreamWriter::operator<<(const QUuid &value)
{
    // The 16 bytes of its RFC 4122 form, as Qt's stream writes them.
    put32(value.data1);
    char *p = room(12);
    p[0] = char(value.data2 >> 8);
    p[1] = char(value.data2);
    p[2] = char(value.data3 >> 8);
    p[3] = char(value.data3);
    std::memcpy(p + 4, value.data4, 8);
    return *this;
}

WCmlStreamWriter &WCmlStreamWriter::operator<<(const QUrl &value)
{
    return *this << (value.isValid() ? value.toEncoded() : QByteArray());
}

WCmlStreamWriter &WCmlStreamWriter::operator<<(const QSize &value)
{
    return *this << qint32(value.width()) << qint32(value.height());
}
