#pragma once
#include <QHash>
#include <QObject>
#include <QString>

#include <memory>

class QMutex;
class QReadWriteLock;
class QSqlDatabase;
class WSqlKeepaliveThread;
class WSqlTableModel;

// The one MySQL connection of a process for the SQL symbol tables: the SQL
// symboliser and the symbol-database generator reach their tables only
// through it. It caches one table model per table name, runs every
// statement on the connection under one mutex (shared with the models and
// the keep-alive thread) and keeps an idle connection open. It never
// connects by itself and stores no connection parameters: whoever owns the
// process calls db_connect first.
class WSqlDatabaseManager : public QObject
{
    Q_OBJECT
public:
    static WSqlDatabaseManager& mgr();

    // host is a host name, host:port or the server's socket path.
    bool db_connect(const QString& host, const QString& user, const QString& password,
                    const QString& databaseName);
    // Closes the connection and deletes every cached table model.
    void db_disconnect();
    bool connected() const;

    // The cached model of the table (exact name), or null; never loads.
    WSqlTableModel* table(const QString& tableName);
    // Reads the table (again) into its cached model, made on first use; null
    // only without a connection handle. A table that cannot be read is
    // cached all the same, empty, with its lastError set.
    WSqlTableModel* loadTable(const QString& tableName);

    QString lastError() const;
    QString user() const;
    QString host() const;

public slots:
    // Reopens the connection when the server has dropped it.
    void ping();

private:
    explicit WSqlDatabaseManager(QObject* parent);
    ~WSqlDatabaseManager() override;
    void stopKeepalive();

    std::unique_ptr<QReadWriteLock> m_lock;
    std::unique_ptr<QMutex> m_connectionMutex;
    std::unique_ptr<QSqlDatabase> m_db;
    QHash<QString, WSqlTableModel*> m_tables;
    WSqlKeepaliveThread* m_keepalive = nullptr;
};
