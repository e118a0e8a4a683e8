#pragma once
#include <QString>

// The operating system's well-known folders that the library's directory
// provider builds on (on Windows these were the shell's special folders).
//
// Per-user folders come from the XDG/Qt standard locations. Machine-wide
// folders live below one shared root, the folder shared by every user that
// this user can write, else the user's own stand-in for it (WUserFolders).
// Program files: $PARLANCE_PROGRAM_FILES when set, else /opt; the
// installation's own folders are named by the directory manifest, so
// nothing is looked for there on an installed copy.
class WSpecialFolders
{
public:
    enum Folder {
        UserApplicationData,   // ~/.local/share
        UserDocuments,         // ~/Documents
        UserPictures,          // ~/Pictures
        ProgramFiles,          // /opt
        SharedDocuments,       // <shared root>/Documents
        SharedApplicationData, // <shared root>
        SharedPictures,        // <shared root>/Pictures
        SharedDesktop          // <shared root>/Desktop
    };

    // Absolute path with "/" separators and no trailing "/". With create
    // set, a missing folder is created (failures are silent, as the path is
    // still the right answer).
    static QString path(Folder folder, bool create = true);
    // As path, for reading only: the machine-wide folders lie below the
    // folder shared by every user that a setting names even where this
    // user may not write it (WUserFolders::sharedRootToRead). Never made.
    static QString pathToRead(Folder folder);

    // The folder that the system's temporary files go to (no trailing "/").
    static QString systemTemp();

private:
    WSpecialFolders() = delete;
};
