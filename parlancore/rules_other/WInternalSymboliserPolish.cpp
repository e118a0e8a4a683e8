/*
 * Corrects the root, tags and part of speech of a token's sense, orders its candidates, settles
 * person and future marks between neighbouring words, and picks the qualifier images. The tags
 * link these steps: fixTokenizedSensePolish writes them, cmapModifiedPolish and
 * checkLastPronounPolish take some away, and qualifySymbolPolish draws a mark for those it finds,
 * so a removed tag leaves no mark. Words given by key are read from WRuleWords through polishWord,
 * while other forms are literals in the code. The tag filter keeps just the entries named in
 * activeTagsForPolish.
 */
#include "WInternalSymboliser.h"

#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlSymbol.h"
#include "WRuleWords.h"
#include "private/WRuleTags.h"

// Polish members of the rule families: sense corrections, function words
// reordered at lookup, the compound future and the person of verbs in the
// post-filter, the third-person duplicate and the qualifiers.

namespace {

using T = WRuleTags;

// The name is joined to the Polish prefix, so "SOL" is looked up as "ISYM_POL_SOL". Nothing is
// kept between calls, so a table given to WRuleWords::setTable counts from the next comparison on.
QString polishWord(const char* name)
{
    return WRuleWords::value(QStringLiteral("ISYM_POL_") + QLatin1String(name));
}

// True when the word is set and the text equals it, ignoring case.
bool samePolishWord(const QString& text, const QString& word)
{
    // Without the empty test a missing word would equal an empty text, and its rule would fire.
    return !word.isEmpty() && text.compare(word, Qt::CaseInsensitive) == 0;
}

// The literal is read as Latin-1, so it cannot hold a letter such as "ł"; the "połowie" rule
// compares with QString::fromUtf8 for that reason.
bool sameText(const QString& text, const char* literal)
{
    return text.compare(QLatin1String(literal), Qt::CaseInsensitive) == 0;
}

// A text equal to the word of any one of the keys gets all of the tags.
struct VerbForm
{
    std::initializer_list<const char*> keys;
    std::initializer_list<const char*> tags;
};

} // namespace

// The rule is handed over as a member pointer, so its parameter list has to stay the same as that
// of the Hungarian rule, unused parameters included.
void WInternalSymboliser::dealSentenceIteratorPolish(SentenceIterator sentence, const QString& text)
{
    fixEverySense(sentence, text, &WInternalSymboliser::fixTokenizedSensePolish);
}

