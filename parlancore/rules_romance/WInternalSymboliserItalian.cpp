/*
 * Prepares Italian readings for the concept look-up, orders and filters the candidates, finds noun
 * phrases and picks the pictures set around a symbol. Root forms decide what is looked up, so the
 * sentence pass clears one to keep a word silent or replaces one to reach another concept. Tags
 * then carry number, person and tense onward: the post-filter compares them with concept codes and
 * neighbours and takes off those already expressed, and the qualifier step draws the ones that are
 * left. Readings are changed on copies, which have to be put back into their map.
 */
#include "WInternalSymboliser.h"

#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlSymbol.h"
#include "WTokenizer.h"
#include <algorithm>

// The Italian rule set: the sentence pass that blanks unknown compound
// words and articulated prepositions and repairs a fixed set of readings
// (two spellings of "perché", diminutives, feminine persons, guessed words,
// augmentatives), the active tags, and the qualifier pictures.

namespace {

// An exact match that minds case, unlike itSame below, which compares words.
bool itHas(const QStringList& tags, const char* tag)
{
    return tags.contains(QLatin1String(tag));
}

} // namespace

void WInternalSymboliser::dealSentenceIteratorItalian(SentenceIterator sentence, const QString& text)
{
    settleRomanceReadings(sentence, WCml::Italian);
    // "gli", "le", "li", "lo", "la" right before a word the kit reads only
    // as a finite verb ("Gli parlo.", "Le vedo.") are the object pronoun,
    // whatever reading the tagger chose: an article needs a noun, so before
    // a word with any other reading (noun, adjective, ordinal, participle)
    // the article stays ("Gli amici parlano."). The pronoun keeps no article
    // reading, and its lemma (the article's own form) would look up the
    // article, so it shows no concept.
    static const QStringList clitics{"gli", "le", "li", "lo", "la"};
    // Participles and infinitives are not in this list, because an article or adjective reading
    // can go with them.
    static const QStringList finiteVerbs{"VF", "VIMP", "VAUXF", "VAUXIMP"};
    for (int w = 0; w + 1 < sentence->words.size(); ++w) {
        WTokenizedWord& word = sentence->words[w];
        const WTokenizedWord& next = sentence->words.at(w + 1);
        // Just words of a single morpheme qualify, so a clitic already joined to something else is
        // left to the compound pass below.
        if (word.morphemes.size() != 1 || next.morphemes.isEmpty()
            || !clitics.contains(word.morphemes.constFirst().text.toLower()))
            continue;
        QList<WTokenizedSense>& senses = word.morphemes.first().senses;
        const QList<WTokenizedSense>& following = next.morphemes.constFirst().senses;
        const auto isArticle = [](const WTokenizedSense& s) {
            return s.morphoTags.contains(QLatin1String("Art"));
        };
        // all_of is true for an empty list, so the check for an empty "following" is needed: a
        // next word without readings must not pass as a verb. One reading that is not a finite
        // verb is enough to keep the article.
        if (std::none_of(senses.cbegin(), senses.cend(), isArticle) || following.isEmpty()
            || !std::all_of(following.cbegin(), following.cend(), [](const WTokenizedSense& s) {
                   return finiteVerbs.contains(s.partOfSpeech);
               }))
            continue;
        QList<WTokenizedSense> pronouns = senses;
        pronouns.removeIf(isArticle);
        if (pronouns.isEmpty()) {
            // When the kit offered nothing but article readings, a pronoun is made from the first
            // one, so that the word does not end up without readings. Person, gender and number
            // tags stay on it.
            WTokenizedSense pronoun = senses.constFirst();
            pronoun.partOfSpeech = QStringLiteral("CLIT");
            pronoun.morphoTags.removeAll(QStringLiteral("Art"));
            pronoun.morphoTags.removeAll(QStringLiteral("Def"));
            pronouns.append(pronoun);
        }
        for (WTokenizedSense& s : pronouns)
            s.rootForm.clear();
        senses = pronouns;
    }
    static const QStringList elided{"dell'", "dall'", "all'", "nell'", "coll'", "sull'"};
    for (WTokenizedWord& word : sentence->words) {
        // Both flags hold for one word: known turns false at the first part without a concept, and
        // blankLast asks for the last part to be silenced.
        bool known = true;
        bool blankLast = false;
        const bool several = word.morphemes.size() > 1;
        for (int i = 0; i < word.morphemes.size(); ++i) {
            WTokenizedMorpheme& morpheme = word.morphemes[i];
            if (several) {
                // Just the second morpheme is tested against the elided prepositions. Clearing
                // blankLast here forgets a request from the first part, but the loop below can
                // raise it again for this one.
                if (i == 1 && elided.contains(morpheme.text.toLower())) {
                    for (WTokenizedSense& s : morpheme.senses)
                        s.rootForm.clear();
                    blankLast = false;
                }
                for (const WTokenizedSense& s : morpheme.senses)
                    if (s.partOfSpeech == QLatin1String("PREPARTSG")
                        || s.partOfSpeech == QLatin1String("PREPARTPL"))
                        blankLast = true;
                // A morpheme without a reading has no root to look up, and
                // punctuation the kit keeps in the word ("mangiavano.") is
                // no part of it.
                const bool punctuation = !morpheme.senses.isEmpty()
                    && morpheme.senses.at(0).partOfSpeech == QLatin1String("PUNCT");
                const QString root = morpheme.senses.isEmpty() || punctuation
                    ? QString()
                    : morpheme.senses.at(0).rootForm.toLower();
                // "ne", "fondare" and "si" are let through without a concept, so they do not blank
                // the word they belong to. An empty root is passed over too.
                if (!root.isEmpty() && root != QLatin1String("ne") && root != QLatin1String("fondare")
                    && conceptsFromWord(root, WCml::Italian).isEmpty() && root != QLatin1String("si")) {
                    // Leaving the loop skips the fixes for this and the later parts, which would
                    // be wasted: the whole word is blanked below.
                    known = false;
                    break;
                }
            }
            for (WTokenizedSense& sense : morpheme.senses)
                fixTokenizedSenseItalian(sense, morpheme.text, text, QString(), false);
        }
        // A compound is shown in full or not at all. One unknown part clears the roots of the
        // others as well, even those already fixed.
        if (!known) {
            for (WTokenizedMorpheme& m : word.morphemes)
                for (WTokenizedSense& s : m.senses)
                    s.rootForm.clear();
        } else if (blankLast && !word.morphemes.isEmpty()) {
            for (WTokenizedSense& s : word.morphemes.last().senses)
                s.rootForm.clear();
        }
    }
}

