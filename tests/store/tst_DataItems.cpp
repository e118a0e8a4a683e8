/*
 * Checks that brushes survive being written to XML text and read back by a second serializer, and
 * that a gradient with damaged stops still loads. The round trip compares style first, then either
 * the gradient with its spread and coordinate mode or the plain colour. The damage test feeds
 * handwritten XML straight to the reader, since a valid brush would not produce such stops.
 */
#include "WTestRegistry.h"

#include <QBrush>
#include <QGradient>
#include <QTest>

#include "WXmlSerializer.h"

// Values a drawable saves come back as they were, through the XML text.
class tst_DataItems : public QObject
{
    Q_OBJECT

private slots:
    void brushesRoundTrip_data()
    {
        QTest::addColumn<QBrush>("brush");
        QTest::newRow("solid") << QBrush(QColor(10, 20, 30));
        QTest::newRow("pattern") << QBrush(QColor(200, 0, 0), Qt::Dense3Pattern);
        QTest::newRow("none") << QBrush(Qt::NoBrush);

        QLinearGradient linear(QPointF(0, 0), QPointF(100, 50));
        linear.setColorAt(0.0, QColor(255, 0, 0));
        // The alpha of 128 makes this row fail if stop colours lose their transparency.
        linear.setColorAt(0.25, QColor(0, 255, 0, 128));
        linear.setColorAt(1.0, QColor(0, 0, 255));
        // Reflect is not the default spread; a default would match even if the spread were never
        // saved. The object bounding mode below serves the same way.
        linear.setSpread(QGradient::ReflectSpread);
        QTest::newRow("linear gradient") << QBrush(linear);

        // The focal point (45, 35) differs from the centre (50, 40), so dropping it would show in
        // the comparison.
        QRadialGradient radial(QPointF(50, 40), 30, QPointF(45, 35));
        radial.setColorAt(0.0, Qt::white);
        radial.setColorAt(1.0, Qt::black);
        radial.setCoordinateMode(QGradient::ObjectBoundingMode);
        QTest::newRow("radial gradient") << QBrush(radial);

        QConicalGradient conical(QPointF(10, 20), 45);
        conical.setColorAt(0.0, Qt::yellow);
        conical.setColorAt(0.5, Qt::cyan);
        conical.setColorAt(1.0, Qt::magenta);
        QTest::newRow("conical gradient") << QBrush(conical);
    }
    void brushesRoundTrip()
    {
        QFETCH(QBrush, brush);
        WXmlSerializer out;
        out.addDataItem(QStringLiteral("Background"), brush);
        WXmlSerializer in(out.toString());
        QVERIFY(in.isValid());
        // Starting from solid red exposes a load that reports success but leaves the brush
        // untouched: no row expects that colour.
        QBrush back(Qt::red);
        QVERIFY(in.loadDataItem(QStringLiteral("Background"), back));
        QCOMPARE(back.style(), brush.style());
        if (brush.gradient()) {
            QVERIFY(back.gradient());
            QCOMPARE(*back.gradient(), *brush.gradient());
            QCOMPARE(back.gradient()->spread(), brush.gradient()->spread());
            QCOMPARE(back.gradient()->coordinateMode(), brush.gradient()->coordinateMode());
        } else if (brush.style() != Qt::NoBrush) {
            QCOMPARE(back.color(), brush.color());
        }
    }

    // Damaged gradient stops are left out; the brush stays a gradient.
    void damagedGradientStops()
    {
        // Of the five stops, position 7 lies outside 0 to 1, "x" is no number and "nonsense" is no
        // colour. That leaves red at 0 and blue at 1, hence the size of 2 and blue at index 1.
        const QString xml = QStringLiteral(
            "<PellixClip><B dataType=\"brush\"><BrushStyle>Gradient</BrushStyle>"
            "<Gradient type=\"linear\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\">"
            "<Stop position=\"0\" color=\"#ffff0000\"/><Stop position=\"7\" color=\"#ff00ff00\"/>"
            "<Stop position=\"x\" color=\"#ff00ff00\"/><Stop position=\"1\" color=\"nonsense\"/>"
            "<Stop position=\"1\" color=\"#ff0000ff\"/></Gradient></B></PellixClip>");
        WXmlSerializer in(xml);
        QBrush back;
        QVERIFY(in.loadDataItem(QStringLiteral("B"), back));
        QVERIFY(back.gradient());
        QCOMPARE(back.gradient()->stops().size(), 2);
        QCOMPARE(back.gradient()->stops().at(1).second, QColor(0, 0, 255));
    }
};

PARLANCE_TEST(tst_DataItems)
#include "tst_DataItems.moc"
