/*
 * Turns the tagger's Swedish readings into roots and tags that fit the concept lookup, then
 * corrects the concepts from neighbouring words and inflected forms. The sentence pass edits
 * words, morphemes and senses in place: it splits collocations and compounds, then normalises
 * roots and prunes tags. The ranking step reorders candidate lists, and the concept rules change
 * or reject a word's first concept. Tag strings link these stages, so a tag that a later rule
 * reads has to survive the pruning. The homograph choice is built to be called again with a
 * counter the caller holds, which selects the next alternative.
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

// Swedish members of the rule families: collocations and compounds split
// into their parts, clitics merged into their host, pronoun forms, candidate
// ranking at the start of a sentence, number after a determiner, modal verbs,
// the singular/plural double reading, and the homograph choice by the
// inflected form. Tags are the kit's Swedish spellings ("SG", "PL", "SG/PL",
// "DEF", "<SUP>", "<CMP>", "PAST", "SUPINE", "<PCP1>", "<PCP2>").

namespace {

// The pointer leads into the morpheme's own list, so it must not be used after that list, or the
// one holding the morpheme, has been changed. Null means the morpheme has no reading.
const WTokenizedSense* swFirstSense(const WTokenizedMorpheme& morpheme)
{
    return morpheme.senses.isEmpty() ? nullptr : &morpheme.senses.first();
}

// QLatin1String takes each byte as one character, so b has to be plain ASCII. Words with letters
// such as "å" are compared through WRuleWords instead.
bool swEq(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Moves, keeping their order, the pairs whose code begins with "3" in front
// of the others.
void swNounsFirst(WInternalSymboliser::CandidateList& group)
{
    WInternalSymboliser::CandidateList nouns, others;
    for (const auto& pair : std::as_const(group)) {
        if (pair.second.conceptCode().startsWith(QLatin1Char('3')))
            nouns.append(pair);
        else
            others.append(pair);
    }
    // With no noun in the group, or nothing but nouns, the order comes out as it went in.
    group = nouns + others;
}

// Keeps the last 15 digits and puts "30" before them: "31010710710000000" becomes
// "30010710710000000". The result keeps its length only for a code of 17 digits.
QString swCodeFromThirty(const QString& code)
{
    return QLatin1String("30") + code.right(15);
}

} // namespace

// ------------------------------------------------------------ sentence pass

void WInternalSymboliser::dealSentenceIteratorSwedish(SentenceIterator sentence, const QString& text)
{
    // "en fråga", "i grund": after an article, a possessive, "varje" or a
    // preposition a noun-or-verb word is the noun.
    static const QSet<QString> svOpeners{
        QStringLiteral("en"), QStringLiteral("ett"), QStringLiteral("varje"), QStringLiteral("min"),
        QStringLiteral("mitt"), QStringLiteral("mina"), QStringLiteral("din"), QStringLiteral("ditt"),
        QStringLiteral("dina"), QStringLiteral("hans"), QStringLiteral("hennes"), QStringLiteral("dess"),
        QStringLiteral("vår"), QStringLiteral("vårt"), QStringLiteral("våra"), QStringLiteral("deras"),
        QStringLiteral("sin"), QStringLiteral("sitt"), QStringLiteral("sina")};
    // Function words the tagger took for a rare content word ("jeg" the noun,
    // "men" the imperative of "mene", "sitt" of "sitta").
    WReadingChoice::apply(sentence->words,
                          WReadingChoice::scandinavian(QStringLiteral("A"), QStringLiteral("IMPV"), svOpeners),
                          WReadingChoice::scandinavianContent);
    // The two reading choices and the noun rule below run while collocations and compounds are
    // still whole, before the loop further down adds words and morphemes.
    WReadingChoice::apply(sentence->words, &WReadingChoice::strandedPreposition,
                          [](const WTokenizedSense& s) { return s.partOfSpeech == QLatin1String("PREP"); });
    // A preposition that is also a conjunction, an adverb or a pronoun
    // ("som", "siden", "her") opens a clause as often as a noun phrase.
    static const QStringList notOpening{QStringLiteral("SC"), QStringLiteral("ADV"), QStringLiteral("PRON"),
                                        QStringLiteral("DET"), QStringLiteral("PROP")};
    // The first function says which words open a noun phrase, the second names the reading wanted
    // after them and the third the reading it competes with.
    WNounAfterDeterminer::apply(
        sentence->words,
        [](const WTokenizedWord& w) {
            const WTokenizedSense* s = w.firstSense();
            // A preposition counts only when it has none of the notOpening readings. A determiner
            // or pronoun counts only when it is in svOpeners, and lower-casing lets "En" at the
            // start of a sentence match "en".
            return s && ((s->partOfSpeech == QLatin1String("PREP")
                               && !WNounAfterDeterminer::hasReadingOf(w, notOpening))
                         || ((s->partOfSpeech == QLatin1String("DET") || s->partOfSpeech == QLatin1String("PRON"))
                             && svOpeners.contains(w.text.toLower())));
        },
        [](const WTokenizedSense& s) { return s.partOfSpeech == QLatin1String("N"); },
        [](const WTokenizedSense& s) { return s.partOfSpeech == QLatin1String("V"); });
    QList<WTokenizedWord>& words = sentence->words;
    // The size is read again on each turn because a collocation split makes the list longer while
    // it is being walked.
    for (int w = 0; w < words.size(); ++w) {
        // Collocation split: "i dag" read as one unit becomes its words.
        {
            const WTokenizedWord& word = words.at(w);
            const WTokenizedSense* first =
                word.morphemes.isEmpty() ? nullptr : swFirstSense(word.morphemes.first());
            if (first && first->morphoTags.contains(QLatin1String("<COLLOCATION>"))) {
                // The number of roots decides how many words come out: "i_dag" with the text "i
                // dag" gives two. If the text has fewer pieces than the root, texts.value()
                // supplies an empty text for the rest.
                const QStringList roots = first->rootForm.split(QLatin1Char('_'));
                const QStringList texts = word.text.split(QLatin1Char(' '));
                QList<WTokenizedWord> parts;
                for (int i = 0; i < roots.size(); ++i) {
                    WTokenizedWord part;
                    part.text = texts.value(i);
                    WTokenizedMorpheme m;
                    m.text = part.text;
                    WTokenizedSense s;
                    s.rootForm = roots.at(i);
                    // The tagger read the unit as a whole, so its parts have no word class of
                    // their own. They also get no tags, and without "<COLLOCATION>" they are not
                    // split again when the loop reaches them.
                    s.partOfSpeech = QStringLiteral("ANY");
                    m.senses << s;
                    part.morphemes << m;
                    parts << part;
                }
                // The parts are complete before this removal, because word and first refer to the
                // element that goes away here.
                words.removeAt(w);
                // The first part lands at w and is handled in this same turn; the others follow at
                // w + 1 and onwards and are met in later turns.
                for (int i = 0; i < parts.size(); ++i)
                    words.insert(w + i, parts.at(i));
                if (parts.isEmpty()) {
                    --w;
                    continue;
                }
            }
        }

        // Taken afresh after the split, since the list may have been rearranged and index w may
        // now hold the first part.
        WTokenizedWord& word = words[w];
        for (int k = 0; k < word.morphemes.size(); ++k) {
            // This is the count that the rules go by, not the real one: a word followed by its
            // sentence mark counts as one morpheme, so it can still be split as a compound. It is
            // computed again for each k because a split adds morphemes.
            int n = int(word.morphemes.size());
            const WTokenizedSense* second = n >= 2 ? swFirstSense(word.morphemes.at(1)) : nullptr;
            // A sentence mark is "PUNCT" in the kit's spelling.
            if (n >= 2 && second
                && (second->partOfSpeech == QLatin1String("SENT") || second->partOfSpeech == QLatin1String("PUNCT")))
                n = 1;
            bool skipFix = false;
            if (n >= 2) {
                if (second && second->partOfSpeech == QLatin1String("CLIT")
                    && !word.morphemes.first().senses.isEmpty()) {
                    // Clitic merge into the host's first reading.
                    QList<WTokenizedSense>& hostSenses = word.morphemes[0].senses;
                    const WTokenizedSense clitic = *second;
                    // Looked up before the merge: if one of the host's first two readings is a
                    // noun, the merged reading becomes a noun, even where the host's first reading
                    // is a verb.
                    const bool asNoun = hostSenses.size() >= 2
                        && (hostSenses.at(1).partOfSpeech == QLatin1String("N")
                            || hostSenses.at(0).partOfSpeech == QLatin1String("N"));
                    WTokenizedSense& host = hostSenses[0];
                    static const QStringList hosts{QStringLiteral("V"), QStringLiteral("N"),
                                                   QStringLiteral("A"), QStringLiteral("ADV")};
                    // A host of another class is left unmerged, and both morphemes then go through
                    // the ordinary sense fix.
                    if (hosts.contains(host.partOfSpeech)) {
                        host.rootForm += clitic.rootForm;
                        for (const char* t : {"PL", "SG", "PAST"})
                            if (clitic.morphoTags.contains(QLatin1String(t)))
                                host.morphoTags << QString::fromLatin1(t);
                        // The clitic's text now lives in the host's root. Emptying its own root
                        // also keeps the merge, which is met again when k reaches the clitic, from
                        // appending the same letters twice.
                        word.morphemes[1].senses[0].rootForm.clear();
                        if (asNoun)
                            host.partOfSpeech = QStringLiteral("N");
                        skipFix = true;
                    }
                }
            } else if (n == 1) {
                // On success the first part skips the sense fix and keeps the tags the split gave
                // it. The added parts are reached at the next values of k, where n is at least 2,
                // and do go through the fix.
                skipFix = splitCompoundSwedish(word);
            }
            if (skipFix)
                continue;
            // The fix edits the senses through references, so its return value is not needed here.
            WTokenizedMorpheme& morpheme = word.morphemes[k];
            for (int s = 0; s < morpheme.senses.size(); ++s)
                (this->*(&WInternalSymboliser::fixTokenizedSenseSwedish))(
                    morpheme.senses[s], morpheme.text, text, QString(), false);
        }
    }
}

// Replaces the first morpheme by two or three parts when the whole word has no concept but each
// part has one. Returns false with the word untouched in every other case, as nothing is written
// before the last part has been checked.
bool WInternalSymboliser::splitCompoundSwedish(WTokenizedWord& word)
{
    if (word.morphemes.isEmpty() || word.morphemes.first().senses.isEmpty())
        return false;
    // Copies, because the morpheme list they come from is rewritten at the end.
    const WTokenizedMorpheme m0 = word.morphemes.first();
    WTokenizedSense s = m0.senses.first();
    QString r = s.rootForm;
    if (s.partOfSpeech == QLatin1String("NUM"))
        return false;
    const int j = int(r.indexOf(QLatin1Char('_')));
    if (j < 0)
        return false;
    // The first noun reading, if there is one, supplies the root and tags of the parts. Without
    // one, the first reading is used whatever its class.
    if (s.partOfSpeech != QLatin1String("N")) {
        for (int i = 1; i < m0.senses.size(); ++i) {
            if (m0.senses.at(i).partOfSpeech == QLatin1String("N")) {
                s = m0.senses.at(i);
                break;
            }
        }
        r = s.rootForm;
    }
    // The parameter is taken by value because the lookup form is made by editing the string in
    // place; the part itself keeps its spelling.
    auto hasConcepts = [this](QString t) {
        modifyTestForStarsSwedish(t, WTokenizedWord());
        t = t.toLower();
        return !t.isEmpty() && !conceptsFromWord(t, WCml::Swedish).isEmpty();
    };
    {
        // A compound that the database knows as a whole keeps its own concept. An empty lookup
        // form is not split either.
        QString whole = r;
        modifyTestForStarsSwedish(whole, WTokenizedWord());
        whole = whole.toLower();
        if (whole.isEmpty() || !conceptsFromWord(whole, WCml::Swedish).isEmpty())
            return false;
    }
    if (j > r.size())
        return false;
    QStringList parts;
    QString first = r.left(j);
    // A backslash ends the usable part of the first piece, so what stands between it and the joint
    // is dropped.
    const int slash = int(first.indexOf(QLatin1Char('\\')));
    if (slash >= 0)
        first.truncate(slash);
    parts << first;
    QString rest = r.mid(j + 1);
    // At most one further joint is split: "a_b_c" gives three parts, while "a_b_c_d" gives "a",
    // "b" and "c_d".
    const int u = int(rest.indexOf(QLatin1Char('_')));
    if (u >= 0) {
        parts << rest.left(u);
        rest = rest.mid(u + 1);
    }
    parts << rest;
    for (QString& part : parts) {
        // A part the database knows as it stands is kept, even if it looks like a linking form.
        if (hasConcepts(part))
            continue;
        // Swedish compounds often change the end of their first members, so one dictionary form is
        // tried: "arbets" is tried as "arbet", "flicko" as "flicka" and "skol" as "skola". A part
        // that already ends in "a" has no variant.
        QString variant = part;
        if (variant.endsWith(QLatin1Char('s')))
            variant.chop(1);
        else if (variant.endsWith(QLatin1Char('o')) || variant.endsWith(QLatin1Char('e')))
            variant = variant.left(variant.size() - 1) + QLatin1Char('a');
        else if (!variant.endsWith(QLatin1Char('a')))
            variant += QLatin1Char('a');
        // One unknown part cancels the whole split, so a word is not shown with a piece of its
        // meaning absent.
        if (variant == part || !hasConcepts(variant))
            return false;
        part = variant;
    }
    // Definiteness belongs to the whole compound and is marked at its end. With the tags "SG" and
    // "DEF", two parts get "SG", "cw" and "SG", "DEF", "cw".
    const bool definite = s.morphoTags.contains(QLatin1String("DEF"));
    for (int i = 0; i < parts.size(); ++i) {
        WTokenizedSense ns = s;
        ns.rootForm = parts.at(i);
        ns.morphoTags.removeAll(QStringLiteral("DEF"));
        if (i == parts.size() - 1 && definite)
            ns.morphoTags << QStringLiteral("DEF");
        ns.morphoTags << QStringLiteral("cw");
        if (i == 0) {
            // The other readings of the first morpheme are discarded here, because the parts
            // describe just the reading that was split.
            word.morphemes[0].senses = QList<WTokenizedSense>{ns};
        } else {
            WTokenizedMorpheme m;
            // Each part carries the text of the whole word, so the text comparisons in
            // fixTokenizedSenseSwedish see the full inflected form and not the part.
            m.text = word.morphemes.first().text;
            m.senses << ns;
            word.morphemes.insert(i, m);  // before a closing mark
        }
    }
    return true;
}

// Edits one reading in place, by its surface text, root and tags. The rules run in sequence
// without stopping at the first hit, so a later one can overwrite an earlier result. The return
// value is false on all paths and carries no information.
bool WInternalSymboliser::fixTokenizedSenseSwedish(WTokenizedSense& sense, QString morphemeText,
                                                   QString, QString, bool) const
{
    // A snapshot of the root without its leading star. The rules that test r go on seeing the
    // tagger's root even after sense.rootForm has been changed.
    QString r = sense.rootForm;
    if (r.startsWith(QLatin1Char('*')))
        r.remove(0, 1);
    const QString t = morphemeText;
    if (r.isEmpty())
        return false;
    QStringList& tags = sense.morphoTags;
    auto has = [&tags](const char* tag) { return tags.contains(QLatin1String(tag)); };

    // These forms belong to the verb, so a reading of another class loses its root. The sense
    // itself stays in the list, which keeps the caller's indices valid.
    if (r == QLatin1String("bo")
        && (swEq(t, "bor") || swEq(t, "bodde") || swEq(t, "bott") || swEq(t, "bot"))
        && sense.partOfSpeech != QLatin1String("V"))
        sense.rootForm.clear();
    // The comparison is exact and the tag list must be empty, so a capital "I" or an adverb with a
    // tag is left alone.
    if (sense.partOfSpeech == QLatin1String("ADV") && tags.isEmpty() && t == QLatin1String("i"))
        sense.partOfSpeech = QStringLiteral("N");
    // The tags go as well as the class changing: "<PCP2>" would survive the pruning below, and
    // qualifySymbolSwedish would then draw a past tense mark on a code beginning with "2".
    if (sense.partOfSpeech == QLatin1String("A") && (has("<PCP1>") || has("<PCP2>"))) {
        sense.partOfSpeech = QStringLiteral("VA");
        tags.removeAll(QStringLiteral("<PCP1>"));
        tags.removeAll(QStringLiteral("<PCP2>"));
    }
    if (WRuleWords::matches(t, "ISYM_SWE_NNAGRA", true))
        sense.rootForm = WRuleWords::word("ISYM_SWE_NNAGRA");
    if (WRuleWords::matches(t, "ISYM_SWE_NNAGOT", true))
        sense.rootForm = WRuleWords::word("ISYM_SWE_NNAGOT");
    // From here the surface form becomes the root, so that "inget" and "inga" are looked up as
    // words of their own.
    if (swEq(t, "inget"))
        sense.rootForm = QStringLiteral("inget");
    if (swEq(t, "inga"))
        sense.rootForm = QStringLiteral("inga");

    struct PronounForm
    {
        const char* root;
        const char* tag;
        const char* tag2;
        const char* form;
    };
    // The form that a pronoun's tag stands for becomes its root: "jag" with "ACC" turns into
    // "mig". This has to happen before the pruning, which removes "GEN", "ACC" and "<CLLQ>".
    static const PronounForm pronouns[] = {
        {"vem", "GEN", nullptr, "vems"}, {"jag", "ACC", nullptr, "mig"},
        {"han", "GEN", nullptr, "hans"}, {"hon", "GEN", nullptr, "hennes"},
        {"den", "GEN", nullptr, "dess"}, {"den", "PL", "<CLLQ>", "de"},
        {"de", "GEN", nullptr, "deras"}, {"denna", "PL", nullptr, "dessa"}};
    // There is no break, so the last fitting row wins: "den" with both "GEN" and "PL" is first set
    // to "dess" and ends as "de".
    for (const PronounForm& p : pronouns) {
        if (r == QLatin1String(p.root) && (has(p.tag) || (p.tag2 && has(p.tag2))))
            sense.rootForm = QString::fromLatin1(p.form);
    }
    // The written form overrides the table above. For the text "dem" with the root "den" and the
    // tag "PL", the table gives "de" and this loop then sets "dem".
    for (const char* form : {"de", "dem", "dom"})
        if (swEq(t, form))
            sense.rootForm = QString::fromLatin1(form);

    struct CurrentForm
    {
        const char* root;
        const char* tag;
        const char* form;
    };
    static const CurrentForm forms[] = {{"er", "<POSS-PL2>", "ert"},
                                        {"mycket", "<CMP>", "mer"},
                                        {"fler", "<SUP>", "flest"},
                                        {"mycket", "<SUP>", "mest"},
                                        {"jag", "<CLLQ>", "ja"}};
    // This table tests the current root and not r, so it sees the changes made above: a "jag" that
    // has become "mig" can no longer become "ja".
    for (const CurrentForm& f : forms) {
        if (swEq(sense.rootForm, f.root) && has(f.tag))
            sense.rootForm = QString::fromLatin1(f.form);
    }
    if (swEq(t, "e") && swEq(r, "vara"))
        sense.rootForm.clear();
    if (swEq(t, "int") || swEq(t, "dar"))
        sense.rootForm.clear();
    if (swEq(t, "mannar") || swEq(t, "mannars") || swEq(t, "mannarna") || swEq(t, "mannarnas"))
        sense.rootForm.clear();
    // The form is taken as an indefinite plural whatever the tagger said, so the singular and
    // definite tags must not stay beside the new one.
    if (swEq(t, "bon")) {
        tags.removeAll(QStringLiteral("SG"));
        tags.removeAll(QStringLiteral("DEF"));
        tags << QStringLiteral("PL");
    }
    // qualifySymbolSwedish counts numerals among the nouns, so a "PL" left here would put a plural
    // mark on a number.
    if (sense.partOfSpeech == QLatin1String("NUM"))
        tags.removeAll(QStringLiteral("PL"));
    // The pruning keeps the compound mark of a split part: the later parts
    // of a compound pass through here, and without the mark their concepts
    // would be filtered as a lone word's.
    const bool part = tags.contains(QLatin1String("cw"));
    clearUnusedTagsSwedish(tags);
    if (part)
        tags << QStringLiteral("cw");
    return false;
}

void WInternalSymboliser::modifyTestForStarsSwedish(QString& text, const WTokenizedWord&) const
{
    // Stars go wherever they stand in the text, not just at the front.
    text.remove(QLatin1Char('*'));
    const qsizetype j = text.indexOf(QLatin1Char('_'));
    // Three equal letters meeting at the joint ("tull_lag") are written
    // with two.
    if (j > 1 && j < text.size() - 1 && text.at(j - 1) == text.at(j + 1)
        && text.at(j - 2) == text.at(j + 1)) {
        // In "tull_lag" the joint is at 4, so "tull" is joined to the text from position 6, "ag",
        // giving "tullag".
        if (j + 2 < text.size())
            text = text.left(j) + text.mid(j + 2);
        // The joint has been dealt with, so this path leaves without removeKitMarks. Further
        // joints stay in the text.
        return;
    }
    removeKitMarks(text);
}

// Reorders candidates without adding or removing one. Apart from the adjective rule at the end,
// the rules apply to the first position alone, and an index outside pos changes nothing.
void WInternalSymboliser::modifyCCListSwedish(CandidateLists& lists, const QStringList& pos,
                                              int index)
{
    if (index < 0 || index >= pos.size())
        return;
    if (index == 0) {
        const QString p0 = pos.at(0);
        if ((p0 == QLatin1String("N") || p0 == QLatin1String("ABBR")) && !lists.isEmpty()
            && !lists.first().isEmpty()) {
            static const QString dish = QStringLiteral("30840501050000000");
            CandidateList& group = lists.first();
            // The rule fires only when this code leads the first group. Its candidates then move
            // behind the others, both halves keeping their order; a group holding nothing else
            // stays as it was.
            if (group.first().second.conceptCode() == dish) {
                CandidateList keep, back;
                for (const Candidate& pair : std::as_const(group))
                    (pair.second.conceptCode() == dish ? back : keep).append(pair);
                group = keep + back;
            }
        }
        if (p0 == QLatin1String("V") || p0 == QLatin1String("PUNCT")) {
            static const QStringList codes{QStringLiteral("20900200060000000"),
                                           QStringLiteral("23900200070100000"),
                                           QStringLiteral("23230100260000000")};
            // Gathered over the groups together: one noun anywhere is enough to sort nouns first
            // in each of them.
            bool nounSeen = false;
            for (CandidateList& group : lists) {
                for (const Candidate& pair : std::as_const(group))
                    nounSeen = nounSeen || pair.second.conceptCode().startsWith(QLatin1Char('3'));
                WCandidateOrder::toFrontWhenMet(group, codes);
            }
            // Runs after the listed codes have been moved forward. Those codes begin with "2", so
            // in a group that has nouns they end up behind them.
            if (nounSeen)
                for (CandidateList& group : lists)
                    swNounsFirst(group);
        }
        static const QStringList wh{QStringLiteral("PRON"), QStringLiteral("ADV"),
                                    QStringLiteral("DET"), QStringLiteral("SC"),
                                    QStringLiteral("V")};
        // Comes after the verb rule because "V" is in both: a code beginning with "53" then stands
        // in front even of the nouns.
        if (wh.contains(p0)) {
            for (CandidateList& group : lists) {
                for (int i = 0; i < group.size(); ++i) {
                    if (group.at(i).second.conceptCode().startsWith(QLatin1String("53"))) {
                        // Only the first match of a group moves, and the candidates it passes
                        // shift back by one without changing their order.
                        group.move(i, 0);
                        break;
                    }
                }
            }
        }
    }
    // A predicative adjective at the end of the sentence is more often the
    // noun of the same spelling.
    if (pos.at(index) == QLatin1String("A")
        && (index + 1 >= pos.size() || pos.at(index + 1) == QLatin1String("SENT")
            || pos.at(index + 1).isEmpty()))
        for (CandidateList& group : lists)
            swNounsFirst(group);
}

// The tags that outlive the sense fix. A tag that a concept rule is to read must be listed here,
// while tags such as "GEN" or "<POSS-PL2>" can be used only before the pruning.
const QSet<QString>& WInternalSymboliser::activeTagsForSwedish() const
{
    return fillOnce(m_tagsSwedish, {"PL", "SG", "SG/PL", "DEF", "<SUP>", "<CMP>", "PAST", "PCP2",
                                    "<PCP2>", "SUPINE"});
}

void WInternalSymboliser::clearUnusedTagsSwedish(QStringList& tags) const
{
    const QSet<QString>& active = activeTagsForSwedish();
    // The remaining tags keep their order, and repeated ones stay repeated.
    tags.removeIf([&active](const QString& tag) { return !active.contains(tag); });
}

// ------------------------------------------------------------ CML rules

void WInternalSymboliser::qualifySymbolSwedish(WCmlSymbol& symbol, const WCmlCC& cc,
                                               const WSymboliserQualifierOptions& options)
{
    static const QStringList nouns{QStringLiteral("N"), QStringLiteral("NUM"),
                                   QStringLiteral("ABBR"), QStringLiteral("PROP")};
    const QStringList tags = cc.tags();
    const QString code = cc.conceptCode();
    const bool noun = nouns.contains(cc.pos());
    // Codes beginning with "31" get no plural mark because the rules below use them as the plural
    // of the matching "30" code, so the symbol already shows the number.
    if (tags.contains(QLatin1String("PL")) && noun && !code.startsWith(QLatin1String("31"))
        && options.showPlurals())
        symbol.setTopright(pluralQualifierPath());
    if (tags.contains(QLatin1String("DEF")) && noun && options.showDemonstratives())
        symbol.setBottomright(QStringLiteral("qualifiers\\ppavix\\t\\the_rev.emf"));
    // Superlative and comparative use the same place on the symbol and depend on the same option.
    if (tags.contains(QLatin1String("<SUP>")) && options.showSuperlatives())
        symbol.setFullright(QStringLiteral("qualifiers\\ppavix\\e\\est.emf"));
    if (tags.contains(QLatin1String("<CMP>")) && options.showSuperlatives())
        symbol.setFullright(QStringLiteral("qualifiers\\ppavix\\e\\er.emf"));
    // The three tags lead to the same mark, and a code that does not begin with "2" gets none,
    // even if it carries "PAST".
    if (code.startsWith(QLatin1Char('2')) && options.showTenses()) {
        for (const char* t : {"PAST", "SUPINE", "<PCP2>"})
            if (tags.contains(QLatin1String(t)))
                symbol.setTop(QStringLiteral("qualifiers\\ppavix\\p\\past tense.emf"));
    }
}

// Applies the neighbour and form rules to a word's first concept. A result of 1 means an
// alternative was set or, with *verdict null, that the word is rejected; 2 means the number is
// still undecided. A result of 0 does not promise that nothing changed, as tags may have been
// removed on the way.
int WInternalSymboliser::cmapModifiedSwedish(const QList<int>& path, WCmlContentElementList& list,
                                             WCmlCMap* word, WCmlCMap** verdict, int* state)
{
    // The word counts as accepted until a rule sets the verdict to null.
    if (verdict)
        *verdict = word;
    if (!word || word->concepts().isEmpty())
        return 0;
    auto drop = [verdict]() {
        if (verdict)
            *verdict = nullptr;
        return 1;
    };
    WCmlChildObjectList<WCmlCC>& codes = word->concepts();
    // The code as it was on entry. Later rules change codes[0], so tests that need the current
    // code read it from the list again.
    const QString c = codes.at(0).conceptCode();
    const QString text = word->text();
    auto replaceFirst = [&codes](const WCmlCC& cc) {
        codes.removeAt(0);
        codes.insert(0, cc);
    };

    // Without the tag, qualifySymbolSwedish adds no comparative mark to this concept. The next
    // rule does the same for the superlative.
    if (c == QLatin1String("41320100410100000")) {
        QStringList tags = codes.at(0).tags();
        tags.removeAll(QStringLiteral("<CMP>"));
        codes[0].setTags(tags);
        return 0;
    }
    if (c == QLatin1String("42320100410200000")) {
        QStringList tags = codes.at(0).tags();
        tags.removeAll(QStringLiteral("<SUP>"));
        codes[0].setTags(tags);
        return 0;
    }
    // These are the three codes that the "vara" rules further down work with; the short spelling
    // "e" may not keep them.
    if (swEq(text, "e")
        && (c == QLatin1String("20230020820000000") || c == QLatin1String("20310010330000000")
            || c == QLatin1String("20900200060000000")))
        return drop();
    if ((WRuleWords::matches(text, "ISYM_SWE_NOBATTRE", true)
         || WRuleWords::matches(text, "ISYM_SWE_NOBAST", true))
        && c == QLatin1String("40410300160000000"))
        return drop();
    // The concept stays in the list with an empty code. The determiner rule then passes over it,
    // since it tests for a leading "3".
    if (WRuleWords::matches(text, "ISYM_SWE_NODALIGARE", true)
        || WRuleWords::matches(text, "ISYM_SWE_NODALIGAST", true))
        codes[0].setConceptCode(QString());

    if (c.startsWith(QLatin1Char('2'))) {
        WCmlCMap* next = nullptr;
        QList<int> nextPath;
        adjacentSentenceCMap(path, list, &next, nextPath, 1);
        // Null when there is no next word or it has no concept, so the rules below that look ahead
        // do nothing at the end of a sentence.
        const WCmlCC* nextFirst =
            next && !next->concepts().isEmpty() ? &next->concepts().at(0) : nullptr;
        if (nextFirst && nextFirst->conceptCode().startsWith(QLatin1Char('2'))) {
            // In a chain of two verbs the first one, as in "skulle gå", is not shown with a past
            // tense mark.
            QStringList tags = codes.at(0).tags();
            tags.removeAll(QStringLiteral("PAST"));
            codes[0].setTags(tags);
            const QString base = codes.at(0).baseWord();
            const QString code = codes.at(0).conceptCode();
            // Before another verb "skulle" and "ska" act as modals, so just the one code named
            // here is accepted and their other candidates are rejected.
            if (swEq(base, "skulle") && swEq(text, "skulle")
                && code != QLatin1String("23230100000000000"))
                return drop();
            if (swEq(base, "ska") && code != QLatin1String("21310010290100000"))
                return drop();
        }
        // The two rules are opposites: this code is rejected before a word that is not a verb, the
        // next one before a verb. Without a following concept both are kept.
        if (c == QLatin1String("20230022180000000") && nextFirst
            && nextFirst->pos() != QLatin1String("V"))
            return drop();
        if (c == QLatin1String("25230011100000000") && nextFirst
            && nextFirst->pos() == QLatin1String("V"))
            return drop();
    }

    WCmlCMap* previous = nullptr;
    QList<int> previousPath;
    adjacentSentenceCMap(path, list, &previous, previousPath, -1);
    if (previous && previous != word && codes.at(0).conceptCode().startsWith(QLatin1Char('3'))) {
        const QString d = previous->text();
        static const char* singular[] = {"ett", "en", "min", "mitt", "din", "ditt",
                                         "sin", "sitt", "er", "ert"};
        static const char* plural[] = {"mina", "dina", "sina", "era"};
        bool one = WRuleWords::matches(d, "ISYM_SWE_NVAR", true)
            || WRuleWords::matches(d, "ISYM_SWE_NVART", true);
        for (const char* s : singular)
            one = one || swEq(d, s);
        bool several = WRuleWords::matches(d, "ISYM_SWE_NVARA", true);
        for (const char* s : plural)
            several = several || swEq(d, s);
        // A determiner in front settles the number. If both flags were set, the singular would
        // win, since one is tested first below.
        if (one || several) {
            WCmlCC cc = codes.at(0);
            QStringList tags = cc.tags();
            const QString from = QString::fromLatin1(one ? "PL" : "SG");
            const QString to = QString::fromLatin1(one ? "SG" : "PL");
            qsizetype at = tags.indexOf(from);
            // The exact tag is sought before the open one. After "ett", "DEF", "SG/PL" becomes
            // "SG", "DEF"; a noun with neither tag gets no number.
            if (at < 0)
                at = tags.indexOf(QStringLiteral("SG/PL"));
            if (at >= 0) {
                tags.removeAt(at);
                tags.prepend(to);
            }
            cc.setTags(tags);
            // After a singular determiner a plural concept falls back to its singular:
            // "31010710710000000" becomes "30010710710000000".
            if (one && cc.conceptCode().startsWith(QLatin1String("31")))
                cc.setConceptCode(swCodeFromThirty(cc.conceptCode()));
            replaceFirst(cc);
        }
    }
    // Must come after the determiner rule, which may have settled the number already. What is left
    // is the tag that duplicateCMapSwedish splits, and the homograph rules wait until it is gone.
    if (codes.at(0).tags().contains(QLatin1String("SG/PL")))
        return 2;

    QString base = codes.at(0).baseWord().toLower();
    base.remove(QLatin1Char('*'));
    if (base == QLatin1String("vara") && !swEq(text, "e")) {
        const QString l = text.toLower();
        if (l == QLatin1String("varar") || l == QLatin1String("varade")
            || l == QLatin1String("varat")) {
            // "Last" only where the database holds that sense.
            if (!anyConceptCodeKnown({"20310010330000000"}, WCml::Swedish))
                return chooseHomographSwedish(path, list, word, verdict, state);
            codes[0].setConceptCode(QStringLiteral("20310010330000000"));
            return 1;
        }
        // Inflected forms other than the three above may keep just two codes, so "är" with
        // "20310010330000000" is rejected. The infinitive "vara" can have either meaning and is
        // not restricted.
        if (l != QLatin1String("vara")) {
            const QString code = codes.at(0).conceptCode();
            if (code != QLatin1String("20230020820000000")
                && code != QLatin1String("20900200060000000"))
                return drop();
        }
    }
    return chooseHomographSwedish(path, list, word, verdict, state);
}

// Splits an undecided number into two words: word becomes the singular and copy the plural. True
// means that both are to be kept; on false the copy has not been changed.
bool WInternalSymboliser::duplicateCMapSwedish(const QList<int>&, WCmlContentElementList&,
                                               WCmlCMap* word, WCmlCMap* copy, int)
{
    if (!word || !copy || word->concepts().isEmpty() || copy->concepts().isEmpty())
        return false;
    const WCmlCC& first = word->concepts().at(0);
    const QStringList tags = first.tags();
    if (!tags.contains(QLatin1String("SG/PL")))
        return false;
    // Plain number tags are taken out first, so that putting "SG" or "PL" in the place of "SG/PL"
    // does not double them.
    QStringList singular = tags;
    singular.removeAll(QStringLiteral("SG"));
    QStringList plural = tags;
    plural.removeAll(QStringLiteral("PL"));
    const QString code = first.conceptCode();
    if (code.startsWith(QLatin1String("30"))) {
        // The index is valid because the tag was found above. "SG/PL", "DEF" gives "SG", "DEF" for
        // word and "PL", "DEF" for copy.
        singular[singular.indexOf(QStringLiteral("SG/PL"))] = QStringLiteral("SG");
        plural[plural.indexOf(QStringLiteral("SG/PL"))] = QStringLiteral("PL");
        word->concepts()[0].setTags(singular);
        copy->concepts()[0].setTags(plural);
        return true;
    }
    singular.removeAll(QStringLiteral("SG/PL"));
    if (code.startsWith(QLatin1String("31"))) {
        // The copy keeps its code, which stands for the plural, and word moves to the matching
        // "30" code. Both sides therefore need different codes as well as different tags.
        copy->concepts()[0].setTags(singular + QStringList{QStringLiteral("PL")});
        // A copy is needed because first refers to the element removed three lines below.
        WCmlCC cc = first;
        cc.setConceptCode(swCodeFromThirty(code));
        cc.setTags(singular + QStringList{QStringLiteral("bpass"), QStringLiteral("SG")});
        word->concepts().removeAt(0);
        word->concepts().insert(0, cc);
        return true;
    }
    // For other codes the number makes no difference to the symbol, so the open tag is dropped and
    // no second word is wanted.
    word->concepts()[0].setTags(singular);
    return false;
}

bool WInternalSymboliser::shouldRemoveSingularSwedish(const QStringList& tags) const
{
    return hasTagWithout(tags, {"PL"}, {"SG/PL", "SG"});
}

// ------------------------------------------------------------ homographs

namespace {

// A number-tag change on the first concept's tags.
enum class SwNumber { Keep, PlToSg, SgToPl, AllSgToPl };

// A concept code together with the number that the inflected form implies for that meaning.
struct SwCode
{
    const char* code;
    SwNumber change;
};

// One row of the homograph table: a base word and forms (literal, or the
// words of string-table keys when `keyed`), and the codes in the order the
// alternatives receive them. A special row (special != 0) runs its own rule.
struct SwHomograph
{
    // A literal base or form is read with fromLatin1, so it has to be plain ASCII; words with
    // other letters need a keyed row.
    const char* base;
    bool keyedBase;
    QList<const char*> forms;
    bool keyedForms;
    QList<SwCode> codes;
    // Holds 'M', 'P' or 'V' for a row with its own rule in chooseHomographSwedish, and 0 for a row
    // that is driven by its codes.
    char special;
};

const QList<SwHomograph>& swHomographs()
{
    using N = SwNumber;
    // Several rows share a base and differ in their forms, because the inflection separates the
    // meanings: "filar" and "filer" lead to different codes. The order of codes within a row is
    // the order in which they are offered.
    static const QList<SwHomograph> rows{
        {"bete", false, {"betens"}, false, {{"30100600150000000", N::PlToSg}}, 0},
        {"bete", false, {"betar", "betarna", "betarnas"}, false, {{"30100600150000000", N::Keep}}, 0},
        {"bete", false, {"beten"}, false,
         {{"30100600150000000", N::PlToSg}, {"30200300370000000", N::SgToPl}}, 0},
        {"bete", false, {"betet", "betets", "betena", "betenas"}, false,
         {{"30200300370000000", N::Keep}}, 0},
        {"damm", false, {"dammet"}, false, {{"30900400210000000", N::Keep}}, 0},
        {"damm", false, {"dammen", "dammens", "dammar", "dammarna", "dammarnas"}, false,
         {{"30120350310000000", N::Keep}, {"30120350390000000", N::Keep},
          {"30120350390100000", N::Keep}}, 0},
        {"fil", false, {"filar", "filarna", "filarnas"}, false, {{"30570010130000000", N::Keep}}, 0},
        {"fil", false, {"filer", "filerna", "filernas"}, false, {{"30800400470000000", N::Keep}}, 0},
        {"glas", false, {"glasen", "glasens"}, false,
         {{"30410010210000000", N::Keep}, {"30410011110000000", N::Keep}}, 0},
        {"krita", false, {"kritor", "kritorna", "kritornas"}, false,
         {{"30820300020000000", N::Keep}, {"30820300650000000", N::Keep},
          {"30820400340000000", N::Keep}}, 0},
        {"lag", false, {"lagen", "lagens"}, false,
         {{"33010200140000000", N::PlToSg}, {"30010200130000000", N::SgToPl},
          {"30840500020000000", N::PlToSg}}, 0},
        {"lag", false, {"laget", "lagets"}, false,
         {{"33010200140000000", N::Keep}, {"30010200130000000", N::Keep}}, 0},
        {"lag", false, {"lagar", "lagarna", "lagarnas"}, false, {{"30840500020000000", N::Keep}}, 0},
        {"man", false, {"man"}, false, {}, 'M'},
        {"man", false, {"ISYM_SWE_NMAN", "ISYM_SWE_NMANNEN", "ISYM_SWE_NMANNENS"}, true,
         {{"30010710710000000", N::Keep}, {"30010010280000000", N::Keep},
          {"31010710710000000", N::Keep}}, 0},
        {"man", false, {"mannen", "mannens"}, false,
         {{"30010710710000000", N::Keep}, {"30010010280000000", N::Keep}}, 0},
        {"man", false, {"mannar"}, false, {{"31010710710000000", N::Keep}}, 0},
        {"man", false, {"manar", "manarna", "manen", "manens", "manarnas"}, false,
         {{"30100600050000000", N::Keep}, {"30100600030000000", N::Keep}}, 0},
        {"mask", false, {"maskar", "maskarna", "maskarnas"}, false,
         {{"30100350110000000", N::Keep}, {"30100350250000000", N::Keep}}, 0},
        {"mask", false, {"masker", "maskerna", "maskernas"}, false,
         {{"30040300670000000", N::Keep}}, 0},
        {"plan", false, {"plan"}, false, {}, 'P'},
        {"plan", false, {"planer", "planerna", "planernas"}, false,
         {{"30840100360000000", N::Keep}, {"30840100640000000", N::Keep}}, 0},
        {"plan", false, {"planen", "planens"}, false,
         {{"30700010020000000", N::SgToPl}, {"30870152050000000", N::SgToPl},
          {"30840100360000000", N::PlToSg}, {"30840100640000000", N::PlToSg}}, 0},
        {"plan", false, {"planet", "planets"}, false,
         {{"30700010020000000", N::Keep}, {"30870152050000000", N::Keep}}, 0},
        {"pris", false, {"prisen", "prisens"}, false, {{"30680200350039000", N::AllSgToPl}}, 0},
        {"pris", false, {"priser", "priserna", "prisernas"}, false,
         {{"30840600020000000", N::Keep}, {"30840600010000000", N::Keep},
          {"30840600090000000", N::Keep}, {"30840600070000000", N::Keep}}, 0},
        {"regel", false, {"reglar", "reglarna", "reglarnas"}, false,
         {{"30550100570000000", N::Keep}}, 0},
        {"regel", false, {"regler", "reglerna", "reglernas"}, false,
         {{"30840100450000000", N::Keep}}, 0},
        {"ISYM_SWE_NTANG", true, {"ISYM_SWE_NTANGER", "ISYM_SWE_NTANGERNA", "ISYM_SWE_NTANGERNAS"},
         true, {{"30570300130000000", N::Keep}}, 0},
        {"slask", false, {"slasken", "slaskens", "slaskar", "slaskarna", "slaskarnas"}, false,
         {{"30550140060000000", N::Keep}}, 0},
        {"slask", false, {"slasket", "slaskets"}, false, {{"30120500140000000", N::Keep}}, 0},
        {"val", false, {"val"}, false, {}, 'V'},
        {"val", false, {"valet", "valets"}, false,
         {{"30800010390000000", N::Keep}, {"30840500100000000", N::Keep},
          {"30840500090000000", N::Keep}}, 0},
        {"val", false, {"valen", "valens"}, false,
         {{"30100250050000000", N::PlToSg}, {"30800010390000000", N::SgToPl},
          {"30840500100000000", N::SgToPl}, {"30840500090000000", N::SgToPl}}, 0},
        {"val", false, {"valar", "valarna", "valarnas"}, false, {{"30100250050000000", N::Keep}}, 0},
        {"ISYM_SWE_NVAG", true, {"ISYM_SWE_NVAGAR", "ISYM_SWE_NVAGARNA", "ISYM_SWE_NVAGARNAS"}, true,
         {{"30320300050000000", N::Keep}, {"30320300080100000", N::Keep},
          {"30320300080000000", N::Keep}}, 0},
        {"ISYM_SWE_NVAG", true, {"ISYM_SWE_NVAGOR", "ISYM_SWE_NVAGORNA", "ISYM_SWE_NVAGORNAS"}, true,
         {{"30120400220000000", N::Keep}, {"30120400040000000", N::Keep}}, 0},
    };
    return rows;
}

bool swRowMatches(const SwHomograph& row, const QString& base, const QString& form)
{
    // A keyed word that the string table lacks matches nothing.
    const QString b = row.keyedBase ? WRuleWords::word(row.base) : QString::fromLatin1(row.base);
    // The base is compared exactly, so it must arrive in lower case and without stars, as the
    // caller prepares it.
    if (b.isEmpty() || b != base)
        return false;
    for (const char* f : row.forms) {
        const QString text = row.keyedForms ? WRuleWords::word(f) : QString::fromLatin1(f);
        if (!text.isEmpty() && text == form)
            return true;
    }
    return false;
}

// The new tag is appended even if the old one was absent, so a word without a number gets one.
// "SG/PL" is a different tag and is not touched.
void swChangeNumber(QStringList& tags, SwNumber change)
{
    switch (change) {
    case SwNumber::Keep:
        break;
    case SwNumber::PlToSg:
        tags.removeOne(QStringLiteral("PL"));
        tags << QStringLiteral("SG");
        break;
    case SwNumber::SgToPl:
        tags.removeOne(QStringLiteral("SG"));
        tags << QStringLiteral("PL");
        break;
    case SwNumber::AllSgToPl:
        // Unlike the case above, this removes repeated "SG" tags too, so none can remain beside
        // the new "PL".
        tags.removeAll(QStringLiteral("SG"));
        tags << QStringLiteral("PL");
        break;
    }
}

} // namespace

// Offers the row's meanings one per call, counted by *state, and returns 1 for each. Once they are
// used up the word is rejected, which tells the caller to stop. A result of 0 means that no row
// had a say.
int WInternalSymboliser::chooseHomographSwedish(const QList<int>& path,
                                                WCmlContentElementList& list, WCmlCMap* word,
                                                WCmlCMap** verdict, int* state)
{
    if (!word || word->concepts().isEmpty())
        return 0;
    WCmlChildObjectList<WCmlCC>& codes = word->concepts();
    QString base = codes.at(0).baseWord().toLower();
    base.remove(QLatin1Char('*'));
    const QString form = removePunctuation(word->text());
    auto drop = [verdict]() {
        if (verdict)
            *verdict = nullptr;
        return 1;
    };
    auto replaceFirst = [&codes](const WCmlCC& cc) {
        codes.removeAt(0);
        codes.insert(0, cc);
    };
    // Without a state the first alternative is chosen on each call.
    const int n = state ? *state : 0;
    for (const SwHomograph& row : swHomographs()) {
        if (!swRowMatches(row, base, form))
            continue;
        // The form "man" is singular, so the plural tag goes and the plural concept is rejected.
        // Other concepts go on to the remaining rows.
        if (row.special == 'M') {
            WCmlCC cc = codes.at(0);
            QStringList tags = cc.tags();
            tags.removeAll(QStringLiteral("PL"));
            cc.setTags(tags);
            replaceFirst(cc);
            if (cc.conceptCode() == QLatin1String("31010710710000000"))
                return drop();
            continue;
        }
        if (row.special == 'P') {
            // For these two meanings the form "plan" is singular; other concepts keep their tags.
            const QString code = codes.at(0).conceptCode();
            if (code == QLatin1String("30840100640000000")
                || code == QLatin1String("30840100360000000")) {
                WCmlCC cc = codes.at(0);
                QStringList tags = cc.tags();
                swChangeNumber(tags, SwNumber::PlToSg);
                cc.setTags(tags);
                replaceFirst(cc);
            }
            continue;
        }
        if (row.special == 'V') {
            // The form "val" is the same for two nouns of different gender, so the article before
            // it has to decide.
            WCmlCMap* previous = nullptr;
            QList<int> previousPath;
            adjacentSentenceCMap(path, list, &previous, previousPath, -1);
            QString article;
            if (previous && previous != word) {
                if (swEq(previous->text(), "en"))
                    article = QStringLiteral("en");
                else if (swEq(previous->text(), "ett"))
                    article = QStringLiteral("ett");
            }
            const QString code = codes.at(0).conceptCode();
            // Without an article just the plural of this one code is ruled out, as its plural is
            // written "valar".
            if (article.isEmpty()) {
                if (code == QLatin1String("30100250050000000")
                    && codes.at(0).tags().contains(QLatin1String("PL")))
                    return drop();
            } else if (article == QLatin1String("ett")) {
                // After "ett" the code that takes "en" is rejected; after "en" the three codes
                // that take "ett" are rejected in the branch below.
                if (code == QLatin1String("30100250050000000"))
                    return drop();
            } else if (code == QLatin1String("30800010390000000")
                       || code == QLatin1String("30840500100000000")
                       || code == QLatin1String("30840500090000000")) {
                return drop();
            }
            continue;
        }
        // The alternatives are the row's senses the database holds; a row
        // none of whose senses our database splits leaves the word alone
        // (otherwise the word would lose its symbol).
        const WCml::Language language =
            codes.at(0).language() == WCml::UNKNOWN ? WCml::Swedish : codes.at(0).language();
        // The counter runs over this filtered list and not over the row. If the database lacks the
        // second of three codes, states 0 and 1 give the first and the third, and state 2 is past
        // the end.
        QList<SwCode> senses;
        for (const SwCode& c : row.codes)
            if (conceptCodeKnown(QString::fromLatin1(c.code), language))
                senses.append(c);
        if (senses.isEmpty())
            continue;
        // For "lagen", with all three senses known, state 0 sets "33010200140000000" as singular,
        // state 1 "30010200130000000" as plural and state 2 "30840500020000000" as singular. State
        // 3 falls through to the rejection.
        if (n < senses.size()) {
            WCmlCC cc = codes.at(0);
            cc.setConceptCode(QString::fromLatin1(senses.at(n).code));
            QStringList tags = cc.tags();
            swChangeNumber(tags, senses.at(n).change);
            cc.setTags(tags);
            replaceFirst(cc);
            if (state)
                *state = n + 1;
            return 1;
        }
        // The alternatives are exhausted. A concept whose code has been emptied is not rejected
        // here but goes on to the remaining rows.
        if (!codes.at(0).conceptCode().isEmpty())
            return drop();
    }
    return 0;
}
