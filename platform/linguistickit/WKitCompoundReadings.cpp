#include "WKitCompoundReadings.h"

#include <QList>
#include <QStringList>
#include <algorithm>
#include <iterator>
#include <span>

namespace {

// Index of the first c in s outside an escape, or -1.
qsizetype unescapedIndex(QStringView s, QChar c, qsizetype from = 0)
{
    for (qsizetype i = from; i < s.size(); ++i) {
        if (s.at(i) == QLatin1Char('\\')) {
            ++i;
            continue;
        }
        if (s.at(i) == c)
            return i;
    }
    return -1;
}

QList<QStringView> unescapedSplit(QStringView s, QChar c)
{
    QList<QStringView> out;
    qsizetype start = 0;
    for (qsizetype at = unescapedIndex(s, c); at >= 0; at = unescapedIndex(s, c, start)) {
        out.append(s.mid(start, at - start));
        start = at + 1;
    }
    out.append(s.mid(start));
    return out;
}

// A homonym's number ("skola¹") is the dictionary's, not the word's.
QString withoutHomonymMark(QStringView lemma)
{
    QString out;
    out.reserve(lemma.size());
    for (QChar c : lemma) {
        const char16_t u = c.unicode();
        if (u == 0x00B9 || u == 0x00B2 || u == 0x00B3 || (u >= 0x2070 && u <= 0x2079))
            continue;
        out += c;
    }
    return out;
}

struct Joined
{
    QString reading;
    QStringList leading;  // the lemmas of the members before the last
    bool leadingNouns = false;
};

// True when the analyser's unit for a word has a reading of a class that
// qualifies or relates ("stor", big; "efter", after): in front of a noun
// such a word is no thing of its own, and its picture would stand first
// for a thing.
bool qualifies(const QString& unit, bool functionWordsOnly = false)
{
    static const char* const all[] = {"<adv>", "<pr>", "<preadv>", "<det>", "<prn>",
                                      "<cnjcoo>", "<cnjsub>", "<num>", "<adj>"};
    const auto classes = functionWordsOnly ? std::span(all, std::size(all) - 1) : std::span(all);
    for (qsizetype at = unit.indexOf(QLatin1Char('/')); at >= 0; at = unit.indexOf(QLatin1Char('/'), at + 1)) {
        const qsizetype lt = unit.indexOf(QLatin1Char('<'), at);
        if (lt < 0)
            break;
        const QStringView tag = QStringView(unit).mid(lt);
        for (const char* c : classes) {
            if (tag.startsWith(QLatin1String(c)))
                return true;
        }
    }
    return false;
}

// Members of these classes make a compound; a preposition or adverb read as
// a member ("på", "for") mostly is a prefix of a word the dictionary lacks.
// (An adjective is one, but a noun with one in front is left whole.)
bool memberClass(QStringView tags)
{
    return tags.startsWith(QLatin1String("<n>")) || tags.startsWith(QLatin1String("<adj>"))
        || tags.startsWith(QLatin1String("<vblex>"));
}

// A compound's members are whole words: shorter pieces are mostly chance.
constexpr qsizetype kShortestMember = 3;

enum class Reading { Plain, Compound, Refused, Adjective };

// The joined reading of a decomposition ("a<n><cmp>+b<n><sg>").
Reading joinReading(QStringView reading, QChar mark, Joined& out)
{
    const QList<QStringView> pieces = unescapedSplit(reading, QLatin1Char('+'));
    if (pieces.size() < 2)
        return Reading::Plain;
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
        if (!pieces.at(i).endsWith(QLatin1String("<cmp>")))
            return Reading::Plain;  // a contraction ("it's"), not a compound
    }
    QString lemmas;
    bool nouns = true;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QStringView piece = pieces.at(i);
        const qsizetype lt = unescapedIndex(piece, QLatin1Char('<'));
        if (lt <= 0 || !memberClass(piece.mid(lt)))
            return Reading::Refused;
        const bool last = i == pieces.size() - 1;
        // Only nouns are split: the first member's picture stands first,
        // and before an adjective or verb it is mostly a noun
        // ("regnvåd", rain-wet), which would show the word as a thing.
        if (last && !piece.mid(lt).startsWith(QLatin1String("<n>")))
            return Reading::Refused;
        // An adjective in front ("storby") reads as a noun's quality, and
        // its picture would stand first for a noun: such a word is left
        // whole.
        if (!last && piece.mid(lt).startsWith(QLatin1String("<adj>")))
            return Reading::Adjective;
        if (!last)
            nouns = nouns && piece.mid(lt).startsWith(QLatin1String("<n>"));
        const QString lemma = withoutHomonymMark(piece.left(lt));
        if (!last)
            out.leading.append(lemma);
        if (lemma.size() < kShortestMember)
            return Reading::Refused;
        if (i > 0)
            lemmas += mark;
        lemmas += lemma;
        if (last)
            out.reading = lemmas + piece.mid(lt).toString();
    }
    out.leadingNouns = nouns;
    return Reading::Compound;
}

