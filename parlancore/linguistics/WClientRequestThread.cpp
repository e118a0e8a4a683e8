#include "WClientRequestThread.h"

WClientRequestThread::WClientRequestThread(const WSymboliserCredentials& credentials, int userData)
    : QThread(nullptr), m_userData(userData)
{
    // Records are copied by assignment, which leaves the object name alone.
    m_credentials = credentials;
}

WClientRequestThread::~WClientRequestThread() = default;

// The meta-object code of this class, compiled with it.
#include "moc_WClientRequestThread.cpp"
