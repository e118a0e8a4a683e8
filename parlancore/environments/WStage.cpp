/*
 * Sizes one edge strip from a share of its parent, fits the stage frame into it, places the resize
 * bar and accepts links dropped on stackables. Showing the widget creates a missing frame, then
 * the bar, and then emits smartScaleRequired, which doSmartResize answers by rescaling the
 * contents; later widget resizes take the same path. resizeTo works the other way: it detaches
 * doSmartResize and changes the contents' thickness, so that the placed drawables keep their
 * scale. The frame and the bar are held in guarded pointers that may be null, and most methods
 * check them first.
 */
#include "WStage.h"

#include "WAbstractStackable.h"
#include "WActiveDrawable.h"
#include "WCellLinkAnchor.h"
#include "WCommandBox.h"
#include "WDrawableFactory.h"
#include "WDrawableServices.h"
#include "WDrawableStack.h"
#include "WEnvironment.h"
#include "WEnvironmentFiles.h"
#include "WStageFrame.h"
#include "WStageResizeBar.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QShowEvent>

#include <cmath>

namespace {
// The nearest ancestor of a drawable that is of the given class, or null.
WDrawable* nearestAncestor(WDrawable* d, const char* className)
{
    // The search begins at the parent, so the drawable itself is never the answer, and a null
    // drawable gives null.
    for (WDrawable* p = d ? d->parentDrawable() : nullptr; p; p = p->parentDrawable()) {
        if (p->inherits(className))
            return p;
    }
    return nullptr;
}

// Climbs one stackable at a time: calling it again with the result finds the next one further out,
// until null.
WAbstractStackable* nearestStackable(WDrawable* d)
{
    for (WDrawable* p = d ? d->parentDrawable() : nullptr; p; p = p->parentDrawable()) {
        if (auto* s = qobject_cast<WAbstractStackable*>(p))
            return s;
    }
    return nullptr;
}

bool isCommandBox(const WDrawable* d)
{
    return d && d->inherits("WCommandBox");
}
} // namespace

WStage::WStage(QWidget* parent, WBorderLayout::Position position, Qt::WindowFlags flags, QColor colour)
    : WDrawableWidget(parent, flags)
    , m_position(position)
    , m_percentSize(defaultStageSize(orientationOf(position)))
    , m_colour(colour)
{
    connectUp();
}

WStage::WStage(const WStage& other, bool deep, QWidget* parent, Qt::WindowFlags flags)
    : WDrawableWidget(other, deep, parent, flags)
    , m_position(other.m_position)
    , m_percentSize(other.m_percentSize)
    , m_colour(other.m_colour)
    , m_flags(other.m_flags)
    , m_minimumPercentSize(other.m_minimumPercentSize)
{
    // The base class has copied the drawable tree by now, so the frame is looked up in this copy;
    // taking other's pointer would tie two stages to one frame.
    findDrawablesForMemberPointers();
    if (other.m_bar)
        m_bar = new WStageResizeBar(this, *other.m_bar);
    connectUp();
}

WStage::~WStage()
{
    // Only the guarded pointers are cleared here; neither object is deleted by this body.
    m_frame = nullptr;
    m_bar = nullptr;
}

void WStage::connectUp()
{
    // The parent is examined only at construction: a stage later moved to another environment does
    // not get this connection.
    if (auto* environment = qobject_cast<WEnvironment*>(parentWidget()))
        connect(environment, &WEnvironment::sizeChanged, this, &WStage::applySizeConstraints);
    connect(this, &WStage::smartScaleRequired, this, &WStage::doSmartResize);
    // Queued, so the drawables move only after resizeTo has returned and the event loop runs
    // again.
    connect(this, &WStage::southEastResize, this, &WStage::adjustDrawables, Qt::QueuedConnection);
    setAcceptDrops(true);
}

void WStage::findDrawablesForMemberPointers()
{
    // Only top-level drawables are looked at, and the first stage frame found is taken.
    const QList<QPointer<WDrawable>> tops = listDrawables();
    for (const QPointer<WDrawable>& d : tops) {
        if (auto* frame = qobject_cast<WStageFrame*>(d.data())) {
            m_frame = frame;
            return;
        }
    }
}

double WStage::defaultStageSize(Qt::Orientation orientation)
{
    return orientation == Qt::Horizontal ? 0.35 : 0.25;
}

