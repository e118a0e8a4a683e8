/*
 * Puts a function-word reading first among the readings of a word's first morpheme and drops the
 * content readings competing with it. The rule-driven pass walks the sentence left to right and
 * asks a rule for an index, where zero or less means no change. Edits happen in place, so a rule
 * sees the previous word already settled but the next one still untouched. A second pass needs no
 * rule and protects a function reading that already stands first.
 */
#include "WReadingChoice.h"

#include "WTokenizedMorpheme.h"
#include "WTokenizedSense.h"
#include "WTokenizedWord.h"

void WReadingChoice::apply(QList<WTokenizedWord>& words, const Rule& rule, const SensePredicate& isContent)
{
    for (qsizetype i = 0; i < words.size(); ++i) {
        WTokenizedWord& word = words[i];
        if (word.morphemes.isEmpty())
            continue;
        const int chosen = rule(i > 0 ? &words.at(i - 1) : nullptr, word,
                                i + 1 < words.size() ? &words.at(i + 1) : nullptr);
        QList<WTokenizedSense>& senses = word.morphemes.first().senses;
        if (chosen <= 0 || chosen >= senses.size())
            continue;
        // The content readings go: look-up falls back to a later reading when
        // the first has no concept, and a function word's own reading often
        // has none. Other function-word readings stay behind it.
        senses.move(chosen, 0);
        // The moved reading is tested too, so isContent must reject whatever the rule picks. With
        // N, V, PRON and index 2, the move gives PRON, N, V and the removal leaves PRON.
        senses.removeIf(isContent);
    }
}

int WReadingChoice::readingOf(const WTokenizedWord& word, const QStringList& tags)
{
    if (word.morphemes.isEmpty())
        return -1;
    const QList<WTokenizedSense>& senses = word.morphemes.first().senses;
    // List order decides, not tag order: N, DET, PRON searched for PRON or DET gives 1.
    for (int i = 0; i < senses.size(); ++i)
        if (tags.contains(senses.at(i).partOfSpeech))
            return i;
    return -1;
}

WReadingChoice::Rule WReadingChoice::scandinavian(const QString& adjective, const QString& imperative,
                                                  const QSet<QString>& articles)
{
    // Captured by value because the returned rule outlives the arguments.
    return [adjective, imperative, articles](const WTokenizedWord* before, const WTokenizedWord& word,
                                 const WTokenizedWord* after) -> int {
        const WTokenizedSense* first = word.firstSense();
        if (!first)
            return -1;
        const QString& pos = first->partOfSpeech;
        if (pos == QLatin1String("N")) {
            const WTokenizedSense* b = before ? before->firstSense() : nullptr;
            // A noun after a modifier stays a noun. The pronoun's text is lowercased before
            // look-up, so articles must hold lowercase forms.
            const bool modified = b
                && (b->partOfSpeech == QLatin1String("DET") || b->partOfSpeech == adjective
                    || b->partOfSpeech == QLatin1String("NUM")
                    || (b->partOfSpeech == QLatin1String("PRON")
                        && articles.contains(before->morphemes.first().text.toLower())));
            if (modified || readingOf(word, {QStringLiteral("NUM")}) >= 0)
                return -1;
            // Danish spells numbers and articles as pronouns marked "<det>"
            // or "<art>" ("ti"): only a pronoun proper is chosen.
            const QList<WTokenizedSense>& senses = word.morphemes.first().senses;
            // Starts at 1 because index 0 would change nothing in apply.
            for (int i = 1; i < senses.size(); ++i)
                if (senses.at(i).partOfSpeech == QLatin1String("PRON")
                    && !senses.at(i).morphoTags.contains(QLatin1String("<det>"))
                    && !senses.at(i).morphoTags.contains(QLatin1String("<art>")))
                    return i;
            return -1;
        }
        if (pos == QLatin1String("V")) {
            const int conjunction = readingOf(word, {QStringLiteral("CC")});
            // Zero is excluded along with -1, so a verb that fails here can still be tried as a
            // determiner below.
            if (conjunction > 0 && first->morphoTags.contains(imperative))
                return conjunction;
            const WTokenizedSense* a = after ? after->firstSense() : nullptr;
            if (a && (a->partOfSpeech == QLatin1String("N") || a->partOfSpeech == adjective))
                return readingOf(word, {QStringLiteral("DET")});
            return -1;
        }
        // Ignoring case keeps a sentence-initial capital from counting as a different root.
        if (pos == QLatin1String("ADV")
            && first->rootForm.compare(word.morphemes.first().text, Qt::CaseInsensitive) != 0)
            return readingOf(word, {QStringLiteral("CC")});
        return -1;
    };
}

bool WReadingChoice::scandinavianContent(const WTokenizedSense& sense)
{
    // Tags are compared whole; PRON, DET, NUM, CC and PREP are not listed and so survive the
    // removal.
    static const QStringList content{QStringLiteral("N"), QStringLiteral("V"), QStringLiteral("A"),
                                     QStringLiteral("ADJ"), QStringLiteral("ADV")};
    return content.contains(sense.partOfSpeech);
}

int WReadingChoice::strandedPreposition(const WTokenizedWord* before, const WTokenizedWord& word,
                                        const WTokenizedWord* after)
{
    // A word standing alone is left as the kit read it: it has no clause.
    const WTokenizedSense* first = word.firstSense();
    // This also leaves a preposition that opens a longer sentence unchanged.
    if (!first || first->partOfSpeech != QLatin1String("PREP") || !before || !before->firstSense())
        return -1;
    const auto punctuation = [](const WTokenizedMorpheme& m) {
        return !m.senses.isEmpty() && m.senses.first().partOfSpeech == QLatin1String("PUNCT");
    };
    // The clause ends at a mark attached to this word, at the end of the list, or at a next word
    // that is empty or starts with punctuation. The size check keeps a sole morpheme from counting
    // as its own trailing mark.
    const bool stranded = (word.morphemes.size() > 1 && punctuation(word.morphemes.last()))
        || !after || after->morphemes.isEmpty() || punctuation(after->morphemes.first());
    return stranded ? readingOf(word, {QStringLiteral("ADV")}) : -1;
}

void WReadingChoice::keepFunctionReading(QList<WTokenizedWord>& words, const QStringList& functionTags,
                                         const SensePredicate& isContent)
{
    for (WTokenizedWord& word : words) {
        if (word.morphemes.isEmpty())
            continue;
        QList<WTokenizedSense>& senses = word.morphemes.first().senses;
        if (senses.size() < 2 || !functionTags.contains(senses.first().partOfSpeech))
            continue;
        // Copied out before the removal so that isContent cannot drop it. If ADV is both a
        // function tag and content, ADV, N, PREP becomes ADV, PREP.
        const WTokenizedSense first = senses.first();
        senses.removeFirst();
        senses.removeIf(isContent);
        senses.prepend(first);
    }
}
