#include "WDocumentReconstructor.h"

#include "WAbstractSubdocument.h"
#include "WDocumentCmlStore.h"
#include "WDocumentFrame.h"
#include "WDocumentSynchroniser.h"
#include "WDrawableWidget.h"
#include "WParagraph.h"
#include "WPicword.h"

#include <QElapsedTimer>
#include <QTimer>

namespace {
// An edit's pass lays out the page it changed first and the pages after
// it up to this many in all, and stops there; the passes that go on from
// it lay out one page at least, then go on only while within their time.
constexpr int kPagesLaidOutAtOnce = 3;
constexpr qint64 kPassBudgetMs = 6;

// The later page (after the view at `at`) whose last layout started
// nearest this place of the text, counted in the text's elements: within
// half the page before (just laid out) of it, and nearer than where the
// view at `at` started; -1 when there is none. Such a page holds most of
// the paragraphs a page from here shows, where the view at `at` would make
// them all again. Only pages holding nothing but their region are passed
// over, as they go.
int nearerPage(const QList<WAbstractSubdocument*>& views, int at, int paragraph, int picword,
               const WDocumentCmlStore* store)
{
    int p = 0;
    int w = 0;
    if (!store || !store->hasDocument() || at < 1 || !views.at(at - 1)->shownPageStart(p, w))
        return -1;
    const auto place = [store](int para, int word) { return qint64(store->paragraphFlatStart(para)) + word; };
    const qint64 here = place(paragraph, picword);
    qint64 best = (here - place(p, w)) / 2;
    if (views.at(at)->shownPageStart(p, w))
        best = qMin(best, qAbs(place(p, w) - here));
    int found = -1;
    for (int later = at + 1; later < views.size() && best > 0; ++later) {
        if (!views.at(later - 1)->aloneOnItsPage())
            break;
        if (!views.at(later)->shownPageStart(p, w))
            continue;
        const qint64 start = place(p, w);
        if (qAbs(start - here) < best) {
            best = qAbs(start - here);
            found = later;
        }
        // The pages after it started later still.
        if (start >= here)
            break;
    }
    return found;
}
} // namespace

WDocumentReconstructor::WDocumentReconstructor(WDocumentSynchroniser* synchroniser)
    : QObject(synchroniser), m_synchroniser(synchroniser)
{
    // Queued: any number of reports in one turn of the event loop make one pass.
    connect(this, &WDocumentReconstructor::reconstructionRequired, this, &WDocumentReconstructor::reconstruct,
            Qt::QueuedConnection);
    // A timer, not a posted call: calls posted while the event loop sends
    // them go in the same turn (a pass and the one it left for later made
    // one turn of two passes' length, which a key pressed then waited for).
    m_continueTimer = new QTimer(this);
    m_continueTimer->setSingleShot(true);
    m_continueTimer->setInterval(0);
    connect(m_continueTimer, &QTimer::timeout, this, &WDocumentReconstructor::reconstruct);
}

WDocumentReconstructor::~WDocumentReconstructor() = default;

QList<WAbstractSubdocument*> WDocumentReconstructor::viewsInOrder() const
{
    QList<WAbstractSubdocument*> out;
    if (!m_synchroniser)
        return out;
    out = m_synchroniser->views();
    if (WAbstractSubdocument* master = m_synchroniser->masterSubdocument())
        if (!out.contains(master))
            out.prepend(master);
    return out;
}

void WDocumentReconstructor::paragraphModified()
{
    if (auto* p = qobject_cast<WParagraph*>(sender()))
        markParagraphModified(p);
}