// The first rule that matches ends the method, so the order of the blocks matters; only the
// superlative step carries on to the rules below it. The result is false on every path, so it does
// not tell whether the sense was changed. Some rules test the text m, others the root.
bool WInternalSymboliser::fixTokenizedSensePolish(WTokenizedSense& sense, QString m, QString,
                                                  QString, bool) const
{
    QString root = sense.rootForm;
    const QStringList tags = sense.morphoTags;
    // A superlative names its positive form after its "Sup" tag.
    const qsizetype sup = tags.indexOf(QStringLiteral("Sup"));
    if (sup >= 0 && root.left(3).compare(QLatin1String("naj"), Qt::CaseInsensitive) == 0
        && sup + 1 < tags.size()) {
        // With the root "najlepszy" and the tags "Sup", "dobry", sup is 0 and the root becomes
        // "dobry". The local copy changes along with the sense, so that the later rules compare
        // the positive form. If "Sup" is the last tag there is no form to take, and the root
        // stays.
        root = tags.at(sup + 1);
        sense.rootForm = root;
    }
    // The list comes in by value because clearUnusedTagsPolish edits in place, while the callers
    // pass temporaries. For "lesie" the four tags shrink to "Noun" and "Sg", since "M3" and "Nom"
    // are not active tags.
    auto filtered = [this](QStringList t) {
        clearUnusedTagsPolish(t);
        return t;
    };
    if (sameText(m, "lesie")) {
        sense.rootForm = QStringLiteral("las");
        sense.morphoTags = filtered({QStringLiteral("Noun"), QStringLiteral("Sg"), QStringLiteral("M3"),
                                     QStringLiteral("Nom")});
        sense.partOfSpeech = QStringLiteral("NOUN");
        return false;
    }
    // The plural of "rok" (year) is "lata", whose forms are also those of
    // "lato" (summer); in text they are nearly always years ("od pięciu
    // lat", "w latach dziewięćdziesiątych", "przez lata").
    if ((sameText(m, "lat") || sameText(m, "lata") || sameText(m, "latach") || sameText(m, "latami")
         || sameText(m, "latom"))
        && sameText(root, "lato")) {
        // Only the root is replaced; the tags and the part of speech of the "lato" reading stay as
        // they were.
        sense.rootForm = QStringLiteral("rok");
        return false;
    }
    // "połowie" is the locative of "połowa" (half: "w drugiej połowie") far
    // more often than of "połów" (a catch of fish).
    if (m.compare(QString::fromUtf8("połowie"), Qt::CaseInsensitive) == 0
        && root.compare(QString::fromUtf8("połów"), Qt::CaseInsensitive) == 0) {
        sense.rootForm = QString::fromUtf8("połowa");
        return false;
    }
    // The plural gets a root of its own here, so it no longer shares that of the singular. A "ten"
    // without the "Pl" tag passes on unchanged.
    if (sameText(root, "ten") && tags.contains(QLatin1String("Pl"))) {
        sense.rootForm = QStringLiteral("tych");
        return false;
    }
    if (sameText(root, "tamten") && tags.contains(QLatin1String("Pl"))) {
        sense.rootForm = QStringLiteral("tamtych");
        return false;
    }
    const QString salt = polishWord("SOL");
    // samePolishWord already fails on an empty word, but "soli" is a literal and would match
    // without a table. The extra test keeps the root from being overwritten with an empty string.
    if (samePolishWord(m, salt) || (!salt.isEmpty() && sameText(m, "soli"))) {
        sense.rootForm = salt;
        sense.partOfSpeech = QStringLiteral("NOUN");
        return false;
    }
    if (sameText(root, "sam")) {
        sense.partOfSpeech = QStringLiteral("ADV");
        return false;
    }
    const QString wash = polishWord("WASH");
    if (samePolishWord(m, wash)) {
        sense.rootForm = wash;
        sense.morphoTags = filtered({QStringLiteral("Verb")});
        sense.partOfSpeech = QStringLiteral("VFIN");
        return false;
    }
    if (sameText(root, "dwukliko")) {
        sense.rootForm = QStringLiteral("dwuklik");
        return false;
    }
    if (samePolishWord(root, polishWord("BADYOLK"))) {
        sense.rootForm = polishWord("YOLK");
        return false;
    }
    // A root of one character keeps its active tags and gains "Letter" at the end: "Sg", "M3"
    // becomes "Sg", "Letter".
    if (root.size() == 1) {
        sense.morphoTags = filtered(tags + QStringList{QStringLiteral("Letter")});
        return false;
    }
    // These forms are matched by the text and share one root. The group that matches decides the
    // number: "Sg" here, "Pl" in the next loop. The old tags are replaced, not extended.
    for (const char* key : {"ELES1", "ELES2", "ELES3", "ELES4"}) {
        if (samePolishWord(m, polishWord(key))) {
            sense.rootForm = polishWord("ELEROOT");
            sense.morphoTags = filtered({QStringLiteral("Sg")});
            sense.partOfSpeech = QStringLiteral("NOUN");
            return false;
        }
    }
    for (const char* key : {"ELEP1", "ELEP2", "ELEP3", "ELEP4", "ELEP5"}) {
        if (samePolishWord(m, polishWord(key))) {
            sense.rootForm = polishWord("ELEROOT");
            sense.morphoTags = filtered({QStringLiteral("Pl")});
            sense.partOfSpeech = QStringLiteral("NOUN");
            return false;
        }
    }
    // The table is built once, on the first call that gets this far. Rows are tried from the top,
    // so if two keys hold the same word, the earlier row supplies the tags. Where a row has
    // several keys, each is another spelling or form with the same tags.
    static const VerbForm forms[] = {
        {{"SMELLFUTPART_1"}, {"Verb"}},
        {{"SMELL1PSPR_1"}, {"Sg", "1P", "Verb"}},
        {{"SMELL2PSPR_1"}, {"Sg", "2P", "Verb"}},
        {{"SMELL3PSPR_1"}, {"Sg", "3P", "Verb"}},
        {{"SMELL1PPPR_1"}, {"Pl", "1P", "Verb"}},
        {{"SMELL2PPPR_1"}, {"Pl", "2P", "Verb"}},
        {{"SMELL3PPPR_1"}, {"Pl", "3P", "Verb"}},
        {{"SMELL1PSPA_1", "SMELL1PSPA_2"}, {"Sg", "1P", "Verb", "Past"}},
        {{"SMELL2PSPA_1", "SMELL2PSPA_2"}, {"Sg", "2P", "Verb", "Past"}},
        {{"SMELL3PSPA_1", "SMELL3PSPA_2"}, {"Sg", "3P", "Verb", "Past"}},
        {{"SMELL1PPPA_1", "SMELL1PPPA_2"}, {"Pl", "1P", "Verb", "Past"}},
        {{"SMELL2PPPA_1", "SMELL2PPPA_2"}, {"Pl", "2P", "Verb", "Past"}},
        {{"SMELL3PPPA_1", "SMELL3PPPA_2"}, {"Pl", "3P", "Verb", "Past"}},
        {{"SMELLFUTPART_2", "SMELLFUTPART_3", "SMELLFUTPART_4", "SMELLFUTPART_5"}, {"Verb", "PartFut"}},
        {{"SMELL1PSF_1"}, {"Sg", "1P", "Verb", "Fut"}},
        {{"SMELL2PSF_1"}, {"Sg", "2P", "Verb", "Fut"}},
        {{"SMELL3PSF_1"}, {"Sg", "3P", "Verb", "Fut"}},
        {{"SMELL1PPF_1"}, {"Pl", "1P", "Verb", "Fut"}},
        {{"SMELL2PPF_1"}, {"Pl", "2P", "Verb", "Fut"}},
        {{"SMELL3PPF_1"}, {"Pl", "3P", "Verb", "Fut"}},
    };
    // A text that matches no row costs 29 word lookups, one for each key, which is why the cheaper
    // rules are better kept above this loop.
    for (const VerbForm& form : forms) {
        for (const char* key : form.keys) {
            if (samePolishWord(m, polishWord(key))) {
                QStringList t;
                for (const char* tag : form.tags)
                    t.append(QLatin1String(tag));
                // Every form in the table takes the word of the first row as its root, whichever
                // key matched.
                sense.rootForm = polishWord("SMELLFUTPART_1");
                sense.morphoTags = filtered(t);
                sense.partOfSpeech = QStringLiteral("VFIN");
                return false;
            }
        }
    }
    return false;
}

