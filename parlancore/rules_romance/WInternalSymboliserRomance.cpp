#include "WInternalSymboliser.h"

#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WTokenizer.h"

#include <algorithm>

// Members that several language rule sets share: the feminine concept of a
// person word, the tag filter over an active tag set, the readings that the
// neighbouring words settle before look-up, and the list of the kit's tags
// that the Romance rules test.

namespace {

bool romStartsWith(const QString& pos, const QStringList& beginnings)
{
    return std::any_of(beginnings.cbegin(), beginnings.cend(),
                       [&pos](const QString& b) { return pos.startsWith(b); });
}

bool romHasTag(const WTokenizedSense& s, const char* tag)
{
    return s.morphoTags.contains(QLatin1String(tag));
}

// The beginnings of the kit's parts of speech of each kind, per language.
// Every one is a beginning of some part of speech in the language's tag
// table (the list of rule tags below names them, and a test holds them to
// the table).
// Each list is made once: the rules ask for them for every reading.
const QStringList& romVerbClasses(WCml::Language language)
{
    switch (language) {
    case WCml::French: {
        static const QStringList classes{"VERB", "VAUX", "PAP"};
        return classes;
    }
    case WCml::Italian: {
        static const QStringList classes{"VF", "VINF", "VGER", "VPP", "VIMP", "VPR", "VAUX"};
        return classes;
    }
    case WCml::Spanish: {
        static const QStringList classes{"VERB", "PAP", "AUX", "HAB"};
        return classes;
    }
    case WCml::Portuguese: {
        static const QStringList classes{"VERBF", "VPP", "INF", "GER", "AUX"};
        return classes;
    }
    case WCml::Romanian: {
        static const QStringList classes{"VERB"};
        return classes;
    }
    default: {
        static const QStringList classes{};
        return classes;
    }
    }
}

const QStringList& romNounClasses(WCml::Language language)
{
    switch (language) {
    case WCml::French:
    case WCml::Spanish: {
        static const QStringList classes{"NOUN"};
        return classes;
    }
    case WCml::Italian: {
        static const QStringList classes{"NSG", "NPL"};
        return classes;
    }
    case WCml::Portuguese: {
        static const QStringList classes{"NSG", "NPL", "NOUN"};
        return classes;
    }
    case WCml::Romanian: {
        static const QStringList classes{"NOUN"};
        return classes;
    }
    default: {
        static const QStringList classes{};
        return classes;
    }
    }
}

// The verb forms a preposition may govern: infinitives and gerunds.
const QStringList& romNonFiniteClasses(WCml::Language language)
{
    switch (language) {
    case WCml::French: {
        static const QStringList classes{"VERB_INF", "VERB_PRP", "VAUX_INF", "VAUX_PRP"};
        return classes;
    }
    case WCml::Italian: {
        static const QStringList classes{"VINF", "VGER", "VAUXINF", "VAUXGER"};
        return classes;
    }
    case WCml::Spanish: {
        static const QStringList classes{"VERBINF", "VERBPRP", "AUXINF", "HABINF"};
        return classes;
    }
    case WCml::Portuguese: {
        static const QStringList classes{"INF", "GER", "AUXBEINF", "AUXHAVINF"};
        return classes;
    }
    default: {
        static const QStringList classes{};
        return classes;
    }
    }
}

// Prepositions (Romanian is left out: after its preposition "de" a past
// participle is the supine, "de făcut").
const QStringList& romPrepositionClasses(WCml::Language language)
{
    switch (language) {
    case WCml::French:
    case WCml::Italian:
    case WCml::Spanish:
    case WCml::Portuguese: {
        static const QStringList classes{"PREP"};
        return classes;
    }
    default: {
        static const QStringList classes{};
        return classes;
    }
    }
}

// Determiners other than the articles, which carry "Art" (French marks
// every determiner "Det" instead).
const QStringList& romDeterminerClasses(WCml::Language language)
{
    switch (language) {
    case WCml::Italian:
    case WCml::Portuguese: {
        static const QStringList classes{"DET", "DEM", "POSS", "QUANT"};
        return classes;
    }
    case WCml::Spanish: {
        static const QStringList classes{"DET", "PREDET"};
        return classes;
    }
    case WCml::Romanian: {
        static const QStringList classes{"DET"};
        return classes;
    }
    default: {
        static const QStringList classes{};
        return classes;
    }
    }
}

// Classes that hold few words, each very frequent: adverbs, prepositions,
// conjunctions, determiners and pronouns.
const QStringList& romFunctionClasses(WCml::Language language)
{
    switch (language) {
    case WCml::French:
        {
        static const QStringList classes{"ADV", "PREP", "CONJQUE", "COORD", "CONN", "COMME", "DET", "PRON", "RELPRO", "NEG"};
        return classes;
    }
    case WCml::Italian: {
        static const QStringList classes{"ADV", "PREP", "CONJ", "CONN", "DET", "DEM", "POSS", "QUANT", "PRON"};
        return classes;
    }
    case WCml::Spanish: {
        static const QStringList classes{"ADV", "PREP", "CONJ", "CONADV", "DET", "PREDET", "PRON", "COMO", "QUE"};
        return classes;
    }
    case WCml::Portuguese:
        {
        static const QStringList classes{"ADV", "PREP", "CONJ", "DET", "DEM", "POSS", "QUANT", "PRON", "NEG"};
        return classes;
    }
    case WCml::Romanian: {
        static const QStringList classes{"ADV", "PREP", "CONJ", "DET", "PRON"};
        return classes;
    }
    default: {
        static const QStringList classes{};
        return classes;
    }
    }
}

// Pronoun classes, and the classes of a word after which an
// article-or-pronoun is the object pronoun.
const QStringList& romPronounClasses(WCml::Language language)
{
    switch (language) {
    case WCml::French: {
        static const QStringList classes{"PRON", "CLIT", "PC"};
        return classes;
    }
    case WCml::Italian: {
        static const QStringList classes{"PRON", "CLIT"};
        return classes;
    }
    case WCml::Spanish: {
        static const QStringList classes{"PRON", "CLIT"};
        return classes;
    }
    case WCml::Portuguese: {
        static const QStringList classes{"PRON", "CLIT"};
        return classes;
    }
    case WCml::Romanian: {
        static const QStringList classes{"PRON"};
        return classes;
    }
    default: {
        static const QStringList classes{};
        return classes;
    }
    }
}

const QStringList& romNegationClasses(WCml::Language language)
{
    switch (language) {
    case WCml::French:
    case WCml::Portuguese: {
        static const QStringList classes{"NEG"};
        return classes;
    }
    case WCml::Spanish: {
        static const QStringList classes{"ADVNEG"};
        return classes;
    }
    default: {
        static const QStringList classes{};
        return classes;
    }
    }
}

bool romIsNoun(const WTokenizedSense& s, WCml::Language language)
{
    return romStartsWith(s.partOfSpeech, romNounClasses(language));
}

bool romIsVerb(const WTokenizedSense& s, WCml::Language language)
{
    return romStartsWith(s.partOfSpeech, romVerbClasses(language));
}

// An article, or a demonstrative, possessive or quantifying determiner.
bool romIsDeterminer(const WTokenizedSense& s, WCml::Language language)
{
    // French marks every determiner "Det", also the article inside a
    // contraction ("du", "au", "des"), whose part of speech is "CLIT".
    if (language == WCml::French)
        return romHasTag(s, "Det");
    return romHasTag(s, "Art") || romStartsWith(s.partOfSpeech, romDeterminerClasses(language));
}

bool romIsContentWord(const WTokenizedSense& s, WCml::Language language)
{
    return romIsNoun(s, language) || romIsVerb(s, language)
        || s.partOfSpeech.startsWith(QLatin1String("ADJ"));
}

// A word after which an article-or-pronoun is the object pronoun: a
// pronoun ("yo la estudio", "eu o uso") or the negation ("no lo uso",
// "non la porto"; the Italian and Romanian negations are adverbs).
bool romIsBeforeClitic(const WTokenizedMorpheme* m, WCml::Language language)
{
    if (!m || m->senses.isEmpty())
        return false;
    const WTokenizedSense& s = m->senses.constFirst();
    const QString lemma = s.rootForm.toLower();
    return romStartsWith(s.partOfSpeech, romPronounClasses(language))
        || romStartsWith(s.partOfSpeech, romNegationClasses(language))
        || (language == WCml::Italian && lemma == QLatin1String("non"))
        || (language == WCml::Romanian && lemma == QLatin1String("nu"));
}

} // namespace

