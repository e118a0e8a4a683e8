#include "WTestRegistry.h"
#include "WShellTestFixture.h"

#include "PellixGuiApp.h"
#include "WAbstractEnvironmentFiles.h"
#include "WCellActionTarget.h"
#include "WCommandFolders.h"
#include "WDocumentCellActionTarget.h"
#include "WEnvironment.h"
#include "WEnvironmentFiles.h"
#include "WFileBrowserCommand.h"
#include "WLoadDocumentCommand.h"
#include "WSaveDocumentAsCommand.h"
#include "WSaveDocumentCommand.h"
#include "WModalAnswer.h"
#include "WServiceRegistry.h"
#include "WSubdocument.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// The save and load cell actions on a real document through the program's
// own window manager and environment files: a document written by a cell
// into the user's documents folder reads back with its text, and a place
// outside the user's folders is asked about and, refused, costs nothing
// (nothing written, nothing opened); every run ends, none hangs.
class tst_FileCellActionsOnDocuments : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    static inline bool s_answer = false;
    static inline QStringList s_asked;
    static bool refuse(const QString&) { return false; }
    std::unique_ptr<WEnvironmentFiles> m_files;
    WTestMainWindow* m_window = nullptr;
    WMainWindowManager* m_windows = nullptr;

    QString docs() const { return m_dir->path() + QStringLiteral("/docs"); }
    static QString bodyText(WEnvironment* environment)
    {
        WSubdocument* body = environment ? WEnvironmentFiles::ensureTextBody(environment) : nullptr;
        return body ? body->getAllText().trimmed() : QString();
    }
    // Runs a file action to its end; whether it ended at once.
    static bool run(nsUserCommand::WFileBrowserCommand& command, const QString& path)
    {
        command.setFilename(path);
        QSignalSpy finished(&command, &nsUserCommand::WDrawableUserCommand::executionFinished);
        command.trigger();
        if (finished.count() == 1)
            return true;
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 5000); }();
        return false;
    }

