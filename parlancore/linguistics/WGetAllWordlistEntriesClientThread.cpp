#include "WGetAllWordlistEntriesClientThread.h"

#include "WAbstractWordlistStore.h"
#include "WWordlistStoreAccess.h"

WGetAllWordlistEntriesClientThread::WGetAllWordlistEntriesClientThread(const WSymboliserCredentials& credentials, const QUuid& wordlist, bool includeCustomGraphics, int userData)
    : QThread(nullptr), m_credentials(credentials), m_wordlist(wordlist), m_includeCustomGraphics(includeCustomGraphics), m_userData(userData), m_success(false)
{
}

WGetAllWordlistEntriesClientThread::~WGetAllWordlistEntriesClientThread() = default;

void WGetAllWordlistEntriesClientThread::run()
{
    WAbstractWordlistStore* store = WWordlistStoreAccess::store();
    if (store)
        m_success = store->getAllWordlistEntries(m_credentials, m_wordlist, m_includeCustomGraphics, m_entries, m_error);
    else
        m_error = tr("No wordlist store is available.");
    emit dataReady();
}
