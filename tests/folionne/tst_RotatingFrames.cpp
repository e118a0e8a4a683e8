// Frames turned on a real page: the frame becomes a picture of itself in
// its rotated box, centred where it was, and is painted as that picture;
// turning again starts from the unrotated frame; master elements, lines and
// groups with lines are refused; undo takes a rotation back.
#include "WFolionneFixture.h"
#include "WTestRegistry.h"

#include "CAppContext.h"
#include "CFrame.h"
#include "CParagraph.h"
#include "CPicsWord.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"
#include "CText.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>

#include <memory>

namespace {

struct RtPage {
    std::unique_ptr<CSymCoreDoc> doc;
    std::unique_ptr<CSymCoreView> view;
    CFrame* frame = nullptr;
    QStringList messages;

    RtPage()
    {
        CAppContext::app().pageLayout = 2;
        doc = std::make_unique<CSymCoreDoc>();
        doc->OnNewDocument();
        view = std::make_unique<CSymCoreView>();
        view->resize(800, 900);
        view->SetDocument(doc.get());
        view->showMessage = [this](const QString& m) { messages << m; };
        // A wide red frame with a word in it.
        CSubDocument* main = doc->m_pMainSubDoc;
        frame = main->AddFrame(0, 4000, 1000, 1, 3000, 4000);
        frame->CreateContent(0, 0x0000FF, 0, 0, 0, 0);
        frame->SetPage(1);
        main->AppendFrame(frame);
        CSubDocument* sub = frame->Content();
        sub->DeleteParagraphs();
        CParagraph* p = sub->NewParagraph(sub->Width());
        p->SetPictureMode(0);
        CPicsWord* w = p->NewWord(true, sub->CurrentFont());
        w->Runs().first()->m_strText = QStringLiteral("arriba");
        p->AppendWord(w);
        sub->AppendParagraph(p);
        sub->FormatWords(sub->Width());
        view->OnInitialUpdate();
        view->ComputePageGeometry(view->viewport()->size());
        view->SelectFrame(frame);
        frame->SetSelectionState(2);
    }
    CFrame* first() const { return doc->m_pMainSubDoc->Frames().first(); }
    QPoint centre(const CFrame* f) const
    {
        const int w = f->IsRotated() ? f->RotatedWidth() : f->Width();
        const int h = f->IsRotated() ? f->RotatedHeight() : f->Height();
        return QPoint(f->Left() + w / 2, f->Top() + h / 2);
    }
    QColor pixelAt(QPoint device)
    {
        QImage image(view->viewport()->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        view->OnDraw(painter, image.rect());
        painter.end();
        return QColor(image.pixel(device));
    }
};

} // namespace

class tst_RotatingFrames : public QObject
{
    Q_OBJECT
private slots:
    // A quarter turn: the box is tall where the frame was wide, centred on
    // the frame, and the page paints the frame's red up and down it.
    void aQuarterTurn()
    {
        WFolionneFixture fx;
        RtPage page;
        const QPoint before = page.centre(page.frame);
        // The wide frame on the screen: a point below it that the turned
        // frame reaches, and one near its end that it leaves.
        const QRect r = page.view->FrameDeviceRect(page.frame);
        const QPoint below(r.center().x(), r.center().y() + r.width() * 3 / 8);
        const QPoint end(r.left() + r.width() / 10, r.center().y());
        QVERIFY(r.width() > 3 * r.height());
        QCOMPARE(page.pixelAt(below), QColor(Qt::white));
        QCOMPARE(page.pixelAt(end), QColor(Qt::red));
        QVERIFY(page.view->RotateFrame(page.frame, 90.0));
        CFrame* f = page.frame;
        QVERIFY(f->IsRotated());
        QVERIFY(QFileInfo::exists(page.doc->m_strRotatedFolder + QLatin1Char('/') + f->RotatedFile()));
        const int slack = 2 * 14400 / page.view->ViewportExtent() + 2;
        QVERIFY2(qAbs(f->RotatedWidth() - 1000) <= slack && qAbs(f->RotatedHeight() - 4000) <= slack,
                 qPrintable(QStringLiteral("%1 x %2").arg(f->RotatedWidth()).arg(f->RotatedHeight())));
        QVERIFY((page.centre(f) - before).manhattanLength() <= 2 * slack);
        QCOMPARE(f->Width(), 4000);
        QCOMPARE(page.pixelAt(below), QColor(Qt::red));
        QCOMPARE(page.pixelAt(end), QColor(Qt::white));
        QVERIFY(page.messages.isEmpty());
    }

