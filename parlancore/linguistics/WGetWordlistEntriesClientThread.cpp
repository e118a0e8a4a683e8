#include "WGetWordlistEntriesClientThread.h"

#include "WAbstractWordlistStore.h"
#include "WWordlistStoreAccess.h"

WGetWordlistEntriesClientThread::WGetWordlistEntriesClientThread(const WSymboliserCredentials& credentials, const QUuid& wordlist, const QString& word, bool includeCustomGraphics, int userData)
    : QThread(nullptr), m_credentials(credentials), m_wordlist(wordlist), m_word(word), m_includeCustomGraphics(includeCustomGraphics), m_userData(userData), m_success(false)
{
}

WGetWordlistEntriesClientThread::~WGetWordlistEntriesClientThread() = default;

void WGetWordlistEntriesClientThread::run()
{
    WAbstractWordlistStore* store = WWordlistStoreAccess::store();
    if (store)
        m_success = store->getWordlistEntries(m_credentials, m_wordlist, m_word, m_includeCustomGraphics, m_entries, m_error);
    else
        m_error = tr("No wordlist store is available.");
    emit dataReady();
}