// Changes one reading in place by its typed form, its root and its tags. Most rules return at
// once, but those from the guessed words down run on, so a later one may replace the root an
// earlier one set. The result is false throughout.
bool WInternalSymboliser::fixTokenizedSenseItalian(WTokenizedSense& sense, QString morphemeText,
                                                   QString, QString, bool) const
{
    const QString surface = morphemeText.toLower();
    // The rules edit this copy. It reaches the reading through writeBack alone, so a path that
    // does not call it leaves the reading's tags as they were.
    QStringList tags = sense.morphoTags;
    const QString root = sense.rootForm.toLower();
    const QString grave = ruleWord(QStringLiteral("ISYM_ITI_PERCHGRAVE"));
    const QString acute = ruleWord(QStringLiteral("ISYM_ITI_PERCHACUTE"));
    // Tags are reduced to the active ones as they are stored, so a rule may append a whole row of
    // tags and leave the sorting to this step.
    auto writeBack = [this, &sense, &tags] {
        clearUnusedTagsItalian(tags);
        sense.morphoTags = tags;
    };
    // The kit gives the subject pronoun "loro" the lemma of the singular
    // ("lui", "lei"), which showed he or she: the form typed is the word.
    if (surface == QLatin1String("loro") && (root == QLatin1String("lui") || root == QLatin1String("lei"))
        && sense.partOfSpeech.startsWith(QLatin1String("PRON"))) {
        sense.rootForm = surface;
        writeBack();
        return false;
    }
    // A rule word missing from the string table matches nothing.
    if (!grave.isEmpty() && root.compare(grave, Qt::CaseInsensitive) == 0) {
        // The spelling with the other accent is turned into the one looked up. The tags are
        // replaced outright, not merged, so nothing from the kit's reading of that spelling stays.
        sense.rootForm = acute;
        sense.partOfSpeech = QStringLiteral("CONNADV");
        sense.morphoTags = QStringList{QStringLiteral("Conj")};
        return false;
    }
    if (!acute.isEmpty() && root.compare(acute, Qt::CaseInsensitive) == 0) {
        sense.partOfSpeech = QStringLiteral("CONNADV");
        return false;
    }
    // Each row holds two typed forms and the root that both are looked up by.
    static const QList<QStringList> diminutives{
        {"gattino", "gattini", "gattino"},
        {"automobilina", "automobiline", "automobilina"},
        {"pantaloncini", "pantaloncino", "pantaloncino"},
        {"fratellino", "fratellini", "fratellino"},
        {"sorellina", "sorelline", "sorellina"},
        {"telefonino", "telefonini", "telefonino"},
        {"patatina", "patatine", "patatina"},
        {"tegamino", "tegamini", "tegamino"}};
    for (const QStringList& row : diminutives) {
        if (surface != row.at(0) && surface != row.at(1))
            continue;
        sense.rootForm = row.at(2);
        // These words are looked up as words of their own, so "gattini" gets the root "gattino"
        // and loses "Dim"; otherwise qualifySymbolItalian would add the picture for small to a
        // concept that already says it.
        tags.removeAll(QStringLiteral("Dim"));
        // Both forms of this word are shown as a plural, whichever was typed.
        if (row.at(2) == QLatin1String("patatina"))
            tags << QStringLiteral("Pl");
        writeBack();
        return false;
    }
    // These two forms get the same root that guessed words receive below, in place of the kit's
    // one.
    if (surface == QLatin1String("diti") || surface == QLatin1String("fo")) {
        sense.rootForm = QStringLiteral("****");
        return false;
    }
    static const QList<QPair<const char*, const char*>> feminine{
        {"re", "regina"},          {"compagno", "compagna"},     {"innamorato", "innamorata"},
        {"pioniere", "pioniera"},  {"servo", "serva"},           {"imperatore", "imperatrice"},
        {"colono", "colona"},      {"giocatore", "giocatrice"},  {"infermiere", "infermiera"},
        {"cameriere", "cameriera"}};
    // The kit gives the feminine the masculine root, and the table swaps it: "re" with "Fem"
    // becomes "regina". Without the tag the root stays masculine.
    if (itHas(tags, "Fem")) {
        for (const auto& row : feminine) {
            if (root == QLatin1String(row.first)) {
                sense.rootForm = QString::fromLatin1(row.second);
                writeBack();
                return false;
            }
        }
    }
    // The columns are typed form, root, part of speech, and from the fourth on the tags to add.
    // Rows may differ in length because row.mid(3) takes whatever is left.
    static const QList<QStringList> guessed{
        {"vichingo", "vichingo", "NSG", "Noun", "Sg", "Masc"},
        {"vichinghi", "vichingo", "NPL", "Noun", "Pl", "Masc"},
        {"vichinga", "vichingo", "NSG", "Noun", "Sg", "Fem"},
        {"vichinghe", "vichingo", "NPL", "Noun", "Pl", "Fem"},
        {"giraffa", "giraffa", "NSG", "Noun", "Sg"},
        {"giraffe", "giraffa", "NPL", "Noun", "Pl"}};
    for (const QStringList& row : guessed) {
        if (surface != row.at(0))
            continue;
        // "vichinghi" becomes root "vichingo" and NPL with Noun, Pl and Masc offered as tags. The
        // return matters: the rule for guessed words below would put its own root over this one.
        sense.rootForm = row.at(1);
        tags << row.mid(3);
        tags.removeAll(QStringLiteral("guessed"));
        sense.partOfSpeech = row.at(2);
        writeBack();
        return false;
    }
    // The tokenizer marks a word the analyser does not know by the part of
    // speech "guessed".
    if ((itHas(tags, "guessed") || sense.partOfSpeech == QLatin1String("guessed"))
        && sense.partOfSpeech != QLatin1String("PROP")
        && root != QLatin1String("tanto"))
        sense.rootForm = QStringLiteral("****");
    // As a noun or adjective both forms go to "corsa"; a verb reading keeps its own root. The rule
    // comes after the guessed-word rule and so wins over it.
    if ((surface == QLatin1String("corsa") || surface == QLatin1String("corse"))
        && !sense.partOfSpeech.startsWith(QLatin1Char('V')))
        sense.rootForm = QStringLiteral("corsa");
    if (surface == QLatin1String("calcolatrice") || surface == QLatin1String("calcolatrici"))
        sense.rootForm = QStringLiteral("calcolatrice");
    // The length test leaves a stem of at least two letters once the ending is cut, which keeps
    // short words out.
    if ((surface.endsWith(QLatin1String("ona")) || surface.endsWith(QLatin1String("one")))
        && surface.size() > 4) {
        // The concept look-up does not change the symboliser.
        auto* self = const_cast<WInternalSymboliser*>(this);
        // root was read on entry, so a guessed word is still tested by the kit's root and not by
        // the one just set above. A word that has its own concept is not taken for an
        // augmentative.
        if (self->conceptsFromWord(root, WCml::Italian).isEmpty()) {
            // The three letters of the ending are cut and the plain endings tried in a fixed
            // order: "gattone" gives "gatt", then "gatta", "gatto" and "gatte". The first with a
            // concept is taken, and if none has one the root stays as it is.
            const QString stem = surface.chopped(3);
            for (const char* ending : {"a", "o", "e"}) {
                const QString candidate = stem + QLatin1String(ending);
                if (!self->conceptsFromWord(candidate, WCml::Italian).isEmpty()) {
                    sense.rootForm = candidate;
                    // The base word is shown with the picture for big, which qualifySymbolItalian
                    // sets for "Aug".
                    tags << QStringLiteral("Aug") << QStringLiteral("Sg");
                    writeBack();
                    break;
                }
            }
        }
    }
    return false;
}

