/*
 * Looks words up in a table set by hand, or else in the application's string table; a read-write
 * lock guards the shared table and its flag.
 */
#include "WRuleWords.h"

#include "WStringTable.h"
#include "parlancore.h"

#include <QReadWriteLock>

namespace {

QReadWriteLock g_ruleWordsLock;
QHash<QString, QString> g_ruleWords;
// Kept apart from the table, so that an empty table still replaces the application's.
bool g_ruleWordsSet = false;

} // namespace

QString WRuleWords::value(const QString& key)
{
    {
        QReadLocker lock(&g_ruleWordsLock);
        if (g_ruleWordsSet)
            return g_ruleWords.value(key);
    }
    if (parlancore::pcl && parlancore::pcl->stringTable())
        return parlancore::pcl->stringTable()->value(QStringLiteral("ustrings"), key);
    return QString();
}

void WRuleWords::setTable(const QHash<QString, QString>& table)
{
    QWriteLocker lock(&g_ruleWordsLock);
    g_ruleWords = table;
    g_ruleWordsSet = true;
}

void WRuleWords::clearTable()
{
    QWriteLocker lock(&g_ruleWordsLock);
    g_ruleWords.clear();
    g_ruleWordsSet = false;
}
