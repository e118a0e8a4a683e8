/*
 * Exercises the shell's small widgets one at a time: popups that delete themselves, press buttons,
 * wait widgets that count steps, and tool and interface buttons. Popup tests run in real time and
 * record the moment of destruction. Painting tests grab a widget into an image and look for pixels
 * of a known colour or for differences from an empty button of the same size. Picture tests write
 * their own files into a temporary directory, so they depend on no installed artwork.
 */
#include "WTestRegistry.h"

#include "WCustomInterfaceInfo.h"
#include "WInterfaceButton.h"
#include "WPopupLabel.h"
#include "WPressBtn.h"
#include "WProgressBarWaitWidget.h"
#include "WToolButton.h"
#include "WWaitWidget.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QTest>

namespace {
// The bounding box of the pixels that differ from the button's plain look.
QRect paintedArea(QWidget& w, const QImage& plain)
{
    const QImage shot = w.grab().toImage();
    // Uniting a null rectangle with another gives the other, so the box starts at the first
    // differing pixel and stays null if none differs. Both images must have the same size, as each
    // pixel is looked up in both.
    QRect box;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixel(x, y) != plain.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}
} // namespace

// The small widgets of the shell.
class tst_WShellWidgets : public QObject
{
    Q_OBJECT
private slots:
    void popupLabelDeletesItself();
    void popupLabelShownTwice();
    void pressButtonWithoutPictures();
    void waitWidgetWraps_data();
    void waitWidgetWraps();
    void progressBarWaitWidget();
    void toolButtonPictures();
    void toolButtonPaintsPictureAboveText();
    void toolButtonShrinksText();
    void interfaceButtonText_data();
    void interfaceButtonText();
    void interfaceButtonFromDescription();
};

void tst_WShellWidgets::popupLabelDeletesItself()
{
    QWidget owner;
    QPointer<WPopupLabel> popup = new WPopupLabel(&owner);
    QCOMPARE(popup->displayTime(), 6500);
    QVERIFY(popup->label()->wordWrap());
    QVERIFY(popup->windowFlags() & Qt::Tool);
    popup->label()->setText(QStringLiteral("You must load an environment before enabling switch access."));
    QElapsedTimer shown;
    // The -1 stands until the destroyed signal arrives, so a missing signal fails the lower bound
    // below. The signal comes from the base destructor, which is why the handler touches just the
    // timer and not the popup.
    qint64 lived = -1;
    connect(popup.data(), &QObject::destroyed, this, [&shown, &lived] { lived = shown.elapsed(); });
    shown.start();
    popup->show();
    // The 30 seconds are a ceiling for slow machines, not the expected time; the wait ends as soon
    // as the pointer clears.
    QTRY_VERIFY_WITH_TIMEOUT(popup.isNull(), 30000);
    // It stayed up for its whole display time (a coarse timer may fire
    // 5 % early, and a millisecond or so more in rounding).
    QVERIFY2(lived >= 6150, qPrintable(QString::number(lived)));
}

void tst_WShellWidgets::popupLabelShownTwice()
{
    QWidget owner;
    QPointer<WPopupLabel> popup = new WPopupLabel(&owner);
    QElapsedTimer shown;
    qint64 lived = -1;
    connect(popup.data(), &QObject::destroyed, this, [&shown, &lived] { lived = shown.elapsed(); });
    shown.start();
    popup->show();
    // Waiting 3 seconds separates the two cases: with the second show at 3000, the first timer
    // ends near 6500, while a restarted one would end near 9500, above the limit of 3000 + 6150 =
    // 9150.
    QTRY_VERIFY_WITH_TIMEOUT(shown.elapsed() >= 3000, 30000);
    QVERIFY(!popup.isNull());
    popup->hide();
    const qint64 again = shown.elapsed();
    popup->show();
    QTRY_VERIFY_WITH_TIMEOUT(popup.isNull(), 30000);
    // The first timer still runs out at 6.5 seconds from the first show:
    // sooner than a timer started by the second show could (a coarse
    // timer may fire 5 % early, and a millisecond or so more in rounding:
    // 6,174 ms was seen).
    QVERIFY2(lived >= 6150 && lived < again + 6150,
             qPrintable(QStringLiteral("%1 after the first show, shown again after %2").arg(lived).arg(again)));
}

