#include "WPrintManager.h"
#include "WServiceRegistry.h"

#include "PellixGuiApp.h"

WPrintManager* WPrintManager::mgr()
{
    return WServiceRegistry::get<WPrintManager>();
}

WPrintManager::WPrintManager(QObject* parent) : QObject(parent) {}

WPrintManager::~WPrintManager() = default;

// The meta-object code of this class, compiled with it.
#include "moc_WPrintManager.cpp"
