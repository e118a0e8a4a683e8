// The program's menus and shortcuts: each item of the command table that
// the program binds reaches its handler on a real document, through its
// menu action or its key; update rules keep commands that need a document
// or an undo step from running without one; the short menu shows while no
// document is open; closing a changed document asks first.
#include "WFolionneFixture.h"
#include "WModalAnswer.h"
#include "WTestRegistry.h"

#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "CChildFrame.h"
#include "CCommandTable.h"
#include "CFolionneApp.h"
#include "CFileLocationsDlg.h"
#include "CTransferAdviceDlg.h"
#include "CFrame.h"
#include "CGraphic.h"
#include "CGraphicBrowserDlg.h"
#include "CInstructions.h"
#include "CLocalPath.h"
#include "CMainFrame.h"
#include "CModeBar.h"
#include "CStdToolbar.h"
#include "CNewFileDlg.h"
#include "CParagraph.h"
#include "CPicsWord.h"
#include "CSpellSuggestDlg.h"
#include "CSpeech.h"
#include "CSpeller.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"
#include "CText.h"
#include "CWordlist.h"
#include "CWordlistsInMemoryDlg.h"
#include "CWordlistEntry.h"
#include "CWordlists.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QSignalSpy>
#include <QPrinter>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// The program with the person's answers given in advance.
class FcApp : public CFolionneApp
{
public:
    using CFolionneApp::CFolionneApp;
    QString openAnswer, saveAnswer;
    int saveChangesAnswer = 7;
    QStringList asked, messages;
    int abouts = 0;

    QStringList startFolders;
    QString AskOpenFileName(const QString& start) override
    {
        asked << QStringLiteral("open");
        startFolders << start;
        return openAnswer;
    }
    QString AskSaveFileName(const QString& start) override
    {
        asked << QStringLiteral("save");
        startFolders << start;
        return saveAnswer;
    }
    int AskSaveChanges(const QString& text) override
    {
        asked << text;
        return saveChangesAnswer;
    }
    // The files and folders chosen in the other file questions; a save
    // question left unanswered takes the name it offers.
    QStringList openFiles;
    QString saveFile, folderAnswer;
    QStringList AskOpenFiles(FileKind, const QString& start, bool several) override
    {
        asked << QStringLiteral("files %1%2").arg(several ? QStringLiteral("(several) ") : QString(), start);
        return openFiles;
    }
    QString AskSaveFile(FileKind, const QString&, const QString& preset) override
    {
        asked << QStringLiteral("save as ") + preset;
        return saveFile.isEmpty() ? preset : saveFile;
    }
    QString newFileAnswer;
    QString AskNewFileName() override
    {
        asked << QStringLiteral("new file");
        return newFileAnswer;
    }
    QString AskFolder(const QString& title, const QString&) override
    {
        asked << title;
        return folderAnswer;
    }
    // Dialogs are not run: their titles and what they show are kept.
    QStringList dialogs, dialogTexts, opened;
    int RunModal(QDialog& dialog) override
    {
        dialogs << dialog.windowTitle();
        if (auto* locations = qobject_cast<CFileLocationsDlg*>(&dialog))
            dialogTexts = locations->Texts();
        if (auto* lists = qobject_cast<CWordlistsInMemoryDlg*>(&dialog))
            dialogTexts = lists->Entries();
        // What the sharing advice shows, top to bottom.
        if (qobject_cast<CTransferAdviceDlg*>(&dialog)) {
            dialogTexts.clear();
            for (const QLabel* label : dialog.findChildren<QLabel*>())
                dialogTexts << label->text();
        }
        return QDialog::Accepted;
    }
    void OpenWithDesktop(const QString& path) override { opened << path; }
    void ShowMessage(const QString& text) override { messages << text; }
    bool AskYesNo(const QString& text) override
    {
        asked << text;
        return true;
    }
    void ShowAbout() override { ++abouts; }
    bool AskColour(int* colour) override
    {
        *colour = 0x0000FF;
        return true;
    }
    bool AskFont(QFont* font) override
    {
        asked << QStringLiteral("font ") + font->family();
        font->setFamily(QStringLiteral("DejaVu Serif"));
        font->setPointSize(28);
        font->setItalic(true);
        return true;
    }
};

struct FcProgram {
    WFolionneFixture fx;
    std::unique_ptr<FcApp> app;

    explicit FcProgram(bool teacher = true)
    {
        app = std::make_unique<FcApp>(QStringList{QStringLiteral("folionne")});
        app->SetSettingsFile(fx.root() + QStringLiteral("/Folionne.ini"));
        app->SetProgramFolder(fx.programFolder(teacher));
        app->SetShowSplash(false);
        // A run cut short leaves no autosave where the next one looks.
        app->SetAutosaveFolder(fx.root() + QStringLiteral("/autosave"));
    }
    ~FcProgram()
    {
        // Nothing asks at the end: every document is taken as unchanged.
        if (app->MainFrame())
            for (CChildFrame* c : app->MainFrame()->Children())
                c->Document()->SetModifiedFlag(false);
        app->ExitInstance();
    }
    CMainFrame* frame() const { return app->MainFrame(); }
    int documents() const { return int(frame()->Children().size()); }
    // The deferred updates after a window closes.
    static void settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // A document saved in the fixture's folder, with one frame on page 1.
    QString savedDocument(const QString& name)
    {
        CSymCoreDoc doc;
        doc.OnNewDocument();
        CFrame* f = doc.m_pMainSubDoc->AddFrame(0, 4000, 2000, 1, 1000, 1000);
        f->CreateContent(0x00C8FF, 0xFFFFFF, 0, 100, 1, 200);
        f->SetPage(1);
        doc.m_pMainSubDoc->AppendFrame(f);
        const QString path = fx.root() + QLatin1Char('/') + name;
        QString error;
        if (!doc.OnSaveDocument(path, &error))
            qWarning("%s", qPrintable(error));
        return path;
    }
    // Carries out a command as a person does: its key when it has one,
    // otherwise its menu item.
    void run(int id)
    {
        const SCommandItem* item = CCommandTable::Find(id);
        QAction* action = frame()->Action(id);
        QVERIFY2(action, qPrintable(QStringLiteral("no action for %1").arg(id)));
        if (item && !item->key.isEmpty()) {
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : frame();
            QTest::keySequence(target, QKeySequence(item->key));
        } else {
            action->trigger();
        }
        settle();
    }
};

// A wordlist file of the words given, a picture each (a word given twice
// gets two choices).
void writeList(const QString& path, const QStringList& words)
{
    CWordlist list;
    QHash<QString, int> choices;
    for (const QString& w : words) {
        CWordlistEntry e;
        e.m_strWord = w;
        e.m_nChoice = choices[w]++;
        e.m_strPicture = QStringLiteral("c:\\%1%2.png").arg(w).arg(e.m_nChoice);
        list.Add(e);
    }
    list.Sort();
    CWordlists().WriteWordlist(path, list);
}

QStringList words(const CWordlist& list)
{
    QStringList out;
    for (int i = 0; i < list.Count(); ++i)
        out << list.At(i).m_strWord;
    return out;
}

QStringList topMenus(CMainFrame* frame)
{
    QStringList names;
    for (QAction* a : frame->menuBar()->actions())
        names << a->text();
    return names;
}

} // namespace

class tst_FolionneCommands : public QObject
{
    Q_OBJECT
private slots:
    void startsWithNewDocumentAndFullMenu()
    {
        FcProgram p;
        QVERIFY(p.app->InitInstance());
        QCOMPARE(p.documents(), 1);
        QVERIFY(p.frame()->ShowsDocumentMenu());
        QCOMPARE(p.frame()->windowTitle(), QStringLiteral("Folionne - [Folionne1]"));
        QVERIFY(p.app->CurrentView());
        QCOMPARE(p.app->CurrentDocument(), p.app->CurrentView()->GetDocument());
        const QStringList menus = topMenus(p.frame());
        QVERIFY2(menus.startsWith(QStringLiteral("&Archivo")), qPrintable(menus.join(QLatin1Char(','))));
        // Every shown item has the table's text and key.
        for (const SCommandItem& item : CCommandTable::DocumentMenu()) {
            QAction* a = p.frame()->Action(item.id);
            QCOMPARE(a != nullptr, p.app->HasHandler(item.id));
            if (!a)
                continue;
            QCOMPARE(a->text(), item.text);
            QCOMPARE(a->shortcut(), QKeySequence(item.key));
        }
    }

    // Closing the last document leaves the short menu; a command that
    // needs a document then does nothing, and its key causes no harm.
    void withoutDocumentShortMenuAndRulesHold()
    {
        FcProgram p;
        QVERIFY(p.app->InitInstance());
        p.frame()->Action(Cmd::FileClose)->trigger();
        FcProgram::settle();
        QCOMPARE(p.documents(), 0);
        QVERIFY(!p.app->CurrentDocument());
        QVERIFY(!p.app->CurrentView());
        QVERIFY(!p.frame()->ShowsDocumentMenu());
        QCOMPARE(topMenus(p.frame()), (QStringList{QStringLiteral("Archivo"), QStringLiteral("Ay&uda")}));
        QCOMPARE(p.frame()->Action(Cmd::AppAbout)->text(), QStringLiteral("&Acerca de Folionne..."));
        QVERIFY(!p.frame()->Action(Cmd::EditUndo));
        for (int id : {int(Cmd::EditUndo), int(Cmd::EditRedo), int(Cmd::FileClose)})
            QVERIFY(!p.app->Execute(id));
        QVERIFY(p.app->Execute(Cmd::ZoomIn)); // bound, and harmless without a view
        // New brings the full menu back.
        p.frame()->Action(Cmd::FileNew)->trigger();
        FcProgram::settle();
        QCOMPARE(p.documents(), 1);
        QVERIFY(p.frame()->ShowsDocumentMenu());
        QCOMPARE(p.frame()->windowTitle(), QStringLiteral("Folionne - [Folionne2]"));
    }