void WInternalSymboliser::modifyTestForStarsPolish(QString& text, const WTokenizedWord&) const
{
    removeKitMarks(text);
}

// Only the function word classes listed below are reordered, and an index outside pos leaves the
// lists alone. The order inside each list changes, but no candidate is added or lost.
void WInternalSymboliser::modifyCCListPolish(CandidateLists& lists, const QStringList& pos,
                                             int index)
{
    if (index < 0 || index >= pos.size())
        return;
    if (!T::isOneOf(pos.at(index), {"ADV", "PRON", "PRTCL", "CONJ"}))
        return;
    // The first position prefers the "53" reading, as in a question that opens with its question
    // word. At later positions the other readings that stand behind a "53" candidate go ahead of
    // it.
    if (index > 0)
        T::moveOthersBefore53(lists);
    else
        T::moveFirst53ToFront(lists);
}

// A tag missing from this set is lost whenever clearUnusedTagsPolish runs, so a new rule that
// depends on a tag after the filter needs it listed here.
const QSet<QString>& WInternalSymboliser::activeTagsForPolish() const
{
    return fillOnce(m_tagsPolish, {"Pl", "Sg", "Sup", "Comp", "Neg", "Imp", "3PN", "3P", "1P", "2P",
                                   "Past", "PartFut", "Fut", "Art", "Pron", "Noun", "Verb", "Letter"});
}

void WInternalSymboliser::clearUnusedTagsPolish(QStringList& tags) const
{
    WRuleTags::keepOnly(tags, activeTagsForPolish());
}

