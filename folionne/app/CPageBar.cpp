/*
 * Moves through a document, changes its zoom and spread, and inserts or deletes pages from one row
 * of buttons. The handlers reach the view and the document through the child window each time, and
 * stop when one they need is missing. m_nPage is the number in the entry, kept apart from the page
 * the view shows: typing and the arrows change only it, and OnGoToPage takes the view there.
 * UpdateFields writes the state back to the fields. In page layout 3 the view counts spreads, not
 * pages, so several methods convert between the two.
 */
#include "CPageBar.h"
#include "CGuide.h"
#include "CAppContext.h"
#include "CChildFrame.h"
#include "CCommandTable.h"
#include "CDeletePagesDlg.h"
#include "CFolionneApp.h"
#include "CFrame.h"
#include "CInsertPagesDlg.h"
#include "CPictureButton.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

enum PageBarIcon { First, Previous, Next, Last, OnePage, TwoPages, ZoomIn, ZoomFit, ZoomOut, Insert, Delete };

// The bar's pictures, drawn here: arrows to the pages, one or two pages,
// a magnifier, a page with a plus or a cross.
QIcon pageBarIcon(int kind)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(40, 60, 110);
    p.setPen(QPen(ink, 2));
    const auto page = [&p](QRectF r) {
        p.setBrush(Qt::white);
        p.drawRect(r);
    };
    // x is the left edge whichever way the triangle points, and it is 10 wide: at 11 it covers 11
    // to 21, which leaves room for the bar at 8 of First and the one at 24 of Last.
    const auto triangle = [&p, &ink](bool right, qreal x) {
        QPainterPath path;
        if (right) {
            path.moveTo(x, 8);
            path.lineTo(x + 10, 16);
            path.lineTo(x, 24);
        } else {
            path.moveTo(x + 10, 8);
            path.lineTo(x, 16);
            path.lineTo(x + 10, 24);
        }
        path.closeSubpath();
        p.fillPath(path, ink);
    };
    switch (kind) {
    case First:
        p.drawLine(QPointF(8, 8), QPointF(8, 24));
        triangle(false, 11);
        break;
    case Previous:
        triangle(false, 11);
        break;
    case Next:
        triangle(true, 11);
        break;
    case Last:
        triangle(true, 11);
        p.drawLine(QPointF(24, 8), QPointF(24, 24));
        break;
    case OnePage:
        page(QRectF(9, 5, 14, 22));
        break;
    case TwoPages:
        page(QRectF(3, 5, 13, 22));
        page(QRectF(16, 5, 13, 22));
        break;
    case ZoomIn:
    case ZoomOut:
    case ZoomFit:
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(13, 13), 8, 8);
        p.setPen(QPen(ink, 4));
        p.drawLine(QPointF(19, 19), QPointF(28, 28));
        p.setPen(QPen(ink, 2));
        // One stroke serves both signs: ZoomOut keeps it as a minus, and ZoomIn crosses it to make
        // a plus.
        if (kind != ZoomFit)
            p.drawLine(QPointF(9, 13), QPointF(17, 13));
        if (kind == ZoomIn)
            p.drawLine(QPointF(13, 9), QPointF(13, 17));
        if (kind == ZoomFit)
            p.drawRect(QRectF(10, 10, 6, 6));
        break;
    case Insert:
    case Delete:
        page(QRectF(5, 3, 16, 24));
        p.setPen(QPen(kind == Insert ? QColor(0, 140, 0) : QColor(200, 0, 0), 3));
        if (kind == Insert) {
            p.drawLine(QPointF(24, 16), QPointF(24, 30));
            p.drawLine(QPointF(17, 23), QPointF(31, 23));
        } else {
            p.drawLine(QPointF(18, 17), QPointF(30, 29));
            p.drawLine(QPointF(30, 17), QPointF(18, 29));
        }
        break;
    default:
        break;
    }
    return QIcon(pixmap);
}

// A frame and the frames inside it go to page p.
void pageBarMovePage(CFrame* frame, int page)
{
    frame->SetPage(page);
    frame->SetPageIndex();
}

