/*
 * Draws a Windows metafile by replaying its records in file order onto a QPainter. Play keeps a
 * drawing state (window, pen, brush, fill rule, current point) and a table of created objects that
 * later records name by index. Colours are changed when a pen or brush is created, by skin tone
 * and then by the colour list, so drawing uses them as they stand. The CMetaData block supplies
 * tone, list and drawn size, and takes back the black pen width and whether a skin colour was
 * seen.
 */
#include "CWmfPlayer.h"
#include "CAppContext.h"
#include "CMetaDataList.h"
#include "WMetafileBytes.h"
#include "WMetafileRecords.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

namespace {

// Some create records are listed although nothing is drawn with their objects, because each still
// takes up a place in the object table.
enum : quint16 {
    MetaEof = 0x0000, MetaSaveDc = 0x001E, MetaSetBkMode = 0x0102, MetaSetPolyFillMode = 0x0106,
    MetaRestoreDc = 0x0127, MetaSelectObject = 0x012D, MetaDeleteObject = 0x01F0, MetaSetWindowOrg = 0x020B,
    MetaSetWindowExt = 0x020C, MetaLineTo = 0x0213, MetaMoveTo = 0x0214, MetaCreatePenIndirect = 0x02FA,
    MetaCreateFontIndirect = 0x02FB, MetaCreateBrushIndirect = 0x02FC, MetaPolygon = 0x0324, MetaPolyline = 0x0325,
    MetaEllipse = 0x0418, MetaRectangle = 0x041B, MetaPolyPolygon = 0x0538, MetaRoundRect = 0x061C,
    MetaEscape = 0x0626, MetaCreatePalette = 0x00F7, MetaCreatePatternBrush = 0x01F9,
    MetaDibCreatePatternBrush = 0x0142, MetaCreateRegion = 0x06FF,
};

// One place in the object table. Free marks a place that can be used again; Other holds the place
// of an object the player does not draw with. The colour has red in its lowest byte.
struct WmfObject {
    enum Kind { Free, Pen, Brush, Other } kind = Free;
    quint16 style = 0;
    int width = 0;
    qint32 colour = 0;
};

// What a save record copies and a restore record brings back. Pen and brush are held by value, so
// deleting a selected object from the table does not change what is being drawn with. A picture
// that selects nothing gets a thin black pen and a white brush.
struct WmfState {
    QPointF windowOrg;
    QSizeF windowExt;
    WmfObject pen{WmfObject::Pen, 0, 0, 0};
    WmfObject brush{WmfObject::Brush, 0, 0, 0xFFFFFF};
    Qt::FillRule fill = Qt::OddEvenFill;
    QPointF current;
};

// Red is the lowest byte, the reverse of QRgb: 0x0000FF is red and 0xFF0000 is blue.
QColor wmfColour(qint32 ref)
{
    return QColor(ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF);
}

} // namespace

CWmfPlayer::CWmfPlayer(const QByteArray& data, CMetaData& block) : m_data(data), m_block(block)
{
}

