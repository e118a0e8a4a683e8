// The Removal Manager page of the main window: the wordlist files of the
// topic and symbol-set folders, deleted to the desktop's trash.
#include "Hoardline.h"

#include "WAbstractWordlistBrowser.h"
#include "WControlBrowser.h"
#include "WCopierBrowser.h"
#include "WDirectoryProvider.h"
#include "WExcludeFilterProxyModel.h"
#include "WHoardlineManager.h"
#include "WHoardlineUserEventManager.h"
#include "WHomeTrash.h"
#include "parlancore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
// Gives an empty string while the program core or its directory provider is not there, so the
// caller gets an empty path instead of following a null pointer.
QString folderPath(WDir::DirectoryIdentifier id)
{
    if (!parlancore::pcl || !parlancore::pcl->hasDirectoryProvider())
        return QString();
    return parlancore::pcl->directoryProvider()->path(id);
}
} // namespace

// Builds the page without a parent, so the caller has to place it in the window; the folder model
// and its filter belong to the main window instead. Tree clicks and radio buttons both end in
// listWordlistFolder(), which fills the list and the folder field together, and the Delete button
// works from just those two.
QWidget* Hoardline::buildRemovalManager()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("removalManager"));
    auto* grid = new QGridLayout(page);
    grid->setObjectName(QStringLiteral("gridLayout1"));
    grid->setContentsMargins(11, 11, 11, 11);

    // The folder tree: folders only (hidden ones too, as the user's
    // application data lies under one), no links; the filter keeps the
    // wordlist folders and the application-data folders holding them.
    m_folderModel = new QFileSystemModel(this);
    m_folderModel->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks);
    m_folderFilter = new WExcludeFilterProxyModel(this);
    m_folderFilter->setFolders({folderPath(WDir::TopicWordlists), folderPath(WDir::ThirdPartyWordlists),
                                folderPath(WDir::UserWordlists)},
                               {folderPath(WDir::SharedCommonApplicationData),
                                folderPath(WDir::UserCommonApplicationData)});
    m_folderFilter->setSourceModel(m_folderModel);
    m_folderFilter->sort(0);
    m_removalTree = new QTreeView(page);
    m_removalTree->setObjectName(QStringLiteral("treeViewDir"));
    m_removalTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_removalTree->setModel(m_folderFilter);
    m_removalTree->setColumnWidth(0, 400);
    grid->addWidget(m_removalTree, 0, 0, 1, 2);
    // Both signals reach the same slot, so one click may run it twice where a single click also
    // activates. That does no harm, as each run replaces the whole list.
    connect(m_removalTree, &QTreeView::activated, this, &Hoardline::handleDirView);
    connect(m_removalTree, &QTreeView::clicked, this, &Hoardline::handleDirView);

    m_removalList = new QListView(page);
    m_removalList->setObjectName(QStringLiteral("listViewDirItem"));
    m_removalList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_removalList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // listWordlistFolder() casts this model back to QStringListModel without a check, so another
    // model type here needs a change there too.
    m_removalList->setModel(new QStringListModel(m_removalList));
    grid->addWidget(m_removalList, 1, 0, 2, 1);
    auto* navigator = new QGroupBox(tr("Navigator"), page);
    navigator->setObjectName(QStringLiteral("groupBoxNavigator"));
    auto* column = new QVBoxLayout(navigator);
    column->setObjectName(QStringLiteral("vboxLayout"));
    column->setSpacing(6);
    column->setContentsMargins(11, 11, 11, 11);
    auto* label = new QLabel(tr("Navigate to the folder of:"), navigator);
    label->setObjectName(QStringLiteral("labelNavigateTo"));
    column->addWidget(label);
    m_topicChoice = new QRadioButton(tr("Topic Wordlist"), navigator);
    m_topicChoice->setObjectName(QStringLiteral("radioButtonTopicWordlist"));
    // Agrees with the kind 2 that is navigated to at the end; setChecked() emits no clicked(), so
    // this line alone shows nothing.
    m_topicChoice->setChecked(true);
    m_symbolChoice = new QRadioButton(tr("Symbol Set Wordlist"), navigator);
    m_symbolChoice->setObjectName(QStringLiteral("radioButtonSymbolWordlist"));
    m_userChoice = new QRadioButton(tr("User Wordlist"), navigator);
    m_userChoice->setObjectName(QStringLiteral("radioButtonUserWordlist"));
    // clicked() rather than toggled(): a toggle would also fire for the button losing its mark,
    // while a click on the button already marked still brings the tree back to its folder.
    for (QRadioButton* r : {m_topicChoice, m_symbolChoice, m_userChoice}) {
        column->addWidget(r);
        connect(r, &QRadioButton::clicked, this, &Hoardline::handleWordlistRadioEvent);
    }
    column->addStretch();
    grid->addWidget(navigator, 1, 1);
    auto* folderRow = new QHBoxLayout;
    folderRow->setObjectName(QStringLiteral("hboxLayout2"));
    auto* folderLabel = new QLabel(tr("Folder name"), page);
    folderLabel->setObjectName(QStringLiteral("labelFoldername"));
    folderRow->addWidget(folderLabel);
    m_removalFolder = new QLineEdit(page);
    m_removalFolder->setObjectName(QStringLiteral("lineEditFoldername"));
    // Read-only because handleFilesDeletion() builds its paths from this text, which must go on
    // naming the folder the list was read from.
    m_removalFolder->setReadOnly(true);
    folderRow->addWidget(m_removalFolder);
    grid->addLayout(folderRow, 3, 0);
    auto* remove = new QPushButton(tr("Delete"), page);
    remove->setObjectName(QStringLiteral("buttonDelete"));
    grid->addWidget(remove, 3, 1);
    connect(remove, &QPushButton::clicked, this, &Hoardline::handleFilesDeletion);

    // Has to come last: it writes to the tree, the list and the folder field, which must all exist
    // by then.
    navigateToWordlistFolder(2);
    return page;
}

