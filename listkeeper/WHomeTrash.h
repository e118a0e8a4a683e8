#pragma once

#include <QString>

// The user's home trash, where deleted wordlist files go so that they can be
// fetched back. The toolkit's own move to the trash, when it cannot make the
// home trash (no data folder yet, or a file standing where the trash folder
// must be), makes "files" and "info" in the current folder instead, moves the
// file there and calls that success; so the home trash is made first, as the
// desktop's rules ask, and a file is only moved once it exists.
class WHomeTrash
{
public:
    // $XDG_DATA_HOME/Trash (~/.local/share/Trash when the variable is unset).
    static QString folder();
    // Makes the home trash with its "files" and "info" folders, the trash
    // folder readable by its owner only; false when it cannot be made.
    static bool prepare();
    // Moves a file to the trash; false (the file left where it was) when
    // the home trash cannot be made or the trash does not take the file.
    static bool moveToTrash(const QString& path);
};
