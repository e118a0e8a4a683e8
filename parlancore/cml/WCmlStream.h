#ifndef WCMLSTREAM_H
#define WCMLSTREAM_H

#include <QDataStream>

class WCmlStreamReader;
class WCmlStreamWriter;

// Helpers of the bridge data-stream form of CML: raw 32-bit values are four
// little-endian bytes whatever the stream's byte order, and nested element
// lists are read to a bounded depth so that a damaged payload cannot exhaust
// the stack. The XML form counts the same levels against the same bound, so
// a document that one form reads the other reads too. Each helper serves
// Qt's data stream and the direct reader and writer alike.
class WCmlStream
{
public:
    static const int MaxNesting = 256;

    static void writeRaw(QDataStream &stream, qint32 value);
    static void writeRaw(WCmlStreamWriter &stream, qint32 value);
    static qint32 readRaw(QDataStream &stream);
    static qint32 readRaw(WCmlStreamReader &stream);

    // Marks a stream whose data cannot be right (too deeply nested).
    static void markCorrupt(QDataStream &stream);
    static void markCorrupt(WCmlStreamReader &stream);

    class NestingGuard
    {
    public:
        explicit NestingGuard(QDataStream &stream);
        explicit NestingGuard(WCmlStreamReader &stream);
        // For the XML readers, which have no stream to mark: a level too deep
        // is remembered for this thread until takeXmlNestingExceeded.
        NestingGuard();
        ~NestingGuard();
        bool ok() const { return m_ok; }

    private:
        bool m_ok;
    };

    // Whether an XML reader on this thread met a list nested deeper than
    // MaxNesting since the last call; clears the mark.
    static bool takeXmlNestingExceeded();
};

#endif
