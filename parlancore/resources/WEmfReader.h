#pragma once
#include <QString>

class QIODevice;
class QPicture;

// Reads enhanced metafiles (EMF) into vector pictures 5000 units high whose
// width keeps the metafile's proportions; a drawing that reaches beyond the
// frame widens the picture. Lines, rectangles, ellipses, polygons,
// polylines and poly-polygons are drawn with their pens and brushes; text,
// bitmaps, clipping and the rest are passed over.
//
// Every size, count, offset and handle in the file is checked against the
// data before use: a damaged file gives false and a reason, never a wild read.
class WEmfReader
{
public:
    static bool read(QIODevice* device, QPicture& picture, QString* error = nullptr);
    static bool read(const QByteArray& data, QPicture& picture, QString* error = nullptr);

    // The most records a file may claim, and the most points of one record.
    static constexpr quint32 MaxRecords = 4000000;
    static constexpr quint32 MaxPoints = 4000000;
};
