#include "WAccessibilityManager.h"

#include "PellixGuiApp.h"

WAccessibilityManager* WAccessibilityManager::mgr()
{
    return PellixGuiApp::exists() ? PellixGuiApp::app().accessibilityMgr() : nullptr;
}

WAccessibilityManager::WAccessibilityManager(QObject* parent) : QObject(parent) {}

WAccessibilityManager::~WAccessibilityManager() = default;
