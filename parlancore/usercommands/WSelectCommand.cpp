#include "WSelectCommand.h"

namespace nsUserCommand {

WSelectCommand::WSelectCommand(QObject* parent)
    : WDrawableUserCommand(parent)
{
}

WSelectCommand::~WSelectCommand() = default;

void WSelectCommand::copyContents(const WDrawable*)
{
    // The constructor sets all that such a command has.
}

} // namespace nsUserCommand

#include "moc_WSelectCommand.cpp"
