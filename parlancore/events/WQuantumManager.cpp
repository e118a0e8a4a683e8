#include "WQuantumManager.h"

#include "PellixGuiApp.h"

WQuantumManager* WQuantumManager::mgr()
{
    return PellixGuiApp::exists() ? PellixGuiApp::app().quantumMgr() : nullptr;
}

WQuantumManager::WQuantumManager(QObject* parent) : QObject(parent) {}

WQuantumManager::~WQuantumManager() = default;
