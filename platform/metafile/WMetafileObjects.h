#pragma once
#include <QBrush>
#include <QColor>
#include <QPainter>
#include <QPen>

#include <array>

// What the two metafile readers share: the object table of 256 slots, the
// mapping of metafile pens and brushes to Qt's, and the scaling of
// coordinates into the picture frame (kept in 32 bits, clamped far outside
// any picture so that no product overflows).
class WMetafileObjects
{
public:
    enum Kind { Empty = 0, Pen = 1, Brush = 2, Other = 3 };
    struct Slot {
        Kind kind = Empty;
        QColor color;
        quint32 style = 0;
        int width = 0;
    };
    static constexpr int SlotCount = 256;

    std::array<Slot, SlotCount> table;

    // Red in the lowest byte, the top byte dropped.
    static QColor colorFromRef(quint32 ref)
    {
        return QColor(int(ref & 0xFF), int((ref >> 8) & 0xFF), int((ref >> 16) & 0xFF));
    }
    static Qt::PenStyle penStyle(quint32 style)
    {
        switch (style) {
        case 1: return Qt::DashLine;
        case 2: return Qt::DotLine;
        case 3: return Qt::DashDotLine;
        case 4: return Qt::DashDotDotLine;
        case 5: return Qt::NoPen;
        default: return Qt::SolidLine;
        }
    }
    static QPen makePen(const QColor& color, quint32 style, int width)
    {
        QPen pen(color);
        pen.setStyle(penStyle(style));
        pen.setWidth(qBound(0, width, 32767));
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        return pen;
    }
    // The hollow style leaves shapes unfilled; every other style (hatches
    // and patterns included) fills solid in the brush colour.
    static QBrush makeBrush(const QColor& color, quint32 style)
    {
        if (style == 1)
            return QBrush(Qt::NoBrush);
        return QBrush(color, Qt::SolidPattern);
    }
    // A metafile value times the scale, truncated toward zero.
    static int scaled(double value, double s)
    {
        const double v = value * s;
        if (!(v == v))
            return 0;
        if (v > 1e9)
            return 1000000000;
        if (v < -1e9)
            return -1000000000;
        return int(v);
    }
    // A 16-bit point coordinate: negative becomes 0, then scaled. The result
    // keeps its full width; it is not cut back to 16 bits.
    static int scaledPoint16(qint16 value, double s) { return scaled(value < 0 ? 0 : value, s); }
};
