/*
 * Builds, copies, scales, snaps and archives one box on a page, together with the subdocument and
 * line points it owns. Geometry starts from GetTextArea, which turns the frame's size and look
 * into the area left for content; CreateContent and UpdateContentBounds pass that area to the
 * subdocument, and pictures are fitted into it. A group is a frame whose subdocument holds member
 * frames, and a member finds its group through its parent's owner frame, so that link has to be
 * set whenever content is made. The last width and height are the base that points and members are
 * scaled from, so they must follow each completed resize. Copying and archiving walk the same
 * field list, in record order.
 */
#include "CFrame.h"
#include "CAppEnvironment.h"
#include "CArchive.h"
#include "CGeneralFunctions.h"
#include "CGraphic.h"
#include "CInstructions.h"
#include "CParagraph.h"
#include "CPicsWord.h"
#include "CPictureLibrary.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"

#include <algorithm>
#include <cmath>

CFrame::CFrame()
{
}

CFrame::~CFrame()
{
    // The frame owns its subdocument and points, so both go with it; m_pParent is merely a link
    // and is left alone.
    DeleteContent();
    FreePicture();
}

CArchiveObject* CFrame::Clone() const
{
    // Page index -1 makes the copy keep the source's page; the caller owns the result.
    CFrame* f = new CFrame;
    f->CopyFrom(*this, -1);
    return f;
}

void CFrame::FreePicture()
{
    m_framePicture.clear();
    m_nFramePictureSize = 0;
}

void CFrame::DeleteContent()
{
    // The pointer is reset and the list emptied after deletion, because this can run on a living
    // frame and the destructor calls it again. qDeleteAll frees the points but leaves their stale
    // pointers in the list.
    delete m_pSubDoc;
    m_pSubDoc = nullptr;
    qDeleteAll(m_points);
    m_points.clear();
}

int CFrame::TextInset() const
{
    // At 45 degrees a rounded corner's arc lies about 0.293 (1 - 1/√2) of its radius in from both
    // sides, so a text area inset by that much keeps its corner inside the curve. With border 200,
    // thickness 1, no internal space and radius 500, the inset is 200 + 1 + 0 + 146 = 347.
    return m_nBorderWidth + m_nLineThickness + m_nInternalSpace + int(std::trunc(0.293 * m_nCornerRadius));
}

void CFrame::GetTextArea(int offset[2], int size[2]) const
{
    // The drawn size is used, so a turned frame is measured by its rotated box.
    const int W = GetWidth();
    const int H = GetHeight();
    // A callout's text area comes from fixed fractions of the bubble, one pair for each shape;
    // border, radius and internal space play no part. Shape 1 at 8000 by 9000 gives the offset
    // 1000, 2300 and, with the same margin taken off both sides, the size 6000 by 4400.
    if (m_bCallout) {
        int x = 0, y = 0;
        switch (m_nCalloutShape) {
        case 1: x = W / 8; y = 23 * H / 90; break;
        case 2: x = 2 * W / 11; y = 2 * H / 9; break;
        case 3: x = W / 5; y = H / 4; break;
        case 4: x = W / 20; y = 3 * H / 18; break;
        case 5: x = W / 7; y = 7 * H / 30; break;
        case 6: x = W / 4; y = H / 5; break;
        case 7: x = W / 10; y = H / 6; break;
        case 8: x = W / 9; y = H / 5; break;
        case 9: x = W / 4; y = H / 4; break;
        default:
            // An unknown shape keeps the text inside the whole bubble.
            x = 0;
            y = 0;
            break;
        }
        offset[0] = x;
        offset[1] = y;
        size[0] = W - 2 * x;
        size[1] = H - 2 * y;
        return;
    }
    // In a frame smaller than twice the inset the size comes out negative, which callers have to
    // allow for.
    const int inset = TextInset();
    offset[0] = inset;
    offset[1] = inset;
    size[0] = W - 2 * inset;
    size[1] = H - 2 * inset;
}

int CFrame::ContentScrollRange() const
{
    // IsPlainFrame does not rule out callouts, so they are tested here separately.
    if (!m_bScrollBar || !IsPlainFrame() || m_bCallout || !m_pSubDoc || m_pSubDoc->Paragraphs().isEmpty())
        return 0;
    int offset[2] = {}, size[2] = {};
    GetTextArea(offset, size);
    // A negative text height counts as 0, so the overflow is never more than the foot of the last
    // paragraph.
    const int over = m_pSubDoc->Paragraphs().last()->Bottom() - qMax(0, size[1]);
    // Whole points, the last one reaching the text's foot.
    return over > 0 ? (over + 19) / 20 : 0;
}

