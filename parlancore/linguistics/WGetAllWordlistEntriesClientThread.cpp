/*
 * Asks the store for the entries of one wordlist, chosen at construction together with whether
 * custom graphics are included. run() passes both through runOnStore() in a lambda that has the
 * store fill m_entries, which is complete only after the request has finished.
 */
#include "WGetAllWordlistEntriesClientThread.h"

#include "WAbstractWordlistStore.h"

WGetAllWordlistEntriesClientThread::WGetAllWordlistEntriesClientThread(const WSymboliserCredentials& credentials, const QUuid& wordlist, bool includeCustomGraphics, int userData)
    : WWordlistClientThread(credentials, userData), m_wordlist(wordlist), m_includeCustomGraphics(includeCustomGraphics)
{
}

WGetAllWordlistEntriesClientThread::~WGetAllWordlistEntriesClientThread() = default;

void WGetAllWordlistEntriesClientThread::run()
{
    runOnStore([this](WAbstractWordlistStore& store, QString& error) {
        return store.getAllWordlistEntries(m_credentials, m_wordlist, m_includeCustomGraphics, m_entries, error);
    });
}

// The meta-object code of this class, compiled with it.
#include "moc_WGetAllWordlistEntriesClientThread.cpp"
