/*
 * Replays the records of a placeable Windows metafile onto a QPainter that records into a
 * QPicture, scaled so that the bounding box is 5000 units high. The loop in read steps from record
 * to record by their declared sizes, while an object table holds the pens and brushes that later
 * records select by index. Damage found on the way stops the loop and refuses the whole file, so
 * the caller's picture changes only on success.
 */
#include "WWmfReader.h"
#include "WMetafileBytes.h"
#include "WMetafileObjects.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QPainter>
#include <QPicture>
#include <QPolygon>

namespace {

QString wmfTr(const char* text)
{
    return QCoreApplication::translate("WWmfReader", text);
}

enum WmfFunction : quint16 {
    WmfSetBkMode = 0x0102,
    WmfSetWindowOrg = 0x020B,
    WmfSetWindowExt = 0x020C,
    WmfCreatePenIndirect = 0x02FA,
    WmfCreateBrushIndirect = 0x02FC,
    WmfSelectObject = 0x012D,
    WmfDeleteObject = 0x01F0,
    WmfPolygon = 0x0324,
    WmfPolyline = 0x0325,
    WmfEllipse = 0x0418,
    WmfRectangle = 0x041B,
    WmfPolyPolygon = 0x0538,
    WmfEof = 0x0000,
};

// Records that make an object without being drawn here: each still takes a
// slot of the object table, as it does on the system that wrote the file,
// so the indexes of later pens and brushes stay right.
bool wmfCreatesObject(quint16 function)
{
    switch (function) {
    case 0x00F7: // palette
    case 0x01F9: // pattern brush
    case 0x0142: // DIB pattern brush
    case 0x02FB: // font
    case 0x06FF: // region
        return true;
    default:
        return false;
    }
}

// Takes the lowest free slot, because select and delete records name objects by that index. The
// slot is not reserved here: the caller must set its kind before the next call. When all earlier
// slots are taken, the last one is returned even if occupied, and its object is replaced.
int wmfNewSlot(WMetafileObjects& objects)
{
    for (int i = 0; i < WMetafileObjects::SlotCount - 1; ++i)
        if (objects.table[size_t(i)].kind == WMetafileObjects::Empty)
            return i;
    return WMetafileObjects::SlotCount - 1;
}

// Reads count points of two signed 16-bit values each, scaled by s. The size is checked against
// the record's end before the polygon is resized, so a false count cannot cause a large
// allocation: 3 points at offset 100 need an end of at least 112. On false the polygon may be
// partly filled.
bool wmfPoints(const WMetafileBytes& bytes, qint64 at, qint64 end, int count, double s, QPolygon& polygon)
{
    if (count < 0 || at + qint64(count) * 4 > end)
        return false;
    polygon.resize(count);
    for (int i = 0; i < count; ++i) {
        qint16 x = 0, y = 0;
        if (!bytes.i16(at + i * 4, x) || !bytes.i16(at + i * 4 + 2, y))
            return false;
        polygon[i] = QPoint(WMetafileObjects::scaledPoint16(x, s), WMetafileObjects::scaledPoint16(y, s));
    }
    return true;
}

} // namespace

bool WWmfReader::read(QIODevice* device, QPicture& picture, QString* error)
{
    if (!device || !device->isReadable()) {
        if (error)
            *error = wmfTr("The metafile cannot be read.");
        return false;
    }
    return read(device->readAll(), picture, error);
}

