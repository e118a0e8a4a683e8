/*
 * Carries tags from the Spanish tokenizer readings to the small pictures drawn around a symbol.
 * The sentence pass edits roots and tags on the tokenized senses, the post-filter rewrites the
 * first concept of a word and at times that of its neighbour, and the qualifier step reads the
 * resulting tags without changing them. The post-filter rules run in a fixed order on one working
 * copy of the tags, so a later rule sees what an earlier one took off. Marker tags such as
 * "notenseq", "reflexive" and "impersonal" are how one step tells a later one what to leave out.
 */
#include "WInternalSymboliser.h"

#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlSymbol.h"

// The Spanish rule set: the sentence pass (a leading inverted question mark
// joined to its adverb or passed on as a tag, pronoun lemmas, "hay", the
// impersonal weather and "hacer" verbs), the concept lookup's cleaner and
// candidate rule, and the qualifier pictures. Every tag tested here is one
// the kit's Spanish table (spa.tags) produces, or one these rules add.

namespace {

bool esHas(const QStringList& tags, const char* tag)
{
    return tags.contains(QLatin1String(tag));
}

// A text equal to a rule word; a missing rule word matches nothing.
bool esIsWord(const QString& text, const QString& word)
{
    return !word.isEmpty() && text == word;
}

// Appends each tag the list does not hold yet.
void esAddTags(QStringList& tags, const QStringList& more)
{
    for (const QString& t : more)
        if (!tags.contains(t))
            tags.append(t);
}


// Puts a copy of a concept code back as the map's first one, with its tags.
void esPutBack(WCmlCMap* map, WCmlCC cc, const QStringList& tags)
{
    // The map must hold at least one concept here. The other concepts keep their order behind the
    // replaced one, and since cc is a copy, the caller's own object does not get the new tags.
    cc.setTags(tags);
    map->concepts().removeAt(0);
    map->concepts().insert(0, cc);
}

void esRemoveTags(QStringList& tags, std::initializer_list<const char*> gone)
{
    for (const char* t : gone)
        tags.removeAll(QLatin1String(t));
}

bool esHasAny(const QStringList& tags, std::initializer_list<const char*> wanted)
{
    for (const char* t : wanted)
        if (esHas(tags, t))
            return true;
    return false;
}

bool esPresentTense(const QStringList& t)
{
    // The tense groups are not exclusive: a form may carry tags of both, and "Fut" belongs to
    // neither. The callers therefore test present, past and future with separate ifs instead of an
    // else chain.
    return esHasAny(t, {"PInd", "Imp", "Cond", "PSubj"});
}

bool esPastTense(const QStringList& t)
{
    return esHasAny(t, {"IInd", "Perf", "Pluperf", "ISubj"});
}

bool esNominal(const QString& pos)
{
    // A proper name ("PROP") is not nominal here, so the repeated-pronoun rule does not match
    // after a name; the verb rule that follows it handles names itself.
    return pos.startsWith(QLatin1String("PRON")) || pos.startsWith(QLatin1String("NOUN"))
        || pos == QLatin1String("NUM");
}

// The person of a verb against the tags of the word before it: 1 when the
// person is settled there (the verb's own person tag is taken off, so that
// no person picture repeats it), 2 when a third person is left open (the
// "it" reading is added), 0 otherwise.
int esCheckLastPronoun(WCmlCMap* map, const QStringList& v)
{
    // The map needs a concept at index 0. In the tests below, t holds the verb's tags and v those
    // of the word before it.
    const WCmlCC c = map->concepts().at(0);
    const QStringList t = c.tags();
    auto putBackWithout = [map, &c](const char* tag) {
        QStringList tags = c.tags();
        // indexOf gives -1 for an absent tag, which removeAt must not receive, so a call is valid
        // only after esHas has found the tag in t.
        tags.removeAt(tags.indexOf(QLatin1String(tag)));
        esPutBack(map, c, tags);
        return 1;
    };
    auto sameNumber = [&t, &v] {
        // "SP" does not count as agreement here; it is accepted only in the third person tests
        // further down.
        return (esHas(v, "Sg") && esHas(t, "Sg")) || (esHas(v, "Pl") && esHas(t, "Pl"));
    };
    // For "yo estudio", v holds 1P and Sg and t holds 1P and Sg: the verb loses 1P and the result
    // is 1, so "I" is not shown twice.
    if (esHas(v, "1P") && esHas(t, "1P") && sameNumber())
        return putBackWithout("1P");
    if (esHas(v, "2P") && esHas(t, "2P") && sameNumber())
        return putBackWithout("2P");
    // A noun, article or name stands for a third person even without a 3P tag. A pronoun such as
    // "yo" passes this test too, which is why 1P and 2P in v are checked again before the verb's
    // 3P is taken off.
    const bool nounBefore = esHasAny(v, {"Noun", "Pron", "Art", "Prop"});
    if (esHas(t, "3P") && esHasAny(t, {"Sg", "SP"})
        && ((esHas(v, "3P") && esHasAny(v, {"Sg", "SP"})) || nounBefore)) {
        // With v {Pron, 1P, Sg} and t {3P, Sg}, nounBefore is true but the word before is a first
        // person, so it cannot be the subject and the person stays open.
        if (esHasAny(v, {"2P", "1P"}))
            return 2;
        return putBackWithout("3P");
    }
    if (esHas(t, "3P") && esHas(t, "Sg"))
        return 2;
    // A verb tagged 3P and SP can fail the singular test and still agree here: with v {3P, Pl} the
    // first block is passed over and this one takes 3P off.
    if (esHas(t, "3P") && esHasAny(t, {"Pl", "SP"})
        && ((esHas(v, "3P") && esHasAny(v, {"Pl", "SP"})) || nounBefore)) {
        if (esHasAny(v, {"2P", "1P"}))
            return 2;
        return putBackWithout("3P");
    }
    if (esHas(t, "3P") && esHas(t, "Pl"))
        return 2;
    // Reached by a first or second person that does not agree with the word before, by a verb
    // without a person tag, and by a 3P verb tagged SP alone that found no partner.
    return 0;
}

} // namespace

