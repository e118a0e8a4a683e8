/*
 * Types the text of the command's own cell into the document. The base class passes a target to
 * sendContent, which finds the holding cell, reads its text through that target and replays it as
 * a series of insert actions inside one macro. The creator is registered with WDrawableFactory
 * during static initialisation.
 */
#include "WSendTextOnlyCommand.h"

#include "WCommandIcon.h"
#include "WDrawableFactory.h"
#include "WCellActionTarget.h"
#include "WCommandCell.h"

namespace {
WDrawable* createWSendTextOnlyCommand(QObject* parent)
{
    return new nsUserCommand::WSendTextOnlyCommand(parent);
}
const bool registeredWSendTextOnlyCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendTextOnlyCommand")), createWSendTextOnlyCommand);
} // namespace

namespace nsUserCommand {

WSendTextOnlyCommand::WSendTextOnlyCommand(QObject* parent)
    : WAbstractSendTextCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("sendcelltext")));
    setSpecialCommandType(SendSpecial);
}

WSendTextOnlyCommand::~WSendTextOnlyCommand() = default;

QString WSendTextOnlyCommand::shortlistDisplayName() const
{
    return tr("Send cell text");
}

QString WSendTextOnlyCommand::displayName() const
{
    return tr("cell text");
}

QString WSendTextOnlyCommand::commandDescription() const
{
    return tr("Sends the text in the cell to the document, as if the user had typed it.");
}

WDrawable* WSendTextOnlyCommand::createOneOf(QObject* parent) const
{
    return new WSendTextOnlyCommand(parent);
}

// A cell text of "a", an empty line and "b" splits into three entries and gives: insert a, return,
// return, insert b. Empty entries send no text but still get their return, which keeps blank
// lines.
void WSendTextOnlyCommand::sendContent(WCellActionTarget& target)
{
    QObject* cell = WCommandCell::holdingCell(this);
    if (!cell)
        return;
    // Paragraphs of the cell come as lines; each after the first starts
    // with a return. One press is one undo step.
    const QStringList paragraphs = target.cellText(cell).split(QLatin1Char('\n'));
    // The macro opens after the check for a cell, so leaving early can't strand an open macro.
    target.beginMacro(tr("Send text from a cell"));
    for (int i = 0; i < paragraphs.size(); ++i) {
        if (i > 0)
            target.perform(WCellActionTarget::InsertReturn);
        if (!paragraphs.at(i).isEmpty())
            target.perform(WCellActionTarget::InsertText, {paragraphs.at(i)});
    }
    target.endMacro();
}

} // namespace nsUserCommand

#include "moc_WSendTextOnlyCommand.cpp"
