#pragma once
#include <QString>

class CWordlist;

// What the older editor does with wordlists beyond the page-layout
// program's reading and writing: the repair of repeated choice numbers
// while a .tyk file is read, the removal of duplicate entries and the
// closing of the gaps removals leave in a word's choice numbers.
class CVaultryWordlist
{
public:
    // "No se puede abrir el archivo de la lista de palabras".
    static QString CannotOpenText();

    // Reads a .mox (by its extension) or .tyk file into list, merging when
    // it has entries. False (with *error set) when the file cannot be read.
    static bool ReadFile(const QString& path, CWordlist& list, QString* error);
    // Writes the list in order of word and choice value, as .tyk (by its
    // extension) or .mox with its title as trailing text.
    static bool WriteFile(const QString& path, CWordlist& list, QString* error);

    // Within each run of entries of one word (case ignored), a choice value
    // 0..99 already used takes the lowest free one instead.
    static void RepairRepeatedChoices(CWordlist& list);
    static void RemoveDuplicates(CWordlist& list);
    // After one removal from the run of word around index: the first
    // missing choice number 1..n is closed by moving the higher ones down.
    static void CloseChoiceGaps(CWordlist& list, int index, const QString& word);

private:
    CVaultryWordlist() = delete;
};
