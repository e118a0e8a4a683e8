/*
 * Tests tool bars in three layers: the plain layout table of areas, rows and positions, the
 * manager that lets users customise bars, and the tool bar widget itself. The manager keeps a list
 * of actions per bar in which a null pointer means a separator, while the real bar holds a
 * separator action in that place; several tests compare the two. State goes out through
 * serializeState into XML and back through restoreState, after which the bars are looked up
 * afresh. Actions must be registered with the manager before a bar can use them.
 */
#include "WTestRegistry.h"

#include "PellixGuiApp.h"
#include "QtFullToolBarManager.h"
#include "QtToolBarManager.h"
#include "WToolBar.h"
#include "WToolBarLayout.h"

#include <QAction>
#include <QDomDocument>
#include <QLayout>
#include <QMainWindow>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {
// Turns an action list into one string for easy comparison: new, null, save becomes "new | save".
// It is meant for the manager's lists, where separators are null; a real separator action would
// show its object name instead.
QString shapeOf(const QList<QAction*>& actions)
{
    QStringList parts;
    for (const QAction* a : actions)
        parts << (a ? a->objectName() : QStringLiteral("|"));
    return parts.join(QLatin1Char(' '));
}

// A main window with named actions in two categories.
struct ToolBarFixture
{
    QMainWindow window;
    QtToolBarManager wrapper;
    // Initialised from wrapper, so it must stay declared after it. The window comes first because
    // members are destroyed in reverse order: the manager goes while the window and its actions
    // still exist.
    QtFullToolBarManager* manager = wrapper.fullManager();
    QList<QAction*> actions;

    ToolBarFixture()
    {
        manager->setMainWindow(&window);
        for (const char* name : {"new", "open", "save", "cut", "copy", "paste"}) {
            // The text is the upper-case form of the object name, so a lookup by name and one by
            // text can be told apart.
            auto* action = new QAction(QString::fromLatin1(name).toUpper(), &window);
            action->setObjectName(QString::fromLatin1(name));
            actions << action;
            // The action is already in the list when the size is read, so sizes 1 to 3 go to File
            // and 4 to 6 to Edit.
            manager->addAction(action, actions.size() <= 3 ? QStringLiteral("File") : QStringLiteral("Edit"));
        }
        window.resize(800, 600);
    }
    QAction* action(const char* name) const
    {
        for (QAction* a : actions)
            if (a->objectName() == QLatin1String(name))
                return a;
        // Null also means a separator to setToolBarActions, so a mistyped name would quietly turn
        // into one.
        return nullptr;
    }
};
} // namespace

// Tool bars: their layout, the customisation model and its saved state.
class tst_WToolBarManager : public QObject
{
    Q_OBJECT
private slots:
    void layoutInsertsAndNormalizes();
    void layoutQueriesOutside();
    void categoriesSorted();
    void customToolBarNames();
    void settingActions_data();
    void settingActions();
    void sameListChangesNothing();
    void defaultToolBarsResetAndStay();
    void stateRestoresRowsOrderAndIcons();
    void bareElementRestoresDefaults();
    void actionFoundByText();
    void restoreNeedsToolBars();
    void designerOnlyFollowsTheMode();
    void moveToSameAreaAddsNoBreak();
};

void tst_WToolBarManager::layoutInsertsAndNormalizes()
{
    QMainWindow window;
    WToolBar a(QStringLiteral("a"), &window);
    WToolBar b(QStringLiteral("b"), &window);
    WToolBarLayout layout;
    QVERIFY(layout.isNormalized());
    // Area 4 is Qt::TopToolBarArea. Slots may be filled in any order: row 2, position 3 creates
    // rows 0 to 2 and pads row 2 with three empty positions, giving the counts below.
    layout.insertToolBar(4, 2, 3, &a);
    layout.insertToolBar(4, 0, 0, &b);
    QCOMPARE(layout.countRows(4), 3);
    QCOMPARE(layout.countBars(4, 1), 0);
    QCOMPARE(layout.countBars(4, 2), 4);
    QVERIFY(!layout.isNormalized());
    // Must be set up before the call that warns; the test also fails if the warning does not come.
    QTest::ignoreMessage(QtWarningMsg, "WToolBarLayout should be normalized before calling listToolBars!");
    // Gaps are listed as well: one slot in row 0 and four in row 2 make five.
    QCOMPARE(layout.listToolBars().size(), 5);
    // Normalizing drops empty rows and positions but keeps the order, so the bar from row 2,
    // position 3 ends up at row 1, position 0.
    layout.normalize();
    QCOMPARE(layout.countRows(4), 2);
    QCOMPARE(layout.countBars(4, 0), 1);
    QCOMPARE(layout.countBars(4, 1), 1);
    QCOMPARE(layout.listToolBars(), (QList<WToolBar*>{&b, &a}));

    // A second tool bar in an occupied slot replaces the first.
    WToolBar c(QStringLiteral("c"), &window);
    layout.insertToolBar(4, 0, 0, &c);
    int area = -1, row = -1, position = -1;
    QVERIFY(!layout.findToolBar(&b, area, row, position));
    // A failed search leaves the output arguments as they were.
    QCOMPARE(area, -1);
    QVERIFY(layout.findToolBar(&a, area, row, position));
    QCOMPARE(QList<int>({area, row, position}), QList<int>({4, 1, 0}));
}

