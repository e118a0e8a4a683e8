/*
 * Lays one drawable out inside a container, works out how much of it can be seen, and turns the
 * values of two scroll bars into its position. Resizes, new sizes and bar moves meet in
 * positionChildDrawable(), which asks calculateScrollSize() for the scale and the part seen, then
 * places bars, content, container and corner. The text cursor goes through followCursor() and
 * keepInView() to the scroll setters. The scroll offsets are kept in the bars, in content units,
 * and count as 0 while a bar is hidden.
 */
#include "WDrawableViewport.h"

#include "WDrawableFactory.h"
#include "WDrawableServices.h"
#include "WDrawableWidget.h"
#include "WScrollBar.h"
#include "WSolidColor.h"

#include <QPalette>

namespace {
WDrawable* createWDrawableViewport(QObject* parent) { return new WDrawableViewport(parent); }
// The registration happens in this constant's initialiser, before any viewport has to exist; the
// constructor mentions the constant only to mark it used.
const bool registeredWDrawableViewport =
    WDrawableFactory::instance().registerDrawable(QStringLiteral("WDrawableViewport"), createWDrawableViewport);

// Climbs to the topmost drawable and asks that one for its widget; null for a null drawable or a
// tree in no widget.
QWidget* viewportHostWidget(const WDrawable* d)
{
    while (d && d->parentDrawable())
        d = d->parentDrawable();
    return d ? d->parentWidget() : nullptr;
}

QColor windowColourOf(const WDrawable* d)
{
    if (QWidget* w = viewportHostWidget(d))
        return w->palette().color(QPalette::Window);
    return QPalette().color(QPalette::Window);
}
} // namespace

WDrawableViewport::WDrawableViewport(QObject* parent) : WDrawable(parent)
{
    Q_UNUSED(registeredWDrawableViewport)
    setScaleMode(ScaleNone);
    setWheelable(true);
    // The container lies under the bars and the corner.
    m_container = new WSolidColor(this, m_backgroundColour);
    m_hBar = new WScrollBar(this);
    m_hBar->setOrientation(Qt::Horizontal);
    // This first size matters although the bar is hidden: the first layout reads the bars' width
    // and height as their thickness.
    m_hBar->setGeometry(0, 0, m_scrollBarSize, m_scrollBarSize);
    m_hBar->setVisible(false);
    m_vBar = new WScrollBar(this);
    m_vBar->setOrientation(Qt::Vertical);
    m_vBar->setGeometry(0, 0, m_scrollBarSize, m_scrollBarSize);
    m_vBar->setVisible(false);
    m_corner = new WSolidColor(this, windowColourOf(this));
    m_corner->setVisible(false);
    connectBars();
    // The text cursor stays in view while the user types; queued, so the
    // text is laid out where the cursor went before the view moves.
    if (QObject* cursor = WDrawableServices::current().cursorMovedNotifier())
        connect(cursor, SIGNAL(cursorMoved()), this, SLOT(followCursor()), Qt::QueuedConnection);
}

WDrawableViewport::~WDrawableViewport() = default;

// The members are QPointers, so these accessors give null once the drawable behind them is
// destroyed.
WDrawable* WDrawableViewport::scrolledDrawable() const { return m_scrolled; }
WScrollBar* WDrawableViewport::hScrollBar() const { return m_hBar; }
WScrollBar* WDrawableViewport::yScrollBar() const { return m_vBar; }
WSolidColor* WDrawableViewport::container() const { return m_container; }
WSolidColor* WDrawableViewport::corner() const { return m_corner; }

// Runs in the constructor and again after a copy; the unique connection keeps a bar that stayed
// the same from triggering two layouts per change.
void WDrawableViewport::connectBars()
{
    if (m_hBar)
        connect(m_hBar, &WScrollBar::valueChanged, this, &WDrawableViewport::scrolled, Qt::UniqueConnection);
    if (m_vBar)
        connect(m_vBar, &WScrollBar::valueChanged, this, &WDrawableViewport::scrolled, Qt::UniqueConnection);
}

