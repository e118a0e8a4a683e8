#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// The .mox file the editor pages save a list as: its lines in the order of
// their words under the English collation, ignoring case, then the chosen
// sort language as the trailing text.
class CMoxSave
{
public:
    // Compares two words one character at a time under the English
    // collation ignoring case; when every compared pair is equal the
    // shorter word comes first.
    static int CollateCompare(const QString& a, const QString& b);
    // The lines ordered by their word part (up to the first "/").
    static QStringList SortLines(const QStringList& lines);
    // The file: 0xFFFF, the count, each line with its 16-bit length and its
    // 8-bit text, then the language the same way.
    static QByteArray FileBytes(const QStringList& sortedLines, const QString& sortLanguage);

    // The rows of the sort-language dialog and the texts they choose.
    static QStringList LanguageRows();
    static QString LanguageOfRow(int row);
    static QString DefaultLanguage() { return QStringLiteral("esp"); }

private:
    CMoxSave() = delete;
};