void WDocumentReconstructor::markParagraphModified(WParagraph* paragraph)
{
    if (m_reconstructing || !paragraph)
        return;
    const auto unmark = [paragraph](CleanParagraphs& clean) {
        if (clean.guarded.contains(paragraph)) {
            clean.guarded.remove(paragraph);
            clean.set.remove(paragraph);
        }
    };
    // A paragraph is laid out by the region it is in alone, and only the
    // pages that dropped their words keep another region's paragraphs (the
    // master's) as laid out: a paragraph of any other region is looked for
    // in its own region's list only, not in every page's (a Return on a
    // later page marks several, and there is a list for each page).
    const QObject* region = paragraph->parent();
    const QObject* master = m_synchroniser ? m_synchroniser->masterSubdocument() : nullptr;
    if (master && region && region != master && qobject_cast<const WAbstractSubdocument*>(region)) {
        if (const auto it = m_clean.find(region); it != m_clean.end())
            unmark(*it);
    } else {
        for (auto it = m_clean.begin(); it != m_clean.end(); ++it)
            unmark(*it);
    }
    m_lines.remove(paragraph);
    // An edit: its pass lays out the pages next to it.
    m_continuing = false;
    requestReconstruct();
}

void WDocumentReconstructor::picwordModified()
{
    if (m_reconstructing)
        return;
    if (auto* p = qobject_cast<WPicword*>(sender()))
        m_modifiedPicwords.insert(p, p);
    m_continuing = false;
    requestReconstruct();
}

void WDocumentReconstructor::requestReconstruct()
{
    if (m_reconstructing || m_pending)
        return;
    m_pending = true;
    emit reconstructionRequired();
}

void WDocumentReconstructor::subdocumentDestroyed(QObject* o)
{
    m_subdocumentOverflow.remove(o);
    m_clean.remove(o);
}

void WDocumentReconstructor::paragraphDestroyed(QObject* o)
{
    m_paragraphOverflow.remove(o);
    m_lines.remove(o);
    // The paragraphs after it move up: the pages may break elsewhere.
    requestReconstruct();
}

void WDocumentReconstructor::clearCleanParagraphList(WAbstractSubdocument* subdocument)
{
    if (subdocument)
        m_clean.remove(subdocument);
}

void WDocumentReconstructor::clearOverflowIndices()
{
    m_subdocumentOverflow.clear();
    m_paragraphOverflow.clear();
    m_clean.clear();
    m_modifiedPicwords.clear();
    m_lines.clear();
}

void WDocumentReconstructor::storeParagraphOverflow(WParagraph* paragraph, int first, int overflow)
{
    m_paragraphOverflow.insert(paragraph, qMakePair(first, overflow));
}

void WDocumentReconstructor::removeParagraphOverflow(WParagraph* paragraph)
{
    m_paragraphOverflow.remove(paragraph);
}

bool WDocumentReconstructor::paragraphOverflowChanged(WParagraph* paragraph, int first, int overflow) const
{
    return m_paragraphOverflow.value(paragraph, qMakePair(0, -1)) != qMakePair(first, overflow);
}

QPair<int, int> WDocumentReconstructor::subdocumentOverflow(WAbstractSubdocument* view) const
{
    return m_subdocumentOverflow.value(view, qMakePair(-1, -1));
}

bool WDocumentReconstructor::isClean(WAbstractSubdocument* view, WParagraph* paragraph) const
{
    const auto it = m_clean.constFind(view);
    return it != m_clean.constEnd() && it->guarded.value(paragraph);
}

void WDocumentReconstructor::keepClean(WAbstractSubdocument* view, const QList<WParagraph*>& paragraphs)
{
    if (!view)
        return;
    CleanParagraphs& clean = m_clean[view];
    for (WParagraph* p : paragraphs)
        if (p) {
            clean.guarded.insert(p, p);
            clean.set.insert(p);
        }
}

void WDocumentReconstructor::paragraphTakenOver(WParagraph* paragraph, const WAbstractSubdocument* from,
                                               const WParagraph* replaced)
{
    if (!paragraph)
        return;
    // A clean entry left in the region it came from would take it as laid
    // out there should it ever come back, whatever changed meanwhile (a
    // change is told to its own region's list alone). Only that region
    // laid it out: the other lists hold their own paragraphs, or the
    // master's.
    if (const auto it = m_clean.find(from); it != m_clean.end() && it->guarded.contains(paragraph)) {
        it->guarded.remove(paragraph);
        it->set.remove(paragraph);
    }
    m_paragraphOverflow.remove(paragraph);
    m_lines.remove(paragraph);
    if (replaced && replaced != paragraph)
        if (const auto kept = m_lines.constFind(replaced); kept != m_lines.constEnd())
            m_lines.insert(paragraph, kept.value());
}

