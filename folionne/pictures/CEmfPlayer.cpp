#include "CEmfPlayer.h"
#include "CAppContext.h"
#include "CMetaDataList.h"
#include "WMetafileBytes.h"
#include "WMetafileRecords.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

enum : quint32 {
    EmrPolyBezier = 2, EmrPolygon = 3, EmrPolyline = 4, EmrPolyBezierTo = 5, EmrPolylineTo = 6,
    EmrPolyPolyline = 7, EmrPolyPolygon = 8, EmrSetWindowExtEx = 9, EmrSetWindowOrgEx = 10,
    EmrSetViewportExtEx = 11, EmrSetViewportOrgEx = 12, EmrEof = 14, EmrSetMapMode = 17,
    EmrSetPolyFillMode = 19, EmrMoveToEx = 27, EmrSaveDc = 33, EmrRestoreDc = 34, EmrSetWorldTransform = 35,
    EmrModifyWorldTransform = 36, EmrSelectObject = 37, EmrCreatePen = 38, EmrCreateBrushIndirect = 39,
    EmrDeleteObject = 40, EmrEllipse = 42, EmrRectangle = 43, EmrRoundRect = 44, EmrLineTo = 54,
    EmrBeginPath = 59, EmrEndPath = 60, EmrCloseFigure = 61, EmrFillPath = 62, EmrStrokeAndFillPath = 63,
    EmrStrokePath = 64, EmrPolyBezier16 = 85, EmrPolygon16 = 86, EmrPolyline16 = 87, EmrPolyBezierTo16 = 88,
    EmrPolylineTo16 = 89, EmrPolyPolyline16 = 90, EmrPolyPolygon16 = 91, EmrExtCreatePen = 95,
};

constexpr quint32 MaxPoints = 4000000;
// The widest pen a picture may ask for, in its own units: the widest a
// QPen takes (it refuses a wider one and draws a pixel wide). A width read
// beyond it is taken as this one, which also keeps the widenings below
// within an int.
constexpr int MaxPenWidth = 32767;

int widened(int width, qint64 numerator, qint64 denominator)
{
    return int(std::clamp<qint64>(qint64(width) * numerator / denominator, -MaxPenWidth, MaxPenWidth));
}

struct GdiObject {
    enum Kind { None, Pen, Brush, Other } kind = None;
    quint32 style = 0;
    int width = 0;
    qint32 colour = 0;
};

struct DcState {
    int mapMode = 1;
    QPointF windowOrg, viewportOrg;
    QSizeF windowExt{1, 1}, viewportExt{1, 1};
    QTransform world;
    GdiObject pen{GdiObject::Pen, 0, 0, 0};          // the black pen
    GdiObject brush{GdiObject::Brush, 0, 0, 0xFFFFFF}; // the white brush
    Qt::FillRule fill = Qt::OddEvenFill;
    QPointF current;
};

QColor fromRef(qint32 ref)
{
    return QColor(ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF);
}

class Player
{
public:
    Player(const WMetafileBytes& bytes, CMetaData& block, QPainter& painter, const QTransform& frame)
        : m_bytes(bytes), m_block(block), m_painter(painter), m_frame(frame)
    {
    }
    bool record(const WMetafileRecords::Record& r);
    void finish();

private:
    QTransform transform() const;
    void applyPen();
    void applyBrush();
    int recolourPen(qint32 colour, int* width, bool stock);
    qint32 recolourBrush(qint32 colour, bool stock = false);
    bool points(qint64 at, qint64 end, quint32 count, bool small, QPolygonF& out) const;
    void drawPath(const QPainterPath& path, bool fill, bool stroke);
    void addOrDraw(const QPolygonF& polygon, bool closed, bool fill);

    const WMetafileBytes& m_bytes;
    CMetaData& m_block;
    QPainter& m_painter;
    QTransform m_frame;
    DcState m_dc;
    QList<DcState> m_saved;
    std::array<GdiObject, 256> m_objects{};
    bool m_inPath = false;
    QPainterPath m_path;
};

