/*
 * Supplies the Portuguese side of turning tokenised words into pictures, from lemmas and
 * part-of-speech tags through concept codes to qualifier images. Lemmas and tags are corrected
 * first on the tokenised senses; later steps work on candidate lists and on concept maps, where a
 * word is judged together with its neighbours. Tags carry most of the shared state: the auxiliary
 * rules leave "notenseq" on a concept code, and the qualifier step reads it to leave the tense
 * picture out. Many rules work by emptying a lemma or a concept code, or by dropping a whole
 * reading through a null verdict. Noun phrases are looked up separately, longest run of words
 * first.
 */
#include "WInternalSymboliser.h"

#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlSymbol.h"
#include "WTokenizer.h"

#include <QRegularExpression>

// The Portuguese rule set: the sentence pass that gives "durante" an
// adjective reading and repairs contractions, clitics, plural
// demonstratives and a few lemmas and tags; the active tags; the qualifier
// pictures.

void WInternalSymboliser::dealSentenceIteratorPortuguese(SentenceIterator sentence,
                                                         const QString& text)
{
    // This runs before the loop, so the rules below see the senses as the shared Romance pass
    // leaves them.
    settleRomanceReadings(sentence, WCml::Portuguese);
    for (WTokenizedWord& word : sentence->words) {
        for (WTokenizedMorpheme& morpheme : word.morphemes) {
            // Only a word with one morpheme and one sense qualifies. Once the adjective is
            // appended there are two senses, so running the pass again over the same word does not
            // add a third.
            if (word.morphemes.size() == 1 && morpheme.senses.size() == 1
                && morpheme.senses.at(0).partOfSpeech == QLatin1String("PREP")
                && morpheme.senses.at(0).rootForm == QLatin1String("durante")) {
                // The sense is copied by value before the append, because growing the list may
                // move its elements and leave a reference dangling.
                WTokenizedSense adjective = morpheme.senses.at(0);
                adjective.partOfSpeech = QStringLiteral("ADJ");
                adjective.morphoTags = QStringList{QStringLiteral("Adj")};
                morpheme.senses.append(adjective);
            }
            // The loop starts after the append, so an added adjective sense goes through the same
            // corrections as the original one.
            for (WTokenizedSense& sense : morpheme.senses)
                fixTokenizedSensePortuguese(sense, morpheme.text, text, QString(), false);
        }
    }
}

// Corrects one sense in place by a chain of rules whose order matters: several return early and
// shield the word from the rules below them. The result is false on every path, so the changes to
// the sense are the only output.
bool WInternalSymboliser::fixTokenizedSensePortuguese(WTokenizedSense& sense, QString morphemeText,
                                                      QString, QString, bool) const
{
    // The lemma is lowered and its underscores become blanks, so "em_baixo" is compared as "em
    // baixo" further down. The constant keeps this first value: later tests on it still see the
    // kit's lemma even after a rule has rewritten sense.rootForm.
    const QString r = sense.rootForm.toLower().replace(QLatin1Char('_'), QLatin1Char(' '));
    sense.rootForm = r;
    const QString m = morphemeText.toLower();
    QStringList t = sense.morphoTags;
    // The local list and the sense's tags are written together. A rule that changed only one of
    // them would have its work undone by the next call of either helper.
    auto addTag = [&sense, &t](const QString& tag) {
        t.append(tag);
        sense.morphoTags = t;
    };
    auto dropTag = [&sense, &t](const QString& tag) {
        t.removeAll(tag);
        sense.morphoTags = t;
    };
    // A rule word missing from the string table matches nothing.
    auto isWord = [this](const QString& text, const char* key) {
        const QString w = ruleWord(QString::fromLatin1(key));
        return !w.isEmpty() && text == w;
    };
    // The kit gives every form of the third-person pronoun the lemma "ele",
    // which made "ela" he and "eles"/"elas" he as well: the form typed is
    // the word to look up.
    if (r == QLatin1String("ele") && sense.partOfSpeech.startsWith(QLatin1String("PRON"))
        && (m == QLatin1String("ela") || m == QLatin1String("eles") || m == QLatin1String("elas"))) {
        sense.rootForm = m;
        return false;
    }
    if (r == QLatin1String("produtor"))
        sense.partOfSpeech = QStringLiteral("NSG");
    if (r == QLatin1String("mar.")) {
        sense.rootForm = QStringLiteral("mar");
        dropTag(QStringLiteral("Abbr"));
        return false;
    }
    if (m == QLatin1String("uns"))
        sense.rootForm = QStringLiteral("uns");
    // This has to come before the plural test below, which reads the same tag list: "vezes" no
    // longer counts as plural there.
    if (m == QLatin1String("vezes") || isWord(m, "ISYM_PT_USUARIOS"))
        dropTag(QStringLiteral("Pl"));
    if (m == QLatin1String("umas"))
        sense.rootForm = QStringLiteral("umas");
    // The two-word form can arrive under several readings. The clitic reading loses its lemma,
    // other readings become a singular determiner, and both lose "Comp".
    if (m == QLatin1String("do que")) {
        if (sense.partOfSpeech == QLatin1String("CLIT"))
            sense.rootForm.clear();
        else
            sense.partOfSpeech = QStringLiteral("DETSG");
        dropTag(QStringLiteral("Comp"));
    }
    // The kit's lemma for a demonstrative is the singular, so the number survives only in the tag:
    // "este" with "Pl" becomes "estes". The feminine forms share that lemma and take the same
    // route.
    const bool plural = t.contains(QLatin1String("Pl"));
    if (plural && r == QLatin1String("este"))
        sense.rootForm = QStringLiteral("estes");
    if (plural && r == QLatin1String("esse"))
        sense.rootForm = QStringLiteral("esses");
    if (plural && r == QLatin1String("aquele"))
        sense.rootForm = QStringLiteral("aqueles");

    // Read only now, because the rules for "produtor" and "do que" may have replaced the part of
    // speech.
    const QString pos = sense.partOfSpeech;
    const bool clitic = pos == QLatin1String("CLIT");
    // As em + os the word gets the lemma "no", as a clitic it gets an empty one, and other
    // readings keep theirs. The return keeps the clitic rules below from touching it.
    if (m == QLatin1String("nos")) {
        if (r == QLatin1String("em"))
            sense.rootForm = QStringLiteral("no");
        else if (clitic)
            sense.rootForm.clear();
        return false;
    }
    if (m == QLatin1String("pelo") || m == QLatin1String("pela") || m == QLatin1String("pelos")
        || m == QLatin1String("pelas")) {
        // Three outcomes: a reading whose tag begins with "V" keeps its lemma, a clitic loses it,
        // and what remains is the contraction and becomes "por".
        if (!pos.startsWith(QLatin1Char('V')) && !clitic)
            sense.rootForm = QStringLiteral("por");
        else if (clitic)
            sense.rootForm.clear();
        return false;
    }
    if (r == QLatin1String("sede")) {
        sense.partOfSpeech = QStringLiteral("ADJ");
        sense.morphoTags = QStringList{QStringLiteral("Adj")};
        return false;
    }
    if (r == QLatin1String("debaixo") || r == QLatin1String("em baixo")) {
        sense.partOfSpeech = QStringLiteral("PREP");
        return false;
    }
    // The tag is added beside the existing ones and the part of speech stays as it was, unlike the
    // "debaixo" rule above, which replaces the part of speech.
    if (m == QLatin1String("depois") || isWord(m, "ISYM_PT_ATRAS") || isWord(m, "ISYM_PT_ATRAVES"))
        addTag(QStringLiteral("Prep"));
    static const QList<QPair<const char*, const char*>> clitics{
        {"-lo", "ele"}, {"-los", "eles"}, {"-la", "ela"}, {"-las", "elas"}};
    // A clitic keeps a third-person lemma only when the typed form ends in the matching hyphenated
    // ending. "-la" with lemma "ela" stays, while a bare "a" with lemma "ela" is emptied.
    for (const auto& row : clitics)
        if (!m.endsWith(QLatin1String(row.first)) && r == QLatin1String(row.second)
            && sense.partOfSpeech == QLatin1String("CLIT"))
            sense.rootForm.clear();
    if (r == QLatin1String("eu") && (m == QLatin1String("me") || m == QLatin1String("mim")))
        sense.rootForm = QStringLiteral("me");
    // The contraction is kept on one of its readings only: for "dela" the sense with lemma "de"
    // gets "dela" as its lemma, and a sense with another lemma, such as "ela", is emptied.
    // Otherwise both halves would carry a lemma of their own.
    for (const char* contraction : {"dele", "deles", "dela", "delas"})
        if (m == QLatin1String(contraction))
            sense.rootForm = r == QLatin1String("de") ? m : QString();
    return false;
}

