/*
 * Decides which concepts a word may stand for, from its tag, its features, its place in the
 * sentence and the language. disambiguate() and disambiguated_conceptlist() ask a SenseFilter
 * about each concept; the filter gets the allowed code prefixes from conceptPos(), which picks the
 * table of the concept's language, and compares them with the first two characters of the concept
 * code. An empty answer lets nothing pass and "*" lets everything pass. The tables build their
 * answers with Prefixes and the shared rules, and the order of the rules is part of the result.
 * namedTags() lists the tags four of the tables know.
 */
#include "WConceptListImpl.h"

#include <QSet>
#include <QVarLengthArray>
#include <cstring>
#include <initializer_list>

// Every table follows one contract: it starts an empty working list and runs
// its rules in order; a rule adds prefixes and either goes on or stops (the
// working list is returned at once). A few rules answer an empty list or "*".
// Tags and features are compared exactly, case included.

namespace {

// A set of tags. The tables ask it for every word's tag over and over, and
// a hash of the tag for each question cost more than the rules: a group
// holds a few short tags, so comparing lengths first and then the
// characters of the one or two of the same length is quicker.
class Group
{
public:
    // Keeps a tag once, so that walking the group yields no duplicates.
    void insert(const QString& tag)
    {
        if (!contains(tag))
            m_tags.append(tag);
    }
    bool contains(const QString& tag) const
    {
        const qsizetype n = tag.size();
        for (const QString& t : m_tags) {
            // The sizes are equal by now, so the bytes can be compared directly; size(n) counts
            // characters, hence the factor.
            if (t.size() == n && std::memcmp(t.constData(), tag.constData(), size_t(n) * sizeof(QChar)) == 0)
                return true;
        }
        return false;
    }
    // For range-based loops, which namedTags() uses to collect the tags.
    QList<QString>::const_iterator begin() const { return m_tags.cbegin(); }
    QList<QString>::const_iterator end() const { return m_tags.cend(); }

private:
    QList<QString> m_tags;
};

// Every two-digit prefix, spelt out once: the tables run for each word, and
// a prefix taken from here costs no allocation (the string does not own its
// characters, so copies of it are not counted either).
struct TwoDigits
{
    // A hundred numbers of two characters each, without terminators.
    char16_t text[200];
    // Number n sits at 2n: 37 puts '3' at 74 and '7' at 75. Being constexpr, the table is ready
    // before any code runs.
    constexpr TwoDigits() : text()
    {
        for (int i = 0; i < 100; ++i) {
            text[2 * i] = char16_t(u'0' + i / 10);
            text[2 * i + 1] = char16_t(u'0' + i % 10);
        }
    }
};
// Strings made by prefixString point into this table, so it has to live as long as the program.
constexpr TwoDigits kTwoDigits;

// "37" gives n = 37 and a string over the two characters at offset 74. The tests run left to right
// and stop at the first failure, so a shorter string is not read past its terminator. Anything but
// two digits is copied in the ordinary way.
QString prefixString(const char* p)
{
    if (p[0] >= '0' && p[0] <= '9' && p[1] >= '0' && p[1] <= '9' && p[2] == '\0') {
        const int n = (p[0] - '0') * 10 + (p[1] - '0');
        return QString::fromRawData(reinterpret_cast<const QChar*>(kTwoDigits.text + 2 * n), 2);
    }
    return QString::fromLatin1(p);
}

// The working list of one table call. Only membership counts, so a prefix
// added twice is kept once.
class Prefixes
{
public:
    // Prefixes keep the order in which they were first added. Returning the object lets a stopping
    // rule add and hand back the list in one statement.
    Prefixes& add(std::initializer_list<const char*> prefixes)
    {
        // One allocation for the whole call: no table adds more prefixes
        // than this, and growing the list step by step cost more than the
        // rules themselves.
        if (m_list.capacity() == 0)
            m_list.reserve(16);
        for (const char* p : prefixes) {
            // A two-digit prefix (nearly all are) is remembered by its
            // number, so that no string is compared to keep it once.
            if (p[0] >= '0' && p[0] <= '9' && p[1] >= '0' && p[1] <= '9' && p[2] == '\0') {
                const int n = (p[0] - '0') * 10 + (p[1] - '0');
                // Prefix "70" is bit 6 of the second word (70 / 64 = 1, 70 % 64 = 6).
                const quint64 bit = quint64(1) << (n % 64);
                quint64& word = m_twoDigits[n / 64];
                // Already in the list, as when a rule adds "53" and addPronouns() brings it again.
                if (word & bit)
                    continue;
                word |= bit;
                m_list.append(prefixString(p));
            } else if (!m_list.contains(QLatin1String(p))) {
                m_list.append(prefixString(p));
            }
        }
        return *this;
    }
    // The whole block from 50 to 59, which most tables give to a pronoun.
    Prefixes& addPronouns()
    {
        return add({"50", "51", "52", "53", "54", "55", "56", "57", "58", "59"});
    }
    QStringList list() const { return m_list; }

private:
    QStringList m_list;
    // 128 bits, enough for the numbers 0 to 99; a set bit means that the prefix is in m_list.
    quint64 m_twoDigits[2] = {0, 0};
};

bool has(const QStringList& list, const char* s)
{
    return list.contains(QLatin1String(s));
}

bool hasAny(const QStringList& list, std::initializer_list<const char*> items)
{
    for (const char* s : items)
        if (has(list, s))
            return true;
    return false;
}

Group group(std::initializer_list<const char*> tags)
{
    Group g;
    for (const char* t : tags)
        g.insert(QString::fromLatin1(t));
    return g;
}

// The next word's tag and features, when the word has a next word.
bool nextWord(const QStringList& sentenceTags, const QList<QStringList>& sentenceFeatures,
              int wordIndex, QString* tag, QStringList* features)
{
    // The last word has no next one: with three tags, index 2 stops here. The two outputs are then
    // left as they were.
    if (wordIndex < 0 || wordIndex >= sentenceTags.size() - 1)
        return false;
    *tag = sentenceTags.at(wordIndex + 1);
    // The two sentence lists are built together; a caller that hands a
    // shorter feature list simply gives the next word no features.
    *features = wordIndex + 1 < sentenceFeatures.size() ? sentenceFeatures.at(wordIndex + 1)
                                                        : QStringList();
    return true;
}

// Noun rule: true means stop.
bool nounRule(Prefixes& out, const QString& tag, const QStringList& features, const Group& nouns,
              const char* singular, const char* plural, std::initializer_list<const char*> extra = {})
{
    // A tag outside the group adds nothing, and the table goes on.
    if (!nouns.contains(tag))
        return false;
    // The singular feature decides. "Sg" alone gives 30, 35, 39; "Sg" with "Pl" adds 31; without
    // "Sg", whether plural or unmarked, the answer is 31, 30, 35 and no 39. The spelling of both
    // features comes from the caller, as it differs between languages.
    if (has(features, singular)) {
        out.add({"30", "35", "39"});
        if (has(features, plural))
            out.add({"31"});
    } else {
        out.add({"31", "30", "35"});
    }
    // Added in both cases; Greek and French use it for 80.
    out.add(extra);
    return true;
}

// Function-word rule: never stops.
void functionWordRule(Prefixes& out, const QString& tag, const QStringList& features,
                      const Group& conjunctions, const Group& determiners, const char* plural,
                      std::initializer_list<const char*> pluralPrefixes)
{
    // One of the two groups is enough. Several tables have the same tag in other groups as well,
    // which is why this rule goes on instead of stopping.
    if (!conjunctions.contains(tag) && !determiners.contains(tag))
        return;
    // The plural list replaces 10 and 11 and is not added to them. A Swedish "DET" with "PL" gets
    // 12 and 10 from this rule, without it 10 and 11.
    if (has(features, plural))
        out.add(pluralPrefixes);
    else
        out.add({"10", "11"});
}

// A word with the feature "cw" gets these eight prefixes on top of whatever the later rules add.
// Since it does not stop, a later stopping rule returns them as well.
void compoundRule(Prefixes& out, const QStringList& features)
{
    if (has(features, "cw"))
        out.add({"20", "30", "31", "35", "39", "40", "41", "42"});
}

// Auxiliary look-ahead rule: a verb followed by a participle (or supine or
// infinitive) is an auxiliary. True means stop.
bool auxiliaryLookAhead(Prefixes& out, const QString& tag, const Group& verbs,
                        const QStringList& sentenceTags,
                        const QList<QStringList>& sentenceFeatures, int wordIndex,
                        std::initializer_list<const char*> participles)
{
    // Both words have to be in the verb group, and the next one has to carry one of the given
    // features. The answer leaves out 20, which the plain verb rule gives, so a table has to call
    // this before that rule. In Swedish a "V" followed by a "V" with "SUPINE" gets 21, 22, 23; any
    // other "V" gets 20 as well.
    if (!verbs.contains(tag))
        return false;
    QString nextTag;
    QStringList nextFeatures;
    if (!nextWord(sentenceTags, sentenceFeatures, wordIndex, &nextTag, &nextFeatures))
        return false;
    if (!verbs.contains(nextTag) || !hasAny(nextFeatures, participles))
        return false;
    out.add({"21", "22", "23"});
    return true;
}

// The answer that SenseFilter::passes takes as "let every concept through".
QStringList all()
{
    return QStringList{QStringLiteral("*")};
}

// The feature spellings the kit layer produces for each language. The tables
// of the Nordic languages, French and Finnish test number features in the
// spelling of the kit's own tag sets (upper case), so that singular and
// plural nouns are told apart there as in the other languages.
constexpr const char* kSwedishPlural = "PL";
constexpr const char* kFinnishSingular = "SG";
constexpr const char* kFinnishPlural = "PL";
// Used by the French table and by namedTags(), so the two agree on the spelling.
constexpr const char* kFrenchSingular = "SG";
constexpr const char* kFrenchPlural = "PL";

} // namespace

