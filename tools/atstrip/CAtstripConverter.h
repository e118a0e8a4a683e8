#pragma once
#include <QByteArray>
#include <QList>

// Points the black-and-white Pavix symbol metafiles of a binary wordlist
// (.mox) at the colour picture folders. Lines are the wordlist's 8-bit
// text, one byte per character.
class CAtstripConverter
{
public:
    enum class ReadResult { Read, Damaged };

    // The lines of a .mox file: either the 0xFFFF marker, a 16-bit count
    // and lines of 16-bit length, or (the older form) the count itself and
    // lines of 8-bit length; little-endian. Whatever follows the lines is
    // not read. Damaged when the file ends before its lines do.
    static ReadResult ReadLines(const QByteArray& file, QList<QByteArray>* lines);

    // A line in lower case with every "\graphics" made "\graphics_co" and
    // every "\qualifiers" made "\qualifiers_co"; false when the line is left
    // as it is: no ".emf" picture, already in a colour folder, or a picture
    // of the VOV symbol set.
    static bool ConvertLine(const QByteArray& line, QByteArray* converted);

    // The converted lines of a list, in order.
    static QList<QByteArray> ConvertLines(const QList<QByteArray>& lines);

    // A .mox file of the lines: 0xFFFF, the count, each line with its
    // 16-bit length, then the trailing text "uk".
    static QByteArray WriteLines(const QList<QByteArray>& lines);

    // Where the converted list of a chosen list goes: "_co.mox" in place of
    // the chosen file's extension.
    static QString OutputPath(const QString& chosenPath);

private:
    CAtstripConverter() = delete;
};
