/*
 * Holds the geometry core of the page view: which view is current, how the window's pixels relate
 * to twips, where pages and frames lie, and how scrolling follows zoom and caret.
 * ComputePageGeometry derives one scale (m_nViewportExt) and the page rectangles from the paper
 * and window sizes; the transforms, conversions and scroll ranges all read them, so it has to run
 * before they mean anything. UpdateScrollSizes calls it and then sets the bars, whose movements
 * come back through scrollContentsBy into m_nScrollX and m_nScrollY. Frame positions start in
 * document coordinates, with pages one below another, and are shifted to the shown page
 * separately.
 */
#include "CSymCoreView.h"

#include "CAppContext.h"
#include "CFrame.h"
#include "CGuide.h"
#include "CParagraph.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace {

// Every view alive, oldest first; the current one is tracked separately so
// that a view made later does not lose its place when an older one closes.
QList<CSymCoreView*>& liveViews()
{
    static QList<CSymCoreView*> views;
    return views;
}

// Returned by reference so that the constructor, Activate and the destructor assign the one shared
// pointer through it. Null until a view is made and after the last one is destroyed.
CSymCoreView*& currentView()
{
    static CSymCoreView* view = nullptr;
    return view;
}

} // namespace

CSymCoreView::CSymCoreView(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    liveViews().append(this);
    currentView() = this;
    CAppContext::app().frameDrawing = false;
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    horizontalScrollBar()->setRange(0, 0);
    verticalScrollBar()->setRange(0, 0);
    // The whole client area is painted each time: nothing to erase first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAcceptDrops(true);
}

CSymCoreView::~CSymCoreView()
{
    // The view owns these guides and its page clipboard. The document is only pointed to and is
    // not deleted here.
    qDeleteAll(m_listGuides);
    m_listGuides.clear();
    clearPageClipboard();
    // This has to precede the choice of a successor below: while the view is still listed, last()
    // could answer the view being destroyed.
    liveViews().removeOne(this);
    // The current view pointer never outlives its view: another open view
    // takes over (the idle autosave and the application's commands reach
    // the view through it), or none when this was the last.
    if (currentView() == this) {
        m_pCurSubDoc = nullptr;
        // The successor is the view made last among those left, not the one last used, because
        // Activate does not reorder the list.
        currentView() = liveViews().isEmpty() ? nullptr : liveViews().last();
    }
}

CSymCoreView* CSymCoreView::Current()
{
    return currentView();
}

QList<CSymCoreView*> CSymCoreView::OpenViews()
{
    // The caller gets a list of its own, so views may open or close while it walks through it; the
    // pointers in it are not kept alive by that.
    return liveViews();
}

void CSymCoreView::Activate()
{
    currentView() = this;
}

// A null document is accepted: OnInitialUpdate then leaves no current text and skips the layout,
// spelling and undo steps. The view does not delete the document it showed before.
void CSymCoreView::SetDocument(CSymCoreDoc* doc)
{
    m_pDoc = doc;
    OnInitialUpdate();
}

void CSymCoreView::OnInitialUpdate()
{
    m_nZoomStep = 0;
    m_pCurSubDoc = m_pDoc ? m_pDoc->m_pMainSubDoc : nullptr;
    m_pTracker = nullptr;
    m_listSelFrames.clear();
    m_nScrollX = m_nScrollY = 0;
    m_resolvedPictures.clear();
    if (m_pDoc) {
        m_pDoc->ComputePageBreaks();
        // The document's misspelt words are marked from the start.
        if (m_pDoc->m_pMainSubDoc)
            m_pDoc->m_pMainSubDoc->CheckAllSpelling();
        // The state undo comes back to first.
        m_pDoc->m_bUndoSaved = 0;
        m_pDoc->SaveUndoState();
    }
    UpdateScrollSizes();
    viewport()->update();
}

int CSymCoreView::PageLayout()
{
    return CAppContext::app().pageLayout;
}

int CSymCoreView::EditMode()
{
    return CAppContext::app().editMode;
}

