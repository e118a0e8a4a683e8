/*
 * Serves canned HTTP answers from a worker thread while the test thread may block on a fetch.
 * listen() starts the thread and waits until run() has tried to bind and stored the port, so url()
 * has a usable port only after listen() returned true. The sockets live in the worker's event
 * loop, while answers and the request count are shared under m_lock.
 */
#include "WHtmlTestServer.h"

#include <QEventLoop>
#include <QMutexLocker>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>

namespace {
// Points at a semaphore on the stack of listen(). There is one pointer for all servers, so they
// must be started one after another.
QSemaphore* htmlServerStarted = nullptr;
}

WHtmlTestServer::WHtmlTestServer() = default;

WHtmlTestServer::~WHtmlTestServer()
{
    // Ends the event loop; the wait that follows keeps the members alive until run() has returned.
    quit();
    wait();
}

bool WHtmlTestServer::listen()
{
    QSemaphore started;
    htmlServerStarted = &started;
    start();
    started.acquire();
    htmlServerStarted = nullptr;
    return m_listening;
}

QUrl WHtmlTestServer::url(const QString& path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
}

void WHtmlTestServer::setAnswer(const QString& path, const Answer& answer)
{
    QMutexLocker lock(&m_lock);
    m_answers.insert(path, answer);
}

int WHtmlTestServer::requestCount() const
{
    QMutexLocker lock(&m_lock);
    return m_requests;
}

void WHtmlTestServer::run()
{
    QTcpServer server;
    // No port is given, so the system picks a free one, which is read back below.
    m_listening = server.listen(QHostAddress::LocalHost);
    m_port = server.serverPort();
    connect(&server, &QTcpServer::newConnection, &server, [this, &server] {
        while (QTcpSocket* socket = server.nextPendingConnection())
            serve(socket);
    }, Qt::DirectConnection);
    htmlServerStarted->release();
    if (m_listening)
        exec();
}

void WHtmlTestServer::serve(QTcpSocket* socket)
{
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
        QByteArray& buffer = *reinterpret_cast<QByteArray*>(socket->property("buffer").value<void*>());
        buffer += socket->readAll();
        // A request may arrive in pieces, so nothing is answered until the blank line that ends
        // the headers is in the buffer.
        if (!buffer.contains("\r\n\r\n"))
            return;
        const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
        const QString path = requestLine.size() > 1 ? QString::fromLatin1(requestLine.at(1)) : QString();
        Answer answer;
        {
            QMutexLocker lock(&m_lock);
            ++m_requests;
            if (m_answers.contains(path))
                answer = m_answers.value(path);
            else
                answer.status = 404;
        }
        if (answer.silent)
            return;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " X\r\n"
                          "Content-Type: text/html; charset=utf-8\r\nConnection: close\r\n";
        if (!answer.location.isEmpty())
            head += "Location: " + answer.location + "\r\n";
        if (answer.withLength)
            head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
        socket->write(head + "\r\n");
        socket->write(answer.body);
        // Pending bytes are still written before the socket closes, and the close marks the body's
        // end when no length was sent.
        socket->disconnectFromHost();
    }, Qt::DirectConnection);
    auto* buffer = new QByteArray;
    socket->setProperty("buffer", QVariant::fromValue(static_cast<void*>(buffer)));
    connect(socket, &QTcpSocket::disconnected, socket, [socket, buffer] {
        delete buffer;
        socket->deleteLater();
    }, Qt::DirectConnection);
}

// The meta-object code of this class, compiled with it.
#include "moc_WHtmlTestServer.cpp"
