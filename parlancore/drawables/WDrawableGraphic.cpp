/*
 * Keeps a line or polygon as fractions of an inner rectangle and converts them on demand to own,
 * parent or widget coordinates. New points go through recalcGeo first, which sets the geometry and
 * the inner rectangle, and then become fractions; a resize replaces the rectangle and leaves the
 * fractions alone. Drawing and hit testing share getPainterPaths, so both work on the same
 * outline. A filled shape is also closed: the fill and close setters adjust each other's flag to
 * keep this so.
 */
#include "WDrawableGraphic.h"

#include "WDrawableFactory.h"
#include "WVectorDecorations.h"
#include "WXmlSerializer.h"

#include <QPainter>
#include <QtMath>
#include <cmath>

namespace {
WDrawable* createWDrawableGraphic(QObject* parent) { return new WDrawableGraphic(parent); }
const bool registeredWDrawableGraphic =
    WDrawableFactory::instance().registerDrawable(QStringLiteral("WDrawableGraphic"), createWDrawableGraphic);

// The length a unit step along the axis has after mapping. Unlike m11 or m22 alone it is
// unaffected by rotation: a quarter turn has m11 0 and m12 1, and still gives 1. The sign of a
// mirrored axis is lost.
double scaleX(const QTransform& m) { return std::sqrt(m.m11() * m.m11() + m.m12() * m.m12()); }
double scaleY(const QTransform& m) { return std::sqrt(m.m22() * m.m22() + m.m21() * m.m21()); }
} // namespace

WDrawableGraphic::WDrawableGraphic(QObject* parent) : WDrawable(parent)
{
    Q_UNUSED(registeredWDrawableGraphic)
    m_pen.setCapStyle(Qt::RoundCap);
    m_brush.setStyle(Qt::SolidPattern);
    setSelectable(true);
    setClickable(true);
    setDragable(true);
    setScaleMode(ScaleNone);
}

WDrawableGraphic::~WDrawableGraphic() = default;

QString WDrawableGraphic::arrowheadStyleToString(ArrowheadStyle style)
{
    switch (style) {
    case Closed: return QStringLiteral("arrowhead_closed");
    case Open: return QStringLiteral("arrowhead_open");
    default: return QStringLiteral("none");
    }
}

WDrawableGraphic::ArrowheadStyle WDrawableGraphic::arrowheadStyleFromString(const QString& text)
{
    if (text == QLatin1String("arrowhead_closed"))
        return Closed;
    if (text == QLatin1String("arrowhead_open"))
        return Open;
    // Text that is not recognised, "none" included, means no arrowhead.
    return None;
}

