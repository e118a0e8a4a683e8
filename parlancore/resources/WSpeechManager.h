#pragma once
#include <QObject>
#include <QString>

class WVoice;

// Interface of the speech managers: voices, the current voice, speaking.
class WSpeechManager : public QObject
{
    Q_OBJECT
public:
    explicit WSpeechManager(QObject* parent = nullptr);
    ~WSpeechManager() override;

    // Prepares the speech engines and finds the voices.
    virtual bool initialise() = 0;
    // Releases the speech engines.
    virtual void uninitialise() = 0;

    // The voice recommended for a language name ("English_UK"); may be null.
    virtual const WVoice* getRecommendedVoice(const QString& languageName) const = 0;
    // Makes a voice current.
    virtual bool selectVoice(const WVoice* voice) = 0;
    // The voice of that name, or null.
    virtual const WVoice* getVoice(const QString& name) const;
    // Makes the voice of that name current; false when there is none.
    bool selectVoice(const QString& name);
    // The voice in use; null when none is.
    virtual const WVoice* currentVoice() const;

    QString lastError() const { return m_lastError; }

protected:
    void setLastError(const QString& error) { m_lastError = error; }

private:
    QString m_lastError;
};
