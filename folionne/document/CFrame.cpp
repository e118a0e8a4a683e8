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
    std::fill(std::begin(m_nEdgesX), std::end(m_nEdgesX), EmptyEdge);
    std::fill(std::begin(m_nEdgesY), std::end(m_nEdgesY), EmptyEdge);
}

CFrame::~CFrame()
{
    DeleteContent();
    FreePicture();
}

CArchiveObject* CFrame::Clone() const
{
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
    delete m_pSubDoc;
    m_pSubDoc = nullptr;
    qDeleteAll(m_points);
    m_points.clear();
}

int CFrame::TextInset() const
{
    return m_nBorderWidth + m_nLineThickness + m_nInternalSpace + int(std::trunc(0.293 * m_nCornerRadius));
}

void CFrame::GetTextArea(int offset[2], int size[2]) const
{
    const int W = GetWidth();
    const int H = GetHeight();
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
    const int inset = TextInset();
    offset[0] = inset;
    offset[1] = inset;
    size[0] = W - 2 * inset;
    size[1] = H - 2 * inset;
}

int CFrame::ContentScrollRange() const
{
    if (!m_bScrollBar || !IsPlainFrame() || m_bCallout || !m_pSubDoc || m_pSubDoc->m_paragraphs.isEmpty())
        return 0;
    int offset[2] = {}, size[2] = {};
    GetTextArea(offset, size);
    const int over = m_pSubDoc->m_paragraphs.last()->m_nBottom - qMax(0, size[1]);
    // Whole points, the last one reaching the text's foot.
    return over > 0 ? (over + 19) / 20 : 0;
}

bool CFrame::IsPlainFrame() const
{
    return !m_bLine && !m_bPictureFrame && !m_bHasChildren && !m_bRotated;
}

bool CFrame::IsTableCell() const
{
    return m_pParent && m_pParent->m_pOwnerFrame && m_pParent->m_pOwnerFrame->m_bHasChildren;
}

bool CFrame::IsInGroup() const
{
    return IsTableCell();
}

CFrame* CFrame::GroupOf(CFrame* frame)
{
    if (!frame)
        return nullptr;
    if (frame->m_bHasChildren)
        return frame;
    return frame->m_pParent ? frame->m_pParent->m_pOwnerFrame : nullptr;
}

void CFrame::CreateContent(int borderColour, int fillColour, int lineColour, int borderWidth, int lineThickness,
                           int cornerRadius, int side1, int side2, int side3, int side4)
{
    delete m_pSubDoc;
    m_pSubDoc = new CSubDocument;
    m_pSubDoc->m_bFixedSize = m_bFixedSize;
    m_pSubDoc->m_pOwnerFrame = this;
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
    if (m_bPictureFrame || m_bHasChildren || m_bLine || m_bCallout)
        m_nInternalSpace = 0;
    else if (m_bFixedSize)
        m_nInternalSpace = CAppEnvironment::GetProfileInt(QStringLiteral("Frames"), QStringLiteral("Internal Space"), 0);
    else
        m_nInternalSpace = 1;
    int offset[2] = {}, size[2] = {};
    GetTextArea(offset, size);
    m_pSubDoc->m_ptOrigin.x = offset[0];
    m_pSubDoc->m_ptOrigin.y = offset[1];
    m_pSubDoc->m_nWidth = size[0];
    m_pSubDoc->m_nHeight = qMax(500, size[1]);
    if (CAppEnvironment::GetProfileInt(QStringLiteral("Frames"), QStringLiteral("Fit Pictures"), 0)) {
        m_pSubDoc->m_nFitPictures = 1;
        const int fit = qMin(size[0], (size[1] - m_pSubDoc->m_currentFont.lfHeight) * 100 / 105);
        m_pSubDoc->m_nCurrentGraphicSize = m_pSubDoc->m_nDefaultGraphicSize = fit;
    } else {
        m_pSubDoc->m_nFitPictures = 0;
    }
}

