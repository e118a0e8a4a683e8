/*
 * Base of the action-list editors: a leave event that is not spontaneous emits an empty
 * commandDescriptionChanged before QWidget handles it.
 */
#include "WAbstractCommandBoxEditor.h"

#include <QEvent>

WAbstractCommandBoxEditor::WAbstractCommandBoxEditor(QWidget* parent) : QWidget(parent) {}

WAbstractCommandBoxEditor::~WAbstractCommandBoxEditor() = default;

void WAbstractCommandBoxEditor::leaveEvent(QEvent* event)
{
    if (!event->spontaneous())
        emit commandDescriptionChanged(QString());
    QWidget::leaveEvent(event);
}

#include "moc_WAbstractCommandBoxEditor.cpp"
