#include "WDesignerBrowser.h"

#include "WAbstractWordlistBrowser.h"
#include "WHoardlineManager.h"
#include "WHoardlineUserEventManager.h"
#include "WResourcePreviewer.h"
#include "WResourceStore.h"
#include "WResourceStoreSearchResultBox.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

WDesignerBrowser::WDesignerBrowser(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tabWidgetTabDesigner"));
    auto* layout = new QVBoxLayout(this);
    auto* modes = new QHBoxLayout;
    m_graphics = new QRadioButton(tr("Graphic"), this);
    m_graphics->setObjectName(QStringLiteral("radioButtonGraphic"));
    m_qualifiers = new QRadioButton(tr("Qualifier"), this);
    m_qualifiers->setObjectName(QStringLiteral("radioButtonQualifier"));
    m_graphics->setChecked(true);
    modes->addWidget(m_graphics);
    modes->addWidget(m_qualifiers);
    layout->addLayout(modes);
    m_tree = new QTreeView(this);
    m_tree->setObjectName(QStringLiteral("treeViewFolders"));
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(m_tree, 1);
    m_pictures = new QListWidget(this);
    m_pictures->setObjectName(QStringLiteral("listWidgetPictures"));
    m_pictures->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(m_pictures, 1);
    auto* jumpRow = new QHBoxLayout;
    jumpRow->setSpacing(6);
    auto* jumpLabel = new QLabel(tr("Jump to"), this);
    jumpLabel->setObjectName(QStringLiteral("labelJumpTo"));
    jumpRow->addWidget(jumpLabel);
    m_jumpTo = new QLineEdit(this);
    m_jumpTo->setObjectName(QStringLiteral("lineEditJumpTo"));
    jumpRow->addWidget(m_jumpTo);
    layout->addLayout(jumpRow);
    auto* searchRow = new QHBoxLayout;
    searchRow->setSpacing(6);
    auto* searchLabel = new QLabel(tr("Search"), this);
    searchLabel->setObjectName(QStringLiteral("labelSearch"));
    searchRow->addWidget(searchLabel);
    m_searchText = new QLineEdit(this);
    m_searchText->setObjectName(QStringLiteral("lineEditSearch"));
    searchRow->addWidget(m_searchText);
    auto* searchButton = new QPushButton(tr("Search"), this);
    searchButton->setObjectName(QStringLiteral("buttonSearch"));
    searchButton->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    searchRow->addWidget(searchButton);
    layout->addLayout(searchRow);
    connect(m_jumpTo, &QLineEdit::textChanged, this, &WDesignerBrowser::jumpTo);
    connect(searchButton, &QPushButton::clicked, this, &WDesignerBrowser::search);
    connect(m_searchText, &QLineEdit::returnPressed, searchButton, &QPushButton::click);
    auto* add = new QPushButton(tr("Add"), this);
    add->setObjectName(QStringLiteral("buttonAdd"));
    add->setToolTip(tr("Adds the selected pictures to the wordlist as entries."));
    layout->addWidget(add);
    connect(add, &QPushButton::clicked, this, &WDesignerBrowser::add);
    connect(m_tree, &QTreeView::clicked, this, &WDesignerBrowser::folderChosen);
    connect(m_tree, &QTreeView::activated, this, &WDesignerBrowser::folderChosen);
    connect(m_pictures, &QListWidget::itemClicked, this, &WDesignerBrowser::pictureChosen);
    connect(m_pictures, &QListWidget::itemActivated, this, &WDesignerBrowser::pictureChosen);
    connect(m_graphics, &QRadioButton::toggled, this, [this] { emit modeChanged(); });
}

bool WDesignerBrowser::graphicMode() const
{
    return m_graphics->isChecked();
}

void WDesignerBrowser::setFolderModel(QStandardItemModel* model)
{
    // A new model may hold new folders where the old ones were.
    clearCache();
    m_tree->setModel(model);
    m_pictures->clear();
}

void WDesignerBrowser::clearCache()
{
    for (WResourceStore* store : std::as_const(m_cache))
        if (store != m_store)
            delete store;
    m_cache.clear();
}

WResourceStore* WDesignerBrowser::storeOf(QStandardItem* folder)
{
    if (WResourceStore* cached = m_cache.value(folder))
        return cached;
    auto* store = new WResourceStore(this);
    // The folder with all its sub-folders, in the order of the file names.
    QList<QStandardItem*> folders{folder};
    while (!folders.isEmpty()) {
        QStandardItem* item = folders.takeLast();
        for (int r = 0; r < item->rowCount(); ++r)
            folders << item->child(r);
        for (const QString& path : item->data(Qt::UserRole + 1).toStringList())
            store->addFile(path);
    }
    store->sortFiles();
    m_cache.insert(folder, store);
    return store;
}

WResourceStore* WDesignerBrowser::store() const
{
    return m_store.data();
}

