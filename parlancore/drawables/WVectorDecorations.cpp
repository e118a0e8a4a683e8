/*
 * Lets the user reshape a vector graphic by dragging its points. positionControls puts one handle
 * on each point, handleClick picks the active handle, handleDrag moves it, and reattach turns the
 * handle centres back into points and sends them off as a command. m_closed holds the wanted state
 * during a drag and may run ahead of the graphic's until that command is sent. Without an active
 * handle the base class moves or sizes the frame.
 */
#include "WVectorDecorations.h"

#include "WDragPoint.h"
#include "WDrawableGraphic.h"
#include "WDrawableServices.h"

#include <QPainter>
#include <cmath>

namespace {
// Length of the mapped unit vector along one axis, so rotation does not disturb it: a quarter turn
// with scale 2 has m11 = 0 and m12 = 2 and still gives 2.
double scaleOf(const QTransform& m, bool vertical)
{
    return vertical ? std::sqrt(m.m22() * m.m22() + m.m21() * m.m21())
                    : std::sqrt(m.m11() * m.m11() + m.m12() * m.m12());
}
} // namespace

WVectorDecorations::WVectorDecorations(QObject* parent, WDrawableGraphic* target, bool outline,
                                       bool pointHandlesShown, bool resizable, int margin)
    : WDecorations(parent, target, resizable, margin), m_closed(target && target->isClosed()), m_graphic(target),
      m_outline(outline), m_pointHandlesShown(pointHandlesShown)
{
    if (target)
        connect(target, &WDrawableGraphic::graphicPointsChanged, this, &WDecorations::lockToDrawable);
}

WVectorDecorations::~WVectorDecorations() = default;

QRect WVectorDecorations::vectorRect() const
{
    return m_graphic ? m_graphic->vectorRect() : WDecorations::vectorRect();
}

QRect WVectorDecorations::targetGeometryFromRect(const QRect& rect) const
{
    if (!m_graphic)
        return rect;
    // Widens the rectangle by the graphic's adjustment in the parent's scale. With scale 1 and an
    // adjustment of 3 by 2, a 20 by 20 rectangle at (10, 10) becomes 26 by 24 at (7, 8); a
    // mirrored axis swaps the sign and shrinks instead.
    const QSize a = m_graphic->adjustment();
    const QTransform inv = parentDrawable() ? parentDrawable()->inverseWidgetMatrix() : QTransform();
    int mx = int(scaleOf(inv, false) * a.width());
    int my = int(scaleOf(inv, true) * a.height());
    if (m_graphic->reflected())
        mx = -mx;
    if (m_graphic->inverted())
        my = -my;
    return rect.adjusted(-mx, -my, mx, my);
}

