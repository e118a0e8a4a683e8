/*
 * Checks frames in three ways: by reading computed values such as the content area and the outline
 * path, by drawing them into images and sampling pixels, and by saving them and reading them back.
 * roundTrip() does the last of these, can damage the text on the way, and leaves the load result
 * on the frame it returns. Design mode is switched on by creating a services object in the middle
 * of a case, and it holds while that object lives.
 */
#include "WTestRegistry.h"
#include "WDocumentFixture.h"

#include "WDrawableServices.h"
#include "WFrame.h"
#include "WGradientFrame.h"
#include "WGraphic.h"
#include "WServiceRegistry.h"
#include "WXmlSerializer.h"

#include <QPainterPath>
#include <QSignalSpy>
#include <QTest>

namespace {
// Registers itself as the drawable services for as long as it lives, so a local instance turns
// design mode on from its declaration to the end of the scope.
class WDesignServices : public WDrawableServices
{
public:
    WDesignServices() { WServiceRegistry::provide<WDrawableServices>(this); }
    // Without this the registry would be left with the address of a destroyed object when the next
    // test draws.
    ~WDesignServices() override { WServiceRegistry::withdraw<WDrawableServices>(this); }
    bool designMode() const override { return true; }
};

// Saves the frame, replaces each occurrence of from by to when from is given, and loads the text
// into a new frame of the same class. xml, if set, receives the text after the replacement, the
// one that is really loaded.
template <class T>
std::unique_ptr<T> roundTrip(const T& frame, QString* xml = nullptr, const QString& from = {}, const QString& to = {})
{
    WXmlSerializer out;
    frame.serialize(out);
    QString text = out.toString();
    if (!from.isEmpty())
        text.replace(from, to);
    if (xml)
        *xml = text;
    WXmlSerializer in(text);
    in.setCurrentNode(in.firstChildDrawableNode());
    auto back = std::make_unique<T>();
    // The result travels as a dynamic property, so the frame is returned even when loading failed
    // and a test can see what a damaged text left in it.
    back->setProperty("loadResult", back->deserialize(in));
    return back;
}
} // namespace

// Frames: rounded outline, border ring and background (plain or
// gradient), the content area inside them, child containers, saved form.
class tst_WFrame : public QObject
{
    Q_OBJECT
private slots:
    void builtInAppearance()
    {
        WFrame f;
        QCOMPARE(f.borderWidth(), 2);
        QCOMPARE(f.lineThickness(), 1);
        QCOMPARE(f.cornerRadius(), 15);
        QCOMPARE(f.internalSpace(), 2);
        // The fourth number is the alpha value: the border is fully transparent by default but
        // still takes up its 2 pixels.
        QCOMPARE(f.borderColor(), QColor(0, 0, 255, 0));
        QCOMPARE(f.lineColor(), QColor(0, 0, 255));
        QCOMPARE(f.bgColor(), QColor(255, 255, 255));
    }

    void availableSpace_data()
    {
        QTest::addColumn<QSize>("size");
        // A QRect made of two points includes both, so 5 to 94 is 90 wide, which is 100 - 2 * 5.
        QTest::addColumn<QRect>("space");
        // border 2, line 1, padding 2: 5 each side when there is room.
        QTest::newRow("room") << QSize(100, 50) << QRect(QPoint(5, 5), QPoint(94, 44));
        // 5 on each side would leave nothing of 10. Without the padding it is 3 on each side and x
        // runs from 3 to 6. The height is judged separately and keeps its full margins.
        QTest::newRow("padding dropped") << QSize(10, 50) << QRect(QPoint(3, 5), QPoint(6, 44));
        // Border and line together take 2 * 3 = 6, again all there is. The border alone leaves x
        // from 2 to 3.
        QTest::newRow("line dropped too") << QSize(6, 50) << QRect(QPoint(2, 5), QPoint(3, 44));
        // Even the border uses up 2 * 2 = 4, so the margins are given up and the whole frame is
        // returned.
        QTest::newRow("nothing fits") << QSize(4, 4) << QRect(QPoint(0, 0), QPoint(3, 3));
    }
    void availableSpace()
    {
        QFETCH(QSize, size);
        WFrame f;
        f.setGeometry(QRect(QPoint(0, 0), size));
        QTEST(f.getAvailableSpace(), "space");
    }

