#pragma once
#include <QString>

// Where a program of the suite may keep what it writes on Linux. An
// installed copy is read-only; a program writes only in the user's own
// folders (XDG) and in the folder an administrator has made shared between
// every user of the machine.
//
// The shared folder, the first that holds:
//   1. $PARLANCE_SHARED_ROOT, when set (a session's or a test's own choice);
//   2. the administrator's setting: "Folder" in the [Shared] group of the
//      first "Pellix/folders.conf" of $XDG_CONFIG_DIRS (/etc/xdg by
//      default), when it names a folder this user can write;
//   3. the user's own stand-in, "Pellix/Shared" in $XDG_DATA_HOME
//      (~/.local/share), where what the programs keep "for every user" is
//      kept for this user alone.
// A setting of step 1 or 2 that names a folder this user cannot write is
// passed over, with a note saying so (sharedRootNote).
//
// Temporary files go to the user's runtime folder ($XDG_RUNTIME_DIR) when
// it is a private folder of this user, else below the user's cache folder.
class WUserFolders
{
public:
    // Absolute, "/" separators, no trailing "/". Not created here.
    static QString sharedRoot();
    // Empty, or a sentence for the person: why the shared folder named by a
    // setting is not the one used, and where their things are kept instead.
    static QString sharedRootNote();
    // Where to read what is shared by every user: the folder a setting
    // names as soon as it exists and this user may read it (what an
    // administrator put there for everyone: guides, settings, prepared
    // documents), even where they may not write it; else sharedRoot().
    static QString sharedRootToRead();
    // The user's own stand-in for the shared folder (step 3).
    static QString ownSharedRoot();
    // The administrator's settings file that names the shared folder (the
    // first that exists), or empty.
    static QString adminSettingsFile();

    // The user's private folder for temporary files: the runtime folder,
    // else "Pellix/tmp" in the cache folder (made, mode 0700).
    static QString temporaryRoot();
    // Points TMPDIR, unless the user has set it, at a private folder below
    // temporaryRoot(), so that the temporary files of this process and of
    // the programs it starts (the bridge, the speech engine, a PDF viewer)
    // stay in the user's own folders. Called first thing in main().
    static void keepTemporaryFilesPrivate();

private:
    WUserFolders() = delete;
};
