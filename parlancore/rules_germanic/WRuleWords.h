#pragma once
#include <QString>

// The localised words of the language rules: texts of the string table
// "ustrings" by their keys, read afresh at every use. The table is the one
// provided through the service registry (tests provide their own), else the
// application's. A missing table or key gives the empty text.
//
// A rule that compares a text with such a word must not apply when the word
// is empty: an empty key word would otherwise match every empty root or
// text. `matches` answers that comparison.
class WRuleWords
{
public:
    static QString word(const char* key);
    // True when the key's word is not empty and equals the text (exactly, or
    // ignoring case when asked).
    static bool matches(const QString& text, const char* key, bool ignoreCase = false);
};