void CFrame::UpdateContentBounds()
{
    if (!m_pSubDoc)
        return;
    int offset[2] = {}, size[2] = {};
    GetTextArea(offset, size);
    m_pSubDoc->m_ptOrigin.x = offset[0];
    m_pSubDoc->m_ptOrigin.y = offset[1];
    m_pSubDoc->m_nWidth = size[0];
    m_pSubDoc->m_nHeight = qMax(500, size[1]);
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
        for (CFrame* c : m_pSubDoc->m_frames) {
            c->m_nPage = m_nPage;
            c->SetPageIndex();
        }
        return;
    }
    for (CParagraph* p : m_pSubDoc->m_paragraphs)
        for (CPicsWord* w : p->m_words)
            w->m_nPageIndex = m_nPage;
}

void CFrame::CopyFrom(const CFrame& s, int pageIndex)
{
    m_nHeight = s.m_nHeight;
    m_nWidth = s.m_nWidth;
    m_nLastHeight = s.m_nLastHeight;
    m_nLastWidth = s.m_nLastWidth;
    m_crFill = s.m_crFill;
    m_crBorder = s.m_crBorder;
    m_bFixedSize = s.m_bFixedSize;
    m_nCornerRadius = s.m_nCornerRadius;
    m_nInternalSpace = s.m_nInternalSpace;
    m_nLineThickness = s.m_nLineThickness;
    for (int i = 0; i < 4; ++i)
        m_nSideValues[i] = s.m_nSideValues[i];
    m_nBorderWidth = s.m_nBorderWidth;
    m_nLeft = s.m_nLeft;
    m_nTop = s.m_nTop;
    m_pParent = s.m_pParent;
    m_bScrollBar = s.m_bScrollBar;
    m_crLine = s.m_crLine;
    m_bPictureFrame = s.m_bPictureFrame;
    m_bHasChildren = s.m_bHasChildren;
    m_bHover = s.m_bHover;
    m_bFlipVert = s.m_bFlipVert;
    m_bFlipHorz = s.m_bFlipHorz;
    m_nMasterId = s.m_nMasterId;
    m_bLockPosition = s.m_bLockPosition;
    m_bLockContent = s.m_bLockContent;
    m_bLine = s.m_bLine;
    m_nLineWeight = s.m_nLineWeight;
    m_crLineColour = s.m_crLineColour;
    m_nArrowFlags = s.m_nArrowFlags;
    m_nLineStyle = s.m_nLineStyle;
    m_nNewPictureMode = s.m_nNewPictureMode;
    m_nVertAlign = s.m_nVertAlign;
    m_bCallout = s.m_bCallout;
    m_strCalloutFile = s.m_strCalloutFile;
    m_nCalloutShape = s.m_nCalloutShape;
    m_bCalloutFlipHorz = s.m_bCalloutFlipHorz;
    m_bCalloutFlipVert = s.m_bCalloutFlipVert;
    m_nDragAxis = s.m_nDragAxis;
    m_nFrameValue5 = s.m_nFrameValue5;
    m_dRotation = s.m_dRotation;
    m_nRotationX1000 = s.m_nRotationX1000;
    m_strRotatedFile = s.m_strRotatedFile;
    m_bRotated = s.m_bRotated;
    m_nRotatedWidth = s.m_nRotatedWidth;
    m_nRotatedHeight = s.m_nRotatedHeight;
    m_nContentKind = s.m_nContentKind;
    m_bPolyline = s.m_bPolyline;
    m_nColumns = s.m_nColumns;
    m_nRows = s.m_nRows;
    m_bTable = s.m_bTable;
    m_nMasterSide = s.m_nMasterSide;
    m_nSelState = s.m_nSelState;
    // A snapshot must bring back what the archive keeps: the reserved
    // values go with the copy as well.
    for (int i = 0; i < 16; ++i)
        m_nReserved[i] = s.m_nReserved[i];
    for (int i = 0; i < 19; ++i)
        m_strFrameText[i] = s.m_strFrameText[i];
    for (int i = 0; i < 4; ++i)
        m_rcFrame[i] = s.m_rcFrame[i];
    qDeleteAll(m_points);
    m_points.clear();
    for (const CInstructions* p : s.m_points)
        m_points.append(static_cast<CInstructions*>(p->Clone()));
    delete m_pSubDoc;
    m_pSubDoc = new CSubDocument;
    if (s.m_pSubDoc) {
        m_pSubDoc->CopyFrom(*s.m_pSubDoc, pageIndex);
        for (CFrame* c : m_pSubDoc->m_frames)
            c->m_pParent = m_pSubDoc;
    }
    m_pSubDoc->m_pOwnerFrame = this;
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
    const int limit = qMin(m_nHeight - 2 * m_nBorderWidth, m_nWidth - 2 * m_nBorderWidth) / 2;
    m_nCornerRadius = qMin(radius, limit);
    if (radius > limit)
        CAppEnvironment::WriteProfileInt(frames, QStringLiteral("Corner Radius"), limit);
    m_nLineThickness = CAppEnvironment::GetProfileInt(frames, QStringLiteral("Line Thickness"), 1);
    UpdateContentBounds();
    if (m_bPictureFrame == 2) {
        int offset[2] = {}, size[2] = {};
        GetTextArea(offset, size);
        FitPicture(size[0], size[1]);
    }
}

