/*
 * Lets the user rearrange tool bars: which buttons each one holds, their order, names and icon
 * size. showFor keeps one dialog per tool-bar service and hands it that service's model. When
 * shown, fillLists copies each bar's actions into m_state. The slots edit that copy together with
 * the visible lists, then call applyChanges, which writes it to the real bars at once. Because
 * changes are live, showEvent first keeps the arrangement as XML text, and a rejected dialog puts
 * it back through abortChanges. The same XML form serves template files and the user's default
 * interface.
 */
#include "WConfigureInterfaceDialog.h"

#include "PellixGuiApp.h"
#include "QtFullToolBarManager.h"
#include "QtToolBarManager.h"
#include "WAction.h"
#include "WDirectoryProvider.h"
#include "WEnvironment.h"
#include "WEnvironmentWindow.h"
#include "WIconProvider.h"
#include "WInterfaceManager.h"
#include "WLoadSaveInterfaceDialog.h"
#include "WMainWindow.h"
#include "WServiceRegistry.h"
#include "WToolBar.h"
#include "WToolBarLayout.h"
#include "WToolBarManager.h"
#include "WUserEventManager.h"
#include "parlancore.h"
#include "WXmlDepthGuard.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QSlider>
#include <QTabWidget>
#include <QTextStream>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <utility>
#include <QVBoxLayout>

namespace {
// The one dialog of each tool-bar service (there is one service per program).
QHash<const QObject*, QPointer<WConfigureInterfaceDialog>>& dialogsOfServices()
{
    // A value is a QPointer, so an entry whose dialog has been destroyed reads as null and showFor
    // makes a new dialog for that service.
    static QHash<const QObject*, QPointer<WConfigureInterfaceDialog>> dialogs;
    return dialogs;
}
// Marks actions that put a widget on the bar, in both button lists. Such an action can sit on one
// bar only, see rightClicked. The green below marks the program's own bars, which can't be renamed
// or removed.
const QColor widgetActionColour(Qt::blue);
const QColor defaultToolBarColour(Qt::darkGreen);

// Gives a null icon when no icon provider is registered. buildForm relies on that to put a text
// sign on the small tool-bar buttons instead.
QIcon namedIcon(const QString& name)
{
    const WIconProvider* icons = WServiceRegistry::get<WIconProvider>();
    return icons ? icons->icon(name) : QIcon();
}

// Menu texts carry '&' before their shortcut letter, which a list would show as it stands: "&Save"
// is listed as "Save".
QString plainText(const QAction* action)
{
    QString text = action->text();
    text.remove(QLatin1Char('&'));
    return text;
}

// An empty result means that the folder isn't known, and the slots that read or write files test
// for it before they build a path.
QString programFolder(WDir::DirectoryIdentifier which)
{
    if (!parlancore::pcl || !parlancore::pcl->directoryProvider())
        return {};
    return parlancore::pcl->directoryProvider()->path(which);
}

// An empty folder stays empty instead of turning into "/", the root of the file system. "a/b"
// becomes "a/b/", and "a/b/" is returned as it is.
QString withSlash(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

// Modes 2 and 4 are the ones for which defaultInterfaceFileName has a file name. The launcher tab
// and the buttons for saving depend on the same test, so a new mode has to be added in both
// places.
bool ownInterface(int modeType)
{
    return modeType == 2 || modeType == 4;
}
} // namespace

// The form is built before anything is connected, so the values set while building, such as the
// slider's 40, don't reach slots that expect a manager and filled lists. The last three calls
// bring the tabs and buttons into line with a dialog that has no manager yet.
WConfigureInterfaceDialog::WConfigureInterfaceDialog(QWidget* parent, Qt::WindowFlags flags)
    : WDialogBase(parent, flags), m_separatorText(tr("< SEPARATOR >"))
{
    buildForm();
    m_templateFolder = programFolder(WDir::SharedInterfaceTemplates);
    m_userInterfaceFolder = programFolder(WDir::UserInterfaces);

    connect(m_newButton, &QToolButton::clicked, this, &WConfigureInterfaceDialog::newClicked);
    connect(m_removeButton, &QToolButton::clicked, this, &WConfigureInterfaceDialog::removeClicked);
    connect(m_renameButton, &QToolButton::clicked, this, &WConfigureInterfaceDialog::renameClicked);
    connect(m_okButton, &QPushButton::clicked, this, &WConfigureInterfaceDialog::okClicked);
    connect(m_upButton, &QPushButton::clicked, this, &WConfigureInterfaceDialog::upClicked);
    connect(m_downButton, &QPushButton::clicked, this, &WConfigureInterfaceDialog::downClicked);
    connect(m_leftButton, &QPushButton::clicked, this, &WConfigureInterfaceDialog::leftClicked);
    connect(m_rightButton, &QPushButton::clicked, this, &WConfigureInterfaceDialog::rightClicked);
    connect(m_openTemplateButton, &QPushButton::clicked, this, &WConfigureInterfaceDialog::loadTemplateClicked);
    connect(m_saveTemplateButton, &QPushButton::clicked, this, &WConfigureInterfaceDialog::saveTemplateClicked);
    connect(m_saveAsDefaultButton, &QPushButton::clicked, this, &WConfigureInterfaceDialog::saveAsDefaultClicked);
    connect(m_reloadDefaultButton, &QPushButton::clicked, this, &WConfigureInterfaceDialog::restoreDefaultClicked);
    connect(m_actionTree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* entry) { currentActionChanged(entry); });
    // A double click selects the entry first, so rightClicked works on the entry that was hit. On
    // a category heading m_currentAction is null and nothing is added.
    connect(m_actionTree, &QTreeWidget::itemDoubleClicked, this, [this] { rightClicked(); });
    connect(m_toolBarList, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem* entry) { currentToolBarChanged(entry); });
    connect(m_toolBarList, &QListWidget::itemChanged, this, &WConfigureInterfaceDialog::toolBarRenamed);
    connect(m_buttonList, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem* entry) { currentToolBarActionChanged(entry); });
    connect(m_buttonList, &QListWidget::itemDoubleClicked, this, [this] { leftClicked(); });
    connect(m_slider, &QSlider::valueChanged, this, &WConfigureInterfaceDialog::changeIconSize);
    connect(m_tabs, &QTabWidget::currentChanged, this, &WConfigureInterfaceDialog::currentTabChanged);
    // Covers each way of rejecting: Escape, the window's close button and close() called from the
    // signals below. QDialog hides itself before it emits rejected, so hideEvent has emptied the
    // lists by the time abortChanges runs.
    connect(this, &QDialog::rejected, this, &WConfigureInterfaceDialog::abortChanges);

    if (PellixGuiApp::exists())
        connect(&PellixGuiApp::app(), qOverload<>(&PellixGuiApp::applicationModeChanged), this,
                &WConfigureInterfaceDialog::launcherVisibility);
    // The dialog works on bars of these windows, so it closes, and thereby drops its changes, when
    // the main window goes or the user returns to the launcher.
    if (auto* window = qobject_cast<WMainWindow*>(parent))
        connect(window, &WMainWindow::mainWindowClosing, this, &QWidget::close);
    if (WUserEventManager* events = WUserEventManager::mgr())
        connect(events, &WUserEventManager::returnToLauncherRequest, this, &QWidget::close);
    followEnvironmentWindow();
    launcherVisibility();
    setButtonStates();
}

