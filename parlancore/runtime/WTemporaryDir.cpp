/*
 * Chooses a unique path at construction, but makes the directory only in create(). The destructor
 * deletes it with its contents, depth first, if auto-remove is still on.
 */
#include "WTemporaryDir.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

WTemporaryDir::WTemporaryDir()
    : WTemporaryDir(WTemporaryFSEntry::defaultTemplate())
{
}

WTemporaryDir::WTemporaryDir(const QString& fileTemplate)
    : WTemporaryFSEntry(fileTemplate)
    , m_dir(generateUniqueFilename(m_fileTemplate))
{
}

WTemporaryDir::~WTemporaryDir()
{
    if (m_autoRemove && m_dir.exists())
        emptyAndDestroy(m_dir);
}

bool WTemporaryDir::create()
{
    const QString p = m_dir.absolutePath();
    QDir().mkpath(QFileInfo(p).absolutePath());
    // mkdir sets the owner-only mode at creation, so mkpath above makes just the parents.
    if (::mkdir(QFile::encodeName(p).constData(), 0700) == 0)
        return true;
    return QFileInfo(p).isDir() && !QFileInfo(p).isSymLink();
}

void WTemporaryDir::emptyAndDestroy(const QDir& dir)
{
    const QString self = dir.absolutePath();
    if (QFileInfo(self).isSymLink()) {
        QFile::remove(self);
        return;
    }
    const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                    | QDir::NoDotAndDotDot);
    for (const QFileInfo& info : entries) {
        // isDir() is also true for a link to a directory, hence the second test.
        if (info.isDir() && !info.isSymLink())
            emptyAndDestroy(QDir(info.absoluteFilePath()));
        else
            QFile::remove(info.absoluteFilePath());
    }
    // rmdir removes only an empty directory, so it comes last; an entry that could not be deleted
    // keeps the directory in place.
    QDir().rmdir(self);
}
