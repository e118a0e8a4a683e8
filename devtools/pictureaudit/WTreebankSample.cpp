/*
 * Reads a CoNLL-U treebank into sentences whose words point to surface tokens, and those tokens to
 * character spans in the text, then draws the content words in a seeded order. read() fills
 * m_sentences, closing a sentence at each blank line. shuffledContentWords() returns index pairs
 * into that list, so picks go stale once read() runs again.
 */
#include "WTreebankSample.h"

#include <QFile>
#include <QTextStream>

namespace {

// splitmix64: small, fast and the same everywhere.
quint64 nextRandom(quint64& state)
{
    quint64 z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

void locateSurfaces(WTreebankSample::Sentence& s)
{
    // The search resumes after the last match, so repeated tokens get successive places: "the cat
    // the" gives [0, 3), [4, 7) and [8, 11).
    int from = 0;
    for (const QString& token : std::as_const(s.surfaces)) {
        const int at = int(s.text.indexOf(token, from));
        if (at < 0) {
            // A token not found still takes an entry, because Word::surface indexes both lists;
            // the search position stays put.
            s.surfaceSpans.append({-1, -1});
            continue;
        }
        s.surfaceSpans.append({at, at + int(token.size())});
        from = at + int(token.size());
    }
}

} // namespace

bool WTreebankSample::isContentClass(const QString& upos)
{
    return upos == QLatin1String("NOUN") || upos == QLatin1String("VERB") || upos == QLatin1String("ADJ")
        || upos == QLatin1String("ADV");
}

bool WTreebankSample::read(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    m_sentences.clear();
    Sentence current;
    int rangeFirst = -1, rangeLast = -1;
    const auto finish = [&] {
        if (!current.words.isEmpty() && !current.text.isEmpty()) {
            locateSurfaces(current);
            m_sentences.append(current);
        }
        current = Sentence();
        rangeFirst = rangeLast = -1;
    };
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(QLatin1String("# text = "))) {
            current.text = line.mid(9);
            continue;
        }
        if (line.startsWith(QLatin1String("# sent_id = "))) {
            current.id = line.mid(12);
            continue;
        }
        if (line.trimmed().isEmpty()) {
            finish();
            continue;
        }
        if (line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList f = line.split(QLatin1Char('\t'));
        // Ids with a dot, such as 8.1, are empty nodes with no token in the text.
        if (f.size() < 4 || f.at(0).contains(QLatin1Char('.')))
            continue;
        // A line "3-4 du" adds one surface; words 3 and 4 that follow both point to it and add
        // none.
        if (f.at(0).contains(QLatin1Char('-'))) {
            const QStringList range = f.at(0).split(QLatin1Char('-'));
            rangeFirst = range.value(0).toInt();
            rangeLast = range.value(1).toInt();
            current.surfaces.append(f.at(1));
            continue;
        }
        const int id = f.at(0).toInt();
        Word w;
        w.form = f.at(1);
        w.lemma = f.at(2);
        w.upos = f.at(3);
        if (rangeFirst <= id && id <= rangeLast) {
            w.surface = int(current.surfaces.size()) - 1;
        } else {
            current.surfaces.append(f.at(1));
            w.surface = int(current.surfaces.size()) - 1;
        }
        current.words.append(w);
    }
    // The last sentence may end without a blank line.
    finish();
    if (m_sentences.isEmpty()) {
        *error = QStringLiteral("%1 holds no sentence with its text").arg(path);
        return false;
    }
    return true;
}

QList<WTreebankSample::Pick> WTreebankSample::shuffledContentWords(quint64 seed) const
{
    QList<Pick> picks;
    for (int s = 0; s < m_sentences.size(); ++s)
        for (int w = 0; w < m_sentences.at(s).words.size(); ++w)
            if (isContentClass(m_sentences.at(s).words.at(w).upos))
                picks.append({s, w});
    quint64 state = seed;
    // Fisher-Yates from the end: j falls in 0..i, so an element may stay in place. The signed
    // index starts at -1 for an empty list, which skips the loop.
    for (qsizetype i = picks.size() - 1; i > 0; --i) {
        const qsizetype j = qsizetype(nextRandom(state) % quint64(i + 1));
        std::swap(picks[i], picks[j]);
    }
    return picks;
}
