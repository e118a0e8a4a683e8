#ifndef WCMLSTREAM_H
#define WCMLSTREAM_H

#include <QDataStream>

// Helpers of the bridge data-stream form of CML: raw 32-bit values are four
// little-endian bytes whatever the stream's byte order, and nested element
// lists are read to a bounded depth so that a damaged payload cannot exhaust
// the stack.
class WCmlStream
{
public:
    static const int MaxNesting = 256;

    static void writeRaw(QDataStream &stream, qint32 value);
    static qint32 readRaw(QDataStream &stream);

    // Marks a stream whose data cannot be right (too deeply nested).
    static void markCorrupt(QDataStream &stream);

    class NestingGuard
    {
    public:
        explicit NestingGuard(QDataStream &stream);
        ~NestingGuard();
        bool ok() const { return m_ok; }

    private:
        bool m_ok;
    };
};

#endif
