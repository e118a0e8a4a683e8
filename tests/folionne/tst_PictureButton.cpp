// The picture button of the bars and palettes, pressed as a person presses
// it: the picture it shows at rest and while held, what it draws with no
// picture, the sounds of its presses, and a drag that is not its to start.
#include "WFolionneFixture.h"
#include "WTestRegistry.h"

#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "CPictureButton.h"

#include <QPainter>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>

namespace {

const QRgb Red = 0xC02020;
const QRgb Blue = 0x2040C0;

// A button on a white bar, 40 x 40 pictures.
struct ButtonOnBar {
    QWidget bar;
    CPictureButton* button = new CPictureButton(&bar);

    ButtonOnBar()
    {
        bar.setAutoFillBackground(true);
        QPalette p = bar.palette();
        p.setColor(QPalette::Window, Qt::white);
        bar.setPalette(p);
        bar.resize(60, 60);
        button->m_nPictureWidth = button->m_nPictureHeight = 40;
        button->setGeometry(0, 0, 44, 44);
        bar.show();
    }
    // The colour in the middle of the picture, as the bar shows it now.
    QRgb middle()
    {
        return bar.grab().toImage().pixel(22, 22) & 0xFFFFFF;
    }
};

} // namespace

class tst_PictureButton : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { CAppContext::app() = CAppContext(); }

    // While held the button shows its pressed picture, and its own again
    // when let go; without a pressed picture it shows no change, and after
    // the first press its pressed picture is its own.
    void picturesWhilePressed_data()
    {
        QTest::addColumn<bool>("withPressed");
        QTest::addColumn<bool>("displayedGiven");
        QTest::addColumn<QRgb>("held");
        QTest::newRow("pressed picture") << true << true << Blue;
        QTest::newRow("pressed picture, shown one not given") << true << false << Blue;
        QTest::newRow("no pressed picture") << false << true << Red;
    }
    void picturesWhilePressed()
    {
        QFETCH(bool, withPressed);
        QFETCH(bool, displayedGiven);
        QFETCH(QRgb, held);
        WFolionneFixture fx;
        const QString red = fx.writeFile(QStringLiteral("icons/red.png"), WFolionneFixture::png(40, 40, Red));
        const QString blue = fx.writeFile(QStringLiteral("icons/blue.png"), WFolionneFixture::png(40, 40, Blue));
        ButtonOnBar b;
        b.button->m_strPicture = red;
        if (displayedGiven)
            b.button->m_strDisplayedPicture = red;
        if (withPressed)
            b.button->m_strPressedPicture = blue;
        QCOMPARE(b.middle(), Red);
        QTest::mousePress(b.button, Qt::LeftButton);
        QCOMPARE(b.middle(), held);
        QTest::mouseRelease(b.button, Qt::LeftButton);
        QCOMPARE(b.middle(), Red);
        QCOMPARE(b.button->m_strPressedPicture, withPressed ? blue : red);
        // A second press, now with a pressed picture equal to its own.
        QTest::mouseClick(b.button, Qt::LeftButton);
        QCOMPARE(b.middle(), Red);
    }

    // With neither picture nor icon the button draws nothing on its bar;
    // a button whose owner drew an icon and named no picture file (or one
    // that is not there) shows the icon.
    void whatItDrawsWithoutAPicture_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<bool>("icon");
        QTest::addColumn<QRgb>("seen");
        QTest::newRow("nothing") << QString() << false << QRgb(0xFFFFFF);
        QTest::newRow("missing file, no icon") << QStringLiteral("gone.png") << false << QRgb(0xFFFFFF);
        QTest::newRow("icon") << QString() << true << Blue;
        QTest::newRow("missing file, icon") << QStringLiteral("gone.png") << true << Blue;
    }
    void whatItDrawsWithoutAPicture()
    {
        QFETCH(QString, picture);
        QFETCH(bool, icon);
        QFETCH(QRgb, seen);
        WFolionneFixture fx;
        ButtonOnBar b;
        if (!picture.isEmpty())
            b.button->m_strPicture = fx.root() + QLatin1Char('/') + picture;
        if (icon) {
            QPixmap pixmap(40, 40);
            pixmap.fill(QColor(Blue));
            b.button->setIcon(QIcon(pixmap));
            b.button->setIconSize(QSize(40, 40));
            b.button->setAutoRaise(true);
        }
        QCOMPARE(b.middle(), seen);
    }

    // A left press clicks ("click.wav" in "wavs" of the program folder);
    // a right press plays the button's own sound when it has one and is
    // silent otherwise; a release plays nothing.
    void soundsOfPresses_data()
    {
        QTest::addColumn<int>("mouseButton");
        QTest::addColumn<bool>("ownSound");
        QTest::addColumn<QString>("heard");
        QTest::newRow("left") << int(Qt::LeftButton) << false << QStringLiteral("click");
        QTest::newRow("left, with its own sound") << int(Qt::LeftButton) << true << QStringLiteral("click");
        QTest::newRow("right, no sound") << int(Qt::RightButton) << false << QString();
        QTest::newRow("right, its sound") << int(Qt::RightButton) << true << QStringLiteral("own");
        QTest::newRow("middle") << int(Qt::MiddleButton) << true << QString();
    }
    void soundsOfPresses()
    {
        QFETCH(int, mouseButton);
        QFETCH(bool, ownSound);
        QFETCH(QString, heard);
        WFolionneFixture fx;
        const QString program = fx.programFolder();
        CAppEnvironment::SetKnownFolder(QStringLiteral("ProgramFiles"), program);
        ButtonOnBar b;
        const QString own = fx.root() + QStringLiteral("/sounds/perro.wav");
        if (ownSound)
            b.button->m_strSound = own;
        QSignalSpy sounds(b.button, &CPictureButton::soundRequested);
        int clicked = 0;
        connect(b.button, &QAbstractButton::clicked, this, [&clicked] { ++clicked; });
        QTest::mouseClick(b.button, Qt::MouseButton(mouseButton));
        QStringList played;
        for (const QList<QVariant>& s : sounds)
            played << s.at(0).toString();
        const QStringList expected = heard.isEmpty() ? QStringList()
                                     : heard == QLatin1String("own") ? QStringList{own}
                                                                     : QStringList{program + QStringLiteral("/wavs/click.wav")};
        QCOMPARE(played, expected);
        // Only the left button clicks the button.
        QCOMPARE(clicked, mouseButton == Qt::LeftButton ? 1 : 0);
    }

    // With dragging off (as every bar has it) a press and move over the
    // button arms no frame tool.
    void noDragWhenDraggingIsOff()
    {
        WFolionneFixture fx;
        ButtonOnBar b;
        b.button->m_strDragText = QStringLiteral("dog.png");
        QTest::mousePress(b.button, Qt::LeftButton, {}, QPoint(10, 10));
        QMouseEvent move(QEvent::MouseMove, QPointF(30, 30), b.button->mapToGlobal(QPointF(30, 30)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(b.button, &move);
        QTest::mouseRelease(b.button, Qt::LeftButton, {}, QPoint(30, 30));
        const CAppContext& app = CAppContext::app();
        QVERIFY(!app.frameDrawing);
        QVERIFY(!app.toolPicture);
        QVERIFY(app.toolSourceButton.isNull());
    }
};

PARLANCE_TEST(tst_PictureButton)
#include "tst_PictureButton.moc"