WConfigureInterfaceDialog::~WConfigureInterfaceDialog()
{
    // The lists own their entries, but the ToolBarItem objects are plain heap objects held in
    // m_allItems, and clearLists is what deletes them. The child widgets still exist here, since
    // QWidget destroys them only after this body.
    clearLists();
}

void WConfigureInterfaceDialog::buildForm()
{
    // Creates widgets and layouts only; no slot is connected here. The object names are set
    // explicitly so that the controls can be found by name.
    setObjectName(QStringLiteral("WConfigureInterfaceDialogClass"));
    setWindowTitle(tr("Configure Interface"));
    resize(608, 587);
    auto* outer = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    outer->addWidget(m_tabs);

    m_configuratorTab = new QWidget;
    m_configuratorTab->setObjectName(QStringLiteral("configuratorTab"));
    // This page must be the first tab: currentTabChanged and showEvent address it as index 0. The
    // launcher page is appended behind it.
    m_tabs->addTab(m_configuratorTab, tr("Edit &toolbars"));
    auto* page = new QVBoxLayout(m_configuratorTab);
    auto* top = new QHBoxLayout;
    page->addLayout(top);

    // Left: the tool bars and the template files.
    auto* left = new QVBoxLayout;
    top->addLayout(left);
    auto* barRow = new QHBoxLayout;
    auto* barsLabel = new QLabel(tr("Toolbars"), m_configuratorTab);
    barsLabel->setObjectName(QStringLiteral("toolbarsLabel"));
    barRow->addWidget(barsLabel);
    barRow->addStretch();
    auto toolButton = [this, barRow](const char* name, const QString& tip, const char* icon, const QString& text) {
        auto* b = new QToolButton(m_configuratorTab);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(tip);
        b->setIcon(namedIcon(QLatin1String(icon)));
        // Without its picture the button would be a blank square: a sign
        // stands in (the tool tip says what it does).
        if (b->icon().isNull())
            b->setText(text);
        barRow->addWidget(b);
        return b;
    };
    m_newButton = toolButton("newButton", tr("Create a new toolbar"), "toolbar-add", QStringLiteral("+"));
    m_removeButton = toolButton("removeButton", tr("Delete the selected toolbar"), "toolbar-delete", QString(QChar(0x2212)));
    m_renameButton = toolButton("renameButton", tr("Rename the selected toolbar"), "toolbar-rename", QString(QChar(0x270E)));
    left->addLayout(barRow);
    m_toolBarList = new QListWidget(m_configuratorTab);
    m_toolBarList->setObjectName(QStringLiteral("toolBarList"));
    left->addWidget(m_toolBarList);
    m_toolBarLine = new QFrame(m_configuratorTab);
    m_toolBarLine->setObjectName(QStringLiteral("toolBarLine"));
    m_toolBarLine->setFrameShape(QFrame::HLine);
    m_toolBarLine->setFrameShadow(QFrame::Sunken);
    left->addWidget(m_toolBarLine);
    m_loadSaveGroup = new QGroupBox(tr("File"), m_configuratorTab);
    m_loadSaveGroup->setObjectName(QStringLiteral("loadSaveGroupBox"));
    auto* files = new QVBoxLayout(m_loadSaveGroup);
    m_openTemplateButton = new QPushButton(tr("O&pen interface ..."), m_loadSaveGroup);
    m_openTemplateButton->setObjectName(QStringLiteral("openTemplateButton"));
    m_saveTemplateButton = new QPushButton(tr("&Save interface ..."), m_loadSaveGroup);
    m_saveTemplateButton->setObjectName(QStringLiteral("saveTemplateButton"));
    files->addWidget(m_openTemplateButton);
    files->addWidget(m_saveTemplateButton);
    left->addWidget(m_loadSaveGroup);

    auto* line = new QFrame(m_configuratorTab);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    top->addWidget(line);

    // Right: the buttons on offer, the arrows, the tool bar's buttons.
    auto* available = new QVBoxLayout;
    auto* availableLabel = new QLabel(tr("Available Buttons"), m_configuratorTab);
    availableLabel->setObjectName(QStringLiteral("label"));
    available->addWidget(availableLabel);
    m_actionTree = new QTreeWidget(m_configuratorTab);
    m_actionTree->setObjectName(QStringLiteral("actionTree"));
    m_actionTree->setColumnCount(1);
    m_actionTree->setHeaderHidden(true);
    m_actionTree->setRootIsDecorated(false);
    available->addWidget(m_actionTree);
    top->addLayout(available);

    auto* arrows = new QVBoxLayout;
    arrows->addStretch();
    auto arrow = [this, arrows](const char* name, const QString& text, const char* icon) {
        auto* b = new QPushButton(text, m_configuratorTab);
        b->setObjectName(QLatin1String(name));
        b->setIcon(namedIcon(QLatin1String(icon)));
        arrows->addWidget(b);
        return b;
    };
    m_rightButton = arrow("rightButton", QStringLiteral("->"), "toolbutton-add");
    m_leftButton = arrow("leftButton", QStringLiteral("<-"), "toolbutton-delete");
    m_upButton = arrow("upButton", tr("Up"), "toolbutton-up");
    m_downButton = arrow("downButton", tr("Down"), "toolbutton-down");
    arrows->addStretch();
    top->addLayout(arrows);

    auto* current = new QVBoxLayout;
    auto* currentLabel = new QLabel(tr("Current Toolbar Buttons"), m_configuratorTab);
    currentLabel->setObjectName(QStringLiteral("label_3"));
    current->addWidget(currentLabel);
    m_buttonList = new QListWidget(m_configuratorTab);
    m_buttonList->setObjectName(QStringLiteral("currentToolBarList"));
    current->addWidget(m_buttonList);
    top->addLayout(current);
    // The two button lists take the room; the tool-bar column keeps its width.
    top->setStretchFactor(available, 3);
    top->setStretchFactor(current, 3);
    top->setStretchFactor(left, 2);

    // Below: the button size and what it applies to.
    auto* bottom = new QHBoxLayout;
    page->addLayout(bottom);
    auto* sizeGroup = new QGroupBox(tr("Button Size"), m_configuratorTab);
    sizeGroup->setObjectName(QStringLiteral("iconSizeGroupBox"));
    auto* sizeRow = new QHBoxLayout(sizeGroup);
    m_slider = new QSlider(Qt::Horizontal, sizeGroup);
    m_slider->setObjectName(QStringLiteral("iconSizeSlider"));
    // Icon sizes are square, in pixels, from 16 to 128. The start value 40 and the label's text
    // "40" are set separately, because valueChanged isn't connected yet; change both together.
    m_slider->setRange(16, 128);
    m_slider->setValue(40);
    sizeRow->addWidget(m_slider);
    m_sizeIndicator = new QLabel(QStringLiteral("40"), sizeGroup);
    m_sizeIndicator->setObjectName(QStringLiteral("iconSizeIndicator"));
    m_sizeIndicator->setFixedSize(32, 32);
    QFont indicatorFont(QStringLiteral("MS Shell Dlg 2"));
    indicatorFont.setPointSize(12);
    m_sizeIndicator->setFont(indicatorFont);
    sizeRow->addWidget(m_sizeIndicator);
    bottom->addWidget(sizeGroup, 1);
    auto* applyGroup = new QGroupBox(tr("Apply to:"), m_configuratorTab);
    applyGroup->setObjectName(QStringLiteral("groupBox"));
    auto* applyRow = new QVBoxLayout(applyGroup);
    m_allBars = new QRadioButton(tr("All toolbars"), applyGroup);
    m_allBars->setObjectName(QStringLiteral("allBarsRadioBtn"));
    m_selectedBars = new QRadioButton(tr("Selected toolbar"), applyGroup);
    m_selectedBars->setObjectName(QStringLiteral("selectedBarsRadioBtn"));
    // Radio buttons with the same parent exclude each other, so checking one is enough. fillLists
    // chooses again from the sizes the bars really have.
    m_selectedBars->setChecked(true);
    applyRow->addWidget(m_allBars);
    applyRow->addWidget(m_selectedBars);
    bottom->addWidget(applyGroup);

    auto* buttons = new QHBoxLayout;
    m_saveAsDefaultButton = new QPushButton(tr("Save current as my default"), this);
    m_saveAsDefaultButton->setObjectName(QStringLiteral("saveAsDefaultButton"));
    m_reloadDefaultButton = new QPushButton(tr("Re-load my default"), this);
    m_reloadDefaultButton->setObjectName(QStringLiteral("reloadDefaultButton"));
    m_okButton = new QPushButton(tr("OK"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    buttons->addWidget(m_saveAsDefaultButton);
    buttons->addWidget(m_reloadDefaultButton);
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    outer->addLayout(buttons);
}

// --- The tool-bar service's one dialog ---------------------------------

QtToolBarManager* WConfigureInterfaceDialog::toolBarModelOf(WToolBarManager& service)
{
    // The model is kept as a direct child of the service, so later calls find the same one again
    // and no separate table is needed. The first call for a service creates it.
    auto* model = service.findChild<QtToolBarManager*>(QString(), Qt::FindDirectChildrenOnly);
    if (!model)
        model = new QtToolBarManager(&service);
    return model;
}

// Null when the service never had a dialog or when its dialog has been destroyed meanwhile, for
// example together with its parent window.
WConfigureInterfaceDialog* WConfigureInterfaceDialog::dialogOf(const WToolBarManager& service)
{
    return dialogsOfServices().value(&service);
}

// Finds or makes the service's dialog, brings the model up to date, unlocks the bars and shows the
// dialog without waiting for it. The connections are made once, when the dialog is created; what
// follows them runs on each call, also when the dialog is already open. The parent given counts
// for the dialog only on the first call, but its window is passed to syncFrom each time.
void WConfigureInterfaceDialog::showFor(WToolBarManager& service, QWidget* parent)
{
    WConfigureInterfaceDialog* dialog = dialogOf(service);
    if (!dialog) {
        dialog = new WConfigureInterfaceDialog(parent);
        dialogsOfServices().insert(&service, dialog);
        // When destroyed is emitted the service is already being torn down, so its address is kept
        // only as a key for the hash and isn't used to reach the object. With the dialog as
        // context, the connection ends if the dialog goes first.
        const QObject* key = &service;
        connect(&service, &QObject::destroyed, dialog, [dialog, key] {
            dialogsOfServices().remove(key);
            dialog->deleteLater();
        });
        // Each applied change is passed on as the service's own signal, so code that listens to
        // the service needn't know of the dialog.
        connect(dialog, &WConfigureInterfaceDialog::changesApplied, &service, &WToolBarManager::toolBarsChanged);
        connect(dialog, &QDialog::finished, &service, &WToolBarManager::lockToolBars);
        // The service knows only the program's own tool bars: the users'
        // ones are locked again through the model.
        QPointer<WToolBarManager> guardedService(&service);
        // The dialog is deleted with deleteLater and may outlive the service for a moment, hence
        // the guard: finished can still arrive when there are no bars left to lock.
        connect(dialog, &QDialog::finished, dialog, [guardedService] {
            if (!guardedService)
                return;
            for (QToolBar* bar : toolBarModelOf(*guardedService)->toolBars())
                bar->setMovable(false);
        });
        // The user's default interface is the tool bars until the interface
        // manager writes whole interfaces.
        connect(dialog, &WConfigureInterfaceDialog::saveLocalUserInterface, dialog,
                &WConfigureInterfaceDialog::writeLocalUserInterface);
    }
    QtToolBarManager* model = toolBarModelOf(service);
    // Tool bars made in the dialog go into the window it was opened over.
    model->syncFrom(service, qobject_cast<QMainWindow*>(parent ? parent->window() : nullptr));
    // Bars can be dragged while the dialog is open. The two finished handlers above undo both
    // steps, the service's own unlocking and the model's movable flags.
    service.unlockToolBars();
    for (QToolBar* bar : model->toolBars())
        bar->setMovable(true);
    // The manager is set before show, while the dialog is hidden, so setToolBarManager only stores
    // it and showEvent fills the lists once. If the dialog is already visible with the same
    // manager, the call returns early and the user's selection stays.
    dialog->loadSaveGroupBoxVisibility();
    dialog->setToolBarManager(model);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

// Takes the full manager out of the model and works on that from here on; null detaches the
// dialog. A visible dialog is emptied while the old manager is still set and refilled from the new
// one. A hidden one waits for showEvent.
void WConfigureInterfaceDialog::setToolBarManager(QtToolBarManager* manager)
{
    QtFullToolBarManager* full = manager ? manager->fullManager() : nullptr;
    // Both pointers must match before the call counts as a repeat; otherwise the lists would be
    // rebuilt and the selection lost for nothing.
    if (full == m_manager && m_managerGuard == full)
        return;
    if (isVisible())
        clearLists();
    m_manager = full;
    m_managerGuard = full;
    if (isVisible())
        fillLists();
    setButtonStates();
}

// Puts in a page made elsewhere, or takes it out when null. removeTab doesn't delete a page, so
// the earlier one lives on outside the tabs. Whether the new page is shown is left to
// launcherVisibility.
void WConfigureInterfaceDialog::setLauncherPage(QWidget* page)
{
    if (m_launcherPage && m_launcherPage != page) {
        const int index = m_tabs->indexOf(m_launcherPage);
        if (index >= 0)
            m_tabs->removeTab(index);
    }
    m_launcherPage = page;
    if (page)
        page->setObjectName(QStringLiteral("launcherTab"));
    launcherVisibility();
}

// The mode decides on the launcher tab, the visible file buttons and the default file's name. The
// first two are refreshed here; the name is worked out when it is needed.
void WConfigureInterfaceDialog::setModeType(int modeType)
{
    m_modeType = modeType;
    launcherVisibility();
    loadSaveGroupBoxVisibility();
}

// Mode 4 gives "envicfg." and mode 2 "docicfg.", each followed by the interface extension. For
// other modes the name is empty, which callers take as "this mode has no default file".
QString WConfigureInterfaceDialog::defaultInterfaceFileName(int modeType)
{
    const QString extension = WInterfaceManager::interfaceFileExtension();
    if (modeType == 4)
        return QStringLiteral("envicfg.") + extension;
    if (modeType == 2)
        return QStringLiteral("docicfg.") + extension;
    return {};
}

// --- Lists --------------------------------------------------------------

void WConfigureInterfaceDialog::fillLists()
{
    // Builds the tree of available actions, then the bar list with its working copy, and selects
    // the last bar. It only adds, so the lists and maps must be empty: callers run clearLists
    // first. Without a manager everything stays empty.
    if (!m_manager)
        return;
    m_separatorEntry = new QTreeWidgetItem(m_actionTree, QStringList(m_separatorText));
    // A null action stands for a separator throughout the dialog: here, in the lists of m_state
    // and in makeButtonEntry. Code that looks at an action has to test for it first.
    m_actionOfEntry.insert(m_separatorEntry, nullptr);
    m_currentAction = m_separatorEntry;

    const QStringList categories = m_manager->categoryNames();
    for (const QString& category : categories) {
        auto* categoryEntry = new QTreeWidgetItem(m_actionTree, QStringList(category));
        const QList<QAction*> actions = m_manager->categoryActions(category);
        for (QAction* action : actions) {
            const auto* named = qobject_cast<const WAction*>(action);
            // A WAction can declare that it doesn't belong on tool bars. A plain QAction gives a
            // null cast and is listed.
            if (named && !named->toolBarAction())
                continue;
            auto* entry = new QTreeWidgetItem(categoryEntry, QStringList(plainText(action)));
            entry->setIcon(0, action->icon());
            entry->setTextAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
            entry->setFlags(entry->flags() | Qt::ItemIsDragEnabled);
            m_actionOfEntry.insert(entry, action);
            if (m_manager->isWidgetAction(action)) {
                entry->setForeground(0, widgetActionColour);
                // Entered with no holder for now. The loop over the bars below fills in the bar
                // that has the widget, so this loop must come first or it would wipe those
                // entries.
                m_widgetActionHolder.insert(action, nullptr);
            }
        }
        // All the actions of a category may have been skipped above, and a heading without entries
        // would be of no use. Deleting an entry also takes it out of the tree.
        if (categoryEntry->childCount() == 0)
            delete categoryEntry;
        else
            categoryEntry->setExpanded(true);
    }
    m_actionTree->sortItems(0, Qt::AscendingOrder);
    // Selecting the separator runs currentActionChanged, so m_currentAction is valid from the
    // start and the add button works as soon as a bar is selected.
    m_actionTree->setCurrentItem(m_separatorEntry);

    WToolBarLayout layout;
    m_manager->fillToolBarLayout(layout);
    layout.normalize();
    const QList<WToolBar*> bars = layout.listToolBars();
    const QMap<QToolBar*, QList<QAction*>> defaults = m_manager->defaultToolBars();
    // Decides which radio button is preset. Bars of 32, 32 and 40 pixels differ from the first
    // one's size, so "Selected toolbar" is checked; with 32 throughout it is "All toolbars".
    // Without bars it is "Selected toolbar".
    bool sameSize = !bars.isEmpty();
    const QSize reference = bars.isEmpty() ? QSize() : bars.first()->iconSize();
    // New entries and changes to their colour or flags would emit itemChanged, and toolBarRenamed
    // would run on half-filled maps. The signals come back before the row is selected, because
    // that selection has to be noticed.
    m_toolBarList->blockSignals(true);
    for (WToolBar* bar : bars) {
        // A bar is listed by the name it shows; its object name is only its
        // key in the saved arrangement (for a bar of an interface file, the
        // file's path).
        const QString shown = bar->windowTitle().isEmpty() ? bar->objectName() : bar->windowTitle();
        auto* item = new ToolBarItem{bar, shown};
        m_allItems.insert(item);
        m_itemOfBar.insert(bar, item);
        auto* entry = new QListWidgetItem(shown, m_toolBarList);
        m_itemOfEntry.insert(entry, item);
        m_entryOfItem.insert(item, entry);
        const QList<QAction*> actions = m_manager->toolBarActions(bar);
        for (QAction* action : actions)
            if (action && m_manager->isWidgetAction(action))
                m_widgetActionHolder.insert(action, item);
        // From here on this copy is what the slots edit. applyChanges writes it back whole, so a
        // change made to a listed bar behind the dialog's back is overwritten by the next edit.
        m_state.insert(item, actions);
        // The program's own bars get the colour but not the editable flag, and renameClicked goes
        // by that flag.
        if (defaults.contains(bar))
            entry->setForeground(defaultToolBarColour);
        else
            entry->setFlags(entry->flags() | Qt::ItemIsEditable);
        if (bar->iconSize() != reference)
            sameSize = false;
    }
    if (sameSize)
        m_allBars->setChecked(true);
    else
        m_selectedBars->setChecked(true);
    m_toolBarList->blockSignals(false);
    // Selecting fills the current-buttons list.
    if (m_toolBarList->count() > 0)
        m_toolBarList->setCurrentRow(m_toolBarList->count() - 1);
    setButtonStates();
}

void WConfigureInterfaceDialog::clearLists()
{
    {
        // Clearing would emit changes of the current entry, and the slots would then look up
        // entries that are just being deleted. The block ends before the maps are emptied, as
        // nothing after it touches the widgets' contents.
        const QSignalBlocker blockTree(m_actionTree);
        const QSignalBlocker blockBars(m_toolBarList);
        const QSignalBlocker blockButtons(m_buttonList);
        m_actionTree->clear();
        m_toolBarList->clear();
        m_buttonList->clear();
    }
    m_state.clear();
    m_itemOfBar.clear();
    m_created.clear();
    m_removed.clear();
    // m_allItems holds each ToolBarItem, also those waiting in m_created or m_removed, so deleting
    // through this one set frees each exactly once. The other maps only borrow the pointers. The
    // tool bars themselves aren't touched.
    qDeleteAll(m_allItems);
    m_allItems.clear();
    m_actionOfEntry.clear();
    m_itemOfEntry.clear();
    m_entryOfItem.clear();
    m_widgetActionHolder.clear();
    // These pointed to entries and items deleted above. Slots test them for null before use, so a
    // stale value here would be followed.
    m_separatorEntry = nullptr;
    m_currentAction = nullptr;
    m_currentItem = nullptr;
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(m_newButton), static_cast<QAbstractButton*>(m_removeButton),
                               static_cast<QAbstractButton*>(m_upButton), static_cast<QAbstractButton*>(m_downButton),
                               static_cast<QAbstractButton*>(m_leftButton), static_cast<QAbstractButton*>(m_rightButton)})
        b->setEnabled(false);
}

// False for a null item and for a new one that has no bar yet, so a tool bar just created can be
// renamed and removed.
bool WConfigureInterfaceDialog::isDefault(const ToolBarItem* item) const
{
    return m_manager && item && item->toolBar && m_manager->isDefaultToolBar(item->toolBar);
}

// Works out the buttons anew from the current selection. Slots call it themselves after changes
// made with blocked signals. With three buttons, row 0 allows only Down, row 2 only Up, and row
// -1, no selection, neither of them nor removal.
void WConfigureInterfaceDialog::setButtonStates()
{
    const bool has = m_manager != nullptr;
    const bool isDefaultBar = isDefault(m_currentItem);
    const int row = m_buttonList->currentRow();
    const int count = m_buttonList->count();
    m_newButton->setEnabled(has);
    m_removeButton->setEnabled(has && !isDefaultBar);
    m_renameButton->setEnabled(has && !isDefaultBar);
    m_upButton->setEnabled(has && row > 0);
    m_downButton->setEnabled(has && row >= 0 && row < count - 1);
    m_leftButton->setEnabled(has && row >= 0);
    m_rightButton->setEnabled(has && m_currentAction && m_currentItem);
}

// The entry belongs to no list yet; the caller has to insert it, and the list then owns it. The
// text and colour match those in the tree of available buttons.
QListWidgetItem* WConfigureInterfaceDialog::makeButtonEntry(QAction* action) const
{
    auto* entry = new QListWidgetItem;
    if (!action) {
        entry->setText(m_separatorText);
        return entry;
    }
    entry->setText(plainText(action));
    entry->setIcon(action->icon());
    entry->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (m_manager && m_manager->isWidgetAction(action))
        entry->setForeground(widgetActionColour);
    return entry;
}

// Null without a selection, for a new entry that applyChanges hasn't yet given a bar, and after
// the bar was destroyed elsewhere. Callers must check.
QToolBar* WConfigureInterfaceDialog::currentToolBar() const
{
    return m_currentItem ? m_currentItem->toolBar.data() : nullptr;
}

// Bars that aren't a WToolBar can't be highlighted and are passed over. Null is fine too, since
// the cast then gives null.
void WConfigureInterfaceDialog::setHighlight(QToolBar* toolBar, bool on) const
{
    if (auto* bar = qobject_cast<WToolBar*>(toolBar))
        bar->setHighlight(on);
}

// Goes through the manager's bars and not m_state, so it works as well when the lists are empty.
void WConfigureInterfaceDialog::unhighlightAll() const
{
    if (!m_manager)
        return;
    const QList<QToolBar*> bars = m_manager->toolBars();
    for (QToolBar* bar : bars)
        setHighlight(bar, false);
}

// --- Applying -----------------------------------------------------------

QToolBar* WConfigureInterfaceDialog::applyChanges()
{
    // Carries the working copy over to the real bars in three steps: actions and names of existing
    // bars, then deletions, then new bars. It can be called at any time and as often as wanted, as
    // what is done is taken out of the two sets. Returns the selected bar, which is left
    // highlighted.
    if (!m_manager)
        return nullptr;
    for (auto it = m_state.cbegin(); it != m_state.cend(); ++it) {
        ToolBarItem* item = it.key();
        // New items have no bar until the last loop below makes one, and an existing bar may have
        // been destroyed elsewhere.
        if (!item->toolBar)
            continue;
        m_manager->setToolBarActions(item->toolBar, it.value());
        // A bar of the user's own is saved under its name; renaming another
        // (an interface file's, whose key is the file) changes only the name
        // shown.
        if (m_manager->customToolBars().contains(item->toolBar))
            item->toolBar->setObjectName(item->name);
        item->toolBar->setWindowTitle(item->name);
    }
    // Taking the set over leaves m_removed empty before any bar is deleted, so a later call can't
    // handle the same item twice.
    const QSet<ToolBarItem*> removed = std::exchange(m_removed, {});
    for (ToolBarItem* item : removed) {
        m_state.remove(item);
        // Copied out first, because the item is deleted before the bar it pointed to.
        QToolBar* bar = item->toolBar;
        m_itemOfBar.remove(bar);
        m_allItems.remove(item);
        delete item;
        if (bar)
            m_manager->deleteCustomToolBar(bar);
    }
    const QSet<ToolBarItem*> created = std::exchange(m_created, {});
    for (ToolBarItem* item : created) {
        QToolBar* bar = m_manager->createCustomToolBar(item->name);
        if (!bar)
            continue;
        // A new bar has no size of its own yet and takes the slider's, which is what the dialog
        // shows at that moment.
        bar->setIconSize(QSize(m_slider->value(), m_slider->value()));
        bar->setMovable(true);
        item->toolBar = bar;
        // Linking the item to its bar is what turns it into an existing one: the next call handles
        // it in the first loop, where a name typed meanwhile is also applied.
        m_itemOfBar.insert(bar, item);
        m_manager->setToolBarActions(bar, m_state.value(item));
    }
    QToolBar* current = currentToolBar();
    setHighlight(current, true);
    emit changesApplied();
    return current;
}

// --- Selecting ----------------------------------------------------------

void WConfigureInterfaceDialog::currentToolBarChanged(QListWidgetItem* entry)
{
    // A null entry comes when the list loses its current row. Entries not yet in the map are
    // ignored as well, so an entry must be registered before it is selected, as newClicked does.
    if (!entry || !m_itemOfEntry.contains(entry))
        return;
    if (m_currentItem)
        setHighlight(m_currentItem->toolBar, false);
    m_currentItem = m_itemOfEntry.value(entry);
    {
        // Filling the list would call setButtonStates for each change of the current row; it is
        // called once afterwards instead. The last button is selected, so an added one goes to the
        // end.
        const QSignalBlocker block(m_buttonList);
        m_buttonList->clear();
        const QList<QAction*> actions = m_state.value(m_currentItem);
        for (QAction* action : actions)
            m_buttonList->addItem(makeButtonEntry(action));
        if (m_buttonList->count() > 0)
            m_buttonList->setCurrentRow(m_buttonList->count() - 1);
    }
    setButtonStates();
    if (QToolBar* bar = m_currentItem->toolBar) {
        const int width = bar->iconSize().width();
        // setValue emits valueChanged only when the value differs, and changeIconSize then updates
        // the label. With an equal value nothing is emitted, so the label is set directly.
        if (m_slider->value() != width)
            m_slider->setValue(width);
        else
            m_sizeIndicator->setNum(width);
        setHighlight(bar, true);
    }
}

void WConfigureInterfaceDialog::currentActionChanged(QTreeWidgetItem* entry)
{
    // Category headings aren't in the map. They give null, and so the add button is disabled for
    // them.
    m_currentAction = entry && m_actionOfEntry.contains(entry) ? entry : nullptr;
    setButtonStates();
}

void WConfigureInterfaceDialog::currentToolBarActionChanged(QListWidgetItem*)
{
    setButtonStates();
}

// --- Tool bars ----------------------------------------------------------

void WConfigureInterfaceDialog::newClicked()
{
    // Makes an item without a bar, lists and selects it, opens the editor for its name and then
    // has applyChanges create the bar.
    if (!m_manager)
        return;
    auto* item = new ToolBarItem{nullptr, tr("Custom Toolbar")};
    m_allItems.insert(item);
    m_state.insert(item, {});
    m_created.insert(item);
    QListWidgetItem* entry;
    {
        // Setting the flags would emit itemChanged before the entry is in the maps. Those are
        // filled right after the block, and only then is the entry selected.
        const QSignalBlocker block(m_toolBarList);
        entry = new QListWidgetItem(item->name, m_toolBarList);
        entry->setFlags(entry->flags() | Qt::ItemIsEditable);
    }
    m_itemOfEntry.insert(entry, item);
    m_entryOfItem.insert(item, entry);
    m_toolBarList->setCurrentItem(entry);
    // editItem only opens the editor and returns at once. The bar is therefore created as "Custom
    // Toolbar"; the typed name arrives later through toolBarRenamed and reaches the bar with the
    // next applyChanges, at the latest the one in okClicked.
    renameClicked();
    applyChanges();
}

void WConfigureInterfaceDialog::renameClicked()
{
    if (QListWidgetItem* entry = m_toolBarList->currentItem())
        if (entry->flags() & Qt::ItemIsEditable)
            m_toolBarList->editItem(entry);
}

void WConfigureInterfaceDialog::toolBarRenamed(QListWidgetItem* entry)
{
    // itemChanged also reports changes other than the text, in which case the same name is stored
    // again. The real bar isn't renamed here; applyChanges does that.
    if (ToolBarItem* item = m_itemOfEntry.value(entry))
        item->name = entry->text();
}

void WConfigureInterfaceDialog::removeClicked()
{
    QListWidgetItem* entry = m_toolBarList->currentItem();
    ToolBarItem* item = m_itemOfEntry.value(entry);
    // The program's own bars stay. The button is disabled for them, but the slot checks again, and
    // it also covers the case of no selection.
    if (!item || isDefault(item))
        return;
    // Widgets on the removed bar become free. If the item stayed their holder, rightClicked would
    // later use a deleted item as a key into m_state.
    for (auto it = m_widgetActionHolder.begin(); it != m_widgetActionHolder.end(); ++it)
        if (it.value() == item)
            it.value() = nullptr;
    m_state.remove(item);
    m_created.remove(item);
    m_itemOfEntry.remove(entry);
    m_entryOfItem.remove(item);
    // An item with a real bar must live until applyChanges has deleted that bar. One without a bar
    // has nothing else to undo and is freed at once, which is why it was taken out of m_created
    // before.
    if (item->toolBar) {
        m_removed.insert(item);
        setHighlight(item->toolBar, false);
    } else {
        m_allItems.remove(item);
        delete item;
    }
    // The item may be gone already, and selecting the next entry below would otherwise try to take
    // the highlight from its bar.
    m_currentItem = nullptr;
    const int row = m_toolBarList->row(entry);
    {
        const QSignalBlocker block(m_toolBarList);
        delete m_toolBarList->takeItem(row);
        // Taking an entry out makes the list choose a neighbour, unnoticed because of the blocker.
        // Going to -1 makes the selection below a real change, so currentToolBarChanged runs.
        m_toolBarList->setCurrentRow(-1);
    }
    {
        const QSignalBlocker block(m_buttonList);
        m_buttonList->clear();
    }
    // The entry that moved up into the freed row is selected, or the new last one: after removing
    // row 2 of three, qMin(2, 1) gives row 1.
    if (m_toolBarList->count() > 0)
        m_toolBarList->setCurrentRow(qMin(row, m_toolBarList->count() - 1));
    setButtonStates();
    applyChanges();
}

// --- Buttons ------------------------------------------------------------

void WConfigureInterfaceDialog::rightClicked()
{
    // Puts the chosen action behind the selected button, or at the end when none is selected. An
    // action occurs once per bar, so a second add moves it; separators, being null, can be added
    // as often as wanted. m_state and the visible list are changed in step, since rows serve as
    // indexes into both.
    if (!m_currentAction || !m_currentItem)
        return;
    QAction* action = m_actionOfEntry.value(m_currentAction);
    QList<QAction*>& list = m_state[m_currentItem];
    int selected = m_buttonList->currentRow();
    if (action) {
        const int existing = list.indexOf(action);
        if (existing >= 0) {
            // Already there: it moves behind the selected entry.
            if (existing == selected)
                return;
            list.removeAt(existing);
            const QSignalBlocker block(m_buttonList);
            delete m_buttonList->takeItem(existing);
            // Removing an entry above the selected one shifts that one up. With A B C, C selected
            // and A added: A leaves row 0, selected goes from 2 to 1, and A is inserted at 2,
            // giving B C A.
            if (existing < selected)
                --selected;
        } else if (m_manager->isWidgetAction(action)) {
            // A widget lives on one tool bar only: it leaves the other one.
            ToolBarItem* holder = m_widgetActionHolder.value(action);
            // Only the working copy of the other bar is changed. That is enough, as the visible
            // list shows the current bar and applyChanges below writes all the bars.
            if (holder && holder != m_currentItem)
                m_state[holder].removeAll(action);
            m_widgetActionHolder.insert(action, m_currentItem);
        }
    }
    const int at = selected < 0 ? int(list.size()) : selected + 1;
    list.insert(at, action);
    m_buttonList->insertItem(at, makeButtonEntry(action));
    // The new button becomes the selected one, so several added in a row keep the order in which
    // they were added.
    m_buttonList->setCurrentRow(at);
    setButtonStates();
    applyChanges();
}

void WConfigureInterfaceDialog::leftClicked()
{
    const int row = m_buttonList->currentRow();
    if (!m_currentItem || row < 0)
        return;
    QList<QAction*>& list = m_state[m_currentItem];
    // The visible list and m_state should have the same length; this keeps takeAt within range
    // should they ever differ.
    if (row >= list.size())
        return;
    QAction* action = list.takeAt(row);
    // A widget taken off its bar is free for any other. For ordinary actions the lookup gives
    // null, which can't equal the current item.
    if (action && m_widgetActionHolder.value(action) == m_currentItem)
        m_widgetActionHolder.insert(action, nullptr);
    {
        const QSignalBlocker block(m_buttonList);
        delete m_buttonList->takeItem(row);
    }
    // The selection stays on the same row, so repeated clicks remove one button after another; at
    // the end it falls back to the new last row.
    if (m_buttonList->count() > 0)
        m_buttonList->setCurrentRow(qMin(row, m_buttonList->count() - 1));
    setButtonStates();
    applyChanges();
}

void WConfigureInterfaceDialog::upClicked()
{
    // Row 0 has nothing above it, and -1 means no selection. The same swap is made in m_state and
    // in the visible list, and the moved button stays selected so that it can be moved on.
    const int row = m_buttonList->currentRow();
    if (!m_currentItem || row <= 0)
        return;
    m_state[m_currentItem].move(row, row - 1);
    QListWidgetItem* entry = m_buttonList->takeItem(row);
    m_buttonList->insertItem(row - 1, entry);
    m_buttonList->setCurrentRow(row - 1);
    setButtonStates();
    applyChanges();
}

void WConfigureInterfaceDialog::downClicked()
{
    const int row = m_buttonList->currentRow();
    // The mirror of upClicked: with three buttons the last row that can move is 1, as 2 is not
    // below count - 1. takeItem hands the entry over and insertItem gives it back to the list.
    if (!m_currentItem || row < 0 || row >= m_buttonList->count() - 1)
        return;
    m_state[m_currentItem].move(row, row + 1);
    QListWidgetItem* entry = m_buttonList->takeItem(row);
    m_buttonList->insertItem(row + 1, entry);
    m_buttonList->setCurrentRow(row + 1);
    setButtonStates();
    applyChanges();
}

// --- Size ---------------------------------------------------------------

void WConfigureInterfaceDialog::changeIconSize(int size)
{
    // The size goes straight to the bar and isn't part of m_state, so no applyChanges is needed.
    // Without a bar the label keeps its number.
    if (QToolBar* bar = currentToolBar()) {
        bar->setIconSize(QSize(size, size));
        m_sizeIndicator->setNum(size);
    }
    if (m_allBars->isChecked())
        resizeAllToCurrent();
}

void WConfigureInterfaceDialog::resizeAllToCurrent()
{
    // Goes through m_state, so the listed bars are resized; items that have no bar yet are passed
    // over and get the slider's size when created.
    const QSize size(m_slider->value(), m_slider->value());
    for (auto it = m_state.cbegin(); it != m_state.cend(); ++it)
        if (QToolBar* bar = it.key()->toolBar)
            bar->setIconSize(size);
}

// --- Tabs, modes, visibility --------------------------------------------

void WConfigureInterfaceDialog::currentTabChanged(int index)
{
    // On the tool-bar page, applyChanges also highlights the selected bar again. On another page
    // the highlight would point to something the user can't see.
    if (index == 0)
        applyChanges();
    else
        unhighlightAll();
}

void WConfigureInterfaceDialog::launcherVisibility()
{
    if (!m_launcherPage)
        return;
    // The tab is taken out first and then added if the mode has one, so repeated calls can't add
    // it twice. removeTab leaves the page alive, and hide keeps it from showing up outside the
    // tabs.
    const int index = m_tabs->indexOf(m_launcherPage);
    if (index >= 0)
        m_tabs->removeTab(index);
    if (ownInterface(m_modeType)) {
        m_tabs->addTab(m_launcherPage, QCoreApplication::translate("WConfigureInterfaceDialog", "Launc&her"));
    } else {
        m_launcherPage->hide();
    }
}

void WConfigureInterfaceDialog::loadSaveGroupBoxVisibility()
{
    // Opening an interface is offered in each mode. Modes 2 and 4 add saving and the two buttons
    // for the user's default; in other modes these are hidden, and the line above the group
    // depends on the user's access rights.
    m_loadSaveGroup->show();
    m_openTemplateButton->setVisible(true);
    if (ownInterface(m_modeType)) {
        m_toolBarLine->show();
        m_saveTemplateButton->setVisible(true);
        m_saveAsDefaultButton->setVisible(true);
        m_reloadDefaultButton->setVisible(true);
        return;
    }
    const WUserEventManager* events = WUserEventManager::mgr();
    m_toolBarLine->setVisible(events && events->hasAllUserAccess());
    m_saveTemplateButton->setVisible(false);
    m_saveAsDefaultButton->setVisible(false);
    m_reloadDefaultButton->setVisible(false);
}

void WConfigureInterfaceDialog::startDesignClicked()
{
    if (!ownInterface(m_modeType))
        return;
    m_saveTemplateButton->setVisible(true);
    m_openTemplateButton->setVisible(true);
}

// --- Keeping and throwing away ------------------------------------------

QString WConfigureInterfaceDialog::storeArrangement() const
{
    // Writes the manager's state as XML under the same "interface" root that saveToolBars uses. It
    // reads the real bars, not m_state, so edits not yet applied aren't in it.
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("interface"));
    document.appendChild(root);
    if (m_manager)
        m_manager->serializeState(document, root);
    return document.toString(1);
}

