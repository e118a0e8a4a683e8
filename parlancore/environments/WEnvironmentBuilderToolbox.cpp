/*
 * Builds a two-tab tool panel and sends its clicks on to the program's managers. Buttons are known
 * by object name alone: the same string creates a button, finds it again for connecting and tells
 * the two stage buttons apart. Creating and editing grids or trays, and switching the stage mode,
 * pass through slots here, while the other commands go straight to their manager. The stage
 * buttons hold no state of their own to rely on; they are set again from the main window manager's
 * edit mode after each click and each mode change.
 */
#include "WEnvironmentBuilderToolbox.h"

#include "WDrawableServices.h"
#include "WDrawableStack.h"
#include "WGrid.h"
#include "WIconProvider.h"
#include "WInterfaceManager.h"
#include "WMainWindowManager.h"
#include "WSelectionManager.h"
#include "WServiceRegistry.h"
#include "WTray.h"
#include "WTrayCell.h"
#include "WUserEventManager.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Makes one button whose name is the key that button() looks for, so it must be unique in the
// toolbox. Without an icon provider the button shows its text alone.
QToolButton* toolboxButton(QWidget* parent, const char* name, const QString& text, const QString& icon,
                           bool checkable)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setIconSize(QSize(20, 20));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setCheckable(checkable);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    if (auto* icons = WServiceRegistry::get<WIconProvider>())
        b->setIcon(icons->icon(icon));
    return b;
}
} // namespace

