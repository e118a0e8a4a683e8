/*
 * Corrects Greek word senses, orders their candidate symbols, drops readings that do not fit their
 * neighbours and sets the marks around the symbols. The stages speak to each other through tags
 * and root forms: fixTokenizedSenseGreek writes them, and the candidate ordering, neighbour checks
 * and qualifiers read them. A tag must also be listed in activeTagsForGreek to outlive
 * clearUnusedTagsGreek. The result 2 from cmapModifiedGreek matches the code that
 * duplicateCMapGreek needs before it fills a second reading. Greek words are looked up by key, so
 * the rules name keys and not the words themselves.
 */
#include "WInternalSymboliser.h"

#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlSymbol.h"
#include "WRuleWords.h"
#include "private/WRuleTags.h"

// Greek members of the rule families: verb, noun and pronoun forms set in
// the sentence pass, pronoun readings reordered at lookup, function words and
// verb persons checked in the post-filter, second readings and qualifiers.

namespace {

using T = WRuleTags;

// The lookup may give an empty string. Code that compares the result directly, without
// isGreekWord, has to test for that first, as the PERS3O, HAVE and FUT rules further down do.
QString greekWord(const char* name)
{
    return WRuleWords::value(QStringLiteral("ISYM_GRE_") + QLatin1String(name));
}

// True when the word is set and equals the text exactly.
bool isGreekWord(const QString& text, const char* name)
{
    return WRuleWords::matches(text, QStringLiteral("ISYM_GRE_") + QLatin1String(name));
}

bool isAnyGreekWord(const QString& text, std::initializer_list<const char*> names)
{
    for (const char* n : names) {
        if (isGreekWord(text, n))
            return true;
    }
    return false;
}

// Lower case as Greek writes it: a capital sigma that ends the word is a
// final sigma, which a plain lower-casing misses.
QString greekLower(const QString& text)
{
    QString lower = text.toLower();
    // The second test reads the original text, so only a capital is mended: ΛΟΓΟΣ becomes λογος,
    // while a word typed with a small σ at its end keeps it. Empty text fails the first test, so
    // the index below cannot go negative.
    if (lower.endsWith(QChar(0x03C3)) && text.endsWith(QChar(0x03A3)))
        lower[lower.size() - 1] = QChar(0x03C2);
    return lower;
}

QStringList tagList(std::initializer_list<const char*> tags)
{
    QStringList out;
    for (const char* t : tags)
        out.append(QLatin1String(t));
    return out;
}

} // namespace

void WInternalSymboliser::dealSentenceIteratorGreek(SentenceIterator sentence, const QString& text)
{
    fixEverySense(sentence, text, &WInternalSymboliser::fixTokenizedSenseGreek);
}

