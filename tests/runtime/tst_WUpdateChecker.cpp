/*
 * Checks WUpdateChecker from building the request address to announcing a newer release. An answer
 * is an XML list of entries; the checker keeps the one with the highest revision for its module
 * and platform, and emits updateDetected when the held revision is above the running build. Part
 * of the cases feed XML straight to the checker, the others go through a WLoopbackHttpServer,
 * either by checkForUpdates() or by starting the checker as a thread. The proxy cases test how
 * stored settings become a QNetworkProxy.
 */
#include "WTestRegistry.h"

#include "WLoopbackHttpServer.h"
#include "WStringEncryptor.h"
#include "WUpdateChecker.h"
#include "WXmlSettings.h"

#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>

namespace {

// A checker aimed at a test server, running a chosen build.
class TestChecker : public WUpdateChecker
{
public:
    // Module name and locale are set by hand because the tests have no application object to take
    // them from. The service address stays empty until aimAt() is called.
    explicit TestChecker(int build = 1200)
        : m_build(build)
    {
        m_moduleName = QStringLiteral("Quillpage");
        m_locale = QStringLiteral("en_GB");
    }
    void aimAt(const QUrl& server) { m_serverUrl = server; }
    void setTimeoutMsecs(int msecs) { m_timeout = msecs; }
    // Hands a body directly to the evaluation step, so the choice of a release can be tested
    // without a network or an event loop.
    void answer(const QByteArray& body) { processAnswer(body); }
    // Replaces the real build number, so that a case decides which revisions count as newer.
    int runningBuild() const override { return m_build; }
    int m_build;
};

// Builds one release entry. The module name is the element's own name, and the version also goes
// into the download address and the HTML text, which lets a test tell from these which entry was
// chosen.
QByteArray entry(const QString& module, const QString& platform, const QString& revision,
                 const QString& type = QStringLiteral("MSI"), const QString& version = QStringLiteral("v"))
{
    QString e = QStringLiteral("<%1 platform=\"%2\">").arg(module, platform);
    // A null revision leaves the element out altogether, which the row "missing revision skipped"
    // needs.
    if (!revision.isNull())
        e += QStringLiteral("<revision>%1</revision>").arg(revision);
    // The HTML is escaped inside the XML, so the parser hands it on as text: version "a" arrives
    // as "<b>a</b>". The three arguments are filled in by a single arg() call, so a percent sign
    // in one is not taken for a placeholder of another.
    e += QStringLiteral("<type>%1</type><version>%2</version><url>http://dl.example/%2.msi</url>"
                        "<html>&lt;b&gt;%2&lt;/b&gt;</html></%3>")
             .arg(type, version, module);
    return e.toUtf8();
}

// Wraps entries in the surrounding document. It shares its name with TestChecker::answer(), which
// takes the finished text: checker.answer(answer(...)).
QByteArray answer(const QByteArray& entries)
{
    return "<?xml version=\"1.0\"?><pk_update><modules>" + entries + "</modules></pk_update>";
}

}

class tst_WUpdateChecker : public QObject
{
    Q_OBJECT
private slots:
    void initialState();
    void requestUrl_data();
    void requestUrl();
    void chooseRelease_data();
    void chooseRelease();
    void typeFromText_data();
    void typeFromText();
    void chosenReleaseAccumulates();
    void checkAgainstServer();
    void noRequestWithoutBuildOrServer_data();
    void noRequestWithoutBuildOrServer();
    void failedAnswersChangeNothing_data();
    void failedAnswersChangeNothing();
    void threadEndsOnSilentServer();
    void threadEndsAtOnceWithoutRequest();
    void proxySettings_data();
    void proxySettings();
};

// -1 means that no release is held yet; a revision found later is compared with it.
void tst_WUpdateChecker::initialState()
{
    TestChecker checker;
    QCOMPARE(checker.latestRevision(), -1);
    QCOMPARE(checker.updateType(), WUpdateChecker::NoUpdate);
    QVERIFY(checker.latestVersion().isEmpty());
    QVERIFY(checker.updateHtml().isEmpty());
    QVERIFY(checker.updateUrl().isEmpty());
    // Without an application object there is no service address: no request.
    WUpdateChecker plain;
    QVERIFY(plain.requestUrl().isEmpty());
}

