#pragma once
#include <QList>
#include <QString>

// The picture gloss list: the words that label the shared pictures and
// their folders, each paired with a path relative to the shared pictures
// folder ("resourcesEs.txt" beside the program). The browser shows a
// picture or folder by its gloss.
class CPictureGlosses
{
public:
    // Adds the file's lines: UTF-16 little-endian after a two-byte mark,
    // each non-empty line the relative path, a tab and the gloss (split at
    // the last tab); a gloss "xxx" stands for the file name up to its first
    // ".". A file that cannot be read adds nothing. Returns the count added.
    int Load(const QString& path);
    void Clear() { m_entries.clear(); }
    bool IsEmpty() const { return m_entries.isEmpty(); }
    int Count() const { return int(m_entries.size()); }

    // The gloss of a path relative to the shared folder, compared exactly;
    // found tells whether the list holds it.
    QString Find(const QString& relative, bool* found = nullptr) const;

    // The label of a picture or folder named name inside folder: outside
    // the shared pictures folder (or with no shared folder) the name in
    // lower case; inside it, with an empty list, an empty text; else the
    // gloss of the relative path (lower-cased for a file, upper-cased for
    // a folder), or the path's last name when the list lacks it. found
    // tells whether the list held the picture or folder.
    QString PictureGloss(const QString& name, bool file, const QString& folder, const QString& sharedFolder,
                         bool* found = nullptr) const;

private:
    struct Entry {
        QString path;
        QString gloss;
    };
    QList<Entry> m_entries; // sorted by path
};