QColor WStage::defaultColor() { return QColor(0, 0, 128, 255); }

Qt::Orientation WStage::orientationOf(WBorderLayout::Position position)
{
    // The orientation is that of the strip's length: north and south run horizontally, and any
    // other position counts as vertical.
    return position == WBorderLayout::South || position == WBorderLayout::North ? Qt::Horizontal : Qt::Vertical;
}

Qt::Orientation WStage::orientation() const { return orientationOf(m_position); }

QColor WStage::stageColour() const { return m_frame ? m_frame->bgColor() : m_colour; }

QRect WStage::effectiveRect() const
{
    // Without a frame the result is a rectangle of zero width and height, since QRect's corners
    // are inclusive.
    return m_frame ? m_frame->getCurrentEffectiveRect() : QRect(QPoint(0, 0), QPoint(-1, -1));
}

void WStage::setCurrentEffectiveRect(const QRect& rect)
{
    if (m_frame)
        m_frame->setEffectiveRect(rect);
}

void WStage::setStageFrame(WStageFrame* frame)
{
    // Setting the current frame again must stop here, or the delete below would destroy the very
    // frame being passed in.
    if (frame == m_frame)
        return;
    // The stage disposes of its old frame, so pointers to it held elsewhere become invalid. A null
    // argument leaves the stage without a frame.
    delete m_frame.data();
    m_frame = frame;
    if (frame && frame->parent() != this && frame->parentWidget() != this)
        frame->reparent(this);
    layoutStage();
}

void WStage::setHighlight()
{
    if (m_frame)
        m_frame->setHighlighted(true);
}

void WStage::clearHighlight()
{
    if (m_frame)
        m_frame->setHighlighted(false);
}

void WStage::layoutStage() { positionResizeBar(); }

QWidget* WStage::sizeReference() const { return parentWidget(); }

// ------------------------------------------------------------------ sizes

void WStage::getDrawableRect(QRect& rect, const QSize& size) const
{
    const QSize s = size.width() < 0 || size.height() < 0 ? contentsSize() : size;
    rect = QRect(QPoint(0, 0), s);
    if (!m_bar)
        return;
    // The bar lies on the edge facing the middle of the environment, so that side is cut. For a
    // south stage with contents 1000 by 200 and a bar 10 high, the top moves to 10 and a height of
    // 190 is left.
    switch (m_position) {
    case WBorderLayout::South: rect.setTop(rect.top() + m_bar->height()); break;
    case WBorderLayout::West: rect.setRight(rect.right() - m_bar->width()); break;
    case WBorderLayout::East: rect.setLeft(rect.left() + m_bar->width()); break;
    case WBorderLayout::North: rect.setBottom(rect.bottom() - m_bar->height()); break;
    default: break;
    }
}

QSize WStage::recalculateSize() const
{
    QSize s = size();
    const QWidget* reference = sizeReference();
    if (!reference)
        return s;
    // Only the thickness is derived; the length stays as the widget has it. With a parent 800 high
    // and a percent size of 0.25, a horizontal strip becomes 200 high.
    if (orientation() == Qt::Horizontal)
        s.setHeight(int(std::lround(reference->height() * m_percentSize)));
    else
        s.setWidth(int(std::lround(reference->width() * m_percentSize)));
    return s;
}

void WStage::applySizeConstraints()
{
    const QSize s = recalculateSize();
    if (orientation() == Qt::Horizontal)
        setMinimumHeight(s.height());
    else
        setMinimumWidth(s.width());
}

