/*
 * Builds a whole wordlist file in memory and writes it in one go, so a refusal for size leaves the
 * disk untouched. exportResource() merges the source into a copy of its own, fills a set of fields
 * for each entry and lets formRecord() join them into text. moxBytes() turns that text into bytes,
 * and moxPut16() writes the length in front of it.
 */
#include "WMoxResourceWriter.h"

#include "WResourceData.h"
#include "WTykStore.h"

#include <QSaveFile>

namespace {

const int moxPalette[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xB8B8B8,
                            0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

// Low byte first, whatever the machine's own order: 0x1234 is written as 34 12.
void moxPut16(QByteArray& out, quint16 v)
{
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
}

QByteArray moxBytes(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text)
        bytes.append(c.unicode() <= 0xFF ? char(c.unicode()) : '?');
    return bytes;
}

// The position of the n-th (1-based) occurrence of c in text, or -1.
int moxNth(const QString& text, QChar c, int n)
{
    int at = -1;
    for (int seen = 0; seen < n; ++seen) {
        at = int(text.indexOf(c, at + 1));
        if (at < 0)
            return -1;
    }
    return at;
}

} // namespace

QString WMoxResourceWriter::formRecord(const WTykStore& line)
{
    const QChar bar(QLatin1Char('|'));
    const QChar mark(QLatin1Char('?'));
    QString q = QStringLiteral("?|?|???|?|???|?");
    // Each picture takes the place of one "?" of the template and brings one
    // "?" of its own, so the counts below hold whatever was filled before.
    const auto fill = [&](const QString& p, int cutAt, QChar code, int resumeAt) {
        // cutAt is the last character kept before the picture, -1 for none; resumeAt is the first
        // one kept after it.
        const QString head = q.left(cutAt + 1);
        const QString tail = resumeAt >= 0 ? q.mid(resumeAt) : QString();
        q = head + p + QStringLiteral("*2?") + code + tail;
    };
    if (!line.field(4).isEmpty())
        fill(line.field(4), -1, QChar(1), moxNth(q, bar, 1));
    if (!line.field(5).isEmpty())
        fill(line.field(5), moxNth(q, bar, 1), QChar(2), moxNth(q, bar, 2));
    // Fields 6 and 7 share the third part: they replace its first and last "?", the third and
    // fifth of the text, and the middle one stays between them. Fields 9 and 10 do the same in the
    // fifth part.
    if (!line.field(6).isEmpty())
        fill(line.field(6), moxNth(q, bar, 2), QChar(3), moxNth(q, mark, 4));
    if (!line.field(7).isEmpty())
        fill(line.field(7), moxNth(q, mark, 4), QChar(1), moxNth(q, bar, 3));
    if (!line.field(8).isEmpty())
        fill(line.field(8), moxNth(q, bar, 3), QChar(2), moxNth(q, bar, 4));
    if (!line.field(9).isEmpty())
        fill(line.field(9), moxNth(q, bar, 4), QChar(3), moxNth(q, mark, 8));
    if (!line.field(10).isEmpty())
        fill(line.field(10), moxNth(q, mark, 8), QChar(4), int(q.lastIndexOf(bar)));

    // Index 0 also serves a field that is no number or a colour outside the palette. Opaque red,
    // 0xFFFF0000, turns into 0x0000FF, is found at 9 and gives the character 0x89.
    int index = 0;
    bool ok = false;
    const quint32 colour = line.field(13).toUInt(&ok, 10);
    if (ok) {
        // The field is 0xAARRGGBB; the palette holds 0xBBGGRR.
        const int bgr = int(((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF));
        for (int i = 0; i < 16; ++i)
            if (moxPalette[i] == bgr) {
                index = i;
                break;
            }
    }
    // Anything from the first "*" on is dropped, because the record ends with a "*2" of its own.
    QString main = line.field(3);
    const int star = int(main.indexOf(QLatin1Char('*')));
    if (star >= 0)
        main = main.left(star);
    const QChar cr(QLatin1Char('\r'));
    // The empty parts matter: a reader that counts carriage returns finds field 2 after the first,
    // field 12 after the second, q after the fifth and field 1 after the sixth.
    return line.field(0) + QLatin1Char('/') + QChar(ushort(0x80 + index)) + cr + line.field(2) + cr + line.field(12)
           + cr + cr + cr + q + cr + line.field(1) + QStringLiteral("//") + main + QStringLiteral("*2");
}

bool WMoxResourceWriter::exportResource(const QString& fileName, QObject* resourceData)
{
    m_lastError.clear();
    if (locale == QLatin1String("unknown")) {
        m_lastError = tr("No locale was chosen for the MOX wordlist.");
        return false;
    }
    auto* data = qobject_cast<WResourceData*>(resourceData);
    if (!data) {
        m_lastError = tr("There is no wordlist to write.");
        return false;
    }
    truncatedEntries.clear();
    embeddedGraphicsEntries.clear();
    renumberedEntries.clear();
    WResourceData exportCopy;
    QMap<QString, QString> emitted;
    mergeResourceData(data, &exportCopy, renumberedEntries, emitted);

    const WResourceData::EntryMap& entries = exportCopy.entries();
    // Has to come before the cast to 16 bits, which would turn 65536 into 0.
    if (entries.size() > 0xFFFF) {
        m_lastError = tr("A MOX wordlist holds at most 65535 entries; this one has %1. Nothing was written.")
                          .arg(entries.size());
        return false;
    }
    // Gathered apart and handed over when all records have fitted, so a wordlist refused for a
    // long entry leaves both public lists empty.
    QStringList truncated;
    QStringList embedded;
    QByteArray out;
    moxPut16(out, 0xFFFF);
    moxPut16(out, quint16(entries.size()));
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        WTykStore line;
        fillLine(it.value().second, line, truncated, embedded, emitted);
        // Set after fillLine(), so these values replace whatever it put in fields 12 and 13.
        // 4278190080 is 0xFF000000, opaque black, which formRecord() writes as 0x80.
        line.setField(12, toLegacyPicturePath(QString()));
        line.setField(13, QStringLiteral("4278190080"));
        const QByteArray record = moxBytes(formRecord(line));
        if (record.size() > 0xFFFF) {
            m_lastError = tr("The entry \"%1\" is too long for a MOX wordlist. Nothing was written.")
                              .arg(it.value().second.word());
            return false;
        }
        moxPut16(out, quint16(record.size()));
        out.append(record);
    }
    const QByteArray trailing = moxBytes(locale.left(0xFFFF));
    moxPut16(out, quint16(trailing.size()));
    out.append(trailing);
    truncatedEntries = truncated;
    embeddedGraphicsEntries = embedded;

    // QSaveFile replaces the target at commit(), so a failed write leaves an existing file as it
    // was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit()) {
        m_lastError = tr("The file cannot be written: %1").arg(file.errorString());
        return false;
    }
    return true;
}

#include "moc_WMoxResourceWriter.cpp"
