/*
 * Turns the bytes of an enhanced metafile into a QPicture by playing its records twice. The header
 * gives the frame and with it one scale for both axes; the records are then walked by size into a
 * list of spans before a painter exists. The first pass over the spans checks the contents of the
 * records and measures how far the shapes reach. From that extent read() settles the picture's
 * size and the shift that brings the drawing inside it, and the second pass draws. EmfPlayer
 * carries the object table, the current pen, brush and position, and the extent through both
 * passes.
 */
#include "WEmfReader.h"
#include "WMetafileBytes.h"
#include "WMetafileObjects.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>
#include <QPolygon>

#include <climits>

namespace {

// The context has to stay "WEmfReader": translations are looked up under it.
QString emfTr(const char* text)
{
    return QCoreApplication::translate("WEmfReader", text);
}

enum EmfRecord : quint32 {
    EmfHeader = 1,
    EmfSetWindowExtEx = 9,
    EmfSetWindowOrgEx = 10,
    EmfEof = 14,
    EmfSetBkMode = 18,
    EmfMoveToEx = 27,
    EmfSelectObject = 37,
    EmfCreatePen = 38,
    EmfCreateBrushIndirect = 39,
    EmfEllipse = 42,
    EmfRectangle = 43,
    EmfLineTo = 54,
    EmfPolygon16 = 86,
    EmfPolyline16 = 87,
    EmfPolyPolygon16 = 91,
    EmfExtCreatePen = 95,
};

// One read: the state both passes share.
class EmfPlayer
{
public:
    EmfPlayer(const WMetafileBytes& bytes, QPainter& painter, double s)
        : m_bytes(bytes), m_painter(painter), m_s(s)
    {
    }

    // True while measuring: shapes then go to widen() instead of the painter. read() clears it,
    // once the shifts are set, for the drawing pass.
    bool extentPass = true;
    // Added after scaling, so these are picture units. They stay zero while measuring, because
    // they are computed from the unshifted extent.
    int shiftX = 0;
    int shiftY = 0;
    // The extent starts inside out, so that points pull it into shape. When nothing is drawn, maxX
    // - minX stays at -10000 and read() widens nothing.
    int minX = 10000, minY = 10000, maxX = 0, maxY = 0;
    QString error;

    // Plays one record of the given size at offset at. False means that its contents do not fit
    // that size; a type without a case counts as played.
    bool record(quint32 type, qint64 at, qint64 size);

private:
    int sx(qint32 v) const { return WMetafileObjects::scaled(v, m_s) + shiftX; }
    int sy(qint32 v) const { return WMetafileObjects::scaled(v, m_s) + shiftY; }
    void widen(int x, int y, int margin)
    {
        minX = qMin(minX, x - margin);
        minY = qMin(minY, y - margin);
        maxX = qMax(maxX, x + margin);
        maxY = qMax(maxY, y + margin);
    }
    // A line is centred on its points, so half its width lies on either side: a pen 20 wide at x =
    // 100 reaches from 90 to 110.
    int halfPen() const { return m_pen.width() / 2; }
    bool points16(qint64 at, qint64 end, quint32 count, QPolygon& polygon);
    void selectObject(quint32 handle);

