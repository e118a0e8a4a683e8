/*
 * Checks how a named shared memory segment is created, sized, mapped, locked, counted and removed,
 * between objects of one process and between processes. Each test makes up a new key, so neither
 * leftovers nor tests running beside it get in its way. Where a second process matters, a Peer
 * starts the helper program with a command and that key, waits until it says "ready", and then
 * steers it with lines on its input or kills it. Several tests also look at the file under
 * /dev/shm, so the answers of the class are compared with what the system shows.
 */
#include "WTestRegistry.h"
#include "QtSharedMemory.h"
#include "WFunctionThread.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <QUuid>

#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The random part keeps a segment left behind by a crashed run from being met again; the given
// word only makes the key readable.
QString freshKey(const char* what)
{
    return QStringLiteral("tst_SharedMemory::%1::%2").arg(QLatin1String(what), QUuid::createUuid().toString());
}

// On Linux a POSIX shared memory object shows up as a file in this folder. The system name brings
// its own leading slash, so the two parts are simply joined.
QString devShmPath(const QString& key)
{
    return QStringLiteral("/dev/shm") + QtSharedMemory::systemName(key);
}

// The other process: started with a command, ready once it printed "ready".
class Peer
{
public:
    // Returns without waiting for the process, so a test must see ready() succeed before it relies
    // on what the peer has done.
    explicit Peer(const QStringList& arguments)
    {
        m_process.setProgram(QStringLiteral(PARLANCE_SHMPEER));
        m_process.setArguments(arguments);
        m_process.start();
    }
    ~Peer()
    {
        // A failed check leaves the test function early with the peer still waiting for input.
        // Killing it here keeps it from outliving the test and holding its segment.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }
    // Waits for a line from the peer; the line without its end.
    QString line(int timeoutMs = 30000)
    {
        // Waits in slices of 200 ms so that the deadline and the end of the process are both
        // noticed soon, even when nothing arrives.
        QElapsedTimer clock;
        clock.start();
        while (!m_process.canReadLine() && clock.elapsed() < timeoutMs
               && m_process.state() != QProcess::NotRunning)
            m_process.waitForReadyRead(200);
        // One last short wait before giving up. If there is still no line, readLine() returns what
        // it has, possibly nothing, and the caller sees an empty string.
        if (!m_process.canReadLine())
            m_process.waitForReadyRead(100);
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }
    // Also false when the peer printed "failed" with a reason, ended without a word or took too
    // long, since the whole line must match.
    bool ready() { return line() == QLatin1String("ready"); }
    void say(const char* text)
    {
        // The peer reads whole lines, so the text does nothing until the newline follows. No event
        // loop runs here, so the write has to be pushed out by waiting for it.
        m_process.write(text);
        m_process.write("\n");
        m_process.waitForBytesWritten(5000);
    }
    void kill()
    {
        // The peer gets no chance to run its destructors, so whatever it held must be released
        // without its help. Waiting for its end matters: the checks that follow assume it is gone.
        // A failed check in here returns only from this helper, not from the calling test.
        m_process.kill();
        QVERIFY(m_process.waitForFinished(10000));
    }
    void exitNormally()
    {
        // Here the peer leaves main() by its return, so its segment object is destroyed in the
        // ordinary way, unlike after kill().
        say("exit");
        QVERIFY(m_process.waitForFinished(10000));
        QCOMPARE(m_process.exitCode(), 0);
    }
    // Valid only while the process runs; compare it before the peer is ended.
    qint64 pid() const { return m_process.processId(); }

private:
    QProcess m_process;
};

} // namespace

