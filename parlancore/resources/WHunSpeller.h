#pragma once
#include "WExtraSpeller.h"

#include <memory>

class WSpellingDictionary;

// The dictionary speller: a main dictionary for the language (the suite's
// own "<language>.aff"/".dic" pair when installed, else the system's
// Hunspell dictionary for it, Finnish through libvoikko) and a custom
// dictionary of the words the user has taught ("<language>_custom.dic": the
// number of words, then one word per line, sorted, in the main dictionary's
// encoding).
//
// A taught word that cannot be written to the custom dictionary stays known
// until the program ends, and addWord reports the failure; the file is
// replaced only through a complete temporary copy, so a crash while writing
// leaves the old file whole.
class WHunSpeller : public WExtraSpeller
{
    Q_OBJECT
public:
    explicit WHunSpeller(QObject* parent = nullptr);
    ~WHunSpeller() override;

    bool loadDictionaries() override;
    void unloadDictionaries() override;
    bool isLoaded() const override;
    bool checkWord(const QString& word) override;
    void suggestions(const QString& word, QStringList& list) override;
    bool addWord(const QString& word) override;
    void customWords(QStringList& list) override;
    bool removeWord(const QString& word) override;

    // Folders (ending in "/") of the suite's own dictionaries and of the
    // custom dictionaries; the application's when none is set.
    void setDictionaryFolder(const QString& folder) { m_dictionaryFolder = folder; }
    void setCustomFolder(const QString& folder) { m_customFolder = folder; }
    QString dictionaryFolder() const;
    QString customFolder() const;
    // Whether the system's dictionaries may stand in (true by default).
    void setUseSystemDictionaries(bool use) { m_useSystem = use; }
    QString customDictionaryPath() const;
    // The encoding of the main dictionary ("UTF-8"); empty when unloaded.
    QByteArray dictionaryEncoding() const;

    // Starts reading, on a thread of its own, the main dictionary a speller
    // of the application will load for that language (the suite's own or
    // the system's Hunspell dictionary), so that loading it later is quick.
    static void preload(const QString& languageName);
    // Between these two, a read ahead asked for waits (see
    // WSpellingDictionary::holdPreloads): a program holds it until its
    // first window takes keys, so that on a busy or single processor the
    // read does not slow the window down.
    static void holdReadAhead();
    static void releaseReadAhead();
    // With this on, a main dictionary that a preload is still reading is
    // taken at the speller's first use rather than waited for while loading:
    // a program's window comes up while the dictionary is read. The speller
    // counts as loaded meanwhile; should the read then fail, it is not, and
    // spellerInitialised() says so.
    void setTakePreloadAtFirstUse(bool on) { m_takeAtFirstUse = on; }

private:
    // The main dictionary's two files for a language: the suite's own in
    // ownFolder, else the system's when allowed; empty when there is none
    // (or Finnish, which Voikko spells).
    static QStringList hunspellFiles(const QString& language, const QString& ownFolder, bool useSystem);
    QStringList readCustomFile() const;
    bool writeCustomFile(const QStringList& words);
    bool loadNow();
    // Loads a dictionary whose load was put off; every use calls it first.
    void settle();

    std::unique_ptr<WSpellingDictionary> m_main;
    std::unique_ptr<WSpellingDictionary> m_custom;
    QString m_mainAffix; // the affix file the custom dictionary is read with
    QStringList m_unsaved; // taught words the custom file could not take
    QString m_dictionaryFolder;
    QString m_customFolder;
    bool m_useSystem = true;
    bool m_takeAtFirstUse = false;
    bool m_deferred = false;
    QStringList m_deferredFiles; // the two files of the read put off
};
