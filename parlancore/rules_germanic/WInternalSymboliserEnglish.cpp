/*
 * Takes English words from tokenized senses to finished symbols. Senses are repaired first,
 * because the root forms, parts of speech and tags they carry decide the rest. Look-ups then yield
 * concept candidates, which are reordered by the tags of neighbouring words, while runs of words
 * are tried as one phrase. A post-filter strips words that need no symbol and edits the tags of
 * others, and the qualifier step turns the tags that are left into small pictures. Tags are thus
 * the channel between the steps: a tag changed by the post-filter affects the pictures only if the
 * qualifiers are drawn afterwards.
 */
#include "WInternalSymboliser.h"

#include "WNounAfterDeterminer.h"
#include "WTokenizedWord.h"

#include <QSet>

#include <algorithm>

#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlSymbol.h"
#include "WTokenizer.h"

// English members of the rule families (every English variant). The sense
// fixes, look-up rewrite, candidate ranking, noun phrases and qualifiers are
// English's own, and so is the word post-filter.

namespace {

// Membership here is what modifyCCListEnglish means by a verb, both for the first word of a
// sentence and for the word after a possible "May". The list is built once and handed out by
// reference.
const QStringList& englishVerbTags()
{
    static const QStringList tags{
        QStringLiteral("VBPAP"), QStringLiteral("VBPAST"), QStringLiteral("VBPRES"),
        QStringLiteral("VBPRES3"), QStringLiteral("VBPROG"), QStringLiteral("VDPAST"),
        QStringLiteral("VDPRES"), QStringLiteral("VDPRES3"), QStringLiteral("VPAP"),
        QStringLiteral("VPAST"), QStringLiteral("VPRES"), QStringLiteral("VPRES3"),
        QStringLiteral("VPROG"), QStringLiteral("VS"), QStringLiteral("VAUX"),
        QStringLiteral("VHPAP"), QStringLiteral("VHPAST"), QStringLiteral("VHPRES"),
        QStringLiteral("VHPRES3"), QStringLiteral("VHPROG")};
    return tags;
}

// Gives null for a morpheme without senses, so callers must test the result. The pointer goes into
// the morpheme's own list and must not be kept across a change to that list.
const WTokenizedSense* firstSenseOf(const WTokenizedMorpheme& morpheme)
{
    return morpheme.senses.isEmpty() ? nullptr : &morpheme.senses.first();
}

// Equal texts, as QString's own comparison with a Latin-1 text says. The
// word post-filter compares every word's concept code with several codes;
// most differ in their first characters, where this stops without a call.
bool sameText(QStringView a, QLatin1String b)
{
    // Equal sizes are what make indexing the Latin-1 data by the same i valid in the loop below.
    if (a.size() != b.size())
        return false;
    const char* latin = b.data();
    for (qsizetype i = 0; i < a.size(); ++i) {
        // Without the uchar cast, a Latin-1 character above 0x7F would turn negative where char is
        // signed and could not equal its UTF-16 value.
        if (a[i].unicode() != uchar(latin[i]))
            return false;
    }
    return true;
}

// Whether a word ends in a given contraction or mark, compared without
// regard to case; the apostrophe, which no other character folds to, must
// stand where the ending has it before the full comparison is worth making.
template <qsizetype N>
bool endsAs(QStringView ending, const char (&wanted)[N])
{
    // N counts the literal's closing zero: "'re" arrives as four chars and gives a text of three.
    const QLatin1String text(wanted, N - 1);
    if (ending.size() != text.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Checked in both directions: an apostrophe missing from the ending fails, and so does one
        // standing where the wanted text has a letter.
        if ((text[i] == QLatin1Char('\'')) != (ending[i] == QLatin1Char('\'')))
            return false;
    }
    return ending.compare(text, Qt::CaseInsensitive) == 0;
}

} // namespace

