// "Preferencias de Inicio": what the sheet shows of the stored start-up
// defaults, and what "Aceptar" stores and applies (the picture sizes in
// millimetres kept as twips, the print area kept negated, the page spread,
// the qualifiers of the open document); closing the sheet changes nothing,
// but the wordlist and picture-folder pages write their choices at once.
#include "WFolionneFixture.h"
#include "WTestRegistry.h"

#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "CChildFrame.h"
#include "CDocumentSetupDlg.h"
#include "CCommandTable.h"
#include "CFolionneApp.h"
#include "CFrame.h"
#include "CFrameAppearance.h"
#include "CFrameProperties.h"
#include "CSubDocument.h"
#include "CMainFrame.h"
#include "CPreferences.h"
#include "CPrintSetupDlg.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>

namespace {

class PrApp : public CFolionneApp
{
public:
    using CFolionneApp::CFolionneApp;
    std::function<int(QDialog&)> answer;
    QStringList openFiles;
    QString folder;
    QStringList tabs;
    int RunModal(QDialog& dialog) override
    {
        if (auto* sheet = qobject_cast<CPreferences*>(&dialog))
            for (int i = 0; i < sheet->Tabs()->count(); ++i)
                tabs << sheet->Tabs()->tabText(i);
        return answer ? answer(dialog) : int(QDialog::Rejected);
    }
    QStringList AskOpenFiles(FileKind, const QString&, bool) override { return openFiles; }
    QString AskFolder(const QString&, const QString&) override { return folder; }
    QStringList PrinterNames() const override { return {}; }
    void ShowMessage(const QString&) override {}
};

struct PrProgram {
    WFolionneFixture fx;
    std::unique_ptr<PrApp> app;

    PrProgram()
    {
        app = std::make_unique<PrApp>(QStringList{QStringLiteral("folionne")});
        app->SetSettingsFile(fx.root() + QStringLiteral("/Folionne.ini"));
        app->SetProgramFolder(fx.programFolder(true));
        app->SetShowSplash(false);
        app->SetAutosaveFolder(fx.root() + QStringLiteral("/autosave"));
    }
    ~PrProgram()
    {
        if (app->MainFrame())
            for (CChildFrame* c : app->MainFrame()->Children())
                c->Document()->SetModifiedFlag(false);
        app->ExitInstance();
    }
};

// A radio button or check box of a page by its text.
template <typename T>
T* control(QDialog& sheet, const char* page, const QString& text)
{
    QWidget* p = sheet.findChild<QWidget*>(QLatin1String(page));
    for (T* c : p->findChildren<T*>())
        if (c->text() == text)
            return c;
    return nullptr;
}

int setting(const char* section, const char* key)
{
    return CAppEnvironment::GetProfileInt(QLatin1String(section), QLatin1String(key), -12345);
}

} // namespace

class tst_Preferences : public QObject
{
    Q_OBJECT

private slots:
    // Picture sizes: twips shown as 1 + whole millimetres, millimetres kept
    // as twips; a size stored from millimetres shows the same again.
    void pictureSizes_data()
    {
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("mm");
        QTest::newRow("nothing stored") << 0 << 1;
        QTest::newRow("12 mm") << 680 << 12;
        QTest::newRow("text mode default") << 907 << 16;
        QTest::newRow("inserted default") << 1814 << 32;
    }
    void pictureSizes()
    {
        QFETCH(int, twips);
        QFETCH(int, mm);
        QCOMPARE(CPreferences::TwipsToMm(twips), mm);
        if (twips > 0)
            QCOMPARE(CPreferences::TwipsToMm(CPreferences::MmToTwips(mm)), mm);
    }

