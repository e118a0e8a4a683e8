/*
 * Turns text into 16-bit mono speech with espeak-ng and plays it one utterance at a time,
 * announcing words as they fall due. speak() queues, startNext() synthesises on a worker thread,
 * and the result is posted back to synthesised(), which starts a sink or, without one, a silent
 * clock. tick() then follows the playing time until finishCurrent() moves on to the next in the
 * queue. initialise() has to succeed before anything can be spoken. A generation number, raised by
 * stop(), makes results of abandoned work recognisable.
 */
#include "WSpeechEngine.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

#include <espeak-ng/speak_lib.h>

#include <atomic>
#include <string>
#include <vector>

namespace {

// The library has one global state: every call into it holds this lock.
QMutex& speechEngineLibraryLock()
{
    static QMutex lock;
    return lock;
}

// Bumped by stop(); a synthesis started under an older value gives up.
std::atomic<quint64> speechEngineLiveGeneration{0};

// What the synthesis callback fills; set while the lock is held, and the
// library calls back on the synthesising thread.
struct SpeechEngineCollector
{
    // These pointers are borrowed from the running speechEngineRun() and its caller, so they hold
    // only for the length of that one synthesis.
    QByteArray* samples = nullptr;
    QList<WSpeechWord>* words = nullptr;
    const std::vector<int>* utf16Of = nullptr; // character index -> QString index
    int textLength = 0;
    quint64 generation = 0;
    bool abortable = false;
};
// Null between runs, in which case the callback does nothing. Guarded by the library lock.
SpeechEngineCollector* speechEngineCollector = nullptr;

// The library calls this repeatedly during one synthesis, with a piece of sound and the events
// that belong to it. Returning 0 lets it go on, 1 ends the synthesis early.
int speechEngineCallback(short* wav, int count, espeak_EVENT* events)
{
    SpeechEngineCollector* c = speechEngineCollector;
    if (!c)
        return 0;
    if (wav && count > 0)
        c->samples->append(reinterpret_cast<const char*>(wav), qsizetype(count) * qsizetype(sizeof(short)));
    for (espeak_EVENT* e = events; e && e->type != espeakEVENT_LIST_TERMINATED; ++e) {
        if (e->type != espeakEVENT_WORD)
            continue;
        // Positions count characters of the text from 1.
        const int first = e->text_position - 1;
        const int count32 = qMax(0, e->length);
        // The table has one entry more than the text has characters, for the end of the text, so
        // this is the character count.
        const int size = int(c->utf16Of->size()) - 1;
        if (first < 0 || first >= size)
            continue;
        // May equal size, which picks the closing entry. For a text of a letter, an emoji and a
        // letter the table is 0, 1, 3, 4; a word at position 2 of length 1 gives first 1 and last
        // 2, hence position 1 and length 3 - 1 = 2 in the QString.
        const int last = qMin(size, first + count32);
        WSpeechWord word;
        word.position = c->utf16Of->at(std::size_t(first));
        word.length = c->utf16Of->at(std::size_t(last)) - word.position;
        word.audioMs = e->audio_position;
        c->words->append(word);
    }
    if (c->abortable && c->generation != speechEngineLiveGeneration.load())
        return 1;
    return 0;
}

// The language tags of a voice record: pairs of a priority byte and a
// zero-terminated tag, ended by a zero byte.
QStringList speechEngineLanguages(const char* packed)
{
    QStringList tags;
    if (!packed)
        return tags;
    const char* p = packed;
    // A zero where a priority byte is due ends the list. The bytes 5, "en", 0, 2, "en-gb", 0, 0
    // give "en" and "en-gb", in that order and without their priorities.
    while (*p) {
        ++p; // priority
        const QString tag = QString::fromLatin1(p);
        if (!tag.isEmpty())
            tags << tag;
        p += qstrlen(p) + 1;
    }
    return tags;
}

// Synthesises text with the library (lock taken here). abortable: give up
// once stop() has moved the live generation past this one.
bool speechEngineRun(const QString& text, const QString& voiceIdentifier, int wordsPerMinute, bool abortable,
                     quint64 generation, QByteArray* samples, QList<WSpeechWord>* words, QString* error)
{
    // The library counts characters; keep where each stands in the QString.
    std::wstring wide;
    std::vector<int> utf16Of;
    wide.reserve(std::size_t(text.size()) + 1);
    utf16Of.reserve(std::size_t(text.size()) + 1);
    for (int i = 0; i < text.size(); ++i) {
        utf16Of.push_back(i);
        char32_t c = text.at(i).unicode();
        // A surrogate pair becomes one wide character and one table entry, which keeps the index
        // in step with the library's character count. A lone surrogate passes through as it is.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        wide.push_back(wchar_t(c));
    }
    // The closing entry lets a word that reaches the end of the text get its length like any
    // other.
    utf16Of.push_back(int(text.size()));

    SpeechEngineCollector collector;
    collector.samples = samples;
    collector.words = words;
    collector.utf16Of = &utf16Of;
    collector.textLength = int(text.size());
    collector.generation = generation;
    collector.abortable = abortable;

    // Held until the function returns: voice, rate and collector are shared by the whole process,
    // so another run slipping in between would change the voice or take the samples.
    QMutexLocker lock(&speechEngineLibraryLock());
    const QByteArray id = voiceIdentifier.toUtf8();
    if (espeak_SetVoiceByName(id.constData()) != EE_OK) {
        *error = WSpeechEngine::tr("The voice \"%1\" could not be loaded.").arg(voiceIdentifier);
        return false;
    }
    espeak_SetParameter(espeakRATE,
                        qBound(WSpeechEngine::MinimumWordsPerMinute, wordsPerMinute,
                               WSpeechEngine::MaximumWordsPerMinute),
                        0);
    // Empty text is a success without samples, so such an utterance still starts and finishes. An
    // unknown voice has been reported by now.
    if (wide.empty())
        return true;
    // The collector lives on this stack. That works because the library was started in synchronous
    // mode, where espeak_Synth returns only after its last callback; the pointer is cleared before
    // anything else happens.
    speechEngineCollector = &collector;
    const espeak_ERROR result = espeak_Synth(wide.c_str(), (wide.size() + 1) * sizeof(wchar_t), 0, POS_CHARACTER,
                                             0, espeakCHARS_WCHAR, nullptr, nullptr);
    speechEngineCollector = nullptr;
    if (result != EE_OK) {
        *error = WSpeechEngine::tr("The speech synthesiser refused the text (error %1).").arg(int(result));
        return false;
    }
    return true;
}

} // namespace

