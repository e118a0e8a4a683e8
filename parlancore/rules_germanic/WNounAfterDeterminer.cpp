/*
 * Drops the verb readings of a word that directly follows a noun opener, carrying one flag from
 * word to word along the sentence.
 */
#include "WNounAfterDeterminer.h"

#include "WReadingChoice.h"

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
            // Both kinds must be present, so a word with verb readings alone keeps them.
            if (std::any_of(senses.cbegin(), senses.cend(), isNoun)
                && std::any_of(senses.cbegin(), senses.cend(), isVerb))
                senses.removeIf(isVerb);
        }
        // Set even for a word without morphemes, so an opener affects just its immediate
        // successor.
        afterOpener = opener;
    }
}

bool WNounAfterDeterminer::hasReadingOf(const WTokenizedWord& word, const QStringList& tags)
{
    return WReadingChoice::readingOf(word, tags) >= 0;
}
