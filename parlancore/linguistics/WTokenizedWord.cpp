/*
 * Copies a word with all its marks and finds its leading sense; a new field must go into both copy
 * operations.
 */
#include "WTokenizedWord.h"

WTokenizedWord::WTokenizedWord() = default;

WTokenizedWord::WTokenizedWord(const WTokenizedWord& other)
    : morphemes(other.morphemes), text(other.text), nounPhrase(other.nounPhrase),
      idiom(other.idiom), wordlistPhrase(other.wordlistPhrase), lexeme(other.lexeme),
      offset(other.offset), idiomText(other.idiomText),
      leadingPunctuation(other.leadingPunctuation),
      trailingPunctuation(other.trailingPunctuation)
{
}

WTokenizedWord::~WTokenizedWord() = default;

WTokenizedWord& WTokenizedWord::operator=(const WTokenizedWord& other)
{
    morphemes = other.morphemes;
    text = other.text;
    nounPhrase = other.nounPhrase;
    idiom = other.idiom;
    wordlistPhrase = other.wordlistPhrase;
    lexeme = other.lexeme;
    offset = other.offset;
    idiomText = other.idiomText;
    leadingPunctuation = other.leadingPunctuation;
    trailingPunctuation = other.trailingPunctuation;
    return *this;
}

// The pointer leads into this word's own lists, so it holds only until the morphemes or their
// senses change or the word is destroyed. constFirst reads without detaching a shared list.
const WTokenizedSense* WTokenizedWord::firstSense() const
{
    if (morphemes.isEmpty() || morphemes.constFirst().senses.isEmpty())
        return nullptr;
    return &morphemes.constFirst().senses.constFirst();
}
