// The language rules' helpers of the internal symboliser: noun phrases of the
// other languages, word lists and tags the rules ask about, punctuation.

#include "WInternalSymboliser.h"
#include "WRuleWords.h"
#include <algorithm>
#include "WCmlCMap.h"
#include "WTokenizer.h"

namespace {

// Look-ups left to the noun-phrase search running on this thread; negative
// means no bound has been set.
thread_local int t_lookupBudget = -1;

} // namespace

// ------------------------------------------------------------ noun phrases

WConceptList WInternalSymboliser::parseNounPhraseOther(QList<WTokenizedWord*>& words,
                                                       QStringList& strings,
                                                       WCml::Language language,
                                                       bool lastOccurrence)
{
    // Fewer than two words make no phrase here. An empty list means no match, and on every such
    // path both words and strings are left as the caller passed them.
    if (words.size() < 2)
        return WConceptList();
    const QStringList phraseTags = WTokenizer::nounPhraseTags(language);
    const QStringList adjectiveTags = WTokenizer::adjectiveTags(language);
    const QStringList nounOnlyTags = WTokenizer::nounOnlyTags(language);
    const QStringList pluralTags = WTokenizer::pluralTags(language);
    // Number tags are matched without regard to case, while the part-of-speech tests below are
    // case-sensitive.
    auto holds = [](const QStringList& tags, const char* tag) {
        return tags.contains(QLatin1String(tag), Qt::CaseInsensitive);
    };

    // The longest run is tried first, and each run starts at the first word: four words are tried
    // as words 0 to 3, then 0 to 2, then 0 to 1. The first run with concepts wins, so a shorter
    // phrase is found only when all longer ones fail.
    for (int n = int(words.size()); n >= 2; --n) {
        const QString prefix;
        QString surface, nounTag;
        QStringList tags;
        QList<QStringList> alternatives;
        // -1 means no adjective has settled the number, 1 that one reads as plural, 2 that its
        // first two senses disagree between singular and plural. A later adjective overwrites an
        // earlier one, but a purely singular one changes nothing.
        int adjectiveState = -1;
        // 0 means no noun yet, 1 singular first with a plural second sense, 2 the reverse, 3 not
        // plural, 4 plural. States 1 and 2 are the ambiguous ones that the adjective may settle
        // below.
        int nounState = 0;
        bool nounSeen = false;
        // Every word of the run takes part in the look-up: a word the rules
        // read as something else since the phrase was marked (a possessive
        // that the tagger first took for a noun) would otherwise be covered
        // by a unit that neither looks it up nor shows its text.
        bool whole = true;
        for (int i = 0; i < n; ++i) {
            const WTokenizedWord* word = words.at(i);
            if (!surface.isEmpty())
                surface += QLatin1Char(' ');
            if (!word || word->morphemes.isEmpty() || word->morphemes.first().senses.isEmpty()) {
                whole = false;
                break;
            }
            const QList<WTokenizedSense>& senses = word->morphemes.first().senses;
            const QString pos = senses.first().partOfSpeech;
            if (!phraseTags.contains(pos)) {
                whole = false;
                break;
            }
            // Only the first two senses are compared for number; a word with one sense gets an
            // empty second list and so can't count as ambiguous.
            const QStringList a = senses.first().morphoTags;
            const QStringList b = senses.size() > 1 ? senses.at(1).morphoTags : QStringList();
            if (adjectiveTags.contains(pos)) {
                if ((holds(a, "Sg") && holds(b, "Pl")) || (holds(a, "Pl") && holds(b, "Sg")))
                    adjectiveState = 2;
                else if (holds(a, "Pl"))
                    adjectiveState = 1;
            }
            // The number comes from the first noun of the run alone, whereas nounTag below ends up
            // as the tag of the last one.
            if (!nounSeen && nounOnlyTags.contains(pos)) {
                if (holds(a, "Sg") && holds(b, "Pl"))
                    nounState = 1;
                if (holds(a, "Pl") && holds(b, "Sg"))
                    nounState = 2;
                nounSeen = true;
                if (nounState == 0)
                    nounState = holds(a, "Pl") ? 4 : 3;
            }
            // Only the first sense's tags are collected, so for an ambiguous noun the other number
            // is missing here and has to be added by the combined mark below.
            tags += a;
            if (nounOnlyTags.contains(pos))
                nounTag = pos;
            QStringList own;
            // Where the language has plural tags, the look-up goes by the root forms of every
            // sense that fits a phrase, so inflected words can still match. Other languages look
            // up the text as written.
            if (!pluralTags.isEmpty())
                for (const WTokenizedSense& sense : senses)
                    if (phraseTags.contains(sense.partOfSpeech))
                        own << sense.rootForm.trimmed();
            if (own.isEmpty())
                own << word->text.trimmed();
            alternatives << own;
            // The surface keeps each word's punctuation, while the look-up alternatives leave it
            // out.
            surface += word->leadingPunctuation + word->text + word->trailingPunctuation;
        }
        if (!whole)
            continue;
        // An unambiguous noun decides for the whole phrase, so the opposite number tag is dropped
        // even where another word contributed it.
        if (nounState == 3) {
            tags.removeAll(QStringLiteral("Pl"));
        } else if (nounState == 4) {
            tags.removeAll(QStringLiteral("Sg"));
        } else if (nounState == 1 || nounState == 2) {
            // A plural adjective settles an ambiguous noun as plural. Otherwise one tag is
            // replaced by a mark holding both readings, the likelier first: state 1 turns Sg into
            // SgPl, state 2 turns Pl into PlSg.
            if (adjectiveState == 1) {
                tags.removeAll(QStringLiteral("Sg"));
            } else {
                const QString find = nounState == 1 ? QStringLiteral("Sg") : QStringLiteral("Pl");
                const QString mark = nounState == 1 ? QStringLiteral("SgPl") : QStringLiteral("PlSg");
                // With an ambiguous adjective the same tag can occur twice. For Sg, Masc, Sg the
                // mark goes to index 2 when lastOccurrence is set, and to index 0 otherwise.
                const qsizetype at = (adjectiveState == 2 && lastOccurrence) ? tags.lastIndexOf(find)
                                                                             : tags.indexOf(find);
                if (at >= 0)
                    tags[at] = mark;
            }
        }
        WConceptList result;
        // The budget is refilled for each run length, so a long run that exhausts it doesn't keep
        // the shorter ones from being searched.
        t_lookupBudget = kMaxNounPhraseLookups;
        if (!checkLists(alternatives, QString(), result, language) || result.isEmpty())
            continue;
        strings += tags;
        // Words past the matched run lose their phrase mark, since the unit returned here doesn't
        // cover them.
        for (int i = n; i < words.size(); ++i)
            if (words.at(i))
                words.at(i)->nounPhrase = -1;
        // Prepending in this order puts prefix, noun tag and surface at indexes 0, 1 and 2, ahead
        // of whatever strings held before and the tags appended above.
        strings.prepend(surface);
        strings.prepend(nounTag);
        strings.prepend(prefix);
        return result;
    }
    return WConceptList();
}