WSpeechEngine* WSpeechEngine::s_instance = nullptr;

// Created on first use as a child of the application object, which deletes it. The destructor
// clears the pointer again.
WSpeechEngine* WSpeechEngine::instance()
{
    if (!s_instance) {
        s_instance = new WSpeechEngine(QCoreApplication::instance());
    }
    return s_instance;
}

WSpeechEngine::WSpeechEngine(QObject* parent)
    : QObject(parent)
{
    m_clock = new QTimer(this);
    // Words are announced from this timer, so one may come about 15 ms after it is due. It runs
    // only while an utterance plays.
    m_clock->setInterval(15);
    connect(m_clock, &QTimer::timeout, this, &WSpeechEngine::tick);
}

WSpeechEngine::~WSpeechEngine()
{
    // Makes a synthesis still running on the worker give up at its next callback; a result already
    // posted is dropped because its QPointer is null by then.
    speechEngineLiveGeneration.fetch_add(1);
    releaseSink();
    if (s_instance == this)
        s_instance = nullptr;
}

// The first call decides: later calls return the same outcome without trying again, even after a
// failure.
bool WSpeechEngine::initialise()
{
    if (m_initialiseTried)
        return m_initialised;
    m_initialiseTried = true;
    QMutexLocker lock(&speechEngineLibraryLock());
    // Returns the sample rate, or a negative value on failure. The flag keeps the library from
    // ending the whole process when its voice data is missing.
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0) {
        m_lastError = tr("The speech synthesiser could not start: its voice data is missing or damaged.");
        return false;
    }
    m_sampleRate = rate;
    espeak_SetSynthCallback(speechEngineCallback);
    const espeak_VOICE** list = espeak_ListVoices(nullptr);
    for (int i = 0; list && list[i]; ++i) {
        WSpeechEngineVoice v;
        v.identifier = QString::fromUtf8(list[i]->identifier);
        v.name = QString::fromUtf8(list[i]->name);
        v.languages = speechEngineLanguages(list[i]->languages);
        v.gender = list[i]->gender;
        m_voices << v;
    }
    if (m_voices.isEmpty()) {
        m_lastError = tr("The speech synthesiser has no voices installed.");
        return false;
    }
    // Set last, so an engine that started but has no voices still refuses to speak.
    m_initialised = true;
    return true;
}

