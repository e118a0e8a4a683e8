#ifndef WLEXICONBUILDER_H
#define WLEXICONBUILDER_H

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "WCoreLexicon.h"
#include "WLexiconEntry.h"

class WCsvTable;

// Turns the symbol set's tables and the hand-written lexicons into the
// concepts of one language's database.
//
// Every picture gives a concept for its own word or phrase and, when its name
// is qualified ("angry_man"), one for its head word ("angry") weighted behind
// the pictures made for that word. Word classes come from the English name and
// the table's grammar column, corrected by the lexicons' class lists. The core
// lexicon's words come first; a core word that names a picture takes the place
// of the concept that picture would have given the same word.
class WLexiconBuilder
{
public:
    struct Symbol {
        int id = 0;
        QString englishName;   // also the picture's file name without ".svg"
        QString grammar;
        QString category;
        QString localName;     // the name in the language built; empty: none
    };

    // Reads the symbols from the main table: columns "symbol-id", "grammar",
    // "symbol-en", "category-en" and, when localColumn is given, that one as
    // the local name. Rows without a valid id are refused with an error.
    static bool symbolsFromTable(const WCsvTable &table, const QString &localColumn,
                                 QList<Symbol> &symbols, QString &error);
    // Fills the local names of symbols from a table keyed by "symbol-id".
    static bool addLocalNames(const WCsvTable &table, const QString &idColumn,
                              const QString &nameColumn, QList<Symbol> &symbols,
                              QString &error);

    void setSymbols(const QList<Symbol> &symbols) { m_symbols = symbols; }
    void setEnglishLexicon(const WCoreLexicon &lexicon) { m_english = lexicon; }
    // The lexicon of the language built; for English the same as above.
    void setLocalLexicon(const WCoreLexicon &lexicon, bool isEnglish);

    // Builds the entries; false with errorString on a data fault (a picture
    // that the symbol set lacks, two symbols with one id, two different
    // meanings whose codes collide).
    bool build();
    QString errorString() const { return m_error; }
    QList<WLexiconEntry> entries() const { return m_entries; }
    // Things worth a look but not fatal (untranslated names skipped ...).
    QStringList notes() const { return m_notes; }

private:
    void addEntry(const QString &word, const QString &code, int weight, const QString &picture);
    QString cleanLocalName(const Symbol &symbol) const;

    QList<Symbol> m_symbols;
    WCoreLexicon m_english;
    WCoreLexicon m_local;
    bool m_isEnglish = true;
    QString m_error;
    QList<WLexiconEntry> m_entries;
    QStringList m_notes;
    QSet<QString> m_seen;
};

#endif
