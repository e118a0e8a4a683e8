#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

// The voice of the page-layout program, over the suite's speech
// synthesiser (eSpeak NG): speaks typed words and sentences, suggestions
// and the selection, and for a request with a callback reports when each
// word is reached and when the speech has ended, so that the caller can
// highlight the word being spoken and hold the keyboard until the end.
// Requests queue behind speech still playing. There is one speech
// interface; the older interface's choice is kept as a setting but changes
// nothing.
class CSpeech : public QObject
{
    Q_OBJECT
public:
    // Event codes of the callback: the speech ended (value 0); a word is
    // being spoken (value: the number of spaces in the text before its
    // first character).
    static constexpr int SpeechEnded = 1;
    static constexpr int WordSpoken = 2;
    using Callback = std::function<void(int event, int value)>;

    // The program's one voice, made the first time it is asked for.
    static CSpeech* Instance();

    // Starts the synthesiser; false when it cannot speak or the setting
    // "Allow SAPI5" of "Application" is "0".
    bool Initialise();
    bool IsInitialised() const { return m_bInitialised; }

    // The voices by name; the index of the first whose name is the name
    // given, without regard to case, or -1.
    QStringList VoiceNames() const;
    int FindVoice(const QString& name) const;
    // Selects a voice by name: the voice of that name, or for the
    // program's default name (or a name no voice has) the Spanish voice.
    // Selecting the voice already selected changes nothing unless forced.
    // 0 when no voice can be selected.
    int SelectVoice(const QString& name, bool force);
    QString VoiceName() const { return m_strVoiceName; }
    // The name of the voice that speaks (the Spanish voice for the default
    // name); empty before one is selected.
    QString VoiceInUseName() const;
    void SetWordsPerMinute(int wpm) { m_nWordsPerMinute = wpm; }
    int WordsPerMinute() const { return m_nWordsPerMinute; }

    // The speed as a percentage of the synthesiser's range (0 slowest, 100
    // fastest), and set by one. Selecting a voice applies the speed stored
    // for it ("Speed" in "Voices\<name>"), storing the present one when
    // there is none yet.
    static constexpr int SlowestWordsPerMinute = 80;
    static constexpr int FastestWordsPerMinute = 450;
    int SpeedPercent() const;
    void SetSpeedPercent(int percent);
    static QString SpeedSection(const QString& voiceName) { return QStringLiteral("Voices\\") + voiceName; }

    // Speaks without callbacks; 0 when it cannot.
    int Speak(const QString& text);
    // Speaks and reports the words and the end to the callback while the
    // context lives (a later request with a callback takes its place).
    int SpeakWithCallback(const QString& text, QObject* context, Callback callback);
    // Ends the speech and drops what is queued; the callback of the
    // request cut short still hears its end.
    void Stop();
    bool IsSpeaking() const;

    // The program's default voice name, and the settings kept for the
    // options page.
    static QString DefaultVoiceName() { return QStringLiteral("ScanSoft Isabel_Full_11kHz"); }
    bool m_bUseSapi5 = true;

    // Speech plays into nothing (no sound device needed), speedFactor
    // times faster than heard (tests).
    static void SetSilent(bool on, double speedFactor = 1.0);
    // Every request fails, as where the synthesiser cannot start (tests).
    static void SetFailing(bool on);
    // As on a computer without a sound device (tests).
    static void SetNoSoundDevice(bool on);
    // False where what is spoken goes unheard: the computer has no sound
    // device (speech still plays, into nothing, its words reported in time).
    bool Audible() const;

signals:
    // A text handed to the synthesiser (with a callback or not).
    void spoken(const QString& text);

private:
    explicit CSpeech(QObject* parent = nullptr);
    QString spanishVoice() const;
    void onWord(int utterance, int position, int length);
    void onFinished(int utterance);

    bool m_bInitialised = false;
    QString m_strVoiceName;
    QString m_strVoiceId;
    int m_nWordsPerMinute = 175;
    // The request whose callback hears its events.
    int m_nCallbackUtterance = 0;
    QString m_strSpokenText;
    Callback m_callback;
    QPointer<QObject> m_context;
    bool m_bHasContext = false;
};
