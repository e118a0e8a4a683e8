#include "WNounAfterDeterminer.h"

#include "WTokenizedMorpheme.h"
#include "WTokenizedSense.h"
#include "WTokenizedWord.h"

#include <algorithm>

void WNounAfterDeterminer::apply(QList<WTokenizedWord>& words, const WordPredicate& opensNoun,
                                 const SensePredicate& isNoun, const SensePredicate& isVerb)
{
    bool afterOpener = false;
    for (WTokenizedWord& word : words) {
        const bool opener = opensNoun(word);
        if (afterOpener && !word.morphemes.isEmpty()) {
            QList<WTokenizedSense>& senses = word.morphemes.first().senses;
            if (std::any_of(senses.cbegin(), senses.cend(), isNoun)
                && std::any_of(senses.cbegin(), senses.cend(), isVerb))
                senses.removeIf(isVerb);
        }
        afterOpener = opener;
    }
}

bool WNounAfterDeterminer::hasReadingOf(const WTokenizedWord& word, const QStringList& tags)
{
    if (word.morphemes.isEmpty())
        return false;
    const QList<WTokenizedSense>& senses = word.morphemes.first().senses;
    return std::any_of(senses.cbegin(), senses.cend(),
                       [&tags](const WTokenizedSense& s) { return tags.contains(s.partOfSpeech); });
}