bool WWmfReader::read(const QByteArray& data, QPicture& picture, QString* error)
{
    const auto refuse = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    const WMetafileBytes bytes(data);
    quint32 key = 0, sizeInWords = 0;
    qint16 left = 0, top = 0, right = 0, bottom = 0;
    if (!bytes.u32(0, key))
        return refuse(wmfTr("The file is too short to be a Windows metafile."));
    if (key != 0x9AC6CDD7u)
        return refuse(wmfTr("The file is not a placeable Windows metafile."));
    // The placeable header takes 22 bytes and the standard header 18 more. The latter keeps the
    // file size in 16-bit words at its byte 6, hence 22 + 6 here and the first record at 40.
    if (!bytes.i16(6, left) || !bytes.i16(8, top) || !bytes.i16(10, right) || !bytes.i16(12, bottom)
        || !bytes.u32(22 + 6, sizeInWords))
        return refuse(wmfTr("The Windows metafile's header is cut short."));
    // Widened to int before subtracting, as two 16-bit edges can lie up to 65535 apart. The
    // absolute value accepts boxes with swapped edges.
    const int boxHeight = qAbs(int(bottom) - int(top));
    const int boxWidth = qAbs(int(right) - int(left));
    if (boxHeight == 0 || boxWidth == 0)
        return refuse(wmfTr("The Windows metafile has an empty bounding box."));
    // One factor serves both directions and keeps the proportions: a box 1000 high gives 5, which
    // is then applied to its width too.
    double s = 5000.0 / boxHeight;
    const int W = WMetafileObjects::scaled(boxWidth, s);
    // The records end where the header says, or where the data ends.
    const qint64 end = qMin<qint64>(22 + qint64(sizeInWords) * 2, bytes.size());

    QPicture result;
    result.setBoundingRect(QRect(0, 0, W, 5000));
    QPainter painter(&result);
    WMetafileObjects objects;
    // Counts polygons, ellipses and polypolygons. Reaching MaxShapes ends the loop without damage,
    // so what was drawn until then is kept.
    int shapes = 0;
    qint64 offset = 40;
    QString damage;
    while (offset < end && shapes < MaxShapes) {
        quint32 words = 0;
        quint16 function = 0;
        if (!bytes.u32(offset, words) || !bytes.u16(offset + 4, function) || offset + 6 > end) {
            damage = wmfTr("The Windows metafile is cut short.");
            break;
        }
        // The size counts 16-bit words and includes the record's own 6-byte head, so 3 is the
        // least. This also ensures that every pass moves forward. A size of 5 means 10 bytes, of
        // which 4 are parameters.
        if (words < 3 || qint64(words) * 2 > end - offset) {
            damage = wmfTr("The Windows metafile has a record of a wrong size.");
            break;
        }
        const qint64 p = offset + 6;
        const qint64 recordEnd = offset + qint64(words) * 2;
        // Reads the i-th 16-bit parameter and fails past the record's end, so a short record never
        // borrows values from the next one.
        const auto word = [&](int i, quint16& v) { return p + i * 2 + 2 <= recordEnd && bytes.u16(p + i * 2, v); };
        bool ok = true;
        switch (function) {
        case WmfEof:
            // The continue belongs to the while loop: it skips the step to recordEnd below, and
            // the loop ends because offset has reached end.
            offset = end;
            continue;
        case WmfSetBkMode: {
            quint16 mode = 0;
            ok = word(0, mode);
            if (ok)
                painter.setBackgroundMode(mode == 1 ? Qt::TransparentMode : Qt::OpaqueMode);
            break;
        }
        case WmfSetWindowOrg:
            break; // window and viewport are set alike: coordinates stay as they are
        case WmfSetWindowExt: {
            quint16 extent = 0;
            ok = word(0, extent);
            // A new extent changes the scale for later records only; shapes already drawn and
            // widths of pens already made keep the old one. Zero is ignored, which avoids a
            // division by zero.
            if (ok && extent != 0)
                s = 5000.0 / extent;
            break;
        }
        case WmfCreatePenIndirect: {
            quint16 style = 0, width = 0, colorLow = 0, colorHigh = 0;
            // Word 2 is passed over: the width is stored as a point, and only its x part counts.
            ok = word(0, style) && word(1, width) && word(3, colorLow) && word(4, colorHigh);
            if (ok) {
                WMetafileObjects::Slot& slot = objects.table[size_t(wmfNewSlot(objects))];
                // Clears whatever the slot held before. The colour is then joined from two words:
                // low 0x80FF and high 0x0040 give 0x004080FF.
                slot = WMetafileObjects::Slot();
                slot.kind = WMetafileObjects::Pen;
                slot.style = style;
                slot.width = WMetafileObjects::scaled(width, s);
                slot.color = WMetafileObjects::colorFromRef(quint32(colorLow) | (quint32(colorHigh) << 16));
            }
            break;
        }
        case WmfCreateBrushIndirect: {
            quint16 style = 0, colorLow = 0, colorHigh = 0;
            ok = word(0, style) && word(1, colorLow) && word(2, colorHigh);
            if (ok) {
                WMetafileObjects::Slot& slot = objects.table[size_t(wmfNewSlot(objects))];
                slot = WMetafileObjects::Slot();
                slot.kind = WMetafileObjects::Brush;
                slot.style = style;
                slot.color = WMetafileObjects::colorFromRef(quint32(colorLow) | (quint32(colorHigh) << 16));
            }
            break;
        }
        case WmfSelectObject: {
            quint16 index = 0;
            ok = word(0, index);
            // An index outside the table, an empty slot or an object of another kind leaves the
            // current pen and brush as they are and does not count as damage.
            if (ok && index < WMetafileObjects::SlotCount) {
                const WMetafileObjects::Slot& slot = objects.table[index];
                if (slot.kind == WMetafileObjects::Brush)
                    painter.setBrush(WMetafileObjects::makeBrush(slot.color, slot.style));
                else if (slot.kind == WMetafileObjects::Pen)
                    painter.setPen(WMetafileObjects::makePen(slot.color, slot.style, slot.width));
            }
            break;
        }
        case WmfDeleteObject: {
            quint16 index = 0;
            ok = word(0, index);
            // Frees the index for the next created object. The painter holds its own copy, so a
            // deleted pen or brush that was selected stays in use.
            if (ok && index < WMetafileObjects::SlotCount)
                objects.table[index] = WMetafileObjects::Slot();
            break;
        }
        case WmfPolygon:
        case WmfPolyline: {
            quint16 count = 0;
            QPolygon polygon;
            ok = word(0, count) && wmfPoints(bytes, p + 2, recordEnd, count, s, polygon);
            // Fewer than two points draw nothing but are not damage, and such a polygon still
            // counts as a shape.
            if (ok && count > 1) {
                if (function == WmfPolygon)
                    painter.drawPolygon(polygon, Qt::OddEvenFill);
                else
                    painter.drawPolyline(polygon);
            }
            if (ok && function == WmfPolygon)
                ++shapes;
            break;
        }
        case WmfEllipse:
        case WmfRectangle: {
            quint16 b = 0, r = 0, t = 0, l = 0;
            // The file stores the edges in reverse order: bottom, right, top, left. The values
            // 300, 400, 100, 200 describe a box at (200,100), 200 by 200 before scaling.
            ok = word(0, b) && word(1, r) && word(2, t) && word(3, l);
            if (ok) {
                const QRect box(WMetafileObjects::scaled(l, s), WMetafileObjects::scaled(t, s),
                                WMetafileObjects::scaled(double(r) - double(l), s),
                                WMetafileObjects::scaled(double(b) - double(t), s));
                if (function == WmfEllipse) {
                    painter.drawEllipse(box);
                    ++shapes;
                } else {
                    painter.drawRect(box);
                }
            }
            break;
        }
        case WmfPolyPolygon: {
            quint16 polygons = 0;
            ok = word(0, polygons);
            if (!ok)
                break;
            // The count is followed by one point count per polygon, then by all the points. With 2
            // polygons the points start at p + 6; if the first has 3 points, the second starts 12
            // bytes later.
            qint64 pointsAt = p + 2 + qint64(polygons) * 2;
            if (pointsAt > recordEnd) {
                ok = false;
                break;
            }
            const QPainter::CompositionMode previous = painter.compositionMode();
            // Where two opaque polygons overlap, Xor clears the area, so an inner polygon becomes
            // a hole. The old mode is restored even after a failed read, before the damage check
            // below.
            painter.setCompositionMode(QPainter::CompositionMode_Xor);
            for (int i = 0; ok && i < polygons; ++i) {
                quint16 count = 0;
                QPolygon polygon;
                ok = word(1 + i, count) && wmfPoints(bytes, pointsAt, recordEnd, count, s, polygon);
                if (ok && count > 1)
                    painter.drawPolygon(polygon, Qt::OddEvenFill);
                pointsAt += qint64(count) * 4;
            }
            painter.setCompositionMode(previous);
            ++shapes;
            break;
        }
        default:
            // Other unhandled records are simply stepped over by their size.
            if (wmfCreatesObject(function))
                objects.table[size_t(wmfNewSlot(objects))].kind = WMetafileObjects::Other;
            break;
        }
        if (!ok) {
            damage = wmfTr("The Windows metafile has a damaged record.");
            break;
        }
        // Moves by the declared size, not by what was read, so extra parameters are skipped.
        offset = recordEnd;
    }
    if (!damage.isEmpty()) {
        painter.end();
        return refuse(damage);
    }
    // Without a pen these lines show nothing; they lie at opposite corners of the W by 5000 frame.
    painter.setPen(Qt::NoPen);
    painter.drawLine(0, 0, 1, 1);
    painter.drawLine(W, 5000, W - 1, 4999);
    painter.resetTransform();
    // Recording must be finished before the picture is handed over.
    painter.end();
    picture = result;
    return true;
}
