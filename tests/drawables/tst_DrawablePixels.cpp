#include "WTestRegistry.h"
#include "WTestDrawables.h"

#include "WAbstractStackable.h"
#include "WDesktop.h"
#include "WDrawableBufferCache.h"
#include "WDrawableGraphic.h"
#include "WDrawableStack.h"
#include "WDrawableWidget.h"
#include "WEllipse.h"
#include "WLine.h"
#include "WPage.h"
#include "WRectangle.h"
#include "WServiceRegistry.h"

#include <QPainter>
#include <QTest>
#include <memory>

namespace {
// Stand-ins for a grid and a tray: stackables that draw cells.
class WPixelGrid : public WAbstractStackable
{
public:
    explicit WPixelGrid(QObject* parent = nullptr) : WAbstractStackable(parent) { setAllowStacking(); }
    void drawContents(QPainter& p) override
    {
        const QSize s = contentsSize();
        p.fillRect(QRect(QPoint(0, 0), s), QColor(240, 240, 255));
        p.setPen(QPen(Qt::darkBlue, 1));
        for (int c = 0; c <= 3; ++c)
            p.drawLine(c * (s.width() - 1) / 3, 0, c * (s.width() - 1) / 3, s.height() - 1);
        for (int r = 0; r <= 2; ++r)
            p.drawLine(0, r * (s.height() - 1) / 2, s.width() - 1, r * (s.height() - 1) / 2);
    }
};
class WPixelTray : public WAbstractStackable
{
public:
    explicit WPixelTray(QObject* parent = nullptr) : WAbstractStackable(parent) { setAllowStacking(); }
    void drawContents(QPainter& p) override
    {
        const QSize s = contentsSize();
        p.fillRect(QRect(QPoint(0, 0), s), QColor(255, 245, 220));
        p.setBrush(QColor(200, 120, 40));
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 4; ++i)
            p.drawRoundedRect(QRectF(4 + i * (s.width() - 8) / 4.0, 6, (s.width() - 8) / 4.0 - 4, s.height() - 12), 3,
                              3);
    }
};

QImage render(WDrawableWidget& w)
{
    return w.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// The managers' caret, painted as the cursor manager paints it: one solid
// rectangle with the painter the widget hands over, after the drawables.
class WCaretServices : public WFakeServices
{
public:
    void drawCursorBuffer(QPainter& painter, WDrawableWidget*) override { painter.fillRect(caret, colour); }
    QRect caret;
    QColor colour = QColor(20, 180, 60);
};

// The pixels of a region of the image that are not of one colour.
int pixelsNotOf(const QImage& image, const QRegion& region, const QColor& colour)
{
    int n = 0;
    for (const QRect& rect : region)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                n += image.pixelColor(x, y).rgb() != colour.rgb();
    return n;
}
// A box holding many boxes in rows, each overlapping the next by a few
// pixels in a colour one can see through (so their order shows), two of
// every three hidden; `aside` holds a few shown boxes of its own.
struct ManyBoxes
{
    WTestBox* holder = nullptr;
    WTestBox* aside = nullptr;
    QList<WTestBox*> boxes;
    QList<WTestBox*> asideBoxes;
};

ManyBoxes manyBoxes(WDrawableWidget& w)
{
    ManyBoxes scene;
    scene.holder = new WTestBox(&w, QColor(250, 250, 235));
    scene.holder->setGeometry(QRect(4, 4, 172, 112));
    for (int i = 0; i < 80; ++i) {
        auto* box = new WTestBox(scene.holder, QColor::fromHsv((i * 37) % 360, 200, 220, 160));
        box->setGeometry(QRect(4 + (i % 10) * 16, 4 + (i / 10) * 13, 21, 15));
        box->setVisible(i % 3 == 0);
        scene.boxes.append(box);
    }
    scene.aside = new WTestBox(&w, QColor(235, 245, 250));
    scene.aside->setGeometry(QRect(4, 120, 172, 36));
    for (int i = 0; i < 4; ++i) {
        auto* box = new WTestBox(scene.aside, QColor::fromHsv(60 * i, 255, 200, 200));
        box->setGeometry(QRect(6 + 40 * i, 4, 30, 20));
        scene.asideBoxes.append(box);
    }
    return scene;
}
} // namespace

