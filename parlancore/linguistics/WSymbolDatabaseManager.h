#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QReadWriteLock>
#include <QSharedPointer>

#include "WCml.h"
#include "WSymbolDatabase.h"

// Loads each language's master symbol database the first time it is asked
// for, keeps it, and reloads or drops it on request. Any thread may call it.
//
// Databases are handed out as shared pointers: a caller that is still
// looking something up keeps its database alive when another thread reloads
// or unloads the language, instead of reading a destroyed object.
class WSymbolDatabaseManager : public QObject
{
    Q_OBJECT
public:
    explicit WSymbolDatabaseManager(QObject* parent = nullptr);
    ~WSymbolDatabaseManager() override;

    // The language's database, loaded on first use from the symbol-database
    // folder; an empty database when its file is missing or unreadable.
    // Never null.
    QSharedPointer<const WSymbolDatabase> masterDatabase(WCml::Language language);
    bool reloadDatabase(WCml::Language language);
    bool unloadDatabase(WCml::Language language);
    QList<WCml::Language> loadedDatabases() const;

    // The file a language's master database is read from: the symbol-database
    // folder followed by the language's name and ".sdb".
    virtual QString databasePath(WCml::Language language) const;

    // Reads the databases from this folder instead of the directory
    // provider's symbol-database folder (tools and tests that run without
    // the application object). An empty folder restores the default.
    void setDatabaseFolder(const QString& folder);
    QString databaseFolder() const;

    // Why the most recent load or reload failed; empty once a load or reload
    // has succeeded since (or when none has been tried).
    QString lastError() const;

protected:
    bool loadMasterDatabase(WCml::Language language);
    QMutex* getLoadMutex(WCml::Language language);
    bool databaseLoaded(WCml::Language language) const;

private:
    QMap<WCml::Language, QSharedPointer<const WSymbolDatabase>> m_databases;
    QReadWriteLock* m_lock;
    QHash<WCml::Language, QMutex*> m_loadMutexes;
    QMutex m_mutex;
    mutable QMutex m_settingsMutex;
    QString m_folder;
    QString m_lastError;
};
