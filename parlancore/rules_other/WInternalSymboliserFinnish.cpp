/*
 * Takes Finnish words from tagged senses to pictures, with the sentence pass doing the heaviest
 * work. It marks compound boundaries, splits compounds that have no concept of their own into
 * parts that do, and then fixes the roots of single forms. The post-filter compares a word with
 * its neighbours, drops concepts that do not fit and removes person tags the word before already
 * shows. The qualifiers draw case, owner, person and tense from what remains. Root forms with "#"
 * between the parts are shared by the steps of the sentence pass, so those steps must keep their
 * order.
 */
#include "WInternalSymboliser.h"

#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlSymbol.h"
#include "WRuleWords.h"
#include "WTokenizedSentence.h"
#include "WTokenizedWord.h"
#include "private/WRuleTags.h"

// Finnish members of the rule families: compound roots repaired and split in
// the sentence pass, function words reordered at lookup, auxiliaries and
// persons settled in the post-filter, and the case, possessive and verb
// qualifiers.

namespace {

using T = WRuleTags;

// Callers give the short key: PITAA is looked up as ISYM_FIN_PITAA.
QString finnishWord(const char* name)
{
    return WRuleWords::value(QStringLiteral("ISYM_FIN_") + QLatin1String(name));
}

// True when the word is set and equals the text exactly.
bool isFinnishWord(const QString& text, const char* name)
{
    return WRuleWords::matches(text, QStringLiteral("ISYM_FIN_") + QLatin1String(name));
}

// Numbers, abbreviations and Q go through the same agreement rules and get the same case and owner
// pictures as nouns.
bool isNounTag(const QString& pos)
{
    return T::isOneOf(pos, {"N", "NUM", "ABBR", "Q"});
}

} // namespace

// ---------------------------------------------------------------- sentence pass

void WInternalSymboliser::dealSentenceIteratorFinnish(SentenceIterator sentence, const QString& text)
{
    QList<WTokenizedWord>& words = sentence->words;
    for (WTokenizedWord& word : words) {
        for (int m = 0; m < word.morphemes.size(); ++m) {
            {
                QList<WTokenizedSense>& senses = word.morphemes[m].senses;
                if (senses.size() > 1) {
                    const WTokenizedSense& s0 = senses.at(0);
                    const WTokenizedSense& s1 = senses.at(1);
                    // A guessed compound gives way to the second reading when that one carries a
                    // third-person ending.
                    const bool compoundPerson = s0.rootForm.contains(QLatin1Char('#'))
                        && s1.morphoTags.contains(QLatin1String("3"));
                    // The ending "-ilta" is also the word "ilta" (evening). "Taloilta" read as
                    // "talo#ilta" gives way to a second reading tagged as an ablative, "from the
                    // houses".
                    const bool evening = s0.rootForm.toLower().contains(QLatin1String("#ilta"))
                        && s1.morphoTags.contains(QLatin1String("ABL"));
                    // Both answers are worked out before the move, because s0 and s1 refer into
                    // the list that it reorders.
                    if (compoundPerson || evening)
                        senses.move(1, 0);
                }
            }
            {
                WTokenizedMorpheme& morpheme = word.morphemes[m];
                // Has to run before the split: it turns hyphens into the "#" that
                // splitCompoundFinnish looks for.
                for (int s = 0; s < morpheme.senses.size(); ++s)
                    fixTokenizedSenseFinnishAdvance(morpheme.senses[s], morpheme.text, text, QString(),
                                                    false);
            }
            // A word followed by its sentence mark counts as one morpheme;
            // the kit spells the mark's class "PUNCT" ("SENT" in older data).
            int count = int(word.morphemes.size());
            if (count > 1 && !word.morphemes.at(1).senses.isEmpty()
                && T::isOneOf(word.morphemes.at(1).senses.at(0).partOfSpeech, {"SENT", "PUNCT"}))
                count = 1;
            // The loop reads the number of morphemes anew at each turn, so the parts a split
            // appends are visited as well and get the fixes below. The first part skips them.
            if (count == 1 && splitCompoundFinnish(word))
                continue;
            WTokenizedMorpheme& morpheme = word.morphemes[m];
            for (int s = 0; s < morpheme.senses.size(); ++s)
                fixTokenizedSenseFinnish(morpheme.senses[s], morpheme.text, text, QString(), false);
        }
    }
}

