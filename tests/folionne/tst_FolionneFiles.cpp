// How the page-layout program takes the files given to it: a damaged
// document named on the command line is refused and the program goes on
// with a new document; files dropped on the window open (documents) or go
// onto the page where they fall (pictures), others are left alone; an
// opened document brings back the mode and right panel it was saved with;
// and start-up reads back the print choices, the printable area, "Remember
// F9" and the suite's shared fonts.
#include "WFolionneFixture.h"
#include "WTestRegistry.h"

#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "CChildFrame.h"
#include "CFolionneApp.h"
#include "CFrame.h"
#include "CMainFrame.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMdiArea>
#include <QMimeData>
#include <QPrinter>
#include <QSettings>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {

class FiApp : public CFolionneApp
{
public:
    using CFolionneApp::CFolionneApp;
    int AskSaveChanges(const QString& text) override
    {
        asked << text;
        return 7;
    }
    void ShowMessage(const QString& text) override { messages << text; }
    CPrinterSetup::SPrinter DefaultPrinter() const override { return printer; }
    QStringList messages, asked;
    CPrinterSetup::SPrinter printer;
};

struct FiProgram {
    WFolionneFixture fx;
    std::unique_ptr<FiApp> app;

    explicit FiProgram(const QStringList& arguments = {QStringLiteral("folionne")},
                       const QByteArray& machineSettings = QByteArray(), const QByteArray& userSettings = QByteArray())
    {
        const QString user = fx.writeFile(QStringLiteral("Folionne.ini"), userSettings);
        const QString machine = fx.writeFile(QStringLiteral("machine.ini"), machineSettings);
        app = std::make_unique<FiApp>(arguments);
        app->SetSettingsFile(user);
        app->SetMachineSettingsFile(machine);
        app->SetProgramFolder(fx.programFolder());
        app->SetShowSplash(false);
        app->SetAutosaveFolder(fx.root() + QStringLiteral("/autosave"));
    }
    ~FiProgram()
    {
        if (app)
            app->ExitInstance();
        CAppContext::app() = CAppContext();
    }
    // A saved document with one frame of words, made by a program of its
    // own before this one starts.
    QString savedDocument(const QString& name)
    {
        CSymCoreDoc doc;
        doc.OnNewDocument();
        CFrame* f = doc.m_pMainSubDoc->AddFrame(0, 3000, 1500, 1, 1000, 1000);
        f->CreateContent(0x00C8FF, 0xFFFFFF, 0, 100, 1, 200);
        f->SetPage(1);
        doc.m_pMainSubDoc->AppendFrame(f);
        const QString path = fx.root() + QLatin1Char('/') + name;
        return doc.OnSaveDocument(path) ? path : QString();
    }
};

void dropOn(CMainFrame* frame, const QStringList& files, QPoint at)
{
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& f : files)
        urls << QUrl::fromLocalFile(f);
    mime.setUrls(urls);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(frame, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(frame, &drop);
}

int pictureFrames(const CSymCoreDoc* doc)
{
    int n = 0;
    for (const CFrame* f : doc->m_pMainSubDoc->Frames())
        n += f->PictureMode() ? 1 : 0;
    return n;
}

} // namespace

class tst_FolionneFiles : public QObject
{
    Q_OBJECT
private slots:
    // A damaged document on the command line is told about in Spanish, and
    // the program starts all the same, with a new document (it once ended
    // as the message was dismissed).
    void damagedDocumentOnTheCommandLine()
    {
        WFolionneFixture scratch;
        const QString damaged = scratch.writeFile(QStringLiteral("rota.fnk"), QByteArray("\x01\x00\x00\x00\xff\xff", 6));
        FiProgram p({QStringLiteral("folionne"), damaged});
        QVERIFY(p.app->InitInstance());
        QVERIFY(p.app->CurrentDocument());
        QCOMPARE(p.app->CurrentDocument()->m_strTitle, QStringLiteral("Folionne1"));
        QCOMPARE(p.app->MainFrame()->Children().size(), 1);
        QCOMPARE(p.app->messages.size(), 1);
        QVERIFY2(p.app->messages.first().startsWith(QStringLiteral("No se puede abrir ")), qPrintable(p.app->messages.first()));
        QVERIFY2(p.app->messages.first().contains(QStringLiteral("El archivo termina antes que el documento.")),
                 qPrintable(p.app->messages.first()));
    }

