/*
 * Implements a scroll bar as a drawable, with the application's style doing the painting, the hit
 * tests and the measuring. sliderOptions() turns the state into a style option shared by all
 * three, so the part hit is the part seen. A press on an arrow or page area steps at once and
 * starts the repeat timer, while a press on the slider prepares for dragged(). m_pressedControl
 * links press, repeat, drag and release; it is zero when nothing is held. Value changes are
 * announced through valueChanged.
 */
#include "WScrollBar.h"

#include "WDrawableFactory.h"
#include "WDrawableWidget.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionSlider>
#include <QTimer>

namespace {
WDrawable* createWScrollBar(QObject* parent) { return new WScrollBar(parent); }
const bool registeredWScrollBar =
    WDrawableFactory::instance().registerDrawable(QStringLiteral("WScrollBar"), createWScrollBar);

// The widget a drawable is shown in, found from the root of its tree.
QWidget* hostWidgetOf(const WDrawable* d)
{
    // Climbs to the root, since the root is asked for the widget; a null drawable gives null.
    while (d && d->parentDrawable())
        d = d->parentDrawable();
    return d ? d->parentWidget() : nullptr;
}

// A held button waits half a second before its first repeat, then steps ten times a second.
constexpr int firstRepeatMs = 500;
constexpr int laterRepeatMs = 100;
} // namespace

WScrollBar::WScrollBar(QObject* parent) : WDrawable(parent), m_repeatTimer(new QTimer(this))
{
    Q_UNUSED(registeredWScrollBar)
    setSelectable(false);
    setClickable(true);
    setDragable(true);
    setScaleMode(ScaleHeight);
    m_repeatTimer->setInterval(firstRepeatMs);
    connect(m_repeatTimer, &QTimer::timeout, this, &WScrollBar::repeatTimeout);
}

WScrollBar::~WScrollBar() = default;

bool WScrollBar::repeating() const { return m_repeatTimer->isActive(); }
int WScrollBar::repeatInterval() const { return m_repeatTimer->interval(); }

void WScrollBar::setOrientation(Qt::Orientation orientation)
{
    m_orientation = orientation;
    setScaleMode(orientation == Qt::Horizontal ? ScaleHeight : ScaleWidth);
    damage();
}

void WScrollBar::setValue(int value)
{
    // An unchanged value ends here without a signal, which stops two connected objects from
    // calling each other endlessly.
    if (value == m_value)
        return;
    m_value = value;
    damage();
    // A copy: a receiver may move the value while others still wait.
    emit valueChanged(value);
}

void WScrollBar::setMaximum(int maximum)
{
    if (maximum == m_maximum)
        return;
    m_maximum = maximum;
    damage();
    // A value above the new maximum is pulled down to it and announced: value 80 with a new
    // maximum of 50 becomes 50.
    if (m_value > m_maximum) {
        m_value = m_maximum;
        emit valueChanged(maximum);
    }
}

void WScrollBar::setPageSize(int pageSize)
{
    if (pageSize == m_pageSize)
        return;
    m_pageSize = pageSize;
    damage();
}

// Steps always announce the value, also when it stays at an end.
void WScrollBar::stepTo(int value)
{
    // qBound() needs its lower limit not to exceed the upper, so a negative maximum counts as 0.
    m_value = qBound(0, value, qMax(m_maximum, 0));
    const int v = m_value;
    emit valueChanged(v);
    damage();
}

// A line is a tenth of a page in whole numbers: page size 200 moves by 20, while one below 10
// moves by 0 and just announces the value.
void WScrollBar::lineUp() { stepTo(m_value - m_pageSize / 10); }
void WScrollBar::lineDown() { stepTo(m_value + m_pageSize / 10); }
// A page step covers nine tenths of a page, so a tenth of the old view stays in sight: page size
// 200 moves by 180.
void WScrollBar::pageUp() { stepTo(m_value + (m_pageSize * -9) / 10); }
void WScrollBar::pageDown() { stepTo(m_value + (m_pageSize * 9) / 10); }

void WScrollBar::step(int control)
{
    switch (control) {
    case QStyle::SC_ScrollBarAddLine: lineDown(); break;
    case QStyle::SC_ScrollBarSubLine: lineUp(); break;
    case QStyle::SC_ScrollBarAddPage: pageDown(); break;
    case QStyle::SC_ScrollBarSubPage: pageUp(); break;
    default: break;
    }
}

QSize WScrollBar::contentsSize() const
{
    const int t = QApplication::style()->pixelMetric(QStyle::PM_SliderThickness);
    const QRect g = geometry().normalized();
    // Without an area there is no ratio to compute, and the division below would have a zero
    // divisor; a square of the style's thickness stands in.
    if (g.width() <= 0 || g.height() <= 0)
        return QSize(t, t);
    // The contents have the style's thickness and the proportions of the geometry. A vertical bar
    // of 25 by 200 has ratio 0.125, so a thickness of 16 gives 16 by 128.
    const double r = double(g.width()) / g.height();
    if (m_orientation == Qt::Vertical)
        return QSize(t, int(t / r));
    return QSize(int(r * t), t);
}

