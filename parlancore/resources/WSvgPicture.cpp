/*
 * Turns a recorded QPicture into SVG text by walking its command records in order and appending an
 * element for each drawing command it knows. Pen and brush records write nothing themselves: they
 * change the style strings that later elements take as attributes, so the order of the records
 * decides how a shape looks. The add methods append to the shared text and rely on svgData having
 * written the opening tag and the starting style first. Calling svgData again rebuilds the text
 * from the recording.
 */
#include "WSvgPicture.h"
#include "WPictureCommands.h"

#include <QBrush>
#include <QColor>
#include <QDataStream>
#include <QLineF>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRectF>

namespace {

// Six significant digits, used for point lists and path data: 12345.678 becomes 12345.7, and
// 1234567 becomes 1.23457e+06.
QString svgWriterNumber(double v)
{
    return QString::number(v, 'g', 6);
}

QString svgWriterFixed(double v)
{
    return QString::asprintf("%f", v);
}

} // namespace

WSvgPicture::WSvgPicture() = default;

// Takes over the recording only; the style strings stay empty until svgData sets them.
WSvgPicture::WSvgPicture(const QPicture& picture)
    : QPicture(picture)
{
}

WSvgPicture::WSvgPicture(const WSvgPicture& other)
    : QPicture(other), m_svg(other.m_svg), m_exporting(other.m_exporting), m_fill(other.m_fill),
      m_stroke(other.m_stroke), m_strokeWidth(other.m_strokeWidth), m_lineCap(other.m_lineCap),
      m_lineJoin(other.m_lineJoin), m_fillRule(other.m_fillRule)
{
}

WSvgPicture& WSvgPicture::operator=(const WSvgPicture& other)
{
    if (this != &other) {
        QPicture::operator=(other);
        m_svg = other.m_svg;
        m_exporting = other.m_exporting;
        m_fill = other.m_fill;
        m_stroke = other.m_stroke;
        m_strokeWidth = other.m_strokeWidth;
        m_lineCap = other.m_lineCap;
        m_lineJoin = other.m_lineJoin;
        m_fillRule = other.m_fillRule;
    }
    return *this;
}

WSvgPicture::~WSvgPicture() = default;

// Converts to RGB first, so a colour given in another model such as HSV yields proper components.
// Alpha is dropped: red 255, green 128, blue 0 gives #ff8000 at whatever opacity.
QString WSvgPicture::colorToHex(const QColor& color)
{
    const QColor c = color.toRgb();
    return QString::asprintf("#%02x%02x%02x", c.red(), c.green(), c.blue());
}

// The leading space lets the result follow directly after an element's own attributes;
// fillAttributes does the same.
QString WSvgPicture::lineAttributes() const
{
    return QStringLiteral(" stroke=\"%1\" stroke-width=\"%2\" stroke-linecap=\"%3\" stroke-linejoin=\"%4\"")
        .arg(m_stroke, m_strokeWidth, m_lineCap, m_lineJoin);
}

QString WSvgPicture::fillAttributes() const
{
    return QStringLiteral(" fill=\"%1\" fill-rule=\"%2\"").arg(m_fill, m_fillRule);
}

// The points (0,0) and (10,5) give "0,0 10,5"; an empty polygon gives an empty string.
QString WSvgPicture::polygonToPoints(const QPolygonF& polygon)
{
    QStringList points;
    for (const QPointF& p : polygon)
        points << svgWriterNumber(p.x()) + QLatin1Char(',') + svgWriterNumber(p.y());
    return points.join(QLatin1Char(' '));
}

