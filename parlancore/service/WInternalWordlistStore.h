#pragma once
#include "WAbstractWordlistStore.h"
#include <QHash>
#include <QObject>
#include <QReadWriteLock>
#include <QUuid>
#include <functional>

class WDiskBasedWordlistStore;
class WSQLWordlistStore;

// The wordlist store of programs that symbolise in their own process (the
// bridge program among them): it remembers which backing store holds each
// wordlist and forwards every call there. The disk-based store holds every
// wordlist; the SQL store is there for its kind but holds none. New
// wordlists go to the default store (kind 0, the disk store).
//
// A wordlist id it does not know makes it enumerate again once, so
// wordlists made or removed by another program are found (or reported
// gone). Its map is guarded for concurrent calls.
class WInternalWordlistStore : public QObject, public WAbstractWordlistStore
{
    Q_OBJECT
public:
    enum WordlistType { DiskStore = 0, SqlStore = 1 };

    explicit WInternalWordlistStore(int defaultType = 0, QObject* parent = nullptr);
    ~WInternalWordlistStore() override;

    int kind() const { return defaultType(); }
    void setDefaultType(int type);
    int defaultType() const;
    // The disk store behind this one (its folders can be set for tests).
    WDiskBasedWordlistStore* diskStore() const { return m_disk; }
    // Always false, error untouched: no SQL wordlist store exists.
    bool openSQLStore(const QString& connection, const QString& table, QString& error);

    bool initialize() override;
    void uninitialize() override;
    bool enumerateWordlists(const WSymboliserCredentials& credentials, WWordlistInfoList& wordlists,
                            QString& error) override;
    bool getWordlist(const WSymboliserCredentials& credentials, const QUuid& wordlist, WAbstractWordlist*& result,
                     QString& error) override;
    bool getWordlistInfo(const WSymboliserCredentials& credentials, const QUuid& wordlist, WWordlistInfo& info,
                         QString& error) override;
    bool renameWordlist(const WSymboliserCredentials& credentials, const QUuid& wordlist, const QString& newName,
                        QString& error) override;
    bool destroyWordlist(const WSymboliserCredentials& credentials, const QUuid& wordlist, QString& error) override;
    bool createWordlist(const WSymboliserCredentials& credentials, const QString& name,
                        WWordlistInfo::Context context, const QList<WWordlistEntry>& entries, QUuid& newWordlist,
                        QString& error) override;
    bool overwriteWordlist(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                           const QList<WWordlistEntry>& entries, QString& error) override;
    bool getWordlistEntries(const WSymboliserCredentials& credentials, const QUuid& wordlist, const QString& word,
                            bool includeCustomGraphics, QList<WWordlistEntry>& entries, QString& error) override;
    bool getAllWordlistEntries(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                               bool includeCustomGraphics, QList<WWordlistEntry>& entries, QString& error) override;
    bool getWordlistEntry(const WSymboliserCredentials& credentials, const QUuid& wordlist, const QUuid& entryId,
                          bool includeCustomGraphics, WWordlistEntry& entry, QString& error) override;
    bool insertWordlistEntry(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                             const WWordlistEntry& entry, QString& error) override;
    bool updateWordlistEntry(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                             const WWordlistEntry& entry, QString& error) override;
    bool removeWordlistEntry(const WSymboliserCredentials& credentials, const QUuid& wordlist, const QUuid& entryId,
                             QString& error) override;

    // Enumerations run so far (explicit ones and those a miss caused).
    int enumerations() const;

protected:
    WAbstractWordlistStore* storeFor(const QUuid& id) const;
    WAbstractWordlistStore* defaultStore() const;

private:
    bool refresh(QString& error);
    bool route(const QUuid& id, const std::function<bool(WAbstractWordlistStore&)>& call, QString& error);

    WDiskBasedWordlistStore* m_disk;
    WSQLWordlistStore* m_sql;
    mutable QReadWriteLock m_lock;
    QHash<QUuid, int> m_sources;
    // Ids a fresh enumeration did not find, and when: asked again soon
    // after, they fail without another enumeration.
    QHash<QUuid, qint64> m_missing;
    int m_defaultType;
    int m_enumerations = 0;
};
