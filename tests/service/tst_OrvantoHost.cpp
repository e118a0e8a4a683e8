/*
 * Tests which callers the host trusts and how it keeps, shares and ends connections. The address
 * rules are first tried directly on WOrvantoCallerPolicy and then over real sockets, where the
 * status shows the verdict: with no account to admit anyone, 200 means the caller was trusted and
 * 500 that it was refused. The connection tests each start a host of their own with chosen thread
 * counts and time limits, and follow single sockets through several requests. All of them share
 * the symboliser made before the first test and deleted after the last.
 */
#include "WServiceFixture.h"
#include "WTestRegistry.h"

#include "WOrvantoCallerPolicy.h"
#include "WOrvantoHost.h"
#include "WWebServiceAuthProvider.h"

#include <memory>
#include <vector>

using namespace service_test;

namespace {

// The credentials belong to no account, so they never help a caller in. Whether this request
// succeeds depends on the caller's address alone.
QByteArray testXelda(const QByteArray& account = "nobody")
{
    return envelope("<o:testXeldaRequest>" + creds(account, "nothing")
                    + "<options><language>English_UK</language></options><text>dog</text></o:testXeldaRequest>");
}

// A text that does not parse is left out without a word, so a mistyped proxy in a data row behaves
// like one that was never listed.
WOrvantoCallerPolicy policy(bool trustLoopback, const QStringList& proxies)
{
    WOrvantoCallerPolicy result;
    result.trustLoopback = trustLoopback;
    for (const QString& text : proxies) {
        WOrvantoCallerPolicy::Network network;
        if (WOrvantoCallerPolicy::parseNetwork(text, network))
            result.trustedProxies.append(network);
    }
    return result;
}

} // namespace

// The service's own host: whom it believes about a caller's address (a
// forwarded address only from listed proxies), and HTTP keep-alive that
// shares few threads among many kept connections.
class tst_OrvantoHost : public QObject
{
    Q_OBJECT
    ProvidedSymboliser* m_symboliser = nullptr;

private slots:
    void initTestCase()
    {
        m_symboliser = new ProvidedSymboliser;
        QVERIFY2(m_symboliser->ok, "The symboliser needs the kit and the build's English database.");
        // No account database: every caller who is not trusted is refused.
        WWebServiceAuthProvider::instance().clearCache();
    }
    void cleanupTestCase() { delete m_symboliser; }

