#include "WDrawable.h"
#include "WDeleteCommandFactory.h"

#include "WDrawableBufferCache.h"
#include "WDrawableDecorations.h"
#include "WDrawableFactory.h"
#include "WDrawablePaintArea.h"
#include "WDrawableServices.h"
#include "WDrawableWidget.h"
#include "WServiceRegistry.h"
#include "private/WDrawableInternals.h"

#include <QMetaMethod>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygon>
#include <QUndoCommand>
#include <algorithm>
#include <cmath>
#include <utility>

using drawables::removeEntries;

namespace {
WDrawableBufferCache* drawableCache()
{
    return WServiceRegistry::get<WDrawableBufferCache>();
}

// The rectangle a matrix that only scales and moves maps a rectangle to,
// pixel for pixel the region QTransform::map(QRegion) gives for it (its
// corners mapped and rounded), without making a region.
QRect mappedArea(const QTransform& matrix, const QRect& r)
{
    if (matrix.type() == QTransform::TxNone)
        return r;
    if (matrix.type() == QTransform::TxTranslate)
        return r.translated(qRound(matrix.dx()), qRound(matrix.dy()));
    const QPoint a = matrix.map(QPointF(r.topLeft())).toPoint();
    const QPoint b = matrix.map(QPointF(r.x() + r.width(), r.y() + r.height())).toPoint();
    if (a.x() == b.x() || a.y() == b.y())
        return QRect();
    return QRect::span(a, b).adjusted(0, 0, -1, -1);
}

// A container moving (a paragraph a Return moves on, with its thousand
// words) asks for its area where it was and where it goes: the area its
// children cover in its own coordinates is the same both times, and they
// are walked once. Kept only from one ask to the other, and forgotten if
// its children change in between.
struct MovingArea
{
    const WDrawable* drawable = nullptr;
    bool known = false;
    QRect inner;
    QRect area;
};
MovingArea s_movingArea;

} // namespace

void drawables::removeEntries(QList<QPointer<WDrawable>>& list, const WDrawable* d)
{
    if (list.isEmpty())
        return;
    if (list.constFirst().data() == d) {
        list.removeFirst();
        return;
    }
    if (list.constLast().data() == d) {
        list.removeLast();
        return;
    }
    if (d) {
        constexpr qsizetype kNearEnd = 8;
        for (qsizetype i = list.size() - 2; i > 0 && i >= list.size() - 1 - kNearEnd; --i)
            if (list.at(i).data() == d) {
                list.removeAt(i);
                return;
            }
    }
    list.removeIf([d](const QPointer<WDrawable>& p) { return p.data() == d || p.isNull(); });
}

namespace {

// The children shown of the drawables that keep such a list
// (WDrawable::keepShownChildren), by drawable.
QHash<const WDrawable*, QList<QPointer<WDrawable>>>& shownChildLists()
{
    static QHash<const WDrawable*, QList<QPointer<WDrawable>>> lists;
    return lists;
}

// A drawable keeps the list of its children shown from one paint to the
// next when it has at least this many children, and at least half of them
// are hidden.
constexpr qsizetype kManyChildren = 64;

// Removes the drawable's entries (and entries already gone) from a list
// that may hold the drawable while it is being destroyed: a guarded pointer
// to it reads as null by then, so a null entry at its place goes too.
void removeOwnEntries(QList<QPointer<WDrawable>>& list, const WDrawable* d)
{
    removeEntries(list, d);
}
} // namespace

WDrawable::WDrawable(QObject* parent, bool selectionLayer)
    : QObject(nullptr), m_selectionLayer(selectionLayer)
{
    if (m_selectionLayer)
        selectionLayers().insert(this);
    reparent(parent);
    // A change told while the drawable is being made reaches only those
    // connected (its widget): the parent hears of the new child here, once.
    if (m_parentDrawable && !m_selectionLayer)
        m_parentDrawable->childContentsChanged();
    WDrawableFactory::instance().assignGUID(this, m_guid);
    m_made = true;
}

void WDrawable::connectNotify(const QMetaMethod& signal)
{
    static const QMetaMethod geometry = QMetaMethod::fromSignal(&WDrawable::geometryChanged);
    if (signal == geometry && m_geometryWatchers < kManyWatchers)
        ++m_geometryWatchers;
}

void WDrawable::disconnectNotify(const QMetaMethod& signal)
{
    // Told while Qt holds its connection lock: nothing may be asked of
    // the connections here. An invalid method means several connections
    // went at once, how many is not told: the drawable then goes on
    // emitting for good (an emission too many reaches nobody).
    static const QMetaMethod geometry = QMetaMethod::fromSignal(&WDrawable::geometryChanged);
    if (!signal.isValid())
        m_geometryWatchers = kManyWatchers;
    else if (signal == geometry && m_geometryWatchers > 0 && m_geometryWatchers < kManyWatchers)
        --m_geometryWatchers;
}

void WDrawable::contentsChanged()
{
    if (signalsBlocked())
        return;
    if (m_made)
        onContentsChanged();
    emit contentsWereChanged();
}

void WDrawable::doAction(QUndoCommand* pAction)
{
    // Nobody runs an edit sent while the signals are blocked; it is not
    // left behind either.
    if (signalsBlocked()) {
        delete pAction;
        return;
    }
    emit actionRequested(pAction);
    WDrawableServices::current().actionFrom(pAction, this);
}

QSet<const WDrawable*>& WDrawable::selectionLayers()
{
    static QSet<const WDrawable*> layers;
    return layers;
}

