/*
 * Base of the action selectors: a leave event sent by Qt itself, not the window system, emits an
 * empty description before QWidget handles it.
 */
#include "WAbstractUserCommandSelector.h"

#include <QEvent>

WAbstractUserCommandSelector::WAbstractUserCommandSelector(QWidget* parent) : QWidget(parent) {}

WAbstractUserCommandSelector::~WAbstractUserCommandSelector() = default;

void WAbstractUserCommandSelector::leaveEvent(QEvent* event)
{
    if (!event->spontaneous())
        emit commandDescriptionChanged(QString());
    QWidget::leaveEvent(event);
}

#include "moc_WAbstractUserCommandSelector.cpp"
