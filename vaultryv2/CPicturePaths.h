#pragma once
#include <QString>
#include <QStringList>

struct CVaultryState;

// Wordlist entries keep no full file paths: a picture, qualifier picture
// or sound is stored as its drawer's number, the kind folder ("graphics",
// "sounds", "qualifiers"; none in drawer 7), the folder inside it and the
// file name, joined with backslashes (2\graphics\vov-uk-co\a\age.wmf), so a
// list works whatever the drawers' folders are on a computer. Any other
// text is used as it is.
class CPicturePaths
{
public:
    struct Location {
        QString drawerFolder;
        QString folder;
        QString file;
    };

    // The stored form of a file inside a drawer ("" when it lies in none);
    // kindFolder is "\graphics\", "\sounds\" or "\qualifiers\".
    static QString MakeStoredPicturePath(const QString& fullPath, const QString& kindFolder, Location* where);
    // The drawer folder, folder and file name the location fields show;
    // with map set, drawer-2 paths show the folders really used.
    static Location SplitStoredPicturePath(const CVaultryState& state, const QString& stored, bool map);
    static QString MapDrawerTwoPath(const CVaultryState& state, const QString& stored);
    // The file a stored path names, with the symbol-set folders
    // substituted and, with coloured symbols on, drawer 2's colour folder;
    // kindFolder is "\graphics", "\sounds", "\qualifiers" or empty. Folder
    // and file names are matched without regard to case, as the stored
    // paths are lower case whatever the files are called.
    static QString ResolveStoredPicturePath(const CVaultryState& state, const QString& stored,
                                            const QString& kindFolder);
    static bool FileExists(const QString& path);
    // folder/name when that file can be read; otherwise "" after adding
    // every subfolder of folder (not those beginning with ".") to subfolders.
    static QString FindFileOrListSubfolders(const QString& folder, const QString& name, QStringList* subfolders);
    // The existing file or folder whose path matches path without regard
    // to case, component by component; path itself when none does.
    static QString MatchOnDisk(const QString& path);

private:
    CPicturePaths() = delete;
};
