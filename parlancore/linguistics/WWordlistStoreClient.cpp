#include "WWordlistStoreClient.h"

#include "WEnumerateWordlistsClientThread.h"
#include "WGetWordlistInfoClientThread.h"
#include "WRenameWordlistClientThread.h"
#include "WDestroyWordlistClientThread.h"
#include "WCreateWordlistClientThread.h"
#include "WOverwriteWordlistClientThread.h"
#include "WGetWordlistEntriesClientThread.h"
#include "WGetAllWordlistEntriesClientThread.h"
#include "WGetWordlistEntryClientThread.h"
#include "WInsertWordlistEntryClientThread.h"
#include "WUpdateWordlistEntryClientThread.h"
#include "WRemoveWordlistEntryClientThread.h"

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

namespace {
// A running worker is left to finish its store call; its result is never
// delivered and it deletes itself once it has finished.
void releaseThread(QThread* thread, QObject* client)
{
    if (!thread)
        return;
    QObject::disconnect(thread, nullptr, client, nullptr);
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    if (thread->isFinished())
        thread->deleteLater();
}
} // namespace

// Threads still running are left to finish their store call; their results
// are never delivered. They delete themselves once finished.
WWordlistStoreClient::~WWordlistStoreClient()
{
    releaseThread(m_enumerateWordlistsThread.data(), this);
    releaseThread(m_getWordlistInfoThread.data(), this);
    releaseThread(m_renameWordlistThread.data(), this);
    releaseThread(m_destroyWordlistThread.data(), this);
    releaseThread(m_createWordlistThread.data(), this);
    releaseThread(m_overwriteWordlistThread.data(), this);
    releaseThread(m_getWordlistEntriesThread.data(), this);
    releaseThread(m_getAllWordlistEntriesThread.data(), this);
    releaseThread(m_getWordlistEntryThread.data(), this);
    releaseThread(m_insertWordlistEntryThread.data(), this);
    releaseThread(m_updateWordlistEntryThread.data(), this);
    releaseThread(m_removeWordlistEntryThread.data(), this);
}

namespace {
template <class Queue>
QList<int> userDataOf(const Queue& queue)
{
    QList<int> result;
    for (const auto& item : queue)
        result.append(item.first);
    return result;
}

// Takes out every queued request with the user data and appends the new one.
template <class Queue, class Request>
void replaceQueued(Queue& queue, int userData, const Request& request)
{
    for (auto it = queue.begin(); it != queue.end();) {
        if (it->first == userData)
            it = queue.erase(it);
        else
            ++it;
    }
    queue.append(qMakePair(userData, request));
}

template <class Queue>
bool queueHolds(const Queue& queue, int userData)
{
    for (const auto& item : queue) {
        if (item.first == userData)
            return true;
    }
    return false;
}
} // namespace

QList<int> WWordlistStoreClient::queuedUserData(const QString& operation) const
{
    if (operation == QLatin1String("enumerateWordlists"))
        return userDataOf(m_enumerateWordlistsQueue);
    if (operation == QLatin1String("getWordlistInfo"))
        return userDataOf(m_getWordlistInfoQueue);
    if (operation == QLatin1String("renameWordlist"))
        return userDataOf(m_renameWordlistQueue);
    if (operation == QLatin1String("destroyWordlist"))
        return userDataOf(m_destroyWordlistQueue);
    if (operation == QLatin1String("createWordlist"))
        return userDataOf(m_createWordlistQueue);
    if (operation == QLatin1String("overwriteWordlist"))
        return userDataOf(m_overwriteWordlistQueue);
    if (operation == QLatin1String("getWordlistEntries"))
        return userDataOf(m_getWordlistEntriesQueue);
    if (operation == QLatin1String("getAllWordlistEntries"))
        return userDataOf(m_getAllWordlistEntriesQueue);
    if (operation == QLatin1String("getWordlistEntry"))
        return userDataOf(m_getWordlistEntryQueue);
    if (operation == QLatin1String("insertWordlistEntry"))
        return userDataOf(m_insertWordlistEntryQueue);
    if (operation == QLatin1String("updateWordlistEntry"))
        return userDataOf(m_updateWordlistEntryQueue);
    if (operation == QLatin1String("removeWordlistEntry"))
        return userDataOf(m_removeWordlistEntryQueue);
    return QList<int>();
}

