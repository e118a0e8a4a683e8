#include "WTestRegistry.h"
#include "WApplicationRegistry.h"
#include "WTestRun.h"
#include "QtSharedMemory.h"
#include "WBridgeLayout.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cstring>

// The bridge program's life as the programs see it: without "--persistent"
// it ends a moment after the last program has left, with it it serves on.
// This test is the program: it registers in the bridge's session (its own
// runtime folder, so no other bridge of the machine takes part) and leaves.
class tst_BridgeLifetime : public QObject
{
    Q_OBJECT

private slots:
    void neverStartsABridgeItself();
    void endsAfterTheLastProgramUnlessPersistent_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("ends");
        QTest::newRow("started for a program") << QStringList() << true;
        QTest::newRow("--persistent") << QStringList{"--persistent"} << false;
    }

    void endsAfterTheLastProgramUnlessPersistent()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, ends);
        const int scale = WTestRun::timeScale();
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QString runtime = home.filePath("runtime");
        QVERIFY(QDir(home.path()).mkpath("runtime") && QDir(home.path()).mkpath("tmp"));
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        env.insert("XDG_CACHE_HOME", home.filePath("cache"));
        env.insert("XDG_RUNTIME_DIR", runtime);
        env.insert("TMPDIR", home.filePath("tmp"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        // The session's shared memory is named after the runtime folder.
        const QByteArray before = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        QProcess bridge;
        const auto cleanUp = qScopeGuard([&] {
            qputenv("XDG_RUNTIME_DIR", before);
            if (bridge.state() != QProcess::NotRunning) {
                bridge.terminate();
                if (!bridge.waitForFinished(10000))
                    bridge.kill();
                bridge.waitForFinished(5000);
            }
        });
        bridge.setProcessEnvironment(env);
        bridge.start(QStringLiteral(PARLANCE_LINKWELL), arguments);
        QVERIFY(bridge.waitForStarted(30000));

        // A program comes, with the segment its client threads are listed
        // in: registered once the bridge confirms it, kept alive by its
        // beats meanwhile.
        const QString uuid = WApplicationRegistry::createUuid();
        QtSharedMemory threads(QLatin1String(WBridgeLayout::ThreadsKeyPrefix) + uuid);
        QVERIFY(threads.create(WBridgeLayout::ThreadsSize));
        QVERIFY(threads.lock(5000) && threads.attach());
        std::memset(threads.data(), 0, size_t(WBridgeLayout::ThreadsSize));
        threads.detach();
        threads.unlock();
        QElapsedTimer clock;
        clock.start();
        while (!WApplicationRegistry::isRegistered(uuid) && clock.elapsed() < 15000 * scale
               && bridge.state() == QProcess::Running) {
            WApplicationRegistry::registerApplication("BridgeLifetimeTest", uuid);
            QThread::msleep(50);
        }
        QVERIFY2(WApplicationRegistry::isRegistered(uuid),
                 qPrintable(QString("the bridge registers the program (bridge %1, %2)")
                                .arg(bridge.state())
                                .arg(QString::fromLocal8Bit(bridge.readAllStandardError().right(2000)))));

        // ... and leaves.
        WApplicationRegistry::unregisterApplication("BridgeLifetimeTest", uuid);
        threads.destroy(QtSharedMemory::Force);
        clock.restart();
        if (ends) {
            QVERIFY2(bridge.waitForFinished(30000 * scale), "the bridge ends after the last program");
            QCOMPARE(bridge.exitStatus(), QProcess::NormalExit);
            QCOMPARE(bridge.exitCode(), 0);
            // Not at once: a program started again straight away finds it.
            QVERIFY2(clock.elapsed() >= 1500, qPrintable(QString::number(clock.elapsed())));
        } else {
            QVERIFY2(!bridge.waitForFinished(6000), "the persistent bridge serves on");
        }
    }
};

// The bridge's own connection (it registers like any program) never starts
// a bridge: one that ends takes its registry out of the session first, and
// its next beat, finding none, used to start a new bridge, which then did
// the same when nobody came.
void tst_BridgeLifetime::neverStartsABridgeItself()
{
    const int scale = WTestRun::timeScale();
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString runtime = home.filePath("runtime");
    QVERIFY(QDir(home.path()).mkpath("runtime") && QDir(home.path()).mkpath("tmp"));
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    env.insert("XDG_CACHE_HOME", home.filePath("cache"));
    env.insert("XDG_RUNTIME_DIR", runtime);
    env.insert("TMPDIR", home.filePath("tmp"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    const QByteArray before = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    QProcess bridge;
    // Bridges of this session other than the one started here, by pid.
    const QByteArray session = "XDG_RUNTIME_DIR=" + QFile::encodeName(runtime);
    auto others = [&] {
        QList<qint64> found;
        for (const QString& name : QDir("/proc").entryList(QDir::Dirs)) {
            bool number = false;
            const qint64 pid = name.toLongLong(&number);
            if (!number || pid == bridge.processId())
                continue;
            QFile comm("/proc/" + name + "/comm");
            QFile environ("/proc/" + name + "/environ");
            if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != "linkwell"
                || !environ.open(QIODevice::ReadOnly))
                continue;
            if (environ.readAll().split('\0').contains(session))
                found << pid;
        }
        return found;
    };
    const auto cleanUp = qScopeGuard([&] {
        qputenv("XDG_RUNTIME_DIR", before);
        for (qint64 pid : others())
            ::kill(pid_t(pid), SIGKILL);
        if (bridge.state() != QProcess::NotRunning) {
            bridge.kill();
            bridge.waitForFinished(5000);
        }
    });
    bridge.setProcessEnvironment(env);
    bridge.start(QStringLiteral(PARLANCE_LINKWELL), {"--persistent"});
    QVERIFY(bridge.waitForStarted(30000));
    auto bridgeListed = [] {
        const QList<WApplicationInfo> running = WApplicationRegistry::runningApplications();
        return std::any_of(running.cbegin(), running.cend(),
                           [](const WApplicationInfo& info) { return info.name() == QLatin1String("Linkwell"); });
    };
    QTRY_VERIFY_WITH_TIMEOUT(bridgeListed(), 30000 * scale);

    // The registry goes, as it does when the bridge ends.
    QVERIFY(QtSharedMemory(QLatin1String(WBridgeLayout::RegistryKey)).destroy(QtSharedMemory::Force));
    // Several of the bridge's beats (every 500 ms) go by.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 2500) {
        QVERIFY2(others().isEmpty(), "the bridge started another bridge");
        QThread::msleep(100);
    }
    QVERIFY(!QtSharedMemory(QLatin1String(WBridgeLayout::RegistryKey)).exists());
}

PARLANCE_TEST(tst_BridgeLifetime)
#include "tst_BridgeLifetime.moc"
