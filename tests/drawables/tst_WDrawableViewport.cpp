/*
 * Drives a scroll bar drawable and the viewport that combines two such bars, a corner and a
 * container, and compares values and places with exact numbers. The bar tests call the step slots,
 * clicked and dragged directly, so they need no window; a press, its drags and its release are
 * separate calls made in that order. The viewport tests build a ViewportScene, scroll it and read
 * the layout back. The buffer cache is provided before a test makes its drawables and withdrawn
 * after they are gone.
 */
#include "WTestRegistry.h"
#include "WTestDrawables.h"

#include "WDrawableBufferCache.h"
#include "WDrawableViewport.h"
#include "WDrawableWidget.h"
#include "WScrollBar.h"
#include "WServiceRegistry.h"
#include "WSolidColor.h"

#include <QApplication>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <memory>

namespace {
// A viewport of the given size showing a box of the given content, seen
// through a view of viewSize (the content's own size when empty), laid
// out twice so that the scale has followed the container.
struct ViewportScene {
    WDrawableViewport viewport;
    WTestBox* box;
    ViewportScene(QSize outer, QSize content, QSize viewSize)
    {
        viewport.setGeometry(QRect(QPoint(0, 0), outer));
        box = new WTestBox(nullptr, Qt::green, content);
        viewport.setScrolledDrawable(box);
        // A default QSize is -1 by -1 and so invalid, which leaves the viewport size unset.
        // QSize(0, 0) is valid and would be passed on.
        if (viewSize.isValid())
            viewport.setViewportSize(viewSize);
        // Bars that appear shrink the container, and the scale depends on the container. With
        // 200x100 outside, a 100x100 view and 400x400 content the container ends as 184x84, so the
        // scale has to follow from 1 to 0.84.
        viewport.positionChildDrawable();
    }
};

// Writes a place as one string, so that a data row can hold it. A hidden drawable gives a dash
// whatever geometry it still has, so one comparison checks both visibility and place.
QString placeOf(const WDrawable* d)
{
    if (!d->visible())
        return QStringLiteral("-");
    const QRect g = d->geometry();
    return QStringLiteral("%1,%2 %3x%4").arg(g.left()).arg(g.top()).arg(g.width()).arg(g.height());
}
} // namespace

// The scroll bar drawable's steps, clicks, repeat and drag, and the
// viewport's layout of bars, corner and scrolled drawable.
class tst_WDrawableViewport : public QObject
{
    Q_OBJECT
    std::unique_ptr<WDrawableBufferCache> m_cache;
private slots:
    void init()
    {
        m_cache = std::make_unique<WDrawableBufferCache>();
        WServiceRegistry::provide<WDrawableBufferCache>(m_cache.get());
    }
    void cleanup()
    {
        // The registry was given a bare pointer, so it has to let go of the cache before the cache
        // is destroyed.
        WServiceRegistry::withdraw<WDrawableBufferCache>(m_cache.get());
        m_cache.reset();
    }

