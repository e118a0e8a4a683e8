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
        const bool done = store.createWordlist(m_credentials, m_name, m_context, m_entries, m_newUuid, error);
        // A long list is freed here rather than on the thread that collects
        // the answer, which is often the window's.
        m_entries = QList<WWordlistEntry>();
        return done;
    });
}

// The meta-object code of this class, compiled with it.
#include "moc_WCreateWordlistClientThread.cpp"