WDrawable::~WDrawable()
{
    if (m_selectionLayer)
        selectionLayers().remove(this);
    // Matrices of the last invalidation must not ask the subclass (already
    // gone) for its contents size.
    m_scaleMode = ScaleNone;
    // The parents hear of the change; the object's own slots (a stackable's,
    // a paragraph's) must not, as the parts of the object they belong to are
    // already gone.
    disconnect(this, &WDrawable::contentsWereChanged, this, nullptr);
    onContentsChanged();
    emit contentsWereChanged();
    while (!m_children.isEmpty()) {
        QPointer<WDrawable> last = m_children.takeLast();
        delete last.data();
    }
    childrenChanged();
    if (!isHidden())
        invalidate();
    removeFromParents();
    if (WDrawableBufferCache* cache = drawableCache())
        cache->destroy(this);
    // Told directly: a connection for every drawable cost more than the
    // drawable's own data. One whose identifier was never handed out is
    // not in the table.
    if (m_guidKnown)
        WDrawableFactory::instance().forget(m_guid, this);
    else if (!m_rendered)
        WDrawableFactory::instance().forgetUnrendered(this);
    emit destroyed(m_guid);
}

void WDrawable::removeFromParents()
{
    if (m_parentDrawable) {
        removeOwnEntries(m_parentDrawable->m_children, this);
        m_parentDrawable->childrenChanged();
    }
    if (m_parentWidget) {
        // Only those with no parent drawable are the widget's own (see
        // reparent): the words of a paragraph held until it is deleted
        // still name the widget, and are not looked for among them.
        if (!m_parentDrawable)
            removeOwnEntries(m_parentWidget->m_drawables, this);
        removeOwnEntries(m_parentWidget->m_lastClickList, this);
    }
}

// ---------------------------------------------------------------- geometry

QSize WDrawable::contentsSize() const
{
    return m_geometry.normalized().size();
}

bool WDrawable::isHidden() const
{
    for (const WDrawable* d = this; d; d = d->m_parentDrawable) {
        if (!d->m_visible)
            return true;
    }
    return false;
}

bool WDrawable::isActiveQuantum()
{
    // Quantum containers belong to the document model; a drawable outside
    // one is always active.
    return true;
}

QTransform WDrawable::localMatrix(bool scalingOnly) const
{
    QTransform m;
    const QRect& g = m_geometry;
    if (!scalingOnly) {
        m.translate(g.left(), g.top());
        if (m_angle != 0) {
            const int hw = (g.right() - g.left() + 1) / 2;
            const int hh = (g.bottom() - g.top() + 1) / 2;
            m.translate(hw, hh);
            m.rotate(m_angle);
            m.translate(-hw, -hh);
        }
    }
    double sx = 1;
    double sy = 1;
    localScale(m_scaleMode != ScaleNone ? contentsSize() : QSize(), reflected(), inverted(), sx, sy);
    m.scale(sx, sy);
    return m;
}

void WDrawable::localScale(const QSize& contents, bool reflected, bool inverted, double& sx, double& sy) const
{
    sx = 1;
    sy = 1;
    if (m_scaleMode != ScaleNone) {
        const QRect n = m_geometry.normalized();
        const double w = n.width();
        const double h = n.height();
        const QSize& cs = contents;
        // An empty content space would divide by zero: it is drawn unscaled.
        const double cw = cs.width() > 0 ? cs.width() : 1;
        const double ch = cs.height() > 0 ? cs.height() : 1;
        switch (m_scaleMode) {
        case ScaleWidth: sx = sy = w / cw; break;
        case ScaleHeight: sx = sy = h / ch; break;
        case ScaleMax:
            if (h > 0 && w / h < cw / ch)
                sx = sy = w / cw;
            else
                sx = sy = h / ch;
            break;
        case ScaleFull:
            sx = w / cw;
            sy = h / ch;
            break;
        default: break;
        }
    }
    if (reflected)
        sx = -sx;
    if (inverted)
        sy = -sy;
}

QTransform WDrawable::relativeMatrix(const WDrawable* ancestor) const
{
    QTransform result;
    const WDrawable* d = this;
    for (; d && d != ancestor; d = d->m_parentDrawable)
        result = result * d->localMatrix(false);
    if (!d && m_parentWidget)
        result = result * m_parentWidget->localMatrix(QSize(-1, -1));
    return result;
}

QTransform WDrawable::inverseRelativeMatrix(const WDrawable* ancestor) const
{
    return relativeMatrix(ancestor).inverted();
}

QTransform WDrawable::relativeScalingMatrix(const WDrawable* ancestor) const
{
    QTransform result;
    const WDrawable* d = this;
    for (; d && d != ancestor; d = d->m_parentDrawable)
        result = result * d->localMatrix(true);
    if (!d && m_parentWidget)
        result = result * m_parentWidget->localMatrix(QSize(-1, -1));
    return result;
}

QTransform WDrawable::inverseRelativeScalingMatrix(const WDrawable* ancestor) const
{
    return relativeScalingMatrix(ancestor).inverted();
}

QRect WDrawable::bounds() const
{
    const QRect r = m_geometry.normalized();
    if (m_angle == 0)
        return r;
    const int hw = r.width() / 2;
    const int hh = r.height() / 2;
    QTransform t;
    t.translate(hw, hh);
    t.rotate(m_angle);
    t.translate(-hw, -hh);
    const QRectF rotated = t.mapRect(QRectF(0, 0, r.width() - 1, r.height() - 1));
    const int w2 = int(std::lround(rotated.width())) + 1;
    const int h2 = int(std::lround(rotated.height())) + 1;
    return QRect(r.left() - (w2 - r.width()) / 2, r.top() - (h2 - r.height()) / 2, w2, h2);
}

