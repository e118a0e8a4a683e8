/*
 * Runs a command that sends content at the text cursor and may then speak it. The subclass writes
 * through sendContent; execute then decides whether speech follows. Without speech the run is
 * synchronous and ends with execute. With speech it turns asynchronous, and speechStatusChanged
 * emits executionFinished once the speech manager reports silence. The one saved setting of its
 * own, speaking after sending, is also offered as an editable property.
 */
#include "WAbstractSendTextCommand.h"

#include "WCommandIcon.h"
#include "WDrawableFactory.h"
#include "QtVariantProperty.h"
#include "QtVariantPropertyManager.h"
#include "WXmlSerializer.h"
#include "WCellActionTarget.h"
#include "WServiceRegistry.h"
#include "WSpeechManager.h"

namespace nsUserCommand {

WAbstractSendTextCommand::WAbstractSendTextCommand(QObject* parent)
    : WConfigurableUserCommand(parent)
{
}

WAbstractSendTextCommand::~WAbstractSendTextCommand() = default;

void WAbstractSendTextCommand::execute()
{
    // A run with speech must not leave the next run waiting.
    setAsynchronous(false);
    WCellActionTarget* target = WCellActionTarget::current();
    if (!target || !target->hasCursor())
        return;
    sendContent(*target);
    // Speech must be on, and either this command asks for it or the target speaks after each word
    // and the addition is marked for speaking. With m_speakAfterSend false and m_speakAddition
    // true, a target that does not speak after words stays silent.
    if (!target->speechOn() || !(m_speakAfterSend || (target->speakAfterWord() && m_speakAddition)))
        return;
    // Wait only for speech that really started and whose end will be heard.
    WSpeechManager* speech = WServiceRegistry::get<WSpeechManager>();
    if (!speech || !target->speakAddition())
        return;
    setAsynchronous(true);
    // The unique connection keeps a second run that starts before the speech ends from connecting
    // twice, which would report the end twice.
    connect(speech, qOverload<bool>(&WSpeechManager::isSpeaking), this, &WAbstractSendTextCommand::speechStatusChanged,
            Qt::UniqueConnection);
}

bool WAbstractSendTextCommand::operator==(const WDrawableUserCommand& other) const
{
    // The cast gives null for a command of another kind, which makes the result false.
    auto* o = qobject_cast<const WAbstractSendTextCommand*>(&other);
    return o && WConfigurableUserCommand::operator==(other) && o->m_speakAfterSend == m_speakAfterSend;
}

void WAbstractSendTextCommand::setSpeakAfterSend(bool speakAfterSend)
{
    if (m_speakAfterSend == speakAfterSend)
        return;
    m_speakAfterSend = speakAfterSend;
    emit dataChanged();
}

void WAbstractSendTextCommand::speechStatusChanged(bool stillSpeaking)
{
    if (stillSpeaking)
        return;
    if (WCellActionTarget* target = WCellActionTarget::current())
        target->speakingEnded();
    // Without this, later speech from elsewhere would end this command again.
    if (WSpeechManager* speech = WServiceRegistry::get<WSpeechManager>())
        disconnect(speech, qOverload<bool>(&WSpeechManager::isSpeaking), this, &WAbstractSendTextCommand::speechStatusChanged);
    emit executionFinished();
}

void WAbstractSendTextCommand::addProperties(QtAbstractPropertyManager* manager, QtProperty* root)
{
    auto* variants = qobject_cast<QtVariantPropertyManager*>(manager);
    if (!variants)
        return;
    m_speakProperty = variants->addProperty(QMetaType::Bool, tr("Speak after sending"));
    variants->setValue(m_speakProperty, m_speakAfterSend);
    root->addSubProperty(m_speakProperty);
}

void WAbstractSendTextCommand::propertyUpdated(QtProperty* pProperty)
{
    // The null check matters because m_speakProperty is null until addProperties has run. The
    // static cast holds because that property came from a variant manager.
    if (pProperty && pProperty == m_speakProperty)
        m_speakAfterSend = static_cast<QtVariantProperty*>(pProperty)->value().toBool();
}

void WAbstractSendTextCommand::saveData(WXmlSerializer& s) const
{
    WConfigurableUserCommand::saveData(s);
    s.addDataItem(QStringLiteral("speakAfterSend"), m_speakAfterSend);
}

bool WAbstractSendTextCommand::loadData(WXmlSerializer& s)
{
    // Both loads run before the results are joined, so a failure in the base does not skip this
    // class's own item.
    const bool base = WConfigurableUserCommand::loadData(s);
    const bool own = s.loadDataItem(QStringLiteral("speakAfterSend"), m_speakAfterSend);
    return base && own;
}

void WAbstractSendTextCommand::copyContents(const WDrawable* source)
{
    WConfigurableUserCommand::copyContents(source);
    if (auto* o = qobject_cast<const WAbstractSendTextCommand*>(source)) {
        m_speakAfterSend = o->m_speakAfterSend;
        m_speakAddition = o->m_speakAddition;
    }
}

} // namespace nsUserCommand

#include "moc_WAbstractSendTextCommand.cpp"
