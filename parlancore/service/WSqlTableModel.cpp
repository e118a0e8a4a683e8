/*
 * Serves one SQL table from memory. select reads the rows once and builds two kinds of hash: each
 * column's lower-cased cell text to row keys, and m_rowOfKey from a key to its present row. A
 * search goes text, key, row, so moving rows changes m_rowOfKey but leaves the text indexes alone.
 * setData, insertRows and removeRows edit the memory copy and note what is pending, which
 * submitAll later turns into statements. setTable has to come before select, and select before
 * look-ups or edits.
 */
#include "WSqlTableModel.h"

#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cstring>

// A mutex passed in is not owned and has to outlive the model. Without one the model makes its
// own, so that later code can lock m_mutex without testing for null.
WSqlTableModel::WSqlTableModel(QMutex* connectionMutex, QObject* parent, QSqlDatabase database)
    : QAbstractTableModel(parent), m_mutex(connectionMutex), m_database(database)
{
    if (!m_mutex) {
        m_ownMutex = std::make_unique<QMutex>();
        m_mutex = m_ownMutex.get();
    }
}

WSqlTableModel::~WSqlTableModel() = default;

// A table name cannot be sent as a bound value, so select and submitAll test it here before it
// enters the statement text. An empty name fails, since at least one character is required.
bool WSqlTableModel::isValidIdentifier(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_$]{1,64}$"));
    return pattern.match(name).hasMatch();
}

// A valid handle set on the model wins over the default connection. The result may be invalid or
// closed, which the caller has to test. It takes m_lock for reading, so it must not be called with
// the lock held for writing; submitAll, which holds it, does the same look-up inline.
QSqlDatabase WSqlTableModel::connection() const
{
    QReadLocker lock(&m_lock);
    if (m_database.isValid())
        return m_database;
    // The false argument keeps the look-up from opening a closed connection.
    return QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
}

// Gives the text under which a cell is both indexed and searched, so a value sent as bytes and the
// same value sent as a string meet under one entry. The bytes "ab" followed by two zero bytes give
// "ab".
QString WSqlTableModel::cellText(const QVariant& value)
{
    if (value.typeId() == QMetaType::QByteArray) {
        // Text columns the server sends as bytes: UTF-8 up to a zero byte.
        const QByteArray bytes = value.toByteArray();
        return QString::fromUtf8(bytes.constData(), qsizetype(strnlen(bytes.constData(), size_t(bytes.size()))));
    }
    return value.toString();
}

// The key as a 64-bit integer, or 0 when there is no key cell or it is NULL, as in a new row the
// server has not numbered yet. The caller holds m_lock.
qint64 WSqlTableModel::keyOfRow(const Row& row) const
{
    if (m_keyColumn < 0 || m_keyColumn >= row.size())
        return 0;
    return row.at(m_keyColumn).toLongLong();
}

// Enters the row's cells in the column indexes; the caller holds m_lock for writing. A row with
// key 7 and "Cat" in column 1 adds "cat" with 7 to the index of column 1. NULL cells are left out,
// so a search for empty text does not find them.
void WSqlTableModel::indexRow(const Row& row, qint64 key)
{
    for (int column = 0; column < row.size() && column < m_valueIndexes.size(); ++column) {
        if (row.at(column).isValid())
            m_valueIndexes[column].insert(cellText(row.at(column)).toLower(), key);
    }
}

// The reverse of indexRow, to be called while the row still holds the values that were indexed.
// Text and key are removed as a pair, so other rows with the same text stay findable.
void WSqlTableModel::unindexRow(const Row& row, qint64 key)
{
    for (int column = 0; column < row.size() && column < m_valueIndexes.size(); ++column) {
        if (row.at(column).isValid())
            m_valueIndexes[column].remove(cellText(row.at(column)).toLower(), key);
    }
}

// Adds "by" to the row numbers at or after "from": rows 2 and 5 with from 3 and by 2 become 2 and
// 7.
void WSqlTableModel::shiftRows(QList<int>& rows, int from, int by)
{
    for (int& row : rows) {
        if (row >= from)
            row += by;
    }
}

