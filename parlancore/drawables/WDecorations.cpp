/*
 * Frames a target drawable with eight handles and turns presses and drags on them into changes of
 * the target. A press stores the starting geometry and angle and picks a drag mode; each drag step
 * computes a new frame from that start, and reattach() takes the margin off again and emits the
 * change as a command. In the other direction the target's geometryChanged runs lockToDrawable(),
 * which refits the frame and its handles. The mode set by the press must stay until the release,
 * which sets it back to None.
 */
#include "WDecorations.h"

#include "WDesktop.h"
#include "WDragPoint.h"
#include "WDrawableServices.h"
#include "WDrawableWidget.h"

#include <QLineF>
#include <cmath>

namespace {
constexpr double degreesPerRadian = 57.29577957855229;

// Both tables share the order of m_controls and of the corner list in positionControls(): row by
// row from the top left, so 1, 3, 4 and 6 are the edges. A change of order has to be made in all
// of these places.
const Qt::CursorShape handleCursors[8] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor,
                                          Qt::SizeHorCursor,   Qt::SizeHorCursor, Qt::SizeBDiagCursor,
                                          Qt::SizeVerCursor,   Qt::SizeFDiagCursor};
const int handleModes[8] = {WDecorations::TopLeft,  WDecorations::TopEdge,    WDecorations::TopRight,
                            WDecorations::LeftEdge, WDecorations::RightEdge,  WDecorations::BottomLeft,
                            WDecorations::BottomEdge, WDecorations::BottomRight};

// Compares exactly, so 89.9 is no right angle, and neither is 360.
bool rightAngle(double a)
{
    return a == 0 || a == 90 || a == 180 || a == 270;
}
} // namespace

WDecorations::WDecorations(QObject* parent, WDrawable* target, bool resizable, int margin)
    : WDrawable(parent, true), m_target(target), m_margin(margin), m_resizable(resizable)
{
    setSelectable(false);
    setClickable(true);
    setDragable(true);
    clearUnrenderedFlag();
    if (target)
        connect(target, &WDrawable::geometryChanged, this, &WDecorations::lockToDrawable);
    // The nearest desktop above the target decides; its restricted mode is read once here, and
    // later changes to it are not followed.
    for (WDrawable* d = target ? target->parentDrawable() : nullptr; d; d = d->parentDrawable()) {
        if (auto* desktop = qobject_cast<WDesktop*>(d)) {
            m_restricted = desktop->restrictedMode();
            break;
        }
    }
}

WDecorations::~WDecorations()
{
    invalidate();
}

WDrawable* WDecorations::createOneOf(QObject* parent) const
{
    return new WDecorations(parent, m_target, m_margin != 0, 12);
}

void WDecorations::copyContents(const WDrawable* source)
{
    if (auto* o = qobject_cast<const WDecorations*>(source)) {
        m_controls.clear();
        m_margin = o->m_margin;
        setTarget(o->m_target);
    }
}

// The old target is disconnected first, so that its moves no longer refit the frame. The frame
// itself is not refitted here; that takes a call of lockToDrawable().
void WDecorations::setTarget(WDrawable* target)
{
    if (m_target)
        disconnect(m_target, &WDrawable::geometryChanged, this, &WDecorations::lockToDrawable);
    m_target = target;
    if (target)
        connect(target, &WDrawable::geometryChanged, this, &WDecorations::lockToDrawable);
}

// operationComplete is emitted only when a running operation ends; setting None again stays
// silent.
void WDecorations::setDragMode(int mode)
{
    const int previous = m_dragMode;
    m_dragMode = mode;
    if (mode == None && previous != None)
        emit operationComplete();
}

void WDecorations::setMargin(int margin)
{
    m_margin = margin;
    lockToDrawable();
    emit contentsChanged();
}

// Converts the margin from widget pixels to own units. At double zoom 100 pixels are 50 units
// long, so a margin of 12 becomes 50 * 0.01 * 12 = 6 units and still shows as 12 pixels.
int WDecorations::realMargin() const
{
    // The length a 100-pixel side has in own units; measured along the
    // side, so that a turned frame keeps its handles' size.
    const QTransform inv = inverseWidgetMatrix();
    const double side = QLineF(inv.map(QPointF(0, 0)), inv.map(QPointF(100, 0))).length();
    return int(std::lround(side * 0.01 * m_margin));
}

QRect WDecorations::vectorRect() const
{
    return m_target ? m_target->absoluteGeometry() : QRect();
}

// The target's size plus a margin on each side; without a target only the two margins remain.
QSize WDecorations::contentsSize() const
{
    const int m = realMargin();
    if (!m_target)
        return QSize(2 * m, 2 * m);
    const QRect r = vectorRect();
    return QSize(r.right() - r.left() + 1 + 2 * m, r.bottom() - r.top() + 1 + 2 * m);
}

