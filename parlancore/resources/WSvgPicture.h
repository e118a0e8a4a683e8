#pragma once
#include <QPicture>
#include <QString>

class QPainterPath;
class QPolygonF;
class QRectF;
class QColor;

// Writes a recorded vector picture (typically a symbol read from a
// metafile) as an SVG 1.2 Tiny document: one element for each drawing
// command, with the current pen and brush as stroke and fill attributes.
// Coordinates are written as recorded. Commands without an SVG element
// (text, pixmaps, clipping) leave a comment line.
class WSvgPicture : public QPicture
{
public:
    WSvgPicture();
    WSvgPicture(const QPicture& picture);
    WSvgPicture(const WSvgPicture& other);
    WSvgPicture& operator=(const WSvgPicture& other);
    ~WSvgPicture() override;

    QString svgData();

protected:
    static QString colorToHex(const QColor& color);
    QString lineAttributes() const;
    QString fillAttributes() const;
    static QString polygonToPoints(const QPolygonF& polygon);
    static QString pathToPathData(const QPainterPath& path);
    void addLine(double x1, double y1, double x2, double y2);
    void addRect(const QRectF& rect, int rx, int ry);
    void addEllipse(const QRectF& rect);
    void addPolyline(const QPolygonF& polygon);
    void addPolygon(const QPolygonF& polygon);
    void addPath(const QPainterPath& path);

private:
    QString m_svg;
    bool m_exporting = false;
    QString m_fill;
    QString m_stroke;
    QString m_strokeWidth;
    QString m_lineCap;
    QString m_lineJoin;
    QString m_fillRule;
};
