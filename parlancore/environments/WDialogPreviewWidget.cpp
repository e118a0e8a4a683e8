/*
 * Fits a drawable into an inner widget in a deferred pass. A resize of the inner widget or a new
 * drawable calls damage, which raises a flag and emits repositionRequest; the queued connection
 * later runs repositionDrawable, which lowers the flag and sets the geometry. A new drawable stays
 * hidden until that pass has placed it.
 */
#include "WDialogPreviewWidget.h"

#include "WDrawable.h"
#include "WDrawableWidget.h"

#include <QVBoxLayout>

WDialogPreviewWidget::WDialogPreviewWidget(QWidget* parent)
    : QWidget(parent)
    , m_inner(new WDrawableWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_inner);
    connect(m_inner, &WDrawableWidget::resizeComplete, this, &WDialogPreviewWidget::damage);
    connect(this, &WDialogPreviewWidget::repositionRequest, this, &WDialogPreviewWidget::repositionDrawable,
            Qt::QueuedConnection);
}

WDialogPreviewWidget::~WDialogPreviewWidget()
{
    delete m_drawable.data();
}

WDrawable* WDialogPreviewWidget::drawable() const
{
    return m_drawable;
}

WDrawableWidget* WDialogPreviewWidget::innerWidget() const
{
    return m_inner;
}

void WDialogPreviewWidget::setDrawable(WDrawable* drawable)
{
    // Without this return, setting the same drawable again would delete it below and then use it.
    if (drawable == m_drawable)
        return;
    if (drawable)
        drawable->setVisible(false);
    delete m_drawable.data();
    m_drawable = drawable;
    if (drawable)
        drawable->reparent(m_inner);
    damage();
}

WDrawable* WDialogPreviewWidget::takeDrawable()
{
    WDrawable* d = m_drawable;
    m_drawable = nullptr;
    if (d) {
        d->setVisible(false);
        d->reparent(nullptr);
    }
    return d;
}

double WDialogPreviewWidget::getDrawableAspect() const
{
    if (!m_drawable)
        return 1.0;
    const QSize size = m_drawable->contentsSize();
    return size.width() > 0 ? double(size.height()) / double(size.width()) : 1.0;
}

void WDialogPreviewWidget::damage()
{
    if (m_repositionPending)
        return;
    m_repositionPending = true;
    emit repositionRequest();
}

void WDialogPreviewWidget::repositionDrawable()
{
    // Lowered before the early returns, so a pass that places nothing still lets the next damage
    // queue another.
    m_repositionPending = false;
    if (!m_drawable || !m_inner)
        return;
    const int w = m_inner->width();
    const int h = m_inner->height();
    const double aspect = getDrawableAspect();
    if (w <= 0 || h <= 0)
        return;
    // In a 400 by 200 widget, square contents (aspect 1.0 over 0.5) get width 200 at x 100;
    // contents of 400 by 100 (aspect 0.25) get height 100 at y 50.
    if (aspect > double(h) / double(w)) {
        const int width = int(h / aspect);
        m_drawable->setGeometry((w - width) / 2, 0, width, h);
    } else {
        const int height = int(aspect * w);
        m_drawable->setGeometry(0, (h - height) / 2, w, height);
    }
    m_drawable->setVisible(true);
}

#include "moc_WDialogPreviewWidget.cpp"
