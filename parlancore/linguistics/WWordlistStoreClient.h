#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>

#include "WSymboliserCredentials.h"
#include "WWordlistEntry.h"
#include "WWordlistInfo.h"
#include "WWordlistInfoList.h"

class WClientRequestQueue;

// Issues wordlist requests from the thread that owns it (the GUI thread) and
// runs each on a worker thread of its own against the application's wordlist
// store. Per operation at most one request runs; the others wait in a queue,
// where a newer request with the same user data replaces an older one. A
// result arrives by the operation's completion signal, on the owner's thread,
// once its worker thread has ended, unless a newer request with the same user
// data superseded it. A receiver may delete the client.
class WWordlistStoreClient : public QObject
{
    Q_OBJECT
public:
    explicit WWordlistStoreClient(QObject* parent = nullptr);
    // Drops the waiting requests. A running worker finishes its store call
    // and deletes itself; its result goes nowhere.
    ~WWordlistStoreClient() override;

    // Each returns true: nothing fails when a request is issued.
    virtual bool enumerateWordlists(const WSymboliserCredentials& credentials, int userData);
    virtual bool getWordlistInfo(const WSymboliserCredentials& credentials, const QUuid& wordlist, int userData);
    virtual bool renameWordlist(const WSymboliserCredentials& credentials, const QUuid& wordlist, const QString& newName, int userData);
    virtual bool destroyWordlist(const WSymboliserCredentials& credentials, const QUuid& wordlist, int userData);
    virtual bool createWordlist(const WSymboliserCredentials& credentials, const QString& name, WWordlistInfo::Context context, const QList<WWordlistEntry>& entries, int userData);
    virtual bool overwriteWordlist(const WSymboliserCredentials& credentials, const QUuid& wordlist, const QList<WWordlistEntry>& entries, int userData);
    virtual bool getWordlistEntries(const WSymboliserCredentials& credentials, const QUuid& wordlist, const QString& word, bool includeCustomGraphics, int userData);
    virtual bool getAllWordlistEntries(const WSymboliserCredentials& credentials, const QUuid& wordlist, bool includeCustomGraphics, int userData);
    virtual bool getWordlistEntry(const WSymboliserCredentials& credentials, const QUuid& wordlist, const QUuid& entryId, bool includeCustomGraphics, int userData);
    virtual bool insertWordlistEntry(const WSymboliserCredentials& credentials, const QUuid& wordlist, const WWordlistEntry& entry, int userData);
    virtual bool updateWordlistEntry(const WSymboliserCredentials& credentials, const QUuid& wordlist, const WWordlistEntry& entry, int userData);
    virtual bool removeWordlistEntry(const WSymboliserCredentials& credentials, const QUuid& wordlist, const QUuid& entryId, int userData);

    // The user data of the requests waiting for one operation, oldest first.
    QList<int> queuedUserData(const QString& operation) const;

signals:
    void enumerateWordlistsComplete(const WWordlistInfoList& wordlists, int userData, bool success, const QString& error);
    void getWordlistInfoComplete(const WWordlistInfo& info, int userData, bool success, const QString& error);
    void renameWordlistComplete(int userData, bool success, const QString& error);
    void destroyWordlistComplete(int userData, bool success, const QString& error);
    void createWordlistComplete(const QUuid& newUuid, int userData, bool success, const QString& error);
    void overwriteWordlistComplete(int userData, bool success, const QString& error);
    void getWordlistEntriesComplete(const WWordlistEntryList& entries, int userData, bool success, const QString& error);
    void getAllWordlistEntriesComplete(const WWordlistEntryList& entries, int userData, bool success, const QString& error);
    void getWordlistEntryComplete(const WWordlistEntry& entry, int userData, bool success, const QString& error);
    void insertWordlistEntryComplete(int userData, bool success, const QString& error);
    void updateWordlistEntryComplete(int userData, bool success, const QString& error);
    void removeWordlistEntryComplete(int userData, bool success, const QString& error);

private:
    WClientRequestQueue* makeQueue(const char* operation);

    // One queue per operation, named after it.
    WClientRequestQueue* const m_enumerateWordlists = makeQueue("enumerateWordlists");
    WClientRequestQueue* const m_getWordlistInfo = makeQueue("getWordlistInfo");
    WClientRequestQueue* const m_renameWordlist = makeQueue("renameWordlist");
    WClientRequestQueue* const m_destroyWordlist = makeQueue("destroyWordlist");
    WClientRequestQueue* const m_createWordlist = makeQueue("createWordlist");
    WClientRequestQueue* const m_overwriteWordlist = makeQueue("overwriteWordlist");
    WClientRequestQueue* const m_getWordlistEntries = makeQueue("getWordlistEntries");
    WClientRequestQueue* const m_getAllWordlistEntries = makeQueue("getAllWordlistEntries");
    WClientRequestQueue* const m_getWordlistEntry = makeQueue("getWordlistEntry");
    WClientRequestQueue* const m_insertWordlistEntry = makeQueue("insertWordlistEntry");
    WClientRequestQueue* const m_updateWordlistEntry = makeQueue("updateWordlistEntry");
    WClientRequestQueue* const m_removeWordlistEntry = makeQueue("removeWordlistEntry");
};
