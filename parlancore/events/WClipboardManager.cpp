#include "WClipboardManager.h"

#include "PellixGuiApp.h"

const QString WClipboardManager::m_xmlDrawablesMimeType = QStringLiteral("text/x-pellix-object");

WClipboardManager* WClipboardManager::mgr()
{
    return PellixGuiApp::exists() ? PellixGuiApp::app().clipboardMgr() : nullptr;
}

WClipboardManager::WClipboardManager(QObject* parent) : QObject(parent) {}

WClipboardManager::~WClipboardManager() = default;
