/*
 * Implements a framed notice that starts its own timer when shown and deletes itself when the time
 * is up.
 */
#include "WPopupLabel.h"

#include <QLabel>
#include <QShowEvent>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

WPopupLabel::WPopupLabel(QWidget* parent) : QFrame(parent, Qt::Tool)
{
    setFrameShape(QFrame::Box);
    setPalette(QToolTip::palette());
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    m_label = new QLabel(this);
    m_label->setWordWrap(true);
    layout->addWidget(m_label);
}

WPopupLabel::~WPopupLabel() = default;

void WPopupLabel::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, for instance on restoring a window, and
    // must not start another countdown.
    if (!event->spontaneous())
        startShowing();
    QFrame::showEvent(event);
}

void WPopupLabel::startShowing()
{
    // A repeated call does not extend the time: each starts its own timer, and the first to fire
    // deletes the notice.
    QTimer::singleShot(m_displayTime, this, &WPopupLabel::stopShowing);
}

void WPopupLabel::stopShowing()
{
    deleteLater();
}

// The meta-object code of this class, compiled with it.
#include "moc_WPopupLabel.cpp"