// Returns 0 for text that is empty, not a whole number or too large for an int, the same as for a
// typed 0. Callers take that as no number: OnGoToPage leaves the view where it is, and InsertPages
// does nothing with a count of 0.
int pageBarNumber(const QString& text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok ? n : 0;
}

} // namespace

// The buttons are made and put in the row first, since the connections below find them by id
// through Button. The widgets made without a parent get one when the layouts take them.
CPageBar::CPageBar(CChildFrame* child)
    : QWidget(child), m_pChild(child), m_entry(new QLineEdit(QStringLiteral("1"))),
      m_goTo(new QPushButton(QStringLiteral("Ir a página"))), m_shown(new QLineEdit), m_count(new QLineEdit)
{
    setObjectName(QStringLiteral("pageBar"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(158, 172, 180));
    setPalette(palette);
    QFont bold(QStringLiteral("Comic Sans MS"));
    bold.setBold(true);
    bold.setPixelSize(18);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 2, 6, 2);
    row->setSpacing(4);
    row->addWidget(addButton(1058, QStringLiteral("Ir a la primera página."), First));
    row->addWidget(addButton(1059, QStringLiteral("Página anterior."), Previous));
    auto* entry = new QVBoxLayout;
    entry->setSpacing(1);
    m_goTo->setToolTip(QStringLiteral("Va a la página indicada debajo - crea las paginas que se necesiten."));
    entry->addWidget(m_goTo);
    auto* spin = new QHBoxLayout;
    spin->setSpacing(0);
    m_entry->setAlignment(Qt::AlignCenter);
    m_entry->setFont(bold);
    m_entry->setMaximumWidth(80);
    spin->addWidget(m_entry);
    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    auto* up = new QToolButton;
    up->setObjectName(QStringLiteral("pageUp"));
    up->setArrowType(Qt::UpArrow);
    up->setFixedSize(18, 14);
    auto* down = new QToolButton;
    down->setObjectName(QStringLiteral("pageDown"));
    down->setArrowType(Qt::DownArrow);
    down->setFixedSize(18, 14);
    arrows->addWidget(up);
    arrows->addWidget(down);
    spin->addLayout(arrows);
    entry->addLayout(spin);
    row->addLayout(entry);
    row->addWidget(addButton(1060, QStringLiteral("Página siguiente."), Next));
    row->addWidget(addButton(1061, QStringLiteral("Ir a la última página."), Last));
    for (QLineEdit* field : {m_shown, m_count}) {
        field->setReadOnly(true);
        field->setFocusPolicy(Qt::NoFocus);
        field->setAlignment(Qt::AlignCenter);
        field->setMaximumWidth(70);
        field->setFrame(false);
        QPalette transparent = field->palette();
        transparent.setColor(QPalette::Base, QColor(158, 172, 180));
        field->setPalette(transparent);
    }
    m_count->setFont(bold);
    row->addWidget(new QLabel(QStringLiteral("de:")));
    row->addWidget(m_shown);
    auto* total = new QLabel(QStringLiteral("Total"));
    total->setFont(bold);
    row->addWidget(total);
    row->addWidget(m_count);
    row->addWidget(addButton(1062, QStringLiteral("Alterna entre mostrar una o dos páginas."), OnePage));
    row->addWidget(addButton(1064, QStringLiteral("Acerca la vista de la página."), ZoomIn));
    row->addWidget(addButton(1065, QStringLiteral("Ajusta las páginas al tamaño de la pantalla."), ZoomFit));
    row->addWidget(addButton(1066, QStringLiteral("Aleja la vista de la página."), ZoomOut));
    row->addWidget(addButton(1067, QStringLiteral("Pinche aquí cuando desee insertar páginas."), Insert));
    row->addWidget(addButton(1068, QStringLiteral("Pinche aquí cuando desee eliminar páginas."), Delete));
    row->addStretch(1);

    connect(Button(1058), &QToolButton::clicked, this, &CPageBar::OnFirstPage);
    connect(Button(1059), &QToolButton::clicked, this, &CPageBar::OnPreviousPage);
    connect(Button(1060), &QToolButton::clicked, this, &CPageBar::OnNextPage);
    connect(Button(1061), &QToolButton::clicked, this, &CPageBar::OnLastPage);
    connect(m_goTo, &QPushButton::clicked, this, &CPageBar::OnGoToPage);
    connect(up, &QToolButton::clicked, this, [this] { OnArrow(1); });
    connect(down, &QToolButton::clicked, this, [this] { OnArrow(-1); });
    connect(Button(1062), &QToolButton::clicked, this, &CPageBar::OnSpread);
    const auto zoom = [this](int id) {
        if (CFolionneApp* app = CFolionneApp::Get())
            app->Execute(id);
        if (view())
            view()->setFocus();
    };
    connect(Button(1064), &QToolButton::clicked, this, [zoom] { zoom(Cmd::ZoomIn); });
    connect(Button(1065), &QToolButton::clicked, this, [zoom] { zoom(Cmd::ZoomFit); });
    connect(Button(1066), &QToolButton::clicked, this, [zoom] { zoom(Cmd::ZoomOut); });
    connect(Button(1067), &QToolButton::clicked, this, &CPageBar::OnInsertPages);
    connect(Button(1068), &QToolButton::clicked, this, &CPageBar::OnDeletePages);
    // Typing sets the page number; only "Ir a página" goes there. The
    // entry keeps digits only.
    connect(m_entry, &QLineEdit::textChanged, this, [this](const QString& text) {
        // n counts the leading digits, so everything from the first other character on is dropped:
        // "12a3" becomes "12".
        int n = 0;
        while (n < text.size() && text.at(n) >= QLatin1Char('0') && text.at(n) <= QLatin1Char('9'))
            ++n;
        if (n < text.size()) {
            // This calls the handler again with the digits alone, and that inner call sets
            // m_nPage; going on here would use the old text.
            m_entry->setText(text.left(n));
            return;
        }
        if (!m_bWriting)
            m_nPage = text.isEmpty() ? -1 : pageBarNumber(text);
    });
    connect(m_entry, &QLineEdit::returnPressed, this, &CPageBar::OnGoToPage);
}

