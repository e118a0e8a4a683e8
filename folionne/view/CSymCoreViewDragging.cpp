// Frames dragged by their handles or moved with the mouse, and the view
// scrolling on its own while the pointer is held at its edge.
#include "CSymCoreView.h"

#include "CAppContext.h"
#include "CFrame.h"
#include "CGraphic.h"
#include "CInstructions.h"
#include "CParagraph.h"
#include "CPicsWord.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"

#include <QScrollBar>
#include <QTimer>

#include <cmath>

bool CSymCoreView::IsFreeFrame(const CFrame* frame)
{
    if (!frame || frame->IsRotated() || !frame->RotatedFile().isEmpty())
        return false;
    if (frame->PictureMode() || frame->IsLine())
        return true;
    // A group of lines only.
    if (!frame->HasChildren() || !frame->Content() || frame->Content()->Frames().isEmpty())
        return false;
    for (const CFrame* member : std::as_const(frame->Content()->Frames()))
        if (!member->IsLine() || member->IsRotated() || !member->RotatedFile().isEmpty())
            return false;
    return true;
}

int CSymCoreView::MinimumFrameSize(const CFrame* frame)
{
    // The border, its line and the room inside it, on both sides.
    return frame ? qMax(500, 2 * frame->TextInset()) : 500;
}

int CSymCoreView::MirroredHandle(int handle, bool acrossWidth, bool acrossHeight)
{
    // Rows: the handle; columns: after the height, after the width went
    // below zero (0: that side cannot go over).
    static const int table[9][2] = {{0, 0}, {6, 3}, {7, 0}, {8, 1}, {0, 5}, {0, 4}, {1, 8}, {2, 0}, {3, 6}};
    if (handle < 1 || handle > 8)
        return handle;
    if (acrossHeight && table[handle][0])
        handle = table[handle][0];
    if (acrossWidth && table[handle][1])
        handle = table[handle][1];
    return handle;
}

bool CSymCoreView::isResizeTooSmall(const CFrame* frame, int width, int height) const
{
    if (!frame->HasChildren() || !frame->Content() || frame->Content()->Frames().isEmpty()) {
        const int m = MinimumFrameSize(frame);
        return width <= m || height <= m;
    }
    // A group or table: every member grows or shrinks with it, from the
    // size the drag started at.
    const double sx = double(width) / qMax(1, m_dragRect.width());
    const double sy = double(height) / qMax(1, m_dragRect.height());
    for (const CFrame* member : std::as_const(frame->Content()->Frames())) {
        if (member->IsLine())
            continue;
        const int m = MinimumFrameSize(member);
        if (member->Width() * sx <= m || member->Height() * sy <= m)
            return true;
    }
    return false;
}

void CSymCoreView::mirrorFrame(CFrame* f, bool across, bool down)
{
    if (across)
        f->SetFlippedHorizontally(!f->IsFlippedHorizontally());
    if (down)
        f->SetFlippedVertically(!f->IsFlippedVertically());
    // A polyline's points turn over inside the box they were drawn in.
    const int w = f->ReferenceWidth() > 0 ? f->ReferenceWidth() : f->Width();
    const int h = f->ReferenceHeight() > 0 ? f->ReferenceHeight() : f->Height();
    for (CInstructions* p : std::as_const(f->Points())) {
        if (across)
            p->m_nValues[0] = w - p->m_nValues[0];
        if (down)
            p->m_nValues[1] = h - p->m_nValues[1];
    }
    if (!f->Content())
        return;
    // A picture frame's picture is drawn turned over with it.
    if (f->PictureMode()) {
        for (CParagraph* para : std::as_const(f->Content()->Paragraphs()))
            for (CPicsWord* word : std::as_const(para->Words()))
                for (CGraphic* g : std::as_const(word->Graphics())) {
                    g->m_bFlipHorz = f->IsFlippedHorizontally();
                    g->m_bFlipVert = f->IsFlippedVertically();
                }
    }
    // A group's lines turn over in their places.
    for (CFrame* member : std::as_const(f->Content()->Frames())) {
        if (across)
            member->SetLeft(f->Width() - member->Left() - member->Width());
        if (down)
            member->SetTop(f->Height() - member->Top() - member->Height());
        mirrorFrame(member, across, down);
    }
}

