/*
 * Tests the small overlays drawn over a board: the switch-scan highlight, the scan order label,
 * the command box hotspot, the link anchor and the home marker. Fake managers and a fake command
 * box supply the state these drawables ask for, so a test sets a field, lets the drawable paint
 * and compares pixels or geometry with what that state should give. Most painting goes straight
 * into an image through drawContents; the highlight's picture test grabs a real widget instead.
 * The buffer cache and the fake managers are made anew around every test, and whatever is put in
 * the service registry is withdrawn before it is destroyed.
 */
#include "WTestRegistry.h"
#include "WTestDrawables.h"

#include "WCellLinkAnchor.h"
#include "WCommandBoxHotspot.h"
#include "WDrawableBufferCache.h"
#include "WDrawableWidget.h"
#include "WHomeGridIndicator.h"
#include "WIconProvider.h"
#include "WPage.h"
#include "WScanOrderIndicator.h"
#include "WServiceRegistry.h"
#include "WSwitchScanHighlight.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {
// A stand-in command box: whether it holds more than a send command, and
// the signal of a change.
class WFakeCommandBox : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool hasOtherCommands MEMBER other)
    Q_PROPERTY(bool hasGotoCommand MEMBER link)
public:
    // Exposed as the hasOtherCommands property. This type is a plain QObject, so the property and
    // signal names are what the hotspot and the anchor have to go by; renaming one cuts the
    // connection without a compile error here.
    bool other = false;
    bool link = false;
signals:
    void commandsModified();
};

// Managers that know an environment colour, a scan order and the
// accessibility mode.
class WScanServices : public WFakeServices
{
public:
    QColor scanIndicatorColor(const QObject*) const override { return environmentColour; }
    // A cell with no entry in orders gives -1, which the label tests use as "no scanner". The
    // changed flag is optional, hence the null check, and it is set independently of whether the
    // cell has an order.
    int scanOrderOf(const WDrawable* cell, bool* changed) const override
    {
        if (changed)
            *changed = changedCell == cell;
        return orders.value(cell, -1);
    }
    int accessibilityMode() const override { return mode; }
    QColor environmentColour;
    QHash<const WDrawable*, int> orders;
    const WDrawable* changedCell = nullptr;
    // Starts at 1, with which a highlight stays; 0 is the value that ends it in
    // switchAccessOffEndsTheHighlight.
    int mode = 1;
};

// Paints in contents coordinates without scaling, on a transparent ground, so a pixel the drawable
// leaves alone reads alpha 0. Set a geometry on label-like drawables first: a contents size of
// (-1, -1) would give a null image with nothing to paint on.
QImage paintedIndicator(WDrawable& d)
{
    QImage image(d.contentsSize(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    d.drawContents(p);
    p.end();
    return image;
}

// Pixels close to the colour (antialiased text is not exact).
int pixelsNear(const QImage& image, QColor colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Each channel may be off by at most 39: against white, 216 counts and 215 does not.
            // The alpha test matters for black, because an unpainted transparent pixel has red,
            // green and blue 0 and would otherwise be counted.
            n += qAbs(c.red() - colour.red()) < 40 && qAbs(c.green() - colour.green()) < 40
                 && qAbs(c.blue() - colour.blue()) < 40 && c.alpha() > 200;
        }
    return n;
}
} // namespace

// The switch-scan highlight, the scan order label and the home marker.
class tst_Indicators : public QObject
{
    Q_OBJECT
    std::unique_ptr<WDrawableBufferCache> m_cache;
    std::unique_ptr<WScanServices> m_services;
private slots:
    // Qt Test runs init and cleanup around every data row too, so colours, orders and buffers set
    // for one row do not reach the next.
    void init()
    {
        m_cache = std::make_unique<WDrawableBufferCache>();
        WServiceRegistry::provide<WDrawableBufferCache>(m_cache.get());
        m_services = std::make_unique<WScanServices>();
    }
    void cleanup()
    {
        // The highlight is held statically and would outlast the test, so it goes first, while the
        // managers and the cache still exist. The cache is withdrawn before its reset so that the
        // registry never points to a destroyed object.
        WSwitchScanHighlight::remove();
        m_services.reset();
        WServiceRegistry::withdraw<WDrawableBufferCache>(m_cache.get());
        m_cache.reset();
    }

