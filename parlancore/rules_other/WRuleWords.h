#pragma once

#include <QHash>
#include <QString>

// The words the language rules compare texts with, by language-neutral key
// from the string table "ustrings" of the running application. A key the
// table lacks gives an empty word, and a rule whose word is empty does not
// apply. A table set here (tests, tools without an application) is used
// instead of the application's.
class WRuleWords
{
public:
    static QString value(const QString& key);
    static void setTable(const QHash<QString, QString>& table);
    static void clearTable();
};
