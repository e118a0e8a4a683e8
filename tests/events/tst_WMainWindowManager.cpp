/*
 * Runs main window managers against the application's real settings and folders, and checks what
 * they set up, remember, restore and clean away. The managers live only as long as a test, but the
 * settings outlast them, so a test that depends on a stored value first writes, blanks or removes
 * it. Reads and writes go to the key chosen last with setKey(), which is therefore called again
 * before values are looked at. Functions ending in _data supply the rows for the test of the same
 * name.
 */
#include "WTestRegistry.h"

#include "PellixGuiApp.h"
#include "WDirectoryProvider.h"
#include "WMainWindow.h"
#include "WMainWindowManager.h"
#include "WMdiArea.h"
#include "WSettingsAndDefaults.h"
#include "WUserEventManager.h"
#include "WXmlSettings.h"

#include <QCloseEvent>
#include <QDir>
#include <QScreen>
#include <QMainWindow>
#include <QMdiArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Makes validateGeometry() public, so that a test can call it on plain rectangles without a
// manager or a window.
class GeometryCheck : public WMainWindowManager
{
public:
    using WMainWindowManager::validateGeometry;
};

// A main window that can be told to refuse its close, as one with unsaved work might.
class TestMainWindow : public WMainWindow
{
public:
    bool refuseClose = false;
    void showAboutBox() override {}

protected:
    // An ignored event makes close() return false. The base class does not see a refused close at
    // all, so nothing it does on closing can happen then.
    void closeEvent(QCloseEvent* event) override
    {
        if (refuseClose)
            event->ignore();
        else
            WMainWindow::closeEvent(event);
    }
};
}

// A main window manager of its own per test, over the application's
// settings and well-known folders.
class tst_WMainWindowManager : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void constructionSetsUpTheWindow();
    void lastUsedFoldersAreReadWhenTheyExist_data();
    void lastUsedFoldersAreReadWhenTheyExist();
    void rememberedFolders_data();
    void rememberedFolders();
    void editModeNeedsAnEnvironment();
    void lastWindowGoneAppliesTheProgramLanguage();
    void storedGeometryIsBroughtOntoTheScreen_data();
    void storedGeometryIsBroughtOntoTheScreen();
    void geometryKeptFromOneRunToTheNext();
    void closingTheMainWindow_data();
    void closingTheMainWindow();

private:
    static QString documents() { return PellixGuiApp::app().directoryProvider()->path(WDir::UserDocuments); }
    static QString environments() { return PellixGuiApp::app().directoryProvider()->path(WDir::Environments); }
    // Leaves the shared settings object at "/user"; whoever needs another key afterwards has to
    // set it again.
    static void writeUser(const QString& key, const QString& value)
    {
        WXmlSettings& settings = PellixGuiApp::app().settings();
        settings.setKey(QStringLiteral("/user"));
        settings.writeLocalValue(key, value);
    }
};

// Blanks both remembered folders, since a value left by one test would otherwise decide the
// default folder in the next. The check for the application comes first because everything after
// it goes through app().
void tst_WMainWindowManager::init()
{
    if (!PellixGuiApp::exists())
        QSKIP("Needs the GUI application object.");
    writeUser(QStringLiteral("lastUsedDocDir"), QString());
    writeUser(QStringLiteral("lastUsedEnvDir"), QString());
    QDir().mkpath(documents());
    QDir().mkpath(environments());
}

void tst_WMainWindowManager::constructionSetsUpTheWindow()
{
    // Declared before the manager, so that the manager, which keeps a pointer to the window, is
    // destroyed first.
    QMainWindow window;
    WMainWindowManager manager(&window, nullptr);
    QCOMPARE(manager.mainWindow(), &window);
    QCOMPARE(window.windowTitle(), QCoreApplication::applicationName());
    QVERIFY(manager.mdiArea());
    QCOMPARE(window.centralWidget(), static_cast<QWidget*>(manager.mdiArea()));
    QCOMPARE(manager.editMode(), WMainWindowManager::NoEdit);
    QVERIFY(!manager.isLoading());
    QCOMPARE(manager.getNextWindowNumber(), 1);
    QCOMPARE(manager.getNextWindowNumber(), 2);

    // A new area replaces the old one, which goes.
    QPointer<QMdiArea> old = manager.mdiArea();
    auto* area = new QMdiArea;
    manager.setMdiArea(area);
    // No event loop runs in between, so the old area has to be deleted within setMdiArea() itself.
    QVERIFY(old.isNull());
    QCOMPARE(window.centralWidget(), static_cast<QWidget*>(area));
}

