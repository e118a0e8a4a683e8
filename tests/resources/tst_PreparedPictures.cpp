/*
 * Compares pictures drawn through a prepared form with the same pictures played by QPainter. Small
 * drawing functions are recorded into a QPicture, and others set up the painter that receives it;
 * the main test crosses the two and compares whole images pixel for pixel. The remaining tests
 * mark out the limits: recordings that get no valid form, painter states that a form does not
 * suit, and paint devices it does not draw into. Callers are expected to ask suits() before
 * draw(), as the tests do, since a form depends on the painter state it was made from.
 */
#include "WTestRegistry.h"

#include "WPreparedPicture.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>
#include <QTest>
#include <functional>

namespace preparedpictures {
// A picture's drawing, or where a painter puts it.
using Drawing = std::function<void(QPainter&)>;

// Runs the drawing on a painter that writes to a picture, and ends that painter so that the
// recording is complete when it is returned.
QPicture record(const Drawing& recording)
{
    QPicture picture;
    QPainter p(&picture);
    recording(p);
    p.end();
    return picture;
}

// Antialiased curves and a stroke: their edges show where within a pixel
// each shape lands.
void curves(QPainter& p)
{
    // The second curve ends where the path began, at (10, 80), so both fill and stroke go round a
    // closed shape.
    QPainterPath path;
    path.moveTo(10, 80);
    path.cubicTo(20, 5, 70, 95, 90, 15);
    path.quadTo(60, 60, 10, 80);
    p.setPen(QPen(QColor(20, 40, 200), 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(240, 160, 20));
    p.drawPath(path);
}
// The star crosses itself, so its middle is empty under the odd-even rule and filled under the
// winding rule; a form that mixed up the two would show. The shift by (3, 4) is not undone and
// also moves the triangle and the line.
void polygons(QPainter& p)
{
    const QPointF star[] = {{50, 5}, {61, 90}, {5, 35}, {95, 35}, {39, 90}};
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 30, 30));
    p.drawPolygon(star, 5, Qt::OddEvenFill);
    p.translate(3, 4);
    p.setBrush(QColor(30, 200, 30, 120));
    p.drawPolygon(star, 5, Qt::WindingFill);
    const QPointF triangle[] = {{0, 0}, {30, 5}, {10, 25}};
    p.drawConvexPolygon(triangle, 3);
    p.setPen(QPen(Qt::black, 2.2));
    p.drawPolyline(star, 5);
}
// Dashes over an opaque background, points of a wide pen, rectangles and
// an ellipse.
void strokes(QPainter& p)
{
    // In opaque mode the gaps between the dashes are painted in the background colour, so a form
    // has to keep that mode and colour as well as the pen.
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(QColor(250, 250, 120));
    p.setPen(QPen(QColor(0, 0, 120), 3, Qt::DashDotLine));
    p.drawLine(QLineF(5, 5, 95, 60));
    p.setPen(QPen(QColor(120, 0, 0), 6, Qt::SolidLine, Qt::RoundCap));
    const QPointF dots[] = {{10, 90}, {30, 85}, {50, 92}};
    // With a round cap, each point of a pen 6 wide is drawn as a dot, not as a single pixel.
    p.drawPoints(dots, 3);
    p.setPen(QPen(Qt::darkGreen, 1.3));
    p.setBrush(QColor(100, 100, 250, 90));
    p.drawRect(QRectF(20.5, 20.25, 40.3, 30.7));
    p.drawEllipse(QRectF(55.2, 40.6, 38.4, 51.1));
}
// The picture's own transformations, saved and restored on the way, and
// the antialiasing it turns off for a part.
void nested(QPainter& p)
{
    p.save();
    p.translate(50, 50);
    p.rotate(23);
    p.scale(1.3, 0.7);
    p.setBrush(QColor(10, 150, 150));
    p.drawRect(QRectF(-30, -20, 60, 40));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.drawEllipse(QRectF(-10, -10, 25, 20));
    // Brings back the transformation, the brush and the antialiasing together, so the line that
    // follows runs corner to corner in the picture's own coordinates.
    p.restore();
    p.setPen(QPen(Qt::magenta, 2));
    p.drawLine(QLineF(0, 100, 100, 0));
}
// The result depends on order and state. The second square at opacity 0.45 mixes with the first
// where they overlap, from 35 to 70, and the multiplied ellipse takes its colour from what lies
// beneath it. Opacity goes back to 1 first, so that only the mode acts on the ellipse.
void blended(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 50, 50));
    p.drawRect(QRectF(10, 10, 60, 60));
    p.setOpacity(0.45);
    p.setBrush(QColor(50, 50, 220));
    p.drawRect(QRectF(35, 35, 60, 60));
    p.setOpacity(1);
    p.setCompositionMode(QPainter::CompositionMode_Multiply);
    p.setBrush(QColor(250, 250, 30));
    p.drawEllipse(QRectF(20, 45, 50, 40));
}