QRect WDrawable::widgetBounds() const
{
    const QRect b = bounds();
    if (m_parentDrawable)
        return m_parentDrawable->widgetMatrix().mapRect(b);
    if (m_parentWidget)
        return m_parentWidget->localMatrix(QSize(-1, -1)).mapRect(b);
    return b;
}

QRect WDrawable::relativeBounds(const WDrawable* ancestor) const
{
    if (!m_parentDrawable || m_parentDrawable == ancestor)
        return bounds();
    return m_parentDrawable->relativeMatrix(ancestor).mapRect(bounds());
}

QRegion WDrawable::widgetRegion() const
{
    const QSize s = m_scaleMode != ScaleNone ? contentsSize() : m_geometry.normalized().size();
    return widgetMatrix().map(QRegion(QRect(QPoint(0, 0), s)));
}

QRegion WDrawable::transformLocalRegion(const QRegion& region) const
{
    return widgetMatrix().map(region);
}

bool WDrawable::hasRotation() const
{
    const QTransform m = widgetMatrix();
    return m.m12() != 0 || m.m21() != 0;
}

QPoint WDrawable::pointFromWidget(const QPoint& widgetPoint) const
{
    return inverseWidgetMatrix().map(widgetPoint);
}

QPoint WDrawable::pointFromAncestor(const WDrawable* ancestor, const QPoint& point) const
{
    return inverseRelativeMatrix(ancestor).map(point);
}

QPoint WDrawable::pointFromChild(const WDrawable* ancestor, const QPoint& point) const
{
    return relativeMatrix(ancestor).map(point);
}

double WDrawable::widgetAngle() const
{
    double a = 0;
    for (const WDrawable* d = this; d; d = d->m_parentDrawable)
        a += d->m_angle;
    return a;
}

bool WDrawable::widgetReflected() const
{
    bool odd = false;
    for (const WDrawable* d = this; d; d = d->m_parentDrawable)
        odd ^= d->reflected();
    return odd;
}

bool WDrawable::widgetInverted() const
{
    bool odd = false;
    for (const WDrawable* d = this; d; d = d->m_parentDrawable)
        odd ^= d->inverted();
    return odd;
}

void WDrawable::setLeft(int x)
{
    if (WDrawable* p = place()) {
        p->setLeft(x);
        return;
    }
    QRect r = m_geometry;
    r.setLeft(x);
    setGeometry(r);
}

void WDrawable::setTop(int y)
{
    if (WDrawable* p = place()) {
        p->setTop(y);
        return;
    }
    QRect r = m_geometry;
    r.setTop(y);
    setGeometry(r);
}

void WDrawable::setRight(int x)
{
    if (WDrawable* p = place()) {
        p->setRight(x);
        return;
    }
    QRect r = m_geometry;
    r.setRight(x);
    setGeometry(r);
}

void WDrawable::setBottom(int y)
{
    if (WDrawable* p = place()) {
        p->setBottom(y);
        return;
    }
    QRect r = m_geometry;
    r.setBottom(y);
    setGeometry(r);
}

void WDrawable::moveTo(const QPoint& p)
{
    if (WDrawable* at = place()) {
        at->moveTo(p);
        return;
    }
    QRect r = m_geometry;
    r.moveTopLeft(p);
    setGeometry(r);
}

void WDrawable::moveTo(int x, int y)
{
    moveTo(QPoint(x, y));
}

void WDrawable::moveBy(const QPoint& d)
{
    if (WDrawable* p = place()) {
        p->moveBy(d);
        return;
    }
    setGeometry(m_geometry.translated(d));
}

void WDrawable::moveBy(int dx, int dy)
{
    moveBy(QPoint(dx, dy));
}

void WDrawable::setWidth(int w)
{
    if (WDrawable* p = place()) {
        p->setWidth(w);
        return;
    }
    QRect r = m_geometry;
    r.setRight(r.left() + w - 1);
    setGeometry(r);
}

void WDrawable::setHeight(int h)
{
    if (WDrawable* p = place()) {
        p->setHeight(h);
        return;
    }
    QRect r = m_geometry;
    r.setBottom(r.top() + h - 1);
    setGeometry(r);
}

void WDrawable::setSize(const QSize& s)
{
    setSize(s.width(), s.height());
}

void WDrawable::setSize(int w, int h)
{
    if (WDrawable* p = place()) {
        p->setSize(w, h);
        return;
    }
    QRect r = m_geometry;
    r.setRight(r.left() + w - 1);
    r.setBottom(r.top() + h - 1);
    setGeometry(r);
}

void WDrawable::setGeometry(int x, int y, int w, int h)
{
    setGeometry(QRect(QPoint(x, y), QPoint(x + w - 1, y + h - 1)));
}

void WDrawable::setGeometry(const QRect& r)
{
    if (WDrawable* p = place()) {
        p->setGeometry(r);
        return;
    }
    setSelfGeometry(r);
}