void WStage::doSmartResize(const QRect& effective)
{
    // An empty stage still has its band across the strip (one unit long):
    // the frame is fitted to the strip all the same, so that what is
    // placed on it later lies in view.
    if (!m_frame || effective.width() < 1 || effective.height() < 1)
        return;
    double rw = width();
    double rh = height();
    if (rw <= 0 || rh <= 0)
        return;
    // The ratio is taken before the bar is subtracted, because the contents must keep the
    // proportions of the whole widget.
    const double r = rw / rh;
    double extra = 0;
    if (m_bar) {
        if (orientation() == Qt::Horizontal) {
            rh -= m_bar->height() + 1;
            extra = m_bar->height();
        } else {
            rw -= m_bar->width() + 1;
        }
    }
    const double ew = effective.width();
    const double eh = effective.height();
    QSizeF contents;
    QPointF shift;
    // The tighter direction decides the scale. Take a horizontal strip of 1000 by 250 with a bar 9
    // high: r is 4 and rh is 240, so rw / rh is about 4.17. An effective band of 1200 by 200 has
    // ratio 6, so its width is fitted: contents 1200 by 300, shift 50 down. A band of 600 by 200
    // has ratio 3, so its height is fitted: contents 836 by 209, shift 118 across. Testing rh
    // first avoids dividing by zero when the bar takes up the height.
    if (rh > 0 && rw / rh < ew / eh) {
        setScaleMode(WDrawable::ScaleWidth);
        contents = QSizeF(ew, ew / r);
        shift = QPointF(0, (ew / r - eh) / 2);
    } else {
        setScaleMode(WDrawable::ScaleHeight);
        contents = QSizeF((eh + extra) * r, eh + extra);
        shift = QPointF(((eh + extra) * r - ew) / 2, 0);
    }
    // The contents size must be set before getDrawableRect, which reads it back when given a
    // negative size.
    setContentsSize(contents.toSize());
    QRect drawableRect;
    getDrawableRect(drawableRect, QSize(-1, -1));
    m_frame->setGeometry(drawableRect);
    m_frame->shiftContentsTo(shift.toPoint());
}

void WStage::resizeTo(double percent, bool noSignal)
{
    if (percent == m_percentSize)
        return;
    // While this is detached, a resize event arriving during the change cannot rescale the
    // drawables. It is connected again on the last line, so a return in between would leave the
    // stage without smart scaling.
    disconnect(this, &WStage::smartScaleRequired, this, &WStage::doSmartResize);
    m_percentSize = percent;
    const QSize s = recalculateSize();
    QSize contents = contentsSize();
    int difference = 0;
    if (s.width() > 0 && s.height() > 0 && contents.width() > 0 && contents.height() > 0) {
        // The contents grow only across the strip, by the widget's new proportions. If a strip
        // becomes 1000 by 250 and its contents were 2000 by 400, r is 4, h is 500 and the
        // difference is 100; the 2000 along the length stays, and so does the scale.
        const double r = double(s.width()) / s.height();
        if (orientation() == Qt::Horizontal) {
            const int h = int(contents.width() / r);
            difference = h - contents.height();
            contents.setHeight(h);
        } else {
            const int w = int(contents.height() * r);
            difference = w - contents.width();
            contents.setWidth(w);
        }
        if (m_frame) {
            QRect drawableRect;
            getDrawableRect(drawableRect, contents);
            m_frame->setGeometry(drawableRect);
            m_frame->recalculateEffectiveRect();
        }
        setContentsSize(contents);
    }
    // South and east strips grow at their top or left edge, where the contents have their origin,
    // so the drawables must be moved by the difference to stay put on screen. North and west
    // strips grow at the far side and need no move.
    if (!noSignal) {
        if (m_position == WBorderLayout::South)
            emit southEastResize(true, difference);
        else if (m_position == WBorderLayout::East)
            emit southEastResize(false, difference);
    }
    applySizeConstraints();
    connect(this, &WStage::smartScaleRequired, this, &WStage::doSmartResize);
}

void WStage::adjustDrawables(bool vertical, int csDifference)
{
    // The call arrives through the event queue, so the frame may have gone since the signal was
    // sent.
    if (!m_frame || m_frame->serializing())
        return;
    const QList<QPointer<WDrawable>> children = m_frame->childDrawables();
    for (const QPointer<WDrawable>& d : children) {
        if (!d || isCommandBox(d))
            continue;
        d->setGeometry(d->geometry().translated(vertical ? 0 : csDifference, vertical ? csDifference : 0));
    }
}