QToolButton* CPageBar::addButton(int id, const QString& tip, int icon)
{
    auto* button = new CPictureButton;
    button->setObjectName(QStringLiteral("pageBar%1").arg(id));
    button->setProperty("controlId", id);
    button->setIcon(pageBarIcon(icon));
    // The size is read only here, so a change of it needs a new bar, as CMainFrame::RebuildBars
    // asks of each child window.
    const bool small = CFolionneApp::Get() && CFolionneApp::Get()->SmallButtons();
    button->setIconSize(small ? QSize(24, 24) : QSize(32, 32));
    button->setAutoRaise(true);
    button->setToolTip(tip);
    button->setFocusPolicy(Qt::NoFocus);
    m_buttons.append(button);
    return button;
}

// Finds a button by the id addButton stored on it, or gives null for an unknown id. The
// constructor and UpdateFields use the result unchecked, so the ids there must match those added.
QToolButton* CPageBar::Button(int id) const
{
    for (QToolButton* b : m_buttons)
        if (b->property("controlId").toInt() == id)
            return b;
    return nullptr;
}

CSymCoreView* CPageBar::view() const
{
    return m_pChild ? m_pChild->View() : nullptr;
}

CSymCoreDoc* CPageBar::document() const
{
    return m_pChild ? m_pChild->Document() : nullptr;
}

QString CPageBar::PageCountText() const
{
    return document() ? QString::number(document()->m_nPageCount) : QString();
}

QString CPageBar::CurrentPageText() const
{
    if (!view())
        return QString();
    const int n = view()->CurrentPage();
    // In layout 3 page 1 stands alone and spread n holds pages 2n - 2 and 2n - 1: spread 2 gives
    // "2,3" and spread 3 gives "4,5".
    if (CSymCoreView::PageLayout() != 3 || n == 1)
        return QString::number(n);
    return QStringLiteral("%1,%2").arg(2 * n - 2).arg(2 * n - 1);
}