// Qt Test runs each private slot as a test, and one with a _data partner once for every row that
// partner adds.
class tst_SharedMemory : public QObject
{
    Q_OBJECT

private slots:
    void createsExactlyTheSizeAsked_data()
    {
        QTest::addColumn<int>("size");
        // One byte, the connection block, the registry, the messenger.
        QTest::newRow("1") << 1;
        QTest::newRow("connection block") << 196;
        // Not a multiple of the usual 4096-byte page: 25 pages and 1040 bytes. The size reported
        // must be the one asked for, not one rounded up to whole pages.
        QTest::newRow("registry") << 103440;
        QTest::newRow("messenger") << 624644;
    }
    void createsExactlyTheSizeAsked()
    {
        QFETCH(int, size);
        const QString key = freshKey("size");
        QtSharedMemory owner(key);
        QVERIFY2(owner.create(size), qPrintable(owner.errorString()));
        // Creating takes a hold on the segment but doesn't map it; data() is used only after
        // attach().
        QVERIFY(!owner.isAttached());
        QtSharedMemory other(key);
        QVERIFY2(other.attach(), qPrintable(other.errorString()));
        QCOMPARE(other.size(), size);
        const auto* bytes = static_cast<const unsigned char*>(other.constData());
        bool zero = true;
        for (int i = 0; i < size; ++i)
            zero = zero && bytes[i] == 0;
        QVERIFY(zero);
        // What one object writes, the other reads.
        QVERIFY(owner.attach());
        // The last byte is the one to try: it shows that both mappings reach to the full size. For
        // size 1 it is also the first.
        static_cast<char*>(owner.data())[size - 1] = 'x';
        QCOMPARE(static_cast<const char*>(other.constData())[size - 1], 'x');
    }

    void refusesASecondCreateAndBadSizes()
    {
        const QString key = freshKey("twice");
        // The third object has a key of its own, so its exists() below can't be answered by the
        // segment that the first one made.
        QtSharedMemory first(key), second(key), zero(freshKey("zero"));
        QVERIFY(first.create(16));
        QVERIFY(!second.create(16));
        QVERIFY(second.errorString().contains(QLatin1String("exists")));
        QVERIFY(!zero.create(0));
        QVERIFY(!zero.create(-5));
        // A refused size must leave no empty segment behind under the name.
        QVERIFY(!zero.exists());
    }

    // The segment lives exactly as long as some object that created or
    // attached it holds it; detaching keeps the hold.
    void lifeFollowsTheHolders_data()
    {
        // Each row is a list of steps, carried out from left to right, and whether the segment
        // should still be there after the last.
        QTest::addColumn<QString>("steps");
        QTest::addColumn<bool>("exists");
        QTest::newRow("created") << "create" << true;
        QTest::newRow("creator deleted") << "create,delete-creator" << false;
        QTest::newRow("creator destroys") << "create,destroy-creator" << false;
        QTest::newRow("attached then creator deleted") << "create,attach,delete-creator" << true;
        QTest::newRow("attached, detached, creator deleted") << "create,attach,detach,delete-creator" << true;
        QTest::newRow("both gone") << "create,attach,delete-creator,delete-attacher" << false;
        // A plain destroy gives up only the caller's own hold, so the creator keeps the segment
        // alive. The forced one in the next row ends it in spite of both holders.
        QTest::newRow("attacher destroys, creator stays") << "create,attach,destroy-attacher" << true;
        QTest::newRow("forced destroy by a stranger") << "create,attach,force" << false;
        QTest::newRow("a lock alone is no hold") << "create,lock-stranger,delete-creator" << false;
    }
    void lifeFollowsTheHolders()
    {
        QFETCH(QString, steps);
        QFETCH(bool, exists);
        const QString key = freshKey("life");
        // Held by pointers so that a step can delete one object in the middle of the test. The
        // stranger neither creates nor attaches, so it has no hold of its own.
        auto creator = std::make_unique<QtSharedMemory>(key);
        auto attacher = std::make_unique<QtSharedMemory>(key);
        auto stranger = std::make_unique<QtSharedMemory>(key);
        for (const QString& step : steps.split(QLatin1Char(','))) {
            if (step == QLatin1String("create"))
                QVERIFY(creator->create(32));
            else if (step == QLatin1String("attach"))
                QVERIFY(attacher->attach());
            else if (step == QLatin1String("detach"))
                QVERIFY(attacher->detach());
            else if (step == QLatin1String("delete-creator"))
                creator.reset();
            else if (step == QLatin1String("delete-attacher"))
                attacher.reset();
            else if (step == QLatin1String("destroy-creator"))
                QVERIFY(creator->destroy());
            else if (step == QLatin1String("destroy-attacher"))
                QVERIFY(attacher->destroy());
            else if (step == QLatin1String("force"))
                QVERIFY(stranger->destroy(QtSharedMemory::Force));
            else if (step == QLatin1String("lock-stranger"))
                QVERIFY(stranger->lock() && stranger->unlock());
            else
                QFAIL(qPrintable(step));
        }
        // A new object without a hold asks last. Its attach() comes after the other two checks
        // because it takes a hold itself and could otherwise affect their answer.
        QtSharedMemory probe(key);
        QCOMPARE(probe.exists(), exists);
        QCOMPARE(QFileInfo::exists(devShmPath(key)), exists);
        QCOMPARE(probe.attach(), exists);
    }