namespace WConceptListImpl {

namespace {

// Answers for each concept whether the table of its language lets it pass
// for one sense; each language's table is asked once.
class SenseFilter
{
public:
    // Keeps references to its arguments, so a filter may not outlive them; both users below make
    // it a local variable.
    SenseFilter(const QString& tag, const QStringList& features, const QStringList& sentenceTags,
                const QList<QStringList>& sentenceFeatures, int wordIndex)
        : m_tag(tag), m_features(features), m_sentenceTags(sentenceTags), m_sentenceFeatures(sentenceFeatures),
          m_wordIndex(wordIndex)
    {
    }

    // The table's answer for one language, already worked out by the caller.
    void know(WCml::Language language, const QStringList& allowed)
    {
        // Has to be called before the first passes(). The search there takes the first entry of a
        // language, so one added later for the same language would not be read.
        m_allowedByLanguage.append({language, allowed});
    }

    // True when the concept's code begins with an allowed prefix. The table of the concept's own
    // language is asked, so a list of mixed languages is judged concept by concept.
    bool passes(const WConcept& cpt)
    {
        // Most lists hold concepts of one language: a short list of
        // languages, searched in order, costs less than a hash.
        const WCml::Language lang = cpt.language();
        const QStringList* allowed = nullptr;
        for (const auto& known : m_allowedByLanguage) {
            if (known.first == lang) {
                allowed = &known.second;
                break;
            }
        }
        // First concept of this language: its table is run once and the answer kept for the
        // concepts that follow. An empty answer is kept too, so it is not worked out again.
        if (!allowed) {
            m_allowedByLanguage.append(
                {lang, conceptPos(m_tag, m_features, m_sentenceTags, m_sentenceFeatures, m_wordIndex, lang)});
            // Taken after the append, which may move the entries when the list outgrows its two
            // built-in places.
            allowed = &m_allowedByLanguage.back().second;
        }
        const QString code = cpt.conceptCode();
        // With "30" allowed, a code that begins with "30" passes whatever follows. The view avoids
        // a new string for each comparison.
        return allowed->contains(QStringView(code).left(2)) || allowed->contains(QLatin1String("*"));
    }

private:
    const QString& m_tag;
    const QStringList& m_features;
    const QStringList& m_sentenceTags;
    const QList<QStringList>& m_sentenceFeatures;
    int m_wordIndex;
    // Room for two languages without an allocation.
    QVarLengthArray<std::pair<WCml::Language, QStringList>, 2> m_allowedByLanguage;
};

} // namespace

// Returns the concepts that pass, in their old order; the list given is not changed. The result is
// empty when the table allows none of them, and a caller has to expect that.
WConceptList disambiguated_conceptlist(const WConceptList& concepts, const QString& tag,
                                       const QStringList& features,
                                       const QStringList& sentenceTags,
                                       const QList<QStringList>& sentenceFeatures, int wordIndex)
{
    WConceptList result;
    if (concepts.isEmpty())
        return result;
    SenseFilter filter(tag, features, sentenceTags, sentenceFeatures, wordIndex);
    for (const WConcept& cpt : concepts) {
        if (filter.passes(cpt))
            result.append(cpt);
    }
    return result;
}

// The form without a ready answer. With a null `known` the language passed along is not looked at.
void disambiguate(QVarLengthArray<const WConcept*, 16>& concepts, const QString& tag,
                  const QStringList& features, const QStringList& sentenceTags,
                  const QList<QStringList>& sentenceFeatures, int wordIndex)
{
    disambiguate(concepts, tag, features, sentenceTags, sentenceFeatures, wordIndex, nullptr, WCml::DISABLED);
}

// Filters the list in place and keeps its order. `known` is the table's answer for knownLanguage
// when the caller has it already and must fit the same word; concepts of other languages still
// have their own tables asked.
void disambiguate(QVarLengthArray<const WConcept*, 16>& concepts, const QString& tag,
                  const QStringList& features, const QStringList& sentenceTags,
                  const QList<QStringList>& sentenceFeatures, int wordIndex, const QStringList* known,
                  WCml::Language knownLanguage)
{
    if (concepts.isEmpty())
        return;
    SenseFilter filter(tag, features, sentenceTags, sentenceFeatures, wordIndex);
    if (known)
        filter.know(knownLanguage, *known);
    // Survivors move to the front. If the second of three concepts fails, the third is written to
    // place 1 and the list is cut to 2. `kept` cannot run ahead of the place being read, so no
    // unread entry is overwritten, and nothing is resized until the loop is done.
    qsizetype kept = 0;
    for (const WConcept* cpt : std::as_const(concepts)) {
        if (filter.passes(*cpt))
            concepts[kept++] = cpt;
    }
    concepts.resize(kept);
}

// Picks the table for a language by its number. Six numbers share the English table and two the
// Norwegian one. A language without a table gets "*", so its concepts are not filtered at all. A
// new table has to be added here to take effect.
QStringList conceptPos(const QString& tag, const QStringList& features,
                       const QStringList& sentenceTags, const QList<QStringList>& sentenceFeatures,
                       int wordIndex, WCml::Language language)
{
    switch (int(language)) {
    case 1: case 2: case 3: case 4: case 19: case 22:
        return conceptPos_EN(tag, features, sentenceTags, sentenceFeatures, wordIndex);
    case 5:
        return conceptPos_FI(tag, features, sentenceTags, sentenceFeatures, wordIndex);
    case 6:
        return conceptPos_FR(tag, features, sentenceTags, sentenceFeatures, wordIndex);
    case 8:
        return conceptPos_GK(tag, features, sentenceTags, sentenceFeatures, wordIndex);
    case 9:
        return conceptPos_IT(tag, features, sentenceTags, sentenceFeatures, wordIndex);
    case 10:
        return conceptPos_SP(tag, features, sentenceTags, sentenceFeatures, wordIndex);
    case 11:
        return conceptPos_SW(tag, features, sentenceTags, sentenceFeatures, wordIndex);
    case 12:
        return conceptPos_DA(tag, features, sentenceTags, sentenceFeatures, wordIndex);
    case 13:
        return conceptPos_DU(tag, features, sentenceTags, sentenceFeatures, wordIndex);
    case 14: case 28:
        return conceptPos_NO(tag, features, sentenceTags, sentenceFeatures, wordIndex);
    case 15:
        return conceptPos_PO(tag, features, sentenceTags, sentenceFeatures, wordIndex);
    case 16:
        return conceptPos_CZ(tag, features, sentenceTags, sentenceFeatures, wordIndex);
    case 17:
        return conceptPos_PL(tag, features, sentenceTags, sentenceFeatures, wordIndex);
    case 18:
        return conceptPos_HU(tag, features, sentenceTags, sentenceFeatures, wordIndex);
    default:
        return all();
    }
}

// ---------------------------------------------------------------- English

QStringList conceptPos_EN(const QString& tagIn, const QStringList& f, const QStringList& st,
                          const QList<QStringList>& sf, int idx)
{
    // These groups are built on the first call and shared by later ones. The forms of the "VH"
    // tags are kept apart in `have`, because they get 20 and 22 whatever their features are.
    static const Group verbs = group({"VBPAP", "VBPAST", "VBPRES", "VBPRES3", "VBPROG", "VDPAST",
                                      "VDPRES", "VDPRES3", "VPAP", "VPAST", "VPRES", "VPRES3",
                                      "VPROG", "VS"});
    static const Group have = group({"VHPAP", "VHPAST", "VHPRES", "VHPRES3", "VHPROG"});
    static const Group nouns = group({"NOUN", "MEAS", "MONEY", "CARD", "PROP"});
    static const Group adjectives = group({"QUANT", "QUANTADV", "QUANTCMP", "QUANTSUP", "ADV",
                                           "ADJPRON", "ADJ", "PREDET", "NOT", "ORD", "ADJSUP",
                                           "ADJCMP"});
    static const Group comparatives = group({"ADJCMP", "ADVCMP"});
    static const Group superlatives = group({"ADJSUP", "ADVSUP"});
    static const Group conjunctions = group({"COADV", "COORD", "COTHAN", "COSUB", "PREPADVAS"});
    static const Group determiners = group({"DET", "POSS"});
    static const Group wh = group({"WADV", "WDET", "WPRON"});

    Prefixes out;
    // A copy, since the two rules below replace the tag and so steer the word to a different later
    // rule.
    QString tag = tagIn;
    // At the start of a sentence "WADV" keeps its tag and ends at the wh rule with 53. Further in
    // it counts as "COSUB" and gets 10 and 11.
    if (tag == QLatin1String("WADV") && idx != 0)
        tag = QStringLiteral("COSUB");
    if (tag == QLatin1String("SYMB"))
        out.add({"13"});
    if (has(f, "Punct"))
        out.add({"13"});
    // Treated as "ADV" (40, 41, 42) when it is not the first word or stands alone. The last test
    // covers a sentence of two words whose second has no features. The first word of a longer
    // sentence stays "WPRON" and gets 53. The size is tested before at(1) is read.
    if (tag == QLatin1String("WPRON") && has(f, "Wh")
        && (idx != 0 || sf.size() == 1 || (sf.size() == 2 && sf.at(1).isEmpty())))
        tag = QStringLiteral("ADV");
    // An empty answer, not just a stop: prefixes added above are dropped, and no concept passes
    // for this word.
    if (tag == QLatin1String("NOUN") && hasAny(f, {"Ord", "Fract"}))
        return {};
    if (tag == QLatin1String("VAUX"))
        return out.add({"20", "21", "22", "23"}).list();
    // "Nom" and "NomObl" are tested before "Obl", so a pronoun that carries both "Nom" and "Obl"
    // gets 50. One with none of the three matches no later rule either.
    if (tag == QLatin1String("PRONPERS") && hasAny(f, {"Nom", "NomObl"}))
        return out.add({"50"}).list();
    if (tag == QLatin1String("PRONPERS") && has(f, "Obl"))
        return out.add({"52"}).list();
    if (tag == QLatin1String("PRONREL") || tag == QLatin1String("PRONREFL"))
        return out.add({"52"}).list();
    if (tag == QLatin1String("PRON"))
        return out.add({"51"}).list();
    // Directly before a tag of `verbs` the word gets no concept at all. The "VH" tags are not in
    // that group, so before them, or as the last word, "INFTO" gets 10 and "PREP" goes on to 70.
    if (tag == QLatin1String("INFTO") || tag == QLatin1String("PREP")) {
        QString nextTag;
        QStringList nextFeatures;
        if (nextWord(st, sf, idx, &nextTag, &nextFeatures) && verbs.contains(nextTag))
            return {};
    }
    if (tag == QLatin1String("INFTO"))
        return out.add({"10"}).list();
    // 22 is added unless the word is marked "Pres".
    if (verbs.contains(tag)) {
        out.add({"20"});
        if (!has(f, "Pres"))
            out.add({"22"});
        return out.list();
    }
    if (have.contains(tag))
        return out.add({"20", "22"}).list();
    if (nounRule(out, tag, f, nouns, "Sg", "Pl"))
        return out.list();
    // The group also holds "ADJCMP" and "ADJSUP", which therefore stop here with all three
    // prefixes. The two rules below are reached by "ADVCMP" and "ADVSUP", which get 41 or 42
    // alone.
    if (adjectives.contains(tag)) {
        out.add({"40", "41", "42"});
        // An adjective with the feature "VProg" may also take a concept under 20.
        if (tag == QLatin1String("ADJ") && has(f, "VProg"))
            out.add({"20"});
        return out.list();
    }
    if (comparatives.contains(tag))
        return out.add({"41"}).list();
    if (superlatives.contains(tag))
        return out.add({"42"}).list();
    if (conjunctions.contains(tag) || determiners.contains(tag))
        return out.add({"10", "11"}).list();
    if (wh.contains(tag))
        return out.add({"53"}).list();
    if (tag == QLatin1String("PREP"))
        return out.add({"70"}).list();
    if (tag == QLatin1String("ITJ"))
        return out.add({"80"}).list();
    if (tag == QLatin1String("PUNCT"))
        return out.add({"13"}).list();
    // Also reached by tags that no rule names. Their list holds at most the 13 added near the top,
    // and when it is empty no concept passes.
    return out.list();
}

// ---------------------------------------------------------------- Swedish

QStringList conceptPos_SW(const QString& tag, const QStringList& f, const QStringList& st,
                          const QList<QStringList>& sf, int idx)
{
    // The groups overlap on purpose of the rules that go on: an unmarked "DET" is in three of them
    // and collects 53, then 40 to 43, then 10 and 11.
    static const Group verbs = group({"V"});
    static const Group nouns = group({"N", "NUM", "ABBR", "PROP", "INFMARK"});
    static const Group adjectives = group({"A", "ADV", "NUM", "DET"});
    static const Group conjunctions = group({"CC", "SC", "SUB"});
    static const Group determiners = group({"DET", "INDEF"});
    static const Group prepositions = group({"PREP"});
    static const Group pronouns = group({"PRON"});
    static const Group wh = group({"PRON", "ADV", "DET", "SC"});

    Prefixes out;
    if (tag == QLatin1String("ANY"))
        return all();
    // "VA" is not in `verbs`, so it collects its three prefixes here and falls through to the end.
    if (tag == QLatin1String("VA"))
        out.add({"40", "20", "22"});
    if (tag == QLatin1String("SYMB"))
        out.add({"13"});
    if (has(f, "<PUNCT>"))
        out.add({"13"});
    compoundRule(out, f);
    // Any position in the sentence counts here. For "PRON" the 53 comes again with the pronoun
    // block and is kept once.
    if (wh.contains(tag))
        out.add({"53"});
    if (adjectives.contains(tag))
        out.add({"40", "41", "42", "43"});
    // Placed before the verb rule, which stops for the same tag.
    if (auxiliaryLookAhead(out, tag, verbs, st, sf, idx, {"SUPINE"}))
        return out.list();
    if (verbs.contains(tag))
        return out.add({"20", "21", "22", "23"}).list();
    // "NUM" is also in `adjectives`, whose rule has run by now, so a number returns 40 to 43 along
    // with the noun prefixes.
    if (nounRule(out, tag, f, nouns, "SG", kSwedishPlural))
        return out.list();
    functionWordRule(out, tag, f, conjunctions, determiners, "PL", {"12", "10"});
    if (pronouns.contains(tag))
        return out.addPronouns().list();
    if (prepositions.contains(tag))
        return out.add({"70"}).list();
    if (tag == QLatin1String("INTERJ"))
        return out.add({"80"}).list();
    if (tag == QLatin1String("PUNCT"))
        return out.add({"13"}).list();
    return out.list();
}

// ---------------------------------------------------------------- Norwegian

QStringList conceptPos_NO(const QString& tag, const QStringList& f, const QStringList& st,
                          const QList<QStringList>& sf, int idx)
{
    // Adjectives, adverbs and prepositions share tags between their groups: "ADV" collects 53 and
    // 11, then 40, 41, 42, and stops at the preposition rule with 70.
    static const Group verbs = group({"V"});
    static const Group nouns = group({"N", "NUM", "PROP", "U"});
    static const Group adjectives = group({"ADJ", "ADV", "NUM", "PREP"});
    static const Group conjunctions = group({"CC", "CS"});
    static const Group determiners = group({"DET", "INDEF"});
    static const Group prepositions = group({"PREP", "ADJ", "ADV"});
    static const Group pronouns = group({"PRON"});
    static const Group wh = group({"PRON", "ADV", "DET", "CS", "CONN"});

    Prefixes out;
    compoundRule(out, f);
    if (wh.contains(tag))
        out.add({"53", "11"});
    if (adjectives.contains(tag))
        out.add({"40", "41", "42"});
    // The participle features are accepted in both spellings, with and without the angle brackets.
    if (auxiliaryLookAhead(out, tag, verbs, st, sf, idx, {"<pcp1>", "<pcp2>", "PCP1", "PCP2"}))
        return out.list();
    if (verbs.contains(tag))
        return out.add({"20", "21", "22", "23"}).list();
    if (nounRule(out, tag, f, nouns, "SG", "PL"))
        return out.list();
    functionWordRule(out, tag, f, conjunctions, determiners, "PL", {"12", "11", "10"});
    if (pronouns.contains(tag))
        return out.addPronouns().list();
    if (prepositions.contains(tag))
        return out.add({"70"}).list();
    // An interjection may also take a concept under 30.
    if (tag == QLatin1String("INTERJ"))
        return out.add({"80", "30"}).list();
    return out.list();
}

// ---------------------------------------------------------------- Danish

QStringList conceptPos_DA(const QString& tag, const QStringList& f, const QStringList& st,
                          const QList<QStringList>& sf, int idx)
{
    static const Group verbs = group({"V"});
    static const Group nouns = group({"EGEN", "NOUN", "N", "NUM"});
    static const Group adjectives = group({"A", "ADV", "NUM"});
    static const Group conjunctions = group({"CC", "CS"});
    // Empty: articles and determiners are recognised by the features "<art>" and "<det>" in the
    // first rule, so functionWordRule acts on conjunctions alone.
    static const Group determiners;
    static const Group prepositions = group({"PREP"});
    static const Group pronouns = group({"PRON", "INFMARK"});
    static const Group wh = group({"ADV", "PRON"});

    Prefixes out;
    if (hasAny(f, {"<art>", "<det>"}))
        out.add({"10"});
    if (tag == QLatin1String("PRON") && has(f, "UB"))
        out.add({"40"});
    // Goes on, so 40 is added to the verb's own prefixes: a "V" with "PCP2" returns 40, 20, 21,
    // 23, or 40, 21, 22, 23 when another participle or infinitive follows.
    if (tag == QLatin1String("V") && has(f, "PCP2"))
        out.add({"40"});
    compoundRule(out, f);
    // Counts at the start of the sentence only. "PRON" gets 53 from the pronoun block anyway, so
    // this matters for "ADV".
    if (wh.contains(tag) && idx == 0)
        out.add({"53"});
    if (auxiliaryLookAhead(out, tag, verbs, st, sf, idx, {"PCP2", "INFTIV"}))
        return out.list();
    // Without 22, which a Danish verb gets through the look-ahead rule alone.
    if (verbs.contains(tag))
        return out.add({"20", "21", "23"}).list();
    if (nounRule(out, tag, f, nouns, "Sg", "Pl"))
        return out.list();
    // Comes after the noun rule. "NUM" is in both groups and has stopped there, so it does not get
    // 40.
    if (adjectives.contains(tag))
        out.add({"40"});
    functionWordRule(out, tag, f, conjunctions, determiners, "Pl", {"12"});
    // "ADV" with the feature "<hv>" returns the pronoun block together with the 40 added above.
    if (pronouns.contains(tag) || (adjectives.contains(tag) && has(f, "<hv>")))
        return out.addPronouns().list();
    if (prepositions.contains(tag))
        return out.add({"70"}).list();
    if (tag == QLatin1String("U"))
        return out.add({"40", "50", "80"}).list();
    return out.list();
}

// ---------------------------------------------------------------- Dutch

QStringList conceptPos_DU(const QString& tag, const QStringList& f, const QStringList&,
                          const QList<QStringList>&, int idx)
{
    // The verb forms have tags of their own here, and no look-ahead is made; the sentence lists
    // are not used.
    static const Group verbs = group({"VAFIN", "VAINF", "VAPP", "VVFIN", "VVINF", "VVPP"});
    static const Group nouns = group({"CMPDPART", "DIG", "NOUN", "ORD", "CARD", "ADJA"});
    static const Group adjectives = group({"ADJA", "ADJD", "ADV", "CWADV", "PADJ", "PTKA",
                                           "PTKNEG", "WADV"});
    static const Group conjunctions = group({"COMCON", "CON", "SUBCON", "INFCON", "CWADV",
                                             "WPRO", "WADV", "PROADV", "CS"});
    static const Group determiners = group({"ART", "DET_SG"});
    static const Group prepositions = group({"PREP", "POSTP", "PTKTE", "PTKVA"});
    static const Group pronouns = group({"PERS", "POSDET", "RELSUB", "RELPRO", "WPRO", "DEMDET",
                                         "DEMPRO", "INDPOST", "INDPRE", "INDPRO", "CWADV", "CS"});
    static const Group wh = group({"CWADV", "WADV", "WPRO", "SUBCON", "CS"});

    // Adjectives read as verbs ("Verb" among the features) belong to the
    // verb group.
    const bool isVerb = verbs.contains(tag)
        || ((tag == QLatin1String("ADJD") || tag == QLatin1String("ADJA")) && has(f, "Verb"));

    Prefixes out;
    compoundRule(out, f);
    if (wh.contains(tag) && idx == 0)
        out.add({"53"});
    // Runs before the verb rule so that an adjective read as a verb keeps 40: "ADJD" with "Verb"
    // returns 40, 20, 21, 22, 23.
    if (adjectives.contains(tag))
        out.add({"40"});
    if (isVerb)
        return out.add({"20", "21", "22", "23"}).list();
    // Written out instead of calling nounRule, because a noun without "Sg" also gets 40 here:
    // "NOUN" without features returns 31, 30, 35, 40, and with "Sg" it returns 30, 35, 39.
    if (nouns.contains(tag)) {
        if (has(f, "Sg")) {
            out.add({"30", "35", "39"});
            if (has(f, "Pl"))
                out.add({"31"});
        } else {
            out.add({"31", "30", "35", "40"});
        }
        return out.list();
    }
    // "CWADV" shows why this goes on: having collected 40 above, it gets 10 and 11 here and then
    // the whole pronoun block.
    functionWordRule(out, tag, f, conjunctions, determiners, "Pl", {"12"});
    // The feature "Pron" is enough, whatever the tag.
    if (pronouns.contains(tag) || has(f, "Pron"))
        return out.addPronouns().list();
    if (prepositions.contains(tag))
        return out.add({"70"}).list();
    if (tag == QLatin1String("ITJ"))
        return out.add({"80"}).list();
    return out.list();
}

// ---------------------------------------------------------------- Finnish

QStringList conceptPos_FI(const QString& tag, const QStringList& f, const QStringList&,
                          const QList<QStringList>&, int)
{
    // Participles are tags here, not features, so they stop at the verb rule like any "V".
    static const Group verbs = group({"V", "PCP1", "PCP2"});
    static const Group nouns = group({"N", "NUM", "ABBR", "Q"});
    static const Group adjectives = group({"A", "AD-A", "ADV", "NUM", "Q"});
    static const Group conjunctions = group({"CMPR", "COORD", "SUB", "PSP"});
    static const Group determiners = group({"ART"});
    static const Group prepositions = group({"PREP", "PP", "PSP"});
    static const Group pronouns = group({"PRON", "SUB"});

    Prefixes out;
    compoundRule(out, f);
    // "NUM" and "Q" are in the noun group too; they take 40 along and stop at the noun rule.
    if (adjectives.contains(tag))
        out.add({"40"});
    if (verbs.contains(tag))
        return out.add({"20", "21", "22", "23"}).list();
    if (nounRule(out, tag, f, nouns, kFinnishSingular, kFinnishPlural))
        return out.list();
    // "PSP" and "SUB" return twice over: "PSP" adds 70 to the 10 and 11 given here, and "SUB" adds
    // the pronoun block and 40.
    functionWordRule(out, tag, f, conjunctions, determiners, kFinnishPlural, {"12"});
    // The feature "INTERR" sends a word of any remaining tag here.
    if (pronouns.contains(tag) || has(f, "INTERR"))
        return out.addPronouns().add({"40"}).list();
    if (prepositions.contains(tag))
        return out.add({"70"}).list();
    if (tag == QLatin1String("INTJ"))
        return out.add({"80"}).list();
    return out.list();
}

// ---------------------------------------------------------------- Greek

QStringList conceptPos_GK(const QString& tag, const QStringList& f, const QStringList&,
                          const QList<QStringList>&, int)
{
    static const Group verbs = group({"VIMP", "VIND", "VINF", "VPP", "FUT"});
    static const Group nouns = group({"NOUN", "ORD", "CURR", "CARD", "DIG", "PROP", "ART", "SYMB"});
    static const Group adjectives = group({"ADJ", "ADV", "SUBORD", "NEG", "ORD"});
    static const Group conjunctions = group({"COORD"});
    static const Group determiners = group({"DET", "ART", "PTCL", "SUBJ"});
    static const Group prepositions = group({"PREP", "PREPART", "ADV", "ADJ", "SUBORD"});
    static const Group pronouns = group({"PRON", "PRONPERS", "PRONREL", "POSS", "PRONINTSG",
                                         "PRONPL", "PRONSG", "CLIT", "PERS", "ADV"});

    Prefixes out;
    if (tag == QLatin1String("ANY"))
        return all();
    // The first three rules only collect; the stopping rules come after them. "ADV" is in three
    // groups and returns 40, 41, 42, the pronoun block and 70.
    functionWordRule(out, tag, f, conjunctions, determiners, "Pl", {"12", "10"});
    if (adjectives.contains(tag))
        out.add({"40", "41", "42"});
    if (pronouns.contains(tag))
        out.addPronouns();
    // Before the verb and noun rules; no tag of those two groups is in this one, so the order
    // costs them nothing.
    if (prepositions.contains(tag))
        return out.add({"70"}).list();
    if (verbs.contains(tag))
        return out.add({"20", "21", "22", "23"}).list();
    // "ART" and "ORD" reach this with prefixes already collected: an unmarked "ART" returns 10,
    // 11, 31, 30, 35, 80.
    if (nounRule(out, tag, f, nouns, "Sg", "Pl", {"80"}))
        return out.list();
    if (tag == QLatin1String("INTJ"))
        return out.add({"80"}).list();
    return out.list();
}

// ---------------------------------------------------------------- Italian

namespace {

// The Italian groups, in the kit's Italian tags (the tag table ita.tags).
struct ItalianGroups
{
    // The groups of this language sit in a struct, not inside the table function, so that
    // namedTags() reads the same lists as the table.
    Group verbs = group({"VAUXGER", "VAUXIMP", "VAUXINF", "VAUXPPPL", "VAUXPPSG", "VAUXPRPL",
                         "VAUXPRSG", "VF", "VGER", "VIMP", "VINF", "VPPPL", "VPPSG", "VPRPL",
                         "VPRSG", "VAUXF"});
    // A subset of `verbs`; these two get 40 as well. The "VAUXPP" tags are not in it.
    Group participles = group({"VPPPL", "VPPSG"});
    Group nouns = group({"PROP", "NPL", "NSG", "QUANTPL", "QUANTSG", "QUANT"});
    Group adjectives = group({"QUANT", "QUANTPL", "QUANTSG", "ADV", "ADJSG", "ADJPL", "CONNADV",
                              "ORDPL", "ORDSG", "PREDET", "CLIT"});
    Group conjunctions = group({"CONJ"});
    Group determiners = group({"DETSG", "DETPL", "CONNCHE", "DEMSG", "DEMPL", "CONNADV", "CLIT"});
    Group demonstratives = group({"DEMSG", "DEMPL"});
    Group prepositions = group({"PREP"});
    Group pronouns = group({"PRON", "PRONINTPL", "PRONINTSG", "PRONPL", "PRONSG", "PRONREL",
                            "PRONRELPL", "PRONRELSG", "CLIT", "CONNADV", "CONNCHI", "POSSPL",
                            "POSSSG"});
    Group interjections = group({"INTERJ"});
};

// Built on the first call and shared from then on; the table and namedTags() both come here.
const ItalianGroups& italianGroups()
{
    static const ItalianGroups groups;
    return groups;
}

} // namespace

QStringList conceptPos_IT(const QString& tag, const QStringList& f, const QStringList&,
                          const QList<QStringList>&, int)
{
    const ItalianGroups& g = italianGroups();
    const Group& verbs = g.verbs;
    const Group& nouns = g.nouns;
    const Group& adjectives = g.adjectives;
    const Group& conjunctions = g.conjunctions;
    const Group& determiners = g.determiners;
    const Group& prepositions = g.prepositions;
    const Group& pronouns = g.pronouns;

    Prefixes out;
    // "VPPSG" returns 20, 21, 40, and "VF" returns 20, 21.
    if (verbs.contains(tag)) {
        out.add({"20", "21"});
        if (g.participles.contains(tag))
            out.add({"40"});
        return out.list();
    }
    // Both features are needed: a noun that can also be read as an adjective.
    if (nouns.contains(tag) && has(f, "Noun") && has(f, "Adj"))
        out.add({"40"});
    // The Italian noun rule does not stop.
    if (nouns.contains(tag)) {
        // An unmarked noun gets 39 too, unlike in nounRule. Since the rule goes on, "QUANT"
        // without features ends with 30, 31, 35, 39 and then 40, 41, 42.
        if (has(f, "Sg")) {
            out.add({"30", "35", "39"});
            if (has(f, "Pl"))
                out.add({"31"});
        } else {
            out.add({"30", "31", "35", "39"});
        }
    }
    if (adjectives.contains(tag))
        out.add({"40", "41", "42"});
    // Has to be a rule of its own because "DEMSG" and "DEMPL" are not in the pronoun group: with
    // "Pron" they get 50, then the function-word prefixes.
    if (g.demonstratives.contains(tag) && has(f, "Pron"))
        out.add({"50"});
    functionWordRule(out, tag, f, conjunctions, determiners, "Pl", {"12", "10", "11"});
    // "CLIT" and "CONNADV" arrive here with 40, 41, 42 and 10, 11 collected, and add the pronoun
    // block to them.
    if (pronouns.contains(tag))
        return out.addPronouns().list();
    if (prepositions.contains(tag))
        return out.add({"70"}).list();
    if (g.interjections.contains(tag))
        return out.add({"80"}).list();
    return out.list();
}

// ---------------------------------------------------------------- Spanish

namespace {

// The Spanish groups, in the kit's Spanish tags (the tag table spa.tags).
struct SpanishGroups
{
    Group verbs = group({"VERBFIN", "VERBIMP", "VERBINF", "VERBPRP", "HAB", "HABINF", "AUX",
                         "AUXINF", "PAPPL", "PAPSG"});
    Group nouns = group({"PROP", "NOUNPL", "NOUNSG", "NUM", "NOUN"});
    Group adjectives = group({"ADVINT", "ADVNEG", "ADVREL", "ADV", "ADJ", "ADJSG", "ADJPL",
                              "CONADV", "DETQUANT", "DETQUANTPL", "DETQUANTSG", "QUE", "COMO"});
    Group conjunctions = group({"CONJ", "QUE", "COMO"});
    Group determiners = group({"PREDETPL", "PREDETSG", "DETPL", "DETSG", "DETQUANT",
                               "DETQUANTPL", "DETQUANTSG", "CONADV"});
    Group punctuation = group({"PUNCT"});
    Group prepositions = group({"PREP", "COMO"});
    Group pronouns = group({"PRON", "PRONCLIT", "PRONDEM", "PRONINT", "PRONPOS", "PRONREL", "SE",
                            "COMO", "ADVINT"});
    Group interjections = group({"INTERJ"});
    // Enclitic pronouns: every concept may pass.
    // Enclitic pronouns and noun phrases (the part of speech the
    // noun-phrase rule gives the phrase): every concept may pass.
    Group any = group({"CLIT", "ANY"});
};

// One shared instance, as for Italian, so that the tag lists exist once.
const SpanishGroups& spanishGroups()
{
    static const SpanishGroups groups;
    return groups;
}

} // namespace

QStringList conceptPos_SP(const QString& tag, const QStringList& f, const QStringList&,
                          const QList<QStringList>&, int)
{
    const SpanishGroups& g = spanishGroups();
    Prefixes out;
    if (g.any.contains(tag))
        return all();
    // Verbs and nouns stop before the collecting rules; neither group shares a tag with the
    // adjectives or function words.
    if (g.verbs.contains(tag))
        return out.add({"20", "21", "22"}).list();
    if (nounRule(out, tag, f, g.nouns, "Sg", "Pl"))
        return out.list();
    // "QUE" is in this group and among the conjunctions, so without a plural feature it returns
    // 40, 41, 42, 10, 11. The "DETQUANT" tags come to the same answer through the determiners.
    if (g.adjectives.contains(tag))
        out.add({"40", "41", "42"});
    functionWordRule(out, tag, f, g.conjunctions, g.determiners, "Pl", {"12", "10", "11"});
    if (g.punctuation.contains(tag))
        return out.add({"13"}).list();
    // "ADVINT" keeps the 40, 41, 42 collected above and adds the pronoun block.
    if (g.pronouns.contains(tag))
        return out.addPronouns().list();
    if (g.prepositions.contains(tag))
        return out.add({"70"}).list();
    if (g.interjections.contains(tag))
        return out.add({"80"}).list();
    return out.list();
}

// ---------------------------------------------------------------- French

namespace {

// The French groups, in the kit's French tags (the tag table fra.tags).
struct FrenchGroups
{
    Group verbs = group({"PAP_INV", "PAP_PL", "PAP_SG", "VAUX_INF", "VAUX_P1P2", "VAUX_P3PL",
                         "VAUX_P3SG", "VAUX_PRP", "VERB_INF", "VERB_P1P2", "VERB_P3PL",
                         "VERB_P3SG", "VERB_PRP"});
    Group nouns = group({"NOUN_INV", "NUM", "NOUN_PL", "NOUN_SG", "PROP"});
    Group adjectives = group({"ADJ_INV", "ADJ_PL", "ADJ_SG", "ADV", "PC"});
    Group conjunctions = group({"CONN", "COORD", "RELPRO", "COMME"});
    Group determiners = group({"DET_PL", "DET_SG"});
    Group prepositions = group({"PREP", "PREP_A", "PREP_DE"});
    Group pronouns = group({"PC", "CLIT", "PRON", "PRON_P1P2", "RELPRO", "CONN", "CONJQUE"});
    Group interjections = group({"INTJ"});
    // Abbreviations and symbols: every concept may pass.
    Group any = group({"MISC"});
};

// One shared instance, read by the table and by namedTags().
const FrenchGroups& frenchGroups()
{
    static const FrenchGroups groups;
    return groups;
}

} // namespace

QStringList conceptPos_FR(const QString& tag, const QStringList& f, const QStringList&,
                          const QList<QStringList>&, int)
{
    const FrenchGroups& g = frenchGroups();
    Prefixes out;
    if (g.any.contains(tag))
        return all();
    // "PC" is in this group and in the pronouns, so it returns 40 to 43 with the pronoun block.
    if (g.adjectives.contains(tag))
        out.add({"40", "41", "42", "43"});
    if (g.verbs.contains(tag))
        return out.add({"20", "21", "22"}).list();
    // The kit's upper-case number features are used here; with the spelling "Sg" a singular noun
    // would not be recognised and would lose 39. All nouns get 80 as well.
    if (nounRule(out, tag, f, g.nouns, kFrenchSingular, kFrenchPlural, {"80"}))
        return out.list();
    // Plural determiners ("les", "ces", "mes") hold the same concepts as
    // the singular ones in our databases (the article, "these", "my").
    functionWordRule(out, tag, f, g.conjunctions, g.determiners, kFrenchPlural, {"12", "10", "11"});
    // "RELPRO" and "CONN" are conjunctions too and bring their function-word prefixes along.
    if (g.pronouns.contains(tag))
        return out.addPronouns().list();
    if (g.prepositions.contains(tag))
        return out.add({"70"}).list();
    if (g.interjections.contains(tag))
        return out.add({"80"}).list();
    return out.list();
}

// ---------------------------------------------------------------- Portuguese

namespace {

// The Portuguese groups, in the kit's Portuguese tags (the tag table
// por.tags).
struct PortugueseGroups
{
    Group verbs = group({"VERBF", "VPP", "INF", "GER", "AUXBE", "AUXBEINF", "AUXHAV",
                         "AUXHAVINF"});
    Group nouns = group({"NPL", "NSG", "NPROP", "DIG", "NOUN", "QUANTPL", "QUANTSG"});
    Group adjectives = group({"ADJ", "ADJPL", "ADJSG", "ADV", "ADVCOMP", "NEG", "QUANTPL",
                              "QUANTSG", "CONJSUB"});
    Group conjunctions = group({"CONJ", "CONJSUB", "DETINT"});
    Group determiners = group({"DEMPL", "DEMSG", "DETPL", "DETSG", "QUANTPL", "QUANTSG", "PREP"});
    Group prepositions = group({"PREP"});
    Group pronouns = group({"PRONRELPL", "PRONRELSG", "PRONREL", "PRONSG", "PRONPL", "PRON",
                            "POSSSG", "POSSPL", "DETRELSG", "DETRELPL", "DETINTPL", "DETINTSG"});
    Group interjections = group({"INTERJ"});
    // Enclitic pronouns, idioms (the tag the tokenizer gives a whole
    // idiom) and noun phrases (the part of speech the noun-phrase rule
    // gives the phrase): every concept may pass. Without "ANY" every
    // phrase concept was filtered out and the phrase fell apart into words.
    Group any = group({"CLIT", "IDIOM", "ANY"});
};

// One shared instance, read by the table and by namedTags().
const PortugueseGroups& portugueseGroups()
{
    static const PortugueseGroups groups;
    return groups;
}

} // namespace

QStringList conceptPos_PO(const QString& tag, const QStringList& f, const QStringList&,
                          const QList<QStringList>&, int)
{
    const PortugueseGroups& g = portugueseGroups();
    Prefixes out;
    if (g.any.contains(tag))
        return all();
    // Depends on the feature alone and goes on, so a question word of any class keeps 53 and 11
    // beside the prefixes of its class.
    if (has(f, "Interrog"))
        out.add({"53", "11"});
    if (g.adjectives.contains(tag))
        out.add({"40", "41", "42"});
    if (g.verbs.contains(tag))
        return out.add({"20", "21", "23"}).list();
    // Has to come before the noun rule, which stops: "QUANTPL" is in both groups and among the
    // adjectives, and with "Pl" it returns 40, 41, 42, 12, 10, 11, 31, 30, 35.
    functionWordRule(out, tag, f, g.conjunctions, g.determiners, "Pl", {"12", "10", "11"});
    if (nounRule(out, tag, f, g.nouns, "Sg", "Pl"))
        return out.list();
    if (g.pronouns.contains(tag))
        return out.addPronouns().list();
    // "PREP" is also a determiner and arrives with 10 and 11. The feature "Prep" gives 70 to other
    // tags that got this far.
    if (g.prepositions.contains(tag) || has(f, "Prep"))
        return out.add({"70"}).list();
    if (g.interjections.contains(tag))
        return out.add({"80"}).list();
    return out.list();
}

// ---------------------------------------------------------------- Czech

QStringList conceptPos_CZ(const QString& tag, const QStringList& f, const QStringList&,
                          const QList<QStringList>&, int idx)
{
    static const Group verbs = group({"VERB_IMP", "VERB_INF", "VERB_PAP", "VERB_PRI", "VERB_TRA",
                                      "CLIT"});
    static const Group nouns = group({"NOUN", "NUM_ACC", "NUM_DAT", "NUM_DIG", "NUM_INS",
                                      "NUM_LOC", "NUM_NOM", "NUM_ROM", "NUM_VOC", "NUM_GEN",
                                      "PROP"});
    static const Group adjectives = group({"ADJ", "ADV", "PTCL", "NUM_NOM"});
    static const Group conjunctions = group({"CONJ", "CONJSUB", "CONJCOMP", "DETINT"});
    static const Group determiners = group({"PTCL"});
    static const Group prepositions = group({"PREP", "PREPPRON"});
    static const Group pronouns = group({"ADJ", "PREPPRON", "PRON_ACC", "PRON_DAT", "PRON_GEN",
                                         "PRON_INS", "PRON_LOC", "PRON_NOM", "PRON_VOC",
                                         "REFL_DAT", "REFL_ACC", "REFL_GEN", "REFL_INS",
                                         "REFL_LOC", "NUM_NOM"});
    static const Group wh = group({"PRON_NOM", "PRON_ACC", "ADJ", "ADV", "CONJ"});

    Prefixes out;
    // The position does not matter here, unlike in the Danish, Dutch and Polish tables.
    if (wh.contains(tag))
        out.add({"53"});
    // Nouns and adjectives with the feature "Verb" may also take a concept under 20; they are not
    // in the verb group and go on to their own rules.
    if ((tag == QLatin1String("NOUN") || tag == QLatin1String("ADJ")) && has(f, "Verb"))
        out.add({"20"});
    if (tag == QLatin1String("ADJ") && has(f, "Dem"))
        out.add({"10"});
    // Any adverb but the first word of the sentence.
    if (tag == QLatin1String("ADV") && idx > 0)
        out.add({"11"});
    // An "ADJ" with "Poss" has 53, 51 and 40 after this rule and then takes the pronoun block,
    // since "ADJ" is in that group too.
    if (adjectives.contains(tag)) {
        if (has(f, "Poss"))
            out.add({"51"});
        out.add({"40"});
    }
    if (verbs.contains(tag))
        return out.add({"20", "21", "22", "23"}).list();
    if (nounRule(out, tag, f, nouns, "Sg", "Pl"))
        return out.list();
    functionWordRule(out, tag, f, conjunctions, determiners, "Pl", {"12"});
    if (pronouns.contains(tag))
        return out.addPronouns().list();
    if (prepositions.contains(tag))
        return out.add({"70", "40"}).list();
    // "PTCL" gets here with 40 and then 10 and 11 (or 12 for a plural) collected, because it is
    // also an adjective and a determiner tag.
    if (tag == QLatin1String("INTJ") || tag == QLatin1String("PTCL"))
        return out.add({"80"}).list();
    return out.list();
}

// ---------------------------------------------------------------- Polish

QStringList conceptPos_PL(const QString& tag, const QStringList& f, const QStringList&,
                          const QList<QStringList>&, int idx)
{
    // "PRTCL" is in five of these groups. As the first word and without features it returns 80,
    // 53, 40, 41, 42, 25, 10, 11; further into the sentence 53 is missing.
    static const Group verbs = group({"VAUX", "VFIN", "VGER", "VINF", "VMOD", "VPRT", "QVRB",
                                      "PRTCL"});
    static const Group nouns = group({"NOUN", "NUM", "ORD", "TIME"});
    static const Group adjectives = group({"ADJ", "ADV", "PRTCL"});
    static const Group conjunctions = group({"CONJ", "CJ/AUX"});
    static const Group determiners = group({"PRTCL", "PT/AUX"});
    static const Group prepositions = group({"PREP"});
    static const Group pronouns = group({"PPERS", "PREFL", "PREL", "PRON", "PR/AUX"});
    static const Group wh = group({"ADV", "PRON", "PRTCL", "CONJ"});
    static const Group exclamations = group({"EXCL", "PRTCL"});

    Prefixes out;
    if (exclamations.contains(tag))
        out.add({"80"});
    if (has(f, "Letter"))
        out.add({"30"});
    if (wh.contains(tag) && idx == 0)
        out.add({"53"});
    if (adjectives.contains(tag))
        out.add({"40", "41", "42"});
    // The verb tags stop here except "PRTCL", which gets 25 instead of the verb prefixes and goes
    // on to the function-word rule.
    if (verbs.contains(tag)) {
        if (tag == QLatin1String("PRTCL"))
            out.add({"25"});
        else
            return out.add({"20", "21", "22", "23"}).list();
    }
    if (nounRule(out, tag, f, nouns, "Sg", "Pl"))
        return out.list();
    functionWordRule(out, tag, f, conjunctions, determiners, "Pl", {"12"});
    // The feature "APron" adds the pronoun block to a word of another class, such as an "ADJ" that
    // has 40, 41, 42 already.
    if (pronouns.contains(tag) || has(f, "APron"))
        return out.addPronouns().list();
    if (prepositions.contains(tag))
        return out.add({"70"}).list();
    return out.list();
}

// ---------------------------------------------------------------- Hungarian

// Hungarian words come from Hunspell's morphology, whose readings carry the
// class a derivation makes ("napi", daily, is an adjective made from the noun
// "nap"), while the look-up text stays the root: without this table the
// root's noun concept stood for the adjective. Pronominal adjectives and
// adverbs ("milyen", "ahol") carry "Pron" and reach pronouns too; a word class
// the table does not name keeps every concept.
QStringList conceptPos_HU(const QString& tag, const QStringList& f, const QStringList&,
                          const QList<QStringList>&, int)
{
    static const Group nouns = group({"NOUN", "PROP", "ABBR"});
    static const Group conjunctions = group({"CONJ"});
    static const Group determiners = group({"ART", "DET"});

    Prefixes out;
    // Goes on, so the block is added to the word's own class: an "ADJ" with "Pron" returns 50 to
    // 59 and then 40 to 43.
    if (has(f, "Pron"))
        out.addPronouns();
    if (tag == QLatin1String("VERB"))
        return out.add({"20", "21", "22", "23"}).list();
    if (nounRule(out, tag, f, nouns, "Sg", "Pl"))
        return out.list();
    if (tag == QLatin1String("ADJ"))
        return out.add({"40", "41", "42", "43"}).list();
    if (tag == QLatin1String("ADV") || tag == QLatin1String("PREVERB") || tag == QLatin1String("NEG"))
        return out.add({"40", "41", "42", "53"}).list();
    if (tag == QLatin1String("NUM"))
        return out.add({"35", "30", "40"}).list();
    if (tag == QLatin1String("PRON"))
        return out.addPronouns().add({"10", "11"}).list();
    // "is" (also) and "de" (but) are conjunctions to Hunspell, adverbs as
    // often: the adverb concepts stay.
    if (conjunctions.contains(tag))
        return out.add({"10", "11", "40", "53"}).list();
    // Articles, and determiners that are quantifiers as often ("sok", many).
    if (determiners.contains(tag))
        return out.add({"10", "11", "40", "41", "42", "51"}).list();
    if (tag == QLatin1String("POSTP"))
        return out.add({"70", "40"}).list();
    if (tag == QLatin1String("PTCL"))
        return out.add({"10", "11", "40"}).list();
    if (tag == QLatin1String("INTJ"))
        return out.add({"80"}).list();
    if (tag == QLatin1String("PUNCT"))
        return out.add({"13"}).list();
    // Unlike most other tables, which end with the collected list: here an unnamed tag passes
    // everything.
    return all();
}

// ---------------------------------------------------------------- named tags

QSet<QString> namedTags(WCml::Language language)
{
    // Collects what the table of a language compares with: the tags of its groups and the features
    // its rules test. A set, because many tags stand in more than one group.
    QSet<QString> out;
    // Takes pointers so that the groups are not copied.
    auto unite = [&out](std::initializer_list<const Group*> groups) {
        for (const Group* g : groups)
            for (const QString& tag : *g)
                out.insert(tag);
    };
    // A group added to one of the four structs has to be listed here as well, and so has a feature
    // newly tested in its table, since the features are written into the rules and not into the
    // groups.
    switch (language) {
    case WCml::French: {
        const FrenchGroups& g = frenchGroups();
        unite({&g.verbs, &g.nouns, &g.adjectives, &g.conjunctions, &g.determiners,
               &g.prepositions, &g.pronouns, &g.interjections, &g.any});
        out << QString::fromLatin1(kFrenchSingular) << QString::fromLatin1(kFrenchPlural);
        break;
    }
    case WCml::Spanish: {
        const SpanishGroups& g = spanishGroups();
        unite({&g.verbs, &g.nouns, &g.adjectives, &g.conjunctions, &g.determiners,
               &g.punctuation, &g.prepositions, &g.pronouns, &g.interjections, &g.any});
        out << QStringLiteral("Sg") << QStringLiteral("Pl");
        break;
    }
    case WCml::Italian: {
        const ItalianGroups& g = italianGroups();
        unite({&g.verbs, &g.participles, &g.nouns, &g.adjectives, &g.conjunctions,
               &g.determiners, &g.demonstratives, &g.prepositions, &g.pronouns,
               &g.interjections});
        // The number features and the three others that the Italian rules ask for.
        out << QStringLiteral("Sg") << QStringLiteral("Pl") << QStringLiteral("Noun")
            << QStringLiteral("Adj") << QStringLiteral("Pron");
        break;
    }
    case WCml::Portuguese: {
        const PortugueseGroups& g = portugueseGroups();
        unite({&g.verbs, &g.nouns, &g.adjectives, &g.conjunctions, &g.determiners,
               &g.prepositions, &g.pronouns, &g.interjections, &g.any});
        out << QStringLiteral("Sg") << QStringLiteral("Pl") << QStringLiteral("Interrog")
            << QStringLiteral("Prep");
        break;
    }
    // For other languages the set stays empty, even where a table exists. An empty set therefore
    // says nothing about which tags that table knows.
    default:
        break;
    }
    return out;
}

} // namespace WConceptListImpl