    void highlightCoversItsTargets_data()
    {
        QTest::addColumn<QColor>("asked");
        QTest::addColumn<QColor>("environment");
        QTest::addColumn<QColor>("used");
        QTest::newRow("valid colour kept") << QColor(Qt::red) << QColor(Qt::blue) << QColor(Qt::red);
        QTest::newRow("invalid takes the environment's") << QColor() << QColor(Qt::blue) << QColor(Qt::blue);
    }
    void highlightCoversItsTargets()
    {
        QFETCH(QColor, environment);
        QFETCH(QColor, used);
        QFETCH(QColor, asked);
        m_services->environmentColour = environment;
        WTestBox board(nullptr, Qt::white, QSize(200, 100));
        // Twice the contents size of 200 by 100. The highlight is expected at 200 by 100, which
        // shows that it is placed in the parent's contents coordinates and not by its outer size.
        board.setGeometry(0, 0, 400, 200);
        auto* a = new WTestBox(&board);
        a->setGeometry(10, 10, 40, 30);
        auto* b = new WTestBox(&board);
        // Starts at 50, where the first box ends (10 + 40), so the two together are exactly one
        // rectangle 80 wide.
        b->setGeometry(50, 10, 40, 30);
        WSwitchScanHighlight* h = WSwitchScanHighlight::getSwitchScanHighlight({a, b}, asked);
        QVERIFY(h);
        QCOMPARE(h->parentDrawable(), &board);
        QCOMPARE(h->color(), used);
        // It covers the whole parent; the two neighbours make one area.
        QCOMPARE(h->geometry(), QRect(0, 0, 200, 100));
        QCOMPARE(h->region(), QRegion(QRect(10, 10, 80, 30)));
        QVERIFY(h->selectionRelated());
        QCOMPARE(WSwitchScanHighlight::current(), h);
    }

    void oneHighlightAtATime()
    {
        WTestBox board(nullptr, Qt::white, QSize(200, 100));
        auto* a = new WTestBox(&board);
        a->setGeometry(10, 10, 40, 30);
        // A QPointer turns null when its object is destroyed. No events are processed in this
        // test, so the null checks below also prove that replacing and removing delete at once,
        // not through deleteLater.
        QPointer<WSwitchScanHighlight> first = WSwitchScanHighlight::getSwitchScanHighlight(a, Qt::red);
        QPointer<WSwitchScanHighlight> second = WSwitchScanHighlight::getSwitchScanHighlight(a, Qt::green);
        QVERIFY(!first);
        QVERIFY(second);
        // A target without a parent drawable ends the old one and gives none.
        WTestBox loose;
        QVERIFY(!WSwitchScanHighlight::getSwitchScanHighlight(&loose, Qt::red));
        QVERIFY(!second);
        // The list is spelled out with its type to choose the list overload; an empty one gives no
        // highlight.
        QVERIFY(!WSwitchScanHighlight::getSwitchScanHighlight(QList<QPointer<WDrawable>>(), Qt::red));
        QPointer<WSwitchScanHighlight> third = WSwitchScanHighlight::getSwitchScanHighlight(a, Qt::red);
        WSwitchScanHighlight::remove();
        QVERIFY(!third);
    }

