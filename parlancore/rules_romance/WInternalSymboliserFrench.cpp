/*
 * Repairs French readings before their concepts are looked up, orders and filters the candidates,
 * and chooses the small pictures set around a symbol. The stages hand over through root forms,
 * concept codes and tags: emptying a root form or a code silences a word without removing it. The
 * candidate rules put "apossq" or "apossnq" on question words, the post-filter reads those marks
 * on a word and its neighbour, and the qualifier step draws from the tags that the post-filter
 * leaves. The post-filter's numbered rules run in order on one word, and later rules see what
 * earlier ones changed.
 */
#include "WInternalSymboliser.h"

#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlSymbol.h"
#include "WTokenizer.h"

#include <algorithm>

// The French rule set: the sentence pass that repairs the kit's readings,
// the candidate and noun-phrase rules of the concept lookup, the post-filter
// that keeps or drops each word's readings by its neighbours, and the
// qualifier pictures. Every tag and part of speech tested here is one the
// kit's French table (fra.tags) produces, or one these rules add themselves
// ("apossq", "apossnq", "Quest").

namespace {

// The match is exact and minds case: the French table writes "PL" and "SG" where the Italian rules
// test "Pl" and "Sg".
bool frHas(const QStringList& tags, const char* tag)
{
    return tags.contains(QLatin1String(tag));
}

// A text equal to a rule word. A rule word missing from the string table is
// empty, and a rule whose word is missing does not apply: an empty text
// (an emptied root form, an empty base word) is not taken for it.
bool frIsWord(const QString& text, const QString& word)
{
    return !word.isEmpty() && text == word;
}

// The prefix test takes in NOUN_SG, NOUN_PL and NOUN_INV together. "PC" and "RELPRO" do not count,
// so a clitic or relative is not taken for a subject by the rules that ask here.
bool frIsNounLike(const QString& pos)
{
    return pos.startsWith(QLatin1String("PRON")) || pos.startsWith(QLatin1String("NOUN"))
        || pos == QLatin1String("NUM");
}

// The concept code the name of the verb appeler ("je m'appelle") stands for.
const QLatin1String kFrNameCode("20800100740000000");

// One neighbour of the word being filtered.
struct FrNeighbour
{
    // Stays null when the step finds no neighbour, so exists() is the first thing to ask.
    WCmlCMap* map = nullptr;
    // The neighbour's own position, from which a further step can start, for instance past a "ne"
    // to the subject before it.
    QList<int> path;

    bool exists() const { return map != nullptr; }
    bool hasCodes() const { return map && !map->concepts().isEmpty(); }
    // Needs hasCodes() to be true: at(0) on an empty list is out of range. It returns a copy, so
    // changes to it do not reach the neighbour's map.
    WCmlCC first() const { return map->concepts().at(0); }
    // A missing neighbour gives an empty text, which equals none of the literal words it is
    // compared with.
    QString lowered() const { return map ? map->text().toLower() : QString(); }
    // A copy of the first concept code, or a fresh one (language UNKNOWN)
    // when the neighbour has none.
    WCmlCC candidate() const { return hasCodes() ? first() : WCmlCC(); }
};

// The negation "ne" before a word: a reading of "ne" as negation, or a map
// without readings whose text is "ne".
bool frIsNegation(const FrNeighbour& b)
{
    // candidate() covers both cases in one value: a neighbour without readings gives a fresh code
    // whose language is UNKNOWN, and the last test uses that to tell it from a "ne" that was read
    // as something else.
    const WCmlCC c = b.candidate();
    if (c.pos() == QLatin1String("NEG") && c.baseWord() == QLatin1String("ne"))
        return true;
    return c.language() == WCml::UNKNOWN && b.lowered() == QLatin1String("ne");
}

// A morpheme the kit split off as punctuation: its first reading carries "Punct".
bool frIsPunctuation(const WTokenizedMorpheme& morpheme)
{
    return !morpheme.senses.isEmpty() && morpheme.senses.at(0).morphoTags.contains(QLatin1String("Punct"));
}

// Puts a changed first concept code back in place of the map's first one.
void frWriteBack(WCmlCMap* map, const WCmlCC& cc)
{
    // The map must have at least one concept. The rules change a copy, so a change that is not put
    // back here is lost to the map.
    map->concepts().removeAt(0);
    map->concepts().insert(0, cc);
}

} // namespace

// ------------------------------------------------------------ sentence pass

