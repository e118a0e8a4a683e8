/*
 * Works in two stages on Norwegian text. First the sentence pass edits tokenized words in place:
 * it settles which reading stands, merges readings and clitics, splits compounds at '#' and
 * corrects root form, part of speech and tags. Later the CML rules work on concept codes: they
 * order candidates, drop or alter a word whose code does not suit its inflected form, and turn the
 * remaining tags into qualifier pictures. The stages are linked by the tag strings, so a tag
 * pruned in the first cannot be seen in the second. Rules often blank a root form instead of
 * removing a sense, which keeps sense indexes valid while loops run.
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

// Norwegian members of the rule families (Bokmål and Nynorsk alike):
// readings merged or corrected from the inflected form, compounds split at
// the kit's marks, clitics merged into their host, question words and
// modal verbs first, qualifiers from number, definiteness, comparison and
// tense, homographs told apart by their endings, and the double reading of
// a form that is singular and plural at once. Tags are the kit's Norwegian
// spellings ("SG", "PL", "SG/PL", "DEF", "PRET", "COMP", "SUP", "PCP1",
// "PCP2").

namespace {

// The comparison is exact and case-sensitive, so callers lower the text first. QLatin1String reads
// one byte as one character, so list entries must be plain ASCII; a letter stored as two UTF-8
// bytes would not match, and words with such letters belong in the rule word table read by noKey.
bool noIn(const QString& text, std::initializer_list<const char*> list)
{
    for (const char* s : list)
        if (text == QLatin1String(s))
            return true;
    return false;
}

// True when the text equals the word of one of the keys (a missing key
// matches nothing).
bool noKey(const QString& text, std::initializer_list<const char*> keys, bool ignoreCase = false)
{
    for (const char* k : keys)
        if (WRuleWords::matches(text, k, ignoreCase))
            return true;
    return false;
}

// Takes out repeated entries too. Merging readings concatenates their tag lists, so the same tag
// can stand twice, and one left behind would still satisfy the contains() tests further on.
void noRemoveAll(QStringList& tags, const char* tag)
{
    tags.removeAll(QString::fromLatin1(tag));
}

} // namespace

// ------------------------------------------------------------ sentence pass

void WInternalSymboliser::dealSentenceIteratorNorwegian(SentenceIterator sentence,
                                                        const QString& text,
                                                        WCml::Language language)
{
    // "et arbeid", "i hjemmet": after an article, a possessive, a singular
    // quantifier or a preposition a noun-or-verb word is the noun (both norms).
    static const QSet<QString> noOpeners{
        QStringLiteral("en"), QStringLiteral("ei"), QStringLiteral("et"), QStringLiteral("eit"),
        QStringLiteral("hver"), QStringLiteral("hvert"), QStringLiteral("kvar"), QStringLiteral("kvart"),
        QStringLiteral("min"), QStringLiteral("mi"), QStringLiteral("mitt"), QStringLiteral("mine"),
        QStringLiteral("din"), QStringLiteral("di"), QStringLiteral("ditt"), QStringLiteral("dine"),
        QStringLiteral("hans"), QStringLiteral("hennes"), QStringLiteral("hennar"), QStringLiteral("dens"),
        QStringLiteral("dets"), QStringLiteral("vår"), QStringLiteral("vårt"), QStringLiteral("våre"),
        QStringLiteral("deres"), QStringLiteral("dykkar"), QStringLiteral("deira"), QStringLiteral("sin"),
        QStringLiteral("si"), QStringLiteral("sitt"), QStringLiteral("sine")};
    // Function words the tagger took for a rare content word ("jeg" the noun,
    // "men" the imperative of "mene", "sitt" of "sitta").
    WReadingChoice::apply(sentence->words,
                          WReadingChoice::scandinavian(QStringLiteral("ADJ"), QStringLiteral("IMP"), noOpeners),
                          WReadingChoice::scandinavianContent);
    // The passes after this one judge a word by its first sense, so whatever reading stands in
    // front when these two calls are done decides which of the later rules can apply.
    WReadingChoice::apply(sentence->words, &WReadingChoice::strandedPreposition,
                          [](const WTokenizedSense& s) { return s.partOfSpeech == QLatin1String("PREP"); });
    // A preposition that is also a conjunction, an adverb or a pronoun
    // ("som", "siden", "her") opens a clause as often as a noun phrase.
    static const QStringList notOpening{QStringLiteral("CS"), QStringLiteral("ADV"), QStringLiteral("PRON"),
                                        QStringLiteral("DET"), QStringLiteral("PROP")};
    // The first predicate picks the words that open a noun phrase, the other two name the wanted
    // and the unwanted reading. A preposition opens only if the word has no reading listed in
    // notOpening; a determiner or pronoun opens only if its lower-cased text is in noOpeners. So
    // "et" read as DET opens, while "jeg" read as PRON does not.
    WNounAfterDeterminer::apply(
        sentence->words,
        [](const WTokenizedWord& w) {
            const WTokenizedSense* s = w.firstSense();
            return s && ((s->partOfSpeech == QLatin1String("PREP")
                               && !WNounAfterDeterminer::hasReadingOf(w, notOpening))
                         || ((s->partOfSpeech == QLatin1String("DET") || s->partOfSpeech == QLatin1String("PRON"))
                             && noOpeners.contains(w.text.toLower())));
        },
        [](const WTokenizedSense& s) { return s.partOfSpeech == QLatin1String("N"); },
        [](const WTokenizedSense& s) { return s.partOfSpeech == QLatin1String("V"); });
    // As in Danish: a word the tagger read as a function word is not shown
    // as a noun, verb or adjective of the same spelling. The tagger reads
    // nouns as adverbs too often ("drikker vann"): after an adverb only the
    // noun and verb readings of another lemma go ("fortsatt" of "fortsette",
    // "heller" of "helle"), and the adjective stays.
    // ("hele" read as a determiner keeps its adjective: determiners stay out.)
    static const QStringList noFunction{QStringLiteral("CC"), QStringLiteral("CS"), QStringLiteral("PRON"),
                                        QStringLiteral("PREP"), QStringLiteral("NUM")};
    // Shared by two steps that differ on adjectives: the call below adds ADJ to it, while the
    // adverb loop uses it bare so that an adjective reading survives beside an adverb.
    auto nounOrVerb = [](const WTokenizedSense& s) {
        return s.partOfSpeech == QLatin1String("N") || s.partOfSpeech == QLatin1String("V");
    };
    // ADV is missing from noFunction on purpose of the loop below, which treats adverbs more
    // mildly by comparing the lemma with the text before it drops a reading.
    WReadingChoice::keepFunctionReading(sentence->words, noFunction, [nounOrVerb](const WTokenizedSense& s) {
        return nounOrVerb(s) || s.partOfSpeech == QLatin1String("ADJ");
    });
    for (WTokenizedWord& word : sentence->words) {
        if (word.morphemes.isEmpty())
            continue;
        QList<WTokenizedSense>& senses = word.morphemes.first().senses;
        // With a single reading there is nothing to choose between, and the loop below must leave
        // the leading adverb reading in place.
        if (senses.size() < 2 || senses.first().partOfSpeech != QLatin1String("ADV"))
            continue;
        const QString text = word.morphemes.first().text;
        // Runs from the back so that removeAt does not shift the indexes still to be visited, and
        // stops at 1 to spare the adverb. For "heller" a verb reading with root "helle" differs
        // from the text and goes; for "vann" a noun reading with root "vann" equals it and stays.
        for (qsizetype i = senses.size() - 1; i >= 1; --i)
            if (nounOrVerb(senses.at(i)) && senses.at(i).rootForm.compare(text, Qt::CaseInsensitive) != 0)
                senses.removeAt(i);
    }
    // Steps 1 to 5 look at the word as a whole although they run again for each morpheme index;
    // only step 6 works on morpheme mi. They must therefore tolerate a second run on a word they
    // have already changed. Setting leave ends the work on a word whose form is settled.
    for (WTokenizedWord& word : sentence->words) {
        bool leave = false;
        for (int mi = 0; mi < word.morphemes.size() && !leave; ++mi) {
            // 1. Sense merge on the advance fix's say-so.
            {
                WTokenizedMorpheme& m = word.morphemes[mi];
                for (int s = 0; s < m.senses.size(); ++s) {
                    // The call may edit the sense even when it returns false; the result only says
                    // whether the other readings are to be folded into the first one.
                    const bool merge =
                        (this->*(&WInternalSymboliser::fixTokenizedSenseNorwegianAdvance))(
                            word.morphemes[mi].senses[s], word.morphemes[mi].text, text,
                            QString(), false);
                    if (!merge)
                        continue;
                    if (word.morphemes.first().senses.isEmpty())
                        break;
                    // The survivor is the first sense of the first morpheme. It collects the tags
                    // of the other senses in the word, whose root forms are blanked. With tags
                    // [SG] on the first and [DEF] on the second, the first ends with [SG, DEF] and
                    // the second has no root. One merge takes in everything, so the loop over
                    // senses stops after it.
                    QStringList all = word.morphemes.first().senses.first().morphoTags;
                    for (int k = 0; k < word.morphemes.size(); ++k) {
                        QList<WTokenizedSense>& senses = word.morphemes[k].senses;
                        // In morpheme 0 the count starts at 1 because the tags of sense 0 already
                        // began the list and its root form has to survive.
                        for (int j = (k == 0 ? 1 : 0); j < senses.size(); ++j) {
                            senses[j].rootForm.clear();
                            all += senses.at(j).morphoTags;
                        }
                    }
                    word.morphemes[0].senses[0].morphoTags = all;
                    break;
                }
            }
            if (word.morphemes.first().senses.isEmpty())
                break; // nothing to read: the word is left as the kit gave it
            // 2. Word test.
            const int k = int(word.morphemes.size());
            // Taken as copies after step 1, since that step may turn '_' into '#' in the root and
            // so decide whether the word is a compound. Step 5 reads these copies while it changes
            // the word itself.
            const WTokenizedMorpheme c = word.morphemes.first();
            const WTokenizedSense f = c.senses.first();
            const bool compound = f.rootForm.contains(QLatin1Char('#'));
            // A compound is kept out of the clitic handling even when it has several morphemes;
            // step 4 can also switch this off once it has reduced the word to one reading.
            bool multi = !compound && k > 1;
            // 3. Additions to a single word.
            if (k == 1) {
                QList<WTokenizedSense>& senses = word.morphemes[0].senses;
                // A copy, not a reference: appending to senses below may move the list's storage,
                // and the new readings are built from this one.
                const WTokenizedSense s0 = senses.first();
                // The new readings go behind the preposition and share its root "per". Step 6 then
                // prunes their tags to the active set: the name is left with none and the noun
                // with SG alone, so the part of speech is what tells them apart.
                if (s0.partOfSpeech == QLatin1String("PREP") && s0.rootForm == QLatin1String("per")
                    && senses.size() == 1) {
                    WTokenizedSense name = s0;
                    name.partOfSpeech = QStringLiteral("PROP");
                    name.morphoTags = QStringList{QStringLiteral("<sted>"), QStringLiteral("<prop>"),
                                                  QStringLiteral("N"), QStringLiteral("NOM")};
                    WTokenizedSense noun = s0;
                    noun.partOfSpeech = QStringLiteral("N");
                    noun.morphoTags = QStringList{QStringLiteral("MASC"), QStringLiteral("SG"),
                                                  QStringLiteral("INDEF"), QStringLiteral("NOM")};
                    senses << name << noun;
                }
                if (s0.partOfSpeech == QLatin1String("PREP") && s0.rootForm == QLatin1String("i")) {
                    // A word that already has a second reading gets no numeral. The <roman> tag is
                    // not in the active set and is pruned in step 6, so NUM is the lasting mark of
                    // this reading.
                    if (senses.size() == 1) {
                        WTokenizedSense roman = s0;
                        roman.partOfSpeech = QStringLiteral("NUM");
                        roman.morphoTags = QStringList{QStringLiteral("<roman>")};
                        senses << roman;
                    }
                } else if (s0.partOfSpeech == QLatin1String("V")
                           && WRuleWords::matches(s0.rootForm, "ISYM_NOR_TORKE")
                           && senses.size() == 1) {
                    WTokenizedSense masc = s0;
                    masc.partOfSpeech = QStringLiteral("N");
                    masc.morphoTags = QStringList{QStringLiteral("MASC"), QStringLiteral("SG"),
                                                  QStringLiteral("INDEF"), QStringLiteral("NOM")};
                    WTokenizedSense fem = masc;
                    // Relies on the gender being the first entry of the tag list built just above;
                    // the rest of the feminine reading is the same as the masculine.
                    fem.morphoTags[0] = QStringLiteral("FEM");
                    senses << masc << fem;
                }
            }
            // 4. Several morphemes: leading punctuation, a short second
            // reading, clitics.
            if (multi) {
                // Index of the morpheme that can take a clitic: 0 as a rule, 1 when the word
                // starts with punctuation.
                int head = 0;
                const QString p0 = word.morphemes.first().senses.first().partOfSpeech;
                if (p0 == QLatin1String("SENT") || p0 == QLatin1String("PUNCT")) {
                    // Punctuation plus one morpheme leaves no room for a host and a clitic.
                    // Leaving here also skips step 6, so such a word keeps its senses as they
                    // stand.
                    if (k < 3) {
                        leave = true;
                        break;
                    }
                    head = 1;
                    // The first morpheme takes over the text of the host behind the punctuation,
                    // so code that reads the first morpheme finds the word and not the mark.
                    word.morphemes[0].text = word.morphemes.at(1).text;
                }
                QList<WTokenizedSense>& m0 = word.morphemes[0].senses;
                if (m0.size() > 1) {
                    QString r = m0.at(1).rootForm;
                    r.remove(QLatin1Char('\\'));
                    // Fires when the second reading's root, without backslashes, is at least two
                    // characters shorter than the first. With a first root of seven characters a
                    // second of five fires and one of six does not. An empty second root, as step
                    // 1 leaves it, counts as short as soon as the first has two characters.
                    if (r.size() < m0.first().rootForm.size() - 1) {
                        for (int j = 1; j < m0.size(); ++j)
                            m0[j].rootForm.clear();
                        // The other morphemes are blanked as well, so the first reading stands for
                        // the whole word; multi then goes off because there is no clitic left to
                        // join.
                        for (int km = 1; km < word.morphemes.size(); ++km)
                            for (WTokenizedSense& s : word.morphemes[km].senses)
                                s.rootForm.clear();
                        multi = false;
                    }
                }
                if (multi && head + 1 < word.morphemes.size()
                    && !word.morphemes.at(head + 1).senses.isEmpty()) {
                    const QString s0root = word.morphemes.first().senses.first().rootForm;
                    const WTokenizedSense n0 = word.morphemes.at(head + 1).senses.first();
                    // The next morpheme is joined only if its root is not already part of the
                    // first root. An empty string is contained in any string, so once the leading
                    // clitic reading has been joined and blanked, the next run through this step
                    // does not join it again.
                    if (!s0root.contains(n0.rootForm) && n0.partOfSpeech != QLatin1String("SENT")
                        && n0.partOfSpeech != QLatin1String("PUNCT")) {
                        int merged = 0;
                        QList<WTokenizedSense>& ns = word.morphemes[head + 1].senses;
                        // Readings are paired by index: clitic reading i goes with host reading i.
                        // The loop ends when the host has fewer readings than the clitic.
                        for (int i = 0; i < ns.size(); ++i) {
                            if (ns.at(i).partOfSpeech != QLatin1String("CLIT"))
                                continue;
                            WTokenizedMorpheme& h = word.morphemes[head];
                            if (h.senses.size() < i + 1)
                                break;
                            WTokenizedSense& hi = h.senses[i];
                            // A host reading of another kind is passed over, and the clitic
                            // reading at that index keeps its root.
                            if (!noIn(hi.partOfSpeech, {"V", "N", "ADJ", "ADV", "CS", "PREP"}))
                                continue;
                            const QString a = hi.rootForm.toLower();
                            QString b = ns.at(i).rootForm.toLower();
                            // Drops a letter doubled at the seam unless the host's text really has
                            // it twice. Root "hus" and clitic "set" in the text "huset" meet at
                            // "s"; the text has no "ss", so the clitic becomes "et" and the joined
                            // root "huset". With "ss" in the text both letters would stay.
                            if (a.right(1) == b.left(1) && !h.text.contains(a.right(1) + b.left(1)))
                                b.remove(0, 1);
                            QString joined = a + b;
                            // The marks have to go before the joined form is stored as a root,
                            // since both halves may still carry them.
                            modifyTestForStarsNorwegian(joined, WTokenizedWord());
                            hi.rootForm = joined;
                            QStringList l = hi.morphoTags;
                            const QStringList& nt = ns.at(i).morphoTags;
                            // A host tagged SG/PL already covers both numbers; a further PL or SG
                            // would settle a question that duplicateCMapNorwegian is meant to
                            // resolve later.
                            if (!l.contains(QLatin1String("SG/PL"))) {
                                if (nt.contains(QLatin1String("PL")))
                                    l << QStringLiteral("PL");
                                if (nt.contains(QLatin1String("SG")))
                                    l << QStringLiteral("SG");
                            }
                            // Past tense and both spellings of the past participle are stored as
                            // PRET on the host. If several match, PRET is added more than once,
                            // which does no harm to the contains() tests and is undone as a whole
                            // by noRemoveAll.
                            for (const char* t : {"PRET", "<pcp2>", "PCP2"})
                                if (nt.contains(QLatin1String(t)))
                                    l << QStringLiteral("PRET");
                            if (nt.contains(QLatin1String("DEF")))
                                l << QStringLiteral("DEF");
                            hi.morphoTags = l;
                            // The clitic now lives in the host's root; left in place, its own root
                            // would bring the same ending in a second time.
                            ns[i].rootForm.clear();
                            ++merged;
                        }
                        QList<WTokenizedSense>& first = word.morphemes[0].senses;
                        // Example: with one clitic reading joined at index 0 and three readings on
                        // the first morpheme, those at 1 and 2 lose their root and the completed
                        // one remains.
                        for (int j = merged; j < first.size(); ++j)
                            first[j].rootForm.clear();
                    }
                }
            }
            // 5. Compounds.
            if (compound) {
                QList<WTokenizedSense>& m0 = word.morphemes[0].senses;
                // A reading without '#' sees the word as simple and competes with the compound
                // analysis, so both its root and its tags go. The leading reading needs no test,
                // because compound was derived from it.
                for (int j = 1; j < c.senses.size() && j < m0.size(); ++j) {
                    if (!c.senses.at(j).rootForm.contains(QLatin1Char('#'))) {
                        m0[j].rootForm.clear();
                        m0[j].morphoTags.clear();
                    }
                }
                // A compound with concepts of its own is worth more than its pieces, so the joined
                // form is looked up before any split is tried. The stored reading keeps its
                // original root with the '#' marks; the cleaned copy serves the lookup alone.
                QString whole = f.rootForm;
                modifyTestForStarsNorwegian(whole, WTokenizedWord());
                if (whole.isEmpty() || !conceptsFromWord(whole.toLower(), language).isEmpty()) {
                    WTokenizedSense kept = f;
                    // Leaving the loop here skips step 6, where tags are normally pruned, so it
                    // has to be done by hand.
                    clearUnusedTagsNorwegian(kept.morphoTags);
                    word.morphemes[0].senses = QList<WTokenizedSense>{kept};
                    leave = true;
                    break;
                }
                // On success the pieces have been appended as new morphemes, and leaving keeps the
                // loop from running over them. On failure the word is unchanged and goes on to
                // step 6 with '#' still in its root.
                if (splitCompoundNorwegian(word, language)) {
                    leave = true;
                    break;
                }
            }
            // 6. Sense fix.
            WTokenizedMorpheme& m = word.morphemes[mi];
            // Covers the readings added in step 3 too. The return value is not used; the changes
            // are made in the sense itself.
            for (int s = 0; s < m.senses.size(); ++s)
                (this->*(&WInternalSymboliser::fixTokenizedSenseNorwegian))(
                    word.morphemes[mi].senses[s], word.morphemes[mi].text, text, QString(), false);
        }
    }
}

// All or nothing: each piece must lead to concepts, directly or through one variant spelling,
// before anything is written. A false result therefore means the word is untouched. The inflection
// of the whole goes to the last piece.
bool WInternalSymboliser::splitCompoundNorwegian(WTokenizedWord& word, WCml::Language language)
{
    if (word.morphemes.isEmpty() || word.morphemes.first().senses.isEmpty())
        return false;
    // Copies, because the loop at the end replaces the senses of morpheme 0 on its first round and
    // still needs the original sense and text on the later ones.
    const WTokenizedMorpheme c = word.morphemes.first();
    const WTokenizedSense f = c.senses.first();
    // Takes the text by value so that cleaning and lowering it do not change the caller's string.
    // A piece that consists of nothing but marks becomes empty and counts as unknown.
    auto hasConcepts = [this, language](QString t) {
        modifyTestForStarsNorwegian(t, WTokenizedWord());
        t = t.toLower();
        return !t.isEmpty() && !conceptsFromWord(t, language).isEmpty();
    };
    QStringList parts = f.rootForm.split(QLatin1Char('#'));
    bool failed = false;
    for (QString& part : parts) {
        QString q = part;
        modifyTestForStarsNorwegian(q, WTokenizedWord());
        if (hasConcepts(q))
            continue;
        // Undoes or supplies a linking letter. A piece ending in "e" or "s" loses it, so "arbeids"
        // is tried as "arbeid"; other endings gain an "e", so "skol" is tried as "skole". After
        // "o" or "a" there is no variant to try, the two strings stay equal and the split fails.
        QString variant = q;
        if (q.endsWith(QLatin1Char('e')) || q.endsWith(QLatin1Char('s')))
            variant.chop(1);
        else if (!q.endsWith(QLatin1Char('o')) && !q.endsWith(QLatin1Char('a')))
            variant += QLatin1Char('e');
        if (variant == q) {
            failed = true;
            continue;
        }
        if (!hasConcepts(variant)) {
            failed = true;
            break;
        }
        // Reached only when the variant was needed and found; a piece known in its own spelling
        // keeps that spelling.
        part = variant;
    }
    if (failed)
        return false;
    bool definite = false;
    for (int j = 0; j < parts.size(); ++j) {
        // Each piece starts from the full sense, so what is removed for one piece is there again
        // for the next. With tags [SG, DEF] and two pieces the first gets [SG, cw] and the second
        // [SG, DEF, cw]; a PL likewise stays on the last piece only. Otherwise each piece would
        // show its own plural or definite mark.
        WTokenizedSense ns = f;
        ns.rootForm = parts.at(j);
        if (ns.morphoTags.contains(QLatin1String("DEF"))) {
            definite = true;
            noRemoveAll(ns.morphoTags, "DEF");
        }
        const bool last = j == parts.size() - 1;
        if (ns.morphoTags.contains(QLatin1String("PL")) && !last)
            noRemoveAll(ns.morphoTags, "PL");
        if (last && definite)
            ns.morphoTags << QStringLiteral("DEF");
        ns.morphoTags << QStringLiteral("cw");
        // The first piece replaces the readings of morpheme 0; the others go to the end of the
        // word in order, each with the text of the whole compound.
        if (j == 0) {
            word.morphemes[0].senses = QList<WTokenizedSense>{ns};
        } else {
            WTokenizedMorpheme m;
            m.text = c.text;
            m.senses << ns;
            word.morphemes << m;
        }
    }
    return true;
}

// Rules that must run before the readings are merged. The first rule that matches returns, so
// order counts. True asks the caller to fold the other readings into the first; false keeps them
// apart, even where this sense was changed. After a merge the tags set here are not final, since
// the tags of the other readings are appended.
bool WInternalSymboliser::fixTokenizedSenseNorwegianAdvance(WTokenizedSense& sense,
                                                            QString morphemeText, QString,
                                                            QString, bool) const
{
    const QString t = morphemeText.toLower();
    const QString r = sense.rootForm.toLower();
    QString& root = sense.rootForm;
    QString& pos = sense.partOfSpeech;
    QStringList& tags = sense.morphoTags;
    // A null argument leaves that field as it is, which the table rows below rely on.
    auto set = [&](const char* newRoot, const char* newPos) {
        if (newRoot)
            root = QString::fromLatin1(newRoot);
        if (newPos)
            pos = QString::fromLatin1(newPos);
    };
    // Replaces the whole tag list, unlike the rules that append to tags and so keep what the kit
    // supplied.
    auto tagsAre = [&tags](std::initializer_list<const char*> list) {
        tags.clear();
        for (const char* s : list)
            tags << QString::fromLatin1(s);
    };

    // Comes first because the caller's compound step recognises a compound by '#'. "ball_liga"
    // becomes "ball#liga", in lower case since r is the lowered root. A root with '_' reaches none
    // of the rules below.
    if (r.contains(QLatin1Char('_'))) {
        root = QString(r).replace(QLatin1Char('_'), QLatin1Char('#'));
        return true;
    }
    // Only the verb reading is blanked; returning false leaves the other readings of the cake
    // words standing.
    if ((t == QLatin1String("bursdagskakes") || t == QLatin1String("bursdagskakas"))
        && pos == QLatin1String("V")) {
        root.clear();
        return false;
    }
    // Drops the piece before the first '#'. If the compound is split later, it gives two pieces
    // instead of three.
    if (r == QLatin1String("fot#ball\\#liga")) {
        root = QStringLiteral("ball\\#liga");
        return true;
    }
    if (r == QLatin1String("blomster\\#felle")) {
        set("blomster\\#felt", "N");
        tags.clear();
        return false;
    }
    const QString forlop = WRuleWords::word("ISYM_NOR_FORLOP");
    // Matches any word that starts with the key word, provided that word has six letters. The
    // empty test keeps an empty table entry from matching an empty morpheme text.
    if (!forlop.isEmpty() && t.left(6) == forlop) {
        pos = QStringLiteral("N");
        root = forlop;
        // The bare form and its s-form do not show their number. SG/PL records that, and
        // duplicateCMapNorwegian later makes one singular and one plural word of it.
        if (t == forlop || t == forlop + QLatin1Char('s'))
            tags << QStringLiteral("SG/PL");
        return true;
    }
    if (t == QLatin1String("nederst") || t == QLatin1String("nederste")) {
        set("nederst", "ADJ");
        tagsAre({"SUP"});
        return true;
    }
    if (noKey(t, {"ISYM_NOR_STEINROYS", "ISYM_NOR_STEINROYSA", "ISYM_NOR_STEINROYSAS",
                  "ISYM_NOR_STEINROYSEN", "ISYM_NOR_STEINROYSENS"})) {
        // These forms count as plural. A reading that already has PL is left as it is; otherwise
        // SG gives way to PL.
        if (!tags.contains(QLatin1String("PL"))) {
            noRemoveAll(tags, "SG");
            tags << QStringLiteral("PL");
        }
        return true;
    }
    // One row per inflected form. A null root or part of speech means no change; add1 and add2 are
    // appended to the tags, and null there means nothing to add.
    struct Fixed
    {
        const char* text;
        const char* root;
        const char* pos;
        const char* add1;
        const char* add2;
    };
    // Rows match the whole lower-cased text. "alenefedres" gets root "alenefar", part of speech N
    // and an extra PL, while "beundrerens" gets a root and N but no new tag.
    static const Fixed fixed[] = {
        {"beundrerens", "beundrer", "N", nullptr, nullptr},
        {"alenefarens", "alenefar", "N", nullptr, nullptr},
        {"alenefedres", "alenefar", "N", "PL", nullptr},
        {"alenefedrenes", "alenefar", "N", "PL", nullptr},
        {"arbeiderens", "arbeider", "N", nullptr, nullptr},
    };
    for (const Fixed& x : fixed) {
        if (t == QLatin1String(x.text)) {
            set(x.root, x.pos);
            if (x.add1)
                tags << QString::fromLatin1(x.add1);
            return true;
        }
    }
    if (t == QLatin1String("formas")) {
        set("form", "N");
        // GEN beside DEF matters: qualifySymbolNorwegian draws no definite mark on a genitive.
        tagsAre({"SG", "DEF", "GEN"});
        return true;
    }
    if (t == QLatin1String("formerer")) {
        // Blank root and true together: when this fires on the first reading, the merge blanks the
        // others as well, so the word is left without a root.
        root.clear();
        return true;
    }
    // Here null also stands for a root or part of speech that needs no change. The "formannskap"
    // row changes nothing in the sense; its whole effect is the true result, which merges the
    // readings.
    static const Fixed fixed2[] = {
        {"forfatterens", "forfatter", nullptr, nullptr, nullptr},
        {"forfar", "forfar", "N", nullptr, nullptr},
        {"forfedre", "forfar", nullptr, "PL", nullptr},
        {"formannskap", nullptr, nullptr, nullptr, nullptr},
        {"forhandlerens", "forhandler", nullptr, "SG", nullptr},
        {"forskerens", "forsker", nullptr, "SG", nullptr},
        {"formgivers", "formgiver", nullptr, "SG", nullptr},
        {"forhud", "forhud", "N", "SG", nullptr},
        {"formuens", "formue", "N", "SG", nullptr},
        {"forhjulas", "forhjul", "N", "SG", "DEF"},
    };
    for (const Fixed& x : fixed2) {
        if (t == QLatin1String(x.text)) {
            set(x.root, x.pos);
            if (x.add1)
                tags << QString::fromLatin1(x.add1);
            if (x.add2)
                tags << QString::fromLatin1(x.add2);
            return true;
        }
    }
    if (t == QLatin1String("forebygd")) {
        tagsAre({"SG"});
        set("forebygd", "N");
        return true;
    }
    if (t == QLatin1String("forkammer")) {
        noRemoveAll(tags, "PL");
        tags << QStringLiteral("SG");
        return true;
    }
    // One definite lemma in two numbers: "formen" and "formens" become DEF, SG, while "formene"
    // and "formenes" become DEF, PL.
    if (noIn(t, {"formen", "formens", "formene", "formenes"})) {
        set("form", "N");
        tagsAre({"DEF"});
        tags << QString::fromLatin1(noIn(t, {"formen", "formens"}) ? "SG" : "PL");
        return true;
    }
    if (t == QLatin1String("forsvaret") || t == QLatin1String("forsvarets")) {
        tagsAre({"SG"});
        set("forsvar", "N");
        return true;
    }
    // As with "formerer" above, the root is blanked and the readings are merged, so none of these
    // readings supplies a lemma.
    if (noIn(t, {"skipen", "skipens", "skiper", "skipers", "passers", "passen", "passens",
                 "lodden", "loddens", "lodders", "klaret"})) {
        root.clear();
        return true;
    }
    if (t == QLatin1String("klara")) {
        set("klara", "PROP");
        return true;
    }
    // The noun has the same form in both numbers; it is settled as singular here.
    if (t == QLatin1String("sko") || t == QLatin1String("skos")) {
        pos = QStringLiteral("N");
        tags << QStringLiteral("SG");
        noRemoveAll(tags, "PL");
        return true;
    }
    if (t == QLatin1String("revets")) {
        set("rev", "N");
        tags << QStringLiteral("SG");
        noRemoveAll(tags, "PL");
        return true;
    }
    if (t == QLatin1String("vanskeligere")) {
        set("vanskelig", "ADV");
        tags << QStringLiteral("COMP");
        return true;
    }
    if (noIn(t, {"arme", "entre", "foaje", "kafe", "komite", "pure"})) {
        // The final letter is swapped for the one held in the rule word table, so "kafe" becomes
        // "kaf" plus that letter. The root is then the accented spelling even if the text was
        // typed without it.
        root = t.left(t.size() - 1) + WRuleWords::word("ISYM_NOR_EACUTE");
        tagsAre({"SG"});
        pos = QStringLiteral("N");
        return true;
    }
    if (noIn(t, {"talls", "tallet", "tallets", "tallene", "tallenes"})) {
        tagsAre({"SG"});
        // "talls" is the one form in the list without the article ending, so it gets no DEF.
        if (t != QLatin1String("talls"))
            tags << QStringLiteral("DEF");
        set("tall", "N");
        return true;
    }
    if (WRuleWords::matches(t, "ISYM_NOR_DIARE")) {
        tags.clear();
        set("diare", "N");
        return true;
    }
    // Brings noun readings in "-e" or "-ere" back to the stem. Text "arbeider" with root "arbeide"
    // gives root "arbeid" and PL, because the text ends in "er"; text "arbeidet" with the same
    // root gives SG. The "bie" test spares compounds that end in that word.
    if (r.startsWith(QLatin1String("arbeid")) && r.endsWith(QLatin1Char('e'))
        && !r.endsWith(QLatin1String("bie")) && pos == QLatin1String("N")) {
        root = r.endsWith(QLatin1String("ere")) ? r.left(r.size() - 3) : r.left(r.size() - 1);
        pos = QStringLiteral("N");
        tagsAre({t.endsWith(QLatin1String("er")) ? "PL" : "SG"});
        return false;
    }
    if (t == QLatin1String("alenemora")) {
        tags << QStringLiteral("DEF");
        set("alenemor", "N");
        return false;
    }
    if (t == QLatin1String("alenemoras")) {
        set("alenemor", "N");
        return false;
    }
    if (t == QLatin1String("alenefedre")) {
        set("alenefar", "N");
        return false;
    }
    if (t == QLatin1String("alenefedrene")) {
        tags << QStringLiteral("DEF");
        set("alenefar", "N");
        return false;
    }
    // The normal case: no rule matched and the readings stay separate.
    return false;
}

// Works in two phases. The rules at the top write straight to the sense and return, so their tags
// are not pruned. The chain at the end edits the copy l, which is pruned and stored in one place.
// The result is false on all paths and the caller does not read it.
bool WInternalSymboliser::fixTokenizedSenseNorwegian(WTokenizedSense& sense, QString morphemeText,
                                                     QString, QString, bool) const
{
    const QString t = morphemeText.toLower();
    QString r = sense.rootForm.toLower();
    QString& root = sense.rootForm;
    QString& pos = sense.partOfSpeech;
    QStringList l = sense.morphoTags;
    // Reads the tags stored in the sense, not the working copy l, so it does not see changes made
    // to l.
    auto has = [&sense](const char* tag) { return sense.morphoTags.contains(QLatin1String(tag)); };
    auto tagsAre = [&sense](std::initializer_list<const char*> list) {
        sense.morphoTags.clear();
        for (const char* s : list)
            sense.morphoTags << QString::fromLatin1(s);
    };

    // The name and the definite form of "id" or "ide" are spelled alike. The root becomes the text
    // itself and the tags those of a definite singular.
    if (t == QLatin1String("ida") && (r == QLatin1String("id") || r == QLatin1String("ide"))) {
        root = QStringLiteral("ida");
        tagsAre({"FEM", "SG", "DEF", "NOM"});
        return false;
    }
    if ((t == QLatin1String("herre") || t == QLatin1String("herres")) && pos == QLatin1String("PROP")) {
        root.clear();
        return false;
    }
    if (r == QLatin1String("mann") && (t == QLatin1String("mann") || t == QLatin1String("manns"))) {
        // "mann" is the singular form (the plural is "menn"), so a plural reading of it is
        // blanked, while a singular reading passes unchanged.
        if (l.contains(QLatin1String("PL"))) {
            noRemoveAll(l, "PL");
            sense.morphoTags = l;
            root.clear();
        }
        return false;
    }
    if (r == QLatin1String("perse")) {
        // Tested on the root alone, whatever the text is. The place and name tags survive because
        // this rule returns before pruning.
        root = QStringLiteral("per");
        pos = QStringLiteral("PROP");
        tagsAre({"<sted>", "<prop>", "N", "GEN"});
        return false;
    }
    if (WRuleWords::matches(t, "ISYM_NOR_TORKAS")) {
        pos = QStringLiteral("N");
        return false;
    }
    if (WRuleWords::matches(t, "ISYM_NOR_TORRES") && WRuleWords::matches(r, "ISYM_NOR_TORR")) {
        root.clear();
        return false;
    }
    if (WRuleWords::matches(t, "ISYM_NOR_TORKER") && pos == QLatin1String("N")) {
        root.clear();
        sense.morphoTags.clear();
        return false;
    }
    // Text and root must both match; the reading is then taken as a past tense verb and its other
    // tags are dropped.
    if (t == QLatin1String("tort") && r == QLatin1String("tore")) {
        pos = QStringLiteral("V");
        tagsAre({"PRET"});
        return false;
    }
    if (r == QLatin1String("turde")) {
        pos = QStringLiteral("V");
        tagsAre({"PRET"});
        return false;
    }
    if (t == QLatin1String("turt")) {
        root = QStringLiteral("turt");
        tagsAre({"PRET"});
        return false;
    }
    if (t == QLatin1String("turte")) {
        root = QStringLiteral("turte");
        return false;
    }
    // The three-letter test is a cheap filter in front of two list searches that most words would
    // fail. A hit blanks the root but leaves the tags.
    if (t.left(3) == QLatin1String("for")
        && (noKey(t, {"ISYM_NOR_FORKJOLAS", "ISYM_NOR_FORKJOLETS"})
            || noIn(t, {"forklaret", "forklarets", "forklara", "forklaras", "formets", "fornemmas",
                        "fornemmets", "forsinkets", "forundras", "forundrets", "forlanga",
                        "forlangas", "forlanget", "forlengas", "forlengets", "forskrekkas",
                        "forskrekkets", "fornyas", "fornyets", "forstandene", "forstandenes",
                        "forskas", "forskets"}))) {
        root.clear();
        return false;
    }
    if (t.left(3) == QLatin1String("for") && t == QLatin1String("forutsa")) {
        // The past form is led back to the infinitive "forutsi", and PRET keeps the tense that the
        // new root no longer shows.
        l << QStringLiteral("PRET");
        sense.morphoTags = l;
        root = QStringLiteral("forutsi");
        return false;
    }
    if (noKey(t, {"ISYM_NOR_ORS", "ISYM_NOR_ORT"})
        || noIn(t, {"eksportene", "eksportenes", "kloret", "klora", "lokka", "lokkas"})) {
        root.clear();
        return false;
    }
    // Only the plural tag goes; the root is kept, as these two forms are singular.
    if (t == QLatin1String("fot") || t == QLatin1String("fots")) {
        noRemoveAll(l, "PL");
        sense.morphoTags = l;
        return false;
    }
    // From here on r has no kit marks or brackets. The rules above compare the raw lower-cased
    // root, so moving a rule across this line changes which roots it matches.
    modifyTestForStarsNorwegian(r, WTokenizedWord());
    if (t == QLatin1String("forklarer") && r == QLatin1String("forklarere")) {
        root = QStringLiteral("forklare");
        return false;
    }
    if (r == QLatin1String("forut") && noIn(t, {"forutsi", "forutsies", "forutsis"})) {
        // The root "forut" is a cut-off lemma for these verb forms and is completed to "forutsi".
        root = QStringLiteral("forutsi");
        return false;
    }
    if (t == QLatin1String("forloverens") && r == QLatin1String("forloverens")) {
        root = QStringLiteral("forlover");
        return false;
    }
    if (t == QLatin1String("forloveres") && r == QLatin1String("forlovere")) {
        root = QStringLiteral("forlover");
        // "forloveres" is a plural form, but the corrected root is the singular lemma, so the
        // number has to be kept as a tag.
        l << QStringLiteral("PL");
        sense.morphoTags = l;
        return false;
    }
    if (noIn(t, {"forfallen", "formere", "formeres"})) {
        sense.morphoTags.clear();
        root.clear();
        pos = QStringLiteral("N");
        return false;
    }
    // Limited to adjective and adverb readings; a reading of the same text with another part of
    // speech is not touched.
    if (noIn(t, {"fins", "fines", "fints", "fineres", "finests", "finestes"})
        && (pos == QLatin1String("ADJ") || pos == QLatin1String("ADV"))) {
        root.clear();
        pos = QStringLiteral("N");
        return false;
    }

    // From here a rule works on L, which is then pruned and stored.
    if (r == QLatin1String("bortest") || r == QLatin1String("borterst")) {
        // The branches form one chain, so at most one of them changes a sense. Left in place, this
        // tag could lead to a past mark in qualifySymbolNorwegian.
        noRemoveAll(l, "<pcp2>");
    } else if (r == QLatin1String("frambeine") && t == QLatin1String("frambeinet")) {
        root = QStringLiteral("frambein");
        pos = QStringLiteral("N");
        l = QStringList{QStringLiteral("DEF"), QStringLiteral("SG")};
    } else if (r != QLatin1String("inneholde") && t == QLatin1String("inneholdt")) {
        // "inneholdt" belongs to "inneholde" alone, so a reading with another lemma loses root and
        // tags.
        root.clear();
        l.clear();
    } else if (r == QLatin1String("utmark")
               && noIn(t, {"utmerker", "utmerkers", "utmerkene", "utmerkenes"})) {
        root.clear();
        l.clear();
    } else if (r == QLatin1String("jeg") && has("ACC")) {
        // The case has to move into the root because ACC is not an active tag and is pruned below.
        // The same holds for FEM and 3PL in the next two branches.
        root = QStringLiteral("meg");
    } else if (r == QLatin1String("hun") && has("FEM")) {
        root = QStringLiteral("henne");
    } else if (r == QLatin1String("denne") && has("3PL")) {
        root = QStringLiteral("disse");
    } else if (r == QLatin1String("flere") && has("COMP")) {
        noRemoveAll(l, "COMP");
    } else if (r == QLatin1String("mye") && has("COMP")) {
        noRemoveAll(l, "COMP");
        // The degree goes into the root in place of the tag: "mye" with COMP becomes "mer" without
        // COMP. With the tag left on, the symbol would get a comparative mark on top of a word
        // that already means it. The SUP branches do the same with "flest" and "mest".
        root = QStringLiteral("mer");
    } else if (r == QLatin1String("flere") && has("SUP")) {
        noRemoveAll(l, "SUP");
        root = QStringLiteral("flest");
    } else if (r == QLatin1String("mye") && has("SUP")) {
        noRemoveAll(l, "SUP");
        root = QStringLiteral("mest");
    } else if (r == QLatin1String("fler") && pos == QLatin1String("N")) {
        root = QStringLiteral("flere");
        pos = QStringLiteral("ADJ");
    } else if (WRuleWords::matches(r, "ISYM_NOR_VAERGWB")) {
        noRemoveAll(l, "PL");
    } else if (pos == QLatin1String("ADJ") && (has("<pcp1>") || has("<pcp2>"))) {
        // An adjective made from a participle becomes a verb reading and loses its participle
        // tags, so these tags no longer call for a past mark.
        pos = QStringLiteral("V");
        noRemoveAll(l, "<pcp1>");
        noRemoveAll(l, "<pcp2>");
    } else if (pos == QLatin1String("PCP1") || pos == QLatin1String("PCP2")) {
        // Here the participle is named by the part of speech, not by a tag; the tags stay, and a
        // PCP2 tag among them can still give the past mark.
        pos = QStringLiteral("V");
    } else if (r == QLatin1String("adelsmann")) {
        noRemoveAll(l, "PL");
    } else if (t == QLatin1String("klorte")) {
        l = QStringList{QStringLiteral("PRET")};
        pos = QStringLiteral("V");
        root = QStringLiteral("klore");
    } else if (t == QLatin1String("klort")) {
        // PCP2 and the PRET of "klorte" above lead to the same past mark on a code that starts
        // with 2.
        l = QStringList{QStringLiteral("PCP2")};
        pos = QStringLiteral("V");
        root = QStringLiteral("klore");
    }
    // Gender, case and name tags disappear at this point, so rules that need them have to stand
    // above this line.
    clearUnusedTagsNorwegian(l);
    sense.morphoTags = l;
    return false;
}

// Edits the text in place and may leave it empty, so callers that look it up test for that. The
// second parameter is unused; callers pass an empty word.
void WInternalSymboliser::modifyTestForStarsNorwegian(QString& text, const WTokenizedWord&) const
{
    removeKitMarks(text);
    text.remove(QLatin1Char('('));
    text.remove(QLatin1Char(')'));
}

void WInternalSymboliser::modifyCCListNorwegian(CandidateLists& lists, const QStringList& pos,
                                                int index)
{
    // The position comes from the caller, so it is checked before it is used on pos; out of range
    // means no reordering.
    if (index < 0 || index >= pos.size())
        return;
    auto code = [](const Candidate& c) { return c.second.conceptCode(); };
    const QString p = pos.at(index);
    if (p == QLatin1String("N")) {
        static const QString stone = QStringLiteral("30120710050000000");
        for (CandidateList& group : lists) {
            // Groups without the code are skipped, so they are not rebuilt. In the others the
            // pairs with that code go to the end while the rest keep their order: [a, stone, b]
            // becomes [a, b, stone].
            bool held = false;
            for (const Candidate& pair : std::as_const(group))
                held = held || code(pair) == stone;
            if (!held)
                continue;
            CandidateList others, last;
            for (const Candidate& pair : std::as_const(group))
                (code(pair) == stone ? last : others).append(pair);
            group = others + last;
        }
    }
    static const QStringList wh{QStringLiteral("PRON"), QStringLiteral("ADV"),
                                QStringLiteral("DET"), QStringLiteral("CS")};
    // A question word later in the sentence is ordered by another routine than one at its start,
    // which is handled below.
    if (index > 0 && wh.contains(p)) {
        for (CandidateList& group : lists)
            WCandidateOrder::afterMarkerFirst(group, QStringLiteral("53"));
    }
    if (index == 0) {
        if (wh.contains(p)) {
            for (CandidateList& group : lists) {
                // Moves the first candidate whose code starts with 53 to the front and stops, so
                // the others keep their order: codes 20.., 53.., 40.. become 53.., 20.., 40... A
                // group without such a code is unchanged.
                for (int i = 0; i < group.size(); ++i) {
                    if (code(group.at(i)).startsWith(QLatin1String("53"))) {
                        group.move(i, 0);
                        break;
                    }
                }
            }
        } else if (p == QLatin1String("V")) {
            // Applies to a verb that opens the sentence; the three codes are handed over as the
            // ones to bring to the front.
            static const QStringList codes{QStringLiteral("20900200060000000"),
                                           QStringLiteral("23900200070100000"),
                                           QStringLiteral("23230100260000000")};
            for (CandidateList& group : lists)
                WCandidateOrder::toFrontWhenMet(group, codes);
        }
    }
}

// The set is the contract between the sentence pass and the CML rules. A tag that a symbol rule is
// to read must be listed here, or clearUnusedTagsNorwegian removes it beforehand.
const QSet<QString>& WInternalSymboliser::activeTagsForNorwegian() const
{
    return fillOnce(m_tagsNorwegian, {"<pcp1>", "<pcp2>", "PCP1", "PCP2", "PL", "SG", "DEF", "cw",
                                      "PRET", "SUP", "COMP", "GEN", "IMP", "SG/PL"});
}

// Keeps the order of the remaining tags and also their duplicates.
void WInternalSymboliser::clearUnusedTagsNorwegian(QStringList& tags) const
{
    const QSet<QString>& active = activeTagsForNorwegian();
    tags.removeIf([&active](const QString& tag) { return !active.contains(tag); });
}

// ------------------------------------------------------------ CML rules

void WInternalSymboliser::qualifySymbolNorwegian(WCmlSymbol& symbol, const WCmlCC& cc,
                                                 const WSymboliserQualifierOptions&)
{
    // Words with one of these parts of speech can show number and definiteness; the infinitive
    // marker is treated like a noun here.
    static const QStringList nouns{QStringLiteral("N"), QStringLiteral("PROP"),
                                   QStringLiteral("INFMARK")};
    const QStringList tags = cc.tags();
    const QString k = cc.conceptCode();
    const bool noun = nouns.contains(cc.pos());
    // Codes starting with 31 are left out because they stand for the plural already, as the "fyr"
    // rule below shows when it turns one into its 30 counterpart. Codes starting with 3032001 get
    // no plural mark either.
    if (tags.contains(QLatin1String("PL")) && noun && !k.startsWith(QLatin1String("31"))
        && k.left(7) != QLatin1String("3032001"))
        symbol.setTopright(pluralQualifierPath());
    if (tags.contains(QLatin1String("DEF")) && noun && !tags.contains(QLatin1String("GEN")))
        symbol.setBottomright(QStringLiteral("qualifiers\\ppavix\\t\\the_rev.emf"));
    if (tags.contains(QLatin1String("SUP")))
        symbol.setFullright(QStringLiteral("qualifiers\\ppavix\\e\\est.emf"));
    // Uses the same position on the symbol as the superlative above; this call comes second if
    // both tags are present.
    if (tags.contains(QLatin1String("COMP")))
        symbol.setFullright(QStringLiteral("qualifiers\\ppavix\\e\\er.emf"));
    // The past mark depends on the code and not on the part of speech: codes starting with 2 are
    // the ones treated as verbs in these rules.
    if (k.startsWith(QLatin1Char('2'))
        && (tags.contains(QLatin1String("PRET")) || tags.contains(QLatin1String("<pcp2>"))
            || tags.contains(QLatin1String("PCP2"))))
        symbol.setTop(QStringLiteral("qualifiers\\ppavix\\p\\past tense.emf"));
}

namespace {

// One row of the homograph table of the word post-filter.
enum class NoAction { Remove, DropPlural };
// How a row compares the word's code with its list: not at all, code must be in the list, or code
// must not be in it.
enum class NoCodeTest { None, OneOf, NoneOf };

// A row fires when base, text and code test all agree. The base is compared without regard to
// case, the text exactly against the lower-cased word.
struct NoRow
{
    const char* base;
    QList<const char*> texts;  // empty: any text
    NoCodeTest test;
    QList<const char*> codes;
    NoAction action;
};

bool noCodeFits(const NoRow& row, const QString& k)
{
    switch (row.test) {
    case NoCodeTest::None:
        return true;
    case NoCodeTest::OneOf:
        for (const char* c : row.codes)
            if (k == QLatin1String(c))
                return true;
        return false;
    // The usual form for removals: the listed codes are the senses the inflected form may have,
    // and another code makes the row fit.
    case NoCodeTest::NoneOf:
        for (const char* c : row.codes)
            if (k == QLatin1String(c))
                return false;
        return true;
    }
    return false;
}

bool noTextFits(const NoRow& row, const QString& t)
{
    if (row.texts.isEmpty())
        return true;
    for (const char* s : row.texts)
        if (t == QLatin1String(s))
            return true;
    return false;
}

} // namespace

// Returns 1 with *verdict set to null when the word should go, and 0 with *verdict pointing to the
// word when it stays, perhaps with changed tags or code. The rules run in order and the first that
// returns decides, so a rule that drops a plural also ends the checks after it.
int WInternalSymboliser::cmapModifiedNorwegian(const QList<int>& path, WCmlContentElementList& list,
                                               WCmlCMap* word, WCmlCMap** verdict, int*)
{
    // Set first so that the plain return 0 paths below mean "keep" without further work.
    if (verdict)
        *verdict = word;
    if (!word || word->concepts().isEmpty())
        return 0;
    WCmlChildObjectList<WCmlCC>& codes = word->concepts();
    // A copy of the first concept. Changes to it or to the tag copy l take effect only through
    // writeBack.
    WCmlCC g = codes.at(0);
    QStringList l = g.tags();
    const QString k = g.conceptCode();
    QString t = word->text().toLower();
    const QString b = g.baseWord();
    auto remove = [verdict]() {
        if (verdict)
            *verdict = nullptr;
        return 1;
    };
    // Replaces the first concept and leaves the others in the word alone.
    auto writeBack = [&]() {
        g.setTags(l);
        codes.removeAt(0);
        codes.insert(0, g);
    };
    auto dropPlural = [&]() {
        noRemoveAll(l, "PL");
        writeBack();
        return 0;
    };
    auto is = [&b](const char* base) { return b.compare(QLatin1String(base), Qt::CaseInsensitive) == 0; };
    auto keyBase = [&b](const char* key) { return WRuleWords::matches(b, key, true); };
    static const std::initializer_list<const char*> torreCodes{
        "23900200070100000", "23230020850100000", "20050100280000000"};
    auto kIn = [&k](std::initializer_list<const char*> list) { return noIn(k, list); };
    // A row that keeps a homograph only under some sense codes applies only
    // where the database holds one of those codes: our databases do not split
    // every sense, and without the guard the word would lose its symbol.
    const WCml::Language language = g.language() == WCml::UNKNOWN ? WCml::Norwegian : g.language();
    auto known = [this, language](std::initializer_list<const char*> list) {
        return anyConceptCodeKnown(list, language);
    };
    // True means the word must go: the database holds at least one of the listed codes and the
    // word has none of them. For "rotet" with code 30120020080000000 the list is 30900400000000000
    // and 30900300080000000; if either is known the word is removed, if neither is known it stays.
    auto keepsOnly = [&](std::initializer_list<const char*> list) { return known(list) && !kIn(list); };
    auto rowFires = [&](const NoRow& row) {
        if (!is(row.base) || !noTextFits(row, t) || !noCodeFits(row, k))
            return false;
        // The database guard is needed only for a removal by NoneOf. A OneOf row names the word's
        // own code, and dropping a plural cannot cost the word its symbol.
        if (row.action != NoAction::Remove || row.test != NoCodeTest::NoneOf)
            return true;
        for (const char* c : row.codes)
            if (conceptCodeKnown(QString::fromLatin1(c), language))
                return true;
        return false;
    };

    if (noKey(t, {"ISYM_NOR_TORR", "ISYM_NOR_TORRER", "ISYM_NOR_TORRES"})
        && WRuleWords::matches(b, "ISYM_NOR_TORRE") && kIn(torreCodes))
        return remove();
    // Trailing marks would defeat the exact comparisons below: "rev." must match "rev". The rule
    // just above still compares the text with its punctuation.
    while (!t.isEmpty() && t.at(t.size() - 1).isPunct())
        t.chop(1);
    if (b == QLatin1String("jeg")) {
        WCmlCMap* previous = nullptr;
        QList<int> previousPath;
        // Fetches the word before this one. If there is none, it is the word itself, or it has no
        // concepts, the rule does not apply; otherwise "jeg" right after "en" is removed.
        adjacentSentenceCMap(path, list, &previous, previousPath, -1);
        if (previous && previous != word && !previous->concepts().isEmpty()
            && previous->text().toLower() == QLatin1String("en"))
            return remove();
    }
    if (noKey(t, {"ISYM_NOR_TORRA", "ISYM_NOR_TORRET"}) && WRuleWords::matches(b, "ISYM_NOR_TORRE")
        && kIn(torreCodes))
        return remove();
    if (b == QLatin1String("tre")) {
        if (t == QLatin1String("tre")) {
            if (keepsOnly({"30320010310000000", "40320010670000000", "30320010310200000",
                           "30320010310100000", "30120010240000000", "30840600120000000"}))
                return remove();
            // The form "tre" is singular for this noun, so a plural tag is exchanged for SG: [PL]
            // becomes [SG]. An existing SG is not doubled.
            if (k == QLatin1String("30120010240000000") && g.pos() == QLatin1String("N")
                && l.contains(QLatin1String("PL"))) {
                noRemoveAll(l, "PL");
                if (!l.contains(QLatin1String("SG")))
                    l << QStringLiteral("SG");
                writeBack();
                return 0;
            }
        } else if (WRuleWords::matches(t, "ISYM_NOR_TRAER")) {
            if (keepsOnly({"30120010240000000", "30120010250000000", "30120020310000000",
                           "30120010940000000", "30120350020000000", "31120350020000000",
                           "31350010170000000"}))
                return remove();
        } else if (t == QLatin1String("trea") || t == QLatin1String("treas")
                   || noKey(t, {"ISYM_NOR_TRAERNE", "ISYM_NOR_TRAERNES", "ISYM_NOR_TRAERS"})) {
            // Removal by codes the word does have needs no database guard, since it does not rest
            // on the presence of another sense.
            if (kIn({"30320010310000000", "40320010670000000", "30320010310200000",
                     "30320010310100000", "30310200220000000", "30840600120000000"}))
                return remove();
        }
    }
    // Two sets of forms share this base, and each set keeps its own codes.
    if (keyBase("ISYM_NOR_VAERGWB")) {
        if (noKey(t, {"ISYM_NOR_VAERW1", "ISYM_NOR_VAERW2"})
            && keepsOnly({"30120500280100000", "30120500280000000"}))
            return remove();
        if (noKey(t, {"ISYM_NOR_VAERG1", "ISYM_NOR_VAERG2", "ISYM_NOR_VAERG3", "ISYM_NOR_VAERG4",
                      "ISYM_NOR_VAERG5", "ISYM_NOR_VAERG6"})
            && keepsOnly({"30100010320000000"}))
            return remove();
    }
    if (keyBase("ISYM_NOR_VAERB2") && noKey(t, {"ISYM_NOR_VAERW1", "ISYM_NOR_VAERW2", "ISYM_NOR_VAERG3"}))
        return remove();

    using A = NoAction;
    using C = NoCodeTest;
    // The inflected form decides between senses of one spelling. "arket" keeps only
    // 30820300230000000, so with 30890010270000000 it is removed if the database knows the former.
    // "ark" with 30890010270000000 stays and merely loses its plural tag.
    static const QList<NoRow> rows{
        {"rote", {}, C::NoneOf, {"20230021620000000", "20230020960000000"}, A::Remove},
        {"rote", {"rotets", "rotas"}, C::None, {}, A::Remove},
        {"rotere", {}, C::NoneOf, {"20230020790000000", "20300010380000000"}, A::Remove},
        {"ark", {"ark", "arks"}, C::OneOf, {"30890010270000000", "30890300170000000"}, A::DropPlural},
        {"ark", {"arket", "arkets"}, C::NoneOf, {"30820300230000000"}, A::Remove},
        {"ark", {"arkene", "arkenes"}, C::NoneOf, {"30890010270000000", "30820300230000000"}, A::Remove},
        {"ark", {"arken", "arkens"}, C::NoneOf, {"30890010270000000", "30890300170000000"}, A::Remove},
        {"ark", {"arker", "arkers"}, C::NoneOf, {"30890010270000000"}, A::Remove},
    };
    // Rule 8 first: its forms include string-table words.
    if (is("rot")) {
        const bool rootForm = noIn(t, {"rota", "rotas", "roten", "rotens"})
            || noKey(t, {"ISYM_NOR_ROOT1", "ISYM_NOR_ROOT2", "ISYM_NOR_ROOT3", "ISYM_NOR_ROOT4"});
        if (rootForm && keepsOnly({"30120020080000000", "30120020070000000"}))
            return remove();
        if (noIn(t, {"rotet", "rotets"}) && keepsOnly({"30900400000000000", "30900300080000000"}))
            return remove();
    }
    // The first row that fires ends the whole function, so row order matters where two rows fit
    // the same form.
    for (const NoRow& row : rows) {
        if (!rowFires(row))
            continue;
        if (row.action == A::Remove)
            return remove();
        return dropPlural();
    }
    // Same pattern by endings: the bare form stays and may lose its plural, while the "-en"/"-er"
    // forms and the "-et" forms each keep one code. Other codes than those starting with 3 are
    // left to the rules below.
    if (is("rev") && k.startsWith(QLatin1Char('3'))) {
        if (noIn(t, {"rev", "revs"}) && k == QLatin1String("30100100280000000"))
            return dropPlural();
        if (noIn(t, {"reven", "revens", "rever", "revers"}) && keepsOnly({"30100100280000000"}))
            return remove();
        if (noIn(t, {"revet", "revets"}) && keepsOnly({"30120400000000000"}))
            return remove();
    }
    // No code test: "revet" under the base "rive" is dropped whatever its sense.
    if (is("rive") && noIn(t, {"revet", "revets"}))
        return remove();
    if (is("dom")) {
        // The doubled "m" separates two nouns: "dommen" keeps one group of codes, "domen" another
        // single code. "dom" and "doms" fit both and are not removed.
        if (t.startsWith(QLatin1String("domm"))) {
            if (keepsOnly({"30840500020000000", "30840501050000000", "30840500320000000"}))
                return remove();
        } else if (!noIn(t, {"dom", "doms"}) && keepsOnly({"30500300450000000"})) {
            return remove();
        }
    }
    static const QList<NoRow> rows2{
        {"pol", {"pol", "pols"}, C::NoneOf, {"30650010310000000"}, A::DropPlural},
        {"pol", {"polet", "polets"}, C::NoneOf, {"30650010310000000"}, A::Remove},
        {"pol", {"polen", "polens", "poler", "polers"}, C::NoneOf,
         {"30120600030000000", "31120600030000000", "30870100460100000", "31870100460100000"},
         A::Remove},
    };
    for (const NoRow& row : rows2) {
        if (!rowFires(row))
            continue;
        if (row.action == A::Remove)
            return remove();
        return dropPlural();
    }
    // "fyr" and "kar": the plural person code of the singular form becomes
    // the singular one.
    for (const char* base : {"fyr", "kar"}) {
        if (!is(base))
            continue;
        const bool fyr = QLatin1String(base) == QLatin1String("fyr");
        // The code of the sense whose bare form may be plural, so a bare form with this code keeps
        // its plural tag.
        const QString own = QString::fromLatin1(fyr ? "30500010400000000" : "30100700080000000");
        const QString stem = QString::fromLatin1(base);
        if ((t == stem || t == stem + QLatin1Char('s')) && k != own) {
            // Must come before dropPlural, which stores g. For "fyr" with 31010710710000000 and PL
            // the result is 30010710710000000 without PL.
            if (k == QLatin1String("31010710710000000"))
                g.setConceptCode(QStringLiteral("30010710710000000"));
            return dropPlural();
        }
        // The ending after the base decides: "fyret" gives "et" and goes with the code in own,
        // "fyren" gives "en" and goes with the lists below. The startsWith tests stop a text that
        // does not begin with the base.
        const QString tail = t.startsWith(stem) ? t.mid(stem.size()) : QString();
        if (t.startsWith(stem) && noIn(tail, {"et", "ets", "a", "as"}) && k != own
            && conceptCodeKnown(own, language))
            return remove();
        if (t.startsWith(stem) && noIn(tail, {"er", "ers", "en", "ens"})) {
            const bool removed = fyr ? keepsOnly({"30900400230000000", "31010710710000000",
                                                  "30350010680000000", "30900400230100000",
                                                  "30010710710000000"})
                                     : keepsOnly({"30010710710000000", "31010710710000000"});
            if (removed)
                return remove();
        }
    }
    static const QList<NoRow> rows3{
        {"skur", {"skur", "skurs"}, C::OneOf, {"30120500020000000"}, A::DropPlural},
        {"skur", {"skuret", "skurets"}, C::NoneOf, {"30500010320000000", "30120100030000000"}, A::Remove},
        {"skur", {"skurer", "skurers", "skuren", "skurens"}, C::NoneOf, {"30120500020000000"}, A::Remove},
        {"fot", {"fot", "fots"}, C::OneOf, {"30020010290000000", "31020010290000000"}, A::DropPlural},
        {"fot", {"fotenes", "fotene"}, C::NoneOf,
         {"30320012600000000", "30320012530000000", "31320012600000000"}, A::Remove},
    };
    for (const NoRow& row : rows3) {
        if (!rowFires(row))
            continue;
        if (row.action == A::Remove)
            return remove();
        return dropPlural();
    }
    if (is("fot")) {
        const QString foot = WRuleWords::word("ISYM_NOR_FOT");
        // Compares the first three letters, so the table entry must have three letters to match;
        // an empty entry switches the rule off.
        if (!foot.isEmpty() && t.left(3) == foot
            && keepsOnly({"30020010290000000", "31020010290000000"}))
            return remove();
    }
    static const QList<NoRow> rows4{
        {"lokk", {"lokk", "lokks"}, C::OneOf, {"30330010250000000"}, A::DropPlural},
        {"lokk", {"lokket", "lokkets", "lokka", "lokkas"}, C::NoneOf,
         {"30410010410000000", "30600100730000000", "30600100660000000", "30410010910000000"},
         A::Remove},
        {"lokk", {"lokkers", "lokker", "lokken", "lokkens"}, C::NoneOf, {"30330010250000000"},
         A::Remove},
    };
    for (const NoRow& row : rows4) {
        if (!rowFires(row))
            continue;
        if (row.action == A::Remove)
            return remove();
        return dropPlural();
    }
    if (is("man") && t != QLatin1String("man")
        && keepsOnly({"30100600050000000", "30100600030000000"}))
        return remove();
    if (is("plan")) {
        if (noIn(t, {"planes", "plants"}))
            return remove();
        if (t == QLatin1String("plans") && k == QLatin1String("40350200590000000"))
            return remove();
        // Compares the code directly without asking the database, as only the plural tag is at
        // stake.
        if (noIn(t, {"plan", "plans"})
            && !kIn({"30870152150000000", "30870152050000000", "40350200590000000"}))
            return dropPlural();
        if (noIn(t, {"planet", "planets"}) && keepsOnly({"30870152150000000", "40350200590000000"}))
            return remove();
        if (noIn(t, {"planen", "planens", "planer", "planers"})
            && kIn({"30870152150000000", "40350200590000000", "30870152050000000"}))
            return remove();
    }
    if (is("tang")) {
        // Does not return: the plural is dropped for this code, and the checks on the form still
        // follow.
        if (k == QLatin1String("30120400150000000")) {
            noRemoveAll(l, "PL");
            writeBack();
        }
        if (noIn(t, {"tanget", "tangets"})) {
            // The form stays if it has the expected code or if the database does not know that
            // code, the same guard as in keepsOnly.
            if (k == QLatin1String("30120400150000000") || !known({"30120400150000000"}))
                return 0;
            return remove();
        }
        if (!noIn(t, {"tang", "tangs", "tangen", "tangens"}) && k == QLatin1String("30120400150000000"))
            return remove();
    }
    if (is("lodde") && t == QLatin1String("loddas"))
        return remove();
    if (is("lodd") && t == QLatin1String("lodder"))
        return remove();
    // The base is not tested, so the text and the two codes alone decide.
    if (t == QLatin1String("passer") && kIn({"30700500380009000", "31700500380009000"}))
        return remove();
    if ((t == QLatin1String("skura") || t == QLatin1String("skuras"))
        && !l.contains(QLatin1String("PL")) && keepsOnly({"30120500020000000"}))
        return remove();
    // From here on the rules concern verbs, recognised by a code that starts with 2.
    if (!k.startsWith(QLatin1Char('2')))
        return 0;
    // These two lose PRET even without a following word, so their symbols get no past mark from
    // it.
    if (is("ville") || is("skulle")) {
        noRemoveAll(l, "PRET");
        writeBack();
    }
    WCmlCMap* next = nullptr;
    QList<int> nextPath;
    // The remaining rules depend on the word that follows; without one, or without concepts on it,
    // the verb stays as it is now.
    adjacentSentenceCMap(path, list, &next, nextPath, 1);
    if (!next || next == word || next->concepts().isEmpty())
        return 0;
    // When one of these codes stands directly before another verb, it acts as a helper and gives
    // up its own past tag.
    if (next->concepts().at(0).conceptCode().startsWith(QLatin1Char('2'))
        && kIn({"20230020270000000", "20900200060000000", "22310010290100000", "20310010290100000",
                "21310010290100000", "23230100000000000", "23900200070100000", "20800040290000000",
                "23230100260000000", "23800040290000000"})) {
        noRemoveAll(l, "PRET");
        writeBack();
    }
    if (is("ville")) {
        // The form separates two senses under one base: "ville" itself keeps one code, the other
        // forms keep a different one.
        if (word->text().compare(QLatin1String("ville"), Qt::CaseInsensitive) == 0) {
            if (keepsOnly({"23230100000000000"}))
                return remove();
        } else if (keepsOnly({"21310010290100000"})) {
            return remove();
        }
    } else if (is("skulle")
               && keepsOnly({"21310010290100000", "23800040290000000", "23230100260000000"})) {
        return remove();
    }
    return 0;
}

// Settles a word whose form is singular and plural at once: the word becomes the singular, the
// copy the plural. False means neither was changed, as when SG/PL is absent or the code does not
// start with 30.
bool WInternalSymboliser::duplicateCMapNorwegian(const QList<int>&, WCmlContentElementList&,
                                                 WCmlCMap* word, WCmlCMap* copy, int)
{
    if (!word || !copy || word->concepts().isEmpty() || copy->concepts().isEmpty())
        return false;
    const QStringList tags = word->concepts().at(0).tags();
    if (!tags.contains(QLatin1String("SG/PL")))
        return false;
    if (!word->concepts().at(0).conceptCode().startsWith(QLatin1String("30")))
        return false;
    // Works on its own copy of the tags. [SG/PL, DEF] becomes [SG, DEF] for the word and [PL, DEF]
    // for the copy. The index is valid because SG/PL was checked above, and the last removal
    // clears repeats left by merged readings.
    auto settle = [](QStringList list, const char* remove, const char* number) {
        noRemoveAll(list, remove);
        const qsizetype at = list.indexOf(QStringLiteral("SG/PL"));
        list[at] = QString::fromLatin1(number);
        list.removeAll(QStringLiteral("SG/PL"));
        return list;
    };
    word->concepts()[0].setTags(settle(tags, "PL", "SG"));
    copy->concepts()[0].setTags(settle(tags, "SG", "PL"));
    return true;
}

// The request is for PL without SG or SG/PL; with either of those the singular is still a possible
// reading of the form.
bool WInternalSymboliser::shouldRemoveSingularNorwegian(const QStringList& tags) const
{
    return hasTagWithout(tags, {"PL"}, {"SG/PL", "SG"});
}