// The size given in inches wins when it is positive; otherwise it comes from the twips, 12240 /
// 1440 = 8.5 inches. A document must be set: ComputePageGeometry checks that before it calls here.
double CSymCoreView::paperWidthInches() const
{
    if (m_pDoc->m_dPaperWidthInches > 0)
        return m_pDoc->m_dPaperWidthInches;
    return m_pDoc->m_nPaperWidth / 1440.0;
}

double CSymCoreView::paperHeightInches() const
{
    if (m_pDoc->m_dPaperHeightInches > 0)
        return m_pDoc->m_dPaperHeightInches;
    return m_pDoc->m_nPaperHeight / 1440.0;
}

// The window's size in twips at the present scale: with an extent of 600, a window 710 pixels high
// is 710 * 14400 / 600 = 17040 twips. Empty until an extent has been computed. The 64-bit product
// keeps large windows and zooms from overflowing.
QSize CSymCoreView::windowLogical(const QSize& window) const
{
    if (m_nViewportExt <= 0)
        return QSize(0, 0);
    return QSize(int(qint64(window.width()) * 14400 / m_nViewportExt),
                 int(qint64(window.height()) * 14400 / m_nViewportExt));
}

// Sets the scale first and then the page rectangles, which are measured in twips of that new
// scale. Without a document or a window area both rectangles stay empty and the scale keeps its
// last value.
void CSymCoreView::ComputePageGeometry(const QSize& window)
{
    m_rectPage = CRect();
    m_rectPage2 = CRect();
    if (!m_pDoc || window.width() <= 0 || window.height() <= 0)
        return;
    const int paperW = qMax(1, m_pDoc->m_nPaperWidth);
    const int paperH = qMax(1, m_pDoc->m_nPaperHeight);
    // In the facing layout m_nCurPage counts spreads, and the first spread is page 1 alone, so it
    // is fitted as a single page and m_rectPage2 stays empty.
    const bool twoPages = PageLayout() == 3 && m_nCurPage != 1;
    m_nPageMarginX = 200;
    m_nPageMarginY = 600;

    // The fitted extent: the page (or spread) with its margins fills the
    // window by its tighter side. The window is taken with the room of the
    // scroll bars shown on it: a zoomed page keeps its scale whether they
    // come or go (else everything on it would shift as they do).
    QSize fitWindow = window;
    // Only the view's real window gets the bars' room added; a size that differs from the
    // viewport's is taken as it is.
    if (window == viewport()->size()) {
        if (verticalScrollBar()->isVisible())
            fitWindow.rwidth() += verticalScrollBar()->width();
        if (horizontalScrollBar()->isVisible())
            fitWindow.rheight() += horizontalScrollBar()->height();
    }
    // The margins counted here are 200 twips on each side and 600 above and below. A window
    // relatively wider than this shape is limited by its height, otherwise by its width.
    const double pageShape = double((twoPages ? 2 * paperW : paperW) + 400) / (paperH + 1200);
    const double windowShape = double(fitWindow.width()) / fitWindow.height();
    const bool fitHeight = windowShape > pageShape;
    // Despite its name the value is pixels for ten inches, the unit of m_nViewportExt. Paper 11
    // inches high in a window 710 pixels high gives 710 / (0.8333 + 11) * 10 = 600.
    if (fitHeight)
        m_dPixelsPerInch = fitWindow.height() / (1200.0 / 1440.0 + paperHeightInches()) * 10.0;
    else
        m_dPixelsPerInch = fitWindow.width() / (400.0 / 1440.0 + (twoPages ? 2 : 1) * paperWidthInches()) * 10.0;
    // 100.0 is a mark for "fitted", not a percentage: any other zoom multiplies the fitted extent,
    // so 2.0 turns 600 into 1200.
    const bool fit = m_dZoom == 100.0;
    m_nViewportExt = qMax(1, int(fit ? m_dPixelsPerInch : m_dPixelsPerInch * m_dZoom));

    const QSize logical = windowLogical(window);
    const int pages = twoPages ? 2 : 1;
    int left, top, width, height;
    if (fit) {
        if (fitHeight) {
            // Working back from the window absorbs the rounding of the extent. In the 17040 twip
            // window above, the page gets 17040 - 1200 = 15840 twips, its true 11 inches, and its
            // width follows from the paper's proportions.
            height = logical.height() - 1200;
            width = int(qint64(height) * paperW / paperH);
            left = (logical.width() - pages * width) / 2;
            top = 600;
            m_nPageMarginX = left;
        } else {
            // The two outer margins of 200 are shared among the pages: a spread in a window 20000
            // twips wide gets 10000 - 200 = 9800 for each page, and the pages meet at the spine.
            width = logical.width() / pages - 400 / pages;
            height = int(qint64(paperH) * width / paperW);
            left = 200;
            top = (logical.height() - height) / 2;
            m_nPageMarginY = top;
        }
    } else {
        // Zoomed pages keep their real size in twips, since the scale alone has grown. They are
        // centred while they fit; a side that would start outside the window is put at the fixed
        // margin instead, and scrolling reaches the rest.
        width = paperW;
        height = paperH;
        left = (logical.width() - pages * paperW) / 2;
        top = (logical.height() - paperH) / 2;
        if (left < 0)
            left = 200;
        else
            m_nPageMarginX = left;
        if (top < 0)
            top = 600;
        else
            m_nPageMarginY = top;
    }
    m_rectPage.SetRect(left, top, left + width, top + height);
    if (twoPages)
        m_rectPage2.SetRect(left + width, top, left + 2 * width, top + height);
}

