#pragma once

#include <QString>

// The map key of a wordlist browser's entry, made from its display text:
// "cat" is the word cat with number 0, "cat [2]" the word cat with number 2.
// Keys order by word (UTF-16 code units), then numerically by number; two
// keys with the same word and number are the same key whatever their text.
class WResourceDataKey
{
public:
    WResourceDataKey() = default;
    explicit WResourceDataKey(const QString& text);

    // Reads word and number from the text when it holds both "[" and "]".
    void parse();

    QString key;
    QString word;
    int number = 0;

    bool operator<(const WResourceDataKey& other) const;
};