void tst_WToolBarManager::layoutQueriesOutside()
{
    WToolBarLayout layout;
    // Inserting null is ignored and does not even mark the area as used.
    layout.insertToolBar(1, 0, 0, nullptr);
    QVERIFY(layout.areasUsed().isEmpty());
    QVERIFY(!layout.toolBarAt(4, 0, 0));
    // Areas and rows that hold nothing count as zero, so callers need not check their indices
    // first.
    QCOMPARE(layout.countRows(8), 0);
    QCOMPARE(layout.countBars(8, 3), 0);
}

void tst_WToolBarManager::categoriesSorted()
{
    ToolBarFixture f;
    // File was registered first, but the names come back in alphabetical order; the actions within
    // a category keep the order they were added in.
    QCOMPARE(f.manager->categoryNames(), (QStringList{QStringLiteral("Edit"), QStringLiteral("File")}));
    QCOMPARE(shapeOf(f.manager->categoryActions(QStringLiteral("File"))), QStringLiteral("new open save"));
    QVERIFY(f.manager->categoryActions(QStringLiteral("None")).isEmpty());
    // Registered once only.
    f.manager->addAction(f.action("new"), QStringLiteral("Edit"));
    QCOMPARE(f.manager->categoryActions(QStringLiteral("Edit")).size(), 3);
    // Naming a known category again keeps its list (its actions could not
    // be added back); a new one starts empty.
    f.wrapper.addCategory(QStringLiteral("File"));
    f.manager->addCategory(QStringLiteral("Edit"));
    QCOMPARE(shapeOf(f.manager->categoryActions(QStringLiteral("File"))), QStringLiteral("new open save"));
    QCOMPARE(shapeOf(f.manager->categoryActions(QStringLiteral("Edit"))), QStringLiteral("cut copy paste"));
    f.manager->addCategory(QStringLiteral("View"));
    QCOMPARE(f.manager->categoryNames(),
             (QStringList{QStringLiteral("Edit"), QStringLiteral("File"), QStringLiteral("View")}));
    QVERIFY(f.manager->categoryActions(QStringLiteral("View")).isEmpty());
}

void tst_WToolBarManager::customToolBarNames()
{
    ToolBarFixture f;
    QToolBar* one = f.manager->createCustomToolBar(QStringLiteral("Mine"));
    QToolBar* two = f.manager->createCustomToolBar(QStringLiteral("Mine"));
    QToolBar* three = f.manager->createCustomToolBar(QStringLiteral("Mine"));
    // Titles may repeat, so each bar gets its own numbered object name.
    QCOMPARE(one->objectName(), QStringLiteral("_Custom_Toolbar_1"));
    QCOMPARE(two->objectName(), QStringLiteral("_Custom_Toolbar_2"));
    QCOMPARE(three->objectName(), QStringLiteral("_Custom_Toolbar_3"));
    QCOMPARE(one->windowTitle(), QStringLiteral("Mine"));
    QCOMPARE(f.window.toolBarArea(one), Qt::TopToolBarArea);
    QPointer<QToolBar> gone = two;
    f.manager->deleteCustomToolBar(two);
    // The bar is deleted at once, not through the event loop, which frees its number: the next bar
    // takes 2, the lowest one free, rather than 4.
    QVERIFY(gone.isNull());
    QCOMPARE(f.manager->createCustomToolBar(QStringLiteral("x"))->objectName(), QStringLiteral("_Custom_Toolbar_2"));
}