// Runs in a fixed order: the noun-or-verb choice after a determiner first, then word by word the
// "saw wood" reordering and the sense fixes. The fixes change the senses in place, so each step
// sees what the earlier ones left.
void WInternalSymboliser::dealSentenceIteratorEnglish(SentenceIterator sentence, const QString& text)
{
    // "a drink", "their work": after an article, "every" or a possessive
    // determiner a noun-or-verb word is the noun. (Prepositions are left
    // out: "to" is read as one, and "for making" is a verb; an "-ing" form
    // keeps its verb reading: "the following".)
    static const QSet<QString> enOpeners{
        QStringLiteral("a"), QStringLiteral("an"), QStringLiteral("the"), QStringLiteral("every"),
        QStringLiteral("my"), QStringLiteral("your"), QStringLiteral("his"), QStringLiteral("its"),
        QStringLiteral("our"), QStringLiteral("their")};
    WNounAfterDeterminer::apply(
        sentence->words,
        [](const WTokenizedWord& w) {
            const WTokenizedSense* s = w.firstSense();
            // The spelling alone is not enough: the word's first sense must also be tagged as a
            // determiner, possessive or quantifier, so a listed word read as something else opens
            // nothing.
            return s && enOpeners.contains(w.text.toLower())
                && (s->partOfSpeech == QLatin1String("DET") || s->partOfSpeech == QLatin1String("POSS")
                    || s->partOfSpeech == QLatin1String("QUANT"));
        },
        [](const WTokenizedSense& s) { return s.partOfSpeech == QLatin1String("NOUN"); },
        [](const WTokenizedSense& s) {
            // Covers every tag starting with "V" except those ending in "PROG", so VPROG, VBPROG
            // and VHPROG words are not turned into nouns.
            return s.partOfSpeech.startsWith(QLatin1String("V")) && !s.partOfSpeech.endsWith(QLatin1String("PROG"));
        });
    QList<WTokenizedWord>& words = sentence->words;
    for (int w = 0; w < words.size(); ++w) {
        WTokenizedWord& word = words[w];
        for (int m = 0; m < word.morphemes.size(); ++m) {
            // "saw wood": put the readings with the root "saw" of the word
            // before first.
            if (word.morphemes.size() == 1 && w > 0) {
                // Runs once per word, since the word has a single morpheme. The word before has
                // already been through the sense fixes, so its roots are in lower case by now. Its
                // readings "see", "saw" become "saw", "see"; none is dropped.
                const WTokenizedSense* first = firstSenseOf(word.morphemes.first());
                WTokenizedWord& previous = words[w - 1];
                if (first && first->rootForm == QLatin1String("wood")
                    && !previous.morphemes.isEmpty()) {
                    QList<WTokenizedSense>& senses = previous.morphemes.first().senses;
                    QList<WTokenizedSense> reordered;
                    for (const WTokenizedSense& sense : std::as_const(senses)) {
                        if (sense.rootForm == QLatin1String("saw"))
                            reordered.prepend(sense);
                        else
                            reordered.append(sense);
                    }
                    if (!reordered.isEmpty())
                        senses = reordered;
                }
            }
            WTokenizedMorpheme& morpheme = word.morphemes[m];
            for (int s = 0; s < morpheme.senses.size(); ++s)
                (this->*(&WInternalSymboliser::fixTokenizedSenseEnglish))(
                    morpheme.senses[s], morpheme.text, text, QString(), false);
        }
    }
}