// ------------------------------------------------------------ sentence pass

void WInternalSymboliser::dealSentenceIteratorSpanish(SentenceIterator sentence, const QString& text)
{
    // This must come first: it removes and reorders senses, and the loop below decides by the
    // first sense of a morpheme.
    settleRomanceReadings(sentence, WCml::Spanish);
    for (WTokenizedWord& word : sentence->words) {
        for (WTokenizedMorpheme& morpheme : word.morphemes) {
            // The test looks at the word's first two morphemes but runs once per morpheme. A
            // repeat does not join the mark a second time, because its root has been emptied by
            // then.
            if (word.morphemes.size() >= 2 && !word.morphemes.at(0).senses.isEmpty()
                && !word.morphemes.at(1).senses.isEmpty()
                && word.morphemes.at(0).senses.at(0).partOfSpeech == QLatin1String("PUNCT")) {
                WTokenizedSense& mark = word.morphemes[0].senses[0];
                WTokenizedMorpheme& next = word.morphemes[1];
                const QStringList markTags = mark.morphoTags;
                bool joined = false;
                if (next.senses.at(0).partOfSpeech.left(3) == QLatin1String("ADV")) {
                    // The joined form is tried on a copy, cleaned the way lookup text is. With the
                    // roots "¿" and "cuándo", "¿cuándo" is looked up, and the adverb's root
                    // changes only if the database has a concept for it.
                    QString lookup = mark.rootForm + next.senses.at(0).rootForm;
                    modifyTestForStarsSpanish(lookup, WTokenizedWord());
                    if (!conceptsFromWord(lookup.toLower(), WCml::Spanish).isEmpty()) {
                        WTokenizedSense& adverb = next.senses[0];
                        adverb.rootForm = mark.rootForm + adverb.rootForm;
                        esAddTags(adverb.morphoTags, markTags);
                        joined = true;
                    }
                }
                if (!joined) {
                    // All senses of the next morpheme receive the tags, so whichever reading is
                    // chosen later still carries "invquestion", which qualifySymbolSpanish turns
                    // into the top left picture.
                    for (WTokenizedSense& s : next.senses) {
                        esAddTags(s.morphoTags, markTags);
                        esAddTags(s.morphoTags, {QStringLiteral("invquestion")});
                    }
                }
                // The root goes whether the mark was joined or passed on: from here the next
                // morpheme carries its meaning, and keeping the root would present the mark a
                // second time.
                mark.rootForm.clear();
            }
            for (WTokenizedSense& sense : morpheme.senses)
                fixTokenizedSenseSpanish(sense, morpheme.text, text, QString(), false);
        }
    }
}

