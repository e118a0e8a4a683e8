#pragma once
#include <QString>
#include <QStringList>

// One pairing of a word with its pictures: a main picture, up to eight
// qualifier pictures (positions 1 to 8), a colour and a choice number, with
// two text fields carried along unread. Its two one-line forms are the .tyk
// line (UTF-16 text) and the .mox line (8-bit text).
class CWordlistEntry
{
public:
    CWordlistEntry() = default;
    static CWordlistEntry FromTykLine(const QString& line);
    static CWordlistEntry FromMoxLine(const QString& line);

    void Assign(const CWordlistEntry& other) { *this = other; }
    void FormatLine(QString& out) const;
    QString FormatLine() const;
    void ParseLine(const QString& line);
    // Leaves out of every text field what the .tyk line cannot hold ("|",
    // CR, LF), so the entry is held as FormatLine writes it.
    void RemoveLineSeparators();
    static int ParseHexByte(const QString& pair);
    // The .mox line as UTF-16 text, before the file narrows it to bytes.
    QString FormatMoxLine() const;
    void ParseMoxLine(const QString& line);
    void ParseQualifierFlags(const QString& part);
    static bool IsSame(const CWordlistEntry& a, const CWordlistEntry& b);

    // Qualifier k (1 to 8).
    QString Qualifier(int position) const;
    void SetQualifier(int position, const QString& path);

    static int PaletteIndex(int colour);
    static int PaletteColour(int index);
    static const char* MoxTemplate() { return "?|?|???|?|???|?"; }

    QString m_strWord;
    QString m_strAux1;
    int m_nChoice = 0;
    QString m_strQualifier2;
    QString m_strQualifier3;
    QString m_strQualifier1;
    QString m_strQualifier5;
    QString m_strQualifier6;
    QString m_strQualifier4;
    QString m_strQualifier7;
    QString m_strQualifier8;
    QString m_strPicture;
    QString m_strAux2;
    int m_crColour = 0;
};
