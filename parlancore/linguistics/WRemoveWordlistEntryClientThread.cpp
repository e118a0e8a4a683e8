/*
 * Removes one entry from one wordlist; run() names the entry to the store by its id alone, so no
 * copy of the entry is needed.
 */
#include "WRemoveWordlistEntryClientThread.h"

#include "WAbstractWordlistStore.h"

WRemoveWordlistEntryClientThread::WRemoveWordlistEntryClientThread(const WSymboliserCredentials& credentials, const QUuid& wordlist, const QUuid& entryId, int userData)
    : WWordlistClientThread(credentials, userData), m_wordlist(wordlist), m_entryId(entryId)
{
}

WRemoveWordlistEntryClientThread::~WRemoveWordlistEntryClientThread() = default;

void WRemoveWordlistEntryClientThread::run()
{
    // No result member exists here; the returned flag and the error text are the whole answer.
    runOnStore([this](WAbstractWordlistStore& store, QString& error) {
        return store.removeWordlistEntry(m_credentials, m_wordlist, m_entryId, error);
    });
}

// The meta-object code of this class, compiled with it.
#include "moc_WRemoveWordlistEntryClientThread.cpp"