    // "Aceptar" stores every page's values and applies them.
    void acceptStoresAndApplies()
    {
        PrProgram p;
        QVERIFY(p.app->InitInstance());
        CAppEnvironment::WriteProfileInt(QStringLiteral("Graphic"), QStringLiteral("Graphic Size Frame"), 0);
        CAppContext::app().pageLayout = 3;
        int shownSize = -1;
        p.app->answer = [&](QDialog& sheet) {
            auto* size = sheet.findChild<QSpinBox*>(QStringLiteral("graphicSizePictures"));
            shownSize = size->value();
            size->setValue(12);
            sheet.findChild<QSpinBox*>(QStringLiteral("maxUndo"))->setValue(40);
            control<QRadioButton>(sheet, "CColorSetup", QStringLiteral("En blanco y negro"))->setChecked(true);
            // The page's radios: the two colour choices, then the six tones.
            sheet.findChild<QWidget*>(QStringLiteral("CColorSetup"))->findChildren<QRadioButton*>().at(2 + 3)->setChecked(true);
            control<QRadioButton>(sheet, "CIconAccess", QStringLiteral("Si "))->setChecked(true);
            control<QRadioButton>(sheet, "CIconAccess", QStringLiteral("Individual"))->setChecked(true);
            control<QCheckBox>(sheet, "CIconAccess", QStringLiteral("Mostrar calificadores de tiempos verbales"))->setChecked(false);
            control<QRadioButton>(sheet, "CSystem", QStringLiteral("Libro"))->setChecked(true);
            sheet.findChild<QWidget*>(QStringLiteral("CSystem"))->findChild<QComboBox*>()->setCurrentIndex(6);
            return int(QDialog::Accepted);
        };
        QVERIFY(p.app->Execute(Cmd::Preferences));
        QCOMPARE(p.app->tabs, (QStringList{"Formato de Marco", "Listas de palabras", "Escuchar y Ortografía", "Botones y Ver ", "Sistema e Impresión", "Ubicaciones de gráficos",
                                           "Texto/Gráficos", "Configuración de colores"}));
        QCOMPARE(shownSize, 1);
        QCOMPARE(setting("Graphic", "Graphic Size Frame"), 680);
        // A size left alone is stored as it was.
        QCOMPARE(setting("Graphic", "Graphic Size Frame(T)"), 907);
        QCOMPARE(setting("Application", "Max undo level"), 40);
        QCOMPARE(CAppContext::app().maxUndoLevel, 40);
        QCOMPARE(setting("Application", "ColorBw"), 0);
        QVERIFY(!CAppContext::app().colourPictures);
        // The radio of the fourth tone: stored 1 higher.
        QCOMPARE(setting("Application", "Skin Tone"), 4);
        QCOMPARE(CAppContext::app().skinTone, 4);
        // "Si" shows the printable area and stores 0.
        QCOMPARE(setting("Application", "Print Area On"), 0);
        QVERIFY(CAppContext::app().showPrintArea);
        QCOMPARE(setting("Appearance", "Page Spread"), 2);
        QCOMPARE(CAppContext::app().pageLayout, 2);
        QCOMPARE(setting("Appearance", "Show Tense"), 0);
        QCOMPARE(p.app->CurrentDocument()->m_bShowTense, 0);
        QCOMPARE(setting("Print", "Book or Page"), 0);
        QCOMPARE(CAppContext::app().printBookOrPage, 0);
        QCOMPARE(setting("Application", "Recover Save Time"), 6);
        // The default frame format, left alone, is stored as it was.
        QCOMPARE(setting("Frames", "Border Width"), 136);
        QCOMPARE(setting("Frames", "Corner Radius"), 226);
        QCOMPARE(setting("Frames", "Border Color"), 255);
        // A font list left alone keeps the stored name.
        QCOMPARE(CAppEnvironment::GetProfileString(QStringLiteral("Font"), QStringLiteral("Font Name Frame"), QString()),
                 QStringLiteral("Comic Sans MS"));
    }

