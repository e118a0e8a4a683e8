/*
 * Holds the pages of a document and places them for one of three view modes. Most setters store a
 * value and then run layoutPages(), while contentsSize() works out the matching total size from
 * the same settings, so the two must be changed together. Loading only fills in settings;
 * finalizeLoad() then makes the first page from them, and a copy likewise rebuilds its pages from
 * the copied settings. Pages are held in QPointers, so an entry can turn null when a page is
 * deleted elsewhere.
 */
#include "WDesktop.h"

#include "WDrawableFactory.h"
#include "WDrawableServices.h"
#include "WLogger.h"
#include "WPage.h"
#include "WTracer.h"
#include "WXmlSerializer.h"

namespace {
WDrawable* createWDesktop(QObject* parent) { return new WDesktop(parent); }
// Evaluated during static initialisation, which is what enters the class in the factory under its
// name.
const bool registeredWDesktop =
    WDrawableFactory::instance().registerDrawable(QStringLiteral("WDesktop"), createWDesktop);
}

namespace {
QString& newDesktopLanguageValue()
{
    static QString language = QStringLiteral("English_UK");
    return language;
}
} // namespace

// An empty name is ignored, so the previous language stays in force.
void WDesktop::setNewDesktopLanguage(const QString& language)
{
    if (!language.isEmpty())
        newDesktopLanguageValue() = language;
}

QString WDesktop::newDesktopLanguage()
{
    return newDesktopLanguageValue();
}

// Makes no pages; finalizeLoad() or copyContents() adds them once the settings are known.
WDesktop::WDesktop(QObject* parent) : WSolidColor(parent)
{
    Q_UNUSED(registeredWDesktop)
    m_zoomMode = WDrawableServices::current().defaultZoomLevel();
}

WDesktop::WDesktop(int pages, int viewMode, const QSize& paperSize, const QColor& paperColour,
                   const QColor& backgroundColour, const QRect& margins, QObject* parent)
    : WSolidColor(parent, backgroundColour), m_paperColour(paperColour), m_paperSize(paperSize),
      m_left(margins.left()), m_top(margins.top()), m_right(margins.right()), m_bottom(margins.bottom()),
      m_viewMode(viewMode)
{
    m_zoomMode = WDrawableServices::current().defaultZoomLevel();
    setScaleMode(ScaleFull);
    addPages(pages, -1);
    emit desktopCreated();
}

WDesktop::~WDesktop() = default;

// Null both for an index out of range and for a page that has since been deleted, so callers have
// to test the result.
WPage* WDesktop::page(int index) const
{
    return index >= 0 && index < m_pages.size() ? m_pages.at(index).data() : nullptr;
}

// Deleted pages stay in the list as null entries, which keeps the positions equal to the page
// indices.
QList<WPage*> WDesktop::listPages() const
{
    QList<WPage*> list;
    for (const QPointer<WPage>& p : m_pages)
        list.append(p.data());
    return list;
}

void WDesktop::addPages(int count, int index)
{
    for (int i = 0; i < count; ++i) {
        // The continuous layout has a single page, so the loop stops as soon as one exists.
        if (m_viewMode == ContinuousLayout && !m_pages.isEmpty())
            break;
        auto* p = new WPage(m_paperSize, m_paperColour, margins(), this);
        p->setSize(m_paperSize);
        // A negative index appends. Otherwise index + i keeps the new pages in the order they were
        // made.
        if (index < 0 || index > m_pages.size())
            m_pages.append(p);
        else
            m_pages.insert(index + i, p);
    }
    layoutPages();
    emit contentsChanged();
    // For appended pages the reported position is the last page when one page is displayed,
    // otherwise the one before it: with four pages afterwards, 3 or 2.
    const int at = index >= 0 ? index : (m_pagesToDisplay == 1 ? pageCount() - 1 : pageCount() - 2);
    emit pagesAdded(at, count, pageCount());
}

void WDesktop::removePages(int index, int count)
{
    if (index < 0 || index >= m_pages.size())
        return;
    // A negative count means everything from index on, and one that is too large is cut: of 5
    // pages, index 3 and count 10 remove 2.
    const int n = count < 0 || index + count > m_pages.size() ? int(m_pages.size()) - index : count;
    for (int i = 0; i < n; ++i) {
        // The list closes up after each removal, so the same index is taken every time. The page
        // is off the list before it is deleted.
        QPointer<WPage> p = m_pages.takeAt(index);
        delete p.data();
    }
    layoutPages();
    emit contentsChanged();
    emit pagesRemoved(index, count, pageCount());
}

