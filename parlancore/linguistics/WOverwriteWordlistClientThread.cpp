#include "WOverwriteWordlistClientThread.h"

#include "WAbstractWordlistStore.h"

WOverwriteWordlistClientThread::WOverwriteWordlistClientThread(const WSymboliserCredentials& credentials, const QUuid& wordlist, const QList<WWordlistEntry>& entries, int userData)
    : WWordlistClientThread(credentials, userData), m_wordlist(wordlist), m_entries(entries)
{
}

WOverwriteWordlistClientThread::~WOverwriteWordlistClientThread() = default;

void WOverwriteWordlistClientThread::run()
{
    runOnStore([this](WAbstractWordlistStore& store, QString& error) {
        return store.overwriteWordlist(m_credentials, m_wordlist, m_entries, error);
    });
}

// The meta-object code of this class, compiled with it.
#include "moc_WOverwriteWordlistClientThread.cpp"