// Splits the first morpheme at "#" when the whole word has no concept and the parts do. It tries
// the parts as they are, then, for three parts, the last two joined. The word is written to only
// after the look-ups have succeeded, so false means it is unchanged.
bool WInternalSymboliser::splitCompoundFinnish(WTokenizedWord& word)
{
    // A word without a first sense is left whole.
    if (word.morphemes.isEmpty() || word.morphemes.at(0).senses.isEmpty())
        return false;
    // Copies, because the first morpheme's senses are overwritten below and the list of morphemes
    // grows while the parts are still being built from them.
    const WTokenizedMorpheme whole = word.morphemes.at(0);
    const WTokenizedSense first = whole.senses.at(0);
    if (first.partOfSpeech == QLatin1String("NUM"))
        return false;
    const QString root = first.rootForm;
    if (!root.contains(QLatin1Char('#')))
        return false;
    const WTokenizedWord blank;
    // Works on a copy of the text, so the roots keep their marks and capitals. The blank word
    // merely fills a parameter that modifyTestForStarsFinnish does not use.
    auto cleaned = [this, &blank](QString text) {
        modifyTestForStarsFinnish(text, blank);
        return text.toLower();
    };
    auto found = [this](const QString& text) { return !conceptsFromWord(text, WCml::Finnish).isEmpty(); };
    // A compound with a concept of its own means more than its parts and stays whole.
    if (found(cleaned(root)))
        return false;
    QStringList parts;
    // Cuts at the first two marks at most: "a#b" gives two parts, and "a#b#c#d" gives "a", "b" and
    // "c#d".
    const qsizetype hash = root.indexOf(QLatin1Char('#'));
    parts.append(root.left(hash));
    const QString rest = root.mid(hash + 1);
    const qsizetype second = rest.indexOf(QLatin1Char('#'));
    if (second >= 0) {
        parts.append(rest.left(second));
        parts.append(rest.mid(second + 1));
    } else {
        parts.append(rest);
    }
    bool passed = true;
    for (QString& part : parts) {
        const QString c = cleaned(part);
        if (found(c))
            continue;
        // The first part of a compound often stands in the genitive, which ends in n. For
        // "talon#mies", "talon" is tried first and, if unknown, "talo", which then replaces the
        // part.
        if (c.endsWith(QLatin1Char('n')) && found(c.left(c.size() - 1))) {
            part = c.left(c.size() - 1);
            continue;
        }
        passed = false;
        break;
    }
    if (!passed) {
        // Two parts leave nothing to join but the whole word, which has already been looked up
        // without success.
        if (parts.size() == 2)
            return false;
        const QStringList kept = parts;
        const QStringList joinedFirst{kept.at(0) + kept.at(1), kept.at(2)};
        bool allFound = true;
        for (const QString& p : joinedFirst)
            allFound = allFound && found(cleaned(p));
        // Two entries that are both known as the first and second parts
        // joined still leave the word whole: only the later join splits.
        if (allFound)
            return false;
        // For "a#b#c" this tries "a" and "bc". Both must be known, or the word stays whole.
        const QStringList joinedLast{kept.at(0), kept.at(1) + kept.at(2)};
        for (const QString& p : joinedLast) {
            if (!found(cleaned(p)))
                return false;
        }
        parts = joinedLast;
    }
    // Remembered from the whole word because the tags are shared out among the parts. The first
    // keeps the tags without PL and gains cw, a middle one gets none, and the last gets PL alone.
    // A two-part word tagged INE and PL gives INE and cw, then PL.
    const bool plural = first.morphoTags.contains(QLatin1String("PL"));
    for (int j = 0; j < parts.size(); ++j) {
        WTokenizedSense s = first;
        s.rootForm = parts.at(j);
        QStringList tags = first.morphoTags;
        tags.append(QStringLiteral("cw"));
        if (j < parts.size() - 1)
            tags.removeAll(QStringLiteral("PL"));
        if (parts.size() == 3 && j == 1)
            tags.clear();
        if (j == parts.size() - 1) {
            tags.clear();
            if (plural)
                tags.append(QStringLiteral("PL"));
        }
        s.morphoTags = tags;
        if (j == 0) {
            // The first part takes over the existing morpheme, and its other readings go. The
            // later parts are copies of the original morpheme, so each still has the text of the
            // whole word.
            word.morphemes[0].senses = {s};
        } else {
            WTokenizedMorpheme m = whole;
            m.senses = {s};
            word.morphemes.append(m);
        }
    }
    return true;
}