// Normalises the root form, then applies the first special case that matches. The copies w, r, p
// and t are what the tests read, so a change to the sense matters to later tests only if its copy
// is changed too. Every path returns false; the result lies in the altered sense.
bool WInternalSymboliser::fixTokenizedSenseEnglish(WTokenizedSense& sense, QString morphemeText,
                                                   QString, QString, bool) const
{
    const QString w = morphemeText.toLower();
    // A joined root such as "ice_cream" becomes "ice cream", the spaced form the rest of the code
    // compares and looks up.
    sense.rootForm = sense.rootForm.toLower().replace(QLatin1Char('_'), QLatin1Char(' '));
    const QString r = sense.rootForm;
    QString p = sense.partOfSpeech;
    QStringList t = sense.morphoTags;

    // p and t are updated together with the sense, so the tests below treat "ok" as an
    // interjection and no longer as a verb.
    if (r == QLatin1String("ok") && p == QLatin1String("VPRES")) {
        p = sense.partOfSpeech = QStringLiteral("ITJ");
        t = sense.morphoTags = QStringList{QStringLiteral("Interj")};
    }
    // An "-ing" word read as noun, adjective or adverb gets itself as root instead of the verb.
    // For "makings" with root "make", s is "mak", "mak" + "ings" matches, and the root becomes
    // "making". The early return also keeps such a noun from becoming VPROG further down.
    // "running" from "run" does not match, as "runing" lacks the doubled letter, and goes on to
    // the later tests.
    if (p == QLatin1String("NOUN") || p == QLatin1String("ADJ") || p == QLatin1String("ADV")) {
        const QString s = r.endsWith(QLatin1Char('e')) ? r.left(r.size() - 1) : r;
        if (w == s + QLatin1String("ing") || w == s + QLatin1String("ings")) {
            sense.rootForm = s + QLatin1String("ing");
            return false;
        }
    }
    // From here on one branch at most is taken, so the contraction and "more"/"most" handling in
    // the last branch is reached only when no earlier case applies.
    if (r == QLatin1String("dr.")) {
        sense.rootForm = QStringLiteral("dr");
        sense.partOfSpeech = QStringLiteral("NOUN");
        // Replaces the whole tag list, so tags the sense had before, number included, are gone.
        sense.morphoTags = QStringList{QStringLiteral("Title"), QStringLiteral("Abbr")};
    } else if (r == QLatin1String("mrs.")
               || ((w == QLatin1String("mrs") || w == QLatin1String("mrs."))
                   && r == QLatin1String("mr"))) {
        sense.rootForm = QStringLiteral("mrs");
    } else if (r == QLatin1String("mr.")) {
        sense.rootForm = QStringLiteral("mr");
    } else if (w == QLatin1String("strawberrys")) {
        sense.rootForm.clear();
    } else if (w == QLatin1String("housing") && p == QLatin1String("NOUN")
               && r == QLatin1String("house")) {
        sense.rootForm = QStringLiteral("housing");
    } else if (p == QLatin1String("NOUN") && t.contains(QLatin1String("VProg"))) {
        // A noun sense that still carries the progressive tag is handled as a verb form from now
        // on. Nouns whose spelling matched the "-ing" test above never get this far.
        sense.partOfSpeech = QStringLiteral("VPROG");
    } else {
        // The contraction itself becomes the root, so "Don't" with root "do" is sought as "don't"
        // and its negation is not lost. modifyTestForStarsEnglish does the same for the look-up
        // text.
        if (w.right(3) == QLatin1String("n't"))
            sense.rootForm = w;
        // "Sup" and "Comp" are the tags qualifySymbolEnglish draws as "est" and "er". Taking them
        // off here keeps those endings away from words that are themselves the comparison.
        if (w == QLatin1String("more") || w == QLatin1String("most")) {
            t.removeAll(QStringLiteral("Sup"));
            t.removeAll(QStringLiteral("Comp"));
            sense.morphoTags = t;
        }
    }
    return false;
}

// Rewrites the look-up text in place. A word ending in "n't", and "cannot", override whatever text
// came in with the whole word in lower case, so "Can't" is looked up as "can't" even if the text
// was "can".
void WInternalSymboliser::modifyTestForStarsEnglish(QString& text, const WTokenizedWord& word) const
{
    text.replace(QLatin1Char('_'), QLatin1Char(' '));
    if (word.text.right(3).compare(QLatin1String("n't"), Qt::CaseInsensitive) == 0)
        text = word.text.toLower();
    if (word.text.compare(QLatin1String("cannot"), Qt::CaseInsensitive) == 0)
        text = word.text.toLower();
}

