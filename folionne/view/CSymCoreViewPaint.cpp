// The page view's painting: the pages, the frames with their boxes, lines
// and texts, the words with their runs and pictures.
#include "CSymCoreView.h"

#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "CFrame.h"
#include "CGraphic.h"
#include "CGuide.h"
#include "CInstructions.h"
#include "CLineSegment.h"
#include "CMetaDataList.h"
#include "CParagraph.h"
#include "CPicsWord.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CText.h"
#include "CTextMeasure.h"

#include <QCache>
#include <QDateTime>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>

namespace {

// A stored colour (0x00BBGGRR) as Qt's.
QColor colourRef(int c)
{
    // Red is in the lowest byte, so 0x0000FF is pure red and 0xBCA500 has no red, green 0xA5 and
    // blue 0xBC.
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

const int TextModeBackground = 0xBCA500;
const int FrameModeBackground = 0x7EBC00;
const int MissingPageGrey = 0x808080;
// In this byte order the value is cyan, not yellow.
const int SelectionHighlight = 0xFFFF00;
const int ShadowGrey = 0x808080;
const int MisspellingRed = 0x0000FF;

QRect normalised(int l, int t, int r, int b)
{
    // QRect built from two points includes both, while the edges passed in are exclusive on the
    // right and bottom, hence the - 1: edges 0 and 100 give a width of 100. Swapped edges are put
    // in order first.
    return QRect(QPoint(qMin(l, r), qMin(t, b)), QPoint(qMax(l, r) - 1, qMax(t, b) - 1));
}

Qt::PenStyle penStyle(int style)
{
    switch (style) {
    case 1:
        return Qt::DashLine;
    case 2:
        return Qt::DotLine;
    case 3:
        return Qt::DashDotLine;
    case 4:
        return Qt::DashDotDotLine;
    case 5:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

bool endsWith(const QString& path, const char* tail)
{
    // The comparison minds case; IsWordPictureShown lowers the path before it asks.
    return path.endsWith(QLatin1String(tail));
}

} // namespace

void CSymCoreView::fillBackground(QPainter& painter, const QRect& device)
{
    painter.fillRect(device, colourRef(EditMode() == 2 ? FrameModeBackground : TextModeBackground));
}

void CSymCoreView::drawPrintZoneRect(QPainter& painter, const CRect& rect, bool red)
{
    QPen pen(red ? QColor(255, 0, 0) : QColor(0, 0, 0));
    // A pen of width 0 stays one pixel wide at any zoom. The rectangle is mapped to the window
    // here because OnDraw calls this before it sets the page transform.
    pen.setWidth(0);
    pen.setStyle(EditMode() == 2 ? Qt::DashLine : Qt::DotLine);
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QRect r = WindowTransform().mapRect(QRect(QPoint(rect.left, rect.top), QPoint(rect.right, rect.bottom)));
    painter.drawRect(r);
    painter.restore();
}

void CSymCoreView::OnDraw(QPainter& painter, const QRect& clip)
{
    const QSize window(painter.device()->width(), painter.device()->height());
    // The clip is kept in a member because frames, words and pictures test themselves against it
    // further down and skip what lies outside.
    m_rectClip = clip;
    painter.save();
    painter.setClipRect(clip);
    fillBackground(painter, clip);
    if (!m_pDoc || !m_pDoc->m_pMainSubDoc) {
        painter.restore();
        return;
    }
    // The page rectangles used from here on follow from this call, so it has to come before the
    // pages are filled.
    ComputePageGeometry(window);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);

    const QTransform win = WindowTransform();
    auto deviceRect = [&](const CRect& r) {
        return win.mapRect(QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom))).toAlignedRect();
    };
    painter.fillRect(deviceRect(m_rectPage), Qt::white);
    const bool twoPages = !m_rectPage2.IsRectEmpty();
    if (twoPages) {
        // Spread k holds pages 2k - 2 and 2k - 1, so its right page is missing when the document
        // ends at 2k - 2. Spread 3 of a 4 page document is such a case: 2 * 3 == 4 + 2.
        const bool noRightPage = 2 * m_nCurPage == m_pDoc->m_nPageCount + 2;
        painter.fillRect(deviceRect(m_rectPage2), noRightPage ? colourRef(MissingPageGrey) : QColor(Qt::white));
    }
    if (CAppContext::app().showPrintArea) {
        const int m = m_pDoc->m_nMinMargin;
        // One and three quarters of the smallest margin, in whole numbers: 200 gives 200 + 150 =
        // 350. DrawFrameContent clips to the same inset.
        const int inset = m + 3 * m / 4;
        for (const CRect* page : {&m_rectPage, &m_rectPage2}) {
            if (page->IsRectEmpty())
                continue;
            CRect zone = *page;
            zone.left += inset;
            zone.top += inset;
            zone.right -= inset;
            zone.bottom -= inset;
            drawPrintZoneRect(painter, zone, true);
        }
    }
    if (twoPages) {
        // The spine: darkest at the fold, lighter over 8 pixels each side.
        const QRect left = deviceRect(m_rectPage);
        const int x0 = left.right();
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        for (int k = 0; k < 8; ++k) {
            // The grey runs from 200 at the fold to 249 at the eighth pixel. Antialiasing is off
            // so that each line fills exactly one column of pixels.
            const int grey = 200 + 7 * k;
            painter.setPen(QPen(QColor(grey, grey, grey), 0));
            painter.drawLine(x0 - k, left.top(), x0 - k, left.bottom());
            painter.drawLine(x0 + 1 + k, left.top(), x0 + 1 + k, left.bottom());
        }
        painter.restore();
    }

