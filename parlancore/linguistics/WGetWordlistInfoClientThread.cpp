#include "WGetWordlistInfoClientThread.h"

#include "WAbstractWordlistStore.h"
#include "WWordlistStoreAccess.h"

WGetWordlistInfoClientThread::WGetWordlistInfoClientThread(const WSymboliserCredentials& credentials, const QUuid& wordlist, int userData)
    : QThread(nullptr), m_credentials(credentials), m_wordlist(wordlist), m_userData(userData), m_success(false)
{
}

WGetWordlistInfoClientThread::~WGetWordlistInfoClientThread() = default;

void WGetWordlistInfoClientThread::run()
{
    WAbstractWordlistStore* store = WWordlistStoreAccess::store();
    if (store)
        m_success = store->getWordlistInfo(m_credentials, m_wordlist, m_info, m_error);
    else
        m_error = tr("No wordlist store is available.");
    emit dataReady();
}
