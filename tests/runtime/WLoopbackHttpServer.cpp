/*
 * Runs a small HTTP server on its own thread, so that a blocked caller still gets its answer.
 * listen() starts the thread and waits on a semaphore until run() has tried to bind; after that
 * run() stays in an event loop, and each socket's incoming data leads to serve(). There the bytes
 * are gathered until one request is complete, which is then recorded and answered as the mode
 * says. The setters and the request getters may run on the test's thread meanwhile, so m_lock
 * guards the settings and the recorded requests.
 */
#include "WLoopbackHttpServer.h"

#include <QHostAddress>
#include <QMutexLocker>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>

namespace {
QSemaphore* readySignal = nullptr;
}

WLoopbackHttpServer::WLoopbackHttpServer() = default;

WLoopbackHttpServer::~WLoopbackHttpServer()
{
    // A QThread must not be destroyed while it runs, and run() still uses the members, so the
    // event loop is ended and the thread's end awaited first.
    quit();
    wait();
}

bool WLoopbackHttpServer::listen()
{
    QSemaphore ready;
    readySignal = &ready;
    start();
    ready.acquire();
    readySignal = nullptr;
    return m_listening;
}

QUrl WLoopbackHttpServer::url(const QString& pathAndQuery) const
{
    // The path is filled in last, so its own percent signs are not taken for markers: port 4711
    // and "/a%20b" end in ":4711/a%20b".
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(pathAndQuery));
}

void WLoopbackHttpServer::setMode(Mode mode)
{
    QMutexLocker locker(&m_lock);
    m_mode = mode;
}

void WLoopbackHttpServer::setAnswer(int status, const QByteArray& body, const QByteArray& contentType)
{
    QMutexLocker locker(&m_lock);
    // Setting an answer also leaves any other mode; redirects already set stay in force.
    m_mode = Answer;
    m_status = status;
    m_body = body;
    m_contentType = contentType;
}

void WLoopbackHttpServer::setRedirect(const QByteArray& path, int status, const QByteArray& location)
{
    QMutexLocker locker(&m_lock);
    m_redirects.insert(path, Redirect{status, location});
}

QList<WLoopbackHttpServer::Request> WLoopbackHttpServer::requests() const
{
    QMutexLocker locker(&m_lock);
    return m_requests;
}

int WLoopbackHttpServer::requestCount() const
{
    QMutexLocker locker(&m_lock);
    return m_requests.size();
}

void WLoopbackHttpServer::run()
{
    QTcpServer server;
    m_listening = server.listen(QHostAddress::LocalHost, 0);
    m_port = server.serverPort();
    // m_listening and m_port are written before the release, so listen() sees both once it has
    // acquired. The semaphore lives on listen()'s stack and must not be touched after this.
    readySignal->release();
    if (!m_listening)
        return;
    // The server, and below it the socket, is the context object, so both lambdas run on this
    // thread and not on the one that created the WLoopbackHttpServer.
    connect(&server, &QTcpServer::newConnection, &server, [this, &server] {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            socket->setParent(&server);
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { serve(socket); });
        }
    });
    exec();
}

void WLoopbackHttpServer::serve(QTcpSocket* socket)
{
    // Collect until the headers and the announced body are complete.
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    socket->setProperty("buffer", buffer);
    const int headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    const QByteArray head = buffer.left(headerEnd);
    qsizetype length = 0;
    for (const QByteArray& line : head.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        // The prefix is 15 characters long, so "Content-Length: 5" leaves " 5" and a length of 5.
        // Without such a header the length stays 0.
        if (trimmed.toLower().startsWith("content-length:"))
            length = trimmed.mid(15).trimmed().toLongLong();
    }
    if (buffer.size() < headerEnd + 4 + length)
        return;
    // The buffer keeps the first request, so further data on the same socket would otherwise
    // record and answer it again.
    if (socket->property("served").toBool())
        return;
    socket->setProperty("served", true);

    Request request;
    const QByteArray requestLine = head.left(head.indexOf("\r\n"));
    const QList<QByteArray> parts = requestLine.split(' ');
    request.method = parts.value(0);
    request.target = parts.value(1);
    request.headers = head.mid(requestLine.size() + 2);
    request.body = buffer.mid(headerEnd + 4, length);

    // Recording comes before answering, so a client that has its answer finds its request counted.
    // The settings are copied under one lock and the socket is written to after it is released.
    QMutexLocker locker(&m_lock);
    m_requests.append(request);
    const Mode mode = m_mode;
    int status = m_status;
    QByteArray body = m_body;
    const QByteArray contentType = m_contentType;
    // The whole target must match, query included: a redirect for "/a" does not apply to "/a?x=1".
    const auto redirect = m_redirects.constFind(request.target);
    QByteArray location;
    if (redirect != m_redirects.cend()) {
        status = redirect->status;
        location = redirect->location;
        body = "moved";
    }
    locker.unlock();

    switch (mode) {
    case Answer: {
        QByteArray answer = "HTTP/1.1 " + QByteArray::number(status) + " Status\r\n";
        answer += "Content-Type: " + contentType + "\r\n";
        if (!location.isEmpty())
            answer += "Location: " + location + "\r\n";
        answer += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
        answer += "Connection: close\r\n\r\n";
        answer += body;
        socket->write(answer);
        socket->disconnectFromHost();
        break;
    }
    case Garbage:
        socket->write("\x01\x02 this is not HTTP at all \xff\xfe\r\n\r\n");
        socket->disconnectFromHost();
        break;
    // The socket stays open, so the client waits until it gives up or the server goes away.
    case Silent:
        break;
    case Hangup:
        socket->abort();
        break;
    }
}

// The meta-object code of this class, compiled with it.
#include "moc_WLoopbackHttpServer.cpp"
