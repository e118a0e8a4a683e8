/*
 * Serialises metafile records into byte arrays by hand, low byte first. The record methods of both
 * builders assemble their parameters and hand them to raw(), which puts the record's type and size
 * in front and appends the result to m_records; the builder is returned, so calls chain and
 * records keep call order. bytes() works on a copy of those records, adds the end record and puts
 * the header in front, since the sizes are known only then. EMF sizes are in bytes and objects are
 * named by handle; WMF record sizes are in 16-bit words and creation records carry no slot number.
 */
#include "WMetafileFixture.h"

#include <QDataStream>
#include <QIODevice>

namespace {

// Shifts and masks give little-endian output whatever the byte order of the host: 0x1234 is stored
// as 34 12.
void metaPut16(QByteArray& out, quint16 v)
{
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
}

void metaPut32(QByteArray& out, quint32 v)
{
    metaPut16(out, quint16(v & 0xFFFF));
    metaPut16(out, quint16(v >> 16));
}

// Right and bottom are computed as left + width and top + height, because QRect::right() and
// bottom() are one less. QRect(10, 10, 30, 30) gives 10, 10, 40, 40, and a null QRect gives four
// zeros.
QByteArray metaRect32(const QRect& r)
{
    QByteArray b;
    metaPut32(b, quint32(r.left()));
    metaPut32(b, quint32(r.top()));
    metaPut32(b, quint32(r.left() + r.width()));
    metaPut32(b, quint32(r.top() + r.height()));
    return b;
}

// Each coordinate is cut to a signed 16-bit value, so -30 is stored as 0xFFE2; values outside
// -32768 to 32767 do not survive.
QByteArray metaPoints16(const QList<QPoint>& points)
{
    QByteArray b;
    for (const QPoint& p : points) {
        metaPut16(b, quint16(qint16(p.x())));
        metaPut16(b, quint16(qint16(p.y())));
    }
    return b;
}

} // namespace

WMetafileFixture::Emf::Emf(const QRect& frame)
    : m_frame(frame)
{
}

// The size covers the 8 bytes of type and size as well as the parameters: a rectangle with 16
// parameter bytes gets 24. Parameters are written as given, with no padding, so the caller
// supplies whole 32-bit fields.
WMetafileFixture::Emf& WMetafileFixture::Emf::raw(quint32 type, const QByteArray& parameters)
{
    metaPut32(m_records, type);
    metaPut32(m_records, quint32(8 + parameters.size()));
    m_records.append(parameters);
    ++m_count;
    return *this;
}

WMetafileFixture::Emf& WMetafileFixture::Emf::createPen(quint32 handle, quint32 style, qint32 width, quint32 colorRef)
{
    QByteArray p;
    metaPut32(p, handle);
    metaPut32(p, style);
    metaPut32(p, quint32(width));
    // The pen width is a point in the format; this is its y part.
    metaPut32(p, 0);
    metaPut32(p, colorRef);
    return raw(38, p);
}

WMetafileFixture::Emf& WMetafileFixture::Emf::extCreatePen(quint32 handle, quint32 style, quint32 width, quint32 colorRef)
{
    QByteArray p;
    metaPut32(p, handle);
    // Offsets and sizes of a brush bitmap, all zero because the pen has none.
    for (int i = 0; i < 4; ++i)
        metaPut32(p, 0);
    metaPut32(p, style);
    metaPut32(p, width);
    metaPut32(p, 0); // brush style
    metaPut32(p, colorRef);
    metaPut32(p, 0); // hatch
    metaPut32(p, 0); // no style entries
    return raw(95, p);
}

WMetafileFixture::Emf& WMetafileFixture::Emf::createBrush(quint32 handle, quint32 style, quint32 colorRef)
{
    QByteArray p;
    metaPut32(p, handle);
    metaPut32(p, style);
    metaPut32(p, colorRef);
    metaPut32(p, 0);
    return raw(39, p);
}

WMetafileFixture::Emf& WMetafileFixture::Emf::select(quint32 handle)
{
    QByteArray p;
    metaPut32(p, handle);
    return raw(37, p);
}

WMetafileFixture::Emf& WMetafileFixture::Emf::rectangle(const QRect& box)
{
    return raw(43, metaRect32(box));
}

WMetafileFixture::Emf& WMetafileFixture::Emf::ellipse(const QRect& box)
{
    return raw(42, metaRect32(box));
}

