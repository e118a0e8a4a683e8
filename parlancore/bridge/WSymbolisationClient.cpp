#include "WSymbolisationClient.h"

#include "WSymbolisationRequestLimiter.h"

namespace {

template <class Request>
QList<int> userDataOf(const QList<QPair<int, Request>>& queue)
{
    QList<int> result;
    for (const auto& waiting : queue)
        result.append(waiting.first);
    return result;
}

template <class Request>
bool hasWaiting(const QList<QPair<int, Request>>& queue, int userData)
{
    for (const auto& waiting : queue) {
        if (waiting.first == userData)
            return true;
    }
    return false;
}

// Gives back the worker of a destroyed client once its call is through.
void orphan(QThread* thread)
{
    if (!thread)
        return;
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    if (thread->isFinished())
        thread->deleteLater();
}

}

WSymbolisationClient::WSymbolisationClient(QObject* parent)
    : QObject(parent)
{
    connect(&WSymbolisationRequestLimiter::instance(), &WSymbolisationRequestLimiter::lockReleased, this,
            &WSymbolisationClient::limiterLockReleased);
}

WSymbolisationClient::~WSymbolisationClient()
{
    // The queues go with the object. A running worker is still inside the
    // symboliser: it cannot be stopped, so it is left to end on its own.
    // Its dataReady() still gives back its limiter slot; the connection to
    // this object goes with it, so its result is discarded.
    orphan(m_cmlThread.data());
    orphan(m_symbolThread.data());
    orphan(m_cmlToXHTMLThread.data());
    orphan(m_simplificationThread.data());
    orphan(m_htmlToCMLThread.data());
    orphan(m_xeldaThread.data());
}

bool WSymbolisationClient::acquireSlot()
{
    return !m_useGlobalRequestLimiter || WSymbolisationRequestLimiter::instance().lock();
}

template <class Thread>
void WSymbolisationClient::launch(Thread* thread, QPointer<Thread>& slot, void (WSymbolisationClient::*finished)())
{
    connect(thread, &Thread::dataReady, this, finished);
    // A worker started without a limiter slot has none to give back.
    if (m_useGlobalRequestLimiter)
        connect(thread, &Thread::dataReady, &WSymbolisationRequestLimiter::instance(),
                &WSymbolisationRequestLimiter::unlock);
    thread->start(QThread::InheritPriority);
    slot = thread;
}

template <class Request, class Thread>
bool WSymbolisationClient::submit(Queue<Request>& queue, const QPointer<Thread>& slot, int userData,
                                  const Request& request, Starter<Request> start)
{
    if (queue.isEmpty() && slot.isNull() && acquireSlot())
        return (this->*start)(userData, request);
    // A newer request of the same userData makes a waiting one pointless;
    // the newer one waits at the end of the queue.
    queue.removeIf([userData](const QPair<int, Request>& waiting) { return waiting.first == userData; });
    queue.append(qMakePair(userData, request));
    return true;
}

template <class Request, class Thread>
Thread* WSymbolisationClient::takeFinished(QPointer<Thread>& slot, Queue<Request>& queue, Starter<Request> start,
                                           bool dropStale, bool& deliver)
{
    Thread* finished = slot.data();
    slot.clear();
    deliver = false;
    if (!finished)
        return nullptr;
    const int userData = finished->userData();
    deliver = true;
    if (!queue.isEmpty() && acquireSlot()) {
        const QPair<int, Request> next = queue.takeFirst();
        if (dropStale && next.first == userData)
            deliver = false;
        (this->*start)(next.first, next.second);
    }
    if (dropStale && hasWaiting(queue, userData))
        deliver = false;
    return finished;
}

template <class Request, class Thread>
void WSymbolisationClient::startWaiting(Queue<Request>& queue, const QPointer<Thread>& slot, Starter<Request> start)
{
    if (!queue.isEmpty() && slot.isNull() && acquireSlot()) {
        const QPair<int, Request> next = queue.takeFirst();
        (this->*start)(next.first, next.second);
    }
}

