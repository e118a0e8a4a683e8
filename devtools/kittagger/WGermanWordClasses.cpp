/*
 * Builds a lexicon of German word forms with their possible word classes, and uses such a lexicon
 * to correct a tagger's adverbs. The make method runs addHunspell and then addFreeDict over one
 * map from a form's UTF-8 bytes to a set of class marks, and writes the map out as tab-separated
 * lines. Marks from the FreeDict file begin with "f" and those from the Hunspell dictionary do
 * not, so both sources can stand side by side in one entry. The adverbialAdjectives method tests
 * for these same marks, so a mark renamed in one place must be renamed in the other.
 */
#include "WGermanWordClasses.h"

#include "WKitWordClassLexicon.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTextStream>

#include <zlib.h>

#include <algorithm>
#include <map>

namespace {

// For a suffix, strip is cut from the word's end and add is put in its place. The line "SFX X en t
// en" turns "sagen" into "sagt". A "0" in the file becomes an empty string here.
struct AffixRule
{
    QString strip;
    QString add;
    QRegularExpression condition;
};

// All rules under one flag letter. The cross mark is used only for suffixes: it says whether the
// forms they make may take a prefix as well.
struct AffixGroup
{
    bool suffix = true;
    bool cross = false;
    QList<AffixRule> rules;
};

// Hunspell's conditions are a sequence of letters and bracketed sets, which
// read the same as a regular expression anchored at the word's end (a
// suffix) or start (a prefix).
QHash<QChar, AffixGroup> readAffixes(const QString& file, QString* error)
{
    QHash<QChar, AffixGroup> groups;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("Cannot read \"%1\".").arg(file);
        return groups;
    }
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    const QStringList lines = in.readAll().split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList p = lines.at(i).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        bool isCount = false;
        const int n = p.size() == 4 ? p.at(3).toInt(&isCount) : 0;
        // A group starts with four fields, the last a number, as in "SFX N Y 3". On lines with
        // another number of fields isCount stays false, so p is not indexed past its end.
        if (!isCount || (p.at(0) != QLatin1String("SFX") && p.at(0) != QLatin1String("PFX")) || p.at(1).size() != 1)
            continue;
        AffixGroup g;
        g.suffix = p.at(0) == QLatin1String("SFX");
        g.cross = p.at(2) == QLatin1String("Y");
        // A count that runs past the end of the file stops at the last line.
        for (int j = 1; j <= n && i + j < lines.size(); ++j) {
            const QStringList r = lines.at(i + j).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            if (r.size() < 4)
                continue;
            AffixRule rule;
            rule.strip = r.at(2) == QLatin1String("0") ? QString() : r.at(2);
            // Whatever follows the slash are flags for further affixes, which are dropped, so no
            // affix is put on top of another through them.
            rule.add = r.at(3).section(QLatin1Char('/'), 0, 0);
            if (rule.add == QLatin1String("0"))
                rule.add.clear();
            const QString cond = r.size() > 4 ? r.at(4) : QStringLiteral(".");
            rule.condition.setPattern(g.suffix ? cond + QLatin1Char('$') : QLatin1Char('^') + cond);
            g.rules.append(rule);
        }
        groups.insert(p.at(1).at(0), g);
        // Skips the rule lines just read; the loop's own step then passes the header. With the
        // header at 10 and three rules, i becomes 13 and the next line read is 14.
        i += n;
    }
    if (groups.isEmpty())
        *error = QStringLiteral("\"%1\" has no affix rules.").arg(file);
    return groups;
}

// Flags of igerman98 and what they make.
const QString kPluralFlags = QStringLiteral("NPERpqF");   // plural and feminine endings of nouns
const QString kNounFlags = QStringLiteral("SNPERTFMpqQf"); // endings of nouns (the others join compounds)
const QString kVerbFlags = QStringLiteral("IXYZWO");      // conjugation endings
const QString kAdjectiveFlags = QStringLiteral("AC");     // declension and comparison
const QString kVerbAdjectiveFlags = QStringLiteral("DB"); // "-d" participle, "-bar"
const QChar kForbidden = QLatin1Char('d');
const QChar kNeedsAffix = QLatin1Char('h');
const QChar kOnlyInCompound = QLatin1Char('o');

bool hasAny(const QString& flags, const QString& set)
{
    for (QChar c : flags) {
        if (set.contains(c))
            return true;
    }
    return false;
}

