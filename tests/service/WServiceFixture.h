#pragma once
// A symbolisation server for the service's tests: the real server thread on
// a free loopback port, serving the real symboliser over the build's symbol
// databases, plus a raw HTTP client that posts envelopes as any other SOAP
// toolkit would.

#include <QByteArray>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <thread>

#include "WCml.h"
#include "WOrvantoHost.h"
#include "WOrvantoServerThread.h"
#include "WSdbSymboliser.h"
#include "WSymbolDatabaseManager.h"
#include "WSymboliserAccess.h"
#include "WSymboliserCredentials.h"
#include "WSymboliserParseOptions.h"
#include "WSymboliserWordlistOptions.h"

namespace service_test {

inline quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// The symboliser of the tests: the real one, but a text "FAIL ..." fails
// with an error text that names an internal path.
class TestSymboliser : public WSdbSymboliser
{
public:
    static QString failureText() { return QStringLiteral("cannot read /srv/internal/secret.sdb"); }
    bool textToCML(const WSymboliserCredentials& credentials, const WSymboliserParseOptions& parseOptions,
                   const WSymboliserWordlistOptions& wordlistOptions, const QString& text, WCml& result,
                   QString& error) override
    {
        if (text.startsWith(QLatin1String("FAIL"))) {
            error = failureText();
            return false;
        }
        return WSdbSymboliser::textToCML(credentials, parseOptions, wordlistOptions, text, result, error);
    }
};

inline QString databaseFolder()
{
    return QStringLiteral(PARLANCE_BINARY_DIR) + QStringLiteral("/bin/sdb");
}

// Provides the symboliser for as long as it lives.
class ProvidedSymboliser
{
public:
    ProvidedSymboliser()
    {
        symboliser.databaseManager()->setDatabaseFolder(databaseFolder());
        ok = symboliser.initialize() && QFileInfo::exists(databaseFolder() + QStringLiteral("/English_UK.sdb"));
        WSymboliserAccess::setSymboliserOverride(&symboliser);
    }
    ~ProvidedSymboliser() { WSymboliserAccess::setSymboliserOverride(nullptr); }
    TestSymboliser symboliser;
    bool ok = false;
};

// A running server thread, stopped when it goes.
class Server
{
public:
    explicit Server(bool trustLoopback = true, const QString& address = QStringLiteral("127.0.0.1"))
        : thread(freePort(), address)
    {
        thread.setTrustLoopback(trustLoopback);
        thread.start();
        QElapsedTimer clock;
        clock.start();
        while (thread.isRunning() && !thread.isListening() && clock.elapsed() < 30000)
            QThread::msleep(5);
    }
    ~Server()
    {
        thread.exitLoop();
        thread.wait(30000);
    }
    QString endpoint() const { return QStringLiteral("http://127.0.0.1:%1").arg(thread.port()); }
    WOrvantoServerThread thread;
};

struct Answer
{
    int status = 0;
    QByteArray body;
};

// Posts a request body as one HTTP exchange and reads the whole answer.
inline Answer post(quint16 port, const QByteArray& body, const QByteArray& contentType = "text/xml; charset=utf-8")
{
    Answer answer;
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(10000))
        return answer;
    QByteArray request = "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: " + contentType
                         + "\r\nContent-Length: " + QByteArray::number(body.size())
                         + "\r\nConnection: close\r\nSOAPAction: \"\"\r\n\r\n" + body;
    socket.write(request);
    QByteArray all;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 60000) {
        if (socket.waitForReadyRead(1000))
            all += socket.readAll();
        else if (socket.state() != QAbstractSocket::ConnectedState)
            break;
    }
    all += socket.readAll();
    const int headerEnd = all.indexOf("\r\n\r\n");
    const QList<QByteArray> statusLine = all.left(all.indexOf("\r\n")).split(' ');
    // Only an HTTP status line counts (a CGI "Status:" field is no answer).
    if (statusLine.size() > 1 && statusLine.first().startsWith("HTTP/1."))
        answer.status = statusLine.at(1).toInt();
    answer.body = headerEnd >= 0 ? all.mid(headerEnd + 4) : QByteArray();
    return answer;
}