int WDrawableViewport::scrollX() const { return hScrollVisible() ? m_hBar->value() : 0; }
int WDrawableViewport::scrollY() const { return vScrollVisible() ? m_vBar->value() : 0; }
bool WDrawableViewport::hScrollVisible() const { return m_hBar && m_hBar->visible(); }
bool WDrawableViewport::vScrollVisible() const { return m_vBar && m_vBar->visible(); }

QSize WDrawableViewport::contentsSize() const { return size(); }

void WDrawableViewport::setScrolledDrawable(WDrawable* drawable)
{
    m_scrolled = drawable;
    if (!drawable)
        return;
    if (m_container && drawable->parentDrawable() != m_container)
        drawable->reparent(m_container);
    // Replaces any viewport size set before, so a caller wanting another one sets it after this
    // call.
    m_viewportSize = drawable->contentsSize();
    positionChildDrawable();
}

void WDrawableViewport::setScrollX(int x)
{
    if (hScrollVisible())
        m_hBar->setValue(qMax(x, 0));
}

void WDrawableViewport::setScrollY(int y)
{
    if (!vScrollVisible())
        return;
    // A target past the end first widens the range: with a maximum of 300 and y = 340 it becomes
    // 440. The next layout computes the maximum from the content again.
    if (m_vBar->maximum() < y)
        m_vBar->setMaximum(y + 100);
    m_vBar->setValue(qMax(y, 0));
}

void WDrawableViewport::setViewportSize(const QSize& size)
{
    m_viewportSize = size;
    positionChildDrawable();
}

void WDrawableViewport::setScrollBarSize(int size)
{
    m_scrollBarSize = size;
    positionChildDrawable();
}

void WDrawableViewport::setBackgroundColor(const QColor& colour)
{
    m_backgroundColour = colour;
    if (m_container)
        m_container->setColor(colour);
}

void WDrawableViewport::scrolled()
{
    if (m_scrolled)
        positionChildDrawable();
}

void WDrawableViewport::resized(const QSize&) { positionChildDrawable(); }

bool WDrawableViewport::wheelled(const QPoint&, Qt::MouseButton, ModifierState, int delta)
{
    if (!m_vBar || delta == 0)
        return true;
    const int lines = WDrawableServices::current().mouseWheelScrollLines();
    // Only the sign of delta counts: a delta of 240 scrolls as many lines as one of 120.
    for (int i = 0; i < lines; ++i) {
        if (delta > 0)
            m_vBar->lineUp();
        else
            m_vBar->lineDown();
    }
    return true;
}

void WDrawableViewport::calculateScrollSize(const QSize& available, double& scale, QSize& visible) const
{
    const int vw = m_viewportSize.width();
    const int vh = m_viewportSize.height();
    if (available.width() <= 0 || available.height() <= 0 || vw <= 0 || vh <= 0) {
        // Nothing to show or nowhere to show it: unscaled, all visible.
        scale = 1;
        visible = QSize(qMax(vw, 0), qMax(vh, 0));
        return;
    }
    // The scale follows the container's size of the previous layout; before
    // the first layout the container has none, and the available size
    // stands for it.
    QSize current = m_container ? m_container->geometry().normalized().size() : QSize();
    if (current.width() <= 0 || current.height() <= 0)
        current = available;
    const double a = double(available.width()) / available.height();
    const double r = double(vw) / vh;
    // The viewport size is fitted along the tighter side, and the other side shows more. For a
    // viewport of 100x100, an available 400x200 gives a = 2 and r = 1, so the height decides and
    // 200x100 is visible; with the container at 400x200 too, the scale is 2.
    if (a < r) {
        scale = double(current.width()) / vw;
        visible = QSize(vw, int(vw / a));
    } else {
        scale = double(current.height()) / vh;
        visible = QSize(int(vh * a), vh);
    }
}

