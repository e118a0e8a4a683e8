#include "WPageMaker.h"

#include "WCursorKeeper.h"
#include "WCursorPosition.h"
#include "WDesktop.h"
#include "WDocumentReconstructor.h"
#include "WDocumentSynchroniser.h"
#include "WDrawableViewport.h"
#include "WDrawableWidget.h"
#include "WPage.h"
#include "WParagraph.h"
#include "WSolidColor.h"
#include "WSubdocument.h"

#include <QCoreApplication>
#include <QPointer>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTimer>

#ifdef __linux__
#include <dlfcn.h>
#include <malloc.h>
#endif

namespace {
#ifdef __linux__
// tcmalloc's own calls, when the program runs on it (null otherwise).
struct Tcmalloc
{
    using Call = void (*)();
    using Size = size_t (*)();
    Call release = reinterpret_cast<Call>(dlsym(RTLD_DEFAULT, "MallocExtension_ReleaseFreeMemory"));
    Call flushThread = reinterpret_cast<Call>(dlsym(RTLD_DEFAULT, "MallocExtension_MarkThreadIdle"));
    Size threadCache = reinterpret_cast<Size>(dlsym(RTLD_DEFAULT, "MallocExtension_GetThreadCacheSize"));
};

const Tcmalloc& tcmalloc()
{
    static const Tcmalloc calls;
    return calls;
}
#endif

// Hands memory freed in the process back to the system: through tcmalloc
// when the program runs on it, else through the C library's allocator.
// With flushThread, tcmalloc's cache of this (the GUI) thread goes first:
// after a long layout it holds ten MB and more of free objects for the
// thread, which stay resident, and the runs of pages they leave whole go
// back too. Only at rest: the thread's next allocations fill a new cache
// from the shared lists, which an edit waiting on them would pay for.
void releaseFreeMemory(bool flushThread = false)
{
#ifdef __linux__
    if (tcmalloc().release) {
        if (flushThread && tcmalloc().flushThread)
            tcmalloc().flushThread();
        tcmalloc().release();
    } else {
        malloc_trim(0);
    }
#endif
}

// At rest: the free pages the allocator keeps, with the GUI thread's free
// objects, go back to the system once there are more than a few MB of
// them. Laying out many pages, or an edit that lets go of many words,
// frees far more than the program needs again soon; kept, they would stay
// resident for the life of the process. (A 100-page document made leaves
// about 10 MB in the thread's cache and next to no free pages.)
// How long the layout stays at rest before free pages go back.
constexpr int kReleaseAfterMs = 1500;
// The time a turn spends making pages on toward the cursor's.
constexpr qint64 kPagesTowardCursorMs = 24;

void releaseWhenMuchIsFree()
{
#ifdef __linux__
    using Property = bool (*)(const char*, size_t*);
    static const Property property =
        reinterpret_cast<Property>(dlsym(RTLD_DEFAULT, "MallocExtension_GetNumericProperty"));
    constexpr size_t kKeptFree = 8u << 20;
    size_t free = 0;
    if (property && property("tcmalloc.pageheap_free_bytes", &free)
        && free + (tcmalloc().threadCache ? tcmalloc().threadCache() : 0) > kKeptFree)
        releaseFreeMemory(true);
#endif
}
// The hand-back that follows a document closed, one for all the page makers
// that go. A document made or opened meanwhile stops it: it takes the memory
// up again, which would otherwise come back page by page from the system,
// and its own layout hands back what is left once at rest.
QPointer<QTimer>& releaseAfterClosing()
{
    static QPointer<QTimer> timer;
    return timer;
}
} // namespace