void WInternalSymboliser::modifyTestForStarsItalian(QString& text, const WTokenizedWord&) const
{
    // A root of several words joined by underscores is looked up with spaces.
    text.replace(QLatin1Char('_'), QLatin1Char(' '));
}

void WInternalSymboliser::modifyCCListItalian(CandidateLists& lists, const QStringList& sentencePos,
                                              int index)
{
    // The branches below form one chain, so at most one of them reorders the lists. Nothing is
    // removed; they change just which candidate comes first.
    if (index < 0 || index >= sentencePos.size())
        return;
    const QString pos = sentencePos.at(index);
    static const QStringList questionWords{"CONNADV", "PRONINTPL", "PRONINTSG", "CONNCHI"};
    static const QStringList contentWords{"ADV", "ADJSG", "ADJPL", "PREPARTSG", "DETSG"};
    auto is53 = [](const Candidate& pair) {
        return pair.second.conceptCode().startsWith(QLatin1String("53"));
    };
    if (index > 0 && questionWords.contains(pos)) {
        // Inside the sentence a question word is rather not the question.
        for (CandidateList& list : lists) {
            // The first candidate found after a "53" one goes to the front, one for each list:
            // 53a, 53b, 40x becomes 40x, 53a, 53b. A list with nothing but "53" codes stays as it
            // is.
            bool seen = false;
            for (int i = 0; i < list.size(); ++i) {
                if (is53(list.at(i))) {
                    seen = true;
                } else if (seen) {
                    list.move(i, 0);
                    break;
                }
            }
        }
    } else if (index == 0 && (questionWords.contains(pos) || pos == QLatin1String("NSG"))) {
        // At the start of the sentence the preference is the other way round. Each "53" candidate
        // moves to the front in turn, so the last one found ends up first.
        for (CandidateList& list : lists)
            for (int i = 0; i < list.size(); ++i)
                if (is53(list.at(i)))
                    list.move(i, 0);
    } else if (contentWords.contains(pos)) {
        // For these parts of speech the first candidate with a code beginning with 3 is preferred.
        // The break keeps the rest in order and stops later ones from passing it.
        for (CandidateList& list : lists) {
            for (int i = 0; i < list.size(); ++i) {
                if (list.at(i).second.conceptCode().startsWith(QLatin1Char('3'))) {
                    list.move(i, 0);
                    break;
                }
            }
        }
    } else if (index > 0 && WTokenizer::nounTags(WCml::Italian).contains(sentencePos.at(index - 1))
               && WTokenizer::verbTags(WCml::Italian).contains(pos)) {
        // After a noun a verb is in the third person.
        for (CandidateList& list : lists) {
            // The list is split and joined again, which keeps the order inside both groups: with
            // A, B(3P), C, D(3P) the result is B, D, A, C.
            CandidateList third, rest;
            for (const Candidate& pair : std::as_const(list))
                (pair.first.morphoTags.contains(QLatin1String("3P")) ? third : rest) << pair;
            list = third + rest;
        }
    }
}

const QSet<QString>& WInternalSymboliser::activeTagsForItalian() const
{
    // The set is filled once and shared through m_tagsItalian. These are the tags that
    // qualifySymbolItalian tests, so a picture for a further tag needs an entry here as well.
    return fillOnce(m_tagsItalian, {"Pl", "FutInd", "Sg", "ImpInd", "ImpSubj", "Perf", "Sup", "Comp",
                                    "Noun", "Dim", "Aug", "2P", "1P", "3P", "3PN", "123P", "Impv"});
}

void WInternalSymboliser::clearUnusedTagsItalian(QStringList& tags) const
{
    keepActiveTags(tags, activeTagsForItalian());
}

