/*
 * Runs the interface manager against a real main window and checks where its docks and panels end
 * up. Each test starts from the same arrangement, built by init() and confirmed with layout(),
 * which turns the manager's records into one comparable string. The tests then move, undock, show
 * or hide through the calls the program itself uses, letting settle() finish pending work where
 * docks may be deleted. Further down, environment windows from the fixture supply the active
 * window and the files that the speller and the grid viewer react to.
 */
#include "WTestRegistry.h"

#include "PellixGuiApp.h"
#include "WAbstractEnvironmentFiles.h"
#include "WAbstractInterfacePanels.h"
#include "WDrawableStack.h"
#include "WEnvironment.h"
#include "WGrid.h"
#include "WGridCell.h"
#include "WInterfaceManager.h"
#include "WInterfaceWidget.h"
#include "WMainWindowManager.h"
#include "WProgramWindowFixture.h"
#include "WSpellerWidget.h"
#include "WStage.h"
#include "WStageFrame.h"
#include "WTabWidget.h"
#include "WTabbedDockWidget.h"
#include "WUserEventManager.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The program's side panels in the program's main window, as the interface
// manager keeps them: tabbed docks that land in an area with another dock
// become its tabs, a tab undocks into a dock of its own, the speller takes
// the place of the panels and gives it back, and the grid viewer comes
// up when an environment with grids opens for design.
class tst_InterfaceDocks : public QObject
{
    Q_OBJECT

    WProgramWindowFixture m_fixture;
    // Borrowed from WInterfaceManager::mgr(), never deleted here.
    WInterfaceManager* m_interface = nullptr;
    // The panels belong to the window, so these guarded pointers become null when it is torn down
    // and cannot dangle into the next test.
    QPointer<QWidget> m_chooser;
    QPointer<QWidget> m_browser;
    QPointer<QWidget> m_viewer;

