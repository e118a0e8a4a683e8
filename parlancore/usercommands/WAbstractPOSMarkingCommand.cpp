/*
 * Runs a marking command by handing the current cell action target the part of speech and the
 * colour that the subclass supplies; without a current target, a run does nothing.
 */
#include "WAbstractPOSMarkingCommand.h"

#include "WCommandIcon.h"
#include "WDrawableFactory.h"
#include "WCellActionTarget.h"

namespace nsUserCommand {

WAbstractPOSMarkingCommand::WAbstractPOSMarkingCommand(QObject* parent)
    : WDrawableUserCommand(parent)
{
}

WAbstractPOSMarkingCommand::~WAbstractPOSMarkingCommand() = default;

void WAbstractPOSMarkingCommand::execute()
{
    if (WCellActionTarget* target = WCellActionTarget::current())
        target->perform(WCellActionTarget::MarkPartOfSpeech, {partOfSpeech(), colorCode()});
}

} // namespace nsUserCommand

#include "moc_WAbstractPOSMarkingCommand.cpp"
