/*
 * Inserts the graphic of a cell into the document through a WCellActionTarget, together with a
 * left, centre or right alignment. A static initialiser registers a creator function with the
 * drawable factory. The alignment is one int that the other methods share: propertyUpdated()
 * writes it from the property editor, saveData() and loadData() store and restore it,
 * copyContents() and operator== include it, and sendGraphic() passes it on with the cell.
 */
#include "WSendGraphicToParagraphCommand.h"

#include "WCommandIcon.h"
#include "WDrawableFactory.h"
#include "QtVariantProperty.h"
#include "QtVariantPropertyManager.h"
#include "WXmlSerializer.h"
#include "WCellActionTarget.h"

#include <QVariant>

namespace {
WDrawable* createWSendGraphicToParagraphCommand(QObject* parent)
{
    return new nsUserCommand::WSendGraphicToParagraphCommand(parent);
}
// Runs during static initialisation; the bool exists to give the registration call a place to
// execute.
const bool registeredWSendGraphicToParagraphCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendGraphicToParagraphCommand")), createWSendGraphicToParagraphCommand);
} // namespace

namespace nsUserCommand {

WSendGraphicToParagraphCommand::WSendGraphicToParagraphCommand(QObject* parent)
    : WAbstractSendGraphicCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("sendgraphictopara-command")));
    setForceUserSelection(true);
}

WSendGraphicToParagraphCommand::~WSendGraphicToParagraphCommand() = default;

QString WSendGraphicToParagraphCommand::shortlistDisplayName() const
{
    return tr("Send a graphic");
}

QString WSendGraphicToParagraphCommand::displayName() const
{
    return tr("graphic");
}

QString WSendGraphicToParagraphCommand::commandDescription() const
{
    return tr("Sends the graphic in the current cell to the document. This command is only valid if there is a graphic in the cell.");
}

// Gives a new command with default settings, not a clone; copyContents() is what carries the
// alignment across.
WDrawable* WSendGraphicToParagraphCommand::createOneOf(QObject* parent) const
{
    return new WSendGraphicToParagraphCommand(parent);
}

// A null cell makes this a no-op. The variant holds the cell pointer itself, and the action
// expects the cell first and the alignment second.
void WSendGraphicToParagraphCommand::sendGraphic(WCellActionTarget& target, QObject* cell)
{
    // One undoable insertion into the cursor's paragraph, so the undo action
    // takes the picture out again.
    if (cell)
        target.perform(WCellActionTarget::InsertCellGraphic, {QVariant::fromValue(cell), m_alignment});
}

bool WSendGraphicToParagraphCommand::operator==(const WDrawableUserCommand& other) const
{
    auto* o = qobject_cast<const WSendGraphicToParagraphCommand*>(&other);
    return o && WAbstractSendGraphicCommand::operator==(other) && o->m_alignment == m_alignment;
}

void WSendGraphicToParagraphCommand::addProperties(QtAbstractPropertyManager* manager, QtProperty* root)
{
    auto* variants = qobject_cast<QtVariantPropertyManager*>(manager);
    if (!variants)
        return;
    m_alignmentProperty = variants->addProperty(QtVariantPropertyManager::enumTypeId(), tr("Alignment"));
    // The names must be set before the value: the property accepts an index only within its name
    // list, so 1 selects Centre.
    variants->setAttribute(m_alignmentProperty, QStringLiteral("enumNames"),
                           QStringList{tr("Left"), tr("Centre"), tr("Right")});
    variants->setValue(m_alignmentProperty, m_alignment);
    root->addSubProperty(m_alignmentProperty);
}

void WSendGraphicToParagraphCommand::propertyUpdated(QtProperty* pProperty)
{
    // The null test matters because m_alignmentProperty is itself null until addProperties() has
    // run.
    if (pProperty && pProperty == m_alignmentProperty)
        m_alignment = static_cast<QtVariantProperty*>(pProperty)->value().toInt();
}

void WSendGraphicToParagraphCommand::saveData(WXmlSerializer& s) const
{
    WAbstractSendGraphicCommand::saveData(s);
    s.addDataItem(QStringLiteral("align"), m_alignment);
}

bool WSendGraphicToParagraphCommand::loadData(WXmlSerializer& s)
{
    const bool base = WAbstractSendGraphicCommand::loadData(s);
    // Starts from the current alignment and works on a local copy, so a failed load leaves the
    // member untouched.
    int alignment = m_alignment;
    const bool own = s.loadDataItem(QStringLiteral("align"), alignment);
    // Only 0 to 2 index a name in the editor's list. A stored 7 is ignored, keeping the previous
    // alignment, while the result still reports success.
    if (base && own && alignment >= 0 && alignment <= 2)
        m_alignment = alignment;
    return base && own;
}

void WSendGraphicToParagraphCommand::copyContents(const WDrawable* source)
{
    WAbstractSendGraphicCommand::copyContents(source);
    if (auto* o = qobject_cast<const WSendGraphicToParagraphCommand*>(source))
        m_alignment = o->m_alignment;
}

} // namespace nsUserCommand

#include "moc_WSendGraphicToParagraphCommand.cpp"
