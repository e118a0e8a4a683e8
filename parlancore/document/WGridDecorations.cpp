/*
 * Puts small controls on the cells of the grid that the framed stack currently shows, and turns
 * clicks on the frame into cell selection. positionCellControls throws the old controls away and
 * builds new ones into two lists, which handleClick then searches in a fixed order: the table's
 * own handling, the hotspots, the indicators and last the cells themselves. The grid lies inside
 * the frame by the margin, so positions are moved by that margin one way when controls are placed
 * and the other way when a click is looked up.
 */
#include "WGridDecorations.h"

#include "WHomeGridIndicator.h"

#include "WCellLinkAnchor.h"
#include "WCommandBox.h"
#include "WCommandBoxHotspot.h"
#include "WDrawableServices.h"
#include "WDrawableStack.h"
#include "WDrawableUserCommand.h"
#include "WGrid.h"
#include "WGridCell.h"
#include "WUserCommandIndicator.h"

namespace {
// Looked up afresh at each use instead of being stored, since the stack may have turned to another
// drawable. Null when the target is no stack or shows something other than a grid, so callers test
// it.
WGrid* decoratedGrid(WDrawable* target)
{
    auto* stack = qobject_cast<WDrawableStack*>(target);
    return stack ? qobject_cast<WGrid*>(stack->currentDrawable()) : nullptr;
}
} // namespace

WGridDecorations::WGridDecorations(QObject* parent, WDrawable* stack, int flag)
    : WTableDecorations(parent, stack, flag)
{
    // The queued connection delivers the signal emitted below when control is back in the event
    // loop. Until then m_cellSelectionEnabled stays false and handleClick leaves the cells alone.
    connect(this, &WGridDecorations::queueCellSelectionRequest, this, &WGridDecorations::enableCellSelection,
            Qt::QueuedConnection);
    emit queueCellSelectionRequest();
}

WGridDecorations::~WGridDecorations()
{
    if (WGrid* grid = decoratedGrid(target()))
        grid->clearCellSelection();
}

WDrawable* WGridDecorations::createOneOf(QObject* parent) const
{
    return new WTableDecorations(parent, target(), margin());
}

void WGridDecorations::selectCell(WGridCell* cell, bool additive, bool highlighted)
{
    if (!cell)
        return;
    // The nearest grid above the cell is cleared and the climb stops there, so an outer grid keeps
    // its selection. Clearing has to come before the highlight is set, or it would wipe it.
    if (!additive) {
        for (WDrawable* p = cell->parentDrawable(); p; p = p->parentDrawable()) {
            if (auto* grid = qobject_cast<WGrid*>(p)) {
                grid->clearCellSelection();
                break;
            }
        }
    }
    cell->setHighlighted(highlighted);
}

WHomeGridIndicator* WGridDecorations::homeIndicator() const
{
    return m_home.data();
}

void WGridDecorations::positionControls()
{
    WTableDecorations::positionControls();
    WGrid* grid = decoratedGrid(target());
    const int m = realMargin();
    const QRect g = grid ? grid->geometry().normalized().translated(m, m) : QRect();
    WHomeGridIndicator::follow(m_home, this, grid, g, m);
}

