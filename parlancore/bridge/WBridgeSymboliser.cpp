#include "WBridgeSymboliser.h"

#include "WBlockingBridgeSymboliserClient.h"
#include "WBridgeClientPool.h"
#include "WBridgeContext.h"
#include "WCml.h"
#include "WCmlCC.h"
#include "WCmlSymbol.h"
#include "WLogger.h"
#include "WTracer.h"

#include <QMutexLocker>
#include <QUrl>

namespace {

// After the bridge failed to answer in time, the stand-in answers alone for
// this long before the bridge is tried again.
constexpr qint64 kDistrustMs = 30000;

} // namespace

WBridgeSymboliser::WBridgeSymboliser(QObject* parent) : QObject(parent)
{
}

WBridgeSymboliser::~WBridgeSymboliser()
{
    // Harmless after an explicit uninitialize: the second run finds both pointers null and has
    // nothing left to delete.
    uninitialize();
}

bool WBridgeSymboliser::initialize()
{
    // A repeated call keeps the existing pool and its clients.
    QMutexLocker lock(&m_mutex);
    if (!m_pool)
        m_pool = new WBridgeClientPool;
    return true;
}

void WBridgeSymboliser::uninitialize()
{
    WBridgeClientPool* pool = nullptr;
    WAbstractSymboliser* standIn = nullptr;
    {
        QMutexLocker lock(&m_mutex);
        pool = m_pool;
        m_pool = nullptr;
        standIn = m_standIn;
        m_standIn = nullptr;
    }
    delete pool;
    if (standIn) {
        standIn->uninitialize();
        delete standIn;
    }
}

void WBridgeSymboliser::setStandIn(std::function<WAbstractSymboliser*()> make)
{
    QMutexLocker lock(&m_mutex);
    m_makeStandIn = std::move(make);
}

WAbstractSymboliser* WBridgeSymboliser::standIn()
{
    QMutexLocker lock(&m_mutex);
    if (!m_standIn && m_makeStandIn) {
        m_standIn = m_makeStandIn();
        if (m_standIn && !m_standIn->initialize()) {
            delete m_standIn;
            m_standIn = nullptr;
        }
        if (m_standIn)
            W_TRACER(WLogger::SYMBOLISER)(2, "Symbolising in this program while the bridge is not available");
    }
    return m_standIn;
}

int WBridgeSymboliser::clientCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_pool ? m_pool->size() : 0;
}

void WBridgeSymboliser::resetClients()
{
    WBridgeClientPool* pool = nullptr;
    {
        QMutexLocker lock(&m_mutex);
        pool = m_pool;
    }
    // Outside the lock: the teardown waits for calls in progress to end.
    if (pool)
        pool->reset();
}

bool WBridgeSymboliser::forward(const std::function<bool(WAbstractSymboliser&, QString&)>& op, QString& error)
{
    WBridgeClientPool* pool = nullptr;
    bool distrusted = false;
    bool hasStandIn = false;
    {
        // Copies what the routing decision needs and releases the lock before any work, because
        // standIn() and the timeout branch below lock the same mutex again.
        QMutexLocker lock(&m_mutex);
        pool = m_pool;
        // The timer is invalid until the first timeout, so a fresh object trusts the bridge. After
        // a timeout at 0 ms, a call at 29999 ms still counts as distrusted, and one at 30000 ms
        // tries the bridge again.
        distrusted = m_distrusted.isValid() && m_distrusted.elapsed() < kDistrustMs;
        hasStandIn = bool(m_makeStandIn);
    }
    if (!pool) {
        error = tr("Unable to obtain Linkwell client pool.");
        return false;
    }
    auto alone = [&]() {
        WAbstractSymboliser* local = standIn();
        if (!local)
            return false;
        m_standInCalls.fetch_add(1);
        error.clear();
        return op(*local, error);
    };
    if (hasStandIn && (distrusted || !WBridgeContext::bridgeAvailable()))
        return alone();
    bool result = false;
    bool timedOut = false;
    const WBridgeClientPool::Outcome outcome = pool->run(
        [&](WBlockingBridgeSymboliserClient& client, QString& text) { return op(client, text); }, result, error,
        &timedOut);
    if (outcome == WBridgeClientPool::Answered) {
        m_bridgeCalls.fetch_add(1);
        return result;
    }
    // Each timeout restarts the full 30 seconds, even when an earlier window is still running.
    if (timedOut) {
        QMutexLocker lock(&m_mutex);
        m_distrusted.start();
    }
    if (hasStandIn) {
        const QString bridgeError = error;
        if (alone())
            return true;
        if (error.isEmpty())
            error = bridgeError;
        return false;
    }
    return result;
}

