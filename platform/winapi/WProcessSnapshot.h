#pragma once
#include <QList>
#include <QString>

// A snapshot of the running processes, read from /proc (the Windows code
// used the Tool Help snapshot for this).
class WProcessSnapshot
{
public:
    struct Entry {
        qint64 pid = 0;
        uint uid = 0;          // real user id of the process
        QString executable;    // file name only, no folder; may be empty
    };

    // Reads /proc. ok is false when the process list cannot be read at all.
    static QList<Entry> take(bool* ok = nullptr);

    // The current process's real user id.
    static uint currentUid();

    // Ends the process at once (SIGKILL). Refuses processes of other users
    // and the caller's own process. True when the signal was delivered.
    static bool terminate(const Entry& entry);

private:
    WProcessSnapshot() = delete;
};