    // A line step is a tenth and a page step nine tenths of the page size, and the fraction is
    // dropped from the step, not from the resulting value. With value 100 and page 15 the page
    // step 13.5 becomes 13, which leaves 87; cutting the result 86.5 would leave 86. With page 9
    // the line step 0.9 becomes 0, so lines cannot move the bar.
    void barSteps_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("expected");
        QTest::newRow("line down a tenth of the page") << 10 << 500 << 100 << "lineDown" << 20;
        QTest::newRow("line up a tenth, truncated") << 10 << 500 << 99 << "lineUp" << 1;
        QTest::newRow("line up stops at 0") << 5 << 500 << 100 << "lineUp" << 0;
        QTest::newRow("line down stops at the maximum") << 495 << 500 << 100 << "lineDown" << 500;
        QTest::newRow("page down nine tenths") << 0 << 500 << 100 << "pageDown" << 90;
        QTest::newRow("page up nine tenths, toward zero") << 100 << 500 << 15 << "pageUp" << 87;
        QTest::newRow("page up from the top stays") << 0 << 500 << 100 << "pageUp" << 0;
        QTest::newRow("small page steps nothing") << 7 << 500 << 9 << "lineDown" << 7;
    }
    void barSteps()
    {
        QFETCH(int, maximum);
        QFETCH(int, page);
        QFETCH(QString, step);
        QFETCH(int, expected);
        QFETCH(int, value);
        WScrollBar bar;
        bar.setMaximum(maximum);
        bar.setPageSize(page);
        bar.setValue(value);
        // Attached after the setup, or a signal from setValue could be counted along with the one
        // from the step.
        QSignalSpy changed(&bar, &WScrollBar::valueChanged);
        QVERIFY(QMetaObject::invokeMethod(&bar, step.toLatin1().constData()));
        QCOMPARE(bar.value(), expected);
        // A step announces the value even when it did not move.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toInt(), expected);
    }

    // Unlike a step, setValue is silent when the value stays the same, as 0 does on a new bar.
    // Raising the maximum does not bring back a value that a lower maximum cut off: 9 becomes 3
    // and stays 3.
    void barValueAndMaximum()
    {
        WScrollBar bar;
        QSignalSpy changed(&bar, &WScrollBar::valueChanged);
        bar.setValue(0);
        QCOMPARE(changed.count(), 0);
        // Values are stored without clamping ...
        bar.setValue(9);
        QCOMPARE(bar.value(), 9);
        QCOMPARE(changed.count(), 1);
        // ... until the maximum falls below them.
        bar.setMaximum(3);
        QCOMPARE(bar.value(), 3);
        QCOMPARE(changed.count(), 2);
        bar.setMaximum(10);
        QCOMPARE(bar.value(), 3);
        QCOMPARE(changed.count(), 2);
    }

    // The contents take the style's slider thickness on the short side and derive the long side
    // from the shape of the geometry. A bar of 16x160 has the ratio 0.1, so a thickness of 16
    // would give 16 / 0.1 = 160. The expected sizes use t, so they hold for whatever thickness the
    // style reports.
    void orientationSetsScaleMode()
    {
        WScrollBar bar;
        QCOMPARE(bar.scaleMode(), WDrawable::ScaleHeight);
        bar.setOrientation(Qt::Vertical);
        QCOMPARE(bar.scaleMode(), WDrawable::ScaleWidth);
        bar.setGeometry(0, 0, 16, 160);
        const int t = QApplication::style()->pixelMetric(QStyle::PM_SliderThickness);
        QCOMPARE(bar.contentsSize(), QSize(t, int(t / 0.1)));
        bar.setOrientation(Qt::Horizontal);
        bar.setGeometry(0, 0, 160, 16);
        QCOMPARE(bar.contentsSize(), QSize(int(10.0 * t), t));
    }

    // Pressing an arrow or the track steps at once and starts the repeat;
    // the release (no button) stops it.
    void barClicks_data()
    {
        QTest::addColumn<int>("control");
        QTest::addColumn<int>("expected");
        // From 50 with a page of 100, a line moves by 10 to 40 or 60. A page moves by 90, forward
        // to 140 and backward to -40, which stops at 0.
        QTest::newRow("left arrow") << int(QStyle::SC_ScrollBarSubLine) << 40;
        QTest::newRow("right arrow") << int(QStyle::SC_ScrollBarAddLine) << 60;
        QTest::newRow("track before the slider") << int(QStyle::SC_ScrollBarSubPage) << 0;
        QTest::newRow("track after the slider") << int(QStyle::SC_ScrollBarAddPage) << 140;
    }
    void barClicks()
    {
        QFETCH(int, expected);
        QFETCH(int, control);
        WScrollBar bar;
        bar.setGeometry(0, 0, 300, 16);
        bar.setMaximum(400);
        bar.setPageSize(100);
        bar.setValue(50);
        // Find a point of the wanted part by asking the bar itself.
        const QSize cs = bar.contentsSize();
        QPoint hit(-1, -1);
        // The style decides where arrows, track and slider lie, so the loop walks along the middle
        // and stops at the first matching pixel. Points are in contents coordinates, not in those
        // of the geometry.
        for (int x = 0; x < cs.width() && hit.x() < 0; ++x) {
            if (int(bar.hitTest(QPoint(x, cs.height() / 2))) == control)
                hit = QPoint(x, cs.height() / 2);
        }
        QVERIFY2(hit.x() >= 0, "the style shows that part");
        QVERIFY(bar.clicked(hit, Qt::LeftButton, WDrawable::NoModifier));
        QCOMPARE(bar.value(), expected);
        QCOMPARE(bar.pressedControl(), control);
        QVERIFY(bar.repeating());
        // This is the delay before the first repeat; barRepeatsWhilePointerStays sees it shorten
        // to 100 once the repeating has begun.
        QCOMPARE(bar.repeatInterval(), 500);
        QVERIFY(bar.clicked(hit, Qt::NoButton, WDrawable::NoModifier));
        QCOMPARE(bar.pressedControl(), 0);
        QVERIFY(!bar.repeating());
    }

    // The press itself makes the first step, so entry 0 of the spy holds 10 and the timer's steps
    // follow as entries 1 and 2 with 20 and 30.
    void barRepeatsWhilePointerStays()
    {
        WScrollBar bar;
        bar.setGeometry(0, 0, 300, 16);
        bar.setMaximum(400);
        bar.setPageSize(100);
        const QSize cs = bar.contentsSize();
        const QPoint right(cs.width() - 2, cs.height() / 2);
        QCOMPARE(bar.hitTest(right), QStyle::SC_ScrollBarAddLine);
        // Every step is recorded: a loaded machine may take two of them
        // between two looks at the value.
        QSignalSpy steps(&bar, &WScrollBar::valueChanged);
        bar.clicked(right, Qt::LeftButton, WDrawable::NoModifier);
        QCOMPARE(bar.value(), 10);
        QTRY_VERIFY_WITH_TIMEOUT(steps.size() >= 2, 10000);
        QCOMPARE(steps.at(1).at(0).toInt(), 20);
        QCOMPARE(bar.repeatInterval(), 100);
        QTRY_VERIFY_WITH_TIMEOUT(steps.size() >= 3, 10000);
        QCOMPARE(steps.at(2).at(0).toInt(), 30);
        // Moved off the arrow, the timer runs on but steps nothing.
        bar.dragged(QPoint(cs.width() / 2, cs.height() / 2), right, Qt::LeftButton, WDrawable::NoModifier);
        // Read after the move, because a repeat may have stepped the bar until then. The wait of
        // 350 spans three repeat intervals of 100, so a bar that still stepped would show it.
        const int held = bar.value();
        QTest::qWait(350);
        QCOMPARE(bar.value(), held);
        bar.clicked(right, Qt::NoButton, WDrawable::NoModifier);
    }

    // A drag is measured from the press point, which each call passes again, and not from the
    // previous move. If moves added up, 30 and then 60 pixels would give about three times the
    // first value instead of twice.
    void sliderDrag()
    {
        WScrollBar bar;
        bar.setGeometry(0, 0, 300, 16);
        bar.setMaximum(400);
        bar.setPageSize(100);
        const QSize cs = bar.contentsSize();
        QPoint slider(-1, -1);
        for (int x = 0; x < cs.width() && slider.x() < 0; ++x) {
            if (bar.hitTest(QPoint(x, cs.height() / 2)) == QStyle::SC_ScrollBarSlider)
                slider = QPoint(x + 2, cs.height() / 2);
        }
        QVERIFY(slider.x() >= 0);
        bar.clicked(slider, Qt::LeftButton, WDrawable::NoModifier);
        QCOMPARE(bar.pressedControl(), int(QStyle::SC_ScrollBarSlider));
        QCOMPARE(bar.value(), 0);
        // Unlike arrows and track, the slider neither steps nor starts the repeat when it is
        // pressed.
        QVERIFY(!bar.repeating());
        QSignalSpy changed(&bar, &WScrollBar::valueChanged);
        bar.dragged(slider + QPoint(30, 5), slider, Qt::LeftButton, WDrawable::NoModifier);
        QCOMPARE(changed.count(), 1);
        const int moved = bar.value();
        QVERIFY2(moved > 0 && moved < 400, qPrintable(QString::number(moved)));
        // Twice the distance from the same press is about twice the value.
        bar.dragged(slider + QPoint(60, 0), slider, Qt::LeftButton, WDrawable::NoModifier);
        // The allowance of 2 covers the rounding from pixels to values, which doubling the first
        // result doubles too.
        QVERIFY(qAbs(bar.value() - 2 * moved) <= 2);
        // Far past either end clamps.
        bar.dragged(slider + QPoint(5000, 0), slider, Qt::LeftButton, WDrawable::NoModifier);
        QCOMPARE(bar.value(), 400);
        bar.dragged(slider - QPoint(5000, 0), slider, Qt::LeftButton, WDrawable::NoModifier);
        QCOMPARE(bar.value(), 0);
    }

    // The scale is the smaller of the two ratios between container and view. In the first row
    // these are 300 / 100 = 3 and 100 / 50 = 2, so the box becomes 200x100 and starts at (300 -
    // 200) / 2 = 50.
    void layout_data()
    {
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<QSize>("content");
        QTest::addColumn<QSize>("view");
        QTest::addColumn<QString>("scrolled");
        QTest::addColumn<QString>("hBar");
        QTest::addColumn<QString>("vBar");
        QTest::addColumn<QString>("corner");
        QTest::addColumn<QString>("container");
        QTest::newRow("fits: scaled up and centred, no bars")
            << QSize(300, 100) << QSize(100, 50) << QSize() << "50,0 200x100"
            << "-" << "-" << "-" << "0,0 300x100";
        QTest::newRow("fits across: centred vertically")
            << QSize(100, 300) << QSize(100, 50) << QSize() << "0,125 100x50"
            << "-" << "-" << "-" << "0,0 100x300";
        // At scale 1 the box is 400 high in a height of 100, so a bar 16 wide takes the right edge
        // from 200 - 16 = 184. The box is centred in the rest: (184 - 100) / 2 = 42.
        QTest::newRow("tall content: vertical bar only, full height")
            << QSize(200, 100) << QSize(100, 400) << QSize(100, 100) << "42,0 100x400"
            << "-" << "184,0 16x100" << "-" << "0,0 184x100";
        QTest::newRow("wide content: horizontal bar only")
            << QSize(100, 200) << QSize(400, 100) << QSize(100, 100) << "0,42 400x100"
            << "0,184 100x16" << "-" << "-" << "0,0 100x184";
        // Both bars cut the container to 184x84. The smaller ratio is 84 / 100, so 400 becomes 336
        // each way, which is still too large for the container and keeps both bars in place.
        QTest::newRow("both: bars stop short of the corner")
            << QSize(200, 100) << QSize(400, 400) << QSize(100, 100) << "0,0 336x336"
            << "0,84 184x16" << "184,0 16x84" << "184,84 16x16" << "0,0 184x84";
    }
    void layout()
    {
        QFETCH(QSize, content);
        QFETCH(QSize, view);
        QFETCH(QString, scrolled);
        QFETCH(QString, hBar);
        QFETCH(QString, vBar);
        QFETCH(QString, corner);
        QFETCH(QString, container);
        QFETCH(QSize, outer);
        ViewportScene scene(outer, content, view);
        QCOMPARE(placeOf(scene.box), scrolled);
        QCOMPARE(placeOf(scene.viewport.hScrollBar()), hBar);
        QCOMPARE(placeOf(scene.viewport.yScrollBar()), vBar);
        QCOMPARE(placeOf(scene.viewport.corner()), corner);
        QCOMPARE(placeOf(scene.viewport.container()), container);
        QCOMPARE(scene.box->parentDrawable(), scene.viewport.container());
    }

    void scrolling()
    {
        ViewportScene scene(QSize(200, 100), QSize(100, 400), QSize(100, 100));
        WDrawableViewport& v = scene.viewport;
        QVERIFY(v.vScrollVisible());
        QVERIFY(!v.hScrollVisible());
        // The maximum is the scaled height less the visible height, 400 - 100 = 300.
        QCOMPARE(v.yScrollBar()->maximum(), 300);
        QCOMPARE(v.yScrollBar()->pageSize(), 100);
        v.setScrollY(120);
        QCOMPARE(v.scrollY(), 120);
        QCOMPARE(scene.box->top(), -120);
        // Past the maximum: raised first, then the layout brings it back.
        QSignalSpy changed(v.yScrollBar(), &WScrollBar::valueChanged);
        v.setScrollY(500);
        // The values are searched, not compared in order: the correction to 300 happens while 500
        // is still being announced, so a receiver connected later can hear 300 first.
        QList<int> seen;
        for (const QList<QVariant>& args : std::as_const(changed))
            seen << args.first().toInt();
        // Every receiver learns the value that was set, also when an
        // earlier one moved the bar back meanwhile.
        QVERIFY2(seen.contains(500), qPrintable(QString::number(seen.size())));
        QVERIFY(seen.contains(300));
        QCOMPARE(v.yScrollBar()->maximum(), 300);
        QCOMPARE(v.scrollY(), 300);
        QCOMPARE(scene.box->top(), -300);
        v.setScrollY(-7);
        QCOMPARE(v.scrollY(), 0);
        // The hidden bar does not move.
        v.setScrollX(40);
        QCOMPARE(v.scrollX(), 0);
        QCOMPARE(v.hScrollBar()->value(), 0);
    }

    void wheel_data()
    {
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("expected");
        QTest::newRow("up") << 120 << 80;
        QTest::newRow("down") << -120 << 120;
        // A turn of 0 scrolls nothing, yet wheelled must still return true for it.
        QTest::newRow("none") << 0 << 100;
    }
    void wheel()
    {
        QFETCH(int, expected);
        QFETCH(int, delta);
        ViewportScene scene(QSize(200, 100), QSize(100, 400), QSize(100, 100));
        scene.viewport.setScrollY(100);
        QVERIFY(scene.viewport.wheelable());
        // Two lines of a tenth of the page each, without a user setting.
        QVERIFY(scene.viewport.wheelled(QPoint(5, 5), Qt::NoButton, WDrawable::NoModifier, delta));
        QCOMPARE(scene.viewport.scrollY(), expected);
    }

    // The view follows a rectangle (the text cursor) that leaves it, with
    // 15 % of the view's height kept free.
    void keepInView_data()
    {
        QTest::addColumn<int>("startY");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<int>("expectedY");
        // The view is 100 high at scale 1, so the margin is 15, and from 100 a rectangle between
        // 115 and 185 moves nothing. One that ends at 200 needs 200 + 15 - 100 = 115. One that
        // starts at 105 needs 105 - 15 = 90, and one at 5 would need -10, which becomes 0.
        QTest::newRow("inside stays") << 100 << QRect(10, 150, 5, 10) << 100;
        QTest::newRow("below the margin") << 100 << QRect(10, 190, 5, 10) << 115;
        QTest::newRow("above the margin") << 100 << QRect(10, 105, 5, 10) << 90;
        QTest::newRow("near the top clamps to 0") << 100 << QRect(10, 5, 5, 10) << 0;
    }
    void keepInView()
    {
        QFETCH(QRect, rect);
        QFETCH(int, expectedY);
        QFETCH(int, startY);
        ViewportScene scene(QSize(200, 100), QSize(100, 400), QSize(100, 100));
        scene.viewport.setScrollY(startY);
        scene.viewport.keepInView(rect);
        QCOMPARE(scene.viewport.scrollY(), expectedY);
        QCOMPARE(scene.box->top(), -scene.viewport.scrollY());
    }

    // The copy must hold pointers to its own copied parts. If it still held the original's
    // container or bars, scrolling the copy would move the original, so each part is checked for
    // its new parent.
    void copyPointsAtOwnChildren()
    {
        ViewportScene scene(QSize(200, 100), QSize(100, 400), QSize(100, 100));
        scene.viewport.setScrollBarSize(12);
        scene.viewport.setBackgroundColor(Qt::yellow);
        WDrawable holder;
        scene.viewport.copyTo(&holder);
        QCOMPARE(holder.childDrawables().size(), 1);
        auto* copy = qobject_cast<WDrawableViewport*>(holder.childDrawables().first().data());
        QVERIFY(copy);
        QCOMPARE(copy->scrollBarSize(), 12);
        QCOMPARE(copy->viewportSize(), QSize(100, 100));
        QCOMPARE(copy->childDrawables().size(), 4);
        QVERIFY(copy->container() && copy->container() != scene.viewport.container());
        QCOMPARE(copy->container()->parentDrawable(), copy);
        QCOMPARE(copy->hScrollBar()->parentDrawable(), copy);
        QCOMPARE(copy->yScrollBar()->parentDrawable(), copy);
        QCOMPARE(copy->corner()->parentDrawable(), copy);
        QVERIFY(copy->scrolledDrawable() && copy->scrolledDrawable() != scene.box);
        QCOMPARE(copy->scrolledDrawable()->parentDrawable(), copy->container());
        QVERIFY(copy->scrolledDrawable()->guid() != scene.box->guid());
        // The copy's own bar scrolls the copy.
        copy->setScrollY(50);
        QCOMPARE(copy->scrolledDrawable()->top(), -50);
        QCOMPARE(scene.box->top(), 0);
    }

    // A scene in a widget, with both bars, drawn and compared.
    void pixels()
    {
        WDrawableWidget w;
        w.resize(120, 80);
        auto* v = new WDrawableViewport(&w);
        v->setGeometry(0, 0, 120, 80);
        v->setBackgroundColor(QColor(220, 220, 230));
        auto* box = new WTestBox(nullptr, QColor(40, 120, 200), QSize(300, 200));
        v->setScrolledDrawable(box);
        v->setViewportSize(QSize(100, 60));
        v->positionChildDrawable();
        // A hidden bar ignores the scroll position, so this has to follow the layout that shows
        // the bars.
        v->setScrollX(40);
        QVERIFY(v->hScrollVisible() && v->vScrollVisible());
        // grab draws the widget without showing it, and the conversion gives the comparison one
        // fixed pixel format.
        const QImage image = w.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        QString message;
        QVERIFY2(WTestImages::matchesReference(image, "viewport-bars", 40, 30, &message), qPrintable(message));
    }
};

PARLANCE_TEST(tst_WDrawableViewport)
#include "tst_WDrawableViewport.moc"
