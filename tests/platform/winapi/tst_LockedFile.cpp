/*
 * Checks which locks on one file can be held together when several WLockedFile objects open the
 * same path. The first test walks one sequence of lock, unlock and close calls in which each step
 * relies on the locks left by the step before, so the order matters. The second covers a file that
 * was not opened.
 */
#include "WTestRegistry.h"
#include "WLockedFile.h"

#include <QTemporaryDir>
#include <QTest>

class tst_LockedFile : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void sharedAndExclusiveLocksConflict()
    {
        const QString name = m_dir.path() + "/a.lck";
        // Everything runs in one thread, so a lock call that waited for another holder would never
        // return.
        WLockedFile first(name), second(name), probe(name);
        QVERIFY(first.open(QIODevice::ReadWrite));
        QVERIFY(second.open(QIODevice::ReadWrite));
        QVERIFY(probe.open(QIODevice::ReadWrite));

        QVERIFY(probe.lock(WLockedFile::WriteLock, false)); // free to start with
        QVERIFY(probe.unlock());
        QVERIFY(first.lock(WLockedFile::ReadLock, false));
        QVERIFY(second.lock(WLockedFile::ReadLock, false)); // readers share
        QCOMPARE(second.lockMode(), WLockedFile::ReadLock);
        QVERIFY(!probe.lock(WLockedFile::WriteLock, false));
        QVERIFY(!probe.isLocked());

        first.close(); // closing releases
        QVERIFY(!probe.lock(WLockedFile::WriteLock, false)); // second still reads
        QVERIFY(second.unlock());
        QVERIFY(probe.lock(WLockedFile::WriteLock, false));
        QVERIFY(!second.lock(WLockedFile::ReadLock, false));
    }

    void lockNeedsAnOpenFile()
    {
        WLockedFile f(m_dir.path() + "/closed.lck");
        QVERIFY(!f.lock(WLockedFile::ReadLock, false));
        QVERIFY(!f.isLocked());
    }
};

PARLANCE_TEST(tst_LockedFile)
#include "tst_LockedFile.moc"
