/*
 * Lists the pictures of a chosen folder and passes the one picked on to its listeners. The
 * selector reports a folder's data to populateFiles(), which stores it and fills the list with its
 * black-and-white names; from then on a list row is also a row of the store, and pathAt() turns
 * one into the other. A click or activation leads to currentSelected() with the mode in force at
 * that moment. Search results come back as rows too, so they are accepted only while the store is
 * unmodified.
 */
#include "WDesignerBrowser.h"

#include "WAbstractWordlistBrowser.h"
#include "WDesignerBrowserListView.h"
#include "WFolderTreeView.h"
#include "WHoardlineManager.h"
#include "WHoardlineUserEventManager.h"
#include "WResourceBrowserSelector.h"
#include "WResourceCache.h"
#include "WResourcePreviewer.h"
#include "WResourceStore.h"
#include "WResourceStoreSearchResultBox.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QStringListModel>

namespace {
// Can return null, so callers test the result before using it.
WHoardlineUserEventManager* designerController()
{
    return WHoardlineManager::mgr()->controller();
}
} // namespace

WDesignerBrowser::WDesignerBrowser(QWidget* parent) : WAbstractResourceBrowser(false, parent)
{
    setObjectName(QStringLiteral("tabWidgetTabDesigner"));
    // The list's size, not the form's, sets the pane's width here: the
    // folder tree beside the pictures wants the room.
    setMaximumWidth(QWIDGETSIZE_MAX);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* selector = new WResourceBrowserSelector(this);
    // selector() reads the context control back with a cast, so the mode, the folder tree and the
    // folder model all depend on this call.
    setContextControl(selector);
    connect(selector, &WResourceBrowserSelector::selectedFiles, this, &WDesignerBrowser::populateFiles);
    connect(selector, &WResourceBrowserSelector::graphicMode, this, &WDesignerBrowser::handleGraphicMode);
    connect(selector, &WResourceBrowserSelector::qualifierMode, this, &WDesignerBrowser::handleQualifierMode);
    // Either pair of choices may change the folders shown.
    connect(selector, &WResourceBrowserSelector::graphicMode, this, [this](bool on) {
        // Only switching on counts: a change that turns one mode off and the other on then gives
        // one modeChanged(), not two.
        if (on)
            emit modeChanged();
    });
    connect(selector, &WResourceBrowserSelector::qualifierMode, this, [this](bool on) {
        if (on)
            emit modeChanged();
    });
    // Both values of this choice change where qualifiers come from, so the signal is passed on
    // without looking at its argument.
    connect(selector, &WResourceBrowserSelector::qualifierGraphicFolderMode, this, [this] { emit modeChanged(); });
    listView()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    listView()->setSelectAllEnabled(true);
    // "Jump to" only moves: a picture goes into the previewer when the user
    // picks it, so typing never rewrites the symbol being edited.
    listView()->setActivateOnJump(false);

    groupBox()->setTitle(tr("Resources"));
    QPushButton* custom = userButton(5);
    custom->setText(tr("Custom Graphic"));
    custom->setToolTip(tr("Adds a custom graphic from disk."));
    connect(custom, &QPushButton::clicked, this, &WDesignerBrowser::addCustomGraphic);
    QPushButton* create = userButton(1);
    create->setText(tr("<< Create New Word"));
    create->setToolTip(tr("Adds preview entry to current resource."));
    create->show();
    connect(create, &QPushButton::clicked, this, &WDesignerBrowser::add);
    userButton(6)->setToolTip(tr("No need translations."));
    userButton(6)->hide();
    userButton(2)->hide();
    userButton(4)->hide();
    QPushButton* clear = userButton(3);
    clear->setText(tr("Clear Symbol"));
    clear->setToolTip(tr("Clears the previewer to make a new symbol."));
    connect(clear, &QPushButton::clicked, this, &WDesignerBrowser::cleanPreviewer);

    connect(jumpToField(), &QLineEdit::textChanged, this, &WDesignerBrowser::jumpTo);
    connect(searchButton(), &QPushButton::clicked, this, &WDesignerBrowser::search);
    // The cast is not checked at run time: the list view has to be a WDesignerBrowserListView, or
    // the three connections below work on the wrong type.
    auto* pictures = static_cast<WDesignerBrowserListView*>(listView());
    connect(pictures, &WDesignerBrowserListView::notifyExternalPreviewer, this, &WDesignerBrowser::handleExternalPreviewer);
    connect(pictures, &WDesignerBrowserListView::notifyAdobeIllustrator, this, &WDesignerBrowser::handleAdobeIllustrator);
    connect(pictures, &WDesignerBrowserListView::openFolder, this, &WDesignerBrowser::handleOpenFolder);
}