// Tags are compared as whole entries, so "3PN" does not also count as "3P". A code starting with
// "2", with the tags "Pl", "1P", "Past" and the class "VFIN", gets the "we" image at the left and
// the past image on top, but no plural mark at the top right.
void WInternalSymboliser::qualifySymbolPolish(WCmlSymbol& symbol, const WCmlCC& qualified,
                                              const WSymboliserQualifierOptions&)
{
    const QStringList t = qualified.tags();
    const QString code = qualified.conceptCode();
    // The plural mark is held back for codes starting with "31", even when the class is one of
    // those listed.
    if (t.contains(QLatin1String("Pl")) && T::isOneOf(qualified.pos(), {"NOUN", "NUM", "ORD", "TIME"})
        && !code.startsWith(QLatin1String("31")))
        symbol.setTopright(QStringLiteral("qualifiers\\ppavix\\p\\plural.emf"));
    if (t.contains(QLatin1String("Sup")))
        symbol.setFullright(QStringLiteral("qualifiers\\ppavix\\e\\est.emf"));
    if (t.contains(QLatin1String("Comp")))
        symbol.setFullright(QStringLiteral("qualifiers\\ppavix\\e\\er.emf"));
    // The marks below, for condition, person and tense, are for codes starting with "2"; any other
    // code is finished here.
    if (!code.startsWith(QLatin1Char('2')))
        return;
    const bool plural = t.contains(QLatin1String("Pl"));
    if (t.contains(QLatin1String("Cond")))
        symbol.setTopleft(QStringLiteral("graphics\\pellix pavix 04\\symbols b\\would.emf"));
    if (t.contains(QLatin1String("1P")))
        symbol.setFullleft(plural ? QStringLiteral("qualifiers\\ppavix\\w\\we.emf")
                                  : QStringLiteral("qualifiers\\ppavix\\i\\i.emf"));
    if (t.contains(QLatin1String("2P")))
        symbol.setFullleft(plural ? QStringLiteral("qualifiers\\ppavix\\y\\you plural.emf")
                                  : QStringLiteral("qualifiers\\ppavix\\y\\you.emf"));
    if (t.contains(QLatin1String("3P")))
        symbol.setFullleft(plural ? QStringLiteral("qualifiers\\ppavix\\i\\it plural.emf")
                                  : QStringLiteral("qualifiers\\ppavix\\i\\it 1.emf"));
    if (t.contains(QLatin1String("3PN")))
        symbol.setFullleft(plural ? QStringLiteral("qualifiers\\ppavix\\t\\they.emf")
                                  : QStringLiteral("qualifiers\\ppavix\\p\\person.emf"));
    if (t.contains(QLatin1String("Fut")) || t.contains(QLatin1String("PartFut")))
        symbol.setTop(QStringLiteral("qualifiers\\ppavix\\f\\future.emf"));
    if (t.contains(QLatin1String("Past")))
        symbol.setTop(QStringLiteral("qualifiers\\ppavix\\p\\past tense.emf"));
}

// A result of 1 means a change: with a null verdict the word is to go, with the word itself as
// verdict its tags were edited in place. The other results, 0 and 2, leave the verdict on the
// word. The first concept code alone is examined.
int WInternalSymboliser::cmapModifiedPolish(const QList<int>& path, WCmlContentElementList& list,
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
    const WCmlCC cc = word->concepts().at(0);
    const QStringList tags = cc.tags();
    if (!cc.conceptCode().startsWith(QLatin1Char('2'))) {
        // "ty" is the pronoun "you" as well as a form that can be traced to "ten"; the reading
        // with the base word "ten" is dropped.
        if (sameText(word->text(), "ty") && sameText(cc.baseWord(), "ten"))
            return drop();
        return 0;
    }
    // Without the to-be word the compound future cannot be recognised, so
    // none of its rules applies.
    const QString toBe = polishWord("TOBE");
    const bool isToBe = samePolishWord(cc.baseWord(), toBe);
    bool toBeCase = false;
    auto without = [](QStringList t, std::initializer_list<const char*> removed) {
        for (const char* r : removed)
            t.removeAll(QLatin1String(r));
        return t;
    };
    WCmlCMap* next = nullptr;
    QList<int> nextPath;
    // The last argument gives the direction, 1 for the following word and -1 for the preceding
    // one. The pointer starts as null and is tested before use, as a word at the edge has no
    // neighbour.
    adjacentSentenceCMap(path, list, &next, nextPath, 1);
    if (next && !next->concepts().isEmpty() && isToBe
        && T::isOneOf(next->concepts().at(0).pos(), {"VFIN", "VINF"})) {
        toBeCase = true;
        if (tags.contains(QLatin1String("Fut"))) {
            // Before a verb, a future to-be word survives only with this one code. It then gives
            // up "Fut", and the verb loses its participle, past and person tags, so that neither
            // is marked twice.
            if (cc.conceptCode() != QLatin1String("21310010290100000"))
                return drop();
            T::setFirstTags(word, without(tags, {"Fut"}));
            T::setFirstTags(next, without(next->concepts().at(0).tags(),
                                          {"PartFut", "Past", "1P", "2P", "3P"}));
        }
    }
    WCmlCMap* previous = nullptr;
    QList<int> previousPath;
    adjacentSentenceCMap(path, list, &previous, previousPath, -1);
    if (previous && !previous->concepts().isEmpty()
        && samePolishWord(previous->concepts().at(0).baseWord(), toBe)) {
        toBeCase = true;
        // The list starts from the tags read at the top. "Sg", "3P", "Verb", "PartFut" after a
        // to-be word becomes "Sg", "Verb"; checkLastPronounPolish then finds no person and returns
        // 0.
        T::setFirstTags(word, without(tags, {"Fut", "PartFut", "Past", "1P", "2P", "3P"}));
    }
    // A future participle reading needs a to-be word in front of it. Where there is none, this
    // reading is dropped.
    if (!toBeCase && !toBe.isEmpty() && !isToBe && tags.contains(QLatin1String("PartFut")))
        return drop();
    if (previous && !previous->concepts().isEmpty())
        return checkLastPronounPolish(word, previous);
    return 2;
}

