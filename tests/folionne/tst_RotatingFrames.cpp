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
        frame->m_nPage = 1;
        main->m_frames.append(frame);
        CSubDocument* sub = frame->m_pSubDoc;
        qDeleteAll(sub->m_paragraphs);
        sub->m_paragraphs.clear();
        CParagraph* p = sub->NewParagraph(sub->m_nWidth);
        p->m_nPictureMode = 0;
        CPicsWord* w = p->NewWord(true, sub->m_currentFont);
        w->m_runs.first()->m_strText = QStringLiteral("arriba");
        p->m_words.append(w);
        sub->m_paragraphs.append(p);
        sub->FormatWords(sub->m_nWidth);
        view->OnInitialUpdate();
        view->ComputePageGeometry(view->viewport()->size());
        view->SelectFrame(frame);
        frame->m_nSelState = 2;
    }
    CFrame* first() const { return doc->m_pMainSubDoc->m_frames.first(); }
    QPoint centre(const CFrame* f) const
    {
        const int w = f->m_bRotated ? f->m_nRotatedWidth : f->m_nWidth;
        const int h = f->m_bRotated ? f->m_nRotatedHeight : f->m_nHeight;
        return QPoint(f->m_nLeft + w / 2, f->m_nTop + h / 2);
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
        QVERIFY(f->m_bRotated);
        QVERIFY(QFileInfo::exists(page.doc->m_strRotatedFolder + QLatin1Char('/') + f->m_strRotatedFile));
        const int slack = 2 * 14400 / page.view->ViewportExtent() + 2;
        QVERIFY2(qAbs(f->m_nRotatedWidth - 1000) <= slack && qAbs(f->m_nRotatedHeight - 4000) <= slack,
                 qPrintable(QStringLiteral("%1 x %2").arg(f->m_nRotatedWidth).arg(f->m_nRotatedHeight)));
        QVERIFY((page.centre(f) - before).manhattanLength() <= 2 * slack);
        QCOMPARE(f->m_nWidth, 4000);
        QCOMPARE(page.pixelAt(below), QColor(Qt::red));
        QCOMPARE(page.pixelAt(end), QColor(Qt::white));
        QVERIFY(page.messages.isEmpty());
    }

    // Turning again starts from the unrotated frame: a turn back to 0
    // gives the frame's own box, under a new file; the old file goes.
    void turningAgain()
    {
        WFolionneFixture fx;
        RtPage page;
        const QPoint before = page.centre(page.frame);
        QVERIFY(page.view->RotateFrame(page.frame, 90.0));
        const QString firstFile = page.frame->m_strRotatedFile;
        QVERIFY(page.view->RotateFrame(page.frame, 0.0));
        const int slack = 2 * 14400 / page.view->ViewportExtent() + 2;
        QVERIFY(qAbs(page.frame->m_nRotatedWidth - 4000) <= slack);
        QVERIFY(qAbs(page.frame->m_nRotatedHeight - 1000) <= slack);
        QVERIFY(page.frame->m_strRotatedFile != firstFile);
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
            page.frame->m_nMasterId = 0;
        } else if (kind == 1) {
            page.frame->m_bLine = 1;
        } else {
            CFrame* line = page.frame->m_pSubDoc->AddFrame(0, 500, 0, 1, 100, 100);
            line->m_bLine = 1;
            page.frame->m_pSubDoc->m_frames.append(line);
            page.frame->m_bHasChildren = 1;
        }
        page.view->askRotation = [](double* angle) {
            *angle = 45.0;
            return true;
        };
        page.view->OnRotate();
        QCOMPARE(page.messages, QStringList{message});
        QVERIFY(!page.frame->m_bRotated);
        QVERIFY(page.frame->m_strRotatedFile.isEmpty());
    }

    // The command asks the angle; a cancel changes nothing; undo takes the
    // turn back.
    void askedAndUndone()
    {
        WFolionneFixture fx;
        RtPage page;
        page.view->askRotation = [](double*) { return false; };
        page.view->OnRotate();
        QVERIFY(!page.frame->m_bRotated);
        double offered = 0;
        page.view->askRotation = [&offered](double* angle) {
            offered = *angle;
            *angle = 30.0;
            return true;
        };
        page.view->OnRotate();
        QCOMPARE(offered, 90.0);
        QVERIFY(page.frame->m_bRotated);
        QCOMPARE(page.frame->m_dRotation, 30.0);
        page.view->OnEditUndo();
        QVERIFY(!page.first()->m_bRotated);
        QCOMPARE(page.first()->m_nLeft, 3000 - page.doc->m_pMainSubDoc->GetPageOrigin().x);
    }
};

PARLANCE_TEST(tst_RotatingFrames)
#include "tst_RotatingFrames.moc"
