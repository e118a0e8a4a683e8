/*
 * Runs a table of grid cells for scanning, typing and selection inside a stack. The cells are read
 * by position from the base table, where a merged cell turns up at several positions, so the lists
 * built here drop repeats. One builder shared by all grids makes the switch scanner; it is called
 * again when the layout changes, when a load finishes and when the application enters use mode,
 * since a scanner works from the cells it was built with. The remaining methods push settings into
 * the cells' texts, compute scale factors for inserted or deleted lines and make a further grid
 * from the selected cells.
 */
#include "WGrid.h"

#include "PellixGuiApp.h"
#include "WAbstractSubdocument.h"
#include "WCommandBox.h"
#include "WDrawableUserCommand.h"
#include "WDrawableFactory.h"
#include "WDrawableServices.h"
#include "WDrawableStack.h"
#include "WGridCell.h"
#include "WGridDecorations.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WText.h"

namespace {
WDrawable* createWGrid(QObject* parent) { return new WGrid(parent); }
const bool registeredWGrid = WDrawableFactory::instance().registerDrawable(QStringLiteral("WGrid"), createWGrid);

WGrid::ScannerBuilder& gridScannerBuilder()
{
    static WGrid::ScannerBuilder builder;
    return builder;
}

WDrawableStack* gridStackOf(const WDrawable* d)
{
    for (WDrawable* p = d->parentDrawable(); p; p = p->parentDrawable()) {
        if (auto* stack = qobject_cast<WDrawableStack*>(p))
            return stack;
    }
    return nullptr;
}
} // namespace

// Grids that already exist keep their scanner until their next createSwitchScanner call.
void WGrid::setScannerBuilder(ScannerBuilder builder)
{
    gridScannerBuilder() = std::move(builder);
}

// No scanner is made here, as the grid has no cells yet; finalizeLoad or copyContents makes it
// once they are there.
WGrid::WGrid(QObject* parent) : WFrameTable(parent)
{
    Q_UNUSED(registeredWGrid)
    connectGrid();
}

WGrid::WGrid(QObject* parent, int columns, int rows, const QList<double>& columnWidths,
             const QList<double>& rowHeights, WGridCell* templateCell)
    : WFrameTable(parent, columns, rows, columnWidths, rowHeights, static_cast<WDocumentFrame*>(templateCell))
{
    // The base constructor has already made the cells, before the layout signal was connected, so
    // the scanner must be asked for directly.
    connectGrid();
    createSwitchScanner();
}

WGrid::WGrid(QObject* parent, int columns, int rows, int cellWidth, int cellHeight, WGridCell* templateCell)
    : WFrameTable(parent, columns, rows, cellWidth, cellHeight, static_cast<WDocumentFrame*>(templateCell))
{
    // Cells that scale to fit have texts that do so, as a loaded grid's
    // are made to; otherwise a new grid's texts kept the template text's
    // sizing and changed once the grid was saved and opened again.
    scaleFrames();
    connectGrid();
    createSwitchScanner();
}

WGrid::~WGrid() = default;

void WGrid::connectGrid()
{
    setAllowStacking();
    connect(this, &WFrameTable::tableLayoutChanged, this, &WGrid::createSwitchScanner);
    if (PellixGuiApp::exists())
        connect(&PellixGuiApp::app(), qOverload<>(&PellixGuiApp::applicationModeChanged), this,
                &WGrid::doRecreateSwitchScanner);
}

void WGrid::createSwitchScanner()
{
    const ScannerBuilder& builder = gridScannerBuilder();
    if (!builder)
        return;
    // A builder that returns null leaves the present scanner in place.
    if (QObject* scanner = builder(this))
        setCurrentScanner(scanner);
}

void WGrid::doRecreateSwitchScanner()
{
    // The sender check makes this act only on the application's own signal; a plain direct call
    // has no sender and does nothing.
    if (PellixGuiApp::exists() && sender() == &PellixGuiApp::app() && PellixGuiApp::app().useMode())
        createSwitchScanner();
}

void WGrid::changeInteractMode(int)
{
    if (!isHidden())
        clearCellSelection();
}

QList<WGridCell*> WGrid::gridCells() const
{
    QList<WGridCell*> cells;
    for (int r = 0; r < rows(); ++r) {
        for (int c = 0; c < columns(); ++c) {
            auto* cell = qobject_cast<WGridCell*>(cellAt(r, c));
            if (cell && !cells.contains(cell))
                cells.append(cell);
        }
    }
    return cells;
}

// With A merged over the first column of two rows, A B C above A D E, the order by rows is A B C D
// E and by columns A B D C E. Cells that are not scannable are left out.
void WGrid::scanLines(bool byRows, QList<WGridCell*>& cells) const
{
    cells.clear();
    const int outer = byRows ? rows() : columns();
    const int inner = byRows ? columns() : rows();
    for (int i = 0; i < outer; ++i) {
        for (int j = 0; j < inner; ++j) {
            auto* cell = qobject_cast<WGridCell*>(byRows ? cellAt(i, j) : cellAt(j, i));
            if (cell && !cells.contains(cell) && cell->isScannable())
                cells.append(cell);
        }
    }
}