    // "Formato...": the selected frame's format shows (a measure of 0
    // twips as 1 unit) and "Aceptar" gives it the format; a measure left
    // alone comes back as it was; cancelling changes nothing; undo brings
    // the old format back.
    void frameFormatOfTheSelectedFrame()
    {
        PrProgram p;
        QVERIFY(p.app->InitInstance());
        CSymCoreDoc* doc = p.app->CurrentDocument();
        CFrame* f = doc->m_pMainSubDoc->AddFrame(0, 4000, 2000, 1, 1000, 1000);
        f->CreateContent(0x00C8FF, 0xFFFFFF, 0, 0, 1, 0);
        f->SetPage(1);
        doc->m_pMainSubDoc->AppendFrame(f);
        doc->m_bUndoSaved = 0;
        doc->SaveUndoState();
        p.app->CurrentView()->SelectFrame(f);
        QList<int> shown;
        bool accept = false;
        p.app->answer = [&](QDialog& dialog) {
            auto* sheet = qobject_cast<CFrameProperties*>(&dialog);
            if (!sheet)
                return int(QDialog::Rejected);
            for (int i = 0; i < 4; ++i)
                shown << sheet->Page()->Measure(i)->value();
            sheet->Page()->Measure(1)->setValue(5); // corner radius, mm
            sheet->Page()->SetColour(0, 0x00FF00);
            return int(accept ? QDialog::Accepted : QDialog::Rejected);
        };
        QVERIFY(p.app->Execute(Cmd::FrameFormat));
        QCOMPARE(shown, (QList<int>{1, 1, 1, CFrameAppearance::ToUnits(f->InnerSpacing(), 3)}));
        QCOMPARE(f->FillColour(), 0xFFFFFF);
        accept = true;
        QVERIFY(p.app->Execute(Cmd::FrameFormat));
        QCOMPARE(f->FillColour(), 0x00FF00);
        QCOMPARE(f->CornerRadius(), int(5 * CFrameAppearance::TwipsPerUnit[1]));
        QCOMPARE(f->BorderWidth(), 0);
        QCOMPARE(f->LineThickness(), 1);
        QVERIFY(doc->IsModified());
        p.app->CurrentView()->OnEditUndo();
        const CFrame* back = doc->m_pMainSubDoc->Frames().first();
        QCOMPARE(back->FillColour(), 0xFFFFFF);
        QCOMPARE(back->CornerRadius(), 0);
    }

    // "Formato..." leaves alone the selected frames whose content is
    // locked, pictures and speech bubbles, and reaches every copy of a
    // master element on other pages, a locked copy too.
    void frameFormatReachesWhatThePartSays()
    {
        PrProgram p;
        QVERIFY(p.app->InitInstance());
        CSymCoreDoc* doc = p.app->CurrentDocument();
        CSubDocument* main = doc->m_pMainSubDoc;
        const auto frame = [&](int x, int page) {
            CFrame* f = main->AddFrame(0, 3000, 1500, 1, x, 1000);
            f->CreateContent(0x00C8FF, 0xFFFFFF, 0, 0, 1, 0);
            f->SetPage(page);
            main->AppendFrame(f);
            return f;
        };
        CFrame* plain = frame(1000, 1);
        CFrame* locked = frame(5000, 1);
        locked->SetContentLocked(1);
        CFrame* picture = frame(1000, 1);
        picture->SetPictureMode(1);
        CFrame* bubble = frame(5000, 1);
        bubble->SetCallout(1);
        CFrame* master = frame(1000, 1);
        master->SetLinkId(7);
        CFrame* copy = frame(1000, 2);
        copy->SetLinkId(7);
        copy->SetContentLocked(1);
        CFrame* other = frame(1000, 2);
        other->SetLinkId(8);
        CSymCoreView* view = p.app->CurrentView();
        for (CFrame* f : {plain, locked, picture, bubble, master})
            view->SelectFrame(f, true);
        p.app->answer = [](QDialog& dialog) {
            auto* sheet = qobject_cast<CFrameProperties*>(&dialog);
            if (!sheet)
                return int(QDialog::Rejected);
            sheet->Page()->SetColour(0, 0x00FF00);
            return int(QDialog::Accepted);
        };
        QVERIFY(p.app->Execute(Cmd::FrameFormat));
        QCOMPARE(plain->FillColour(), 0x00FF00);
        QCOMPARE(master->FillColour(), 0x00FF00);
        QCOMPARE(copy->FillColour(), 0x00FF00);
        for (const CFrame* f : {locked, picture, bubble, other})
            QCOMPARE(f->FillColour(), 0xFFFFFF);
    }

