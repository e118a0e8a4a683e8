#include "WOverwriteWordlistClientThread.h"

#include "WAbstractWordlistStore.h"
#include "WWordlistStoreAccess.h"

WOverwriteWordlistClientThread::WOverwriteWordlistClientThread(const WSymboliserCredentials& credentials, const QUuid& wordlist, const QList<WWordlistEntry>& entries, int userData)
    : QThread(nullptr), m_credentials(credentials), m_wordlist(wordlist), m_entries(entries), m_userData(userData), m_success(false)
{
}

WOverwriteWordlistClientThread::~WOverwriteWordlistClientThread() = default;

void WOverwriteWordlistClientThread::run()
{
    WAbstractWordlistStore* store = WWordlistStoreAccess::store();
    if (store)
        m_success = store->overwriteWordlist(m_credentials, m_wordlist, m_entries, m_error);
    else
        m_error = tr("No wordlist store is available.");
    emit dataReady();
}
