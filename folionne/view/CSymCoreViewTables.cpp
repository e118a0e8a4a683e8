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

// 14400 twips make 254 mm, that is 1440 to the inch of 25.4 mm, so 567 twips come out as about
// 10.0 mm.
double toMillimetres(int twips)
{
    return twips * 254.0 / 14400.0;
}

double toTwips(double millimetres)
{
    return millimetres * 14400.0 / 254.0;
}

// Decimals and range are set before the value, because the box rounds and clamps a value to the
// limits in force when it arrives. The one decimal also affects what comes back: a table 5001
// twips wide (88.21 mm) is shown as 88.2 mm, which OnEditTableSize turns into 5000 twips even when
// the person changes nothing.
QDoubleSpinBox* millimetreBox(double value, double maximum, QWidget* parent)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setDecimals(1);
    // Margins wider than the paper give a negative maximum; the range then shrinks to the single
    // value 1.0 instead of being turned round.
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
    // The input boxes are children of the dialog, which the caller holds on its stack, so their
    // values can still be read after the form has closed.
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

// Null stands both for no tracked frame and for a tracked frame outside any table, so callers need
// one test only.
CFrame* CSymCoreView::SelectedCell() const
{
    return m_pTracker && m_pTracker->OwnerTable() ? m_pTracker : nullptr;
}

// The room the margins leave on the paper, used as the upper limit in both size forms. Without a
// document the result is the invalid QSizeF, whose sides are -1.
QSizeF CSymCoreView::PageAreaMillimetres() const
{
    if (!m_pDoc)
        return QSizeF();
    const int width = m_pDoc->m_nPaperWidth - m_pDoc->m_nLeftMargin - m_pDoc->m_nRightMargin;
    const int height = m_pDoc->m_nPageHeight - m_pDoc->m_nTopMargin - m_pDoc->m_nBottomMargin;
    return QSizeF(toMillimetres(width), toMillimetres(height));
}

// CreateTableHint puts these same conditions into words. A condition added here needs its own
// branch there, or the person is told that the frame grows with its text.
bool CSymCoreView::CanCreateTable() const
{
    const CFrame* f = m_pTracker;
    return m_pDoc && f && (f->IsPlainFrame() || f->PictureMode() == CFrame::FilledByPicture) && !f->IsTableCell() && f->LinkId() < 0
           && f->IsFixedSize();
}

// The first condition that fails gives the hint, so the order decides which reason is shown when
// several apply. The last return needs no test: once the others have passed, a fixed size is all
// that can be lacking.
QString CSymCoreView::CreateTableHint() const
{
    if (CanCreateTable())
        return QString();
    const CFrame* f = m_pTracker;
    if (!m_pDoc || !f)
        return QStringLiteral("seleccione antes un marco de texto de tamaño fijo");
    if (f->IsTableCell())
        return QStringLiteral("no dentro de una tabla o un grupo");
    if (f->LinkId() >= 0)
        return QStringLiteral("no en un elemento maestro");
    if (!(f->IsPlainFrame() || f->PictureMode() == CFrame::FilledByPicture))
        return QStringLiteral("solo en un marco de texto de tamaño fijo");
    return QStringLiteral("el marco crece con su texto: necesita un marco de tamaño fijo");
}

QString CSymCoreView::CreateTableMenuText() const
{
    const QString hint = CreateTableHint();
    return hint.isEmpty() ? QStringLiteral("Crear una tabla...") : QStringLiteral("Crear una tabla... (") + hint + QLatin1Char(')');
}

// The tracker must be the table itself and not one of its cells, the opposite of what
// CanRunTableCommand asks for.
bool CSymCoreView::CanEditTableSize() const
{
    const CFrame* f = m_pTracker;
    return m_pDoc && f && f->HasChildren() && f->IsTable() && f->LinkId() < 0 && !f->IsTableCell() && f->IsFixedSize();
}

