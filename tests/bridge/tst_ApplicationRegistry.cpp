#include "WTestRegistry.h"
#include "WBridgeTestSupport.h"

#include "QtSharedMemory.h"
#include "WApplicationRegistry.h"
#include "WBridgeLayout.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QUuid>
#include <cstring>
#include <memory>

namespace {

using L = WBridgeLayout;

// A registry segment of the test's own, with nobody validating it: the
// test reads and writes its bytes as the bridge would.
class Registry
{
public:
    Registry() : m_segment(QLatin1String(L::RegistryKey))
    {
        if (m_segment.create(L::RegistrySize) && m_segment.attach())
            WApplicationRegistry::initShm(m_segment);
    }
    bool ok() const { return m_segment.isAttached(); }
    char* data() { return static_cast<char*>(m_segment.data()); }
    quint32 at(int offset) { return L::u32(data(), offset); }
    char* record(int i) { return data() + L::RegApps + i * L::AppRecordSize; }
    QString requestUuid(int base, int i) { return L::latin1(data() + base + i * L::RequestSize, L::AppUuid, L::AppUuidWidth); }
    // Adds a record as the bridge does, with the bridge beat msAgo old.
    void addRecord(const QString& name, const QString& uuid, qint64 msAgo)
    {
        const int n = int(at(L::RegAppCount));
        char* r = record(n);
        L::setBytes(r, L::AppName, L::AppNameWidth, name.toLatin1());
        L::setBytes(r, L::AppUuid, L::AppUuidWidth, uuid.toLatin1());
        const qint64 beat = QDateTime::currentMSecsSinceEpoch() - msAgo;
        L::setU32(r, L::AppBridgeBeatSecs, quint32(beat / 1000));
        L::setU32(r, L::AppBridgeBeatMsecs, quint32(beat % 1000));
        L::setU32(r, L::AppClientBeatSecs, quint32(beat / 1000));
        L::setU32(r, L::AppClientBeatMsecs, quint32(beat % 1000));
        L::setU32(r, L::AppRegisteredTime, quint32(1700000000 + n));
        L::setU32(data(), L::RegAppCount, quint32(n + 1));
    }
    QtSharedMemory& segment() { return m_segment; }

private:
    QtSharedMemory m_segment;
};

// A client-thread segment, as a program's communication thread keeps it.
std::unique_ptr<QtSharedMemory> threadSegment(const QString& uuid)
{
    auto segment = std::make_unique<QtSharedMemory>(QLatin1String(L::ThreadsKeyPrefix) + uuid);
    if (!segment->create(L::ThreadsSize))
        return nullptr;
    return segment;
}

} // namespace

class tst_ApplicationRegistry : public QObject
{
    Q_OBJECT
    std::unique_ptr<WPrivateSession> m_session;

private slots:
    void init() { m_session = std::make_unique<WPrivateSession>(); }
    void cleanup() { m_session.reset(); }

    void idsHaveTheirFormAndLength()
    {
        const QString id = WApplicationRegistry::createUuid();
        QCOMPARE(id.size(), 62);
        const QStringList parts = id.split(QStringLiteral("::"));
        QCOMPARE(parts.size(), 3);
        QVERIFY(!QUuid::fromString(parts.at(0)).isNull());
        QCOMPARE(parts.at(1), QStringLiteral("0x%1").arg(QCoreApplication::applicationPid(), 8, 16, QLatin1Char('0')));
        QCOMPARE(L::processOf(id), QCoreApplication::applicationPid());
        QVERIFY(parts.at(2).startsWith(QLatin1String("0x")));
    }

    void withoutARegistryNothingIsRegistered()
    {
        QVERIFY(!WApplicationRegistry::registerApplication(QStringLiteral("A"), QStringLiteral("{x}")));
        QVERIFY(WApplicationRegistry::runningApplications().isEmpty());
        QVERIFY(!WApplicationRegistry::isRegistered(QStringLiteral("{x}")));
        QVERIFY(!WApplicationRegistry::registerThread(QStringLiteral("{x}"), QStringLiteral("c")));
        WApplicationRegistry::unregisterApplication(QStringLiteral("A"), QStringLiteral("{x}")); // nothing to do
    }

