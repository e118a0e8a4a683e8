#include "WAbstractTextFormatCommand.h"

namespace nsUserCommand {

WAbstractTextFormatCommand::WAbstractTextFormatCommand(QObject* parent)
    : WDrawableUserCommand(parent)
{
}

WAbstractTextFormatCommand::~WAbstractTextFormatCommand() = default;

void WAbstractTextFormatCommand::copyContents(const WDrawable*)
{
    // The constructor sets all that such a command has.
}

} // namespace nsUserCommand

#include "moc_WAbstractTextFormatCommand.cpp"