WSpeechEngineVoice WSpeechEngine::voice(const QString& identifier) const
{
    for (const WSpeechEngineVoice& v : m_voices) {
        if (v.identifier == identifier)
            return v;
    }
    // A voice with an empty identifier means not found; synthesise() and speak() test for that.
    return WSpeechEngineVoice();
}

// Works on the calling thread and bypasses the queue, so it blocks, also while the worker holds
// the library lock. stop() does not interrupt it. Results the caller does not want may be passed
// as null.
bool WSpeechEngine::synthesise(const QString& text, const QString& voiceIdentifier, int wordsPerMinute,
                               QByteArray* samples, QList<WSpeechWord>* words, QString* error)
{
    QByteArray ownSamples;
    QList<WSpeechWord> ownWords;
    QString ownError;
    if (!samples)
        samples = &ownSamples;
    if (!words)
        words = &ownWords;
    if (!error)
        error = &ownError;
    samples->clear();
    words->clear();
    if (!m_initialised) {
        *error = m_lastError.isEmpty() ? tr("The speech synthesiser has not been started.") : m_lastError;
        return false;
    }
    if (voice(voiceIdentifier).identifier.isEmpty()) {
        *error = tr("There is no voice \"%1\".").arg(voiceIdentifier);
        return false;
    }
    return speechEngineRun(text, voiceIdentifier, wordsPerMinute, false, 0, samples, words, error);
}

// Returns the utterance's id, or 0 when it is refused, with the reason in m_lastError.
int WSpeechEngine::speak(const QString& text, const QString& voiceIdentifier, int wordsPerMinute)
{
    if (!m_initialised) {
        if (m_lastError.isEmpty())
            m_lastError = tr("The speech synthesiser has not been started.");
        return 0;
    }
    if (voice(voiceIdentifier).identifier.isEmpty()) {
        m_lastError = tr("There is no voice \"%1\".").arg(voiceIdentifier);
        return 0;
    }
    Utterance u;
    u.id = m_nextId++;
    u.text = text;
    u.voice = voiceIdentifier;
    u.wordsPerMinute = wordsPerMinute;
    m_queue << u;
    // Starting is put off to the event loop so that the caller has the id before any signal
    // carries it. Three calls in a row post three starts; the first takes an utterance and the
    // others find m_current set and return.
    if (!m_current)
        QTimer::singleShot(0, this, &WSpeechEngine::startNext);
    return u.id;
}

bool WSpeechEngine::isBusy() const
{
    return m_current != 0 || !m_queue.isEmpty();
}

void WSpeechEngine::setNullOutput(bool on, double speedFactor)
{
    m_nullOutput = on;
    // With a factor of 2.0, 300 ms of real time count as 600 ms of speech. Zero or less falls back
    // to 1.0.
    m_nullSpeed = speedFactor > 0 ? speedFactor : 1.0;
}

