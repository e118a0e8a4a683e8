/*
 * Searches a WResourceData for entries whose word contains the given text and lists the matches.
 * Each match becomes an item carrying its word and identifiers as role data, so a chosen row can
 * be reported without going back to the entries. The revision of the data tells whether a result
 * still fits; a chosen row is reported only while the result is current.
 */
#include "WResourceDataSearchResultBox.h"

#include "WResourceData.h"
#include "WSearchListView.h"

#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>

WResourceDataSearchResultBox::WResourceDataSearchResultBox(QWidget* parent) : WAbstractSearchResultBox(parent) {}

WResourceDataSearchResultBox::~WResourceDataSearchResultBox()
{
    delete m_results;
}

quint64 WResourceDataSearchResultBox::revisionOf(QObject* data) const
{
    const auto* resource = qobject_cast<WResourceData*>(data);
    return resource ? resource->revision() : 0;
}

bool WResourceDataSearchResultBox::runSearch(QObject* data, const QString& text)
{
    auto* resource = qobject_cast<WResourceData*>(data);
    // False means the data is of another type; a search without matches still returns true.
    if (!resource)
        return false;
    searchedWordField()->setText(text);
    return fillResults(resource, text);
}

bool WResourceDataSearchResultBox::fillResults(WResourceData* data, const QString& text)
{
    auto* model = new QStandardItemModel(this);
    const WResourceData::EntryMap& entries = data->entries();
    const QString wordlist = data->wordlistId().toString();
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        const WWordlistEntry& entry = it.value().second;
        // The word is compared, not the display key, and case is ignored: "at" finds both "Cat"
        // and "bath". An empty text matches every entry.
        if (!entry.word().contains(text, Qt::CaseInsensitive))
            continue;
        auto* item = new QStandardItem(it.key().key);
        item->setEditable(false);
        item->setData(entry.word(), WordRole);
        item->setData(entry.uuid().toString(), EntryIdRole);
        item->setData(wordlist, WordlistIdRole);
        // Without a recorded backup this is an empty string, which selectedEntry() turns into a
        // null QUuid.
        item->setData(data->backupWordlistId(entry.uuid().toString()), BackupWordlistIdRole);
        model->appendRow(item);
    }
    const int rows = model->rowCount();
    matchLabel()->setText(rows == 0 ? tr("No match found.")
                                    : rows == 1 ? tr("1 match found.") : tr("%1 matches found.").arg(rows));
    // The new model is shown before the old one is deleted, so the list is not left on a destroyed
    // model in between.
    showModel(model);
    delete m_results;
    m_results = model;
    return true;
}

void WResourceDataSearchResultBox::clearResults()
{
    delete m_results;
}

void WResourceDataSearchResultBox::selectedEntry(const QModelIndex& index)
{
    if (!index.isValid() || !qobject_cast<QStandardItemModel*>(resultList()->model()) || !resultIsCurrent())
        return;
    // The display text is the entry's key in the map, such as "cat [1]", while WordRole holds the
    // entry's own word.
    emit indexTo(index.data(Qt::DisplayRole).toString(), index.data(WordRole).toString(),
                 QUuid(index.data(EntryIdRole).toString()), QUuid(index.data(WordlistIdRole).toString()),
                 QUuid(index.data(BackupWordlistIdRole).toString()));
}

#include "moc_WResourceDataSearchResultBox.cpp"