    void cornerRadii_data()
    {
        QTest::addColumn<int>("radius");
        QTest::addColumn<bool>("cornerInside");
        QTest::newRow("square") << 0 << true;
        QTest::newRow("fully rounded") << 100 << false;
    }
    void cornerRadii()
    {
        QFETCH(int, radius);
        QFETCH(bool, cornerInside);
        WFrame f;
        // Less the border of 2 on each side the outline is 100 x 50, with its centre at (52, 27).
        f.setGeometry(0, 0, 104, 54);
        f.setCornerRadius(radius);
        QPainterPath path;
        f.getPainterPath(path);
        // The outline's corner point is inside only for square corners.
        QCOMPARE(path.contains(QPointF(3, 3)), cornerInside);
        QVERIFY(path.contains(QPointF(52, 27)));
        // The left arc is centred on (27, 27) with a radius of 25. The point (4, 10) is 23 and 17
        // away, about 28.6 in all, so outside; (4, 27) is 23 away and inside.
        if (radius == 100) {
            // The short sides are half circles: 50 wide arcs.
            QVERIFY(!path.contains(QPointF(4, 10)));
            QVERIFY(path.contains(QPointF(4, 27)));
        }
    }

    void pixels()
    {
        WDrawingScope scope;
        WGradientFrame f;
        f.setGeometry(0, 0, 80, 50);
        f.setBorderWidth(4);
        f.setBorderColor(QColor(200, 200, 200));
        f.setLineThickness(2);
        f.setLineColor(QColor(0, 0, 120));
        f.setCornerRadius(40);
        f.setBgColor(QColor(255, 255, 255));
        f.setBgSecondaryColor(QColor(0, 160, 0));
        f.setUsingGradient(true);
        const QImage image = WDocumentImages::draw(f, QSize(80, 50));
        // Ring in the corner, gradient from white at the top to green below.
        QCOMPARE(QColor(image.pixel(1, 1)), QColor(200, 200, 200));
        // From white to the second colour red falls from 255 to 0 but green only from 255 to 160,
        // so red is what tells the two ends apart.
        QVERIFY(qGreen(image.pixel(40, 44)) < 200 && qRed(image.pixel(40, 44)) < 60);
        QVERIFY(qRed(image.pixel(40, 8)) > 200);
        QString message;
        QVERIFY2(WDocumentImages::matchesReference(image, "frame-gradient", 40, 20, &message), qPrintable(message));
    }

    void invisibleOutlineShowsInDesignMode()
    {
        WDrawingScope scope;
        WFrame f;
        f.setGeometry(0, 0, 40, 30);
        f.setLineColor(QColor(0, 0, 0, 0));
        f.setCornerRadius(0);
        const QImage plain = WDocumentImages::draw(f, QSize(40, 30));
        QCOMPARE(QColor(plain.pixel(2, 15)), QColor(255, 255, 255));
        // The same frame is drawn again without being touched, so the mode has to be looked up at
        // drawing time.
        WDesignServices design;
        const QImage designed = WDocumentImages::draw(f, QSize(40, 30));
        int dark = 0;
        // A row counts when column 1 or column 2 is dark. More than 3 of the 30 rows are enough,
        // so the outline may have gaps and need not lie on one exact column.
        for (int y = 0; y < 30; ++y)
            dark += qMin(qRed(designed.pixel(1, y)), qRed(designed.pixel(2, y))) < 200;
        QVERIFY(dark > 3);
    }

    void highlightDarkensTheBackground()
    {
        WFrame f;
        f.setBgColor(QColor(200, 100, 50));
        QSignalSpy spy(&f, &WFrame::highlightChanged);
        f.setHighlighted(true);
        // Each channel is halved: 200, 100, 50 become 100, 50, 25.
        QCOMPARE(f.backgroundColorForPainting(), QColor(100, 50, 25));
        f.setHighlighted(true);
        // The second call sets the value already held and still sends the signal.
        QCOMPARE(spy.count(), 2);
    }

