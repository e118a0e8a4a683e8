/*
 * Sends a return to the current document, by default only when the cursor is not already in an
 * empty paragraph. The send-text base calls for the content through sendContent, and this class
 * adds one flag to what the base compares, saves, loads and copies. The flag can also be edited as
 * a property: addProperties makes the row and propertyUpdated reads it back, so the row must exist
 * before an update can match.
 */
#include "WSendReturnCommand.h"

#include "WCommandIcon.h"
#include "WDrawableFactory.h"
#include "QtVariantProperty.h"
#include "QtVariantPropertyManager.h"
#include "WXmlSerializer.h"
#include "WCellActionTarget.h"

namespace {
WDrawable* createWSendReturnCommand(QObject* parent)
{
    return new nsUserCommand::WSendReturnCommand(parent);
}
// The constant exists for its initialiser, which registers the create function as a side effect
// before the command is looked up by key.
const bool registeredWSendReturnCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendReturnCommand")), createWSendReturnCommand);
} // namespace

namespace nsUserCommand {

WSendReturnCommand::WSendReturnCommand(QObject* parent)
    : WAbstractSendTextCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("sendreturn")));
}

WSendReturnCommand::~WSendReturnCommand() = default;

QString WSendReturnCommand::shortlistDisplayName() const
{
    return tr("Send a return");
}

QString WSendReturnCommand::displayName() const
{
    return tr("return");
}

QString WSendReturnCommand::commandDescription() const
{
    // The quoted phrase is the same source text as the row label in addProperties, so a change to
    // one belongs in the other too.
    return tr("Sends a return (paragraph break) to the document.") + QStringLiteral("\n\n") + tr("Selecting ") + QLatin1Char('"') + tr("Only for non-blank lines") + QLatin1Char('"') + tr(" means that the return will not be sent to the document if the cursor is already on a blank line.");
}

WDrawable* WSendReturnCommand::createOneOf(QObject* parent) const
{
    // The new command starts with the default flag, not this one's; copyContents is what carries
    // the setting over.
    return new WSendReturnCommand(parent);
}

void WSendReturnCommand::sendContent(WCellActionTarget& target)
{
    // Both conditions are needed to skip: with the flag off, a return goes in even on a blank
    // line.
    if (m_isConditional && target.cursorInEmptyParagraph())
        return;
    target.perform(WCellActionTarget::InsertReturn);
}

bool WSendReturnCommand::operator==(const WDrawableUserCommand& other) const
{
    auto* o = qobject_cast<const WSendReturnCommand*>(&other);
    return o && WAbstractSendTextCommand::operator==(other) && o->m_isConditional == m_isConditional;
}

void WSendReturnCommand::addProperties(QtAbstractPropertyManager* manager, QtProperty* root)
{
    // Only its own setting: speaking after a return is set in the saved form.
    auto* variants = qobject_cast<QtVariantPropertyManager*>(manager);
    // Rows can only be made by a variant manager. With another kind, m_conditionalProperty is left
    // as it was.
    if (!variants)
        return;
    m_conditionalProperty = variants->addProperty(QMetaType::Bool, tr("Only for non-blank lines"));
    variants->setValue(m_conditionalProperty, m_isConditional);
    root->addSubProperty(m_conditionalProperty);
}

void WSendReturnCommand::propertyUpdated(QtProperty* pProperty)
{
    // Updates for rows that belong to others are ignored. The pointer match also makes the static
    // cast hold, since the row came from a variant manager.
    if (pProperty && pProperty == m_conditionalProperty)
        m_isConditional = static_cast<QtVariantProperty*>(pProperty)->value().toBool();
}

void WSendReturnCommand::saveData(WXmlSerializer& s) const
{
    WAbstractSendTextCommand::saveData(s);
    s.addDataItem(QStringLiteral("nonBlank"), m_isConditional);
}

bool WSendReturnCommand::loadData(WXmlSerializer& s)
{
    // When the base fails to load, the flag is not read and keeps its present value.
    if (!WAbstractSendTextCommand::loadData(s))
        return false;
    return s.loadDataItem(QStringLiteral("nonBlank"), m_isConditional);
}

void WSendReturnCommand::copyContents(const WDrawable* source)
{
    WAbstractSendTextCommand::copyContents(source);
    if (auto* o = qobject_cast<const WSendReturnCommand*>(source))
        m_isConditional = o->m_isConditional;
}

} // namespace nsUserCommand

#include "moc_WSendReturnCommand.cpp"