// The module name and update.php are appended to the path of the service address, and the build
// and locale follow as the query.
void tst_WUpdateChecker::requestUrl_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("expected");
    QTest::newRow("host only") << "http://updates.example.org"
                               << "http://updates.example.org/Quillpage/update.php?build=1200&locale=en_GB";
    // The slash at the end of the address must not lead to a double one in the path.
    QTest::newRow("port kept") << "http://127.0.0.1:8081/"
                               << "http://127.0.0.1:8081/Quillpage/update.php?build=1200&locale=en_GB";
    QTest::newRow("base path kept") << "https://example.org/svc/"
                                    << "https://example.org/svc/Quillpage/update.php?build=1200&locale=en_GB";
    // Schemes other than HTTP and HTTPS give an empty address, which means that no request is
    // made.
    QTest::newRow("other scheme refused") << "file:///tmp" << "";
}

void tst_WUpdateChecker::requestUrl()
{
    QFETCH(QString, server);
    QFETCH(QString, expected);
    TestChecker checker;
    checker.aimAt(QUrl(server));
    QCOMPARE(checker.requestUrl().toString(), expected);
}

// The columns after the body tell what the checker must hold afterwards, with -1 for no release,
// and whether it must emit the signal.
void tst_WUpdateChecker::chooseRelease_data()
{
    QTest::addColumn<int>("build");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("revision");
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("signal");

    const QString Q = QStringLiteral("Quillpage");
    QTest::newRow("higher first stays")
        << 1200 << answer(entry(Q, "win", "1300", "MSI", "a") + entry(Q, "win", "1250", "MSI", "b")) << 1300 << "a" << true;
    QTest::newRow("higher later replaces")
        << 1200 << answer(entry(Q, "win", "1250", "MSI", "a") + entry(Q, "win", "1300", "MSI", "b")) << 1300 << "b" << true;
    // An entry replaces the held one only when its revision is really higher, so the order in the
    // document decides between equals.
    QTest::newRow("equal revision: first counts")
        << 1200 << answer(entry(Q, "win", "1300", "MSI", "a") + entry(Q, "win", "1300", "MSI", "b")) << 1300 << "a" << true;
    QTest::newRow("other platform ignored")
        << 1200 << answer(entry(Q, "mac", "9999", "MSI", "a") + entry(Q, "win", "1250", "MSI", "b")) << 1250 << "b" << true;
    QTest::newRow("platform is case-sensitive")
        << 1200 << answer(entry(Q, "Win", "1300")) << -1 << "" << false;
    QTest::newRow("other module ignored")
        << 1200 << answer(entry("ListKeeper", "win", "5000")) << -1 << "" << false;
    QTest::newRow("missing revision skipped")
        << 1200 << answer(entry(Q, "win", QString(), "MSI", "a") + entry(Q, "win", "1201", "MSI", "b")) << 1201 << "b" << true;
    // The text has to be a number as a whole; "13x" is not read as 13.
    QTest::newRow("non-numeric revision skipped")
        << 1200 << answer(entry(Q, "win", "13x", "MSI", "a")) << -1 << "" << false;
    // The entry is still recorded although it is not newer. Holding a release and announcing it
    // are separate decisions, and announcing needs a revision above the build.
    QTest::newRow("same as running build: no signal")
        << 1300 << answer(entry(Q, "win", "1300", "MSI", "a")) << 1300 << "a" << false;
    QTest::newRow("older than running build: no signal")
        << 1300 << answer(entry(Q, "win", "1250", "MSI", "a")) << 1250 << "a" << false;
    QTest::newRow("no pk_update") << 1200 << QByteArray("<other><modules/></other>") << -1 << "" << false;
    QTest::newRow("no modules") << 1200 << QByteArray("<pk_update/>") << -1 << "" << false;
    QTest::newRow("malformed XML") << 1200 << QByteArray("<pk_update><modules><Quillpage") << -1 << "" << false;
    QTest::newRow("empty body") << 1200 << QByteArray() << -1 << "" << false;
}

