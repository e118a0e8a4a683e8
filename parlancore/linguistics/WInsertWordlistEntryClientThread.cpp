/*
 * Adds one entry to one wordlist: the constructor takes a copy of the entry, so the caller may
 * change or drop its own before run() executes.
 */
#include "WInsertWordlistEntryClientThread.h"

#include "WAbstractWordlistStore.h"

WInsertWordlistEntryClientThread::WInsertWordlistEntryClientThread(const WSymboliserCredentials& credentials, const QUuid& wordlist, const WWordlistEntry& entry, int userData)
    : WWordlistClientThread(credentials, userData), m_wordlist(wordlist), m_entry(entry)
{
}

WInsertWordlistEntryClientThread::~WInsertWordlistEntryClientThread() = default;

void WInsertWordlistEntryClientThread::run()
{
    // The outcome is just the returned flag and the error text.
    runOnStore([this](WAbstractWordlistStore& store, QString& error) {
        return store.insertWordlistEntry(m_credentials, m_wordlist, m_entry, error);
    });
}

// The meta-object code of this class, compiled with it.
#include "moc_WInsertWordlistEntryClientThread.cpp"