void WInternalSymboliser::settleRomanceReadings(SentenceIterator sentence, WCml::Language language)
{
    const WTokenizedMorpheme* twoBefore = nullptr;
    WTokenizedMorpheme* before = nullptr;
    for (WTokenizedWord& word : sentence->words) {
        for (WTokenizedMorpheme& morpheme : word.morphemes) {
            QList<WTokenizedSense>& senses = morpheme.senses;
            // After a determiner a word the kit reads both as a noun and as
            // a verb is the noun ("il sistema", "el uso", "l'ensemble"): its
            // verb readings go, even when the noun has no concept (no
            // picture beats a wrong one). The kit's tagger often takes an
            // article that is also an object pronoun for the pronoun when a
            // verb reading follows, so in Italian, Spanish and Portuguese
            // any article reading counts; in French the tagger's choice
            // counts, which keeps "je le donne" a verb. A word before that
            // may also be an object pronoun is that pronoun after a pronoun
            // or the negation, and loses its article readings.
            const auto isArticle = [language](const WTokenizedSense& s) {
                return romHasTag(s, "Art") || romIsDeterminer(s, language);
            };
            const bool objectPronoun = before
                && std::any_of(before->senses.cbegin(), before->senses.cend(),
                               [language](const WTokenizedSense& s) {
                                   return romStartsWith(s.partOfSpeech, romPronounClasses(language));
                               })
                && romIsBeforeClitic(twoBefore, language);
            if (objectPronoun && !std::all_of(before->senses.cbegin(), before->senses.cend(), isArticle))
                before->senses.removeIf(isArticle);
            // What follows that object pronoun is its verb ("yo la estudio",
            // "eu o uso"): the verb readings come first.
            if (objectPronoun && !senses.isEmpty() && !romIsVerb(senses.constFirst(), language)) {
                const auto firstVerb = std::find_if(senses.begin(), senses.end(),
                                                    [language](const WTokenizedSense& s) { return romIsVerb(s, language); });
                if (firstVerb != senses.end())
                    std::stable_partition(senses.begin(), senses.end(),
                                          [language](const WTokenizedSense& s) { return romIsVerb(s, language); });
            }
            const bool afterDeterminer = before && !before->senses.isEmpty() && !objectPronoun
                && (romIsDeterminer(before->senses.constFirst(), language)
                    || (language != WCml::French
                        && std::any_of(before->senses.cbegin(), before->senses.cend(),
                                       [](const WTokenizedSense& s) { return romHasTag(s, "Art"); })));
            if (afterDeterminer
                && std::any_of(senses.cbegin(), senses.cend(),
                               [language](const WTokenizedSense& s) { return romIsNoun(s, language); }))
                senses.removeIf([language](const WTokenizedSense& s) { return romIsVerb(s, language); });
            // A preposition governs a noun or an infinitive, never a finite
            // verb or a participle: after one, a word read also as a noun
            // ("de estudio", "in passato", "em termos") keeps only its
            // noun and non-finite readings.
            const bool afterPreposition = before && !before->senses.isEmpty()
                && romStartsWith(before->senses.constFirst().partOfSpeech,
                                 romPrepositionClasses(language));
            if (afterPreposition
                && std::any_of(senses.cbegin(), senses.cend(),
                               [language](const WTokenizedSense& s) { return romIsNoun(s, language); }))
                senses.removeIf([language](const WTokenizedSense& s) {
                    return romIsVerb(s, language)
                        && !romStartsWith(s.partOfSpeech, romNonFiniteClasses(language));
                });
            // A word the tagger reads as a function word ("anche", "como",
            // "fora") is that word: the tagger weighs how often each class
            // follows the words before it, and a noun, verb or adjective of
            // another lemma spelt the same ("anca", "comer", "ir") is a
            // rare form. Without this a function word the database lacks
            // would fall back to that other word's picture.
            if (!senses.isEmpty()
                && romStartsWith(senses.constFirst().partOfSpeech, romFunctionClasses(language))) {
                const QString lemma = senses.constFirst().rootForm.toLower();
                senses.removeIf([&lemma, language](const WTokenizedSense& s) {
                    return romIsContentWord(s, language) && s.rootForm.toLower() != lemma;
                });
            }
            twoBefore = before;
            before = &morpheme;
        }
        // A verb with an attached pronoun ("quedarse", "trata-se") whose
        // verb the database lacks would show the pronoun alone, which is
        // not what the word means: the pronoun's root goes too, as an
        // elided article's does before an unknown noun.
        if (word.morphemes.size() >= 2 && !word.morphemes.constFirst().senses.isEmpty()
            && romIsVerb(word.morphemes.constFirst().senses.constFirst(), language)) {
            bool verbKnown = false;
            for (const WTokenizedSense& s : word.morphemes.constFirst().senses) {
                QString lookup = s.rootForm.toLower();
                lookup.remove(QLatin1Char('*'));
                removeKitMarks(lookup);
                if (!lookup.isEmpty() && !conceptsFromWord(lookup, language).isEmpty()) {
                    verbKnown = true;
                    break;
                }
            }
            if (!verbKnown) {
                for (int i = 1; i < word.morphemes.size(); ++i) {
                    WTokenizedMorpheme& m = word.morphemes[i];
                    if (m.senses.isEmpty()
                        || !romStartsWith(m.senses.constFirst().partOfSpeech, romPronounClasses(language)))
                        continue;
                    for (WTokenizedSense& s : m.senses)
                        s.rootForm.clear();
                }
            }
        }
    }
}

