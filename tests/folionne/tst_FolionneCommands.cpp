// The program's menus and shortcuts: each item of the command table that
// the program binds reaches its handler on a real document, through its
// menu action or its key; update rules keep commands that need a document
// or an undo step from running without one; the short menu shows while no
// document is open; closing a changed document asks first.
#include "WFolionneFixture.h"
#include "WTestRegistry.h"

#include "CAppContext.h"
#include "CChildFrame.h"
#include "CCommandTable.h"
#include "CFolionneApp.h"
#include "CFrame.h"
#include "CMainFrame.h"
#include "CParagraph.h"
#include "CPicsWord.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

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

    QString AskOpenFileName(const QString&) override
    {
        asked << QStringLiteral("open");
        return openAnswer;
    }
    QString AskSaveFileName(const QString&) override
    {
        asked << QStringLiteral("save");
        return saveAnswer;
    }
    int AskSaveChanges(const QString& text) override
    {
        asked << text;
        return saveChangesAnswer;
    }
    void ShowMessage(const QString& text) override { messages << text; }
    void ShowAbout() override { ++abouts; }
};

struct FcProgram {
    WFolionneFixture fx;
    std::unique_ptr<FcApp> app;

    FcProgram()
    {
        app = std::make_unique<FcApp>(QStringList{QStringLiteral("folionne")});
        app->SetSettingsFile(fx.root() + QStringLiteral("/Folionne.ini"));
        app->SetProgramFolder(fx.root());
        app->SetShowSplash(false);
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
        f->m_nPage = 1;
        doc.m_pMainSubDoc->m_frames.append(f);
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
        const auto view = [&] { return p.app->CurrentView(); };
        const auto doc = [&] { return p.app->CurrentDocument(); };
        const auto snapshot = [&] {
            doc()->m_bUndoSaved = 0;
            doc()->SaveUndoState();
        };

        struct Case {
            int id;
            std::function<void()> before;
            std::function<bool()> effect;
        };
        const QList<Case> cases = {
            {Cmd::FileNew, [] {}, [&] { return p.documents() == 2; }},
            {Cmd::FileOpen, [&] { p.app->openAnswer = saved; },
             [&] { return p.documents() == 3 && doc()->m_strTitle == QStringLiteral("dos.fnk") && doc()->m_pMainSubDoc->m_frames.size() == 1; }},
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
            {Cmd::FrameTool, [] { CAppContext::app().editMode = 1; }, [] { return CAppContext::app().frameDrawing; }},
            {Cmd::TextPictureMode,
             [&] {
                 CAppContext::app().frameDrawing = false;
                 QVERIFY(view()->CreateTextFrame(QRect(100, 100, 200, 120), false, false));
             },
             [&] { return view()->m_pCurSubDoc->m_paragraphs.first()->m_nPictureMode == 1; }},
            {Cmd::ToggleMode, [] { CAppContext::app().editMode = 1; }, [] { return CAppContext::app().editMode == 2; }},
            // An edit between two snapshots: a frame added to the page.
            {Cmd::EditUndo,
             [&] {
                 snapshot();
                 CFrame* f = doc()->m_pMainSubDoc->AddFrame(0, 3000, 1000, 1, 2000, 6000);
                 f->CreateContent(0x00C8FF, 0xFFFFFF, 0, 100, 1, 200);
                 f->m_nPage = 1;
                 doc()->m_pMainSubDoc->m_frames.append(f);
                 snapshot();
             },
             [&] { return doc()->m_pMainSubDoc->m_frames.size() == 2; }},
            {Cmd::EditRedo, [] {}, [&] { return doc()->m_pMainSubDoc->m_frames.size() == 3; }},
            {Cmd::WindowTile, [] {}, [&] { return !p.frame()->ActiveChild()->isMaximized(); }},
            {Cmd::WindowCascade, [&] { p.frame()->ActiveChild()->showMaximized(); },
             [&] { return !p.frame()->ActiveChild()->isMaximized(); }},
            {Cmd::AppAbout, [] {}, [&] { return p.app->abouts == 1; }},
            {Cmd::FileClose, [] {}, [&] { return p.documents() == 2; }},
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
        QCOMPARE(doc->m_pMainSubDoc->m_frames.size(), 1);
        CFrame* f = doc->m_pMainSubDoc->m_frames.first();
        QCOMPARE(f->m_nPage, 1);
        const QRect drawn = view->FrameDeviceRect(f);
        QVERIFY2(qAbs(drawn.left() - from.x()) <= 2 && qAbs(drawn.top() - from.y()) <= 2
                     && qAbs(drawn.right() - to.x()) <= 3 && qAbs(drawn.bottom() - to.y()) <= 3,
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(drawn.x()).arg(drawn.y()).arg(drawn.width()).arg(drawn.height())));
        QCOMPARE(view->m_pCurSubDoc, f->m_pSubDoc);
        QCOMPARE(f->m_pSubDoc->m_paragraphs.first()->m_nPictureMode, 0);
        QVERIFY(doc->IsModified());
        // Typing goes into it.
        for (QChar c : QStringLiteral("hola "))
            view->ProcessChar(c);
        QVERIFY(f->m_pSubDoc->m_paragraphs.first()->m_words.first()->GetText().startsWith(QStringLiteral("hola")));
        // The frame stays where it was drawn as it fits its text.
        const QRect typed = view->FrameDeviceRect(f);
        QVERIFY2(qAbs(typed.left() - from.x()) <= 2 && qAbs(typed.top() - from.y()) <= 2,
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(typed.x()).arg(typed.y()).arg(typed.width()).arg(typed.height())));
        // A click with the tool makes no frame.
        QVERIFY(p.app->Execute(Cmd::FrameTool));
        QTest::mouseClick(port, Qt::LeftButton, {}, to + QPoint(40, 200));
        QCOMPARE(doc->m_pMainSubDoc->m_frames.size(), 1);
        QVERIFY(!CAppContext::app().frameDrawing);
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