// Tries every combination of one alternative per word, depth first with the last word varying
// fastest, and stops at the first that yields concepts. Lists of 2, 2 and 3 alternatives can cost
// 12 look-ups.
bool WInternalSymboliser::checkLists(const QList<QStringList>& lists, const QString& prefix,
                                     WConceptList& result, WCml::Language language)
{
    if (lists.isEmpty())
        return false;
    const QStringList& first = lists.first();
    const QList<QStringList> rest = lists.mid(1);
    for (const QString& t : first) {
        // Every combination costs a look-up: a phrase of many ambiguous
        // words stops searching when its budget is spent.
        if (t_lookupBudget == 0)
            return false;
        // The text grows by one word per level and is looked up only when no lists remain, so
        // partial phrases cost nothing from the budget.
        const QString c = prefix.isEmpty() ? t : prefix + QLatin1Char(' ') + t;
        if (rest.isEmpty() ? checkFunc(c, result, language)
                           : checkLists(rest, c, result, language))
            return true;
    }
    return false;
}

bool WInternalSymboliser::checkFunc(const QString& text, WConceptList& result,
                                    WCml::Language language)
{
    // A negative budget means unbounded and must not be counted down; a positive one stops at 0,
    // which ends the search in checkLists at every level.
    if (t_lookupBudget > 0)
        --t_lookupBudget;
    // The result is overwritten by each look-up, so after a failed search it holds the last, empty
    // answer.
    result = conceptsFromWord(text.toLower(), language);
    return !result.isEmpty();
}

// Splits off the run of marks at the end: "Wait?!" gives "Wait" and "?!". Marks inside stay, so
// "3.5," gives "3.5" and ",". A text of marks alone comes back empty, with all of it in
// punctuation.
QString WInternalSymboliser::extractPunctuation(QString text, QString& punctuation) const
{
    punctuation.clear();
    static const QString marks = QStringLiteral(".,!?:;");
    qsizetype end = text.size();
    while (end > 0 && marks.contains(text.at(end - 1)))
        --end;
    punctuation = text.mid(end);
    text.truncate(end);
    return text;
}

QString WInternalSymboliser::removePunctuation(QString text) const
{
    QString punctuation;
    return extractPunctuation(text, punctuation);
}

// ------------------------------------------------------------ rule helpers

bool WInternalSymboliser::conceptCodeKnown(const QString&, WCml::Language)
{
    return true;
}

bool WInternalSymboliser::anyConceptCodeKnown(std::initializer_list<const char*> codes, WCml::Language language)
{
    for (const char* c : codes)
        if (conceptCodeKnown(QString::fromLatin1(c), language))
            return true;
    return false;
}