QRect WDrawableGraphic::rectFromPoints(const QList<QPoint>& points)
{
    if (points.isEmpty())
        return QRect(0, 0, 0, 0);
    int left = points.first().x(), top = points.first().y(), right = 0, bottom = 0;
    int maxX = points.first().x(), maxY = points.first().y();
    for (const QPoint& p : points) {
        left = qMin(left, p.x());
        top = qMin(top, p.y());
        maxX = qMax(maxX, p.x());
        maxY = qMax(maxY, p.y());
    }
    right = qMax(0, maxX);
    bottom = qMax(0, maxY);
    // Both corners belong to the rectangle, as QRect counts them: points (10, 20) and (30, 50)
    // give a width of 21 and a height of 31.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QPoint WDrawableGraphic::localPointFromInternal(const QPointF& p) const
{
    // The extent includes both edges, in step with internalPointFromLocal: with left 10 and right
    // 29 it is 20, so the fraction 0.5 becomes 20, and 20 turns back into 0.5. The cast drops the
    // fractional part of the result.
    const double w = m_internalRect.right() - m_internalRect.left() + 1;
    const double h = m_internalRect.bottom() - m_internalRect.top() + 1;
    return QPoint(int(p.x() * w + m_internalRect.left()), int(p.y() * h + m_internalRect.top()));
}

QPointF WDrawableGraphic::internalPointFromLocal(const QPoint& p) const
{
    const double w = m_internalRect.right() - m_internalRect.left() + 1;
    const double h = m_internalRect.bottom() - m_internalRect.top() + 1;
    // A default QRect has its right edge one before its left, so the extent is 0 until the
    // rectangle has been set; this avoids the division.
    if (w == 0 || h == 0)
        return QPointF(0, 0);
    return QPointF((p.x() - m_internalRect.left()) / w, (p.y() - m_internalRect.top()) / h);
}

void WDrawableGraphic::getPoints(QList<QPoint>& points) const
{
    points.clear();
    const QTransform toParent = relativeMatrix(parentDrawable());
    for (const QPointF& p : m_points)
        points.append(toParent.map(localPointFromInternal(p)));
}

void WDrawableGraphic::setPoints(const QList<QPoint>& points)
{
    // Must come before the conversion below: it sets the geometry that the matrix is taken from
    // and the inner rectangle that the fractions are measured in.
    recalcGeo(points);
    const QTransform toOwn = inverseRelativeMatrix(parentDrawable());
    m_points.clear();
    for (const QPoint& p : points)
        m_points.append(internalPointFromLocal(toOwn.map(p)));
    damage(false);
}

void WDrawableGraphic::getGraphicPoints(QList<QPoint>& points) const
{
    points.clear();
    const QTransform toWidget = widgetMatrix();
    for (const QPointF& p : m_points)
        points.append(toWidget.map(localPointFromInternal(p)));
}

void WDrawableGraphic::updateGraphicPoints(const QList<QPoint>& points)
{
    // Goes through the parent's mapping and not this drawable's own, because setPoints expects
    // parent coordinates. Without a parent the points are used unchanged.
    QList<QPoint> inParent;
    for (const QPoint& p : points)
        inParent.append(parentDrawable() ? parentDrawable()->pointFromWidget(p)
                                         : QTransform().map(p));
    setPoints(inParent);
}

void WDrawableGraphic::setGraphicPoints(const QList<QPoint>& points)
{
    updateGraphicPoints(points);
    damage(false);
    // Emitted here only, so updateGraphicPoints changes the points without telling listeners.
    emit graphicPointsChanged();
}

QRect WDrawableGraphic::vectorRect() const
{
    QList<QPoint> points;
    getPoints(points);
    return rectFromPoints(points);
}

int WDrawableGraphic::lineThicknessAdjustment() const
{
    // Pens thinner than 5 count as 5: thickness 1 gives 20, thickness 10 gives 40.
    return 4 * qMax(lineThickness(), 5);
}

int WDrawableGraphic::calcArrowheadSize() const
{
    const int s = 3 * lineThicknessAdjustment();
    // Only a single segment limits the head, to half its length, so that heads at both ends fit.
    // Points (0, 0) and (39, 0) with a thin pen give dx 40 and dy 1, a length of about 40, and so
    // a size of 20 instead of 60.
    if (m_points.size() != 2)
        return s;
    const QPoint p0 = localPointFromInternal(m_points.at(0));
    const QPoint p1 = localPointFromInternal(m_points.at(1));
    const int dx = p1.x() - p0.x() + 1;
    const int dy = p1.y() - p0.y() + 1;
    const int q = dx * dx + dy * dy;
    if (q == 0)
        return 0;
    return qMin(s, int(std::sqrt(double(q)) * 0.5));
}

QSize WDrawableGraphic::adjustment() const
{
    // The room is worked out in own units and returned in widget pixels; recalcGeo and resized
    // each scale it back to the units they work in.
    const int a = (m_startArrow != None || m_endArrow != None) ? calcArrowheadSize() : lineThicknessAdjustment();
    const QTransform m = widgetMatrix();
    return QSize(int(scaleX(m) * a), int(scaleY(m) * a));
}

void WDrawableGraphic::recalcGeo(const QList<QPoint>& points)
{
    const QRect r = rectFromPoints(points);
    const QSize a = adjustment();
    // Brings the pixel margin back to parent units. With a parent shown at scale 2 and no scaling
    // of its own, a margin of 20 arrives here as 40 pixels and becomes 20 again on each side.
    const QTransform inv = parentDrawable() ? parentDrawable()->inverseWidgetMatrix() : QTransform();
    const int mx = int(scaleX(inv) * a.width());
    const int my = int(scaleY(inv) * a.height());
    const QRect g = r.adjusted(-mx, -my, mx, my);
    m_contentsWidth = g.width();
    m_contentsHeight = g.height();
    setGeometry(g);
    // Uses the box without the margin, so the fractions span the points alone, and takes the
    // matrix after setGeometry so that it belongs to the new geometry.
    m_internalRect = inverseRelativeMatrix(parentDrawable()).mapRect(r);
}

void WDrawableGraphic::resized(const QSize&)
{
    const QSize a = adjustment();
    const QTransform inv = inverseWidgetMatrix();
    int mx = int(a.width() * scaleX(inv));
    int my = int(a.height() * scaleY(inv));
    if (reflected())
        mx = -mx;
    if (inverted())
        my = -my;
    const int w = qAbs(width());
    const int h = qAbs(height());
    // Takes the margin off each side: width 100 with a margin of 20 gives 20 to 79. The margin
    // keeps its size while the rectangle between takes up the change, which is what stretches the
    // shape.
    m_internalRect = QRect(QPoint(mx, my), QPoint(w - 1 - mx, h - 1 - my));
    m_contentsWidth = width();
    m_contentsHeight = height();
}

void WDrawableGraphic::drawArrowhead(QPainterPath& path, int size, const QPoint& tip, const QPoint& from)
{
    const int dx = from.x() - tip.x() + 1;
    const int dy = from.y() - tip.y() + 1;
    // The direction from the tip back along the line, measured from the y axis, hence sin for x
    // and cos for y below. atan covers only dy above 0, so a negative dy adds half a turn and a
    // zero dy is handled apart. With the tip at (0, 0), from at (99, -1) and size 20, dx is 100
    // and dy 0, theta is a quarter turn, and the barbs end at (14, 14) and (14, -14).
    double theta = dy != 0 ? std::atan(double(dx) / dy) : (dx >= 0 ? M_PI / 2 : -M_PI / 2);
    if (dy < 0)
        theta += M_PI;
    const double q = M_PI / 4;
    const QPoint a(int(size * std::sin(theta - q) + tip.x()), int(size * std::cos(theta - q) + tip.y()));
    const QPoint b(int(size * std::sin(theta + q) + tip.x()), int(size * std::cos(theta + q) + tip.y()));
    path.moveTo(a);
    path.lineTo(tip);
    path.lineTo(b);
}

QList<QPainterPath> WDrawableGraphic::getPainterPaths() const
{
    QList<QPainterPath> paths{QPainterPath(), QPainterPath()};
    QList<QPoint> pts;
    for (const QPointF& p : m_points)
        pts.append(localPointFromInternal(p));
    if (pts.isEmpty())
        return paths;
    // A filled shape is one polygon, since it needs an area to fill, and it returns before
    // arrowheads are considered.
    if (m_filled) {
        QPainterPath poly;
        poly.moveTo(pts.first());
        for (int i = 1; i < pts.size(); ++i)
            poly.lineTo(pts.at(i));
        poly.lineTo(pts.first());
        paths.append(poly);
        return paths;
    }
    // Each segment is a path of its own. In one joined path, the hit test's intersects would also
    // count the area the line encloses, and a click inside an unfilled shape would grab it.
    for (int i = 0; i + 1 < pts.size(); ++i) {
        QPainterPath seg;
        seg.moveTo(pts.at(i));
        seg.lineTo(pts.at(i + 1));
        paths.append(seg);
    }
    if (m_closed && pts.size() > 1) {
        QPainterPath seg;
        seg.moveTo(pts.last());
        seg.lineTo(pts.first());
        paths.append(seg);
    } else if (pts.size() > 1) {
        const int size = calcArrowheadSize();
        if (m_startArrow != None)
            drawArrowhead(paths[0], size, pts.at(0), pts.at(1));
        if (m_endArrow != None)
            drawArrowhead(paths[1], size, pts.last(), pts.at(pts.size() - 2));
    }
    return paths;
}

void WDrawableGraphic::drawContents(QPainter& painter)
{
    if (m_points.size() < 2)
        return;
    const QList<QPainterPath> paths = getPainterPaths();
    painter.setPen(m_pen);
    // drawPath also fills with the painter's brush, so it is switched off and fills are made
    // explicitly with fillPath.
    painter.setBrush(Qt::NoBrush);
    const ArrowheadStyle styles[2] = {m_startArrow, m_endArrow};
    for (int i = 0; i < 2; ++i) {
        QPainterPath head = paths.at(i);
        if (head.isEmpty())
            continue;
        if (styles[i] == Closed) {
            // The head comes as two open strokes; closing it adds the base line to the outline
            // drawn below.
            head.closeSubpath();
            painter.fillPath(head, QBrush(m_pen.color()));
        }
        painter.drawPath(head);
    }
    for (int i = 2; i < paths.size(); ++i) {
        if (m_filled)
            painter.fillPath(paths.at(i), m_brush);
        painter.drawPath(paths.at(i));
    }
}

bool WDrawableGraphic::draggableFromPoint(const QPoint& point) const
{
    // The probe is at least 30 widget pixels across whatever the zoom, so thin lines can still be
    // caught: at scale 2 it is 15 own units wide. A filled shape tests the exact point instead.
    const QTransform inv = inverseWidgetMatrix();
    const int t = qMax(lineThickness(), 30);
    QRectF probe(0, 0, int(scaleX(inv) * t), int(scaleY(inv) * t));
    probe.moveCenter(point);
    for (const QPainterPath& path : getPainterPaths()) {
        if (path.isEmpty())
            continue;
        if (m_filled ? path.contains(QPointF(point)) : path.intersects(probe))
            return true;
    }
    return false;
}

void WDrawableGraphic::setLineColor(const QColor& c) { m_pen.setColor(c); damage(); }
void WDrawableGraphic::setLineThickness(int thickness) { m_pen.setWidth(thickness); damage(); }
void WDrawableGraphic::setLineStyle(Qt::PenStyle style) { m_pen.setStyle(style); damage(); }

void WDrawableGraphic::setLineAlpha(double alpha)
{
    QColor c = m_pen.color();
    c.setAlphaF(float(qBound(0.0, alpha, 1.0)));
    m_pen.setColor(c);
    damage();
}

void WDrawableGraphic::setFilled(bool on)
{
    m_filled = on;
    // Turning the fill off leaves the shape closed, as an outline.
    if (on && !m_closed)
        m_closed = true;
    damage();
}

void WDrawableGraphic::setFillColor(const QColor& c)
{
    m_brush.setColor(c);
    m_filled = true;
    m_closed = true;
    damage();
}

void WDrawableGraphic::setFillStyle(Qt::BrushStyle style)
{
    m_brush.setStyle(style);
    m_filled = true;
    m_closed = true;
    damage();
}

void WDrawableGraphic::setFillAlpha(double alpha)
{
    // Unlike the fill colour and style setters, this does not switch filling on.
    QColor c = m_brush.color();
    c.setAlphaF(float(qBound(0.0, alpha, 1.0)));
    m_brush.setColor(c);
    damage();
}

void WDrawableGraphic::setClosed(bool on)
{
    m_closed = on;
    if (!on && m_filled)
        m_filled = false;
    damage();
}

void WDrawableGraphic::setPen(const QPen& pen) { m_pen = pen; damage(); }
void WDrawableGraphic::setBrush(const QBrush& brush) { m_brush = brush; damage(); }
void WDrawableGraphic::setStartArrowHeadStyle(ArrowheadStyle style) { m_startArrow = style; damage(); }
void WDrawableGraphic::setEndArrowHeadStyle(ArrowheadStyle style) { m_endArrow = style; damage(); }

void WDrawableGraphic::saveData(WXmlSerializer& s) const
{
    const QDomElement node = s.currentNode();
    for (int i = 0; i < m_points.size(); ++i) {
        s.setCurrentNode(s.addIndexedTag(QStringLiteral("points"), i));
        s.addDataItem(QStringLiteral("data"), m_points.at(i));
        // Back to the shape's node, so that the next tag is added beside this one and not inside
        // it.
        s.setCurrentNode(node);
    }
    s.addDataItem(QStringLiteral("startArrowStyle"), arrowheadStyleToString(m_startArrow));
    s.addDataItem(QStringLiteral("endArrowStyle"), arrowheadStyleToString(m_endArrow));
    s.addDataItem(QStringLiteral("Line"), m_pen);
    s.addDataItem(QStringLiteral("Fill"), m_brush);
    s.addDataItem(QStringLiteral("Filled"), m_filled);
}

bool WDrawableGraphic::loadData(WXmlSerializer& s)
{
    if (!s.loadDataItem(QStringLiteral("Line"), m_pen))
        return false;
    if (!s.loadDataItem(QStringLiteral("Fill"), m_brush))
        return false;
    if (!s.loadDataItem(QStringLiteral("Filled"), m_filled))
        return false;
    const QDomElement node = s.currentNode();
    m_points.clear();
    bool anyTag = false;
    // Stops at the first missing index: tags 0, 1 and 3 give two points at most. A tag without
    // readable data is skipped.
    for (int i = 0; s.loadIndexedTag(QStringLiteral("points"), i); ++i) {
        anyTag = true;
        QPointF p;
        if (s.loadDataItem(QStringLiteral("data"), p))
            m_points.append(p);
        s.setCurrentNode(node);
    }
    s.setCurrentNode(node);
    // No tags at all is accepted as a shape without points; tags that yield no point are a
    // failure.
    if (anyTag && m_points.isEmpty())
        return false;
    // Filled shapes are closed; the closed flag is not saved.
    m_closed = m_filled;
    QString start;
    if (!s.loadDataItem(QStringLiteral("startArrowStyle"), start)) {
        m_startArrow = m_endArrow = None;
        return false;
    }
    m_startArrow = arrowheadStyleFromString(start);
    QString end;
    const bool ok = s.loadDataItem(QStringLiteral("endArrowStyle"), end);
    m_endArrow = arrowheadStyleFromString(end);
    return ok;
}

void WDrawableGraphic::copyContents(const WDrawable* source)
{
    auto* o = qobject_cast<const WDrawableGraphic*>(source);
    if (!o)
        return;
    // Fractions mean nothing without their rectangle, so both are copied together.
    m_internalRect = o->m_internalRect;
    m_points = o->m_points;
    m_closed = o->m_closed;
    m_startArrow = o->m_startArrow;
    m_endArrow = o->m_endArrow;
    m_contentsWidth = o->m_contentsWidth;
    m_contentsHeight = o->m_contentsHeight;
    m_pen = o->m_pen;
    m_brush = o->m_brush;
    m_filled = o->m_filled;
}

WDecorations* WDrawableGraphic::decorate()
{
    QObject* owner = decorationOwner();
    auto* decorations = new WVectorDecorations(owner, this, true, true, true, 12);
    decorations->lockToDrawable();
    return decorations;
}

// The meta-object code of this class, compiled with it.
#include "moc_WDrawableGraphic.cpp"