// Prepares roots for the split and for look-up. The result is false whatever was changed.
bool WInternalSymboliser::fixTokenizedSenseFinnishAdvance(WTokenizedSense& sense, QString, QString,
                                                          QString, bool) const
{
    const QString l = sense.rootForm.toLower();
    if (l == QLatin1String("lintu#lauta#materiaali")) {
        sense.rootForm = QStringLiteral("lintu#materiaali");
    } else if (l == QLatin1String("yli#huomenna")) {
        // Written as one word, so that it is not split into "yli" (over) and "huomenna" (tomorrow)
        // but looked up as "the day after tomorrow".
        sense.rootForm = QStringLiteral("ylihuomenna");
        sense.partOfSpeech = QStringLiteral("N");
    } else if (l.contains(QLatin1Char('-'))) {
        // A hyphen counts as a boundary between parts. The lower-cased root is the one stored, so
        // "Etelä-Suomi" becomes "etelä#suomi".
        sense.rootForm = QString(l).replace(QLatin1Char('-'), QLatin1Char('#'));
    }
    return false;
}

// Mostly goes by the form in the text, since many Finnish function words have concepts under an
// inflected form rather than under the base form. The first rule that fits ends the work, and the
// result is false on every path.
bool WInternalSymboliser::fixTokenizedSenseFinnish(WTokenizedSense& sense, QString morphemeText,
                                                   QString, QString, bool) const
{
    const QString w = morphemeText.toLower();
    const QString l = sense.rootForm.toLower();
    // As a noun the word comes under the noun rules of the post-filter and can get the plural and
    // case pictures.
    if (w == QLatin1String("blondi") && sense.partOfSpeech == QLatin1String("A")) {
        sense.partOfSpeech = QStringLiteral("N");
        return false;
    }
    // "vuoteen" is both into a year ("vuoteen 1990 asti") and a bed's; in
    // text it is nearly always the year.
    if (w == QLatin1String("vuoteen") && l == QLatin1String("vuode")) {
        sense.rootForm = QStringLiteral("vuosi");
        return false;
    }
    // These genitives keep their own form as root instead of that of the pronoun.
    // checkLastPronounFinnish counts on this when it compares a base word with "minun".
    if (T::isOneOf(w, {"minun", "sinun", "sen"})) {
        sense.rootForm = w;
        return false;
    }
    // Without the ELA tag the qualifiers do not add the picture for "away from" to these words.
    if (T::isOneOf(w, {"jonain", "jonakin"})) {
        sense.morphoTags.removeAll(QStringLiteral("ELA"));
        return false;
    }
    // "Paljonko" (how much) and "montako" (how many) are question words in themselves. Their kO
    // tag goes, or the qualifiers would add a question picture to a picture that already asks.
    if (sense.morphoTags.contains(QLatin1String("kO"))
        && (l == QLatin1String("paljon") || l == QLatin1String("moni"))) {
        sense.rootForm = l == QLatin1String("paljon") ? QStringLiteral("paljonko") : QStringLiteral("montako");
        sense.partOfSpeech = QStringLiteral("PRON");
        sense.morphoTags.removeAll(QStringLiteral("kO"));
        return false;
    }
    for (std::initializer_list<const char*> group :
         {std::initializer_list<const char*>{"3PPERSSG"}, {"TEST1S", "TEST2S"},
          {"1PPERSPL", "2PPERSPL", "3PPERSPL"}}) {
        for (const char* key : group) {
            // The text is already in lower case and the comparison is exact, so the table must
            // hold these words in lower case too.
            if (isFinnishWord(w, key)) {
                sense.rootForm = finnishWord(key);
                return false;
            }
        }
    }
    if (w == QLatin1String("niiden")) {
        sense.rootForm = w;
        return false;
    }
    // Three forms for one place share a root, so that they lead to the same concept.
    if (isFinnishWord(w, "TASSA") || isFinnishWord(w, "TAHAN") || isFinnishWord(w, "TANNE")) {
        sense.rootForm = finnishWord("TASSA");
        return false;
    }
    // The match is against fixed forms here, so nothing has yet shown that SIELLA is set. Without
    // the test an unset key would empty the root.
    if ((w == QLatin1String("tuolla") || w == QLatin1String("tuonne")) && !finnishWord("SIELLA").isEmpty()) {
        sense.rootForm = finnishWord("SIELLA");
        return false;
    }
    for (const char* key : {"MISSA", "MITA", "MIKA"}) {
        if (isFinnishWord(w, key)) {
            sense.rootForm = finnishWord(key);
            return false;
        }
    }
    // "Miksi" (why) is also a form of "mikä", and "kenen" (whose) one of "kuka". Under the base
    // form their own meaning would be lost.
    if (T::isOneOf(w, {"miksi", "kuka", "kuinka", "kenen"}))
        sense.rootForm = w;
    return false;
}

