// Running copies of the page-layout program and their files: each copy
// holds its own lock file; the last copy to end empties the shared
// temporary folder, any ending copy removes the locks of copies that died.
// Each copy autosaves each document to a file of its own; a start after a
// crash opens what the dead copy autosaved as "restored.fnk", and leaves
// alone what a running copy autosaved.
#include "WFolionneFixture.h"
#include "WTestRegistry.h"

#include "CAppEnvironment.h"
#include "CAutosaveFiles.h"
#include "CChildFrame.h"
#include "CFolionneApp.h"
#include "CFrame.h"
#include "CMainFrame.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMdiArea>
#include <QProcess>
#include <QSysInfo>
#include <QTest>

#include <memory>

namespace {

// Another copy of the program, as its lock file shows it: a running
// process whose lock is held, or one that is gone.
struct FrOtherCopy {
    QProcess process;
    qint64 pid = 0;

    // A live process standing for a running copy, with the lock file a
    // copy holds.
    void startRunning(const QString& lockFolder)
    {
        process.start(QStringLiteral("sleep"), {QStringLiteral("120")});
        QVERIFY(process.waitForStarted());
        pid = process.processId();
        writeLock(lockFolder, QStringLiteral("sleep"));
    }
    // The lock file of a copy that died: its process has ended.
    void startDead(const QString& lockFolder)
    {
        process.start(QStringLiteral("true"), {});
        QVERIFY(process.waitForFinished());
        pid = process.processId();
        if (!pid)
            pid = 999999; // beyond any running process here
        writeLock(lockFolder, QStringLiteral("folionne"));
    }
    void writeLock(const QString& folder, const QString& app)
    {
        QFile f(folder + QStringLiteral("folionne-%1.lock").arg(pid));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("%1\n%2\n%3\n").arg(pid).arg(app, QSysInfo::machineHostName()).toUtf8());
    }
    QString lockPath(const QString& folder) const { return folder + QStringLiteral("folionne-%1.lock").arg(pid); }
    ~FrOtherCopy()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
};

class FrApp : public CFolionneApp
{
public:
    using CFolionneApp::CFolionneApp;
    int AskSaveChanges(const QString&) override { return 7; }
    void ShowMessage(const QString& text) override { messages << text; }
    QStringList messages;
};

std::unique_ptr<FrApp> startProgram(WFolionneFixture& fx, const QStringList& documents = {})
{
    auto app = std::make_unique<FrApp>(QStringList{QStringLiteral("folionne")} + documents);
    app->SetSettingsFile(fx.root() + QStringLiteral("/Folionne.ini"));
    app->SetProgramFolder(fx.programFolder());
    app->SetAutosaveFolder(fx.root() + QStringLiteral("/autosave"));
    app->SetShowSplash(false);
    if (!app->InitInstance())
        return nullptr;
    return app;
}

void addFrame(CSymCoreDoc* doc, int x)
{
    CFrame* f = doc->m_pMainSubDoc->AddFrame(0, 3000, 1500, 1, x, 1000);
    f->CreateContent(0x00C8FF, 0xFFFFFF, 0, 100, 1, 200);
    f->SetPage(1);
    doc->m_pMainSubDoc->AppendFrame(f);
}

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

