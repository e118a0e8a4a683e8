#include "WSpeechManager.h"

WSpeechManager::WSpeechManager(QObject* parent)
    : QObject(parent)
{
}

WSpeechManager::~WSpeechManager() = default;
