/*
 * Provides the command that puts a shadow on text. Its creator is registered with WDrawableFactory
 * when static objects are initialised, under a key built from the class name. On a run the command
 * passes SetShadow to the current WCellActionTarget and leaves the choice of affected text to it.
 */
#include "WSendTextShadowCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSendTextShadowCommand(QObject* parent)
{
    return new nsUserCommand::WSendTextShadowCommand(parent);
}
// Registration happens before any command is asked for by key, provided this object file is linked
// into the program.
const bool registeredWSendTextShadowCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendTextShadowCommand")), createWSendTextShadowCommand);
} // namespace

namespace nsUserCommand {

WSendTextShadowCommand::WSendTextShadowCommand(QObject* parent)
    : WAbstractTextFormatCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("textshadow-command")));
}

WSendTextShadowCommand::~WSendTextShadowCommand() = default;

QString WSendTextShadowCommand::shortlistDisplayName() const
{
    return tr("Shadow the text");
}

QString WSendTextShadowCommand::displayName() const
{
    return tr("shadow the text");
}

QString WSendTextShadowCommand::commandDescription() const
{
    return tr("Shadows the highlighted text.");
}

WDrawable* WSendTextShadowCommand::createOneOf(QObject* parent) const
{
    return new WSendTextShadowCommand(parent);
}

// Does nothing when there is no current target.
void WSendTextShadowCommand::execute()
{
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::SetShadow);
}

} // namespace nsUserCommand

#include "moc_WSendTextShadowCommand.cpp"