    // From here coordinates are those of the page. The main text and its frames are drawn through
    // the recursion from DrawSubDocument to DrawFrame, DrawFrameContent and back to
    // DrawSubDocument for a frame's content.
    painter.setTransform(PageTransform());
    DrawSubDocument(m_pDoc->m_nLeftMargin, m_pDoc->m_nTopMargin, m_pDoc->m_pMainSubDoc, painter);
    painter.resetTransform();
    drawGuides(painter);
    painter.restore();
}

void CSymCoreView::drawGuides(QPainter& painter)
{
    if (!m_pDoc || !m_pDoc->m_bShowGuides)
        return;
    const int pageWidth = m_rectPage.Width();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The document's guides (stored with it), and any the view holds.
    QList<CGuide*> guides = m_pDoc->m_guides;
    // This extends a local list; the document's own list of guides is not changed.
    guides += m_listGuides;
    for (const CGuide* g : std::as_const(guides)) {
        int side = 0;
        if (!IsGuideShown(g, &side))
            continue;
        // A locked guide is grey.
        painter.setPen(QPen(g->m_bMovable ? QColor(0, 0, 255) : QColor(128, 128, 128), 0, Qt::DashLine));
        // A book guide on a spread stands on both pages.
        const int copies = side == 0 && bookGuideOnBothPages(g) ? 2 : 1;
        // The second copy stands one page width to the right of the first. It is made only when
        // side is 0, so a guide already on the right page is not pushed past the spread.
        for (int c = 0; c < copies; ++c) {
            QTransform t = PageTransform();
            t.translate((side + c) * pageWidth, 0);
            painter.setTransform(t);
            // Orientation 1 is a vertical line at m_nX, 2 a horizontal one at m_nY; any other
            // value draws nothing.
            if (g->m_nOrientation == 1)
                painter.drawLine(QPointF(g->m_nX, 0), QPointF(g->m_nX, m_rectPage.Height()));
            else if (g->m_nOrientation == 2)
                painter.drawLine(QPointF(0, g->m_nY), QPointF(pageWidth, g->m_nY));
        }
    }
    painter.restore();
}

void CSymCoreView::DrawSubDocument(int x, int y, CSubDocument* sub, QPainter& painter)
{
    if (!sub)
        return;
    // Paragraphs come first, so frames cover the text, and a later frame covers an earlier one.
    // ReservedA serves as the paragraph's distance from the left.
    for (CParagraph* p : sub->Paragraphs())
        DrawParagraph(x + p->ReservedA(), y + p->Top(), p, painter);
    for (CFrame* f : sub->Frames()) {
        // DrawFrameContent may narrow the clip and return early without undoing it; the restore
        // below ends that clip before the next frame is drawn.
        painter.save();
        DrawFrame(x + f->Left(), y + f->Top(), f, painter);
        painter.restore();
    }
}

void CSymCoreView::DrawFrame(int x, int y, CFrame* frame, QPainter& painter)
{
    // -100000 stands for no cell seen yet. It is set as a table begins, before its cells are
    // reached through the content.
    if (frame->IsTable())
        m_nSnapX = m_nSnapY = m_nSnapRight = -100000;
    const int layout = PageLayout();
    // Detail 3 is full drawing on the page: only then are frames tested against the clip and given
    // handles. Below 3 a frame's rectangle is moved to the origin, and even values leave out
    // boxes, lines and text.
    if (layout <= 3)
        m_nDrawDetail = 3;
    // A selected table closes up the small gaps between its cells as it is
    // drawn (cells come column by column).
    const CFrame* parentFrame = frame->Parent() ? frame->Parent()->OwnerFrame() : nullptr;
    if (parentFrame && parentFrame->IsTable() && !m_listSelFrames.isEmpty() && m_listSelFrames.first() == parentFrame) {
        auto near = [](int d) { return qAbs(d) >= 1 && qAbs(d) <= 199; };
        if (near(y - m_nSnapY)) {
            // The frame itself is moved, not just its picture. If the cell above ended at 1000 and
            // this one begins at 1040, its top goes up by 40 and it is drawn at 1000. Gaps of 200
            // or more are left alone.
            frame->SetTop(frame->Top() + m_nSnapY - y);
            y = m_nSnapY;
        }
        if (near(x - m_nSnapX)) {
            frame->SetLeft(frame->Left() + m_nSnapX - x);
            x = m_nSnapX;
        }
        // A cell that does not start where the last one ended begins a new column, whose left edge
        // is the right edge of the column before. With a first column from 0 to 2000, a next one
        // at 2050 has just been pulled to 2000; if it is 2000 wide, m_nSnapRight becomes 4000.
        if (y != m_nSnapY) {
            if (m_nSnapX == -100000) {
                m_nSnapX = x;
                m_nSnapRight = x + frame->Width();
            }
            m_nSnapX = m_nSnapRight;
            m_nSnapRight = x + frame->Width();
            if (near(x - m_nSnapX)) {
                frame->SetLeft(frame->Left() + m_nSnapX - x);
                x = m_nSnapX;
            }
        }
        // The bottom of this cell is noted before its content is drawn, ready for the next cell in
        // the column.
        m_nSnapY = y + frame->Height();
    }
    DrawFrameContent(x, y, frame, painter);
    if (layout <= 3)
        m_nDrawDetail = 3;
}

