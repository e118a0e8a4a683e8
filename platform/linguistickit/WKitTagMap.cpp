/*
 * Loads one language's tag table and uses it to rewrite analyser readings as sense texts.
 * senseText is the main way in: it adjusts readings of numbers, looks in the cache, and on a miss
 * has computeSenseText split the reading with parseReading and join the results of lemmaFor,
 * featuresFor and tagFor for each part. Rules are kept in the order of the table, and the first
 * match decides. The cache is the only state that the const methods change, so load has to be
 * finished before other threads ask.
 */
#include "WKitTagMap.h"

#include <QFile>
#include <QTextStream>

namespace {

QStringList words(const QString& field)
{
    // An empty or absent field gives an empty list, so optional list columns need no check of
    // their own.
    return field.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The sense text format cannot carry its own separators inside a field.
QString clean(QString field)
{
    for (QChar& c : field) {
        if (c == QLatin1Char('+') || c == QLatin1Char('|') || c == QLatin1Char('='))
            c = QLatin1Char('_');
    }
    return field;
}

} // namespace

bool WKitTagMap::load(const QString& file, QString* error)
{
    // Cached texts were worked out with the rules held before this call and would hide the effect
    // of the new ones.
    m_senseCache.clear();
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("Cannot read the tag table \"%1\".").arg(file);
        return false;
    }
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    int lineNo = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++lineNo;
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(QLatin1Char('#')))
            continue;
        // From here f is the list of the line's fields, hiding the file of the same name. The line
        // is split untrimmed so that an empty column keeps its place: a "pos" line may leave the
        // lemma empty and still give extra features in the fifth field.
        const QStringList f = line.split(QLatin1Char('\t'));
        const QString kind = f.value(0).trimmed();
        if (kind == QLatin1String("pos") && f.size() >= 3) {
            PosRule r;
            r.tag = f.at(1).trimmed();
            r.required = words(f.at(2));
            // value() gives an empty string for a column that is not there, so a missing lemma and
            // "*" both end as the empty string, which matches any lemma.
            const QString lemma = f.value(3).trimmed();
            r.lemma = lemma == QLatin1String("*") ? QString() : lemma;
            r.extra = words(f.value(4));
            m_pos.append(r);
        } else if (kind == QLatin1String("feat") && f.size() >= 3) {
            m_features.insert(f.at(1).trimmed(), f.at(2).trimmed());
        } else if (kind == QLatin1String("lemma") && f.size() >= 4) {
            const QString lemma = f.at(1).trimmed();
            // This test has to come before the append below, since m_lemmas[lemma] creates the
            // entry; afterwards no lemma would ever be added to m_lemmaKeys.
            if (!m_lemmas.contains(lemma))
                m_lemmaKeys.append(lemma);
            m_lemmas[lemma].append({f.at(2).trimmed(), f.at(3).trimmed()});
        } else if (kind == QLatin1String("punct") && f.size() >= 2) {
            // A "punct" line replaces both defaults: without a third field, punctuation gets no
            // feature at all, not even "Punct".
            m_punctTag = f.at(1).trimmed();
            m_punctFeatures = words(f.value(2));
        } else if (kind == QLatin1String("split") && f.size() >= 2) {
            m_split.append(f.at(1).trimmed());
        } else if (kind == QLatin1String("sentend") && f.size() >= 2) {
            m_sentEnd = f.at(1).trimmed();
        } else if (kind == QLatin1String("np") && f.size() >= 2) {
            m_np.append(f.at(1).trimmed());
        } else if (kind == QLatin1String("unit") && f.size() >= 2) {
            // Units and abbreviations are stored in lower case because keepsUnit and
            // isAbbreviation lower the word they are asked about.
            m_units.append(f.at(1).trimmed().toLower());
        } else if (kind == QLatin1String("abbr") && f.size() >= 2) {
            for (const QString& a : words(f.at(1)))
                m_abbreviations.append(a.toLower());
        } else if (kind == QLatin1String("compound") && f.size() >= 2 && f.at(1).trimmed().size() == 1) {
            m_compoundMark = f.at(1).trimmed().at(0);
        } else if (kind == QLatin1String("whole") && f.size() >= 2) {
            m_wholeForms += words(f.at(1));
        } else {
            *error = QStringLiteral("Line %1 of the tag table \"%2\" is not understood.").arg(lineNo).arg(file);
            return false;
        }
    }
    return true;
}