// Reorders the candidates within each group and drops none. pos holds one tag per word and index
// is the place of the word in question. A later word is judged by its neighbours' tags; the first
// word by its own tag and, for "May", the next one. In the concept codes a leading 3 is treated as
// a noun and a leading 2 as a verb, as in modifyCCListGerman.
void WInternalSymboliser::modifyCCListEnglish(CandidateLists& lists, const QStringList& pos,
                                              int index)
{
    if (lists.isEmpty())
        return;
    if (index > 0) {
        if (index - 1 < pos.size() && pos.at(index - 1) == QLatin1String("NOUN")) {
            // Verb readings behind a noun reading come first after a noun.
            bool nounSeen = false;
            // nounSeen lives outside the loop, so a noun in one group also counts for the groups
            // after it. Codes starting 2, 3, 2 in the first group give the third pair, then the
            // first, then the second: the leading verb had no noun before it and stays in the
            // rest.
            for (CandidateList& group : lists) {
                int q = 0;
                const CandidateList original = group;
                CandidateList front, rest;
                for (const Candidate& pair : original) {
                    const QString code = pair.second.conceptCode();
                    if (code.startsWith(QLatin1Char('3')))
                        nounSeen = true;
                    if (code.startsWith(QLatin1Char('2')) && nounSeen) {
                        front.append(pair);
                        ++q;
                    } else {
                        rest.append(pair);
                    }
                }
                if (q > 0)
                    group = front + rest;
            }
        }
        // Works on the order the step above left, as a word between two nouns goes through both.
        // Candidates that are moved back keep their order among themselves.
        if (index + 1 < pos.size()
            && (pos.at(index + 1) == QLatin1String("NOUN")
                || pos.at(index + 1) == QLatin1String("PROP"))) {
            // "can" before a noun is rarely the container.
            for (CandidateList& group : lists) {
                CandidateList keep, back;
                for (const Candidate& pair : std::as_const(group)) {
                    if (pair.first.rootForm.toLower() == QLatin1String("can")
                        && pair.second.conceptCode().startsWith(QLatin1Char('3')))
                        back.append(pair);
                    else
                        keep.append(pair);
                }
                group = keep + back;
            }
        }
        return;
    }
    if (index != 0 || pos.isEmpty())
        return;
    const QStringList& verbs = englishVerbTags();
    // "May" tagged as a proper name counts as a verb opening when a non-verb follows: PROP then a
    // pronoun tag gives true, PROP then VPRES gives false. A one-word sentence gives false too.
    // The emptiness test must come before the first candidate is read.
    const bool month = pos.size() > 1 && !verbs.contains(pos.at(1))
        && pos.at(0) == QLatin1String("PROP") && !lists.first().isEmpty()
        && lists.first().first().second.word().compare(QLatin1String("may"), Qt::CaseInsensitive)
            == 0;
    if (verbs.contains(pos.at(0)) || pos.at(0) == QLatin1String("PUNCT") || month) {
        static const QStringList codes{QStringLiteral("20900200060000000"),
                                       QStringLiteral("23900200070100000"),
                                       QStringLiteral("23230100260000000")};
        for (CandidateList& group : lists) {
            // The first listed code found in a group goes to its front and the others keep their
            // order. The loop must stop right after the move, since cpt refers to a place in the
            // list that has just shifted. Concepts whose word ends in "n't" are passed over.
            for (int i = 0; i < group.size(); ++i) {
                const WConcept& cpt = group.at(i).second;
                if (cpt.word().right(3).compare(QLatin1String("n't"), Qt::CaseInsensitive) != 0
                    && codes.contains(cpt.conceptCode())) {
                    group.move(i, 0);
                    break;
                }
            }
        }
    }
}

const QSet<QString>& WInternalSymboliser::activeTagsForEnglish() const
{
    // Whatever is missing here is dropped by clearUnusedTagsEnglish. "isFut", for one, is not in
    // the set, so it lasts only if it is put on after the clearing.
    return fillOnce(m_tagsEnglish, {"Pl", "not", "Sg", "PastTense", "PastPerf", "Sup", "Comp"});
}

void WInternalSymboliser::clearUnusedTagsEnglish(QStringList& tags) const
{
    const QSet<QString>& active = activeTagsForEnglish();
    tags.removeIf([&active](const QString& tag) { return !active.contains(tag); });
}

