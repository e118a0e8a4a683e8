/*
 * Trains, stores and runs a part-of-speech tagger that also gives each word its features and
 * lemma. Training turns treebank sentences into a lexicon of readings, suffix guesses, shortcuts
 * for words of one class and the weights of an averaged perceptron; save and load move all of
 * these through a tab-separated text file. Tagging goes left to right: a shortcut or the weights
 * choose the class, which then feeds the choice for the next words, and the lexicon or a suffix
 * guess fills in the reading. Classes and analyses are held as indexes into two lists, so the
 * order of those lists must stay as it is while a model is in use.
 */
#include "WKitPosTagger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace {

// Features a tag table reads; the others (animacy, style, variants ...)
// only make the lexicon larger.
const QSet<QString>& keptFeatureNames()
{
    // A feature left out here never reaches the model: readings that differ only in it fall
    // together as one analysis.
    static const QSet<QString> names{
        QStringLiteral("Case"), QStringLiteral("Gender"), QStringLiteral("Number"),
        QStringLiteral("Person"), QStringLiteral("Tense"), QStringLiteral("Mood"),
        QStringLiteral("VerbForm"), QStringLiteral("Polarity"), QStringLiteral("Degree"),
        QStringLiteral("PronType"), QStringLiteral("Poss"), QStringLiteral("Reflex"),
        QStringLiteral("NumType"), QStringLiteral("NumForm"), QStringLiteral("Aspect"),
        QStringLiteral("Person[psor]"), QStringLiteral("Number[psor]"),
        QStringLiteral("Gender[psor]"), QStringLiteral("Definite"), QStringLiteral("Voice")};
    return names;
}

// These numbers are written into the model file as the start of each weight line, so renumbering
// or reordering them makes existing models match the wrong features. New templates belong at the
// end.
enum Template : quint64 {
    Bias = 1, Form, Suffix1, Suffix2, Suffix3, Suffix4, Prefix2, Shape, PrevTag, PrevTags,
    PrevForm, NextForm, NextSuffix3, Ambiguity, Prev2Form, PrevTagForm, NextSuffix2,
    WordClasses, WordClassesShape, NextWordClasses, PrevWordClasses
};

// Folds the template number and the text into one 64-bit key, so that the same text under two
// templates gets separate weights. Keys are not stored in the model file; load computes them again
// from the number and text, so both sides must use this function.
quint64 featureKey(quint64 id, QStringView text)
{
    quint64 h = 1469598103934665603ULL ^ (id * 0x9E3779B97F4A7C15ULL);
    for (QChar c : text) {
        h ^= c.unicode();
        h *= 1099511628211ULL;
    }
    return h;
}

// Sums up the look of a word in letters, so that unknown words can share weights. "COVID-19"
// inside a sentence gives "CUDH" and a comma gives "Ps". An initial capital is S in first position
// and C elsewhere, because the first word may be capitalised only for its place.
QString shapeOf(const QString& form, int position)
{
    QString s;
    if (!form.isEmpty()) {
        if (form.at(0).isUpper())
            s += position == 0 ? QLatin1Char('S') : QLatin1Char('C');
        // A single capital letter does not count as all upper case. Digits and hyphens do not
        // spoil it, but at least one letter is needed below.
        bool allUpper = form.size() > 1;
        bool digit = false;
        bool hyphen = false;
        bool letter = false;
        for (QChar c : form) {
            allUpper = allUpper && !c.isLower();
            digit = digit || c.isDigit();
            hyphen = hyphen || c == QLatin1Char('-');
            letter = letter || c.isLetter();
        }
        if (allUpper && letter)
            s += QLatin1Char('U');
        if (digit)
            s += QLatin1Char('D');
        if (hyphen)
            s += QLatin1Char('H');
        if (!letter && !digit)
            s += QLatin1Char('P');
        if (form.size() <= 2)
            s += QLatin1Char('s');
    }
    return s;
}

// Longest word ending, in characters, for which train collects guesses and with which readingFor
// starts its search.
constexpr int kGuessSuffix = 4;

} // namespace

WKitPosTagger::WKitPosTagger() = default;

// Reduces a treebank feature list to the names kept above, in their given order:
// "Animacy=Inan|Case=Nom|Number=Sing" becomes "Case=Nom|Number=Sing". An underscore, the format's
// empty value, gives an empty string.
QString WKitPosTagger::keptFeatures(const QString& feats)
{
    if (feats.isEmpty() || feats == QLatin1String("_"))
        return QString();
    QStringList kept;
    for (const QString& f : feats.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const qsizetype eq = f.indexOf(QLatin1Char('='));
        if (eq > 0 && keptFeatureNames().contains(f.left(eq)))
            kept.append(f);
    }
    return kept.join(QLatin1Char('|'));
}