WResourceBrowserSelector* WDesignerBrowser::selector() const
{
    return qobject_cast<WResourceBrowserSelector*>(contextControl());
}

QTreeView* WDesignerBrowser::folderView() const
{
    return selector() ? selector()->treeView() : nullptr;
}

// Graphic is tested first. Without a selector, or with neither choice checked, the result is
// NoMode, which is 1 and not 0, so compare with the names and do not test the value as a truth
// value.
WDesignerBrowser::DesignerMode WDesignerBrowser::designerMode() const
{
    WResourceBrowserSelector* s = selector();
    if (s && s->graphicChecked())
        return Graphics;
    if (s && s->qualifierChecked())
        return Qualifiers;
    return NoMode;
}

bool WDesignerBrowser::showsGraphicFolders() const
{
    // Without a selector the graphic folders count as shown.
    return !selector() || selector()->showsGraphicFolders();
}

void WDesignerBrowser::setSelectionEnabled(bool on)
{
    listView()->setSelectionMode(on ? QAbstractItemView::SingleSelection : QAbstractItemView::NoSelection);
}

void WDesignerBrowser::setFolderModel(QStandardItemModel* model)
{
    if (!selector() || !model)
        return;
    resetView();
    selector()->setFolderModel(model);
}

// Null does not mean that the list is empty: populateFiles() accepts a WCatResourceStore, and one
// that is not also a WResourceStore fails this cast. The row lookups here therefore cast to
// WCatResourceStore instead.
WResourceStore* WDesignerBrowser::store() const
{
    return qobject_cast<WResourceStore*>(resourceData());
}

// Data of another type, or null, leaves the present list as it is. Otherwise the old view and the
// previewer information are cleared before the new store and its names go in.
void WDesignerBrowser::populateFiles(WAbstractResourceData* data)
{
    auto* store = qobject_cast<WCatResourceStore*>(data);
    if (!store)
        return;
    disconnectListView();
    resetView();
    emit clearInformation(NoMode);
    setResourceData(store);
    // The model holds its own list of names and does not follow the store. If the store is sorted
    // or extended later, rows on screen no longer match it until this method runs again.
    listView()->setModel(new QStringListModel(store->blackWhiteNames(), listView()));
    // These connections are made again for each folder, so the earlier ones must be gone by now;
    // otherwise one click would be reported several times.
    connect(listView(), &QAbstractItemView::clicked, this, &WDesignerBrowser::updateGraphicPreviewer);
    connect(listView(), &QAbstractItemView::activated, this, &WDesignerBrowser::updateGraphicPreviewer);
}

QString WDesignerBrowser::pathAt(const QModelIndex& index) const
{
    auto* store = qobject_cast<WCatResourceStore*>(resourceData());
    // An index from an earlier model may carry a valid row number that now belongs to another
    // picture, so it is refused.
    if (!store || !index.isValid() || index.model() != listView()->model())
        return QString();
    // The list shows the black-and-white names, so the row must be looked up in the
    // black-and-white paths.
    return store->filePath(index.row(), false);
}

void WDesignerBrowser::updateGraphicPreviewer(const QModelIndex& index)
{
    auto* store = qobject_cast<WCatResourceStore*>(resourceData());
    const QString path = pathAt(index);
    if (!store || path.isEmpty())
        return;
    // Name and path are read at the same row, which keeps the pair together even when two folders
    // hold files of the same name.
    emit currentSelected(store->fileName(index.row(), false), path, designerMode());
}

void WDesignerBrowser::search()
{
    const QString text = searchField()->text();
    if (text.isEmpty()) {
        QMessageBox::information(this, tr("Unable to search"), tr("Search field is empty."));
        return;
    }
    // Trimming serves this test only; the search gets the text as typed, so " cat" keeps its
    // leading space.
    if (text.trimmed().isEmpty()) {
        QMessageBox::information(this, tr("Unable to search"), tr("Found whitespaces only so search field is empty."));
        return;
    }
    // The result window is made at the first search and used again later, so its signal is
    // connected once.
    auto* box = searchBox();
    if (!box) {
        box = new WResourceStoreSearchResultBox(this);
        box->setWindowTitle(tr("Wordlist Designer Search Results"));
        connect(box, &WResourceStoreSearchResultBox::indexTo, this, &WDesignerBrowser::onSearchReturn);
        setSearchResultBox(box);
    }
    if (box->isHidden())
        box->show();
    // The list is what is searched: rows found now stand until the list
    // changes again.
    if (resourceData())
        resourceData()->setModified(false);
    box->startSearch(resourceData(), text);
}

