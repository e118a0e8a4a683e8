#include "WTestRegistry.h"
#include "WModalAnswer.h"

#include "PellixGuiApp.h"
#include "WAbstractEnvironmentFiles.h"
#include "WEnvironment.h"
#include "WDocumentCmlStore.h"
#include "WEnvironmentFiles.h"
#include "WGUIListKeeper.h"
#include "WListKeeper.h"
#include "WLocalWordlistStore.h"
#include "WMainWindowManager.h"
#include "WProgramWindowFixture.h"
#include "WServiceRegistry.h"
#include "WSettingsAndDefaults.h"
#include "WConcept.h"
#include "WSubdocument.h"
#include "WUserEventManager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <memory>

// The user event manager and the window manager over the program's own
// environments and files: the wordlist store a wordlist assignment, a new
// topic wordlist or a word's own picture goes to is the one of the
// environment in the active window, and a document that cannot be saved
// where it belongs says so and keeps its text.
class tst_ProgramEnvironments : public QObject
{
    Q_OBJECT

    // The program's window and environment files, as start-up provides
    // them with the main window manager.
    WProgramWindowFixture m_fixture;
    WMainWindowManager* m_manager = nullptr;

private slots:
    void init()
    {
        if (!PellixGuiApp::exists())
            QSKIP("Needs the GUI application object.");
        // Start-up tells the keeper how to find the current environment's store.
        QVERIFY(WGUIListKeeper::environmentStoreFinder());
        if (!PellixGuiApp::app().listKeeper())
            PellixGuiApp::app().createListKeeper();
        QVERIFY(qobject_cast<WGUIListKeeper*>(WListKeeper::mgr()));
        QVERIFY(m_fixture.setUp());
        m_manager = m_fixture.manager();
    }
    void cleanup()
    {
        m_fixture.tearDown();
        m_manager = nullptr;
    }

    void storeFollowsTheActiveWindow()
    {
        WEnvironment* first = m_manager->createNew(true, true);
        WEnvironment* second = m_manager->createNew(true, true);
        QVERIFY(first && second && first != second);
        WAbstractEnvironmentFiles* files = WAbstractEnvironmentFiles::current();
        for (WEnvironment* environment : {first, second, first}) {
            m_manager->mdiArea()->setActiveSubWindow(files->windowOf(environment));
            QCOMPARE(WEnvironment::current(), environment);
            QCOMPARE(WListKeeper::mgr()->currentWordlistStore(), &environment->wordlistStore());
            // The writing document keeps its words' own pictures there.
            WSubdocument* body = WEnvironmentFiles::ensureTextBody(environment);
            QVERIFY(body);
            QCOMPARE(body->ownWordlistStore(), &environment->wordlistStore());
        }
    }

    void savingWhereNothingCanBeWrittenLosesNothing()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.filePath(QStringLiteral("locked"));
        QVERIFY(QDir().mkpath(folder));
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        QString target = folder + QStringLiteral("/note.qpdoc");
        QFile probe(folder + QStringLiteral("/probe"));
        if (probe.open(QIODevice::WriteOnly)) {
            // Permissions do not hold back this user (root): a "folder"
            // that is a plain file cannot be written into either.
            probe.close();
            QFile::remove(probe.fileName());
            QFile plain(dir.filePath(QStringLiteral("plain")));
            QVERIFY(plain.open(QIODevice::WriteOnly));
            plain.close();
            target = plain.fileName() + QStringLiteral("/note.qpdoc");
        }
        WEnvironment* environment = m_manager->createNew(true, true);
        QVERIFY(environment);
        WAbstractEnvironmentFiles* files = WAbstractEnvironmentFiles::current();
        m_manager->mdiArea()->setActiveSubWindow(files->windowOf(environment));
        WSubdocument* body = WEnvironmentFiles::ensureTextBody(environment);
        QVERIFY(body);
        body->placeCursor(0, 0);
        body->processStringInput(QStringLiteral("keep these words"));
        files->setDocumentFilename(environment, target);

