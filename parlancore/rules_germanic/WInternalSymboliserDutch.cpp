/*
 * Applies the Dutch rules that turn tokenized words into symbols: correcting readings, ordering
 * candidate symbols, setting qualifiers and dropping auxiliaries. The sentence pass changes the
 * words in place and in a fixed order: choice between readings, single-word fixes, compounds, then
 * the separable particle. The steps speak to each other through the morphological tags: a tag
 * holding "#" carries a compound part, while "Pl", "Comp" and the past tags decide which
 * qualifiers a symbol gets. Clearing a root form is how a rule silences a reading without removing
 * it from its list. The compound rule and the noun phrase rule both clean their text with the same
 * helper before it is looked up.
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
#include "WRuleWords.h"
#include "WTokenizer.h"

// Dutch members of the rule families: single words corrected from fixed
// lists, a separable particle at the end of the sentence joined to its verb,
// compounds at the kit's marks, question words and verbs first, qualifiers
// (negative, plural, tense, comparison, diminutive), and auxiliaries before
// their verb. Tags are the kit's Dutch spellings ("Sg", "Pl", "Verb",
// "PastTense", "PastPerf", "Comp", "Sup", "Dim").

namespace {

// Gives a pointer into the morpheme's own list, or null when there is no reading. The pointer
// holds only until that list is changed, so callers copy what they need before writing.
const WTokenizedSense* nlFirstSense(const WTokenizedMorpheme& morpheme)
{
    return morpheme.senses.isEmpty() ? nullptr : &morpheme.senses.first();
}

// The comparison is exact and case-sensitive, so callers pass text they have already lower-cased
// and the lists must be written in lower case.
bool nlIn(const QString& text, std::initializer_list<const char*> list)
{
    for (const char* s : list)
        if (text == QLatin1String(s))
            return true;
    return false;
}

void nlRemoveAll(QStringList& tags, const char* tag)
{
    tags.removeAll(QString::fromLatin1(tag));
}

// A tag list can hold the same tag twice, so the check comes before the append; removing a tag
// elsewhere takes out every copy of it.
void nlAppendIfMissing(QStringList& tags, const char* tag)
{
    if (!tags.contains(QLatin1String(tag)))
        tags << QString::fromLatin1(tag);
}

// Takes out one compound mark, the first. A word with a single mark is then no longer a compound
// for compoundRuleDutch; with two marks the second stays and the word is still treated as one.
void nlRemoveFirstMarked(QStringList& tags)
{
    for (int i = 0; i < tags.size(); ++i) {
        if (tags.at(i).contains(QLatin1Char('#'))) {
            tags.removeAt(i);
            return;
        }
    }
}

// The particle of the sentence: the last non-blank word, without end
// marks, when it is "aan", "af" or "op"; its index through `at`.
QString nlParticle(const QList<WTokenizedWord>& words, int* at)
{
    *at = -1;
    // An empty sentence leaves the index at -1 and gives an empty string; callers test the string
    // before they trust the index.
    if (words.isEmpty())
        return QString();
    int i = int(words.size()) - 1;
    // Stops at index 0 even if that word is blank too, so the access below stays in range.
    while (i >= 1 && words.at(i).text.trimmed().isEmpty())
        --i;
    QString t = words.at(i).text.trimmed();
    // End marks may be glued to the word, so "op!" has to become "op" before the comparison, which
    // is against the whole word and not its ending.
    t.remove(QLatin1Char('.'));
    t.remove(QLatin1Char('!'));
    t.remove(QLatin1Char('?'));
    for (const char* p : {"aan", "af", "op"}) {
        if (t.compare(QLatin1String(p), Qt::CaseInsensitive) == 0) {
            *at = i;
            // The particle comes back in the case used in the sentence, which is why later
            // comparisons with it ignore case.
            return t;
        }
    }
    return QString();
}

} // namespace

// Rewrites the readings of one sentence in place. Two passes first settle which reading of a word
// leads, then each word goes through the early fixes, the clitic joins, the compound rule and the
// particle rule. In "ik bel je op" the verb root "bellen" becomes "opbellen", and the root of "op"
// is cleared so that the particle is not shown a second time.
void WInternalSymboliser::dealSentenceIteratorDutch(SentenceIterator sentence, const QString& text)
{
    // "de druk", "onder vuur": after an article, a possessive or a
    // preposition (not the infinitive "te") a noun-or-verb word is the noun.
    // "zijn baas", "haar werk": a word the tagger read as the verb "zijn"
    // or the noun "haar" that is also a possessive, followed by a noun or
    // an inflected adjective, is the possessive ("ze zijn oud" stays).
    WReadingChoice::apply(sentence->words, [](const WTokenizedWord*, const WTokenizedWord& word,
                                              const WTokenizedWord* after) {
        // A word whose leading reading is already the possessive needs no change, and without a
        // reading on both this word and the next there is nothing to decide from; -1 means that no
        // reading is chosen.
        const WTokenizedSense* first = word.firstSense();
        const WTokenizedSense* next = after ? after->firstSense() : nullptr;
        if (!first || !next || first->partOfSpeech == QLatin1String("POSDET"))
            return -1;
        // An adjective counts only in its inflected form, ending in "e": "zijn oude baas" passes,
        // while "oud" in "ze zijn oud" does not, so the verb is kept there.
        const bool nounFollows = next->partOfSpeech == QLatin1String("NOUN")
            || (next->partOfSpeech == QLatin1String("ADJA")
                && after->morphemes.first().text.endsWith(QLatin1Char('e')));
        return nounFollows ? WReadingChoice::readingOf(word, {QStringLiteral("POSDET")}) : -1;
    }, [](const WTokenizedSense& s) {
        return s.partOfSpeech == QLatin1String("NOUN") || s.partOfSpeech.startsWith(QLatin1String("VV"))
            || s.partOfSpeech.startsWith(QLatin1String("VA")) || s.partOfSpeech.startsWith(QLatin1String("ADJ"));
    });
    // Runs after the possessive choice because it looks for a leading "POSDET": in "haar werk" the
    // word "haar" must first be settled as the possessive before it can make "werk" a noun.
    WNounAfterDeterminer::apply(
        sentence->words,
        [](const WTokenizedWord& w) {
            const WTokenizedSense* s = w.firstSense();
            // Articles and possessives always count here, but a preposition only when it has no
            // reading as a conjunction or adverb, since such a word may not be introducing a noun
            // at all.
            return s && (s->partOfSpeech == QLatin1String("ART") || s->partOfSpeech == QLatin1String("POSDET")
                         || (s->partOfSpeech == QLatin1String("PREP")
                             && !WNounAfterDeterminer::hasReadingOf(
                                 w, {QStringLiteral("SUBCON"), QStringLiteral("ADV")})));
        },
        [](const WTokenizedSense& s) { return s.partOfSpeech == QLatin1String("NOUN"); },
        [](const WTokenizedSense& s) {
            return s.partOfSpeech.startsWith(QLatin1String("VV")) || s.partOfSpeech.startsWith(QLatin1String("VA"));
        });
    QList<WTokenizedWord>& words = sentence->words;
    bool particleAttached = false;
    // Once set it stays set for the rest of the sentence; behind the particle there are only blank
    // words. Together with particleAttached it tells whether the current word is a particle that a
    // verb has already taken.
    bool atParticle = false;
    for (int i = 0; i < words.size(); ++i) {
        int particleIndex = -1;
        const QString particle = nlParticle(words, &particleIndex);
        if (!particle.isEmpty() && particleIndex == i)
            atParticle = true;
        WTokenizedWord& w = words[i];
        bool handled = false;
        if (w.morphemes.isEmpty())
            continue;
        // The early fixes must come before the compound rule, because several of them remove a "#"
        // tag. "maandag" loses its mark here and so is not split into parts further down.
        for (int s = 0; s < w.morphemes[0].senses.size(); ++s)
            (this->*(&WInternalSymboliser::fixTokenizedSenseDutchAdvance))(
                w.morphemes[0].senses[s], w.morphemes[0].text, text, QString(), false);
        if (w.morphemes.size() >= 2) {
            const WTokenizedSense* s0 = nlFirstSense(w.morphemes.at(0));
            const WTokenizedSense* s1 = nlFirstSense(w.morphemes.at(1));
            // A clitic with an empty root adds nothing, so the word is left as it is and goes on
            // to the compound rule.
            const bool emptyClitic = s1 && s1->partOfSpeech == QLatin1String("CLIT")
                && s1->rootForm.isEmpty();
            if (s0 && s1 && !emptyClitic) {
                if (w.morphemes.at(0).text == QLatin1String("'")) {
                    // Joined before anything is written, since s0 and s1 point into the very lists
                    // that the following lines change.
                    const QString joined = s0->rootForm + s1->rootForm;
                    WTokenizedSense& first = w.morphemes[0].senses[0];
                    first.rootForm = joined;
                    first.partOfSpeech = QStringLiteral("NOUN");
                    w.morphemes[0].text = joined;
                    // The joined morpheme stands for the word; the second
                    // one keeps no reading of its own.
                    for (int k = 1; k < w.morphemes.size(); ++k)
                        w.morphemes[k].senses = QList<WTokenizedSense>{WTokenizedSense()};
                } else if (s1->partOfSpeech == QLatin1String("CLIT")
                           && s1->rootForm == QLatin1String("om")) {
                    // The clitic becomes part of the root, so a first root "waar" turns into
                    // "waarom". Setting handled keeps the particle rule away from the finished
                    // word.
                    w.morphemes[0].senses[0].rootForm += QLatin1String("om");
                    handled = true;
                }
            }
        }
        // Words that open with "'s " or "'t " skip the compound rule, whatever marks they carry;
        // they still go through the particle rule.
        const QString head = w.text.left(3);
        if (head.compare(QLatin1String("'s "), Qt::CaseInsensitive) != 0
            && head.compare(QLatin1String("'t "), Qt::CaseInsensitive) != 0)
            compoundRuleDutch(w, handled);
        // Set either by the "om" join or by a compound split into parts. Both have settled their
        // roots, and the particle must not be put in front of them.
        if (handled)
            continue;
        handled = true;
        QList<WTokenizedSense>& senses = w.morphemes[0].senses;
        if (!particle.isEmpty()) {
            // With a particle in the sentence, a word that could be a noun or a verb is taken as
            // the verb: readings NOUN, VVFIN become VVFIN, NOUN. Only the first verb reading
            // moves, and the loop ends there because the positions have shifted.
            for (int s = 0; s < senses.size(); ++s) {
                if (senses.at(s).partOfSpeech.startsWith(QLatin1Char('V'))) {
                    senses.move(s, 0);
                    break;
                }
            }
        }
        for (int s = 0; s < w.morphemes[0].senses.size(); ++s) {
            WTokenizedMorpheme& m = w.morphemes[0];
            // The particle is the last word, so the verbs before it have had their turn by now. If
            // one of them took it, its own readings are cleared by the true flag; if none did, it
            // is treated like any other word and keeps its meaning.
            if (particleAttached && atParticle) {
                (this->*(&WInternalSymboliser::fixTokenizedSenseDutch))(m.senses[s], m.text, text,
                                                                        particle, true);
            } else if ((this->*(&WInternalSymboliser::fixTokenizedSenseDutch))(
                           m.senses[s], m.text, text, particle, false)) {
                particleAttached = true;
            }
        }
    }
}

// Builds the compound from the root and the "#" tails of the tags, then tries two ways to find
// symbols: the whole word first, then the parts. Root "zwemmen" with tag "#bad" gives "zwem#bad",
// looked up as one word and, failing that, as "zwem" and "bad". Only the split sets handled; a
// compound found whole goes on to the particle rule.
void WInternalSymboliser::compoundRuleDutch(WTokenizedWord& w, bool& handled)
{
    if (w.morphemes.isEmpty() || w.morphemes.first().senses.isEmpty())
        return;
    // These are copies on purpose: the word's readings are replaced and morphemes are appended
    // below, which would leave references to the old ones dangling.
    const WTokenizedMorpheme c = w.morphemes.first();
    const WTokenizedSense s = c.senses.first();
    QString a = s.rootForm;
    for (int k = 0; k < s.morphoTags.size(); ++k) {
        const QString& tag = s.morphoTags.at(k);
        const int p = int(tag.indexOf(QLatin1Char('#')));
        if (p < 0)
            continue;
        a.remove(QLatin1Char('/'));
        a.remove(QLatin1Char('\\'));
        // The infinitive ending is cut only when the very first tag carries the mark. "zwemmen"
        // loses three letters to undo the doubled consonant and gives "zwem".
        if (k == 0 && a.right(4).compare(QLatin1String("mmen"), Qt::CaseInsensitive) == 0) {
            a.chop(3);
        } else if (k == 0 && a.compare(c.text.left(a.size()), Qt::CaseInsensitive) != 0
                   && a.endsWith(QLatin1String("en"), Qt::CaseInsensitive)) {
            a.chop(2);
        }
        const QString tail = tag.mid(p);
        // A tail of "#-" names no further part, so it adds nothing; a word with only that mark
        // leaves at the next test, with its readings as they were.
        if (tail != QLatin1String("#-"))
            a += tail;
    }
    if (!a.contains(QLatin1Char('#')))
        return;
    // A marked compound is read from its first morpheme alone: the others
    // lose their readings. The kit gives other words several morphemes too
    // (the parts of a hyphenated word), and those keep theirs.
    for (int k = 1; k < w.morphemes.size(); ++k)
        w.morphemes[k].senses = QList<WTokenizedSense>{WTokenizedSense()};
    QString l = a;
    modifyTestForStarsDutch(l, WTokenizedWord());
    // The whole compound goes first because one symbol for the full word says more than a row of
    // part symbols. Its single reading keeps the tags and part of speech of the first reading, and
    // the other readings are dropped.
    if (!l.isEmpty() && !conceptsFromWord(l.toLower(), WCml::Dutch).isEmpty()) {
        WTokenizedSense whole = s;
        whole.rootForm = l;
        w.morphemes[0].senses = QList<WTokenizedSense>{whole};
        return;
    }
    QStringList parts;
    const int first = int(a.indexOf(QLatin1Char('#')));
    QString part0 = a.left(first);
    const int slash = int(part0.indexOf(QLatin1Char('\\')));
    if (slash >= 0)
        part0.truncate(slash);
    parts << part0;
    QString rest = a.mid(first + 1);
    while (rest.contains(QLatin1Char('#'))) {
        const int h = int(rest.indexOf(QLatin1Char('#')));
        parts << rest.left(h);
        rest = rest.mid(h + 1);
    }
    parts << rest;
    // All or nothing: if a single part has no concept, the word is not split, and the first
    // morpheme keeps its readings unchanged. Empty parts, as two marks in a row would give, count
    // as not found.
    for (const QString& part : std::as_const(parts)) {
        QString q = part;
        modifyTestForStarsDutch(q, WTokenizedWord());
        if (q.isEmpty() || conceptsFromWord(q.toLower(), WCml::Dutch).isEmpty())
            return;
    }
    handled = true;
    for (int j = 0; j < parts.size(); ++j) {
        WTokenizedSense ns = s;
        ns.rootForm = parts.at(j);
        // A plural belongs to the end of a compound, so the first part loses "Pl" and does not get
        // a plural qualifier of its own; the later parts keep it.
        if (j == 0)
            nlRemoveAll(ns.morphoTags, "Pl");
        ns.morphoTags << QStringLiteral("cw");
        if (j == 0) {
            w.morphemes[0].senses = QList<WTokenizedSense>{ns};
        } else {
            // Each further part becomes a new morpheme at the end of the word, a copy of the first
            // with just the one reading. Morphemes that were emptied above stay in between.
            WTokenizedMorpheme m(c);
            m.senses = QList<WTokenizedSense>{ns};
            w.morphemes << m;
        }
    }
}

// Fixes single words by a chain of tests where the first match wins. Most tests look at the word
// as written; the last ones look at the root, so they also catch inflected forms, but only if no
// test on the text matched. The result is always false and the caller ignores it.
bool WInternalSymboliser::fixTokenizedSenseDutchAdvance(WTokenizedSense& sense, QString morphemeText,
                                                        QString, QString, bool) const
{
    const QString t = morphemeText.toLower();
    const QString r = sense.rootForm.toLower();
    QStringList& tags = sense.morphoTags;
    QString& pos = sense.partOfSpeech;
    auto marked = [&tags]() {
        for (const QString& tag : std::as_const(tags))
            if (tag.contains(QLatin1Char('#')))
                return true;
        return false;
    };
    auto singular = [&tags]() {
        nlRemoveAll(tags, "Pl");
        tags << QStringLiteral("Sg");
    };

    if (t == QLatin1String("uithalen")) {
        // Cleared only if the reading is marked as a compound; an unmarked reading of the same
        // word is left alone.
        if (marked()) {
            sense.rootForm.clear();
            tags.clear();
        }
    } else if (t == QLatin1String("maandag") || t == QLatin1String("maandagen")) {
        sense.rootForm = QStringLiteral("maandag");
        nlRemoveFirstMarked(tags);
    } else if (t == QLatin1String("zondag") || t == QLatin1String("zondagen")) {
        sense.rootForm = QStringLiteral("zondag");
        nlRemoveFirstMarked(tags);
    } else if (t == QLatin1String("gelopen")) {
        sense.rootForm = QStringLiteral("lopen");
        nlRemoveFirstMarked(tags);
    } else if (t == QLatin1String("boterhammetje")) {
        sense.rootForm = QStringLiteral("boterham");
        nlRemoveFirstMarked(tags);
    } else if (t == QLatin1String("contactlens") && pos != QLatin1String("CLIT")) {
        sense.rootForm = t;
        tags = QStringList{QStringLiteral("Noun"), QStringLiteral("Sg")};
        pos = QStringLiteral("NOUN");
    } else if (t == QLatin1String("stoelkussen") || t == QLatin1String("schoonwassen")) {
        // The written word is already the form to look up, although it ends in "en". Both the
        // plural tag and the compound mark go, so it is neither shown as a plural nor split.
        sense.rootForm = t;
        nlRemoveAll(tags, "Pl");
        nlRemoveFirstMarked(tags);
    } else if (t == QLatin1String("deelstreep")) {
        pos = QStringLiteral("PREP");
    } else if (t == QLatin1String("steengoed")) {
        pos = QStringLiteral("ADJA");
    } else if (nlIn(t, {"kinderjaar", "kokosnotenspelen", "kunstraden"})) {
        sense.rootForm.clear();
        tags.clear();
    } else if (t == QLatin1String("kinderjaren")) {
        nlRemoveAll(tags, "Pl");
    } else if (t == QLatin1String("e-mailen")
               || nlIn(t, {"houthakken", "fijnhakken", "fluitspelen", "gitaarspelen", "pianospelen",
                           "onderlangs", "hordelopen"})) {
        // "VAINF" starts with "V", so from here on the word counts as a verb: it can take the
        // particle and the past qualifiers.
        pos = QStringLiteral("VAINF");
    } else if (nlIn(t, {"gewichtheffen", "luchtmatras", "waterpas"})) {
        pos = QStringLiteral("NOUN");
    } else if (t == QLatin1String("pandabeer") || t == QLatin1String("pandaberen")) {
        pos = QStringLiteral("NOUN");
        sense.rootForm = QStringLiteral("pandabeer");
    } else if (t == QLatin1String("onderkomen")) {
        singular();
        pos = QStringLiteral("NOUN");
    } else if (nlIn(t, {"goederenwagen", "komediespelen", "kunstschaatsen", "weggummen",
                        "voetbalspelen", "uitroepteken", "kiepwagen", "kinderwagen", "kolenwagen",
                        "lijkwagen", "triomfwagen", "strijdwagen", "verhuiswagen", "vrachtwagen",
                        "vuilniswagen", "bestelwagen"})) {
        // Words in "wagen" or "teken" end in "en" but are singular. Left with "Pl", a noun reading
        // among them could be given a plural qualifier by qualifySymbolDutch.
        singular();
    } else if (t == QLatin1String("koppelteken")) {
        singular();
        sense.rootForm = t;
    } else if (nlIn(r, {"ineenstorten", "kapotslaan", "stukslaan", "uitzoomen", "uitloggen"})) {
        pos = QStringLiteral("VVFIN");
    } else if (WRuleWords::matches(r, "ISYM_DU_INSTANTCOFFEE")) {
        // An empty key word would match every empty root: matches() refuses it.
        pos = QStringLiteral("NOUN");
    }
    return false;
}

// Returns true only if the particle was joined to this reading, which is how the caller learns
// that a verb has taken it. The flag asks for the opposite: clear the root because the particle is
// already used. The blocks that return early come before both steps, so their words never get a
// particle.
bool WInternalSymboliser::fixTokenizedSenseDutch(WTokenizedSense& sense, QString morphemeText,
                                                 QString, QString particle, bool flag) const
{
    const QString g = morphemeText.toLower();
    // The lower-cased text, root and part of speech are taken once at the start; the tests below
    // keep seeing the original values even after the reading has been rewritten.
    const QString f = sense.rootForm.toLower();
    const QString p = sense.partOfSpeech;
    QStringList& tags = sense.morphoTags;
    const bool verb = p.startsWith(QLatin1Char('V'));
    auto verbToNoun = [&sense, &tags]() {
        sense.partOfSpeech = QStringLiteral("NOUN");
        nlRemoveAll(tags, "Verb");
        nlAppendIfMissing(tags, "Noun");
    };
    // These are nouns that arrived with a verb reading. They have to leave here, since as verbs
    // they would take the particle of the sentence: "polo" with "op" would turn into "oppolo".
    if (verb
        && nlIn(g, {"adductorentenotomie", "fysiotherapie", "ergotherapie", "endoscopie",
                    "tenotomie", "chromatografie", "polo", "pie", "preisselbeer"})) {
        sense.rootForm = g;
        verbToNoun();
        if (tags.contains(QLatin1String("Pl"))) {
            nlRemoveAll(tags, "Pl");
            nlAppendIfMissing(tags, "Sg");
        }
        return false;
    }
    if (verb && g == QLatin1String("pies")) {
        sense.rootForm = QStringLiteral("pie");
        verbToNoun();
        // The number is turned round only when the reading had one: "Sg" becomes "Pl", while a
        // reading without "Sg" gets no number added.
        if (tags.contains(QLatin1String("Sg"))) {
            nlRemoveAll(tags, "Sg");
            nlAppendIfMissing(tags, "Pl");
        }
        return false;
    }
    if (verb && g == QLatin1String("preisselberen")) {
        sense.rootForm = QStringLiteral("preisselberen");
        verbToNoun();
        return false;
    }
    if (g == QLatin1String("pappa")) {
        for (const QString& tag : std::as_const(tags)) {
            if (tag.contains(QLatin1Char('#'))) {
                sense.rootForm.clear();
                break;
            }
        }
        return false;
    }
    if (p == QLatin1String("ADV") && f == QLatin1String("vanmorgen")) {
        sense.partOfSpeech = QStringLiteral("NOUN");
        nlRemoveAll(tags, "Adv");
        nlAppendIfMissing(tags, "Noun");
        nlAppendIfMissing(tags, "Sg");
        return false;
    }
    if (p == QLatin1String("NOUN") && f == QLatin1String("babysitten")) {
        sense.partOfSpeech = QStringLiteral("VVFIN");
        nlAppendIfMissing(tags, "Verb");
        nlAppendIfMissing(tags, "Ind");
        nlAppendIfMissing(tags, "Pres");
        return false;
    }
    if (g == QLatin1String("snappers") && f == QLatin1String("snappen")) {
        sense.rootForm = QStringLiteral("snapper");
        nlAppendIfMissing(tags, "Pl");
        nlRemoveAll(tags, "Sg");
        return false;
    }
    bool result = false;
    // A root that already begins with the particle is not given it twice: "bellen" becomes
    // "opbellen", but "opbellen" stays.
    if (verb && !particle.isEmpty()
        && f.left(particle.size()).compare(particle, Qt::CaseInsensitive) != 0) {
        sense.rootForm = particle + sense.rootForm;
        result = true;
    }
    // Comes after the join, so a particle that itself has a verb reading ends up empty too. The
    // word lists below can still set a root again, as they test the text and the original root.
    if (flag)
        sense.rootForm.clear();
    if (nlIn(g, {"aromatherapie", "dramatherapie", "hydrotherapie"})) {
        sense.rootForm = g;
        tags = QStringList{QStringLiteral("Noun"), QStringLiteral("Sg")};
        sense.partOfSpeech = QStringLiteral("NOUN");
        return result;
    }
    if (g == QLatin1String("boerderijdieren")) {
        sense.rootForm = QStringLiteral("boerderijdier");
        tags = QStringList{QStringLiteral("Noun"), QStringLiteral("Pl")};
        sense.partOfSpeech = QStringLiteral("NOUN");
        return result;
    }
    if (f == QLatin1String("buitenkant")) {
        nlRemoveAll(tags, "Noun");
        tags << QStringLiteral("Adj");
        sense.partOfSpeech = QStringLiteral("ADJA");
        return result;
    }
    // Without this the comparison tag would later make qualifySymbolDutch set the "er" qualifier
    // on a plain noun.
    if (f == QLatin1String("kogellaag")) {
        nlRemoveAll(tags, "Comp");
        sense.partOfSpeech = QStringLiteral("NOUN");
        return result;
    }
    // The length test leaves at least two letters once "en" is cut off, and readings tagged "open"
    // are exempt. "houten" becomes the noun "hout" only when "houten" has no concept of its own.
    if (f.endsWith(QLatin1String("en")) && p == QLatin1String("ADJA") && f.size() >= 4
        && !tags.contains(QLatin1String("open"))) {
        // "houten": an adjective of material whose noun is the symbol.
        auto* self = const_cast<WInternalSymboliser*>(this);
        if (self->conceptsFromWord(f, WCml::Dutch).isEmpty()) {
            sense.rootForm = f.left(f.size() - 2);
            sense.partOfSpeech = QStringLiteral("NOUN");
        }
    }
    if (g == QLatin1String("gezondheidsdeskundige") || g == QLatin1String("gesondheidsadviseur")) {
        sense.partOfSpeech = QStringLiteral("NOUN");
    } else if (f == QLatin1String("haardroog")) {
        nlRemoveAll(tags, "Comp");
        sense.partOfSpeech = QStringLiteral("NOUN");
    }
    return result;
}

void WInternalSymboliser::modifyTestForStarsDutch(QString& text, const WTokenizedWord&) const
{
    // The kit's marks go first so that the hyphen test sees the real end of the text. "auto-"
    // becomes "auto", while "e-mail" does not end in a hyphen and keeps the one inside.
    removeKitMarks(text);
    // A compound part written with a trailing hyphen loses every hyphen.
    if (text.endsWith(QLatin1Char('-')))
        text.remove(QLatin1Char('-'));
}

// Reorders the candidates of each group and neither adds nor drops any. The part of speech at the
// given index picks the rule, and the start of the list (index 0) has different rules from later
// positions. An index outside the list changes nothing.
void WInternalSymboliser::modifyCCListDutch(CandidateLists& lists, const QStringList& pos,
                                            int index)
{
    if (index < 0 || index >= pos.size())
        return;
    auto code = [](const Candidate& c) { return c.second.conceptCode(); };
    const QString x = pos.at(index);
    static const QStringList question{QStringLiteral("CWADV"), QStringLiteral("WPRO"),
                                      QStringLiteral("WADV"), QStringLiteral("SUBCON")};
    // The outer loop runs over the candidates, so the one standing earliest wins, whichever of the
    // wanted codes it has; the order of the codes does not matter. It moves to the front, the rest
    // keep their order, and a group without a match is left alone.
    auto moveFirst = [&code](CandidateList& group, std::initializer_list<const char*> codes,
                             bool prefix) {
        for (int i = 0; i < group.size(); ++i) {
            const QString c = code(group.at(i));
            for (const char* want : codes) {
                if (prefix ? c.startsWith(QLatin1String(want)) : c == QLatin1String(want)) {
                    group.move(i, 0);
                    return;
                }
            }
        }
    };
    if (index > 0) {
        if (question.contains(x)) {
            for (CandidateList& group : lists)
                WCandidateOrder::afterMarkerFirst(group, QStringLiteral("53"));
        } else if (x.startsWith(QLatin1Char('V'))) {
            for (CandidateList& group : lists)
                moveFirst(group, {"20120100220000000"}, false);
        }
        return;
    }
    if (question.contains(x)) {
        for (CandidateList& group : lists)
            moveFirst(group, {"53"}, true);
    } else if (x.startsWith(QLatin1Char('V'))) {
        for (CandidateList& group : lists)
            moveFirst(group, {"20900200060000000", "23900200070100000"}, false);
    }
}

const QSet<QString>& WInternalSymboliser::activeTagsForDutch() const
{
    return fillOnce(m_tagsDutch,
                    {"not", "Pl", "PastTense", "PastPerf", "Sup", "Comp", "Dim", "Past", "PastPart"});
}

// Keeps just the tags that activeTagsForDutch lists and compares whole tags. "Sg", "Verb", "cw"
// and the "#" marks are lost here, so a rule that needs them must read them earlier.
void WInternalSymboliser::clearUnusedTagsDutch(QStringList& tags) const
{
    const QSet<QString>& active = activeTagsForDutch();
    tags.removeIf([&active](const QString& tag) { return !active.contains(tag); });
}

// ------------------------------------------------------------ CML rules

void WInternalSymboliser::qualifySymbolDutch(WCmlSymbol& symbol, const WCmlCC& cc,
                                             const WSymboliserQualifierOptions& options)
{
    static const QStringList nouns{QStringLiteral("NOUN"), QStringLiteral("MEAS"),
                                   QStringLiteral("MONEY"), QStringLiteral("CARD"),
                                   QStringLiteral("PROP")};
    static const QStringList verbs{QStringLiteral("VAFIN"), QStringLiteral("VAINF"),
                                   QStringLiteral("VAPP"), QStringLiteral("VVFIN"),
                                   QStringLiteral("VVINF"), QStringLiteral("VVPP")};
    static const QString past = QStringLiteral("qualifiers\\ppavix\\p\\past tense.emf");
    const QStringList tags = cc.tags();
    const QString c2 = cc.conceptCode().left(2);
    QStringList split;
    // Splitting at "=" lets "not" count as one side of a combined tag as well as on its own. The
    // other tests below need the whole tag to match.
    for (const QString& t : tags)
        split += t.split(QLatin1Char('='));
    if (split.contains(QLatin1String("not")))
        symbol.setFullright(QStringLiteral("qualifiers\\ppavix\\n\\negative.emf"));
    // A base word with a space is a phrase and gets no plural mark, nor do codes starting with
    // "31"; the user option can switch the mark off altogether.
    if (tags.contains(QLatin1String("Pl")) && nouns.contains(cc.pos()) && c2 != QLatin1String("31")
        && options.showPlurals() && !cc.baseWord().contains(QLatin1Char(' ')))
        symbol.setTopright(pluralQualifierPath());
    if (verbs.contains(cc.pos())) {
        // Codes starting with "22" are exempt from the simple past only; the perfect and
        // participle tags below still set the same qualifier for them.
        if ((tags.contains(QLatin1String("PastTense")) || tags.contains(QLatin1String("Past")))
            && c2 != QLatin1String("22"))
            symbol.setTop(past);
        if (tags.contains(QLatin1String("PastPerf")) || tags.contains(QLatin1String("PastPart")))
            symbol.setTop(past);
    }
    // The base word is compared in English here, and "VAUX" is not among the verb tags above, so
    // these words do not pass through the past tense tests.
    if (cc.pos() == QLatin1String("VAUX")
        && (cc.baseWord() == QLatin1String("be") || cc.baseWord() == QLatin1String("will")))
        symbol.setTop(QStringLiteral("qualifiers\\ppavix\\f\\future.emf"));
    if (tags.contains(QLatin1String("Sup")))
        symbol.setFullright(QStringLiteral("qualifiers\\ppavix\\e\\est.emf"));
    if (tags.contains(QLatin1String("Comp")))
        symbol.setFullright(QStringLiteral("qualifiers\\ppavix\\e\\er.emf"));
    if (tags.contains(QLatin1String("Dim")))
        symbol.setBottomright(QStringLiteral("graphics\\pellix pavix\\s\\small.emf"));
}

// Decides whether a word's symbol is dropped: 1 with the verdict set to null means remove, 0 means
// leave it. Only the first concept of the word and of its direct neighbour is looked at.
int WInternalSymboliser::cmapModifiedDutch(const QList<int>& path, WCmlContentElementList& list,
                                           WCmlCMap* word, WCmlCMap** verdict, int*)
{
    if (!word || word->concepts().isEmpty())
        return 0;
    const WCmlCC f = word->concepts().at(0);
    auto remove = [verdict]() {
        if (verdict)
            *verdict = nullptr;
        return 1;
    };
    auto eq = [](const QString& a, const char* b) {
        return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
    };
    const QString code = f.conceptCode();
    // For "onze" two codes are accepted and a symbol with another one is removed. This needs no
    // neighbour, so it is tested before the search for the next word.
    if (eq(word->text(), "onze") && code != QLatin1String("51010030040000000")
        && code != QLatin1String("10010030040000000"))
        return remove();
    const bool hebben = eq(f.baseWord(), "hebben");
    const bool zullen = eq(f.baseWord(), "zullen");
    if (!hebben && !zullen)
        return 0;
    WCmlCMap* next = nullptr;
    QList<int> nextPath;
    adjacentSentenceCMap(path, list, &next, nextPath, 1);
    // At the end of the sentence, or before a word without concepts, no verb is there to carry the
    // meaning, so the auxiliary keeps its symbol.
    if (!next || next == word || next->concepts().isEmpty())
        return 0;
    const WCmlCC& g = next->concepts().at(0);
    // In "ik heb gelopen" the verb follows and the symbol for "heb" goes; in "ik heb brood" it
    // stays. A symbol whose code starts with "22" is kept even before a verb.
    if (hebben) {
        const bool verbFollows = (g.conceptCode().startsWith(QLatin1Char('2'))
                                  && g.pos() == QLatin1String("IDIOM"))
            || g.tags().contains(QLatin1String("Verb"));
        if (verbFollows && !code.startsWith(QLatin1String("22")))
            return remove();
    }
    if (zullen && g.conceptCode().startsWith(QLatin1Char('2'))) {
        // Before a verb one symbol of "zullen" survives, chosen by the "Past" tag; a symbol with a
        // different code is removed, even if it is the one for the other tense.
        const QString kept = f.tags().contains(QLatin1String("Past"))
            ? QStringLiteral("23230100000000000")
            : QStringLiteral("21310010290100000");
        if (code != kept)
            return remove();
    }
    return 0;
}

// Dutch has no rule for repeated symbols, so no pair is ever reported as a duplicate.
bool WInternalSymboliser::duplicateCMapDutch(const QList<int>&, WCmlContentElementList&,
                                             WCmlCMap*, WCmlCMap*, int)
{
    return false;
}

bool WInternalSymboliser::shouldRemoveSingularDutch(const QStringList& tags) const
{
    return hasTagWithout(tags, {"Pl"}, {"Sg"});
}

WConceptList WInternalSymboliser::parseNounPhraseDutch(QList<WTokenizedWord*>& words,
                                                       QStringList& strings,
                                                       WCml::Language language, bool flag)
{
    // The generic rule, with each noun reading's compound marks joined into
    // its look-up text. The marks are folded into the readings of a copy of
    // the words, which the generic rule then reads.
    const QStringList phraseTags = WTokenizer::nounPhraseTags(WCml::Dutch);
    // The marks are folded into copies so that the sentence keeps its own roots and tags. A null
    // word gets an empty copy, which keeps both lists in step by index.
    QList<WTokenizedWord> copies;
    copies.reserve(words.size());
    for (WTokenizedWord* w : std::as_const(words)) {
        WTokenizedWord c = w ? *w : WTokenizedWord();
        if (!c.morphemes.isEmpty()) {
            for (WTokenizedSense& s : c.morphemes[0].senses) {
                if (!phraseTags.contains(s.partOfSpeech))
                    continue;
                QString r = s.rootForm;
                for (const QString& tag : std::as_const(s.morphoTags)) {
                    const int p = int(tag.indexOf(QLatin1Char('#')));
                    if (p < 0)
                        continue;
                    const QString tail = tag.mid(p);
                    const QString bare = tail.mid(1);
                    // A root that already ends in the part is left alone: "zwem" with "#bad" is
                    // extended, but "zwembad" with the same tag is not, which matters for
                    // compounds that were joined earlier.
                    if (r.right(bare.size()) != bare)
                        r += tail;
                }
                if (!r.isEmpty()) {
                    modifyTestForStarsDutch(r, WTokenizedWord());
                    r = r.trimmed();
                }
                s.rootForm = r;
            }
        }
        copies << c;
    }
    // Pointers are taken only after the list of copies is complete, because growing it could move
    // its elements. Null words stay null for the generic rule.
    QList<WTokenizedWord*> pointers;
    for (int i = 0; i < copies.size(); ++i)
        pointers << (words.at(i) ? &copies[i] : nullptr);
    WConceptList result = parseNounPhraseOther(pointers, strings, language, flag);
    // What the generic rule did to the phrase's words (releasing the words
    // after the matched run) goes back to the sentence.
    for (int i = 0; i < copies.size(); ++i)
        if (words.at(i))
            words.at(i)->nounPhrase = copies.at(i).nounPhrase;
    return result;
}