void CFrame::SetBounds(int w, int h, bool shrink, bool grow)
{
    if (!m_pSubDoc)
        return;
    const qint64 before = qint64(m_pSubDoc->m_nWidth) * m_pSubDoc->m_nHeight;
    m_pSubDoc->m_nWidth = w;
    m_pSubDoc->FormatWords(w);
    m_pSubDoc->LayoutParagraphs(0, 0);
    const int lastBottom = m_pSubDoc->m_paragraphs.isEmpty() ? 0 : m_pSubDoc->m_paragraphs.last()->m_nBottom;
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
    m_pSubDoc->LayoutAndGrowFrame(0, 0);
}

void CFrame::FitPicture(int w, int h)
{
    if (!m_pSubDoc || m_pSubDoc->m_paragraphs.isEmpty() || m_pSubDoc->m_paragraphs.first()->m_words.isEmpty())
        return;
    CPicsWord* word = m_pSubDoc->m_paragraphs.first()->m_words.first();
    if (word->m_graphics.isEmpty())
        return;
    CGraphic* g = word->m_graphics.first();
    if (m_bPictureFrame == 1) {
        g->m_rect.right = g->m_rect.left + w;
        g->m_rect.bottom = g->m_rect.top + h;
    } else {
        int a = CPictureLibrary::GetPictureAspect(CAppEnvironment::ResolvePicturePath(g->m_strPath, g->m_nColourMode));
        if (a <= 0)
            a = 50;
        const int hh = h == 0 ? 1 : h;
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
    word->m_rect.right = word->m_rect.left + qMax(w, g->m_rect.right);
    word->m_rect.bottom = word->m_rect.top + qMax(h, g->m_rect.bottom);
    m_pSubDoc->m_nWidth = g->m_rect.Width();
    g->m_bFlipVert = m_bFlipVert;
    g->m_bFlipHorz = m_bFlipHorz;
}

void CFrame::ScalePoints()
{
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

void CFrame::AddLinePoint(int flags, int w, int h, int x, int y)
{
    const CPoint origin = m_pParent ? m_pParent->GetPageOrigin() : CPoint();
    const int left = x - origin.x, top = y - origin.y;
    const int nl = qMin(m_nLeft, left), nt = qMin(m_nTop, top);
    const int nr = qMax(m_nLeft + m_nWidth, left + w), nb = qMax(m_nTop + m_nHeight, top + h);
    const int dx = m_nLeft - nl, dy = m_nTop - nt;
    if (dx || dy) {
        for (CInstructions* p : m_points) {
            p->m_nValues[0] += dx;
            p->m_nValues[1] += dy;
        }
    }
    m_nLeft = nl;
    m_nTop = nt;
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
    const CPoint from = oldParent ? oldParent->GetPageOrigin() : CPoint();
    const CPoint to = newParent->GetPageOrigin();
    if (oldParent)
        oldParent->RemoveFrame(this);
    m_nLeft += from.x - to.x;
    m_nTop += from.y - to.y;
    if (where == 0)
        newParent->m_frames.prepend(this);
    else if (where == -1 || where >= newParent->m_frames.size())
        newParent->m_frames.append(this);
    else
        newParent->m_frames.insert(where + 1, this);
    m_pParent = newParent;
}

void CFrame::FitGroupToChildren()
{
    CFrame* group = m_pParent ? m_pParent->m_pOwnerFrame : nullptr;
    if (!group || !group->m_pSubDoc || group->m_pSubDoc->m_frames.isEmpty())
        return;
    CSubDocument* content = group->m_pSubDoc;
    int l = INT_MAX, t = INT_MAX, r = INT_MIN, b = INT_MIN;
    for (const CFrame* c : content->m_frames) {
        l = qMin(l, c->m_nLeft);
        t = qMin(t, c->m_nTop);
        r = qMax(r, c->m_nLeft + c->GetWidth());
        b = qMax(b, c->m_nTop + c->GetHeight());
    }
    // Box in the group's content coordinates; the content origin sits at
    // the group's position plus the content's own origin.
    const int dx = l, dy = t;
    group->m_nLeft += dx;
    group->m_nTop += dy;
    group->m_nWidth = group->m_nLastWidth = r - l + 2 * content->m_ptOrigin.x;
    group->m_nHeight = group->m_nLastHeight = b - t + 2 * content->m_ptOrigin.y;
    for (CFrame* c : content->m_frames) {
        c->m_nLeft -= dx;
        c->m_nTop -= dy;
    }
}

namespace {

void insertEdge(int* table, int value)
{
    for (int i = 0; i < 99; ++i) {
        if (table[i] == value)
            return;
        if (table[i] > value) {
            for (int j = 99; j > i; --j)
                table[j] = table[j - 1];
            table[i] = value;
            return;
        }
    }
}

int mergeEdges(int* table)
{
    for (int i = 1; i < 99;) {
        if (table[i - 1] != CFrame::EmptyEdge && table[i] != CFrame::EmptyEdge && table[i] - table[i - 1] < 100) {
            for (int j = i; j < 99; ++j)
                table[j] = table[j + 1];
            table[99] = CFrame::EmptyEdge;
            continue;
        }
        ++i;
    }
    int count = 0;
    while (count < 99 && table[count] != CFrame::EmptyEdge)
        ++count;
    return count;
}

} // namespace

void CFrame::CollectGuideLines()
{
    for (int i = 0; i < 99; ++i)
        m_nEdgesX[i] = m_nEdgesY[i] = EmptyEdge;
    if (!m_pSubDoc)
        return;
    for (const CFrame* c : m_pSubDoc->m_frames) {
        insertEdge(m_nEdgesX, c->m_nLeft);
        insertEdge(m_nEdgesX, c->m_nLeft + c->m_nWidth);
        insertEdge(m_nEdgesY, c->m_nTop);
        insertEdge(m_nEdgesY, c->m_nTop + c->m_nHeight);
    }
    // The stored counts stay: a merged cell hides edges of the grid that
    // its table still has.
    mergeEdges(m_nEdgesX);
    mergeEdges(m_nEdgesY);
}

int CFrame::SnapX(int x) const
{
    for (int i = 0; i < 99; ++i)
        if (m_nEdgesX[i] != EmptyEdge && std::abs(m_nEdgesX[i] - x) < 100)
            return m_nEdgesX[i];
    return 0;
}

int CFrame::SnapY(int y) const
{
    for (int i = 0; i < 99; ++i)
        if (m_nEdgesY[i] != EmptyEdge && std::abs(m_nEdgesY[i] - y) < 100)
            return m_nEdgesY[i];
    return 0;
}

void CFrame::SnapChildrenToGuides()
{
    CollectGuideLines();
    if (!m_pSubDoc)
        return;
    for (CFrame* c : m_pSubDoc->m_frames) {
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
    if (!m_pSubDoc || m_nLastWidth <= 0 || m_nLastHeight <= 0)
        return;
    const double ex = double(w) / m_nLastWidth;
    const double ey = double(h) / m_nLastHeight;
    if (ex == 1.0 && ey == 1.0)
        return;
    for (CFrame* c : m_pSubDoc->m_frames) {
        c->m_nLeft = CGeneralFunctions::RoundToNearest(c->m_nLeft * ex);
        c->m_nTop = CGeneralFunctions::RoundToNearest(c->m_nTop * ey);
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
    m_nLastWidth = m_nWidth;
    m_nLastHeight = m_nHeight;
}

void CFrame::FlipChildren(bool vertical, bool horizontal)
{
    if (!m_pSubDoc)
        return;
    for (CFrame* c : m_pSubDoc->m_frames) {
        if (vertical)
            c->m_bFlipVert = !c->m_bFlipVert;
        if (horizontal)
            c->m_bFlipHorz = !c->m_bFlipHorz;
    }
}

void CFrame::Serialize(CArchive& ar)
{
    ar.Int(m_nHeight);
    ar.Int(m_nWidth);
    ar.Int(m_nLastHeight);
    ar.Int(m_nLastWidth);
    ar.Int(m_crFill);
    ar.Int(m_crBorder);
    ar.Int(m_bFixedSize);
    ar.Int(m_nCornerRadius);
    ar.Int(m_nLineThickness);
    ar.Int(m_nSideValues[0]);
    ar.Int(m_nSideValues[1]);
    ar.Int(m_nSideValues[3]);
    ar.Int(m_nSideValues[2]);
    ar.Int(m_nBorderWidth);
    ar.Int(m_nLeft);
    ar.Int(m_nTop);
    int* block1[] = {&m_bScrollBar, &m_crLine,         &m_nPage,        &m_bPictureFrame,  &m_bHasChildren,
                     &m_bHover,     &m_bFlipVert,      &m_bFlipHorz,    &m_nMasterId,      &m_bLockPosition,
                     &m_bLockContent, &m_bLine,        &m_nLineWeight,  &m_crLineColour,   &m_nArrowFlags,
                     &m_nLineStyle, &m_nNewPictureMode, &m_nVertAlign,  &m_bCallout};
    for (int* v : block1)
        ar.Int(*v);
    ar.String(m_strCalloutFile);
    int* block2[] = {&m_nCalloutShape, &m_bCalloutFlipHorz, &m_bCalloutFlipVert, &m_nDragAxis,   &m_nFrameValue5,
                     &m_bRotated,      &m_nRotatedWidth,    &m_nRotatedHeight,   &m_nInternalSpace,
                     &m_nColumns,      &m_nRows,            &m_bPolyline,        &m_bTable,      &m_nMasterSide};
    for (int* v : block2)
        ar.Int(*v);
    ar.Int(m_nReserved, 9);
    if (ar.IsStoring()) {
        // A rotation read from the file and not changed since is written
        // back as read, so a double's rounding cannot change the bytes.
        if (m_dRotation != m_nRotationX1000 * 0.001)
            m_nRotationX1000 = int(std::trunc(m_dRotation * 1000.0));
        ar.WriteInt(m_nRotationX1000);
    } else {
        m_nRotationX1000 = ar.ReadInt();
        m_dRotation = m_nRotationX1000 * 0.001;
    }
    ar.Int(m_nReserved + 9, 7);
    ar.String(m_strRotatedFile);
    ar.Strings(m_strFrameText, 19);
    ar.Rects(m_rcFrame, 4);
    ar.List(m_points);
    if (ar.IsLoading()) {
        delete m_pSubDoc;
        m_pSubDoc = new CSubDocument;
        m_pSubDoc->m_pOwnerFrame = this;
    } else if (!m_pSubDoc) {
        m_pSubDoc = new CSubDocument;
        m_pSubDoc->m_pOwnerFrame = this;
    }
    ar.Enter();
    m_pSubDoc->Serialize(ar);
    ar.Leave();
    if (ar.IsLoading()) {
        m_nContentKind = (m_bLine || m_bPictureFrame || m_bHasChildren) ? 2 : 1;
        m_nSelState = m_nContentKind == 2 ? 2 : 1;
    }
}
