/*
 * Edits the action lists of one or more command boxes through copies of its own. setTargets copies
 * the boxes, and populateListFromTargets shows the actions that every copy holds. Each row stores
 * a position in the first box; getIndexFromListRow turns it into a position in another box by
 * looking for an equal action. Adding, removing and moving change the copies and then rebuild the
 * rows, while editing assigns new settings to the actions in place.
 */
#include "WCommandBoxEditorWidget.h"

#include "QtAbstractPropertyBrowser.h"
#include "WCommandBox.h"
#include "WCommandPropertiesPopup.h"
#include "WCommandRegistry.h"
#include "WConfigurableUserCommand.h"
#include "WIconProvider.h"
#include "WLineSelectItemDelegate.h"
#include "WServiceRegistry.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

using nsUserCommand::WConfigurableUserCommand;
using nsUserCommand::WDrawableUserCommand;

namespace {
// The button starts disabled, and checkCommandEditButtons enables it once a selection allows its
// use. Without a registered icon provider it has no icon.
QToolButton* editorButton(QWidget* parent, const char* name, const QString& tip, const QString& icon)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(tip);
    b->setEnabled(false);
    if (auto* icons = WServiceRegistry::get<WIconProvider>())
        b->setIcon(icons->icon(icon));
    return b;
}

// A new action of the same class and settings, owned by the parent.
WDrawableUserCommand* copyOfAction(const WDrawableUserCommand* action, QObject* parent)
{
    // A null result means that createOneOf gave nothing that casts to a drawable command, so
    // callers must allow for it.
    auto* copy = qobject_cast<WDrawableUserCommand*>(action->createOneOf(parent));
    if (copy)
        copy->assignFrom(action);
    return copy;
}

// Compares by value, not by address, since each box holds its own objects. A null on either side
// equals nothing, not even another null.
bool sameAction(const WDrawableUserCommand* a, const WDrawableUserCommand* b) { return a && b && *a == *b; }
} // namespace

WCommandBoxEditorWidget::WCommandBoxEditorWidget(const QList<QPointer<WCommandBox>>& targets, QWidget* parent)
    : WAbstractCommandBoxEditor(parent),
      m_list(new QListWidget(this)),
      m_up(editorButton(this, "commandUpButton", tr("Move the selected actions up in the run order"),
                        QStringLiteral("command-up"))),
      m_down(editorButton(this, "commandDownButton", tr("Move the selected actions down in the run order"),
                          QStringLiteral("command-down"))),
      m_delete(editorButton(this, "commandDeleteButton", tr("Remove the selected actions from the cell"),
                            QStringLiteral("command-delete"))),
      m_propertiesFrame(new QFrame(this)),
      m_browserFrame(new QFrame(m_propertiesFrame)),
      m_edit(new QPushButton(tr("Edit"), m_propertiesFrame))
{
    setObjectName(QStringLiteral("WCommandBoxEditorWidgetClass"));
    setWindowTitle(tr("Form"));
    resize(228, 276);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(tr("Current cell actions"), this);
    label->setObjectName(QStringLiteral("label"));
    grid->addWidget(label, 0, 0);
    m_list->setObjectName(QStringLiteral("commandBoxListWidget"));
    m_list->setEnabled(false);
    // QListWidget emits itemEntered on hovering only with mouse tracking on, and listItemEntered
    // depends on that signal.
    m_list->setMouseTracking(true);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setItemDelegate(new WLineSelectItemDelegate(m_list));
    grid->addWidget(m_list, 1, 0);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(6);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(m_up);
    buttons->addWidget(m_down);
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    buttons->addWidget(line);
    buttons->addWidget(m_delete);
    buttons->addStretch(1);
    grid->addLayout(buttons, 0, 1, 2, 1);
    m_propertiesFrame->setObjectName(QStringLiteral("propertiesFrame"));
    m_propertiesFrame->setFrameShape(QFrame::NoFrame);
    auto* pg = new QGridLayout(m_propertiesFrame);
    pg->setSpacing(3);
    pg->setContentsMargins(0, 0, 0, 0);
    m_browserFrame->setObjectName(QStringLiteral("propertyBrowserFrame"));
    pg->addWidget(m_browserFrame, 0, 0, 1, 2);
    pg->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    m_edit->setObjectName(QStringLiteral("editPropertiesButton"));
    pg->addWidget(m_edit, 1, 1);
    grid->addWidget(m_propertiesFrame, 2, 0, 1, 2);
    m_propertiesFrame->hide();
    // checkProperties adds the property browser through this frame's layout, so the layout must
    // exist before a selection is made.
    auto* bl = new QVBoxLayout(m_browserFrame);
    bl->setContentsMargins(0, 0, 0, 0);

    connect(m_up, &QToolButton::clicked, this, &WCommandBoxEditorWidget::moveCommandUp);
    connect(m_down, &QToolButton::clicked, this, &WCommandBoxEditorWidget::moveCommandDown);
    connect(m_delete, &QToolButton::clicked, this, &WCommandBoxEditorWidget::removeCommand);
    connect(m_edit, &QPushButton::clicked, this, &WCommandBoxEditorWidget::editProperties);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &WCommandBoxEditorWidget::checkProperties);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &WCommandBoxEditorWidget::checkCommandEditButtons);
    connect(m_list, &QListWidget::itemEntered, this, &WCommandBoxEditorWidget::listItemEntered);
    // Comes last because it fills the list, which must already be set up.
    setTargets(targets);
}