QList<WKitTagMap::Part> WKitTagMap::parseReading(const QString& reading)
{
    // There is at least one part in the result, even for an empty reading, so callers may take
    // constFirst. Text between a ">" and the next "<" is skipped: "ter<vblex><pri># de" gives the
    // lemma "ter" and the tags "vblex" and "pri", without "# de". A "<" that is never closed ends
    // the tags of its part.
    QList<Part> parts;
    for (const QString& piece : reading.split(QLatin1Char('+'))) {
        Part p;
        const qsizetype lt = piece.indexOf(QLatin1Char('<'));
        p.lemma = lt < 0 ? piece : piece.left(lt);
        qsizetype i = lt;
        while (i >= 0 && i < piece.size()) {
            const qsizetype close = piece.indexOf(QLatin1Char('>'), i);
            if (close < 0)
                break;
            p.tags.append(piece.mid(i + 1, close - i - 1));
            i = piece.indexOf(QLatin1Char('<'), close);
        }
        parts.append(p);
    }
    return parts;
}

QString WKitTagMap::multiwordForm(const QString& reading) const
{
    if (reading.isEmpty() || reading.startsWith(QLatin1Char('*')) || reading.contains(QLatin1Char('+')))
        return QString();
    const QString lemma = parseReading(reading).constFirst().lemma;
    // Most units are known by their first word's lemma alone; where that
    // lemma means something else with its later words ("ter de", have to,
    // is not "ter", have), the table asks for the whole form.
    const qsizetype hash = reading.indexOf(QLatin1Char('#'));
    if (hash < 0 || !m_wholeForms.contains(lemma))
        return lemma;
    return (lemma + reading.mid(hash + 1)).simplified();
}

QString WKitTagMap::tagFor(const Part& part) const
{
    // A rule with no required tags matches every part that has its lemma, or every part if it
    // names none, so specific rules must stand above general ones in the table.
    for (const PosRule& r : m_pos) {
        if (!r.lemma.isEmpty() && r.lemma != part.lemma)
            continue;
        bool all = true;
        for (const QString& t : r.required) {
            if (!part.tags.contains(t)) {
                all = false;
                break;
            }
        }
        if (all)
            return r.tag;
    }
    // With no matching rule the analyser's own first tag serves, in upper case: "n" followed by
    // "sg" gives "N".
    return part.tags.isEmpty() ? QStringLiteral("UNKNOWN") : part.tags.first().toUpper();
}

QStringList WKitTagMap::featuresFor(const Part& part) const
{
    QStringList out;
    for (const PosRule& r : m_pos) {
        if (!r.lemma.isEmpty() && r.lemma != part.lemma)
            continue;
        bool all = true;
        for (const QString& t : r.required)
            all = all && part.tags.contains(t);
        if (all) {
            out += r.extra;
            // Stopping here even when the rule has no extras keeps the features in step with
            // tagFor, which takes its tag from the same first match.
            break;
        }
    }
    // An extra feature written "-X" keeps the analyser's tags from giving X
    // (a possessive's person is its possessor's, not its own).
    QStringList withheld;
    // Walking backwards keeps the remaining indexes right while entries are removed. With the
    // extras "Poss" and "-P1", out keeps "Poss", and a later tag that maps to "P1" adds nothing.
    for (qsizetype i = out.size() - 1; i >= 0; --i) {
        if (out.at(i).startsWith(QLatin1Char('-'))) {
            withheld.append(out.at(i).mid(1));
            out.removeAt(i);
        }
    }
    for (const QString& t : part.tags) {
        const auto it = m_features.constFind(t);
        // A "feat" line with an empty feature silences its tag, and two tags with the same feature
        // give it once.
        if (it != m_features.constEnd() && !it->isEmpty() && !out.contains(*it) && !withheld.contains(*it))
            out.append(*it);
    }
    return out;
}

QString WKitTagMap::lemmaFor(const Part& part, const QString& surface) const
{
    const auto it = m_lemmas.constFind(part.lemma);
    if (it == m_lemmas.constEnd())
        return part.lemma;
    const QString lower = surface.toLower();
    // Rules are tried in table order, so a "*" surface hides the rules for the same lemma that
    // stand below it.
    for (const LemmaRule& r : *it) {
        if (r.surface == QLatin1String("*") || r.surface == lower)
            return r.lemma == QLatin1String("*") ? lower : r.lemma;
    }
    return part.lemma;
}

