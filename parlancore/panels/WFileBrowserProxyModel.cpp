#include "WFileBrowserProxyModel.h"

#include "WFileBrowserModel.h"

WFileBrowserProxyModel::WFileBrowserProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

WFileBrowserProxyModel::~WFileBrowserProxyModel() = default;

QString WFileBrowserProxyModel::sourceFilePath(int sourceRow, const QModelIndex& sourceParent) const
{
    auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
    if (!files)
        return QString();
    return files->filePath(files->index(sourceRow, filterKeyColumn(), sourceParent));
}

bool WFileBrowserProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (!qobject_cast<WFileBrowserModel*>(sourceModel()))
        return true;
    return !sourceFilePath(sourceRow, sourceParent).endsWith(QLatin1String("foldericon.emf"));
}

bool WFileBrowserProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    if (auto* files = qobject_cast<QFileSystemModel*>(sourceModel())) {
        const bool leftDir = files->isDir(left);
        const bool rightDir = files->isDir(right);
        if (leftDir != rightDir)
            return leftDir;
    }
    return QSortFilterProxyModel::lessThan(left, right);
}

#include "moc_WFileBrowserProxyModel.cpp"
