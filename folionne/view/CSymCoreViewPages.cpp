// The page view's page commands: turning to the next or previous page or
// spread (a page is added past the last one, with copies of the master
// elements), going to a page, the page lists people type and the page
// numbered 1.
#include "CSymCoreView.h"

#include "CAppContext.h"
#include "CMasterElementsDlg.h"
#include "CPageNumberDlg.h"
#include "CPasteFramesDlg.h"
#include "CFrame.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"

#include <QMap>

#include <memory>

namespace {

// A frame and its children go to page p.
void setPage(CFrame* f, int p)
{
    // Children carry a page number of their own, and drawing tests it frame by frame, so a copy
    // whose children kept the old number would show up without them. The recursion reaches frames
    // nested at any depth.
    f->SetPage(p);
    if (f->HasChildren() && f->Content())
        for (CFrame* c : f->Content()->Frames())
            setPage(c, p);
}

// The number at the start of a text as the C library reads it: blanks
// skipped, a sign, digits; no number reads as 0.
int leadingNumber(const QString& text)
{
    int i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        negative = text.at(i++) == QLatin1Char('-');
    qint64 n = 0;
    while (i < text.size() && text.at(i).isDigit() && n < 1000000000)
        n = n * 10 + text.at(i++).digitValue();
    return int(negative ? -n : n);
}

} // namespace

// Puts a copy of each master element on the pages first to last, both included; with first above
// last nothing is added. The callers have already raised the page count and recomputed the breaks,
// since the copies are placed by the tops of the new pages.
void CSymCoreView::AddPages(int first, int last)
{
    if (!m_pDoc)
        return;
    CSubDocument* main = m_pDoc->m_pMainSubDoc;
    // The source of each master element: the last frame in the list that
    // carries its id.
    QMap<int, CFrame*> sources;
    for (CFrame* f : main->Frames())
        if (f->LinkId() >= 0)
            sources.insert(f->LinkId(), f);
    // The sources were gathered before this loop, so the frames appended here are not taken for
    // sources of later pages.
    for (int p = first; p <= last; ++p) {
        for (CFrame* source : std::as_const(sources)) {
            auto* copy = new CFrame;
            copy->CopyFrom(*source, -1);
            copy->SetParent(main);
            main->AppendFrame(copy);
            // Tops run on through the whole document, so the source's page top is taken off and
            // the new page's put on. An element 500 below the top of page 2 lands 500 below the
            // top of page 5. GetPageTop counts pages from 0, hence the - 1.
            copy->SetTop(copy->Top() + GetPageTop(p - 1) - GetPageTop(source->Page() - 1));
            setPage(copy, p);
        }
    }
}

// OnNextPage, OnPrevPage and GoToPage end here once m_nCurPage is set. It runs even when the page
// did not change, so turning back on page 1 still moves the cursor to the start and drops the
// selection.
void CSymCoreView::pageChanged()
{
    // The main text becomes current with its cursor at the start; nothing
    // stays selected.
    if (!m_pDoc)
        return;
    m_pCurSubDoc = m_pDoc->m_pMainSubDoc;
    m_pCurSubDoc->Cursor().Reset();
    ResetSelectionToCaret();
    ClearFrameSelection();
    ComputePageGeometry(viewport()->size());
    UpdateScrollSizes();
    Refresh();
}

void CSymCoreView::OnNextPage()
{
    if (!m_pDoc)
        return;
    // In layout 3 m_nCurPage counts spreads: the first is page 1 alone, and spread k holds pages
    // 2k - 2 and 2k - 1. In layout 2 it is the page number itself.
    const int layout = PageLayout();
    if (layout == 3) {
        // With 4 pages the last spread is 4 / 2 + 1 = 3. Turning on from it raises the count to 6,
        // adds pages 5 and 6 and shows spread 4, which has page 6 on the left and no right page
        // yet.
        if (m_nCurPage >= m_pDoc->m_nPageCount / 2 + 1) {
            // Pages added are one undo step, so that undoing a later
            // change does not take them away with it.
            m_pDoc->SaveUndoState();
            // The old count is kept before it is overwritten, because it marks where the new pages
            // begin.
            const int old = m_pDoc->m_nPageCount;
            m_pDoc->m_nPageCount = 2 * m_nCurPage;
            m_pDoc->ComputePageBreaks();
            AddPages(old + 1, 2 * m_nCurPage);
            m_pDoc->SetModifiedFlag(true);
            saveUndo();
        }
        ++m_nCurPage;
    } else if (layout == 2) {
        if (m_nCurPage >= m_pDoc->m_nPageCount) {
            m_pDoc->SaveUndoState();
            m_pDoc->m_nPageCount = m_nCurPage + 1;
            m_pDoc->ComputePageBreaks();
            AddPages(m_nCurPage + 1, m_nCurPage + 1);
            m_pDoc->SetModifiedFlag(true);
            saveUndo();
        }
        ++m_nCurPage;
    }
    pageChanged();
}