// The pages and their buttons are made first and connected last, because each connection finds its
// button by searching the finished widget tree.
WEnvironmentBuilderToolbox::WEnvironmentBuilderToolbox(QWidget* parent)
    : QWidget(parent), m_tabs(new QTabWidget(this))
{
    setObjectName(QStringLiteral("WEnvironmentBuilderToolboxClass"));
    setWindowTitle(tr("WEnvironmentBuilderToolbox"));
    resize(275, 160);
    auto* top = new QGridLayout(this);
    top->setSpacing(0);
    top->setContentsMargins(0, 0, 0, 0);
    m_tabs->setObjectName(QStringLiteral("toolBox"));
    m_tabs->setTabPosition(QTabWidget::North);
    m_tabs->setTabShape(QTabWidget::Triangular);
    top->addWidget(m_tabs, 0, 0);

    // Cells: layout and contents of the selected cells, and the link tool.
    auto* cells = new QWidget;
    cells->setObjectName(QStringLiteral("cellsTab"));
    auto* cellsLayout = new QGridLayout(cells);
    cellsLayout->setSpacing(6);
    cellsLayout->setContentsMargins(9, 9, 9, 9);
    // The grid has four columns: the link button spans the middle two between spacers, so it sits
    // centred above the two groups, which take two columns each.
    cellsLayout->addItem(new QSpacerItem(20, 20), 0, 0);
    cellsLayout->addWidget(
        toolboxButton(cells, "linkToolButton", tr("Link Tool"), QStringLiteral("link-command"), true), 0, 1, 1, 2);
    cellsLayout->addItem(new QSpacerItem(20, 20), 0, 3);
    auto* layoutGroup = new QGroupBox(tr("Layout"), cells);
    layoutGroup->setObjectName(QStringLiteral("groupBox"));
    auto* lg = new QVBoxLayout(layoutGroup);
    lg->setSpacing(6);
    lg->setContentsMargins(9, 9, 9, 9);
    lg->addWidget(toolboxButton(layoutGroup, "splitCellButton", tr("Split Cell"), QStringLiteral("splitcells"), false));
    lg->addWidget(
        toolboxButton(layoutGroup, "mergeCellsButton", tr("Merge Cells"), QStringLiteral("mergecells"), false));
    cellsLayout->addWidget(layoutGroup, 1, 0, 1, 2);
    auto* contentsGroup = new QGroupBox(tr("Contents"), cells);
    contentsGroup->setObjectName(QStringLiteral("groupBox_2"));
    auto* cg = new QVBoxLayout(contentsGroup);
    cg->setSpacing(6);
    cg->setContentsMargins(9, 9, 9, 9);
    cg->addWidget(
        toolboxButton(contentsGroup, "expandToFitButton", tr("Expand To Fit"), QStringLiteral("expand"), false));
    cg->addWidget(toolboxButton(contentsGroup, "tidyButton", tr("Tidy"), QStringLiteral("tidy grid"), false));
    cellsLayout->addWidget(contentsGroup, 1, 2, 1, 2);
    // The expanding spacer takes the spare height, which keeps the groups at the top of the page.
    cellsLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0, 1, 4);
    // The page was made without a parent. Adding it hands it to the tab widget, and only from then
    // on can button() reach the buttons on it.
    m_tabs->addTab(cells, tr("Cells"));

    // Grids: new grids and trays, the current one, and the stage modes.
    auto* grids = new QWidget;
    grids->setObjectName(QStringLiteral("gridsTab"));
    auto* gl = new QVBoxLayout(grids);
    gl->setSpacing(6);
    gl->setContentsMargins(11, 11, 11, 11);
    gl->addWidget(toolboxButton(grids, "newStandardGridButton", tr("New Grid"), QStringLiteral("new-grid"), false));
    gl->addWidget(toolboxButton(grids, "newFreeformGridButton", tr("New Tray"), QStringLiteral("new frame"), false));
    auto* pairs = new QGridLayout;
    pairs->addWidget(toolboxButton(grids, "editGridButton", tr("Edit Grid"), QStringLiteral("grid-edit"), false), 0, 0);
    pairs->addWidget(
        toolboxButton(grids, "deleteGridButton", tr("Delete Grid"), QStringLiteral("command-delete"), false), 0, 1);
    auto* line = new QFrame(grids);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    pairs->addWidget(line, 1, 0, 1, 2);
    // The stage buttons are checkable because each stands for a mode that lasts until it is
    // switched off, unlike the one-time commands above them.
    pairs->addWidget(toolboxButton(grids, "addStageButton", tr("Add stage"), QStringLiteral("newstage"), true), 2, 0);
    pairs->addWidget(
        toolboxButton(grids, "deleteStageButton", tr("Delete stage"), QStringLiteral("deletestage"), true), 2, 1);
    gl->addLayout(pairs);
    gl->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_tabs->addTab(grids, tr("Grids"));
    m_tabs->setCurrentIndex(0);

    // These buttons go to slots of the toolbox, which look up the event manager at each click and
    // do nothing when there is none.
    connect(button(QStringLiteral("newStandardGridButton")), &QToolButton::clicked, this,
            &WEnvironmentBuilderToolbox::newGrid);
    connect(button(QStringLiteral("newFreeformGridButton")), &QToolButton::clicked, this,
            &WEnvironmentBuilderToolbox::newTray);
    connect(button(QStringLiteral("editGridButton")), &QToolButton::clicked, this,
            &WEnvironmentBuilderToolbox::editGrid);
    // Both stage buttons share one slot, which tells them apart by the sender's object name.
    connect(button(QStringLiteral("addStageButton")), &QToolButton::clicked, this,
            &WEnvironmentBuilderToolbox::changeStageMode);
    connect(button(QStringLiteral("deleteStageButton")), &QToolButton::clicked, this,
            &WEnvironmentBuilderToolbox::changeStageMode);
    // Keeps the buttons right when the mode is changed from somewhere other than this toolbox.
    if (WMainWindowManager* windows = WMainWindowManager::mgr())
        connect(windows, &WMainWindowManager::editModeChanged, this, &WEnvironmentBuilderToolbox::updateStageButtons);
    // The cell and grid operations belong to the user event manager and the
    // link tool to the interface manager; a program without one of them
    // leaves its buttons without effect.
    if (WUserEventManager* events = WUserEventManager::mgr()) {
        // Pairs each button name with the manager's slot. The compiler checks the slots but not
        // the names: a misspelt one finds no button, and its connection fails with no more than a
        // warning at run time.
        const struct {
            const char* button;
            void (WUserEventManager::*slot)();
        } eventSlots[] = {{"deleteGridButton", &WUserEventManager::deleteObjects},
                          {"splitCellButton", &WUserEventManager::splitGridCells},
                          {"mergeCellsButton", &WUserEventManager::mergeGridCells},
                          {"expandToFitButton", &WUserEventManager::expandToFitGridCells},
                          {"tidyButton", &WUserEventManager::tidyGridCells}};
        for (const auto& c : eventSlots)
            connect(button(QLatin1String(c.button)), &QToolButton::clicked, events, c.slot);
    }
    if (WInterfaceManager* interface = WInterfaceManager::mgr()) {
        QToolButton* link = button(QStringLiteral("linkToolButton"));
        connect(link, &QToolButton::clicked, interface, &WInterfaceManager::beginLinkTool);
        // The button follows the tool's real state, so it comes up again when the tool ends.
        // Setting the check mark emits no clicked signal, so this does not start the tool anew.
        connect(interface, &WInterfaceManager::linkToolInUse, link, &QToolButton::setChecked);
    }
}

WEnvironmentBuilderToolbox::~WEnvironmentBuilderToolbox() = default;

