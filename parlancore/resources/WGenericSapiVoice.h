#pragma once
#include "WVoice.h"

#include <QString>

// The shared base of the engine voices: the text last handed to the engine,
// against which reported positions are counted, and the translation of
// engine notifications into the voice signals.
class WGenericSapiVoice : public WVoice
{
    Q_OBJECT
public:
    enum NotifyEvent { SpeechStarted = 0, SpeechEnded = 1, WordStarting = 2 };

    explicit WGenericSapiVoice(WSpeechManager* manager);
    ~WGenericSapiVoice() override;

    QString spokenText() const { return m_spokenText; }

    // An engine notification: started, ended (a pending sentence request is
    // then delivered), or a word starting at a byte offset of the spoken
    // text (16-bit characters); the word number is the count of spaces
    // before it.
    static void notifyProc(int event, qint64 position, WGenericSapiVoice* voice);
    // A Windows language identifier (only its primary language counts) as a
    // language of the suite; every English is English_GENERIC.
    static WCml::Language languageFromLangId(quint16 langId);

protected:
    void setSpokenText(const QString& text) { m_spokenText = text; }

private:
    QString m_spokenText;
};
