#pragma once
#include "CRect.h"

#include <QLine>
#include <QList>
#include <QPoint>
#include <QPolygon>

// One segment of a line frame as it is drawn, in page units: the one-unit
// strokes that give the line its thickness (the first is the segment
// itself) and the filled arrowheads at its ends. The page view draws the
// strokes with the frame's pen style and the arrowheads solid.
class CLineSegment
{
public:
    // Arrowhead flags: at the segment's end point, at its start point.
    enum { ArrowAtEnd = 1, ArrowAtStart = 2 };

    // thickness is the frame's line width (1, 30, 50 or 80 in use).
    static CLineSegment Make(QPoint from, QPoint to, int thickness, int arrowFlags);
    // The unit direction of a slope m >= 0: m / sqrt(m² + 1) and
    // 1 / sqrt(m² + 1).
    static void GetUnitVector(double m, double* first, double* second);
    // An arrowhead's length from tip to base and half its base, by
    // thickness.
    static void ArrowSize(int thickness, int* length, int* halfWidth);
    // Where an end point's handle is drawn: pulled 50 units inside the
    // frame's rectangle when it lies closer to an edge.
    static QPoint HandleCentre(QPoint end, const CRect& frame);

    QList<QLine> m_strokes;
    // Triangles: tip, then the base's two corners.
    QList<QPolygon> m_arrowheads;
};
