#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QThread>
#include <QUrl>

class QTcpSocket;

// An HTTP server on 127.0.0.1 for the page-fetch tests, on its own thread so
// that a blocking fetch can be answered. Each path has its answer; a path
// without one gets 404. It counts the requests it receives.
class WHtmlTestServer : public QThread
{
    Q_OBJECT
public:
    struct Answer
    {
        int status = 200;
        QByteArray body;
        QByteArray location;      // for redirects
        bool withLength = true;   // false: no Content-Length, body until close
        bool silent = false;      // read the request, never answer
    };

    WHtmlTestServer();
    ~WHtmlTestServer() override;

    bool listen();
    QUrl url(const QString& path) const;
    void setAnswer(const QString& path, const Answer& answer);
    int requestCount() const;

protected:
    void run() override;

private:
    void serve(QTcpSocket* socket);

    mutable QMutex m_lock;
    QHash<QString, Answer> m_answers;
    int m_requests = 0;
    quint16 m_port = 0;
    bool m_listening = false;
};
