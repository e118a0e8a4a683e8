// Rotated frames: the rendered frame turned and stored as "<n>rotated.png",
// the frame's rotated box, the print picture, and a rotation that fails.
#include "WFolionneFixture.h"
#include "WTestRegistry.h"

#include "CFrame.h"
#include "CSymCoreDoc.h"

#include <QDir>
#include <QImage>
#include <QTest>

namespace {

struct FrSetup {
    WFolionneFixture fx;
    CSymCoreDoc doc;
    CFrame frame;

    FrSetup()
    {
        doc.m_strRotatedFolder = fx.root() + QStringLiteral("/rotated");
        QDir().mkpath(doc.m_strRotatedFolder);
        doc.m_nNextRotatedNo = 7;
        frame.SetWidth(2000);
        frame.SetHeight(1000);
        frame.SetLeft(3000);
        frame.SetTop(4000);
    }
    QStringList files() const { return QDir(doc.m_strRotatedFolder).entryList(QDir::Files, QDir::Name); }
};

// The frame rendered at 10 page units a pixel: 200 x 100 pixels.
QByteArray frRendering(int scale = 1)
{
    return WFolionneFixture::png(200 * scale, 100 * scale, 0x3366CC);
}

} // namespace

class tst_FrameRotation : public QObject
{
    Q_OBJECT

private slots:
    void rotatingAndRotatingAgain();
    void printPicture();
    void failedRotationLeavesTheFrameUnrotated_data();
    void failedRotationLeavesTheFrameUnrotated();
};

void tst_FrameRotation::rotatingAndRotatingAgain()
{
    FrSetup s;
    QString error;
    QVERIFY(s.frame.StoreRotatedPicture(s.doc, frRendering(), 90.0, 10.0, false, 1, &error));
    QCOMPARE(s.frame.RotatedFile(), QStringLiteral("7rotated.png"));
    QCOMPARE(s.files(), QStringList{QStringLiteral("7rotated.png")});
    QCOMPARE(s.doc.m_nNextRotatedNo, 8);
    QVERIFY(s.frame.IsRotated());
    QCOMPARE(s.frame.Rotation(), 90.0);
    // A quarter turn: the box is the frame's size turned, within a pixel.
    QVERIFY2(qAbs(s.frame.RotatedWidth() - 1000) <= 10, qPrintable(QString::number(s.frame.RotatedWidth())));
    QVERIFY2(qAbs(s.frame.RotatedHeight() - 2000) <= 10, qPrintable(QString::number(s.frame.RotatedHeight())));
    const QImage stored(s.doc.m_strRotatedFolder + QStringLiteral("/7rotated.png"));
    QCOMPARE(stored.width() * 10, s.frame.RotatedWidth());
    QCOMPARE(stored.height() * 10, s.frame.RotatedHeight());
    // The position stays at the unrotated frame; the caller centres the box.
    QCOMPARE(s.frame.Left(), 3000);
    s.frame.SetLeft(s.frame.Left() - (s.frame.RotatedWidth() - 2000) / 2);
    s.frame.SetTop(s.frame.Top() - (s.frame.RotatedHeight() - 1000) / 2);

    // Rotating again first takes the box away, back to the frame's place,
    // then stores the new picture under the next number instead of the old.
    s.frame.DropRotatedBox();
    QCOMPARE(s.frame.Left(), 3000);
    QCOMPARE(s.frame.Top(), 4000);
    QVERIFY(!s.frame.IsRotated());
    QVERIFY(s.frame.StoreRotatedPicture(s.doc, frRendering(), 45.0, 10.0, false, 1, &error));
    QCOMPARE(s.frame.RotatedFile(), QStringLiteral("8rotated.png"));
    QCOMPARE(s.files(), QStringList{QStringLiteral("8rotated.png")});
    QVERIFY(s.frame.RotatedWidth() > 2000);
}

