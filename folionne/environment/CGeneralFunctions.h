#pragma once
#include <QString>
#include <QStringList>

class CPictureGlosses;

// Small helpers of the page-layout program shared by its parts.
class CGeneralFunctions
{
public:
    static bool FileExists(const QString& path);
    // The folder's subfolders, each followed by "*" ("." and ".." left out),
    // then its picture files (jpg, jpeg, gif, tif, bmp, png, emf, wmf, any
    // letter case; with leaveOutRotated, no name containing "rotatedPrint");
    // each group sorted by its labels in the gloss list, when one is given
    // (a picture or folder it does not label by its name in small letters),
    // else by name. An empty or unreadable folder gives an empty list.
    static QStringList FillPictureList(const QString& folder, bool leaveOutRotated,
                                       const CPictureGlosses* glosses = nullptr,
                                       const QString& sharedFolder = QString());
    static int CountWords(const QString& text);
    static bool IsPictureFileName(const QString& name);
    // Rounds to the nearest integer: the value truncated, plus one when the
    // dropped fraction exceeds one half (an exact half rounds toward zero).
    static int RoundToNearest(double value);
    // Copies every file of the source folder into the target folder
    // (created; files there are overwritten), made read-only when asked,
    // and every subfolder whose name does not begin with "." the same way.
    // "." and ".." are told by their names, never by their place in the
    // listing; a linked folder is not followed (it could lead back into the
    // tree). A file that cannot be copied is skipped; false when any was.
    static bool CopyFolderFiles(const QString& source, const QString& target, bool readOnly);
};
