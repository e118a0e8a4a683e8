/*
 * Places the dock in a real main window and checks that its orientation follows its area,
 * horizontal at the top and vertical on the right, after checking the hidden, immovable state it
 * starts in.
 */
#include "WTestRegistry.h"

#include "WDockWidget.h"

#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>

class tst_WDockWidget : public QObject
{
    Q_OBJECT
private slots:
    void startsHiddenInTheRightArea();
    void followsTheAreaItSitsIn();
};

void tst_WDockWidget::startsHiddenInTheRightArea()
{
    QMainWindow window;
    WDockWidget dock(&window);
    QCOMPARE(dock.orientation(), Qt::Vertical);
    QCOMPARE(dock.dockArea(), Qt::RightDockWidgetArea);
    QCOMPARE(dock.allowedAreas(), Qt::RightDockWidgetArea);
    QCOMPARE(dock.features(), QDockWidget::NoDockWidgetFeatures);
    QVERIFY(dock.isHidden());

    QSignalSpy changed(&dock, &WDockWidget::orientationChanged);
    // Setting the value it already has must not emit the signal; the change to horizontal through
    // the property system must emit it once.
    dock.setOrientation(Qt::Vertical);
    QCOMPARE(changed.count(), 0);
    dock.setProperty("orientation", QVariant::fromValue(Qt::Horizontal));
    QCOMPARE(changed.count(), 1);
}

void tst_WDockWidget::followsTheAreaItSitsIn()
{
    QMainWindow window;
    window.setCentralWidget(new QWidget);
    window.resize(600, 400);
    auto* dock = new WDockWidget(&window);
    dock->setWidget(new QWidget);
    QSignalSpy area(dock, &WDockWidget::dockAreaChanged);
    window.addDockWidget(Qt::TopDockWidgetArea, dock);
    dock->show();
    window.show();
    // The new area is awaited with the window on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(dock->dockArea(), Qt::TopDockWidgetArea);
    QCOMPARE(dock->orientation(), Qt::Horizontal);
    QCOMPARE(area.count(), 1);

    // Removing the dock hides it but does not delete it, so the same object can be added again and
    // needs another show().
    window.removeDockWidget(dock);
    window.addDockWidget(Qt::RightDockWidgetArea, dock);
    dock->show();
    QTRY_COMPARE(dock->dockArea(), Qt::RightDockWidgetArea);
    QCOMPARE(dock->orientation(), Qt::Vertical);
}

PARLANCE_TEST(tst_WDockWidget)
#include "tst_WDockWidget.moc"
