#include "WWordClass.h"

#include <QByteArray>
#include <QHash>

#include <initializer_list>

namespace {

struct ClassPrefix {
    const char *name;
    int prefix;
};

// Ordered as the prefixes: function words, punctuation, verbs, nouns,
// adjectives and adverbs, pronouns, prepositions, interjections.
const ClassPrefix classTable[] = {
    {"article", 10},
    {"conjunction", 10},
    {"determiner", 11},
    {"possessive", 11},
    {"punctuation", 13},
    {"verb", 20},
    {"auxiliary", 20},
    {"modal", 21},
    {"noun", 30},
    {"plural", 31},
    {"proper", 35},
    {"number", 35},
    {"letter", 39},
    {"adjective", 40},
    {"adverb", 40},
    {"ordinal", 40},
    {"comparative", 41},
    {"superlative", 42},
    {"personal", 50},
    {"pronoun", 51},
    {"object", 52},
    {"reflexive", 52},
    {"relative", 52},
    {"question", 53},
    {"preposition", 70},
    {"interjection", 80},
};

constexpr quint64 numberRange = 1000000000000ULL; // twelve digits

} // namespace

int WWordClass::prefix(const QString &className)
{
    for (const ClassPrefix &entry : classTable)
        if (className == QLatin1String(entry.name))
            return entry.prefix;
    return -1;
}

QStringList WWordClass::classNames()
{
    QStringList names;
    for (const ClassPrefix &entry : classTable)
        names << QString::fromLatin1(entry.name);
    return names;
}

QString WWordClass::fromGrammar(const QString &grammar, const QString &category)
{
    const QString g = grammar.trimmed().toLower();
    const QString c = category.trimmed().toLower();
    if (g == QLatin1String("verb") || g == QLatin1String("verbcomplex"))
        return QStringLiteral("verb");
    if (g == QLatin1String("letter") || c == QLatin1String("alphabet"))
        return QStringLiteral("letter");
    if (g == QLatin1String("interjection"))
        return QStringLiteral("interjection");
    if (g == QLatin1String("adjective"))
        return QStringLiteral("adjective");
    if (g == QLatin1String("adverb"))
        return QStringLiteral("adverb");
    if (g == QLatin1String("preposition"))
        return QStringLiteral("preposition");
    if (g == QLatin1String("pronoun"))
        return QStringLiteral("pronoun");
    if (c == QLatin1String("number"))
        return QStringLiteral("number");
    return QStringLiteral("noun");
}

QString WWordClass::symbolConceptCode(const QString &className, int symbolId, Role role)
{
    const int p = prefix(className);
    if (p < 0 || symbolId < 0)
        return QString();
    return QStringLiteral("%1%2%3%4")
        .arg(p, 2, 10, QLatin1Char('0'))
        .arg(int(SymbolSet))
        .arg(int(role), 2, 10, QLatin1Char('0'))
        .arg(quint64(symbolId) % numberRange, 12, 10, QLatin1Char('0'));
}

quint64 WWordClass::lexiconNumber(const QString &className, const QString &key)
{
    // 64-bit FNV-1a over the UTF-8 of "class|key": stable across builds,
    // platforms and Qt versions (unlike qHash, which is seeded).
    const QByteArray bytes = (className + QLatin1Char('|') + key).toUtf8();
    quint64 hash = 14695981039346656037ULL;
    for (const char c : bytes) {
        hash ^= quint8(c);
        hash *= 1099511628211ULL;
    }
    return hash % numberRange;
}