QTransform Player::transform() const
{
    // Logical to device: the world transform, then the window-to-viewport
    // mapping, then the frame into the target.
    QTransform map;
    if (m_dc.mapMode == 7 || m_dc.mapMode == 8) {
        const double sx = m_dc.windowExt.width() != 0 ? m_dc.viewportExt.width() / m_dc.windowExt.width() : 1;
        const double sy = m_dc.windowExt.height() != 0 ? m_dc.viewportExt.height() / m_dc.windowExt.height() : 1;
        map = QTransform::fromTranslate(-m_dc.windowOrg.x(), -m_dc.windowOrg.y()) * QTransform::fromScale(sx, sy)
              * QTransform::fromTranslate(m_dc.viewportOrg.x(), m_dc.viewportOrg.y());
    } else {
        map = QTransform::fromTranslate(-m_dc.windowOrg.x(), -m_dc.windowOrg.y())
              * QTransform::fromTranslate(m_dc.viewportOrg.x(), m_dc.viewportOrg.y());
    }
    return m_dc.world * map * m_frame;
}

int Player::recolourPen(qint32 colour, int* width, bool stock)
{
    const int knee = CAppContext::app().thicknessKnee;
    const int scale = CAppContext::app().scaleKnee;
    if (!stock && m_block.m_bThickLines && width)
        *width = widened(*width, 5, 4);
    if ((colour & 0xFFFFFF) == 0xFFFFFF && stock)
        colour = m_block.m_crWhite;
    if ((colour & 0xFFFFFF) == 0) {
        colour = m_block.m_crBlack;
        if (!stock && width && m_block.m_nDrawnSize > knee)
            *width = widened(*width, scale, 100);
    }
    if (!stock && (colour & 0xFFFFFF) == 0xFFFFFF)
        colour = m_block.m_crWhite;
    int tone = m_block.m_nSkinTone ? m_block.m_nSkinTone : CAppContext::app().skinTone;
    colour = CMetaDataList::SkinToneColour(colour, tone);
    if (!stock)
        colour = CMetaDataList::MapListedColour(colour, m_block.m_pColourList);
    return colour;
}

qint32 Player::recolourBrush(qint32 colour, bool stock)
{
    if ((colour & 0xFFFFFF) == 0)
        colour = m_block.m_crBlack;
    if ((colour & 0xFFFFFF) == 0xFFFFFF)
        colour = m_block.m_crWhite;
    const int tone = m_block.m_nSkinTone ? m_block.m_nSkinTone : CAppContext::app().skinTone;
    bool skin = false;
    colour = CMetaDataList::SkinToneColour(colour, tone, &skin);
    if (skin)
        m_block.m_bSkinColourSeen = true;
    return stock ? colour : CMetaDataList::MapListedColour(colour, m_block.m_pColourList);
}

void Player::applyPen()
{
    const GdiObject& p = m_dc.pen;
    const quint32 style = p.style & 0xF;
    if (style == 5) {
        m_painter.setPen(Qt::NoPen);
        return;
    }
    QPen pen(fromRef(p.colour));
    pen.setWidthF(qMax(0, p.width));
    pen.setCosmetic(p.width == 0);
    switch (style) {
    case 1: pen.setStyle(Qt::DashLine); break;
    case 2: pen.setStyle(Qt::DotLine); break;
    case 3: pen.setStyle(Qt::DashDotLine); break;
    case 4: pen.setStyle(Qt::DashDotDotLine); break;
    default: pen.setStyle(Qt::SolidLine); break;
    }
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    m_painter.setPen(pen);
}

void Player::applyBrush()
{
    const GdiObject& b = m_dc.brush;
    if (b.style == 1)
        m_painter.setBrush(Qt::NoBrush);
    else
        m_painter.setBrush(QBrush(fromRef(b.colour)));
}

