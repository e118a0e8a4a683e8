// The page view's table commands: a table made from the selected frame,
// its size changed, rows and columns inserted and deleted at the selected
// cell, cells merged and parted again. Each is one undo step, after which
// the table is selected as a whole.
#include "CFrame.h"
#include "CGeneralFunctions.h"
#include "CParagraph.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QSpinBox>

#include <cmath>

namespace {

double toMillimetres(int twips)
{
    return twips * 254.0 / 14400.0;
}

double toTwips(double millimetres)
{
    return millimetres * 14400.0 / 254.0;
}

QDoubleSpinBox* millimetreBox(double value, double maximum, QWidget* parent)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setDecimals(1);
    box->setRange(1.0, qMax(1.0, maximum));
    box->setSuffix(QStringLiteral(" mm"));
    box->setValue(value);
    return box;
}

// Ends the view's own small form with OK and Cancel and runs it; whether
// the person chose OK.
bool runForm(QDialog& dialog, QFormLayout* form)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

CFrame* CSymCoreView::SelectedCell() const
{
    return m_pTracker && m_pTracker->OwnerTable() ? m_pTracker : nullptr;
}

QSizeF CSymCoreView::PageAreaMillimetres() const
{
    if (!m_pDoc)
        return QSizeF();
    const int width = m_pDoc->m_nPaperWidth - m_pDoc->m_nLeftMargin - m_pDoc->m_nRightMargin;
    const int height = m_pDoc->m_nPageHeight - m_pDoc->m_nTopMargin - m_pDoc->m_nBottomMargin;
    return QSizeF(toMillimetres(width), toMillimetres(height));
}

bool CSymCoreView::CanCreateTable() const
{
    const CFrame* f = m_pTracker;
    return m_pDoc && f && (f->IsPlainFrame() || f->m_bPictureFrame == CFrame::FilledByPicture) && !f->IsTableCell() && f->m_nMasterId < 0
           && f->m_bFixedSize;
}

QString CSymCoreView::CreateTableHint() const
{
    if (CanCreateTable())
        return QString();
    const CFrame* f = m_pTracker;
    if (!m_pDoc || !f)
        return QStringLiteral("seleccione antes un marco de texto de tamaño fijo");
    if (f->IsTableCell())
        return QStringLiteral("no dentro de una tabla o un grupo");
    if (f->m_nMasterId >= 0)
        return QStringLiteral("no en un elemento maestro");
    if (!(f->IsPlainFrame() || f->m_bPictureFrame == CFrame::FilledByPicture))
        return QStringLiteral("solo en un marco de texto de tamaño fijo");
    return QStringLiteral("el marco crece con su texto: necesita un marco de tamaño fijo");
}

QString CSymCoreView::CreateTableMenuText() const
{
    const QString hint = CreateTableHint();
    return hint.isEmpty() ? QStringLiteral("Crear una tabla...") : QStringLiteral("Crear una tabla... (") + hint + QLatin1Char(')');
}

bool CSymCoreView::CanEditTableSize() const
{
    const CFrame* f = m_pTracker;
    return m_pDoc && f && f->m_bHasChildren && f->m_bTable && f->m_nMasterId < 0 && !f->IsTableCell() && f->m_bFixedSize;
}

bool CSymCoreView::CanRunTableCommand(int command) const
{
    if (!m_pDoc)
        return false;
    CFrame* cell = SelectedCell();
    if (command == MergeCells)
        return cell && m_listSelFrames.size() > 1;
    if (command == SplitCells)
        return cell && m_listSelFrames.size() == 1;
    if (!cell || !(cell->IsPlainFrame() || cell->m_bPictureFrame == CFrame::FilledByPicture) || cell->m_nMasterId >= 0)
        return false;
    const CFrame* table = cell->OwnerTable();
    const int left = cell->m_nLeft, right = cell->m_nLeft + cell->m_nWidth;
    const int top = cell->m_nTop, bottom = cell->m_nTop + cell->m_nHeight;
    switch (command) {
    case InsertRowAbove:
        return !table->CellCrossesLine(top, false);
    case InsertRowBelow:
        return !table->CellCrossesLine(bottom, false);
    case InsertColumnLeft:
        return !table->CellCrossesLine(left, true);
    case InsertColumnRight:
        return !table->CellCrossesLine(right, true);
    case DeleteRow:
        return !table->CellCrossesLine(top, false) && !table->CellCrossesLine(bottom, false);
    case DeleteColumn:
        return !table->CellCrossesLine(left, true) && !table->CellCrossesLine(right, true);
    default:
        return false;
    }
}

