#include "WRemoveWordlistEntryClientThread.h"

#include "WAbstractWordlistStore.h"
#include "WWordlistStoreAccess.h"

WRemoveWordlistEntryClientThread::WRemoveWordlistEntryClientThread(const WSymboliserCredentials& credentials, const QUuid& wordlist, const QUuid& entryId, int userData)
    : QThread(nullptr), m_credentials(credentials), m_wordlist(wordlist), m_entryId(entryId), m_userData(userData), m_success(false)
{
}

WRemoveWordlistEntryClientThread::~WRemoveWordlistEntryClientThread() = default;

void WRemoveWordlistEntryClientThread::run()
{
    WAbstractWordlistStore* store = WWordlistStoreAccess::store();
    if (store)
        m_success = store->removeWordlistEntry(m_credentials, m_wordlist, m_entryId, m_error);
    else
        m_error = tr("No wordlist store is available.");
    emit dataReady();
}