void WDrawable::setSelfGeometry(const QRect& r)
{
    const QRect old = m_geometry;
    if (r.left() == old.left() && r.top() == old.top() && r.right() == old.right() && r.bottom() == old.bottom())
        return;
    const int oldW = old.right() - old.left() + 1;
    const int oldH = old.bottom() - old.top() + 1;
    const int newW = r.right() - r.left() + 1;
    const int newH = r.bottom() - r.top() + 1;
    const bool sizeChanged = oldW != newW || oldH != newH;
    const bool moved = r.left() != old.left() || r.top() != old.top();
    const bool hidden = isHidden();
    // (Only a move: a new size may change what the children cover.)
    const MovingArea outerMove = s_movingArea;
    const bool keepsArea = moved && !sizeChanged && !hidden && containerOnly();
    if (keepsArea)
        s_movingArea = {this, false, QRect(), QRect()};
    if (!hidden && (moved || !containerOnly() || m_scaleMode != ScaleNone))
        invalidate();
    m_oldGeometry = old;
    m_geometry = r;
    if (sizeChanged) {
        callResized();
        if (!containerOnly()) {
            damage(false);
            tellGeometryChanged(m_geometry);
            return;
        }
        if (!moved) {
            if (!hidden) {
                // Only the strips between the old and the new right and
                // bottom edges change on screen.
                invalidate(QRect(r.left(), qMin(old.bottom(), r.bottom()), qMax(oldW, newW),
                                 qAbs(r.bottom() - old.bottom())),
                           false, true);
                invalidate(QRect(qMin(old.right(), r.right()), r.top(), qAbs(r.right() - old.right()),
                                 qMin(old.bottom(), r.bottom()) - r.top()),
                           false, true);
            }
            tellGeometryChanged(m_geometry);
            return;
        }
    }
    if (!hidden)
        invalidate();
    if (keepsArea)
        s_movingArea = outerMove;
    tellGeometryChanged(m_geometry);
}

void WDrawable::callResized()
{
    // The drawable's own new size (a place may not have taken it yet).
    if (m_scaleMode == ScaleNone)
        resized(QSize(m_geometry.right() - m_geometry.left() + 1, m_geometry.bottom() - m_geometry.top() + 1));
}

void WDrawable::setVisible(bool on)
{
    // In a place the place is shown or hidden; the drawable stays visible.
    if (WDrawable* p = place()) {
        p->setVisible(on);
        on = true;
    }
    setSelfVisible(on);
}

void WDrawable::setSelfVisible(bool on)
{
    if (on == m_visible)
        return;
    m_visibilityChanging = true;
    bool parentsVisible = true;
    for (const WDrawable* p = m_parentDrawable; p; p = p->m_parentDrawable) {
        if (!p->m_visible) {
            parentsVisible = false;
            break;
        }
    }
    m_visible = on;
    if (m_parentDrawable)
        m_parentDrawable->childrenChanged();
    if (parentsVisible && !on && m_rendered && containerOnly() && selectionLayers().isEmpty()) {
        // A container going hidden asks for its own area, once: looking its
        // children over for the parts of it they cover walked every one (a
        // paragraph a range lets go, of a thousand words), and nothing in
        // that area is painted from now on.
        WDrawableServices::current().restoreActiveQuantums();
        if (const QRect r = bounds(); r.isValid() && !holdBackRepaint(r))
            invalidate(r, false, false);
    } else if (parentsVisible) {
        invalidate();
    }
    m_visibilityChanging = false;
}

void WDrawable::setAngle(qreal angle)
{
    if (!isHidden())
        invalidate();
    m_angle = angle;
    damage(false);
    tellGeometryChanged(m_geometry);
}

// ---------------------------------------------------- painting and damage

bool WDrawable::bufferProtected() const
{
    for (const WDrawable* d = this; d; d = d->m_parentDrawable) {
        if (d->m_ownBufferProtected)
            return true;
    }
    return m_parentWidget && m_parentWidget->bufferProtected();
}

void WDrawable::setBufferProtected(bool on)
{
    if (m_scaleMode == ScaleMax || m_scaleMode == ScaleFull)
        m_ownBufferProtected = on;
    if (!on && m_damagePending) {
        damage(false);
        m_damagePending = false;
    }
}

void WDrawable::damage(bool isRedraw)
{
    const bool live = m_rendered || selectionRelated();
    if (live)
        WDrawableServices::current().restoreActiveQuantums();
    if (bufferProtected()) {
        m_damagePending = true;
    } else if (WDrawableBufferCache* cache = drawableCache()) {
        cache->destroy(this);
    }
    if (live && !isHidden())
        invalidate();
    if (!isRedraw)
        emit contentsChanged();
}

bool WDrawable::invalidate()
{
    if (!m_rendered && !selectionRelated())
        return false;
    WDrawableServices::current().restoreActiveQuantums();
    const QRect r = bounds();
    if (r.isValid() && invalidate(r, false, true))
        return true;
    return invalidateSelectionRelatedChildren(false);
}

bool WDrawable::holdBackRepaint(const QRect& rect) const
{
    if (!s_repaintBatchOwner)
        return false;
    const WDrawable* d = m_parentDrawable;
    while (d && d != s_repaintBatchOwner)
        d = d->m_parentDrawable;
    if (!d)
        return false;
    // Clipped and mapped as invalidate() would on its way up, as far as the
    // owner.
    QRect r = rect & bounds();
    for (d = m_parentDrawable; d != s_repaintBatchOwner && r.isValid(); d = d->m_parentDrawable)
        r = d->localMatrix().mapRect(r) & d->bounds();
    if (r.isValid())
        s_repaintBatchArea |= r;
    return true;
}

