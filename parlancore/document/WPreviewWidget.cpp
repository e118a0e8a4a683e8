/*
 * Paints a fully transparent background and turns left-button presses, releases, double clicks and
 * drags into signals with the widget position, while other buttons raise none.
 */
#include "WPreviewWidget.h"

#include <QMouseEvent>
#include <QPalette>

WPreviewWidget::WPreviewWidget(QWidget* parent, Qt::WindowFlags flags) : WDrawableWidget(parent, flags)
{
    QPalette p = palette();
    // The alpha of 0 is what makes the filled background invisible; the white does not show.
    p.setBrush(QPalette::Window, QBrush(QColor(255, 255, 255, 0)));
    setPalette(p);
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

WPreviewWidget::~WPreviewWidget() = default;

void WPreviewWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit mousePressed(event->position().toPoint(), event->button());
}

void WPreviewWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit mouseReleased(event->position().toPoint(), event->button());
}

void WPreviewWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked(event->position().toPoint(), event->button());
}

void WPreviewWidget::mouseMoveEvent(QMouseEvent* event)
{
    // Moves carry no button of their own: the held buttons decide.
    if (event->buttons() & Qt::LeftButton)
        emit mouseMoved(event->position().toPoint());
}

// The empty body leaves the event accepted, so the request does not travel on to the parent
// widget, whose menu would otherwise open.
void WPreviewWidget::contextMenuEvent(QContextMenuEvent*) {}

#include "moc_WPreviewWidget.cpp"
