/*
 * Runs WBlockingHttp against a WLoopbackHttpServer. A typical case gives the server an answer or a
 * mode, points the client at one of its addresses, calls exec(), and then compares the client's
 * results with the requests the server recorded. The results go together: success comes with an
 * empty lastError(), failure with an empty response() and a non-empty error text. The server has
 * to be listening before its url() is used, because the port it got is part of that address.
 */
#include "WTestRegistry.h"

#include "WBlockingHttp.h"
#include "WLoopbackHttpServer.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTest>
#include <QtConcurrent>

// Qt Test runs a slot once per row of the table that the slot of the same name plus _data fills. A
// failed QVERIFY or QCOMPARE returns from the function it stands in, so later lines may rely on
// what earlier ones checked.
class tst_WBlockingHttp : public QObject
{
    Q_OBJECT
private slots:
    void methodFollowsBody_data();
    void methodFollowsBody();
    void honoursPortOfUrl();
    void statusDecidesSuccess_data();
    void statusDecidesSuccess();
    void brokenServers_data();
    void brokenServers();
    void silentServerIsBoundedByTimeout();
    void refusedConnectionFails();
    void unsupportedUrlFails_data();
    void unsupportedUrlFails();
    void redirects_data();
    void redirects();
    void reuseReplacesResults();
    void parallelCallers();
};

// The post data alone picks the method: no bytes mean GET, and a single byte is enough for POST.
void tst_WBlockingHttp::methodFollowsBody_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("method");
    QTest::newRow("empty body gives GET") << QByteArray() << QByteArray("GET");
    QTest::newRow("one byte gives POST") << QByteArray("x") << QByteArray("POST");
    // The length 4 is given because the literal holds a zero byte; without it the array would end
    // after the first letter and the row would no longer test binary data.
    QTest::newRow("binary body is sent unchanged") << QByteArray("a\0b\xff", 4) << QByteArray("POST");
}

void tst_WBlockingHttp::methodFollowsBody()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, method);
    WLoopbackHttpServer server;
    QVERIFY(server.listen());
    server.setAnswer(200, "hello");

    WBlockingHttp http;
    http.setUrl(server.url("/page.html?q=1&r=two"));
    http.setPostData(body);
    QVERIFY2(http.exec(), qPrintable(http.lastError()));
    QCOMPARE(http.response(), QByteArray("hello"));
    QCOMPARE(http.statusCode(), 200);

    // The size is compared before first() is used, since first() needs a non-empty list. It also
    // shows that one exec() sends one request.
    const auto requests = server.requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().method, method);
    // The target is the path with its query, so a client that drops or reorders the parameters
    // fails here.
    QCOMPARE(requests.first().target, QByteArray("/page.html?q=1&r=two"));
    QCOMPARE(requests.first().body, body);
}

void tst_WBlockingHttp::honoursPortOfUrl()
{
    // The server listens on an arbitrary port, never 80: reaching it at all
    // shows that the URL's port is used.
    WLoopbackHttpServer server;
    QVERIFY(server.listen());
    // If the server did get port 80, a client that ignores the URL's port would still pass, so
    // this is checked first.
    QVERIFY(server.port() != 80);
    server.setAnswer(200, "on my port");
    WBlockingHttp http;
    http.setUrl(server.url("/x"));
    QVERIFY2(http.exec(), qPrintable(http.lastError()));
    QCOMPARE(http.response(), QByteArray("on my port"));
    // HTTP clients name a non-default port in the Host header, so the port number has to turn up
    // among the headers as well.
    QVERIFY(server.requests().first().headers.contains(QByteArray::number(server.port())));
}

// Success depends on the status and not on whether a body came: 204 succeeds with an empty
// response, while 404, 500 and 503 fail although they carry a page.
void tst_WBlockingHttp::statusDecidesSuccess_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("ok");
    QTest::newRow("200") << 200 << true;
    QTest::newRow("204 without body") << 204 << true;
    QTest::newRow("404") << 404 << false;
    QTest::newRow("500") << 500 << false;
    QTest::newRow("503") << 503 << false;
}

void tst_WBlockingHttp::statusDecidesSuccess()
{
    QFETCH(int, status);
    QFETCH(bool, ok);
    WLoopbackHttpServer server;
    QVERIFY(server.listen());
    // HTTP allows no body with a 204 answer, so the server must not be given one to send.
    const QByteArray body = status == 204 ? QByteArray() : QByteArray("<html>page</html>");
    server.setAnswer(status, body);

    WBlockingHttp http;
    http.setUrl(server.url("/doc"));
    QCOMPARE(http.exec(), ok);
    QCOMPARE(http.statusCode(), status);
    if (ok) {
        QCOMPARE(http.response(), body);
        QVERIFY(http.lastError().isEmpty());
    } else {
        // An error page must not pass for the resource itself.
        QVERIFY(http.response().isEmpty());
        // The number has to be in the error text, for example "404", so that the caller can tell
        // which status ended the fetch.
        QVERIFY(http.lastError().contains(QString::number(status)));
    }
}

