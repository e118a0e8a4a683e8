#pragma once
#include <QString>
#include <QStringList>

class CWordlist;
class CWordlistEntry;

// A wordlist as the editor pages show it: the list and one or two list
// boxes' rows (the wordlist editor page and the resource browser page show
// the same list), row i showing entry i.
struct CListRows {
    CWordlist* list = nullptr;
    QStringList* rows = nullptr;
    QStringList* second = nullptr; // may be null
};

// The list operations both editor pages share: the row text of an entry,
// the sorted insertion that refuses duplicates, the choice numbers of the
// entries of one word, and the text export.
class CListOperations
{
public:
    // " [" + choice number and person marks + "]", or nothing.
    static QString FormatEntryTag(int choiceValue);
    static QString RowText(const CWordlistEntry& entry);
    // UTF-16 code unit order, as every word comparison here.
    static int CompareText(const QString& a, const QString& b);

    // Same word, picture, eight qualifier pictures, sound and colour; the
    // code text and the choice value do not count.
    static bool IsDuplicateEntry(const CWordlistEntry& a, const CWordlistEntry& b);

    // Where an entry goes among entries ordered by word: the index of a
    // duplicate (-1 when none) and the insertion place (-2: after the last).
    struct Place {
        int duplicate = -1;
        int place = -1;
    };
    static Place FindEntryPlace(const CWordlist& list, const CWordlistEntry& entry);

    // Inserts the entry in word order into the list and its rows; -1 (and
    // nothing changed) when a duplicate is there, else the new row.
    static int InsertEntrySorted(const CListRows& view, const CWordlistEntry& entry);
    // The choice number of an entry just inserted at row r: 0 when it is
    // the only entry of its word, else one above the largest of the others.
    static void NumberNewEntry(const CListRows& view, int row);
    // Before row r is removed: the entries of its word numbered above it
    // move down by one.
    static void RenumberAfterRemoval(const CListRows& view, int row);
    // Replaces entry r and its rows.
    static void WriteBackEntry(const CListRows& view, int row, const CWordlistEntry& entry);
    static void RemoveRow(const CListRows& view, int row);
    static void FillRows(const CListRows& view);
    // Copies the run of entries of the word around index into run; returns
    // the run's first index (-1 when the entry at index has another word).
    static int CollectSameWordEntries(const CWordlist& list, CWordlist* run, int index, const QString& word);

    // Modify: the entry at row r becomes the edited one, inserted in word
    // order. When the edited entry is refused as a duplicate the old entry
    // is put back as it was (rows and numbers too) and -1 returned.
    static int ModifyEntry(const CListRows& view, int row, const CWordlistEntry& edited);

    // The choice number a new entry of word gets from the rows shown: one
    // above the largest tag of the rows of that word, 0 when there are none.
    static int ChoiceFromRows(const QStringList& rows, const QString& word);

    // The text export of rows: each row's word (its text before the tag)
    // and a tab, with a blank and CR LF after every 20th; UTF-16
    // little-endian without a byte-order mark.
    static QByteArray ExportRows(const QStringList& rows);

    // The word as Add and Modify take it: these characters cut from both
    // ends: tab, blank . , ! ? ; " : ( ) [ ] { } '.
    static QString TrimWord(const QString& word);
    // The code text of an entry whose qualifiers say plural (the "more"
    // qualifier in slot 4: second character "1") or past tense (slot 6:
    // "2"); unchanged when empty.
    static QString MarkCodeText(const QString& code, const QStringList& slotPaths);
    // The entry the edit fields describe: word (trimmed of trailing
    // blanks), picture and qualifiers lower case; its choice number one
    // above those of the rows of its word, or 0.
    static CWordlistEntry BuildEntryFromFields(const QStringList& slotPaths, const QString& picture, const QString& word,
                                               const QString& sound, int colour, const QStringList& rows,
                                               const QString& code);
    // Add: inserted in word order and numbered among its word's entries;
    // -1 (nothing changed) for a duplicate.
    static int AddEntry(const CListRows& view, const CWordlistEntry& entry);
    // Hide (every entry of the run of word around row moves one F12 on,
    // when one of them is the typed picture) or show (back, when none is);
    // false when nothing changed.
    static bool HideOrShowSymbol(const CListRows& view, int row, const QString& word, bool hide);

    // Two characters of a colour: the first and last each a hexadecimal
    // digit in lower case ("a" to "f") or a decimal digit; others are 0.
    static int HexPairValue(const QString& text);

private:
    CListOperations() = delete;
};
