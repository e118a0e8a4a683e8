/*
 * Offers a user command that moves the cursor to the end of the document. A registered function
 * creates it for the drawable factory, and execute() hands the move to the current target.
 */
#include "WSendEODCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSendEODCommand(QObject* parent)
{
    return new nsUserCommand::WSendEODCommand(parent);
}
// Registration takes place during static initialisation of this constant.
const bool registeredWSendEODCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendEODCommand")), createWSendEODCommand);
} // namespace

namespace nsUserCommand {

WSendEODCommand::WSendEODCommand(QObject* parent)
    : WAbstractCursorCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("movetoendingofdocument-command")));
}

WSendEODCommand::~WSendEODCommand() = default;

QString WSendEODCommand::shortlistDisplayName() const
{
    return tr("Ending of document");
}

QString WSendEODCommand::displayName() const
{
    return tr("ending");
}

QString WSendEODCommand::commandDescription() const
{
    return tr("Moves cursor to the ending of document.");
}

WDrawable* WSendEODCommand::createOneOf(QObject* parent) const
{
    return new WSendEODCommand(parent);
}

void WSendEODCommand::execute()
{
    // Does nothing without a current target. The argument decides how far the move goes: 4 is the
    // end of the document, while the end-of-line command sends 0.
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::CursorEnd, {4});
}

} // namespace nsUserCommand

#include "moc_WSendEODCommand.cpp"
