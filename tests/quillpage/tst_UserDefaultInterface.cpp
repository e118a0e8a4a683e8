/*
 * Starts the main window twice for each case and compares the names on its "Main" tool bar between
 * the two starts. The first test edits the bar through the configurator and saves it as the
 * default, so the second start must show the edited bar. The second test writes a damaged default
 * file, or none, so the second start must show the same bar as the first. Both go through
 * startWindow, which picks up whatever file then lies in the case's temporary folder, and each
 * first window is destroyed before the next is made.
 */
#include "WTestRegistry.h"

#include "PellixGuiApp.h"
#include "QtFullToolBarManager.h"
#include "QtToolBarManager.h"
#include "Quillpage.h"
#include "WConfigureInterfaceDialog.h"
#include "WInterfaceManager.h"
#include "WToolBarManager.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <memory>

namespace {
// The main window in the interface mode type the launcher chose.
class OwnInterfaceQuillpage : public Quillpage
{
public:
    // The mode type is a member of the base class, so it can only be assigned here in the body,
    // once the base is built. It is in place before startWindow calls runQuillpage.
    explicit OwnInterfaceQuillpage(int modeType) : Quillpage(nullptr, false) { m_interfaceModeType = modeType; }
};

// Gives the first bar with this title that holds at least one action, or null when there is none.
// The window keeps ownership, so the pointer is good only while the window lives.
QToolBar* toolBarTitled(const QMainWindow& window, const QString& title)
{
    for (QToolBar* bar : window.findChildren<QToolBar*>())
        if (bar->windowTitle() == title && !bar->actions().isEmpty())
            return bar;
    return nullptr;
}

// Separators are written as "|", so two bars differ when a separator moves even if the buttons
// stay the same. An action without an object name still adds an empty entry, which keeps the count
// right.
QStringList buttonNames(const QToolBar& bar)
{
    QStringList names;
    for (QAction* action : bar.actions())
        names << (action->isSeparator() ? QStringLiteral("|") : action->objectName());
    return names;
}

// The environment interface is the one type that starts in design mode; other values start in use
// mode.
PellixGuiApp::ApplicationMode modeOf(int modeType)
{
    return modeType == WInterfaceManager::UserEnvironmentInterface ? PellixGuiApp::DesignMode
                                                                   : PellixGuiApp::UseMode;
}

// Starts a window as the launcher does for the user's own interface: the
// saved default of the mode type is handed over as that mode's file when
// it exists, the program's own file otherwise.
std::unique_ptr<OwnInterfaceQuillpage> startWindow(int modeType, const QString& userFolder)
{
    // The folder is given before the window is built and run. The slash is added here because
    // callers pass the folder without one, and the manager is skipped when none exists.
    if (WInterfaceManager* interfaces = WInterfaceManager::mgr())
        interfaces->setUserInterfaceDir(userFolder + QLatin1Char('/'));
    auto window = std::make_unique<OwnInterfaceQuillpage>(modeType);
    const QString name = WConfigureInterfaceDialog::defaultInterfaceFileName(modeType);
    const QString own = userFolder + QLatin1Char('/') + name;
    // Looked up afresh at each call, which is how a second start notices a file written after the
    // first.
    const bool saved = QFile::exists(own);
    const bool environment = modeType == WInterfaceManager::UserEnvironmentInterface;
    // At most one of the two paths names the user's file. With a saved environment default, env is
    // that file and doc is the name that does not exist; with nothing saved, both are.
    const QString doc = !environment && saved ? own : QStringLiteral("no-such-file.wi");
    const QString env = environment && saved ? own : QStringLiteral("no-such-file.wi");
    // The designer's start-up question is answered by closing it.
    QTimer closer;
    // A modal dialog blocks runQuillpage in its own event loop, where this timer still fires. It
    // repeats, so several dialogs in a row are closed too. It is a local object, so it ends with
    // this function and does not touch dialogs the test opens later.
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    closer.start(20);
    window->runQuillpage(modeOf(modeType), doc, env, nullptr);
    return window;
}
} // namespace

// The tool bars the user saved as their default, through the configurator,
// are the ones the next start of the word processor shows, for the user's
// document and environment interfaces alike.
class tst_UserDefaultInterface : public QObject
{
    Q_OBJECT
private slots:
    void cleanupTestCase()
    {
        // The environment rows ask for design mode, and the application object outlives this
        // class, so use mode is set again for the tests that follow.
        PellixGuiApp::app().setApplicationMode(PellixGuiApp::UseMode);
    }