bool WWordlistStoreClient::enumerateWordlists(const WSymboliserCredentials& credentials, int userData)
{
    EnumerateWordlistsRequest request;
    request.credentials = credentials;
    if (m_enumerateWordlistsQueue.isEmpty() && !m_enumerateWordlistsThread)
        return fireEnumerateWordlistsRequest(userData, request);
    replaceQueued(m_enumerateWordlistsQueue, userData, request);
    return true;
}

bool WWordlistStoreClient::fireEnumerateWordlistsRequest(int userData, const EnumerateWordlistsRequest& request)
{
    auto* thread = new WEnumerateWordlistsClientThread(request.credentials, userData);
    connect(thread, &WEnumerateWordlistsClientThread::dataReady, this, &WWordlistStoreClient::enumerateWordlistsThreadFinished);
    thread->start(QThread::InheritPriority);
    m_enumerateWordlistsThread = thread;
    return true;
}

void WWordlistStoreClient::enumerateWordlistsThreadFinished()
{
    WEnumerateWordlistsClientThread* thread = m_enumerateWordlistsThread;
    if (!thread)
        return;
    m_enumerateWordlistsThread = nullptr;
    const int userData = thread->userData();
    bool deliver = true;
    if (!m_enumerateWordlistsQueue.isEmpty()) {
        const auto next = m_enumerateWordlistsQueue.takeFirst();
        fireEnumerateWordlistsRequest(next.first, next.second);
        if (next.first == userData)
            deliver = false;
    }
    if (queueHolds(m_enumerateWordlistsQueue, userData))
        deliver = false;
    if (deliver)
        emit enumerateWordlistsComplete(thread->wordlists(), userData, thread->success(), thread->error());
    // The receiver may have destroyed this client; only the thread is used.
    thread->wait();
    delete thread;
}

bool WWordlistStoreClient::getWordlistInfo(const WSymboliserCredentials& credentials, const QUuid& wordlist, int userData)
{
    GetWordlistInfoRequest request;
    request.credentials = credentials;
    request.wordlist = wordlist;
    if (m_getWordlistInfoQueue.isEmpty() && !m_getWordlistInfoThread)
        return fireGetWordlistInfoRequest(userData, request);
    replaceQueued(m_getWordlistInfoQueue, userData, request);
    return true;
}

bool WWordlistStoreClient::fireGetWordlistInfoRequest(int userData, const GetWordlistInfoRequest& request)
{
    auto* thread = new WGetWordlistInfoClientThread(request.credentials, request.wordlist, userData);
    connect(thread, &WGetWordlistInfoClientThread::dataReady, this, &WWordlistStoreClient::getWordlistInfoThreadFinished);
    thread->start(QThread::InheritPriority);
    m_getWordlistInfoThread = thread;
    return true;
}

void WWordlistStoreClient::getWordlistInfoThreadFinished()
{
    WGetWordlistInfoClientThread* thread = m_getWordlistInfoThread;
    if (!thread)
        return;
    m_getWordlistInfoThread = nullptr;
    const int userData = thread->userData();
    bool deliver = true;
    if (!m_getWordlistInfoQueue.isEmpty()) {
        const auto next = m_getWordlistInfoQueue.takeFirst();
        fireGetWordlistInfoRequest(next.first, next.second);
        if (next.first == userData)
            deliver = false;
    }
    if (queueHolds(m_getWordlistInfoQueue, userData))
        deliver = false;
    if (deliver)
        emit getWordlistInfoComplete(thread->info(), userData, thread->success(), thread->error());
    // The receiver may have destroyed this client; only the thread is used.
    thread->wait();
    delete thread;
}

