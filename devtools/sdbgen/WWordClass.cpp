#include "WWordClass.h"

#include <QByteArray>
#include <QHash>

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

QString WWordClass::lexiconConceptCode(const QString &className, const QString &key)
{
    const int p = prefix(className);
    if (p < 0 || key.isEmpty())
        return QString();
    // The language rules recognise these meanings by fixed codes (the tense
    // auxiliaries keep only the concept of their tense): a generated code
    // would make every such rule throw the verb away.
    struct FixedCode {
        const char *className;
        const char *key;
        const char *code;
    };
    static const FixedCode fixedCodes[] = {
        {"auxiliary", "be", "20230011120000000"},
        {"modal", "will", "21310010290100000"},
        {"modal", "would", "23230100000000000"},
    };
    for (const FixedCode &fixed : fixedCodes)
        if (className == QLatin1String(fixed.className) && key == QLatin1String(fixed.key))
            return QString::fromLatin1(fixed.code);
    return QStringLiteral("%1%2%3%4")
        .arg(p, 2, 10, QLatin1Char('0'))
        .arg(int(CoreLexicon))
        .arg(int(OwnWord), 2, 10, QLatin1Char('0'))
        .arg(lexiconNumber(className, key), 12, 10, QLatin1Char('0'));
}
