/*
 * Looks up the entries for one word of one wordlist: the constructor keeps its own copies of the
 * arguments, and run() lets the store fill m_entries.
 */
#include "WGetWordlistEntriesClientThread.h"

#include "WAbstractWordlistStore.h"

WGetWordlistEntriesClientThread::WGetWordlistEntriesClientThread(const WSymboliserCredentials& credentials, const QUuid& wordlist, const QString& word, bool includeCustomGraphics, int userData)
    : WWordlistClientThread(credentials, userData), m_wordlist(wordlist), m_word(word), m_includeCustomGraphics(includeCustomGraphics)
{
}

WGetWordlistEntriesClientThread::~WGetWordlistEntriesClientThread() = default;

void WGetWordlistEntriesClientThread::run()
{
    // The store writes into m_entries while run() executes, so entries() is to be read only after
    // dataReady().
    runOnStore([this](WAbstractWordlistStore& store, QString& error) {
        return store.getWordlistEntries(m_credentials, m_wordlist, m_word, m_includeCustomGraphics, m_entries, error);
    });
}

// The meta-object code of this class, compiled with it.
#include "moc_WGetWordlistEntriesClientThread.cpp"
