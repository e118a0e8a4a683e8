#include "WTestRegistry.h"
#include "WExplicitUuid.h"
#include "WSleeper.h"
#include "WSocketInitialiser.h"
#include "WUuidGenerator.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

class tst_RuntimeHelpers : public QObject
{
    Q_OBJECT
private slots:
    void uuidsAreFreshAndNotNull()
    {
        QSet<QUuid> seen;
        for (int i = 0; i < 200; ++i) {
            const QUuid id = WUuidGenerator::generateUuid();
            QVERIFY(!id.isNull());
            QVERIFY2(!seen.contains(id), "generateUuid repeated a value");
            seen.insert(id);
        }
    }

    void explicitUuidValueSemantics()
    {
        const WExplicitUuid a, b;
        QVERIFY(a.isNull());
        QVERIFY(a == b);

        const QUuid raw = WUuidGenerator::generateUuid();
        WExplicitUuid c(raw);
        WExplicitUuid d = c;
        QCOMPARE(d.uuid(), raw);
        QVERIFY(c == d);
        QVERIFY(c != a);

        // Copies through the base stay independent of the original.
        d = WExplicitUuid(WUuidGenerator::generateUuid());
        QCOMPARE(c.uuid(), raw);
        QVERIFY(c != d);
    }

    void sleeperBlocksForAtLeastTheGivenTime()
    {
        QElapsedTimer t;
        t.start();
        WSleeper::msleep(30);
        QVERIFY(t.elapsed() >= 25);
        t.restart();
        WSleeper::usleep(20000);
        QVERIFY(t.elapsed() >= 15);
    }

    void socketInitialiserDeletesItselfWhenFinished()
    {
        QObject parent;
        QPointer<WSocketInitialiser> init = new WSocketInitialiser(&parent);
        init->start();
        QTRY_VERIFY_WITH_TIMEOUT(init.isNull(), 10000);
    }
};

PARLANCE_TEST(tst_RuntimeHelpers)
#include "tst_RuntimeHelpers.moc"