// Reads a CoNLL-U treebank into sentences of surface tokens. An unreadable file or a short line
// gives an empty list with error set; sentences read before the bad line are dropped too.
QList<QList<WKitPosTagger::Word>> WKitPosTagger::readConllu(const QString& file, QString* error)
{
    QList<QList<Word>> sentences;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("Cannot read the treebank \"%1\".").arg(file);
        return sentences;
    }
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    QList<Word> current;
    int rangeEnd = 0;
    bool rangeOpen = false;
    int lineNo = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++lineNo;
        if (line.isEmpty()) {
            if (!current.isEmpty())
                sentences.append(current);
            current.clear();
            // A range must not run on into the next sentence, where word numbers start again and
            // current has no token to complete.
            rangeOpen = false;
            continue;
        }
        if (line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList c = line.split(QLatin1Char('\t'));
        if (c.size() < 6) {
            *error = QStringLiteral("Line %1 of \"%2\" has fewer than six columns.").arg(lineNo).arg(file);
            return {};
        }
        const QString& id = c.at(0);
        // Decimal numbers such as "8.1" mark empty nodes, which have no surface text to tag.
        if (id.contains(QLatin1Char('.')))
            continue;
        const qsizetype dash = id.indexOf(QLatin1Char('-'));
        // For a line "3-4 im" followed by "3 in" and "4 dem", one token "im" is kept with the
        // lemma, class and features of "in". The tagger sees running text, where the contraction
        // is one word.
        if (dash > 0) {
            // A token of several words: its surface, and the first word's reading.
            Word w;
            w.form = c.at(1);
            current.append(w);
            rangeEnd = id.mid(dash + 1).toInt();
            rangeOpen = true;
            continue;
        }
        const int n = id.toInt();
        if (rangeOpen && n <= rangeEnd) {
            Word& w = current.last();
            // Only the first word of the range finds the class empty; the later ones are skipped.
            if (w.upos.isEmpty()) {
                w.lemma = c.at(2);
                w.upos = c.at(3);
                w.feats = keptFeatures(c.at(5));
            }
            if (n == rangeEnd)
                rangeOpen = false;
            continue;
        }
        Word w;
        w.form = c.at(1);
        w.lemma = c.at(2);
        w.upos = c.at(3);
        w.feats = keptFeatures(c.at(5));
        current.append(w);
    }
    // The last sentence may end with the file, without a blank line after it.
    if (!current.isEmpty())
        sentences.append(current);
    return sentences;
}

// Describes a lemma as an edit of the form's end, so that the same edit can serve other words:
// "walked" to "walk" is cut 2 and add nothing, "ging" to "gehen" is cut 3 and add "ehen". Both
// sides are compared in lower case; lemmaOf puts a name's capital back.
void WKitPosTagger::lemmaEdit(const QString& form, const QString& lemma, int* cut, QString* add)
{
    const QString f = form.toLower();
    const QString l = lemma.toLower();
    qsizetype common = 0;
    while (common < f.size() && common < l.size() && f.at(common) == l.at(common))
        ++common;
    *cut = int(f.size() - common);
    *add = l.mid(common);
}

// Applies an edit made by lemmaEdit. Names keep their own spelling, other words are lowered first.
QString WKitPosTagger::lemmaOf(const QString& form, int cut, const QString& add, bool proper)
{
    const QString base = proper ? form : form.toLower();
    // An edit learnt from a longer word may cut more than this one has; the word itself is then
    // the lemma.
    if (cut > base.size())
        return base;
    QString lemma = base.left(base.size() - cut) + add;
    // The added letters are lower case, so an edit that replaces the whole word would lose the
    // name's capital.
    if (proper && !lemma.isEmpty() && form.at(0).isUpper())
        lemma[0] = lemma.at(0).toUpper();
    return lemma;
}

// The classes a form had in training, such as "NOUN/VERB", used as one feature. Forms met only
// once give "?" just like unknown ones, so training on them teaches the model how to treat new
// words.
QString WKitPosTagger::ambiguityClass(const QString& lower) const
{
    return m_ambiguity.value(lower, QStringLiteral("?"));
}

// Call before train if the model is to use dictionary classes. Only the bare file name is kept,
// since save writes it into the model and load looks for the file in the model's own folder.
bool WKitPosTagger::loadWordClasses(const QString& file, QString* error)
{
    if (!m_wordClasses.load(file, error))
        return false;
    m_wordClassFile = QFileInfo(file).fileName();
    return true;
}