bool WWordlistStoreClient::renameWordlist(const WSymboliserCredentials& credentials, const QUuid& wordlist, const QString& newName, int userData)
{
    RenameWordlistRequest request;
    request.credentials = credentials;
    request.wordlist = wordlist;
    request.newName = newName;
    if (m_renameWordlistQueue.isEmpty() && !m_renameWordlistThread)
        return fireRenameWordlistRequest(userData, request);
    replaceQueued(m_renameWordlistQueue, userData, request);
    return true;
}

bool WWordlistStoreClient::fireRenameWordlistRequest(int userData, const RenameWordlistRequest& request)
{
    auto* thread = new WRenameWordlistClientThread(request.credentials, request.wordlist, request.newName, userData);
    connect(thread, &WRenameWordlistClientThread::dataReady, this, &WWordlistStoreClient::renameWordlistThreadFinished);
    thread->start(QThread::InheritPriority);
    m_renameWordlistThread = thread;
    return true;
}

void WWordlistStoreClient::renameWordlistThreadFinished()
{
    WRenameWordlistClientThread* thread = m_renameWordlistThread;
    if (!thread)
        return;
    m_renameWordlistThread = nullptr;
    const int userData = thread->userData();
    bool deliver = true;
    if (!m_renameWordlistQueue.isEmpty()) {
        const auto next = m_renameWordlistQueue.takeFirst();
        fireRenameWordlistRequest(next.first, next.second);
        if (next.first == userData)
            deliver = false;
    }
    if (queueHolds(m_renameWordlistQueue, userData))
        deliver = false;
    if (deliver)
        emit renameWordlistComplete(userData, thread->success(), thread->error());
    // The receiver may have destroyed this client; only the thread is used.
    thread->wait();
    delete thread;
}

bool WWordlistStoreClient::destroyWordlist(const WSymboliserCredentials& credentials, const QUuid& wordlist, int userData)
{
    DestroyWordlistRequest request;
    request.credentials = credentials;
    request.wordlist = wordlist;
    if (m_destroyWordlistQueue.isEmpty() && !m_destroyWordlistThread)
        return fireDestroyWordlistRequest(userData, request);
    replaceQueued(m_destroyWordlistQueue, userData, request);
    return true;
}

bool WWordlistStoreClient::fireDestroyWordlistRequest(int userData, const DestroyWordlistRequest& request)
{
    auto* thread = new WDestroyWordlistClientThread(request.credentials, request.wordlist, userData);
    connect(thread, &WDestroyWordlistClientThread::dataReady, this, &WWordlistStoreClient::destroyWordlistThreadFinished);
    thread->start(QThread::InheritPriority);
    m_destroyWordlistThread = thread;
    return true;
}

void WWordlistStoreClient::destroyWordlistThreadFinished()
{
    WDestroyWordlistClientThread* thread = m_destroyWordlistThread;
    if (!thread)
        return;
    m_destroyWordlistThread = nullptr;
    const int userData = thread->userData();
    bool deliver = true;
    if (!m_destroyWordlistQueue.isEmpty()) {
        const auto next = m_destroyWordlistQueue.takeFirst();
        fireDestroyWordlistRequest(next.first, next.second);
        if (next.first == userData)
            deliver = false;
    }
    if (queueHolds(m_destroyWordlistQueue, userData))
        deliver = false;
    if (deliver)
        emit destroyWordlistComplete(userData, thread->success(), thread->error());
    // The receiver may have destroyed this client; only the thread is used.
    thread->wait();
    delete thread;
}

