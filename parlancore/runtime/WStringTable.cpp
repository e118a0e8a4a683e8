/*
 * Reads the files of one directory into named tables when the object is constructed, then answers
 * look-ups from memory. m_mutex guards m_tables during loading and in each look-up, and callers
 * get copies, never references into the shared map.
 */
#include "WStringTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QTextStream>

WStringTable::WStringTable(const QString& directory)
{
    initialise(directory);
}

bool WStringTable::initialise(const QString& directory)
{
    const QDir dir(directory);
    // QDir takes an empty path for the current directory, so that case is refused separately.
    if (directory.isEmpty() || !dir.exists())
        return false;
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden);
    QMutexLocker lock(&m_mutex);
    for (const QFileInfo& info : files) {
        QFile file(info.absoluteFilePath());
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        // The name up to the last "." (the whole name when there is none).
        const QString fileName = info.fileName();
        const int dot = fileName.lastIndexOf(QLatin1Char('.'));
        const QString tableName = dot < 0 ? fileName : fileName.left(dot);
        // Files that differ only in their extension fill the same table; for an equal key the
        // entry read later wins.
        Table& table = m_tables[tableName];
        QTextStream in(&file);
        QString line;
        while (in.readLineInto(&line)) {
            const int eq = line.indexOf(QLatin1Char('='));
            if (eq <= 0)
                continue; // no "=", or an empty key
            // Only the first "=" splits the line: "a=b=c" stores "b=c" under "a".
            table.insert(line.left(eq), line.mid(eq + 1));
        }
    }
    return true;
}

WStringTable::Table WStringTable::operator[](const QString& tableName)
{
    QMutexLocker lock(&m_mutex);
    // Inserts a missing name, which tableNames() then lists; value() adds nothing.
    return m_tables[tableName];
}

QString WStringTable::value(const QString& tableName, const QString& key) const
{
    QMutexLocker lock(&m_mutex);
    return m_tables.value(tableName).value(key);
}

QStringList WStringTable::tableNames() const
{
    QMutexLocker lock(&m_mutex);
    return m_tables.keys();
}

// The meta-object code of this class, compiled with it.
#include "moc_WStringTable.cpp"
