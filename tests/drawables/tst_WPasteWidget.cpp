/*
 * Exercises the preview picture that carries copied drawables to the place where they are pasted.
 * Where a widget is needed, the test puts a real WPasteWidget in a small window and lets
 * WPasteServices answer for the managers. When the mouse is released, the widget asks those
 * services which container lies at the point, and a WDropTarget there records the XML, geometry
 * and flags it is handed. The outcome is then read from the widget's two signals, the services'
 * records and the drop target.
 */
#include "WTestRegistry.h"
#include "WTestDrawables.h"

#include "WDrawableWidget.h"
#include "WPasteWidget.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {
// A container that records what is dropped on it.
class WDropTarget : public WTestBox
{
public:
    using WTestBox::WTestBox;
    void acceptDrop(QString xml, const QRect& geometry, int flags) override
    {
        drops << xml;
        dropGeometry = geometry;
        dropFlags = flags;
    }
    QStringList drops;
    QRect dropGeometry;
    // Starts at -1, so the 5 expected after a paste can only have come from acceptDrop().
    int dropFlags = -1;
};

// Managers with a current environment and a container in it.
class WPasteServices : public WFakeServices
{
public:
    QWidget* currentEnvironmentWidget() const override { return environmentWidget; }
    WDrawable* environmentContainerAt(const QPoint& pos, const QString& type, const QString&) override
    {
        askedAt = pos;
        askedType = type;
        // Returns what the test has set, whatever position or type is asked for; the default null
        // plays a spot without a container.
        return container;
    }
    void endPaste() override { ++ended; }
    QWidget* environmentWidget = nullptr;
    WDrawable* container = nullptr;
    QPoint askedAt;
    QString askedType;
    int ended = 0;
};

const char* clipText = "<PellixClip><Drawable type=\"WRectangle\" zorder=\"0\"/></PellixClip>";

QPixmap pictureOf(QSize size)
{
    QPixmap pm(size);
    pm.fill(Qt::blue);
    return pm;
}
} // namespace

// The preview carried into an environment when drawables are pasted.
class tst_WPasteWidget : public QObject
{
    Q_OBJECT
    std::unique_ptr<WPasteServices> m_services;
private slots:
    // New services for each test, so raw pointers to one test's local widgets are not carried into
    // the next.
    void init() { m_services = std::make_unique<WPasteServices>(); }
    void cleanup() { m_services.reset(); }

    void previewSides_data()
    {
        QTest::addColumn<int>("pasteSize");
        QTest::addColumn<int>("side");
        QTest::newRow("large") << 0 << 43;
        QTest::newRow("medium") << 1 << 72;
        QTest::newRow("small") << 2 << 108;
        QTest::newRow("anything else") << 7 << 36;
        QTest::newRow("negative") << -1 << 36;
    }
    void previewSides()
    {
        QFETCH(int, pasteSize);
        QFETCH(int, side);
        // The expected sides are fractions of the 1080 passed in: 1080 / 15 is 72, 1080 / 10 is
        // 108, 1080 / 30 is 36, and 1080 / 25 is 43.2, which has to come out as 43.
        QCOMPARE(WPasteWidget::pixelSize(pasteSize, 1080), QSize(side, side));
    }

