#include "WCreateWordlistClientThread.h"

#include "WAbstractWordlistStore.h"
#include "WWordlistStoreAccess.h"

WCreateWordlistClientThread::WCreateWordlistClientThread(const WSymboliserCredentials& credentials, const QString& name, WWordlistInfo::Context context, const QList<WWordlistEntry>& entries, int userData)
    : QThread(nullptr), m_credentials(credentials), m_name(name), m_context(context), m_entries(entries), m_userData(userData), m_success(false)
{
}

WCreateWordlistClientThread::~WCreateWordlistClientThread() = default;

void WCreateWordlistClientThread::run()
{
    WAbstractWordlistStore* store = WWordlistStoreAccess::store();
    if (store)
        m_success = store->createWordlist(m_credentials, m_name, m_context, m_entries, m_newUuid, m_error);
    else
        m_error = tr("No wordlist store is available.");
    emit dataReady();
}