// Works through one headword at a time: its own class, then its suffixed forms, then prefixes on
// all of those. The error pointer must be valid, and the message from readAffixes is passed on as
// it is.
bool addHunspell(const QString& dictionary, std::map<QByteArray, QSet<QString>>& classes, QString* error)
{
    const QHash<QChar, AffixGroup> groups = readAffixes(dictionary + QStringLiteral(".aff"), error);
    if (groups.isEmpty())
        return false;
    QFile f(dictionary + QStringLiteral(".dic"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("Cannot read \"%1.dic\".").arg(dictionary);
        return false;
    }
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    in.readLine();   // the count of headwords
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.isEmpty() || line.at(0).isSpace())
            continue;
        const QString word = line.section(QLatin1Char('/'), 0, 0).trimmed();
        const QString flags = line.section(QLatin1Char('/'), 1).trimmed();
        if (word.isEmpty() || flags.contains(kForbidden))
            continue;
        // German writes nouns with a capital, so the case of the first letter decides between noun
        // and the rest. Verb flags are tested before adjective flags, so a word with both counts
        // as "Vi", though its adjective endings still give "A" forms.
        const bool capital = word.at(0).isUpper();
        QString base;
        if (capital)
            base = hasAny(flags, kPluralFlags) ? QStringLiteral("N") : QStringLiteral("Nx");
        else if (hasAny(flags, kVerbFlags))
            base = QStringLiteral("Vi");
        else if (hasAny(flags, kAdjectiveFlags))
            base = QStringLiteral("A");
        else
            base = QStringLiteral("O");
        QList<QPair<QString, bool>> made;   // form, may take a prefix
        // Such a headword is no word by itself, so it is not entered, but the suffix loop below
        // still makes forms from it.
        if (!flags.contains(kNeedsAffix) && !flags.contains(kOnlyInCompound)) {
            classes[word.toUtf8()].insert(base);
            made.append({word, true});
        }
        for (QChar flag : flags) {
            const auto g = groups.constFind(flag);
            if (g == groups.constEnd() || !g->suffix)
                continue;
            QString cls;
            if (capital && kNounFlags.contains(flag))
                cls = base;
            else if (capital)
                continue;
            else if (kVerbFlags.contains(flag))
                cls = QStringLiteral("V");
            else if (kAdjectiveFlags.contains(flag) || kVerbAdjectiveFlags.contains(flag))
                cls = QStringLiteral("A");
            else
                continue;   // nouns made from lower-case stems, compound parts
            for (const AffixRule& r : g->rules) {
                // The condition is tested on the whole headword, before anything is stripped.
                if (!word.endsWith(r.strip) || !r.condition.match(word).hasMatch())
                    continue;
                const QString form = word.left(word.size() - r.strip.size()) + r.add;
                // A hyphen that the headword lacks marks a part of a compound, not a word of its
                // own.
                if (form.isEmpty() || (form.contains(QLatin1Char('-')) && !word.contains(QLatin1Char('-'))))
                    continue;
                classes[form.toUtf8()].insert(cls);
                made.append({form, g->cross});
            }
        }
        // "un-" and "ver-" before the word and its endings.
        for (QChar flag : flags) {
            const auto g = groups.constFind(flag);
            if (g == groups.constEnd() || g->suffix)
                continue;
            for (const AffixRule& r : g->rules) {
                if (r.add.isEmpty() || r.add.contains(QLatin1Char('-')) || !r.strip.isEmpty())
                    continue;
                for (const auto& m : std::as_const(made)) {
                    if (!m.second || !r.condition.match(m.first).hasMatch())
                        continue;
                    // A prefixed form takes over the classes its plain form has gathered so far:
                    // if "schön" has "A", then "unschön" gets "A". Classes that a later headword
                    // adds to the plain form are not passed on.
                    const QSet<QString> of = classes[m.first.toUtf8()];
                    auto& to = classes[(r.add + m.first).toUtf8()];
                    to.unite(of);
                }
            }
        }
    }
    return true;
}