// For the rows A B C and A D E, with A merged, the groups by rows are A B C and D E, and by
// columns A, B D and C E.
void WGrid::scanGroups(bool byRows, QList<QList<WGridCell*>>& groups) const
{
    groups.clear();
    const int outer = byRows ? rows() : columns();
    const int inner = byRows ? columns() : rows();
    for (int i = 0; i < outer; ++i) {
        QList<WGridCell*> group;
        for (int j = 0; j < inner; ++j) {
            auto* cell = qobject_cast<WGridCell*>(byRows ? cellAt(i, j) : cellAt(j, i));
            // A merged cell belongs to the first group that reaches it.
            if (cell && !group.contains(cell) && cell->isScannable() && !alreadyInserted(cell, groups))
                group.append(cell);
        }
        // A line with nothing new to scan gives no group, so a group's index need not be its row
        // or column number.
        if (!group.isEmpty())
            groups.append(group);
    }
}

void WGrid::scanHorizontal(QList<WGridCell*>& cells) const { scanLines(true, cells); }
void WGrid::scanVertical(QList<WGridCell*>& cells) const { scanLines(false, cells); }
void WGrid::scanRowCol(QList<QList<WGridCell*>>& groups) const { scanGroups(true, groups); }
void WGrid::scanColRow(QList<QList<WGridCell*>>& groups) const { scanGroups(false, groups); }

bool WGrid::alreadyInserted(const WGridCell* cell, const QList<QList<WGridCell*>>& groups)
{
    for (const QList<WGridCell*>& g : groups) {
        if (g.contains(cell))
            return true;
    }
    return false;
}

void WGrid::focusNextCell()
{
    const QList<WGridCell*> cells = gridCells();
    if (cells.isEmpty())
        return;
    QRect r;
    WDrawable* at = nullptr;
    if (!WDrawableServices::current().textCursorGeometry(r, at) || !at)
        return;
    WGridCell* current = nullptr;
    // The cursor sits in a drawable somewhere inside a cell, so the parents are climbed until a
    // grid cell is met.
    for (WDrawable* d = at; d && !current; d = d->parentDrawable())
        current = qobject_cast<WGridCell*>(d);
    if (!current)
        return;
    const int i = int(cells.indexOf(current));
    // With four cells, index 3 wraps to the first. A cursor in a cell of another grid gives -1 and
    // also leads to the first.
    WGridCell* next = (i < 0 || i + 1 >= cells.size()) ? cells.first() : cells.at(i + 1);
    WAbstractSubdocument* text = next->subdocument();
    WParagraph* paragraph = text ? text->getNextParagraph(nullptr) : nullptr;
    WPicword* picword = paragraph && !paragraph->listPicwords().isEmpty() ? paragraph->listPicwords().first().data()
                                                                           : nullptr;
    WText* run = picword && !picword->listTexts().isEmpty() ? picword->listTexts().first().data() : nullptr;
    // The cursor is moved by handing the text a left click on its first run; a cell without a
    // paragraph, picword or run leaves the cursor where it was.
    if (run)
        text->textRunClicked(run, 0, Qt::LeftButton, 0);
}

void WGrid::updateShowSymbols(bool show)
{
    for (const QPointer<WDrawable>& c : childDrawables()) {
        auto* frame = qobject_cast<WDocumentFrame*>(c.data());
        if (frame && frame->subdocument())
            frame->subdocument()->setSeeSymbols(show);
    }
}

void WGrid::updateDefaultsForDocs(bool seePlurals, bool seeErEst, bool seeTense, bool seeInColor, int skinTone,
                                  const QColor& lineColor, bool seePronouns, bool seeDims, bool seeDemos)
{
    for (const QPointer<WDrawable>& c : childDrawables()) {
        auto* frame = qobject_cast<WDocumentFrame*>(c.data());
        if (!frame || !frame->subdocument())
            continue;
        WAbstractSubdocument* text = frame->subdocument();
        // The text's own symbol setting is passed back in, so this call does not change it;
        // updateShowSymbols does that.
        frame->updateDefaultsForDocs(seePlurals, seeErEst, seeTense, seeInColor, skinTone, lineColor,
                                     text->seeSymbols(), seePronouns, seeDims, seeDemos);
        text->setAcceptTabs(false);
    }
}

void WGrid::storeSelectedCells()
{
    // The list holds guarded pointers, so a cell deleted before the selection is restored reads as
    // null and is skipped.
    m_storedSelection.clear();
    for (const QPointer<WDrawable>& c : childDrawables()) {
        auto* frame = qobject_cast<WDocumentFrame*>(c.data());
        if (frame && frame->isHighlighted())
            m_storedSelection.append(frame);
    }
}