void WGridDecorations::positionCellControls()
{
    WTableDecorations::positionCellControls();
    // The guarded pointers make this work for controls that are already gone: they read as null,
    // and deleting null does nothing. It happens before the grid is tested, so a stack without a
    // grid is left without stale controls.
    for (const QPointer<WCommandBoxHotspot>& h : std::as_const(m_hotspots))
        delete h.data();
    for (const QPointer<WDrawable>& i : std::as_const(m_indicators))
        delete i.data();
    m_hotspots.clear();
    m_indicators.clear();
    WGrid* grid = decoratedGrid(target());
    if (!grid)
        return;
    const int m = realMargin();
    for (WGridCell* cell : grid->gridCells()) {
        WCommandBox* box = cell->commandBox();
        if (!box)
            continue;
        // The cell in the frame's coordinates: the stack lies m inside it.
        const QRect c = cell->geometry().normalized().translated(m + grid->left(), m + grid->top());
        // One margin in from the top left corner and one margin wide. With m = 10 and a cell 100
        // wide at 0 it covers columns 10 to 19; a cell smaller than 20 either way gets no hotspot.
        const QRect hotspotSquare(c.topLeft() + QPoint(m, m), QSize(m, m));
        if (c.contains(hotspotSquare)) {
            auto* hotspot = new WCommandBoxHotspot(box, this);
            hotspot->clearUnrenderedFlag();
            hotspot->setGeometry(hotspotSquare);
            // Queued, because positionCellControls deletes the hotspots and one must not go while
            // it is still emitting its signal.
            connect(hotspot, &WCommandBoxHotspot::targetModified, this, &WGridDecorations::commandBoxContentsChanged,
                    Qt::QueuedConnection);
            m_hotspots.append(hotspot);
        }
        // The mirror image of the hotspot's square: right() is 99 for that cell, so the square
        // covers columns 80 to 89. Cells narrower than four margins have no room for it beside the
        // hotspot.
        QRect square(QPoint(c.right() - 2 * m + 1, c.top() + m), QSize(m, m));
        if (QObject* send = box->sendCommand()) {
            if (!square.intersects(hotspotSquare) && c.contains(square)) {
                auto* indicator = new WUserCommandIndicator(send, this);
                indicator->clearUnrenderedFlag();
                indicator->setGeometry(square);
                m_indicators.append(indicator);
                // Makes room for the link anchor to the left of the send indicator: 80 becomes 65,
                // with 5 columns between them. Without a send command the anchor takes the corner
                // square itself.
                square.translate(-int(1.5 * m), 0);
            }
        }
        if (!square.intersects(hotspotSquare) && c.contains(square)) {
            auto* anchor = new WCellLinkAnchor(box, this);
            anchor->clearUnrenderedFlag();
            anchor->setGeometry(square);
            m_indicators.append(anchor);
        }
    }
}

bool WGridDecorations::handleClick(const QPoint& point, Qt::MouseButton button, ModifierState modifiers)
{
    if (WTableDecorations::handleClick(point, button, modifiers))
        return true;
    for (const QPointer<WCommandBoxHotspot>& h : std::as_const(m_hotspots)) {
        if (h && h->geometry().contains(point)) {
            // The click on the square ends (its release): the cell alone
            // is selected and its actions are opened for editing.
            if (button == Qt::NoButton && m_cellSelectionEnabled) {
                for (QObject* o = h->commandBox() ? h->commandBox()->parent() : nullptr; o; o = o->parent()) {
                    if (auto* cell = qobject_cast<WGridCell*>(o)) {
                        selectCell(cell, false, true);
                        if (WGrid* grid = decoratedGrid(target()))
                            WDrawableServices::current().editCellActions(grid);
                        break;
                    }
                }
            }
            // The press is consumed as well as the release; otherwise it would reach the cell
            // search below and toggle the cell under the hotspot.
            return true;
        }
    }
    if (button != Qt::LeftButton)
        return false;
    for (const QPointer<WDrawable>& i : std::as_const(m_indicators)) {
        if (i && i->geometry().contains(point))
            return i->clicked(point - i->geometry().topLeft(), Qt::LeftButton, modifiers);
    }
    WGrid* grid = decoratedGrid(target());
    if (!m_cellSelectionEnabled || !grid)
        return false;
    const int m = realMargin();
    // Undoes the shift made in positionCellControls: with m = 10 and the grid at 0, the frame's
    // point (35, 25) is (25, 15) in the grid.
    const QPoint inGrid = point - QPoint(m, m) - grid->geometry().topLeft();
    for (WDrawable* d : grid->listCells()) {
        auto* cell = qobject_cast<WGridCell*>(d);
        if (!cell || !cell->geometry().normalized().contains(inGrid) ||
            !cell->cellSelectable())
            continue;
        // Called before the highlights change, so the grid sees the selection as it was.
        grid->storeSelectedCells();
        // The new state is worked out before selectCell clears the others, so a plain click on a
        // highlighted cell leaves nothing selected. Ctrl has to be the sole modifier to add to the
        // selection.
        selectCell(cell, modifiers == ModifierState(CtrlPressed), !cell->isHighlighted());
        return true;
    }
    return false;
}

#include "moc_WGridDecorations.cpp"
