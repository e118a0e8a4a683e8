#pragma once
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class WTokenizedSense;
class WTokenizedWord;

// Changes the kit's choice among a word's readings in the sentence pass:
// the reading a rule names moves in front of the others (the first reading
// is the one the pipeline looks up), and the content-word readings go (no
// picture beats a rare homograph's). The languages use it
// for function words the tagger took for a rare content word of the same
// spelling: Norwegian "jeg" read as the noun "ego", "men" as a form of
// "mene", Swedish "sitt" as "sitta", Dutch "zijn" as the verb before a noun.
class WReadingChoice
{
public:
    // Given the word before (null at the start), the word and the word
    // after (null at the end), the index of the reading of the word's first
    // morpheme to put first, or -1 to leave it.
    using Rule = std::function<int(const WTokenizedWord* before, const WTokenizedWord& word,
                                   const WTokenizedWord* after)>;

    using SensePredicate = std::function<bool(const WTokenizedSense&)>;

    // A rule names a function-word reading; `isContent` tells the readings
    // of content-word classes that go once it has named one.
    static void apply(QList<WTokenizedWord>& words, const Rule& rule, const SensePredicate& isContent);
    // Whether a reading is a noun, verb, adjective or adverb in the spelling
    // of Danish, Norwegian and Swedish ("N", "V", "A", "ADJ", "ADV").
    static bool scandinavianContent(const WTokenizedSense& sense);
    // The index of the first reading of the word's first morpheme whose tag
    // is one of the tags, or -1.
    static int readingOf(const WTokenizedWord& word, const QStringList& tags);

    // The rule Danish, Norwegian and Swedish share (their nouns are "N",
    // verbs "V", pronouns "PRON", coordinating conjunctions "CC"):
    // - a word read as a noun that is also a pronoun is the pronoun, unless
    //   an article, a determiner, an adjective or a number stands before it
    //   ("jeg", "jag", "man"; but "en man") or it can be a number ("ti");
    // - a word read as an imperative that is also a coordinating conjunction
    //   is the conjunction ("men"; the past "så" of "se" stays a verb), and
    //   one read as an adverb whose lemma is
    //   spelt otherwise ("òg" for "og") too;
    // - a word read as a verb that is also a determiner, followed by a word
    //   read as a noun or an adjective, is the determiner ("et spark",
    //   "sitt arbete").
    // `adjective` is the language's adjective tag, `imperative` its
    // imperative feature; `articles` the words (lower case) whose pronoun
    // reading stands for an article.
    static Rule scandinavian(const QString& adjective, const QString& imperative,
                             const QSet<QString>& articles);
    // A word read as a preposition after another word, with no noun phrase
    // after it (the end of the sentence or a punctuation mark follows), is
    // a particle: its adverb
    // reading, when it has one ("Han tog med.", "Hun kom på."). Tags as in
    // Danish, Norwegian and Swedish ("PREP", "ADV", "PUNCT").
    static int strandedPreposition(const WTokenizedWord* before, const WTokenizedWord& word,
                                   const WTokenizedWord* after);
    // A word the tagger read as one of `functionTags` (an adverb, a
    // conjunction, a pronoun ...) keeps no content readings behind that
    // one: look-up falls back to a later reading when the first has no
    // concept, and would show "både" (both) as boats or "helt" (quite) as a
    // hero.
    static void keepFunctionReading(QList<WTokenizedWord>& words, const QStringList& functionTags,
                                    const SensePredicate& isContent);
};