// The lemmas, in lower case, of the readings of a unit the analyser gave
// that hold the tag and are of a member's class (nouns only, if asked).
QStringList lemmasWith(const QString& unit, QLatin1String tag, bool nounsOnly)
{
    QStringList out;
    const QStringView view(unit);
    if (view.size() < 3 || !view.startsWith(QLatin1Char('^')) || !view.endsWith(QLatin1Char('$')))
        return out;
    const QList<QStringView> fields = unescapedSplit(view.mid(1, view.size() - 2), QLatin1Char('/'));
    for (qsizetype f = 1; f < fields.size(); ++f) {
        const QStringView r = fields.at(f);
        const qsizetype lt = unescapedIndex(r, QLatin1Char('<'));
        if (lt <= 0 || !r.contains(tag) || unescapedIndex(r, QLatin1Char('+')) >= 0)
            continue;
        const QStringView tags = r.mid(lt);
        if (nounsOnly ? !tags.startsWith(QLatin1String("<n>")) : !memberClass(tags))
            continue;
        const QString lemma = withoutHomonymMark(r.left(lt)).toLower();
        if (!out.contains(lemma))
            out.append(lemma);
    }
    return out;
}

// The left member of a compound the dictionary holds whole, as the word
// spells it, so that the marks taken out give the word's lemma again (the
// rules look the whole up first). Where the member's own lemma is shorter
// ("arbejds", "arbejd") it is written in front, and the rest after a
// backslash (escaped in the stream): the rules fall back to the text
// before the backslash when the whole member has no symbol.
QString leftPart(const QString& piece, const QStringList& lemmas)
{
    const QString lower = piece.toLower();
    for (const QString& lemma : lemmas) {
        if (lemma.size() >= kShortestMember && lemma.size() < lower.size() && lower.startsWith(lemma))
            return piece.left(lemma.size()) + QLatin1String("\\\\") + piece.mid(lemma.size());
    }
    return piece;
}

// A compound the dictionary holds whole ("fodboldkamp"): a noun whose
// surface is a left member the analyser allows ("<compound-only-L>")
// followed by a noun it allows as a right member ("<compound-R>") whose
// lemma ends the whole word's lemma. Its noun readings take the members
// joined by the mark (leftPart); the longest left member wins. False when the
// word is no such compound.
bool markKnownCompound(const QList<QStringView>& fields, QChar mark, const WKitCompoundReadings::Decompose& analyse,
                       QString& unit)
{
    const QStringView surface = fields.at(0);
    if (surface.size() < 2 * kShortestMember)
        return false;
    for (QChar c : surface) {
        if (!c.isLetter())
            return false;
    }
    bool noun = false;
    for (qsizetype f = 1; f < fields.size() && !noun; ++f) {
        const QStringView r = fields.at(f);
        const qsizetype lt = unescapedIndex(r, QLatin1Char('<'));
        noun = lt > 0 && r.mid(lt).startsWith(QLatin1String("<n>")) && unescapedIndex(r, QLatin1Char('+')) < 0
            && !r.left(lt).contains(mark);
    }
    if (!noun)
        return false;
    const QString lower = surface.toString().toLower();
    for (qsizetype k = lower.size() - kShortestMember; k >= kShortestMember; --k) {
        const QString leftUnit = analyse(QStringView(lower).left(k));
        if (qualifies(leftUnit))
            continue;
        const QStringList left = lemmasWith(leftUnit, QLatin1String("<compound-only-L>"), true);
        if (left.isEmpty())
            continue;
        // the member's own word too, when it is a function word ("fors" is
        // "for", a preposition; "heste" is "hest", whatever "hest" is else)
        bool qualifier = false;
        for (const QString& lemma : left)
            qualifier = qualifier || (lemma != QStringView(lower).left(k) && qualifies(analyse(lemma), true));
        if (qualifier)
            continue;
        const QStringList right = lemmasWith(analyse(QStringView(lower).mid(k)), QLatin1String("<compound-R>"), true);
        if (right.isEmpty())
            continue;
        QStringList readings;
        bool changed = false;
        for (qsizetype f = 1; f < fields.size(); ++f) {
            const QStringView r = fields.at(f);
            const qsizetype lt = unescapedIndex(r, QLatin1Char('<'));
            if (lt > 0 && r.mid(lt).startsWith(QLatin1String("<n>")) && unescapedIndex(r, QLatin1Char('+')) < 0) {
                const QString lemma = r.left(lt).toString();
                const QString rest = lemma.mid(k);
                if (lemma.size() > k && lemma.left(k).compare(lower.left(k), Qt::CaseInsensitive) == 0
                    && right.contains(rest.toLower())) {
                    readings.append(leftPart(lemma.left(k), left) + mark + rest + r.mid(lt).toString());
                    changed = true;
                    continue;
                }
            }
            readings.append(r.toString());
        }
        if (!changed)
            continue;
        unit = QLatin1Char('^') + surface.toString();
        for (const QString& r : std::as_const(readings))
            unit += QLatin1Char('/') + r;
        unit += QLatin1Char('$');
        return true;
    }
    return false;
}

