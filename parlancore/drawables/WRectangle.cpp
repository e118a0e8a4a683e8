/*
 * Keeps four points rectangular and draws them as a plain or rounded outline. The order top-left,
 * top-right, bottom-left, bottom-right is relied on throughout: indices 0 and 3 are opposite
 * corners and define the shape, while 1 and 2 follow from them. Edits pass through setPoints(),
 * which compares the new list with the stored one to see which corner was moved. Painting reads
 * the base's normalised points through corners() instead.
 */
#include "WRectangle.h"

#include "WDrawableFactory.h"
#include "WVectorDecorations.h"
#include "WXmlSerializer.h"

namespace {
WDrawable* createWRectangle(QObject* parent) { return new WRectangle(parent); }
const bool registeredWRectangle =
    WDrawableFactory::instance().registerDrawable(QStringLiteral("WRectangle"), createWRectangle);
}

WRectangle::WRectangle(QObject* parent) : WDrawableGraphic(parent)
{
    Q_UNUSED(registeredWRectangle)
    WDrawableGraphic::setPoints({QPoint(0, 0), QPoint(0, 0), QPoint(0, 0), QPoint(0, 0)});
    setClosed(true);
}

WRectangle::~WRectangle() = default;

void WRectangle::setPoints(const QList<QPoint>& n)
{
    // Two points, or any other count above one, are taken as the opposite corners first and last;
    // an empty list or a single point changes nothing.
    if (n.size() != 4) {
        if (n.size() >= 2)
            setPoints(QRect(n.first(), n.last()));
        return;
    }
    QList<QPoint> c;
    getPoints(c);
    // The number of differing points decides what follows: one is a dragged corner, several mean a
    // new shape.
    QList<int> changed;
    for (int k = 0; k < 4 && c.size() == 4; ++k) {
        if (n.at(k) != c.at(k))
            changed.append(k);
    }
    QList<QPoint> r;
    // Several changes, or no four stored points to compare with, rebuild the shape from points 0
    // and 3; the given points 1 and 2 are dropped.
    if (c.size() != 4 || changed.size() > 1) {
        const QPoint a = n.at(0);
        const QPoint b = n.at(3);
        r = {a, QPoint(b.x(), a.y()), QPoint(a.x(), b.y()), b};
    } else if (changed.size() == 1) {
        r = c;
        const int k = changed.first();
        const QPoint p = n.at(k);
        r[k] = p;
        // Each corner shares its y with one neighbour and its x with another. In (0,0), (10,0),
        // (0,10), (10,10), moving corner 1 to (15,-5) gives corner 0 y -5 and corner 3 x 15;
        // corner 2 stays.
        switch (k) {
        case 0: r[1].setY(p.y()); r[2].setX(p.x()); break;
        case 1: r[0].setY(p.y()); r[3].setX(p.x()); break;
        case 2: r[0].setX(p.x()); r[3].setY(p.y()); break;
        default: r[1].setX(p.x()); r[2].setY(p.y()); break;
        }
    } else {
        r = c;
    }
    WDrawableGraphic::setPoints(r);
}

void WRectangle::setPoints(const QRect& r)
{
    // QRect edges are inclusive: QRect(0, 0, 10, 5) yields the corners (0, 0) and (9, 4).
    WDrawableGraphic::setPoints({r.topLeft(), QPoint(r.right(), r.top()), QPoint(r.left(), r.bottom()),
                                 r.bottomRight()});
}

QPoint WRectangle::topLeftCorner() const
{
    QList<QPoint> c;
    getPoints(c);
    return c.value(0);
}

QPoint WRectangle::bottomRightCorner() const
{
    QList<QPoint> c;
    getPoints(c);
    return c.value(3);
}

void WRectangle::setTopLeftCorner(const QPoint& p)
{
    QList<QPoint> c;
    getPoints(c);
    if (c.size() != 4)
        return;
    c[0] = p;
    // The neighbours are moved here too, so setPoints() sees more than one change and rebuilds
    // from corners 0 and 3, with the same result.
    c[1].setY(p.y());
    c[2].setX(p.x());
    setPoints(c);
}

void WRectangle::setBottomRightCorner(const QPoint& p)
{
    QList<QPoint> c;
    getPoints(c);
    if (c.size() != 4)
        return;
    c[3] = p;
    c[2].setY(p.y());
    c[1].setX(p.x());
    setPoints(c);
}

void WRectangle::corners(QPoint& topLeft, QPoint& bottomRight) const
{
    const QList<QPointF>& pts = normalisedPoints();
    // Without exactly four points both corners become (0, 0).
    topLeft = pts.size() == 4 ? localPointFromInternal(pts.at(0)) : QPoint();
    bottomRight = pts.size() == 4 ? localPointFromInternal(pts.at(3)) : QPoint();
}

QList<QPainterPath> WRectangle::getPainterPaths() const
{
    // The outline is the third entry, behind two empty paths; code that picks paths by index
    // depends on this.
    QList<QPainterPath> paths{QPainterPath(), QPainterPath()};
    QPoint tl, br;
    corners(tl, br);
    // One is added because the corner pixel belongs to the shape: corners (0, 0) and (9, 4) cover
    // 10 by 5.
    const QRectF r = QRectF(QPointF(tl), QPointF(br) + QPointF(1, 1)).normalized();
    QPainterPath outline;
    // Each radius is held to half its side, so the two can differ: radius 20 on 30 by 100 gives 15
    // across and 20 down. A radius of zero or less draws square corners.
    const double rx = qMin<double>(m_cornerRadius, r.width() / 2);
    const double ry = qMin<double>(m_cornerRadius, r.height() / 2);
    if (rx > 0 && ry > 0)
        outline.addRoundedRect(r, rx, ry);
    else
        outline.addRect(r);
    paths.append(outline);
    return paths;
}

void WRectangle::saveData(WXmlSerializer& s) const
{
    WDrawableGraphic::saveData(s);
    s.addDataItem(QStringLiteral("CornerRadius"), m_cornerRadius);
}

bool WRectangle::loadData(WXmlSerializer& s)
{
    const bool ok = WDrawableGraphic::loadData(s);
    // The result of this item is not part of the return value, so data without a corner radius
    // still loads if the base part does.
    s.loadDataItem(QStringLiteral("CornerRadius"), m_cornerRadius);
    setClosed(true);
    return ok;
}

void WRectangle::copyContents(const WDrawable* source)
{
    // A source of another class copies nothing, not even the part of the base class.
    auto* o = qobject_cast<const WRectangle*>(source);
    if (!o)
        return;
    m_cornerRadius = o->m_cornerRadius;
    WDrawableGraphic::copyContents(source);
}

WDecorations* WRectangle::decorate()
{
    QObject* owner = decorationOwner();
    auto* decorations = new WVectorDecorations(owner, this, false, false, true, 12);
    decorations->lockToDrawable();
    return decorations;
}

// The meta-object code of this class, compiled with it.
#include "moc_WRectangle.cpp"
