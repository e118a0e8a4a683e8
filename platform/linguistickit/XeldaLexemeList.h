#pragma once

#include "XeldaResult.h"

#include <QList>
#include <QString>

namespace Xelda {

// Tokens or sentence spans: text, start offset and length of each.
class LexemeList : public Result
{
public:
    struct Lexeme
    {
        QString text;
        int start = 0;
        int length = 0;
    };

    int Type() const override { return LexemeListType; }
    int Length() const { return int(m_lexemes.size()); }
    // False for an index outside the list.
    bool GetLexeme(int index, QString* text, int* start, int* length) const
    {
        if (index < 0 || index >= m_lexemes.size())
            return false;
        const Lexeme& l = m_lexemes.at(index);
        if (text)
            *text = l.text;
        if (start)
            *start = l.start;
        if (length)
            *length = l.length;
        return true;
    }
    void Append(const QString& text, int start, int length) { m_lexemes.append({text, start, length}); }
    // Room for this many lexemes in all.
    void reserve(qsizetype count) { m_lexemes.reserve(count); }

private:
    QList<Lexeme> m_lexemes;
};

} // namespace Xelda