    void networks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("network"); // empty: refused
        // A single address becomes a network of full length: 32 bits for IPv4, 128 for IPv6.
        QTest::newRow("an address") << "10.0.0.7" << "10.0.0.7/32";
        QTest::newRow("a network") << " 10.0.0.0/8 " << "10.0.0.0/8";
        QTest::newRow("an IPv6 address") << "::1" << "::1/128";
        QTest::newRow("an IPv6 network") << "fd00::/8" << "fd00::/8";
        // The mapped form is turned into plain IPv4, with 32 bits and not 128. Otherwise an entry
        // written this way would not match the same peer seen as IPv4.
        QTest::newRow("IPv4 written as IPv6") << "::ffff:127.0.0.1" << "127.0.0.1/32";
        QTest::newRow("a host name") << "proxy.example.org" << "";
        QTest::newRow("bits beyond the address") << "10.0.0.0/33" << "";
        QTest::newRow("empty") << "" << "";
    }
    void networks()
    {
        QFETCH(QString, text);
        QFETCH(QString, network);
        WOrvantoCallerPolicy::Network parsed;
        const bool ok = WOrvantoCallerPolicy::parseNetwork(text, parsed);
        // An empty expectation stands for a refusal, and parsed is looked at only after a success.
        QCOMPARE(ok, !network.isEmpty());
        if (ok)
            QCOMPARE(parsed.first.toString() + QLatin1Char('/') + QString::number(parsed.second), network);
    }

    void callers_data()
    {
        QTest::addColumn<bool>("trustLoopback");
        QTest::addColumn<QStringList>("proxies");
        QTest::addColumn<QString>("peer");
        // A null and an empty array mean different things here: QByteArray() is a request without
        // the header, QByteArray("", 0) one whose header has no value.
        QTest::addColumn<QByteArray>("forwardedFor"); // null: no header
        QTest::addColumn<QString>("caller");          // empty: unknown
        QTest::addColumn<bool>("trusted");
        const QStringList local{"127.0.0.1"};
        QTest::newRow("loopback, trusted") << true << QStringList() << "127.0.0.1" << QByteArray() << "127.0.0.1" << true;
        QTest::newRow("loopback, not trusted") << false << QStringList() << "127.0.0.1" << QByteArray() << "127.0.0.1"
                                               << false;
        QTest::newRow("another loopback address") << true << QStringList() << "127.0.0.2" << QByteArray() << "127.0.0.2"
                                                  << false;
        QTest::newRow("IPv6 loopback") << true << QStringList() << "::1" << QByteArray() << "::1" << false;
        // The header is not believed, so the caller remains the peer. Its mere presence still
        // takes the trust away, even when it is empty as in the next row.
        QTest::newRow("header from a peer not listed")
            << true << QStringList() << "127.0.0.1" << QByteArray("127.0.0.1") << "127.0.0.1" << false;
        QTest::newRow("empty header from a peer not listed")
            << true << QStringList() << "127.0.0.1" << QByteArray("", 0) << "127.0.0.1" << false;
        QTest::newRow("listed proxy, remote client")
            << true << local << "127.0.0.1" << QByteArray("203.0.113.7") << "203.0.113.7" << false;
        QTest::newRow("listed proxy, local client")
            << true << local << "127.0.0.1" << QByteArray("127.0.0.1") << "127.0.0.1" << true;
        QTest::newRow("the client's own entry proves nothing")
            << true << QStringList{"127.0.0.0/8"} << "127.0.0.1" << QByteArray("127.0.0.1, 203.0.113.7")
            << "203.0.113.7" << false;
        QTest::newRow("a chain of listed proxies")
            << false << QStringList{"127.0.0.1", "10.0.0.0/8"} << "127.0.0.1"
            << QByteArray("198.51.100.4, 203.0.113.7,10.1.2.3") << "203.0.113.7" << false;
        // Both entries are listed proxies, so the reading runs out at the left and the first one
        // is taken as the caller.
        QTest::newRow("only proxies: the first")
            << false << QStringList{"127.0.0.1", "10.0.0.0/8"} << "127.0.0.1" << QByteArray("10.0.0.5, 10.0.0.6")
            << "10.0.0.5" << false;
        QTest::newRow("IPv4 with a port") << false << local << "127.0.0.1" << QByteArray("203.0.113.7:4711")
                                          << "203.0.113.7" << false;
        QTest::newRow("IPv6 in brackets with a port")
            << false << local << "127.0.0.1" << QByteArray("[2001:db8::1]:4711") << "2001:db8::1" << false;
        // A listed proxy that names no usable address leaves the caller unknown. It does not fall
        // back to the peer, which would be trusted here.
        QTest::newRow("not an address") << true << local << "127.0.0.1" << QByteArray("unknown") << "" << false;
        QTest::newRow("empty header from a listed proxy") << true << local << "127.0.0.1" << QByteArray("", 0) << ""
                                                          << false;
        // The peer appears in its mapped IPv6 form, as a socket serving both families reports it,
        // and must still match the IPv4 entry in the list.
        QTest::newRow("proxy written as IPv6") << true << local << "::ffff:127.0.0.1" << QByteArray("203.0.113.7")
                                               << "203.0.113.7" << false;
    }
    void callers()
    {
        QFETCH(bool, trustLoopback);
        QFETCH(QStringList, proxies);
        QFETCH(QString, peer);
        QFETCH(QByteArray, forwardedFor);
        QFETCH(QString, caller);
        QFETCH(bool, trusted);
        const WOrvantoCallerPolicy callers = policy(trustLoopback, proxies);
        const WOrvantoCallerPolicy::Caller found = callers.caller(QHostAddress(peer), forwardedFor);
        // An unknown caller has a null address, which is compared as an empty string.
        QCOMPARE(found.address.isNull() ? QString() : found.address.toString(), caller);
        QCOMPARE(callers.trusts(found), trusted);
    }

    // The same through a real host: the forwarded headers as a proxy sends
    // them. A client's own header line comes before the proxy's; both count.
    void forwardedHeadersOnTheWire_data()
    {
        QTest::addColumn<QStringList>("proxies");
        QTest::addColumn<QByteArray>("headers");
        QTest::addColumn<int>("status");
        const QStringList local{"127.0.0.1"};
        QTest::newRow("no header") << local << QByteArray() << 200;
        QTest::newRow("listed proxy, local client") << local << QByteArray("X-Forwarded-For: 127.0.0.1\r\n") << 200;
        QTest::newRow("listed proxy, remote client") << local << QByteArray("X-Forwarded-For: 203.0.113.7\r\n") << 500;
        // The two lines count as one list in the order sent, so the proxy's later entry decides.
        // The second name is in lower case because header names have no fixed case.
        QTest::newRow("the client's line, then the proxy's")
            << local << QByteArray("X-Forwarded-For: 127.0.0.1\r\nx-forwarded-for: 203.0.113.7\r\n") << 500;
        QTest::newRow("no proxy listed") << QStringList() << QByteArray("X-Forwarded-For: 127.0.0.1\r\n") << 500;
    }
    void forwardedHeadersOnTheWire()
    {
        QFETCH(QStringList, proxies);
        QFETCH(QByteArray, headers);
        QFETCH(int, status);
        WOrvantoHost::Options options;
        options.threads = 2;
        // Loopback is trusted in each row, so the proxies and headers alone decide the outcome.
        options.callers = policy(true, proxies);
        RunningHost running(options);
        QVERIFY(running.bound);
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, running.port());
        QVERIFY(socket.waitForConnected(10000));
        socket.write(request(testXelda(), headers));
        const Exchange first = readAnswer(socket);
        QCOMPARE(first.status, status);
        // The text is checked as well, since a status of 500 alone could come from any other
        // failure.
        if (status != 200)
            QVERIFY2(first.body.contains("Access Denied"), first.body.constData());
        // The next request on the same connection, without the header,
        // is judged on its own.
        if (first.headers.value("connection").toLower() == "keep-alive") {
            socket.write(request(testXelda()));
            QCOMPARE(readAnswer(socket).status, 200);
        }
    }

    // A caller's requests one after another on one connection.
    void requestsOnOneConnection()
    {
        WOrvantoHost::Options options;
        options.threads = 2;
        options.callers.trustLoopback = true;
        RunningHost running(options);
        QVERIFY(running.bound);
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, running.port());
        QVERIFY(socket.waitForConnected(10000));
        for (int i = 0; i < 5; ++i) {
            socket.write(request(testXelda()));
            const Exchange answer = readAnswer(socket);
            QCOMPARE(answer.status, 200);
            QVERIFY2(answer.body.contains("dog"), answer.body.constData());
            QCOMPARE(answer.headers.value("connection").toLower(), QByteArray("keep-alive"));
        }
        // A caller that says it is done is let go.
        socket.write(request(testXelda(), "Connection: close\r\n"));
        QCOMPARE(readAnswer(socket).status, 200);
        // readAnswer() may already have seen the connection end, and waitForDisconnected() returns
        // false on a closed socket, so the state is asked first.
        QVERIFY(socket.state() == QAbstractSocket::UnconnectedState || socket.waitForDisconnected(30000));
    }

    // One serving thread and a caller who keeps its connection open and
    // says nothing more: the idle connection holds no thread, so a new
    // caller is served at once, and the idle one is still there for its
    // caller's next request.
    void anIdleConnectionHoldsNoThread()
    {
        WOrvantoHost::Options options;
        // With a single thread, a connection that held on to it would leave nobody to serve the
        // second caller.
        options.threads = 1;
        // Neither a wait for the next request nor the runtime's own
        // receive time-out may be what frees the thread.
        options.idleSeconds = 600;
        options.requestSeconds = 600;
        options.callers.trustLoopback = true;
        RunningHost running(options);
        QVERIFY(running.bound);
        QTcpSocket idle;
        idle.connectToHost(QHostAddress::LocalHost, running.port());
        QVERIFY(idle.waitForConnected(10000));
        idle.write(request(testXelda()));
        const Exchange first = readAnswer(idle);
        QCOMPARE(first.status, 200);
        QCOMPARE(first.headers.value("connection").toLower(), QByteArray("keep-alive"));

        // post() gives up after a minute; the idle connection would hold
        // the only thread for ten.
        const Answer next = post(running.port(), testXelda());
        QCOMPARE(next.status, 200);
        // The state is only what this socket has noticed so far. The full exchange that follows on
        // the same socket is the real proof that the host kept the connection.
        QCOMPARE(idle.state(), QAbstractSocket::ConnectedState);
        idle.write(request(testXelda()));
        const Exchange again = readAnswer(idle);
        QCOMPARE(again.status, 200);
        QVERIFY2(again.body.contains("dog"), again.body.constData());
    }

    // More callers than threads, each sending request after request on its
    // own connection, in turns: every one is answered on the connection it
    // opened, which stays (no caller pays for a new connection per request).
    void callersBeyondTheThreadsKeepTheirConnections_data()
    {
        QTest::addColumn<int>("threads");
        QTest::addColumn<int>("callers");
        QTest::newRow("one thread, 6 callers") << 1 << 6;
        QTest::newRow("two threads, 16 callers") << 2 << 16;
    }
    void callersBeyondTheThreadsKeepTheirConnections()
    {
        QFETCH(int, threads);
        QFETCH(int, callers);
        WOrvantoHost::Options options;
        options.threads = threads;
        options.callers.trustLoopback = true;
        RunningHost running(options);
        QVERIFY(running.bound);
        // A QTcpSocket can be neither copied nor moved, so the vector holds pointers, which it can
        // move as it grows.
        std::vector<std::unique_ptr<QTcpSocket>> sockets;
        for (int i = 0; i < callers; ++i) {
            sockets.push_back(std::make_unique<QTcpSocket>());
            sockets.back()->connectToHost(QHostAddress::LocalHost, running.port());
            QVERIFY(sockets.back()->waitForConnected(10000));
        }
        for (int round = 0; round < 4; ++round) {
            // Every caller's request is on its way before any answer is
            // read, so the threads always have callers waiting.
            for (auto& socket : sockets)
                socket->write(request(testXelda()));
            // Answers are read in the order the sockets were opened, whatever order the threads
            // serve them in; one that is early waits in its own socket. With 16 callers and four
            // rounds, two threads serve 64 requests on 16 connections.
            for (int i = 0; i < callers; ++i) {
                QTcpSocket& socket = *sockets[std::size_t(i)];
                const Exchange answer = readAnswer(socket);
                QVERIFY2(answer.status == 200,
                         qPrintable(QStringLiteral("round %1, caller %2: %3").arg(round).arg(i).arg(answer.status)));
                QCOMPARE(answer.headers.value("connection").toLower(), QByteArray("keep-alive"));
                QCOMPARE(socket.state(), QAbstractSocket::ConnectedState);
            }
        }
    }

    // A connection is let go after a set number of requests, and after its
    // idle time.
    void keptConnectionsEnd()
    {
        WOrvantoHost::Options options;
        options.threads = 2;
        // The short idle time is meant for the second half. The first half sends each request as
        // soon as the last answer is read, so that the connection ends by its count and not by
        // idling.
        options.idleSeconds = 1;
        options.callers.trustLoopback = true;
        RunningHost running(options);
        QVERIFY(running.bound);
        QTcpSocket busy;
        busy.connectToHost(QHostAddress::LocalHost, running.port());
        QVERIFY(busy.waitForConnected(10000));
        const int most = WOrvantoHost::kMaxRequestsPerConnection;
        for (int i = 1; i <= most; ++i) {
            busy.write(request(testXelda()));
            const Exchange answer = readAnswer(busy);
            QCOMPARE(answer.status, 200);
            // The count starts at 1, so the request numbered kMaxRequestsPerConnection is still
            // answered, and its answer is the first to say "close".
            const QByteArray expected = i < most ? "keep-alive" : "close";
            QVERIFY2(answer.headers.value("connection").toLower() == expected, qPrintable(QString::number(i)));
        }
        QVERIFY(busy.state() == QAbstractSocket::UnconnectedState || busy.waitForDisconnected(30000));

        // A new socket is needed, as the busy one has been closed. Nothing is sent after its one
        // answer, so only the idle time of one second can end it; the 30 seconds are merely the
        // limit for a slow machine.
        QTcpSocket idle;
        idle.connectToHost(QHostAddress::LocalHost, running.port());
        QVERIFY(idle.waitForConnected(10000));
        idle.write(request(testXelda()));
        QCOMPARE(readAnswer(idle).status, 200);
        QVERIFY(idle.state() == QAbstractSocket::UnconnectedState || idle.waitForDisconnected(30000));
    }

    // Stopping the host ends idle connections too.
    void stoppingEndsIdleConnections()
    {
        WOrvantoHost::Options options;
        options.threads = 1;
        // Far longer than the 30 seconds waited below, so the idle limit cannot be what ends the
        // connection.
        options.idleSeconds = 600;
        options.callers.trustLoopback = true;
        // Held by pointer so that the host can be destroyed in the middle of the test.
        auto running = std::make_unique<RunningHost>(options);
        QVERIFY(running->bound);
        QTcpSocket idle;
        idle.connectToHost(QHostAddress::LocalHost, running->port());
        QVERIFY(idle.waitForConnected(10000));
        idle.write(request(testXelda()));
        QCOMPARE(readAnswer(idle).status, 200);
        // Destroying the host may take a while, so it happens on a thread of its own, and this one
        // is free to watch the socket meanwhile.
        std::thread stopper([&running] { running.reset(); });
        QVERIFY(idle.state() == QAbstractSocket::UnconnectedState || idle.waitForDisconnected(30000));
        stopper.join();
    }
};

// As with every Q_OBJECT class defined in a source file, moc's code is included after the class it
// describes.
PARLANCE_TEST(tst_OrvantoHost)
#include "tst_OrvantoHost.moc"