class tst_FolionneRecovery : public QObject
{
    Q_OBJECT
private slots:
    void lockFilesAndTheSharedFolder()
    {
        WFolionneFixture fx;
        const QString temp = CAppEnvironment::GetTempFolder();
        QVERIFY(CAppEnvironment::CreateTempFolders());
        QVERIFY(CAppEnvironment::CreateLockFile());
        const QString own = temp + CAppEnvironment::GetLockFileName();
        QVERIFY(QFileInfo::exists(own));

        FrOtherCopy running, dead;
        running.startRunning(temp);
        dead.startDead(temp);
        QVERIFY(CAppEnvironment::InstanceRunning(running.pid));
        QVERIFY(!CAppEnvironment::InstanceRunning(dead.pid));
        QVERIFY(QFileInfo::exists(running.lockPath(temp)));
        dead.writeLock(temp, QStringLiteral("folionne")); // taken away by the look above

        // What the folder holds besides the locks.
        fx.writeFile(QStringLiteral("temp/2/picture.png"), WFolionneFixture::png(2, 2, 0xFF0000));
        fx.writeFile(QStringLiteral("temp/plain.txt"), "x");
        fx.writeFile(QStringLiteral("temp/.hidden"), "x");
        fx.writeFile(QStringLiteral("temp/kept.lock/inside.txt"), "x");

        // A copy ends while another runs: the folder stays as it is, its own
        // lock and the dead copy's go.
        CAppEnvironment::Shutdown();
        QVERIFY(!QFileInfo::exists(own));
        QVERIFY(!QFileInfo::exists(dead.lockPath(temp)));
        QVERIFY(QFileInfo::exists(running.lockPath(temp)));
        QVERIFY(QFileInfo::exists(temp + QStringLiteral("plain.txt")));
        QVERIFY(QFileInfo::exists(temp + QStringLiteral("2/picture.png")));

        // The last copy ends: everything goes but hidden files and what a
        // name ending ".lock" holds.
        QVERIFY(CAppEnvironment::CreateLockFile());
        running.process.kill();
        QVERIFY(running.process.waitForFinished());
        CAppEnvironment::Shutdown();
        QVERIFY(!QFileInfo::exists(running.lockPath(temp)));
        QVERIFY(!QFileInfo::exists(own));
        QVERIFY(!QFileInfo::exists(temp + QStringLiteral("plain.txt")));
        QVERIFY(!QFileInfo::exists(temp + QStringLiteral("2")));
        QVERIFY(!QFileInfo::exists(temp + QStringLiteral("1")));
        QVERIFY(QFileInfo::exists(temp + QStringLiteral(".hidden")));
        QVERIFY(QFileInfo::exists(temp + QStringLiteral("kept.lock/inside.txt")));
    }

    // Every changed document is autosaved, not only the one in front: work
    // in a window behind is not lost in a crash; an unchanged one leaves
    // no autosave.
    void everyChangedDocumentIsAutosaved()
    {
        WFolionneFixture fx;
        const QString folder = fx.root() + QStringLiteral("/autosave");
        auto app = startProgram(fx);
        QVERIFY(app);
        addFrame(app->CurrentDocument(), 1000);
        app->CurrentDocument()->SetModifiedFlag(true);
        app->MainFrame()->Action(57600)->trigger();
        addFrame(app->CurrentDocument(), 2000);
        app->CurrentDocument()->SetModifiedFlag(true);
        app->MainFrame()->Action(57600)->trigger(); // a third, left as it is
        QCOMPARE(app->MainFrame()->Children().size(), 3);
        QVERIFY(app->Autosave());
        QStringList titles;
        for (const QString& note : QDir(folder).entryList({QStringLiteral("*.name")})) {
            QString path, title;
            QVERIFY(CAutosaveFiles::ReadNote(folder + QLatin1Char('/') + note.chopped(5), &path, &title));
            titles << title;
        }
        titles.sort();
        QCOMPARE(titles, (QStringList{QStringLiteral("Folionne1"), QStringLiteral("Folionne2")}));
        for (CChildFrame* c : app->MainFrame()->Children())
            c->Document()->SetModifiedFlag(false);
        app->ExitInstance();
    }

