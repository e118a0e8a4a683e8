// The page view's guides: which are shown on the page or spread, the one
// under the pointer, and the two commands of their context menu.
#include "CFrame.h"
#include "CGuide.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"

#include <QContextMenuEvent>
#include <QMenu>

bool CSymCoreView::IsGuideShown(const CGuide* g, int* side) const
{
    // side: 0 on the page (or the left page of a spread), 1 on the right
    // page, -1 on the page before.
    int h = 0, f = 0;
    GetGuidePagePair(m_nCurPage, &h, &f);
    const int layout = PageLayout();
    int where = -2;
    if (g->m_nPageA == -1 && g->m_nPageB == -1)
        where = 0;
    else if (layout == 3) {
        if ((h != -1 && g->m_nPageA == h) || (f != -1 && g->m_nPageB == f))
            where = 0;
        else if (g->m_nPageB == -1 && g->m_nPageA == f)
            where = 1;
    } else if (layout == 2) {
        if ((h != -1 && g->m_nPageA == h) || (f != -1 && g->m_nPageB == f) || (f != -1 && g->m_nPageA == f))
            where = 0;
        else if (h != -1 && g->m_nPageB == h)
            where = -1;
    }
    if (side)
        *side = where;
    return where != -2;
}

bool CSymCoreView::bookGuideOnBothPages(const CGuide* g) const
{
    return g->m_nPageA == -1 && g->m_nPageB == -1 && PageLayout() == 3 && m_nCurPage > 1;
}

CGuide* CSymCoreView::GuideAt(QPoint device, bool* onFacingPage) const
{
    if (!m_pDoc || !m_pDoc->m_bShowGuides)
        return nullptr;
    QList<CGuide*> guides = m_pDoc->m_guides;
    guides += m_listGuides;
    for (CGuide* g : std::as_const(guides)) {
        int side = 0;
        if (g->m_bAtRuler || !IsGuideShown(g, &side))
            continue;
        // A book guide on a spread stands on both pages.
        QList<int> sides{side};
        if (side == 0 && bookGuideOnBothPages(g))
            sides << 1;
        for (const int s : std::as_const(sides)) {
            QTransform t = PageTransform();
            t.translate(s * m_rectPage.Width(), 0);
            const QPoint on = t.map(QPoint(g->m_nX, g->m_nY));
            const bool hit = g->m_nOrientation == 1 ? qAbs(device.x() - on.x()) <= 3 : qAbs(device.y() - on.y()) <= 3;
            if (hit) {
                if (onFacingPage)
                    *onFacingPage = s == 1;
                return g;
            }
        }
    }
    return nullptr;
}

void CSymCoreView::OnToggleBookGuide(CGuide* g, bool onFacingPage)
{
    if (!m_pDoc || !g)
        return;
    const int layout = PageLayout();
    if (g->m_nPageA == -1 && g->m_nPageB == -1) {
        // A book guide becomes a guide of the page (or the side of the
        // spread) it was clicked on.
        GetGuidePagePair(m_nCurPage, &g->m_nPageA, &g->m_nPageB);
        if (m_nCurPage > 1) {
            if (layout == 3) {
                if (onFacingPage) {
                    g->m_nPageA = -1;
                    g->m_nX += m_rectPage.Width();
                } else {
                    g->m_nPageB = -1;
                }
            } else if (layout == 2) {
                g->m_nPageB = -1;
            }
        }
        g->m_bPageGuide = 1;
    } else {
        g->m_nPageA = g->m_nPageB = -1;
        g->m_bPageGuide = 0;
        if (layout == 3 && g->m_nOrientation == 1 && g->m_nX > m_rectPage.Width())
            g->m_nX -= m_rectPage.Width();
    }
    saveUndo();
    viewport()->update();
}

void CSymCoreView::OnToggleGuideLock(CGuide* g)
{
    if (!m_pDoc || !g)
        return;
    g->m_bMovable = g->m_bMovable ? 0 : 1;
    saveUndo();
    viewport()->update();
}

void CSymCoreView::contextMenuEvent(QContextMenuEvent* event)
{
    bool facing = false;
    CGuide* g = GuideAt(event->pos(), &facing);
    if (!g) {
        QAbstractScrollArea::contextMenuEvent(event);
        return;
    }
    QMenu menu(this);
    const bool book = g->m_nPageA == -1 && g->m_nPageB == -1;
    QAction* kind = menu.addAction(book ? QStringLiteral("Convertir en guía de PÁGINA")
                                        : QStringLiteral("Convertir en guía de LIBRO"));
    QAction* lock = menu.addAction(g->m_bMovable ? QStringLiteral("Bloquear esta guía en su sitio")
                                                 : QStringLiteral("Desbloquear esta guía para desplazarla"));
    QAction* chosen = menu.exec(event->globalPos());
    if (chosen == kind)
        OnToggleBookGuide(g, facing);
    else if (chosen == lock)
        OnToggleGuideLock(g);
}

bool CSymCoreView::startGuideDrag(QPoint device)
{
    // Only a press that nothing else took, moved on by a few pixels, drags
    // a guide: a click stays a click.
    m_pDragGuide = nullptr;
    m_nPendingGuide = 0;
    if (!m_pDoc || !m_pDoc->m_bShowGuides)
        return false;
    bool facing = false;
    if (CGuide* g = GuideAt(device, &facing)) {
        if (!g->m_bMovable)
            return false;
        m_pPendingGuide = g;
        m_nPendingGuide = -1;
        m_bGuideFacing = facing;
        m_guidePress = device;
        return true;
    }
    // The view's left and top edges hold the guides not yet placed: a drag
    // from there brings a new vertical or horizontal guide.
    const int edge = 12;
    if (device.x() < edge)
        m_nPendingGuide = 1;
    else if (device.y() < edge)
        m_nPendingGuide = 2;
    m_pPendingGuide = nullptr;
    m_bGuideFacing = false;
    m_guidePress = device;
    return m_nPendingGuide != 0;
}

