#include "WTestRegistry.h"

#include "WCreateDetails.h"
#include "WCursorPosition.h"
#include "WCursorStyleMonitor.h"

#include <QSignalSpy>
#include <QTest>

// The style monitor announces everything once, 200 ms after the last of a
// burst of rechecks, and keeps its values when the cursor is nowhere.
class tst_CursorStyleMonitor : public QObject
{
    Q_OBJECT
private slots:
    void aBurstOfRechecksIsOneAnnouncement()
    {
        WCursorStyleMonitor monitor;
        QSignalSpy sizes(&monitor, &WCursorStyleMonitor::fontSizeChanged);
        for (int i = 0; i < 3; ++i) {
            monitor.recheckStyles(WCursorPosition(), WCreateDetails());
            QTest::qWait(100);
        }
        QCOMPARE(sizes.size(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(sizes.size(), 1, 1000);
        QTest::qWait(300);
        QCOMPARE(sizes.size(), 1);
    }

    void boldIsAWeightOfAtLeast75_data()
    {
        QTest::addColumn<bool>("bold");
        QTest::addColumn<int>("weight");
        QTest::newRow("bold") << true << 75;
        QTest::newRow("normal") << false << 50;
    }
    void boldIsAWeightOfAtLeast75()
    {
        QFETCH(bool, bold);
        QFETCH(int, weight);
        WCursorStyleMonitor monitor;
        QSignalSpy spy(&monitor, &WCursorStyleMonitor::fontBoldChanged);
        monitor.setBold(bold);
        QCOMPARE(monitor.fontWeight(), weight);
        // Nowhere to read styles: the value set stays and is announced.
        monitor.recheckStyles(WCursorPosition(), WCreateDetails());
        QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 1, 1000);
        QCOMPARE(spy.first().first().toBool(), bold);
    }
};

PARLANCE_TEST(tst_CursorStyleMonitor)
#include "tst_CursorStyleMonitor.moc"
