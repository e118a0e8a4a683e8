#include "WWordlistClientThread.h"

#include "WAbstractWordlistStore.h"
#include "WServiceRegistry.h"

WWordlistClientThread::WWordlistClientThread(const WSymboliserCredentials& credentials, int userData)
    : WClientRequestThread(credentials, userData)
{
}

WWordlistClientThread::~WWordlistClientThread() = default;

void WWordlistClientThread::runOnStore(
    const std::function<bool(WAbstractWordlistStore& store, QString& error)>& call)
{
    WAbstractWordlistStore* store = WServiceRegistry::get<WAbstractWordlistStore>();
    if (store)
        m_success = call(*store, m_error);
    else
        m_error = tr("No wordlist store is available.");
    emit dataReady();
}

// The meta-object code of this class, compiled with it.
#include "moc_WWordlistClientThread.cpp"