private slots:
    void initTestCase()
    {
        // Nobody answers a question box in a test.
        WDocumentCellActionTarget::setQuestion(&refuse);
        // The program's own environment files, where this test program has
        // none of its own.
        if (!WAbstractEnvironmentFiles::current()) {
            m_files = std::make_unique<WEnvironmentFiles>();
            WServiceRegistry::provide<WAbstractEnvironmentFiles>(m_files.get());
        }
    }
    void cleanupTestCase()
    {
        WDocumentCellActionTarget::setQuestion(nullptr);
        if (m_files)
            WServiceRegistry::withdraw<WAbstractEnvironmentFiles>(m_files.get());
        m_files.reset();
    }
    void init()
    {
        if (!PellixGuiApp::exists() || !WCellActionTarget::current() || !WAbstractEnvironmentFiles::current())
            QSKIP("Needs the GUI application object with its cell-action target and environment files.");
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("docs")));
        QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("elsewhere")));
        WCommandFolders::setOverride(WDir::UserDocuments, docs());
        WCommandFolders::setOverride(WDir::Environments, m_dir->path() + QStringLiteral("/envs"));
        m_window = new WTestMainWindow;
        m_windows = new WMainWindowManager(m_window, nullptr);
        WServiceRegistry::provide<WMainWindowManager>(m_windows);
    }
    void cleanup()
    {
        if (m_windows) {
            WServiceRegistry::withdraw<WMainWindowManager>(m_windows);
            delete m_windows;
            m_windows = nullptr;
        }
        delete m_window;
        m_window = nullptr;
        WCommandFolders::clearOverrides();
        m_dir.reset();
    }

    void savedByACellLoadsBackByACell()
    {
        WEnvironment* source = m_windows->createNew(true, true);
        QVERIFY(source);
        WSubdocument* body = WEnvironmentFiles::ensureTextBody(source);
        QVERIFY(body);
        body->placeCursor(0, 0);
        body->processStringInput(QStringLiteral("a cell saved this"));
        const QString path = docs() + QStringLiteral("/note.pdoc");

        nsUserCommand::WSaveDocumentCommand save;
        QVERIFY(!run(save, path));
        QVERIFY2(QFileInfo::exists(path), qPrintable(QDir(docs()).entryList().join(QLatin1Char(' '))));

        const int before = int(m_windows->environments().size());
        nsUserCommand::WLoadDocumentCommand load;
        QVERIFY(!run(load, path));
        const QList<WEnvironment*> after = m_windows->environments();
        // The document opens (in a new window or the one it came from).
        QVERIFY(after.size() >= before);
        bool found = false;
        for (WEnvironment* environment : after)
            found = found || (environment != source && bodyText(environment) == QStringLiteral("a cell saved this"));
        if (!found)
            found = bodyText(m_windows->currentEnvironment()) == QStringLiteral("a cell saved this");
        QVERIFY(found);
    }

    // "Save document as" asks the student for a name in the save dialog
    // and saves the document there; a cancelled dialog saves nothing. The
    // action ends either way, so the cell (and a scanner) goes on.
    void saveAsAsksForAName_data()
    {
        QTest::addColumn<bool>("named");
        QTest::newRow("named") << true;
        QTest::newRow("cancelled") << false;
    }
    void saveAsAsksForAName()
    {
        QFETCH(bool, named);
        WEnvironment* source = m_windows->createNew(true, true);
        QVERIFY(source);
        WSubdocument* body = WEnvironmentFiles::ensureTextBody(source);
        QVERIFY(body);
        body->placeCursor(0, 0);
        body->processStringInput(QStringLiteral("the student names this"));
        const QString path = docs() + QStringLiteral("/my story.pdoc");
        nsUserCommand::WSaveDocumentAsCommand saveAs;
        QSignalSpy finished(&saveAs, &nsUserCommand::WDrawableUserCommand::executionFinished);
        const bool asked = runAnswering<QFileDialog>([&] { saveAs.trigger(); }, [&](QFileDialog& chooser) {
            if (!named) {
                chooser.reject();
                return;
            }
            chooseFile(chooser, path);
        });
        QVERIFY(asked);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 5000);
        QCOMPARE(QFileInfo::exists(path), named);
        if (!named)
            return;
        // The file is the document, with its text.
        WEnvironment* opened = m_windows->loadDocument(path);
        QVERIFY(opened);
        QCOMPARE(bodyText(opened), QStringLiteral("the student names this"));
    }

    // A place outside the user's folders is asked about first. Refused,
    // nothing is written or opened and the action ends at once; confirmed,
    // it goes ahead as it does inside them.
    void outsideTheUsersFoldersIsAsked_data()
    {
        QTest::addColumn<bool>("saving");
        QTest::addColumn<bool>("answer");
        QTest::newRow("save, refused") << true << false;
        QTest::newRow("load, refused") << false << false;
        QTest::newRow("save, confirmed") << true << true;
        QTest::newRow("load, confirmed") << false << true;
    }
    void outsideTheUsersFoldersIsAsked()
    {
        QFETCH(bool, saving);
        QFETCH(bool, answer);
        s_answer = answer;
        s_asked.clear();
        WDocumentCellActionTarget::setQuestion([](const QString& question) {
            s_asked << question;
            return s_answer;
        });
        auto restore = qScopeGuard([] { WDocumentCellActionTarget::setQuestion(&refuse); });
        WEnvironment* source = m_windows->createNew(true, true);
        QVERIFY(source);
        WSubdocument* body = WEnvironmentFiles::ensureTextBody(source);
        QVERIFY(body);
        body->placeCursor(0, 0);
        body->processStringInput(QStringLiteral("kept elsewhere"));
        const QString path = m_dir->path() + QStringLiteral("/elsewhere/note.pdoc");
        if (!saving) {
            // A real document there, which opens only when confirmed.
            QVERIFY(m_windows->saveDocument(path, source));
        }
        const int before = int(m_windows->environments().size());
        std::unique_ptr<nsUserCommand::WFileBrowserCommand> command;
        if (saving)
            command = std::make_unique<nsUserCommand::WSaveDocumentCommand>();
        else
            command = std::make_unique<nsUserCommand::WLoadDocumentCommand>();
        const bool atOnce = run(*command, path);
        QCOMPARE(s_asked.size(), 1);
        QVERIFY2(s_asked.first().contains(QStringLiteral("note.pdoc")), qPrintable(s_asked.first()));
        if (!answer) {
            QVERIFY(atOnce);
            QCOMPARE(QFileInfo::exists(path), !saving);
            QCOMPARE(int(m_windows->environments().size()), before);
            return;
        }
        QVERIFY(QFileInfo::exists(path));
        if (saving)
            return;
        bool found = false;
        for (WEnvironment* environment : m_windows->environments())
            found = found || (environment != source && bodyText(environment) == QStringLiteral("kept elsewhere"));
        found = found || bodyText(m_windows->currentEnvironment()) == QStringLiteral("kept elsewhere");
        QVERIFY(found);
    }
};

PARLANCE_TEST(tst_FileCellActionsOnDocuments)
#include "tst_FileCellActionsOnDocuments.moc"
