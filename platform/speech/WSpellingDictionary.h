#pragma once
#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class QTextCodec;

// One spelling dictionary: a Hunspell affix and dictionary pair, Finnish
// through libvoikko, or a plain list of words. Words go in and come out as
// QString; the dictionary's own 8-bit encoding is dealt with here.
class WSpellingDictionary
{
public:
    enum Kind { Hunspell, Voikko, WordList };

    // Null with an error when either file is missing or unreadable.
    static std::unique_ptr<WSpellingDictionary> openHunspell(const QString& affixFile, const QString& dictionaryFile,
                                                             QString* error);
    // Starts reading a Hunspell dictionary on a thread of its own (it takes
    // a large part of a program's start-up); the next openHunspell of the
    // same two files takes it from there, waiting for it when it is not
    // done yet. Once taken, the files are read afresh each time again.
    static void preloadHunspell(const QString& affixFile, const QString& dictionaryFile);
    // Whether a read of those two files has been asked for and not taken yet.
    static bool isPreloading(const QString& affixFile, const QString& dictionaryFile);
    // From holdPreloads() on, a read asked for waits for releasePreloads()
    // (which starts it on its thread); one opened before that is read by
    // openHunspell then. A program holds them while its window is made, so
    // the read does not take the processor from it.
    static void holdPreloads();
    static void releasePreloads();
    // Lets a read asked for go untaken: one not started yet is never made,
    // one under way is waited for and freed.
    static void discardPreload(const QString& affixFile, const QString& dictionaryFile);
    // Finnish ("fi"); null with an error when libvoikko has no data for it.
    static std::unique_ptr<WSpellingDictionary> openVoikko(const QString& languageCode, QString* error);
    // Words accepted exactly as given; no suggestions.
    static std::unique_ptr<WSpellingDictionary> openWordList(const QStringList& words);

    // Where the system keeps its Hunspell dictionaries ("/usr/share/hunspell").
    static QString systemFolder();
    static void setSystemFolder(const QString& folder);
    // The system dictionary for a language name of the suite ("English_UK"):
    // the path without ".aff"/".dic" of the first installed candidate, or
    // empty when none is installed.
    static QString systemDictionary(const QString& languageName);
    // The libvoikko language code for a language name ("Finnish" -> "fi"),
    // empty when libvoikko does not serve it.
    static QString voikkoLanguage(const QString& languageName);

    ~WSpellingDictionary();
    WSpellingDictionary(const WSpellingDictionary&) = delete;
    WSpellingDictionary& operator=(const WSpellingDictionary&) = delete;

    Kind kind() const { return m_kind; }
    // The encoding the dictionary declares ("UTF-8", "ISO8859-7").
    QByteArray encodingName() const { return m_encoding; }
    // False when no converter exists for that encoding: the dictionary then
    // can neither check nor suggest.
    bool hasCodec() const { return m_codec != nullptr; }
    // The converter for an encoding name as dictionaries declare it, or null.
    static QTextCodec* codecFor(const QByteArray& encoding);

    bool spell(const QString& word) const;
    QStringList suggest(const QString& word) const;
    // The dictionary forms the word is made from ("come": "comer"), the
    // dictionary's order; empty when it knows none or is not Hunspell.
    QStringList stems(const QString& word) const;
    // Teach or forget a word for this session only.
    bool add(const QString& word);
    bool remove(const QString& word);

private:
    explicit WSpellingDictionary(Kind kind);
    QByteArray encode(const QString& word) const;
    QString decode(const char* text) const;

    Kind m_kind;
    QByteArray m_encoding = "UTF-8";
    QTextCodec* m_codec = nullptr;
    void* m_handle = nullptr; // Hunhandle or VoikkoHandle
    QSet<QString> m_words;    // a word list's words; runtime additions of voikko
};
