#pragma once
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QString>

// Named tables of texts, one table per file of a directory, one entry per
// "KEY=VALUE" line. The language rules of the symboliser find the words of
// their language here (table "ustrings") by language-neutral keys.
class WStringTable : public QObject
{
    Q_OBJECT
public:
    using Table = QHash<QString, QString>;

    explicit WStringTable(const QString& directory);

    // The table of that name; an empty table is added under the name when
    // none was read. Returned as a copy, so that rules on several threads
    // can look words up safely.
    Table operator[](const QString& tableName);

    // One value, empty when the table or the key is missing.
    QString value(const QString& tableName, const QString& key) const;
    QStringList tableNames() const;

protected:
    bool initialise(const QString& directory);

private:
    mutable QMutex m_mutex;
    QHash<QString, Table> m_tables;
};