void WDrawableViewport::positionChildDrawable()
{
    // The bar setters below may signal a value change, which comes back here through scrolled();
    // m_positioning stops that nested run. A return added further down must clear the flag first.
    if (!m_scrolled || !m_container || !m_hBar || !m_vBar || m_positioning)
        return;
    m_positioning = true;
    const int W = width();
    const int H = height();
    const QSize content = m_scrolled->contentsSize();
    const int S = m_scrollBarSize;
    const int vBarWidth = m_vBar->width();
    const int hBarHeight = m_hBar->height();

    bool needH = false;
    bool needV = false;
    double scale = 1;
    QSize seen;
    const QSize trials[] = {QSize(W, H), QSize(W - vBarWidth, H), QSize(W, H - hBarHeight),
                            QSize(W - vBarWidth, H - hBarHeight)};
    // Tries no bar, each bar alone, then both; a bar is needed as soon as one trial lacks room.
    // With a 200x200 viewport in the same area, bars of 16 and content of 210x200, the first trial
    // sees 200 of 210 and asks for the horizontal bar; the third sees 217, but the need stays.
    for (const QSize& t : trials) {
        calculateScrollSize(t, scale, seen);
        needH = needH || seen.width() < content.width();
        needV = needV || seen.height() < content.height();
    }
    const int hh = needH ? hBarHeight : 0;
    const int vw = needV ? vBarWidth : 0;
    const QSize available(W - vw, H - hh);
    // Done again for the bars really chosen, as scale and seen still hold the values of the last
    // trial.
    calculateScrollSize(available, scale, seen);
    const QSize shown(qRound(content.width() * scale), qRound(content.height() * scale));

    // Corner points are inclusive, hence the -1. With W = 300, H = 200, S = 16 and both bars, this
    // one covers x 0 to 283 and y 184 to 199, leaving the corner free.
    m_hBar->setGeometry(QRect(QPoint(0, H - S), QPoint(needV ? W - 1 - S : W - 1, H - 1)));
    m_hBar->setVisible(needH);
    m_vBar->setGeometry(QRect(QPoint(W - S, 0), QPoint(W - 1, needH ? H - 1 - S : H - 1)));
    m_vBar->setVisible(needV);
    m_hBar->setMaximum(qMax(content.width() - seen.width(), 0));
    m_vBar->setMaximum(qMax(content.height() - seen.height(), 0));
    m_hBar->setPageSize(seen.width());
    m_vBar->setPageSize(seen.height());

    const int wc = W - (needV ? S : 0);
    const int hc = H - (needH ? S : 0);
    // Content smaller than the room is centred: 200 in 300 starts at 50. Otherwise the bar's value
    // is scaled to pixels: 50 at scale 2 gives -100. Bar visibility must be settled before, as
    // scrollX() and scrollY() depend on it.
    const int x = shown.width() < wc ? (wc - shown.width()) / 2 : int(-scrollX() * scale);
    const int y = shown.height() < hc ? (hc - shown.height()) / 2 : int(-scrollY() * scale);
    m_scrolled->setGeometry(QRect(QPoint(x, y), shown));
    // Has to follow the calculateScrollSize() calls, which read this geometry.
    m_container->setGeometry(QRect(QPoint(0, 0), available));

    const bool both = needH && needV;
    if (both)
        m_corner->setGeometry(QRect(QPoint(W - m_vBar->width(), H - m_hBar->height()), QPoint(W - 1, H - 1)));
    m_corner->setVisible(both);
    m_positioning = false;
}

