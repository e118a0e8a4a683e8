/*
 * Converts a wordlist entry to and from its two one-line text forms and compares entries.
 * ParseLine and ParseMoxLine first reset the entry, then cut the line at its separators and store
 * the text in lower case; FormatLine and FormatMoxLine write the fields back in the order the
 * parsers expect. The .tyk form holds a 24-bit colour as hex digits, while the .mox form holds one
 * of 16 palette colours in a single byte. The conversions reach the qualifier pictures by
 * position, through Qualifier and SetQualifier.
 */
#include "CWordlistEntry.h"

namespace {

// The .mox colour byte stores a colour's place in this table, so reordering the table would
// recolour existing files: 0x0000FF at index 9 is byte 0x89.
const int Palette[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xB8B8B8,
                         0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

// As the C library's _wtoi: leading blanks, a sign, digits up to the first
// other character; no digits give 0.
int wtoi(const QString& s)
{
    int i = 0;
    while (i < s.size() && (s.at(i) == QLatin1Char(' ') || s.at(i) == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < s.size() && (s.at(i) == QLatin1Char('-') || s.at(i) == QLatin1Char('+'))) {
        negative = s.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 v = 0;
    while (i < s.size() && s.at(i) >= QLatin1Char('0') && s.at(i) <= QLatin1Char('9')) {
        v = v * 10 + (s.at(i).unicode() - '0');
        // Clamping after each digit keeps v far below the qint64 limit, however many digits
        // follow.
        if (v > 0x7FFFFFFF)
            v = 0x7FFFFFFF;
        ++i;
    }
    return int(negative ? -v : v);
}

// A field of the .tyk line has no escapes: a "|" inside it would move the
// fields after it, and a line end would cut the line, so those characters
// (which only a damaged line can bring) are left out.
QString lineSafe(QString field)
{
    field.remove(QLatin1Char('|'));
    field.remove(QLatin1Char('\r'));
    field.remove(QLatin1Char('\n'));
    return field;
}

QString hexByte(int v)
{
    // The mask drops higher bits, so a shifted colour can be passed as it is. The padding keeps
    // each pair two digits wide: 5 gives "05".
    return QStringLiteral("%1").arg(v & 0xFF, 2, 16, QLatin1Char('0'));
}

} // namespace

CWordlistEntry CWordlistEntry::FromTykLine(const QString& line)
{
    CWordlistEntry e;
    e.ParseLine(line);
    return e;
}

CWordlistEntry CWordlistEntry::FromMoxLine(const QString& line)
{
    CWordlistEntry e;
    e.ParseMoxLine(line);
    return e;
}

QString CWordlistEntry::Qualifier(int position) const
{
    // The header does not declare these fields in position order, so each position is mapped by
    // name. A position outside 1 to 8 gives an empty string.
    switch (position) {
    case 1: return m_strQualifier1;
    case 2: return m_strQualifier2;
    case 3: return m_strQualifier3;
    case 4: return m_strQualifier4;
    case 5: return m_strQualifier5;
    case 6: return m_strQualifier6;
    case 7: return m_strQualifier7;
    case 8: return m_strQualifier8;
    default: return QString();
    }
}

// A position outside 1 to 8 is ignored.
void CWordlistEntry::SetQualifier(int position, const QString& path)
{
    switch (position) {
    case 1: m_strQualifier1 = path; break;
    case 2: m_strQualifier2 = path; break;
    case 3: m_strQualifier3 = path; break;
    case 4: m_strQualifier4 = path; break;
    case 5: m_strQualifier5 = path; break;
    case 6: m_strQualifier6 = path; break;
    case 7: m_strQualifier7 = path; break;
    case 8: m_strQualifier8 = path; break;
    default: break;
    }
}

int CWordlistEntry::PaletteIndex(int colour)
{
    // Only the low 24 bits are compared. A colour that is not in the table gives index 0, black,
    // so the .mox line cannot keep it.
    for (int i = 0; i < 16; ++i)
        if (Palette[i] == (colour & 0xFFFFFF))
            return i;
    return 0;
}

int CWordlistEntry::PaletteColour(int index)
{
    return index >= 0 && index < 16 ? Palette[index] : 0;
}

void CWordlistEntry::FormatLine(QString& out) const
{
    out = FormatLine();
}

// Writes 14 fields and closes each with a bar, the last one too, because ParseLine stores only
// fields that end in a bar.
QString CWordlistEntry::FormatLine() const
{
    const auto field = lineSafe;
    QString s;
    const QChar bar(QLatin1Char('|'));
    s += field(m_strWord) + bar + field(m_strAux1) + bar + QString::number(m_nChoice) + bar + field(m_strPicture) + bar;
    for (int k = 1; k <= 8; ++k)
        s += field(Qualifier(k)) + bar;
    s += field(m_strAux2) + bar;
    // Colour 0 becomes an empty field, which ParseLine leaves at the default 0. Other colours go
    // out lowest byte first, so 0x0000FF is written as "ff0000".
    if (m_crColour != 0)
        s += hexByte(m_crColour) + hexByte(m_crColour >> 8) + hexByte(m_crColour >> 16);
    s += bar;
    return s;
}

void CWordlistEntry::RemoveLineSeparators()
{
    m_strWord = lineSafe(m_strWord);
    m_strAux1 = lineSafe(m_strAux1);
    m_strPicture = lineSafe(m_strPicture);
    for (int k = 1; k <= 8; ++k)
        SetQualifier(k, lineSafe(Qualifier(k)));
    m_strAux2 = lineSafe(m_strAux2);
}

// Only lower-case letters count as digits, which suits the lowered fields of ParseLine. A missing
// or other character counts as 0. "1f" gives 16 * 1 + 15 = 31.
int CWordlistEntry::ParseHexByte(const QString& pair)
{
    const auto value = [](QChar c) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
            return c.unicode() - 'a' + 10;
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            return c.unicode() - '0';
        return 0;
    };
    const QChar first = pair.size() > 0 ? pair.at(0) : QChar();
    const QChar second = pair.size() > 1 ? pair.at(1) : QChar();
    return 16 * value(first) + value(second);
}

void CWordlistEntry::ParseLine(const QString& line)
{
    *this = CWordlistEntry();
    QString rest = line;
    int k = 0;
    int bar = 0;
    // Text after the last bar, such as the CR of a line end, is not stored, and fields past the
    // 14th are passed over.
    while ((bar = rest.indexOf(QLatin1Char('|'))) >= 0) {
        const QString field = rest.left(bar).toLower();
        rest = rest.mid(bar + 1);
        ++k;
        switch (k) {
        case 1: m_strWord = field; break;
        case 2: m_strAux1 = field; break;
        case 3: m_nChoice = wtoi(field); break;
        case 4: m_strPicture = field; break;
        // Field 5 is qualifier 1 and field 12 is qualifier 8.
        case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 12: SetQualifier(k - 4, field); break;
        case 13: m_strAux2 = field; break;
        case 14:
            // "ff8000" gives 255 + 256 * 128 + 65536 * 0 = 0x80FF.
            if (!field.isEmpty())
                m_crColour = ParseHexByte(field.mid(0, 2)) + 256 * ParseHexByte(field.mid(2, 2))
                             + 65536 * ParseHexByte(field.right(2));
            break;
        default: break;
        }
    }
}

QString CWordlistEntry::FormatMoxLine() const
{
    // The qualifier part: each position's "?" of the template becomes the
    // reference, "*2?" and the position's code character.
    static const int markOf[8] = {1, 2, 3, 5, 6, 7, 9, 0}; // positions 1 to 7 (8 is not written)
    static const ushort codeOf[8] = {1, 2, 3, 1, 2, 3, 4, 0};
    QString q = QLatin1String(MoxTemplate());
    // Replace from the last mark to the first, so the earlier marks keep
    // their places.
    for (int position = 7; position >= 1; --position) {
        const QString r = Qualifier(position);
        if (r.isEmpty())
            continue;
        // Marks are counted from 1, so position 4 takes the fifth "?". The fourth and eighth marks
        // stay unused, because ParseQualifierFlags drops them as separators.
        int seen = 0, at = -1;
        for (int i = 0; i < q.size(); ++i) {
            if (q.at(i) == QLatin1Char('?') && ++seen == markOf[position - 1]) {
                at = i;
                break;
            }
        }
        if (at < 0)
            continue;
        q.replace(at, 1, r + QStringLiteral("*2?") + QChar(codeOf[position - 1]));
    }
    // The reference is cut at its first "*", since the line closes with a "*2" of its own.
    QString p = m_strPicture;
    const int star = p.indexOf(QLatin1Char('*'));
    if (star >= 0)
        p = p.left(star);
    const QChar cr(0x0D);
    // ParseMoxLine finds the fields by counting the six CRs written here, so the empty ones after
    // m_strAux2 must stay.
    return m_strWord + QLatin1Char('/') + QChar(ushort(0x80 + PaletteIndex(m_crColour))) + cr
           + QString::number(m_nChoice) + cr + m_strAux2 + cr + cr + cr + q + cr + m_strAux1
           + QStringLiteral("//") + p + QStringLiteral("*2");
}

void CWordlistEntry::ParseMoxLine(const QString& input)
{
    *this = CWordlistEntry();
    // The colour letter is read from the byte before the text is lowered.
    const int slash = input.indexOf(QLatin1Char('/'));
    m_strWord = (slash >= 0 ? input.left(slash) : input).toLower();
    if (slash >= 0 && slash + 1 < input.size()) {
        const int b = input.at(slash + 1).unicode() & 0xFF;
        m_crColour = b >= 0x80 && b <= 0x8F ? Palette[b - 0x80] : 0;
    }
    const QString line = input.toLower();
    const QChar cr(0x0D);
    QList<int> crs;
    for (int i = 0; i < line.size(); ++i)
        if (line.at(i) == cr)
            crs.append(i);
    if (!crs.isEmpty()) {
        // At most two characters are read as the number: "12" and a CR give 12, "7" and a CR give
        // 7.
        QString digits = line.mid(crs.at(0) + 1, 2);
        if (digits.size() == 2 && digits.at(1) == cr)
            digits.chop(1);
        m_nChoice = wtoi(digits);
    }
    if (crs.size() >= 3)
        m_strAux2 = line.mid(crs.at(1) + 1, crs.at(2) - crs.at(1) - 1);
    if (crs.size() >= 6) {
        const QString q = line.mid(crs.at(4) + 1, crs.at(5) - crs.at(4) - 1);
        // An unfilled template means no qualifiers, which the reset above has already set.
        if (q != QLatin1String(MoxTemplate()))
            ParseQualifierFlags(q);
        const QString after = line.mid(crs.at(5) + 1);
        const int s1 = after.indexOf(QLatin1Char('/'));
        m_strAux1 = s1 >= 0 ? after.left(s1) : after;
        if (s1 >= 0) {
            const int s2 = after.indexOf(QLatin1Char('/'), s1 + 1);
            if (s2 >= 0) {
                const QString tail = after.mid(s2 + 1);
                // The last two characters are the "*2" that FormatMoxLine adds. A tail without "*"
                // leaves the picture empty.
                if (tail.contains(QLatin1Char('*')))
                    m_strPicture = tail.left(tail.size() - 2);
            }
        }
    }
}

// Takes the filled template apart, one "?" for each position. In "a.wmf*2?" the mark is followed
// by a code character and a separator, so three characters are dropped; an empty mark stands
// directly before "|" or "?", so two are dropped.
void CWordlistEntry::ParseQualifierFlags(const QString& part)
{
    QString rest = part;
    for (int position = 1; position <= 8; ++position) {
        QString field;
        const int q = rest.indexOf(QLatin1Char('?'));
        if (position == 8 || q < 0) {
            field = q < 0 ? rest : rest.left(q);
            rest.clear();
        } else {
            field = rest.left(q);
            const QChar next = q + 1 < rest.size() ? rest.at(q + 1) : QChar();
            const int drop = (next == QLatin1Char('|') || next == QLatin1Char('?')) ? 2 : 3;
            rest = rest.mid(q + drop);
        }
        // Removes the "*2" before the mark, so "a.wmf*2" leaves "a.wmf".
        if (!field.isEmpty())
            field.chop(2);
        SetQualifier(position, field);
    }
}

// The choice number and the two carried text fields are not compared, so the merge in ReadWordlist
// drops an entry that differs from a present one only in those.
bool CWordlistEntry::IsSame(const CWordlistEntry& a, const CWordlistEntry& b)
{
    if (a.m_strWord != b.m_strWord || a.m_strPicture != b.m_strPicture || a.m_crColour != b.m_crColour)
        return false;
    for (int k = 1; k <= 8; ++k)
        if (a.Qualifier(k) != b.Qualifier(k))
            return false;
    return true;
}