void tst_WToolBarManager::settingActions_data()
{
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("separators");
    QTest::newRow("plain") << QStringList{"new", "save"} << "new save" << 0;
    // The first occurrence of a repeated action stays and later ones are dropped. Separators are
    // exempt from this, as the last row shows.
    QTest::newRow("duplicate dropped") << QStringList{"new", "new", "save"} << "new save" << 0;
    QTest::newRow("unregistered dropped") << QStringList{"new", "stray"} << "new" << 0;
    QTest::newRow("adjacent separators kept") << QStringList{"new", "|", "|", "cut"} << "new | | cut" << 2;
}

void tst_WToolBarManager::settingActions()
{
    QFETCH(QStringList, given);
    QFETCH(QString, current);
    QFETCH(int, separators);
    ToolBarFixture f;
    // Not registered with the manager, which is the reason it must be filtered out.
    QAction stray(QStringLiteral("stray"));
    stray.setObjectName(QStringLiteral("stray"));
    QList<QAction*> list;
    for (const QString& name : given)
        list << (name == QLatin1String("|") ? nullptr
                 : name == QLatin1String("stray") ? &stray
                                                  : f.action(name.toLatin1().constData()));
    QToolBar* bar = f.manager->createCustomToolBar(QStringLiteral("t"));
    f.manager->setToolBarActions(bar, list);
    QCOMPARE(shapeOf(f.manager->toolBarActions(bar)), current);
    // For each null in the manager's list the bar must hold one real separator action, so both the
    // separator count and the total length are compared.
    int made = 0;
    for (QAction* a : bar->actions())
        made += a->isSeparator() ? 1 : 0;
    QCOMPARE(made, separators);
    QCOMPARE(bar->actions().size(), int(f.manager->toolBarActions(bar).size()));
}

void tst_WToolBarManager::sameListChangesNothing()
{
    ToolBarFixture f;
    QToolBar* bar = f.manager->createCustomToolBar(QStringLiteral("t"));
    f.manager->setToolBarActions(bar, {f.action("new"), nullptr, f.action("cut")});
    // Watches the separator object itself: had the bar been cleared and filled again, the look
    // would be the same but this pointer would be cleared.
    QPointer<QAction> separator = bar->actions().at(1);
    f.manager->setToolBarActions(bar, {f.action("new"), nullptr, f.action("cut")});
    QVERIFY(!separator.isNull());
    QCOMPARE(bar->actions().at(1), separator.data());
    f.manager->setToolBarActions(bar, {f.action("cut")});
    // A different list does rebuild the bar, and the old separator is deleted straight away.
    QVERIFY(separator.isNull());
}

void tst_WToolBarManager::defaultToolBarsResetAndStay()
{
    ToolBarFixture f;
    auto* bar = new WToolBar(QStringLiteral("Standard"), &f.window);
    f.window.addToolBar(bar);
    bar->addAction(f.action("new"));
    bar->addSeparator();
    bar->addAction(f.action("save"));
    // The bar's contents at this moment become its default, so it has to be filled first.
    f.manager->addToolBarActions(bar);
    QVERIFY(f.manager->isDefaultToolBar(bar));
    QCOMPARE(shapeOf(f.manager->toolBarActions(bar)), QStringLiteral("new | save"));
    f.manager->setToolBarActions(bar, {f.action("cut")});
    QCOMPARE(bar->actions(), QList<QAction*>{f.action("cut")});
    QPointer<QToolBar> kept = bar;
    // A default bar survives this call; resetting it later brings back its recorded contents.
    f.manager->deleteCustomToolBar(bar);
    QVERIFY(!kept.isNull());
    f.manager->resetToolBar(bar);
    QCOMPARE(shapeOf(f.manager->toolBarActions(bar)), QStringLiteral("new | save"));
    QCOMPARE(bar->actions().size(), 3);

    QPointer<QToolBar> custom = f.manager->createCustomToolBar(QStringLiteral("c"));
    // Resetting everything deletes custom bars and keeps the default ones.
    f.manager->resetAllToolBars();
    QVERIFY(custom.isNull());
    QVERIFY(!kept.isNull());
}