void CSymCoreView::OnTableCommand(int command)
{
    if (!CanRunTableCommand(command))
        return;
    CFrame* cell = SelectedCell();
    CFrame* table = cell->OwnerTable();
    const QList<CFrame*> selected = m_listSelFrames;
    const auto geometry = [](const CFrame* t) {
        QList<int> values{t->m_nWidth, t->m_nHeight};
        for (const CFrame* c : t->m_pSubDoc->m_frames)
            values << c->m_nLeft << c->m_nTop << c->m_nWidth << c->m_nHeight;
        return values;
    };
    const QList<int> before = geometry(table);
    m_pDoc->SaveUndoState();
    // Nothing may point at cells about to go.
    ClearFrameSelection();
    m_pCurSubDoc = m_pDoc->m_pMainSubDoc;
    QList<CFrame*> gone;
    switch (command) {
    case InsertRowAbove:
    case InsertRowBelow:
        table->InsertTableLine(cell, false, command == InsertRowBelow);
        break;
    case InsertColumnLeft:
    case InsertColumnRight:
        table->InsertTableLine(cell, true, command == InsertColumnRight);
        break;
    case DeleteRow:
    case DeleteColumn:
        gone = table->DeleteTableLine(cell, command == DeleteColumn);
        break;
    case MergeCells:
        gone = table->MergeTableCells(selected);
        break;
    case SplitCells:
        table->SplitTableCell(cell);
        break;
    default:
        break;
    }
    qDeleteAll(gone);
    if (gone.isEmpty() && geometry(table) == before) {
        // Nothing to do (a full grid split): no undo step.
        table->m_nSelState = 2;
        SelectFrame(table);
        m_pCurSubDoc = table->m_pSubDoc;
        Refresh();
        return;
    }
    if (table->m_pSubDoc->m_frames.isEmpty()) {
        // The only row or column went: so does the table, and with it its
        // copies on other pages when it is a master element.
        QList<CFrame*> tables{table};
        if (table->m_nMasterId >= 0 && table->m_pParent)
            for (CFrame* f : std::as_const(table->m_pParent->m_frames))
                if (f != table && f->m_nMasterId == table->m_nMasterId)
                    tables << f;
        for (CFrame* t : std::as_const(tables)) {
            if (t->m_pParent)
                t->m_pParent->RemoveFrame(t);
            delete t;
        }
        table = nullptr;
    } else {
        table->SyncLinkedTable();
    }
    afterTableCommand(table);
}

void CSymCoreView::afterTableCommand(CFrame* table)
{
    if (table) {
        for (CFrame* member : table->m_pSubDoc->m_frames)
            if (member->IsPlainFrame())
                member->m_nSelState = 1;
        table->m_nSelState = 2;
        SelectFrame(table);
        m_pCurSubDoc = table->m_pSubDoc;
    } else {
        m_pCurSubDoc = m_pDoc->m_pMainSubDoc;
        m_pCurSubDoc->m_cursor.Reset();
        ResetSelectionToCaret();
    }
    m_pDoc->SetModifiedFlag(true);
    saveUndo();
    Refresh();
    viewport()->update();
    emit changed();
}

bool CSymCoreView::askTableRequest(CTableRequest& request)
{
    if (askCreateTable)
        return askCreateTable(request);
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Crear una tabla"));
    auto* form = new QFormLayout(&dialog);
    auto* columns = new QSpinBox(&dialog);
    columns->setRange(1, 50);
    columns->setValue(request.columns);
    auto* rows = new QSpinBox(&dialog);
    rows->setRange(1, 50);
    rows->setValue(request.rows);
    auto* width = millimetreBox(request.widthMm, request.maxWidthMm, &dialog);
    auto* height = millimetreBox(request.heightMm, request.maxHeightMm, &dialog);
    form->addRow(QStringLiteral("Columnas:"), columns);
    form->addRow(QStringLiteral("Filas:"), rows);
    form->addRow(QStringLiteral("Ancho de la tabla:"), width);
    form->addRow(QStringLiteral("Alto de la tabla:"), height);
    if (!runForm(dialog, form))
        return false;
    request.columns = columns->value();
    request.rows = rows->value();
    request.widthMm = width->value();
    request.heightMm = height->value();
    return true;
}

