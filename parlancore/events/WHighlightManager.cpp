#include "WHighlightManager.h"
#include "WServiceRegistry.h"

#include "PellixGuiApp.h"

WHighlightManager* WHighlightManager::mgr()
{
    return WServiceRegistry::get<WHighlightManager>();
}

WHighlightManager::WHighlightManager(QObject* parent) : QObject(parent) {}

WHighlightManager::~WHighlightManager() = default;

void WHighlightManager::clearHighlight()
{
    // The highlight belongs to the text region that holds the cursor; while
    // no region holds it there is nothing to clear.
}

// The meta-object code of this class, compiled with it.
#include "moc_WHighlightManager.cpp"
