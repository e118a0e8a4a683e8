#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

// Fetches one HTTP(S) resource while the calling thread waits.
//
// The exchange runs on a short-lived WBlockingHttpThread with its own event
// loop; exec() returns once that worker has finished. The URL's scheme and
// port are honoured, and the whole exchange is bounded by timeout(): a server
// that accepts the connection but never completes its answer cannot keep the
// caller waiting past it.
//
// An empty body gives a GET, a non-empty one a POST. exec() returns true when
// the exchange completed with a status below 400; response() then holds the
// body. On any failure (no connection, time-out, an error status) exec()
// returns false, lastError() says why and response() is empty, so callers that
// treat an empty response as failure stay correct.
class WBlockingHttp : public QObject
{
    Q_OBJECT
public:
    static const int DEFAULT_TIMEOUT_MSECS = 30000;

    explicit WBlockingHttp(QObject* parent = nullptr);
    ~WBlockingHttp() override;

    const QUrl& url() const { return m_url; }
    const QByteArray& postData() const { return m_postData; }
    const QByteArray& response() const { return m_response; }
    const QString& lastError() const { return m_lastError; }
    // HTTP status of the last answer; 0 when none was received.
    int statusCode() const { return m_statusCode; }

    // Upper bound of one exec(), in milliseconds (connection, request and
    // answer together). Values below 1 restore the default.
    int timeout() const { return m_timeout; }
    void setTimeout(int msecs);

    // Largest body accepted, in bytes; a longer answer fails. 0 (the
    // default) sets no bound.
    qint64 maxResponseSize() const { return m_maxResponseSize; }
    void setMaxResponseSize(qint64 bytes) { m_maxResponseSize = bytes > 0 ? bytes : 0; }
    // Redirects followed at most (negative: 50, Qt's own bound); each
    // target must be http or https, not http after https, and pass the
    // redirect check when one is set. A refused target or one redirect too
    // many fails the exchange. 307 and 308 repeat a POST; the others fetch
    // the target with GET.
    int maxRedirects() const { return m_maxRedirects; }
    void setMaxRedirects(int count) { m_maxRedirects = count; }
    using RedirectCheck = std::function<bool(const QUrl&)>;
    void setRedirectCheck(const RedirectCheck& check) { m_redirectCheck = check; }

public slots:
    void setUrl(const QUrl& url);
    void setPostData(const QByteArray& data);
    virtual bool exec();

private:
    QUrl m_url;
    QByteArray m_postData;
    QByteArray m_response;
    QString m_lastError;
    int m_statusCode = 0;
    int m_timeout = DEFAULT_TIMEOUT_MSECS;
    qint64 m_maxResponseSize = 0;
    int m_maxRedirects = -1;
    RedirectCheck m_redirectCheck;
};
