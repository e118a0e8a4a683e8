// The page view's mouse: a press is read as one gesture (a frame's
// handle, the line tool, a frame clicked, Ctrl+click adding or walking down
// overlapping frames, the empty page) with one handler each; the moves
// that follow drag, resize, draw a band or a line, and the release ends
// what the press began.
#include "CSymCoreView.h"

#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "CFrame.h"
#include "CLocalPath.h"
#include "CParagraph.h"
#include "CPictureButton.h"
#include "CPicsWord.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"

#include <QMouseEvent>

void CSymCoreView::mousePressEvent(QMouseEvent* event)
{
    // The page waits while the spelling check shows its window.
    if (m_pSpellDlg) {
        event->accept();
        return;
    }
    setFocus();
    // While colours are picked for the palette, a press only picks.
    if (m_pColoursPalette) {
        event->accept();
        return;
    }
    if (m_pDoc && event->button() == Qt::RightButton) {
        rightButtonDown(event->position().toPoint(), event->buttons());
        event->accept();
        return;
    }
    if (!m_pDoc || event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const QPoint device = event->position().toPoint();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    startPress(device);
    PressTarget target;
    switch (pressGesture(device, ctrl, target)) {
    case PressGesture::TurnCorner:
        pressTurnCorner(device, target.handle);
        return;
    case PressGesture::DrawLine:
        pressLineTool(device);
        return;
    case PressGesture::DrawFrame:
        m_bDrawingFrame = true;
        m_rectNewFrame = QRect(device, device);
        return;
    case PressGesture::GrabHandle:
        pressHandle(device, target.handle);
        return;
    case PressGesture::EmptyPlace:
        pressEmptyPlace(device, target.previous);
        return;
    case PressGesture::AddCell:
        pressAddCell(target.frame);
        return;
    case PressGesture::CycleFrames:
        pressCycleFrames(device, target.frame);
        return;
    case PressGesture::AddFrame:
        pressAddFrame(target.frame);
        return;
    case PressGesture::SelectFrame:
        pressFrame(device, target.frame, target.previous);
        return;
    }
}

void CSymCoreView::startPress(QPoint device)
{
    m_dragStart = device;
    m_nDragMode = NoHandle;
    m_bDragStopped = false;
    m_bFrameDragged = false;
    m_bBandSelecting = false;
    m_nGrabbedPoint = -1;
    stopAutoScroll();
    m_ptLastMouse = device;
    m_nPendingGuide = 0;
    const CAppContext& app = CAppContext::app();
    if (!app.lineTool && !app.frameDrawing && !m_bRotateMode)
        startGuideDrag(device);
}

CSymCoreView::PressGesture CSymCoreView::pressGesture(QPoint device, bool ctrl, PressTarget& target)
{
    const CAppContext& app = CAppContext::app();
    if (m_bRotateMode && m_pTracker) {
        const int hit = HandleHit(m_pTracker, device);
        if (hit == TopLeft || hit == TopRight || hit == BottomLeft || hit == BottomRight) {
            target.handle = hit;
            return PressGesture::TurnCorner;
        }
        // A press elsewhere ends rotate mode.
        m_bRotateMode = false;
        viewport()->update();
    }
    if (app.lineTool != 1)
        m_pLineInProgress = nullptr;
    if (!app.lineTool)
        m_bLineArmed = false;
    if (app.lineTool)
        return PressGesture::DrawLine;
    if (app.frameDrawing && EditMode() == 1)
        return PressGesture::DrawFrame;
    if (m_pTracker && !m_pTracker->IsPositionLocked()) {
        const int hit = HandleHit(m_pTracker, device);
        const bool objectMarks = m_pTracker->SelectionState() == 2 || EditMode() == 2;
        // With Ctrl a press inside goes to the frames under the point
        // instead of moving this one.
        if ((hit >= TopLeft && hit <= BottomRight) || (hit == Inside && !ctrl && (objectMarks || m_pTracker->IsLine()))) {
            target.handle = hit;
            return PressGesture::GrabHandle;
        }
    }
    // In writing mode the frame left behind goes when its text is empty.
    target.previous = EditMode() == 1 ? m_pTracker : nullptr;
    CFrame* f = FrameAt(device, 0);
    if (!ctrl || !f)
        m_nCycleIndex = -1;
    if (!f)
        return PressGesture::EmptyPlace;
    // A press on a table or group goes on into its members: with Ctrl a
    // cell of the table whose cell is selected joins the selection (cells
    // to merge); in text mode a text cell takes the caret.
    if (f->HasChildren()) {
        CFrame* cell = CellAt(f, device);
        if (cell && ctrl && m_pTracker && m_pTracker != cell && m_pTracker->Parent() == cell->Parent()) {
            target.frame = cell;
            return PressGesture::AddCell;
        }
        if (cell && !ctrl && EditMode() == 1 && cell->IsPlainFrame() && cell->Content())
            f = cell;
    }
    target.frame = f;
    if (ctrl && (m_nCycleIndex >= 0 || (f == m_pTracker && m_listSelFrames.size() == 1)))
        return PressGesture::CycleFrames;
    if (ctrl && f != m_pTracker)
        return PressGesture::AddFrame;
    return PressGesture::SelectFrame;
}

void CSymCoreView::pressTurnCorner(QPoint device, int corner)
{
    m_bRotating = true;
    m_nRotateHandle = corner;
    m_dRotateAngle = 0;
    m_dRotateGrab = RotationDragAngle(QRectF(FrameDeviceRect(m_pTracker)).normalized(), corner, device);
}

void CSymCoreView::pressLineTool(QPoint device)
{
    // A press starts a line, or ends the one a click armed on release.
    if (!m_bLineArmed)
        m_lineStart = device;
    m_lineEnd = device;
    m_bDrawingLine = true;
}

void CSymCoreView::pressHandle(QPoint device, int handle)
{
    m_nDragMode = handle;
    if (handle == Inside)
        grabPolylinePoint(m_pTracker, device);
    m_cellDragApplied = QPoint();
    m_dragRect = QRect(m_pTracker->Left(), m_pTracker->Top(), m_pTracker->Width(), m_pTracker->Height());
    m_dragTurnedBox = QSize(m_pTracker->RotatedWidth(), m_pTracker->RotatedHeight());
    m_pDoc->SaveUndoState();
}

void CSymCoreView::pressEmptyPlace(QPoint device, CFrame* previous)
{
    ClearFrameSelection();
    m_pCurSubDoc = m_pDoc->m_pMainSubDoc;
    dropEmptiedFrame(previous);
    // A drag from here draws a band that selects the frames inside it.
    if (!m_nPendingGuide) {
        m_bBandSelecting = true;
        m_rectBand = QRect(device, device);
    }
    Refresh();
}

void CSymCoreView::pressAddCell(CFrame* cell)
{
    SelectFrame(cell, true);
    for (CFrame* s : std::as_const(m_listSelFrames))
        s->SetSelectionState(2);
    m_pCurSubDoc = cell->Parent();
    Refresh();
}

void CSymCoreView::pressAddFrame(CFrame* f)
{
    SelectFrame(f, true);
    for (CFrame* s : std::as_const(m_listSelFrames))
        s->SetSelectionState(2);
    Refresh();
}

void CSymCoreView::pressCycleFrames(QPoint device, CFrame* top)
{
    // Ctrl+click again on the frame selected alone selects the frame
    // below it, and so on down, then the top one again: overlapping
    // frames are reached one after the other.
    const QList<CFrame*>& frames = m_pDoc->m_pMainSubDoc->Frames();
    int from = m_nCycleIndex >= 0 ? m_nCycleIndex : int(frames.indexOf(m_pTracker));
    if (from < 0)
        from = int(frames.indexOf(top));
    CFrame* next = FrameAt(device, 0, from - 1);
    if (!next)
        next = FrameAt(device, 0);
    if (!next)
        return;
    m_nCycleIndex = int(frames.indexOf(next));
    ClearFrameSelection();
    SelectFrame(next);
    next->SetSelectionState(2);
    m_pCurSubDoc = next->Content() ? next->Content() : m_pDoc->m_pMainSubDoc;
    ResetSelectionToCaret();
    Refresh();
}

void CSymCoreView::pressFrame(QPoint device, CFrame* f, CFrame* previous)
{
    SelectFrame(f);
    if (EditMode() == 2 || f->IsLine() || f->PictureMode() || f->HasChildren() || !f->Content()) {
        // Selected as a whole, and moved by a drag.
        f->SetSelectionState(2);
        m_pCurSubDoc = f->Content() ? f->Content() : m_pDoc->m_pMainSubDoc;
        if (!f->IsPositionLocked()) {
            m_nDragMode = Inside;
            grabPolylinePoint(f, device);
            m_cellDragApplied = QPoint();
            m_dragRect = QRect(f->Left(), f->Top(), f->Width(), f->Height());
            m_pDoc->SaveUndoState();
        }
    } else {
        enterFrameText(f, device);
        m_bSelecting = true;
    }
    if (previous != f)
        dropEmptiedFrame(previous);
    Refresh();
}

void CSymCoreView::enterFrameText(CFrame* f, QPoint device)
{
    f->SetSelectionState(1);
    m_pCurSubDoc = f->Content();
    CTextPos pos;
    if (HitTestText(f->Content(), DeviceToPage(device), pos)) {
        f->Content()->SetCursor(pos);
        f->Content()->Cursor().m_pSubDoc = f->Content();
        // Typing goes on in the format of the text clicked.
        f->Content()->FollowFormatAt(pos);
    }
    ResetSelectionToCaret();
}

void CSymCoreView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pColoursPalette)
        return;
    const QPoint device = event->position().toPoint();
    m_dragModifiers = event->modifiers();
    if (m_bRightDrag) {
        // The right button drags a table cell's edge; the cell's content
        // is fitted on release.
        if ((event->buttons() & Qt::RightButton) && m_nDragMode && m_pTracker) {
            applyDrag(device);
            m_pTracker->SetResizePending(1);
        }
        return;
    }
    if (m_bRotating) {
        dragRotation(device);
        return;
    }
    if (m_pDragGuide) {
        dragGuide(device);
        return;
    }
    if (m_nPendingGuide && (event->buttons() & Qt::LeftButton) && !m_nDragMode && !m_bDrawingFrame
        && !m_bDrawingLine && takeUpPendingGuide(device)) {
        m_bSelecting = false;
        dragGuide(device);
        return;
    }
    if (m_bDrawingLine || m_bLineArmed) {
        moveRubberLine(device);
        return;
    }
    if (!(event->buttons() & Qt::LeftButton)) {
        showPointerShape(device);
        return;
    }
    if (m_bBandSelecting || m_bDrawingFrame) {
        moveRubberBand(device);
        return;
    }
    moveDragged(device, event->buttons());
}

