/*
 * Provides a registered command with an icon and texts whose execution does nothing.
 * WDrawableFactory can still build it by key, which lets environments that name it find a matching
 * class.
 */
#include "WPreviousSentenceCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWPreviousSentenceCommand(QObject* parent)
{
    return new nsUserCommand::WPreviousSentenceCommand(parent);
}
// This key is the reason the class remains: without the registration, the factory would have no
// creator under this name.
const bool registeredWPreviousSentenceCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WPreviousSentenceCommand")), createWPreviousSentenceCommand);
} // namespace

namespace nsUserCommand {

WPreviousSentenceCommand::WPreviousSentenceCommand(QObject* parent)
    : WDrawableUserCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("previoussentence-command")));
}

WPreviousSentenceCommand::~WPreviousSentenceCommand() = default;

QString WPreviousSentenceCommand::shortlistDisplayName() const
{
    return tr("Previous sentence");
}

QString WPreviousSentenceCommand::displayName() const
{
    return tr("previous sentence");
}

QString WPreviousSentenceCommand::commandDescription() const
{
    return tr("Moves to previous sentence.");
}

// The new object belongs to parent; with a null parent, the caller has to delete it.
WDrawable* WPreviousSentenceCommand::createOneOf(QObject* parent) const
{
    return new WPreviousSentenceCommand(parent);
}

void WPreviousSentenceCommand::execute()
{
    // Kept for environments that name it; it has no effect.
}

} // namespace nsUserCommand

#include "moc_WPreviousSentenceCommand.cpp"