void CPageBar::UpdateFields()
{
    m_count->setText(PageCountText());
    m_shown->setText(CurrentPageText());
    // -1 stands for no page and 10000 marks a frame shown on every page; neither is a number to
    // show.
    const QString entry = m_nPage == -1 || m_nPage == 10000 ? QString() : QString::number(m_nPage);
    if (m_entry->text() != entry) {
        m_entry->setText(entry);
        // The text written sets the page number as typing does: an
        // emptied entry is no page.
        m_nPage = entry.isEmpty() ? -1 : m_nPage;
    }
    const int layout = CSymCoreView::PageLayout();
    Button(1062)->setIcon(pageBarIcon(layout == 3 ? TwoPages : OnePage));
    m_nSpreadShown = layout;
}

void CPageBar::cancelDrawing()
{
    CAppContext::app().frameDrawing = false;
}

void CPageBar::afterNavigation()
{
    UpdateFields();
    if (view())
        view()->setFocus();
}

void CPageBar::OnFirstPage()
{
    if (!view())
        return;
    cancelDrawing();
    view()->GoToPage(1);
    m_nPage = 1;
    afterNavigation();
}

void CPageBar::OnPreviousPage()
{
    if (!view())
        return;
    cancelDrawing();
    view()->OnPrevPage();
    afterNavigation();
}

void CPageBar::OnNextPage()
{
    if (!view())
        return;
    cancelDrawing();
    view()->OnNextPage();
    afterNavigation();
}

void CPageBar::OnLastPage()
{
    if (!view() || !document())
        return;
    cancelDrawing();
    m_nPage = document()->m_nPageCount;
    view()->GoToPage(m_nPage);
    afterNavigation();
}

void CPageBar::OnGoToPage()
{
    if (!view())
        return;
    cancelDrawing();
    const int page = pageBarNumber(m_entry->text());
    if (page > 0) {
        // No upper bound is set here: a number past the last page goes to the view as typed.
        view()->GoToPage(page);
        m_nPage = page;
    } else {
        // Without a usable number the entry goes back to 1 and the view stays where it is.
        m_nPage = 1;
    }
    afterNavigation();
}

void CPageBar::OnArrow(int step)
{
    // A blank or 0 counts as page 1, so up gives 2 and down gives 1. The upper limit of 9999 stays
    // below the 10000 that UpdateFields would blank. Only the entry changes here, not the view.
    const int from = m_nPage < 1 ? 1 : m_nPage;
    m_nPage = qBound(1, from + step, 9999);
    UpdateFields();
}

void CPageBar::OnSpread()
{
    CSymCoreView* v = view();
    CSymCoreDoc* doc = document();
    if (!v || !doc)
        return;
    cancelDrawing();
    CAppContext& context = CAppContext::app();
    const int page = m_nPage < 1 ? 1 : m_nPage;
    const bool toTwo = context.pageLayout == 2;
    context.pageLayout = toTwo ? 3 : 2;
    // Frames shown on every page lie beside the first page of a spread.
    if (m_nPage > 1) {
        const int w = v->PageRect().Width();
        const int origin = v->GetSubDocOffset(doc->m_pMainSubDoc).x();
        for (CFrame* f : std::as_const(doc->m_pMainSubDoc->Frames())) {
            if (f->Page() != 10000)
                continue;
            // With a page width of 600, a frame at 700 moves to 1300, past both pages of a spread,
            // and comes back to 700 when one page is shown again. Frames over the first page stay
            // where they are.
            const int x = f->Left() + origin;
            if (toTwo && x > w && x < 2 * w)
                f->SetLeft(f->Left() + w);
            else if (!toTwo && x > 2 * w)
                f->SetLeft(f->Left() - w);
        }
    }
    // The two-page layout wants a spread number: pages 2 and 3 give 2, pages 4 and 5 give 3. The
    // one-page layout takes the page from the entry as it is.
    v->SetCurrentPage(toTwo ? page / 2 + 1 : page);
    v->UpdateScrollSizes();
    v->viewport()->update();
    UpdateFields();
}

