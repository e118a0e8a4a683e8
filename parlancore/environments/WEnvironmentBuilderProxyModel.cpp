/*
 * Turns a source tree into a single column by listing its leaves, the indexes without children, in
 * depth-first order. Two tables carry the mapping, from list row to source index and back; they
 * are built together on first use and thrown away together, never patched. Source signals are
 * translated into list signals where the affected rows form one block, and into a full reset
 * otherwise. A removal spans two source signals, joined by m_removing, so the begin and end calls
 * stay paired.
 */
#include "WEnvironmentBuilderProxyModel.h"

WEnvironmentBuilderProxyModel::WEnvironmentBuilderProxyModel(QObject* parent) : QAbstractProxyModel(parent) {}

WEnvironmentBuilderProxyModel::~WEnvironmentBuilderProxyModel() = default;

// Null once the source model is destroyed, since the pointer held is a QPointer.
QAbstractItemModel* WEnvironmentBuilderProxyModel::sourceModel() const { return m_source; }

// The old source is disconnected first, so its late signals cannot disturb the new list. A null
// model is allowed and leaves the list empty.
void WEnvironmentBuilderProxyModel::setSourceModel(QAbstractItemModel* model)
{
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = model;
    // The base keeps its own pointer for the default mappings of selections.
    QAbstractProxyModel::setSourceModel(model);
    onReset();
    if (!m_source)
        return;
    connect(m_source, &QAbstractItemModel::dataChanged, this, &WEnvironmentBuilderProxyModel::onSourceDataChanged);
    connect(m_source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            &WEnvironmentBuilderProxyModel::onSourceRowsAboutToBeRemoved);
    connect(m_source, &QAbstractItemModel::rowsRemoved, this, &WEnvironmentBuilderProxyModel::onSourceRowsRemoved);
    connect(m_source, &QAbstractItemModel::rowsInserted, this, &WEnvironmentBuilderProxyModel::onSourceRowsInserted);
    connect(m_source, &QAbstractItemModel::modelReset, this, &WEnvironmentBuilderProxyModel::onReset);
}

// Both tables go together: buildTree looks only at m_rowOfSource to decide whether to build, so a
// filled one would keep m_rows from being refilled.
void WEnvironmentBuilderProxyModel::clearTree() const
{
    m_rows.clear();
    m_rowOfSource.clear();
}

// Called at the head of the const accessors, which is why the tables are mutable. A source without
// leaves is walked again on each call, with the same empty result.
void WEnvironmentBuilderProxyModel::buildTree() const
{
    if (!m_source || !m_rowOfSource.isEmpty())
        return;
    QList<QPersistentModelIndex> list;
    insertIndex(QModelIndex(), list);
    m_rows = list;
    for (int i = 0; i < m_rows.size(); ++i)
        m_rowOfSource.insert(m_rows.at(i), i);
}

// Appends the leaves under index, or index itself when it has no rows. Stacks holding A and B,
// nothing, and C give the rows A, B, the empty stack itself and C. The invalid root is never
// appended, so an empty source gives an empty list.
void WEnvironmentBuilderProxyModel::insertIndex(const QModelIndex& index, QList<QPersistentModelIndex>& list) const
{
    const int rows = m_source->rowCount(index);
    if (index.isValid() && rows == 0)
        list.append(QPersistentModelIndex(index));
    for (int i = 0; i < rows; ++i)
        insertIndex(m_source->index(i, 0, index), list);
}

QModelIndex WEnvironmentBuilderProxyModel::index(int row, int column, const QModelIndex& parent) const
{
    buildTree();
    if (parent.isValid() || row < 0 || row >= m_rows.size() || column != 0)
        return QModelIndex();
    // The index carries nothing but its row number, so it is mapped through whatever tables exist
    // when it is used.
    return createIndex(row, 0);
}

QModelIndex WEnvironmentBuilderProxyModel::parent(const QModelIndex&) const { return QModelIndex(); }

int WEnvironmentBuilderProxyModel::rowCount(const QModelIndex& parent) const
{
    buildTree();
    return parent.isValid() ? 0 : int(m_rows.size());
}

bool WEnvironmentBuilderProxyModel::hasChildren(const QModelIndex& parent) const
{
    return !parent.isValid() && rowCount() > 0;
}

int WEnvironmentBuilderProxyModel::columnCount(const QModelIndex&) const { return 1; }

// An index kept from a longer list is answered with an empty value; rowCount also makes sure the
// tables are built.
QVariant WEnvironmentBuilderProxyModel::data(const QModelIndex& index, int role) const
{
    if (!m_source || !index.isValid() || index.row() >= rowCount())
        return QVariant();
    return m_source->data(mapToSource(index), role);
}

bool WEnvironmentBuilderProxyModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!m_source || !index.isValid() || index.row() >= rowCount())
        return false;
    return m_source->setData(mapToSource(index), value, role);
}

Qt::ItemFlags WEnvironmentBuilderProxyModel::flags(const QModelIndex& index) const
{
    buildTree();
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (!m_source)
        return QAbstractProxyModel::flags(index);
    return m_source->flags(mapToSource(index));
}

QModelIndex WEnvironmentBuilderProxyModel::mapToSource(const QModelIndex& proxyIndex) const
{
    buildTree();
    if (!proxyIndex.isValid() || proxyIndex.row() >= m_rows.size())
        return QModelIndex();
    return m_rows.at(proxyIndex.row());
}