bool CFrame::IsPlainFrame() const
{
    return !m_bLine && !m_bPictureFrame && !m_bHasChildren && !m_bRotated;
}

bool CFrame::IsTableCell() const
{
    // The test looks at the owner's member flag and not at m_bTable, so a member of an ordinary
    // group answers true as well.
    return m_pParent && m_pParent->OwnerFrame() && m_pParent->OwnerFrame()->m_bHasChildren;
}

bool CFrame::IsInGroup() const
{
    return IsTableCell();
}

CFrame* CFrame::GroupOf(CFrame* frame)
{
    if (!frame)
        return nullptr;
    // A group that is itself a member of another group answers with itself, not with the outer
    // one.
    if (frame->m_bHasChildren)
        return frame;
    return frame->m_pParent ? frame->m_pParent->OwnerFrame() : nullptr;
}

void CFrame::CreateContent(int borderColour, int fillColour, int lineColour, int borderWidth, int lineThickness,
                           int cornerRadius, int side1, int side2, int side3, int side4)
{
    // Existing content is deleted, so pointers to the old subdocument or anything in it are
    // invalid after this call.
    delete m_pSubDoc;
    m_pSubDoc = new CSubDocument;
    m_pSubDoc->SetFixedSize(m_bFixedSize);
    // Members and cells reach their group through this link (IsTableCell, GroupOf,
    // FitGroupToChildren).
    m_pSubDoc->SetOwnerFrame(this);
    m_crBorder = borderColour;
    m_crFill = fillColour;
    m_crLine = lineColour;
    m_nBorderWidth = borderWidth;
    m_nLineThickness = lineThickness;
    m_nCornerRadius = cornerRadius;
    m_nSideValues[0] = side1;
    m_nSideValues[1] = side2;
    m_nSideValues[2] = side3;
    m_nSideValues[3] = side4;
    // The internal space is part of TextInset, so it has to be settled before GetTextArea is
    // called below. Frames that hold no ordinary text get none, fixed frames take the user's
    // setting, and growing frames get 1.
    if (m_bPictureFrame || m_bHasChildren || m_bLine || m_bCallout)
        m_nInternalSpace = 0;
    else if (m_bFixedSize)
        m_nInternalSpace = CAppEnvironment::GetProfileInt(QStringLiteral("Frames"), QStringLiteral("Internal Space"), 0);
    else
        m_nInternalSpace = 1;
    int offset[2] = {}, size[2] = {};
    GetTextArea(offset, size);
    m_pSubDoc->SetOrigin(offset[0], offset[1]);
    m_pSubDoc->SetWidth(size[0]);
    // The content is given a height of at least 500, even when the insets use up the frame.
    m_pSubDoc->SetHeight(qMax(500, size[1]));
    if (CAppEnvironment::GetProfileInt(QStringLiteral("Frames"), QStringLiteral("Fit Pictures"), 0)) {
        m_pSubDoc->SetFitPictures(1);
        // The default picture has to fit the width and also leave room for a line of the current
        // font plus 5 percent. For an area of 3000 by 2340 and an lfHeight of 240 the height
        // allows (2340 - 240) * 100 / 105 = 2000, which is the smaller and is used.
        const int fit = qMin(size[0], (size[1] - m_pSubDoc->CurrentFont().lfHeight) * 100 / 105);
        m_pSubDoc->SetDefaultGraphicSize(fit);
        m_pSubDoc->SetCurrentGraphicSize(fit);
    } else {
        m_pSubDoc->SetFitPictures(0);
    }
}

void CFrame::UpdateContentBounds()
{
    if (!m_pSubDoc)
        return;
    int offset[2] = {}, size[2] = {};
    GetTextArea(offset, size);
    m_pSubDoc->SetOrigin(offset[0], offset[1]);
    m_pSubDoc->SetWidth(size[0]);
    m_pSubDoc->SetHeight(qMax(500, size[1]));
    // A group or table has its content's origin and size updated, but its members are not laid out
    // as text.
    if (!m_bHasChildren) {
        m_pSubDoc->FormatWords(size[0]);
        m_pSubDoc->LayoutAndGrowFrame(0, 0);
    }
}

