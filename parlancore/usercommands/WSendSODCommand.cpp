/*
 * Sends the cursor to the beginning of the document by passing a CursorHome action to the current
 * target. It stores nothing between runs, and the factory can create it once the static
 * registration below has run.
 */
#include "WSendSODCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSendSODCommand(QObject* parent)
{
    return new nsUserCommand::WSendSODCommand(parent);
}
// The key is a plain literal, so renaming the class does not change the key under which it is
// found.
const bool registeredWSendSODCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendSODCommand")), createWSendSODCommand);
} // namespace

namespace nsUserCommand {

WSendSODCommand::WSendSODCommand(QObject* parent)
    : WAbstractCursorCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("movetobeginningofdocument-command")));
}

WSendSODCommand::~WSendSODCommand() = default;

QString WSendSODCommand::shortlistDisplayName() const
{
    return tr("Beginning of document");
}

QString WSendSODCommand::displayName() const
{
    return tr("beginning");
}

QString WSendSODCommand::commandDescription() const
{
    return tr("Moves cursor to the beginning of document.");
}

WDrawable* WSendSODCommand::createOneOf(QObject* parent) const
{
    return new WSendSODCommand(parent);
}

void WSendSODCommand::execute()
{
    // The target is fetched at run time and may be null, in which case nothing moves.
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::CursorHome, {4});
}

} // namespace nsUserCommand

#include "moc_WSendSODCommand.cpp"