// Gives one class string per form, or an empty list when no dictionary is loaded, which makes
// features leave out its class templates. Forms must not be empty, because the first character of
// the previous one is read.
QStringList WKitPosTagger::wordClassesOf(const QStringList& forms) const
{
    QStringList out;
    if (m_wordClasses.isEmpty())
        return out;
    out.reserve(forms.size());
    for (int i = 0; i < forms.size(); ++i) {
        const QString& form = forms.at(i);
        bool letter = false;
        bool digit = false;
        for (QChar c : form) {
            letter = letter || c.isLetter();
            digit = digit || c.isDigit();
        }
        if (!letter) {
            // Numbers and marks: no dictionary's business, but told apart.
            out.append(digit ? QStringLiteral("#") : QStringLiteral("."));
            continue;
        }
        QString c = m_wordClasses.classes(form);
        // A capital at the start of a sentence or after an opening mark may
        // be the sentence's, not the word's.
        const bool opening = i == 0 || !forms.at(i - 1).at(0).isLetterOrNumber();
        // Both spellings are asked for: if the capitalised one has class N and the lower-case one
        // V, the result is "N^V". The mark keeps such words apart from those with a single lookup.
        if (opening && form.at(0).isUpper()) {
            QString plain = form;
            plain[0] = plain.at(0).toLower();
            const QString more = m_wordClasses.classes(plain);
            if (!more.isEmpty())
                c += QLatin1Char('^') + more;
        }
        // Only words without an entry fall back on their ending. The "~" marks these classes as a
        // guess, and "-" means that the ending gave nothing either.
        if (c.isEmpty()) {
            const QString ending = m_wordClasses.endingClasses(form);
            c = ending.isEmpty() ? QStringLiteral("-") : QLatin1Char('~') + ending;
        }
        out.append(c);
    }
    return out;
}

// Fills out with the keys that describe word i. prev and prev2 are class indexes of the two words
// before it, or -1 before the start; "^" and "$" stand for positions outside the sentence. The
// list must match the one in train's remember, template by template, or the weights of a feature
// cannot be saved.
void WKitPosTagger::features(const QStringList& lower, const QStringList& forms, const QStringList& classes,
                             int i, int prev, int prev2, std::vector<quint64>& out) const
{
    out.clear();
    const QString& w = lower.at(i);
    const QString prevTag = prev < 0 ? QStringLiteral("^") : m_tags.at(prev);
    const QString prev2Tag = prev2 < 0 ? QStringLiteral("^") : m_tags.at(prev2);
    const QString prevWord = i > 0 ? lower.at(i - 1) : QStringLiteral("^");
    const QString prev2Word = i > 1 ? lower.at(i - 2) : QStringLiteral("^");
    const QString nextWord = i + 1 < lower.size() ? lower.at(i + 1) : QStringLiteral("$");
    out.push_back(featureKey(Bias, u""));
    out.push_back(featureKey(Form, w));
    // A word shorter than the ending gives the whole word; the template number still keeps these
    // keys apart.
    out.push_back(featureKey(Suffix1, QStringView(w).right(1)));
    out.push_back(featureKey(Suffix2, QStringView(w).right(2)));
    out.push_back(featureKey(Suffix3, QStringView(w).right(3)));
    out.push_back(featureKey(Suffix4, QStringView(w).right(4)));
    out.push_back(featureKey(Prefix2, QStringView(w).left(2)));
    out.push_back(featureKey(Shape, shapeOf(forms.at(i), i)));
    out.push_back(featureKey(PrevTag, prevTag));
    out.push_back(featureKey(PrevTags, QString(prev2Tag + QLatin1Char(' ') + prevTag)));
    out.push_back(featureKey(PrevForm, prevWord));
    out.push_back(featureKey(Prev2Form, prev2Word));
    out.push_back(featureKey(NextForm, nextWord));
    out.push_back(featureKey(NextSuffix3, QStringView(nextWord).right(3)));
    out.push_back(featureKey(NextSuffix2, QStringView(nextWord).right(2)));
    out.push_back(featureKey(Ambiguity, ambiguityClass(w)));
    out.push_back(featureKey(PrevTagForm, QString(prevTag + QLatin1Char(' ') + w)));
    if (!classes.isEmpty()) {
        out.push_back(featureKey(WordClasses, classes.at(i)));
        out.push_back(featureKey(WordClassesShape, QString(classes.at(i) + QLatin1Char(' ') + shapeOf(forms.at(i), i))));
        out.push_back(featureKey(NextWordClasses, i + 1 < classes.size() ? classes.at(i + 1) : QStringLiteral("$")));
        out.push_back(featureKey(PrevWordClasses, i > 0 ? classes.at(i - 1) : QStringLiteral("^")));
    }
}

// Adds up the weight rows of the features and returns the index of the highest class. Features
// without a row count for nothing, and a tie goes to the lower index, so with no known feature the
// answer is class 0.
int WKitPosTagger::predict(const std::vector<quint64>& feats) const
{
    const int n = int(m_tags.size());
    // A fixed array avoids an allocation per word. It holds 64 classes, the largest set load
    // accepts, and m_tags must not be longer.
    float scores[64] = {};
    for (quint64 f : feats) {
        const auto it = m_rows.find(f);
        if (it == m_rows.end())
            continue;
        const float* row = m_weights.constData() + qsizetype(it->second) * n;
        for (int t = 0; t < n; ++t)
            scores[t] += row[t];
    }
    int best = 0;
    for (int t = 1; t < n; ++t) {
        if (scores[t] > scores[best])
            best = t;
    }
    return best;
}