bool CSymCoreView::takeUpPendingGuide(QPoint device)
{
    if (!m_nPendingGuide || (device - m_guidePress).manhattanLength() < 4)
        return false;
    if (m_nPendingGuide == -1) {
        m_pDragGuide = m_pPendingGuide;
        m_bNewGuide = false;
    } else {
        auto* g = new CGuide;
        g->m_nOrientation = m_nPendingGuide;
        g->m_nPageA = g->m_nPageB = -1;
        g->m_bAtRuler = 1;
        m_pDragGuide = g;
        m_bNewGuide = true;
    }
    m_nPendingGuide = 0;
    m_pPendingGuide = nullptr;
    return true;
}

void CSymCoreView::dragGuide(QPoint device)
{
    CGuide* g = m_pDragGuide;
    if (!g)
        return;
    QPoint at = DeviceToPage(device);
    if (m_bGuideFacing)
        at.rx() -= m_rectPage.Width();
    if (g->m_nOrientation == 1)
        g->m_nX = at.x();
    else
        g->m_nY = at.y();
    g->m_bAtRuler = 0;
    if (m_bNewGuide && !m_listGuides.contains(g))
        m_listGuides.append(g);
    viewport()->update();
}

void CSymCoreView::dropGuide(QPoint device)
{
    CGuide* g = m_pDragGuide;
    m_pDragGuide = nullptr;
    if (!g || !m_pDoc)
        return;
    dragGuide(device);
    m_listGuides.removeOne(g);
    // Dropped off the page (left of it or above it) a guide goes.
    const bool off = g->m_nOrientation == 1 ? g->m_nX < 0 : g->m_nY < 0;
    const bool moved = !m_bNewGuide;
    if (off) {
        if (moved)
            m_pDoc->m_guides.removeOne(g);
        delete g;
    } else if (!moved) {
        m_pDoc->m_guides.append(g);
    }
    if (moved || !off) {
        m_pDoc->SetModifiedFlag(true);
        saveUndo();
    }
    viewport()->update();
}

QList<int> CSymCoreView::GuideLines(int orientation) const
{
    QList<int> lines;
    if (!m_pDoc || !m_pDoc->m_bShowGuides)
        return lines;
    QList<CGuide*> guides = m_pDoc->m_guides;
    guides += m_listGuides;
    const int pageWidth = m_rectPage.Width();
    for (const CGuide* g : std::as_const(guides)) {
        int side = 0;
        if (g->m_bAtRuler || g->m_nOrientation != orientation || !IsGuideShown(g, &side))
            continue;
        if (orientation == 2) {
            lines << g->m_nY;
            continue;
        }
        lines << g->m_nX + side * pageWidth;
        if (side == 0 && bookGuideOnBothPages(g))
            lines << g->m_nX + pageWidth;
    }
    return lines;
}

namespace {

// The shift that brings the nearest of the values onto a line within the
// snapping distance; 0 when no line is that near.
int shiftOntoLine(const QList<int>& lines, std::initializer_list<int> values)
{
    int best = 0;
    int bestDistance = CSymCoreView::GuideSnapDistance + 1;
    for (const int v : values) {
        for (const int line : lines) {
            const int d = line - v;
            if (qAbs(d) < bestDistance) {
                bestDistance = qAbs(d);
                best = d;
            }
        }
    }
    return best;
}

} // namespace

QRect CSymCoreView::SnapToGuides(const CFrame* frame, const QRect& box, int handle) const
{
    if (!m_pDoc || !frame || frame->Parent() != m_pDoc->m_pMainSubDoc)
        return box;
    const QList<int> across = GuideLines(1), down = GuideLines(2);
    if (across.isEmpty() && down.isEmpty())
        return box;
    // From the frame's own coordinates to those of the page shown, where
    // the guides lie.
    CRect shown = GetFrameRect(frame);
    OffsetFrameRectForPage(frame, shown);
    const int dx = shown.left - frame->Left(), dy = shown.top - frame->Top();
    int left = box.left() + dx, top = box.top() + dy;
    int right = left + box.width(), bottom = top + box.height();
    if (handle == Inside) {
        const int sx = shiftOntoLine(across, {left, right}), sy = shiftOntoLine(down, {top, bottom});
        return box.translated(sx, sy);
    }
    // A resize: only the sides being dragged move, and never so far that
    // the frame turns smaller than a drag allows.
    const int minimum = 200;
    const bool movesLeft = handle == 1 || handle == 4 || handle == 6;
    const bool movesRight = handle == 3 || handle == 5 || handle == 8;
    const bool movesTop = handle == 1 || handle == 2 || handle == 3;
    const bool movesBottom = handle == 6 || handle == 7 || handle == 8;
    if (movesLeft)
        left = qMin(left + shiftOntoLine(across, {left}), right - minimum);
    if (movesRight)
        right = qMax(right + shiftOntoLine(across, {right}), left + minimum);
    if (movesTop)
        top = qMin(top + shiftOntoLine(down, {top}), bottom - minimum);
    if (movesBottom)
        bottom = qMax(bottom + shiftOntoLine(down, {bottom}), top + minimum);
    return QRect(left - dx, top - dy, right - left, bottom - top);
}