WPageMaker::WPageMaker(WDesktop* desktop, WSubdocument* master)
    : QObject(master), m_desktop(desktop), m_master(master)
{
    if (releaseAfterClosing())
        releaseAfterClosing()->stop();
    WDocumentReconstructor* reconstructor = flow();
    if (!desktop || !master || !reconstructor)
        return;
    // The cursor's page wakes the paragraphs at its edges a turn after the
    // cursor came (see wakeCursorPage).
    m_edgeTimer = new QTimer(this);
    m_edgeTimer->setSingleShot(true);
    m_edgeTimer->setInterval(0);
    connect(m_edgeTimer, &QTimer::timeout, this, &WPageMaker::wakeCursorPageNow);
    // Queued: pages and their bodies are never made or deleted inside the
    // layout pass that reports the overflow.
    connect(reconstructor, &WDocumentReconstructor::documentOverflowed, this,
            [this](int region, int, int) { documentOverflowed(region); }, Qt::QueuedConnection);
    connect(reconstructor, &WDocumentReconstructor::documentUnderflowed, this, &WPageMaker::documentUnderflowed,
            Qt::QueuedConnection);
    connect(reconstructor, &WDocumentReconstructor::pagesRedundant, this, &WPageMaker::pagesRedundant,
            Qt::QueuedConnection);
    connect(reconstructor, &WDocumentReconstructor::reconstructionComplete, this, &WPageMaker::followCursor);
    connect(master, &WAbstractSubdocument::contentsHeightChanged, this, &WPageMaker::lengthChanged,
            Qt::QueuedConnection);
    connect(desktop, &WDesktop::viewModeChanged, this, &WPageMaker::viewModeChanged);
    // The later pages show the text as the first does.
    connect(master, &WAbstractSubdocument::propertyChanged, this, [this] {
        for (int page = 1; m_desktop && page < m_desktop->pageCount(); ++page)
            if (WSubdocument* body = pageBody(page))
                body->updateProperties(m_master);
    });
    if (WPage* first = desktop->page(0))
        connect(first, &WDrawable::geometryChanged, this, &WPageMaker::pagesChanged);
    connect(WCursorKeeper::current(), &WCursorKeeper::cursorMoved, this, &WPageMaker::followCursor);
    viewModeChanged(desktop->viewMode());
    watchSize(master);
    // Memory follows what is shown: a page far from the screen holds no
    // words. Scrolling (the desktop moves in its view), a new size of the
    // view, the cursor and every layout pass look again.
    m_dropTimer = new QTimer(this);
    m_dropTimer->setSingleShot(true);
    m_dropTimer->setInterval(0);
    connect(m_dropTimer, &QTimer::timeout, this, &WPageMaker::dropFarWords);
    m_wakeTimer = new QTimer(this);
    m_wakeTimer->setSingleShot(true);
    m_wakeTimer->setInterval(0);
    connect(m_wakeTimer, &QTimer::timeout, this, &WPageMaker::wakeNearPages);
    connect(desktop, &WDrawable::geometryChanged, this, &WPageMaker::keepWordsNear);
    connect(desktop, &WDesktop::pagesAdded, this, &WPageMaker::keepWordsNear);
    connect(desktop, &WDesktop::pagesRemoved, this, &WPageMaker::keepWordsNear);
    connect(reconstructor, &WDocumentReconstructor::reconstructionComplete, this, &WPageMaker::keepWordsNear);
    // Handing pages back costs a system call per run of them, and the pages
    // an edit needs again fault back in: done straight after a layout it
    // lands inside the edit the person is waiting for (a paste freed enough
    // to double its time). It waits for a pause instead.
    auto* release = new QTimer(this);
    release->setSingleShot(true);
    release->setInterval(kReleaseAfterMs);
    connect(release, &QTimer::timeout, this, [reconstructor] {
        if (!reconstructor->isPending())
            releaseWhenMuchIsFree();
    });
    connect(reconstructor, &WDocumentReconstructor::reconstructionComplete, release, [reconstructor, release] {
        if (!reconstructor->isPending())
            release->start();
    });
    connect(WCursorKeeper::current(), &WCursorKeeper::cursorMoved, this, &WPageMaker::cursorMovedNear);
    // An edit's pass lays out the pages seen, not those its text pushed
    // on past the screen: the next passes do.
    reconstructor->setPageWanted([maker = QPointer<WPageMaker>(this)](int page, int paragraph, int picword) {
        return !maker || maker->pageWantedNow(page, paragraph, picword);
    });
}

WPageMaker::~WPageMaker()
{
    // The document goes: what its pages, words and text held goes back to
    // the system after a pause, as a layout's does.
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    if (!releaseAfterClosing()) {
        releaseAfterClosing() = new QTimer(app);
        releaseAfterClosing()->setSingleShot(true);
        releaseAfterClosing()->setInterval(kReleaseAfterMs);
        QObject::connect(releaseAfterClosing().data(), &QTimer::timeout, [] { releaseFreeMemory(true); });
    }
    releaseAfterClosing()->start();
}

