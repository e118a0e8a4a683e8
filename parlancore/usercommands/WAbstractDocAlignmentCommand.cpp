#include "WAbstractDocAlignmentCommand.h"

namespace nsUserCommand {

WAbstractDocAlignmentCommand::WAbstractDocAlignmentCommand(QObject* parent)
    : WDrawableUserCommand(parent)
{
}

WAbstractDocAlignmentCommand::~WAbstractDocAlignmentCommand() = default;

void WAbstractDocAlignmentCommand::copyContents(const WDrawable*)
{
    // The constructor sets all that such a command has.
}

} // namespace nsUserCommand

#include "moc_WAbstractDocAlignmentCommand.cpp"