void WInternalSymboliser::modifyTestForStarsPortuguese(QString& text, const WTokenizedWord&) const
{
    removeKitMarks(text);
}

// Reorders candidates and removes none, so a reading that a rule pushes back can still be found.
// The rules run in sequence, and a later one may move something in front of an earlier one's
// choice.
void WInternalSymboliser::modifyCCListPortuguese(CandidateLists& lists, const QStringList& pos,
                                                 int index)
{
    if (index < 0 || index >= pos.size())
        return;
    const QString current = pos.at(index);
    // The last word gets a placeholder that begins with no tested tag, so rule 2 simply fails
    // there instead of reading past the end.
    const QString next = index + 1 < pos.size() ? pos.at(index + 1) : QStringLiteral("UNDEFINED");
    // 1. A particle opening the sentence: its function-word reading first.
    if (index == 0
        && (current == QLatin1String("PRONSG") || current == QLatin1String("ADV")
            || current == QLatin1String("CONJSUB") || current == QLatin1String("CONJ"))) {
        for (CandidateList& list : lists) {
            for (int i = 0; i < list.size(); ++i) {
                // Only the first match in each list is moved, and the loop stops there. The other
                // candidates keep their relative order.
                if (list.at(i).second.conceptCode().startsWith(QLatin1String("53"))) {
                    list.move(i, 0);
                    break;
                }
            }
        }
    }
    // 2. "nós" read as a noun before an auxiliary is the pronoun.
    if ((current == QLatin1String("NSG") || current == QLatin1String("NPL"))
        && next.startsWith(QLatin1String("AUX"))) {
        // An empty rule word means the string table has no entry; without the check below,
        // candidates with an empty word and lemma could match it.
        const QString nos = ruleWord(QStringLiteral("ISYM_PT_NOS"));
        if (!nos.isEmpty()) {
            for (CandidateList& list : lists) {
                for (int i = list.size() - 1; i >= 0; --i) {
                    const Candidate& pair = list.at(i);
                    if (pair.second.word() == nos && pair.first.rootForm == nos
                        && pair.first.partOfSpeech.startsWith(QLatin1String("PRON"))) {
                        list.move(i, 0);
                        // The pair that was before it is passed over.
                        --i;
                    }
                }
            }
        }
    }
    // 3. After a verb, imperative readings last.
    if (current.startsWith(QLatin1Char('V')) || current.startsWith(QLatin1String("AUX"))) {
        for (CandidateList& list : lists) {
            // A stable partition: order inside both groups is kept. With imperative readings a and
            // c around a plain b, the list a, b, c becomes b, a, c. A list without imperatives is
            // not rewritten.
            CandidateList front, back;
            for (const Candidate& pair : std::as_const(list))
                (pair.first.morphoTags.contains(QLatin1String("Impv")) ? back : front) << pair;
            if (!back.isEmpty())
                list = front + back;
        }
    }
    // 4. A quantity word's quantity concept first.
    if (current == QLatin1String("QUANTSG")) {
        for (CandidateList& list : lists) {
            for (int i = 0; i < list.size(); ++i) {
                if (list.at(i).second.conceptCode() == QLatin1String("10900100000000000")) {
                    list.move(i, 0);
                    break;
                }
            }
        }
    }
}