// Scenes drawn offscreen and compared with small reference images (written
// once with PARLANCE_WRITE_REFERENCES=1 and checked by eye). A tolerance
// covers antialiased edges.
class tst_DrawablePixels : public QObject
{
    Q_OBJECT
    std::unique_ptr<WDrawableBufferCache> m_cache;
    std::unique_ptr<WFakeServices> m_services;
private slots:
    void init()
    {
        m_cache = std::make_unique<WDrawableBufferCache>();
        WServiceRegistry::provide<WDrawableBufferCache>(m_cache.get());
        m_services = std::make_unique<WFakeServices>();
    }
    void cleanup()
    {
        m_services.reset();
        WServiceRegistry::withdraw<WDrawableBufferCache>(m_cache.get());
        m_cache.reset();
    }

    void desktopWithPages()
    {
        WDrawableWidget w;
        w.resize(150, 100);
        auto* d = new WDesktop(3, WDesktop::PrintLayout, QSize(60, 80), Qt::white, QColor(90, 90, 100),
                               QRect(QPoint(5, 5), QPoint(5, 5)), &w);
        d->setPagesToDisplay(2);
        d->setOrientation(Qt::Horizontal);
        d->setFirstPage(1);
        d->setGeometry(QRect(QPoint(0, 0), d->contentsSize()));
        QCOMPARE(d->contentsSize(), QSize(150, 100));
        // Something on the second page shown.
        auto* mark = new WRectangle(d->page(2));
        mark->setPoints(QRect(10, 10, 40, 20));
        mark->setLineThickness(1);
        mark->setFillColor(QColor(30, 140, 60));
        QString message;
        QVERIFY2(WTestImages::matchesReference(render(w), "desktop-pages", 40, 30, &message), qPrintable(message));
    }

    void stackHoldingAGridAndATray()
    {
        WDrawableWidget w;
        w.resize(120, 60);
        auto* stack = new WDrawableStack(&w);
        stack->setGeometry(10, 10, 100, 40);
        auto* grid = new WPixelGrid;
        auto* tray = new WPixelTray;
        stack->addDrawable(grid);
        stack->addDrawable(tray);
        QCOMPARE(stack->currentDrawable(), tray);
        QString message;
        QVERIFY2(WTestImages::matchesReference(render(w), "stack-tray", 40, 30, &message), qPrintable(message));
        stack->setCurrentDrawable(grid);
        QVERIFY2(WTestImages::matchesReference(render(w), "stack-grid", 40, 30, &message), qPrintable(message));
    }

    void vectorShapes()
    {
        WDrawableWidget w;
        w.resize(120, 80);
        auto* page = new WPage(QSize(120, 80), Qt::white, QRect(), &w);
        page->setScaleMode(WDrawable::ScaleNone);
        page->setGeometry(0, 0, 120, 80);
        auto* r = new WRectangle(page);
        r->setLineThickness(2);
        r->setPoints(QRect(6, 6, 40, 30));
        r->setCornerRadius(8);
        r->setFillColor(QColor(250, 200, 60));
        auto* e = new WEllipse(page);
        e->setLineThickness(2);
        e->setLineColor(Qt::darkRed);
        e->setEllipse(QPoint(85, 25), 25, 15);
        auto* l = new WLine(QPoint(8, 62), QPoint(30, 72), page); // arrowhead half the length, at most 60
        l->setLineThickness(2);
        l->setLineColor(Qt::blue);
        l->setEndArrowHeadStyle(WDrawableGraphic::Closed);
        auto* tri = new WDrawableGraphic(page);
        tri->setPoints({QPoint(50, 50), QPoint(60, 40), QPoint(70, 50)});
        tri->setLineThickness(1);
        tri->setClosed(true);
        QString message;
        QVERIFY2(WTestImages::matchesReference(render(w), "vector-shapes", 48, 40, &message), qPrintable(message));
    }

