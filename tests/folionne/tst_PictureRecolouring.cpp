// A word's metafile picture recoloured on a real page: the colours chosen
// for it are written into a metafile of its own, the word then shows that
// file; every recolouring gets a file of its own, and a folder that cannot
// be made leaves the picture as it was and says so.
#include "WFolionneFixture.h"
#include "WMetafileFixture.h"
#include "WTestRegistry.h"

#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "CFrame.h"
#include "CGraphic.h"
#include "CMetaDataList.h"
#include "CParagraph.h"
#include "CPicsWord.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"
#include "CText.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <memory>

namespace {

quint32 rcRgb(int r, int g, int b)
{
    return WMetafileFixture::rgb(r, g, b);
}

// The colour at the middle of a metafile played without recolouring.
QColor rcMiddleColour(const QString& path)
{
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    CMetaDataList::PlayEnhMetafile(path, painter, QRectF(0, 0, 40, 40), 0xFFFFFF, 0, nullptr, false, 0);
    painter.end();
    return QColor(image.pixel(20, 20));
}

// A page with one text frame whose only word "casa" shows a red metafile
// picture, recoloured blue; the frame is being written, the caret on the
// word.
struct RecolourPage {
    std::unique_ptr<CSymCoreDoc> doc;
    std::unique_ptr<CSymCoreView> view;
    QStringList messages;
    CFrame* frame = nullptr;
    CPicsWord* word = nullptr;
    CGraphic* picture = nullptr;
    QString source;

    RecolourPage(WFolionneFixture& fx, const QString& pictureName, bool pictureFrame = false)
    {
        CAppContext::app().pageLayout = 2;
        const QByteArray red = WMetafileFixture::Emf(QRect(0, 0, 2000, 2000))
                                   .select(0x80000008u)
                                   .createBrush(1, 0, rcRgb(255, 0, 0))
                                   .select(1)
                                   .rectangle(QRect(0, 0, 100, 100))
                                   .bytes();
        source = fx.writeFile(QStringLiteral("pictures/") + pictureName, red);
        doc = std::make_unique<CSymCoreDoc>();
        doc->OnNewDocument();
        view = std::make_unique<CSymCoreView>();
        view->resize(800, 600);
        view->SetDocument(doc.get());
        view->ComputePageGeometry(view->viewport()->size());
        view->showMessage = [this](const QString& m) { messages << m; };

        CSubDocument* main = doc->m_pMainSubDoc;
        frame = main->AddFrame(0, 3000, 2000, 1, 1000, 1000);
        frame->CreateContent(-1, 0xFFFFFF, -1, 0, 0, 0);
        frame->SetPage(1);
        frame->SetPictureMode(pictureFrame ? 1 : 0);
        main->AppendFrame(frame);
        CSubDocument* sub = frame->Content();
        sub->DeleteParagraphs();
        CParagraph* p = sub->NewParagraph(sub->Width());
        p->SetPictureMode(1);
        word = p->NewWord(true, sub->CurrentFont());
        word->Runs().first()->m_strText = QStringLiteral("casa");
        word->SetPageIndex(1);
        picture = word->AddGraphic(600, 0, source, false, 0);
        picture->m_colourMap = {{qint32(rcRgb(255, 0, 0)), qint32(rcRgb(0, 0, 255))}};
        word->AppendGraphic(picture);
        p->AppendWord(word);
        sub->AppendParagraph(p);
        sub->FormatWords(sub->Width());
        // The state undo comes back to.
        view->OnInitialUpdate();

        view->SelectFrame(frame);
        frame->SetSelectionState(1);
        view->SetCurrentText(sub);
        sub->Cursor().Reset();
        sub->SetSelectionStart(sub->Cursor());
        sub->SetSelectionEnd(sub->Cursor());
    }
    QStringList recolouredFiles() const
    {
        return QDir(CSymCoreView::RecolouredPictureFolder()).entryList(QDir::Files, QDir::Name);
    }
};

} // namespace

class tst_PictureRecolouring : public QObject
{
    Q_OBJECT

private slots:
    void init() { CAppContext::app().inputEnabled = false; }