    // Work brought back after a crash keeps its document's own name and is
    // marked changed, and the person is told what came back; a document
    // never saved keeps its number unless this start's new document has
    // it. The autosave goes with its note once this copy has its own.
    void recoveredWorkKeepsItsName()
    {
        WFolionneFixture fx;
        const QString folder = fx.root() + QStringLiteral("/autosave");
        const QString sheet = fx.root() + QStringLiteral("/hoja.fnk");
        FrOtherCopy dead;
        {
            auto app = startProgram(fx);
            QVERIFY(app);
            dead.startDead(CAppEnvironment::GetTempFolder());
            CSymCoreDoc* saved = app->CurrentDocument();
            addFrame(saved, 1000);
            saved->m_strPathName = sheet;
            saved->m_strTitle = QStringLiteral("hoja.fnk");
            QVERIFY(app->Autosave());
            app->MainFrame()->Action(57600)->trigger();
            CSymCoreDoc* untitled = app->CurrentDocument();
            QCOMPARE(untitled->m_strTitle, QStringLiteral("Folionne2"));
            addFrame(untitled, 2000);
            addFrame(untitled, 6000);
            QVERIFY(app->Autosave());
            // The copy dies: what it autosaved is a gone copy's.
            const QString own = QStringLiteral("temp-%1-").arg(QCoreApplication::applicationPid());
            for (const QString& name : QDir(folder).entryList(QDir::Files)) {
                QString moved = name;
                moved.replace(own, QStringLiteral("temp-%1-").arg(dead.pid));
                QVERIFY(QFile::copy(folder + QLatin1Char('/') + name, folder + QLatin1Char('/') + moved));
            }
            app->ExitInstance();
        }
        QCOMPARE(QDir(folder).entryList({QStringLiteral("*.name")}).size(), 2);

        auto next = startProgram(fx);
        QVERIFY(next);
        QCOMPARE(next->messages.size(), 1);
        const QString told = next->messages.first();
        QVERIFY2(told == CFolionneApp::RecoveredText({QStringLiteral("hoja.fnk"), QStringLiteral("Folionne2")})
                     || told == CFolionneApp::RecoveredText({QStringLiteral("Folionne2"), QStringLiteral("hoja.fnk")}),
                 qPrintable(told));
        QHash<QString, CChildFrame*> byTitle;
        for (CChildFrame* child : next->MainFrame()->Children())
            byTitle.insert(child->Document()->m_strTitle, child);
        QCOMPARE(byTitle.size(), 3);
        QVERIFY(byTitle.contains(QStringLiteral("Folionne1")));
        CSymCoreDoc* hoja = byTitle.value(QStringLiteral("hoja.fnk"))->Document();
        QCOMPARE(hoja->m_strPathName, sheet);
        QVERIFY(hoja->IsModified());
        QCOMPARE(hoja->m_pMainSubDoc->Frames().size(), 1);
        CSymCoreDoc* second = byTitle.value(QStringLiteral("Folionne2"))->Document();
        QVERIFY(second->m_strPathName.isEmpty());
        QVERIFY(second->IsModified());
        QCOMPARE(second->m_pMainSubDoc->Frames().size(), 2);
        QVERIFY(next->RecentFiles().contains(QFileInfo(sheet).absoluteFilePath()));
        // The next new document does not take a recovered one's number.
        next->MainFrame()->Action(57600)->trigger();
        QCOMPARE(next->CurrentDocument()->m_strTitle, QStringLiteral("Folionne3"));
        // Once this copy has autosaved a recovered document itself, the dead
        // copy's file goes with its note: both recovered documents are
        // autosaved, the one in front and the one behind.
        next->MainFrame()->MdiArea()->setActiveSubWindow(byTitle.value(QStringLiteral("hoja.fnk")));
        QCOMPARE(next->CurrentDocument(), hoja);
        QVERIFY(next->Autosave());
        QCOMPARE(QDir(folder).entryList({QStringLiteral("temp-%1-*").arg(dead.pid)}).size(), 0);
        next->ExitInstance();
    }