void WInternalSymboliser::dealSentenceIteratorFrench(SentenceIterator sentence, const QString& text)
{
    settleRomanceReadings(sentence, WCml::French);
    // A question word right before "est-ce que" ("où est-ce que", "quand
    // est-ce que") is the interrogative, not the relative the tagger may
    // prefer: its other readings go.
    for (qsizetype i = 0; i + 1 < sentence->words.size(); ++i) {
        WTokenizedWord& word = sentence->words[i];
        const WTokenizedWord& next = sentence->words.at(i + 1);
        // The tests run from left to right, and the emptiness checks have to come before
        // constFirst(), which needs a filled list.
        if (word.morphemes.isEmpty() || next.morphemes.isEmpty()
            || next.morphemes.constFirst().senses.isEmpty()
            || !frHas(next.morphemes.constFirst().senses.constFirst().morphoTags, "Estceque"))
            continue;
        // In a word of several morphemes the last one stands next to "est-ce que", so its readings
        // are the ones that are narrowed.
        QList<WTokenizedSense>& senses = word.morphemes.last().senses;
        const auto interrogative = [](const WTokenizedSense& s) { return frHas(s.morphoTags, "AdvInt"); };
        // Without this check a word that has no "AdvInt" reading would lose its whole list of
        // readings.
        if (std::any_of(senses.cbegin(), senses.cend(), interrogative))
            senses.removeIf([&interrogative](const WTokenizedSense& s) { return !interrogative(s); });
    }
    for (WTokenizedWord& word : sentence->words) {
        // Both flags belong to one word and are set only for a two-part word; for others the root
        // forms reach the fixes below unchanged.
        bool elided = false;
        bool unknown = false;
        // Punctuation the kit hands over as morphemes of the word ("l'organisation)")
        // does not make the article and its noun anything else than a two-part word.
        int first = 0;
        // The window from first to last shrinks over punctuation at both ends. "l'organisation)"
        // has the morphemes 0 "l'", 1 "organisation" and 2 ")": last goes from 2 to 1, and last -
        // first is 1, a two-part word. A word of nothing but punctuation ends with first above
        // last and fails that test.
        int last = int(word.morphemes.size()) - 1;
        while (first <= last && frIsPunctuation(word.morphemes.at(first)))
            ++first;
        while (last >= first && frIsPunctuation(word.morphemes.at(last)))
            --last;
        const bool twoMorphemes = last - first == 1;
        if (twoMorphemes) {
            const WTokenizedMorpheme& article = word.morphemes.at(first);
            const WTokenizedMorpheme& noun = word.morphemes.at(last);
            const QString root = article.senses.isEmpty() ? QString() : article.senses.at(0).rootForm;
            elided = root == QLatin1String("le") && article.text.toLower() == QLatin1String("l'");
            // The noun is looked up here by the root the kit gave, before fixTokenizedSenseFrench
            // has touched it. The marks are stripped first because the look-up needs the plain
            // word.
            QString lookup = noun.senses.isEmpty() ? QString() : noun.senses.at(0).rootForm;
            modifyTestForStarsFrench(lookup, WTokenizedWord());
            unknown = conceptsFromWord(lookup.toLower(), WCml::French).isEmpty();
        }
        for (int i = 0; i < word.morphemes.size(); ++i) {
            WTokenizedMorpheme& morpheme = word.morphemes[i];
            for (WTokenizedSense& sense : morpheme.senses) {
                // An elided article in front of a noun without a concept would otherwise be the
                // one part of the word to show something. Clearing comes before the fix, so the
                // rule for the root "le" no longer matches this reading.
                if (twoMorphemes && i == first && elided && unknown)
                    sense.rootForm.clear();
                fixTokenizedSenseFrench(sense, morpheme.text, text, QString(), false);
            }
        }
    }
}

// Changes one reading in place by its typed form and its root. The first rule that returns ends
// the work, so the order decides where two could match. Each path returns false, and the last
// three parameters are not used.
bool WInternalSymboliser::fixTokenizedSenseFrench(WTokenizedSense& sense, QString morphemeText,
                                                  QString, QString, bool) const
{
    const QString surface = morphemeText.toLower();
    const QString root = sense.rootForm.toLower();
    // Words typed without their diacritic are not looked up as the
    // dictionary word the kit restored.
    if (surface == QLatin1String("garcon") && frIsWord(root, ruleWord(QStringLiteral("ISYM_FR_GARCON")))) {
        sense.rootForm.clear();
        return false;
    }
    if (surface == QLatin1String("ca") && frIsWord(root, ruleWord(QStringLiteral("ISYM_FR_CA")))) {
        sense.rootForm.clear();
        return false;
    }
    if (surface == QLatin1String("lecon") && frIsWord(root, ruleWord(QStringLiteral("ISYM_FR_LECON")))) {
        sense.rootForm.clear();
        return false;
    }
    // The contraction is looked up as its preposition; the article in it gets no root of its own.
    if (root == QLatin1String("du")) {
        sense.rootForm = QStringLiteral("de");
        return false;
    }
    // These three are given the part of speech of an adverb whatever the kit said. The root stays,
    // so the look-up itself does not change.
    if (root == QLatin1String("rien") || root == QLatin1String("chaque")
        || root == QLatin1String("quelque")) {
        sense.partOfSpeech = QStringLiteral("ADV");
        return false;
    }
    const bool plural = frHas(sense.morphoTags, "PL");
    if (root == QLatin1String("le")) {
        // A clitic reading of "le" becomes a determiner whose number follows the "PL" tag, while
        // other parts of speech stay as they are. This branch does not return; the tests after it
        // go by other words.
        if (sense.partOfSpeech == QLatin1String("CLIT"))
            sense.partOfSpeech = plural ? QStringLiteral("DET_PL") : QStringLiteral("DET_SG");
        if (plural)
            sense.rootForm = QStringLiteral("les");
    }
    if (root == QLatin1String("il")) {
        // The kit's one root is spread over four forms: Fem with PL gives "elles", Fem alone
        // "elle", PL alone "ils", and neither leaves "il". The subject tests for appeler in
        // cmapModifiedFrench name these base words separately.
        if (frHas(sense.morphoTags, "Fem"))
            sense.rootForm = plural ? QStringLiteral("elles") : QStringLiteral("elle");
        else if (plural)
            sense.rootForm = QStringLiteral("ils");
        return false;
    }
    static const QStringList demonstratives{"ces", "cet", "cette", "celles", "ceux", "celles-ci",
                                            "ceux-ci"};
    // The typed form becomes the root, so that "cette" and "ceux-ci" are looked up as themselves
    // and not under a shared lemma.
    if (demonstratives.contains(surface)) {
        sense.rootForm = surface;
        return false;
    }
    const QString cellesla = ruleWord(QStringLiteral("ISYM_FR_CELLESLA"));
    const QString ceuxla = ruleWord(QStringLiteral("ISYM_FR_CEUXLA"));
    // The two rule words are compared through frIsWord, so an entry missing from the string table
    // cannot match. "des" is turned to "de" just where its root is "un"; with another root it
    // stays as it is.
    if (frIsWord(surface, cellesla))
        sense.rootForm = cellesla;
    else if (frIsWord(surface, ceuxla))
        sense.rootForm = ceuxla;
    else if (surface == QLatin1String("des") && root == QLatin1String("un"))
        sense.rootForm = QStringLiteral("de");
    return false;
}

