/*
 * Serves a word's alternatives to a view as a two-level tree, with one top row per category in
 * ascending key order and the items of that category's data set below it. setDataSource empties
 * the model, reads the alternative list from the store, sorts the alternatives into data sets by
 * word count and finalises each set. Views then read pictures, words and alternative indexes
 * through data(). Category rows come from positions in m_dataSets, so a change to that map has to
 * be wrapped in a model reset or row insertion.
 */
#include "WSymbolChooserModel.h"

#include "WAbstractSymbolDataSet.h"
#include "WCmlAltList.h"
#include "WCmlCAlt.h"
#include "WCmlCMap.h"
#include "WCmlContentElementList.h"
#include "WCmlParserIndex.h"
#include "WDocumentCmlStore.h"
#include "WSymbolChooserDataSet.h"

#include <QDebug>

WSymbolChooserModel::WSymbolChooserModel(QObject* parent)
    : QAbstractItemModel(parent)
{
}

WSymbolChooserModel::~WSymbolChooserModel() = default;

WAbstractSymbolDataSet* WSymbolChooserModel::dataSetAtRow(int row) const
{
    if (row < 0 || row >= m_dataSets.size())
        return nullptr;
    return std::next(m_dataSets.begin(), row).value().data();
}

WAbstractSymbolDataSet* WSymbolChooserModel::dataSetForCategory(int category) const
{
    return m_dataSets.value(category).data();
}

int WSymbolChooserModel::visibleCount(const WAbstractSymbolDataSet* dataSet) const
{
    // A null set counts as empty, and a set of 130 items shows its first 100.
    return dataSet ? qMin(dataSet->count(), int(maxItemsPerCategory)) : 0;
}

int WSymbolChooserModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return int(m_dataSets.size());
    // Identifiers below 100 are categories, the rest are items, which have no children. The split
    // holds while there are no more than 100 categories.
    if (parent.internalId() < 100)
        return visibleCount(dataSetAtRow(parent.row()));
    return 0;
}

int WSymbolChooserModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QModelIndex WSymbolChooserModel::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0)
        return QModelIndex();
    if (!parent.isValid())
        return row < m_dataSets.size() ? createIndex(row, column, quintptr(row)) : QModelIndex();
    if (parent.internalId() >= 100)
        return QModelIndex();
    // Row 5 of category row 2 gets 100 * 2 + 5 + 100 = 305. The added 100 keeps the items of
    // category row 0 clear of the category identifiers.
    if (row < visibleCount(dataSetAtRow(parent.row())))
        return createIndex(row, column, quintptr(100 * parent.row() + row + 100));
    return QModelIndex();
}

QModelIndex WSymbolChooserModel::parent(const QModelIndex& index) const
{
    if (!index.isValid() || index.internalId() < 100)
        return QModelIndex();
    // Reverses the identifier made in index(): 305 / 100 - 1 gives category row 2.
    const int row = int(index.internalId() / 100) - 1;
    if (row < m_dataSets.size())
        return createIndex(row, 0, quintptr(row));
    return QModelIndex();
}

bool WSymbolChooserModel::hasChildren(const QModelIndex& parent) const
{
    if (!parent.isValid() || parent.internalId() >= 100)
        return false;
    const WAbstractSymbolDataSet* set = dataSetAtRow(parent.row());
    return set && set->count() > 0;
}

QVariant WSymbolChooserModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (index.internalId() < 100)
        return QString::number(index.row());
    const WAbstractSymbolDataSet* set = dataSetAtRow(int(index.internalId() / 100) - 1);
    if (!set)
        return QVariant();
    switch (role) {
    case Qt::DecorationRole:
        return QVariant::fromValue(set->data(index.row()));
    case Qt::UserRole:
        return QVariant::fromValue(set->cmapAt(index.row()));
    // The item's position in the alternative list, which differs from its row once the set has
    // been sorted or thinned out. Sets of another type give an invalid value.
    case Qt::UserRole + 1:
        if (qobject_cast<const WSymbolChooserDataSet*>(set)) {
            const auto items = set->dataSet();
            if (index.row() < items.size())
                if (const auto* item = dynamic_cast<const WSymbolChooserDataSet::WItem*>(items.at(index.row())))
                    return item->alternativeIndex();
        }
        return QVariant();
    default:
        return QVariant();
    }
}