    // The worksheet whose unsaved work is recovered, opened again from
    // the command line (a double click on it): one window shows it, with
    // the recovered work, changed. (Two windows once showed it, the file's
    // and the recovered work's, and saving the file's last lost the work.)
    void recoveredWorkTakesTheOpenedDocumentsPlace()
    {
        WFolionneFixture fx;
        const QString folder = fx.root() + QStringLiteral("/autosave");
        const QString sheet = fx.root() + QStringLiteral("/hoja.fnk");
        FrOtherCopy dead;
        {
            auto app = startProgram(fx);
            QVERIFY(app);
            dead.startDead(CAppEnvironment::GetTempFolder());
            CSymCoreDoc* doc = app->CurrentDocument();
            addFrame(doc, 1000);
            QVERIFY(doc->OnSaveDocument(sheet));
            doc->m_strPathName = sheet;
            doc->m_strTitle = QStringLiteral("hoja.fnk");
            addFrame(doc, 4000);
            QVERIFY(app->Autosave());
            const QString own = QStringLiteral("temp-%1-").arg(QCoreApplication::applicationPid());
            for (const QString& name : QDir(folder).entryList(QDir::Files)) {
                QString moved = name;
                moved.replace(own, QStringLiteral("temp-%1-").arg(dead.pid));
                QVERIFY(QFile::copy(folder + QLatin1Char('/') + name, folder + QLatin1Char('/') + moved));
            }
            doc->SetModifiedFlag(false);
            app->ExitInstance();
        }
        // Named as the file dialog or a file manager may name it.
        auto next = startProgram(fx, {fx.root() + QStringLiteral("/./hoja.fnk")});
        QVERIFY(next);
        QCOMPARE(next->messages, QStringList{CFolionneApp::RecoveredText({QStringLiteral("hoja.fnk")})});
        settle();
        const QList<CChildFrame*> children = next->MainFrame()->Children();
        QCOMPARE(children.size(), 1);
        CSymCoreDoc* hoja = children.first()->Document();
        QCOMPARE(hoja->m_strTitle, QStringLiteral("hoja.fnk"));
        QCOMPARE(QFileInfo(hoja->m_strPathName), QFileInfo(sheet));
        QVERIFY(hoja->IsModified());
        QCOMPARE(hoja->m_pMainSubDoc->Frames().size(), 2);
        QCOMPARE(next->CurrentDocument(), hoja);
        next->ExitInstance();
    }