const QSet<QString>& WInternalSymboliser::activeTagsForFrench() const
{
    // The set is filled once and then shared through m_tagsFrench. It includes the marks that
    // modifyCCListFrench adds and the "Quest" that the post-filter adds, beside the tense and
    // person tags that later rules test.
    return fillOnce(m_tagsFrench,
                    {"Fem", "Masc", "Def", "SG", "PL", "Det", "PC", "P1", "P2", "P3", "Adj",
                     "Noun", "Punct", "Quest", "IndI", "<PaPrt>", "PasS", "SubjI", "Fut", "Cond",
                     "apossq", "apossnq", "AdvInt", "Refl"});
}

void WInternalSymboliser::clearUnusedTagsFrench(QStringList& tags) const
{
    keepActiveTags(tags, activeTagsForFrench());
}

// ------------------------------------------------------------ concept lookup

void WInternalSymboliser::modifyTestForStarsFrench(QString& text, const WTokenizedWord&) const
{
    removeKitMarks(text);
}

void WInternalSymboliser::modifyCCListFrench(CandidateLists& lists, const QStringList& pos,
                                             int index)
{
    // The guard also keeps pos.at(index) below within the list.
    if (index < 0 || index >= pos.size())
        return;
    // The places that count as edge are the second and the last but one. With five entries these
    // are 1 and 3, so a question word at 1 gets "apossq" and one at 2 gets "apossnq".
    const bool edge = index == 1 || index == pos.size() - 2;
    if (pos.at(index) == QLatin1String("RELPRO")) {
        const QString mark = edge ? QStringLiteral("apossq") : QStringLiteral("apossnq");
        for (CandidateList& list : lists) {
            for (Candidate& pair : list) {
                // The word is read from the concept code but the mark goes on the tokenized
                // reading paired with it, so other candidates in the same list stay unmarked.
                const QString word = pair.second.word();
                if (word == QLatin1String("qui") || word == QLatin1String("qui est-ce qui")
                    || word == QLatin1String("quoi"))
                    pair.first.morphoTags.append(mark);
            }
        }
    }
    const QString current = pos.at(index);
    if ((index == 0 || index == pos.size() - 2)
        && (current == QLatin1String("CONN") || current == QLatin1String("RELPRO")
            || current == QLatin1String("CONJQUE"))) {
        // Function words of class 53 first; each moved pair goes before the
        // ones moved earlier.
        for (CandidateList& list : lists) {
            // Moving an entry to the front shifts just the entries before it, so the loop neither
            // skips nor repeats one. With A, 53x, B, 53y the list becomes 53x, A, B, 53y and then
            // 53y, 53x, A, B. Readings rooted in "quel" keep their place.
            for (int i = 0; i < list.size(); ++i) {
                const Candidate& pair = list.at(i);
                if (pair.second.conceptCode().startsWith(QLatin1String("53"))
                    && pair.first.rootForm != QLatin1String("quel"))
                    list.move(i, 0);
            }
        }
    }
}