// Rewrites one sense in place; the result is false on every path, so changes show only in the
// sense. Most rules return as soon as they match, which makes their order part of the logic: a
// rule placed earlier hides later ones for the same word. The lower-cased root and the tag copy
// are taken on entry and do not follow what the Group A form rules write into the sense.
bool WInternalSymboliser::fixTokenizedSenseGreek(WTokenizedSense& sense, QString morphemeText,
                                                 QString, QString, bool) const
{
    const QString w = greekLower(morphemeText);
    QString r = greekLower(sense.rootForm);
    QStringList t = sense.morphoTags;

    // Group A: forms of two verbs.
    static const struct
    {
        const char* form;
        const char* lemma;
        const char* pos;
        std::initializer_list<const char*> tags;
    } verbForms[] = {
        {"TELL_1P_S", "TELL", "VIND", {"P1", "Sg", "Perf"}},
        {"TELL_2P_S", "TELL", "VIND", {"P2", "Sg", "Perf"}},
        {"TELL_3P1_S", "TELL", "VIND", {"P3", "Sg", "Perf"}},
        {"TELL_2P_IMP_S", "TELL", "VIMP", {"P2", "Sg", "Imp"}},
    };
    // Replaces root, class and tags together, so nothing of the tokenizer's reading survives,
    // including a "guessed" tag. Group C relies on that when it looks for guessed words.
    auto setVerb = [&sense](const char* lemma, const char* pos, const QStringList& tags) {
        sense.rootForm = greekWord(lemma);
        sense.partOfSpeech = QLatin1String(pos);
        sense.morphoTags = tags;
    };
    for (const auto& f : verbForms) {
        if (isGreekWord(w, f.form))
            setVerb(f.lemma, f.pos, tagList(f.tags));
    }
    if (isGreekWord(w, "TELL_2P_IMP_P")) {
        // One written form serves two verbs, and the root that came in decides which:
        // TELL_TEMP_ROOT becomes FALL, and FALL becomes TELL. The else is essential, because
        // without it a root just set to FALL would be turned into TELL by the second test. The
        // roots are compared as stored, not lower-cased.
        if (isGreekWord(sense.rootForm, "TELL_TEMP_ROOT"))
            setVerb("FALL", "VIMP", tagList({"P2", "Pl", "Imp"}));
        else if (isGreekWord(sense.rootForm, "FALL"))
            setVerb("TELL", "VIMP", tagList({"P2", "Pl", "Imp"}));
    }
    static const struct
    {
        const char* form;
        const char* lemma;
        std::initializer_list<const char*> tags;
    } moreForms[] = {
        {"TELL_3P1_P", "TELL", {"P3", "Pl", "Perf"}}, {"CRY_1P_S", "CRY", {"P1", "Sg", "Pres"}},
        {"CRY_2P_S", "CRY", {"P2", "Sg", "Pres"}},    {"CRY_3P_S", "CRY", {"P3", "Sg", "Pres"}},
        {"CRY_1P_P", "CRY", {"P1", "Pl", "Pres"}},    {"CRY_2P_P", "CRY", {"P2", "Pl", "Pres"}},
        {"CRY_3P_P", "CRY", {"P3", "Pl", "Pres"}},
    };
    for (const auto& f : moreForms) {
        if (isGreekWord(w, f.form))
            setVerb(f.lemma, "VIND", tagList(f.tags));
    }

    // Group B: two verbs whose person is dropped or fixed.
    if (isGreekWord(r, "LIKE")) {
        // All three persons go, whichever the tokenizer found, so the qualifier step has no person
        // tag to draw from and the neighbour check has none to match.
        t.removeAll(QStringLiteral("P1"));
        t.removeAll(QStringLiteral("P2"));
        t.removeAll(QStringLiteral("P3"));
        sense.morphoTags = t;
        return false;
    }
    if (isGreekWord(w, "COME")) {
        sense.partOfSpeech = QStringLiteral("VIMP");
        sense.rootForm = greekWord("COMEROOT");
        t = tagList({"Verb", "Imp"});
        sense.morphoTags = t;
        return false;
    }

    // Group C: tag corrections. A word the kit only guessed can be any
    // class, unless a form rule above has just said what it is.
    if (sense.morphoTags.contains(QLatin1String("guessed")))
        sense.partOfSpeech = QStringLiteral("ANY");
    // Writing back the tags read on entry cannot undo a form rule here: those rules leave VIND or
    // VIMP, never CARD. A guessed number was set to ANY just above, so it keeps its Pl.
    if (sense.partOfSpeech == QLatin1String("CARD")) {
        t.removeAll(QStringLiteral("Pl"));
        sense.morphoTags = t;
    }

    // Group D: verb lemmas and nouns.
    if (isAnyGreekWord(w, {"IDRINK_1", "IDRINK_2", "IDRINK_3", "IDRINK_4", "IDRINK_5"})) {
        sense.rootForm = greekWord("DRINK");
        sense.partOfSpeech = QStringLiteral("VIND");
        t = tagList({"Verb", "Pres"});
        // Only the first two forms state a person. IDRINK_1 ends with Verb, Pres, P1, Sg, whereas
        // IDRINK_3 ends with Verb, Pres and so gets no person picture.
        if (isAnyGreekWord(w, {"IDRINK_1", "IDRINK_2"}))
            t += tagList({"P1", "Sg"});
        sense.morphoTags = t;
        return false;
    }
    if (isAnyGreekWord(w, {"FIND_1", "FIND_2", "FIND_3", "FIND_4"})) {
        sense.rootForm = greekWord("FIND");
        sense.partOfSpeech = QStringLiteral("VIND");
        sense.morphoTags = tagList({"Verb", "Pres"});
        return false;
    }
    if (isAnyGreekWord(w, {"STRANGLEPASSIVE", "STRANGLE"})) {
        sense.rootForm = greekWord("STRANGLE");
        sense.partOfSpeech = QStringLiteral("VIND");
        sense.morphoTags = tagList({"Verb"});
        return false;
    }
    // The tags stay as they came, so a plural found by the tokenizer is kept. The country and
    // colour rules below instead rebuild the tags and give Pl to their second form only.
    if (isAnyGreekWord(w, {"CITY1", "CITY2", "CITY3", "CITY4"})) {
        sense.rootForm = greekWord("CITY1");
        sense.partOfSpeech = QStringLiteral("NOUN");
        return false;
    }
    if (isAnyGreekWord(w, {"COUNTRY1", "COUNTRY2", "COUNTRY3"})) {
        sense.rootForm = greekWord("COUNTRY1");
        sense.partOfSpeech = QStringLiteral("NOUN");
        sense.morphoTags = isGreekWord(w, "COUNTRY2") ? tagList({"Noun", "Pl"}) : tagList({"Noun"});
        return false;
    }
    if (isAnyGreekWord(w, {"COLOUR1", "COLOUR2", "COLOUR3", "COLOUR4"})) {
        sense.rootForm = greekWord("COLOUR1");
        sense.partOfSpeech = QStringLiteral("NOUN");
        sense.morphoTags = isGreekWord(w, "COLOUR2") ? tagList({"Noun", "Pl"}) : tagList({"Noun"});
        return false;
    }

    // Group E: personal, possessive, relative and reflexive pronoun forms.
    for (const char* name : {"PERS3P_3_1A", "PERS3S_3_6_21_2A", "PERS3P_7"}) {
        if (isGreekWord(w, name)) {
            sense.rootForm = greekWord(name);
            return false;
        }
    }
    // The genitive gets a root of its own, so it no longer shares the root of the other cases. The
    // test uses the incoming root because the written form varies.
    if (isGreekWord(r, "POIOC") && t.contains(QLatin1String("Gen"))) {
        sense.rootForm = greekWord("POIOU");
        return false;
    }
    // Each row maps written forms to the root they share; the first match wins and ends the
    // method. These words are settled by spelling alone, so the tag-based pronoun rules below
    // never see them. The personal flag also changes the class to PERS, the class that
    // modifyCCListGreek brings to the front for a PRON word.
    static const struct
    {
        std::initializer_list<const char*> forms;
        const char* root;
        bool personal;
    } formTable[] = {
        {{"PERSPOSS3P_2_4"}, "PERSPOSS3P_2_4", false},
        {{"PERSITS_1", "PERSITS_2", "PERSITS_3", "PERSITS_4", "PERSITS_5"}, "PERSITS_1", false},
        {{"PERS3S_3_6_2"}, "PERS3S_3_6_2", false},
        {{"PERS3S_3_6_3"}, "PERS3S_3_6_3", false},
        {{"PERSPOSS3P_2_2", "PERSPOSS3P_2_3"}, "PERSPOSS3P_2_2", true},
        {{"PERS3P_5"}, "PERS3P_5", false},
        {{"PERS3P_6"}, "PERS3P_6", false},
        {{"PERS3S_3_6_21_3"}, "PERS3S_3_6_21_3", false},
        {{"TA"}, "TA", false},
        {{"PERS3P_2_1", "PERS3P_2_2"}, "PERS3P_2_1", false},
        {{"PERSPOSSBASE2"}, "PERSPOSSBASE2", false},
        {{"PERSPOSSROOT"}, "PERSPOSSROOT", false},
        {{"PERS3P_4_1"}, "PERS3P_4_1", false},
        {{"PERSPOSS3P_2_1"}, "PERSPOSS3P_2_1", false},
        {{"PERS3P_3_1"}, "PERS3P_3_1", false},
        {{"PERS3P_1_1", "PERS3P_1_2"}, "PERS3P_1_1", false},
        {{"PERS3P", "PERS3P_1", "PERS3P_2", "PERS3P_3", "PERS3P_4", "PERS3P_4_2"}, "PERS3P", false},
        {{"POSSPERS1S"}, "POSSPERS1S", false},
        {{"POSSPERS2S"}, "POSSPERS2S", false},
    };
    for (const auto& row : formTable) {
        for (const char* form : row.forms) {
            if (isGreekWord(w, form)) {
                sense.rootForm = greekWord(row.root);
                if (row.personal)
                    sense.partOfSpeech = QStringLiteral("PERS");
                return false;
            }
        }
    }
    // These two forms are sent through the PERS1S table below. That root stands for all persons
    // there, and the tags pick the real one, so a second person form is given PERS1S as well. Only
    // the local root changes: if no row matches, the sense keeps its own.
    if (isGreekWord(w, "PERS1P_1"))
        r = greekWord("PERS1S");
    if (isGreekWord(w, "PERS2P_1"))
        r = greekWord("PERS1S");
    // Reached only when the written form differs from PERSPOSSROOT itself, since the table above
    // has already returned for that spelling.
    if (isGreekWord(r, "PERSPOSSROOT") && T::hasAll(t, {"P2", "Sg", "Gen"})) {
        sense.rootForm = greekWord("POSSPERS2S");
        return false;
    }
    if (isGreekWord(w, "PERS3SN")) {
        sense.rootForm = greekWord("PERS3SN");
        return false;
    }
    if (isGreekWord(w, "SHOULDSPECIAL")) {
        t.removeAll(QStringLiteral("P3"));
        sense.morphoTags = t;
        return false;
    }
    if (isGreekWord(r, "PERS1S")) {
        static const struct
        {
            std::initializer_list<const char*> tags;
            const char* root;
            int write;  // 0 tags unchanged, 1 write T back, 2 append "Nogen" and write back
        } rows[] = {
            {{"P2", "Sg", "Gen"}, "POSSPERS2S", 0}, {{"P2", "Sg"}, "PERS2S", 0},
            {{"P1", "Pl", "Gen"}, "PERS1P_1", 0},   {{"P1", "Pl"}, "PERS1P", 0},
            {{"P2", "Pl", "Gen"}, "PERS2P_2", 0},   {{"P2", "Pl"}, "PERS2P", 0},
            {{"P3", "Sg", "Masc"}, "PERS3S_3_1", 0}, {{"P3", "Sg", "Fem"}, "PERS3SF", 0},
            {{"P3", "Sg", "Neut"}, "PERS3SN", 1},   {{"P3", "Pl", "Masc"}, "PERS3S_3_1", 2},
        };
        // Rows with more tags must stand before rows with fewer. A word tagged P2, Sg, Gen matches
        // both of the first two rows and has to become POSSPERS2S; with the rows swapped it would
        // become PERS2S.
        for (const auto& row : rows) {
            if (T::hasAll(t, row.tags)) {
                sense.rootForm = greekWord(row.root);
                if (row.write == 2)
                    t.append(QStringLiteral("Nogen"));
                if (row.write > 0)
                    sense.morphoTags = t;
                return false;
            }
        }
    }
    // Nogen marks a pronoun that may need a second reading: cmapModifiedGreek returns 2 for it,
    // and duplicateCMapGreek then builds that reading without the tag.
    if (isGreekWord(r, "PERS3S_3_6_22") && T::hasAll(t, {"P3", "Sg", "Fem"})) {
        sense.rootForm = greekWord("PERS3SF");
        t.append(QStringLiteral("Nogen"));
        sense.morphoTags = t;
        return false;
    }
    if (isGreekWord(r, "PERS3S_3_6_21_2") && T::hasAll(t, {"P3", "Sg"})) {
        t.append(QStringLiteral("Nogen"));
        sense.morphoTags = t;
        sense.rootForm = isAnyGreekWord(w, {"PERS3S_3_3", "PERS3S_3_3A"}) ? greekWord("PERS3S_3_3")
                                                                          : greekWord("PERS3S_3_1");
        return false;
    }
    if (isGreekWord(r, "REFLEXIVE"))
        sense.partOfSpeech = QStringLiteral("PRON");
    return false;
}

