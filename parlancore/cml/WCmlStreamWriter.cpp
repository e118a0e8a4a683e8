#include "WCmlStreamWriter.h"

#include <QSize>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <QtEndian>

WCmlStreamWriter::WCmlStreamWriter(QByteArray *target)
    : m_target(target)
{
}

int WCmlStreamWriter::writeRawData(const char *data, int length)
{
    if (length <= 0)
        return 0;
    m_target->append(data, length);
    return length;
}

void WCmlStreamWriter::put32(quint32 value)
{
    char bytes[4];
    qToBigEndian<quint32>(value, bytes);
    m_target->append(bytes, 4);
}

WCmlStreamWriter &WCmlStreamWriter::operator<<(qint8 value)
{
    m_target->append(char(value));
    return *this;
}

WCmlStreamWriter &WCmlStreamWriter::operator<<(bool value)
{
    return *this << qint8(value ? 1 : 0);
}

WCmlStreamWriter &WCmlStreamWriter::operator<<(qint32 value)
{
    put32(quint32(value));
    return *this;
}

WCmlStreamWriter &WCmlStreamWriter::operator<<(quint32 value)
{
    put32(value);
    return *this;
}

WCmlStreamWriter &WCmlStreamWriter::operator<<(const QString &value)
{
    if (value.isNull()) {
        put32(0xffffffffu);
        return *this;
    }
    const qsizetype length = value.size();
    put32(quint32(length * 2));
    const qsizetype at = m_target->size();
    m_target->resize(at + length * 2);
    qToBigEndian<char16_t>(value.utf16(), length, m_target->data() + at);
    return *this;
}

WCmlStreamWriter &WCmlStreamWriter::operator<<(const QByteArray &value)
{
    if (value.isNull()) {
        put32(0xffffffffu);
        return *this;
    }
    put32(quint32(value.size()));
    m_target->append(value);
    return *this;
}

WCmlStreamWriter &WCmlStreamWriter::operator<<(const QUuid &value)
{
    m_target->append(value.toRfc4122());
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
