#include "WTestRegistry.h"

#include <QMainWindow>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include "WInterfaceWidget.h"
#include "WTabBar.h"
#include "WTabWidget.h"
#include "WTabbedDockWidget.h"

namespace {

WInterfaceWidget* panel(const QString& name)
{
    auto* p = new WInterfaceWidget;
    p->setTabName(name);
    return p;
}

QStringList tabTexts(const QTabWidget* tabs)
{
    QStringList out;
    for (int i = 0; i < tabs->count(); ++i)
        out << tabs->tabText(i);
    return out;
}

void press(QWidget* w, QPoint at)
{
    QMouseEvent e(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
void move(QWidget* w, QPoint at)
{
    QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
void release(QWidget* w, QPoint at)
{
    QMouseEvent e(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

class tst_TabbedDocks : public QObject
{
    Q_OBJECT

private slots:
    // One tab: no tab bar and the dock takes the tab's text as title; a
    // second tab shows the bar and empties the title.
    void titleFollowsTheOnlyTab()
    {
        QMainWindow window;
        auto* dock = new WTabbedDockWidget(&window);
        window.addDockWidget(Qt::RightDockWidgetArea, dock);
        window.show();
        dock->addWidget(panel("Symbols"));
        QVERIFY(dock->tabWidget()->tabBar()->isHidden());
        QCOMPARE(dock->windowTitle(), QString("Symbols"));
        dock->addWidget(panel("Graphics"));
        QVERIFY(!dock->tabWidget()->tabBar()->isHidden());
        QCOMPARE(dock->windowTitle(), QString());
        QVERIFY(!dock->tabWidget()->tabUndocking());
    }

    // A panel set not displayed loses its tab and the dock hides when none
    // is left; displayed again, the tab returns at its place and is current.
    void displayStateTakesTabsAwayAndBack()
    {
        QMainWindow window;
        auto* dock = new WTabbedDockWidget(&window);
        window.addDockWidget(Qt::RightDockWidgetArea, dock);
        WInterfaceWidget* a = panel("A");
        WInterfaceWidget* b = panel("B");
        WInterfaceWidget* c = panel("C");
        dock->addWidget(a);
        dock->addWidget(b);
        dock->addWidget(c);
        dock->show();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        b->setDisplayed(false);
        QCOMPARE(tabTexts(dock->tabWidget()), QStringList({"A", "C"}));
        b->setDisplayed(true);
        QCOMPARE(tabTexts(dock->tabWidget()), QStringList({"A", "B", "C"}));
        QCOMPARE(dock->tabWidget()->currentWidget(), b);

        a->setDisplayed(false);
        b->setDisplayed(false);
        QVERIFY(dock->isVisible());
        c->setDisplayed(false);
        QVERIFY(!dock->isVisible());
        c->setDisplayed(true);
        QVERIFY(dock->isVisible());
        QCOMPARE(dock->tabWidget()->currentWidget(), c);
    }

    // A panel added while not displayed has no tab.
    void hiddenPanelAddedWithoutTab()
    {
        WTabbedDockWidget dock;
        WInterfaceWidget* a = panel("A");
        a->setDisplayed(false);
        dock.addWidget(panel("B"));
        dock.addWidget(a);
        QCOMPARE(tabTexts(dock.tabWidget()), QStringList({"B"}));
        QCOMPARE(dock.panels().size(), 2);
    }

    // Closing a dock of two tabs hides the current panel and keeps the dock.
    void closeHidesTheCurrentPanelOnly()
    {
        QMainWindow window;
        auto* dock = new WTabbedDockWidget(&window);
        window.addDockWidget(Qt::RightDockWidgetArea, dock);
        WInterfaceWidget* a = panel("A");
        dock->addWidget(a);
        dock->addWidget(panel("B"));
        dock->show();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(dock->isVisible());
        dock->tabWidget()->setCurrentWidget(a);
        QVERIFY(!dock->close());
        QVERIFY(!a->displayed());
        QCOMPARE(tabTexts(dock->tabWidget()), QStringList({"B"}));
        QVERIFY(dock->isVisible());
    }

    // Names and icons of panels follow onto their tabs; merging hands every
    // panel over and the emptied dock goes.
    void renameAndMerge()
    {
        QMainWindow window;
        auto* one = new WTabbedDockWidget(&window);
        auto* two = new WTabbedDockWidget(&window);
        WInterfaceWidget* a = panel("A");
        one->addWidget(a);
        one->addWidget(panel("B"));
        two->addWidget(panel("C"));
        a->setTabName("Renamed");
        QCOMPARE(one->tabWidget()->tabText(0), QString("Renamed"));
        QPointer<WTabbedDockWidget> gone(one);
        one->mergeWithOther(two);
        QCOMPARE(tabTexts(two->tabWidget()), QStringList({"C", "Renamed", "B"}));
        QTest::qWait(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(gone.isNull());
        // The handed-over panel still reports its name to its new dock.
        a->setTabName("Again");
        QCOMPARE(two->tabWidget()->tabText(1), QString("Again"));
    }

    // A panel destroyed while docked leaves the list; the dock stays.
    void destroyedPanelLeavesTheList()
    {
        WTabbedDockWidget dock;
        WInterfaceWidget* a = panel("A");
        dock.addWidget(a);
        dock.addWidget(panel("B"));
        delete a;
        QCOMPARE(dock.panels().size(), 1);
        QCOMPARE(tabTexts(dock.tabWidget()), QStringList({"B"}));
    }

    // Dragging a tab past the middle of its neighbour reorders; 3 pixels do
    // nothing; the release reports the whole move.
    void dragReordersTabs()
    {
        WTabWidget tabs;
        tabs.addTab(panel("A"), "A");
        tabs.addTab(panel("B"), "B");
        tabs.addTab(panel("C"), "C");
        tabs.resize(600, 200);
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        auto* bar = qobject_cast<WTabBar*>(tabs.tabBar());
        QVERIFY(bar);
        QSignalSpy moved(bar, &WTabBar::swappedOnMove);
        QSignalSpy released(bar, &WTabBar::swappedOnRelease);
        const QPoint start = bar->tabRect(0).center();
        press(bar, start);
        move(bar, start + QPoint(3, 0));
        QCOMPARE(tabTexts(&tabs), QStringList({"A", "B", "C"}));
        move(bar, QPoint(bar->tabRect(1).center().x() + 2, start.y()));
        QCOMPARE(tabTexts(&tabs), QStringList({"B", "A", "C"}));
        QCOMPARE(moved.size(), 1);
        QCOMPARE(moved.at(0), QVariantList({0, 1}));
        move(bar, QPoint(bar->tabRect(2).center().x() + 2, start.y()));
        QCOMPARE(tabTexts(&tabs), QStringList({"B", "C", "A"}));
        QCOMPARE(moved.at(1), QVariantList({1, 2}));
        release(bar, QPoint(bar->tabRect(2).center().x() + 2, start.y()));
        QCOMPARE(released.size(), 1);
        QCOMPARE(released.at(0), QVariantList({0, 2}));
    }

    // The drag-switch timer makes the hovered tab current only when it
    // fires; switching may be turned off.
    void dragSwitchTimeout_data()
    {
        QTest::addColumn<bool>("allowed");
        QTest::newRow("allowed") << true;
        QTest::newRow("not allowed") << false;
    }
    void dragSwitchTimeout()
    {
        QFETCH(bool, allowed);
        WTabWidget tabs;
        tabs.addTab(panel("A"), "A");
        tabs.addTab(panel("B"), "B");
        auto* bar = qobject_cast<WTabBar*>(tabs.tabBar());
        bar->setAllowDragSwitching(allowed);
        QMimeData data;
        data.setText("x");
        tabs.resize(400, 200);
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        QDragEnterEvent enter(bar->tabRect(1).center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &enter);
        QCOMPARE(bar->hoverIndex(), 1);
        QCOMPARE(tabs.currentIndex(), 0);
        // The switch time ends the hovering, whether it switches or not.
        QTRY_COMPARE_WITH_TIMEOUT(bar->hoverIndex(), -1, 20000);
        QCOMPARE(tabs.currentIndex(), allowed ? 1 : 0);
    }
};

PARLANCE_TEST(tst_TabbedDocks)
#include "tst_TabbedDocks.moc"
