#pragma once
#include "WSpeechManager.h"

#include <memory>

class WSapi4Engine;
class WVoice;

// The platform speech manager: the older-generation engine's voices first
// (none on this platform unless an engine is given), then the speech
// synthesiser's.
class WSpeechManagerWin : public WSpeechManager
{
    Q_OBJECT
public:
    // debugFile: where speech debug lines go; empty for none.
    WSpeechManagerWin(QObject* parent, const QString& debugFile);
    ~WSpeechManagerWin() override;

    bool initialise() override;
    void uninitialise() override;
    bool enumerateVoices() override;

    // The older-generation engine to enumerate (before initialise).
    void setSapi4Engine(std::shared_ptr<WSapi4Engine> engine) { m_sapi4 = std::move(engine); }

private:
    void logVoice(const QString& prefix, const WVoice* voice) const;

    std::shared_ptr<WSapi4Engine> m_sapi4;
    bool m_enumerated = false;
};