void WInternalSymboliser::modifyTestForStarsGreek(QString& text, const WTokenizedWord&) const
{
    removeKitMarks(text);
}

// Reorders candidates without adding or removing any. The rules run from specific to general, and
// the first three return once they have applied, so a later rule sees the lists only if the
// earlier ones found nothing to do.
void WInternalSymboliser::modifyCCListGreek(CandidateLists& lists, const QStringList& pos, int index)
{
    if (index < 0 || index >= pos.size())
        return;
    const QString p = pos.at(index);
    const bool functionWord = T::isOneOf(p, {"ADV", "PRON", "SUBORD"});
    auto is53 = [](const Candidate& c) { return c.second.conceptCode().startsWith(QLatin1String("53")); };
    // Away from the sentence start, candidates that follow a 53 code and are not 53 themselves go
    // to the very front, even past those that stood before the 53. Codes 50, 53, 41, 53 become 41,
    // 50, 53, 53. Only the first list that changes is handled.
    if (functionWord && index > 0) {
        for (CandidateList& list : lists) {
            CandidateList moved, rest;
            bool seen = false;
            for (const Candidate& c : std::as_const(list)) {
                if (is53(c))
                    seen = true;
                (seen && !is53(c) ? moved : rest).append(c);
            }
            if (!moved.isEmpty()) {
                list = moved + rest;
                return;
            }
        }
    }
    // At the sentence start the 53 codes come first instead. Moving an item to the front shifts
    // only the items before it, so the loop skips nothing, but several 53 codes end up reversed:
    // 41, 53a, 53b becomes 53b, 53a, 41. A list whose 53 already leads also ends the call.
    if (functionWord && index == 0) {
        for (CandidateList& list : lists) {
            bool moved = false;
            for (int i = 0; i < list.size(); ++i) {
                if (is53(list.at(i))) {
                    list.move(i, 0);
                    moved = true;
                }
            }
            if (moved)
                return;
        }
    }
    // Applies to any word class, but only to the first list. PERS3O candidates go behind the rest,
    // with the order inside both groups kept. An unset word is skipped so that it cannot match
    // candidates with an empty root.
    if (!lists.isEmpty()) {
        const QString pronoun = greekWord("PERS3O");
        if (!pronoun.isEmpty()) {
            CandidateList front, back;
            for (const Candidate& c : std::as_const(lists[0]))
                (c.first.rootForm == pronoun ? back : front).append(c);
            if (!back.isEmpty()) {
                lists[0] = front + back;
                return;
            }
        }
    }
    if (p == QLatin1String("PRON")) {
        for (CandidateList& list : lists) {
            for (int i = 0; i < list.size(); ++i) {
                if (list.at(i).first.partOfSpeech == QLatin1String("PERS")) {
                    // Rotates the list rather than moving one item, so what follows the PERS
                    // candidate comes forward with it: A, B, PERS, C becomes PERS, C, A, B.
                    if (i > 0)
                        list = list.mid(i) + list.mid(0, i);
                    break;
                }
            }
        }
    }
}

