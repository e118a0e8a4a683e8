#include "WResourceDataKey.h"

WResourceDataKey::WResourceDataKey(const QString& text) : key(text), word(text)
{
    parse();
}

void WResourceDataKey::parse()
{
    if (!key.contains(QLatin1Char('[')) || !key.contains(QLatin1Char(']')))
        return;
    const int open = int(key.indexOf(QLatin1Char('[')));
    // The blank of " [" is not part of the word; a key that starts with "["
    // keeps its whole text as the word.
    if (open > 0)
        word = key.left(open - 1);
    QString rest = key.mid(open + 1);
    const int close = int(rest.indexOf(QLatin1Char(']')));
    if (close >= 0)
        rest = rest.left(close);
    bool ok = false;
    const int n = rest.toInt(&ok, 10);
    number = ok ? n : 0;
}

bool WResourceDataKey::operator<(const WResourceDataKey& other) const
{
    if (this == &other)
        return false;
    if (word != other.word)
        return word < other.word;
    return number < other.number;
}