WCommandBoxEditorWidget::~WCommandBoxEditorWidget() = default;

void WCommandBoxEditorWidget::clearCommandBoxList()
{
    // Each box leaves the list before it is deleted, so m_boxes never holds a box under deletion.
    // Deleting a null entry does nothing.
    while (!m_boxes.isEmpty())
        delete m_boxes.takeFirst().data();
    m_list->clear();
}

void WCommandBoxEditorWidget::setTargets(const QList<QPointer<WCommandBox>>& targets)
{
    clearCommandBoxList();
    for (const QPointer<WCommandBox>& target : targets) {
        // Targets that are already gone are skipped, so m_boxes can be shorter than the list
        // passed in.
        if (!target)
            continue;
        auto* box = new WCommandBox(this);
        box->assignFrom(target);
        m_boxes.append(box);
        // Connected after assignFrom, so that filling the copy does not count as a change of the
        // data.
        connect(box, &WCommandBox::commandsModified, this, &WCommandBoxEditorWidget::targetDataChanged);
    }
    // The list is empty at this point, so this turns all three buttons off.
    checkCommandEditButtons();
    populateListFromTargets();
}

void WCommandBoxEditorWidget::populateListFromTargets()
{
    m_list->clear();
    if (m_boxes.isEmpty() || !m_boxes.first()) {
        m_list->setEnabled(false);
        return;
    }
    // Working copies of the lists of the other boxes: entries are set to null below to mark them
    // as used, and the boxes must not lose them.
    QList<QList<QPointer<WDrawableUserCommand>>> others;
    for (int b = 1; b < m_boxes.size(); ++b)
        others.append(m_boxes.at(b) ? m_boxes.at(b)->listCommands() : QList<QPointer<WDrawableUserCommand>>());
    const auto& first = m_boxes.first()->listCommands();
    for (int i = 0; i < first.size(); ++i) {
        WDrawableUserCommand* a = first.at(i);
        if (!a)
            continue;
        int matched = 0;
        for (auto& list : others) {
            for (auto& entry : list) {
                if (entry && sameAction(entry, a)) {
                    entry = nullptr; // pairs equal actions one to one
                    ++matched;
                    break;
                }
            }
        }
        // An action needs a partner in each other box. If the first box holds the same action
        // twice and the second box once, only the first of the two gets a row.
        if (matched != others.size())
            continue;
        auto* item = new QListWidgetItem(a->commandIcon(), a->shortlistDisplayName(), m_list);
        // Row and position differ once an action is left out: with A, B, C in the first box and B
        // not shared, the rows for A and C store 0 and 2.
        item->setData(Qt::UserRole, i);
    }
    m_list->setEnabled(true);
}

// Returns the position in the given box of the action shown in a row, or -1 if there is none. For
// the first box that is the stored number; for another box it is the first action with equal
// settings.
int WCommandBoxEditorWidget::getIndexFromListRow(int row, WCommandBox* box) const
{
    QListWidgetItem* item = m_list->item(row);
    const int i = item ? item->data(Qt::UserRole).toInt() : -1;
    if (i < 0 || m_boxes.isEmpty() || !box || !m_boxes.first())
        return -1;
    if (box == m_boxes.first())
        return i;
    const auto& first = m_boxes.first()->listCommands();
    // The stored position can be stale if the first box has shrunk since the rows were built.
    if (i >= first.size())
        return -1;
    const auto& list = box->listCommands();
    for (int p = 0; p < list.size(); ++p) {
        if (sameAction(list.at(p), first.at(i)))
            return p;
    }
    return -1;
}

