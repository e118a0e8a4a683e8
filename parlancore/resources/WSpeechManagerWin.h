#pragma once
#include "WSpeechManager.h"

// The platform speech manager. Start-up form: no speech engine is reached
// yet; initialise fails with an error and no voice is offered.
class WSpeechManagerWin : public WSpeechManager
{
    Q_OBJECT
public:
    // debugFile: where speech debug lines go; empty for none.
    WSpeechManagerWin(QObject* parent, const QString& debugFile);
    ~WSpeechManagerWin() override;

    bool initialise() override;
    void uninitialise() override;
    const WVoice* getRecommendedVoice(const QString& languageName) const override;
    using WSpeechManager::selectVoice;
    bool selectVoice(const WVoice* voice) override;

    QString debugFile() const { return m_debugFile; }

private:
    QString m_debugFile;
};