void CSymCoreView::OnPrevPage()
{
    // One step is a spread or a page, depending on the layout, and it stops at 1. A missing
    // document is caught in pageChanged.
    if (m_nCurPage > 1)
        --m_nCurPage;
    pageChanged();
}

void CSymCoreView::GoToPage(int page)
{
    if (!m_pDoc || page < 1)
        return;
    // All pages between the old end and the wanted one are added, each with its master copies. No
    // undo state is saved here; the paste commands save theirs before they call this.
    if (m_pDoc->m_nPageCount < page) {
        const int old = m_pDoc->m_nPageCount;
        m_pDoc->m_nPageCount = page;
        m_pDoc->ComputePageBreaks();
        AddPages(old + 1, page);
        m_pDoc->SetModifiedFlag(true);
    }
    // Pages 4 and 5 both give spread 3 in layout 3. Page 1 is set whatever the layout is; other
    // pages leave m_nCurPage alone when the layout is neither 2 nor 3.
    if (page == 1)
        m_nCurPage = 1;
    else if (PageLayout() == 3)
        m_nCurPage = page / 2 + 1;
    else if (PageLayout() == 2)
        m_nCurPage = page;
    pageChanged();
}

// Reads lists such as "3,5-7,10-", which for 12 pages gives 3, 5, 6, 7, 10, 11, 12. Order and
// duplicates stay as typed, and an item without a number gives 0, so callers must skip values
// below 1.
QList<int> CSymCoreView::ParsePageList(const QString& text, int pageCount)
{
    // At most 200 pages: a longer list is cut there.
    const int most = 200;
    QList<int> pages;
    QString rest = text;
    while (!rest.isEmpty() && pages.size() < most) {
        const int comma = rest.indexOf(QLatin1Char(','));
        const QString item = comma < 0 ? rest : rest.left(comma);
        rest = comma < 0 ? QString() : rest.mid(comma + 1);
        const int hyphen = item.indexOf(QLatin1Char('-'));
        if (hyphen < 0) {
            pages << leadingNumber(item);
            continue;
        }
        const int a = leadingNumber(item.left(hyphen));
        QString tail = item.mid(hyphen + 1);
        // A second hyphen ends the range: "2-4-9" is read as 2 to 4.
        const int nextHyphen = tail.indexOf(QLatin1Char('-'));
        if (nextHyphen >= 0)
            tail = tail.left(nextHyphen);
        int b = leadingNumber(tail);
        // An open range at the end runs to the last page; one followed by
        // more items stores nothing.
        if (b == 0 && comma < 0)
            b = pageCount;
        // A range that runs backwards, such as "7-5", stores nothing. The limit is tested for each
        // page too, so "1-500" stops after 200 pages.
        for (int p = a; p <= b && pages.size() < most; ++p)
            pages << p;
    }
    return pages;
}

void CSymCoreView::SetPageNumberStart(int page)
{
    if (!m_pDoc)
        return;
    // The offset is the number of pages before the one numbered 1: starting at page 3 stores 2,
    // and RunDisplayText then prints 3 - 2 = 1 there. Choosing the same start again makes no undo
    // step.
    if (m_pDoc->m_nPageNumberOffset == page - 1)
        return;
    m_pDoc->m_nPageNumberOffset = page - 1;
    m_pDoc->SetModifiedFlag(true);
    // One step back, as every other change of the pages.
    saveUndo();
    viewport()->update();
}

// ---- copying frames to pages

void CSymCoreView::clearPageClipboard()
{
    // The view owns the copied frames. The list of tops runs parallel to them by index, so both
    // are emptied together.
    qDeleteAll(m_listPageFrames);
    m_listPageFrames.clear();
    m_pageClipboardTops.clear();
}