QList<int> WCommandBoxEditorWidget::selectedRows() const
{
    QList<int> rows;
    for (QListWidgetItem* item : m_list->selectedItems())
        rows.append(m_list->row(item));
    // selectedItems promises no row order, while callers take first() as the topmost row and
    // last() as the lowest.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Gives the box's own action, not a copy, so changing it changes the box. With several rows
// selected it is the first one that selectedItems returns.
WDrawableUserCommand* WCommandBoxEditorWidget::getSelectedCommand() const
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty() || m_boxes.isEmpty() || !m_boxes.first())
        return nullptr;
    const int p = getIndexFromListRow(m_list->row(selected.first()), m_boxes.first());
    const auto& list = m_boxes.first()->listCommands();
    return p >= 0 && p < list.size() ? list.at(p).data() : nullptr;
}

QList<WDrawableUserCommand*> WCommandBoxEditorWidget::getMultipleSelectedCommand() const
{
    QList<WDrawableUserCommand*> out;
    WDrawableUserCommand* s = getSelectedCommand();
    if (!s || m_boxes.size() < 2)
        return out;
    for (int b = 1; b < m_boxes.size(); ++b) {
        if (!m_boxes.at(b))
            continue;
        for (const auto& a : m_boxes.at(b)->listCommands()) {
            if (sameAction(a, s)) {
                out.append(a);
                break;
            }
        }
    }
    // The selected action goes in front only if each further box gave a match: with three boxes,
    // two matches make a list of three.
    if (out.size() == m_boxes.size() - 1)
        out.prepend(s);
    return out;
}

// Returns a changed copy of the prototype that the caller must delete, or null. The popup opens
// only for an action that has properties and either is not valid yet or is to be edited in any
// case.
WDrawableUserCommand* WCommandBoxEditorWidget::getCommandData(const WDrawableUserCommand* prototype,
                                                              const QString& okText, bool forceEdit)
{
    if (!prototype)
        return nullptr;
    // The guarded pointer turns null when the copy is deleted after a cancelled popup, so the
    // return below then yields null.
    QPointer<WDrawableUserCommand> action = copyOfAction(prototype, this);
    auto* configurable = qobject_cast<WConfigurableUserCommand*>(action.data());
    if (configurable && configurable->hasProperties() && (!configurable->isValid() || forceEdit)) {
        WCommandPropertiesPopup popup(configurable, this);
        popup.setOkButtonText(okText);
        if (popup.exec() != QDialog::Accepted)
            delete action.data();
    }
    return action;
}

void WCommandBoxEditorWidget::addCommand(const WDrawableUserCommand* pCommandToAdd, int listPosition)
{
    Q_UNUSED(listPosition)
    WDrawableUserCommand* action = getCommandData(pCommandToAdd, tr("Add Action"), false);
    // Null here includes a cancelled popup, in which case no box is changed.
    if (!action)
        return;
    // Each box gets a separate copy with that box as parent; the action made above is only the
    // pattern and is deleted afterwards.
    for (const QPointer<WCommandBox>& box : m_boxes) {
        if (box)
            box->addCommand(copyOfAction(action, box), -1);
    }
    delete action;
    populateListFromTargets();
}

void WCommandBoxEditorWidget::removeCommand()
{
    const QList<int> rows = selectedRows();
    // Runs from the last box to the first because the lookup for the other boxes compares with the
    // first box's list. Cutting the first box earlier would shift the stored positions and remove
    // the wrong actions elsewhere.
    for (int b = int(m_boxes.size()) - 1; b >= 0; --b) {
        WCommandBox* box = m_boxes.at(b);
        if (!box)
            continue;
        auto list = box->listCommands();
        QList<int> positions;
        for (int row : rows) {
            const int p = getIndexFromListRow(row, box);
            // Two equal rows can resolve to the same position in a further box; removing it twice
            // would also take out its neighbour.
            if (p >= 0 && p < list.size() && !positions.contains(p))
                positions.append(p);
        }
        // Highest position first, so the lower ones stay valid: for 1 and 3, removing 3 leaves 1
        // where it was.
        std::sort(positions.begin(), positions.end(), std::greater<int>());
        for (int p : positions)
            list.removeAt(p);
        // The box deletes the actions it no longer holds.
        box->setCommands(list);
    }
    populateListFromTargets();
}

