#include "WDesignerBrowser.h"

#include "WAbstractWordlistBrowser.h"
#include "WHoardlineManager.h"
#include "WHoardlineUserEventManager.h"
#include "WResourcePreviewer.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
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
    m_tree->setModel(model);
    m_pictures->clear();
}

void WDesignerBrowser::folderChosen(const QModelIndex& index)
{
    m_pictures->clear();
    const QStringList files = index.data(Qt::UserRole + 1).toStringList();
    for (const QString& path : files) {
        auto* item = new QListWidgetItem(QFileInfo(path).fileName(), m_pictures);
        item->setData(Qt::UserRole, path);
    }
    emit clearInformation(graphicMode() ? Graphics : Qualifiers);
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
