#include "WMoxResourceReader.h"

#include "WTykStore.h"

#include <QFile>

namespace {

quint16 moxRead16(const QByteArray& bytes, qsizetype& at, bool& ok)
{
    if (at + 2 > bytes.size()) {
        ok = false;
        return 0;
    }
    const quint16 v = quint16(uchar(bytes.at(at)) | (uchar(bytes.at(at + 1)) << 8));
    at += 2;
    return v;
}

// Sub-field text up to its last "*2" (the whole text when it holds none).
QString moxBeforeLastMark(const QString& text)
{
    const int mark = int(text.lastIndexOf(QLatin1String("*2")));
    return mark >= 0 ? text.left(mark) : text;
}

// The next "|"-separated sub-field of the qualifier text.
QString moxTakeSubfield(QString& rest)
{
    const int bar = int(rest.indexOf(QLatin1Char('|')));
    if (bar < 0) {
        const QString all = rest;
        rest.clear();
        return all;
    }
    const QString sub = rest.left(bar);
    rest = rest.mid(bar + 1);
    return sub;
}

// A sub-field of three marks: the first picture before its first "*2", the
// second after its second "?".
void moxSplitTriple(const QString& sub, WTykStore& store, int first, int second)
{
    if (!sub.startsWith(QLatin1Char('?'))) {
        const int mark = int(sub.indexOf(QLatin1String("*2")));
        store.setField(first, mark >= 0 ? sub.left(mark) : sub);
    }
    const int q1 = int(sub.indexOf(QLatin1Char('?')));
    const int q2 = q1 >= 0 ? int(sub.indexOf(QLatin1Char('?'), q1 + 1)) : -1;
    const QString left = q2 >= 0 ? sub.mid(q2 + 1) : QString();
    if (!left.isEmpty() && !left.endsWith(QLatin1Char('?')))
        store.setField(second, moxBeforeLastMark(left));
}

} // namespace

void WMoxResourceReader::splitRecord(const QString& s, WTykStore& store)
{
    // The word ends at the third "/" from the end: the line closes with the
    // concept code, "//" and the main picture, whose paths use "\", so a word
    // that holds a "/" comes back whole. A line with fewer slashes is damaged;
    // its word is the text before its first "/".
    const QChar slash(QLatin1Char('/'));
    const int s1 = int(s.lastIndexOf(slash));
    const int s2 = s1 > 0 ? int(s.lastIndexOf(slash, s1 - 1)) : -1;
    const int s3 = s2 > 0 ? int(s.lastIndexOf(slash, s2 - 1)) : -1;
    if (s3 >= 0)
        store.setField(0, s.left(s3));
    else
        store.setField(0, s.indexOf(slash) >= 0 ? s.left(s.indexOf(slash)) : s);

    QList<int> cr;
    for (int i = 0; i < s.size() && cr.size() < 6; ++i)
        if (s.at(i) == QLatin1Char('\r'))
            cr.append(i);
    const auto between = [&s](int from, int to) { return s.mid(from + 1, to - from - 1); };
    if (cr.size() >= 2)
        store.setField(2, between(cr.at(0), cr.at(1)));
    if (cr.size() >= 3)
        store.setField(12, between(cr.at(1), cr.at(2)));
    if (cr.size() < 6)
        return;
    const int pair = int(s.indexOf(QLatin1String("//"), cr.at(5)));
    if (pair >= 0) {
        store.setField(1, between(cr.at(5), pair));
        const int end = int(s.indexOf(QLatin1String("*2"), pair + 1));
        store.setField(3, end >= pair + 2 ? s.mid(pair + 2, end - pair - 2) : s.mid(pair + 2));
    }
    QString rest = between(cr.at(4), cr.at(5));
    const QString sub1 = moxTakeSubfield(rest);
    if (sub1 != QLatin1String("?"))
        store.setField(4, moxBeforeLastMark(sub1));
    const QString sub2 = moxTakeSubfield(rest);
    if (sub2 != QLatin1String("?"))
        store.setField(5, moxBeforeLastMark(sub2));
    moxSplitTriple(moxTakeSubfield(rest), store, 6, 7);
    const QString sub4 = moxTakeSubfield(rest);
    if (sub4 != QLatin1String("?"))
        store.setField(8, moxBeforeLastMark(sub4));
    moxSplitTriple(moxTakeSubfield(rest), store, 9, 10);
    if (!rest.isEmpty() && rest != QLatin1String("?"))
        store.setField(11, moxBeforeLastMark(rest));
}

bool WMoxResourceReader::read(const QString& fileName, QList<WWordlistEntry>& entries)
{
    m_lastError.clear();
    m_emptyWordlist = false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        m_lastError = tr("The file cannot be opened: %1").arg(file.errorString());
        return false;
    }
    // The format's largest file: 65535 records of at most 65535 bytes each.
    if (file.size() > qint64(4) + qint64(0xFFFF) * (2 + 0xFFFF) + 2 + 0xFFFF) {
        m_lastError = tr("The file is larger than any MOX wordlist can be.");
        return false;
    }
    return readBytes(file.readAll(), entries);
}

bool WMoxResourceReader::readBytes(const QByteArray& bytes, QList<WWordlistEntry>& entries)
{
    m_lastError.clear();
    m_emptyWordlist = false;
    bool ok = true;
    qsizetype at = 0;
    if (moxRead16(bytes, at, ok) != 0xFFFF || !ok) {
        m_lastError = tr("The file does not begin as a MOX wordlist does.");
        return false;
    }
    const int count = moxRead16(bytes, at, ok);
    QList<WWordlistEntry> read;
    read.reserve(ok ? count : 0);
    for (int i = 0; ok && i < count; ++i) {
        const int length = moxRead16(bytes, at, ok);
        if (!ok || at + length > bytes.size()) {
            ok = false;
            break;
        }
        const QString line = QString::fromLatin1(bytes.constData() + at, length);
        at += length;
        WTykStore store;
        splitRecord(line, store);
        QString joined;
        // A "|" inside a damaged record's field would move the fields after
        // it.
        for (int f = 0; f < store.fieldCount(); ++f)
            joined += QString(store.field(f)).remove(QLatin1Char('|')) + QLatin1Char('|');
        read.append(WWordlistEntry::fromTykString(joined, false));
    }
    if (!ok) {
        m_lastError = tr("The file ends before its %1 entries.").arg(count);
        return false;
    }
    // The trailing text (the locale) is read but not used; a file cut
    // within it has all its entries and is taken.
    const int trailing = moxRead16(bytes, at, ok);
    Q_UNUSED(trailing);
    m_emptyWordlist = count == 0;
    entries.append(read);
    return true;
}

#include "moc_WMoxResourceReader.cpp"
