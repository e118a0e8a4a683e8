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
        const bool done = store.overwriteWordlist(m_credentials, m_wordlist, m_entries, error);
        // A long list is freed here rather than on the thread that collects
        // the answer, which is often the window's.
        m_entries = QList<WWordlistEntry>();
        return done;
    });
}

// The meta-object code of this class, compiled with it.
#include "moc_WOverwriteWordlistClientThread.cpp"
