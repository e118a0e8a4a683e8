#include "WBlockingHttp.h"

#include "WBlockingHttpThread.h"

WBlockingHttp::WBlockingHttp(QObject* parent)
    : QObject(parent)
{
}

WBlockingHttp::~WBlockingHttp() = default;

void WBlockingHttp::setUrl(const QUrl& url)
{
    m_url = url;
}

void WBlockingHttp::setPostData(const QByteArray& data)
{
    m_postData = data;
}

void WBlockingHttp::setTimeout(int msecs)
{
    m_timeout = msecs > 0 ? msecs : DEFAULT_TIMEOUT_MSECS;
}

bool WBlockingHttp::exec()
{
    WBlockingHttpThread worker;
    worker.url = m_url;
    worker.postData = m_postData;
    worker.timeout = m_timeout;
    worker.maxResponseSize = m_maxResponseSize;
    worker.maxRedirects = m_maxRedirects;
    worker.redirectCheck = m_redirectCheck;
    worker.start(QThread::InheritPriority);
    // The worker bounds its own exchange by the time-out, so this wait ends.
    worker.wait();
    m_response = worker.response;
    m_lastError = worker.lastError;
    m_statusCode = worker.statusCode;
    return !worker.error;
}

// The meta-object code of this class, compiled with it.
#include "moc_WBlockingHttp.cpp"