WConceptList WInternalSymboliser::parseNounPhraseFrench(QList<WTokenizedWord*>& words,
                                                        QStringList& strings,
                                                        WCml::Language language)
{
    // The search tries the longest run from the first word and shortens it from the end: three
    // words are tried as 3, then as 2. A single word is not tried, and when nothing is found both
    // words and strings are left as they came.
    const QStringList phraseTags = WTokenizer::nounPhraseTags(language);
    const QStringList pluralTags = WTokenizer::pluralTags(language);
    for (int n = words.size(); n >= 2; --n) {
        QString lookup, phrase, partOfSpeech;
        QStringList tags;
        // Two texts grow side by side: lookup holds what the dictionary is asked, with plurals
        // turned to their roots, and phrase holds the words as typed with their punctuation.
        for (int w = 0; w < n; ++w) {
            const WTokenizedWord* word = words.at(w);
            if (!lookup.isEmpty())
                lookup += QLatin1Char(' ');
            if (!phrase.isEmpty())
                phrase += QLatin1Char(' ');
            QString wordText, surface;
            const WTokenizedSense* first = word->firstSense();
            bool pluralForm = false;
            if (first && phraseTags.contains(first->partOfSpeech)) {
                for (const WTokenizedMorpheme& m : word->morphemes) {
                    if (m.senses.isEmpty())
                        continue;
                    // The number of the phrase is taken from its first word. A "PL" on a later
                    // word, such as a plural complement, must not make the whole phrase plural.
                    QStringList t = m.senses.at(0).morphoTags;
                    if (w > 0)
                        t.removeAll(QStringLiteral("PL"));
                    tags += t;
                }
                // The first part of speech that begins with "NOUN" stays; until then each phrase
                // word replaces the one before. An opening DET_SG is turned into NOUN_INV, which
                // begins with "NOUN" and so settles the matter at once.
                if (!partOfSpeech.startsWith(QLatin1String("NOUN")))
                    partOfSpeech = first->partOfSpeech == QLatin1String("DET_SG")
                        ? QStringLiteral("NOUN_INV")
                        : first->partOfSpeech;
                for (const QString& pluralTag : pluralTags) {
                    bool had = false;
                    for (const WTokenizedMorpheme& m : word->morphemes) {
                        if (m.senses.isEmpty() || !m.senses.at(0).morphoTags.contains(pluralTag))
                            continue;
                        had = true;
                        // Plural morphemes add their roots to the look-up text. If that leaves
                        // just the article's root "le", it is dropped, so the article does not
                        // stand in the phrase that is looked up.
                        wordText += m.senses.at(0).rootForm;
                        if (wordText == QLatin1String("le"))
                            wordText.clear();
                    }
                    if (had) {
                        surface += word->leadingPunctuation + word->text + word->trailingPunctuation;
                        pluralForm = true;
                    }
                }
            }
            if (!pluralForm) {
                // A word without a plural tag is looked up as typed, not by its root.
                wordText += word->text;
                surface += word->leadingPunctuation + word->text + word->trailingPunctuation;
            }
            // Punctuation the kit kept as morphemes at either end of the word.
            int from = 0;
            int to = word->morphemes.size() - 1;
            // Both loops keep from <= to, so a word made up of punctuation is not trimmed twice.
            // The index moves on even when wordText lacks the mark, as it may after being built
            // from roots.
            while (from <= to && !word->morphemes.at(from).senses.isEmpty()
                   && word->morphemes.at(from).senses.at(0).morphoTags.contains(QLatin1String("Punct"))) {
                const QString t = word->morphemes.at(from).text;
                if (wordText.startsWith(t))
                    wordText.remove(0, t.size());
                ++from;
            }
            while (from <= to && !word->morphemes.at(to).senses.isEmpty()
                   && word->morphemes.at(to).senses.constLast().morphoTags.contains(QLatin1String("Punct"))) {
                const QString t = word->morphemes.at(to).text;
                if (wordText.endsWith(t))
                    wordText.chop(t.size());
                --to;
            }
            lookup += wordText;
            phrase += surface;
        }
        lookup = lookup.toLower();
        // An elided article is cut from the front of the whole phrase, two characters with its
        // apostrophe. Further inside the phrase it stays.
        if (lookup.startsWith(QLatin1String("l'")))
            lookup.remove(0, 2);
        const WConceptList concepts = conceptsFromWord(lookup.toLower(), language);
        if (concepts.isEmpty())
            continue;
        for (const QString& t : std::as_const(tags))
            if (!strings.contains(t))
                strings.append(t);
        // The words beyond the run that was found are released from the phrase.
        for (int w = n; w < words.size(); ++w)
            words[w]->nounPhrase = -1;
        // Prepending in this order leaves strings as lookup, part of speech, phrase, then the
        // earlier entries and the tags. Whoever reads them goes by position.
        strings.prepend(phrase);
        strings.prepend(partOfSpeech);
        strings.prepend(lookup);
        return concepts;
    }
    return WConceptList();
}

// ------------------------------------------------------------ post-filter