bool Player::points(qint64 at, qint64 end, quint32 count, bool small, QPolygonF& out) const
{
    const qint64 step = small ? 4 : 8;
    if (count > MaxPoints || at + qint64(count) * step > end)
        return false;
    out.resize(qsizetype(count));
    for (quint32 i = 0; i < count; ++i) {
        if (small) {
            qint16 x = 0, y = 0;
            m_bytes.i16(at + i * 4, x);
            m_bytes.i16(at + i * 4 + 2, y);
            out[qsizetype(i)] = QPointF(x, y);
        } else {
            qint32 x = 0, y = 0;
            m_bytes.i32(at + i * 8, x);
            m_bytes.i32(at + i * 8 + 4, y);
            out[qsizetype(i)] = QPointF(x, y);
        }
    }
    return true;
}

void Player::drawPath(const QPainterPath& path, bool fill, bool stroke)
{
    m_painter.save();
    m_painter.setTransform(transform(), true);
    if (stroke)
        applyPen();
    else
        m_painter.setPen(Qt::NoPen);
    if (fill)
        applyBrush();
    else
        m_painter.setBrush(Qt::NoBrush);
    m_painter.drawPath(path);
    m_painter.restore();
}

void Player::addOrDraw(const QPolygonF& polygon, bool closed, bool fill)
{
    if (polygon.isEmpty())
        return;
    if (m_inPath) {
        m_path.moveTo(polygon.first());
        for (qsizetype i = 1; i < polygon.size(); ++i)
            m_path.lineTo(polygon.at(i));
        if (closed)
            m_path.closeSubpath();
        return;
    }
    QPainterPath path;
    path.setFillRule(m_dc.fill);
    path.addPolygon(polygon);
    if (closed)
        path.closeSubpath();
    drawPath(path, fill, true);
}

