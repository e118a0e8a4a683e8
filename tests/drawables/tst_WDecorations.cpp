/*
 * Checks the selection frame around a drawable by driving it with mouse events. A fixture builds a
 * widget with one box and its frame, a helper plays a press, three moves and a release, and the
 * tests then compare the geometry of box and frame, the undo stack and the calls recorded by the
 * fake services. The services and the buffer cache are set up before each test, and a test hands
 * the services to the fixture so that they know its frame.
 */
#include "WTestRegistry.h"
#include "WTestDrawables.h"

#include "WDecorations.h"
#include "WDragBar.h"
#include "WDragPoint.h"
#include "WDrawableBufferCache.h"
#include "WDrawableDecorations.h"
#include "WDrawableWidget.h"
#include "WServiceRegistry.h"

#include <QTest>
#include <memory>

namespace {
// The scene of most tests here: a 200 x 200 widget with a 60 x 40 box at (50, 50), so the box
// covers 50 to 109 across and 50 to 89 down. Mouse positions in the tests are worked out from
// these numbers.
struct Framed {
    WDrawableWidget widget;
    WTestBox* box;
    WDrawableDecorations* frame;
    explicit Framed(WFakeServices& services)
    {
        widget.resize(200, 200);
        box = new WTestBox(&widget, QColor(120, 170, 230));
        box->setGeometry(50, 50, 60, 40);
        box->setSelectable(true);
        // The cast is not checked, so decorate() has to return a WDrawableDecorations for this
        // box.
        frame = static_cast<WDrawableDecorations*>(box->decorate());
        services.frame = frame;
    }
};

// Moves in thirds, so that one drag makes several steps that can be merged. From (115, 95) to
// (135, 105) the moves go to (122, 98), (128, 102) and (135, 105); multiplying before dividing
// makes the last one land exactly on the end point.
void drag(QWidget* w, QPoint from, QPoint to)
{
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, from);
    for (int i = 1; i <= 3; ++i) {
        const QPoint p = from + (to - from) * i / 3;
        // A move is not caused by a button, hence NoButton, but the left one has to be listed as
        // held for it to count as a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(w, &move);
    }
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, to);
}
} // namespace

// Selection frames: handles, bars, drags turned into merged undo steps,
// rotation, minimum sizes and limits.
class tst_WDecorations : public QObject
{
    Q_OBJECT
    std::unique_ptr<WFakeServices> m_services;
    std::unique_ptr<WDrawableBufferCache> m_cache;
private slots:
    void init()
    {
        m_services = std::make_unique<WFakeServices>();
        m_services->useUndoStack = true;
        m_services->mode = 0; // object mode: drawables are moved by dragging inside them
        m_cache = std::make_unique<WDrawableBufferCache>();
        WServiceRegistry::provide<WDrawableBufferCache>(m_cache.get());
    }
    void cleanup()
    {
        // The registration is taken back while the cache still exists, so the registry does not
        // keep a pointer to a deleted object.
        WServiceRegistry::withdraw<WDrawableBufferCache>(m_cache.get());
        m_cache.reset();
        m_services.reset();
    }

    void frameSurroundsTheTarget()
    {
        Framed f(*m_services);
        QVERIFY(f.frame->selectionRelated());
        QCOMPARE(f.frame->realMargin(), 12);
        // The box's edges moved out by the margin: 50 - 12 = 38 on the left and top, 109 + 12 =
        // 121 on the right, 89 + 12 = 101 at the bottom.
        QCOMPARE(f.frame->geometry(), QRect(QPoint(38, 38), QPoint(121, 101)));
        QCOMPARE(f.frame->controls().size(), 8);
        QCOMPARE(f.frame->bars().size(), 8);
        // Handles are placed in the frame's own coordinates. The frame is 84 x 64, so the last one
        // sits at 84 - 12 = 72 and 64 - 12 = 52, and the top middle one below at (84 - 12) / 2 =
        // 36.
        QCOMPARE(f.frame->controls().at(7)->geometry(), QRect(72, 52, 12, 12));
        QCOMPARE(f.frame->controls().at(1)->geometry(), QRect(36, 0, 12, 12));
        // The frame follows the target.
        f.box->moveBy(10, 0);
        QCOMPARE(f.frame->geometry().left(), 48);
    }

    void handlesKeepScreenSizeWhenZoomed()
    {
        Framed f(*m_services);
        f.widget.setContentsSize(QSize(100, 100));
        f.widget.setScaleMode(WDrawable::ScaleFull); // 200 %
        // The margin is counted in content units: 6 of them at double scale are the usual 12
        // pixels on the screen.
        QCOMPARE(f.frame->realMargin(), 6);
    }