    // Work that cannot be read back (its autosave damaged) is not lost
    // without a word: the person is told whose work it was and why, and
    // the file stays for the damaged-autosave clearer.
    void damagedAutosaveIsTold()
    {
        WFolionneFixture fx;
        const QString folder = fx.root() + QStringLiteral("/autosave");
        FrOtherCopy dead;
        dead.startDead(fx.root());
        QDir().mkpath(folder);
        const QString autosave = folder + QLatin1Char('/') + CAutosaveFiles::FileName(dead.pid, QStringLiteral("a"));
        {
            QFile f(autosave);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("\x01\x00\x00\x00\xff\xff\x01\x00\x0b\x00CSymCoreDoc", 21));
        }
        QVERIFY(CAutosaveFiles::WriteNote(autosave, fx.root() + QStringLiteral("/hoja.fnk"), QStringLiteral("hoja.fnk")));
        auto next = startProgram(fx);
        QVERIFY(next);
        QCOMPARE(next->messages.size(), 1);
        QVERIFY2(next->messages.first().contains(QStringLiteral("hoja.fnk"))
                     && next->messages.first().contains(QStringLiteral("no se ha podido recuperar")),
                 qPrintable(next->messages.first()));
        QCOMPARE(next->MainFrame()->Children().size(), 1);
        QCOMPARE(next->CurrentDocument()->m_strTitle, QStringLiteral("Folionne1"));
        QVERIFY(QFileInfo::exists(autosave));
        next->ExitInstance();
    }

    // A cleanup follows no link out of the folder.
    void cleanupLeavesLinkedFilesAlone()
    {
        WFolionneFixture fx;
        const QString outside = fx.writeFile(QStringLiteral("outside/keep.txt"), "x");
        QVERIFY(CAppEnvironment::CreateTempFolders());
        const QString temp = CAppEnvironment::GetTempFolder();
        QVERIFY(QFile::link(QFileInfo(outside).absolutePath(), temp + QStringLiteral("link")));
        CAppEnvironment::EmptyTempFolder();
        QVERIFY(!QFileInfo(temp + QStringLiteral("link")).isSymLink());
        QVERIFY(QFileInfo::exists(outside));
    }

    void autosavesArePerCopyAndRecovered()
    {
        WFolionneFixture fx;
        const QString folder = fx.root() + QStringLiteral("/autosave");
        QString written;
        {
            auto app = startProgram(fx);
            QVERIFY(app);
            CSymCoreDoc* doc = app->CurrentDocument();
            addFrame(doc, 1000);
            addFrame(doc, 5000);
            QVERIFY(app->Autosave());
            written = app->AutosavePath(doc);
            QVERIFY(QFileInfo::exists(written));
            QVERIFY(QFileInfo(written).fileName().startsWith(QStringLiteral("temp-%1-").arg(QCoreApplication::applicationPid())));
            QVERIFY(doc->IsModified());
            // A second document has its own file, once it has changes (an
            // unchanged one is not autosaved).
            app->MainFrame()->Action(57600)->trigger();
            app->Autosave();
            QVERIFY(!QFileInfo::exists(app->AutosavePath(app->CurrentDocument())));
            addFrame(app->CurrentDocument(), 2000);
            QVERIFY(app->Autosave());
            QVERIFY(app->AutosavePath(app->CurrentDocument()) != written);
            QCOMPARE(QDir(folder).entryList({QStringLiteral("temp-*.fnk")}).size(), 2);

            // What two other copies left: one died, one still runs.
            const QString temp = CAppEnvironment::GetTempFolder();
            FrOtherCopy dead, running;
            dead.startDead(temp);
            running.startRunning(temp);
            QVERIFY(QFile::copy(written, folder + QStringLiteral("/temp-%1-a.fnk").arg(dead.pid)));
            QVERIFY(QFile::copy(written, folder + QStringLiteral("/temp-%1-b.fnk").arg(running.pid)));
            // A normal end removes this copy's autosaves only.
            app->ExitInstance();
            app.reset();
            const QStringList left = QDir(folder).entryList({QStringLiteral("temp-*.fnk")});
            QCOMPARE(QSet<QString>(left.begin(), left.end()),
                     (QSet<QString>{QStringLiteral("temp-%1-a.fnk").arg(dead.pid), QStringLiteral("temp-%1-b.fnk").arg(running.pid)}));

            // The next start opens the dead copy's work, and only that.
            auto next = startProgram(fx);
            QVERIFY(next);
            const QList<CChildFrame*> children = next->MainFrame()->Children();
            QCOMPARE(children.size(), 2);
            CChildFrame* restored = children.last();
            QCOMPARE(restored->Document()->m_strTitle, QStringLiteral("restored.fnk"));
            QVERIFY(restored->Document()->m_strPathName.endsWith(QStringLiteral("/restored.fnk")));
            QVERIFY(restored->Document()->IsModified());
            QCOMPARE(restored->Document()->m_pMainSubDoc->Frames().size(), 2);
            QCOMPARE(next->CurrentDocument(), restored->Document());
            // Once this copy has its own autosave of it, the dead copy's
            // file goes; the running copy's stays.
            QVERIFY(next->Autosave());
            QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/temp-%1-a.fnk").arg(dead.pid)));
            QVERIFY(QFileInfo::exists(folder + QStringLiteral("/temp-%1-b.fnk").arg(running.pid)));
            // Closing the document (unsaved, as the person chose) removes
            // its autosave.
            const QString own = next->AutosavePath(restored->Document());
            QVERIFY(QFileInfo::exists(own));
            restored->close();
            settle();
            QVERIFY(!QFileInfo::exists(own));
            next->ExitInstance();
        }
    }
};

PARLANCE_TEST(tst_FolionneRecovery)
#include "tst_FolionneRecovery.moc"
