#include "WLoginLimiter.h"
#include "WTestRegistry.h"

#include <QTest>

// The login limiter remembers failed logins only as long as its rules say:
// an account or source that was held back is let go again as its bucket
// refills, one try per refill, and an account's rightful caller clears its
// failures from that source. (The account checks with a real database are
// in tst_AccountChecks.)
class tst_LoginLimiter : public QObject
{
    Q_OBJECT

private slots:
    void failuresAreForgottenInTime_data()
    {
        // failures: how many wrong keys, spread over how many accounts and
        // sources; then the account and source asked about, how long after
        // the last failure, and whether it may try.
        QTest::addColumn<int>("failures");
        QTest::addColumn<int>("accounts");
        QTest::addColumn<int>("sources");
        QTest::addColumn<QString>("askAccount");
        QTest::addColumn<QString>("askSource");
        QTest::addColumn<qint64>("after");
        QTest::addColumn<bool>("mayTry");
        using R = WLoginLimiter;
        const int pair = int(R::kAccountFromSource.burst);
        const qint64 pairRefill = qint64(1000 / R::kAccountFromSource.perSecond);
        const int account = int(R::kAccount.burst);
        const qint64 accountRefill = qint64(1000 / R::kAccount.perSecond);
        const int source = int(R::kSource.burst);
        const qint64 sourceRefill = qint64(1000 / R::kSource.perSecond);
        QTest::newRow("one short of the burst") << pair - 1 << 1 << 1 << "a0" << "s0" << qint64(0) << true;
        QTest::newRow("account from a source, at once") << pair << 1 << 1 << "a0" << "s0" << qint64(0) << false;
        QTest::newRow("account from a source, just before a refill")
            << pair << 1 << 1 << "a0" << "s0" << pairRefill - 50 << false;
        QTest::newRow("account from a source, after a refill")
            << pair << 1 << 1 << "a0" << "s0" << pairRefill << true;
        QTest::newRow("account from a source, the account elsewhere")
            << pair << 1 << 1 << "a0" << "s1" << qint64(0) << true;
        QTest::newRow("account from every source, at once")
            << account << 1 << account << "a0" << "new source" << qint64(0) << false;
        QTest::newRow("account from every source, after a refill")
            << account << 1 << account << "a0" << "new source" << accountRefill << true;
        QTest::newRow("account from every source, another account")
            << account << 1 << account << "a1" << "s0" << qint64(0) << true;
        QTest::newRow("source with every account, at once")
            << source << source << 1 << "new account" << "s0" << qint64(0) << false;
        QTest::newRow("source with every account, after a refill")
            << source << source << 1 << "new account" << "s0" << sourceRefill << true;
        QTest::newRow("source with every account, another source")
            << source << source << 1 << "new account" << "s1" << qint64(0) << true;
    }
    void failuresAreForgottenInTime()
    {
        QFETCH(int, failures);
        QFETCH(int, accounts);
        QFETCH(int, sources);
        QFETCH(QString, askAccount);
        QFETCH(QString, askSource);
        QFETCH(qint64, after);
        QFETCH(bool, mayTry);
        qint64 now = 1000;
        WLoginLimiter limiter([&now] { return now; });
        for (int i = 0; i < failures; ++i)
            limiter.failed(QStringLiteral("a%1").arg(i % accounts), QStringLiteral("s%1").arg(i % sources));
        now += after;
        QCOMPARE(limiter.mayTry(askAccount, askSource), mayTry);
        if (!mayTry || after == 0)
            return;
        // A refill is one try, not a clean slate.
        limiter.failed(askAccount, askSource);
        QVERIFY(!limiter.mayTry(askAccount, askSource));
    }

    // The rightful caller's login forgets that account's failures from its
    // source, not those of the account from every source.
    void anAdmittedCallerClearsItsSourcesFailures()
    {
        qint64 now = 0;
        WLoginLimiter limiter([&now] { return now; });
        const int pair = int(WLoginLimiter::kAccountFromSource.burst);
        for (int i = 0; i < pair; ++i)
            limiter.failed(QStringLiteral("pupil"), QStringLiteral("home"));
        QVERIFY(!limiter.mayTry(QStringLiteral("pupil"), QStringLiteral("home")));
        limiter.admitted(QStringLiteral("pupil"), QStringLiteral("home"));
        QVERIFY(limiter.mayTry(QStringLiteral("pupil"), QStringLiteral("home")));

        for (int i = 0; i < int(WLoginLimiter::kAccount.burst); ++i)
            limiter.failed(QStringLiteral("pupil"), QStringLiteral("src%1").arg(i));
        limiter.admitted(QStringLiteral("pupil"), QStringLiteral("home"));
        QVERIFY(!limiter.mayTry(QStringLiteral("pupil"), QStringLiteral("home")));
    }
};

PARLANCE_TEST(tst_LoginLimiter)
#include "tst_LoginLimiter.moc"
