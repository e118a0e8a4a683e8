#pragma once
#include <QSortFilterProxyModel>

// Sorts folders before files and hides the folder pictures themselves.
class WFileBrowserProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit WFileBrowserProxyModel(QObject* parent = nullptr);
    ~WFileBrowserProxyModel() override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
    QString sourceFilePath(int sourceRow, const QModelIndex& sourceParent) const;
    // The row's own name, without walking up to its folder's path.
    QString sourceFileName(int sourceRow, const QModelIndex& sourceParent) const;
};
