/*
 * Passes requests to the single WSpeechEngine and turns its signals back into calls to whoever
 * asked. A request makes sure a voice is selected, which starts the engine if need be, and then
 * queues the text with the present speed. One callback is remembered at a time, under the
 * utterance number the engine gave it, and events with another number are ignored. The number
 * returns to 0 when the end has been reported, which keeps Stop from reporting it twice.
 */
#include "CSpeech.h"

#include "CAppEnvironment.h"
#include "WSpeechEngine.h"

#include <QCoreApplication>

CSpeech::CSpeech(QObject* parent)
    : QObject(parent)
{
    WSpeechEngine* engine = WSpeechEngine::instance();
    connect(engine, &WSpeechEngine::word, this, &CSpeech::onWord);
    connect(engine, &WSpeechEngine::finished, this, &CSpeech::onFinished);
}

CSpeech* CSpeech::Instance()
{
    // The object belongs to the application and is deleted with it. The QPointer then turns null,
    // so a later call makes a new object instead of returning a dangling pointer.
    static QPointer<CSpeech> speech;
    if (!speech)
        speech = new CSpeech(QCoreApplication::instance());
    return speech;
}

namespace {

// Shared by the whole process and looked at first by both speaking methods, before a voice is
// selected.
bool s_failing = false;

} // namespace

void CSpeech::SetSilent(bool on, double speedFactor)
{
    WSpeechEngine::instance()->setNullOutput(on, speedFactor);
}

void CSpeech::SetFailing(bool on)
{
    s_failing = on;
}

void CSpeech::SetNoSoundDevice(bool on)
{
    WSpeechEngine::instance()->setNoOutputDevice(on);
}

bool CSpeech::Audible() const
{
    return WSpeechEngine::instance()->audible();
}

bool CSpeech::Initialise()
{
    const QString allowed =
        CAppEnvironment::GetPath(QStringLiteral("Application"), QStringLiteral("Allow SAPI5"), QString());
    if (allowed.compare(QLatin1String("0"), Qt::CaseInsensitive) == 0) {
        m_bInitialised = false;
        return false;
    }
    // An engine that starts but offers no voices counts as not initialised.
    m_bInitialised = WSpeechEngine::instance()->initialise() && !WSpeechEngine::instance()->voices().isEmpty();
    return m_bInitialised;
}

// Keeps the order of the engine's list with one name per voice, because SelectVoice uses the index
// found here to pick from that list.
QStringList CSpeech::VoiceNames() const
{
    QStringList names;
    for (const WSpeechEngineVoice& v : WSpeechEngine::instance()->voices())
        names << v.name;
    return names;
}

