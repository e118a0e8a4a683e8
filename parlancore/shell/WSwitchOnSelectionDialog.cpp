/*
 * Lets the user choose what happens after a cell is selected and writes that choice into cells.
 * The caller passes the cells with setCells(); each show then runs setupDialog(), which resets the
 * controls and, for a single cell, loads its present choice and finds out whether its grid or tray
 * has other cells. accept() reads the radio buttons through checkedMode() and writes either to the
 * listed cells or to those of the first cell's grid or tray. Cells are held by QPointer, so ones
 * deleted in the meantime drop out.
 */
#include "WSwitchOnSelectionDialog.h"

#include "WGrid.h"
#include "WGridCell.h"
#include "WTray.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// The nearest grid or tray that holds the cell, or null.
template <class Holder>
Holder* onSelectionHolderOf(const WGridCell* cell)
{
    // The climb starts at the parent, so the cell itself is never the answer, and a null cell
    // skips both loops and gives null.
    for (WDrawable* d = cell ? cell->parentDrawable() : nullptr; d; d = d->parentDrawable()) {
        if (auto* holder = qobject_cast<Holder*>(d))
            return holder;
    }
    // Only when no drawable ancestor fits is the QObject ownership chain searched, which can
    // differ from the drawable one.
    for (QObject* o = cell ? cell->parent() : nullptr; o; o = o->parent()) {
        if (auto* holder = qobject_cast<Holder*>(o))
            return holder;
    }
    return nullptr;
}

QList<WGridCell*> trayGridCells(const WTray* tray)
{
    QList<WGridCell*> cells;
    // Children already deleted read as null, and the cast turns other kinds of drawable into null,
    // so both are left out.
    for (const QPointer<WDrawable>& child : tray->childContainers()) {
        if (auto* cell = qobject_cast<WGridCell*>(child.data()))
            cells.append(cell);
    }
    return cells;
}
} // namespace

WSwitchOnSelectionDialog::WSwitchOnSelectionDialog(QWidget* parent) : WDialogBase(parent)
{
    setObjectName(QStringLiteral("WSwitchOnSelectionDialogClass"));
    setWindowTitle(tr("Switch Access"));
    resize(180, 199);
    setFixedSize(180, 199);

    auto* group = new QGroupBox(tr("On Selection Action"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    auto radio = [group](const QString& text, const char* name) {
        auto* b = new QRadioButton(text, group);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    // The four buttons share one parent, which makes them mutually exclusive without a button
    // group.
    m_next = radio(tr("Move to next cell"), "indicatorNextCellRadioButton");
    m_stay = radio(tr("Stay on this cell"), "indicatorStayCellRadioButton");
    m_end = radio(tr("Move to end cell"), "indicatorEndCellRadioButton");
    m_start = radio(tr("Move to start cell"), "indicatorStartCellRadioButton");
    m_next->setChecked(true);
    auto* groupGrid = new QGridLayout(group);
    groupGrid->addWidget(m_next, 0, 0);
    groupGrid->addWidget(m_stay, 1, 0);
    groupGrid->addWidget(m_end, 2, 0);
    groupGrid->addWidget(m_start, 3, 0);

    m_applyToAll = new QCheckBox(tr("Apply to all cells"), this);
    m_applyToAll->setObjectName(QStringLiteral("applyToAllGridCellsCheckBox"));

    auto* ok = new QPushButton(tr("Ok"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    // Without this, Cancel would become the default button while it has the focus, and Enter would
    // press it instead of Ok.
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &WSwitchOnSelectionDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &WSwitchOnSelectionDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(group);
    outer->addWidget(m_applyToAll);
    outer->addStretch();
    outer->addLayout(buttons);
}

WSwitchOnSelectionDialog::~WSwitchOnSelectionDialog() = default;

void WSwitchOnSelectionDialog::setCells(const QList<WGridCell*>& cells)
{
    // Replaces the earlier list and drops null entries. The controls do not change until
    // setupDialog() runs, so set the cells before showing the dialog.
    m_cells.clear();
    for (WGridCell* cell : cells) {
        if (cell)
            m_cells.append(cell);
    }
}

QList<WGridCell*> WSwitchOnSelectionDialog::cells() const
{
    QList<WGridCell*> list;
    for (const QPointer<WGridCell>& cell : m_cells) {
        if (cell)
            list.append(cell);
    }
    return list;
}

void WSwitchOnSelectionDialog::reset()
{
    m_next->setChecked(true);
    m_applyToAll->setChecked(false);
}

void WSwitchOnSelectionDialog::showEvent(QShowEvent* event)
{
    // Reloads the controls before the dialog appears, so a choice left over from an earlier,
    // cancelled use is not shown again.
    setupDialog();
    WDialogBase::showEvent(event);
}

void WSwitchOnSelectionDialog::setupDialog()
{
    reset();
    const QList<WGridCell*> listed = cells();
    m_allOffered = true;
    m_applyToAll->setVisible(true);
    // With several cells, or none, there is no single choice to show: the dialog keeps "Move to
    // next cell" and still offers "Apply to all cells".
    if (listed.size() != 1)
        return;
    WGridCell* cell = listed.first();
    switch (cell->getActionAfterSelect()) {
    case WGridCell::StayOnCell:
        m_stay->setChecked(true);
        break;
    case WGridCell::MoveToEnd:
        m_end->setChecked(true);
        break;
    case WGridCell::MoveToStart:
        m_start->setChecked(true);
        break;
    // MoveToNext needs no case, because reset() has already checked its button.
    default:
        break;
    }
    // "All cells" means something only where there are others.
    bool others = false;
    // A grid with one cell does not offer the box; a grid with two does. The tray is looked for
    // only if no grid holds the cell.
    if (WGrid* grid = onSelectionHolderOf<WGrid>(cell))
        others = grid->gridCells().size() >= 2;
    else if (WTray* tray = onSelectionHolderOf<WTray>(cell))
        others = tray->childContainers().size() > 1;
    // The flag is kept apart from the widget's visibility, since isVisible() is also false while
    // the dialog itself is hidden.
    m_allOffered = others;
    m_applyToAll->setVisible(others);
}

int WSwitchOnSelectionDialog::checkedMode() const
{
    if (m_stay->isChecked())
        return WGridCell::StayOnCell;
    if (m_end->isChecked())
        return WGridCell::MoveToEnd;
    if (m_start->isChecked())
        return WGridCell::MoveToStart;
    return WGridCell::MoveToNext;
}

void WSwitchOnSelectionDialog::accept()
{
    const auto mode = WGridCell::SelectMode(checkedMode());
    const QList<WGridCell*> listed = cells();
    // A hidden box must not count, so the flag is tested along with the check mark. The first
    // listed cell decides which grid or tray is meant.
    if (m_applyToAll->isChecked() && m_allOffered && !listed.isEmpty()) {
        WGridCell* first = listed.first();
        if (WGrid* grid = onSelectionHolderOf<WGrid>(first)) {
            for (WGridCell* cell : grid->gridCells())
                cell->setActionAfterSelect(mode);
        }
        if (WTray* tray = onSelectionHolderOf<WTray>(first)) {
            for (WGridCell* cell : trayGridCells(tray))
                cell->setActionAfterSelect(mode);
        }
    } else {
        // Only the listed cells are written; with an empty list nothing is, and the dialog still
        // closes.
        for (WGridCell* cell : listed)
            cell->setActionAfterSelect(mode);
    }
    WDialogBase::accept();
}

// The meta-object code of this class, compiled with it.
#include "moc_WSwitchOnSelectionDialog.cpp"