bool addFreeDict(const QString& file, std::map<QByteArray, QSet<QString>>& classes, QString* error)
{
    gzFile gz = gzopen(QFile::encodeName(file).constData(), "rb");
    if (!gz) {
        *error = QStringLiteral("Cannot read \"%1\".").arg(file);
        return false;
    }
    // Grammar names missing from this table give no mark: "neut, n, sg" leaves only "fN".
    static const QHash<QString, QString> names{
        {"n", "fN"}, {"pl", "fN"}, {"adj", "fA"}, {"adv", "fD"}, {"ptcl", "fD"}, {"v", "fV"}, {"prep", "fP"},
        {"conj", "fC"}, {"pron", "fR"}, {"num", "fM"}, {"art", "fT"}, {"int", "fI"}};
    // A headword line: "Haus /haʊ̯s/ <neut, n, sg>"; translations and notes
    // follow on lines of their own.
    const QRegularExpression head(QStringLiteral("^(\\S+) /[^/]*/(?: \\([^)]*\\))?(?: <([^>]*)>)?\\s*$"));
    char buffer[8192];
    int entries = 0;
    while (gzgets(gz, buffer, sizeof buffer)) {
        // Indented lines hold translations and notes, so only lines that start at the margin can
        // be headwords.
        if (buffer[0] == ' ' || buffer[0] == '\t' || buffer[0] == '\n')
            continue;
        const QString line = QString::fromUtf8(buffer);
        const QRegularExpressionMatch m = head.match(line);
        if (!m.hasMatch())
            continue;
        ++entries;
        // This creates the entry even if none of its grammar names is known; make leaves out forms
        // whose set stays empty.
        auto& set = classes[m.captured(1).toUtf8()];
        if (m.captured(2).isEmpty()) {
            set.insert(QStringLiteral("f?"));
            continue;
        }
        for (const QString& p : m.captured(2).split(QLatin1Char(','))) {
            const QString name = names.value(p.trimmed());
            if (!name.isEmpty())
                set.insert(name);
        }
    }
    gzclose(gz);
    // Without a single headword the file is surely not in the expected layout, so this counts as a
    // failure rather than an empty result.
    if (entries == 0) {
        *error = QStringLiteral("\"%1\" has no headwords.").arg(file);
        return false;
    }
    return true;
}

} // namespace

bool WGermanWordClasses::make(const QString& dictionary, const QString& freedict, const QString& output, int* forms,
                              QString* error)
{
    // Sorted by the bytes of the form, as the kit searches it.
    std::map<QByteArray, QSet<QString>> classes;
    // If the first source fails, the second is not read and the first message stands. The output
    // is opened only after both succeed, so a failed source leaves an existing lexicon untouched.
    if (!addHunspell(dictionary, classes, error) || !addFreeDict(freedict, classes, error))
        return false;
    QFile f(output);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = QStringLiteral("Cannot write \"%1\".").arg(output);
        return false;
    }
    QByteArray out = "parlance-lexicon\t1\n";
    *forms = 0;
    for (const auto& [form, set] : classes) {
        // A tab or carriage return inside a form would break the line layout.
        if (set.isEmpty() || form.contains('\t') || form.contains('\r'))
            continue;
        // A QSet has no fixed order, so sorting keeps the output the same from run to run. The
        // marks "fN" and "N" come out as "N/fN", capitals first.
        QStringList sorted = set.values();
        std::sort(sorted.begin(), sorted.end());
        out += form + '\t' + sorted.join(QLatin1Char('/')).toUtf8() + '\n';
        ++*forms;
    }
    if (f.write(out) != out.size()) {
        *error = QStringLiteral("Cannot write \"%1\".").arg(output);
        return false;
    }
    return true;
}

// Changes the tags in place and returns how many it changed. A word tagged ADV becomes ADJ if the
// lexicon lists it as an adjective and with none of the classes below. "fD" is not among them, so
// "A/fD" is changed while "A/O" stays an adverb.
int WGermanWordClasses::adverbialAdjectives(QList<QList<WKitPosTagger::Word>>& sentences,
                                            const WKitWordClassLexicon& lexicon)
{
    static const QStringList notAdjectives{QStringLiteral("O"), QStringLiteral("fT"), QStringLiteral("fP"),
                                           QStringLiteral("fC"), QStringLiteral("fR"), QStringLiteral("fM")};
    int changed = 0;
    for (auto& s : sentences) {
        for (WKitPosTagger::Word& w : s) {
            if (w.upos != QLatin1String("ADV"))
                continue;
            // Lower case lets a word at the start of a sentence find its entry, since adjectives
            // are stored in lower case.
            const QStringList classes = lexicon.classes(w.form.toLower()).split(QLatin1Char('/'));
            if (!classes.contains(QLatin1String("A")))
                continue;
            bool other = false;
            for (const QString& c : notAdjectives)
                other = other || classes.contains(c);
            if (other)
                continue;
            w.upos = QStringLiteral("ADJ");
            ++changed;
        }
    }
    return changed;
}