void CSymCoreView::DrawFrameContent(int x, int y, CFrame* frame, QPainter& painter)
{
    if (!m_bPrinting && !isPageShown(frame->Page()))
        return;
    // The copies of a master element each carry their own page: one for
    // even pages only, or odd pages only, draws on those.
    if (frame->MasterSide() == 1 && frame->Page() % 2 != 0)
        return;
    if (frame->MasterSide() == 2 && frame->Page() % 2 == 0)
        return;
    // Printing draws one document page at a time: its own frames, up by
    // the page's top, and, as the screen shows them, the frames of the
    // every-page layer at their places.
    if (m_bPrinting && frame->Page() != m_nPrintDocPage && frame->Page() != 10000)
        return;
    CRect rect = GetFrameRect(frame);
    if (m_nDrawDetail < 3)
        rect.OffsetRect(-rect.left, -rect.top);
    // Page 10000 marks the every-page layer, whose frames already have their places on a single
    // page and need no shift.
    if (m_bPrinting && frame->Page() != 10000)
        rect.OffsetRect(0, -GetPageTop(frame->Page() - 1));
    if (!m_bPrinting) {
        OffsetFrameRectForPage(frame, rect);
        CRect test = rect;
        // A level or upright line has a rectangle without height or width; growing it gives the
        // test against the clip some area to meet.
        if (frame->IsLine()) {
            test.left -= 5;
            test.top -= 5;
            test.right += 5;
            test.bottom += 5;
        }
        const QRect device = painter.transform()
                                 .mapRect(QRectF(QPointF(test.left, test.top), QPointF(test.right, test.bottom)))
                                 .toAlignedRect();
        // Leaving here skips the content and the handles as well as the frame. The two pixels
        // allow for smoothed edges that reach past the exact rectangle.
        if (m_nDrawDetail == 3 && !m_rectClip.isEmpty() && !device.adjusted(-2, -2, 2, 2).intersects(m_rectClip))
            return;
    }
    if (CAppContext::app().pageClipping && !m_bPrinting && PageLayout() <= 3 && frame->Page() != 10000) {
        const int m = m_pDoc->m_nMinMargin;
        const int inset = m + 3 * m / 4;
        // The right page of a spread has an odd number. On the first spread page 1 stands alone in
        // m_rectPage, so it is not counted as a right page.
        const bool right = !m_rectPage2.IsRectEmpty() && frame->Page() % 2 == 1 && m_nCurPage != 1;
        const CRect& page = right ? m_rectPage2 : m_rectPage;
        // The zone is measured from the left page's corner, where the page transform has its
        // origin; a right page therefore starts at the distance between the two rectangles.
        const QRectF zone(page.left - m_rectPage.left + inset, inset, page.Width() - 2 * inset,
                          page.Height() - 2 * inset);
        painter.setClipRect(zone, Qt::IntersectClip);
    }

    // A rotated frame is drawn from its stored picture, stretched to the rectangle. Box, line and
    // content are not drawn, only the handles.
    if (frame->IsRotated() && !frame->RotatedFile().isEmpty()) {
        const QString file = m_pDoc->m_strRotatedFolder + QLatin1Char('/') + frame->RotatedFile();
        CMetaDataList::DrawPictureFile(file, painter,
                                       QRectF(rect.left, rect.top, rect.Width(), rect.Height()).normalized(), 1,
                                       0xFFFFFF, 0);
        if (!m_bHideSelectionMarks)
            DrawFrameHandles(frame, rect, painter);
        return;
    }
    if (frame->IsCallout()) {
        const QString bubble = CAppEnvironment::GetPath(QStringLiteral("Application"), QStringLiteral("App Path"),
                                                         QString())
                               + QStringLiteral("/speech bubbles/") + frame->CalloutFile();
        painter.save();
        QRectF target(rect.left, rect.top, rect.Width(), rect.Height());
        QTransform flip;
        // Moving the centre to the origin, scaling by -1 and moving back mirrors the bubble in
        // place; scaling alone would throw it to the other side of the origin. The flip is
        // combined with the page transform already set.
        flip.translate(target.center().x(), target.center().y());
        flip.scale(frame->IsCalloutFlippedHorizontally() ? -1 : 1, frame->IsCalloutFlippedVertically() ? -1 : 1);
        flip.translate(-target.center().x(), -target.center().y());
        painter.setTransform(flip, true);
        CMetaDataList::DrawPictureFile(CAppEnvironment::CollapseBackslashes(bubble), painter, target, 1, 0xFFFFFF, 0);
        painter.restore();
    } else if (m_nDrawDetail % 2 == 1) {
        DrawFrameBox(frame, rect, painter);
    }

    if (frame->IsLine()) {
        if (m_nDrawDetail % 2 == 1) {
            QList<QPair<QPoint, QPoint>> segments;
            if (frame->IsPolyline() && frame->Points().size() > 1) {
                // Neighbouring points are joined, so n points give n - 1 segments. They are stored
                // relative to the frame's top left corner.
                for (int i = 0; i + 1 < frame->Points().size(); ++i) {
                    const CInstructions* a = frame->Points().at(i);
                    const CInstructions* b = frame->Points().at(i + 1);
                    segments.append({QPoint(rect.left + a->X(), rect.top + a->Y()),
                                     QPoint(rect.left + b->X(), rect.top + b->Y())});
                }
            } else {
                // A plain line is a diagonal of its rectangle. One flip picks the other diagonal;
                // both flips keep the diagonal but swap start and end, which CLineSegment::Make
                // gets in that order.
                int x1 = rect.left, y1 = rect.top, x2 = rect.right, y2 = rect.bottom;
                if (frame->IsFlippedVertically())
                    std::swap(y1, y2);
                if (frame->IsFlippedHorizontally())
                    std::swap(x1, x2);
                segments.append({QPoint(x1, y1), QPoint(x2, y2)});
            }
            const bool selected = frame == m_pTracker && !m_bPrinting;
            for (const auto& s : segments) {
                const CLineSegment line =
                    CLineSegment::Make(s.first, s.second, frame->LineWeight(), frame->Arrowheads());
                QPen pen(colourRef(frame->LineFrameColour()), 0, penStyle(frame->LineStyle()));
                pen.setCosmetic(true);
                // The weight is rounded down to an even number: 5 is drawn 4 wide. Weights of 1
                // and 2 use the one pixel pen instead.
                QPen strokePen(colourRef(frame->LineFrameColour()), qMax(1, frame->LineWeight() / 2 * 2),
                               penStyle(frame->LineStyle()), Qt::FlatCap);
                painter.save();
                // The strokes lie one twip apart: drawn as one pen as wide as
                // their bundle, which is what they cover on any device.
                painter.setPen(frame->LineWeight() > 2 ? strokePen : pen);
                painter.drawLine(s.first, s.second);
                painter.setPen(QPen(colourRef(frame->LineFrameColour()), 0));
                painter.setBrush(colourRef(frame->LineFrameColour()));
                for (const QPolygon& head : line.m_arrowheads)
                    painter.drawPolygon(head);
                if (selected) {
                    painter.setBrush(QColor(255, 0, 0));
                    // The handle size is in pixels and is turned into page units, so the circles
                    // keep their size on the screen at any zoom.
                    const int r = DeviceToLogicalX(HandleSize) / 2 + 1;
                    for (const QPoint& end : {s.first, s.second}) {
                        const QPoint c = CLineSegment::HandleCentre(end, rect);
                        painter.drawEllipse(c, r, r);
                    }
                }
                painter.restore();
            }
        }
    } else {
        const CSubDocument* sub = frame->Content();
        // A frame whose text is longer than itself shows it inside its
        // text area only: on the screen from where it is scrolled to;
        // printed, or drawn as a picture, from its top.
        const QRect clip = FrameTextClip(frame, rect);
        if (sub && !clip.isEmpty()) {
            const bool onScreen = !m_bPrinting && !m_bExportingFrame && !m_bCopyingPicture && m_nDrawDetail == 3
                                  && PageLayout() <= 3;
            painter.save();
            painter.setClipRect(clip, Qt::IntersectClip);
            // x and y are not shifted for the shown page, unlike rect: the words and their
            // pictures take off their page's top themselves when drawn, and doing it here too
            // would shift them twice.
            DrawSubDocument(x + sub->Origin().x, y + sub->Origin().y - (onScreen ? ContentScroll(sub) : 0),
                            frame->Content(), painter);
            painter.restore();
        } else if (sub) {
            DrawSubDocument(x + sub->Origin().x, y + sub->Origin().y, frame->Content(), painter);
        }
    }
    // Drawn last so that the content cannot cover the handles.
    if (!m_bHideSelectionMarks)
        DrawFrameHandles(frame, rect, painter);
}