// Tries the first k words as one phrase, from all of them down to two, and takes the first length
// that yields concepts. With three words that is 3, then 2; a single word is not tried. On success
// strings begins with look-up text, part of speech and surface text, followed by any earlier
// contents and the new tags. When nothing is found the result is empty and both strings and words
// are left unchanged.
WConceptList WInternalSymboliser::parseNounPhraseEnglish(QList<WTokenizedWord*>& words,
                                                         QStringList& strings,
                                                         WCml::Language language)
{
    const QStringList phraseTags = WTokenizer::nounPhraseTags(language);
    const QStringList pluralTags = WTokenizer::pluralTags(language);
    const int n = int(words.size());
    for (int k = n; k >= 2; --k) {
        QString lookup, surface, pos;
        QStringList collected;
        for (int j = 0; j < k; ++j) {
            const WTokenizedWord* w = words.at(j);
            // Null entries are skipped before a space is added, so they leave no double space in
            // either text.
            if (!w)
                continue;
            if (!lookup.isEmpty())
                lookup += QLatin1Char(' ');
            if (!surface.isEmpty())
                surface += QLatin1Char(' ');
            QString c, d;
            bool plural = false;
            const WTokenizedSense* first = w->morphemes.isEmpty()
                ? nullptr
                : firstSenseOf(w->morphemes.first());
            // Words with other parts of speech still add their text, but no tags and no part of
            // speech. pos is overwritten each time, so the phrase takes the tag of its last
            // matching word.
            if (first && phraseTags.contains(first->partOfSpeech)) {
                for (const WTokenizedMorpheme& m : w->morphemes)
                    if (const WTokenizedSense* s = firstSenseOf(m))
                        collected += s->morphoTags;
                pos = first->partOfSpeech;
                // A plural word goes into the look-up by its root but keeps its written form in
                // the surface text: "ice creams" is sought as "ice cream" and remains "ice creams"
                // for display.
                for (const QString& t : pluralTags) {
                    bool held = false;
                    for (const WTokenizedMorpheme& m : w->morphemes) {
                        const WTokenizedSense* s = firstSenseOf(m);
                        if (s && s->morphoTags.contains(t)) {
                            plural = held = true;
                            c += s->rootForm;
                        }
                    }
                    if (held)
                        d += w->leadingPunctuation + w->text + w->trailingPunctuation;
                }
            }
            if (!plural) {
                c += w->text;
                d += w->leadingPunctuation + w->text + w->trailingPunctuation;
            }
            // Punctuation morphemes at either end are cut from the look-up.
            QList<WTokenizedMorpheme> ms = w->morphemes;
            while (!ms.isEmpty()) {
                const WTokenizedSense* s = firstSenseOf(ms.first());
                if (!s || !s->morphoTags.contains(QLatin1String("Punct")))
                    break;
                if (c.startsWith(ms.first().text))
                    c.remove(0, ms.first().text.size());
                ms.removeFirst();
            }
            while (!ms.isEmpty()) {
                const WTokenizedSense* s = firstSenseOf(ms.last());
                if (!s || !s->morphoTags.contains(QLatin1String("Punct")))
                    break;
                if (c.endsWith(ms.last().text))
                    c.chop(ms.last().text.size());
                ms.removeLast();
            }
            lookup += c;
            surface += d;
        }
        // Lower case is used for the query alone; strings later receives the look-up text as it
        // was built.
        WConceptList result = conceptsFromWord(lookup.toLower(), language);
        if (result.isEmpty())
            continue;
        for (const QString& t : std::as_const(collected))
            if (!strings.contains(t))
                strings.append(t);
        // Words behind the matched part are released from the phrase: with three words and a hit
        // at k = 2, the third gets -1.
        for (int j = k; j < n; ++j)
            if (words.at(j))
                words.at(j)->nounPhrase = -1;
        strings.prepend(surface);
        strings.prepend(pos);
        strings.prepend(lookup);
        return result;
    }
    return WConceptList();
}