    // Each drawable is drawn with its own clip; the caret comes after them
    // and must show whole wherever the last of them stood.
    void theCaretShowsWholeAfterTheDrawables_data()
    {
        QTest::addColumn<QList<QRect>>("boxes");
        QTest::addColumn<QRect>("caret");
        // The area painted; empty for the whole widget.
        QTest::addColumn<QRect>("painted");
        const QRect caret(40, 10, 2, 20);
        QTest::newRow("nothing drawn") << QList<QRect>() << caret << QRect();
        QTest::newRow("a drawable beside it") << QList<QRect>{QRect(0, 0, 30, 50)} << caret << QRect();
        QTest::newRow("drawables on either side")
            << QList<QRect>{QRect(0, 0, 30, 50), QRect(50, 0, 30, 50)} << caret << QRect();
        QTest::newRow("a drawable across it") << QList<QRect>{QRect(41, 0, 30, 50)} << caret << QRect();
        QTest::newRow("under one drawable, another drawn after")
            << QList<QRect>{QRect(30, 0, 20, 50), QRect(60, 0, 20, 50)} << caret << QRect();
        QTest::newRow("across a drawable's top edge") << QList<QRect>{QRect(0, 20, 80, 30)} << caret << QRect();
        // A caret that moved or was shown again repaints its own area only.
        QTest::newRow("only its own area painted, a drawable across it")
            << QList<QRect>{QRect(41, 0, 30, 50)} << caret << caret.adjusted(-2, -2, 2, 2);
        QTest::newRow("only its own area painted, a drawable beside it")
            << QList<QRect>{QRect(0, 0, 39, 50)} << caret << caret.adjusted(-2, -2, 2, 2);
    }
    void theCaretShowsWholeAfterTheDrawables()
    {
        QFETCH(QList<QRect>, boxes);
        QFETCH(QRect, caret);
        QFETCH(QRect, painted);
        m_services.reset();
        auto services = std::make_unique<WCaretServices>();
        services->caret = caret;
        WDrawableWidget w;
        w.resize(100, 50);
        const QColor boxColour(200, 40, 40);
        for (const QRect& r : boxes)
            (new WTestBox(&w, boxColour))->setGeometry(r);
        QImage image = render(w);
        if (!painted.isEmpty()) {
            image.fill(Qt::white);
            w.render(&image, painted.topLeft(), QRegion(painted));
        }
        QCOMPARE(pixelsNotOf(image, caret, services->colour), 0);
        // The drawables themselves are still drawn where they were asked for.
        const QRegion asked = painted.isEmpty() ? QRegion(w.rect()) : QRegion(painted);
        for (const QRect& r : boxes)
            QCOMPARE(pixelsNotOf(image, (asked & r).subtracted(caret), boxColour), 0);
    }

