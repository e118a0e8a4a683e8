/*
 * Asks the store for its wordlists: run() gives runOnStore() a lambda that has the store fill
 * m_wordlists, so wordlists() is to be read only after the request has finished.
 */
#include "WEnumerateWordlistsClientThread.h"

#include "WAbstractWordlistStore.h"

WEnumerateWordlistsClientThread::WEnumerateWordlistsClientThread(const WSymboliserCredentials& credentials, int userData)
    : WWordlistClientThread(credentials, userData)
{
}

WEnumerateWordlistsClientThread::~WEnumerateWordlistsClientThread() = default;

void WEnumerateWordlistsClientThread::run()
{
    runOnStore([this](WAbstractWordlistStore& store, QString& error) {
        return store.enumerateWordlists(m_credentials, m_wordlists, error);
    });
}

// The meta-object code of this class, compiled with it.
#include "moc_WEnumerateWordlistsClientThread.cpp"