// Builds the model from nothing in two passes over the data: first counts for the lexicon, guesses
// and shortcuts, then the perceptron, which already uses the ambiguity classes found by the first.
// The dictionary classes are kept, so they can be loaded beforehand.
void WKitPosTagger::train(const QList<QList<Word>>& sentences, int iterations)
{
    m_tags.clear();
    m_analyses.clear();
    m_lexicon.clear();
    m_uniqueTag.clear();
    m_guesses.clear();
    m_ambiguity.clear();
    m_rows.clear();
    m_weights.clear();
    m_featureText.clear();

    // Classes, analyses and the lexicon with counts.
    QHash<QString, int> tagIndex;
    QHash<QString, int> analysisIndex;
    QHash<QString, QHash<QString, int>> formReadings;   // lower form -> "analysis\tcut\tadd" -> count
    QHash<QString, QHash<int, int>> formTags;
    QHash<QString, QHash<QString, int>> suffixReadings;  // "tag\tsuffix" -> "analysis\tcut\tadd" -> count
    for (const auto& s : sentences) {
        for (const Word& w : s) {
            // Classes are numbered in the order they are met, and these numbers serve as column
            // indexes in the weight table.
            if (!tagIndex.contains(w.upos)) {
                tagIndex.insert(w.upos, int(m_tags.size()));
                m_tags.append(w.upos);
            }
            const QString key = w.upos + QLatin1Char('\t') + w.feats;
            if (!analysisIndex.contains(key)) {
                analysisIndex.insert(key, int(m_analyses.size()));
                m_analyses.append({tagIndex.value(w.upos), w.feats});
            }
            int cut = 0;
            QString add;
            lemmaEdit(w.form, w.lemma, &cut, &add);
            // The whole reading is packed into one string so that it can be a hash key to count
            // by; parseReading takes it apart again.
            const QString reading = QString::number(analysisIndex.value(key)) + QLatin1Char('\t')
                + QString::number(cut) + QLatin1Char('\t') + add;
            const QString lower = w.form.toLower();
            formReadings[lower][reading] += 1;
            formTags[lower][tagIndex.value(w.upos)] += 1;
            // "walked" as VERB is counted under the endings "d", "ed", "ked" and "lked" of that
            // class, which lets readingFor try the longest first.
            for (int k = 1; k <= kGuessSuffix && k <= lower.size(); ++k)
                suffixReadings[w.upos + QLatin1Char('\t') + lower.right(k)][reading] += 1;
        }
    }
    auto parseReading = [](const QString& r, int count) {
        const QStringList p = r.split(QLatin1Char('\t'));
        Entry e;
        e.analysis = p.value(0).toInt();
        e.cut = p.value(1).toInt();
        e.add = p.value(2);
        e.count = count;
        return e;
    };
    for (auto it = formReadings.cbegin(); it != formReadings.cend(); ++it) {
        QList<Entry> entries;
        for (auto r = it->cbegin(); r != it->cend(); ++r)
            entries.append(parseReading(r.key(), r.value()));
        // Commonest first; equal counts in the order their analyses were
        // first met, so that the same data always gives the same model.
        std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            if (a.count != b.count)
                return a.count > b.count;
            if (a.analysis != b.analysis)
                return a.analysis < b.analysis;
            if (a.cut != b.cut)
                return a.cut < b.cut;
            return a.add < b.add;
        });
        m_lexicon.insert(it.key(), entries);
    }
    for (auto it = suffixReadings.cbegin(); it != suffixReadings.cend(); ++it) {
        QString best;
        int bestCount = 0;
        int total = 0;
        for (auto r = it->cbegin(); r != it->cend(); ++r) {
            total += r.value();
            // QHash has no fixed order, so equal counts are settled by the smaller key to get the
            // same model each time.
            if (r.value() > bestCount || (r.value() == bestCount && r.key() < best)) {
                best = r.key();
                bestCount = r.value();
            }
        }
        // An ending met once for this class is too little to guess from; readingFor goes on to a
        // shorter one.
        if (total < 2)
            continue;
        const Entry e = parseReading(best, bestCount);
        m_guesses.insert(it.key(), {e.analysis, e.cut, e.add, bestCount});
    }
    // Classes of each form seen at least twice; frequent forms that nearly
    // always have one class are tagged without the model.
    for (auto it = formTags.cbegin(); it != formTags.cend(); ++it) {
        int total = 0;
        int top = 0;
        int topTag = 0;
        QList<int> classes;
        for (auto t = it->cbegin(); t != it->cend(); ++t) {
            total += t.value();
            classes.append(t.key());
            // Equal counts go to the lower class index, again to be independent of the hash order.
            if (t.value() > top || (t.value() == top && t.key() < topTag)) {
                top = t.value();
                topTag = t.key();
            }
        }
        if (total >= 2) {
            QStringList names;
            // Sorted by index, so that forms with the same classes share one string and thus one
            // feature.
            std::sort(classes.begin(), classes.end());
            for (int c : classes)
                names.append(m_tags.at(c));
            m_ambiguity.insert(it.key(), names.join(QLatin1Char('/')));
        }
        // Up to 99 sightings must all agree, since 98 of 99 is below the limit; 99 of 100 is
        // enough.
        if (total >= 20 && double(top) / total >= 0.99)
            m_uniqueTag.insert(it.key(), topTag);
    }

    // Averaged perceptron, greedy left to right.
    const int n = int(m_tags.size());
    // totals and stamps run parallel to m_weights: the sum of a weight over the steps so far, and
    // the step up to which that sum has been brought.
    QVector<float> totals;
    QVector<int> stamps;
    int step = 0;
    QList<int> order(sentences.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    std::vector<quint64> feats;
    // Rows are made only when an update needs them, so features that never took part in a mistake
    // cost no memory. The new row's index is the count before the insert, and resize fills its n
    // cells with zero.
    auto rowOf = [&](quint64 key) {
        auto it = m_rows.find(key);
        if (it != m_rows.end())
            return it->second;
        const int row = int(m_rows.size());
        m_rows.emplace(key, row);
        m_weights.resize(m_weights.size() + n);
        totals.resize(totals.size() + n);
        stamps.resize(stamps.size() + n);
        return row;
    };
    // Adds the old weight for the steps it was in force before changing it, which spares a pass
    // over all weights at every step. A weight set to 1 at step 3 and to 2 at step 10 has a total
    // of 7 after the second update.
    auto update = [&](quint64 key, int t, float v) {
        const int row = rowOf(key);
        const qsizetype i = qsizetype(row) * n + t;
        totals[i] += float(step - stamps[i]) * m_weights[i];
        stamps[i] = step;
        m_weights[i] += v;
    };
    // Texts of the features, for saving the model.
    auto remember = [&](const QStringList& lower, const QStringList& forms, const QStringList& classes, int i,
                        int prev, int prev2) {
        const QString& w = lower.at(i);
        const QString prevTag = prev < 0 ? QStringLiteral("^") : m_tags.at(prev);
        const QString prev2Tag = prev2 < 0 ? QStringLiteral("^") : m_tags.at(prev2);
        const QString prevWord = i > 0 ? lower.at(i - 1) : QStringLiteral("^");
        const QString prev2Word = i > 1 ? lower.at(i - 2) : QStringLiteral("^");
        const QString nextWord = i + 1 < lower.size() ? lower.at(i + 1) : QStringLiteral("$");
        const QList<QPair<quint64, QString>> texts{
            {Bias, QString()}, {Form, w}, {Suffix1, w.right(1)}, {Suffix2, w.right(2)},
            {Suffix3, w.right(3)}, {Suffix4, w.right(4)}, {Prefix2, w.left(2)},
            {Shape, shapeOf(forms.at(i), i)}, {PrevTag, prevTag},
            {PrevTags, prev2Tag + QLatin1Char(' ') + prevTag}, {PrevForm, prevWord},
            {Prev2Form, prev2Word}, {NextForm, nextWord}, {NextSuffix3, nextWord.right(3)},
            {NextSuffix2, nextWord.right(2)}, {Ambiguity, ambiguityClass(w)},
            {PrevTagForm, prevTag + QLatin1Char(' ') + w}};
        QList<QPair<quint64, QString>> more;
        if (!classes.isEmpty()) {
            more = {{WordClasses, classes.at(i)},
                    {WordClassesShape, classes.at(i) + QLatin1Char(' ') + shapeOf(forms.at(i), i)},
                    {NextWordClasses, i + 1 < classes.size() ? classes.at(i + 1) : QStringLiteral("$")},
                    {PrevWordClasses, i > 0 ? classes.at(i - 1) : QStringLiteral("^")}};
        }
        // The key must come out the same as in features, because save finds the text of a weight
        // row by it.
        for (const auto& t : texts + more) {
            const quint64 key = featureKey(t.first, t.second);
            if (!m_featureText.contains(key))
                m_featureText.insert(key, QString::number(t.first) + QLatin1Char('\t') + t.second);
        }
    };
    quint32 seed = 12345;
    for (int it = 0; it < iterations; ++it) {
        // The same shuffled orders every run, so that a model is reproducible.
        for (int i = int(order.size()) - 1; i > 0; --i) {
            // The multiplication wraps at 32 bits by design. The low bits of such a generator
            // repeat quickly, so they are shifted out before the remainder is taken.
            seed = seed * 1103515245u + 12345u;
            std::swap(order[i], order[int((seed >> 8) % quint32(i + 1))]);
        }
        for (int si : std::as_const(order)) {
            const QList<Word>& s = sentences.at(si);
            QStringList forms, lower;
            for (const Word& w : s) {
                forms.append(w.form);
                lower.append(w.form.toLower());
            }
            const QStringList classes = wordClassesOf(forms);
            int prev = -1, prev2 = -1;
            for (int i = 0; i < s.size(); ++i) {
                features(lower, forms, classes, i, prev, prev2, feats);
                // One pass is enough: the features depend on the words and the treebank's classes,
                // not on the weights, so later passes meet the same ones.
                if (it == 0)
                    remember(lower, forms, classes, i, prev, prev2);
                const int gold = tagIndex.value(s.at(i).upos);
                // Until the first mistake there are no rows, and the guess is class 0.
                int guess = m_rows.empty() ? 0 : predict(feats);
                ++step;
                // Weights change only on a mistake: the right class gains and the guessed one
                // loses on each feature of the word.
                if (guess != gold) {
                    for (quint64 f : feats) {
                        update(f, gold, 1.0f);
                        update(f, guess, -1.0f);
                    }
                }
                prev2 = prev;
                // Training goes on with the treebank's class, whereas tag can only go on with its
                // own choice.
                prev = gold;
            }
        }
    }
    // Brings each sum up to the last step and divides. The weight from the example above, still 2
    // at step 20, has a total of 7 + 20 = 27 and an average of 1.35. Averages are steadier than
    // the last values, which lean towards the sentences seen last.
    for (qsizetype i = 0; i < m_weights.size(); ++i) {
        totals[i] += float(step - stamps[i]) * m_weights[i];
        m_weights[i] = totals[i] / float(std::max(step, 1));
    }
}

