#include "CHorzRuler.h"
#include "CAppContext.h"
#include "CFrame.h"
#include "CParagraph.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"
#include "CViewCommands.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

namespace {

// A centimetre in document units (twips).
constexpr int Centimetre = 567;
constexpr int Height = 24;
const QColor StopColour(200, 100, 0);

// The paragraph's text frame, when the ruler counts from its text: an
// ordinary frame (not a line, picture, group or turned frame).
CFrame* textFrame(const CSymCoreView* view)
{
    if (CSymCoreView::EditMode() != 1 || !CViewCommands::HasTextTarget(view))
        return nullptr;
    CFrame* f = view->CurrentText()->OwnerFrame();
    return f && f->IsPlainFrame() ? f : nullptr;
}

int twipsToPixels(const CSymCoreView* view, int twips)
{
    const QTransform t = view->PageTransform();
    return qRound(t.map(QPointF(twips, 0)).x() - t.map(QPointF(0, 0)).x());
}

} // namespace

CHorzRuler::CHorzRuler(CSymCoreView* view, QWidget* parent)
    : QWidget(parent), m_view(view), m_viewport(view->viewport())
{
    setObjectName(QStringLiteral("horizontalRuler"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    std::fill(std::begin(m_nTabs), std::end(m_nTabs), -1);
    // The ruler follows the page: each repaint of the page (a scroll, a
    // zoom, a caret moved into another paragraph) repaints it.
    m_view->viewport()->installEventFilter(this);
}

QSize CHorzRuler::sizeHint() const
{
    return QSize(200, Height);
}

int CHorzRuler::PageLeft() const
{
    const QPoint device = m_view->PageTransform().map(QPointF(0, 0)).toPoint();
    return mapFromGlobal(m_view->viewport()->mapToGlobal(device)).x();
}

double CHorzRuler::PixelsPerCentimetre() const
{
    const QTransform t = m_view->PageTransform();
    return t.map(QPointF(Centimetre, 0)).x() - t.map(QPointF(0, 0)).x();
}

QList<int> CHorzRuler::TabStops() const
{
    return QList<int>(std::begin(m_nTabs), std::end(m_nTabs));
}

CParagraph* CHorzRuler::currentParagraph() const
{
    if (!textFrame(m_view))
        return nullptr;
    const CSubDocument* sub = m_view->CurrentText();
    if (sub->Paragraphs().isEmpty())
        return nullptr;
    return sub->Paragraphs().at(qBound(0, sub->Cursor().m_nPara, int(sub->Paragraphs().size()) - 1));
}

void CHorzRuler::Refresh()
{
    CFrame* frame = textFrame(m_view);
    CParagraph* para = currentParagraph();
    if (!frame || !para) {
        m_nTextOrigin = -1;
        std::fill(std::begin(m_nTabs), std::end(m_nTabs), -1);
        update();
        return;
    }
    int offset[2] = {}, size[2] = {};
    frame->GetTextArea(offset, size);
    const QRect box = m_view->FrameDeviceRect(frame);
    const int left = mapFromGlobal(m_view->viewport()->mapToGlobal(box.topLeft())).x();
    m_nTextOrigin = left + twipsToPixels(m_view, offset[0] + 1000 * para->IndentLevel()) - PageLeft();
    for (int i = 0; i < 10; ++i) {
        // A stop past the frame's text holds nothing.
        if (para->TabStop(i) > size[0])
            para->SetTabStop(i, -1);
        m_nTabs[i] = para->TabStop(i) < 0 ? -1 : twipsToPixels(m_view, para->TabStop(i));
    }
    update();
}

void CHorzRuler::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const double cm = PixelsPerCentimetre();
    if (cm <= 0)
        return;
    const int half = int(cm / 2);
    const int pageLeft = PageLeft();
    // Counting from the text: only the marks whose half mark falls in the
    // part repainted.
    const bool fromText = m_nTextOrigin >= 0 && CSymCoreView::EditMode() == 1;
    if (!fromText && CSymCoreView::EditMode() == 1 && !(m_view->CurrentText() && m_view->GetDocument()))
        return;
    const int origin = pageLeft + (fromText ? m_nTextOrigin : 0);
    if (fromText) {
        p.setPen(StopColour);
        p.setBrush(StopColour);
        for (int t : m_nTabs) {
            if (t < 0)
                continue;
            const int x = origin + t;
            p.drawPolygon(QPolygon({QPoint(x - 5, 15), QPoint(x, 20), QPoint(x + 5, 15)}));
        }
    }
    QFont small = font();
    small.setPixelSize(10);
    p.setFont(small);
    p.setPen(Qt::black);
    for (int n = 0; n <= 75; ++n) {
        const int x = origin + int(n * cm);
        if (fromText && !(x + half > event->rect().left() && x + half < event->rect().right()))
            continue;
        if (x > width())
            break;
        p.drawText(QPoint(x + 2, 10), QString::number(n));
        p.drawLine(x + half, 15, x + half, 22);
        p.drawLine(x, 0, x, 22);
    }
}

int CHorzRuler::stopNear(int d) const
{
    for (int i = 0; i < 10; ++i)
        if (m_nTabs[i] >= 0 && d - 5 < m_nTabs[i] && m_nTabs[i] < d + 5)
            return i;
    return -1;
}

void CHorzRuler::storeStops()
{
    CParagraph* para = currentParagraph();
    if (!para)
        return;
    // The used stops in their order, then the empty places.
    int used[10];
    int n = 0;
    for (int t : m_nTabs)
        if (t >= 0)
            used[n++] = t;
    const double cm = PixelsPerCentimetre();
    // A stop left where it was keeps its exact place; only those the
    // mouse put somewhere are read back from the pixels.
    int before[10];
    for (int i = 0; i < 10; ++i)
        before[i] = para->TabStop(i);
    const auto twipsAt = [&](int pixels) {
        for (int t : before)
            if (t >= 0 && twipsToPixels(m_view, t) == pixels)
                return t;
        return cm > 0 ? int(pixels * Centimetre / cm) : -1;
    };
    for (int i = 0; i < 10; ++i) {
        m_nTabs[i] = i < n ? used[i] : -1;
        para->SetTabStop(i, i < n ? twipsAt(used[i]) : -1);
    }
    CSubDocument* sub = m_view->CurrentText();
    para->Layout(para->Width() > 0 ? para->Width() : sub->Width());
    sub->LayoutAndGrowFrame(0, 0);
    if (CSymCoreDoc* doc = m_view->GetDocument()) {
        doc->SetModifiedFlag(true);
        doc->m_bUndoSaved = 0;
        doc->SaveUndoState();
    }
    m_view->Refresh();
    m_view->setFocus();
    update();
}

void CHorzRuler::mousePressEvent(QMouseEvent* event)
{
    if (m_nTextOrigin < 0 || CSymCoreView::EditMode() != 1)
        return;
    const int d = event->position().toPoint().x() - (m_nTextOrigin + PageLeft());
    if (event->button() == Qt::LeftButton) {
        m_nGrabbedTab = stopNear(d);
        update();
        return;
    }
    if (event->button() != Qt::RightButton)
        return;
    // A right click on a stop takes it away; elsewhere it adds one there,
    // in its order (with every place used, the last stop gives way; past
    // the last stop nothing is added).
    const int near = stopNear(d);
    if (near >= 0) {
        for (int i = near; i < 9; ++i)
            m_nTabs[i] = m_nTabs[i + 1];
        m_nTabs[9] = -1;
    } else if (d >= 0) {
        int at = 0;
        while (at < 10 && m_nTabs[at] >= 0 && m_nTabs[at] < d)
            ++at;
        if (at < 10) {
            for (int i = 9; i > at; --i)
                m_nTabs[i] = m_nTabs[i - 1];
            m_nTabs[at] = d;
        }
    }
    storeStops();
}

void CHorzRuler::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() != Qt::LeftButton || m_nGrabbedTab < 0 || m_nTextOrigin < 0)
        return;
    const int i = m_nGrabbedTab;
    const int d = qMax(0, event->position().toPoint().x() - (m_nTextOrigin + PageLeft()));
    m_bDragging = true;
    // A stop keeps 50 pixels from its neighbours.
    int x = d;
    if (i > 0 && m_nTabs[i - 1] >= 0)
        x = qMax(x, m_nTabs[i - 1] + 50);
    if (i < 9 && m_nTabs[i + 1] >= 0)
        x = qMin(x, m_nTabs[i + 1] - 50);
    m_nTabs[i] = qMax(0, x);
    update();
}

void CHorzRuler::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_nGrabbedTab = -1;
    if (!m_bDragging)
        return;
    m_bDragging = false;
    storeStops();
}

bool CHorzRuler::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_viewport && event->type() == QEvent::Paint && !m_bDragging)
        Refresh();
    return QWidget::eventFilter(watched, event);
}

#include "moc_CHorzRuler.cpp"
