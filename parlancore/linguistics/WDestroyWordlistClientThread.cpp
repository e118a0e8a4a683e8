/*
 * Carries out the deletion of one wordlist on a worker thread: the constructor copies the
 * credentials and the identifier, and run() hands both to the store's destroyWordlist() through
 * runOnStore(), which also supplies the error text.
 */
#include "WDestroyWordlistClientThread.h"

#include "WAbstractWordlistStore.h"

WDestroyWordlistClientThread::WDestroyWordlistClientThread(const WSymboliserCredentials& credentials, const QUuid& wordlist, int userData)
    : WWordlistClientThread(credentials, userData), m_wordlist(wordlist)
{
}

WDestroyWordlistClientThread::~WDestroyWordlistClientThread() = default;

void WDestroyWordlistClientThread::run()
{
    runOnStore([this](WAbstractWordlistStore& store, QString& error) {
        return store.destroyWordlist(m_credentials, m_wordlist, error);
    });
}

// The meta-object code of this class, compiled with it.
#include "moc_WDestroyWordlistClientThread.cpp"