// The stored list is not emptied, so the same selection can be restored again.
void WGrid::restoreSelectedCells()
{
    clearCellSelection();
    for (const QPointer<WDocumentFrame>& f : std::as_const(m_storedSelection)) {
        if (f)
            f->setHighlighted(true);
    }
}

// Gives the old total size divided by the new one. For rows of 100, 100 and 200, inserting at 1
// with the reference there gives 400 / 500 = 0.8, and deleting the last row gives 400 / 200 = 2.
// Outside a stack the factor is 1, so nothing is scaled.
double WGrid::containerAspect(bool inRows, int index, bool inserting, bool referenceAtIndex) const
{
    if (!gridStackOf(this))
        return 1.0;
    const QList<double>& sizes = inRows ? rowHeights() : colWidths();
    double total = 0;
    // The sum is cut to a whole number at each step: 10.6 and 10.6 add up to 20, not 21.
    for (double s : sizes)
        total = int(total + s);
    double newTotal;
    if (inserting) {
        // An index outside the list, such as -1 for an insertion at 0 without a reference there,
        // makes value() return 0 and the factor 1.
        const int at = referenceAtIndex ? index : index - 1;
        newTotal = int(total + sizes.value(at));
    } else {
        newTotal = int(total - sizes.value(index));
    }
    // Deleting the only line would leave a total of 0, so the division is avoided.
    return newTotal != 0 ? total / newTotal : 1.0;
}

double WGrid::getContainerAspectRow(int row, bool referenceAtIndex)
{
    return containerAspect(true, row, true, referenceAtIndex);
}

double WGrid::getContainerAspectCol(int column, bool referenceAtIndex)
{
    return containerAspect(false, column, true, referenceAtIndex);
}

double WGrid::getContainerAspectDeleteCol(int column)
{
    return containerAspect(false, column, false, false);
}

double WGrid::getContainerAspectDeleteRow(int row)
{
    return containerAspect(true, row, false, false);
}

void WGrid::fillContainer()
{
    // Only the stack's size is taken; the grid itself starts at (0, 0), not at the stack's
    // absolute position.
    if (WDrawableStack* stack = gridStackOf(this))
        setGeometry(QRect(QPoint(0, 0), stack->absoluteGeometry().size()));
}

void WGrid::addDefaultCommands()
{
    if (defaultsAdded())
        return;
    WFrameTable::addDefaultCommands();
    for (WGridCell* cell : gridCells())
        cell->addDefaultCommands();
}

// Copies the whole grid and then strips the cells that were not selected. The copy's selection is
// cleared first, so the highlight is read from the cell at the same position in this grid.
WAbstractStackable* WGrid::makeExtra() const
{
    auto* grid = new WGrid;
    grid->assignFrom(this);
    grid->clearCellSelection();
    grid->setDisplayName(QString());
    // The copy gets a blank id so that it does not pass for this grid.
    grid->setStackableId(WStackableId());
    QList<WGridCell*> done;
    for (int r = 0; r < grid->rows(); ++r) {
        for (int c = 0; c < grid->columns(); ++c) {
            auto* cell = qobject_cast<WGridCell*>(grid->cellAt(r, c));
            auto* model = qobject_cast<WGridCell*>(cellAt(r, c));
            if (!cell || done.contains(cell))
                continue;
            done.append(cell);
            if (cell->subdocument())
                cell->subdocument()->setAcceptTabs(false);
            if (model && model->isHighlighted()) {
                if (cell->commandBox())
                    delete cell->commandBox()->gotoCommand();
                continue;
            }
            // The commands are cleared before the defaults are added, because a cell that still
            // has a send command is given no new one.
            if (WCommandBox* box = cell->commandBox())
                box->clearCommands();
            if (defaultsAdded())
                cell->addDefaultCommands();
            if (cell->subdocument())
                cell->subdocument()->resetDocumentContents();
            cell->clearCellGraphic();
            cell->clearCellScanProperties();
            cell->deleteChildContainers();
        }
    }
    return grid;
}

WDecorations* WGrid::decorationsInStack(QObject* parent, WDrawable* stack) const
{
    return new WGridDecorations(parent, stack, 12);
}

void WGrid::finalizeLoad()
{
    WFrameTable::finalizeLoad();
    // The scanner is built after the base class has finished the load, so that it sees the final
    // cells.
    createSwitchScanner();
}

void WGrid::copyContents(const WDrawable* source)
{
    auto* other = qobject_cast<const WGrid*>(source);
    if (!other)
        return;
    WFrameTable::copyContents(source);
    // The scanner itself is not copied, since it was built for the other grid's cells; this grid
    // has its own made if the source had one.
    if (other->currentScanner())
        createSwitchScanner();
}

#include "moc_WGrid.cpp"
