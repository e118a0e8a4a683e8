#pragma once
#include <QString>

class QByteArray;
class QIODevice;
class QPicture;

// Reads placeable Windows metafiles (WMF) into vector pictures 5000 units
// high whose width keeps the bounding box's proportions. Polylines,
// polygons, poly-polygons, rectangles and ellipses are drawn with their pens
// and brushes; text, bitmaps, regions, clipping and palettes are passed over.
// At most 1200 filled shapes are drawn.
//
// Every size, count and object index in the file is checked against the
// data before use: a damaged file gives false and a reason.
class WWmfReader
{
public:
    static bool read(QIODevice* device, QPicture& picture, QString* error = nullptr);
    static bool read(const QByteArray& data, QPicture& picture, QString* error = nullptr);

    static constexpr int MaxShapes = 1200;
};
