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
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    const QString trash = folder();
    if (!QFileInfo(trash).isDir()) {
        // A data folder made here is the user's alone, as the desktop's
        // rules ask of one made on demand.
        const QString dataHome = QFileInfo(trash).path();
        const bool madeDataHome = !QFileInfo::exists(dataHome);
        if (!QDir().mkpath(trash))
            return false;
        if (madeDataHome)
            QFile::setPermissions(dataHome, ownerOnly);
        QFile::setPermissions(trash, ownerOnly);
    }
    const QDir dir(trash);
    for (const QString& sub : {QStringLiteral("files"), QStringLiteral("info")}) {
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