QStringList CPageBar::InsertCaptions(int layout, int currentPage, int pageCount)
{
    int a = currentPage;
    int b = currentPage;
    if (layout == 3) {
        // Spread 3 of a 4-page document starts at page 4, and the limit holds b at 4 as well
        // instead of a page 5 that does not exist. Spread 1 gives a = 0, which stands for page 1
        // alone.
        a = 2 * currentPage - 2;
        b = qMin(a + 1, pageCount);
        if (a == 0)
            a = b = 1;
    }
    const QString before = QStringLiteral("Antes de página  ") + QString::number(a);
    const QString after = QStringLiteral("Después de página ") + QString::number(b);
    const QString between = a == b ? QString()
                                   : QStringLiteral("Después de página ") + QString::number(a) + QStringLiteral("y")
                                         + QString::number(b);
    return {before, after, between};
}

void CPageBar::InsertPages(CSymCoreView* view, int first, int count)
{
    CSymCoreDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc || count <= 0 || first < 1)
        return;
    doc->SaveUndoState();
    // The count grows before any frame moves, because frames at the end go to pages past the old
    // last one and GetPageTop is asked for those below.
    doc->m_nPageCount += count;
    doc->ComputePageBreaks();
    for (CFrame* f : std::as_const(doc->m_pMainSubDoc->Frames())) {
        const int p = f->Page();
        if (p < first || p == 10000)
            continue;
        // GetPageTop is given page numbers counted from 0, so p - 1 is the frame's own page. With
        // 2 pages put in, a frame on page 3 moves down by the distance from index 2 to index 4 and
        // becomes page 5, keeping its place on the page.
        f->SetTop(f->Top() + view->GetPageTop(p + count - 1) - view->GetPageTop(p - 1));
        pageBarMovePage(f, p + count);
    }
    view->AddPages(first, first + count - 1);
    doc->SetModifiedFlag(true);
    view->setFocus();
    view->Refresh();
    // One undo state is saved before the change and one after it; the flag is cleared in between.
    doc->m_bUndoSaved = 0;
    doc->SaveUndoState();
}

// Neither asks the person nor saves an undo state: OnDeletePages does both, and also makes sure
// that first is not above last and that at least one page is left. The selection is cleared before
// any frame is deleted.
void CPageBar::DeletePages(CSymCoreView* view, int first, int last)
{
    CSymCoreDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc)
        return;
    const int pages = last - first + 1;
    view->ClearFrameSelection();
    CSubDocument* main = doc->m_pMainSubDoc;
    // Runs from the end because TakeFrame(i) shortens the list. The frame leaves the list before
    // it is deleted, so the list never holds a dead pointer.
    for (int i = int(main->Frames().size()) - 1; i >= 0; --i) {
        CFrame* f = main->Frames().at(i);
        if (f->Page() >= first && f->Page() <= last) {
            main->TakeFrame(i);
            f->DeleteContent();
            delete f;
        }
    }
    for (CFrame* f : std::as_const(main->Frames())) {
        const int p = f->Page();
        if (p <= last || p == 10000)
            continue;
        // Deleting pages 3 and 4 moves a frame on page 6 up by the distance from index 5 to index
        // 3, and it becomes page 4. The old page count is still in force here and is lowered only
        // at the end.
        f->SetTop(f->Top() + view->GetPageTop(p - pages - 1) - view->GetPageTop(p - 1));
        pageBarMovePage(f, p - pages);
    }
    // The guides of the pages deleted go; those of later pages follow
    // their pages. An odd count deleted makes left pages right ones: such a
    // guide's two pages change places, and one standing on the second page
    // of a spread comes back by a page width.
    const int width = view->PageRect().Width();
    for (int i = int(doc->m_guides.size()) - 1; i >= 0; --i) {
        CGuide* g = doc->m_guides.at(i);
        const auto deleted = [&](int p) { return p >= first && p <= last; };
        // One deleted page is enough for the guide to go, even if its other page stays.
        if (deleted(g->m_nPageA) || deleted(g->m_nPageB)) {
            doc->m_guides.removeAt(i);
            delete g;
            continue;
        }
        if (g->m_nPageA <= last && g->m_nPageB <= last)
            continue;
        if (g->m_nPageA > last)
            g->m_nPageA -= pages;
        if (g->m_nPageB > last)
            g->m_nPageB -= pages;
        if (pages % 2 == 1) {
            std::swap(g->m_nPageA, g->m_nPageB);
            if (g->m_nX > width)
                g->m_nX -= width;
        }
    }
    doc->m_nPageCount = qMax(1, doc->m_nPageCount - pages);
    doc->ComputePageBreaks();
    doc->SetModifiedFlag(true);
}