bool WInternalSymboliser::fixTokenizedSenseSpanish(WTokenizedSense& sense, QString morphemeText,
                                                   QString, QString, bool) const
{
    // The result is the changed sense; the return value is false on every path. The first matching
    // case ends the method, so a sense gets one correction at most, and t is a copy that a case
    // must store back in morphoTags to have effect.
    const QString r = sense.rootForm.toLower();
    const QString w = morphemeText.toLower();
    QStringList t = sense.morphoTags;
    const QString impersonal = QStringLiteral("impersonal");
    // "hace frío": hacer of the weather.
    if ((w == QLatin1String("hace") || w == QLatin1String("hizo")
         || esIsWord(w, ruleWord(QStringLiteral("ISYM_ES_HACIA")))
         || esIsWord(w, ruleWord(QStringLiteral("ISYM_ES_HARA"))))
        && r == QLatin1String("hacer")) {
        // The person tags stay for now. The tag added here lets modifyCCListSpanish move the
        // matching concept to the front, and rule 8 of the post-filter takes the person off
        // afterwards.
        esAddTags(t, {impersonal});
        sense.morphoTags = t;
        return false;
    }
    // An empty rule word makes this block do nothing. A "le" without the "MF" tag also leaves it
    // unchanged and goes on to the tests below.
    if (esIsWord(r, ruleWord(QStringLiteral("ISYM_ES_EL")))) {
        if (w == QLatin1String("la") || w == QLatin1String("ella")) {
            sense.rootForm = QStringLiteral("ella");
            return false;
        }
        if (w == QLatin1String("le") && esHas(t, "MF")) {
            sense.rootForm = QStringLiteral("la");
            return false;
        }
    }
    if ((w == QLatin1String("los") || w == QLatin1String("las")) && r == QLatin1String("el")
        && sense.partOfSpeech == QLatin1String("PRON")) {
        // Only the pronoun reading gets its own root; a determiner "los" keeps "el". Rules 5 and 6
        // of the post-filter rely on this difference to tell the two readings apart.
        sense.rootForm = w;
        return false;
    }
    if (w == QLatin1String("hay")) {
        // Whatever root the reading had, "hay" becomes an adverb with itself as root, so it is
        // looked up as its own concept and does not pass through the haber rules, which test for
        // the base "haber".
        sense.rootForm = QStringLiteral("hay");
        sense.partOfSpeech = QStringLiteral("ADV");
        return false;
    }
    if (r == QLatin1String("llover")
        && (w == QLatin1String("llueve") || w == QLatin1String("lloviendo")
            || w == QLatin1String("llover"))) {
        // Without person tags no person picture is drawn for rain. The "impersonal" tag added next
        // is what lets rule 4 of the post-filter clear the person from an auxiliary before the
        // verb, as in "está lloviendo".
        for (const char* person : {"1P", "2P", "3P", "Imp"})
            t.removeAll(QLatin1String(person));
        esAddTags(t, {impersonal});
        sense.morphoTags = t;
        return false;
    }
    if (r == QLatin1String("nevar")
        && (w == QLatin1String("nieva") || w == QLatin1String("nevando")
            || w == QLatin1String("nevaba")
            || esIsWord(w, ruleWord(QStringLiteral("ISYM_ES_NEVARA"))))) {
        for (const char* person : {"1P", "2P", "3P"})
            t.removeAll(QLatin1String(person));
        esAddTags(t, {impersonal});
        sense.morphoTags = t;
    }
    return false;
}

const QSet<QString>& WInternalSymboliser::activeTagsForSpanish() const
{
    // The marker tags that the rules add themselves must stand in this list beside the kit's tags.
    // One left out would be removed by clearUnusedTagsSpanish, and the rule or picture that waits
    // for it would stop working.
    return fillOnce(m_tagsSpanish,
                    {"invquestion", "1P", "2P", "3P", "Pl", "Sg", "3PN", "Fem", "Masc",
                     "notenseq", "PastPart", "Fut", "FSubj", "Pluperf", "Perf", "IInd", "ISubj",
                     "Cond", "Imp", "Sup", "Dim", "Aum", "nopronounq", "Inf", "impersonal",
                     "PInd", "PSubj", "Ref", "reflexive", "Nom", "Acc", "Dat", "Noun", "Pron",
                     "Art", "Prop", "SP", "MF"});
}

void WInternalSymboliser::clearUnusedTagsSpanish(QStringList& tags) const
{
    keepActiveTags(tags, activeTagsForSpanish());
}

// ------------------------------------------------------------ concept lookup

void WInternalSymboliser::modifyTestForStarsSpanish(QString& text, const WTokenizedWord&) const
{
    // Underscores become spaces so that a joined root matches a phrase in the database:
    // "sin_embargo" is looked up as "sin embargo". The other marks are deleted without leaving a
    // gap.
    text.replace(QLatin1Char('_'), QLatin1Char(' '));
    text.remove(QLatin1Char('~'));
    text.remove(QLatin1Char('\\'));
    text.remove(QLatin1Char('#'));
}

void WInternalSymboliser::modifyCCListSpanish(CandidateLists& lists, const QStringList& pos,
                                              int index)
{
    // An index outside the list is accepted and changes nothing, as does any part of speech other
    // than a finite verb.
    if (index < 0 || index >= pos.size() || pos.at(index) != QLatin1String("VERBFIN"))
        return;
    // The impersonal reading of hacer ("hace frío") first.
    for (CandidateList& list : lists) {
        // Moving a match to the front shifts the entries before it by one: [A, B, H] becomes [H,
        // A, B]. Position i then holds an entry already checked, so the loop can go on. If several
        // match, the last one found ends up first.
        for (int i = 0; i < list.size(); ++i) {
            const Candidate& pair = list.at(i);
            if (pair.second.word() == QLatin1String("hacer")
                && pair.second.conceptCode() == QLatin1String("20230011120000000")
                && pair.first.rootForm == QLatin1String("hacer")
                && pair.first.morphoTags.contains(QLatin1String("impersonal")))
                list.move(i, 0);
        }
    }
}

