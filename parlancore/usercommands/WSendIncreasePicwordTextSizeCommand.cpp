/*
 * Increases text size by sending ChangeFontSizeRelative to the current cell action target. Like
 * the other sizing commands it is registered with the factory during static initialisation and
 * looks up its target only when run. The label speaks of highlighted text, but no selection is
 * examined here; deciding what text is affected is left to the target.
 */
#include "WSendIncreasePicwordTextSizeCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSendIncreasePicwordTextSizeCommand(QObject* parent)
{
    return new nsUserCommand::WSendIncreasePicwordTextSizeCommand(parent);
}
const bool registeredWSendIncreasePicwordTextSizeCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendIncreasePicwordTextSizeCommand")), createWSendIncreasePicwordTextSizeCommand);
} // namespace

namespace nsUserCommand {

WSendIncreasePicwordTextSizeCommand::WSendIncreasePicwordTextSizeCommand(QObject* parent)
    : WAbstractPicwordSizingCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("increasesymboltextsize-command")));
}

WSendIncreasePicwordTextSizeCommand::~WSendIncreasePicwordTextSizeCommand() = default;

QString WSendIncreasePicwordTextSizeCommand::shortlistDisplayName() const
{
    return tr("Increase text size");
}

QString WSendIncreasePicwordTextSizeCommand::displayName() const
{
    return tr("increase text size");
}

QString WSendIncreasePicwordTextSizeCommand::commandDescription() const
{
    return tr("Increases the highlighted text size.");
}

WDrawable* WSendIncreasePicwordTextSizeCommand::createOneOf(QObject* parent) const
{
    return new WSendIncreasePicwordTextSizeCommand(parent);
}

// The single true is the whole request, with no font size given. A missing target is tolerated and
// leaves the text as it was.
void WSendIncreasePicwordTextSizeCommand::execute()
{
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::ChangeFontSizeRelative, {true});
}

} // namespace nsUserCommand

#include "moc_WSendIncreasePicwordTextSizeCommand.cpp"
