/*
 * Checks where switchDetails() gets its two indicator colours, by giving each possible source
 * different values and seeing which come back. The first test runs once per data row: it marks the
 * manager's own record, links a local store by the row's path, colours that store and compares the
 * result. The second changes the indicator colour through the program's live controller instead.
 * Both work on the shared manager or its store, so scope guards put the earlier values back even
 * when a comparison fails and returns early.
 */
#include "WTestRegistry.h"

#include "PellixGuiApp.h"
#include "WAccessibilityManager.h"
#include "WAccessibilityStore.h"
#include "WCurrentInterfaceSettings.h"
#include "WScanController.h"
#include "WSwitchDetails.h"

#include <QPointer>
#include <QScopeGuard>
#include <QTest>

// The switch settings a custom interface takes from the program carry the
// indicator colours in force: those of the scanning store behind the
// accessibility manager, whether the program's scan controller stands in
// its place or a store is set on it directly; without a store, the
// manager's own record.
class tst_CurrentSwitchDetails : public QObject
{
    Q_OBJECT

private slots:
    void coloursAreThoseInForce_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("store of the program's scan controller") << "controller";
        QTest::newRow("store set on the manager") << "store";
        QTest::newRow("no store: the manager's record") << "none";
    }
    void coloursAreThoseInForce()
    {
        QFETCH(QString, path);
        WAccessibilityManager* manager = WAccessibilityManager::mgr();
        if (!PellixGuiApp::exists() || !manager)
            QSKIP("Needs the GUI application object with its accessibility manager.");
        const QColor managerIndicator = manager->scanIndicatorColor();
        const QColor managerBusy = manager->audioScanBusyColor();
        // Held weakly, so the guard passes null rather than a dangling pointer if the earlier
        // store is destroyed meanwhile.
        QPointer<QObject> before = manager->currentStore();
        auto restore = qScopeGuard([&] {
            manager->setCurrentStore(before);
            manager->setColors(managerIndicator, managerBusy);
        });
        // These differ from the store's colours below, so an answer from the wrong source shows:
        // with a store linked, 1,2,3 instead of 200,10,20 fails the row.
        manager->setColors(QColor(1, 2, 3), QColor(4, 5, 6));

        const QColor indicator(200, 10, 20);
        const QColor busy(30, 40, 210);
        WScanController controller;
        WAccessibilityStore own;
        if (path == QLatin1String("controller")) {
            controller.setStore(&own);
            manager->setCurrentStore(&controller);
        } else if (path == QLatin1String("store")) {
            manager->setCurrentStore(&own);
        } else {
            manager->setCurrentStore(nullptr);
        }
        // Set after the linking, so colours copied at link time would not pass. In the "none" row
        // this store is linked to nothing and its colours must not appear.
        own.setScanIndicatorColor(indicator);
        own.setAuditoryIndicatorColor(busy);

        const WSwitchDetails details = WCurrentInterfaceSettings::switchDetails();
        if (path == QLatin1String("none")) {
            QCOMPARE(details.scanIndicatorColor, QColor(1, 2, 3));
            QCOMPARE(details.audioScanBusyColor, QColor(4, 5, 6));
        } else {
            QCOMPARE(details.scanIndicatorColor, indicator);
            QCOMPARE(details.audioScanBusyColor, busy);
        }
        // The store is declared after the controller and so destroyed before it; the controller
        // lets go of it while both still exist.
        controller.setStore(nullptr);
    }

    // The program's own path: the controller that follows the manager.
    void theProgramsControllerIsFollowed()
    {
        WAccessibilityManager* manager = WAccessibilityManager::mgr();
        WScanController* controller = WScanController::current();
        // The store is tested last because the lines below dereference it; skipping here leaves
        // the program's colours untouched.
        if (!PellixGuiApp::exists() || !manager || !controller || controller->followedManager() != manager
            || !controller->store())
            QSKIP("Needs the program's scan controller following the accessibility manager.");
        QCOMPARE(manager->currentStore(), controller);
        const QColor was = controller->store()->scanIndicatorColor();
        auto restore = qScopeGuard([&] { controller->store()->setScanIndicatorColor(was); });
        controller->store()->setScanIndicatorColor(QColor(12, 34, 56));
        QCOMPARE(WCurrentInterfaceSettings::switchDetails().scanIndicatorColor, QColor(12, 34, 56));
    }
};

PARLANCE_TEST(tst_CurrentSwitchDetails)
#include "tst_CurrentSwitchDetails.moc"
