#include "WSendCellContentsCommand.h"

#include "WCommandIcon.h"
#include "WDrawableFactory.h"
#include "WCellActionTarget.h"
#include "WCommandCell.h"

#include <QVariant>

namespace {
WDrawable* createWSendCellContentsCommand(QObject* parent)
{
    return new nsUserCommand::WSendCellContentsCommand(parent);
}
const bool registeredWSendCellContentsCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendCellContentsCommand")), createWSendCellContentsCommand);
} // namespace

namespace nsUserCommand {

WSendCellContentsCommand::WSendCellContentsCommand(QObject* parent)
    : WAbstractSendTextCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("send-command")));
    setSpecialCommandType(SendSpecial);
    setSpeakAddition(true);
}

WSendCellContentsCommand::~WSendCellContentsCommand() = default;

QString WSendCellContentsCommand::shortlistDisplayName() const
{
    return tr("Send cell contents");
}

QString WSendCellContentsCommand::displayName() const
{
    return tr("cell contents");
}

QString WSendCellContentsCommand::commandDescription() const
{
    return tr("Sends the contents of the cell to the document. ");
}

WDrawable* WSendCellContentsCommand::createOneOf(QObject* parent) const
{
    return new WSendCellContentsCommand(parent);
}

void WSendCellContentsCommand::sendContent(WCellActionTarget& target)
{
    QObject* cell = WCommandCell::holdingCell(this);
    if (!cell)
        return;
    const QString text = target.cellText(cell);
    if (text.isEmpty())
        return;
    target.perform(WCellActionTarget::PasteCellContents, {QVariant::fromValue(cell)});
    // A cell that ends a sentence has the finished sentence spoken.
    if (target.speakAfterSentence()) {
        const QString trimmed = text.trimmed();
        if (trimmed.endsWith(QLatin1Char('.')) || trimmed.endsWith(QLatin1Char('!')) || trimmed.endsWith(QLatin1Char('?')))
            target.speakSentenceAtCursor();
    }
}

} // namespace nsUserCommand

#include "moc_WSendCellContentsCommand.cpp"
