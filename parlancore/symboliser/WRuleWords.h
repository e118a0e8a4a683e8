#pragma once

#include <QHash>
#include <QString>

// The localised words the language rules compare texts with, by
// language-neutral key from the string table "ustrings". The table is, in
// this order: one set here (tests), the one provided through the service
// registry, the running application's, or (programs without the application
// object) the tables installed beside the program in "str". A missing table
// or key gives the empty word.
//
// A rule whose word is empty must not apply: an empty word would otherwise
// match every empty root or text. `matches` answers that comparison.
class WRuleWords
{
public:
    static QString value(const QString& key);
    static QString word(const char* key) { return value(QString::fromLatin1(key)); }
    // True when the key's word is not empty and equals the text (exactly, or
    // ignoring case when asked).
    static bool matches(const QString& text, const QString& key, bool ignoreCase = false);
    static bool matches(const QString& text, const char* key, bool ignoreCase = false)
    {
        return matches(text, QString::fromLatin1(key), ignoreCase);
    }

    static void setTable(const QHash<QString, QString>& table);
    static void clearTable();
};