    // "Configurar documento": the orientation turns the page; "Establecer
    // tamaño de papel" asks "Configurar impresión" for a paper, shown with
    // the document's paper and the orientation just chosen, and what it
    // answers (paper and orientation) is the document's, with the paper's
    // stored code. Escape, or the paper question cancelled, changes
    // nothing; the program's own paper and orientation, which new
    // documents take, never change here. Without a printer the pages are
    // laid out for a PDF file of the paper.
    void documentSetup_data()
    {
        QTest::addColumn<int>("orientation"); // 0 "Vertical", 1 "Horizontal"
        QTest::addColumn<bool>("accept");
        QTest::addColumn<int>("paper");       // QPageSize id answered; -1 not asked, -2 cancelled
        QTest::addColumn<int>("turn");        // orientation answered there: 1, 2; 0 as shown
        QTest::addColumn<QSize>("page");      // the document's page after, twips
        QTest::addColumn<int>("code");        // its stored paper code after
        QTest::addColumn<int>("after");       // its orientation after
        const QSize a4(11880, 16310);
        QTest::newRow("landscape") << 1 << true << -1 << 0 << a4.transposed() << 9 << 2;
        QTest::newRow("portrait as it was") << 0 << true << -1 << 0 << a4 << 9 << 1;
        QTest::newRow("escape") << 1 << false << -1 << 0 << a4 << 9 << 1;
        QTest::newRow("letter, turned as chosen before")
            << 1 << true << int(QPageSize::Letter) << 0 << QSize(15840, 12240) << 1 << 2;
        QTest::newRow("A3, turned in the paper question")
            << 0 << true << int(QPageSize::A3) << 2 << QSize(23811, 16838) << 8 << 2;
        QTest::newRow("legal, upright again in the paper question")
            << 1 << true << int(QPageSize::Legal) << 1 << QSize(12240, 20160) << 5 << 1;
        QTest::newRow("paper question cancelled") << 1 << true << -2 << 0 << a4 << 9 << 1;
    }
    void documentSetup()
    {
        QFETCH(int, orientation);
        QFETCH(bool, accept);
        QFETCH(int, paper);
        QFETCH(int, turn);
        QFETCH(QSize, page);
        QFETCH(int, code);
        QFETCH(int, after);
        PrProgram p;
        QVERIFY(p.app->InitInstance());
        CSymCoreDoc* doc = p.app->CurrentDocument();
        doc->m_nPaperWidth = 11880;
        doc->m_nPaperHeight = 16310;
        doc->m_nOrientation = 1;
        doc->m_nPaperSize = 9;
        doc->SetModifiedFlag(false);
        const int programPaper = p.app->PaperSize();
        const int programOrientation = p.app->Orientation();
        int shown = -1;
        QStringList asked; // what the paper question showed: printer, paper, orientation
        p.app->answer = [&](QDialog& dialog) {
            if (auto* setup = qobject_cast<CPrintSetupDlg*>(&dialog)) {
                asked << setup->PrinterName() << QString::number(setup->Paper())
                      << QString::number(setup->Orientation());
                if (paper == -2)
                    return int(QDialog::Rejected);
                setup->SetPaper(QPageSize::PageSizeId(paper));
                if (turn)
                    setup->SetOrientation(turn);
                return int(QDialog::Accepted);
            }
            auto* setup = qobject_cast<CDocumentSetupDlg*>(&dialog);
            if (!setup)
                return int(QDialog::Rejected);
            shown = setup->Orientation();
            setup->SetOrientation(orientation);
            if (paper != -1)
                setup->RequestPaperSize();
            return accept ? (paper != -1 ? setup->result() : int(QDialog::Accepted)) : int(QDialog::Rejected);
        };
        QVERIFY(p.app->Execute(Cmd::FileDocumentSetup));
        QCOMPARE(shown, 0);
        if (paper == -1)
            QVERIFY(asked.isEmpty());
        else
            QCOMPARE(asked, (QStringList{QString(), QString::number(QPageSize::A4), QString::number(orientation + 1)}));
        // A paper's size to a point (20 twips) of its millimetres or inches.
        const QSize got(doc->m_nPaperWidth, doc->m_nPaperHeight);
        QVERIFY2(qAbs(got.width() - page.width()) <= 20 && qAbs(got.height() - page.height()) <= 20,
                 qPrintable(QStringLiteral("%1 x %2").arg(got.width()).arg(got.height())));
        QCOMPARE(doc->m_nPaperSize, code);
        QCOMPARE(doc->m_nOrientation, after);
        const bool changed = page != QSize(11880, 16310);
        QCOMPARE(doc->IsModified(), changed);
        if (changed)
            QCOMPARE(doc->m_pMainSubDoc->Width(), got.width() - doc->m_nLeftMargin - doc->m_nRightMargin);
        QCOMPARE(p.app->PaperSize(), programPaper);
        QCOMPARE(p.app->Orientation(), programOrientation);
    }

