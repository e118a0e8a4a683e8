#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUuid>

#include "WSymboliserCredentials.h"
#include "WWordlistEntry.h"
#include "WWordlistInfo.h"
#include "WWordlistInfoList.h"

class WEnumerateWordlistsClientThread;
class WGetWordlistInfoClientThread;
class WRenameWordlistClientThread;
class WDestroyWordlistClientThread;
class WCreateWordlistClientThread;
class WOverwriteWordlistClientThread;
class WGetWordlistEntriesClientThread;
class WGetAllWordlistEntriesClientThread;
class WGetWordlistEntryClientThread;
class WInsertWordlistEntryClientThread;
class WUpdateWordlistEntryClientThread;
class WRemoveWordlistEntryClientThread;

// Issues wordlist requests from the thread that owns it (the GUI thread) and
// runs each on a worker thread of its own against the application's wordlist
// store. Per operation at most one request runs; the others wait in a queue,
// where a newer request with the same user data replaces an older one. A
// result arrives by the operation's completion signal, on the owner's thread,
// unless a newer request with the same user data superseded it.
class WWordlistStoreClient : public QObject
{
    Q_OBJECT
public:
    struct EnumerateWordlistsRequest
    {
        WSymboliserCredentials credentials;
    };
    struct GetWordlistInfoRequest
    {
        WSymboliserCredentials credentials;
        QUuid wordlist;
    };
    struct RenameWordlistRequest
    {
        WSymboliserCredentials credentials;
        QUuid wordlist;
        QString newName;
    };
    struct DestroyWordlistRequest
    {
        WSymboliserCredentials credentials;
        QUuid wordlist;
    };
    struct CreateWordlistRequest
    {
        WSymboliserCredentials credentials;
        QString name;
        WWordlistInfo::Context context;
        QList<WWordlistEntry> entries;
    };
    struct OverwriteWordlistRequest
    {
        WSymboliserCredentials credentials;
        QUuid wordlist;
        QList<WWordlistEntry> entries;
    };
    struct GetWordlistEntriesRequest
    {
        WSymboliserCredentials credentials;
        QUuid wordlist;
        QString word;
        bool includeCustomGraphics;
    };
    struct GetAllWordlistEntriesRequest
    {
        WSymboliserCredentials credentials;
        QUuid wordlist;
        bool includeCustomGraphics;
    };
    struct GetWordlistEntryRequest
    {
        WSymboliserCredentials credentials;
        QUuid wordlist;
        QUuid entryId;
        bool includeCustomGraphics;
    };
    struct InsertWordlistEntryRequest
    {
        WSymboliserCredentials credentials;
        QUuid wordlist;
        WWordlistEntry entry;
    };
    struct UpdateWordlistEntryRequest
    {
        WSymboliserCredentials credentials;
        QUuid wordlist;
        WWordlistEntry entry;
    };
    struct RemoveWordlistEntryRequest
    {
        WSymboliserCredentials credentials;
        QUuid wordlist;
        QUuid entryId;
    };

    explicit WWordlistStoreClient(QObject* parent = nullptr);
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

protected slots:
    void enumerateWordlistsThreadFinished();
    void getWordlistInfoThreadFinished();
    void renameWordlistThreadFinished();
    void destroyWordlistThreadFinished();
    void createWordlistThreadFinished();
    void overwriteWordlistThreadFinished();
    void getWordlistEntriesThreadFinished();
    void getAllWordlistEntriesThreadFinished();
    void getWordlistEntryThreadFinished();
    void insertWordlistEntryThreadFinished();
    void updateWordlistEntryThreadFinished();
    void removeWordlistEntryThreadFinished();

private:
    bool fireEnumerateWordlistsRequest(int userData, const EnumerateWordlistsRequest& request);
    bool fireGetWordlistInfoRequest(int userData, const GetWordlistInfoRequest& request);
    bool fireRenameWordlistRequest(int userData, const RenameWordlistRequest& request);
    bool fireDestroyWordlistRequest(int userData, const DestroyWordlistRequest& request);
    bool fireCreateWordlistRequest(int userData, const CreateWordlistRequest& request);
    bool fireOverwriteWordlistRequest(int userData, const OverwriteWordlistRequest& request);
    bool fireGetWordlistEntriesRequest(int userData, const GetWordlistEntriesRequest& request);
    bool fireGetAllWordlistEntriesRequest(int userData, const GetAllWordlistEntriesRequest& request);
    bool fireGetWordlistEntryRequest(int userData, const GetWordlistEntryRequest& request);
    bool fireInsertWordlistEntryRequest(int userData, const InsertWordlistEntryRequest& request);
    bool fireUpdateWordlistEntryRequest(int userData, const UpdateWordlistEntryRequest& request);
    bool fireRemoveWordlistEntryRequest(int userData, const RemoveWordlistEntryRequest& request);

    QList<QPair<int, EnumerateWordlistsRequest>> m_enumerateWordlistsQueue;
    QList<QPair<int, GetWordlistInfoRequest>> m_getWordlistInfoQueue;
    QList<QPair<int, RenameWordlistRequest>> m_renameWordlistQueue;
    QList<QPair<int, DestroyWordlistRequest>> m_destroyWordlistQueue;
    QList<QPair<int, CreateWordlistRequest>> m_createWordlistQueue;
    QList<QPair<int, OverwriteWordlistRequest>> m_overwriteWordlistQueue;
    QList<QPair<int, GetWordlistEntriesRequest>> m_getWordlistEntriesQueue;
    QList<QPair<int, GetAllWordlistEntriesRequest>> m_getAllWordlistEntriesQueue;
    QList<QPair<int, GetWordlistEntryRequest>> m_getWordlistEntryQueue;
    QList<QPair<int, InsertWordlistEntryRequest>> m_insertWordlistEntryQueue;
    QList<QPair<int, UpdateWordlistEntryRequest>> m_updateWordlistEntryQueue;
    QList<QPair<int, RemoveWordlistEntryRequest>> m_removeWordlistEntryQueue;
    QPointer<WEnumerateWordlistsClientThread> m_enumerateWordlistsThread;
    QPointer<WGetWordlistInfoClientThread> m_getWordlistInfoThread;
    QPointer<WRenameWordlistClientThread> m_renameWordlistThread;
    QPointer<WDestroyWordlistClientThread> m_destroyWordlistThread;
    QPointer<WCreateWordlistClientThread> m_createWordlistThread;
    QPointer<WOverwriteWordlistClientThread> m_overwriteWordlistThread;
    QPointer<WGetWordlistEntriesClientThread> m_getWordlistEntriesThread;
    QPointer<WGetAllWordlistEntriesClientThread> m_getAllWordlistEntriesThread;
    QPointer<WGetWordlistEntryClientThread> m_getWordlistEntryThread;
    QPointer<WInsertWordlistEntryClientThread> m_insertWordlistEntryThread;
    QPointer<WUpdateWordlistEntryClientThread> m_updateWordlistEntryThread;
    QPointer<WRemoveWordlistEntryClientThread> m_removeWordlistEntryThread;
};