// Takes the person tag off a verb when the word before it already names the subject, so the person
// is not shown twice. It reads the tags from the word again, and so sees what cmapModifiedPolish
// has just removed.
int WInternalSymboliser::checkLastPronounPolish(WCmlCMap* word, WCmlCMap* previous)
{
    if (!word || word->concepts().isEmpty() || !previous || previous->concepts().isEmpty())
        return 0;
    const QString p = previous->text().toLower();
    const QStringList t = word->concepts().at(0).tags();
    const QStringList q = previous->concepts().at(0).tags();
    // After "ja", the tags "Sg", "1P", "Verb" become "Sg", "Verb". Number stays, and the new list
    // is stored through setFirstTags because t is only a copy.
    auto dropPerson = [word, &t](const char* person) {
        QStringList changed = t;
        T::removeFirst(changed, QLatin1String(person));
        T::setFirstTags(word, changed);
        return 1;
    };
    const bool subject = T::hasAny(q, {"Noun", "Pron", "Art"});
    // A pronoun tagged "1P" or "2P" cannot be the subject of a third-person verb, so in that case
    // the verb keeps its "3P" and the result is 2.
    const bool personBefore = T::hasAny(q, {"2P", "1P"});
    if (T::hasAll(t, {"1P", "Sg"}) && p == QLatin1String("ja"))
        return dropPerson("1P");
    if (T::hasAll(t, {"1P", "Pl"}) && p == QLatin1String("my"))
        return dropPerson("1P");
    if (T::hasAll(t, {"2P", "Sg"}) && p == QLatin1String("ty"))
        return dropPerson("2P");
    if (T::hasAll(t, {"2P", "Pl"}) && p == QLatin1String("wy"))
        return dropPerson("2P");
    if (T::hasAll(t, {"3P", "Sg"}) && (T::isOneOf(p, {"on", "ona", "ono"}) || subject))
        return personBefore ? 2 : dropPerson("3P");
    if (T::hasAll(t, {"3P", "Sg"}))
        return 2;
    if (T::hasAll(t, {"3P", "Pl"}) && (T::isOneOf(p, {"oni", "one"}) || subject))
        return personBefore ? 2 : dropPerson("3P");
    if (T::hasAll(t, {"3P", "Pl"}))
        return 2;
    return 0;
}

// The path and the list play no part; the shared step decides from the word, the copy and the code
// alone.
bool WInternalSymboliser::duplicateCMapPolish(const QList<int>&, WCmlContentElementList&,
                                              WCmlCMap* word, WCmlCMap* copy, int code)
{
    return duplicateThirdPersonPlural(word, copy, code);
}

bool WInternalSymboliser::shouldRemoveSingularPolish(const QStringList& tags) const
{
    return hasTagWithout(tags, {"Pl"}, {"Sg"});
}
