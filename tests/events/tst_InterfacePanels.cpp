#include "WTestRegistry.h"

#include "PellixGuiApp.h"
#include "WAbstractInterfacePanels.h"
#include "WCommandBox.h"
#include "WEditCellActionsDialog.h"
#include "WExtendedSymbolChooser.h"
#include "WGraphicBrowser.h"
#include "WGrid.h"
#include "WGridCell.h"
#include "WGridViewerWidget.h"
#include "WInterfaceManager.h"
#include "WMainWindowManager.h"
#include "WProgramWindowFixture.h"
#include "WServiceRegistry.h"
#include "WSpellerWidget.h"
#include "WTabbedDockWidget.h"

#include <QDialog>
#include <QDockWidget>
#include <QMainWindow>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {
// A panel of the kind the interface manager ties to its requests.
class WMadePanel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool displayed READ displayed WRITE setDisplayed NOTIFY displayStatusChanged)
public:
    using QWidget::QWidget;
    bool displayed() const { return m_displayed; }
public slots:
    // Emits on each call, even when the value stays the same. A request that reached the panel
    // twice would therefore send two signals instead of hiding the repeat.
    void setDisplayed(bool on)
    {
        m_displayed = on;
        emit displayStatusChanged(on);
    }
signals:
    void displayStatusChanged(bool displayed);

private:
    bool m_displayed = false;
};

// A dock that lists what was put in it.
class WMadeDock : public QDockWidget
{
    Q_OBJECT
public:
    using QDockWidget::QDockWidget;
    // In the order of adding, which the tests compare. The list only points to the panels and does
    // not own them.
    QList<QWidget*> panels;
};

// Records what the interface manager asks to be made.
class WPanelsStandIn : public WAbstractInterfacePanels
{
public:
    QWidget* createPanel(Panel panel, QMainWindow* window) override
    {
        made.append(panel);
        // The speller is a dock in its own right, while the other panels are plain widgets that go
        // into a tabbed dock.
        if (panel == Speller)
            return new WMadeDock(window);
        return new WMadePanel(window);
    }
    QDockWidget* createTabbedDock(QMainWindow* window, Qt::Orientation orientation) override
    {
        docks.append(orientation);
        return new WMadeDock(window);
    }
    // Only notes the panel in the dock's list. It does not move the panel into the dock, so the
    // panel keeps the parent it had, and a dock of another class is passed over.
    void addToTabbedDock(QDockWidget* dock, QWidget* panel) override
    {
        if (auto* made = qobject_cast<WMadeDock*>(dock))
            made->panels.append(panel);
    }
    void setBrowserStartFolder(QWidget*, const QString& folder) override { browserFolder = folder; }
    QDialog* createCommandBoxEditor(QWidget* parent) override
    {
        // Counts the dialogs made, so that a test can tell an editor that was reused from a second
        // one.
        ++editors;
        return new QDialog(parent);
    }
    // Each call replaces the list, so the tests see the targets of the last call and not a sum
    // over several calls.
    void setCommandBoxTargets(QDialog*, const QList<WCommandBox*>& boxes) override { targets = boxes; }
    WAbstractStackable* gridViewerStackableAt(QWidget*, const QPoint&) const override { return nullptr; }

    QList<Panel> made;
    QList<Qt::Orientation> docks;
    QString browserFolder;
    int editors = 0;
    QList<WCommandBox*> targets;
};

// Takes the panel as an int because the data tables hold the enum value in that form. A value
// outside the four cases gives null, the same answer as for a panel that was not made.
QWidget* panelOf(WInterfaceManager* manager, int panel)
{
    switch (panel) {
    case WAbstractInterfacePanels::Speller: return manager->speller();
    case WAbstractInterfacePanels::SymbolChooser: return manager->symbolChooser();
    case WAbstractInterfacePanels::GraphicBrowser: return manager->graphicBrowser();
    case WAbstractInterfacePanels::GridViewer: return manager->gridViewer();
    }
    return nullptr;
}

// The manager's call for the speller has no argument for showing it, so show has no effect in that
// case.
void createPanel(WInterfaceManager* manager, int panel, Qt::DockWidgetArea area, bool show)
{
    switch (panel) {
    case WAbstractInterfacePanels::Speller: manager->createSpeller(area, Qt::Vertical); break;
    case WAbstractInterfacePanels::SymbolChooser: manager->createSymbolChooser(area, Qt::Vertical, show); break;
    case WAbstractInterfacePanels::GraphicBrowser: manager->createGraphicsBrowser(area, Qt::Vertical, show); break;
    case WAbstractInterfacePanels::GridViewer: manager->createGridViewer(area, Qt::Vertical, show); break;
    }
}
} // namespace