// Merging needs several selected frames and splitting exactly one. The row and column commands
// work from the edges of the tracked cell and are refused where another cell lies across the line
// concerned. With columns meeting at 2000 and a merged cell reaching from 0 to 4000, no column can
// be inserted at 2000.
bool CSymCoreView::CanRunTableCommand(int command) const
{
    if (!m_pDoc)
        return false;
    CFrame* cell = SelectedCell();
    if (command == MergeCells)
        return cell && m_listSelFrames.size() > 1;
    if (command == SplitCells)
        return cell && m_listSelFrames.size() == 1;
    if (!cell || !(cell->IsPlainFrame() || cell->PictureMode() == CFrame::FilledByPicture) || cell->LinkId() >= 0)
        return false;
    const CFrame* table = cell->OwnerTable();
    const int left = cell->Left(), right = cell->Left() + cell->Width();
    const int top = cell->Top(), bottom = cell->Top() + cell->Height();
    switch (command) {
    case InsertRowAbove:
        return !table->CellCrossesLine(top, false);
    case InsertRowBelow:
        return !table->CellCrossesLine(bottom, false);
    case InsertColumnLeft:
        return !table->CellCrossesLine(left, true);
    case InsertColumnRight:
        return !table->CellCrossesLine(right, true);
    // The strip to be removed lies between two lines, so both must be free of crossing cells; an
    // insertion touches just one.
    case DeleteRow:
        return !table->CellCrossesLine(top, false) && !table->CellCrossesLine(bottom, false);
    case DeleteColumn:
        return !table->CellCrossesLine(left, true) && !table->CellCrossesLine(right, true);
    default:
        return false;
    }
}

// Runs in a fixed order: note the cell, table and selection, save the undo state, drop the
// selection, change the table, delete the cells it gave up, then either leave quietly or finish
// through afterTableCommand. The pointers are taken first because they come from the tracker and
// the selection, which are cleared on the way.
void CSymCoreView::OnTableCommand(int command)
{
    if (!CanRunTableCommand(command))
        return;
    CFrame* cell = SelectedCell();
    CFrame* table = cell->OwnerTable();
    // A copy, since the member list is cleared before MergeTableCells needs it.
    const QList<CFrame*> selected = m_listSelFrames;
    // Flattens the table to its width and height followed by four numbers for each cell, so a
    // table of four cells gives 18 values. Comparing the lists before and after shows whether a
    // command moved, resized or added anything.
    const auto geometry = [](const CFrame* t) {
        QList<int> values{t->Width(), t->Height()};
        for (const CFrame* c : t->Content()->Frames())
            values << c->Left() << c->Top() << c->Width() << c->Height();
        return values;
    };
    const QList<int> before = geometry(table);
    m_pDoc->SaveUndoState();
    // Nothing may point at cells about to go.
    ClearFrameSelection();
    // The current subdocument may be the content of a cell that is about to be deleted, so it goes
    // back to the main one first.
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
    // The table hands over the cells it has dropped and this method owns them from here on. They
    // are deleted once the table has finished with them.
    qDeleteAll(gone);
    if (gone.isEmpty() && geometry(table) == before) {
        // Nothing to do (a full grid split): no undo step.
        table->SetSelectionState(2);
        SelectFrame(table);
        m_pCurSubDoc = table->Content();
        Refresh();
        return;
    }
    if (table->Content()->Frames().isEmpty()) {
        // The only row or column went: so does the table, and with it its
        // copies on other pages when it is a master element.
        QList<CFrame*> tables{table};
        // The copies are collected before any is removed, because RemoveFrame changes the very
        // list being walked here. Copies are known by sharing the LinkId of the table; a negative
        // LinkId means there are none to look for.
        if (table->LinkId() >= 0 && table->Parent())
            for (CFrame* f : std::as_const(table->Parent()->Frames()))
                if (f != table && f->LinkId() == table->LinkId())
                    tables << f;
        for (CFrame* t : std::as_const(tables)) {
            // Taken out of its parent first, so that the parent keeps no pointer to a deleted
            // frame.
            if (t->Parent())
                t->Parent()->RemoveFrame(t);
            delete t;
        }
        // Null tells afterTableCommand that there is no table left to select.
        table = nullptr;
    } else {
        table->SyncLinkedTable();
    }
    afterTableCommand(table);
}

