/*
 * Lets the user pick an action from a shortlist or from a tree of categories and asks for it to be
 * added by emitting addCommand(). Both views are filled from WCommandRegistry when the widget is
 * first shown. Their items hold no command; selection and hover look it up in the registry again
 * by position. The visible page decides which selection counts, and the Add button follows that
 * selection. Hovering over an item sends its description through commandDescriptionChanged().
 */
#include "WUserCommandSelectorWidget.h"

#include "WCommandRegistry.h"
#include "WDrawableUserCommand.h"
#include "WIconProvider.h"
#include "WLineSelectItemDelegate.h"
#include "WServiceRegistry.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using nsUserCommand::WDrawableUserCommand;

WUserCommandSelectorWidget::WUserCommandSelectorWidget(QWidget* parent)
    : WAbstractUserCommandSelector(parent),
      m_pages(new QStackedWidget(this)),
      m_shortlist(new QListWidget),
      m_tree(new QTreeWidget),
      m_swap(new QPushButton(tr("See &more actions..."), this)),
      m_add(new QPushButton(tr("&Add"), this))
{
    setObjectName(QStringLiteral("WUserCommandSelectorWidgetClass"));
    setWindowTitle(tr("Form"));
    resize(268, 412);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(9, 9, 9, 9);
    grid->setSpacing(0);
    auto* label = new QLabel(tr("New Actions"), this);
    label->setObjectName(QStringLiteral("label_2"));
    grid->addWidget(label, 0, 0);
    m_pages->setObjectName(QStringLiteral("stackedWidget"));
    // The pages and both lists are created without a parent; the layouts and the stacked widget
    // adopt them as they are added.
    auto* shortPage = new QWidget;
    shortPage->setObjectName(QStringLiteral("shortListPage"));
    auto* sl = new QHBoxLayout(shortPage);
    sl->setContentsMargins(9, 9, 9, 9);
    m_shortlist->setObjectName(QStringLiteral("shortlistWidget"));
    // Without mouse tracking, itemEntered() would come only while a mouse button is held, and
    // descriptions would not follow the pointer.
    m_shortlist->setMouseTracking(true);
    m_shortlist->setSelectionMode(QAbstractItemView::SingleSelection);
    m_shortlist->setItemDelegate(new WLineSelectItemDelegate(m_shortlist));
    sl->addWidget(m_shortlist);
    // The order of the two addWidget() calls fixes the page numbers, 0 for the shortlist and 1 for
    // the tree, which the other methods test and set directly.
    m_pages->addWidget(shortPage);
    auto* fullPage = new QWidget;
    fullPage->setObjectName(QStringLiteral("fullListPage"));
    auto* fl = new QVBoxLayout(fullPage);
    fl->setContentsMargins(9, 9, 9, 9);
    m_tree->setObjectName(QStringLiteral("commandTreeWidget"));
    m_tree->setColumnCount(1);
    m_tree->setHeaderLabels({QStringLiteral("0")});
    m_tree->setMouseTracking(true);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    fl->addWidget(m_tree);
    m_pages->addWidget(fullPage);
    m_pages->setCurrentIndex(0);
    grid->addWidget(m_pages, 1, 0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    m_swap->setObjectName(QStringLiteral("swapCommandViewButton"));
    m_add->setObjectName(QStringLiteral("addCommandButton"));
    m_add->setToolTip(tr("Add the selected action to the cell"));
    // Right-to-left layout puts the icon after the text.
    m_add->setLayoutDirection(Qt::RightToLeft);
    // Stays off until checkAddButton() finds a selected command.
    m_add->setEnabled(false);
    // The icon provider is optional; without it the button shows its text alone.
    if (auto* icons = WServiceRegistry::get<WIconProvider>())
        m_add->setIcon(icons->icon(QStringLiteral("command-add")));
    row->addWidget(m_swap);
    row->addStretch(1);
    row->addWidget(m_add);
    grid->addLayout(row, 2, 0);

    connect(m_swap, &QPushButton::clicked, this, &WUserCommandSelectorWidget::swapCommandView);
    connect(m_add, &QPushButton::clicked, this, &WUserCommandSelectorWidget::userRequestedAddCommand);
    connect(m_tree, &QTreeWidget::itemEntered, this,
            [this](QTreeWidgetItem* item, int) { treeItemEntered(item); });
    connect(m_shortlist, &QListWidget::itemEntered, this, &WUserCommandSelectorWidget::listItemEntered);
    // Both views report to the same slot, which looks only at the visible one.
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &WUserCommandSelectorWidget::checkAddButton);
    connect(m_shortlist, &QListWidget::itemSelectionChanged, this, &WUserCommandSelectorWidget::checkAddButton);
}

WUserCommandSelectorWidget::~WUserCommandSelectorWidget() = default;

void WUserCommandSelectorWidget::showEvent(QShowEvent* event)
{
    // Filling waits for the first show and happens once, so commands registered later do not
    // appear in this widget's lists. Showing it again keeps the current page and selection.
    if (!m_populated) {
        m_populated = true;
        populateWidget();
        setShortlistView();
    }
    WAbstractUserCommandSelector::showEvent(event);
}

