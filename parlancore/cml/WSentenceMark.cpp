/*
 * Looks past closing punctuation for the deciding character: in (Stop.) the closing bracket is
 * skipped and the full stop at index 5 counts. An empty word, or closers alone, give -1, so ends()
 * answers false.
 */
#include "WSentenceMark.h"

#include <QString>

bool WSentenceMark::ends(const QString& word)
{
    const int i = lastBeforeClosers(word);
    return i >= 0 && isMark(word.at(i));
}

int WSentenceMark::lastBeforeClosers(const QString& word)
{
    int i = int(word.size()) - 1;
    while (i >= 0
           && (word.at(i).category() == QChar::Punctuation_Close
               || word.at(i).category() == QChar::Punctuation_FinalQuote || word.at(i) == QLatin1Char('"')
               || word.at(i) == QLatin1Char('\'')))
        --i;
    return i;
}

bool WSentenceMark::isMark(QChar c)
{
    return QStringLiteral(".!?\u2026").contains(c);
}