    void switchAccessOffEndsTheHighlight_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("remains");
        QTest::newRow("off") << 0 << false;
        QTest::newRow("still on") << 1 << true;
    }
    void switchAccessOffEndsTheHighlight()
    {
        QFETCH(int, mode);
        QFETCH(bool, remains);
        WTestBox board(nullptr, Qt::white, QSize(200, 100));
        auto* a = new WTestBox(&board);
        a->setGeometry(10, 10, 40, 30);
        QPointer<WSwitchScanHighlight> h = WSwitchScanHighlight::getSwitchScanHighlight(a, Qt::red);
        // Changed only after the highlight was made with mode 1; the call below then stands for
        // the notice of the change.
        m_services->mode = mode;
        h->accessibilityModeChanged();
        // Deferred deletions normally wait for the event loop, which does not run inside the test,
        // so they are delivered by hand before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(!h.isNull(), remains);
    }

    void highlightPixels()
    {
        WDrawableWidget w;
        w.resize(120, 60);
        auto* page = new WPage(QSize(120, 60), Qt::white, QRect(), &w);
        // Unscaled, so that one page unit is one pixel of the grabbed image.
        page->setScaleMode(WDrawable::ScaleNone);
        page->setGeometry(0, 0, 120, 60);
        auto* a = new WTestBox(page, QColor(200, 200, 200));
        a->setGeometry(10, 10, 40, 40);
        auto* b = new WTestBox(page, QColor(200, 200, 200));
        // Only half as high as its neighbour, so the joined area is a stepped shape and not a
        // plain rectangle.
        b->setGeometry(50, 10, 40, 20);
        QVERIFY(WSwitchScanHighlight::getSwitchScanHighlight({a, b}, QColor(0, 90, 255)));
        const QImage image = w.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        QString message;
        QVERIFY2(WTestImages::matchesReference(image, "scan-highlight", 40, 30, &message), qPrintable(message));
    }

    void scanOrderLabel_data()
    {
        QTest::addColumn<int>("order"); // -2: no target
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("colour");
        QTest::newRow("scanned cell") << 3 << false << "3" << "white";
        QTest::newRow("changed by the designer") << 2 << true << "2" << "yellow";
        QTest::newRow("no scanner") << -1 << false << "-1" << "white";
        // The changed mark counts only together with an order: this cell is marked, yet the label
        // stays white.
        QTest::newRow("no scanner, marked changed") << -1 << true << "-1" << "white";
        QTest::newRow("no target paints nothing") << -2 << false << "-1" << "";
    }
    void scanOrderLabel()
    {
        QFETCH(bool, changed);
        QFETCH(QString, colour);
        QFETCH(QString, text);
        QFETCH(int, order);
        WTestBox cell;
        // Order -1 is tested by leaving the cell out, so the -1 comes from the lookup's default.
        // For -2 an entry is made but never asked for, as the label gets no target.
        if (order != -1)
            m_services->orders.insert(&cell, order);
        if (changed)
            m_services->changedCell = &cell;
        WScanOrderIndicator label;
        QCOMPARE(label.contentsSize(), QSize(-1, -1));
        label.setGeometry(QRect(0, 0, 30, 20));
        QCOMPARE(label.contentsSize(), QSize(30, 20));
        if (order != -2)
            label.setTargetFrame(&cell);
        QCOMPARE(label.label(), text);
        const QImage image = paintedIndicator(label);
        if (colour.isEmpty()) {
            QCOMPARE(pixelsNear(image, Qt::black), 0);
            return;
        }
        // The label has 30 x 20 = 600 pixels, so more than half must be black ground. The text
        // needs just a few pixels near its colour, since thin antialiased strokes are mostly
        // blends.
        QVERIFY(pixelsNear(image, Qt::black) > 300);
        QVERIFY(pixelsNear(image, QColor(colour)) > 5);
        // White and yellow differ only in blue, 255 against 0. Blends of yellow with black keep
        // blue at 0 and blends of white with black stay grey, so neither can be taken for the
        // other.
        const QString other = colour == "white" ? "yellow" : "white";
        QCOMPARE(pixelsNear(image, QColor(other)), 0);
    }


    void hotspotShowsFurtherCommands_data()
    {
        QTest::addColumn<bool>("box");
        QTest::addColumn<bool>("other");
        QTest::addColumn<bool>("dot");
        QTest::newRow("only a send command") << true << false << false;
        QTest::newRow("further commands") << true << true << true;
        QTest::newRow("box gone") << false << true << false;
    }
    void hotspotShowsFurtherCommands()
    {
        QFETCH(bool, box);
        QFETCH(bool, other);
        QFETCH(bool, dot);
        auto commands = std::make_unique<WFakeCommandBox>();
        commands->other = other;
        WCommandBoxHotspot hotspot(commands.get(), nullptr);
        hotspot.setGeometry(0, 0, 20, 20);
        QVERIFY(hotspot.selectionRelated());
        QSignalSpy modified(&hotspot, &WCommandBoxHotspot::targetModified);
        emit commands->commandsModified();
        QCOMPARE(modified.count(), 1);
        // Destroyed after the signal was counted and before painting: the hotspot must notice that
        // its box is gone and leave out the dot, though other was true.
        if (!box)
            commands.reset();
        const QImage image = paintedIndicator(hotspot);
        // The pale square always; the blue dot in its middle only with
        // further commands.
        QCOMPARE(image.pixelColor(3, 3), QColor(240, 240, 255));
        QCOMPARE(image.pixelColor(10, 10) == QColor(100, 100, 255), dot);
        QCOMPARE(image.pixelColor(4, 10) == QColor(100, 100, 255), false);
    }

    // The anchor shows its link command's icon in colour once the box has
    // a go-to command, grey before; transparent parts stay transparent.
    void linkAnchorGreyWithoutALink_data()
    {
        QTest::addColumn<bool>("box");
        QTest::addColumn<bool>("link");
        QTest::addColumn<QColor>("centre");
        QTest::newRow("no link yet") << true << false << QColor(160, 160, 160);
        QTest::newRow("linked") << true << true << QColor(Qt::red);
        // The link flag is false here as well, but with no box to ask the icon keeps its colour.
        QTest::newRow("no box") << false << false << QColor(Qt::red);
    }
    void linkAnchorGreyWithoutALink()
    {
        QFETCH(bool, box);
        QFETCH(bool, link);
        QFETCH(QColor, centre);
        WFakeCommandBox commands;
        commands.link = link;
        QObject linkCommand;
        QPixmap dot(16, 16);
        dot.fill(Qt::transparent);
        {
            // The red square covers 4 to 11 both ways, so (8, 8) is inside it and (1, 1) is
            // transparent. The inner block ends the painter before the pixmap is copied into the
            // icon.
            QPainter p(&dot);
            p.fillRect(4, 4, 8, 8, Qt::red);
        }
        linkCommand.setProperty("commandIcon", QIcon(dot));
        WCellLinkAnchor anchor(box ? &commands : nullptr, nullptr);
        anchor.setTargetCommand(&linkCommand);
        anchor.setGeometry(0, 0, 16, 16);
        QVERIFY(anchor.selectionRelated());
        const QImage image = paintedIndicator(anchor);
        QCOMPARE(image.pixelColor(8, 8), centre);
        QCOMPARE(image.pixelColor(1, 1).alpha(), 0);
        // Only the left button starts a drag; nothing is ever taken.
        QVERIFY(!anchor.clicked(QPoint(8, 8), Qt::RightButton, WDrawable::NoModifier));
    }

    void homeMarkerIsHalfTransparent()
    {
        QTemporaryDir dir;
        QPixmap red(32, 32);
        red.fill(Qt::red);
        // The same red picture under all four names, so the result does not depend on which of
        // them the marker asks for.
        for (const char* name : {"home.png", "d_home.png", "s_home.png", "s_d_home.png"})
            QVERIFY(red.save(dir.filePath(name)));
        WIconProvider icons(dir.path(), QString());
        WServiceRegistry::provide<WIconProvider>(&icons);
        WHomeGridIndicator marker;
        marker.setGeometry(0, 0, 16, 16);
        QVERIFY(marker.selectionRelated());
        const QImage image = paintedIndicator(marker);
        // Withdrawn before the comparisons, because a failing one returns at once and would leave
        // the registry pointing to a destroyed local. It also sets up the painting without a
        // provider below.
        WServiceRegistry::withdraw<WIconProvider>(&icons);
        // Half of 255, rounded up. The image format is not premultiplied, so red still reads high
        // at half opacity; the corner pixel checked after it shows that the icon fills the marker.
        QCOMPARE(image.pixelColor(8, 8).alpha(), 128);
        QVERIFY(image.pixelColor(8, 8).red() > 200);
        QCOMPARE(image.pixelColor(0, 15).alpha(), 128);
        // Without an icon provider it paints nothing.
        const QImage none = paintedIndicator(marker);
        // The same marker painted its icon a moment ago, so this also shows that it does not go on
        // using one from a withdrawn provider.
        QCOMPARE(none.pixelColor(8, 8).alpha(), 0);
    }
};

PARLANCE_TEST(tst_Indicators)
#include "tst_Indicators.moc"