void WConfigureInterfaceDialog::abortChanges()
{
    // Puts the arrangement kept by showEvent back. It needs only the text and the manager, not the
    // lists, which are already cleared when the dialog was hidden first. An empty text means that
    // nothing was kept, and the bars stay as they are.
    if (!m_manager || m_storedState.isEmpty())
        return;
    QDomDocument document;
    if (!document.setContent(m_storedState))
        return;
    QDomElement root = document.documentElement();
    m_manager->restoreState(document, root);
    // The bars have changed once more, so listeners must be told just as after an edit.
    emit changesApplied();
}

void WConfigureInterfaceDialog::okClicked()
{
    // Applies once more to catch a name edited since the last change. applyChanges leaves the
    // selected bar highlighted, so the highlight is taken off afterwards.
    QToolBar* current = applyChanges();
    setHighlight(current, false);
    accept();
}

void WConfigureInterfaceDialog::cancelClicked()
{
    unhighlightAll();
    reject();
}

void WConfigureInterfaceDialog::restoreDefaultClicked()
{
    unhighlightAll();
    reject();
}

void WConfigureInterfaceDialog::saveAsDefaultClicked()
{
    // Mode 4 is saved only in design mode and mode 2 only in use mode. Without a running
    // PellixGuiApp the program counts as being in use mode, so mode 2 can be saved and mode 4
    // can't. In the remaining cases nothing is emitted.
    const bool design = PellixGuiApp::exists() && PellixGuiApp::app().designMode();
    const bool use = !PellixGuiApp::exists() || PellixGuiApp::app().useMode();
    if (design && m_modeType == 4)
        emit saveLocalUserInterface(4);
    else if (use && m_modeType == 2)
        emit saveLocalUserInterface(2);
}