    // A process that dies lets go of its segments: they count as gone at
    // once, and the name can be made again.
    void aKilledCreatorsSegmentIsGone_data()
    {
        QTest::addColumn<bool>("sweep");
        QTest::newRow("seen by a look") << false;
        QTest::newRow("swept") << true;
    }
    void aKilledCreatorsSegmentIsGone()
    {
        QFETCH(bool, sweep);
        const QString key = freshKey("killed");
        Peer peer({QStringLiteral("create"), key, QStringLiteral("100")});
        QVERIFY(peer.ready());
        QtSharedMemory probe(key);
        QVERIFY(probe.exists());
        // The peer attaches after creating, which gives the one attachment; a look by the probe
        // adds none.
        QCOMPARE(probe.numAttachments(), 1);
        peer.kill();
        // The name may still be there, or gone already: every bridge of this
        // user (another test's, another program's) sweeps now and then.
        if (sweep) {
            // The file is checked before the probe looks again, so that it is the sweep that has
            // to have removed the name.
            QtSharedMemory::removeStaleSegments();
            QVERIFY(!QFileInfo::exists(devShmPath(key)));
        }
        // The order matters when nothing was swept: the name may still exist up to here, and the
        // check of the file after it expects it to be gone once exists() has looked.
        QVERIFY(!probe.exists()); // nobody holds it
        QVERIFY(!QFileInfo::exists(devShmPath(key)));
        QtSharedMemory again(key);
        QVERIFY2(again.create(100), qPrintable(again.errorString()));
    }

    void attachToALiveSegmentOfAnotherProcess()
    {
        const QString key = freshKey("peer");
        Peer peer({QStringLiteral("create"), key, QStringLiteral("10")});
        QVERIFY(peer.ready());
        QtSharedMemory mine(key);
        QVERIFY(mine.attach());
        QCOMPARE(mine.size(), 10);
        // The peer filled its segment with this byte; index 9 is the last of the 10.
        QCOMPARE(static_cast<const unsigned char*>(mine.constData())[9], 0x5a);
        // The peer's attachment and ours. The count falls to 1 when the peer exits and to 0 when
        // we detach.
        QCOMPARE(mine.numAttachments(), 2);
        peer.exitNormally();
        // Ours is the last hold now.
        QCOMPARE(mine.numAttachments(), 1);
        QVERIFY(mine.exists());
        // Detaching ends the mapping but not the hold, so the segment is there with no attachments
        // at all.
        QVERIFY(mine.detach());
        QCOMPARE(mine.numAttachments(), 0);
        QVERIFY(mine.exists());
    }

    // The lock is the process's: one object waits while another process
    // holds it, takes it when that process lets go or dies, and a bounded
    // wait ends on time.
    void lockBetweenProcesses_data()
    {
        QTest::addColumn<QString>("release");
        QTest::newRow("unlocked") << "unlock";
        QTest::newRow("exits") << "exit";
        QTest::newRow("killed while holding it") << "kill";
    }
    void lockBetweenProcesses()
    {
        QFETCH(QString, release);
        const QString key = freshKey("lock");
        QtSharedMemory mine(key);
        QVERIFY(mine.create(8));
        // The peer's "lock" command neither creates nor attaches, so the segment has to exist
        // before the peer starts.
        Peer peer({QStringLiteral("lock"), key});
        QVERIFY(peer.ready());
        QElapsedTimer clock;
        clock.start();
        // The wait must fail, but not at once. The lower bound below is 250 rather than 300 ms to
        // leave room for coarse timers.
        QVERIFY(!mine.lock(300));
        QVERIFY(clock.elapsed() >= 250);
        QCOMPARE(mine.lockOwner(), peer.pid());
        // For "unlock" the reply is awaited, because only then has the peer let go; the other two
        // ways wait for the process to end.
        if (release == QLatin1String("unlock")) {
            peer.say("unlock");
            QCOMPARE(peer.line(), QStringLiteral("unlocked"));
        } else if (release == QLatin1String("exit")) {
            peer.exitNormally();
        } else {
            peer.kill();
        }
        // The long limit is only a ceiling for a busy machine; the lock is free by now.
        QVERIFY2(mine.lock(20000), qPrintable(mine.errorString()));
        QCOMPARE(mine.lockOwner(), qint64(::getpid()));
        QVERIFY(mine.unlock());
    }

