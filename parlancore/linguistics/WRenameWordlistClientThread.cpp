/*
 * Asks the store to rename the wordlist with the given id; the new name is kept as a member, so
 * the caller's string may change meanwhile.
 */
#include "WRenameWordlistClientThread.h"

#include "WAbstractWordlistStore.h"

WRenameWordlistClientThread::WRenameWordlistClientThread(const WSymboliserCredentials& credentials, const QUuid& wordlist, const QString& newName, int userData)
    : WWordlistClientThread(credentials, userData), m_wordlist(wordlist), m_newName(newName)
{
}

WRenameWordlistClientThread::~WRenameWordlistClientThread() = default;

void WRenameWordlistClientThread::run()
{
    // An empty name is passed on as it is; the store's flag and error text tell the outcome.
    runOnStore([this](WAbstractWordlistStore& store, QString& error) {
        return store.renameWordlist(m_credentials, m_wordlist, m_newName, error);
    });
}

// The meta-object code of this class, compiled with it.
#include "moc_WRenameWordlistClientThread.cpp"