// Receives saveLocalUserInterface, connected in showFor. For mode 2 and a folder "ui" it writes
// "ui/docicfg." plus the extension, the same path that loadUserDefault reads. The folder is
// created if needed, and a failure of either step gives the same message.
void WConfigureInterfaceDialog::writeLocalUserInterface(int modeType)
{
    const QString name = defaultInterfaceFileName(modeType);
    if (name.isEmpty() || m_userInterfaceFolder.isEmpty() || !m_manager)
        return;
    const QString path = withSlash(m_userInterfaceFolder) + name;
    if (!QDir().mkpath(m_userInterfaceFolder) || !saveToolBars(*m_manager, path))
        showCritical(tr("Unable to save interface file: ") + path);
}

// --- Templates ----------------------------------------------------------

bool WConfigureInterfaceDialog::saveToolBars(const QtFullToolBarManager& manager, const QString& path)
{
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("interface"));
    document.appendChild(root);
    manager.serializeState(document, root);
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed
    // save leaves an earlier file intact. A write error also makes commit return false, so write
    // needs no check of its own.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(document.toByteArray(1));
    return file.commit();
}

// The manager is touched only after the file has been opened, parsed and found to have an
// "interface" root. An unreadable or foreign file therefore leaves the bars as they were.
bool WConfigureInterfaceDialog::loadToolBars(QtFullToolBarManager& manager, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QDomDocument document;
    if (!WXmlDepthGuard::setContent(document, &file))
        return false;
    const QDomElement root = document.documentElement();
    if (root.tagName() != QLatin1String("interface"))
        return false;
    return manager.restoreState(document, root);
}

