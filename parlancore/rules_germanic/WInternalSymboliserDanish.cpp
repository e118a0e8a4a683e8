/*
 * Handles Danish at three levels: the tagged sentence, the candidate concepts of a word, and the
 * finished word with its symbol. dealSentenceIteratorDanish settles readings, splits compounds,
 * merges clitics and has fixTokenizedSenseDanish rewrite root forms; modifyCCListDanish reorders
 * candidates; cmapModifiedDanish and qualifySymbolDanish adjust the code, tags and marks of
 * finished words. The levels are tied together by parts of speech and tags: the ENDET given to
 * "en" is what the candidate ordering looks for, and number, definiteness and tense decide plural
 * codes and qualifiers.
 */
#include "WInternalSymboliser.h"

#include "WNounAfterDeterminer.h"
#include "WReadingChoice.h"
#include "WTokenizedWord.h"

#include <QSet>

#include "WCandidateOrder.h"
#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlSymbol.h"
#include "WTokenizer.h"

// Danish members of the rule families: compounds split at the kit's marks,
// clitics merged into their host, pronoun forms, singular readings after the
// indefinite article, question words first, number and tense of finished
// words, and the modals "ville" and "skulle". Danish noun phrases go through
// the English rule. Tags are the kit's Danish spellings: number "Sg"/"Pl",
// definite "DEF", object case "ACC", past "PAST", comparison "KOMP"/"SUP",
// and the pronoun marks "<poss>", "<pers>", "<det>", "<art>".

