/*
 * Builds the search window and ties each result to the state of the data it came from. startSearch
 * notes the data and its revision, then lets the subclass's runSearch do the matching; showModel
 * puts a result model in the list. select asks resultIsCurrent first, which compares revisions and
 * calls invalidate on a difference. While there is no result the list holds an empty idle model,
 * so stepping and selecting find no rows and do nothing.
 */
#include "WAbstractSearchResultBox.h"

#include "WIconProvider.h"
#include "WSearchListView.h"
#include "parlancore.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Gives a null icon while the program core or its icon provider is missing; the tool buttons have
// a text as well, so they can still be told apart.
QIcon searchBoxIcon(const char* name)
{
    if (parlancore::pcl)
        if (WIconProvider* provider = parlancore::pcl->iconProvider())
            return provider->icon(QLatin1String(name));
    return QIcon();
}
} // namespace

WAbstractSearchResultBox::WAbstractSearchResultBox(QWidget* parent) : WDialogBase(parent)
{
    setObjectName(QStringLiteral("WSearchResultBoxClass"));
    setWindowTitle(tr("Search results"));
    resize(326, 315);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    auto* group = new QGroupBox(tr("Search results"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    grid->addWidget(group, 0, 0, 1, 3);
    auto* inner = new QGridLayout(group);
    inner->setSpacing(6);
    inner->setContentsMargins(11, 11, 11, 11);
    auto* searched = new QLabel(tr("Searched word -"), group);
    searched->setObjectName(QStringLiteral("labelSearchedWord"));
    inner->addWidget(searched, 0, 0);
    m_searchedWord = new QLineEdit(group);
    m_searchedWord->setObjectName(QStringLiteral("lineEditSearchedWord"));
    m_searchedWord->setReadOnly(true);
    inner->addWidget(m_searchedWord, 0, 1);
    m_labelMatch = new QLabel(tr("No match found."), group);
    m_labelMatch->setObjectName(QStringLiteral("labelMatch"));
    m_labelMatch->setAlignment(Qt::AlignCenter);
    inner->addWidget(m_labelMatch, 1, 0, 1, 2);
    m_list = new WSearchListView(group);
    m_list->setObjectName(QStringLiteral("listView"));
    inner->addWidget(m_list, 2, 0, 1, 2);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(6);
    inner->addLayout(buttons, 2, 2);
    const auto tool = [&](const char* name, const QString& text, const QString& tip, const char* icon) {
        auto* b = new QToolButton(group);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setToolTip(tip);
        b->setIcon(searchBoxIcon(icon));
        buttons->addWidget(b);
        return b;
    };
    m_up = tool("buttonUp", tr("Up"), tr("Move up."), "toolbutton-up");
    m_select = tool("buttonSelect", tr("Sel"), tr("Select and goto matched word."), "tryword");
    m_down = tool("buttonDown", tr("Dn"), tr("Move down."), "toolbutton-down");
    // Hidden from the start, though select() stays a public slot that other code can call.
    m_select->hide();
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    auto* close = new QPushButton(tr("Select"), this);
    close->setObjectName(QStringLiteral("buttonClose"));
    close->setToolTip(tr("Close this search window."));
    grid->addWidget(close, 1, 1);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);

    // The slots that are virtual are looked up at the time of the click, so connecting them here,
    // before the subclass is constructed, still reaches its overrides.
    connect(m_up, &QToolButton::clicked, this, &WAbstractSearchResultBox::up);
    connect(m_select, &QToolButton::clicked, this, &WAbstractSearchResultBox::select);
    connect(m_down, &QToolButton::clicked, this, &WAbstractSearchResultBox::down);
    // Where the platform activates an item on a single click, one click emits both signals, so
    // selectedEntry must bear being called twice for the same row.
    connect(m_list, &QListView::clicked, this, &WAbstractSearchResultBox::selectedEntry);
    connect(m_list, &QListView::activated, this, &WAbstractSearchResultBox::selectedEntry);
    connect(close, &QPushButton::clicked, this, &QWidget::hide);

    // Owned by the list. invalidate compares against this model to tell whether a result is on
    // show.
    m_idle = new QStandardItemModel(m_list);
    m_list->setModel(m_idle);
}

WAbstractSearchResultBox::~WAbstractSearchResultBox() = default;

bool WAbstractSearchResultBox::startSearch(QObject* data, const QString& text)
{
    if (!data)
        return false;
    m_data = data;
    // Taken before the search runs: a change made during it then leaves the revisions unequal, and
    // the result counts as stale.
    m_revision = revisionOf(data);
    const bool found = runSearch(data, text);
    if (!found)
        invalidate();
    return found;
}

void WAbstractSearchResultBox::invalidate()
{
    m_data = nullptr;
    if (m_list->model() && m_list->model() != m_idle) {
        // The list leaves the result model before clearResults, so the subclass can empty or drop
        // it while no view shows it. With the idle model already in place the label keeps its
        // text.
        m_list->setModel(m_idle);
        clearResults();
        m_labelMatch->setText(tr("Invalid search state, something has changed. Please retry search."));
    }
}

bool WAbstractSearchResultBox::resultIsCurrent()
{
    // The guarded pointer turns null when the data object is destroyed, so a result cannot outlive
    // its data.
    if (!m_data)
        return false;
    if (revisionOf(m_data) != m_revision) {
        invalidate();
        return false;
    }
    return true;
}

void WAbstractSearchResultBox::showModel(QStandardItemModel* model)
{
    // A Qt view gets a new selection model with each different model, which is why the methods
    // below ask for selectionModel() afresh instead of keeping it.
    m_list->setModel(model ? model : m_idle.data());
}

void WAbstractSearchResultBox::select()
{
    if (m_data && resultIsCurrent())
        selectCurrentMatch();
}

void WAbstractSearchResultBox::selectCurrentMatch()
{
    auto* model = qobject_cast<QStandardItemModel*>(m_list->model());
    QItemSelectionModel* selection = m_list->selectionModel();
    if (!model || model->rowCount() == 0 || !selection)
        return;
    const QModelIndexList selected = selection->selectedIndexes();
    if (selected.isEmpty())
        return;
    // Several rows may be selected; only the first in the selection's list is kept. The index list
    // is a copy, so changing the selection does not disturb it.
    selection->select(selected.first(), QItemSelectionModel::ClearAndSelect);
    m_list->setIndex(selected.first());
}

void WAbstractSearchResultBox::up()
{
    step(-1);
}

void WAbstractSearchResultBox::down()
{
    step(1);
}

void WAbstractSearchResultBox::step(int delta)
{
    auto* model = qobject_cast<QStandardItemModel*>(m_list->model());
    QItemSelectionModel* selection = m_list->selectionModel();
    if (!model || model->rowCount() == 0 || !selection)
        return;
    const QModelIndexList selected = selection->selectedIndexes();
    // With nothing selected, both directions start at row 0. Otherwise the row stops at the ends
    // instead of wrapping: in a list of 3 rows, Dn on row 2 gives 3, clamped back to 2.
    const int row = selected.isEmpty() ? 0 : std::clamp(selected.first().row() + delta, 0, model->rowCount() - 1);
    const QModelIndex target = model->index(row, 0);
    selection->select(target, QItemSelectionModel::ClearAndSelect);
    m_list->setIndex(target);
}

#include "moc_WAbstractSearchResultBox.cpp"