// Keeps stored row numbers in step when rows are put in or taken out. m_valueIndexes and
// m_removedKeys hold keys, not row numbers, and need no change. The whole key map is walked, so
// the cost grows with the table, not with the number of rows moved.
void WSqlTableModel::shiftRowIndexes(int from, int by)
{
    for (auto it = m_rowOfKey.begin(); it != m_rowOfKey.end(); ++it) {
        if (it.value() >= from)
            it.value() += by;
    }
    shiftRows(m_changedRows, from, by);
    shiftRows(m_insertedRows, from, by);
}

// Takes the write lock itself, so it must not be called by code that already holds m_lock.
void WSqlTableModel::setError(const QString& error)
{
    QWriteLocker lock(&m_lock);
    m_lastError = error;
}

int WSqlTableModel::rowCount(const QModelIndex&) const
{
    QReadLocker lock(&m_lock);
    return int(m_rows.size());
}

int WSqlTableModel::columnCount(const QModelIndex&) const
{
    QReadLocker lock(&m_lock);
    return int(m_columns.size());
}

QVariant WSqlTableModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    QReadLocker lock(&m_lock);
    if (index.row() < 0 || index.row() >= m_rows.size() || index.column() < 0)
        return QVariant();
    const Row& row = m_rows.at(index.row());
    if (index.column() >= row.size())
        return QVariant();
    const QVariant& value = row.at(index.column());
    // Bytes are handed out as text, so that views and the scanning searches of the base class
    // compare the same text the indexes use.
    if (value.typeId() == QMetaType::QByteArray)
        return cellText(value);
    return value;
}

QVariant WSqlTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section;
    QReadLocker lock(&m_lock);
    if (section < 0 || section >= m_columns.size())
        return QVariant();
    return m_columns.at(section);
}

// The key column is not editable because its values come from the server; setData refuses it as
// well.
Qt::ItemFlags WSqlTableModel::flags(const QModelIndex& index) const
{
    QReadLocker lock(&m_lock);
    if (index.column() == m_keyColumn)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

// Replaces one cell, moves the row's key from the old text to the new one in that column's index,
// and notes the row for an UPDATE. The key cell, other roles and cells out of range are refused.
bool WSqlTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return false;
    {
        QWriteLocker lock(&m_lock);
        if (index.column() == m_keyColumn || index.column() < 0 || index.column() >= m_columns.size()
            || index.row() < 0 || index.row() >= m_rows.size())
            return false;
        Row& row = m_rows[index.row()];
        const int column = index.column();
        const qint64 key = keyOfRow(row);
        // A row waiting for its INSERT has no key yet, so it is neither indexed nor noted for an
        // UPDATE. The INSERT will take its cells as they then stand.
        const bool waitsForInsert = m_insertedRows.contains(index.row());
        if (!waitsForInsert && row.at(column).isValid())
            m_valueIndexes[column].remove(cellText(row.at(column)).toLower(), key);
        // A null value is stored as an invalid one, so that a NULL cell has a single form that the
        // indexes and statements test with isValid.
        if (value.isValid() && !value.isNull()) {
            row[column] = value;
            if (!waitsForInsert)
                m_valueIndexes[column].insert(cellText(value).toLower(), key);
        } else {
            row[column] = QVariant();
        }
        // One entry per row is enough, since the UPDATE writes the whole row: two edited cells of
        // row 4 give one statement.
        if (!waitsForInsert && !m_changedRows.contains(index.row()))
            m_changedRows.append(index.row());
    }
    emit dataChanged(index, index);
    return true;
}

