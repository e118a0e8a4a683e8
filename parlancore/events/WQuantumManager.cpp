#include "WQuantumManager.h"
#include "WServiceRegistry.h"

#include "PellixGuiApp.h"

WQuantumManager* WQuantumManager::mgr()
{
    return WServiceRegistry::get<WQuantumManager>();
}

WQuantumManager::WQuantumManager(QObject* parent) : QObject(parent) {}

WQuantumManager::~WQuantumManager() = default;

// The meta-object code of this class, compiled with it.
#include "moc_WQuantumManager.cpp"
