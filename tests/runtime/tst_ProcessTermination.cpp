/*
 * Runs killProcessesByName() on real processes and md5HexDigest() on data with known digests. For
 * the first, sleeperNamed() copies sleep under a name of its own and start() launches that copy.
 * The tests then compare the returned count with what became of the processes. Each sleeper is
 * started for 30 seconds, so one that is missed ends by itself.
 */
#include "WTestRegistry.h"
#include "WRuntimeFunctions.h"

#include <QProcess>
#include <QStandardPaths>

#include <unistd.h>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Needs a Unix-like system with /bin/sleep, and /proc for the test with another user. The
// temporary directory lives as long as the test object, so a copy made once can be used again by a
// later call.
class tst_ProcessTermination : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // A copy of sleep under a name no other process has.
    QString sleeperNamed(const QString& name)
    {
        const QString exe = m_dir.path() + "/" + name;
        if (!QFileInfo::exists(exe)) {
            // The empty string tells the caller that there is no program to start.
            if (!QFile::copy("/bin/sleep", exe))
                return QString();
            QFile::setPermissions(exe, QFile::permissions(exe) | QFile::ExeUser);
        }
        return exe;
    }
    // Gives null if the program has not started within five seconds. The caller owns the process,
    // and since QProcess kills a running child when it is destroyed, a test that fails early
    // leaves no sleeper behind.
    std::unique_ptr<QProcess> start(const QString& exe)
    {
        auto p = std::make_unique<QProcess>();
        p->start(exe, {"30"});
        if (!p->waitForStarted(5000))
            return nullptr;
        return p;
    }

private slots:
    // Case is ignored on both sides, and an .exe ending on the asked name is dropped, so
    // PWSleepC.exe finds pwsleepc. A name with a directory in it matches nothing, even if its last
    // part is running. Each row uses its own name, so the rows cannot count each other's
    // processes.
    void endsEveryMatchingProcess_data()
    {
        QTest::addColumn<QString>("exe");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<int>("ended");
        QTest::newRow("same name") << "pwsleepa" << "pwsleepa" << 2;
        QTest::newRow("case ignored") << "PWSLEEPB" << "pwsleepb" << 2;
        QTest::newRow("windows suffix") << "pwsleepc" << "PWSleepC.exe" << 2;
        QTest::newRow("path never matches") << "pwsleepd" << "/bin/pwsleepd" << 0;
        QTest::newRow("other name") << "pwsleepe" << "pwsleepx" << 0;
    }
    void endsEveryMatchingProcess()
    {
        QFETCH(QString, exe);
        QFETCH(QString, asked);
        QFETCH(int, ended);
        const QString path = sleeperNamed(exe);
        QVERIFY(!path.isEmpty());
        // Two processes of one name show that the search does not stop at the first match.
        auto a = start(path);
        auto b = start(path);
        QVERIFY(a && b);
        QCOMPARE(killProcessesByName(asked), ended);
        if (ended) {
            QVERIFY(a->waitForFinished(5000));
            QVERIFY(b->waitForFinished(5000));
            // CrashExit means that a signal ended the process. A sleep that ran its full time
            // would report NormalExit.
            QCOMPARE(a->exitStatus(), QProcess::CrashExit);
        } else {
            // With nothing to match, both sleepers must survive the call, and the test has to end
            // them itself.
            QCOMPARE(a->state(), QProcess::Running);
            a->kill();
            b->kill();
            a->waitForFinished();
            b->waitForFinished();
        }
    }

    // Root may signal any process, so a spared sleeper means that the function itself passed it
    // over, not that the system refused. One sleeper runs as user 65534 and one as the current
    // user, and only the second may be counted.
    void otherUsersAreLeftAlone()
    {
        if (::getuid() != 0 || QStandardPaths::findExecutable("setpriv").isEmpty())
            QSKIP("needs root and setpriv to start a process of another user");
        // A temporary directory is open to its owner alone. The other user needs these rights on
        // the directory and on the copy to run it.
        QFile::setPermissions(m_dir.path(), QFile::permissions(m_dir.path()) | QFile::ExeOther | QFile::ReadOther);
        const QString exe = sleeperNamed("pwsleepother");
        QFile::setPermissions(exe, QFile::permissions(exe) | QFile::ExeOther | QFile::ReadOther);
        QProcess other;
        other.start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", exe, "30"});
        QVERIFY(other.waitForStarted(5000));
        // setpriv keeps its own name until it has become the sleeper.
        const QString comm = QStringLiteral("/proc/%1/comm").arg(other.processId());
        // Reads the name anew on each try. The process id stays the same when setpriv turns into
        // the sleeper, so the path remains right.
        const auto nameOf = [&comm] {
            QFile file(comm);
            return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()).trimmed() : QString();
        };
        QTRY_COMPARE_WITH_TIMEOUT(nameOf(), QStringLiteral("pwsleepother"), 20000);
        auto mine = start(exe);
        QVERIFY(mine);
        QCOMPARE(killProcessesByName("pwsleepother"), 1);
        QVERIFY(mine->waitForFinished(5000));
        QCOMPARE(other.state(), QProcess::Running);
        other.kill();
        other.waitForFinished();
    }

    void nothingRunningEndsNothing()
    {
        QCOMPARE(killProcessesByName("no-process-has-this-name"), 0);
    }

    // The first seven rows are the test strings of RFC 1321. The last one holds a zero byte and
    // passes its length, 3, because the constructor would otherwise stop at the zero. It shows
    // that the data is hashed by size and not as a C string.
    void md5MatchesTheReferenceSuite_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("digest");
        QTest::newRow("empty") << QByteArray("") << "d41d8cd98f00b204e9800998ecf8427e";
        QTest::newRow("a") << QByteArray("a") << "0cc175b9c0f1b6a831c399e269772661";
        QTest::newRow("abc") << QByteArray("abc") << "900150983cd24fb0d6963f7d28e17f72";
        QTest::newRow("message digest") << QByteArray("message digest") << "f96b697d7cb7938d525a2f31aaf161d0";
        QTest::newRow("alphabet") << QByteArray("abcdefghijklmnopqrstuvwxyz") << "c3fcd3d76192e4007dfb496cca67e13b";
        QTest::newRow("alphanumeric")
            << QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789")
            << "d174ab98d277d9f5a5611c2c9f419d9f";
        QTest::newRow("digits")
            << QByteArray("12345678901234567890123456789012345678901234567890123456789012345678901234567890")
            << "57edf4a22be3c955ac49da2e2107b67a";
        QTest::newRow("binary with nul") << QByteArray("\0\x01\xff", 3) << "ffbb8cd5a232b7d906904533e9609f48";
    }
    void md5MatchesTheReferenceSuite()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, digest);
        const QString d = md5HexDigest(data);
        // An MD5 digest has 16 bytes, each written as two hex digits with leading zeros kept.
        QCOMPARE(d.size(), 32);
        QCOMPARE(d, digest);
    }
};

PARLANCE_TEST(tst_ProcessTermination)
#include "tst_ProcessTermination.moc"