WPageMaker* WPageMaker::of(const WSubdocument* master)
{
    return master ? master->findChild<WPageMaker*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

WDocumentReconstructor* WPageMaker::flow() const
{
    WDocumentSynchroniser* synchroniser = m_master ? m_master->synchroniser() : nullptr;
    return synchroniser ? synchroniser->reconstructor() : nullptr;
}

WSubdocument* WPageMaker::pageBody(int page) const
{
    if (page == 0 || !m_master)
        return m_master;
    WPage* sheet = m_desktop ? m_desktop->page(page) : nullptr;
    if (!sheet)
        return nullptr;
    // Asked for every page at each move of the cursor and each layout: the
    // body found last is taken while it is still that page's, not looked
    // for again among the page's children.
    if (const auto it = m_bodies.constFind(sheet); it != m_bodies.cend())
        if (WSubdocument* body = it->data(); body && body->parent() == sheet
            && body->synchroniser() == m_master->synchroniser())
            return body;
    const QList<WSubdocument*> bodies = sheet->findChildren<WSubdocument*>(QString(), Qt::FindDirectChildrenOnly);
    for (WSubdocument* body : bodies)
        if (body->synchroniser() == m_master->synchroniser()) {
            // Pages that went leave their entries: the table holds a long
            // document's pages at most.
            if (m_bodies.size() > 2 * m_desktop->pageCount() + 16)
                m_bodies.removeIf([](const auto& entry) { return !entry.value(); });
            m_bodies.insert(sheet, body);
            return body;
        }
    return nullptr;
}

int WPageMaker::pageShowing(int paragraph, int character) const
{
    WDocumentReconstructor* reconstructor = flow();
    if (!reconstructor || !m_desktop)
        return -1;
    const int picword = WCursorPosition(m_master, paragraph, character).picwordIndex();
    WParagraph* shownIn = nullptr;
    WAbstractSubdocument* region = nullptr;
    if (!reconstructor->containersForPicword(qMax(0, picword), paragraph, shownIn, region)) {
        if (m_master && m_master->displayMode() != WAbstractSubdocument::PageDisplay)
            return 0;
        // A page that dropped its words still knows where it started and broke.
        return droppedPageHolding(paragraph, qMax(0, picword));
    }
    for (int page = 0; page < m_desktop->pageCount(); ++page)
        if (pageBody(page) == region)
            return page;
    return -1;
}

int WPageMaker::cursorPage() const
{
    const WCursorPosition& cursor = WCursorKeeper::current()->cursorPosition();
    if (!m_desktop || !cursor.subdocument())
        return -1;
    // Asked at each move of the cursor and each look at the pages near it:
    // the page found last is tried first (each body is one page's child,
    // so a body found there is found on no other page).
    if (m_cursorPageSeen >= 0 && m_cursorPageSeen < m_desktop->pageCount()
        && pageBody(m_cursorPageSeen) == cursor.subdocument())
        return m_cursorPageSeen;
    for (int page = 0; page < m_desktop->pageCount(); ++page)
        if (WSubdocument* body = pageBody(page))
            if (cursor.subdocument() == body)
                return m_cursorPageSeen = page;
    return -1;
}

bool WPageMaker::cursorToPage(int page)
{
    WSubdocument* body = pageBody(page);
    if (body)
        body->wakeWords();
    if (!body || !body->getFirstVisiblePicword())
        return false;
    body->cursorToFirstVisible();
    return WCursorKeeper::current()->cursorPosition().subdocument() == body;
}

void WPageMaker::fitBody(WSubdocument* body, WPage* page) const
{
    const QRect inside = page->marginRect();
    const bool continuous = m_desktop->viewMode() == WDesktop::ContinuousLayout;
    const int available = continuous ? -1 : inside.height();
    // In continuous layout the page grows with the text: only the width is
    // the margins'.
    const QRect wanted = continuous ? QRect(inside.topLeft(), QSize(inside.width(), qMax(inside.height(), body->height())))
                                    : inside;
    bool changed = false;
    if (body->geometry() != wanted) {
        body->setGeometry(wanted);
        changed = body->width() != wanted.width() || !continuous;
    }
    if (body->availableHeight() != available) {
        body->setAvailableHeight(available);
        changed = true;
    }
    if (changed)
        if (WDocumentReconstructor* reconstructor = flow()) {
            reconstructor->clearCleanParagraphList(body);
            reconstructor->requestReconstruct();
        }
}

void WPageMaker::documentOverflowed(int region)
{
    // Toward the cursor sent past the pages made (to the end of a long
    // text whose pages are still to come) the pages are made and laid out
    // in a row, for a few milliseconds a turn: made one a turn, the
    // cursor's page waited for every turn that edits, a long paste's
    // symbols among them, kept busy.
    QElapsedTimer spent;
    spent.start();
    for (int at = region; addPageAfter(at); ++at) {
        WDocumentReconstructor* reconstructor = flow();
        const QPair<int, int> start = reconstructor->subdocumentOverflow(pageBody(at));
        if (spent.elapsed() >= kPagesTowardCursorMs || !cursorAtOrAfter(start.first, start.second))
            return;
        reconstructor->reconstructNow();
    }
}

bool WPageMaker::addPageAfter(int region)
{
    if (!m_desktop || !m_master || m_master->displayMode() != WAbstractSubdocument::PageDisplay)
        return false;
    const int next = region + 1;
    if (pageBody(region) == nullptr || pageBody(next))
        return false;
    // Reports wait their turn: pages removed meanwhile (a deleted range)
    // moved the bodies, so the body now there must overflow itself.
    WDocumentReconstructor* reconstructor = flow();
    if (!reconstructor || reconstructor->subdocumentOverflow(pageBody(region)) == qMakePair(-1, -1))
        return false;
    if (!m_desktop->page(next))
        m_desktop->addPages(1);
    WPage* page = m_desktop->page(next);
    if (!page)
        return false;
    auto* body = new WSubdocument(page, m_master->synchroniser(), false, true);
    body->setDisplayMode(WAbstractSubdocument::PageDisplay);
    body->updateProperties(m_master);
    body->setIPLeadingDirect(m_master->ipLeading());
    body->setDropInGrSize(m_master->dropInGrSize());
    // A new paper size reaches it.
    connect(page, &WDrawable::geometryChanged, this, &WPageMaker::pagesChanged, Qt::UniqueConnection);
    // The cursor may come to it when it is deleted with its page.
    connect(body, &QObject::destroyed, this, &WPageMaker::bodyGone, Qt::QueuedConnection);
    fitBody(body, page);
    watchSize(body);
    reconstructor->requestReconstruct();
    return true;
}

void WPageMaker::documentUnderflowed(int region)
{
    if (!m_desktop || !m_master || region < 0 || region + 1 >= m_desktop->pageCount())
        return;
    if (m_master->displayMode() != WAbstractSubdocument::PageDisplay)
        return;
    // The body now there must be the one whose text ends (see
    // documentOverflowed).
    WDocumentReconstructor* reconstructor = flow();
    WSubdocument* last = pageBody(region);
    if (!reconstructor || !last || reconstructor->subdocumentOverflow(last) != qMakePair(-1, -1))
        return;
    // A cursor in a body that goes comes to the same place of the master.
    WCursorKeeper* keeper = WCursorKeeper::current();
    const WCursorPosition cursor = keeper->cursorPosition();
    for (int page = region + 1; page < m_desktop->pageCount(); ++page)
        if (WSubdocument* body = pageBody(page); body && cursor.subdocument() == body) {
            handCursor(m_master, cursor.paraIndex(), cursor.cursorParaIndex(), false);
        }
    m_desktop->removePages(region + 1, -1);
    reconstructor->requestReconstruct();
}

void WPageMaker::pagesRedundant(int first, int count)
{
    if (!m_desktop || !m_master || first < 1 || count < 1 || first + count >= m_desktop->pageCount()
        || m_master->displayMode() != WAbstractSubdocument::PageDisplay)
        return;
    // Only pages the text made, holding nothing but their bodies, go, and
    // only while their bodies still show nothing (the layout may have
    // taken them up again since it asked).
    for (int page = first; page < first + count; ++page) {
        WSubdocument* body = pageBody(page);
        if (!body || !body->aloneOnItsPage() || body->showsAPage())
            return;
    }
    if (!pageBody(first + count))
        return;
    // A cursor in a body that goes comes to the same place of the master.
    const WCursorPosition cursor = WCursorKeeper::current()->cursorPosition();
    for (int page = first; page < first + count; ++page)
        if (cursor.subdocument() == pageBody(page))
            handCursor(m_master, cursor.paraIndex(), cursor.cursorParaIndex(), false);
    m_desktop->removePages(first, count);
    if (WDocumentReconstructor* reconstructor = flow())
        reconstructor->requestReconstruct();
}

void WPageMaker::viewModeChanged(int mode)
{
    if (!m_master || !m_desktop)
        return;
    const int wanted = mode == WDesktop::ContinuousLayout ? WAbstractSubdocument::DocumentDisplay
                                                           : WAbstractSubdocument::PageDisplay;
    WDocumentReconstructor* reconstructor = flow();
    if (mode == WDesktop::ContinuousLayout && m_desktop->pageCount() > 1)
        m_desktop->removePages(1, -1);
    if (m_master->displayMode() != wanted) {
        m_master->setDisplayMode(wanted);
        if (reconstructor)
            reconstructor->clearOverflowIndices();
    }
    if (mode != WDesktop::ContinuousLayout)
        if (WPage* first = m_desktop->page(0))
            if (first->height() != m_desktop->paperSize().height() && m_desktop->paperSize().isValid()) {
                first->setSize(m_desktop->paperSize());
                m_desktop->layoutPages();
            }
    if (WPage* first = m_desktop->page(0))
        fitBody(m_master, first);
    if (reconstructor) {
        reconstructor->clearCleanParagraphList(m_master);
        reconstructor->requestReconstruct();
    }
}

void WPageMaker::lengthChanged(int height)
{
    if (!m_desktop || !m_master || m_desktop->viewMode() != WDesktop::ContinuousLayout)
        return;
    WPage* first = m_desktop->page(0);
    if (!first)
        return;
    // The one page holds the whole text between its margins, and is never
    // shorter than the paper.
    const QRect inside = first->marginRect();
    const int margins = first->height() - inside.height();
    const int pageHeight = qMax(m_desktop->paperSize().height(), height + margins);
    if (first->height() != pageHeight) {
        first->setSize(QSize(first->width(), pageHeight));
        m_desktop->layoutPages();
        emit m_desktop->contentsChanged();
    }
    const QRect body(first->marginRect().topLeft(), QSize(first->marginRect().width(), qMax(height, 1)));
    if (m_master->geometry() != body)
        m_master->setGeometry(body);
}

void WPageMaker::pagesChanged()
{
    // Paper size and view mode changes reach the pages' bodies.
    if (!flow())
        return;
    for (int page = 0; m_desktop && page < m_desktop->pageCount(); ++page)
        if (WSubdocument* body = pageBody(page))
            if (WPage* sheet = m_desktop->page(page))
                fitBody(body, sheet);
}

void WPageMaker::followCursor()
{
    // Whatever happens below, the page that then holds the cursor wakes
    // the paragraphs at its edges: one page's call for each cursor move,
    // not one for every page of a long document.
    const auto wakeEdges = qScopeGuard([this] { wakeCursorPage(); });
    WDocumentReconstructor* reconstructor = flow();
    // While a range is deleted the cursor steps through it in the master;
    // it comes to its page when the edit is done.
    if (m_following || !reconstructor || !m_master || reconstructor->isReconstructing()
        || m_master->rangeEditInProgress())
        return;
    WCursorKeeper* keeper = WCursorKeeper::current();
    const WCursorPosition cursor = keeper->cursorPosition();
    auto* region = qobject_cast<WSubdocument*>(cursor.subdocument());
    m_cursorHere = region && region->synchroniser() == m_master->synchroniser();
    if (!m_cursorHere)
        return;
    m_cursorParagraph = cursor.paraIndex();
    m_cursorCharacter = cursor.cursorParaIndex();
    if (m_master->displayMode() != WAbstractSubdocument::PageDisplay) {
        if (region != m_master) {
            handCursor(m_master, cursor.paraIndex(), cursor.cursorParaIndex(), false);
        }
        return;
    }
    WParagraph* paragraph = nullptr;
    WAbstractSubdocument* shown = nullptr;
    // The word is counted where a page's body shows it when the master left
    // the paragraph's words unmade (an edit on a later page puts the cursor
    // in the master for that page's body to take): they are not made here.
    WSubdocument* counted = region->regionWithWordsOf(cursor.paraIndex());
    const int picword = counted == region
        ? qMax(0, cursor.picwordIndex())
        : qMax(0, WCursorPosition(counted, cursor.paraIndex(), cursor.cursorParaIndex()).picwordIndex());
    bool found = reconstructor->containersForPicword(picword, cursor.paraIndex(), paragraph, shown);
    // The cursor went to a page that had dropped its words (a find, a
    // jump, a key at a page's edge): the page makes them again first.
    if (!found && wakePageHolding(cursor.paraIndex(), picword))
        found = reconstructor->containersForPicword(picword, cursor.paraIndex(), paragraph, shown);
    if (!found || !shown || shown == region)
        return;
    handCursor(shown, cursor.paraIndex(), cursor.cursorParaIndex(), false);
}

void WPageMaker::wakeCursorPage() const
{
    // At the next turn, not inside the edit or the move that brought the
    // cursor: a range deleted over pages brought it to the page it starts
    // on, whose edges then made their words while the key waited. Nothing
    // reads them before the next key, which wakes them first if it comes
    // sooner (WSubdocument::processKey).
    if (m_edgeTimer && !m_edgeTimer->isActive())
        m_edgeTimer->start();
}

void WPageMaker::wakeCursorPageNow()
{
    // Not inside a layout pass: the pass wakes them itself, or they are
    // woken when it is done (this runs again then).
    const WDocumentReconstructor* reconstructor = flow();
    if (!reconstructor || !m_master || reconstructor->isReconstructing())
        return;
    auto* region = qobject_cast<WSubdocument*>(WCursorKeeper::current()->cursorPosition().subdocument());
    if (region && region->synchroniser() == m_master->synchroniser())
        region->wakePageEdges();
}

void WPageMaker::handCursor(WAbstractSubdocument* region, int paragraph, int character, bool follow)
{
    const bool was = m_following;
    if (!follow)
        m_following = true;
    WCursorKeeper::current()->newCursor(WCursorPosition(region, paragraph, character), true, true);
    m_following = was;
}

void WPageMaker::watchSize(WSubdocument* body)
{
    m_laidOutSizes.insert(body, body->geometry().size());
    connect(body, &WDrawable::geometryChanged, this, &WPageMaker::bodyResized, Qt::UniqueConnection);
    connect(body, &QObject::destroyed, this, [this](QObject* gone) { m_laidOutSizes.remove(gone); });
}

void WPageMaker::bodyResized()
{
    auto* body = qobject_cast<WSubdocument*>(sender());
    WDocumentReconstructor* reconstructor = flow();
    if (!body || !reconstructor || !m_desktop)
        return;
    // In continuous layout the body's height follows its text: only a new
    // width lays it out again.
    const bool continuous = m_desktop->viewMode() == WDesktop::ContinuousLayout;
    const QSize was = m_laidOutSizes.value(body);
    const QSize now = body->geometry().size();
    m_laidOutSizes.insert(body, now);
    if (was == now || (continuous && was.width() == now.width()))
        return;
    if (!continuous)
        body->setAvailableHeight(now.height());
    reconstructor->clearCleanParagraphList(body);
    reconstructor->requestReconstruct();
}

bool WPageMaker::wakePage(int page)
{
    WSubdocument* body = pageBody(page);
    return body && body->wakeWords();
}

int WPageMaker::droppedPageHolding(int paragraph, int picword) const
{
    for (int page = 1; m_desktop && page < m_desktop->pageCount(); ++page)
        if (WSubdocument* body = pageBody(page); body && body->droppedPageHolds(paragraph, picword))
            return page;
    return -1;
}

bool WPageMaker::wakePageHolding(int paragraph, int picword)
{
    const int page = droppedPageHolding(paragraph, picword);
    return page > 0 && wakePage(page);
}

WDrawable* WPageMaker::seenArea() const
{
    const WDrawableWidget* widget = m_desktop->parentWidget();
    WDrawableViewport* viewport = nullptr;
    for (WDrawable* d = m_desktop->parentDrawable(); d && !viewport; d = d->parentDrawable())
        viewport = qobject_cast<WDrawableViewport*>(d);
    WDrawable* seen = viewport ? static_cast<WDrawable*>(viewport->container()) : nullptr;
    if (!widget || !widget->isVisible() || !seen || seen->width() <= 0 || seen->height() <= 0)
        return nullptr;
    return seen;
}

QList<bool> WPageMaker::pagesNear(bool& all, QList<bool>* onScreen) const
{
    all = true;
    QList<bool> near;
    if (!m_desktop || !m_master || m_master->displayMode() != WAbstractSubdocument::PageDisplay)
        return near;
    // Only a view on screen tells which pages are seen: until it is shown
    // (while it is made, or read into) every page keeps its words.
    WDrawable* seen = seenArea();
    if (!seen)
        return near;
    all = false;
    const int count = m_desktop->pageCount();
    near.fill(false, count);
    if (onScreen)
        onScreen->fill(false, count);
    const QRect area(0, 0, seen->width(), seen->height());
    const auto around = [&](int page) {
        for (int k = qMax(0, page - kPagesKeptAround); k <= qMin(count - 1, page + kPagesKeptAround); ++k)
            near[k] = true;
    };
    // The desktop's place in the viewport, once: each page then adds only
    // its own place on the desktop (asked at every move of the cursor and
    // every scroll, for every page).
    bool seenAbove = false;
    for (const WDrawable* d = m_desktop->parentDrawable(); d && !seenAbove; d = d->parentDrawable())
        seenAbove = d == seen;
    const QTransform desktopInView = m_desktop->relativeMatrix(seen);
    for (int page = 0; page < count; ++page) {
        const WPage* sheet = m_desktop->page(page);
        if (!sheet || !sheet->visible())
            continue;
        const QTransform inView = seenAbove && sheet->parentDrawable() == m_desktop
                                      ? sheet->localMatrix() * desktopInView
                                      : sheet->relativeMatrix(seen);
        if (inView.mapRect(QRect(0, 0, sheet->width(), sheet->height())).intersects(area)) {
            around(page);
            if (onScreen)
                (*onScreen)[page] = true;
        }
    }
    if (const int cursor = cursorPage(); cursor >= 0)
        around(cursor);
    return near;
}

bool WPageMaker::pageWantedNow(int page, int paragraph, int picword) const
{
    if (!m_desktop || !m_master || m_master->displayMode() != WAbstractSubdocument::PageDisplay)
        return true;
    WDrawable* seen = seenArea();
    if (!seen)
        return true;
    const WPage* sheet = m_desktop->page(page);
    if (sheet && sheet->visible()
        && sheet->relativeMatrix(seen)
               .mapRect(QRect(0, 0, sheet->width(), sheet->height()))
               .intersects(QRect(0, 0, seen->width(), seen->height())))
        return true;
    return cursorAtOrAfter(paragraph, picword);
}

bool WPageMaker::cursorAtOrAfter(int paragraph, int picword) const
{
    if (!m_master)
        return false;
    // The cursor's place, in this document: a paragraph before that one
    // is on a page laid out already. Within the paragraph its word is
    // looked up only where the region holding it has made its words.
    const WCursorPosition& cursor = WCursorKeeper::current()->cursorPosition();
    const auto* region = qobject_cast<const WSubdocument*>(cursor.subdocument());
    if (!region || region->synchroniser() != m_master->synchroniser() || cursor.paraIndex() < paragraph)
        return false;
    if (cursor.paraIndex() > paragraph)
        return true;
    const WParagraph* holding = cursor.paragraph();
    if (!holding || holding->wordsPending())
        return true;
    const int word = cursor.picwordIndex();
    return word < 0 || word >= picword;
}

void WPageMaker::cursorMovedNear()
{
    // An edit moves the cursor once or twice while its layout is asked for
    // or under way; the end of that pass looks again, with the cursor where
    // the edit left it: the pages on screen are the same, and the pages
    // around the cursor are woken (or let go) in later turns either way.
    if (const WDocumentReconstructor* reconstructor = flow();
        reconstructor && !reconstructor->isDisabled()
        && (reconstructor->isReconstructing() || reconstructor->isPending()))
        return;
    keepWordsNear();
}

void WPageMaker::keepWordsNear()
{
    WDocumentReconstructor* reconstructor = flow();
    // A page the pass that wakes it does not reach (past the end of a text
    // that got shorter, its page not yet gone) would otherwise be woken
    // again from that pass's end, and so on without end.
    if (!reconstructor || !m_desktop || m_keepingNear)
        return;
    m_keepingNear = true;
    const auto done = qScopeGuard([this] { m_keepingNear = false; });
    bool all = false;
    QList<bool> onScreen;
    const QList<bool> near = pagesNear(all, &onScreen);
    bool far = false;
    bool later = false;
    for (int page = 1; page < m_desktop->pageCount(); ++page) {
        WSubdocument* body = pageBody(page);
        if (!body)
            continue;
        if (all || near.value(page)) {
            // A page on screen before it is painted; inside a layout pass
            // the next pass lays it out with its words. The pages kept
            // around it follow in later turns: woken here, each made all
            // its words inside the edit or the scroll that brought the
            // screen near (a range deleted on a later page woke the two
            // pages before it while the person waited).
            if (body->wordsDropped()) {
                if (all || onScreen.value(page))
                    body->wakeWords();
                else
                    later = true;
            }
        } else if (!body->wordsDropped()) {
            far = true;
        }
    }
    if (later && !m_wakeTimer->isActive())
        m_wakeTimer->start();
    if (far && !m_dropTimer->isActive())
        m_dropTimer->start();
}

void WPageMaker::wakeNearPages()
{
    WDocumentReconstructor* reconstructor = flow();
    // A layout asked for goes first (keepWordsNear asks again at its end);
    // none is made inside a pass or an edit.
    if (!reconstructor || !m_desktop || !m_master || reconstructor->isReconstructing() || reconstructor->isPending()
        || m_master->rangeEditInProgress())
        return;
    bool all = false;
    const QList<bool> near = pagesNear(all);
    // One page at a time, its words made a few milliseconds' worth a turn
    // and laid out at the turn after the last of them: a key pressed
    // meanwhile waits for no more than that (making a page's words in one
    // turn took tens of milliseconds).
    constexpr qint64 kMakingTurnNs = 4'000'000;
    for (int page = 1; page < m_desktop->pageCount(); ++page)
        if (WSubdocument* body = pageBody(page); body && body->wordsDropped() && (all || near.value(page))) {
            m_keepingNear = true;
            if (!body->makeDroppedWordsAhead(kMakingTurnNs)) {
                m_keepingNear = false;
                m_wakeTimer->start();
                return;
            }
            const bool woken = body->wakeWords();
            m_keepingNear = false;
            // A page the pass did not reach (past the end of a text that got
            // shorter) is not tried again turn after turn: the next layout,
            // scroll or cursor move looks again.
            if (!woken)
                return;
            break;
        }
    // The rest, and the pages now far.
    keepWordsNear();
}

void WPageMaker::dropFarWords()
{
    WDocumentReconstructor* reconstructor = flow();
    // Not inside a layout pass or an edit: the pass that ends them looks
    // again. Between the passes of a long layout (opening, or an edit that
    // moves every later page) the pages done so far let go, so that the
    // words of all pages are never held at once.
    if (!reconstructor || !m_desktop || !m_master || reconstructor->isReconstructing()
        || m_master->rangeEditInProgress())
        return;
    // Pages the layout passed over (a range deleted over them) are about to
    // go, and the pages after them to move up: which pages are near is
    // known once they have gone (their layout asks again).
    for (int page = 1; page + 1 < m_desktop->pageCount(); ++page)
        if (WSubdocument* body = pageBody(page); body && body->aloneOnItsPage() && !body->showsAPage())
            if (WSubdocument* next = pageBody(page + 1); next && next->showsAPage())
                return;
    bool all = false;
    const QList<bool> near = pagesNear(all);
    if (all)
        return;
    for (int page = 1; page < m_desktop->pageCount(); ++page)
        if (WSubdocument* body = pageBody(page); body && !near.value(page) && !body->wordsDropped())
            m_droppedSinceRelease = body->dropWords() || m_droppedSinceRelease;
        else if (body && !near.value(page))
            body->letWordsMadeAheadGo();
    // What they held goes back to the system when the layout is done (the
    // allocator would keep it for the process).
    if (m_droppedSinceRelease && !reconstructor->isPending()) {
        m_droppedSinceRelease = false;
        releaseFreeMemory();
    }
}

void WPageMaker::bodyGone()
{
    // The cursor was in a body deleted with its page (the view mode went
    // continuous, the page setup dropped pages): it goes to the same place
    // of the master.
    if (!m_cursorHere || !m_master || WCursorKeeper::current()->cursorPosition().subdocument())
        return;
    handCursor(m_master, m_cursorParagraph, m_cursorCharacter, true);
}

#include "moc_WPageMaker.cpp"
