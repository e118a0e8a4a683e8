#include "PellixGuiApp.h"
#include "WTestRegistry.h"

#include "WInterfaceManager.h"
#include "WMainWindowManager.h"
#include "WServiceRegistry.h"
#include "WToolBarManager.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <memory>

// Side panels as the interface manager sees them: a widget with a
// displayed flag, setDisplayed(bool) and displayStatusChanged(bool).
class WPanelStandIn : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool displayed READ displayed WRITE setDisplayed NOTIFY displayStatusChanged)
public:
    // Starts out false, whatever the widget's own visibility is.
    bool displayed() const { return m_displayed; }
public slots:
    // Displayed is being among the dock's tabs; which tab shows is the
    // dock's business, so only taking a panel away hides it.
    void setDisplayed(bool on)
    {
        m_displayed = on;
        if (!on)
            hide();
        emit displayStatusChanged(on);
    }
signals:
    void displayStatusChanged(bool displayed);

private:
    bool m_displayed = false;
};
// An own class with its own Q_OBJECT, because saved panel state is stored under the class name.
// Without the macro, both panels would report WPanelStandIn and could not be told apart.
class WChooserStandIn : public WPanelStandIn
{
    Q_OBJECT
};
class WBrowserStandIn : public WPanelStandIn
{
    Q_OBJECT
};

// The interface files of each application mode and the user's own ones.
class tst_WInterfaceManager : public QObject
{
    Q_OBJECT

    WInterfaceManager* m_manager = nullptr;
    // The folder that was set before the tests, put back in cleanupTestCase().
    QString m_keptFolder;

private slots:
    void initTestCase()
    {
        if (!PellixGuiApp::exists())
            QSKIP("The interface manager belongs to the GUI application object.");
        m_manager = WInterfaceManager::mgr();
        QVERIFY(m_manager);
        m_keptFolder = m_manager->userInterfaceDir();
    }

    void cleanupTestCase()
    {
        // Stays null when initTestCase() skipped, as this function still runs then.
        if (m_manager)
            m_manager->setUserInterfaceDir(m_keptFolder);
    }