    // A document on the command line that is missing: the same.
    void missingDocumentOnTheCommandLine()
    {
        FiProgram p({QStringLiteral("folionne"), QStringLiteral("/nowhere/hoja.fnk")});
        QVERIFY(p.app->InitInstance());
        QVERIFY(p.app->CurrentDocument());
        QCOMPARE(p.app->messages, QStringList{QStringLiteral("No se ha encontrado el fichero /nowhere/hoja.fnk.")});
    }

    // Dropped on the window: a document opens, a picture (whatever the case
    // of its extension) goes onto the page, a wordlist is left alone with no
    // message, and a document dropped again is only brought forward.
    void droppedFiles()
    {
        FiProgram p;
        const QString sheet = p.savedDocument(QStringLiteral("hoja.fnk"));
        QVERIFY(!sheet.isEmpty());
        const QString picture = p.fx.writeFile(QStringLiteral("gato.JPEG"), WFolionneFixture::png(40, 30, 0xFF0000));
        const QString wordlist = p.fx.writeFile(QStringLiteral("lista.tyk"), "1\r\n");
        QVERIFY(p.app->InitInstance());
        CMainFrame* frame = p.app->MainFrame();
        frame->resize(1200, 860);
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame));

        dropOn(frame, {sheet}, QPoint(600, 400));
        QCOMPARE(frame->Children().size(), 2);
        QCOMPARE(p.app->CurrentDocument()->m_strTitle, QStringLiteral("hoja.fnk"));
        CSymCoreDoc* doc = p.app->CurrentDocument();
        const int frames = int(doc->m_pMainSubDoc->Frames().size());

        CSymCoreView* view = p.app->CurrentView();
        const QPoint onPage = view->viewport()->rect().center();
        dropOn(frame, {picture}, frame->mapFromGlobal(view->viewport()->mapToGlobal(onPage)));
        QCOMPARE(doc->m_pMainSubDoc->Frames().size(), frames + 1);
        QCOMPARE(pictureFrames(doc), 1);
        QVERIFY(doc->IsModified());

        dropOn(frame, {wordlist, sheet}, QPoint(600, 400));
        QCOMPARE(frame->Children().size(), 2);
        QCOMPARE(doc->m_pMainSubDoc->Frames().size(), frames + 1);
        QVERIFY(p.app->messages.isEmpty());
    }

    // Closing the document window shown whole (maximised) leaves the next
    // one shown whole too, as the windows were (it once came back as a
    // small window in the corner); side by side they stay side by side.
    void closingAWholeWindowKeepsTheNextWhole()
    {
        FiProgram p;
        const QString sheet = p.savedDocument(QStringLiteral("hoja.fnk"));
        QVERIFY(p.app->InitInstance());
        CMainFrame* frame = p.app->MainFrame();
        frame->resize(1200, 860);
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame));
        QVERIFY(p.app->OpenDocumentFile(sheet));
        QCOMPARE(frame->Children().size(), 2);
        QVERIFY(frame->ActiveChild()->isMaximized());
        QVERIFY(frame->ActiveChild()->close());
        QTRY_COMPARE(frame->Children().size(), 1);
        QCoreApplication::processEvents();
        QVERIFY(frame->Children().first()->isMaximized());
        QCOMPARE(p.app->CurrentDocument()->m_strTitle, QStringLiteral("Folionne1"));

        QVERIFY(p.app->OpenDocumentFile(sheet));
        frame->MdiArea()->tileSubWindows();
        QVERIFY(!frame->ActiveChild()->isMaximized());
        QVERIFY(frame->ActiveChild()->close());
        QTRY_COMPARE(frame->Children().size(), 1);
        QCoreApplication::processEvents();
        QVERIFY(!frame->Children().first()->isMaximized());
    }

    // Printing a document changes nothing in it, nor does the autosave
    // that comes round meanwhile: closing it afterwards asks no question
    // (it once asked "¿Guardar cambios?").
    void printingLeavesTheDocumentUnchanged()
    {
        FiProgram p;
        const QString sheet = p.savedDocument(QStringLiteral("hoja.fnk"));
        QVERIFY(p.app->InitInstance());
        CMainFrame* frame = p.app->MainFrame();
        frame->resize(1200, 860);
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame));
        QVERIFY(p.app->OpenDocumentFile(sheet));
        CSymCoreDoc* doc = p.app->CurrentDocument();
        QCoreApplication::processEvents();
        QVERIFY(!doc->IsModified());
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(p.fx.root() + QStringLiteral("/hoja.pdf"));
        QVERIFY(p.app->CurrentView()->PrintPages(printer));
        QCoreApplication::processEvents();
        QVERIFY(!doc->IsModified());
        // The autosave time passes while the teacher prints: an unchanged
        // document is not autosaved and stays unchanged.
        QVERIFY(!p.app->Autosave());
        QVERIFY(!doc->IsModified());
        QVERIFY(!QFileInfo::exists(p.app->AutosavePath(doc)));
        QVERIFY(doc->SaveModified());
        QVERIFY(p.app->asked.isEmpty());
    }

    // A document saved in design mode opens in design mode, with the
    // picture browser on the right; one saved with the right panel closed
    // opens with it closed; one saved in writing mode with the text format
    // bar brings that back.
    void viewRecordsBringBackModeAndPanel()
    {
        FiProgram p;
        QVERIFY(p.app->InitInstance());
        CMainFrame* frame = p.app->MainFrame();
        CAppContext& context = CAppContext::app();
        const QString design = p.fx.root() + QStringLiteral("/design.fnk");
        const QString closed = p.fx.root() + QStringLiteral("/closed.fnk");
        const QString writing = p.fx.root() + QStringLiteral("/writing.fnk");
        CSymCoreDoc* doc = p.app->CurrentDocument();

        p.app->SetEditMode(2);
        QVERIFY(frame->GraphicBrowserShown());
        doc->StoreSettings();
        QVERIFY(doc->OnSaveDocument(design));
        context.secondBarShown = false;
        p.app->SetEditMode(1);
        doc->StoreSettings();
        QVERIFY(doc->OnSaveDocument(closed));
        context.secondBarShown = true;
        p.app->SetEditMode(1);
        doc->StoreSettings();
        QVERIFY(doc->OnSaveDocument(writing));
        QVERIFY(frame->TextFormatBarShown());

        QVERIFY(p.app->OpenDocumentFile(design));
        QCOMPARE(context.editMode, 2);
        QVERIFY(frame->GraphicBrowserShown());
        QVERIFY(!frame->TextFormatBarShown());

        QVERIFY(p.app->OpenDocumentFile(closed));
        QCOMPARE(context.editMode, 1);
        QVERIFY(!context.secondBarShown);
        QVERIFY(!frame->GraphicBrowserShown());
        QVERIFY(!frame->TextFormatBarShown());

        QVERIFY(p.app->OpenDocumentFile(writing));
        QCOMPARE(context.editMode, 1);
        QVERIFY(context.secondBarShown);
        QVERIFY(frame->TextFormatBarShown());
        QVERIFY(!frame->GraphicBrowserShown());
    }

    // A new document takes its page from the default printer: its paper,
    // orientation and what of the paper it can print; a printer whose paper
    // is not A4 is told about. Without a printer the default page serves,
    // with nothing said (printing to a PDF file is always there).
    void newDocumentTakesThePrintersPage_data()
    {
        QTest::addColumn<bool>("printer");
        QTest::addColumn<int>("paper");    // QPageSize::PageSizeId
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QSize>("twips");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("unprintable");
        QTest::addColumn<bool>("warned");
        QTest::newRow("no printer") << false << int(QPageSize::A4) << false << QSize(11880, 16776) << 9 << 400 << false;
        QTest::newRow("A4") << true << int(QPageSize::A4) << false << QSize(11906, 16838) << 9 << 283 << false;
        QTest::newRow("Letter") << true << int(QPageSize::Letter) << false << QSize(12240, 15840) << 1 << 283 << true;
        QTest::newRow("A4 landscape") << true << int(QPageSize::A4) << true << QSize(16838, 11906) << 9 << 283 << false;
    }
    void newDocumentTakesThePrintersPage()
    {
        QFETCH(bool, printer);
        QFETCH(int, paper);
        QFETCH(bool, landscape);
        QFETCH(QSize, twips);
        QFETCH(int, code);
        QFETCH(int, unprintable);
        QFETCH(bool, warned);
        FiProgram p;
        if (printer) {
            p.app->printer.valid = true;
            p.app->printer.name = QStringLiteral("aula");
            p.app->printer.resolution = 600;
            p.app->printer.layout = QPageLayout(QPageSize(QPageSize::PageSizeId(paper)),
                                                landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                                QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
        }
        QVERIFY(p.app->InitInstance());
        const CSymCoreDoc* doc = p.app->CurrentDocument();
        QVERIFY2(qAbs(doc->m_nPaperWidth - twips.width()) <= 10, qPrintable(QString::number(doc->m_nPaperWidth)));
        QVERIFY2(qAbs(doc->m_nPaperHeight - twips.height()) <= 10, qPrintable(QString::number(doc->m_nPaperHeight)));
        QCOMPARE(doc->m_nPaperSize, code);
        QCOMPARE(doc->m_nOrientation, landscape ? 2 : 1);
        QVERIFY2(qAbs(doc->m_nMinMargin - unprintable) <= 3, qPrintable(QString::number(doc->m_nMinMargin)));
        // The document's own margins stay.
        QCOMPARE(doc->m_nLeftMargin, 720);
        QCOMPARE(p.app->messages, warned ? QStringList{CPrinterSetup::NotA4Text()} : QStringList());
        QCOMPARE(p.app->PrinterName(), printer ? QStringLiteral("aula") : QString());
        QCOMPARE(p.app->PaperSize(), code);
    }

    // Start-up reads back what the preferences stored: the print choices,
    // the printable area (the setting keeps the opposite of what shows) and
    // "Remember F9".
    void settingsReadBackAtStart_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("bookOrPage");
        QTest::addColumn<int>("doubleOrSingle");
        QTest::addColumn<bool>("reverse");
        QTest::addColumn<bool>("printArea");
        QTest::addColumn<bool>("remember");
        QTest::newRow("nothing stored") << QByteArray() << 1 << 1 << false << true << true;
        QTest::newRow("book, both sides, reversed, no print area, no remembering")
            << QByteArray("[Print]\nBookorPage=0\nDoubleorSingle=0\nReverseSecondHalf=1\n"
                          "[Application]\nPrintAreaOn=1\nRememberF9=0\n")
            << 0 << 0 << true << false << false;
    }
    void settingsReadBackAtStart()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, bookOrPage);
        QFETCH(int, doubleOrSingle);
        QFETCH(bool, reverse);
        QFETCH(bool, printArea);
        QFETCH(bool, remember);
        // What an earlier run left in memory is not what starts.
        CAppContext& context = CAppContext::app();
        context.printBookOrPage = 1 - bookOrPage;
        context.printDoubleOrSingle = 1 - doubleOrSingle;
        context.printReverseSecondHalf = !reverse;
        context.showPrintArea = !printArea;
        context.rememberChoices = !remember;
        FiProgram p({QStringLiteral("folionne")}, QByteArray(), stored);
        QVERIFY(p.app->InitInstance());
        QCOMPARE(context.printBookOrPage, bookOrPage);
        QCOMPARE(context.printDoubleOrSingle, doubleOrSingle);
        QCOMPARE(context.printSingleSided, doubleOrSingle == 1);
        QCOMPARE(context.printReverseSecondHalf, reverse);
        QCOMPARE(context.showPrintArea, printArea);
        QCOMPARE(context.pageClipping, printArea);
        QCOMPARE(context.rememberChoices, remember);
    }

    // The suite's shared fonts (the machine's settings) win over the user's
    // for the run: new text takes them; the user's own file keeps its
    // values.
    void sharedFontsWinForTheRun()
    {
        FiProgram p({QStringLiteral("folionne")},
                    QByteArray("[Font]\nFontNameFrameT=DejaVu Sans\nFontSizeFrameT=24\nFontSizeFrame=-1\n"),
                    QByteArray("[Font]\nFontNameFrameT=Arial\nFontSizeFrameT=12\nFontSizeFrame=16\n"));
        QVERIFY(p.app->InitInstance());
        const QString font = QStringLiteral("Font");
        QCOMPARE(CAppEnvironment::GetProfileString(font, QStringLiteral("Font Name Frame(T)"), QString()),
                 QStringLiteral("DejaVu Sans"));
        QCOMPARE(CAppEnvironment::GetProfileInt(font, QStringLiteral("Font Size Frame(T)"), 0), 24);
        // -1 is no shared size: the user's stays.
        QCOMPARE(CAppEnvironment::GetProfileInt(font, QStringLiteral("Font Size Frame"), 0), 16);
        CSubDocument text;
        QCOMPARE(text.DefaultFont().lfFaceName, QStringLiteral("DejaVu Sans"));
        QCOMPARE(text.DefaultFont().lfHeight, 24 * 20);
        p.app->ExitInstance();
        p.app.reset();
        QSettings user(p.fx.root() + QStringLiteral("/Folionne.ini"), QSettings::IniFormat);
        QCOMPARE(user.value(QStringLiteral("Font/FontNameFrameT")).toString(), QStringLiteral("Arial"));
        QCOMPARE(user.value(QStringLiteral("Font/FontSizeFrameT")).toString(), QStringLiteral("12"));
    }
};

PARLANCE_TEST(tst_FolionneFiles)
#include "tst_FolionneFiles.moc"