    // The heartbeat: true while the bridge's own beat in the record is
    // fresh; a record the bridge has not made yet queues a request each time.
    void registerApplicationFollowsTheBridgesBeat_data()
    {
        QTest::addColumn<qint64>("bridgeBeatAgo");
        QTest::addColumn<bool>("registered");
        QTest::newRow("fresh") << qint64(200) << true;
        QTest::newRow("9.5 s") << qint64(9500) << true;
        QTest::newRow("11 s") << qint64(11000) << false;
        QTest::newRow("an hour") << qint64(3600000) << false;
    }
    void registerApplicationFollowsTheBridgesBeat()
    {
        QFETCH(qint64, bridgeBeatAgo);
        QFETCH(bool, registered);
        Registry registry;
        QVERIFY(registry.ok());
        registry.addRecord(QStringLiteral("Other"), QStringLiteral("{other}"), 0);
        registry.addRecord(QStringLiteral("Me"), QStringLiteral("{me}"), bridgeBeatAgo);
        const quint32 counter = registry.at(L::RegChangeCounter);
        QCOMPARE(WApplicationRegistry::registerApplication(QStringLiteral("Me"), QStringLiteral("{me}")), registered);
        // The program's own beat was written; no request was queued.
        QVERIFY(L::u32(registry.record(1), L::AppClientBeatSecs) >= quint32(QDateTime::currentSecsSinceEpoch() - 5));
        QCOMPARE(registry.at(L::RegRegisterCount), 0u);
        QCOMPARE(registry.at(L::RegChangeCounter), counter);
    }

    void aPendingRegistrationQueuesAgain()
    {
        Registry registry;
        QVERIFY(WApplicationRegistry::registerApplication(QStringLiteral("New"), QStringLiteral("{new}")));
        QVERIFY(WApplicationRegistry::registerApplication(QStringLiteral("New"), QStringLiteral("{new}")));
        QCOMPARE(registry.at(L::RegRegisterCount), 2u);
        QCOMPARE(registry.at(L::RegChangeCounter), 2u);
        QCOMPARE(registry.requestUuid(L::RegRegisterRequests, 1), QStringLiteral("{new}"));
        WApplicationRegistry::unregisterApplication(QStringLiteral("New"), QStringLiteral("{new}"));
        QCOMPARE(registry.at(L::RegUnregisterCount), 1u);
        QCOMPARE(registry.requestUuid(L::RegUnregisterRequests, 0), QStringLiteral("{new}"));
    }

    // A full queue is never written past; the registration then fails,
    // because nobody is emptying it.
    void aFullQueueStaysInBounds()
    {
        Registry registry;
        for (int i = 0; i < L::MaxRequests; ++i)
            QVERIFY(WApplicationRegistry::registerApplication(QStringLiteral("P"), QStringLiteral("{p%1}").arg(i)));
        QVERIFY(!WApplicationRegistry::registerApplication(QStringLiteral("P"), QStringLiteral("{one too many}")));
        QCOMPARE(registry.at(L::RegRegisterCount), quint32(L::MaxRequests));
        // The first unregister request is still zero: nothing spilled over.
        QCOMPARE(registry.requestUuid(L::RegUnregisterRequests, 0), QString());
    }

    // A registry that cannot be attached is no bridge: false, not true.
    void aRegistryOfTheWrongSizeIsNoBridge()
    {
        QtSharedMemory small{QLatin1String(L::RegistryKey)};
        QVERIFY(small.create(100));
        QVERIFY(!WApplicationRegistry::registerApplication(QStringLiteral("A"), QStringLiteral("{a}")));
        WApplicationRegistry bridgeSide;
        QVERIFY(!bridgeSide.isValid());
    }

    void threadListsKeepTheirBounds()
    {
        Registry registry;
        auto threads = threadSegment(QStringLiteral("{app}"));
        QVERIFY(threads);
        for (int i = 0; i < L::MaxThreads; ++i)
            QVERIFY(WApplicationRegistry::registerThread(QStringLiteral("{app}"), QStringLiteral("c%1").arg(i % 3)));
        QVERIFY(!WApplicationRegistry::registerThread(QStringLiteral("{app}"), QStringLiteral("513th")));
        QVERIFY(threads->attach());
        QCOMPARE(L::u32(threads->constData(), L::ThrCount), quint32(L::MaxThreads));
        // Every entry of one id goes, duplicates too; the rest move down.
        WApplicationRegistry::unregisterThread(QStringLiteral("{app}"), QStringLiteral("c1"));
        const int left = int(L::u32(threads->constData(), L::ThrCount));
        QCOMPARE(left, L::MaxThreads - 171);
        for (int i = 0; i < left; ++i)
            QVERIFY(L::latin1(threads->constData(), L::ThrIds + i * L::IdWidth, L::IdWidth) != QLatin1String("c1"));
        QCOMPARE(L::latin1(threads->constData(), L::ThrIds + (L::MaxThreads - 1) * L::IdWidth, L::IdWidth), QString());
    }

