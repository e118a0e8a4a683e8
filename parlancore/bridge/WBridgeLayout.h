#pragma once
#include <QByteArray>
#include <QString>
#include <cstring>

// The byte layouts of the bridge's shared segments and the way their fields
// are read and written: 32-bit little-endian integers and NUL-padded texts of
// fixed width (a text as long as its field carries no NUL). Readers never
// read past a field and never trust a count: every count is clamped to its
// array.
class WBridgeLayout
{
public:
    // ------------------------------------------------ application registry
    static constexpr const char* RegistryKey = "Linkwell::applicationRegistry";
    static constexpr int RegistrySize = 103440;
    static constexpr int RegChangeCounter = 0;
    static constexpr int RegAppCount = 4;
    static constexpr int RegRegisterCount = 8;
    static constexpr int RegUnregisterCount = 12;
    static constexpr int RegApps = 16;
    static constexpr int RegRegisterRequests = 37904;
    static constexpr int RegUnregisterRequests = 70672;
    static constexpr int MaxApps = 256;
    static constexpr int MaxRequests = 256;

    static constexpr int AppRecordSize = 148;
    static constexpr int AppName = 0;
    static constexpr int AppNameWidth = 65;
    static constexpr int AppUuid = 65;
    static constexpr int AppUuidWidth = 63;
    static constexpr int AppRegisteredTime = 128;
    static constexpr int AppClientBeatSecs = 132;
    static constexpr int AppClientBeatMsecs = 136;
    static constexpr int AppBridgeBeatSecs = 140;
    static constexpr int AppBridgeBeatMsecs = 144;

    static constexpr int RequestSize = 128; // name (65) then uuid (63)

    // ---------------------------------------- one program's client threads
    static constexpr const char* ThreadsKeyPrefix = "lkw_app::";
    static constexpr int ThreadsSize = 32264;
    static constexpr int ThrChangeCounter = 0;
    static constexpr int ThrCount = 4;
    static constexpr int ThrIds = 8;
    static constexpr int MaxThreads = 512;
    static constexpr int IdWidth = 63;

    // ------------------------------------------------------------ messenger
    static constexpr const char* MessengerKey = "Linkwell::messenger";
    static constexpr int MaxMessages = 256;
    static constexpr int MessageRecordSize = 2440;
    static constexpr int MsgTarget = 0;
    static constexpr int MsgTargetWidth = 65;
    static constexpr int MsgTargetIsName = 65;
    static constexpr int MsgName = 66;
    static constexpr int MsgNameWidth = 66;
    static constexpr int MsgNameMax = 64;
    static constexpr int MsgParamCount = 132;
    static constexpr int MsgParams = 136;
    static constexpr int MsgParamWidth = 256;
    static constexpr int MaxParams = 9;
    static constexpr int MsgCount = 0;
    static constexpr int MsgRecords = 4;
    // Behind the records: the application id of each record's sender, kept
    // in step with the records, so a receiver can tell who sent a message.
    static constexpr int MsgSenders = MsgRecords + MaxMessages * MessageRecordSize; // 624,644
    static constexpr int MessengerSize = MsgSenders + MaxMessages * IdWidth;

