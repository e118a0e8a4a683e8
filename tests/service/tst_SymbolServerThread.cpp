#include "WOrvantoServerThread.h"
#include "WServiceFixture.h"
#include "WTestRegistry.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTest>

using service_test::freePort;

namespace {

// A server thread that really listens on loopback, to check the
// connection probe against something that answers.
class WListeningProbe : public WOrvantoServerThread
{
public:
    using WOrvantoServerThread::WOrvantoServerThread;

protected:
    void run() override
    {
        QTcpServer server;
        if (!server.listen(QHostAddress(bindAddress()), quint16(port()))) {
            setKeepRunning(false);
            return;
        }
        setListening(true);
        while (keepRunning())
            server.waitForNewConnection(20);
        setListening(false);
    }
};

} // namespace

// The symbol server thread as start-up drives it.
class tst_SymbolServerThread : public QObject
{
    Q_OBJECT
private slots:
    // A port someone else holds, or no port at all (an option that was not
    // a number): the thread says why it cannot serve, never claims to
    // listen, and the probe gives up at once instead of trying for a minute.
    void serverThatCannotBindNeverClaimsToListen_data()
    {
        QTest::addColumn<bool>("held");
        QTest::newRow("port held by another") << true;
        QTest::newRow("port 0") << false;
    }
    void serverThatCannotBindNeverClaimsToListen()
    {
        QFETCH(bool, held);
        QTcpServer holder;
        if (held)
            QVERIFY(holder.listen(QHostAddress::LocalHost, 0));
        const int port = held ? holder.serverPort() : 0;
        WOrvantoServerThread thread(port, "127.0.0.1");
        QVERIFY(thread.keepRunning());
        QVERIFY(!thread.isListening());
        thread.start();
        QVERIFY(thread.wait(30000));
        QVERIFY(!thread.isListening());
        QVERIFY(!thread.keepRunning());
        QVERIFY2(thread.lastError().contains("127.0.0.1"), qPrintable(thread.lastError()));
        QVERIFY(thread.lastError().contains(QStringLiteral("port %1 ").arg(port)));
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!thread.ensureServerIsAcceptingConnections());
        QVERIFY(timer.elapsed() < 3000);
    }

    // The real server: listening, found by the probe, and stopped within
    // one accept wait when asked.
    void realServerListensAndStops()
    {
        WOrvantoServerThread thread(freePort(), "127.0.0.1");
        thread.start();
        QTRY_VERIFY_WITH_TIMEOUT(thread.isListening(), 30000);
        QVERIFY(thread.ensureServerIsAcceptingConnections());
        thread.exitLoop();
        QVERIFY(thread.wait(30000));
        QVERIFY(!thread.isListening());
    }

    void probeFindsAListeningServer()
    {
        WListeningProbe thread(freePort(), "127.0.0.1");
        thread.start();
        QTRY_VERIFY(thread.isListening());
        QVERIFY(thread.ensureServerIsAcceptingConnections());
        thread.setKeepRunning(false);
        QVERIFY(thread.wait(5000));
    }

    // Deleting a running server stops it at once, whether it is the real
    // one (whose wait for callers must be woken) or a stand-in.
    void destructorStopsARunningServer_data()
    {
        QTest::addColumn<bool>("real");
        QTest::newRow("the service's server") << true;
        QTest::newRow("a listening stand-in") << false;
    }
    void destructorStopsARunningServer()
    {
        QFETCH(bool, real);
        WOrvantoServerThread* thread = real ? new WOrvantoServerThread(freePort(), "127.0.0.1")
                                            : new WListeningProbe(freePort(), "127.0.0.1");
        thread->start();
        QTRY_VERIFY_WITH_TIMEOUT(thread->isListening(), 30000);
        QElapsedTimer timer;
        timer.start();
        delete thread;
        QVERIFY(timer.elapsed() < 5000);
    }
};

PARLANCE_TEST(tst_SymbolServerThread)
#include "tst_SymbolServerThread.moc"