// The spy is attached before the answer is given, because the signal is emitted while the answer
// is being processed.
void tst_WUpdateChecker::chooseRelease()
{
    QFETCH(int, build);
    QFETCH(QByteArray, body);
    QFETCH(int, revision);
    QFETCH(QString, version);
    QFETCH(bool, signal);
    TestChecker checker(build);
    QSignalSpy spy(&checker, &WUpdateChecker::updateDetected);
    checker.answer(body);
    QCOMPARE(checker.latestRevision(), revision);
    QCOMPARE(checker.latestVersion(), version);
    QCOMPARE(spy.count(), signal ? 1 : 0);
    // Address and HTML must belong to the same entry as the version, so that data of two entries
    // is never mixed.
    if (revision >= 0) {
        QCOMPARE(checker.updateUrl(), QUrl(QStringLiteral("http://dl.example/%1.msi").arg(version)));
        QCOMPARE(checker.updateHtml(), QStringLiteral("<b>%1</b>").arg(version));
    }
}

// The expected values are plain numbers, which pins the enum's order. Texts that match none of the
// four names exactly, case included, give 4.
void tst_WUpdateChecker::typeFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::newRow("MSI") << "MSI" << 0;
    QTest::newRow("MSP") << "MSP" << 1;
    QTest::newRow("Executable") << "Executable" << 2;
    QTest::newRow("HTML") << "HTML" << 3;
    QTest::newRow("lower case is unknown") << "msi" << 4;
    QTest::newRow("unknown") << "Zip" << 4;
    QTest::newRow("empty") << "" << 4;
}

// The text is tried twice, directly and as part of an answer, to show that the answer's type goes
// through the same conversion.
void tst_WUpdateChecker::typeFromText()
{
    QFETCH(QString, text);
    QFETCH(int, type);
    QCOMPARE(int(WUpdateChecker::updateTypeFromString(text)), type);
    TestChecker checker;
    checker.answer(answer(entry(QStringLiteral("Quillpage"), "win", "1300", text)));
    QCOMPARE(int(checker.updateType()), type);
}

// The checker keeps its release between answers; a later answer can raise the revision but not
// lower it.
void tst_WUpdateChecker::chosenReleaseAccumulates()
{
    const QString Q = QStringLiteral("Quillpage");
    TestChecker checker(1200);
    QSignalSpy spy(&checker, &WUpdateChecker::updateDetected);
    checker.answer(answer(entry(Q, "win", "1300", "HTML", "a")));
    QCOMPARE(spy.count(), 1);
    // A later answer with a lower revision keeps the held release but the
    // signal follows the held revision.
    checker.answer(answer(entry(Q, "win", "1250", "MSI", "b")));
    QCOMPARE(checker.latestRevision(), 1300);
    QCOMPARE(checker.latestVersion(), QStringLiteral("a"));
    QCOMPARE(checker.updateType(), WUpdateChecker::HtmlUpdate);
    // The second answer offered just 1250, but the held 1300 is above build 1200, so the signal
    // came again.
    QCOMPARE(spy.count(), 2);
    checker.answer(answer(entry(Q, "win", "1400", "MSP", "c")));
    QCOMPARE(checker.latestRevision(), 1400);
    QCOMPARE(checker.updateType(), WUpdateChecker::MspUpdate);
}