// Adds empty rows that wait for an INSERT. The row may equal the present row count, which appends;
// a count below 1 is refused.
bool WSqlTableModel::insertRows(int row, int count, const QModelIndex& parent)
{
    int rows = 0;
    {
        QWriteLocker lock(&m_lock);
        m_lastError = QStringLiteral("invalid rows");
        rows = int(m_rows.size());
        if (row < 0 || row > rows || count < 1)
            return false;
        m_lastError.clear();
    }
    beginInsertRows(parent, row, row + count - 1);
    {
        QWriteLocker lock(&m_lock);
        // Stored row numbers move before the new ones are noted, or the new rows would be shifted
        // too. Inserting 2 rows at row 1 moves row 3 to 5.
        if (row < m_rows.size())
            shiftRowIndexes(row, count);
        for (int i = 0; i < count; ++i) {
            // The new cells are all NULL and the row gets no entry in m_rowOfKey, so index
            // look-ups do not find it until submitAll has a key for it.
            m_rows.insert(row + i, Row(m_columns.size()));
            m_insertedRows.append(row + i);
        }
    }
    endInsertRows();
    return true;
}

// Takes rows out of memory and notes the keys of stored ones for a DELETE. The range has to lie
// wholly within the table.
bool WSqlTableModel::removeRows(int row, int count, const QModelIndex& parent)
{
    {
        QWriteLocker lock(&m_lock);
        m_lastError = QStringLiteral("invalid rows");
        if (count < 1 || row < 0 || row + count - 1 > m_rows.size() - 1)
            return false;
        m_lastError.clear();
    }
    beginRemoveRows(parent, row, row + count - 1);
    {
        QWriteLocker lock(&m_lock);
        for (int r = row; r < row + count; ++r) {
            const Row& removed = m_rows.at(r);
            if (m_insertedRows.removeAll(r) > 0) {
                // Never stored: cancelling its INSERT is all there is to do.
                // (A DELETE of its key 0 could hit a real row.)
                continue;
            }
            const qint64 key = keyOfRow(removed);
            m_removedKeys.append(key);
            // If a key occurs twice the map may point at another row, whose entry has to stay.
            if (m_rowOfKey.value(key, -1) == r)
                m_rowOfKey.remove(key);
            // A pending UPDATE is dropped with its row; left in place, its number would come to
            // mean a different row.
            m_changedRows.removeAll(r);
            unindexRow(removed, key);
        }
        m_rows.remove(row, count);
        // Rows behind the gap move up: after removing 2 rows at row 3, row 5 becomes 3. The
        // removed rows' own entries were taken out in the loop above.
        shiftRowIndexes(row + count, -count);
    }
    endRemoveRows();
    return true;
}

QModelIndexList WSqlTableModel::match(const QModelIndex& start, int role, const QVariant& value, int hits,
                                      Qt::MatchFlags flags) const
{
    if ((role != Qt::DisplayRole && role != Qt::EditRole) || start.column() < 0)
        return {};
    const int matchType = int(flags & Qt::MatchTypeMask);
    // The two low bits tell the match types apart: exact (0), regular expression (4) and fixed
    // string (8) have them clear and use the index, while contains (1), starts-with (2), ends-with
    // (3) and wildcard (5) do not. The default flags ask for starts-with and therefore scan.
    if ((matchType & 3) != 0 || flags.testFlag(Qt::MatchCaseSensitive))
        return QAbstractTableModel::match(start, role, value, hits, flags);
    return indexMatch(start, value, hits, flags);
}

// Key column searches go straight to m_rowOfKey and find at most one row. Other columns go from
// the lower-cased text to keys and from there to rows.
QModelIndexList WSqlTableModel::indexMatch(const QModelIndex& start, const QVariant& value, int hits,
                                           Qt::MatchFlags flags) const
{
    QList<int> rows;
    {
        QReadLocker lock(&m_lock);
        if (start.column() >= m_columns.size())
            return {};
        if (start.column() == m_keyColumn) {
            const auto it = m_rowOfKey.constFind(value.toLongLong());
            if (it != m_rowOfKey.constEnd())
                rows.append(it.value());
        } else {
            const QMultiHash<QString, qint64>& values = m_valueIndexes.at(start.column());
            const QString text = cellText(value).toLower();
            // Equal values follow each other, the most recently indexed first.
            for (auto it = values.constFind(text); it != values.constEnd() && it.key() == text; ++it) {
                const auto row = m_rowOfKey.constFind(it.value());
                if (row != m_rowOfKey.constEnd())
                    rows.append(row.value());
            }
        }
    }
    // Hits before the start row come off the front; wrapping puts them last.
    const int startRow = qMax(0, start.row());
    const bool wrap = flags.testFlag(Qt::MatchWrap);
    qsizetype leading = 0;
    while (leading < rows.size() && rows.at(leading) < startRow)
        ++leading;
    if (leading > 0) {
        QList<int> before = rows.mid(0, leading);
        rows.remove(0, leading);
        if (wrap)
            rows.append(before);
    }
    // Zero or a negative number of hits, such as -1, asks for all of them.
    if (hits > 0 && rows.size() > hits)
        rows.resize(hits);
    QModelIndexList result;
    result.reserve(rows.size());
    // index() checks its range through rowCount and columnCount, which take m_lock, so the result
    // is built after the lock above is released.
    for (int row : std::as_const(rows))
        result.append(index(row, start.column()));
    return result;
}