bool closesSentence(const QList<QStringView>& fields)
{
    for (qsizetype f = 1; f < fields.size(); ++f) {
        if (fields.at(f).contains(QLatin1String("<sent>")))
            return true;
    }
    return false;
}

bool isUnknown(const QList<QStringView>& fields)
{
    return fields.size() == 2 && fields.at(1).size() == fields.at(0).size() + 1
        && fields.at(1).startsWith(QLatin1Char('*')) && fields.at(1).mid(1) == fields.at(0);
}

// Copies what stands at i outside the stream's units (an escaped character,
// a format block whole, or a plain character) to out and moves i past it;
// false, leaving both, when a unit ('^') starts at i.
bool copiedOutsideUnits(const QString& stream, qsizetype& i, QString& out)
{
    const qsizetype n = stream.size();
    const QChar c = stream.at(i);
    if (c == QLatin1Char('\\') && i + 1 < n) {
        out += c;
        out += stream.at(i + 1);
        i += 2;
        return true;
    }
    if (c == QLatin1Char('[')) {  // a format block, copied whole
        qsizetype j = i + 1;
        while (j < n && stream.at(j) != QLatin1Char(']'))
            j += stream.at(j) == QLatin1Char('\\') ? 2 : 1;
        out += QStringView(stream).mid(i, qMin(j + 1, n) - i);
        i = j + 1;
        return true;
    }
    if (c != QLatin1Char('^')) {
        out += c;
        ++i;
        return true;
    }
    return false;
}

} // namespace

QString WKitCompoundReadings::withoutParts(const QString& stream)
{
    static const QLatin1String mark("<compound-");
    if (!stream.contains(mark))
        return stream;
    auto compoundPart = [](QStringView reading) {
        return reading.contains(QLatin1String("<compound-only-L>")) || reading.contains(QLatin1String("<compound-R>"));
    };
    QString out;
    out.reserve(stream.size());
    const qsizetype n = stream.size();
    qsizetype i = 0;
    while (i < n) {
        if (copiedOutsideUnits(stream, i, out))
            continue;
        // One unit: its fields between unescaped '/' up to its '$'.
        QList<QStringView> fields;
        qsizetype start = i + 1;
        qsizetype j = start;
        bool closed = false;
        while (j < n) {
            const QChar d = stream.at(j);
            if (d == QLatin1Char('\\')) {
                j += 2;
                continue;
            }
            if (d == QLatin1Char('/') || d == QLatin1Char('$')) {
                fields.append(QStringView(stream).mid(start, j - start));
                start = j + 1;
                if (d == QLatin1Char('$')) {
                    closed = true;
                    break;
                }
            }
            ++j;
        }
        if (!closed) {  // a broken unit goes on as it is
            out += QStringView(stream).mid(i);
            break;
        }
        qsizetype kept = 0;
        for (qsizetype f = 1; f < fields.size(); ++f)
            kept += compoundPart(fields.at(f)) ? 0 : 1;
        if (kept == 0 || kept == fields.size() - 1) {
            out += QStringView(stream).mid(i, j + 1 - i);
        } else {
            out += QLatin1Char('^');
            out += fields.at(0);
            for (qsizetype f = 1; f < fields.size(); ++f) {
                if (compoundPart(fields.at(f)))
                    continue;
                out += QLatin1Char('/');
                out += fields.at(f);
            }
            out += QLatin1Char('$');
        }
        i = j + 1;
    }
    return out;
}