QModelIndex WSymbolChooserModel::index(const WCmlCMap& word, int category) const
{
    if (!m_dataSets.contains(category))
        return QModelIndex();
    const QModelIndex parentIndex = index(rowFromCategory(category), 0);
    const WAbstractSymbolDataSet* set = m_dataSets.value(category).data();
    if (!set)
        return QModelIndex();
    // The search stops at the visible rows, so a word beyond the limit is reported as not found;
    // of several equal hashes the first wins.
    const int n = visibleCount(set);
    for (int i = 0; i < n; ++i)
        if (set->cmapAt(i).nodeHash(false) == word.nodeHash(false))
            return index(i, 0, parentIndex);
    return QModelIndex();
}

void WSymbolChooserModel::setDataSource(WDocumentCmlStore* store, const WCmlParserIndex& elementIndex,
                                        const WCmlParserIndex& selectedAlternative, int characterIndex)
{
    // The reset opens before the old sets are deleted, and every way out must close it. A rejected
    // source therefore still leaves the model empty.
    beginResetModel();
    clearData();
    if (!store || elementIndex.parser() != store) {
        qWarning() << "WSymbolChooserModel: WParagraphSentenceElement is not linked to a document CML store!";
        endResetModel();
        return;
    }
    const auto* current = dynamic_cast<const WCmlCAlt*>(store->element(selectedAlternative));
    const auto* list = dynamic_cast<const WCmlAltList*>(store->element(elementIndex));
    if (current && list)
        buildDataFromAltList(*list, characterIndex, *current, store);
    endResetModel();
}

void WSymbolChooserModel::buildDataFromAltList(const WCmlAltList& list, int characterIndex, const WCmlCAlt& current,
                                               WDocumentCmlStore* store)
{
    const auto& alternatives = list.alternatives();
    for (int i = 0; i < alternatives.size(); ++i) {
        const WCmlCAlt& alternative = alternatives.at(i);
        const WCmlContentElementList& elements = alternative.elements();
        const int n = elements.size();
        // Worked out anew for each alternative, because words of different lengths put the same
        // character position in a different element.
        const int e = contentElementFromCharacterIndex(characterIndex, elements);
        // Among alternatives as long as the current one, only those that
        // differ from it in the word under the cursor are offered.
        if (n > 1 && current.elements().size() == n) {
            bool same = true;
            for (int k = 0; k < n && same; ++k)
                if (k != e && elements.at(k)->nodeHash(false) != current.elements().at(k)->nodeHash(false))
                    same = false;
            if (!same)
                continue;
        }
        // The empty case is tested first, since e is 0 even when there is no element to read.
        if (n == 0 || !dynamic_cast<const WCmlCMap*>(elements.at(e)))
            continue;
        auto* set = qobject_cast<WSymbolChooserDataSet*>(m_dataSets.value(n).data());
        if (!set) {
            // The set keeps its own copy of the no-symbol entry, so setNoSymbolEntry must be
            // called before the model is filled to have an effect.
            set = new WSymbolChooserDataSet(store, m_noSymbol, this);
            connect(set, &WAbstractSymbolDataSet::dataSetChanged, this, &WSymbolChooserModel::slotDataSetChanged);
            m_dataSets.insert(n, set);
        }
        set->addCAlt(e, alternative, i);
    }
    // Finalising waits until all alternatives are in, because it sorts and filters each set as a
    // whole.
    for (auto it = m_dataSets.begin(); it != m_dataSets.end(); ++it)
        if (it.value())
            it.value()->finaliseDataSet();
}

// Sends no model signals itself, so callers wrap it in a reset as clear() does. A set already
// destroyed elsewhere reads as null through its QPointer, and deleting null does nothing.
void WSymbolChooserModel::clearData()
{
    for (auto& set : m_dataSets)
        delete set.data();
    m_dataSets.clear();
}

void WSymbolChooserModel::clear()
{
    beginResetModel();
    clearData();
    endResetModel();
}

int WSymbolChooserModel::contentElementFromCharacterIndex(int characterIndex, const WCmlContentElementList& elements)
{
    if (elements.size() <= 1)
        return 0;
    int sum = 0;
    for (int i = 0; i < elements.size(); ++i) {
        // The extra 1 is the space after each word. For "ice cream" the sums are 4 and 10, so
        // positions 0 to 3 give element 0 and 4 to 9 give element 1; from 10 on, the result falls
        // back to 0.
        sum += int(elements.at(i)->text().size()) + 1;
        if (sum > characterIndex)
            return i;
    }
    return 0;
}

