// A frame's own scroll bar: a text frame on a page with its scroll bar on
// whose text is taller than its text area scrolls the text inside itself. The frame keeps how
// far (CFrame::m_nScrollV, points); the painting draws the text that much
// higher, clipped to the text area, and the caret and the hit test place
// the text where it is drawn.
#include "CFrame.h"
#include "CParagraph.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"

#include <QScrollBar>
#include <QSet>
#include <QSignalBlocker>
#include <QStyle>

bool CSymCoreView::scrollsOwnText(const CFrame* frame) const
{
    return m_pDoc && frame && frame->Parent() == m_pDoc->m_pMainSubDoc && frame->ContentScrollRange() > 0;
}

int CSymCoreView::ContentScroll(const CSubDocument* sub) const
{
    if (!sub || !m_pDoc)
        return 0;
    const CFrame* f = sub->OwnerFrame();
    if (!f || f->Parent() != m_pDoc->m_pMainSubDoc || f->ContentScroll() <= 0)
        return 0;
    // Text that shrank since keeps no scroll beyond its end.
    return 20 * qMin(f->ContentScroll(), f->ContentScrollRange());
}

QRect CSymCoreView::FrameTextClip(const CFrame* frame) const
{
    if (!scrollsOwnText(frame))
        return QRect();
    CRect r = GetFrameRect(frame);
    OffsetFrameRectForPage(frame, r);
    return FrameTextClip(frame, r);
}

QRect CSymCoreView::FrameTextClip(const CFrame* frame, const CRect& r) const
{
    if (!scrollsOwnText(frame))
        return QRect();
    int offset[2] = {}, size[2] = {};
    frame->GetTextArea(offset, size);
    // Across, inside the border band; down, the text area, so that no
    // scrolled line is drawn over the border or the inner spacing.
    const int border = qMax(0, frame->BorderWidth());
    const int left = r.left + qMin(border, offset[0]);
    const int right = r.right - qMin(border, offset[0]);
    if (right <= left || size[1] <= 0)
        return QRect();
    return QRect(left, r.top + offset[1], right - left, size[1]);
}

void CSymCoreView::SetFrameScroll(CFrame* frame, int points)
{
    if (!frame)
        return;
    const int to = qBound(0, points, frame->ContentScrollRange());
    if (QScrollBar* bar = m_frameBars.value(frame)) {
        const QSignalBlocker quiet(bar);
        bar->setValue(to);
    }
    if (to == frame->ContentScroll())
        return;
    frame->SetContentScroll(to);
    viewport()->update();
}

QScrollBar* CSymCoreView::FrameScrollBar(const CFrame* frame) const
{
    return m_frameBars.value(frame);
}

CFrame* CSymCoreView::frameOfBar(const QScrollBar* bar) const
{
    if (!m_pDoc)
        return nullptr;
    // The frame is looked for among the page's frames: a bar may outlive
    // its frame until the next update drops it.
    for (CFrame* f : m_pDoc->m_pMainSubDoc->Frames()) {
        if (m_frameBars.value(f) == bar)
            return f;
    }
    return nullptr;
}

void CSymCoreView::UpdateFrameScrollBars()
{
    m_bFrameBarsPending = false;
    QSet<const CFrame*> shown;
    const int width = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    if (m_pDoc) {
        for (CFrame* f : m_pDoc->m_pMainSubDoc->Frames()) {
            if (!isPageShown(f->Page()) || (f->MasterSide() == 1 && f->Page() % 2)
                || (f->MasterSide() == 2 && f->Page() % 2 == 0))
                continue;
            const int range = f->ContentScrollRange();
            f->SetContentScroll(qBound(0, f->ContentScroll(), range));
            if (!scrollsOwnText(f))
                continue;
            const QRect device = FrameDeviceRect(f);
            // A frame shown too small to hold a bar goes without.
            if (device.width() < 2 * width || device.height() < 2 * width)
                continue;
            shown.insert(f);
            QScrollBar*& bar = m_frameBars[f];
            if (!bar) {
                bar = new QScrollBar(Qt::Vertical, viewport());
                // Typing goes on in the text after the bar was used.
                bar->setFocusPolicy(Qt::NoFocus);
                bar->setCursor(Qt::ArrowCursor);
                QScrollBar* self = bar;
                connect(bar, &QScrollBar::valueChanged, this, [this, self](int value) {
                    if (CFrame* frame = frameOfBar(self))
                        SetFrameScroll(frame, value);
                });
            }
            int offset[2] = {}, size[2] = {};
            f->GetTextArea(offset, size);
            const int page = qMax(1, size[1] / 20);
            {
                const QSignalBlocker quiet(bar);
                bar->setRange(0, range);
                bar->setPageStep(page);
                bar->setSingleStep(qMax(1, page / 6));
                bar->setValue(f->ContentScroll());
            }
            bar->setGeometry(device.right() + 1 - width, device.top(), width, device.height());
            bar->show();
        }
    }
    for (auto it = m_frameBars.begin(); it != m_frameBars.end();) {
        if (shown.contains(it.key())) {
            ++it;
            continue;
        }
        it.value()->hide();
        it.value()->deleteLater();
        it = m_frameBars.erase(it);
    }
}

bool CSymCoreView::KeepCaretInFrame()
{
    CFrame* f = m_pTracker;
    // Only while the frame's text is being written (a frame selected as a
    // whole shows no caret).
    if (!m_pDoc || !f || !m_pCurSubDoc || m_pCurSubDoc != f->Content() || IsObjectState() || EditMode() == 2
        || !scrollsOwnText(f))
        return false;
    int height = 0;
    const QPoint caret = PosToPoint(m_pCurSubDoc->Cursor(), m_pCurSubDoc, &height);
    if (caret.x() < 0)
        return false;
    const QRect band = FrameTextClip(f);
    if (band.isEmpty())
        return false;
    int twips = 0;
    if (caret.y() < band.top())
        twips = caret.y() - band.top();
    else if (caret.y() + height > band.top() + band.height())
        twips = qMin(caret.y() + height - band.top() - band.height(), caret.y() - band.top());
    if (twips == 0)
        return false;
    // Whole points, far enough to show the line.
    const int points = twips < 0 ? -((-twips + 19) / 20) : (twips + 19) / 20;
    const int before = f->ContentScroll();
    SetFrameScroll(f, before + points);
    return f->ContentScroll() != before;
}