WMetafileFixture::Emf& WMetafileFixture::Emf::moveTo(const QPoint& pt)
{
    QByteArray p;
    metaPut32(p, quint32(pt.x()));
    metaPut32(p, quint32(pt.y()));
    return raw(27, p);
}

WMetafileFixture::Emf& WMetafileFixture::Emf::lineTo(const QPoint& pt)
{
    QByteArray p;
    metaPut32(p, quint32(pt.x()));
    metaPut32(p, quint32(pt.y()));
    return raw(54, p);
}

WMetafileFixture::Emf& WMetafileFixture::Emf::polygon16(const QList<QPoint>& points)
{
    // The record starts with a bounding rectangle, written here as four zeros; the point count
    // follows at parameter byte 16.
    QByteArray p = metaRect32(QRect());
    metaPut32(p, quint32(points.size()));
    p.append(metaPoints16(points));
    return raw(86, p);
}

WMetafileFixture::Emf& WMetafileFixture::Emf::polyline16(const QList<QPoint>& points)
{
    QByteArray p = metaRect32(QRect());
    metaPut32(p, quint32(points.size()));
    p.append(metaPoints16(points));
    return raw(87, p);
}

// Writes the number of polygons, the total number of points, the size of each polygon, and then
// all points in one run. Two squares give 2, 8, 4, 4 and eight points. The counts must come before
// any point, hence the separate passes over the list.
WMetafileFixture::Emf& WMetafileFixture::Emf::polyPolygon16(const QList<QList<QPoint>>& polygons)
{
    QByteArray p = metaRect32(QRect());
    quint32 total = 0;
    for (const auto& poly : polygons)
        total += quint32(poly.size());
    metaPut32(p, quint32(polygons.size()));
    metaPut32(p, total);
    for (const auto& poly : polygons)
        metaPut32(p, quint32(poly.size()));
    for (const auto& poly : polygons)
        p.append(metaPoints16(poly));
    return raw(91, p);
}

WMetafileFixture::Emf& WMetafileFixture::Emf::setBkMode(quint32 mode)
{
    QByteArray p;
    metaPut32(p, mode);
    return raw(18, p);
}

QByteArray WMetafileFixture::Emf::bytes(qint64 recordCountOverride) const
{
    QByteArray records = m_records;
    // End of file: no palette entries.
    metaPut32(records, 14);
    // The end record is 20 bytes long and repeats its size in its last field.
    metaPut32(records, 20);
    metaPut32(records, 0);
    metaPut32(records, 0);
    metaPut32(records, 20);
    const quint32 headerSize = 88;
    QByteArray header;
    metaPut32(header, 1);
    metaPut32(header, headerSize);
    header.append(metaRect32(QRect(0, 0, 100, 100))); // bounds in device units
    header.append(metaRect32(m_frame));
    metaPut32(header, 0x464D4520);
    metaPut32(header, 0x10000);
    metaPut32(header, quint32(headerSize + records.size()));
    // Zero is a real override; only a negative value selects the counted number. The 2 stands for
    // the header and the end record, which raw() never counted.
    metaPut32(header, recordCountOverride >= 0 ? quint32(recordCountOverride) : m_count + 2);
    metaPut16(header, 16);
    metaPut16(header, 0);
    // Zeros fill the remaining header fields, so that the first record starts at byte 88.
    while (header.size() < int(headerSize))
        header.append('\0');
    return header + records;
}

WMetafileFixture::Wmf::Wmf(const QRect& box)
    : m_box(box)
{
}

// The size is in words and includes its own two words and the function word, so a rectangle with 8
// parameter bytes gets 3 + 4 = 7. An odd parameter length is padded with a zero byte first, or the
// division would lose the last byte.
WMetafileFixture::Wmf& WMetafileFixture::Wmf::raw(quint16 function, const QByteArray& parameters)
{
    QByteArray params = parameters;
    if (params.size() % 2)
        params.append('\0');
    metaPut32(m_records, quint32(3 + params.size() / 2));
    metaPut16(m_records, function);
    m_records.append(params);
    return *this;
}

WMetafileFixture::Wmf& WMetafileFixture::Wmf::createPen(quint16 style, quint16 width, quint32 colorRef)
{
    QByteArray p;
    metaPut16(p, style);
    metaPut16(p, width);
    metaPut16(p, 0);
    metaPut32(p, colorRef);
    return raw(0x02FA, p);
}

