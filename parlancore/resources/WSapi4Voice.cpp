/*
 * Speaks through one mode of an engine that several voices may share. Selecting opens the mode;
 * before that, speaking returns false, the speed reads 0, and stopping or setting the speed has no
 * effect. The engine answers a submitted text through the three notification methods at the end,
 * which pass its progress to notifyProc. Name and language are worked out on first request and
 * kept, while the speed limits are probed anew at each use.
 */
#include "WSapi4Voice.h"

#include "WSpeechManager.h"

#include <QRegularExpression>

WSapi4Voice::WSapi4Voice(WSpeechManager* manager, const WSapi4ModeInfo& mode, std::shared_ptr<WSapi4Engine> engine)
    : WGenericSapiVoice(manager), m_mode(mode), m_engine(std::move(engine))
{
    log(QStringLiteral("WSapi4Voice::WSapi4Voice"));
}

WSapi4Voice::~WSapi4Voice()
{
    // The engine received a pointer to this voice when the mode was opened, so the mode is closed
    // while both m_engine and the voice still exist.
    if (m_open)
        WSapi4Voice::deselect();
}

void WSapi4Voice::log(const QString& text) const
{
    if (manager())
        manager()->logToDebugFile(text);
}

int WSapi4Voice::sapiVersion() const
{
    return 4;
}

QString WSapi4Voice::manufacturer() const
{
    log(QStringLiteral("WSapi4Voice::manufacturer"));
    // An empty string means not read yet, so a mode without a maker is simply read again at each
    // call.
    if (m_manufacturer.isEmpty()) {
        log(QStringLiteral("Reading manufacturer from szMfgName"));
        m_manufacturer = m_mode.manufacturer;
    }
    return m_manufacturer;
}

QString WSapi4Voice::name() const
{
    log(QStringLiteral("WSapi4Voice::name"));
    if (m_name.isEmpty()) {
        log(QStringLiteral("Name not yet known. Reading manufacturer from szMfgName."));
        const QString maker = m_mode.manufacturer;
        log(QStringLiteral("Manufacturer is: ") + maker);
        // These makers put the same mode name on every voice.
        if (maker == QLatin1String("IBM") || maker == QLatin1String("Lernout & Hauspie")) {
            log(maker + QStringLiteral(" is buggy. Reading szSpeaker instead of szModeName"));
            m_name = m_mode.speaker;
        } else {
            log(QStringLiteral("Reading szModeName"));
            m_name = m_mode.modeName;
        }
        log(QStringLiteral("Voice name detected as: ") + m_name);
    }
    return m_name;
}

WCml::Language WSapi4Voice::language() const
{
    log(QStringLiteral("WSapi4Voice::language"));
    // The initial -1 means not determined yet; later calls skip the decoding and its log lines.
    if (m_language < 0) {
        m_language = WCml::UNKNOWN;
        log(QStringLiteral("Determining language"));
        log(QStringLiteral("Speech dialect is: ") + m_mode.dialect);
        log(QStringLiteral("Decoding LANGID: ") + QString::number(m_mode.languageId, 16));
        m_language = languageFromLangId(m_mode.languageId);
        log(QStringLiteral("Language detetected: ") + WCml::languageString(WCml::Language(m_language))
            + QStringLiteral(" for voice: ") + name());
    }
    return WCml::Language(m_language);
}

void WSapi4Voice::findRange(quint32* min, quint32* max) const
{
    log(QStringLiteral("WSapi4Voice::Finding min speed"));
    // The limits are found by asking for the extremes and reading back what the engine settled on,
    // which relies on it clamping the request. Afterwards the engine stands at its top speed, so a
    // caller must set the speed it wants.
    m_engine->speedSet(0);
    m_engine->speedGet(min);
    log(QStringLiteral("WSapi4Voice::Finding max speed"));
    m_engine->speedSet(0xffffffffu);
    m_engine->speedGet(max);
    log(QStringLiteral("Min speed for voice ") + name() + QStringLiteral(" detected as ") + QString::number(*min));
    log(QStringLiteral("Max speed for voice ") + name() + QStringLiteral(" detected as ") + QString::number(*max));
    // The fixed limits replace only the reported numbers; the probing above has changed the
    // engine's speed for these voices too.
    if (m_mode.manufacturer == QLatin1String("IBM")) {
        log(QStringLiteral("Buggy IBM voice detected. Overriding min/max speed to 70/250"));
        *min = 70;
        *max = 250;
    }
}

void WSapi4Voice::setSpeed(int speed)
{
    log(QStringLiteral("WSapi4Voice::setSpeed"));
    if (!m_open || !m_engine)
        return;
    quint32 min = 0;
    quint32 max = 0;
    findRange(&min, &max);
    // Maps 0 to 100 onto the engine's range: with limits 70 and 250, speed 50 gives 50 * 180 / 100
    // + 70 = 160. Multiplying first keeps the precision, but the product has to fit in 32 bits,
    // which at speed 100 allows a range of up to 42949672.
    const quint32 actual = quint32(speed) * (max - min) / 100u + min;
    log(QStringLiteral("Setting actual speed to: ") + QString::number(actual));
    log(QStringLiteral("ITTSAttributes::SpeedSet"));
    if (m_engine->speedSet(actual))
        log(QStringLiteral("ITTSAttributes::SpeedSet succeeded"));
    else
        log(QStringLiteral("ITTSAttributes::SpeedSet failed"));
}