bool WKitPosTagger::isNamesAdjective(const QString& form) const
{
    // German adjectives made from place names ("Aachener", "Dubliner") keep
    // their capital and take no endings; an ending guessed from other
    // adjectives would make the place ("aachen") their lemma. An adjective
    // in its lower-case spelling ("Große" opening a sentence) is not one.
    if (m_wordClasses.isEmpty() || form.size() < 4 || !form.at(0).isUpper()
        || !form.endsWith(QLatin1String("er")))
        return false;
    QString plain = form;
    plain[0] = plain.at(0).toLower();
    const QStringList classes = m_wordClasses.classes(plain).split(QLatin1Char('/'));
    // A lower-case spelling with neither class passes the test, and so does one for which no
    // classes come back.
    return !classes.contains(QLatin1String("A")) && !classes.contains(QLatin1String("fA"));
}

// Finds features and lemma for a form whose class is already chosen. The lexicon is asked first,
// then the endings, and the word itself is the last resort for the lemma.
WKitPosTagger::Reading WKitPosTagger::readingFor(const QString& form, int tag) const
{
    Reading r;
    r.upos = m_tags.value(tag);
    const QString lower = form.toLower();
    const bool proper = r.upos == QLatin1String("PROPN");
    const auto it = m_lexicon.constFind(lower);
    if (it != m_lexicon.constEnd()) {
        // Entries are sorted by count, so the first one of this class is its commonest reading.
        for (const Entry& e : *it) {
            if (m_analyses.at(e.analysis).tag == tag) {
                r.feats = m_analyses.at(e.analysis).feats;
                r.lemma = lemmaOf(form, e.cut, e.add, proper);
                return r;
            }
        }
    }
    // Marks forms the lexicon lacks. A known form that never had this class in training also goes
    // on to the endings, but is not marked.
    r.guessed = it == m_lexicon.constEnd();
    if (r.guessed && r.upos == QLatin1String("ADJ") && isNamesAdjective(form)) {
        r.lemma = form;
        r.feats = QStringLiteral("Degree=Pos");
        return r;
    }
    // Longest ending first, as it says most about the word; the search stops at the first one
    // found.
    for (int k = std::min<int>(kGuessSuffix, int(lower.size())); k >= 1; --k) {
        const auto g = m_guesses.constFind(r.upos + QLatin1Char('\t') + lower.right(k));
        if (g != m_guesses.constEnd()) {
            r.feats = m_analyses.at(g->analysis).feats;
            // The edit may only remove letters that were matched. With the ending "ed" a cut of 2
            // is used, but a cut of 3 would take a letter the guess knows nothing of, so only the
            // features are kept.
            if (g->cut <= k)
                r.lemma = lemmaOf(form, g->cut, g->add, proper);
            break;
        }
    }
    if (r.lemma.isEmpty())
        r.lemma = proper ? form : lower;
    return r;
}