// The tags that later stages read must be listed here. Leaving out Nogen or PN3, for example,
// would lose the second readings or their person pictures wherever the filter runs after those
// tags are set.
const QSet<QString>& WInternalSymboliser::activeTagsForGreek() const
{
    return fillOnce(m_tagsGreek, {"Pl", "Imp", "Sg", "Past", "Imperf", "Sup", "Comp", "PN3", "P3",
                                  "P1", "P2", "Poss", "Gen", "Nogen", "Noun", "Art", "Pron", "Prop",
                                  "SgPl", "PlSg", "Verb", "guessed", "Pres", "Neut", "Masc", "Fem"});
}

void WInternalSymboliser::clearUnusedTagsGreek(QStringList& tags) const
{
    WRuleTags::keepOnly(tags, activeTagsForGreek());
}

void WInternalSymboliser::qualifySymbolGreek(WCmlSymbol& symbol, const WCmlCC& qualified,
                                             const WSymboliserQualifierOptions&)
{
    const QStringList g = qualified.tags();
    const QString c = qualified.conceptCode();
    // The plural mark is limited to noun-like and number classes because verbs also carry Pl; for
    // them it selects the person picture further down.
    if (g.contains(QLatin1String("Pl"))
        && T::isOneOf(qualified.pos(), {"CARD", "CURR", "DIG", "FM", "ITEM", "NOUN", "ORD", "PROP", "SYMB"})
        && !c.startsWith(QLatin1String("31")))
        symbol.setTopright(QStringLiteral("qualifiers\\ppavix\\p\\plural.emf"));
    if (g.contains(QLatin1String("Sup")))
        symbol.setFullright(QStringLiteral("qualifiers\\ppavix\\e\\est.emf"));
    if (g.contains(QLatin1String("Comp")))
        symbol.setFullright(QStringLiteral("qualifiers\\ppavix\\e\\er.emf"));
    // Only codes beginning with 2 go on to the imperative, person and past marks.
    if (!c.startsWith(QLatin1Char('2')))
        return;
    if (g.contains(QLatin1String("Imp"))) {
        symbol.setTopright(QStringLiteral("qualifiers\\ppavix\\e\\er.emf"));
    } else {
        // Number picks between the two pictures in a row: P1 with Pl gives we.emf, and P1 without
        // it gives i.emf. A verb whose person tag was removed by checkLastPronounGreek matches no
        // row, so its subject is not shown twice.
        const bool plural = g.contains(QLatin1String("Pl"));
        static const struct
        {
            const char* tag;
            const char* plural;
            const char* singular;
        } persons[] = {
            {"PN3", "qualifiers\\ppavix\\i\\it plural.emf", "qualifiers\\ppavix\\i\\it 1.emf"},
            {"P3", "qualifiers\\ppavix\\t\\they.emf", "qualifiers\\ppavix\\p\\person.emf"},
            {"P1", "qualifiers\\ppavix\\w\\we.emf", "qualifiers\\ppavix\\i\\i.emf"},
            {"P2", "qualifiers\\ppavix\\y\\you plural.emf", "qualifiers\\ppavix\\y\\you.emf"}};
        for (const auto& p : persons) {
            if (g.contains(QLatin1String(p.tag)))
                symbol.setFullleft(QLatin1String(plural ? p.plural : p.singular));
        }
    }
    if (g.contains(QLatin1String("Past")))
        symbol.setTop(QStringLiteral("qualifiers\\ppavix\\p\\past tense.emf"));
}

