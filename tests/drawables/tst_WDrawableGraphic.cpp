/*
 * Checks shapes made of points against worked-out geometry, arrowhead sizes and hit results. Most
 * tests put a shape under a local parent, set its thickness or points, and read back the geometry,
 * points or painter paths. Saving is checked by writing a shape to XML and loading it under a
 * separate holder, through reload or, where the XML is damaged first, by hand. Table-driven checks
 * pair a _data slot with the slot of the same name, which runs once for each row.
 */
#include "WTestRegistry.h"
#include "WTestDrawables.h"

#include "WDrawableGraphic.h"
#include "WEllipse.h"
#include "WLine.h"
#include "WRectangle.h"
#include "WXmlSerializer.h"

#include <QPainter>
#include <QTest>

namespace {
// Saves d to XML and gives back the first drawable loaded from it as a T. The result is null when
// nothing was loaded or when the object is not a T, so callers check it first. The raw pointer
// stays usable after the local list is gone, because a QPointer does not own its object.
template <class T>
T* reload(const WDrawable& d, QObject* holder)
{
    WXmlSerializer s;
    d.serialize(s);
    QList<QPointer<WDrawable>> list;
    WXmlSerializer::deserializeDrawables(s.toString(), list, holder);
    return qobject_cast<T*>(list.value(0).data());
}
}

