/*
 * Turns each wordlist request into a worker object and submits it to the queue kept for that
 * operation. The worker carries the arguments in and the results out; the callback submitted with
 * it reads the results and emits the operation's completion signal. The operations share no queue,
 * so nothing here orders a request of one operation against a request of another. Callers that
 * depend on such an order must wait for the first completion signal before issuing the second
 * request.
 */
#include "WWordlistStoreClient.h"

#include "WClientRequestQueue.h"
#include "WCreateWordlistClientThread.h"
#include "WDestroyWordlistClientThread.h"
#include "WEnumerateWordlistsClientThread.h"
#include "WGetAllWordlistEntriesClientThread.h"
#include "WGetWordlistEntriesClientThread.h"
#include "WGetWordlistEntryClientThread.h"
#include "WGetWordlistInfoClientThread.h"
#include "WInsertWordlistEntryClientThread.h"
#include "WOverwriteWordlistClientThread.h"
#include "WRemoveWordlistEntryClientThread.h"
#include "WRenameWordlistClientThread.h"
#include "WUpdateWordlistEntryClientThread.h"

#include <QMetaType>

WWordlistStoreClient::WWordlistStoreClient(QObject* parent)
    : QObject(parent)
{
    // Results travel by queued signals; their types must be known by name.
    qRegisterMetaType<WWordlistInfoList>("WWordlistInfoList");
    qRegisterMetaType<WWordlistInfo>("WWordlistInfo");
    qRegisterMetaType<WWordlistEntry>("WWordlistEntry");
    qRegisterMetaType<WWordlistEntryList>("WWordlistEntryList");
}

// The queues are children: they drop what waits and let running workers end
// on their own.
WWordlistStoreClient::~WWordlistStoreClient() = default;

// Runs from the member initialisers in the class, after the QObject base is built and before the
// constructor body. The queue can therefore take this object as its parent, but the function must
// not rely on members that are initialised later.
WClientRequestQueue* WWordlistStoreClient::makeQueue(const char* operation)
{
    auto* queue = new WClientRequestQueue(this);
    // The object name is the key by which queuedUserData finds the queue, so it has to equal the
    // operation's name.
    queue->setObjectName(QLatin1String(operation));
    return queue;
}

// Finds the queue by object name among the direct children. The match is case-sensitive:
// "getWordlistInfo" finds a queue, "GetWordlistInfo" does not and gives an empty list, the same
// answer as for a queue with nothing waiting.
QList<int> WWordlistStoreClient::queuedUserData(const QString& operation) const
{
    const auto* queue = findChild<const WClientRequestQueue*>(operation, Qt::FindDirectChildrenOnly);
    return queue ? queue->waitingUserData() : QList<int>();
}

// Each operation hands its worker to the operation's queue, with what emits
// the completion signal once the worker has ended.

bool WWordlistStoreClient::enumerateWordlists(const WSymboliserCredentials& credentials, int userData)
{
    // The callback holds only a plain pointer to the worker and reads the results from it, so the
    // worker must still exist when the queue runs the callback. The same holds for the operations
    // below.
    auto* thread = new WEnumerateWordlistsClientThread(credentials, userData);
    m_enumerateWordlists->submit(thread, [this, thread] {
        emit enumerateWordlistsComplete(thread->wordlists(), thread->userData(), thread->success(), thread->error());
    });
    return true;
}

bool WWordlistStoreClient::getWordlistInfo(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                                           int userData)
{
    // The completion signal carries the description whether or not the request succeeded, so
    // receivers should look at the success flag before using it.
    auto* thread = new WGetWordlistInfoClientThread(credentials, wordlist, userData);
    m_getWordlistInfo->submit(thread, [this, thread] {
        emit getWordlistInfoComplete(thread->info(), thread->userData(), thread->success(), thread->error());
    });
    return true;
}

bool WWordlistStoreClient::renameWordlist(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                                          const QString& newName, int userData)
{
    // Only success and error come back. A caller that needs the changed description has to request
    // it with getWordlistInfo after the completion signal.
    auto* thread = new WRenameWordlistClientThread(credentials, wordlist, newName, userData);
    m_renameWordlist->submit(thread, [this, thread] {
        emit renameWordlistComplete(thread->userData(), thread->success(), thread->error());
    });
    return true;
}

bool WWordlistStoreClient::destroyWordlist(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                                           int userData)
{
    // A rename of the same wordlist issued just before sits in another queue, so the two may run
    // at the same time or in either order.
    auto* thread = new WDestroyWordlistClientThread(credentials, wordlist, userData);
    m_destroyWordlist->submit(thread, [this, thread] {
        emit destroyWordlistComplete(thread->userData(), thread->success(), thread->error());
    });
    return true;
}