// A point is first moved back by the scroll, which counts steps of 20 twips, and then scaled. With
// an extent of 600 (24 twips a pixel) and a scroll of 30, x = 3000 lands at (3000 - 600) / 24 =
// pixel 100.
QTransform CSymCoreView::WindowTransform() const
{
    const double s = m_nViewportExt / 14400.0;
    QTransform t;
    t.scale(s, s);
    t.translate(-m_nScrollX * 20.0, -m_nScrollY * 20.0);
    return t;
}

QTransform CSymCoreView::PageTransform() const
{
    QTransform t = WindowTransform();
    t.translate(m_rectPage.left, m_rectPage.top);
    return t;
}

// Converts by scale alone, without scroll or page corner, so it suits distances and points
// measured from the window's corner. Both axes share the scale, hence its use for y as well.
// Fractions are cut off, so converting there and back can lose up to a pixel's worth of twips.
int CSymCoreView::LogicalToDeviceX(int x) const
{
    return int(qint64(x) * m_nViewportExt / 14400);
}

int CSymCoreView::DeviceToLogicalX(int x) const
{
    return m_nViewportExt > 0 ? int(qint64(x) * 14400 / m_nViewportExt) : 0;
}

QPoint CSymCoreView::LogicalToDevicePoint(QPoint p) const
{
    return QPoint(LogicalToDeviceX(p.x()), LogicalToDeviceX(p.y()));
}

QPoint CSymCoreView::DeviceToLogicalPoint(QPoint p) const
{
    return QPoint(DeviceToLogicalX(p.x()), DeviceToLogicalX(p.y()));
}

// The index is the page number less one. Anything out of range answers 0, which includes 9999, the
// index of page number 10000, so frames with that number are not shifted.
int CSymCoreView::GetPageTop(int index) const
{
    if (!m_pDoc || index < 0 || index >= 9999 || index >= m_pDoc->m_pageTops.size())
        return 0;
    return m_pDoc->m_pageTops.at(index);
}

// Climbs from a text to the main one, adding each text's origin and its owner frame's place. A
// text with origin (50, 50) in a frame at (1000, 5000) of the main text gives (1050, 5050). The
// main text itself gives (0, 0), and a text without an owner ends the climb.
QPoint CSymCoreView::GetSubDocOffset(const CSubDocument* sub) const
{
    QPoint offset;
    while (sub && m_pDoc && sub != m_pDoc->m_pMainSubDoc) {
        offset += QPoint(sub->Origin().x, sub->Origin().y);
        const CFrame* owner = sub->OwnerFrame();
        if (!owner)
            break;
        offset += QPoint(owner->Left(), owner->Top());
        sub = owner->Parent();
    }
    return offset;
}

