#include "WTestRegistry.h"
#include "WFunctionThread.h"
#include "WModalAnswer.h"

#include "PellixGuiApp.h"
#include "WAccessibilityManager.h"
#include "WAbstractEnvironmentFiles.h"
#include "WDesktop.h"
#include "WDesktopWidget.h"
#include "WMainWindowManager.h"
#include "WServiceRegistry.h"
#include "WSettingsAndDefaults.h"
#include "WSwitchDetails.h"
#include "WUserEventManager.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace {

// Environments as the managers see them: opaque pointers, each standing for
// a plain widget in its own sub-window, with what the file operations did
// to them written down.
class FakeEnvironmentFiles : public WAbstractEnvironmentFiles
{
public:
    struct Record
    {
        bool documentOnly = true;
        int stages = 0;
        QString environmentFile;
        QString documentFile;
        QStringList log;
    };

    WEnvironment* create(bool documentOnly, QMdiArea& area) override
    {
        // The window shows a document, as an environment's does.
        auto* content = new WDesktopWidget;
        QMdiSubWindow* window = area.addSubWindow(content);
        window->setAttribute(Qt::WA_DeleteOnClose);
        auto* environment = reinterpret_cast<WEnvironment*>(content);
        records[content].documentOnly = documentOnly;
        QObject::connect(content, &QObject::destroyed, [this, content] { records.remove(content); });
        ++created;
        return environment;
    }
    WEnvironment* environmentOf(QMdiSubWindow* window) const override
    {
        return window && records.contains(window->widget()) ? reinterpret_cast<WEnvironment*>(window->widget())
                                                            : nullptr;
    }
    QMdiSubWindow* windowOf(WEnvironment* environment) const override
    {
        QWidget* w = widget(environment);
        return w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr;
    }
    void activate(WEnvironment* environment) override { activated = environment; }
    WDesktopWidget* documentWidget(WEnvironment* environment) const override
    {
        return qobject_cast<WDesktopWidget*>(widget(environment));
    }
    bool isDocumentOnly(WEnvironment* environment) const override { return record(environment).documentOnly; }
    bool hasStages(WEnvironment* environment) const override { return record(environment).stages > 0; }
    void addStage(WEnvironment* environment, int) override { ++record(environment).stages; }
    QString environmentFilename(WEnvironment* environment) const override { return record(environment).environmentFile; }
    QString documentFilename(WEnvironment* environment) const override { return record(environment).documentFile; }
    void setEnvironmentFilename(WEnvironment* environment, const QString& file) override
    {
        record(environment).environmentFile = file;
    }
    void setDocumentFilename(WEnvironment* environment, const QString& file) override
    {
        record(environment).documentFile = file;
    }
    void setEnvironmentSaved(WEnvironment* environment) override { windowOf(environment)->setWindowModified(false); }
    void setDocumentSaved(WEnvironment* environment) override { windowOf(environment)->setWindowModified(false); }
    void newDocument(WEnvironment* environment, bool) override { record(environment).log << "new"; }
    void cursorToStart(WEnvironment* environment) override { record(environment).log << "cursor"; }
    bool saveDocument(WEnvironment* environment, const QString& file, const QString&, QString&) override
    {
        record(environment).log << "saveDocument " + file;
        return saveSucceeds;
    }
    bool saveEnvironment(WEnvironment* environment, const QString& file, const QString&, QString&) override
    {
        record(environment).log << "saveEnvironment " + file;
        return saveSucceeds;
    }
    bool loadDocument(WEnvironment* environment, const QString& file, QString&) override
    {
        record(environment).log << "loadDocument " + file;
        return loadSucceeds;
    }
    WEnvironment* loadEnvironment(const QString&, QMdiArea& area, QString&) override
    {
        return loadSucceeds ? create(false, area) : nullptr;
    }
    QThread* startBackgroundSave(WEnvironment*, const QString& file, bool useMode, const QString&,
                                 QObject* owner) override
    {
        backgroundSaves << QStringLiteral("%1 %2").arg(file).arg(useMode ? "use" : "design");
        // The copy is there, as a real save leaves it.
        QFile written(file);
        if (written.open(QIODevice::WriteOnly))
            written.write("copy");
        QThread* thread = WFunctionThread::create([] {});
        thread->setParent(owner);
        thread->start();
        return thread;
    }