    void lockIsCountedAndBelongsToTheProcess()
    {
        const QString key = freshKey("count");
        // Two objects of one process on the same segment. The count goes 1, 2, 1, so b is still
        // refused after the first unlock and gets the lock only after the second.
        QtSharedMemory a(key), b(key);
        QVERIFY(a.create(8));
        QVERIFY(a.lock());
        QVERIFY(a.lock()); // again, counted
        QVERIFY(a.unlock());
        QVERIFY(!b.lock(50)); // still held once
        // Unlocked from another thread of the process.
        QThread* other = WFunctionThread::create([&a] { a.unlock(); });
        other->start();
        // The thread must have ended before it is deleted, since destroying a running QThread
        // aborts the program.
        QVERIFY(other->wait(10000));
        delete other;
        // The lambda drops the result of unlock(), so the state is asked for here instead.
        QVERIFY(!a.isLocked());
        QVERIFY(b.lock(1000));
        QVERIFY(b.unlock());
        QVERIFY(!b.unlock()); // not locked any more
    }

    // A forced destroy wakes everybody waiting for the lock, and their wait
    // fails; so does the end of the last hold.
    void waitsEndWhenTheSegmentGoes_data()
    {
        QTest::addColumn<bool>("forced");
        QTest::newRow("forced destroy") << true;
        QTest::newRow("last holder deleted") << false;
    }
    void waitsEndWhenTheSegmentGoes()
    {
        QFETCH(bool, forced);
        const QString key = freshKey("wake");
        // The holder keeps the lock throughout, so the waiter can't get it by an ordinary release.
        // It is held by pointer so that the second row can delete it.
        auto holder = std::make_unique<QtSharedMemory>(key);
        QVERIFY(holder->create(8));
        QVERIFY(holder->lock());
        QtSharedMemory waiter(key);
        // -1 means the thread hasn't answered, 0 that the lock was refused, 1 that it was
        // obtained. It is atomic because another thread writes it.
        std::atomic<int> result{-1};
        QElapsedTimer clock;
        clock.start();
        QThread* thread = WFunctionThread::create([&] { result = waiter.lock() ? 1 : 0; });
        thread->start();
        // Most likely the waiter is inside its wait by now; whether it is or
        // not, its lock must fail.
        QThread::msleep(20);
        if (forced) {
            // This object holds nothing, so it needs Force to end a segment that belongs to
            // another.
            QtSharedMemory stranger(key);
            QVERIFY(stranger.destroy(QtSharedMemory::Force));
        } else {
            holder.reset();
        }
        QVERIFY(thread->wait(10000));
        delete thread;
        QCOMPARE(int(result), 0);
        QVERIFY(clock.elapsed() < 10000);
        QVERIFY(!waiter.errorString().isEmpty());
        QVERIFY(!QtSharedMemory(key).exists());
    }

    void notifyWakesAWaiter()
    {
        const QString key = freshKey("notify");
        QtSharedMemory a(key), b(key);
        QVERIFY(a.create(4));
        QVERIFY(b.attach());
        // The sequence is read before waiting, and the wait is for a change from that value. This
        // is what closes the gap between looking and going to sleep.
        const quint32 seen = b.sequence();
        QVERIFY(!b.waitForNotify(seen, 50)); // nothing happened: times out
        std::atomic<bool> woke{false};
        QThread* thread = WFunctionThread::create([&] { woke = b.waitForNotify(seen, 30000); });
        thread->start();
        // Gives the thread time to enter its wait. Should it be late, the sequence has already
        // moved on and the wait still succeeds.
        QThread::msleep(20);
        QVERIFY(a.lock());
        a.notify();
        QVERIFY(a.unlock());
        QVERIFY(thread->wait(30000));
        delete thread;
        QVERIFY(woke);
        // A notify before the wait is not missed.
        const quint32 before = b.sequence();
        a.notify();
        // With a limit of 0 there is no time to wait, so success can come only from the notify
        // made after the sequence was read. That notify is also made without the lock, unlike the
        // one above.
        QVERIFY(b.waitForNotify(before, 0));
    }

