/*
 * Fetches the description of one wordlist by its id, which run() passes to the store with m_info
 * as the place for the answer.
 */
#include "WGetWordlistInfoClientThread.h"

#include "WAbstractWordlistStore.h"

WGetWordlistInfoClientThread::WGetWordlistInfoClientThread(const WSymboliserCredentials& credentials, const QUuid& wordlist, int userData)
    : WWordlistClientThread(credentials, userData), m_wordlist(wordlist)
{
}

WGetWordlistInfoClientThread::~WGetWordlistInfoClientThread() = default;

void WGetWordlistInfoClientThread::run()
{
    // info() reads the same member that this call writes, so wait for dataReady().
    runOnStore([this](WAbstractWordlistStore& store, QString& error) {
        return store.getWordlistInfo(m_credentials, m_wordlist, m_info, error);
    });
}

// The meta-object code of this class, compiled with it.
#include "moc_WGetWordlistInfoClientThread.cpp"