    // A double click on a turned frame takes the turn off: the frame is
    // itself again, centred where the turned box was, its picture file
    // gone; one undo step. A frame whose position is locked stays turned.
    void aDoubleClickTakesTheTurnOff()
    {
        WFolionneFixture fx;
        RtPage page;
        page.view->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.view.get()));
        const QRect unturned(page.frame->Left(), page.frame->Top(), page.frame->Width(), page.frame->Height());
        QVERIFY(page.view->RotateFrame(page.frame, 90.0));
        const QString file = page.doc->m_strRotatedFolder + QLatin1Char('/') + page.frame->RotatedFile();
        const QPoint at = page.view->FrameDeviceRect(page.frame).center();

        page.frame->SetPositionLocked(1);
        QTest::mouseDClick(page.view->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(page.first()->IsRotated());
        page.first()->SetPositionLocked(0);

        QTest::mouseDClick(page.view->viewport(), Qt::LeftButton, {}, at);
        CFrame* f = page.first();
        QVERIFY(!f->IsRotated());
        QVERIFY(f->RotatedFile().isEmpty());
        QVERIFY(!QFileInfo::exists(file));
        const int slack = 2 * 14400 / page.view->ViewportExtent() + 2;
        QVERIFY((QRect(f->Left(), f->Top(), f->Width(), f->Height()).center() - unturned.center()).manhattanLength()
                <= 2 * slack);
        QCOMPARE(f->Width(), unturned.width());
        page.view->OnEditUndo();
        QVERIFY(page.first()->IsRotated());
    }

    // Turning again starts from the unrotated frame: a turn back to 0
    // gives the frame's own box, under a new file; the old file goes.
    void turningAgain()
    {
        WFolionneFixture fx;
        RtPage page;
        const QPoint before = page.centre(page.frame);
        QVERIFY(page.view->RotateFrame(page.frame, 90.0));
        const QString firstFile = page.frame->RotatedFile();
        QVERIFY(page.view->RotateFrame(page.frame, 0.0));
        const int slack = 2 * 14400 / page.view->ViewportExtent() + 2;
        QVERIFY(qAbs(page.frame->RotatedWidth() - 4000) <= slack);
        QVERIFY(qAbs(page.frame->RotatedHeight() - 1000) <= slack);
        QVERIFY(page.frame->RotatedFile() != firstFile);
        QVERIFY(!QFileInfo::exists(page.doc->m_strRotatedFolder + QLatin1Char('/') + firstFile));
        QVERIFY((page.centre(page.frame) - before).manhattanLength() <= 2 * slack);
    }