// "notenseq" has to stay in this set: it is no grammatical tag of the kit but the mark the
// auxiliary rules set and the qualifier step reads.
const QSet<QString>& WInternalSymboliser::activeTagsForPortuguese() const
{
    // The pluperfect is spelled as the kit and the Portuguese rules spell it
    // ("Pluperf"), so that an idiom keeps it.
    return fillOnce(m_tagsPortuguese,
                    {"Sg", "Pl", "Impv", "1P", "2P", "3PN", "3P", "notenseq", "FutInd", "FutSubj",
                     "Pluperf", "Perf", "ImpInd", "ImpSubj", "Cond", "Noun", "Int", "Dim", "Aug",
                     "Comp", "PresInd", "PresSubj", "Fem", "Pron", "Art", "Prop", "SP", "Adj",
                     "Prep"});
}

void WInternalSymboliser::clearUnusedTagsPortuguese(QStringList& tags) const
{
    keepActiveTags(tags, activeTagsForPortuguese());
}

// The first digit of the concept code selects the branch. Codes that do not begin with "2" can get
// plural, degree and comparison pictures and return early; the others get person, tense and
// imperative pictures.
void WInternalSymboliser::qualifySymbolPortuguese(WCmlSymbol& symbol, const WCmlCC& cc,
                                                  const WSymboliserQualifierOptions&)
{
    QStringList t = cc.tags();
    const QString code = cc.conceptCode();
    if (!code.startsWith(QLatin1Char('2'))) {
        auto has = [&t](const char* tag) { return t.contains(QLatin1String(tag)); };
        // Codes beginning with "31" are left without the plural picture even when both tags are
        // present.
        if (has("Pl") && has("Noun") && !code.startsWith(QLatin1String("31")))
            symbol.setTopright(pluralQualifierPath());
        if (has("Int"))
            symbol.setFullright(QStringLiteral("qualifiers\\ppavix\\e\\est.emf"));
        // "Dim" and "Aug" use the same corner, as "Int" and "Comp" share the right side; when both
        // tags of a pair are present, the later test writes last.
        if (has("Dim"))
            symbol.setBottomright(QStringLiteral("graphics\\pellix pavix\\s\\small.emf"));
        if (has("Aug"))
            symbol.setBottomright(QStringLiteral("graphics\\pellix pavix\\b\\big.emf"));
        if (has("Comp"))
            symbol.setFullright(QStringLiteral("qualifiers\\ppavix\\e\\er.emf"));
        return;
    }
    // A second reading joined to the tags with "|": its person and number
    // are drawn on the right.
    QStringList second;
    bool split = false;
    // From the first "|" on, tags belong to the second reading. "Sg", "1P|Pl", "3P" leaves "Sg",
    // "1P" in the main list and puts "Pl", "3P" in the second, which gives the "they" picture on
    // the right. The index stands still after takeAt because the list has shrunk under it.
    for (int i = 0; i < t.size();) {
        const qsizetype bar = t.at(i).indexOf(QLatin1Char('|'));
        if (bar >= 0) {
            second << t.at(i).mid(bar + 1);
            t[i] = t.at(i).left(bar);
            split = true;
            ++i;
        } else if (split) {
            second << t.takeAt(i);
        } else {
            ++i;
        }
    }
    if (split) {
        static const struct
        {
            const char* person;
            const char* number;
            const char* picture;
        } rows[] = {
            {"1P", "Sg", "graphics_co\\pellix pavix\\m\\me 1.emf"},
            {"2P", "Sg", "graphics_co\\pellix pavix\\y\\you.emf"},
            {"3P", "Sg", "graphics_co\\pellix pavix\\p\\person.emf"},
            {"1P", "Pl", "graphics_co\\pellix pavix\\w\\we.emf"},
            {"2P", "Pl", "graphics_co\\pellix pavix\\y\\you plural.emf"},
            {"3P", "Pl", "graphics_co\\pellix pavix\\t\\they.emf"},
        };
        // Both person and number must be present. The comparison is on whole tags, so "3PN" does
        // not pass for "3P" and gets no picture on this side.
        for (const auto& row : rows)
            if (second.contains(QLatin1String(row.person)) && second.contains(QLatin1String(row.number)))
                symbol.setFullright(QString::fromLatin1(row.picture));
    }
    auto has = [&t](const char* tag) { return t.contains(QLatin1String(tag)); };
    const bool plural = has("Pl");
    // An imperative shows no subject on the left; it is marked in the top right corner at the end
    // instead. Without "Pl" the singular picture is used, so an "SP" tag alone also gives the
    // singular.
    if (!has("Impv")) {
        if (has("3PN"))
            symbol.setFullleft(plural ? QStringLiteral("qualifiers\\ppavix\\i\\it plural.emf")
                                      : QStringLiteral("qualifiers\\ppavix\\i\\it 1.emf"));
        if (has("3P"))
            symbol.setFullleft(plural ? QStringLiteral("qualifiers\\ppavix\\t\\they.emf")
                                      : QStringLiteral("qualifiers\\ppavix\\p\\person.emf"));
        if (has("1P"))
            symbol.setFullleft(plural ? QStringLiteral("qualifiers\\ppavix\\w\\we.emf")
                                      : QStringLiteral("qualifiers\\ppavix\\i\\i.emf"));
        if (has("2P"))
            symbol.setFullleft(plural ? QStringLiteral("qualifiers\\ppavix\\y\\you plural.emf")
                                      : QStringLiteral("qualifiers\\ppavix\\y\\you.emf"));
    }
    // Person pictures have been set by now and stay. Leaving here skips the tense pictures and the
    // imperative mark alike.
    if (has("notenseq"))
        return;
    const QString past = QStringLiteral("qualifiers\\ppavix\\p\\past tense.emf");
    const QString future = QStringLiteral("qualifiers\\ppavix\\f\\future.emf");
    // The present indicative has no row, so a verb in that tense gets no picture on top.
    const QList<QPair<const char*, QString>> tenses{
        {"PastPart", past}, {"FutInd", future}, {"FutSubj", future}, {"Pluperf", past},
        {"Perf", past},     {"ImpInd", past},   {"ImpSubj", past},
        {"Cond", QStringLiteral("qualifiers\\ppavix\\c\\condtional qualifier.emf")}};
    for (const auto& tense : tenses)
        if (has(tense.first))
            symbol.setTop(tense.second);
    if (has("Impv"))
        symbol.setTopright(QStringLiteral("qualifiers\\ppavix\\e\\er.emf"));
}

