#include "WSymbolisationWorkerThread.h"

#include "WSymboliserAccess.h"

WSymbolisationWorkerThread::WSymbolisationWorkerThread(const WSymboliserCredentials& credentials,
                                                       int userData)
    : WClientRequestThread(credentials, userData)
{
}

WSymbolisationWorkerThread::~WSymbolisationWorkerThread() = default;

void WSymbolisationWorkerThread::callSymboliser(
    const std::function<bool(WAbstractSymboliser& symboliser, QString& error)>& call)
{
    m_success = WSymboliserAccess::call(call, m_error);
}

// The meta-object code of this class, compiled with it.
#include "moc_WSymbolisationWorkerThread.cpp"