void WDocumentReconstructor::keepLines(const WParagraph* master, const WParagraph& laidOut, int width)
{
    if (!master)
        return;
    const int picwords = int(laidOut.listPicwords().size());
    // Lines that depend on more than the words and the width hold for
    // this layout alone.
    if (!laidOut.laidLinesPlain() || width <= 0) {
        m_lines.remove(master);
        return;
    }
    KeptLines& kept = m_lines[master];
    if (kept.width != width || kept.picwords != picwords) {
        kept = KeptLines();
        kept.width = width;
        kept.picwords = picwords;
    }
    const QList<WLaidLine>& lines = laidOut.laidLines();
    for (const WLaidLine& line : lines)
        kept.lines.insert(line.first, line);
    if (picwords == 0)
        kept.gapTextHeight = laidOut.lastTextHeight();
    else if (!lines.isEmpty() && lines.last().first + lines.last().count == picwords)
        kept.gapTextHeight = lines.last().textHeight;
}

const WDocumentReconstructor::KeptLines* WDocumentReconstructor::keptLines(const WParagraph* master, int width) const
{
    const auto it = m_lines.constFind(master);
    return it != m_lines.constEnd() && it->width == width ? &it.value() : nullptr;
}

void WDocumentReconstructor::forgetLines(const WParagraph* master, int from, int to)
{
    const auto it = m_lines.find(master);
    if (it == m_lines.end())
        return;
    KeptLines& kept = it.value();
    for (auto line = kept.lines.begin(); line != kept.lines.end();)
        line = line.key() >= from && (to < 0 || line.key() < to) ? kept.lines.erase(line) : std::next(line);
    // The paragraph's last line goes with the text height under it.
    if (to < 0)
        kept.gapTextHeight = -1;
    if (kept.lines.isEmpty() && kept.gapTextHeight < 0)
        m_lines.erase(it);
}

bool WDocumentReconstructor::containersForPicword(int iPicword, int iParagraph, WParagraph*& paragraph,
                                                  WAbstractSubdocument*& subdocument) const
{
    paragraph = nullptr;
    subdocument = nullptr;
    if (!m_synchroniser)
        return false;
    for (WAbstractSubdocument* view : viewsInOrder()) {
        WParagraph* candidate = view->paragraphAt(iParagraph);
        if (!candidate || !m_paragraphOverflow.contains(candidate))
            continue;
        const QPair<int, int> range = m_paragraphOverflow.value(candidate);
        if (range.first <= iPicword && (iPicword < range.second || range.second == -1)) {
            paragraph = candidate;
            subdocument = view;
            return true;
        }
    }
    subdocument = m_synchroniser->masterSubdocument();
    if (subdocument)
        paragraph = subdocument->paragraphAt(iParagraph);
    return false;
}

namespace {

// The frame a text region is shown in (a grid cell, a text box), or null.
WDocumentFrame* frameOf(const WAbstractSubdocument* view)
{
    for (WDrawable* d = view ? view->parentDrawable() : nullptr; d; d = d->parentDrawable())
        if (auto* frame = qobject_cast<WDocumentFrame*>(d))
            return frame;
    return nullptr;
}

// How much a layout of that size is scaled to fit the frame's space: the
// larger, the larger the text reads on the screen.
double scaleInFrame(const QSize& layout, const QSize& space)
{
    if (layout.isEmpty() || space.isEmpty())
        return 0;
    return qMin(double(space.width()) / layout.width(), double(space.height()) / layout.height());
}

} // namespace