const QSet<QString>& WInternalSymboliser::activeTagsForFinnish() const
{
    return m_tagsFinnish.tags;
}

void WInternalSymboliser::clearUnusedTagsFinnish(QStringList& tags) const
{
    WRuleTags::keepOnly(tags, activeTagsForFinnish());
}

// ---------------------------------------------------------------- concept lookup

void WInternalSymboliser::modifyTestForStarsFinnish(QString& text, const WTokenizedWord&) const
{
    removeKitMarks(text);
}

void WInternalSymboliser::modifyCCListFinnish(CandidateLists& lists, const QStringList& pos, int index)
{
    if (index < 0 || index >= pos.size())
        return;
    const QString p = pos.at(index);
    // At the start of the list a 53 candidate comes to the front; at later positions the other
    // candidates go before the 53 ones.
    if (T::isOneOf(p, {"ADV", "PRON", "SUB", "Q"})) {
        if (index > 0)
            T::moveOthersBefore53(lists);
        else
            T::moveFirst53ToFront(lists);
    }
    // "Kuin" (than, as) is also a form of "kuu" (moon). Where a list starts with the moon and
    // offers "kuin" too, the first such candidate takes its place.
    if (p == QLatin1String("N")) {
        for (CandidateList& list : lists) {
            if (list.size() < 2 || list.at(0).first.rootForm != QLatin1String("kuu"))
                continue;
            for (int i = 1; i < list.size(); ++i) {
                if (list.at(i).first.rootForm == QLatin1String("kuin")) {
                    list.move(i, 0);
                    break;
                }
            }
        }
    }
}

// ---------------------------------------------------------------- post-filter