void WSymbolisationClient::startAllWaiting()
{
    startWaiting(m_cmlQueue, m_cmlThread, &WSymbolisationClient::fireCmlRequest);
    startWaiting(m_xeldaQueue, m_xeldaThread, &WSymbolisationClient::fireXeldaRequest);
    startWaiting(m_symbolQueue, m_symbolThread, &WSymbolisationClient::fireSymbolRequest);
    startWaiting(m_cmlToXHTMLQueue, m_cmlToXHTMLThread, &WSymbolisationClient::fireCmlToXHTMLRequest);
    startWaiting(m_simplificationQueue, m_simplificationThread, &WSymbolisationClient::fireSimplificationRequest);
    startWaiting(m_htmlToCMLQueue, m_htmlToCMLThread, &WSymbolisationClient::fireHtmlToCMLRequest);
}

// Request operations.

bool WSymbolisationClient::textToCML(const WSymboliserCredentials& credentials,
                                     const WSymboliserParseOptions& parseOptions,
                                     const WSymboliserWordlistOptions& wordlistOptions, const QString& text,
                                     int userData)
{
    const TextToCMLRequest request { credentials, parseOptions, wordlistOptions, text };
    return submit(m_cmlQueue, m_cmlThread, userData, request, &WSymbolisationClient::fireCmlRequest);
}

bool WSymbolisationClient::conceptToSymbol(const WSymboliserCredentials& credentials,
                                           const WSymboliserRenderOptions& renderOptions,
                                           WAbstractSymboliser::ImagePathFormat imagePathFormat,
                                           const WSymboliserWordlistOptions& wordlistOptions,
                                           const WCmlCCList& concepts, int userData)
{
    const ConceptToSymbolRequest request { credentials, renderOptions, imagePathFormat, wordlistOptions, concepts };
    return submit(m_symbolQueue, m_symbolThread, userData, request, &WSymbolisationClient::fireSymbolRequest);
}

bool WSymbolisationClient::cmlToXHTML(const WSymboliserCredentials& credentials,
                                      const WSymboliserRenderOptions& renderOptions,
                                      const WSymboliserWordlistOptions& wordlistOptions,
                                      WAbstractSymboliser::XHTMLOutputFormat outputFormat, const WCml& cml,
                                      int userData)
{
    const CmlToXHTMLRequest request { credentials, renderOptions, wordlistOptions, cml, outputFormat };
    return submit(m_cmlToXHTMLQueue, m_cmlToXHTMLThread, userData, request,
                  &WSymbolisationClient::fireCmlToXHTMLRequest);
}

bool WSymbolisationClient::htmlToSimpleXHTML(const WSymboliserCredentials& credentials, const QString& html,
                                             int userData)
{
    const HtmlToSimpleXHTMLRequest request { credentials, html, QUrl() };
    return submit(m_simplificationQueue, m_simplificationThread, userData, request,
                  &WSymbolisationClient::fireSimplificationRequest);
}

bool WSymbolisationClient::htmlToSimpleXHTML(const WSymboliserCredentials& credentials, const QUrl& url,
                                             int userData)
{
    const HtmlToSimpleXHTMLRequest request { credentials, QString(), url };
    return submit(m_simplificationQueue, m_simplificationThread, userData, request,
                  &WSymbolisationClient::fireSimplificationRequest);
}

bool WSymbolisationClient::htmlToCML(const WSymboliserCredentials& credentials,
                                     const WSymboliserParseOptions& parseOptions,
                                     const WSymboliserWordlistOptions& wordlistOptions, const QString& html,
                                     int userData)
{
    const HtmlToCMLRequest request { credentials, parseOptions, wordlistOptions, html, QUrl() };
    return submit(m_htmlToCMLQueue, m_htmlToCMLThread, userData, request,
                  &WSymbolisationClient::fireHtmlToCMLRequest);
}