    // What cannot be turned is refused with its message and left alone.
    void refused_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("a master element") << 0 << "No puede girar un elemento maestro.";
        QTest::newRow("a line") << 1 << "No se pueden girar líneas";
        QTest::newRow("a group holding a line") << 2 << "No puede girar un grupo que contiene un marco con giro o líneas.";
    }
    void refused()
    {
        QFETCH(int, kind);
        QFETCH(QString, message);
        WFolionneFixture fx;
        RtPage page;
        if (kind == 0) {
            page.frame->SetLinkId(0);
        } else if (kind == 1) {
            page.frame->SetLine(1);
        } else {
            CFrame* line = page.frame->Content()->AddFrame(0, 500, 0, 1, 100, 100);
            line->SetLine(1);
            page.frame->Content()->AppendFrame(line);
            page.frame->SetHasChildren(1);
        }
        page.view->askRotation = [](double* angle) {
            *angle = 45.0;
            return true;
        };
        page.view->OnRotate();
        QCOMPARE(page.messages, QStringList{message});
        QVERIFY(!page.frame->IsRotated());
        QVERIFY(page.frame->RotatedFile().isEmpty());
    }

    // The angle a corner dragged around the box's centre gives: 0 where
    // it was grabbed, clockwise on the screen positive.
    void dragAngles_data()
    {
        QTest::addColumn<int>("handle");
        QTest::addColumn<QPointF>("pointer");
        QTest::addColumn<double>("degrees");
        // A box 200 x 100 at the origin, centre (100, 50).
        QTest::newRow("bottom-right where grabbed") << 8 << QPointF(200, 100) << 0.0;
        QTest::newRow("top-left where grabbed") << 1 << QPointF(0, 0) << 0.0;
        QTest::newRow("top-right where grabbed") << 3 << QPointF(200, 0) << 0.0;
        QTest::newRow("bottom-left where grabbed") << 6 << QPointF(0, 100) << 0.0;
        QTest::newRow("bottom-right a quarter clockwise") << 8 << QPointF(50, 150) << 90.0;
        QTest::newRow("top-right a quarter back") << 3 << QPointF(50, -50) << -90.0;
        QTest::newRow("top-left half round") << 1 << QPointF(200, 100) << 180.0;
    }
    void dragAngles()
    {
        QFETCH(int, handle);
        QFETCH(QPointF, pointer);
        QFETCH(double, degrees);
        const double got = CSymCoreView::RotationDragAngle(QRectF(0, 0, 200, 100), handle, pointer) * 180.0 / M_PI;
        QVERIFY2(std::fabs(got - degrees) < 0.01, qPrintable(QString::number(got)));
    }

    // In rotate mode a corner dragged a quarter round turns the frame by
    // 90 degrees and ends the mode; a press outside the frame ends it too.
    void aCornerDragged()
    {
        WFolionneFixture fx;
        RtPage page;
        page.view->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.view.get()));
        page.view->SetRotateMode(true);
        QVERIFY(page.view->IsRotateMode());
        const QRect r = page.view->FrameDeviceRect(page.frame);
        const QPointF c = QRectF(r).center();
        // The bottom-right handle, just outside the corner.
        const QPoint grab = r.bottomRight() + QPoint(3, 3);
        const QPointF rel = QPointF(grab) - c;
        const QPoint quarter = (c + QPointF(-rel.y(), rel.x())).toPoint();
        QTest::mousePress(page.view->viewport(), Qt::LeftButton, {}, grab);
        QTest::mouseMove(page.view->viewport(), (grab + quarter) / 2);
        QTest::mouseMove(page.view->viewport(), quarter);
        QTest::mouseRelease(page.view->viewport(), Qt::LeftButton, {}, quarter);
        QVERIFY(page.frame->IsRotated());
        QVERIFY2(std::fabs(page.frame->Rotation() - 90.0) < 2.0, qPrintable(QString::number(page.frame->Rotation())));
        QVERIFY(!page.view->IsRotateMode());

        page.view->SetRotateMode(true);
        QTest::mouseClick(page.view->viewport(), Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(!page.view->IsRotateMode());
        // A line cannot turn: no rotate mode for it.
        page.frame->SetLine(1);
        page.view->SelectFrame(page.frame);
        page.view->SetRotateMode(true);
        QVERIFY(!page.view->IsRotateMode());
    }

    // The command asks the angle; a cancel changes nothing; undo takes the
    // turn back.
    void askedAndUndone()
    {
        WFolionneFixture fx;
        RtPage page;
        page.view->askRotation = [](double*) { return false; };
        page.view->OnRotate();
        QVERIFY(!page.frame->IsRotated());
        double offered = 0;
        page.view->askRotation = [&offered](double* angle) {
            offered = *angle;
            *angle = 30.0;
            return true;
        };
        page.view->OnRotate();
        QCOMPARE(offered, 90.0);
        QVERIFY(page.frame->IsRotated());
        QCOMPARE(page.frame->Rotation(), 30.0);
        page.view->OnEditUndo();
        QVERIFY(!page.first()->IsRotated());
        QCOMPARE(page.first()->Left(), 3000 - page.doc->m_pMainSubDoc->GetPageOrigin().x);
    }
};

PARLANCE_TEST(tst_RotatingFrames)
#include "tst_RotatingFrames.moc"
