#include "WSymbolDatabaseManager.h"

#include "WAbstractSymboliser.h"
#include "WDirectoryProvider.h"
#include "parlancore.h"

#include <QFileInfo>

namespace {

QSharedPointer<const WSymbolDatabase> disabledDatabase()
{
    static const QSharedPointer<const WSymbolDatabase> empty(new WSymbolDatabase);
    return empty;
}

} // namespace

WSymbolDatabaseManager::WSymbolDatabaseManager(QObject* parent)
    : QObject(parent), m_lock(new QReadWriteLock)
{
}

WSymbolDatabaseManager::~WSymbolDatabaseManager()
{
    qDeleteAll(m_loadMutexes);
    delete m_lock;
}

QString WSymbolDatabaseManager::databasePath(WCml::Language language) const
{
    if (!parlancore::pcl || !parlancore::pcl->directoryProvider())
        return QString();
    return parlancore::pcl->directoryProvider()->path(WDir::ProgramSDB) + WCml::languageString(language)
        + QStringLiteral(".sdb");
}

QSharedPointer<const WSymbolDatabase> WSymbolDatabaseManager::masterDatabase(WCml::Language language)
{
    if (language == WCml::DISABLED)
        return disabledDatabase();
    if (language == WCml::English_GENERIC)
        language = WAbstractSymboliser::englishLanguageForLocale(WAbstractSymboliser::getLocaleFromWindows());

    {
        QReadLocker locker(m_lock);
        const auto it = m_databases.constFind(language);
        if (it != m_databases.constEnd())
            return it.value();
    }

    QMutex* loadMutex = getLoadMutex(language);
    QMutexLocker loadLocker(loadMutex);
    if (!databaseLoaded(language) && !loadMasterDatabase(language)) {
        // A missing or unreadable file leaves an empty database, so the file
        // is looked for only once. Entered under the write lock: other
        // threads may be entering or removing other languages.
        QWriteLocker locker(m_lock);
        if (!m_databases.contains(language))
            m_databases.insert(language, QSharedPointer<const WSymbolDatabase>(new WSymbolDatabase));
    }
    QReadLocker locker(m_lock);
    const auto it = m_databases.constFind(language);
    if (it != m_databases.constEnd())
        return it.value();
    // Unloaded by another thread between the two looks: answer empty.
    return QSharedPointer<const WSymbolDatabase>(new WSymbolDatabase);
}

bool WSymbolDatabaseManager::loadMasterDatabase(WCml::Language language)
{
    const QString path = databasePath(language);
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        qWarning("No symbol database for %s at %s", qPrintable(WCml::languageString(language)), qPrintable(path));
        return false;
    }
    QSharedPointer<WSymbolDatabase> database(new WSymbolDatabase);
    if (!database->load(path, WSymbolDatabase::SDB)) {
        qWarning("%s", qPrintable(database->lastError()));
        return false;
    }
    QWriteLocker locker(m_lock);
    m_databases.insert(language, database);
    return true;
}

QMutex* WSymbolDatabaseManager::getLoadMutex(WCml::Language language)
{
    QMutexLocker locker(&m_mutex);
    QMutex*& mutex = m_loadMutexes[language];
    if (!mutex)
        mutex = new QMutex;
    return mutex;
}

bool WSymbolDatabaseManager::databaseLoaded(WCml::Language language) const
{
    QReadLocker locker(m_lock);
    return m_databases.contains(language);
}

QList<WCml::Language> WSymbolDatabaseManager::loadedDatabases() const
{
    QReadLocker locker(m_lock);
    return m_databases.keys();
}

bool WSymbolDatabaseManager::unloadDatabase(WCml::Language language)
{
    if (language == WCml::UNKNOWN)
        return false;
    if (language == WCml::ALL) {
        for (int l = 1; l <= 20; ++l)
            unloadDatabase(WCml::Language(l));
        return true;
    }
    QWriteLocker locker(m_lock);
    m_databases.remove(language);
    return true;
}

bool WSymbolDatabaseManager::reloadDatabase(WCml::Language language)
{
    if (language == WCml::UNKNOWN)
        return false;
    if (language == WCml::ALL) {
        bool all = true;
        for (int l = 1; l <= 20; ++l)
            all = reloadDatabase(WCml::Language(l)) && all;
        return all;
    }
    if (!databaseLoaded(language))
        return true;
    QMutexLocker loadLocker(getLoadMutex(language));
    return loadMasterDatabase(language);
}
