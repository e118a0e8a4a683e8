/*
 * Filters and orders the browser's items for the view. The filter asks the file system model for
 * the real file name, because the shown text may be a gloss, while two folders or two files are
 * compared by the base class, by default on their shown text.
 */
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

QString WFileBrowserProxyModel::sourceFileName(int sourceRow, const QModelIndex& sourceParent) const
{
    auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
    if (!files)
        return QString();
    // Not fileName(): that is the display text, which the browser's model
    // replaces by a gloss.
    return files->fileInfo(files->index(sourceRow, filterKeyColumn(), sourceParent)).fileName();
}

bool WFileBrowserProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    // With another kind of source model every row is let through.
    if (!qobject_cast<WFileBrowserModel*>(sourceModel()))
        return true;
    // The name alone decides: a path ends as its last name does.
    return !sourceFileName(sourceRow, sourceParent).endsWith(QLatin1String("foldericon.emf"));
}

// Folders lead in an ascending sort; for a descending one the base class calls this with the sides
// swapped, so they come last.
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