void WSpeechEngine::setNoOutputDevice(bool on)
{
    m_noOutputDevice = on;
}

// Null output counts as audible. A false answer does not keep speech from running: startPlaying()
// then uses the silent clock, and words and the end are still announced.
bool WSpeechEngine::audible() const
{
    return m_nullOutput || (!m_noOutputDevice && !QMediaDevices::defaultAudioOutput().isNull());
}

namespace {
// Synthesis runs on a thread of its own, not on the global pool: the
// toolkit's painter hands parts of large fills to the global pool and
// waits for them, so a long synthesis there would hold up painting.
QThreadPool& synthesisPool()
{
    static QThreadPool* pool = [] {
        static QThreadPool own;
        own.setMaxThreadCount(1);
        return &own;
    }();
    return *pool;
}
} // namespace

void WSpeechEngine::startNext()
{
    if (m_current || m_queue.isEmpty())
        return;
    const Utterance u = m_queue.takeFirst();
    // Claimed before the synthesis begins, so isBusy() holds and no second start gets through
    // while the worker is busy.
    m_current = u.id;
    m_playing = false;
    const quint64 generation = m_generation;
    // The engine may be deleted while the worker runs. The worker only carries this pointer along;
    // it is looked at on the application's thread.
    QPointer<WSpeechEngine> self(this);
    synthesisPool().start([self, u, generation]() {
        QByteArray samples;
        QList<WSpeechWord> words;
        QString error;
        const bool ok = speechEngineRun(u.text, u.voice, u.wordsPerMinute, true, generation, &samples, &words, &error);
        QCoreApplication* app = QCoreApplication::instance();
        if (!app)
            return;
        QMetaObject::invokeMethod(
            app,
            [self, id = u.id, generation, samples, words, error, ok]() {
                if (self)
                    self->synthesised(id, generation, samples, words, ok ? QString() : error);
            },
            Qt::QueuedConnection);
    });
}

void WSpeechEngine::synthesised(int id, quint64 generation, const QByteArray& samples,
                                const QList<WSpeechWord>& words, const QString& error)
{
    // If work began under generation 4 and stop() made it 5, the late result still says 4 and is
    // ignored, even when a new utterance is waiting by then.
    if (generation != m_generation || id != m_current)
        return; // stopped meanwhile
    if (!error.isEmpty()) {
        m_lastError = error;
        // The utterance is not heard, but whoever waits for it learns that
        // it is over.
        emit started(id);
        // finishCurrent() emits finished() only for an utterance marked as playing.
        m_playing = true;
        finishCurrent();
        return;
    }
    m_words = words;
    m_nextWord = 0;
    // Two bytes a sample, one channel: 44100 bytes at 22050 Hz last 1000 ms.
    m_durationMs = qint64(samples.size() / 2) * 1000 / qMax(1, m_sampleRate);
    m_playing = true;
    emit started(id);
    if (m_current != id)
        return; // a slot stopped it
    startPlaying(samples);
}

void WSpeechEngine::startPlaying(const QByteArray& samples)
{
    releaseSink();
    bool useNull = m_nullOutput;
    if (!useNull) {
        const QAudioDevice device = m_noOutputDevice ? QAudioDevice() : QMediaDevices::defaultAudioOutput();
        if (device.isNull()) {
            useNull = true;
        } else {
            QAudioFormat format;
            format.setSampleRate(m_sampleRate);
            format.setChannelCount(1);
            format.setSampleFormat(QAudioFormat::Int16);
            m_buffer = new QBuffer(this);
            m_buffer->setData(samples);
            m_buffer->open(QIODevice::ReadOnly);
            m_sink = new QAudioSink(device, format, this);
            m_sink->start(m_buffer);
            if (m_sink->error() != QAudio::NoError) {
                m_lastError = tr("The audio output could not be opened; speech goes unheard.");
                releaseSink();
                useNull = true;
            }
        }
    }
    // Also the way out when there is no device or it fails to open: the utterance takes its normal
    // time, unheard.
    if (useNull) {
        QElapsedTimer t;
        t.start();
        m_nullStartMs = t.msecsSinceReference();
    }
    m_clock->start();
    // Words due at 0 ms are announced now instead of one timer interval later.
    tick();
}