bool WWordlistStoreClient::createWordlist(const WSymboliserCredentials& credentials, const QString& name, WWordlistInfo::Context context, const QList<WWordlistEntry>& entries, int userData)
{
    CreateWordlistRequest request;
    request.credentials = credentials;
    request.name = name;
    request.context = context;
    request.entries = entries;
    if (m_createWordlistQueue.isEmpty() && !m_createWordlistThread)
        return fireCreateWordlistRequest(userData, request);
    replaceQueued(m_createWordlistQueue, userData, request);
    return true;
}

bool WWordlistStoreClient::fireCreateWordlistRequest(int userData, const CreateWordlistRequest& request)
{
    auto* thread = new WCreateWordlistClientThread(request.credentials, request.name, request.context, request.entries, userData);
    connect(thread, &WCreateWordlistClientThread::dataReady, this, &WWordlistStoreClient::createWordlistThreadFinished);
    thread->start(QThread::InheritPriority);
    m_createWordlistThread = thread;
    return true;
}

void WWordlistStoreClient::createWordlistThreadFinished()
{
    WCreateWordlistClientThread* thread = m_createWordlistThread;
    if (!thread)
        return;
    m_createWordlistThread = nullptr;
    const int userData = thread->userData();
    bool deliver = true;
    if (!m_createWordlistQueue.isEmpty()) {
        const auto next = m_createWordlistQueue.takeFirst();
        fireCreateWordlistRequest(next.first, next.second);
        if (next.first == userData)
            deliver = false;
    }
    if (queueHolds(m_createWordlistQueue, userData))
        deliver = false;
    if (deliver)
        emit createWordlistComplete(thread->newUuid(), userData, thread->success(), thread->error());
    // The receiver may have destroyed this client; only the thread is used.
    thread->wait();
    delete thread;
}

bool WWordlistStoreClient::overwriteWordlist(const WSymboliserCredentials& credentials, const QUuid& wordlist, const QList<WWordlistEntry>& entries, int userData)
{
    OverwriteWordlistRequest request;
    request.credentials = credentials;
    request.wordlist = wordlist;
    request.entries = entries;
    if (m_overwriteWordlistQueue.isEmpty() && !m_overwriteWordlistThread)
        return fireOverwriteWordlistRequest(userData, request);
    replaceQueued(m_overwriteWordlistQueue, userData, request);
    return true;
}

bool WWordlistStoreClient::fireOverwriteWordlistRequest(int userData, const OverwriteWordlistRequest& request)
{
    auto* thread = new WOverwriteWordlistClientThread(request.credentials, request.wordlist, request.entries, userData);
    connect(thread, &WOverwriteWordlistClientThread::dataReady, this, &WWordlistStoreClient::overwriteWordlistThreadFinished);
    thread->start(QThread::InheritPriority);
    m_overwriteWordlistThread = thread;
    return true;
}

void WWordlistStoreClient::overwriteWordlistThreadFinished()
{
    WOverwriteWordlistClientThread* thread = m_overwriteWordlistThread;
    if (!thread)
        return;
    m_overwriteWordlistThread = nullptr;
    const int userData = thread->userData();
    bool deliver = true;
    if (!m_overwriteWordlistQueue.isEmpty()) {
        const auto next = m_overwriteWordlistQueue.takeFirst();
        fireOverwriteWordlistRequest(next.first, next.second);
        if (next.first == userData)
            deliver = false;
    }
    if (queueHolds(m_overwriteWordlistQueue, userData))
        deliver = false;
    if (deliver)
        emit overwriteWordlistComplete(userData, thread->success(), thread->error());
    // The receiver may have destroyed this client; only the thread is used.
    thread->wait();
    delete thread;
}

bool WWordlistStoreClient::getWordlistEntries(const WSymboliserCredentials& credentials, const QUuid& wordlist, const QString& word, bool includeCustomGraphics, int userData)
{
    GetWordlistEntriesRequest request;
    request.credentials = credentials;
    request.wordlist = wordlist;
    request.word = word;
    request.includeCustomGraphics = includeCustomGraphics;
    if (m_getWordlistEntriesQueue.isEmpty() && !m_getWordlistEntriesThread)
        return fireGetWordlistEntriesRequest(userData, request);
    replaceQueued(m_getWordlistEntriesQueue, userData, request);
    return true;
}

