/*
 * Pastes the cell that holds the command through the action target, and can reorder the readings
 * in a copied cell. sendContent() finds the cell, hands it over and may have the finished sentence
 * spoken. checkPartsOfSpeech() works separately on clipboard data: it parses the XML, passes one
 * list of readings to checkAltListOrder() and writes the XML back if words were moved. A false
 * result from either check means that its input was left unchanged.
 */
#include "WSendCellContentsCommand.h"

#include "WCommandIcon.h"
#include "WDrawableFactory.h"
#include "WCellActionTarget.h"
#include "WCommandCell.h"
#include "WCml.h"
#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WSubdocument.h"
#include "WXmlDepthGuard.h"

#include <QDomDocument>
#include <QMimeData>
#include <QVariant>

namespace {
WDrawable* createWSendCellContentsCommand(QObject* parent)
{
    return new nsUserCommand::WSendCellContentsCommand(parent);
}
const bool registeredWSendCellContentsCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendCellContentsCommand")), createWSendCellContentsCommand);

// The part of speech of a reading's word: the first concept code's of a
// word map; empty for anything else.
QString partOfSpeech(const WCmlContentElement* element)
{
    // The cast gives null for a null pointer as well as for another kind of element, so both end
    // in an empty string.
    const auto* map = dynamic_cast<const WCmlCMap*>(element);
    if (!map || map->concepts().isEmpty())
        return QString();
    return map->concepts().at(0).pos();
}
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
    // A command that sits in no cell has nothing to send.
    QObject* cell = WCommandCell::holdingCell(this);
    if (!cell)
        return;
    // The text serves the empty test and the sentence test below; what gets pasted is the cell
    // itself.
    const QString text = target.cellText(cell);
    if (text.isEmpty())
        return;
    target.perform(WCellActionTarget::PasteCellContents, {QVariant::fromValue(cell)});
    // A cell that ends a sentence has the finished sentence spoken.
    if (target.speakAfterSentence()) {
        // Trimming lets trailing white space pass: "Stop. " counts as a finished sentence, "Stop"
        // does not.
        const QString trimmed = text.trimmed();
        if (trimmed.endsWith(QLatin1Char('.')) || trimmed.endsWith(QLatin1Char('!')) || trimmed.endsWith(QLatin1Char('?')))
            target.speakSentenceAtCursor();
    }
}

bool WSendCellContentsCommand::checkAltListOrder(WCmlAltList& list)
{
    WCmlChildObjectList<WCmlCAlt>& readings = list.alternatives();
    // The tests all come before the first change, so a false return never leaves the list half
    // sorted.
    if (readings.isEmpty())
        return false;
    const WCmlCAlt* preferred = list.preferredAlternative();
    if (!preferred || preferred->elements().size() != 1)
        return false;
    const QString pos = partOfSpeech(preferred->elements().at(0));
    if (pos.isEmpty())
        return false;
    const WCmlCAlt& first = readings.at(0);
    // A first reading that already shares the part of speech ends the check without a change.
    if (first.elements().isEmpty() || partOfSpeech(first.elements().at(0)) == pos)
        return false;
    // The words are dealt out again one to a reading, so each reading must hold exactly one before
    // any is taken.
    for (int i = 0; i < readings.size(); ++i)
        if (readings.at(i).elements().size() != 1)
            return false;
    // The words move; each reading keeps its place and weight.
    QList<WCmlContentElement*> same;
    // Take noun A, verb B and preferred verb C: same becomes B, C and other becomes A. The new
    // order is B, C, A, and the preferred mark goes to index 1.
    QList<WCmlContentElement*> other;
    int preferredAt = 0;
    for (int i = 0; i < readings.size(); ++i) {
        WCmlCAlt* reading = readings.pointerAt(i);
        WCmlContentElement* word = reading->elements().takeFirst();
        if (partOfSpeech(word) == pos) {
            // The size must be read before the append: it is then the index this word will have in
            // the joined list.
            if (reading->preferred())
                preferredAt = int(same.size());
            same.append(word);
        } else {
            other.append(word);
        }
        reading->setPreferred(false);
        reading->clearNodeHash();
    }
    // One word came out of each reading, so the joined list fills every place and loses none;
    // order within both groups is kept.
    const QList<WCmlContentElement*> joined = same + other;
    for (int i = 0; i < readings.size(); ++i)
        readings.pointerAt(i)->elements().append(joined.at(i));
    // The loop above took the mark off every reading, so just one carries it now.
    readings.pointerAt(preferredAt)->setPreferred(true);
    readings.pointerAt(preferredAt)->clearNodeHash();
    list.clearNodeHash();
    return true;
}

bool WSendCellContentsCommand::checkPartsOfSpeech(QMimeData& data)
{
    QDomDocument clip;
    if (!WXmlDepthGuard::setContent(clip, data.data(WSubdocument::CONTENT_MIME_TYPE)))
        return false;
    QDomElement root = clip.documentElement();
    const QDomElement cmlElement = root.firstChildElement(QStringLiteral("cml"));
    if (root.tagName() != QLatin1String("pk_clipboard_data") || cmlElement.isNull())
        return false;
    // Edits are made to this parsed copy; the clipboard data stay as they were until setData() at
    // the end.
    WCml cml;
    if (!cml.fromXml(cmlElement) || cml.body().elements().isEmpty())
        return false;
    // Just the first element of the first sentence in the first paragraph is examined; lists of
    // readings further on are not touched.
    auto* paragraph = dynamic_cast<WCmlCP*>(cml.body().elements().at(0));
    if (!paragraph || paragraph->sentences().isEmpty())
        return false;
    WCmlCS* sentence = paragraph->sentences().pointerAt(0);
    if (sentence->elements().isEmpty())
        return false;
    auto* list = dynamic_cast<WCmlAltList*>(sentence->elements().at(0));
    if (!list || !checkAltListOrder(*list))
        return false;
    // A new element is filled before the old one is replaced, so a failed toXml() changes nothing
    // for the caller.
    QDomElement rewritten = clip.createElement(QStringLiteral("cml"));
    if (!cml.toXml(rewritten))
        return false;
    // Replacing the one child keeps whatever else the clipboard root contains.
    root.replaceChild(rewritten, cmlElement);
    data.setData(WSubdocument::CONTENT_MIME_TYPE, clip.toString(1).toUtf8());
    return true;
}

} // namespace nsUserCommand

#include "moc_WSendCellContentsCommand.cpp"