// The result is in document coordinates, with the margins added once and the tops of earlier pages
// still included. OffsetFrameRectForPage makes it relative to the shown page. Empty for a null
// frame.
CRect CSymCoreView::GetFrameRect(const CFrame* frame) const
{
    CRect r;
    if (!m_pDoc || !frame)
        return r;
    const QPoint offset = GetSubDocOffset(frame->Parent());
    const int left = m_pDoc->m_nLeftMargin + offset.x() + frame->Left();
    const int top = m_pDoc->m_nTopMargin + offset.y() + frame->Top();
    r.SetRect(left, top, left + frame->GetWidth(), top + frame->GetHeight());
    return r;
}

void CSymCoreView::OffsetFrameRectForPage(const CFrame* frame, CRect& rect) const
{
    const int page = frame->Page();
    const int layout = PageLayout();
    if (layout <= 2 || (layout == 3 && m_nCurPage == 1)) {
        // A frame of a page not shown keeps its document coordinates, so callers must not take the
        // result as a place on the screen without knowing that the page is shown.
        if (page != m_nCurPage && page != 10000)
            return;
        rect.OffsetRect(0, -GetPageTop(page - 1));
    } else if (layout == 3) {
        // Even pages lie on the left and odd ones on the right: in spread 2, page 3 is moved
        // across by one page width and page 2 is not.
        rect.OffsetRect(0, -GetPageTop(page - 1));
        if (page % 2 == 1)
            rect.OffsetRect(m_rectPage2.left - m_rectPage.left, 0);
    }
}

void CSymCoreView::GetGuidePagePair(int spread, int* left, int* right) const
{
    // Page 1 stands alone on the right, whatever the layout.
    if (spread == 1) {
        *left = -1;
        *right = 1;
    } else if (PageLayout() == 3) {
        *left = 2 * spread - 2;
        *right = 2 * spread - 1;
    } else {
        *left = spread;
        *right = 0;
    }
}

bool CSymCoreView::isPageShown(int page) const
{
    // These two numbers count as shown on whatever page is in view.
    if (page == -1 || page == 10000)
        return true;
    // Spread 3 shows pages 4 and 5. Spread 1 gives the range 0 to 1, which leaves page 1 alone.
    if (PageLayout() == 3)
        return page >= 2 * m_nCurPage - 2 && page <= 2 * m_nCurPage - 1;
    return page == m_nCurPage;
}

void CSymCoreView::SetZoom(double zoom)
{
    m_dZoom = zoom;
    m_dScale = zoom == 100.0 ? 1.0 : zoom;
    ComputePageGeometry(viewport()->size());
    UpdateScrollSizes();
    viewport()->update();
}

void CSymCoreView::SetCurrentPage(int page)
{
    if (!m_pDoc)
        return;
    // Page 1 takes a spread of its own and the others go in pairs: 5 pages make 5 / 2 + 1 = 3
    // spreads, and so do 4, the last then being half filled. A document without pages still leaves
    // 1 as the current page.
    const int last = PageLayout() == 3 ? m_pDoc->m_nPageCount / 2 + 1 : m_pDoc->m_nPageCount;
    m_nCurPage = qBound(1, page, qMax(1, last));
    ComputePageGeometry(viewport()->size());
    UpdateScrollSizes();
    viewport()->update();
}