    // An unknown panel becomes "?" so that it shows up in the compared string instead of being
    // passed over.
    QString nameOf(const QWidget* panel) const
    {
        return panel == m_chooser ? QStringLiteral("chooser")
               : panel == m_browser ? QStringLiteral("browser")
               : panel == m_viewer  ? QStringLiteral("viewer")
                                    : QStringLiteral("?");
    }
    // The recorded tabbed docks by area, newest first, each with its
    // panels: "Left: viewer; Right: chooser+browser". Every recorded dock
    // is where it is recorded, and every panel is in exactly one dock.
    QString layout() const
    {
        // The areas are listed in a fixed order and empty ones are left out, so equal arrangements
        // always give equal strings.
        const QList<QPair<Qt::DockWidgetArea, QString>> areas{{Qt::LeftDockWidgetArea, QStringLiteral("Left")},
                                                              {Qt::RightDockWidgetArea, QStringLiteral("Right")},
                                                              {Qt::TopDockWidgetArea, QStringLiteral("Top")},
                                                              {Qt::BottomDockWidgetArea, QStringLiteral("Bottom")}};
        QStringList out;
        int panels = 0;
        for (const auto& [area, name] : areas) {
            QStringList docks;
            // Docks of another kind are skipped, so the result speaks of tabbed docks alone.
            for (QDockWidget* dock : m_interface->dockWidgets(area)) {
                auto* tabbed = qobject_cast<WTabbedDockWidget*>(dock);
                if (!tabbed)
                    continue;
                // The manager's record is held against what the main window itself reports. Errors
                // are returned as text because the QtTest macros return without a value and cannot
                // be used in this function; the caller's comparison then fails and shows the text.
                if (m_fixture.window()->dockWidgetArea(dock) != area)
                    return QStringLiteral("a dock recorded in the wrong area");
                QStringList names;
                for (const WInterfaceWidget* panel : tabbed->panels())
                    names << nameOf(panel);
                panels += names.size();
                docks << names.join(QLatin1Char('+'));
            }
            if (!docks.isEmpty())
                out << name + QStringLiteral(": ") + docks.join(QStringLiteral(" | "));
        }
        // Three panels are created, so any other count means that one was lost or is held twice.
        if (panels != 3)
            return QStringLiteral("%1 panels in the docks").arg(panels);
        return out.join(QStringLiteral("; "));
    }
    WTabbedDockWidget* tabbedDock(Qt::DockWidgetArea area) const
    {
        // Null when the area has no dock or the one given is not a tabbed one; callers check this.
        // With several docks in the area it is the newest that the tests rely on.
        return qobject_cast<WTabbedDockWidget*>(m_interface->dockWidget(area));
    }
    static void settle()
    {
        QCoreApplication::processEvents();
        // Objects given to deleteLater() are not reliably removed by processEvents() when called
        // outside an event loop, so their deletion is sent explicitly. Without it a dock that has
        // lost its last panel could still be found.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void init()
    {
        // Skipping here leaves m_interface as it was, hence the checks in cleanup().
        if (!m_fixture.setUp(QSize(1200, 800)))
            QSKIP("Needs the GUI application object.");
        m_interface = WInterfaceManager::mgr();
        QVERIFY(m_interface);
        QVERIFY2(WAbstractInterfacePanels::current(), "start-up provides the maker of panels");
        // The chooser and the browser share the right side; the grid viewer
        // has the left to itself.
        m_interface->createSymbolChooser(Qt::RightDockWidgetArea, Qt::Vertical, true);
        m_interface->createGraphicsBrowser(Qt::RightDockWidgetArea, Qt::Vertical, true);
        m_interface->createGridViewer(Qt::LeftDockWidgetArea, Qt::Vertical, true);
        // Given the same side as the chooser and the browser, which is why these are the panels it
        // replaces when shown.
        m_interface->createSpeller(Qt::RightDockWidgetArea, Qt::Vertical);
        m_chooser = m_interface->symbolChooser();
        m_browser = m_interface->graphicBrowser();
        m_viewer = m_interface->gridViewer();
        QVERIFY(m_chooser && m_browser && m_viewer && m_interface->speller());
        // The docks are merged into tabs in response to events, so the arrangement is compared
        // only after they have run.
        settle();
        QCOMPARE(layout(), QStringLiteral("Left: viewer; Right: chooser+browser"));
    }
    void cleanup()
    {
        // Done while the window still exists, so that a speller left open by a failed test does
        // not affect the next one.
        if (m_interface)
            m_interface->hideSpeller();
        // The panels and docks go with their window.
        m_fixture.tearDown();
        settle();
        if (PellixGuiApp::exists())
            PellixGuiApp::app().setApplicationMode(PellixGuiApp::UseMode);
    }

    void docksFollowTheirMoves_data()
    {
        // Steps are separated by ", ". The first word is the action and the last one its object: a
        // panel to undock or the area to move to. The second word picks the dock to move, "left"
        // for the original left dock and otherwise the newest one on the right.
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("after");
        // Whether the dock object that was on the left at the start still exists, wherever it has
        // gone.
        QTest::addColumn<bool>("leftDockKept");
        QTest::newRow("moved onto another dock: its tabs")
            << "move left dock to Right" << "Right: chooser+browser+viewer" << false;
        QTest::newRow("moved into an empty area: recorded there")
            << "move left dock to Bottom" << "Right: chooser+browser; Bottom: viewer" << true;
        QTest::newRow("moved onto an area emptied before")
            << "move left dock to Bottom, move left dock to Left" << "Left: viewer; Right: chooser+browser" << true;
        // The undocked browser's dock is newer than the one it came from, so it is listed first in
        // "browser | chooser".
        QTest::newRow("a tab undocked: a dock of its own beside")
            << "undock browser" << "Left: viewer; Right: browser | chooser" << true;
        QTest::newRow("the only tab undocked: a new dock, the old one gone")
            << "undock viewer" << "Left: viewer; Right: chooser+browser" << false;
        // Joining happens on a move into another area. Within its own area the dock is moved but
        // must not be merged back into its neighbour.
        QTest::newRow("an undocked tab moved within its area stays apart")
            << "undock browser, move newest right dock to Right" << "Left: viewer; Right: browser | chooser"
            << true;
        QTest::newRow("an undocked tab moved onto another area joins it")
            << "undock browser, move newest right dock to Left" << "Left: viewer+browser; Right: chooser" << true;
    }
    void docksFollowTheirMoves()
    {
        QFETCH(QString, steps);
        QFETCH(QString, after);
        QFETCH(bool, leftDockKept);
        QMainWindow* window = m_fixture.window();
        // Taken before the first step, as later the left area may hold a different dock or none.
        QPointer<WTabbedDockWidget> left = tabbedDock(Qt::LeftDockWidgetArea);
        QVERIFY(left);
        // These are the areas a step may name; another name would give the map's default value,
        // which is no area.
        const QMap<QString, Qt::DockWidgetArea> areas{{QStringLiteral("Left"), Qt::LeftDockWidgetArea},
                                                      {QStringLiteral("Right"), Qt::RightDockWidgetArea},
                                                      {QStringLiteral("Bottom"), Qt::BottomDockWidgetArea}};
        for (const QString& step : steps.split(QStringLiteral(", "))) {
            const QStringList words = step.split(QLatin1Char(' '));
            if (words.first() == QLatin1String("undock")) {
                QWidget* panel = words.last() == QLatin1String("browser") ? m_browser.data() : m_viewer.data();
                // As the tab bar's "Undock" entry asks it.
                WTabbedDockWidget* holder = nullptr;
                // The panel sits inside the dock's tab widget, so the dock is some levels up; the
                // loop climbs until it finds it or runs out of parents.
                for (QWidget* w = panel->parentWidget(); w && !holder; w = w->parentWidget())
                    holder = qobject_cast<WTabbedDockWidget*>(w);
                QVERIFY(holder);
                holder->tabWidget()->processUndockRequest(holder->tabWidget()->indexOf(panel));
            } else {
                // The right-hand dock is looked up anew for each step, because an earlier
                // undocking may have put a newer one there.
                QDockWidget* dock = words.at(1) == QLatin1String("left") ? left.data()
                                                                          : tabbedDock(Qt::RightDockWidgetArea);
                QVERIFY(dock);
                window->addDockWidget(areas.value(words.last()), dock);
            }
            // Merging and deletion must be complete before the next step looks for its dock.
            settle();
        }
        QCOMPARE(layout(), after);
        // The string cannot tell a new dock from the old one: undocking the viewer gives the same
        // text as before, and only the guarded pointer shows that the old dock has been replaced.
        QCOMPARE(!left.isNull(), leftDockKept);
        // Every dock that holds a panel shows, and so does every panel.
        for (QWidget* panel : {m_chooser.data(), m_browser.data(), m_viewer.data()})
            QVERIFY2(WInterfaceManager::panelDisplayed(panel), qPrintable(nameOf(panel)));
        // A tabbed dock without panels may linger, but must not be seen as an empty frame.
        for (QDockWidget* dock : window->findChildren<QDockWidget*>())
            if (auto* tabbed = qobject_cast<WTabbedDockWidget*>(dock))
                QCOMPARE(tabbed->isVisible(), !tabbed->panels().isEmpty());
        QString tag = QString::fromLatin1(QTest::currentDataTag());
        // Makes the row's name fit for a file: "moved onto another dock: its tabs" becomes
        // "moved-onto-another-dock-its-tabs", each run of other characters giving one hyphen.
        tag.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
        m_fixture.shoot(QStringLiteral("docks-") + tag);
    }

    // A panel is brought to the front of whichever dock holds it.
    void bringToFront()
    {
        WTabbedDockWidget* right = tabbedDock(Qt::RightDockWidgetArea);
        QVERIFY(right);
        // Going to the browser, the chooser and back makes sure the tab really changes, whichever
        // one was in front at first.
        for (QWidget* panel : {m_browser.data(), m_chooser.data(), m_browser.data()}) {
            m_interface->bringToFront(panel);
            QCOMPARE(right->tabWidget()->currentWidget(), panel);
        }
        // The left dock's only panel, and a widget in no dock: nothing moves.
        m_interface->bringToFront(m_viewer);
        // The main window stands for a widget held by no dock; the call has to accept it and leave
        // the tabs alone.
        m_interface->bringToFront(m_fixture.window());
        QCOMPARE(right->tabWidget()->currentWidget(), m_browser.data());
    }

    // The speller shows in place of the panels of its side, in two open
    // windows; how it goes decides which window is active afterwards.
    void spellerTakesTheDocksPlace_data()
    {
        QTest::addColumn<QString>("ending");
        // Also the state expected afterwards: a dock that was hidden before the speller came must
        // not be brought up when it goes.
        QTest::addColumn<bool>("dockShownBefore");
        QTest::addColumn<QString>("activeAfter");
        QTest::newRow("closed with its button") << "close button" << true << "first";
        QTest::newRow("another window activated") << "activate second" << true << "second";
        QTest::newRow("reset for the launcher") << "reset" << true << "first";
        QTest::newRow("the panels were hidden already") << "close button" << false << "first";
        QTest::newRow("shown twice, closed once") << "show again, close button" << true << "first";
    }
    void spellerTakesTheDocksPlace()
    {
        QFETCH(QString, ending);
        QFETCH(bool, dockShownBefore);
        QFETCH(QString, activeAfter);
        WAbstractEnvironmentFiles* files = WAbstractEnvironmentFiles::current();
        // The second window is opened before the first, so the first is the active one when the
        // speller is shown.
        WEnvironment* second = m_fixture.openEnvironment(true, QRect(300, 0, 500, 400));
        WEnvironment* first = m_fixture.openEnvironment(true, QRect(0, 0, 500, 400));
        QVERIFY(first && second);
        QMdiArea* area = m_fixture.manager()->mdiArea();
        QCOMPARE(area->activeSubWindow(), files->windowOf(first));
        auto* speller = qobject_cast<WSpellerWidget*>(m_interface->speller());
        QVERIFY(speller);
        WTabbedDockWidget* right = tabbedDock(Qt::RightDockWidgetArea);
        QVERIFY(right);
        if (!dockShownBefore)
            right->hide();
        QVERIFY(!speller->isVisible());

        m_interface->showSpeller();
        QVERIFY(speller->isVisible());
        // Holds in every row, whether the speller hid the dock or it was hidden already.
        QVERIFY(!right->isVisible());
        // The other side keeps its panels.
        QVERIFY(tabbedDock(Qt::LeftDockWidgetArea)->isVisible());
        m_fixture.shoot(QStringLiteral("speller-shown"));

        for (const QString& step : ending.split(QStringLiteral(", "))) {
            if (step == QLatin1String("close button")) {
                // The button is found by its object name, so renaming it breaks this lookup but
                // not the build.
                auto* close = speller->findChild<QPushButton*>(QStringLiteral("closeSpellerButton"));
                QVERIFY(close);
                QTest::mouseClick(close, Qt::LeftButton);
            } else if (step == QLatin1String("activate second")) {
                // Activating another window ends the speller by itself, and that window has to
                // stay active instead of giving way to the earlier one.
                area->setActiveSubWindow(files->windowOf(second));
            } else if (step == QLatin1String("show again")) {
                // A second request while the speller is up must neither need a second close nor
                // forget whether the dock was shown at first.
                m_interface->showSpeller();
            } else {
                // The reset also puts away the grid viewer on the other side, yet the right dock
                // returns as it was before the speller.
                m_interface->reset();
                QVERIFY(!WInterfaceManager::panelDisplayed(m_viewer));
            }
        }
        QVERIFY(!speller->isVisible());
        QCOMPARE(right->isVisible(), dockShownBefore);
        QCOMPARE(area->activeSubWindow(), files->windowOf(activeAfter == QLatin1String("first") ? first : second));
        m_fixture.shoot(QStringLiteral("speller-gone"));

        // Once gone, the speller no longer follows the windows.
        right->show();
        area->setActiveSubWindow(files->windowOf(activeAfter == QLatin1String("first") ? second : first));
        QVERIFY(right->isVisible());
        QVERIFY(!speller->isVisible());
    }

    // An environment file with stacks, opened for design, brings up the grid
    // viewer; opened for use, or without stacks, it leaves it as it was.
    void gridViewerWhenAnEnvironmentOpens_data()
    {
        QTest::addColumn<bool>("designing");
        QTest::addColumn<bool>("withStacks");
        QTest::addColumn<bool>("displayed");
        // Both conditions have to hold; each of the other rows takes one of them away.
        QTest::newRow("designing, stacks") << true << true << true;
        QTest::newRow("designing, no stacks") << true << false << false;
        QTest::newRow("in use, stacks") << false << true << false;
    }
    void gridViewerWhenAnEnvironmentOpens()
    {
        QFETCH(bool, designing);
        QFETCH(bool, withStacks);
        QFETCH(bool, displayed);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("grids.qpenv"));
        WMainWindowManager* manager = m_fixture.manager();
        // Without a geometry the window is maximised. It stays open while the saved file is loaded
        // into a second environment.
        WEnvironment* writer = m_fixture.openEnvironment(false);
        QVERIFY(writer);
        if (withStacks) {
            WStage* stage = writer->addStageWidget(WBorderLayout::South);
            QVERIFY(stage);
            auto* stack = new WDrawableStack(stage->stageFrame());
            stack->setGeometry(QRect(20, 10, 300, 120));
            // The stack is put into the frame like any other child, so it is saved with the
            // environment and found by listsAnyStack().
            stage->stageFrame()->addChildContainer(stack);
            WGridCell model;
            stack->addDrawable(new WGrid(nullptr, 2, 2, 100, 50, &model));
        }
        // Confirms the starting point, so that a viewer staying hidden later cannot be put down to
        // a wrongly built environment.
        QCOMPARE(WAbstractEnvironmentFiles::current()->listsAnyStack(writer), withStacks);
        QVERIFY(manager->saveEnvironment(file, writer));
        // init() created the viewer displayed, so it is put away through the manager's own request
        // signal; otherwise loading could not be seen to bring it up.
        emit m_interface->gridViewerDisplayRequest(false);
        QVERIFY(!WInterfaceManager::panelDisplayed(m_viewer));

        // Set just before loading, so the mode applies to the opening under test and not to the
        // writing of the file.
        PellixGuiApp::app().setApplicationMode(designing ? PellixGuiApp::DesignMode : PellixGuiApp::UseMode);
        WEnvironment* loaded = manager->loadEnvironment(file);
        QVERIFY(loaded);
        // The stacks must have survived the saving and loading, as it is the loaded environment
        // that decides about the viewer.
        QCOMPARE(WAbstractEnvironmentFiles::current()->listsAnyStack(loaded), withStacks);
        QCOMPARE(WInterfaceManager::panelDisplayed(m_viewer), displayed);
        QCOMPARE(m_viewer->isVisible(), displayed);
        if (displayed)
            m_fixture.shoot(QStringLiteral("grid-viewer-on-open"));
        // Displayed already: it stays so, once.
        QSignalSpy status(m_interface, &WInterfaceManager::gridViewerDisplayStatusChanged);
        m_interface->ensureGridViewerDisplayed();
        m_interface->ensureGridViewerDisplayed();
        // If the viewer was up already, neither call announces a change. If it was hidden, the
        // first call shows it and the second finds it shown, which makes one signal.
        QCOMPARE(status.count(), displayed ? 0 : 1);
        QVERIFY(WInterfaceManager::panelDisplayed(m_viewer));
    }
};

PARLANCE_TEST(tst_InterfaceDocks)
#include "tst_InterfaceDocks.moc"
