// Draws the page-layout program's callout bubbles as metafiles: three
// speech bubbles, three thought clouds and three exclamation bursts, each
// with its tail towards the bottom left corner (the program mirrors it for
// the other corners), white inside a black outline. Usage:
// folionnebubbles FOLDER
#include "CEmfWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>

#include <cstdio>

namespace {

// Builds nine closed outlines in a square of this many units, y running down, and saves each as
// its own metafile. The three shape functions choose proportions by variant, 1 to 3, and return a
// path; draw() scales that path to the metafile's frame and paints it, and main() names and writes
// the files. Positions and sizes are mostly fractions of this side, but margins, corner radii and
// the pen are fixed units that don't follow a change to it.
constexpr int Side = 400; // drawing size in reference pixels

QPainterPath speech(int variant)
{
    // Spans x 20 to 380 and y 20 to 292, leaving the strip below for the tail.
    const QRectF body(20, 20, Side - 40, Side * 0.68);
    QPainterPath outline;
    if (variant == 1)
        outline.addEllipse(body);
    else
        outline.addRoundedRect(body, variant == 2 ? 60 : 18, variant == 2 ? 60 : 18);
    QPainterPath tail;
    // The tail's base must start inside the body, or united() would leave a gap or a seam. The
    // ellipse is the tight case: at x = 99.2 its edge is at y = 268.7, not 292, and the base
    // corner at 262 is still within it.
    tail.moveTo(body.left() + body.width() * 0.22, body.bottom() - 30);
    tail.lineTo(24, Side - 24);
    tail.lineTo(body.left() + body.width() * 0.42, body.bottom() - 20);
    tail.closeSubpath();
    return outline.united(tail);
}

QPainterPath thought(int variant)
{
    const int bumps = variant == 1 ? 9 : variant == 2 ? 12 : 7;
    const QPointF centre(Side / 2.0, Side * 0.38);
    const double rx = Side * 0.36, ry = Side * 0.25;
    // Bump radius is a share of the spacing on a circle of radius rx, so fewer bumps grow larger:
    // about 34 units for 9 bumps, 57 for 7.
    const double r = (variant == 3 ? 0.44 : 0.34) * 2.0 * M_PI * rx / bumps;
    QPainterPath cloud;
    cloud.addEllipse(centre, rx, ry);
    for (int i = 0; i < bumps; ++i) {
        const double a = 2.0 * M_PI * i / bumps;
        QPainterPath bump;
        bump.addEllipse(QPointF(centre.x() + rx * std::cos(a), centre.y() + ry * std::sin(a)), r, r * 0.8);
        cloud = cloud.united(bump);
    }
    // The little clouds leading to the corner.
    const QPointF steps[3] = {{Side * 0.26, Side * 0.74}, {Side * 0.16, Side * 0.85}, {Side * 0.08, Side * 0.94}};
    const double sizes[3] = {Side / 16.0, Side / 25.0, Side / 40.0};
    for (int i = 0; i < 3; ++i)
        cloud.addEllipse(steps[i], sizes[i], sizes[i]);
    return cloud;
}

QPainterPath burst(int variant)
{
    // Each point takes two vertices, outer then inner, so the even total keeps them alternating
    // where the star closes.
    const int points = variant == 1 ? 12 : variant == 2 ? 16 : 10;
    const QPointF centre(Side * 0.54, Side * 0.44);
    const double outer = Side * 0.44, inner = Side * (variant == 3 ? 0.26 : 0.32);
    QPolygonF star;
    for (int i = 0; i < 2 * points; ++i) {
        // Starting a quarter turn back puts the first outer point at the top.
        const double a = M_PI * i / points - M_PI / 2;
        const double r = i % 2 ? inner : outer;
        star << QPointF(centre.x() + r * std::cos(a), centre.y() + r * 0.9 * std::sin(a));
    }
    QPainterPath path;
    path.addPolygon(star);
    path.closeSubpath();
    // One long spike to the corner.
    QPainterPath spike;
    spike.moveTo(centre.x() - inner * 0.5, centre.y() + inner * 0.2);
    spike.lineTo(16, Side - 16);
    spike.lineTo(centre.x() - inner * 0.1, centre.y() + inner * 0.6);
    spike.closeSubpath();
    return path.united(spike);
}

QByteArray draw(const QPainterPath& path, const QString& name)
{
    // 0.01 mm a unit, 96 pixels an inch.
    const int frame = qRound(Side * 2540.0 / 96.0);
    CEmfWriter emf(QSize(frame, frame), QSize(Side, Side), QStringLiteral("Folionne"), name);
    QPainter painter(&emf);
    // The writer's units are those of the frame.
    painter.scale(double(frame) / Side, double(frame) / Side);
    // The pen is scaled too: 8 becomes about 212 units, or 2.1 mm.
    painter.setPen(QPen(Qt::black, 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::white);
    // Simplifying merges overlapping parts, so no stroke crosses the white inside.
    painter.drawPath(path.simplified());
    // Painting must end before the bytes are read.
    painter.end();
    return emf.Bytes();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: folionnebubbles FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "folionnebubbles: cannot make %s\n", argv[1]);
        return 1;
    }
    for (int variant = 1; variant <= 3; ++variant) {
        const QPair<QString, QPainterPath> shapes[3] = {{QStringLiteral("speech"), speech(variant)},
                                                        {QStringLiteral("think"), thought(variant)},
                                                        {QStringLiteral("pow"), burst(variant)}};
        for (const auto& shape : shapes) {
            const QString name = shape.first + QString::number(variant) + QStringLiteral("BL.emf");
            QFile out(folder + QLatin1Char('/') + name);
            // The first failure stops the run; files already written stay.
            if (!out.open(QIODevice::WriteOnly) || out.write(draw(shape.second, name)) < 0) {
                std::fprintf(stderr, "folionnebubbles: cannot write %s\n", qPrintable(out.fileName()));
                return 1;
            }
        }
    }
    return 0;
}