inline QByteArray envelope(const QByteArray& body, const QByteArray& header = QByteArray(),
                           const QByteArray& envelopeUri = "http://schemas.xmlsoap.org/soap/envelope/")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\""
           + envelopeUri
           + "\" xmlns:o=\"http://schemas.parlance.invalid/orvanto\">"
           + (header.isEmpty() ? QByteArray() : "<SOAP-ENV:Header>" + header + "</SOAP-ENV:Header>")
           + "<SOAP-ENV:Body>" + body + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

inline QByteArray creds(const QByteArray& account = "guest", const QByteArray& key = "guest")
{
    return "<creds><account>" + account + "</account><key>" + key + "</key></creds>";
}

inline WSymboliserParseOptions english()
{
    WSymboliserParseOptions options;
    options.setLanguage(WCml::English_UK);
    return options;
}

// The XML text of a document, for comparing two of them.
inline QString xmlOf(const WCml& cml)
{
    QDomDocument document;
    cml.toXml(document);
    return document.toString(1);
}

// One HTTP answer read off a connection that may stay open: the status,
// the headers (names in lower case) and the body of Content-Length bytes.
struct Exchange
{
    int status = 0;
    // The whole answer as it came, head and body.
    QByteArray raw;
    QMap<QByteArray, QByteArray> headers;
    QByteArray body;
};

inline QByteArray request(const QByteArray& body, const QByteArray& extraHeaders = QByteArray())
{
    return "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: "
           + QByteArray::number(body.size()) + "\r\nSOAPAction: \"\"\r\n" + extraHeaders + "\r\n" + body;
}

inline Exchange readAnswer(QTcpSocket& socket)
{
    Exchange answer;
    QByteArray all;
    QElapsedTimer clock;
    clock.start();
    int headerEnd = -1;
    qsizetype length = -1;
    while (clock.elapsed() < 60000) {
        if (headerEnd < 0 && (headerEnd = int(all.indexOf("\r\n\r\n"))) >= 0) {
            const QList<QByteArray> lines = all.left(headerEnd).split('\n');
            const QList<QByteArray> statusLine = lines.first().trimmed().split(' ');
            // Only an HTTP status line counts: a CGI "Status:" field is no
            // answer a proxy or a client takes.
            answer.status = statusLine.size() > 1 && statusLine.first().startsWith("HTTP/1.") ? statusLine.at(1).toInt() : 0;
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const int colon = int(lines.at(i).indexOf(':'));
                if (colon > 0)
                    answer.headers.insert(lines.at(i).left(colon).trimmed().toLower(), lines.at(i).mid(colon + 1).trimmed());
            }
            length = answer.headers.value("content-length", "-1").toLongLong();
        }
        if (headerEnd >= 0 && length >= 0 && all.size() >= headerEnd + 4 + length) {
            answer.body = all.mid(headerEnd + 4, length);
            answer.raw = all.left(headerEnd + 4 + length);
            return answer;
        }
        if (socket.waitForReadyRead(1000))
            all += socket.readAll();
        else if (socket.state() != QAbstractSocket::ConnectedState)
            break;
    }
    answer.body = headerEnd >= 0 ? all.mid(headerEnd + 4) : QByteArray();
    answer.raw = all;
    return answer;
}

// A host on a free loopback port, run on a thread of its own and stopped
// when it goes.
class RunningHost
{
public:
    explicit RunningHost(const WOrvantoHost::Options& options) : host(withFreePort(options))
    {
        QString error;
        bound = host.bind(error);
        if (bound)
            runner = std::thread([this] { host.run(); });
    }
    ~RunningHost()
    {
        host.stop();
        if (runner.joinable())
            runner.join();
    }
    quint16 port() const { return quint16(host.port()); }

    WOrvantoHost host;
    bool bound = false;
    std::thread runner;

private:
    static WOrvantoHost::Options withFreePort(WOrvantoHost::Options options)
    {
        options.port = 0;
        return options;
    }
};

} // namespace service_test