bool Player::record(const WMetafileRecords::Record& r)
{
    const qint64 p = r.offset + 8;
    const qint64 end = r.offset + r.size;
    const auto need = [&](qint64 n) { return p + n <= end; };
    switch (r.type) {
    case EmrSetWindowExtEx:
    case EmrSetWindowOrgEx:
    case EmrSetViewportExtEx:
    case EmrSetViewportOrgEx: {
        qint32 x = 0, y = 0;
        if (!need(8) || !m_bytes.i32(p, x) || !m_bytes.i32(p + 4, y))
            return false;
        if (r.type == EmrSetWindowExtEx)
            m_dc.windowExt = QSizeF(x, y);
        else if (r.type == EmrSetWindowOrgEx)
            m_dc.windowOrg = QPointF(x, y);
        else if (r.type == EmrSetViewportExtEx)
            m_dc.viewportExt = QSizeF(x, y);
        else
            m_dc.viewportOrg = QPointF(x, y);
        return true;
    }
    case EmrSetMapMode:
    case EmrSetPolyFillMode: {
        quint32 v = 0;
        if (!need(4) || !m_bytes.u32(p, v))
            return false;
        if (r.type == EmrSetMapMode)
            m_dc.mapMode = int(v);
        else
            m_dc.fill = v == 2 ? Qt::WindingFill : Qt::OddEvenFill;
        return true;
    }
    case EmrSaveDc:
        if (m_saved.size() < 1000)
            m_saved.append(m_dc);
        return true;
    case EmrRestoreDc: {
        qint32 rel = 0;
        if (!need(4) || !m_bytes.i32(p, rel))
            return false;
        int n = rel < 0 ? -rel : int(m_saved.size()) - rel + 1;
        while (n-- > 0 && !m_saved.isEmpty())
            m_dc = m_saved.takeLast();
        return true;
    }
    case EmrSetWorldTransform:
    case EmrModifyWorldTransform: {
        float m[6] = {};
        if (!need(24))
            return false;
        for (int i = 0; i < 6; ++i) {
            quint32 bits = 0;
            m_bytes.u32(p + 4 * i, bits);
            std::memcpy(&m[i], &bits, 4);
            if (!(m[i] == m[i]))
                return false;
        }
        const QTransform t(m[0], m[1], m[2], m[3], m[4], m[5]);
        quint32 mode = 4;
        if (r.type == EmrModifyWorldTransform && (!need(28) || !m_bytes.u32(p + 24, mode)))
            return false;
        if (r.type == EmrSetWorldTransform || mode == 4)
            m_dc.world = t;
        else if (mode == 1)
            m_dc.world = QTransform();
        else if (mode == 2)
            m_dc.world = t * m_dc.world;
        else if (mode == 3)
            m_dc.world = m_dc.world * t;
        return true;
    }
    case EmrSelectObject: {
        quint32 handle = 0;
        if (!need(4) || !m_bytes.u32(p, handle))
            return false;
        if (handle & 0x80000000u) {
            const quint32 stock = handle & 0xFF;
            if (stock <= 5) {
                static const qint32 brushes[] = {0xFFFFFF, 0xC0C0C0, 0x808080, 0x404040, 0x000000, 0};
                qint32 colour = brushes[stock];
                if (stock != 5)
                    colour = recolourBrush(colour, true);
                m_dc.brush = GdiObject{GdiObject::Brush, stock == 5 ? 1u : 0u, 0, colour};
            } else if (stock <= 8) {
                qint32 colour = stock == 6 ? 0xFFFFFF : 0;
                if (stock != 8)
                    colour = recolourPen(colour, nullptr, true);
                m_dc.pen = GdiObject{GdiObject::Pen, stock == 8 ? 5u : 0u, 0, colour};
            }
            return true;
        }
        if (handle < m_objects.size()) {
            const GdiObject& o = m_objects[handle];
            if (o.kind == GdiObject::Pen)
                m_dc.pen = o;
            else if (o.kind == GdiObject::Brush)
                m_dc.brush = o;
        }
        return true;
    }
    case EmrCreatePen: {
        quint32 handle = 0, style = 0, colour = 0;
        qint32 width = 0;
        if (!need(20) || !m_bytes.u32(p, handle) || !m_bytes.u32(p + 4, style) || !m_bytes.i32(p + 8, width)
            || !m_bytes.u32(p + 16, colour))
            return false;
        int w = qBound(-MaxPenWidth, width, MaxPenWidth);
        const qint32 c = recolourPen(qint32(colour & 0xFFFFFF), &w, false);
        if (handle < m_objects.size())
            m_objects[handle] = GdiObject{GdiObject::Pen, style, w, c};
        return true;
    }
    case EmrExtCreatePen: {
        quint32 handle = 0, style = 0, width = 0, colour = 0;
        if (!need(36) || !m_bytes.u32(p, handle) || !m_bytes.u32(p + 20, style) || !m_bytes.u32(p + 24, width)
            || !m_bytes.u32(p + 32, colour))
            return false;
        if (handle < m_objects.size())
            m_objects[handle] = GdiObject{GdiObject::Pen, style, int(qMin(width, quint32(MaxPenWidth))),
                                          qint32(colour & 0xFFFFFF)};
        return true;
    }
    case EmrCreateBrushIndirect: {
        quint32 handle = 0, style = 0, colour = 0;
        if (!need(12) || !m_bytes.u32(p, handle) || !m_bytes.u32(p + 4, style) || !m_bytes.u32(p + 8, colour))
            return false;
        const qint32 c = style == 1 ? qint32(colour & 0xFFFFFF) : recolourBrush(qint32(colour & 0xFFFFFF));
        if (handle < m_objects.size())
            m_objects[handle] = GdiObject{GdiObject::Brush, style, 0, c};
        return true;
    }
    case EmrDeleteObject: {
        quint32 handle = 0;
        if (!need(4) || !m_bytes.u32(p, handle))
            return false;
        if (handle < m_objects.size())
            m_objects[handle] = GdiObject{};
        return true;
    }
    case EmrMoveToEx:
    case EmrLineTo: {
        qint32 x = 0, y = 0;
        if (!need(8) || !m_bytes.i32(p, x) || !m_bytes.i32(p + 4, y))
            return false;
        const QPointF to(x, y);
        if (r.type == EmrMoveToEx) {
            if (m_inPath)
                m_path.moveTo(to);
        } else if (m_inPath) {
            if (m_path.elementCount() == 0)
                m_path.moveTo(m_dc.current);
            m_path.lineTo(to);
        } else {
            QPainterPath path;
            path.moveTo(m_dc.current);
            path.lineTo(to);
            drawPath(path, false, true);
        }
        m_dc.current = to;
        return true;
    }
    case EmrEllipse:
    case EmrRectangle:
    case EmrRoundRect: {
        qint32 l = 0, t = 0, rr = 0, b = 0;
        if (!need(16) || !m_bytes.i32(p, l) || !m_bytes.i32(p + 4, t) || !m_bytes.i32(p + 8, rr) || !m_bytes.i32(p + 12, b))
            return false;
        // A small rectangle in a pure white brush is a background patch of
        // the symbols; it is left out.
        if (r.type == EmrRectangle && m_dc.brush.style != 1 && (m_dc.brush.colour & 0xFFFFFF) == 0xFFFFFF
            && qAbs(qint64(b) - qint64(t)) < 70)
            return true;
        QRectF box(QPointF(l, t), QPointF(rr, b));
        QPainterPath path;
        if (r.type == EmrEllipse) {
            path.addEllipse(box);
        } else if (r.type == EmrRoundRect) {
            qint32 cw = 0, ch = 0;
            if (!need(24) || !m_bytes.i32(p + 16, cw) || !m_bytes.i32(p + 20, ch))
                return false;
            path.addRoundedRect(box, cw / 2.0, ch / 2.0);
        } else {
            path.addRect(box);
        }
        if (m_inPath)
            m_path.addPath(path);
        else
            drawPath(path, true, true);
        return true;
    }
    case EmrPolygon:
    case EmrPolyline:
    case EmrPolylineTo:
    case EmrPolyBezier:
    case EmrPolyBezierTo:
    case EmrPolygon16:
    case EmrPolyline16:
    case EmrPolylineTo16:
    case EmrPolyBezier16:
    case EmrPolyBezierTo16: {
        const bool small = r.type >= EmrPolyBezier16;
        quint32 count = 0;
        if (!need(20) || !m_bytes.u32(p + 16, count))
            return false;
        QPolygonF pts;
        if (!points(p + 20, end, count, small, pts))
            return false;
        const quint32 kind = small ? r.type - (EmrPolyBezier16 - EmrPolyBezier) : r.type;
        if (kind == EmrPolygon) {
            addOrDraw(pts, true, true);
        } else if (kind == EmrPolyline) {
            addOrDraw(pts, false, false);
        } else if (kind == EmrPolylineTo) {
            QPolygonF all;
            all << m_dc.current << pts;
            if (m_inPath) {
                if (m_path.elementCount() == 0)
                    m_path.moveTo(m_dc.current);
                for (const QPointF& pt : pts)
                    m_path.lineTo(pt);
            } else {
                addOrDraw(all, false, false);
            }
            if (!pts.isEmpty())
                m_dc.current = pts.last();
        } else {
            // Beziers: a start point (PolyBezier) or the current position
            // (PolyBezierTo), then three points per curve.
            QPainterPath path;
            qsizetype i = 0;
            QPointF start = m_dc.current;
            if (kind == EmrPolyBezier) {
                if (pts.isEmpty())
                    return true;
                start = pts.first();
                i = 1;
            }
            path.moveTo(start);
            for (; i + 2 < pts.size(); i += 3)
                path.cubicTo(pts.at(i), pts.at(i + 1), pts.at(i + 2));
            if (m_inPath) {
                if (kind == EmrPolyBezierTo && m_path.elementCount() > 0)
                    m_path.connectPath(path);
                else
                    m_path.addPath(path);
            } else {
                drawPath(path, false, true);
            }
            if (kind == EmrPolyBezierTo && !pts.isEmpty())
                m_dc.current = pts.last();
        }
        return true;
    }
    case EmrPolyPolyline:
    case EmrPolyPolygon:
    case EmrPolyPolyline16:
    case EmrPolyPolygon16: {
        const bool small = r.type >= EmrPolyPolyline16;
        const bool closed = r.type == EmrPolyPolygon || r.type == EmrPolyPolygon16;
        quint32 polygons = 0, total = 0;
        if (!need(24) || !m_bytes.u32(p + 16, polygons) || !m_bytes.u32(p + 20, total))
            return false;
        if (polygons > MaxPoints || total > MaxPoints)
            return false;
        const qint64 countsAt = p + 24;
        qint64 at = countsAt + qint64(polygons) * 4;
        if (at + qint64(total) * (small ? 4 : 8) > end)
            return false;
        QPainterPath path;
        path.setFillRule(m_dc.fill);
        quint64 used = 0;
        for (quint32 i = 0; i < polygons; ++i) {
            quint32 count = 0;
            if (!m_bytes.u32(countsAt + i * 4, count))
                return false;
            used += count;
            if (used > total)
                return false;
            QPolygonF pts;
            if (!points(at, end, count, small, pts))
                return false;
            at += qint64(count) * (small ? 4 : 8);
            if (pts.isEmpty())
                continue;
            path.moveTo(pts.first());
            for (qsizetype k = 1; k < pts.size(); ++k)
                path.lineTo(pts.at(k));
            if (closed)
                path.closeSubpath();
        }
        if (m_inPath)
            m_path.addPath(path);
        else
            drawPath(path, closed, true);
        return true;
    }
    case EmrBeginPath:
        m_inPath = true;
        m_path = QPainterPath();
        m_path.setFillRule(m_dc.fill);
        return true;
    case EmrEndPath:
        m_inPath = false;
        return true;
    case EmrCloseFigure:
        if (m_inPath)
            m_path.closeSubpath();
        return true;
    case EmrFillPath:
    case EmrStrokeAndFillPath:
    case EmrStrokePath:
        m_path.setFillRule(m_dc.fill);
        drawPath(m_path, r.type != EmrStrokePath, r.type != EmrFillPath);
        m_path = QPainterPath();
        m_inPath = false;
        return true;
    default:
        return true;
    }
}

} // namespace

