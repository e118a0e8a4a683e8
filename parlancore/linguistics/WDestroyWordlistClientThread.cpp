#include "WDestroyWordlistClientThread.h"

#include "WAbstractWordlistStore.h"
#include "WWordlistStoreAccess.h"

WDestroyWordlistClientThread::WDestroyWordlistClientThread(const WSymboliserCredentials& credentials, const QUuid& wordlist, int userData)
    : QThread(nullptr), m_credentials(credentials), m_wordlist(wordlist), m_userData(userData), m_success(false)
{
}

WDestroyWordlistClientThread::~WDestroyWordlistClientThread() = default;

void WDestroyWordlistClientThread::run()
{
    WAbstractWordlistStore* store = WWordlistStoreAccess::store();
    if (store)
        m_success = store->destroyWordlist(m_credentials, m_wordlist, m_error);
    else
        m_error = tr("No wordlist store is available.");
    emit dataReady();
}
