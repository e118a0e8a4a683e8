/*
 * Makes the italics command creatable by key and carries it out. A creator function is handed to
 * WDrawableFactory while the file's static objects are initialised, so no other code has to name
 * the class to build one. A run looks up the current WCellActionTarget and asks it for SetItalic;
 * no result is kept between runs.
 */
#include "WSendTextItalicsCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSendTextItalicsCommand(QObject* parent)
{
    return new nsUserCommand::WSendTextItalicsCommand(parent);
}
// The constant exists for the side effect of its initialiser, which performs the registration.
const bool registeredWSendTextItalicsCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendTextItalicsCommand")), createWSendTextItalicsCommand);
} // namespace

namespace nsUserCommand {

WSendTextItalicsCommand::WSendTextItalicsCommand(QObject* parent)
    : WAbstractTextFormatCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("textitalic-command")));
}

WSendTextItalicsCommand::~WSendTextItalicsCommand() = default;

QString WSendTextItalicsCommand::shortlistDisplayName() const
{
    return tr("Italicise the text");
}

QString WSendTextItalicsCommand::displayName() const
{
    return tr("italicise the text");
}

QString WSendTextItalicsCommand::commandDescription() const
{
    return tr("Italicises the highlighted text.");
}

WDrawable* WSendTextItalicsCommand::createOneOf(QObject* parent) const
{
    return new WSendTextItalicsCommand(parent);
}

// With no current target the run ends quietly.
void WSendTextItalicsCommand::execute()
{
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::SetItalic);
}

} // namespace nsUserCommand

#include "moc_WSendTextItalicsCommand.cpp"