// The side panels and the cell-action editor, whose classes live above the
// interface manager, are made through the maker of panels that start-up
// provides; without one nothing is made and a warning says which.
class tst_InterfacePanels : public QObject
{
    Q_OBJECT

    WProgramWindowFixture m_fixture;
    QMainWindow* m_window = nullptr;
    WInterfaceManager* m_interface = nullptr;
    // The maker in place before the test touches the registry, or null if there is none. It is not
    // owned here.
    WAbstractInterfacePanels* m_program = nullptr;

private slots:
    void init()
    {
        if (!m_fixture.setUp())
            QSKIP("Needs the GUI application object.");
        m_window = m_fixture.window();
        m_interface = WInterfaceManager::mgr();
        QVERIFY(m_interface);
        m_program = WAbstractInterfacePanels::current();
    }
    void cleanup()
    {
        // The panels go with their window.
        m_fixture.tearDown();
        m_window = nullptr;
        // Done here and not at the end of the tests, because a failed check returns from the test
        // function at once. If the program's maker is still the current one, nothing is provided a
        // second time.
        if (m_program && WAbstractInterfacePanels::current() != m_program)
            WServiceRegistry::provide<WAbstractInterfacePanels>(m_program);
    }

    void madeThroughTheProvider_data()
    {
        QTest::addColumn<int>("panel");
        // False means that the panel is itself the dock, true that it is expected inside the
        // area's tabbed dock.
        QTest::addColumn<bool>("tabbed");
        QTest::addColumn<bool>("show");
        QTest::newRow("speller") << int(WAbstractInterfacePanels::Speller) << false << false;
        QTest::newRow("symbol chooser") << int(WAbstractInterfacePanels::SymbolChooser) << true << true;
        QTest::newRow("picture browser") << int(WAbstractInterfacePanels::GraphicBrowser) << true << false;
        QTest::newRow("grid viewer, displayed") << int(WAbstractInterfacePanels::GridViewer) << true << true;
        QTest::newRow("grid viewer, not displayed") << int(WAbstractInterfacePanels::GridViewer) << true << false;
    }
    void madeThroughTheProvider()
    {
        QFETCH(int, panel);
        QFETCH(bool, tabbed);
        QFETCH(bool, show);
        WPanelsStandIn panels;
        WServiceRegistry::provide<WAbstractInterfacePanels>(&panels);
        createPanel(m_interface, panel, Qt::LeftDockWidgetArea, show);
        // The same call again must find the panel of the first one. A second panel would give two
        // entries in made, and a second dock two entries in docks.
        createPanel(m_interface, panel, Qt::LeftDockWidgetArea, show);
        WServiceRegistry::withdraw<WAbstractInterfacePanels>(&panels);

        // Made once, on the main window, and known to the manager.
        QCOMPARE(panels.made, QList<WAbstractInterfacePanels::Panel>{WAbstractInterfacePanels::Panel(panel)});
        QWidget* made = panelOf(m_interface, panel);
        QVERIFY(made);
        QCOMPARE(made->window(), m_window);
        if (!tabbed) {
            // A dock of its own, hidden until a spell check.
            auto* dock = qobject_cast<QDockWidget*>(made);
            QVERIFY(dock);
            QCOMPARE(m_window->dockWidgetArea(dock), Qt::LeftDockWidgetArea);
            QVERIFY(panels.docks.isEmpty());
            QVERIFY(!dock->isVisible());
            return;
        }
        // One entry after two calls, with the orientation that was passed on by the manager.
        QCOMPARE(panels.docks, QList<Qt::Orientation>{Qt::Vertical});
        auto* dock = qobject_cast<WMadeDock*>(m_interface->dockWidget(Qt::LeftDockWidgetArea));
        QVERIFY(dock);
        QCOMPARE(m_window->dockWidgetArea(dock), Qt::LeftDockWidgetArea);
        QCOMPARE(dock->panels, QList<QWidget*>{made});
        QCOMPARE(WInterfaceManager::panelDisplayed(made), show);
        if (panel == WAbstractInterfacePanels::GraphicBrowser)
            QCOMPARE(panels.browserFolder, m_interface->graphicBrowserStartPath());
        // The manager's requests reach it.
        QSignalSpy status(m_interface, panel == WAbstractInterfacePanels::GridViewer
                                           ? &WInterfaceManager::gridViewerDisplayStatusChanged
                                       : panel == WAbstractInterfacePanels::SymbolChooser
                                           ? &WInterfaceManager::symbolChooserDisplayStatusChanged
                                           : &WInterfaceManager::graphicBrowserDisplayStatusChanged);
        // Asks for the opposite of the present state, so the request has to change something. In
        // the symbol chooser row the panel starts displayed, the request carries false, and the
        // panel must then report false.
        if (panel == WAbstractInterfacePanels::GridViewer)
            emit m_interface->gridViewerDisplayRequest(!show);
        else if (panel == WAbstractInterfacePanels::SymbolChooser)
            emit m_interface->symbolChooserDisplayRequest(!show);
        else
            emit m_interface->graphicBrowserDisplayRequest(!show);
        QCOMPARE(WInterfaceManager::panelDisplayed(made), !show);
        // Exactly one status signal must come out of the manager for the one request, which also
        // rules out a doubled connection.
        QCOMPARE(status.count(), 1);
    }

