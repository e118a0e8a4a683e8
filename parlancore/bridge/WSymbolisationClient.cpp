/*
 * Turns each request call into a worker object and hands it to the queue of its kind, with a
 * closure that later emits that kind's completion signal from the fields of the finished worker.
 * Before a queue starts a worker it asks the process-wide limiter for a slot, unless this client
 * has the limiter switched off. The worker's dataReady() gives the slot back, and when that
 * reopens a full limiter, lockReleased() makes each connected client offer its waiting requests
 * again.
 */
#include "WSymbolisationClient.h"

#include "WClientRequestQueue.h"
#include "WCmlToXHTMLClientThread.h"
#include "WHtmlToCMLClientThread.h"
#include "WSimplifyHTMLClientThread.h"
#include "WSymbolisationClientThread.h"
#include "WSymbolisationRequestLimiter.h"
#include "WTestXeldaClientThread.h"

WSymbolisationClient::WSymbolisationClient(QObject* parent)
    : WAbstractSymbolisationClient(parent)
{
    // Followed from the start, even with no queue yet: a slot given back
    // goes to the waiting clients in the order they were made.
    connect(&WSymbolisationRequestLimiter::instance(), &WSymbolisationRequestLimiter::lockReleased, this,
            &WSymbolisationClient::limiterLockReleased);
}

// The queues are children: they drop what waits, and a running worker is
// left to end on its own. Its dataReady() still gives back its limiter slot;
// its result goes nowhere.
WSymbolisationClient::~WSymbolisationClient() = default;

WClientRequestQueue* WSymbolisationClient::queueFor(Kind kind)
{
    // The kind is the array index itself. The enumerators must therefore stay contiguous from 0
    // with TestXeldaKind last, because kKinds is computed from that one.
    if (WClientRequestQueue* made = m_queues[kind])
        return made;
    auto* queue = new WClientRequestQueue(this);
    // Symbol lookups are all answered, even those a newer lookup with the
    // same userData superseded.
    if (kind == ConceptToSymbolKind)
        queue->setDeliverSuperseded(true);
    // Both closures read the flag when they run, so setUseGlobalRequestLimiter() also governs
    // queues made earlier. For one worker they must see the same value: a slot taken without the
    // connection would never be given back, and a connection without a slot would give back one
    // that another request holds. With the flag cleared, the || skips lock() and no slot is
    // counted.
    queue->setAdmission(
        [this] { return !m_useGlobalRequestLimiter || WSymbolisationRequestLimiter::instance().lock(); },
        [this](WClientRequestThread* thread) {
            // Connected after the queue, so the finished worker is handled
            // while it still holds its slot. A worker started without a
            // limiter slot has none to give back.
            if (m_useGlobalRequestLimiter)
                connect(thread, &WClientRequestThread::dataReady, &WSymbolisationRequestLimiter::instance(),
                        &WSymbolisationRequestLimiter::unlock);
        });
    m_queues[kind] = queue;
    return queue;
}

void WSymbolisationClient::startAllWaiting()
{
    // This order decides who gets a scarce slot within one client: with one slot free and both a
    // symbol lookup and an HTML conversion waiting, the lookup is offered it first. It is not the
    // enumerator order, since TestXeldaKind comes second here. A kind without a queue is skipped,
    // not given one.
    for (Kind kind : { TextToCMLKind, TestXeldaKind, ConceptToSymbolKind, CmlToXHTMLKind, HtmlToSimpleXHTMLKind,
                       HtmlToCMLKind })
        if (WClientRequestQueue* kindQueue = queue(kind))
            kindQueue->startWaiting();
}

// Request operations: each hands its worker to its kind's queue, with what
// emits the completion signal once the worker has ended.

bool WSymbolisationClient::textToCML(const WSymboliserCredentials& credentials,
                                     const WSymboliserParseOptions& parseOptions,
                                     const WSymboliserWordlistOptions& wordlistOptions, const QString& text,
                                     int userData)
{
    auto* thread = new WSymbolisationClientThread(text, credentials, parseOptions, wordlistOptions, userData);
    // The closure holds a bare pointer and reads the worker only when it runs, so the worker has
    // to stay alive until the closure has returned. The userData comes from the worker as well,
    // which keeps the tag and the result together.
    queueFor(TextToCMLKind)->submit(thread, [this, thread] {
        emit symbolisationComplete(thread->result(), thread->userData(), thread->success());
    });
    // True says only that the request was taken on. Whether it worked is the success argument of
    // the signal.
    return true;
}

bool WSymbolisationClient::conceptToSymbol(const WSymboliserCredentials& credentials,
                                           const WSymboliserRenderOptions& renderOptions,
                                           WAbstractSymboliser::ImagePathFormat imagePathFormat,
                                           const WSymboliserWordlistOptions& wordlistOptions,
                                           const WCmlCCList& concepts, int userData)
{
    auto* thread = new WSymbolLookupClientThread(concepts, credentials, renderOptions, imagePathFormat,
                                                 wordlistOptions, userData);
    queueFor(ConceptToSymbolKind)->submit(thread, [this, thread] {
        // The concepts travel back with the answer. Since superseded lookups are answered too, two
        // answers can carry the same userData, and the concepts then show which lookup each
        // belongs to.
        emit symbolLookupComplete(thread->result(), thread->userData(), thread->concepts(), thread->success());
    });
    return true;
}