void CSymCoreView::DrawFrameBox(const CFrame* frame, const CRect& rect, QPainter& painter)
{
    // Three layers are laid over one another: the border band, the fill, then the outline. A
    // colour of -1 means that layer is left out.
    const int L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
    const int W = frame->BorderWidth();
    const int r = frame->CornerRadius();
    painter.save();
    const QBrush border = frame->BorderColour() == -1 ? QBrush(Qt::NoBrush) : QBrush(colourRef(frame->BorderColour()));
    const QBrush fill = frame->FillColour() == -1 ? QBrush(Qt::NoBrush) : QBrush(colourRef(frame->FillColour()));
    QPen pen = frame->LineColour() == -1 ? QPen(Qt::NoPen) : QPen(colourRef(frame->LineColour()), frame->LineThickness());
    // Width 0 gives a line of one pixel at any zoom, where a width of 1 would be scaled with the
    // page.
    if (frame->LineColour() != -1 && frame->LineThickness() <= 1)
        pen.setWidth(0);
    // The border band: the ring between the rectangle grown by 20 and the
    // inner rectangle.
    if (frame->BorderColour() != -1 && W > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(border);
        QPainterPath ring;
        ring.addRect(QRectF(normalised(L - 20, T - 20, R + 20, B + 20)));
        QPainterPath inner;
        // For a frame from 0 to 1000 with a border of 50 the band runs from -20 to 50 on the left.
        // The hole has round corners, so the band fills what the rounding leaves free.
        inner.addRoundedRect(QRectF(normalised(L + W, T + W, R - W, B - W)), r, r);
        painter.drawPath(ring.subtracted(inner));
    }
    const QRectF inner = QRectF(normalised(L + W, T + W, R - W, B - W));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    if (frame->FillColour() != -1)
        painter.drawRoundedRect(inner, r, r);
    painter.setBrush(Qt::NoBrush);
    if (frame->LineColour() != -1) {
        painter.setPen(pen);
        if (frame->LineThickness() != 0) {
            painter.drawRoundedRect(inner, r, r);
        } else if (r > 0) {
            // No straight edges: only the corner arcs, a pixel wide.
            QPen arc(colourRef(frame->LineColour()), 0);
            painter.setPen(arc);
            const QRectF tl(inner.left(), inner.top(), 2 * r, 2 * r);
            // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock:
            // starting at 90 degrees and turning 90 more gives the top left corner. The same
            // square is moved along for the other three.
            painter.drawArc(tl, 90 * 16, 90 * 16);
            painter.drawArc(tl.translated(inner.width() - 2 * r, 0), 0, 90 * 16);
            painter.drawArc(tl.translated(inner.width() - 2 * r, inner.height() - 2 * r), 270 * 16, 90 * 16);
            painter.drawArc(tl.translated(0, inner.height() - 2 * r), 180 * 16, 90 * 16);
        }
    }
    painter.restore();
}