QString WKitTagMap::senseText(const QString& readingIn, const QString& surface) const
{
    // A word written with digits is its own lemma: Hunspell's Hungarian
    // reads "2000" as a compound ending in "0", whose picture would show.
    QString reading = readingIn;
    if (!surface.isEmpty() && surface.at(0).isDigit() && !reading.contains(QLatin1Char('+'))) {
        const qsizetype end = reading.indexOf(QLatin1Char('<'));
        const QStringView lemma = end < 0 ? QStringView(reading) : QStringView(reading).left(end);
        // The tags are kept and only the lemma is replaced: surface "2000" with reading "0<num>"
        // becomes "2000<num>". As this happens before the key is made, different numbers get
        // different cache entries.
        if (!lemma.isEmpty() && lemma.at(0).isDigit() && lemma != surface)
            reading = surface + (end < 0 ? QString() : reading.mid(end));
    }
    // The surface only matters through the lemma rules, which compare it in
    // lower case; keep the key short when the reading's lemma has none.
    const qsizetype lt = reading.indexOf(QLatin1Char('<'));
    // Most tables name a few lemmas: those are looked through; the lemma
    // borrows the reading's characters.
    const QStringView lemma = lt < 0 ? QStringView(reading) : QStringView(reading).left(lt);
    // lemma points into the characters of reading, so reading must not change between here and the
    // end of the lookup.
    bool hasRule = false;
    if (m_lemmaKeys.size() <= 8) {
        for (const QString& key : m_lemmaKeys)
            hasRule = hasRule || key == lemma;
    } else {
        // fromRawData wraps the borrowed characters without copying them, which is enough for a
        // lookup that ends with this statement.
        hasRule = m_lemmas.contains(QString::fromRawData(lemma.data(), lemma.size()));
    }
    // Joined readings are left out because computeSenseText gives their parts no surface. Should
    // the surface come to influence the text in another way, it has to enter the key as well, or
    // one word would be shown the text of another.
    const bool surfaceMatters = hasRule && !reading.contains(QLatin1Char('+'));
    const QString key =
        surfaceMatters ? reading + QChar(0) + surface.toLower() : reading;
    QString text;
    if (m_senseCache.find(key, text))
        return text;
    text = computeSenseText(reading, surface);
    m_senseCache.insert(key, text);
    return text;
}

QString WKitTagMap::computeSenseText(const QString& reading, const QString& surface) const
{
    if (reading.isEmpty() || reading.startsWith(QLatin1Char('*')) || reading.startsWith(QLatin1Char('@'))
        || reading.startsWith(QLatin1Char('#')))
        return QString();
    const QList<Part> parts = parseReading(reading);
    QString out;
    // The first part's tag is held back until after the loop, so it closes the whole text, while
    // later parts carry theirs straight after the lemma. If "x" gives tag X and feature F, and "y"
    // gives tag Y alone, "a<x>+b<y>" becomes "a+F|b+Y+X".
    for (int i = 0; i < parts.size(); ++i) {
        const Part& p = parts.at(i);
        if (i > 0)
            out += QLatin1Char('|');
        out += clean(lemmaFor(p, parts.size() == 1 ? surface : QString()));
        if (i > 0)
            out += QLatin1Char('+') + tagFor(p);
        for (const QString& feature : featuresFor(p))
            out += QLatin1Char('+') + clean(feature);
    }
    out += QLatin1Char('+') + tagFor(parts.constFirst());
    return out;
}

QString WKitTagMap::punctuationSense(const QString& text) const
{
    // Made in one piece: every punctuation mark of a text comes here.
    qsizetype size = text.size() + 1 + m_punctTag.size();
    // Counts one "+" before each feature, as the loop below writes it; with the defaults "."
    // becomes ".+Punct+PUNCT", 13 characters.
    for (const QString& f : m_punctFeatures)
        size += 1 + f.size();
    QString out;
    out.reserve(size);
    for (const QChar c : text) {
        const bool separator = c == QLatin1Char('+') || c == QLatin1Char('|') || c == QLatin1Char('=');
        out += separator ? QChar(QLatin1Char('_')) : c;
    }
    for (const QString& f : m_punctFeatures) {
        out += QLatin1Char('+');
        out += f;
    }
    out += QLatin1Char('+');
    out += m_punctTag;
    return out;
}

QStringList WKitTagMap::producedTags() const
{
    // The fallbacks of tagFor, "UNKNOWN" and upper-cased analyser tags, are not in this list.
    QStringList out{m_punctTag};
    for (const PosRule& r : m_pos) {
        if (!out.contains(r.tag))
            out.append(r.tag);
    }
    return out;
}

QStringList WKitTagMap::producedFeatures() const
{
    QStringList out = m_punctFeatures;
    for (const PosRule& r : m_pos) {
        for (const QString& f : r.extra) {
            if (!f.startsWith(QLatin1Char('-')) && !out.contains(f))
                out.append(f);
        }
    }
    // These come in the hash's order, which is not that of the table and should not be relied on.
    for (const QString& f : m_features) {
        if (!f.isEmpty() && !out.contains(f))
            out.append(f);
    }
    return out;
}
