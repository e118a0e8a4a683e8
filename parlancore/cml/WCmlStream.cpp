#include "WCmlStream.h"

namespace {
thread_local int sNesting = 0;
thread_local bool sXmlNestingExceeded = false;
}

void WCmlStream::writeRaw(QDataStream &stream, qint32 value)
{
    const quint32 v = quint32(value);
    const char bytes[4] = { char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF) };
    stream.writeRawData(bytes, 4);
}

qint32 WCmlStream::readRaw(QDataStream &stream)
{
    unsigned char bytes[4] = { 0, 0, 0, 0 };
    if (stream.readRawData(reinterpret_cast<char *>(bytes), 4) != 4) {
        if (stream.status() == QDataStream::Ok)
            stream.setStatus(QDataStream::ReadPastEnd);
        return 0;
    }
    return qint32(quint32(bytes[0]) | (quint32(bytes[1]) << 8) | (quint32(bytes[2]) << 16) | (quint32(bytes[3]) << 24));
}

void WCmlStream::markCorrupt(QDataStream &stream)
{
    if (stream.status() == QDataStream::Ok)
        stream.setStatus(QDataStream::ReadCorruptData);
}

WCmlStream::NestingGuard::NestingGuard(QDataStream &stream)
    : m_ok(++sNesting <= MaxNesting)
{
    if (!m_ok)
        markCorrupt(stream);
}

WCmlStream::NestingGuard::NestingGuard()
    : m_ok(++sNesting <= MaxNesting)
{
    if (!m_ok)
        sXmlNestingExceeded = true;
}

bool WCmlStream::takeXmlNestingExceeded()
{
    const bool exceeded = sXmlNestingExceeded;
    sXmlNestingExceeded = false;
    return exceeded;
}

WCmlStream::NestingGuard::~NestingGuard()
{
    --sNesting;
}