    const WMetafileBytes& m_bytes;
    QPainter& m_painter;
    double m_s;
    // Filled by the create records and read by selectObject(). No record empties a slot; creating
    // another object under the same handle overwrites it.
    WMetafileObjects m_objects;
    QPen m_pen;
    QBrush m_brush;
    QPoint m_current;
};

bool EmfPlayer::points16(qint64 at, qint64 end, quint32 count, QPolygon& polygon)
{
    // A point is two 16-bit numbers, 4 bytes: three points at offset 100 need an end of at least
    // 112. The cap comes before the resize, so a false count cannot ask for a huge polygon.
    if (count > WEmfReader::MaxPoints || at + qint64(count) * 4 > end)
        return false;
    polygon.resize(int(count));
    for (quint32 i = 0; i < count; ++i) {
        qint16 x = 0, y = 0;
        if (!m_bytes.i16(at + i * 4, x) || !m_bytes.i16(at + i * 4 + 2, y))
            return false;
        polygon[int(i)] = QPoint(WMetafileObjects::scaledPoint16(x, m_s) + shiftX,
                                 WMetafileObjects::scaledPoint16(y, m_s) + shiftY);
    }
    return true;
}

void EmfPlayer::selectObject(quint32 handle)
{
    // The top bit marks a stock object, whose number is in the low byte; without it the handle is
    // an index into the table.
    if (handle & 0x80000000u) {
        switch (handle & 0xFF) {
        // Both mean no fill here, so a shape drawn with the white stock brush lets what lies
        // beneath it show through.
        case 0: // white brush
        case 5: // null brush
            m_brush = QBrush(Qt::NoBrush);
            m_painter.setBrush(m_brush);
            break;
        case 1: m_brush = QBrush(QColor(0xc0, 0xc0, 0xc0)); m_painter.setBrush(m_brush); break;
        case 2: m_brush = QBrush(QColor(0xa0, 0xa0, 0xa4)); m_painter.setBrush(m_brush); break;
        case 3: m_brush = QBrush(QColor(0x80, 0x80, 0x80)); m_painter.setBrush(m_brush); break;
        case 4: m_brush = QBrush(QColor(0, 0, 0)); m_painter.setBrush(m_brush); break;
        case 6: m_pen = WMetafileObjects::makePen(Qt::white, 0, 1); m_painter.setPen(m_pen); break;
        case 7: m_pen = WMetafileObjects::makePen(Qt::black, 0, 1); m_painter.setPen(m_pen); break;
        case 8: m_pen = WMetafileObjects::makePen(Qt::black, 5, 1); m_painter.setPen(m_pen); break;
        default: break; // fonts, palettes
        }
        return;
    }
    if (handle >= quint32(WMetafileObjects::SlotCount))
        return;
    // Pen and brush are made from the slot at this moment, so a later create record under the same
    // handle has no effect until it is selected in turn. A slot of neither kind leaves both as
    // they were.
    const WMetafileObjects::Slot& slot = m_objects.table[handle];
    if (slot.kind == WMetafileObjects::Brush) {
        m_brush = WMetafileObjects::makeBrush(slot.color, slot.style);
        m_painter.setBrush(m_brush);
    } else if (slot.kind == WMetafileObjects::Pen) {
        m_pen = WMetafileObjects::makePen(slot.color, slot.style, slot.width);
        m_painter.setPen(m_pen);
    }
}

bool EmfPlayer::record(quint32 type, qint64 at, qint64 size)
{
    // The parameters follow the record's 4-byte type and 4-byte size.
    const qint64 p = at + 8;       // parameters
    const qint64 end = at + size;  // checked by the caller against the data
    // Holds reads to this record: bytes that exist in the data but belong to the next record do
    // not count.
    const auto need = [&](qint64 bytes) { return p + bytes <= end; };
    switch (type) {
    case EmfSetBkMode: {
        quint32 mode = 0;
        if (!need(4) || !m_bytes.u32(p, mode))
            return false;
        m_painter.setBackgroundMode(mode == 1 ? Qt::TransparentMode : Qt::OpaqueMode);
        return true;
    }
    case EmfMoveToEx: {
        qint32 x = 0, y = 0;
        if (!need(8) || !m_bytes.i32(p, x) || !m_bytes.i32(p + 4, y))
            return false;
        // Moving draws nothing, so the point is measured without a pen margin.
        m_current = QPoint(sx(x), sy(y));
        if (extentPass)
            widen(m_current.x(), m_current.y(), 0);
        return true;
    }
    case EmfLineTo: {
        qint32 x = 0, y = 0;
        if (!need(8) || !m_bytes.i32(p, x) || !m_bytes.i32(p + 4, y))
            return false;
        const QPoint to(sx(x), sy(y));
        if (extentPass)
            widen(to.x(), to.y(), halfPen());
        else
            m_painter.drawLine(m_current, to);
        // Updated in both passes, so that consecutive line records join end to start.
        m_current = to;
        return true;
    }
    case EmfSelectObject: {
        quint32 handle = 0;
        if (!need(4) || !m_bytes.u32(p, handle))
            return false;
        selectObject(handle);
        return true;
    }
    case EmfCreatePen: {
        quint32 handle = 0, style = 0, color = 0;
        qint32 width = 0;
        // The width is stored as a point: x at p + 8 is used, y at p + 12 is skipped, and the
        // colour comes after it.
        if (!need(20) || !m_bytes.u32(p, handle) || !m_bytes.u32(p + 4, style) || !m_bytes.i32(p + 8, width)
            || !m_bytes.u32(p + 16, color))
            return false;
        if (handle >= quint32(WMetafileObjects::SlotCount))
            return true; // outside the table: passed over
        WMetafileObjects::Slot& slot = m_objects.table[handle];
        slot.kind = WMetafileObjects::Pen;
        slot.color = WMetafileObjects::colorFromRef(color);
        slot.style = style;
        slot.width = qMax(0, WMetafileObjects::scaled(width, m_s));
        return true;
    }
    case EmfExtCreatePen: {
        quint32 handle = 0, style = 0, width = 0, color = 0;
        if (!need(36) || !m_bytes.u32(p, handle) || !m_bytes.u32(p + 20, style) || !m_bytes.u32(p + 24, width)
            || !m_bytes.u32(p + 32, color))
            return false;
        if (handle >= quint32(WMetafileObjects::SlotCount))
            return true;
        WMetafileObjects::Slot& slot = m_objects.table[handle];
        slot.kind = WMetafileObjects::Pen;
        slot.color = WMetafileObjects::colorFromRef(color);
        // The low four bits hold the line style; the bits above them describe caps, joins and the
        // pen type. A style of 0x10102 is kept as 2.
        slot.style = style & 0xF;
        slot.width = qMax(0, WMetafileObjects::scaled(double(width), m_s));
        return true;
    }
    case EmfCreateBrushIndirect: {
        quint32 handle = 0, style = 0, color = 0;
        if (!need(12) || !m_bytes.u32(p, handle) || !m_bytes.u32(p + 4, style) || !m_bytes.u32(p + 8, color))
            return false;
        if (handle >= quint32(WMetafileObjects::SlotCount))
            return true;
        WMetafileObjects::Slot& slot = m_objects.table[handle];
        slot.kind = WMetafileObjects::Brush;
        slot.color = WMetafileObjects::colorFromRef(color);
        slot.style = style;
        return true;
    }
    case EmfEllipse:
    case EmfRectangle: {
        qint32 l = 0, t = 0, r = 0, b = 0;
        if (!need(16) || !m_bytes.i32(p, l) || !m_bytes.i32(p + 4, t) || !m_bytes.i32(p + 8, r)
            || !m_bytes.i32(p + 12, b))
            return false;
        // The sides are subtracted as doubles, since the difference of two 32-bit numbers may not
        // fit in 32 bits. Width and height are scaled on their own, so their rounding does not
        // depend on where the box lies.
        const QRect box(sx(l), sy(t), WMetafileObjects::scaled(double(r) - double(l), m_s),
                        WMetafileObjects::scaled(double(b) - double(t), m_s));
        if (extentPass) {
            const int m = halfPen();
            widen(box.left(), box.top(), m);
            // QRect::right() would be left + width - 1, one short of the edge, so the far corner
            // is taken from the width and height.
            widen(box.left() + box.width(), box.top() + box.height(), m);
        } else if (type == EmfEllipse) {
            m_painter.drawEllipse(box);
        } else {
            m_painter.drawRect(box);
        }
        return true;
    }
    case EmfPolygon16:
    case EmfPolyline16: {
        quint32 count = 0;
        // The 16 bytes before the count are the record's own bounds. They are skipped, as the
        // extent is measured from the points.
        if (!need(20) || !m_bytes.u32(p + 16, count))
            return false;
        QPolygon polygon;
        if (!points16(p + 20, end, count, polygon))
            return false;
        // A single point widens the extent, although the drawing pass needs at least two to draw.
        if (extentPass) {
            const int m = halfPen();
            for (const QPoint& pt : polygon)
                widen(pt.x(), pt.y(), m);
        } else if (count > 1) {
            if (type == EmfPolygon16)
                m_painter.drawPolygon(polygon, Qt::OddEvenFill);
            else
                m_painter.drawPolyline(polygon);
        }
        return true;
    }
    case EmfPolyPolygon16: {
        quint32 polygons = 0, total = 0;
        if (!need(24) || !m_bytes.u32(p + 16, polygons) || !m_bytes.u32(p + 20, total))
            return false;
        if (polygons > WEmfReader::MaxPoints || total > WEmfReader::MaxPoints)
            return false;
        // The counts come first, then the points of all polygons in one run. With 2 polygons and 7
        // points the counts start at p + 24, the points at p + 32, and the record must reach p +
        // 60.
        const qint64 countsAt = p + 24;
        qint64 pointsAt = countsAt + qint64(polygons) * 4;
        if (pointsAt + qint64(total) * 4 > end)
            return false;
        // All polygons go into one path, so that one lying inside another cuts a hole in it under
        // the odd-even rule. Drawn one by one, the inner one would be filled as well.
        QPainterPath path;
        path.setFillRule(Qt::OddEvenFill);
        quint64 used = 0;
        const int m = halfPen();
        for (quint32 i = 0; i < polygons; ++i) {
            quint32 count = 0;
            if (!m_bytes.u32(countsAt + i * 4, count))
                return false;
            // Summed in 64 bits, so that large counts cannot wrap round and slip past the check. A
            // sum below the total is accepted, and the points left over are not used.
            used += count;
            if (used > total)
                return false;
            QPolygon polygon;
            if (!points16(pointsAt, end, count, polygon))
                return false;
            pointsAt += qint64(count) * 4;
            if (extentPass) {
                for (const QPoint& pt : polygon)
                    widen(pt.x(), pt.y(), m);
            } else if (count > 1) {
                path.addPolygon(polygon);
                path.closeSubpath();
            }
        }
        if (!extentPass)
            m_painter.drawPath(path);
        return true;
    }
    default:
        // Window records leave coordinates as they are (window and viewport
        // are set alike); the rest is not drawn.
        return true;
    }
}

} // namespace

