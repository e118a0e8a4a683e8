/*
 * Builds wordlist entries from plain string lists, takes them apart again for comparison, and
 * reads and writes raw file bytes. A symbol travels as nine strings in a fixed order, main first
 * and extra last; entry() and partsOf() must keep the same order, or a round trip would mix up the
 * parts.
 */
#include "WLegacyFixture.h"

#include <QFile>

namespace WLegacyFixture {

QStringList mainOnly(const QString& main)
{
    QStringList parts(9);
    parts[0] = main;
    return parts;
}

WWordlistEntry entry(const QString& word, const QString& conceptCode, int priority, const QList<QStringList>& symbols,
                     const QUuid& id)
{
    WCmlChildObjectList<WCmlSymbol> list;
    // value() gives an empty string past the end, so a list may hold fewer than nine parts.
    for (const QStringList& p : symbols) {
        WCmlSymbol s;
        s.setMain(p.value(0));
        s.setFullleft(p.value(1));
        s.setTopleft(p.value(2));
        s.setBottomleft(p.value(3));
        s.setFullright(p.value(4));
        s.setTopright(p.value(5));
        s.setBottomright(p.value(6));
        s.setTop(p.value(7));
        s.setExtra(p.value(8));
        list.append(s);
    }
    WWordlistEntry e(word, conceptCode, list, priority, id);
    e.setWord(word);
    return e;
}

void fill(WResourceData& data, const QList<WWordlistEntry>& entries)
{
    for (const WWordlistEntry& e : entries) {
        // Priority 0 uses the bare word; "Cat" with priority 2 becomes "Cat [2]", stored under
        // "cat [2]" with the original case kept beside it.
        const QString key = e.priority() == 0 ? e.word() : e.word() + QStringLiteral(" [%1]").arg(e.priority());
        data.insertEntry(key.toLower(), qMakePair(key, e));
    }
}

QByteArray utf16(const QString& text, bool mark)
{
    QByteArray bytes;
    if (mark)
        bytes.append("\xFF\xFE", 2);
    // Low byte first: U+20AC becomes AC 20.
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened looks the same as an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QStringList partsOf(const WWordlistEntry& e)
{
    // The entry hands out a copy of its symbols: keep it while reading.
    const WCmlChildObjectList<WCmlSymbol> symbols = e.symbols();
    // Without symbols the result still has nine parts, all empty; otherwise only the first symbol
    // is read.
    if (symbols.isEmpty())
        return QStringList(9);
    const WCmlSymbol& s = symbols.at(0);
    return {s.main(), s.fullleft(), s.topleft(), s.bottomleft(), s.fullright(), s.topright(), s.bottomright(), s.top(),
            s.extra()};
}

} // namespace WLegacyFixture
