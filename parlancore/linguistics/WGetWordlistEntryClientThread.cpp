#include "WGetWordlistEntryClientThread.h"

#include "WAbstractWordlistStore.h"
#include "WWordlistStoreAccess.h"

WGetWordlistEntryClientThread::WGetWordlistEntryClientThread(const WSymboliserCredentials& credentials, const QUuid& wordlist, const QUuid& entryId, bool includeCustomGraphics, int userData)
    : QThread(nullptr), m_credentials(credentials), m_wordlist(wordlist), m_entryId(entryId), m_includeCustomGraphics(includeCustomGraphics), m_userData(userData), m_success(false)
{
}

WGetWordlistEntryClientThread::~WGetWordlistEntryClientThread() = default;

void WGetWordlistEntryClientThread::run()
{
    WAbstractWordlistStore* store = WWordlistStoreAccess::store();
    if (store)
        m_success = store->getWordlistEntry(m_credentials, m_wordlist, m_entryId, m_includeCustomGraphics, m_entry, m_error);
    else
        m_error = tr("No wordlist store is available.");
    emit dataReady();
}