bool WWordlistStoreClient::fireGetWordlistEntriesRequest(int userData, const GetWordlistEntriesRequest& request)
{
    auto* thread = new WGetWordlistEntriesClientThread(request.credentials, request.wordlist, request.word, request.includeCustomGraphics, userData);
    connect(thread, &WGetWordlistEntriesClientThread::dataReady, this, &WWordlistStoreClient::getWordlistEntriesThreadFinished);
    thread->start(QThread::InheritPriority);
    m_getWordlistEntriesThread = thread;
    return true;
}

void WWordlistStoreClient::getWordlistEntriesThreadFinished()
{
    WGetWordlistEntriesClientThread* thread = m_getWordlistEntriesThread;
    if (!thread)
        return;
    m_getWordlistEntriesThread = nullptr;
    const int userData = thread->userData();
    bool deliver = true;
    if (!m_getWordlistEntriesQueue.isEmpty()) {
        const auto next = m_getWordlistEntriesQueue.takeFirst();
        fireGetWordlistEntriesRequest(next.first, next.second);
        if (next.first == userData)
            deliver = false;
    }
    if (queueHolds(m_getWordlistEntriesQueue, userData))
        deliver = false;
    if (deliver)
        emit getWordlistEntriesComplete(thread->entries(), userData, thread->success(), thread->error());
    // The receiver may have destroyed this client; only the thread is used.
    thread->wait();
    delete thread;
}

bool WWordlistStoreClient::getAllWordlistEntries(const WSymboliserCredentials& credentials, const QUuid& wordlist, bool includeCustomGraphics, int userData)
{
    GetAllWordlistEntriesRequest request;
    request.credentials = credentials;
    request.wordlist = wordlist;
    request.includeCustomGraphics = includeCustomGraphics;
    if (m_getAllWordlistEntriesQueue.isEmpty() && !m_getAllWordlistEntriesThread)
        return fireGetAllWordlistEntriesRequest(userData, request);
    replaceQueued(m_getAllWordlistEntriesQueue, userData, request);
    return true;
}

bool WWordlistStoreClient::fireGetAllWordlistEntriesRequest(int userData, const GetAllWordlistEntriesRequest& request)
{
    auto* thread = new WGetAllWordlistEntriesClientThread(request.credentials, request.wordlist, request.includeCustomGraphics, userData);
    connect(thread, &WGetAllWordlistEntriesClientThread::dataReady, this, &WWordlistStoreClient::getAllWordlistEntriesThreadFinished);
    thread->start(QThread::InheritPriority);
    m_getAllWordlistEntriesThread = thread;
    return true;
}

void WWordlistStoreClient::getAllWordlistEntriesThreadFinished()
{
    WGetAllWordlistEntriesClientThread* thread = m_getAllWordlistEntriesThread;
    if (!thread)
        return;
    m_getAllWordlistEntriesThread = nullptr;
    const int userData = thread->userData();
    bool deliver = true;
    if (!m_getAllWordlistEntriesQueue.isEmpty()) {
        const auto next = m_getAllWordlistEntriesQueue.takeFirst();
        fireGetAllWordlistEntriesRequest(next.first, next.second);
        if (next.first == userData)
            deliver = false;
    }
    if (queueHolds(m_getAllWordlistEntriesQueue, userData))
        deliver = false;
    if (deliver)
        emit getAllWordlistEntriesComplete(thread->entries(), userData, thread->success(), thread->error());
    // The receiver may have destroyed this client; only the thread is used.
    thread->wait();
    delete thread;
}