// Vector shapes: points and geometry, margins and arrowheads, flags,
// hit testing, saving and the rectangle, ellipse and line.
class tst_WDrawableGraphic : public QObject
{
    Q_OBJECT
private slots:
    void arrowheadNames_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("style");
        QTest::newRow("open") << "arrowhead_open" << 2;
        QTest::newRow("closed") << "arrowhead_closed" << 1;
        // Matching is case sensitive, so a known name in other case gives 0, just as an unknown
        // one does.
        QTest::newRow("other case") << "Arrowhead_Open" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("none") << "none" << 0;
    }
    void arrowheadNames()
    {
        QFETCH(QString, text);
        QFETCH(int, style);
        QCOMPARE(int(WDrawableGraphic::arrowheadStyleFromString(text)), style);
        // Several texts give 0, so only 1 and 2 have a single text to be turned back into.
        if (style)
            QCOMPARE(WDrawableGraphic::arrowheadStyleToString(WDrawableGraphic::ArrowheadStyle(style)), text);
    }

    void rectFromPoints_data()
    {
        QTest::addColumn<QList<QPoint>>("points");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("none") << QList<QPoint>() << QRect(0, 0, 0, 0);
        // A QRect made from two corner points includes both, so this one is 16 wide and 25 high
        // and its right() is 20.
        QTest::newRow("two") << QList<QPoint>({{5, 6}, {20, 30}}) << QRect(QPoint(5, 6), QPoint(20, 30));
        QTest::newRow("all negative x: right is 0")
            << QList<QPoint>({{-20, 5}, {-5, 9}}) << QRect(QPoint(-20, 5), QPoint(0, 9));
    }
    void rectFromPoints()
    {
        QFETCH(QList<QPoint>, points);
        QFETCH(QRect, rect);
        QCOMPARE(WDrawableGraphic::rectFromPoints(points), rect);
    }

    void marginFollowsThickness_data()
    {
        QTest::addColumn<int>("thickness");
        QTest::addColumn<int>("margin");
        // The margin is four times the thickness: 8 gives 32. Below a thickness of 5 the 5 is
        // used, so 2 gives 20.
        QTest::newRow("8") << 8 << 32;
        QTest::newRow("2 uses the minimum 5") << 2 << 20;
    }
    void marginFollowsThickness()
    {
        QFETCH(int, thickness);
        QFETCH(int, margin);
        WDrawable parent;
        auto* g = new WDrawableGraphic(&parent);
        g->setLineThickness(thickness);
        g->setPoints({QPoint(100, 100), QPoint(200, 150)});
        // The margin is added on all four sides of the points' bounds. For thickness 8,
        // (100,100)-(200,150) becomes (68,68)-(232,182). getPoints must take it out again and
        // return the points as they were set.
        QCOMPARE(g->geometry(), QRect(QPoint(100 - margin, 100 - margin), QPoint(200 + margin, 150 + margin)));
        QList<QPoint> back;
        g->getPoints(back);
        QCOMPARE(back, QList<QPoint>({QPoint(100, 100), QPoint(200, 150)}));
    }

    void arrowheadSize()
    {
        WDrawable parent;
        auto* g = new WDrawableGraphic(&parent);
        g->setLineThickness(1);
        g->setPoints({QPoint(0, 0), QPoint(10, 0)});
        // The 122 is 11 * 11 + 1 * 1, since the inclusive rectangle around the two points is 11
        // wide and 1 high. Half its diagonal is about 5.5, cut to 5. With the longer line below,
        // half the diagonal is about 500 and the cap of 60 applies.
        QCOMPARE(g->calcArrowheadSize(), 5); // min(60, trunc(sqrt(122) / 2))
        g->setPoints({QPoint(0, 0), QPoint(1000, 0)});
        QCOMPARE(g->calcArrowheadSize(), 60);
    }

    void resizingStretchesThePoints()
    {
        WDrawable parent;
        auto* g = new WDrawableGraphic(&parent);
        g->setLineThickness(5); // margin 20
        g->setPoints({QPoint(20, 20), QPoint(120, 70)});
        const QRect before = g->geometry();
        // The points span x 20 to 120, so with the margins the geometry is 141 wide and the new
        // width is 242. Less 20 on each side, about 202 is left for the points, which puts the
        // last x near 221. The margin itself does not stretch, so the first point stays at (20,
        // 20).
        g->setWidth(before.width() * 2 - 40); // inner width 100 -> 200... roughly doubled
        QList<QPoint> pts;
        g->getPoints(pts);
        QCOMPARE(pts.first(), QPoint(20, 20));
        QVERIFY(pts.last().x() > 200);
    }

    void flags()
    {
        WDrawableGraphic g;
        QVERIFY(g.selectable() && g.clickable() && g.dragable());
        QVERIFY(!g.filled() && !g.isClosed());
        // Each step starts from the state the one before left. Filling closes the shape and
        // opening it drops the fill. A brush alone does not turn filling on, while a fill colour
        // does.
        g.setFilled(true);
        QVERIFY(g.isClosed());
        g.setClosed(false);
        QVERIFY(!g.filled());
        g.setBrush(QBrush(Qt::red));
        QVERIFY(!g.filled());
        g.setFillColor(Qt::blue);
        QVERIFY(g.filled());
    }

    void filledShapeShowsNoArrowheads()
    {
        WDrawable parent;
        auto* g = new WDrawableGraphic(&parent);
        g->setPoints({QPoint(0, 0), QPoint(100, 0), QPoint(50, 80)});
        g->setStartArrowHeadStyle(WDrawableGraphic::Closed);
        QVERIFY(!g->getPainterPaths().at(0).isEmpty());
        g->setFilled(true);
        // Path 0 holds the start arrowhead. Filling empties it but leaves it in the list, which
        // keeps its three entries, so the places of the other paths do not shift.
        QVERIFY(g->getPainterPaths().at(0).isEmpty());
        QCOMPARE(g->getPainterPaths().size(), 3);
    }

    void hitTest()
    {
        WDrawable parent;
        auto* line = new WLine(QPoint(0, 100), QPoint(300, 100), &parent);
        line->setLineThickness(1);
        // draggableFromPoint expects the shape's own coordinates, so points given in the parent's
        // are mapped first.
        const QTransform toOwn = line->inverseRelativeMatrix(&parent);
        // The line is only 1 thick, yet a point 5 below it still takes hold; one 60 below does
        // not.
        QVERIFY(line->draggableFromPoint(toOwn.map(QPoint(150, 105))));
        QVERIFY(!line->draggableFromPoint(toOwn.map(QPoint(150, 160))));
        auto* box = new WRectangle(&parent);
        box->setPoints(QRect(0, 0, 200, 200));
        box->setFillColor(Qt::red);
        QVERIFY(box->draggableFromPoint(box->inverseRelativeMatrix(&parent).map(QPoint(100, 100))));
    }

    void onePointDrawsNothing()
    {
        WDrawable parent;
        auto* g = new WDrawableGraphic(&parent);
        g->setPoints({QPoint(10, 10)});
        QImage img(50, 50, QImage::Format_ARGB32);
        // A new QImage has uninitialised pixels, so both images are filled before they are
        // compared.
        img.fill(Qt::transparent);
        QPainter p(&img);
        g->drawContents(p);
        p.end();
        QCOMPARE(img, [] { QImage e(50, 50, QImage::Format_ARGB32); e.fill(Qt::transparent); return e; }());
    }

    void roundTrips()
    {
        WDrawable holder;
        WDrawable parent;
        auto* g = new WDrawableGraphic(&parent);
        g->setPen(QPen(QBrush(Qt::darkGreen), 7, Qt::DashLine, Qt::RoundCap, Qt::MiterJoin));
        g->setPoints({QPoint(0, 0), QPoint(50, 20), QPoint(10, 90)});
        g->setEndArrowHeadStyle(WDrawableGraphic::Open);
        // Open is the default, so closing g lets the check below tell a flag left out of the XML
        // from one that was saved.
        g->setClosed(true);
        auto* copy = reload<WDrawableGraphic>(*g, &holder);
        QVERIFY(copy);
        QCOMPARE(copy->normalisedPoints(), g->normalisedPoints());
        QCOMPARE(copy->lineColor(), QColor(Qt::darkGreen));
        QCOMPARE(copy->lineThickness(), 7);
        QCOMPARE(copy->lineStyle(), Qt::DashLine);
        QCOMPARE(int(copy->endArrowHeadStyle()), int(WDrawableGraphic::Open));
        QVERIFY(!copy->isClosed()); // closed is not saved
        QCOMPARE(copy->geometry(), g->geometry());

        auto* r = new WRectangle(&parent);
        r->setPoints(QRect(10, 10, 100, 50));
        r->setCornerRadius(12);
        r->setFillColor(Qt::yellow);
        // Each reload fills a new list, so its first item is this rectangle, although the same
        // holder was used before.
        auto* rc = reload<WRectangle>(*r, &holder);
        QVERIFY(rc);
        QCOMPARE(rc->cornerRadius(), 12);
        QVERIFY(rc->filled());
        QCOMPARE(rc->fillColor(), QColor(Qt::yellow));

        auto* e = new WEllipse(&parent);
        e->setEllipse(QPoint(100, 100), 40, 20);
        auto* ec = reload<WEllipse>(*e, &holder);
        QVERIFY(ec);
        QCOMPARE(ec->centre(), e->centre());
        // The cast would also accept a class derived from WEllipse; the class name shows that
        // exactly this one was created.
        QCOMPARE(QString(ec->metaObject()->className()), QString("WEllipse"));
    }

    void damagedShapeLoadsWithWhatItHas()
    {
        WDrawable parent;
        auto* g = new WDrawableGraphic(&parent);
        g->setPoints({QPoint(0, 0), QPoint(40, 40)});
        WXmlSerializer s;
        g->serialize(s);
        QDomElement e = s.firstChildDrawableNode();
        // QDom handles share their nodes, so removing the element here changes the document that
        // s.toString() writes below.
        e.removeChild(e.firstChildElement("Fill"));
        WDrawable holder;
        QList<QPointer<WDrawable>> list;
        WXmlSerializer::deserializeDrawables(s.toString(), list, &holder);
        auto* copy = qobject_cast<WDrawableGraphic*>(list.value(0).data());
        QVERIFY(copy); // loaded, the chain stopped at the missing fill
        QCOMPARE(copy->lineThickness(), g->lineThickness());
    }

    void rectangleStaysRectangular_data()
    {
        QTest::addColumn<int>("corner");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QRect>("result");
        // Start: (10,10)-(110,60).
        QTest::newRow("top left") << 0 << QPoint(0, 5) << QRect(QPoint(0, 5), QPoint(110, 60));
        // The corner opposite the moved one stays put. Here bottom left keeps (10, 60), while the
        // top edge goes to 0 and the right edge to 150.
        QTest::newRow("top right") << 1 << QPoint(150, 0) << QRect(QPoint(10, 0), QPoint(150, 60));
        QTest::newRow("bottom left") << 2 << QPoint(5, 80) << QRect(QPoint(5, 10), QPoint(110, 80));
        QTest::newRow("bottom right") << 3 << QPoint(200, 100) << QRect(QPoint(10, 10), QPoint(200, 100));
    }
    void rectangleStaysRectangular()
    {
        QFETCH(int, corner);
        QFETCH(QPoint, to);
        QFETCH(QRect, result);
        WDrawable parent;
        auto* r = new WRectangle(&parent);
        r->setPoints(QRect(QPoint(10, 10), QPoint(110, 60)));
        QList<QPoint> pts;
        r->getPoints(pts);
        // The corners are listed as top left, top right, bottom left, bottom right, not around the
        // outline. Changing one leaves four points that form no rectangle, and setPoints has to
        // bring the two neighbouring corners into line.
        pts[corner] = to;
        r->setPoints(pts);
        QCOMPARE(QRect(r->topLeftCorner(), r->bottomRightCorner()), result);
        r->getPoints(pts);
        QCOMPARE(pts.at(1), QPoint(result.right(), result.top()));
        QCOMPARE(pts.at(2), QPoint(result.left(), result.bottom()));
    }

    void lineEnds()
    {
        WDrawable parent;
        WLine* l = new WLine(QPoint(5, 5), QPoint(50, 60), &parent);
        QVERIFY(!l->isClosed());
        // The line's bounds change with its end, from (5,5)-(50,60) to (5,5)-(80,20), but the
        // start must read back unchanged.
        l->setEndPoint(QPoint(80, 20));
        QCOMPARE(l->startPoint(), QPoint(5, 5));
        QCOMPARE(l->endPoint(), QPoint(80, 20));
    }
};

PARLANCE_TEST(tst_WDrawableGraphic)
#include "tst_WDrawableGraphic.moc"
