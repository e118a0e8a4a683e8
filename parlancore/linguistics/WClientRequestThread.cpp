#include "WClientRequestThread.h"

WClientRequestThread::WClientRequestThread(const WSymboliserCredentials& credentials, int userData)
    : QThread(nullptr), m_userData(userData)
{
    // Records are copied by assignment, which leaves the object name alone.
    m_credentials = credentials;
}

WClientRequestThread::~WClientRequestThread() = default;
