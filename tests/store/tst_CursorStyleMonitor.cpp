#include "WTestRegistry.h"

#include "WCreateDetails.h"
#include "WCursorPosition.h"
#include "WCursorStyleMonitor.h"

#include <QElapsedTimer>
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
        // Rechecks 100 ms apart make one burst only while the machine keeps
        // that pace: a stalled run (a gap near the 200 ms wait) proves
        // nothing and is run again.
        for (int attempt = 0; attempt < 10; ++attempt) {
            WCursorStyleMonitor monitor;
            QSignalSpy sizes(&monitor, &WCursorStyleMonitor::fontSizeChanged);
            QElapsedTimer sinceRecheck;
            bool kept = true;
            int early = 0;
            for (int i = 0; i < 3 && kept; ++i) {
                monitor.recheckStyles(WCursorPosition(), WCreateDetails());
                sinceRecheck.start();
                QTest::qWait(100);
                early = int(sizes.size());
                kept = sinceRecheck.elapsed() < 180;
            }
            if (!kept)
                continue;
            QCOMPARE(early, 0);
            QTRY_COMPARE_WITH_TIMEOUT(sizes.size(), 1, 10000);
            QTest::qWait(300);
            QCOMPARE(sizes.size(), 1);
            return;
        }
        QSKIP("the machine never kept a 100 ms pace for three rechecks");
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
