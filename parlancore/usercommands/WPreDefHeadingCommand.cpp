#include "WPreDefHeadingCommand.h"

namespace nsUserCommand {

WPreDefHeadingCommand::WPreDefHeadingCommand(QObject* parent)
    : WDrawableUserCommand(parent)
{
}

WPreDefHeadingCommand::~WPreDefHeadingCommand() = default;

void WPreDefHeadingCommand::copyContents(const WDrawable*)
{
    // The constructor sets all that such a command has.
}

} // namespace nsUserCommand

#include "moc_WPreDefHeadingCommand.cpp"