void WDesktop::layoutPages()
{
    const int p = m_padding;
    const int W = m_paperSize.width();
    const int H = m_paperSize.height();
    if (m_viewMode == ContinuousLayout) {
        // The page's own size is left alone here, because contentsSize() reads its actual height
        // in this mode.
        if (WPage* first = page(0)) {
            first->moveTo(p, p);
            first->setVisible(true);
        }
        m_firstPage = 0;
    } else if (m_viewMode == PageBreakLayout) {
        for (int i = 0; i < m_pages.size(); ++i) {
            WPage* pg = m_pages.at(i);
            if (!pg)
                continue;
            pg->setSize(m_paperSize);
            pg->setVisible(true);
            // One column with the padding above each page: with height 1000 and padding 20 the
            // second page starts at 1040.
            pg->moveTo(p, p + i * (H + p));
        }
    } else if (m_viewMode == PrintLayout) {
        const int f = m_firstPage;
        const int m = m_pagesToDisplay;
        // Half the displayed pages, rounded up: 5 pages give 3.
        const int c = m / 2 + m % 2;
        for (int i = 0; i < m_pages.size(); ++i) {
            WPage* pg = m_pages.at(i);
            if (!pg)
                continue;
            // Only the pages from m_firstPage up to the displayed number are shown; k below counts
            // from the first of them.
            if (i < f || i >= f + m) {
                pg->setVisible(false);
                continue;
            }
            pg->setVisible(true);
            pg->setSize(m_paperSize);
            const int k = i - f;
            if (m < 3) {
                if (m_orientation == Qt::Vertical)
                    pg->moveTo(p, p + k * (H + p));
                else
                    pg->moveTo(p + k * (W + p), p);
            } else if (m_orientation == Qt::Vertical) {
                // Two columns, filled row by row: with 5 pages k = 4 lands in column 0, row 2. The
                // horizontal case has two rows of c columns instead, where k = 4 lands in column
                // 1, row 1.
                pg->moveTo(p + (k % 2) * (W + p), p + (k / 2) * (H + p));
            } else {
                pg->moveTo(p + (k % c) * (W + p), p + (k / c) * (H + p));
            }
        }
    }
}

QSize WDesktop::contentsSize() const
{
    const int p = m_padding;
    const int W = m_paperSize.width();
    const int H = m_paperSize.height();
    const int n = pageCount();
    switch (m_viewMode) {
    // Each page brings one padding, plus one at the top: 3 pages of height 1000 with padding 20
    // give 20 + 3 * 1020 = 3080.
    case PageBreakLayout: return QSize(W + 2 * p, p + n * (H + p));
    case PrintLayout: {
        const int m = m_pagesToDisplay;
        if (m <= 1)
            return QSize(W + 2 * p, H + 2 * p);
        if (m == 2)
            return m_orientation == Qt::Vertical ? QSize(W + 2 * p, 2 * H + 3 * p) : QSize(2 * W + 3 * p, H + 2 * p);
        // The size follows the number of pages to display, even when fewer exist. With 5 displayed
        // c is 3, so the horizontal layout is three pages and four paddings wide, two pages and
        // three paddings high.
        const int c = m / 2 + m % 2;
        return m_orientation == Qt::Vertical ? QSize(2 * W + 3 * p, c * H + (c + 1) * p)
                                             : QSize(c * W + (c + 1) * p, 2 * H + 3 * p);
    }
    case ContinuousLayout: {
        const int h = page(0) ? page(0)->absoluteGeometry().height() : H;
        return QSize(W + 2 * p, h + 2 * p);
    }
    default: return QSize(-1, -1);
    }
}

void WDesktop::setViewMode(int mode)
{
    const int old = m_viewMode;
    m_viewMode = mode;
    if (old != mode) {
        // Switching to the continuous layout deletes all pages but the first, and switching back
        // does not bring them back. m_viewMode is already the new one here because removePages()
        // lays out as well.
        if (mode == ContinuousLayout && pageCount() > 1)
            removePages(1, -1);
        layoutPages();
        emit contentsChanged();
        // The zoom mode itself is unchanged; it is announced again because the contents now have
        // another size.
        emit changeZoom(m_zoomMode);
    }
    // Emitted even when the mode was already set, unlike the signals above.
    emit viewModeChanged(mode);
}

void WDesktop::setPaperColor(const QColor& colour)
{
    m_paperColour = colour;
    for (const QPointer<WPage>& p : std::as_const(m_pages)) {
        if (p)
            p->setColor(colour);
    }
}

// The stored size is what addPages() gives to later pages; existing ones are told one by one
// before they are placed anew.
void WDesktop::setPaperSize(const QSize& size)
{
    m_paperSize = size;
    for (const QPointer<WPage>& p : std::as_const(m_pages)) {
        if (p)
            p->setPaperSize(size);
    }
    layoutPages();
    emit contentsChanged();
}

void WDesktop::setBackgroundMode(int mode)
{
    m_backgroundMode = mode;
    layoutPages();
}