void WInternalSymboliser::qualifySymbolItalian(WCmlSymbol& symbol, const WCmlCC& cc,
                                               const WSymboliserQualifierOptions& options)
{
    const QStringList t = cc.tags();
    auto has = [&t](const char* tag) { return t.contains(QLatin1String(tag)); };
    // One picture file serves two purposes: the top right corner for an imperative and the full
    // right side for a comparative.
    const QString imperative = QStringLiteral("qualifiers\\ppavix\\e\\er.emf");
    const QString code = cc.conceptCode();
    // Codes beginning with 2 take the person and tense pictures and then return, so the plural and
    // degree pictures below are for other concepts.
    if (code.startsWith(QLatin1Char('2'))) {
        const QString third = QStringLiteral("qualifiers\\ppavix\\$\\3rd person s.emf");
        // The person tests are not exclusive and write to the same left side, in the order 123P,
        // 3P, 3PN, 1P, 2P. With several tags the later one stands.
        if (has("123P")) {
            symbol.setFullleft(third);
            if (has("Impv"))
                symbol.setTopright(imperative);
        }
        if (has("3P")) {
            symbol.setFullleft(has("Pl") ? QStringLiteral("qualifiers\\ppavix\\$\\3rd person pl.emf")
                                         : third);
            if (has("Impv"))
                symbol.setTopright(imperative);
        }
        if (has("3PN")) {
            symbol.setFullleft(has("Pl") ? QStringLiteral("qualifiers\\ppavix\\t\\they.emf")
                                         : QStringLiteral("graphics\\ppavix languages\\who.emf"));
            if (has("Impv"))
                symbol.setTopright(imperative);
        }
        if (has("1P")) {
            if (has("Impv"))
                symbol.setTopright(imperative);
            symbol.setFullleft(has("Pl") ? QStringLiteral("qualifiers\\ppavix\\w\\we.emf")
                                         : QStringLiteral("qualifiers\\ppavix\\i\\i.emf"));
        }
        if (has("2P")) {
            // An imperative in the second person shows no person picture, since it speaks to "you"
            // anyway. The first person, by contrast, gets both pictures.
            if (has("Impv"))
                symbol.setTopright(imperative);
            else
                symbol.setFullleft(has("Pl") ? QStringLiteral("qualifiers\\ppavix\\y\\you plural.emf")
                                             : QStringLiteral("qualifiers\\ppavix\\y\\you.emf"));
        }
        const QString past = QStringLiteral("qualifiers\\ppavix\\p\\past tense.emf");
        if (has("FutInd"))
            symbol.setTop(QStringLiteral("qualifiers\\ppavix\\f\\future.emf"));
        // Comes after the future and uses the same place, so a past tag has the last word.
        if (has("ImpInd") || has("ImpSubj") || has("Perf"))
            symbol.setTop(past);
        return;
    }
    if (has("Pl") && has("Noun") && !code.startsWith(QLatin1String("31")) && options.showPlurals()) {
        // The order of the tags matters for nouns that carry both numbers. "Sg" before "Pl" counts
        // as singular and gets no picture, "Pl" before "Sg" gets it, and so does "Pl" alone.
        const qsizetype singular = t.indexOf(QLatin1String("Sg"));
        if (singular < 0 || t.indexOf(QLatin1String("Pl")) < singular)
            symbol.setTopright(pluralQualifierPath());
    }
    if (has("Sup"))
        symbol.setFullright(QStringLiteral("qualifiers\\ppavix\\e\\est.emf"));
    if (has("Dim"))
        symbol.setBottomright(QStringLiteral("graphics\\pellix pavix\\s\\small.emf"));
    if (has("Aug"))
        symbol.setBottomright(QStringLiteral("graphics\\pellix pavix\\b\\big.emf"));
    if (has("Comp"))
        symbol.setFullright(imperative);
}

