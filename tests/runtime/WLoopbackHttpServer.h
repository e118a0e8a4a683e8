#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QThread>
#include <QUrl>

class QTcpServer;
class QTcpSocket;

// A tiny HTTP server on 127.0.0.1 for tests, running on its own thread so
// that a caller that blocks (WBlockingHttp) can still be answered. It records
// every request it receives and answers as its mode says.
class WLoopbackHttpServer : public QThread
{
    Q_OBJECT
public:
    enum Mode {
        Answer,  // a proper HTTP answer with the configured status and body
        Garbage, // bytes that are not HTTP, then close
        Silent,  // accept and read, but never answer
        Hangup   // close the connection as soon as the request arrived
    };

    struct Request {
        QByteArray method;
        QByteArray target; // as in the request line
        QByteArray headers;
        QByteArray body;
    };

    WLoopbackHttpServer();
    ~WLoopbackHttpServer() override;

    bool listen(); // starts the thread; false when no port could be bound
    quint16 port() const { return m_port; }
    QUrl url(const QString& pathAndQuery = QStringLiteral("/")) const;

    void setMode(Mode mode);
    void setAnswer(int status, const QByteArray& body,
                   const QByteArray& contentType = "text/plain; charset=utf-8");

    // Requests for path (as in the request line) are answered with status
    // and a Location header instead, when location is not empty.
    void setRedirect(const QByteArray& path, int status, const QByteArray& location);

    QList<Request> requests() const;
    int requestCount() const;

protected:
    void run() override;

private:
    void serve(QTcpSocket* socket);

    mutable QMutex m_lock;
    Mode m_mode = Answer;
    int m_status = 200;
    QByteArray m_body;
    QByteArray m_contentType;
    struct Redirect {
        int status;
        QByteArray location;
    };
    QHash<QByteArray, Redirect> m_redirects;
    QList<Request> m_requests;
    quint16 m_port = 0;
    bool m_listening = false;
};