// With a sink, the time is the audio it has processed; otherwise it is the time since
// m_nullStartMs, scaled by the speed factor.
qint64 WSpeechEngine::playedMs() const
{
    if (m_sink)
        return m_sink->processedUSecs() / 1000;
    QElapsedTimer t;
    t.start();
    return qint64(double(t.msecsSinceReference() - m_nullStartMs) * m_nullSpeed);
}

void WSpeechEngine::tick()
{
    if (!m_playing || !m_current)
        return;
    const int id = m_current;
    const qint64 now = playedMs();
    while (m_nextWord < m_words.size() && m_words.at(m_nextWord).audioMs <= now) {
        // The word is copied and the index moved on before the signal, because a slot may call
        // stop(), which empties m_words.
        const WSpeechWord w = m_words.at(m_nextWord++);
        emit word(id, w.position, w.length);
        if (m_current != id)
            return; // a slot stopped it
    }
    bool over = now >= m_durationMs;
    if (m_sink) {
        // The sink idles once it has drained the buffer; a stopped sink has
        // failed on the way.
        const QAudio::State state = m_sink->state();
        // An idle sink may report slightly less than the full length, so 100 ms are allowed: of
        // 1000 ms, idle at 920 is the end, idle at 500 is not.
        over = state == QAudio::StoppedState || (state == QAudio::IdleState && now + 100 >= m_durationMs);
    }
    if (over) {
        // Words not yet due by the clock are announced before finished(), so listeners get them
        // even if the sink failed early.
        while (m_nextWord < m_words.size()) {
            const WSpeechWord w = m_words.at(m_nextWord++);
            emit word(id, w.position, w.length);
            if (m_current != id)
                return;
        }
        finishCurrent();
    }
}

// Clears all state of the utterance before emitting finished(), so a slot finds the engine free
// and may call speak(). If that slot posts a start of its own, the extra one does no harm, as
// startNext() checks again.
void WSpeechEngine::finishCurrent()
{
    const int id = m_current;
    const bool wasPlaying = m_playing;
    m_clock->stop();
    releaseSink();
    m_current = 0;
    m_playing = false;
    m_words.clear();
    m_nextWord = 0;
    if (wasPlaying)
        emit finished(id);
    if (!m_current && !m_queue.isEmpty())
        QTimer::singleShot(0, this, &WSpeechEngine::startNext);
}

// Queued utterances are dropped without a signal; only the current one gets finished(), even if it
// was still being synthesised and never had started().
void WSpeechEngine::stop()
{
    m_queue.clear();
    if (!m_current)
        return;
    ++m_generation;
    // The worker cannot read m_generation safely, so the new value is published here for the
    // callback to compare.
    speechEngineLiveGeneration.store(m_generation);
    const int id = m_current;
    m_clock->stop();
    releaseSink();
    m_current = 0;
    m_playing = false;
    m_words.clear();
    m_nextWord = 0;
    // Whatever had begun ends now, heard or not.
    emit finished(id);
}

// The sink goes before the buffer it reads from. Both pointers are cleared, so calling this again
// does nothing.
void WSpeechEngine::releaseSink()
{
    if (m_sink) {
        m_sink->stop();
        delete m_sink;
        m_sink = nullptr;
    }
    if (m_buffer) {
        delete m_buffer;
        m_buffer = nullptr;
    }
}

// The meta-object code of this class, compiled with it.
#include "moc_WSpeechEngine.cpp"