void CFrame::SetPageIndex()
{
    if (!m_pSubDoc)
        return;
    if (m_bHasChildren) {
        for (CFrame* c : m_pSubDoc->Frames()) {
            // The member's page is set before the call goes down, because a nested group hands on
            // its own m_nPage.
            c->m_nPage = m_nPage;
            c->SetPageIndex();
        }
        return;
    }
    for (CParagraph* p : m_pSubDoc->Paragraphs())
        for (CPicsWord* w : p->Words())
            w->SetPageIndex(m_nPage);
}

// The order of these calls is the layout of the archive record. Moving, adding or dropping one
// shifts the values after it, so records already written would be read into the wrong fields. A
// field missing here is neither saved nor copied by this list. In Serialize f and from are the
// same frame; in CopyFrom they are two.
template <class Fields>
void CFrame::storedValues(CFrame& f, const CFrame& from, Fields& field)
{
    field(f.m_nHeight, from.m_nHeight);
    field(f.m_nWidth, from.m_nWidth);
    field(f.m_nLastHeight, from.m_nLastHeight);
    field(f.m_nLastWidth, from.m_nLastWidth);
    field(f.m_crFill, from.m_crFill);
    field(f.m_crBorder, from.m_crBorder);
    field(f.m_bFixedSize, from.m_bFixedSize);
    field(f.m_nCornerRadius, from.m_nCornerRadius);
    field(f.m_nLineThickness, from.m_nLineThickness);
    // The sides are stored in this order.
    for (const int side : {0, 1, 3, 2})
        field(f.m_nSideValues[side], from.m_nSideValues[side]);
    field(f.m_nBorderWidth, from.m_nBorderWidth);
    field(f.m_nLeft, from.m_nLeft);
    field(f.m_nTop, from.m_nTop);
    field(f.m_bScrollBar, from.m_bScrollBar);
    field(f.m_crLine, from.m_crLine);
    field(f.m_nPage, from.m_nPage);
    field(f.m_bPictureFrame, from.m_bPictureFrame);
    field(f.m_bHasChildren, from.m_bHasChildren);
    field(f.m_bHover, from.m_bHover);
    field(f.m_bFlipVert, from.m_bFlipVert);
    field(f.m_bFlipHorz, from.m_bFlipHorz);
    field(f.m_nMasterId, from.m_nMasterId);
    field(f.m_bLockPosition, from.m_bLockPosition);
    field(f.m_bLockContent, from.m_bLockContent);
    field(f.m_bLine, from.m_bLine);
    field(f.m_nLineWeight, from.m_nLineWeight);
    field(f.m_crLineColour, from.m_crLineColour);
    field(f.m_nArrowFlags, from.m_nArrowFlags);
    field(f.m_nLineStyle, from.m_nLineStyle);
    field(f.m_nNewPictureMode, from.m_nNewPictureMode);
    field(f.m_nVertAlign, from.m_nVertAlign);
    field(f.m_bCallout, from.m_bCallout);
    field(f.m_strCalloutFile, from.m_strCalloutFile);
    field(f.m_nCalloutShape, from.m_nCalloutShape);
    field(f.m_bCalloutFlipHorz, from.m_bCalloutFlipHorz);
    field(f.m_bCalloutFlipVert, from.m_bCalloutFlipVert);
    field(f.m_nDragAxis, from.m_nDragAxis);
    field(f.m_nFrameValue5, from.m_nFrameValue5);
    field(f.m_bRotated, from.m_bRotated);
    field(f.m_nRotatedWidth, from.m_nRotatedWidth);
    field(f.m_nRotatedHeight, from.m_nRotatedHeight);
    field(f.m_nInternalSpace, from.m_nInternalSpace);
    field(f.m_nColumns, from.m_nColumns);
    field(f.m_nRows, from.m_nRows);
    field(f.m_bPolyline, from.m_bPolyline);
    field(f.m_bTable, from.m_bTable);
    field(f.m_nMasterSide, from.m_nMasterSide);
    // The reserved values are carried through loading, copying and storing unchanged. The rotation
    // sits in the record between the first nine and the last seven, which is why the loop is
    // split.
    for (int i = 0; i < 9; ++i)
        field(f.m_nReserved[i], from.m_nReserved[i]);
    field.rotation(f, from);
    for (int i = 9; i < 16; ++i)
        field(f.m_nReserved[i], from.m_nReserved[i]);
    field(f.m_strRotatedFile, from.m_strRotatedFile);
    for (int i = 0; i < 19; ++i)
        field(f.m_strFrameText[i], from.m_strFrameText[i]);
    for (int i = 0; i < 4; ++i)
        field(f.m_rcFrame[i], from.m_rcFrame[i]);
}

