/*
 * Builds the resource type choices and the folder tree, and turns a chosen folder into a store of
 * picture files. A click or activation in the tree leads to selectedIndex(), which takes the
 * folder's store from a cache or fills a new one, then emits it. The cache is keyed by the model's
 * item pointers, so it must be emptied whenever those items are replaced. The radio buttons only
 * emit mode signals; loading another folder model is left to the receiver, through
 * setFolderModel().
 */
#include "WResourceBrowserSelector.h"

#include "WFolderTreeView.h"
#include "WResourceStore.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

WResourceBrowserSelector::WResourceBrowserSelector(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WResourceBrowserSelectorClass"));
    setWindowTitle(QStringLiteral("WResourceBrowserSelector"));
    auto* column = new QVBoxLayout(this);
    column->setSpacing(3);
    column->setContentsMargins(2, 2, 2, 2);

    auto* selection = new QGroupBox(tr("Resource type"), this);
    selection->setObjectName(QStringLiteral("groupBoxSelection"));
    auto* grid = new QGridLayout(selection);
    // Radio buttons exclude one another within the same parent, so this pair and the one for the
    // folders each need their own group box.
    m_graphic = new QRadioButton(tr("Graphic"), selection);
    m_graphic->setObjectName(QStringLiteral("radioGraphic"));
    m_graphic->setToolTip(tr("Insert to main graphic."));
    m_graphic->setChecked(true);
    m_qualifier = new QRadioButton(tr("Qualifier"), selection);
    m_qualifier->setObjectName(QStringLiteral("radioQualifier"));
    m_qualifier->setToolTip(tr("Insert to selected qualifier."));
    grid->addWidget(m_graphic, 0, 0);
    grid->addWidget(m_qualifier, 0, 1);
    column->addWidget(selection);

    m_qualifiersFrom = new QGroupBox(tr("Qualifiers from"), this);
    m_qualifiersFrom->setObjectName(QStringLiteral("groupBoxQualifiers"));
    // Matches Graphic being checked at the start; later the Qualifier button's toggled signal
    // switches the box on and off.
    m_qualifiersFrom->setEnabled(false);
    auto* fromGrid = new QGridLayout(m_qualifiersFrom);
    m_qualifierFolders = new QRadioButton(tr("Qualifier\nfolders"), m_qualifiersFrom);
    m_qualifierFolders->setObjectName(QStringLiteral("radioQualifierQualifierFolders"));
    m_qualifierFolders->setChecked(true);
    m_graphicFolders = new QRadioButton(tr("Graphic\nfolders"), m_qualifiersFrom);
    m_graphicFolders->setObjectName(QStringLiteral("radioQualifierGraphicFolders"));
    fromGrid->addWidget(m_qualifierFolders, 0, 0);
    fromGrid->addWidget(m_graphicFolders, 0, 1);
    column->addWidget(m_qualifiersFrom);

    m_tree = new WFolderTreeView(this);
    column->addWidget(m_tree, 1);

    // Connected after the initial setChecked() calls, so construction emits no mode signal. One
    // change of choice toggles two buttons: going to Qualifier gives graphicMode(false) as well as
    // qualifierMode(true), so receivers must look at the argument.
    connect(m_qualifier, &QRadioButton::toggled, m_qualifiersFrom, &QGroupBox::setEnabled);
    connect(m_graphic, &QRadioButton::toggled, this, &WResourceBrowserSelector::graphicMode);
    connect(m_qualifier, &QRadioButton::toggled, this, &WResourceBrowserSelector::qualifierMode);
    connect(m_qualifierFolders, &QRadioButton::toggled, this, &WResourceBrowserSelector::qualifierQualifierFolderMode);
    connect(m_graphicFolders, &QRadioButton::toggled, this, &WResourceBrowserSelector::qualifierGraphicFolderMode);
    connect(m_tree, &QTreeView::activated, this, &WResourceBrowserSelector::selectedIndex);
    connect(m_tree, &QTreeView::clicked, this, &WResourceBrowserSelector::selectedIndex);
    connect(m_tree, &WFolderTreeView::refresh, this, &WResourceBrowserSelector::clearCache);
}

bool WResourceBrowserSelector::graphicChecked() const
{
    return m_graphic->isChecked();
}

bool WResourceBrowserSelector::qualifierChecked() const
{
    return m_qualifier->isChecked();
}

bool WResourceBrowserSelector::showsGraphicFolders() const
{
    // The folder choice keeps its state while its box is disabled, so Graphic is tested on its
    // own: with Graphic checked the result is true even if "Qualifier folders" is checked too.
    return m_graphic->isChecked() || m_graphicFolders->isChecked();
}

void WResourceBrowserSelector::setFolderModel(QStandardItemModel* model)
{
    // Setting the same model again keeps the stores already gathered.
    if (m_tree->model() == model)
        return;
    // Folders of another model may sit where the old ones were: what was
    // gathered is gathered again.
    clearCache();
    m_tree->setModel(model);
}

void WResourceBrowserSelector::selectedIndex(const QModelIndex& index)
{
    auto* model = qobject_cast<QStandardItemModel*>(m_tree->model());
    // An index of another model, such as one left from before a model switch, is ignored.
    if (!model || !index.isValid() || index.model() != model)
        return;
    // Kept as a persistent index, it follows its row when others are inserted or removed, and
    // becomes invalid when the row itself goes.
    m_lastIndex = index;
    QStandardItem* item = model->itemFromIndex(index);
    if (!item)
        return;
    WResourceStore* store = m_cache.value(item);
    if (!store) {
        // The selector is the parent and the cache holds the pointer; clearCache() deletes the
        // store earlier. A folder without pictures gets an empty store, which is cached and
        // emitted like the others.
        store = new WResourceStore(this);
        m_cache.insert(item, store);
        collectFiles(item, store);
        store->sortFiles();
    }
    emit selectedFiles(store);
}

void WResourceBrowserSelector::collectFiles(QStandardItem* item, WResourceStore* store)
{
    // Depth first: the sub-folders' pictures, then the folder's own; the
    // store's sort puts them in order of file name.
    for (int r = 0; r < item->rowCount(); ++r)
        if (QStandardItem* child = item->child(r))
            collectFiles(child, store);
    // The folder's own paths are a string list under this role; an item without one adds nothing.
    for (const QString& path : item->data(Qt::UserRole + 1).toStringList())
        store->addFile(path);
}

void WResourceBrowserSelector::clearCache()
{
    // The designer and its search window hold stores by guarded pointers.
    const QList<WResourceStore*> stores = m_cache.values();
    // Emptied before the stores are deleted, so the cache never holds a dangling pointer while
    // their destruction notifies others.
    m_cache.clear();
    qDeleteAll(stores);
}

void WResourceBrowserSelector::refresh()
{
    // Emits the last folder's store again, gathering it anew if clearCache() ran in between. After
    // a switch of model the old index leads to nothing.
    if (m_lastIndex.isValid())
        selectedIndex(m_lastIndex);
}

#include "moc_WResourceBrowserSelector.cpp"
