/*
 * Draws a centimetre scale beside a page view, asking the view's page transform for position and
 * zoom at each paint and keeping neither. Its event filter on the viewport repaints the scale
 * whenever the page repaints, which is how it follows scrolling and zooming.
 */
#include "CVertRuler.h"
#include "CSymCoreView.h"

#include <QEvent>
#include <QPainter>

namespace {

// In page units, which are twips: 1440 / 2.54 is 566.9, rounded up.
constexpr int Centimetre = 567;
constexpr int Width = 30;

} // namespace

CVertRuler::CVertRuler(CSymCoreView* view, QWidget* parent)
    : QWidget(parent), m_view(view), m_viewport(view->viewport())
{
    setObjectName(QStringLiteral("verticalRuler"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    m_view->viewport()->installEventFilter(this);
}

QSize CVertRuler::sizeHint() const
{
    return QSize(Width, 200);
}

// Goes from page to viewport to screen to ruler, as the two widgets need not start at the same
// height. Negative once the page's top is scrolled out above.
int CVertRuler::PageTop() const
{
    const QPoint device = m_view->PageTransform().map(QPointF(0, 0)).toPoint();
    return mapFromGlobal(m_view->viewport()->mapToGlobal(device)).y();
}

double CVertRuler::PixelsPerCentimetre() const
{
    const QTransform t = m_view->PageTransform();
    // Subtracting the mapped origin takes out the scroll offset and leaves only the scale.
    return t.map(QPointF(0, Centimetre)).y() - t.map(QPointF(0, 0)).y();
}

void CVertRuler::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const double cm = PixelsPerCentimetre();
    if (cm <= 0 || !m_view->GetDocument())
        return;
    const int half = int(cm / 2);
    const int top = PageTop();
    QFont small = font();
    small.setPixelSize(10);
    p.setFont(small);
    p.setPen(Qt::black);
    for (int n = 0; n <= 75; ++n) {
        // Worked out from the top each time, so lost fractions do not add up: at 37.8 pixels the
        // tenth mark is at 378, not 370.
        const int y = top + int(n * cm);
        if (y > height())
            break;
        p.drawText(QPoint(1, y + int(cm / 4) - half + 10), QString::number(n));
        p.drawLine(Width / 2, y + half, Width, y + half);
        p.drawLine(Width / 3, y, Width, y);
    }
}

bool CVertRuler::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_viewport && event->type() == QEvent::Paint)
        update();
    return QWidget::eventFilter(watched, event);
}

#include "moc_CVertRuler.cpp"
