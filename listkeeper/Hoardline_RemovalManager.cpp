// The Removal Manager page of the main window: the wordlist files of the
// topic and symbol-set folders, deleted to the desktop's trash.
#include "Hoardline.h"

#include "WAbstractWordlistBrowser.h"
#include "WControlBrowser.h"
#include "WCopierBrowser.h"
#include "WHoardlineManager.h"
#include "WHoardlineUserEventManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
#include <QVBoxLayout>

QWidget* Hoardline::buildRemovalManager()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("removalManager"));
    auto* grid = new QGridLayout(page);
    m_removalList = new QListView(page);
    m_removalList->setObjectName(QStringLiteral("listViewDirItem"));
    m_removalList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_removalList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_removalList->setModel(new QStringListModel(m_removalList));
    grid->addWidget(m_removalList, 0, 0, 2, 1);
    auto* navigator = new QGroupBox(tr("Navigator"), page);
    navigator->setObjectName(QStringLiteral("groupBoxNavigator"));
    auto* column = new QVBoxLayout(navigator);
    column->addWidget(new QLabel(tr("Navigate to the folder of:"), navigator));
    m_topicChoice = new QRadioButton(tr("Topic Wordlist"), navigator);
    m_topicChoice->setObjectName(QStringLiteral("radioButtonTopicWordlist"));
    m_topicChoice->setChecked(true);
    m_symbolChoice = new QRadioButton(tr("Symbol Set Wordlist"), navigator);
    m_symbolChoice->setObjectName(QStringLiteral("radioButtonSymbolWordlist"));
    m_userChoice = new QRadioButton(tr("User Wordlist"), navigator);
    m_userChoice->setObjectName(QStringLiteral("radioButtonUserWordlist"));
    for (QRadioButton* r : {m_topicChoice, m_symbolChoice, m_userChoice}) {
        column->addWidget(r);
        connect(r, &QRadioButton::clicked, this, &Hoardline::handleWordlistRadioEvent);
    }
    column->addStretch();
    grid->addWidget(navigator, 0, 1);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(new QLabel(tr("Folder name"), page));
    m_removalFolder = new QLineEdit(page);
    m_removalFolder->setObjectName(QStringLiteral("lineEditFoldername"));
    m_removalFolder->setReadOnly(true);
    folderRow->addWidget(m_removalFolder);
    grid->addLayout(folderRow, 2, 0);
    auto* remove = new QPushButton(tr("Delete"), page);
    remove->setObjectName(QStringLiteral("buttonDelete"));
    grid->addWidget(remove, 2, 1);
    connect(remove, &QPushButton::clicked, this, &Hoardline::handleFilesDeletion);
    return page;
}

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
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    listWordlistFolder(folder);
}

void Hoardline::listWordlistFolder(const QString& folder)
{
    const QStringList names =
        QDir(folder).entryList({QStringLiteral("*.tykf"), QStringLiteral("*.tyk"), QStringLiteral("*.mox")},
                               QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::Name);
    static_cast<QStringListModel*>(m_removalList->model())->setStringList(names);
    m_removalFolder->setText(QDir::fromNativeSeparators(folder));
}

void Hoardline::handleWordlistRadioEvent()
{
    if (sender() == m_topicChoice)
        navigateToWordlistFolder(2);
    else if (m_symbolChoice->isChecked())
        navigateToWordlistFolder(4);
    else if (sender() == m_userChoice)
        navigateToWordlistFolder(8);
}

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
        if (!QFile::moveToTrash(path) && !QFile::remove(path) && controller)
            controller->information(tr("Failed deletion"), tr("The file %1 could not be removed.").arg(name));
    }
    listWordlistFolder(m_removalFolder->text());
}