    void previewKeepsTheAspectRatio_data()
    {
        QTest::addColumn<int>("pasteSize");
        QTest::addColumn<QSize>("picture");
        QTest::newRow("wide, medium") << 1 << QSize(200, 100);
        QTest::newRow("tall, small") << 2 << QSize(50, 150);
        QTest::newRow("own size") << 3 << QSize(200, 100);
    }
    void previewKeepsTheAspectRatio()
    {
        QFETCH(int, pasteSize);
        QFETCH(QSize, picture);
        QWidget window;
        WPasteWidget w(clipText, pictureOf(picture), pasteSize, &window);
        const QSize got = w.previewSize();
        if (pasteSize == 3) {
            QCOMPARE(got, picture);
        } else {
            const int side = WPasteWidget::pixelSize(pasteSize).width();
            QCOMPARE(qMax(got.width(), got.height()), side);
            // Cross products compare the two ratios without dividing, and the allowance absorbs
            // rounding to whole pixels. A 200x100 picture shown at 71x36 gives 7100 - 7200, a
            // difference of 100 against a limit of 300.
            QVERIFY(qAbs(got.width() * picture.height() - got.height() * picture.width()) <= picture.width() + picture.height());
        }
        QCOMPARE(w.size(), got);
        QVERIFY(w.isHidden());
        QCOMPARE(w.drawableType(), QStringLiteral("WRectangle"));
        // Drawn at about 82 % opacity.
        const QImage shown = w.pixmap().toImage();
        // The source picture is opaque, so the transparency was added by the widget: 210 / 255 is
        // 0.82.
        QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() / 2).alpha(), 210);
    }

    void releases_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QPoint>("at"); // in the environment widget
        QTest::addColumn<bool>("pasted");
        QTest::newRow("left inside pastes") << int(Qt::LeftButton) << QPoint(50, 40) << true;
        // 250 is beyond the environment, which is 200 wide, but still within the window, which is
        // 400 wide.
        QTest::newRow("left outside aborts") << int(Qt::LeftButton) << QPoint(250, 40) << false;
        QTest::newRow("right inside aborts") << int(Qt::RightButton) << QPoint(50, 40) << false;
    }
    void releases()
    {
        QFETCH(int, button);
        QFETCH(QPoint, at);
        QFETCH(bool, pasted);
        QWidget window;
        window.resize(400, 300);
        WDrawableWidget environment(&window);
        environment.setGeometry(0, 0, 200, 150);
        auto* container = new WDropTarget(&environment);
        container->setGeometry(0, 0, 200, 150);
        m_services->environmentWidget = &environment;
        m_services->container = container;
        QPointer<WPasteWidget> w = new WPasteWidget(clipText, pictureOf(QSize(40, 40)), 3, &window, 5);
        window.show();
        w->show();
        QSignalSpy complete(w.data(), &WPasteWidget::containerPasteComplete);
        QSignalSpy aborted(w.data(), &WPasteWidget::containerPasteAborted);
        // The release is sent straight to the preview, so the point is converted to the preview's
        // coordinates; the widget has to convert it back, as askedAt shows below.
        const QPoint inPreview = w->mapFromGlobal(environment.mapToGlobal(at));
        QTest::mouseRelease(w.data(), Qt::MouseButton(button), Qt::NoModifier, inPreview);
        QCoreApplication::processEvents();
        // With no event loop running around the test, processEvents() does not carry out a
        // deferred delete, so it is flushed by hand; otherwise w could still be set in the aborted
        // cases.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (pasted) {
            QVERIFY(w);
            QCOMPARE(complete.count(), 1);
            QCOMPARE(aborted.count(), 0);
            QCOMPARE(m_services->askedAt, at);
            QCOMPARE(m_services->askedType, QStringLiteral("WRectangle"));
            QCOMPARE(container->drops, QStringList{QString(clipText)});
            QCOMPARE(container->dropFlags, 5);
            QCOMPARE(container->dropGeometry.size(), QSize(40, 40));
            QCOMPARE(m_services->ended, 1);
            // A paste leaves the preview alive. Deleting it here also removes it from the window's
            // children, so it is not deleted twice.
            delete w.data();
        } else {
            QCOMPARE(aborted.count(), 1);
            QVERIFY(container->drops.isEmpty());
            QVERIFY(!w); // closed and deleted
        }
    }

    void noContainerKeepsThePreview()
    {
        QWidget window;
        window.resize(400, 300);
        WDrawableWidget environment(&window);
        environment.setGeometry(0, 0, 200, 150);
        m_services->environmentWidget = &environment;
        WPasteWidget w(clipText, pictureOf(QSize(40, 40)), 3, &window);
        window.show();
        w.show();
        QSignalSpy complete(&w, &WPasteWidget::containerPasteComplete);
        // The services' container is still null, so the lookup finds nothing although the point
        // lies inside the environment.
        w.paste(QPoint(10, 10));
        QVERIFY(w.isVisible());
        QCOMPARE(complete.count(), 0);
        QCOMPARE(m_services->ended, 0);
    }

    void previewFollowsThePointer()
    {
        QWidget window;
        window.resize(400, 300);
        WPasteWidget w(clipText, pictureOf(QSize(40, 20)), 3, &window);
        window.show();
        w.show();
        QTest::mouseMove(&w, QPoint(5, 5));
        const QPoint centre = w.geometry().center();
        // The centre moved onto the pointer.
        QVERIFY2((centre - QPoint(5, 5)).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));
    }
};

PARLANCE_TEST(tst_WPasteWidget)
#include "tst_WPasteWidget.moc"
