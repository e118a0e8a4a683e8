/*
 * Keeps a line as two points in the list of the base class. Each end accessor fetches the whole
 * list, and each setter replaces its first or last entry and writes the list back, so the other
 * end stays put. A creator function is registered with the drawable factory under the class name
 * during static initialisation.
 */
#include "WLine.h"

#include "WDrawableFactory.h"
#include "WVectorDecorations.h"

namespace {
WDrawable* createWLine(QObject* parent) { return new WLine(parent); }
const bool registeredWLine = WDrawableFactory::instance().registerDrawable(QStringLiteral("WLine"), createWLine);
}

WLine::WLine(QObject* parent) : WDrawableGraphic(parent)
{
    Q_UNUSED(registeredWLine)
    setPoints({QPoint(0, 0), QPoint(0, 0)});
    setClosed(false);
}

WLine::WLine(const QPoint& start, const QPoint& end, QObject* parent) : WDrawableGraphic(parent)
{
    setClosed(false);
    setPoints({start, end});
}

WLine::~WLine() = default;

QPoint WLine::startPoint() const
{
    QList<QPoint> p;
    getPoints(p);
    // value(0) gives QPoint(0, 0) for an empty list, where first() would fail.
    return p.value(0);
}

QPoint WLine::endPoint() const
{
    QList<QPoint> p;
    getPoints(p);
    return p.isEmpty() ? QPoint() : p.last();
}

void WLine::setStartPoint(const QPoint& point)
{
    QList<QPoint> p;
    getPoints(p);
    // An empty list has no end to move, and first() requires an element.
    if (p.isEmpty())
        return;
    p.first() = point;
    setPoints(p);
}

void WLine::setEndPoint(const QPoint& point)
{
    QList<QPoint> p;
    getPoints(p);
    if (p.isEmpty())
        return;
    p.last() = point;
    setPoints(p);
}

WDecorations* WLine::decorate()
{
    QObject* owner = decorationOwner();
    auto* decorations = new WVectorDecorations(owner, this, false, true, false, 12);
    decorations->lockToDrawable();
    return decorations;
}

// The meta-object code of this class, compiled with it.
#include "moc_WLine.cpp"