// Checks one reading against its neighbours. A null verdict with result 1 means the reading is
// dropped; result 1 with the verdict still set comes from checkLastPronounGreek and means the tags
// changed. Result 2 asks for the second reading that duplicateCMapGreek can build, and 0 leaves
// the word as it is. The call can also alter a neighbour: the future rule edits the next word's
// tags and the reflexive rule empties the previous word.
int WInternalSymboliser::cmapModifiedGreek(const QList<int>& path, WCmlContentElementList& list,
                                           WCmlCMap* word, WCmlCMap** verdict, int*)
{
    if (verdict)
        *verdict = word;
    if (!word || word->concepts().isEmpty())
        return 0;
    auto drop = [verdict]() {
        if (verdict)
            *verdict = nullptr;
        return 1;
    };
    const WCmlCC c = word->concepts().at(0);
    const QString b = c.baseWord();
    const QString x = greekLower(word->text());
    const QStringList g = c.tags();
    const QString code = c.conceptCode();
    WCmlCMap* previous = nullptr;
    WCmlCMap* next = nullptr;
    QList<int> previousPath, nextPath;
    adjacentSentenceCMap(path, list, &previous, previousPath, -1);
    adjacentSentenceCMap(path, list, &next, nextPath, 1);
    const bool nextHasCode = next && !next->concepts().isEmpty();
    const bool previousHasCode = previous && !previous->concepts().isEmpty();

    // The two spellings share a base word but allow different symbols, so each keeps only the
    // codes in its own list.
    if (isGreekWord(b, "POIOC")) {
        if (isGreekWord(x, "POIO") && !T::isOneOf(code, {"53900400790032000", "50900100390000000"}))
            return drop();
        if (isGreekWord(x, "POIOC")
            && !T::isOneOf(code, {"53800100620032000", "52010050090000000", "50010050090000000"}))
            return drop();
    }
    if (isGreekWord(b, "MORE")) {
        // The same word has two meanings, told apart by what precedes it: after PERS3O only the 42
        // code survives, elsewhere only the 41 code. The rule below removes the PERS3O in front,
        // as the 42 symbol already covers the pair.
        const QString expected = previous && isGreekWord(previous->text(), "PERS3O")
            ? QStringLiteral("42320100410200000")
            : QStringLiteral("41320100410100000");
        if (code != expected)
            return drop();
    }
    if (isGreekWord(b, "PERS3O") && nextHasCode && isGreekWord(next->concepts().at(0).baseWord(), "MORE"))
        return drop();
    // Before another word with a 2 code, HAVE and FUT act as auxiliaries and only one code is
    // accepted for each case.
    if (code.startsWith(QLatin1Char('2'))) {
        const QString have = greekWord("HAVE");
        if (!have.isEmpty() && b.compare(have, Qt::CaseInsensitive) == 0 && nextHasCode
            && next->concepts().at(0).conceptCode().startsWith(QLatin1Char('2'))
            && code != QLatin1String("20310010290100000"))
            return drop();
        const QString future = greekWord("FUT");
        if (!future.isEmpty() && b.compare(future, Qt::CaseInsensitive) == 0 && nextHasCode
            && next->concepts().at(0).conceptCode().startsWith(QLatin1Char('2'))) {
            // The tense is read before it is stripped, since it decides which future code is
            // valid: 23230100000000000 before a past form, 21310010290100000 otherwise. Dropped
            // readings return first, so only an accepted one changes the next word, which then
            // gets no past mark of its own.
            QStringList nextTags = next->concepts().at(0).tags();
            const bool past = nextTags.contains(QLatin1String("Past"));
            if (past && code != QLatin1String("23230100000000000"))
                return drop();
            if (!past && code != QLatin1String("21310010290100000"))
                return drop();
            nextTags.removeAll(QStringLiteral("Past"));
            nextTags.removeAll(QStringLiteral("Imperf"));
            T::setFirstTags(next, nextTags);
        }
        // With no usable word before it, nothing can supply the subject, so 2 is returned. That
        // leads to a second reading only if the verb has P3 or Nogen.
        if (previousHasCode)
            return checkLastPronounGreek(word, previous->concepts().at(0).tags());
        return 2;
    }
    // After the possessive prefix only possessive readings may stay. A reading needs Poss or Gen,
    // and the forms named here are further narrowed by code because their tags alone do not
    // separate the readings.
    if (previous && isGreekWord(greekLower(previous->text()), "POSSPREFIX")) {
        if (isGreekWord(x, "PERSPOSSROOT") && code != QLatin1String("51010020040000000"))
            return drop();
        if (T::hasAll(g, {"Pl", "P3"}) && !T::isOneOf(code, {"51010030100000000", "51010030140000000"}))
            return drop();
        if (!T::hasAny(g, {"Poss", "Gen"}))
            return drop();
        if (isGreekWord(x, "PERSPOSSBASE2") && code == QLatin1String("50010020060000000"))
            return drop();
        if (isGreekWord(x, "PERS3S_3_6_2")
            && T::isOneOf(code, {"50010020090000000", "50010020230000000", "50010020130000000"}))
            return drop();
        if (isGreekWord(x, "PERS3S_3_6_3")
            && T::isOneOf(code, {"50010020110000000", "50010020230000000", "50010020130000000"}))
            return drop();
    }
    if (isAnyGreekWord(x, {"PERS3S_3_6_1", "PERS3S_3_6_2A", "PERS3S_3_3A", "TO"})
        && code == QLatin1String("50900100080000000"))
        return drop();
    if (isGreekWord(b, "SOMEBODY")) {
        if (g.contains(QLatin1String("Pl")) && T::isOneOf(code, {"50010050040100000", "50010050040000000"}))
            return drop();
        if (g.contains(QLatin1String("Sg")) && code == QLatin1String("50010030110000000"))
            return drop();
    }
    // Inflected forms share the base word PERS3O; these two codes are accepted only when the text
    // is PERS3O itself.
    if (isGreekWord(b, "PERS3O") && !isGreekWord(x, "PERS3O")
        && T::isOneOf(code, {"30820511060000000", "30820511050000000"}))
        return drop();
    // The article or pronoun before a reflexive loses its concepts but stays in the list as an
    // element. Later checks then treat it as having no code, and the reflexive itself is kept.
    if (isGreekWord(b, "REFLEXIVE") && previousHasCode
        && isAnyGreekWord(previous->concepts().at(0).baseWord(),
                          {"PERS3O", "PERS3S_3_6_2", "PERS3S_3_1", "PERSPOSS3P_2_1", "PERSPOSS3P_2_2",
                           "THE1"}))
        previous->concepts().clear();
    return g.contains(QLatin1String("Nogen")) ? 2 : 0;
}

