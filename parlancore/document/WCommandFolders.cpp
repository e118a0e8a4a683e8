/*
 * Looks up a folder by its identifier, first among the overrides and then from the directory
 * provider, and brings it to one form with forward slashes.
 */
#include "WCommandFolders.h"

#include "WDirectoryProvider.h"
#include "parlancore.h"

#include <QDir>

QHash<int, QString>& WCommandFolders::overrides()
{
    static QHash<int, QString> map;
    return map;
}

QString WCommandFolders::path(WDir::DirectoryIdentifier id)
{
    QString folder;
    // An override wins even when its folder is empty; the provider is then not asked.
    auto it = overrides().constFind(int(id));
    if (it != overrides().constEnd())
        folder = *it;
    else if (parlancore::pcl && parlancore::pcl->hasDirectoryProvider())
        folder = parlancore::pcl->directoryProvider()->path(id);
    folder = QDir::fromNativeSeparators(folder);
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

void WCommandFolders::setOverride(WDir::DirectoryIdentifier id, const QString& folder)
{
    overrides().insert(int(id), folder);
}

void WCommandFolders::clearOverrides()
{
    overrides().clear();
}