namespace {

// Gives null for a morpheme without senses. The pointer leads into the morpheme's own list, so it
// must not be used after that list has changed.
const WTokenizedSense* daFirstSense(const WTokenizedMorpheme& morpheme)
{
    return morpheme.senses.isEmpty() ? nullptr : &morpheme.senses.first();
}

bool daEq(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Plural forms of pronoun and determiner codes.
QString daPluralCode(const QString& code)
{
    static const QHash<QString, QString> table{
        {QStringLiteral("52010020130000000"), QStringLiteral("50010030130000000")},
        {QStringLiteral("50010020130000000"), QStringLiteral("50010030130000000")},
        {QStringLiteral("51010020140000000"), QStringLiteral("51010030140000000")},
        {QStringLiteral("50900100310000000"), QStringLiteral("50900100090000000")},
        {QStringLiteral("10900100310000000"), QStringLiteral("10900100090000000")},
        {QStringLiteral("50900100080000000"), QStringLiteral("50900100070000000")},
        {QStringLiteral("10900100080000000"), QStringLiteral("10900100070000000")}};
    // A code without an entry comes back unchanged, so the caller can tell from a comparison
    // whether there is anything to write.
    return table.value(code, code);
}

} // namespace

// The reading passes over the whole sentence come before the word loop, because splitting and
// merging there look only at the first sense of a morpheme and would not notice a reading chosen
// later.
void WInternalSymboliser::dealSentenceIteratorDanish(SentenceIterator sentence, const QString& text)
{
    // "et arbejde", "i hjemmet": after an article, a possessive, a singular
    // quantifier or a preposition a noun-or-verb word is the noun.
    static const QSet<QString> daOpeners{
        QStringLiteral("en"), QStringLiteral("et"), QStringLiteral("hver"), QStringLiteral("hvert"),
        QStringLiteral("enhver"), QStringLiteral("ethvert"), QStringLiteral("min"), QStringLiteral("mit"),
        QStringLiteral("mine"), QStringLiteral("din"), QStringLiteral("dit"), QStringLiteral("dine"),
        QStringLiteral("hans"), QStringLiteral("hendes"), QStringLiteral("dens"), QStringLiteral("dets"),
        QStringLiteral("vores"), QStringLiteral("jeres"), QStringLiteral("deres"), QStringLiteral("sin"),
        QStringLiteral("sit"), QStringLiteral("sine")};
    // Function words the tagger took for a rare content word ("jeg" the noun,
    // "men" the imperative of "mene", "sitt" of "sitta").
    WReadingChoice::apply(sentence->words,
                          WReadingChoice::scandinavian(QStringLiteral("A"), QStringLiteral("IMPV"), daOpeners),
                          WReadingChoice::scandinavianContent);
    WReadingChoice::apply(sentence->words, &WReadingChoice::strandedPreposition,
                          [](const WTokenizedSense& s) { return s.partOfSpeech == QLatin1String("PREP"); });
    // A preposition that is also a conjunction, an adverb or a pronoun
    // ("som", "siden", "her") opens a clause as often as a noun phrase.
    static const QStringList notOpening{QStringLiteral("CS"), QStringLiteral("ADV"), QStringLiteral("PRON"),
                                        QStringLiteral("EGEN")};
    WNounAfterDeterminer::apply(
        sentence->words,
        [](const WTokenizedWord& w) {
            // A word opens a noun phrase in two ways: as a preposition that has none of the
            // notOpening readings, or as a pronoun whose spelling is in daOpeners. A personal
            // pronoun such as "jeg" is not in that list and so opens nothing.
            const WTokenizedSense* s = w.firstSense();
            return s && ((s->partOfSpeech == QLatin1String("PREP")
                               && !WNounAfterDeterminer::hasReadingOf(w, notOpening))
                         || (s->partOfSpeech == QLatin1String("PRON") && daOpeners.contains(w.text.toLower())));
        },
        [](const WTokenizedSense& s) { return s.partOfSpeech == QLatin1String("N"); },
        [](const WTokenizedSense& s) { return s.partOfSpeech == QLatin1String("V"); });
    // The tagger tells function words from content words far better than
    // nouns from verbs: a word it read as a conjunction, a pronoun, a
    // preposition or a number is not shown as a noun, verb or adjective of
    // the same spelling ("både", "anden"), nor one it read as an adverb as a
    // noun or verb ("helt", "hjem"; an adverb keeps its adjective: "roligt").
    static const QStringList daFunction{QStringLiteral("CC"),   QStringLiteral("CS"),
                                        QStringLiteral("PRON"), QStringLiteral("PREP"),
                                        QStringLiteral("NUM"),  QStringLiteral("ENDET")};
    auto nounOrVerb = [](const WTokenizedSense& s) {
        return s.partOfSpeech == QLatin1String("N") || s.partOfSpeech == QLatin1String("V");
    };
    WReadingChoice::keepFunctionReading(sentence->words, daFunction, [nounOrVerb](const WTokenizedSense& s) {
        return nounOrVerb(s) || s.partOfSpeech == QLatin1String("A");
    });
    WReadingChoice::keepFunctionReading(sentence->words, {QStringLiteral("ADV")}, nounOrVerb);
    for (WTokenizedWord& word : sentence->words) {
        // The size is read again on each pass, because a split at the first morpheme inserts the
        // other parts, and these need the sense fixes as well.
        for (int m = 0; m < word.morphemes.size(); ++m) {
            // The kit hands a mark that ends the word ("kop.") on as its
            // last morpheme: the word is still one to split.
            const int marks = word.morphemes.size() == 2 && daFirstSense(word.morphemes.at(1))
                    && daFirstSense(word.morphemes.at(1))->partOfSpeech == QLatin1String("PUNCT")
                ? 1
                : 0;
            // "kop." has two morphemes of which one is a mark, and 2 - 1 = 1 lets it be split. A
            // word with two morphemes that are not marks is left whole.
            if (m == 0 && word.morphemes.size() - marks == 1)
                splitCompoundDanish(word);
            bool merged = false;
            if (word.morphemes.size() >= 2) {
                const WTokenizedSense* clitic = daFirstSense(word.morphemes.at(1));
                const WTokenizedSense* host = daFirstSense(word.morphemes.at(0));
                static const QStringList hosts{QStringLiteral("V"), QStringLiteral("N"),
                                               QStringLiteral("A")};
                // Joins a clitic to a verb, noun or adjective before it: the clitic's root is
                // appended to the host's, and its number tag goes to the host too.
                if (clitic && host && clitic->partOfSpeech == QLatin1String("CLIT")
                    && hosts.contains(host->partOfSpeech)) {
                    // Copied because the non-const access on the next line may detach the list,
                    // after which the two pointers no longer lead into the word's current data.
                    const WTokenizedSense k = *clitic;
                    WTokenizedSense& f = word.morphemes[0].senses[0];
                    f.rootForm += k.rootForm;
                    if (k.morphoTags.contains(QLatin1String("Pl")))
                        f.morphoTags << QStringLiteral("Pl");
                    if (k.morphoTags.contains(QLatin1String("Sg")))
                        f.morphoTags << QStringLiteral("Sg");
                    // The same test holds again when the loop reaches the next morpheme; with the
                    // root cleared, nothing is appended to the host's root a second time.
                    word.morphemes[1].senses[0].rootForm.clear();
                    merged = true;
                }
            }
            // A merged word does not go through fixTokenizedSenseDanish.
            if (merged)
                continue;
            WTokenizedMorpheme& morpheme = word.morphemes[m];
            for (int s = 0; s < morpheme.senses.size(); ++s)
                (this->*(&WInternalSymboliser::fixTokenizedSenseDanish))(
                    morpheme.senses[s], morpheme.text, text, QString(), false);
        }
    }
}

// Splits a root such as "a#b" into one morpheme for each part, but only when the whole root has no
// concepts and every part has some. Returns false with the word untouched otherwise, so a compound
// is never split in part.
bool WInternalSymboliser::splitCompoundDanish(WTokenizedWord& word)
{
    if (word.morphemes.isEmpty() || word.morphemes.first().senses.isEmpty())
        return false;
    // Taken by value, because the loop at the end replaces the senses of the first morpheme and
    // inserts into the list while it still needs the original.
    const WTokenizedMorpheme copy = word.morphemes.first();
    const WTokenizedSense s = copy.senses.first();
    const QString r = s.rootForm;
    if (!r.contains(QLatin1Char('#')))
        return false;
    // The text is passed by value because the kit's marks are removed from it. Text that is empty
    // afterwards counts as having no concepts, so a root with nothing on one side of a "#" is not
    // split.
    auto hasConcepts = [this](QString t) {
        modifyTestForStarsDanish(t, WTokenizedWord());
        t = t.toLower();
        return !t.isEmpty() && !conceptsFromWord(t, WCml::Danish).isEmpty();
    };
    if (hasConcepts(r))
        return false;
    const QStringList parts = r.split(QLatin1Char('#'));
    for (const QString& part : parts) {
        QString whole = part;
        // A backslash inside a part is tried in two ways: "ab\c" is looked up as "abc" first and
        // then as "ab". A part that begins with the backslash has nothing before it, so just the
        // joined form is tried.
        whole.remove(QLatin1Char('\\'));
        if (hasConcepts(whole))
            continue;
        const int slash = int(part.indexOf(QLatin1Char('\\')));
        if (slash > 0 && hasConcepts(part.left(slash)))
            continue;
        return false;
    }
    // In a definite compound the ending belongs to the last part: "a#b" with DEF gives "a" without
    // it and "b" with it. Each part is also tagged "cw".
    const bool definite = s.morphoTags.contains(QLatin1String("DEF"));
    for (int i = 0; i < parts.size(); ++i) {
        WTokenizedSense ns = s;
        ns.rootForm = parts.at(i);
        ns.morphoTags.removeAll(QStringLiteral("DEF"));
        if (i == parts.size() - 1 && definite)
            ns.morphoTags << QStringLiteral("DEF");
        ns.morphoTags << QStringLiteral("cw");
        // The first part takes over the existing morpheme, whose other senses are dropped. The
        // rest go in at their own index: with a closing mark at 1, the second part is put at 1 and
        // the mark moves to 2.
        if (i == 0) {
            word.morphemes[0].senses = QList<WTokenizedSense>{ns};
        } else {
            WTokenizedMorpheme m(copy);
            m.senses = QList<WTokenizedSense>{ns};
            word.morphemes.insert(i, m);  // before a closing mark
        }
    }
    return true;
}

// Only the sense and the morpheme's text are used. The sense is changed in place and the result is
// false whether or not it was.
bool WInternalSymboliser::fixTokenizedSenseDanish(WTokenizedSense& sense, QString morphemeText,
                                                  QString, QString, bool) const
{
    const QStringList& tags = sense.morphoTags;
    auto root = [&sense](const char* r) { return daEq(sense.rootForm, r); };
    auto has = [&tags](const char* t) { return tags.contains(QLatin1String(t)); };
    // The form "hvis" can arrive with the root "hvem"; it is given its own spelling back as root.
    if (root("hvem") && daEq(morphemeText, "hvis"))
        sense.rootForm = QStringLiteral("hvis");
    // modifyCCListDanish looks for this part of speech on the preceding word to prefer singular
    // candidates.
    if (root("en"))
        sense.partOfSpeech = QStringLiteral("ENDET");
    struct Form
    {
        const char* root;
        const char* tag;
        const char* form;
    };
    static const Form forms[] = {{"jeg", "<poss>", "min"}, {"jeg", "ACC", "mig"},
                                 {"du", "<poss>", "din"},  {"han", "GEN", "hans"},
                                 {"hun", "GEN", "hendes"}, {"sig", "GEN", "sin"},
                                 {"den", "GEN", "dens"},   {"vi", "GEN", "vores"},
                                 {"*i", "GEN", "jeres"},   {"de", "GEN", "deres"},
                                 {"den", "Pl", "de"}};
    // The loop needs no break, since no rewritten root matches a later row: "jeg" with both
    // "<poss>" and ACC becomes "min" and stays so. For the same reason "den" with GEN and Pl ends
    // as "dens", not "de", which makes the order of the rows matter.
    for (const Form& f : forms)
        if (root(f.root) && has(f.tag))
            sense.rootForm = QString::fromLatin1(f.form);
    return false;
}

void WInternalSymboliser::modifyTestForStarsDanish(QString& text, const WTokenizedWord&) const
{
    removeKitMarks(text);
}

// Makes two independent changes, one decided by the word before and one by the word's own part of
// speech. An index outside pos changes nothing.
void WInternalSymboliser::modifyCCListDanish(CandidateLists& lists, const QStringList& pos,
                                             int index)
{
    if (index < 0 || index >= pos.size())
        return;
    auto code = [](const Candidate& c) { return c.second.conceptCode(); };
    // After the article, plural candidates go behind the others, but only in a group that also has
    // a singular one. Codes beginning with "31" count as plural whatever their tags, those with
    // "30" only when tagged Pl: 31, 30 Sg, 30 Pl becomes 30 Sg, 31, 30 Pl.
    if (index > 0 && pos.at(index - 1) == QLatin1String("ENDET")) {
        for (CandidateList& group : lists) {
            CandidateList plural, rest;
            bool singular = false;
            for (const Candidate& pair : std::as_const(group)) {
                const QString c = code(pair);
                const QStringList& tags = pair.first.morphoTags;
                if (c.startsWith(QLatin1String("31"))
                    || (c.startsWith(QLatin1String("30")) && tags.contains(QLatin1String("Pl"))))
                    plural.append(pair);
                else
                    rest.append(pair);
                if (c.startsWith(QLatin1String("30")) && tags.contains(QLatin1String("Sg")))
                    singular = true;
            }
            if (!plural.isEmpty() && singular)
                group = rest + plural;
        }
    }
    static const QStringList wh{QStringLiteral("ADV"), QStringLiteral("PRON"),
                                QStringLiteral("CS")};
    if (!wh.contains(pos.at(index)))
        return;
    for (CandidateList& group : lists) {
        // In first position the first candidate beginning with "53" comes to the front, elsewhere
        // the candidates after it go ahead: 10, 53, 20 becomes 53, 10, 20 here and 20, 10, 53
        // later in the sentence.
        if (index == 0) {
            for (int i = 0; i < group.size(); ++i) {
                if (code(group.at(i)).startsWith(QLatin1String("53"))) {
                    group.move(i, 0);
                    break;
                }
            }
            continue;
        }
        WCandidateOrder::afterMarkerFirst(group, QStringLiteral("53"));
    }
}

const QSet<QString>& WInternalSymboliser::activeTagsForDanish() const
{
    // clearUnusedTagsDanish drops whatever is not listed here, so a tag that later steps rely on
    // has to be in this set. GEN, for instance, has no mark of its own but holds back the definite
    // mark in qualifySymbolDanish.
    return fillOnce(m_tagsDanish, {"Pl", "DEF", "GEN", "SUP", "KOMP", "PAST", "PCP2"});
}

void WInternalSymboliser::clearUnusedTagsDanish(QStringList& tags) const
{
    const QSet<QString>& active = activeTagsForDanish();
    tags.removeIf([&active](const QString& tag) { return !active.contains(tag); });
}

void WInternalSymboliser::qualifySymbolDanish(WCmlSymbol& symbol, const WCmlCC& cc,
                                              const WSymboliserQualifierOptions& options)
{
    static const QStringList nouns = WTokenizer::nounTags(WCml::Danish);
    const QStringList tags = cc.tags();
    const QString code = cc.conceptCode();
    const bool noun = nouns.contains(cc.pos());
    // Codes beginning with "31" get no plural mark; modifyCCListDanish also counts them as plural
    // in themselves. The top right place is cleared in all other cases, while the places below are
    // left as they are when their tag is absent.
    if (tags.contains(QLatin1String("Pl")) && noun && !code.startsWith(QLatin1String("31"))
        && options.showPlurals())
        symbol.setTopright(pluralQualifierPath());
    else
        symbol.setTopright(QString());
    if (tags.contains(QLatin1String("DEF")) && noun && !tags.contains(QLatin1String("GEN")))
        symbol.setBottomright(QStringLiteral("qualifiers\\ppavix\\t\\the_rev.emf"));
    if (tags.contains(QLatin1String("SUP")))
        symbol.setFullright(QStringLiteral("qualifiers\\ppavix\\e\\est.emf"));
    // Uses the same place as the superlative, so a word with both tags ends with the comparative
    // mark.
    if (tags.contains(QLatin1String("KOMP")))
        symbol.setFullright(QStringLiteral("qualifiers\\ppavix\\e\\er.emf"));
    if (code.startsWith(QLatin1Char('2')) && tags.contains(QLatin1String("PAST")))
        symbol.setTop(QStringLiteral("qualifiers\\ppavix\\p\\past tense.emf"));
}

// Adjusts the first concept of a finished word from its neighbours. The result is 0 with *verdict
// left at the word, or 1 with *verdict set to null when strip is returned. A null word, or one
// without concepts, gives 0 unchanged.
int WInternalSymboliser::cmapModifiedDanish(const QList<int>& path, WCmlContentElementList& list,
                                            WCmlCMap* word, WCmlCMap** verdict, int*)
{
    if (verdict)
        *verdict = word;
    if (!word || word->concepts().isEmpty())
        return 0;
    WCmlChildObjectList<WCmlCC>& codes = word->concepts();
    WCmlCC cc = codes.at(0);
    QStringList tags = cc.tags();
    const QString c = cc.conceptCode();
    QString n = c;
    // cc is a copy, so a change to its tags or code reaches the word only through this.
    auto putBack = [&codes, &cc]() {
        codes.removeAt(0);
        codes.insert(0, cc);
    };
    auto strip = [verdict]() {
        if (verdict)
            *verdict = nullptr;
        return 1;
    };
    // The plural code is only worked out here; it is written at the end, and not at all when strip
    // is returned first.
    if (tags.contains(QLatin1String("Pl")) || tags.contains(QLatin1String("x-pl")))
        n = daPluralCode(c);

    if (c.startsWith(QLatin1Char('2'))) {
        static const QStringList nouns = WTokenizer::nounTags(WCml::Danish);
        WCmlCMap* previous = nullptr;
        QList<int> previousPath;
        adjacentSentenceCMap(path, list, &previous, previousPath, -1);
        if (previous && previous != word && !previous->concepts().isEmpty()) {
            const WCmlCC& p = previous->concepts().at(0);
            const bool subject = p.pos() == QLatin1String("PRON")
                && p.tags().contains(QLatin1String("<pers>"))
                && !p.tags().contains(QLatin1String("<det>"))
                && !p.tags().contains(QLatin1String("<art>"));
            // The past tag stays after a noun or a personal pronoun that is not also a determiner
            // or article. After any other word it is removed; with no previous word it stays.
            if (!nouns.contains(p.pos()) && !subject) {
                tags.removeAll(QStringLiteral("PAST"));
                cc.setTags(tags);
                putBack();
            }
        }
        // "ville" loses its past tag in any position. When the next word's code also begins with
        // "2", the word is stripped unless it already has the one code allowed for its spelling:
        // one for the text "ville" itself, another for its other forms.
        if (daEq(cc.baseWord(), "ville")) {
            QStringList t = cc.tags();
            t.removeAll(QStringLiteral("PAST"));
            cc.setTags(t);
            putBack();
            WCmlCMap* next = nullptr;
            QList<int> nextPath;
            adjacentSentenceCMap(path, list, &next, nextPath, 1);
            if (next && next != word && !next->concepts().isEmpty()
                && next->concepts().at(0).conceptCode().startsWith(QLatin1Char('2'))) {
                if (daEq(word->text(), "ville")) {
                    if (cc.conceptCode() != QLatin1String("23230100000000000"))
                        return strip();
                } else if (cc.conceptCode() != QLatin1String("21310010290100000")) {
                    return strip();
                }
            }
        }
    }
    // Stands outside the block for codes beginning with "2", so "skulle" loses its past tag
    // whatever its code is.
    if (daEq(cc.baseWord(), "skulle")) {
        QStringList t = cc.tags();
        t.removeAll(QStringLiteral("PAST"));
        cc.setTags(t);
        putBack();
    }
    // Comes last so that the tests on "ville" above see the original code.
    if (n != c) {
        cc.setConceptCode(n);
        putBack();
    }
    return 0;
}

bool WInternalSymboliser::duplicateCMapDanish(const QList<int>&, WCmlContentElementList&,
                                              WCmlCMap*, WCmlCMap*, int)
{
    return false;
}

bool WInternalSymboliser::shouldRemoveSingularDanish(const QStringList& tags) const
{
    return hasTagWithout(tags, {"Pl"}, {"Sg"});
}
