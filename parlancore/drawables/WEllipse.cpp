/*
 * Fits an ellipse into the corners inherited from the rectangle, so moving those corners reshapes
 * it. Initialising a file-level constant registers the creator function with the drawable factory.
 * setEllipse() turns a centre and radii into a rectangle, and getPainterPaths() turns the corners
 * back into an outline.
 */
#include "WEllipse.h"

#include "WDrawableFactory.h"
#include "WVectorDecorations.h"

namespace {
WDrawable* createWEllipse(QObject* parent) { return new WEllipse(parent); }
const bool registeredWEllipse = WDrawableFactory::instance().registerDrawable(QStringLiteral("WEllipse"), createWEllipse);
}

WEllipse::WEllipse(QObject* parent) : WRectangle(parent)
{
    Q_UNUSED(registeredWEllipse)
}

WEllipse::~WEllipse() = default;

QPoint WEllipse::centre() const
{
    const QPoint a = topLeftCorner();
    const QPoint b = bottomRightCorner();
    return QPoint((a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
}

void WEllipse::setEllipse(const QPoint& centre, int rx, int ry)
{
    // The width is even, so no pixel is the exact middle: rx 5 around x 20 covers 16 to 25.
    QRect r(0, 0, 2 * rx, 2 * ry);
    r.moveCenter(centre);
    WRectangle::setPoints(r);
}

QList<QPainterPath> WEllipse::getPainterPaths() const
{
    QList<QPainterPath> paths{QPainterPath(), QPainterPath()};
    QPoint tl, br;
    corners(tl, br);
    QPainterPath outline;
    // Corners are inclusive pixels, hence the added 1: (0,0) and (9,9) give a 10 by 10 outline.
    outline.addEllipse(QRectF(QPointF(tl), QPointF(br) + QPointF(1, 1)).normalized());
    paths.append(outline);
    return paths;
}

void WEllipse::saveData(WXmlSerializer& s) const
{
    WDrawableGraphic::saveData(s);
}

bool WEllipse::loadData(WXmlSerializer& s)
{
    const bool ok = WDrawableGraphic::loadData(s);
    // Set after the base has loaded, so the stored data cannot leave an ellipse open.
    setClosed(true);
    return ok;
}

WDecorations* WEllipse::decorate()
{
    QObject* owner = decorationOwner();
    auto* decorations = new WVectorDecorations(owner, this, true, false, true, 12);
    decorations->lockToDrawable();
    return decorations;
}

// The meta-object code of this class, compiled with it.
#include "moc_WEllipse.cpp"
