/*
 * Builds the home trash on demand and moves files into it; no state is kept, so moveToTrash checks
 * the folders again on each call.
 */
#include "WHomeTrash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

QString WHomeTrash::folder()
{
    // The toolkit's own data-home lookup, so that both name the same folder.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("Trash"));
}

bool WHomeTrash::prepare()
{
    const QString trash = folder();
    if (!QFileInfo(trash).isDir()) {
        if (!QDir().mkpath(trash))
            return false;
        // Reached just for a folder made here; an existing trash keeps its permissions.
        QFile::setPermissions(trash, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    const QDir dir(trash);
    for (const QString& sub : {QStringLiteral("files"), QStringLiteral("info")}) {
        // A plain file named "info" fails isDir, then mkdir, giving false.
        if (!QFileInfo(dir.filePath(sub)).isDir() && !dir.mkdir(sub))
            return false;
    }
    return true;
}

bool WHomeTrash::moveToTrash(const QString& path)
{
    if (!prepare())
        return false;
    return QFile::moveToTrash(path);
}