void WVectorDecorations::drawContents(QPainter& painter)
{
    const int m = realMargin();
    // The extra 1 makes up for drawRect painting one pixel beyond the width: at width 100 and
    // margin 5 the line runs from pixel 5 to 94.
    const QRect r = QRect(0, 0, absoluteGeometry().width(), absoluteGeometry().height()).adjusted(m, m, -m - 1, -m - 1);
    painter.setPen(QPen(QColor(0, 0, 0, 150), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(r);
}

void WVectorDecorations::positionControls()
{
    if (!m_graphic) {
        WDecorations::positionControls();
        return;
    }
    QList<QPoint> points;
    m_graphic->getGraphicPoints(points);
    // Handles are rebuilt when the number of points changes. Otherwise they are reused, which
    // keeps m_active valid while a drag repositions them; after a rebuild it would point to a
    // deleted handle.
    if (m_pointHandles.size() != points.size()) {
        for (WDragPoint* p : std::as_const(m_pointHandles))
            delete p;
        m_pointHandles.clear();
        m_active = nullptr;
        for (int i = 0; i < points.size(); ++i) {
            auto* p = new WDragPoint(this);
            p->clearUnrenderedFlag();
            p->setMode(1);
            m_pointHandles.append(p);
        }
    }
    const int m = realMargin();
    for (int i = 0; i < points.size(); ++i) {
        QRect r(0, 0, m, m);
        r.moveCenter(pointFromWidget(points.at(i)));
        m_pointHandles.at(i)->setGeometry(r);
        m_pointHandles.at(i)->setVisible(m_pointHandlesShown);
    }
    m_closed = m_graphic->isClosed();
    // With one or two points the base class is not asked to place its controls.
    if (m_pointHandles.size() > 2)
        WDecorations::positionControls();
}

bool WVectorDecorations::checkDragPointClick(const QPoint& point)
{
    m_active = nullptr;
    for (WDragPoint* p : std::as_const(m_pointHandles)) {
        const QRect g = p->geometry();
        if (g.contains(point)) {
            m_active = p;
            // The handle's centre is kept in widget coordinates, because the frame's own
            // coordinates shift when it is fitted to the shape again during the drag.
            m_dragStart = widgetMatrix().map(QPoint((g.left() + g.right()) / 2, (g.top() + g.bottom()) / 2));
            return true;
        }
    }
    return false;
}

bool WVectorDecorations::handleClick(const QPoint& point, Qt::MouseButton button, ModifierState modifiers)
{
    m_closed = m_graphic && m_graphic->isClosed();
    if (button == Qt::NoButton) {
        m_active = nullptr;
        return false;
    }
    const bool taken = WDecorations::handleClick(point, button, modifiers);
    // Checked even when the base class took the click, since this is what sets m_active for the
    // drag that follows.
    const bool onPoint = checkDragPointClick(point);
    return taken || onPoint;
}

bool WVectorDecorations::handleDrag(const QPoint& point, const QPoint& origin, Qt::MouseButton button,
                                    ModifierState modifiers)
{
    if (!m_active)
        return WDecorations::handleDrag(point, origin, button, modifiers);
    const QTransform w = widgetMatrix();
    // The whole way from the press, not the step since the last event. Subtracting two mapped
    // points leaves out the matrix's translation.
    QPointF d = w.map(QPointF(point)) - w.map(QPointF(origin));
    if (m_graphic)
        d = m_graphic->scalingWidgetMatrix().map(d) - m_graphic->scalingWidgetMatrix().map(QPointF(0, 0));
    if (reflected())
        d.setX(-d.x());
    if (inverted())
        d.setY(-d.y());
    QRect g = m_active->geometry();
    g.moveCenter(pointFromWidget(m_dragStart) + d.toPoint());
    m_active->setGeometry(g);
    if (button == Qt::NoButton && !m_closed && m_pointHandles.size() > 1) {
        // On release, overlapping end handles close an open shape: four points become three. The
        // size check above keeps a single handle from meeting itself.
        if (m_pointHandles.first()->geometry().intersects(m_pointHandles.last()->geometry())) {
            WDragPoint* last = m_pointHandles.takeLast();
            if (m_active == last)
                m_active = nullptr;
            delete last;
            m_closed = true;
        }
    }
    reattach();
    return true;
}

void WVectorDecorations::reattach()
{
    // Without a point being dragged the frame was: the base writes it back.
    // (A drag that closed the shape took its own handle away.)
    if (!m_graphic || (!m_active && m_closed == m_graphic->isClosed())) {
        WDecorations::reattach();
        return;
    }
    QList<QPoint> points;
    const QTransform w = widgetMatrix();
    for (WDragPoint* p : std::as_const(m_pointHandles)) {
        const QRect g = p->geometry();
        points.append(w.map(QPoint((g.left() + g.right()) / 2, (g.top() + g.bottom()) / 2)));
    }
    // Cut off while the command runs, so that the frame does not refit itself in the middle of its
    // own change.
    disconnect(m_graphic, &WDrawable::geometryChanged, this, &WDecorations::lockToDrawable);
    disconnect(m_graphic, &WDrawableGraphic::graphicPointsChanged, this, &WDecorations::lockToDrawable);
    QList<QPoint> current;
    m_graphic->getGraphicPoints(current);
    if (current != points || m_closed != m_graphic->isClosed())
        emit doAction(WDrawableServices::current().changeGraphicPointsCommand(m_graphic, points, m_closed));
    // Checked again because the graphic may have been deleted while the action was handled; the
    // weak pointer is then null.
    if (m_graphic) {
        connect(m_graphic, &WDrawable::geometryChanged, this, &WDecorations::lockToDrawable);
        connect(m_graphic, &WDrawableGraphic::graphicPointsChanged, this, &WDecorations::lockToDrawable);
    }
    lockToDrawable();
    positionControls();
}

// The meta-object code of this class, compiled with it.
#include "moc_WVectorDecorations.cpp"
