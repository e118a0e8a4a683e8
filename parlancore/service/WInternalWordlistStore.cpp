/*
 * Forwards wordlist calls to the backing store that holds the list, using a map from wordlist id
 * to store kind. Enumerating the disk store fills that map. Calls that name a wordlist pass
 * through route(), which looks up the id, enumerates if it is unknown and then runs the caller's
 * lambda on the store it found. Creating a wordlist has no id to look up, so it uses the default
 * store instead. One read-write lock guards the map, the remembered misses, the default kind and
 * the counter; it is not held while a backing store works, so other callers can go on meanwhile.
 */
#include "WInternalWordlistStore.h"

#include "WDiskBasedWordlistStore.h"
#include "WSQLWordlistStore.h"
#include "WSymboliserCredentials.h"
#include "WWordlistEntry.h"
#include "WWordlistInfoList.h"

#include <QDateTime>
#include <QReadLocker>
#include <QWriteLocker>

namespace {
// How long a failed lookup is answered from m_missing. An id missed at 10000 ms fails at once at
// 11500 ms, but at 12000 ms the difference is no longer below 2000 and it may cause an enumeration
// again.
constexpr qint64 kMissRetryMs = 2000;
} // namespace

// Both stores get this object as their parent, and nothing in this class deletes them.
WInternalWordlistStore::WInternalWordlistStore(int defaultType, QObject* parent)
    : QObject(parent), m_disk(new WDiskBasedWordlistStore(this)), m_sql(new WSQLWordlistStore(this)),
      m_defaultType(defaultType)
{
}

WInternalWordlistStore::~WInternalWordlistStore() = default;

// Affects later createWordlist() calls only; existing wordlists are routed by the map, whatever
// the default is.
void WInternalWordlistStore::setDefaultType(int type)
{
    QWriteLocker lock(&m_lock);
    m_defaultType = type;
}

int WInternalWordlistStore::defaultType() const
{
    QReadLocker lock(&m_lock);
    return m_defaultType;
}

int WInternalWordlistStore::enumerations() const
{
    QReadLocker lock(&m_lock);
    return m_enumerations;
}

bool WInternalWordlistStore::openSQLStore(const QString&, const QString&, QString&)
{
    return false;
}

bool WInternalWordlistStore::initialize()
{
    // The disk store comes first: if it fails, the SQL store is not initialized at all.
    return m_disk->initialize() && m_sql->initialize();
}

void WInternalWordlistStore::uninitialize()
{
    m_disk->uninitialize();
    m_sql->uninitialize();
}

// Runs an enumeration only for its effect on m_sources and m_missing. The list itself is thrown
// away, and the credentials are default-constructed because route() has none to pass on.
bool WInternalWordlistStore::refresh(QString& error)
{
    WWordlistInfoList unused;
    return enumerateWordlists(WSymboliserCredentials(), unused, error);
}

bool WInternalWordlistStore::enumerateWordlists(const WSymboliserCredentials& credentials,
                                                WWordlistInfoList& wordlists, QString& error)
{
    // Collected in a local list, so that a failing disk store leaves the caller's list, the map
    // and the counter as they were.
    WWordlistInfoList found;
    if (!m_disk->enumerateWordlists(credentials, found, error))
        return false;
    {
        QWriteLocker lock(&m_lock);
        // Reached only after the disk store has succeeded, so failed enumerations are not counted.
        ++m_enumerations;
        // Rebuilt from nothing rather than merged, so ids of wordlists that have disappeared drop
        // out. Clearing and refilling under one write lock keeps readers from seeing a half-filled
        // map.
        m_sources.clear();
        for (const WWordlistInfo& info : std::as_const(found)) {
            m_sources.insert(info.uuid(), DiskStore);
            // An id that has turned up loses its old miss; otherwise, if it vanished again within
            // the retry time, route() would refuse it without looking.
            m_missing.remove(info.uuid());
        }
    }
    wordlists = found;
    return true;
}

// Null means that the id is not in the map as a disk wordlist; route() takes that as the cue to
// enumerate. The lock covers the lookup only, not the use of the returned store.
WAbstractWordlistStore* WInternalWordlistStore::storeFor(const QUuid& id) const
{
    QReadLocker lock(&m_lock);
    const auto it = m_sources.constFind(id);
    return it != m_sources.cend() && it.value() == DiskStore ? m_disk : nullptr;
}

WAbstractWordlistStore* WInternalWordlistStore::defaultStore() const
{
    QReadLocker lock(&m_lock);
    // Any kind other than DiskStore gives null, which createWordlist() reports as an error.
    return m_defaultType == DiskStore ? m_disk : nullptr;
}