bool CSymCoreView::askTableSizeRequest(CTableSizeRequest& request)
{
    if (askTableSize)
        return askTableSize(request);
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Tamaño de la tabla"));
    auto* form = new QFormLayout(&dialog);
    auto* width = millimetreBox(request.widthMm, request.maxWidthMm, &dialog);
    auto* height = millimetreBox(request.heightMm, request.maxHeightMm, &dialog);
    auto* fit = new QCheckBox(QStringLiteral("Expandir si se amplía el tamaño"), &dialog);
    auto* centre = new QCheckBox(QStringLiteral("Centre cell content?"), &dialog);
    form->addRow(QStringLiteral("Ancho:"), width);
    form->addRow(QStringLiteral("Alto:"), height);
    form->addRow(fit);
    form->addRow(centre);
    if (!runForm(dialog, form))
        return false;
    request.widthMm = width->value();
    request.heightMm = height->value();
    request.fitContent = fit->isChecked();
    request.centreContent = centre->isChecked();
    return true;
}

CFrame* CSymCoreView::OnCreateTable()
{
    if (!CanCreateTable())
        return nullptr;
    CFrame* frame = m_pTracker;
    const QSizeF area = PageAreaMillimetres();
    CTableRequest request;
    request.widthMm = toMillimetres(frame->m_nWidth);
    request.heightMm = toMillimetres(frame->m_nHeight);
    request.maxWidthMm = area.width();
    request.maxHeightMm = area.height();
    if (!askTableRequest(request) || request.columns < 1 || request.rows < 1)
        return nullptr;
    const double cellWidth = toTwips(request.widthMm) / request.columns;
    const double cellHeight = toTwips(request.heightMm) / request.rows;
    // Each side is checked; a side too short for the corners takes the
    // radius that fits, and a side too short for any refuses the table.
    int radius = frame->m_nCornerRadius;
    for (const double side : {cellWidth, cellHeight}) {
        int fitting = 0;
        if (CSymCoreDoc::CellSideLargeEnough(int(side), frame->m_nCornerRadius, frame->m_nInternalSpace,
                                             frame->m_nBorderWidth, frame->m_nLineThickness, &fitting))
            continue;
        if (fitting < 0) {
            tellPerson(QStringLiteral("La tabla no se ha creado porque las celdas serían muy pequeñas."));
            return nullptr;
        }
        radius = fitting;
    }
    m_pDoc->SaveUndoState();
    CSubDocument* main = m_pDoc->m_pMainSubDoc;
    frame->m_nWidth = frame->m_nLastWidth = CGeneralFunctions::RoundToNearest(cellWidth);
    frame->m_nHeight = frame->m_nLastHeight = CGeneralFunctions::RoundToNearest(cellHeight);
    frame->m_nCornerRadius = radius;
    frame->UpdateContentBounds();
    ClearFrameSelection();
    frame->m_nSelState = 2;
    SelectFrame(frame);
    for (int i = 0; i < request.columns; ++i) {
        for (int j = 0; j < request.rows; ++j) {
            if (i == 0 && j == 0)
                continue;
            auto* copy = new CFrame;
            copy->CopyFrom(*frame, frame->m_nPage);
            copy->m_pParent = main;
            // Whole cells side by side: no overlap or gap from rounding.
            copy->m_nLeft = frame->m_nLeft + i * frame->m_nWidth;
            copy->m_nTop = frame->m_nTop + j * frame->m_nHeight;
            main->m_frames.append(copy);
            copy->m_nSelState = 2;
            SelectFrame(copy, true);
        }
    }
    if (m_listSelFrames.size() == 1) {
        // A table of one cell is the frame itself, resized.
        saveUndo();
        Refresh();
        emit changed();
        return frame;
    }
    m_pDoc->m_nTableColumns = request.columns;
    m_pDoc->m_nTableRows = request.rows;
    m_pDoc->m_bTablePending = 1;
    if (!OnJoinFrames()) {
        m_pDoc->m_bTablePending = 0;
        return nullptr;
    }
    CFrame* table = m_pTracker;
    if (table && table->m_bTable)
        table->FitTableToCells(request.columns, request.rows);
    return table;
}

