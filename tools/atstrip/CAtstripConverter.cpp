/*
 * Turns the bytes of a .mox wordlist into those of a new one whose pictures lie in the "_co"
 * folders. ReadLines splits the file into lines, ConvertLines keeps the lines that ConvertLine
 * could change, and WriteLines packs them again, so unchanged entries do not reach the new list.
 * Nothing is kept between calls, and reading and saving the files is left to the caller.
 */
#include "CAtstripConverter.h"

#include <QString>

namespace {

// Both bytes must exist, so callers compare the size first. The uchar casts keep bytes from 0x80
// up from being sign-extended into the result.
quint16 get16(const QByteArray& b, qsizetype at)
{
    return quint16(uchar(b.at(at)) | (uchar(b.at(at + 1)) << 8));
}

void put16(QByteArray& b, quint16 v)
{
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}

// The lower case of the 8-bit (Western European) character set, so that
// every byte stays one byte.
QByteArray lower8(const QByteArray& line)
{
    QByteArray out = line;
    for (char& c : out) {
        const char16_t lowered = QChar(char16_t(uchar(c))).toLower().unicode();
        if (lowered < 0x100)
            c = char(lowered);
    }
    return out;
}

} // namespace

CAtstripConverter::ReadResult CAtstripConverter::ReadLines(const QByteArray& file, QList<QByteArray>* lines)
{
    lines->clear();
    if (file.size() < 2)
        return ReadResult::Damaged;
    qsizetype pos = 0;
    const quint16 first = get16(file, pos);
    pos += 2;
    const bool wide = first == 0xFFFF;
    int count = first;
    if (wide) {
        if (file.size() < pos + 2)
            return ReadResult::Damaged;
        count = get16(file, pos);
        pos += 2;
    }
    for (int i = 0; i < count; ++i) {
        const int lengthSize = wide ? 2 : 1;
        if (file.size() < pos + lengthSize)
            return ReadResult::Damaged;
        // In the older form the bytes 01 00 03 67 61 74 are a count of 1, a length of 3 and the
        // line "gat".
        const int length = wide ? get16(file, pos) : uchar(file.at(pos));
        pos += lengthSize;
        if (file.size() < pos + length)
            return ReadResult::Damaged;
        lines->append(file.mid(pos, length));
        pos += length;
    }
    return ReadResult::Read;
}

bool CAtstripConverter::ConvertLine(const QByteArray& line, QByteArray* converted)
{
    QByteArray copy = lower8(line);
    // The tests look at the lowered copy, so a path written "\GRAPHICS_CO" is recognised too.
    if (!copy.contains(".emf") || copy.contains("\\graphics_co") || copy.contains("\\qualifiers_co")
        || copy.contains("vov"))
        return false;
    copy.replace("\\graphics", "\\graphics_co");
    copy.replace("\\qualifiers", "\\qualifiers_co");
    // A line's length is 16 bits in the written list.
    if (copy.size() > 0xFFFF)
        return false;
    *converted = copy;
    return true;
}

QList<QByteArray> CAtstripConverter::ConvertLines(const QList<QByteArray>& lines)
{
    QList<QByteArray> out;
    for (const QByteArray& line : lines) {
        QByteArray converted;
        if (ConvertLine(line, &converted))
            out.append(converted);
    }
    return out;
}

QByteArray CAtstripConverter::WriteLines(const QList<QByteArray>& lines)
{
    QByteArray out;
    put16(out, 0xFFFF);
    // ReadLines yields at most 65535 lines and conversion adds none, so the count fits its 16 bits
    // for lists that came that way.
    put16(out, quint16(lines.size()));
    for (const QByteArray& line : lines) {
        put16(out, quint16(line.size()));
        out.append(line);
    }
    put16(out, 2);
    out.append("uk");
    return out;
}

QString CAtstripConverter::OutputPath(const QString& chosenPath)
{
    const qsizetype slash = qMax(chosenPath.lastIndexOf(QLatin1Char('/')), chosenPath.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = chosenPath.lastIndexOf(QLatin1Char('.'));
    // A dot counts as an extension only after the last separator: "a.b/list" becomes
    // "a.b/list_co.mox", and "x/PellixA.mox" becomes "x/PellixA_co.mox".
    const QString stem = dot > slash ? chosenPath.left(dot) : chosenPath;
    return stem + QStringLiteral("_co.mox");
}