double WStage::calculateMinimumPercentSize()
{
    // 0.1 is the floor, and also the answer when there is no frame or the environment has no area.
    m_minimumPercentSize = 0.1;
    QWidget* environment = WEnvironment::owner(this);
    if (!m_frame || !environment)
        return m_minimumPercentSize;
    const double ew = environment->width();
    const double eh = environment->height();
    if (ew <= 0 || eh <= 0)
        return m_minimumPercentSize;
    const int bw = m_bar ? m_bar->width() : -1;
    const int bh = m_bar ? m_bar->height() : -1;
    // Positions go from the frame's coordinates to widget pixels and then to the environment's,
    // because the share is measured against the environment.
    const QTransform toWidget = m_frame->widgetMatrix();
    const QList<QPointer<WDrawable>> children = m_frame->childDrawables();
    for (const QPointer<WDrawable>& d : children) {
        // Command boxes, hidden drawables and those related to selection do not hold the strip
        // open.
        if (!d || isCommandBox(d) || !d->visible() || d->selectionRelated())
            continue;
        const QRect g = d->absoluteGeometry();
        const QPoint topLeft = mapTo(environment, toWidget.map(g.topLeft()));
        const QPoint bottomRight = mapTo(environment, toWidget.map(g.bottomRight()));
        double needed = 0;
        // Measures from the environment's outer edge to the drawable's innermost side, plus the
        // bar. In a south stage of an environment 1000 high, a drawable whose top is at 700 and a
        // bar of 10 need 310 / 1000, or 0.31; the largest need wins.
        switch (m_position) {
        case WBorderLayout::South: needed = (eh - topLeft.y() + bh) / eh; break;
        case WBorderLayout::West: needed = (bottomRight.x() + bw) / ew; break;
        case WBorderLayout::East: needed = (ew - topLeft.x() + bw) / ew; break;
        case WBorderLayout::North: needed = (bottomRight.y() + bh) / eh; break;
        default: break;
        }
        m_minimumPercentSize = qMax(m_minimumPercentSize, needed);
    }
    return m_minimumPercentSize;
}

// ----------------------------------------------------------------- bar

void WStage::createResizeBar()
{
    if (m_bar)
        return;
    m_bar = new WStageResizeBar(this);
    m_bar->show();
}

void WStage::positionResizeBar()
{
    QWidget* environment = WEnvironment::owner(this);
    if (!environment)
        return;
    // The bar is made on the first layout that finds an environment; later calls reuse it.
    createResizeBar();
    if (WDrawableServices::current().designMode()) {
        m_bar->setCursor(orientation() == Qt::Vertical ? Qt::SizeHorCursor : Qt::SizeVerCursor);
        m_bar->setEnabled(true);
    } else {
        m_bar->setCursor(Qt::ArrowCursor);
        m_bar->setEnabled(false);
    }
    // The thickness follows the environment's shorter side, so bars of horizontal and vertical
    // strips with the same factor match.
    const int t = int(m_bar->thicknessFactor() * qMin(environment->width(), environment->height()));
    QRect g;
    if (orientation() == Qt::Vertical)
        g = QRect(0, 0, t, height());
    else
        g = QRect(0, 0, width(), t);
    // At the origin the bar is already on the inner edge of south and east strips; north and west
    // ones need it at the far side.
    if (m_position == WBorderLayout::North)
        g.moveTopLeft(QPoint(0, height() - t));
    else if (m_position == WBorderLayout::West)
        g.moveTopLeft(QPoint(width() - t, 0));
    if (m_bar->geometry() != g)
        m_bar->setGeometry(g);
}

// -------------------------------------------------------------- events

void WStage::showEvent(QShowEvent* e)
{
    // Spontaneous show events come from the window system, such as when a window is restored, and
    // need no new setup.
    if (!e->spontaneous()) {
        applySizeConstraints();
        setContentsSize(size());
        if (!m_frame) {
            auto* frame = new WStageFrame(this);
            frame->setBorderColor(QColor(0, 0, 0, 0));
            frame->setLineColor(QColor(0, 0, 0, 0));
            frame->setBorderWidth(0);
            frame->setLineThickness(0);
            frame->setCornerRadius(0);
            frame->setBgColor(m_colour);
            frame->setSelectable(false);
            m_frame = frame;
        }
        // This has to precede getDrawableRect, since it may create the bar whose thickness that
        // rectangle leaves out.
        layoutStage();
        QRect drawableRect;
        getDrawableRect(drawableRect, QSize(-1, -1));
        m_frame->setGeometry(drawableRect);
        const QRect effective = m_frame->getCurrentEffectiveRect();
        // A band only one unit long or wide, as on an empty stage, is not used for scaling here.
        if (effective.width() > 1 && effective.height() > 1)
            emit smartScaleRequired(effective);
    }
    QWidget::showEvent(e);
}

void WStage::resizeEvent(QResizeEvent* e)
{
    // Emitted before the base handler runs; nothing is rescaled while resizeTo has the slot
    // detached.
    if (m_frame)
        emit smartScaleRequired(m_frame->getCurrentEffectiveRect());
    WDrawableWidget::resizeEvent(e);
    layoutStage();
}