namespace {

bool itHasAny(const QStringList& tags, std::initializer_list<const char*> wanted)
{
    for (const char* t : wanted)
        if (itHas(tags, t))
            return true;
    return false;
}

// Case is ignored so that a word at the start of a sentence matches too. Concept codes go through
// itOneOf, which is exact.
bool itSame(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

bool itOneOf(const QString& code, std::initializer_list<const char*> codes)
{
    for (const char* c : codes)
        if (code == QLatin1String(c))
            return true;
    return false;
}

void itRemoveTags(QStringList& tags, std::initializer_list<const char*> gone)
{
    for (const char* t : gone)
        tags.removeAll(QLatin1String(t));
}

// Puts a copy of the map's first concept code back with new tags.
void itPutBack(WCmlCMap* map, const QStringList& tags)
{
    WCmlCC c = map->concepts().at(0);
    c.setTags(tags);
    // Inserting before removing means the list is not empty in between; the old entry has moved to
    // index 1 by then.
    map->concepts().insert(0, c);
    map->concepts().removeAt(1);
}

void itSetCode(WCmlCMap* map, int at, const char* code)
{
    // The place must exist. The entry is replaced at the same index, so a loop over the map can go
    // on counting.
    WCmlCC c = map->concepts().at(at);
    c.setConceptCode(QString::fromLatin1(code));
    map->concepts().removeAt(at);
    map->concepts().insert(at, c);
}

// The verb's person against the word before it: 1 when the person is
// settled there (the verb's own person tag is taken off, so no person
// picture repeats the subject), 2 when a third person is left open.
int itCheckLastPronoun(WCmlCMap* verb, const WCmlCMap* before)
{
    // Both maps need a first concept. The caller gets "before" from its neighbour step, which
    // returns no map without one.
    const QStringList vt = verb->concepts().at(0).tags();
    const QStringList pt = std::as_const(*before).concepts().at(0).tags();
    auto remove = [verb, &vt](const char* tag) {
        QStringList t = vt;
        // The tag must be present, because indexOf() would otherwise give -1 to removeAt(). The
        // conditions before each call make sure of it. Just the first occurrence is taken off.
        t.removeAt(t.indexOf(QLatin1String(tag)));
        itPutBack(verb, t);
        return 1;
    };
    // The singular forms of the present subjunctive are alike for three persons ("che io parli",
    // "che tu parli", "che lui parli"), so the verb's own person tags tell nothing. The subject
    // pronoun settles it and they all go.
    if (itHasAny(vt, {"PresSubj", "ImpSubj"}) && itHas(pt, "Nom") && itHasAny(pt, {"1P", "2P", "3P"})) {
        QStringList t = vt;
        itRemoveTags(t, {"1P", "2P", "3P"});
        itPutBack(verb, t);
        return 1;
    }
    // Person and number have to match on both sides: "io" with a 1P Sg verb agrees, "io" with a 1P
    // Pl verb does not.
    auto agree = [&vt, &pt](const char* person) {
        return itHas(pt, person) && itHas(vt, person)
            && ((itHas(pt, "Sg") && itHas(vt, "Sg")) || (itHas(pt, "Pl") && itHas(vt, "Pl")));
    };
    if (agree("1P") && itHas(pt, "Nom"))
        return remove("1P");
    if (agree("2P") && itHas(pt, "Nom"))
        return remove("2P");
    // An article counts as well, since the word before the verb may be a pronoun that the kit
    // tagged that way.
    const bool nominal = itHasAny(pt, {"Noun", "Pron", "QuantPron", "Art"});
    // "SP" satisfies the singular test here and the plural test below, on the verb as on the
    // subject.
    const bool singular = itHas(vt, "3P") && itHasAny(vt, {"Sg", "SP"})
        && ((itHas(pt, "3P") && itHasAny(pt, {"Sg", "SP"})) || nominal);
    // "Il gatto dorme": the noun is nominal and the verb 3P Sg, so 3P comes off and no person
    // picture repeats the cat. "che" is held back, as it does not show who acts.
    if (singular && !itSame(before->text(), "che")) {
        if (itHasAny(pt, {"2P", "1P"}))
            return 2;
        // An object pronoun is not the subject. "Lo vede" keeps its 3P, so the person is still
        // shown.
        if (!itHasAny(pt, {"Acc", "Dat"}))
            return remove("3P");
    } else if (!singular && itHas(vt, "3P") && itHas(vt, "Sg")) {
        // A proper name without the tags tested above is still accepted as subject of a singular
        // verb; anything else leaves the person open.
        return itHas(pt, "Prop") ? remove("3P") : 2;
    }
    const bool plural = itHas(vt, "3P") && itHasAny(vt, {"Pl", "SP"})
        && ((itHas(pt, "3P") && itHasAny(pt, {"Pl", "SP"})) || nominal);
    // The plural follows the singular rule, with first and second persons and object pronouns shut
    // out in one condition.
    if (plural && !itHasAny(pt, {"2P", "1P"}) && !itHasAny(pt, {"Acc", "Dat"}))
        return remove("3P");
    return 2;
}

} // namespace

int WInternalSymboliser::cmapModifiedItalian(const QList<int>& path, WCmlContentElementList& list,
                                             WCmlCMap* map, WCmlCMap** verdict, int*)
{
    *verdict = map;
    // The rules below read the first concept without asking again.
    if (!map || map->concepts().isEmpty())
        return 0;
    auto drop = [verdict] {
        *verdict = nullptr;
        return 1;
    };
    // A rule that keeps only fixed concept codes acts where the database
    // holds one of them; the generated databases lack most, and the rule
    // would otherwise strip every reading.
    auto known = [this](std::initializer_list<const char*> codes) {
        return anyConceptCodeKnown(codes, WCml::Italian);
    };
    // True when the code is allowed, and also when the database holds none of the codes listed. A
    // false result is therefore a firm reason to drop the reading.
    auto mustBe = [&known](const QString& code, std::initializer_list<const char*> codes) {
        return !known(codes) || itOneOf(code, codes);
    };
    auto neighbour = [this, &list, &path](int direction) -> WCmlCMap* {
        WCmlCMap* n = nullptr;
        QList<int> at;
        adjacentSentenceCMap(path, list, &n, at, direction);
        // A neighbour without concepts is reported as none, so callers may read its first concept
        // after a null check alone.
        return n && !n->concepts().isEmpty() ? n : nullptr;
    };
    // These values describe the word as it came in. Rules that follow a change to the map read it
    // again instead of trusting them.
    const WCmlCC cc = map->concepts().at(0);
    const QString code = cc.conceptCode();
    const QString base = cc.baseWord();
    const QString pos = cc.pos();
    const QStringList tags = cc.tags();
    const QString text = map->text();
    const int count = int(map->concepts().size());

    // 1. "molto" before an adjective or a noun.
    if (itSame(base, "molto")) {
        // An adjective after it asks for one code of "molto", a concept beginning with 3 for
        // another. With a neighbour found the word is settled and the later rules are skipped;
        // without one it goes on through them.
        if (const WCmlCMap* next = neighbour(1)) {
            const WCmlCC n = std::as_const(*next).concepts().at(0);
            if (n.pos() == QLatin1String("ADJSG"))
                return mustBe(code, {"41320100410100000"}) ? 0 : drop();
            if (n.conceptCode().startsWith(QLatin1Char('3')))
                return mustBe(code, {"40320100000000000"}) ? 0 : drop();
            return 0;
        }
    }

    // 2. A verb with attached pronouns ("mangiarlo"), or pronouns before an
    // auxiliary: each pronoun takes the concept of its person.
    if (count > 1) {
        // The test for an auxiliary at the end comes first in choosing the range: pronouns then
        // lie at 0 to count - 2, otherwise behind the verb at 1 to count - 1.
        const bool verbFirst = itHas(tags, "Verb");
        const bool auxLast =
            std::as_const(*map).concepts().last().pos().startsWith(QLatin1String("VAUX"));
        if (verbFirst || auxLast) {
            const int from = auxLast ? 0 : 1;
            int to = auxLast ? count - 2 : count - 1;
            // The kit gives every third-person clitic the lemma "lo" or
            // "gli", whose only concept is the article's: such a pronoun
            // shows nothing rather than "the", and the person checks below
            // must not throw the verb away with it.
            for (int k = to; k >= from; --k) {
                // The loop runs from the end, so a removal does not move the entries still to be
                // visited, and to shrinks with it. For "mangiarlo" with "lo" carrying an article
                // code, from and to are both 1; the pronoun goes, to becomes 0 and the checks
                // below have nothing left to do.
                const WCmlCC c = map->concepts().at(k);
                if (itHas(c.tags(), "3P") && itHas(c.tags(), "Pron")
                    && c.conceptCode().startsWith(QLatin1Char('1'))
                    && !itSame(c.baseWord(), "ne")) {
                    map->concepts().removeAt(k);
                    --to;
                }
            }
            for (int k = from; k <= to; ++k) {
                const WCmlCC c = map->concepts().at(k);
                const QString b = c.baseWord();
                const QStringList ct = c.tags();
                const QString cCode = c.conceptCode();
                // First and second person pronouns are given their code outright where it is
                // known, so a differing reading is corrected and not dropped.
                if (itSame(b, "io")) {
                    if (known({"50010020000000000"}))
                        itSetCode(map, k, "50010020000000000");
                    continue;
                }
                // "ci" can also mean a place or thing, so three codes are accepted. Another code
                // drops the whole map, verb included.
                if ((itSame(b, "ci") || itSame(b, "noi"))
                    && !mustBe(cCode, {"50010030000000000", "40300100610000000", "40300100380000000"}))
                    return drop();
                if (itSame(b, "tu")) {
                    if (known({"50010020060000000"}))
                        itSetCode(map, k, "50010020060000000");
                    continue;
                }
                if (itSame(b, "vi") || itSame(b, "voi")) {
                    if (known({"50010030060000000"}))
                        itSetCode(map, k, "50010030060000000");
                    continue;
                }
                // Third persons are checked and not set, since gender and number leave a choice of
                // codes. Of two equal maps that differ in this pronoun, just the fitting one
                // stays.
                const bool third = itHas(ct, "3P");
                if (third && itHas(ct, "Fem") && itHas(ct, "Sg")
                    && !mustBe(cCode, {"50010020110000000", "50010020220000000"}))
                    return drop();
                if (third && itHas(ct, "Masc") && itHas(ct, "Sg")
                    && !mustBe(cCode, {"50010020090000000", "50010020220000000"}))
                    return drop();
                if (third && itHas(ct, "MF") && itHas(ct, "Sg") && !mustBe(cCode, {"50010020220000000"}))
                    return drop();
                if (third && itHas(ct, "Pl") && !mustBe(cCode, {"50010030090000000", "50010030160000000"}))
                    return drop();
                if (itSame(b, "ne") && known({"10320100410000000"}))
                    itSetCode(map, k, "10320100410000000");
            }
            // A past participle loses the concept right behind it. The size is asked again because
            // the loop above may have removed the pronouns already.
            if (itHas(tags, "PastPart") && !itHas(tags, "Impv") && map->concepts().size() > 1)
                map->concepts().removeAt(1);
            // The verdict still points at the map, so 1 here means kept and settled, not dropped.
            // The later rules, among them the check against the subject, do not run.
            return 1;
        }
    }

    // 3. An elided article or articulated preposition ("dell'acqua").
    bool article = false;
    bool trim = false;
    if (count > 1) {
        // Each elided form is listed with the codes that its first concept may have.
        static const QList<QPair<const char*, QStringList>> elided{
            {"l'", {"10900100010000000"}},
            {"dell'", {"70900100260000000", "11900100260000000"}},
            {"sull'", {"70300100000000000"}},
            {"nell'", {"70300100030000000"}},
            {"dall'", {"70300100450000000", "70300100450100000"}},
            {"coll'", {"70900100350000000"}},
            {"all'", {"70300100680100000", "70300100400000000"}}};
        const QString secondCode = std::as_const(*map).concepts().at(1).conceptCode();
        // An empty code gives a null character, which matches none of the three digits, so a
        // silent second part does not set off the rule.
        const QChar second = secondCode.isEmpty() ? QChar() : secondCode.at(0);
        const bool content = second == QLatin1Char('3') || second == QLatin1Char('4')
            || second == QLatin1Char('5');
        for (const auto& row : elided) {
            if (!content || !text.startsWith(QLatin1String(row.first), Qt::CaseInsensitive))
                continue;
            bool anyKnown = false;
            for (const QString& c : row.second)
                anyKnown = anyKnown || conceptCodeKnown(c, WCml::Italian);
            // Does the work of mustBe for a list that is built at run time: with no code known the
            // reading passes.
            if (anyKnown && !row.second.contains(code))
                return drop();
            // article tells the trimming below to spare the second concept, the word that the
            // elided form belongs to.
            article = trim = true;
        }
    }

    // 4. Pronouns and possessives: the concept must fit person, gender and
    // number.
    if (code.startsWith(QLatin1Char('5')) || code.startsWith(QLatin1Char('1'))) {
        // Before this point "gli" may still carry a possessive or article code under the same
        // text; those two codes are refused without asking the database.
        if (itSame(text, "gli") && itOneOf(code, {"51010020100000000", "10010020100000000"}))
            return drop();
        // The possessive is checked before the person rules, which go by gender and number.
        if (itSame(base, "suo") && itHas(tags, "Poss")
            && !mustBe(code, {"51010020230000000", "51010020220000000"}))
            return drop();
        if (itHas(tags, "Fem") && itHas(tags, "3P") && itHas(tags, "Sg")
            && !mustBe(code, {"50010020110000000", "50010020220000000"}))
            return drop();
        if (itHas(tags, "Masc") && itHas(tags, "3P") && itHas(tags, "Sg")
            && !mustBe(code, {"50010020090000000", "50010020220000000"}))
            return drop();
        if (itSame(text, "loro")) {
            // A previous word without a concept has no article tag.
            const WCmlCMap* before = neighbour(-1);
            // "loro" is possessive when it is tagged so or follows a definite article, as in "il
            // loro cane". Then it must have one of the possessive codes.
            const bool def = before && itHas(std::as_const(*before).concepts().at(0).tags(), "Def");
            if ((def || itHas(tags, "Poss")) && !mustBe(code, {"51010030100000000", "51010030160000000"}))
                return drop();
        }
        if (itHas(tags, "3P") && itHas(tags, "Pl")
            && !mustBe(code, {"50010030110000000", "50010030160000000"}))
            return drop();
    }

    // 5. One concept for the word: the parts between its first (and an
    // elided article's noun) and its last noun go.
    const bool nounLast = count >= 2 && itHas(std::as_const(*map).concepts().last().tags(), "Noun");
    // nounLast was taken before anything is cut, because the trimming below changes which concept
    // is last.
    if (pos == QLatin1String("PREPARTSG") || pos == QLatin1String("PREPARTPL"))
        trim = true;
    // A form ending in "vi" with a verb code is trimmed unless it is an infinitive: "parlavi" ends
    // that way by its tense and not by an attached pronoun.
    if (text.right(2).compare(QLatin1String("vi"), Qt::CaseInsensitive) == 0
        && code.startsWith(QLatin1Char('2'))) {
        bool infinitive = false;
        for (const QString& t : tags)
            infinitive = infinitive || t.compare(QLatin1String("VInf"), Qt::CaseInsensitive) == 0;
        if (!infinitive)
            trim = true;
    }
    // Words with a code other than a verb's are trimmed too, except those that begin with "l'" or
    // "d'", where the second part is the word itself.
    if (!code.startsWith(QLatin1Char('2')) && !text.startsWith(QLatin1String("l'"), Qt::CaseInsensitive)
        && !text.startsWith(QLatin1String("d'"), Qt::CaseInsensitive))
        trim = true;
    if (trim) {
        // With four concepts, the last a noun, keep is 2 and the entries at 1 go until the first
        // and the noun remain. With an elided article keep is 3, and removal starts at 2 to spare
        // the word after it. keep is never below the index removed, so that index exists.
        const int keep = 1 + (article ? 1 : 0) + (nounLast ? 1 : 0);
        while (map->concepts().size() > keep)
            map->concepts().removeAt(article ? 2 : 1);
    }

    // 6. Feminine persons.
    if (feminineConcept(map))
        return 1;

    // 7. Verbs.
    if (!map->concepts().at(0).conceptCode().startsWith(QLatin1Char('2')))
        return 0;

    // The auxiliaries' readings against their tenses; code0 is the code the
    // word had when the verb rules began.
    const QString code0 = map->concepts().at(0).conceptCode();
    // These three codes are the auxiliary readings for past, future and present that the checks
    // below compare with the tense tags.
    const char* kPast = "20310010290100000";
    const char* kFuture = "21310010290100000";
    const char* kPresent = "20900011030000000";
    // Returns false when the reading has to go. main is the code of the verb in its full meaning,
    // which is accepted beside the auxiliary code for each tense; an imperative accepts main
    // alone.
    auto auxiliaryChecks = [&](const char* main) {
        QStringList t = map->concepts().at(0).tags();
        if (itHasAny(t, {"PresInd", "PresSubj", "Cond"}) && !mustBe(code0, {kPresent, main}))
            return false;
        if (itHasAny(t, {"ImpInd", "ImpSubj", "Perf"})) {
            if (!mustBe(code0, {kPast, main}))
                return false;
            // The past code already carries the tense, so its tags are taken off and no past
            // picture is added. With the main code they stay, because there the picture is needed.
            // The future below works the same way.
            if (code0 == QLatin1String(kPast)) {
                itRemoveTags(t, {"ImpInd", "ImpSubj", "Perf"});
                itPutBack(map, t);
            }
        }
        if (itHas(t, "FutInd")) {
            if (!mustBe(code0, {main, kFuture}))
                return false;
            if (code0 == QLatin1String(kFuture)) {
                itRemoveTags(t, {"FutInd"});
                itPutBack(map, t);
            }
        }
        if (itHas(t, "Impv") && !mustBe(code0, {main}))
            return false;
        return true;
    };
    // A next word counts as a verb by its concept code, not by its part of speech.
    auto verbNext = [&neighbour] {
        const WCmlCMap* next = neighbour(1);
        return next && std::as_const(*next).concepts().at(0).conceptCode().startsWith(QLatin1Char('2'));
    };
    const QString verbBase = map->concepts().at(0).baseWord();
    // 1. "avere": before a verb it is the auxiliary of a past.
    if (verbBase == QLatin1String("avere")) {
        if (verbNext()) {
            QStringList t = map->concepts().at(0).tags();
            // The future has to be noted before the tags are removed, since it decides which of
            // the two auxiliary codes is accepted: "avrà mangiato" needs the future one, "ha
            // mangiato" the past one.
            const bool future = itHas(t, "FutInd");
            itRemoveTags(t, {"FutInd", "ImpInd", "ImpSubj", "Perf"});
            itPutBack(map, t);
            if (!mustBe(code0, {future ? kFuture : kPast}))
                return drop();
        } else if (!auxiliaryChecks("20230020270000000")) {
            return drop();
        }
    }
    // 2. "essere".
    if (verbBase == QLatin1String("essere") && !auxiliaryChecks("20230011120000000"))
        return drop();
    // 3. A finite auxiliary or "venire" before a verb shows no tense of its
    // own.
    {
        const WCmlCC c3 = map->concepts().at(0);
        // pos is the part of speech the word came in with, while the base word is read from the
        // map as it stands now.
        if ((pos == QLatin1String("VAUXF") || itSame(c3.baseWord(), "venire")) && verbNext()) {
            QStringList t = c3.tags();
            // Again the tenses are read first and then removed. For "venire" they still pick the
            // code: "viene mangiato" needs the present one, "verrà mangiato" the future one.
            const bool past = itHasAny(t, {"ImpInd", "ImpSubj", "Perf"});
            const bool present = itHasAny(t, {"PresInd", "PresSubj", "Cond"});
            const bool future = itHas(t, "FutInd");
            itRemoveTags(t, {"FutInd", "ImpInd", "ImpSubj", "Perf"});
            itPutBack(map, t);
            if (itSame(map->concepts().at(0).baseWord(), "venire")
                && ((past && !mustBe(code0, {kPast})) || (present && !mustBe(code0, {kPresent}))
                    || (future && !mustBe(code0, {kFuture}))))
                return drop();
        }
    }
    // 4. The subject before the verb.
    if (const WCmlCMap* before = neighbour(-1))
        return itCheckLastPronoun(map, before);
    // With no usable word before it the person stays open, the same answer as itCheckLastPronoun
    // gives when nothing agrees.
    return 2;
}

bool WInternalSymboliser::duplicateCMapItalian(const QList<int>&, WCmlContentElementList&,
                                              WCmlCMap* word, WCmlCMap* copy, int code)
{
    return duplicateThirdPersonPlural(word, copy, code);
}

bool WInternalSymboliser::shouldRemoveSingularItalian(const QStringList& tags) const
{
    return hasTagWithout(tags, {"Pl"}, {"Sg", "SP"});
}

WConceptList WInternalSymboliser::parseNounPhraseItalian(QList<WTokenizedWord*>& words,
                                                         QStringList& strings,
                                                         WCml::Language language, bool last)
{
    const QStringList phraseTags = WTokenizer::nounPhraseTags(language);
    const QStringList adjectiveTags = WTokenizer::adjectiveTags(language);
    const QStringList nounOnly = WTokenizer::nounOnlyTags(language);
    auto holds = [](const QStringList& tags, const char* tag) {
        for (const QString& t : tags)
            if (t.compare(QLatin1String(tag), Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    // Collects the roots of a morpheme's readings that can stand in a noun phrase, so the look-up
    // may combine readings other than the first of each word.
    auto roots = [&phraseTags](const WTokenizedMorpheme& m) {
        QStringList out;
        for (const WTokenizedSense& s : m.senses)
            if (phraseTags.contains(s.partOfSpeech))
                out << (s.rootForm.isEmpty() ? s.rootForm : s.rootForm.trimmed());
        return out;
    };
    // The longest run is tried first and shortened from the end, down to two words. Everything
    // gathered for one length is thrown away when it finds no concept, so words and strings change
    // just on success.
    for (int n = words.size(); n >= 2; --n) {
        QList<QStringList> lists;
        QStringList tags;
        QString phrase, phrasePos;
        // noun takes 1 for singular with a plural second reading, 2 for the reverse, 3 for
        // singular and 4 for plural; 0 means no noun was met. adjective takes 2 when its number is
        // open, 1 for plural and -1 otherwise.
        int noun = 0;
        int adjective = -1;
        bool nounSeen = false;
        for (int i = 0; i < n; ++i) {
            const WTokenizedWord* word = words.at(i);
            if (!phrase.isEmpty())
                phrase += QLatin1Char(' ');
            const WTokenizedSense* first = word->firstSense();
            if (!first || !phraseTags.contains(first->partOfSpeech))
                continue;
            const QString p = first->partOfSpeech;
            const WTokenizedMorpheme& morpheme = word->morphemes.at(0);
            const QStringList a = first->morphoTags;
            // The second reading is looked at just to see whether the form serves both numbers, as
            // "città" does.
            const QStringList b =
                morpheme.senses.size() > 1 ? morpheme.senses.at(1).morphoTags : QStringList();
            if (adjectiveTags.contains(p)) {
                if ((holds(a, "Sg") && holds(b, "Pl")) || (holds(a, "Pl") && holds(b, "Sg")))
                    adjective = 2;
                else if (holds(a, "Pl"))
                    adjective = 1;
            }
            // The first noun fixes the number of the phrase; a noun in a complement does not
            // change it.
            if (!nounSeen && nounOnly.contains(p)) {
                if (holds(a, "Sg") && holds(b, "Pl"))
                    noun = 1;
                if (holds(a, "Pl") && holds(b, "Sg"))
                    noun = 2;
                nounSeen = true;
                if (noun == 0)
                    noun = holds(a, "Pl") ? 4 : 3;
            }
            tags += a;
            // Unlike the number, the part of speech comes from the last noun in the run.
            if (nounOnly.contains(p))
                phrasePos = p;
            lists << roots(morpheme);
            // An elided word ("dell'") also offers the readings of its last part.
            if (morpheme.text.endsWith(QLatin1Char('\''))) {
                // For "dell'acqua" the first morpheme gives one list and "acqua" a second, so the
                // noun behind the apostrophe takes part in the look-up.
                const QStringList more = roots(word->morphemes.constLast());
                if (!more.isEmpty())
                    lists << more;
            }
            phrase += word->leadingPunctuation + word->text + word->trailingPunctuation;
        }
        const QLatin1String sg("Sg"), pl("Pl");
        if (noun == 1 || noun == 2) {
            // A plural adjective settles a noun that serves both numbers, so the singular tags go.
            if (adjective == 1) {
                tags.removeAll(sg);
            } else {
                const QLatin1String find = noun == 1 ? sg : pl;
                // Otherwise one number tag is turned into a double one, "SgPl" or "PlSg" by which
                // reading came first. It is the last such tag when the caller sets "last" and the
                // adjective is open too, otherwise the first.
                const qsizetype at = last && adjective == 2 ? tags.lastIndexOf(find) : tags.indexOf(find);
                if (at >= 0)
                    tags[at] = noun == 1 ? QStringLiteral("SgPl") : QStringLiteral("PlSg");
            }
        } else if (noun == 3) {
            // A noun of fixed number overrules the tags of its companions: the opposite number is
            // removed throughout.
            tags.removeAll(pl);
        } else if (noun == 4) {
            tags.removeAll(sg);
        }
        // A leading article "lo" is no part of the phrase's name.
        if (!lists.isEmpty() && !lists.first().isEmpty()
            && lists.first().first().toLower() == QLatin1String("lo"))
            lists.removeFirst();
        WConceptList concepts;
        // An empty result counts as a failure even if the check itself succeeds, and the next
        // shorter run is tried.
        if (!checkLists(lists, QString(), concepts, language) || concepts.isEmpty())
            continue;
        strings += tags;
        // Words behind the run are freed from the phrase.
        for (int w = n; w < words.size(); ++w)
            words[w]->nounPhrase = -1;
        // The order of prepending gives the same layout as the French version: look-up text, part
        // of speech, phrase, then the rest. The first place is left empty here, and a run without
        // a noun is passed on as NSG.
        strings.prepend(phrase);
        strings.prepend(phrasePos.isEmpty() ? QStringLiteral("NSG") : phrasePos);
        strings.prepend(QString());
        return concepts;
    }
    return WConceptList();
}