namespace {

bool ptHasAny(const QStringList& tags, std::initializer_list<const char*> wanted)
{
    for (const char* t : wanted)
        if (tags.contains(QLatin1String(t)))
            return true;
    return false;
}

// Exact and case-sensitive, so callers that must accept capitals pass lowered text, as the rules
// do with the next word's text.
bool ptOneOf(const QString& text, std::initializer_list<const char*> values)
{
    for (const char* v : values)
        if (text == QLatin1String(v))
            return true;
    return false;
}

// Puts a concept code back as the map's first one.
void ptPutBack(WCmlCMap* map, const WCmlCC& cc)
{
    // The map must not be empty. Replacing in position keeps a second concept at index 1, where
    // the rules for "-se" and for contractions look for it.
    map->concepts().removeAt(0);
    map->concepts().insert(0, cc);
}

// Adds "notenseq" (once) to a map's first concept code: the auxiliary's tense
// is shown by the tense picture of the verb it carries, or not at all.
void ptMark(WCmlCMap* map)
{
    WCmlCC c = map->concepts().at(0);
    QStringList t = c.tags();
    // The check is needed because the same pair of words can be marked twice, once from the
    // participle's side and once from the auxiliary's.
    if (!t.contains(QLatin1String("notenseq")))
        t << QStringLiteral("notenseq");
    c.setTags(t);
    ptPutBack(map, c);
}

// The conditional, the imperative and the present subjunctive count as present here. A conditional
// "ter" therefore passes through the present branches below, which is why those test "Cond"
// separately before marking the auxiliary.
bool ptPresent(const QStringList& t)
{
    return ptHasAny(t, {"PresInd", "Impv", "Cond", "PresSubj"});
}

bool ptPast(const QStringList& t)
{
    return ptHasAny(t, {"ImpInd", "Perf", "Pluperf", "ImpSubj"});
}

bool ptFuture(const QStringList& t)
{
    return ptHasAny(t, {"FutInd", "FutSubj"});
}

// The verb's person against the word before it: 1 when the subject shows
// it (the verb's person tag is taken off), 2 when a third person is left
// open, 0 otherwise.
int ptCheckLastPronoun(WCmlCMap* verb, const WCmlCMap* before)
{
    // Both maps must hold at least one concept; neither is checked here.
    WCmlCC v = verb->concepts().at(0);
    const QStringList vt = v.tags();
    const QStringList pt = std::as_const(*before).concepts().at(0).tags();
    auto has = [](const QStringList& t, const char* tag) { return t.contains(QLatin1String(tag)); };
    // Takes off the first occurrence of the tag, writes the code back and gives 1 as the result.
    // The tag has to be present, which the conditions before each call establish.
    auto remove = [verb, &v, &vt](const char* tag) {
        QStringList t = vt;
        t.removeAt(t.indexOf(QLatin1String(tag)));
        v.setTags(t);
        ptPutBack(verb, v);
        return 1;
    };
    // Person and number must both agree, and "SP" does not count as either number here. "1P" with
    // "Sg" on both sides takes "1P" off the verb, so the subject is not drawn twice.
    auto agree = [&](const char* person) {
        return (has(pt, person) && has(vt, person) && has(pt, "Sg") && has(vt, "Sg"))
            || (has(pt, person) && has(vt, person) && has(pt, "Pl") && has(vt, "Pl"));
    };
    if (agree("1P"))
        return remove("1P");
    if (agree("2P"))
        return remove("2P");
    // A noun, pronoun, article or name stands as a third-person subject without a "3P" tag, and
    // its number is then not compared. If that word also carries "1P" or "2P", it is no third
    // person: the verb keeps its tag and the result is 2.
    const bool nominal = ptHasAny(pt, {"Noun", "Pron", "Art", "Prop"});
    if (has(vt, "3P") && ptHasAny(vt, {"Sg", "SP"})
        && ((has(pt, "3P") && ptHasAny(pt, {"Sg", "SP"})) || nominal))
        return ptHasAny(pt, {"2P", "1P"}) ? 2 : remove("3P");
    if (has(vt, "3P") && has(vt, "Sg"))
        return 2;
    // A verb tagged "3P" and "SP" can reach this test when the word before is "3P" plural: the
    // singular test failed on the other word's number, and the test after it on the missing "Sg".
    // The tag then comes off here.
    if (has(vt, "3P") && ptHasAny(vt, {"Pl", "SP"})
        && ((has(pt, "3P") && ptHasAny(pt, {"Pl", "SP"})) || nominal))
        return ptHasAny(pt, {"2P", "1P"}) ? 2 : remove("3P");
    if (has(vt, "3P") && has(vt, "Pl"))
        return 2;
    return 0;
}

} // namespace