// Translates tags into pictures at fixed places: negation, "est" and "er" at full right, person or
// people at full left, plural at top right and tense on top. "Sup" and "Comp" are handled after
// "not" and use the same place, so the order of these steps matters. A VPAP word gets no picture
// at all.
void WInternalSymboliser::qualifySymbolEnglish(WCmlSymbol& symbol, const WCmlCC& cc,
                                               const WSymboliserQualifierOptions& options)
{
    static const QString negative = QStringLiteral("qualifiers\\ppavix\\n\\negative.emf");
    static const QString people = QStringLiteral("qualifiers\\ppavix\\p\\people qual.emf");
    static const QString person = QStringLiteral("qualifiers\\ppavix\\p\\person.emf");
    static const QString past = QStringLiteral("qualifiers\\ppavix\\p\\past tense.emf");
    static const QString future = QStringLiteral("qualifiers\\ppavix\\f\\future.emf");
    static const QString est = QStringLiteral("qualifiers\\ppavix\\e\\est.emf");
    static const QString er = QStringLiteral("qualifiers\\ppavix\\e\\er.emf");

    const QStringList& tags = cc.tags();
    const QString pos = cc.pos();
    const QString k = cc.conceptCode().left(2);
    if (pos == QLatin1String("VPAP"))
        return;
    // Tags of the form "name=value" count as both parts for "not" and "isFut".
    QStringList working;
    for (const QString& t : tags) {
        if (t.contains(QLatin1Char('=')))
            working += t.split(QLatin1Char('='));
        else
            working += t;
    }
    if (working.contains(QLatin1String("not")))
        symbol.setFullright(negative);
    // Returns before the plural and tense steps, so a person-marked word gets neither. A negation
    // set just above stays.
    if (tags.contains(QLatin1String("PERS"))) {
        symbol.setFullleft(tags.contains(QLatin1String("Pl")) ? people : person);
        return;
    }
    static const QStringList nounTags{QStringLiteral("NOUN"), QStringLiteral("MEAS"),
                                      QStringLiteral("MONEY"), QStringLiteral("CARD"),
                                      QStringLiteral("PROP")};
    if (tags.contains(QLatin1String("Pl")) && nounTags.contains(pos) && k != QLatin1String("31")
        && options.showPlurals()) {
        const QString base = cc.baseWord();
        // For a phrase holding both numbers, the position of the tags tells which word is plural,
        // since parseNounPhraseEnglish gathers them in word order. "bars of chocolate" gives Pl 0,
        // Sg 1 and shows the plural because the head comes before "of". Without "of" the head
        // comes last: "shoe shops" gives Sg 0, Pl 1 and shows it, "sports car" gives Pl 0, Sg 1
        // and does not.
        const int firstPl = int(tags.indexOf(QStringLiteral("Pl")));
        const int firstSg = int(tags.indexOf(QStringLiteral("Sg")));
        bool show = false;
        if (!base.contains(QLatin1Char(' ')))
            show = true;
        else if (firstSg < 0)
            show = true;
        else if (base.contains(QLatin1String("of"), Qt::CaseInsensitive))
            show = firstPl < firstSg;
        else
            show = firstPl > firstSg;
        if (show)
            symbol.setTopright(pluralQualifierPath());
    }
    // Only codes starting 20 or 21 take the past picture. Simple past and perfect share it, so a
    // word with both tags still shows one.
    if (options.showTenses() && (k == QLatin1String("20") || k == QLatin1String("21"))) {
        if (tags.contains(QLatin1String("PastTense")))
            symbol.setTop(past);
        if (tags.contains(QLatin1String("PastPerf")))
            symbol.setTop(past);
    }
    // "isFut" is set by cmapModifiedEnglish on a word whose code it lets stand as it is, and it
    // holds back the future picture here.
    if (pos == QLatin1String("VAUX")
        && (cc.baseWord() == QLatin1String("be") || cc.baseWord() == QLatin1String("will"))
        && options.showTenses() && !working.contains(QLatin1String("isFut")))
        symbol.setTop(future);
    if (tags.contains(QLatin1String("Sup")) && options.showSuperlatives())
        symbol.setFullright(est);
    if (tags.contains(QLatin1String("Comp")) && options.showSuperlatives())
        symbol.setFullright(er);
}

