/*
 * Turns QPainter calls into the bytes of an enhanced metafile. QPainter reports state changes and
 * shapes to the paint engine, which keeps the pen, brush and transform, flattens shapes to
 * polygons in device units and appends finished records to one growing buffer. Bytes() then puts a
 * header and mapping records before that buffer and an end record after it. The header holds the
 * total size and record count, so it can be built only when the painter has finished.
 */
#include "CEmfWriter.h"

#include <QPaintEngine>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>

#include <cmath>

namespace {

// Little-endian by shifts, whatever the host's byte order: the signature 0x464D4520 goes out as 20
// 45 4D 46, which reads " EMF".
void put32(QByteArray& b, quint32 v)
{
    const char c[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
    b.append(c, 4);
}

void put16(QByteArray& b, quint16 v)
{
    const char c[2] = {char(v & 0xFF), char(v >> 8)};
    b.append(c, 2);
}

// A coordinate or width as a 32-bit record field: a value beyond the field
// (a picture played at an absurd scale) takes the nearest one it holds,
// rather than a conversion the language leaves undefined.
qint32 clampedInt32(double v)
{
    // NaN compares false with everything, so the bound below can't be relied on to bring it into
    // range.
    if (std::isnan(v))
        return 0;
    // Both limits are exact as doubles, so the cast always gets a value it can hold.
    return qint32(qBound(-2147483648.0, v, 2147483647.0));
}

// Red goes in the lowest byte, as GDI wants it: pure red gives 0x000000FF, pure blue 0x00FF0000.
// Alpha is dropped.
quint32 colourRef(const QColor& c)
{
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

} // namespace

class CEmfPaintEngine : public QPaintEngine
{
public:
    // QPainter emulates features an engine doesn't claim. PrimitiveTransform in particular leaves
    // the transform to the engine, which is why drawPath and selectObjects apply it themselves.
    CEmfPaintEngine()
        : QPaintEngine(PrimitiveTransform | PainterPaths | AlphaBlend | Antialiasing
                       | BrushStroke | ConstantOpacity | MaskedBrush | PatternBrush | PerspectiveTransform
                       | BlendModes | RasterOpModes | PorterDuff | LinearGradientFill | RadialGradientFill
                       | ConicalGradientFill | ObjectBoundingModeGradients)
    {
    }

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // Only remembers the state; pen and brush records wait until a shape needs them, so changes
    // between two shapes cost nothing in the file.
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & DirtyPen)
            m_pen = state.pen();
        if (state.state() & DirtyBrush)
            m_brush = state.brush();
        if (state.state() & DirtyTransform)
            m_transform = state.transform();
    }

    void drawPath(const QPainterPath& path) override
    {
        // Curves become line segments and points are already transformed here, so the pen width
        // has to be scaled separately.
        const QList<QPolygonF> polygons = path.toSubpathPolygons(m_transform);
        if (polygons.isEmpty())
            return;
        const bool fill = m_brush.style() != Qt::NoBrush;
        const bool stroke = m_pen.style() != Qt::NoPen;
        if (!fill && !stroke)
            return;
        selectObjects(fill, stroke);
        // One poly-polygon record both fills and outlines with the selected objects. Without a
        // fill, a polyline per subpath keeps open subpaths open.
        if (fill) {
            polyPolygon(polygons);
        } else {
            for (const QPolygonF& p : polygons)
                polyline(p);
        }
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        QPainterPath path;
        // Guards points[0] below.
        if (count <= 0)
            return;
        path.moveTo(points[0]);
        for (int i = 1; i < count; ++i)
            path.lineTo(points[i]);
        // The brush is put aside so that drawPath takes its polyline route, then put back, since
        // QPainter won't send an unchanged brush again.
        if (mode == PolylineMode) {
            const QBrush keep = m_brush;
            m_brush = Qt::NoBrush;
            drawPath(path);
            m_brush = keep;
            return;
        }
        // Adds the edge back to the start; an unfilled triangle is thus written as a polyline of
        // four points.
        path.closeSubpath();
        drawPath(path);
    }

    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF&, const QTextItem&) override {}

    // Complete records only, with count kept in step by record(); Bytes() copies both into the
    // file.
    QByteArray records;
    quint32 count = 0;