void WDecorations::lockToDrawable()
{
    if (!m_target) {
        setVisible(false);
        return;
    }
    const int m = realMargin();
    // For a reflected or inverted target the offset changes sign, so that swapped edges still move
    // outwards: left 100 and right 20 with a margin of 10 become 110 and 10.
    const int dx = m_target->reflected() ? -m : m;
    const int dy = m_target->inverted() ? -m : m;
    const QRect r = vectorRect();
    setGeometry(QRect(QPoint(r.left() - dx, r.top() - dy), QPoint(r.right() + dx, r.bottom() + dy)));
    if (angle() != m_target->angle())
        setAngle(m_target->angle());
    positionControls();
}

void WDecorations::positionControls()
{
    const int m = realMargin();
    const QSize s = contentsSize();
    // Centres the edge handles: a width of 120 with a margin of 10 gives cx 55, and the handle
    // covers 55 to 64. The right-hand column starts at 110.
    const int cx = s.width() / 2 - m / 2;
    const int cy = s.height() / 2 - m / 2;
    const int rx = s.width() - m;
    const int by = s.height() - m;
    // The handles are made on the first call and only moved after that; handleClick() and
    // updateCursor() find none before it.
    if (m_controls.isEmpty()) {
        for (int i = 0; i < 8; ++i) {
            auto* p = new WDragPoint(this);
            p->clearUnrenderedFlag();
            // This also settles the corner handles of a frame that cannot be resized, since the
            // loop further down sets the visibility of the edge handles only.
            if (!m_resizable)
                p->setVisible(false);
            m_controls.append(p);
        }
    }
    const QPoint corners[8] = {{0, 0}, {cx, 0}, {rx, 0}, {0, cy}, {rx, cy}, {0, by}, {cx, by}, {rx, by}};
    for (int i = 0; i < 8; ++i)
        m_controls.at(i)->setGeometry(QRect(corners[i], QSize(m, m)));
    for (int i : {1, 3, 4, 6})
        m_controls.at(i)->setVisible(!m_rotateMode && m_resizable);
    if (parentWidget())
        parentWidget()->update();
}

// Refused while a mouse button is held, so that the mode cannot change in the middle of a drag.
void WDecorations::setRotateMode(bool on)
{
    if (parentWidget() && parentWidget()->mouseButtonDown() != Qt::NoButton)
        return;
    m_rotateMode = on;
    for (WDragPoint* p : std::as_const(m_controls))
        p->setColor(on ? QColor(0, 255, 0, 190) : QColor(0, 0, 255, 190));
    positionControls();
}

// With y growing downwards the angles run clockwise: (0, -5) gives 270 and (1, 1) gives 45. The
// case x == 0 is taken first because the others divide by x. A start angle of 90 turns 45 into
// -45, which wraps to 315.
double WDecorations::angleOfPoint(double x, double y) const
{
    double a = 0;
    if (x == 0 && y == 0)
        a = 0;
    else if (x == 0)
        a = y < 0 ? 270 : 90;
    else if (x > 0 && y >= 0)
        a = std::atan(y / x) * degreesPerRadian;
    else if (x < 0 && y > 0)
        a = 180 - std::atan(y / -x) * degreesPerRadian;
    else if (x < 0 && y <= 0)
        a = std::atan(y / x) * degreesPerRadian + 180;
    else
        a = 360 - std::atan(-y / x) * degreesPerRadian;
    a -= m_startAngle;
    if (a < 0)
        a += 360;
    return a;
}

// The window is one degree to either side, ends excluded: 89.4 becomes 90, while 91 stays 91.
double WDecorations::snapAngle(double a)
{
    for (double right : {0.0, 90.0, 180.0, 270.0}) {
        if (a > right - 1 && a < right + 1)
            return right;
    }
    return a;
}

bool WDecorations::clicked(const QPoint& point, Qt::MouseButton button, ModifierState modifiers)
{
    // The base for the whole drag: handleDrag() starts again from this rectangle at each step
    // instead of from the last result.
    m_startGeometry = geometry();
    const QTransform w = widgetMatrix();
    const QPointF centre = w.map(QPointF(width() / 2.0, height() / 2.0));
    const QPointF pointer = w.map(QPointF(point));
    const double keep = m_startAngle;
    // angleOfPoint() subtracts the start angle, so it is zero during this call to get the plain
    // direction from the centre to the pointer.
    m_startAngle = 0;
    const double direction = angleOfPoint(pointer.x() - centre.x(), pointer.y() - centre.y());
    m_startAngle = keep;
    m_startAngle = (m_target ? m_target->widgetAngle() : 0) + direction;
    return handleClick(point, button, modifiers);
}