// The name has to agree in case; an unknown one gives -1.
int WSqlTableModel::fieldIndex(const QString& columnName) const
{
    QReadLocker lock(&m_lock);
    return int(m_columns.indexOf(columnName));
}

QString WSqlTableModel::lastError() const
{
    QReadLocker lock(&m_lock);
    return m_lastError;
}

// Stores the name and nothing else. Until select runs, the rows are still those of the former
// table while submitAll would already write to the new name.
void WSqlTableModel::setTable(const QString& tableName)
{
    QWriteLocker lock(&m_lock);
    m_table = tableName;
}

QString WSqlTableModel::table() const
{
    QReadLocker lock(&m_lock);
    return m_table;
}

// Gives the handle set on the model, which is invalid while the default connection is in use.
QSqlDatabase WSqlTableModel::database() const
{
    QReadLocker lock(&m_lock);
    return m_database;
}

void WSqlTableModel::setDatabase(const QSqlDatabase& database)
{
    QWriteLocker lock(&m_lock);
    m_database = database;
}

// Works in three steps: empty the model, read the table into local lists, then publish columns and
// rows. Nothing is published until the read is over, so a failed query leaves an empty model
// instead of a half-filled one.
bool WSqlTableModel::select()
{
    // Empty the model first: a table that cannot be read leaves it empty.
    int columns = 0;
    int rows = 0;
    {
        QWriteLocker lock(&m_lock);
        columns = int(m_columns.size());
        rows = int(m_rows.size());
        m_insertedRows.clear();
        m_changedRows.clear();
        m_removedKeys.clear();
    }
    // Qt's begin and end calls need a range of at least one row, so an empty model skips them.
    if (rows > 0) {
        beginRemoveRows(QModelIndex(), 0, rows - 1);
        {
            QWriteLocker lock(&m_lock);
            m_rows.clear();
            m_rowOfKey.clear();
            m_valueIndexes.clear();
        }
        endRemoveRows();
    }
    if (columns > 0) {
        beginRemoveColumns(QModelIndex(), 0, columns - 1);
        {
            QWriteLocker lock(&m_lock);
            m_columns.clear();
            m_valueIndexes.clear();
            m_keyColumn = 0;
            m_keyField.clear();
        }
        endRemoveColumns();
    }

    const QString tableName = table();
    if (!isValidIdentifier(tableName)) {
        setError(tr("\"%1\" is not a table name that can be read.").arg(tableName));
        return false;
    }

    // Read the whole table, then build the rows and indexes without the
    // connection: the server is needed only for the read itself.
    QStringList newColumns;
    QString keyField;
    QList<Row> newRows;
    {
        QSqlDatabase db = connection();
        QMutexLocker serial(m_mutex);
        if (!db.isValid() || !db.isOpen()) {
            // The connection mutex goes before setError takes m_lock. Holding both in this order
            // would reverse the order of submitAll, and the two could block each other for good.
            serial.unlock();
            setError(db.isValid() && db.lastError().isValid() ? db.lastError().text()
                                                              : tr("Not connected to the database."));
            return false;
        }
        const QString quoted = db.driver()->escapeIdentifier(tableName, QSqlDriver::TableName);
        QSqlQuery query(db);
        // The rows are read once from first to last, so Qt need not keep those already passed.
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral("SELECT * FROM ") + quoted)) {
            const QString error = query.lastError().text();
            serial.unlock();
            setError(error);
            return false;
        }
        const QSqlRecord record = query.record();
        for (int i = 0; i < record.count(); ++i)
            newColumns.append(record.fieldName(i));
        const QSqlIndex primary = db.primaryIndex(tableName);
        // Of a primary key over several columns just the first is used; a table without one uses
        // its first column.
        keyField = primary.count() > 0 ? primary.fieldName(0) : newColumns.value(0);
        const int columnCount = int(newColumns.size());
        while (query.next()) {
            Row row(columnCount);
            for (int i = 0; i < columnCount; ++i) {
                const QVariant value = query.value(i);
                // NULL cells stay the invalid values the row was created with.
                if (value.isValid() && !value.isNull())
                    row[i] = value;
            }
            newRows.append(std::move(row));
        }
    }

    const int keyColumn = int(newColumns.indexOf(keyField));
    // Columns are announced before rows, so that a view told of new rows already knows their
    // cells.
    if (!newColumns.isEmpty()) {
        beginInsertColumns(QModelIndex(), 0, int(newColumns.size()) - 1);
        {
            QWriteLocker lock(&m_lock);
            m_columns = newColumns;
            m_keyField = keyField;
            m_keyColumn = keyColumn;
            m_valueIndexes = QList<QMultiHash<QString, qint64>>(newColumns.size());
        }
        endInsertColumns();
    }
    // The key field is missing from the result, so there is nothing to look rows up by. The
    // columns stay announced, but no rows are loaded.
    if (keyColumn < 0) {
        setError(tr("Could not determine primary field."));
        return false;
    }
    if (!newRows.isEmpty()) {
        beginInsertRows(QModelIndex(), 0, int(newRows.size()) - 1);
        {
            QWriteLocker lock(&m_lock);
            m_rows = std::move(newRows);
            m_rowOfKey.reserve(m_rows.size());
            for (int r = 0; r < m_rows.size(); ++r) {
                const qint64 key = keyOfRow(m_rows.at(r));
                // Should a key repeat, the last row read keeps the entry.
                m_rowOfKey.insert(key, r);
                indexRow(m_rows.at(r), key);
            }
        }
        endInsertRows();
    }
    setError(QString());
    return true;
}

