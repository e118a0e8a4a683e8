#include "WGetWordlistInfoClientThread.h"

#include "WAbstractWordlistStore.h"

WGetWordlistInfoClientThread::WGetWordlistInfoClientThread(const WSymboliserCredentials& credentials, const QUuid& wordlist, int userData)
    : WWordlistClientThread(credentials, userData), m_wordlist(wordlist)
{
}

WGetWordlistInfoClientThread::~WGetWordlistInfoClientThread() = default;

void WGetWordlistInfoClientThread::run()
{
    runOnStore([this](WAbstractWordlistStore& store, QString& error) {
        return store.getWordlistInfo(m_credentials, m_wordlist, m_info, error);
    });
}