bool WWordlistStoreClient::getWordlistEntry(const WSymboliserCredentials& credentials, const QUuid& wordlist, const QUuid& entryId, bool includeCustomGraphics, int userData)
{
    GetWordlistEntryRequest request;
    request.credentials = credentials;
    request.wordlist = wordlist;
    request.entryId = entryId;
    request.includeCustomGraphics = includeCustomGraphics;
    if (m_getWordlistEntryQueue.isEmpty() && !m_getWordlistEntryThread)
        return fireGetWordlistEntryRequest(userData, request);
    replaceQueued(m_getWordlistEntryQueue, userData, request);
    return true;
}

bool WWordlistStoreClient::fireGetWordlistEntryRequest(int userData, const GetWordlistEntryRequest& request)
{
    auto* thread = new WGetWordlistEntryClientThread(request.credentials, request.wordlist, request.entryId, request.includeCustomGraphics, userData);
    connect(thread, &WGetWordlistEntryClientThread::dataReady, this, &WWordlistStoreClient::getWordlistEntryThreadFinished);
    thread->start(QThread::InheritPriority);
    m_getWordlistEntryThread = thread;
    return true;
}

void WWordlistStoreClient::getWordlistEntryThreadFinished()
{
    WGetWordlistEntryClientThread* thread = m_getWordlistEntryThread;
    if (!thread)
        return;
    m_getWordlistEntryThread = nullptr;
    const int userData = thread->userData();
    bool deliver = true;
    if (!m_getWordlistEntryQueue.isEmpty()) {
        const auto next = m_getWordlistEntryQueue.takeFirst();
        fireGetWordlistEntryRequest(next.first, next.second);
        if (next.first == userData)
            deliver = false;
    }
    if (queueHolds(m_getWordlistEntryQueue, userData))
        deliver = false;
    if (deliver)
        emit getWordlistEntryComplete(thread->entry(), userData, thread->success(), thread->error());
    // The receiver may have destroyed this client; only the thread is used.
    thread->wait();
    delete thread;
}

bool WWordlistStoreClient::insertWordlistEntry(const WSymboliserCredentials& credentials, const QUuid& wordlist, const WWordlistEntry& entry, int userData)
{
    InsertWordlistEntryRequest request;
    request.credentials = credentials;
    request.wordlist = wordlist;
    request.entry = entry;
    if (m_insertWordlistEntryQueue.isEmpty() && !m_insertWordlistEntryThread)
        return fireInsertWordlistEntryRequest(userData, request);
    replaceQueued(m_insertWordlistEntryQueue, userData, request);
    return true;
}

bool WWordlistStoreClient::fireInsertWordlistEntryRequest(int userData, const InsertWordlistEntryRequest& request)
{
    auto* thread = new WInsertWordlistEntryClientThread(request.credentials, request.wordlist, request.entry, userData);
    connect(thread, &WInsertWordlistEntryClientThread::dataReady, this, &WWordlistStoreClient::insertWordlistEntryThreadFinished);
    thread->start(QThread::InheritPriority);
    m_insertWordlistEntryThread = thread;
    return true;
}

void WWordlistStoreClient::insertWordlistEntryThreadFinished()
{
    WInsertWordlistEntryClientThread* thread = m_insertWordlistEntryThread;
    if (!thread)
        return;
    m_insertWordlistEntryThread = nullptr;
    const int userData = thread->userData();
    bool deliver = true;
    if (!m_insertWordlistEntryQueue.isEmpty()) {
        const auto next = m_insertWordlistEntryQueue.takeFirst();
        fireInsertWordlistEntryRequest(next.first, next.second);
        if (next.first == userData)
            deliver = false;
    }
    if (queueHolds(m_insertWordlistEntryQueue, userData))
        deliver = false;
    if (deliver)
        emit insertWordlistEntryComplete(userData, thread->success(), thread->error());
    // The receiver may have destroyed this client; only the thread is used.
    thread->wait();
    delete thread;
}