void CSymCoreView::UpdateScrollSizes()
{
    if (!m_pDoc)
        return;
    ComputePageGeometry(viewport()->size());
    // Changing a range can make a bar move its value, which would arrive in scrollContentsBy and
    // overwrite the scroll positions still being worked out here.
    m_bInScrollUpdate = true;
    QScrollBar* v = verticalScrollBar();
    QScrollBar* h = horizontalScrollBar();
    const QSize client = windowLogical(viewport()->size());
    if (m_dZoom == 100.0) {
        // A fitted page needs no scrolling.
        m_nScrollX = m_nScrollY = 0;
        v->setRange(0, 0);
        h->setRange(0, 0);
    } else {
        const bool spread = PageLayout() == 3 && m_nCurPage != 1;
        // The scrolled height runs from the window's top to 600 twips below the page, in steps of
        // 20 twips. Paper of 15840 with its top at 600 gives (15840 + 600 + 600) / 20 = 852.
        const int maxY = (m_pDoc->m_nPaperHeight + 600 + m_rectPage.top) / 20;
        const int pageY = client.height() / 20;
        // Read before the range changes: a view resting at the end of its old range is put at the
        // end of the new one, while elsewhere the position is kept and only held within the range.
        const bool vAtEnd = v->maximum() > 0 && m_nScrollY >= v->maximum() - 1;
        const int widthNeeded = (spread ? 2 : 1) * m_pDoc->m_nPaperWidth;
        const int maxX = (widthNeeded + 200 + m_rectPage.left) / 20;
        const int pageX = client.width() / 20;
        const bool hAtEnd = h->maximum() > 0 && m_nScrollX >= h->maximum();
        if (pageY >= maxY) {
            m_nScrollY = 0;
            v->setRange(0, 0);
        } else {
            v->setRange(0, maxY - pageY);
            v->setPageStep(pageY);
            v->setSingleStep(qMax(1, pageY / 6));
            if (vAtEnd)
                m_nScrollY = maxY - pageY;
            m_nScrollY = qBound(0, m_nScrollY, maxY - pageY);
        }
        if (pageX >= maxX) {
            m_nScrollX = 0;
            h->setRange(0, 0);
        } else {
            h->setRange(0, maxX - pageX);
            h->setPageStep(pageX);
            h->setSingleStep(qMax(1, pageX / 6));
            if (hAtEnd)
                m_nScrollX = maxX - pageX;
            m_nScrollX = qBound(0, m_nScrollX, maxX - pageX);
        }
    }
    v->setValue(m_nScrollY);
    h->setValue(m_nScrollX);
    m_bInScrollUpdate = false;
}

// Does nothing for a tracked frame numbered 10000, which belongs to no single page to scroll to.
QPoint CSymCoreView::EnsureCaretVisible()
{
    if (!m_pDoc || !m_pTracker || !m_pCurSubDoc || m_pTracker->Page() >= 10000)
        return QPoint();
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    const CFrame* f = m_pTracker;
    // A frame sticking out of its page is not followed.
    const CRect r = GetFrameRect(f);
    const int pageTop = GetPageTop(f->Page() - 1);
    if ((h->maximum() > 0 && (r.left < 0 || r.right > m_rectPage.Width()))
        || (v->maximum() > 0 && (r.top < pageTop || r.bottom > pageTop + m_rectPage.Height())))
        return QPoint();
    const QSize client = windowLogical(viewport()->size());
    // Scrolls by whole scroll steps (20 twips), within the bars' range;
    // answers how far the window moved, in twips.
    const auto scrollBy = [&](int dx, int dy) {
        // Both targets and the distance are worked out before the bars are set, because setValue
        // comes back through scrollContentsBy and changes m_nScrollX and m_nScrollY. At the end of
        // a range the distance answered is shorter than the one asked for, or zero.
        const int toX = qBound(0, m_nScrollX + dx, h->maximum());
        const int toY = qBound(0, m_nScrollY + dy, v->maximum());
        const QPoint moved((toX - m_nScrollX) * 20, (toY - m_nScrollY) * 20);
        if (toX != m_nScrollX)
            h->setValue(toX);
        if (toY != m_nScrollY)
            v->setValue(toY);
        return moved;
    };
    if ((f->PictureMode() || f->IsTable() || f->IsLine()) && !m_pSpellDlg) {
        // A picture, table or line: its centre comes into the window.
        CRect shown = r;
        OffsetFrameRectForPage(f, shown);
        // The centre goes through device pixels and back so that page corner and scroll are
        // already counted in. In a window 12000 twips high, a centre at 12500 asks for 500 / 20 =
        // 25 steps, which brings it just to the edge.
        const QPoint centre = PageTransform().map(QPoint((shown.left + shown.right) / 2, (shown.top + shown.bottom) / 2));
        const int x = DeviceToLogicalX(centre.x()), y = DeviceToLogicalX(centre.y());
        int dx = 0, dy = 0;
        if (y > client.height())
            dy = (y - client.height()) / 20;
        else if (y < 0)
            dy = y / 20;
        if (x > client.width())
            dx = (x - client.width()) / 20;
        else if (x < 0)
            dx = x / 20;
        return scrollBy(dx, dy);
    }
    // The main text, a rotated frame and a text without paragraphs have no caret that is followed.
    if (m_pCurSubDoc == m_pDoc->m_pMainSubDoc || f->IsRotated() || m_pCurSubDoc->Paragraphs().isEmpty())
        return QPoint();
    const QPoint caret = PosToPoint(m_pCurSubDoc->Cursor(), m_pCurSubDoc, nullptr);
    if (caret == QPoint(-1, -1))
        return QPoint();
    // The caret in twips from the window's top-left corner.
    const QPoint device = PageTransform().map(caret);
    const int x = DeviceToLogicalX(device.x()), y = DeviceToLogicalX(device.y());
    // In a window 12000 twips wide, a caret at 11500 is past the 11000 limit: it moves by 11500 -
    // 12000 + 2000 = 1500, or 75 steps, and ends at 10000. The distance exceeds the limit, so the
    // next characters typed do not scroll again at once.
    int dx = 0, dy = 0;
    if (x > client.width() - 1000)
        dx = x - client.width() + 2000;
    else if (x < 0)
        dx = x;
    if (y > client.height())
        dy = y - client.height() + 1000;
    else if (y < 1000)
        dy = y - 1000;
    return scrollBy(dx / 20, dy / 20);
}

