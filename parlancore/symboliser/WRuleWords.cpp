/*
 * Looks up the words that rules compare text with, using the first source at hand: a table set by
 * the caller, the registered string table, the application object's, or one installed beside the
 * program. A set table answers alone, so a key it lacks gives an empty string until clearTable is
 * called. One lock guards that table and its flag.
 */
#include "WRuleWords.h"

#include "WServiceRegistry.h"
#include "WStringTable.h"
#include "parlancore.h"

#include <QCoreApplication>
#include <QReadWriteLock>

namespace {

QReadWriteLock g_ruleWordsLock;
QHash<QString, QString> g_ruleWords;
// Kept apart from the table so that an empty table also counts as set.
bool g_ruleWordsSet = false;

} // namespace

QString WRuleWords::value(const QString& key)
{
    {
        QReadLocker lock(&g_ruleWordsLock);
        if (g_ruleWordsSet)
            return g_ruleWords.value(key);
    }
    WStringTable* strings = WServiceRegistry::get<WStringTable>();
    if (!strings && parlancore::pcl)
        strings = parlancore::pcl->stringTable();
    if (strings)
        return strings->value(QStringLiteral("ustrings"), key);
    // Programs and tests without the application object read the tables
    // installed beside them, once.
    static const WStringTable installed(QCoreApplication::applicationDirPath() + QStringLiteral("/str"));
    return installed.value(QStringLiteral("ustrings"), key);
}

bool WRuleWords::matches(const QString& text, const QString& key, bool ignoreCase)
{
    const QString w = value(key);
    // A key without a word matches nothing, not even an empty text.
    if (w.isEmpty())
        return false;
    return text.compare(w, ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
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