// The common end of the cell commands and of OnEditTableSize. Both call SaveUndoState before their
// change and rely on the saveUndo here after it, so it must run once the table has its final
// shape. A null table puts the caret at the reset cursor of the main subdocument instead.
void CSymCoreView::afterTableCommand(CFrame* table)
{
    if (table) {
        // Plain member frames get state 1 and the table state 2, and the table alone is passed to
        // SelectFrame.
        for (CFrame* member : table->Content()->Frames())
            if (member->IsPlainFrame())
                member->SetSelectionState(1);
        table->SetSelectionState(2);
        SelectFrame(table);
        m_pCurSubDoc = table->Content();
    } else {
        m_pCurSubDoc = m_pDoc->m_pMainSubDoc;
        m_pCurSubDoc->Cursor().Reset();
        ResetSelectionToCaret();
    }
    m_pDoc->SetModifiedFlag(true);
    saveUndo();
    Refresh();
    viewport()->update();
    emit changed();
}

// When askCreateTable is set it answers in place of the form. Otherwise the form starts from the
// values in the request and writes back on OK; after Cancel the request is unchanged.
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

// Works like askTableRequest, with askTableSize as the stand-by for the form. The two check boxes
// start unticked whatever the request holds.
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

// The selected frame becomes the top left cell: it is shrunk to one cell, copied for the others,
// and the whole selection is joined into a table by OnJoinFrames. Returns null when the person
// cancels, a cell would be too small or the joining fails.
CFrame* CSymCoreView::OnCreateTable()
{
    if (!CanCreateTable())
        return nullptr;
    CFrame* frame = m_pTracker;
    const QSizeF area = PageAreaMillimetres();
    CTableRequest request;
    request.widthMm = toMillimetres(frame->Width());
    request.heightMm = toMillimetres(frame->Height());
    request.maxWidthMm = area.width();
    request.maxHeightMm = area.height();
    // The counts are tested again because an answer from askCreateTable has not passed through the
    // limits of the spin boxes.
    if (!askTableRequest(request) || request.columns < 1 || request.rows < 1)
        return nullptr;
    const double cellWidth = toTwips(request.widthMm) / request.columns;
    const double cellHeight = toTwips(request.heightMm) / request.rows;
    // Each side is checked; a side too short for the corners takes the
    // radius that fits, and a side too short for any refuses the table.
    int radius = frame->CornerRadius();
    for (const double side : {cellWidth, cellHeight}) {
        int fitting = 0;
        if (CSymCoreDoc::CellSideLargeEnough(int(side), frame->CornerRadius(), frame->InnerSpacing(),
                                             frame->BorderWidth(), frame->LineThickness(), &fitting))
            continue;
        if (fitting < 0) {
            tellPerson(QStringLiteral("La tabla no se ha creado porque las celdas serían muy pequeñas."));
            return nullptr;
        }
        radius = fitting;
    }
    m_pDoc->SaveUndoState();
    CSubDocument* main = m_pDoc->m_pMainSubDoc;
    // The frame takes its cell size and radius before the copies are made, so that each copy
    // inherits them.
    frame->SetReferenceWidth(CGeneralFunctions::RoundToNearest(cellWidth));
    frame->SetWidth(frame->ReferenceWidth());
    frame->SetReferenceHeight(CGeneralFunctions::RoundToNearest(cellHeight));
    frame->SetHeight(frame->ReferenceHeight());
    frame->SetCornerRadius(radius);
    frame->UpdateContentBounds();
    ClearFrameSelection();
    frame->SetSelectionState(2);
    SelectFrame(frame);
    // Goes down each column in turn and skips the first place, which the frame itself fills: 2
    // columns and 3 rows need 5 copies. With the frame at 500 and cells 2000 wide, the third
    // column starts at 500 + 2 * 2000 = 4500.
    for (int i = 0; i < request.columns; ++i) {
        for (int j = 0; j < request.rows; ++j) {
            if (i == 0 && j == 0)
                continue;
            auto* copy = new CFrame;
            copy->CopyFrom(*frame, frame->Page());
            copy->SetParent(main);
            // Whole cells side by side: no overlap or gap from rounding.
            copy->SetLeft(frame->Left() + i * frame->Width());
            copy->SetTop(frame->Top() + j * frame->Height());
            main->AppendFrame(copy);
            copy->SetSelectionState(2);
            // Added to the selection, since the selected frames are what OnJoinFrames works on.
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
    // The counts and the pending flag must be in the document before OnJoinFrames is called; the
    // flag is taken back if the joining fails.
    m_pDoc->m_nTableColumns = request.columns;
    m_pDoc->m_nTableRows = request.rows;
    m_pDoc->m_bTablePending = 1;
    if (!OnJoinFrames()) {
        m_pDoc->m_bTablePending = 0;
        return nullptr;
    }
    // The joining changes the tracker, so it is read afresh and checked to be a table before it is
    // fitted.
    CFrame* table = m_pTracker;
    if (table && table->IsTable())
        table->FitTableToCells(request.columns, request.rows);
    return table;
}

// Everything that can refuse the new size is checked before SaveUndoState, so a cancelled or
// refused request leaves the table as it was.
void CSymCoreView::OnEditTableSize()
{
    if (!CanEditTableSize())
        return;
    CFrame* table = m_pTracker;
    const QSizeF area = PageAreaMillimetres();
    CTableSizeRequest request;
    request.widthMm = toMillimetres(table->Width());
    request.heightMm = toMillimetres(table->Height());
    request.maxWidthMm = area.width();
    request.maxHeightMm = area.height();
    if (!askTableSizeRequest(request))
        return;
    // Tenths of a twip, then whole twips.
    const int width = int(std::round(toTwips(request.widthMm) * 10.0) / 10.0);
    const int height = int(std::round(toTwips(request.heightMm) * 10.0) / 10.0);
    const QList<CFrame*>& cells = table->Content()->Frames();
    bool fits = true;
    if (cells.isEmpty()) {
        // A table without cells has no side to measure, so it is held to at least 35 by 45 mm.
        fits = request.widthMm >= 35.0 && request.heightMm >= 45.0;
    } else {
        const CFrame* first = cells.first();
        // Cells are judged by the average side, with the corners and borders of the first cell
        // standing for all: 5669 twips over 3 columns gives 1889. The lower bound of 1 keeps the
        // division from failing on a count of zero. A size is refused when no radius fits at all,
        // not when a smaller one would.
        const int columns = qMax(1, table->TableColumnCount(first)), rows = qMax(1, table->TableRowCount(first));
        for (const int side : {width / columns, height / rows}) {
            int fitting = 0;
            if (!CSymCoreDoc::CellSideLargeEnough(side, first->CornerRadius(), first->InnerSpacing(),
                                                  first->BorderWidth(), first->LineThickness(), &fitting)
                && fitting < 0)
                fits = false;
        }
    }
    if (!fits) {
        tellPerson(QStringLiteral("The table has not been modified as the cells would be too small."));
        return;
    }
    m_pDoc->SaveUndoState();
    // A table without a reference size gets its present size as one, which must happen before the
    // new width and height overwrite it. The reference takes the new size only after ScaleChildren
    // has run.
    if (table->ReferenceWidth() <= 0 || table->ReferenceHeight() <= 0) {
        table->SetReferenceWidth(table->Width());
        table->SetReferenceHeight(table->Height());
    }
    table->SetWidth(width);
    table->SetHeight(height);
    table->ScaleChildren(width, height);
    for (CFrame* cell : cells) {
        if (request.centreContent && cell->Content()) {
            // Centred across and down.
            for (CParagraph* p : cell->Content()->Paragraphs())
                p->SetAlignment(1);
            cell->SetVerticalAlignment(1);
        }
        // The content bounds follow the scaled cell and must be current before the text area is
        // read from it.
        cell->UpdateContentBounds();
        if (request.fitContent && cell->Content() && !cell->IsContentLocked() && cell->IsPlainFrame()) {
            // The text laid out again for the cell's new room.
            int offset[2] = {}, size[2] = {};
            cell->GetTextArea(offset, size);
            // Cells with less than 100 twips of text room in either direction are not laid out
            // again.
            if (size[0] >= 100 && size[1] >= 100)
                cell->SetBounds(size[0], size[1], false, true);
        }
    }
    table->SetReferenceWidth(width);
    table->SetReferenceHeight(height);
    afterTableCommand(table);
}

// Called with the whole distance dragged so far; m_cellDragApplied holds the part already carried
// out.
void CSymCoreView::dragCellEdge(CFrame* table, CFrame* cell, int dx, int dy)
{
    // A cell of a table moves no corner and does not move on its own: its
    // side handles move the column or row edge, which the cells sharing it
    // follow, the cells after it moving along. An inner left (top) side is
    // the right (bottom) side of the cell before it.
    const int handle = m_nDragMode;
    // Handles 4 and 5 are the left and right sides, 2 and 7 the top and bottom. Other handles do
    // nothing.
    const bool horizontal = handle == 4 || handle == 5;
    if (!horizontal && handle != 2 && handle != 7)
        return;
    const int wanted = horizontal ? dx : dy;
    // With 120 dragged and 80 already applied, this call moves the edge by 40.
    const int step = wanted - (horizontal ? m_cellDragApplied.x() : m_cellDragApplied.y());
    if (!step)
        return;
    CFrame* edgeCell = cell;
    bool leading = handle == 4 || handle == 2;
    if (leading && (horizontal ? cell->Left() : cell->Top()) > 0) {
        CFrame* before = nullptr;
        for (CFrame* c : table->Content()->Frames()) {
            const int end = horizontal ? c->Left() + c->Width() : c->Top() + c->Height();
            // Edges may differ by less than 100 twips and still count as one, so a cell ending at
            // 1995 is the neighbour of one starting at 2000. The first match is taken and need not
            // lie in the same row.
            if (c != cell && qAbs(end - (horizontal ? cell->Left() : cell->Top())) < 100) {
                before = c;
                break;
            }
        }
        if (!before)
            return;
        edgeCell = before;
        leading = false;
    }
    // The horizontal and vertical calls take opposite signs for the same movement, and a leading
    // side reverses the sign once more. Calling it with the negative amount undoes a step.
    const auto apply = [&](int amount) {
        if (horizontal)
            table->DragChildrenHorizontally(edgeCell, leading ? -amount : amount, !leading);
        else
            table->DragChildrenVertically(edgeCell, leading ? amount : -amount, !leading);
    };
    apply(step);
    // No cell may become smaller than a frame can be.
    const int minimum = 360;
    // The step is tried first and measured afterwards, over all cells, because others besides the
    // dragged one change with it. A refused step is not added to m_cellDragApplied, so the next
    // movement is measured from the last accepted position.
    for (const CFrame* c : table->Content()->Frames()) {
        if (c->Width() < minimum || c->Height() < minimum) {
            apply(-step);
            return;
        }
    }
    if (horizontal)
        m_cellDragApplied.rx() += step;
    else
        m_cellDragApplied.ry() += step;
    for (CFrame* c : table->Content()->Frames())
        c->UpdateContentBounds();
    table->FitTableToCells(table->Columns(), table->Rows());
    table->SyncLinkedTable();
    m_pDoc->SetModifiedFlag(true);
    viewport()->update();
}