int WInternalSymboliser::cmapModifiedFinnish(const QList<int>& path, WCmlContentElementList& list,
                                             WCmlCMap* word, WCmlCMap** verdict, int*)
{
    // Stands as the verdict unless `drop` sets it to null. The result 2 is the code on which
    // duplicateCMapFinnish offers a further reading.
    if (verdict)
        *verdict = word;
    if (!word || word->concepts().isEmpty())
        return 0;
    auto drop = [verdict]() {
        if (verdict)
            *verdict = nullptr;
        return 1;
    };
    WCmlCC c = word->concepts().at(0);
    const QString text = word->text();
    // Searching from position 1 and asking for text after the comma finds a comma between two
    // words: "a,b" counts, while "talo," with its closing comma does not.
    const qsizetype comma = text.indexOf(QLatin1Char(','), 1);
    if (word->concepts().size() == 2 && comma > 0 && comma < text.size() - 1) {
        // Two words joined by a comma are no concept of their own.
        c.setConceptCode(QString());
        WCmlCC second = word->concepts().at(1);
        second.setConceptCode(QString());
        word->concepts().clear();
        word->concepts().append(c);
        word->concepts().append(second);
    }
    // Read after the comma step, so a pair whose codes were cleared there does not reach the verb
    // rules.
    const QString code = c.conceptCode();
    WCmlCMap* previous = nullptr;
    WCmlCMap* next = nullptr;
    QList<int> previousPath, nextPath;
    adjacentSentenceCMap(path, list, &previous, previousPath, -1);
    adjacentSentenceCMap(path, list, &next, nextPath, 1);
    auto personalAdessive = [](const WCmlCC& n) {
        return T::isOneOf(n.pos(), {"N", "PRON"}) && n.tags().contains(QLatin1String("ADE"))
            && T::hasAny(n.tags(), {"PERS", "PROP"});
    };
    if (code.startsWith(QLatin1Char('2')) && (next || previous)) {
        if (c.baseWord() == QLatin1String("olla")) {
            if (next && !next->concepts().isEmpty()) {
                const WCmlCC& n0 = next->concepts().at(0);
                if (n0.conceptCode().startsWith(QLatin1Char('2')) && n0.pos() == QLatin1String("PCP2")) {
                    if (!T::isOneOf(code, {"20310010290100000", "22310010290100000", "20310010290000000",
                                           "22310010290000000"}))
                        return drop();
                    QStringList tags = word->concepts().at(0).tags();
                    // The participle draws the past-tense picture itself, so the auxiliary must
                    // not show it a second time.
                    tags.removeAll(QStringLiteral("PAST"));
                    word->concepts()[0].setTags(tags);
                }
                if (personalAdessive(n0) && code != QLatin1String("20230020270000000"))
                    return drop();
            }
            if (previous && !previous->concepts().isEmpty() && personalAdessive(previous->concepts().at(0))
                && code != QLatin1String("20230020270000000"))
                return drop();
        }
        // The two codes listed are kept for use with another verb. When the word after is not a
        // verb, they are dropped so that a different concept can be chosen.
        if (isFinnishWord(c.baseWord(), "PITAA") && next && !next->concepts().isEmpty()
            && !next->concepts().at(0).conceptCode().startsWith(QLatin1Char('2'))
            && T::isOneOf(code, {"20800040290100000", "23800040290000000"}))
            return drop();
        // With a word before it, a verb is finished here. Without one it goes on to the noun test,
        // which its class normally fails.
        if (previous)
            return checkLastPronounFinnish(previous, word);
    }
    if (isNounTag(c.pos())) {
        const int agreed = previous ? checkLastPronounFinnish(previous, word) : 0;
        if (c.tags().contains(QLatin1String("3"))) {
            // The third-person ending is the same for "his" and "their", so the word before
            // decides. After a plural the noun gets 3PL, for which the qualifiers draw "their".
            if (previous && !previous->concepts().isEmpty()) {
                const QStringList p = previous->concepts().at(0).tags();
                if (T::hasAny(p, {"PL3", "3PL", "PL"})) {
                    // Taken from the word again, because checkLastPronounFinnish may have removed
                    // tags since c was copied.
                    QStringList tags = word->concepts().at(0).tags();
                    tags.removeAll(QStringLiteral("SG"));
                    tags.append(QStringLiteral("3PL"));
                    word->concepts()[0].setTags(tags);
                }
                if (T::hasAny(p, {"SG3", "3SG", "SG"})) {
                    QStringList tags = word->concepts().at(0).tags();
                    tags.removeAll(QStringLiteral("PL"));
                    tags.append(QStringLiteral("SG"));
                    word->concepts()[0].setTags(tags);
                }
            }
            // The owner may also be a thing, so duplicateCMapFinnish can add a reading with 3N,
            // drawn as "its".
            return 2;
        }
        return agreed != 0 ? 1 : 0;
    }
    return 0;
}

