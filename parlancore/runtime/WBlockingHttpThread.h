#pragma once

#include <QByteArray>
#include <QString>
#include <QThread>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// Worker of WBlockingHttp: performs one request on its own thread and event
// loop. The owner sets url, postData and timeout, starts the thread and
// waits for it; afterwards it reads the results. While the thread runs only
// the worker touches the members.
class WBlockingHttpThread : public QThread
{
    Q_OBJECT
public:
    explicit WBlockingHttpThread(QObject* parent = nullptr);
    ~WBlockingHttpThread() override;

    QUrl url;
    QByteArray postData;
    int timeout = 30000;

    QByteArray response;
    QString lastError;
    int statusCode = 0;
    bool error = false;

protected:
    void run() override;

private slots:
    void done(bool error);
    void timedOut();

private:
    QNetworkAccessManager* http = nullptr;
    QNetworkReply* m_reply = nullptr;
    bool m_timedOut = false;
};