// Searches all levels below the toolbox, as the buttons sit inside pages and group boxes. Null
// when no tool button has that name.
QToolButton* WEnvironmentBuilderToolbox::button(const QString& objectName) const
{
    return findChild<QToolButton*>(objectName);
}

void WEnvironmentBuilderToolbox::newGrid()
{
    if (WUserEventManager* events = WUserEventManager::mgr())
        events->createGrid();
}

void WEnvironmentBuilderToolbox::newTray()
{
    if (WUserEventManager* events = WUserEventManager::mgr())
        events->createTray();
}

// The current stackable only decides which command is sent; the commands take no argument. With
// nothing current, or a stackable of another kind, nothing happens.
void WEnvironmentBuilderToolbox::editGrid()
{
    WUserEventManager* events = WUserEventManager::mgr();
    WAbstractStackable* s = currentStackable();
    if (!events || !s)
        return;
    if (qobject_cast<WTrayCell*>(s))
        events->editTrayCell();
    else if (qobject_cast<WTray*>(s))
        events->editTray();
    else if (qobject_cast<WGrid*>(s))
        events->editGrid();
}

// The selection takes precedence over the cursor, and only its first drawable counts. If that one
// is neither a stackable nor a stack, the answer is null and the cursor is not tried.
WAbstractStackable* WEnvironmentBuilderToolbox::currentStackableFrom(const QList<WDrawable*>& selection,
                                                                     WDrawable* atCursor)
{
    if (!selection.isEmpty()) {
        WDrawable* first = selection.first();
        if (auto* s = qobject_cast<WAbstractStackable*>(first))
            return s;
        // A selected stack stands for the stackable it currently shows.
        if (auto* stack = qobject_cast<WDrawableStack*>(first))
            return stack->currentDrawable();
        return nullptr;
    }
    // From the text at the cursor up to the first grid or tray that lives in
    // a stack, or a tray cell on the way.
    WDrawable* d = atCursor;
    while (d && !qobject_cast<WAbstractStackable*>(d))
        d = d->parentDrawable();
    // Climbs on past stackables that allow no stacking and are no tray cells. For text in a tray
    // cell the climb ends at that cell and does not go on to the tray around it.
    for (; d; d = d->parentDrawable()) {
        auto* s = qobject_cast<WAbstractStackable*>(d);
        if (s && (s->allowStacking() || qobject_cast<WTrayCell*>(s)))
            return s;
    }
    return nullptr;
}

// Drawables destroyed since they were selected are left out, so a selection made up of such
// entries counts as empty. The text cursor is asked only then, and of its answer only the drawable
// is used, not the rectangle.
WAbstractStackable* WEnvironmentBuilderToolbox::currentStackable() const
{
    QList<WDrawable*> selection;
    if (WSelectionManager* sm = WSelectionManager::mgr())
        for (const QPointer<WDrawable>& d : sm->selection())
            if (d)
                selection.append(d.data());
    QRect rect;
    WDrawable* atCursor = nullptr;
    if (selection.isEmpty())
        WDrawableServices::current().textCursorGeometry(rect, atCursor);
    return currentStackableFrom(selection, atCursor);
}

// Without a window manager the mode is taken as 0. Setting the check marks emits toggled but not
// clicked, so this cannot lead back into changeStageMode.
void WEnvironmentBuilderToolbox::updateStageButtons()
{
    WMainWindowManager* windows = WMainWindowManager::mgr();
    const int mode = windows ? int(windows->editMode()) : 0;
    button(QStringLiteral("addStageButton"))->setChecked(mode == WMainWindowManager::AddStage);
    button(QStringLiteral("deleteStageButton"))->setChecked(mode == WMainWindowManager::RemoveStage);
}

// A checkable button has already flipped when clicked arrives, so isChecked tells the wanted
// state. Pressing Delete stage while Add stage is down asks for the remove mode, and the update
// then raises Add stage if the manager has switched. Pressing a button that is down unchecks it
// and clears the mode.
void WEnvironmentBuilderToolbox::changeStageMode()
{
    // The sender is known only while a signal is being delivered. A direct call gives null here
    // and so clears the mode.
    auto* b = qobject_cast<QToolButton*>(sender());
    WMainWindowManager* windows = WMainWindowManager::mgr();
    if (windows) {
        if (b && b->objectName() == QLatin1String("addStageButton") && b->isChecked())
            windows->setAddStageMode();
        else if (b && b->objectName() == QLatin1String("deleteStageButton") && b->isChecked())
            windows->setRemoveStageMode();
        else
            windows->clearEditMode();
    }
    // The buttons show the mode the manager is in (it refuses without an
    // environment), so at most one of the two is down.
    updateStageButtons();
}

#include "moc_WEnvironmentBuilderToolbox.cpp"
