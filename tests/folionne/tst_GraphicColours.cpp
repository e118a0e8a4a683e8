// "Colores de gráficos" on a real page: the swatches are the colours the
// picture's drawing meets; a swatch replaced changes the picture and its
// copies on other pages, and "Cancelar" puts them all back; a colour picked
// on the page is framed on its swatch; "Aceptar" without a change writes
// nothing, with one the picture gets a file of its own.
#include "WFolionneFixture.h"
#include "WMetafileFixture.h"
#include "WTestRegistry.h"

#include "CAppContext.h"
#include "CFolionneApp.h"
#include "CFrame.h"
#include "CGraphic.h"
#include "CGraphicColoursDlg.h"
#include "CParagraph.h"
#include "CPicsWord.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"
#include "CText.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

class GcApp : public CFolionneApp
{
public:
    using CFolionneApp::CFolionneApp;
    QList<int> answers;
    bool AskColour(int* colour) override
    {
        if (answers.isEmpty())
            return false;
        *colour = answers.takeFirst();
        return true;
    }
    void ShowMessage(const QString&) override {}
};

quint32 gcRgb(int r, int g, int b)
{
    return WMetafileFixture::rgb(r, g, b);
}

// A page whose frame (a master element, with its copy on page 2) holds
// the word "casa" shown with a metafile of three colours.
struct ColourPage {
    std::unique_ptr<CSymCoreDoc> doc;
    std::unique_ptr<CSymCoreView> view;
    CFrame* frame = nullptr;
    CFrame* copy = nullptr;

    explicit ColourPage(WFolionneFixture& fx)
    {
        CAppContext::app().pageLayout = 2;
        const QByteArray three = WMetafileFixture::Emf(QRect(0, 0, 3000, 1000))
                                     .createBrush(1, 0, gcRgb(255, 0, 0))
                                     .select(1)
                                     .rectangle(QRect(0, 0, 100, 100))
                                     .createBrush(2, 0, gcRgb(0, 160, 0))
                                     .select(2)
                                     .rectangle(QRect(100, 0, 200, 100))
                                     .createBrush(3, 0, gcRgb(0, 0, 255))
                                     .select(3)
                                     .rectangle(QRect(200, 0, 300, 100))
                                     .bytes();
        const QString source = fx.writeFile(QStringLiteral("pictures/tres.emf"), three);
        doc = std::make_unique<CSymCoreDoc>();
        doc->OnNewDocument();
        doc->m_nPageCount = 2;
        doc->ComputePageBreaks();
        view = std::make_unique<CSymCoreView>();
        view->resize(800, 600);
        view->SetDocument(doc.get());
        CSubDocument* main = doc->m_pMainSubDoc;
        for (int page : {1, 2}) {
            CFrame* f = main->AddFrame(0, 3000, 2000, 1, 1000, 1000 + view->GetPageTop(page - 1));
            f->CreateContent(-1, 0xFFFFFF, -1, 0, 0, 0);
            f->SetPage(page);
            f->SetLinkId(7);
            main->AppendFrame(f);
            CSubDocument* sub = f->Content();
            sub->DeleteParagraphs();
            CParagraph* p = sub->NewParagraph(sub->Width());
            p->SetPictureMode(1);
            CPicsWord* word = p->NewWord(true, sub->CurrentFont());
            word->Runs().first()->m_strText = QStringLiteral("casa");
            word->SetPageIndex(page);
            word->AppendGraphic(word->AddGraphic(600, 0, source, false, 0));
            p->AppendWord(word);
            sub->AppendParagraph(p);
            sub->FormatWords(sub->Width());
            (page == 1 ? frame : copy) = f;
        }
        view->OnInitialUpdate();
        view->SelectFrame(frame);
        frame->SetSelectionState(1);
        view->SetCurrentText(frame->Content());
        frame->Content()->Cursor().Reset();
        frame->Content()->CollapseSelectionToCursor();
    }
    static CGraphic* pictureOf(const CFrame* f)
    {
        return f->Content()->Paragraphs().first()->Words().first()->Graphics().first();
    }
    static QList<int> drawn(const CFrame* f)
    {
        QList<int> out;
        for (const auto& pair : pictureOf(f)->m_colourMap)
            out << pair.second;
        return out;
    }
};

} // namespace