void tst_WToolBarManager::stateRestoresRowsOrderAndIcons()
{
    ToolBarFixture f;
    QtFullToolBarManager* m = f.manager;
    QToolBar* top1 = m->createCustomToolBar(QStringLiteral("Top one"));
    QToolBar* top2 = m->createCustomToolBar(QStringLiteral("Top two"));
    QToolBar* top3 = m->createCustomToolBar(QStringLiteral("Top three"));
    QToolBar* left = m->createCustomToolBar(QStringLiteral("Left"));
    m->setToolBarActions(top1, {f.action("new"), nullptr, f.action("save")});
    m->setToolBarActions(top2, {f.action("cut")});
    m->setToolBarActions(top3, {f.action("copy"), f.action("paste")});
    m->setToolBarActions(left, {f.action("open")});
    // The break goes at the end of the top area. Adding the third bar again moves it behind the
    // break, so it forms the second row while the first two share row one.
    f.window.addToolBarBreak(Qt::TopToolBarArea);
    f.window.addToolBar(Qt::TopToolBarArea, top3);
    f.window.addToolBar(Qt::LeftToolBarArea, left);
    // An unusual size on one bar, so the check after restoring cannot pass on the default of 24.
    top2->setIconSize(QSize(32, 32));
    f.window.show();
    // The window must have laid its bars out before their positions are saved.
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));

    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("interface"));
    doc.appendChild(root);
    m->serializeState(doc, root);
    const QString saved = doc.toString(1);
    QVERIFY2(saved.contains(QStringLiteral("isSeparator=\"y\"")), qPrintable(saved));

    // Change everything, then restore.
    m->deleteCustomToolBar(top3);
    m->setToolBarActions(top1, {});
    QVERIFY(m->restoreState(doc, root));
    // Includes the bar deleted above, which restoring creates again from the XML.
    QCOMPARE(m->toolBars().size(), 4);
    QVERIFY(m->defaultToolBars().isEmpty());
    // The window places the restored tool bars before their rows are read.
    f.window.layout()->activate();
    QCoreApplication::processEvents();
    WToolBarLayout layout;
    m->fillToolBarLayout(layout);
    QCOMPARE(layout.countRows(Qt::TopToolBarArea), 2);
    QCOMPARE(layout.countBars(Qt::TopToolBarArea, 0), 2);
    QCOMPARE(layout.countRows(Qt::LeftToolBarArea), 1);
    // The bars are found by position rather than through the earlier pointers; one of those was
    // deleted above, and restoring may replace others.
    QToolBar* first = layout.toolBarAt(Qt::TopToolBarArea, 0, 0);
    QToolBar* second = layout.toolBarAt(Qt::TopToolBarArea, 0, 1);
    QToolBar* below = layout.toolBarAt(Qt::TopToolBarArea, 1, 0);
    QVERIFY(first && second && below);
    QCOMPARE(first->windowTitle(), QStringLiteral("Top one"));
    QCOMPARE(second->windowTitle(), QStringLiteral("Top two"));
    QCOMPARE(below->windowTitle(), QStringLiteral("Top three"));
    QCOMPARE(first->objectName(), QStringLiteral("_Custom_Toolbar_1"));
    QCOMPARE(second->iconSize(), QSize(32, 32));
    QCOMPARE(shapeOf(m->toolBarActions(first)), QStringLiteral("new | save"));
    QCOMPARE(shapeOf(m->toolBarActions(below)), QStringLiteral("copy paste"));
    QCOMPARE(shapeOf(m->toolBarActions(layout.toolBarAt(Qt::LeftToolBarArea, 0, 0))), QStringLiteral("open"));

    // Written again, the state is the same.
    QDomDocument again;
    QDomElement root2 = again.createElement(QStringLiteral("interface"));
    again.appendChild(root2);
    m->serializeState(again, root2);
    QCOMPARE(again.elementsByTagName(QStringLiteral("toolBar")).size(), 4);
    // Equal counts show that a round trip neither loses nor doubles entries.
    QCOMPARE(again.elementsByTagName(QStringLiteral("action")).size(),
             doc.elementsByTagName(QStringLiteral("action")).size());
}

void tst_WToolBarManager::bareElementRestoresDefaults()
{
    ToolBarFixture f;
    QDomDocument doc;
    // With no attributes at all the bar is still made: empty name and title, 24 by 24 icons, top
    // area.
    QVERIFY(doc.setContent(QStringLiteral("<interface><toolBars><toolBar/></toolBars></interface>")));
    QVERIFY(f.manager->restoreState(doc, doc.documentElement()));
    QCOMPARE(f.manager->toolBars().size(), 1);
    QToolBar* bar = f.manager->toolBars().first();
    QVERIFY(bar->objectName().isEmpty());
    QVERIFY(bar->windowTitle().isEmpty());
    QCOMPARE(bar->iconSize(), QSize(24, 24));
    QCOMPARE(f.window.toolBarArea(bar), Qt::TopToolBarArea);
}