// Decides whether the word before a verb already names its subject. If it does, the verb's person
// tag is removed and 1 is returned; if the subject is still open for a third person verb, the
// result is 2; otherwise 0. For example, P1 Sg before a P1 Sg verb removes P1, while a noun before
// a P1 verb leaves it alone.
int WInternalSymboliser::checkLastPronounGreek(WCmlCMap* word, QStringList t)
{
    if (!word || word->concepts().isEmpty())
        return 0;
    const QStringList v = word->concepts().at(0).tags();
    auto removePerson = [word, &v](const char* person) {
        QStringList changed = v;
        T::removeFirst(changed, QLatin1String(person));
        T::setFirstTags(word, changed);
        return 1;
    };
    if ((T::hasAll(t, {"P1", "Sg"}) && T::hasAll(v, {"P1", "Sg"}))
        || (T::hasAll(t, {"P1", "Pl"}) && T::hasAll(v, {"P1", "Pl"})))
        return removePerson("P1");
    if ((T::hasAll(t, {"P2", "Sg"}) && T::hasAll(v, {"P2", "Sg"}))
        || (T::hasAll(t, {"P2", "Pl"}) && T::hasAll(v, {"P2", "Pl"})))
        return removePerson("P2");
    // A first or second person tag on the previous word, as on a possessive, means it cannot be
    // the third person subject. Tags Poss, P1, Sg before a P3 Sg verb therefore give 2 and keep
    // P3, while Noun, Sg before the same verb removes it.
    const bool personBefore = T::hasAny(t, {"P2", "P1"});
    const bool s1 = v.contains(QLatin1String("P3")) && T::hasAny(v, {"Sg", "SgPl"})
        && ((t.contains(QLatin1String("P3")) && T::hasAny(t, {"Sg", "SgPl"}))
            || T::hasAny(t, {"Noun", "Pron", "Art", "Prop", "Poss"}));
    if (s1)
        return personBefore ? 2 : removePerson("P3");
    if (T::hasAll(v, {"P3", "Sg"}))
        return 2;
    // The plural test mirrors the singular one, except that Prop is missing: a single name does
    // not account for a plural verb, so P3, Pl after a name falls through to the last line and
    // gives 2.
    const bool s2 = v.contains(QLatin1String("P3")) && T::hasAny(v, {"Pl", "SgPl"})
        && ((t.contains(QLatin1String("P3")) && T::hasAny(t, {"Pl", "SgPl"}))
            || T::hasAny(t, {"Noun", "Pron", "Art", "Poss"}));
    if (s2)
        return personBefore ? 2 : removePerson("P3");
    return T::hasAll(v, {"P3", "Pl"}) ? 2 : 0;
}

