/*
 * Builds the process list by walking the numbered folders of /proc and reading each one's owner
 * and program name. Processes come and go during the walk, so an entry describes its process only
 * at the moment it was read; terminate() later checks the owner stored in the entry.
 */
#include "WProcessSnapshot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace {

// The line holds several ids and the first is the real one: "Uid: 1000 0 0 0" gives 1000. On
// failure *uid is left as it was.
bool readUid(const QString& procDir, uint* uid)
{
    QFile status(procDir + QStringLiteral("/status"));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    // Files below /proc report a size of 0, so read until the end rather
    // than trusting atEnd().
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray& line : lines) {
        if (line.startsWith("Uid:")) {
            const QList<QByteArray> parts = line.mid(4).simplified().split(' ');
            bool ok = false;
            const uint v = parts.value(0).toUInt(&ok);
            if (ok)
                *uid = v;
            return ok;
        }
    }
    return false;
}

QString executableName(const QString& procDir)
{
    // The executable's own file (readable for our own processes); a binary
    // replaced on disk shows " (deleted)" after its name.
    QString exe = QFile::symLinkTarget(procDir + QStringLiteral("/exe"));
    if (!exe.isEmpty()) {
        const QString deleted = QStringLiteral(" (deleted)");
        if (exe.endsWith(deleted))
            exe.chop(deleted.size());
        return QFileInfo(exe).fileName();
    }
    // Otherwise the first word of the command line.
    QFile cmd(procDir + QStringLiteral("/cmdline"));
    // The words in cmdline are separated by null bytes, so the first null ends argv[0]. Kernel
    // threads have an empty cmdline and end up with an empty name.
    if (cmd.open(QIODevice::ReadOnly)) {
        const QByteArray all = cmd.readAll();
        const QByteArray argv0 = all.left(all.indexOf('\0'));
        if (!argv0.isEmpty())
            return QFileInfo(QString::fromLocal8Bit(argv0)).fileName();
    }
    return QString();
}

} // namespace

QList<WProcessSnapshot::Entry> WProcessSnapshot::take(bool* ok)
{
    QList<Entry> result;
    QDir proc(QStringLiteral("/proc"));
    if (!proc.exists()) {
        if (ok)
            *ok = false;
        return result;
    }
    const QStringList names = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        bool isPid = false;
        const qint64 pid = name.toLongLong(&isPid);
        if (!isPid || pid <= 0)
            continue;
        const QString dir = QStringLiteral("/proc/") + name;
        Entry e;
        e.pid = pid;
        if (!readUid(dir, &e.uid))
            continue; // gone while we looked
        e.executable = executableName(dir);
        result << e;
    }
    if (ok)
        *ok = true;
    return result;
}

uint WProcessSnapshot::currentUid()
{
    return static_cast<uint>(::getuid());
}

bool WProcessSnapshot::terminate(const Entry& entry)
{
    // kill() takes 0 and negative numbers as process groups, and -1 as every process it may
    // signal, so such a pid must not reach it.
    if (entry.pid <= 0 || entry.pid == static_cast<qint64>(::getpid()))
        return false;
    if (entry.uid != currentUid())
        return false;
    return ::kill(static_cast<pid_t>(entry.pid), SIGKILL) == 0;
}