void CSymCoreView::moveMasterCopies(CFrame* f, int dx, int dy)
{
    if (f->LinkId() < 0 || !f->Parent())
        return;
    for (CFrame* copy : std::as_const(f->Parent()->Frames())) {
        if (copy == f || copy->LinkId() != f->LinkId())
            continue;
        if (copy->IsFlippedHorizontally() != f->IsFlippedHorizontally() || copy->IsFlippedVertically() != f->IsFlippedVertically())
            mirrorFrame(copy, copy->IsFlippedHorizontally() != f->IsFlippedHorizontally(), copy->IsFlippedVertically() != f->IsFlippedVertically());
        copy->SetLeft(copy->Left() + dx);
        copy->SetTop(copy->Top() + dy);
        copy->SetWidth(f->Width());
        copy->SetHeight(f->Height());
        copy->SetReferenceWidth(f->ReferenceWidth());
        copy->SetReferenceHeight(f->ReferenceHeight());
    }
}

void CSymCoreView::MoveFrameToPage(CFrame* f, int page)
{
    if (!m_pDoc || !f || page < 1 || page == f->Page() || f->Page() >= 10000)
        return;
    // Facing pages lie side by side: across the spine the frame keeps its
    // place on the screen.
    const int spine = m_rectPage2.left - m_rectPage.left;
    if (PageLayout() == 3 && m_nCurPage > 1 && spine > 0 && qAbs(page - f->Page()) == 1)
        f->SetLeft(f->Left() + (page > f->Page() ? -spine : spine));
    f->SetTop(f->Top() + GetPageTop(page - 1) - GetPageTop(f->Page() - 1));
    f->SetPage(page);
    if (f->Content()) {
        for (CFrame* member : std::as_const(f->Content()->Frames()))
            member->SetPage(page);
        for (CParagraph* para : std::as_const(f->Content()->Paragraphs()))
            for (CPicsWord* word : std::as_const(para->Words()))
                word->SetPageIndex(page);
    }
}

