/*
 * Prints the current document by sending the PrintDirect action to the current cell action target.
 * The class holds no settings, so the constructor only adds an icon, and WDrawableFactory creates
 * it through the static registration.
 */
#include "WPrintCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWPrintCommand(QObject* parent)
{
    return new nsUserCommand::WPrintCommand(parent);
}
const bool registeredWPrintCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WPrintCommand")), createWPrintCommand);
} // namespace

namespace nsUserCommand {

WPrintCommand::WPrintCommand(QObject* parent)
    : WDrawableUserCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("print-command")));
}

WPrintCommand::~WPrintCommand() = default;

QString WPrintCommand::shortlistDisplayName() const
{
    return tr("Print document");
}

QString WPrintCommand::displayName() const
{
    return tr("print document");
}

QString WPrintCommand::commandDescription() const
{
    return tr("Prints the current document.");
}

WDrawable* WPrintCommand::createOneOf(QObject* parent) const
{
    return new WPrintCommand(parent);
}

void WPrintCommand::execute()
{
    // The target is looked up on each run rather than stored, so the command acts on whichever one
    // is current then; with none, it does nothing.
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::PrintDirect);
}

} // namespace nsUserCommand

#include "moc_WPrintCommand.cpp"