bool WBridgeSymboliser::textToCML(const WSymboliserCredentials& credentials,
                                  const WSymboliserParseOptions& parseOptions,
                                  const WSymboliserWordlistOptions& wordlistOptions, const QString& text, WCml& result,
                                  QString& error)
{
    // The captures refer to this call's arguments, so the lambda must not be kept after forward
    // returns. Errors go to e rather than the outer error, because the pool hands the operation a
    // text of its own choosing.
    return forward([&](WAbstractSymboliser& s, QString& e) {
        return s.textToCML(credentials, parseOptions, wordlistOptions, text, result, e);
    }, error);
}

bool WBridgeSymboliser::conceptToSymbol(const WSymboliserCredentials& credentials,
                                        const WSymboliserRenderOptions& renderOptions, ImagePathFormat pathFormat,
                                        const WSymboliserWordlistOptions& wordlistOptions,
                                        const WCmlChildObjectList<WCmlCC>& conceptCodes,
                                        QList<WCmlChildObjectList<WCmlSymbol>>& result, QString& error)
{
    return forward([&](WAbstractSymboliser& s, QString& e) {
        return s.conceptToSymbol(credentials, renderOptions, pathFormat, wordlistOptions, conceptCodes, result, e);
    }, error);
}

bool WBridgeSymboliser::htmlToSimpleXHTML(const WSymboliserCredentials& credentials, const QString& html,
                                          const QUrl& baseUrl, QString& xhtml, QString& error)
{
    // The argument list selects the overload on the other side: markup with a base URL here, a URL
    // alone in the next method.
    return forward([&](WAbstractSymboliser& s, QString& e) {
        return s.htmlToSimpleXHTML(credentials, html, baseUrl, xhtml, e);
    }, error);
}

bool WBridgeSymboliser::htmlToSimpleXHTML(const WSymboliserCredentials& credentials, const QUrl& url, QString& xhtml,
                                          QString& error)
{
    return forward([&](WAbstractSymboliser& s, QString& e) { return s.htmlToSimpleXHTML(credentials, url, xhtml, e); },
                   error);
}

bool WBridgeSymboliser::htmlToCML(const WSymboliserCredentials& credentials,
                                  const WSymboliserParseOptions& parseOptions,
                                  const WSymboliserWordlistOptions& wordlistOptions, const QString& html,
                                  const QUrl& baseUrl, WCml& result, QString& error)
{
    return forward([&](WAbstractSymboliser& s, QString& e) {
        return s.htmlToCML(credentials, parseOptions, wordlistOptions, html, baseUrl, result, e);
    }, error);
}

bool WBridgeSymboliser::htmlToCML(const WSymboliserCredentials& credentials,
                                  const WSymboliserParseOptions& parseOptions,
                                  const WSymboliserWordlistOptions& wordlistOptions, const QUrl& url, WCml& result,
                                  QString& error)
{
    return forward([&](WAbstractSymboliser& s, QString& e) {
        return s.htmlToCML(credentials, parseOptions, wordlistOptions, url, result, e);
    }, error);
}

bool WBridgeSymboliser::cmlToXHTML(const WSymboliserCredentials& credentials,
                                   const WSymboliserRenderOptions& renderOptions,
                                   const WSymboliserWordlistOptions& wordlistOptions, const WCml& cml,
                                   XHTMLOutputFormat format, QString& xhtml, QString& error)
{
    return forward([&](WAbstractSymboliser& s, QString& e) {
        return s.cmlToXHTML(credentials, renderOptions, wordlistOptions, cml, format, xhtml, e);
    }, error);
}

bool WBridgeSymboliser::testXelda(const WSymboliserCredentials& credentials,
                                  const WSymboliserParseOptions& parseOptions, const QString& text, QString& result,
                                  QString& error)
{
    return forward([&](WAbstractSymboliser& s, QString& e) {
        return s.testXelda(credentials, parseOptions, text, result, e);
    }, error);
}

// The meta-object code of this class, compiled with it.
#include "moc_WBridgeSymboliser.cpp"