bool WSymbolisationClient::htmlToCML(const WSymboliserCredentials& credentials,
                                     const WSymboliserParseOptions& parseOptions,
                                     const WSymboliserWordlistOptions& wordlistOptions, const QUrl& url,
                                     int userData)
{
    const HtmlToCMLRequest request { credentials, parseOptions, wordlistOptions, QString(), url };
    return submit(m_htmlToCMLQueue, m_htmlToCMLThread, userData, request,
                  &WSymbolisationClient::fireHtmlToCMLRequest);
}

bool WSymbolisationClient::testXelda(const WSymboliserCredentials& credentials,
                                     const WSymboliserParseOptions& parseOptions, const QString& text,
                                     int userData)
{
    const TestXeldaRequest request { credentials, parseOptions, text };
    return submit(m_xeldaQueue, m_xeldaThread, userData, request, &WSymbolisationClient::fireXeldaRequest);
}

// Starters: the caller holds a limiter slot for the request (or runs
// without the limiter).

bool WSymbolisationClient::fireCmlRequest(int userData, const TextToCMLRequest& request)
{
    launch(new WSymbolisationClientThread(request.text, request.credentials, request.parseOptions,
                                          request.wordlistOptions, userData),
           m_cmlThread, &WSymbolisationClient::symbolisationThreadFinished);
    return true;
}

bool WSymbolisationClient::fireSymbolRequest(int userData, const ConceptToSymbolRequest& request)
{
    launch(new WSymbolLookupClientThread(request.concepts, request.credentials, request.renderOptions,
                                         request.imagePathFormat, request.wordlistOptions, userData),
           m_symbolThread, &WSymbolisationClient::symbolLookupThreadFinished);
    return true;
}

bool WSymbolisationClient::fireCmlToXHTMLRequest(int userData, const CmlToXHTMLRequest& request)
{
    launch(new WCmlToXHTMLClientThread(request.cml, request.credentials, request.renderOptions,
                                       request.wordlistOptions, request.outputFormat, userData),
           m_cmlToXHTMLThread, &WSymbolisationClient::cmlToXHTMLThreadFinished);
    return true;
}

bool WSymbolisationClient::fireSimplificationRequest(int userData, const HtmlToSimpleXHTMLRequest& request)
{
    launch(new WSimplifyHTMLClientThread(request.html, request.url, request.credentials, userData),
           m_simplificationThread, &WSymbolisationClient::simplificationThreadFinished);
    return true;
}

bool WSymbolisationClient::fireHtmlToCMLRequest(int userData, const HtmlToCMLRequest& request)
{
    launch(new WHtmlToCMLClientThread(request.html, request.url, request.credentials, request.parseOptions,
                                      request.wordlistOptions, userData),
           m_htmlToCMLThread, &WSymbolisationClient::htmlToCMLThreadFinished);
    return true;
}

bool WSymbolisationClient::fireXeldaRequest(int userData, const TestXeldaRequest& request)
{
    launch(new WTestXeldaClientThread(request.text, request.credentials, request.parseOptions, userData),
           m_xeldaThread, &WSymbolisationClient::testXeldaThreadFinished);
    return true;
}

// Finished-slots. The worker has emitted dataReady() and is about to end;
// it is waited for before its result is read out, and deleted afterwards.
// A receiver of the completion signal may delete this client, so nothing
// of the client is touched after the signal.

void WSymbolisationClient::symbolisationThreadFinished()
{
    bool deliver = false;
    WSymbolisationClientThread* thread =
        takeFinished(m_cmlThread, m_cmlQueue, &WSymbolisationClient::fireCmlRequest, true, deliver);
    if (!thread)
        return;
    thread->wait();
    if (deliver)
        emit symbolisationComplete(thread->result(), thread->userData(), thread->success());
    delete thread;
}