    // The whole table: each command the program binds, carried out on a
    // real document, shows its effect.
    void everyBoundCommandReachesItsHandler()
    {
        FcProgram p;
        QVERIFY(p.app->InitInstance());
        p.frame()->show();
        QApplication::setActiveWindow(p.frame());
        const QString saved = p.savedDocument(QStringLiteral("dos.fnk"));
        const QString target = p.fx.root() + QStringLiteral("/nuevo.fnk");
        const QString shared = p.fx.sharedFolder() + QStringLiteral("/Documentos de Folionne");
        const QString pictures = p.fx.sharedFolder() + QStringLiteral("/Imágenes compartidas");
        QDir().mkpath(shared);
        int open = 0;
        const QString lists = p.fx.sharedFolder() + QStringLiteral("/Lista de palabras");
        const QString listA = lists + QStringLiteral("/uno.tyk");
        const QString listB = lists + QStringLiteral("/dos.tyk");
        QDir().mkpath(lists);
        writeList(listA, {"perro", "perro"});
        writeList(listB, {"gato"});
        QByteArray before;
        std::unique_ptr<WModalAnswer<QPrintDialog>> printAnswer;
        const auto view = [&] { return p.app->CurrentView(); };
        const auto doc = [&] { return p.app->CurrentDocument(); };
        // The first frame of the page selected as a whole.
        const auto selectFirst = [&] {
            CFrame* f = doc()->m_pMainSubDoc->Frames().first();
            view()->SelectFrame(f);
            f->SetSelectionState(2);
            view()->SetCurrentText(doc()->m_pMainSubDoc);
        };
        // The table being worked on (tracked, or holding the tracked
        // cell) and its cells; its first cell chosen.
        const auto table = [&]() -> CFrame* {
            CFrame* t = view()->TrackedFrame();
            return !t ? nullptr : t->IsTable() ? t : t->OwnerTable();
        };
        const auto tableCells = [&] { return table() ? int(table()->Content()->Frames().size()) : -1; };
        const auto firstCell = [&] { view()->SelectFrame(table()->Content()->Frames().first()); };

        const auto snapshot = [&] {
            doc()->m_bUndoSaved = 0;
            doc()->SaveUndoState();
        };

        int framesBeforeEdit = 0;
        CFrame* arranged = nullptr;
        int arrangedAt = 0;
        // The first letters of the text being written.
        const auto firstRun = [&] {
            return view()->CurrentText()->Paragraphs().first()->Words().first()->Runs().first();
        };
        struct Case {
            int id;
            std::function<void()> before;
            std::function<bool()> effect;
        };
        const QList<Case> cases = {
            {Cmd::FileNew, [] {}, [&] { return p.documents() == 2; }},
            {Cmd::FileOpen, [&] { p.app->openAnswer = saved; },
             [&] { return p.documents() == 3 && doc()->m_strTitle == QStringLiteral("dos.fnk") && doc()->m_pMainSubDoc->Frames().size() == 1; }},
            // The clipboard and duplicate on the opened document's frame.
            {Cmd::Duplicate, selectFirst,
             [&] { return doc()->m_pMainSubDoc->Frames().size() == 2; }},
            {Cmd::EditCopy, selectFirst,
             [&] { return doc()->m_pMainSubDoc->Frames().size() == 2; }},
            {Cmd::EditPaste, [] {}, [&] { return doc()->m_pMainSubDoc->Frames().size() == 3; }},
            // Cut takes both copies: the document is as it was opened.
            {Cmd::EditCut,
             [&] {
                 selectFirst();
                 const auto& frames = doc()->m_pMainSubDoc->Frames();
                 view()->SelectFrame(frames.at(1));
                 view()->SelectFrame(frames.at(2), true);
                 frames.at(2)->SetSelectionState(2);
                 frames.at(1)->SetSelectionState(frames.at(2)->SelectionState());
             },
             [&] { return doc()->m_pMainSubDoc->Frames().size() == 1; }},
            {Cmd::FileSaveAs, [&] { p.app->saveAnswer = target; },
             [&] { return QFileInfo::exists(target) && doc()->m_strTitle == QStringLiteral("nuevo.fnk")
                       && p.frame()->windowTitle() == QStringLiteral("Folionne - [nuevo.fnk]"); }},
            {Cmd::FileSave, [&] { QFile::remove(target); doc()->SetModifiedFlag(true); },
             [&] { return QFileInfo::exists(target) && !doc()->IsModified(); }},
            {Cmd::ZoomIn, [] {}, [&] { return qFuzzyCompare(view()->Zoom(), 1.2); }},
            {Cmd::ZoomOut, [] {}, [&] { return view()->Zoom() == 100.0; }},
            {Cmd::ZoomFit, [&] { view()->ZoomIn(); view()->ZoomIn(); }, [&] { return view()->Zoom() == 100.0; }},
            {Cmd::TwoPages, [] {}, [] { return CAppContext::app().pageLayout == 3; }},
            {Cmd::OnePage, [] {}, [] { return CAppContext::app().pageLayout == 2; }},
            // Page Up turns to the next page, adding one past the last;
            // Page Down goes back.
            {Cmd::PageForward, [&] { open = doc()->m_nPageCount; view()->SetCurrentPage(open); },
             [&] { return doc()->m_nPageCount == open + 1 && view()->CurrentPage() == open + 1; }},
            {Cmd::PageBack, [] {}, [&] { return view()->CurrentPage() == open; }},
            {Cmd::FrameTool, [] { CAppContext::app().editMode = 1; }, [] { return CAppContext::app().frameDrawing; }},
            {Cmd::TextPictureMode,
             [&] {
                 CAppContext::app().frameDrawing = false;
                 QVERIFY(view()->CreateTextFrame(QRect(100, 100, 200, 120), false, false));
             },
             [&] { return view()->CurrentText()->Paragraphs().first()->PictureMode() == 1; }},
            // F9: a word with two pictures in the document's wordlist
            // shows its second.
            {Cmd::NextPictureChoice,
             [&] {
                 CWordlist& list = *p.app->CurrentDocument()->m_pWordlist;
                 for (int choice = 0; choice < 2; ++choice) {
                     CWordlistEntry e;
                     e.m_strWord = QStringLiteral("zumo");
                     e.m_nChoice = choice;
                     e.m_strPicture = p.fx.root() + QStringLiteral("/zumo%1.png").arg(choice);
                     list.Add(e);
                 }
                 list.Sort();
                 for (const QChar c : QStringLiteral("zumo "))
                     view()->ProcessChar(c);
                 // Written after F10, the word shows its first picture.
                 const CPicsWord* w = view()->CurrentText()->Paragraphs().first()->Words().first();
                 QVERIFY(w->CurrentChoice() == 0 && !w->Graphics().isEmpty());
             },
             [&] {
                 const CPicsWord* w = view()->CurrentText()->Paragraphs().first()->Words().first();
                 return w->GetText().trimmed() == QLatin1String("zumo") && w->CurrentChoice() == 1;
             }},
            // Spelling and speech of the frame being written.
            {Cmd::SpellCheck,
             [&] {
                 QDir().mkpath(p.fx.sharedFolder() + QStringLiteral("/Archivos de herramientas"));
                 CSpeller::SetCurrent(nullptr);
                 view()->showMessage = [](const QString&) {};
                 for (const QChar c : QStringLiteral("el perrro come."))
                     view()->ProcessChar(c);
             },
             [&] { return view()->IsSpellChecking() && view()->SpellDialog()->m_strUnknownWord == QStringLiteral("perrro"); }},
            {Cmd::MarkSpellingErrors, [&] { view()->EndSpellCheck(); CAppContext::app().markErrors = 1; },
             [&] { return CAppContext::app().markErrors == 0 && p.app->UpdateState(Cmd::MarkSpellingErrors).check == 0; }},
            // The teachers' spelling lists (the program starts as a
            // teacher here).
            {Cmd::EditCustomDictionary, [] {},
             [&] { return p.app->dialogs.last() == QStringLiteral("Eliminar correcciones "); }},
            {Cmd::NewSuggestions, [] {},
             [&] { return p.app->dialogs.last() == QStringLiteral("Agregar sugerencias ortográficas"); }},
            // The spelling window took the keyboard: the program's window
            // has it again for the speech keys.
            {Cmd::SpeakWord,
             [&] {
                 CSpeech::SetSilent(true, 50.0);
                 QApplication::setActiveWindow(p.frame());
             },
             [] { return CSpeech::Instance()->IsSpeaking(); }},
            {Cmd::Rotate,
             [&] {
                 QTRY_VERIFY_WITH_TIMEOUT(CAppContext::app().inputEnabled, 20000);
                 view()->askRotation = [](double* angle) {
                     *angle = 90.0;
                     return true;
                 };
             },
             [&] { return view()->TrackedFrame() && view()->TrackedFrame()->IsRotated(); }},
            // Pages: the page shown copied and pasted on a new page 3; the
            // selected frame made a master element; the page numbered 1.
            {Cmd::CopyCurrentPage, [] {}, [&] { return view()->CanPastePage(); }},
            {Cmd::PastePage,
             [&] {
                 view()->askPageCopy = [](CSymCoreView::CPageCopyRequest& r, bool) {
                     r.pages = QStringLiteral("3");
                     return true;
                 };
             },
             [&] { return doc()->m_nPageCount == 3; }},
            {Cmd::CreateMasterElement,
             [&] {
                 QVERIFY(view()->CreateTextFrame(QRect(100, 300, 200, 120), false, false));
                 view()->TrackedFrame()->SetSelectionState(2);
                 view()->askMasterElement = [](CSymCoreView::CMasterRequest&) { return true; };
             },
             [&] {
                 int masters = 0;
                 for (const CFrame* f : doc()->m_pMainSubDoc->Frames())
                     masters += f->LinkId() >= 0 ? 1 : 0;
                 return masters == 3;
             }},
            {Cmd::CopyFrameToPages,
             [&] {
                 QVERIFY(view()->CreateTextFrame(QRect(100, 450, 200, 120), false, false));
                 view()->askPageCopy = [](CSymCoreView::CPageCopyRequest& r, bool) {
                     r.pages = QStringLiteral("2");
                     return true;
                 };
             },
             [&] { return doc()->m_pMainSubDoc->Frames().last()->Page() == 2; }},
            // A new frame's position and content locked (the menu then
            // offers to unlock), widened and lengthened to the page's
            // margins, its words cleared; the master elements made
            // ordinary frames again.
            {32846,
             [&] {
                 QVERIFY(view()->CreateTextFrame(QRect(100, 600, 200, 120), false, false));
                 view()->TrackedFrame()->SetSelectionState(2);
             },
             [&] {
                 return view()->TrackedFrame()->IsPositionLocked()
                        && p.app->UpdateState(32846).text == QStringLiteral("Desbloquear posición");
             }},
            {32847, [] {},
             [&] {
                 return view()->TrackedFrame()->IsContentLocked()
                        && p.app->UpdateState(32847).text == QStringLiteral("Desbloquear contenido");
             }},
            {32905, [&] { arrangedAt = view()->TrackedFrame()->Width(); },
             [&] {
                 const CFrame* f = view()->TrackedFrame();
                 return f->Left() == 0 && f->Width() > arrangedAt
                        && f->Width() == doc()->m_nPaperWidth - doc()->m_nLeftMargin - doc()->m_nRightMargin;
             }},
            {32906, [&] { arrangedAt = view()->TrackedFrame()->Height(); },
             [&] { return view()->TrackedFrame()->Height() > arrangedAt; }},
            {32969,
             [&] {
                 QVERIFY(view()->CreateTextFrame(QRect(100, 700, 200, 120), false, false));
                 CFrame* f = view()->TrackedFrame();
                 f->Content()->Paragraphs().first()->Words().first()->Runs().first()->m_strText = QStringLiteral("hola");
                 f->SetSelectionState(2);
             },
             [&] {
                 QString text;
                 for (const CParagraph* para : view()->TrackedFrame()->Content()->Paragraphs())
                     for (const CPicsWord* w : para->Words())
                         text += w->GetText();
                 return text.trimmed().isEmpty();
             }},
            {32908,
             [&] {
                 for (CFrame* f : doc()->m_pMainSubDoc->Frames())
                     if (f->LinkId() >= 0) {
                         view()->SelectFrame(f);
                         break;
                     }
                 QVERIFY(p.app->UpdateState(32908).enabled);
             },
             [&] {
                 for (const CFrame* f : doc()->m_pMainSubDoc->Frames())
                     if (f->LinkId() >= 0)
                         return false;
                 return !view()->TrackedFrame();
             }},
            {32924, [] {}, [&] { return p.app->dialogs.last() == QStringLiteral("Fijar velocidad de voz"); }},
            // Tables: a fixed frame made a table of 2 x 2, made larger,
            // rows and columns added and taken out at its first cell, two
            // cells merged and split again.
            {32877,
             [&] {
                 QVERIFY(view()->CreateTextFrame(QRect(400, 100, 300, 200), false, true));
                 view()->TrackedFrame()->SetSelectionState(2);
                 view()->askCreateTable = [](CSymCoreView::CTableRequest& r) {
                     r.columns = r.rows = 2;
                     return true;
                 };
             },
             [&] { return tableCells() == 4 && view()->TrackedFrame()->IsTable(); }},
            {32952,
             [&] {
                 open = view()->TrackedFrame()->Width();
                 view()->askTableSize = [](CSymCoreView::CTableSizeRequest& r) {
                     r.widthMm += 10;
                     return true;
                 };
             },
             [&] { return view()->TrackedFrame()->Width() > open; }},
            {CSymCoreView::InsertRowAbove, firstCell, [&] { return tableCells() == 6; }},
            {CSymCoreView::InsertRowBelow, firstCell, [&] { return tableCells() == 8; }},
            {CSymCoreView::DeleteRow, firstCell, [&] { return tableCells() == 6; }},
            {CSymCoreView::InsertColumnLeft, firstCell, [&] { return tableCells() == 9; }},
            {CSymCoreView::InsertColumnRight, firstCell, [&] { return tableCells() == 12; }},
            {CSymCoreView::DeleteColumn, firstCell, [&] { return tableCells() == 9; }},
            {CSymCoreView::MergeCells,
             [&] {
                 firstCell();
                 view()->SelectFrame(view()->TrackedFrame()->OwnerTable()->Content()->Frames().at(1), true);
             },
             [&] { return tableCells() == 8; }},
            {CSymCoreView::SplitCells, firstCell, [&] { return tableCells() == 9; }},
            {Cmd::StartPageNumbers,
             [&] {
                 view()->askStartPage = [](int* page) {
                     *page = 2;
                     return true;
                 };
             },
             [&] { return doc()->m_nPageNumberOffset == 1; }},
            {Cmd::SpeakSentence,
             [&] {
                 QTRY_VERIFY_WITH_TIMEOUT(!CSpeech::Instance()->IsSpeaking(), 20000);
                 // A frame with a sentence, the caret in it.
                 QVERIFY(view()->CreateTextFrame(QRect(100, 600, 300, 120), false, false));
                 for (const QChar c : QStringLiteral("uno dos."))
                     view()->ProcessChar(c);
             },
             [&] {
                 QSignalSpy ended(view(), &CSymCoreView::speechEnded);
                 return view()->IsSpeakingWords() && ended.wait(20000) && CAppContext::app().inputEnabled;
             }},
            // The style keys on the whole text being written; the "Texto"
            // menu's alignment and colour.
            {Cmd::Bold, [&] { view()->CurrentText()->SelectAll(); }, [&] { return firstRun()->m_logFont.lfWeight == 700; }},
            {Cmd::Underline, [&] { view()->CurrentText()->SelectAll(); }, [&] { return firstRun()->m_logFont.lfUnderline == 1; }},
            {Cmd::Italic, [&] { view()->CurrentText()->SelectAll(); }, [&] { return firstRun()->m_logFont.lfItalic == 1; }},
            {Cmd::Shadow, [&] { view()->CurrentText()->SelectAll(); }, [&] { return firstRun()->m_bShadow == 1; }},
            {Cmd::AlignRight, [] {}, [&] { return view()->CurrentText()->Paragraphs().first()->Alignment() == 2; }},
            {Cmd::AlignCentre, [] {}, [&] { return view()->CurrentText()->Paragraphs().first()->Alignment() == 1; }},
            {Cmd::AlignLeft, [] {}, [&] { return view()->CurrentText()->Paragraphs().first()->Alignment() == 0; }},
            {Cmd::FontColour, [&] { view()->CurrentText()->SelectAll(); }, [&] { return firstRun()->m_crColour == 0x0000FF; }},
            // A frame that keeps its size, overflowing: its text fitted.
            {Cmd::FitContent,
             [&] {
                 QVERIFY(view()->CreateTextFrame(QRect(100, 750, 120, 40), false, true));
                 for (const QChar c : QStringLiteral("una frase larga para un marco tan pequeño "))
                     view()->ProcessChar(c);
             },
             [&] {
                 const CFrame* f = view()->TrackedFrame();
                 int offset[2] = {}, size[2] = {};
                 f->GetTextArea(offset, size);
                 return f->Content()->Paragraphs().last()->Bottom() <= size[1];
             }},
            // Grouping and drawing order by their keys, in design mode.
            {Cmd::Group,
             [&] {
                 CAppContext::app().editMode = 2;
                 framesBeforeEdit = int(doc()->m_pMainSubDoc->Frames().size());
                 const auto& frames = doc()->m_pMainSubDoc->Frames();
                 view()->ClearFrameSelection();
                 for (CFrame* f : {frames.at(frames.size() - 2), frames.last()}) {
                     view()->SelectFrame(f, true);
                     f->SetSelectionState(2);
                 }
             },
             [&] { return doc()->m_pMainSubDoc->Frames().size() == framesBeforeEdit - 1 && view()->TrackedFrame()->HasChildren(); }},
            {Cmd::Ungroup, [] {}, [&] { return doc()->m_pMainSubDoc->Frames().size() == framesBeforeEdit; }},
            {Cmd::SendToBack, [&] { selectFirst(); arranged = doc()->m_pMainSubDoc->Frames().last(); view()->SelectFrame(arranged); },
             [&] { return doc()->m_pMainSubDoc->Frames().first() == arranged; }},
            {Cmd::BringForward, [] {}, [&] { return doc()->m_pMainSubDoc->Frames().indexOf(arranged) > 0; }},
            {Cmd::SendBackward, [&] { arrangedAt = int(doc()->m_pMainSubDoc->Frames().indexOf(arranged)); },
             [&] { return doc()->m_pMainSubDoc->Frames().indexOf(arranged) < arrangedAt; }},
            {Cmd::BringToFront, [] {},
             [&] {
                 const bool front = doc()->m_pMainSubDoc->Frames().last() == arranged;
                 CAppContext::app().editMode = 1;
                 return front;
             }},
            // Design mode shows the picture browser on the right, open on
            // the document's picture folder; writing mode hides it again.
            {Cmd::ToggleMode,
             [&] {
                 CAppContext::app().editMode = 1;
                 p.fx.writeFile(QStringLiteral("bin/shared/Imágenes compartidas/gato.png"), WFolionneFixture::png(8, 8, 0x808000));
                 doc()->m_strImportGraphicPath = p.fx.sharedFolder() + QStringLiteral("/Imágenes compartidas");
             },
             [&] {
                 const bool shown = CAppContext::app().editMode == 2 && p.frame()->GraphicBrowserShown()
                                    && p.frame()->GraphicBrowser()->CurrentFolder() == p.fx.sharedFolder() + QStringLiteral("/Imágenes compartidas");
                 p.app->Execute(Cmd::ToggleMode);
                 return shown && CAppContext::app().editMode == 1 && !p.frame()->GraphicBrowserShown();
             }},
            // An edit between two snapshots: a frame added to the page.
            {Cmd::EditUndo,
             [&] {
                 snapshot();
                 framesBeforeEdit = int(doc()->m_pMainSubDoc->Frames().size());
                 CFrame* f = doc()->m_pMainSubDoc->AddFrame(0, 3000, 1000, 1, 2000, 6000);
                 f->CreateContent(0x00C8FF, 0xFFFFFF, 0, 100, 1, 200);
                 f->SetPage(1);
                 doc()->m_pMainSubDoc->AppendFrame(f);
                 snapshot();
             },
             [&] { return doc()->m_pMainSubDoc->Frames().size() == framesBeforeEdit; }},
            {Cmd::EditRedo, [] {}, [&] { return doc()->m_pMainSubDoc->Frames().size() == framesBeforeEdit + 1; }},
            {Cmd::WindowTile, [] {}, [&] { return !p.frame()->ActiveChild()->isMaximized(); }},
            {Cmd::WindowCascade, [&] { p.frame()->ActiveChild()->showMaximized(); },
             [&] { return !p.frame()->ActiveChild()->isMaximized(); }},
            {Cmd::AppAbout, [] {}, [&] { return p.app->abouts == 1; }},
            {Cmd::FileDocumentSetup, [] {}, [&] { return p.app->dialogs.contains(QStringLiteral("Configurar documento")); }},
            {Cmd::FrameFormat, [] {}, [&] { return p.app->dialogs.contains(QStringLiteral("Establecer Formato del Marco")); }},
            {Cmd::Preferences, [] {},
             [&] { return p.app->dialogs.contains(QStringLiteral("Establecer Preferencias de Inicio"))
                          && CAppEnvironment::GetProfileInt(QStringLiteral("Appearance"), QStringLiteral("Page Spread"), 0) != 0; }},
            // Printing opens the print dialog (cancelled here).
            {Cmd::FilePrint, [&] { printAnswer = std::make_unique<WModalAnswer<QPrintDialog>>([](QPrintDialog& d) { d.reject(); }); },
             [&] { return printAnswer->seen(); }},
            {Cmd::PrintInkjet, [&] { printAnswer = std::make_unique<WModalAnswer<QPrintDialog>>([](QPrintDialog& d) { d.reject(); }); },
             [&] { return printAnswer->seen(); }},
            // The first recent document: the one saved last, brought forward.
            {Cmd::FileRecent, [&] { p.frame()->MdiArea()->activateNextSubWindow(); },
             [&] { return doc()->m_strPathName == target && p.app->RecentFiles().first() == target; }},
            // Sharing: a document saved into the shared documents folder,
            // opened from there, and the person's files copied there.
            {Cmd::FileSaveShared, [&] { p.app->saveAnswer = shared + QStringLiteral("/compartido.fnk"); },
             [&] { return QFileInfo::exists(shared + QStringLiteral("/compartido.fnk"))
                       && doc()->m_strTitle == QStringLiteral("compartido.fnk"); }},
            {Cmd::FileOpenShared,
             [&] {
                 p.app->asked.clear();
                 QFile::copy(saved, shared + QStringLiteral("/tres.fnk"));
                 p.app->openAnswer = shared + QStringLiteral("/tres.fnk");
             },
             // The dialog started in the shared folder saved to last.
             [&] { return doc()->m_strTitle == QStringLiteral("tres.fnk") && p.app->asked == QStringList{QStringLiteral("open")}; }},
            {Cmd::TransferDocument, [&] { p.app->openFiles = {saved}; },
             [&] { return p.fx.readFile(shared + QStringLiteral("/dos.fnk")) == p.fx.readFile(saved); }},
            {Cmd::TransferWordlist,
             [&] { p.app->openFiles = {p.fx.writeFile(QStringLiteral("desk/mis palabras.tyk"), "\xFF\xFE" "0\r\n")}; },
             [&] { return QFileInfo::exists(p.fx.sharedFolder() + QStringLiteral("/Lista de palabras/mis palabras.tyk")); }},
            {Cmd::TransferPicture,
             [&] {
                 p.app->openFiles = {p.fx.writeFile(QStringLiteral("fotos/a.png"), WFolionneFixture::png(4, 4, 0xFF0000)),
                                     p.fx.writeFile(QStringLiteral("fotos/b.png"), WFolionneFixture::png(4, 4, 0x00FF00))};
                 p.app->folderAnswer = pictures;
             },
             [&] { return QFileInfo::exists(pictures + QStringLiteral("/a.png")) && QFileInfo::exists(pictures + QStringLiteral("/b.png")); }},
            // Wordlists: the shared wordlist folder's lists in place of the
            // document's, a new empty one, a second merged in, read again.
            {Cmd::ReplaceWordlists, [&] { p.app->openFiles = {listA}; },
             [&] { return doc()->m_wordlistFiles == QStringList{listA} && words(*doc()->m_pWordlist) == QStringList{"perro", "perro"}; }},
            {Cmd::SaveSymbolOptions,
             [&] {
                 before = WFolionneFixture::readFile(listA);
                 CWordlistEntry chosen;
                 chosen.m_strWord = QStringLiteral("perro");
                 chosen.m_nChoice = 1;
                 doc()->m_pChoiceList->Add(chosen);
             },
             [&] { return WFolionneFixture::readFile(listA) != before; }},
            {Cmd::CreateEmptyWordlist,
             [&] {
                 p.fx.writeFile(QStringLiteral("bin/empty.tyk"), QByteArray("\xFF\xFE" "0\0\r\0\n\0", 8));
                 p.app->newFileAnswer = QStringLiteral("nueva");
             },
             [&] { return doc()->m_wordlistFiles == QStringList{listA, lists + QStringLiteral("/nueva.tyk")}
                       && QFileInfo::exists(lists + QStringLiteral("/nueva.tyk")); }},
            // Two lists already: a third is refused.
            {Cmd::MergeWordlist, [&] { p.app->messages.clear(); p.app->openFiles = {listB}; },
             [&] { return p.app->messages == QStringList{CFolionneApp::TwoWordlistsText()} && doc()->m_wordlistFiles.size() == 2; }},
            {Cmd::ReloadWordlists,
             [&] {
                 writeList(listA, {"perro", "sol"});
                 doc()->m_wordlistFiles.removeLast();
                 // Merging works with room for a second list.
                 p.app->messages.clear();
                 p.app->Execute(Cmd::MergeWordlist);
             },
             [&] { return p.app->messages.isEmpty() && words(*doc()->m_pWordlist) == QStringList{"gato", "perro", "sol"}; }},
            {Cmd::ShowWordlists, [&] { doc()->m_wordlistFiles.append(p.fx.root() + QStringLiteral("/Otra Lista.TYK")); },
             [&] { return p.app->dialogs.last() == QStringLiteral("Listas de palabras en memoria ")
                       && p.app->dialogTexts == QStringList{"uno.tyk", "dos.tyk", (p.fx.root() + QStringLiteral("/Otra Lista.TYK")).toLower()}; }},
            // The help key F1 opens the manual too.
            {Cmd::Manual, [] {},
             [&] {
                 QApplication::setActiveWindow(p.frame());
                 QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : p.frame(), Qt::Key_F1);
                 const QString manual = p.fx.sharedFolder() + QStringLiteral("/Manual Electrónico/FNK2 Manual.pdf");
                 return p.app->opened == QStringList{manual, manual};
             }},
            {Cmd::FileLocations, [] {},
             [&] { return p.app->dialogs.last() == QStringLiteral("File Locations") && p.app->dialogTexts.value(1) == p.fx.sharedFolder(); }},
            // Every piece of advice, the pictures' and the older program's
            // wordlists' too.
            {Cmd::SharingInformation, [] {}, [&] {
                 return p.app->dialogs.last() == QStringLiteral("Advice on transferring files")
                        && p.app->dialogTexts.size() == 11
                        && p.app->dialogTexts.at(6) == QStringLiteral("Para copiar un gráfico desde una localización externa:")
                        && p.app->dialogTexts.at(9) == QStringLiteral("Utilizando una lista de palabras de Marquetry:")
                        && p.app->dialogTexts.at(10).startsWith(QStringLiteral("Transfiera el archivo desde la carpeta Lista de Palabras dentro de MQY2000Work"));
             }},
            {Cmd::RememberChoices, [] { CAppContext::app().rememberChoices = true; },
             [&] { return !CAppContext::app().rememberChoices && p.app->UpdateState(Cmd::RememberChoices).check == 0; }},
            {Cmd::UseWordlistColours, [] { CAppContext::app().useWordlistColours = false; },
             [&] { return CAppContext::app().useWordlistColours && p.app->UpdateState(Cmd::UseWordlistColours).check == 1; }},
            // The view's switches: the document's own, and the program's.
            {Cmd::TextOnTop, [&] { doc()->m_bTextOnTop = 0; },
             [&] { return doc()->m_bTextOnTop == 1 && p.app->UpdateState(Cmd::TextOnTop).check == 1; }},
            {Cmd::ShowTense, [&] { doc()->m_bShowTense = 1; },
             [&] { return doc()->m_bShowTense == 0 && p.app->UpdateState(Cmd::ShowTense).check == 0; }},
            {Cmd::ShowPlurals, [&] { doc()->m_bShowPlurals = 1; },
             [&] { return doc()->m_bShowPlurals == 0 && p.app->UpdateState(Cmd::ShowPlurals).check == 0; }},
            {Cmd::ShowGuides, [&] { doc()->m_bShowGuides = 1; }, [&] { return doc()->m_bShowGuides == 0; }},
            {Cmd::PageClipping, [] { CAppContext::app().pageClipping = CAppContext::app().showPrintArea = false; },
             [&] { return CAppContext::app().pageClipping && CAppContext::app().showPrintArea
                       && p.app->UpdateState(Cmd::PageClipping).text.startsWith(QStringLiteral("Eliminar Limitador")); }},
            {Cmd::ShowPrintArea, [] {},
             [&] { return !CAppContext::app().pageClipping && !CAppContext::app().showPrintArea
                       && p.app->UpdateState(Cmd::PageClipping).text == QStringLiteral("Utilizar Limitador de Página (normal)"); }},
            {Cmd::ColourView, [&] { CAppContext::app().colourPictures = true; doc()->m_bColourPictures = 1; },
             [&] { return !CAppContext::app().colourPictures && doc()->m_bColourPictures == 0; }},
            // The colours palette for a word shown with a metafile.
            {Cmd::ColoursPalette,
             [&] {
                 QVERIFY(view()->CreateTextFrame(QRect(100, 100, 200, 120), true, false));
                 CPicsWord* w = view()->CurrentText()->Paragraphs().first()->Words().first();
                 w->AppendGraphic(w->AddGraphic(600, 0, p.fx.root() + QStringLiteral("/casa.emf"), false, 0));
             },
             [&] {
                 const bool open = view()->IsColoursPaletteOpen();
                 view()->CloseColoursPalette();
                 return open && CAppContext::app().inputEnabled;
             }},
            {Cmd::Callouts, [] {},
             [&] {
                 const bool open = view()->IsCalloutPaletteOpen();
                 view()->CloseCalloutPalette();
                 return open && !view()->IsCalloutPaletteOpen();
             }},
            {Cmd::Rulers, [] {},
             [&] { return p.app->CurrentChild()->RulersShown() && p.app->UpdateState(Cmd::Rulers).check == 1; }},
            // The font dialog: the text being written takes the face, size
            // and styles chosen.
            {Cmd::Font,
             [&] {
                 CAppContext::app().editMode = 1;
                 CAppContext::app().frameDrawing = false;
                 QVERIFY(view()->CreateTextFrame(QRect(100, 300, 200, 120), false, false));
                 for (const QChar c : QStringLiteral("hola"))
                     view()->ProcessChar(c);
                 view()->CurrentText()->SelectAll();
             },
             [&] {
                 const CText* t = view()->CurrentText()->Paragraphs().first()->Words().first()->Runs().first();
                 return t->m_logFont.lfFaceName == QLatin1String("DejaVu Serif") && t->m_logFont.lfHeight == 28 * 20
                        && t->m_logFont.lfItalic && p.app->asked.last().startsWith(QLatin1String("font "));
             }},
            // Typing spoken after each letter, word or sentence.
            {Cmd::SpeakAfterLetter, [] { CAppContext::app().speakLetter = false; },
             [&] { return CAppContext::app().speakLetter && p.app->UpdateState(Cmd::SpeakAfterLetter).check == 1; }},
            {Cmd::SpeakAfterWord, [] { CAppContext::app().speakWord = true; },
             [&] { return !CAppContext::app().speakWord && p.app->UpdateState(Cmd::SpeakAfterWord).check == 0; }},
            // One speech interface: the older one is never available, the
            // newer one is in use and choosing it changes nothing.
            {Cmd::UseSapi4, [] {}, [&] { return !p.app->UpdateState(Cmd::UseSapi4).enabled; }},
            {Cmd::UseSapi5, [] {},
             [&] {
                 const CFolionneApp::SCommandState s = p.app->UpdateState(Cmd::UseSapi5);
                 return !s.enabled || s.check == 1;
             }},
            {Cmd::SpeakAfterSentence, [] { CAppContext::app().speakSentence = false; },
             [&] { return CAppContext::app().speakSentence; }},
            {Cmd::SaveWordlistChanges, [] { CAppContext::app().speakLetter = CAppContext::app().speakSentence = false; },
             [&] { return p.app->dialogs.last() == QStringLiteral("Exportar a Lista de palabras"); }},
            // The button sets, small buttons and whiteboard mode make or
            // place the bars again.
            {Cmd::ButtonSetIntermediate, [] {}, [&] { return p.app->ButtonSet() == 1 && p.app->UpdateState(Cmd::ButtonSetIntermediate).check == 1; }},
            {Cmd::ButtonSetBasic, [] {}, [&] { return p.app->ButtonSet() == 2 && p.frame()->ModeBar()->isVisibleTo(p.frame()); }},
            {Cmd::ButtonSetElementary, [] {}, [&] { return p.app->ButtonSet() == 3 && !p.frame()->ModeBar()->isVisibleTo(p.frame()); }},
            {Cmd::ButtonSetAdvanced, [] {}, [&] { return p.app->ButtonSet() == 0 && p.frame()->ModeBar()->isVisibleTo(p.frame()); }},
            // A narrow desktop (as the test screen is) has small buttons
            // only: the item is greyed.
            {Cmd::SmallButtons, [] {},
             [&] {
                 return p.app->SmallButtons()
                        && p.app->UpdateState(Cmd::SmallButtons).enabled != CFolionneApp::NarrowDesktop();
             }},
            {Cmd::Whiteboard, [] {},
             [&] { return p.app->Whiteboard() && p.frame()->StandardBarArea() == Qt::BottomToolBarArea; }},
            {Cmd::FileClose, [&] { open = p.documents(); }, [&] { return p.documents() == open - 1; }},
            {Cmd::AppExit, [] {}, [&] { return p.documents() == 0 && !p.frame()->isVisible(); }},
        };
        QSet<int> tested;
        for (const Case& c : cases) {
            const SCommandItem* item = CCommandTable::Find(c.id);
            QVERIFY(item);
            c.before();
            p.run(c.id);
            QVERIFY2(c.effect(), qPrintable(QStringLiteral("%1 \"%2\" %3").arg(c.id).arg(item->text, item->key)));
            tested.insert(c.id);
        }
        // No bound command goes untried.
        for (int id : p.app->BoundCommands())
            QVERIFY2(tested.contains(id), qPrintable(QStringLiteral("command %1 is bound but not tried").arg(id)));
    }

    // A student reads the shared documents but puts nothing there; a
    // picture transfer is refused while Pictures B is not the shared
    // pictures folder.
    void sharingFollowsTeacherRights()
    {
        {
            FcProgram student(false);
            QVERIFY(student.app->InitInstance());
            QCOMPARE(CAppContext::app().teacherMode, 2);
            for (int id : {int(Cmd::FileSaveShared), int(Cmd::TransferDocument), int(Cmd::TransferWordlist),
                           int(Cmd::TransferPicture)}) {
                QVERIFY2(!student.app->UpdateState(id).enabled, qPrintable(QString::number(id)));
                QVERIFY(!student.app->Execute(id));
            }
            QVERIFY(student.app->UpdateState(Cmd::FileOpenShared).enabled);
            QVERIFY(student.app->asked.isEmpty());
        }
        FcProgram teacher;
        QVERIFY(teacher.app->InitInstance());
        QCOMPARE(CAppContext::app().teacherMode, 1);
        // Start-up made the shared pictures folder Pictures B.
        QCOMPARE(CAppEnvironment::GetProfileString(QStringLiteral("Graphic"), QStringLiteral("BPath"), QString()),
                 teacher.fx.sharedFolder() + QStringLiteral("/Imágenes compartidas"));
        QVERIFY(QFileInfo(teacher.fx.sharedFolder() + QStringLiteral("/Imágenes compartidas")).isDir());
        CAppEnvironment::WriteProfileString(QStringLiteral("Graphic"), QStringLiteral("BPath"), teacher.fx.root());
        teacher.app->openFiles = {teacher.fx.writeFile(QStringLiteral("a.png"), WFolionneFixture::png(4, 4, 0xFF0000))};
        QVERIFY(teacher.app->Execute(Cmd::TransferPicture));
        QCOMPARE(teacher.app->messages.size(), 1);
        QVERIFY(teacher.app->messages.first().startsWith(QStringLiteral("La ruta de Imágenes B no está")));
        QVERIFY(!QFileInfo::exists(teacher.fx.sharedFolder() + QStringLiteral("/Imágenes compartidas/a.png")));
    }

    // A document saved with its wordlist and page spread gets them
    // back when it is opened again; a wordlist that has gone since gives
    // way to the program's main list.
    void reopenedDocumentTakesBackItsWordlists()
    {
        FcProgram p;
        QVERIFY(p.app->InitInstance());
        const QString lists = p.fx.sharedFolder() + QStringLiteral("/Lista de palabras");
        QDir().mkpath(lists + QStringLiteral("/Wordlist"));
        writeList(lists + QStringLiteral("/uno.tyk"), {"perro"});
        writeList(lists + QStringLiteral("/Wordlist/Pellix A.mox"), {"sol"});
        p.app->openFiles = {lists + QStringLiteral("/uno.tyk")};
        QVERIFY(p.app->Execute(Cmd::ReplaceWordlists));
        QVERIFY(p.app->Execute(Cmd::TwoPages));
        const QString path = p.fx.root() + QStringLiteral("/con lista.fnk");
        p.app->saveAnswer = path;
        QVERIFY(p.app->Execute(Cmd::FileSaveAs));
        QVERIFY(p.app->Execute(Cmd::FileClose));
        FcProgram::settle();
        CAppContext::app().pageLayout = 2;

        QVERIFY(p.app->OpenDocumentFile(path));
        CSymCoreDoc* doc = p.app->CurrentDocument();
        QCOMPARE(doc->m_wordlistFiles, QStringList{lists + QStringLiteral("/uno.tyk")});
        QCOMPARE(words(*doc->m_pWordlist), QStringList{QStringLiteral("perro")});
        QCOMPARE(CAppContext::app().pageLayout, 3);
        QVERIFY(p.app->Execute(Cmd::FileClose));
        FcProgram::settle();

        QVERIFY(QFile::remove(lists + QStringLiteral("/uno.tyk")));
        QVERIFY(p.app->OpenDocumentFile(path));
        doc = p.app->CurrentDocument();
        QCOMPARE(QFileInfo(doc->m_wordlistFiles.value(0)).fileName(), QStringLiteral("Pellix A.mox"));
        QCOMPARE(words(*doc->m_pWordlist), QStringList{QStringLiteral("sol")});
        QVERIFY(p.app->messages.isEmpty());
    }

    // The recent-file list: the latest four documents, the latest first;
    // the menu lists them; one that has gone leaves the list when chosen.
    void recentFilesListTheLatestFour()
    {
        FcProgram p;
        QVERIFY(p.app->InitInstance());
        QCOMPARE(p.app->UpdateState(Cmd::FileRecent).text, QStringLiteral("Archivo Reciente"));
        QVERIFY(!p.app->UpdateState(Cmd::FileRecent).enabled);
        QStringList paths;
        for (int i = 1; i <= 5; ++i) {
            paths.prepend(p.savedDocument(QStringLiteral("doc%1.fnk").arg(i)));
            QVERIFY(p.app->OpenDocumentFile(paths.first()));
        }
        // Asked for again while it is open: brought forward, the list as
        // it was.
        QVERIFY(p.app->OpenDocumentFile(paths.at(2)));
        const QStringList latest = paths.mid(0, 4);
        QCOMPARE(p.app->RecentFiles(), latest);
        while (!p.frame()->Children().isEmpty()) {
            p.frame()->Children().first()->close();
            FcProgram::settle();
        }
        QCOMPARE(p.app->UpdateState(Cmd::FileRecent).text, QStringLiteral("&1 ") + CFolionneApp::RecentFileText(latest.first()));
        QMenu* file = p.frame()->Action(Cmd::FileRecent)->associatedObjects().isEmpty()
                          ? nullptr
                          : qobject_cast<QMenu*>(p.frame()->Action(Cmd::FileRecent)->associatedObjects().first());
        QVERIFY(file);
        p.frame()->UpdateMenu(file);
        QCOMPARE(p.frame()->RecentActions().size(), 3);
        QCOMPARE(p.frame()->RecentActions().at(1)->text(), QStringLiteral("&3 ") + CFolionneApp::RecentFileText(latest.at(2)));
        p.frame()->RecentActions().at(1)->trigger();
        QCOMPARE(p.app->CurrentDocument()->m_strPathName, latest.at(2));
        QCOMPARE(p.app->RecentFiles().first(), latest.at(2));
        QVERIFY(QFile::remove(latest.at(3)));
        p.app->OpenRecentFile(3);
        QCOMPARE(p.app->messages, QStringList{QStringLiteral("No se ha encontrado el fichero ") + latest.at(3) + QLatin1Char('.')});
        QCOMPARE(p.app->RecentFiles().size(), 3);
    }

    // On a fresh install the shared documents folder is not there yet:
    // the teacher's "Guardar en compartidos como..." makes it and starts
    // there, as "Abrir en compartidos..." then does. (The save question
    // once started in the program's folder with the name
    // "folionne-shared\Documentos de Folionne" filled in.)
    void sharedQuestionsStartInTheSharedDocuments()
    {
        FcProgram p;
        QVERIFY(p.app->InitInstance());
        const QString shared = p.fx.sharedFolder() + QStringLiteral("/Documentos de Folionne");
        QVERIFY(!QFileInfo::exists(shared));
        QVERIFY(p.app->Execute(Cmd::FileSaveShared));
        QVERIFY(p.app->Execute(Cmd::FileOpenShared));
        QCOMPARE(p.app->startFolders, (QStringList{shared, shared}));
        QVERIFY(QFileInfo(shared).isDir());
    }

    // A recent document's menu text: the whole path when it fits in 30
    // characters, else the folders after its root left out from the
    // left, else the file name alone; an "&" is not taken for a mnemonic.
    void recentFileTexts_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        QTest::newRow("short") << "/home/ana/hoja.fnk" << "/home/ana/hoja.fnk";
        QTest::newRow("thirty exactly") << "/home/ana/Fichas/abcdefghi.fnk" << "/home/ana/Fichas/abcdefghi.fnk";
        QTest::newRow("thirty-one") << "/home/ana/Fichas/abcdefghij.fnk" << "/.../ana/Fichas/abcdefghij.fnk";
        QTest::newRow("folders left out") << "/home/maria/Documentos/Fichas/animales.fnk"
                                          << "/.../Fichas/animales.fnk";
        QTest::newRow("only the last folder fits") << "/home/maria/Documentos/Tercero de primaria/animales.fnk"
                                                   << "/.../animales.fnk";
        QTest::newRow("the name alone") << "/home/maria/una ficha con un nombre muy largo.fnk"
                                        << "una ficha con un nombre muy largo.fnk";
        QTest::newRow("ampersand") << "/home/ana/perros & gatos.fnk" << "/home/ana/perros && gatos.fnk";
    }
    void recentFileTexts()
    {
        QFETCH(QString, path);
        QFETCH(QString, text);
        QCOMPARE(CFolionneApp::RecentFileText(path), text);
    }

    // A new file's name refuses the characters a file name cannot hold.
    void newFileNameRefusesPathCharacters()
    {
        CNewFileDlg dialog;
        dialog.show();
        QTest::keyClicks(dialog.Edit(), QStringLiteral("lista"));
        QCOMPARE(dialog.Name(), QStringLiteral("lista"));
        QString told;
        const bool seen = runAnswering<QMessageBox>([&] { QTest::keyClicks(dialog.Edit(), QStringLiteral("/")); },
                                                    [&](QMessageBox& box) {
                                                        told = box.text();
                                                        box.accept();
                                                    });
        QVERIFY(seen);
        QCOMPARE(told, QStringLiteral("Evite estos caracteres \\/:*?<>|"));
        QCOMPARE(dialog.Name(), QString());
    }

    // The frame tool: armed in writing mode only; a drag on the page then
    // makes a text frame there, on the current page, ready for typing; a
    // click makes none. Either way the tool is used up.
    void frameToolDrawsATextFrame()
    {
        FcProgram p;
        QVERIFY(p.app->InitInstance());
        CSymCoreView* view = p.app->CurrentView();
        view->resize(900, 800);
        view->SetCurrentPage(1);
        CAppContext::app().editMode = 2;
        QVERIFY(!p.app->Execute(Cmd::FrameTool));
        QVERIFY(!CAppContext::app().frameDrawing);
        CAppContext::app().editMode = 1;
        QVERIFY(p.app->Execute(Cmd::FrameTool));
        QWidget* port = view->viewport();
        const QRect page = view->PageTransform().mapRect(QRect(0, 0, 11000, 15000));
        const QPoint from = page.topLeft() + QPoint(page.width() / 5, page.height() / 5);
        const QPoint to = from + QPoint(page.width() / 3, page.height() / 8);
        QTest::mousePress(port, Qt::LeftButton, {}, from);
        QTest::mouseMove(port, to);
        QTest::mouseRelease(port, Qt::LeftButton, {}, to);
        QVERIFY(!CAppContext::app().frameDrawing);
        CSymCoreDoc* doc = p.app->CurrentDocument();
        QCOMPARE(doc->m_pMainSubDoc->Frames().size(), 1);
        CFrame* f = doc->m_pMainSubDoc->Frames().first();
        QCOMPARE(f->Page(), 1);
        const QRect drawn = view->FrameDeviceRect(f);
        QVERIFY2(qAbs(drawn.left() - from.x()) <= 2 && qAbs(drawn.top() - from.y()) <= 2
                     && qAbs(drawn.right() - to.x()) <= 3 && qAbs(drawn.bottom() - to.y()) <= 3,
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(drawn.x()).arg(drawn.y()).arg(drawn.width()).arg(drawn.height())));
        QCOMPARE(view->CurrentText(), f->Content());
        QCOMPARE(f->Content()->Paragraphs().first()->PictureMode(), 0);
        QVERIFY(doc->IsModified());
        // Typing goes into it.
        for (QChar c : QStringLiteral("hola "))
            view->ProcessChar(c);
        QVERIFY(f->Content()->Paragraphs().first()->Words().first()->GetText().startsWith(QStringLiteral("hola")));
        // The frame stays where it was drawn as it fits its text.
        const QRect typed = view->FrameDeviceRect(f);
        QVERIFY2(qAbs(typed.left() - from.x()) <= 2 && qAbs(typed.top() - from.y()) <= 2,
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(typed.x()).arg(typed.y()).arg(typed.width()).arg(typed.height())));
        // A click with the tool makes no frame.
        QVERIFY(p.app->Execute(Cmd::FrameTool));
        QTest::mouseClick(port, Qt::LeftButton, {}, to + QPoint(40, 200));
        QCOMPARE(doc->m_pMainSubDoc->Frames().size(), 1);
        QVERIFY(!CAppContext::app().frameDrawing);
    }

    // The Marcos menu's "Crear una tabla...", greyed, says what it waits
    // for; with the frame it needs selected it is usable and says no more.
    void createTableGreyedSaysWhy()
    {
        FcProgram p;
        QVERIFY(p.app->InitInstance());
        CSymCoreView* view = p.app->CurrentView();
        CFolionneApp::SCommandState state = p.app->UpdateState(32877);
        QVERIFY(!state.enabled);
        QVERIFY2(state.text.contains(QStringLiteral("tamaño fijo")), qPrintable(state.text));
        CFrame* f = view->CreateTextFrame(QRect(100, 600, 300, 200), false, true);
        QVERIFY(f);
        view->SelectFrame(f);
        state = p.app->UpdateState(32877);
        QVERIFY(state.enabled);
        QCOMPARE(state.text, QStringLiteral("Crear una tabla..."));
    }

    // A document opened and only looked at (shown, laid out, the window
    // made larger and smaller, another page layout, zoomed) is unchanged:
    // closing it asks nothing.
    void anOpenedDocumentIsUnchanged()
    {
        FcProgram p;
        QVERIFY(p.app->InitInstance());
        const QString path = p.fx.root() + QStringLiteral("/leido.fnk");
        {
            CSymCoreDoc doc;
            doc.OnNewDocument();
            CFrame* f = doc.m_pMainSubDoc->AddFrame(0, 5000, 2000, 1, 1000, 1000);
            f->CreateContent(0x00C8FF, 0xFFFFFF, 0, 100, 1, 200);
            f->SetPage(1);
            f->SetFixedSize(0);
            doc.m_pMainSubDoc->AppendFrame(f);
            CSubDocument* text = f->Content();
            CParagraph* para = text->NewParagraph(text->Width());
            for (const char* w : {"el ", "perro ", "come ", "una ", "manzana ", ""}) {
                CPicsWord* word = para->NewWord(true, text->CurrentFont());
                word->Runs().first()->m_strText = QString::fromLatin1(w);
                para->AppendWord(word);
            }
            text->AppendParagraph(para);
            QVERIFY(doc.OnSaveDocument(path));
        }
        CChildFrame* child = p.app->OpenDocumentFile(path);
        QVERIFY(child);
        CSymCoreDoc* doc = child->Document();
        QVERIFY(!doc->IsModified());
        p.frame()->resize(1200, 900);
        p.frame()->show();
        QVERIFY(QTest::qWaitForWindowExposed(p.frame()));
        for (const QSize size : {QSize(700, 500), QSize(1400, 1000)}) {
            p.frame()->resize(size);
            QCoreApplication::processEvents();
            p.app->CurrentView()->repaint();
        }
        p.app->CurrentView()->ZoomIn();
        p.app->CurrentView()->ZoomFit();
        p.app->CurrentView()->repaint();
        QCoreApplication::processEvents();
        QVERIFY(!doc->IsModified());
        // Printed (to a file), it is still unchanged.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(p.fx.root() + QStringLiteral("/leido.pdf"));
        QVERIFY(p.app->CurrentView()->PrintPages(printer));
        QVERIFY(QFileInfo(p.fx.root() + QStringLiteral("/leido.pdf")).size() > 0);
        QVERIFY(!doc->IsModified());
    }

    // A changed document asks before it closes: Cancel keeps it, No lets
    // it go unsaved.
    void closingChangedDocumentAsks()
    {
        FcProgram p;
        QVERIFY(p.app->InitInstance());
        p.app->CurrentDocument()->SetModifiedFlag(true);
        p.app->saveChangesAnswer = 2;
        p.frame()->Action(Cmd::FileClose)->trigger();
        FcProgram::settle();
        QCOMPARE(p.documents(), 1);
        QCOMPARE(p.app->asked, (QStringList{QStringLiteral("Guardar cambios en Folionne1?")}));
        // Leaving the program is refused the same way.
        p.frame()->Action(Cmd::AppExit)->trigger();
        FcProgram::settle();
        QCOMPARE(p.documents(), 1);
        p.app->saveChangesAnswer = 7;
        p.frame()->Action(Cmd::FileClose)->trigger();
        FcProgram::settle();
        QCOMPARE(p.documents(), 0);
    }

    // The zoom a document was saved with comes back when it is opened: the
    // document keeps the zoom's step count (none for the fitted page). A
    // step past the largest or smallest size is refused and not counted;
    // back at no steps the page is fitted again.
    void zoomComesBackWithTheDocument_data()
    {
        QTest::addColumn<QString>("steps"); // + in, - out
        QTest::addColumn<int>("kept");      // the steps the document keeps
        QTest::newRow("two in") << "++" << 2;
        QTest::newRow("one out") << "-" << -1;
        QTest::newRow("in and out") << "+-" << 0;
        QTest::newRow("out and in") << "-+" << 0;
        QTest::newRow("seventh in refused") << "+++++++" << 6;
        QTest::newRow("out after a refusal") << "+++++++-" << 5;
        QTest::newRow("seventh out refused") << "-------" << -6;
    }

    void zoomComesBackWithTheDocument()
    {
        QFETCH(QString, steps);
        QFETCH(int, kept);
        FcProgram p;
        QVERIFY(p.app->InitInstance());
        for (QChar step : steps)
            QVERIFY(p.app->Execute(step == QLatin1Char('+') ? Cmd::ZoomIn : Cmd::ZoomOut));
        const double expected = kept == 0 ? 100.0 : std::pow(1.2, kept);
        QVERIFY2(qFuzzyCompare(p.app->CurrentView()->Zoom(), expected),
                 qPrintable(QString::number(p.app->CurrentView()->Zoom())));
        const QString path = p.fx.root() + QStringLiteral("/zoom.fnk");
        p.app->saveAnswer = path;
        QVERIFY(p.app->Execute(Cmd::FileSaveAs));
        QVERIFY(p.app->Execute(Cmd::FileClose));
        FcProgram::settle();

        QVERIFY(p.app->OpenDocumentFile(path));
        const CInstructions* record = nullptr;
        for (const CInstructions* r : std::as_const(p.app->CurrentDocument()->m_settings))
            if (r->m_nKind == 8)
                record = r;
        if (kept == 0) {
            QVERIFY(!record);
        } else {
            QVERIFY(record);
            QCOMPARE(record->m_nValues[0], kept);
        }
        QVERIFY2(qFuzzyCompare(p.app->CurrentView()->Zoom(), expected),
                 qPrintable(QString::number(p.app->CurrentView()->Zoom())));
    }

    // A document saved from a window that is not the active one keeps its
    // own view's zoom, not the active window's.
    void eachWindowKeepsItsOwnZoom()
    {
        FcProgram p;
        QVERIFY(p.app->InitInstance());
        CChildFrame* zoomed = p.app->CurrentChild();
        QVERIFY(p.app->Execute(Cmd::ZoomIn));
        const QString path = p.fx.root() + QStringLiteral("/cerca.fnk");
        p.app->saveAnswer = path;
        QVERIFY(p.app->Execute(Cmd::FileSaveAs));
        zoomed->Document()->SetModifiedFlag(true);
        QVERIFY(p.app->Execute(Cmd::FileNew));
        QVERIFY(p.app->CurrentChild() != zoomed);
        // Closing it saves it (Yes).
        p.app->saveChangesAnswer = 6;
        QVERIFY(zoomed->close());
        FcProgram::settle();
        QVERIFY(p.app->OpenDocumentFile(path));
        QVERIFY(qFuzzyCompare(p.app->CurrentView()->Zoom(), 1.2));
    }

    // A picture chosen in the browser (design mode) goes onto the page
    // where the page is clicked next, and the choice is used up; the
    // document keeps it through a save. Switching mode forgets a choice;
    // a chosen picture whose file has gone is told and places nothing.
    void browserPictureGoesOntoThePage()
    {
        FcProgram p;
        QVERIFY(p.app->InitInstance());
        p.frame()->resize(1200, 900);
        p.frame()->show();
        const QString folder = p.fx.root() + QStringLiteral("/fotos");
        p.fx.writeFile(QStringLiteral("fotos/sol.png"), WFolionneFixture::png(40, 40, 0xFFCC00));
        p.app->OnToggleMode();
        QCOMPARE(CAppContext::app().editMode, 2);
        CGraphicBrowserDlg* browser = p.frame()->GraphicBrowser();
        QVERIFY(browser && p.frame()->GraphicBrowserShown());
        browser->ShowFolder(folder);
        QTRY_VERIFY_WITH_TIMEOUT(!browser->IsBusy() && browser->CellNames() == QStringList{"sol.png"}, 30000);
        const auto pick = [&] {
            const QRect a = browser->ThumbnailArea();
            QTest::mouseClick(browser, Qt::LeftButton, {}, a.topLeft() + QPoint(a.width() / browser->Columns() / 2, browser->RowHeight() / 2));
            QCOMPARE(browser->SelectedCell(), 0);
            QVERIFY(CAppContext::app().pendingPicture);
        };
        CSymCoreView* view = p.app->CurrentView();
        CSymCoreDoc* doc = p.app->CurrentDocument();
        QWidget* port = view->viewport();
        const QRect page = view->PageTransform().mapRect(QRect(0, 0, 11000, 15000));
        const QPoint at = page.topLeft() + QPoint(page.width() / 3, page.height() / 3);

        // A mode switch forgets the choice: a click then places nothing.
        pick();
        p.app->OnToggleMode();
        p.app->OnToggleMode();
        QVERIFY(!CAppContext::app().pendingPicture && !CAppContext::app().frameDrawing);
        QCOMPARE(browser->SelectedCell(), -1);
        QTest::mouseClick(port, Qt::LeftButton, {}, at);
        QCOMPARE(doc->m_pMainSubDoc->Frames().size(), 0);

        browser->ShowFolder(folder);
        QTRY_VERIFY_WITH_TIMEOUT(!browser->IsBusy() && browser->CellNames() == QStringList{"sol.png"}, 30000);
        pick();
        QTest::mouseClick(port, Qt::LeftButton, {}, at);
        QCOMPARE(doc->m_pMainSubDoc->Frames().size(), 1);
        CFrame* f = doc->m_pMainSubDoc->Frames().first();
        QVERIFY(f->PictureMode());
        QCOMPARE(f->Page(), 1);
        const QRect placed = view->FrameDeviceRect(f);
        QVERIFY2(qAbs(placed.left() - at.x()) <= 3 && qAbs(placed.top() - at.y()) <= 3,
                 qPrintable(QStringLiteral("%1,%2").arg(placed.left()).arg(placed.top())));
        CPicsWord* word = f->Content()->Paragraphs().first()->Words().first();
        QCOMPARE(word->Graphics().size(), 1);
        QCOMPARE(QFileInfo(word->GetGraphic(0)->m_strPath).fileName(), QStringLiteral("sol.png"));
        QVERIFY(doc->IsModified());
        // Used up: the next click places nothing more.
        QVERIFY(!CAppContext::app().pendingPicture && !CAppContext::app().frameDrawing);
        QCOMPARE(browser->SelectedCell(), -1);
        QTest::mouseClick(port, Qt::LeftButton, {}, at + QPoint(0, page.height() / 3));
        QCOMPARE(doc->m_pMainSubDoc->Frames().size(), 1);

        const QString path = p.fx.root() + QStringLiteral("/con foto.fnk");
        p.app->saveAnswer = path;
        QVERIFY(p.app->Execute(Cmd::FileSaveAs));
        QVERIFY(p.app->Execute(Cmd::FileClose));
        FcProgram::settle();
        QVERIFY(QFile::remove(folder + QStringLiteral("/sol.png")));
        QVERIFY(p.app->OpenDocumentFile(path));
        doc = p.app->CurrentDocument();
        QCOMPARE(doc->m_pMainSubDoc->Frames().size(), 1);
        word = doc->m_pMainSubDoc->Frames().first()->Content()->Paragraphs().first()->Words().first();
        QCOMPARE(word->Graphics().size(), 1);
        // The document carried the picture: it is there though its file
        // in the folder has gone.
        QVERIFY(QFileInfo(CLocalPath::find(word->GetGraphic(0)->m_strPath)).isFile()
                || QFileInfo(doc->m_strEmbedFolder).isDir());

        // A choice whose file has gone since.
        CAppContext::app().pendingPicture = true;
        CAppContext::app().pendingPicturePath = folder + QStringLiteral("\\sol.png");
        QVERIFY(!p.app->CurrentChild()->PlacePendingPicture(at));
        QCOMPARE(p.app->messages, QStringList{QStringLiteral("No se ha encontrado el fichero ") + folder + QStringLiteral("/sol.png.")});
        QVERIFY(!CAppContext::app().pendingPicture);
        QCOMPARE(doc->m_pMainSubDoc->Frames().size(), 1);
    }

    // The mode bar: "Ajustar" brings design mode with the picture browser,
    // "Crear" writing mode without it; with no document open neither
    // button works.
    void modeBarSwitchesModes()
    {
        FcProgram p;
        QVERIFY(p.app->InitInstance());
        CModeBar* bar = p.frame()->ModeBar();
        QVERIFY(bar && bar->LayoutButton()->isEnabled() && bar->WriteButton()->isEnabled());
        bar->LayoutButton()->click();
        QCOMPARE(CAppContext::app().editMode, 2);
        QVERIFY(p.frame()->GraphicBrowserShown());
        bar->WriteButton()->click();
        QCOMPARE(CAppContext::app().editMode, 1);
        QVERIFY(!p.frame()->GraphicBrowserShown());
        QVERIFY(p.app->Execute(Cmd::FileClose));
        FcProgram::settle();
        QCOMPARE(p.documents(), 0);
        QVERIFY(!bar->LayoutButton()->isEnabled() && !bar->WriteButton()->isEnabled());
    }

    // The standard bar: with no document only new and open act; the right
    // panel switch closes and reopens the picture browser of design mode;
    // six clicks of the skin tone come back to the tone it started from;
    // its buttons reach the document's commands.
    void standardBarRules()
    {
        FcProgram p;
        QVERIFY(p.app->InitInstance());
        CStdToolbar* bar = p.frame()->StandardBar();
        QVERIFY(bar);
        const QList<int> needDocument = {1265, 1267, 1271, 1272, 1273, 1274, 1277};
        bar->UpdateButtons();
        for (int id : needDocument)
            QVERIFY2(bar->Button(id)->isEnabled(), qPrintable(QString::number(id)));
        // Undo has nothing to undo yet; duplicate makes a step of it.
        QVERIFY(!bar->Button(1275)->isEnabled());
        CSymCoreDoc* doc = p.app->CurrentDocument();
        CFrame* f = doc->m_pMainSubDoc->AddFrame(0, 3000, 1500, 1, 1000, 1000);
        f->CreateContent(0x00C8FF, 0xFFFFFF, 0, 100, 1, 200);
        f->SetPage(1);
        doc->m_pMainSubDoc->AppendFrame(f);
        doc->m_bUndoSaved = 0;
        doc->SaveUndoState();
        p.app->CurrentView()->SelectFrame(f);
        f->SetSelectionState(2);
        bar->Button(1274)->click();
        QCOMPARE(doc->m_pMainSubDoc->Frames().size(), 2);
        bar->UpdateButtons();
        QVERIFY(bar->Button(1275)->isEnabled());
        bar->Button(1275)->click();
        QCOMPARE(doc->m_pMainSubDoc->Frames().size(), 1);

        p.app->SetEditMode(2);
        QVERIFY(p.frame()->GraphicBrowserShown());
        bar->Button(1277)->click();
        QVERIFY(!p.frame()->GraphicBrowserShown());
        // Off, the panel stays closed across a change of mode.
        p.app->SetEditMode(1);
        p.app->SetEditMode(2);
        QVERIFY(!p.frame()->GraphicBrowserShown());
        bar->Button(1277)->click();
        QVERIFY(p.frame()->GraphicBrowserShown());

        const int tone = CAppContext::app().skinTone;
        bar->Button(1592)->click();
        QCOMPARE(CAppContext::app().skinTone, tone % 6 + 1);
        for (int i = 1; i < 6; ++i)
            bar->Button(1592)->click();
        QCOMPARE(CAppContext::app().skinTone, tone);

        bar->Button(1593)->click();
        QVERIFY(!CAppContext::app().colourPictures);

        QVERIFY(p.app->Execute(Cmd::FileClose));
        FcProgram::settle();
        bar->UpdateButtons();
        for (int id : needDocument + QList<int>{1275, 1276})
            QVERIFY2(!bar->Button(id)->isEnabled(), qPrintable(QString::number(id)));
        QVERIFY(bar->Button(1261)->isEnabled() && bar->Button(1263)->isEnabled());
        bar->Button(1261)->click();
        QCOMPARE(p.documents(), 1);
    }

    // A document that cannot be read is reported and opens no window; an
    // open document is brought forward rather than opened twice.
    void openingReportsAndDoesNotDuplicate()
    {
        FcProgram p;
        QVERIFY(p.app->InitInstance());
        const QString bad = p.fx.writeFile(QStringLiteral("roto.fnk"), QByteArray("no es un documento"));
        QVERIFY(!p.app->OpenDocumentFile(bad));
        QCOMPARE(p.documents(), 1);
        QCOMPARE(p.app->messages.size(), 1);
        QVERIFY(p.app->messages.first().contains(QStringLiteral("roto.fnk")));
        const QString missing = p.fx.root() + QStringLiteral("/falta.fnk");
        QVERIFY(!p.app->OpenDocumentFile(missing));
        QCOMPARE(p.app->messages.last(), QStringLiteral("No se ha encontrado el fichero ") + missing + QLatin1Char('.'));
        const QString good = p.savedDocument(QStringLiteral("uno.fnk"));
        CChildFrame* first = p.app->OpenDocumentFile(good);
        QVERIFY(first);
        p.frame()->Action(Cmd::FileNew)->trigger();
        QCOMPARE(p.app->OpenDocumentFile(good), first);
        QCOMPARE(p.documents(), 3);
        QCOMPARE(p.app->CurrentDocument(), first->Document());
    }
};

PARLANCE_TEST(tst_FolionneCommands)
#include "tst_FolionneCommands.moc"