// Removes the person tag from `word` when the pronoun before it already says the same. In "minun
// taloni" (my house) the noun loses its 1SG after "minun", and "my" is shown once. Tags such as
// 1SG mark an owner and tags such as SG1 the person of a verb; both spellings are handled
// together. Returns 1 when a rule fitted and 0 otherwise.
int WInternalSymboliser::checkLastPronounFinnish(WCmlCMap* previous, WCmlCMap* word)
{
    if (!previous || !word || previous->concepts().isEmpty() || word->concepts().isEmpty())
        return 0;
    const QStringList t = word->concepts().at(0).tags();
    QString punctuation;
    // The words in the table have no punctuation, so it is taken off the neighbour's text before
    // the comparison.
    const QString w = extractPunctuation(previous->text().toLower(), punctuation);
    const QString b = previous->concepts().at(0).baseWord();
    auto remove = [word, &t](std::initializer_list<const char*> tags) {
        QStringList changed = t;
        for (const char* r : tags)
            changed.removeAll(QLatin1String(r));
        // Works from t, the tags as they were on entry. That is enough, because each rule returns
        // straight after its removal.
        T::setFirstTags(word, changed);
        return 1;
    };
    if (T::hasAny(t, {"PL1", "1PL"})
        && (isFinnishWord(w, "TEST1P") || isFinnishWord(w, "1PPERSPL") || b == QLatin1String("me")))
        return remove({"PL1", "1PL"});
    if (T::hasAny(t, {"SG1", "1SG"}) && (isFinnishWord(w, "TEST1S") || b == QLatin1String("minun")))
        return remove({"SG1", "1SG"});
    if (T::hasAny(t, {"PL2", "2PL"}) && (isFinnishWord(w, "TEST2P") || isFinnishWord(w, "2PPERSPL")))
        return remove({"PL2", "2PL"});
    if (T::hasAny(t, {"SG2", "2SG"}) && (isFinnishWord(w, "TEST2S") || w == QLatin1String("sinun")))
        return remove({"SG2", "2SG"});
    // PL is left on the word here, since it can be the noun's own plural and not that of the
    // owner.
    if (T::hasAny(t, {"3", "PL", "3N"}) && isFinnishWord(b, "3PPERSPL"))
        return remove({"3", "3N", "3PL"});
    if (T::hasAny(t, {"3", "SG", "3N"}) && isFinnishWord(b, "HANEN"))
        return remove({"3", "3N", "PL"});
    return 0;
}

bool WInternalSymboliser::duplicateCMapFinnish(const QList<int>&, WCmlContentElementList&,
                                               WCmlCMap* word, WCmlCMap* copy, int code)
{
    // Code 2 offers the word once more read as third person without number.
    if (code != 2 || !word || !copy || word->concepts().isEmpty())
        return false;
    // Changes a copy of the concept, so the word keeps its 3 while the further reading has 3N: INE
    // and 3 give INE and 3N.
    WCmlCC first = word->concepts().at(0);
    QStringList tags = first.tags();
    tags.removeAll(QStringLiteral("3"));
    tags.append(QStringLiteral("3N"));
    first.setTags(tags);
    // An empty copy is accepted, but it has no first concept to replace, so the new one is
    // appended.
    if (copy->concepts().isEmpty())
        copy->concepts().append(first);
    else
        T::replaceFirstConcept(copy, first);
    return true;
}

bool WInternalSymboliser::shouldRemoveSingularFinnish(const QStringList& tags) const
{
    // A 3 blocks the result even beside PL, because the third-person ending leaves the number of
    // the owner open.
    return hasTagWithout(tags, {"1PL", "2PL", "PL", "PL1", "PL2", "PL3"}, {"3", "1SG", "2SG", "SG", "SG1", "SG2", "SG3"});
}

// ---------------------------------------------------------------- qualifiers