WDrawable::RepaintBatch::RepaintBatch(WDrawable* owner)
{
    // An owner below another batch's owner is held back by that one.
    if (!owner || !selectionLayers().isEmpty() || owner == s_repaintBatchOwner)
        return;
    for (const WDrawable* d = owner->m_parentDrawable; d; d = d->m_parentDrawable)
        if (d == s_repaintBatchOwner)
            return;
    m_owner = owner;
    m_active = true;
    m_outer = s_repaintBatchOwner;
    m_outerArea = s_repaintBatchArea;
    s_repaintBatchOwner = owner;
    s_repaintBatchArea = QRect();
}

WDrawable::RepaintBatch::~RepaintBatch()
{
    if (!m_active)
        return;
    const QRect area = s_repaintBatchArea;
    s_repaintBatchOwner = m_outer;
    s_repaintBatchArea = m_outerArea;
    if (m_owner && area.isValid()) {
        WDrawableServices::current().restoreActiveQuantums();
        m_owner->invalidate(m_owner->localMatrix().mapRect(area), false, false);
    }
}

bool WDrawable::invalidate(const QRect& rect, bool updateNow, bool firstCall)
{
    if (!m_parentWidget || rect.right() < rect.left() || rect.bottom() < rect.top())
        return false;
    if (firstCall && !updateNow && holdBackRepaint(rect))
        return true;
    if (firstCall && containerOnly()) {
        const QTransform toContent = m_parentDrawable ? inverseRelativeMatrix(m_parentDrawable)
                                                      : inverseWidgetMatrix();
        const QRect inner = toContent.mapRect(rect);
        bool result = false;
        // A moved word asks for its area once, as the rectangle around the
        // parts of its children it covers, instead of each picture and text
        // run of it walking up to the window on its own (a Return moves
        // every word after it). A selection frame below it is painted
        // unclipped by its ancestors, so a subtree holding one asks child
        // by child as before.
        const bool oneRectangle = !selectionRelated() && !holdsSelectionLayer();
        MovingArea& moving = s_movingArea;
        const bool keptArea = oneRectangle && moving.drawable == this;
        QRect area;
        if (keptArea && moving.known && moving.inner == inner) {
            area = moving.area;
        } else {
            for (const QPointer<WDrawable>& c : std::as_const(m_children)) {
                if (!c)
                    continue;
                const QRect part = inner & c->bounds();
                if (!part.isValid())
                    continue;
                if (oneRectangle)
                    area |= part;
                else
                    result = c->invalidate(part, updateNow, true);
            }
            if (keptArea)
                moving = {this, true, inner, area};
        }
        if (area.isValid())
            result = invalidate(localMatrix().mapRect(area), updateNow, false);
        return result;
    }
    QRect w;
    if (!selectionRelated()) {
        const QRect r = rect & bounds();
        if (m_parentDrawable) {
            if (r.isValid())
                m_parentDrawable->invalidate(m_parentDrawable->localMatrix().mapRect(r), updateNow, false);
            return false;
        }
        if (QObject::parent() != m_parentWidget)
            return false;
        w = m_parentWidget->localMatrix(QSize(-1, -1)).mapRect(r);
    } else {
        w = m_parentDrawable ? m_parentDrawable->widgetMatrix().mapRect(rect)
                             : m_parentWidget->localMatrix(QSize(-1, -1)).mapRect(rect);
    }
    // Antialiased edges reach into the next pixel.
    w.adjust(-1, -1, 1, 1);
    if (!w.isValid() || !w.intersects(m_parentWidget->rect()))
        return false;
    // A change that moves every word of a page (a Return near its top)
    // invalidates each word: a region of so many rectangles costs more to
    // build, one rectangle at a time (the widget's and the window system's
    // region of it), than painting the space between them. Past a few
    // rectangles the region becomes the rectangle around them, which then
    // takes in the areas that fall inside it at no cost.
    constexpr int kMostRectangles = 16;
    if (const QRegion& invalid = m_parentWidget->invalidRegion(); invalid.rectCount() >= kMostRectangles)
        w |= invalid.boundingRect();
    m_parentWidget->invalidate(QRegion(w));
    if (updateNow)
        m_parentWidget->repaint(w);
    else
        m_parentWidget->update(w);
    return true;
}

bool WDrawable::holdsSelectionLayer() const
{
    for (const WDrawable* layer : selectionLayers())
        for (const WDrawable* d = layer->m_parentDrawable; d; d = d->m_parentDrawable)
            if (d == this)
                return true;
    return false;
}

bool WDrawable::repaint()
{
    const bool selectionResult = invalidateSelectionRelatedChildren(true);
    const QRect b = bounds();
    if (b.isValid() && !selectionResult)
        return invalidate(b, true, true);
    return selectionResult;
}

bool WDrawable::invalidateSelectionRelatedChildren(bool repaintNow)
{
    // Only the branches that lead to a selection layer can hold one, so the
    // walk leaves out the rest: a page full of words is not visited word by
    // word each time the page moves.
    const QSet<const WDrawable*>& layers = selectionLayers();
    if (layers.isEmpty())
        return false;
    QSet<const WDrawable*> holders;
    for (const WDrawable* layer : layers)
        for (const WDrawable* d = layer; d && !holders.contains(d); d = d->m_parentDrawable)
            holders.insert(d);
    return invalidateSelectionRelatedChildren(repaintNow, selectionRelated(), holders);
}

