#pragma once
#include <QAbstractProxyModel>
#include <QList>
#include <QMap>
#include <QPersistentModelIndex>
#include <QPointer>

// Flattens an environment's two-level model of stacks and stackables into
// one list for the builder: the stackables of each stack in stack order,
// and a blank row for each stack that holds none.
class WEnvironmentBuilderProxyModel : public QAbstractProxyModel
{
    Q_OBJECT
public:
    explicit WEnvironmentBuilderProxyModel(QObject* parent = nullptr);
    ~WEnvironmentBuilderProxyModel() override;

    QAbstractItemModel* sourceModel() const;
    void setSourceModel(QAbstractItemModel* model) override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;

private slots:
    void onReset();
    void onSourceDataChanged(const QModelIndex& from, const QModelIndex& to);
    void onSourceRowsInserted(const QModelIndex& parent, int start, int end);
    void onSourceRowsAboutToBeRemoved(const QModelIndex& parent, int start, int end);
    void onSourceRowsRemoved(const QModelIndex& parent, int start, int end);

private:
    void buildTree() const;
    void insertIndex(const QModelIndex& index, QList<QPersistentModelIndex>& list) const;
    void clearTree() const;

    mutable QList<QPersistentModelIndex> m_rows;
    mutable QMap<QPersistentModelIndex, int> m_rowOfSource;
    QPointer<QAbstractItemModel> m_source;
    // A removal that covers no row of the list (a stack without stackables)
    // is followed by a silent rebuild instead of an unmatched end.
    bool m_removing = false;
};