// The source must be another frame, since this frame's points and content are deleted while the
// source is still to be read. Working values outside the list, such as the scroll position, the
// guide edges, the library image and the rotated print file, are not copied.
void CFrame::CopyFrom(const CFrame& s, int pageIndex)
{
    // Everything the archive keeps goes with the copy (a snapshot must
    // bring back what a save would), then what the frame holds.
    struct CopyFields {
        void operator()(int& v, const int& from) { v = from; }
        void operator()(QString& v, const QString& from) { v = from; }
        void operator()(CRect& v, const CRect& from) { v = from; }
        void rotation(CFrame& f, const CFrame& from)
        {
            f.m_dRotation = from.m_dRotation;
            f.m_nRotationX1000 = from.m_nRotationX1000;
        }
    };
    CopyFields fields;
    storedValues(*this, s, fields);
    // The copy points at the source's parent but is not entered in that parent's frame list; this
    // is left to the caller.
    m_pParent = s.m_pParent;
    m_nContentKind = s.m_nContentKind;
    m_nSelState = s.m_nSelState;
    qDeleteAll(m_points);
    m_points.clear();
    for (const CInstructions* p : s.m_points)
        m_points.append(static_cast<CInstructions*>(p->Clone()));
    delete m_pSubDoc;
    // The copy gets a subdocument even when the source has none.
    m_pSubDoc = new CSubDocument;
    if (s.m_pSubDoc) {
        m_pSubDoc->CopyFrom(*s.m_pSubDoc, pageIndex);
        for (CFrame* c : m_pSubDoc->Frames())
            c->m_pParent = m_pSubDoc;
    }
    m_pSubDoc->SetOwnerFrame(this);
    // This comes after storedValues, which has already copied the source's page.
    m_nPage = pageIndex == -1 ? s.m_nPage : pageIndex;
}

void CFrame::ApplyDefaultStyle()
{
    const QString frames = QStringLiteral("Frames");
    m_crFill = CAppEnvironment::GetProfileInt(frames, QStringLiteral("Fill Color"), 0xFFFFFF);
    m_crBorder = CAppEnvironment::GetProfileInt(frames, QStringLiteral("Border Color"), 0x00C8FF);
    m_crLine = CAppEnvironment::GetProfileInt(frames, QStringLiteral("Line Color"), 0);
    m_nBorderWidth = CAppEnvironment::GetProfileInt(frames, QStringLiteral("Border Width"), 200);
    m_nInternalSpace = CAppEnvironment::GetProfileInt(frames, QStringLiteral("Internal Space"), 0);
    const int radius = CAppEnvironment::GetProfileInt(frames, QStringLiteral("Corner Radius"), 0);
    // The radius may be at most half the shorter side inside the border. A frame of 3000 by 2000
    // with border 200 leaves 2600 by 1600, so the limit is 800 and a radius of 1000 becomes 800.
    // The lowered value is also written back to the settings, so it becomes the default for later
    // frames too.
    const int limit = qMin(m_nHeight - 2 * m_nBorderWidth, m_nWidth - 2 * m_nBorderWidth) / 2;
    m_nCornerRadius = qMin(radius, limit);
    if (radius > limit)
        CAppEnvironment::WriteProfileInt(frames, QStringLiteral("Corner Radius"), limit);
    m_nLineThickness = CAppEnvironment::GetProfileInt(frames, QStringLiteral("Line Thickness"), 1);
    // Border, radius, thickness and internal space all change the inset, so the content is laid
    // out again after they are set, and a filling picture is fitted to the new area after that.
    UpdateContentBounds();
    if (m_bPictureFrame == FilledByPicture) {
        int offset[2] = {}, size[2] = {};
        GetTextArea(offset, size);
        FitPicture(size[0], size[1]);
    }
}