void WUserCommandSelectorWidget::populateWidget()
{
    const WCommandRegistry& registry = WCommandRegistry::instance();
    m_shortlist->clear();
    for (WDrawableUserCommand* c : registry.commandShortlist()) {
        if (c)
            new QListWidgetItem(c->commandIcon(), c->shortlistDisplayName(), m_shortlist);
    }
    m_tree->clear();
    // Hides the placeholder column title given in the constructor.
    m_tree->header()->hide();
    for (const QString& category : registry.commandCategories()) {
        // The category text is also the key that commandOfTreeItem() hands back to the registry,
        // so changing the text shown here would break that lookup.
        auto* top = new QTreeWidgetItem(m_tree, {category});
        for (WDrawableUserCommand* c : registry.commandsInCategory(category)) {
            if (!c)
                continue;
            auto* item = new QTreeWidgetItem(top, {c->displayName()});
            item->setIcon(0, c->commandIcon());
        }
    }
}

QAbstractItemView* WUserCommandSelectorWidget::currentCommandsWidget() const
{
    // The cast gives both branches a common type; a tree pointer and a list pointer have none that
    // the conditional operator could find by itself.
    return m_pages->currentIndex() == 1 ? static_cast<QAbstractItemView*>(m_tree) : m_shortlist;
}

void WUserCommandSelectorWidget::setShortlistView()
{
    m_pages->setCurrentIndex(0);
    m_swap->setText(tr("See &more actions..."));
    // Selects the first row each time the shortlist comes up, replacing an earlier choice there.
    // An empty shortlist has no row 0 to select.
    if (m_shortlist->count() > 0)
        m_shortlist->setCurrentRow(0);
}

void WUserCommandSelectorWidget::setFullCommandListView()
{
    // Nothing is selected for the user here; the tree keeps whatever selection it had.
    m_pages->setCurrentIndex(1);
    m_swap->setText(tr("Return to &shortlist..."));
}

void WUserCommandSelectorWidget::swapCommandView()
{
    if (m_pages->currentIndex() == 0)
        setFullCommandListView();
    else
        setShortlistView();
    // Changing the page emits no selection signal. With a shortlist row selected and nothing
    // selected in the tree, Add would otherwise stay enabled after the switch.
    checkAddButton();
}

WDrawableUserCommand* WUserCommandSelectorWidget::commandOfTreeItem(QTreeWidgetItem* item) const
{
    // Category rows have no parent and stand for no command, so selecting one leaves Add disabled.
    if (!item || !item->parent())
        return nullptr;
    const auto list = WCommandRegistry::instance().commandsInCategory(item->parent()->text(0));
    const int i = item->parent()->indexOfChild(item);
    // The third child of a category gives index 2 in that category's list. The range check covers
    // a registry list that has become shorter since the tree was filled, and data() may still be
    // null.
    return i >= 0 && i < list.size() ? list.at(i).data() : nullptr;
}

WDrawableUserCommand* WUserCommandSelectorWidget::getSelectedCommand() const
{
    // Only the visible page is asked; a selection left on the hidden page is ignored.
    if (m_pages->currentIndex() == 0) {
        const QList<QListWidgetItem*> selected = m_shortlist->selectedItems();
        if (selected.isEmpty())
            return nullptr;
        const auto list = WCommandRegistry::instance().commandShortlist();
        const int i = m_shortlist->row(selected.first());
        return i >= 0 && i < list.size() ? list.at(i).data() : nullptr;
    }
    const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
    return selected.isEmpty() ? nullptr : commandOfTreeItem(selected.first());
}

void WUserCommandSelectorWidget::checkAddButton() { setAddControlEnabled(getSelectedCommand() != nullptr); }

void WUserCommandSelectorWidget::setAddControlEnabled(bool enabled) { m_add->setEnabled(enabled); }

void WUserCommandSelectorWidget::userRequestedAddCommand()
{
    // Looked up afresh at the click, since the command may have gone since the button was enabled;
    // then nothing is emitted.
    if (WDrawableUserCommand* c = getSelectedCommand()) {
        emit addCommand(c);
        // Slots connected to addCommand() may have changed the selection or the registry, so the
        // button is judged again.
        checkAddButton();
    }
}

void WUserCommandSelectorWidget::listItemEntered(QListWidgetItem* item)
{
    const auto list = WCommandRegistry::instance().commandShortlist();
    // A null item becomes row -1, which fails the range check below and so yields no command.
    const int i = item ? m_shortlist->row(item) : -1;
    WDrawableUserCommand* c = i >= 0 && i < list.size() ? list.at(i).data() : nullptr;
    // An empty string goes out when no command is found, so the previous item's description does
    // not linger.
    emit commandDescriptionChanged(c ? c->commandDescription() : QString());
}

void WUserCommandSelectorWidget::treeItemEntered(QTreeWidgetItem* item)
{
    // Over a category row this is null, and an empty description is sent.
    WDrawableUserCommand* c = commandOfTreeItem(item);
    emit commandDescriptionChanged(c ? c->commandDescription() : QString());
}

#include "moc_WUserCommandSelectorWidget.cpp"