// Returns 1 when the word is to lose its symbol and 0 otherwise, but 0 does not mean unchanged:
// codes may have been cut or emptied and tags edited, even on the following word. The checks run
// from the word's ending to its first code and then to its neighbour, and each relies on the codes
// the earlier ones left.
int WInternalSymboliser::cmapModifiedEnglish(const QList<int>& path, WCmlContentElementList& list,
                                             WCmlCMap* word, WCmlCMap**, int*)
{
    // 1 strips the word: the walk then removes all its concept codes.
    if (!word)
        return 0;
    WCmlChildObjectList<WCmlCC>& codes = word->concepts();
    if (codes.isEmpty())
        return 0;

    const QString text = word->text();
    // The kit splits contractions at the typographic apostrophe as well, so
    // both spellings are one here. Only the last three characters of the
    // trimmed word are ever looked at: they are copied, apostrophes made
    // plain, into a small buffer rather than the whole word into new strings
    // (this runs for every word of every request).
    const QStringView trimmed = QStringView(text).trimmed();
    char16_t tail[3];
    const qsizetype tailSize = std::min<qsizetype>(trimmed.size(), 3);
    for (qsizetype i = 0; i < tailSize; ++i) {
        const char16_t c = trimmed.at(trimmed.size() - tailSize + i).unicode();
        tail[i] = c == 0x2019 ? u'\'' : c;
    }
    auto ending = [&](qsizetype n) {
        n = std::min(n, tailSize);
        return QStringView(tail + tailSize - n, n);
    };
    const QStringView e1 = ending(1);
    const QStringView e2 = ending(2);
    const QStringView e3 = ending(3);
    // Reads the list afresh on each call, because the first entry may be replaced below. The list
    // must not be empty when it is called.
    auto code = [&codes]() { return codes.at(0).conceptCode(); };
    const bool endMark = e1.size() == 1 && (e1.at(0) == QLatin1Char('?') || e1.at(0) == QLatin1Char('!'));

    if (sameText(code(), QLatin1String("22230011480100000"))) {
        const QString lower = text.toLower();
        if (lower == QLatin1String("sawn") || lower == QLatin1String("sawed"))
            return 1;
    }

    // A word carrying the sentence's end mark does not stand for the
    // question/exclamation concept itself.
    if (endMark && codes.size() == 1 && text != e1
        && (sameText(code(), QLatin1String("13800011470000000"))
            || sameText(code(), QLatin1String("13820500640000000")))) {
        codes.removeAt(0);
        // The empty entry keeps position 0 readable for the block below, where its blank code
        // marks it as no reading of the word's own and leads to the list being cleared.
        codes.append(WCmlCC());
    }

    // Contractions ('m, 's, 'd, 're) and end marks: a single reading from
    // the database goes; of several only the word's own stays, except for a
    // pronoun with 'd ("I'd" may be "I had" or "I would"). The tokenizer
    // keeps the end mark with the last word of the sentence, so a word with
    // only an end mark keeps its own single reading; only the end mark's
    // concept (emptied above) goes.
    const bool contraction = endsAs(e2, "'m") || endsAs(e2, "'s") || endsAs(e2, "'d") || endsAs(e3, "'re");
    if (contraction || endMark) {
        if (codes.size() == 1) {
            const bool ownReading = !contraction && !codes.at(0).conceptCode().isEmpty();
            // A reading that has a word list source is kept even on a contraction. Otherwise the
            // list is emptied here, and the function must return at once because everything below
            // reads the first entry.
            if (!ownReading && text != QLatin1String("?") && text != QLatin1String("!")
                && codes.at(0).wordlistSource().isNull()) {
                codes.clear();
                return 0;
            }
        } else if (!(endsAs(e2, "'d") && codes.at(0).pos().contains(QLatin1String("PRON")))) {
            // Removing from the end keeps the first entry, the one the remaining checks use, in
            // place.
            while (codes.size() > 1)
                codes.removeAt(codes.size() - 1);
        }
    }

    // Read and changed through the stored node: the list's own index would
    // mark the whole sentence changed for every word, and a tag change marks
    // it by itself.
    WCmlCC& first = *codes.pointerAt(0);
    const QString c0 = first.conceptCode();
    const bool beCode =
        sameText(c0, QLatin1String("20310010290100000")) || sameText(c0, QLatin1String("22310010290100000"));

    if (c0.size() >= 2 && c0.at(0) == QLatin1Char('3') && c0.at(1) == QLatin1Char('9') && first.tags().contains(QLatin1String("Pl")))
        return 1;
    // Forms of "be" with these codes are stripped unless they are tagged VBPAST. Those stay, but
    // lose "PastTense" a few lines below; otherwise a code starting 20 would also get the past
    // picture in qualifySymbolEnglish.
    if (beCode && sameText(first.baseWord(), QLatin1String("be")) && !sameText(first.pos(), QLatin1String("VBPAST")))
        return 1;
    if (sameText(c0, QLatin1String("20230020820000000")) && sameText(first.baseWord(), QLatin1String("be"))
        && !first.tags().contains(QLatin1String("2P")) && !first.tags().contains(QLatin1String("Pl")))
        return 1;
    if (beCode && sameText(first.pos(), QLatin1String("VBPAST"))) {
        QStringList tags = first.tags();
        tags.removeAll(QStringLiteral("PastTense"));
        first.setTags(tags);
    }
    if (sameText(c0, QLatin1String("21310010290100000"))) {
        first.setTags(first.tags() << QStringLiteral("isFut"));
        return 0;
    }

    // A form of "have" before a verb: the tense is shown once, by neither
    // word's past-tense picture; the auxiliary keeps a symbol only for the
    // codes that stand for the tense itself.
    static const QStringList auxiliaries{QStringLiteral("VHPAST"), QStringLiteral("VHPRES"),
                                         QStringLiteral("VHPRES3"), QStringLiteral("VHPAP")};
    // Every auxiliary's part of speech starts "VH": most words are passed
    // over without a look through the list.
    const QString pos = first.pos();
    // The size test guards the two character reads and fits the shortest entry, "VHPAP". Words in
    // "n't" are left out because stripping "hadn't" would take its negation away with it.
    if (pos.size() >= 5 && pos.at(0) == QLatin1Char('V') && pos.at(1) == QLatin1Char('H')
        && auxiliaries.contains(pos) && !endsAs(e3, "n't")) {
        WCmlCMap* next = nullptr;
        QList<int> nextPath;
        adjacentSentenceCMap(path, list, &next, nextPath, 1);
        // next stays null when no following word is found, and a word without concepts has no verb
        // to inspect. In both cases the auxiliary keeps its symbol and tags.
        if (next && next != word && !next->concepts().isEmpty()) {
            WCmlCC& verb = *next->concepts().pointerAt(0);
            // The kit marks a verb by its part of speech rather than by a
            // "Verb" feature; either counts.
            static const QStringList kitVerbTags = WTokenizer::verbTags(WCml::English_UK);
            if (verb.tags().contains(QLatin1String("Verb")) || kitVerbTags.contains(verb.pos())) {
                QStringList verbTags = verb.tags();
                verbTags.removeAll(QStringLiteral("PastTense"));
                verbTags.removeAll(QStringLiteral("PastPerf"));
                // The verb gives up its tense tags before the auxiliary is judged, so this happens
                // whether the auxiliary is stripped or kept. In "has walked", "walked" loses its
                // past picture, and "has" goes too unless its code is one of the four tested next.
                verb.setTags(verbTags);
                const bool tenseCode = beCode || sameText(c0, QLatin1String("20310010290000000"))
                    || sameText(c0, QLatin1String("22310010290000000"));
                if (!tenseCode)
                    return 1;
                QStringList tags = first.tags();
                tags.removeAll(QStringLiteral("PastTense"));
                first.setTags(tags);
                return 0;
            }
        }
    }
    return 0;
}