namespace {

// The language rules recognise some meanings by fixed codes: a tense
// auxiliary keeps only the concept of its tense, a pronoun form only the
// concept of its person and number, an elided preposition only its own
// concept. A generated code would make each such rule throw the word away,
// so these meanings take the fixed codes in every language.
//
// A meaning may have several codes: each becomes a concept of the word, in
// this order, and the part-of-speech filters keep the one its tag allows
// (a possessive is a determiner for one analyser and a pronoun for another;
// "be" is also the past auxiliary of the compound tenses). "*" stands for
// the meaning's generated code.
struct FixedCodes {
    const char *className;
    const char *key;
    std::initializer_list<const char *> codes;
};

const FixedCodes fixedCodeTable[] = {
    // articles
    {"article", "the", {"10900100010000000"}},
    {"article", "a", {"10900100000000000"}},
    // tense auxiliaries and modals
    {"auxiliary", "be", {"20230011120000000", "20310010290100000"}},
    {"auxiliary", "have", {"20310010290100000", "20230020270000000"}},
    {"verb", "have", {"20230020270000000"}},
    {"auxiliary", "will", {"21310010290100000"}},
    {"modal", "will", {"21310010290100000"}},
    {"modal", "would", {"23230100000000000"}},
    {"modal", "can", {"20900200060000000"}},
    {"modal", "could", {"23900200070100000"}},
    {"modal", "should", {"23230100260000000"}},
    {"modal", "must", {"20800040290000000"}},
    // personal pronouns: every case form of a person is one concept; the
    // object class keeps its own concept behind it for the analysers that
    // tell the object form apart
    {"personal", "I", {"50010020000000000"}},
    {"personal", "you", {"50010020060000000"}},
    {"personal", "he", {"50010020090000000"}},
    {"personal", "she", {"50010020110000000"}},
    {"personal", "it", {"50010020130000000"}},
    {"personal", "we", {"50010030000000000"}},
    {"personal", "they", {"50010030130000000"}},
    {"object", "I", {"50010020000000000", "*"}},
    {"object", "you", {"50010020060000000", "*"}},
    {"object", "he", {"50010020090000000", "*"}},
    {"object", "she", {"50010020110000000", "*"}},
    {"object", "it", {"50010020130000000", "52010020130000000"}},
    {"object", "we", {"50010030000000000", "*"}},
    {"object", "they", {"50010030130000000", "*"}},
    // possessives: the determiner, then the pronoun
    {"possessive", "I", {"10010020040000000", "51010020040000000"}},
    {"possessive", "you", {"10010020080000000", "51010020080000000"}},
    {"possessive", "he", {"10010020100000000", "51010020100000000"}},
    {"possessive", "she", {"10010020120000000", "51010020120000000"}},
    {"possessive", "it", {"10010020140000000", "51010020140000000"}},
    {"possessive", "we", {"10010030040000000", "51010030040000000"}},
    {"possessive", "they", {"10010030100000000", "51010030100000000"}},
    {"pronoun", "I", {"51010020040000000"}},
    {"pronoun", "you", {"51010020080000000"}},
    {"pronoun", "she", {"51010020120000000"}},
    {"pronoun", "we", {"51010030040000000"}},
    {"pronoun", "they", {"51010030100000000"}},
    {"reflexive", "oneself", {"51900100410000000", "*"}},
    // demonstrative determiners
    {"determiner", "this", {"10900100080000000"}},
    {"determiner", "these", {"10900100070000000"}},
    {"determiner", "that", {"10900100310000000"}},
    {"determiner", "those", {"10900100090000000"}},
    // prepositions that fuse with an article
    {"preposition", "on", {"70300100000000000"}},
    {"preposition", "in", {"70300100030000000"}},
    {"preposition", "at", {"70300100400000000"}},
    {"preposition", "from", {"70300100450000000"}},
    {"preposition", "to", {"70300100680000000"}},
    {"preposition", "of", {"70900100260000000"}},
    {"preposition", "with", {"70900100350000000"}},
    // question words whose codes the French and Greek rules name: one code
    // each, of the question class their generated code had too
    {"question", "who", {"53800100620032000"}},
    {"question", "what", {"53900400780000000"}},
    {"question", "which", {"53900400790032000"}},
    // the name reading of a verb of calling ("je m'appelle"), which the
    // French rules tell from the calling one by its code
    {"verb", "be called", {"20800100740000000"}},
    // "qui" and "quoi" after a preposition, which the French rules set by
    // their codes: whom asked or relative, "qui est-ce que", and "quoi" as
    // the determiner
    {"question", "whom", {"53800100620000000"}},
    {"relative", "whom", {"50010050090000000"}},
    {"question", "whom is it that", {"53800100640000000"}},
    {"relative", "whom is it that", {"52800100640000000"}},
    {"determiner", "what", {"11900400780000000"}},
    // a person noun and its feminine twin, which the Romance rules reach
    // from a feminine reading of the first ("niña" read as niño): the same
    // last ten digits
    {"noun", "young person", {"30010700000000010"}},
    {"noun", "young person, female", {"30010720000000010"}},
    // a degree word before an adjective ("very") and a quantity before a
    // noun ("much"), which the Italian rules tell apart by their codes
    {"comparative", "very", {"41320100410100000"}},
    // the Greek word for more, which the Greek rules keep as the
    // comparative before an adjective and, after the article, as the
    // superlative, by these codes
    {"comparative", "more before an adjective", {"41320100410100000"}},
    {"superlative", "most after the article", {"42320100410200000"}},
    {"adverb", "much", {"40320100000000000"}},
    // the obligation of "ter de", "ter que", which the Portuguese rules keep
    // before "de" and "que" by its code
    {"verb", "have to", {"20800040290100000"}},
    // the word of a grid's back button, which the word processor writes
    // with this code (as environments saved before carry it)
    {"adverb", "back", {"40300010580000000"}},
};

QString generatedCode(int prefix, const QString &className, const QString &key)
{
    return QStringLiteral("%1%2%3%4")
        .arg(prefix, 2, 10, QLatin1Char('0'))
        .arg(int(WWordClass::CoreLexicon))
        .arg(int(WWordClass::OwnWord), 2, 10, QLatin1Char('0'))
        .arg(WWordClass::lexiconNumber(className, key), 12, 10, QLatin1Char('0'));
}

} // namespace

QString WWordClass::lexiconConceptCode(const QString &className, const QString &key)
{
    return lexiconConceptCodes(className, key).value(0);
}

QStringList WWordClass::lexiconConceptCodes(const QString &className, const QString &key)
{
    const int p = prefix(className);
    if (p < 0 || key.isEmpty())
        return {};
    for (const FixedCodes &fixed : fixedCodeTable) {
        if (className != QLatin1String(fixed.className) || key != QLatin1String(fixed.key))
            continue;
        QStringList codes;
        for (const char *code : fixed.codes)
            codes << (qstrcmp(code, "*") == 0 ? generatedCode(p, className, key) : QString::fromLatin1(code));
        return codes;
    }
    return {generatedCode(p, className, key)};
}

bool WWordClass::isFixedCode(const QString &code)
{
    for (const FixedCodes &fixed : fixedCodeTable)
        for (const char *c : fixed.codes)
            if (code == QLatin1String(c))
                return true;
    return false;
}

QString WWordClass::classOfCode(const QString &code, const QString &className)
{
    const int p = code.left(2).toInt();
    if (prefix(className) == p)
        return className;
    for (const ClassPrefix &entry : classTable)
        if (entry.prefix == p)
            return QString::fromLatin1(entry.name);
    return className;
}