int WDocumentReconstructor::fitWidth(WAbstractSubdocument* view)
{
    // The text is laid out at the width whose shape comes nearest the
    // frame's, then shown scaled into the frame: a word in a square cell is
    // laid out about as wide as it is high, a phrase in a wide cell on one
    // line. The width moves in steps of 5 from where it is until the
    // frame's shape lies between the first shape and the last; of the last
    // two, the one that shows the text larger wins.
    WDocumentFrame* frame = frameOf(view);
    const QSize space = frame ? frame->getAvailableSpace().size() : QSize();
    if (space.isEmpty())
        return -1;
    const double target = double(space.width()) / space.height();
    const auto heightAt = [view](int width) {
        QSet<WParagraph*> laidOut;
        int overflowParagraph = -1;
        int overflowPicword = -1;
        bool wrapped = false;
        return view->reconstruct(0, 0, QSet<WParagraph*>(), overflowParagraph, overflowPicword, laidOut, width,
                                 wrapped, true);
    };
    const int minimum = 10;
    // Steps enough to reach 40 times the frame's width in layout units.
    const int steps = 400;
    int width = view->contentsSize().width() > 0 ? view->contentsSize().width() : view->width();
    width = qMax(width, minimum);
    int height = heightAt(width);
    if (height <= 0)
        return width;
    const double first = double(width) / height;
    if (qFuzzyCompare(first, target))
        return width;
    const int step = target < first ? -5 : 5;
    int previousWidth = width;
    int previousHeight = height;
    for (int i = 0; i < steps && width + step >= minimum; ++i) {
        previousWidth = width;
        previousHeight = height;
        width += step;
        height = heightAt(width);
        if (height <= 0)
            return previousWidth;
        const double now = double(width) / height;
        if ((target - first) * (target - now) <= 0)
            break;
    }
    return scaleInFrame(QSize(previousWidth, previousHeight), space) > scaleInFrame(QSize(width, height), space)
               ? previousWidth
               : width;
}

void WDocumentReconstructor::fitSubdocumentInFrame(WAbstractSubdocument* view, int width, int height, bool scale)
{
    WDocumentFrame* frame = frameOf(view);
    if (!frame)
        return;
    const QRect space = frame->getAvailableSpace();
    QSize size(width, height);
    if (width <= 0 || height <= 0)
        size = view->absoluteGeometry().size();
    if (scale) {
        size.scale(space.size(), Qt::KeepAspectRatio);
        // The whole laid-out text is drawn into that size.
        view->setScaleMode(WDrawable::ScaleMax);
    }
    const QRect placed(QPoint(space.left() + (space.width() - size.width()) / 2,
                              space.top() + (space.height() - size.height()) / 2),
                       size);
    if (view->geometry() != placed)
        view->setGeometry(placed);
}

bool WDocumentReconstructor::keysWaiting() const
{
    // The keys of the document's window: its master's, else its first
    // view's (a framed text region has no master).
    const WAbstractSubdocument* region = m_synchroniser ? m_synchroniser->masterSubdocument() : nullptr;
    if (!region && m_synchroniser && !m_synchroniser->views().isEmpty())
        region = m_synchroniser->views().first();
    const WDrawableWidget* widget = region ? region->parentWidget() : nullptr;
    return widget && widget->hasPendingKeyEvents();
}