        QString shown;
        // The answer belongs to this case only.
        const WModalAnswer<QMessageBox> answering([&shown](QMessageBox& box) {
            shown = box.text();
            box.accept();
        });
        QVERIFY(!WUserEventManager::mgr()->saveDocument());
        QCOMPARE(shown, QStringLiteral("The save operation was unsuccessful."));
        QVERIFY(!QFileInfo::exists(target));
        QCOMPARE(body->getAllText().trimmed(), QStringLiteral("keep these words"));
        QCOMPARE(files->documentFilename(environment), target);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        // Saved somewhere writable afterwards, the text is all there.
        const QString writable = dir.filePath(QStringLiteral("note.qpdoc"));
        files->setDocumentFilename(environment, writable);
        QVERIFY(WUserEventManager::mgr()->saveDocument());
        QVERIFY(QFileInfo(writable).size() > 0);
    }

    // A recent document opened from the menu: into a window of its own
    // from a document window; into the current environment, replacing its
    // document, from an environment window, after asking when that one has
    // unsaved changes (No leaves it as it was).
    void openingARecentDocument_data()
    {
        QTest::addColumn<bool>("fromEnvironment");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("opened");
        QTest::newRow("from a document window") << false << false << int(QMessageBox::NoButton) << true;
        QTest::newRow("into an environment") << true << false << int(QMessageBox::NoButton) << true;
        QTest::newRow("into a changed environment, yes") << true << true << int(QMessageBox::Yes) << true;
        QTest::newRow("into a changed environment, no") << true << true << int(QMessageBox::No) << false;
    }
    void openingARecentDocument()
    {
        QFETCH(bool, fromEnvironment);
        QFETCH(bool, modified);
        QFETCH(int, answer);
        QFETCH(bool, opened);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        WAbstractEnvironmentFiles* files = WAbstractEnvironmentFiles::current();
        // The recent document, written by the program.
        const QString file = dir.filePath(QStringLiteral("recent.qpdoc"));
        WEnvironment* writer = m_manager->createNew(true, true);
        QVERIFY(writer);
        WSubdocument* written = WEnvironmentFiles::ensureTextBody(writer);
        QVERIFY(written);
        written->placeCursor(0, 0);
        written->processStringInput(QStringLiteral("words kept in a file"));
        QVERIFY(m_manager->saveDocument(file, writer));
        QVERIFY(QFileInfo(file).size() > 0);

        WEnvironment* current = m_manager->createNew(!fromEnvironment, true);
        QVERIFY(current && current != writer);
        m_manager->mdiArea()->setActiveSubWindow(files->windowOf(current));
        QCOMPARE(WEnvironment::current(), current);
        WSubdocument* body = WEnvironmentFiles::ensureTextBody(current);
        QVERIFY(body);
        body->placeCursor(0, 0);
        body->processStringInput(QStringLiteral("words of the environment"));
        // A document window with words is not the untouched one a document
        // may take over.
        files->windowOf(current)->setWindowModified(modified || !fromEnvironment);
        const int windows = m_manager->mdiArea()->subWindowList().size();

        QString asked;
        // The answer belongs to this case only: a row that asks nothing
        // must not leave it to answer the next row's question.
        const WModalAnswer<QMessageBox> answering([&asked, answer](QMessageBox& box) {
            asked = box.text();
            if (QAbstractButton* button = box.button(QMessageBox::StandardButton(answer)))
                button->click();
            else
                box.reject();
        });
        const bool result = WUserEventManager::mgr()->loadRecentDocument(file);
        QCOMPARE(result, opened);
        QCOMPARE(asked.isEmpty(), !modified);

        if (fromEnvironment) {
            // The environment stays, with the file's document or its own.
            QCOMPARE(m_manager->mdiArea()->subWindowList().size(), windows);
            QCOMPARE(WEnvironmentFiles::ensureTextBody(current)->getAllText().trimmed(),
                     opened ? QStringLiteral("words kept in a file") : QStringLiteral("words of the environment"));
            QCOMPARE(files->documentFilename(current), opened ? file : QString());
            return;
        }
        // A window of its own holds the file; the current one keeps its words.
        WEnvironment* loaded = WEnvironment::current();
        QVERIFY(loaded && loaded != current && loaded != writer);
        QCOMPARE(m_manager->mdiArea()->subWindowList().size(), windows + 1);
        QCOMPARE(WEnvironmentFiles::ensureTextBody(loaded)->getAllText().trimmed(),
                 QStringLiteral("words kept in a file"));
        QCOMPARE(files->documentFilename(loaded), file);
        QCOMPARE(body->getAllText().trimmed(), QStringLiteral("words of the environment"));
    }

    // A document written under another symbol set, merged into an open
    // environment, leaves the symbol set the user works in as it was.
    // A document brought into a window (merged) keeps the symbol set the
    // user writes with. One written with another set has its words looked
    // up again in the set in use, and the user is told why with the
    // one-time help "symbolsets"; one written with the set in use is read
    // as it is, with no help.
    void mergingKeepsTheSymbolSet_data()
    {
        QTest::addColumn<bool>("otherSet");
        QTest::newRow("written with another set") << true;
        QTest::newRow("written with the set in use") << false;
    }
    void mergingKeepsTheSymbolSet()
    {
        QFETCH(bool, otherSet);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        WSettingsAndDefaults& settings = WUserEventManager::mgr()->settings();
        const WConcept::Symset working = settings.symbolSet();
        const WConcept::Symset other = working == WConcept::VOV ? WConcept::Pelpavix : WConcept::VOV;
        struct Restore {
            WSettingsAndDefaults& settings;
            WConcept::Symset set;
            ~Restore() { settings.setSymbolSet(set); }
        } restore{settings, working};

        if (otherSet)
            settings.setSymbolSet(other);
        const QString file = dir.filePath(QStringLiteral("other set.qpdoc"));
        WEnvironment* writer = m_manager->createNew(true, true);
        QVERIFY(writer);
        WSubdocument* written = WEnvironmentFiles::ensureTextBody(writer);
        QVERIFY(written);
        written->placeCursor(0, 0);
        written->processStringInput(QStringLiteral("words of another set"));
        QVERIFY(m_manager->saveDocument(file, writer));
        settings.setSymbolSet(working);

        WEnvironment* current = m_manager->createNew(false, true);
        QVERIFY(current);
        WAbstractEnvironmentFiles::current()->windowOf(current)->setWindowModified(false);
        QString help;
        const bool helped = runAnswering<QDialog>([&] { QVERIFY(m_manager->mergeDocument(*current, file)); },
                                                  [&help](QDialog& box) {
                                                      for (const QTextEdit* text : box.findChildren<QTextEdit*>())
                                                          help += text->toPlainText();
                                                      box.accept();
                                                  });
        WSubdocument* merged = WEnvironmentFiles::ensureTextBody(current);
        QCOMPARE(merged->getAllText().trimmed(), QStringLiteral("words of another set"));
        QCOMPARE(settings.symbolSet(), working);
        QCOMPARE(helped, otherSet);
        if (otherSet)
            QVERIFY2(help.contains(QStringLiteral("looked up again")), qPrintable(help));
        // Looked up again: the paragraph's text went to the symboliser.
        QCOMPARE(merged->cmlStore()->symbolisationHistory(0).size(), otherSet ? 1 : 0);
    }

    void openingARecentEnvironment_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("opened");
        QTest::newRow("an environment saved by the program") << "saved" << true;
        QTest::newRow("a file no longer there") << "missing" << false;
        QTest::newRow("a file that is no environment") << "garbage" << false;
    }
    // A recent environment opens in a window of its own with its words and
    // name; one that cannot be opened says so, is reported as not found
    // (so that the recent list can drop it) and opens no window.
    void openingARecentEnvironment()
    {
        QFETCH(QString, kind);
        QFETCH(bool, opened);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        WAbstractEnvironmentFiles* files = WAbstractEnvironmentFiles::current();
        const QString file = dir.filePath(QStringLiteral("recent.qpenv"));
        if (kind == QLatin1String("saved")) {
            WEnvironment* writer = m_fixture.openEnvironment(false);
            QVERIFY(writer);
            WSubdocument* written = WEnvironmentFiles::ensureTextBody(writer);
            QVERIFY(written);
            written->placeCursor(0, 0);
            written->processStringInput(QStringLiteral("words of a saved environment"));
            QVERIFY(m_manager->saveEnvironment(file, writer));
        } else if (kind == QLatin1String("garbage")) {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write("this is not an environment");
        }
        WEnvironment* before = WEnvironment::current();
        const int windows = m_manager->mdiArea()->subWindowList().size();

        QString told;
        const WModalAnswer<QMessageBox> answering([&told](QMessageBox& box) {
            told = box.text();
            box.reject();
        });
        QSignalSpy notFound(WUserEventManager::mgr(), &WUserEventManager::fileNotFound);
        WUserEventManager::mgr()->loadRecentEnvironment(file);

        QCOMPARE(notFound.count(), opened ? 0 : 1);
        if (!opened) {
            QCOMPARE(notFound.first().first().toString(), file);
            QVERIFY(!told.isEmpty());
            QCOMPARE(m_manager->mdiArea()->subWindowList().size(), windows);
            QCOMPARE(WEnvironment::current(), before);
            return;
        }
        QVERIFY(told.isEmpty());
        WEnvironment* loaded = WEnvironment::current();
        QVERIFY(loaded && loaded != before);
        QCOMPARE(m_manager->mdiArea()->subWindowList().size(), windows + 1);
        QCOMPARE(files->environmentFilename(loaded), file);
        QCOMPARE(WEnvironmentFiles::ensureTextBody(loaded)->getAllText().trimmed(),
                 QStringLiteral("words of a saved environment"));
    }
};

PARLANCE_TEST(tst_ProgramEnvironments)
#include "tst_ProgramEnvironments.moc"
