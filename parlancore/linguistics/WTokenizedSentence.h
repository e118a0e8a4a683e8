/*
 * Declares the level between paragraph and word in the analysis.
 */
#pragma once

#include "WTokenizedWord.h"

#include <QList>
#include <QString>

// One sentence; offset is its start within the paragraph text.
class WTokenizedSentence
{
public:
    WTokenizedSentence();
    WTokenizedSentence(const WTokenizedSentence& other);
    WTokenizedSentence(WTokenizedSentence&& other) noexcept = default;
    ~WTokenizedSentence();

    virtual WTokenizedSentence& operator=(const WTokenizedSentence& other);
    WTokenizedSentence& operator=(WTokenizedSentence&& other) noexcept = default;

    QList<WTokenizedWord> words;
    QString text;
    // Add the paragraph's offset for the position in the result text: 4 in a paragraph at 10 is
    // position 14.
    int offset = 0;
};
