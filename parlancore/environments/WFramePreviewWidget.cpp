/*
 * Applies edits from the dialog pages directly to the drawable on show, with no undo command
 * issued here. The appearance slots look up the current drawable and cast it on each call, so they
 * follow a change of drawable and do nothing when it is missing or of another kind. Name and notes
 * go through a pointer that setDrawable() refreshes.
 */
#include "WFramePreviewWidget.h"

#include "WAbstractStackable.h"
#include "WFrame.h"
#include "WGridCell.h"

WFramePreviewWidget::WFramePreviewWidget(QWidget* parent) : WDialogPreviewWidget(parent) {}

WFramePreviewWidget::~WFramePreviewWidget() = default;

void WFramePreviewWidget::setDrawable(WDrawable* drawable)
{
    // Null for a drawable that is not stackable; this also drops the previous one, so later name
    // and note edits cannot reach it.
    m_stackable = qobject_cast<WAbstractStackable*>(drawable);
    WDialogPreviewWidget::setDrawable(drawable);
}

namespace {
WFrame* previewFrame(WDrawable* d) { return qobject_cast<WFrame*>(d); }
} // namespace

void WFramePreviewWidget::setBorderColor(QColor color)
{
    if (WFrame* f = previewFrame(drawable()))
        f->setBorderColor(color);
}

void WFramePreviewWidget::setBgColor(QColor color)
{
    if (WFrame* f = previewFrame(drawable()))
        f->setBgColor(color);
}

void WFramePreviewWidget::setLineColor(QColor color)
{
    if (WFrame* f = previewFrame(drawable()))
        f->setLineColor(color);
}

void WFramePreviewWidget::setLineThickness(int value)
{
    if (WFrame* f = previewFrame(drawable()))
        f->setLineThickness(value);
}

void WFramePreviewWidget::setCornerRadius(int value)
{
    if (WFrame* f = previewFrame(drawable()))
        f->setCornerRadius(value);
}

void WFramePreviewWidget::setBorderWidth(int value)
{
    if (WFrame* f = previewFrame(drawable()))
        f->setBorderWidth(value);
}

void WFramePreviewWidget::setInternalMargin(int value)
{
    // Works on any frame, whereas the linked colour below needs a grid cell.
    if (WFrame* f = previewFrame(drawable()))
        f->setInternalSpace(value);
}

void WFramePreviewWidget::setLinkedCellsColor(QColor color)
{
    if (auto* cell = qobject_cast<WGridCell*>(drawable()))
        cell->setLinkedBgColor(color);
}

void WFramePreviewWidget::setName(QString name)
{
    // Empty as well once the stackable is deleted, since the pointer is a QPointer.
    if (m_stackable)
        m_stackable->setDisplayName(name);
}

void WFramePreviewWidget::setNotes(QString notes)
{
    if (m_stackable)
        m_stackable->setNotes(notes);
}

#include "moc_WFramePreviewWidget.cpp"