// All readings the lexicon has for a form, commonest first and whatever the context. Nothing is
// guessed: an unknown form gives an empty list.
QList<WKitPosTagger::Reading> WKitPosTagger::readings(const QString& form) const
{
    QList<Reading> out;
    const auto it = m_lexicon.constFind(form.toLower());
    if (it == m_lexicon.constEnd())
        return out;
    for (const Entry& e : *it) {
        Reading r;
        r.upos = m_tags.at(m_analyses.at(e.analysis).tag);
        r.feats = m_analyses.at(e.analysis).feats;
        r.lemma = lemmaOf(form, e.cut, e.add, r.upos == QLatin1String("PROPN"));
        out.append(r);
    }
    return out;
}

// Takes the words of one sentence and returns one reading for each, in order. Without a model the
// list is empty, which callers must allow for before indexing it.
QList<WKitPosTagger::Reading> WKitPosTagger::tag(const QStringList& forms) const
{
    QList<Reading> out;
    if (m_tags.isEmpty())
        return out;
    QStringList lower;
    lower.reserve(forms.size());
    for (const QString& f : forms)
        lower.append(f.toLower());
    std::vector<quint64> feats;
    const QStringList classes = wordClassesOf(forms);
    int prev = -1, prev2 = -1;
    for (int i = 0; i < forms.size(); ++i) {
        int t;
        // These words skip the weights, yet their class is still passed on below as context for
        // the words after them.
        const auto u = m_uniqueTag.constFind(lower.at(i));
        if (u != m_uniqueTag.constEnd()) {
            t = *u;
        } else {
            features(lower, forms, classes, i, prev, prev2, feats);
            t = predict(feats);
        }
        out.append(readingFor(forms.at(i), t));
        prev2 = prev;
        prev = t;
    }
    return out;
}

