#pragma once

#include <QByteArray>
#include <QString>
#include <QThread>
#include <QUrl>

#include <functional>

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
    qint64 maxResponseSize = 0; // 0: no bound
    int maxRedirects = -1;      // negative: Qt's own bound
    std::function<bool(const QUrl&)> redirectCheck;

    QByteArray response;
    QString lastError;
    int statusCode = 0;
    bool error = false;

protected:
    void run() override;

private slots:
    void done(bool error);
    void timedOut();
    void refuse(const QString& reason);

private:
    // Qt's own bound when none is set.
    static constexpr int kDefaultMaxRedirects = 50;

    // Asks for target on a new reply, which becomes the current one.
    void send(const QUrl& target, bool post);
    // When the current answer redirects to an allowed target, asks for it
    // and returns true; a refused target or one redirect too many sets the
    // refusal.
    bool followRedirect();

    QNetworkAccessManager* http = nullptr;
    QNetworkReply* m_reply = nullptr;
    bool m_timedOut = false;
    QString m_refusal;
    QUrl m_current; // the address of the current reply
    bool m_post = false;
    int m_redirectsLeft = 0;
};
