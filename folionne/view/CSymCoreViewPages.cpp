// The page view's page commands: turning to the next or previous page or
// spread (a page is added past the last one, with copies of the master
// elements), going to a page, the page lists people type and the page
// numbered 1.
#include "CSymCoreView.h"

#include "CAppContext.h"
#include "CFrame.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"

#include <QMap>

namespace {

// A frame and its children go to page p.
void setPage(CFrame* f, int p)
{
    f->m_nPage = p;
    if (f->m_bHasChildren && f->m_pSubDoc)
        for (CFrame* c : f->m_pSubDoc->m_frames)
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

void CSymCoreView::AddPages(int first, int last)
{
    if (!m_pDoc)
        return;
    CSubDocument* main = m_pDoc->m_pMainSubDoc;
    // The source of each master element: the last frame in the list that
    // carries its id.
    QMap<int, CFrame*> sources;
    for (CFrame* f : main->m_frames)
        if (f->m_nMasterId >= 0)
            sources.insert(f->m_nMasterId, f);
    for (int p = first; p <= last; ++p) {
        for (CFrame* source : std::as_const(sources)) {
            auto* copy = new CFrame;
            copy->CopyFrom(*source, -1);
            copy->m_pParent = main;
            main->m_frames.append(copy);
            copy->m_nTop += GetPageTop(p - 1) - GetPageTop(source->m_nPage - 1);
            setPage(copy, p);
        }
    }
}

void CSymCoreView::pageChanged()
{
    // The main text becomes current with its cursor at the start; nothing
    // stays selected.
    if (!m_pDoc)
        return;
    m_pCurSubDoc = m_pDoc->m_pMainSubDoc;
    m_pCurSubDoc->m_cursor.Reset();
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
    const int layout = PageLayout();
    if (layout == 3) {
        if (m_nCurPage >= m_pDoc->m_nPageCount / 2 + 1) {
            const int old = m_pDoc->m_nPageCount;
            m_pDoc->m_nPageCount = 2 * m_nCurPage;
            m_pDoc->ComputePageBreaks();
            AddPages(old + 1, 2 * m_nCurPage);
            m_pDoc->SetModifiedFlag(true);
        }
        ++m_nCurPage;
    } else if (layout == 2) {
        if (m_nCurPage >= m_pDoc->m_nPageCount) {
            m_pDoc->m_nPageCount = m_nCurPage + 1;
            m_pDoc->ComputePageBreaks();
            AddPages(m_nCurPage + 1, m_nCurPage + 1);
            m_pDoc->SetModifiedFlag(true);
        }
        ++m_nCurPage;
    }
    pageChanged();
}

void CSymCoreView::OnPrevPage()
{
    if (m_nCurPage > 1)
        --m_nCurPage;
    pageChanged();
}

void CSymCoreView::GoToPage(int page)
{
    if (!m_pDoc || page < 1)
        return;
    if (m_pDoc->m_nPageCount < page) {
        const int old = m_pDoc->m_nPageCount;
        m_pDoc->m_nPageCount = page;
        m_pDoc->ComputePageBreaks();
        AddPages(old + 1, page);
        m_pDoc->SetModifiedFlag(true);
    }
    if (page == 1)
        m_nCurPage = 1;
    else if (PageLayout() == 3)
        m_nCurPage = page / 2 + 1;
    else if (PageLayout() == 2)
        m_nCurPage = page;
    pageChanged();
}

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
        const int nextHyphen = tail.indexOf(QLatin1Char('-'));
        if (nextHyphen >= 0)
            tail = tail.left(nextHyphen);
        int b = leadingNumber(tail);
        // An open range at the end runs to the last page; one followed by
        // more items stores nothing.
        if (b == 0 && comma < 0)
            b = pageCount;
        for (int p = a; p <= b && pages.size() < most; ++p)
            pages << p;
    }
    return pages;
}

void CSymCoreView::SetPageNumberStart(int page)
{
    if (!m_pDoc)
        return;
    m_pDoc->m_nPageNumberOffset = page - 1;
    m_pDoc->SetModifiedFlag(true);
    viewport()->update();
}