    // The bridge side applies the queued requests: a duplicate registers
    // once, an unregister request removes every record of its id, a record
    // whose program's thread segment is gone is dropped, and the bridge
    // writes its own beat into every live record.
    void validationAppliesTheRequests()
    {
        Registry registry;
        auto a = threadSegment(QStringLiteral("{a}"));
        auto b = threadSegment(QStringLiteral("{b}"));
        auto bridgeOwn = threadSegment(QStringLiteral("{bridge}"));
        WApplicationRegistry::registerApplication(QStringLiteral("Linkwell"), QStringLiteral("{bridge}"));
        WApplicationRegistry::registerApplication(QStringLiteral("Alpha"), QStringLiteral("{a}"));
        WApplicationRegistry::registerApplication(QStringLiteral("Alpha"), QStringLiteral("{a}"));
        WApplicationRegistry::registerApplication(QStringLiteral("Beta"), QStringLiteral("{b}"));
        WApplicationRegistry::registerApplication(QStringLiteral("Gone"), QStringLiteral("{gone}")); // no thread segment

        WApplicationRegistry bridgeSide;
        QVERIFY(bridgeSide.isValid());
        QSignalSpy counts(&bridgeSide, &WApplicationRegistry::registrationCountChanged);
        QSignalSpy last(&bridgeSide, &WApplicationRegistry::lastAppDetached);
        QTRY_COMPARE_WITH_TIMEOUT(bridgeSide.registrationCount(), 3, 10000);
        QList<WApplicationInfo> apps = WApplicationRegistry::runningApplications();
        QCOMPARE(apps.size(), 3);
        QStringList names;
        for (const WApplicationInfo& info : apps)
            names << info.name();
        QCOMPARE(names, QStringList({QStringLiteral("Linkwell"), QStringLiteral("Alpha"), QStringLiteral("Beta")}));
        QVERIFY(WApplicationRegistry::registerApplication(QStringLiteral("Alpha"), QStringLiteral("{a}")));
        QTRY_VERIFY_WITH_TIMEOUT(counts.count() >= 1, 10000);
        QCOMPARE(counts.last().at(0).toInt(), 3);

        // Beta ends normally (an unregister request), Alpha dies (its
        // segment goes with it): only the bridge is left, and the bridge
        // hears that the last program has gone, again and again.
        WApplicationRegistry::unregisterApplication(QStringLiteral("Beta"), QStringLiteral("{b}"));
        a.reset();
        QTRY_COMPARE_WITH_TIMEOUT(bridgeSide.registrationCount(), 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(last.count() >= 3, 10000);
        QCOMPARE(WApplicationRegistry::runningApplications().first().name(), QStringLiteral("Linkwell"));
    }

    // With nobody but the bridge ever registered, the bridge never hears
    // that the last program has gone.
    void noLastDetachBeforeAnyoneCame()
    {
        Registry registry;
        auto bridgeOwn = threadSegment(QStringLiteral("{bridge}"));
        WApplicationRegistry::registerApplication(QStringLiteral("Linkwell"), QStringLiteral("{bridge}"));
        WApplicationRegistry bridgeSide;
        QSignalSpy last(&bridgeSide, &WApplicationRegistry::lastAppDetached);
        QTRY_COMPARE_WITH_TIMEOUT(bridgeSide.registrationCount(), 1, 10000);
        // Several validations later still nothing.
        const int start = bridgeSide.registrationCount();
        QTRY_VERIFY_WITH_TIMEOUT(WApplicationRegistry::runningApplications().size() == start
                                     && WApplicationRegistry::runningApplications().first().idleTime() < 2000,
                                 10000);
        QCOMPARE(last.count(), 0);
    }

    // A full record table: the 257th program is not written past the end.
    void aFullTableStaysInBounds()
    {
        Registry registry;
        std::vector<std::unique_ptr<QtSharedMemory>> segments;
        for (int i = 0; i < L::MaxApps; ++i) {
            registry.addRecord(QStringLiteral("P"), QStringLiteral("{p%1}").arg(i), 0);
            segments.push_back(threadSegment(QStringLiteral("{p%1}").arg(i)));
        }
        segments.push_back(threadSegment(QStringLiteral("{late}")));
        WApplicationRegistry::registerApplication(QStringLiteral("Late"), QStringLiteral("{late}"));
        WApplicationRegistry bridgeSide;
        QTRY_COMPARE_WITH_TIMEOUT(registry.at(L::RegRegisterCount), 0u, 10000);
        QCOMPARE(registry.at(L::RegAppCount), quint32(L::MaxApps));
        QVERIFY(!WApplicationRegistry::isRegistered(QStringLiteral("{late}")));
    }

    // Heartbeats are full dates: the idle time of a program that beat just
    // before midnight and a bridge that beat just after is two seconds.
    void idleTimeCrossesMidnight()
    {
        const QDateTime before(QDate(2024, 3, 1), QTime(23, 59, 59, 500), Qt::UTC);
        const QDateTime after(QDate(2024, 3, 2), QTime(0, 0, 1, 500), Qt::UTC);
        const WApplicationInfo info(QStringLiteral("A"), QStringLiteral("{a}"), before, before.toMSecsSinceEpoch(),
                                    after.toMSecsSinceEpoch(), 0);
        QCOMPARE(info.idleTime(), 2000);
    }
};

PARLANCE_TEST(tst_ApplicationRegistry)
#include "tst_ApplicationRegistry.moc"