CFrame* CSymCoreView::copyFrameToPage(CFrame* source, int page, int locks, bool childLocks, int sourceTop)
{
    CSubDocument* main = m_pDoc->m_pMainSubDoc;
    auto* copy = new CFrame;
    copy->CopyFrom(*source, -1);
    main->AppendFrame(copy);
    // A sourceTop of 0 or more is the page top noted when the frame was copied; a negative one
    // means the source still sits on its page, whose top is asked for now.
    copy->SetTop(copy->Top() + GetPageTop(page - 1) - (sourceTop >= 0 ? sourceTop : GetPageTop(source->Page() - 1)));
    copy->SetPage(page);
    copy->SetPageIndex();
    // WordPage and the table drawing climb from content to its owner frame, so the content has to
    // name the copy as its owner.
    if (copy->Content())
        copy->Content()->SetOwnerFrame(copy);
    copy->SetParent(main);
    setPage(copy, page);
    // Bit 1 locks the position and bit 2 the content. A bit that is not set leaves that lock as
    // CopyFrom left it.
    if (locks & 1)
        copy->SetPositionLocked(1);
    if (locks & 2)
        copy->SetContentLocked(1);
    if (childLocks && copy->HasChildren() && copy->Content())
        for (CFrame* c : copy->Content()->Frames()) {
            c->SetPositionLocked(copy->IsPositionLocked());
            c->SetContentLocked(copy->IsContentLocked());
        }
    return copy;
}

void CSymCoreView::afterPageCopies()
{
    // The callers saved the state before copying; the flag is reset and the state is saved again
    // with the copies in place.
    m_pDoc->m_bUndoSaved = 0;
    m_pDoc->SaveUndoState();
    m_pDoc->SetModifiedFlag(true);
    m_pTracker = nullptr;
    m_listSelFrames.clear();
    m_pCurSubDoc = m_pDoc->m_pMainSubDoc;
    m_pCurSubDoc->Cursor().Reset();
    ResetSelectionToCaret();
    Refresh();
    viewport()->update();
    emit changed();
}

void CSymCoreView::OnCopyCurrentPage()
{
    if (!m_pDoc)
        return;
    // The page is kept as it is now: later changes to its frames, their
    // deletion or an undo that makes them anew change nothing pasted.
    clearPageClipboard();
    const int shown = ShownPage();
    for (CFrame* f : m_pDoc->m_pMainSubDoc->Frames())
        if (f->Page() == shown) {
            auto* copy = new CFrame;
            copy->CopyFrom(*f, -1);
            if (copy->Content())
                copy->Content()->SetOwnerFrame(copy);
            // The kept frame belongs to no sub-document; clearPageClipboard deletes it.
            copy->SetParent(nullptr);
            m_listPageFrames << copy;
            m_pageClipboardTops << GetPageTop(shown - 1);
        }
}

bool CSymCoreView::CanPastePage() const
{
    return !m_listPageFrames.isEmpty();
}

void CSymCoreView::OnPastePage()
{
    const QList<CFrame*> frames = m_listPageFrames;
    if (!m_pDoc || frames.isEmpty())
        return;
    CPageCopyRequest request;
    if (!askPageCopyRequest(request, false))
        return;
    m_pDoc->SaveUndoState();
    QString text = request.pages;
    // Without this "-5" would be read as the range 0 to 5; now it means page 5.
    while (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char(',')))
        text.remove(0, 1);
    // The list is worked out once, against the count before pasting, so pages that GoToPage adds
    // on the way do not lengthen an open range.
    for (int p : ParsePageList(text, m_pDoc->m_nPageCount)) {
        if (p < 1)
            continue;
        if (p > m_pDoc->m_nPageCount)
            GoToPage(p);
        for (int i = 0; i < frames.size(); ++i)
            copyFrameToPage(frames.at(i), p, request.locks, false, m_pageClipboardTops.value(i));
    }
    afterPageCopies();
}

void CSymCoreView::OnCopyFrameToPages()
{
    if (!m_pDoc || (!m_pTracker && m_listSelFrames.size() < 2))
        return;
    QList<CFrame*> frames;
    if (m_pTracker)
        frames << m_pTracker;
    // The tracker may be in the selection as well and must not be copied twice. The test at the
    // top ensures that the list has at least one frame, which frames.first() relies on.
    for (CFrame* f : m_listSelFrames)
        if (!frames.contains(f))
            frames << f;
    CPageCopyRequest request;
    if (!askPageCopyRequest(request, true))
        return;
    m_pDoc->SaveUndoState();
    QString text = request.pages;
    while (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char(',')))
        text.remove(0, 1);
    QList<int> pages = ParsePageList(text, m_pDoc->m_nPageCount);
    const int m = m_pDoc->m_nNextMasterId;
    if (request.master) {
        // A master element goes on every other page of the document.
        pages.clear();
        for (int p = 1; p <= m_pDoc->m_nPageCount; ++p)
            if (p != frames.first()->Page())
                pages << p;
        // With no other page there is nothing to copy to; the first frame just takes an id, so
        // that AddPages copies it onto pages added later.
        if (pages.isEmpty()) {
            frames.first()->SetLinkId(m_pDoc->m_nNextMasterId++);
            afterPageCopies();
            return;
        }
    }
    for (int p : std::as_const(pages)) {
        if (p < 1)
            continue;
        // The counter goes back for each page so that a frame keeps one id throughout: starting
        // from 7, two frames get 7 and 8 on every page, and the counter ends at 9.
        m_pDoc->m_nNextMasterId = m;
        if (p > m_pDoc->m_nPageCount)
            GoToPage(p);
        for (CFrame* f : frames) {
            CFrame* copy = copyFrameToPage(f, p, request.locks, true);
            if (request.master) {
                f->SetLinkId(m_pDoc->m_nNextMasterId);
                copy->SetLinkId(f->LinkId());
                ++m_pDoc->m_nNextMasterId;
            }
        }
    }
    afterPageCopies();
}