bool WDrawable::invalidateSelectionRelatedChildren(bool repaintNow, bool related,
                                                   const QSet<const WDrawable*>& holders)
{
    bool result = false;
    for (const QPointer<WDrawable>& c : std::as_const(m_children)) {
        if (!c)
            continue;
        const bool childRelated = related || c->m_selectionLayer;
        if (!childRelated && !holders.contains(c.data()))
            continue;
        if (childRelated)
            result = repaintNow ? c->repaint() : c->invalidate();
        if (!result)
            result = c->invalidateSelectionRelatedChildren(repaintNow, childRelated, holders);
    }
    return result;
}

bool WDrawable::isInvalid() const
{
    if (!m_parentWidget)
        return false;
    return m_parentWidget->invalidRegion().intersects(widgetBounds());
}

QRegion WDrawable::unifiedClipRegion() const
{
    QRegion clip;
    if (m_parentWidget)
        clip = QRegion(QRect(0, 0, m_parentWidget->width(), m_parentWidget->height()));
    for (const WDrawable* d = this; d; d = d->m_parentDrawable)
        clip &= d->widgetRegion();
    return clip;
}

QPixmap WDrawable::bufferPixmap()
{
    if (WDrawableBufferCache* cache = drawableCache())
        return (*cache)[this];
    return QPixmap();
}

QPixmap WDrawable::fixBuffer()
{
    const QTransform matrix = widgetMatrix();
    const QRect r = widgetBounds();
    const bool reflected = widgetReflected();
    const bool inverted = widgetInverted();
    WDrawableBufferCache* cache = drawableCache();
    // A word made again, or another word with the same symbol, finds the
    // picture already painted.
    QByteArray key;
    if (cache && matrix.isAffine()) {
        if (const QByteArray look = sharedBufferLook(); !look.isEmpty())
            key = WDrawableBufferCache::sharedKey(look, matrix, r, reflected, inverted);
    }
    m_bufferReflected = reflected;
    m_bufferInverted = inverted;
    if (!key.isEmpty()) {
        // Found, the shared buffer is the most recently used already; it
        // becomes the drawable's own too.
        if (const QPixmap shared = cache->shared(key); !shared.isNull() && shared.size() == r.size()) {
            cache->keep(this, shared);
            return shared;
        }
    }
    const auto paint = [&](QPainter& p) {
        p.translate(-r.left(), -r.top());
        p.setTransform(matrix, true);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        drawContents(p);
    };
    // Painted on the cache's scratch image, the buffer comes without a
    // paint engine of its own and is kept as it is.
    QPixmap pm = cache ? cache->paintBuffer(r.size(), paint) : QPixmap();
    const bool painted = !pm.isNull();
    if (!painted) {
        pm = QPixmap(r.size());
        pm.fill(QColor(255, 255, 255, 0));
        QPainter p(&pm);
        paint(p);
    }
    // A picture that could not be drawn (not read yet) is not shared: its
    // look says so once drawing failed.
    if (!key.isEmpty() && !sharedBufferLook().isEmpty()) {
        // The pixels alone are kept: the pixmap painted into holds its
        // paint engine (stroker and span buffers) as long as it lives,
        // several times the pixels of a symbol.
        const QPixmap kept = painted ? pm : pm.copy();
        cache->keepShared(key, this, kept);
        return kept;
    }
    if (cache && painted)
        cache->keep(this, pm);
    else if (cache)
        cache->replace(this, pm);
    return pm;
}

void WDrawable::drawBuffer(QPainter* painter, const QPoint& offset, bool force)
{
    // The parent's place in the widget, clip and flags, worked out once for
    // the whole subtree.
    PaintContext parent;
    parent.cache = drawableCache();
    if (m_parentDrawable) {
        parent.matrix = m_parentDrawable->widgetMatrix();
        parent.clip = m_parentDrawable->unifiedClipRegion();
        parent.reflected = m_parentDrawable->widgetReflected();
        parent.inverted = m_parentDrawable->widgetInverted();
        parent.related = m_parentDrawable->selectionRelated();
    } else if (m_parentWidget) {
        parent.matrix = m_parentWidget->localMatrix(QSize(-1, -1));
        parent.clip = QRegion(QRect(0, 0, m_parentWidget->width(), m_parentWidget->height()));
    }
    if (parent.clip.rectCount() <= 1) {
        parent.rectangular = true;
        parent.clipRect = parent.clip.boundingRect();
        parent.clip = QRegion();
    }
    drawBufferIn(painter, offset, force, parent);
}

