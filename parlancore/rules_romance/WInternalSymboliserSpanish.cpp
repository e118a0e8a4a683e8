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

} // namespace

// ------------------------------------------------------------ sentence pass

void WInternalSymboliser::dealSentenceIteratorSpanish(SentenceIterator sentence, const QString& text)
{
    for (WTokenizedWord& word : sentence->words) {
        for (WTokenizedMorpheme& morpheme : word.morphemes) {
            if (word.morphemes.size() >= 2 && !word.morphemes.at(0).senses.isEmpty()
                && !word.morphemes.at(1).senses.isEmpty()
                && word.morphemes.at(0).senses.at(0).partOfSpeech == QLatin1String("PUNCT")) {
                WTokenizedSense& mark = word.morphemes[0].senses[0];
                WTokenizedMorpheme& next = word.morphemes[1];
                const QStringList markTags = mark.morphoTags;
                bool joined = false;
                if (next.senses.at(0).partOfSpeech.left(3) == QLatin1String("ADV")) {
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
                    for (WTokenizedSense& s : next.senses) {
                        esAddTags(s.morphoTags, markTags);
                        esAddTags(s.morphoTags, {QStringLiteral("invquestion")});
                    }
                }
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
    const QString r = sense.rootForm.toLower();
    const QString w = morphemeText.toLower();
    QStringList t = sense.morphoTags;
    const QString impersonal = QStringLiteral("impersonal");
    // "hace frío": hacer of the weather.
    if ((w == QLatin1String("hace") || w == QLatin1String("hizo")
         || esIsWord(w, ruleWord(QStringLiteral("ISYM_ES_HACIA")))
         || esIsWord(w, ruleWord(QStringLiteral("ISYM_ES_HARA"))))
        && r == QLatin1String("hacer")) {
        esAddTags(t, {impersonal});
        sense.morphoTags = t;
        return false;
    }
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
        sense.rootForm = w;
        return false;
    }
    if (w == QLatin1String("hay")) {
        sense.rootForm = QStringLiteral("hay");
        sense.partOfSpeech = QStringLiteral("ADV");
        return false;
    }
    if (r == QLatin1String("llover")
        && (w == QLatin1String("llueve") || w == QLatin1String("lloviendo")
            || w == QLatin1String("llover"))) {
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
    text.replace(QLatin1Char('_'), QLatin1Char(' '));
    text.remove(QLatin1Char('~'));
    text.remove(QLatin1Char('\\'));
    text.remove(QLatin1Char('#'));
}

void WInternalSymboliser::modifyCCListSpanish(CandidateLists& lists, const QStringList& pos,
                                              int index)
{
    if (index < 0 || index >= pos.size() || pos.at(index) != QLatin1String("VERBFIN"))
        return;
    // The impersonal reading of hacer ("hace frío") first.
    for (CandidateList& list : lists) {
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

WConceptList WInternalSymboliser::parseNounPhraseSpanish(QList<WTokenizedWord*>&, QStringList&,
                                                         WCml::Language, bool)
{
    return WConceptList();
}

// ------------------------------------------------------------ post-filter

int WInternalSymboliser::cmapModifiedSpanish(const QList<int>&, WCmlContentElementList&, WCmlCMap*,
                                             WCmlCMap**, int*)
{
    return 0;
}

bool WInternalSymboliser::duplicateCMapSpanish(const QList<int>&, WCmlContentElementList&,
                                              WCmlCMap* word, WCmlCMap* copy, int code)
{
    return duplicateThirdPersonPlural(word, copy, code);
}

bool WInternalSymboliser::shouldRemoveSingularSpanish(const QStringList& tags) const
{
    return hasTagWithout(tags, {"Pl"}, {"Sg", "SP"});
}

// ------------------------------------------------------------ qualifiers

void WInternalSymboliser::qualifySymbolSpanish(WCmlSymbol& symbol, const WCmlCC& cc,
                                               const WSymboliserQualifierOptions&)
{
    const QStringList t = cc.tags();
    const QString code = cc.conceptCode();
    const bool plural = esHas(t, "Pl");
    if (esHas(t, "invquestion"))
        symbol.setTopleft(QStringLiteral("graphics\\espana\\esp ppavix\\inverted question.emf"));
    if (code.startsWith(QLatin1Char('2'))) {
        if (esHas(t, "3P"))
            symbol.setFullleft(plural ? QStringLiteral("qualifiers\\ppavix\\t\\they.emf")
                                      : QStringLiteral("qualifiers\\ppavix\\p\\person.emf"));
        if (esHas(t, "3PN"))
            symbol.setFullleft(plural ? QStringLiteral("qualifiers\\ppavix\\i\\it plural.emf")
                                      : QStringLiteral("qualifiers\\ppavix\\i\\it 1.emf"));
        if (esHas(t, "1P") && !esHas(t, "nopronounq"))
            symbol.setFullleft(plural ? QStringLiteral("qualifiers\\ppavix\\w\\we.emf")
                                      : QStringLiteral("qualifiers\\ppavix\\i\\i.emf"));
        if (esHas(t, "2P") && cc.pos().left(7) != QLatin1String("VERBIMP"))
            symbol.setFullleft(plural ? QStringLiteral("qualifiers\\ppavix\\y\\you plural.emf")
                                      : QStringLiteral("qualifiers\\ppavix\\y\\you.emf"));
        if (esHas(t, "notenseq"))
            return;
        const QString past = QStringLiteral("qualifiers\\ppavix\\p\\past tense.emf");
        const QString future = QStringLiteral("qualifiers\\ppavix\\f\\future.emf");
        const QList<QPair<const char*, QString>> tenses{
            {"PastPart", past}, {"Fut", future}, {"FSubj", future}, {"Pluperf", past},
            {"Perf", past},     {"IInd", past},  {"ISubj", past},
            {"Cond", QStringLiteral("qualifiers\\ppavix\\c\\condtional qualifier.emf")}};
        for (const auto& tense : tenses)
            if (esHas(t, tense.first))
                symbol.setTop(tense.second);
        if (esHas(t, "Imp"))
            symbol.setTopright(QStringLiteral("qualifiers\\ppavix\\e\\er.emf"));
        return;
    }
    if (plural && esHas(t, "Noun") && !code.startsWith(QLatin1String("31")))
        symbol.setTopright(pluralQualifierPath());
    if (esHas(t, "Sup"))
        symbol.setFullright(QStringLiteral("qualifiers\\ppavix\\e\\est.emf"));
    if (esHas(t, "Dim"))
        symbol.setBottomright(QStringLiteral("graphics\\pellix pavix\\s\\small.emf"));
    if (esHas(t, "Aum"))
        symbol.setBottomright(QStringLiteral("graphics\\pellix pavix\\b\\big.emf"));
}