void WScrollBar::sliderOptions(QStyleOptionSlider& o) const
{
    if (QWidget* host = hostWidgetOf(this))
        o.initFrom(host);
    const QSize cs = contentsSize();
    // Must follow initFrom(), which fills the rectangle and state from the host widget and would
    // overwrite what is set here.
    o.rect = QRect(QPoint(0, 0), QPoint(cs.width() - 1, cs.height() - 1));
    o.minimum = 0;
    o.maximum = m_maximum;
    o.orientation = m_orientation;
    o.pageStep = m_pageSize;
    o.singleStep = 1;
    o.sliderPosition = m_value;
    o.sliderValue = m_value;
    o.activeSubControls = QStyle::SubControls(m_pressedControl);
    if (m_orientation == Qt::Horizontal)
        o.state |= QStyle::State_Horizontal;
    else
        o.state &= ~QStyle::State_Horizontal;
    if (m_pressedControl)
        o.state |= QStyle::State_Sunken;
}

QStyle::SubControl WScrollBar::hitTest(const QPoint& point) const
{
    QStyleOptionSlider o;
    sliderOptions(o);
    return QApplication::style()->hitTestComplexControl(QStyle::CC_ScrollBar, &o, point, hostWidgetOf(this));
}

bool WScrollBar::clicked(const QPoint& point, Qt::MouseButton button, ModifierState)
{
    if (button == Qt::LeftButton) {
        // The starting value is recorded at the press because dragged() computes from it rather
        // than from the latest value.
        m_pressPoint = m_currentPoint = point;
        m_dragStartValue = m_value;
        const QStyle::SubControl hit = hitTest(point);
        switch (hit) {
        case QStyle::SC_ScrollBarAddLine:
        case QStyle::SC_ScrollBarSubLine:
        case QStyle::SC_ScrollBarAddPage:
        case QStyle::SC_ScrollBarSubPage:
            m_pressedControl = hit;
            step(hit);
            // The last repeat may have left the short interval in place, so the long first delay
            // is set anew for each press.
            m_repeatTimer->setInterval(firstRepeatMs);
            m_repeatTimer->start();
            break;
        case QStyle::SC_ScrollBarSlider:
            m_pressedControl = hit;
            damage();
            break;
        default: break;
        }
    } else if (button == Qt::NoButton && m_pressedControl) {
        // The release.
        m_pressedControl = 0;
        m_repeatTimer->stop();
        damage();
    }
    return true;
}

void WScrollBar::repeatTimeout()
{
    m_repeatTimer->setInterval(laterRepeatMs);
    // Steps while the pointer is still over the pressed part. When paging brings the slider under
    // the pointer the hit changes and stepping pauses, though the timer runs on until the release.
    if (m_pressedControl && int(hitTest(m_currentPoint)) == m_pressedControl)
        step(m_pressedControl);
}

bool WScrollBar::dragged(const QPoint& point, const QPoint& pressPoint, Qt::MouseButton, ModifierState)
{
    // Recorded for other parts than the slider too, since repeatTimeout() tests this point.
    m_currentPoint = point;
    if (m_pressedControl == QStyle::SC_ScrollBarSlider) {
        const int d = m_orientation == Qt::Horizontal ? point.x() - pressPoint.x() : point.y() - pressPoint.y();
        QStyleOptionSlider o;
        sliderOptions(o);
        const int s = QApplication::style()->pixelMetric(QStyle::PM_SliderSpaceAvailable, &o, hostWidgetOf(this));
        // Pixels become values by the ratio of maximum plus page to the room for the slider.
        // Maximum 900, page size 100 and 200 pixels give 5 per pixel, so a drag of 20 adds 100.
        // Counting from the press keeps rounding from adding up over many moves; without room the
        // starting value holds.
        const int v = s > 0 ? int(double(m_maximum + m_pageSize) / s * d) + m_dragStartValue : m_dragStartValue;
        m_value = qBound(0, v, qMax(m_maximum, 0));
        damage();
        const int value = m_value;
        emit valueChanged(value);
    }
    return true;
}

void WScrollBar::drawContents(QPainter& painter)
{
    QStyleOptionSlider o;
    sliderOptions(o);
    // The white ground lies under whatever the style leaves unpainted or translucent.
    painter.fillRect(o.rect, Qt::white);
    QApplication::style()->drawComplexControl(QStyle::CC_ScrollBar, &o, &painter, hostWidgetOf(this));
}

void WScrollBar::copyContents(const WDrawable* source)
{
    // Range, orientation and value are copied without a signal; the pressed part and the repeat
    // timer belong to the interaction with one bar and are left out.
    if (auto* other = qobject_cast<const WScrollBar*>(source)) {
        m_maximum = other->m_maximum;
        m_pageSize = other->m_pageSize;
        m_orientation = other->m_orientation;
        m_value = other->m_value;
    }
}

// The meta-object code of this class, compiled with it.
#include "moc_WScrollBar.cpp"
