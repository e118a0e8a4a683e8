#include "WBridgeWordlistStore.h"

#include "WBlockingBridgeSymboliserClient.h"
#include "WBridgeClientPool.h"
#include "WBridgeContext.h"
#include "WBridgeWordlist.h"
#include "WLogger.h"
#include "WTracer.h"
#include "WWordlistEntry.h"
#include "WWordlistInfoList.h"

#include <QMutexLocker>

WBridgeWordlistStore::WBridgeWordlistStore(QObject* parent) : QObject(parent)
{
}

WBridgeWordlistStore::~WBridgeWordlistStore()
{
    // Does nothing more if uninitialize has already run, as both pointers are null by then.
    uninitialize();
}

bool WBridgeWordlistStore::initialize()
{
    QMutexLocker lock(&m_mutex);
    // The pool is made once; calling again leaves it and its clients in place.
    if (!m_pool)
        m_pool = new WBridgeClientPool;
    return true;
}

void WBridgeWordlistStore::uninitialize()
{
    WBridgeClientPool* pool = nullptr;
    WAbstractWordlistStore* standIn = nullptr;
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

void WBridgeWordlistStore::setStandIn(std::function<WAbstractWordlistStore*()> make)
{
    QMutexLocker lock(&m_mutex);
    m_makeStandIn = std::move(make);
}

WAbstractWordlistStore* WBridgeWordlistStore::standIn()
{
    QMutexLocker lock(&m_mutex);
    if (!m_standIn && m_makeStandIn) {
        m_standIn = m_makeStandIn();
        if (m_standIn)
            m_standIn->initialize();
        W_TRACER(WLogger::SYMBOLISER)(2, "Reaching wordlists in this program while the bridge is not available");
    }
    return m_standIn;
}

void WBridgeWordlistStore::resetClients()
{
    WBridgeClientPool* pool = nullptr;
    {
        // Only the pointer is read under the lock. The reset runs outside it, so other threads can
        // still take their snapshot meanwhile, and the same pool object stays installed for later
        // calls.
        QMutexLocker lock(&m_mutex);
        pool = m_pool;
    }
    if (pool)
        pool->reset();
}

// Returns the operation's own success, with error describing the side that decided the outcome. No
// timeout is tracked here: after a failed attempt, the next call tries the bridge again as long as
// it is reported available.
bool WBridgeWordlistStore::forward(const std::function<bool(WAbstractWordlistStore&, QString&)>& op, QString& error)
{
    WBridgeClientPool* pool = nullptr;
    bool hasStandIn = false;
    {
        // The snapshot ends before any operation starts, because standIn() takes the same mutex.
        QMutexLocker lock(&m_mutex);
        pool = m_pool;
        hasStandIn = bool(m_makeStandIn);
    }
    if (!pool) {
        error = tr("Unable to obtain Linkwell client pool.");
        return false;
    }
    auto alone = [&]() {
        WAbstractWordlistStore* local = standIn();
        if (!local)
            return false;
        m_standInCalls.fetch_add(1);
        error.clear();
        return op(*local, error);
    };
    if (hasStandIn && !WBridgeContext::bridgeAvailable())
        return alone();
    bool result = false;
    const WBridgeClientPool::Outcome outcome = pool->run(
        [&](WBlockingBridgeSymboliserClient& client, QString& text) { return op(client, text); }, result, error);
    if (outcome == WBridgeClientPool::Answered) {
        m_bridgeCalls.fetch_add(1);
        return result;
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

bool WBridgeWordlistStore::enumerateWordlists(const WSymboliserCredentials& credentials,
                                              WWordlistInfoList& wordlists, QString& error)
{
    // The lambda writes its error to e, the text given by whichever side runs it, and fills the
    // caller's wordlists directly. Its references are valid only until forward returns.
    return forward([&](WAbstractWordlistStore& s, QString& e) { return s.enumerateWordlists(credentials, wordlists, e); },
                   error);
}

// Succeeds for any id and leaves the error text alone. The object is made without a QObject
// parent, so this store does not delete it and the caller has to. It keeps the credentials given
// here for its information getters.
bool WBridgeWordlistStore::getWordlist(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                                       WAbstractWordlist*& result, QString&)
{
    // Nothing is asked of the bridge: a wordlist that does not exist shows
    // only when its operations fail.
    result = new WBridgeWordlist(wordlist, credentials, this);
    return true;
}

// Also serves the getters of WBridgeWordlist, so reading a name and then a count through a handle
// makes two separate requests.
bool WBridgeWordlistStore::getWordlistInfo(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                                           WWordlistInfo& info, QString& error)
{
    return forward([&](WAbstractWordlistStore& s, QString& e) { return s.getWordlistInfo(credentials, wordlist, info, e); },
                   error);
}

bool WBridgeWordlistStore::renameWordlist(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                                          const QString& newName, QString& error)
{
    return forward([&](WAbstractWordlistStore& s, QString& e) { return s.renameWordlist(credentials, wordlist, newName, e); },
                   error);
}

bool WBridgeWordlistStore::destroyWordlist(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                                           QString& error)
{
    return forward([&](WAbstractWordlistStore& s, QString& e) { return s.destroyWordlist(credentials, wordlist, e); },
                   error);
}

bool WBridgeWordlistStore::createWordlist(const WSymboliserCredentials& credentials, const QString& name,
                                          WWordlistInfo::Context context, const QList<WWordlistEntry>& entries,
                                          QUuid& newWordlist, QString& error)
{
    // newWordlist is filled by the side that runs the operation, so its value is meaningful only
    // when true is returned.
    return forward([&](WAbstractWordlistStore& s, QString& e) {
        return s.createWordlist(credentials, name, context, entries, newWordlist, e);
    }, error);
}

bool WBridgeWordlistStore::overwriteWordlist(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                                             const QList<WWordlistEntry>& entries, QString& error)
{
    return forward([&](WAbstractWordlistStore& s, QString& e) { return s.overwriteWordlist(credentials, wordlist, entries, e); },
                   error);
}

bool WBridgeWordlistStore::getWordlistEntries(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                                              const QString& word, bool includeCustomGraphics,
                                              QList<WWordlistEntry>& entries, QString& error)
{
    // Reached directly or through WBridgeWordlist::entries, which supplies its own id as wordlist;
    // the other entry operations below have matching handle methods too.
    return forward([&](WAbstractWordlistStore& s, QString& e) {
        return s.getWordlistEntries(credentials, wordlist, word, includeCustomGraphics, entries, e);
    }, error);
}

bool WBridgeWordlistStore::getAllWordlistEntries(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                                                 bool includeCustomGraphics, QList<WWordlistEntry>& entries,
                                                 QString& error)
{
    return forward([&](WAbstractWordlistStore& s, QString& e) {
        return s.getAllWordlistEntries(credentials, wordlist, includeCustomGraphics, entries, e);
    }, error);
}

bool WBridgeWordlistStore::getWordlistEntry(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                                            const QUuid& entryId, bool includeCustomGraphics, WWordlistEntry& entry,
                                            QString& error)
{
    return forward([&](WAbstractWordlistStore& s, QString& e) {
        return s.getWordlistEntry(credentials, wordlist, entryId, includeCustomGraphics, entry, e);
    }, error);
}

bool WBridgeWordlistStore::insertWordlistEntry(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                                               const WWordlistEntry& entry, QString& error)
{
    return forward([&](WAbstractWordlistStore& s, QString& e) { return s.insertWordlistEntry(credentials, wordlist, entry, e); },
                   error);
}

bool WBridgeWordlistStore::updateWordlistEntry(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                                               const WWordlistEntry& entry, QString& error)
{
    return forward([&](WAbstractWordlistStore& s, QString& e) { return s.updateWordlistEntry(credentials, wordlist, entry, e); },
                   error);
}

bool WBridgeWordlistStore::removeWordlistEntry(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                                               const QUuid& entryId, QString& error)
{
    return forward([&](WAbstractWordlistStore& s, QString& e) { return s.removeWordlistEntry(credentials, wordlist, entryId, e); },
                   error);
}

// The meta-object code of this class, compiled with it.
#include "moc_WBridgeWordlistStore.cpp"