void tst_WUpdateChecker::checkAgainstServer()
{
    WLoopbackHttpServer server;
    QVERIFY(server.listen());
    server.setAnswer(200, answer(entry(QStringLiteral("Quillpage"), "win", "1300", "MSI", "2.0")), "text/xml");
    TestChecker checker(1200);
    checker.aimAt(server.url());
    QSignalSpy spy(&checker, &WUpdateChecker::updateDetected);
    checker.checkForUpdates();
    // wait() counts a signal that arrives while it is waiting, so checkForUpdates() has to return
    // before the answer is processed.
    QVERIFY(spy.wait(5000));
    QCOMPARE(checker.latestRevision(), 1300);
    QCOMPARE(checker.latestVersion(), QStringLiteral("2.0"));
    const auto requests = server.requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().method, QByteArray("GET"));
    QCOMPARE(requests.first().target, QByteArray("/Quillpage/update.php?build=1200&locale=en_GB"));
    QVERIFY(requests.first().body.isEmpty());

    // An error answer after that success keeps the release and says nothing.
    server.setAnswer(500, answer(entry(QStringLiteral("Quillpage"), "win", "1500")), "text/xml");
    // The first check left one signal in the spy; without clearing it the count below could not be
    // 0.
    spy.clear();
    checker.checkForUpdates();
    // First the second request has to have reached the server; then a fixed pause gives the
    // checker time to handle the answer. A failed check emits nothing that could be waited for.
    QTRY_COMPARE(server.requestCount(), 2);
    QTest::qWait(200);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(checker.latestRevision(), 1300);
}

void tst_WUpdateChecker::noRequestWithoutBuildOrServer_data()
{
    QTest::addColumn<int>("build");
    QTest::addColumn<bool>("withServer");
    // Build 0 suppresses the request even though a service address is set.
    QTest::newRow("unofficial build 0") << 0 << true;
    QTest::newRow("no service address") << 1200 << false;
}

void tst_WUpdateChecker::noRequestWithoutBuildOrServer()
{
    QFETCH(int, build);
    QFETCH(bool, withServer);
    WLoopbackHttpServer server;
    QVERIFY(server.listen());
    // The offered 1300 would be announced if a request were made, so silence below is not due to a
    // poor answer.
    server.setAnswer(200, answer(entry(QStringLiteral("Quillpage"), "win", "1300")));
    TestChecker checker(build);
    if (withServer)
        checker.aimAt(server.url());
    QVERIFY(checker.requestUrl().isEmpty());
    QSignalSpy spy(&checker, &WUpdateChecker::updateDetected);
    checker.checkForUpdates();
    // Something that must not happen cannot be waited for, so the test allows a short time in
    // which a request would have shown up.
    QTest::qWait(200);
    QCOMPARE(server.requestCount(), 0);
    QCOMPARE(spy.count(), 0);
}

// The status matters in the first row only; the other two modes send no proper answer, and their 0
// is not used.
void tst_WUpdateChecker::failedAnswersChangeNothing_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("status");
    QTest::newRow("error status") << int(WLoopbackHttpServer::Answer) << 404;
    QTest::newRow("garbage") << int(WLoopbackHttpServer::Garbage) << 0;
    QTest::newRow("hang-up") << int(WLoopbackHttpServer::Hangup) << 0;
}

void tst_WUpdateChecker::failedAnswersChangeNothing()
{
    QFETCH(int, mode);
    QFETCH(int, status);
    WLoopbackHttpServer server;
    QVERIFY(server.listen());
    // The error answer carries a valid entry that is newer than the build, so it can only be
    // ignored because of its status.
    if (mode == WLoopbackHttpServer::Answer)
        server.setAnswer(status, answer(entry(QStringLiteral("Quillpage"), "win", "1300")));
    else
        server.setMode(WLoopbackHttpServer::Mode(mode));
    TestChecker checker(1200);
    checker.aimAt(server.url());
    QSignalSpy spy(&checker, &WUpdateChecker::updateDetected);
    // Run as a thread: it must end once the failed request has finished.
    checker.start();
    // The macro keeps the event loop running while it polls, and fails if the thread is still
    // alive after 5 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(checker.isFinished(), 5000);
    // The network layer may retry a GET once the connection broke.
    QVERIFY(server.requestCount() >= 1);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(checker.latestRevision(), -1);
}

// The server takes the request and never answers, so nothing but the checker's own time-out of 300
// ms can end the thread.
void tst_WUpdateChecker::threadEndsOnSilentServer()
{
    WLoopbackHttpServer server;
    QVERIFY(server.listen());
    server.setMode(WLoopbackHttpServer::Silent);
    TestChecker checker(1200);
    checker.aimAt(server.url());
    checker.setTimeoutMsecs(300);
    QElapsedTimer clock;
    clock.start();
    checker.start();
    QTRY_VERIFY_WITH_TIMEOUT(checker.isFinished(), 5000);
    // An earlier end would mean that the thread stopped for another reason. The 50 ms below the
    // time-out allow for inexact timers.
    QVERIFY(clock.elapsed() >= 250);
    QCOMPARE(checker.latestRevision(), -1);
}