    void namesArePerUserAndOwnerOnly()
    {
        const QString key = freshKey("mode");
        QtSharedMemory mine(key);
        QVERIFY(mine.create(8));
        // The effective user id is part of the name, so the same key used by two users leads to
        // two segments.
        QVERIFY(QtSharedMemory::systemName(key).startsWith(QStringLiteral("/parlance-%1-").arg(::geteuid())));
        struct stat st;
        QCOMPARE(::stat(qPrintable(devShmPath(key)), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0600);
        QCOMPARE(st.st_uid, ::geteuid());
    }

    // A segment of our name that others may read is not ours to use.
    void refusesASegmentOthersMayReach()
    {
        const QString key = freshKey("foreign");
        const QByteArray name = QtSharedMemory::systemName(key).toLatin1();
        // Made with system calls, past the class, and therefore closed and unlinked by the test
        // itself at the end.
        const int fd = ::shm_open(name.constData(), O_RDWR | O_CREAT | O_EXCL, 0600);
        QVERIFY(fd >= 0);
        // Adds read permission for group and others. The owner is still this user, so the mode
        // alone has to cause the refusal.
        QCOMPARE(::fchmod(fd, 0644), 0);
        QCOMPARE(::ftruncate(fd, 4096), 0);
        QtSharedMemory mine(key);
        QVERIFY(!mine.attach());
        QVERIFY(mine.errorString().contains(QLatin1String("another user")));
        QVERIFY(!mine.lock(10));
        ::close(fd);
        ::shm_unlink(name.constData());
    }

    // A streamed segment (one copy in, one copy out) is never mapped: its
    // bytes are copied, its lock is a file lock, and its life is the same.
    void streamedSegmentsCopyLockAndLive()
    {
        const QString key = freshKey("streamed");
        auto creator = std::make_unique<QtSharedMemory>(key);
        QVERIFY(creator->create(300, QtSharedMemory::Streamed));
        QVERIFY(creator->lock(1000));
        QVERIFY(creator->attach());
        // 8 and 292 bytes fill the 300 exactly, the largest write that fits; the one of 301 is
        // refused whole, as the bytes read back later show.
        const QByteArray bytes = QByteArray("payload ") + QByteArray(292, 'z');
        QVERIFY(creator->write(bytes));
        QVERIFY(!creator->write(QByteArray(301, 'x'))); // never past its end
        QtSharedMemory reader(key);
        QVERIFY(!reader.lock(50)); // the creator holds it
        // What was written must outlast the writer's detach, because the reader attaches only
        // afterwards. The reader's count of 1 below also depends on this step.
        QVERIFY(creator->detach());
        QVERIFY(creator->unlock());
        QVERIFY(reader.lock(1000));
        QVERIFY(reader.attach());
        QVERIFY(reader.isStreamed());
        QCOMPARE(reader.size(), 300);
        QCOMPARE(reader.readAll(), bytes);
        QCOMPARE(reader.numAttachments(), 1);
        QVERIFY(reader.detach());
        QVERIFY(reader.unlock());
        // It lives as long as a holder does: the reader holds it now.
        creator.reset();
        QVERIFY(QtSharedMemory(key).exists());
        // The creator is gone, so this gives up the last hold and the name has to disappear with
        // it.
        QVERIFY(reader.destroy());
        QVERIFY(!QtSharedMemory(key).exists());
        QVERIFY(!QFileInfo::exists(devShmPath(key)));
    }

    void attachesAreCountedAcrossProcesses()
    {
        const QString key = freshKey("count-attach");
        QtSharedMemory mine(key);
        QVERIFY(mine.create(8));
        // Creating alone isn't an attachment. The two peers bring the count to 2 and our own
        // attach() to 3.
        QCOMPARE(mine.numAttachments(), 0);
        Peer one({QStringLiteral("attach"), key});
        QVERIFY(one.ready());
        Peer two({QStringLiteral("attach"), key});
        QVERIFY(two.ready());
        QCOMPARE(mine.numAttachments(), 2);
        QVERIFY(mine.attach());
        QCOMPARE(mine.numAttachments(), 3);
        // An object that isn't attached itself sees the same count.
        QCOMPARE(QtSharedMemory(key).numAttachments(), 3);
        // A killed peer can't sign off, yet its attachment must stop counting: 3 becomes 2, and
        // the normal exit of the other leaves only ours.
        two.kill();
        QCOMPARE(mine.numAttachments(), 2);
        one.exitNormally();
        QCOMPARE(mine.numAttachments(), 1);
    }
};

// The class with Q_OBJECT is defined in a source file, so the generated moc code has to be
// included after it.
PARLANCE_TEST(tst_SharedMemory)
#include "tst_SharedMemory.moc"