private:
    // The size field includes the eight bytes of type and size, so a 4-byte parameter gives 12.
    // Parameters must be a multiple of four bytes long; 16-bit coordinates keep to this because
    // they come in pairs.
    void record(quint32 type, const QByteArray& params)
    {
        put32(records, type);
        put32(records, quint32(8 + params.size()));
        records.append(params);
        ++count;
    }

    // Builds the wanted pen and brush as bytes and compares them with the last ones written; equal
    // bytes need no new records. Must run before the shape's own record.
    void selectObjects(bool fill, bool stroke)
    {
        // Slot 1 holds the pen and slot 2 the brush; each is made anew when
        // it changes and the one before it deleted.
        QByteArray pen;
        // The mean scale of the transform: scaling by 2 and 8 has determinant 16, so widths grow
        // by 4.
        const double scale = std::sqrt(qAbs(m_transform.determinant()));
        put32(pen, 1);
        quint32 style = 0;
        if (!stroke) {
            // The null pen: a poly-polygon is outlined with whatever pen is selected, so an
            // unstroked shape needs one that draws nothing.
            style = 5;
        } else {
            switch (m_pen.style()) {
            case Qt::DashLine: style = 1; break;
            case Qt::DotLine: style = 2; break;
            case Qt::DashDotLine: style = 3; break;
            case Qt::DashDotDotLine: style = 4; break;
            default: style = 0; break;
            }
        }
        put32(pen, style);
        // GDI draws a pen of width 0 one pixel wide at any scale, which is what cosmetic means.
        const qint32 width = m_pen.isCosmetic() ? 0 : clampedInt32(std::round(m_pen.widthF() * scale));
        put32(pen, quint32(width));
        put32(pen, 0);
        put32(pen, colourRef(m_pen.color()));
        if (pen != m_lastPen) {
            // GDI won't delete an object while it is selected, hence the stock pen first. The
            // first pen has no predecessor to remove.
            if (!m_lastPen.isEmpty()) {
                QByteArray sel;
                put32(sel, 0x80000007u); // the black stock pen, so slot 1 may go
                record(37, sel);
                QByteArray del;
                put32(del, 1);
                record(40, del);
            }
            record(38, pen);
            QByteArray sel;
            put32(sel, 1);
            record(37, sel);
            m_lastPen = pen;
        }
        QByteArray brush;
        put32(brush, 2);
        // 0 is a solid brush, 1 a hollow one.
        put32(brush, fill ? 0 : 1);
        put32(brush, colourRef(m_brush.color()));
        put32(brush, 0);
        if (brush != m_lastBrush) {
            if (!m_lastBrush.isEmpty()) {
                QByteArray sel;
                put32(sel, 0x80000000u); // the white stock brush
                record(37, sel);
                QByteArray del;
                put32(del, 2);
                record(40, del);
            }
            record(39, brush);
            QByteArray sel;
            put32(sel, 2);
            record(37, sel);
            m_lastBrush = brush;
        }
    }

    // Chooses between the compact 16-bit records and the 32-bit ones; one point outside sends the
    // whole shape to the latter. The limits are whole numbers, so a value within them also rounds
    // within them.
    static bool fits16(const QList<QPolygonF>& polygons)
    {
        for (const QPolygonF& p : polygons)
            for (const QPointF& pt : p)
                if (pt.x() < -32768 || pt.x() > 32767 || pt.y() < -32768 || pt.y() > 32767)
                    return false;
        return true;
    }

    // Rounds outwards so the box covers the shape: 10.2 to 20.1 becomes 10 to 21. The null
    // rectangle at the start doesn't pull the union towards the origin, as united() ignores it.
    QByteArray boundsBytes(const QList<QPolygonF>& polygons)
    {
        QRectF r;
        for (const QPolygonF& p : polygons)
            r = r.united(p.boundingRect());
        QByteArray b;
        put32(b, quint32(clampedInt32(std::floor(r.left()))));
        put32(b, quint32(clampedInt32(std::floor(r.top()))));
        put32(b, quint32(clampedInt32(std::ceil(r.right()))));
        put32(b, quint32(clampedInt32(std::ceil(r.bottom()))));
        return b;
    }

    // Parameters are the bounds, the number of polygons, the total of points, the points in each
    // polygon, then all points in the same order. Two closed squares of five points make 16 + 8 +
    // 8 + 40 bytes, a record of 80.
    void polyPolygon(const QList<QPolygonF>& polygons)
    {
        const bool small = fits16(polygons);
        QByteArray params = boundsBytes(polygons);
        quint32 total = 0;
        for (const QPolygonF& p : polygons)
            total += quint32(p.size());
        put32(params, quint32(polygons.size()));
        put32(params, total);
        for (const QPolygonF& p : polygons)
            put32(params, quint32(p.size()));
        for (const QPolygonF& p : polygons) {
            for (const QPointF& pt : p) {
                if (small) {
                    put16(params, quint16(qint16(std::lround(pt.x()))));
                    put16(params, quint16(qint16(std::lround(pt.y()))));
                } else {
                    put32(params, quint32(clampedInt32(std::round(pt.x()))));
                    put32(params, quint32(clampedInt32(std::round(pt.y()))));
                }
            }
        }
        record(small ? 91 : 8, params);
    }

    void polyline(const QPolygonF& polygon)
    {
        const bool small = fits16({polygon});
        QByteArray params = boundsBytes({polygon});
        put32(params, quint32(polygon.size()));
        for (const QPointF& pt : polygon) {
            if (small) {
                put16(params, quint16(qint16(std::lround(pt.x()))));
                put16(params, quint16(qint16(std::lround(pt.y()))));
            } else {
                put32(params, quint32(clampedInt32(std::round(pt.x()))));
                put32(params, quint32(clampedInt32(std::round(pt.y()))));
            }
        }
        record(small ? 87 : 4, params);
    }

    QPen m_pen;
    QBrush m_brush;
    QTransform m_transform;
    // The bytes of the objects now in slots 1 and 2; empty until the first is made.
    QByteArray m_lastPen;
    QByteArray m_lastBrush;
};