void CSymCoreView::moveRubberLine(QPoint device)
{
    const QRect old = QRect(m_lineStart, m_lineEnd).normalized();
    m_lineEnd = device;
    viewport()->update(old.united(QRect(m_lineStart, m_lineEnd).normalized()).adjusted(-3, -3, 3, 3));
}

void CSymCoreView::showPointerShape(QPoint device)
{
    // The cursor tells what a press would do over the selected frame.
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (m_pTracker && !m_pTracker->IsPositionLocked()) {
        switch (HandleHit(m_pTracker, device)) {
        case TopLeft:
        case BottomRight:
            shape = Qt::SizeFDiagCursor;
            break;
        case TopRight:
        case BottomLeft:
            shape = Qt::SizeBDiagCursor;
            break;
        case Top:
        case Bottom:
            shape = Qt::SizeVerCursor;
            break;
        case Left:
        case Right:
            shape = Qt::SizeHorCursor;
            break;
        case Inside:
            shape = (m_pTracker->SelectionState() == 2 || EditMode() == 2) ? Qt::SizeAllCursor : Qt::IBeamCursor;
            break;
        default:
            break;
        }
    }
    viewport()->setCursor(shape);
    updateHover(device);
}

void CSymCoreView::moveRubberBand(QPoint device)
{
    // The band that selects frames, or the new frame's outline.
    QRect& band = m_bBandSelecting ? m_rectBand : m_rectNewFrame;
    const QRect old = band.normalized();
    band = QRect(m_dragStart, device);
    viewport()->update(old.united(band.normalized()).adjusted(-2, -2, 2, 2));
}

