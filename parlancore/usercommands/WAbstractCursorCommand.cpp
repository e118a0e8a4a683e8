#include "WAbstractCursorCommand.h"

namespace nsUserCommand {

WAbstractCursorCommand::WAbstractCursorCommand(QObject* parent)
    : WDrawableUserCommand(parent)
{
}

WAbstractCursorCommand::~WAbstractCursorCommand() = default;

void WAbstractCursorCommand::copyContents(const WDrawable*)
{
    // The constructor sets all that such a command has.
}

} // namespace nsUserCommand

#include "moc_WAbstractCursorCommand.cpp"