void CFrame::SetBounds(int w, int h, bool shrink, bool grow)
{
    if (!m_pSubDoc)
        return;
    // The old area has to be read before SetWidth changes it; comparing it with the new one tells
    // shrinking from growing. 64 bits are needed because a product of two twip lengths can pass
    // the int range, as 60000 * 60000 does.
    const qint64 before = qint64(m_pSubDoc->Width()) * m_pSubDoc->Height();
    m_pSubDoc->SetWidth(w);
    m_pSubDoc->FormatWords(w);
    m_pSubDoc->LayoutParagraphs(0, 0);
    // Measured after the text is wrapped at the new width, so it can be compared with h.
    const int lastBottom = m_pSubDoc->Paragraphs().isEmpty() ? 0 : m_pSubDoc->Paragraphs().last()->Bottom();
    if (m_bFixedSize || shrink) {
        const qint64 area = qint64(w) * h;
        // Made smaller, the text shrinks to fit, unless the frame scrolls
        // it under its own bar.
        if (area < before && h < lastBottom && !(m_bFixedSize && m_bScrollBar))
            m_pSubDoc->RefitFrame(w, h);
        else if (area >= before && grow && lastBottom < h)
            m_pSubDoc->GrowToFitTwice(w, h);
        return;
    }
    // A frame that is neither fixed nor asked to shrink follows its text, so h is not used on this
    // path.
    m_pSubDoc->LayoutAndGrowFrame(0, 0);
}

void CFrame::FitPicture(int w, int h)
{
    if (!m_pSubDoc || m_pSubDoc->Paragraphs().isEmpty() || m_pSubDoc->Paragraphs().first()->Words().isEmpty())
        return;
    CPicsWord* word = m_pSubDoc->Paragraphs().first()->Words().first();
    if (word->Graphics().isEmpty())
        return;
    CGraphic* g = word->Graphics().first();
    // A frame with its own picture file stretches the picture over the whole area; a picture
    // filling a text frame keeps its proportions and is centred.
    if (m_bPictureFrame == PictureFile) {
        g->m_rect.right = g->m_rect.left + w;
        g->m_rect.bottom = g->m_rect.top + h;
    } else {
        // The aspect is width * 50 / height, so 50 is a square. An aspect of 0 or less is replaced
        // by 50, which also keeps the division below from dividing by zero.
        int a = CPictureLibrary::GetPictureAspect(CAppEnvironment::ResolvePicturePath(g->m_strPath, g->m_nColourMode));
        if (a <= 0)
            a = 50;
        const int hh = h == 0 ? 1 : h;
        // The area's aspect is compared with the picture's. An area of 4000 by 3000 has 66: a
        // picture of aspect 100 is wider, takes the full width and is 4000 * 50 / 100 = 2000 high,
        // starting at 500. A picture of aspect 25 takes the full height and is 25 * 3000 / 50 =
        // 1500 wide, starting at 1250.
        if (w * 50 / hh < a) {
            const int ph = w * 50 / a;
            const int top = (hh - ph) / 2;
            g->m_rect.SetRect(0, top, w, top + ph);
        } else {
            const int pw = a * hh / 50;
            const int left = (w - pw) / 2;
            g->m_rect.SetRect(left, 0, left + pw, hh);
        }
    }
    // The word is the frame's content: as large as the area it fills,
    // smaller too when the frame was made smaller.
    CRect box = word->Box();
    box.right = box.left + qMax(w, g->m_rect.right);
    box.bottom = box.top + qMax(h, g->m_rect.bottom);
    word->SetBox(box);
    m_pSubDoc->SetWidth(g->m_rect.Width());
    g->m_bFlipVert = m_bFlipVert;
    g->m_bFlipHorz = m_bFlipHorz;
}

void CFrame::ScalePoints()
{
    // Without a positive last size, as in a new frame where it is -1, the points stay as they are
    // and the present size just becomes the base. Otherwise a point at 500 in a width that went
    // from 1000 to 1500 moves to 750. The multiplication is done in double, so it cannot overflow
    // an int.
    if (m_nLastWidth > 0 && m_nLastHeight > 0) {
        for (CInstructions* p : m_points) {
            p->m_nValues[0] = CGeneralFunctions::RoundToNearest(double(p->m_nValues[0]) * m_nWidth / m_nLastWidth);
            p->m_nValues[1] = CGeneralFunctions::RoundToNearest(double(p->m_nValues[1]) * m_nHeight / m_nLastHeight);
        }
    }
    m_nLastWidth = m_nWidth;
    m_nLastHeight = m_nHeight;
}

