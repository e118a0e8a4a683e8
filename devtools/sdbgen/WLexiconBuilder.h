#ifndef WLEXICONBUILDER_H
#define WLEXICONBUILDER_H

#include <QHash>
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
        QStringList moreNames; // further names of the same concept (synonyms)
        // the local names name the picture only as an alternative: the head
        // word of its name ("lavar" for "wash hands") or a synonym's name
        // that may have a picture of its own; offered behind the word's own
        // pictures
        bool localIsHead = false;
        // ... and of those, the head word of a noun phrase's picture whose
        // English head word shows a picture of its own ("cesta" for a dog
        // basket): offered behind the word's other pictures, under a code
        // the symboliser shows no picture of when the word has no other
        bool localIsPhraseHead = false;
    };

    // An English word linked to a picture it has no name of ("people" to
    // the picture of a person), with the word's own class.
    struct Link {
        QString word;
        QString className;
        QString picture;       // the picture's English name
        bool broader = false;  // the picture shows a broader or related concept
        int line = 0;
    };

    // Counts of a generated name table (see addGeneratedNames).
    struct NameStats {
        int rows = 0;
        int kept = 0;
        int dropped = 0;
        int unchecked = 0;     // kept without an analyser's check
    };

    // Reads the symbols from the main table: columns "symbol-id", "grammar",
    // "symbol-en", "category-en" and, when localColumn is given, that one as
    // the local name. Rows without a valid id are refused with an error.
    static bool symbolsFromTable(const WCsvTable &table, const QString &localColumn,
                                 QList<Symbol> &symbols, QString &error);
    // Adds the symbols of a further symbol set (its pictures live in a
    // folder of their own) to those of the first. Refused, with nothing
    // added, when an id or a picture name of the further set is taken
    // already: both would reach one concept code or one picture name.
    static bool appendSymbolSet(QList<Symbol> &symbols, const QList<Symbol> &more, QString &error);
    // Fills the local names of symbols from a table keyed by "symbol-id".
    static bool addLocalNames(const WCsvTable &table, const QString &idColumn,
                              const QString &nameColumn, QList<Symbol> &symbols,
                              QString &error);

    // Reads a generated name table (columns "symbol-id", "name", "status",
    // optionally "role": "head" for a name offered only as an alternative
    // behind the word's own pictures, "phrase" for a noun phrase's head word
    // offered behind those too; several
    // rows may name one symbol, best first). Rows whose status
    // starts with "dropped" are counted only. With replace, the first kept
    // name becomes the symbol's name and the name it had becomes a synonym;
    // without, the generated names only name symbols that have no name and
    // add synonyms to the others.
    static bool addGeneratedNames(const WCsvTable &table, bool replace, QList<Symbol> &symbols,
                                  NameStats &stats, QString &error);
    // Reads the English link table: columns "word", "class", "picture", "via"
    // ("synonym", "broader ..." or "derived ...": a noun of an action linked
    // to the action's picture, or the other way round).
    static bool linksFromTable(const WCsvTable &table, QList<Link> &links, QString &error);

    void setSymbols(const QList<Symbol> &symbols) { m_symbols = symbols; }
    // Links are added after the pictures, only for a word that has no
    // concept of the link's class yet.
    void setLinks(const QList<Link> &links) { m_links = links; }
    void setEnglishLexicon(const WCoreLexicon &lexicon) { m_english = lexicon; }
    // The lexicon of the language built; for English the same as above.
    void setLocalLexicon(const WCoreLexicon &lexicon, bool isEnglish);

    // Builds the entries; false with errorString on a data fault (a picture
    // that the symbol set lacks, two symbols with one id, two different
    // meanings whose codes collide).
    bool build();
    QString errorString() const { return m_error; }
    QList<WLexiconEntry> entries() const { return m_entries; }
    // The pictures' own concepts of a word whose core meaning took their
    // picture ("later", "here"): gone from entries(), still the pictures
    // the table generator translates and links words to.
    QList<WLexiconEntry> lentEntries() const { return m_lent; }
    // Things worth a look but not fatal (untranslated names skipped ...).
    QStringList notes() const { return m_notes; }

    // How many pictures (letters aside) the language names, in all and of
    // the noun and verb pictures, as the last build() found.
    struct Coverage {
        int pictures = 0;
        int named = 0;
        int nouns = 0;
        int nounsNamed = 0;
        int verbs = 0;
        int verbsNamed = 0;
        int byHeadWord = 0;    // of the named: only as an alternative
    };
    Coverage coverage() const { return m_coverage; }

private:
    // The local lexicon's words, and English's numbers written as digits.
    QList<WCoreLexicon::Word> coreWords() const;
    void addEntry(const QString &word, const QString &className, const QString &code, int weight,
                  const QString &picture);
    QString cleanLocalName(const Symbol &symbol) const;
    bool addLinks(const QHash<QString, int> &byName);
    void lendPicturesToCoreWords();

    QList<Symbol> m_symbols;
    QList<Link> m_links;
    WCoreLexicon m_english;
    WCoreLexicon m_local;
    bool m_isEnglish = true;
    QString m_error;
    QList<WLexiconEntry> m_entries;
    QList<WLexiconEntry> m_lent;
    QStringList m_notes;
    Coverage m_coverage;
    QSet<QString> m_seen;
    QSet<QString> m_withoutPicture; // word + '\n' + code of core words marked "-"
};

#endif
