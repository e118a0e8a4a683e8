#include "WRenameWordlistClientThread.h"

#include "WAbstractWordlistStore.h"
#include "WWordlistStoreAccess.h"

WRenameWordlistClientThread::WRenameWordlistClientThread(const WSymboliserCredentials& credentials, const QUuid& wordlist, const QString& newName, int userData)
    : QThread(nullptr), m_credentials(credentials), m_wordlist(wordlist), m_newName(newName), m_userData(userData), m_success(false)
{
}

WRenameWordlistClientThread::~WRenameWordlistClientThread() = default;

void WRenameWordlistClientThread::run()
{
    WAbstractWordlistStore* store = WWordlistStoreAccess::store();
    if (store)
        m_success = store->renameWordlist(m_credentials, m_wordlist, m_newName, m_error);
    else
        m_error = tr("No wordlist store is available.");
    emit dataReady();
}