void WStage::contextMenuEvent(QContextMenuEvent* e)
{
    if (WDrawableServices::current().designMode())
        WDrawableWidget::contextMenuEvent(e);
    else
        e->ignore();
}

void WStage::mouseDoubleClickEvent(QMouseEvent* e)
{
    WDrawableWidget::mouseDoubleClickEvent(e);
    // In use mode a quick second press on a cell is a press of its own.
    if (!WDrawableServices::current().designMode() && e->button() == Qt::LeftButton)
        QWidget::mouseDoubleClickEvent(e);
}

WAbstractStackable* WStage::getStackableForLinkDrop(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (!data->hasFormat(WCellLinkAnchor::userLinkMimeType()))
        return nullptr;
    const QUuid id(QString::fromUtf8(data->data(WCellLinkAnchor::userLinkMimeType())).trimmed());
    WDrawable* box = WDrawableFactory::instance().getDrawableByGUID(id).data();
    // This also covers an id for which no drawable was found, as a null box is refused.
    if (!isCommandBox(box))
        return nullptr;
    // The grid or tray holding the box, not the cell (cells are stackables
    // too): the stackable whose parent is a stack.
    const WAbstractStackable* excluded = nearestStackable(box);
    // For a box in a cell of a stacked grid, the first stackable found is the cell; its parent is
    // no stack, so the loop climbs to the grid. That grid is then refused as a target, so a link
    // cannot be dropped on its own grid. If no such ancestor exists, nothing is excluded.
    while (excluded && !qobject_cast<WDrawableStack*>(excluded->parentDrawable()))
        excluded = nearestStackable(const_cast<WAbstractStackable*>(excluded));
    const QList<QPointer<WDrawable>> list = childrenFromPoint(event->position().toPoint());
    for (const QPointer<WDrawable>& d : list) {
        auto* s = qobject_cast<WAbstractStackable*>(d.data());
        // Cells under the pointer are passed over because their parent is not a stack; the first
        // visible match in the list is taken.
        if (s && qobject_cast<WDrawableStack*>(s->parentDrawable()) && s->visible() && s != excluded)
            return s;
    }
    return nullptr;
}

void WStage::dragEnterEvent(QDragEnterEvent* e)
{
    // Only the format is checked, because a drag may enter over an empty spot and reach a
    // stackable later; Qt sends move events only after the enter event has been accepted.
    if (e->mimeData()->hasFormat(WCellLinkAnchor::userLinkMimeType()))
        e->acceptProposedAction();
    else
        WDrawableWidget::dragEnterEvent(e);
}

void WStage::dragMoveEvent(QDragMoveEvent* e)
{
    if (getStackableForLinkDrop(e))
        e->acceptProposedAction();
    else
        WDrawableWidget::dragMoveEvent(e);
}

void WStage::dropEvent(QDropEvent* e)
{
    // The target is worked out afresh from the drop position. A non-null result also means that
    // the id led to an existing command box, so box below is not null.
    if (WAbstractStackable* s = getStackableForLinkDrop(e)) {
        const QUuid id(
            QString::fromUtf8(e->mimeData()->data(WCellLinkAnchor::userLinkMimeType())).trimmed());
        WDrawable* box = WDrawableFactory::instance().getDrawableByGUID(id).data();
        auto* cell = qobject_cast<WActiveDrawable*>(nearestAncestor(box, "WGridCell"));
        // A box outside a grid cell, or in a cell without commands, changes no link, and the drop
        // goes to the base class.
        if (cell && cell->hasCommands()) {
            // The cell's link is pointed at the stackable, or one is added,
            // as one step of the undo history.
            WEnvironmentFiles::linkFrom(qobject_cast<WCommandBox*>(box), s);
            e->acceptProposedAction();
            return;
        }
    }
    WDrawableWidget::dropEvent(e);
}

// The meta-object code of this class, compiled with it.
WStageFrame* WStage::stageFrame() const
{
    // Null until the stage is first shown, unless a frame was set or copied before.
    return m_frame;
}

WStageResizeBar* WStage::resizeBar() const
{
    // Null until a layout has found an environment, except in a copy of a stage that had a bar.
    return m_bar;
}

#include "moc_WStage.cpp"