QString WKitCompoundReadings::joined(const QString& stream, QChar mark, const Decompose& decompose,
                                     const Decompose& analyse, const Memo& memo)
{
    if (!analyse && !stream.contains(QLatin1String("<cmp>+")) && !(decompose && stream.contains(QLatin1String("/*"))))
        return stream;
    QString out;
    out.reserve(stream.size());
    const qsizetype n = stream.size();
    bool opening = true;  // the next unit opens the text or a sentence
    qsizetype i = 0;
    while (i < n) {
        if (copiedOutsideUnits(stream, i, out))
            continue;
        const qsizetype close = unescapedIndex(stream, QLatin1Char('$'), i + 1);
        if (close < 0) {  // a broken unit goes on as it is
            out += QStringView(stream).mid(i);
            break;
        }
        const QStringView original = QStringView(stream).mid(i, close + 1 - i);
        QList<QStringView> fields = unescapedSplit(original.mid(1, original.size() - 2), QLatin1Char('/'));
        const bool wasOpening = opening;
        opening = closesSentence(fields);
        i = close + 1;
        const QStringView surface = fields.at(0);
        const bool capital = !surface.isEmpty() && surface.at(0).isUpper();
        // An unknown word's unit as the decomposing analyser gives it.
        QString whole;
        if (decompose && isUnknown(fields) && (wasOpening || !capital)) {
            whole = decompose(surface);
            const QStringView unit(whole);
            if (unit.size() > 2 && unit.startsWith(QLatin1Char('^')) && unit.endsWith(QLatin1Char('$'))
                && unescapedIndex(unit.mid(1), QLatin1Char('$')) == unit.size() - 2) {
                const QList<QStringView> found = unescapedSplit(unit.mid(1, unit.size() - 2), QLatin1Char('/'));
                if (found.at(0) == surface)
                    fields = found;
            }
        }
        QList<Joined> readings;
        bool compound = fields.size() > 1;
        bool adjective = false;
        for (qsizetype f = 1; f < fields.size() && compound; ++f) {
            Joined j;
            const Reading r = joinReading(fields.at(f), mark, j);
            compound = r != Reading::Plain;
            adjective = adjective || r == Reading::Adjective;
            if (r == Reading::Compound)
                readings.append(std::move(j));
        }
        for (const Joined& j : std::as_const(readings)) {
            for (const QString& lemma : j.leading)
                adjective = adjective || (analyse && qualifies(analyse(lemma)));
        }
        if (adjective)
            readings.clear();
        if (!compound) {
            const auto make = [&]() {
                QString marked;
                return analyse && markKnownCompound(fields, mark, analyse, marked) ? marked : QString();
            };
            const QString marked = memo ? memo(original, make) : make();
            if (!marked.isEmpty())
                out += marked;
            else
                out += original;
            continue;
        }
        if (readings.isEmpty() || (capital && !wasOpening)) {
            out += QLatin1Char('^');
            out += surface;
            out += QLatin1String("/*");
            out += surface;
            out += QLatin1Char('$');
            continue;
        }
        std::stable_sort(readings.begin(), readings.end(),
                         [](const Joined& a, const Joined& b) { return a.leadingNouns && !b.leadingNouns; });
        QStringList written;
        for (const Joined& j : std::as_const(readings)) {
            if (!written.contains(j.reading))
                written.append(j.reading);
        }
        out += QLatin1Char('^');
        out += surface;
        for (const QString& r : std::as_const(written)) {
            out += QLatin1Char('/');
            out += r;
        }
        out += QLatin1Char('$');
    }
    return out;
}
