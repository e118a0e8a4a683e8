/*
 * Shows a grid and applies changes of look to the cells being edited. Setting a grid makes all its
 * cells editable, excludeCell takes single ones out, and the setters reach the rest through
 * forEdited. Once a cell has been excluded, repositionDrawable lays half-transparent covers over
 * the cells that are not edited.
 */
#include "WGridPreviewWidget.h"

#include "WDrawableWidget.h"
#include "WFrame.h"
#include "WGrid.h"
#include "WGridCell.h"

WGridPreviewWidget::WGridPreviewWidget(QWidget* parent) : WFramePreviewWidget(parent) {}

WGridPreviewWidget::~WGridPreviewWidget()
{
    for (const QPointer<WFrame>& f : m_covers)
        delete f.data();
}

void WGridPreviewWidget::setDrawable(WDrawable* drawable)
{
    if (auto* grid = qobject_cast<WGrid*>(drawable))
        m_grid = grid;
    WFramePreviewWidget::setDrawable(drawable);
    m_cells.clear();
    // A drawable that is not a grid leaves m_grid as it was, so this comparison keeps the earlier
    // grid's cells out of the list.
    if (m_grid && m_grid == drawable) {
        for (WGridCell* c : m_grid->gridCells())
            m_cells.append(c);
    }
    m_allCells = true;
}

QList<WGridCell*> WGridPreviewWidget::editedCells() const
{
    QList<WGridCell*> cells;
    for (const QPointer<WGridCell>& c : m_cells) {
        // Cells deleted since the list was made read as null and are left out.
        if (c)
            cells.append(c);
    }
    return cells;
}

int WGridPreviewWidget::coverCount() const
{
    int n = 0;
    for (const QPointer<WFrame>& f : m_covers)
        n += f ? 1 : 0;
    return n;
}

void WGridPreviewWidget::excludeCell(int row, int column)
{
    if (!m_grid)
        return;
    auto* cell = qobject_cast<WGridCell*>(m_grid->cellAt(row, column));
    // A merged cell comes back for several positions; removing it a second time changes nothing.
    m_cells.removeAll(QPointer<WGridCell>(cell));
    m_allCells = false;
    damage();
}

template <typename F> void WGridPreviewWidget::forEdited(F apply)
{
    // Runs over the copy that editedCells returns, not over m_cells itself.
    for (WGridCell* c : editedCells())
        apply(c);
}

void WGridPreviewWidget::setBorderColor(QColor color) { forEdited([&](WGridCell* c) { c->setBorderColor(color); }); }
void WGridPreviewWidget::setBgColor(QColor color) { forEdited([&](WGridCell* c) { c->setBgColor(color); }); }
void WGridPreviewWidget::setLineColor(QColor color) { forEdited([&](WGridCell* c) { c->setLineColor(color); }); }
void WGridPreviewWidget::setLineThickness(int v) { forEdited([&](WGridCell* c) { c->setLineThickness(v); }); }
void WGridPreviewWidget::setCornerRadius(int v) { forEdited([&](WGridCell* c) { c->setCornerRadius(v); }); }
void WGridPreviewWidget::setBorderWidth(int v) { forEdited([&](WGridCell* c) { c->setBorderWidth(v); }); }
void WGridPreviewWidget::setInternalMargin(int v) { forEdited([&](WGridCell* c) { c->setInternalSpace(v); }); }
void WGridPreviewWidget::setLinkedCellsColor(QColor color)
{
    forEdited([&](WGridCell* c) { c->setLinkedBgColor(color); });
}

void WGridPreviewWidget::addRow()
{
    if (m_grid)
        m_grid->insertRow(1, false, nullptr);
}

void WGridPreviewWidget::addColumn()
{
    if (m_grid)
        m_grid->insertColumn(1, false, nullptr);
}

void WGridPreviewWidget::repositionDrawable()
{
    // Covers are made anew on each call, so the old ones go first; those already deleted read as
    // null.
    for (const QPointer<WFrame>& f : m_covers)
        delete f.data();
    m_covers.clear();
    // The base class places the grid before its matrix is read below, so the covers match the new
    // position.
    WFramePreviewWidget::repositionDrawable();
    if (m_allCells || !m_grid || !innerWidget())
        return;
    // Grey covers over the cells that keep their look.
    QColor grey = innerWidget()->palette().color(QPalette::Window);
    // A quarter of the cell's own colour still shows through the cover.
    grey.setAlphaF(0.75f);
    const QTransform matrix = m_grid->widgetMatrix();
    for (WGridCell* cell : m_grid->gridCells()) {
        if (m_cells.contains(QPointer<WGridCell>(cell)))
            continue;
        auto* cover = new WFrame(nullptr);
        cover->setLineColor(grey);
        cover->setBgColor(grey);
        cover->setBorderColor(grey);
        cover->reparent(innerWidget());
        // Cell geometry is in the grid's own coordinates, and the matrix turns it into those of
        // the inner widget.
        cover->setGeometry(matrix.mapRect(cell->geometry()));
        cover->setVisible(true);
        m_covers.append(cover);
    }
}

WGrid* WGridPreviewWidget::grid() const { return m_grid; }

#include "moc_WGridPreviewWidget.cpp"