int WInternalSymboliser::cmapModifiedFrench(const QList<int>& path, WCmlContentElementList& list,
                                            WCmlCMap* word, WCmlCMap** verdict, int*)
{
    *verdict = word;
    // The rules below rely on a first concept. A map without one is kept as it is.
    if (!word || word->concepts().isEmpty())
        return 0;
    const QString etre = ruleWord(QStringLiteral("ISYM_FR_ETRE"));
    const QString aWord = ruleWord(QStringLiteral("ISYM_FR_A_GRAV"));
    WCmlCC w = word->concepts().at(0);
    const QString lowered = word->text().toLower();

    // Starts from a given position, not from the word itself, so a rule can walk two places by
    // handing in the path of the first neighbour.
    auto step = [this, &list](const QList<int>& from, int direction) {
        FrNeighbour n;
        adjacentSentenceCMap(from, list, &n.map, n.path, direction);
        return n;
    };
    // A null verdict together with 1 means that the reading goes. The other way out is 0 with the
    // verdict still on the word, even when a rule has changed its concepts in place.
    auto drop = [verdict]() {
        *verdict = nullptr;
        return 1;
    };
    const FrNeighbour next = step(path, 1);
    const FrNeighbour previous = step(path, -1);
    // The rules that keep or set fixed concept codes take effect only where
    // the language's database holds one of those codes; without them they
    // would strip every reading of the word.
    auto known = [this](const QStringList& codes) {
        // One known code out of the list is enough for the rule to apply.
        for (const QString& c : codes)
            if (conceptCodeKnown(c, WCml::French))
                return true;
        return false;
    };

    // 1. "en" before a present participle ("en mangeant").
    if (w.baseWord() == QLatin1String("en") && next.hasCodes()) {
        const WCmlCC x = next.first();
        WCmlCC tested = x;
        // A reflexive may stand between "en" and the participle, as in "en se levant": then the
        // word after it is tested, or the second concept of the same map when nothing with a
        // concept follows.
        if (x.baseWord() == QLatin1String("se") || x.baseWord() == QLatin1String("si")) {
            const FrNeighbour after = step(next.path, 1);
            if (after.hasCodes())
                tested = after.first();
            else if (next.map->concepts().size() == 2)
                tested = next.map->concepts().at(1);
        }
        // Before a present participle just one code of "en" survives; its other readings are
        // dropped.
        if (tested.pos() == QLatin1String("VERB_PRP")
            && w.conceptCode() != QLatin1String("70310010330000000"))
            return drop();
    }

    // 2. The preposition à before a question word, 3. "de" before "quoi":
    // the question word carries the meaning.
    if (frIsWord(lowered, aWord) && next.hasCodes()
        && (frHas(next.first().tags(), "apossq") || frHas(next.first().tags(), "apossnq"))) {
        // The reading stays in the map with an empty code, so neighbours still find a preposition
        // with this text. Rule 4 depends on that when it asks for the word before.
        w.setConceptCode(QString());
        frWriteBack(word, w);
    }
    if (lowered == QLatin1String("de") && next.hasCodes()
        && next.lowered() == QLatin1String("quoi")) {
        w.setConceptCode(QString());
        frWriteBack(word, w);
    }

    // 4. Question words after a preposition.
    if ((frHas(w.tags(), "apossq") || frHas(w.tags(), "apossnq")) && previous.hasCodes()) {
        const bool question = frHas(w.tags(), "apossq");
        const QString p = previous.lowered();
        // Gives false and changes nothing where the database lacks the code. As the last part of
        // each condition below, it also holds back the write-back, so a word never ends up with
        // half of the change.
        auto set = [&known, &w](const QString& code) {
            if (!known({code}))
                return false;
            w.setConceptCode(code);
            return true;
        };
        // "à qui" gets a code of its own, one for a question word at the edge and another inside
        // the sentence, and with it the base word "qui est-ce que". "quoi" after "à" is left
        // alone.
        if (frIsWord(p, aWord) && lowered != QLatin1String("quoi")
            && set(question ? QStringLiteral("53800100640000000")
                            : QStringLiteral("52800100640000000"))) {
            w.setBaseWord(QStringLiteral("qui est-ce que"));
            frWriteBack(word, w);
        }
        if (p == QLatin1String("de") && lowered == QLatin1String("quoi")
            && set(question ? QStringLiteral("53900400780000000")
                            : QStringLiteral("11900400780000000")))
            frWriteBack(word, w);
        // "de qui" and "pour qui" share their codes. Again the mark "apossq" picks the question
        // code and "apossnq" the other.
        if ((p == QLatin1String("de") || p == QLatin1String("pour")) && lowered == QLatin1String("qui")
            && set(question ? QStringLiteral("53800100620000000")
                            : QStringLiteral("50010050090000000")))
            frWriteBack(word, w);
    }

    // 5. The inverted subject pronoun of a question ("viens-tu").
    if (word->concepts().size() > 1) {
        const int lastAt = word->concepts().size() - 1;
        const WCmlCC& last = word->concepts().at(lastAt);
        const WCmlCC& before = word->concepts().at(lastAt - 1);
        // A part of speech beginning with "PRON" is enough by itself, but a "PC" must follow a
        // verb or auxiliary in the same map.
        if (last.pos().startsWith(QLatin1String("PRON"))
            || (last.pos() == QLatin1String("PC")
                && (before.pos().startsWith(QLatin1String("VERB"))
                    || before.pos().startsWith(QLatin1String("VAUX"))))) {
            // The copy is taken before removeAt(), because last refers into the list that changes.
            // The index is at least 1 here, so w still matches the first concept.
            // qualifySymbolFrench turns the tag into the question picture.
            WCmlCC marked = last;
            marked.setTags(marked.tags() << QStringLiteral("Quest"));
            word->concepts().removeAt(lastAt);
            word->concepts().append(marked);
        }
    }

    // 6. "est-ce que" after an interrogative.
    if (frHas(w.tags(), "Estceque") && previous.hasCodes()) {
        // After such a question word "est-ce que" adds nothing, so its reading goes and the
        // interrogative stands alone.
        const WCmlCC f = previous.first();
        if ((frHas(f.tags(), "AdvInt") && f.pos() == QLatin1String("CONN"))
            || (f.baseWord() == QLatin1String("lequel") && f.pos() == QLatin1String("RELPRO")))
            return drop();
    }

    // 7. A form of appeler after its subject: the name reading ("je
    // m'appelle") or the calling one.
    const bool nameKnown = known({kFrNameCode});
    if (w.baseWord() == QLatin1String("appeler") && previous.exists() && nameKnown) {
        const QStringList t = w.tags();
        // The subject is found in steps: the word before, or the one before that when a "ne"
        // stands between, and the second concept when the map found holds exactly two.
        WCmlCC s = previous.candidate();
        FrNeighbour source = previous;
        if (frIsNegation(previous)) {
            const FrNeighbour before = step(previous.path, -1);
            if (before.exists()) {
                source = before;
                if (before.hasCodes())
                    s = before.first();
            }
        }
        if (source.map->concepts().size() == 2)
            s = source.map->concepts().at(1);
        const QString b = s.baseWord();
        // "nous" and "vous" must agree with the verb in person and number, since both can also be
        // objects. The third-person pronouns, "tu", nouns and numerals count without that check.
        const bool agrees = (b == QLatin1String("nous") && frHas(t, "P1") && frHas(t, "PL"))
            || (b == QLatin1String("vous") && frHas(t, "P2") && frHas(t, "PL"))
            || b == QLatin1String("tu") || b == QLatin1String("il") || b == QLatin1String("ils")
            || b == QLatin1String("elle") || b == QLatin1String("elles")
            || s.pos().startsWith(QLatin1String("NOUN")) || s.pos() == QLatin1String("NUM");
        const QString mc = word->concepts().at(0).conceptCode();
        if (agrees) {
            // An empty code marks a pronoun that just repeats the subject, as rule 8 leaves it. In
            // "nous nous appelons", once the second "nous" is empty, the verb keeps its name
            // reading alone; after a subject that still has a code, the name reading goes.
            if ((s.conceptCode().isEmpty() && mc != kFrNameCode)
                || (!s.conceptCode().isEmpty() && mc == kFrNameCode))
                return drop();
        } else if (b == QLatin1String("avoir")) {
            // After avoir the name reading goes, and after être it is the one that stays, as in
            // "s'est appelé" against "a appelé".
            if (mc == kFrNameCode)
                return drop();
        } else if (frIsWord(b, etre)) {
            if (mc != kFrNameCode)
                return drop();
        } else if (s.pos().startsWith(QLatin1String("PRON"))) {
            if (mc.isEmpty() || mc == kFrNameCode)
                return drop();
        }
    }

    // 8. A pronoun that repeats the person of the subject before it.
    const QString wPos = w.pos();
    if (wPos == QLatin1String("PC") || wPos.startsWith(QLatin1String("PRON"))
        || wPos == QLatin1String("RELPRO")
        || (wPos == QLatin1String("CONN") && word->concepts().size() > 1)) {
        // When a reading carries several person tags the highest wins, because the tests overwrite
        // one another.
        int person = 0;
        if (frHas(w.tags(), "P1"))
            person = 1;
        if (frHas(w.tags(), "P2"))
            person = 2;
        if (frHas(w.tags(), "P3"))
            person = 3;
        // A conjunction joined to a further concept has no person tag of its own and is treated as
        // third person.
        if (wPos == QLatin1String("CONN") && word->concepts().size() >= 2 && person == 0)
            person = 3;
        if (previous.exists()) {
            // d says whether the pronoun is a repetition to be silenced. It is first guessed from
            // the kind of neighbour, then corrected below when the neighbour is a possible
            // subject.
            WCmlCC s = previous.candidate();
            bool d = false;
            if (frIsNegation(previous)) {
                const FrNeighbour before = step(previous.path, -1);
                if (before.exists()) {
                    if (before.hasCodes()) {
                        const WCmlCC f = before.first();
                        if (frIsNounLike(f.pos()))
                            s = f;
                    } else {
                        d = true;
                    }
                }
            } else if (previous.hasCodes()) {
                d = previous.first().baseWord() == QLatin1String("qui est-ce qui");
            } else {
                // A neighbour without readings counts as a subject that the pronoun repeats,
                // except "est-ce que", which merely opens the question.
                d = previous.lowered() != QLatin1String("est-ce que");
            }
            if (frIsNounLike(s.pos())) {
                const bool nounSubject = s.pos().startsWith(QLatin1String("NOUN"))
                    || s.pos() == QLatin1String("NUM");
                // "je me lave": "me" has P1 and so has "je", so "me" is silenced.
                if (person == 1 && frHas(s.tags(), "P1"))
                    d = true;
                if (person == 2 && frHas(s.tags(), "P2"))
                    d = true;
                if (person == 3) {
                    if (frHas(s.tags(), "P3") || nounSubject)
                        d = true;
                    // After a noun a third-person pronoun is a repetition just when it is
                    // reflexive. "Marie se lave" silences "se", while in "Marie le voit" the
                    // pronoun means somebody else and stays.
                    if (!frHas(w.tags(), "Refl") && (!frHas(s.tags(), "P3") || nounSubject))
                        d = false;
                }
            }
            if (d) {
                const auto& codes = word->concepts();
                if (codes.size() > 1 && codes.at(1).baseWord() == QLatin1String("appeler")
                    && codes.at(1).conceptCode() != kFrNameCode)
                    return drop();
                // A pronoun that is alone in its map keeps its place with an empty code. When it
                // is joined to a verb it is taken out, and the verb becomes the first concept; w
                // is then out of date until it is read again.
                if (codes.size() < 2) {
                    w.setConceptCode(QString());
                    frWriteBack(word, w);
                } else {
                    word->concepts().removeAt(0);
                }
            }
        }
    }

    // 9. A pronoun and a form of appeler in one map.
    if (nameKnown && word->concepts().size() == 2
        && word->concepts().at(1).baseWord() == QLatin1String("appeler")) {
        // The same pairing as in rule 7, within one map: a silenced pronoun goes with the name
        // code, a pronoun with a code goes with another one.
        const QString f = word->concepts().at(0).conceptCode();
        const QString mc2 = word->concepts().at(1).conceptCode();
        if ((f.isEmpty() && mc2 != kFrNameCode) || (!f.isEmpty() && mc2 == kFrNameCode))
            return drop();
    }

    // A reflexive pronoun written onto its verb ("s'agir", "s'étonner")
    // belongs to the verb: the word shows the verb's picture, or none,
    // never the reflexive's own.
    if (!word->concepts().isEmpty() && frHas(word->concepts().at(0).tags(), "Refl")
        && (word->text().contains(QLatin1Char('\'')) || word->text().contains(QChar(0x2019)))) {
        if (word->concepts().size() > 1) {
            word->concepts().removeAt(0);
        } else {
            WCmlCC reflexive = word->concepts().at(0);
            reflexive.setConceptCode(QString());
            frWriteBack(word, reflexive);
        }
        w = word->concepts().at(0);
    }

    // 10 and 11. Forms of être and avoir: auxiliary before a participle or
    // verb, main verb otherwise.
    static const QStringList participleCodes{"20310010290100000", "22310010290100000"};
    static const QStringList etreCodes{"20230011120000000", "22230011120000000"};
    // Negation is seen either in the word before or in an "n'" written onto this word.
    const bool negated = previous.exists()
        && (frIsNegation(previous) || lowered.startsWith(QLatin1String("n'")));
    auto isAuxiliary = [&etre](const WCmlCC& cc) {
        return frIsWord(cc.baseWord(), etre) || cc.baseWord() == QLatin1String("avoir");
    };
    // Returns true when the reading is dropped.
    auto participleRule = [word, &known](WCmlCC& cc, bool inGroup11) {
        // Returns true to have the reading dropped. A future auxiliary has one code it may keep,
        // other tenses have two, and where the database holds none of them the reading stays
        // untouched.
        const QString c = cc.conceptCode();
        const QStringList keep = frHas(cc.tags(), "Fut") ? QStringList{"21310010290100000"}
                                                         : participleCodes;
        if (!known(keep))
            return false;
        const bool kept = keep.contains(c);
        if (!kept)
            return true;
        // The code that is kept stands for the tense already, so the tags are cleared and
        // qualifySymbolFrench adds no tense picture to it. A conditional keeps its tags, and with
        // them its own picture.
        if (!frHas(cc.tags(), "Cond")) {
            cc.setTags(QStringList());
            auto& codes = word->concepts();
            // The list holds copies, so the changed reading replaces its entry: the first of two
            // in group 11, otherwise the last.
            if (inGroup11 && codes.size() == 2) {
                codes.removeAt(0);
                codes.insert(0, cc);
            } else if (codes.size() == 1 || codes.size() == 2) {
                codes.removeAt(codes.size() - 1);
                codes.append(cc);
            }
        }
        return false;
    };
    // With no participle or verb after it the word is a main verb, and each of the two verbs has
    // its own codes to keep.
    auto mainVerbRule = [&etre, &known](const WCmlCC& cc) {
        const QStringList keep = frIsWord(cc.baseWord(), etre) ? etreCodes
                                                               : QStringList{"20230020270000000"};
        return known(keep) && !keep.contains(cc.conceptCode());
    };
    // Used where nothing with a concept follows. être is still held to its main codes, while avoir
    // passes unchecked.
    auto etreRule = [&etre, &known](const WCmlCC& cc) {
        return frIsWord(cc.baseWord(), etre) && known(etreCodes)
            && !etreCodes.contains(cc.conceptCode());
    };
    // The word that decides: the participle or verb after the auxiliary,
    // past a pronoun or adverb between them. `pap` and `verb` say which
    // parts of speech count as that word.
    auto decide = [&](WCmlCC& cc, bool inGroup11, bool pap, bool verb) {
        auto counts = [pap, verb](const QString& pos) {
            return (pap && pos.startsWith(QLatin1String("PAP")))
                || (verb && pos.startsWith(QLatin1String("VERB")));
        };
        FrNeighbour n = next;
        // In a negated clause the deciding word stands behind "pas" or "rien": in "n'est pas venu"
        // the step goes from "pas" to "venu". Without one of these two as an adverb the rule
        // leaves the word alone.
        if (negated) {
            if (!next.hasCodes())
                return false;
            const WCmlCC f = next.first();
            if ((f.baseWord() != QLatin1String("pas") && f.baseWord() != QLatin1String("rien"))
                || f.pos() != QLatin1String("ADV"))
                return false;
            n = step(next.path, 1);
        }
        if (!n.hasCodes())
            return etreRule(cc);
        WCmlCC target = n.first();
        // One pronoun or adverb may stand between, as in "a déjà mangé". The step past it counts
        // just when it reaches a fitting word; otherwise the pronoun or adverb stays the target
        // and the main-verb rule applies.
        if (target.pos().startsWith(QLatin1String("PRON")) || target.pos() == QLatin1String("ADV")) {
            const FrNeighbour after = step(n.path, 1);
            if (after.hasCodes() && counts(after.first().pos()))
                target = after.first();
        }
        return counts(target.pos()) ? participleRule(cc, inGroup11) : mainVerbRule(cc);
    };

    w = word->concepts().at(0);
    bool runGroup11 = true;
    {
        // z notes a map of two concepts that begins with an auxiliary or ends in a pronoun. Such a
        // map goes on to group 11 even after group 10 has judged its second concept.
        bool z = false;
        if (word->concepts().size() == 2) {
            w = word->concepts().at(1);
            z = word->concepts().at(0).pos().startsWith(QLatin1String("VAUX"))
                || word->concepts().at(1).pos().startsWith(QLatin1String("PRON"));
        }
        // Group 10 lets just a participle decide. A map with one concept is finished here when it
        // is an auxiliary, because z is then false.
        if (isAuxiliary(w)) {
            if (decide(w, false, true, false))
                return drop();
            runGroup11 = z;
        }
    }
    if (runGroup11) {
        if (word->concepts().size() == 2) {
            w = word->concepts().at(1);
            // Of two concepts the first is judged when it is an auxiliary, as in "a-t-il", where
            // the pronoun comes second. Group 11 also lets a following verb decide, but a
            // participle just when the clause is not negated.
            if (isAuxiliary(word->concepts().at(0)))
                w = word->concepts().at(0);
        }
        if (isAuxiliary(w) && decide(w, true, !negated, true))
            return drop();
    }
    if (word->concepts().isEmpty())
        return 0;
    w = word->concepts().at(0);

    // 12. "ce" before "sont" ("ce sont") is the demonstrative, and only there.
    static const QStringList demonstrative{"10010030130000000", "50010030130000000"};
    if (lowered == QLatin1String("ce") && next.hasCodes() && known(demonstrative)) {
        // "ce sont" drops a reading of "ce" that lacks a demonstrative code; before another word
        // it is the demonstrative reading that is dropped.
        const bool isDemonstrative = demonstrative.contains(w.conceptCode());
        if (next.lowered() == QLatin1String("sont") ? !isDemonstrative : isDemonstrative)
            return drop();
    }
    return 0;
}