void WDesktop::setOrientation(Qt::Orientation orientation)
{
    m_orientation = orientation;
    layoutPages();
}

// contentsSize() does not depend on the first page, so no contentsChanged is needed when paging.
void WDesktop::setFirstPage(int page)
{
    m_firstPage = page;
    layoutPages();
}

void WDesktop::setPadding(int padding)
{
    m_padding = padding;
    layoutPages();
}

// Brings existing pages up to date; new ones get the current margins in their constructor.
void WDesktop::applyMargins()
{
    for (const QPointer<WPage>& p : std::as_const(m_pages)) {
        if (p)
            p->setMargins(margins());
    }
}

void WDesktop::setLeftMargin(int m) { m_left = m; applyMargins(); }
void WDesktop::setTopMargin(int m) { m_top = m; applyMargins(); }
void WDesktop::setRightMargin(int m) { m_right = m; applyMargins(); }
void WDesktop::setBottomMargin(int m) { m_bottom = m; applyMargins(); }

// Pages take their size from the paper, so a resized desktop has nothing to pass on to them.
void WDesktop::resized(const QSize&) {}

// The keys are the stored format and must match those in loadData(). The zoom mode is written
// under two keys, and the first displayed page is not saved.
void WDesktop::saveData(WXmlSerializer& s) const
{
    WSolidColor::saveData(s);
    s.addDataItem(QStringLiteral("PaperColor"), m_paperColour);
    s.addDataItem(QStringLiteral("PaperSize"), m_paperSize);
    s.addDataItem(QStringLiteral("BackgroundMode"), m_backgroundMode);
    s.addDataItem(QStringLiteral("ViewMode"), m_viewMode);
    s.addDataItem(QStringLiteral("zoomMode"), m_zoomMode);
    s.addDataItem(QStringLiteral("Orientation"), int(m_orientation));
    s.addDataItem(QStringLiteral("LeftMargin"), m_left);
    s.addDataItem(QStringLiteral("RightMargin"), m_right);
    s.addDataItem(QStringLiteral("TopMargin"), m_top);
    s.addDataItem(QStringLiteral("BottomMargin"), m_bottom);
    s.addDataItem(QStringLiteral("PagesToDisplay"), m_pagesToDisplay);
    s.addDataItem(QStringLiteral("Padding"), m_padding);
    s.addDataItem(QStringLiteral("Zoom"), m_zoomMode);
    s.addDataItem(QStringLiteral("seePl"), m_showPlurals);
    s.addDataItem(QStringLiteral("seeTense"), m_showTense);
    s.addDataItem(QStringLiteral("seeSyms"), m_showSymbols);
    s.addDataItem(QStringLiteral("seeEr"), m_showErEst);
    s.addDataItem(QStringLiteral("seeInCol"), m_showInColour);
    s.addDataItem(QStringLiteral("skin"), m_skinTone);
    s.addDataItem(QStringLiteral("lineCol"), m_lineColour);
    s.addDataItem(QStringLiteral("lang"), m_language);
    s.addDataItem(QStringLiteral("symset"), m_symset);
    s.addDataItem(QStringLiteral("restricted"), m_restricted);
    s.addDataItem(QStringLiteral("seePronoun"), m_showPronouns);
    s.addDataItem(QStringLiteral("seeDims"), m_showDiminutives);
    s.addDataItem(QStringLiteral("seeDemos"), m_showDemonstratives);
}