void WDrawable::drawBufferIn(QPainter* painter, const QPoint& offset, bool force, const PaintContext& parent)
{
    if (!m_visible)
        return;
    // The same as widgetBounds(), unifiedClipRegion(), selectionRelated()
    // and widgetReflected() and widgetInverted(), from the parent's.
    const QRect r = parent.matrix.mapRect(bounds());
    // Painted on its widget one rectangle of the invalid region at a time
    // (WDrawablePaintArea), a drawable outside the rectangle is left out.
    WDrawablePaintArea* painting = nullptr;
    if (m_parentWidget && painter->device() == m_parentWidget) {
        painting = WDrawablePaintArea::current(m_parentWidget);
        if (painting ? !painting->rect().intersects(r) : !m_parentWidget->invalidRegion().intersects(r))
            return;
    }
    const bool related = m_selectionLayer || parent.related;
    if (related && !force)
        return;
    PaintContext own;
    const bool flippedX = reflected();
    const bool flippedY = inverted();
    const QSize s = m_scaleMode != ScaleNone ? contentsSize() : m_geometry.normalized().size();
    if (m_angle == 0 && parent.matrix.type() <= QTransform::TxScale) {
        // The same as localMatrix(false) * parent.matrix, its steps taken
        // on the parent's matrix (as exact: a scaling matrix's products
        // are the same), without a matrix made and multiplied for each
        // drawable painted.
        double sx;
        double sy;
        localScale(s, flippedX, flippedY, sx, sy);
        own.matrix = parent.matrix;
        own.matrix.translate(m_geometry.left(), m_geometry.top());
        own.matrix.scale(sx, sy);
    } else {
        own.matrix = localMatrix(false) * parent.matrix;
    }
    const QRect area(QPoint(0, 0), s);
    if (parent.rectangular && own.matrix.type() <= QTransform::TxScale) {
        own.rectangular = true;
        own.clipRect = parent.clipRect & mappedArea(own.matrix, area);
    } else {
        own.clip = (parent.rectangular ? QRegion(parent.clipRect) : parent.clip) & own.matrix.map(QRegion(area));
    }
    own.reflected = parent.reflected != flippedX;
    own.inverted = parent.inverted != flippedY;
    own.related = related;
    own.cache = parent.cache;
    if (!containerOnly()) {
        if (r.width() <= 0 || r.height() <= 0)
            return;
        if (!related && !(own.rectangular ? own.clipRect.intersects(r) : own.clip.intersects(r)))
            return;
        // The cache's buffer, as bufferPixmap() gives it unless overridden,
        // drawn from where the cache keeps it: nothing changes the cache
        // before it is drawn but the branches that leave it for a buffer of
        // their own.
        QPixmap ownBuffer;
        const QPixmap* pm = nullptr;
        const bool overridden = bufferOverridden();
        if (overridden) {
            ownBuffer = bufferPixmap();
            pm = &ownBuffer;
        } else if (parent.cache) {
            pm = parent.cache->find(this);
        }
        if (pm && pm->isNull())
            pm = nullptr;
        // A change made while the buffer was protected (the widget had just
        // been resized) shows at the first paint after the protection.
        if (m_damagePending && pm && !bufferProtected()) {
            m_damagePending = false;
            pm = nullptr;
        }
        if (pm && pm->size() != r.size() && !bufferProtected()) {
            if (parent.cache)
                parent.cache->destroy(this);
            pm = nullptr;
        }
        if (!pm) {
            ownBuffer = fixBuffer();
            pm = &ownBuffer;
        }
        QTransform t;
        if (own.reflected != m_bufferReflected && pm->width() > 1)
            t.scale(-1, 1);
        if (own.inverted != m_bufferInverted && pm->height() > 1)
            t.scale(1, -1);
        if (overridden) {
            if (!t.isIdentity()) {
                ownBuffer = pm->transformed(t, Qt::FastTransformation);
                pm = &ownBuffer;
            }
        } else if (!t.isIdentity()) {
            t = QPixmap::trueMatrix(t, pm->width(), pm->height());
            ownBuffer = pm->transformed(t, Qt::FastTransformation);
            pm = &ownBuffer;
            if (parent.cache)
                parent.cache->replace(this, ownBuffer);
            m_bufferInverted = own.inverted;
            m_bufferReflected = own.reflected;
        }
        const QRect target = r.translated(offset);
        // No clip but the area being painted.
        const auto unclip = [&] { painting ? painting->clipToArea(*painter) : painter->setClipping(false); };
        if (related || (own.rectangular && own.clipRect.contains(r))) {
            // Wholly inside its clip, the drawable is drawn with no clip of
            // its own: it paints the same pixels, and a clip set is made
            // anew from the area being painted each time (the device's
            // clip), which costs most when that area is of many rectangles.
            unclip();
            painter->drawPixmap(target, *pm);
        } else if (own.rectangular && pm->size() == r.size() && painter->paintEngine()
                   && painter->paintEngine()->type() == QPaintEngine::Raster
                   && painter->worldTransform().type() == QTransform::TxNone) {
            // A buffer of the drawable's size, drawn pixel for pixel, shows
            // the same through its clip as its part inside the clip drawn
            // alone (most runs and pictures of a zoomed page reach a pixel
            // past their words).
            const QRect inside = own.clipRect & r;
            unclip();
            painter->drawPixmap(inside.translated(offset), *pm, inside.translated(-r.topLeft()));
        } else if (own.rectangular) {
            if (painting)
                painting->clipTo(*painter, own.clipRect.translated(offset));
            else
                painter->setClipRect(own.clipRect.translated(offset), Qt::ReplaceClip);
            painter->drawPixmap(target, *pm);
        } else {
            if (painting)
                painting->clipTo(*painter, own.clip.translated(offset));
            else
                painter->setClipRegion(own.clip.translated(offset), Qt::ReplaceClip);
            painter->drawPixmap(target, *pm);
        }
    }
    // A drawable with many children mostly hidden visits only those shown
    // (keepShownChildren); every other walks them all, counting the hidden.
    if (m_shownChildrenKept) {
        const auto kept = shownChildLists().constFind(this);
        if (kept != shownChildLists().cend()) {
            const QList<QPointer<WDrawable>> shown = *kept;
            for (const QPointer<WDrawable>& c : shown)
                if (c)
                    c->drawBufferIn(painter, offset, force, own);
            return;
        }
        m_shownChildrenKept = false;
    }
    // The drawable's own list, read in place (a copy of it wrote its shared
    // count, a line of memory more for every container painted): each
    // child is taken from it by its index, so a paint that changed the list
    // would leave out or repeat a child, never read a gone one.
    const QList<QPointer<WDrawable>>& children = childDrawables();
    qsizetype hidden = 0;
    for (qsizetype i = 0; i < children.size(); ++i) {
        WDrawable* c = children.at(i).data();
        if (!c)
            continue;
        hidden += c->m_visible ? 0 : 1;
        c->drawBufferIn(painter, offset, force, own);
    }
    if (children.size() >= kManyChildren && hidden * 2 >= children.size())
        keepShownChildren();
}

