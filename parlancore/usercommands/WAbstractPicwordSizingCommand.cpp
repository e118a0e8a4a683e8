#include "WAbstractPicwordSizingCommand.h"

namespace nsUserCommand {

WAbstractPicwordSizingCommand::WAbstractPicwordSizingCommand(QObject* parent)
    : WDrawableUserCommand(parent)
{
}

WAbstractPicwordSizingCommand::~WAbstractPicwordSizingCommand() = default;

void WAbstractPicwordSizingCommand::copyContents(const WDrawable*)
{
    // The constructor sets all that such a command has.
}

} // namespace nsUserCommand

#include "moc_WAbstractPicwordSizingCommand.cpp"