void CSymCoreView::OnCreateMasterElement()
{
    if (!m_pDoc || !m_pTracker)
        return;
    CFrame* frame = m_pTracker;
    if (!frame->RotatedFile().isEmpty()) {
        tellPerson(QStringLiteral("No puede hacer que un marco con giro sea un elemento maestro."));
        return;
    }
    const QList<CFrame*> sources{frame};
    CMasterRequest request;
    if (!askMasterRequest(request))
        return;
    m_pDoc->SaveUndoState();
    const int n = m_pDoc->m_nNextMasterId;
    const int from = request.fromCurrentPage ? frame->Page() : 1;
    // The side becomes 1 or 2 for a choice of 0 or 1, which DrawFrameContent reads as even or odd
    // pages only. Copies are still made on pages of both kinds; the side is tested when drawing.
    frame->SetMasterSide(request.where + 1);
    QList<int> pages;
    for (int p = from; p <= m_pDoc->m_nPageCount; ++p)
        if (p != frame->Page())
            pages << p;
    // Children take over the final locks of their frame, whether set here or before.
    const auto lock = [&request](CFrame* f) {
        if (request.lock & 1)
            f->SetPositionLocked(1);
        if (request.lock & 2)
            f->SetContentLocked(1);
        if (f->HasChildren() && f->Content())
            for (CFrame* c : f->Content()->Frames()) {
                c->SetPositionLocked(f->IsPositionLocked());
                c->SetContentLocked(f->IsContentLocked());
            }
    };
    if (pages.isEmpty()) {
        frame->SetLinkId(m_pDoc->m_nNextMasterId++);
    } else {
        for (int p : std::as_const(pages)) {
            m_pDoc->m_nNextMasterId = n;
            for (CFrame* f : sources) {
                CFrame* copy = copyFrameToPage(f, p, 0, false);
                lock(copy);
                f->SetLinkId(m_pDoc->m_nNextMasterId);
                copy->SetLinkId(f->LinkId());
                lock(f);
                ++m_pDoc->m_nNextMasterId;
            }
        }
    }
    afterPageCopies();
}

bool CSymCoreView::askPageCopyRequest(CPageCopyRequest& request, bool withMaster)
{
    // When the askPageCopy function is set it answers in place of the dialog. False means
    // cancelled, and the callers then leave the document untouched.
    if (askPageCopy)
        return askPageCopy(request, withMaster);
    std::unique_ptr<CPastePageDlg> dialog;
    // A second pointer to the same dialog, which the unique_ptr owns. It stays null when no master
    // choice is offered, and request.master then comes out false.
    CPasteFramesDlg* frames = nullptr;
    if (withMaster)
        dialog.reset(frames = new CPasteFramesDlg(this));
    else
        dialog = std::make_unique<CPastePageDlg>(this);
    if (dialog->exec() != QDialog::Accepted)
        return false;
    request.pages = dialog->PageList();
    request.locks = dialog->LockFlags();
    request.master = frames && frames->MakeMaster();
    return true;
}

bool CSymCoreView::askMasterRequest(CMasterRequest& request)
{
    if (askMasterElement)
        return askMasterElement(request);
    CMasterElementsDlg dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    request.where = dialog.Placement();
    request.fromCurrentPage = dialog.StartIndex() == 1;
    request.lock = dialog.LockFlags();
    return true;
}

void CSymCoreView::OnStartPageNumbers()
{
    if (!m_pDoc)
        return;
    // The page now numbered 1 is offered as the starting value, the inverse of what
    // SetPageNumberStart stores.
    int page = m_pDoc->m_nPageNumberOffset + 1;
    if (askStartPage) {
        if (!askStartPage(&page))
            return;
    } else {
        CPageNumberDlg dialog(m_pDoc->m_nPageCount, page, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        page = dialog.StartPage();
    }
    SetPageNumberStart(page);
}
