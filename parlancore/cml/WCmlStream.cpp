/*
 * Moves raw 32-bit values and corruption marks through either kind of stream, and counts how
 * deeply readers are nested. Raw values on Qt's stream go through the templates, while the direct
 * reader and writer use their own methods for them. The three guard constructors raise one
 * per-thread counter that the destructor lowers, so the depth adds up over whatever is being read
 * on that thread.
 */
#include "WCmlStream.h"

#include "WCmlStreamReader.h"
#include "WCmlStreamWriter.h"

namespace {
thread_local int sNesting = 0;
thread_local bool sXmlNestingExceeded = false;

template <class S>
void writeRawTo(S &stream, qint32 value)
{
    // Unsigned, so the shifts are plain bit moves: 0x01020304 goes out as 04 03 02 01.
    const quint32 v = quint32(value);
    const char bytes[4] = { char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF) };
    stream.writeRawData(bytes, 4);
}

template <class S>
qint32 readRawFrom(S &stream)
{
    unsigned char bytes[4] = { 0, 0, 0, 0 };
    if (stream.readRawData(reinterpret_cast<char *>(bytes), 4) != 4) {
        // An earlier failure stays the one reported.
        if (stream.status() == QDataStream::Ok)
            stream.setStatus(QDataStream::ReadPastEnd);
        return 0;
    }
    return qint32(quint32(bytes[0]) | (quint32(bytes[1]) << 8) | (quint32(bytes[2]) << 16) | (quint32(bytes[3]) << 24));
}

template <class S>
void markCorruptIn(S &stream)
{
    if (stream.status() == QDataStream::Ok)
        stream.setStatus(QDataStream::ReadCorruptData);
}
} // namespace

void WCmlStream::writeRaw(QDataStream &stream, qint32 value)
{
    writeRawTo(stream, value);
}

void WCmlStream::writeRaw(WCmlStreamWriter &stream, qint32 value)
{
    stream.putRaw32(quint32(value));
}

qint32 WCmlStream::readRaw(QDataStream &stream)
{
    return readRawFrom(stream);
}

qint32 WCmlStream::readRaw(WCmlStreamReader &stream)
{
    return stream.readRaw32();
}

void WCmlStream::markCorrupt(QDataStream &stream)
{
    markCorruptIn(stream);
}

void WCmlStream::markCorrupt(WCmlStreamReader &stream)
{
    markCorruptIn(stream);
}

// A refused level counts too, since the destructor lowers the count either way: the 256th open
// guard is ok, the 257th is not.
WCmlStream::NestingGuard::NestingGuard(QDataStream &stream)
    : m_ok(++sNesting <= MaxNesting)
{
    if (!m_ok)
        markCorrupt(stream);
}

WCmlStream::NestingGuard::NestingGuard(WCmlStreamReader &stream)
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