void CFrame::CreateLinePoints()
{
    qDeleteAll(m_points);
    m_points.clear();
    const int w = m_nWidth, h = m_nHeight;
    int x1 = 0, y1 = 0, x2 = w, y2 = h;
    // The two points are opposite corners in frame coordinates. Unflipped, the line runs from 0,0
    // to w,h; a vertical flip starts it at the bottom left, a horizontal one at the top right, and
    // both together reverse it.
    if (m_bFlipVert && !m_bFlipHorz) {
        y1 = h;
        y2 = 0;
    } else if (m_bFlipHorz && !m_bFlipVert) {
        x1 = w;
        x2 = 0;
    } else if (m_bFlipHorz && m_bFlipVert) {
        x1 = w;
        y1 = h;
        x2 = 0;
        y2 = 0;
    }
    CInstructions* a = new CInstructions(7);
    a->m_nValues[0] = x1;
    a->m_nValues[1] = y1;
    CInstructions* b = new CInstructions(7);
    b->m_nValues[0] = x2;
    b->m_nValues[1] = y2;
    m_points << a << b;
}

// Extends the line by a segment whose box is given in page coordinates. The frame grows to the
// union of both boxes, and the new point is the corner of the segment's box picked by flags: bit 0
// set means left, clear right; bit 1 set means top, clear bottom.
void CFrame::AddLinePoint(int flags, int w, int h, int x, int y)
{
    const CPoint origin = m_pParent ? m_pParent->GetPageOrigin() : CPoint();
    const int left = x - origin.x, top = y - origin.y;
    const int nl = qMin(m_nLeft, left), nt = qMin(m_nTop, top);
    const int nr = qMax(m_nLeft + m_nWidth, left + w), nb = qMax(m_nTop + m_nHeight, top + h);
    // Points are relative to the frame's origin, so when that moves left or up they shift the
    // other way to stay put on the page. A frame at 1000,1000 of 500 by 500 given a segment at
    // 800,1200 of 200 by 600 starts at 800,1000 and measures 700 by 800, and its points move right
    // by 200. With flags 0 the new point is stored as 200,800.
    const int dx = m_nLeft - nl, dy = m_nTop - nt;
    if (dx || dy) {
        for (CInstructions* p : m_points) {
            p->m_nValues[0] += dx;
            p->m_nValues[1] += dy;
        }
    }
    m_nLeft = nl;
    m_nTop = nt;
    // The last size follows, because the points already fit the new box and ScalePoints must not
    // stretch them again.
    m_nWidth = m_nLastWidth = nr - nl;
    m_nHeight = m_nLastHeight = nb - nt;
    CInstructions* p = new CInstructions(7);
    const bool b0 = flags & 1, b1 = flags & 2;
    const int px = !b0 ? left + w : left;
    const int py = !b0 ? (b1 ? top : top + h) : (b1 ? top : top + h);
    p->m_nValues[0] = px - m_nLeft;
    p->m_nValues[1] = py - m_nTop;
    m_points.append(p);
}

void CFrame::CollectFonts(QList<CFontEntry>& styles)
{
    if (m_pSubDoc)
        m_pSubDoc->CollectStyles(styles);
}

void CFrame::Reparent(CSubDocument* newParent, CSubDocument* oldParent, int where)
{
    if (!newParent)
        return;
    // Both origins are in page coordinates; adding their difference keeps the frame at the same
    // place on the page. With origins 3000 and 1000, a left of 200 becomes 2200.
    const CPoint from = oldParent ? oldParent->GetPageOrigin() : CPoint();
    const CPoint to = newParent->GetPageOrigin();
    if (oldParent)
        oldParent->RemoveFrame(this);
    m_nLeft += from.x - to.x;
    m_nTop += from.y - to.y;
    // Zero puts the frame first, -1 or an index past the end puts it last, and another index puts
    // it after the frame now at that index.
    if (where == 0)
        newParent->InsertFrame(0, this);
    else if (where == -1 || where >= newParent->Frames().size())
        newParent->AppendFrame(this);
    else
        newParent->InsertFrame(where + 1, this);
    m_pParent = newParent;
}