void tst_WShellWidgets::pressButtonWithoutPictures()
{
    WPressBtn button(nullptr, QString());
    // With no picture to measure, the size hint is the invalid QSize(), not 0 by 0.
    QCOMPARE(button.sizeHint(), QSize());
    QCOMPARE(button.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    button.setPixmapFile(QStringLiteral("nosuchpicture"));
    // The name is kept even though no such picture can be loaded, and the object name follows it.
    QCOMPARE(button.name(), QStringLiteral("nosuchpicture"));
    QCOMPARE(button.objectName(), QStringLiteral("nosuchpicture"));
    button.setBackgroundPixmapFile(QStringLiteral("nosuchbackground"));
    QCOMPARE(button.backgroundPixmapFile(), QStringLiteral("nosuchbackground"));
    QCOMPARE(button.sizeHint(), QSize());
    // Without a size hint the button needs an explicit size. Grabbing it disabled then runs the
    // painting code with no pictures at hand.
    button.resize(20, 20);
    button.setEnabled(false);
    QVERIFY(!button.grab().isNull());
}

void tst_WShellWidgets::waitWidgetWraps_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("after");
    // A step adds one and returns to 0 once the total is passed: 3 + 1 exceeds 3, so 0 follows,
    // while 1 + 1 gives 2. With a total of 0 the count stays at 0.
    QTest::newRow("at the total") << 3 << 3 << 0;
    QTest::newRow("below the total") << 3 << 1 << 2;
    QTest::newRow("no total") << 0 << 0 << 0;
}

void tst_WShellWidgets::waitWidgetWraps()
{
    QFETCH(int, total);
    QFETCH(int, current);
    QFETCH(int, after);
    WWaitWidget wait;
    QVERIFY(wait.windowFlags() & Qt::WindowStaysOnTopHint);
    wait.setTotalSteps(total);
    wait.setCurrentStep(current);
    wait.step();
    QCOMPARE(wait.currentStep(), after);
}

void tst_WShellWidgets::progressBarWaitWidget()
{
    WProgressBarWaitWidget wait;
    QProgressBar* bar = wait.progressBar();
    // A QProgressBar whose minimum and maximum are both 0 shows a busy indicator instead of a
    // percentage.
    QCOMPARE(bar->maximum(), 0);
    QCOMPARE(bar->minimum(), 0);
    QVERIFY(!bar->isTextVisible());
    wait.setTotalSteps(5);
    for (int i = 1; i <= 5; ++i) {
        wait.step();
        QCOMPARE(wait.currentStep(), i);
    }
    // The total itself is a valid step, so five steps reach 5 and the sixth wraps to 0.
    wait.step();
    QCOMPARE(wait.currentStep(), 0);
}

void tst_WShellWidgets::toolButtonPictures()
{
    QTemporaryDir dir;
    // The odd capitals in both file names check that the suffix is recognised whatever its case.
    const QString png = dir.filePath(QStringLiteral("p.PNG"));
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(png, "PNG"));
    const QString svg = dir.filePath(QStringLiteral("s.Svg"));
    {
        // The inner block closes the file, which flushes it to disk before the button reads it.
        QFile file(svg);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                   "<rect width=\"10\" height=\"10\" fill=\"blue\"/></svg>");
    }
    WToolButton button;
    QCOMPARE(button.displayMode(), 1);
    QCOMPARE(button.spacing(), 5);
    QVERIFY(button.setImage(png));
    QVERIFY(button.image());
    QVERIFY(!button.SVGFile());
    // An image and an SVG file exclude each other: setting one clears the other.
    QVERIFY(button.setImage(svg));
    QVERIFY(button.SVGFile());
    QVERIFY(!button.image());
    // A failed load clears the old picture too, yet the file name asked for is still reported.
    QVERIFY(!button.setImage(dir.filePath(QStringLiteral("missing.png"))));
    QVERIFY(!button.image() && !button.SVGFile());
    QCOMPARE(button.imageFile(), dir.filePath(QStringLiteral("missing.png")));
    QVERIFY(button.setImage(picture));
    QVERIFY(button.imageFile().isEmpty());
    QSvgRenderer renderer(svg);
    QVERIFY(button.setSVG(&renderer));
    // Drawing from a renderer leaves an ordinary image at the SVG's own size, 10 by 10.
    QCOMPARE(button.image()->size(), QSize(10, 10));

    // A picture nested far deeper than any icon is refused before the SVG
    // reader spends seconds on it: the button shows none.
    const QString deep = dir.filePath(QStringLiteral("deep.svg"));
    {
        QFile file(deep);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                   + QByteArray("<g>").repeated(20000) + "<rect width=\"10\" height=\"10\" fill=\"blue\"/>"
                   + QByteArray("</g>").repeated(20000) + "</svg>");
    }
    QVERIFY(!button.setImage(deep));
    QVERIFY(!button.image() && !button.SVGFile());
}