void tst_WMainWindowManager::lastUsedFoldersAreReadWhenTheyExist_data()
{
    QTest::addColumn<bool>("exists");
    QTest::newRow("existing folders") << true;
    QTest::newRow("folders gone") << false;
}

void tst_WMainWindowManager::lastUsedFoldersAreReadWhenTheyExist()
{
    QFETCH(bool, exists);
    QTemporaryDir dir;
    // The closing slash matters: the folder is expected back exactly as it was stored, and the
    // comparison is one of plain text.
    const QString docs = dir.path() + QStringLiteral("/docs/");
    const QString envs = dir.path() + QStringLiteral("/envs/");
    if (exists) {
        QDir().mkpath(docs);
        QDir().mkpath(envs);
    }
    writeUser(QStringLiteral("lastUsedDocDir"), docs);
    writeUser(QStringLiteral("lastUsedEnvDir"), envs);
    WMainWindowManager manager(nullptr, nullptr);
    QCOMPARE(manager.filesDirectory(WMainWindowManager::DocumentFiles), exists ? docs : documents());
    // Without one, environments go into the user's own documents, not into
    // the folder every user shares.
    QCOMPARE(manager.filesDirectory(WMainWindowManager::EnvironmentFiles), exists ? envs : documents());
    QCOMPARE(manager.filesDirectory(WMainWindowManager::EnvironmentTemplateFiles),
             PellixGuiApp::app().directoryProvider()->path(WDir::EnvironmentTemplates));
    // 3 is none of the modes 1, 2 and 4 used in the rows further down. It gives an empty path, not
    // a default folder.
    QVERIFY(manager.filesDirectory(WMainWindowManager::FileMode(3)).isEmpty());
}

void tst_WMainWindowManager::rememberedFolders_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("file");       // "D:" is the documents folder, "E:" the shared environments
                                             // folder, "T:" a folder elsewhere
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("remembered"); // empty: nothing written; the next dialog's folder
    QTest::newRow("document in a subfolder") << 1 << "D:/school/a.doc" << true << "D:/school/";
    QTest::newRow("document in the folder") << 1 << "D:/a.doc" << true << "D:/";
    QTest::newRow("document outside") << 1 << "T:/elsewhere/a.doc" << true << "T:/elsewhere/";
    QTest::newRow("environment in a subfolder") << 2 << "E:/class/b.e" << true << "E:/class/";
    QTest::newRow("environment outside") << 2 << "T:/elsewhere/b.e" << true << "T:/elsewhere/";
    QTest::newRow("environment in the documents") << 2 << "D:/class/b.e" << true << "D:/class/";
    // The folder is the reason for the refusal: in the same mode, a file in "E:/class" is
    // accepted.
    QTest::newRow("environment template") << 2 << "E:/My Templates/t.e" << false << "";
    // Here the mode is the reason: the same file is accepted in mode 2.
    QTest::newRow("templates mode") << 4 << "E:/class/b.e" << false << "";
}

