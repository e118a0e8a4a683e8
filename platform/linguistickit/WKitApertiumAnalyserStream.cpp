// The analyser's stream read into units: the escapes, format blocks and
// readings of "^surface/reading/...$", with the units of a text read once
// and kept for the next request that holds them.
#include "WKitApertiumAnalyser.h"

#include "WShardedCache.h"

#include <QString>
#include <QStringList>

namespace {

// A unit of the analyser's stream as it was read.
struct ReadUnit
{
    QString surface;
    QStringList readings;
};

// The units read so far, by their text "^surface/reading/...$": a text
// repeats its words. Bounded (a full shard is emptied), shared by every
// thread.
WShardedCache<ReadUnit>& readUnits()
{
    static WShardedCache<ReadUnit> cache(100000 / 16);
    return cache;
}

} // namespace

QList<WKitApertiumAnalyser::Unit> WKitApertiumAnalyser::parseStream(const QString& stream)
{
    // Runs of ordinary characters are copied whole: the stream is read once
    // for every request, and character-by-character appends were a good
    // part of the kit's own cost.
    QList<Unit> units;
    units.reserve(stream.count(QLatin1Char('^')) + 1);
    QString blank;
    const QChar* s = stream.constData();
    const qsizetype n = stream.size();
    auto plain = [](QChar c) {
        return c != QLatin1Char('\\') && c != QLatin1Char('[') && c != QLatin1Char('^') && c != QChar(0);
    };
    auto inField = [](QChar c) { return c != QLatin1Char('\\') && c != QLatin1Char('/') && c != QLatin1Char('$'); };
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        if (plain(c)) {
            qsizetype j = i + 1;
            while (j < n && plain(s[j]))
                ++j;
            blank.append(s + i, j - i);
            i = j;
        } else if (c == QLatin1Char('\\')) {
            if (i + 1 < n) {
                blank += s[i + 1];
                i += 2;
            } else {
                blank += c;
                ++i;
            }
        } else if (c == QLatin1Char('[')) {
            // A format block: kept as blank text without its brackets.
            ++i;
            while (i < n && s[i] != QLatin1Char(']')) {
                if (s[i] == QLatin1Char('\\') && i + 1 < n)
                    ++i;
                blank += s[i];
                ++i;
            }
            ++i;
        } else if (c == QLatin1Char('^')) {
            // A unit without escapes reads the same wherever it stands: it
            // is read once and kept, its strings shared.
            qsizetype end = i + 1;
            while (end < n && s[end] != QLatin1Char('$') && s[end] != QLatin1Char('\\'))
                ++end;
            const bool keepable = end < n && s[end] == QLatin1Char('$');
            if (keepable) {
                Unit u;
                const bool known = readUnits().visit(QString::fromRawData(s + i, end + 1 - i), [&u](const ReadUnit& r) {
                    u.surface = r.surface;
                    u.readings = r.readings;
                });
                if (known) {
                    u.blankBefore.swap(blank);
                    units.append(std::move(u));
                    i = end + 1;
                    continue;
                }
            }
            const qsizetype start = i;
            Unit u;
            u.blankBefore.swap(blank);  // blank is left empty
            QString field;
            bool first = true;
            ++i;
            while (i < n) {
                const QChar d = s[i];
                if (inField(d)) {
                    qsizetype j = i + 1;
                    while (j < n && inField(s[j]))
                        ++j;
                    field.append(s + i, j - i);
                    i = j;
                    continue;
                }
                if (d == QLatin1Char('\\')) {
                    // Keep escapes inside readings out of the way of the
                    // separators; the lemma is unescaped below.
                    if (i + 1 < n) {
                        field += s[i + 1];
                        i += 2;
                    } else {
                        field += d;
                        ++i;
                    }
                    continue;
                }
                // '/' or '$'
                if (first)
                    u.surface.swap(field);
                else
                    u.readings.append(std::move(field));
                first = false;
                field.clear();
                ++i;
                if (d == QLatin1Char('$'))
                    break;
            }
            if (first)
                u.surface.swap(field);
            if (keepable)
                readUnits().insert(QString(s + start, end + 1 - start), ReadUnit{u.surface, u.readings});
            units.append(std::move(u));
        } else {
            ++i;  // the null character
        }
    }
    if (!blank.isEmpty()) {
        Unit tail;
        tail.blankBefore = blank;
        units.append(std::move(tail));  // surface empty: trailing blank only
    }
    return units;
}