CEmfPlayer::CEmfPlayer(const QByteArray& data, CMetaData& block) : m_data(data), m_block(block)
{
}

bool CEmfPlayer::Play(QPainter& painter, const QRectF& target)
{
    WMetafileRecords::EmfHeader header;
    QList<WMetafileRecords::Record> records;
    if (!WMetafileRecords::emf(m_data, header, records, &m_error))
        return false;
    const WMetafileBytes bytes(m_data);
    qint32 devW = 0, devH = 0, mmW = 0, mmH = 0;
    bytes.i32(72, devW);
    bytes.i32(76, devH);
    bytes.i32(80, mmW);
    bytes.i32(84, mmH);
    // The frame (0.01 mm) in reference device units, mapped onto the target.
    QRectF frame;
    if (devW > 0 && devH > 0 && mmW > 0 && mmH > 0) {
        const double fx = double(devW) / (mmW * 100.0), fy = double(devH) / (mmH * 100.0);
        frame = QRectF(QPointF(header.frameLeft * fx, header.frameTop * fy),
                       QPointF(header.frameRight * fx, header.frameBottom * fy));
    } else {
        // The bounds' corners are inclusive; taken as doubles, a corner at
        // either end of the int range widens the frame without overflow.
        const QRect& b = header.bounds;
        frame = QRectF(QPointF(b.left(), b.top()), QPointF(double(b.right()) + 1, double(b.bottom()) + 1));
    }
    if (frame.width() <= 0 || frame.height() <= 0) {
        m_error = QStringLiteral("El metarchivo mejorado tiene un marco vacío.");
        return false;
    }
    const QTransform toTarget = QTransform::fromTranslate(-frame.left(), -frame.top())
                                * QTransform::fromScale(target.width() / frame.width(), target.height() / frame.height())
                                * QTransform::fromTranslate(target.left(), target.top());
    painter.save();
    Player player(bytes, m_block, painter, toTarget);
    bool ok = true;
    for (const WMetafileRecords::Record& r : records) {
        if (r.type == EmrEof)
            break;
        if (!player.record(r)) {
            m_error = QStringLiteral("El metarchivo mejorado tiene un registro dañado.");
            ok = false;
            break;
        }
    }
    painter.restore();
    return ok;
}