void tst_WMainWindowManager::rememberedFolders()
{
    QFETCH(int, mode);
    QFETCH(QString, file);
    QFETCH(bool, result);
    QFETCH(QString, remembered);
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    // Cuts the closing slash before putting the folder in. With documents in "/u/docs/",
    // "D:/school/" becomes "/u/docs/school/"; a doubled slash would fail the text comparison.
    // Empty text stays empty, which stands for nothing remembered.
    auto expand = [&elsewhere](QString text) {
        QString docs = documents();
        QString envs = environments();
        if (docs.endsWith(QLatin1Char('/')))
            docs.chop(1);
        if (envs.endsWith(QLatin1Char('/')))
            envs.chop(1);
        if (text == QLatin1String("D:"))
            return documents();
        if (text == QLatin1String("E:"))
            return environments();
        return text.replace(QLatin1String("D:"), docs)
            .replace(QLatin1String("E:"), envs)
            .replace(QLatin1String("T:"), elsewhere.path());
    };
    file = expand(file);
    remembered = expand(remembered);
    // The file itself is never made, only its folder, because a remembered folder that does not
    // exist gives way to the default one.
    QDir().mkpath(QFileInfo(file).path());

    WMainWindowManager manager(nullptr, nullptr);
    QCOMPARE(manager.setFilesDirectory(file, WMainWindowManager::FileMode(mode)), result);
    WXmlSettings& settings = PellixGuiApp::app().settings();
    settings.setKey(QStringLiteral("/user"));
    const QString key = mode == 1 ? QStringLiteral("lastUsedDocDir") : QStringLiteral("lastUsedEnvDir");
    // init() blanked both values, so an empty one shows that a refused folder was not written.
    QCOMPARE(settings.readValue(key), remembered);
    if (!remembered.isEmpty())
        QCOMPARE(manager.filesDirectory(WMainWindowManager::FileMode(mode)), remembered);
}

void tst_WMainWindowManager::editModeNeedsAnEnvironment()
{
    QMainWindow window;
    WMainWindowManager manager(&window, nullptr);
    // Counting the signals also catches a mode that is switched on and straight off again, which
    // the final mode alone would hide.
    QSignalSpy changed(&manager, &WMainWindowManager::editModeChanged);
    QVERIFY(!manager.currentEnvironment());
    manager.setAddStageMode();
    manager.setEditMode(WMainWindowManager::ResizeStage);
    QCOMPARE(manager.editMode(), WMainWindowManager::NoEdit);
    QCOMPARE(changed.count(), 0);
}

void tst_WMainWindowManager::lastWindowGoneAppliesTheProgramLanguage()
{
    QMainWindow window;
    WMainWindowManager manager(&window, nullptr);
    auto* area = qobject_cast<WMdiArea*>(manager.mdiArea());
    QVERIFY(area);
    WSettingsAndDefaults& defaults = WUserEventManager::mgr()->settings();
    QSignalSpy language(&defaults, &WSettingsAndDefaults::languageChanged);
    QSignalSpy activated(&manager, &WMainWindowManager::environmentActivated);
    QMdiSubWindow* sub = area->addSubWindow(new QWidget);
    // Called by hand, since the window is never shown here. An activation with a window present
    // must leave the language alone.
    area->slotSubWindowActivated(sub);
    QCOMPARE(language.count(), 0);
    QCOMPARE(activated.count(), 1);
    // Closing the last window leaves the area with none.
    delete sub;
    // Waits because the signal may come only after the event loop has run. The area is then
    // without a window, which counts as a second activation.
    QTRY_COMPARE(language.count(), 1);
    QCOMPARE(language.at(0).at(0).toInt(), int(defaults.language()));
    QCOMPARE(activated.count(), 2);
}

void tst_WMainWindowManager::storedGeometryIsBroughtOntoTheScreen_data()
{
    // The rows are worked out from the screen at hand, so that they hold on any machine. On a
    // screen of 1920 by 1080 the fallback is at (96, 54) and measures 1536 by 864.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect fallback(screen.width() / 20, screen.height() / 20, int(screen.width() * 0.8),
                         int(screen.height() * 0.8));
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QRect>("expected");
    QTest::addColumn<bool>("maximised");
    QTest::newRow("on the screen") << QRect(10, 20, 300, 200) << QRect(10, 20, 300, 200) << false;
    // A negative position is mirrored, not set to zero: -20 becomes 20, and the size stays.
    QTest::newRow("off the left edge") << QRect(-20, 10, 300, 200) << QRect(20, 10, 300, 200) << false;
    QTest::newRow("off the top edge") << QRect(10, -15, 300, 200) << QRect(10, 15, 300, 200) << false;
    // The position stays and the width is cut to what still fits: 100 of the 300 pixels.
    QTest::newRow("past the right edge")
        << QRect(screen.width() - 100, 0, 300, 200) << QRect(screen.width() - 100, 0, 100, 200) << false;
    // A rectangle equal to the screen is kept as it is, but reported as maximised.
    QTest::newRow("the whole screen") << screen << screen << true;
    QTest::newRow("nothing stored") << QRect(0, 0, 0, 0) << fallback << false;
    // Cutting would leave a width of -50 here, so the fallback is used instead.
    QTest::newRow("off the screen") << QRect(screen.width() + 50, 0, 300, 200) << fallback << false;
}