void CSymCoreView::applyDrag(QPoint device)
{
    CFrame* f = m_pTracker;
    if (m_bDragStopped)
        return;
    int dx = DeviceToLogicalX(device.x() - m_dragStart.x());
    int dy = DeviceToLogicalX(device.y() - m_dragStart.y());
    // A line drawn level (upright) stays so while its ends are dragged.
    if (f->IsLine() && m_nDragMode != Inside) {
        if (f->LineDirection() == 1)
            dx = 0;
        else if (f->LineDirection() == 2)
            dy = 0;
    }
    if (CFrame* table = f->OwnerTable()) {
        dragCellEdge(table, f, dx, dy);
        return;
    }
    if (m_nGrabbedPoint >= 0 && m_nGrabbedPoint < f->Points().size()) {
        // Only the grabbed point of the line moves.
        CInstructions* p = f->Points().at(m_nGrabbedPoint);
        p->m_nValues[0] = m_ptGrabbedStart.x() + dx;
        p->m_nValues[1] = m_ptGrabbedStart.y() + dy;
        m_bFrameDragged = true;
        m_pDoc->SetModifiedFlag(true);
        viewport()->update();
        return;
    }
    // A turned frame shows a picture of itself: a picture frame's box is
    // resized by its corners; any other turned frame only moves.
    if (f->IsRotated() && m_nDragMode != Inside) {
        resizeTurnedFrame(f, dy);
        return;
    }
    // The sides as the pointer puts them; a side may pass the opposite one.
    QRect sides;
    if (!draggedSides(f, dx, dy, &sides))
        return;
    // Facing pages: a frame moved over the spine goes onto the page under
    // the pointer; a resize stops at the spine.
    const int pointerPage = pageAtDevice(device, nullptr);
    // (Only as the pointer moves: a frame the edge scroll took over the
    // spine stays there when the button is let go.)
    const bool otherPage = (dx || dy) && PageLayout() == 3 && m_nCurPage > 1 && f->Page() < 10000
                           && f->Parent() == m_pDoc->m_pMainSubDoc
                           && pointerPage != f->Page() && pointerPage <= m_pDoc->m_nPageCount;
    if (otherPage && m_nDragMode != Inside) {
        m_bDragStopped = true;
        viewport()->update();
        return;
    }
    const int left = sides.left(), top = sides.top(), right = sides.right(), bottom = sides.bottom();
    const bool free = IsFreeFrame(f);
    if (m_nDragMode != Inside && !free && isResizeTooSmall(f, right - left, bottom - top)) {
        // The frame keeps the last size that fitted until the button is
        // let go.
        m_bDragStopped = true;
        viewport()->update();
        return;
    }
    const bool across = right < left, down = bottom < top;
    QRect r(qMin(left, right), qMin(top, bottom), qAbs(right - left), qAbs(bottom - top));
    r = SnapToGuides(f, r, m_nDragMode);
    const int movedX = r.left() - f->Left(), movedY = r.top() - f->Top();
    placeDraggedFrame(f, r);
    if (free && (across || down)) {
        // Dragged through itself: the frame turns over and the drag goes
        // on from here with the opposite handle.
        mirrorFrame(f, across, down);
        m_bFrameDragged = true;
        m_nDragMode = MirroredHandle(m_nDragMode, across, down);
        m_dragStart = device;
        m_dragRect = r;
    }
    moveMasterCopies(f, movedX, movedY);
    if (otherPage) {
        MoveFrameToPage(f, pointerPage);
        m_bFrameDragged = true;
        m_dragStart = device;
        m_dragRect = QRect(f->Left(), f->Top(), f->Width(), f->Height());
    }
    m_pDoc->SetModifiedFlag(true);
    viewport()->update();
}

bool CSymCoreView::draggedSides(const CFrame* f, int dx, int dy, QRect* sides) const
{
    // left, top, right, bottom kept as a rectangle's corners: a side may
    // pass the opposite one.
    int left = m_dragRect.left(), top = m_dragRect.top();
    int right = left + m_dragRect.width(), bottom = top + m_dragRect.height();
    switch (m_nDragMode) {
    case Inside:
        left += dx, right += dx, top += dy, bottom += dy;
        break;
    case TopLeft:
        left += dx, top += dy;
        break;
    case Top:
        top += dy;
        break;
    case TopRight:
        right += dx, top += dy;
        break;
    case Left:
        left += dx;
        break;
    case Right:
        right += dx;
        break;
    case BottomLeft:
        left += dx, bottom += dy;
        break;
    case Bottom:
        bottom += dy;
        break;
    case BottomRight:
        right += dx, bottom += dy;
        break;
    default:
        return false;
    }
    const bool keepAspect = (m_dragModifiers & Qt::ShiftModifier) && !(m_dragModifiers & Qt::ControlModifier)
                            && (f->PictureMode() || f->IsTable()) && m_nDragMode != Inside;
    if (keepAspect) {
        const double ratio = f->ReferenceWidth() > 0 && f->ReferenceHeight() > 0 ? double(f->ReferenceWidth()) / f->ReferenceHeight() : 1.0;
        if (m_nDragMode == Left || m_nDragMode == Right) {
            bottom = top + qRound((right - left) / ratio);
        } else {
            const int w = qRound((bottom - top) * ratio);
            if (m_nDragMode == TopLeft || m_nDragMode == BottomLeft)
                left = right - w;
            else
                right = left + w;
        }
    }
    sides->setCoords(left, top, right, bottom);
    return true;
}

