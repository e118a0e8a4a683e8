#pragma once
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QComboBox;
class WVoice;
class WXmlSettings;

// The speech manager: owns every voice found on the machine, keeps at most
// one current voice, forwards speaking to it and relays its progress as its
// own signals. One per process, on the GUI thread.
class WSpeechManager : public QObject
{
    Q_OBJECT
public:
    // The default voice names a recommendation tries first (the user's
    // choice for a language, the shipped one, the one for every language).
    enum DefaultVoice { UserDefaultVoice, ShippedDefaultVoice, OnlyDefaultVoice };
    using DefaultVoiceLookup = std::function<QString(DefaultVoice which, const QString& languageName)>;

    explicit WSpeechManager(QObject* parent = nullptr, const QString& debugFile = QString());
    ~WSpeechManager() override;

    // Prepares the speech engines and finds the voices.
    virtual bool initialise() = 0;
    // Deselects the current voice; engines add their own release.
    virtual void uninitialise() = 0;
    // Finds the voices and adds them; false when no engine answered.
    virtual bool enumerateVoices();

    // Appends a line to the debug file, when there is one.
    void logToDebugFile(const QString& text) const;
    QString debugFile() const { return m_debugFile; }

    // Makes a listed voice current (the old one is deselected first); false
    // for a voice that is not listed, leaving none current.
    virtual bool selectVoice(const WVoice* voice);
    // Makes the voice of that name current; false when there is none.
    bool selectVoice(const QString& name);
    const WVoice* selectedVoice() const { return m_current; }
    // The voice in use; null when none is.
    virtual const WVoice* currentVoice() const;
    // The first listed voice of exactly that name, or null.
    virtual const WVoice* getVoice(const QString& name) const;
    // The voice at a list position, or null.
    const WVoice* getVoice(unsigned int index) const;
    int voiceCount() const { return int(m_voices.size()); }
    bool speechAvailable() const { return !m_voices.isEmpty(); }
    bool isSpeaking() const { return m_speaking; }

    // The current voice's speed (0 to 100; 0 without a voice).
    int getSpeed() const;
    void setSpeed(int speed);

    // The voice recommended for a language name ("English_UK"); may be null.
    virtual const WVoice* getRecommendedVoice(const QString& languageName) const;
    // Adds the voices suited to a language to a box and selects one by name.
    void fillComboBox(QComboBox* box, const QString& voiceName, const QString& languageName) const;

    // Where the stored default voice names come from (the user-event
    // manager's defaults); without one only the voices themselves count.
    void setDefaultVoiceLookup(const DefaultVoiceLookup& lookup) { m_defaults = lookup; }
    // The settings holding stored voice speeds; the application's when none
    // is set.
    void setSettings(WXmlSettings* settings) { m_settings = settings; }
    WXmlSettings* settings() const;

    QString lastError() const { return m_lastError; }

    // Kept by the voices' own selection.
    void setCurrentVoice(WVoice* voice) { m_current = voice; }

public slots:
    // Speaks through the current voice; false when there is none.
    virtual bool say(const QString& text, bool sayOnly = false);
    virtual void stop();
    // Speaks the current sentence now, or when the speech under way ends.
    void queueSpeakSentence(bool fromTyping);

    // The current voice's progress (connected while it is current).
    void voiceIsSpeaking(bool state);
    void voiceSpeakingWord(int word);
    void voiceSpeakSentence(bool fromTyping);

signals:
    void isSpeaking(bool speaking);
    void speakingWord(int word);
    void speakSentence(bool fromTyping);

protected:
    // Takes ownership; a voice already listed is not added again.
    virtual void addVoice(WVoice* voice);
    void setLastError(const QString& error) { m_lastError = error; }
    WVoice* mutableVoice(const WVoice* voice) const;
    const QList<WVoice*>& voices() const { return m_voices; }

private:
    QString defaultVoice(DefaultVoice which, const QString& languageName) const;

    QList<WVoice*> m_voices;
    WVoice* m_current = nullptr;
    bool m_speaking = false;
    QString m_debugFile;
    QString m_lastError;
    DefaultVoiceLookup m_defaults;
    WXmlSettings* m_settings = nullptr;
};
