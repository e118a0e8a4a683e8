/*
 * Searches the file names of a WResourceStore and shows the matches in a model of their own.
 * runSearch checks the type of the data and passes the store to fillResults, which builds the
 * model and replaces the last one. A chosen match is sent out by selectedEntry as the row it had
 * in the store, so it counts only while the result is current.
 */
#include "WResourceStoreSearchResultBox.h"

#include "WHoardlineManager.h"
#include "WResourcePreviewer.h"
#include "WResourceStore.h"
#include "WSearchListView.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>

WResourceStoreSearchResultBox::WResourceStoreSearchResultBox(QWidget* parent) : WAbstractSearchResultBox(parent) {}

WResourceStoreSearchResultBox::~WResourceStoreSearchResultBox()
{
    delete m_results;
}

// Data of another type, or null, gives revision 0.
quint64 WResourceStoreSearchResultBox::revisionOf(QObject* data) const
{
    const auto* store = qobject_cast<WResourceStore*>(data);
    return store ? store->revision() : 0;
}

bool WResourceStoreSearchResultBox::runSearch(QObject* data, const QString& text)
{
    auto* store = qobject_cast<WResourceStore*>(data);
    if (!store)
        return false;
    searchedWordField()->setText(text);
    return fillResults(store, text);
}

bool WResourceStoreSearchResultBox::fillResults(WResourceStore* store, const QString& text)
{
    // Rows are positions in the list: a store changed since the designer
    // last looked at it would hand back the wrong pictures.
    if (store->isModified()) {
        invalidate();
        return false;
    }
    auto* model = new QStandardItemModel(this);
    const int count = int(store->blackWhiteNames().size());
    for (int row = 0; row < count; ++row) {
        const QString path = store->filePath(row, false);
        const int slash = int(path.lastIndexOf(QLatin1Char('/')));
        const QString name = slash < 0 ? path : path.mid(slash + 1);
        // An empty text is contained in every name, so it matches all pictures.
        if (!name.contains(text, Qt::CaseInsensitive))
            continue;
        auto* item = new QStandardItem(name);
        item->setEditable(false);
        item->setData(path, PathRole);
        // The match's own position differs from its list row: searching "cat" in cat.png, dog.png,
        // bobcat.png gives matches 0 and 1 with RowRole 0 and 2.
        item->setData(row, RowRole);
        model->appendRow(item);
    }
    const int rows = model->rowCount();
    matchLabel()->setText(rows == 0 ? tr("No match found.")
                                    : rows == 1 ? tr("1 match found.") : tr("%1 matches found.").arg(rows));
    showModel(model);
    // The old model goes only after showModel has been given the new one.
    delete m_results;
    m_results = model;
    return true;
}

void WResourceStoreSearchResultBox::clearResults()
{
    delete m_results;
}

void WResourceStoreSearchResultBox::selectedEntry(const QModelIndex& index)
{
    if (!index.isValid() || !qobject_cast<QStandardItemModel*>(resultList()->model()) || !resultIsCurrent())
        return;
    const WResourcePreviewer* previewer = WHoardlineManager::mgr()->resourcePreviewer();
    emit indexTo(index.data(RowRole).toInt(), previewer && previewer->colourBox()->isChecked());
}

#include "moc_WResourceStoreSearchResultBox.cpp"
