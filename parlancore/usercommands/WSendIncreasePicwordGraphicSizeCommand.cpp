/*
 * Increases the size of a symbol's graphic by sending ChangeGraphicSizeRelative to the current
 * cell action target. A creator function is registered with the factory during static
 * initialisation, and createOneOf() offers the same construction from an existing instance. The
 * command keeps no size of its own.
 */
#include "WSendIncreasePicwordGraphicSizeCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSendIncreasePicwordGraphicSizeCommand(QObject* parent)
{
    return new nsUserCommand::WSendIncreasePicwordGraphicSizeCommand(parent);
}
const bool registeredWSendIncreasePicwordGraphicSizeCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendIncreasePicwordGraphicSizeCommand")), createWSendIncreasePicwordGraphicSizeCommand);
} // namespace

namespace nsUserCommand {

WSendIncreasePicwordGraphicSizeCommand::WSendIncreasePicwordGraphicSizeCommand(QObject* parent)
    : WAbstractPicwordSizingCommand(parent)
{
    // The icon key says symbol where the class says Picword, so a search for one word misses the
    // other.
    setIcon(WCommandIcon::get(QStringLiteral("increasesymbolgraphicsize-command")));
}

WSendIncreasePicwordGraphicSizeCommand::~WSendIncreasePicwordGraphicSizeCommand() = default;

QString WSendIncreasePicwordGraphicSizeCommand::shortlistDisplayName() const
{
    return tr("Increase symbol size");
}

QString WSendIncreasePicwordGraphicSizeCommand::displayName() const
{
    return tr("increase symbol size");
}

QString WSendIncreasePicwordGraphicSizeCommand::commandDescription() const
{
    return tr("Increases the size of the symbol.");
}

WDrawable* WSendIncreasePicwordGraphicSizeCommand::createOneOf(QObject* parent) const
{
    return new WSendIncreasePicwordGraphicSizeCommand(parent);
}

// This action takes two flags, true and then false, while the related text and combined sizing
// commands pass a single true. Without a current target nothing is sent.
void WSendIncreasePicwordGraphicSizeCommand::execute()
{
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::ChangeGraphicSizeRelative, {true, false});
}

} // namespace nsUserCommand

#include "moc_WSendIncreasePicwordGraphicSizeCommand.cpp"