    // The word shows a file of its own in the chosen colours; the colours
    // are in that file now, so the word's list is emptied, and undo takes
    // the picture back.
    void theWordShowsItsRecolouredFile()
    {
        WFolionneFixture fx;
        RecolourPage page(fx, QStringLiteral("house.emf"));
        QCOMPARE(page.view->RecolourSelectedPictures(), 0);
        QVERIFY(CAppContext::app().inputEnabled);
        QVERIFY(page.messages.isEmpty());
        const QStringList files = page.recolouredFiles();
        QCOMPARE(files.size(), 1);
        QVERIFY2(files.first().startsWith(QLatin1String("house")), qPrintable(files.first()));
        const QString written = CSymCoreView::RecolouredPictureFolder() + QLatin1Char('/') + files.first();
        QCOMPARE(QFileInfo(page.picture->m_strPath).canonicalFilePath(), QFileInfo(written).canonicalFilePath());
        QVERIFY(page.picture->m_colourMap.isEmpty());
        QVERIFY(page.picture->m_strGraphicText[0].isEmpty());
        QCOMPARE(rcMiddleColour(written), QColor(0, 0, 255));
        QCOMPARE(rcMiddleColour(page.source), QColor(255, 0, 0));

        page.view->OnEditUndo();
        QCOMPARE(page.doc->m_pMainSubDoc->Frames().size(), 1);
        const CPicsWord* word = page.doc->m_pMainSubDoc->Frames().first()->Content()->GetParagraph(0)->GetWord(0);
        QVERIFY(word && word->Graphics().size() == 1);
        QCOMPARE(QFileInfo(word->Graphics().first()->m_strPath).fileName(), QStringLiteral("house.emf"));
        QCOMPARE(word->Graphics().first()->m_colourMap.size(), 1);
    }