    // Two panels of one area share its tabbed dock.
    void panelsShareTheAreasDock()
    {
        WPanelsStandIn panels;
        WServiceRegistry::provide<WAbstractInterfacePanels>(&panels);
        m_interface->createSymbolChooser(Qt::BottomDockWidgetArea, Qt::Horizontal, false);
        m_interface->createGraphicsBrowser(Qt::BottomDockWidgetArea, Qt::Horizontal, false);
        WServiceRegistry::withdraw<WAbstractInterfacePanels>(&panels);
        // Only the first panel of the area leads to a new dock; the second call finds that dock
        // and adds to it.
        QCOMPARE(panels.docks, QList<Qt::Orientation>{Qt::Horizontal});
        auto* dock = qobject_cast<WMadeDock*>(m_interface->dockWidget(Qt::BottomDockWidgetArea));
        QVERIFY(dock);
        // Panels stand in the order they were made. The extra parentheses keep the macro from
        // splitting its argument at the comma inside the braces.
        QCOMPARE(dock->panels, (QList<QWidget*>{m_interface->symbolChooser(), m_interface->graphicBrowser()}));
    }

    void withoutProviderNothingIsMade_data()
    {
        QTest::addColumn<int>("panel");
        QTest::addColumn<QString>("warning");
        QTest::newRow("speller") << int(WAbstractInterfacePanels::Speller)
                                 << "The interface manager cannot make the speller: no maker of panels is provided.";
        QTest::newRow("symbol chooser")
            << int(WAbstractInterfacePanels::SymbolChooser)
            << "The interface manager cannot make the symbol chooser: no maker of panels is provided.";
        QTest::newRow("picture browser")
            << int(WAbstractInterfacePanels::GraphicBrowser)
            << "The interface manager cannot make the picture browser: no maker of panels is provided.";
        QTest::newRow("grid viewer")
            << int(WAbstractInterfacePanels::GridViewer)
            << "The interface manager cannot make the grid viewer: no maker of panels is provided.";
    }
    void withoutProviderNothingIsMade()
    {
        QFETCH(int, panel);
        QFETCH(QString, warning);
        if (m_program)
            WServiceRegistry::withdraw<WAbstractInterfacePanels>(m_program);
        QVERIFY(!WAbstractInterfacePanels::current());
        // Has to come before the call that warns. The text must match to the full stop, and the
        // test fails if the message never arrives.
        QTest::ignoreMessage(QtWarningMsg, warning.toUtf8().constData());
        createPanel(m_interface, panel, Qt::RightDockWidgetArea, true);
        QVERIFY(!panelOf(m_interface, panel));
        QVERIFY(!m_interface->dockWidget(Qt::RightDockWidgetArea));
        // Looks through all descendants of the window, so an empty tabbed dock left behind by the
        // refused request would be found too.
        QVERIFY(m_window->findChildren<QDockWidget*>().isEmpty());
    }

    // The program's own maker gives the program's panels: the chooser,
    // browser and grid viewer as tabs of one tabbed dock.
    void programPanels()
    {
        QVERIFY2(m_program, "start-up provides the maker of panels");
        // The four calls name no area and rely on the defaults, which the checks below expect to
        // be the right side.
        m_interface->createSymbolChooser();
        m_interface->createGraphicsBrowser();
        m_interface->createGridViewer();
        m_interface->createSpeller();
        auto* dock = qobject_cast<WTabbedDockWidget*>(m_interface->dockWidget(Qt::RightDockWidgetArea));
        QVERIFY(dock);
        auto* chooser = qobject_cast<WExtendedSymbolChooser*>(m_interface->symbolChooser());
        auto* browser = qobject_cast<WGraphicBrowser*>(m_interface->graphicBrowser());
        auto* viewer = qobject_cast<WGridViewerWidget*>(m_interface->gridViewer());
        QVERIFY(chooser && browser && viewer);
        QCOMPARE(dock->panels(), (QList<WInterfaceWidget*>{chooser, browser, viewer}));
        auto* speller = qobject_cast<WSpellerWidget*>(m_interface->speller());
        QVERIFY(speller);
        // The speller shares the right area with the tabbed dock but must not be one of its tabs.
        QVERIFY(!dock->isAncestorOf(speller));
        QCOMPARE(m_window->dockWidgetArea(speller), Qt::RightDockWidgetArea);
    }

