#include "WAccessibilityManager.h"
#include "WServiceRegistry.h"

#include "PellixGuiApp.h"

const QString WAccessibilityManager::SETTINGS_KEY = QStringLiteral("/accessibility");
const QString WAccessibilityManager::SETTINGS_SUB_KEY = QStringLiteral("/accessibility/settings");

WAccessibilityManager* WAccessibilityManager::mgr()
{
    return WServiceRegistry::get<WAccessibilityManager>();
}

WAccessibilityManager::WAccessibilityManager(QObject* parent) : QObject(parent) {}

WAccessibilityManager::~WAccessibilityManager() = default;

// The meta-object code of this class, compiled with it.
#include "moc_WAccessibilityManager.cpp"
