#include "WEnumerateWordlistsClientThread.h"

#include "WAbstractWordlistStore.h"
#include "WWordlistStoreAccess.h"

WEnumerateWordlistsClientThread::WEnumerateWordlistsClientThread(const WSymboliserCredentials& credentials, int userData)
    : QThread(nullptr), m_credentials(credentials), m_userData(userData), m_success(false)
{
}

WEnumerateWordlistsClientThread::~WEnumerateWordlistsClientThread() = default;

void WEnumerateWordlistsClientThread::run()
{
    WAbstractWordlistStore* store = WWordlistStoreAccess::store();
    if (store)
        m_success = store->enumerateWordlists(m_credentials, m_wordlists, m_error);
    else
        m_error = tr("No wordlist store is available.");
    emit dataReady();
}
