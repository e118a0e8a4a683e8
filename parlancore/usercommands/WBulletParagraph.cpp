/*
 * Provides the action that bullets a paragraph and makes it available from the drawable factory
 * under its class name. The command carries out no formatting itself but asks the current cell
 * action target for it.
 */
#include "WBulletParagraph.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWBulletParagraph(QObject* parent)
{
    return new nsUserCommand::WBulletParagraph(parent);
}
// The constant exists for its initialiser, which hands the factory the creator function above
// during static initialisation.
const bool registeredWBulletParagraph =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WBulletParagraph")), createWBulletParagraph);
} // namespace

namespace nsUserCommand {

WBulletParagraph::WBulletParagraph(QObject* parent)
    : WDrawableUserCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("bulletpara-command")));
}

WBulletParagraph::~WBulletParagraph() = default;

QString WBulletParagraph::shortlistDisplayName() const
{
    return tr("Bullet paragraph");
}

QString WBulletParagraph::displayName() const
{
    return tr("bullet paragraph");
}

QString WBulletParagraph::commandDescription() const
{
    return tr("Bullets the paragraph.");
}

WDrawable* WBulletParagraph::createOneOf(QObject* parent) const
{
    return new WBulletParagraph(parent);
}

void WBulletParagraph::execute()
{
    // The argument is always true, so repeated runs ask for a bullet again and never toggle it
    // off.
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::SetBullet, {true});
}

} // namespace nsUserCommand

#include "moc_WBulletParagraph.cpp"