void WDesignerBrowser::folderChosen(const QModelIndex& index)
{
    auto* model = qobject_cast<QStandardItemModel*>(m_tree->model());
    QStandardItem* folder = model && index.isValid() ? model->itemFromIndex(index) : nullptr;
    if (!folder)
        return;
    WResourceStore* store = storeOf(folder);
    // A store no longer cached (the folders were shown anew) goes once
    // another is listed.
    if (m_store && m_store != store && !m_cache.values().contains(m_store.data()))
        delete m_store;
    m_store = store;
    m_pictures->clear();
    const QStringList& names = store->blackWhiteNames();
    for (int row = 0; row < names.size(); ++row) {
        auto* item = new QListWidgetItem(names.at(row), m_pictures);
        item->setData(Qt::UserRole, store->filePath(row, false));
    }
    emit clearInformation(graphicMode() ? Graphics : Qualifiers);
}

void WDesignerBrowser::jumpTo(const QString& text)
{
    if (text.isEmpty())
        return;
    for (int row = 0; row < m_pictures->count(); ++row) {
        QListWidgetItem* item = m_pictures->item(row);
        if (item->text().startsWith(text, Qt::CaseInsensitive)) {
            m_pictures->scrollToItem(item, QAbstractItemView::PositionAtTop);
            // Only moved to: a picture is taken into the previewer when
            // the user picks it.
            m_pictures->setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
            return;
        }
    }
}

void WDesignerBrowser::search()
{
    const QString text = m_searchText->text();
    if (text.isEmpty()) {
        QMessageBox::information(this, tr("Unable to search"), tr("Search field is empty."));
        return;
    }
    if (text.trimmed().isEmpty()) {
        QMessageBox::information(this, tr("Unable to search"), tr("Found whitespaces only so search field is empty."));
        return;
    }
    if (!m_searchBox) {
        m_searchBox = new WResourceStoreSearchResultBox(this);
        m_searchBox->setWindowTitle(tr("Wordlist Designer Search Results"));
        connect(m_searchBox, &WResourceStoreSearchResultBox::indexTo, this, &WDesignerBrowser::onSearchReturn);
    }
    if (m_searchBox->isHidden())
        m_searchBox->show();
    // The list is what is searched: rows found now stand until the list
    // changes again.
    if (m_store)
        m_store->setModified(false);
    m_searchBox->startSearch(m_store.data(), text);
}

WResourceStoreSearchResultBox* WDesignerBrowser::searchBox() const
{
    return m_searchBox.data();
}

void WDesignerBrowser::onSearchReturn(int row, bool colourList)
{
    // The previewer shows the colour form itself when asked to.
    Q_UNUSED(colourList);
    if (!m_store || m_store->isModified() || row < 0 || row >= m_pictures->count())
        return;
    QListWidgetItem* item = m_pictures->item(row);
    m_pictures->scrollToItem(item, QAbstractItemView::EnsureVisible);
    m_pictures->setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
    m_pictures->setFocus(Qt::OtherFocusReason);
    pictureChosen(item);
}

void WDesignerBrowser::pictureChosen(QListWidgetItem* item)
{
    if (!item)
        return;
    emit currentSelected(item->text(), item->data(Qt::UserRole).toString(), graphicMode() ? Graphics : Qualifiers);
}

bool WDesignerBrowser::revealPicture(const QString& path)
{
    auto* model = qobject_cast<QStandardItemModel*>(m_tree->model());
    if (!model)
        return false;
    QList<QStandardItem*> stack;
    for (int r = 0; r < model->rowCount(); ++r)
        stack << model->item(r);
    while (!stack.isEmpty()) {
        QStandardItem* item = stack.takeLast();
        if (item->data(Qt::UserRole + 1).toStringList().contains(path)) {
            m_tree->setCurrentIndex(item->index());
            m_tree->scrollTo(item->index());
            folderChosen(item->index());
            for (int i = 0; i < m_pictures->count(); ++i)
                if (m_pictures->item(i)->data(Qt::UserRole).toString() == path)
                    m_pictures->setCurrentRow(i);
            return true;
        }
        for (int r = 0; r < item->rowCount(); ++r)
            stack << item->child(r);
    }
    return false;
}

void WDesignerBrowser::add()
{
    WHoardlineUserEventManager* controller = WHoardlineManager::mgr()->controller();
    if (!controller)
        return;
    const QList<QListWidgetItem*> selected = m_pictures->selectedItems();
    if (selected.size() == 1 || !graphicMode()) {
        if (WAbstractWordlistBrowser* control = controller->wordlistControl())
            control->add();
        return;
    }
    QStringList paths;
    for (QListWidgetItem* item : selected)
        paths << item->data(Qt::UserRole).toString();
    controller->addPicturesToWordlist(paths);
}

void WDesignerBrowser::cleanPreviewer()
{
    if (WResourcePreviewer* previewer = WHoardlineManager::mgr()->resourcePreviewer())
        previewer->clean();
}

#include "moc_WDesignerBrowser.cpp"
