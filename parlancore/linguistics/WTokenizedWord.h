#pragma once

#include "WTokenizedMorpheme.h"

#include <QList>
#include <QString>

// One word of a sentence. A blank word (kept white space) has an empty text,
// no morphemes and lexeme -1; every reader must accept it.
class WTokenizedWord
{
public:
    WTokenizedWord();
    WTokenizedWord(const WTokenizedWord& other);
    WTokenizedWord(WTokenizedWord&& other) noexcept = default;
    ~WTokenizedWord();

    virtual WTokenizedWord& operator=(const WTokenizedWord& other);
    WTokenizedWord& operator=(WTokenizedWord&& other) noexcept = default;

    // The first sense of the first morpheme, or null for a word without one.
    const WTokenizedSense* firstSense() const;

    QList<WTokenizedMorpheme> morphemes;
    QString text;
    int nounPhrase = -1;
    int idiom = -1;
    int wordlistPhrase = -1;
    int lexeme = -1;
    int offset = -1;
    QString idiomText;
    QString leadingPunctuation;
    QString trailingPunctuation;
};
