/*
 * Lists the keys of a set of entries and lets the user exchange the entries behind neighbouring
 * keys. setEntries() takes a copy of the map and makes the list model from its keys, so it must
 * run before the dialog is shown. The rows keep their text from then on: move() changes m_entries
 * alone, and a row's text is the key by which its entry is found. The previewer shows the first
 * entry when the dialog opens and later the one that is clicked or activated.
 */
#include "WPreferenceDialog.h"

#include "WHoardlineManager.h"
#include "WIconProvider.h"
#include "WResourcePreviewer.h"
#include "parlancore.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QShowEvent>
#include <QSpacerItem>
#include <QStringListModel>
#include <QToolButton>

#include <algorithm>

namespace {
// Gives an empty icon when there is no library object or no provider, so the dialog can be built
// without them; both buttons carry a text as well.
QIcon providerIcon(const char* name)
{
    if (parlancore::pcl)
        if (WIconProvider* provider = parlancore::pcl->iconProvider())
            return provider->icon(QLatin1String(name));
    return QIcon();
}
} // namespace

WPreferenceDialog::WPreferenceDialog(QWidget* parent) : WDialogBase(parent)
{
    setObjectName(QStringLiteral("WPreferenceDialogClass"));
    resize(386, 339);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    auto* group = new QGroupBox(tr("Symbol Preference"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    auto* inner = new QGridLayout(group);
    inner->setSpacing(6);
    inner->setContentsMargins(11, 11, 11, 11);
    auto* label = new QLabel(tr("Chosen word(s) -"), group);
    label->setObjectName(QStringLiteral("label"));
    inner->addWidget(label, 0, 0);
    m_word = new QLineEdit(group);
    m_word->setObjectName(QStringLiteral("lineEdit"));
    inner->addWidget(m_word, 0, 1, 1, 2);
    m_list = new QListView(group);
    m_list->setObjectName(QStringLiteral("listView"));
    // The row text serves as the key into m_entries, so an edited row would no longer find its
    // entry.
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    inner->addWidget(m_list, 1, 0, 3, 2);
    m_up = new QToolButton(group);
    m_up->setObjectName(QStringLiteral("buttonUp"));
    m_up->setText(tr("Up"));
    m_up->setIcon(providerIcon("toolbutton-up"));
    inner->addWidget(m_up, 1, 2);
    m_down = new QToolButton(group);
    m_down->setObjectName(QStringLiteral("buttonDown"));
    m_down->setText(tr("Dn"));
    m_down->setIcon(providerIcon("toolbutton-down"));
    inner->addWidget(m_down, 2, 2);
    inner->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 2);
    grid->addWidget(group, 0, 0, 1, 2);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    grid->addWidget(buttons, 1, 1);
    setWindowTitle(tr("Symbol Preference"));

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_up, &QToolButton::clicked, this, &WPreferenceDialog::up);
    connect(m_down, &QToolButton::clicked, this, &WPreferenceDialog::down);
    connect(m_list, &QListView::clicked, this, &WPreferenceDialog::selectedEntry);
    connect(m_list, &QListView::activated, this, &WPreferenceDialog::selectedEntry);
}

void WPreferenceDialog::setEntries(const WResourceData::EntryMap& entries, const QUuid& wordlistInfoId)
{
    m_entries = entries;
    m_wordlistInfoId = wordlistInfoId;
    if (entries.isEmpty())
        return;
    QStringList keys;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        keys << it.key().key;
    // setModel() gives the view a new selection model and deletes neither the old one nor the old
    // model. Both are noted here and deleted after the change; on the first call they are null,
    // which delete accepts.
    QItemSelectionModel* oldSelection = m_list->selectionModel();
    QAbstractItemModel* old = m_list->model();
    m_model = new QStringListModel(keys, m_list);
    m_list->setModel(m_model);
    m_word->setText(keys.first());
    delete oldSelection;
    delete old;
}

// Does nothing without a previewer, before setEntries() has made a model, or for a row outside the
// list.
void WPreferenceDialog::showEntryOfRow(int row)
{
    WResourcePreviewer* previewer = WHoardlineManager::mgr()->resourcePreviewer();
    if (!previewer || !m_model || row < 0 || row >= m_model->rowCount())
        return;
    const WResourceDataKey key(m_model->stringList().at(row));
    // Shown as from no browser: looking at an entry here changes nothing.
    previewer->showWordlistEntry(m_entries.value(key).second, m_wordlistInfoId, WResourcePreviewer::None, QUuid());
}

// Sets the selection, which move() reads, and the current index, from which the arrow keys go on.
// NoUpdate keeps the second call from touching the selection.
void WPreferenceDialog::selectRow(int row)
{
    const QModelIndex index = m_model->index(row);
    m_list->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    m_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
}

void WPreferenceDialog::showEvent(QShowEvent* event)
{
    WDialogBase::showEvent(event);
    // A window restored by the system keeps its selected row; the list starts at the top when the
    // program itself shows the dialog.
    if (event->spontaneous() || !m_model || m_list->model() != m_model || m_model->rowCount() == 0)
        return;
    m_list->setFocus();
    m_list->scrollTo(m_model->index(0), QAbstractItemView::PositionAtCenter);
    selectRow(0);
    // Selecting a row from code emits neither clicked nor activated, so the preview has to be
    // asked for.
    showEntryOfRow(0);
}

void WPreferenceDialog::selectedEntry(const QModelIndex& index)
{
    if (!m_model || m_list->model() != m_model || !index.isValid())
        return;
    showEntryOfRow(index.row());
}

void WPreferenceDialog::up() { move(-1); }

void WPreferenceDialog::down() { move(1); }

void WPreferenceDialog::move(int step)
{
    if (!m_model || m_list->model() != m_model || !m_list->selectionModel() || m_model->rowCount() == 0)
        return;
    const QModelIndexList selected = m_list->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return;
    const int row = selected.first().row();
    // At either end the target is the row itself, so Up on row 0 returns below with its priority
    // unchanged.
    const int target = std::clamp(row + step, 0, m_model->rowCount() - 1);
    if (target == row)
        return;
    const WResourceDataKey moving(m_model->stringList().at(row));
    const WResourceDataKey passed(m_model->stringList().at(target));
    WResourceData::Pair& from = m_entries[moving];
    WResourceData::Pair& to = m_entries[passed];
    // Both entries are copied before either place is written, or the first assignment would
    // destroy the one still to be moved.
    WWordlistEntry mover(from.second);
    WWordlistEntry other(to.second);
    // Towards the top is towards the preferred end: a smaller number.
    mover.setPriority(mover.priority() + step);
    // For Up on row 1, with priority 5 above 6, step is -1: the mover goes from 6 to 5 and the
    // entry it passes from 5 to 6.
    other.setPriority(other.priority() - step);
    // The second halves of the pairs change places; each first half stays with its key.
    to.second = mover;
    from.second = other;
    // The selection follows the moved entry, so pressing the same button again carries it further.
    selectRow(target);
}

#include "moc_WPreferenceDialog.cpp"