void WDrawableViewport::keepInView(const QRect& rect)
{
    const int x1 = rect.left();
    const int y1 = rect.top();
    const int x2 = rect.right();
    const int y2 = rect.bottom();
    QRect v(QPoint(scrollX(), scrollY()), m_viewportSize);
    const QRect before = v;
    // The margin comes from the height and serves both directions. For a view 200 high at offset 0
    // it is 30: a cursor bottom at 195 passes 169, so the view's bottom moves to 225 and its top
    // to 26. Where both edges are too close, top and left win.
    const int m = int(v.height() * m_cursorThresholdPercentage);
    if (y1 < v.top() + m)
        v.moveTop(y1 - m);
    else if (y2 > v.bottom() - m)
        v.moveBottom(y2 + m);
    if (x1 < v.left() + m)
        v.moveLeft(x1 - m);
    else if (x2 > v.right() - m)
        v.moveRight(x2 + m);
    const bool movedX = v.left() != before.left();
    const bool movedY = v.top() != before.top();
    if (movedX)
        setScrollX(qMax(v.left(), 0));
    if (movedY)
        setScrollY(qMax(v.top(), 0));
    const QSize content = m_scrolled ? m_scrolled->contentsSize() : QSize();
    const bool fits = content.width() <= v.width() && content.height() <= v.height();
    // The layout also runs when neither offset changed; it is left out only if both moved and the
    // content fits the viewport size.
    if (!(movedX && movedY && fits))
        positionChildDrawable();
}

void WDrawableViewport::followCursor()
{
    if (!m_followsCursor || !m_scrolled)
        return;
    QRect r;
    WDrawable* d = nullptr;
    const bool valid = WDrawableServices::current().textCursorGeometry(r, d);
    // Stands before the return, so it also runs when there is no valid cursor.
    WDrawableServices::current().restoreActiveQuantums();
    if (!valid || !d)
        return;
    // Only the nearest viewport around the cursor follows it.
    const WDrawable* nearest = nullptr;
    for (const WDrawable* a = d->parentDrawable(); a && !nearest; a = a->parentDrawable()) {
        if (qobject_cast<const WDrawableViewport*>(a))
            nearest = a;
    }
    if (nearest != this)
        return;
    // From the cursor's drawable into the scrolled drawable's content.
    const QTransform toScrolled = d->relativeMatrix(m_scrolled);
    const QPoint tl = toScrolled.map(r.topLeft());
    const QPoint br = toScrolled.map(r.bottomRight());
    // A mirroring or rotating matrix can swap the two corners; normalizing puts them in order
    // again.
    keepInView(QRect(tl, br).normalized());
}

void WDrawableViewport::copyContents(const WDrawable* source)
{
    auto* o = qobject_cast<const WDrawableViewport*>(source);
    if (!o)
        return;
    m_scrollBarSize = o->m_scrollBarSize;
    m_viewportSize = o->m_viewportSize;
    m_backgroundColour = o->m_backgroundColour;
    const QList<QPointer<WDrawable>>& sourceChildren = o->childDrawables();
    const QList<QPointer<WDrawable>>& own = childDrawables();
    // Finds this viewport's own child by the place its model has among the source's children, so
    // both lists must be in the same order. Without a match of the right type the present member
    // stays.
    auto counterpart = [&](const WDrawable* member) -> WDrawable* {
        const int i = sourceChildren.indexOf(const_cast<WDrawable*>(member));
        return i >= 0 && i < own.size() ? own.at(i).data() : nullptr;
    };
    if (auto* c = qobject_cast<WSolidColor*>(counterpart(o->m_container)))
        m_container = c;
    if (auto* b = qobject_cast<WScrollBar*>(counterpart(o->m_hBar)))
        m_hBar = b;
    if (auto* b = qobject_cast<WScrollBar*>(counterpart(o->m_vBar)))
        m_vBar = b;
    if (auto* c = qobject_cast<WSolidColor*>(counterpart(o->m_corner)))
        m_corner = c;
    // The scrolled drawable is a child of the container, so it can be looked up only after
    // m_container has been settled above.
    if (m_container && o->m_container && o->m_scrolled) {
        const int i = o->m_container->childDrawables().indexOf(o->m_scrolled);
        const QList<QPointer<WDrawable>>& inner = m_container->childDrawables();
        if (i >= 0 && i < inner.size())
            m_scrolled = inner.at(i);
    }
    connectBars();
}

// The meta-object code of this class, compiled with it.
#include "moc_WDrawableViewport.cpp"
