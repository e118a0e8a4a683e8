/*
 * Registers a user command that asks the current cell action target to switch between text and
 * symbol mode. The switch itself is the target's work; the code here supplies the texts, the icon
 * and the factory entry.
 */
#include "WProcessF10Command.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWProcessF10Command(QObject* parent)
{
    return new nsUserCommand::WProcessF10Command(parent);
}
// Initialising this constant runs the registration as a side effect, so no code has to call it;
// the stored result is not read here.
const bool registeredWProcessF10Command =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WProcessF10Command")), createWProcessF10Command);
} // namespace

namespace nsUserCommand {

WProcessF10Command::WProcessF10Command(QObject* parent)
    : WDrawableUserCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("processf10-command")));
}

WProcessF10Command::~WProcessF10Command() = default;

QString WProcessF10Command::shortlistDisplayName() const
{
    return tr("Turn off/on symbol");
}

QString WProcessF10Command::displayName() const
{
    return tr("turn off/on symbol");
}

QString WProcessF10Command::commandDescription() const
{
    return tr("Turns off or on symbols on the document. In other words, alternates between text or symbol mode. This is the F10 key on keyboard.");
}

WDrawable* WProcessF10Command::createOneOf(QObject* parent) const
{
    return new WProcessF10Command(parent);
}

void WProcessF10Command::execute()
{
    // Without a current target the run changes nothing.
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::ToggleTextSymbolMode);
}

} // namespace nsUserCommand

#include "moc_WProcessF10Command.cpp"
