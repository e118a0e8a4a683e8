#pragma once
#include <QString>
#include <QStringList>

#include <memory>

class WSpellingDictionary;

// The spelling session of the page-layout program: Spanish words checked
// against the system's Spanish Hunspell dictionary and the user lexicon, a
// plain file ("userdicSp.tlx" in the shared tools folder) of the words the
// user added, one "word<TAB>i" line each, kept across runs. The session is
// open only while both are there: a closed session checks nothing (no word
// is ever marked), suggests nothing and adds nothing.
class CSpeller
{
public:
    CSpeller();
    ~CSpeller();
    CSpeller(const CSpeller&) = delete;
    CSpeller& operator=(const CSpeller&) = delete;

    // The lexicon file's folder: "Document Path Fixed" and the tools
    // folder's name; the file itself.
    static QString ToolsFolder();
    static QString UserLexiconPath();

    // Opens the dictionary and the user lexicon (created empty when there
    // is none yet and its folder exists).
    void Open();
    void Close();
    bool IsOpen() const { return m_bOpen; }

    // True when the word is spelt correctly; false when it is not, and
    // false when the session is closed (callers ask IsOpen first).
    bool CheckWord(const QString& word) const;
    // The dictionary's suggestions for the word, in its order; the
    // "Phonetic/Typo" choice of the old engine is read (and created) but
    // there is only one suggestion method.
    void Suggest(const QString& word, QStringList& out) const;
    // The dictionary forms of the word other than itself ("come":
    // "comer"; "gatos": "gato"); none while the session is closed.
    QStringList Stems(const QString& word) const;
    // Adds the word to the user lexicon: it counts as correct from now on,
    // in this run and the next ones.
    void AddToUserLexicon(const QString& word);
    // The user lexicon's words in file order (lines without a tab are not
    // words).
    QStringList ListUserWords() const;
    // Takes the word out of the user lexicon and opens the session again.
    void RemoveUserWord(const QString& word);

    // The teachers' extra spellings (the shared tools folder's
    // "ExtraSpell.txt"): misspellings and, in the same order, the
    // suggestions for each, which come before the dictionary's for a word
    // spelt as one of them (letter case aside). They hold for every session
    // of the running program.
    static void SetExtraSpellings(const QStringList& misspellings, const QList<QStringList>& suggestions);
    static QStringList ExtraMisspellings();
    static QList<QStringList> ExtraSuggestions();

    // The session of the running program: made and opened the first time
    // it is asked for, unless one was set. Set replaces it (nullptr closes
    // it; the next Current opens a fresh one).
    static CSpeller* Current();
    static void SetCurrent(std::unique_ptr<CSpeller> speller);
    // Changes whenever any session may answer differently (opened,
    // closed, a word added or removed, another session set): a word
    // checked under the same number and with the same text need not be
    // checked again.
    static int Generation();

private:
    bool writeUserWords(const QStringList& lines) const;
    QStringList readUserLines() const;

    std::unique_ptr<WSpellingDictionary> m_pDictionary;
    QString m_strUserLex;
    bool m_bOpen = false;
};
