/*
 * Passes one entry update to runOnStore(), which does the locking, store lookup and reporting; the
 * lambda reads the members copied at construction and runs before run() returns, so capturing this
 * is enough.
 */
#include "WUpdateWordlistEntryClientThread.h"

#include "WAbstractWordlistStore.h"

WUpdateWordlistEntryClientThread::WUpdateWordlistEntryClientThread(const WSymboliserCredentials& credentials, const QUuid& wordlist, const WWordlistEntry& entry, int userData)
    : WWordlistClientThread(credentials, userData), m_wordlist(wordlist), m_entry(entry)
{
}

WUpdateWordlistEntryClientThread::~WUpdateWordlistEntryClientThread() = default;

void WUpdateWordlistEntryClientThread::run()
{
    runOnStore([this](WAbstractWordlistStore& store, QString& error) {
        return store.updateWordlistEntry(m_credentials, m_wordlist, m_entry, error);
    });
}

// The meta-object code of this class, compiled with it.
#include "moc_WUpdateWordlistEntryClientThread.cpp"
