/*
 * Checks the frame around shapes made of points: which handles it shows, and what dragging one
 * does to the shape. The tests that drag hand the frame to the fake services and send mouse events
 * to the widget holding the page, not to a handle. The result is read from the shape's points and
 * from the undo stack kept by the services. init() has to register the buffer cache before a test
 * builds its widgets.
 */
#include "WTestRegistry.h"
#include "WTestDrawables.h"

#include "WDragPoint.h"
#include "WDrawableBufferCache.h"
#include "WDrawableGraphic.h"
#include "WDrawableWidget.h"
#include "WLine.h"
#include "WRectangle.h"
#include "WServiceRegistry.h"
#include "WVectorDecorations.h"

#include <QTest>
#include <memory>

namespace {
int visibleCount(const QVector<WDragPoint*>& handles)
{
    // Counts the handles that are shown, as a list may also hold hidden ones.
    int n = 0;
    for (WDragPoint* p : handles)
        n += p->visible() ? 1 : 0;
    return n;
}

void dragTo(QWidget* w, QPoint from, QPoint to)
{
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, from);
    // Built by hand to state that the left button is held during the move. sendEvent() delivers it
    // at once, so it is handled before the release.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(w->mapToGlobal(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(w, &move);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, to);
}
} // namespace

// The frame of vector shapes: round handles on the points, a point dragged
// alone as one undo step, closing a shape by dropping its last point on
// its first.
class tst_WVectorDecorations : public QObject
{
    Q_OBJECT
    std::unique_ptr<WFakeServices> m_services;
    std::unique_ptr<WDrawableBufferCache> m_cache;
private slots:
    void init()
    {
        m_services = std::make_unique<WFakeServices>();
        m_services->useUndoStack = true;
        m_services->mode = 0;
        m_cache = std::make_unique<WDrawableBufferCache>();
        WServiceRegistry::provide<WDrawableBufferCache>(m_cache.get());
    }
    void cleanup()
    {
        // The registry was given a plain pointer, so the cache is withdrawn before it is
        // destroyed.
        WServiceRegistry::withdraw<WDrawableBufferCache>(m_cache.get());
        m_cache.reset();
        m_services.reset();
    }

    void handlesPerShape()
    {
        WDrawableWidget w;
        w.resize(400, 400);
        auto* page = new WDrawable(&w);
        page->setGeometry(0, 0, 400, 400);
        auto* poly = new WDrawableGraphic(page);
        poly->setPoints({{50, 50}, {150, 60}, {200, 150}, {120, 220}, {60, 180}});
        auto* polyFrame = static_cast<WVectorDecorations*>(poly->decorate());
        QCOMPARE(visibleCount(polyFrame->pointHandles()), 5);
        QCOMPARE(visibleCount(polyFrame->controls()), 8);
        QCOMPARE(polyFrame->pointHandles().first()->mode(), 1);

        auto* line = new WLine(QPoint(10, 300), QPoint(200, 320), page);
        auto* lineFrame = static_cast<WVectorDecorations*>(line->decorate());
        QCOMPARE(visibleCount(lineFrame->pointHandles()), 2);
        // A line is shaped by its two ends alone, so it has no controls at all; a rectangle is the
        // reverse, with 8 controls and no visible point handles.
        QVERIFY(lineFrame->controls().isEmpty());

        auto* rect = new WRectangle(page);
        rect->setPoints(QRect(250, 250, 100, 80));
        auto* rectFrame = static_cast<WVectorDecorations*>(rect->decorate());
        QCOMPARE(visibleCount(rectFrame->pointHandles()), 0);
        QCOMPARE(visibleCount(rectFrame->controls()), 8);
        // The frame sits around the points, not the shape's wider geometry.
        QCOMPARE(rectFrame->geometry(), QRect(QPoint(238, 238), QPoint(361, 341)));
    }

    void draggingOnePointMovesItAlone()
    {
        WDrawableWidget w;
        w.resize(400, 400);
        auto* page = new WDrawable(&w);
        page->setGeometry(0, 0, 400, 400);
        auto* line = new WLine(QPoint(50, 50), QPoint(250, 100), page);
        m_services->frame = line->decorate();
        // The press lands exactly on the end point, where its handle sits. The start point must
        // not move at all, while the end point may be up to 2 pixels off.
        dragTo(&w, QPoint(250, 100), QPoint(300, 200));
        QCOMPARE(line->startPoint(), QPoint(50, 50));
        QVERIFY((line->endPoint() - QPoint(300, 200)).manhattanLength() <= 2);
        // Press, move and release together leave a single entry, so one undo takes the whole drag
        // back.
        QCOMPARE(m_services->undoStack.count(), 1);
        m_services->undoStack.undo();
        QVERIFY((line->endPoint() - QPoint(250, 100)).manhattanLength() <= 2);
    }

    void droppingTheLastPointOnTheFirstClosesTheShape()
    {
        WDrawableWidget w;
        w.resize(400, 400);
        auto* page = new WDrawable(&w);
        page->setGeometry(0, 0, 400, 400);
        auto* poly = new WDrawableGraphic(page);
        poly->setPoints({{50, 50}, {150, 60}, {200, 150}, {120, 220}, {60, 180}});
        m_services->frame = poly->decorate();
        // The drop is 1 pixel across and 2 down from the first point at (50, 50), so being close
        // is enough to close the shape.
        dragTo(&w, QPoint(60, 180), QPoint(51, 52));
        QVERIFY(poly->isClosed());
        // The dropped point merges into the first one, leaving 4 of the 5.
        QCOMPARE(poly->normalisedPoints().size(), 4);
        QCOMPARE(m_services->undoStack.count(), 1);
        // This one step has to restore both the open state and the fifth point.
        m_services->undoStack.undo();
        QVERIFY(!poly->isClosed());
        QCOMPARE(poly->normalisedPoints().size(), 5);
    }
};

PARLANCE_TEST(tst_WVectorDecorations)
#include "tst_WVectorDecorations.moc"