WResourceStoreSearchResultBox* WDesignerBrowser::searchBox() const
{
    return qobject_cast<WResourceStoreSearchResultBox*>(searchResultBox());
}

void WDesignerBrowser::onSearchReturn(int row, bool colourList)
{
    // The previewer shows the colour form itself when asked to.
    Q_UNUSED(colourList);
    auto* store = qobject_cast<WCatResourceStore*>(resourceData());
    auto* names = qobject_cast<QStringListModel*>(listView()->model());
    // The row is used only if the store is unchanged since the search and the list still has that
    // row: with 5 names, rows 0 to 4 pass and 5 is refused.
    if (!store || store->isModified() || !names || row < 0 || row >= names->rowCount())
        return;
    const QModelIndex index = names->index(row);
    listView()->scrollTo(index, QAbstractItemView::EnsureVisible);
    // Goes through the list's own activation, so a match takes the same way to the previewer as a
    // picture picked by hand.
    listView()->selectAndActivate(index);
}

// What happens depends on the number of selected rows. One row makes the wordlist control add its
// entry, in any mode; three rows in graphic mode give the controller three paths; three in another
// mode, or none at all, add nothing.
void WDesignerBrowser::add()
{
    WHoardlineUserEventManager* controller = designerController();
    WAbstractWordlistBrowser* control = controller ? controller->wordlistControl() : nullptr;
    if (!control)
        return;
    // A view has no selection model before it gets its first model, which counts as nothing
    // selected.
    const QModelIndexList rows = listView()->selectionModel() ? listView()->selectionModel()->selectedRows()
                                                              : QModelIndexList();
    if (rows.size() == 1) {
        control->add();
        return;
    }
    // Several pictures in graphic mode: a word for each, named after its file.
    if (designerMode() != Graphics)
        return;
    QStringList paths;
    for (const QModelIndex& index : rows) {
        const QString path = pathAt(index);
        if (!path.isEmpty())
            paths << path;
    }
    if (paths.isEmpty())
        return;
    control->setEditModified(false);
    controller->addPicturesToWordlist(paths);
}

void WDesignerBrowser::invokeUser1()
{
    WHoardlineUserEventManager* controller = designerController();
    // The previewer is only tested for, not used: without one, nothing is added.
    if (controller && controller->wordlistControl() && WHoardlineManager::mgr()->resourcePreviewer())
        controller->wordlistControl()->add();
}

void WDesignerBrowser::cleanPreviewer()
{
    if (WResourcePreviewer* previewer = WHoardlineManager::mgr()->resourcePreviewer())
        previewer->clean();
}

void WDesignerBrowser::addCustomGraphic()
{
    WHoardlineUserEventManager* controller = designerController();
    const QString file = controller ? controller->addCustomGraphic() : QString();
    // An empty name means that there is no controller or that it returned no file; the previewer
    // then keeps what it shows.
    if (file.isEmpty())
        return;
    // The name is the text after the last slash, "cat.png" for "C:/pics/cat.png", and empty if
    // there is no slash.
    const int slash = int(file.lastIndexOf(QLatin1Char('/')));
    const QString name = slash >= 0 ? file.mid(slash + 1) : QString();
    // The picture is not put into the store or the list. It is sent with the same signal as a
    // listed one, its path encoded first, so listeners need no separate case.
    emit currentSelected(name, WResourceCache::encodeGraphicPath(file, false), designerMode());
}

void WDesignerBrowser::handleGraphicMode(bool enable)
{
    // Switching off needs no action, since the handler of the mode switched on sets the selection
    // rules.
    if (!enable)
        return;
    listView()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    listView()->setSelectAllEnabled(true);
}

void WDesignerBrowser::handleQualifierMode(bool enable)
{
    if (!enable)
        return;
    // One picture at a time fits add(), which makes words from several only in graphic mode.
    listView()->setSelectionMode(QAbstractItemView::SingleSelection);
    listView()->setSelectAllEnabled(false);
}

// Like the two handlers after it, this resolves the row through pathAt() first, so an outdated or
// invalid index opens nothing.
void WDesignerBrowser::handleExternalPreviewer(const QModelIndex& index)
{
    const QString path = pathAt(index);
    if (!path.isEmpty() && designerController())
        designerController()->showInPictureViewer(path);
}

void WDesignerBrowser::handleAdobeIllustrator(const QModelIndex& index)
{
    const QString path = pathAt(index);
    if (!path.isEmpty() && designerController())
        designerController()->openInVectorEditor(path);
}

void WDesignerBrowser::handleOpenFolder(const QModelIndex& index)
{
    const QString path = pathAt(index);
    if (!path.isEmpty() && designerController())
        designerController()->showInFolder(path);
}

#include "moc_WDesignerBrowser.cpp"