    // ---------------------------------------------------- request channel
    static constexpr const char* ConnectionKeyPrefix = "lkw_conn::";
    static constexpr const char* RequestKeyPrefix = "lkw_req::";
    static constexpr const char* ResponseKeyPrefix = "lkw_resp::";
    static constexpr int ConnectionSize = 196;
    static constexpr int ConnState = 0;
    static constexpr int ConnClientId = 4;
    static constexpr int ConnRequestId = 67;
    static constexpr int ConnResponseId = 130;
    // A connection's request segment (written by the client) and response
    // segment (written by the bridge) are made once and reused by every
    // call; the block's request and response ids name them. A payload that
    // does not fit makes its writer replace the segment by a larger one under
    // a new id, which the reader notices and attaches. A segment holds the
    // payload's length (32-bit little-endian) and then its bytes; the block's
    // lock covers them, they have no lock of their own.
    static constexpr int PayloadLength = 0;
    static constexpr int PayloadBytes = 4;
    static constexpr int FirstChannelSegmentSize = 64 * 1024;
    // The size of a segment that holds a payload of this many bytes: the
    // first size, or the next power of two that fits.
    static qint64 channelSegmentSizeFor(qint64 payloadSize)
    {
        qint64 size = FirstChannelSegmentSize;
        while (size < payloadSize + PayloadBytes)
            size *= 2;
        return size;
    }
    // The payload of a channel segment of segmentSize bytes; a length larger
    // than the segment holds gives what the segment holds.
    static QByteArray payload(const void* base, int segmentSize)
    {
        if (!base || segmentSize < PayloadBytes)
            return QByteArray();
        const quint32 length = qMin(u32(base, PayloadLength), quint32(segmentSize - PayloadBytes));
        return QByteArray(static_cast<const char*>(base) + PayloadBytes, int(length));
    }
    // False (and nothing written) when the payload does not fit.
    static bool setPayload(void* base, int segmentSize, const QByteArray& bytes)
    {
        if (!base || qint64(bytes.size()) + PayloadBytes > segmentSize)
            return false;
        std::memcpy(static_cast<char*>(base) + PayloadBytes, bytes.constData(), size_t(bytes.size()));
        setU32(base, PayloadLength, quint32(bytes.size()));
        return true;
    }
    // The payload of one byte, then bytes (an answer's success byte and its
    // results), without joining them first.
    static bool setPayload(void* base, int segmentSize, char first, const QByteArray& bytes)
    {
        if (!base || qint64(bytes.size()) + 1 + PayloadBytes > segmentSize)
            return false;
        char* at = static_cast<char*>(base) + PayloadBytes;
        at[0] = first;
        std::memcpy(at + 1, bytes.constData(), size_t(bytes.size()));
        setU32(base, PayloadLength, quint32(bytes.size() + 1));
        return true;
    }

    // The states of a connection block.
    enum ChannelState : qint32 {
        Idle = 0,
        RequestPosted = 1,
        ResponseReady = 2,
        ResponseConsumed = 3,
        ClientLeaving = -1,
        ChannelEnded = -2
    };

    // --------------------------------------------------------------- fields
    static quint32 u32(const void* base, int offset)
    {
        const auto* p = static_cast<const unsigned char*>(base) + offset;
        return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
    }
    static qint32 i32(const void* base, int offset) { return qint32(u32(base, offset)); }
    static void setU32(void* base, int offset, quint32 value)
    {
        auto* p = static_cast<unsigned char*>(base) + offset;
        p[0] = uchar(value);
        p[1] = uchar(value >> 8);
        p[2] = uchar(value >> 16);
        p[3] = uchar(value >> 24);
    }
    // A count as stored, clamped to 0..limit.
    static int count(const void* base, int offset, int limit)
    {
        const quint32 n = u32(base, offset);
        return n > quint32(limit) ? limit : int(n);
    }

    // The bytes of a field up to its first NUL (or the whole field).
    static QByteArray bytes(const void* base, int offset, int width)
    {
        const char* p = static_cast<const char*>(base) + offset;
        const void* nul = std::memchr(p, 0, size_t(width));
        return QByteArray(p, nul ? int(static_cast<const char*>(nul) - p) : width);
    }
    // Writes at most width bytes and zero-fills the rest of the field.
    static void setBytes(void* base, int offset, int width, const QByteArray& text)
    {
        char* p = static_cast<char*>(base) + offset;
        const int n = qMin(int(text.size()), width);
        std::memcpy(p, text.constData(), size_t(n));
        std::memset(p + n, 0, size_t(width - n));
    }
    static QString latin1(const void* base, int offset, int width)
    {
        return QString::fromLatin1(bytes(base, offset, width));
    }
    static bool fieldEquals(const void* base, int offset, int width, const QByteArray& text)
    {
        return text.size() <= width && bytes(base, offset, width) == text;
    }

    // The process id inside an identifier ("{uuid}::0xPID::0xTID"); 0 when
    // the identifier has none.
    static qint64 processOf(const QString& identifier);

private:
    WBridgeLayout() = delete;
};