void CPageBar::OnInsertPages()
{
    CSymCoreView* v = view();
    CSymCoreDoc* doc = document();
    CFolionneApp* app = CFolionneApp::Get();
    if (!v || !doc || !app)
        return;
    cancelDrawing();
    const int layout = CSymCoreView::PageLayout();
    const QStringList captions = InsertCaptions(layout, v->CurrentPage(), doc->m_nPageCount);
    CInsertPagesDlg dialog(this);
    dialog.SetCaptions(captions.at(0), captions.at(1), captions.at(2));
    if (app->RunModal(dialog) != QDialog::Accepted)
        return;
    // The same sums as in InsertCaptions, so that the pages go where the chosen caption said; the
    // two must change together.
    int a = v->CurrentPage();
    int b = a;
    if (layout == 3) {
        a = 2 * v->CurrentPage() - 2;
        b = qMin(a + 1, doc->m_nPageCount);
        if (a == 0)
            a = b = 1;
    }
    const int position = dialog.Position();
    // On the spread of pages 2 and 3, position 0 inserts from page 2, position 1 from page 4 and
    // any other from page 3, between the two.
    const int first = position == 0 ? a : position == 1 ? b + 1 : b;
    InsertPages(v, first, pageBarNumber(dialog.CountText()));
    UpdateFields();
}

void CPageBar::OnDeletePages()
{
    CSymCoreView* v = view();
    CSymCoreDoc* doc = document();
    CFolionneApp* app = CFolionneApp::Get();
    if (!v || !doc || !app)
        return;
    cancelDrawing();
    CDeletePagesDlg dialog(this);
    const QString page = m_nPage < 1 ? QString() : QString::number(m_nPage);
    dialog.SetPages(page, page);
    if (app->RunModal(dialog) != QDialog::Accepted)
        return;
    doc->SaveUndoState();
    int from = pageBarNumber(dialog.FromText());
    int to = pageBarNumber(dialog.ToText());
    // In a 6-page document, 8 to 3 is turned round to 3 to 8 and then cut to 3 to 6.
    if (from > to)
        std::swap(from, to);
    // A range reaching outside the document deletes the pages it holds.
    from = qMax(1, from);
    to = qMin(to, doc->m_nPageCount);
    if (from > to)
        return;
    if (to - from + 1 >= doc->m_nPageCount) {
        app->ShowMessage(QStringLiteral("No se pueden borrar todas las páginas de un documento"));
        return;
    }
    if (!app->AskYesNo(QStringLiteral("¿Está seguro de que desea eliminar estas páginas?")))
        return;
    DeletePages(v, from, to);
    // The entry moves to the page before the gap; a range from page 1 has none, so the number
    // stays, and the qMax below turns a blank into page 1.
    if (from > 1)
        m_nPage = from - 1;
    v->GoToPage(qMax(1, m_nPage));
    v->setFocus();
    v->Refresh();
    doc->m_bUndoSaved = 0;
    doc->SaveUndoState();
    UpdateFields();
}

#include "moc_CPageBar.cpp"