// The address is set on purpose, so build 0 is the one reason for not sending a request.
void tst_WUpdateChecker::threadEndsAtOnceWithoutRequest()
{
    TestChecker checker(0);
    checker.aimAt(QUrl(QStringLiteral("http://127.0.0.1:9/")));
    checker.start();
    // wait() blocks without running this thread's event loop, so the checker has to end by itself.
    // It returns false if the 30 seconds run out.
    QVERIFY(checker.wait(30000));
}

// A proxy is used only when both a server and a valid port are stored. Otherwise the result is
// NoProxy, not a proxy with a guessed port.
void tst_WUpdateChecker::proxySettings_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("authentication");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::newRow("nothing stored") << "" << "" << "" << int(QNetworkProxy::NoProxy) << "" << "";
    QTest::newRow("server without port") << "proxy.lan" << "" << "0" << int(QNetworkProxy::NoProxy) << "" << "";
    QTest::newRow("port not a number") << "proxy.lan" << "80a" << "0" << int(QNetworkProxy::NoProxy) << "" << "";
    // Ports end at 65535, so 70000 must be turned down and not cut to 16 bits, which would give
    // 4464.
    QTest::newRow("port out of range") << "proxy.lan" << "70000" << "0" << int(QNetworkProxy::NoProxy) << "" << "";
    // User name and password are stored in this row too, but with authentication "0" they must not
    // reach the proxy.
    QTest::newRow("no authentication") << "proxy.lan" << "3128" << "0" << int(QNetworkProxy::HttpProxy) << "" << "";
    QTest::newRow("authentication") << "proxy.lan" << "3128" << "1" << int(QNetworkProxy::HttpProxy) << "anna"
                                    << "pässwörd 1";
}

// The name and the password are written for every row, so the empty ones expected in the table
// show that they were left out on purpose.
void tst_WUpdateChecker::proxySettings()
{
    QFETCH(QString, server);
    QFETCH(QString, port);
    QFETCH(QString, authentication);
    QFETCH(int, type);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    WXmlSettings settings(dir.filePath("local.xml"), dir.filePath("global.xml"), dir.filePath("common.xml"),
                          QStringLiteral("Quillpage"));
    const QString base = QStringLiteral("/network/proxysettings/");
    settings.writeLocalValue(base + "server", server);
    settings.writeLocalValue(base + "port", port);
    settings.writeLocalValue(base + "authentication", authentication);
    settings.writeLocalValue(base + "username", QStringLiteral("anna"));
    // The password is stored scrambled, never in the clear.
    settings.writeLocalValue(base + "password",
                             WStringEncryptor::encryptString(QStringLiteral("pässwörd 1"), WStringEncryptor::fixedKey(settings)));
    QVERIFY(settings.readValue(base + "password") != QStringLiteral("pässwörd 1"));
    // Reading must neither depend on the key prefix the caller has set nor change it; the last
    // line of the test compares it again.
    settings.setKey(QStringLiteral("/elsewhere"));

    const QNetworkProxy proxy = WUpdateChecker::readProxySettings(settings);
    QCOMPARE(int(proxy.type()), type);
    // Host and port mean something only for an HTTP proxy, so the NoProxy rows are not asked for
    // them.
    if (type == QNetworkProxy::HttpProxy) {
        QCOMPARE(proxy.hostName(), server);
        QCOMPARE(int(proxy.port()), port.toInt());
    }
    QCOMPARE(proxy.user(), user);
    // The plain password comes back, so readProxySettings() has undone the scrambling with the
    // same key that fixedKey() gives for these settings.
    QCOMPARE(proxy.password(), password);
    QCOMPARE(settings.key(), QStringLiteral("/elsewhere"));
}

PARLANCE_TEST(tst_WUpdateChecker)
#include "tst_WUpdateChecker.moc"