void CSymCoreView::DrawFrameHandles(const CFrame* frame, const CRect& rect, QPainter& painter)
{
    if (m_nDrawDetail != 3 || m_listSelFrames.isEmpty() || !IsFrameSelected(frame) || m_bPrinting)
        return;
    // The handle size in pixels, rounded up to whole twips.
    const int hx = m_nViewportExt > 0 ? int((qint64(HandleSize) * 14400 + m_nViewportExt - 1) / m_nViewportExt) : 1;
    const int hy = hx;
    // The handles lie just outside the frame: this rectangle is larger by one handle on each side,
    // so the handles' inner edges touch the frame.
    const int L = rect.left - hx, T = rect.top - hy, R = rect.right + hx, B = rect.bottom + hy;
    const bool master = frame->LinkId() >= 0;
    const int mode = EditMode();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen outline(master ? QColor(255, 0, 0) : QColor(0, 0, 0), 0, mode == 2 ? Qt::DashLine : Qt::DotLine);
    painter.setBrush(Qt::NoBrush);
    // Full handles are for frames selected as objects, frames with children and frame mode.
    // Several frames selected in text mode get just an outline, as does a frame whose text is
    // being edited.
    const bool objectMarks = (frame->SelectionState() == 2 || frame->HasChildren() || mode == 2)
                             && !(m_listSelFrames.size() > 1 && mode == 1);
    if (!objectMarks) {
        painter.setPen(outline);
        painter.drawRect(QRectF(QPointF(rect.left - 100, rect.top - 100), QPointF(rect.right + 100, rect.bottom + 100)));
        painter.restore();
        return;
    }
    if (!frame->IsLine()) {
        painter.setPen(outline);
        painter.drawRect(QRectF(QPointF(rect.left - 15, rect.top - 15), QPointF(rect.right + 10, rect.bottom + 10)));
    }
    // Later tests override earlier ones: a lock hides the master's red, and a rotated frame
    // outside picture mode is light grey whatever else holds.
    QColor colour(0, 0, 0);
    if (frame->HasChildren())
        colour = QColor(232, 215, 0);
    if (master)
        colour = frame->HasChildren() ? QColor(255, 0, 255) : QColor(255, 0, 0);
    if (frame->IsPositionLocked())
        colour = frame->IsContentLocked() ? QColor(128, 128, 128) : QColor(160, 160, 160);
    else if (frame->IsContentLocked())
        colour = QColor(200, 200, 200);
    if (frame->IsRotated() && !frame->PictureMode())
        colour = QColor(200, 200, 200);
    const CFrame* parentFrame = frame->Parent() ? frame->Parent()->OwnerFrame() : nullptr;
    const bool cell = parentFrame && parentFrame->IsTable();
    const bool straightLine = frame->IsLine() && !(frame->IsPolyline() && frame->Points().size() > 1);
    const bool middles = !frame->IsRotated() && !straightLine;
    QList<QRectF> handles;
    if (!cell) {
        const QRectF tl(L, T, hx, hy), tr(R - hx, T, hx, hy), bl(L, B - hy, hx, hy), br(R - hx, B - hy, hx, hy);
        if (straightLine) {
            // Equal flips leave the line on the diagonal from top left to bottom right, so its two
            // ends are there; unequal ones put it on the other diagonal.
            if (frame->IsFlippedVertically() == frame->IsFlippedHorizontally())
                handles << tl << br;
            else
                handles << tr << bl;
        } else {
            handles << tl << tr << bl << br;
        }
    }
    if (middles) {
        // Centres the handle on the side: for edges 0 and 1000 and a handle of 100, it starts at
        // 450 and ends at 550.
        const int mx = L + (R - L - hy) / 2;
        const int my = T + (B - T - hy) / 2;
        handles << QRectF(mx, T, hx, hy) << QRectF(mx, B - hy, hx, hy) << QRectF(L, my, hx, hy)
                << QRectF(R - hx, my, hx, hy);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // In rotate mode the corners, which turn the frame, are round.
    const int corners = cell ? 0 : (straightLine ? 2 : 4);
    // The corner handles were added to the list before the middle ones, so an index below corners
    // means a corner. Table cells have none.
    for (int i = 0; i < handles.size(); ++i) {
        if (m_bRotateMode && frame == m_pTracker && i < corners)
            painter.drawEllipse(handles.at(i));
        else
            painter.drawRect(handles.at(i));
    }
    if (frame == m_pHoverFrame && frame == m_pTracker && middles && !cell && ShowsMoveBars(frame)) {
        // The move bars: the outline's stretches between the handles.
        const int across = (R - L - 3 * hy) / 2, down = (B - T - 3 * hy) / 2;
        const int mx = L + (R - L - hy) / 2, my = T + (B - T - hy) / 2;
        painter.setBrush(QColor(255, 0, 255));
        for (const int x : {L + hx, mx + hx}) {
            painter.drawRect(QRectF(x, T, across, hy));
            painter.drawRect(QRectF(x, B - hy, across, hy));
        }
        for (const int y : {T + hy, my + hy}) {
            painter.drawRect(QRectF(L, y, hx, down));
            painter.drawRect(QRectF(R - hx, y, hx, down));
        }
    }
    painter.restore();
}

int CSymCoreView::WordPage(const CPicsWord* word) const
{
    const CParagraph* p = word->Paragraph();
    const CSubDocument* sub = p ? p->Owner() : nullptr;
    if (sub && m_pDoc && sub != m_pDoc->m_pMainSubDoc) {
        // A word in a frame is on its outermost frame's page.
        const CFrame* f = sub->OwnerFrame();
        // Stops at the frame whose sub-document has no owner frame. A word in a table cell thus
        // gets the table's page, however deep it is nested.
        while (f && f->Parent() && f->Parent()->OwnerFrame())
            f = f->Parent()->OwnerFrame();
        if (f)
            return f->Page();
    }
    // Words of the main text, and those for which no frame was found, carry their page themselves.
    return word->PageIndex();
}

void CSymCoreView::DrawParagraph(int x, int y, CParagraph* paragraph, QPainter& painter)
{
    // The first word of each line sets the baseline, and it stays in force for the words after it,
    // so that text of different sizes stands on one line.
    int baseline = 0;
    const bool main = m_pDoc && paragraph->Owner() == m_pDoc->m_pMainSubDoc;
    const QTransform& t = painter.transform();
    for (CPicsWord* word : paragraph->Words()) {
        const int page = WordPage(word);
        // Words in frames are tested here as a whole, which saves the work for their runs and
        // pictures. Main text is not tested at this point.
        if (!m_bPrinting && !m_bCopyingPicture && !main && m_nDrawDetail == 3 && !m_rectClip.isEmpty()) {
            CRect r = word->Box();
            r.OffsetRect(x, y - GetPageTop(page - 1));
            if (PageLayout() == 3 && page > 1 && page % 2 == 1)
                r.OffsetRect(m_rectPage.Width(), 0);
            const QRect device =
                t.mapRect(QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom))).toAlignedRect().adjusted(-2, -2, 2, 2);
            if (!device.intersects(m_rectClip)) {
                // A skipped word must still set the baseline if it opens a line, because a later
                // word of that line may be visible.
                if (word->IsFirstOnLine() && !word->Runs().isEmpty()) {
                    const CText* first = word->Runs().first();
                    baseline = first->m_rect.top + first->GetAscent();
                }
                continue;
            }
        }
        if (word->IsFirstOnLine() && !word->Runs().isEmpty()) {
            const CText* first = word->Runs().first();
            baseline = first->m_rect.top + first->GetAscent();
        }
        DrawWord(x + word->Box().left, y + word->Box().top, word, painter, baseline);
    }
}