bool WWordlistStoreClient::createWordlist(const WSymboliserCredentials& credentials, const QString& name,
                                          WWordlistInfo::Context context, const QList<WWordlistEntry>& entries,
                                          int userData)
{
    // The identifier of the new wordlist is first known from the completion signal, so requests
    // that address the list have to wait for it. Two lists to be created need different user data:
    // if the first request is still waiting, a second with the same number takes its place and the
    // first list is not created.
    auto* thread = new WCreateWordlistClientThread(credentials, name, context, entries, userData);
    m_createWordlist->submit(thread, [this, thread] {
        emit createWordlistComplete(thread->newUuid(), thread->userData(), thread->success(), thread->error());
    });
    return true;
}

bool WWordlistStoreClient::overwriteWordlist(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                                             const QList<WWordlistEntry>& entries, int userData)
{
    // A getAllWordlistEntries issued right after this one may read the list before or after the
    // overwrite. Reload from overwriteWordlistComplete to be sure of the new entries.
    auto* thread = new WOverwriteWordlistClientThread(credentials, wordlist, entries, userData);
    m_overwriteWordlist->submit(thread, [this, thread] {
        emit overwriteWordlistComplete(thread->userData(), thread->success(), thread->error());
    });
    return true;
}

bool WWordlistStoreClient::getWordlistEntries(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                                              const QString& word, bool includeCustomGraphics, int userData)
{
    // The word and the graphics flag go to the worker unchanged; nothing is checked here, not even
    // for an empty word.
    auto* thread = new WGetWordlistEntriesClientThread(credentials, wordlist, word, includeCustomGraphics, userData);
    m_getWordlistEntries->submit(thread, [this, thread] {
        emit getWordlistEntriesComplete(thread->entries(), thread->userData(), thread->success(), thread->error());
    });
    return true;
}

bool WWordlistStoreClient::getAllWordlistEntries(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                                                 bool includeCustomGraphics, int userData)
{
    // Gives the same result type as getWordlistEntries but has its own queue and signal. Requests
    // of the two kinds with equal user data therefore do not replace each other, and a receiver
    // knows which kind was answered.
    auto* thread = new WGetAllWordlistEntriesClientThread(credentials, wordlist, includeCustomGraphics, userData);
    m_getAllWordlistEntries->submit(thread, [this, thread] {
        emit getAllWordlistEntriesComplete(thread->entries(), thread->userData(), thread->success(), thread->error());
    });
    return true;
}

bool WWordlistStoreClient::getWordlistEntry(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                                            const QUuid& entryId, bool includeCustomGraphics, int userData)
{
    // Fetches by the entry's identifier rather than by word, and so reports one entry instead of a
    // list.
    auto* thread = new WGetWordlistEntryClientThread(credentials, wordlist, entryId, includeCustomGraphics, userData);
    m_getWordlistEntry->submit(thread, [this, thread] {
        emit getWordlistEntryComplete(thread->entry(), thread->userData(), thread->success(), thread->error());
    });
    return true;
}

bool WWordlistStoreClient::insertWordlistEntry(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                                               const WWordlistEntry& entry, int userData)
{
    // User data should differ between inserts issued in a row. If the insert with user data 7 is
    // still waiting when another with 7 arrives, the earlier entry is dropped and no signal
    // reports it.
    auto* thread = new WInsertWordlistEntryClientThread(credentials, wordlist, entry, userData);
    m_insertWordlistEntry->submit(thread, [this, thread] {
        emit insertWordlistEntryComplete(thread->userData(), thread->success(), thread->error());
    });
    return true;
}

bool WWordlistStoreClient::updateWordlistEntry(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                                               const WWordlistEntry& entry, int userData)
{
    // No separate entry identifier is passed, unlike in removeWordlistEntry; whatever tells which
    // entry to change has to be in the entry itself.
    auto* thread = new WUpdateWordlistEntryClientThread(credentials, wordlist, entry, userData);
    m_updateWordlistEntry->submit(thread, [this, thread] {
        emit updateWordlistEntryComplete(thread->userData(), thread->success(), thread->error());
    });
    return true;
}

bool WWordlistStoreClient::removeWordlistEntry(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                                               const QUuid& entryId, int userData)
{
    // Needs only the two identifiers, so the caller need not have loaded the entry. As with
    // inserts, removals issued in a row need different user data for each of them to run.
    auto* thread = new WRemoveWordlistEntryClientThread(credentials, wordlist, entryId, userData);
    m_removeWordlistEntry->submit(thread, [this, thread] {
        emit removeWordlistEntryComplete(thread->userData(), thread->success(), thread->error());
    });
    return true;
}

// The meta-object code of this class, compiled with it.
#include "moc_WWordlistStoreClient.cpp"
