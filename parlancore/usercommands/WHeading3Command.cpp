/*
 * Supplies the third heading command: its texts, its icon and new instances are real, but its
 * execute() is empty, so the format in the description is not carried out. It is registered with
 * WDrawableFactory during static initialisation.
 */
#include "WHeading3Command.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWHeading3Command(QObject* parent)
{
    return new nsUserCommand::WHeading3Command(parent);
}
const bool registeredWHeading3Command =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WHeading3Command")), createWHeading3Command);
} // namespace

namespace nsUserCommand {

WHeading3Command::WHeading3Command(QObject* parent)
    : WPreDefHeadingCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("heading1-command")));
}

WHeading3Command::~WHeading3Command() = default;

QString WHeading3Command::shortlistDisplayName() const
{
    return tr("Heading 3");
}

QString WHeading3Command::displayName() const
{
    return tr("heading 3");
}

QString WHeading3Command::commandDescription() const
{
    return tr("Selects paragraph. Graphic size 16.\tGraphic thick 1. Font size 20. Font Bold.");
}

// Gives a newly constructed command of the same type; nothing of this one's state is copied here.
WDrawable* WHeading3Command::createOneOf(QObject* parent) const
{
    return new WHeading3Command(parent);
}

void WHeading3Command::execute()
{
    // Kept for environments that name it; it has no effect.
}

} // namespace nsUserCommand

#include "moc_WHeading3Command.cpp"