void WInternalSymboliser::qualifySymbolFinnish(WCmlSymbol& symbol, const WCmlCC& qualified,
                                               const WSymboliserQualifierOptions&)
{
    const QStringList t = qualified.tags();
    const QString code = qualified.conceptCode();
    if (isNounTag(qualified.pos())) {
        // Codes beginning with 31 get no plural mark, as in Czech.
        if (t.contains(QLatin1String("PL")) && !code.startsWith(QLatin1String("31")))
            symbol.setTopright(QStringLiteral("qualifiers\\ppavix\\p\\plural.emf"));
        static const struct
        {
            const char* tag;
            const char* picture;
        } cases[] = {
            {"INE", "qualifiers\\ppavix\\finnish\\ine_fi_in.emf"},
            {"ABL", "qualifiers\\ppavix\\finnish\\abl_fi_from.emf"},
            {"ADE", "qualifiers\\ppavix\\finnish\\ade_fi_has.emf"},
            {"ALL", "qualifiers\\ppavix\\finnish\\all_fi_into.emf"},
            {"ELA", "qualifiers\\ppavix\\finnish\\ela_fi_away.emf"},
            {"ABE", "graphics\\pellix pavix\\w\\without.emf"},
            {"ILL", "qualifiers\\ppavix\\finnish\\ill_fi_to.emf"},
        };
        // The loop runs through to the end, so a word with several case tags shows the one
        // furthest down the table.
        for (const auto& c : cases) {
            if (t.contains(QLatin1String(c.tag)))
                symbol.setTopleft(QLatin1String(c.picture));
        }
        static const struct
        {
            const char* tag;
            const char* picture;
        } owners[] = {
            {"1PL", "graphics\\pellix pavix\\o\\our 1.emf"},
            {"1SG", "graphics\\pellix pavix\\m\\my.emf"},
            {"2PL", "graphics\\ppavix languages\\your plural.emf"},
            {"2SG", "graphics\\pellix pavix\\y\\your.emf"},
        };
        for (const auto& o : owners) {
            if (t.contains(QLatin1String(o.tag)))
                symbol.setFullleft(QLatin1String(o.picture));
        }
        const bool plural = T::hasAny(t, {"PL", "3PL"});
        // Keeps a singular third-person picture from replacing the "my" or "your" that the table
        // above has just set.
        const bool ownPerson = T::hasAny(t, {"1SG", "2SG", "1PL", "2PL"});
        // 3 and 3N shut each other out, and CMT goes with whichever is present: with 3 the word
        // gets the picture of a person as owner, with 3N that of a thing.
        if (T::hasAny(t, {"3", "CMT"}) && !t.contains(QLatin1String("3N"))) {
            if (plural)
                symbol.setFullleft(QStringLiteral("graphics\\pellix pavix\\t\\their.emf"));
            else if (!ownPerson)
                symbol.setFullleft(QStringLiteral("graphics\\ppavix languages\\posessive.emf"));
        }
        if (T::hasAny(t, {"3N", "CMT"}) && !t.contains(QLatin1String("3"))) {
            if (plural)
                symbol.setFullleft(QStringLiteral("graphics\\pellix pavix\\i\\its plural.emf"));
            else if (!ownPerson)
                symbol.setFullleft(QStringLiteral("graphics\\pellix pavix\\i\\its.emf"));
        }
    }
    // Uses the same place as the plural picture and is set later, so a plural noun in a question
    // shows the question mark.
    if (t.contains(QLatin1String("kO")))
        symbol.setTopright(QStringLiteral("graphics\\pellix pavix\\q\\question.emf"));
    if (t.contains(QLatin1String("SUP")))
        symbol.setFullright(QStringLiteral("qualifiers\\ppavix\\e\\est.emf"));
    if (t.contains(QLatin1String("CMP")))
        symbol.setFullright(QStringLiteral("qualifiers\\ppavix\\e\\er.emf"));
    // The rest is for verbs. Nouns have had their owner pictures above, and the person pictures
    // below use the same place.
    if (!code.startsWith(QLatin1Char('2')))
        return;
    if (t.contains(QLatin1String("COND")))
        symbol.setTopleft(QStringLiteral("graphics\\pellix pavix 04\\symbols b\\would.emf"));
    // Stands outside the test for the imperative, so a form meaning "let us" still shows "we".
    if (t.contains(QLatin1String("PL1")))
        symbol.setFullleft(QStringLiteral("qualifiers\\ppavix\\w\\we.emf"));
    // A command speaks to "you" by its nature, so the second-person pictures are left out and a
    // mark of its own is set instead.
    if (t.contains(QLatin1String("IMPV"))) {
        symbol.setTopright(QStringLiteral("qualifiers\\ppavix\\e\\er.emf"));
    } else {
        if (t.contains(QLatin1String("PL2")))
            symbol.setFullleft(QStringLiteral("qualifiers\\ppavix\\y\\you plural.emf"));
        if (t.contains(QLatin1String("SG2")))
            symbol.setFullleft(QStringLiteral("qualifiers\\ppavix\\y\\you.emf"));
    }
    if (t.contains(QLatin1String("SG1")))
        symbol.setFullleft(QStringLiteral("qualifiers\\ppavix\\i\\i.emf"));
    if (t.contains(QLatin1String("PAST")) || t.contains(QLatin1String("PCP2")))
        symbol.setTop(QStringLiteral("qualifiers\\ppavix\\p\\past tense.emf"));
}