// Loads the user's default without a dialog. It returns false before touching the service if the
// mode has no default, the file doesn't exist or there is no window. Otherwise the model is
// synchronized first, so that the file is restored onto the service's present bars. After success,
// listeners are told and the bars are locked, as they are when the dialog finishes.
bool WConfigureInterfaceDialog::loadUserDefault(WToolBarManager& service, int modeType, const QString& folder,
                                                QMainWindow* window)
{
    const QString name = defaultInterfaceFileName(modeType);
    if (name.isEmpty() || folder.isEmpty() || !QFileInfo::exists(withSlash(folder) + name))
        return false;
    if (!window)
        return false;
    QtToolBarManager* model = toolBarModelOf(service);
    model->syncFrom(service, window);
    if (!loadToolBars(*model->fullManager(), withSlash(folder) + name))
        return false;
    emit service.toolBarsChanged();
    service.lockToolBars();
    for (QToolBar* bar : model->toolBars())
        bar->setMovable(false);
    return true;
}

bool WConfigureInterfaceDialog::loadInterfaceTemplate(const QString& path)
{
    return m_manager && loadToolBars(*m_manager, path);
}

bool WConfigureInterfaceDialog::saveInterfaceTemplate(const QString& path)
{
    return m_manager && saveToolBars(*m_manager, path);
}