// Qt stores a cubic curve as one CurveToElement and two CurveToDataElements. Only the first gets
// the letter, so the three points join into a single command such as "C 1 1 2 2 3 3".
QString WSvgPicture::pathToPathData(const QPainterPath& path)
{
    QStringList parts;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QString xy = svgWriterNumber(e.x) + QLatin1Char(' ') + svgWriterNumber(e.y);
        switch (e.type) {
        case QPainterPath::MoveToElement: parts << QStringLiteral("M ") + xy; break;
        case QPainterPath::LineToElement: parts << QStringLiteral("L ") + xy; break;
        case QPainterPath::CurveToElement: parts << QStringLiteral("C ") + xy; break;
        case QPainterPath::CurveToDataElement: parts << xy; break;
        }
    }
    return parts.join(QLatin1Char(' '));
}

void WSvgPicture::addLine(double x1, double y1, double x2, double y2)
{
    // The template names both x values before both y values, so the arguments follow that order
    // and not the parameters' order.
    m_svg += QStringLiteral("<line x1=\"%1\" x2=\"%2\" y1=\"%3\" y2=\"%4\"")
                 .arg(svgWriterFixed(x1), svgWriterFixed(x2), svgWriterFixed(y1), svgWriterFixed(y2))
             + lineAttributes() + QStringLiteral(" />\n");
}

void WSvgPicture::addRect(const QRectF& rect, int rx, int ry)
{
    m_svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" ry=\"%6\"")
                 .arg(svgWriterFixed(rect.x()), svgWriterFixed(rect.y()), svgWriterFixed(rect.width()), svgWriterFixed(rect.height()))
                 .arg(rx)
                 .arg(ry)
             + lineAttributes() + fillAttributes() + QStringLiteral(" />\n");
}

void WSvgPicture::addEllipse(const QRectF& rect)
{
    // SVG wants the centre and the radii: a rectangle at (10,20) of 40 by 30 gives cx 30, cy 35,
    // rx 20 and ry 15.
    m_svg += QStringLiteral("<ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\"")
                 .arg(svgWriterFixed(rect.center().x()), svgWriterFixed(rect.center().y()), svgWriterFixed(rect.width() / 2),
                      svgWriterFixed(rect.height() / 2))
             + lineAttributes() + fillAttributes() + QStringLiteral(" />\n");
}

void WSvgPicture::addPolyline(const QPolygonF& polygon)
{
    // The fill is fixed to none because SVG fills an open polyline by default, whatever brush is
    // current here.
    m_svg += QStringLiteral("<polyline points=\"%1\"").arg(polygonToPoints(polygon)) + lineAttributes()
             + QStringLiteral(" fill=\"none\" />\n");
}

void WSvgPicture::addPolygon(const QPolygonF& polygon)
{
    m_svg += QStringLiteral("<polygon points=\"%1\"").arg(polygonToPoints(polygon)) + lineAttributes()
             + fillAttributes() + QStringLiteral(" />\n");
}

void WSvgPicture::addPath(const QPainterPath& path)
{
    m_svg += QStringLiteral("<path d=\"%1\"").arg(pathToPathData(path)) + lineAttributes() + fillAttributes()
             + QStringLiteral(" />\n");
}

