#pragma once
#include "CWordlist.h"

#include <QString>
#include <QStringList>

#include <functional>

// The wordlist service: .tyk and .mox files read into and written from
// wordlists, typed-word lookup, and the learning of picture choices.
// Messages for the user go through the message handler (the program shows
// them in a message box).
class CWordlists
{
public:
    // Texts the program shows.
    static QString CannotOpenText() { return QStringLiteral("El fichero de lista de palabras no se puede abrir."); }
    static QString TooManyEntriesText()
    {
        return QStringLiteral("La lista de palabras tiene demasiadas entradas para un fichero .mox (65535 como máximo).");
    }

    using MessageHandler = std::function<void(const QString&)>;
    static void SetMessageHandler(MessageHandler handler);
    static void Message(const QString& text);

    // Files. documentEntries, when given and not empty, are appended to a
    // .tyk read (the add-document-entries flag).
    int ReadWordlist(const QString& name, CWordlist& target, const CWordlist* documentEntries = nullptr);
    // False (with a message) when the file cannot be written, or a .mox file
    // would count more entries than its 16-bit count holds.
    bool WriteWordlist(const QString& path, const CWordlist& list);
    QString GetWordlistPath(const QString& name) const;
    static QString ReadWideLine(const QByteArray& data, qint64& pos, qint64* byteCount = nullptr);

    // Lookup.
    int FindWord(const QString& word, int choice, const CWordlist& list, int* highest, int* lowest) const;
    int FindEntry(const QString& word, int choice, const CWordlist& list, int* highest, int* lowest) const;
    int FindEntryIndex(int start, const QString& word, const CWordlist& list) const;
    int GetChoiceRange(int start, const QString& word, const CWordlist& list, int* lowest) const;
    int LocateWord(const CWordlist& list, const CWordlistEntry& entry, int* first, int* last, int* insertAt) const;
    static QString GetEntryPicture(int index, const CWordlist& list);
    static void AddEntryPicturesToList(int index, const CWordlist& list, QStringList& out);

    // Learning.
    struct Picture {
        QString path;
        int position = 0;
        int colour = 0;
    };
    // Records a word's pictures as a new entry: in docWordlist always, in
    // mainList and lookupList too when alsoMain is set. Nothing when the
    // word's text is empty or it shows more than one main picture, or when
    // an entry with the same pictures is already known. The word's picture
    // paths are lower-cased in place.
    void RememberWordPictures(const QString& wordText, QList<Picture>& pictures, bool alsoMain, CWordlist* mainList,
                              CWordlist* lookupList, CWordlist& docWordlist);
    void AddEntry(CWordlist& list, const CWordlistEntry& entry, bool renumber, bool compareSecondText);
    bool IsEquivalentEntry(int index, const CWordlistEntry& entry, const CWordlist& list, bool compareSecondText) const;
    static qint64 GetFileLength(const QString& path);
    void MakeChoiceDefault(const QString& word, int choice, CWordlist& list);
    void CopyEntryPictures(const QString& word, CWordlist& list);
    void ReplaceEntryAt(const CWordlistEntry& entry, int index, CWordlist& list);
    QString GetFirstGraphicsFolder() const;
    // Copies an entry's main picture into resource folder 3 ("3\graphics\"
    // + the first subfolder + the file name) and points the entry there.
    // A different file of that name already there makes a new name; a copy
    // that fails leaves the entry as it was.
    bool CopyPictureToFolder3(CWordlistEntry& entry);

    static QString TrimPunctuation(const QString& word, bool withInvertedQuestion);

    QString m_strTitle;
};