    void handleDrags_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QRect>("target");
        // Target (50,50) 60x40; handles 12 px outside it.
        QTest::newRow("bottom right corner") << QPoint(115, 95) << QPoint(135, 105) << QRect(50, 50, 80, 50);
        QTest::newRow("top left corner") << QPoint(44, 44) << QPoint(34, 24) << QRect(40, 30, 70, 60);
        QTest::newRow("right edge") << QPoint(115, 70) << QPoint(95, 70) << QRect(50, 50, 40, 40);
        QTest::newRow("top edge") << QPoint(80, 44) << QPoint(80, 54) << QRect(50, 60, 60, 30);
        // At y = 60 the pointer is below the corner handle, which ends at 49, and above the middle
        // one, which starts at 64, so it takes hold of the bar between them.
        QTest::newRow("move by a bar") << QPoint(44, 60) << QPoint(64, 80) << QRect(70, 70, 60, 40);
        QTest::newRow("move inside the target") << QPoint(80, 70) << QPoint(70, 65) << QRect(40, 45, 60, 40);
    }
    void handleDrags()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QRect, target);
        Framed f(*m_services);
        drag(&f.widget, from, to);
        QCOMPARE(f.box->geometry(), target);
        // One drag, one undo step: the steps merged.
        QCOMPARE(m_services->undoStack.count(), 1);
        // A grabbed handle or bar opens one undo macro for the gesture.
        QCOMPARE(m_services->calls, QStringList({"macroBegin", "macroEnd"}));
        // One undo must bring back the box, and the frame has to follow it without being told.
        m_services->undoStack.undo();
        QCOMPARE(f.box->geometry(), QRect(50, 50, 60, 40));
        QCOMPARE(f.frame->geometry(), QRect(QPoint(38, 38), QPoint(121, 101)));
    }

    void leftEdgePastTheRightGivesZeroWidth()
    {
        Framed f(*m_services);
        // The edge is pulled 106 to the right across a box only 60 wide; the width stops at 0 and
        // does not turn negative.
        drag(&f.widget, QPoint(44, 70), QPoint(150, 70));
        QCOMPARE(f.box->width(), 0);
    }

    void minimumSizeStopsTheEdge()
    {
        struct Enforcing : WFakeServices {
            bool enforceDrawableMinimumSizes() const override { return true; }
        };
        // The fixture's services go before the enforcing ones are made, and those go before new
        // ones are put back, so two sets are never alive together.
        m_services.reset();
        auto enforcing = std::make_unique<Enforcing>();
        Framed f(*enforcing);
        // The frame's right edge stays at 121, so the left one stops at 121 - 60 = 61. Both edges
        // count, which makes the width 61.
        drag(&f.widget, QPoint(44, 70), QPoint(150, 70));
        // left = right - 5 x realMargin, in the frame's rectangle
        QCOMPARE(f.frame->geometry().width(), 5 * 12 + 1);
        enforcing.reset();
        m_services = std::make_unique<WFakeServices>();
    }

    void dragOutOfTheParentSnapsBack()
    {
        Framed f(*m_services);
        f.widget.setContentsSize(QSize(200, 200));
        // The target would end far outside the 200 wide content. The whole move is dropped; the
        // box is not left at the border.
        drag(&f.widget, QPoint(80, 70), QPoint(80 + 400, 70));
        QCOMPARE(f.box->geometry(), QRect(50, 50, 60, 40));
    }

    void rotation()
    {
        Framed f(*m_services);
        f.frame->setRotateMode(true);
        QVERIFY(!f.frame->controls().at(1)->visible());
        QCOMPARE(f.frame->controls().at(0)->color(), QColor(0, 255, 0, 190));
        QVERIFY(!f.frame->bars().at(1)->visible() && f.frame->bars().at(0)->visible());
        // Drag the bottom-right corner a quarter turn round the centre (80, 70).
        drag(&f.widget, QPoint(115, 95), QPoint(55, 105));
        // Seen from the centre the pointer goes from (35, 25) to (-25, 35), which is exactly 90
        // degrees. The wide range leaves room for the angle the frame makes of it.
        QVERIFY(f.box->angle() > 45 && f.box->angle() < 135);
        QVERIFY(!f.frame->rotateMode()); // ended without Ctrl held
        QCOMPARE(m_services->undoStack.count(), 1);
    }

    void snapping_data()
    {
        // The rows mark the reach of snapping: 0.9 off a quarter turn still snaps, a full degree
        // off does not, and 359.5 is not drawn up to the full circle.
        QTest::addColumn<double>("angle");
        QTest::addColumn<double>("snapped");
        QTest::newRow("90.6") << 90.6 << 90.0;
        QTest::newRow("0.9") << 0.9 << 0.0;
        QTest::newRow("269.2") << 269.2 << 270.0;
        QTest::newRow("359.5 not snapped") << 359.5 << 359.5;
        QTest::newRow("91 not snapped") << 91.0 << 91.0;
    }
    void snapping()
    {
        QFETCH(double, angle);
        QFETCH(double, snapped);
        QCOMPARE(WDecorations::snapAngle(angle), snapped);
    }

    void notResizableShowsNoHandlesButCursorChanges()
    {
        WDrawableWidget w;
        w.resize(200, 200);
        auto* box = new WTestBox(&w);
        box->setGeometry(50, 50, 60, 40);
        // Built directly with 0 as its last argument instead of through decorate(), so it has to
        // be locked to the box by hand before its position means anything.
        auto* frame = new WDrawableDecorations(&w, box, 0);
        frame->lockToDrawable();
        for (WDragPoint* p : frame->controls())
            QVERIFY(!p->visible());
        // (40, 40) lies in the top left corner area, which starts at (38, 38), and (44, 55)
        // further down on the left bar. The areas react although their handles are hidden.
        QVERIFY(frame->updateCursor(QPoint(40, 40)));
        QCOMPARE(w.cursor().shape(), Qt::SizeFDiagCursor);
        QVERIFY(frame->updateCursor(QPoint(44, 55)));
        QCOMPARE(w.cursor().shape(), Qt::SizeAllCursor);
    }

    void drawnAboveTheContent()
    {
        Framed f(*m_services);
        // Smaller than the fixture's widget but still large enough for the frame, which ends at
        // (121, 101).
        f.widget.resize(160, 140);
        const QImage img = f.widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        QString message;
        QVERIFY2(WTestImages::matchesReference(img, "decorations", 48, 40, &message), qPrintable(message));
    }
};

PARLANCE_TEST(tst_WDecorations)
#include "tst_WDecorations.moc"