// Finds the store for id and returns what call returns. It fails with an error of its own if the
// id stays unknown, or with the enumeration's failure if that did not succeed; in both cases call
// is not run, so the caller's output arguments stay untouched.
bool WInternalWordlistStore::route(const QUuid& id, const std::function<bool(WAbstractWordlistStore&)>& call,
                                   QString& error)
{
    // A wordlist that is gone (or never was here) is asked for with every
    // request that names it: one enumeration a while is enough to find it
    // once it appears.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    bool empty = false;
    bool recentlyMissed = false;
    {
        // This scope must end before refresh() runs: refresh() takes the same lock for writing,
        // and a QReadWriteLock that this thread still held for reading would deadlock.
        QReadLocker lock(&m_lock);
        empty = m_sources.isEmpty();
        const auto missed = m_missing.constFind(id);
        recentlyMissed = missed != m_missing.cend() && now - missed.value() < kMissRetryMs;
    }
    // An empty map means that no enumeration has succeeded yet or that the last one found nothing.
    // A recent miss of this id skips the enumeration here too.
    if (empty && !recentlyMissed && !refresh(error))
        return false;
    // A known id is served even if a miss is on record for it, because the map is consulted before
    // recentlyMissed.
    if (WAbstractWordlistStore* store = storeFor(id))
        return call(*store);
    if (!recentlyMissed) {
        if (!refresh(error))
            return false;
        // Second lookup, now against the fresh map: this is how a wordlist made by another program
        // since the last enumeration is found.
        if (WAbstractWordlistStore* store = storeFor(id))
            return call(*store);
        QWriteLocker lock(&m_lock);
        // Bounds the memory that requests for ever new unknown ids can take. The forgotten misses
        // cost no more than one further enumeration each when asked for again.
        if (m_missing.size() > 1000)
            m_missing.clear();
        m_missing.insert(id, now);
    }
    error = tr("Could not determine data source for the specified wordlist ID. Has the wordlist been removed?");
    return false;
}

bool WInternalWordlistStore::getWordlist(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                                         WAbstractWordlist*& result, QString& error)
{
    // Capturing by reference is sound here and in the methods below, because route() runs the
    // lambda before it returns and does not keep it.
    return route(wordlist, [&](WAbstractWordlistStore& s) { return s.getWordlist(credentials, wordlist, result, error); },
                 error);
}

bool WInternalWordlistStore::getWordlistInfo(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                                             WWordlistInfo& info, QString& error)
{
    return route(wordlist, [&](WAbstractWordlistStore& s) { return s.getWordlistInfo(credentials, wordlist, info, error); },
                 error);
}

bool WInternalWordlistStore::renameWordlist(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                                            const QString& newName, QString& error)
{
    return route(wordlist,
                 [&](WAbstractWordlistStore& s) { return s.renameWordlist(credentials, wordlist, newName, error); },
                 error);
}

// The map is not changed here: the id stays in m_sources until the next enumeration, so later
// calls that name it still reach the disk store.
bool WInternalWordlistStore::destroyWordlist(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                                             QString& error)
{
    return route(wordlist, [&](WAbstractWordlistStore& s) { return s.destroyWordlist(credentials, wordlist, error); },
                 error);
}

// The new id is not entered in m_sources. The first call that names it misses, and the enumeration
// that follows finds it.
bool WInternalWordlistStore::createWordlist(const WSymboliserCredentials& credentials, const QString& name,
                                            WWordlistInfo::Context context, const QList<WWordlistEntry>& entries,
                                            QUuid& newWordlist, QString& error)
{
    WAbstractWordlistStore* store = defaultStore();
    if (!store) {
        error = tr("Could not determine default wordlist creation store.");
        return false;
    }
    return store->createWordlist(credentials, name, context, entries, newWordlist, error);
}

bool WInternalWordlistStore::overwriteWordlist(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                                               const QList<WWordlistEntry>& entries, QString& error)
{
    return route(wordlist,
                 [&](WAbstractWordlistStore& s) { return s.overwriteWordlist(credentials, wordlist, entries, error); },
                 error);
}

bool WInternalWordlistStore::getWordlistEntries(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                                                const QString& word, bool includeCustomGraphics,
                                                QList<WWordlistEntry>& entries, QString& error)
{
    return route(wordlist, [&](WAbstractWordlistStore& s) {
        return s.getWordlistEntries(credentials, wordlist, word, includeCustomGraphics, entries, error);
    }, error);
}

bool WInternalWordlistStore::getAllWordlistEntries(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                                                   bool includeCustomGraphics, QList<WWordlistEntry>& entries,
                                                   QString& error)
{
    return route(wordlist, [&](WAbstractWordlistStore& s) {
        return s.getAllWordlistEntries(credentials, wordlist, includeCustomGraphics, entries, error);
    }, error);
}

// Routing goes by the wordlist id alone; whether entryId exists in that wordlist is for the store
// to answer.
bool WInternalWordlistStore::getWordlistEntry(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                                              const QUuid& entryId, bool includeCustomGraphics, WWordlistEntry& entry,
                                              QString& error)
{
    return route(wordlist, [&](WAbstractWordlistStore& s) {
        return s.getWordlistEntry(credentials, wordlist, entryId, includeCustomGraphics, entry, error);
    }, error);
}

bool WInternalWordlistStore::insertWordlistEntry(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                                                 const WWordlistEntry& entry, QString& error)
{
    return route(wordlist,
                 [&](WAbstractWordlistStore& s) { return s.insertWordlistEntry(credentials, wordlist, entry, error); },
                 error);
}

bool WInternalWordlistStore::updateWordlistEntry(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                                                 const WWordlistEntry& entry, QString& error)
{
    return route(wordlist,
                 [&](WAbstractWordlistStore& s) { return s.updateWordlistEntry(credentials, wordlist, entry, error); },
                 error);
}

bool WInternalWordlistStore::removeWordlistEntry(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                                                 const QUuid& entryId, QString& error)
{
    return route(wordlist,
                 [&](WAbstractWordlistStore& s) { return s.removeWordlistEntry(credentials, wordlist, entryId, error); },
                 error);
}

// The meta-object code of this class, compiled with it.
#include "moc_WInternalWordlistStore.cpp"