bool WInternalSymboliser::duplicateCMapFrench(const QList<int>&, WCmlContentElementList&,
                                              WCmlCMap*, WCmlCMap*, int)
{
    // French asks for no second map; the Italian rule set uses this step for third-person plurals.
    return false;
}

bool WInternalSymboliser::shouldRemoveSingularFrench(const QStringList& tags) const
{
    return hasTagWithout(tags, {"PL"}, {"SG"});
}

// ------------------------------------------------------------ qualifiers

void WInternalSymboliser::qualifySymbolFrench(WCmlSymbol& symbol, const WCmlCC& cc,
                                              const WSymboliserQualifierOptions&)
{
    static const QStringList nouns{"NOUN_INV", "NUM", "NOUN_PL", "NOUN_SG"};
    const QStringList tags = cc.tags();
    const QString code = cc.conceptCode();
    // The plural picture is limited to nouns and numerals, since verbs and determiners carry "PL"
    // too. Codes beginning with "31" are left without it.
    if (frHas(tags, "PL") && nouns.contains(cc.pos()) && !code.startsWith(QLatin1String("31")))
        symbol.setTopright(pluralQualifierPath());
    // Uses the same corner as the plural picture and comes after it, so the question mark has the
    // last word.
    if (frHas(tags, "Quest"))
        symbol.setTopright(QStringLiteral("graphics\\pellix pavix\\q\\question.emf"));
    if (!code.startsWith(QLatin1Char('2')))
        return;
    // The tense pictures share the top place. The calls run from past to future to conditional, so
    // the conditional is set last when tags of several kinds are present.
    for (const char* past : {"IndI", "<PaPrt>", "PasS", "SubjI"})
        if (frHas(tags, past))
            symbol.setTop(QStringLiteral("qualifiers\\ppavix\\p\\past tense.emf"));
    if (frHas(tags, "Fut"))
        symbol.setTop(QStringLiteral("qualifiers\\ppavix\\f\\future.emf"));
    if (frHas(tags, "Cond"))
        symbol.setTop(QStringLiteral("qualifiers\\ppavix\\c\\condtional qualifier.emf"));
}
