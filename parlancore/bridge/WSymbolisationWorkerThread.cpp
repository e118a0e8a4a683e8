#include "WSymbolisationWorkerThread.h"

#include "WSymboliserAccess.h"

WSymbolisationWorkerThread::WSymbolisationWorkerThread(const WSymboliserCredentials& credentials,
                                                       int userData)
    : QThread(nullptr), m_userData(userData)
{
    // Records are copied by assignment, which leaves the object name alone.
    m_credentials = credentials;
}

WSymbolisationWorkerThread::~WSymbolisationWorkerThread() = default;

void WSymbolisationWorkerThread::callSymboliser(
    const std::function<bool(WAbstractSymboliser& symboliser, QString& error)>& call)
{
    m_success = WSymboliserAccess::call(call, m_error);
}