void tst_WToolBarManager::actionFoundByText()
{
    ToolBarFixture f;
    QDomDocument doc;
    QVERIFY(doc.setContent(QStringLiteral("<interface><toolBars><toolBar name=\"t\"><action name=\"SAVE\"/>"
                                          "<action name=\"nothing\"/><action isSeparator=\"n\"/>"
                                          "</toolBar></toolBars></interface>")));
    // Names are looked up first and texts second. SAVE is no object name, so it warns once and is
    // then found by its text; "nothing" fails both lookups and warns twice.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot find a QAction named 'SAVE'")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot find a QAction named 'nothing'")));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("cannot find a QAction with matching 'text' \\(looking for 'nothing'\\)")));
    QVERIFY(f.manager->restoreState(doc, doc.documentElement()));
    // Neither the unknown action nor the nameless entry that is not a separator leaves anything in
    // the bar.
    QCOMPARE(shapeOf(f.manager->toolBarActions(f.manager->toolBars().first())), QStringLiteral("save"));
}

void tst_WToolBarManager::restoreNeedsToolBars()
{
    ToolBarFixture f;
    QToolBar* kept = f.manager->createCustomToolBar(QStringLiteral("k"));
    QDomDocument doc;
    QVERIFY(doc.setContent(QStringLiteral("<interface><other/></interface>")));
    QVERIFY(!f.manager->restoreState(doc, doc.documentElement()));
    QVERIFY(!f.manager->restoreState(QDomDocument(), QDomElement()));
    // A failed restore changes nothing: without a toolBars element, or with a null document, the
    // existing bars stay.
    QCOMPARE(f.manager->toolBars(), QList<QToolBar*>{kept});
}

void tst_WToolBarManager::designerOnlyFollowsTheMode()
{
    // The application mode belongs to the GUI application object, so there is nothing to test
    // without one.
    if (!PellixGuiApp::exists())
        QSKIP("Needs the GUI application object.");
    PellixGuiApp& app = PellixGuiApp::app();
    app.setApplicationMode(PellixGuiApp::UseMode);
    QMainWindow window;
    auto* bar = new WToolBar(QStringLiteral("design"), &window);
    window.addToolBar(bar);
    window.show();
    bar->setDesignerOnly(true);
    QSignalSpy shown(bar, &WToolBar::toolBarVisible);
    bar->setVisible(true);
    // The request is remembered apart from the real state. The bar stays hidden in use mode and
    // the signal reports false, but the stored request lets a mode change show it later without
    // another call.
    QVERIFY(bar->requestedVisible());
    QCOMPARE(shown.last().first().toBool(), false);
    QVERIFY(bar->isHidden());
    app.setApplicationMode(PellixGuiApp::DesignMode);
    QVERIFY(!bar->isHidden());
    app.setApplicationMode(PellixGuiApp::UseMode);
    QVERIFY(bar->isHidden());
    // A new icon size lays the buttons out again, still hidden in use mode.
    bar->setIconSize(QSize(40, 40));
    QVERIFY(bar->isHidden());
    QVERIFY(bar->requestedVisible());
    // Lifting the restriction applies the remembered request immediately, even in use mode.
    bar->setDesignerOnly(false);
    QVERIFY(!bar->isHidden());
}

void tst_WToolBarManager::moveToSameAreaAddsNoBreak()
{
    QMainWindow window;
    auto* bar = new WToolBar(QStringLiteral("a"), &window);
    // The bar has the window as parent but was not added to it; moving it to an area does that.
    bar->moveToToolBarArea(Qt::BottomToolBarArea, false);
    QCOMPARE(window.toolBarArea(bar), Qt::BottomToolBarArea);
    QCOMPARE(bar->currentToolBarArea(), Qt::BottomToolBarArea);
    // The bar is already in this area, so even with true as second argument no break appears
    // before it.
    bar->moveToToolBarArea(Qt::BottomToolBarArea, true);
    QVERIFY(!window.toolBarBreak(bar));
    // A bar without a main window cannot be docked, yet it still records the area.
    WToolBar loose(QStringLiteral("loose"));
    loose.moveToToolBarArea(Qt::LeftToolBarArea);
    QCOMPARE(loose.currentToolBarArea(), Qt::LeftToolBarArea);
}

PARLANCE_TEST(tst_WToolBarManager)
#include "tst_WToolBarManager.moc"
