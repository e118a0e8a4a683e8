#include "WClipboardManager.h"

#include "PellixGuiApp.h"

WClipboardManager* WClipboardManager::mgr()
{
    return PellixGuiApp::exists() ? PellixGuiApp::app().clipboardMgr() : nullptr;
}

WClipboardManager::WClipboardManager(QObject* parent) : QObject(parent) {}

WClipboardManager::~WClipboardManager() = default;
