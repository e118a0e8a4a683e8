/*
 * Breaks a picture's name into words and peels off its conventions from the end inwards: first the
 * variant number, then the verb marker, then whatever comma, dash or language pattern splits head
 * from qualifier. The helpers share one token list, which the take functions shorten in place, so
 * the order in which parse() calls them decides what the later steps see. What remains is joined
 * with single spaces, and wordCount() relies on that.
 */
#include "WSymbolName.h"

#include <QRegularExpression>

namespace {

QStringList tokenize(const QString &name)
{
    // Zero-width spaces and byte order marks separate words too; left in, they would make
    // equal-looking words compare unequal.
    static const QRegularExpression separators(QStringLiteral("[_\\s\\x{200B}\\x{FEFF}]+"));
    QStringList tokens = name.split(separators, Qt::SkipEmptyParts);
    // "word," and ",word" count as the word and a comma of their own
    QStringList result;
    for (const QString &token : tokens) {
        QString t = token;
        // The size test lets a lone "," pass through as it is, so "glass,_drinking" and
        // "glass_,_drinking" give the same three tokens.
        const bool before = t.size() > 1 && t.startsWith(QLatin1Char(','));
        const bool after = t.size() > 1 && t.endsWith(QLatin1Char(','));
        if (before)
            t.remove(0, 1);
        if (after)
            t.chop(1);
        if (before)
            result << QStringLiteral(",");
        result << t;
        if (after)
            result << QStringLiteral(",");
    }
    return result;
}

// Removes a last token of one to three digits with an optional lowercase letter, such as "2" or
// "1a". On false, the tokens and both outputs stay untouched, so parse() can call it a second
// time.
bool takeVariant(QStringList &tokens, int &variant, QChar &letter)
{
    static const QRegularExpression variantToken(QStringLiteral("^(\\d{1,3})([a-z]?)$"));
    // A name that is nothing but a number keeps it as its word.
    if (tokens.size() < 2)
        return false;
    const QRegularExpressionMatch m = variantToken.match(tokens.last());
    if (!m.hasMatch())
        return false;
    // "one_2" yes, but not a number word standing after a comma ("x_,_2")
    if (tokens.at(tokens.size() - 2) == QLatin1String(","))
        return false;
    variant = m.captured(1).toInt();
    letter = m.captured(2).isEmpty() ? QChar() : m.captured(2).at(0);
    tokens.removeLast();
    return true;
}

bool takeVerbMarker(QStringList &tokens, const QStringList &markers)
{
    // Three tokens are the least that leave a word once the comma and marker are gone.
    if (tokens.size() < 3 || tokens.at(tokens.size() - 2) != QLatin1String(","))
        return false;
    const QString last = tokens.last();
    for (const QString &marker : markers) {
        if (last.compare(marker, Qt::CaseInsensitive) == 0) {
            tokens.removeLast();
            tokens.removeLast();
            return true;
        }
    }
    return false;
}

// Matches tokens against a pattern such as "*_man"; on success head gets the
// tokens that "*" covered (at least one) and qualifier the others.
bool matchPattern(const QStringList &tokens, const QString &pattern,
                  QStringList &head, QStringList &qualifier)
{
    const QStringList parts = pattern.split(QLatin1Char('_'), Qt::SkipEmptyParts);
    const int star = parts.indexOf(QStringLiteral("*"));
    // A pattern without "*", or with more than one, matches nothing.
    if (star < 0 || parts.lastIndexOf(QStringLiteral("*")) != star)
        return false;
    const int before = star;
    const int after = parts.size() - star - 1;
    if (tokens.size() < before + after + 1)
        return false;
    for (int i = 0; i < before; ++i)
        if (tokens.at(i).compare(parts.at(i), Qt::CaseInsensitive) != 0)
            return false;
    for (int i = 0; i < after; ++i)
        if (tokens.at(tokens.size() - after + i).compare(parts.at(star + 1 + i), Qt::CaseInsensitive) != 0)
            return false;
    // For "angry_man" and "*_man", before is 0 and after is 1, so head gets "angry" and qualifier
    // "man". Both are written only on success, so a failed pattern leaves nothing behind for the
    // next.
    head = tokens.mid(before, tokens.size() - before - after);
    qualifier = tokens.mid(0, before) + tokens.mid(tokens.size() - after);
    return true;
}

} // namespace

