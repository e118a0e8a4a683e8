#pragma once
#include "CResourceInfo.h"

#include <QMap>
#include <QString>
#include <QStringList>

// Every picture listed in the picture packages (*.dat) of resource folders 1
// and 2, by lookup key: the package folder's code ("2", or "2\sub" for a
// package in a subfolder), "/", and the picture's relative path without its
// leading "./" ("2/graphics_co/a/apple.wmf"). Keys compare exactly. Built
// once at start-up; a listed picture is served by copying its bytes out of
// its package.
class CResourceIndex
{
public:
    CResourceIndex();
    ~CResourceIndex();

    bool AddFolder(const QString& folder, int folderNumber);
    bool ReadFolder(const QString& folder, QMap<QString, CResourceInfo>& map);
    bool HasEntries() const;
    bool Contains(const QString& key) const;
    CResourceInfo GetRecord(const QString& key) const;
    // Writes the picture's bytes to folder + fileName; false when the key is
    // unknown, the package cannot be read whole or the file not written.
    bool ExtractPicture(const QString& key, const QString& fileName, const QString& folder);

    QString Folder1() const { return m_strFolder1; }
    QString Folder2() const { return m_strFolder2; }
    int Count() const { return m_pEntries ? int(m_pEntries->size()) : 0; }
    QStringList Keys() const { return m_pEntries ? m_pEntries->keys() : QStringList(); }

    // The folder code of a package folder (resource folders 1, 2 and 7 by
    // their digit, lower case).
    static QString EncodeResourceFolder(const QString& path);
    // A relative name that stays below the folder it is put in: no empty
    // name, no "..", no absolute or drive part.
    static bool IsSafeRelativePath(const QString& path);

private:
    QString m_strFolder2;
    QString m_strFolder1;
    QMap<QString, CResourceInfo>* m_pEntries = nullptr;
};
