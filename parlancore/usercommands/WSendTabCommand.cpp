/*
 * Sends a tab character to the document. The send-text base supplies the target and this class
 * supplies only the content, so it has no settings beyond those it inherits. Static registration
 * lets the factory create it by key.
 */
#include "WSendTabCommand.h"

#include "WCommandIcon.h"
#include "WDrawableFactory.h"
#include "WCellActionTarget.h"

namespace {
WDrawable* createWSendTabCommand(QObject* parent)
{
    return new nsUserCommand::WSendTabCommand(parent);
}
const bool registeredWSendTabCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendTabCommand")), createWSendTabCommand);
} // namespace

namespace nsUserCommand {

WSendTabCommand::WSendTabCommand(QObject* parent)
    : WAbstractSendTextCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("send tab")));
}

WSendTabCommand::~WSendTabCommand() = default;

QString WSendTabCommand::shortlistDisplayName() const
{
    return tr("Send a tab");
}

QString WSendTabCommand::displayName() const
{
    return tr("tab");
}

QString WSendTabCommand::commandDescription() const
{
    return tr("Sends a tab space to the document.");
}

WDrawable* WSendTabCommand::createOneOf(QObject* parent) const
{
    return new WSendTabCommand(parent);
}

void WSendTabCommand::sendContent(WCellActionTarget& target)
{
    // The tab goes in through the ordinary text action, as a string of one character. The target
    // arrives as a reference, so there is no null case to handle here.
    target.perform(WCellActionTarget::InsertText, {QStringLiteral("\t")});
}

} // namespace nsUserCommand

#include "moc_WSendTabCommand.cpp"