void tst_WMainWindowManager::storedGeometryIsBroughtOntoTheScreen()
{
    QFETCH(QRect, stored);
    QFETCH(QRect, expected);
    QFETCH(bool, maximised);
    bool isMaximised = false;
    // Changes both arguments in place, so "stored" holds the corrected rectangle afterwards.
    GeometryCheck::validateGeometry(stored, isMaximised);
    QCOMPARE(stored, expected);
    QCOMPARE(isMaximised, maximised);
}

void tst_WMainWindowManager::geometryKeptFromOneRunToTheNext()
{
    {
        // The inner block ends the first window and its manager before the second pair is made, so
        // the place can only come back through the settings.
        TestMainWindow window;
        WMainWindowManager manager(&window, nullptr);
        window.setGeometry(40, 50, 320, 240);
        manager.saveGeometryInformation();
    }
    WXmlSettings& settings = PellixGuiApp::app().settings();
    settings.setKey(QStringLiteral("/user/programGeometry"));
    QCOMPARE(settings.readValue(QStringLiteral("maximised")), QStringLiteral("0"));
    QCOMPARE(settings.readValue(QStringLiteral("width")), QStringLiteral("320"));

    TestMainWindow window;
    WMainWindowManager manager(&window, nullptr);
    manager.loadGeometryInformation();
    QCOMPARE(window.geometry(), QRect(40, 50, 320, 240));
    QVERIFY(!(window.windowState() & Qt::WindowMaximized));
}

void tst_WMainWindowManager::closingTheMainWindow_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("closed") << false;
    QTest::newRow("close refused") << true;
}

void tst_WMainWindowManager::closingTheMainWindow()
{
    QFETCH(bool, refused);
    WXmlSettings& settings = PellixGuiApp::app().settings();
    // Earlier tests may have stored a place. Without this, the empty width expected after a
    // refused close would prove nothing.
    settings.removeLocalKey(QStringLiteral("/user/programGeometry"));
    const QString temporary = PellixGuiApp::app().directoryProvider()->path(WDir::UserTemp);
    QVERIFY(!temporary.isEmpty());
    QDir().mkpath(temporary);
    const QString leftOver = temporary + QStringLiteral("/left-over.txt");
    QFile file(leftOver);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Closed before the window is, as some platforms do not remove a file that is still open.
    file.close();

    TestMainWindow window;
    window.refuseClose = refused;
    WMainWindowManager manager(&window, nullptr);
    window.setGeometry(30, 30, 200, 150);
    window.show();
    QSignalSpy closing(&window, &WMainWindow::mainWindowClosing);
    // close() reports whether the event was accepted, so it is false exactly in the refused row.
    // The checks below then expect no signal, no stored width and the temporary file still there.
    QCOMPARE(window.close(), !refused);
    QCOMPARE(closing.count(), refused ? 0 : 1);
    // The window's place is kept on a real close only.
    settings.setKey(QStringLiteral("/user/programGeometry"));
    QCOMPARE(settings.readValue(QStringLiteral("width")), refused ? QString() : QStringLiteral("200"));
    // This test program is the only user of its temporary folder.
    QCOMPARE(QFile::exists(leftOver), refused);
    QVERIFY(!window.createPopupMenu());
}

PARLANCE_TEST(tst_WMainWindowManager)
#include "tst_WMainWindowManager.moc"