void WCommandBoxEditorWidget::move(int step)
{
    // Several boxes may hold the shared actions in different orders, so moving works with a single
    // box.
    if (m_boxes.size() != 1 || !m_boxes.first())
        return;
    const QList<int> rows = selectedRows();
    // If one selected row is already at the edge, the whole selection stays put, which keeps its
    // rows from closing up.
    if (rows.isEmpty() || (step < 0 && rows.first() == 0) || (step > 0 && rows.last() == m_list->count() - 1))
        return;
    WCommandBox* box = m_boxes.first();
    auto list = box->listCommands();
    QList<WDrawableUserCommand*> moving;
    for (int row : rows) {
        const int p = getIndexFromListRow(row, box);
        if (p >= 0 && p < list.size())
            moving.append(list.at(p));
    }
    // Moving down starts with the lowest action. For A, B, C with A and B selected, B goes first
    // and gives A, C, B, then A gives C, A, B; starting with A would end in A, B, C again.
    if (step > 0)
        std::reverse(moving.begin(), moving.end());
    for (WDrawableUserCommand* a : moving) {
        const int p = int(list.indexOf(a));
        const int to = p + step;
        if (p < 0 || to < 0 || to >= list.size())
            continue;
        list.move(p, to);
    }
    box->setCommands(list);
    populateListFromTargets();
    // The rebuild dropped the selection. The moved actions are found again by address, so repeated
    // clicks keep moving the same ones.
    for (int r = 0; r < m_list->count(); ++r) {
        const int p = m_list->item(r)->data(Qt::UserRole).toInt();
        if (p >= 0 && p < list.size() && moving.contains(list.at(p).data()))
            m_list->item(r)->setSelected(true);
    }
}

void WCommandBoxEditorWidget::moveCommandUp() { move(-1); }

void WCommandBoxEditorWidget::moveCommandDown() { move(1); }

void WCommandBoxEditorWidget::checkCommandEditButtons()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty()) {
        m_up->setEnabled(false);
        m_down->setEnabled(false);
        m_delete->setEnabled(false);
        return;
    }
    m_delete->setEnabled(true);
    // Follows the same limits as move: with four rows and rows 0 and 2 selected, up is off and
    // down is on.
    const bool single = m_boxes.size() == 1;
    m_up->setEnabled(single && rows.first() != 0);
    m_down->setEnabled(single && rows.last() != m_list->count() - 1);
}

void WCommandBoxEditorWidget::checkProperties()
{
    // Hidden first, so each early return leaves it hidden; editProperties takes a hidden frame to
    // mean that there is nothing to edit.
    m_propertiesFrame->hide();
    auto* configurable = qobject_cast<WConfigurableUserCommand*>(getSelectedCommand());
    if (!configurable || !configurable->hasProperties() || m_list->selectedItems().size() != 1)
        return;
    // The browser of the previous selection must go first, or the layout would collect one for
    // each selection.
    delete m_browser.data();
    m_browser = configurable->createPropertyBrowser(m_browserFrame);
    if (!m_browser)
        return;
    if (QLayout* l = m_browser->layout())
        l->setContentsMargins(2, 2, 2, 2);
    m_browserFrame->layout()->addWidget(m_browser);
    // A read-only view: the Edit button changes the settings.
    m_browser->setEnabled(false);
    m_browserFrame->adjustSize();
    m_propertiesFrame->show();
}

void WCommandBoxEditorWidget::editProperties()
{
    if (m_list->selectedItems().size() != 1 || m_propertiesFrame->isHidden())
        return;
    if (m_boxes.size() == 1) {
        WDrawableUserCommand* selected = getSelectedCommand();
        if (WDrawableUserCommand* edited = getCommandData(selected, tr("Update"), true)) {
            // Assigning in place keeps the action object and its position, so the row still points
            // to it.
            for (const QPointer<WCommandBox>& box : m_boxes) {
                const int p = getIndexFromListRow(m_list->row(m_list->selectedItems().first()), box);
                if (box && p >= 0 && p < box->listCommands().size())
                    box->listCommands().at(p)->assignFrom(edited);
            }
            delete edited;
        }
    } else {
        // The equal actions are collected before any change: once one has new settings, a search
        // by equality would no longer match the others.
        const QList<WDrawableUserCommand*> actions = getMultipleSelectedCommand();
        if (!actions.isEmpty()) {
            if (WDrawableUserCommand* edited = getCommandData(actions.first(), tr("Update"), true)) {
                for (WDrawableUserCommand* a : actions)
                    a->assignFrom(edited);
                delete edited;
            }
        }
    }
    // Builds the read-only view anew from the settings as they are now, also after a cancelled
    // edit.
    checkProperties();
}

void WCommandBoxEditorWidget::listItemEntered(QListWidgetItem* pItemEntered)
{
    // The row's text is the lookup key, so the description comes from the registry's prototype and
    // not from the action in the box. An unknown name clears the description.
    WDrawableUserCommand* prototype =
        pItemEntered ? WCommandRegistry::instance().findCommandByShortlistName(pItemEntered->text()) : nullptr;
    emit commandDescriptionChanged(prototype ? prototype->commandDescription() : QString());
}

void WCommandBoxEditorWidget::showEvent(QShowEvent* event)
{
    // Rebuilds the rows at each showing to pick up changes made to the boxes meanwhile; this also
    // drops the selection.
    populateListFromTargets();
    WAbstractCommandBoxEditor::showEvent(event);
}

#include "moc_WCommandBoxEditorWidget.cpp"
