#include "WClipboardManager.h"
#include "WServiceRegistry.h"

#include "PellixGuiApp.h"

const QString WClipboardManager::m_xmlDrawablesMimeType = QStringLiteral("text/x-pellix-object");

WClipboardManager* WClipboardManager::mgr()
{
    return WServiceRegistry::get<WClipboardManager>();
}

WClipboardManager::WClipboardManager(QObject* parent) : QObject(parent) {}

WClipboardManager::~WClipboardManager() = default;

// The meta-object code of this class, compiled with it.
#include "moc_WClipboardManager.cpp"
