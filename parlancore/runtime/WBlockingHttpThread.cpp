#include "WBlockingHttpThread.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

WBlockingHttpThread::WBlockingHttpThread(QObject* parent)
    : QThread(parent)
{
}

WBlockingHttpThread::~WBlockingHttpThread()
{
    wait();
}

void WBlockingHttpThread::run()
{
    error = false;
    m_timedOut = false;
    m_refusal.clear();
    response.clear();
    lastError.clear();
    statusCode = 0;

    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        error = true;
        lastError = tr("Cannot fetch \"%1\": only http and https addresses with a host name can be fetched.")
                        .arg(url.toString());
        return;
    }

    http = new QNetworkAccessManager;
    // The request goes straight to the named host; no proxy is used.
    http->setProxy(QNetworkProxy::NoProxy);
    m_redirectsLeft = maxRedirects >= 0 ? maxRedirects : kDefaultMaxRedirects;

    // The deadline bounds the whole exchange, redirects included.
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, http, [this] { timedOut(); }, Qt::DirectConnection);
    send(url, !postData.isEmpty());
    deadline.start(timeout);

    exec();

    deadline.stop();
    m_reply = nullptr;
    // The manager owns every reply of the exchange.
    delete http;
    http = nullptr;
}

void WBlockingHttpThread::send(const QUrl& target, bool post)
{
    QNetworkRequest request(target);
    // Redirects are followed here, one plain exchange per address, not by
    // Qt: each target is judged before it is asked for, and Qt's own
    // following, once it had followed a redirect, left the last exchange's
    // state and the network thread's connection cache behind when that
    // thread ended (never freed).
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = nullptr;
    if (!post) {
        reply = http->get(request);
    } else {
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QStringLiteral("application/x-www-form-urlencoded"));
        reply = http->post(request, postData);
    }
    if (m_reply)
        m_reply->deleteLater(); // the previous hop; its finished() is running
    m_reply = reply;
    m_current = target;
    m_post = post;

    // Every object below lives on this thread, so the slots run here.
    connect(reply, &QNetworkReply::finished, http,
            [this, reply] { done(reply->error() != QNetworkReply::NoError); }, Qt::DirectConnection);
    if (maxResponseSize > 0) {
        connect(reply, &QNetworkReply::metaDataChanged, http, [this, reply] {
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            if (length.isValid() && length.toLongLong() > maxResponseSize)
                refuse(tr("The answer is larger than %1 bytes.").arg(maxResponseSize));
        }, Qt::DirectConnection);
        connect(reply, &QNetworkReply::downloadProgress, http, [this](qint64 received, qint64) {
            if (received > maxResponseSize)
                refuse(tr("The answer is larger than %1 bytes.").arg(maxResponseSize));
        }, Qt::DirectConnection);
    }
}

bool WBlockingHttpThread::followRedirect()
{
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 301 && status != 302 && status != 303 && status != 307 && status != 308)
        return false;
    const QUrl location = m_reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (location.isEmpty())
        return false; // nowhere to go: the answer is taken as it is
    const QUrl target = m_current.resolved(location);
    const QString targetScheme = target.scheme().toLower();
    const bool downgrade = m_current.scheme().toLower() == QLatin1String("https")
        && targetScheme == QLatin1String("http");
    if ((targetScheme != QLatin1String("http") && targetScheme != QLatin1String("https"))
        || target.host().isEmpty() || downgrade || (redirectCheck && !redirectCheck(target))) {
        m_refusal = tr("The redirect to \"%1\" was refused.").arg(target.toString());
        return false;
    }
    if (m_redirectsLeft <= 0) {
        m_refusal = tr("The server at %1 redirected more than %2 times.")
                        .arg(url.host()).arg(maxRedirects >= 0 ? maxRedirects : kDefaultMaxRedirects);
        return false;
    }
    --m_redirectsLeft;
    // 307 and 308 repeat the request as it was; the others fetch the target.
    send(target, m_post && (status == 307 || status == 308));
    return true;
}

void WBlockingHttpThread::timedOut()
{
    m_timedOut = true;
    if (m_reply)
        m_reply->abort(); // emits finished, which ends the loop through done()
}

void WBlockingHttpThread::refuse(const QString& reason)
{
    if (!m_refusal.isEmpty())
        return;
    m_refusal = reason;
    if (m_reply)
        m_reply->abort(); // emits finished, which ends the loop through done()
}

void WBlockingHttpThread::done(bool failed)
{
    error = failed;
    if (m_reply && m_refusal.isEmpty() && !m_timedOut && !failed && followRedirect())
        return; // the next hop is under way
    if (m_reply && !m_refusal.isEmpty()) {
        error = true;
        response.clear();
        lastError = m_refusal;
    } else if (m_reply) {
        const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        statusCode = status.isValid() ? status.toInt() : 0;
        response = m_reply->isOpen() ? m_reply->readAll() : QByteArray();
        if (m_timedOut) {
            error = true;
            response.clear();
            lastError = tr("The server at %1 did not answer within %2 ms.")
                            .arg(url.host()).arg(timeout);
        } else if (statusCode >= 400) {
            // An error page is not the resource that was asked for.
            error = true;
            response.clear();
            const QString reason =
                m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().trimmed();
            lastError = reason.isEmpty()
                ? tr("The server answered with HTTP status %1.").arg(statusCode)
                : tr("The server answered with HTTP status %1 (%2).").arg(statusCode).arg(reason);
        } else if (statusCode > 0) {
            // A completed exchange: the body is returned as received.
            error = false;
            lastError.clear();
        } else {
            error = true;
            lastError = m_reply->errorString();
            if (lastError.isEmpty())
                lastError = tr("The request to %1 failed.").arg(url.host());
        }
    }
    quit();
}

// The meta-object code of this class, compiled with it.
#include "moc_WBlockingHttpThread.cpp"
