/*
 * Supplies the second heading command, which offers its texts, an icon and new instances while its
 * execute() is empty. The sizes named in the description are text for the user and set nothing.
 * WDrawableFactory learns of the command during static initialisation.
 */
#include "WHeading2Command.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWHeading2Command(QObject* parent)
{
    return new nsUserCommand::WHeading2Command(parent);
}
// The key must differ from those of the other commands, since it is what tells them apart in the
// factory.
const bool registeredWHeading2Command =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WHeading2Command")), createWHeading2Command);
} // namespace

namespace nsUserCommand {

WHeading2Command::WHeading2Command(QObject* parent)
    : WPreDefHeadingCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("heading1-command")));
}

WHeading2Command::~WHeading2Command() = default;

QString WHeading2Command::shortlistDisplayName() const
{
    return tr("Heading 2");
}

QString WHeading2Command::displayName() const
{
    return tr("heading 2");
}

QString WHeading2Command::commandDescription() const
{
    return tr("Selects paragraph. Graphic size 24. Graphic thick 2. Font size 24. Font Bold.");
}

WDrawable* WHeading2Command::createOneOf(QObject* parent) const
{
    return new WHeading2Command(parent);
}

void WHeading2Command::execute()
{
    // Kept for environments that name it; it has no effect.
}

} // namespace nsUserCommand

#include "moc_WHeading2Command.cpp"
