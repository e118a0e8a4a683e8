/*
 * Walks the record chain of an enhanced or Windows metafile and lists each record's type, offset
 * and size without playing anything. Both walkers clear the caller's list, read and check the
 * header through WMetafileBytes, then step from record to record by the size each one states. A
 * record joins the list once it is known to lie inside the data. On failure they return false with
 * a translated message, and the header and list may already be partly filled, so use these only
 * after true.
 */
#include "WMetafileRecords.h"
#include "WMetafileBytes.h"

#include <QCoreApplication>

namespace {

QString recordsTr(const char* text)
{
    return QCoreApplication::translate("WMetafileRecords", text);
}

// Returns false in every case, so a caller can store the message and leave in one statement. A
// null error pointer drops the message.
bool refuse(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

bool WMetafileRecords::emf(const QByteArray& data, EmfHeader& header, QList<Record>& records, QString* error)
{
    records.clear();
    const WMetafileBytes bytes(data);
    quint32 type = 0, signature = 0;
    qint32 bl = 0, bt = 0, br = 0, bb = 0;
    if (!bytes.u32(0, type) || !bytes.u32(4, header.headerSize) || !bytes.i32(8, bl) || !bytes.i32(12, bt)
        || !bytes.i32(16, br) || !bytes.i32(20, bb) || !bytes.i32(24, header.frameLeft)
        || !bytes.i32(28, header.frameTop) || !bytes.i32(32, header.frameRight) || !bytes.i32(36, header.frameBottom)
        || !bytes.u32(40, signature) || !bytes.u32(52, header.recordCount))
        return refuse(error, recordsTr("The file is too short to be an enhanced metafile."));
    if (type != 1 || signature != EmfSignature)
        return refuse(error, recordsTr("The file is not an enhanced metafile."));
    // The walk starts at headerSize, so the header must lie whole inside the data. As each record
    // must fit as well, offset never passes the end of the data.
    if (header.headerSize < 88 || !bytes.fits(0, header.headerSize))
        return refuse(error, recordsTr("The enhanced metafile's header is damaged."));
    if (header.recordCount == 0 || header.recordCount > MaxRecords)
        return refuse(error, recordsTr("The enhanced metafile's record count is out of range."));
    // QRect built from two points counts both corners: left 0 and right 99 give a width of 100.
    header.bounds = QRect(QPoint(bl, bt), QPoint(br, bb));
    header.frame = QRect(QPoint(header.frameLeft, header.frameTop), QPoint(header.frameRight, header.frameBottom));
    qint64 offset = header.headerSize;
    // The count includes the header as the first record, so a recordCount of 3 allows at most two
    // more here.
    for (quint32 i = 1; i < header.recordCount; ++i) {
        if (offset == bytes.size())
            break; // fewer records than counted: the data ends cleanly
        quint32 recordType = 0, recordSize = 0;
        if (!bytes.u32(offset, recordType) || !bytes.u32(offset + 4, recordSize))
            return refuse(error, recordsTr("The enhanced metafile is cut short."));
        // The minimum of 8 covers the type and size fields and also makes each pass move forward;
        // a size of 0 would keep the loop in place.
        if (recordSize < 8 || (recordSize % 4) != 0 || !bytes.fits(offset, recordSize))
            return refuse(error, recordsTr("The enhanced metafile has a record of a wrong size."));
        records.append(Record{recordType, offset, recordSize});
        offset += recordSize;
        if (recordType == 14) // EMR_EOF
            break;
    }
    return true;
}

bool WMetafileRecords::wmf(const QByteArray& data, WmfHeader& header, QList<Record>& records, QString* error)
{
    records.clear();
    const WMetafileBytes bytes(data);
    quint32 key = 0;
    if (!bytes.u32(0, key))
        return refuse(error, recordsTr("The file is too short to be a Windows metafile."));
    header.placeable = key == PlaceableKey;
    header.headerOffset = 0;
    if (header.placeable) {
        if (!bytes.i16(6, header.left) || !bytes.i16(8, header.top) || !bytes.i16(10, header.right)
            || !bytes.i16(12, header.bottom) || !bytes.u16(14, header.inch))
            return refuse(error, recordsTr("The Windows metafile's placeable header is cut short."));
        header.headerOffset = 22;
    }
    // Offsets from here on count from the standard header, which starts at 0, or at 22 behind a
    // placeable one. The first record then starts at 18 or 40.
    const qint64 h = header.headerOffset;
    quint16 fileType = 0, headerWords = 0;
    if (!bytes.u16(h, fileType) || !bytes.u16(h + 2, headerWords) || !bytes.u32(h + 6, header.sizeWords))
        return refuse(error, recordsTr("The Windows metafile's header is cut short."));
    if ((fileType != 1 && fileType != 2) || headerWords != 9)
        return refuse(error, recordsTr("The file is not a Windows metafile."));
    // The size field may claim more than the file holds; the records are
    // walked within what is there.
    const qint64 end = qMin(bytes.size(), h + qint64(header.sizeWords) * 2);
    qint64 offset = h + 18;
    while (offset + 6 <= end) {
        quint32 words = 0;
        quint16 function = 0;
        if (!bytes.u32(offset, words) || !bytes.u16(offset + 4, function))
            return refuse(error, recordsTr("The Windows metafile is cut short."));
        // Sizes count 16-bit words, and 3 words hold just the size and function fields. A record
        // of 5 words takes 10 bytes, 4 of them parameters. Widening to 64 bits before doubling
        // keeps a huge count from wrapping round to a small one.
        if (words < 3 || qint64(words) * 2 > end - offset)
            return refuse(error, recordsTr("The Windows metafile has a record of a wrong size."));
        records.append(Record{function, offset, qint64(words) * 2});
        offset += qint64(words) * 2;
        // Function 0 ends the chain and is itself in the list. Running out of data without it also
        // counts as success.
        if (function == 0 || records.size() > qsizetype(MaxRecords))
            break;
    }
    return true;
}