void tst_WBlockingHttp::brokenServers_data()
{
    QTest::addColumn<int>("mode");
    // The mode is held as an int in the table and cast back to WLoopbackHttpServer::Mode in
    // brokenServers().
    QTest::newRow("garbage answer") << int(WLoopbackHttpServer::Garbage);
    QTest::newRow("hang-up before answering") << int(WLoopbackHttpServer::Hangup);
}

void tst_WBlockingHttp::brokenServers()
{
    QFETCH(int, mode);
    WLoopbackHttpServer server;
    QVERIFY(server.listen());
    server.setMode(WLoopbackHttpServer::Mode(mode));
    WBlockingHttp http;
    // The time-out is set above the 9000 ms limit checked below. A fetch that ended through the
    // time-out would take about 10000 ms and fail that check, so passing means the broken answer
    // itself was noticed.
    http.setTimeout(10000);
    http.setUrl(server.url("/broken"));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!http.exec());
    QVERIFY(clock.elapsed() < 9000); // fails at once, not by the time-out
    QVERIFY(!http.lastError().isEmpty());
    QVERIFY(http.response().isEmpty());
}

void tst_WBlockingHttp::silentServerIsBoundedByTimeout()
{
    WLoopbackHttpServer server;
    QVERIFY(server.listen());
    server.setMode(WLoopbackHttpServer::Silent);
    WBlockingHttp http;
    http.setTimeout(400);
    http.setUrl(server.url("/never"));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!http.exec());
    // The time is taken once, right after exec(), so that both bounds and the failure message
    // refer to the same value.
    const qint64 waited = clock.elapsed();
    // The lower bound shows that the client really waited; it lies 50 ms under the time-out
    // because timers may fire slightly early. The upper bound is wide to allow for a busy machine.
    QVERIFY2(waited >= 350 && waited < 5000, qPrintable(QString::number(waited)));
    QVERIFY(http.lastError().contains(QLatin1String("400 ms")));
    QVERIFY(http.response().isEmpty());
    // The request did reach the server, so the failure comes from the missing answer and not from
    // connecting. It was also not sent a second time.
    QCOMPARE(server.requestCount(), 1);
}

void tst_WBlockingHttp::refusedConnectionFails()
{
    // A port that was just free: nobody listens there any more.
    quint16 port = 0;
    {
        // Port 0 lets the system pick a free port. The inner block ends the probe's life, and with
        // it the listening, before the client tries to connect.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    WBlockingHttp http;
    http.setTimeout(5000);
    http.setUrl(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)));
    QVERIFY(!http.exec());
    QVERIFY(!http.lastError().isEmpty());
    QVERIFY(http.response().isEmpty());
    // No answer came, so there is no HTTP status to report and the value is 0.
    QCOMPARE(http.statusCode(), 0);
}

void tst_WBlockingHttp::unsupportedUrlFails_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::newRow("empty") << QUrl();
    QTest::newRow("file scheme") << QUrl(QStringLiteral("file:///etc/passwd"));
    QTest::newRow("ftp scheme") << QUrl(QStringLiteral("ftp://127.0.0.1/x"));
    // With three slashes the host part is empty: the scheme is accepted, but there is nothing to
    // connect to.
    QTest::newRow("no host") << QUrl(QStringLiteral("http:///path"));
}

// No server is involved: exec() has to fail from the URL alone and still leave an error text for
// the caller.
void tst_WBlockingHttp::unsupportedUrlFails()
{
    QFETCH(QUrl, url);
    WBlockingHttp http;
    http.setUrl(url);
    QVERIFY(!http.exec());
    QVERIFY(!http.lastError().isEmpty());
    QVERIFY(http.response().isEmpty());
}

