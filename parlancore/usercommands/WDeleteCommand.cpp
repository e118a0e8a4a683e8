/*
 * Sends a Delete request to the current WCellActionTarget when the command is executed. The class
 * also registers itself with WDrawableFactory, so it can be made from its name alone.
 */
#include "WDeleteCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWDeleteCommand(QObject* parent)
{
    return new nsUserCommand::WDeleteCommand(parent);
}
// The variable exists for its initialiser, which registers the creator during static
// initialisation. The name must match the row in WCommandRegistry's table.
const bool registeredWDeleteCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WDeleteCommand")), createWDeleteCommand);
} // namespace

namespace nsUserCommand {

WDeleteCommand::WDeleteCommand(QObject* parent)
    : WDrawableUserCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("delete-command")));
}

WDeleteCommand::~WDeleteCommand() = default;

QString WDeleteCommand::shortlistDisplayName() const
{
    return tr("Delete character");
}

QString WDeleteCommand::displayName() const
{
    return tr("delete");
}

QString WDeleteCommand::commandDescription() const
{
    return tr("Generally deletes a character to the right of the text cursor. This is the Delete key on keyboard.");
}

WDrawable* WDeleteCommand::createOneOf(QObject* parent) const
{
    return new WDeleteCommand(parent);
}

void WDeleteCommand::execute()
{
    // The result of perform is ignored, so a request that changed nothing passes silently.
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::Delete);
}

} // namespace nsUserCommand

#include "moc_WDeleteCommand.cpp"
