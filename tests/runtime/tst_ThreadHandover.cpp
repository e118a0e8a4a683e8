// Under ThreadSanitizer the core library tells the checker what Qt's waits
// do to their mutex. A wait inside Qt's own code is on a mutex Qt locked
// where the checker cannot see, so telling it of that mutex's unlock made it
// report an unlock of an unlocked mutex (a QFileSystemModel's gatherer
// thread, in every window with a picture browser). A wait in our code must
// still be told, or the checker takes the mutex for held through the wait
// and reports the next thread that locks it. Outside ThreadSanitizer both
// are plain waits. A program that does not load the core library gets the
// same stand-in compiled in (the peer program below).
#include "WFunctionThread.h"
#include "WTestRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWaitCondition>

#include <memory>

class tst_ThreadHandover : public QObject
{
    Q_OBJECT

private slots:
    void waitInsideQtOnItsOwnMutex()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
            QFile file(dir.filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QFileSystemModel model;
        const QModelIndex root = model.setRootPath(dir.path());
        // The gatherer thread has listed the folder and waits for more work.
        QTRY_COMPARE_WITH_TIMEOUT(model.rowCount(root), 3, 60000);
        model.setRootPath(QDir::tempPath());
    }

    void waitInOurCodeLetsGoOfTheMutex()
    {
        QMutex lock;
        QWaitCondition wake;
        bool waiting = false;
        bool go = false;
        int seen = 0;
        std::unique_ptr<QThread> waiter(WFunctionThread::create([&] {
            QMutexLocker locker(&lock);
            waiting = true;
            while (!go)
                wake.wait(&lock);
            seen = 1;
        }));
        waiter->start();
        const auto isWaiting = [&] {
            QMutexLocker locker(&lock);
            return waiting;
        };
        QTRY_VERIFY_WITH_TIMEOUT(isWaiting(), 60000);
        {
            // Taken while the other thread waits on it.
            QMutexLocker locker(&lock);
            go = true;
            wake.wakeAll();
        }
        QVERIFY(waiter->wait(QDeadlineTimer(60000)));
        QCOMPARE(seen, 1);
    }

    void programWithoutCoreLibrary()
    {
        QProcess peer;
        peer.start(QStringLiteral(PARLANCE_HANDOVERPEER), {});
        QVERIFY2(peer.waitForStarted(60000), qPrintable(peer.errorString()));
        const int scale = qMax(1, qEnvironmentVariableIntValue("PARLANCE_TEST_TIME_SCALE"));
        QVERIFY(peer.waitForFinished(60000 * scale));
        const QByteArray errors = peer.readAllStandardError();
        QVERIFY2(peer.exitStatus() == QProcess::NormalExit && peer.exitCode() == 0, errors.constData());
        QCOMPARE(peer.readAllStandardOutput().trimmed(), QByteArray("handed over"));
    }
};

PARLANCE_TEST(tst_ThreadHandover)
#include "tst_ThreadHandover.moc"