// A row describes a chain of redirects and what must come of it: the final status, the paths
// requested in order, the method of the last request and, for a failure, a part of the error text.
void tst_WBlockingHttp::redirects_data()
{
    // chain: "PATH STATUS LOCATION" answers; a location starting with '/' is
    // that path on the server, "-" sends none, anything else goes as it is.
    QTest::addColumn<QStringList>("chain");
    QTest::addColumn<QByteArray>("postData");
    // -1 selects the client's default, which the loop row below shows to be 50.
    QTest::addColumn<int>("maxRedirects");
    QTest::addColumn<QByteArray>("refusedPath"); // the redirect check refuses it
    QTest::addColumn<int>("status");             // 0: the fetch fails
    QTest::addColumn<QByteArrayList>("asked");   // what the server was asked, in order
    QTest::addColumn<QByteArray>("lastMethod");
    QTest::addColumn<QString>("errorPart");

    // These are QByteArray variables because Qt Test streams a bare string literal as a QString,
    // which would not match the type of the lastMethod column.
    const QByteArray get = "GET", post = "POST", x = "x";
    QTest::newRow("302 to a page") << QStringList{"/a 302 /page"} << QByteArray() << -1 << QByteArray()
                                   << 200 << QByteArrayList{"/a", "/page"} << get << QString();
    // The location is resolved against the address that sent it: "page" seen from /dir/a becomes
    // /dir/page, not /page.
    QTest::newRow("relative location") << QStringList{"/dir/a 301 page"} << QByteArray() << -1
                                       << QByteArray() << 200 << QByteArrayList{"/dir/a", "/dir/page"}
                                       << get << QString();
    // After 302 and 303 the POST turns into a GET without a body.
    QTest::newRow("302 after a POST fetches") << QStringList{"/a 302 /page"} << x << -1 << QByteArray()
                                              << 200 << QByteArrayList{"/a", "/page"} << get << QString();
    QTest::newRow("303 after a POST fetches") << QStringList{"/a 303 /page"} << x << -1 << QByteArray()
                                              << 200 << QByteArrayList{"/a", "/page"} << get << QString();
    // 307 and 308 keep the request as it was, so both the method and the body go to the new
    // address again.
    QTest::newRow("307 repeats the POST") << QStringList{"/a 307 /page"} << x << -1 << QByteArray() << 200
                                          << QByteArrayList{"/a", "/page"} << post << QString();
    QTest::newRow("308 repeats the POST") << QStringList{"/a 308 /page"} << x << -1 << QByteArray() << 200
                                          << QByteArrayList{"/a", "/page"} << post << QString();
    // The bound counts redirects, not requests: two redirects make three requests, and that is
    // still allowed with a bound of 2.
    QTest::newRow("as many as allowed") << QStringList{"/a 302 /b", "/b 302 /page"} << QByteArray() << 2
                                        << QByteArray() << 200 << QByteArrayList{"/a", "/b", "/page"}
                                        << get << QString();
    // The third redirect is the one too many. The answer of /c is still received, but /page is
    // never asked for, so the list ends at /c.
    QTest::newRow("one more than allowed")
        << QStringList{"/a 302 /b", "/b 302 /c", "/c 302 /page"} << QByteArray() << 2 << QByteArray() << 0
        << QByteArrayList{"/a", "/b", "/c"} << get << "more than 2";
    // 51 entries: the first request plus the 50 redirects that are followed. The 51st redirect
    // ends the fetch.
    QByteArrayList loop;
    for (int i = 0; i <= 50; ++i)
        loop << "/a";
    QTest::newRow("a loop ends at the default bound")
        << QStringList{"/a 302 /a"} << QByteArray() << -1 << QByteArray() << 0 << loop << get
        << "more than 50";
    // The check is consulted before the target is requested, so the server sees /a and nothing
    // more.
    QTest::newRow("refused by the check") << QStringList{"/a 302 /page"} << QByteArray() << -1
                                          << QByteArray("/page") << 0 << QByteArrayList{"/a"} << get
                                          << "refused";
    // No check is installed in this row, so the client itself has to turn down a redirect that
    // leaves HTTP.
    QTest::newRow("to a file address") << QStringList{"/a 302 file:///etc/passwd"} << QByteArray() << -1
                                       << QByteArray() << 0 << QByteArrayList{"/a"} << get << "refused";
    // Without a location there is nowhere to go. The 302 then counts as the final answer and as a
    // success, with its own body.
    QTest::newRow("no location: the answer as it is") << QStringList{"/a 302 -"} << QByteArray() << -1
                                                      << QByteArray() << 302 << QByteArrayList{"/a"}
                                                      << get << QString();
}