class tst_GraphicColours : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { CAppContext::app() = CAppContext(); }

    // The swatches are the picture's three colours in the order drawn; a
    // replaced one changes the picture and its copy; cancel puts both
    // back.
    void swatchesReplaceAndCancel()
    {
        WFolionneFixture fx;
        GcApp app({QStringLiteral("folionne")});
        ColourPage page(fx);
        CGraphicColoursDlg palette(app, page.view.get());
        QCOMPARE(palette.ShownSwatches(), 3);
        const QList<int> original{int(gcRgb(255, 0, 0)), int(gcRgb(0, 160, 0)), int(gcRgb(0, 0, 255))};
        QCOMPARE(ColourPage::drawn(page.frame), original);
        QVERIFY(!palette.Swatch(3)->isVisibleTo(&palette));
        QVERIFY(palette.Swatch(2)->isVisibleTo(&palette));
        // Cancelled in the colour dialog: nothing changes.
        QVERIFY(!palette.OnSwatch(1));
        QVERIFY(!palette.Changed());
        // The copy on page 2 has colours once the palette's picture has
        // been drawn; both change together.
        ColourPage::pictureOf(page.copy)->m_colourMap = ColourPage::pictureOf(page.frame)->m_colourMap;
        app.answers = {0x00FF00FF};
        QVERIFY(palette.OnSwatch(1));
        QVERIFY(palette.Changed());
        QCOMPARE(ColourPage::drawn(page.frame).at(1), 0x00FF00FF);
        QCOMPARE(ColourPage::drawn(page.copy).at(1), 0x00FF00FF);
        palette.reject();
        QCOMPARE(ColourPage::drawn(page.frame), original);
        QCOMPARE(ColourPage::drawn(page.copy), original);
    }

    // A colour picked on the page, cut to five bits a channel, frames the
    // first swatch drawn in it; a colour no swatch has frames none.
    void pickedColourIsFramed()
    {
        WFolionneFixture fx;
        GcApp app({QStringLiteral("folionne")});
        ColourPage page(fx);
        CGraphicColoursDlg palette(app, page.view.get());
        palette.HighlightColour(CSymCoreView::PickedColour(qRgb(3, 165, 4)));
        QCOMPARE(palette.Highlighted(), 1);
        QVERIFY(palette.Swatch(1)->styleSheet().contains(QStringLiteral("255, 0, 0")));
        palette.HighlightColour(CSymCoreView::PickedColour(qRgb(200, 200, 200)));
        QCOMPARE(palette.Highlighted(), -1);
    }

    // "Aceptar" without a replacement writes no picture; with one the
    // picture gets a file of its own and the palette closes.
    void acceptKeepsOnlyAChange()
    {
        WFolionneFixture fx;
        GcApp app({QStringLiteral("folionne")});
        ColourPage page(fx);
        const QString folder = CSymCoreView::RecolouredPictureFolder();
        const int before = int(QDir(folder).entryList(QDir::Files).size());
        page.view->makeColoursPalette = [&app](CSymCoreView* view) { return new CGraphicColoursDlg(app, view); };
        page.view->OnShowColoursPalette();
        QVERIFY(page.view->IsColoursPaletteOpen());
        const auto openPalette = [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<CGraphicColoursDlg*>(w); d && d->isVisible())
                    return d;
            return static_cast<CGraphicColoursDlg*>(nullptr);
        };
        QVERIFY(openPalette());
        openPalette()->accept();
        QVERIFY(!page.view->IsColoursPaletteOpen());
        QCOMPARE(int(QDir(folder).entryList(QDir::Files).size()), before);
        page.view->OnShowColoursPalette();
        QVERIFY(openPalette());
        app.answers = {0x00FF00FF};
        QVERIFY(openPalette()->OnSwatch(0));
        openPalette()->accept();
        QVERIFY(!page.view->IsColoursPaletteOpen());
        QCOMPARE(int(QDir(folder).entryList(QDir::Files).size()), before + 1);
        QVERIFY(ColourPage::pictureOf(page.frame)->m_strPath.endsWith(QStringLiteral(".emf")));
        QVERIFY(!ColourPage::pictureOf(page.frame)->m_strPath.contains(QStringLiteral("tres.emf")));
    }
};

PARLANCE_TEST(tst_GraphicColours)
#include "tst_GraphicColours.moc"
