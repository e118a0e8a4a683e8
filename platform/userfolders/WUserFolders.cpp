/*
 * Decides where files shared by all users and temporary files go, testing each candidate folder
 * and falling back to one of the user's own. The shared folder comes from an environment variable,
 * else from the administrator's settings file, else from the user's data folder. Nothing is
 * cached: each call looks at the environment and the disk again, so answers can change while the
 * program runs. Temporary files go to a folder that is closed to other users.
 */
#include "WUserFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QString clean(const QString& p)
{
    QString r = QDir::cleanPath(p);
    while (r.size() > 1 && r.endsWith(QLatin1Char('/')))
        r.chop(1);
    return r;
}

bool canWrite(const QString& folder)
{
    // Making a file in a folder needs both the write and the search right, so write alone is not
    // enough.
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

// A folder that exists and that this user may write in, or one that does
// not exist yet and can be made (its nearest existing parent is writable).
bool usable(const QString& folder, bool mayBeMade)
{
    const QFileInfo info(folder);
    if (info.exists())
        return info.isDir() && canWrite(folder);
    if (!mayBeMade)
        return false;
    // Climbs to the nearest existing ancestor: for /srv/a/b with just /srv present it tests /srv.
    // The size check ends the climb at "/". Nothing is created here.
    QString parent = QFileInfo(folder).absolutePath();
    while (!QFileInfo::exists(parent) && parent.size() > 1)
        parent = QFileInfo(parent).absolutePath();
    return QFileInfo(parent).isDir() && canWrite(parent);
}

QString dataHome()
{
    QString p = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (p.isEmpty())
        p = QDir::homePath() + QStringLiteral("/.local/share");
    return clean(p);
}

// The folder to use and, when a named folder had to be passed over, a sentence for the user saying
// why; otherwise the note is empty.
struct Choice {
    QString root;
    QString note;
};

QString adminFolder(QString* file)
{
    *file = WUserFolders::adminSettingsFile();
    if (file->isEmpty())
        return QString();
    QSettings settings(*file, QSettings::IniFormat);
    return settings.value(QStringLiteral("Shared/Folder")).toString().trimmed();
}

QString namedFolder()
{
    const QString named = qEnvironmentVariable("PARLANCE_SHARED_ROOT");
    if (!named.isEmpty())
        return named;
    QString file;
    return adminFolder(&file);
}

// Always yields a root. A folder named by the variable may still be missing if it can be made,
// while one named by the administrator must already exist. When the named folder is unusable the
// user's own is returned with a note.
Choice choose()
{
    const QString own = WUserFolders::ownSharedRoot();
    QString named = qEnvironmentVariable("PARLANCE_SHARED_ROOT");
    bool mayBeMade = true;
    if (named.isEmpty()) {
        QString file;
        named = adminFolder(&file);
        // The administrator makes the shared folder and gives it its rights:
        // a program does not make one of its own in its place.
        mayBeMade = false;
    }
    if (named.isEmpty())
        return {own, QString()};
    if (QDir::isAbsolutePath(named) && usable(named, mayBeMade))
        return {clean(named), QString()};
    const QString why = QDir::isAbsolutePath(named) && QFileInfo::exists(named)
        ? QCoreApplication::translate("WUserFolders",
                                      "You cannot write in the folder shared by every user of this computer, %1.")
        : QCoreApplication::translate("WUserFolders",
                                      "The folder shared by every user of this computer, %1, does not exist.");
    return {own, why.arg(QDir::toNativeSeparators(named)) + QLatin1Char(' ')
                     + QCoreApplication::translate("WUserFolders",
                                                   "What you keep for every user is kept in your own folder %1 instead.")
                           .arg(QDir::toNativeSeparators(own))};
}

// A real folder (no link) of this user's that only this user can enter.
bool privateFolder(const QString& folder)
{
    // Uses lstat so that a link is judged as a link and refused. The mask 077 covers the group and
    // other rights: mode 0700 passes, 0750 leaves 050 and fails.
    struct stat st;
    return ::lstat(QFile::encodeName(folder).constData(), &st) == 0 && S_ISDIR(st.st_mode)
        && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

// Makes folder (and its parents) when missing and keeps it to this user.
bool makePrivate(const QString& folder)
{
    if (!QFileInfo::exists(folder) && !QDir().mkpath(folder))
        return false;
    struct stat st;
    const QByteArray native = QFile::encodeName(folder);
    // Type and owner are checked before chmod, which would follow a link to its target. A folder
    // of this user's with mode 0755 is then narrowed to 0700.
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    return (st.st_mode & 077) == 0 || ::chmod(native.constData(), 0700) == 0;
}

} // namespace

QString WUserFolders::sharedRoot()
{
    return choose().root;
}

QString WUserFolders::sharedRootNote()
{
    return choose().note;
}

// Reading asks for less than sharedRoot: a named folder the user can list but not write in is
// still accepted here. So the two may return different folders.
QString WUserFolders::sharedRootToRead()
{
    const QString named = namedFolder();
    if (!named.isEmpty() && QDir::isAbsolutePath(named) && QFileInfo(named).isDir()
        && ::access(QFile::encodeName(named).constData(), R_OK | X_OK) == 0)
        return clean(named);
    return sharedRoot();
}

QString WUserFolders::ownSharedRoot()
{
    return dataHome() + QStringLiteral("/Pellix/Shared");
}

QString WUserFolders::adminSettingsFile()
{
    QString dirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
    if (dirs.isEmpty())
        dirs = QStringLiteral("/etc/xdg");
    // The first folder in the list that holds the file wins, and relative entries are skipped.
    for (const QString& dir : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (!QDir::isAbsolutePath(dir))
            continue;
        const QString file = clean(dir) + QStringLiteral("/Pellix/folders.conf");
        if (QFileInfo(file).isFile())
            return file;
    }
    return QString();
}

QString WUserFolders::temporaryRoot()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // The runtime folder is used just when it is already private to this user; its rights are not
    // altered. Otherwise the cache folder serves, and the result is empty if that cannot be made
    // private either.
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && privateFolder(runtime)) {
        const QString mine = clean(runtime) + QStringLiteral("/Pellix");
        if (makePrivate(mine))
            return mine;
    }
    QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty())
        cache = QDir::homePath() + QStringLiteral("/.cache");
    const QString mine = clean(cache) + QStringLiteral("/Pellix/tmp");
    return makePrivate(mine) ? mine : QString();
}

void WUserFolders::keepTemporaryFilesPrivate()
{
    if (!qEnvironmentVariableIsEmpty("TMPDIR"))
        return; // the user's own choice
    // Changes the environment of the whole process and of programs it starts later, so call it
    // before temporary files are made. If no private folder is found, TMPDIR stays unset.
    const QString folder = temporaryRoot();
    if (!folder.isEmpty())
        qputenv("TMPDIR", QFile::encodeName(folder));
}