bool WDesktop::loadData(WXmlSerializer& s)
{
    bool ok = WSolidColor::loadData(s);
    // The load stands left of &&, so each item is still read after an earlier one has failed.
    ok = s.loadDataItem(QStringLiteral("PaperColor"), m_paperColour) && ok;
    ok = s.loadDataItem(QStringLiteral("PaperSize"), m_paperSize) && ok;
    int value = 0;
    struct IntItem {
        const char* key;
        int* target;
    };
    int orientation = int(m_orientation);
    const IntItem ints[] = {{"BackgroundMode", &m_backgroundMode}, {"ViewMode", &m_viewMode},
                            {"zoomMode", &m_zoomMode},             {"Orientation", &orientation},
                            {"LeftMargin", &m_left},               {"RightMargin", &m_right},
                            {"TopMargin", &m_top},                 {"BottomMargin", &m_bottom},
                            {"PagesToDisplay", &m_pagesToDisplay}, {"Padding", &m_padding},
                            {"skin", &m_skinTone}};
    for (const IntItem& item : ints) {
        // Read into a temporary first, so a failed read leaves the member at its previous value.
        if (s.loadDataItem(QString::fromLatin1(item.key), value)) {
            *item.target = value;
        } else {
            W_TRACER(WLogger::GUI)(WLogger::Warning, "Desktop setting \"%s\" missing or damaged; kept as it was",
                                   item.key);
            ok = false;
        }
    }
    // The test relies on PageBreakLayout being the lowest mode and ContinuousLayout the highest.
    // An unknown mode is replaced without making the load fail.
    if (m_viewMode < PageBreakLayout || m_viewMode > ContinuousLayout) {
        W_TRACER(WLogger::GUI)(WLogger::Warning, "Desktop view mode %d unknown; page-break layout used", m_viewMode);
        m_viewMode = PageBreakLayout;
    }
    // Any stored number other than Qt::Horizontal ends up as vertical.
    m_orientation = orientation == int(Qt::Horizontal) ? Qt::Horizontal : Qt::Vertical;
    // Read after "zoomMode", so this value wins when both are present; its absence does not count
    // as a failure.
    s.loadDataItem(QStringLiteral("Zoom"), m_zoomMode);
    ok = s.loadDataItem(QStringLiteral("seePl"), m_showPlurals) && ok;
    ok = s.loadDataItem(QStringLiteral("seeTense"), m_showTense) && ok;
    ok = s.loadDataItem(QStringLiteral("seeSyms"), m_showSymbols) && ok;
    ok = s.loadDataItem(QStringLiteral("seeEr"), m_showErEst) && ok;
    ok = s.loadDataItem(QStringLiteral("seeInCol"), m_showInColour) && ok;
    ok = s.loadDataItem(QStringLiteral("lineCol"), m_lineColour) && ok;
    // The results from here on are dropped: documents without these items still load, and the
    // members keep their values.
    s.loadDataItem(QStringLiteral("seePronoun"), m_showPronouns);
    s.loadDataItem(QStringLiteral("seeDims"), m_showDiminutives);
    s.loadDataItem(QStringLiteral("seeDemos"), m_showDemonstratives);
    s.loadDataItem(QStringLiteral("restricted"), m_restricted);
    s.loadDataItem(QStringLiteral("lang"), m_language);
    s.loadDataItem(QStringLiteral("symset"), m_symset);
    return ok;
}

// Pages are not written; only the first matching child of the first page is, and a desktop without
// pages writes nothing.
void WDesktop::saveChildren(WXmlSerializer& s) const
{
    // The region belongs to the document model, a layer above this one:
    // it is known by its class.
    const WPage* first = page(0);
    if (!first)
        return;
    for (QObject* child : first->children())
        if (auto* body = qobject_cast<WDrawable*>(child); body && body->inherits("WAbstractSubdocument")) {
            body->serialize(s);
            return;
        }
}

bool WDesktop::loadChildren(WXmlSerializer&)
{
    return true;
}

// A desktop that was only loaded has no pages yet and gets one, built from the settings just read;
// existing pages are merely placed anew.
void WDesktop::finalizeLoad()
{
    WSolidColor::finalizeLoad();
    if (m_pages.isEmpty())
        addPages(1, -1);
    else
        layoutPages();
}

void WDesktop::copyChildren(const WDrawable* source)
{
    // Pages are rebuilt by the copy itself, from its own settings.
    Q_UNUSED(source)
}

// The settings are copied first because addPages() builds the new pages from them. The old pages
// are deleted, and the copy gets as many blank ones as the source has, at least one; their
// contents are not copied here.
void WDesktop::copyContents(const WDrawable* source)
{
    WSolidColor::copyContents(source);
    auto* o = qobject_cast<const WDesktop*>(source);
    if (!o)
        return;
    m_paperColour = o->m_paperColour;
    m_paperSize = o->m_paperSize;
    m_left = o->m_left;
    m_top = o->m_top;
    m_right = o->m_right;
    m_bottom = o->m_bottom;
    m_viewMode = o->m_viewMode;
    m_backgroundMode = o->m_backgroundMode;
    m_orientation = o->m_orientation;
    m_pagesToDisplay = o->m_pagesToDisplay;
    m_firstPage = o->m_firstPage;
    m_padding = o->m_padding;
    m_restricted = o->m_restricted;
    m_showPlurals = o->m_showPlurals;
    m_showTense = o->m_showTense;
    m_showErEst = o->m_showErEst;
    m_showPronouns = o->m_showPronouns;
    m_showDiminutives = o->m_showDiminutives;
    m_showDemonstratives = o->m_showDemonstratives;
    m_showSymbols = o->m_showSymbols;
    m_showInColour = o->m_showInColour;
    m_zoomMode = o->m_zoomMode;
    m_lineColour = o->m_lineColour;
    m_skinTone = o->m_skinTone;
    m_language = o->m_language;
    m_symset = o->m_symset;
    while (!m_pages.isEmpty())
        delete m_pages.takeLast().data();
    addPages(qMax(1, o->pageCount()), -1);
}

// The meta-object code of this class, compiled with it.
#include "moc_WDesktop.cpp"