bool WWordlistStoreClient::updateWordlistEntry(const WSymboliserCredentials& credentials, const QUuid& wordlist, const WWordlistEntry& entry, int userData)
{
    UpdateWordlistEntryRequest request;
    request.credentials = credentials;
    request.wordlist = wordlist;
    request.entry = entry;
    if (m_updateWordlistEntryQueue.isEmpty() && !m_updateWordlistEntryThread)
        return fireUpdateWordlistEntryRequest(userData, request);
    replaceQueued(m_updateWordlistEntryQueue, userData, request);
    return true;
}

bool WWordlistStoreClient::fireUpdateWordlistEntryRequest(int userData, const UpdateWordlistEntryRequest& request)
{
    auto* thread = new WUpdateWordlistEntryClientThread(request.credentials, request.wordlist, request.entry, userData);
    connect(thread, &WUpdateWordlistEntryClientThread::dataReady, this, &WWordlistStoreClient::updateWordlistEntryThreadFinished);
    thread->start(QThread::InheritPriority);
    m_updateWordlistEntryThread = thread;
    return true;
}

void WWordlistStoreClient::updateWordlistEntryThreadFinished()
{
    WUpdateWordlistEntryClientThread* thread = m_updateWordlistEntryThread;
    if (!thread)
        return;
    m_updateWordlistEntryThread = nullptr;
    const int userData = thread->userData();
    bool deliver = true;
    if (!m_updateWordlistEntryQueue.isEmpty()) {
        const auto next = m_updateWordlistEntryQueue.takeFirst();
        fireUpdateWordlistEntryRequest(next.first, next.second);
        if (next.first == userData)
            deliver = false;
    }
    if (queueHolds(m_updateWordlistEntryQueue, userData))
        deliver = false;
    if (deliver)
        emit updateWordlistEntryComplete(userData, thread->success(), thread->error());
    // The receiver may have destroyed this client; only the thread is used.
    thread->wait();
    delete thread;
}

bool WWordlistStoreClient::removeWordlistEntry(const WSymboliserCredentials& credentials, const QUuid& wordlist, const QUuid& entryId, int userData)
{
    RemoveWordlistEntryRequest request;
    request.credentials = credentials;
    request.wordlist = wordlist;
    request.entryId = entryId;
    if (m_removeWordlistEntryQueue.isEmpty() && !m_removeWordlistEntryThread)
        return fireRemoveWordlistEntryRequest(userData, request);
    replaceQueued(m_removeWordlistEntryQueue, userData, request);
    return true;
}

bool WWordlistStoreClient::fireRemoveWordlistEntryRequest(int userData, const RemoveWordlistEntryRequest& request)
{
    auto* thread = new WRemoveWordlistEntryClientThread(request.credentials, request.wordlist, request.entryId, userData);
    connect(thread, &WRemoveWordlistEntryClientThread::dataReady, this, &WWordlistStoreClient::removeWordlistEntryThreadFinished);
    thread->start(QThread::InheritPriority);
    m_removeWordlistEntryThread = thread;
    return true;
}

void WWordlistStoreClient::removeWordlistEntryThreadFinished()
{
    WRemoveWordlistEntryClientThread* thread = m_removeWordlistEntryThread;
    if (!thread)
        return;
    m_removeWordlistEntryThread = nullptr;
    const int userData = thread->userData();
    bool deliver = true;
    if (!m_removeWordlistEntryQueue.isEmpty()) {
        const auto next = m_removeWordlistEntryQueue.takeFirst();
        fireRemoveWordlistEntryRequest(next.first, next.second);
        if (next.first == userData)
            deliver = false;
    }
    if (queueHolds(m_removeWordlistEntryQueue, userData))
        deliver = false;
    if (deliver)
        emit removeWordlistEntryComplete(userData, thread->success(), thread->error());
    // The receiver may have destroyed this client; only the thread is used.
    thread->wait();
    delete thread;
}