void WInternalSymboliser::keepActiveTags(QStringList& tags, const QSet<QString>& active)
{
    for (int i = 0; i < tags.size();) {
        if (active.contains(tags.at(i)))
            ++i;
        else
            tags.removeAt(i);
    }
}

bool WInternalSymboliser::feminineConcept(WCmlCMap* word)
{
    if (!word || word->concepts().isEmpty())
        return false;
    WCmlCC first = word->concepts().at(0);
    if (!first.tags().contains(QLatin1String("Fem")))
        return false;
    const QString code = first.conceptCode();
    const QString prefix = code.left(7);
    QString target;
    if (prefix == QLatin1String("5001071"))
        target = QStringLiteral("5001073");
    else if (prefix == QLatin1String("3001070"))
        target = QStringLiteral("3001072");
    else if (prefix == QLatin1String("3001071"))
        target = QStringLiteral("3001073");
    if (target.isEmpty() || code.size() < 7)
        return false;
    first.setConceptCode(target + code.right(10));
    word->concepts().insert(0, first);
    word->concepts().removeAt(1);
    return true;
}

namespace {

// The kit tags the concept look-up, post-filter and qualifier rules compare
// with.
QStringList romLookupRuleTags(WCml::Language language)
{
    switch (language) {
    case WCml::French:
        // Parts of speech and features the French rules compare with.
        return {"CLIT", "DET_SG", "DET_PL", "ADV", "RELPRO", "CONN", "CONJQUE", "VERB_PRP",
                "PRON", "PC", "NEG", "NUM", "PL", "SG", "Fem", "P1", "P2", "P3", "Refl", "Fut",
                "Cond", "IndI", "<PaPrt>", "PasS", "SubjI", "AdvInt", "Estceque", "Punct",
                "NOUN_INV", "NOUN_PL", "NOUN_SG",
                // Compared by their beginning: some tag must begin so.
                "VERB*", "VAUX*", "PRON*", "NOUN*", "PAP*"};
    case WCml::Spanish:
        return {"PUNCT", "ADV*", "ADV", "PRON", "PRON*", "VERB*", "NOUN*", "VERBFIN", "VERBIMP*",
                "VERBPRP", "PAPSG", "PAPPL", "DETPL", "CLIT", "CONN", "SE", "PROP", "NUM", "MF",
                "1P", "2P", "3P", "Imp", "Pl", "Sg", "SP", "Noun", "Pron", "Art", "Prop", "Sup",
                "Inf", "Fem", "Nom", "Acc", "Dat", "Ref", "PastPart", "PInd", "PSubj", "Fut",
                "FSubj", "Perf", "Pluperf", "IInd", "ISubj", "Cond", "Dim", "Aum"};
    case WCml::Italian:
        return {"PREPARTSG", "PREPARTPL", "PROP", "CONNADV", "NSG", "NPL", "V*", "Fem", "Masc",
                "Noun", "Sg", "Pl", "Dim", "guessed", "1P", "2P", "3P", "Impv", "FutInd", "ImpInd",
                "ImpSubj", "Perf", "Sup", "Comp",
                // The post-filter's word, verb and person rules.
                "ADJSG", "VAUX*", "VAUXF", "Verb", "VInf", "PastPart", "Poss", "Def", "Art", "Pron",
                "Prop", "MF", "SP", "PresInd", "PresSubj", "Cond", "Nom", "Acc", "Dat", "QuantPron"};
    case WCml::Portuguese:
        return {"PREP", "ADJ", "NSG", "CLIT", "DETSG", "V*", "Abbr", "Pl", "Comp", "Prep", "Adj",
                "Noun", "Int", "Dim", "Aug", "1P", "2P", "3P", "Sg", "Impv", "PastPart",
                "FutInd", "FutSubj", "Pluperf", "Perf", "ImpInd", "ImpSubj", "Cond",
                // The post-filter's auxiliary and person rules.
                "VPP", "GER", "PresInd", "PresSubj", "SP", "Pron", "Art", "Prop"};
    default:
        return {};
    }
}

} // namespace

QStringList WInternalSymboliser::romanceRuleTags(WCml::Language language)
{
    // The classes the readings settled before look-up are told by.
    QStringList settled;
    if (language == WCml::French)
        settled << QStringLiteral("Det");
    else if (language != WCml::Romanian)
        settled << QStringLiteral("Art");
    for (const QStringList& classes :
         {romVerbClasses(language), romNounClasses(language), romDeterminerClasses(language),
          romFunctionClasses(language), romPronounClasses(language), romNegationClasses(language),
          romNonFiniteClasses(language), romPrepositionClasses(language)})
        for (const QString& c : classes)
            settled << c + QLatin1Char('*');
    if (language == WCml::Romanian)
        return settled;
    return romLookupRuleTags(language) + settled;
}