QString WConfigureInterfaceDialog::chooseTemplateFile(int type)
{
    // Type 0 is passed for opening and 1 for saving. The result of exec isn't looked at: callers
    // take an empty file name as "nothing chosen".
    WLoadSaveInterfaceDialog chooser(type, this);
    chooser.setTargetDirectory(withSlash(m_templateFolder));
    chooser.setFileFilter(QStringLiteral("*.") + WInterfaceManager::interfaceFileExtension());
    chooser.setDeleteIcon(namedIcon(QStringLiteral("delete")));
    chooser.exec();
    return chooser.selectedFile();
}

void WConfigureInterfaceDialog::showCritical(const QString& text)
{
    // The box goes over the window the dialog belongs to, or over the dialog itself if it has no
    // parent.
    QWidget* over = parentWidget() ? parentWidget()->window() : this;
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::NoButton, over);
    box.addButton(tr("Ok"), QMessageBox::AcceptRole);
    box.exec();
}

void WConfigureInterfaceDialog::loadTemplateClicked()
{
    // A missing folder is an error here, whereas saveTemplateClicked creates it, since there can
    // be nothing to open in it.
    if (m_templateFolder.isEmpty() || !QFileInfo(m_templateFolder).isDir()) {
        showCritical(tr("Interface directory does not exist!"));
        return;
    }
    const QString chosen = chooseTemplateFile(0);
    if (!chosen.isEmpty()) {
        const QFileInfo info(chosen);
        if (!loadInterfaceTemplate(info.absoluteFilePath()))
            showCritical(tr("Unable to load interface file: ") + info.fileName());
        emit changesApplied();
    }
    // The lists are rebuilt even if nothing was chosen or loading failed, so they match the
    // manager's bars in each case. m_storedState isn't renewed, so cancelling also takes back a
    // loaded interface.
    clearLists();
    fillLists();
}

