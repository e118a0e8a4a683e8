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
};

PARLANCE_TEST(tst_DrawablePixels)
#include "tst_DrawablePixels.moc"