void CSymCoreView::scrollContentsBy(int, int)
{
    // UpdateScrollSizes is setting the bars itself and holds the right positions already.
    // Otherwise the bars' values are taken whole, so the distances passed in are not needed.
    if (m_bInScrollUpdate)
        return;
    m_nScrollX = horizontalScrollBar()->value();
    m_nScrollY = verticalScrollBar()->value();
    // The frames' own bars go along with the page at once.
    UpdateFrameScrollBars();
    viewport()->update();
}

void CSymCoreView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollSizes();
}

void CSymCoreView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    OnDraw(painter, event->rect());
    drawCaret(painter);
    drawNewFrameBand(painter);
    // The frames' own bars follow what was painted (placed after the
    // paint: a bar moved while the view paints would paint it again).
    if (!m_bFrameBarsPending) {
        // While this is set, further paints queue no second call. The view is the call's context,
        // so a call still waiting when the view is destroyed is dropped.
        m_bFrameBarsPending = true;
        QMetaObject::invokeMethod(this, [this] { UpdateFrameScrollBars(); }, Qt::QueuedConnection);
    }
}

bool CSymCoreView::ShowsMoveBars(const CFrame* f)
{
    return f && !f->PictureMode() && !f->HasChildren() && !f->IsLine() && !f->IsRotated() && !f->IsPositionLocked();
}

void CSymCoreView::setHoverFrame(CFrame* frame)
{
    // Pointer moves that stay over the same frame cause no repaint.
    if (frame == m_pHoverFrame)
        return;
    m_pHoverFrame = frame;
    viewport()->update();
}

void CSymCoreView::leaveEvent(QEvent* event)
{
    QAbstractScrollArea::leaveEvent(event);
    // Only while the pointer is inside; a drag holds the pointer.
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton))
        setHoverFrame(nullptr);
}

// The frame becomes the tracked one even when it was selected before, but is listed only once.
// Null without add empties the selection; null with add keeps the list and leaves no tracked
// frame. The move bars stay only if they belong to this very frame.
void CSymCoreView::SelectFrame(CFrame* frame, bool add)
{
    if (frame != m_pHoverFrame)
        m_pHoverFrame = nullptr;
    if (!add)
        m_listSelFrames.clear();
    if (frame && !m_listSelFrames.contains(frame))
        m_listSelFrames.append(frame);
    m_pTracker = frame;
    viewport()->update();
}

void CSymCoreView::ClearFrameSelection()
{
    m_pHoverFrame = nullptr;
    m_listSelFrames.clear();
    m_pTracker = nullptr;
    viewport()->update();
}

#include "moc_CSymCoreView.cpp"