void WConfigureInterfaceDialog::saveTemplateClicked()
{
    if (m_templateFolder.isEmpty() || !QDir().mkpath(m_templateFolder)) {
        showCritical(tr("Toolbar directory does not exist!"));
        return;
    }
    QString chosen = chooseTemplateFile(1);
    // saveToolBars writes the manager's state, so edits still held in m_state, such as a new name,
    // must be carried over first.
    applyChanges();
    if (chosen.isEmpty())
        return;
    const QString extension = WInterfaceManager::interfaceFileExtension();
    // Adds the extension unless the name already ends in it, in upper or lower case. For "my.bars"
    // the suffix is "bars", so the extension is appended and the name isn't cut.
    if (QFileInfo(chosen).suffix().compare(extension, Qt::CaseInsensitive) != 0)
        chosen += QLatin1Char('.') + extension;
    const QFileInfo info(chosen);
    if (!saveInterfaceTemplate(info.absoluteFilePath()))
        showCritical(tr("Unable to save interface file: ") + info.fileName());
}

// --- Showing and hiding -------------------------------------------------

void WConfigureInterfaceDialog::showEvent(QShowEvent* event)
{
    // Spontaneous events come from the window system, for example when a minimized window is
    // restored. Refilling then would lose the selection, and keeping the arrangement anew would
    // let Cancel go back only to that moment.
    if (!event->spontaneous()) {
        followEnvironmentWindow();
        clearLists();
        fillLists();
        // Must come before the user can change anything, as this is the state that abortChanges
        // returns to.
        m_storedState = storeArrangement();
        m_tabs->setCurrentIndex(0);
    }
    WDialogBase::showEvent(event);
}