// Shows the folder of one kind: 2 for topic, 4 for third-party and 8 for user wordlists. Any other
// number, or a folder that is unset or not on the disk, leaves the page as it was.
void Hoardline::navigateToWordlistFolder(int kind)
{
    WWordlistInfo::Context context;
    switch (kind) {
    case 2: context = WWordlistInfo::Topic; break;
    case 4: context = WWordlistInfo::ThirdParty; break;
    case 8: context = WWordlistInfo::User; break;
    default: return;
    }
    const QString folder = WHoardlineUserEventManager::contextFolder(context);
    if (folder.isEmpty() || !QFileInfo(folder).isDir() || !m_folderModel)
        return;
    // The model knows a folder under its real name; the tree shows the
    // level that holds it (watched, so that it follows the disk).
    QString real = WExcludeFilterProxyModel::comparable(folder);
    // If comparable() gives "/data/topics/", the cut leaves "/data/topics", whose path() is
    // "/data", the level to show. Uncut, path() would give the folder itself.
    real.chop(1);
    m_folderModel->setRootPath(QFileInfo(real).path());
    const QModelIndex shown = m_folderFilter->mapFromSource(m_folderModel->index(real));
    // The index is invalid when the filter does not let the folder through; tree, list and folder
    // field then keep what they showed.
    if (!shown.isValid())
        return;
    // The parent becomes the root so that the folder itself appears as a row that can be marked as
    // current.
    m_removalTree->setRootIndex(shown.parent());
    m_removalTree->setCurrentIndex(shown);
    m_removalTree->scrollTo(shown);
    // Setting the current index emits neither clicked() nor activated(), so the listing is asked
    // for directly.
    handleDirView(shown);
    // Must follow handleDirView(), which has just put the model's path into the field; this
    // replaces it with the path contextFolder() gave.
    m_removalFolder->setText(QDir::fromNativeSeparators(folder));
}

// Turns a row of the tree into a folder path and lists it. An index of another model is refused,
// since the filter can map only its own.
void Hoardline::handleDirView(const QModelIndex& shown)
{
    if (!m_folderFilter || shown.model() != m_folderFilter)
        return;
    const QModelIndex source = m_folderFilter->mapToSource(shown);
    if (!source.isValid())
        return;
    // A click may land in any column of the row; column 0 is the one that stands for the folder.
    listWordlistFolder(m_folderModel->filePath(source.siblingAtColumn(0)));
}

