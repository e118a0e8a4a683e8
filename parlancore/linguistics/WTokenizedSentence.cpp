/*
 * Copies a sentence field by field; QList is implicitly shared, so the words are not duplicated
 * until one side changes them.
 */
#include "WTokenizedSentence.h"

WTokenizedSentence::WTokenizedSentence() = default;

WTokenizedSentence::WTokenizedSentence(const WTokenizedSentence& other)
    : words(other.words), text(other.text), offset(other.offset)
{
}

WTokenizedSentence::~WTokenizedSentence() = default;

WTokenizedSentence& WTokenizedSentence::operator=(const WTokenizedSentence& other)
{
    words = other.words;
    text = other.text;
    offset = other.offset;
    return *this;
}