WConceptList WInternalSymboliser::parseNounPhraseSpanish(QList<WTokenizedWord*>& words,
                                                         QStringList& strings,
                                                         WCml::Language language, bool last)
{
    // The Portuguese rule, step for step.
    return WInternalSymboliser::parseNounPhrasePortuguese(words, strings, language, last);
}

// ------------------------------------------------------------ post-filter

int WInternalSymboliser::cmapModifiedSpanish(const QList<int>& path, WCmlContentElementList& list,
                                             WCmlCMap* map, WCmlCMap** verdict, int*)
{
    *verdict = map;
    // The verdict starts as the map itself and becomes null only through drop(). A return of 1
    // therefore means the reading goes if the verdict is null, and that the map was changed if it
    // is not.
    if (!map || map->concepts().isEmpty())
        return 0;
    // A feminine rewrite ends the filter for this call. It does not repeat on a later call,
    // because the prefixes it writes, such as 5001073, are not among those it looks for.
    if (feminineConcept(map))
        return 1;
    const QString habia = ruleWord(QStringLiteral("ISYM_ES_HABIA"));
    const QString habra = ruleWord(QStringLiteral("ISYM_ES_HABRA"));
    const QString hacia = ruleWord(QStringLiteral("ISYM_ES_HACIA"));
    const QString hara = ruleWord(QStringLiteral("ISYM_ES_HARA"));
    const QString el = ruleWord(QStringLiteral("ISYM_ES_EL"));
    // These values are read once. Rules that change the map keep tags in step with it, but code,
    // base, pos and word go on describing the concept that was first on entry, even after rule 12
    // has removed it.
    WCmlCC cc = map->concepts().at(0);
    QStringList tags = cc.tags();
    const QString code = cc.conceptCode();
    const QString base = cc.baseWord();
    const QString pos = cc.pos();
    const QString word = map->text().toLower();
    auto drop = [verdict] {
        *verdict = nullptr;
        return 1;
    };
    // Writes the current value of tags. A rule that works on a local copy, such as t or pt, must
    // assign it to tags before calling this, or its change is lost.
    auto putBack = [map, &cc, &tags] { esPutBack(map, cc, tags); };
    struct Neighbour
    {
        // Two cases are kept apart: a null map means there is no neighbour on that side, while a
        // map without concepts is a word that was not found. Several rules treat the second like a
        // name.
        WCmlCMap* map = nullptr;
        QList<int> path;
        bool hasCodes() const { return map && !map->concepts().isEmpty(); }
    };
    // Taking the starting path as an argument lets a rule look past its neighbour:
    // properNameBefore(previous.path) examines the word two places back.
    auto step = [this, &list](const QList<int>& from, int direction) {
        Neighbour n;
        adjacentSentenceCMap(from, list, &n.map, n.path, direction);
        return n;
    };
    const Neighbour next = step(path, 1);
    const Neighbour previous = step(path, -1);
    // A proper name (or a word without a concept) before a map.
    auto properNameBefore = [&step](const QList<int>& at) {
        // The start of a sentence gives false, since there is no word that could serve as the
        // subject.
        const Neighbour before = step(at, -1);
        return before.map
            && (!before.hasCodes()
                || before.map->concepts().at(0).pos() == QLatin1String("PROP"));
    };
    // Fixed codes that a rule keeps take effect only where the database
    // holds them; without them the rule would strip every reading.
    auto known = [this](std::initializer_list<const char*> codes) {
        return anyConceptCodeKnown(codes, WCml::Spanish);
    };
    auto isNot = [&known](const QString& c, const char* kept) {
        // If the database lacks the kept code the answer is false, so no reading is dropped for
        // it. False therefore does not prove that c equals kept, and the rules compare the code
        // again before they mark it.
        return known({kept}) && c != QLatin1String(kept);
    };
    // The estar and haber rules choose among these readings by tense. For estar the present keeps
    // kMain, while haber before a participle keeps kPast even in the present, since "ha lavado"
    // speaks of the past.
    const char* kMain = "20230011120000000";
    const char* kPast = "20310010290100000";
    const char* kFuture = "21310010290100000";

    // 1. "vamos": no pronoun picture.
    if (word == QLatin1String("vamos") && base == QLatin1String("ir")
        && pos.left(7) == QLatin1String("VERBIMP") && !esHas(tags, "nopronounq")) {
        // The 1P tag itself stays, so person checks against this verb still work; the marker
        // merely stops qualifySymbolSpanish from drawing the "we" picture.
        tags << QStringLiteral("nopronounq");
        putBack();
    }
    // 2. "al", "del": the article joined to the preposition goes.
    if ((base == QLatin1String("a") || base == QLatin1String("de")) && map->concepts().size() > 1
        && map->concepts().at(1).baseWord() == QLatin1String("el")
        && map->concepts().at(1).pos() == QLatin1String("CLIT"))
        map->concepts().removeAt(1);
    // 3. Before an infinitive.
    if ((base == QLatin1String("a") || base == QLatin1String("el")) && next.hasCodes()
        && esHas(next.map->concepts().at(0).tags(), "Inf"))
        return drop();
    // 4. Weather verbs after an auxiliary: the auxiliary has no person.
    if ((base == QLatin1String("llover") || base == QLatin1String("nevar"))
        && esHas(tags, "impersonal") && previous.hasCodes()) {
        // This changes the word before, not the one being filtered: in "está lloviendo" the
        // concept of "está" loses 3P, so no person is shown beside the rain.
        const WCmlCC c = previous.map->concepts().at(0);
        if (c.baseWord() == QLatin1String("estar") || c.baseWord() == QLatin1String("haber")) {
            QStringList t = c.tags();
            esRemoveTags(t, {"1P", "2P", "3P"});
            esPutBack(previous.map, c, t);
        }
    }
    // 5, 6. Readings of "los", "las" and "le" that are not meant.
    if (word == QLatin1String("los") || word == QLatin1String("las")) {
        if (base == QLatin1String("el") && pos == QLatin1String("DETPL")
            && code == QLatin1String("10010020130000000"))
            return drop();
        // The pronoun base "los" or "las" is the root that the sentence pass assigned. Only the
        // listed codes are dropped, so other readings of the same word remain.
        if ((base == QLatin1String("los") || base == QLatin1String("las"))
            && pos == QLatin1String("PRON")
            && (code == QLatin1String("50010030060000000")
                || code == QLatin1String("10900100010000000")))
            return drop();
    }
    // "le" can have the base "la" because the sentence pass gives it that root when the reading
    // carries "MF".
    if (word == QLatin1String("le") && base == QLatin1String("la")
        && (code == QLatin1String("50900100380000000") || code == QLatin1String("50010020060000000")))
        return drop();
    // 7. "gustar" agrees with what is liked, not with a subject.
    if (base == QLatin1String("gustar")) {
        // In "me gusta" the 3P belongs to the thing liked. Once it is gone, the agreement check in
        // rule 16 finds no person to settle and no person picture is drawn.
        esRemoveTags(tags, {"1P", "2P", "3P"});
        putBack();
    }
    // 8. Impersonal "hacer".
    if (base == QLatin1String("hacer") && pos == QLatin1String("VERBFIN")
        && (word == QLatin1String("hace") || word == QLatin1String("hizo") || esIsWord(word, hacia)
            || esIsWord(word, hara))
        && code == QLatin1String(kMain)) {
        esRemoveTags(tags, {"1P", "2P", "3P"});
        putBack();
    }

    // 9. A participle after estar or haber.
    if ((pos == QLatin1String("PAPSG") || pos == QLatin1String("PAPPL")) && previous.hasCodes()) {
        // After estar, the participle's own tags and code decide which reading stays; after haber,
        // the tags and code of the auxiliary do. The copies pt and at keep the two sets apart
        // until they are written back.
        QStringList pt = tags;
        WCmlCC a = previous.map->concepts().at(0);
        QStringList at = a.tags();
        const QString ac = a.conceptCode();
        if (a.baseWord() == QLatin1String("estar")) {
            if (esPresentTense(pt) && isNot(code, kMain))
                return drop();
            if (esPastTense(pt)) {
                if (isNot(code, kPast))
                    return drop();
                // The equality test is needed because isNot is also false when the database lacks
                // kPast, and then the tense picture has to stay. With the code present, "notenseq"
                // keeps the tense from being drawn on top of it.
                if (code == QLatin1String(kPast)) {
                    esAddTags(pt, {QStringLiteral("notenseq")});
                    tags = pt;
                    putBack();
                }
            }
            if (esHas(pt, "Fut")) {
                if (isNot(code, kFuture))
                    return drop();
                if (code == QLatin1String(kFuture)) {
                    esAddTags(pt, {QStringLiteral("notenseq")});
                    tags = pt;
                    putBack();
                }
            }
        } else if (a.baseWord() == QLatin1String("haber")) {
            // Marks both halves of a compound tense. With condTest set, a conditional auxiliary
            // such as "habría" is left without "notenseq" and so keeps its conditional picture,
            // while the participle is still marked.
            auto mark = [&](bool condTest) {
                const bool name = properNameBefore(previous.path);
                esAddTags(pt, {QStringLiteral("notenseq")});
                tags = pt;
                putBack();
                if (!esHas(at, "notenseq") && (!condTest || !esHas(at, "Cond")))
                    esAddTags(at, {QStringLiteral("notenseq")});
                // A name before the auxiliary already shows the subject, so the person would
                // repeat it. A second person is kept, because a name does not stand for "you".
                if (name)
                    esRemoveTags(at, {"1P", "3P"});
                esPutBack(previous.map, a, at);
            };
            // A conditional auxiliary enters here as well, since esPresentTense counts "Cond";
            // that is the case for which mark is called with true.
            if (esPresentTense(at) || esPastTense(at)) {
                if (isNot(ac, kPast))
                    return drop();
                if (ac == QLatin1String(kPast))
                    mark(true);
            }
            if (esHas(at, "Fut")) {
                if (isNot(ac, kFuture))
                    return drop();
                if (ac == QLatin1String(kFuture))
                    mark(false);
            }
        }
    }

    // 10 and 11. estar and haber: auxiliary before a participle or gerund,
    // main verb (or "hay") otherwise.
    if (base == QLatin1String("haber") || base == QLatin1String("estar")) {
        const bool estar = base == QLatin1String("estar");
        // Without a following concept nextPos stays empty, so the verb is handled as a main verb
        // in the else branch.
        const QString nextPos = next.hasCodes() ? next.map->concepts().at(0).pos() : QString();
        // Rule 9 meets a participle pair from the participle's side and this one from the
        // auxiliary's. Marking a word twice does no harm, because esAddTags skips a tag that is
        // already there. A gerund is handled only here.
        if (nextPos == QLatin1String("PAPSG") || nextPos == QLatin1String("PAPPL")
            || nextPos == QLatin1String("VERBPRP")) {
            WCmlCC n = next.map->concepts().at(0);
            QStringList nt = n.tags();
            QStringList t = tags;
            if (estar) {
                if (esPresentTense(t) && isNot(code, kMain))
                    return drop();
                if (esPastTense(t)) {
                    if (isNot(code, kPast))
                        return drop();
                    if (code == QLatin1String(kPast)) {
                        // For "estaba lavando" with the kPast reading, the concept itself
                        // expresses the past, so the past tense picture above the symbol is
                        // suppressed.
                        esAddTags(t, {QStringLiteral("notenseq")});
                        tags = t;
                        putBack();
                    }
                }
                if (esHas(t, "Fut")) {
                    if (isNot(code, kFuture))
                        return drop();
                    if (code == QLatin1String(kFuture)) {
                        esAddTags(t, {QStringLiteral("notenseq")});
                        tags = t;
                        putBack();
                    }
                }
            } else {
                const bool name = properNameBefore(path);
                // The counterpart of mark in rule 9: this word is the auxiliary, so its tags go
                // back through putBack and the participle's through the next map.
                auto mark = [&](bool condTest) {
                    if (!esHas(t, "notenseq") && (!condTest || !esHas(t, "Cond")))
                        esAddTags(t, {QStringLiteral("notenseq")});
                    if (name)
                        esRemoveTags(t, {"1P", "3P"});
                    tags = t;
                    putBack();
                    esAddTags(nt, {QStringLiteral("notenseq")});
                    esPutBack(next.map, n, nt);
                };
                if (esPresentTense(t) || esPastTense(t)) {
                    if (isNot(code, kPast))
                        return drop();
                    if (code == QLatin1String(kPast))
                        mark(true);
                }
                if (esHas(t, "Fut")) {
                    if (isNot(code, kFuture))
                        return drop();
                    if (code == QLatin1String(kFuture))
                        mark(false);
                }
            }
        } else {
            const bool name = properNameBefore(path);
            if (next.hasCodes() && !estar
                && (word == QLatin1String("hay") || word == QLatin1String("hubo")
                    || esIsWord(word, habia) || esIsWord(word, habra))) {
                // Existential haber has no subject: "hubo" followed by a word with a concept loses
                // its person, or a "he or she" picture would appear beside it.
                esRemoveTags(tags, {"1P", "2P", "3P"});
                esAddTags(tags, {QStringLiteral("notenseq")});
                putBack();
            }
            // Copied after the step above, so that the removed persons do not return when t is
            // assigned to tags below.
            QStringList t = tags;
            if (estar) {
                if (esPresentTense(t) && isNot(code, kMain))
                    return drop();
                if (esPastTense(t)) {
                    // As a main verb, past estar may keep either reading. With kMain the past is
                    // shown by the tense picture; with kPast the marker added below suppresses
                    // that picture.
                    if (known({kMain, kPast}) && code != QLatin1String(kMain)
                        && code != QLatin1String(kPast))
                        return drop();
                    if (code == QLatin1String(kPast)) {
                        esAddTags(t, {QStringLiteral("notenseq")});
                        tags = t;
                        putBack();
                    }
                }
                if (esHas(t, "Fut")) {
                    if (known({kMain, kFuture}) && code != QLatin1String(kMain)
                        && code != QLatin1String(kFuture))
                        return drop();
                    if (code == QLatin1String(kFuture)) {
                        esAddTags(t, {QStringLiteral("notenseq")});
                        tags = t;
                        putBack();
                    }
                }
            } else {
                // Without a participle only "hubo", había and habrá stay
                // ("hay" has its own concept as an adverb).
                if (word != QLatin1String("hubo") && !esIsWord(word, habia) && !esIsWord(word, habra))
                    return drop();
                // The form decides the reading: the rule word for the future needs kFuture, and
                // the two past forms need kPast. A code the database lacks drops nothing, as
                // elsewhere.
                if (esIsWord(word, habra) && isNot(code, kFuture))
                    return drop();
                if ((esIsWord(word, habia) || word == QLatin1String("hubo")) && isNot(code, kPast))
                    return drop();
                if (name)
                    esRemoveTags(t, {"1P", "3P"});
                esAddTags(t, {QStringLiteral("notenseq")});
                tags = t;
                putBack();
            }
        }
    }

    // 12. A pronoun repeating the person before it ("me lavo").
    if (pos == QLatin1String("SE") || pos.startsWith(QLatin1String("PRON"))
        || (pos == QLatin1String("CONN") && map->concepts().size() > 1)) {
        // The tests overwrite one another, so with several person tags the highest person wins. A
        // connective with more than one concept and no person tag is treated as a third person.
        int person = 0;
        if (esHas(tags, "1P"))
            person = 1;
        if (esHas(tags, "2P"))
            person = 2;
        if (esHas(tags, "3P"))
            person = 3;
        if (pos == QLatin1String("CONN") && map->concepts().size() > 1 && person == 0)
            person = 3;
        if (previous.map) {
            const WCmlCC c = previous.hasCodes() ? previous.map->concepts().at(0) : WCmlCC();
            if (esNominal(c.pos())) {
                const bool nounLike = c.pos().startsWith(QLatin1String("NOUN"))
                    || c.pos() == QLatin1String("NUM");
                // In "yo me lavo" both words are first person, so "me" matches. In the third
                // person a noun or number before also counts as a match, without needing a 3P tag.
                const bool match = (person == 1 && esHas(c.tags(), "1P"))
                    || (person == 2 && esHas(c.tags(), "2P"))
                    || (person == 3 && (esHas(c.tags(), "3P") || nounLike));
                // A third person pronoun after a noun may mean somebody else, so it counts as a
                // repeat only if tagged "Ref": "se" in "la niña se lava" passes, an object pronoun
                // without the tag does not.
                const bool block = person == 3 && !esHas(tags, "Ref")
                    && (!esHas(c.tags(), "3P") || nounLike);
                if (match && !block) {
                    if (!esHas(tags, "reflexive")) {
                        tags << QStringLiteral("reflexive");
                        putBack();
                    }
                    if (map->concepts().size() > 1) {
                        map->concepts().removeAt(0);
                    } else {
                        // The last concept is emptied of its code instead of being removed. It
                        // keeps the "reflexive" tag that rule 13 looks for before a verb, and the
                        // map does not turn into one without concepts, which rule 13 would take
                        // for a name.
                        cc.setConceptCode(QString());
                        putBack();
                    }
                }
            }
        }
    }

    // 13. A verb after a reflexive pronoun or a noun: the subject is there.
    if (pos.startsWith(QLatin1String("VERB")) && previous.map) {
        bool f = false;
        if (!previous.hasCodes()) {
            f = true;
        } else {
            const WCmlCC c = previous.map->concepts().at(0);
            if (esHas(c.tags(), "reflexive")) {
                // The reflexive pronoun takes the place of the person picture, so even a second
                // person goes here, unlike after a noun or name.
                esRemoveTags(tags, {"1P", "2P", "3P"});
                putBack();
            }
            f = c.pos() == QLatin1String("PROP") || c.pos().startsWith(QLatin1String("NOUN"));
        }
        if (f) {
            // In "el perro come" the noun is the subject, so 3P goes. Rule 16 then finds no person
            // left and returns 0, which adds no "it" reading.
            esRemoveTags(tags, {"1P", "3P"});
            putBack();
        }
    }

    // 14. Forms of "yo": the subject or the object concept.
    {
        // Works on a copy of the whole list, since a form of "yo" may stand behind other concepts,
        // and stores it only if something changed.
        WCmlChildObjectList<WCmlCC> codes = map->concepts();
        bool changed = false;
        for (int i = 0; i < codes.size(); ++i) {
            WCmlCC c = codes.at(i);
            if (c.baseWord() != QLatin1String("yo"))
                continue;
            // The nominative wins when a form has several case tags. A form without a case tag, or
            // with a target the database does not hold, keeps its code.
            const char* target = esHas(c.tags(), "Nom") ? "50010020000000000"
                : esHasAny(c.tags(), {"Acc", "Dat"})   ? "10010020040000000"
                                                        : nullptr;
            if (target && known({target})) {
                c.setConceptCode(QString::fromLatin1(target));
                codes.removeAt(i);
                codes.insert(i, c);
                changed = true;
            }
        }
        if (changed)
            map->setConcepts(codes);
    }

    // 15. A trailing article clitic.
    if (map->concepts().size() > 2 && esIsWord(std::as_const(*map).concepts().last().baseWord(), el)
        && std::as_const(*map).concepts().last().pos() == QLatin1String("CLIT"))
        map->concepts().removeAt(map->concepts().size() - 1);

    // 16. A verb: its person against the word before it.
    if (code.startsWith(QLatin1Char('2'))) {
        // The check reads the tags from the map again and so sees the persons that earlier rules
        // took off. With no concept before the verb, nothing can settle the person and it is
        // reported as open.
        if (previous.hasCodes())
            return esCheckLastPronoun(map, previous.map->concepts().at(0).tags());
        return 2;
    }
    return 0;
}

