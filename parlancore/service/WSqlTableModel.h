#pragma once
#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QReadWriteLock>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>

#include <memory>

class QMutex;

// One SQL table held whole in memory, with an index of every column's
// values, so that an exact look-up never reaches the server: the symbol
// tables are read by many request threads at once and only through match.
// Edits are kept and written back in one batch by submitAll (DELETE, UPDATE,
// INSERT with bound values). Every table it serves has an integer key column
// (its primary key, else its first column) whose values the server assigns.
//
// All state is guarded by the model's own read-write lock; every statement
// runs under the connection mutex, which the model may share with the other
// users of the connection (lock order: model lock, then connection mutex).
// Change announcements are made with the model's lock released, so views
// connected directly may call back into the model.
class WSqlTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // With no mutex the model makes its own; a given one is shared. An empty
    // database handle stands for the default connection.
    explicit WSqlTableModel(QMutex* connectionMutex = nullptr, QObject* parent = nullptr,
                            QSqlDatabase database = QSqlDatabase());
    ~WSqlTableModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Exact matches (also fixed-string and regular-expression flags, which
    // are answered as exact ones) are case-insensitive look-ups in the
    // column's index; contains, starts-with, ends-with, wildcard and
    // case-sensitive matching scan the model as any item model does.
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits = 1,
                          Qt::MatchFlags flags = Qt::MatchFlags(Qt::MatchStartsWith | Qt::MatchWrap)) const override;

    int fieldIndex(const QString& columnName) const;
    QString lastError() const;
    void setTable(const QString& tableName);
    QString table() const;
    QSqlDatabase database() const;
    // Points the model at another connection (the SQL database manager does
    // so when it reconnects: a connection handle is looked up by name only
    // on the thread that made it, and requests come from many threads).
    void setDatabase(const QSqlDatabase& database);

    // True for a name the model will put into a statement: letters, digits,
    // "_" and "$", at most 64 characters.
    static bool isValidIdentifier(const QString& name);

public slots:
    // Writes every pending edit; false with lastError at the first statement
    // that fails (that edit is dropped, those after it stay pending).
    virtual bool submitAll();
    // Reads the whole table again; pending edits are lost.
    virtual bool select();

private:
    using Row = QList<QVariant>; // an invalid value is a NULL cell

    QSqlDatabase connection() const;
    static QString cellText(const QVariant& value);
    qint64 keyOfRow(const Row& row) const;
    void indexRow(const Row& row, qint64 key);
    void unindexRow(const Row& row, qint64 key);
    static void shiftRows(QList<int>& rows, int from, int by);
    void shiftRowIndexes(int from, int by);
    void setError(const QString& error);
    QModelIndexList indexMatch(const QModelIndex& start, const QVariant& value, int hits,
                               Qt::MatchFlags flags) const;

    mutable QReadWriteLock m_lock;
    QMutex* m_mutex;
    std::unique_ptr<QMutex> m_ownMutex;
    QSqlDatabase m_database;
    QString m_table;
    QStringList m_columns;
    QString m_keyField;
    int m_keyColumn = 0;
    QList<Row> m_rows;
    QHash<qint64, int> m_rowOfKey;
    QList<QMultiHash<QString, qint64>> m_valueIndexes;
    QList<int> m_insertedRows;
    QList<int> m_changedRows;
    QList<qint64> m_removedKeys;
    QString m_lastError;
};
