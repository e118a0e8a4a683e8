/*
 * Turns the differences between an edited preview frame and the real one into undo commands, and
 * prepares the preview. copyForPreview() makes a detached copy by saving and reloading the
 * drawable, and connectAppearance() lets the page's edits act on the preview while the real frame
 * stays as it is. copyCellProperties() then compares the two frames property by property;
 * setPropertyIfChanged() has a fitting command built for a difference and sends it out through
 * doAction.
 */
#include "WFrameConfigurationDialog.h"

#include "WCmdSetFrameBgColor.h"
#include "WCmdSetFrameBorderColor.h"
#include "WCmdSetFrameBorderWidth.h"
#include "WCmdSetFrameCornerRadius.h"
#include "WCmdSetFrameInternalSpace.h"
#include "WCmdSetFrameLineColor.h"
#include "WCmdSetFrameLineThickness.h"
#include "WCmdSetGridCellLinkColor.h"
#include "WFrame.h"
#include "WFrameAppearanceWidget.h"
#include "WFramePreviewWidget.h"
#include "WGridCell.h"
#include "WXmlSerializer.h"

#include <QUndoCommand>

namespace {
// The frame command that sets one appearance property of a frame; null for
// a property no frame command covers.
QUndoCommand* frameAppearanceCommand(WDrawable* target, const QByteArray& property, const QVariant& value)
{
    using namespace nsCmdContainer;
    // The commands need a WFrame, so another kind of drawable, or a null one, gives no command.
    auto* frame = qobject_cast<WFrame*>(target);
    if (!frame)
        return nullptr;
    // The names are the frame's property names, not the page's: the page says backgroundColor
    // where the frame says bgColor.
    if (property == "borderColor")
        return new WCmdSetFrameBorderColor(frame, value.value<QColor>());
    if (property == "bgColor")
        return new WCmdSetFrameBgColor(frame, value.value<QColor>());
    if (property == "lineColor")
        return new WCmdSetFrameLineColor(frame, value.value<QColor>());
    if (property == "lineThickness")
        return new WCmdSetFrameLineThickness(frame, value.toInt());
    if (property == "cornerRadius")
        return new WCmdSetFrameCornerRadius(frame, value.toInt());
    if (property == "borderWidth")
        return new WCmdSetFrameBorderWidth(frame, value.toInt());
    if (property == "internalSpace")
        return new WCmdSetFrameInternalSpace(frame, value.toInt());
    // Linked colour exists on grid cells alone; a plain frame asked for it falls through to null.
    if (property == "linkedBgColor") {
        if (auto* cell = qobject_cast<WGridCell*>(frame))
            return new WCmdSetGridCellLinkColor(cell, value.value<QColor>());
    }
    return nullptr;
}
} // namespace

WFrameConfigurationDialog::WFrameConfigurationDialog(QWidget* parent) : WDrawableConfigurationDialog(parent) {}

WFrameConfigurationDialog::~WFrameConfigurationDialog() = default;

void WFrameConfigurationDialog::setPropertyIfChanged(WDrawable* target, const char* property, const QVariant& value,
                                                     const QString& text)
{
    // The comparison keeps empty steps out of the undo history: a thickness of 2 set to 2 issues
    // nothing, 2 set to 3 issues one command. The name must be a real property of the target,
    // because an unknown one reads as an invalid QVariant, which differs from any real value.
    if (!target || target->property(property) == value)
        return;
    // Every property the dialogs set has its own command.
    if (QUndoCommand* command = frameAppearanceCommand(target, QByteArray(property), value))
        emit doAction(named(command, text));
}

QUndoCommand* WFrameConfigurationDialog::named(QUndoCommand* command, const QString& text)
{
    // Accepts null, so the result of a factory that may fail can be passed straight in.
    if (command)
        command->setText(text);
    return command;
}

