#include "WSqlDatabaseManager.h"

#include "WSqlConnectionSettings.h"
#include "WSqlKeepaliveThread.h"
#include "WSqlTableModel.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QReadWriteLock>
#include <QSqlDatabase>
#include <QSqlError>

namespace {

void disconnectAtExit()
{
    WSqlDatabaseManager::mgr().db_disconnect();
}

} // namespace

WSqlDatabaseManager& WSqlDatabaseManager::mgr()
{
    // Made once, also when the first calls come from several threads. It is
    // never deleted: it disconnects while the application object goes, when
    // the toolkit's SQL registry still exists (at process exit it is gone).
    static WSqlDatabaseManager* instance = [] {
        auto* manager = new WSqlDatabaseManager(nullptr);
        qAddPostRoutine(disconnectAtExit);
        return manager;
    }();
    return *instance;
}

WSqlDatabaseManager::WSqlDatabaseManager(QObject* parent)
    : QObject(parent), m_lock(std::make_unique<QReadWriteLock>()), m_connectionMutex(std::make_unique<QMutex>())
{
}

WSqlDatabaseManager::~WSqlDatabaseManager()
{
    db_disconnect();
}

void WSqlDatabaseManager::stopKeepalive()
{
    // Never under the connection mutex: the thread may be waiting for it.
    if (!m_keepalive)
        return;
    m_keepalive->pleaseQuit();
    m_keepalive->wait();
    delete m_keepalive;
    m_keepalive = nullptr;
}

bool WSqlDatabaseManager::db_connect(const QString& host, const QString& user, const QString& password,
                                     const QString& databaseName)
{
    stopKeepalive();
    bool opened = false;
    QSqlDatabase handle;
    {
        QWriteLocker tables(m_lock.get());
        QMutexLocker serial(m_connectionMutex.get());
        // The cached models let go of the old connection before it goes.
        for (WSqlTableModel* model : std::as_const(m_tables))
            model->setDatabase(QSqlDatabase());
        if (m_db) {
            m_db->close();
            m_db.reset();
        }
        const QString name = QLatin1String(QSqlDatabase::defaultConnection);
        if (QSqlDatabase::contains(name))
            QSqlDatabase::removeDatabase(name);
        m_db = std::make_unique<QSqlDatabase>(QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name));
        WSqlConnectionSettings::configure(*m_db, host, user, password, databaseName);
        opened = m_db->open();
        handle = *m_db;
        // The cached models work on the new connection. They hold its handle
        // rather than look the default connection up by name, which the
        // toolkit allows only on the thread that made it.
        for (WSqlTableModel* model : std::as_const(m_tables))
            model->setDatabase(handle);
    }
    if (opened) {
        m_keepalive = new WSqlKeepaliveThread(m_connectionMutex.get(), handle, this);
        m_keepalive->start(QThread::InheritPriority);
    }
    return opened;
}

void WSqlDatabaseManager::db_disconnect()
{
    stopKeepalive();
    QWriteLocker tables(m_lock.get());
    // The models hold copies of the connection: they go first, so that
    // nothing uses it once it is unregistered.
    qDeleteAll(m_tables);
    m_tables.clear();
    QMutexLocker serial(m_connectionMutex.get());
    if (m_db) {
        const QString name = m_db->connectionName();
        const bool open = m_db->isOpen();
        if (open)
            m_db->close();
        m_db.reset();
        if (open)
            QSqlDatabase::removeDatabase(name);
    }
}

bool WSqlDatabaseManager::connected() const
{
    QMutexLocker serial(m_connectionMutex.get());
    return m_db && m_db->isOpen();
}

WSqlTableModel* WSqlDatabaseManager::table(const QString& tableName)
{
    QReadLocker tables(m_lock.get());
    return m_tables.value(tableName, nullptr);
}

WSqlTableModel* WSqlDatabaseManager::loadTable(const QString& tableName)
{
    QSqlDatabase handle;
    WSqlTableModel* model = nullptr;
    {
        QReadLocker tables(m_lock.get());
        if (!m_db)
            return nullptr;
        handle = *m_db;
        model = m_tables.value(tableName, nullptr);
    }
    bool made = false;
    if (!model) {
        model = new WSqlTableModel(m_connectionMutex.get(), nullptr, handle);
        made = true;
    }
    model->setTable(tableName);
    ping();
    model->select();
    if (made) {
        QWriteLocker tables(m_lock.get());
        // Another thread may have loaded the same table meanwhile: keep one.
        if (WSqlTableModel* other = m_tables.value(tableName, nullptr)) {
            delete model;
            return other;
        }
        m_tables.insert(tableName, model);
    }
    return model;
}

void WSqlDatabaseManager::ping()
{
    QReadLocker tables(m_lock.get());
    if (!m_db)
        return;
    QMutexLocker serial(m_connectionMutex.get());
    // An empty table list means the server has dropped the connection. A
    // connection that never opened is not asked: the driver has no session
    // to ask with.
    if (!m_db->isOpen()) {
        m_db->open();
    } else if (m_db->tables().isEmpty()) {
        m_db->close();
        m_db->open();
    }
}

QString WSqlDatabaseManager::lastError() const
{
    QReadLocker tables(m_lock.get());
    if (!m_db)
        return QString();
    QMutexLocker serial(m_connectionMutex.get());
    return m_db->lastError().text();
}

QString WSqlDatabaseManager::user() const
{
    QReadLocker tables(m_lock.get());
    return m_db ? m_db->userName() : QString();
}

QString WSqlDatabaseManager::host() const
{
    QReadLocker tables(m_lock.get());
    return m_db ? m_db->hostName() : QString();
}

// The meta-object code of this class, compiled with it.
#include "moc_WSqlDatabaseManager.cpp"
