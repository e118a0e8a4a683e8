/*
 * Checks that there is a target with a text cursor and that the command is valid, then leaves the
 * placing to the subclass's sendGraphic.
 */
#include "WAbstractSendGraphicCommand.h"

#include "WCommandIcon.h"
#include "WDrawableFactory.h"
#include "WCellActionTarget.h"
#include "WCommandCell.h"

namespace nsUserCommand {

WAbstractSendGraphicCommand::WAbstractSendGraphicCommand(QObject* parent)
    : WConfigurableUserCommand(parent)
{
}

WAbstractSendGraphicCommand::~WAbstractSendGraphicCommand() = default;

void WAbstractSendGraphicCommand::execute()
{
    WCellActionTarget* target = WCellActionTarget::current();
    if (target && target->hasCursor() && isValid())
        sendGraphic(*target, WCommandCell::holdingCell(this));
}

bool WAbstractSendGraphicCommand::checkProperties() const
{
    // The picture belongs to the cell, so without a graphic file there the properties are
    // incomplete.
    return !WCommandCell::cellGraphicFile(this).isEmpty();
}

} // namespace nsUserCommand

#include "moc_WAbstractSendGraphicCommand.cpp"