    static QWidget* widget(WEnvironment* environment) { return reinterpret_cast<QWidget*>(environment); }
    Record& record(WEnvironment* environment) { return records[widget(environment)]; }
    Record record(WEnvironment* environment) const { return records.value(widget(environment)); }

    QHash<QWidget*, Record> records;
    QStringList backgroundSaves;
    int created = 0;
    WEnvironment* activated = nullptr;
    bool saveSucceeds = true;
    bool loadSucceeds = true;
};

} // namespace

// The main window manager's documents and environments in their windows,
// and the file actions and auto-save of the user event manager over them.
class tst_WMainWindowManagerFiles : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<QMainWindow> m_window;
    std::unique_ptr<WMainWindowManager> m_manager;
    FakeEnvironmentFiles m_files;

    QMdiArea* area() const { return m_manager->mdiArea(); }
    QString path(const QString& name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase()
    {
        PellixGuiApp::app().setApplicationFileExtensionPrefix(QStringLiteral("qp"));
        QDir().mkpath(QFileInfo(WUserEventManager::mgr()->recoveryFile(true)).path());
        WServiceRegistry::provide<WAbstractEnvironmentFiles>(&m_files);
    }
    void cleanupTestCase() { WServiceRegistry::withdraw<WAbstractEnvironmentFiles>(&m_files); }
    void init()
    {
        PellixGuiApp::app().setApplicationMode(PellixGuiApp::UseMode);
        m_window = std::make_unique<QMainWindow>();
        m_manager = std::make_unique<WMainWindowManager>(m_window.get(), nullptr);
        WServiceRegistry::provide<WMainWindowManager>(m_manager.get());
        m_files.created = 0;
        m_files.saveSucceeds = m_files.loadSucceeds = true;
        m_files.backgroundSaves.clear();
    }
    void cleanup()
    {
        WServiceRegistry::withdraw<WMainWindowManager>(m_manager.get());
        m_manager.reset();
        m_window.reset();
        for (int n = 1; n <= 3; ++n) {
            QFile::remove(WUserEventManager::mgr()->recoveryFile(true, n));
            QFile::remove(WUserEventManager::mgr()->recoveryFile(false, n));
        }
    }

    // One untouched, untitled window is taken over by the next new window
    // of its kind, and closed for one of the other kind; forced, a new
    // window is always made.
    void untouchedWindowIsReused_data()
    {
        QTest::addColumn<bool>("firstDocumentOnly");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QString>("filename");
        QTest::addColumn<bool>("forceNew");
        QTest::addColumn<bool>("secondDocumentOnly");
        QTest::addColumn<bool>("reused");
        QTest::addColumn<int>("windows");

        QTest::newRow("same kind, untouched") << true << false << QString() << false << true << true << 1;
        QTest::newRow("other kind closes it") << false << false << QString() << false << true << false << 1;
        QTest::newRow("modified stays") << true << true << QString() << false << true << false << 2;
        QTest::newRow("titled stays") << true << false << "a.qpdoc" << false << true << false << 2;
        QTest::newRow("forced makes a new one") << true << false << QString() << true << true << false << 2;
    }
    void untouchedWindowIsReused()
    {
        QFETCH(bool, firstDocumentOnly);
        QFETCH(bool, modified);
        QFETCH(QString, filename);
        QFETCH(bool, forceNew);
        QFETCH(bool, secondDocumentOnly);
        QFETCH(bool, reused);
        QFETCH(int, windows);

        WEnvironment* first = m_manager->createNew(firstDocumentOnly, true);
        QVERIFY(first);
        m_files.windowOf(first)->setWindowModified(modified);
        m_files.setDocumentFilename(first, filename);
        // A modified window would ask before it closes; none is closed here.
        WEnvironment* second = m_manager->createNew(secondDocumentOnly, forceNew);
        QVERIFY(second);
        QCOMPARE(second == first, reused);
        QTest::qWait(0);
        QCOMPARE(int(area()->subWindowList().size()), windows);
        QCOMPARE(m_manager->environments().size(), windows);
        QVERIFY(m_files.windowOf(second)->isMaximized());
    }

    // The environment of the window made active reaches those who listen
    // after the event loop has run (the grid viewer lists its stacks so),
    // as well as those who listen at once.
    void activationReachesQueuedListeners()
    {
        WEnvironment* first = m_manager->createNew(false, true);
        WEnvironment* second = m_manager->createNew(false, true);
        QVERIFY(first && second && first != second);
        QList<WEnvironment*> direct;
        QList<WEnvironment*> queued;
        connect(m_manager.get(), &WMainWindowManager::environmentActivated, this,
                [&direct](WEnvironment* e) { direct << e; });
        connect(m_manager.get(), &WMainWindowManager::environmentActivated, this,
                [&queued](WEnvironment* e) { queued << e; }, Qt::QueuedConnection);
        area()->setActiveSubWindow(m_files.windowOf(first));
        QVERIFY(direct.contains(first));
        QTRY_VERIFY(queued.contains(first));
        QCOMPARE(queued, direct);
        disconnect(m_manager.get(), &WMainWindowManager::environmentActivated, this, nullptr);
    }

    void stagesAreAddedToDesignEnvironmentsOnly()
    {
        WEnvironment* design = m_manager->createNew(false, true, {1, 4});
        QCOMPARE(m_files.record(design).stages, 2);
        WEnvironment* document = m_manager->createNew(true, true, {1, 4});
        QCOMPARE(m_files.record(document).stages, 0);
    }

    // The designer's start: the program's first, untouched design window
    // is taken over and gets the stages chosen, in their order.
    void stagesReachATakenOverWindow_data()
    {
        QTest::addColumn<bool>("firstDocumentOnly");
        QTest::addColumn<QList<int>>("stages");
        QTest::addColumn<bool>("reused");
        QTest::addColumn<int>("added");
        QTest::newRow("design window, top and bottom") << false << QList<int>{4, 1} << true << 2;
        QTest::newRow("design window, all four") << false << QList<int>{4, 1, 3, 2} << true << 4;
        QTest::newRow("design window, none") << false << QList<int>{} << true << 0;
        QTest::newRow("document window closed for it") << true << QList<int>{4, 1} << false << 2;
    }
    void stagesReachATakenOverWindow()
    {
        QFETCH(bool, firstDocumentOnly);
        QFETCH(QList<int>, stages);
        QFETCH(bool, reused);
        QFETCH(int, added);
        WEnvironment* first = m_manager->createNew(firstDocumentOnly, true);
        QVERIFY(first);
        WEnvironment* designed = m_manager->createNew(false, false, stages);
        QVERIFY(designed);
        QCOMPARE(designed == first, reused);
        QCOMPARE(m_files.record(designed).stages, added);
        QTest::qWait(0);
        QCOMPARE(int(area()->subWindowList().size()), 1);
    }

    // A document read into the one untouched window takes its name; the
    // folder is remembered and the recent-files signal carries the file.
    void loadingADocument()
    {
        WEnvironment* untouched = m_manager->createNew(true, true);
        QSignalSpy loaded(m_manager.get(), &WMainWindowManager::documentLoaded);
        const QString file = path(QStringLiteral("letter.qpdoc"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        WEnvironment* environment = m_manager->loadDocument(file);
        QCOMPARE(environment, untouched);
        QCOMPARE(m_files.record(environment).documentFile, file);
        QCOMPARE(m_files.record(environment).log, QStringList({"loadDocument " + file, "cursor"}));
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(m_manager->currentEnvironment(), environment);
        QCOMPARE(m_files.activated, environment);
    }

    // Opening a document into a design environment with unsaved changes
    // asks once whether to replace its document; a yes merges the chosen
    // file, a no reads nothing.
    void openingIntoAModifiedEnvironmentAsksOnce_data()
    {
        QTest::addColumn<bool>("agree");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void openingIntoAModifiedEnvironmentAsksOnce()
    {
        QFETCH(bool, agree);
        WEnvironment* design = m_manager->createNew(false, true);
        m_files.windowOf(design)->setWindowModified(true);
        const QString file = path(QStringLiteral("merged.qpdoc"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();

        int questions = 0;
        int fileDialogs = 0;
        QTimer answerer;
        QObject::connect(&answerer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                ++questions;
                box->button(agree ? QMessageBox::Yes : QMessageBox::No)->click();
            } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                ++fileDialogs;
                chooseFile(*dialog, file);
            }
        });
        answerer.start(10);
        const bool loaded = WUserEventManager::mgr()->loadDocument();
        answerer.stop();

        QCOMPARE(questions, 1);
        QCOMPARE(loaded, agree);
        QCOMPARE(fileDialogs, agree ? 1 : 0);
        QCOMPARE(m_files.record(design).log,
                 agree ? QStringList({"loadDocument " + file, "cursor"}) : QStringList());
    }

    // A file that cannot be read leaves no window behind, tells the user,
    // and the document action reports the file as not found.
    void aFileThatCannotBeReadLeavesNoWindow()
    {
        const QString file = path(QStringLiteral("damaged.qpdoc"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        m_files.loadSucceeds = false;
        QSignalSpy notFound(WUserEventManager::mgr(), &WUserEventManager::fileNotFound);
        {
            // The failure's message box is closed, as a user would.
            const WModalAnswer<QMessageBox> dismiss([](QMessageBox& box) { box.reject(); });
            QVERIFY(!WUserEventManager::mgr()->loadRecentDocument(file));
            QTest::qWait(0);
        }
        QCOMPARE(int(area()->subWindowList().size()), 0);
        QCOMPARE(notFound.count(), 1);
        QCOMPARE(notFound.at(0).at(0).toString(), file);
    }

    // Saving a named document writes it under its name, marks the window
    // saved and removes the document auto-save file, never the other one.
    void saveRemovesTheAutoSaveFileOfItsKind()
    {
        WEnvironment* environment = m_manager->createNew(true, true);
        const QString file = path(QStringLiteral("story.qpdoc"));
        m_files.setDocumentFilename(environment, file);
        m_files.windowOf(environment)->setWindowModified(true);
        WUserEventManager* events = WUserEventManager::mgr();
        for (bool use : {true, false}) {
            QFile f(events->recoveryFile(use));
            QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(events->recoveryFile(use)));
        }
        QVERIFY(events->recoveryFile(true).endsWith(QLatin1String(".recovery.qpdoc")));
        QVERIFY(events->recoveryFile(false).endsWith(QLatin1String(".recovery.qpe")));
        QSignalSpy saved(m_manager.get(), &WMainWindowManager::documentSaved);
        QVERIFY(events->saveDocument());
        QCOMPARE(m_files.record(environment).log.last(), "saveDocument " + file);
        QVERIFY(!m_manager->unsavedWindows());
        QCOMPARE(saved.count(), 1);
        QVERIFY(!QFile::exists(events->recoveryFile(true)));
        QVERIFY(QFile::exists(events->recoveryFile(false)));
    }

    void failedSaveKeepsTheAutoSaveFile()
    {
        WEnvironment* environment = m_manager->createNew(true, true);
        m_files.setDocumentFilename(environment, path(QStringLiteral("story.qpdoc")));
        m_files.windowOf(environment)->setWindowModified(true);
        m_files.saveSucceeds = false;
        WUserEventManager* events = WUserEventManager::mgr();
        QFile f(events->recoveryFile(true));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        {
            const WModalAnswer<QMessageBox> dismiss([](QMessageBox& box) { box.reject(); });
            QVERIFY(!events->saveDocument());
        }
        QVERIFY(m_manager->unsavedWindows());
        QVERIFY(QFile::exists(events->recoveryFile(true)));
    }

    // The interval comes in seconds; switching off removes the timer and
    // switching on again makes a new one.
    void autoSaveTimerFollowsTheSettings()
    {
        WUserEventManager* events = WUserEventManager::mgr();
        emit events->settings().autoSaveChanged(true, 300);
        QVERIFY(events->autoSaveTimer());
        QCOMPARE(events->autoSaveTimer()->interval(), 300000);
        QVERIFY(events->autoSaveTimer()->isActive());
        emit events->settings().autoSaveChanged(true, 60);
        QCOMPARE(events->autoSaveTimer()->interval(), 60000);
        emit events->settings().autoSaveChanged(false, 60);
        QVERIFY(!events->autoSaveTimer());
        emit events->settings().autoSaveChanged(true, 30);
        QVERIFY(events->autoSaveTimer());
        QCOMPARE(events->autoSaveTimer()->interval(), 30000);
        emit events->settings().autoSaveChanged(false, 0);
    }

    // Only a modified window is written, to the recovery file of the mode,
    // and never twice at once.
    void autoSaveWritesModifiedWindowsOnly()
    {
        WUserEventManager* events = WUserEventManager::mgr();
        WEnvironment* environment = m_manager->createNew(true, true);
        events->doAutoSave();
        QVERIFY(m_files.backgroundSaves.isEmpty());

        m_files.windowOf(environment)->setWindowModified(true);
        events->doAutoSave();
        events->doAutoSave();
        QCOMPARE(m_files.backgroundSaves, QStringList({events->recoveryFile(true) + " use"}));
        QTRY_VERIFY(!events->autoSaveRunning());

        PellixGuiApp::app().setApplicationMode(PellixGuiApp::DesignMode);
        events->doAutoSave();
        QCOMPARE(m_files.backgroundSaves.last(), events->recoveryFile(false) + " design");
        QTRY_VERIFY(!events->autoSaveRunning());
    }

    // Every window with unsaved work has a recovery file of its own,
    // numbered in window order; an unchanged window has none, and a file
    // this run wrote for a window that has no unsaved work any more goes.
    void autoSaveWritesEveryUnsavedWindow()
    {
        WUserEventManager* events = WUserEventManager::mgr();
        QList<WEnvironment*> windows;
        for (int i = 0; i < 4; ++i)
            windows << m_manager->createNew(true, true);
        for (int i : {0, 1, 3})
            m_files.windowOf(windows.at(i))->setWindowModified(true);
        events->doAutoSave();
        QTRY_COMPARE(m_files.backgroundSaves.size(), 3);
        QTRY_VERIFY(!events->autoSaveRunning());
        QVERIFY(QFile::exists(events->recoveryFile(true, 3)));

        m_files.backgroundSaves.clear();
        m_files.windowOf(windows.at(1))->setWindowModified(false);
        events->doAutoSave();
        QTRY_COMPARE(m_files.backgroundSaves.size(), 2);
        QTRY_VERIFY(!events->autoSaveRunning());
        QCOMPARE(m_files.backgroundSaves,
                 QStringList({events->recoveryFile(true, 1) + " use", events->recoveryFile(true, 2) + " use"}));
        QVERIFY(!QFile::exists(events->recoveryFile(true, 3)));
        for (int n : {1, 2})
            QFile::remove(events->recoveryFile(true, n));
    }

    // The work the last run left when it ended without closing stays
    // through this run's auto-saves until it is recovered: a round that
    // comes while the recovery question waits (or before it is asked)
    // removed it, and the recovery then found nothing.
    void theLastRunsWorkWaitsForItsRecovery()
    {
        WUserEventManager* events = WUserEventManager::mgr();
        // This run's own files (of the tests before) are gone.
        events->doAutoSave();
        QTRY_VERIFY(!events->autoSaveRunning());
        QStringList files;
        for (int n = 1; n <= 3; ++n) {
            files << events->recoveryFile(true, n);
            QFile f(files.last());
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        m_manager->createNew(true, true);
        events->doAutoSave();
        QTRY_VERIFY(!events->autoSaveRunning());
        QVERIFY(m_files.backgroundSaves.isEmpty());
        QCOMPARE(events->recoveryFiles(true), files);

        bool recovered = false;
        {
            const WModalAnswer<QMessageBox> agree([](QMessageBox& box) {
                for (QAbstractButton* b : box.buttons())
                    if (box.buttonRole(b) == QMessageBox::YesRole)
                        b->click();
            });
            recovered = events->doFileRecovery();
        }
        QVERIFY(recovered);
        QCOMPARE(int(area()->subWindowList().size()), 3);
        // Taken over by this run: the next round writes each recovered
        // window again and keeps no other file.
        events->doAutoSave();
        QTRY_COMPARE(m_files.backgroundSaves.size(), 3);
        QTRY_VERIFY(!events->autoSaveRunning());
        QCOMPARE(events->recoveryFiles(true), files);
        for (const QString& file : files)
            QFile::remove(file);
    }

    // Each document keeps its own zoom. The window brought to the front
    // makes its document's zoom the current one (the zoom actions' marks
    // follow it), and a zoom step changes only the document in front.
    void zoomFollowsTheWindowInFront()
    {
        WUserEventManager* events = WUserEventManager::mgr();
        WEnvironment* first = m_manager->createNew(true, true);
        WEnvironment* second = m_manager->createNew(true, true);
        WDesktopWidget* firstPage = m_files.documentWidget(first);
        WDesktopWidget* secondPage = m_files.documentWidget(second);
        QVERIFY(firstPage && secondPage);
        firstPage->zoomTo(150);
        secondPage->zoomTo(-1);
        QSignalSpy announced(events, &WUserEventManager::zoomChanged);

        area()->setActiveSubWindow(m_files.windowOf(first));
        QTRY_COMPARE(events->settings().zoomLevel(), 150);
        QCOMPARE(announced.constLast().at(0).toInt(), 150);
        area()->setActiveSubWindow(m_files.windowOf(second));
        QTRY_COMPARE(events->settings().zoomLevel(), -1);
        QCOMPARE(announced.constLast().at(0).toInt(), -1);

        events->zoomIn();
        QCOMPARE(secondPage->desktop()->zoomMode(), 50);
        QCOMPARE(firstPage->desktop()->zoomMode(), 150);
        area()->setActiveSubWindow(m_files.windowOf(first));
        QTRY_COMPARE(events->settings().zoomLevel(), 150);
        events->zoomOut();
        QCOMPARE(firstPage->desktop()->zoomMode(), 100);
        QCOMPARE(secondPage->desktop()->zoomMode(), 50);
    }

    // After a crash every recovery file comes back in a window of its own
    // (the untouched first window takes the first), each marked unsaved.
    void recoveryOpensEveryFileMarkedUnsaved()
    {
        WUserEventManager* events = WUserEventManager::mgr();
        QStringList files;
        for (int n = 1; n <= 3; ++n) {
            files << events->recoveryFile(true, n);
            QFile f(files.last());
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QCOMPARE(events->recoveryFiles(true), files);
        m_manager->createNew(true, true);
        bool recovered = false;
        {
            const WModalAnswer<QMessageBox> agree([](QMessageBox& box) {
                for (QAbstractButton* b : box.buttons())
                    if (box.buttonRole(b) == QMessageBox::YesRole)
                        b->click();
            });
            recovered = events->doFileRecovery();
        }
        QVERIFY(recovered);
        const QList<QMdiSubWindow*> windows = area()->subWindowList();
        QCOMPARE(int(windows.size()), 3);
        QStringList loaded;
        for (QMdiSubWindow* window : windows) {
            QVERIFY2(window->isWindowModified(), qPrintable(window->windowTitle()));
            WEnvironment* environment = m_files.environmentOf(window);
            for (const QString& line : m_files.record(environment).log)
                if (line.startsWith(QLatin1String("loadDocument ")))
                    loaded << line.mid(13);
        }
        QStringList expected = files;
        std::sort(loaded.begin(), loaded.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(loaded, expected);
        for (const QString& file : files)
            QFile::remove(file);
    }

    // A file that is there but cannot be read says so (not that it cannot
    // be found), and the untouched window it would have gone into stays.
    void aFileThatIsNoDocumentSaysSoAndChangesNothing()
    {
        WEnvironment* untouched = m_manager->createNew(true, true);
        const QString file = path(QStringLiteral("picture.qpdoc"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("\x89PNG\r\n");
        f.close();
        m_files.loadSucceeds = false;
        QString shown;
        {
            const WModalAnswer<QMessageBox> read([&shown](QMessageBox& box) {
                shown = box.text();
                box.accept();
            });
            QVERIFY(!m_manager->loadDocument(file));
        }
        QVERIFY2(shown.contains(QLatin1String("cannot be opened")), qPrintable(shown));
        QVERIFY2(shown.contains(QLatin1String("picture.qpdoc")), qPrintable(shown));
        QVERIFY2(!shown.contains(QLatin1String("cannot find")), qPrintable(shown));
        QCOMPARE(int(area()->subWindowList().size()), 1);
        QCOMPARE(m_files.environmentOf(area()->subWindowList().constFirst()), untouched);
        QVERIFY(!area()->subWindowList().constFirst()->isWindowModified());
    }

    // No recovery file, or no window to recover into: no question.
    void recoveryAsksOnlyWithAFileAndAWindow()
    {
        WUserEventManager* events = WUserEventManager::mgr();
        QVERIFY(!events->doFileRecovery());
        QFile f(events->recoveryFile(true));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(!events->doFileRecovery());
        QVERIFY(QFile::exists(events->recoveryFile(true)));

        // Declined: the file goes.
        m_manager->createNew(true, true);
        const WModalAnswer<QMessageBox> decline([](QMessageBox& box) { box.defaultButton()->click(); });
        QVERIFY(!events->doFileRecovery());
        QVERIFY(!QFile::exists(events->recoveryFile(true)));
    }

    // Switch access follows the window in front: while it is on, the
    // environment made current (another window activated, one just loaded)
    // takes it up again, so scanning begins in its grids; while it is off it
    // stays off, except that once a customised interface has started it in
    // use mode, an environment that finishes loading turns it on. The
    // started mark is never taken back: its rows come last.
    void switchAccessFollowsTheWindowInFront_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<bool>("started");
        QTest::addColumn<bool>("designMode");
        QTest::addColumn<bool>("load"); // else another window is activated
        QTest::addColumn<bool>("expected");
        QTest::newRow("on, another window in front") << true << false << false << false << true;
        QTest::newRow("on, an environment loaded") << true << false << false << true << true;
        QTest::newRow("off, another window in front") << false << false << false << false << false;
        QTest::newRow("off, an environment loaded") << false << false << false << true << false;
        QTest::newRow("started, an environment loaded") << false << true << false << true << true;
        QTest::newRow("started, another window in front") << false << true << false << false << false;
        QTest::newRow("started, loaded for design") << false << true << true << true << false;
    }
    void switchAccessFollowsTheWindowInFront()
    {
        QFETCH(bool, on);
        QFETCH(bool, started);
        QFETCH(bool, designMode);
        QFETCH(bool, load);
        QFETCH(bool, expected);
        WAccessibilityManager* access = WAccessibilityManager::mgr();
        QVERIFY(access);
        QObject* store = access->currentStore();
        // No store of an environment: the mode alone is looked at.
        access->setCurrentStore(nullptr);
        const auto restore = qScopeGuard([access, store] {
            access->setAccessibilityMode(WAccessibilityManager::MouseUser);
            access->setCurrentStore(store);
        });
        if (started && !WUserEventManager::mgr()->switchAccess())
            WUserEventManager::mgr()->setAndStartUpSwitchSettings(WSwitchDetails{});
        QCOMPARE(WUserEventManager::mgr()->switchAccess(), started);
        WEnvironment* first = m_manager->createNew(false, true);
        WEnvironment* second = m_manager->createNew(false, true);
        QVERIFY(first && second);
        area()->setActiveSubWindow(m_files.windowOf(first));
        PellixGuiApp::app().setApplicationMode(designMode ? PellixGuiApp::DesignMode : PellixGuiApp::UseMode);
        access->setAccessibilityMode(on ? WAccessibilityManager::SwitchUser : WAccessibilityManager::MouseUser);
        QSignalSpy applied(access, qOverload<WAccessibilityManager::AccessibilityMode>(
                                       &WAccessibilityManager::accessibilityModeChanged));
        if (load)
            QVERIFY(m_manager->loadEnvironment(path("day.qpe")));
        else
            area()->setActiveSubWindow(m_files.windowOf(second));
        const auto wanted = expected ? WAccessibilityManager::SwitchUser : WAccessibilityManager::MouseUser;
        // The mode is applied again, not only left as it was.
        QTRY_VERIFY(!applied.isEmpty() && applied.last().at(0).value<WAccessibilityManager::AccessibilityMode>() == wanted);
        QCOMPARE(access->switchUserMode(), expected);
    }
};

PARLANCE_TEST(tst_WMainWindowManagerFiles)
#include "tst_WMainWindowManagerFiles.moc"
