#include "WSpeechManager.h"

WSpeechManager::WSpeechManager(QObject* parent)
    : QObject(parent)
{
}

WSpeechManager::~WSpeechManager() = default;

const WVoice* WSpeechManager::getVoice(const QString& name) const
{
    Q_UNUSED(name);
    return nullptr;
}

bool WSpeechManager::selectVoice(const QString& name)
{
    const WVoice* voice = getVoice(name);
    return voice && selectVoice(voice);
}

const WVoice* WSpeechManager::currentVoice() const
{
    return nullptr;
}

// The meta-object code of this class, compiled with it.
#include "moc_WSpeechManager.cpp"
