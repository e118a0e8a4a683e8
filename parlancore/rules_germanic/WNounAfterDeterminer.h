#pragma once
#include <QList>
#include <QStringList>

#include <functional>

class WTokenizedSense;
class WTokenizedWord;

// The sentence-pass rule several Germanic languages share: a word the kit
// reads both as a noun and as a verb, standing right after an article, a
// determiner, a possessive or a preposition, is the noun ("et arbejde",
// "en fråga", "the work"). Its verb readings go, even when the noun has no
// concept: a verb never follows these words directly, so no picture beats
// a verb's.
class WNounAfterDeterminer
{
public:
    using WordPredicate = std::function<bool(const WTokenizedWord&)>;
    using SensePredicate = std::function<bool(const WTokenizedSense&)>;

    // `opensNoun` tells whether a word (its text and chosen readings) is one
    // after which a noun is read; `isNoun` and `isVerb` classify readings.
    // Only the first morpheme of the following word is changed.
    static void apply(QList<WTokenizedWord>& words, const WordPredicate& opensNoun,
                      const SensePredicate& isNoun, const SensePredicate& isVerb);
    // Whether any reading of the word's first morpheme has one of the tags:
    // a preposition that can also be read as a conjunction, an adverb or a
    // pronoun ("som", "siden", "her", "de") opens a clause as often as a
    // noun phrase, so it opens none here.
    static bool hasReadingOf(const WTokenizedWord& word, const QStringList& tags);
};
