/*
 * Draws a target drawable's scan order number as a centred label on a black field. The number is
 * not stored: label() asks the drawable services for it at each painting, so a changed order shows
 * at the next repaint. The target is held by a QPointer, which turns null when the target is
 * destroyed, and then nothing is drawn.
 */
#include "WScanOrderIndicator.h"

#include "WDrawableServices.h"

#include <QApplication>
#include <QPainter>

WScanOrderIndicator::WScanOrderIndicator(QObject* parent) : WDrawable(parent) {}

WScanOrderIndicator::~WScanOrderIndicator() = default;

void WScanOrderIndicator::setTargetFrame(WDrawable* target)
{
    m_target = target;
    damage();
}

void WScanOrderIndicator::setGeometry(const QRect& r)
{
    WDrawable::setGeometry(r);
    // The contents take the size of the geometry, and the flag marks that a rectangle has been
    // given.
    m_contentsWidth = r.width();
    m_contentsHeight = r.height();
    m_hasContentsSize = true;
}

QSize WScanOrderIndicator::contentsSize() const
{
    return m_hasContentsSize ? QSize(m_contentsWidth, m_contentsHeight) : QSize(-1, -1);
}

QString WScanOrderIndicator::label(bool* changed) const
{
    bool wasChanged = false;
    const int order = m_target ? WDrawableServices::current().scanOrderOf(m_target, &wasChanged) : -1;
    // An order of -1 is not reported as changed, whatever the service says, so it is drawn in
    // white.
    if (changed)
        *changed = order != -1 && wasChanged;
    return QString::number(order);
}

void WScanOrderIndicator::drawContents(QPainter& painter)
{
    if (!m_target)
        return;
    painter.save();
    // The corner form of QRect is inclusive, hence the - 1 to cover exactly width by height.
    const QRect r(QPoint(0, 0), QPoint(width() - 1, height() - 1));
    painter.fillRect(r, QColor("black"));
    QFont f = QApplication::font();
    f.setBold(true);
    painter.setFont(f);
    bool changed = false;
    const QString text = label(&changed);
    painter.setPen(QColor(changed ? "yellow" : "white"));
    painter.drawText(r, Qt::AlignCenter, text);
    painter.restore();
}

void WScanOrderIndicator::copyContents(const WDrawable* source)
{
    if (auto* other = qobject_cast<const WScanOrderIndicator*>(source)) {
        m_hasContentsSize = other->m_hasContentsSize;
        m_contentsWidth = other->m_contentsWidth;
        m_contentsHeight = other->m_contentsHeight;
        m_target = other->m_target;
    }
}

// The meta-object code of this class, compiled with it.
#include "moc_WScanOrderIndicator.cpp"