int CSpeech::FindVoice(const QString& name) const
{
    const QStringList names = VoiceNames();
    for (int i = 0; i < names.size(); ++i)
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString CSpeech::spanishVoice() const
{
    // Castilian Spanish first, then any Spanish voice.
    QString any;
    for (const WSpeechEngineVoice& v : WSpeechEngine::instance()->voices()) {
        // A voice listing es without es-419 is taken at once. One listing es-419 is merely
        // remembered, and the first remembered is used if no better one turns up.
        if (v.languages.contains(QLatin1String("es")) && !v.languages.contains(QLatin1String("es-419")))
            return v.identifier;
        for (const QString& l : v.languages)
            if (any.isEmpty() && (l == QLatin1String("es") || l.startsWith(QLatin1String("es-"))))
                any = v.identifier;
    }
    return any;
}

// Looked up by identifier, since m_strVoiceName holds the name asked for, which may belong to no
// voice.
QString CSpeech::VoiceInUseName() const
{
    for (const WSpeechEngineVoice& v : WSpeechEngine::instance()->voices())
        if (!m_strVoiceId.isEmpty() && v.identifier == m_strVoiceId)
            return v.name;
    return QString();
}

int CSpeech::SelectVoice(const QString& name, bool force)
{
    if (!force && !m_strVoiceName.isEmpty() && name == m_strVoiceName)
        return 1;
    if (!m_bInitialised && !Initialise())
        return 0;
    const int index = FindVoice(name);
    QString id;
    if (index >= 0)
        id = WSpeechEngine::instance()->voices().at(index).identifier;
    else
        id = spanishVoice();
    if (id.isEmpty())
        return 0;
    // Reached only with a usable voice, so a failed selection leaves the earlier one in place. The
    // name is kept as it was asked for, which lets the same request return early next time.
    m_strVoiceId = id;
    m_strVoiceName = name;
    const int stored = CAppEnvironment::GetProfileInt(SpeedSection(name), QStringLiteral("Speed"), -1);
    if (stored < 0)
        CAppEnvironment::WriteProfileInt(SpeedSection(name), QStringLiteral("Speed"), SpeedPercent());
    else
        SetSpeedPercent(stored);
    return 1;
}

int CSpeech::SpeedPercent() const
{
    constexpr int low = SlowestWordsPerMinute, high = FastestWordsPerMinute;
    // Below the range counts as just above its start. Rounded, so that a
    // percentage set is read back the same.
    const int present = m_nWordsPerMinute < low ? low + 1 : m_nWordsPerMinute;
    // Adding half the range before dividing rounds to the nearest: 175 words a minute gives (9500
    // + 185) / 370 = 26. Setting 26 gives 176, which reads back as 26.
    return ((present - low) * 100 + (high - low) / 2) / (high - low);
}

void CSpeech::SetSpeedPercent(int percent)
{
    constexpr int low = SlowestWordsPerMinute, high = FastestWordsPerMinute;
    m_nWordsPerMinute = low + (high - low) * qBound(0, percent, 100) / 100;
}

// Leaves the remembered callback alone, so a request still waiting for its end will hear it.
int CSpeech::Speak(const QString& text)
{
    if (s_failing)
        return 0;
    if (m_strVoiceId.isEmpty() && !SelectVoice(DefaultVoiceName(), true))
        return 0;
    if (WSpeechEngine::instance()->speak(text, m_strVoiceId, m_nWordsPerMinute) <= 0)
        return 0;
    emit spoken(text);
    return 1;
}

int CSpeech::SpeakWithCallback(const QString& text, QObject* context, Callback callback)
{
    if (s_failing)
        return 0;
    if (m_strVoiceId.isEmpty() && !SelectVoice(DefaultVoiceName(), true))
        return 0;
    const int id = WSpeechEngine::instance()->speak(text, m_strVoiceId, m_nWordsPerMinute);
    if (id <= 0)
        return 0;
    // Replaced only once the engine has accepted the text; after a failure the earlier callback
    // stays in force. A callback that is replaced hears nothing more, not even its end.
    m_nCallbackUtterance = id;
    m_strSpokenText = text;
    m_callback = std::move(callback);
    m_context = context;
    // The QPointer is null both when no context was given and when it has been destroyed; this
    // flag tells the two apart.
    m_bHasContext = context != nullptr;
    emit spoken(text);
    return 1;
}

void CSpeech::Stop()
{
    WSpeechEngine::instance()->stop();
    // A request with a callback that was still queued is dropped without a
    // word from the synthesiser: its caller still hears the end, so that
    // nothing waits for it (the keys, held while a sentence is heard).
    if (m_nCallbackUtterance)
        onFinished(m_nCallbackUtterance);
}

bool CSpeech::IsSpeaking() const
{
    return WSpeechEngine::instance()->isBusy();
}

void CSpeech::onWord(int utterance, int position, int)
{
    if (utterance != m_nCallbackUtterance || !m_callback || (m_bHasContext && !m_context))
        return;
    // Clamped so that the count stays within the text. In "el gato come" position 8 has two spaces
    // before it, so the callback gets 2, the third word.
    const int n = qBound(0, position, int(m_strSpokenText.size()));
    const int spaces = int(QStringView(m_strSpokenText).left(n).count(QLatin1Char(' ')));
    m_callback(WordSpoken, spaces);
}

void CSpeech::onFinished(int utterance)
{
    if (utterance != m_nCallbackUtterance)
        return;
    // The callback is moved out and the request cleared before the call, so that the callback may
    // itself start a new request without having it wiped out afterwards.
    Callback callback = std::move(m_callback);
    const bool alive = !m_bHasContext || m_context;
    m_callback = nullptr;
    m_nCallbackUtterance = 0;
    if (callback && alive)
        callback(SpeechEnded, 0);
}

#include "moc_CSpeech.cpp"