// Returns false with m_error set when the records cannot be split or one is too short for its
// type. In the second case, what was drawn before the damaged record stays on the painter.
bool CWmfPlayer::Play(QPainter& painter, const QRectF& target)
{
    WMetafileRecords::WmfHeader header;
    QList<WMetafileRecords::Record> records;
    if (!WMetafileRecords::wmf(m_data, header, records, &m_error))
        return false;
    const WMetafileBytes bytes(m_data);
    WmfState dc;
    if (header.placeable) {
        // Until the picture sets its own window, its bounding box is it.
        dc.windowOrg = QPointF(header.left, header.top);
        dc.windowExt = QSizeF(header.right - header.left, header.bottom - header.top);
    } else {
        dc.windowExt = QSizeF(target.width(), target.height());
    }
    QList<WmfState> saved;
    QList<WmfObject> objects;
    // A tone of 0 in the block means the picture has none of its own, and the application's tone
    // is used.
    const int tone = m_block.m_nSkinTone ? m_block.m_nSkinTone : CAppContext::app().skinTone;

    // Maps window units to the target, the leftmost transform acting first. With origin (100,
    // 100), extent 1000 x 500 and a 200 x 100 target at (10, 20), the point (600, 350) becomes
    // (500, 250), then (100, 50), then (110, 70). An extent of 0 is given scale 1 to avoid
    // dividing by zero; a negative one mirrors the picture.
    const auto toTarget = [&]() {
        const double sx = dc.windowExt.width() != 0 ? target.width() / dc.windowExt.width() : 1;
        const double sy = dc.windowExt.height() != 0 ? target.height() / dc.windowExt.height() : 1;
        return QTransform::fromTranslate(-dc.windowOrg.x(), -dc.windowOrg.y()) * QTransform::fromScale(sx, sy)
               * QTransform::fromTranslate(target.left(), target.top());
    };
    // Each shape sets the mapping anew, since window records may come between shapes. It is
    // combined with the painter's own transform, and the save and restore keep it from piling up
    // from shape to shape.
    const auto draw = [&](const QPainterPath& path, bool fill) {
        painter.save();
        painter.setTransform(toTarget(), true);
        if (dc.pen.style == 5) {
            painter.setPen(Qt::NoPen);
        } else {
            QPen pen(wmfColour(dc.pen.colour));
            // The width is in window units and scales with the picture. Width 0 is made cosmetic,
            // so it stays a thin line at any scale.
            pen.setWidthF(qMax(0, dc.pen.width));
            pen.setCosmetic(dc.pen.width == 0);
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            // The low four bits choose the dashes; higher bits are ignored here, as caps and joins
            // are always round.
            switch (dc.pen.style & 0xF) {
            case 1: pen.setStyle(Qt::DashLine); break;
            case 2: pen.setStyle(Qt::DotLine); break;
            case 3: pen.setStyle(Qt::DashDotLine); break;
            case 4: pen.setStyle(Qt::DashDotDotLine); break;
            default: break;
            }
            painter.setPen(pen);
        }
        // Brush style 1 leaves the shape unfilled. Other styles, hatched ones included, are filled
        // with the plain colour.
        if (fill && dc.brush.style != 1)
            painter.setBrush(QBrush(wmfColour(dc.brush.colour)));
        else
            painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        painter.restore();
    };
    // A new object takes the lowest free place, as the format demands, because later records name
    // objects by that index. With places 0 to 2 filled and 1 deleted, the next object becomes 1;
    // appending it instead would make later selections pick the wrong object.
    const auto addObject = [&](const WmfObject& o) {
        for (qsizetype i = 0; i < objects.size(); ++i) {
            if (objects.at(i).kind == WmfObject::Free) {
                objects[i] = o;
                return;
            }
        }
        if (objects.size() < 65535)
            objects.append(o);
    };
    // The count is checked against the record's end before the polygon is resized, so a false
    // count allocates nothing. Each point takes four bytes, x first, unlike the single-point
    // records, which store y first.
    const auto pointsAt = [&](qint64 at, qint64 end, int count, QPolygonF& out) {
        if (count < 0 || at + qint64(count) * 4 > end)
            return false;
        out.resize(count);
        for (int i = 0; i < count; ++i) {
            qint16 x = 0, y = 0;
            bytes.i16(at + i * 4, x);
            bytes.i16(at + i * 4 + 2, y);
            out[i] = QPointF(x, y);
        }
        return true;
    };

    painter.save();
    bool ok = true;
    for (const WMetafileRecords::Record& r : records) {
        // Parameters follow the six-byte record header, four bytes of size and two of type. Reads
        // are checked against the end of this record, so a short one cannot borrow bytes from the
        // next.
        const qint64 p = r.offset + 6;
        const qint64 end = r.offset + r.size;
        const auto need = [&](qint64 n) { return p + n <= end; };
        bool good = true;
        switch (quint16(r.type)) {
        case MetaEof:
            break;
        case MetaSetWindowExt:
        case MetaSetWindowOrg: {
            qint16 y = 0, x = 0;
            good = need(4) && bytes.i16(p, y) && bytes.i16(p + 2, x);
            if (!good)
                break;
            if (r.type == MetaSetWindowOrg) {
                dc.windowOrg = QPointF(x, y);
                break;
            }
            dc.windowExt = QSizeF(x, y);
            // Black pens after this take a width from the picture's drawn
            // size: its line-width class over the drawn size. A picture of
            // no width or drawn at no size keeps the width it had.
            const int drawn = m_block.m_nDrawnSize;
            if (x != 0 && drawn != 0) {
                int lineClass = m_block.m_nLineClass;
                // Class -1 asks for the class to be worked out from the drawn height: drawn 200
                // wide with a window of 1000 x 500, the height is 200 * 500 / 1000 = 100. The
                // product is taken in 64 bits so that it cannot overflow.
                if (lineClass == -1)
                    lineClass = CMetaDataList::WmfLineClass(int(qAbs(qint64(drawn) * y / x)));
                // Turns the class into window units, which draw scales back down. For class 2,
                // width 1000 and drawn size 200 this is 1000 * 2.01 / 200 = 10.05, cut to 10.
                m_block.m_nBlackPenWidth = int(double(quint16(x)) * (lineClass + 0.01) / drawn);
            }
            break;
        }
        case MetaSetPolyFillMode: {
            quint16 mode = 0;
            good = need(2) && bytes.u16(p, mode);
            dc.fill = mode == 2 ? Qt::WindingFill : Qt::OddEvenFill;
            break;
        }
        case MetaSaveDc:
            // The limit keeps a file full of save records from growing the list without end.
            if (saved.size() < 1000)
                saved.append(dc);
            break;
        case MetaRestoreDc: {
            qint16 rel = 0;
            good = need(2) && bytes.i16(p, rel);
            // A negative number counts back from the newest save: -2 drops the newest and takes
            // the one before it. When the saves run out, the last state taken stays.
            int n = rel < 0 ? -rel : 1;
            while (good && n-- > 0 && !saved.isEmpty())
                dc = saved.takeLast();
            break;
        }
        case MetaCreatePenIndirect: {
            quint16 style = 0;
            qint16 width = 0;
            quint32 colour = 0;
            good = need(10) && bytes.u16(p, style) && bytes.i16(p + 2, width) && bytes.u32(p + 6, colour);
            if (!good)
                break;
            const qint32 source = qint32(colour & 0xFFFFFF);
            bool skin = false;
            // The skin tone comes before the colour list, so the list is asked about the toned
            // colour and can change it further.
            qint32 c = CMetaDataList::SkinToneColour(source, tone, &skin);
            if (skin)
                m_block.m_bSkinColourSeen = true;
            c = CMetaDataList::MapListedColour(c, m_block.m_pColourList);
            WmfObject o{WmfObject::Pen, style, width, c};
            // The test uses the file's own colour, so a black pen gets the block's width and a
            // solid line even when the list has recoloured it. Pens of other colours keep their
            // style and width.
            if (source == 0) {
                o.style = 0;
                o.width = qint16(m_block.m_nBlackPenWidth);
            }
            addObject(o);
            break;
        }
        case MetaCreateBrushIndirect: {
            quint16 style = 0;
            quint32 colour = 0;
            good = need(6) && bytes.u16(p, style) && bytes.u32(p + 2, colour);
            if (!good)
                break;
            bool skin = false;
            // Brushes take the same route as pens, so outline and fill of one colour stay matched.
            // Black brushes need no special case, as they have no width.
            qint32 c = CMetaDataList::SkinToneColour(qint32(colour & 0xFFFFFF), tone, &skin);
            if (skin)
                m_block.m_bSkinColourSeen = true;
            c = CMetaDataList::MapListedColour(c, m_block.m_pColourList);
            addObject(WmfObject{WmfObject::Brush, style, 0, c});
            break;
        }
        case MetaCreateFontIndirect:
        case MetaCreatePalette:
        case MetaCreatePatternBrush:
        case MetaDibCreatePatternBrush:
        case MetaCreateRegion:
            // Stored only to keep the numbering right; selecting such an object leaves pen and
            // brush as they were.
            addObject(WmfObject{WmfObject::Other, 0, 0, 0});
            break;
        case MetaSelectObject:
        case MetaDeleteObject: {
            quint16 index = 0;
            good = need(2) && bytes.u16(p, index);
            // An index outside the table is passed over without counting as damage, and the
            // picture plays on.
            if (!good || index >= objects.size())
                break;
            if (r.type == MetaDeleteObject) {
                objects[index] = WmfObject{};
            } else if (objects.at(index).kind == WmfObject::Pen) {
                dc.pen = objects.at(index);
            } else if (objects.at(index).kind == WmfObject::Brush) {
                dc.brush = objects.at(index);
            }
            break;
        }
        case MetaMoveTo:
        case MetaLineTo: {
            qint16 y = 0, x = 0;
            good = need(4) && bytes.i16(p, y) && bytes.i16(p + 2, x);
            if (!good)
                break;
            if (r.type == MetaLineTo) {
                QPainterPath path;
                path.moveTo(dc.current);
                path.lineTo(x, y);
                draw(path, false);
            }
            // Both records move the current point, so successive line records join up. It is kept
            // in window units and mapped only when drawn.
            dc.current = QPointF(x, y);
            break;
        }
        case MetaRectangle:
        case MetaEllipse:
        case MetaRoundRect: {
            // The edges are stored as bottom, right, top, left. A rounded rectangle has its corner
            // height and width in front of them, which moves the edges four bytes on.
            const qint64 base = r.type == MetaRoundRect ? p + 4 : p;
            qint16 b = 0, rr = 0, t = 0, l = 0, ch = 0, cw = 0;
            good = (r.type == MetaRoundRect ? need(12) && bytes.i16(p, ch) && bytes.i16(p + 2, cw) : need(8))
                   && bytes.i16(base, b) && bytes.i16(base + 2, rr) && bytes.i16(base + 4, t) && bytes.i16(base + 6, l);
            if (!good)
                break;
            QPainterPath path;
            const QRectF box(QPointF(l, t), QPointF(rr, b));
            if (r.type == MetaEllipse)
                path.addEllipse(box);
            else if (r.type == MetaRoundRect)
                path.addRoundedRect(box, cw / 2.0, ch / 2.0);
            else
                path.addRect(box);
            draw(path, true);
            break;
        }
        case MetaPolygon:
        case MetaPolyline: {
            qint16 count = 0;
            QPolygonF pts;
            good = need(2) && bytes.i16(p, count) && pointsAt(p + 2, end, count, pts);
            // No points at all is not damage: nothing is drawn and playing goes on. A negative
            // count is refused by pointsAt.
            if (!good || pts.isEmpty())
                break;
            QPainterPath path;
            path.setFillRule(dc.fill);
            path.addPolygon(pts);
            if (r.type == MetaPolygon)
                path.closeSubpath();
            draw(path, r.type == MetaPolygon);
            break;
        }
        case MetaPolyPolygon: {
            quint16 polygons = 0;
            good = need(2) && bytes.u16(p, polygons) && need(2 + qint64(polygons) * 2);
            if (!good)
                break;
            // All the counts come first and the points follow. Two polygons of 4 and 3 points have
            // their counts at p + 2 and p + 4 and their points from p + 6 and p + 22.
            qint64 at = p + 2 + qint64(polygons) * 2;
            QPainterPath path;
            path.setFillRule(dc.fill);
            for (quint16 i = 0; i < polygons && good; ++i) {
                quint16 count = 0;
                QPolygonF pts;
                good = bytes.u16(p + 2 + i * 2, count) && pointsAt(at, end, count, pts);
                at += qint64(count) * 4;
                if (good && !pts.isEmpty()) {
                    // The polygons share one path, so the fill rule works across them and an inner
                    // outline can cut a hole. Drawn one by one, the hole would be filled.
                    path.addPolygon(pts);
                    path.closeSubpath();
                }
            }
            if (good)
                draw(path, true);
            break;
        }
        case MetaEscape:
        default:
            break;
        }
        // The breaks inside the switch leave only the switch, so a damaged record is caught here,
        // where break ends the loop. Reaching the end record is not an error and leaves ok true.
        if (!good) {
            m_error = QStringLiteral("El metarchivo de Windows tiene un registro dañado.");
            ok = false;
            break;
        }
        if (r.type == MetaEof)
            break;
    }
    painter.restore();
    return ok;
}