// Fills the copy with the alternative reading and leaves the word itself untouched. A false result
// means that no second reading was made.
bool WInternalSymboliser::duplicateCMapGreek(const QList<int>&, WCmlContentElementList&,
                                             WCmlCMap* word, WCmlCMap* copy, int code)
{
    if (code != 2 || !word || !copy || word->concepts().isEmpty() || copy->concepts().isEmpty())
        return false;
    const WCmlCC first = word->concepts().at(0);
    // Nogen has to be tested before P3, because pronouns that receive Nogen carry P3 too and would
    // otherwise get the verb treatment. The copy loses the tag, so it does not ask for yet another
    // reading.
    if (first.tags().contains(QLatin1String("Nogen"))) {
        WCmlCC other = first;
        other.setConceptCode(QStringLiteral("50010020130000000"));
        QStringList tags = first.tags();
        tags.removeAll(QStringLiteral("Nogen"));
        other.setTags(tags);
        T::replaceFirstConcept(copy, other);
        return true;
    }
    if (first.tags().contains(QLatin1String("P3"))) {
        QStringList tags = first.tags();
        // The original keeps P3 and shows a person, while the copy's PN3 selects the "it" pictures
        // in qualifySymbolGreek.
        T::replaceFirst(tags, QStringLiteral("P3"), QStringLiteral("PN3"));
        T::setFirstTags(copy, tags);
        return true;
    }
    return false;
}

bool WInternalSymboliser::shouldRemoveSingularGreek(const QStringList& tags) const
{
    return hasTagWithout(tags, {"Pl"}, {"SgPl", "PlSg", "Sg"});
}
