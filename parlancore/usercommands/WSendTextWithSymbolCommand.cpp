/*
 * Sends the user's text to the document together with the picture shown in the command's cell. The
 * text comes from the WSendPredefinedTextCommand base and the picture from WCommandCell.
 * sendContent first records the pair in the word list and then inserts the text, both within one
 * macro. The creator is registered with WDrawableFactory during static initialisation.
 */
#include "WSendTextWithSymbolCommand.h"

#include "WCommandIcon.h"
#include "WDrawableFactory.h"
#include "WCellActionTarget.h"
#include "WCommandCell.h"

namespace {
WDrawable* createWSendTextWithSymbolCommand(QObject* parent)
{
    return new nsUserCommand::WSendTextWithSymbolCommand(parent);
}
const bool registeredWSendTextWithSymbolCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendTextWithSymbolCommand")), createWSendTextWithSymbolCommand);
} // namespace

namespace nsUserCommand {

WSendTextWithSymbolCommand::WSendTextWithSymbolCommand(QObject* parent)
    : WSendPredefinedTextCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("sendtextsymbol-command")));
}

WSendTextWithSymbolCommand::~WSendTextWithSymbolCommand() = default;

QString WSendTextWithSymbolCommand::shortlistDisplayName() const
{
    return tr("Send text with a symbol");
}

QString WSendTextWithSymbolCommand::displayName() const
{
    return tr("text with a symbol");
}

QString WSendTextWithSymbolCommand::commandDescription() const
{
    return tr("Sends user defined text to the document, with the graphic in the cell as the symbol for the text.");
}

WDrawable* WSendTextWithSymbolCommand::createOneOf(QObject* parent) const
{
    return new WSendTextWithSymbolCommand(parent);
}

// Both parts are required: text without a picture in the cell, or a picture without text, makes
// the command incomplete.
bool WSendTextWithSymbolCommand::checkProperties() const
{
    return !textToSend().isEmpty() && !WCommandCell::cellGraphicFile(this).isEmpty();
}

// Tests text and picture again, since the cell's graphic is looked up afresh at each call and may
// be gone by the time of the run.
void WSendTextWithSymbolCommand::sendContent(WCellActionTarget& target)
{
    const QString text = textToSend();
    const QString picture = WCommandCell::cellGraphicFile(this);
    if (text.isEmpty() || picture.isEmpty())
        return;
    target.beginMacro(tr("Send text with a symbol"));
    // The word list gives the word the cell's picture first; the space then
    // completes the word so the document symbolises it with that picture.
    target.perform(WCellActionTarget::AddToWordList, {text.trimmed().toLower(), picture});
    // The word list receives a trimmed, lower-case form while the document gets the text as typed:
    // "Cat" is listed as "cat" and inserted as "Cat ". Text that already ends in a space gets no
    // second one.
    target.perform(WCellActionTarget::InsertText,
                   {text.endsWith(QLatin1Char(' ')) ? text : text + QLatin1Char(' ')});
    target.endMacro();
}

} // namespace nsUserCommand

#include "moc_WSendTextWithSymbolCommand.cpp"