// Text and style are both reset before the walk, so nothing from an earlier call or a copied
// object leaks into the result.
QString WSvgPicture::svgData()
{
    m_exporting = true;
    m_svg.clear();
    const QRect frame = boundingRect();
    m_svg += QStringLiteral("<?xml version=\"1.0\"?>\n");
    m_svg += QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" baseProfile=\"tiny\" "
                            "viewBox=\"0 0 %1 %2\">\n")
                 .arg(isNull() ? 0 : frame.width())
                 .arg(isNull() ? 0 : frame.height());
    // The style in force until the first pen or brush record: a black outline one unit wide and no
    // fill.
    m_fill = QStringLiteral("none");
    m_stroke = QStringLiteral("#000000");
    m_strokeWidth = QStringLiteral("1");
    m_lineCap = QStringLiteral("butt");
    m_lineJoin = QStringLiteral("miter");
    m_fillRule = QStringLiteral("evenodd");

    WPictureCommands commands;
    // A null picture, or one whose records cannot be parsed, still gives a well-formed document,
    // just without elements.
    if (!isNull() && commands.parse(*this)) {
        for (const WPictureCommands::Record& record : commands.records) {
            // Each record is read through its own stream, so bytes left unread in one cannot shift
            // the next. The version must be set before the first read, as Qt's layout of pens,
            // brushes and paths depends on it.
            QDataStream in(record.parameters);
            in.setVersion(commands.streamVersion());
            switch (record.command) {
            case WPictureCommands::DrawPoint: {
                QPointF p;
                in >> p;
                // SVG has no point element, so a point becomes a line whose two ends coincide.
                addLine(p.x(), p.y(), p.x(), p.y());
                break;
            }
            case WPictureCommands::DrawLine: {
                QPointF a, b;
                in >> a >> b;
                addLine(a.x(), a.y(), b.x(), b.y());
                break;
            }
            case WPictureCommands::DrawRect: {
                QRectF r;
                in >> r;
                addRect(r, 0, 0);
                break;
            }
            case WPictureCommands::DrawRoundRect: {
                QRectF r;
                // The variable types decide how many bytes are read, two for each radius here, and
                // so must match the recording.
                qint16 rx = 0, ry = 0;
                in >> r >> rx >> ry;
                addRect(r, rx, ry);
                break;
            }
            case WPictureCommands::DrawEllipse: {
                QRectF r;
                in >> r;
                addEllipse(r);
                break;
            }
            case WPictureCommands::DrawPolyline: {
                QPolygonF polygon;
                in >> polygon;
                addPolyline(polygon);
                break;
            }
            case WPictureCommands::DrawPolygon: {
                QPolygonF polygon;
                quint8 winding = 0;
                in >> polygon >> winding;
                // A polygon record brings its own fill rule. It applies to this element only;
                // restoring the previous one keeps the brush's rule for the shapes that follow.
                const QString previous = m_fillRule;
                m_fillRule = winding ? QStringLiteral("nonzero") : QStringLiteral("evenodd");
                addPolygon(polygon);
                m_fillRule = previous;
                break;
            }
            case WPictureCommands::DrawPath: {
                QPainterPath path;
                in >> path;
                addPath(path);
                break;
            }
            case WPictureCommands::SetPen: {
                QPen pen;
                in >> pen;
                // A picture drawn without a pen has no outline in SVG either.
                m_stroke = pen.style() == Qt::NoPen ? QStringLiteral("none") : colorToHex(pen.color());
                m_strokeWidth = QString::number(pen.width());
                // Join and cap styles without a branch of their own fall back to miter and butt.
                m_lineJoin = pen.joinStyle() == Qt::BevelJoin  ? QStringLiteral("bevel")
                             : pen.joinStyle() == Qt::RoundJoin ? QStringLiteral("round")
                                                                : QStringLiteral("miter");
                m_lineCap = pen.capStyle() == Qt::SquareCap  ? QStringLiteral("square")
                            : pen.capStyle() == Qt::RoundCap ? QStringLiteral("round")
                                                             : QStringLiteral("butt");
                break;
            }
            case WPictureCommands::SetBrush: {
                QBrush brush;
                in >> brush;
                // Only a brush that covers completely becomes a fill: an absent brush, a hatch
                // pattern or a solid colour with alpha below 255 gives none.
                m_fill = brush.isOpaque() ? colorToHex(brush.color()) : QStringLiteral("none");
                m_fillRule = brush.style() == Qt::SolidPattern ? QStringLiteral("nonzero") : QStringLiteral("evenodd");
                break;
            }
            case WPictureCommands::Begin:
            case WPictureCommands::End:
                break;
            default:
                // Leaves the command's number in the output as an XML comment, so the gap is
                // visible while the document stays well-formed.
                m_svg += QStringLiteral("<!-- undefined command of type: %1 -->\n").arg(record.command);
                break;
            }
        }
    }
    m_svg += QStringLiteral("</svg>\n");
    m_exporting = false;
    return m_svg;
}