void WDrawable::keepShownChildren()
{
    // Only the drawable's own list of children tells it of their changes.
    if (&childDrawables() != &m_children)
        return;
    QList<QPointer<WDrawable>> shown;
    for (const QPointer<WDrawable>& c : std::as_const(m_children))
        if (c && c->m_visible)
            shown.append(c);
    shownChildLists().insert(this, std::move(shown));
    m_shownChildrenKept = true;
}

void WDrawable::childrenChanged()
{
    if (s_movingArea.drawable == this)
        s_movingArea.known = false;
    if (!m_shownChildrenKept)
        return;
    m_shownChildrenKept = false;
    shownChildLists().remove(this);
}

QPixmap WDrawable::compositePixmap()
{
    const QRect r = widgetBounds();
    QPixmap pm(r.size().expandedTo(QSize(1, 1)));
    pm.fill(QColor(255, 255, 255, 0));
    QPainter p(&pm);
    drawBuffer(&p, QPoint(-r.left(), -r.top()), false);
    p.end();
    return pm;
}

void WDrawable::printContents(QPainter& painter)
{
    if (!m_visible || selectionRelated())
        return;
    if (!containerOnly()) {
        painter.save();
        painter.setTransform(widgetMatrix(), true);
        drawContents(painter);
        painter.restore();
    }
    const QList<QPointer<WDrawable>> children = childDrawables();
    for (const QPointer<WDrawable>& c : children) {
        if (c)
            c->printContents(painter);
    }
}

void WDrawable::drawUnclipped(QPainter& painter, const QSize& size, const WDrawable& root)
{
    if (selectionRelated())
        return;
    if (!containerOnly()) {
        painter.resetTransform();
        const QSize cs = root.contentsSize();
        const double cw = cs.width() > 0 ? cs.width() : 1;
        const double ch = cs.height() > 0 ? cs.height() : 1;
        const double sx = size.width() / cw;
        const double sy = size.height() / ch;
        double s;
        int x = 0;
        int y = 0;
        if (sy < sx) {
            s = sy;
            x = (size.width() - int(cw * sy)) / 2;
        } else {
            s = sx;
            y = (size.height() - int(ch * sx)) / 2;
        }
        painter.translate(x, y);
        painter.scale(s, s);
        if (this != &root)
            painter.setTransform(relativeMatrix(&root), true);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        drawContents(painter);
    }
    const QList<QPointer<WDrawable>> children = childDrawables();
    for (const QPointer<WDrawable>& c : children) {
        if (c && c->m_visible)
            c->drawUnclipped(painter, size, root);
    }
}

void WDrawable::drawToPixmap(QPixmap& pixmap, bool clear)
{
    if (clear)
        pixmap.fill(QColor(255, 255, 255, 0));
    QPainter p(&pixmap);
    drawUnclipped(p, pixmap.size(), *this);
}

void WDrawable::drawContents(QPainter&) {}

void WDrawable::onContentsChanged()
{
    // A change of a child is a change of its parent (a selection layer's
    // is not). First, as the parent heard it when it had a connection made
    // with the drawable.
    if (m_parentDrawable && !m_selectionLayer && !signalsBlocked())
        m_parentDrawable->childContentsChanged();
    if (!m_rendered && m_parentWidget)
        WDrawableFactory::instance().queueUnrenderedDrawableInvalidation(m_parentWidget);
}

void WDrawable::childContentsChanged()
{
    emit contentsChanged();
}

// ------------------------------------------------------------ interaction

QObject* WDrawable::decorationOwner() const
{
    // Beside the place, whose coordinates the drawable answers in.
    if (const WDrawable* p = place())
        return p->decorationOwner();
    return m_parentDrawable ? static_cast<QObject*>(m_parentDrawable.data()) : static_cast<QObject*>(m_parentWidget);
}

WDecorations* WDrawable::decorate()
{
    auto* decorations = new WDrawableDecorations(decorationOwner(), this, 12);
    decorations->lockToDrawable();
    return decorations;
}

bool WDrawable::draggableFromPoint(const QPoint& point) const
{
    return WDrawableServices::current().interactMode() == 0 && QRect(QPoint(0, 0), contentsSize()).contains(point);
}

bool WDrawable::willAcceptDrop(const QString&, const QString&) const { return false; }
void WDrawable::acceptDrop(QString, const QRect&, int) {}
QUndoCommand* WDrawable::createDeleteCommand(QUndoCommand* parent) const
{
    // The deletion commands live above the drawables.
    return WDeleteCommandFactory::make(this, parent);
}
QCursor WDrawable::mouseCursor(const QPoint&) { return QCursor(Qt::ArrowCursor); }
bool WDrawable::clicked(const QPoint&, Qt::MouseButton, ModifierState) { return false; }
bool WDrawable::doubleClicked(const QPoint&, Qt::MouseButton, ModifierState) { return false; }
bool WDrawable::dragged(const QPoint&, const QPoint&, Qt::MouseButton, ModifierState) { return false; }
void WDrawable::resized(const QSize&) {}
bool WDrawable::wheelled(const QPoint&, Qt::MouseButton, ModifierState, int) { return false; }
void WDrawable::inputText(const QString&, int) {}