void CSymCoreView::placeDraggedFrame(CFrame* f, const QRect& r)
{
    const bool resized = r.width() != f->Width() || r.height() != f->Height();
    f->SetLeft(r.left());
    f->SetTop(r.top());
    if (!resized)
        return;
    f->SetWidth(r.width());
    f->SetHeight(r.height());
    if (f->Content() && !f->IsLine() && !f->HasChildren()) {
        int offset[2] = {}, size[2] = {};
        f->GetTextArea(offset, size);
        f->Content()->SetWidth(qMax(100, size[0]));
        for (CParagraph* p : f->Content()->Paragraphs())
            p->SetWidth(f->Content()->Width());
        f->Content()->FormatWords(f->Content()->Width());
        // A picture frame's picture takes the frame's new size.
        if (f->PictureMode())
            f->FitPicture(size[0], size[1]);
    }
}

void CSymCoreView::resizeTurnedFrame(CFrame* f, int dy)
{
    const bool corner = m_nDragMode == 1 || m_nDragMode == 3 || m_nDragMode == 6 || m_nDragMode == 8;
    if (!f->PictureMode() || !corner || m_dragTurnedBox.width() <= 0 || m_dragTurnedBox.height() <= 0)
        return;
    int left = m_dragRect.left(), top = m_dragRect.top();
    int right = left + m_dragTurnedBox.width(), bottom = top + m_dragTurnedBox.height();
    if (m_nDragMode == 1 || m_nDragMode == 3)
        top += dy;
    else
        bottom += dy;
    // The box keeps its shape: the width follows the height.
    const int height = bottom - top;
    const int width = int(std::lround(double(height) * m_dragTurnedBox.width() / m_dragTurnedBox.height()));
    if (width < SmallestTurnedSide && height < SmallestTurnedSide) {
        m_bDragStopped = true;
        viewport()->update();
        return;
    }
    if (m_nDragMode == 1 || m_nDragMode == 6)
        left = right - width;
    else
        right = left + width;
    const double scale = double(height) / m_dragTurnedBox.height();
    f->SetLeft(left);
    f->SetTop(top);
    f->SetRotatedWidth(width);
    f->SetRotatedHeight(height);
    f->SetWidth(qMax(1, int(std::lround(m_dragRect.width() * scale))));
    f->SetHeight(qMax(1, int(std::lround(m_dragRect.height() * scale))));
    m_bFrameDragged = true;
    m_pDoc->SetModifiedFlag(true);
    viewport()->update();
}

int CSymCoreView::PolylinePointAt(const CFrame* f, QPoint device) const
{
    if (!f || !f->IsPolyline() || f->Points().size() < 2)
        return -1;
    CRect r = GetFrameRect(f);
    OffsetFrameRectForPage(f, r);
    const QPoint at = DeviceToPage(device) - QPoint(r.left, r.top);
    int found = -1;
    for (int i = 0; i < f->Points().size(); ++i) {
        int x = f->Points().at(i)->X(), y = f->Points().at(i)->Y();
        // A point on the box's edge is taken from a little inside it.
        if (x < 50)
            x += 100;
        else if (x > f->Width() - 50)
            x -= 100;
        if (y < 50)
            y += 100;
        else if (y > f->Height() - 50)
            y -= 100;
        if (qAbs(x - at.x()) <= 175 && qAbs(y - at.y()) <= 175)
            found = int(i);
    }
    return found;
}

void CSymCoreView::grabPolylinePoint(CFrame* f, QPoint device)
{
    m_nGrabbedPoint = f->IsPositionLocked() ? -1 : PolylinePointAt(f, device);
    if (m_nGrabbedPoint >= 0)
        m_ptGrabbedStart = QPoint(f->Points().at(m_nGrabbedPoint)->X(), f->Points().at(m_nGrabbedPoint)->Y());
}