void WSymbolisationClient::symbolLookupThreadFinished()
{
    bool deliver = false;
    WSymbolLookupClientThread* thread =
        takeFinished(m_symbolThread, m_symbolQueue, &WSymbolisationClient::fireSymbolRequest, false, deliver);
    if (!thread)
        return;
    thread->wait();
    if (deliver)
        emit symbolLookupComplete(thread->result(), thread->userData(), thread->concepts(), thread->success());
    delete thread;
}

void WSymbolisationClient::testXeldaThreadFinished()
{
    bool deliver = false;
    WTestXeldaClientThread* thread =
        takeFinished(m_xeldaThread, m_xeldaQueue, &WSymbolisationClient::fireXeldaRequest, true, deliver);
    if (!thread)
        return;
    thread->wait();
    if (deliver)
        emit testXeldaComplete(thread->result(), thread->userData(), thread->success());
    delete thread;
}

void WSymbolisationClient::cmlToXHTMLThreadFinished()
{
    bool deliver = false;
    WCmlToXHTMLClientThread* thread = takeFinished(m_cmlToXHTMLThread, m_cmlToXHTMLQueue,
                                                   &WSymbolisationClient::fireCmlToXHTMLRequest, true, deliver);
    if (!thread)
        return;
    thread->wait();
    if (deliver)
        emit cmlToXHTMLComplete(thread->result(), thread->userData(), thread->success());
    delete thread;
}

void WSymbolisationClient::simplificationThreadFinished()
{
    bool deliver = false;
    WSimplifyHTMLClientThread* thread = takeFinished(m_simplificationThread, m_simplificationQueue,
                                                     &WSymbolisationClient::fireSimplificationRequest, true, deliver);
    if (!thread)
        return;
    thread->wait();
    if (deliver)
        emit simplificationComplete(thread->result(), thread->userData(), thread->success());
    delete thread;
}

void WSymbolisationClient::htmlToCMLThreadFinished()
{
    bool deliver = false;
    WHtmlToCMLClientThread* thread = takeFinished(m_htmlToCMLThread, m_htmlToCMLQueue,
                                                  &WSymbolisationClient::fireHtmlToCMLRequest, true, deliver);
    if (!thread)
        return;
    thread->wait();
    if (deliver)
        emit htmlToCMLComplete(thread->result(), thread->userData(), thread->success());
    delete thread;
}

void WSymbolisationClient::limiterLockReleased()
{
    startAllWaiting();
}

void WSymbolisationClient::setUseGlobalRequestLimiter(bool use)
{
    if (m_useGlobalRequestLimiter == use)
        return;
    m_useGlobalRequestLimiter = use;
    // Requests that waited for a limiter slot need none any more.
    if (!use)
        startAllWaiting();
}

QList<int> WSymbolisationClient::waitingUserData(Kind kind) const
{
    switch (kind) {
    case TextToCMLKind: return userDataOf(m_cmlQueue);
    case ConceptToSymbolKind: return userDataOf(m_symbolQueue);
    case CmlToXHTMLKind: return userDataOf(m_cmlToXHTMLQueue);
    case HtmlToSimpleXHTMLKind: return userDataOf(m_simplificationQueue);
    case HtmlToCMLKind: return userDataOf(m_htmlToCMLQueue);
    case TestXeldaKind: return userDataOf(m_xeldaQueue);
    }
    return QList<int>();
}

bool WSymbolisationClient::isRunning(Kind kind) const
{
    switch (kind) {
    case TextToCMLKind: return !m_cmlThread.isNull();
    case ConceptToSymbolKind: return !m_symbolThread.isNull();
    case CmlToXHTMLKind: return !m_cmlToXHTMLThread.isNull();
    case HtmlToSimpleXHTMLKind: return !m_simplificationThread.isNull();
    case HtmlToCMLKind: return !m_htmlToCMLThread.isNull();
    case TestXeldaKind: return !m_xeldaThread.isNull();
    }
    return false;
}
