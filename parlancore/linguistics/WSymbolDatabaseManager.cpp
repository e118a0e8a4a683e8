/*
 * Keeps one shared database per language in m_databases and fills it on first request. On a miss,
 * masterDatabase takes the language's load mutex, looks again and calls loadMasterDatabase, which
 * builds a database apart and enters it only when it is complete. m_lock guards the map and is not
 * held while a file is read, so requests for loaded languages go on meanwhile. The load mutex is
 * taken before m_lock, never after it; m_settingsMutex guards the folder and the last error.
 */
#include "WSymbolDatabaseManager.h"

#include "WAbstractSymboliser.h"
#include "WDirectoryProvider.h"
#include "WFixedExpressions.h"
#include "parlancore.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A static local is created once even when several threads arrive together, so requests for
// DISABLED share this one object and never reach the map.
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

// A folder set by setDatabaseFolder wins. Otherwise the provider's path and the file name are
// joined as they stand, so that path has to end with a separator. An empty result means that no
// folder is known.
QString WSymbolDatabaseManager::databasePath(WCml::Language language) const
{
    const QString fileName = WCml::languageString(language) + QStringLiteral(".sdb");
    const QString folder = databaseFolder();
    if (!folder.isEmpty())
        return QDir(folder).filePath(fileName);
    if (!parlancore::pcl || !parlancore::pcl->directoryProvider())
        return QString();
    return parlancore::pcl->directoryProvider()->path(WDir::ProgramSDB) + fileName;
}

void WSymbolDatabaseManager::setDatabaseFolder(const QString& folder)
{
    QMutexLocker locker(&m_settingsMutex);
    m_folder = folder;
}

QString WSymbolDatabaseManager::databaseFolder() const
{
    QMutexLocker locker(&m_settingsMutex);
    return m_folder;
}

QString WSymbolDatabaseManager::lastError() const
{
    QMutexLocker locker(&m_settingsMutex);
    return m_lastError;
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
    // Looked at again under the load mutex: a thread that waited while another loaded the language
    // finds it here and does not read the file a second time.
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

// Both callers hold the language's load mutex. A failure leaves the map as it was, so a failed
// reload keeps the earlier database in use.
bool WSymbolDatabaseManager::loadMasterDatabase(WCml::Language language)
{
    const QString path = databasePath(language);
    auto fail = [this](const QString& error) {
        qWarning("%s", qPrintable(error));
        QMutexLocker locker(&m_settingsMutex);
        m_lastError = error;
        return false;
    };
    if (path.isEmpty())
        return fail(tr("No symbol database folder is known for %1.").arg(WCml::languageString(language)));
    if (!QFileInfo::exists(path))
        return fail(tr("No symbol database for %1 at %2.").arg(WCml::languageString(language), path));
    QSharedPointer<WSymbolDatabase> database(new WSymbolDatabase);
    if (!database->load(path, WSymbolDatabase::SDB))
        return fail(tr("The symbol database for %1 could not be read: %2")
                        .arg(WCml::languageString(language), database->lastError()));
    // The fixed expressions beside it ("English_UK.expressions"); a
    // database without them is used as it is.
    {
        QString expressionsPath = path;
        // databasePath can be overridden; a path with another ending keeps it and gets the new one
        // added.
        if (expressionsPath.endsWith(QLatin1String(".sdb")))
            expressionsPath.chop(4);
        expressionsPath += QStringLiteral(".expressions");
        auto expressions = QSharedPointer<WFixedExpressions>::create();
        QString error;
        if (WFixedExpressions::load(expressionsPath, expressions.data(), &error) && !expressions->isEmpty())
            database->setExpressions(expressions);
    }
    {
        QMutexLocker errorLocker(&m_settingsMutex);
        m_lastError.clear();
    }
    QWriteLocker locker(m_lock);
    m_databases.insert(language, database);
    return true;
}

// A new language gets a null entry that is filled through the reference, so m_mutex must stay held
// until the return. The mutexes live on the heap until the destructor, so the pointer stays good
// when the hash grows.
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

// Also lists languages whose file could not be read, since masterDatabase enters an empty database
// for them.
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
        // Runs before the write lock is taken, because each call takes it for itself and m_lock is
        // not recursive.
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
        // The call stands before the flag, as && would otherwise skip the remaining languages
        // after the first failure.
        for (int l = 1; l <= 20; ++l)
            all = reloadDatabase(WCml::Language(l)) && all;
        return all;
    }
    // A language not loaded yet has nothing to refresh. The empty database entered after a failed
    // load counts as loaded, so a reload can pick up a file that has appeared since.
    if (!databaseLoaded(language))
        return true;
    QMutexLocker loadLocker(getLoadMutex(language));
    return loadMasterDatabase(language);
}

// The meta-object code of this class, compiled with it.
#include "moc_WSymbolDatabaseManager.cpp"