void CSymCoreView::fitPolylineToPoints(CFrame* f)
{
    if (!f || f->Points().isEmpty())
        return;
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const CInstructions* p : std::as_const(f->Points())) {
        minX = qMin(minX, p->X());
        minY = qMin(minY, p->Y());
    }
    // Points left of or above the box: the box moves out to them.
    for (CInstructions* p : std::as_const(f->Points())) {
        p->m_nValues[0] -= minX;
        p->m_nValues[1] -= minY;
        maxX = qMax(maxX, p->X());
        maxY = qMax(maxY, p->Y());
    }
    f->SetLeft(f->Left() + minX);
    f->SetTop(f->Top() + minY);
    f->SetReferenceWidth(maxX);
    f->SetWidth(f->ReferenceWidth());
    f->SetReferenceHeight(maxY);
    f->SetHeight(f->ReferenceHeight());
    m_pDoc->SetModifiedFlag(true);
}

int CSymCoreView::SelectFramesInBand(const QRect& device)
{
    if (!m_pDoc)
        return 0;
    const QRect band = device.normalized();
    const int page = pageAtDevice(band.topLeft(), nullptr);
    if (pageAtDevice(band.bottomRight(), nullptr) != page) {
        tellPerson(QStringLiteral("No puede seleccionar o agrupar más de una página."));
        return 0;
    }
    m_listSelFrames.clear();
    m_pTracker = nullptr;
    for (CFrame* f : std::as_const(m_pDoc->m_pMainSubDoc->Frames())) {
        if (f->Page() != page || !band.contains(FrameDeviceRect(f).adjusted(-1, -1, 1, 1)))
            continue;
        f->SetSelectionState(2);
        m_listSelFrames.append(f);
    }
    if (m_listSelFrames.size() == 1) {
        m_pTracker = m_listSelFrames.first();
        if (m_pTracker->Content())
            m_pCurSubDoc = m_pTracker->Content();
    }
    viewport()->update();
    emit changed();
    return int(m_listSelFrames.size());
}

bool CSymCoreView::IsAutoScrolling() const
{
    return m_pEdgeTimer && m_pEdgeTimer->isActive();
}

void CSymCoreView::stopAutoScroll()
{
    if (m_pEdgeTimer)
        m_pEdgeTimer->stop();
    m_nEdgeDx = m_nEdgeDy = 0;
}

bool CSymCoreView::AutoScrollAtEdge(Qt::MouseButtons buttons, QPoint device)
{
    const QPoint last = m_ptLastMouse;
    m_ptLastMouse = device;
    if (!(buttons & (Qt::LeftButton | Qt::RightButton)) || !m_pDoc || !m_pTracker) {
        stopAutoScroll();
        return false;
    }
    const QRect client = viewport()->rect();
    int dirX = 0, dirY = 0;
    if (device.y() < client.top() + EdgeZone)
        dirY = -1;
    else if (device.y() > client.bottom() - EdgeZone)
        dirY = 1;
    if (device.x() < client.left() + EdgeZone)
        dirX = -1;
    else if (device.x() > client.right() - EdgeZone)
        dirX = 1;
    if (IsAutoScrolling()) {
        // Going on while the pointer stays at the same edge.
        if ((m_nEdgeDy && m_nEdgeDy == dirY) || (m_nEdgeDx && m_nEdgeDx == dirX))
            return true;
        stopAutoScroll();
        return false;
    }
    const QScrollBar* v = verticalScrollBar();
    const QScrollBar* h = horizontalScrollBar();
    // Towards the edge or staying there, never away from it.
    const bool towardY = dirY > 0 ? device.y() >= last.y() : device.y() <= last.y();
    const bool towardX = dirX > 0 ? device.x() >= last.x() : device.x() <= last.x();
    // Only where there is further to scroll that way.
    const bool roomY = dirY > 0 ? m_nScrollY < v->maximum() : m_nScrollY > 0;
    const bool roomX = dirX > 0 ? m_nScrollX < h->maximum() : m_nScrollX > 0;
    if (dirY && roomY && towardY) {
        m_nEdgeDy = dirY;
        m_nEdgeDx = 0;
    } else if (dirX && roomX && towardX) {
        m_nEdgeDx = dirX;
        m_nEdgeDy = 0;
    } else {
        return false;
    }
    if (!m_pEdgeTimer) {
        m_pEdgeTimer = new QTimer(this);
        m_pEdgeTimer->setInterval(EdgeScrollInterval);
        connect(m_pEdgeTimer, &QTimer::timeout, this, [this] {
            if (!AutoScrollStep())
                stopAutoScroll();
        });
    }
    m_ptEdgeMouse = device;
    m_pEdgeTimer->start();
    if (!AutoScrollStep()) {
        stopAutoScroll();
        return false;
    }
    return true;
}