    // A drawable shows only inside its own area and each of its ancestors':
    // wholly inside them, across an edge, across a corner or outside, under
    // parents and a widget that move, scale, mirror or turn what they hold,
    // painted whole or in part. The pixels are those of each drawable's
    // buffer drawn inside the region of the areas it lies in.
    void drawablesShowOnlyInsideTheirAncestors_data()
    {
        QTest::addColumn<QRect>("parent");
        QTest::addColumn<QSize>("parentContent"); // scaled to the parent's area when valid
        QTest::addColumn<qreal>("angle");
        QTest::addColumn<QSize>("widgetContent"); // the widget's zoom when valid
        QTest::addColumn<QRegion>("painted");     // empty for the whole widget
        const QRect parent(20, 10, 70, 50);
        const QRegion whole;
        const QRegion part(QRect(30, 15, 50, 30));
        const QRegion twoParts = QRegion(QRect(5, 5, 60, 20)) + QRegion(QRect(40, 35, 70, 30));
        QTest::newRow("moved") << parent << QSize() << 0.0 << QSize() << whole;
        QTest::newRow("moved, painted in part") << parent << QSize() << 0.0 << QSize() << part;
        QTest::newRow("moved, painted in two parts") << parent << QSize() << 0.0 << QSize() << twoParts;
        QTest::newRow("scaled up") << parent << QSize(45, 35) << 0.0 << QSize() << whole;
        QTest::newRow("scaled down, in two parts") << parent << QSize(95, 70) << 0.0 << QSize() << twoParts;
        QTest::newRow("mirrored") << QRect(QPoint(89, 10), QPoint(20, 59)) << QSize() << 0.0 << QSize() << whole;
        QTest::newRow("upside down and scaled")
            << QRect(QPoint(20, 59), QPoint(89, 10)) << QSize(55, 40) << 0.0 << QSize() << twoParts;
        QTest::newRow("zoomed by a fraction") << parent << QSize() << 0.0 << QSize(83, 61) << whole;
        QTest::newRow("zoomed and scaled, in two parts") << parent << QSize(47, 33) << 0.0 << QSize(97, 67) << twoParts;
        QTest::newRow("turned") << parent << QSize() << 25.0 << QSize() << whole;
        QTest::newRow("turned and scaled, in two parts") << parent << QSize(60, 45) << 40.0 << QSize() << twoParts;
    }
    void drawablesShowOnlyInsideTheirAncestors()
    {
        QFETCH(QRect, parent);
        QFETCH(QSize, parentContent);
        QFETCH(qreal, angle);
        QFETCH(QSize, widgetContent);
        QFETCH(QRegion, painted);
        WDrawableWidget w;
        w.resize(120, 80);
        if (widgetContent.isValid()) {
            w.setContentsSize(widgetContent);
            w.setScaleMode(WDrawable::ScaleFull);
        }
        auto* outer = new WTestBox(&w, QColor(230, 230, 120), parentContent);
        outer->setGeometry(parent);
        if (parentContent.isValid())
            outer->setScaleMode(WDrawable::ScaleFull);
        if (angle != 0)
            outer->setAngle(angle);
        // In the parent's content coordinates.
        const QSize c = parentContent.isValid() ? parentContent : parent.normalized().size();
        const QList<QPair<QRect, QColor>> children{
            {QRect(4, 4, c.width() / 3, c.height() / 3), QColor(200, 40, 40)},                  // inside
            {QRect(c.width() - 12, 6, 30, c.height() / 2), QColor(40, 160, 40)},                // across the right edge
            {QRect(-9, c.height() - 8, 25, 20), QColor(40, 40, 200)},                           // across a corner
            {QRect(c.width() + 3, c.height() + 3, 10, 10), QColor(160, 40, 160)},               // outside
            {QRect(c.width() / 2 - 1, c.height() / 2 + 1, c.width() / 3, 7), QColor(0, 0, 0, 110)}, // half see-through
        };
        QList<WDrawable*> order{outer};
        for (const auto& [r, colour] : children) {
            auto* child = new WTestBox(outer, colour);
            child->setGeometry(r);
            order.append(child);
        }
        // A grandchild reaching out of the child across the edge, and out of
        // the parent too.
        auto* grandchild = new WTestBox(order.at(2), QColor(240, 140, 20));
        grandchild->setGeometry(QRect(-6, 5, 26, 40));
        order.insert(3, grandchild);

        const QColor background = w.palette().color(w.backgroundRole());
        QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        const QRegion area = painted.isEmpty() ? QRegion(w.rect()) : painted;
        w.render(&image, area.boundingRect().topLeft(), area);
        // Every buffer is made now: each drawn inside its areas' region.
        QImage expected(w.size(), QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::white);
        {
            QPainter p(&expected);
            p.setClipRegion(area);
            p.fillRect(w.rect(), background);
            for (WDrawable* d : order) {
                const QPixmap buffer = d->bufferPixmap();
                if (buffer.isNull())
                    continue;
                p.setClipRegion(d->unifiedClipRegion() & area);
                p.drawPixmap(d->widgetBounds(), buffer);
            }
        }
        QCOMPARE(WTestImages::differingPixels(image, expected, 0), 0);
        // The drawables do show: the comparison is not of empty scenes.
        QImage empty(w.size(), QImage::Format_ARGB32_Premultiplied);
        empty.fill(Qt::white);
        {
            QPainter p(&empty);
            p.setClipRegion(area);
            p.fillRect(w.rect(), background);
        }
        QVERIFY(WTestImages::differingPixels(image, empty, 0) > 200);
    }
    // A paint visits only the children shown of a drawable whose children
    // are mostly hidden, from a list it keeps: after any change of them the
    // window shows what a window never painted before shows.
    void aDrawableOfManyChildrenShowsThemAsTheyAreAfterEachChange_data()
    {
        QTest::addColumn<int>("change");
        QTest::newRow("a hidden one shown") << 0;
        QTest::newRow("a shown one hidden") << 1;
        QTest::newRow("one added") << 2;
        QTest::newRow("a shown one deleted") << 3;
        QTest::newRow("shown ones moved in from another drawable") << 4;
        QTest::newRow("a shown one brought to the front") << 5;
        QTest::newRow("a shown one sent to the back") << 6;
        QTest::newRow("a shown one given to another drawable") << 7;
        QTest::newRow("one made again from a hidden one") << 8;
        QTest::newRow("one shown and another hidden") << 9;
        QTest::newRow("a shown one restacked behind the others") << 10;
    }
    void aDrawableOfManyChildrenShowsThemAsTheyAreAfterEachChange()
    {
        QFETCH(int, change);
        const auto apply = [change](ManyBoxes& scene) {
            QList<WTestBox*>& b = scene.boxes;
            switch (change) {
            case 0: b.at(5)->setVisible(true); break;
            case 1: b.at(9)->setVisible(false); break;
            case 2: {
                auto* box = new WTestBox(scene.holder, QColor(20, 20, 20, 150));
                box->setGeometry(QRect(40, 30, 30, 30));
                break;
            }
            case 3: delete b.at(12); break;
            case 4:
                WDrawable::moveChildren({scene.asideBoxes.at(1), scene.asideBoxes.at(2)}, scene.holder, b.at(21),
                                        nullptr);
                break;
            case 5: b.at(3)->bringToFront(); break;
            case 6: b.at(12)->sendToBack(); break;
            case 7: b.at(15)->reparent(scene.aside); break;
            case 8: b.at(4)->assignFrom(b.at(6)); break;
            case 9:
                b.at(10)->setVisible(true);
                b.at(27)->setVisible(false);
                break;
            case 10: QVERIFY(WDrawable::restackChildren({b.at(12)}, nullptr, b.at(0))); break;
            }
        };
        WDrawableWidget w;
        w.resize(180, 160);
        ManyBoxes scene = manyBoxes(w);
        const QImage before = render(w);
        w.setBufferProtected(false);
        // Painted twice, the second time from the list kept.
        QCOMPARE(WTestImages::differingPixels(render(w), before, 0), 0);
        apply(scene);
        const QImage after = render(w);

        WDrawableWidget fresh;
        fresh.resize(180, 160);
        ManyBoxes same = manyBoxes(fresh);
        apply(same);
        const QImage expected = render(fresh);
        QCOMPARE(WTestImages::differingPixels(after, expected, 0), 0);
        // The change shows: the comparison is not of two unchanged scenes.
        QVERIFY(WTestImages::differingPixels(after, before, 0) > 0);
    }
};

PARLANCE_TEST(tst_DrawablePixels)
#include "tst_DrawablePixels.moc"
