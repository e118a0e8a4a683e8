#include "WUpdateWordlistEntryClientThread.h"

#include "WAbstractWordlistStore.h"
#include "WWordlistStoreAccess.h"

WUpdateWordlistEntryClientThread::WUpdateWordlistEntryClientThread(const WSymboliserCredentials& credentials, const QUuid& wordlist, const WWordlistEntry& entry, int userData)
    : QThread(nullptr), m_credentials(credentials), m_wordlist(wordlist), m_entry(entry), m_userData(userData), m_success(false)
{
}

WUpdateWordlistEntryClientThread::~WUpdateWordlistEntryClientThread() = default;

void WUpdateWordlistEntryClientThread::run()
{
    WAbstractWordlistStore* store = WWordlistStoreAccess::store();
    if (store)
        m_success = store->updateWordlistEntry(m_credentials, m_wordlist, m_entry, m_error);
    else
        m_error = tr("No wordlist store is available.");
    emit dataReady();
}
