#pragma once
#include <QHash>
#include <QString>

// The suite's well-known folders for the page-layout program, as the
// suite's other programs find them: the directory manifest
// "directories.xml" beside the program (a folder named under the module's
// own element, "Folionne2", before the common one; a relative path is taken
// from the program's folder), else the suite's built-in place. The
// identifiers are the linker's ("ProgramFiles", "SharedDocuments",
// "PelResources", "PellixPictures", "ThirdPartyResources",
// "LegacyPellixMyPics1", "LegacyPellixMyPics2").
//
// The shared documents the manifest names inside the installation are
// read-only; a copy prepared as "Documents/Pellix/Folionne2" in the folder
// shared by every user (WUserFolders) is used in their place.
class CKnownFolders
{
public:
    static QString ModuleName() { return QStringLiteral("Folionne2"); }

    // Every identifier with its folder (empty: the suite has none).
    static QHash<QString, QString> Read(const QString& programFolder);
    // Read, handed to CAppEnvironment as its known folders.
    static void Install(const QString& programFolder);

private:
    static QHash<QString, QString> fromManifest(const QString& programFolder);
    static QString builtIn(const QString& id, const QString& programFolder);
};