bool WDecorations::doubleClicked(const QPoint& point, Qt::MouseButton button, ModifierState modifiers)
{
    return handleDoubleClick(point, button, modifiers);
}

bool WDecorations::dragged(const QPoint& point, const QPoint& origin, Qt::MouseButton button,
                           ModifierState modifiers)
{
    return handleDrag(point, origin, button, modifiers);
}

bool WDecorations::beginMove()
{
    setDragMode(Move);
    return true;
}

// Sets both flags while a button is down and clears them otherwise. Rotation and targets standing
// at an oblique angle are left out.
void WDecorations::protectTargetWhileDragging(Qt::MouseButton button)
{
    if (!m_target || m_dragMode == None || m_dragMode == Rotate || !rightAngle(m_target->widgetAngle()))
        return;
    m_target->setBufferProtected(button != Qt::NoButton);
    m_target->setDragging(button != Qt::NoButton);
}

bool WDecorations::handleClick(const QPoint& point, Qt::MouseButton button, ModifierState)
{
    bool taken = false;
    for (int i = 0; i < m_controls.size(); ++i) {
        // There is no break after a resize match, so where handles overlap in a small frame the
        // last one in table order wins.
        if (!m_resizable || !m_controls.at(i)->geometry().contains(point))
            continue;
        taken = true;
        if (m_rotateMode) {
            setDragMode(Rotate);
            break;
        }
        setDragMode(handleModes[i]);
    }
    if (!taken) {
        // A press beside the handles becomes a move only if the target agrees to be dragged from
        // that spot, asked in the target's own coordinates, and beginMove() accepts.
        if (m_target && m_target->draggableFromPoint(m_target->pointFromWidget(widgetMatrix().map(point)))) {
            taken = beginMove();
            if (!taken)
                setDragMode(None);
        } else {
            setDragMode(None);
        }
    }
    protectTargetWhileDragging(button);
    return taken;
}

// The dragged edge gives way and the opposite one stays. With a margin of 12 the minimum is 60: a
// top edge at 80 over a bottom at 99 is moved up to 39. A top dragged past the bottom comes back
// the same way. Move and Rotate leave the rectangle as it is.
QRect WDecorations::checkGeometry(const QRect& rect, int mode) const
{
    const QSize min = minimumTargetSize();
    QRect r = rect;
    auto top = [&] { if (r.bottom() - r.top() + 1 < min.height()) r.setTop(r.bottom() - min.height()); };
    auto bottom = [&] { if (r.bottom() - r.top() + 1 < min.height()) r.setBottom(r.top() + min.height()); };
    auto left = [&] { if (r.right() - r.left() + 1 < min.width()) r.setLeft(r.right() - min.width()); };
    auto right = [&] { if (r.right() - r.left() + 1 < min.width()) r.setRight(r.left() + min.width()); };
    switch (mode) {
    case TopEdge: top(); break;
    case BottomEdge: bottom(); break;
    case LeftEdge: left(); break;
    case RightEdge: right(); break;
    case TopLeft: top(); left(); break;
    case TopRight: top(); right(); break;
    case BottomLeft: bottom(); left(); break;
    case BottomRight: bottom(); right(); break;
    default: break;
    }
    return r;
}

