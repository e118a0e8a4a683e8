/*
 * Lets running copies that share one temporary folder detect each other through QLockFile files
 * there, so that the last one to end can empty it. One process-wide lock object records whether
 * this copy holds its own file: CreateLockFile fills it and Shutdown clears it. The remaining
 * checks list the folder's "*.lock" files and probe each by trying to take it, which also deletes
 * the file of a copy that is gone.
 */
#include "CAppEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>

#include <memory>

namespace {

// Null means this copy holds no lock. The object has to outlive the call that makes it, because
// destroying a QLockFile releases its lock.
std::unique_ptr<QLockFile>& ownLock()
{
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

QString executableName()
{
    // A program file "My App.bin" gives "my_app", so lock names hold no spaces or capitals.
    QString name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toLower();
    if (name.isEmpty())
        name = QStringLiteral("folionne");
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    return name;
}

// The lock files of the temporary folder, the own one included.
QStringList lockFiles()
{
    const QString folder = CAppEnvironment::GetTempFolder();
    QDir dir(folder);
    QStringList files;
    for (const QFileInfo& info : dir.entryInfoList({QStringLiteral("*.lock")}, QDir::Files | QDir::NoDotAndDotDot))
        files.append(info.absoluteFilePath());
    return files;
}

// A lock is free when its copy is gone: taking it then succeeds, and the
// release removes the file.
bool takeIfFree(const QString& path)
{
    QLockFile other(path);
    // Zero turns off staleness by age, so a copy that has run for hours keeps its lock; QLockFile
    // still takes over one whose process is gone.
    other.setStaleLockTime(0);
    if (!other.tryLock(0))
        return false;
    other.unlock();
    return true;
}

QString ownLockPath()
{
    // Absolute, so that it compares equal to the paths lockFiles() returns.
    return QFileInfo(CAppEnvironment::GetTempFolder() + CAppEnvironment::GetLockFileName()).absoluteFilePath();
}

} // namespace

QString CAppEnvironment::GetLockFileName()
{
    return executableName() + QLatin1Char('-') + QString::number(QCoreApplication::applicationPid()) + QStringLiteral(".lock");
}

bool CAppEnvironment::CreateLockFile()
{
    if (ownLock())
        return true;
    auto lock = std::make_unique<QLockFile>(ownLockPath());
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        // The copy runs without a lock file; another copy may then empty
        // the folder under it.
        return false;
    }
    ownLock() = std::move(lock);
    return true;
}

bool CAppEnvironment::HoldsLockFile()
{
    return ownLock() != nullptr;
}

bool CAppEnvironment::NoOtherInstance()
{
    const QString own = ownLockPath();
    for (const QString& path : lockFiles()) {
        // The own name is passed over only while the lock is held; otherwise such a file is probed
        // like the rest.
        if (path == own && ownLock())
            continue;
        if (!takeIfFree(path))
            return false;
    }
    return true;
}

bool CAppEnvironment::InstanceRunning(qint64 pid)
{
    if (pid == QCoreApplication::applicationPid())
        return ownLock() != nullptr;
    // The leading "-" keeps id 23 from matching "folionne-123.lock".
    const QString suffix = QLatin1Char('-') + QString::number(pid) + QStringLiteral(".lock");
    for (const QString& path : lockFiles()) {
        if (!path.endsWith(suffix))
            continue;
        if (!takeIfFree(path))
            return true;
    }
    return false;
}

int CAppEnvironment::RemoveStaleLocks()
{
    const QString own = ownLockPath();
    int removed = 0;
    for (const QString& path : lockFiles()) {
        if (path == own)
            continue;
        if (takeIfFree(path))
            ++removed;
    }
    return removed;
}

int CAppEnvironment::DeleteTree(const QString& folder)
{
    QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return 0;
    int count = 0;
    // Hidden entries are not listed, so they stay; "." and ".." are
    // skipped by name. Links are removed as links, never followed.
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& info : entries) {
        // Applies at every depth: a subfolder that still holds a lock file is not empty, so the
        // rmdir below fails and it stays uncounted.
        if (info.fileName().endsWith(QLatin1String(".lock"), Qt::CaseInsensitive))
            continue;
        if (info.isDir() && !info.isSymLink()) {
            count += DeleteTree(info.absoluteFilePath());
            if (dir.rmdir(info.fileName()))
                ++count;
        } else if (QFile::remove(info.absoluteFilePath())) {
            ++count;
        }
    }
    return count;
}

int CAppEnvironment::EmptyTempFolder()
{
    const QString folder = GetTempFolder();
    return QFileInfo(folder).isDir() ? DeleteTree(folder) : 0;
}

void CAppEnvironment::Shutdown()
{
    const bool held = ownLock() != nullptr;
    if (held) {
        // The own lock goes first, so the probes below meet only other copies' locks.
        ownLock()->unlock();
        ownLock().reset();
    }
    if (NoOtherInstance())
        EmptyTempFolder();
    RemoveStaleLocks();
}