    // The editor of cell actions edits the command box of a cell, or those
    // of a grid's selected cells, each once; with none it is not made.
    void cellActionEditorTargets_data()
    {
        QTest::addColumn<QString>("on");
        // Numbers in both lists count the cells of the 2 by 2 grid row by row, from 0 to 3.
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QList<int>>("targets");
        // Nothing is selected here, yet cell 0 is a target, because the cell itself is handed to
        // the manager.
        QTest::newRow("a cell") << "cell" << QList<int>{} << QList<int>{0};
        QTest::newRow("a grid, two selected") << "grid" << QList<int>{1, 3} << QList<int>{1, 3};
        QTest::newRow("a grid, none selected") << "grid" << QList<int>{} << QList<int>{};
    }
    void cellActionEditorTargets()
    {
        QFETCH(QString, on);
        QFETCH(QList<int>, selected);
        QFETCH(QList<int>, targets);
        WPanelsStandIn panels;
        WServiceRegistry::provide<WAbstractInterfacePanels>(&panels);
        WGridCell model;
        WGrid grid(nullptr, 2, 2, 100, 50, &model);
        QList<WGridCell*> cells;
        // Turns the running number into row and column: 1 becomes row 0, column 1, and 3 becomes
        // row 1, column 1.
        for (int i = 0; i < 4; ++i)
            cells.append(qobject_cast<WGridCell*>(grid.cellAt(i / 2, i % 2)));
        for (int i : selected)
            cells[i]->setHighlighted(true);
        // The casts give both branches one type, as a cell and a grid have no common reference
        // type that the conditional could pick by itself.
        WAbstractStackable& stackable = on == QLatin1String("cell") ? static_cast<WAbstractStackable&>(*cells[0])
                                                                     : static_cast<WAbstractStackable&>(grid);
        QDialog* editor = m_interface->showCommandBoxEditorDialog(stackable);
        // A second request for the same stackable must bring back the open editor, which the count
        // of one confirms below.
        QDialog* again = m_interface->showCommandBoxEditorDialog(stackable);
        WServiceRegistry::withdraw<WAbstractInterfacePanels>(&panels);
        if (targets.isEmpty()) {
            // Without targets the manager returns null before it asks the maker for a dialog, so
            // the count stays at zero.
            QCOMPARE(editor, nullptr);
            QCOMPARE(panels.editors, 0);
            return;
        }
        QVERIFY(editor);
        QCOMPARE(again, editor);
        QCOMPARE(panels.editors, 1);
        QVERIFY(editor->isVisible());
        QVERIFY(!editor->isModal());
        QCOMPARE(editor->parentWidget(), m_window);
        QList<WCommandBox*> expected;
        for (int i : targets)
            expected.append(cells[i]->commandBox());
        QCOMPARE(panels.targets, expected);
        // Deleted while the grid and its cells still exist. If a check fails earlier, the dialog
        // goes with the window, its parent.
        delete editor;
    }

    void programCellActionEditor()
    {
        QVERIFY2(m_program, "start-up provides the maker of panels");
        WGridCell cell(nullptr);
        auto* editor = qobject_cast<WEditCellActionsDialog*>(m_interface->showCommandBoxEditorDialog(cell));
        QVERIFY(editor);
        // A cell that belongs to no grid is enough: its own command box is the single target.
        QCOMPARE(editor->targets(), QList<QPointer<WCommandBox>>{cell.commandBox()});
        delete editor;
    }

    void noEditorWithoutProvider()
    {
        // Not provided again in this function; cleanup sees that the current maker differs and
        // does it.
        if (m_program)
            WServiceRegistry::withdraw<WAbstractInterfacePanels>(m_program);
        WGridCell cell(nullptr);
        QTest::ignoreMessage(QtWarningMsg,
                             "The interface manager cannot make the editor of cell actions: no maker of panels "
                             "is provided.");
        QCOMPARE(m_interface->showCommandBoxEditorDialog(cell), nullptr);
    }
};

// The moc output is included after this because the classes with Q_OBJECT are defined in this
// source file and not in a header.
PARLANCE_TEST(tst_InterfacePanels)
#include "tst_InterfacePanels.moc"
