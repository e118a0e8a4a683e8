#include "WCreateWordlistClientThread.h"

#include "WAbstractWordlistStore.h"

WCreateWordlistClientThread::WCreateWordlistClientThread(const WSymboliserCredentials& credentials, const QString& name, WWordlistInfo::Context context, const QList<WWordlistEntry>& entries, int userData)
    : WWordlistClientThread(credentials, userData), m_name(name), m_context(context), m_entries(entries)
{
}

WCreateWordlistClientThread::~WCreateWordlistClientThread() = default;

void WCreateWordlistClientThread::run()
{
    runOnStore([this](WAbstractWordlistStore& store, QString& error) {
        return store.createWordlist(m_credentials, m_name, m_context, m_entries, m_newUuid, error);
    });
}

// The meta-object code of this class, compiled with it.
#include "moc_WCreateWordlistClientThread.cpp"