void WFrameConfigurationDialog::connectAppearance(WFrameAppearanceWidget* page, WFramePreviewWidget* preview)
{
    if (!page || !preview)
        return;
    using P = WFramePreviewWidget;
    using A = WFrameAppearanceWidget;
    // The links run one way, from page to preview. Call this once for a pair: a repeated call
    // would add a second set of connections and apply each change twice.
    connect(page, &A::borderColorChanged, preview, &P::setBorderColor);
    connect(page, &A::backgroundColorChanged, preview, &P::setBgColor);
    connect(page, &A::lineColorChanged, preview, &P::setLineColor);
    connect(page, &A::lineThicknessChanged, preview, &P::setLineThickness);
    connect(page, &A::cornerRadiusChanged, preview, &P::setCornerRadius);
    connect(page, &A::borderWidthChanged, preview, &P::setBorderWidth);
    connect(page, &A::internalMarginChanged, preview, &P::setInternalMargin);
    connect(page, &A::linkedCellsColorChanged, preview, &P::setLinkedCellsColor);
}

WDrawable* WFrameConfigurationDialog::copyForPreview(WDrawable* drawable)
{
    if (!drawable)
        return nullptr;
    QString text;
    WXmlSerializer::serializeDrawables(text, {QPointer<WDrawable>(drawable)});
    QList<QPointer<WDrawable>> copies;
    WXmlSerializer::deserializeDrawables(text, copies, nullptr);
    // One drawable went in and one is returned; further ones from the saved text have no other
    // owner here and would leak.
    for (int i = 1; i < copies.size(); ++i)
        delete copies.at(i).data();
    WDrawable* copy = copies.isEmpty() ? nullptr : copies.first().data();
    // The saved form turns a cell's unset linked colour into black; the copy
    // keeps the cell's own, so that an untouched page changes nothing.
    const QList<WGridCell*> from = gridCellsIn(drawable);
    // Both walks use the same order, so equal positions in the two lists mean the same cell. A
    // failed copy is null and gives an empty list.
    const QList<WGridCell*> to = gridCellsIn(copy);
    // With different counts the pairing by position would not hold, and colours could land on the
    // wrong cells, so they are then left as loaded.
    if (from.size() == to.size()) {
        for (int i = 0; i < from.size(); ++i)
            to.at(i)->setLinkedBgColor(from.at(i)->linkedBgColor());
    }
    // The copy has no parent to delete it; whoever receives it has to see to that.
    return copy;
}

QList<WGridCell*> WFrameConfigurationDialog::gridCellsIn(WDrawable* drawable)
{
    QList<WGridCell*> cells;
    if (!drawable)
        return cells;
    if (auto* cell = qobject_cast<WGridCell*>(drawable))
        cells.append(cell);
    // A cell comes before the cells inside it: if A holds C and B follows A, the result is A, C,
    // B. A child that is already gone arrives as null and adds nothing.
    for (const QPointer<WDrawable>& child : drawable->childDrawables())
        cells += gridCellsIn(child);
    return cells;
}

void WFrameConfigurationDialog::copyCellProperties(const WFrame* source, WFrame* target)
{
    if (!source || !target)
        return;
    // Read from the preview, written to the real frame; swapping the two would undo the user's
    // edits. Internal margin and linked colour are not compared here.
    setPropertyIfChanged(target, "borderColor", source->borderColor(), tr("border colour"));
    setPropertyIfChanged(target, "bgColor", source->bgColor(), tr("background colour"));
    setPropertyIfChanged(target, "lineColor", source->lineColor(), tr("line colour"));
    setPropertyIfChanged(target, "lineThickness", source->lineThickness(), tr("line thickness"));
    setPropertyIfChanged(target, "cornerRadius", source->cornerRadius(), tr("corner radius"));
    setPropertyIfChanged(target, "borderWidth", source->borderWidth(), tr("border width"));
}

#include "moc_WFrameConfigurationDialog.cpp"
