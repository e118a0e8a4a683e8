/*
 * Base behaviour of a voice: it keeps a name, a language and a speed, and attaches itself to the
 * manager on select and detaches on deselect. Speaking is left to derived classes, since say
 * reports failure and stop does nothing here.
 */
#include "WVoice.h"

#include "WSpeechManager.h"
#include "WXmlSettings.h"

WVoice::WVoice(WSpeechManager* manager)
    : QObject(nullptr), m_manager(manager)
{
}

// The manager stays null, so select returns false and deselect does nothing.
WVoice::WVoice(const QString& name, WCml::Language language)
    : QObject(nullptr), m_name(name), m_language(language)
{
}

WVoice::~WVoice() = default;

int WVoice::sapiVersion() const
{
    return 0;
}

QString WVoice::name() const
{
    return m_name;
}

QString WVoice::manufacturer() const
{
    return QString();
}

void WVoice::setSpeed(int speed)
{
    m_speed = speed;
}

int WVoice::speed() const
{
    return m_speed;
}

WCml::Language WVoice::language() const
{
    return m_language;
}

bool WVoice::select()
{
    if (!m_manager)
        return false;
    m_manager->setCurrentVoice(this);
    // Unique connections keep a second select without a deselect from relaying each signal twice.
    connect(this, &WVoice::isSpeaking, m_manager, &WSpeechManager::voiceIsSpeaking, Qt::UniqueConnection);
    connect(this, &WVoice::speakingWord, m_manager, &WSpeechManager::voiceSpeakingWord, Qt::UniqueConnection);
    connect(this, &WVoice::speakSentence, m_manager, &WSpeechManager::voiceSpeakSentence, Qt::UniqueConnection);

    // The present speed is the fallback when no stored entry matches or its speed is empty.
    int stored = speed();
    if (WXmlSettings* settings = m_manager->settings()) {
        // The settings are shared: whatever prefix their user had set is
        // given back afterwards.
        const QString group = QStringLiteral("/speech/voices/");
        const QStringList keys = settings->enumKeys(group);
        const QString previous = settings->key();
        for (const QString& key : keys) {
            settings->setKey(group + key);
            const QString storedName = settings->readValue(QStringLiteral("name"));
            if (storedName.isEmpty() || storedName != name())
                continue;
            const QString value = settings->readValue(QStringLiteral("speed"));
            if (!value.isEmpty())
                stored = value.toInt();
            // The first entry bearing this voice's name decides, even if its speed is empty.
            break;
        }
        settings->setKey(previous);
    }
    // Goes through the virtual setter, so a derived voice can pass the speed on.
    setSpeed(stored);
    return true;
}

void WVoice::deselect()
{
    if (!m_manager)
        return;
    disconnect(this, &WVoice::isSpeaking, m_manager, &WSpeechManager::voiceIsSpeaking);
    disconnect(this, &WVoice::speakingWord, m_manager, &WSpeechManager::voiceSpeakingWord);
    disconnect(this, &WVoice::speakSentence, m_manager, &WSpeechManager::voiceSpeakSentence);
    // Another voice may have become current meanwhile; it must not be cleared.
    if (m_manager->selectedVoice() == this)
        m_manager->setCurrentVoice(nullptr);
}

bool WVoice::say(const QString& text, bool sayOnly, bool useXml)
{
    Q_UNUSED(text);
    Q_UNUSED(sayOnly);
    Q_UNUSED(useXml);
    return false;
}

void WVoice::stop()
{
}

// The meta-object code of this class, compiled with it.
#include "moc_WVoice.cpp"
