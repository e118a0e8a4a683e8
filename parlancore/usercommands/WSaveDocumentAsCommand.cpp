/*
 * Registers a user command that hands "save as" to the current cell action target. Unlike
 * WSaveDocumentCommand it derives straight from the general command base and passes no path, so
 * the file name has to be settled on the target's side.
 */
#include "WSaveDocumentAsCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSaveDocumentAsCommand(QObject* parent)
{
    return new nsUserCommand::WSaveDocumentAsCommand(parent);
}
// The creator function is registered while this constant is initialised, without a call from
// elsewhere.
const bool registeredWSaveDocumentAsCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSaveDocumentAsCommand")), createWSaveDocumentAsCommand);
} // namespace

namespace nsUserCommand {

WSaveDocumentAsCommand::WSaveDocumentAsCommand(QObject* parent)
    : WDrawableUserCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("save")));
}

WSaveDocumentAsCommand::~WSaveDocumentAsCommand() = default;

QString WSaveDocumentAsCommand::shortlistDisplayName() const
{
    return tr("Save document as");
}

QString WSaveDocumentAsCommand::displayName() const
{
    return tr("save document as");
}

QString WSaveDocumentAsCommand::commandDescription() const
{
    return tr("Saves the current document. The filename is determined by the student in user mode.");
}

WDrawable* WSaveDocumentAsCommand::createOneOf(QObject* parent) const
{
    return new WSaveDocumentAsCommand(parent);
}

void WSaveDocumentAsCommand::execute()
{
    // With no current target nothing is saved, and no failure is reported from here.
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::SaveDocumentAs);
}

} // namespace nsUserCommand

#include "moc_WSaveDocumentAsCommand.cpp"
