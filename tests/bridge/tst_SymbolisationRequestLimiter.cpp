#include "WTestRegistry.h"

#include "WSymbolisationRequestLimiter.h"

#include <QSignalSpy>
#include <QTest>

// The process-wide bound on running symbolisation requests.
class tst_SymbolisationRequestLimiter : public QObject
{
    Q_OBJECT
private:
    static WSymbolisationRequestLimiter& limiter() { return WSymbolisationRequestLimiter::instance(); }

private slots:
    void cleanup()
    {
        while (limiter().runningRequests() > 0)
            limiter().unlock();
        limiter().setRequestLimit(4);
    }

    void oneInstance()
    {
        QCOMPARE(&WSymbolisationRequestLimiter::instance(), &WSymbolisationRequestLimiter::instance());
        QCOMPARE(limiter().requestLimit(), 4);
        QCOMPARE(limiter().runningRequests(), 0);
    }

    void sequences_data()
    {
        // Steps: L lock, U unlock, S<n> set the limit. locks: the result of
        // each L in turn; released: how often lockReleased() came.
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("locks");
        QTest::addColumn<int>("running");
        QTest::addColumn<int>("released");
        QTest::newRow("fifth lock refused") << "L L L L L" << "11110" << 4 << 0;
        QTest::newRow("unlock of a full limiter announces") << "L L L L U" << "1111" << 3 << 1;
        QTest::newRow("only the first slot back announces") << "L L L L U U U" << "1111" << 1 << 1;
        QTest::newRow("unlock below the limit is silent") << "L L U" << "11" << 1 << 0;
        QTest::newRow("refill and free again") << "L L L L U L U" << "11111" << 3 << 2;
        QTest::newRow("unlock without lock changes nothing") << "U L L L L L" << "11110" << 4 << 0;
        QTest::newRow("raised limit of a full limiter announces") << "L L L L S6 L L L" << "1111110" << 6 << 1;
        QTest::newRow("raised limit with room is silent") << "L S6" << "1" << 1 << 0;
        QTest::newRow("lowered limit") << "L L L S2 L U U" << "1110" << 1 << 1;
    }
    void sequences()
    {
        QFETCH(QString, steps);
        QFETCH(QString, locks);
        QFETCH(int, running);
        QFETCH(int, released);
        QSignalSpy spy(&limiter(), &WSymbolisationRequestLimiter::lockReleased);
        QString got;
        for (const QString& step : steps.split(QLatin1Char(' '))) {
            if (step == QLatin1String("L"))
                got.append(limiter().lock() ? QLatin1Char('1') : QLatin1Char('0'));
            else if (step == QLatin1String("U"))
                limiter().unlock();
            else
                limiter().setRequestLimit(step.mid(1).toInt());
        }
        QCOMPARE(got, locks);
        QCOMPARE(limiter().runningRequests(), running);
        QCOMPARE(spy.count(), released);
    }
};

PARLANCE_TEST(tst_SymbolisationRequestLimiter)
#include "tst_SymbolisationRequestLimiter.moc"