bool WInternalSymboliser::duplicateCMapEnglish(const QList<int>&, WCmlContentElementList&,
                                               WCmlCMap*, WCmlCMap*, int)
{
    return false;
}

bool WInternalSymboliser::shouldRemoveSingularEnglish(const QStringList& tags) const
{
    return hasTagWithout(tags, {"Pl"}, {"Sg"});
}

// Replaces the text with the country, matching the whole text without regard to case. Anything not
// in the table leaves the text empty, not unchanged: "Spaniard" becomes "Spain", while "Spaniards"
// becomes an empty string. Callers that still need the original must keep a copy.
void WInternalSymboliser::containsOverseasPersonEnglish(QString& text)
{
    static const QHash<QString, QString> people{{QStringLiteral("american"), QStringLiteral("America")},
                                                {QStringLiteral("spaniard"), QStringLiteral("Spain")},
                                                {QStringLiteral("icelander"), QStringLiteral("Iceland")},
                                                {QStringLiteral("brazilian"), QStringLiteral("Brazil")}};
    text = people.value(text.toLower());
}

// Same contract as for persons, with an empty text when there is no match, but a different table:
// "Spanish" gives "Spain" here and nothing above, and "Spaniard" the reverse. "American" and
// "Brazilian" are in both.
void WInternalSymboliser::containsOverseasAdjectiveEnglish(QString& text)
{
    static const QHash<QString, QString> adjectives{
        {QStringLiteral("american"), QStringLiteral("America")},
        {QStringLiteral("spanish"), QStringLiteral("Spain")},
        {QStringLiteral("icelandic"), QStringLiteral("Iceland")},
        {QStringLiteral("brazilian"), QStringLiteral("Brazil")}};
    text = adjectives.value(text.toLower());
}