void CSymCoreView::moveDragged(QPoint device, Qt::MouseButtons buttons)
{
    // Held at the window's edge, a moved frame or a dragged selection
    // scrolls the view on its own.
    const bool moving = m_nDragMode == Inside && m_pTracker && !m_bDragStopped && m_nGrabbedPoint < 0;
    const bool selecting = m_bSelecting && !m_nDragMode;
    if (moving) {
        // The frame comes under the pointer first, also on the move that
        // reaches the edge and on those made while the view scrolls:
        // the scroll then carries it from there.
        applyDrag(device);
        AutoScrollAtEdge(buttons, device);
        return;
    }
    if (selecting && AutoScrollAtEdge(buttons, device))
        return;
    if (m_nDragMode && m_pTracker) {
        applyDrag(device);
        return;
    }
    if (m_bSelecting && m_pCurSubDoc && m_pTracker && m_pCurSubDoc == m_pTracker->Content()) {
        CTextPos pos;
        if (HitTestText(m_pCurSubDoc, DeviceToPage(device), pos)) {
            m_pCurSubDoc->SetSelectionEnd(pos);
            m_pCurSubDoc->SetCursor(pos);
            viewport()->update();
        }
    }
}

void CSymCoreView::updateHover(QPoint device)
{
    CFrame* f = m_pTracker;
    const bool over = f && ShowsMoveBars(f) && (f->SelectionState() == 2 || EditMode() == 2) && HandleHit(f, device) == Inside;
    setHoverFrame(over ? f : nullptr);
}