WMetafileFixture::Wmf& WMetafileFixture::Wmf::createBrush(quint16 style, quint32 colorRef)
{
    QByteArray p;
    metaPut16(p, style);
    metaPut32(p, colorRef);
    metaPut16(p, 0);
    return raw(0x02FC, p);
}

WMetafileFixture::Wmf& WMetafileFixture::Wmf::createFont()
{
    // 18 bytes of fixed font fields and 32 bytes for the face name.
    return raw(0x02FB, QByteArray(18 + 32, '\0'));
}

WMetafileFixture::Wmf& WMetafileFixture::Wmf::select(quint16 index)
{
    QByteArray p;
    metaPut16(p, index);
    return raw(0x012D, p);
}

WMetafileFixture::Wmf& WMetafileFixture::Wmf::deleteObject(quint16 index)
{
    QByteArray p;
    metaPut16(p, index);
    return raw(0x01F0, p);
}

// WMF stores the box backwards: bottom, right, top, left. QRect(10, 10, 30, 30) is written as 40,
// 40, 10, 10.
WMetafileFixture::Wmf& WMetafileFixture::Wmf::rectangle(const QRect& box)
{
    QByteArray p;
    metaPut16(p, quint16(box.top() + box.height()));
    metaPut16(p, quint16(box.left() + box.width()));
    metaPut16(p, quint16(box.top()));
    metaPut16(p, quint16(box.left()));
    return raw(0x041B, p);
}

WMetafileFixture::Wmf& WMetafileFixture::Wmf::ellipse(const QRect& box)
{
    QByteArray p;
    metaPut16(p, quint16(box.top() + box.height()));
    metaPut16(p, quint16(box.left() + box.width()));
    metaPut16(p, quint16(box.top()));
    metaPut16(p, quint16(box.left()));
    return raw(0x0418, p);
}

WMetafileFixture::Wmf& WMetafileFixture::Wmf::polygon(const QList<QPoint>& points)
{
    QByteArray p;
    metaPut16(p, quint16(points.size()));
    p.append(metaPoints16(points));
    return raw(0x0324, p);
}

WMetafileFixture::Wmf& WMetafileFixture::Wmf::polyline(const QList<QPoint>& points)
{
    QByteArray p;
    metaPut16(p, quint16(points.size()));
    p.append(metaPoints16(points));
    return raw(0x0325, p);
}

WMetafileFixture::Wmf& WMetafileFixture::Wmf::polyPolygon(const QList<QList<QPoint>>& polygons)
{
    QByteArray p;
    metaPut16(p, quint16(polygons.size()));
    for (const auto& poly : polygons)
        metaPut16(p, quint16(poly.size()));
    for (const auto& poly : polygons)
        p.append(metaPoints16(poly));
    return raw(0x0538, p);
}

// Height comes before width, in the argument list as in the record.
WMetafileFixture::Wmf& WMetafileFixture::Wmf::setWindowExt(quint16 height, quint16 width)
{
    QByteArray p;
    metaPut16(p, height);
    metaPut16(p, width);
    return raw(0x020C, p);
}

// The placeable header takes 22 bytes and the standard header 18, so the first record starts at
// byte 40. The tests that damage single bytes depend on these offsets.
QByteArray WMetafileFixture::Wmf::bytes() const
{
    QByteArray records = m_records;
    metaPut32(records, 3); // end of file
    metaPut16(records, 0);
    QByteArray out;
    metaPut32(out, 0x9AC6CDD7);
    metaPut16(out, 0);
    metaPut16(out, quint16(qint16(m_box.left())));
    metaPut16(out, quint16(qint16(m_box.top())));
    metaPut16(out, quint16(qint16(m_box.left() + m_box.width())));
    metaPut16(out, quint16(qint16(m_box.top() + m_box.height())));
    metaPut16(out, 1440);
    metaPut32(out, 0);
    metaPut16(out, 0); // checksum, not checked
    // Standard header: type, header words, version, size in words, objects,
    // largest record, parameters.
    metaPut16(out, 1);
    metaPut16(out, 9);
    metaPut16(out, 0x0300);
    // The size in words counts the standard header and the records, not the placeable header
    // before them.
    metaPut32(out, quint32((18 + records.size()) / 2));
    metaPut16(out, 16);
    metaPut32(out, 0);
    metaPut16(out, 0);
    return out + records;
}