void CSymCoreView::OnEditTableSize()
{
    if (!CanEditTableSize())
        return;
    CFrame* table = m_pTracker;
    const QSizeF area = PageAreaMillimetres();
    CTableSizeRequest request;
    request.widthMm = toMillimetres(table->m_nWidth);
    request.heightMm = toMillimetres(table->m_nHeight);
    request.maxWidthMm = area.width();
    request.maxHeightMm = area.height();
    if (!askTableSizeRequest(request))
        return;
    // Tenths of a twip, then whole twips.
    const int width = int(std::round(toTwips(request.widthMm) * 10.0) / 10.0);
    const int height = int(std::round(toTwips(request.heightMm) * 10.0) / 10.0);
    const QList<CFrame*>& cells = table->m_pSubDoc->m_frames;
    bool fits = true;
    if (cells.isEmpty()) {
        fits = request.widthMm >= 35.0 && request.heightMm >= 45.0;
    } else {
        const CFrame* first = cells.first();
        const int columns = qMax(1, table->TableColumnCount(first)), rows = qMax(1, table->TableRowCount(first));
        for (const int side : {width / columns, height / rows}) {
            int fitting = 0;
            if (!CSymCoreDoc::CellSideLargeEnough(side, first->m_nCornerRadius, first->m_nInternalSpace,
                                                  first->m_nBorderWidth, first->m_nLineThickness, &fitting)
                && fitting < 0)
                fits = false;
        }
    }
    if (!fits) {
        tellPerson(QStringLiteral("The table has not been modified as the cells would be too small."));
        return;
    }
    m_pDoc->SaveUndoState();
    if (table->m_nLastWidth <= 0 || table->m_nLastHeight <= 0) {
        table->m_nLastWidth = table->m_nWidth;
        table->m_nLastHeight = table->m_nHeight;
    }
    table->m_nWidth = width;
    table->m_nHeight = height;
    table->ScaleChildren(width, height);
    for (CFrame* cell : cells) {
        if (request.centreContent && cell->m_pSubDoc) {
            // Centred across and down.
            for (CParagraph* p : cell->m_pSubDoc->m_paragraphs)
                p->SetAlignment(1);
            cell->m_nVertAlign = 1;
        }
        cell->UpdateContentBounds();
        if (request.fitContent && cell->m_pSubDoc && !cell->m_bLockContent && cell->IsPlainFrame()) {
            // The text laid out again for the cell's new room.
            int offset[2] = {}, size[2] = {};
            cell->GetTextArea(offset, size);
            if (size[0] >= 100 && size[1] >= 100)
                cell->SetBounds(size[0], size[1], false, true);
        }
    }
    table->m_nLastWidth = width;
    table->m_nLastHeight = height;
    afterTableCommand(table);
}

void CSymCoreView::dragCellEdge(CFrame* table, CFrame* cell, int dx, int dy)
{
    // A cell of a table moves no corner and does not move on its own: its
    // side handles move the column or row edge, which the cells sharing it
    // follow, the cells after it moving along. An inner left (top) side is
    // the right (bottom) side of the cell before it.
    const int handle = m_nDragMode;
    const bool horizontal = handle == 4 || handle == 5;
    if (!horizontal && handle != 2 && handle != 7)
        return;
    const int wanted = horizontal ? dx : dy;
    const int step = wanted - (horizontal ? m_cellDragApplied.x() : m_cellDragApplied.y());
    if (!step)
        return;
    CFrame* edgeCell = cell;
    bool leading = handle == 4 || handle == 2;
    if (leading && (horizontal ? cell->m_nLeft : cell->m_nTop) > 0) {
        CFrame* before = nullptr;
        for (CFrame* c : table->m_pSubDoc->m_frames) {
            const int end = horizontal ? c->m_nLeft + c->m_nWidth : c->m_nTop + c->m_nHeight;
            if (c != cell && qAbs(end - (horizontal ? cell->m_nLeft : cell->m_nTop)) < 100) {
                before = c;
                break;
            }
        }
        if (!before)
            return;
        edgeCell = before;
        leading = false;
    }
    const auto apply = [&](int amount) {
        if (horizontal)
            table->DragChildrenHorizontally(edgeCell, leading ? -amount : amount, !leading);
        else
            table->DragChildrenVertically(edgeCell, leading ? amount : -amount, !leading);
    };
    apply(step);
    // No cell may become smaller than a frame can be.
    const int minimum = 360;
    for (const CFrame* c : table->m_pSubDoc->m_frames) {
        if (c->m_nWidth < minimum || c->m_nHeight < minimum) {
            apply(-step);
            return;
        }
    }
    if (horizontal)
        m_cellDragApplied.rx() += step;
    else
        m_cellDragApplied.ry() += step;
    for (CFrame* c : table->m_pSubDoc->m_frames)
        c->UpdateContentBounds();
    table->FitTableToCells(table->m_nColumns, table->m_nRows);
    table->SyncLinkedTable();
    m_pDoc->SetModifiedFlag(true);
    viewport()->update();
}
