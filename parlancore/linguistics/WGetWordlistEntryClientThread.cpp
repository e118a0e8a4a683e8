/*
 * Fetches a single entry, picked by wordlist and entry id: the constructor keeps copies of both,
 * and run() lets the store fill m_entry.
 */
#include "WGetWordlistEntryClientThread.h"

#include "WAbstractWordlistStore.h"

WGetWordlistEntryClientThread::WGetWordlistEntryClientThread(const WSymboliserCredentials& credentials, const QUuid& wordlist, const QUuid& entryId, bool includeCustomGraphics, int userData)
    : WWordlistClientThread(credentials, userData), m_wordlist(wordlist), m_entryId(entryId), m_includeCustomGraphics(includeCustomGraphics)
{
}

WGetWordlistEntryClientThread::~WGetWordlistEntryClientThread() = default;

void WGetWordlistEntryClientThread::run()
{
    // m_entry holds a default-constructed entry until the store writes it, so entry() is no answer
    // before dataReady().
    runOnStore([this](WAbstractWordlistStore& store, QString& error) {
        return store.getWordlistEntry(m_credentials, m_wordlist, m_entryId, m_includeCustomGraphics, m_entry, error);
    });
}

// The meta-object code of this class, compiled with it.
#include "moc_WGetWordlistEntryClientThread.cpp"