// Sends the pending edits: removed keys first, then changed rows, then new ones. The model's write
// lock is held throughout, so readers wait for the server meanwhile, while the connection mutex is
// taken anew for each statement. No transaction is opened here, so a failure does not undo the
// statements before it.
bool WSqlTableModel::submitAll()
{
    QList<QModelIndex> keysAssigned;
    bool ok = true;
    {
        QWriteLocker lock(&m_lock);
        QSqlDatabase db = m_database.isValid()
            ? m_database
            : QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
        // Sets m_lastError directly because the write lock is already held and setError would wait
        // for it forever.
        auto fail = [&](const QString& error) {
            m_lastError = error;
            ok = false;
        };
        // With nothing pending no connection is needed, and the call succeeds even when the server
        // is away.
        const bool pending = !m_removedKeys.isEmpty() || !m_changedRows.isEmpty() || !m_insertedRows.isEmpty();
        if (pending && (!db.isValid() || !isValidIdentifier(m_table))) {
            fail(db.isValid() ? tr("\"%1\" is not a table name that can be written.").arg(m_table)
                              : tr("Not connected to the database."));
        }
        // The driver stays null when there is nothing to send or the checks failed. The loops
        // below do not run then, so quote is not called without one.
        QSqlDriver* driver = ok && pending ? db.driver() : nullptr;
        auto quote = [driver](const QString& name, QSqlDriver::IdentifierType type) {
            return driver->escapeIdentifier(name, type);
        };
        const QString table = driver ? quote(m_table, QSqlDriver::TableName) : QString();
        const QString keyField = driver ? quote(m_keyField, QSqlDriver::FieldName) : QString();

        while (ok && !m_removedKeys.isEmpty()) {
            const qint64 key = m_removedKeys.takeFirst();
            QMutexLocker serial(m_mutex);
            // Declared after the mutex holder, so the query is destroyed first and lets go of the
            // connection while the mutex is still held.
            QSqlQuery query(db);
            query.prepare(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") + keyField
                          + QStringLiteral(" = :id"));
            query.bindValue(QStringLiteral(":id"), key);
            if (!query.exec())
                fail(query.lastError().text());
        }

        while (ok && !m_changedRows.isEmpty()) {
            const int r = m_changedRows.takeFirst();
            const Row& row = m_rows.at(r);
            QString statement = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ");
            QVariantList values;
            for (int c = 0; c < m_columns.size(); ++c) {
                if (c == m_keyColumn)
                    continue;
                statement += quote(m_columns.at(c), QSqlDriver::FieldName) + QLatin1Char('=');
                if (c < row.size() && row.at(c).isValid()) {
                    // Placeholders are numbered by bound value, not by column. With columns id,
                    // word, symid and f12 and symid NULL, the text reads word=:id0 , symid=NULL ,
                    // f12=:id1, quoting aside.
                    statement += QStringLiteral(":id") + QString::number(values.size()) + QStringLiteral(" , ");
                    values.append(row.at(c));
                } else {
                    statement += QStringLiteral("NULL , ");
                }
            }
            if (statement.endsWith(QStringLiteral(" , ")))
                statement.chop(3);
            statement += QStringLiteral(" WHERE ") + keyField + QStringLiteral("=:idx");
            QMutexLocker serial(m_mutex);
            QSqlQuery query(db);
            query.prepare(statement);
            for (int i = 0; i < values.size(); ++i)
                query.bindValue(QStringLiteral(":id") + QString::number(i), values.at(i));
            query.bindValue(QStringLiteral(":idx"), keyOfRow(row));
            if (!query.exec())
                fail(query.lastError().text());
        }

        while (ok && !m_insertedRows.isEmpty()) {
            const int r = m_insertedRows.takeFirst();
            Row& row = m_rows[r];
            QString names;
            QString placeholders;
            QVariantList values;
            for (int c = 0; c < m_columns.size(); ++c) {
                // The key column is left out so that the server assigns the key.
                if (c == m_keyColumn)
                    continue;
                names += quote(m_columns.at(c), QSqlDriver::FieldName) + QLatin1Char(',');
                if (c < row.size() && row.at(c).isValid()) {
                    placeholders += QStringLiteral(":id") + QString::number(values.size()) + QLatin1Char(',');
                    values.append(row.at(c));
                } else {
                    placeholders += QStringLiteral("NULL,");
                }
            }
            names.chop(1);
            placeholders.chop(1);
            QMutexLocker serial(m_mutex);
            QSqlQuery query(db);
            query.prepare(QStringLiteral("INSERT INTO ") + table + QLatin1Char('(') + names
                          + QStringLiteral(") VALUES (") + placeholders + QLatin1Char(')'));
            for (int i = 0; i < values.size(); ++i)
                query.bindValue(QStringLiteral(":id") + QString::number(i), values.at(i));
            if (!query.exec()) {
                fail(query.lastError().text());
                break;
            }
            // The new key is read before the mutex is released, so no other user sharing it can
            // run a statement in between.
            const qint64 key = query.lastInsertId().toLongLong();
            serial.unlock();
            if (m_keyColumn < row.size())
                row[m_keyColumn] = key;
            // With its key known the row becomes findable, and later edits to it are sent as an
            // UPDATE.
            m_rowOfKey.insert(key, r);
            indexRow(row, key);
            // createIndex does not consult the model, whereas index() would ask for the lock held
            // here. The signals wait until that lock is gone.
            keysAssigned.append(createIndex(r, m_keyColumn));
        }
        if (ok)
            m_lastError.clear();
    }
    for (const QModelIndex& cell : std::as_const(keysAssigned))
        emit dataChanged(cell, cell);
    return ok;
}

// The meta-object code of this class, compiled with it.
#include "moc_WSqlTableModel.cpp"