void WConfigureInterfaceDialog::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous()) {
        clearLists();
        // Tells a closeEvent that may be under way that the quitting has been reported, so it
        // isn't reported twice.
        m_quitReported = true;
        if (WUserEventManager* events = WUserEventManager::mgr())
            events->emitDialogQuitted();
    }
    WDialogBase::hideEvent(event);
}

void WConfigureInterfaceDialog::closeEvent(QCloseEvent* event)
{
    // Closing a shown dialog rejects and hides it, and hiding tells the
    // user event manager already.
    m_quitReported = false;
    WDialogBase::closeEvent(event);
    // Reached with the flag still false when closing caused no hide event, as for a dialog that
    // wasn't shown. The report is then made here, so listeners get exactly one.
    if (!m_quitReported)
        if (WUserEventManager* events = WUserEventManager::mgr())
            events->emitDialogQuitted();
    m_quitReported = false;
}

void WConfigureInterfaceDialog::followEnvironmentWindow()
{
    // The environment window can differ from one showing to the next. Dropping the old connection
    // first keeps a former window from closing the dialog and prevents connections from piling up,
    // as showEvent calls this each time.
    disconnect(m_environmentWindowClosing);
    WEnvironment* environment = WEnvironment::current();
    if (WEnvironmentWindow* window = environment ? environment->parentWindow() : nullptr)
        m_environmentWindowClosing = connect(window, &WEnvironmentWindow::closing, this, &QWidget::close);
}

// The meta-object code of this class, compiled with it.
#include "moc_WConfigureInterfaceDialog.cpp"