    void userFilesByType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("file");
        QTest::newRow("none") << int(WInterfaceManager::NoInterface) << QString();
        QTest::newRow("document") << int(WInterfaceManager::UserDocumentInterface) << QStringLiteral("docicfg.wi");
        QTest::newRow("environment") << int(WInterfaceManager::UserEnvironmentInterface)
                                     << QStringLiteral("envicfg.wi");
        // 3 is none of the manager's types and is expected to act like "none", with an empty path.
        QTest::newRow("unknown") << 3 << QString();
    }

    // Saving writes an "interface" document the user's file of the type;
    // loading reads it back; deleting removes it. A type without a file
    // saves and loads nothing.
    void userFilesByType()
    {
        QFETCH(int, type);
        QFETCH(QString, file);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // A temporary folder keeps the user's real files out of the test; it is handed over with
        // its slash at the end.
        m_manager->setUserInterfaceDir(folder.path() + QLatin1Char('/'));
        const QString path = m_manager->localUserInterfaceFile(type);
        QCOMPARE(path.isEmpty(), file.isEmpty());
        if (file.isEmpty()) {
            QVERIFY(!m_manager->saveLocalUserInterface(type));
            QVERIFY(!m_manager->loadLocalUserInterface(type));
            // Deleting for a type without a file must be harmless, and the folder has to be empty
            // after all three calls.
            m_manager->deleteUserInterface(type);
            QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 0);
            return;
        }
        QCOMPARE(path, folder.filePath(file));
        // Nothing has been saved yet, so loading has to report failure before the first save.
        QVERIFY(!m_manager->loadLocalUserInterface(type));
        QVERIFY(m_manager->saveLocalUserInterface(type));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QDomDocument document;
        QVERIFY(bool(document.setContent(&saved)));
        QCOMPARE(document.documentElement().tagName(), QStringLiteral("interface"));
        QVERIFY(!document.documentElement().firstChildElement(QStringLiteral("toolBars")).isNull());
        // Closed before the file is loaded and deleted, since Windows can refuse to remove an open
        // file.
        saved.close();
        QVERIFY(m_manager->loadLocalUserInterface(type));
        m_manager->deleteUserInterface(type);
        QVERIFY(!QFile::exists(path));
    }

    // A file that cannot be read or parsed leaves the mode's interface as
    // it was.
    void unreadableInterfaceKeepsTheOldOne()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString good = folder.filePath(QStringLiteral("good.wi"));
        const QString bad = folder.filePath(QStringLiteral("bad.wi"));
        // The second text lacks its closing tags, so it can be read but not parsed.
        for (const auto& [path, text] : {std::pair{good, QByteArray("<interface><toolBars/></interface>")},
                                         std::pair{bad, QByteArray("<interface><toolBars>")}}) {
            // The file object ends with each round of the loop, which writes the text out before
            // the manager opens the file.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text);
        }
        // The good file comes first, so that mode 1 has an interface which the two failing calls
        // could damage.
        QVERIFY(m_manager->setInterface(1, good));
        QVERIFY(!m_manager->setInterface(1, bad));
        QVERIFY(!m_manager->setInterface(1, folder.filePath(QStringLiteral("missing.wi"))));
        QCOMPARE(m_manager->interfaceOf(1).documentElement().tagName(), QStringLiteral("interface"));
        QVERIFY(!m_manager->loadInterfaceTemplate(bad));
        QVERIFY(m_manager->loadInterfaceTemplate(good));
    }

    void modeTypeTakesOnlyItsValues()
    {
        m_manager->setModeType(WInterfaceManager::UserEnvironmentInterface);
        QCOMPARE(m_manager->modeType(), WInterfaceManager::UserEnvironmentInterface);
        // 3 is not a known type, so the mode type set before has to remain.
        m_manager->setModeType(3);
        QCOMPARE(m_manager->modeType(), WInterfaceManager::UserEnvironmentInterface);
        m_manager->setModeType(WInterfaceManager::NoInterface);
        QCOMPARE(m_manager->modeType(), WInterfaceManager::NoInterface);
    }

    // The link tool toggles and always says when it ends.
    void linkToolToggles()
    {
        QSignalSpy inUse(m_manager, &WInterfaceManager::linkToolInUse);
        m_manager->beginLinkTool();
        // The test does not demand that the tool starts. If it does, one signal with true has been
        // sent, and a second call must end it; in both cases the last signal carries false.
        if (m_manager->linkToolActive()) {
            QCOMPARE(inUse.count(), 1);
            QCOMPARE(inUse.at(0).at(0).toBool(), true);
            m_manager->beginLinkTool();
        }
        QVERIFY(!m_manager->linkToolActive());
        QCOMPARE(inUse.last().at(0).toBool(), false);
    }

    // A registered panel follows the display requests and its own changes
    // come back as the manager's status signal; a replaced panel is let go.
    void registeredPanelsFollowRequests()
    {
        WBrowserStandIn browser;
        WChooserStandIn chooser;
        WPanelStandIn later;
        // Guarded pointers, so a former panel that is deleted in the meantime is given back as
        // null and not as a dangling address.
        QPointer<QWidget> keptBrowser = m_manager->graphicBrowser();
        QPointer<QWidget> keptChooser = m_manager->symbolChooser();
        m_manager->setGraphicBrowser(&browser);
        m_manager->setSymbolChooser(&chooser);
        QCOMPARE(m_manager->property("graphicBrowser").value<QWidget*>(), &browser);
        QSignalSpy browserStatus(m_manager, &WInterfaceManager::graphicBrowserDisplayStatusChanged);
        QSignalSpy chooserStatus(m_manager, &WInterfaceManager::symbolChooserDisplayStatusChanged);

        // The request goes from the manager to the browser, whose own change signal comes back as
        // the manager's status signal: one for the browser, none for the chooser.
        emit m_manager->graphicBrowserDisplayRequest(true);
        QVERIFY(browser.displayed());
        QVERIFY(!chooser.displayed());
        QCOMPARE(browserStatus.count(), 1);
        QCOMPARE(chooserStatus.count(), 0);
        // Changed directly this time and not by request; the manager has to report it just the
        // same.
        chooser.setDisplayed(true);
        QCOMPARE(chooserStatus.count(), 1);
        QVERIFY(WInterfaceManager::panelDisplayed(&chooser));

        m_manager->setGraphicBrowser(&later);
        // Now only the new panel gets the request. It was not displayed before but still signals,
        // which makes the second status signal.
        emit m_manager->graphicBrowserDisplayRequest(false);
        QVERIFY(browser.displayed());
        // The replaced browser still sends its own signal, but the manager no longer listens, so
        // the count stays at 2.
        browser.setDisplayed(false);
        QCOMPARE(browserStatus.count(), 2);
        QVERIFY(!later.displayed());

        m_manager->setGraphicBrowser(keptBrowser);
        m_manager->setSymbolChooser(keptChooser);
    }

    // The panels' state goes into "InterfaceData", one element per panel
    // named after its class; read back it restores what was displayed and
    // shown. Missing elements take the defaults: the chooser displayed and
    // shown, the browser displayed and not shown.
    void panelStateRoundTrip_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("chooserDisplayed");
        QTest::addColumn<bool>("browserDisplayed");
        QTest::addColumn<bool>("chooserShown");
        QTest::addColumn<bool>("browserShown");
        QTest::newRow("no panel elements") << QString() << true << true << true << false;
        // The chooser has no visible attribute here, and its default would be shown; a panel that
        // is not displayed must stay hidden all the same.
        QTest::newRow("browser only, shown")
            << "<WBrowserStandIn displayed='yes' visible='yes'/><WChooserStandIn displayed='no'/>" << false << true
            << false << true;
        QTest::newRow("both hidden")
            << "<WChooserStandIn displayed='no' visible='no'/><WBrowserStandIn displayed='no' visible='no'/>"
            << false << false << false << false;
        // Only the exact word "no" switches something off: "maybe", an empty text and "1" all
        // count as yes.
        QTest::newRow("anything but no is yes")
            << "<WChooserStandIn displayed='maybe'/><WBrowserStandIn displayed='' visible='1'/>" << true << true
            << true << true;
    }
    void panelStateRoundTrip()
    {
        QFETCH(QString, data);
        QFETCH(bool, chooserDisplayed);
        QFETCH(bool, browserDisplayed);
        QFETCH(bool, chooserShown);
        QFETCH(bool, browserShown);
        QWidget window;
        auto* browser = new WBrowserStandIn;
        auto* chooser = new WChooserStandIn;
        // The window owns both panels and deletes them with itself.
        browser->setParent(&window);
        chooser->setParent(&window);
        // Both are hidden explicitly, so showing the window does not show them and a visible panel
        // can only come from the state read below.
        browser->hide();
        chooser->hide();
        // A child widget counts as visible only while its window is, so the window has to be shown
        // before isVisible() is checked.
        window.show();
        QPointer<QWidget> keptBrowser = m_manager->graphicBrowser();
        QPointer<QWidget> keptChooser = m_manager->symbolChooser();
        m_manager->setGraphicBrowser(browser);
        m_manager->setSymbolChooser(chooser);

        QDomDocument in;
        QVERIFY(bool(in.setContent("<state><InterfaceData>" + data + "</InterfaceData></state>")));
        QVERIFY(m_manager->deserializeWidgetState(in, in.documentElement()));
        QCOMPARE(chooser->displayed(), chooserDisplayed);
        QCOMPARE(browser->displayed(), browserDisplayed);
        QCOMPARE(chooser->isVisible(), chooserShown);
        QCOMPARE(browser->isVisible(), browserShown);

        // Written back, the state reads the same.
        QDomDocument out;
        QDomElement root = out.createElement(QStringLiteral("state"));
        out.appendChild(root);
        m_manager->serializeWidgetState(out, root);
        const QDomElement written = root.firstChildElement(QStringLiteral("InterfaceData"));
        // The chooser is written first, even for rows that list the browser first.
        QCOMPARE(written.firstChildElement().tagName(), QStringLiteral("WChooserStandIn"));
        QCOMPARE(written.firstChildElement(QStringLiteral("WChooserStandIn")).attribute(QStringLiteral("displayed")),
                 chooserDisplayed ? QStringLiteral("yes") : QStringLiteral("no"));
        QCOMPARE(written.firstChildElement(QStringLiteral("WBrowserStandIn")).attribute(QStringLiteral("displayed")),
                 browserDisplayed ? QStringLiteral("yes") : QStringLiteral("no"));
        // Both are set to not displayed, so the values compared after the second reading must come
        // from the written document.
        chooser->setDisplayed(false);
        browser->setDisplayed(false);
        QVERIFY(m_manager->deserializeWidgetState(out, root));
        QCOMPARE(chooser->displayed(), chooserDisplayed);
        QCOMPARE(browser->displayed(), browserDisplayed);

        QDomDocument empty;
        QVERIFY(bool(empty.setContent(QStringLiteral("<state/>"))));
        // With no "InterfaceData" element at all the call reports failure, unlike an empty
        // element, which takes the defaults.
        QVERIFY(!m_manager->deserializeWidgetState(empty, empty.documentElement()));
        m_manager->setGraphicBrowser(keptBrowser);
        m_manager->setSymbolChooser(keptChooser);
    }

    // The tool-bar menu lists the tool bars, checked when shown; in use
    // mode the designer-only ones are left out. An entry toggles its bar.
    void toolBarMenuListsTheToolBars()
    {
        WToolBarManager* toolBars = WToolBarManager::mgr();
        QVERIFY(toolBars);
        QMainWindow window;
        auto* main = new QToolBar(QStringLiteral("Main"), &window);
        main->setObjectName(QStringLiteral("mainBarForMenu"));
        // The object names differ from the titles, since it is the names that the menu entries
        // show.
        auto* design = new QToolBar(QStringLiteral("Design"), &window);
        design->setObjectName(QStringLiteral("designBarForMenu"));
        // This dynamic property is what marks a tool bar to be left out in use mode.
        design->setProperty("designerOnly", true);
        window.addToolBar(main);
        window.addToolBar(design);
        window.show();
        toolBars->addToolbar(main);
        toolBars->addToolbar(design);
        // Gives each entry's text with "+" added when it is checked, so one string covers both
        // name and state.
        const auto entries = [this] {
            QStringList out;
            for (QAction* a : m_manager->toolBarMenu()->actions())
                out << a->text() + (a->isChecked() ? "+" : "");
            return out;
        };
        // Set before the menu is made, because the entries depend on the mode.
        PellixGuiApp::app().setApplicationMode(PellixGuiApp::UseMode);
        // The test owns the menu, while the manager goes on returning it from toolBarMenu().
        std::unique_ptr<QMenu> owner(m_manager->createToolBarMenu(QStringLiteral("Toolbars"), nullptr));
        QVERIFY(entries().contains(QStringLiteral("mainBarForMenu+")));
        // Searched as a part of the joined text, so the entry would be found checked or unchecked.
        QVERIFY(!entries().join(' ').contains(QStringLiteral("designBarForMenu")));

        PellixGuiApp::app().setApplicationMode(PellixGuiApp::DesignMode);
        // The entries are brought up to date by this call after the mode or a tool bar's
        // visibility has changed.
        m_manager->updateToolBarMenu();
        QVERIFY(entries().contains(QStringLiteral("designBarForMenu+")));
        for (QAction* a : m_manager->toolBarMenu()->actions())
            if (a->text() == QLatin1String("mainBarForMenu"))
                a->trigger();
        QVERIFY(!main->isVisible());
        m_manager->updateToolBarMenu();
        // The list is searched for the whole string, so a match without "+" means that the entry
        // is now unchecked.
        QVERIFY(entries().contains(QStringLiteral("mainBarForMenu")));
        // The application mode is shared with other tests, so it is left in use mode.
        PellixGuiApp::app().setApplicationMode(PellixGuiApp::UseMode);
    }

    // The Window menu lists the workspace's windows, the active one
    // checked, and an entry activates its window.
    void windowMenuListsTheWindows()
    {
        QMainWindow window;
        WMainWindowManager windows(&window, nullptr);
        // addWindowMenu() is handed no window manager, so this one is offered through the
        // registry.
        WServiceRegistry::provide<WMainWindowManager>(&windows);
        QMdiArea* area = windows.mdiArea();
        QVERIFY(area);
        window.show();
        QMdiSubWindow* first = area->addSubWindow(new QWidget);
        // "[*]" is Qt's placeholder for the modified mark in window titles and must not appear in
        // the menu.
        first->setWindowTitle(QStringLiteral("Letter[*]"));
        QMdiSubWindow* second = area->addSubWindow(new QWidget);
        second->setWindowTitle(QStringLiteral("Story"));
        first->show();
        second->show();
        area->setActiveSubWindow(second);
        QMenuBar bar;
        QMenu* menu = m_manager->addWindowMenu(QStringLiteral("Window"), bar);
        QStringList texts;
        for (QAction* a : menu->actions())
            texts << a->text() + (a->isChecked() ? "+" : "");
        // Each entry starts with its number, and the ampersand makes that digit the shortcut key.
        // Story was activated last, so it is the checked one.
        QCOMPARE(texts, QStringList({"&1 Letter", "&2 Story+"}));
        menu->actions().first()->trigger();
        QCOMPARE(area->activeSubWindow(), first);
        // Taken back before the local window manager is destroyed, so the registry does not keep a
        // pointer to it.
        WServiceRegistry::withdraw<WMainWindowManager>(&windows);
    }
};

PARLANCE_TEST(tst_WInterfaceManager)
#include "tst_WInterfaceManager.moc"