void CSymCoreView::DrawWord(int x, int y, CPicsWord* word, QPainter& painter, int baseline)
{
    bool inMisspelling = false;
    int runX = x;
    for (int i = 0; i < word->Runs().size(); ++i) {
        CText* run = word->Runs().at(i);
        // Only the first run is placed by its stored left edge; each later one starts where the
        // last ended, as a page number may be wider or narrower than the # it replaces.
        if (i == 0)
            runX = x + run->m_rect.left;
        runX = DrawTextRun(runX, y + run->m_rect.top, run, painter, baseline, &inMisspelling);
    }
    bool has7 = false;
    // Positions 7, 16 and 25 all count as 7 here. IsWordPictureShown needs to know this for the
    // tense pictures of the word.
    for (const CGraphic* g : word->Graphics())
        if (g->m_nPosition % 9 == 7)
            has7 = true;
    for (CGraphic* g : word->Graphics())
        DrawWordPicture(x, y, g, painter, has7);
}

QString CSymCoreView::RunDisplayText(const CText* run, int page) const
{
    QString text = run->m_strText;
    // Only the first # becomes a number. With an offset of 2, page 3 shows 1.
    const int hash = text.indexOf(QLatin1Char('#'));
    if (hash >= 0) {
        const int offset = m_pDoc ? m_pDoc->m_nPageNumberOffset : 0;
        text.replace(hash, 1, QString::number(page - offset));
    }
    // One blank at the end is dropped, so it does not add to the width that places the next run.
    if (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

int CSymCoreView::DrawTextRun(int x, int y, CText* run, QPainter& painter, int baseline, bool* inMisspelling)
{
    CPicsWord* word = run->m_pWord;
    const int page = word ? WordPage(word) : 1;
    int shiftX = 0;
    if (m_bPrinting) {
        if (page != m_nPrintDocPage && page != 10000)
            return x;
        if (page != 10000)
            y -= GetPageTop(page - 1);
    } else {
        const int layout = PageLayout();
        // On spread 3 this lets through pages 4 and 5 and moves page 5 one page width to the
        // right. The first spread goes to the other branch, where m_nCurPage is 1 and matches page
        // 1.
        if (layout == 3 && m_nCurPage != 1) {
            if (page != 10000 && page != 2 * m_nCurPage - 2 && page != 2 * m_nCurPage - 1)
                return x;
            if (page == 2 * m_nCurPage - 1)
                shiftX = m_rectPage.Width();
        } else if (page != m_nCurPage && page != 10000) {
            return x;
        }
        if (page != 10000)
            y -= GetPageTop(page - 1);
    }
    CLogFont lf = run->m_logFont;
    // Works on a copy of the font, so the run keeps its own angles while the text is drawn level.
    lf.lfEscapement = lf.lfOrientation = 0;
    const QFont font = CTextMeasure::FontFor(lf);
    painter.setFont(font);
    // A page number in the every-page layer is the printed page's.
    const QString text = RunDisplayText(run, m_bPrinting && page == 10000 ? m_nPrintDocPage : page);
    const int textWidth = CTextMeasure::TextWidth(lf, text);
    const int fontHeight = qAbs(lf.lfHeight);
    // The shift to the right page stays out of the returned x, because the next run adds it again
    // for itself.
    const int drawX = x + shiftX;

    // The selection: the selected part of the run on cyan.
    CParagraph* para = word ? word->Paragraph() : nullptr;
    CSubDocument* sub = para ? para->Owner() : nullptr;
    if (sub && sub == m_pCurSubDoc && !sub->IsSelectionEmpty() && !CAppContext::app().pendingPicture
        && !m_bHideSelectionMarks && !m_bPrinting) {
        CTextPos a = sub->SelectionStart(), b = sub->SelectionEnd();
        // A selection made backwards has its start after its end; the comparisons below need them
        // in order.
        if (a.IsAfter(b))
            std::swap(a, b);
        CTextPos here;
        here.m_nPara = int(sub->Paragraphs().indexOf(para));
        here.m_nWord = int(para->Words().indexOf(word));
        here.m_nRun = int(word->Runs().indexOf(run));
        const int length = int(run->m_strText.size());
        int from = -1, to = -1;
        CTextPos runStart = here, runEnd = here;
        runStart.m_nChar = 0;
        runEnd.m_nChar = length;
        if (!a.IsAfter(runEnd) && !b.IsBefore(runStart)) {
            // Only the runs holding the ends are cut; runs between are taken whole. From letter 3
            // of one run to letter 2 of the next but one, the first is marked from 3 on, the
            // middle one fully and the last up to 2.
            from = a.IsSameRun(here) ? a.m_nChar : 0;
            to = b.IsSameRun(here) ? b.m_nChar : length;
        }
        if (from >= 0 && to > from) {
            const int x1 = drawX + CTextMeasure::TextWidth(lf, run->m_strText.left(from));
            const int x2 = drawX + CTextMeasure::TextWidth(lf, run->m_strText.left(to));
            painter.fillRect(QRectF(x1, y, x2 - x1, run->m_rect.Height()), colourRef(SelectionHighlight));
        }
    }

    // y holds the word's top plus the run's top; taking the latter off again leaves the baseline
    // measured from the word's top, the same for each run of the word.
    const qreal baseY = y - run->m_rect.top + baseline;
    if (m_nDrawDetail % 2 == 1 && !text.isEmpty()) {
        if (run->m_bShadow) {
            // The shadow is a fifteenth of the text height down and right, 20 for a height of 300,
            // and is drawn first so that the text covers it.
            const int offset = CTextMeasure::TextHeight(lf, text) / 15;
            painter.setPen(colourRef(ShadowGrey));
            painter.drawText(QPointF(drawX + offset, baseY + offset), text);
        }
        painter.setPen(colourRef(run->m_crColour));
        painter.drawText(QPointF(drawX, baseY), text);
    }

    // Misspelt stretches are boxed in red; a stretch over several runs has
    // no bar at the seams.
    if (!m_bExportingFrame && CAppContext::app().markErrors && word && !m_bPrinting) {
        const int index = int(word->Runs().indexOf(run));
        const qreal bottom = y + fontHeight * 19 / 20;
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(colourRef(MisspellingRed), 0));
        bool open = false;
        for (const CMisspelling& m : word->Misspellings()) {
            // A stretch is stored once with its first and last run, and each run draws its own
            // part: from the start letter or the run's left edge to the end letter or its right
            // edge.
            if (index < m.m_nStartRun || index > m.m_nEndRun)
                continue;
            const bool starts = m.m_nStartRun == index;
            const bool ends = m.m_nEndRun == index;
            const int xs = starts ? drawX + CTextMeasure::TextWidth(lf, run->m_strText.left(m.m_nStartChar)) : drawX;
            const int xe = ends ? drawX + CTextMeasure::TextWidth(lf, run->m_strText.left(m.m_nEndChar))
                                : drawX + textWidth;
            if (starts)
                painter.drawLine(QPointF(xs, y), QPointF(xs, bottom));
            if (ends)
                painter.drawLine(QPointF(xe, y), QPointF(xe, bottom));
            painter.drawLine(QPointF(xs, y), QPointF(xe, y));
            painter.drawLine(QPointF(xs, bottom), QPointF(xe, bottom));
            if (!ends)
                open = true;
        }
        painter.restore();
        *inMisspelling = open;
    }
    return x + textWidth;
}

bool CSymCoreView::IsWordPictureShown(const CGraphic* picture, bool hasPosition7) const
{
    const QString path = picture->m_strPath.toLower();
    if (m_pDoc && !m_pDoc->m_bShowTense && hasPosition7
        && (endsWith(path, "past tense.emf") || endsWith(path, "past tense.wmf") || endsWith(path, "future.emf")))
        return false;
    // A picture named for a plural thing is no qualifier; the plural
    // qualifier (the shipped one is a drawing of its own) follows the
    // word's and the document's setting.
    if (endsWith(path, " plural.emf") || endsWith(path, " plural.svg"))
        return true;
    if (endsWith(path, "plural.emf") || endsWith(path, "plural.svg") || endsWith(path, "more.wmf")) {
        // The word's own setting wins: 2 shows the qualifier, 1 hides it, and any other value
        // follows the document. Without a document it is hidden.
        const int own = picture->m_pWord ? picture->m_pWord->PluralDisplay() : 0;
        if (own == 2)
            return true;
        if (own == 1)
            return false;
        return m_pDoc && m_pDoc->m_bShowPlurals;
    }
    return true;
}

void CSymCoreView::DrawWordPicture(int x, int y, CGraphic* picture, QPainter& painter, bool hasPosition7)
{
    if (!IsWordPictureShown(picture, hasPosition7))
        return;
    const CPicsWord* word = picture->m_pWord;
    const int page = word ? WordPage(word) : 1;
    // A copy is moved, so the picture's stored place in its word does not change.
    CRect rect = picture->m_rect;
    rect.OffsetRect(x, y);
    if (m_bPrinting) {
        if (page != m_nPrintDocPage && page != 10000)
            return;
        if (page != 10000)
            rect.OffsetRect(0, -GetPageTop(page - 1));
    } else {
        const int layout = PageLayout();
        if (layout == 3 && m_nCurPage != 1) {
            if (page != 10000 && page != 2 * m_nCurPage - 2 && page != 2 * m_nCurPage - 1)
                return;
            if (page == 2 * m_nCurPage - 1)
                rect.OffsetRect(m_rectPage.Width(), 0);
        } else if (page != m_nCurPage && page != 10000) {
            return;
        }
        if (page != 10000)
            rect.OffsetRect(0, -GetPageTop(page - 1));
        // Tested before the file is looked up, so pictures outside the repainted area cost no disk
        // access.
        if (m_nDrawDetail == 3 && !m_rectClip.isEmpty()) {
            const QRect device = painter.transform()
                                     .mapRect(QRectF(QPointF(rect.left, rect.top), QPointF(rect.right, rect.bottom)))
                                     .toAlignedRect();
            if (!device.adjusted(-2, -2, 2, 2).intersects(m_rectClip))
                return;
        }
    }
    const QString path = resolvedPicture(picture->m_strPath, picture->m_nColourMode);
    if (path.isEmpty())
        return;
    QRectF target(rect.left, rect.top, rect.Width(), rect.Height());
    painter.save();
    if (picture->m_bFlipVert || picture->m_bFlipHorz) {
        QTransform flip;
        flip.translate(target.center().x(), target.center().y());
        flip.scale(picture->m_bFlipHorz ? -1 : 1, picture->m_bFlipVert ? -1 : 1);
        flip.translate(-target.center().x(), -target.center().y());
        painter.setTransform(flip, true);
    }
    const bool framePicture = word && word->IsPictureOnly();
    // A word that is just a picture is drawn with skin tone 1, whatever the picture has stored.
    const int skin = framePicture ? 1 : picture->m_nSkinTone;
    CColourList* colours = picture->m_colourMap.isEmpty() ? nullptr : &picture->m_colourMap;
    // A negative colour counts as none and becomes 0, which is black.
    const int black = qMax(0, picture->m_crColour);
    if (!m_bPrinting && !m_bExportingFrame && !m_bCopyingPicture)
        drawCachedPicture(path, painter, target.normalized(), black, colours, skin);
    else
        CMetaDataList::DrawPictureFile(path, painter, target.normalized(), 1, 0xFFFFFF, black, colours, false, skin);
    painter.restore();
}

void CSymCoreView::drawCachedPicture(const QString& path, QPainter& painter, const QRectF& target, int black,
                                     CColourList* colours, int skin)
{
    // On the screen a picture is drawn once at its size in pixels and kept:
    // repainting a page of symbols copies images instead of playing every
    // metafile record again. Anything but a plain scale and shift (a mirror)
    // is drawn directly.
    const QTransform t = painter.transform();
    if (t.type() > QTransform::TxScale || t.m11() <= 0 || t.m22() <= 0) {
        CMetaDataList::DrawPictureFile(path, painter, target, 1, 0xFFFFFF, black, colours, false, skin);
        return;
    }
    const QRectF device = t.mapRect(target);
    const QRect pixels = device.toAlignedRect();
    if (pixels.isEmpty() || pixels.width() > 4000 || pixels.height() > 4000)
        return;
    const QFileInfo info(path);
    // The key holds everything that changes the pixels: the file and its time of change, so an
    // edited picture is drawn anew, its size, colours and skin tone, and the fraction of a pixel
    // it is offset by. A picture at 10.25 and one at 30.25 share an image.
    QString key = path + QLatin1Char('|') + QString::number(info.lastModified().toMSecsSinceEpoch()) + QLatin1Char('|')
                  + QString::number(pixels.width()) + QLatin1Char('x') + QString::number(pixels.height())
                  + QLatin1Char('|') + QString::number(device.x() - pixels.x(), 'f', 2) + QLatin1Char(',')
                  + QString::number(device.y() - pixels.y(), 'f', 2) + QLatin1Char('|') + QString::number(black)
                  + QLatin1Char('|') + QString::number(skin);
    if (colours)
        for (const auto& pair : *colours)
            key += QLatin1Char('|') + QString::number(pair.first) + QLatin1Char('>') + QString::number(pair.second);
    QImage* image = pictureCache().object(key);
    if (!image) {
        auto* made = new QImage(pixels.size(), QImage::Format_ARGB32_Premultiplied);
        made->fill(Qt::transparent);
        {
            // The inner block ends this painter before the image goes into the cache, which may
            // delete it at once; a painter must not outlive the image it draws on.
            QPainter p(made);
            p.setRenderHints(painter.renderHints());
            CMetaDataList::DrawPictureFile(path, p, QRectF(device.topLeft() - pixels.topLeft(), device.size()), 1,
                                           0xFFFFFF, black, colours, false, skin);
        }
        // The cost is in kilobytes: 200 by 200 pixels at 4 bytes make 160000 bytes, or 156. The
        // smallest is 1, so that tiny pictures count too.
        const int cost = qMax(1, int(made->sizeInBytes() / 1024));
        image = made;
        // A picture larger than the whole cache is deleted by it: drawn
        // directly instead.
        if (!pictureCache().insert(key, made, cost)) {
            CMetaDataList::DrawPictureFile(path, painter, target, 1, 0xFFFFFF, black, colours, false, skin);
            return;
        }
    }
    painter.save();
    // The image is already in device pixels; under the page transform it would be scaled a second
    // time.
    painter.resetTransform();
    painter.drawImage(pixels.topLeft(), *image);
    painter.restore();
}

QCache<QString, QImage>& CSymCoreView::pictureCache()
{
    // Kilobytes of pictures drawn at their screen size.
    static QCache<QString, QImage> cache(64 * 1024);
    return cache;
}

QString CSymCoreView::resolvedPicture(const QString& stored, int colourMode)
{
    // Finding a stored reference on disk may list folders (names are
    // matched without regard to case): done once per reference and kept
    // until the view shows a document afresh.
    const bool colour = m_pDoc ? m_pDoc->ColourPictures() : true;
    // The same reference may lead to different files by colour mode and by the document's choice
    // of colour or black and white, so both are part of the key.
    const QString key = QString::number(colourMode) + (colour ? QLatin1Char('c') : QLatin1Char('b')) + stored;
    const auto found = m_resolvedPictures.constFind(key);
    if (found != m_resolvedPictures.constEnd())
        return found.value();
    const QString path = CAppEnvironment::ResolvePicturePath(stored, colourMode);
    // Only files that exist are remembered. A missing one is looked for again at the next drawing,
    // so a picture that turns up later is found.
    if (!path.isEmpty() && QFileInfo::exists(path))
        m_resolvedPictures.insert(key, path);
    return path;
}