int WSapi4Voice::speed() const
{
    log(QStringLiteral("WSapi4Voice::speed"));
    if (!m_open || !m_engine)
        return 0;
    // The current speed is read before findRange overwrites it and is put back right after, so
    // that asking for the speed does not change it.
    quint32 current = 0;
    m_engine->speedGet(&current);
    quint32 min = 0;
    quint32 max = 0;
    findRange(&min, &max);
    m_engine->speedSet(current);
    log(QStringLiteral("Calculating actual voice speed"));
    // Keeps the unsigned subtraction below from wrapping around. With limits 70 and 250, a speed
    // of 60 becomes 71 and is reported as 1 * 100 / 180 = 0.
    if (current < min)
        current = min + 1;
    quint32 d = current - min;
    // The reverse of setSpeed: 160 within 70 to 250 gives 90 * 100 / 180 = 50. Equal limits would
    // divide by zero, so the plain difference is returned then.
    if (max != min)
        d = d * 100u / (max - min);
    log(QStringLiteral("Voice speed is ") + QString::number(d));
    return int(d);
}

bool WSapi4Voice::select()
{
    log(QStringLiteral("WSapi4Voice::select"));
    if (!m_engine) {
        log(QStringLiteral("No engine for this voice"));
        return false;
    }
    QString error;
    log(QStringLiteral("ITTSEnumerator::Select ( ") + m_mode.modeId.toString(QUuid::WithBraces) + QStringLiteral(" )"));
    if (!m_engine->open(m_mode, this, &error)) {
        log(QStringLiteral("ITTSEnumerator::Select failed with result: ") + error);
        // Runs the base class's part of the release as well. The engine itself is closed only if
        // an earlier select had left the mode open.
        deselect();
        return false;
    }
    m_open = true;
    log(QStringLiteral("Successfully selected: ") + name());
    return WVoice::select();
}

void WSapi4Voice::deselect()
{
    log(QStringLiteral("WSapi4Voice::deselect"));
    if (m_open && m_engine)
        m_engine->close();
    m_open = false;
    log(QStringLiteral("Successfully deselected: ") + name());
    WVoice::deselect();
}

bool WSapi4Voice::say(const QString& text, bool sayOnly, bool useXml)
{
    Q_UNUSED(useXml);
    log(QStringLiteral("WSapi4Voice::say"));
    if (!m_open || !m_engine)
        return false;
    log(QStringLiteral("Initial text: ") + text);
    static const QRegularExpression runs(QStringLiteral("\\s\\s"));
    QString processed = text;
    // Each pass replaces pairs of white space by one space, so four spaces need two passes. A
    // single tab or line break stays as it is.
    while (processed.contains(runs))
        processed.replace(runs, QStringLiteral(" "));
    log(QStringLiteral("Processed text: ") + processed);
    log(QStringLiteral("Informing framework that speech is starting"));
    // The signal and the spoken text come before the engine call, so that progress reported during
    // that call already finds them in place. A failed call takes the signal back with false.
    emit isSpeaking(true);
    setSpokenText(processed);
    QString error;
    log(QStringLiteral("Sending text data to engine"));
    // The flag is inverted: sayOnly asks for no word positions.
    if (!m_engine->textData(processed, !sayOnly, &error)) {
        log(QStringLiteral("Failed to send data to engine with error: ") + error);
        emit isSpeaking(false);
        return false;
    }
    log(QStringLiteral("Data sent, speech is starting"));
    return true;
}

void WSapi4Voice::stop()
{
    log(QStringLiteral("WSapi4Voice::stopSpeaking"));
    if (!m_open || !m_engine)
        return;
    log(QStringLiteral("ITTSCentral::AudioReset"));
    QString error;
    // Only asks the engine to reset. The end of speech reaches notifyProc when the engine calls
    // audioStopped.
    if (m_engine->audioReset(&error))
        log(QStringLiteral("ITTSCentral::AudioReset succeeded"));
    else
        log(QStringLiteral("ITTSCentral::AudioReset failed with error: ") + error);
}

void WSapi4Voice::textStarted()
{
    notifyProc(SpeechStarted, 0, this);
}

void WSapi4Voice::wordPosition(qint64 byteOffset)
{
    notifyProc(WordStarting, byteOffset, this);
}

void WSapi4Voice::audioStopped()
{
    notifyProc(SpeechEnded, 0, this);
}

// The meta-object code of this class, compiled with it.
#include "moc_WSapi4Voice.cpp"
