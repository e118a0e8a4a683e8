/*
 * Speaks a fixed text that the user has entered. The text in m_text is shared by all the parts:
 * the property grid edits it, saveData and loadData store it, copyContents and the comparison
 * include it, and speak passes it to the WSpeechManager service. The creator is registered with
 * WDrawableFactory during static initialisation.
 */
#include "WSpeakPredefinedTextCommand.h"

#include "WCommandIcon.h"
#include "WDrawableFactory.h"
#include "QtVariantProperty.h"
#include "QtVariantPropertyManager.h"
#include "WXmlSerializer.h"
#include "WServiceRegistry.h"
#include "WSpeechManager.h"

namespace {
WDrawable* createWSpeakPredefinedTextCommand(QObject* parent)
{
    return new nsUserCommand::WSpeakPredefinedTextCommand(parent);
}
const bool registeredWSpeakPredefinedTextCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSpeakPredefinedTextCommand")), createWSpeakPredefinedTextCommand);
} // namespace

namespace nsUserCommand {

WSpeakPredefinedTextCommand::WSpeakPredefinedTextCommand(QObject* parent)
    : WAbstractSpeechCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("speakdeftext-command")));
}

WSpeakPredefinedTextCommand::~WSpeakPredefinedTextCommand() = default;

QString WSpeakPredefinedTextCommand::shortlistDisplayName() const
{
    return tr("Speak pre-defined text");
}

QString WSpeakPredefinedTextCommand::displayName() const
{
    return tr("pre-defined text");
}

QString WSpeakPredefinedTextCommand::commandDescription() const
{
    return tr("Speaks user defined text.");
}

WDrawable* WSpeakPredefinedTextCommand::createOneOf(QObject* parent) const
{
    return new WSpeakPredefinedTextCommand(parent);
}

// Returns false if the service is missing or the text is empty, so the manager is never asked to
// say nothing.
bool WSpeakPredefinedTextCommand::speak()
{
    WSpeechManager* speech = WServiceRegistry::get<WSpeechManager>();
    return speech && !m_text.isEmpty() && speech->say(m_text, true);
}

// Another command class makes the cast give null and compares unequal. Inherited settings are
// compared too, not just the text.
bool WSpeakPredefinedTextCommand::operator==(const WDrawableUserCommand& other) const
{
    auto* o = qobject_cast<const WSpeakPredefinedTextCommand*>(&other);
    return o && WAbstractSpeechCommand::operator==(other) && o->m_text == m_text;
}

// Needs a variant manager; with another kind no property is added and m_textProperty keeps its old
// value.
void WSpeakPredefinedTextCommand::addProperties(QtAbstractPropertyManager* manager, QtProperty* root)
{
    auto* variants = qobject_cast<QtVariantPropertyManager*>(manager);
    if (!variants)
        return;
    m_textProperty = variants->addProperty(QMetaType::QString, tr("Text to say"));
    variants->setValue(m_textProperty, m_text);
    root->addSubProperty(m_textProperty);
}

void WSpeakPredefinedTextCommand::propertyUpdated(QtProperty* pProperty)
{
    // The null test stops a null argument from matching an unset m_textProperty. The cast holds
    // because the matched property was made by the variant manager.
    if (pProperty && pProperty == m_textProperty)
        setTextToSpeak(static_cast<QtVariantProperty*>(pProperty)->value().toString());
}

void WSpeakPredefinedTextCommand::saveData(WXmlSerializer& s) const
{
    WAbstractSpeechCommand::saveData(s);
    // The name must match the one in loadData, or saved text would not be found again.
    s.addDataItem(QStringLiteral("userSpeechText"), m_text, true);
}

bool WSpeakPredefinedTextCommand::loadData(WXmlSerializer& s)
{
    const bool own = s.loadDataItem(QStringLiteral("userSpeechText"), m_text);
    // Runs even when the text failed to load, so the inherited settings are still read; the result
    // is true only if both succeed.
    const bool base = WAbstractSpeechCommand::loadData(s);
    return own && base;
}

void WSpeakPredefinedTextCommand::copyContents(const WDrawable* source)
{
    // Inherited settings are copied first. A source of another class leaves the text here
    // unchanged.
    WAbstractSpeechCommand::copyContents(source);
    if (auto* o = qobject_cast<const WSpeakPredefinedTextCommand*>(source))
        m_text = o->m_text;
}

} // namespace nsUserCommand

#include "moc_WSpeakPredefinedTextCommand.cpp"