// Replaces the list with the bare file names of one folder, matched without regard to case and
// sorted by name, and puts the folder into the field. The two must change together, because
// deletion joins them again into paths. A folder that cannot be read gives an empty list.
void Hoardline::listWordlistFolder(const QString& folder)
{
    const QStringList names =
        QDir(folder).entryList({QStringLiteral("*.tykf"), QStringLiteral("*.tyk"), QStringLiteral("*.mox")},
                               QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::Name);
    static_cast<QStringListModel*>(m_removalList->model())->setStringList(names);
    m_removalFolder->setText(QDir::fromNativeSeparators(folder));
}

// Serves all three buttons. The clicked one is already checked when the signal arrives, so testing
// the state of the symbol button works like testing the sender. Called directly, with no sender,
// it can only reach the symbol folder.
void Hoardline::handleWordlistRadioEvent()
{
    if (sender() == m_topicChoice)
        navigateToWordlistFolder(2);
    else if (m_symbolChoice->isChecked())
        navigateToWordlistFolder(4);
    else if (sender() == m_userChoice)
        navigateToWordlistFolder(8);
}

// Moves the selected files to the trash after three hurdles: no browser holds an open resource,
// something is selected, and the user answers Yes. Without a controller the notices are left out,
// but the same returns are taken.
void Hoardline::handleFilesDeletion()
{
    WHoardlineUserEventManager* controller = WHoardlineManager::mgr()->controller();
    for (WAbstractWordlistBrowser* browser : {static_cast<WAbstractWordlistBrowser*>(m_control),
                                              static_cast<WAbstractWordlistBrowser*>(m_copier),
                                              static_cast<WAbstractWordlistBrowser*>(m_sdb.data())}) {
        if (browser && browser->resourceOpenState() == 1) {
            if (controller)
                controller->information(tr("Unable to delete"),
                                        tr("You have active resources open in the ListKeeper.\nPlease close them first "
                                           "before proceeding.\n\nYou can go to menu File then Close All."));
            return;
        }
    }
    if (m_removalFolder->text().isEmpty() || !m_removalList->selectionModel())
        return;
    QString folder = m_removalFolder->text();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    // These indexes stay usable only while the list model is not refilled, which is why the new
    // listing waits until the loop has ended.
    const QModelIndexList selected = m_removalList->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) {
        if (controller)
            controller->information(tr("Unable to delete"), tr("There are no selected wordlists to delete."));
        return;
    }
    QMessageBox box(QMessageBox::Warning, tr("Confirm wordlist deletion"),
                    selected.size() == 1 ? tr("You are attempting to delete %1.\nAre you sure you want to delete it?")
                                               .arg(selected.first().data().toString())
                                         : tr("You are attempting to delete multiple wordlists.\nAre you sure you want "
                                              "to delete them?"),
                    QMessageBox::NoButton, this);
    QPushButton* yes = box.addButton(tr("Yes"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(tr("No"), QMessageBox::NoRole);
    // Enter therefore answers No, and closing the box by other means does not count as Yes either.
    box.setDefaultButton(no);
    box.exec();
    if (box.clickedButton() != yes)
        return;
    for (const QModelIndex& index : selected) {
        // Only a plain file directly in the listed folder: the name comes
        // from the listing, never a path of its own.
        const QString name = QFileInfo(index.data().toString()).fileName();
        const QString path = folder + name;
        const QFileInfo info(path);
        if (name.isEmpty() || !info.exists() || !info.isFile() || info.isSymLink())
            continue;
        // Only to the trash, where it can be fetched back: a file the trash
        // does not take stays where it is.
        if (!WHomeTrash::prepare()) {
            if (controller)
                controller->information(tr("Failed deletion"),
                                        tr("The file %1 could not be moved to the trash: the trash folder %2 "
                                           "cannot be made (a file may stand in its place).")
                                            .arg(name, QDir::toNativeSeparators(WHomeTrash::folder())));
            // Without a trash folder no later file could be moved, so the loop ends after one
            // message; a single failed move below lets it go on.
            break;
        }
        // The move stands first in the condition, so it is tried even when there is no controller
        // to report a failure.
        if (!WHomeTrash::moveToTrash(path) && controller)
            controller->information(tr("Failed deletion"),
                                    tr("The file %1 could not be moved to the trash: it may be in use, or the "
                                       "trash may not take it.")
                                        .arg(name));
    }
    // Read again from the disk, so files that stayed behind are still listed.
    listWordlistFolder(m_removalFolder->text());
}
