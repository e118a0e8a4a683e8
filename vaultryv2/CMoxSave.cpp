/*
 * Sorts the lines of a .mox file and lays out its bytes. SortLines compares the text before the
 * first slash; FileBytes writes the lines in the order it is given, so sorting has to come first.
 * The chosen language is written at the end and has no say in the order, which follows the English
 * collation.
 */
#include "CMoxSave.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace {

void putLittle16(QByteArray& b, int v)
{
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}

// One byte per UTF-16 unit, so the length that FileBytes takes from the QString matches the bytes
// written.
QByteArray narrow(const QString& text)
{
    QByteArray b;
    b.reserve(text.size());
    for (QChar c : text)
        b.append(char(c.unicode() & 0xFF));
    return b;
}

QString wordPart(const QString& line)
{
    const int slash = line.indexOf(QLatin1Char('/'));
    return slash >= 0 ? line.left(slash) : line;
}

} // namespace

int CMoxSave::CollateCompare(const QString& a, const QString& b)
{
    static const QCollator collator = [] {
        QCollator c{QLocale(QLocale::English, QLocale::UnitedKingdom)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int c = collator.compare(QString(a.at(i)), QString(b.at(i)));
        if (c != 0)
            return c < 0 ? -1 : 1;
    }
    // "casa" and "Casas" agree in four pairs when case is ignored, so the shorter goes first and
    // the result is -1.
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

QStringList CMoxSave::SortLines(const QStringList& lines)
{
    QStringList sorted = lines;
    // A stable sort leaves lines with equal words in the order they came in.
    std::stable_sort(sorted.begin(), sorted.end(), [](const QString& x, const QString& y) {
        return CollateCompare(wordPart(x), wordPart(y)) < 0;
    });
    return sorted;
}

QByteArray CMoxSave::FileBytes(const QStringList& sortedLines, const QString& sortLanguage)
{
    QByteArray out;
    putLittle16(out, 0xFFFF);
    putLittle16(out, int(sortedLines.size()));
    for (const QString& line : sortedLines) {
        putLittle16(out, int(line.size()));
        out += narrow(line);
    }
    putLittle16(out, int(sortLanguage.size()));
    out += narrow(sortLanguage);
    return out;
}

QStringList CMoxSave::LanguageRows()
{
    return {QStringLiteral("Reino Unido"), QStringLiteral("EE UU"),        QStringLiteral("Dinamarca"),
            QStringLiteral("Finlandia"),   QStringLiteral("Francia"),      QStringLiteral("Alemania"),
            QStringLiteral("Países Bajos"), QStringLiteral("Noruega"),     QStringLiteral("Portugal"),
            QStringLiteral("España"),      QStringLiteral("Suecia")};
}

QString CMoxSave::LanguageOfRow(int row)
{
    static const char* const languages[] = {"English", "usa", "dan", "fin", "fra", "deu",
                                            "nld",     "nor", "ptg", "esp", "sve", "he"};
    // A row outside the table gives a null string.
    return row >= 0 && row < 12 ? QString::fromLatin1(languages[row]) : QString();
}