// Where the picture lands, as a symbol's buffer places it.
void plainPlace(QPainter&) {}
// Fractions and unequal scales put edges between pixels: x = 10 lands at 3.37 + 6.17 = 9.54. A
// form rounded to whole pixels would differ in its edges.
void withinAPixel(QPainter& p)
{
    p.translate(3.37, 1.81);
    p.scale(0.617, 0.589);
}
// Under a rotation, upright rectangles no longer stay aligned with the pixels, so they cannot be
// replayed as plain pixel rectangles.
void turned(QPainter& p)
{
    p.translate(60, -5);
    p.rotate(31);
    p.scale(0.8, 0.8);
}
// The clip is set before the transformation and is therefore in device pixels. A drawing 100 units
// wide shrinks to 21 pixels, from 0.5 to 21.5, and the clip starting at x = 7 cuts off its left
// part.
void clippedAndSmall(QPainter& p)
{
    p.setClipRect(QRect(7, 9, 40, 33));
    p.translate(0.5, 0.25);
    p.scale(0.21, 0.23);
}

// Gives the painter that makes a form and the one that receives it the same hints. A form made
// without antialiasing is refused by suits() on a painter set up here.
void buffer(QPainter& p) { p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform); }

// Every compared image is made here, with the same size, format and hints; only the setup and the
// drawing differ. The fill is needed because a new QImage has undefined pixels, which would make
// equal drawings compare unequal.
QImage paint(const Drawing& setup, const Drawing& draw)
{
    QImage image(120, 110, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    buffer(p);
    setup(p);
    draw(p);
    p.end();
    return image;
}
} // namespace preparedpictures
using namespace preparedpictures;
// Lets the function type be used as a test data column and fetched again. The macro has to stand
// outside the namespace, hence the full name.
Q_DECLARE_METATYPE(preparedpictures::Drawing)

// A picture's prepared form paints what playing the picture paints, pixel
// for pixel, wherever it lands; what it cannot keep it leaves to the
// picture.
class tst_PreparedPictures : public QObject
{
    Q_OBJECT

private slots:
    void paintsWhatThePicturePaints_data()
    {
        QTest::addColumn<Drawing>("recording");
        QTest::addColumn<Drawing>("place");
        const struct {
            const char* name;
            Drawing recording;
        } pictures[] = {{"curves", curves}, {"polygons", polygons}, {"strokes", strokes}, {"nested", nested},
                        {"blended", blended}};
        const struct {
            const char* name;
            Drawing setup;
        } places[] = {{"plain", plainPlace}, {"within a pixel", withinAPixel}, {"turned", turned},
                      {"clipped and small", clippedAndSmall}};
        // Five pictures in four places make twenty rows, named for instance "curves, turned".
        for (const auto& picture : pictures)
            for (const auto& place : places)
                QTest::addRow("%s, %s", picture.name, place.name) << picture.recording << place.setup;
    }
    void paintsWhatThePicturePaints()
    {
        QFETCH(Drawing, recording);
        QFETCH(Drawing, place);
        const QPicture picture = record(recording);
        const QImage played = paint(place, [&](QPainter& p) { p.drawPicture(0, 0, picture); });
        // Made in one place, drawn in another: the form keeps nothing of
        // the painter's transformation or clip.
        QImage maker(8, 8, QImage::Format_ARGB32_Premultiplied);
        // Only this painter's state matters; the pixels of the small image are not looked at.
        QPainter from(&maker);
        buffer(from);
        from.translate(1.5, 2.5);
        const WPreparedPicture prepared(picture, from);
        // The making painter is finished before the form is drawn, so the form cannot depend on it
        // still being active.
        from.end();
        QVERIFY(prepared.isValid());
        QVERIFY(prepared.cost() > 0);
        bool suited = false;
        const QImage replayed = paint(place, [&](QPainter& p) {
            // Asked inside the drawing, where the painter has its final state, but checked
            // outside: a failing QVERIFY in here would leave only the lambda.
            suited = prepared.suits(p);
            prepared.draw(p);
            // The painter's state is back as it was: a shape drawn after
            // lands where it would after the picture.
            p.setBrush(QColor(0, 0, 0, 60));
            // In the clipped place this shape must vanish: its right side comes to 0.5 + 7 x 0.21
            // = 1.97, while the clip starts at 7. If the clip were lost after draw(), it would
            // appear.
            p.drawRect(QRectF(2, 2, 5, 5));
        });
        const QImage playedThenShape = paint(place, [&](QPainter& p) {
            p.drawPicture(0, 0, picture);
            p.setBrush(QColor(0, 0, 0, 60));
            p.drawRect(QRectF(2, 2, 5, 5));
        });
        QVERIFY(suited);
        // Guards the comparison below: two empty images would also be equal.
        QVERIFY(played != paint(place, [](QPainter&) {}));
        QCOMPARE(replayed, playedThenShape);
    }

