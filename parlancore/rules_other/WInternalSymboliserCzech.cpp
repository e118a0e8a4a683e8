/*
 * Carries Czech words from tagged senses to finished pictures in four stages that hand on their
 * results through tags and concept codes. The sentence pass corrects roots and tags before
 * look-up, and the look-up step then reorders the candidate concepts of function words. The
 * post-filter judges a word by its first concept and its neighbours: it may rewrite the code, take
 * tags away, drop the word or return 2, the code on which the duplicate step prepares a second
 * reading. The qualifiers come last and draw pictures from the tags that are left, so a tag
 * removed earlier is a picture not drawn.
 */
#include "WInternalSymboliser.h"

#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlSymbol.h"
#include "WRuleWords.h"
#include "WTokenizedSentence.h"
#include "WTokenizedWord.h"
#include "private/WRuleTags.h"

// Czech members of the rule families: clitics and prefixes in the sentence
// pass, function words reordered at lookup, agreement checks of pronouns,
// possessives and verbs in the post-filter, second readings and qualifiers.

namespace {

using T = WRuleTags;

// Written by the post-filter for reflexive clitics and recognised again by the qualifiers, which
// let this code through to the negation and person pictures although it does not start with 2.
const QString kReflexiveCode = QStringLiteral("51900100410000000");

// Callers give the short key: TOBE is looked up as ISYM_CZE_TOBE. The result can be empty, so
// compare through sameWord or test it first.
QString czechWord(const char* name)
{
    return WRuleWords::value(QStringLiteral("ISYM_CZE_") + QLatin1String(name));
}

// True when the word is set and the text equals it, ignoring case.
bool sameWord(const QString& text, const QString& word)
{
    return !word.isEmpty() && text.compare(word, Qt::CaseInsensitive) == 0;
}

// The prefix is read as Latin-1, which has no letters such as ě or ř. The callers pass "ne" and
// "nej", where this makes no difference.
bool startsWithIgnoringCase(const QString& text, const char* prefix)
{
    return text.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

// One of the seven Czech cases is enough. The post-filter uses this to apply its personal pronoun
// rows to declined forms alone.
bool hasCaseTag(const QStringList& tags)
{
    return T::hasAny(tags, {"Nom", "Acc", "Voc", "Gen", "Dat", "Loc", "Ins"});
}

bool codeIn(const QString& code, std::initializer_list<const char*> codes)
{
    return T::isOneOf(code, codes);
}

// The code with the possessor part (characters three to seven) made plural.
QString pluralPossessor(const QString& code)
{
    // Counts on codes of seventeen characters: two are kept, five replaced and the last ten kept,
    // so 51010020040000000 becomes 51010030040000000. With another length the three pieces would
    // overlap or leave a gap.
    return code.left(2) + QStringLiteral("01003") + code.right(10);
}

} // namespace

// ---------------------------------------------------------------- sentence pass

void WInternalSymboliser::dealSentenceIteratorCzech(SentenceIterator sentence, const QString& text)
{
    QList<WTokenizedWord>& words = sentence->words;
    for (WTokenizedWord& word : words) {
        for (int m = 0; m < word.morphemes.size(); ++m) {
            // Clitics are sought in the second morpheme. A word with a single morpheme, or without
            // a sense in either of the first two, goes straight to the fixes per sense.
            if (word.morphemes.size() > 1 && !word.morphemes.at(0).senses.isEmpty()
                && !word.morphemes.at(1).senses.isEmpty()) {
                // A reference into the word, so the assignments to s0 below change the word
                // itself, while s1 is only read.
                WTokenizedSense& s0 = word.morphemes[0].senses[0];
                const WTokenizedSense& s1 = word.morphemes.at(1).senses.at(0);
                bool handled = false;
                QString number;
                if (s1.morphoTags.contains(QLatin1String("Pl")))
                    number = QStringLiteral("Pl");
                // Asked after the plural, so a clitic tagged with both numbers counts as singular.
                if (s1.morphoTags.contains(QLatin1String("Sg")))
                    number = QStringLiteral("Sg");
                const bool clitic = s1.rootForm.isEmpty() && s1.partOfSpeech == QLatin1String("CLIT");
                // A second morpheme that has a root of its own is a word part with a meaning, not
                // a clitic, and is left to the fixes per sense.
                if (clitic && s1.morphoTags.contains(QLatin1String("Fem"))) {
                    // A feminine clitic gives its gender and number to the word.
                    handled = true;
                    QStringList tags = s0.morphoTags;
                    // Without a Masc tag to replace, the tags stay as they are, but the word still
                    // counts as handled.
                    if (T::removeFirst(tags, QStringLiteral("Masc"))) {
                        tags.append(QStringLiteral("Fem"));
                        if (!number.isEmpty())
                            tags.append(number);
                    }
                    s0.morphoTags = tags;
                }
                if (clitic && s0.partOfSpeech == QLatin1String("ADV")) {
                    QStringList tags = s0.morphoTags;
                    handled = s1.morphoTags.contains(QLatin1String("Comp"));
                    if (handled)
                        tags.append(QStringLiteral("Comp"));
                    if (s1.morphoTags.contains(QLatin1String("Sup"))) {
                        tags.append(QStringLiteral("Sup"));
                        handled = true;
                        // The look-up needs the root without the superlative prefix: "nejrychleji"
                        // becomes "rychleji", and the Sup tag just added carries the meaning that
                        // was cut off.
                        if (startsWithIgnoringCase(s0.rootForm, "nej"))
                            s0.rootForm = s0.rootForm.mid(3);
                    }
                    s0.morphoTags = tags;
                }
                // The clitic test looks at morphemes 0 and 1 whatever m is, so a handled word
                // skips the fixes below for all its morphemes.
                if (handled)
                    continue;
            }
            WTokenizedMorpheme& morpheme = word.morphemes[m];
            for (int s = 0; s < morpheme.senses.size(); ++s)
                fixTokenizedSenseCzech(morpheme.senses[s], morpheme.text, text, QString(), false);
        }
    }
}

// Applies the first rule that fits and stops there, so the order of the rules matters: the prefix
// rules come before the word rules. The result is false on every path; the outcome is what has
// changed in the sense. The later word rules go by the form in the text, not by the root the
// tagger gave.
bool WInternalSymboliser::fixTokenizedSenseCzech(WTokenizedSense& sense, QString morphemeText,
                                                 QString, QString, bool) const
{
    const QString root = sense.rootForm;
    QStringList tags = sense.morphoTags;
    if (tags.contains(QLatin1String("Verb")) && tags.contains(QLatin1String("Neg"))) {
        // A negated verb is looked up by its positive root: "nemluvit" becomes "mluvit". The Neg
        // tag stays, and qualifySymbolCzech turns it into the negation picture. A negated verb
        // whose root lacks the prefix goes on to the rules below.
        if (startsWithIgnoringCase(root, "ne")) {
            sense.rootForm = root.mid(2);
            return false;
        }
    } else if (tags.contains(QLatin1String("Sup")) && startsWithIgnoringCase(root, "nej")) {
        // "nejlepší" becomes "lepší"; the Sup tag is kept for the superlative picture.
        sense.rootForm = root.mid(3);
        return false;
    }
    // "více"/"víc" (more) is the comparative of "hodně" (a lot), and the
    // comparative is what a reader sees ("více než dva", more than two).
    if (sameWord(root, QString::fromUtf8("hodně"))
        && (sameWord(morphemeText, QString::fromUtf8("více")) || sameWord(morphemeText, QString::fromUtf8("víc")))) {
        sense.rootForm = QString::fromUtf8("více");
        return false;
    }
    const QString possessive2 = czechWord("POSS2P_Sg1");
    // The root is compared exactly, case included. The test for an empty word is needed because an
    // unset key would otherwise equal an empty root.
    if (tags.contains(QLatin1String("In1P")) && !possessive2.isEmpty() && root == possessive2) {
        // The root shows a second-person owner, so the first-person tag is exchanged. Otherwise
        // the post-filter would hold the word to the concepts of a first-person possessive.
        if (tags.removeAll(QStringLiteral("In1P")) > 0)
            tags.append(QStringLiteral("In2P"));
        clearUnusedTagsCzech(tags);
        sense.morphoTags = tags;
        return false;
    }
    // The negative of this word has a root of its own and is looked up by it, rather than as the
    // positive root with a negation.
    if (tags.contains(QLatin1String("Neg")) && sameWord(root, czechWord("LIKE"))) {
        sense.rootForm = QStringLiteral("nerad");
        return false;
    }
    // Goes by the form alone and replaces root, class and tags together, so different readings of
    // the same form that get this far end up identical.
    if (sameWord(morphemeText, czechWord("JEDI"))) {
        sense.rootForm = czechWord("JIST");
        sense.partOfSpeech = QStringLiteral("VERB_PRI");
        sense.morphoTags = {QStringLiteral("Verb"), QStringLiteral("PresInd"), QStringLiteral("3P"),
                            QStringLiteral("Pl")};
        return false;
    }
    // Four forms lead to the one root TECI. Unlike the rule above, this one sets neither person
    // nor number, so these tags by themselves call for no person picture.
    for (const char* key : {"TECI", "NATECI", "TECT", "NATECT"}) {
        if (sameWord(morphemeText, czechWord(key))) {
            sense.rootForm = czechWord("TECI");
            sense.partOfSpeech = QStringLiteral("VERB_PRI");
            sense.morphoTags = {QStringLiteral("Verb"), QStringLiteral("PresInd")};
            return false;
        }
    }
    // Prop is one of the tags that checkLastPronounCzech takes as the sign of a possible subject,
    // so a guessed noun can stand as the subject of the verb after it.
    if (sense.partOfSpeech == QLatin1String("NOUN") && tags.contains(QLatin1String("guessed"))) {
        tags.append(QStringLiteral("Prop"));
        sense.morphoTags = tags;
    }
    return false;
}

// The set is kept in m_tagsCzech and handed out by reference. A tag that is not listed here is
// lost wherever clearUnusedTagsCzech runs, so a rule that relies on a new tag after that point
// needs it in this list.
const QSet<QString>& WInternalSymboliser::activeTagsForCzech() const
{
    return fillOnce(m_tagsCzech,
                    {"Pl", "Sup", "Comp", "Neg", "Imp", "3PN", "3P", "1P", "2P", "Past", "PastPart",
                     "FutInd", "InPl", "InSg", "In1P", "In2P", "In3P", "InFem", "InMFN",
                     "InMascNeut", "Cond", "Refl", "Dem", "Acc", "Nom", "Gen", "Dat", "Voc", "Ins",
                     "Fem", "Masc", "MascNeut", "Neut"});
}

void WInternalSymboliser::clearUnusedTagsCzech(QStringList& tags) const
{
    WRuleTags::keepOnly(tags, activeTagsForCzech());
}

// ---------------------------------------------------------------- concept lookup

void WInternalSymboliser::modifyTestForStarsCzech(QString& text, const WTokenizedWord&) const
{
    removeKitMarks(text);
}

void WInternalSymboliser::modifyCCListCzech(CandidateLists& lists, const QStringList& pos,
                                            int index)
{
    // A position outside the list reads as an empty tag: nothing moves.
    if (index < 0 || index >= pos.size())
        return;
    if (!T::isOneOf(pos.at(index), {"PRON_NOM", "ADJ", "ADV", "PRON_ACC", "CONJ"}))
        return;
    // The same function word is treated in opposite ways by its place: at the start a 53 candidate
    // comes to the front, while further on the other candidates go before the 53 ones.
    if (index > 0)
        T::moveOthersBefore53(lists);
    else
        T::moveFirst53ToFront(lists);
}

// ---------------------------------------------------------------- post-filter

bool WInternalSymboliser::dealWithPluralPronounsCzech(WCmlCMap* word)
{
    // Brings the code of a plural form into line with its tags: 50010020090000000 becomes
    // 50010030090000000, which the row for plural neuter forms in cmapModifiedCzech accepts.
    // Returns true only when the word was changed.
    if (!word || word->concepts().isEmpty())
        return false;
    WCmlCC cc = word->concepts().at(0);
    const QStringList tags = cc.tags();
    // InSg keeps possessives with a single owner out: there Pl counts the things owned, and the
    // owner in the code must stay singular.
    if (tags.contains(QLatin1String("Pl")) && cc.conceptCode().mid(2, 5) == QLatin1String("01002")
        && !tags.contains(QLatin1String("InSg"))) {
        cc.setConceptCode(pluralPossessor(cc.conceptCode()));
        T::replaceFirstConcept(word, cc);
        return true;
    }
    return false;
}

// Exchanges the first seven characters of a feminine word's code by the table and keeps the last
// ten. No new prefix is also an old one, so a second call on the same word changes nothing.
bool WInternalSymboliser::dealWithBambinaCzech(WCmlCMap* word)
{
    if (!word || word->concepts().isEmpty())
        return false;
    WCmlCC cc = word->concepts().at(0);
    if (!cc.tags().contains(QLatin1String("Fem")))
        return false;
    const QString code = cc.conceptCode();
    static const struct
    {
        const char* from;
        const char* to;
    } rows[] = {{"5001071", "5001073"}, {"3001070", "3001072"}, {"3001071", "3001073"}};
    for (const auto& row : rows) {
        if (code.size() >= 7 && code.left(7) == QLatin1String(row.from)) {
            cc.setConceptCode(QLatin1String(row.to) + code.right(10));
            T::replaceFirstConcept(word, cc);
            return true;
        }
    }
    return false;
}

// Judges the word by its first concept, possessives first, then pronouns, reflexives and verbs;
// many checks return at once, so a later group sees just the words that the earlier ones let pass.
// A result of 1 means settled, 0 nothing more to do, and 2 is the code on which duplicateCMapCzech
// makes its second reading.
int WInternalSymboliser::cmapModifiedCzech(const QList<int>& path, WCmlContentElementList& list,
                                           WCmlCMap* word, WCmlCMap** verdict, int*)
{
    // Set before the first return, so that the caller has a verdict even for a word without
    // concepts.
    if (verdict)
        *verdict = word;
    if (!word || word->concepts().isEmpty())
        return 0;
    // The null verdict is what marks the word as dropped. The 1 alone does not, since words that
    // are kept return it too.
    auto drop = [verdict]() {
        if (verdict)
            *verdict = nullptr;
        return 1;
    };
    // A copy: changes to cc reach the word only when it is put back, and later changes to the
    // word's tags do not show in cc.
    WCmlCC cc = word->concepts().at(0);
    const QStringList tags = cc.tags();
    const QString text = word->text();

    // Both numbers: the duplicate decision makes a reading of each.
    if (T::hasAny(tags, {"SgPl", "PlSg"}))
        return 2;

    // Possessives of a given person and number take only their own concepts.
    if (T::hasAll(tags, {"InPl", "In1P", "Poss"})
        && !codeIn(cc.conceptCode(), {"51010030040000000", "10010030040000000"}))
        return drop();
    if (T::hasAll(tags, {"InSg", "In1P", "Poss"}) && !text.contains(QLatin1Char(' '))) {
        // The text is made lower case and freed of punctuation, then compared exactly, so the
        // table must hold the plural forms in lower case. Up to eleven numbered keys are tried,
        // and unset ones are passed over.
        const QString t = removePunctuation(text.toLower());
        bool plural = false;
        for (int i = 1; i <= 11 && !plural; ++i) {
            const QString w = WRuleWords::value(QStringLiteral("ISYM_CZE_POSS1P_Pl%1").arg(i));
            plural = !w.isEmpty() && w == t;
        }
        if (plural) {
            // A listed form whose code has a singular possessor gets the plural one:
            // 10010020040000000 becomes 10010030040000000. It is then kept without the check on
            // codes below.
            if (cc.conceptCode().mid(2, 5) == QLatin1String("01002")) {
                WCmlCC changed = cc;
                changed.setConceptCode(pluralPossessor(cc.conceptCode()));
                T::replaceFirstConcept(word, changed);
            }
            return 1;
        }
        if (!codeIn(cc.conceptCode(), {"51010020040000000", "10010020040000000"}))
            return drop();
        return 1;
    }
    if (T::hasAll(tags, {"InSg", "In2P", "Poss"})) {
        const QString t = text.toLower();
        for (int i = 1; i <= 11; ++i) {
            const QString w = WRuleWords::value(QStringLiteral("ISYM_CZE_POSS2P_Pl%1").arg(i));
            // A listed form is kept with its code unchanged. Forms not listed must carry one of
            // the two codes below or are dropped.
            if (!w.isEmpty() && w == t)
                return 1;
        }
        if (!codeIn(cc.conceptCode(), {"51010020080000000", "10010020080000000"}))
            return drop();
        return 1;
    }
    // A word whose code one of these two steps rewrites is settled here and is not held to the
    // pronoun rows that follow.
    if (dealWithPluralPronounsCzech(word))
        return 1;
    if (dealWithBambinaCzech(word))
        return 1;

    // Pronoun and demonstrative forms must carry a concept that suits their tags.
    const QString code = cc.conceptCode();
    if (code.startsWith(QLatin1Char('5')) || code.startsWith(QLatin1Char('1'))) {
        const bool withCase = hasCaseTag(tags);
        const QString base = cc.baseWord();
        // Compares the base word instead of the text, so the declined forms of these
        // demonstratives count as well.
        auto demonstrative = [&base]() {
            for (const char* d : {"tamten", "tento", "ten", "tenhle", "tamhleten"}) {
                if (base.compare(QLatin1String(d), Qt::CaseInsensitive) == 0)
                    return true;
            }
            return false;
        };
        // A row says: when `holds` is true, the code must be one of `codes`. A row that does not
        // hold asks nothing of the word.
        struct Row
        {
            bool holds;
            std::initializer_list<const char*> codes;
        };
        // For example, an accusative tagged Fem, 3P and Sg stays with 50010020110000000 but is
        // dropped with 50010020090000000, which its row does not list.
        const Row rows[] = {
            {withCase && T::hasAll(tags, {"2P", "Sg"}), {"50010020060000000"}},
            {withCase && T::hasAll(tags, {"Fem", "3P", "Sg"}),
             {"50010020230000000", "50010020110000000", "50010020130000000"}},
            // Singular forms only, here and for the neuter: these rows name
            // singular concepts, and a plural form held to them ("oni",
            // they) would lose every concept.
            {withCase && T::hasAll(tags, {"MascNeut", "3P"}) && !tags.contains(QLatin1String("Pl")),
             {"50010020230000000", "50010020130000000", "50010020090000000"}},
            {withCase && T::hasAll(tags, {"Masc", "3P"}) && !tags.contains(QLatin1String("Pl")),
             {"50010020230000000", "50010020130000000", "50010020090000000"}},
            // The plural neuter has its own row below.
            {withCase && T::hasAll(tags, {"Neut", "3P"}) && !tags.contains(QLatin1String("Pl")),
             {"50010020230000000", "50010020130000000"}},
            {withCase && T::hasAll(tags, {"Neut", "3P", "Pl"}),
             {"50010030130000000", "50010030090000000"}},
            {T::hasAll(tags, {"InMascNeut", "In3P", "InSg", "Poss"}),
             {"51010020100000000", "10010020100000000", "51010020230000000", "10010020230000000",
              "51010020140000000", "10010020140000000"}},
            {T::hasAll(tags, {"InFem", "In3P", "InSg", "Poss"}),
             {"51010020120000000", "10010020120000000", "51010020230000000", "10010020230000000",
              "51010020140000000", "10010020140000000"}},
            {T::hasAll(tags, {"InMFN", "In3P", "InPl", "Poss"}),
             {"51010030100000000", "10010030100000000", "51010030140000000", "10010020130000000"}},
            {cc.pos() == QLatin1String("PRON_ACC") && tags.contains(QLatin1String("3P"))
                 && text.compare(QLatin1String("je"), Qt::CaseInsensitive) == 0
                 && T::hasAny(tags, {"Neut", "MFN"}),
             {"50010030130000000", "50010030090000000", "50010020130000000"}},
            {cc.pos() == QLatin1String("ADJ") && T::hasAll(tags, {"Dem", "Pl"}) && demonstrative(),
             {"50900100070000000", "50900100090000000", "10900100070000000", "10900100090000000"}},
            {cc.pos() == QLatin1String("ADJ") && T::hasAll(tags, {"Dem", "Sg"}) && demonstrative(),
             {"50900100080000000", "50900100310000000", "10900100080000000", "10900100310000000"}},
        };
        // Several rows can hold for one word, and it must satisfy each of them; the first one it
        // fails drops it.
        for (const Row& row : rows) {
            if (row.holds && !codeIn(code, row.codes))
                return drop();
        }
    }

    // Reflexive clitics become the reflexive concept.
    const QString lower = text.toLower();
    if (lower == QLatin1String("sis") || lower == QLatin1String("ses")) {
        QStringList r = tags;
        // The clitic has to be there as a second concept, because its tags are added to those of
        // the merged reflexive concept.
        if (r.contains(QLatin1String("Refl")) && word->concepts().size() > 1
            && word->concepts().at(1).pos() == QLatin1String("CLIT")) {
            cc.setConceptCode(kReflexiveCode);
            r += word->concepts().at(1).tags();
            cc.setTags(r);
            word->concepts().insert(0, cc);
            // After the insertion the old first concept and the clitic stand at positions 1 and 2.
            // Removing position 1 twice takes out both.
            word->concepts().removeAt(1);
            word->concepts().removeAt(1);
        }
    }
    // The Refl tag is required because "se" is also a preposition (with), which must keep its own
    // concept.
    if ((lower == QLatin1String("se") || lower == QLatin1String("si"))
        && tags.contains(QLatin1String("Refl"))) {
        cc.setConceptCode(kReflexiveCode);
        T::replaceFirstConcept(word, cc);
        return 0;
    }

    // Verbs.
    if (!cc.conceptCode().startsWith(QLatin1Char('2')))
        return 0;
    const QString toBe = czechWord("TOBE");
    // With TOBE unset this is false, and the checks on auxiliaries fall away instead of matching
    // verbs without a base word.
    const bool isToBe = sameWord(cc.baseWord(), toBe);
    bool checked = false;
    // Cleared when the next word is a form of TOBE. It decides whether a participle without a
    // person gets one further down.
    bool alone = true;
    // Read from the word at each use, because the steps below change its tags while `tags` and cc
    // keep the old ones.
    auto firstTags = [word]() { return word->concepts().at(0).tags(); };
    // Used when a form of TOBE stands beside the verb: without these two tags the qualifiers draw
    // no past-tense picture on it.
    auto removePast = [&]() {
        QStringList t = firstTags();
        t.removeAll(QStringLiteral("Past"));
        t.removeAll(QStringLiteral("PastPart"));
        T::setFirstTags(word, t);
    };
    // The auxiliary of a compound tense keeps only the concept of its tense.
    auto checkAuxiliary = [&]() -> bool {
        // The conditional is asked first, then the future; whatever is left, present or past,
        // shares the last code.
        const QStringList t = firstTags();
        if (t.contains(QLatin1String("Cond")))
            return cc.conceptCode() == QLatin1String("23230100000000000");
        if (t.contains(QLatin1String("FutInd")))
            return cc.conceptCode() == QLatin1String("21310010290100000");
        return cc.conceptCode() == QLatin1String("20310010290100000");
    };
    // Stays null when there is no neighbour, so it is tested before use, as is the word before
    // further down.
    WCmlCMap* next = nullptr;
    QList<int> nextPath;
    adjacentSentenceCMap(path, list, &next, nextPath, 1);
    if (next && !next->concepts().isEmpty()) {
        const WCmlCC& n = next->concepts().at(0);
        if (sameWord(n.baseWord(), toBe)) {
            removePast();
            alone = false;
        }
        // TOBE is an auxiliary when a participle or an infinitive stands beside it. Setting
        // `checked` spares it the test for the main verb at the end, which would ask for a
        // different code.
        if ((n.pos() == QLatin1String("VERB_PAP") || n.pos() == QLatin1String("VERB_INF")) && isToBe) {
            checked = true;
            if (!checkAuxiliary())
                return drop();
        }
    }
    {
        // Verb and PastPart alone become Verb, PastPart and 3P, so that the qualifiers have a
        // person to draw. This must come before the look at the previous word, which can take the
        // person away again when a subject stands there.
        const QStringList t = firstTags();
        if (alone && T::hasAll(t, {"Verb", "PastPart"}) && !T::hasAny(t, {"3P", "3PN"}))
            T::setFirstTags(word, t + QStringList{QStringLiteral("3P")});
    }
    WCmlCMap* previous = nullptr;
    QList<int> previousPath;
    adjacentSentenceCMap(path, list, &previous, previousPath, -1);
    if (previous && !previous->concepts().isEmpty()) {
        const WCmlCC p = previous->concepts().at(0);
        if (sameWord(p.baseWord(), toBe))
            removePast();
        if ((p.pos() == QLatin1String("VERB_PAP") || p.pos() == QLatin1String("VERB_INF")) && isToBe) {
            checked = true;
            if (!checkAuxiliary())
                return drop();
        }
        const QString previousText = previous->text().toLower();
        // Straight after a reflexive clitic the verb gives up its person tags. After other words
        // the neighbour is tried as its subject instead.
        if (previousText == QLatin1String("se") || previousText == QLatin1String("si")) {
            QStringList t = firstTags();
            T::removeFirst(t, QStringLiteral("3P"));
            T::removeFirst(t, QStringLiteral("2P"));
            T::removeFirst(t, QStringLiteral("1P"));
            T::setFirstTags(word, t);
        } else {
            checkLastPronounCzech(word, p.tags());
        }
    }
    // TOBE as the main verb. The conditional and the future take the same codes as the auxiliary;
    // otherwise the code must be 20230011120000000, where the auxiliary has 20310010290100000.
    if (isToBe && !checked) {
        const QStringList t = firstTags();
        bool fits;
        if (t.contains(QLatin1String("Cond")))
            fits = cc.conceptCode() == QLatin1String("23230100000000000");
        else if (t.contains(QLatin1String("FutInd")))
            fits = cc.conceptCode() == QLatin1String("21310010290100000");
        else
            fits = cc.conceptCode() == QLatin1String("20230011120000000");
        if (!fits)
            return drop();
    }
    // Verbs that pass end here, so duplicateCMapCzech can offer a third person as 3PN and a second
    // person plural as singular.
    return 2;
}

// Takes the person tag off the verb when the word before, whose tags are q, already shows that
// subject; otherwise the person would appear twice. "Já" with 1P and Sg before a verb with 1P and
// Sg removes the verb's 1P. The result is 1 when a tag went, 2 when a third person stays, and 0
// otherwise.
int WInternalSymboliser::checkLastPronounCzech(WCmlCMap* word, QStringList q)
{
    if (!word || word->concepts().isEmpty())
        return 0;
    const QStringList t = word->concepts().at(0).tags();
    auto dropPerson = [word, &t](const char* person) {
        QStringList changed = t;
        T::removeFirst(changed, QLatin1String(person));
        T::setFirstTags(word, changed);
        return 1;
    };
    // Nouns, names, articles and possessives count as a third-person subject even when they have
    // no 3P tag.
    const bool subject = T::hasAny(q, {"Noun", "Pron", "Art", "Prop", "Poss"});
    // A first or second person cannot be the subject of a third-person verb. With Pron, 1P and Sg
    // before Verb, 3P and Sg, the verb keeps its 3P and the result is 2.
    const bool personBefore = T::hasAny(q, {"2P", "1P"});
    if (T::hasAll(q, {"1P", "Sg"}) && T::hasAll(t, {"1P", "Sg"}))
        return dropPerson("1P");
    if (T::hasAll(q, {"1P", "Pl"}) && T::hasAll(t, {"1P", "Pl"}))
        return dropPerson("1P");
    if (T::hasAll(q, {"2P", "Sg"}) && T::hasAll(t, {"2P", "Sg"}))
        return dropPerson("2P");
    if (T::hasAll(q, {"2P", "Pl"}) && T::hasAll(t, {"2P", "Pl"}))
        return dropPerson("2P");
    if (t.contains(QLatin1String("3P")) && T::hasAny(t, {"Sg", "SP"})
        && ((q.contains(QLatin1String("3P")) && T::hasAny(q, {"Sg", "SP"})) || subject))
        return personBefore ? 2 : dropPerson("3P");
    if (T::hasAll(t, {"3P", "Sg"}))
        return 2;
    if (t.contains(QLatin1String("3P")) && T::hasAny(t, {"Pl", "SP"})
        && ((q.contains(QLatin1String("3P")) && T::hasAny(q, {"Pl", "SP"})) || subject))
        return personBefore ? 2 : dropPerson("3P");
    if (T::hasAll(t, {"3P", "Pl"}))
        return 2;
    return 0;
}

// Turns one ambiguous word into two readings, one in `word` and one in `copy`, and returns true
// when the copy has been given tags of its own. On false both are left as they were.
bool WInternalSymboliser::duplicateCMapCzech(const QList<int>&, WCmlContentElementList&,
                                             WCmlCMap* word, WCmlCMap* copy, int code)
{
    if (!word || !copy || word->concepts().isEmpty() || copy->concepts().isEmpty())
        return false;
    const QStringList g = word->concepts().at(0).tags();
    // Open number is settled first and for every code: Noun and SgPl become Noun and Pl in the
    // word, Noun and Sg in the copy.
    for (const char* both : {"SgPl", "PlSg"}) {
        if (!g.contains(QLatin1String(both)))
            continue;
        QStringList plural = g;
        plural.removeAll(QStringLiteral("Sg"));
        T::replaceFirst(plural, QLatin1String(both), QStringLiteral("Pl"));
        T::setFirstTags(word, plural);
        QStringList singular = g;
        singular.removeAll(QStringLiteral("Pl"));
        T::replaceFirst(singular, QLatin1String(both), QStringLiteral("Sg"));
        T::setFirstTags(copy, singular);
        return true;
    }
    // The word stays a person (he, she, they) and the copy becomes 3PN, for which the qualifiers
    // draw "it".
    if (code == 2 && g.contains(QLatin1String("3P"))) {
        QStringList t = g;
        T::replaceFirst(t, QStringLiteral("3P"), QStringLiteral("3PN"));
        T::setFirstTags(copy, t);
        return true;
    }
    // The second person plural is also the polite address of one person, so the copy reads it as
    // singular.
    if (code == 2 && T::hasAll(g, {"2P", "Pl"})) {
        QStringList t = g;
        T::replaceFirst(t, QStringLiteral("Pl"), QStringLiteral("Sg"));
        T::setFirstTags(copy, t);
        return true;
    }
    return false;
}

bool WInternalSymboliser::shouldRemoveSingularCzech(const QStringList& tags) const
{
    // The second list blocks the first: Pl together with InSg, several things of one owner, is
    // still partly singular and gives false.
    return hasTagWithout(tags, {"Pl", "InPl"}, {"SgPl", "PlSg", "InSg", "Sg"});
}

// ---------------------------------------------------------------- qualifiers

void WInternalSymboliser::qualifySymbolCzech(WCmlSymbol& symbol, const WCmlCC& qualified,
                                             const WSymboliserQualifierOptions&)
{
    const QStringList tags = qualified.tags();
    const QString code = qualified.conceptCode();
    // The plural picture is for nouns, numerals and names. Verbs show their number in the person
    // picture below, and codes beginning with 31 get no plural mark.
    if (tags.contains(QLatin1String("Pl"))
        && T::isOneOf(qualified.pos(), {"NOUN", "NUM_ACC", "NUM_DAT", "NUM_DIG", "NUM_INS", "NUM_LOC",
                                       "NUM_ROM", "NUM_VOC", "NUM_GEN", "PROP"})
        && !code.startsWith(QLatin1String("31")))
        symbol.setTopright(QStringLiteral("qualifiers\\ppavix\\p\\plural.emf"));
    if (tags.contains(QLatin1String("Sup")))
        symbol.setFullright(QStringLiteral("qualifiers\\ppavix\\e\\est.emf"));
    if (tags.contains(QLatin1String("Comp")))
        symbol.setFullright(QStringLiteral("qualifiers\\ppavix\\e\\er.emf"));
    // What follows is for verbs and the reflexive concept. A negated adjective, for example, gets
    // no negation picture here.
    if (!code.startsWith(QLatin1Char('2')) && code != kReflexiveCode)
        return;
    if (tags.contains(QLatin1String("Neg")))
        symbol.setTopleft(QStringLiteral("qualifiers\\ppavix\\n\\negative.emf"));
    // An imperative takes its own mark and no person picture.
    if (tags.contains(QLatin1String("Imp"))) {
        symbol.setTopright(QStringLiteral("qualifiers\\ppavix\\e\\er.emf"));
    } else {
        const bool plural = tags.contains(QLatin1String("Pl"));
        static const struct
        {
            const char* tag;
            const char* plural;
            const char* singular;
        } persons[] = {
            {"3PN", "qualifiers\\ppavix\\i\\it plural.emf", "qualifiers\\ppavix\\i\\it 1.emf"},
            {"3P", "qualifiers\\ppavix\\t\\they.emf", "qualifiers\\ppavix\\p\\person.emf"},
            {"1P", "qualifiers\\ppavix\\w\\we.emf", "qualifiers\\ppavix\\i\\i.emf"},
            {"2P", "qualifiers\\ppavix\\y\\you plural.emf", "qualifiers\\ppavix\\y\\you.emf"}};
        // The loop does not stop at a match, so with several person tags the last row wins: 3P
        // together with 2P shows "you".
        for (const auto& p : persons) {
            if (tags.contains(QLatin1String(p.tag)))
                symbol.setFullleft(QLatin1String(plural ? p.plural : p.singular));
        }
    }
    if (tags.contains(QLatin1String("Past")) || tags.contains(QLatin1String("PastPart")))
        symbol.setTop(QStringLiteral("qualifiers\\ppavix\\p\\past tense.emf"));
    const QString toBe = czechWord("TOBE");
    // The future of TOBE has a concept of its own, so it needs no future picture. The base word is
    // lower-cased and the table word is not, so TOBE must be stored in lower case.
    if (tags.contains(QLatin1String("FutInd")) && qualified.baseWord().toLower() != toBe)
        symbol.setTop(QStringLiteral("qualifiers\\ppavix\\f\\future.emf"));
}