bool WEmfReader::read(QIODevice* device, QPicture& picture, QString* error)
{
    if (!device || !device->isReadable()) {
        if (error)
            *error = emfTr("The metafile cannot be read.");
        return false;
    }
    return read(device->readAll(), picture, error);
}

bool WEmfReader::read(const QByteArray& data, QPicture& picture, QString* error)
{
    // Gives the reason, if the caller wants one, and the false to return. The caller's picture is
    // assigned only at the very end, so a refusal leaves it as it was.
    const auto refuse = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    const WMetafileBytes bytes(data);
    quint32 type = 0, headerSize = 0, signature = 0, records = 0;
    qint32 frameLeft = 0, frameTop = 0, frameRight = 0, frameBottom = 0;
    if (!bytes.u32(0, type) || !bytes.u32(4, headerSize) || !bytes.i32(24, frameLeft) || !bytes.i32(28, frameTop)
        || !bytes.i32(32, frameRight) || !bytes.i32(36, frameBottom) || !bytes.u32(40, signature)
        || !bytes.u32(52, records))
        return refuse(emfTr("The file is too short to be an enhanced metafile."));
    if (signature != 0x464D4520u || type != EmfHeader)
        return refuse(emfTr("The file is not an enhanced metafile."));
    // The first record after the header starts at headerSize, so that offset has to lie within the
    // data.
    if (headerSize < 8 || !bytes.fits(0, headerSize))
        return refuse(emfTr("The enhanced metafile's header is damaged."));
    // Taken as doubles, because the difference of two extreme 32-bit edges would overflow an int.
    const double frameHeight = double(frameBottom) - double(frameTop);
    const double frameWidth = double(frameRight) - double(frameLeft);
    if (frameHeight <= 0 || frameWidth <= 0)
        return refuse(emfTr("The enhanced metafile has an empty frame."));
    if (records == 0 || records > MaxRecords)
        return refuse(emfTr("The enhanced metafile's record count is out of range."));
    // A frame 2000 wide and 1000 high gives s = 5 and a picture 10000 by 5000.
    const double s = 5000.0 / frameHeight;
    const double w0 = frameWidth * s;
    // Admits frames from 1:5000 to 1000:1 and keeps the width within an int.
    if (w0 < 1 || w0 > 5000.0 * 1000)
        return refuse(emfTr("The enhanced metafile's proportions are out of range."));
    const int W0 = int(w0);

    // The records are checked once, before anything is drawn.
    QList<QPair<qint64, qint64>> spans;
    {
        qint64 offset = headerSize;
        // Counting starts at 1 because the header is itself the first of the counted records.
        for (quint32 i = 1; i < records; ++i) {
            quint32 recordType = 0, recordSize = 0;
            if (offset == bytes.size())
                break; // fewer records than counted: the data ends cleanly
            if (!bytes.u32(offset, recordType) || !bytes.u32(offset + 4, recordSize))
                return refuse(emfTr("The enhanced metafile is cut short."));
            // Eight bytes are the type and size alone. A smaller size, above all zero, would not
            // carry the offset past the record's own head.
            if (recordSize < 8 || !bytes.fits(offset, recordSize))
                return refuse(emfTr("The enhanced metafile has a record of a wrong size."));
            spans.append({offset, recordSize});
            offset += recordSize;
            if (recordType == EmfEof)
                break;
        }
    }

    QPicture result;
    result.setBoundingRect(QRect(0, 0, W0, 5000));
    QPainter painter(&result);
    EmfPlayer player(bytes, painter, s);
    const auto play = [&]() {
        for (const auto& span : spans) {
            quint32 recordType = 0;
            bytes.u32(span.first, recordType);
            if (!player.record(recordType, span.first, span.second))
                return false;
        }
        return true;
    };
    // The measuring pass. Contents are judged here, before the first shape reaches the painter.
    if (!play()) {
        painter.end();
        return refuse(emfTr("The enhanced metafile has a damaged record."));
    }
    // A drawing may widen the picture, but not without bound: coordinates
    // that far out come from a damaged file (its extent, taken in 64 bits,
    // may not even be a number of the picture's own size).
    const qint64 extentX = qint64(player.maxX) - player.minX;
    const qint64 extentY = qint64(player.maxY) - player.minY;
    if (extentX + 1 > qint64(W0) * 1000 + 1000000 || extentY + 1 > 5000 * 1000) {
        painter.end();
        return refuse(emfTr("The enhanced metafile draws far outside its frame."));
    }
    const int cw = int(extentX);
    const int ch = int(extentY);
    int width = W0;
    int height = 5000;
    // Each axis is widened and shifted only when the drawing is larger than the frame there. With
    // W0 = 10000 and a drawing from -500 to 10000, cw is 10500, the width becomes 10501 and shiftX
    // 500, which puts the leftmost point at 0.
    if (cw + 1 > W0) {
        width = cw + 1;
        player.shiftX = -player.minX;
    }
    if (ch + 1 > 5000) {
        height = ch + 1;
        player.shiftY = -player.minY;
    }
    result.setBoundingRect(QRect(0, 0, width, height));
    player.extentPass = false;
    // The result needs no check: what record() refuses depends on the bytes alone, not on the pass
    // or the shift, and the first pass has accepted them all.
    play();
    painter.setPen(Qt::NoPen);
    painter.drawLine(0, 0, 1, 1);
    painter.drawLine(cw, ch, cw - 1, ch - 1);
    painter.resetTransform();
    painter.end();
    picture = result;
    return true;
}
