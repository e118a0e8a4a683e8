/*
 * Builds the menus, tool bars, panels and functional groups of the main window over a plain
 * QMainWindow and checks what they contain and how they react to the application mode. The groups
 * are made once at the start and found by name through FunctionPod's static lookup, while most
 * tests make their own MenuBarPod or CustomInterfacePod. The group registry, the interface manager
 * and the application mode are shared by all the tests, so a test that changes the mode or the
 * interface manager sets it back before it ends. Some checks read the program's debug output,
 * because a group or action that cannot be found is reported there.
 */
#include "WTestRegistry.h"
#include "WModalAnswer.h"

#include "CustomInterfacePod.h"
#include "DesignerStartupDialog.h"
#include "WBorderLayout.h"
#include "WEnvironment.h"
#include "WLocalWordlistStore.h"
#include "WStackStore.h"
#include "WStage.h"
#include "FunctionPod.h"
#include "MenuBarPod.h"
#include "PellixGuiApp.h"
#include "WAction.h"
#include "WDirectoryProvider.h"
#include "WFunctionContainerWidget.h"
#include "WInterfaceConnector.h"
#include "WFunctionalGroup.h"
#include "WGridViewerWidget.h"
#include "WTabbedDockWidget.h"
#include "WInterfaceManager.h"
#include "WMainWindowManager.h"
#include "WToolBar.h"
#include "WUiXmlSerializer.h"

#include <QCheckBox>
#include <QDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

namespace {
// The titles keep their "&" marks and the order of the bar, so a comparison also covers the
// shortcut letters and the position of each menu.
QStringList menuTitles(const QMenuBar& bar)
{
    QStringList titles;
    for (QAction* a : bar.actions())
        titles << a->text();
    return titles;
}

// Gives one entry for each action in the order of the bar: "|" for a separator, the action name
// for a WAction and the visible text for others. The separator test comes first, so a WAction that
// is a separator also becomes "|".
QStringList actionNames(const QToolBar& bar)
{
    QStringList names;
    for (QAction* a : bar.actions()) {
        if (a->isSeparator())
            names << "|";
        else if (auto* w = qobject_cast<WAction*>(a))
            names << w->actionName();
        else
            names << a->text();
    }
    return names;
}

// The debug output written while the body runs.
QStringList debugOutputOf(const std::function<void()>& body)
{
    // Qt's message handler is a plain function pointer, so the lambda below cannot capture the
    // local list. It reaches the list through this static pointer instead. There is one pointer
    // for all calls, so calls must not be nested: the inner one would leave it null for the outer.
    static QStringList* lines = nullptr;
    QStringList captured;
    lines = &captured;
    // Messages of every severity are collected, not debug ones alone, and they are not passed on
    // to the previous handler while the body runs.
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { lines->append(message); });
    body();
    // The previous handler goes back before the pointer is cleared; in the other order a message
    // arriving in between would be written through a null pointer.
    qInstallMessageHandler(previous);
    lines = nullptr;
    return captured;
}

// The match is case-sensitive and may be anywhere in the line; an empty result means that nothing
// of the kind was printed.
QStringList linesContaining(const QStringList& lines, const QString& text)
{
    QStringList found;
    for (const QString& line : lines) {
        if (line.contains(text))
            found << line;
    }
    return found;
}
} // namespace

// The parts the main window is built from, over the real functional groups
// and interface files of the program's folders.
class tst_QuillpagePods : public QObject
{
    Q_OBJECT

    std::unique_ptr<QMainWindow> m_window;

private slots:
    // Qt Test runs this once before the tests. The FunctionPod is a temporary, but the groups it
    // makes outlive it and are found later through FunctionPod::registeredGroup.
    void initTestCase()
    {
        m_window = std::make_unique<QMainWindow>();
        PellixGuiApp::app().createMainWindowManager(m_window.get());
        FunctionPod().createFunctionalGroups();
    }
    // The mode belongs to the application object and not to this class. Setting it here covers a
    // test that failed while in design mode and returned before switching back.
    void cleanupTestCase()
    {
        PellixGuiApp::app().setApplicationMode(PellixGuiApp::UseMode);
    }

