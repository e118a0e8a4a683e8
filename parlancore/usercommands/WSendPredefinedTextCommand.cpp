/*
 * Sends a fixed, user-configured text to the document. The text lives in m_textToSend, which is
 * filled from the property editor, from saved data or from another instance, and is read when
 * sendContent() runs. Each override that deals with shared state also calls
 * WAbstractSendTextCommand, so the base settings are edited, compared, saved and copied along with
 * the text.
 */
#include "WSendPredefinedTextCommand.h"

#include "WCommandIcon.h"
#include "WDrawableFactory.h"
#include "QtVariantProperty.h"
#include "QtVariantPropertyManager.h"
#include "WXmlSerializer.h"
#include "WCellActionTarget.h"

namespace {
WDrawable* createWSendPredefinedTextCommand(QObject* parent)
{
    return new nsUserCommand::WSendPredefinedTextCommand(parent);
}
const bool registeredWSendPredefinedTextCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendPredefinedTextCommand")), createWSendPredefinedTextCommand);
} // namespace

namespace nsUserCommand {

WSendPredefinedTextCommand::WSendPredefinedTextCommand(QObject* parent)
    : WAbstractSendTextCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("sendtypedtext")));
}

WSendPredefinedTextCommand::~WSendPredefinedTextCommand() = default;

QString WSendPredefinedTextCommand::shortlistDisplayName() const
{
    return tr("Send pre-defined text");
}

QString WSendPredefinedTextCommand::displayName() const
{
    return tr("pre-defined text");
}

QString WSendPredefinedTextCommand::commandDescription() const
{
    return tr("Sends user defined text to the document.");
}

// The new instance does not take over the text; copyContents() is the step that transfers it.
WDrawable* WSendPredefinedTextCommand::createOneOf(QObject* parent) const
{
    return new WSendPredefinedTextCommand(parent);
}

// Empty text sends no action at all, so an unconfigured command inserts nothing.
void WSendPredefinedTextCommand::sendContent(WCellActionTarget& target)
{
    if (!m_textToSend.isEmpty())
        target.perform(WCellActionTarget::InsertText, {m_textToSend});
}

bool WSendPredefinedTextCommand::operator==(const WDrawableUserCommand& other) const
{
    // The cast gives null for another command type, which makes the comparison false before o is
    // used. The text match is case-sensitive: "Hello" and "hello" differ.
    auto* o = qobject_cast<const WSendPredefinedTextCommand*>(&other);
    return o && WAbstractSendTextCommand::operator==(other) && o->m_textToSend == m_textToSend;
}

void WSendPredefinedTextCommand::addProperties(QtAbstractPropertyManager* manager, QtProperty* root)
{
    // The text property is created only when the manager is a variant manager; the base properties
    // are requested either way.
    if (auto* variants = qobject_cast<QtVariantPropertyManager*>(manager)) {
        m_textProperty = variants->addProperty(QMetaType::QString, tr("Text to send"));
        variants->setValue(m_textProperty, m_textToSend);
        root->addSubProperty(m_textProperty);
    }
    WAbstractSendTextCommand::addProperties(manager, root);
}

void WSendPredefinedTextCommand::propertyUpdated(QtProperty* pProperty)
{
    // The property is recognised by pointer identity, and the static_cast holds because
    // m_textProperty was made by a variant manager. The null test stops a null argument from
    // matching an unset m_textProperty.
    if (pProperty && pProperty == m_textProperty)
        setTextToSend(static_cast<QtVariantProperty*>(pProperty)->value().toString());
    else
        WAbstractSendTextCommand::propertyUpdated(pProperty);
}

void WSendPredefinedTextCommand::saveData(WXmlSerializer& s) const
{
    // Base data goes first, the same order in which loadData() reads it.
    WAbstractSendTextCommand::saveData(s);
    s.addDataItem(QStringLiteral("userText"), m_textToSend, !m_textToSend.isEmpty());
}

bool WSendPredefinedTextCommand::loadData(WXmlSerializer& s)
{
    // A base failure returns before m_textToSend is touched.
    if (!WAbstractSendTextCommand::loadData(s))
        return false;
    return s.loadDataItem(QStringLiteral("userText"), m_textToSend);
}

void WSendPredefinedTextCommand::copyContents(const WDrawable* source)
{
    WAbstractSendTextCommand::copyContents(source);
    // A null source or one of another type leaves the present text unchanged.
    if (auto* o = qobject_cast<const WSendPredefinedTextCommand*>(source))
        m_textToSend = o->m_textToSend;
}

} // namespace nsUserCommand

#include "moc_WSendPredefinedTextCommand.cpp"
