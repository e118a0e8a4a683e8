/*
 * Exercises a window area by calling its activation slot directly and counting
 * currentSubWindowChanged with a spy, then checks window flags on dialogs. The spy is cleared
 * between phases, so each count covers just the reports made since then.
 */
#include "WTestRegistry.h"

#include "WDialogBase.h"
#include "WMdiArea.h"

#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTest>

class tst_WMdiArea : public QObject
{
    Q_OBJECT
private slots:
    void onlyRealChangesAreReported();
    void dialogsGetTheSystemMenu();
};

void tst_WMdiArea::onlyRealChangesAreReported()
{
    WMdiArea area;
    QSignalSpy changed(&area, &WMdiArea::currentSubWindowChanged);
    QMdiSubWindow* first = area.addSubWindow(new QWidget);
    QMdiSubWindow* second = area.addSubWindow(new QWidget);

    area.slotSubWindowActivated(first);
    area.slotSubWindowActivated(first);
    QCOMPARE(changed.count(), 1);
    area.slotSubWindowActivated(second);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.last().at(0).value<QMdiSubWindow*>(), second);

    // A null report while a window is still current is a focus loss.
    area.setActiveSubWindow(second);
    // setActiveSubWindow may itself have sent a report, so the spy is emptied before the null
    // report is judged.
    changed.clear();
    if (area.currentSubWindow()) {
        area.slotSubWindowActivated(nullptr);
        QCOMPARE(changed.count(), 0);
    }

    // With every window gone, each null report is passed on.
    area.closeAllSubWindows();
    QTRY_VERIFY(area.subWindowList().isEmpty());
    changed.clear();
    area.slotSubWindowActivated(nullptr);
    area.slotSubWindowActivated(nullptr);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(0).at(0).value<QMdiSubWindow*>(), nullptr);
}

void tst_WMdiArea::dialogsGetTheSystemMenu()
{
    WDialogBase plain;
    QVERIFY(plain.windowFlags() & Qt::WindowSystemMenuHint);
    // Passing a window type of one's own must not cost the system menu hint, nor may adding the
    // hint change the type.
    WDialogBase tool(nullptr, Qt::Tool);
    QVERIFY(tool.windowFlags() & Qt::WindowSystemMenuHint);
    QCOMPARE(tool.windowType(), Qt::Tool);
}

PARLANCE_TEST(tst_WMdiArea)
#include "tst_WMdiArea.moc"