bool CSymCoreView::AutoScrollStep()
{
    CFrame* f = m_pTracker;
    if (!m_pDoc || !f || (!m_nEdgeDx && !m_nEdgeDy))
        return false;
    QScrollBar* bar = m_nEdgeDy ? verticalScrollBar() : horizontalScrollBar();
    const int dir = m_nEdgeDy ? m_nEdgeDy : m_nEdgeDx;
    const int end = bar->maximum();
    int scroll = (m_nEdgeDy ? m_nScrollY : m_nScrollX) + 5 * dir;
    bool going = true;
    const bool moving = m_nDragMode == Inside && !f->IsPositionLocked() && !f->OwnerTable();
    if (moving) {
        const int beforeLeft = f->Left(), beforeTop = f->Top();
        const int onPage = f->Page() < 10000 ? f->Page() : 0;
        const int pageTop = onPage ? GetPageTop(onPage - 1) : 0;
        if (m_nEdgeDy) {
            // Up to the page's top or down to its foot, and no further.
            const int limit = m_rectPage.Height() - m_pDoc->m_nTopMargin;
            f->SetTop(f->Top() + 100 * dir);
            if (dir < 0 && f->Top() < pageTop) {
                f->SetTop(pageTop);
                scroll = 0;
                going = false;
            } else if (dir > 0 && f->Top() - pageTop + f->GetHeight() > limit) {
                f->SetTop(pageTop + limit - f->GetHeight());
                scroll = end;
                going = false;
            }
        } else {
            const int limit = m_rectPage.Width() - m_pDoc->m_nLeftMargin;
            f->SetLeft(f->Left() + 100 * dir);
            const bool facing = PageLayout() == 3 && m_nCurPage > 1 && onPage > 1;
            if (facing && dir > 0 && onPage % 2 == 0 && onPage < m_pDoc->m_nPageCount && f->Left() + f->GetWidth() > limit) {
                // Over the spine onto the right-hand page.
                MoveFrameToPage(f, onPage + 1);
            } else if (facing && dir < 0 && onPage % 2 == 1 && f->Left() < 0) {
                MoveFrameToPage(f, onPage - 1);
            } else if (dir < 0 && f->Left() < 0) {
                f->SetLeft(0);
                scroll = 0;
                going = false;
            } else if (dir > 0 && f->Left() + f->GetWidth() > limit) {
                f->SetLeft(limit - f->GetWidth());
                scroll = end;
                going = false;
            }
        }
        moveMasterCopies(f, f->Left() - beforeLeft, f->Top() - beforeTop);
        m_bFrameDragged = true;
        m_pDoc->SetModifiedFlag(true);
    }
    if (scroll <= 0 || scroll >= end)
        going = false;
    scroll = qBound(0, scroll, end);
    bar->setValue(scroll);
    if (m_nEdgeDy)
        m_nScrollY = scroll;
    else
        m_nScrollX = scroll;
    if (moving) {
        // The drag goes on from where the scroll left the frame.
        m_dragStart = m_ptLastMouse;
        m_dragRect = QRect(f->Left(), f->Top(), f->Width(), f->Height());
    } else if (m_bSelecting && m_pCurSubDoc && m_pCurSubDoc == f->Content()) {
        // The selection's end follows the text under the pointer as the
        // text goes by.
        CTextPos pos;
        if (HitTestText(m_pCurSubDoc, DeviceToPage(m_ptLastMouse), pos)) {
            m_pCurSubDoc->SetSelectionEnd(pos);
            m_pCurSubDoc->SetCursor(pos);
        }
    }
    viewport()->update();
    return going;
}
