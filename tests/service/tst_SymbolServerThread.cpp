#include "WOrvantoServerThread.h"
#include "WTestRegistry.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTest>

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

quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

} // namespace

// The symbol server thread as start-up drives it.
class tst_SymbolServerThread : public QObject
{
    Q_OBJECT
private slots:
    void unavailableServerNeverClaimsToListen()
    {
        WOrvantoServerThread thread(freePort(), "127.0.0.1");
        QVERIFY(thread.keepRunning());
        QVERIFY(!thread.isListening());
        thread.start();
        QVERIFY(thread.wait(5000));
        QVERIFY(!thread.isListening());
        QVERIFY(!thread.keepRunning());
        QVERIFY(thread.lastError().contains("127.0.0.1"));
        // Nothing will come to listen: the probe gives up at once instead of
        // trying for a minute.
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!thread.ensureServerIsAcceptingConnections());
        QVERIFY(timer.elapsed() < 3000);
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

    void destructorStopsARunningServer()
    {
        auto* thread = new WListeningProbe(freePort(), "127.0.0.1");
        thread->start();
        QTRY_VERIFY(thread->isListening());
        QElapsedTimer timer;
        timer.start();
        delete thread;
        QVERIFY(timer.elapsed() < 5000);
    }
};

PARLANCE_TEST(tst_SymbolServerThread)
#include "tst_SymbolServerThread.moc"