void CFrame::FitGroupToChildren()
{
    // Called on a member, this changes the group around it and all its members, not just the frame
    // itself.
    CFrame* group = m_pParent ? m_pParent->OwnerFrame() : nullptr;
    if (!group || !group->m_pSubDoc || group->m_pSubDoc->Frames().isEmpty())
        return;
    CSubDocument* content = group->m_pSubDoc;
    int l = INT_MAX, t = INT_MAX, r = INT_MIN, b = INT_MIN;
    for (const CFrame* c : content->Frames()) {
        l = qMin(l, c->m_nLeft);
        t = qMin(t, c->m_nTop);
        r = qMax(r, c->m_nLeft + c->GetWidth());
        b = qMax(b, c->m_nTop + c->GetHeight());
    }
    // Box in the group's content coordinates; the content origin sits at
    // the group's position plus the content's own origin.
    const int dx = l, dy = t;
    // The group moves by the corner of the members' box and the members move back by the same
    // amount, so nothing shifts on the page. Members spanning -100 to 900 move the group left by
    // 100 and themselves right by 100; with a content origin of 200 the group becomes 1000 + 2 *
    // 200 = 1400 wide.
    group->m_nLeft += dx;
    group->m_nTop += dy;
    group->m_nWidth = group->m_nLastWidth = r - l + 2 * content->Origin().x;
    group->m_nHeight = group->m_nLastHeight = b - t + 2 * content->Origin().y;
    for (CFrame* c : content->Frames()) {
        c->m_nLeft -= dx;
        c->m_nTop -= dy;
    }
}

namespace {

// The list has to be sorted already, for the binary search; inserting at the place found keeps it
// so, and an equal edge is not added twice.
void insertEdge(QList<int>& edges, int value)
{
    const auto at = std::lower_bound(edges.begin(), edges.end(), value);
    if (at == edges.end() || *at != value)
        edges.insert(at, value);
}

// Edges closer than 100 twips to the one before them are that one.
void mergeEdges(QList<int>& edges)
{
    for (int i = 1; i < edges.size();) {
        if (edges.at(i) - edges.at(i - 1) < 100) {
            // The index stays where it is, so the next edge is compared with the one that was
            // kept: 0, 60, 120 becomes 0, 120.
            edges.removeAt(i);
            continue;
        }
        ++i;
    }
}

} // namespace

void CFrame::CollectGuideLines()
{
    // The old edges are dropped first, so a frame without content ends with empty lists.
    m_edgesX.clear();
    m_edgesY.clear();
    if (!m_pSubDoc)
        return;
    for (const CFrame* c : m_pSubDoc->Frames()) {
        insertEdge(m_edgesX, c->m_nLeft);
        insertEdge(m_edgesX, c->m_nLeft + c->m_nWidth);
        insertEdge(m_edgesY, c->m_nTop);
        insertEdge(m_edgesY, c->m_nTop + c->m_nHeight);
    }
    // The stored counts stay: a merged cell hides edges of the grid that
    // its table still has.
    mergeEdges(m_edgesX);
    mergeEdges(m_edgesY);
}

// Returns the first edge less than 100 away, so the leftmost wins when two are in reach: with
// edges 0 and 120, 60 goes to 0. The result 0 can mean an edge at 0 or that none is near, so the
// edges should be collected from the current members first.
int CFrame::SnapX(int x) const
{
    for (const int edge : m_edgesX)
        if (std::abs(edge - x) < 100)
            return edge;
    return 0;
}

int CFrame::SnapY(int y) const
{
    for (const int edge : m_edgesY)
        if (std::abs(edge - y) < 100)
            return edge;
    return 0;
}

void CFrame::SnapChildrenToGuides()
{
    // Fresh edges are needed here: a merged edge lies less than 100 from the one kept, so each
    // side of a member then finds an edge and the 0 for no match does not arise.
    CollectGuideLines();
    if (!m_pSubDoc)
        return;
    for (CFrame* c : m_pSubDoc->Frames()) {
        // The far sides are taken before the member moves, so snapping its left or top does not
        // drag them along. With edges 1000 and 2040, a cell at 1040 that is 1000 wide moves to
        // 1000 and becomes 1040 wide.
        const int right = c->m_nLeft + c->m_nWidth;
        const int bottom = c->m_nTop + c->m_nHeight;
        const int sx = SnapX(c->m_nLeft), sy = SnapY(c->m_nTop);
        if (sx != c->m_nLeft)
            c->m_nLeft = sx;
        if (sy != c->m_nTop)
            c->m_nTop = sy;
        const int sr = SnapX(right), sb = SnapY(bottom);
        if (sr != right)
            c->m_nWidth = sr - c->m_nLeft;
        else
            c->m_nWidth = right - c->m_nLeft;
        if (sb != bottom)
            c->m_nHeight = sb - c->m_nTop;
        else
            c->m_nHeight = bottom - c->m_nTop;
    }
}

