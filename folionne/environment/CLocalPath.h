#pragma once
#include <QString>

// Stored picture references and settings of the page-layout program name
// files the Windows way: "\" between folders, letters in any case. On
// Linux such a name is found by turning every "\" into "/" and matching
// each folder and file name without regard to case where the exact name is
// not on disk.
class CLocalPath
{
public:
    // "\" becomes "/"; doubled separators collapse to one.
    static QString toSlashes(const QString& path);
    // The file or folder on disk that the path names, in the disk's own
    // letter case; when some part is missing, the path with "/" separators
    // and the parts found so far in the disk's case.
    static QString find(const QString& path);
    static bool exists(const QString& path);
    static bool isFile(const QString& path);
    static bool isDir(const QString& path);
    // Case-insensitive prefix test of two Windows-form or local paths,
    // separators compared alike.
    static bool startsWithFolder(const QString& path, const QString& folder);
};