// Applies the rules to one word's concept map, looking at the words on both sides. A null verdict
// with result 1 drops the reading. Otherwise the map stays, possibly altered, and the result is 0,
// 1, or 2 for a verb whose subject is left open. The rules may also change the neighbouring maps,
// so a call is not confined to its own word.
int WInternalSymboliser::cmapModifiedPortuguese(const QList<int>& path, WCmlContentElementList& list,
                                                WCmlCMap* map, WCmlCMap** verdict, int*)
{
    *verdict = map;
    if (!map || map->concepts().isEmpty())
        return 0;
    if (feminineConcept(map))
        return 1;
    // A clock time ("19h", "9h30") is read as its hour's number; it shows
    // no number's picture: "19h" is seven in the evening, not nineteen.
    static const QRegularExpression clockTime(QStringLiteral("^\\d{1,2}h(\\d{2})?[.,;:!?)]*$"));
    // One or two digits, "h", then either nothing or exactly two digits, with closing punctuation
    // allowed: "9h30." matches, "9h3" does not.
    if (clockTime.match(map->text().trimmed().toLower()).hasMatch()) {
        // The map is reduced to its first concept with an empty code, so the word and its tags
        // remain while further concepts are lost.
        WCmlCC time = map->concepts().at(0);
        time.setConceptCode(QString());
        map->concepts().clear();
        map->concepts().append(time);
        return 1;
    }
    auto drop = [verdict] {
        *verdict = nullptr;
        return 1;
    };
    // Fixed codes that a rule keeps take effect only where the database
    // holds one of them; without them the rule would strip every reading.
    auto known = [this](std::initializer_list<const char*> codes) {
        return anyConceptCodeKnown(codes, WCml::Portuguese);
    };
    auto mustBe = [&known](const QString& code, std::initializer_list<const char*> codes) {
        return !known(codes) || ptOneOf(code, codes);
    };
    // Gives null both for a missing neighbour and for one without concepts, so callers that have
    // tested the pointer can read the first concept directly.
    auto neighbour = [this, &list, &path](int direction) -> WCmlCMap* {
        WCmlCMap* n = nullptr;
        QList<int> at;
        adjacentSentenceCMap(path, list, &n, at, direction);
        return n && !n->concepts().isEmpty() ? n : nullptr;
    };
    WCmlCMap* const next = neighbour(1);
    WCmlCMap* const previous = neighbour(-1);
    // These are copies taken before any rule runs. When a rule writes to a neighbour they go
    // stale, so the auxiliary part below asks for its neighbour again.
    const WCmlCC nextCC = next ? std::as_const(*next).concepts().at(0) : WCmlCC();
    const WCmlCC previousCC = previous ? std::as_const(*previous).concepts().at(0) : WCmlCC();
    const QString nextText = next ? next->text().toLower() : QString();
    // A working copy: a change counts only after ptPutBack. The marks set by ptMark go straight to
    // the map and never reach this copy, so putting it back after a mark would erase the mark.
    WCmlCC c = map->concepts().at(0);
    const QString code0 = c.conceptCode();
    const QString t = map->text().toLower();
    const QString base = c.baseWord();
    const QString lowerBase = base.toLower();
    auto clearCode = [map, &c] {
        c.setConceptCode(QString());
        ptPutBack(map, c);
    };
    const char* kMain = "20230011120000000";
    const char* kHave = "20230020270000000";
    const char* kTer = "20800040290100000";
    const char* kPast = "20310010290100000";
    const char* kFuture = "21310010290100000";

    // 3. "ter" before an article: possession rather than the auxiliary.
    // Only towards possession: the reading that is possession already
    // stays, since the other code is "be" ("tenho um cão" once read "I am
    // a dog").
    if (base == QLatin1String("ter") && next
        && ptOneOf(nextText, {"o", "a", "os", "as", "um", "uma", "uns", "umas"})) {
        // The copy of the old code is not updated, but the auxiliary part reads the code from the
        // map again and accepts this one for "ter" when no participle or gerund follows.
        if (code0 == QLatin1String(kMain) && known({kHave})) {
            c.setConceptCode(QString::fromLatin1(kHave));
            ptPutBack(map, c);
        }
    }
    // 4. "de", "que" after "ter"/"haver" ("tenho de ir") carry no concept.
    if ((t == QLatin1String("de") || t == QLatin1String("que")) && previous
        && ptOneOf(previousCC.baseWord().toLower(), {"ter", "haver"}))
        clearCode();
    // 5. A clitic joined by a hyphen that the kit read as one word. The
    // kit splits a verb from its clitic ("fala-se" is falar + se); when the
    // clitic has no concept the verb's code is the word's only one and is
    // kept: only a reading of the whole hyphenated word goes. The clitic is
    // a whole part after a hyphen, so "pós-menopausa" is no verb with "me".
    if (base.contains(QLatin1Char('-')) && map->concepts().size() == 1) {
        // The part before the first hyphen is discarded, so only what follows can count as a
        // clitic. "fala-se," gives "se,", and the loop below strips the comma before comparing.
        QStringList parts = t.split(QLatin1Char('-'));
        parts.removeFirst();
        bool clitic = false;
        for (QString part : std::as_const(parts)) {
            while (!part.isEmpty() && !part.back().isLetter())
                part.chop(1);
            clitic = clitic || ptOneOf(part, {"se", "me", "te", "nos", "vos"});
        }
        if (clitic)
            clearCode();
    }
    const QStringList ctags = c.tags();
    // 6. "-se": the pronoun's number must fit the verb's.
    if (t.contains(QLatin1String("-se")) && map->concepts().size() > 1) {
        // The first concept's number tags are held against the code of the second, the one that
        // stands for the pronoun. A mismatch drops the whole reading, not just the second concept.
        const QString code1 = std::as_const(*map).concepts().at(1).conceptCode();
        if (ctags.contains(QLatin1String("Sg"))
            && ptOneOf(code1, {"10900100120000000", "50010030090000000", "52010020210000000",
                               "50010030130000000"}))
            return drop();
        if (ctags.contains(QLatin1String("Pl"))
            && ptOneOf(code1, {"10900100120000000", "50010020090000000", "50010020110000000",
                               "50010020130000000"}))
            return drop();
    }
    // 7. Words with "se".
    if (t.contains(QLatin1String("se"))) {
        // The enclosing test looks for the letters anywhere in the word, so longer words get in as
        // well. The exact concept codes below are what confine the rule.
        const QString nao = ruleWord(QStringLiteral("ISYM_PT_NAO"));
        if (previous && !nao.isEmpty() && previous->text().toLower() == nao
            && code0 == QLatin1String("10900100120000000"))
            return drop();
        // Here the number comes from the following word, and the code tested is this word's own,
        // where the "-se" rule compared two concepts of one word.
        if (next) {
            const QStringList nt = nextCC.tags();
            if ((nt.contains(QLatin1String("Sg"))
                 && ptOneOf(code0, {"50010030090000000", "52010020210000000", "50010030130000000"}))
                || (nt.contains(QLatin1String("Pl"))
                    && ptOneOf(code0, {"50010020090000000", "50010020110000000", "50010020130000000"})))
                return drop();
        }
    }
    // 8. "ter de", "haver que" from the verb's side.
    if ((base == QLatin1String("ter") || base == QLatin1String("haver")) && next
        && (nextText == QLatin1String("de") || nextText == QLatin1String("que"))) {
        // The next word loses its code before this verb is tested, so it stays cleared even if
        // this reading is then dropped. It mirrors rule 4, which clears the same word when that
        // word is the one being handled.
        WCmlCC n = nextCC;
        n.setConceptCode(QString());
        ptPutBack(next, n);
        if (!mustBe(code0, {kTer}))
            return drop();
    }
    // 9. Two-part words: contractions and a verb with a demonstrative.
    if (map->concepts().size() > 1) {
        if (c.baseWord().toLower() == QLatin1String("a") && c.conceptCode() != QLatin1String("70300100680000000")
            && known({"70300100680000000"})) {
            c.setConceptCode(QStringLiteral("70300100680000000"));
            ptPutBack(map, c);
        }
        const WCmlCC d = std::as_const(*map).concepts().at(1);
        const QString dBase = d.baseWord().toLower();
        if (ptOneOf(lowerBase, {"a", "em", "de", "por"})) {
            // A contraction keeps only its preposition: "no" as em + o is left with "em".
            // Returning at once skips the article, auxiliary and person rules.
            if (dBase == QLatin1String("o") || dBase == QLatin1String("um")) {
                map->concepts().removeAt(1);
                return 0;
            }
            // A preposition joined to a clitic with one of these two codes is dropped as a whole,
            // whereas an article as second part only costs the map its second concept.
            if (d.pos() == QLatin1String("CLIT")
                && ptOneOf(d.conceptCode(), {"40300010140000000", "40300010140100000"}))
                return drop();
        }
        if (lowerBase == QLatin1String("dar") && ptOneOf(dBase, {"este", "estes", "esse", "esses"})) {
            map->concepts().removeAt(1);
            return 0;
        }
    }
    // 10. An article before a pronoun concept.
    if (ptOneOf(t, {"a", "as", "o", "os"}) && next && nextCC.conceptCode().startsWith(QLatin1Char('5')))
        clearCode();

    // A. A participle or gerund after its auxiliary.
    const QString pos = c.pos();
    // Seen from the participle or gerund: the auxiliary before it must carry the code that suits
    // its tense, or this reading is dropped. The auxiliary part further down makes the same checks
    // from the other side, so changes to one belong in the other too.
    if ((pos == QLatin1String("VPP") || pos == QLatin1String("GER")) && previous) {
        const QString pb = previousCC.baseWord();
        const QStringList pt = previousCC.tags();
        const QString pc = previousCC.conceptCode();
        if (pb == QLatin1String("estar")) {
            if (ptPresent(pt) && !mustBe(pc, {kMain}))
                return drop();
            if (ptPast(pt)) {
                if (!mustBe(pc, {kPast}))
                    return drop();
                // Passing mustBe does not prove the code matches, since it also passes when the
                // database holds none of the listed codes. The mark therefore needs its own
                // comparison.
                if (pc == QLatin1String(kPast))
                    ptMark(previous);
            }
            if (ptFuture(pt)) {
                if (!mustBe(pc, {kFuture}))
                    return drop();
                if (pc == QLatin1String(kFuture))
                    ptMark(previous);
            }
        } else if (pb == QLatin1String("ter") || pb == QLatin1String("haver")) {
            if (ptPresent(pt) || ptPast(pt)) {
                if (!mustBe(pc, {kPast}))
                    return drop();
                if (pc == QLatin1String(kPast)) {
                    ptMark(map);
                    // With "teria falado" the participle is marked but the auxiliary is not, so
                    // the conditional picture still appears on "teria". In other tenses of this
                    // branch both are marked.
                    if (!pt.contains(QLatin1String("Cond")))
                        ptMark(previous);
                }
            }
            if (ptFuture(pt)) {
                if (!mustBe(pc, {kFuture}))
                    return drop();
                if (pc == QLatin1String(kFuture)) {
                    ptMark(map);
                    ptMark(previous);
                }
            }
        }
    }
    // B. The auxiliary itself.
    if (ptOneOf(base, {"ter", "haver", "estar", "ser"})) {
        // Read afresh from the map, because the rules above may have changed the code or added
        // tags since the first copy was taken.
        const WCmlCC now = map->concepts().at(0);
        const QString g = now.conceptCode();
        const QStringList ct = now.tags();
        const bool estar = base == QLatin1String("estar");
        // The next word as it stands now (rule 8 may have changed it).
        const WCmlCMap* after = neighbour(1);
        const QString np = after ? std::as_const(*after).concepts().at(0).pos() : QString();
        if (np == QLatin1String("VPP") || np == QLatin1String("GER")) {
            // The same word as above, fetched without const because ptMark has to write to it.
            WCmlCMap* participle = neighbour(1);
            if (estar) {
                if (ptPresent(ct) && !mustBe(g, {kMain}))
                    return drop();
                if (ptPast(ct)) {
                    if (!mustBe(g, {kPast}))
                        return drop();
                    // With "estar" only the auxiliary is marked; the participle or gerund keeps
                    // its tense picture, unlike in the "ter" and "haver" branch, where it is
                    // marked too.
                    if (g == QLatin1String(kPast))
                        ptMark(map);
                }
                if (ptFuture(ct)) {
                    if (!mustBe(g, {kFuture}))
                        return drop();
                    if (g == QLatin1String(kFuture))
                        ptMark(map);
                }
            } else {
                if (ptPresent(ct) || ptPast(ct)) {
                    if (!mustBe(g, {kPast}))
                        return drop();
                    if (g == QLatin1String(kPast)) {
                        if (!ct.contains(QLatin1String("Cond")))
                            ptMark(map);
                        ptMark(participle);
                    }
                }
                if (ptFuture(ct)) {
                    if (!mustBe(g, {kFuture}))
                        return drop();
                    if (g == QLatin1String(kFuture)) {
                        ptMark(map);
                        ptMark(participle);
                    }
                }
            }
        } else if (estar || base == QLatin1String("ser")) {
            if (ptPresent(ct) && !mustBe(g, {kMain}))
                return drop();
            if (ptPast(ct)) {
                // Without a participle a past form may carry either code. Only kPast leads to the
                // mark; with kMain the tense picture is still drawn from the tags.
                if (!mustBe(g, {kMain, kPast}))
                    return drop();
                if (g == QLatin1String(kPast))
                    ptMark(map);
            }
            if (ptFuture(ct)) {
                if (!mustBe(g, {kMain, kFuture}))
                    return drop();
                if (g == QLatin1String(kFuture))
                    ptMark(map);
            }
        } else {
            // "ter" and "haver" standing alone may also mean possession or obligation, so more
            // codes are accepted than before a participle.
            if (ptPresent(ct) && !mustBe(g, {kMain, kHave, kTer, kPast}))
                return drop();
            if (ptPast(ct)) {
                if (!mustBe(g, {kMain, kPast, kHave, kTer}))
                    return drop();
                if (g == QLatin1String(kPast))
                    ptMark(map);
            }
            if (ptFuture(ct)) {
                if (!mustBe(g, {kMain, kFuture, kHave, kTer}))
                    return drop();
                if (g == QLatin1String(kFuture))
                    ptMark(map);
            }
        }
    }

    // The verb's person against the word before it.
    if (!c.conceptCode().startsWith(QLatin1Char('2')))
        return 0;
    // A word whose code was cleared above has already returned 0, because an empty code does not
    // begin with "2". The check works on the map itself, so marks set by the auxiliary rules are
    // kept.
    if (previous && !previous->concepts().isEmpty())
        return ptCheckLastPronoun(map, previous);
    // With no word before it the verb has no visible subject, so the result is the same as for an
    // open third person, whatever the verb's person.
    return 2;
}