    // Closing the sheet stores nothing; the wordlist and folder pages have
    // already written their choices, which stand.
    void cancelKeepsOnlyTheImmediatePages()
    {
        PrProgram p;
        QVERIFY(p.app->InitInstance());
        const QString lists = p.fx.sharedFolder() + QStringLiteral("/Lista de palabras");
        QDir().mkpath(lists);
        const QString outside = p.fx.writeFile(QStringLiteral("mias/propia.tyk"), QByteArray("\xFF\xFE"));
        p.app->openFiles = {outside};
        p.app->folder = p.fx.root() + QStringLiteral("/dibujos");
        QString mainShown;
        p.app->answer = [&](QDialog& dialog) {
            auto& sheet = static_cast<CPreferences&>(dialog);
            sheet.BrowseWordlist(false);
            mainShown = sheet.WordlistText(false);
            sheet.BrowseFolder(1);
            control<QRadioButton>(sheet, "CIconAccess", QStringLiteral("Individual"))->setChecked(true);
            sheet.findChild<QSpinBox*>(QStringLiteral("maxUndo"))->setValue(40);
            return int(QDialog::Rejected);
        };
        const int layout = CAppContext::app().pageLayout;
        QVERIFY(p.app->Execute(Cmd::Preferences));
        QCOMPARE(mainShown, outside);
        QCOMPARE(CAppEnvironment::GetProfileString(QStringLiteral("Text/Graphics features"), QStringLiteral("Main Word List"), QString()),
                 outside);
        QCOMPARE(CAppEnvironment::GetProfileString(QStringLiteral("Graphic"), QStringLiteral("APath"), QString()), p.app->folder);
        QCOMPARE(setting("Print", "Book or Page"), -12345);
        QCOMPARE(setting("Appearance", "Page Spread"), -12345);
        QCOMPARE(CAppContext::app().pageLayout, layout);
        QCOMPARE(CAppContext::app().maxUndoLevel, 25);
    }

    // A wordlist chosen in the shared wordlist folder is kept by its place
    // there ("2.00\" and the rest), and a second list can be removed.
    void wordlistInTheSharedFolder()
    {
        PrProgram p;
        QVERIFY(p.app->InitInstance());
        const QString lists = p.fx.sharedFolder() + QStringLiteral("/Lista de palabras");
        const QString chosen = p.fx.writeFile(QStringLiteral("bin/shared/Lista de palabras/uno.tyk"), QByteArray("\xFF\xFE"));
        p.app->openFiles = {chosen};
        QString shown, second;
        p.app->answer = [&](QDialog& dialog) {
            auto& sheet = static_cast<CPreferences&>(dialog);
            sheet.BrowseWordlist(true);
            shown = sheet.WordlistText(true);
            sheet.RemoveSecondWordlist();
            second = sheet.WordlistText(true);
            sheet.BrowseWordlist(false);
            return int(QDialog::Rejected);
        };
        QVERIFY(p.app->Execute(Cmd::Preferences));
        QCOMPARE(shown, QStringLiteral("Lista de palabras\\uno.tyk"));
        QCOMPARE(second, QString());
        const QString section = QStringLiteral("Text/Graphics features");
        QCOMPARE(CAppEnvironment::GetProfileString(section, QStringLiteral("Main Word List"), QString()),
                 QStringLiteral("2.00\\Lista de palabras\\uno.tyk"));
        QCOMPARE(CAppEnvironment::GetProfileString(section, QStringLiteral("Second Word List"), QStringLiteral("x")), QString());
        Q_UNUSED(lists);
    }
};

PARLANCE_TEST(tst_Preferences)
#include "tst_Preferences.moc"