CEmfWriter::CEmfWriter(const QSize& frame, const QSize& drawing, const QString& program, const QString& name)
    : m_frame(frame), m_drawing(drawing), m_program(program), m_name(name),
      m_engine(std::make_unique<CEmfPaintEngine>())
{
}

// Defined here because the unique_ptr's deleter needs the complete CEmfPaintEngine, which the
// header only declares.
CEmfWriter::~CEmfWriter() = default;

QPaintEngine* CEmfWriter::paintEngine() const
{
    return m_engine.get();
}

int CEmfWriter::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth: return m_frame.width();
    case PdmHeight: return m_frame.height();
    case PdmWidthMM: return m_frame.width() / 100;
    case PdmHeightMM: return m_frame.height() / 100;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    // 25.4 mm divided by 2540 is 0.01 mm, so one painter unit is one frame unit.
    case PdmPhysicalDpiY: return 2540;
    case PdmDepth: return 32;
    case PdmNumColors: return INT_MAX;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return 1 * int(QPaintDevice::devicePixelRatioFScale());
    default: return 0;
    }
}

QByteArray CEmfWriter::Bytes() const
{
    // Two strings, each ended by a null, and one more null to close the list.
    QString description = m_program + QChar(0) + m_name + QChar(0) + QChar(0);
    QByteArray desc;
    for (QChar c : description)
        put16(desc, c.unicode());
    // Records must end on a four-byte boundary, and the description ends the header record.
    while (desc.size() % 4)
        desc.append('\0');

    // The mapping: logical units are the frame's 0.01 mm, the viewport the
    // drawing's pixels.
    QByteArray body;
    quint32 count = 0;
    const auto rec = [&](quint32 type, std::initializer_list<qint32> values) {
        put32(body, type);
        put32(body, quint32(8 + 4 * values.size()));
        for (qint32 v : values)
            put32(body, quint32(v));
        ++count;
    };
    rec(17, {8});                                        // SETMAPMODE anisotropic
    rec(9, {m_frame.width(), m_frame.height()});         // SETWINDOWEXTEX
    rec(11, {m_drawing.width(), m_drawing.height()});    // SETVIEWPORTEXTEX
    body.append(m_engine->records);
    count += m_engine->count;
    // The last value repeats the record's own size, 8 + 12.
    rec(14, {0, 16, 20});                                // EOF: no palette

    const quint32 headerSize = 108 + quint32(desc.size());
    QByteArray header;
    put32(header, 1);
    put32(header, headerSize);
    // Bounds in reference-device pixels, frame in 0.01 mm.
    put32(header, 0);
    put32(header, 0);
    // The bounds include their last pixel, hence the 1 taken off; an empty drawing stays at 0.
    put32(header, quint32(qMax(0, m_drawing.width() - 1)));
    put32(header, quint32(qMax(0, m_drawing.height() - 1)));
    put32(header, 0);
    put32(header, 0);
    put32(header, quint32(m_frame.width()));
    put32(header, quint32(m_frame.height()));
    put32(header, 0x464D4520u);
    put32(header, 0x10000u);
    put32(header, headerSize + quint32(body.size()));
    // The header is a record too.
    put32(header, count + 1);
    put16(header, 3); // handles: the reserved one, a pen and a brush
    put16(header, 0);
    // Counted in characters, without the padding; the 108 after it is the offset where the text
    // starts.
    put32(header, quint32(description.size()));
    put32(header, 108);
    put32(header, 0);
    put32(header, DevicePixelsX);
    put32(header, DevicePixelsY);
    put32(header, DeviceMillimetresX);
    put32(header, DeviceMillimetresY);
    put32(header, 0);
    put32(header, 0);
    put32(header, 0);
    // The device size again, in micrometres.
    put32(header, DeviceMillimetresX * 1000);
    put32(header, DeviceMillimetresY * 1000);
    header.append(desc);
    return header + body;
}