// Writes one record per line, its kind in the first column. The order matters, since load checks
// indexes as it reads: classes come before analyses and weights, analyses before the lexicon and
// guesses. Call it on the tagger that was trained, because the feature texts needed for the weight
// lines are gathered by train and not by load.
bool WKitPosTagger::save(const QString& file, QString* error) const
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate)) {
        *error = QStringLiteral("Cannot write the tagger model \"%1\".").arg(file);
        return false;
    }
    QTextStream out(&f);
    out.setEncoding(QStringConverter::Utf8);
    out << "parlance-tagger\t1\n";
    out << "T\t" << m_tags.join(QLatin1Char('\t')) << '\n';
    if (!m_wordClassFile.isEmpty())
        out << "E\t" << m_wordClassFile << '\n';
    for (const Analysis& a : m_analyses)
        out << "A\t" << a.tag << '\t' << a.feats << '\n';
    // Sorted, so that the same training data gives the same file.
    QStringList forms = m_lexicon.keys();
    std::sort(forms.begin(), forms.end());
    for (const QString& form : std::as_const(forms)) {
        out << "L\t" << form;
        for (const Entry& e : m_lexicon.value(form))
            out << '\t' << e.analysis << ' ' << e.cut << ' ' << e.count << ' ' << e.add;
        out << '\n';
    }
    QStringList keys = m_guesses.keys();
    std::sort(keys.begin(), keys.end());
    for (const QString& k : std::as_const(keys)) {
        const Guess& g = m_guesses.value(k);
        // The key holds a tab between class and ending, so this line has seven columns and not
        // six.
        out << "G\t" << k << '\t' << g.analysis << '\t' << g.cut << '\t' << g.count << '\t' << g.add << '\n';
    }
    keys = m_ambiguity.keys();
    std::sort(keys.begin(), keys.end());
    for (const QString& k : std::as_const(keys))
        out << "C\t" << k << '\t' << m_ambiguity.value(k) << '\n';
    keys = m_uniqueTag.keys();
    std::sort(keys.begin(), keys.end());
    for (const QString& k : std::as_const(keys))
        out << "U\t" << k << '\t' << m_uniqueTag.value(k) << '\n';
    // Weights in hundredths; small ones change hardly a decision and are left out.
    const int n = int(m_tags.size());
    QStringList lines;
    for (const auto& [key, row] : m_rows) {
        QString weights;
        for (int t = 0; t < n; ++t) {
            // An average of 1.35 for class 3 is written as "3:135". A weight of 0.04 becomes 4 and
            // is dropped, one of 0.05 becomes 5 and stays.
            const int w = int(std::lround(m_weights.at(qsizetype(row) * n + t) * 100.0f));
            if (std::abs(w) >= 5)
                weights += QLatin1Char('\t') + QString::number(t) + QLatin1Char(':') + QString::number(w);
        }
        // A row whose weights were all dropped gets no line.
        if (!weights.isEmpty() && m_featureText.contains(key))
            lines.append(QStringLiteral("W\t") + m_featureText.value(key) + weights);
    }
    std::sort(lines.begin(), lines.end());
    for (const QString& l : std::as_const(lines))
        out << l << '\n';
    // Pushes the buffered text out first, so that the error check also covers the last writes.
    out.flush();
    if (f.error() != QFileDevice::NoError) {
        *error = QStringLiteral("Cannot write the tagger model \"%1\".").arg(file);
        return false;
    }
    return true;
}

