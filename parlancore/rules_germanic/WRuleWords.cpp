/*
 * Resolves a localised rule word from whichever string table is at hand and compares texts with
 * it; an unset word matches nothing.
 */
#include "WRuleWords.h"

#include "WServiceRegistry.h"
#include "WStringTable.h"
#include "parlancore.h"

QString WRuleWords::word(const char* key)
{
    static const QString table = QStringLiteral("ustrings");
    WStringTable* strings = WServiceRegistry::get<WStringTable>();
    if (!strings && parlancore::pcl)
        strings = parlancore::pcl->stringTable();
    if (!strings)
        return QString();
    // The key is read as Latin-1, so it should stay within plain ASCII letters.
    return strings->value(table, QString::fromLatin1(key));
}

bool WRuleWords::matches(const QString& text, const char* key, bool ignoreCase)
{
    const QString w = word(key);
    if (w.isEmpty())
        return false;
    return text.compare(w, ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
}
