/*
 * Keeps no wordlist data, only an id, credentials and a guarded pointer to the store, so each
 * getter asks the store afresh and two getters in a row may see different states. The store
 * pointer is a QPointer, which turns null when the store is destroyed; the methods test it before
 * use, so a wordlist may outlive its store and then simply fails.
 */
#include "WBridgeWordlist.h"

#include "WBridgeWordlistStore.h"
#include "WWordlistEntry.h"
#include "WWordlistInfo.h"

WBridgeWordlist::WBridgeWordlist(const QUuid& id, const WSymboliserCredentials& credentials,
                                 WBridgeWordlistStore* store)
    : m_id(id), m_credentials(credentials), m_store(store)
{
}

WBridgeWordlist::~WBridgeWordlist() = default;

// Shared by the four getters. The && stops at a vanished store, and the error text is dropped
// because the getters have no way to pass it on.
bool WBridgeWordlist::info(WWordlistInfo& result)
{
    QString unused;
    return m_store && m_store->getWordlistInfo(m_credentials, m_id, result, unused);
}

// Asks the store although m_id is at hand, so a null id tells the caller that the lookup failed.
QUuid WBridgeWordlist::uuid()
{
    WWordlistInfo i;
    return info(i) ? i.uuid() : QUuid();
}

QString WBridgeWordlist::name()
{
    WWordlistInfo i;
    return info(i) ? i.name() : QString();
}

QDateTime WBridgeWordlist::lastChangeTime()
{
    WWordlistInfo i;
    return info(i) ? i.lastChange() : QDateTime();
}

// A result of 0 can mean an empty wordlist or a failed query.
int WBridgeWordlist::count()
{
    WWordlistInfo i;
    return info(i) ? i.entryCount() : 0;
}

// Here and in the methods below, a vanished store gives false and leaves error as the caller
// passed it, so the return value is what signals failure.
bool WBridgeWordlist::entries(const WSymboliserCredentials& credentials, const QString& word,
                              bool includeCustomGraphics, QList<WWordlistEntry>& result, QString& error)
{
    if (!m_store)
        return false;
    return m_store->getWordlistEntries(credentials, m_id, word, includeCustomGraphics, result, error);
}

bool WBridgeWordlist::allEntries(const WSymboliserCredentials& credentials, bool includeCustomGraphics,
                                 QList<WWordlistEntry>& result, QString& error)
{
    if (!m_store)
        return false;
    return m_store->getAllWordlistEntries(credentials, m_id, includeCustomGraphics, result, error);
}

bool WBridgeWordlist::entry(const WSymboliserCredentials& credentials, const QUuid& entryId,
                            bool includeCustomGraphics, WWordlistEntry& result, QString& error)
{
    if (!m_store)
        return false;
    return m_store->getWordlistEntry(credentials, m_id, entryId, includeCustomGraphics, result, error);
}

bool WBridgeWordlist::insert(const WSymboliserCredentials& credentials, const WWordlistEntry& entry, QString& error)
{
    if (!m_store)
        return false;
    return m_store->insertWordlistEntry(credentials, m_id, entry, error);
}

bool WBridgeWordlist::update(const WSymboliserCredentials& credentials, const WWordlistEntry& entry, QString& error)
{
    if (!m_store)
        return false;
    return m_store->updateWordlistEntry(credentials, m_id, entry, error);
}

bool WBridgeWordlist::remove(const WSymboliserCredentials& credentials, const QUuid& entryId, QString& error)
{
    if (!m_store)
        return false;
    return m_store->removeWordlistEntry(credentials, m_id, entryId, error);
}

// The meta-object code of this class, compiled with it.
#include "moc_WBridgeWordlist.cpp"