// Reads a file written by save. Records are added to what the object holds, and the indexes in the
// file count from zero, so it expects a newly made tagger.
bool WKitPosTagger::load(const QString& file, QString* error)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("Cannot read the tagger model \"%1\".").arg(file);
        return false;
    }
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    if (!in.readLine().startsWith(QLatin1String("parlance-tagger\t1"))) {
        *error = QStringLiteral("\"%1\" is not a tagger model.").arg(file);
        return false;
    }
    int lineNo = 1;
    auto bad = [&]() {
        *error = QStringLiteral("Line %1 of the tagger model \"%2\" is not understood.").arg(lineNo).arg(file);
        // tag returns nothing while there are no classes, so a half-read model is never used for
        // tagging.
        m_tags.clear();
        return false;
    };
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++lineNo;
        if (line.isEmpty())
            continue;
        const QStringList c = line.split(QLatin1Char('\t'));
        const QString& kind = c.at(0);
        if (kind == QLatin1String("T")) {
            m_tags = c.mid(1);
            // predict has room for 64 scores and does not check again.
            if (m_tags.isEmpty() || m_tags.size() > 64)
                return bad();
        } else if (kind == QLatin1String("E") && c.size() == 2) {
            // The dictionary's word classes the model was trained with, beside it.
            if (c.at(1).contains(QLatin1Char('/')) || !loadWordClasses(QFileInfo(file).dir().filePath(c.at(1)), error)) {
                // Only a rejected name needs the message from bad; otherwise the error from
                // loading the classes is kept.
                if (c.at(1).contains(QLatin1Char('/')))
                    bad();
                m_tags.clear();
                return false;
            }
        } else if (kind == QLatin1String("A") && c.size() == 3) {
            bool ok = false;
            const int t = c.at(1).toInt(&ok);
            // Later code uses this index on m_tags without a check, so it is tested here; the
            // other records treat their indexes likewise.
            if (!ok || t < 0 || t >= m_tags.size())
                return bad();
            m_analyses.append({t, c.at(2)});
        } else if (kind == QLatin1String("L") && c.size() >= 3) {
            QList<Entry> entries;
            for (int i = 2; i < c.size(); ++i) {
                const QStringList p = c.at(i).split(QLatin1Char(' '));
                // An empty addition still counts as the fourth part, since the split keeps empty
                // pieces: "3 0 12 " is analysis 3, cut 0, count 12 and nothing to add.
                if (p.size() != 4)
                    return bad();
                Entry e;
                e.analysis = p.at(0).toInt();
                e.cut = p.at(1).toInt();
                e.count = p.at(2).toInt();
                e.add = p.at(3);
                if (e.analysis < 0 || e.analysis >= m_analyses.size())
                    return bad();
                entries.append(e);
            }
            m_lexicon.insert(c.at(1), entries);
        } else if (kind == QLatin1String("G") && c.size() == 7) {
            // The file has the count before the added letters, the struct after them, hence the
            // crossed columns 6 and 5.
            Guess g{c.at(3).toInt(), c.at(4).toInt(), c.at(6), c.at(5).toInt()};
            if (g.analysis < 0 || g.analysis >= m_analyses.size())
                return bad();
            m_guesses.insert(c.at(1) + QLatin1Char('\t') + c.at(2), g);
        } else if (kind == QLatin1String("C") && c.size() == 3) {
            m_ambiguity.insert(c.at(1), c.at(2));
        } else if (kind == QLatin1String("U") && c.size() == 3) {
            const int t = c.at(2).toInt();
            if (t < 0 || t >= m_tags.size())
                return bad();
            m_uniqueTag.insert(c.at(1), t);
        } else if (kind == QLatin1String("W") && c.size() >= 4) {
            const int n = int(m_tags.size());
            if (n == 0)
                return bad();
            // Columns 1 and 2 are the template number and the text. The text may be empty, as for
            // Bias, and its column is still there.
            const quint64 key = featureKey(c.at(1).toULongLong(), c.at(2));
            int row;
            const auto it = m_rows.find(key);
            if (it == m_rows.end()) {
                row = int(m_rows.size());
                m_rows.emplace(key, row);
                // New cells are zero, which is the value of the classes the line leaves out.
                m_weights.resize(m_weights.size() + n);
            } else {
                row = it->second;
            }
            for (int i = 3; i < c.size(); ++i) {
                const qsizetype colon = c.at(i).indexOf(QLatin1Char(':'));
                const int t = c.at(i).left(colon).toInt();
                if (colon < 0 || t < 0 || t >= n)
                    return bad();
                // Undoes the scaling done by save: 135 becomes 1.35 again.
                m_weights[qsizetype(row) * n + t] = c.at(i).mid(colon + 1).toFloat() / 100.0f;
            }
        } else {
            return bad();
        }
    }
    // A file with the right first line but no class record gets through the loop and is caught
    // here.
    if (m_tags.isEmpty()) {
        *error = QStringLiteral("The tagger model \"%1\" names no word classes.").arg(file);
        return false;
    }
    return true;
}