    // The rows sit on both sides of each limit. A width up to and including 1280 gives 24, 1281 to
    // 1600 gives 32, and from 1601 on it is 40.
    void iconSizeFollowsTheDesktopWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("side");
        QTest::newRow("1024") << 1024 << 24;
        QTest::newRow("1280") << 1280 << 24;
        QTest::newRow("1281") << 1281 << 32;
        QTest::newRow("1600") << 1600 << 32;
        QTest::newRow("1601") << 1601 << 40;
        // The width is that of the whole desktop: two screens of 1024 make 2048, which is above
        // 1600 and so gives 40.
        QTest::newRow("two 1024 screens") << 2048 << 40;
    }
    void iconSizeFollowsTheDesktopWidth()
    {
        QFETCH(int, width);
        QFETCH(int, side);
        QCOMPARE(CustomInterfacePod::calculateIconSize(width), QSize(side, side));
    }

    // The groups come from the definitions in the program's folder, bound
    // by their connectors.
    void groupsHoldTheirActions()
    {
        WFunctionalGroup* file = FunctionPod::registeredGroup("file");
        QVERIFY(file);
        QVERIFY(file->findAction("saveDocument"));
        QVERIFY(file->findAction("openDocument"));
        QVERIFY(FunctionPod::registeredGroup("help")->findAction("about"));
    }

    // Every group the menus, the built-in tool bars and the interface files
    // name is bound to its own connector over a definition with actions.
    void everyGroupHasItsConnector_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("connector");
        // The first string is both the row's name and the group's registered name. The second is
        // the connector's class without its namespace, which the test puts in front. A group added
        // to the menus or interface files needs a row here to be checked.
        const char* const table[][2] = {
            {"file", "WFileConnector"}, {"environment", "WEnvironmentConnector"},
            {"print", "WPrintConnector"}, {"quit", "WQuitConnector"},
            {"clipboard", "WClipboardConnector"}, {"selection", "WSelectionConnector"},
            {"pageLayout", "WPageLayoutConnector"}, {"pageNavigation", "WPageNavConnector"},
            {"zoom", "WZoomConnector"}, {"screenLayout", "WScreenLayoutConnector"},
            {"font", "WFontConnector"}, {"paragraph", "WParagraphConnector"},
            {"textAlign", "WTextAlignConnector"}, {"textWrap", "WTextWrapConnector"},
            {"graphicalign", "WAlignGrConnector"}, {"spellCheck", "WSpellCheckConnector"},
            {"textPosition", "WTextPositionConnector"}, {"graphicsize", "WSymbolSizeConnector"},
            {"grid", "WGridsConnector"}, {"frame", "WFramesConnector"},
            {"stage", "WStagesConnector"}, {"gridRows", "WGridRowsConnector"},
            {"gridColumns", "WGridColumnsConnector"}, {"cells", "WGridCellsConnector"},
            {"interactMode", "WInteractModeConnector"}, {"design", "WDesignConnector"},
            {"bullets", "WBulletsConnector"}, {"widgets", "WWidgetsConnector"},
            {"stack", "WStackConnector"}, {"stackableappearance", "WStackableAppearanceConnector"},
            {"symbolisation", "WSymbolisationConnector"}, {"wordlists", "WWordlistsConnector"},
            {"paraindent", "WParaIndentConnector"}, {"leading", "WLeadingConnector"},
            {"numbertabs", "WNumberOfTabsConnector"}, {"speechonoff", "WSpeechOnOffConnector"},
            {"help", "WHelpConnector"}, {"languages", "WLanguagesConnector"},
            {"symbolset", "WSymbolSetConnector"}, {"symbolisationsource", "WSymbolisationSourceConnector"},
            {"accessibility", "WAccessibilityConnector"}, {"restoreexpert", "WRestoreInterfaceConnector"},
            {"partsofspeech", "WPOSConnector"}, {"panels", "WPanelsConnector"},
            {"envtransfer", "WEnvTransferConnector"}, {"speech", "WSpeechConnector"},
            {"sampledspeech", "WSampledSpeechConnector"},
        };
        for (const auto& row : table)
            QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]);
    }
    void everyGroupHasItsConnector()
    {
        QFETCH(QString, group);
        QFETCH(QString, connector);
        WFunctionalGroup* found = FunctionPod::registeredGroup(group);
        QVERIFY(found);
        QVERIFY(found->connector());
        // The meta-object gives the class name with its namespace, so "file" has to yield
        // "nsConnectors::WFileConnector". A connector class without Q_OBJECT would report the name
        // of its base class here and fail.
        QCOMPARE(QString::fromLatin1(found->connector()->metaObject()->className()),
                 QStringLiteral("nsConnectors::") + connector);
        QVERIFY(found->functionContainer());
        // A bound connector is not enough: a container without actions would mean a group that has
        // nothing to offer in a menu or tool bar.
        QVERIFY(!found->functionContainer()->actions().isEmpty());
    }

    // The definitions hold every action their connectors look for: making
    // the groups reports no definition that cannot be read and no action
    // that cannot be found.
    void definitionsHoldEveryActionTheConnectorsLookFor()
    {
        // The groups are made a second time because the messages appear only while they are being
        // made, and initTestCase does not collect them.
        const QStringList output = debugOutputOf([] { FunctionPod().createFunctionalGroups(); });
        // This phrase and "Could not find action" below have to stay the same as the wording the
        // loading code prints. With a different wording both lists would be empty whatever was
        // reported.
        const QStringList unread = linesContaining(output, QStringLiteral("Could not load"));
        QVERIFY2(unread.isEmpty(), qPrintable(unread.join('\n')));
        const QStringList missing = linesContaining(output, QStringLiteral("Could not find action"));
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join('\n')));
    }

    // Each fixed interface file: every action it names belongs to a group
    // with a connector, and the tool bar holds them all.
    void interfaceFilesLeaveNoGroupUnbound_data()
    {
        QTest::addColumn<QString>("file");
        for (const char* f : {"inter_1.wi", "inter_2.wi", "inter_3.wi", "inter_4.wi", "user.wi", "designer.wi"})
            QTest::newRow(f) << QString::fromLatin1(f);
    }
    void interfaceFilesLeaveNoGroupUnbound()
    {
        QFETCH(QString, file);
        // The file is read twice: here directly, for the action names it contains, and at the end
        // by CustomInterfacePod, for the tool bar made from it. The two counts must agree.
        WUiXmlSerializer serializer;
        QString title;
        QString folder = PellixGuiApp::app().directoryProvider()->path(WDir::ProgramInterface);
        // The file name is appended directly to the folder, so the path needs a slash at its end.
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        QVERIFY2(serializer.loadFile(folder + file, title), qPrintable(folder + file));
        WFunctionContainerWidget definition;
        serializer.loadActions(&definition);
        QStringList named;
        // Separators have no part in the count, which is why the "|" entries are also removed from
        // the tool bar's names below.
        for (QAction* a : definition.actions()) {
            if (auto* action = qobject_cast<WAction*>(a); action && !action->isSeparator())
                named << action->actionName();
        }
        QVERIFY(!named.isEmpty());
        for (const QString& name : named) {
            // These two are left out of the search for an owner only. They remain in the list of
            // names, so the tool bar has to hold them as well.
            if (name == QLatin1String("undo") || name == QLatin1String("redo"))
                continue; // the undo manager's own actions
            QStringList owners;
            for (const QString& group : FunctionPod::registeredNames()) {
                // Looked for without the group's warning for every other group.
                WFunctionalGroup* g = FunctionPod::registeredGroup(group);
                // A group without a connector does not count as an owner, since its actions would
                // be shown but bound to nothing.
                if (!g->connector() || !g->functionContainer())
                    continue;
                const QList<QAction*> actions = g->functionContainer()->actions();
                if (std::any_of(actions.cbegin(), actions.cend(), [&name](QAction* a) {
                        auto* action = qobject_cast<WAction*>(a);
                        return action && action->actionName() == name;
                    }))
                    owners << group;
            }
            // One owner is enough; an action that several groups hold passes too.
            QVERIFY2(!owners.isEmpty(), qPrintable(file + ": " + name));
        }
        CustomInterfacePod pod;
        std::unique_ptr<QToolBar> bar(pod.loadInterfaceFile(file, m_window.get()));
        QVERIFY(bar);
        QStringList shown = actionNames(*bar);
        shown.removeAll(QStringLiteral("|"));
        // Compares numbers and not names: an action that the pod could not find and dropped makes
        // the bar shorter than the list from the file.
        QCOMPARE(shown.size(), named.size());
    }

    // The menus of both modes ask for no group that is missing.
    void menusFindTheirGroups()
    {
        QStringList absent;
        // The bar is filled for use mode, then design mode, then use mode again, so the output
        // covers the menus of both modes and the way back.
        const QStringList output = debugOutputOf([this] {
            MenuBarPod menus;
            std::unique_ptr<QMenuBar> menuBar(menus.createMenuBars(PellixGuiApp::UseMode, m_window.get()));
            menus.populateMenuBar(menuBar.get(), PellixGuiApp::DesignMode);
            menus.populateMenuBar(menuBar.get(), PellixGuiApp::UseMode);
        });
        for (const QString& line : linesContaining(output, QStringLiteral("Functional group "))) {
            // Sections are split at single spaces and counted from 0, so "Functional" is 0,
            // "group" is 1 and the name is expected as the fourth word. A line with fewer words
            // gives an empty name, which is still added to the list and fails the test.
            const QString group = line.section(QLatin1Char(' '), 3, 3);
            if (!absent.contains(group))
                absent << group;
        }
        QCOMPARE(absent, QStringList());
    }

    // A name nobody registered gives an empty group each time, never null.
    void missingGroupIsAnEmptyPlaceholder()
    {
        MenuBarPod pod;
        WFunctionalGroup* first = pod.functionalGroup("noSuchGroup");
        QVERIFY(first);
        QVERIFY(first->functionContainer()->actions().isEmpty());
        // The placeholder is not registered under the name it was asked for; if it were, this
        // second call would return the first one.
        WFunctionalGroup* second = pod.functionalGroup("noSuchGroup");
        QVERIFY(second && second != first);
        QVERIFY(!FunctionPod::registeredGroup("noSuchGroup"));
        QMenu menu;
        // Callers can add a placeholder to a menu without testing for it: the call adds no entry.
        second->addToMenu(&menu);
        QVERIFY(menu.actions().isEmpty());
    }

    // The new group stays registered under "zoom" when the test ends, so tests that run later find
    // it in place of the one made by initTestCase. The pointer taken before the call remains
    // usable, which matters to code that holds on to a group.
    void registeringANameAgainReplacesTheGroup()
    {
        WFunctionalGroup* before = FunctionPod::registeredGroup("zoom");
        QVERIFY(before);
        WFunctionalGroup* after = FunctionPod::loadFunctionalGroup("zoom", nullptr);
        QCOMPARE(FunctionPod::registeredGroup("zoom"), after);
        QVERIFY(before != after);
        // The earlier group is not deleted.
        QVERIFY(before->functionContainer());
    }

    // Use and design mode menus, and back again with nothing left over.
    void menusFollowTheMode()
    {
        MenuBarPod pod;
        std::unique_ptr<QMenuBar> bar(pod.createMenuBars(PellixGuiApp::UseMode, m_window.get()));
        const QStringList use = menuTitles(*bar);
        QCOMPARE(use, QStringList({"&File", "&Edit", "&View", "&Text", "&Symbols", "S&peech", "&Window", "T&ools",
                                   "&Help"}));
        // menus() has the same order as the titles on the bar, so a title's position finds its
        // menu. The comparison above has already made sure that the title is there; otherwise
        // indexOf would give -1.
        QMenu* tools = pod.menus().at(use.indexOf("T&ools"));
        QStringList toolEntries;
        for (QAction* a : tools->actions())
            toolEntries << a->text();
        QVERIFY(toolEntries.contains("Switch to &Designer"));
        QVERIFY(toolEntries.contains("&Preferences..."));
        // The network proxy's settings are reached from Help, beside what
        // goes through the proxy (the program's updates).
        QMenu* help = pod.menus().at(use.indexOf("&Help"));
        QAction* proxy = nullptr;
        for (QAction* a : help->actions())
            if (a->text() == QLatin1String("&Network proxy..."))
                proxy = a;
        QVERIFY(proxy);
        QString shown;
        {
            // The answer has to be set up before the action is triggered, because the modal dialog
            // holds up trigger() until it is closed. It notes the dialog's class and rejects it,
            // so no proxy setting is accepted.
            const WModalAnswer<QDialog> answer([&shown](QDialog& dialog) {
                shown = QString::fromLatin1(dialog.metaObject()->className());
                dialog.reject();
            });
            proxy->trigger();
        }
        QCOMPARE(shown, QStringLiteral("WProxySettingsDialog"));

        // The same bar is filled again, not a new one. Design mode has ten menus to the nine of
        // use mode, the added one standing between speech and window.
        pod.populateMenuBar(bar.get(), PellixGuiApp::DesignMode);
        QCOMPARE(menuTitles(*bar), QStringList({"&File", "&Edit", "&View", "&Text", "&Symbols", "S&peech",
                                                "Enviro&nment", "&Window", "T&ools", "&Help"}));
        QStringList fileEntries;
        for (QAction* a : pod.menus().first()->actions())
            fileEntries << a->text();
        QVERIFY(fileEntries.contains("New &environment"));
        QVERIFY(fileEntries.contains("&Transfer"));

        pod.populateMenuBar(bar.get(), PellixGuiApp::UseMode);
        QCOMPARE(menuTitles(*bar), use);
        // The titles alone would not show menus that were taken off the bar but never deleted.
        // Three fills make 9 + 10 + 9 = 28 menus, of which only the last 9 may remain as children
        // of the bar.
        QCOMPARE(bar->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly).size(), use.size());
    }

    // Tools offers to restore the expert interfaces only while the user's
    // own interface is in use (writing or designing with it), whichever
    // mode type the launcher chose after the menus were built.
    void restoreExpertInterfacesFollowTheModeType_data()
    {
        QTest::addColumn<int>("modeType");
        QTest::addColumn<bool>("offered");
        QTest::newRow("fixed interface") << int(WInterfaceManager::NoInterface) << false;
        QTest::newRow("own document interface") << int(WInterfaceManager::UserDocumentInterface) << true;
        QTest::newRow("own environment interface") << int(WInterfaceManager::UserEnvironmentInterface) << true;
    }
    void restoreExpertInterfacesFollowTheModeType()
    {
        QFETCH(int, modeType);
        QFETCH(bool, offered);
        WInterfaceManager* interface = WInterfaceManager::mgr();
        QVERIFY(interface);
        const int before = int(interface->modeType());
        // The menus are built while the type is NoInterface and the row's type is set only
        // afterwards, so the result cannot come from the type in force when the menu was made.
        interface->setModeType(int(WInterfaceManager::NoInterface));
        MenuBarPod pod;
        std::unique_ptr<QMenuBar> bar(pod.createMenuBars(PellixGuiApp::UseMode, m_window.get()));
        const QStringList titles = menuTitles(*bar);
        QMenu* tools = pod.menus().at(titles.indexOf("T&ools"));
        interface->setModeType(modeType);
        // The menu is not opened in the test, so the signal that Qt sends before showing a menu is
        // emitted by hand; the entry is brought up to date in answer to it.
        emit tools->aboutToShow();
        QAction* restore = nullptr;
        for (QAction* a : tools->actions())
            if (a->text() == QLatin1String("&Restore expert interfaces"))
                restore = a;
        // Put back before the checks, because a failing QVERIFY or QCOMPARE returns at once and
        // would leave the row's type to later tests.
        interface->setModeType(before);
        QVERIFY(restore && restore->menu());
        QCOMPARE(restore->isVisible(), offered);
        QStringList entries;
        for (QAction* a : restore->menu()->actions())
            entries << a->text();
        QCOMPARE(entries, QStringList({"&Writing interface", "&Design interface"}));
    }

    // Passing 0 disables both menus, 7 is checked for the languages menu alone, and 1 enables
    // both. The enabling value comes last, so the test also shows that menus disabled earlier come
    // back.
    void symbolisationChoiceEnablesSymbolSetMenus()
    {
        MenuBarPod pod;
        std::unique_ptr<QMenuBar> bar(pod.createMenuBars(PellixGuiApp::UseMode, m_window.get()));
        pod.updateSymbolisationMenuActions(0);
        QVERIFY(!pod.smartSymbolSetMenu()->isEnabled());
        QVERIFY(!pod.languagesMenu()->isEnabled());
        pod.updateSymbolisationMenuActions(7);
        QVERIFY(!pod.languagesMenu()->isEnabled());
        pod.updateSymbolisationMenuActions(1);
        QVERIFY(pod.smartSymbolSetMenu()->isEnabled());
        QVERIFY(pod.languagesMenu()->isEnabled());
    }

    // The fixed interface files name actions of the groups: each becomes
    // a tool bar of working actions.
    void interfaceFilesBuildToolBars_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("first");
        for (const char* f : {"inter_1.wi", "inter_2.wi", "inter_3.wi", "inter_4.wi", "user.wi", "designer.wi"})
            QTest::newRow(f) << QString::fromLatin1(f) << "newDocument";
    }
    void interfaceFilesBuildToolBars()
    {
        QFETCH(QString, file);
        QFETCH(QString, first);
        CustomInterfacePod pod;
        std::unique_ptr<QToolBar> bar(pod.loadInterfaceFile(file, m_window.get()));
        QVERIFY2(bar, qPrintable(file));
        const QStringList names = actionNames(*bar);
        QCOMPARE(names.first(), first);
        QVERIFY(names.contains("saveDocument"));
        // An empty string here would be a WAction without a name or another action without a text.
        QVERIFY(!names.contains(QString()));
    }

    // A file that does not exist and an empty name both give null and not an empty tool bar, so
    // callers can test the pointer.
    void missingInterfaceFileGivesNoToolBar()
    {
        CustomInterfacePod pod;
        QVERIFY(!pod.loadInterfaceFile("no-such-file.wi", m_window.get()));
        QVERIFY(!pod.loadInterfaceFile(QString(), m_window.get()));
    }

    // "Continue" makes a design environment with the chosen stages and
    // panels; closing the dialog makes nothing.
    void designerStartupDialog_data()
    {
        // The names in this column are the object names of the dialog's check boxes. They have to
        // match exactly, since findChild gives null for an unknown name and the test uses the
        // result directly.
        QTest::addColumn<QStringList>("checked");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QList<int>>("stages");
        QTest::addColumn<bool>("chooser");
        QTest::addColumn<bool>("browser");
        QTest::newRow("no stage") << QStringList() << true << QList<int>() << false << false;
        QTest::newRow("top stage, chooser")
            << QStringList{"stage4", "showSymbolChooser"} << true << QList<int>{WBorderLayout::North} << true << false;
        // The expected stages stand in ascending order of their enumeration values, South before
        // West, because the test sorts the positions it finds before comparing. The order in which
        // the boxes are checked does not matter.
        QTest::newRow("left and bottom, browser") << QStringList{"stage2", "stage1", "showGraphicBrowser"} << true
                                                  << QList<int>{WBorderLayout::South, WBorderLayout::West} << false
                                                  << true;
        QTest::newRow("closed") << QStringList{"stage4"} << false << QList<int>() << false << false;
    }
    void designerStartupDialog()
    {
        QFETCH(QStringList, checked);
        QFETCH(bool, accepted);
        QFETCH(QList<int>, stages);
        QFETCH(bool, chooser);
        QFETCH(bool, browser);
        WMainWindowManager* windows = WMainWindowManager::mgr();
        QVERIFY(windows);
        // Windows left by an earlier row or test would be counted as environments below.
        // subWindowList() returns a copy, so deleting a window does not disturb the loop.
        for (QMdiSubWindow* w : windows->mdiArea()->subWindowList()) {
            w->setWindowModified(false);
            delete w;
        }
        PellixGuiApp::app().setApplicationMode(PellixGuiApp::DesignMode);
        {
            DesignerStartupDialog dialog(m_window.get());
            for (const QString& name : checked)
                dialog.findChild<QCheckBox*>(name)->setChecked(true);
            if (accepted)
                dialog.accept();
            else
                dialog.reject();
        }
        // Use mode returns before the checks, which may leave the function early. The environment
        // made by the dialog has to outlast this change of mode, since it is looked up only
        // afterwards.
        PellixGuiApp::app().setApplicationMode(PellixGuiApp::UseMode);
        const QList<WEnvironment*> open = windows->environments();
        if (!accepted) {
            QVERIFY(open.isEmpty());
            return;
        }
        QCOMPARE(open.size(), 1);
        WEnvironment* environment = open.first();
        QVERIFY(!environment->isDocumentOnly());
        QList<int> made;
        for (WBorderLayout::Position p : environment->stagePositions())
            made << int(p);
        std::sort(made.begin(), made.end());
        QCOMPARE(made, stages);
        QCOMPARE(environment->displaySymbolChooserOnRun(), chooser);
        QCOMPARE(environment->displayGraphicBrowserOnRun(), browser);
    }

    // In use mode only the use file counts: a valid design file alone
    // leaves the built-in tool bars.
    void fallbackToolBarsWhenTheModeHasNoFile()
    {
        PellixGuiApp::app().setApplicationMode(PellixGuiApp::UseMode);
        CustomInterfacePod pod;
        // The use mode file comes first and the design mode file second. The first does not exist,
        // so the seven built-in bars are expected although designer.wi could be loaded.
        pod.setupInterface(m_window.get(), "no-such-file.wi", "designer.wi");
        QStringList titles;
        for (QToolBar* bar : pod.toolBars())
            titles << bar->windowTitle();
        QCOMPARE(titles, QStringList({"Main", "Formatting", "Interact Mode", "Stages", "Grids", "Trays", "Designer"}));
        QVERIFY(actionNames(*pod.toolBars().first()).contains("saveDocument"));

        // The same pod is set up again, now with a valid use file. One bar and not 7 + 1 = 8 shows
        // that the earlier bars are no longer listed.
        pod.setupInterface(m_window.get(), "user.wi", "designer.wi");
        QCOMPARE(pod.toolBars().size(), 1);
        QCOMPARE(pod.toolBars().first()->windowTitle(), QStringLiteral("Writing"));
    }

    // The designer's interface offers the "Grids" panel: the file's tool
    // bar and the built-in "Grids" bar carry the grid viewer's switch,
    // which shows the panel in the dock while designing and never in use.
    void designerInterfaceOffersTheGridsPanel()
    {
        PellixGuiApp::app().setApplicationMode(PellixGuiApp::DesignMode);
        CustomInterfacePod pod;
        pod.createWidgets();
        WGridViewerWidget* viewer = pod.gridViewer();
        QVERIFY(viewer);
        QVERIFY(pod.panelDock()->panels().contains(viewer));
        QCOMPARE(WInterfaceManager::mgr()->gridViewer(), viewer);
        QVERIFY(!viewer->displayed());

        std::unique_ptr<QToolBar> designer(pod.loadInterfaceFile("designer.wi", m_window.get()));
        QVERIFY(designer);
        QVERIFY(actionNames(*designer).contains("showGridViewer"));
        // Neither file exists, so the built-in bars are made in design mode as well, and the
        // "Grids" bar can be looked for among them.
        pod.setupInterface(m_window.get(), "no-such-file.wi", "no-such-file.wi");
        QToolBar* grids = nullptr;
        for (QToolBar* bar : pod.toolBars())
            if (bar->windowTitle() == QLatin1String("Grids"))
                grids = bar;
        QVERIFY(grids);
        QVERIFY(actionNames(*grids).contains("showGridViewer"));

        QAction* show = FunctionPod::registeredGroup("widgets")->findAction("showGridViewer");
        QVERIFY(show);
        // setChecked() sends toggled() and not triggered(), so the panel has to follow the checked
        // state and not the click.
        show->setChecked(true);
        QVERIFY(viewer->displayed());
        show->setChecked(false);
        QVERIFY(!viewer->displayed());
        // Switched on again so that the change to use mode has a shown panel to hide. That change
        // must also clear the switch, or it would claim a panel that is not there.
        show->setChecked(true);
        PellixGuiApp::app().setApplicationMode(PellixGuiApp::UseMode);
        QVERIFY(!viewer->displayed());
        QVERIFY(!show->isChecked());
        // In use mode the switch can still be checked, but the panel stays hidden. It is unchecked
        // afterwards because the action belongs to the shared group and outlives this test.
        show->setChecked(true);
        QVERIFY(!viewer->displayed());
        show->setChecked(false);
        // The interface manager outlives the local pod, so its pointer to the pod's viewer is
        // cleared before the pod goes away.
        WInterfaceManager::mgr()->setGridViewer(nullptr);
    }
};

PARLANCE_TEST(tst_QuillpagePods)
#include "tst_QuillpagePods.moc"