bool WInternalSymboliser::duplicateCMapPortuguese(const QList<int>&, WCmlContentElementList&,
                                                  WCmlCMap* word, WCmlCMap* copy, int code)
{
    if (!word || word->concepts().isEmpty())
        return false;
    // "gelado": the ice cream besides the adjective "frozen".
    const WCmlCC first = word->concepts().at(0);
    // The comparison is case-sensitive and also requires the adjective's code, so a "gelado" that
    // already has another code goes on to the general plural rule.
    if (word->text() == QLatin1String("gelado") && first.conceptCode() == QLatin1String("40360100050000000")
        && copy && !copy->concepts().isEmpty()) {
        WCmlCC c = first;
        c.setConceptCode(QStringLiteral("30400400270000000"));
        // Only the first concept of the copy is replaced, built from the original's tags and word;
        // the original map keeps the adjective.
        copy->concepts().insert(0, c);
        copy->concepts().removeAt(1);
        return true;
    }
    return duplicateThirdPersonPlural(word, copy, code);
}

bool WInternalSymboliser::shouldRemoveSingularPortuguese(const QStringList& tags) const
{
    return hasTagWithout(tags, {"Pl"}, {"Sg", "SP"});
}

// Looks for the longest run of words from the start of the list that the lookup knows as one
// phrase. Neither the strings nor the words are changed until a run succeeds, so a failed try
// leaves nothing to undo.
WConceptList WInternalSymboliser::parseNounPhrasePortuguese(QList<WTokenizedWord*>& words,
                                                            QStringList& strings,
                                                            WCml::Language language, bool last)
{
    const QStringList phraseTags = WTokenizer::nounPhraseTags(language);
    const QStringList adjectiveTags = WTokenizer::adjectiveTags(language);
    const QStringList nounOnly = WTokenizer::nounOnlyTags(language);
    const int pluralPasses = int(WTokenizer::pluralTags(language).size());
    auto holds = [](const QStringList& tags, const char* tag) {
        for (const QString& t : tags)
            if (t.compare(QLatin1String(tag), Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    // The "First" values record an ambiguous noun: one of its first two senses is singular and the
    // other plural, and the name tells which comes first.
    enum Number { None, Singular, Plural, SingularFirst, PluralFirst };
    enum Adjective { Unset, AdjPlural, Ambiguous };
    // Shortened from the end, never from the start, and never below two words.
    for (int n = words.size(); n >= 2; --n) {
        QString phrase;
        QStringList tags;
        QList<QStringList> alternatives;
        Number head = None;
        Adjective adjective = Unset;
        bool headSeen = false;
        for (int w = 0; w < n; ++w) {
            const WTokenizedWord* word = words.at(w);
            if (!phrase.isEmpty())
                phrase += QLatin1Char(' ');
            const WTokenizedSense* first = word->firstSense();
            // Such a word adds no text, tags or alternatives and does not stop the run, though it
            // still counts towards its length.
            if (!first || !phraseTags.contains(first->partOfSpeech))
                continue;
            const WTokenizedMorpheme& morpheme = word->morphemes.at(0);
            const QStringList x = first->morphoTags;
            const QStringList y =
                morpheme.senses.size() > 1 ? morpheme.senses.at(1).morphoTags : QStringList();
            if (adjectiveTags.contains(first->partOfSpeech)) {
                // An adjective that is only singular changes nothing here, so the finding of an
                // earlier adjective stays in force.
                if ((holds(x, "Sg") && holds(y, "Pl")) || (holds(x, "Pl") && holds(y, "Sg")))
                    adjective = Ambiguous;
                else if (holds(x, "Pl"))
                    adjective = AdjPlural;
            }
            // Only the first noun of the run decides the phrase's number. A noun with no number
            // tag counts as singular.
            if (!headSeen && nounOnly.contains(first->partOfSpeech)) {
                bool decided = false;
                if (holds(x, "Sg") && holds(y, "Pl")) {
                    head = SingularFirst;
                    decided = true;
                }
                if (holds(x, "Pl") && holds(y, "Sg")) {
                    head = PluralFirst;
                    decided = true;
                }
                if (!decided)
                    head = holds(x, "Pl") ? Plural : Singular;
                headSeen = true;
            }
            // Tags of all the words go into one flat list in word order; the choice between first
            // and last occurrence further down depends on that order.
            tags += x;
            QStringList choices;
            // The choices are repeated once per plural tag of the language: two such tags and
            // senses A, B give A, B, A, B.
            for (int pass = 0; pass < pluralPasses; ++pass)
                for (const WTokenizedSense& s : morpheme.senses)
                    if (phraseTags.contains(s.partOfSpeech))
                        choices << (s.rootForm.isEmpty() ? s.rootForm : s.rootForm.trimmed());
            phrase += word->leadingPunctuation + word->text + word->trailingPunctuation;
            alternatives << choices;
        }
        const QLatin1String sg("Sg"), pl("Pl");
        // The noun's number overrides that of its companions: with a plural noun, "Sg" is removed
        // from the whole phrase, including tags that came from an adjective.
        switch (head) {
        case Singular:
            tags.removeAll(pl);
            break;
        case Plural:
            tags.removeAll(sg);
            break;
        case SingularFirst:
        case PluralFirst:
            // An adjective that is only plural settles an ambiguous noun: "Noun", "Sg", "Adj",
            // "Pl" becomes "Noun", "Adj", "Pl".
            if (adjective == AdjPlural) {
                tags.removeAll(sg);
            } else {
                const QLatin1String find = head == SingularFirst ? sg : pl;
                // The ambiguity is kept as one joined tag. For "Noun", "Sg", "Adj", "Sg" with both
                // words ambiguous and singular first, the adjective's "Sg" becomes "SgPl" when the
                // flag is set, and the noun's does otherwise.
                const qsizetype at = last && adjective == Ambiguous ? tags.lastIndexOf(find)
                                                                    : tags.indexOf(find);
                if (at >= 0)
                    tags[at] = head == SingularFirst ? QStringLiteral("SgPl") : QStringLiteral("PlSg");
            }
            break;
        case None:
            break;
        }
        WConceptList concepts;
        if (!checkLists(alternatives, QString(), concepts, language) || concepts.isEmpty())
            continue;
        strings += tags;
        // Words beyond the matched run are taken out of the noun phrase, since the concepts found
        // do not cover them.
        for (int w = n; w < words.size(); ++w)
            words[w]->nounPhrase = -1;
        // Prepending runs backwards, so the list ends up as an empty string, "ANY", the phrase,
        // whatever it held before, and then the tags.
        strings.prepend(phrase);
        strings.prepend(QStringLiteral("ANY"));
        strings.prepend(QString());
        return concepts;
    }
    // Reached when no run of two or more words was found, and at once for a shorter list; the
    // caller's strings and words are then unchanged.
    return WConceptList();
}