void tst_WBlockingHttp::redirects()
{
    QFETCH(QStringList, chain);
    QFETCH(QByteArray, postData);
    QFETCH(int, maxRedirects);
    QFETCH(QByteArray, refusedPath);
    QFETCH(int, status);
    QFETCH(QByteArrayList, asked);
    QFETCH(QByteArray, lastMethod);
    QFETCH(QString, errorPart);
    WLoopbackHttpServer server;
    QVERIFY(server.listen());
    // This is the answer for a path without a redirect of its own, such as /page at the end of a
    // chain.
    server.setAnswer(200, "final");
    // For "/a 302 /page" the parts are the path "/a", the status 302 and the location "/page".
    for (const QString& hop : chain) {
        const QStringList parts = hop.split(' ');
        const QString& to = parts.at(2);
        // "-" becomes an empty location and "/page" a full address on this server, whose port is
        // not known when the table is built. "page" and file addresses are passed on untouched, so
        // that the client has to deal with them itself.
        const QByteArray location = to == "-" ? QByteArray()
            : to.startsWith('/')              ? server.url(to).toEncoded()
                                              : to.toUtf8();
        server.setRedirect(parts.at(0).toUtf8(), parts.at(1).toInt(), location);
    }

    WBlockingHttp http;
    // The fetch starts at the path of the first hop, the text before its first blank.
    http.setUrl(server.url(chain.first().section(' ', 0, 0)));
    http.setPostData(postData);
    http.setMaxRedirects(maxRedirects);
    // The check is set only in the row that needs it, so the other rows also cover a client
    // without one. Returning false refuses the target.
    if (!refusedPath.isEmpty())
        http.setRedirectCheck([refusedPath](const QUrl& target) { return target.path().toUtf8() != refusedPath; });
    QCOMPARE(http.exec(), status != 0);
    const auto requests = server.requests();
    QByteArrayList targets;
    for (const auto& request : requests)
        targets << request.target;
    QCOMPARE(targets, asked);
    QCOMPARE(requests.last().method, lastMethod);
    // The body must travel with the POST and must not be left over once the method has become GET.
    QCOMPARE(requests.last().body, lastMethod == "POST" ? postData : QByteArray());
    if (status != 0) {
        QCOMPARE(http.statusCode(), status);
        // "moved" is the body the server sends along with a redirect; it reaches the caller only
        // in the row without a location.
        QCOMPARE(http.response(), status == 200 ? QByteArray("final") : QByteArray("moved"));
        QVERIFY(http.lastError().isEmpty());
    } else {
        QVERIFY(http.response().isEmpty());
        QVERIFY2(http.lastError().contains(errorPart), qPrintable(http.lastError()));
    }
}

// One client object is used for several fetches, and the results must describe the latest exec()
// alone.
void tst_WBlockingHttp::reuseReplacesResults()
{
    WLoopbackHttpServer first, second;
    QVERIFY(first.listen());
    QVERIFY(second.listen());
    first.setAnswer(200, "first");
    second.setAnswer(200, "second");

    WBlockingHttp http;
    http.setUrl(first.url("/a"));
    QVERIFY(http.exec());
    QCOMPARE(http.response(), QByteArray("first"));
    http.setUrl(second.url("/b"));
    QVERIFY(http.exec());
    QCOMPARE(http.response(), QByteArray("second"));

    // A failure after a success leaves nothing of the earlier answer.
    second.setAnswer(500, "oops");
    // No new URL is set here: exec() repeats the fetch with the address it was given last.
    QVERIFY(!http.exec());
    QVERIFY(http.response().isEmpty());
    QVERIFY(!http.lastError().isEmpty());
    // And a success after a failure clears the error text.
    second.setAnswer(200, "again");
    QVERIFY(http.exec());
    QCOMPARE(http.response(), QByteArray("again"));
    QVERIFY(http.lastError().isEmpty());
}

// Four fetches run on pool threads at the same time, each with a client of its own, so they share
// nothing but the server.
void tst_WBlockingHttp::parallelCallers()
{
    WLoopbackHttpServer server;
    QVERIFY(server.listen());
    server.setAnswer(200, "shared");
    const QUrl url = server.url("/p");
    QList<QFuture<QByteArray>> futures;
    for (int i = 0; i < 4; ++i) {
        futures.append(QtConcurrent::run([url] {
            WBlockingHttp http;
            http.setUrl(url);
            return http.exec() ? http.response() : QByteArray("failed");
        }));
    }
    // result() blocks this thread without running its event loop, so neither the clients nor the
    // server may depend on that loop here.
    for (auto& f : futures)
        QCOMPARE(f.result(), QByteArray("shared"));
    QCOMPARE(server.requestCount(), 4);
}

// The class carries Q_OBJECT and is declared in a .cpp, so its moc output has to be included at
// the end, after the class is complete.
PARLANCE_TEST(tst_WBlockingHttp)
#include "tst_WBlockingHttp.moc"