void CSymCoreView::mouseReleaseEvent(QMouseEvent* event)
{
    stopAutoScroll();
    const QPoint device = event->position().toPoint();
    // The pointer rests where the button was let go.
    const auto hover = qScopeGuard([this, device] { updateHover(device); });
    event->accept();
    if (m_pColoursPalette) {
        if (event->button() == Qt::LeftButton)
            pickColour(device);
        return;
    }
    if (event->button() == Qt::RightButton) {
        rightButtonUp(device, event->buttons());
        return;
    }
    if (m_bRotating) {
        dragRotation(device);
        endRotationDrag();
        return;
    }
    m_nPendingGuide = 0;
    if (m_pDragGuide) {
        dropGuide(device);
        return;
    }
    if (m_bDrawingLine) {
        releaseLine(device);
        return;
    }
    if (m_bBandSelecting) {
        m_bBandSelecting = false;
        const QRect band = QRect(m_dragStart, device).normalized();
        m_rectBand = QRect();
        viewport()->update();
        // A click without a drag only left the frames.
        if (band.width() + band.height() >= 6)
            SelectFramesInBand(band);
        return;
    }
    if (m_bDrawingFrame) {
        releaseNewFrame(device);
        return;
    }
    if (m_nDragMode && m_pTracker) {
        m_dragModifiers = event->modifiers();
        releaseDrag(device);
    }
    m_bSelecting = false;
}

void CSymCoreView::releaseLine(QPoint end)
{
    m_bDrawingLine = false;
    // A click (no drag) only arms the tool: the line ends at the next
    // click.
    if (!m_bLineArmed && (end - m_lineStart).manhattanLength() < 6) {
        m_bLineArmed = true;
        return;
    }
    viewport()->update();
    if (CAppContext::app().lineTool == 1) {
        // Several segments: each click ends one and starts the next,
        // until the tool is switched off or a click lands on another
        // page.
        if (addLineSegment(m_lineStart, end)) {
            m_lineStart = m_lineEnd = end;
            m_bLineArmed = true;
        } else {
            m_bLineArmed = false;
            m_pLineInProgress = nullptr;
        }
    } else {
        m_bLineArmed = false;
        CreateLine(m_lineStart, end);
    }
}

