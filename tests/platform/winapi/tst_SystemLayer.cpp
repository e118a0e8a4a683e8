/*
 * Tests three helpers that answer questions about the system: total memory, running processes and
 * well-known folders. The memory test feeds fixed text to the parser, so it does not depend on the
 * machine. The process test looks for itself in a real snapshot, and the folder test redirects the
 * roots through environment variables.
 */
#include "WTestRegistry.h"
#include "WMemoryStatus.h"
#include "WProcessSnapshot.h"
#include "WSpecialFolders.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

class tst_SystemLayer : public QObject
{
    Q_OBJECT
private slots:
    void meminfoTotals_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<quint64>("bytes");
        // 16307480 kB is 16698859520 bytes, which does not fit in 32 bits; the cast before the
        // multiplication keeps the sum in 64 bits.
        QTest::newRow("kB, above 4 GiB") << QByteArray("MemTotal:       16307480 kB\nMemFree: 1 kB\n")
                                        << quint64(16307480) * 1024;
        QTest::newRow("not first line") << QByteArray("Other: 5 kB\nMemTotal: 2 kB\n") << quint64(2048);
        QTest::newRow("missing") << QByteArray("MemFree: 1 kB\n") << quint64(0);
        QTest::newRow("garbage") << QByteArray("MemTotal: lots\n") << quint64(0);
    }
    void meminfoTotals()
    {
        QFETCH(QByteArray, text);
        QFETCH(quint64, bytes);
        QCOMPARE(WMemoryStatus::parseTotal(text), bytes);
    }

    void snapshotSeesThisProcess()
    {
        bool ok = false;
        const auto list = WProcessSnapshot::take(&ok);
        QVERIFY(ok);
        bool found = false;
        for (const auto& e : list) {
            if (e.pid == QCoreApplication::applicationPid()) {
                found = true;
                QCOMPARE(e.uid, WProcessSnapshot::currentUid());
                QCOMPARE(e.executable, QFileInfo(QCoreApplication::applicationFilePath()).fileName());
                // If this call were carried out instead of refused, it would end the test program
                // itself.
                QVERIFY(!WProcessSnapshot::terminate(e)); // never itself
            }
        }
        QVERIFY(found);
    }

    void sharedFoldersFollowTheRoot()
    {
        QTemporaryDir root;
        qputenv("PARLANCE_SHARED_ROOT", QFile::encodeName(root.path()));
        qputenv("PARLANCE_PROGRAM_FILES", QFile::encodeName(root.path() + "/pf"));
        QCOMPARE(WSpecialFolders::path(WSpecialFolders::SharedDocuments), root.path() + "/Documents");
        QVERIFY(QFileInfo(root.path() + "/Documents").isDir());
        // With false as second argument the path is still returned but the folder is not made,
        // unlike the Documents call above.
        QCOMPARE(WSpecialFolders::path(WSpecialFolders::SharedDesktop, false), root.path() + "/Desktop");
        QVERIFY(!QFileInfo::exists(root.path() + "/Desktop"));
        QCOMPARE(WSpecialFolders::path(WSpecialFolders::ProgramFiles), root.path() + "/pf");
        const QString user = WSpecialFolders::path(WSpecialFolders::UserDocuments);
        QVERIFY(!user.isEmpty() && !user.endsWith('/'));
        // The environment belongs to the whole process, and the temporary root is deleted when
        // this function returns.
        qunsetenv("PARLANCE_SHARED_ROOT");
        qunsetenv("PARLANCE_PROGRAM_FILES");
    }
};

PARLANCE_TEST(tst_SystemLayer)
#include "tst_SystemLayer.moc"