void CFrame::ScaleChildren(int w, int h)
{
    // The last size is the divisor below, so without a positive one nothing is scaled.
    if (!m_pSubDoc || m_nLastWidth <= 0 || m_nLastHeight <= 0)
        return;
    const double ex = double(w) / m_nLastWidth;
    const double ey = double(h) / m_nLastHeight;
    if (ex == 1.0 && ey == 1.0)
        return;
    for (CFrame* c : m_pSubDoc->Frames()) {
        c->m_nLeft = CGeneralFunctions::RoundToNearest(c->m_nLeft * ex);
        c->m_nTop = CGeneralFunctions::RoundToNearest(c->m_nTop * ey);
        // Pictures and lines are cut down to whole units, while other members are rounded: at a
        // factor of 1.25 a width of 335 becomes 418 for a picture and 419 for a text frame.
        if (c->m_bPictureFrame || c->m_bLine) {
            c->m_nWidth = int(c->m_nWidth * ex);
            c->m_nHeight = int(c->m_nHeight * ey);
            if (c->m_bPolyline)
                c->ScalePoints();
        } else {
            c->m_nWidth = CGeneralFunctions::RoundToNearest(c->m_nWidth * ex);
            c->m_nHeight = CGeneralFunctions::RoundToNearest(c->m_nHeight * ey);
            c->m_nLastWidth = c->m_nWidth;
            c->m_nLastHeight = c->m_nHeight;
        }
    }
    // The next base is the frame's own size, not w and h, so the frame must already have its new
    // size here for later factors to be right.
    m_nLastWidth = m_nWidth;
    m_nLastHeight = m_nHeight;
}

void CFrame::FlipChildren(bool vertical, bool horizontal)
{
    if (!m_pSubDoc)
        return;
    // The flags are toggled, so a second identical call undoes the first; the members' positions
    // are not mirrored.
    for (CFrame* c : m_pSubDoc->Frames()) {
        if (vertical)
            c->m_bFlipVert = !c->m_bFlipVert;
        if (horizontal)
            c->m_bFlipHorz = !c->m_bFlipHorz;
    }
}

void CFrame::Serialize(CArchive& ar)
{
    struct ArchiveFields {
        CArchive& ar;
        void operator()(int& v, const int&) { ar.Int(v); }
        void operator()(QString& v, const QString&) { ar.String(v); }
        void operator()(CRect& v, const CRect&) { ar.Rect(v); }
        void rotation(CFrame& f, const CFrame&)
        {
            if (ar.IsStoring()) {
                // A rotation read from the file and not changed since is
                // written back as read, so a double's rounding cannot
                // change the bytes.
                if (f.m_dRotation != f.m_nRotationX1000 * 0.001)
                    f.m_nRotationX1000 = int(std::trunc(f.m_dRotation * 1000.0));
                ar.WriteInt(f.m_nRotationX1000);
            } else {
                f.m_nRotationX1000 = ar.ReadInt();
                f.m_dRotation = f.m_nRotationX1000 * 0.001;
            }
        }
    };
    ArchiveFields fields{ar};
    storedValues(*this, *this, fields);
    ar.List(m_points);
    if (ar.IsLoading()) {
        // Loading replaces whatever content the frame had, while storing a frame without content
        // makes an empty subdocument, since the record has one in either case.
        delete m_pSubDoc;
        m_pSubDoc = new CSubDocument;
        m_pSubDoc->SetOwnerFrame(this);
    } else if (!m_pSubDoc) {
        m_pSubDoc = new CSubDocument;
        m_pSubDoc->SetOwnerFrame(this);
    }
    ar.Enter();
    m_pSubDoc->Serialize(ar);
    ar.Leave();
    if (ar.IsLoading()) {
        // The content kind and selection state are not in the record, so they are derived from the
        // flags just read; callouts and tables without the member flag count as text frames.
        m_nContentKind = (m_bLine || m_bPictureFrame || m_bHasChildren) ? 2 : 1;
        m_nSelState = m_nContentKind == 2 ? 2 : 1;
    }
}