    void keepsNoFormOfWhatItCannotReplay_data()
    {
        QTest::addColumn<Drawing>("recording");
        QTest::newRow("text") << Drawing([](QPainter& p) { p.drawText(QPointF(5, 20), QStringLiteral("cat")); });
        // Rectangles alone can be replayed, as other recordings here show, so it is the clip that
        // rules out this row. In the same way, the gradient brush is what rules out the next.
        QTest::newRow("clip") << Drawing([](QPainter& p) {
            p.setClipRect(QRect(0, 0, 10, 10));
            p.drawRect(QRectF(1, 1, 20, 20));
        });
        QTest::newRow("gradient") << Drawing([](QPainter& p) {
            QLinearGradient g(0, 0, 10, 10);
            g.setColorAt(0, Qt::red);
            g.setColorAt(1, Qt::blue);
            p.setBrush(g);
            p.drawRect(QRectF(1, 1, 20, 20));
        });
        QTest::newRow("image") << Drawing([](QPainter& p) {
            QImage dot(3, 3, QImage::Format_ARGB32);
            dot.fill(Qt::red);
            p.drawImage(QPointF(4, 4), dot);
        });
    }
    void keepsNoFormOfWhatItCannotReplay()
    {
        QFETCH(Drawing, recording);
        const QPicture picture = record(recording);
        QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&image);
        const WPreparedPicture prepared(picture, p);
        QVERIFY(!prepared.isValid());
        // A form that is not valid suits no painter, not even the one it was made from, so a
        // caller that asks suits() falls back to the picture.
        QVERIFY(!prepared.suits(p));
    }

    void suitsOnlyThePainterStateItWasMadeFrom()
    {
        const QPicture picture = record(curves);
        QImage image(120, 110, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&image);
        buffer(p);
        const WPreparedPicture prepared(picture, p);
        QVERIFY(prepared.suits(p));
        // Position and clip may differ between making and drawing; the form takes them from the
        // painter it is drawn with.
        p.translate(0.3, 0.6);
        p.setClipRect(QRect(1, 1, 50, 50));
        QVERIFY(prepared.suits(p));
        // Each entry changes one part of the state. Pen and brush count as well, although this
        // picture sets its own.
        const std::function<void(QPainter&)> changes[] = {
            [](QPainter& q) { q.setRenderHint(QPainter::Antialiasing, false); },
            [](QPainter& q) { q.setPen(Qt::red); },
            [](QPainter& q) { q.setBrush(Qt::green); },
            [](QPainter& q) { q.setOpacity(0.5); },
            [](QPainter& q) { q.setCompositionMode(QPainter::CompositionMode_Plus); },
            [](QPainter& q) { q.setBackgroundMode(Qt::OpaqueMode); },
        };
        // Save and restore bring every change back to the same start. The second check shows that
        // the refusal came from this change and not from one left over.
        for (const auto& change : changes) {
            p.save();
            change(p);
            QVERIFY(!prepared.suits(p));
            p.restore();
            QVERIFY(prepared.suits(p));
        }
        p.end();

        // A form made without antialiasing is not what the picture paints
        // into an antialiased painter: suits() is what keeps them apart.
        QImage plain(8, 8, QImage::Format_ARGB32_Premultiplied);
        // No hints are set on this painter, so antialiasing is off when the form is made.
        QPainter rough(&plain);
        const WPreparedPicture unsmoothed(picture, rough);
        rough.end();
        const Drawing here = withinAPixel;
        const QImage played = paint(here, [&](QPainter& q) { q.drawPicture(0, 0, picture); });
        bool suited = true;
        // Drawn although suits() has said no, to show that the answer matters: the image really
        // differs from the played picture.
        const QImage wrong = paint(here, [&](QPainter& q) {
            suited = unsmoothed.suits(q);
            unsmoothed.draw(q);
        });
        QVERIFY(!suited);
        QVERIFY(wrong != played);
    }

    void drawsOnlyIntoPixelsOfThePlainResolution()
    {
        QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
        QPainter onImage(&image);
        QVERIFY(WPreparedPicture::drawsInto(onImage));
        onImage.end();
        // A recorder keeps the picture's own commands.
        QPicture recorder;
        QPainter recording(&recorder);
        QVERIFY(!WPreparedPicture::drawsInto(recording));
        // Making a form from a painter that records gives no valid form, although the same curves
        // get one on an image.
        const WPreparedPicture fromRecorder(record(curves), recording);
        QVERIFY(!fromRecorder.isValid());
        recording.end();
        // An image of twice the resolution scales a picture played on it.
        QImage fine(20, 20, QImage::Format_ARGB32_Premultiplied);
        // The image stays 20 x 20 pixels and only its dots per metre double, so drawsInto() has to
        // go by the resolution and not by the size.
        fine.setDotsPerMeterX(image.dotsPerMeterX() * 2);
        fine.setDotsPerMeterY(image.dotsPerMeterY() * 2);
        QPainter onFine(&fine);
        QVERIFY(!WPreparedPicture::drawsInto(onFine));
    }
};

PARLANCE_TEST(tst_PreparedPictures)
#include "tst_PreparedPictures.moc"