bool WSymbolisationClient::cmlToXHTML(const WSymboliserCredentials& credentials,
                                      const WSymboliserRenderOptions& renderOptions,
                                      const WSymboliserWordlistOptions& wordlistOptions,
                                      WAbstractSymboliser::XHTMLOutputFormat outputFormat, const WCml& cml,
                                      int userData)
{
    auto* thread = new WCmlToXHTMLClientThread(cml, credentials, renderOptions, wordlistOptions, outputFormat,
                                               userData);
    // Each kind has its own queue, so a long rendering holds back later renderings of this client
    // but not its text requests, except by the limiter slot it occupies.
    queueFor(CmlToXHTMLKind)->submit(thread, [this, thread] {
        emit cmlToXHTMLComplete(thread->result(), thread->userData(), thread->success());
    });
    return true;
}

bool WSymbolisationClient::htmlToSimpleXHTML(const WSymboliserCredentials& credentials, const QString& html,
                                             int userData)
{
    return simplifyHTML(credentials, html, QUrl(), userData);
}

bool WSymbolisationClient::htmlToSimpleXHTML(const WSymboliserCredentials& credentials, const QUrl& url,
                                             int userData)
{
    return simplifyHTML(credentials, QString(), url, userData);
}

bool WSymbolisationClient::simplifyHTML(const WSymboliserCredentials& credentials, const QString& html,
                                        const QUrl& url, int userData)
{
    auto* thread = new WSimplifyHTMLClientThread(html, url, credentials, userData);
    // Both overloads end in this one queue, so a waiting html request is replaced by a newer url
    // request with the same userData, and the other way round.
    queueFor(HtmlToSimpleXHTMLKind)->submit(thread, [this, thread] {
        emit simplificationComplete(thread->result(), thread->userData(), thread->success());
    });
    return true;
}

bool WSymbolisationClient::htmlToCML(const WSymboliserCredentials& credentials,
                                     const WSymboliserParseOptions& parseOptions,
                                     const WSymboliserWordlistOptions& wordlistOptions, const QString& html,
                                     int userData)
{
    return convertHTMLToCML(credentials, parseOptions, wordlistOptions, html, QUrl(), userData);
}

bool WSymbolisationClient::htmlToCML(const WSymboliserCredentials& credentials,
                                     const WSymboliserParseOptions& parseOptions,
                                     const WSymboliserWordlistOptions& wordlistOptions, const QUrl& url,
                                     int userData)
{
    return convertHTMLToCML(credentials, parseOptions, wordlistOptions, QString(), url, userData);
}

bool WSymbolisationClient::convertHTMLToCML(const WSymboliserCredentials& credentials,
                                            const WSymboliserParseOptions& parseOptions,
                                            const WSymboliserWordlistOptions& wordlistOptions, const QString& html,
                                            const QUrl& url, int userData)
{
    auto* thread = new WHtmlToCMLClientThread(html, url, credentials, parseOptions, wordlistOptions, userData);
    // As with simplification, the html and url forms share one queue and therefore one set of
    // userData tags.
    queueFor(HtmlToCMLKind)->submit(thread, [this, thread] {
        emit htmlToCMLComplete(thread->result(), thread->userData(), thread->success());
    });
    return true;
}

bool WSymbolisationClient::testXelda(const WSymboliserCredentials& credentials,
                                     const WSymboliserParseOptions& parseOptions, const QString& text,
                                     int userData)
{
    auto* thread = new WTestXeldaClientThread(text, credentials, parseOptions, userData);
    queueFor(TestXeldaKind)->submit(thread, [this, thread] {
        emit testXeldaComplete(thread->result(), thread->userData(), thread->success());
    });
    return true;
}

// The signal reserves nothing for its receiver. Several clients may compete for the one free slot,
// and those whose lock() then fails keep their requests waiting for a later release.
void WSymbolisationClient::limiterLockReleased()
{
    startAllWaiting();
}

void WSymbolisationClient::setUseGlobalRequestLimiter(bool use)
{
    if (m_useGlobalRequestLimiter == use)
        return;
    // Set before startAllWaiting(), because the admission closures read this member; in the
    // reverse order the waiting requests would still ask for a slot. Switching the limiter on does
    // not count workers already running without a slot, so for a while more requests than the
    // limit can run.
    m_useGlobalRequestLimiter = use;
    // Requests that waited for a limiter slot need none any more.
    if (!use)
        startAllWaiting();
}

QList<int> WSymbolisationClient::waitingUserData(Kind kind) const
{
    // Looked up with queue() and not queueFor(), so that asking about a kind never creates its
    // queue.
    const WClientRequestQueue* kindQueue = queue(kind);
    return kindQueue ? kindQueue->waitingUserData() : QList<int>();
}

bool WSymbolisationClient::isRunning(Kind kind) const
{
    const WClientRequestQueue* kindQueue = queue(kind);
    return kindQueue && kindQueue->isRunning();
}

// The meta-object code of this class, compiled with it.
#include "moc_WSymbolisationClient.cpp"
