#include "WPageNavigationCommand.h"

namespace nsUserCommand {

WPageNavigationCommand::WPageNavigationCommand(QObject* parent)
    : WDrawableUserCommand(parent)
{
}

WPageNavigationCommand::~WPageNavigationCommand() = default;

void WPageNavigationCommand::copyContents(const WDrawable*)
{
    // The constructor sets all that such a command has.
}

} // namespace nsUserCommand

#include "moc_WPageNavigationCommand.cpp"