void tst_WShellWidgets::toolButtonPaintsPictureAboveText()
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("p.png"));
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(png));
    WToolButton plain;
    plain.resize(100, 100);
    const QImage plainLook = plain.grab().toImage();
    WToolButton button(WToolButton::TextAndPictureMode, QStringLiteral("Play"), png);
    button.resize(100, 100);
    const QRect painted = paintedArea(button, plainLook);
    QVERIFY(!painted.isEmpty());
    // The red picture lies in the upper three quarters of the inner area.
    const QImage shot = button.grab().toImage();
    // The loop overwrites the value at each red pixel, so it ends with the lowest red row in the
    // middle column; -1 means no red was found.
    int lowestRed = -1;
    for (int y = 0; y < shot.height(); ++y)
        if (shot.pixelColor(50, y) == QColor(Qt::red))
            lowestRed = y;
    QVERIFY(lowestRed > 0);
    // The inner area is 100 less 5 on each side, 90 high. Three quarters of it is 67 whole rows
    // starting at row 5, so the last row allowed is 5 + 67 - 1 = 71.
    QVERIFY2(lowestRed <= 5 + int(0.75 * 90) - 1, qPrintable(QString::number(lowestRed)));
    QVERIFY(painted.bottom() > lowestRed); // the word below it

    button.setDown(true);
    int lowestPressed = -1;
    const QImage pressed = button.grab().toImage();
    for (int y = 0; y < pressed.height(); ++y)
        if (pressed.pixelColor(51, y) == QColor(Qt::red))
            lowestPressed = y;
    // A pressed button draws its picture one pixel lower than a released one.
    QCOMPARE(lowestPressed, lowestRed + 1);
}

void tst_WShellWidgets::toolButtonShrinksText()
{
    // The canvas is there to give the painter a device for its font metrics; its pixels are not
    // examined, so they need no filling.
    QImage canvas(200, 200, QImage::Format_RGB32);
    QPainter painter(&canvas);
    QFont font = painter.font();
    font.setPointSize(30);
    painter.setFont(font);
    const QString text = QStringLiteral("A rather long caption");
    WToolButton::textScaling(painter, text, 30, 30);
    const int size = painter.font().pointSize();
    QVERIFY(size >= 1 && size < 30);
    const QRect bounds = painter.fontMetrics().boundingRect(text);
    // Size 1 is the floor: at that size the text may still be too wide, and shrinking stops
    // anyway.
    QVERIFY(size == 1 || (bounds.width() < 30 && bounds.height() < 30));
    // Never larger.
    font.setPointSize(8);
    painter.setFont(font);
    WToolButton::textScaling(painter, QStringLiteral("x"), 500, 500);
    QCOMPARE(painter.font().pointSize(), 8);
}

void tst_WShellWidgets::interfaceButtonText_data()
{
    QTest::addColumn<QString>("xmlFile");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    // The text joins file, caption and the two flags: "a.wi" + "Play" + "doc_0" + "switch_0". If
    // file or caption is empty, the whole becomes INVALID.
    QTest::newRow("file and caption") << "a.wi" << "Play" << "a.wiPlaydoc_0switch_0";
    QTest::newRow("caption without file") << "" << "Play" << "INVALID";
    QTest::newRow("file alone") << "a.wi" << "" << "INVALID";
}

void tst_WShellWidgets::interfaceButtonText()
{
    QFETCH(QString, xmlFile);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    WInterfaceButton button(WToolButton::TextAndPictureMode, caption, QString(), xmlFile);
    QVERIFY(button.textWrap());
    QCOMPARE(button.toString(), text);
}

void tst_WShellWidgets::interfaceButtonFromDescription()
{
    // Declared before the button so that it outlives it, since the button is handed its address.
    WCustomInterfaceInfo info(QStringLiteral("b.wi"), QStringLiteral("Write"), QString());
    info.setDocumentSettingsData(true);
    WInterfaceButton button(WToolButton::TextAndPictureMode, &info);
    QVERIFY(button.isValid());
    QCOMPARE(button.toString(), QStringLiteral("b.wiWritedoc_1switch_0"));
    // Null is accepted and empties the button: file and name are cleared, which makes it invalid.
    button.setInterfaceInfo(nullptr);
    QVERIFY(!button.isValid());
    QVERIFY(button.XMLFile().isEmpty());
    QVERIFY(button.name().isEmpty());
}

PARLANCE_TEST(tst_WShellWidgets)
#include "tst_WShellWidgets.moc"