bool WInternalSymboliser::duplicateCMapSpanish(const QList<int>&, WCmlContentElementList&,
                                              WCmlCMap* word, WCmlCMap* copy, int code)
{
    return duplicateThirdPersonPlural(word, copy, code);
}

bool WInternalSymboliser::shouldRemoveSingularSpanish(const QStringList& tags) const
{
    // "SP" excludes a form just as "Sg" does, in line with esCheckLastPronoun, where it agrees
    // with either number.
    return hasTagWithout(tags, {"Pl"}, {"Sg", "SP"});
}

// ------------------------------------------------------------ qualifiers

void WInternalSymboliser::qualifySymbolSpanish(WCmlSymbol& symbol, const WCmlCC& cc,
                                               const WSymboliserQualifierOptions&)
{
    const QStringList t = cc.tags();
    const QString code = cc.conceptCode();
    // A form tagged "SP" without "Pl" counts as singular here and gets the singular person
    // pictures.
    const bool plural = esHas(t, "Pl");
    if (esHas(t, "invquestion"))
        symbol.setTopleft(QStringLiteral("graphics\\espana\\esp ppavix\\inverted question.emf"));
    if (code.startsWith(QLatin1Char('2'))) {
        // The person pictures share one place and the later test overwrites the earlier: with 3P,
        // 3PN and Pl, "they" is set first and then replaced by the plural "it".
        if (esHas(t, "3P"))
            symbol.setFullleft(plural ? QStringLiteral("qualifiers\\ppavix\\t\\they.emf")
                                      : QStringLiteral("qualifiers\\ppavix\\p\\person.emf"));
        if (esHas(t, "3PN"))
            symbol.setFullleft(plural ? QStringLiteral("qualifiers\\ppavix\\i\\it plural.emf")
                                      : QStringLiteral("qualifiers\\ppavix\\i\\it 1.emf"));
        if (esHas(t, "1P") && !esHas(t, "nopronounq"))
            symbol.setFullleft(plural ? QStringLiteral("qualifiers\\ppavix\\w\\we.emf")
                                      : QStringLiteral("qualifiers\\ppavix\\i\\i.emf"));
        // An imperative addresses its listener by itself, so no "you" is drawn for it.
        if (esHas(t, "2P") && cc.pos().left(7) != QLatin1String("VERBIMP"))
            symbol.setFullleft(plural ? QStringLiteral("qualifiers\\ppavix\\y\\you plural.emf")
                                      : QStringLiteral("qualifiers\\ppavix\\y\\you.emf"));
        // This stands after the person pictures on purpose: the marker suppresses the tense
        // pictures and the "Imp" one, but not the person.
        if (esHas(t, "notenseq"))
            return;
        const QString past = QStringLiteral("qualifiers\\ppavix\\p\\past tense.emf");
        const QString future = QStringLiteral("qualifiers\\ppavix\\f\\future.emf");
        // The order is a priority, as the last match stays on top: a form tagged both "Perf" and
        // "Cond" shows the conditional picture.
        const QList<QPair<const char*, QString>> tenses{
            {"PastPart", past}, {"Fut", future}, {"FSubj", future}, {"Pluperf", past},
            {"Perf", past},     {"IInd", past},  {"ISubj", past},
            {"Cond", QStringLiteral("qualifiers\\ppavix\\c\\condtional qualifier.emf")}};
        for (const auto& tense : tenses)
            if (esHas(t, tense.first))
                symbol.setTop(tense.second);
        if (esHas(t, "Imp"))
            symbol.setTopright(QStringLiteral("qualifiers\\ppavix\\e\\er.emf"));
        // Verbs end here, so a plural verb does not also get the plural mark meant for nouns, nor
        // the degree and size pictures.
        return;
    }
    if (plural && esHas(t, "Noun") && !code.startsWith(QLatin1String("31")))
        symbol.setTopright(pluralQualifierPath());
    if (esHas(t, "Sup"))
        symbol.setFullright(QStringLiteral("qualifiers\\ppavix\\e\\est.emf"));
    if (esHas(t, "Dim"))
        symbol.setBottomright(QStringLiteral("graphics\\pellix pavix\\s\\small.emf"));
    // Shares its corner with the diminutive, so with both tags "big" replaces "small".
    if (esHas(t, "Aum"))
        symbol.setBottomright(QStringLiteral("graphics\\pellix pavix\\b\\big.emf"));
}
