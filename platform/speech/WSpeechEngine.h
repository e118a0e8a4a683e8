#pragma once
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QAudioSink;
class QBuffer;
class QTimer;

// One voice of the speech synthesiser.
struct WSpeechEngineVoice
{
    QString identifier;  // what selects it ("gmw/en-GB-x-rp", "roa/fr")
    QString name;        // its display name ("English (Great Britain)")
    QStringList languages; // language tags, most preferred first ("en-gb", "en")
    int gender = 0;      // 0 none, 1 male, 2 female
};

// A word of synthesised text: where it stands in the text given (UTF-16
// index and length, as QString counts) and when it is heard.
struct WSpeechWord
{
    int position = 0;
    int length = 0;
    int audioMs = 0;
};

// The process's speech synthesiser over eSpeak NG. The library keeps one
// global state, so there is one engine per process (instance()); it lives on
// the thread that first asks for it, the GUI thread.
//
// speak() queues an utterance and returns at once. Utterances are synthesised
// one at a time on a worker thread and played in order; for each one the
// engine emits started, then word for every word as it is heard, then
// finished, all on the engine's own thread. stop() purges: the utterance in
// progress ends at once (its finished is still emitted) and every queued one
// is dropped without a signal.
//
// Without an audio output device (or after setNullOutput) speech "plays into
// nothing": the words and the end still come, timed as if heard, optionally
// faster. A device that fails to open falls back to that and says so in
// lastError. Text is only ever handed to the library as data: no command
// line is run.
class WSpeechEngine : public QObject
{
    Q_OBJECT
public:
    static constexpr int NormalWordsPerMinute = 175;
    static constexpr int MinimumWordsPerMinute = 80;
    static constexpr int MaximumWordsPerMinute = 450;

    static WSpeechEngine* instance();

    // Starts the synthesiser once; false with lastError when its data is
    // missing. Further calls answer the first result.
    bool initialise();
    bool isInitialised() const { return m_initialised; }
    QString lastError() const { return m_lastError; }

    // Every installed voice, in the library's order; empty before initialise.
    QList<WSpeechEngineVoice> voices() const { return m_voices; }
    // The voice whose identifier this is, or an empty record.
    WSpeechEngineVoice voice(const QString& identifier) const;
    int sampleRate() const { return m_sampleRate; }

    // Synthesises text in the calling thread into 16-bit mono samples at
    // sampleRate(), with its words. False with an error text for an unknown
    // voice or a library failure.
    bool synthesise(const QString& text, const QString& voiceIdentifier, int wordsPerMinute, QByteArray* samples,
                    QList<WSpeechWord>* words, QString* error);

    // Queues text for speaking; the utterance's number (above 0), or 0 with
    // lastError when the engine cannot speak or the voice is unknown.
    int speak(const QString& text, const QString& voiceIdentifier, int wordsPerMinute);
    // Purges the utterance in progress and the queue.
    void stop();
    // True from speak() until the last queued utterance has finished.
    bool isBusy() const;

    // Plays into nothing even when a device exists; speedFactor above 1
    // shortens the simulated playing time (tests).
    void setNullOutput(bool on, double speedFactor = 1.0);
    // False where speech goes unheard: the computer has no audio output
    // device, so speech plays into nothing (its words still reported on
    // time). Speech chosen to play into nothing counts as heard.
    bool audible() const;
    // As on a computer without an audio output device (tests).
    void setNoOutputDevice(bool on);

signals:
    void started(int utterance);
    void word(int utterance, int position, int length);
    void finished(int utterance);

private:
    struct Utterance
    {
        int id = 0;
        QString text;
        QString voice;
        int wordsPerMinute = NormalWordsPerMinute;
    };

    explicit WSpeechEngine(QObject* parent = nullptr);
    ~WSpeechEngine() override;

    void startNext();
    void synthesised(int id, quint64 generation, const QByteArray& samples, const QList<WSpeechWord>& words,
                     const QString& error);
    void startPlaying(const QByteArray& samples);
    void tick();
    void finishCurrent();
    void releaseSink();
    qint64 playedMs() const;

    static WSpeechEngine* s_instance;

    bool m_initialised = false;
    bool m_initialiseTried = false;
    QString m_lastError;
    QList<WSpeechEngineVoice> m_voices;
    int m_sampleRate = 22050;

    QList<Utterance> m_queue;
    int m_nextId = 1;
    int m_current = 0;        // the utterance being synthesised or played
    bool m_playing = false;   // started has been emitted for m_current
    quint64 m_generation = 0; // bumped by stop: late results are dropped
    QList<WSpeechWord> m_words;
    int m_nextWord = 0;
    qint64 m_durationMs = 0;

    bool m_nullOutput = false;
    bool m_noOutputDevice = false;
    double m_nullSpeed = 1.0;
    qint64 m_nullStartMs = 0;
    QAudioSink* m_sink = nullptr;
    QBuffer* m_buffer = nullptr;
    QTimer* m_clock = nullptr;
};