void WDocumentReconstructor::reconstruct()
{
    if (!m_pending || m_disabled)
        return;
    // Keys queued in the document's window go first: what they type is
    // laid out by the pass after them, not by one pass each.
    if (keysWaiting()) {
        emit reconstructionRequired();
        return;
    }
    m_reconstructing = true;
    ++m_passes;
    // Pages are laid out in flow order until the layout settles (a page
    // that comes out as before ends the pass early: see the views), or,
    // when an edit moves the text of every page after it, until the page
    // changed first and the two after it are done (a pass going on from
    // one cut so: until it has used its time too); the pages after them
    // are laid out by further passes, one turn of the event loop each, so
    // that a key is answered at once on any page of a long document while
    // the later pages follow.
    QElapsedTimer clock;
    clock.start();
    int firstChanged = -1;
    bool cut = false;
    // A pass that goes on where the last one was cut owes no page next to
    // an edit: it lays out one page at least, then only within its time
    // (a page far from the screen makes all its words to be laid out).
    const bool continuing = m_continuing;
    const int atOnce = continuing ? 1 : kPagesLaidOutAtOnce;
    m_continuing = false;
    for (const QPointer<WPicword>& p : std::as_const(m_modifiedPicwords))
        if (p)
            p->reconstruct();
    m_modifiedPicwords.clear();

    int startParagraph = 0;
    int startPicword = 0;
    int index = 0;
    const QList<WAbstractSubdocument*> views = viewsInOrder();
    for (int at = 0; at < views.size(); ++at) {
        WAbstractSubdocument* view = views.at(at);
        // A later page that showed the text from where this one would now
        // start takes this one's place: the pages between them go (a range
        // over pages was deleted) rather than every later page being laid
        // out again with the text of the page two or three on.
        if (index > 0 && view->displayMode() != 0 && !view->showedPageFrom(startParagraph, startPicword)) {
            int same = -1;
            for (int later = at + 1; later < views.size() && same < 0; ++later) {
                if (!views.at(later - 1)->aloneOnItsPage())
                    break;
                if (views.at(later)->showedPageFrom(startParagraph, startPicword))
                    same = later;
            }
            // Else the page that started nearest here takes its place (a
            // range deleted from the middle of one page to the middle of
            // another leaves no page starting exactly there): it is laid
            // out again, but with the words it has.
            if (same < 0)
                same = nearerPage(views, at, startParagraph, startPicword,
                                  m_synchroniser ? m_synchroniser->cmlStore() : nullptr);
            if (same > 0) {
                for (int gone = at; gone < same; ++gone) {
                    views.at(gone)->forgetShownPage();
                    m_subdocumentOverflow.remove(views.at(gone));
                }
                emit pagesRedundant(index, same - at);
                index += same - at;
                at = same - 1;
                continue;
            }
        }
        // Kept as guarded pointers: a page's body deletes the paragraphs
        // that left its page while it is laid out. Those deleted before the
        // pass leave the view's own lists first, so that a view whose
        // paragraphs all stay as they were costs no copy of them.
        if (const auto it = m_clean.find(view); it != m_clean.end() && it->checkedAt != WParagraph::destroyedCount()) {
            for (auto p = it->guarded.begin(); p != it->guarded.end();) {
                if (p.value()) {
                    ++p;
                    continue;
                }
                it->set.remove(p.key());
                p = it->guarded.erase(p);
            }
            it->checkedAt = WParagraph::destroyedCount();
        }
        const CleanParagraphs wasClean = m_clean.value(view);
        const quint64 destroyedBefore = WParagraph::destroyedCount();
        QSet<WParagraph*> clean = wasClean.set;
        int overflowParagraph = -1;
        int overflowPicword = -1;
        QSet<WParagraph*> laidOut;
        bool wrapped = false;
        // A text region that fits its frame is laid out at the width that
        // suits the frame's shape and shown scaled into it.
        const bool fit = view->sizingType() == WAbstractSubdocument::ScaleFit && frameOf(view);
        int width = -1;
        if (fit) {
            width = fitWidth(view);
            clean.clear();
        }
        const int height = view->reconstruct(startParagraph, startPicword, clean, overflowParagraph, overflowPicword,
                                             laidOut, width, wrapped, true);
        const bool framed = view->displayMode() == WAbstractSubdocument::FrameDisplay;
        // A framed region that found it cannot lay out (its first word does
        // not fit a cell) set itself to fit: the pass starts again.
        if (framed && !fit && height < 0) {
            endEarly();
            return;
        }
        if (fit)
            fitSubdocumentInFrame(view, width, height, true);
        else if (framed)
            fitSubdocumentInFrame(view, view->width(), height, false);
        const QPair<int, int> now(overflowParagraph, overflowPicword);
        const bool known = m_subdocumentOverflow.contains(view);
        const QPair<int, int> before = m_subdocumentOverflow.value(view, qMakePair(-1, -1));
        if (view->displayMode() == 0) {
            if (now != qMakePair(-1, -1))
                emit documentOverflowed(index, overflowParagraph, overflowPicword);
            m_subdocumentOverflow.remove(view);
        } else if (!known || before != now) {
            m_subdocumentOverflow.insert(view, now);
            if (now == qMakePair(-1, -1) && known) {
                emit documentUnderflowed(index);
            } else if (framed && !fit && known && before == qMakePair(-1, -1)) {
                // A framed region that fitted its frame and now runs past
                // it scales its text to fit from now on, and is laid out
                // again so (one that did not fit at its first layout, read
                // so from a file, keeps its sizing).
                view->setSizingType(WAbstractSubdocument::ScaleFit);
                endEarly();
                return;
            } else if (now != qMakePair(-1, -1)) {
                emit documentOverflowed(index, overflowParagraph, overflowPicword);
            }
        } else if (now == qMakePair(-1, -1) && at + 1 < views.size()) {
            // The text still ends here with pages after it: told while
            // pages before it were going (a range deleted over them), the
            // page number was that of before they went, and no page went.
            emit documentUnderflowed(index);
        } else if (now != qMakePair(-1, -1) && at + 1 == views.size()) {
            // Likewise the text still goes on past the last page: told
            // while pages were going, the report found the page after it
            // still there, and no page came for the rest of the text.
            emit documentOverflowed(index, overflowParagraph, overflowPicword);
        }
        // The paragraphs it laid out now, and those clean before that are
        // still there.
        // (Only a paragraph destroyed while the view was laid out can have
        // left the list checked above.)
        bool gone = false;
        if (WParagraph::destroyedCount() != destroyedBefore)
            for (const QPointer<WParagraph>& p : wasClean.guarded)
                gone = gone || !p;
        const auto stored = m_clean.constFind(view);
        // (Both lists change together: the guarded one tells.)
        const bool asBefore = stored != m_clean.constEnd() && stored->guarded.isSharedWith(wasClean.guarded);
        if (!fit && !gone && laidOut.isEmpty() && asBefore) {
            // Nothing changed: the lists stay, shared, as they are.
        } else {
            CleanParagraphs nowClean;
            // (Laid out now or guarded and still there: none has gone.)
            nowClean.checkedAt = WParagraph::destroyedCount();
            for (WParagraph* p : std::as_const(laidOut)) {
                nowClean.guarded.insert(p, p);
                nowClean.set.insert(p);
            }
            for (const QPointer<WParagraph>& p : wasClean.guarded)
                if (p && clean.contains(p.data())) {
                    nowClean.guarded.insert(p, p);
                    nowClean.set.insert(p);
                }
            m_clean.insert(view, nowClean);
        }
        if (overflowParagraph < 0)
            break;
        if (view->displayMode() != 0 && (!laidOut.isEmpty() || before != now) && firstChanged < 0)
            firstChanged = at;
        // The edit waits for no page past those: a page laid out in its
        // time would be one the next passes lay out while nothing waits.
        // Nor for a later page nobody sees now: the next pass lays it out
        // before it is shown (a paste on a page pushed tens of words onto
        // the next, which made them all inside the paste).
        if (firstChanged >= 0 && at + 1 < views.size() && view->displayMode() != 0
            && ((at >= firstChanged + atOnce - 1 && (!continuing || clock.elapsed() >= kPassBudgetMs))
                || (!continuing && m_pageWanted && !m_pageWanted(index + 1, overflowParagraph, overflowPicword)))) {
            cut = true;
            break;
        }
        startParagraph = overflowParagraph;
        startPicword = overflowPicword;
        ++index;
    }
    m_pending = false;
    m_reconstructing = false;
    emit reconstructionComplete();
    if (cut && !m_pending) {
        m_continuing = true;
        m_pending = true;
        m_continueTimer->start();
    }
}

void WDocumentReconstructor::endEarly()
{
    // Again from the first view, with the sizing changed.
    m_pending = true;
    m_reconstructing = false;
    emit reconstructionRequired();
}

#include "moc_WDocumentReconstructor.cpp"