    // The colours palette opens for a metafile picture only; while it is
    // open a click on the page picks the colour under the pointer (five
    // bits a channel) and selects nothing; the recolouring closes it.
    void theColoursPalettePicksFromThePage()
    {
        WFolionneFixture fx;
        RecolourPage other(fx, QStringLiteral("house.png"));
        other.view->makeColoursPalette = [](CSymCoreView* view) { return new QWidget(view, Qt::Tool); };
        other.view->OnShowColoursPalette();
        QVERIFY(!other.view->IsColoursPaletteOpen());

        RecolourPage page(fx, QStringLiteral("house.emf"));
        page.view->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.view.get()));
        QList<int> picked;
        page.view->colourPicked = [&picked](int colour) { picked << colour; };
        page.view->makeColoursPalette = [](CSymCoreView* view) { return new QWidget(view, Qt::Tool); };
        CAppContext::app().inputEnabled = true;
        page.view->OnShowColoursPalette();
        QVERIFY(page.view->IsColoursPaletteOpen());
        QVERIFY(!CAppContext::app().inputEnabled);

        // The word's picture is drawn blue (its colour list); the page
        // around it white.
        const QImage shown = page.view->viewport()->grab().toImage();
        QPoint blue(-1, -1);
        for (int y = 0; y < shown.height() && blue.x() < 0; ++y)
            for (int x = 0; x < shown.width() && blue.x() < 0; ++x)
                if (shown.pixel(x, y) == qRgb(0, 0, 255))
                    blue = QPoint(x, y);
        QVERIFY(blue.x() >= 0);
        const QRect frame = page.view->FrameDeviceRect(page.frame);
        QTest::mouseClick(page.view->viewport(), Qt::LeftButton, {}, blue + QPoint(1, 1));
        QTest::mouseClick(page.view->viewport(), Qt::LeftButton, {}, frame.bottomRight() + QPoint(40, 40));
        QCOMPARE(picked, (QList<int>{0xF80000, 0xF8F8F8}));
        QCOMPARE(page.view->TrackedFrame(), page.frame);

        page.view->RecolourSelectedPictures();
        QVERIFY(!page.view->IsColoursPaletteOpen());
        QVERIFY(CAppContext::app().inputEnabled);
    }

    // Recolouring again at once (within the same second) writes a second
    // file; the first, which may still be shown or saved elsewhere, stays.
    void eachRecolouringWritesAFileOfItsOwn()
    {
        WFolionneFixture fx;
        RecolourPage page(fx, QStringLiteral("house.emf"));
        page.view->RecolourSelectedPictures();
        const QString first = page.picture->m_strPath;
        const QByteArray firstBytes = WFolionneFixture::readFile(first);
        page.picture->m_colourMap = {{qint32(rcRgb(0, 0, 255)), qint32(rcRgb(0, 255, 0))}};
        page.view->RecolourSelectedPictures();
        QCOMPARE(page.recolouredFiles().size(), 2);
        QVERIFY(page.picture->m_strPath != first);
        QCOMPARE(WFolionneFixture::readFile(first), firstBytes);
        QCOMPARE(rcMiddleColour(first), QColor(0, 0, 255));
        QCOMPARE(rcMiddleColour(page.picture->m_strPath), QColor(0, 255, 0));
    }

    // Times that give the same digits when their fields are written
    // without padding get different names; a name already taken in the
    // folder gets a number.
    void namesNeverRepeat_data()
    {
        QTest::addColumn<QDateTime>("one");
        QTest::addColumn<QDateTime>("other");
        QTest::newRow("second 1 minute 11, second 11 minute 1")
            << QDateTime(QDate(2026, 12, 3), QTime(14, 11, 1)) << QDateTime(QDate(2026, 12, 3), QTime(14, 1, 11));
        QTest::newRow("day 1 month 11, day 11 month 1")
            << QDateTime(QDate(2026, 11, 1), QTime(9, 5, 9)) << QDateTime(QDate(2026, 1, 11), QTime(9, 5, 9));
        QTest::newRow("hour 1 day 12, hour 11 day 2")
            << QDateTime(QDate(2026, 3, 12), QTime(1, 0, 0)) << QDateTime(QDate(2026, 3, 2), QTime(11, 0, 0));
    }
    void namesNeverRepeat()
    {
        QFETCH(QDateTime, one);
        QFETCH(QDateTime, other);
        WFolionneFixture fx;
        const QString folder = fx.root() + QStringLiteral("/out");
        QDir().mkpath(folder);
        const QString a = CSymCoreView::RecolouredPictureName(folder, QStringLiteral("1\\pics\\house.emf"), one);
        const QString b = CSymCoreView::RecolouredPictureName(folder, QStringLiteral("1\\pics\\house.emf"), other);
        QVERIFY2(a != b, qPrintable(a));
        QVERIFY(a.startsWith(QLatin1String("house")) && a.endsWith(QLatin1String(".emf")));

        fx.writeFile(QStringLiteral("out/") + a, "taken");
        const QString again = CSymCoreView::RecolouredPictureName(folder, QStringLiteral("house.emf"), one);
        QVERIFY2(again != a && again.endsWith(QLatin1String(".emf")), qPrintable(again));
        fx.writeFile(QStringLiteral("out/") + again, "taken");
        const QString third = CSymCoreView::RecolouredPictureName(folder, QStringLiteral("house.emf"), one);
        QVERIFY(third != a && third != again);
    }

    // A folder that cannot be made (a file stands in its place): the
    // person is told, the word keeps its picture and colours, and no undo
    // step is made for a change that did not happen.
    void aFolderThatCannotBeMadeChangesNothing()
    {
        WFolionneFixture fx;
        RecolourPage page(fx, QStringLiteral("house.emf"));
        QDir().mkpath(CAppEnvironment::GetTempFolder());
        QFile blocker(CSymCoreView::RecolouredPictureFolder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString before = page.picture->m_strPath;
        const int undoBefore = page.doc->m_nUndoPos;
        page.view->RecolourSelectedPictures();
        QCOMPARE(page.messages.size(), 1);
        QVERIFY(page.messages.first().contains(QLatin1String("painted emfs")));
        QCOMPARE(page.picture->m_strPath, before);
        QCOMPARE(page.picture->m_colourMap.size(), 1);
        QCOMPARE(page.doc->m_nUndoPos, undoBefore);
        QVERIFY(CAppContext::app().inputEnabled);
    }

    // A picture frame keeps its own file and colours; only the separate
    // recoloured file is written. A picture that is not a metafile is left
    // alone and nothing is written.
    void pictureFramesAndOtherPictures()
    {
        WFolionneFixture fx;
        {
            RecolourPage page(fx, QStringLiteral("house.emf"), true);
            const QString before = page.picture->m_strPath;
            page.view->RecolourSelectedPictures();
            QCOMPARE(page.recolouredFiles().size(), 1);
            QCOMPARE(page.picture->m_strPath, before);
            QCOMPARE(page.picture->m_colourMap.size(), 1);
        }
        QDir(CSymCoreView::RecolouredPictureFolder()).removeRecursively();
        {
            RecolourPage page(fx, QStringLiteral("house.emf"));
            page.picture->m_strPath = fx.writeFile(QStringLiteral("pictures/house.png"), WFolionneFixture::png(8, 8, 0xFF0000));
            const QString before = page.picture->m_strPath;
            page.view->RecolourSelectedPictures();
            QVERIFY(page.recolouredFiles().isEmpty());
            QCOMPARE(page.picture->m_strPath, before);
            QVERIFY(CAppContext::app().inputEnabled);
        }
    }
};

PARLANCE_TEST(tst_PictureRecolouring)
#include "tst_PictureRecolouring.moc"