QString WInternalSymboliser::ruleWord(const QString& key) const
{
    return WRuleWords::value(key);
}

void WInternalSymboliser::removeKitMarks(QString& text)
{
    // Looked for in one pass: most texts hold none, and are left untouched.
    const auto isMark = [](QChar c) {
        return c == QLatin1Char('_') || c == QLatin1Char('~') || c == QLatin1Char('\\') || c == QLatin1Char('#');
    };
    if (std::none_of(text.cbegin(), text.cend(), isMark))
        return;
    // The marks are deleted without leaving a space, so "a_b~" becomes "ab".
    text.removeIf(isMark);
}

// True when at least one wanted tag is present and no excluded one is. An empty wanted list
// therefore gives false, and an empty excluded list vetoes nothing.
bool WInternalSymboliser::hasTagWithout(const QStringList& tags,
                                        std::initializer_list<const char*> wanted,
                                        std::initializer_list<const char*> excluded)
{
    bool found = false;
    for (const char* t : wanted)
        if (tags.contains(QLatin1String(t)))
            found = true;
    if (!found)
        return false;
    for (const char* t : excluded)
        if (tags.contains(QLatin1String(t)))
            return false;
    return true;
}

// Gives the copy's first concept the tags of the word's first concept, with the first 3P changed
// to 3PN. The word itself is not changed, and whenever false is returned the copy is untouched
// too.
bool WInternalSymboliser::duplicateThirdPersonPlural(WCmlCMap* word, WCmlCMap* copy, int code)
{
    if (code != 2 || !word || !copy || word->concepts().isEmpty() || copy->concepts().isEmpty())
        return false;
    QStringList tags = word->concepts().at(0).tags();
    // Whole tags are compared, so a list that holds only 3PN is not taken for 3P.
    const qsizetype at = tags.indexOf(QStringLiteral("3P"));
    if (at < 0)
        return false;
    tags[at] = QStringLiteral("3PN");
    copy->concepts()[0].setTags(tags);
    return true;
}

const QSet<QString>& WInternalSymboliser::fillOnce(const TagSet& set,
                                                   std::initializer_list<const char*> tags) const
{
    // The first call for a set fills it while concurrent callers wait; later calls ignore their
    // tags argument. The set is not changed here afterwards, so the returned reference can be read
    // without a lock.
    std::call_once(set.once, [&set, tags] {
        for (const char* t : tags)
            set.tags.insert(QString::fromLatin1(t));
    });
    return set.tags;
}

bool WInternalSymboliser::shouldRemoveSingular(const QStringList& tags,
                                               WCml::Language language) const
{
    // Languages are told apart by number, and several share the English rules. Cases 7 and 18
    // answer true whatever the tags are; a number without a case answers false.
    switch (int(language)) {
    case 1: case 2: case 3: case 4: case 19: case 22: return shouldRemoveSingularEnglish(tags);
    case 5: return shouldRemoveSingularFinnish(tags);
    case 6: return shouldRemoveSingularFrench(tags);
    case 7: return true;
    case 8: return shouldRemoveSingularGreek(tags);
    case 9: return shouldRemoveSingularItalian(tags);
    case 10: return shouldRemoveSingularSpanish(tags);
    case 11: return shouldRemoveSingularSwedish(tags);
    case 12: return shouldRemoveSingularDanish(tags);
    case 13: return shouldRemoveSingularDutch(tags);
    case 14: return shouldRemoveSingularNorwegian(tags);
    case 15: return shouldRemoveSingularPortuguese(tags);
    case 16: return shouldRemoveSingularCzech(tags);
    case 17: return shouldRemoveSingularPolish(tags);
    case 18: return true;
    case 20: return shouldRemoveSingularRomanian(tags);
    default: return false;
    }
}

const QSet<QString>& WInternalSymboliser::activeTagsForLanguage(WCml::Language language) const
{
    switch (int(language)) {
    case 1: case 2: case 3: case 4: case 19: case 22: return activeTagsForEnglish();
    case 5: return activeTagsForFinnish();
    case 6: return activeTagsForFrench();
    case 7: return activeTagsForGerman();
    case 8: return activeTagsForGreek();
    case 9: return activeTagsForItalian();
    case 10: return activeTagsForSpanish();
    case 11: return activeTagsForSwedish();
    case 12: return activeTagsForDanish();
    case 13: return activeTagsForDutch();
    case 14: case 28: return activeTagsForNorwegian();
    case 15: return activeTagsForPortuguese();
    case 16: return activeTagsForCzech();
    case 17: return activeTagsForPolish();
    case 18: return activeTagsForHungarian();
    // A reference is returned, so the fallback has to be a member that outlives the call, not a
    // temporary set.
    default: return m_noTags;
    }
}