void CSymCoreView::releaseNewFrame(QPoint device)
{
    m_bDrawingFrame = false;
    CAppContext& app = CAppContext::app();
    // A picture button's picture dragged out armed the tool: the frame
    // drawn now is filled by that picture, and the button shows the corner
    // the frame was drawn from.
    const QString toolPicture = app.frameDrawing && app.pictureFrameTool && app.toolPicture ? app.toolPicturePath : QString();
    auto* source = toolPicture.isEmpty() ? nullptr : qobject_cast<CPictureButton*>(app.toolSourceButton.data());
    const int corner = qBound(0, app.toolCornerCode, 3);
    app.frameDrawing = false;
    app.pictureFrameTool = app.alternativeFrameStyle = app.toolPicture = false;
    app.toolPicturePath.clear();
    app.toolPictureValue = 0;
    app.toolSourceButton = nullptr;
    app.toolCornerCode = 0;
    const QRect band = QRect(m_dragStart, device).normalized();
    m_rectNewFrame = QRect();
    if (app.calloutPending) {
        CreateCallout(band);
    } else if (CFrame* f = CreateTextFrame(band, app.symbolOrText != 0, app.newFrameFixedSize || !toolPicture.isEmpty())) {
        const QString file = toolPicture.isEmpty() ? QString()
                             : toolPicture.at(0).isDigit() ? CAppEnvironment::ResolvePicturePath(toolPicture, 0)
                                                           : CLocalPath::find(toolPicture);
        if (!file.isEmpty() && QFileInfo(file).isFile()) {
            m_pDoc->RegisterPlacedPicture(file);
            PlacePictureInFrame(f, file);
        }
        if (source) {
            static const char* const corners[4] = {"topLeft", "topRight", "bottomLeft", "bottomRight"};
            source->m_strPicture = CAppEnvironment::GetPath(QStringLiteral("Application"), QStringLiteral("App Path"), QString())
                                   + QStringLiteral("/icons/") + QLatin1String(corners[corner]) + QStringLiteral(".bmp");
            source->m_strDisplayedPicture = source->m_strPicture;
            source->update();
        }
    }
    viewport()->update();
}

void CSymCoreView::releaseDrag(QPoint device)
{
    const QRect before = m_dragRect;
    applyDrag(device);
    m_nDragMode = NoHandle;
    m_bDragStopped = false;
    if (m_nGrabbedPoint >= 0) {
        fitPolylineToPoints(m_pTracker);
        m_nGrabbedPoint = -1;
    }
    // A frame dragged down to almost nothing (a free frame has no
    // smallest size) is left big enough to be seen and taken again.
    if (!m_pTracker->IsLine() && m_pTracker->Width() < 360 && m_pTracker->Height() < 360) {
        m_pTracker->SetHeight(360);
        m_pTracker->SetWidth(m_pTracker->Height());
    }
    // A table's cells close up onto the grid of their edges.
    if (CFrame* table = m_pTracker->IsTable() ? m_pTracker : m_pTracker->OwnerTable()) {
        table->SnapChildrenToGuides();
        table->FitTableToCells(table->Columns(), table->Rows());
    }
    const QRect after(m_pTracker->Left(), m_pTracker->Top(), m_pTracker->Width(), m_pTracker->Height());
    if (after == before && !m_bFrameDragged) {
        // A click inside a table or group being written in goes on into
        // the text cell under it.
        if (EditMode() == 1 && m_pTracker->HasChildren()) {
            CFrame* cell = CellAt(m_pTracker, device);
            if (cell && cell->IsPlainFrame() && cell->Content()) {
                SelectFrame(cell);
                enterFrameText(cell, device);
                Refresh();
            }
        }
        return;
    }
    m_pDoc->m_bUndoSaved = 0;
    m_pDoc->SaveUndoState();
    Refresh();
}