    void childContainersFollowTheirDrawables()
    {
        WFrame f;
        QSignalSpy spy(&f, &WFrame::frameLayoutChanged);
        auto* a = new WGraphic;
        auto* b = new WGraphic;
        f.addChildContainer(a);
        f.addChildContainer(b);
        f.addChildContainer(nullptr);
        QCOMPARE(f.childContainers().size(), 2);
        QCOMPARE(a->parent(), &f);
        delete a;
        QCOMPARE(f.childContainers().size(), 1);
        // Two for the containers added and one for the deletion of a; the null container sends
        // none.
        QCOMPARE(spy.count(), 3);
        f.deleteChildContainers();
        QVERIFY(f.childContainers().isEmpty());
    }

    void savedFormRoundTrips()
    {
        WFrame f;
        // The values differ from the built-in ones (2, 1, 15, 2), so one that is not saved or not
        // read shows up as its default.
        f.setBorderWidth(7);
        f.setLineThickness(3);
        f.setCornerRadius(0);
        f.setInternalSpace(9);
        f.setBorderColor(QColor(1, 2, 3, 4));
        f.setLineColor(QColor(5, 6, 7));
        f.setBgColor(QColor(8, 9, 10));
        auto* g = new WGraphic;
        g->setFilename("w10x10 inside");
        f.addChildContainer(g);
        auto back = roundTrip(f);
        QVERIFY(back->property("loadResult").toBool());
        QCOMPARE(back->borderWidth(), 7);
        QCOMPARE(back->lineThickness(), 3);
        QCOMPARE(back->cornerRadius(), 0);
        QCOMPARE(back->internalSpace(), 9);
        QCOMPARE(back->borderColor(), QColor(1, 2, 3, 4));
        QCOMPARE(back->lineColor(), QColor(5, 6, 7));
        QCOMPARE(back->bgColor(), QColor(8, 9, 10));
        QCOMPARE(back->childContainers().size(), 1);
        QCOMPARE(qobject_cast<WGraphic*>(back->childContainers().first().data())->filename(), QString("w10x10 inside"));
    }

    void unknownContainerIsSkipped()
    {
        WFrame f;
        f.addChildContainer(new WGraphic);
        f.addChildContainer(new WGraphic);
        WXmlSerializer out;
        f.serialize(out);
        QString text = out.toString();
        // Renames only the first container: the 10 characters are the 8 of the name and its two
        // quotes. Replacing by text would rename both and leave none to load.
        text.replace(text.indexOf("\"WGraphic\""), 10, "\"WNoSuchThing\"");
        WXmlSerializer in(text);
        in.setCurrentNode(in.firstChildDrawableNode());
        WFrame back;
        QVERIFY(!back.deserialize(in));
        QCOMPARE(back.childContainers().size(), 1);
    }

    void gradientWithoutItsColourLoadsOff()
    {
        WGradientFrame f;
        f.setUsingGradient(true);
        f.setGradientOrientation(Qt::Horizontal);
        f.setBgSecondaryColor(Qt::red);
        auto back = roundTrip(f);
        QVERIFY(back->property("loadResult").toBool());
        QVERIFY(back->usingGradient());
        QCOMPARE(back->gradientOrientation(), Qt::Horizontal);
        QCOMPARE(back->bgSecondaryColor(), QColor(Qt::red));
        // The renamed attribute is no longer found. Loading then fails and turns the gradient off,
        // although the text still says that it is on.
        auto damaged = roundTrip(f, nullptr, "secondaryColor", "secondaryColour");
        QVERIFY(!damaged->property("loadResult").toBool());
        QVERIFY(!damaged->usingGradient());
    }

    void copyTakesAppearanceAndContainers()
    {
        WGradientFrame f;
        f.setBorderWidth(5);
        f.setUsingGradient(true);
        auto* g = new WGraphic;
        f.addChildContainer(g);
        WGradientFrame copy;
        copy.assignFrom(&f);
        QCOMPARE(copy.borderWidth(), 5);
        QVERIFY(copy.usingGradient());
        QCOMPARE(copy.childContainers().size(), 1);
        // The copy holds a container of its own, parented to itself, so deleting one frame does
        // not empty the other.
        QVERIFY(copy.childContainers().first() != g);
        QCOMPARE(copy.childContainers().first()->parent(), &copy);
    }
};

PARLANCE_TEST(tst_WFrame)
#include "tst_WFrame.moc"
