#pragma once
#include "WCml.h"

#include <QObject>
#include <QString>

class WSpeechManager;

// A speech voice as the speech manager offers it. Engine voices derive from
// it (through WGenericSapiVoice); a voice made from a name and a language
// only describes itself and cannot speak.
//
// While a voice is current its three signals are relayed by the manager:
// isSpeaking when speech starts and ends, speakingWord with the number of
// the word being spoken (counted in spaces), speakSentence when the current
// sentence should be spoken.
class WVoice : public QObject
{
    Q_OBJECT
public:
    explicit WVoice(WSpeechManager* manager);
    WVoice(const QString& name, WCml::Language language);
    ~WVoice() override;

    WSpeechManager* manager() const { return m_manager; }

    // 4 or 5 for the engine families; 0 for a voice that cannot speak.
    virtual int sapiVersion() const;
    // The display name, also the voice's identity in the settings.
    virtual QString name() const;
    virtual QString manufacturer() const;
    // Speed on the 0 to 100 scale of the voice speed dialog (28 normal).
    virtual void setSpeed(int speed);
    virtual int speed() const;
    virtual WCml::Language language() const;

    // Set while a sentence waits for the current speech to end.
    bool sentencePending() const { return m_sentencePending; }
    void setSentencePending(bool pending) { m_sentencePending = pending; }

public slots:
    // Makes the voice current in its manager, connects its signals there
    // and applies the speed stored for it under "/speech/voices/".
    virtual bool select();
    virtual void deselect();
    virtual bool say(const QString& text, bool sayOnly, bool useXml = true);
    virtual void stop();

signals:
    void isSpeaking(bool speaking);
    void speakingWord(int word);
    void speakSentence(bool fromTyping);

private:
    WSpeechManager* m_manager = nullptr;
    bool m_sentencePending = false;
    QString m_name;
    WCml::Language m_language = WCml::UNKNOWN;
    int m_speed = 28;
};