int WSymbolChooserModel::wordIndexFromCharacterIndex(int characterIndex, const QString& text)
{
    // Clamping makes a negative position count no spaces and one past the end count them all. In
    // "ice cream", position 3 gives word 0 and position 4 gives word 1.
    const int end = qBound(0, characterIndex, int(text.size()));
    int spaces = 0;
    for (int i = 0; i < end; ++i)
        if (text.at(i) == QLatin1Char(' '))
            ++spaces;
    return spaces;
}

QModelIndex WSymbolChooserModel::getNextItemIndex(const QModelIndex& current, bool skipNoSymbolEntry) const
{
    if (m_dataSets.isEmpty())
        return QModelIndex();
    const QModelIndex category = current.parent();
    int categoryRow = category.isValid() ? category.row() : 0;
    // Without a selected item the row starts at -1, so the step below lands on the first item of
    // the first category.
    int row = category.isValid() ? current.row() : -1;
    // Decided by the category being left: starting from the last one, a no-symbol entry is not
    // skipped.
    const bool skip = skipNoSymbolEntry && categoryRow < m_dataSets.size() - 1;
    ++row;
    int guard = 0;
    // Passes over empty categories and wraps from the last to the first. With 3 and 2 items, the
    // step after the third item reaches category row 1, and the step after the fifth returns to
    // the start. The guard ends the loop when every category is empty, and the result is then an
    // invalid index.
    while (row >= rowCount(index(categoryRow, 0)) && guard++ <= m_dataSets.size()) {
        row = 0;
        categoryRow = (categoryRow + 1) % int(m_dataSets.size());
    }
    const QModelIndex next = index(row, 0, index(categoryRow, 0));
    // The second call passes false, so at most one entry is skipped and the recursion ends there.
    if (skip && next.isValid() && isNoSymbolEntry(next))
        return getNextItemIndex(next, false);
    return next;
}

bool WSymbolChooserModel::isNoSymbolEntry(const QModelIndex& index) const
{
    return data(index, Qt::UserRole).value<WCmlCMap>().concepts().isEmpty();
}

int WSymbolChooserModel::categoryFromParentIndex(const QModelIndex& index) const
{
    if (!index.isValid() || index.internalId() >= 100 || index.row() >= m_dataSets.size())
        return 0;
    // Row and category differ when keys have gaps: with keys 1 and 3, row 1 is category 3.
    return std::next(m_dataSets.begin(), index.row()).key();
}

// Counts the smaller keys, so it also gives the row an absent category would take: with keys 1 and
// 3, category 2 gives row 1. addDataSet relies on this to announce the row before inserting.
int WSymbolChooserModel::rowFromCategory(int category) const
{
    int row = 0;
    for (auto it = m_dataSets.begin(); it != m_dataSets.end(); ++it)
        if (it.key() < category)
            ++row;
    return row;
}

void WSymbolChooserModel::addDataSet(WAbstractSymbolDataSet* dataSet, int category)
{
    // The model owns its data sets (it deletes one it replaces or clears),
    // so a set handed over without a parent goes with the model too.
    if (dataSet)
        dataSet->setParent(this);
    const int row = rowFromCategory(category);
    const bool replacing = m_dataSets.contains(category);
    if (replacing) {
        beginResetModel();
        // Handing over the set already held changes nothing: deleting it
        // first would leave the model holding a freed set.
        WAbstractSymbolDataSet* previous = m_dataSets.value(category).data();
        if (previous != dataSet)
            delete previous;
        m_dataSets.insert(category, dataSet);
        endResetModel();
        return;
    }
    beginInsertRows(QModelIndex(), row, row);
    m_dataSets.insert(category, dataSet);
    endInsertRows();
}

void WSymbolChooserModel::slotDataSetChanged()
{
    // sender() is set just while a signal is being delivered, so a direct call does nothing.
    auto* set = qobject_cast<WSymbolChooserDataSet*>(sender());
    if (!set)
        return;
    // A picture the set waited for has arrived: its items repaint.
    for (auto it = m_dataSets.begin(); it != m_dataSets.end(); ++it) {
        if (it.value() != set)
            continue;
        const QModelIndex category = index(rowFromCategory(it.key()), 0);
        const int n = rowCount(category);
        // With no visible rows, n - 1 would be -1 and give an invalid index.
        if (n > 0)
            emit dataChanged(index(0, 0, category), index(n - 1, 0, category), {Qt::DecorationRole});
    }
}

#include "moc_WSymbolChooserModel.cpp"