QModelIndex WEnvironmentBuilderProxyModel::mapFromSource(const QModelIndex& sourceIndex) const
{
    buildTree();
    // Top-level source indexes have no counterpart here, not even an empty stack that owns a blank
    // row, although mapToSource leads from that row to the stack. Code that needs the blank row
    // must ask m_rowOfSource, as the removal handler does.
    if (!sourceIndex.isValid() || !sourceIndex.parent().isValid())
        return QModelIndex();
    const auto it = m_rowOfSource.constFind(QPersistentModelIndex(sourceIndex));
    if (it == m_rowOfSource.constEnd())
        return QModelIndex();
    return createIndex(it.value(), 0);
}

// Also the way out for the insertions and removals that cannot be told as one block of rows.
void WEnvironmentBuilderProxyModel::onReset()
{
    beginResetModel();
    clearTree();
    buildTree();
    endResetModel();
}

// Sends one signal for each row, so source rows 2 to 4 give three. The first row is mapped from
// the index as given, the others from column 0.
void WEnvironmentBuilderProxyModel::onSourceDataChanged(const QModelIndex& from, const QModelIndex& to)
{
    const QModelIndex first = mapFromSource(from);
    if (first.isValid())
        emit dataChanged(first, first);
    if (to == from || !to.isValid())
        return;
    for (int r = from.row() + 1; r <= to.row(); ++r) {
        const QModelIndex i = mapFromSource(from.sibling(r, 0));
        if (i.isValid())
            emit dataChanged(i, i);
    }
}

// The list rows must be worked out now, while the source still has the rows and the tables still
// match it.
void WEnvironmentBuilderProxyModel::onSourceRowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    if (!m_source)
        return;
    // A stack that loses all its stackables keeps a blank row: the rows do
    // not simply go, so the list is rebuilt afterwards.
    if (parent.isValid() && start == 0 && end >= m_source->rowCount(parent) - 1)
        return;
    // The first and last list rows of the removed source rows (a stack's
    // rows are those of its stackables).
    int first = -1;
    int last = -1;
    // With stacks holding A and B, nothing, and C, removing the first two stacks collects A at 0,
    // B at 1 and the blank row at 2, so rows 0 to 2 are announced.
    for (int r = start; r <= end; ++r) {
        const QModelIndex source = m_source->index(r, 0, parent);
        QList<QPersistentModelIndex> leaves;
        if (m_source->rowCount(source) == 0)
            leaves.append(QPersistentModelIndex(source));
        else
            insertIndex(source, leaves);
        for (const QPersistentModelIndex& leaf : leaves) {
            const QModelIndex p = mapFromSource(leaf);
            if (!p.isValid() && leaf.parent().isValid())
                continue;
            // A stack without stackables has its own blank row.
            const int row = p.isValid() ? p.row() : int(m_rowOfSource.value(leaf, -1));
            if (row < 0)
                continue;
            first = first < 0 ? row : qMin(first, row);
            last = qMax(last, row);
        }
    }
    if (first >= 0) {
        // The removal stays open until the source reports that its rows are gone; the flag tells
        // onSourceRowsRemoved to close it.
        beginRemoveRows(QModelIndex(), first, last);
        m_removing = true;
    }
}

// The tables are rebuilt before endRemoveRows, so views answering it read the shortened list. When
// no removal was opened, the whole list is reset.
void WEnvironmentBuilderProxyModel::onSourceRowsRemoved(const QModelIndex&, int, int)
{
    if (m_removing) {
        clearTree();
        buildTree();
        m_removing = false;
        endRemoveRows();
        return;
    }
    onReset();
}

// The source already has the new rows here, while m_rows still describes the list before them; the
// difference in size tells how many list rows were added.
void WEnvironmentBuilderProxyModel::onSourceRowsInserted(const QModelIndex& parent, int start, int end)
{
    if (!m_source)
        return;
    QList<QPersistentModelIndex> list;
    for (int r = start; r <= end; ++r) {
        const QModelIndex source = m_source->index(r, 0, parent);
        if (m_source->rowCount(source) == 0)
            list.append(QPersistentModelIndex(source));
        else
            insertIndex(source, list);
    }
    // Where the new rows go in the list: rebuilt, then looked up.
    QList<QPersistentModelIndex> rows;
    insertIndex(QModelIndex(), rows);
    int first = -1;
    int last = -1;
    for (int i = 0; i < rows.size(); ++i) {
        if (list.contains(rows.at(i))) {
            first = first < 0 ? i : first;
            last = i;
        }
    }
    // A stack that got its first stackable had a blank row already: the
    // number of rows changes only when the inserted rows are new in the list.
    const int added = int(rows.size()) - int(m_rows.size());
    // One block can be announced only if the new rows lie side by side and account for the whole
    // growth. Adding D after A and B, with C in the next stack, grows the list from 3 to 4 and
    // gives first and last 2. A first stackable in an empty stack gives a growth of 0 and a reset.
    if (first < 0 || added <= 0 || last - first + 1 != added) {
        onReset();
        return;
    }
    // The old tables stay in place until the insertion is announced, as views must still see the
    // former row count at that moment.
    beginInsertRows(QModelIndex(), first, last);
    clearTree();
    buildTree();
    endInsertRows();
}

#include "moc_WEnvironmentBuilderProxyModel.cpp"