bool WDecorations::handleDrag(const QPoint& point, const QPoint& origin, Qt::MouseButton button,
                              ModifierState modifiers)
{
    // No button means the release. The flags are cleared here without the tests of
    // protectTargetWhileDragging(), so a mode or angle that changed during the drag cannot leave
    // them set.
    if (button == Qt::NoButton && m_target) {
        m_target->setBufferProtected(false);
        m_target->setDragging(false);
    }
    const QTransform w = widgetMatrix();
    // The difference of two mapped points drops the shift of the matrix. It is then taken from
    // widget pixels to the units of the target's parent, first by undoing the scale, then by
    // turning it back by the parent's angle.
    QPointF d = w.map(QPointF(point)) - w.map(QPointF(origin));
    if (m_target && m_target->parentDrawable()) {
        WDrawable* parent = m_target->parentDrawable();
        d = parent->inverseScalingWidgetMatrix().map(d);
        QTransform turn;
        turn.rotate(360 - parent->widgetAngle());
        d = turn.map(d);
    } else if (parentWidget()) {
        d = parentWidget()->localMatrix(QSize(-1, -1)).inverted().map(d);
    }
    const int dx = int(std::lround(d.x()));
    const int dy = int(std::lround(d.y()));

    QRect r = m_startGeometry;
    switch (m_dragMode) {
    case TopLeft: r.setLeft(r.left() + dx); r.setTop(r.top() + dy); break;
    case TopRight: r.setRight(r.right() + dx); r.setTop(r.top() + dy); break;
    case BottomLeft: r.setLeft(r.left() + dx); r.setBottom(r.bottom() + dy); break;
    case BottomRight: r.setRight(r.right() + dx); r.setBottom(r.bottom() + dy); break;
    case TopEdge: r.setTop(r.top() + dy); break;
    case LeftEdge: r.setLeft(r.left() + dx); break;
    case RightEdge: r.setRight(r.right() + dx); break;
    case BottomEdge: r.setBottom(r.bottom() + dy); break;
    case Move: r.translate(dx, dy); break;
    case Rotate: {
        const QPointF centre = w.map(QPointF(width() / 2.0, height() / 2.0));
        const QPointF pointer = w.map(QPointF(point));
        // For a target with widget angle 0, a press at direction 20 followed by a drag to 65 gives
        // 45. The rectangle is not touched in this mode, so the frame keeps its starting geometry.
        const double a = snapAngle(angleOfPoint(pointer.x() - centre.x(), pointer.y() - centre.y()));
        setAngle(a);
        emit angleChanged(a);
        break;
    }
    default: break;
    }
    if (WDrawableServices::current().enforceDrawableMinimumSizes())
        r = checkGeometry(r, m_dragMode);
    if (m_geometryLimiting) {
        QRect limits;
        if (m_target && m_target->parentDrawable())
            limits = QRect(QPoint(0, 0), m_target->parentDrawable()->contentsSize());
        else if (parentWidget())
            limits = QRect(QPoint(0, 0), parentWidget()->contentsSize().isValid()
                                             ? parentWidget()->contentsSize()
                                             : parentWidget()->size());
        // Partly leaving the parent's area is allowed. Once the frame no longer touches it at all,
        // it jumps back to the starting geometry and the operation ends. The rectangle is
        // normalized for this test because a reflected one has swapped edges.
        if (!limits.isNull() && !limits.intersects(r.normalized())) {
            r = m_startGeometry;
            setDragMode(None);
        }
    }
    // The mode is looked at before it is reset to None. After a rotation, holding Ctrl at the
    // release keeps the rotate mode on.
    if (button == Qt::NoButton) {
        if (m_dragMode == Rotate)
            setRotateMode(modifiers.testFlag(CtrlPressed));
        setDragMode(None);
    }
    setGeometry(r);
    reattach();
    return true;
}

// The reverse of lockToDrawable(): takes the margins off the frame and asks for the target to be
// changed to what is left.
void WDecorations::reattach()
{
    if (!m_target)
        return;
    const int m = realMargin();
    const int dx = reflected() ? -m : m;
    const int dy = inverted() ? -m : m;
    const QRect g = geometry();
    QRect rect(QPoint(g.left() + dx, g.top() + dy), QPoint(g.right() - dx, g.bottom() - dy));
    const QRect n = g.normalized();
    // A frame thinner than two margins has no room inside. At width 20 and margin 12 the
    // subtraction would give a negative width, so right is set to left - 1, which QRect counts as
    // width 0.
    if (n.height() < 2 * m)
        rect.setBottom(rect.top() - 1);
    if (n.width() < 2 * m)
        rect.setRight(rect.left() - 1);
    const QRect t = targetGeometryFromRect(rect);
    // Carrying out the command moves the target, and its geometryChanged would refit the frame in
    // the middle of the drag step; the connection is therefore cut until both commands are out.
    disconnect(m_target, &WDrawable::geometryChanged, this, &WDecorations::lockToDrawable);
    WDrawableServices& services = WDrawableServices::current();
    if (m_target->geometry() != t)
        emit doAction(services.changeGeometryCommand(m_target, t));
    // The target is tested again after each doAction, since a receiver may have deleted it and the
    // QPointer is then null.
    if (m_target && m_target->angle() != angle())
        emit doAction(services.changeAngleCommand(m_target, angle()));
    if (m_target)
        connect(m_target, &WDrawable::geometryChanged, this, &WDecorations::lockToDrawable);
    positionControls();
}

// Returns true only over a handle; elsewhere, inside the frame or not, the cursor stays as it is
// and the caller gets false.
bool WDecorations::updateCursor(const QPoint& widgetPoint)
{
    const QPoint p = pointFromWidget(widgetPoint);
    if (!QRect(QPoint(0, 0), contentsSize()).contains(p))
        return false;
    for (int i = 0; i < m_controls.size(); ++i) {
        if (m_controls.at(i)->geometry().contains(p)) {
            if (parentWidget())
                parentWidget()->setCursor(handleCursors[i]);
            return true;
        }
    }
    return false;
}

// The meta-object code of this class, compiled with it.
#include "moc_WDecorations.cpp"
