#pragma once
#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>
#include <QtGlobal>

// The record chains of enhanced (EMF) and Windows (WMF) metafiles, walked
// once and checked against the data before anything is played: every
// record lies whole inside the bytes, so a player can read its parameters
// with WMetafileBytes without further length checks than its own.
class WMetafileRecords
{
public:
    struct Record {
        quint32 type = 0;   // EMF record type, or WMF function number
        qint64 offset = 0;  // of the record's first byte
        qint64 size = 0;    // whole record, header included
    };

    struct EmfHeader {
        QRect bounds;       // device units, inclusive corners as stored
        QRect frame;        // 0.01 mm, inclusive corners as stored
        qint32 frameLeft = 0, frameTop = 0, frameRight = 0, frameBottom = 0;
        quint32 headerSize = 0;
        quint32 recordCount = 0;
    };

    struct WmfHeader {
        bool placeable = false;
        qint16 left = 0, top = 0, right = 0, bottom = 0; // placeable bounding box
        quint16 inch = 0;
        qint64 headerOffset = 0;  // 22 after a placeable header, else 0
        quint32 sizeWords = 0;    // the metafile's size in 16-bit words
    };

    static constexpr quint32 PlaceableKey = 0x9AC6CDD7u;
    static constexpr quint32 EmfSignature = 0x464D4520u;
    static constexpr quint32 MaxRecords = 4000000;

    // The records after the header, up to and including the end record (or
    // the end of the data when it ends cleanly between records).
    static bool emf(const QByteArray& data, EmfHeader& header, QList<Record>& records, QString* error = nullptr);
    // The records after the 18-byte header, up to the end record.
    static bool wmf(const QByteArray& data, WmfHeader& header, QList<Record>& records, QString* error = nullptr);
};
