#include "CPageList.h"

#include <climits>

namespace {

// The number at the start of text: blanks skipped, an optional sign, the
// digits that follow; 0 when there are none. Values beyond an int are held
// at its limits.
int leadingNumber(QStringView text)
{
    int i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    qint64 value = 0;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        value = value * 10 + (text[i].unicode() - '0');
        if (value > INT_MAX)
            value = qint64(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    return int(qBound(qint64(INT_MIN), value, qint64(INT_MAX)));
}

} // namespace

QList<int> CPageList::Parse(const QString& text, int pageCount, bool* cut)
{
    QList<int> pages;
    bool full = false;
    auto add = [&](int page) {
        if (pages.size() >= MaxPages) {
            full = true;
            return false;
        }
        pages.append(page);
        return true;
    };
    QStringView rest(text);
    while (!rest.isEmpty() && !full) {
        const qsizetype comma = rest.indexOf(QLatin1Char(','));
        const bool last = comma < 0;
        const QStringView item = last ? rest : rest.left(comma);
        rest = last ? QStringView() : rest.mid(comma + 1);
        const qsizetype hyphen = item.indexOf(QLatin1Char('-'));
        if (hyphen < 0) {
            add(leadingNumber(item));
            continue;
        }
        const int first = leadingNumber(item.left(hyphen));
        QStringView endText = item.mid(hyphen + 1);
        const qsizetype nextHyphen = endText.indexOf(QLatin1Char('-'));
        if (nextHyphen >= 0)
            endText = endText.left(nextHyphen);
        int end = leadingNumber(endText);
        if (last && end == 0)
            end = pageCount;
        // Counted in 64 bits so that a range ending at the largest int ends.
        for (qint64 p = first; p <= end; ++p) {
            if (!add(int(p)))
                break;
        }
    }
    if (cut)
        *cut = full;
    return pages;
}