WSymbolName WSymbolName::parse(const QString &name, const Rules &rules)
{
    WSymbolName result;
    QStringList tokens = tokenize(name);

    // "sit_at_computer_,_to_2" carries the variant after the verb marker,
    // "drink_2_,_to" before it.
    takeVariant(tokens, result.m_variant, result.m_variantLetter);
    result.m_verb = takeVerbMarker(tokens, rules.verbMarkers);
    // A number already found at the end wins; an earlier one then stays in the phrase as a word.
    if (result.m_verb && result.m_variant == 0)
        takeVariant(tokens, result.m_variant, result.m_variantLetter);

    // stray marks left at either end say nothing
    while (!tokens.isEmpty() && (tokens.first() == QLatin1String(",") || tokens.first() == QLatin1String("-")))
        tokens.removeFirst();
    while (!tokens.isEmpty() && (tokens.last() == QLatin1String(",") || tokens.last() == QLatin1String("-")))
        tokens.removeLast();
    // The phrase stays empty here, though a variant may already be set.
    if (tokens.isEmpty())
        return result;

    QStringList head;
    QStringList qualifier;
    const int comma = tokens.indexOf(QStringLiteral(","));
    const int dash = tokens.indexOf(QStringLiteral("-"));
    // The comma is tested before the dash, so a name with both is read as inverted. Since the ends
    // were stripped, a comma found here has a word on either side.
    if (comma > 0) {
        // inverted order: "toilet, go to the" is "go to the toilet"
        head = tokens.mid(0, comma);
        qualifier = tokens.mid(comma + 1);
        qualifier.removeAll(QStringLiteral(","));
        qualifier.removeAll(QStringLiteral("-"));
        head.removeAll(QStringLiteral("-"));
        result.m_phrase = (qualifier + head).join(QLatin1Char(' '));
    } else if (dash > 0) {
        head = tokens.mid(0, dash);
        qualifier = tokens.mid(dash + 1);
        qualifier.removeAll(QStringLiteral("-"));
        // Unlike the comma, a dash keeps the written order: "lady_-_face" becomes "lady face".
        result.m_phrase = (head + qualifier).join(QLatin1Char(' '));
    } else {
        result.m_phrase = tokens.join(QLatin1Char(' '));
        const QString joined = tokens.join(QLatin1Char('_'));
        bool excepted = false;
        for (const QString &exception : rules.qualifierExceptions)
            if (joined.compare(exception, Qt::CaseInsensitive) == 0)
                excepted = true;
        if (!excepted) {
            // The first pattern that matches wins, so the order of the rules matters. An excepted
            // name keeps its phrase but gets no head.
            for (const QString &pattern : rules.qualifierPatterns)
                if (matchPattern(tokens, pattern, head, qualifier))
                    break;
        }
    }
    if (!head.isEmpty() && !qualifier.isEmpty()) {
        result.m_head = head.join(QLatin1Char(' '));
        result.m_qualifier = qualifier.join(QLatin1Char(' '));
    }
    return result;
}

int WSymbolName::variantRank() const
{
    if (m_variant == 0 && m_variantLetter.isNull())
        return 0;
    const int letter = m_variantLetter.isNull() ? 0 : m_variantLetter.unicode() - 'a' + 1;
    // Each number spans 27 ranks, one for no letter and 26 for a to z: 1 gives 28, 1a 29, 1z 54
    // and 2 gives 55.
    return m_variant * 27 + letter + 1;
}

int WSymbolName::wordCount() const
{
    return m_phrase.isEmpty() ? 0 : m_phrase.count(QLatin1Char(' ')) + 1;
}
