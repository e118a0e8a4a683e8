#include "WPrintManager.h"

#include "PellixGuiApp.h"

WPrintManager* WPrintManager::mgr()
{
    return PellixGuiApp::exists() ? PellixGuiApp::app().printMgr() : nullptr;
}

WPrintManager::WPrintManager(QObject* parent) : QObject(parent) {}

WPrintManager::~WPrintManager() = default;
