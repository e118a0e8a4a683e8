/*
 * Supplies a heading command that can be created, named and given an icon, but whose execute() is
 * empty, so the sizes and font in its description are not applied. Static initialisation registers
 * it with WDrawableFactory under its class name.
 */
#include "WHeading1Command.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWHeading1Command(QObject* parent)
{
    return new nsUserCommand::WHeading1Command(parent);
}
// Initialising this constant is what registers the creator function; its value is not read here.
const bool registeredWHeading1Command =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WHeading1Command")), createWHeading1Command);
} // namespace

namespace nsUserCommand {

WHeading1Command::WHeading1Command(QObject* parent)
    : WPreDefHeadingCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("heading1-command")));
}

WHeading1Command::~WHeading1Command() = default;

QString WHeading1Command::shortlistDisplayName() const
{
    return tr("Heading 1");
}

QString WHeading1Command::displayName() const
{
    return tr("heading 1");
}

QString WHeading1Command::commandDescription() const
{
    return tr("Selects paragraph. Graphic size 46. Graphic thick 4. Font size 28. Font Bold. Justify centre.");
}

WDrawable* WHeading1Command::createOneOf(QObject* parent) const
{
    return new WHeading1Command(parent);
}

void WHeading1Command::execute()
{
    // Kept for environments that name it; it has no effect.
}

} // namespace nsUserCommand

#include "moc_WHeading1Command.cpp"