void tst_FrameRotation::printPicture()
{
    FrSetup s;
    QVERIFY(s.frame.StoreRotatedPicture(s.doc, frRendering(), 90.0, 10.0, false, 1, nullptr));
    const int width = s.frame.RotatedWidth();
    // Five times finer, the same box; a name of its own beside the screen
    // picture, and no number used.
    QVERIFY(s.frame.StoreRotatedPicture(s.doc, frRendering(5), 90.0, 10.0, true, 5, nullptr));
    QCOMPARE(s.frame.RotatedPrintFile(), QStringLiteral("7rotatedPrint.png"));
    QCOMPARE(s.frame.RotatedFile(), QStringLiteral("7rotated.png"));
    QCOMPARE(s.doc.m_nNextRotatedNo, 8);
    QVERIFY(qAbs(s.frame.RotatedWidth() - width) <= 10);
    QCOMPARE(s.files(), QStringList({QStringLiteral("7rotated.png"), QStringLiteral("7rotatedPrint.png")}));
    // A print picture that cannot be made leaves the screen picture shown.
    QString error;
    QVERIFY(!s.frame.StoreRotatedPicture(s.doc, QByteArray("not a picture"), 90.0, 10.0, true, 5, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(s.frame.IsRotated());
    QCOMPARE(s.frame.RotatedFile(), QStringLiteral("7rotated.png"));
}

void tst_FrameRotation::failedRotationLeavesTheFrameUnrotated_data()
{
    QTest::addColumn<QByteArray>("rendering");
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("unitsPerPixel");
    QTest::addColumn<bool>("folderGone");
    QTest::addColumn<bool>("rotatedBefore");
    QTest::newRow("no picture") << QByteArray() << 30.0 << 10.0 << false << false;
    QTest::newRow("damaged picture") << frRendering().left(40) << 30.0 << 10.0 << false << true;
    QTest::newRow("angle not a number") << frRendering() << qQNaN() << 10.0 << false << true;
    QTest::newRow("no scale") << frRendering() << 30.0 << 0.0 << false << false;
    QTest::newRow("folder cannot be written") << frRendering() << 30.0 << 10.0 << true << true;
}

void tst_FrameRotation::failedRotationLeavesTheFrameUnrotated()
{
    QFETCH(QByteArray, rendering);
    QFETCH(double, angle);
    QFETCH(double, unitsPerPixel);
    QFETCH(bool, folderGone);
    QFETCH(bool, rotatedBefore);
    FrSetup s;
    if (rotatedBefore) {
        // Rotated and centred as the rotate command does, then taken back
        // for the new rotation.
        QVERIFY(s.frame.StoreRotatedPicture(s.doc, frRendering(), 90.0, 10.0, false, 1, nullptr));
        s.frame.SetLeft(s.frame.Left() - (s.frame.RotatedWidth() - s.frame.Width()) / 2);
        s.frame.SetTop(s.frame.Top() - (s.frame.RotatedHeight() - s.frame.Height()) / 2);
        s.frame.DropRotatedBox();
    }
    const int number = s.doc.m_nNextRotatedNo;
    if (folderGone) {
        QDir(s.doc.m_strRotatedFolder).removeRecursively();
        // A file where the folder was: nothing can be written below it.
        s.fx.writeFile(QStringLiteral("rotated"), "x");
    }

    QString error;
    QVERIFY(!s.frame.StoreRotatedPicture(s.doc, rendering, angle, unitsPerPixel, false, 1, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!s.frame.IsRotated());
    QCOMPARE(s.frame.RotatedWidth(), 0);
    QCOMPARE(s.frame.RotatedHeight(), 0);
    QVERIFY(s.frame.RotatedFile().isEmpty());
    QCOMPARE(s.frame.Rotation(), 0.0);
    QCOMPARE(s.frame.Left(), 3000);
    QCOMPARE(s.frame.Top(), 4000);
    QCOMPARE(s.doc.m_nNextRotatedNo, number);
    // No picture is left behind to travel with the next save.
    if (!folderGone)
        QCOMPARE(s.files(), QStringList());
    // The frame shows at its own size.
    QCOMPARE(s.frame.GetWidth(), 2000);
    QCOMPARE(s.frame.GetHeight(), 1000);
}

PARLANCE_TEST(tst_FrameRotation)
#include "tst_FrameRotation.moc"
