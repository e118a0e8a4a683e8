/*
 * Takes the bullet off a paragraph by asking the current cell action target to do it. Registration
 * at static initialisation lets the drawable factory build the command by name, and execute()
 * sends the bullet action when the command runs. No paragraph or bullet state is kept here.
 */
#include "WUnBulletParagraph.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWUnBulletParagraph(QObject* parent)
{
    return new nsUserCommand::WUnBulletParagraph(parent);
}
const bool registeredWUnBulletParagraph =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WUnBulletParagraph")), createWUnBulletParagraph);
} // namespace

namespace nsUserCommand {

WUnBulletParagraph::WUnBulletParagraph(QObject* parent)
    : WDrawableUserCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("unbulletpara-command")));
}

WUnBulletParagraph::~WUnBulletParagraph() = default;

QString WUnBulletParagraph::shortlistDisplayName() const
{
    return tr("Un-bullet paragraph");
}

QString WUnBulletParagraph::displayName() const
{
    return tr("un-bullet paragraph");
}

QString WUnBulletParagraph::commandDescription() const
{
    return tr("Un-bullets the paragraph.");
}

WDrawable* WUnBulletParagraph::createOneOf(QObject* parent) const
{
    return new WUnBulletParagraph(parent);
}

void WUnBulletParagraph::execute()
{
    // The argument false asks for no bullet; without a current target nothing happens.
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::SetBullet, {false});
}

} // namespace nsUserCommand

#include "moc_WUnBulletParagraph.cpp"