    void userDefaultInterfaceReadAtSetUp_data()
    {
        QTest::addColumn<int>("modeType");
        QTest::newRow("document interface") << int(WInterfaceManager::UserDocumentInterface);
        QTest::newRow("environment interface") << int(WInterfaceManager::UserEnvironmentInterface);
    }
    void userDefaultInterfaceReadAtSetUp()
    {
        QFETCH(int, modeType);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // The test does not create this subfolder itself; the existence check after saving shows
        // that the file got there.
        const QString userFolder = folder.path() + QStringLiteral("/interface");

        QStringList before;
        QStringList changed;
        {
            std::unique_ptr<OwnInterfaceQuillpage> first = startWindow(modeType, userFolder);
            QToolBar* main = toolBarTitled(*first, QStringLiteral("Main"));
            QVERIFY(main);
            before = buttonNames(*main);
            // Four entries or more, separators included, so that taking two away leaves a bar that
            // is not empty. toolBarTitled would pass over an empty one.
            QVERIFY(before.size() > 3);

            WToolBarManager* toolBars = WToolBarManager::mgr();
            QVERIFY(toolBars);
            // The dialog is asked for after the configurator has been shown, and its folder is set
            // before the save, so the file lands where the second start looks.
            QVERIFY(toolBars->showConfigurator(first.get()));
            WConfigureInterfaceDialog* dialog = WConfigureInterfaceDialog::dialogOf(*toolBars);
            QVERIFY(dialog);
            dialog->setUserInterfaceFolder(userFolder);
            // The user takes the first two buttons off "Main".
            QtFullToolBarManager* model = WConfigureInterfaceDialog::toolBarModelOf(*toolBars)->fullManager();
            // The list is a copy; the bar changes only when it is handed back through
            // setToolBarActions.
            QList<QAction*> kept = model->toolBarActions(main);
            kept.erase(kept.begin(), kept.begin() + 2);
            model->setToolBarActions(main, kept);
            changed = buttonNames(*main);
            // Without a real change here, the last comparison would also pass on built-in bars
            // that ignored the saved file.
            QVERIFY(changed != before);
            dialog->saveAsDefaultClicked();
            dialog->okClicked();
            QVERIFY(QFile::exists(userFolder + QLatin1Char('/')
                                  + WConfigureInterfaceDialog::defaultInterfaceFileName(modeType)));
            first->hide();
        }

        std::unique_ptr<OwnInterfaceQuillpage> next = startWindow(modeType, userFolder);
        QToolBar* main = toolBarTitled(*next, QStringLiteral("Main"));
        QVERIFY(main);
        // Joined into one string, so that a mismatch prints both bars whole instead of the first
        // differing entry.
        QCOMPARE(buttonNames(*main).join(QLatin1Char(',')), changed.join(QLatin1Char(',')));
        next->hide();
    }

    // A default that is missing, or that cannot be read, leaves the
    // built-in tool bars whole.
    void builtInToolBarsWithoutAReadableDefault_data()
    {
        QTest::addColumn<int>("modeType");
        QTest::addColumn<QByteArray>("content");
        // Empty content stands for no file at all: the test writes one only when there is
        // something to write.
        QTest::newRow("document, missing") << int(WInterfaceManager::UserDocumentInterface) << QByteArray();
        // The three files fail in different ways: this one breaks off inside a tag, the next is
        // well formed with another root element, and the last has the right root but no tool bars
        // in it.
        QTest::newRow("document, cut short") << int(WInterfaceManager::UserDocumentInterface)
                                             << QByteArray("<interface><toolBars><toolBar name=\"Main\"");
        QTest::newRow("environment, not an interface") << int(WInterfaceManager::UserEnvironmentInterface)
                                                       << QByteArray("<other><toolBars/></other>");
        QTest::newRow("environment, no tool bars") << int(WInterfaceManager::UserEnvironmentInterface)
                                                   << QByteArray("<interface/>");
    }
    void builtInToolBarsWithoutAReadableDefault()
    {
        QFETCH(int, modeType);
        QFETCH(QByteArray, content);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString userFolder = folder.path() + QStringLiteral("/interface");
        QStringList builtIn;
        {
            // The folder is still empty, so this start gives the bar to compare with.
            std::unique_ptr<OwnInterfaceQuillpage> plain = startWindow(modeType, userFolder);
            QToolBar* main = toolBarTitled(*plain, QStringLiteral("Main"));
            QVERIFY(main);
            builtIn = buttonNames(*main);
            plain->hide();
        }
        // The file object closes at the end of this block, which puts the content on disk before
        // the second start reads it.
        if (!content.isEmpty()) {
            QVERIFY(QDir().mkpath(userFolder));
            QFile file(userFolder + QLatin1Char('/') + WConfigureInterfaceDialog::defaultInterfaceFileName(modeType));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        std::unique_ptr<OwnInterfaceQuillpage> next = startWindow(modeType, userFolder);
        QToolBar* main = toolBarTitled(*next, QStringLiteral("Main"));
        QVERIFY(main);
        QCOMPARE(buttonNames(*main), builtIn);
        next->hide();
    }
};

PARLANCE_TEST(tst_UserDefaultInterface)
#include "tst_UserDefaultInterface.moc"
