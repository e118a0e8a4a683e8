/*
 * Turns two end points, a thickness and arrow flags into strokes and triangles ready to draw. Make
 * measures the slope along the longer axis, adds parallel strokes on both sides of the first one,
 * then uses GetUnitVector and ArrowSize to build the arrowheads.
 */
#include "CLineSegment.h"

#include <cmath>
#include <cstdlib>

void CLineSegment::GetUnitVector(double m, double* first, double* second)
{
    // A slope of 0.75 gives a length of 1.25, so the two results are 0.6 and 0.8.
    const double length = std::sqrt(m * m + 1.0);
    *first = m / length;
    *second = 1.0 / length;
}

void CLineSegment::ArrowSize(int thickness, int* length, int* halfWidth)
{
    switch (thickness) {
    case 1:
    case 30:
        *length = 400;
        *halfWidth = 120;
        break;
    case 50:
        *length = 600;
        *halfWidth = 180;
        break;
    default:
        *length = 700;
        *halfWidth = 210;
        break;
    }
}

CLineSegment CLineSegment::Make(QPoint from, QPoint to, int thickness, int arrowFlags)
{
    CLineSegment segment;
    const int x1 = from.x(), y1 = from.y(), x2 = to.x(), y2 = to.y();
    // The differences are taken in 64 bits because two distant int coordinates can differ by more
    // than an int holds.
    const qint64 dx = std::llabs(qint64(x2) - x1);
    const qint64 dy = std::llabs(qint64(y2) - y1);
    const int sx = x2 >= x1 ? 1 : -1;
    const int sy = y2 >= y1 ? 1 : -1;
    const int s = sx * sy;
    const bool steep = dy > dx;

    segment.m_strokes.append(QLine(from, to));
    // Each further stroke is the segment moved i units across it. A
    // segment whose ends coincide has no direction: its strokes are moved
    // straight up and down, without the slope's correction.
    const int half = thickness / 2;
    // Thickness 30 gives i from 1 to 14, so 29 strokes with the first; thickness 1 gives just the
    // first.
    for (int i = 1; i < half; ++i) {
        if (steep) {
            // The correction keeps the shift at right angles to the segment: with dx 30 and dy 60,
            // a shift of 10 sideways is paired with 5 along y.
            const int w = s * int(i * dx / dy);
            segment.m_strokes.append(QLine(x1 - i, y1 + w, x2 - i, y2 + w));
            segment.m_strokes.append(QLine(x1 + i, y1 - w, x2 + i, y2 - w));
        } else {
            const int w = dx == 0 ? 0 : s * int(i * dy / dx);
            segment.m_strokes.append(QLine(x1 + w, y1 - i, x2 + w, y2 - i));
            segment.m_strokes.append(QLine(x1 - w, y1 + i, x2 - w, y2 + i));
        }
    }

    // Without a direction there is nowhere for an arrowhead to point.
    if (dx == 0 && dy == 0)
        return segment;
    double a = 0, b = 0;
    // The shorter side is divided by the longer, so the slope stays between 0 and 1 and the
    // divisor is not zero here.
    GetUnitVector(steep ? double(dx) / double(dy) : double(dy) / double(dx), &a, &b);
    const double ux = sx * (steep ? a : b);
    const double uy = sy * (steep ? b : a);
    // This is the direction turned by a right angle: (0.6, 0.8) gives (-0.8, 0.6).
    const double nx = -sx * std::fabs(uy);
    const double ny = sy * std::fabs(ux);
    int length = 0, halfWidth = 0;
    ArrowSize(thickness, &length, &halfWidth);
    const int beyond = 3 * thickness / 2;
    auto scaled = [](double k, double vx, double vy) { return QPoint(int(std::trunc(k * vx)), int(std::trunc(k * vy))); };
    const QPoint across = scaled(halfWidth, nx, ny);
    if (arrowFlags & ArrowAtEnd) {
        const QPoint tip = to + scaled(beyond, ux, uy);
        const QPoint base = tip - scaled(length, ux, uy);
        segment.m_arrowheads.append(QPolygon({tip, base + across, base - across}));
    }
    if (arrowFlags & ArrowAtStart) {
        const QPoint tip = from - scaled(beyond, ux, uy);
        const QPoint base = tip + scaled(length, ux, uy);
        segment.m_arrowheads.append(QPolygon({tip, base + across, base - across}));
    }
    return segment;
}

QPoint CLineSegment::HandleCentre(QPoint end, const CRect& frame)
{
    // The shift is a fixed 50 units and not a stop at the margin: with the left edge at 100, x 140
    // becomes 190.
    QPoint p = end;
    if (p.x() < frame.left + 50)
        p.rx() += 50;
    if (p.y() < frame.top + 50)
        p.ry() += 50;
    if (p.x() > frame.right - 50)
        p.rx() -= 50;
    if (p.y() > frame.bottom - 50)
        p.ry() -= 50;
    return p;
}
